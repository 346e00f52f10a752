// The graphic windows in the beam program: the tree's input items embed the
// graphic input with the editing they allow, the tool commands of the
// document frame reach it, a load case is shown for loading, and after the
// calculation the result items show the curves.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/envelope.h"
#include "beam/statics_ui/load_figure.h"
#include "engine/statics/beam_loads.h"
#include "engine/statics/beam_solver.h"
#include "tests/beam_ui/beam_fixture.h"

namespace beamtest {
namespace {

class GraphicWindowTest : public BeamUiTest {
 protected:
  template <class F>
  F* Shown() const {
    return ActiveFrame() ? DynamicDowncast<F>(ActiveFrame()->GetEmbeddedFrame()) : nullptr;
  }
  void SelectItem(const std::string& label) { ASSERT_TRUE(FindItem(Tree()->GetTreeCtrl(), label).Select()) << label; }
  bool Enabled(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    ActiveFrame()->OnUpdateCmdUI(ui);
    return ui.m_bEnabled;
  }
};

TEST_F(GraphicWindowTest, TheMainGeometryEditsTheBeamAndALoadCaseItsLoads) {
  NewDocument();
  BuildBeam(2);
  SelectItem("Hovedgeometri");
  auto* input = Shown<CKnuteOpplKBGrafFrame>();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->IsBeamEditable());
  EXPECT_FALSE(input->AreLoadsEditable());
  EXPECT_EQ(input->GetInputView()->GetBeamFigure()->GetSpanCount(), 2);
  // The document frame's tool commands reach the graphic input.
  EXPECT_TRUE(Enabled(ID_BEAM_TOOL_SIMPLE));
  EXPECT_FALSE(Enabled(ID_BEAM_TOOL_POINT_LOAD));
  EXPECT_TRUE(ActiveFrame()->OnCmdMsg(ID_BEAM_TOOL_SIMPLE));
  EXPECT_EQ(input->GetToolMode(), 3);
  // The frame's own tool box: the support tools open, the load tools closed.
  CToolBar* box = input->GetToolBox();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetButtonCount(), 12);
  EXPECT_EQ(box->GetButtonTip(2), "Fritt opplagt");
  EXPECT_TRUE(box->IsButtonEnabled(2));
  EXPECT_FALSE(box->IsButtonEnabled(8));

  SelectItem("G");
  auto* loads = Shown<CKnuteOpplKBGrafFrame>();
  ASSERT_NE(loads, nullptr);
  EXPECT_TRUE(loads->AreLoadsEditable());
  EXPECT_FALSE(loads->IsBeamEditable());
  EXPECT_EQ(loads->GetInputView()->GetLoadFigure()->GetLoadCount(), 2);  // the uniform load on each span
  EXPECT_TRUE(Enabled(ID_BEAM_TOOL_POINT_LOAD));
  EXPECT_TRUE(loads->GetToolBox()->IsButtonEnabled(8));
  EXPECT_FALSE(loads->GetToolBox()->IsButtonEnabled(2));
}

TEST_F(GraphicWindowTest, TheResultItemsShowTheCurvesOfTheCalculatedBeam) {
  NewDocument();
  BuildBeam(2);
  ASSERT_TRUE(Calculate());
  SelectItem("Snittkrefter");
  auto* curves = Shown<CTKombKBSnittGrafFrame>();
  ASSERT_NE(curves, nullptr);
  const auto& figures = curves->GetCurvesView()->GetFigures();
  ASSERT_GE(figures.size(), 2u);
  EXPECT_EQ(static_cast<CMinMaxFigure*>(figures[0])->m_nTitleId, IDS_BEAM_ULS_MOMENT_TITLE);
  EXPECT_EQ(static_cast<CMinMaxFigure*>(figures[1])->m_nTitleId, IDS_BEAM_ULS_SHEAR_TITLE);
  EXPECT_EQ(curves->GetToolMode(), 1);  // the pick tool
}

// An edit that makes the results invalid takes the curves of the lower pane
// away at once, not when another item is chosen.
TEST_F(GraphicWindowTest, AnEditThatInvalidatesTheResultsTakesTheCurvesAway) {
  NewDocument();
  BuildBeam(2);
  ASSERT_TRUE(Calculate());
  SelectItem("Snittkrefter");
  auto* curves = Shown<CTKombKBSnittGrafFrame>();
  ASSERT_NE(curves, nullptr);
  ASSERT_GE(curves->GetCurvesView()->GetFigures().size(), 2u);
  ASSERT_TRUE(EditSpanLength(0, 5000.0f));
  QCoreApplication::processEvents();
  ASSERT_EQ(ActiveDocument()->GetCalcState() & BEAM_RESULT_STATICS, 0);
  // Either the result item went with its pane, or the pane shows no curves.
  if (auto* shown = Shown<CTKombKBSnittGrafFrame>()) {
    EXPECT_TRUE(shown->GetCurvesView()->GetFigures().empty());
  }
}

