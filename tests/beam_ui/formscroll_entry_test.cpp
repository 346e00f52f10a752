// A beam entered from nothing through the main-geometry tables, as a user
// does it: File New, "Hovedgeometri" from the Data menu, then the span
// lengths typed into the span grid's new-row line, reached by the keyboard
// (Tab from the tree) or by a mouse click. The supports follow the spans.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "beam/statics_ui/beam_core_ids.h"
#include "beam/statics_ui/beam_tables.h"
#include "beam/statics_ui/beam_tables_ids.h"
#include "engine/statics/elements.h"
#include "framework/shell/spread_control.h"
#include "platform/ui/child_scroller.h"
#include "tests/beam_ui/beam_fixture.h"

namespace beamtest {
namespace {

class TableEntry : public BeamUiTest {
 protected:
  // A new document in a shown, active main window with its main geometry in
  // the table pane.
  CKnuteOpplKBAlfaView& OpenMainGeometry(int width = 1200) {
    NewDocument();
    CTvxMDIFrameWnd* main = m_app->GetMainFrame();
    main->MoveWindow({0, 0, width, 800});
    QWidget* top = main->GetWidget();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    (void)QTest::qWaitForWindowActive(top, 1000);
    EXPECT_TRUE(main->ExecuteMenuCommand(ID_BEAM_SHOW_MAIN_GEOMETRY));
    auto* view = DynamicDowncast<CKnuteOpplKBAlfaView>(ActiveFrame()->GetAlphaView());
    if (!view) throw std::runtime_error("the main geometry is not shown");
    QApplication::processEvents();
    return *view;
  }
  static CSpreadControl* Grid(CKnuteOpplKBAlfaView& view, int id) {
    return DynamicDowncast<CSpreadControl>(view.GetFormData().FindSpreadControl(id));
  }
  static bool HasFocus(CWnd* window) {
    QWidget* focus = QApplication::focusWidget();
    return focus && window->GetWidget() && (focus == window->GetWidget() || window->GetWidget()->isAncestorOf(focus));
  }
  // Types each length into the focused grid, Enter after each.
  static void TypeLengths(std::initializer_list<const char*> lengths) {
    for (const char* length : lengths) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClicks(focus, length);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
  }
  // The spans' lengths and the supports' positions of the beam.
  void ExpectBeam(const std::vector<float>& lengths, const std::vector<float>& supports) {
    CStatBjelkTvxRec& run = Beam();
    std::vector<float> spans, xs;
    for (CTvxRecord* span : run.GetSpans()->Records()) spans.push_back(span->GetFloat(CStavTvxElem::colLength));
    for (CTvxRecord* node : run.GetNodes()->Records()) xs.push_back(node->GetFloat(CKnuteTvxElem::colX));
    EXPECT_EQ(spans, lengths);
    EXPECT_EQ(xs, supports);
  }
};

const std::vector<float> kLengths = {6000, 8000, 6000};
const std::vector<float> kSupports = {0, 6000, 14000, 20000};

TEST_F(TableEntry, ANewDocumentTakesThreeSpansTypedAfterTabbingFromTheTreeToTheSpanGrid) {
  CKnuteOpplKBAlfaView& view = OpenMainGeometry();
  CSpreadControl* spans = Grid(view, IDC_BEAM_SPAN_GRID);
  ASSERT_NE(spans, nullptr);
  ActiveFrame()->GetTreeView()->GetTreeCtrl().SetFocus();
  // Tab walks the frame's controls and the cells of the support grid before
  // the span grid (six columns of the new document's one support line).
  for (int i = 0; i < 16 && !HasFocus(spans); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(HasFocus(spans));
  // A new document has no span: the active cell is the new-row line's length.
  EXPECT_EQ(spans->GetActiveRow(), 1);
  EXPECT_EQ(spans->GetActiveCol(), 1);
  TypeLengths({"6000", "8000", "6000"});
  ExpectBeam(kLengths, kSupports);
}

TEST_F(TableEntry, ANewDocumentTakesThreeSpansTypedAfterAClickIntoTheSpanGridOfANarrowPane) {
  // A narrow main window leaves the span grid partly beyond the table pane.
  CKnuteOpplKBAlfaView& view = OpenMainGeometry(640);
  ASSERT_TRUE(view.GetScroller()->IsBarShown(SB_HORZ));
  for (QScrollBar* bar : view.GetWidget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
    if (bar->orientation() == Qt::Horizontal) bar->setValue(bar->maximum());
  CSpreadControl* spans = Grid(view, IDC_BEAM_SPAN_GRID);
  ASSERT_NE(spans, nullptr);
  const CRect grid = spans->GetWindowRect();
  EXPECT_GE(grid.left, 0);
  EXPECT_LE(grid.right, view.GetClientRect().right);
  const CRect cell = spans->GetCellRect(1, 1);
  QTest::mouseClick(spans->GetWidget(), Qt::LeftButton, Qt::NoModifier,
                    QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
  ASSERT_TRUE(HasFocus(spans));
  EXPECT_EQ(spans->GetActiveRow(), 1);
  EXPECT_EQ(spans->GetActiveCol(), 1);
  TypeLengths({"6000", "8000", "6000"});
  ExpectBeam(kLengths, kSupports);
}

}  // namespace
}  // namespace beamtest
