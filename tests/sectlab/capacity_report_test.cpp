// The capacity lists: their grids, copy and paste of the input, report
// tables 2588 and 2589 and the strain figure of each case.
#include <algorithm>
#include <cmath>

#include "engine/slabs/column_geometry.h"
#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/capacity_lists.h"
#include "programs/sectlab/model/capacity_rows.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

class CapacityReportTest : public SectTest {
 protected:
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

int CountLines(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}
bool HasText(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The strain figure of a slab or beam case, worked by hand: h = 600,
// Ec = -1.5, Es = 3.0, Ecs = -0.5, Et = 4.0 per mille: S = 600 / (1.5 x 4.5)
// = 88.89 mm per mille. The compressed edge at y = h (a sagging design
// moment): the profile from (S Ec, 600) = (-133.33, 600) to (S Et, 0) =
// (355.56, 0); the shrinkage line at x = S Ecs = -44.44; the shrinkage part
// hatched down to where the profile reaches Ecs, 600 x 1.0 / 5.5 = 109.1 mm
// below the edge. Turned over (a hogging moment) the profile starts at y = 0.
TEST_F(CapacityReportTest, TheStrainFigureFollowsTheCompressedEdge) {
  auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
  for (bool atZero : {false, true}) {
    SCOPED_TRACE(atZero);
    SectStrainFigure f{.h = 600,
                       .d1 = 60,
                       .d0 = 50,
                       .bars = true,
                       .results = true,
                       .compressionAtZero = atZero,
                       .ec = -1.5f,
                       .es = 3.0f,
                       .ecs = -0.5f,
                       .et = 4.0f,
                       .ecc = -0.7f,
                       .ecct = 0.2f,
                       .dcc = 200};
    const auto lines = Print(doc->Root(), [&](CHvnPrintFile& file) {
      EXPECT_TRUE(SectDrawStrainFigure(file, f, TestColour));
      file.EndFigure();
    });
    EXPECT_EQ(CountLines(lines, "BeginFigure 1000 1000 40 40 600 120 1200 840"), 1);
    EXPECT_EQ(CountLines(lines, "MoveTo -44.4444 0"), 1) << "the shrinkage line";
    const std::string edge = atZero ? "0" : "600", other = atZero ? "600" : "0";
    EXPECT_EQ(CountLines(lines, "MoveTo -133.333 " + edge), 1);
    EXPECT_EQ(CountLines(lines, "LineTo 355.556 " + other), 1);
    EXPECT_EQ(CountLines(lines, atZero ? "Polygon [(-133.333,0) (-44.4444,0) (-44.4444,109.091)"
                                       : "Polygon [(-133.333,600) (-44.4444,600) (-44.4444,490.909)"),
              1);
    // The bar lines at d1 = 60 and h - d0 = 550 in entry 12.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MoveTo -600 60"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MoveTo -600 550"), 1);
    EXPECT_TRUE(HasText(lines, "\"-1,50\"") && HasText(lines, "\"3,00\""));
  }
}

// A column case turns the figure: depth along x, strains along y.
TEST_F(CapacityReportTest, AColumnFigureIsTurned) {
  auto doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  SectStrainFigure f{.turned = true, .h = 400, .results = true, .ec = -2.0f, .es = 2.0f, .et = 3.0f};
  const auto lines = Print(doc->Root(), [&](CHvnPrintFile& file) {
    SectDrawStrainFigure(file, f, TestColour);
    file.EndFigure();
  });
  // World x from -0.3h to 1.3h, y from -h to h; S = 400 / 6 = 66.67.
  EXPECT_EQ(CountLines(lines, "BeginFigure 500 500 40 40 120 400 640 800"), 1);
  EXPECT_EQ(CountLines(lines, "MoveTo 0 -133.333"), 1) << "Ec at the edge x = 0";
  EXPECT_EQ(CountLines(lines, "LineTo 400 200"), 1) << "Et at the edge x = h";
  EXPECT_EQ(CountLines(lines, "ArrowLineText -120 -133.333 0 -133.333 \"-2,00\" 18624"), 1);
  EXPECT_EQ(CountLines(lines, "ArrowLineText 400 133.333 520 133.333 \"2,00\" 18592"), 1);
}

// The shrinkage strain of a turned figure is labelled beside the edge x = 0
// whichever edge is compressed; the steel strain beside the tension edge.
TEST_F(CapacityReportTest, ATurnedFigureLabelsTheShrinkageBesideTheFirstEdge) {
  auto doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  for (bool atZero : {true, false}) {
    SCOPED_TRACE(atZero);
    SectStrainFigure f{.turned = true,
                       .h = 400,
                       .results = true,
                       .compressionAtZero = atZero,
                       .ec = -2.0f,
                       .es = 2.0f,
                       .ecs = -0.5f,
                       .et = 3.0f,
                       .ecc = -0.7f};
    const auto lines = Print(doc->Root(), [&](CHvnPrintFile& file) {
      SectDrawStrainFigure(file, f, TestColour);
      file.EndFigure();
    });
    // S = 400 / (1.5 x 4) = 66.67: Ecs at y = -33.33, Es at y = 133.33.
    EXPECT_EQ(CountLines(lines, "ArrowLineText -120 -33.3333 0 -33.3333 \"-0,50\" 18624"), 1);
    const std::string steel = atZero ? "ArrowLineText 400 133.333 520 133.333 \"2,00\" 18592"
                                     : "ArrowLineText -120 133.333 0 133.333 \"2,00\" 18624";
    EXPECT_EQ(CountLines(lines, steel), 1);
  }
}

class CapacityDocumentTest : public CapacityReportTest {
 protected:
  // A 300 x 600 beam with 4 bars of 20 mm at 50 mm cover and one row of `moment`.
  std::unique_ptr<SectDocument> Beam(float moment) {
    auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
    CKolmiru1TvxRec* root = doc->Root();
    CTvxRecord* layer = CTvxRecordList::GetAt(root->GetTensionBars(0)->Append(nullptr, 0, nullptr));
    layer->StoreFloat(20, CBTArmSTvxRec::colDiameter);
    layer->StoreFloat(50, CBTArmSTvxRec::colEdgeDistance);
    layer->StoreInt(4, CBTArmSTvxRec::colCount);
    CTvxRecord* row = CTvxRecordList::GetAt(root->GetCapacitySections()->Append(nullptr, 0, nullptr));
    row->StoreFloat(moment, CTKapBDSnittRec::colMoment);
    row->StoreFloat(40, CTKapBDSnittRec::colShear);
    return doc;
  }
  static int RunCapacity(CKolmiru1TvxRec* root) {
    CBetBerRec* choices = root->GetCalcChoices();
    for (int& c : choices->m_checks) c = 0;
    choices->m_checks[CBetBerRec::colCapacity] = 1;
    choices->m_mode = 1;
    return SectRunCalculation(*root);
  }
};

// Both tables, then per case its heading and its figure with the result's
// strains: the sagging case compressed at y = h.
TEST_F(CapacityDocumentTest, ABeamPrintsBothTablesAndItsCases) {
  auto doc = Beam(-100);
  CKolmiru1TvxRec* root = doc->Root();
  ASSERT_EQ(RunCapacity(root), SECT_RESULT_CAPACITY);
  doc->SetCalcState(SECT_RESULT_CAPACITY);
  auto* list = static_cast<CTKapBDB1SnittList*>(root->GetCapacitySections());
  const auto lines = Print(root, [&](CHvnPrintFile& file) { list->PrintTables(file, true, TestColour); });
  for (const char* text : {"\"Kapasitetskontroll for moment\"", "\"Kapasitetskontroll for skjærkraft\"", "\"Mdim/MRd\"",
                           "\"VRd,max\"", "\"Tilf.\"", "\"Tøyninger for snittkrefter i tilfelle: 1\""})
    EXPECT_TRUE(HasText(lines, text)) << text;
  EXPECT_EQ(CountLines(lines, "BeginFigure 1000 1000 40 40 600 120 1200 840"), 1);
  // The profile starts at the compressed edge y = h, at S Ec.
  CTvxRecord* r = root->GetCapacitySections()->GetRecord(0)->GetPtr(2);
  const float ec = r->GetFloat(BET_KAP_STATE_EDGE_STRAIN), es = r->GetFloat(BET_KAP_STATE_STEEL_STRAIN);
  const float ecs = r->GetFloat(BET_KAP_INITIAL_STRAIN);
  ASSERT_LT(ec, 0.0f);
  const float scale = 600.0f / (1.5f * std::fabs(std::max(es, 0.0f) - std::min({0.0f, ec, ecs})));
  char start[64];
  std::snprintf(start, sizeof start, "MoveTo %g 600", scale * ec);
  EXPECT_EQ(CountLines(lines, start), 1) << start;
  // Without valid results the figure shows the section only.
  doc->SetCalcState(0);
  const auto bare = Print(root, [&](CHvnPrintFile& file) { list->PrintTables(file, true, TestColour); });
  EXPECT_EQ(CountLines(bare, "BeginFigure"), 1);
  EXPECT_EQ(CountLines(bare, "Polygon"), 0);
  EXPECT_EQ(CountLines(bare, "SelectPen 0 2 26 1"), 0);
}

// Columns print both tables with the axial forces; walls only table 2588, without Mgr.
TEST_F(CapacityDocumentTest, WallsPrintNoShearTable) {
  for (int model : {SECT_MODEL_RECT_COLUMN, SECT_MODEL_DOUBLE_WALL}) {
    SCOPED_TRACE(model);
    auto doc = NewDocument(model);
    CKolmiru1TvxRec* root = doc->Root();
    root->GetCapacitySections()->Append(nullptr, 0, nullptr);
    auto* list = DynamicDowncast<CTKapSB1SnittList>(root->GetCapacitySections());
    ASSERT_TRUE(list);
    EXPECT_EQ(DynamicDowncast<CTKapVB1SnittList>(list) != nullptr, model == SECT_MODEL_DOUBLE_WALL);
    const auto lines = Print(root, [&](CHvnPrintFile& file) { list->PrintTables(file, false, TestColour); });
    const bool column = model == SECT_MODEL_RECT_COLUMN;
    EXPECT_TRUE(HasText(lines, "\"Kapasitetskontroll for moment\""));
    EXPECT_TRUE(HasText(lines, "\"NEdG\"") && HasText(lines, "\"NEdQ\""));
    EXPECT_EQ(HasText(lines, "\"Kapasitetskontroll for skjærkraft\""), column);
    EXPECT_EQ(HasText(lines, "\"Mgr\""), column);
    EXPECT_EQ(list->GetKeptCalcState(0), column ? 231 : 39);
  }
}

// A copy carries the input columns of every row; the paste replaces all rows
// and makes their results anew.
TEST_F(CapacityDocumentTest, CopyAndPasteCarryTheInput) {
  const struct {
    int model;
    std::vector<int> columns;  // row columns that the grid carries
  } cases[] = {
      {SECT_MODEL_RECT_BEAM, {3, 9, 4, 10, 6, 7, 8, 11}},
      {SECT_MODEL_RECT_COLUMN, {3, 5, 4, 6, 10, 8, 9, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    auto from = NewDocument(c.model);
    auto to = NewDocument(c.model);
    for (int i = 0; i < 2; ++i) {
      CTvxRecord* row = CTvxRecordList::GetAt(from->Root()->GetCapacitySections()->Append(nullptr, 0, nullptr));
      float value = 1.0f + i;
      for (int column : c.columns) row->StoreFloat(value += 0.125f, column);
      row->GetPtr(2)->StoreFloat(7.0f, 1);
    }
    to->Root()->GetCapacitySections()->Append(nullptr, 0, nullptr);
    auto data = from->Root()->GetCapacitySections()->CreateClipboardData();
    ASSERT_TRUE(data);
    to->Root()->GetCapacitySections()->Paste(*data);
    CTvxRecordList* rows = to->Root()->GetCapacitySections();
    ASSERT_EQ(rows->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
      float value = 1.0f + i;
      for (int column : c.columns) EXPECT_FLOAT_EQ(rows->GetRecord(i)->GetFloat(column), value += 0.125f) << column;
      ASSERT_TRUE(rows->GetRecord(i)->GetPtr(2));
      EXPECT_EQ(rows->GetRecord(i)->GetPtr(2)->GetFloat(1), 0.0f) << "results are not carried";
    }
  }
}

// The grids: input-only shows 8 columns, with results 27.
TEST_F(CapacityDocumentTest, TheGridsShowTheResultsThroughTheRows) {
  auto beam = Beam(-100);
  ASSERT_EQ(RunCapacity(beam->Root()), SECT_RESULT_CAPACITY);
  CTKapBB1SnittInfo input, all;
  input.Attach(beam->Root(), true);
  all.Attach(beam->Root(), false);
  EXPECT_EQ(input.GetColumn(8), nullptr);
  ASSERT_NE(all.GetColumn(26), nullptr);
  float value = 0;
  ASSERT_TRUE(all.GetFloat(value, 9, 0));  // Mdim through the row's result
  EXPECT_FLOAT_EQ(value, -100.0f);
  ASSERT_TRUE(all.GetFloat(value, 0, 0));
  EXPECT_FLOAT_EQ(value, -100.0f);
}

}  // namespace
}  // namespace secttest
