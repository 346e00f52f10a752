// What a user sees of the windows: every dialog template's texts fit their
// controls in the dialog font, the document information's labels, the window
// menu's list of documents, the help window's check mark, the tool bar's
// pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <cstdlib>

#include "framework/shell/framework_dialogs.h"
#include "framework/shell/shell_ids.h"
#include "platform/ui/dialog.h"
#include "platform/ui/fonts.h"
#include "programs/spanframe/app/span_document.h"
#include "tests/shell/shell_fixture.h"

void tvx_resources_shared_link();
void tvx_resources_spanframe_link();

namespace shelltest {
namespace {

TEST(DialogTemplates, EveryTextFitsItsControl) {
  tvx_resources_shared_link();
  tvx_resources_spanframe_link();
  // Pictures of the dialogs go where TVX_DIALOG_PICTURES says (to look at).
  const char* pictures = std::getenv("TVX_DIALOG_PICTURES");
  const auto templates = TvxAllDialogTemplates();
  ASSERT_FALSE(templates.empty());
  for (const TvxDialogTemplate* t : templates) {
    CDialog dialog(t->id);
    ASSERT_TRUE(dialog.Create(nullptr)) << t->id;
    EXPECT_EQ(dialog.FindCutTexts(), std::vector<std::string>{}) << "dialog " << t->id;
    if (pictures)
      dialog.GetWidget()->grab().save(QDir(QString::fromUtf8(pictures)).filePath(QString("dialog-%1.png").arg(t->id)));
    dialog.DestroyWindow();
  }
}

TEST(DialogTemplates, BaseUnitsComeFromTheDialogFontAsWindowsComputesThem) {
  // Liberation Sans at 11 pixels: the 52 letters average between 5 and 6
  // pixels, (width / 26 + 1) / 2 = 6; the cell is ascent 10 + descent 2.
  EXPECT_EQ(TvxDialogBaseUnitX(), 6);
  EXPECT_EQ(TvxDialogBaseUnitY(), 12);
  EXPECT_EQ(TvxDialogUnitsToPixelsX(50), 75);
  EXPECT_EQ(TvxDialogUnitsToPixelsY(14), 21);
  EXPECT_EQ(TvxSubstituteFace("Arial"), "Liberation Sans");
}

TEST_F(ShellTest, DocumentInformationLabelsShowWholeAndWithoutTheirAmpersand) {
  CTvxPilvoApp& app = Start();
  app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW);
  DialogScript script([](CDialog& d) {
    EXPECT_EQ(d.FindCutTexts(), std::vector<std::string>{});
    // "&Innhold:" is a mnemonic for the content field after it.
    for (QLabel* label : d.GetWidget()->findChildren<QLabel*>())
      if (label->text() == "&Innhold:") {
        EXPECT_EQ(label->buddy(), d.GetDlgItem(IDC_TVX_DOC_CONTENT)->GetWidget());
      }
    d.PressButton(IDCANCEL);
    return d.GetResult();
  });
  app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_DOCUMENT_INFO);
}

CMenu* PopupNamed(CFrameWnd& frame, const std::string& text) {
  CMenu* bar = frame.GetMenu();
  for (int i = 0; i < bar->GetMenuItemCount(); ++i)
    if (bar->GetMenuString(i) == text) return bar->GetSubMenu(i);
  return nullptr;
}

// What the menu shows when it opens.
void Open(CFrameWnd& frame, CMenu& menu) {
  frame.OnInitMenuPopup(menu);
  menu.UpdateItems();
}

TEST_F(ShellTest, WindowMenuListsTheOpenDocumentsAndActivatesOne) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  frame->ExecuteMenuCommand(ID_FILE_NEW);
  frame->ExecuteMenuCommand(ID_FILE_NEW);
  CMenu* window = PopupNamed(*frame, "&Vindu");
  ASSERT_NE(window, nullptr);
  Open(*frame, *window);
  Open(*frame, *window);  // opened twice, listed once
  const int n = window->GetMenuItemCount();
  ASSERT_GE(n, 3);
  const std::string first = frame->GetChildFrames()[0]->GetWindowText();
  const std::string second = frame->GetChildFrames()[1]->GetWindowText();
  EXPECT_EQ(window->GetMenuItemID(n - 3), 0);  // the separator
  EXPECT_EQ(window->GetMenuString(n - 2), "&1 " + first);
  EXPECT_EQ(window->GetMenuString(n - 1), "&2 " + second);
  EXPECT_FALSE(window->IsChecked(n - 2));
  EXPECT_TRUE(window->IsChecked(n - 1));  // the active one
  ASSERT_TRUE(frame->ExecuteMenuCommand(static_cast<UINT>(window->GetMenuItemID(n - 2))));
  EXPECT_EQ(frame->MDIGetActive(), frame->GetChildFrames()[0]);
}

TEST_F(ShellTest, HelpWindowItemIsCheckedWhileTheHelpPaneShows) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  CMenu* help = PopupNamed(*frame, "V&is");
  ASSERT_NE(help, nullptr);
  Open(*frame, *help);
  const int at = help->FindCommand(ID_TVX_HELP_WINDOW);
  ASSERT_GE(at, 0);
  EXPECT_TRUE(help->IsEnabled(at));
  EXPECT_TRUE(help->IsChecked(at));
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_TVX_HELP_WINDOW));
  Open(*frame, *help);
  EXPECT_FALSE(help->IsChecked(at));
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_TVX_HELP_WINDOW));
  Open(*frame, *help);
  EXPECT_TRUE(help->IsChecked(at));
}

// Both bars: "Kontinuerlig bjelke" with 20 buttons in its 26 places and
// "Grafiske inndata" with 15 in its 21.
TEST_F(ShellTest, ToolBarButtonsShowPicturesWithTheirTextAsToolTip) {
  CTvxPilvoApp& app = Start();
  CSpanMainFrame* frame = app.GetSpanFrame();
  ASSERT_NE(frame, nullptr);
  const struct {
    CTvxToolBar* bar;
    int buttons;
  } bars[] = {{&frame->GetToolBar(), 20}, {&frame->GetGraphicsBar(), 15}};
  for (const auto& b : bars) {
    ASSERT_EQ(b.bar->GetButtonCount(), b.buttons);
    for (int i = 0; i < b.bar->GetButtonCount(); ++i) {
      EXPECT_TRUE(b.bar->HasButtonIcon(i)) << b.buttons << " " << i;
      EXPECT_FALSE(b.bar->GetButtonTip(i).empty()) << b.buttons << " " << i;
    }
  }
}

}  // namespace
}  // namespace shelltest
