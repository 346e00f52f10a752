// The graphic windows in the beam program: the tree's input items embed the
// graphic input with the editing they allow, the tool commands of the
// document frame reach it, a load case is shown for loading, and after the
// calculation the result items show the curves.
#include <gtest/gtest.h>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/envelope.h"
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

}  // namespace
}  // namespace beamtest
