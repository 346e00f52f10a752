// The sketches in the help pane: the sketch row shows the sketch of the
// field being edited with that field's strokes in the highlight colour, the
// explanation row the field's prompt, and the column sketches turn with the
// shape of the pane. Checked on the pixels of the painted rows (offscreen).
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "beam/statics_ui/beam_sketch.h"
#include "beam/statics_ui/beam_sketch_ids.h"
#include "beam/statics_ui/beam_sketch_sections.h"
#include "framework/shell/help_pane.h"
#include "platform/ui/frame.h"
#include "platform/ui/ui_resources.h"

void tvx_strings_beam_link();
void tvx_resources_shared_link();
void tvx_resources_beam_link();

namespace sketchtest {
namespace {

const char kFrameMenu[] = R"(MENU 29970
  POPUP "&Fil"
    ITEM 100 "&Ny"
  END
END
)";

// Where pixels of a colour lie in a picture.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
  int Width() const { return count ? right - left + 1 : 0; }
  int Height() const { return count ? bottom - top + 1 : 0; }
};

template <class Pick>
Box Where(const QImage& image, Pick pick) {
  Box box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (pick(image.pixelColor(x, y))) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
        ++box.count;
      }
  return box;
}

bool IsHighlight(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

class SketchPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvx_strings_beam_link();
    tvx_resources_shared_link();
    tvx_resources_beam_link();
    ASSERT_TRUE(TvxRegisterResourceText(kFrameMenu));
    ASSERT_TRUE(m_frame.LoadFrame(29970));
    ASSERT_TRUE(m_pane.Create(&m_frame, "Hjelp", 29971));
  }
  void TearDown() override {
    m_pane.DestroyWindow();
    m_frame.DestroyWindow();
  }
  // The painted sketch row of a pane of that size.
  QImage SketchRow(int width, int height, const char* picture) {
    m_pane.MoveWindow(CRect{0, 0, width, height});
    QImage image = m_pane.GetRowView(0)->GetWidget()->grab().toImage();
    if (const char* folder = std::getenv("TVX_SKETCH_PICTURES"))
      image.save(QDir(QString::fromUtf8(folder)).filePath(QString::fromUtf8(picture) + ".png"));
    return image;
  }
  // The explanation row sets its text as it paints.
  std::string Explanation() {
    CHelpAllView* row = m_pane.GetRowView(1);
    row->GetWidget()->grab();
    return row->GetDlgItem(IDC_TVX_HELP_TEXT)->GetWindowText();
  }

  CFrameWnd m_frame;
  CHelpDockingWnd m_pane;
};

TEST_F(SketchPaneTest, TheSketchRowHighlightsTheStrokesOfTheFieldBeingEdited) {
  CHovedGeomTegneInfo geometry;
  m_pane.SetHelpObject(&geometry, 208, 0, IDC_SKETCH_SUPPORT_GRID, -1);
  QImage plain = SketchRow(300, 600, "geometry");
  const QColor back = plain.pixelColor(0, 0);
  EXPECT_GT(Where(plain, [&](const QColor& c) { return c != back; }).count, 1000);
  EXPECT_EQ(Where(plain, IsHighlight).count, 0);

  // The span length "L" runs along under the beam, the axis distance "S" up its left side.
  m_pane.SetHelpObject(&geometry, 208, 0, IDC_SKETCH_SPAN_GRID, IDS_SKETCH_SPAN_LENGTH);
  EXPECT_EQ(Explanation(), "Spennvidde");
  const Box length = Where(SketchRow(300, 600, "geometry-span-length"), IsHighlight);
  ASSERT_GT(length.count, 0);
  EXPECT_GT(length.Width(), 3 * length.Height());
  m_pane.SetHelpObject(&geometry, 208, 0, IDC_SKETCH_SPAN_GRID, IDS_SKETCH_AXIS_DISTANCE);
  EXPECT_EQ(Explanation(), "Avstand til akse");
  const Box axis = Where(SketchRow(300, 600, "geometry-axis-distance"), IsHighlight);
  ASSERT_GT(axis.count, 0);
  EXPECT_GT(axis.Height(), axis.Width());
  EXPECT_LT(axis.right, length.left + length.Width() / 4);  // left of the beam
}

TEST_F(SketchPaneTest, EverySketchPaintsInsideItsRowWithoutHighlightWhenNoFieldIsItsOwn) {
  CHovedLastTegneInfo loads;
  CKrefterTegneInfo forces;
  CForskyvningerTegneInfo displacements;
  COpplKrefterTegneInfo reactions;
  CRudalTegneInfoTB tBeam;
  CRudalTegneInfoDek slab;
  CTegneInfo* sketches[] = {&loads, &forces, &displacements, &reactions, &tBeam, &slab};
  const char* names[] = {"loads", "forces", "displacements", "reactions", "t-beam", "slab"};
  for (size_t i = 0; i < std::size(sketches); ++i) {
    m_pane.SetHelpObject(sketches[i], 208, 0, 1, 1);
    const QImage row = SketchRow(320, 500, names[i]);
    const QColor back = row.pixelColor(0, 0);
    const Box drawn = Where(row, [&](const QColor& c) { return c != back; });
    EXPECT_GT(drawn.count, 500) << names[i];
    EXPECT_EQ(Where(row, IsHighlight).count, 0) << names[i];
  }
}

TEST_F(SketchPaneTest, AColumnSketchTurnsWithThePaneAndHighlightsBothOuterDiameters) {
  CRudalTegneInfoSSGeom column;
  m_pane.SetHelpObject(&column, 211, 0, IDS_SKETCH_COLUMN_OUTER_DIAMETER, IDS_SKETCH_COLUMN_OUTER_DIAMETER);
  EXPECT_EQ(Explanation(), "Ytre søylediameter");
  // A wide row: the two "dy" dimensions lie side by side under the section and the side view.
  const Box wide = Where(SketchRow(600, 400, "column-wide"), IsHighlight);
  ASSERT_GT(wide.count, 0);
  EXPECT_GT(wide.Width(), 2 * wide.Height());
  // A tall, narrow row: the section moves above the side view, so do its dimensions.
  const Box tall = Where(SketchRow(160, 1200, "column-tall"), IsHighlight);
  ASSERT_GT(tall.count, 0);
  EXPECT_GT(tall.Height(), tall.Width());
}

TEST_F(SketchPaneTest, ASketchThatGoesLeavesThePaneWithoutOne) {
  {
    CHovedGeomTegneInfo geometry;
    m_pane.SetHelpObject(&geometry, 208, 0, IDC_SKETCH_SPAN_GRID, IDS_SKETCH_SPAN_LENGTH);
    EXPECT_EQ(m_pane.GetHelpObject(), &geometry);
  }
  EXPECT_EQ(m_pane.GetHelpObject(), nullptr);
  // The next paint shows an empty row.
  const QImage row = SketchRow(300, 600, "gone");
  const QColor back = row.pixelColor(0, 0);
  EXPECT_EQ(Where(row, [&](const QColor& c) { return c != back; }).count, 0);
}

}  // namespace
}  // namespace sketchtest
