// Every command that the program's menu and tool bar offer reaches a handler
// (or is listed here as not built yet, so disabled on purpose) and has a
// prompt for the status bar and the tool tip; the command tables agree with
// the routing.
#include <gtest/gtest.h>

#include <set>

#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/resources.h"
#include "platform/ui/ui_resources.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// The limits command, which only a focused grid handles: with the tree
// focused it has no handler and its item stays disabled.
const std::set<UINT> kDisabledOnPurpose = {26018};

void CollectMenuCommands(const std::vector<TvxMenuItem>& items, std::set<UINT>& ids) {
  for (const TvxMenuItem& item : items) {
    if (item.kind == TvxMenuItem::item) ids.insert(item.id);
    if (item.kind == TvxMenuItem::popup) CollectMenuCommands(item.items, ids);
  }
}

// The main window's menu, the document menu, the tree's context menu and
// both tool bars.
std::set<UINT> ResourceCommands() {
  std::set<UINT> ids;
  for (UINT menuId : {IDR_MAINFRAME, IDR_BEAM_DOCUMENT, IDR_SPAN_TREE_MENU})
    if (const TvxMenuResource* menu = TvxFindMenu(menuId)) CollectMenuCommands(menu->items, ids);
  for (UINT barId : {IDR_MAINFRAME, IDR_SPAN_GRAPHICS_BAR})
    if (const TvxToolBarResource* bar = TvxFindToolBar(barId))
      for (UINT id : bar->buttons)
        if (id != 0) ids.insert(id);
  return ids;
}

TEST_F(ShellTest, EveryMenuAndToolBarCommandHasAHandlerOrIsDisabledOnPurpose) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  // The document's commands are routed while a document is active.
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_NEW));
  ASSERT_NE(frame->GetActiveDocument(), nullptr);
  const std::set<UINT> ids = ResourceCommands();
  ASSERT_TRUE(ids.count(ID_TVX_CALCULATE));
  for (UINT id : ids) {
    CCmdUI ui;
    ui.m_nID = id;
    frame->UpdateCommand(ui);
    if (kDisabledOnPurpose.count(id)) {
      EXPECT_FALSE(frame->HasCommandHandler(id)) << id << " has a handler: take it off the disabled list";
      EXPECT_FALSE(ui.m_bEnabled) << id;
    } else {
      EXPECT_TRUE(frame->HasCommandHandler(id)) << "no handler for command " << id;
    }
  }
}

TEST_F(ShellTest, EveryMenuAndToolBarCommandHasAPromptAndATip) {
  Start();
  for (UINT id : ResourceCommands()) {
    const std::string prompt = TvxLoadString(id);
    const size_t newline = prompt.find('\n');
    ASSERT_NE(newline, std::string::npos) << "command " << id << " lacks its prompt \"status text\\ntip\"";
    EXPECT_GT(newline, 0u) << id;
    EXPECT_LT(newline + 1, prompt.size()) << id;
  }
}

// Each table row is found by its own ids only, and no id has two rows on the
// route (the first would hide the second).
TEST(CommandTables, RowsCoverTheirIdsAndNoIdTwice) {
  std::set<UINT> seen;
  const auto check = [&seen](auto table) {
    for (const auto& row : table) {
      ASSERT_NE(row.run, nullptr) << row.id;
      for (UINT id = row.id; id <= row.Last(); ++id) {
        EXPECT_EQ(TvxFindCommand(table, id), &row) << id;
        EXPECT_TRUE(seen.insert(id).second) << "command " << id << " has two rows";
      }
      EXPECT_FALSE(row.Covers(row.Last() + 1));
    }
  };
  check(TvxDocumentCommands());
  check(CTvxMDIFrameWnd::Commands());
  check(CTvxWinApp::Commands());
  check(CHvnWinApp::Commands());
  EXPECT_TRUE(TvxIsDocumentCommand(ID_TVX_CALCULATE));
  EXPECT_FALSE(TvxIsDocumentCommand(ID_FILE_NEW));
  for (const auto& row : TvxDocumentCommands()) EXPECT_NE(row.update, nullptr) << row.id;
}

}  // namespace
}  // namespace shelltest
