// The explanatory sketches of the footings forms, drawn on a recording
// surface: the sample's figure block and outline, the labels each kind shows
// and, for the field being edited (a control, or a grid and its column's
// prompt), exactly the strokes of that field's element highlighted; nothing
// highlighted while no field of the sketch is edited, and every pen, brush
// and text colour given back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/footings/ui/footings_dialogs_ids.h"
#include "programs/footings/ui/geo_sketches.h"
#include "tests/beam_ui/sketch_recorder.h"

using sketchtest::SketchRecorder;

namespace {

struct Case {
  const char* name;
  int model;
  GeoSketchKind kind;
  int control;
  int column;                            // the prompt id a grid reports; for a control its own id
  std::vector<std::string> highlighted;  // labels of the highlighted strokes, or the strokes themselves
};

SketchRecorder Record(CTegneInfo& sketch, int width = 400, int height = 300) {
  SketchRecorder d;
  auto* geo = dynamic_cast<CGeoTegneInfo*>(&sketch);
  EXPECT_NE(geo, nullptr);
  if (geo) geo->DrawSketch(d, width, height);
  return d;
}

// The labels of the highlighted strokes in drawing order, or, where no
// highlighted stroke has a label (bars), the strokes' recordings.
std::vector<std::string> HighlightedLabels(const SketchRecorder& d) {
  std::vector<std::string> labels, strokes;
  for (const sketchtest::Stroke& s : d.strokes) {
    if (!s.Highlighted()) continue;
    if (!s.text.empty()) labels.push_back(s.text);
    strokes.push_back(s.what);
  }
  return labels.empty() ? strokes : labels;
}

void ExpectBalanced(const SketchRecorder& d) {
  EXPECT_EQ(d.OpenPens(), 0);
  EXPECT_EQ(d.OpenBrushes(), 0);
  EXPECT_EQ(d.OpenTextColours(), 0);
  EXPECT_EQ(d.unmatchedRestores, 0);
  EXPECT_EQ(d.figuresOpen, 0);
}

}  // namespace

