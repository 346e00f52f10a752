// The views of a document frame's right-hand panes: the edit commands of the
// menu go to the control that has the focus in a form view, and an undo the
// control cannot do is the document's; a form view that stretches passes its
// new size on to its grids.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/statics/loads.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"
#include "platform/ui/clipboard_formats.h"
#include "platform/ui/image_list.h"
#include "platform/ui/ui_resources.h"
#include "programs/spanframe/app/span_document.h"
#include "programs/spanframe/app/span_tree.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

constexpr UINT kEditForm = 29990;
constexpr int kFirstEdit = 1801, kSecondEdit = 1802;

const char kEditFormTemplate[] = R"(DIALOG 29990 0 0 200 60 ""
  CONTROL 1801 "Edit" 0x50810080 "" 5 5 80 12
  CONTROL 1802 "Edit" 0x50810080 "" 5 25 80 12
END
)";

class EditFormView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(EditFormView)
 public:
  EditFormView() : CHvnAlfaFormView(kEditForm) {}
};
TVX_IMPLEMENT_DYNCREATE(EditFormView, CHvnAlfaFormView)

class FormCommandsTest : public ShellTest {
 protected:
  // A document frame whose top right pane is a form of two edits, shown in
  // an active main window.
  C3WaySplitterFrame& OpenFrame() {
    EXPECT_TRUE(TvxRegisterResourceText(kEditFormTemplate));
    CTvxPilvoApp& app = Start({WriteDocument("kommandoer.tvxj", 6000.0f)});
    QWidget* top = app.GetMainFrame()->GetWidget();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    (void)QTest::qWaitForWindowActive(top, 1000);
    auto* frame = DynamicDowncast<C3WaySplitterFrame>(app.GetMainFrame()->MDIGetActive());
    EXPECT_NE(frame, nullptr);
    EXPECT_TRUE(frame->ShowAlphaView(RUNTIME_CLASS(EditFormView), true));
    return *frame;
  }
  static QLineEdit* Edit(C3WaySplitterFrame& frame, int id) {
    CWnd* control = frame.GetAlphaView()->GetDlgItem(id);
    return control ? qobject_cast<QLineEdit*>(control->GetWidget()) : nullptr;
  }
  static void Focus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }
  static CTvxRecord* LoadCase(C3WaySplitterFrame& frame) {
    return DynamicDowncast<CTvxPilvoDoc>(frame.GetDocument())->GetBeam()->GetLoadCases()->GetRecord(0);
  }
  static std::string NameOf(CTvxRecord* record) {
    std::string name;
    record->GetColumnText(name, CLastTvxRec::colName, 0, 0);
    return name;
  }
  static bool Enabled(C3WaySplitterFrame& frame, UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    frame.UpdateCommand(ui);
    return ui.m_bEnabled;
  }
};

TEST_F(FormCommandsTest, ClipboardCommandsGoToTheFocusedEdit) {
  C3WaySplitterFrame& frame = OpenFrame();
  QLineEdit* first = Edit(frame, kFirstEdit);
  QLineEdit* second = Edit(frame, kSecondEdit);
  ASSERT_TRUE(first && second);
  Focus(first);
  QTest::keyClicks(first, "12,5");
  first->selectAll();
  ASSERT_TRUE(Enabled(frame, ID_EDIT_COPY));
  frame.ExecuteMenuCommand(ID_EDIT_COPY);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "12,5");
  frame.ExecuteMenuCommand(ID_EDIT_CUT);
  EXPECT_EQ(first->text().toStdString(), "");
  // The other edit takes what was cut; the first edit is not touched.
  Focus(second);
  ASSERT_TRUE(Enabled(frame, ID_EDIT_PASTE));
  frame.ExecuteMenuCommand(ID_EDIT_PASTE);
  EXPECT_EQ(second->text().toStdString(), "12,5");
  EXPECT_EQ(first->text().toStdString(), "");
  // Without a selection there is nothing to copy.
  second->deselect();
  EXPECT_FALSE(Enabled(frame, ID_EDIT_COPY));
}

TEST_F(FormCommandsTest, ControlCommandsAreDisabledWhenNoControlHasTheFocus) {
  C3WaySplitterFrame& frame = OpenFrame();
  Focus(frame.GetAlphaView()->GetWidget());
  for (UINT id : {ID_EDIT_CUT, ID_EDIT_PASTE, ID_TVX_DELETE_ROWS, ID_TVX_INSERT_ROW, ID_TVX_EDIT_LIMITS})
    EXPECT_FALSE(Enabled(frame, id)) << id;
}

