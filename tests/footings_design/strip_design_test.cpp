// The transverse design of a strip foundation: the wall's load on a strip
// 2000 wide, the cantilever moment at the wall faces by hand and the bottom
// bars the design writes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/concrete/reinforcement_data.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/calculation/footing_design.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_results.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

using designfix::Document;

// Builds a strip document with one wall load in one combination, hands it to the design object and
// follows the result from face moment to bar spacing to capacity records. The expected values are
// worked out independently from the same material record, so they follow its strengths instead of
// fixing them. The order matters: geometry, bar data and loads are stored before the design is
// made, and the bars are designed before the capacity results that check them.
TEST(StripDesign, TheWallFacesCarryTheNetPressuresCantileverMoment) {
  Document d(GEO_MODEL_STRIP);
  auto* strip = DynamicDowncast<CGStripeProblem>(d.Problem());
  ASSERT_NE(strip, nullptr);
  strip->StoreFloat(2000, CGStripeProblem::colWidth);
  // The wall is centred, with faces at 850 and 1150 mm, so both cantilevers are 850 mm and one
  // hand moment serves both faces.
  strip->StoreFloat(1000, CGStripeProblem::colWallPosition);
  strip->StoreFloat(300, CGStripeProblem::colWallThickness);
  strip->StoreFloat(400, CGStripeProblem::colThickness);
  auto* data = DynamicDowncast<CKGenArmTvxRec>(d.Root()->GetMaterialRecord()->GetGenArmRecord(GEO_LIST_BOTTOM_BARS));
  data->StoreFloat(12, CKGenArmTvxRec::colBottomDiameter);
  data->StoreFloat(50, CKGenArmTvxRec::colBottomCover);
  auto* load =
      DynamicDowncast<CLastGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
  load->StoreFloat(300, CLastGeoRec::colVertical);
  auto* c =
      DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  c->StoreInt(GEO_COMBINATION_STR, CKombTvxRec::colType);
  auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
  row->StorePtr(load, CEnkKombTvxRec::colLoadCase);
  // With both factors 1 the design load stays at 300 kN/m.
  row->StoreFloat(1.0f, CEnkKombTvxRec::colGammaMax);
  row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);

  GeoFootingDesign design(*d.Root());
  ASSERT_EQ(design.GetDirections().size(), 1u);
  // Thickness less cover less half the 12 mm bar: 344 mm.
  const double depth = 400 - 50 - 6;
  EXPECT_NEAR(design.GetDirections()[0].d, depth, 1e-9);
  // 300 kN/m on 2.0 m: 150 kN/m2; a = (2000 - 300) / 2 = 850 mm; m = 150 x 0.85^2 / 2 = 54.19 kNm/m.
  const GeoFootingDesign::Actions a = design.GetActions(GEO_COMBINATION_STR).front();
  for (bool high : {false, true}) EXPECT_NEAR(design.FaceActions(a, 0, high).moment, 150 * 0.85 * 0.85 / 2, 0.01);
  ASSERT_TRUE(design.DesignReinforcement());
  CBMatGeotRec* m = d.Root()->GetMaterialRecord();
  const double fcd = m->m_fcd, fyd = m->m_fyk / m->m_gammaS, moment = 150 * 0.85 * 0.85 / 2;
  // Rectangular stress block: its depth is d (1 - sqrt(1 - 2M / (fcd b d^2))), and its force over
  // fyd is the steel area. The factor 1e6 turns kNm into Nmm. The minimum area governs when
  // bending needs less.
  const double required =
      std::max(fcd * 1000 * depth * (1 - std::sqrt(1 - 2 * moment * 1e6 / (fcd * 1000 * depth * depth))) / fyd,
               std::max(0.26 * m->m_fctm / m->m_fyk, 0.0013) * 1000 * depth);
  ASSERT_EQ(d.List(GEO_LIST_BOTTOM_BARS)->GetCount(), 1);
  auto* layer = DynamicDowncast<CLArmSGeoRec>(d.List(GEO_LIST_BOTTOM_BARS)->GetRecord(0));
  // The failed cast is intended: a strip's layer must not be of the class that the pad's bottom
  // layers have.
  EXPECT_EQ(DynamicDowncast<CLArmFGeoRec>(layer), nullptr);
  // One bar is 36 pi = 113.1 mm2. At the 0.0013 minimum, 447.2 mm2/m, that gives 252.9 mm, which
  // the cap cuts to 250. Rounding down to whole 10 mm never leaves less steel than required.
  const double spacing = std::floor(std::min(std::numbers::pi * 36 * 1000 / required, 250.0) / 10) * 10;
  EXPECT_FLOAT_EQ(layer->m_spacing, spacing);
  EXPECT_FLOAT_EQ(layer->m_end, 2000);
  // The capacity results: one per wall face, no punching list.
  EXPECT_EQ(design.MakeResults(true, false, true), FOOTING_STATE_CAPACITY);
  CTvxRecordList* capacity = d.Root()->GetConcreteResultList(0);
  ASSERT_EQ(capacity->GetCount(), 2);
  auto* r = DynamicDowncast<CGeoKapBDResult>(capacity->GetRecord(0));
  EXPECT_NEAR(r->Value(CGeoKapBDResult::colDistance), 850, 1e-3);
  // The result record holds a moment with tension at the bottom as negative, while FaceActions
  // gives it as positive.
  EXPECT_NEAR(-r->Value(CGeoKapBDResult::colMomentPlus), moment, 0.01);
  EXPECT_LE(r->Value(CGeoKapBDResult::colUtilBottom), 1.0);
  EXPECT_EQ(d.Root()->GetPunchingList(), nullptr);
}
