// The wall section engines: a metre of wall designed from its minimum with
// layers per metre, checked at the ultimate limit state, never slender, and
// the single wall always wholly in compression.
#include <algorithm>
#include <array>

#include "engine/concrete/material.h"
#include "engine/slabs/column_results.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/sect_records.h"
#include "programs/sectlab/model/wall_members.h"
#include "tests/sectlab/sect_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace secttest {
namespace {

class WallEngineTest : public SectTest {
 protected:
  // A wall of the element type with capacity rows of long-term (MG, NG) and
  // short-term (MQ, NQ) forces per metre, kNm and kN.
  std::unique_ptr<SectDocument> Wall(int model, std::initializer_list<std::array<float, 4>> rows) {
    auto doc = NewDocument(model);
    for (const auto& r : rows) {
      CTvxRecord* row = CTvxRecordList::GetAt(doc->Root()->GetCapacitySections()->Append(nullptr, 0, nullptr));
      for (int i = 0; i < 4; ++i) row->StoreFloat(r[i], 3 + i);
    }
    return doc;
  }
  static int Run(CKolmiru1TvxRec* root, int mode) {
    CBetBerRec* choices = root->GetCalcChoices();
    for (int& c : choices->m_checks) c = 0;
    choices->m_checks[CBetBerRec::colMinimum] = choices->m_checks[CBetBerRec::colCapacity] = 1;
    choices->m_mode = mode;
    return SectRunCalculation(*root);
  }
  static void Layer(CTvxRecordList* list, float phi, float spacing) {
    CTvxRecord* layer = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
    layer->StoreFloat(phi, CBTArmSTvxRec::colDiameter);
    layer->StoreFloat(40, CBTArmSTvxRec::colEdgeDistance);
    layer->StoreFloat(spacing, CBTArmSTvxRec::colSpacing);
  }
  static bool Shown(const tvxtest::ScriptedMessageBox& boxes, const std::string& text) {
    return std::any_of(boxes.Shown().begin(), boxes.Shown().end(),
                       [&](const auto& box) { return box.text.find(text) != std::string::npos; });
  }
};

// A 200 mm double wall under 500 kN and 20 kNm per metre is designed from
// its minimum: each face keeps one layer with a spacing, not a bar count,
// holding at least half of As,vmin = 400 mm2/m less the 0.3 mm2 margin, and
// the check of the designed bars passes (C25/30, Norwegian annex: fcd = 14.17).
TEST_F(WallEngineTest, ADoubleWallIsDesignedWithOneLayerPerFace) {
  auto doc = Wall(SECT_MODEL_DOUBLE_WALL, {{10, -300, 10, -200}});
  CKolmiru1TvxRec* root = doc->Root();
  EXPECT_EQ(Run(root, 0), SECT_RESULT_MINIMUM | SECT_RESULT_DESIGN | SECT_RESULT_CAPACITY);
  for (int face : {0, 1}) {
    CBTArmStrekk* bars = root->GetTensionBars(face);
    ASSERT_EQ(bars->GetCount(), 1) << face;
    CTvxRecord* layer = bars->GetRecord(0);
    EXPECT_EQ(layer->GetInt(CBTArmSTvxRec::colCount), 0) << face;
    EXPECT_GT(layer->GetFloat(CBTArmSTvxRec::colSpacing), 0.0f) << face;
    EXPECT_LE(layer->GetFloat(CBTArmSTvxRec::colSpacing), 400.0f) << face;
    EXPECT_GE(bars->GetTotalArea(), 199.7f) << face;
  }
  CTvxRecord* result = root->GetCapacitySections()->GetRecord(0)->GetPtr(2);
  ASSERT_TRUE(result);
  // The row holds, and it uses more than its axial force alone would: NRd,0 =
  // Ac fcd + As sigma_s(2 per mille) = 200 000 x 14.17 + 400 x 400 = 2993 kN.
  const float utilisation = result->GetFloat(CBTKapSResult::colUtilisation);
  EXPECT_LE(utilisation, 1.0f);
  EXPECT_GT(utilisation, 500.0f / 2993.0f);
}

// A single wall with a row in tension cannot be designed (20030), and its
// capacity check refuses it as well.
TEST_F(WallEngineTest, ASingleWallInTensionIsRefused) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    auto doc = Wall(SECT_MODEL_SINGLE_WALL, {{0, -100, 0, 150}});
    CKolmiru1TvxRec* root = doc->Root();
    Layer(root->GetTensionBars(0), 12, 150);
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();
    EXPECT_EQ(Run(root, mode), SECT_RESULT_MINIMUM);
    EXPECT_TRUE(Shown(boxes, "Programmet forutsetter trykk i hele tverrsnittet")) << boxes.Shown().size();
  }
}

