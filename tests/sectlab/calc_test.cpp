// The calculation of a section document: the checks its choices ask for run
// through the concrete engine in order, and each answers its result bit.
#include <cmath>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

class CalcTest : public SectTest {
 protected:
  // A 300 x 600 beam (the new document's) with `count` bottom bars of
  // `diameter`, 50 mm of cover, and one capacity row of moment `moment`
  // (kNm; a sagging moment is negative).
  std::unique_ptr<SectDocument> Beam(int count, float diameter, float moment) {
    auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
    CKolmiru1TvxRec* root = doc->Root();
    CTvxRecord* layer = CTvxRecordList::GetAt(root->GetTensionBars(0)->Append(nullptr, 0, nullptr));
    layer->StoreFloat(diameter, CBTArmSTvxRec::colDiameter);
    layer->StoreFloat(50, CBTArmSTvxRec::colEdgeDistance);
    layer->StoreInt(count, CBTArmSTvxRec::colCount);
    CTvxRecord* row = CTvxRecordList::GetAt(root->GetCapacitySections()->Append(nullptr, 0, nullptr));
    row->StoreFloat(moment, CTKapBDSnittRec::colMoment);
    return doc;
  }
  static void Choose(CKolmiru1TvxRec* root, std::initializer_list<int> checks, int mode) {
    CBetBerRec* choices = root->GetCalcChoices();
    for (int& c : choices->m_checks) c = 0;
    for (int c : checks) choices->m_checks[c] = 1;
    choices->m_mode = mode;
  }
  static CTvxRecord* Result(CKolmiru1TvxRec* root) {
    return root->GetCapacitySections()->GetRecord(0)->GetPtr(CTKapBDSnittRec::colResult);
  }
};

