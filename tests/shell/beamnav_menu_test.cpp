// The file menu of spanframe's main window while no document is open: it
// offers the document's commands in the document menu's order, each
// disabled until a document is there to take it.
#include <gtest/gtest.h>

#include <vector>

#include "framework/shell/shell_ids.h"
#include "platform/ui/frame.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

using NoDocumentMenu = ShellTest;

CMenu* FileMenu(CFrameWnd& frame) {
  CMenu* bar = frame.GetMenu();
  for (int i = 0; bar && i < bar->GetMenuItemCount(); ++i)
    if (bar->GetMenuString(i) == "&Fil") return bar->GetSubMenu(i);
  return nullptr;
}

TEST_F(NoDocumentMenu, FileMenuListsTheDocumentCommandsInTheDocumentMenusOrder) {
  CTvxPilvoApp& app = Start();
  CSpanMainFrame* frame = app.GetSpanFrame();
  frame->UpdateMenuForDocument();
  ASSERT_EQ(frame->GetMenuResourceId(), IDR_MAINFRAME);
  CMenu* file = FileMenu(*frame);
  ASSERT_NE(file, nullptr);
  std::vector<int> ids;
  for (int i = 0; i < file->GetMenuItemCount(); ++i)
    if (const int id = file->GetMenuItemID(i); id > 0 && id != static_cast<int>(ID_FILE_MRU_FILE1)) ids.push_back(id);
  // The document menu's, without the mail command.
  EXPECT_EQ(ids, (std::vector<int>{57600, 57601, 57602, 57603, 57604, 26000, 26005, 57605, 26001, 57609, 57607, 57606,
                                   57665}));
}

TEST_F(NoDocumentMenu, DocumentCommandsAreDisabledUntilADocumentIsOpen) {
  CTvxPilvoApp& app = Start();
  CSpanMainFrame* frame = app.GetSpanFrame();
  frame->UpdateMenuForDocument();
  CMenu* file = FileMenu(*frame);
  ASSERT_NE(file, nullptr);
  file->UpdateItems();
  const struct {
    UINT id;
    bool enabled;
  } cases[] = {
      {ID_FILE_NEW, true},
      {ID_FILE_OPEN, true},
      {ID_FILE_CLOSE, false},
      {ID_FILE_SAVE, false},
      {ID_FILE_SAVE_AS, false},
      {ID_TVX_DOCUMENT_INFO, false},
      {ID_TVX_COMPANY_DATA, true},
      {ID_FILE_PAGE_SETUP, false},
      {ID_TVX_PRINT_CONTENTS, false},
      {ID_FILE_PRINT_PREVIEW, false},
      {ID_FILE_PRINT, false},
      {ID_APP_EXIT, true},
  };
  for (const auto& c : cases) {
    const int index = file->FindCommand(c.id);
    ASSERT_GE(index, 0) << c.id;
    EXPECT_EQ(file->IsEnabled(index), c.enabled) << c.id;
    // Running one of them without a document does nothing.
    if (!c.enabled) {
      EXPECT_FALSE(frame->ExecuteMenuCommand(c.id)) << c.id;
    }
  }
  // With a document the same commands are the document's.
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_NEW));
  for (UINT id : {ID_FILE_CLOSE, ID_FILE_SAVE_AS, ID_TVX_DOCUMENT_INFO, ID_FILE_PAGE_SETUP, ID_TVX_PRINT_CONTENTS,
                  ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT}) {
    CCmdUI ui;
    ui.m_nID = id;
    frame->UpdateCommand(ui);
    EXPECT_TRUE(ui.m_bEnabled) << id;
  }
}

}  // namespace
}  // namespace shelltest
