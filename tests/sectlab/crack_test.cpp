// The crack rows of a section: the calculation's crack step writes crack
// width, stresses and the crack-control minimum of each case into its
// result; the lists copy their input, print their tables and figures and
// answer the extremes the detailing checks read.
#include <algorithm>
#include <cmath>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/concrete/section.h"
#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/crack_rows.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

class CrackTest : public SectTest {
 protected:
  // The new document's 300 x 600 beam (C25/30, B500) with 4 bars of 20 mm
  // at 50 mm cover in the bottom face, no stirrups.
  std::unique_ptr<SectDocument> Beam() {
    auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
    CTvxRecord* layer = CTvxRecordList::GetAt(doc->Root()->GetTensionBars(0)->Append(nullptr, 0, nullptr));
    layer->StoreFloat(20, CBTArmSTvxRec::colDiameter);
    layer->StoreFloat(50, CBTArmSTvxRec::colEdgeDistance);
    layer->StoreInt(4, CBTArmSTvxRec::colCount);
    return doc;
  }
  // The creep number and the free shrinkage strain typed by the user.
  static void TypeCreepAndShrinkage(CKolmiru1TvxRec* root, float phi, float shrinkage) {
    CBMatSniRec* values = BetFindMaterialValues(root->GetGeometry(), root->GetMaterial());
    ASSERT_TRUE(values);
    const DWORD byUser = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
    values->SetFloat(phi, byUser, nullptr, CBMatSniRec::colCreep);
    values->SetFloat(shrinkage, byUser, nullptr, CBMatSniRec::colShrinkage);
  }
  static CTvxRecord* AddRow(CKolmiru1TvxRec* root, float longTerm, float shortTerm, bool stressOnly = false) {
    CTvxRecord* row = CTvxRecordList::GetAt(root->GetCrackSections()->Append(nullptr, 0, nullptr));
    row->StoreFloat(longTerm, CTRisBDSnittRec::colLongTerm);
    row->StoreFloat(shortTerm, CTRisBDSnittRec::colShortTerm);
    row->StoreBool(stressOnly ? 1 : 0, CTRisBDB1SnittRec::colStressOnly);
    return row;
  }
  static int RunCrack(CKolmiru1TvxRec* root) {
    CBetBerRec* choices = root->GetCalcChoices();
    for (int& c : choices->m_checks) c = 0;
    choices->m_checks[CBetBerRec::colCrack] = 1;
    choices->m_mode = 1;
    return SectRunCalculation(*root);
  }
  std::vector<std::string> Print(CKolmiru1TvxRec* root, const std::function<void(CHvnPrintFile&)>& write) {
    CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
    report.SetPageLayout(root);
    EXPECT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
    write(report);
    report.Close();
    std::vector<std::string> lines;
    CTvxPrintListingOptions options;
    options.showTime = false;
    EXPECT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
    return lines;
  }
};

COLORREF TestColour(int entry) { return static_cast<COLORREF>(0x10 + entry); }

bool HasLine(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}
int CountLines(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}

