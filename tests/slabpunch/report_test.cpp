// slabpunch's report: its chapters as the print contents choose them, the
// geometry drawing's box worked out by hand, and the whole report of a
// calculated inner column played to PDF through tvxprint and read back with
// pdftotext (the geometry drawing and both EN 1992 result tables).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/print_listing.h"
#include "framework/records/record_archive.h"
#include "platform/core/resources.h"
#include "programs/slabpunch/report/report.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/slabpunch/slabpunch_fixture.h"
#include "tests/support/record_archive_util.h"
#include "tests/support/test_env.h"

namespace {

using gjenfix::Document;

// An inner column 400 x 400 in a slab with d = 250, N = -800 kN: calculated.
void InnerColumn(Document& d) {
  gjenfix::SlabWithBars(d);
  d.Builder().AddLoad(-800, 80);
  ASSERT_EQ(d.doc.RunCalculation(), 1);
}

CGjenUtsRec* Contents(Document& d) { return DynamicDowncast<CGjenUtsRec>(d.Run()->GetPrintContents()); }

void OnlyColumns(Document& d, std::initializer_list<int> columns) {
  CGjenUtsRec* contents = Contents(d);
  for (int& option : contents->m_options) option = 0;
  for (int column : columns) contents->m_options[column] = 1;
}

std::vector<std::string> Listing(const std::string& path) {
  std::vector<std::string> lines;
  CTvxPrintListingOptions options;
  EXPECT_TRUE(TvxListPrintFile(path, lines, options));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The report written to disk; its listing.
std::string ReportListing(Document& d, const std::filesystem::path& dir, const std::string& name) {
  const std::string path = (dir / (name + ".prt")).string();
  const bool results = (d.doc.GetCalcState() & kGjenResultsValid) != 0;
  std::unique_ptr<CHvnPrintFile> file = Contents(d)->PrintReport(d.Run(), results, path.c_str());
  EXPECT_NE(file, nullptr);
  file.reset();
  return Joined(Listing(path));
}

using tvxtest::HavePdfTools;

}  // namespace

TEST(SlabpunchReport, PrintContentsDefaultToEveryChapter) {
  Document d;
  CGjenUtsRec* contents = Contents(d);
  ASSERT_NE(contents, nullptr);
  for (int column = 0; column < CGjenUtsRec::kColumnCount; ++column) EXPECT_TRUE(contents->GetOption(column)) << column;
}

// Files of version 610 and below hold only the first six flags: the result
// chapters come back on; a later file keeps them as stored.
TEST(SlabpunchReport, PrintContentsOfOlderFilesTurnTheResultChaptersOn) {
  for (const auto& [version, expected] : {std::pair{610, 1}, std::pair{611, 0}}) {
    Document d;
    OnlyColumns(d, {CGjenUtsRec::colMaterialInput});
    d.doc.SetFileVersion(version);
    std::vector<BYTE> bytes;
    {
      CTvxOlderFormatScope older;
      bytes = tvxtest::StoreRecordTree(*d.Run(), d.doc);
    }
    auto* run = tvxtest::ReloadRecordTree<CTvxGjennomKjor>(d.doc, bytes);
    auto* contents = DynamicDowncast<CGjenUtsRec>(run->GetPrintContents());
    ASSERT_NE(contents, nullptr) << version;
    EXPECT_TRUE(contents->GetOption(CGjenUtsRec::colMaterialInput)) << version;
    EXPECT_FALSE(contents->GetOption(CGjenUtsRec::colGeometryText)) << version;
    for (int column : {6, 7, 8, 9}) EXPECT_EQ(contents->m_options[column], expected) << version << " " << column;
  }
}

TEST(SlabpunchReport, ChaptersFollowThePrintContents) {
  Document d;
  InnerColumn(d);
  const auto dir = tvxtest::MakeTempDir("slabreport");
  // Only the drawing: the headings and the figure, no tables.
  OnlyColumns(d, {CGjenUtsRec::colGeometryDrawing});
  std::string listing = ReportListing(d, dir, "drawing");
  EXPECT_NE(listing.find("Geometri grafisk"), std::string::npos);
  EXPECT_NE(listing.find("Geometri\""), std::string::npos);
  EXPECT_EQ(listing.find("Geometri for last og plate"), std::string::npos);
  EXPECT_EQ(listing.find("Resultater etter EN1992"), std::string::npos);
  // Everything but the EN 1992 results.
  OnlyColumns(d, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  listing = ReportListing(d, dir, "noresults");
  EXPECT_NE(listing.find("Minimumsarmering"), std::string::npos);
  EXPECT_NE(listing.find("Geometri for last og plate"), std::string::npos);
  EXPECT_EQ(listing.find("Resultater etter EN1992"), std::string::npos);
  // Everything: two result tables under one title.
  OnlyColumns(d, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  listing = ReportListing(d, dir, "all");
  EXPECT_EQ(Count(listing, "Resultater etter EN1992"), 2);
}

TEST(SlabpunchReport, WithoutResultsNoResultTablesAndNoPerimeter) {
  Document d;
  gjenfix::SlabWithBars(d);
  d.Builder().AddLoad(-800, 80);
  const auto dir = tvxtest::MakeTempDir("slabreport");
  const std::string listing = ReportListing(d, dir, "uncalculated");
  EXPECT_EQ(listing.find("Resultater etter EN1992"), std::string::npos);
  EXPECT_EQ(listing.find("Minimumsarmering"), std::string::npos);
  // The critical perimeter is the only dotted pen of the report.
  Document c;
  InnerColumn(c);
  OnlyColumns(c, {CGjenUtsRec::colGeometryDrawing});
  OnlyColumns(d, {CGjenUtsRec::colGeometryDrawing});
  const std::string with = ReportListing(c, dir, "calculated");
  const std::string without = ReportListing(d, dir, "plain");
  EXPECT_GT(with.size(), without.size());
}

// The box of the drawing, by hand: the loaded area 400 x 400 at the origin,
// mean d = 250 once calculated, so the reach w = 2 d + 200 = 700 on every
// side without edges.
TEST(SlabpunchReport, GeometryBoxReachesTwoDepthsBeyondTheLoadedArea) {
  Document d;
  InnerColumn(d);
  GjenGeometryBox box = GjenGeometryBoxOf(d.Run());
  EXPECT_NEAR(box.left, -700, 0.5);
  EXPECT_NEAR(box.right, 700, 0.5);
  EXPECT_NEAR(box.bottom, -700, 0.5);
  EXPECT_NEAR(box.top, 700, 0.5);
  EXPECT_NEAR(box.margin, 140, 0.1);
  EXPECT_EQ(box.width, 1000);
  EXPECT_EQ(box.height, 1000);

  // An opening 200 x 200 at x = -1500 widens the box to its far edge; the
  // box is then 1600 + 700 wide and 1400 high: r = (2300 + 7 230) / (1400 + 7 230).
  d.Builder().AddOpening(200, 200, -1500, 0);
  box = GjenGeometryBoxOf(d.Run());
  EXPECT_NEAR(box.left, -1600, 0.5);
  EXPECT_NEAR(box.right, 700, 0.5);
  EXPECT_NEAR(box.margin, 230, 0.1);
  EXPECT_EQ(box.width, 1000);
  EXPECT_EQ(box.height, static_cast<int>(1000 / ((2300 + 7 * 230.0) / (1400 + 7 * 230.0))));

  // A checked edge close to the area ends the box there.
  d.Builder().SetEdge(kPunRight, 300);
  box = GjenGeometryBoxOf(d.Run());
  EXPECT_NEAR(box.right, 400, 0.5);  // 2 x the area's half width beats the edge at 300
}

// The dimension lines of the geometry drawing stand by their own shape: the
// width below it, across exactly its width, the height to its right, across
// exactly its height (world y is -Z). An opening's lines were drawn as far
// again from the origin as the opening itself lies.
TEST(SlabpunchReport, EachShapeCarriesItsDimensionLines) {
  struct Shape {
    const char* what;
    float x, z, b, h;
  };
  const Shape shapes[] = {{"loaded area", 0, 0, 400, 400},
                          {"opening beside the column", -900, 0, 200, 300},
                          {"opening in front of it", 0, -450, 300, 100},
                          {"opening off both axes", 700, 800, 100, 200}};
  Document d;
  gjenfix::SlabWithBars(d);
  for (const Shape& s : shapes)
    if (s.x != 0 || s.z != 0) d.Builder().AddOpening(s.b, s.h, s.x, s.z);
  sketchtest::SketchRecorder drawing;
  GjenDrawGeometry(d.Run(), drawing, false, 0);
  std::vector<std::array<float, 4>> dims;
  for (const sketchtest::Stroke& stroke : drawing.strokes) {
    std::array<float, 4> p{};
    if (std::sscanf(stroke.what.c_str(), "dim %f,%f %f,%f", &p[0], &p[1], &p[2], &p[3]) == 4) dims.push_back(p);
  }
  ASSERT_EQ(dims.size(), 2 * std::size(shapes));
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    const float left = s.x - s.b / 2, right = s.x + s.b / 2;
    const float top = -s.z + s.h / 2, bottom = -s.z - s.h / 2;
    int width = 0, height = 0;
    for (const auto& p : dims) {
      // Horizontal, across the shape's width, below it.
      if (p[1] == p[3] && p[0] == left && p[2] == right && p[1] < bottom) ++width;
      // Vertical, across its height, right of it.
      if (p[0] == p[2] && p[1] == top && p[3] == bottom && p[0] > right) ++height;
    }
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
  }
}

// The critical perimeter as the geometry drawing (print and the plan views
// alike) draws it: its straight pieces and the ends of its arcs, in the
// drawing's world (x, -z), where the slab, the area and the openings stand.
struct PerimeterPiece {
  float x1, y1, x2, y2;
  bool arc;
};

std::vector<PerimeterPiece> DrawnPerimeter(Document& d) {
  sketchtest::SketchRecorder drawing;
  GjenDrawGeometry(d.Run(), drawing, true, 0);
  const COLORREF pen = GjenDefaultColours()[GJEN_COLOUR_CRITICAL_PERIMETER];
  std::vector<PerimeterPiece> pieces;
  for (const sketchtest::Stroke& stroke : drawing.strokes) {
    if (stroke.penColour != pen || stroke.penStyle != PS_DOT) continue;
    PerimeterPiece p{};
    float box[4];
    if (std::sscanf(stroke.what.c_str(), "line %f,%f %f,%f", &p.x1, &p.y1, &p.x2, &p.y2) == 4)
      pieces.push_back(p);
    else if (std::sscanf(stroke.what.c_str(), "arc %f,%f %f,%f %f,%f %f,%f", &box[0], &box[1], &box[2], &box[3], &p.x1,
                         &p.y1, &p.x2, &p.y2) == 8)
      pieces.push_back({p.x1, p.y1, p.x2, p.y2, true});
  }
  return pieces;
}

// Whether a straight piece crosses the ray from the column's centre along
// an axis (dx, dy one of the four unit directions of the drawing).
bool CrossesRay(const std::vector<PerimeterPiece>& pieces, int dx, int dy) {
  for (const PerimeterPiece& p : pieces) {
    if (p.arc) continue;
    const float along1 = dx * p.x1 + dy * p.y1, along2 = dx * p.x2 + dy * p.y2;
    const float across1 = dy * p.x1 - dx * p.y1, across2 = dy * p.x2 - dx * p.y2;
    if (along1 > 0 && along2 > 0 && std::min(across1, across2) < 0 && std::max(across1, across2) > 0) return true;
  }
  return false;
}

// Column 400 x 400, d = 250: the perimeter stands 2d = 500 from its faces.
// An opening 200 x 200 on an axis casts its shadow on the perimeter's side
// towards it: the gap is drawn on the opening's side (world y = -z), the
// far side is whole. At a corner of the edges x = 200 and z = 200 every
// point of the perimeter lies on the slab: x <= 200 and y = -z >= -200.
TEST(SlabpunchReport, PerimeterIsDrawnWhereThePlanHasIt) {
  struct Case {
    const char* what;
    float openingX, openingZ;
    bool corner;
    int gapDx, gapDy;  // towards the opening, in the drawing's world
  };
  const Case cases[] = {{"inner column, opening at z = -900 (drawn above)", 0, -900, false, 0, 1},
                        {"inner column, opening at z = +900 (drawn below)", 0, 900, false, 0, -1},
                        {"inner column, opening at x = -1000", -1000, 0, false, -1, 0},
                        {"corner column, opening at z = -900", 0, -900, true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document d;
    gjenfix::SlabWithBars(d);
    CGjenBuilder b = d.Builder();
    if (c.corner) {
      b.SetEdge(kPunRight, 200);
      b.SetEdge(kPunUnder, 200);
      b.SetFormula(kGjenFormulaEdgeOrCorner);
    }
    b.AddOpening(200, 200, c.openingX, c.openingZ);
    b.AddLoad(c.corner ? -300 : -800);
    ASSERT_EQ(d.doc.RunCalculation(), 1);
    const std::vector<PerimeterPiece> pieces = DrawnPerimeter(d);
    ASSERT_FALSE(pieces.empty());
    EXPECT_FALSE(CrossesRay(pieces, c.gapDx, c.gapDy)) << "the gap belongs on the opening's side";
    if (!c.corner) {
      EXPECT_TRUE(CrossesRay(pieces, -c.gapDx, -c.gapDy)) << "the far side is whole";
    }
    // The far side's straight piece stands 2d = 500 beyond the face at 200.
    int far = 0;
    for (const PerimeterPiece& p : pieces)
      if (!p.arc && -c.gapDx * p.x1 - c.gapDy * p.y1 > 0 && -c.gapDx * p.x2 - c.gapDy * p.y2 > 0) {
        EXPECT_NEAR(std::fabs(c.gapDx ? p.x1 : p.y1), 700, 0.5f);
        EXPECT_NEAR(std::fabs(c.gapDx ? p.x2 : p.y2), 700, 0.5f);
        ++far;
      }
    if (!c.corner) {
      EXPECT_EQ(far, 1);
    }
    for (const PerimeterPiece& p : pieces) {
      // 2d from the faces: no point nearer the centre than the column's half width.
      EXPECT_GT(std::max(std::fabs(p.x1), std::fabs(p.y1)), 200 + 1);
      if (!c.corner) continue;
      for (auto [x, y] : {std::pair{p.x1, p.y1}, std::pair{p.x2, p.y2}}) {
        EXPECT_LE(x, 200 + 0.5f);
        EXPECT_GE(y, -200 - 0.5f);
      }
    }
  }
}

// A calculated document saved and opened again draws the perimeter it was
// calculated with, gaps and all: the inner column beside its opening at
// x = -1000 (the shadow cuts the side x = -700), where the table reads u1.
TEST(SlabpunchReport, ReopenedDocumentDrawsThePerimeterItWasCalculatedWith) {
  const std::string path = (tvxtest::MakeTempDir("slabreopen") / "inner.tvxo").string();
  std::vector<PerimeterPiece> before;
  {
    Document d;
    gjenfix::SlabWithBars(d);
    d.Builder().AddOpening(200, 200, -1000, 0);
    d.Builder().AddLoad(-800, 80);
    ASSERT_EQ(d.doc.RunCalculation(), 1);
    before = DrawnPerimeter(d);
    ASSERT_FALSE(CrossesRay(before, -1, 0));
    ASSERT_TRUE(d.doc.OnSaveDocument(path));
  }
  Document d;
  ASSERT_TRUE(d.doc.OnOpenDocument(path));
  ASSERT_NE(d.doc.GetCalcState() & kGjenResultsValid, 0);
  const std::vector<PerimeterPiece> after = DrawnPerimeter(d);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_NEAR(after[i].x1, before[i].x1, 0.01f);
    EXPECT_NEAR(after[i].y1, before[i].y1, 0.01f);
    EXPECT_NEAR(after[i].x2, before[i].x2, 0.01f);
    EXPECT_NEAR(after[i].y2, before[i].y2, 0.01f);
  }
  EXPECT_FALSE(CrossesRay(after, -1, 0)) << "the opening's gap";
}

// The results' help text says where the figure draws the perimeter: 2d from
// the loaded area, as the drawing above has it (it said d).
TEST(SlabpunchReport, TheResultsHelpTextPutsThePerimeterAtTwoDepths) {
  const std::string help = TvxLoadString(1520);
  EXPECT_NE(help.find("bruddlinjen i avstand 2d fra lastflaten"), std::string::npos) << help;
}

TEST(SlabpunchReport, CalculatedInnerColumnOnPdf) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext missing";
#ifndef TVX_TVXPRINT_PATH
  GTEST_SKIP() << "tvxprint not built";
#else
  Document d;
  InnerColumn(d);
  const auto dir = tvxtest::MakeTempDir("slabreport");
  const std::string prt = (dir / "inner.prt").string(), pdf = (dir / "inner.pdf").string();
  Contents(d)->PrintReport(d.Run(), true, prt.c_str()).reset();
  const auto played = tvxtest::PlayPrintFile(TVX_TVXPRINT_PATH, prt, pdf, "slabpunch-inner.pdf");
  ASSERT_EQ(played.status, 0) << played.output;
  const std::string text = tvxtest::PdfText(pdf);
  for (const char* expected :
       {"Materialdata", "Geometri grafisk", "Geometri for last og plate", "Dekketykkelse", "Krefter",
        "Strekkarmering i X-retningen", "Strekkarmering i Z-retningen", "Minimumsarmering", "Innersøyle (6.39)",
        "vRd,c", "vRD,max", "Asw,min", "Programmet kontrollerer ikke største senteravstander"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  EXPECT_EQ(Count(text, "Resultater etter EN1992"), 2);
  // u1 = 1600 + 4 pi 250 = 4742 mm and u0 = 1600 mm stand in the first table.
  EXPECT_NE(text.find("4 742"), std::string::npos);
  EXPECT_NE(text.find("1 600"), std::string::npos);
  EXPECT_NE(text.find("C30 / 37"), std::string::npos);
  // Greek symbols print as Greek: the material factors, β and ρ in the
  // results' heads and in their legend, not their Latin names.
  for (const char* greek :
       {"γc", "γs", "εcu2", "β", "ρ", "Multiplikator β i beregningen av skjærspenning", "Formel for beregning av β"})
    EXPECT_NE(text.find(greek), std::string::npos) << greek;
  for (const char* latin : {"Beta", "Rho", "gc", "ecu2"}) EXPECT_EQ(text.find(latin), std::string::npos) << latin;
#endif
}
