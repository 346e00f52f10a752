// The torsion check of a beam document: each capacity row carries its
// torsion moment and owns a torsion result that the calculation's torsion
// step writes by EN 1992-1-1 6.3.
#include <algorithm>
#include <cmath>

#include "engine/concrete/section.h"
#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "engine/concrete/stirrup.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/capacity_rows.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

class TorsionTest : public SectTest {
 protected:
  // A 300 x 600 beam of the new document (C25/30, B500, Norwegian annex) with
  // 4 Ø20 at the bottom, 50 mm from the edge to the bars, Ø10 links c/c 150,
  // and one capacity row: sagging moment 100 kNm, no shear, torsion `tEd`
  // (kNm) at strut inclination `cot`.
  std::unique_ptr<SectDocument> Beam(float tEd, float cot, bool links = true) {
    auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
    CKolmiru1TvxRec* root = doc->Root();
    CTvxRecord* layer = CTvxRecordList::GetAt(root->GetTensionBars(0)->Append(nullptr, 0, nullptr));
    layer->StoreFloat(20, CBTArmSTvxRec::colDiameter);
    layer->StoreFloat(50, CBTArmSTvxRec::colEdgeDistance);
    layer->StoreInt(4, CBTArmSTvxRec::colCount);
    if (links) {
      CBTArmBoyleRec* stirrups = root->GetStirrups();
      if (stirrups->GetCount() == 0) stirrups->Append(nullptr, 0, nullptr);
      CBTArmBTvxRec* s = stirrups->GetStirrup();
      s->StoreFloat(10, CBTArmBTvxRec::colDiameter);
      s->StoreFloat(150, CBTArmBTvxRec::colSpacing);
    } else {
      // A new beam has a stirrup: without links is an emptied list.
      root->GetStirrups()->RemoveAll(0, nullptr);
    }
    CTvxRecord* row = CTvxRecordList::GetAt(root->GetCapacitySections()->Append(nullptr, 0, nullptr));
    row->StoreFloat(-100, CTKapBDSnittRec::colMoment);
    row->StoreFloat(cot, CTKapEuroBDSnittRec::colCotTheta);
    row->StoreFloat(tEd, CTTorEuroBDSnittRec::colTorsion);
    CBetBerRec* choices = root->GetCalcChoices();
    for (int& c : choices->m_checks) c = 0;
    choices->m_checks[CBetBerRec::colCapacity] = 1;
    choices->m_checks[CBetBerRec::colTorsion] = 1;
    choices->m_mode = 1;
    return doc;
  }
  static CTTorEuroBDSnittRec* Row(CKolmiru1TvxRec* root) {
    return DynamicDowncast<CTTorEuroBDSnittRec>(root->GetCapacitySections()->GetRecord(0));
  }
};

// Every slab and beam row carries torsion; a beam row owns its torsion result
// (pointing back at it), a slab section has no torsion results to own.
TEST_F(TorsionTest, BeamRowsOwnATorsionResultAndSlabRowsNone) {
  auto beam = Beam(30, 1);
  CTTorEuroBDSnittRec* row = Row(beam->Root());
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->GetTorsionResult(), nullptr);
  EXPECT_EQ(row->GetTorsionResult()->GetRow(), row);
  EXPECT_TRUE(row->HasTorsion());
  EXPECT_FLOAT_EQ(row->GetTorsionMoment(), 30.0f);

  auto slab = NewDocument(SECT_MODEL_SLAB);
  auto* slabRow = DynamicDowncast<CTTorEuroBDSnittRec>(
      CTvxRecordList::GetAt(slab->Root()->GetCapacitySections()->Append(nullptr, 0, nullptr)));
  ASSERT_NE(slabRow, nullptr);
  EXPECT_NE(slabRow->GetResult(), nullptr);
  EXPECT_EQ(slabRow->GetTorsionResult(), nullptr);
  EXPECT_FALSE(slabRow->HasTorsion());
}