// A sagging moment of 150 kNm, all short-term, on the beam without shrinkage, worked by hand
// with EN 1992-1-1 (C25/30: fctm = 0.3 fck^(2/3) = 2.565, Ecm = 22 (fcm/10)^0.3
// = 31 476 MPa, Es = 200 000, alpha_e = 6.354):
// cracked elastic section: d = 540, rho = 1256.6 / (300 d) = 0.007757,
// x = d (sqrt((ae rho)^2 + 2 ae rho) - ae rho) = 145.0 mm, z = d - x/3 = 491.7,
// sigma_s = M / (As z) = 242.8 MPa, sigma_c = 2 M / (b x z) = 14.03 MPa.
// 7.3.2(3): hc,ef = min(2.5 (h - d), (h - x)/3, h/2) = 150, Ac,eff = 45 000 mm2,
// rho_p,eff = 0.027925. 7.3.4(3) (7.11): sr,max = 3.4 c + 0.8 0.5 0.425 phi /
// rho_p,eff = 170 + 121.75 = 291.75 mm. (7.9), kt = 0.6 (short-term loading):
// esm - ecm = (242.8 - 0.6 2.565 / 0.027925 (1 + ae rho_p,eff)) / Es = 0.8895e-3,
// above 0.6 sigma_s / Es; wk = 0.2595 mm (kt = 0.4 would give 0.291). 7.2(2)
// and (5): limits k1 fck = 15 and k3 fyk = 400 MPa. 7.3.2 (7.1): As,min = kc k
// fct,eff Act / fyk with kc = 0.4, k = 0.79 (h = 600), Act = 300 x 291.35 (the
// transformed section's centroid above the bottom) = 141.7 mm2.
TEST_F(CrackTest, TheCrackStepGivesTheHandCrackWidthAndStresses) {
  auto doc = Beam();
  CKolmiru1TvxRec* root = doc->Root();
  TypeCreepAndShrinkage(root, 0.0f, 0.0f);
  CTvxRecord* row = AddRow(root, 0, -150);
  EXPECT_EQ(RunCrack(root), SECT_RESULT_CRACK);
  CTvxRecord* r = row->GetPtr(CTRisBDSnittRec::colResult);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->GetFloat(BET_RIS_STEEL_STRESS), 242.8, 0.005 * 242.8);
  EXPECT_NEAR(r->GetFloat(BET_RIS_CONCRETE_STRESS), -14.03, 0.005 * 14.03);
  EXPECT_NEAR(r->GetFloat(BET_RIS_EFFECTIVE_AREA), 45000, 1);
  EXPECT_NEAR(r->GetFloat(BET_RIS_SPACING), 291.75, 0.5);
  EXPECT_NEAR(r->GetFloat(BET_RIS_WIDTH), 0.2595, 0.005 * 0.2595);
  EXPECT_NEAR(r->GetFloat(BET_RIS_K2), 0.5, 1e-4);
  EXPECT_NEAR(r->GetFloat(BET_RIS_CONCRETE_LIMIT), -15.0, 1e-3);
  EXPECT_NEAR(r->GetFloat(BET_RIS_STEEL_LIMIT), 400.0, 1e-3);
  EXPECT_NEAR(r->GetFloat(BET_RIS_MIN_AREA), 141.7, 0.005 * 141.7);
  EXPECT_NEAR(r->GetFloat(BET_RIS_WIDTH_RATIO), r->GetFloat(BET_RIS_WIDTH) / r->GetFloat(BET_RIS_WIDTH_LIMIT), 1e-4);
  // The steel strain is the stress over Es.
  EXPECT_NEAR(r->GetFloat(BET_RIS_STEEL_STRAIN), r->GetFloat(BET_RIS_STEEL_STRESS) / 200.0, 0.01);
}

