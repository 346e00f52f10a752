// The footings report and drawings: the chapters of a calculated example in
// their order when played to PDF, chapters without valid results left out,
// the strip without column and punching chapters, the print-contents dialog's
// short report, and the drawings of each model (recorded on a mock surface)
// with the pad's punching control perimeter at 2d worked out by hand; the
// soil, load and key/value texts as a reader sees them (kinds and types by
// name, the decimal comma, the pad's five forces), and no crack rows without
// a quasi-permanent combination.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/records/record_list.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/backfill.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/stability_records.h"
#include "framework/records/undo.h"
#include "programs/footings/app/geo_app_ids.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/report/print_contents.h"
#include "tests/footings_app/app_fixture.h"
#include "tests/graphics/mock_drawing.h"
#include "tests/support/dialog_script.h"
#include "tests/support/preview_match.h"
#include "tests/support/test_env.h"

using ::testing::_;
using ::testing::AnyNumber;
using ::testing::FloatNear;
using ::testing::NiceMock;

namespace {

CRarovaUtsRec* ContentsOf(CTvxHemsyWinDoc& doc) {
  CTvxRecordList* list = *doc.GetRoot()->GetListSlot(GEO_LIST_PRINT_CONTENTS);
  return list && list->GetCount() > 0 ? DynamicDowncast<CRarovaUtsRec>(list->GetRecord(0)) : nullptr;
}

using tvxtest::HavePdfTools;

// Whether a report can be played to PDF and read: tvxprint built, pdftotext there.
bool CanReadPlayedReports() {
#ifdef TVX_TVXPRINT_PATH
  return HavePdfTools();
#else
  return false;
#endif
}

// Whether each text follows the one before it in `text`.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    const size_t found = text.find(part, at);
    if (found == std::string::npos) return ::testing::AssertionFailure() << "\"" << part << "\" not found in order";
    at = found + part.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

class FootingsReportTest : public FootingsAppTest {
 protected:
  // The report of the document with the given state, played to PDF and read back.
  std::string ReportText(CTvxHemsyWinDoc& doc, int state, const std::string& name) {
#ifdef TVX_TVXPRINT_PATH
    const std::string prt = (m_work / (name + ".prt")).string(), pdf = (m_work / (name + ".pdf")).string();
    ContentsOf(doc)->PrintReport(doc.GetRoot(), state, prt.c_str(), GeoColour).reset();
    const auto played = tvxtest::PlayPrintFile(TVX_TVXPRINT_PATH, prt, pdf, name + ".pdf");
    EXPECT_EQ(played.status, 0) << played.output;
    return tvxtest::PdfText(pdf);
#else
    (void)doc, (void)state, (void)name;
    return {};
#endif
  }
};

TEST_F(FootingsReportTest, TheCalculatedPadPrintsItsChaptersInOrder) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  ASSERT_TRUE(Calculate());
  ASSERT_NE(ContentsOf(doc), nullptr);
  // The main frame writes it as the print command does.
  std::unique_ptr<CTvxPrintFile> inMemory;
  ASSERT_TRUE(m_app->GetMainFrame()->CreatePrintFile(&doc, inMemory));
  ASSERT_NE(inMemory, nullptr);
  const std::string text = ReportText(doc, doc.GetCalcState(), "footings-fundament");
  EXPECT_TRUE(
      InOrder(text, {"Materialdata", "Geometri", "Geometri grafisk", "ARMERING", "Lasttilfeller og kombinasjoner",
                     "Materialdata for jord", "Grunnbrudd", "KAPASITETSUTNYTTELSE", "Vise kapasiteter grafisk",
                     "Kapasitet i snittene", "Gjennomlokking for kombinasjonene", "Risskontroll"}));
  // The example's geometry and its moment capacity worked out by hand in the
  // design's tests: As = 201 / 0.12 mm2/m, MRd = As fyd (d - 0.4 x) = 364.4 kNm/m.
  EXPECT_NE(text.find("Fundamenttykkelse t [mm]: 600"), std::string::npos);
  EXPECT_NE(text.find("Lengde L [mm]: 3000"), std::string::npos);
  EXPECT_NE(text.find("364"), std::string::npos);
  // The bars of each direction print where they run across as well: the
  // width direction's from Z 0 to 3 000, the length direction's X 0 to 2 000.
  EXPECT_TRUE(InOrder(text, {"Armering i underkant bredderetningen", "X3", "Z1", "Z2", "F1", "2 000", "3 000",
                             "Startpunkt tvers armeringen", "Armering i underkant lengderetningen", "Z3", "X1", "X2",
                             "F1", "3 000", "2 000", "Sluttpunkt tvers armeringen"}));
  // The punching table pairs each stress with the resistance it is checked
  // against. Crushing at the column face: vEd,c = 1410 kN / (1600 x 534) =
  // 1.65 MPa (the foot force 1.2 x 800 + 1.5 x 300, with the column's weight
  // below ground 1.653) against vRd,max = 0.4 x 0.6 (1 - 25/250) x 0.85 x 25 /
  // 1.5 = 3.06 MPa, 0.54; the tension check vEd,t 0.47 against vRd,c 0.96
  // (the design's tests work both out).
  EXPECT_TRUE(InOrder(text, {"Gjennomlokking for kombinasjonene", "u0", "vEd,c", "vRd,max", "Utn.t", "vEd,t", "vRd,c",
                             "Innersøyle (6.39)", "1 600", "1,65", "3,06", "0,54", "4 284", "0,47", "0,96"}));
}

