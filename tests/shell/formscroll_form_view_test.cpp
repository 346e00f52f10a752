// A form view in a window smaller than its form scrolls: scroll bars show
// where the form outgrows the window (never in a stretched dimension, never
// for a grid that fills the view), scrolling moves the controls and keeps
// them at their form places, the wheel scrolls the form, and a control the
// keyboard gives the focus to is brought into view, while a mouse click
// scrolls nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <vector>

#include "framework/shell/alpha_views.h"
#include "framework/shell/spread_control.h"
#include "platform/ui/child_scroller.h"
#include "platform/ui/fonts.h"
#include "platform/ui/ui_resources.h"

namespace {

constexpr UINT kTallForm = 29960, kGridOnlyForm = 29961, kGridLastForm = 29962;
constexpr int kTopEdit = 1811, kGrid = 1812, kBottomEdit = 1813;

// Two edits far apart with a grid between them, and a grid alone.
const char kTemplates[] = R"(DIALOG 29960 0 0 200 200 ""
  CONTROL 1811 "Edit" 0x50810080 "" 10 10 60 12
  CONTROL 1812 "SPR32X30_SpreadSheet" 0x50810000 "3" 10 30 150 60
  CONTROL 1813 "Edit" 0x50810080 "" 120 180 60 12
END
DIALOG 29961 0 0 200 200 ""
  CONTROL 1812 "SPR32X30_SpreadSheet" 0x50810000 "3" 10 10 150 60
END
DIALOG 29962 0 0 200 200 ""
  CONTROL 1811 "Edit" 0x50810080 "" 10 10 60 12
  CONTROL 1813 "Edit" 0x50810080 "" 10 100 60 12
  CONTROL 1812 "SPR32X30_SpreadSheet" 0x50810000 "3" 10 130 150 60
END
)";

class FlaggedView : public CHvnAlfaFormView {
 public:
  FlaggedView(UINT templateId, int flags) : CHvnAlfaFormView(templateId) {
    for (int flag : {TVX_FORM_STRETCH_WIDTH, TVX_FORM_STRETCH_HEIGHT}) m_formData.SetFlag(flag, (flags & flag) != 0);
  }
};

// A form view of the template filling a shown, active window of the size.
class Shown {
 public:
  Shown(UINT templateId, int flags, CSize size) {
    EXPECT_TRUE(TvxRegisterResourceText(kTemplates));
    EXPECT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, size.cx, size.cy}, nullptr, 0));
    QWidget* w = top.GetWidget();
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w, 1000);
    view = std::make_unique<FlaggedView>(templateId, flags);
    EXPECT_TRUE(view->CreateView(&top, 1, {0, 0, size.cx, size.cy}));
    view->GetWidget()->show();
    view->OnInitialUpdate();
    QApplication::processEvents();
  }
  ~Shown() {
    view.reset();
    top.DestroyWindow();
    QApplication::processEvents();
  }
  CTvxChildScroller& Scroller() { return *view->GetScroller(); }
  CWnd* Control(int id) { return view->GetDlgItem(id); }
  CRect Place(int id) { return Control(id)->GetWindowRect(); }
  void Resize(CSize size) { view->MoveWindow({0, 0, size.cx, size.cy}); }

  CWnd top;
  std::unique_ptr<FlaggedView> view;
};

CSize FormSize() { return {TvxDialogUnitsToPixelsX(200), TvxDialogUnitsToPixelsY(200)}; }

int BarExtent() {
  QScrollBar probe;
  return probe.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &probe);
}

bool Visible(Shown& shown, int id) {
  const CRect r = shown.Place(id), client = shown.view->GetClientRect();
  return r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom;
}