TEST_F(FormCommandsTest, UndoTheFocusedEditCannotDoIsTheDocuments) {
  C3WaySplitterFrame& frame = OpenFrame();
  CTvxRecord* loadCase = LoadCase(frame);
  CTvxUndoList* undo = frame.GetDocument()->GetUndoList();
  {
    CTvxUndoActionScope action(undo, IDS_TVX_ACTION_WRITE_DATA);
    loadCase->SetString("Egenlast", 0, nullptr, CLastTvxRec::colName);
  }
  const int steps = undo->GetUndoCount();
  QLineEdit* first = Edit(frame, kFirstEdit);
  ASSERT_NE(first, nullptr);
  Focus(first);
  // What was typed is taken back first, and the document keeps its step.
  QTest::keyClicks(first, "7");
  ASSERT_TRUE(Enabled(frame, ID_EDIT_UNDO));
  frame.ExecuteMenuCommand(ID_EDIT_UNDO);
  EXPECT_EQ(first->text().toStdString(), "");
  EXPECT_EQ(undo->GetUndoCount(), steps);
  EXPECT_EQ(NameOf(loadCase), "Egenlast");
  // Now the edit has nothing to take back: the document's step goes.
  Focus(first);
  ASSERT_TRUE(Enabled(frame, ID_EDIT_UNDO));
  frame.ExecuteMenuCommand(ID_EDIT_UNDO);
  EXPECT_EQ(undo->GetUndoCount(), steps - 1);
  EXPECT_EQ(NameOf(loadCase), "G");
}

// ---- stretching

constexpr UINT kGridForm = 29991, kOnlyGridForm = 29993;
constexpr int kGrid = 1803;

// A grid beside an edit, and a grid alone (which fills its view).
const char kGridFormTemplates[] = R"(DIALOG 29991 0 0 150 80 ""
  CONTROL 1803 "SPR32X30_SpreadSheet" 0x50800000 "" 5 5 100 40
  CONTROL 1804 "Edit" 0x50810080 "" 5 60 60 12
END
DIALOG 29993 0 0 150 80 ""
  CONTROL 1803 "SPR32X30_SpreadSheet" 0x50800000 "" 5 5 100 40
END
)";

class GridFormView : public CHvnAlfaFormView {
 public:
  GridFormView(UINT templateId, int flags) : CHvnAlfaFormView(templateId) {
    for (int flag : {TVX_FORM_STRETCH_WIDTH, TVX_FORM_STRETCH_HEIGHT}) m_formData.SetFlag(flag, (flags & flag) != 0);
  }
};

TEST_F(ShellTest, AStretchingFormPassesItsNewSizeToItsGrids) {
  ASSERT_TRUE(TvxRegisterResourceText(kGridFormTemplates));
  CTvxMDIFrameWnd* main = Start().GetMainFrame();
  main->GetWidget()->show();
  const int formWidth = TvxDialogUnitsToPixelsX(150), formHeight = TvxDialogUnitsToPixelsY(80);
  constexpr int kW = 700, kH = 450;
  struct Case {
    const char* name;
    UINT form;
    int flags;
    CRect grid;    // the grid after the resize; -1: as before
    CSize extent;  // the form's extent after the resize
  };
  const Case cases[] = {
      {"fixed form", kGridForm, 0, {-1, -1, -1, -1}, {formWidth, formHeight}},
      {"width only", kGridForm, TVX_FORM_STRETCH_WIDTH, {-1, -1, kW, -1}, {kW, formHeight}},
      // The edit under the grid keeps the room under it.
      {"height only",
       kGridForm,
       TVX_FORM_STRETCH_HEIGHT,
       {-1, -1, -1, kH - formHeight + TvxDialogUnitsToPixelsY(45)},
       {formWidth, kH}},
      {"both", kGridForm, TVX_FORM_STRETCH_WIDTH | TVX_FORM_STRETCH_HEIGHT, {-1, -1, kW, kH}, {kW, kH}},
      {"the only control", kOnlyGridForm, 0, {0, 0, kW, kH}, {kW, kH}},
  };
  for (const Case& c : cases) {
    GridFormView view(c.form, c.flags);
    ASSERT_TRUE(view.CreateView(main, 29992, CRect{0, 0, 400, 300})) << c.name;
    view.SendMessage(WM_INITIALUPDATE);
    CWnd* grid = view.GetFormData().FindSpreadControl(kGrid);
    ASSERT_NE(grid, nullptr) << c.name;
    const CRect before = grid->GetWindowRect();
    view.MoveWindow(CRect{0, 0, kW, kH});
    const CRect after = grid->GetWindowRect();
    const auto expected = [](int want, int was) { return want < 0 ? was : want; };
    EXPECT_EQ(after.left, expected(c.grid.left, before.left)) << c.name;
    EXPECT_EQ(after.top, expected(c.grid.top, before.top)) << c.name;
    EXPECT_EQ(after.right, expected(c.grid.right, before.right)) << c.name;
    EXPECT_EQ(after.bottom, expected(c.grid.bottom, before.bottom)) << c.name;
    EXPECT_EQ(view.GetScrollSize(), c.extent) << c.name;
  }
}