TEST_F(FootingsReportTest, ChaptersWithoutValidResultsAreLeftOut) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  CRarovaUtsRec* contents = ContentsOf(doc);
  ASSERT_NE(contents, nullptr);
  for (int& option : contents->m_options) option = 0;
  contents->m_options[CRarovaUtsRec::colCapacityTables] = 1;
  contents->m_options[CRarovaUtsRec::colStability] = 1;
  const std::string text =
      ReportText(doc, 0x1FF & ~(FOOTING_STATE_CAPACITY | FOOTING_STATE_STABILITY), "footings-invalid");
  EXPECT_EQ(text.find("KAPASITETSUTNYTTELSE"), std::string::npos);
  EXPECT_EQ(text.find("Kapasitet i snittene"), std::string::npos);
  EXPECT_EQ(text.find("Stabilitet for kombinasjonene"), std::string::npos);
}

TEST_F(FootingsReportTest, TheStripNeverPrintsColumnOrPunchingResults) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_STRIP);
  const std::string text = ReportText(doc, 0x1FF, "footings-strip");
  EXPECT_TRUE(InOrder(text, {"Stripefundament", "Materialdata", "Geometri", "Bredde B [mm]"}));
  EXPECT_EQ(text.find("Søyleresultater"), std::string::npos);
  EXPECT_EQ(text.find("Gjennomlokking"), std::string::npos);
}

TEST_F(FootingsReportTest, TheShortReportKeepsTheFirstNodeOnly) {
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_PAD);
  CRarovaUtsRec* contents = ContentsOf(doc);
  ASSERT_NE(contents, nullptr);
  // A new document prints everything.
  for (int column = 0; column < CRarovaUtsRec::kColumnCount; ++column) EXPECT_TRUE(contents->GetOption(column));
  std::vector<std::string> items;
  tvxtest::DialogScript dialog([&](CDialog& d) {
    auto& contentsDialog = static_cast<CRarovaUtsDlg&>(d);
    contentsDialog.PressButton(IDC_GEO_PRINT_SHORT);
    CTreeCtrlEx* tree = contentsDialog.GetTree();
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
      for (; item; item = tree->GetNextSiblingItem(item)) {
        items.push_back(tree->GetItemText(item));
        walk(tree->GetChildItem(item));
      }
    };
    if (tree) walk(tree->GetRootItem());
    return static_cast<int>(IDOK);
  });
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_TVX_PRINT_CONTENTS));
  // Kept: material input, soil, geometry drawing, reinforcement, loads,
  // stability, bearing, capacity drawing, crack, column and punching drawing.
  using R = CRarovaUtsRec;
  for (int column :
       {R::colMaterialInput, R::colSoil, R::colGeometryDrawing, R::colReinforcement, R::colLoads, R::colStability,
        R::colBearing, R::colCapacityDrawing, R::colCrack, R::colColumn, R::colPunchingDrawing})
    EXPECT_TRUE(contents->GetOption(column)) << column;
  for (int column : {R::colMaterialComputed, R::colGeometryText, R::colCalculatedLoads, R::colMinimum,
                     R::colCapacityTables, R::colPunchingResults})
    EXPECT_FALSE(contents->GetOption(column)) << column;
  EXPECT_THAT(items, ::testing::Contains("Søyleberegning"));
  EXPECT_THAT(items, ::testing::Contains("Resultater gjennomlokking"));
  // The strip's dialog has no column or punching items.
  NewOfModel(GEO_MODEL_STRIP);
  items.clear();
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_TVX_PRINT_CONTENTS));
  EXPECT_THAT(items, ::testing::Contains("Risskontroll"));
  EXPECT_THAT(items, ::testing::Not(::testing::Contains("Søyleberegning")));
  EXPECT_THAT(items, ::testing::Not(::testing::Contains("Vise gjennomlokking grafisk")));
}

