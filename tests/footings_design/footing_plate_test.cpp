// The footing slab as punching plate: the punching loads a combination's
// column forces give (a second value counts when it differs by more than
// 0.1), the tension warning, the force reduced by the soil pressure inside
// the perimeter, the enhancement 2d/a, the perimeter distance, and the
// summary of each combination's results. A pad 2000 x 3000 x 500 under a
// 400 x 400 column in its middle, bars 16 at 170 both ways (d 442 and 426,
// 434 mean).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/concrete/reinforcement_data.h"
#include "engine/slabs/punching_records.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/calculation/footing_design.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_members.h"
#include "programs/footings/calculation/footing_plate.h"
#include "programs/footings/model/footings_root.h"
#include "platform/core/resources.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {
constexpr double kPi = std::numbers::pi;

struct PlatePad : designfix::Document {
  PlatePad() {
    SetTestPad();
    AddTestBottomBars();
  }
  CKombGeoRec* AddCombination(float n) { return AddTestCombination(GEO_COMBINATION_STR, n); }
  // One punching run: the plate and its statics object stand after it.
  void Run() {
    tvxtest::ScriptedMessageBox boxes;
    ASSERT_EQ(GeoFootingDesign(*Root()).MakeResults(false, false, true), FOOTING_STATE_PUNCHING);
    plate = GeoPadPlate(Pad(), false);
    ASSERT_NE(plate, nullptr);
    statics = DynamicDowncast<CGeoPlateStatikk>(plate->GetStatikkObject());
    ASSERT_NE(statics, nullptr);
  }
  // The column foot's section-force record of the combination.
  CTvxRecord* ColumnRecord(CKombTvxRec* c) {
    auto* section = DynamicDowncast<CTvxTverrElem>(Pad()->GetColumnMember()->GetSections()->GetRecord(0));
    return section->FindCombinationRecord(c);
  }
  std::vector<CTGPLastEURec*> Loads() { return TvxRecordsOf<CTGPLastEURec>(statics->GetPunchingLoadList()); }

  CGeoEUPlate* plate = nullptr;
  CGeoPlateStatikk* statics = nullptr;
};
}  // namespace

TEST(FootingPlate, TheCheckMakesThePlateMemberWithItsAreaSectionsAndLoads) {
  PlatePad p;
  CKombGeoRec* c = p.AddCombination(1500);
  p.Run();
  EXPECT_EQ(p.plate->GetInt(CStavTvxElem::colKind), GEO_KIND_PLATE);
  EXPECT_EQ(p.plate->GetPtr(CStavTvxElem::colMaterial), p.Root()->GetMaterialRecord());
  // The column in the middle of its footing, the inner formula.
  EXPECT_FLOAT_EQ(p.statics->m_left, -1000);
  EXPECT_FLOAT_EQ(p.statics->m_right, 1000);
  EXPECT_FLOAT_EQ(p.statics->m_top, -1500);
  EXPECT_FLOAT_EQ(p.statics->m_bottom, 1500);
  EXPECT_EQ(p.plate->GetPunchingFormula(), p.Pad()->m_punchingFormula);
  ASSERT_NE(p.statics->GetLoadArea(), nullptr);
  const PunSurface area = p.statics->GetLoadArea()->ToSurface();
  EXPECT_DOUBLE_EQ(area.sizeX, 400);
  EXPECT_DOUBLE_EQ(area.sizeZ, 400);
  // One section each way with the footing members' bars: 16 at 170 is
  // 1182.7 mm2/m, d 442 across the width and 426 along the length.
  ASSERT_EQ(p.plate->GetList(TEK_LIST_SECTIONS)->GetCount(), 1);
  ASSERT_EQ(p.statics->GetSections()->GetCount(), 1);
  auto* sx = DynamicDowncast<CBPlateTverr>(p.plate->GetList(TEK_LIST_SECTIONS)->GetRecord(0));
  auto* sz = DynamicDowncast<CBPlateTverr>(p.statics->GetSections()->GetRecord(0));
  EXPECT_NEAR(sx->GetTensionArea(1), kPi * 64 * 1000 / 170, 0.5);
  EXPECT_NEAR(sz->GetTensionArea(1), kPi * 64 * 1000 / 170, 0.5);
  EXPECT_NEAR(sx->GetFaceEffectiveDepth(1), 442, 1e-3);
  EXPECT_NEAR(sz->GetFaceEffectiveDepth(1), 426, 1e-3);
  // Outside the check the perimeter lies at 1.0 d (the mean 434), from the
  // column's centre 200 further.
  EXPECT_NEAR(p.plate->GetControlPerimeterDistance(0, -1), 434, 1e-3);
  p.plate->SetCurrentLoadArea(p.statics->GetLoadArea());
  EXPECT_NEAR(p.plate->GetControlPerimeterDistance(1, kPunRight), 634, 1e-3);
  p.plate->SetCurrentLoadArea(nullptr);
  // The load: the column's force (N = 1500 and its own weight below ground,
  // 0.4 x 0.4 x 0.5 x 25 = 2 kN at the permanent factor) negative, the
  // soil pressure that force over 6 m2.
  float gammaMax = 1, gammaMin = 1;
  p.Root()->GetPartialFactors(GEO_COMBINATION_STR, 1, 0, gammaMax, gammaMin);
  const double n = 1500 + 2.0 * gammaMax;
  const std::vector<CTGPLastEURec*> loads = p.Loads();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]->GetPtr(0), c);
  EXPECT_NEAR(loads[0]->m_n, -n, 1e-3);
  EXPECT_NEAR(loads[0]->m_q, n / 6, 1e-3);
  EXPECT_NEAR(loads[0]->m_m2, 0, 1e-6);
  EXPECT_NEAR(loads[0]->m_m3, 0, 1e-6);
  // Its result and the summary of its combination.
  ASSERT_NE(loads[0]->GetResult(), nullptr);
  ASSERT_EQ(p.Root()->GetPunchingList()->GetCount(), 1);
  auto* summary = DynamicDowncast<CTGPResultEURec>(p.Root()->GetPunchingList()->GetRecord(0));
  for (int column : {3, 8, 9, 12, 14, 15})
    EXPECT_EQ(summary->GetFloat(column), loads[0]->GetResult()->GetFloat(column));
}