// Compression at both edges: N +- 6 M / h. With h = 200 and N = -800 kN,
// M = 5 kNm gives edge forces of -650 and -950 kN: the single wall goes on
// to the column engine's check with its one central layer; a total M of 30
// kNm (6 M / h = 900 kN) leaves tension at one edge.
TEST_F(WallEngineTest, ASingleWallUnderASmallMomentIsChecked) {
  {
    auto doc = Wall(SECT_MODEL_SINGLE_WALL, {{5, -800, 0, 0}});
    CKolmiru1TvxRec* root = doc->Root();
    Layer(root->GetTensionBars(0), 12, 150);
    tvxtest::ScriptedMessageBox boxes;
    EXPECT_EQ(Run(root, 1), SECT_RESULT_MINIMUM | SECT_RESULT_CAPACITY);
    for (const auto& b : boxes.Shown()) ADD_FAILURE() << b.text;
  }
  {
    auto doc = Wall(SECT_MODEL_SINGLE_WALL, {{20, -800, 10, 0}});
    CKolmiru1TvxRec* root = doc->Root();
    Layer(root->GetTensionBars(0), 12, 150);
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();
    EXPECT_EQ(Run(root, 1), SECT_RESULT_MINIMUM) << "the total state leaves tension";
  }
}

// A slender wall (EN 1992-1-1 5.8.3.1 not met) is refused before design:
// 200 mm thick and 8 m of effective length give lambda = 8000 x 3.46 / 200 = 139.
TEST_F(WallEngineTest, ASlenderWallIsNotDesigned) {
  auto doc = Wall(SECT_MODEL_DOUBLE_WALL, {{5, -600, 0, -200}});
  CKolmiru1TvxRec* root = doc->Root();
  CStavTvxElem* member = root->GetMember();
  member->StoreFloat(8000, CStavTvxElem::colLength);
  member->StoreFloat(1, CStavTvxElem::colFactor1);
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  EXPECT_EQ(Run(root, 0), SECT_RESULT_MINIMUM);
  EXPECT_TRUE(Shown(boxes, "Slankhetskriteriene i 5.8.3.1")) << boxes.Shown().size();
}

// Setting up the bar lists keeps exactly one layer: an empty list gets one,
// a list of three keeps its first; a minimum diameter of 1 mm or less leaves
// the layer's own diameter.
TEST_F(WallEngineTest, SettingUpTheBarListsKeepsOneLayer) {
  auto doc = Wall(SECT_MODEL_DOUBLE_WALL, {});
  CKolmiru1TvxRec* root = doc->Root();
  auto* section = DynamicDowncast<CBVeggDobbelTverr>(root->GetSection());
  ASSERT_TRUE(section);
  section->SelectReinforcementSet(BET_SET_REQUIRED);
  for (int i = 0; i < 3; ++i) Layer(section->GetFaceList(0), 16, 200);
  ASSERT_EQ(section->SetupBarLists(0, true), 0);
  EXPECT_EQ(section->GetFaceList(0)->GetCount(), 1);
  EXPECT_EQ(section->GetFaceList(1)->GetCount(), 1);
  root->GetGeneralReinforcement()->StoreFloat(1, CKGenArmTvxRec::colTopDiameter);
  section->GetFaceList(0)->GetRecord(0)->StoreFloat(16, CBTArmSTvxRec::colDiameter);
  ASSERT_EQ(section->SetupBarLists(0, true), 0);
  EXPECT_FLOAT_EQ(section->GetFaceList(0)->GetRecord(0)->GetFloat(CBTArmSTvxRec::colDiameter), 16);
}

}  // namespace
}  // namespace secttest