// ---- the record tree of a document frame

class RecordTreeTest : public ShellTest {
 protected:
  C3WaySplitterFrame& OpenFrame() {
    CTvxPilvoApp& app = Start({WriteDocument("treet.tvxj", 6000.0f)});
    auto* frame = DynamicDowncast<C3WaySplitterFrame>(app.GetMainFrame()->MDIGetActive());
    EXPECT_NE(frame, nullptr);
    return *frame;
  }
  static CTreeCtrlEx& Tree(C3WaySplitterFrame& frame) { return frame.GetTreeView()->GetTreeCtrl(); }
  static CTreeItemRef Item(C3WaySplitterFrame& frame, UINT textId) {
    return Tree(frame).FindItemByLabel(TvxLoadString(textId));
  }
  static bool Open(const CTreeItemRef& item) { return item.GetTree()->IsExpanded(item.GetHandle()); }
};

TEST_F(RecordTreeTest, SiblingsKeepOneBranchOpenAndABranchLeftForAnotherParentStaysOpen) {
  C3WaySplitterFrame& frame = OpenFrame();
  CTreeItemRef cases = Item(frame, IDS_BEAM_TREE_LOAD_CASES);
  CTreeItemRef combinations = Item(frame, IDS_BEAM_TREE_COMBINATIONS);
  ASSERT_FALSE(cases.IsEmpty() || combinations.IsEmpty());
  ASSERT_TRUE(cases.Select());
  EXPECT_TRUE(Open(cases));
  // A sibling's branch opens and the other one closes.
  ASSERT_TRUE(combinations.Select());
  EXPECT_TRUE(Open(combinations));
  EXPECT_FALSE(Open(cases));
  // From a combination to the material (under another parent) the branch
  // the user came from stays open.
  ASSERT_TRUE(combinations.GetChild().Select());
  ASSERT_TRUE(Item(frame, IDS_BEAM_TREE_MATERIAL).Select());
  EXPECT_TRUE(Open(combinations));
}

// Every item's image pair, depth first.
std::vector<std::pair<int, int>> AllImages(CTreeCtrlEx& tree) {
  std::vector<std::pair<int, int>> out;
  std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
    for (; item; item = tree.GetNextSiblingItem(item)) {
      int image = 0, selected = 0;
      tree.GetItemImage(item, image, selected);
      out.emplace_back(image, selected);
      walk(tree.GetChildItem(item));
    }
  };
  walk(tree.GetRootItem());
  return out;
}

TEST_F(RecordTreeTest, AnItemWithResultsShowsTheImageTwoBelowItsSelectedOne) {
  C3WaySplitterFrame& frame = OpenFrame();
  // The tree opens with every image up to date.
  const std::vector<std::pair<int, int>> opened = AllImages(Tree(frame));
  Tree(frame).RefreshAll();
  EXPECT_EQ(AllImages(Tree(frame)), opened);
  // A cross-section is calculated with the beam.
  CTreeItemRef section = Item(frame, IDS_BEAM_TREE_CROSS_SECTIONS).GetChild();
  ASSERT_FALSE(section.IsEmpty());
  int image = 0, selected = 0;
  ASSERT_TRUE(section.GetImages(image, selected));
  EXPECT_EQ(image, selected - 1);
  m_app->GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  section = Item(frame, IDS_BEAM_TREE_CROSS_SECTIONS).GetChild();
  ASSERT_TRUE(section.GetImages(image, selected));
  EXPECT_EQ(image, selected - 2);
  // The images come from the tree's list: a results picture, a normal one,
  // the selected one.
  CImageList* images = Tree(frame).GetImageList();
  ASSERT_NE(images, nullptr);
  EXPECT_GT(images->GetImageCount(), selected);
}

}  // namespace
}  // namespace shelltest
