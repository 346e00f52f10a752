// Two parts of a dialog's set-up: a tree control of its template is wrapped
// as the record tree's control (its notices reach the dialog), and the
// dialog's sketch is bound to the data the dialog edits and handed to the
// main frame's help pane with the focused field.
#include <gtest/gtest.h>

#include <vector>

#include "framework/shell/help_pane.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/sketch_info.h"
#include "framework/shell/tree_view.h"
#include "framework/shell/tvx_dialog.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/ui_resources.h"
#include "tests/shell/binding_fixtures.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

constexpr UINT kTreeDialog = 7801;
constexpr int kTree = 7811, kEdit = 7812;

void RegisterTemplate() {
  TvxRegisterResourceText(R"(
DIALOG 7801 0 0 200 140 "Tre"
  CONTROL 7811 "SysTreeView32" 0x50010000 "" 10 10 120 100
  CONTROL 7812 "Edit" 0x50810080 "" 140 10 50 12
  CONTROL 1 "Button" 0x50010001 "OK" 140 120 50 14
END
)");
}

// Records the tree notices the dialog receives.
class TreeDialog : public CTvxDialog {
 public:
  TreeDialog() : CTvxDialog(kTreeDialog) {}
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (auto* header = reinterpret_cast<NMHDR*>(lParam); header && header->idFrom == static_cast<UINT>(kTree))
      codes.push_back(header->code);
    return CTvxDialog::OnNotify(wParam, lParam, result);
  }
  std::vector<int> codes;
};

class FormTree : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTemplate();
    ASSERT_TRUE(m_dialog.Create(nullptr));
  }
  void TearDown() override { m_dialog.DestroyWindow(); }
  TreeDialog m_dialog;
};

TEST_F(FormTree, ATemplateTreeIsWrappedAsTheRecordTreesControl) {
  auto* tree = DynamicDowncast<CTreeCtrlEx>(m_dialog.GetFormData().FindControl(kTree));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(m_dialog.GetDlgItem(kTree), tree);
  CTreeItemRef first = tree->InsertItem("Statikk", 0, 0, nullptr);
  CTreeItemRef second = tree->InsertItem("Forskyvning", 0, 0, nullptr);
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_EQ(second.GetLabel(), "Forskyvning");
  // Moving the caret asks the dialog first and tells it after.
  ASSERT_TRUE(tree->SelectItem(second.GetHandle()));
  EXPECT_EQ(m_dialog.codes, (std::vector<int>{TVN_SELCHANGING, TVN_SELCHANGED}));
  EXPECT_EQ(tree->GetSelectedItem(), second.GetHandle());
  // The container's broadcasts reach it as they reach every wrapper.
  EXPECT_TRUE(m_dialog.GetFormData().ValidateAll(false));
  // Only a tree view frees its items' nodes; in a dialog they are left to
  // whoever inserted them, here the test.
  first.DeleteNode();
  second.DeleteNode();
}

TEST_F(FormTree, TheWrapperGoesWithTheWindowAndComesBackWithTheNext) {
  m_dialog.DestroyWindow();
  EXPECT_EQ(m_dialog.GetFormData().FindControl(kTree), nullptr);
  ASSERT_TRUE(m_dialog.Create(nullptr));
  EXPECT_NE(DynamicDowncast<CTreeCtrlEx>(m_dialog.GetFormData().FindControl(kTree)), nullptr);
}

// A dialog that edits a record and explains it with a sketch.
class SketchDialog : public CTvxDialog {
 public:
  explicit SketchDialog(CTvxDataSource* data) : CTvxDialog(kTreeDialog) {
    m_pDataObject = data;
    m_pHelpObject = std::make_unique<CTegneInfo>();
  }
  CTegneInfo* Sketch() const { return static_cast<CTegneInfo*>(m_pHelpObject.get()); }
};

TEST(DialogSketch, IsBoundToTheDialogsDataWhenShown) {
  RegisterTemplate();
  bindfix::LimitRecord record;
  SketchDialog dialog(&record);
  EXPECT_EQ(dialog.Sketch()->GetData(), nullptr);
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(dialog.Sketch()->GetData(), &record);
  dialog.DestroyWindow();
}

TEST_F(ShellTest, ADialogsSketchGoesToTheHelpPaneWithTheFocusedField) {
  CTvxPilvoApp& app = Start();
  auto* pane = DynamicDowncast<CHelpDockingWnd>(app.GetMainFrame()->GetHelpBar());
  ASSERT_NE(pane, nullptr);
  RegisterTemplate();
  bindfix::LimitRecord record;
  {
    SketchDialog dialog(&record);
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_EQ(pane->GetHelpObject(), dialog.Sketch());
    // A wrapped control that gets the focus names itself as the field.
    dialog.SendMessage(TVX_MSG_CONTROL_FOCUS, kEdit, 0);
    EXPECT_EQ(dialog.Sketch()->m_nFieldId, kEdit);
    dialog.DestroyWindow();
  }
  // The pane forgets a sketch that is gone.
  EXPECT_EQ(pane->GetHelpObject(), nullptr);
}

}  // namespace
}  // namespace shelltest