// A combination gives loads for N1 with each pair of moments that differs,
// and for N2 likewise when it differs from N1; 512.1 stored as a float is
// 0.09998 above 512, 512.11 is 0.10999 above.
TEST(FootingPlate, APairCountsTwiceOnlyWhenItsValuesDifferByMoreThanATenth) {
  const struct {
    const char* name;
    float n2, m1b, m2b;
    size_t loads;
  } cases[] = {
      {"all alike", 512, 20, -30, 1},  {"N by 0.1", 512.1f, 20, -30, 1}, {"N by 0.11", 512.11f, 20, -30, 2},
      {"M2 differs", 512, 20, -35, 2}, {"M1 differs", 512, 25, -30, 2},  {"all three", 600, 25, -35, 8},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    PlatePad p;
    CKombGeoRec* c = p.AddCombination(1500);
    p.Run();
    // The section holds N with compression positive (11, 13), M1 in 15 and
    // 17, and M2 negated in 1 and 4.
    CTvxRecord* r = p.ColumnRecord(c);
    ASSERT_NE(r, nullptr);
    const std::pair<int, float> values[] = {{11, 512}, {13, k.n2}, {15, 20}, {17, k.m1b}, {1, 30}, {4, -k.m2b}};
    for (const auto& [column, value] : values) r->StoreFloat(value, column);
    ASSERT_TRUE(p.statics->ClearUlsRows());
    ASSERT_TRUE(p.statics->AddUlsCombination(c));
    const std::vector<CTGPLastEURec*> loads = p.Loads();
    ASSERT_EQ(loads.size(), k.loads);
    // The first load is N1 with the first moments, its soil pressure N1 / A.
    EXPECT_FLOAT_EQ(loads[0]->m_n, -512);
    EXPECT_FLOAT_EQ(loads[0]->m_m2, 20);
    EXPECT_FLOAT_EQ(loads[0]->m_m3, -30);
    EXPECT_NEAR(loads[0]->m_q, 512.0 / 6, 1e-3);
    if (k.loads == 8) {
      // N1: (M1, M2), (M1, M2'), (M1', M2), (M1', M2'); then the same for N2.
      const float expected[8][3] = {{-512, 20, -30}, {-512, 20, -35}, {-512, 25, -30}, {-512, 25, -35},
                                    {-600, 20, -30}, {-600, 20, -35}, {-600, 25, -30}, {-600, 25, -35}};
      for (size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(loads[i]->m_n, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(loads[i]->m_m2, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(loads[i]->m_m3, expected[i][2]) << i;
        EXPECT_NEAR(loads[i]->m_q, -expected[i][0] / 6.0, 1e-3) << i;
        EXPECT_EQ(loads[i]->GetPtr(0), c) << i;
      }
    }
  }
}

TEST(FootingPlate, AColumnInTensionGivesNoLoadAndOneWarning) {
  PlatePad p;
  CKombGeoRec* c = p.AddCombination(1500);
  p.Run();
  ASSERT_TRUE(p.statics->ClearUlsRows());
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Gjennomlokking: Formlene gjelder ikke for strekk i søylen. Dette må kontrolleres manuelt.");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.statics->AddPunchingLoad(10.0f * (i + 1), 0, 0, 0, c));
  EXPECT_TRUE(p.Loads().empty());
  // A compressed one is taken.
  EXPECT_TRUE(p.statics->AddPunchingLoad(-10, 1, 2, 3, c));
  EXPECT_EQ(p.Loads().size(), 1u);
}

TEST(FootingPlate, TheForceIsReducedByTheSoilPressureInsideThePerimeterWithoutTurningItsSign) {
  PlatePad p;
  CKombGeoRec* c = p.AddCombination(1500);
  p.Run();
  ASSERT_TRUE(p.statics->ClearUlsRows());
  ASSERT_TRUE(p.statics->AddPunchingLoad(-500, 0, 0, 100, c));
  ASSERT_TRUE(p.statics->AddPunchingLoad(-500, 0, 0, 300, c));
  const std::vector<CTGPLastEURec*> loads = p.Loads();
  ASSERT_EQ(loads.size(), 2u);
  // A perimeter of 1000 x 2000 mm at the face: -500 + 100 x 2 = -300; with
  // 300 kN/m2 it would be +100, which turns the sign: 0.
  p.plate->SetCurrentPerimeter(1000, 2000, 0);
  EXPECT_NEAR(p.plate->GetPunchingForce(loads[0]), -300, 1e-3);
  EXPECT_EQ(p.plate->GetPunchingForce(loads[1]), 0);
  // At a = 300 the four rounded corners leave (4 - pi) 0.3^2 m2 outside:
  // -500 + 100 (2.0 - (4 - pi) 0.09) = -307.7.
  p.plate->SetCurrentPerimeter(1000, 2000, 300);
  EXPECT_NEAR(p.plate->GetPunchingForce(loads[0]), -500 + 100 * (2.0 - (4 - kPi) * 0.09), 1e-3);
  EXPECT_EQ(p.plate->GetPunchingForce(nullptr), 0);
}

TEST(FootingPlate, TheResistanceIsRaisedBy2dOverAWithin2d) {
  CGeoEUPlate plate;
  const struct {
    float a, d;
    double factor;
  } cases[] = {{300, 400, 800.0 / 300}, {800, 400, 1.0}, {799, 400, 800.0 / 799}, {0, 400, 1.0}};
  for (const auto& c : cases) EXPECT_NEAR(plate.GetEnhancementFactor(c.a, c.d), c.factor, 1e-6) << c.a;
}

TEST(FootingPlate, EachCombinationIsSummarisedByItsMostUtilisedLoad) {
  PlatePad p;
  CKombGeoRec* first = p.AddCombination(1500);
  CKombGeoRec* second = p.AddCombination(800);
  p.Run();
  CTvxRecordList* summaries = p.Root()->GetPunchingList();
  // Nothing to summarise: nothing appended.
  ASSERT_TRUE(p.statics->ClearUlsRows());
  summaries->RemoveAll(0, nullptr);
  ASSERT_TRUE(p.statics->SummarizePunchingResults(summaries));
  EXPECT_EQ(summaries->GetCount(), 0);
  // The first combination with two normal forces, the larger second.
  CTvxRecord* r = p.ColumnRecord(first);
  r->StoreFloat(1000, 11);
  r->StoreFloat(1500, 13);
  ASSERT_TRUE(p.statics->AddUlsCombination(first));
  ASSERT_TRUE(p.statics->AddUlsCombination(second));
  const std::vector<CTGPLastEURec*> loads = p.Loads();
  ASSERT_EQ(loads.size(), 3u);
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_TRUE(p.plate->DesignSections(0, 0));
  ASSERT_TRUE(p.statics->SummarizePunchingResults(summaries));
  ASSERT_EQ(summaries->GetCount(), 2);
  auto* a = DynamicDowncast<CTGPResultEURec>(summaries->GetRecord(0));
  auto* b = DynamicDowncast<CTGPResultEURec>(summaries->GetRecord(1));
  CTGPResultEURec* r1000 = loads[0]->GetResult();
  CTGPResultEURec* r1500 = loads[1]->GetResult();
  CTGPResultEURec* r800 = loads[2]->GetResult();
  // 1500 kN punches harder than 1000 kN on the same slab.
  ASSERT_GT(r1500->GetFloat(12) / r1500->GetFloat(15), r1000->GetFloat(12) / r1000->GetFloat(15));
  for (int column : {3, 9, 12, 15}) {
    EXPECT_EQ(a->GetFloat(column), r1500->GetFloat(column)) << column;
    EXPECT_EQ(b->GetFloat(column), r800->GetFloat(column)) << column;
  }
  // The crushing values are those of the larger force too (vEd,0 at u0).
  EXPECT_EQ(a->GetFloat(14), r1500->GetFloat(14));
  EXPECT_EQ(a->GetFloat(11), r1500->GetFloat(11));
}

// A second calculation finds the plate of the first in the model it keeps
// or builds anew: one plate member, the same summary.
TEST(FootingPlate, ASecondCalculationChecksAgainWithOnePlate) {
  PlatePad p;
  // 800 kN: the faces carry it, 133 x 1.3^2 / 2 = 113 kNm/m.
  p.AddCombination(800);
  CRarovaBerRec* options = p.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[CRarovaBerRec::colCapacity] = 1;
  options->m_options[CRarovaBerRec::colPunching] = 1;
  options->m_mode = GEO_MODE_CHECK;
  tvxtest::ScriptedMessageBox boxes;
  float first[2] = {};
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(p.doc.RunCalculation() & FOOTING_STATE_PUNCHING);
    EXPECT_EQ(TvxRecordsOf<CGeoEUPlate>(p.List(TEK_LIST_MEMBERS)).size(), 1u);
    ASSERT_EQ(p.Root()->GetPunchingList()->GetCount(), 1);
    auto* summary = DynamicDowncast<CTGPResultEURec>(p.Root()->GetPunchingList()->GetRecord(0));
    if (run == 0) {
      first[0] = summary->GetFloat(12);
      first[1] = summary->GetFloat(15);
      EXPECT_GT(first[0], 0);
    } else {
      EXPECT_FLOAT_EQ(summary->GetFloat(12), first[0]);
      EXPECT_FLOAT_EQ(summary->GetFloat(15), first[1]);
    }
    // Without the column check the column keeps no sections.
    EXPECT_EQ(p.Pad()->GetColumnMember()->GetSections()->GetCount(), 0);
  }
}

// A column 200 mm from the pad's left edge (its centre at x = 400): the
// closed perimeter at a (0.5 d to 2 d, d = 434) would need a + 60 mm of
// footing beyond the face and leaves the pad, so the pad's edges decide: the
// column is checked as an edge or corner column although the formula field
// says "inner", and the run says so. Open to the left edge: the right side
// (400), the two right quarter circles (pi a) and the sides z = -+(200 + a)
// from the right face to the edge (600 each): u1 = 1600 + pi a; u1* keeps
// what lies right of the centre, 200 of each of those sides: 800 + pi a
// (c1 / 2 = 200 < 1.5 d). Open to the left and the top edge (1300 above the
// face): the right side from z = 200 to -1500 (1700), one quarter circle and
// the side z = 200 + a (600): u1 = 2300 + pi a / 2, shorter than the edge's
// for a > 1400 / pi = 445.6; u1* keeps 200 of either side: 400 + pi a / 2.
// Without a moment beta = u1 / u1*.
TEST(FootingPlate, AColumnWhosePerimeterLeavesThePadIsCheckedAsAnEdgeColumn) {
  PlatePad p;
  p.Pad()->StoreFloat(400, CGFundProblem::colColumnX);
  ASSERT_NE(p.Pad()->m_punchingFormula, kPunFormulaEdgeOrCorner);
  p.AddCombination(1500);
  {
    // The column so near the edge also crushes and needs links: the run's
    // other boxes say so.
    tvxtest::AnyMessageBox boxes;
    ASSERT_EQ(GeoFootingDesign(*p.Root()).MakeResults(false, false, true), FOOTING_STATE_PUNCHING);
    EXPECT_EQ(std::count(boxes.shown.begin(), boxes.shown.end(), TvxLoadString(PUN_MSG_CHECKED_AS_EDGE)), 1);
  }
  p.plate = GeoPadPlate(p.Pad(), false);
  ASSERT_NE(p.plate, nullptr);
  p.statics = DynamicDowncast<CGeoPlateStatikk>(p.plate->GetStatikkObject());
  ASSERT_NE(p.statics, nullptr);
  EXPECT_FLOAT_EQ(p.statics->m_left, -400);
  const std::vector<CTGPLastEURec*> loads = p.Loads();
  ASSERT_EQ(loads.size(), 1u);
  CTGPResultEURec* r = loads[0]->GetResult();
  ASSERT_NE(r, nullptr);
  const double a = p.plate->GetKeptPerimeterDistance();
  ASSERT_GE(a, 0.5 * 434 - 1);
  ASSERT_LE(a, 2.0 * 434 + 1);
  const bool corner = a > 1400 / kPi;
  const double u1 = corner ? 2300 + kPi * a / 2 : 1600 + kPi * a;
  const double u1Reduced = corner ? 400 + kPi * a / 2 : 800 + kPi * a;
  EXPECT_EQ(r->GetInt(1), corner ? 2 : 1);
  EXPECT_NEAR(r->GetFloat(3), u1, 0.5);
  EXPECT_NEAR(r->GetFloat(4), u1Reduced, 0.5);
  EXPECT_NEAR(r->GetFloat(8), u1 / u1Reduced, 1e-4);
}

// The same pad with the column 200 mm from the edge z = 0 (its centre at
// z = 400, x = 1000 in the middle of the width): the closed perimeter again
// leaves the pad. Open to that edge alone: the far side (400), two quarter
// circles (pi a) and the sides x = -+(200 + a) from the far face to the edge
// (600 each): u1 = 1600 + pi a. Open to it and to the edge x = 0, 800 beyond
// the column's face: the side x = -(200 + a) from z = 200 to the edge (600),
// one quarter circle and the side z = 200 + a from x = 200 to the edge x = 0
// (1200): u1 = 1800 + pi a / 2, the shorter for a > 400 / pi = 127 mm, so
// at every distance the check may take (0.5 d to 2 d): a corner column.
// u1* keeps c / 2 = 200 of either straight side (< 1.5 d): 400 + pi a / 2;
// without a moment beta = u1 / u1*.
TEST(FootingPlate, AColumnNearTheOtherEdgeIsCheckedAsACornerColumnOfThatEdge) {
  PlatePad p;
  p.Pad()->StoreFloat(400, CGFundProblem::colColumnZ);
  ASSERT_NE(p.Pad()->m_punchingFormula, kPunFormulaEdgeOrCorner);
  p.AddCombination(1500);
  {
    tvxtest::AnyMessageBox boxes;
    ASSERT_EQ(GeoFootingDesign(*p.Root()).MakeResults(false, false, true), FOOTING_STATE_PUNCHING);
    EXPECT_EQ(std::count(boxes.shown.begin(), boxes.shown.end(), TvxLoadString(PUN_MSG_CHECKED_AS_EDGE)), 1);
  }
  p.plate = GeoPadPlate(p.Pad(), false);
  ASSERT_NE(p.plate, nullptr);
  p.statics = DynamicDowncast<CGeoPlateStatikk>(p.plate->GetStatikkObject());
  ASSERT_NE(p.statics, nullptr);
  EXPECT_FLOAT_EQ(p.statics->m_top, -400);
  const std::vector<CTGPLastEURec*> loads = p.Loads();
  ASSERT_EQ(loads.size(), 1u);
  CTGPResultEURec* r = loads[0]->GetResult();
  ASSERT_NE(r, nullptr);
  const double a = p.plate->GetKeptPerimeterDistance();
  ASSERT_GE(a, 0.5 * 434 - 1);
  ASSERT_LE(a, 2.0 * 434 + 1);
  EXPECT_EQ(r->GetInt(1), 2);
  EXPECT_NEAR(r->GetFloat(3), 1800 + kPi * a / 2, 0.5);
  EXPECT_NEAR(r->GetFloat(4), 400 + kPi * a / 2, 0.5);
  EXPECT_NEAR(r->GetFloat(8), (1800 + kPi * a / 2) / (400 + kPi * a / 2), 1e-4);
}
