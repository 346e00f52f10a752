// The explanatory sketches of the beam sheets and of the column sections:
// which strokes the field being edited highlights, the labels each sketch
// shows, the outlines in their drawing order, the figure blocks, and that
// every pen, brush and text colour a sketch selects is put back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_sketch.h"
#include "beam/statics_ui/beam_sketch_ids.h"
#include "beam/statics_ui/beam_sketch_sections.h"
#include "tests/beam_ui/sketch_recorder.h"

namespace sketchtest {
namespace {

using Strokes = std::vector<std::string>;

// Creates a sketch from its runtime class name, so the tables below can list sketches as plain
// strings. The caller owns the object. A name with no registered class gives an empty pointer,
// hence the null assertion before each use.
std::unique_ptr<CTegneInfo> Make(const char* className) {
  const CRuntimeClass* cls = CRuntimeClass::FromName(className);
  return std::unique_ptr<CTegneInfo>(cls ? DynamicDowncast<CTegneInfo>(cls->CreateObject()) : nullptr);
}

// Bridges the two sketch families, whose DrawSketch calls take different arguments: width and
// height reach only the column sections, and the beam sketches ignore them. The default of 400 by
// 200 is a wide window, which the expected section coordinates around x = -400 depend on. A sketch
// of neither family would record no strokes at all.
void DrawInto(CTegneInfo& sketch, SketchRecorder& recorder, int width = 400, int height = 200) {
  if (auto* beam = DynamicDowncast<CHovedTegneInfo>(&sketch)) beam->DrawSketch(recorder);
  if (auto* section = DynamicDowncast<CRudalTegneInfo>(&sketch)) section->DrawSketch(recorder, width, height);
}

// Run after a finished drawing. A count above zero means a pen, brush, text colour or figure was
// left open, or something was restored that had not been selected. `where` names the failing table
// row, since the checks run inside loops.
void ExpectBalanced(const SketchRecorder& r, const std::string& where) {
  EXPECT_EQ(r.OpenPens(), 0) << where;
  EXPECT_EQ(r.OpenBrushes(), 0) << where;
  EXPECT_EQ(r.OpenTextColours(), 0) << where;
  EXPECT_EQ(r.unmatchedRestores, 0) << where;
  EXPECT_EQ(r.figuresOpen, 0) << where;
}

// The two facing moment arcs with their arrows about x = 500. An arc lists two corners of its
// bounding box, then its start and end points. The pairs at the span ends are the same shape moved
// 330 sideways: 500 becomes 170 or 830, and 300 becomes -30 or 630.
const Strokes kMomentPair500 = {"arc 300,225 500,25 400,25 400,225", "arrow 500,225 400,225 M",
                                "arc 500,225 700,25 600,225 600,25", "arrow 500,225 600,225 M"};

// Each row makes one field current, draws the sketch and compares the complete list of highlighted
// strokes, so an extra highlight fails just as a missing one does. Some fields own several
// strokes: 1132 marks both x1 dimensions, for example.
TEST(BeamSketchHighlight, TheFieldBeingEditedHighlightsOnlyItsOwnStrokes) {
  struct Case {
    const char* sketch;
    // The field number alone does not decide the highlight. Field 1052 marks the X dimension in
    // group 2000 but nothing in group 2001. The column sketches have no separate grid number, so
    // their rows repeat the field as the group.
    int group, field;
    // Strokes in drawing order, since the lists are compared element by element. An empty list
    // asserts that nothing is highlighted.
    Strokes highlighted;
  } cases[] = {
      // Main geometry.
      {"CHovedGeomTegneInfo", 0, 0, {}},
      {"CHovedGeomTegneInfo", 2001, 1036, {"dim 250,-50 800,-50 L"}},
      {"CHovedGeomTegneInfo", 2000, 1052, {"dim 0,-100 800,-100 X"}},
      {"CHovedGeomTegneInfo", 2000, 1040, {"rect 700,0 900,350"}},
      {"CHovedGeomTegneInfo", 2000, 1056, {"dim 150,850 350,850 Xb"}},
      {"CHovedGeomTegneInfo", 2000, 1060, {"dim 800,600 900,600 Avvik"}},
      {"CHovedGeomTegneInfo", 2001, 1084, {"dim -50,550 -50,400 S"}},
      {"CHovedGeomTegneInfo", 2000, 1096, {"line 100,150 400,150", "arrow 100,150 100,100", "arrow 400,150 400,100"}},
      {"CHovedGeomTegneInfo", 2000, 1100, {"line 100,750 400,750", "arrow 100,750 100,700", "arrow 400,750 400,700"}},
      // The three section columns are one highlight group.
      {"CHovedGeomTegneInfo", 2001, 1068, {"line 450,300 450,600", "arrow 450,300 500,300", "arrow 450,600 500,600"}},
      {"CHovedGeomTegneInfo", 2001, 1080, {"line 450,300 450,600", "arrow 450,300 500,300", "arrow 450,600 500,600"}},
      {"CHovedGeomTegneInfo", 2001, 1694, {"line 450,300 450,600", "arrow 450,300 500,300", "arrow 450,600 500,600"}},
      // A support column's prompt in the span grid, the whole support grid.
      {"CHovedGeomTegneInfo", 2001, 1052, {}},
      {"CHovedGeomTegneInfo", 2000, -1, {}},
      // Single loads.
      {"CHovedLastTegneInfo", 2012, 1120, {"rect 200,100 900,150"}},
      {"CHovedLastTegneInfo", 2012, 1132, {"dim 200,225 300,225 x1", "dim 200,525 500,525 x1"}},
      {"CHovedLastTegneInfo", 2012, 1136, {"dim 225,300 225,500 q1/P/M", "dim 425,600 425,800 q1/P/M"}},
      {"CHovedLastTegneInfo", 2012, 1144, {"dim 300,225 700,225 x2"}},
      {"CHovedLastTegneInfo", 2012, 1148, {"dim 775,300 775,400 q2"}},
      {"CHovedLastTegneInfo", 2012, 1124, {"poly 300,500 300,300 700,300 700,400", "arrow 500,800 500,600"}},
      // Span and section forces.
      {"CKrefterTegneInfo", 2005, 1424, {"dim 70,-75 500,-75 x"}},
      {"CKrefterTegneInfo", 2006, 1490, {"dim 70,-75 500,-75 x"}},
      {"CKrefterTegneInfo", 2005, 1428, kMomentPair500},
      {"CKrefterTegneInfo", 2006, 1498, kMomentPair500},
      {"CKrefterTegneInfo", 2006, 1522, kMomentPair500},
      {"CKrefterTegneInfo", 2006, 1510, {"arrow 450,200 450,50 V", "arrow 550,50 550,200 V"}},
      {"CKrefterTegneInfo", 2006, 1494, {"arrow 450,200 450,50 V", "arrow 550,50 550,200 V"}},
      {"CKrefterTegneInfo",
       2005,
       1436,
       {"arc -30,225 170,25 70,25 70,225", "arrow 170,225 70,225 M", "arc 170,225 370,25 270,225 270,25",
        "arrow 170,225 270,225 M"}},
      {"CKrefterTegneInfo", 2005, 1432, {"arrow 120,200 120,50 V", "arrow 220,50 220,200 V"}},
      {"CKrefterTegneInfo",
       2005,
       1444,
       {"arc 630,225 830,25 730,25 730,225", "arrow 830,225 730,225 M", "arc 830,225 1030,25 930,225 930,25",
        "arrow 830,225 930,225 M"}},
      {"CKrefterTegneInfo", 2005, 1440, {"arrow 780,200 780,50 V", "arrow 880,50 880,200 V"}},
      // Displacements.
      {"CForskyvningerTegneInfo", 2003, 1260, {"dim 290,30 290,100 fmax"}},
      {"CForskyvningerTegneInfo", 2003, 1264, {"dim 290,30 290,100 fmax"}},
      {"CForskyvningerTegneInfo", 2003, 1268, {"dim 710,150 710,220 fmin"}},
      // Support reactions: the moments of the columns, the support forces.
      {"COpplKrefterTegneInfo", 2004, 1336, {"arc 400,500 600,300 600,400 400,400", "arrow 400,500 400,400 M"}},
      {"COpplKrefterTegneInfo", 2004, 1376, {"arc 400,500 600,300 600,400 400,400", "arrow 400,500 400,400 M"}},
      {"COpplKrefterTegneInfo", 2004, 1332, {"arrow 500,500 500,400 N"}},
      {"COpplKrefterTegneInfo", 2004, 1368, {"arrow 500,500 500,400 N"}},
      // Columns: the field is its own group (section at -400, 0 in a wide window).
      {"CRudalTegneInfoRSGeom", 1722, 1722, {"dim -440,50 -440,150 b"}},
      {"CRudalTegneInfoRSGeom", 1718, 1718, {"dim -400,-40 -200,-40 h", "dim 0,-40 200,-40 h"}},
      {"CRudalTegneInfoSSGeom", 1730, 1730, {"dim -400,-80 -200,-80 dy", "dim 0,-40 200,-40 dy"}},
      {"CRudalTegneInfoSSGeom", 1734, 1734, {"dim -350,-40 -250,-40 di"}},
      {"CRudalTegneInfoSSGeom", 1722, 1722, {}},
  };
  // Every row gets a new sketch and a new recorder, so neither the current field nor recorded
  // strokes can carry over from the row before.
  for (const Case& c : cases) {
    const std::string where = std::string(c.sketch) + " " + std::to_string(c.group) + "/" + std::to_string(c.field);
    std::unique_ptr<CTegneInfo> sketch = Make(c.sketch);
    ASSERT_NE(sketch, nullptr) << where;
    // The current field must be set before drawing, because the highlight is chosen while the
    // strokes are being drawn.
    sketch->SetCurrent(nullptr, 0, c.group, c.field);
    SketchRecorder r;
    DrawInto(*sketch, r);
    EXPECT_EQ(r.Highlighted(), c.highlighted) << where;
    ExpectBalanced(r, where);
    // The flag has to be down again once drawing ends; left set, it would still be on when the
    // same sketch is next drawn.
    EXPECT_FALSE(sketch->m_bHighlighting) << where;
  }
}

// Labels are compared in drawing order with their repeats. The section forces give x first, then
// M, M, V, V for each of three places, 13 labels in all. CRudalTegneInfoRB has none.
TEST(BeamSketchLabels, EachSketchShowsItsLettersNotNumbers) {
  struct Case {
    const char* sketch;
    Strokes labels;
  } cases[] = {
      {"CHovedGeomTegneInfo", {"X", "Xb", "Avvik", "L", "S"}},
      {"CHovedLastTegneInfo", {"x1", "x1", "q1/P/M", "q1/P/M", "x2", "q2"}},
      {"CKrefterTegneInfo", {"x", "M", "M", "V", "V", "M", "M", "V", "V", "M", "M", "V", "V"}},
      {"CForskyvningerTegneInfo", {"fmax", "fmin"}},
      {"COpplKrefterTegneInfo", {"M", "N"}},
      {"CRudalTegneInfoRSGeom", {"b", "h", "h"}},
      {"CRudalTegneInfoSSGeom", {"dy", "dy", "di"}},
      {"CRudalTegneInfoRB", {}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CTegneInfo> sketch = Make(c.sketch);
    ASSERT_NE(sketch, nullptr) << c.sketch;
    SketchRecorder r;
    DrawInto(*sketch, r);
    EXPECT_EQ(r.Labels(), c.labels) << c.sketch;
    // SetCurrent was not called here, so a freshly made sketch must draw without any highlight.
    EXPECT_TRUE(r.Highlighted().empty()) << c.sketch;
    ExpectBalanced(r, c.sketch);
  }
}

// Checks one dimension and one force as samples. The force's arrow and its letter must share one
// colour, so both the pen and the text colour are compared.
TEST(BeamSketchLabels, DimensionLabelsAreDrawnInTheDimensionColoursAndForcesInThePointLoadColour) {
  CHovedGeomTegneInfo geometry;
  SketchRecorder r;
  geometry.DrawSketch(r);
  const Stroke* span = r.Find("dim 250,-50 800,-50 L");
  // The lookup goes by the stroke's full text, coordinates and label included. Moving the
  // dimension in the sketch therefore stops the test here, before the pointer is used.
  ASSERT_NE(span, nullptr);
  EXPECT_EQ(span->penColour, RGB(0, 0, 0));
  EXPECT_EQ(r.LastFlags(), 35);
  COpplKrefterTegneInfo reactions;
  SketchRecorder f;
  reactions.DrawSketch(f);
  const Stroke* force = f.Find("arrow 500,500 500,400 N");
  ASSERT_NE(force, nullptr);
  EXPECT_EQ(force->penColour, RGB(128, 0, 128));
  EXPECT_EQ(force->textColour, RGB(128, 0, 128));
  EXPECT_EQ(f.LastFlags(), 0x20);
}

// A sketch of a derived sheet adds a column of its own to the moments at the section.
class CSectionForcesWithOwnColumn : public CKrefterTegneInfo {
 public:
  // The base sketch calls this hook while drawing, once for each part of the section forces. The
  // override handles only its own column and does not call the base version; the base's columns
  // are still highlighted, as the end of the test below shows.
  void HighlightGroup(CTvxDrawing* drawing, int part) override {
    parts.push_back(part);
    if (part == 1) HighlightField(drawing, IDC_SKETCH_SECTION_FORCE_GRID, 4711, true);
  }
  // Parts in the order the hook was called. Nothing clears the list, so it grows with every
  // drawing of the same object.
  std::vector<int> parts;
};

// Column 4711 is unknown to the base class, so a highlight for it can come only from the override.
// The same group and column are then given to a plain base sketch as a counter-check.
TEST(BeamSketchHighlight, ADerivedSketchAddsItsColumnsToAPartOfTheSectionForces) {
  CSectionForcesWithOwnColumn derived;
  derived.SetCurrent(nullptr, 0, IDC_SKETCH_SECTION_FORCE_GRID, 4711);
  SketchRecorder r;
  derived.DrawSketch(r);
  EXPECT_EQ(r.Highlighted(), kMomentPair500);
  // Must be checked before `derived` is drawn a second time, because the second drawing appends
  // its parts to the same list.
  EXPECT_EQ(derived.parts, (std::vector<int>{0, 1, 2}));
  ExpectBalanced(r, "derived");
  // The base sketch does not know the column.
  CKrefterTegneInfo base;
  base.SetCurrent(nullptr, 0, IDC_SKETCH_SECTION_FORCE_GRID, 4711);
  SketchRecorder b;
  base.DrawSketch(b);
  EXPECT_TRUE(b.Highlighted().empty());
  // The derived one still highlights the base's own columns.
  derived.SetCurrent(nullptr, 0, IDC_SKETCH_SECTION_FORCE_GRID, IDS_SKETCH_MAX_MOMENT);
  // The sketch object is reused, so this also shows that a later SetCurrent replaces the earlier
  // field. The new recorder keeps the first drawing's strokes out of the comparison.
  SketchRecorder again;
  derived.DrawSketch(again);
  EXPECT_EQ(again.Highlighted(), kMomentPair500);
}

// All five beam sketches share one frame. Block and world are both square, 500 to 1100 in each
// direction, so shapes keep their proportions. A change to the frame of any one of them fails
// here.
TEST(BeamSketchFigure, TheBeamSheetsDrawInOneSquareFigureBlock) {
  for (const char* name : {"CHovedGeomTegneInfo", "CHovedLastTegneInfo", "CKrefterTegneInfo", "CForskyvningerTegneInfo",
                           "COpplKrefterTegneInfo"}) {
    std::unique_ptr<CTegneInfo> sketch = Make(name);
    ASSERT_NE(sketch, nullptr) << name;
    SketchRecorder r;
    DrawInto(*sketch, r);
    // Asserts the count before figures[0] is read, and also rules out a sketch that opens a second
    // block.
    ASSERT_EQ(r.figures.size(), 1u) << name;
    const Figure& f = r.figures[0];
    EXPECT_EQ(f.width, 500);
    EXPECT_EQ(f.height, 500);
    EXPECT_EQ(f.marginX, 10);
    EXPECT_EQ(f.marginY, 10);
    EXPECT_FLOAT_EQ(f.x0, 100);
    EXPECT_FLOAT_EQ(f.y0, 100);
    EXPECT_FLOAT_EQ(f.worldWidth, 1100);
    EXPECT_FLOAT_EQ(f.worldHeight, 1100);
    EXPECT_EQ(f.flags, 52);
  }
}

// A square window counts as wide: 300 by 300 gives the same figure as 400 by 200. In the tall
// layout the block and world sides swap, and the section moves from -400,50 to 0,450 with its size
// of 200 by 100 unchanged. The scale stays 1.25 both ways, from 1000/800 and 500/400.
TEST(BeamSketchFigure, AWideWindowPutsTheSectionBesideTheSideViewATallOneAboveIt) {
  struct Case {
    int width, height;
    // Filled by position: width, height, margins, origin, world size, flags. Reordering the
    // members of Figure would silently give these rows another meaning. In the wide layout x0 is
    // 480, which is the tall layout's 80 plus the 400 the section reaches to the left.
    Figure figure;
    std::string section;
  } cases[] = {
      {400, 200, {1000, 500, 40, 40, 480, 80, 800, 400, 52}, "rect -400,50 -200,150"},
      {300, 300, {1000, 500, 40, 40, 480, 80, 800, 400, 52}, "rect -400,50 -200,150"},
      {200, 400, {500, 1000, 40, 40, 80, 80, 400, 800, 52}, "rect 0,450 200,550"},
  };
  for (const Case& c : cases) {
    CRudalTegneInfoRS column;
    SketchRecorder r;
    column.DrawSketch(r, c.width, c.height);
    ASSERT_EQ(r.figures.size(), 1u);
    const Figure& f = r.figures[0];
    // The nine members are put into float vectors so that one comparison covers them all and a
    // failure prints both figures whole. The integers are small enough to be exact as floats.
    EXPECT_EQ(std::vector<float>({float(f.width), float(f.height), float(f.marginX), float(f.marginY), f.x0, f.y0,
                                  f.worldWidth, f.worldHeight, float(f.flags)}),
              std::vector<float>({float(c.figure.width), float(c.figure.height), float(c.figure.marginX),
                                  float(c.figure.marginY), c.figure.x0, c.figure.y0, c.figure.worldWidth,
                                  c.figure.worldHeight, float(c.figure.flags)}))
        << c.width << "x" << c.height;
    ASSERT_FALSE(r.strokes.empty());
    // The section is the first stroke drawn, so its rectangle alone tells which layout was chosen.
    EXPECT_EQ(r.strokes[0].what, c.section) << c.width << "x" << c.height;
  }
}

// Order matters because a filled shape covers what was drawn before it. In CRudalTegneInfoTB the
// rectangle to 300,200 comes before the one to 300,150; the other way round, the larger would hide
// the smaller.
TEST(BeamSketchOutline, EachSectionIsDrawnInItsOrderBesideItsSideView) {
  // Section origin (-400, 0): a wide window.
  const Strokes bracket = {"line 20,-40 20,240", "arrow 20,-40 60,-40", "arrow 20,240 60,240"};
  // The column counterpart of the bracket, lying along x instead of y. Both run 40 past the side
  // view's 0 to 200, hence -40 and 240. CRudalTegneInfoDek uses neither: its slab spans 50 to 150,
  // so its lines run from 10 to 190.
  const Strokes columnMarker = {"line -40,180 240,180", "arrow -40,180 -40,140", "arrow 240,180 240,140"};
  // Takes the first list by value and appends to that copy, so the shared marker lists stay
  // unchanged for the other rows. The marker is thereby expected after the outline.
  auto join = [](Strokes a, const Strokes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* sketch;
    Strokes strokes;
  } cases[] = {
      {"CRudalTegneInfoRB", join({"rect -400,0 -300,200", "rect 0,0 200,200", "line 200,240 200,-40"}, bracket)},
      {"CRudalTegneInfoTB", join({"poly -300,0 -300,150 -400,150 -400,200 -100,200 -100,150 -200,150 -200,0 -300,0",
                                  "rect 0,0 300,200", "rect 0,0 300,150", "line 300,240 300,-40"},
                                 bracket)},
      {"CRudalTegneInfoVB",
       join({"poly -400,0 -400,200 -250,200 -300,0 -400,0", "rect 0,0 200,200", "line 200,240 200,-40"}, bracket)},
      {"CRudalTegneInfoDek",
       {"rect -400,50 -200,150", "line -400,190 -400,10", "line -200,190 -200,10", "rect 0,50 200,150",
        "line 200,190 200,10", "line 20,10 20,190", "arrow 20,10 60,10", "arrow 20,190 60,190"}},
      {"CRudalTegneInfoRS", join({"rect -400,50 -200,150", "rect 0,0 200,200", "line -40,0 240,0"}, columnMarker)},
      {"CRudalTegneInfoSS",
       join({"ellipse -400,0 -200,200", "ellipse -350,50 -250,150", "rect 0,0 200,200", "line -40,0 240,0"},
            columnMarker)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CTegneInfo> sketch = Make(c.sketch);
    ASSERT_NE(sketch, nullptr) << c.sketch;
    SketchRecorder r;
    DrawInto(*sketch, r, 400, 200);
    // Keeps only the text of each stroke. Pens and brushes are left to the next test, so a colour
    // change does not fail this one.
    Strokes drawn;
    for (const Stroke& s : r.strokes) drawn.push_back(s.what);
    EXPECT_EQ(drawn, c.strokes) << c.sketch;
    ExpectBalanced(r, c.sketch);
  }
}

// Uses the T-shaped section because it has both fills, a dashed cut line and a marker in one
// drawing.
TEST(BeamSketchOutline, SectionsCutLinesAndMarkersHaveTheirOwnPensAndBrushes) {
  CRudalTegneInfoTB tBeam;
  SketchRecorder r;
  tBeam.DrawSketch(r, 400, 200);
  // `beam` and `axis` have the same value but separate roles: one is a fill, the other the
  // marker's pen colour.
  const COLORREF support = RGB(192, 192, 192), beam = RGB(128, 128, 128), axis = RGB(128, 128, 128);
  struct Expect {
    std::string what;
    int penStyle;
    // A brush of 0 means the fill is not checked, as for the lines. A black fill therefore cannot
    // be expected through this table.
    COLORREF penColour, brush;
  } expected[] = {
      {"poly -300,0 -300,150 -400,150 -400,200 -100,200 -100,150 -200,150 -200,0 -300,0", PS_SOLID, 0, support},
      {"rect 0,0 300,200", PS_SOLID, 0, support},
      {"rect 0,0 300,150", PS_SOLID, 0, beam},
      {"line 300,240 300,-40", PS_DASH, 0, 0},
      {"line 20,-40 20,240", PS_SOLID, axis, 0},
  };
  for (const Expect& e : expected) {
    const Stroke* s = r.Find(e.what);
    ASSERT_NE(s, nullptr) << e.what;
    EXPECT_EQ(s->penStyle, e.penStyle) << e.what;
    EXPECT_EQ(s->penColour, e.penColour) << e.what;
    if (e.brush) {
      EXPECT_EQ(s->brushColour, e.brush) << e.what;
    }
  }
  CForskyvningerTegneInfo displacements;
  SketchRecorder d;
  displacements.DrawSketch(d);
  // The deflected shape is looked up by its bounding box and end points, 80,100 and 500,100. Its
  // dashed pen sets it apart from strokes drawn solid.
  const Stroke* deflected = d.Find("arc -60,730 640,30 80,100 500,100");
  ASSERT_NE(deflected, nullptr);
  EXPECT_EQ(deflected->penStyle, PS_DASH);
}

}  // namespace
}  // namespace sketchtest