// 300 x 500, 4 Ø16 (As = 804.2 mm2) at 40 mm cover (d = 452), C30/37, B500,
// 90 kNm, creep and shrinkage typed as 0 (short-term) or the creep number 2
// with no shrinkage (long-term), worked by hand on the linear-elastic cracked
// section (EN 1992-1-1 7.2, 7.3.4): Ecm = 22000 x 3.8^0.3 = 32 837 MPa, fctm =
// 0.3 x 30^(2/3) = 2.896, rho = As / (b d) = 0.005931.
//  - short-term, alpha_e = Es / Ecm = 6.091: x = d (sqrt((ae rho)^2 + 2 ae rho)
//    - ae rho) = 106.26, z = d - x/3 = 416.58, sigma_c = 2 M / (b x z) = 13.55
//    MPa, sigma_s = M / (As z) = 268.6.
//    hc,ef = min(2.5 (h - d), (h - x)/3, h/2) = 120 (the annex's (h - d) +
//    1.5 phi = 72 is less), rho_p,eff = 804.2 / 36 000 = 0.02234, sr,max =
//    3.4 x 40 + 0.8 x 0.5 x 0.425 x 16 / 0.02234 = 257.75; kt = 0.6:
//    esm - ecm = (268.6 - 0.6 x 2.896 / 0.02234 x (1 + 6.091 x 0.02234)) / Es
//    = 0.9013e-3; wk = 0.2323 mm (kt = 0.4 would give 0.2703).
//  - long-term, Ec,eff = Ecm / (1 + phi) = 10 946, alpha_e = 18.27: x = 167.08,
//    z = 396.31, sigma_c = 9.062, sigma_s = 282.4; hc,ef = (h - x)/3 = 110.98,
//    rho_p,eff = 0.024157, sr,max = 248.60; kt = 0.4, alpha_e of (7.9) Es / Ecm:
//    esm - ecm = (282.4 - 0.4 x 2.896 / 0.024157 x 1.1471) / Es = 1.1368e-3;
//    wk = 0.2826 mm.
TEST_F(CrackTest, TheStressesAreThoseOfTheElasticCrackedSectionAndKtFollowsTheLoad) {
  struct Row {
    const char* what;
    float longTerm, shortTerm, phi;
    double sigmaC, sigmaS, srMax, wk;
  };
  const Row rows[] = {
      {"short-term", 0, -90, 0.0f, -13.55, 268.6, 257.75, 0.2323},
      {"long-term", -90, 0, 2.0f, -9.062, 282.4, 248.60, 0.2826},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
    CKolmiru1TvxRec* root = doc->Root();
    const DWORD byUser = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
    root->GetMaterial()->SetInt(5, byUser, nullptr, CBMatEuroRec::colStrengthClass);  // C30/37
    ASSERT_TRUE(root->GetGeometry()->SetFloat(500, byUser, nullptr, CBRBjeTGTvxRec::colHeight));
    CTvxRecord* layer = CTvxRecordList::GetAt(root->GetTensionBars(0)->Append(nullptr, 0, nullptr));
    layer->StoreFloat(16, CBTArmSTvxRec::colDiameter);
    layer->StoreFloat(40, CBTArmSTvxRec::colEdgeDistance);
    layer->StoreInt(4, CBTArmSTvxRec::colCount);
    TypeCreepAndShrinkage(root, row.phi, 0.0f);
    CTvxRecord* crackRow = AddRow(root, row.longTerm, row.shortTerm);
    EXPECT_EQ(RunCrack(root), SECT_RESULT_CRACK);
    CBMatSniRec* values = BetFindMaterialValues(root->GetGeometry(), root->GetMaterial());
    ASSERT_FLOAT_EQ(values->GetFloat(CBMatSniRec::colCreep), row.phi) << "the typed creep number is kept";
    CTvxRecord* r = crackRow->GetPtr(CTRisBDSnittRec::colResult);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->GetFloat(BET_RIS_CONCRETE_STRESS), row.sigmaC, 0.005 * std::fabs(row.sigmaC));
    EXPECT_NEAR(r->GetFloat(BET_RIS_STEEL_STRESS), row.sigmaS, 0.005 * row.sigmaS);
    EXPECT_NEAR(r->GetFloat(BET_RIS_CONCRETE_LIMIT), -18.0, 1e-3);  // k1 fck = 0.6 x 30
    EXPECT_NEAR(r->GetFloat(BET_RIS_SPACING), row.srMax, 0.005 * row.srMax);
    EXPECT_NEAR(r->GetFloat(BET_RIS_WIDTH), row.wk, 0.005 * row.wk);
  }
}

// A short-term case carries no creep, whatever creep number the material
// keeps: with the shrinkage strain typed, 300 x 500, 3 Ø20 at 40 mm (d = 450,
// As = 942.5), C30/37 (Ecm 32 837), 100 kNm all short-term, eps_cs = -0.4982
// per mille. The cracked elastic section with the free shrinkage as the
// concrete's initial strain, worked by hand: the concrete's load strain a at
// the top and zero at x; equilibrium b x Ecm a / 2 = As Es (a (d - x) / x +
// eps_cs) and M = b x Ecm a / 2 (d - x / 3) give x = 98.33 mm, a = 0.4949
// per mille, sigma_c = Ecm a = 16.25 MPa, for the creep number 0 as for 2.6054.
TEST_F(CrackTest, AShortTermCaseTakesNoCreepWhateverTheCreepNumber) {
  for (const float phi : {0.0f, 2.6054f}) {
    SCOPED_TRACE(phi);
    auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
    CKolmiru1TvxRec* root = doc->Root();
    const DWORD byUser = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
    root->GetMaterial()->SetInt(5, byUser, nullptr, CBMatEuroRec::colStrengthClass);  // C30/37
    ASSERT_TRUE(root->GetGeometry()->SetFloat(500, byUser, nullptr, CBRBjeTGTvxRec::colHeight));
    CTvxRecord* layer = CTvxRecordList::GetAt(root->GetTensionBars(0)->Append(nullptr, 0, nullptr));
    layer->StoreFloat(20, CBTArmSTvxRec::colDiameter);
    layer->StoreFloat(40, CBTArmSTvxRec::colEdgeDistance);
    layer->StoreInt(3, CBTArmSTvxRec::colCount);
    TypeCreepAndShrinkage(root, phi, -0.4982f);
    CTvxRecord* crackRow = AddRow(root, 0, -100);
    EXPECT_EQ(RunCrack(root), SECT_RESULT_CRACK);
    CTvxRecord* r = crackRow->GetPtr(CTRisBDSnittRec::colResult);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->GetFloat(BET_RIS_CONCRETE_STRESS), -16.25, 0.005 * 16.25);
  }
}