// TEd = 30 kNm on the 300 x 600 beam by EN 1992-1-1 6.3.2, by hand:
// u = 1800, A/u = 100; the bar centres lie 60 from the bottom edge, so
// t_ef = max(A/u, min(bw/2, 2 x 60)) = 120, Ak = 480 x 180 = 86400 mm2,
// uk = 2 (480 + 180) = 1320 mm. fcd = 0.85 x 25 / 1.5 = 14.167, nu = 0.6 (1 -
// 25/250) = 0.54, fyd = fywd = 500 / 1.15 = 434.78.
// (6.30) TRd,max = 2 nu fcd Ak t_ef sin cos: 79.32 kNm at cot 1, 54.70 at 2.5.
// (6.28) Asw/s = TEd / (2 Ak fywd cot) of one leg: 399.3 mm2/m at cot 1,
//        159.7 at 2.5 (the strut angle lowers the links).
// (6.28) sum Asl = TEd uk cot / (2 Ak fyd): 527.1 mm2 at cot 1, 1317.7 at 2.5
//        (it raises the longitudinal bars), a side taking (h - t_ef)/uk of it,
//        the bottom (tension) chord (bw - t_ef)/uk; the sagging 100 kNm
//        relieves the top chord of all of its share.
// Tolerance 0.5 % throughout; t_ef, Ak and uk come back out of the side and
// chord areas, whose ratio is (h - t_ef)/(bw - t_ef).
TEST_F(TorsionTest, TheTorsionResultFollowsTheHandValuesOfEN) {
  const struct {
    float cot;
    double trdmax, aswPerMetre, asl;
  } cases[] = {{1.0f, 79.32e6, 399.3, 527.1}, {2.5f, 54.70e6, 159.7, 1317.7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cot);
    auto doc = Beam(30, c.cot);
    CKolmiru1TvxRec* root = doc->Root();
    ASSERT_EQ(SectRunCalculation(*root), SECT_RESULT_CAPACITY | SECT_RESULT_TORSION);
    CTTorEuroBDSnittRec* row = Row(root);
    CBTRowResult* t = row->GetTorsionResult();
    CBTRowResult* k = row->GetResult();
    ASSERT_NE(t, nullptr);
    const double side = t->Value(BET_TOR_SIDE_AREA), chord = t->Value(BET_TOR_BOTTOM_AREA);
    const double tef = (600 * chord - 300 * side) / (chord - side);
    const double ak = (600 - tef) * (300 - tef), uk = 2 * ((600 - tef) + (300 - tef));
    EXPECT_NEAR(tef, 120.0, 0.6);
    EXPECT_NEAR(ak, 86400.0, 432.0);
    EXPECT_NEAR(uk, 1320.0, 6.6);
    const double trdmax = 30e6 / (t->Value(BET_TOR_CRUSHING) - k->Value(BET_KAP_STRUT_UTILISATION));
    EXPECT_NEAR(trdmax, c.trdmax, 0.005 * c.trdmax);
    EXPECT_NEAR(t->Value(BET_TOR_LINKS), c.aswPerMetre, 0.005 * c.aswPerMetre);
    EXPECT_NEAR(side, c.asl * 480 / 1320, 0.005 * c.asl * 480 / 1320);
    EXPECT_NEAR(2 * side + 2 * chord, c.asl, 0.005 * c.asl);
    EXPECT_EQ(t->Value(BET_TOR_TOP_AREA), 0.0f);
    EXPECT_EQ(t->Count(BET_TOR_TOP_BARS), 0);
    EXPECT_EQ(t->Count(BET_TOR_BOTTOM_BARS), 1) << "one Ø20 of the tension face covers the chord";
    // The Ø10 leg (78.54 mm2) at the spacing the links need; s,max = u/8.
    EXPECT_NEAR(t->Value(BET_TOR_LINK_SPACING), 78.54 / (c.aswPerMetre / 1000), 0.005 * 78.54e3 / c.aswPerMetre);
    EXPECT_NEAR(t->Value(BET_TOR_MAX_SPACING), 225.0, 1e-3);
    // No shear: the links carry the torsion alone, 0.5236 mm2/mm provided.
    EXPECT_NEAR(t->Value(BET_TOR_LINK_UTILISATION), c.aswPerMetre / 523.6, 0.005 * c.aswPerMetre / 523.6);
  }
}

// Without torsion worth designing (below 0.05 kNm, or under the cracking
// moment 2 Ak t_ef fctd = 17.6 kNm with fctd = 0.85 x 1.8 / 1.5) nothing is
// worked out: no areas, spacings "not computed".
TEST_F(TorsionTest, SmallTorsionDesignsNothing) {
  for (float tEd : {0.0f, 0.04f, 10.0f}) {
    SCOPED_TRACE(tEd);
    auto doc = Beam(tEd, 1);
    ASSERT_EQ(SectRunCalculation(*doc->Root()), SECT_RESULT_CAPACITY | SECT_RESULT_TORSION);
    CBTRowResult* t = Row(doc->Root())->GetTorsionResult();
    for (int column : {BET_TOR_SIDE_AREA, BET_TOR_BOTTOM_AREA, BET_TOR_TOP_AREA, BET_TOR_LINKS})
      EXPECT_EQ(t->Value(column), 0.0f) << column;
    EXPECT_EQ(t->Value(BET_TOR_LINK_SPACING), kBetNotComputed);
    EXPECT_EQ(t->Value(BET_TOR_MAX_SPACING), kBetNotComputed);
    EXPECT_NEAR(t->Value(BET_TOR_CRUSHING), tEd / 79.32, 0.005);
  }
}

// A beam without links still gets its required links and bars; what needs a
// provided link (its utilisation, the spacing of its leg) is "not computed",
// never a division by zero.
TEST_F(TorsionTest, ABeamWithoutLinksDividesByNoZero) {
  auto doc = Beam(30, 1, false);
  ASSERT_EQ(SectRunCalculation(*doc->Root()), SECT_RESULT_CAPACITY | SECT_RESULT_TORSION);
  CBTRowResult* t = Row(doc->Root())->GetTorsionResult();
  EXPECT_NEAR(t->Value(BET_TOR_LINKS), 399.3, 2.0);
  EXPECT_EQ(t->Value(BET_TOR_LINK_SPACING), kBetNotComputed);
  EXPECT_EQ(t->Value(BET_TOR_LINK_UTILISATION), kBetNotComputed);
  for (int column = 1; column <= 11; ++column) EXPECT_FALSE(std::isnan(t->Value(column))) << column;
}