TEST(FormScroll, BarsShowWhereTheFormOutgrowsTheWindowOrAStretchedDimensionItsLeastSize) {
  const CSize form = FormSize();
  const int bar = BarExtent();
  constexpr int both = TVX_FORM_STRETCH_WIDTH | TVX_FORM_STRETCH_HEIGHT;
  // A stretched width still shows the bottom edit whole (its right edge and the margin).
  const int editReach = TvxDialogUnitsToPixelsX(180) + TvxDialogUnitsToPixelsX(4);
  struct Case {
    const char* name;
    UINT templateId;
    int flags;
    CSize window;
    bool horizontal, vertical;
    int leastWidth = 0;
  };
  const Case cases[] = {
      {"fixed, window larger", kTallForm, 0, {form.cx + 40, form.cy + 40}, false, false},
      {"fixed, window smaller", kTallForm, 0, {form.cx - 60, form.cy - 60}, true, true},
      {"fixed, only shorter", kTallForm, 0, {form.cx + 40, form.cy - 60}, false, true},
      // The vertical bar takes the room the form's width needed.
      {"fixed, shorter and barely wider", kTallForm, 0, {form.cx + bar / 2, form.cy - 60}, true, true},
      {"fixed, narrower and barely taller", kTallForm, 0, {form.cx - 60, form.cy + bar / 2}, true, true},
      // The edit under the grid keeps its place: a lower window scrolls to it.
      {"height stretched, smaller", kTallForm, TVX_FORM_STRETCH_HEIGHT, {form.cx - 60, form.cy - 60}, true, true},
      {"height stretched, taller", kTallForm, TVX_FORM_STRETCH_HEIGHT, {form.cx - 60, form.cy + 60}, true, false},
      // The bottom edit would be cut: the stretched width scrolls to it.
      {"width stretched, smaller",
       kTallForm,
       TVX_FORM_STRETCH_WIDTH,
       {form.cx - 60, form.cy - 60},
       true,
       true,
       editReach},
      {"width stretched, wide enough",
       kTallForm,
       TVX_FORM_STRETCH_WIDTH,
       {editReach + bar, form.cy - 60},
       false,
       true,
       editReach},
      // The grid stretches over the edit under it; the rest fits.
      {"both stretched, smaller", kTallForm, both, {form.cx - 60, form.cy - 60}, false, false},
      {"a grid alone, smaller", kGridOnlyForm, 0, {80, 60}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown shown(c.templateId, c.flags, {400, 400});
    shown.Resize(c.window);
    CTvxChildScroller& scroller = shown.Scroller();
    EXPECT_EQ(scroller.IsBarShown(SB_HORZ), c.horizontal);
    EXPECT_EQ(scroller.IsBarShown(SB_VERT), c.vertical);
    // The bars take their part of the client area.
    const CSize client{c.window.cx - (c.vertical ? bar : 0), c.window.cy - (c.horizontal ? bar : 0)};
    EXPECT_EQ(shown.view->GetClientRect(), (CRect{0, 0, client.cx, client.cy}));
    // A stretched dimension has the client's extent, the others the form's.
    const bool fill = c.templateId == kGridOnlyForm;
    const bool wide = fill || (c.flags & TVX_FORM_STRETCH_WIDTH), tall = fill || (c.flags & TVX_FORM_STRETCH_HEIGHT);
    // A height stretched alone keeps at least the form's where controls lie under the grid.
    const int height = !tall ? form.cy : wide ? client.cy : std::max(client.cy, form.cy);
    EXPECT_EQ(shown.view->GetScrollSize(), (CSize{wide ? std::max(client.cx, c.leastWidth) : form.cx, height}));
  }
}

TEST(FormScroll, AGridStretchedToTheHeightGrowsAboveTheControlsUnderItAndTheHorizontalBar) {
  const CSize form = FormSize();
  Shown shown(kTallForm, TVX_FORM_STRETCH_HEIGHT, {400, 400});
  const int gridBefore = shown.Place(kGrid).bottom, gap = shown.Place(kBottomEdit).top - gridBefore;
  shown.Resize({form.cx - 60, form.cy + 100});
  ASSERT_TRUE(shown.Scroller().IsBarShown(SB_HORZ));
  ASSERT_FALSE(shown.Scroller().IsBarShown(SB_VERT));
  // The grid takes what the window gained; the edit under it moves down with
  // the bottom edge and stays above the bar.
  EXPECT_GT(shown.Place(kGrid).bottom, gridBefore);
  EXPECT_EQ(shown.Place(kBottomEdit).top - shown.Place(kGrid).bottom, gap);
  EXPECT_EQ(shown.Place(kBottomEdit).bottom,
            shown.view->GetClientRect().bottom - (form.cy - TvxDialogUnitsToPixelsY(192)));
}

// A form stretched both ways whose last control is a grid, in a pane lower
// than the grid's top: the grid keeps its headings and a row, and the form
// scrolls to it; a taller pane stretches it again without bars.
TEST(FormScroll, AGridStretchedBelowAShortPaneKeepsItsHeadingAndARowWithinReachOfTheBar) {
  constexpr int both = TVX_FORM_STRETCH_WIDTH | TVX_FORM_STRETCH_HEIGHT;
  Shown shown(kGridLastForm, both, {400, 400});
  auto* grid = DynamicDowncast<CSpreadSheet>(CWnd::FromWidget(shown.Control(kGrid)->GetWidget()));
  ASSERT_NE(grid, nullptr);
  const CSize least = grid->GetLeastSize();
  ASSERT_GT(least.cy, 0);
  const int gridTop = shown.Place(kGrid).top;
  struct Step {
    const char* name;
    int height;
    bool bar;
  };
  const Step steps[] = {
      {"lower than the grid's top", gridTop - 20, true},
      {"tall", gridTop + 300, false},
      {"low again", gridTop + least.cy / 2, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    shown.Resize({400, step.height});
    CTvxChildScroller& scroller = shown.Scroller();
    EXPECT_EQ(scroller.IsBarShown(SB_VERT), step.bar);
    EXPECT_FALSE(scroller.IsBarShown(SB_HORZ));
    const CSize client = scroller.GetClientSize();
    // Never shorter than its headings and a row; in a tall pane down to the bottom.
    EXPECT_GE(shown.Place(kGrid).Height(), least.cy);
    if (!step.bar) {
      EXPECT_EQ(shown.Place(kGrid).bottom, client.cy);
    }
    // The bar's end shows the whole grid.
    scroller.ScrollToPosition({0, 100000});
    EXPECT_TRUE(Visible(shown, kGrid));
    EXPECT_LE(shown.Place(kGrid).bottom, client.cy);
    scroller.ScrollToPosition({0, 0});
  }
  // The keyboard reaches the grid too: Tab from the edit above scrolls it into view.
  shown.Control(kBottomEdit)->SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(shown.Control(kGrid)->HasFocus());
  EXPECT_TRUE(Visible(shown, kGrid));
}

TEST(FormScroll, ScrollingMovesEveryControlByTheSameStepWithinTheFormsRange) {
  const CSize form = FormSize();
  Shown shown(kTallForm, 0, {form.cx - 50, form.cy - 80});
  CTvxChildScroller& scroller = shown.Scroller();
  const CSize client = scroller.GetClientSize();
  std::vector<CRect> before;
  for (int id : {kTopEdit, kGrid, kBottomEdit}) before.push_back(shown.Place(id));
  const auto expectShiftedBy = [&](CPoint shift) {
    int i = 0;
    for (int id : {kTopEdit, kGrid, kBottomEdit}) {
      const CRect r = before[static_cast<size_t>(i++)];
      EXPECT_EQ(shown.Place(id), (CRect{r.left - shift.x, r.top - shift.y, r.right - shift.x, r.bottom - shift.y}))
          << id;
    }
  };
  scroller.ScrollToPosition({20, 45});
  expectShiftedBy({20, 45});
  // Past the end stops at the form's far edges.
  scroller.ScrollToPosition({5000, 5000});
  const CPoint end{form.cx - client.cx, form.cy - client.cy};
  EXPECT_EQ(scroller.GetScrollPosition(), end);
  expectShiftedBy(end);
  // The user's drag of a bar does the same.
  const auto bars = shown.view->GetWidget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly);
  for (QScrollBar* bar : bars)
    if (bar->orientation() == Qt::Vertical) bar->setValue(10);
  EXPECT_EQ(scroller.GetScrollPosition(), (CPoint{end.x, 10}));
  expectShiftedBy({end.x, 10});
  // A window that grows over the whole form puts everything back in place.
  shown.Resize({form.cx + 30, form.cy + 30});
  EXPECT_EQ(scroller.GetScrollPosition(), (CPoint{0, 0}));
  expectShiftedBy({0, 0});
}

TEST(FormScroll, TheWheelOverTheFormScrollsItDown) {
  const CSize form = FormSize();
  Shown shown(kTallForm, 0, {form.cx + 30, form.cy / 2});
  QWidget* w = shown.view->GetWidget();
  const QPointF at(w->width() - 30, 5);  // beside the controls
  QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(w, &wheel);
  EXPECT_GT(shown.Scroller().GetScrollPosition().y, 0);
}

TEST(FormScroll, TabAndBacktabBringTheFocusedControlIntoViewAndAClickScrollsNothing) {
  const CSize form = FormSize();
  Shown shown(kTallForm, 0, {form.cx / 2, form.cy / 2});
  ASSERT_TRUE(Visible(shown, kTopEdit));
  ASSERT_FALSE(Visible(shown, kBottomEdit));
  // Tab walks the grid's three cells of its one row, then leaves it.
  shown.Control(kGrid)->SetFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(shown.Control(kBottomEdit)->HasFocus());
  EXPECT_TRUE(Visible(shown, kBottomEdit));
  EXPECT_FALSE(Visible(shown, kTopEdit));
  // Backtab into the grid, back over its cells and on to the top edit, which shows again.
  for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_TRUE(shown.Control(kTopEdit)->HasFocus());
  EXPECT_TRUE(Visible(shown, kTopEdit));
  // A click on the part of the bottom edit that shows focuses it where it is.
  const CSize client = shown.Scroller().GetClientSize();
  const CRect edit = shown.Place(kBottomEdit);
  const CPoint at = shown.Scroller().GetScrollPosition();
  const CPoint cut{at.x + edit.right - client.cx - 20, at.y + edit.bottom - client.cy - 4};
  shown.Scroller().ScrollToPosition(cut);
  ASSERT_EQ(shown.Scroller().GetScrollPosition(), cut);
  QTest::mouseClick(shown.Control(kBottomEdit)->GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 3));
  EXPECT_TRUE(shown.Control(kBottomEdit)->HasFocus());
  EXPECT_EQ(shown.Scroller().GetScrollPosition(), cut);
}

}  // namespace