TEST_F(FootingsReportTest, EachModelIsDrawnWithItsDimensions) {
  Start();
  struct Case {
    int model;
    std::vector<float> dimensions;  // values the dimension lines must show (the defaults)
  };
  // Defaults: wall H 2000, B 1000, toe 300, slab 500; pad and strip B 1000, t 500, depth 1000, column/wall 300.
  const Case cases[] = {{GEO_MODEL_WALL, {1000, 500, 2000, 300}},
                        {GEO_MODEL_PAD, {1000, 500, 1000, 300}},
                        {GEO_MODEL_STRIP, {1000, 500, 1000, 300}}};
  for (const Case& c : cases) {
    CTvxHemsyWinDoc& doc = NewOfModel(c.model);
    NiceMock<MockDrawing> drawing;
    std::vector<float> shown;
    ON_CALL(drawing, DimensionLine(_, _, _, _, _, _, _))
        .WillByDefault([&](float, float, float, float, float value, const char*, int) { shown.push_back(value); });
    int polygons = 0;
    ON_CALL(drawing, Polygon(_, _)).WillByDefault([&](const CTvxPoint*, int) { ++polygons; });
    GeoDrawProblem(doc.GetRoot(), drawing, GEO_DRAW_GEOMETRY, nullptr);
    EXPECT_EQ(polygons, 2) << c.model;  // the footing or slab and the column, wall or stem
    for (float value : c.dimensions) EXPECT_THAT(shown, ::testing::Contains(FloatNear(value, 0.5f))) << c.model;
  }
}

// A new wall has no groundwater until the user gives it some: its level
// lies deeper than any effective width below the base, so the soil below
// weighs its full weight, and its figure draws no water line. A level of 0
// is water at the base: in the calculation (the soil below submerged, its
// bearing utilisation higher) and in the figure (the line at the base).
TEST_F(FootingsReportTest, ANewWallHasNoWaterInItsCalculationOrItsFigure) {
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_WALL);
  auto* wall = DynamicDowncast<CGStotteProblem>(doc.GetProblem());
  ASSERT_NE(wall, nullptr);
  EXPECT_LE(wall->m_water, -wall->m_width);
  // The water lines of the figure: the dashed lines across the whole drawing at their level.
  auto waterLines = [&] {
    NiceMock<MockDrawing> drawing;
    bool dashed = false;
    float from = 0;
    std::vector<float> levels;
    ON_CALL(drawing, SelectPen(_, _, _, _)).WillByDefault([&](int style, int, COLORREF, bool) { dashed = style == 1; });
    ON_CALL(drawing, MoveTo(_, _)).WillByDefault([&](float, float y) { from = y; });
    ON_CALL(drawing, LineTo(_, _)).WillByDefault([&](float, float y) {
      if (dashed && y == from) levels.push_back(y);
    });
    GeoDrawProblem(doc.GetRoot(), drawing, GEO_DRAW_GEOMETRY, nullptr);
    return levels;
  };
  EXPECT_TRUE(waterLines().empty());
  auto bearing = [&] {
    EXPECT_TRUE(Calculate());
    CTvxRecordList* list = wall->GetList(GEO_LIST_BEARING);
    auto* rec = list && list->GetCount() > 0 ? DynamicDowncast<CStabilEnveisRec>(list->GetRecord(0)) : nullptr;
    EXPECT_NE(rec, nullptr);
    return rec ? rec->Value(CStabilEnveisRec::colBearing) : 0.0f;
  };
  const float asNew = bearing();
  ASSERT_GT(asNew, 0.0f);
  {
    CTvxUndoActionScope action(doc.GetUndoList(), 27440);
    wall->SetFloat(-2 * wall->m_width, 0, nullptr, CGStotteProblem::colWater);
  }
  EXPECT_FLOAT_EQ(bearing(), asNew);
  EXPECT_TRUE(waterLines().empty());
  {
    CTvxUndoActionScope action(doc.GetUndoList(), 27440);
    wall->SetFloat(0, 0, nullptr, CGStotteProblem::colWater);
  }
  EXPECT_GT(bearing(), 1.05f * asNew);
  EXPECT_THAT(waterLines(), ::testing::ElementsAre(0.0f));
}

// The capacity and stability drawings write their utilisation and ground
// pressure with the regional decimal sign, as the result tables do.
TEST_F(FootingsReportTest, TheResultDrawingsWriteTheirValuesWithTheRegionalDecimalSign) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  ASSERT_TRUE(Calculate());
  for (int kind : {GEO_DRAW_CAPACITY, GEO_DRAW_STABILITY}) {
    NiceMock<MockDrawing> drawing;
    std::vector<std::string> texts;
    ON_CALL(drawing, TextOut(_, _, _)).WillByDefault([&](float, float, const char* text) { texts.push_back(text); });
    GeoDrawProblem(doc.GetRoot(), drawing, kind, nullptr);
    // The value is the text's last word: "0,85", never "0.85".
    int numbers = 0;
    for (const std::string& text : texts) {
      const std::string word = text.substr(text.find_last_of(' ') + 1);
      if (word.empty() || !std::isdigit(static_cast<unsigned char>(word[0]))) continue;
      ++numbers;
      EXPECT_NE(word.find(','), std::string::npos) << text;
      EXPECT_EQ(word.find('.'), std::string::npos) << text;
    }
    EXPECT_EQ(numbers, 1) << kind;
  }
}

