// The graphic windows in the program as the user meets them: the curves
// window keeps the curve the user scrolled to through a new calculation.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/envelope.h"
#include "tests/beam_ui/beam_fixture.h"

namespace beamtest {
namespace {

class GraphicWindowsInUseTest : public BeamUiTest {
 protected:
  void SetUp() override {
    BeamUiTest::SetUp();
    Start();
    doc = &NewDocument();
    BuildBeam(2);
  }
  template <class F>
  F* Shown() const {
    return ActiveFrame() ? DynamicDowncast<F>(ActiveFrame()->GetEmbeddedFrame()) : nullptr;
  }
  CBjelkeDocument* doc = nullptr;
};

// The figure of the stack at the window's first row, by its index; -1 when
// none is.
int FigureAtTop(CTKombKBSnittGrafView* view) {
  const auto& figures = view->GetFigures();
  for (size_t i = 0; i < figures.size(); ++i) {
    const CTvxFigure* f = figures[i];
    const int top = f->FigureToDevice({0.0f, f->m_extent.height - f->m_offset.y}).y;
    const int bottom = f->FigureToDevice({0.0f, -f->m_offset.y}).y;
    if (top <= 0 && bottom > 0) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(GraphicWindowsInUseTest, ACalculationKeepsTheCurveInSightThatTheUserScrolledTo) {
  ASSERT_TRUE(Calculate());
  ASSERT_TRUE(FindItem(Tree()->GetTreeCtrl(), "Snittkrefter").Select());
  auto* curves = Shown<CTKombKBSnittGrafFrame>();
  ASSERT_NE(curves, nullptr);
  CTKombKBSnittGrafView* view = curves->GetCurvesView();
  QCoreApplication::processEvents();
  ASSERT_GE(view->GetFigures().size(), 2u);
  struct Case {
    const char* what;
    float zoom;
  } cases[] = {{"at zoom 1", 1.0f}, {"zoomed in", 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->SetZoom(c.zoom);
    // Down to the shear curve, a little into it.
    const CTvxFigure* shear = view->GetFigures()[1];
    const int shearTop = shear->FigureToDevice({0.0f, shear->m_extent.height - shear->m_offset.y}).y;
    view->ScrollToDevice(0, view->GetScrollY() + shearTop + 10);
    ASSERT_EQ(FigureAtTop(view), 1);
    const int row = view->GetScrollY();
    ASSERT_TRUE(Calculate());
    QCoreApplication::processEvents();
    ASSERT_EQ(Shown<CTKombKBSnittGrafFrame>(), curves);
    // Built anew at zoom 1, the shear curve is still what the window shows.
    EXPECT_FLOAT_EQ(view->m_fZoom, 1.0f);
    EXPECT_EQ(FigureAtTop(view), 1);
    EXPECT_NEAR(view->GetScrollY(), row / c.zoom, 1);
  }
  // Other curves (a combination chosen in the tree) show from their top.
  auto* combination = DynamicDowncast<CKombTvxRec>(doc->GetBeam()->GetCombinations()->GetRecord(0));
  ASSERT_NE(combination, nullptr);
  view->ShowCombination(combination);
  EXPECT_EQ(view->GetScrollY(), 0);
}

}  // namespace
}  // namespace beamtest