// Moment capacity of the entered bars by EN 1992-1-1 for C25/30 and B500
// (the new document's material, Norwegian annex: alpha_cc 0.85, gamma_c 1.5,
// gamma_s 1.15): fcd = 14.17 MPa, fyd = 434.8 MPa, b = 300, d = 600 - 50 - phi/2,
// the steel yielding. Parabola-rectangle with the block factors of the edge
// strain ec (per mille; eps_c2 = 2): for ec = 3.5 alpha = 0.810, beta = 0.416,
// for ec < 2 alpha = ec/2 (1 - ec/6), beta = (8 - ec) / (4 (6 - ec));
// x = As fyd / (alpha b fcd), MRd = As fyd (d - beta x). Where the concrete
// governs, the rectangular block (x = As fyd / (0.8 b fcd), MRd = As fyd (d - 0.4 x))
// gives the same within 0.5 % too. Tolerances: 0.5 % on MRd, 0.05 per mille on strains.
TEST_F(CalcTest, TheCapacityCheckGivesTheMomentCapacityOfTheEnteredBars) {
  const struct {
    int count;
    float diameter;
    float moment;
    double parabolaMRd;   // kNm
    double rectangleMRd;  // kNm, 0 where the steel governs
    double edgeStrain;    // per mille
    double steelStrain;   // per mille, 0 where it follows from x
  } cases[] = {
      // As = 1256.6 mm2, As fyd = 546.4 kN, d = 540: the concrete at 3.5
      // per mille, x = 158.8 mm (block 160.7 mm).
      {4, 20, -100, 258.9, 259.9, -3.5, 0},
      // As = 402.1 mm2, As fyd = 174.8 kN, d = 542: the steel at its strain
      // limit of 10 per mille, the concrete edge at 1.535 per mille:
      // alpha = 0.5712, beta = 0.3620, x = 72.0 mm.
      {2, 16, -60, 90.20, 0, -1.535, 10.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    auto doc = Beam(c.count, c.diameter, c.moment);
    CKolmiru1TvxRec* root = doc->Root();
    Choose(root, {CBetBerRec::colCapacity}, 1);
    EXPECT_EQ(SectRunCalculation(*root), SECT_RESULT_CAPACITY);
    CTvxRecord* result = Result(root);
    const double mrd = -result->GetFloat(BET_KAP_MRD);
    EXPECT_NEAR(mrd, c.parabolaMRd, 0.005 * c.parabolaMRd);
    if (c.rectangleMRd > 0) {
      EXPECT_NEAR(mrd, c.rectangleMRd, 0.005 * c.rectangleMRd);
    }
    EXPECT_NEAR(result->GetFloat(BET_KAP_MED), c.moment, 1e-3);
    EXPECT_NEAR(result->GetFloat(BET_KAP_UTILISATION), -c.moment / mrd, 1e-3);
    EXPECT_NEAR(result->GetFloat(BET_KAP_EDGE_STRAIN), c.edgeStrain, 0.05);
    if (c.steelStrain > 0) {
      EXPECT_NEAR(result->GetFloat(BET_KAP_STEEL_STRAIN), c.steelStrain, 0.05);
    }
    EXPECT_GT(result->GetFloat(BET_KAP_STEEL_STRAIN), 434.8 / 200.0) << "the steel yields";
  }
}

// Designing with the capacity check and the minimum gives the three result
// sets, and the designed bars carry the moment.
TEST_F(CalcTest, DesignWithCapacityAndMinimumGivesTheirBits) {
  auto doc = Beam(2, 16, -300);
  CKolmiru1TvxRec* root = doc->Root();
  Choose(root, {CBetBerRec::colMinimum, CBetBerRec::colCapacity}, 0);
  EXPECT_EQ(SectRunCalculation(*root), SECT_RESULT_MINIMUM | SECT_RESULT_DESIGN | SECT_RESULT_CAPACITY);
  EXPECT_EQ(root->GetCalcChoices()->m_checks[CBetBerRec::colDesign], 1) << "design follows the mode";
  CTvxRecord* result = Result(root);
  EXPECT_LE(result->GetFloat(BET_KAP_UTILISATION), 1.0f);
  // 300 kNm needs more than the 402 mm2 entered: with z about 0.9 d, at least 1300 mm2.
  EXPECT_GT(root->GetTensionBars(0)->GetTotalAnchoredArea(), 1300.0f);
}

// Only the chosen steps run; with nothing chosen a check makes no results
// and a design still designs.
TEST_F(CalcTest, OnlyTheChosenStepsGiveTheirBits) {
  const struct {
    std::initializer_list<int> checks;
    int mode;
    int bits;
  } cases[] = {
      {{}, 1, 0},
      {{}, 0, SECT_RESULT_DESIGN},
      {{CBetBerRec::colCrack}, 1, SECT_RESULT_CRACK},
      {{CBetBerRec::colCapacity, CBetBerRec::colTorsion}, 1, SECT_RESULT_CAPACITY | SECT_RESULT_TORSION},
      {{CBetBerRec::colMinimum}, 1, SECT_RESULT_MINIMUM},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(index++);
    auto doc = Beam(4, 20, -100);
    CKolmiru1TvxRec* root = doc->Root();
    Choose(root, c.checks, c.mode);
    EXPECT_EQ(SectRunCalculation(*root), c.bits);
    EXPECT_EQ(root->GetCalcChoices()->m_checks[CBetBerRec::colDesign], c.mode ? 0 : 1);
  }
}

// A check of a section without tension bars stops at the engine's message
// "Strekkarmering mangler" and gives no capacity results.
TEST_F(CalcTest, ACheckWithoutBarsGivesNoCapacityResults) {
  auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CKolmiru1TvxRec* root = doc->Root();
  CTvxRecord* row = CTvxRecordList::GetAt(root->GetCapacitySections()->Append(nullptr, 0, nullptr));
  row->StoreFloat(-100, CTKapBDSnittRec::colMoment);
  Choose(root, {CBetBerRec::colCapacity}, 1);
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  EXPECT_EQ(SectRunCalculation(*root) & SECT_RESULT_CAPACITY, 0);
}

// Faulty input stops the calculation before any step: no results, and the
// requirements of an earlier run stay until a run gets past the check.
TEST_F(CalcTest, FaultyInputGivesNoResults) {
  auto doc = NewDocument(SECT_MODEL_TEE_BEAM);
  CKolmiru1TvxRec* root = doc->Root();
  root->GetGeometry()->StoreFloat(400, CBTBjeTGTvxRec::colHeight);
  root->GetGeometry()->StoreFloat(500, CBTBjeTGTvxRec::colFlange);
  root->GetRequirementsList()->Append(nullptr, 0, nullptr);
  Choose(root, {CBetBerRec::colMinimum, CBetBerRec::colCapacity}, 0);
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  EXPECT_EQ(SectRunCalculation(*root), 0);
  EXPECT_EQ(root->GetRequirementsList()->GetCount(), 1);
}

// A run empties the requirements not met that an earlier run found.
TEST_F(CalcTest, ARunStartsWithNoRequirementsNotMet) {
  auto doc = Beam(4, 20, -100);
  CKolmiru1TvxRec* root = doc->Root();
  root->GetRequirementsList()->Append(nullptr, 0, nullptr);
  Choose(root, {CBetBerRec::colCapacity}, 1);
  EXPECT_EQ(SectRunCalculation(*root), SECT_RESULT_CAPACITY);
  EXPECT_EQ(root->GetRequirementsList()->GetCount(), 0);
}

// A design works out the minimum with the diameters of the general data,
// even where bars are entered; a check with the entered bars' diameter.
TEST_F(CalcTest, TheMinimumCountsWithTheDiametersOfTheMode) {
  const struct {
    int mode;
    float phi;
  } cases[] = {{0, 25.0f}, {1, 20.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto doc = Beam(4, 20, -100);
    CKolmiru1TvxRec* root = doc->Root();
    root->GetGeneralReinforcement()->StoreFloat(25, CKGenArmTvxRec::colBottomDiameter);
    Choose(root, {CBetBerRec::colMinimum}, c.mode);
    EXPECT_EQ(SectRunCalculation(*root) & SECT_RESULT_MINIMUM, SECT_RESULT_MINIMUM);
    CTvxRecordList* minimum = root->GetSectionList(SECT_LIST_MINIMUM);
    ASSERT_TRUE(minimum && minimum->GetCount() > 0);
    EXPECT_FLOAT_EQ(minimum->GetRecord(0)->GetFloat(1), c.phi);
  }
}

}  // namespace
}  // namespace secttest
