// The beam graphic windows as views of the draw-view family: they open with
// the beam in sight (and a load case's loads up to their labels), take the
// settings the last window of their kind left, and hand the frame its tool
// when they take the focus.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/beam_tools.h"
#include "beam/statics_ui/load_figure.h"
#include "engine/statics/beam_load_formulas.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/app.h"
#include "tests/beam_ui/beam_fixture.h"

namespace {

constexpr DWORD kAllEditable = BEAM_VIEW_BEAM_EDITABLE | BEAM_VIEW_LOADS_EDITABLE | BEAM_VIEW_LOADS_SHOWN;

class GraphicViewsTest : public beamtest::BeamUiTest {
 protected:
  void SetUp() override {
    BeamUiTest::SetUp();
    Start();
    doc = &NewDocument();
    BuildBeam(2, 6000.0f);
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0));
  }
  void TearDown() override {
    Close(input);
    Close(curves);
    top.DestroyWindow();
    BeamUiTest::TearDown();
  }
  template <class Frame>
  Frame* Open(Frame*& frame, int height = 600, DWORD options = kAllEditable) {
    frame = new Frame;
    EXPECT_TRUE(frame->CreateFrame(&top, {0, 0, 900, height}, 1, doc, options));
    QCoreApplication::processEvents();
    return frame;
  }
  template <class Frame>
  void Close(Frame*& frame) {
    if (!frame) return;
    frame->DestroyWindow();
    delete frame;
    frame = nullptr;
  }
  CKnuteOpplKBGrafView* inputView() { return input->GetInputView(); }
  // The device row of a height of the beam figure (its top edge is y = 0).
  int Row(float y) { return inputView()->GetBeamFigure()->FigureToDevice({0.0f, y}).y; }

  CBjelkeDocument* doc = nullptr;
  CWnd top;
  CKnuteOpplKBGrafFrame* input = nullptr;
  CTKombKBSnittGrafFrame* curves = nullptr;
};

TEST_F(GraphicViewsTest, TheInputWindowOpensWithTheBeamAndItsDimensionLinesInSight) {
  // Too low for the load band and the beam together: the beam is shown.
  Open(input, 200);
  CKnuteOpplKBGrafView* view = inputView();
  const int height = view->GetClientHeight();
  ASSERT_GT(height, 0);
  ASSERT_GT(view->GetTotalPixelHeight(), height) << "the test needs a window lower than the stack";
  for (float y : {0.0f, -150.0f, -1050.0f}) {  // top edge, underside, dimension line
    EXPECT_GE(Row(y), 0) << y;
    EXPECT_LT(Row(y), height) << y;
  }
  // The margin before the beam start is in sight too.
  EXPECT_GE(view->GetBeamFigure()->FigureToDevice({-400.0f, 0.0f}).x, 0);

  // A lower window still shows the beam; once the user has scrolled, a
  // resize leaves the view where the user put it.
  input->MoveWindow({0, 0, 900, 170});
  QCoreApplication::processEvents();
  EXPECT_LT(Row(-150.0f), view->GetClientHeight());
  view->ScrollToDevice(0, 0);
  input->MoveWindow({0, 0, 900, 190});
  QCoreApplication::processEvents();
  EXPECT_EQ(view->GetScrollY(), 0);
}