namespace secttest {
namespace {

// A double wall whose larger face lies on the compressed side is warned
// (bit 0x8000, text 20043): the top face (the first layer) with 10/200 =
// 393 mm2/m and the bottom face with 16/100 = 2011 mm2/m differ by more than
// 10 mm2/m; a positive moment puts the top face in tension, so only it warns.
// Equal faces never warn.
// The crack width of a metre of wall takes the mean diameter of its tension
// face weighted by the bars per metre: 12/200 and 16/100 give 5 and 10 bars,
// (5 x 12 + 10 x 16) / 15 = 14.67 mm; a column takes its first layer's 12.
TEST_F(WallEngineTest, TheCrackWidthOfAWallTakesTheMeanDiameterPerMetre) {
  const struct {
    int model;
    float expected;
  } cases[] = {{SECT_MODEL_DOUBLE_WALL, 220.0f / 15.0f},
               {SECT_MODEL_SINGLE_WALL, 220.0f / 15.0f},
               {SECT_MODEL_RECT_COLUMN, 12.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    auto doc = Wall(c.model, {{10, -300, 0, 0}});
    CKolmiru1TvxRec* root = doc->Root();
    CBTArmStrekk* bars = root->GetTensionBars(0);
    Layer(bars, 12, 200);
    Layer(bars, 16, 100);
    auto* section = dynamic_cast<CBSoyleTverr*>(root->GetSection());
    ASSERT_NE(section, nullptr);
    EXPECT_NEAR(section->GetCrackBarDiameter(bars), c.expected, 0.01f);
    EXPECT_FLOAT_EQ(section->GetCrackBarDiameter(nullptr), 0.0f);
  }
}

TEST_F(WallEngineTest, ALargerCompressedFaceIsWarnedOfForItsMomentSignOnly) {
  const struct {
    float topPhi, bottomPhi, bottomSpacing, moment;
    bool warned;
  } cases[] = {
      {10, 16, 100, 20, true},
      {10, 16, 100, -20, false},
      {12, 12, 200, 20, false},
      {12, 12, 200, -20, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    auto doc = Wall(SECT_MODEL_DOUBLE_WALL, {{c.moment, -300, 0, 0}});
    CKolmiru1TvxRec* root = doc->Root();
    Layer(root->GetTensionBars(1), c.topPhi, 200);
    Layer(root->GetTensionBars(0), c.bottomPhi, c.bottomSpacing);
    tvxtest::ScriptedMessageBox boxes;
    EXPECT_EQ(Run(root, 1), SECT_RESULT_MINIMUM | SECT_RESULT_CAPACITY);
    CBetongTverr* section = root->GetSection();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ((section->GetWarnings() & 0x8000u) != 0, c.warned);
  }
}

// The single wall's one central layer has no compressed face of its own:
// under either sign of the moment it is never warned of (h = 200 mm,
// N = -300 kN/m, M = 5 kNm/m: N -+ 6 M / h = -450 and -150, wholly compressed).
TEST_F(WallEngineTest, ASingleWallsCentralLayerIsNeverWarnedOfAsACompressedFace) {
  for (float moment : {5.0f, -5.0f}) {
    SCOPED_TRACE(moment);
    auto doc = Wall(SECT_MODEL_SINGLE_WALL, {{moment, -300, 0, 0}});
    CKolmiru1TvxRec* root = doc->Root();
    Layer(root->GetTensionBars(0), 12, 200);
    tvxtest::ScriptedMessageBox boxes;
    EXPECT_EQ(Run(root, 1), SECT_RESULT_MINIMUM | SECT_RESULT_CAPACITY);
    EXPECT_EQ(root->GetSection()->GetWarnings() & 0x8000u, 0u);
  }
}

}  // namespace
}  // namespace secttest