// A characteristic combination checks stresses only; a list of nothing else
// raises warning 20033.
TEST_F(CrackTest, AStressCheckOnlyCaseHasNoCrackWidth) {
  for (bool alsoACrackCase : {false, true}) {
    SCOPED_TRACE(alsoACrackCase);
    auto doc = Beam();
    CKolmiru1TvxRec* root = doc->Root();
    TypeCreepAndShrinkage(root, 0.0f, 0.0f);
    CTvxRecord* stress = AddRow(root, 0, -150, true);
    CTvxRecord* crack = alsoACrackCase ? AddRow(root, 0, -150) : nullptr;
    EXPECT_EQ(RunCrack(root), SECT_RESULT_CRACK);
    CTvxRecord* r = stress->GetPtr(CTRisBDSnittRec::colResult);
    EXPECT_EQ(r->GetFloat(BET_RIS_WIDTH), 0.0f);
    EXPECT_EQ(r->GetFloat(BET_RIS_SPACING), 0.0f);
    EXPECT_NEAR(r->GetFloat(BET_RIS_STEEL_STRESS), 242.8, 0.01 * 242.8) << "the stresses are checked";
    if (crack) {
      EXPECT_NEAR(crack->GetPtr(CTRisBDSnittRec::colResult)->GetFloat(BET_RIS_WIDTH), 0.2595, 0.005 * 0.2595);
    }
    EXPECT_EQ((root->GetSection()->GetWarnings() & BET_WARN_NO_CRACK_ROWS) != 0, !alsoACrackCase);
  }
}

// The flag is stored from version 623 on: an older file loads it as FALSE.
TEST_F(CrackTest, TheStressOnlyFlagIsStoredFrom623) {
  for (int model : {SECT_MODEL_RECT_BEAM, SECT_MODEL_RECT_COLUMN}) {
    for (int version : {622, 0}) {
      SCOPED_TRACE(model * 1000 + version);
      auto doc = NewDocument(model);
      CTvxRecord* row = CTvxRecordList::GetAt(doc->Root()->GetCrackSections()->Append(nullptr, 0, nullptr));
      const int flag =
          model == SECT_MODEL_RECT_BEAM ? int{CTRisBDB1SnittRec::colStressOnly} : int{CTRisSB1SnittRec::colStressOnly};
      row->StoreFloat(-40, 3);
      row->StoreBool(1, flag);
      auto opened = SaveAndOpen(*doc, version);
      CTvxRecordList* rows = opened->Root()->GetCrackSections();
      ASSERT_TRUE(rows && rows->GetCount() == 1);
      EXPECT_FLOAT_EQ(rows->GetRecord(0)->GetFloat(3), -40.0f);
      EXPECT_EQ(rows->GetRecord(0)->GetInt(flag), version ? 0 : 1);
    }
  }
}

// Results written by hand: total moment, steel strain, As,min; stress and limit.
void SetResult(CTvxRecord* row, std::initializer_list<std::pair<int, float>> values) {
  CTvxRecord* result = row->GetPtr(CTRisBDSnittRec::colResult);
  for (const auto& [column, value] : values) result->StoreFloat(value, column);
}

// Side 1 (bottom in tension) takes the rows of a total moment not above 0
// whose steel is in tension; side 0 those not below 0.
TEST_F(CrackTest, TheLargestCrackMinimumOfASide) {
  auto doc = Beam();
  CKolmiru1TvxRec* root = doc->Root();
  auto* list = static_cast<CTRisB1SnittList*>(root->GetCrackSections());
  EXPECT_EQ(list->GetMaxCrackMinReinforcement(1), 0.0f) << "an empty list";
  SetResult(AddRow(root, -10, -20), {{BET_RIS_STEEL_STRAIN, 1.0f}, {BET_RIS_MIN_AREA, 150}});
  SetResult(AddRow(root, 30, 0), {{BET_RIS_STEEL_STRAIN, 1.0f}, {BET_RIS_MIN_AREA, 400}});
  SetResult(AddRow(root, -50, 0), {{BET_RIS_STEEL_STRAIN, -0.1f}, {BET_RIS_MIN_AREA, 500}});
  SetResult(AddRow(root, 0, 0), {{BET_RIS_STEEL_STRAIN, 0.5f}, {BET_RIS_MIN_AREA, 120}});
  EXPECT_FLOAT_EQ(list->GetMaxCrackMinReinforcement(1), 150.0f);
  EXPECT_FLOAT_EQ(list->GetMaxCrackMinReinforcement(0), 400.0f);
}