// An edit that makes the results invalid takes their values out of the
// drawings' captions too: no utilisation or ground pressure of an earlier
// run is shown beside the changed footing.
TEST_F(FootingsReportTest, TheDrawingsCaptionsShowNoValuesOfInvalidResults) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  ASSERT_TRUE(Calculate());
  auto texts = [&](int kind) {
    NiceMock<MockDrawing> drawing;
    std::vector<std::string> shown;
    ON_CALL(drawing, TextOut(_, _, _)).WillByDefault([&](float, float, const char* text) { shown.push_back(text); });
    GeoDrawProblem(doc.GetRoot(), drawing, kind, nullptr);
    return shown;
  };
  auto hasNumber = [](const std::vector<std::string>& shown) {
    return std::any_of(shown.begin(), shown.end(), [](const std::string& t) {
      const std::string word = t.substr(t.find_last_of(' ') + 1);
      return !word.empty() && std::isdigit(static_cast<unsigned char>(word[0]));
    });
  };
  for (int kind : {GEO_DRAW_CAPACITY, GEO_DRAW_STABILITY}) EXPECT_TRUE(hasNumber(texts(kind))) << kind;
  // The footing made thicker, as the geometry form stores it.
  auto* pad = DynamicDowncast<CGFundProblem>(doc.GetProblem());
  ASSERT_NE(pad, nullptr);
  {
    CTvxUndoActionScope action(doc.GetUndoList(), 27440);
    pad->SetFloat(pad->m_thickness + 100, 0, nullptr, CGFundProblem::colThickness);
  }
  ASSERT_EQ(doc.GetCalcState() & (FOOTING_STATE_CAPACITY | FOOTING_STATE_BEARING), 0);
  for (int kind : {GEO_DRAW_CAPACITY, GEO_DRAW_STABILITY}) EXPECT_FALSE(hasNumber(texts(kind))) << kind;
}

// The pad's ground-pressure drawing hatches, in its plan, the effective area
// B' x L' of the combination shown: of its result, of the combination
// itself (its item in the tree) or of its calculated ground-pressure case;
// an eccentric load leaves part of the footing out.
TEST_F(FootingsReportTest, ThePadsPressureDrawingHatchesTheEffectiveAreaOfTheCombinationShown) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  auto* pad = DynamicDowncast<CGFundProblem>(doc.GetProblem());
  ASSERT_NE(pad, nullptr);
  // A moment on the first load case makes the loads eccentric across B.
  auto* loadCase = DynamicDowncast<CLastGeoRec>(pad->GetLoadCaseList()->GetRecord(0));
  ASSERT_NE(loadCase, nullptr);
  loadCase->StoreFloat(150, CLastGeoRec::colMoment);
  ASSERT_TRUE(Calculate());
  CTvxRecordList* combinations = pad->GetList(TEK_LIST_COMBINATIONS);
  CKombGeoRec* ultimate = nullptr;
  for (int i = 0; i < combinations->GetCount() && !ultimate; ++i)
    if (auto* c = DynamicDowncast<CKombGeoRec>(combinations->GetRecord(i)); c && c->GetType() == GEO_COMBINATION_STR)
      ultimate = c;
  ASSERT_NE(ultimate, nullptr);
  auto* result = DynamicDowncast<CStabilToveisRec>(pad->FindCombinationRecord(ultimate));
  ASSERT_NE(result, nullptr);
  const float effB = result->Value(CStabilEnveisRec::colEffectiveWidth);
  const float effL = result->Value(CStabilToveisRec::colEffectiveLength);
  ASSERT_LT(effB, pad->m_width - 1) << "the moment leaves part of the width out";
  // The hatched polygons' extents: the last one drawn is the plan's area.
  auto area = [&](CTvxRecord* shown) {
    NiceMock<MockDrawing> drawing;
    std::pair<float, float> extent{0, 0};
    ON_CALL(drawing, Polygon(_, _)).WillByDefault([&](const CTvxPoint* points, int count) {
      float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
      for (int i = 0; i < count; ++i) {
        x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
      }
      extent = {x1 - x0, y1 - y0};
    });
    GeoDrawProblem(doc.GetRoot(), drawing, GEO_DRAW_STABILITY, shown, nullptr);
    return extent;
  };
  CTvxRecord* pressureCase = pad->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, ultimate, true);
  ASSERT_NE(pressureCase, nullptr);
  for (CTvxRecord* shown : {static_cast<CTvxRecord*>(result), static_cast<CTvxRecord*>(ultimate), pressureCase}) {
    SCOPED_TRACE(shown->GetRuntimeClass()->m_lpszClassName);
    const auto [w, l] = area(shown);
    EXPECT_NEAR(w, effB, 1);
    EXPECT_NEAR(l, effL, 1);
  }
}