TEST_F(GraphicViewsTest, ALowInputWindowShowsALoadCaseUpToItsLabelsWithTheBeamUnderIt) {
  // Q: 5 kN/m on both spans and 30 kN in the middle of the first: the point
  // band stands over the uniform band, its label inside the band's top.
  CBeamBuilder b = Builder();
  auto* q = DynamicDowncast<CLastKBRec>(Beam().GetLoadCases()->GetRecord(1));
  ASSERT_NE(q, nullptr);
  CBeamBuilder::AddLoad(q, BEAM_LOAD_POINT, b.Span(0), 3000, 0, 30);
  struct Case {
    int height;
    bool all;  // the loads' top down to the beam's dimension line fit
  } cases[] = {{700, true}, {240, false}, {190, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    Open(input, c.height);
    CKnuteOpplKBGrafView* view = inputView();
    ASSERT_TRUE(view->ShowRecord(q));
    CLoadFigure* loads = view->GetLoadFigure();
    ASSERT_GT(loads->GetLayout().pointBase, 0);
    // The window as the user finds it: placed when it takes its size.
    input->MoveWindow({0, 0, 900, c.height + 1});
    QCoreApplication::processEvents();
    const int rows = view->GetClientHeight();
    const int loadsTop = loads->FigureToDevice({0.0f, loads->GetLayout().totalHeight}).y;
    const int underside = Row(-150.0f);
    ASSERT_LT(underside - loadsTop, rows) << "the loads and the beam fit the window";
    EXPECT_GE(loadsTop, 0);
    EXPECT_LT(underside, rows);
    if (c.all) {
      EXPECT_LT(Row(-1050.0f), rows);
    }
    Close(input);
  }
}

TEST_F(GraphicViewsTest, TheCurvesWindowOpensAtTheMomentCurve) {
  ASSERT_TRUE(Calculate());
  Open(curves, 200);
  CTKombKBSnittGrafView* view = curves->GetCurvesView();
  ASSERT_GE(view->GetFigures().size(), 2u);
  ASSERT_GT(view->GetTotalPixelHeight(), view->GetClientHeight()) << "the test needs a window lower than the stack";
  // The first figure's top (its title) is the first row of the window.
  CTvxFigure* moment = view->GetFigures().front();
  EXPECT_EQ(view->GetScrollY(), 0);
  EXPECT_GE(moment->FigureToDevice({0.0f, 0.0f}).y, 0);
}

// An edit that makes the results invalid takes the curves away at once, not
// when another item is chosen.
TEST_F(GraphicViewsTest, TheCurvesGoAsSoonAsTheResultsAreNoLongerValid) {
  ASSERT_TRUE(Calculate());
  Open(curves, 200);
  CTKombKBSnittGrafView* view = curves->GetCurvesView();
  ASSERT_GE(view->GetFigures().size(), 2u);
  doc->KeepCalcState(0);  // what an edit of the beam does to the results
  // This frame stands in a plain window, not in a document frame, so the
  // document's word reaches it as the document frame passes it to the view
  // of its embedded frame.
  view->SendMessage(TVX_MSG_CALC_STATE_CHANGED, static_cast<WPARAM>(doc->GetCalcState()), 0);
  EXPECT_TRUE(view->GetFigures().empty());
}

TEST_F(GraphicViewsTest, AGraphicWindowStartsWithTheSettingsTheLastOneOfItsKindLeft) {
  // Zoom, grid spacing and snapping are kept for each kind of window apart.
  Open(input);
  inputView()->SetZoom(1.5f);
  inputView()->m_fGridSpacing = 100.0f;
  inputView()->m_bSnap = false;
  Close(input);

  Open(curves);
  EXPECT_FLOAT_EQ(curves->GetCurvesView()->m_fZoom, 1.0f) << "the curves keep their own";
  EXPECT_FLOAT_EQ(curves->GetCurvesView()->m_fGridSpacing, 50.0f);
  curves->GetCurvesView()->SetZoom(0.5f);
  Close(curves);

  Open(input);
  EXPECT_FLOAT_EQ(inputView()->m_fZoom, 1.5f);
  EXPECT_FLOAT_EQ(inputView()->m_fGridSpacing, 100.0f);
  EXPECT_FALSE(inputView()->m_bSnap);
  Open(curves);
  EXPECT_FLOAT_EQ(curves->GetCurvesView()->m_fZoom, 0.5f);
  // A new tree selection builds the curves anew at zoom 1.
  curves->GetCurvesView()->ShowCombination(nullptr);
  EXPECT_FLOAT_EQ(curves->GetCurvesView()->m_fZoom, 1.0f);
}

TEST_F(GraphicViewsTest, TakingTheFocusGivesTheFrameTheSelectToolOrDropsAToolNoLongerAllowed) {
  Open(input);
  CKnuteOpplKBGrafView* view = inputView();
  input->SelectTool(nullptr, 0);
  view->SendMessage(WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(view->IsActiveView());
  EXPECT_EQ(input->GetToolMode(), 1);
  EXPECT_NE(dynamic_cast<CBeamSelectTool*>(view->GetTool()), nullptr);
  view->SendMessage(WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(view->IsActiveView());
  EXPECT_EQ(input->GetToolMode(), 1) << "losing the focus keeps the tool";

  // Editing withdrawn while the tool was held: the next activation drops it.
  view->m_nOptions &= ~(BEAM_VIEW_BEAM_EDITABLE | BEAM_VIEW_LOADS_EDITABLE);
  view->SendMessage(WM_SETFOCUS, 0, 0);
  EXPECT_EQ(input->GetToolMode(), 0);
  EXPECT_EQ(view->GetTool(), nullptr);
}

}  // namespace
