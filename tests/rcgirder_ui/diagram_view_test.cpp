// The stress-strain diagram pane: it draws the material's diagram on its
// window once the document has a cross-section, and nothing before.
#include <gtest/gtest.h>

#include <vector>

#include "beam/concrete_ui/material_diagram_view.h"
#include "engine/concrete/geometry.h"
#include "framework/records/framework_messages.h"
#include "programs/rcgirder/model/rcg_geometry.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/ui/rcg_diagram_view.h"
#include "tests/beam_ui/tables_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"

namespace {

using DiagramView = rcgui::WindowTest;

using rcgui::DrawnPixels;

TEST_F(DiagramView, WithoutACrossSectionNothingIsDrawn) {
  rcgui::Girder g;
  tablestest::Shown<CArbetsDiagramGrafView> shown(g, 600, 400);
  ASSERT_NE(shown.view->GetMaterial(), nullptr);
  EXPECT_FALSE(RcgHasMaterialDiagram(g.run));
  EXPECT_EQ(DrawnPixels(rcgui::Painted(*shown.view, "rcg-diagram-empty.png")), 0);
}

TEST_F(DiagramView, ACrossSectionBringsTheDiagramFramedOnTheWindow) {
  rcgui::Girder g;
  CTvxRecordList* list = g.run->GetGeometries();
  list->Append(list->CreateRecord(BET_GEOM_RECTANGLE, CTGeomTvxRec::colType), 0, nullptr);
  tablestest::Shown<CArbetsDiagramGrafView> shown(g, 600, 400);
  ASSERT_TRUE(RcgHasMaterialDiagram(g.run));
  const QImage image = rcgui::Painted(*shown.view, "rcg-diagram.png");
  // Curves, axes and their labels: far more than a stray line.
  EXPECT_GT(DrawnPixels(image), 2000);
  EXPECT_GT(shown.view->GetDrawCount(), 0);
  EXPECT_GT(RcgDiagramMaterial(g.run)->GetDiagramScale(), 0.0f);
}

// The pane, counting the value notices that reach it.
class CountingDiagramView : public CArbetsDiagramGrafView {
 public:
  CountingDiagramView() {
    OnMessage(TVX_MSG_VALUE_CHANGED, [this](WPARAM w, LPARAM l) {
      ++notices;
      return CallBaseHandler(w, l);
    });
  }
  int notices = 0;
};

// An edit of any material column tells the pane, which repaints.
TEST_F(DiagramView, AMaterialEditReachesThePane) {
  rcgui::Girder g;
  CTvxRecordList* list = g.run->GetGeometries();
  list->Append(list->CreateRecord(BET_GEOM_RECTANGLE, CTGeomTvxRec::colType), 0, nullptr);
  tablestest::Shown<CountingDiagramView> shown(g, 600, 400);
  int& notices = shown.view->notices;
  CBMatKBRec* material = RcgDiagramMaterial(g.run);
  ASSERT_EQ(shown.view->GetMaterial(), material);
  for (int column : {static_cast<int>(CBMatEuroRec::colGammaC), static_cast<int>(CBMatEuroRec::colFyk)}) {
    const int before = notices;
    material->SetFloat(material->GetFloat(column) * 1.1f, 0x1000, nullptr, column);
    EXPECT_GT(notices, before) << "column " << column;
  }
}

// An undo or a redo may leave the material's derived values behind its
// inputs: the pane's next drawing has them recomputed first, and only that one.
TEST_F(DiagramView, AnUndoHasTheNextDrawingAloneRecomputeTheMaterial) {
  rcgui::Girder g;
  CTvxRecordList* list = g.run->GetGeometries();
  list->Append(list->CreateRecord(BET_GEOM_RECTANGLE, CTGeomTvxRec::colType), 0, nullptr);
  std::vector<bool> recomputes;
  ConcreteSetMaterialDiagramProgram({
      .material = [](CTvxRecord* root) -> CTvxRecord* { return RcgDiagramMaterial(root); },
      .draw =
          [&recomputes](CWnd&, CTvxRecord&, bool recompute) {
            recomputes.push_back(recompute);
            return true;
          },
  });
  {
    tablestest::Shown<CArbetsDiagramGrafView> shown(g, 600, 400);
    rcgui::Painted(*shown.view, "rcg-diagram-before-undo.png");
    // As the window document's undo tells each of its views (this test's
    // document has no window side).
    shown.view->OnUpdate(nullptr, TVX_HINT_UNDO, nullptr);
    const size_t beforeUndo = recomputes.size();
    rcgui::Painted(*shown.view, "rcg-diagram-after-undo.png");
    rcgui::Painted(*shown.view, "rcg-diagram-after-undo-again.png");
    ASSERT_EQ(recomputes.size(), beforeUndo + 2);
    EXPECT_FALSE(recomputes[beforeUndo - 1]);
    EXPECT_TRUE(recomputes[beforeUndo]);
    EXPECT_FALSE(recomputes[beforeUndo + 1]);
  }
  RcgSetUpMaterialDiagram();
}

}  // namespace