TEST_F(FootingsReportTest, ThePunchingDrawingShowsTheControlPerimeterTheCheckTook) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  ASSERT_TRUE(Calculate());
  // 600 thick, bars 16 with cover 50 across and 66 along: d = (542 + 526) / 2 = 534,
  // the same depth the punching check takes. The check looks at the perimeters
  // within 2d and keeps the one of the highest vEd / vRd,c; the drawing shows
  // that one around the 400 x 400 column: a rounded square of radius a with
  // u1 = 4 x 400 + 2 pi a, the u1 of the governing summary (column 3).
  CTvxRecordList* results = doc.GetRoot()->GetPunchingList();
  ASSERT_NE(results, nullptr);
  ASSERT_GT(results->GetCount(), 0);
  float u1 = 0, worst = -1;
  for (CTvxRecord* r : results->GetRecords())
    if (const float use = r->GetFloat(12) / r->GetFloat(15); use > worst) worst = use, u1 = r->GetFloat(3);
  NiceMock<MockDrawing> drawing;
  // The perimeter is an outline (the pad's is a rectangle of five points):
  // its extents are the column's plus 2a both ways.
  float width = 0, height = 0;
  int perimeters = 0;
  ON_CALL(drawing, Polyline(_, _)).WillByDefault([&](const CTvxPoint* points, int count) {
    if (count <= 5) return;
    ++perimeters;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int i = 0; i < count; ++i) {
      x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
      y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
    }
    width = x1 - x0, height = y1 - y0;
  });
  EXPECT_CALL(drawing, RoundRect(_, _, _, _, _, _)).Times(0);
  GeoDrawProblem(doc.GetRoot(), drawing, GEO_DRAW_PUNCHING, nullptr);
  ASSERT_EQ(perimeters, 1);
  const float a = (width - 400) / 2;
  EXPECT_NEAR(height, width, 1.0);
  EXPECT_NEAR(1600 + 2 * 3.14159265f * a, u1, 2.0);
  // Inside 2d here: the one at 2d (1268 from the column's centre) would run
  // outside the 2000 mm wide footing.
  EXPECT_LT(a, 2 * 534 - 1);
}

// The wall example calculated from the menu: its report has the concrete and
// crack chapters with the wall's and the slab's sections; the stem's foot
// carries m = 1.35 x 0.45 x 20 x 2.5^3 / 6 + 1.5 x 0.45 x 10 x 2.5^2 / 2 = 52.7 kNm/m
// with 12 at 120 (MRd = 94.1 kNm/m, worked out in the design's tests).
TEST_F(FootingsReportTest, TheCalculatedWallPrintsItsConcreteAndCrackChapters) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-stottemur.tvxp");
  ASSERT_TRUE(Calculate());
  const int state = doc.GetCalcState();
  ASSERT_EQ(state & (FOOTING_STATE_CAPACITY | FOOTING_STATE_CRACK), FOOTING_STATE_CAPACITY | FOOTING_STATE_CRACK);
  const std::string text = ReportText(doc, state, "footings-stottemur");
  EXPECT_TRUE(InOrder(text, {"ARMERING", "Grunnbrudd", "KAPASITETSUTNYTTELSE", "Kapasitet i snittene", "Såle", "Mur",
                             "Risskontroll", "Såle", "Mur"}));
  EXPECT_NE(text.find("52,7"), std::string::npos);
  EXPECT_NE(text.find("94,1"), std::string::npos);
}

// A wall calculated with the combinations its input check makes: the bearing
// table names the combination by its type, and the sliding utilisation on
// the sand subsoil is a value (drained soil slides on V'd tan(phi'd), EN
// 1997-1 6.5.3 (8)), said under the table beside Janbu's roughness limit.
TEST_F(FootingsReportTest, TheWallsDefaultCombinationIsNamedAndItsSlidingOnSandIsChecked) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_WALL);
  CRarovaProblem* wall = doc.GetProblem();
  ASSERT_NE(wall, nullptr);
  for (auto [column, value] : {std::pair{1, 3000.0f}, {4, 2000.0f}, {5, 500.0f}}) wall->StoreFloat(value, column);
  ASSERT_TRUE(Calculate());
  ASSERT_NE(doc.GetCalcState() & FOOTING_STATE_BEARING, 0);
  const std::string text = ReportText(doc, doc.GetCalcState(), "footings-wall-default");
  const size_t row = text.find("Grunnbruddsberegning (GEO)", text.find("Grunnbrudd for kombinasjonene"));
  ASSERT_NE(row, std::string::npos) << text;
  const std::string line = text.substr(row, text.find('\n', row) - row);
  EXPECT_EQ(line.find("****"), std::string::npos) << line;
  EXPECT_TRUE(InOrder(text, {"Grunnbrudd for kombinasjonene", "6.5.3(8)", "Janbus"}));
}