// A new document's graphic input fits the beam across the window and keeps
// fitting it as spans are typed, until the user zooms.
TEST_F(GraphicWindowTest, TheGraphicInputRefitsTheBeamAsSpansAreTypedUntilTheUserZooms) {
  NewDocument();
  CBeamBuilder b = Builder();
  b.AddSection("300x600", 180000.0f, 5.4e9f);
  b.AddSpan(3000);
  SelectItem("Hovedgeometri");
  auto* input = Shown<CKnuteOpplKBGrafFrame>();
  ASSERT_NE(input, nullptr);
  CKnuteOpplKBGrafView* view = input->GetInputView();
  CBeamFigure* beam = view->GetBeamFigure();
  // The beam's end and its margin after it, as a share of the window's width.
  const auto endShare = [&] {
    const float end = beam->GetTotalLength() + beam->m_offset.x;
    return static_cast<float>(beam->FigureToDevice({end, 0.0f}).x) / static_cast<float>(view->GetClientWidth());
  };
  ASSERT_GT(view->GetClientWidth(), 0);
  EXPECT_NEAR(endShare(), 1.0f, 0.05f) << "a new view fits";
  for (int i = 0; i < 3; ++i) b.AddSpan(3000);
  QCoreApplication::processEvents();
  EXPECT_NEAR(endShare(), 1.0f, 0.05f) << "four spans of 3 m";
  ASSERT_TRUE(EditSpanLength(0, 6000.0f));
  QCoreApplication::processEvents();
  EXPECT_NEAR(endShare(), 1.0f, 0.05f) << "a first span of 6 m";
  // Once the user has zoomed, the zoom is the user's.
  view->SetZoom(view->m_fZoom * 2.0f);
  const float zoom = view->m_fZoom;
  b.AddSpan(3000);
  QCoreApplication::processEvents();
  EXPECT_FLOAT_EQ(view->m_fZoom, zoom);
}

// Zooming in or out keeps the point at the window's centre there, in the
// graphic input and among the stacked curves alike (not on another figure).
TEST_F(GraphicWindowTest, ZoomingKeepsThePointAtTheCentreOfTheWindow) {
  NewDocument();
  BuildBeam(3);
  ASSERT_TRUE(Calculate());
  for (const char* item : {"Snittkrefter", "Hovedgeometri"}) {
    SCOPED_TRACE(item);
    SelectItem(item);
    CDrawMDIChildWnd* shown = ActiveFrame()->GetEmbeddedFrame();
    ASSERT_NE(shown, nullptr);
    shown->MoveWindow({0, 0, 700, 300});
    QCoreApplication::processEvents();
    CTvxDrawView* view = shown->GetDrawView();
    view->SetZoom(2.0f);
    // Somewhere in the middle of the world, the lower figures' part of it.
    view->ScrollToDevice((view->GetTotalPixelWidth() - view->GetClientWidth()) / 2,
                         (view->GetTotalPixelHeight() - view->GetClientHeight()) * 2 / 3);
    const POINT centre{view->GetClientWidth() / 2, view->GetClientHeight() / 2};
    const CTvxPoint before = view->DeviceToWorld(centre);
    for (UINT command : {ID_TVX_ZOOM_IN, ID_TVX_ZOOM_OUT, ID_TVX_ZOOM_OUT}) {
      ASSERT_TRUE(view->OnCmdMsg(command));
      const CTvxPoint after = view->DeviceToWorld(centre);
      // Within two pixels of the world at this zoom.
      const CTvxPoint next = view->DeviceToWorld({centre.x + 2, centre.y + 2});
      EXPECT_NEAR(after.x, before.x, std::fabs(next.x - after.x)) << command;
      EXPECT_NEAR(after.y, before.y, std::fabs(next.y - after.y)) << command;
    }
  }
}

// Pictures of the windows go where TVX_GRAPHICS_PICTURES says (to look at).
void SavePicture(CWnd* window, const char* name) {
  const char* folder = std::getenv("TVX_GRAPHICS_PICTURES");
  if (folder && window && window->GetWidget())
    window->GetWidget()->grab().save(QDir(QString::fromUtf8(folder)).filePath(QString::fromUtf8(name)));
}