TEST(FootingsSketches, TheEditedFieldHighlightsItsElementOnly) {
  const std::vector<Case> cases = {
      // Wall geometry: each dimension by its own edit.
      {"wall H", 0, GEO_SKETCH_GEOM, 1148, 1148, {"H"}},
      {"wall D", 0, GEO_SKETCH_GEOM, 1152, 1152, {"D"}},
      {"wall hw", 0, GEO_SKETCH_GEOM, 1156, 1156, {"hw"}},
      {"wall B", 0, GEO_SKETCH_GEOM, 1160, 1160, {"B"}},
      {"wall b", 0, GEO_SKETCH_GEOM, 1164, 1164, {"b"}},
      {"wall c", 0, GEO_SKETCH_GEOM, 1168, 1168, {"c"}},
      {"wall ct", 0, GEO_SKETCH_GEOM, 1172, 1172, {"ct"}},
      {"wall t", 0, GEO_SKETCH_GEOM, 1176, 1176, {"t"}},
      {"wall tg beta", 0, GEO_SKETCH_GEOM, 1180, 1180, {"tg beta"}},
      // Wall load case: the arrows (p labels the first of its row).
      {"wall N", 0, GEO_SKETCH_LAST, 1508, 1508, {"N"}},
      {"wall H load", 0, GEO_SKETCH_LAST, 1516, 1516, {"H"}},
      {"wall p", 0, GEO_SKETCH_LAST, 1520, 1520, {"p"}},
      {"wall M", 0, GEO_SKETCH_LAST, 1512, 1512, {"M"}},
      // Wall bars: a bar-layer grid its layer, the minimum grid's bottom
      // columns the bottom of the slab and the back of the wall together.
      {"wall slab bottom grid", 0, GEO_SKETCH_STAR, 2004, 1324, {"polyline 75,175 75,75 2925,75 2925,175"}},
      {"wall front diameter", 0, GEO_SKETCH_STAR, 3012, 3012, {"polyline 400,125 825,125 1025,2925"}},
      {"wall minimum bottom spacing",
       0,
       GEO_SKETCH_STAR,
       2180,
       1440,
       {"polyline 75,175 75,75 2925,75 2925,175", "polyline 1650,125 1175,125 1175,2925"}},
      {"wall calculated x2", 0, GEO_SKETCH_BERLAST, IDC_FOOTINGS_CASE_LOADS, 3184, {"x2"}},
      {"wall bearing B0", 0, GEO_SKETCH_GRUNN, 2225, IDS_GEO_STABILITY_PROMPT_FIRST + 1, {"B0"}},
      {"wall stability B0", 0, GEO_SKETCH_GRUNN, 2158, IDS_GEO_STABILITY_PROMPT_FIRST + 1, {"B0"}},
      {"wall bearing EksX", 0, GEO_SKETCH_GRUNN, 2225, IDS_GEO_STABILITY_PROMPT_FIRST + 2, {"EksX"}},
      {"wall crack moment", 0, GEO_SKETCH_KAPAS, 2231, 3228, {"M+"}},
      {"wall shear", 0, GEO_SKETCH_KAPAS, 2183, 24612, {"T"}},
      // Pad geometry: B, b and bx in the plan and in the section.
      {"pad B", 1, GEO_SKETCH_GEOM, 1200, 1200, {"B", "B"}},
      {"pad L", 1, GEO_SKETCH_GEOM, 1204, 1204, {"L"}},
      {"pad bx", 1, GEO_SKETCH_GEOM, 1208, 1208, {"bx", "bx"}},
      {"pad Dw", 1, GEO_SKETCH_GEOM, 1252, 1252, {"Dw"}},
      {"pad Hz", 1, GEO_SKETCH_LAST, 1540, 1540, {"Hz"}},
      {"pad N", 1, GEO_SKETCH_LAST, 1524, 1524, {"N"}},
      // The column bars; the length direction's top layer in the plan only.
      {"pad column bars",
       1,
       GEO_SKETCH_STAR,
       3064,
       3064,
       {"polyline 2850,125 3050,125 3050,2000", "polyline 3450,125 3250,125 3250,2000"}},
      {"pad top along", 1, GEO_SKETCH_STAR, 2171, 1328, {"polyline 400,75 400,2925"}},
      {"pad x1", 1, GEO_SKETCH_BERLAST, IDC_FOOTINGS_CASE_LOADS, 3172, {"x1"}},
      {"pad EksZ", 1, GEO_SKETCH_GRUNN, 2225, IDS_GEO_STABILITY_PROMPT_FIRST + 12, {"EksZ"}},
      {"pad column normal force", 1, GEO_SKETCH_KAPAS, 2178, 24626, {"NEdG"}},
      {"pad strip moments", 1, GEO_SKETCH_KAPAS, 2182, 24602, {"M+", "M+"}},
      // Strip.
      {"strip bx", 2, GEO_SKETCH_GEOM, 1212, 1212, {"bx"}},
      {"strip b", 2, GEO_SKETCH_GEOM, 1228, 1228, {"b"}},
      {"strip Hx", 2, GEO_SKETCH_LAST, 1536, 1536, {"Hx"}},
      {"strip top bars", 2, GEO_SKETCH_STAR, 2006, 1340, {"polyline 75,225 75,325 1925,325 1925,225"}},
      {"strip minimum bottom area", 2, GEO_SKETCH_STAR, 2181, 1464, {"polyline 75,175 75,75 1925,75 1925,175"}},
      {"strip EksX", 2, GEO_SKETCH_GRUNN, 2225, IDS_GEO_STABILITY_PROMPT_FIRST + 2, {"EksX"}},
      {"strip moment", 2, GEO_SKETCH_KAPAS, 2182, 24607, {"M+"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CTegneInfo> sketch = GeoMakeSketch(c.model, c.kind);
    sketch->SetCurrent(nullptr, 0, c.control, c.column);
    // A wide pane: the pad's section stands right of the plan at x 2400.
    SketchRecorder d = Record(*sketch, 400, 300);
    EXPECT_EQ(HighlightedLabels(d), c.highlighted);
    ExpectBalanced(d);
  }
}

TEST(FootingsSketches, NoFieldOfTheSketchHighlightsNothing) {
  for (int model = 0; model < 3; ++model)
    for (GeoSketchKind kind :
         {GEO_SKETCH_GEOM, GEO_SKETCH_LAST, GEO_SKETCH_STAR, GEO_SKETCH_BERLAST, GEO_SKETCH_GRUNN, GEO_SKETCH_KAPAS}) {
      SCOPED_TRACE(testing::Message() << "model " << model << " kind " << kind);
      std::unique_ptr<CTegneInfo> sketch = GeoMakeSketch(model, kind);
      // The name field of a load case, which no element marks.
      sketch->SetCurrent(nullptr, 0, 1504, 1504);
      SketchRecorder d = Record(*sketch);
      EXPECT_TRUE(d.Highlighted().empty());
      EXPECT_FALSE(d.strokes.empty());
      ExpectBalanced(d);
    }
}

TEST(FootingsSketches, EachKindShowsItsLabels) {
  struct Labels {
    int model;
    GeoSketchKind kind;
    std::vector<std::string> labels;
  };
  const std::vector<Labels> table = {
      {0, GEO_SKETCH_GEOM, {"t", "D", "hw", "H", "B", "b", "c", "ct", "tg beta"}},
      {0, GEO_SKETCH_LAST, {"N", "H", "M", "p"}},
      {0, GEO_SKETCH_BERLAST, {"x1", "x2"}},
      {0, GEO_SKETCH_GRUNN, {"B0", "EksX"}},
      {1, GEO_SKETCH_GEOM, {"L", "l", "bz", "B", "b", "bx", "t", "Dw", "D", "B", "b", "bx"}},
      {1, GEO_SKETCH_LAST, {"N", "Hx", "Mz", "Hz", "Mx"}},
      {1, GEO_SKETCH_GRUNN, {"B0", "L0", "EksX", "EksZ"}},
      {2, GEO_SKETCH_GEOM, {"t", "Dw", "D", "B", "bx", "b"}},
      {2, GEO_SKETCH_LAST, {"N", "Hx", "Mz"}},
  };
  for (const Labels& l : table) {
    SCOPED_TRACE(testing::Message() << "model " << l.model << " kind " << l.kind);
    std::unique_ptr<CTegneInfo> sketch = GeoMakeSketch(l.model, l.kind);
    SketchRecorder d = Record(*sketch);
    EXPECT_EQ(d.Labels(), l.labels);
  }
}

TEST(FootingsSketches, TheSampleWallAndThePadsFigureFollowThePane) {
  std::unique_ptr<CTegneInfo> wall = GeoMakeSketch(0, GEO_SKETCH_GEOM);
  SketchRecorder w = Record(*wall);
  ASSERT_EQ(w.figures.size(), 1u);
  EXPECT_EQ(w.figures[0].width, 1000);
  EXPECT_FLOAT_EQ(w.figures[0].x0, 600);
  EXPECT_FLOAT_EQ(w.figures[0].y0, 800);
  EXPECT_FLOAT_EQ(w.figures[0].worldWidth, 4937);
  EXPECT_FLOAT_EQ(w.figures[0].worldHeight, 4482);
  EXPECT_NE(w.Find("poly 0,0 3000,0 3000,500 1250,500 1250,3000 950,3000 750,500 0,500 0,0"), nullptr);
  EXPECT_NE(w.Find("line 1250,3000 3000,3350"), nullptr);  // the backfill surface

  // Wider than high: section right of the plan; higher than wide: above it.
  std::unique_ptr<CTegneInfo> pad = GeoMakeSketch(1, GEO_SKETCH_GEOM);
  SketchRecorder wide = Record(*pad, 500, 300);
  ASSERT_EQ(wide.figures.size(), 1u);
  EXPECT_EQ(wide.figures[0].width, 2000);
  EXPECT_FLOAT_EQ(wide.figures[0].worldWidth, 5600);
  EXPECT_FLOAT_EQ(wide.figures[0].worldHeight, 3800);
  EXPECT_NE(wide.Find("rect 2400,0 4400,500"), nullptr);
  SketchRecorder tall = Record(*pad, 300, 500);
  ASSERT_EQ(tall.figures.size(), 1u);
  EXPECT_EQ(tall.figures[0].height, 2000);
  EXPECT_FLOAT_EQ(tall.figures[0].worldWidth, 2800);
  EXPECT_FLOAT_EQ(tall.figures[0].worldHeight, 7600);
  EXPECT_NE(tall.Find("rect 0,4000 2000,4500"), nullptr);
  // Both show the plan with the column.
  EXPECT_NE(wide.Find("rect 600,2150 900,1850"), nullptr);
  EXPECT_NE(tall.Find("rect 600,2150 900,1850"), nullptr);

  // A model that does not exist gets a plain sketch that draws nothing.
  std::unique_ptr<CTegneInfo> none = GeoMakeSketch(7, GEO_SKETCH_GEOM);
  EXPECT_EQ(dynamic_cast<CGeoTegneInfo*>(none.get()), nullptr);
}