// The minimum reinforcement after the bearing: each direction of the 600 mm
// example with As,min = 0.26 fctm / fyk b 0.9 t = 720 mm2, As,max = 0.04 b t =
// 24 000 mm2 and the largest spacing min(2h, 250) = 250 mm.
TEST_F(FootingsReportTest, ThePadPrintsTheMinimumReinforcementOfEachDirection) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  ASSERT_TRUE(Calculate());
  const std::string text = ReportText(doc, doc.GetCalcState(), "footings-minimum");
  // Thousands are printed with a space between the groups.
  EXPECT_TRUE(InOrder(text, {"Grunnbrudd", "Minimumsarmering", "Retning", "As,max", "Aswb,min", "X", "720", "24 000",
                             "250", "Z", "720", "24 000", "KAPASITETSUTNYTTELSE"}))
      << text;
  // Without the section checks there is no minimum to print.
  const std::string before = ReportText(doc, doc.GetCalcState() & ~FOOTING_STATE_SECTION_CHECK, "footings-no-minimum");
  EXPECT_EQ(before.find("As,max"), std::string::npos);
}

namespace {
// The body of the report from the first `from` on, up to the closing note
// (the table of contents after it names the same chapters).
std::string BodyFrom(const std::string& text, const std::string& from) {
  const size_t at = text.find(from);
  if (at == std::string::npos) return {};
  return text.substr(at, text.find("Alle beregninger er utført", at) - at);
}
}  // namespace

// The soil chapter names each soil's kind and prints the fields that kind
// works with: friction, attraction and roughness for the sand family, the
// undrained shear strength for the clay family; never a kind as a number.
TEST_F(FootingsReportTest, TheSoilChapterNamesEachKindWithTheFieldsItUses) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  Start();
  struct Case {
    const char* name;
    int model;
    int backfill, subsoil;  // kinds set before printing, -1 the default
    std::vector<std::string> inOrder, absent;
  };
  const Case cases[] = {
      {"soil-wall-sand",
       GEO_MODEL_WALL,
       -1,
       -1,
       // The defaults: sand behind and under, tan(phi) 0.8, gamma 20, r 0, ru 0.70, gamma_phi 1.25.
       {"Materiale bak støttemuren", "Jordart: Sand etter Janbu", "Tyngdetetthet [kN/m3]: 20,0",
        "(tangens til friksjonsvinkelen): 0,800", "Ruhet r: 0,00", "Passivt jordtrykk foran muren: Nei",
        "Materiale under sålen", "Jordart: Sand etter Janbu", "0,800", "Attraksjon a [kPa]: 0,0",
        "Største mobiliserte ruhet ru: 0,70", "GamFi: 1,25"},
       {"Kohesjon", "Udrenert", "Jordart: 0", "0.800"}},
      {"soil-wall-clay",
       GEO_MODEL_WALL,
       SOIL_CLAY_JANBU,
       SOIL_UNDRAINED_D3,
       {"Materiale bak støttemuren", "Jordart: Leire etter Janbu",
        "Udrenert skjærfasthet cu [kPa]:", "Passivt jordtrykk foran muren", "Materiale under sålen",
        "Jordart: Udrenerte masser etter D3", "Udrenert skjærfasthet cu [kPa]:", "Gam.cud"},
       {"Friksjonskoeffisient", "Attraksjon a", "Ruhet", "Kohesjon c"}},
      {"soil-pad",
       GEO_MODEL_PAD,
       -1,
       -1,
       {"Materiale under fundamentet", "Jordart: Sand etter Janbu", "GamGam"},
       {"Materiale bak", "Materiale under sålen", "Kohesjon"}},
  };
  for (const Case& c : cases) {
    CTvxHemsyWinDoc& doc = NewOfModel(c.model);
    CRarovaUtsRec* contents = ContentsOf(doc);
    ASSERT_NE(contents, nullptr);
    for (int& option : contents->m_options) option = 0;
    contents->m_options[CRarovaUtsRec::colSoil] = 1;
    if (auto* wall = DynamicDowncast<CGStotteProblem>(doc.GetProblem())) {
      if (c.backfill >= 0) wall->GetBackfill()->SetInt(c.backfill, 0, nullptr, CGJordMatRec::colKind);
      if (c.subsoil >= 0) wall->GetSubsoil()->SetInt(c.subsoil, 0, nullptr, CGJordMatRec::colKind);
    }
    const std::string soil = BodyFrom(ReportText(doc, 0, c.name), "Materialdata for jord");
    EXPECT_TRUE(InOrder(soil, c.inOrder)) << c.name << "\n" << soil;
    for (const std::string& text : c.absent) EXPECT_EQ(soil.find(text), std::string::npos) << c.name << ": " << text;
  }
}