// TEd = 85 kNm crushes the struts at cot 1 (TRd,max 79.32 kNm) and needs
// 1131 mm2/m of links where Ø10 c/c 150 gives 524: both warnings of the
// run are raised, and the row keeps its utilisations above 1.
TEST_F(TorsionTest, ExceededStrutsAndLinksRaiseTheirWarnings) {
  auto doc = Beam(85, 1);
  CKolmiru1TvxRec* root = doc->Root();
  ASSERT_EQ(SectRunCalculation(*root), SECT_RESULT_CAPACITY | SECT_RESULT_TORSION);
  CBTRowResult* t = Row(root)->GetTorsionResult();
  EXPECT_NEAR(t->Value(BET_TOR_CRUSHING), 85 / 79.32, 0.01);
  EXPECT_NEAR(t->Value(BET_TOR_LINK_UTILISATION), 1131.4 / 523.6, 0.02);
  EXPECT_EQ(root->GetSection()->GetWarnings() & (BET_WARN_STRUT_EXCEEDED | BET_WARN_SHEAR_EXCEEDED),
            BET_WARN_STRUT_EXCEEDED | BET_WARN_SHEAR_EXCEEDED);
}

// The torsion moment and the link to the torsion result come back from a file.
TEST_F(TorsionTest, TheTorsionMomentAndResultSurviveAFile) {
  auto doc = Beam(30, 2.5f);
  ASSERT_EQ(SectRunCalculation(*doc->Root()), SECT_RESULT_CAPACITY | SECT_RESULT_TORSION);
  const float links = Row(doc->Root())->GetTorsionResult()->Value(BET_TOR_LINKS);
  auto opened = SaveAndOpen(*doc);
  CTTorEuroBDSnittRec* row = Row(opened->Root());
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->GetTorsionMoment(), 30.0f);
  EXPECT_FLOAT_EQ(row->m_cotTheta, 2.5f);
  ASSERT_NE(row->GetTorsionResult(), nullptr);
  EXPECT_EQ(row->GetTorsionResult()->GetRow(), row);
  EXPECT_FLOAT_EQ(row->GetTorsionResult()->Value(BET_TOR_LINKS), links);
}

// Table 1408 prints the torsion moment and the eleven result columns under
// their symbols, one row per case.
TEST_F(TorsionTest, TheTorsionTablePrintsEveryColumnOfTheCase) {
  auto doc = Beam(30, 1);
  CKolmiru1TvxRec* root = doc->Root();
  const int bits = SectRunCalculation(*root);
  ASSERT_EQ(bits, SECT_RESULT_CAPACITY | SECT_RESULT_TORSION);
  doc->SetCalcState(bits);
  CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
  report.SetPageLayout(root);
  ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
  static_cast<CTKapBDB1SnittList*>(root->GetCapacitySections())->PrintTorsionTable(report);
  report.Close();
  std::vector<std::string> lines;
  CTvxPrintListingOptions options;
  options.showTime = false;
  ASSERT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Torsjonskontroll") != std::string::npos; }));
  std::vector<std::string> texts;
  for (const std::string& l : lines)
    if (l.rfind("TextAtTab \"", 0) == 0) texts.push_back(l.substr(11, l.find('"', 11) - 11));
  std::string all;
  for (const std::string& t : texts) all += t + "|";
  // The symbols in the order of the view columns, then the case's values:
  // 30 kNm, the links 399 mm2/m of one wall, s,max 225 mm.
  const std::vector<std::string> expected = {"Tilf.",        "Mt",  "VEd/ VRdt", "ATS", "nTS", "ATU",
                                             "nTU",          "ATO", "nTO",       "ATb", "CCb", "CCmaks",
                                             "VEd.red/ VRd", "1",   "30",        "399", "225"};
  auto at = texts.begin();
  for (const std::string& text : expected) {
    at = std::find(at, texts.end(), text);
    EXPECT_NE(at, texts.end()) << text << " in order in " << all;
    if (at == texts.end()) break;
  }
}

// A beam calculated without the torsion check has no torsion results: the
// report prints no torsion table, not one with blank columns.
TEST_F(TorsionTest, WithoutATorsionCheckNoTorsionTableIsPrinted) {
  auto doc = Beam(30, 1);
  CKolmiru1TvxRec* root = doc->Root();
  root->GetCalcChoices()->m_checks[CBetBerRec::colTorsion] = 0;
  const int bits = SectRunCalculation(*root);
  ASSERT_EQ(bits, SECT_RESULT_CAPACITY);
  doc->SetCalcState(bits);
  CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
  report.SetPageLayout(root);
  ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
  static_cast<CTKapBDB1SnittList*>(root->GetCapacitySections())->PrintTorsionTable(report);
  report.Close();
  std::vector<std::string> lines;
  CTvxPrintListingOptions options;
  options.showTime = false;
  ASSERT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Torsjonskontroll") != std::string::npos; }));
}

}  // namespace
}  // namespace secttest
