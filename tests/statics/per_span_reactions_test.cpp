// Support reactions of a combination whose row takes its load case span by
// span: each span's part enters the greatest or the least force group by its
// own sign, against the hand solution of a two-span beam with one span loaded.
#include <gtest/gtest.h>

#include "engine/statics/beam_solver.h"
#include "engine/statics/combinations.h"
#include "engine/statics/support_results.h"
#include "tests/statics/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

using namespace beamfix;

namespace perspanreactions {

TEST(PerSpanReactions, EachSpansPartGoesToTheGroupOfItsSign) {
  const float l = 5000.0f;  // mm
  const float q = 10.0f;    // N/mm
  BeamModel m;
  m.AppendGeometry();
  m.AppendSpan(l);
  m.AppendSpan(l);
  CLastKBRec* loadCase = m.AppendLoadCase();
  loadCase->StoreString("Q", CLastTvxRec::colName);
  for (int i = 0; i < 2; ++i) BeamModel::AppendLoad(loadCase, BEAM_LOAD_UNIFORM, m.Span(i), 0, 0, q);
  auto* c = static_cast<CKombKBRec*>(CTvxRecordList::GetAt(m.run->GetCombinations()->Append(nullptr, 0, nullptr)));
  c->SetString("ULS", TVX_SET_VALIDATE_AFTER, nullptr, CKombTvxRec::colName);
  CTvxRecord* row = CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr));
  row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
  row->StoreFloat(1.5f, CEnkKombTvxRec::colGammaMax);
  row->StoreFloat(0.0f, CEnkKombTvxRec::colGammaMin);
  row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
  row->StoreInt(CEnkKombTvxRec::kindVariableBySpan, CEnkKombTvxRec::colKind);

  auto* request = static_cast<CStaBjeBerRec*>(m.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  request->StoreBool(true, CStaBjeBerRec::colStatics);
  request->StoreBool(false, CStaBjeBerRec::colDeflections);
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_EQ(request->RunCalculation(), BEAM_RESULT_STATICS);

  // One span of a two-span beam loaded: 7/16 qL at its outer support, 5/8 qL
  // at the middle and -1/16 qL at the far end; qL = 50 kN. Factor 1.5 where
  // the part raises the extreme, 0 where it lowers it.
  const double qL = q * l / 1000.0;
  struct Expected {
    int node;
    double greatest, least;
  };
  for (Expected e : {Expected{0, 1.5 * 7 / 16 * qL, -1.5 / 16 * qL}, Expected{1, 1.5 * 2 * 5 / 8 * qL, 0.0},
                     Expected{2, 1.5 * 7 / 16 * qL, -1.5 / 16 * qL}}) {
    auto* r =
        DynamicDowncast<COpplKKreftKBRec>(TekFindByOwner(m.Node(e.node)->GetList(TEK_LIST_COMBINATION_REACTIONS), c));
    ASSERT_NE(r, nullptr) << e.node;
    EXPECT_NEAR(r->GetFloat(11), e.greatest, 0.01) << e.node;
    EXPECT_NEAR(r->GetFloat(16), e.least, 0.01) << e.node;
  }
}

}  // namespace perspanreactions
