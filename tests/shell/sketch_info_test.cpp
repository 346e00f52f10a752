// Sketches: which strokes the current input highlights, one pen pushed per
// highlight, and a destroyed sketch leaving its pane.
#include <gtest/gtest.h>

#include "framework/shell/sketch_info.h"
#include "tests/graphics/mock_drawing.h"

using ::testing::_;
using ::testing::NiceMock;

namespace {

class Pane : public CTvxSketchPane {
 public:
  CTegneInfo* GetHelpObject() const override { return current; }
  void ForgetHelpObject() override { current = nullptr; }
  CTegneInfo* current = nullptr;
};

TEST(SketchHighlight, TheCurrentGroupAndFieldChooseTheStrokes) {
  struct Case {
    int currentGroup, currentField, group, field;
    bool highlighted;
  } cases[] = {
      {10, 12, 10, 12, true},                           // the field being edited
      {10, 12, 10, -1, true},                           // strokes of the whole group
      {10, 12, 10, 13, false},                          // another field of the group
      {10, 12, 11, 12, false},                          // the same field id in another group
      {10, -1, 10, -1, true},                           // whole group current: group strokes only
      {10, -1, 10, 12, false}, {10, 10, 99, 10, true},  // a group that is its own field
  };
  for (const Case& c : cases) {
    CTegneInfo sketch;
    sketch.SetCurrent(nullptr, 0, c.currentGroup, c.currentField);
    NiceMock<MockDrawing> drawing;
    EXPECT_CALL(drawing, SelectPen(PS_SOLID, 2, RGB(255, 0, 0), true)).Times(c.highlighted ? 1 : 0);
    EXPECT_CALL(drawing, SetTextColor(RGB(255, 0, 0), true)).Times(c.highlighted ? 1 : 0);
    EXPECT_CALL(drawing, RestorePen()).Times(c.highlighted ? 1 : 0);
    EXPECT_CALL(drawing, RestoreTextColor()).Times(c.highlighted ? 1 : 0);
    sketch.HighlightField(&drawing, c.group, c.field, true);
    sketch.HighlightField(&drawing, c.group, c.field, false);
    EXPECT_FALSE(sketch.m_bHighlighting);
  }
}

TEST(SketchHighlight, ASecondBeginPushesNothingAndOneEndRestores) {
  CTegneInfo sketch;
  sketch.SetCurrent(nullptr, 0, 10, 12);
  NiceMock<MockDrawing> drawing;
  EXPECT_CALL(drawing, SelectPen(_, _, _, _)).Times(1);
  EXPECT_CALL(drawing, RestorePen()).Times(1);
  sketch.HighlightField(&drawing, 10, 12, true);
  sketch.HighlightField(&drawing, 10, -1, true);
  sketch.HighlightField(&drawing, 10, 12, false);
  EXPECT_FALSE(sketch.m_bHighlighting);
}

TEST(SketchPane, ADestroyedSketchLeavesThePaneWithout) {
  Pane pane;
  auto* shown = new CTegneInfo;
  CTegneInfo other;
  shown->SetCurrent(&pane, 0, 1, 1);
  other.SetCurrent(&pane, 0, 1, 1);
  pane.current = shown;
  delete shown;
  EXPECT_EQ(pane.current, nullptr);
  pane.current = &other;
  {
    CTegneInfo stale;
    stale.SetCurrent(&pane, 0, 1, 1);
  }
  EXPECT_EQ(pane.current, &other);  // only the sketch it shows is forgotten
}

}  // namespace