// The limit handed back is that of the row whose stress governs, not of the
// last row (a mended fault); concrete within its limits is not exceeded.
TEST_F(CrackTest, AStressExceedanceCarriesTheLimitOfItsRow) {
  auto doc = Beam();
  CKolmiru1TvxRec* root = doc->Root();
  auto* list = static_cast<CTRisB1SnittList*>(root->GetCrackSections());
  SetResult(AddRow(root, 0, -10), {{BET_RIS_STEEL_STRESS, 350},
                                   {BET_RIS_STEEL_LIMIT, 300},
                                   {BET_RIS_CONCRETE_STRESS, -10},
                                   {BET_RIS_CONCRETE_LIMIT, -15}});
  SetResult(AddRow(root, 0, -10), {{BET_RIS_STEEL_STRESS, 380},
                                   {BET_RIS_STEEL_LIMIT, 360},
                                   {BET_RIS_CONCRETE_STRESS, -12},
                                   {BET_RIS_CONCRETE_LIMIT, -15}});
  SetResult(AddRow(root, 0, -10), {{BET_RIS_STEEL_STRESS, 200},
                                   {BET_RIS_STEEL_LIMIT, 400},
                                   {BET_RIS_CONCRETE_STRESS, -5},
                                   {BET_RIS_CONCRETE_LIMIT, -18}});
  float limit = 0;
  EXPECT_TRUE(list->FindStressLimitExceeded(1, limit));
  EXPECT_FLOAT_EQ(limit, 360.0f);
  EXPECT_FALSE(list->FindStressLimitExceeded(0, limit));
  SetResult(CTvxRecordList::GetAt(list->FindIndex(0)), {{BET_RIS_CONCRETE_STRESS, -16}});
  EXPECT_TRUE(list->FindStressLimitExceeded(0, limit));
  EXPECT_FLOAT_EQ(limit, -15.0f);
}

// A copy carries the input columns only; the paste replaces every row.
TEST_F(CrackTest, CopyAndPasteReplaceTheRowsOfTheInput) {
  for (int model : {SECT_MODEL_RECT_BEAM, SECT_MODEL_DOUBLE_WALL}) {
    SCOPED_TRACE(model);
    auto from = NewDocument(model);
    auto to = NewDocument(model);
    const bool beam = model == SECT_MODEL_RECT_BEAM;
    const int flag = beam ? int{CTRisBDB1SnittRec::colStressOnly} : int{CTRisSB1SnittRec::colStressOnly};
    for (float m : {-20.0f, 35.0f}) {
      CTvxRecord* row = CTvxRecordList::GetAt(from->Root()->GetCrackSections()->Append(nullptr, 0, nullptr));
      row->StoreFloat(m, 3);
      row->StoreFloat(2 * m, beam ? 4 : 5);
      row->StoreBool(m > 0 ? 1 : 0, flag);
      row->GetPtr(2)->StoreFloat(0.25f, 2);
    }
    CTvxRecord* old = CTvxRecordList::GetAt(to->Root()->GetCrackSections()->Append(nullptr, 0, nullptr));
    old->StoreFloat(-99, 3);
    auto data = from->Root()->GetCrackSections()->CreateClipboardData();
    ASSERT_TRUE(data);
    to->Root()->GetCrackSections()->Paste(*data);
    CTvxRecordList* rows = to->Root()->GetCrackSections();
    ASSERT_EQ(rows->GetCount(), 2);
    EXPECT_FLOAT_EQ(rows->GetRecord(0)->GetFloat(3), -20.0f);
    EXPECT_FLOAT_EQ(rows->GetRecord(1)->GetFloat(beam ? 4 : 5), 70.0f);
    EXPECT_EQ(rows->GetRecord(1)->GetInt(flag), 1);
    EXPECT_EQ(rows->GetRecord(0)->GetPtr(2)->GetFloat(2), 0.0f) << "results are not carried";
  }
}

// A damaged payload changes nothing and says so.
TEST_F(CrackTest, ADamagedPasteChangesNothing) {
  auto doc = Beam();
  CKolmiru1TvxRec* root = doc->Root();
  AddRow(root, -5, -6);
  CTvxDataObject data;
  data.SetData(TvxRegisterClipboardFormat(SECT_FORMAT_CRACK_BEAM), std::string("\x05\x00", 2));
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  root->GetCrackSections()->Paste(data);
  ASSERT_EQ(root->GetCrackSections()->GetCount(), 1);
  EXPECT_FLOAT_EQ(root->GetCrackSections()->GetRecord(0)->GetFloat(3), -5.0f);
}

