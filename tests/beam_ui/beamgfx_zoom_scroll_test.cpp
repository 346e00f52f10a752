// The graphic input window as the user zooms and scrolls it: the zoom
// commands and the options reach it from the main frame, Ctrl+wheel zooms,
// the wheel and the scroll-bar arrows scroll by lines, and a document opens
// with its beam fitted to the window.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_graphics.h"
#include "platform/ui/frame.h"
#include "tests/beam_ui/beam_fixture.h"

namespace beamtest {
namespace {

class GraphicZoomTest : public BeamUiTest {
 protected:
  void SetUp() override {
    BeamUiTest::SetUp();
    Start();
    doc = &NewDocument();
    BuildBeam(2);
    ASSERT_TRUE(FindItem(Tree()->GetTreeCtrl(), "Hovedgeometri").Select());
    frame = ActiveFrame() ? DynamicDowncast<CKnuteOpplKBGrafFrame>(ActiveFrame()->GetEmbeddedFrame()) : nullptr;
    ASSERT_NE(frame, nullptr);
    view = frame->GetInputView();
    QWidget* main = m_app->GetMainFrame()->GetWidget();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, 1000));
    view->SetFocus();
    QCoreApplication::processEvents();
  }
  bool Enabled(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    m_app->GetMainFrame()->UpdateCommand(ui);
    return ui.m_bEnabled;
  }
  // A turn of the wheel over the view (120 a notch) with the keys held.
  void Wheel(int delta, Qt::KeyboardModifiers mods = {}) {
    QWidget* port = static_cast<QAbstractScrollArea*>(view->GetWidget())->viewport();
    const QPointF at(port->width() / 2.0, port->height() / 2.0);
    QWheelEvent e(at, port->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(port, &e);
  }
  // The beam's ends with the figure's margin, in the window's pixels.
  std::pair<int, int> BeamEnds() const {
    CBeamFigure* beam = view->GetBeamFigure();
    const float margin = beam->m_offset.x;
    return {beam->FigureToDevice({-margin, 0.0f}).x, beam->FigureToDevice({beam->GetTotalLength() + margin, 0.0f}).x};
  }
  CBjelkeDocument* doc = nullptr;
  CKnuteOpplKBGrafFrame* frame = nullptr;
  CKnuteOpplKBGrafView* view = nullptr;
};

TEST_F(GraphicZoomTest, TheMainFramesZoomCommandsReachTheFocusedGraphicView) {
  EXPECT_TRUE(Enabled(ID_TVX_ZOOM_IN));
  EXPECT_TRUE(Enabled(ID_TVX_ZOOM_OUT));
  EXPECT_TRUE(Enabled(ID_TVX_GRAPHIC_OPTIONS));
  const float zoom = view->m_fZoom;
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_TVX_ZOOM_IN));
  EXPECT_GT(view->m_fZoom, zoom);
}

TEST_F(GraphicZoomTest, TheBeamFillsTheWidthOfTheWindowItOpensIn) {
  frame->MoveWindow({0, 0, 900, 600});
  QCoreApplication::processEvents();
  const auto [left, right] = BeamEnds();
  EXPECT_NEAR(left, 0, 2);
  EXPECT_NEAR(right, view->GetClientWidth(), 2);
  // Once the user zooms, the window keeps their zoom as it takes its size.
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_TVX_ZOOM_OUT));
  const float chosen = view->m_fZoom;
  frame->MoveWindow({0, 0, 700, 600});
  QCoreApplication::processEvents();
  EXPECT_FLOAT_EQ(view->m_fZoom, chosen);
}

TEST_F(GraphicZoomTest, CtrlAndTheWheelZoomTheWheelAloneScrolls) {
  frame->MoveWindow({0, 0, 500, 200});
  QCoreApplication::processEvents();
  // A notch is the zoom command's step (1.5, through 1 exactly).
  view->SetZoom(1.2f);
  Wheel(120, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(view->m_fZoom, 1.8f);
  Wheel(-240, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(view->m_fZoom, 1.0f);  // 1.8 -> 1.2 -> 1
  // Zoomed in, the world is taller than the window: a notch scrolls three lines.
  view->SetZoom(3.0f);
  view->ScrollToDevice(0, 0);
  ASSERT_GT(view->GetTotalPixelHeight(), view->GetClientHeight() + 200);
  const float after = view->m_fZoom;
  Wheel(-120);
  EXPECT_EQ(view->GetScrollY(), 3 * std::max(16, view->GetClientHeight() / 10));
  Wheel(120);
  EXPECT_EQ(view->GetScrollY(), 0);
  EXPECT_FLOAT_EQ(view->m_fZoom, after);
}

TEST_F(GraphicZoomTest, AScrollBarArrowStepsByALineAndTheBarFollows) {
  frame->MoveWindow({0, 0, 500, 200});
  QCoreApplication::processEvents();
  view->SetZoom(3.0f);
  view->ScrollToDevice(0, 0);
  auto* area = static_cast<QAbstractScrollArea*>(view->GetWidget());
  for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
    const bool vertical = bar == area->verticalScrollBar();
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    const int line = std::max(16, (vertical ? view->GetClientHeight() : view->GetClientWidth()) / 10);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(vertical ? view->GetScrollY() : view->GetScrollX(), line);
    EXPECT_EQ(bar->value(), line);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(vertical ? view->GetScrollY() : view->GetScrollX(), 0);
  }
}

}  // namespace
}  // namespace beamtest