// Every button of the input tool box shows a picture, its command's short
// text as tool tip.
TEST_F(GraphicWindowTest, TheInputToolButtonsCarryPicturesWithTheirTextsAsTips) {
  NewDocument();
  BuildBeam(1);
  SelectItem("Hovedgeometri");
  auto* input = Shown<CKnuteOpplKBGrafFrame>();
  ASSERT_NE(input, nullptr);
  CToolBar* box = input->GetToolBox();
  ASSERT_NE(box, nullptr);
  const char* const tips[] = {"Redigeringsmodus",
                              "Utkrager",
                              "Fritt opplagt",
                              "Fast innspent",
                              "Søyle/vegg under",
                              "Søyle/vegg over",
                              "Søyle/vegg under og over",
                              "Standard tverrsnitt",
                              "Punkt-last",
                              "Moment-last",
                              "Jevnt fordelt last",
                              "Trapes-last"};
  ASSERT_EQ(box->GetButtonCount(), static_cast<int>(std::size(tips)));
  for (int i = 0; i < box->GetButtonCount(); ++i) {
    EXPECT_TRUE(box->HasButtonIcon(i)) << tips[i];
    EXPECT_EQ(box->GetButtonTip(i), tips[i]);
  }
  SavePicture(input, "verktoy.png");
}

void Click(CTvxDrawView* view, POINT p) {
  view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  QCoreApplication::processEvents();  // the deferred press
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

// Spans of 5 m and 4 m under 10 kN/m with factors 1: the middle support
// takes q (L1^3 + L2^3) / (8 (L1 + L2)) = 10 * 189 / 72 = 26.25 kNm.
TEST_F(GraphicWindowTest, ABeamDrawnAndLoadedWithTheMouseCalculatesToTheHandValues) {
  NewDocument();
  m_app->GetMainFrame()->MoveWindow({0, 0, 1400, 900});
  CBeamBuilder b = Builder();
  b.AddSection("300x600", 180000.0f, 5.4e9f);
  SelectItem("Hovedgeometri");
  auto* input = Shown<CKnuteOpplKBGrafFrame>();
  ASSERT_NE(input, nullptr);
  input->MoveWindow({0, 0, 1000, 450});
  CTvxDrawView* view = input->GetDrawView();
  CBeamFigure* beam = input->GetInputView()->GetBeamFigure();
  view->SetActiveFigure(beam);
  ASSERT_TRUE(ActiveFrame()->OnCmdMsg(ID_BEAM_TOOL_SIMPLE));
  for (float x : {5000.0f, 9000.0f}) Click(view, beam->FigureToDevice({x, -100}));
  ASSERT_EQ(Beam().GetSpans()->GetCount(), 2);
  EXPECT_FLOAT_EQ(Beam().GetSpans()->GetRecord(1)->GetFloat(2), 4000);

  CLastKBRec* g = b.AddLoadCase("G");
  b.AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), g, {});
  b.AddRow(b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks"), g, {});
  g->NotifyChange(g, 0, nullptr, CLastTvxRec::colName, 0, false);  // the name as if typed
  SelectItem("G");
  auto* loads = Shown<CKnuteOpplKBGrafFrame>();
  ASSERT_NE(loads, nullptr);
  CLoadFigure* figure = loads->GetInputView()->GetLoadFigure();
  view = loads->GetDrawView();
  view->SetActiveFigure(figure);
  ASSERT_TRUE(ActiveFrame()->OnCmdMsg(ID_BEAM_TOOL_UNIFORM_LOAD));
  for (float x : {2500.0f, 7000.0f}) Click(view, figure->FigureToDevice({x, 300}));
  ASSERT_EQ(g->GetLoads()->GetCount(), 2);
  for (CTvxRecord* load : g->GetLoads()->GetRecords())
    load->SetFloat(10, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CEnkLastTvxRec::colValue1);
  view->RepaintNow();
  SavePicture(loads, "graphic-input.png");

  ASSERT_TRUE(Calculate());
  SelectItem("Snittkrefter");
  auto* curves = Shown<CTKombKBSnittGrafFrame>();
  ASSERT_NE(curves, nullptr);
  curves->MoveWindow({0, 0, 1000, 450});
  const auto& figures = curves->GetCurvesView()->GetFigures();
  ASSERT_GE(figures.size(), 2u);
  auto* moment = static_cast<CMinMaxFigure*>(figures[0]);
  ASSERT_TRUE(moment->Collect());
  EXPECT_NEAR(moment->m_fLargest, 26.25f, 0.3f);
  curves->GetDrawView()->RepaintNow();
  SavePicture(curves, "curves.png");
}

}  // namespace
}  // namespace beamtest
