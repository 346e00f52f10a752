// The result tables against hand statics: a two-span beam of 6 m spans under
// a uniform 10 kN/m, whose middle support carries 1.25 qL = 75 kN and the
// moment qL²/8 = 45 kNm, each end support 0.375 qL = 22.5 kN. The ultimate
// combination takes the load 1.35 times, the characteristic one once, so the
// binding of a table (ultimate extremes, serviceability extremes or one
// combination) shows in its numbers.
#include <QTest>
#include <cmath>

#include "beam/statics_ui/beam_tables_ids.h"
#include "platform/core/resources.h"
#include "tests/beam_ui/tables_fixture.h"

namespace tablestest {
namespace {

constexpr float kSpan = 6000.0f;  // mm
constexpr float kQ = 10.0f;       // kN/m
constexpr double kTol = 0.06;     // one decimal shown

struct TwoSpans : BeamDocument {
  explicit TwoSpans(bool withUls = true) {
    CBeamBuilder b = Builder();
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    b.AddSpan(kSpan);
    b.AddSpan(kSpan);
    CLastKBRec* g = b.AddLoadCase("G");
    for (int i = 0; i < 2; ++i) CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, kQ);
    if (withUls) {
      uls = b.AddCombination(TEK_COMB_ULS, "Brudd 1.35");
      CBeamBuilder::AddRow(uls, g, {.gammaMax = 1.35f, .gammaMin = 1.35f});
    }
    sls = b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks 1.0");
    CBeamBuilder::AddRow(sls, g, {});
  }
  CKombKBRec* uls = nullptr;
  CKombKBRec* sls = nullptr;
};

class ResultTables : public ::testing::Test {
 protected:
  tvxtest::ScriptedMessageBox boxes;
};

// ---- support reactions

TEST_F(ResultTables, ReactionsFollowTheExtremesOrTheCombinationTheyAreBoundTo) {
  TwoSpans beam;
  ASSERT_TRUE(beam.Calculate());
  Shown<COpplKKreftKBAlfaView> v(beam);
  struct Case {
    const char* binding;
    CTvxDataSource* source;
    int key;
    double factor;
    UINT title;
  } cases[] = {
      {"ultimate extremes", beam.run, 1, 1.35, IDS_BEAM_TITLE_ULS_EXTREMES},
      {"serviceability extremes", beam.run, 2, 1.0, IDS_BEAM_TITLE_SLS_EXTREMES},
      {"the characteristic combination", beam.sls, 5, 1.0, 0},
      {"the ultimate combination", beam.uls, 5, 1.35, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    ASSERT_TRUE(v.Attach(c.source, c.key));
    // N1 (greatest support force) at each of the three supports.
    EXPECT_NEAR(Number(v.Text(IDC_BEAM_REACTION_GRID, 1, 1)), 0.375 * kQ * 6 * c.factor, kTol);
    EXPECT_NEAR(Number(v.Text(IDC_BEAM_REACTION_GRID, 1, 2)), 1.25 * kQ * 6 * c.factor, kTol);
    EXPECT_NEAR(Number(v.Text(IDC_BEAM_REACTION_GRID, 1, 3)), 0.375 * kQ * 6 * c.factor, kTol);
    EXPECT_EQ(v.Title(), c.title ? TvxLoadString(c.title) : static_cast<CTvxRecord*>(c.source)->GetString(1));
  }
  // Another key shows nothing of its own.
  EXPECT_FALSE(v.Attach(beam.run, 3));
}

TEST_F(ResultTables, ReactionColumnsHaveTheirHeadingsAndUnitsInTheirGroups) {
  TwoSpans beam;
  ASSERT_TRUE(beam.Calculate());
  Shown<COpplKKreftKBAlfaView> v(beam);
  CSpreadControl* grid = v.Grid(IDC_BEAM_REACTION_GRID);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetLong(SPR_MAX_COLS), 12);
  EXPECT_EQ(v.Text(IDC_BEAM_REACTION_GRID, 0, 0), "Oppl");
  const char* headings[] = {"N1\nkN", "M1U\nkNm", "M1O\nkNm", "N2\nkN", "M2U\nkNm", "M2O\nkNm",
                            "N3\nkN", "M3U\nkNm", "M3O\nkNm", "N4\nkN", "M4U\nkNm", "M4O\nkNm"};
  for (int c = 1; c <= 12; ++c) EXPECT_EQ(v.Text(IDC_BEAM_REACTION_GRID, c, 0), headings[c - 1]) << c;
  // Results are shown, never typed.
  grid->SetLong(SPR_COL, 1);
  grid->SetLong(SPR_ROW, 1);
  EXPECT_EQ(grid->GetLong(SPR_CELL_TYPE), SPR_TYPE_STATIC);
  // Shown first: the ultimate extremes, with their title; a beam without
  // columns has no column moments, and a zero shows without a minus sign.
  EXPECT_EQ(v.Title(), TvxLoadString(IDS_BEAM_TITLE_ULS_EXTREMES));
  for (int c : {2, 3, 5, 6}) EXPECT_EQ(v.Text(IDC_BEAM_REACTION_GRID, c, 2), "0,0") << c;
}

TEST_F(ResultTables, WithServiceabilityCombinationsOnlyTheUltimateItemShowsServiceabilityExtremes) {
  TwoSpans beam(false);
  boxes.Expect();  // the run says that the statics use serviceability combinations
  ASSERT_TRUE(beam.Calculate());
  Shown<COpplKKreftKBAlfaView> v(beam);
  ASSERT_TRUE(v.Attach(beam.run, 1));
  EXPECT_EQ(v.Title(), TvxLoadString(IDS_BEAM_TITLE_SLS_EXTREMES));
  EXPECT_NEAR(Number(v.Text(IDC_BEAM_REACTION_GRID, 1, 2)), 75.0, kTol);
}

// ---- span summary and section forces

TEST_F(ResultTables, SpanSummaryShowsTheSupportMomentOfTheExtremesOrOfOneCombination) {
  TwoSpans beam;
  ASSERT_TRUE(beam.Calculate());
  Shown<CFeltKreftKBAlfaView> v(beam);
  EXPECT_EQ(v.Title(), TvxLoadString(IDS_BEAM_TITLE_ULS_EXTREMES));
  // Row per span; column 4 (Mv) of span 2 and column 6 (Mh) of span 1 are the
  // moment over the middle support, qL²/8.
  const double support = kQ * 36 / 8;
  EXPECT_EQ(v.Text(IDC_BEAM_SPAN_FORCE_GRID, 0, 0), "Felt");
  EXPECT_EQ(v.Text(IDC_BEAM_SPAN_FORCE_GRID, 4, 0), "Mv\nkNm");
  EXPECT_NEAR(std::abs(Number(v.Text(IDC_BEAM_SPAN_FORCE_GRID, 4, 2))), support * 1.35, kTol);
  EXPECT_NEAR(std::abs(Number(v.Text(IDC_BEAM_SPAN_FORCE_GRID, 6, 1))), support * 1.35, kTol);
  // The field moment 9qL²/128 at x = 3L/8 = 2250 mm.
  EXPECT_NEAR(std::abs(Number(v.Text(IDC_BEAM_SPAN_FORCE_GRID, 2, 1))), 9.0 * kQ * 36 / 128 * 1.35, 0.2);
  ASSERT_TRUE(v.Attach(beam.sls, 1));
  EXPECT_EQ(v.Title(), "Bruks 1.0");
  EXPECT_NEAR(std::abs(Number(v.Text(IDC_BEAM_SPAN_FORCE_GRID, 4, 2))), support, kTol);
}

TEST_F(ResultTables, SectionForcesOfASpanEndAtTheSupportMoment) {
  TwoSpans beam;
  ASSERT_TRUE(beam.Calculate());
  Shown<CTKombKBSnittAlfaView> v(beam);
  CSpreadControl* grid = v.Grid(IDC_BEAM_SECTION_FORCE_GRID);
  ASSERT_NE(grid, nullptr);
  const int rows = beam.Builder().Span(0)->GetSections()->GetCount();
  ASSERT_GT(rows, 2);
  EXPECT_EQ(v.Text(IDC_BEAM_SECTION_FORCE_GRID, 1, 0), "x\nmm");
  EXPECT_NEAR(Number(v.Text(IDC_BEAM_SECTION_FORCE_GRID, 1, 1)), 0.0, 1.0);
  grid->ScrollToRow(rows);
  v.Paint();
  EXPECT_NEAR(Number(v.Text(IDC_BEAM_SECTION_FORCE_GRID, 1, rows)), kSpan, 1.0);
  // M1 at the last section: the ultimate support moment.
  EXPECT_NEAR(std::abs(Number(v.Text(IDC_BEAM_SECTION_FORCE_GRID, 3, rows))), kQ * 36 / 8 * 1.35, kTol);
  // The characteristic combination of span 2 through its span-force record.
  CTvxRecordList* forces = static_cast<CTvxElemData*>(beam.Builder().Span(1))->GetList(TEK_LIST_SPAN_FORCES);
  TvxPosition at = forces->FindFirstByPtr(0, beam.sls);
  ASSERT_NE(at, nullptr);
  ASSERT_TRUE(v.Attach(CTvxRecordList::GetAt(at), 0));
  EXPECT_EQ(v.Title(), "Bruks 1.0");
  EXPECT_EQ(v.view->GetSpanIndex(), 1);
  grid->ScrollToRow(1);
  v.Paint();
  EXPECT_NEAR(std::abs(Number(v.Text(IDC_BEAM_SECTION_FORCE_GRID, 3, 1))), kQ * 36 / 8, kTol);
}

}  // namespace
}  // namespace tablestest
