// The cross-section pane: the slab strip, rectangle and T-beam drawn to
// scale with their dimensions, following the geometry the tree selects.
#include <gtest/gtest.h>

#include "engine/concrete/geometry.h"
#include "engine/concrete/geometry_beam.h"
#include "programs/rcgirder/model/rcg_geometry.h"
#include "programs/rcgirder/ui/rcg_geometry_view.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/beam_ui/tables_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"

namespace {

using GeometryView = rcgui::WindowTest;

// The list makes the record itself, so its class follows the kind: rectangle, T-beam or slab.
// Append returns the position, and GetAt reads the record back from there, so callers edit the one
// the list holds and do not delete it.
CTvxRecord* AddGeometry(rcgui::Girder& g, int kind) {
  CTvxRecordList* list = g.run->GetGeometries();
  return CTvxRecordList::GetAt(list->Append(list->CreateRecord(kind, CTGeomTvxRec::colType), 0, nullptr));
}

// Labels come out in drawing order, so comparing two lists also checks the order of the
// dimensions. Searching backwards from position 0 can match only at the start, which makes rfind a
// prefix test.
std::vector<std::string> DimensionLabels(const sketchtest::SketchRecorder& r) {
  std::vector<std::string> labels;
  for (const sketchtest::Stroke& s : r.strokes)
    if (s.what.rfind("dim ", 0) == 0) labels.push_back(s.text);
  return labels;
}

// The figure frames the section with a tenth of its larger side around it
// (a slab as a metre strip); mode 1 leaves room on the left.
TEST_F(GeometryView, TheSketchFramesEachKindAndNamesItsDimensions) {
  struct Case {
    int kind;
    int mode;
    sketchtest::Figure figure;
    std::vector<std::string> labels;
  };
  // The frames follow from the sizes set below. Rectangle 300 x 600: the margin is 60, giving 300
  // + 60 = 360 by 600 + 60 = 660; mode 1 adds 90 on the left, so 60 becomes 150 and 360 becomes
  // 450. T-beam: 500 + 300 + 400 = 1200 wide, margin 120, giving 1200 + 2 * 120 = 1440 by 600 +
  // 120 = 720. Slab: a strip 1000 wide and 250 thick, margin 100, giving 1100 by 350.
  const Case cases[] = {
      {BET_GEOM_RECTANGLE, 0, {500, 500, 40, 40, 60, 60, 360, 660, 52}, {"h = %.0f", "b = %.0f"}},
      {BET_GEOM_RECTANGLE, 1, {500, 500, 40, 40, 150, 60, 450, 660, 52}, {"h = %.0f", "b = %.0f"}},
      {BET_GEOM_TEE,
       0,
       {1000, 1000, 40, 40, 240, 120, 1440, 720, 52},
       {"h = %.0f", "t = %.0f", "bfv = %.0f", "b = %.0f", "bfh = %.0f"}},
      {BET_GEOM_SLAB, 0, {500, 500, 40, 40, 100, 100, 1100, 350, 52}, {"t = %.0f"}},
  };
  for (const Case& c : cases) {
    rcgui::Girder g(c.kind == BET_GEOM_SLAB ? 2 : 1);
    CTvxRecord* geometry = AddGeometry(g, c.kind);
    ASSERT_NE(geometry, nullptr) << c.kind;
    // The downcasts pick the branch by the record's real class. The sizes must stay in step with
    // the table above, whose frames are worked out from them.
    if (auto* rect = DynamicDowncast<CBRBjeTGTvxRec>(geometry)) {
      rect->m_width = 300;
      rect->m_height = 600;
    } else if (auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(geometry)) {
      tee->m_web = 300;
      tee->m_height = 600;
      tee->m_flange = 200;
      tee->m_left = 500;
      tee->m_right = 400;
    } else if (auto* slab = DynamicDowncast<CBDekkTGTvxRec>(geometry)) {
      slab->m_thickness = 250;
    }
    sketchtest::SketchRecorder r;
    // Beginning the sketch sets up the figure and drawing adds the strokes, both on one recorder.
    // Exactly one figure afterwards shows that drawing does not start another.
    ASSERT_TRUE(RcgBeginSketch(r, *geometry, c.mode)) << c.kind;
    RcgDrawSketch(r, *geometry, false, nullptr);
    ASSERT_EQ(r.figures.size(), 1u);
    const sketchtest::Figure& f = r.figures[0];
    EXPECT_EQ(f.width, c.figure.width) << c.kind;
    EXPECT_FLOAT_EQ(f.x0, c.figure.x0) << c.kind << " mode " << c.mode;
    EXPECT_FLOAT_EQ(f.y0, c.figure.y0) << c.kind;
    EXPECT_FLOAT_EQ(f.worldWidth, c.figure.worldWidth) << c.kind;
    EXPECT_FLOAT_EQ(f.worldHeight, c.figure.worldHeight) << c.kind;
    EXPECT_EQ(f.flags, 52);
    EXPECT_EQ(DimensionLabels(r), c.labels) << c.kind;
    // Every pen selected while drawing must be put back, and no restore may come without its save.
    EXPECT_EQ(r.OpenPens(), 0) << c.kind;
    EXPECT_EQ(r.unmatchedRestores, 0) << c.kind;
    // Bare: the outline alone.
    sketchtest::SketchRecorder bare;
    // Drawing works on a recorder where no sketch was begun, since the strokes are recorded apart
    // from the figure.
    RcgDrawSketch(bare, *geometry, true, nullptr);
    EXPECT_TRUE(DimensionLabels(bare).empty()) << c.kind;
    EXPECT_FALSE(bare.strokes.empty()) << c.kind;
  }
}

// The T-beam's outline runs round web and flanges back to its start.
TEST_F(GeometryView, TheTBeamOutlineClosesRoundWebAndFlanges) {
  rcgui::Girder g;
  auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(AddGeometry(g, BET_GEOM_TEE));
  ASSERT_NE(tee, nullptr);
  tee->m_web = 300;
  tee->m_height = 600;
  tee->m_flange = 200;
  tee->m_left = 500;
  tee->m_right = 400;
  sketchtest::SketchRecorder r;
  RcgDrawSketch(r, *tee, true, nullptr);
  ASSERT_FALSE(r.strokes.empty());
  // The web starts where the left flange ends, at 500, and ends at 500 + 300 = 800. The flange
  // underside lies at 600 - 200 = 400 and its right end at 800 + 400 = 1200. The ninth point
  // repeats the first and closes the outline.
  EXPECT_EQ(r.strokes[0].what, "polyline 500,0 800,0 800,400 1200,400 1200,600 0,600 0,400 500,400 500,0");
}

int DrawnPixels(CWnd& view) { return rcgui::DrawnPixels(rcgui::Painted(view, "rcg-geometry.png")); }

TEST_F(GeometryView, ThePaneShowsTheFirstGeometryAndNothingWithoutOne) {
  rcgui::Girder empty;
  tablestest::Shown<CGeomGraphView> none(empty, 400, 300);
  EXPECT_EQ(none.view->GetGeometry(), nullptr);
  // The return value tells whether a geometry is shown: false here, true for the same call on the
  // filled girder below.
  EXPECT_FALSE(none.view->OnCurrentRecordChanged(nullptr));
  EXPECT_EQ(DrawnPixels(*none.view), 0);

  rcgui::Girder g;
  CTvxRecord* first = AddGeometry(g, BET_GEOM_RECTANGLE);
  // The second geometry gives the pane a choice, so showing the first one is a real result.
  AddGeometry(g, BET_GEOM_TEE);
  tablestest::Shown<CGeomGraphView> shown(g, 400, 300);
  EXPECT_EQ(shown.view->GetGeometry(), first);
  // The limit only separates a drawn section from an empty pane; it is no exact count.
  EXPECT_GT(DrawnPixels(*shown.view), 200);
  // A selection without a node keeps the shown geometry.
  EXPECT_TRUE(shown.view->OnCurrentRecordChanged(nullptr));
  EXPECT_EQ(shown.view->GetGeometry(), first);
}

}  // namespace