// The report: both tables, then with details a heading and a figure per case.
TEST_F(CrackTest, TheReportPrintsBothTablesAndAFigurePerCase) {
  auto doc = Beam();
  CKolmiru1TvxRec* root = doc->Root();
  AddRow(root, -50, -100);
  AddRow(root, 0, -150);
  ASSERT_EQ(RunCrack(root), SECT_RESULT_CRACK);
  doc->SetCalcState(SECT_RESULT_CRACK);
  auto* list = static_cast<CTRisB1SnittList*>(root->GetCrackSections());
  const auto lines = Print(root, [&](CHvnPrintFile& file) { list->PrintTables(file, true, TestColour); });
  for (const char* text :
       {"\"Risskontroll\"", "\"Spenninger fra risskontrollen\"", "\"srk\"", "\"SigmaS,Lim\"",
        "\"Tøyninger for snittkrefter i tilfelle: 1\"", "\"Tøyninger for snittkrefter i tilfelle: 2\""})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    })) << text;
  // Two figures of 1000 x 1000 over -h..h by -0.2h..1.2h.
  EXPECT_EQ(CountLines(lines, "BeginFigure 1000 1000 40 40 600 120 1200 840"), 2);
  // The strain profile of each case in entry 10, width 2.
  EXPECT_GE(CountLines(lines, "SelectPen 0 2 26 1"), 2);
}

// The crack figure: the case's strains scaled to two thirds of the depth; a
// case without results, or beyond 1000 per mille, shows the section only;
// a single-reinforced wall one bar line, a double wall two.
TEST_F(CrackTest, TheCrackFigureDrawsTheStrainsOfTheCase) {
  SectStrainFigure f{
      .h = 600, .results = true, .compressionAtZero = false, .ec = -1.0f, .es = 2.0f, .ecs = -0.5f, .et = 2.5f};
  // S = h / (1.5 |2.0 - (-1.0)|) = 133.33 mm per mille.
  EXPECT_NEAR(SectStrainScale(f), 600.0 / 4.5, 1e-3);
  f.es = 1001.0f;
  EXPECT_EQ(SectStrainScale(f), 0.0f);
  f.es = 0.0f;
  f.ec = 0.0f;
  f.ecs = 0.0f;
  EXPECT_EQ(SectStrainScale(f), 0.0f) << "no strain range";

  for (int model : {SECT_MODEL_SINGLE_WALL, SECT_MODEL_DOUBLE_WALL}) {
    SCOPED_TRACE(model);
    auto doc = NewDocument(model);
    CKolmiru1TvxRec* root = doc->Root();
    for (int listId : {254, 255})
      if (CTvxRecordList* bars = root->GetSectionList(listId)) {
        if (bars->GetCount() == 0) bars->Append(nullptr, 0, nullptr);
        bars->GetRecord(0)->StoreFloat(12, CBTArmSTvxRec::colDiameter);
        bars->GetRecord(0)->StoreFloat(30, CBTArmSTvxRec::colEdgeDistance);
      }
    auto* row =
        static_cast<CTRisSB1SnittRec*>(CTvxRecordList::GetAt(root->GetCrackSections()->Append(nullptr, 0, nullptr)));
    const auto lines = Print(root, [&](CHvnPrintFile& file) {
      EXPECT_EQ(row->DrawFigure(file, 1, TestColour), 1);
      file.EndFigure();
    });
    EXPECT_TRUE(HasLine(lines, "BeginFigure 500 500 40 40"));
    EXPECT_EQ(CountLines(lines, "SelectPen 0 2 28 1"), 1) << "one pen for the bar lines";
    const int barLines = model == SECT_MODEL_SINGLE_WALL ? 1 : 2;
    // Each bar line runs across the figure from y = -h to h.
    int found = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].rfind("SelectPen 0 2 28 1", 0) == 0)
        for (size_t j = i + 1; j < lines.size() && lines[j].rfind("RestorePen", 0) != 0; ++j)
          found += lines[j].rfind("LineTo", 0) == 0;
    EXPECT_EQ(found, barLines);
    EXPECT_FALSE(HasLine(lines, "Polygon")) << "no strains without results";
  }
}

}  // namespace
}  // namespace secttest