// Key and value lines print numbers with the decimal sign the tables use.
TEST_F(FootingsReportTest, KeyAndValueLinesUseTheTablesDecimalSign) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_WALL);
  const std::string text = ReportText(doc, 0, "footings-decimals");
  // gamma_c 1.5 and gamma_s 1.15 of the material, the terrain slope's tangent 0.
  EXPECT_TRUE(InOrder(text, {"Materialfaktor for betong: 1,50", "Materialfaktor for armering: 1,15",
                             "Terrenghelning (tangens): 0,000"}))
      << text;
  EXPECT_EQ(text.find("1.50"), std::string::npos);
}

// The pad's load cases print both moments and both horizontal forces in the
// order of its form (N, Mx, Mz, Hx, Hz); combinations print their type's name.
TEST_F(FootingsReportTest, ThePadsLoadsPrintEveryForceAndCombinationsTheirTypeNames) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  CRarovaProblem* pad = doc.GetProblem();
  ASSERT_NE(pad, nullptr);
  CTvxRecordList* cases = pad->GetLoadCaseList();
  ASSERT_NE(cases, nullptr);
  ASSERT_EQ(cases->GetCount(), 2);
  // "Nyttelast": N 300 as stored, with Mx 45, Mz 17, Hx 8 and Hz 12 set here.
  CTvxRecord* live = cases->GetRecord(1);
  for (auto [column, value] : {std::pair<int, float>{CLastFundRec::colMomentX, 45.0f},
                               {CLastGeoRec::colMoment, 17.0f},
                               {CLastGeoRec::colHorizontal, 8.0f},
                               {CLastFundRec::colHorizontalZ, 12.0f}})
    live->StoreFloat(value, column);
  CRarovaUtsRec* contents = ContentsOf(doc);
  ASSERT_NE(contents, nullptr);
  for (int& option : contents->m_options) option = 0;
  contents->m_options[CRarovaUtsRec::colLoads] = 1;
  const std::string text = ReportText(doc, 0, "footings-pad-loads");
  const std::string loads = BodyFrom(text, "Lasttilfeller");
  EXPECT_TRUE(InOrder(loads, {"N", "Mx", "Mz", "Hx", "Hz", "Nyttelast", "300", "45", "17", "8", "12"})) << loads;
  const size_t row = loads.find("Nyttelast");
  ASSERT_NE(row, std::string::npos);
  EXPECT_THAT(loads.substr(row, loads.find('\n', row) - row), ::testing::MatchesRegex(".*300 +45 +17 +8 +12 *"));
  // The example's three combinations by name and type.
  EXPECT_TRUE(InOrder(loads, {"Kombinasjoner", "Brudd", "Bruddgrense (STR)", "Tilnærmet permanent",
                              "Tilnærmet permanent (SLS)", "Grunnbrudd", "Grunnbruddsberegning (GEO)"}))
      << loads;
}

// Without a quasi-permanent combination there is no crack control to show:
// the calculation leaves the crack results invalid, so neither the result
// chapter nor the report shows rows of zeros for it.
TEST_F(FootingsReportTest, WithoutAnSlsCombinationNoCrackResultsAreShownOrPrinted) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  CRarovaProblem* pad = doc.GetProblem();
  ASSERT_NE(pad, nullptr);
  for (auto* combination : TvxRecordsOf<CKombTvxRec>(pad->GetList(TEK_LIST_COMBINATIONS)))
    if (combination->GetType() == GEO_COMBINATION_SLS)
      combination->SetInt(GEO_COMBINATION_STR, 0, nullptr, CKombTvxRec::colType);
  ASSERT_FALSE(pad->HasCombinationOfType(GEO_COMBINATION_SLS));
  ASSERT_TRUE(Calculate());
  const int state = doc.GetCalcState();
  EXPECT_NE(state & FOOTING_STATE_CAPACITY, 0);
  EXPECT_EQ(state & FOOTING_STATE_CRACK, 0);
  // The crack chapter's list tells its views that nothing valid is there.
  CTvxRecordList* crack = doc.GetRoot()->GetConcreteResultList(3);
  ASSERT_NE(crack, nullptr);
  EXPECT_EQ(crack->GetViewCalcState(nullptr), 0);
#ifdef TVX_TVXPRINT_PATH
  if (HavePdfTools()) {
    const std::string text = ReportText(doc, state, "footings-no-sls");
    EXPECT_NE(text.find("Kapasitet i snittene"), std::string::npos);
    EXPECT_EQ(text.find("Riss i snittene"), std::string::npos);
  }
