// The layer texts of a reinforcement section's cross-section: each group of
// layers named beside the section's left edge at the level of its bars, in
// a column of the figure of its own, clear of the outline and of each other.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_figure.h"
#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/section.h"
#include "engine/concrete/stirrup.h"
#include "engine/statics/beam_builder.h"
#include "programs/rcgirder/ui/rcg_section_views.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"

namespace {

using RcgSectionLabels = rcgui::WindowTest;

void AddLayer(CTvxRecordList* list, float phi, int n, float edge, int bundle) {
  auto* layer = DynamicDowncast<CBTArmSTvxRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
  ASSERT_NE(layer, nullptr);
  layer->StoreFloat(phi, CBTArmSTvxRec::colDiameter);
  layer->StoreInt(n, CBTArmSTvxRec::colCount);
  layer->StoreFloat(edge, CBTArmSTvxRec::colEdgeDistance);
  layer->StoreInt(bundle, CBTArmSTvxRec::colBundle);
}

// A text's box in world units, measured with the label font (8 pt Arial)
// at the scale the printer gives the recorded figure.
struct Box {
  std::string text;
  float left, bottom, right, top;
};

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::vector<Box> TextBoxes(const sketchtest::SketchRecorder& r) {
  const sketchtest::Figure& f = r.figures.at(0);
  // World units per paper mm: the world fitted into the inner area (tenths of mm).
  const float scale = std::max(f.worldWidth / (static_cast<float>(f.width - 2 * f.marginX) / 10),
                               f.worldHeight / (static_cast<float>(f.height - 2 * f.marginY) / 10));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(100);
  const QFontMetricsF metrics(font);
  const float em = 8 * 25.4f / 72;  // mm
  std::vector<Box> boxes;
  for (const sketchtest::Stroke& s : r.strokes) {
    if (s.text.empty() || s.what.rfind("arrow", 0) != 0) continue;
    const float width =
        static_cast<float>(metrics.horizontalAdvance(QString::fromStdString(s.text))) / 100 * em * scale;
    const float height = static_cast<float>(metrics.height()) / 100 * em * scale;
    // Right-aligned at the arrow's end, above it or (0x80) below it.
    const float bottom = s.flags & 0x80 ? s.y2 - height : s.y2;
    boxes.push_back({s.text, s.x2 - width, bottom, s.x2, bottom + height});
  }
  return boxes;
}

// A 300 x 600 beam, its bottom with 4ø25 and two bundles of four ø25 above
// them, its top with 2ø16, stirrups ø10 c 200 with a cover of 30.
TEST_F(RcgSectionLabels, EachLayerIsNamedBesideTheSectionClearOfTheOutlineAndTheOtherTexts) {
  struct Case {
    float bundleEdge;  // edge distance of the bundles
    bool lowestBelow;  // the 4ø25 text turned under its line
  };
  // Levels (edge + equivalent diameter / 2): 4ø25 at 40 + 12.5 = 52.5; the
  // bundles at edge + 25 sqrt(4) / 2 = edge + 25; 2ø16 at 600 - 40 - 8 = 552;
  // the stirrup's text at 0.5555556 x 600 = 333.33, from its left leg,
  // drawn through the outermost bars' centres: the 2ø16 at the side cover
  // 45 + 8 = 53.
  // At 60 the bundles' level, 85, lies 32.5 above the 4ø25 one: some 2 mm on
  // paper (15.7 units a mm), less than a line of 8 pt text.
  for (const Case c : {Case{60, true}, Case{200, false}}) {
    SCOPED_TRACE(c.bundleEdge);
    rcgui::Girder g(1);
    auto* geometry = g.AddSection<CBRBjeTGTvxRec>(BET_GEOM_RECTANGLE);
    ASSERT_NE(geometry, nullptr);
    geometry->m_width = 300;
    geometry->m_height = 600;
    CBeamBuilder(g.run).UniformBeam(1, 6000, 20);
    g.doc.AddCalcState(g.CalculateStatics());
    auto* point = DynamicDowncast<CBetongTverr>(g.Span(0)->GetSections()->GetRecord(1));
    ASSERT_NE(point, nullptr);
    auto* bottom = DynamicDowncast<CTvxRecordList>(point->GetList(BET_LIST_PROVIDED_BOTTOM));
    auto* top = DynamicDowncast<CTvxRecordList>(point->GetList(BET_LIST_PROVIDED_TOP));
    ASSERT_TRUE(bottom && top);
    bottom->RemoveAll(0, nullptr);
    top->RemoveAll(0, nullptr);
    AddLayer(bottom, 25, 4, 40, 1);
    AddLayer(bottom, 25, 2, c.bundleEdge, 4);
    AddLayer(top, 16, 2, 40, 1);
    CTvxRecordList* stirrups = point->GetList(BET_LIST_PROVIDED_STIRRUPS);
    ASSERT_NE(stirrups, nullptr);
    stirrups->RemoveAll(0, nullptr);
    CTvxRecord* stirrup = CTvxRecordList::GetAt(stirrups->Append(nullptr, 0, nullptr));
    ASSERT_NE(stirrup, nullptr);
    stirrup->StoreFloat(10, CBTArmBTvxRec::colDiameter);
    stirrup->StoreFloat(30, CBTArmBTvxRec::colCover);
    stirrup->StoreFloat(200, CBTArmBTvxRec::colSpacing);
    stirrup->StoreInt(2, CBTArmBTvxRec::colLegs);

    sketchtest::SketchRecorder r;
    ASSERT_TRUE(RcgDrawSectionPoint(r, point, 0, "A"));
    ASSERT_EQ(r.figures.size(), 1u);
    const float bundleLevel = c.bundleEdge + 25;
    struct Expected {
      std::string text;
      float level;
      float from;  // the leader's start: beyond it for a layer's last bar
      bool bars;
    };
    const Expected expected[] = {{"4Ø25", 52.5f, 150, true},
                                 {"2x4Ø25", bundleLevel, 150, true},
                                 {"2Ø16", 552, 150, true},
                                 {"BØ10cc200", 333.333f, 53, false}};
    std::vector<const sketchtest::Stroke*> labels;
    for (const sketchtest::Stroke& s : r.strokes)
      if (s.what.rfind("arrow", 0) == 0 && !s.text.empty()) labels.push_back(&s);
    ASSERT_EQ(labels.size(), 4u);
    for (const Expected& e : expected) {
      auto it =
          std::find_if(labels.begin(), labels.end(), [&e](const sketchtest::Stroke* s) { return s->text == e.text; });
      ASSERT_NE(it, labels.end()) << e.text;
      const sketchtest::Stroke& s = **it;
      // Led from the layer's last bar (the stirrup's leg) at its level to
      // just left of the edge, in the bar texts' colour, without an arrow head.
      EXPECT_NEAR(s.y1, e.level, 0.01f) << e.text;
      EXPECT_NEAR(s.y2, e.level, 0.01f) << e.text;
      if (e.bars)
        EXPECT_GT(s.x1, e.from) << e.text;
      else
        EXPECT_NEAR(s.x1, e.from, 0.01f) << e.text;
      EXPECT_LT(s.x2, 0.0f) << e.text;
      EXPECT_EQ(s.flags & ~0x80, 0x4040) << e.text;
      EXPECT_EQ(s.textColour, BeamColour(16)) << e.text;
    }
    // The stirrup's line runs through the corner bars' centres: the 2ø16 at
    // 53 and 300 - 53 = 247, the 4ø25's level 52.5 and the 2ø16's 552.
    EXPECT_NE(r.Find("rect 53,552 247,52.5"), nullptr);
    // Only a text that would run into the one above goes under its line.
    for (const sketchtest::Stroke* s : labels)
      EXPECT_EQ((s->flags & 0x80) != 0, s->text == "4Ø25" && c.lowestBelow) << s->text;

    const std::vector<Box> boxes = TextBoxes(r);
    const sketchtest::Figure& f = r.figures[0];
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      // Outside the outline (x from 0 to 300) and inside the figure's world.
      EXPECT_LT(b.right, 0.0f) << b.text;
      EXPECT_GE(b.left, -f.x0) << b.text;
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(Overlap(b, boxes[j])) << b.text << " and " << boxes[j].text;
    }
    EXPECT_EQ(r.OpenPens(), 0);
    EXPECT_EQ(r.OpenTextColours(), 0);
    EXPECT_EQ(r.unmatchedRestores, 0);
  }
}

}  // namespace