#endif
}

// The wall's cases are per metre of wall, as its form enters them, with the
// terrain load behind it; the example's traffic load is p = 10 kN/m2 only.
TEST_F(FootingsReportTest, TheWallsLoadsPrintPerMetreWithTheTerrainLoad) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-stottemur.tvxp");
  CRarovaUtsRec* contents = ContentsOf(doc);
  ASSERT_NE(contents, nullptr);
  for (int& option : contents->m_options) option = 0;
  contents->m_options[CRarovaUtsRec::colLoads] = 1;
  const std::string loads = BodyFrom(ReportText(doc, 0, "footings-wall-loads"), "Lasttilfeller");
  const size_t units = loads.find("kN/m ");
  ASSERT_NE(units, std::string::npos) << loads;
  EXPECT_THAT(loads.substr(units, loads.find('\n', units) - units),
              ::testing::MatchesRegex("kN/m +kNm/m +kN/m +kN/m2 *"));
  const size_t row = loads.find("Trafikklast bak muren");
  ASSERT_NE(row, std::string::npos) << loads;
  EXPECT_THAT(loads.substr(row, loads.find('\n', row) - row), ::testing::MatchesRegex(".*muren +0 +0 +0 +10 *"));
}

// The reinforcement chapter of the pad ends with the column's starter bars:
// a rectangle's two tables (left and right faces, upper and lower faces), a
// circle's one ring, each row diameter, number and cover with the symbols
// explained below.
TEST_F(FootingsReportTest, TheReinforcementChapterPrintsTheColumnsStarterBars) {
  if (!CanReadPlayedReports()) GTEST_SKIP() << "tvxprint not built or pdftotext missing";
  auto fill = [](CTvxRecordList* list, float diameter, int count, float cover) {
    list->RemoveAll(0, nullptr);
    auto* g = DynamicDowncast<CSArmSGeoRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
    ASSERT_NE(g, nullptr);
    g->StoreFloat(diameter, CSArmSGeoRec::colDiameter);
    g->StoreInt(count, CSArmSGeoRec::colCount);
    g->StoreFloat(cover, CSArmSGeoRec::colCover);
  };
  struct Case {
    int shape;
    std::vector<std::string> inOrder;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {CGFundProblem::COLUMN_RECTANGULAR,
       {"ARMERING",
        "Armering i underkant bredderetningen",
        "Søylearmering på venstre og høyre side",
        "Ø",
        "n",
        "c",
        "mm",
        "stk",
        "mm",
        "20,0",
        "4",
        "45",
        "Diameter for jern",
        "Antall jern",
        "Overdekning for jern",
        "Søylearmering på øvre og nedre side",
        "16,0",
        "3",
        "50",
        "Lasttilfeller og kombinasjoner"},
       {"Armering i sirkulær søyle"}},
      {CGFundProblem::COLUMN_CIRCULAR,
       {"ARMERING", "Armering i sirkulær søyle", "20,0", "4", "45", "Lasttilfeller og kombinasjoner"},
       {"Søylearmering på venstre og høyre side", "Søylearmering på øvre og nedre side"}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
    doc.GetProblem()->StoreInt(c.shape, CGFundProblem::colColumnKind);
    fill(doc.GetProblem()->GetList(GEO_LIST_COLUMN_BARS), 20, 4, 45);
    fill(doc.GetProblem()->GetList(GEO_LIST_COLUMN_BARS_LAST), 16, 3, 50);
    const std::string text = ReportText(doc, 0, "footings-column-bars-" + std::to_string(c.shape));
    const std::string chapter = BodyFrom(text, "ARMERING");
    EXPECT_TRUE(InOrder(chapter, c.inOrder)) << chapter;
    for (const std::string& absent : c.absent) EXPECT_EQ(chapter.find(absent), std::string::npos) << absent;
    doc.OnCloseDocument();
  }
}

// The preview of each calculated example shows what its PDF prints: the
// dimension values and labels inside the drawings too.
TEST_F(FootingsReportTest, EachExamplesPreviewShowsWhatPrints) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext missing";
  Start();
  for (const char* name : {"footings-fundament.tvxp", "footings-stottemur.tvxp", "footings-stripefundament.tvxp"}) {
    CTvxHemsyWinDoc& doc = Open(name);
    ASSERT_TRUE(Calculate()) << name;
    const auto report = [&]() {
      std::unique_ptr<CTvxPrintFile> file;
      m_app->GetMainFrame()->CreatePrintFile(&doc, file);
      return file;
    };
    const std::vector<std::string> differences = tvxtest::PreviewDifferences(report, m_work);
    EXPECT_TRUE(differences.empty()) << name << ": " << ::testing::PrintToString(differences);
  }
}
