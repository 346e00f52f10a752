// spanframe on the beam layer: the version rules of its documents, its menus
// (the document menu while a document is open, only "&Statikk" as model), the
// tree's context menu and the mail command.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <cstdint>
#include <optional>
#include <fstream>

#include "engine/statics/beam_builder.h"
#include "engine/statics/beam_solver.h"
#include "framework/records/document.h"
#include "framework/shell/program_main_frame.h"
#include "framework/shell/shell_ids.h"
#include "platform/ui/frame.h"
#include "platform/ui/modal.h"
#include "programs/spanframe/app/span_document.h"
#include "programs/spanframe/app/span_mail.h"
#include "programs/spanframe/app/span_tree.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace shelltest {
namespace {

using SpanframeTest = ShellTest;

// Null when no document is active, which is how a test sees that a refused open left nothing
// behind.
CTvxPilvoDoc* Active(CTvxPilvoApp& app) {
  return DynamicDowncast<CTvxPilvoDoc>(app.GetMainFrame()->GetActiveDocument());
}

// A new document whose header names a later data version than the
// program's (the version word is the file's first four bytes,
// little-endian).
std::string WriteLaterVersion(const std::filesystem::path& path) {
  {
    // The block ends the writing program and its document before the file is patched, and before
    // the test starts the program it checks.
    CTvxPilvoApp writer;
    CTvxPilvoDoc doc;
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.OnSaveDocument(path.string()));
  }
  // Opening for reading as well as writing keeps the saved content; writing alone would truncate
  // the file. The position starts at 0, so the four bytes replace the version word and the rest
  // stays as saved.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  const std::uint32_t word = static_cast<std::uint32_t>(SPAN_DATA_VERSION + 1 + TVX_FILE_VERSION_BASE);
  // Shifting the bytes out one by one fixes the order whatever the machine's own is: a word of
  // 0x00012345 is written as 45 23 01 00.
  const char bytes[4] = {static_cast<char>(word & 0xFF), static_cast<char>((word >> 8) & 0xFF),
                         static_cast<char>((word >> 16) & 0xFF), static_cast<char>((word >> 24) & 0xFF)};
  file.write(bytes, 4);
  return path.string();
}

TEST_F(SpanframeTest, ADocumentOfALaterDataVersionIsRefused) {
  const std::string path = WriteLaterVersion(m_work / "nyere.tvxj");
  CTvxPilvoApp& app = Start();
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Filen er laget med en nyere programversjon enn den du benytter.");
  boxes.Expect();  // the framework's report of the refused load
  EXPECT_EQ(app.OpenDocumentFile(path), nullptr);
  EXPECT_EQ(Active(app), nullptr);
}

// The titles of a menu's popups, and the commands of one popup.
std::vector<std::string> PopupTitles(const TvxMenuResource& menu) {
  std::vector<std::string> titles;
  for (const TvxMenuItem& item : menu.items) titles.push_back(item.text);
  return titles;
}

// Compares the whole title with its & mark, so "Modell" does not find "&Modell". The result points
// into the menu's own items and is valid only as long as they are; it is null when no title
// matches.
const TvxMenuItem* Popup(const TvxMenuResource& menu, const std::string& title) {
  for (const TvxMenuItem& item : menu.items)
    if (item.text == title) return &item;
  return nullptr;
}

TEST_F(SpanframeTest, TheModelMenuOffersOnlyStatikk) {
  Start();
  // Both bars are checked because the frame changes between them as documents open and close.
  for (UINT id : {IDR_MAINFRAME, IDR_BEAM_DOCUMENT}) {
    const TvxMenuResource* menu = TvxFindMenu(id);
    ASSERT_NE(menu, nullptr) << id;
    const TvxMenuItem* model = Popup(*menu, "&Modell");
    ASSERT_NE(model, nullptr) << id;
    // Must stop the test on a mismatch, since items[0] is read next and an empty popup has none.
    ASSERT_EQ(model->items.size(), 1u) << id;
    EXPECT_EQ(model->items[0].id, ID_BEAM_MODEL_STATICS);
    EXPECT_EQ(model->items[0].text, "&Statikk");
  }
}

TEST_F(SpanframeTest, TheDocumentMenuStandsWhileADocumentIsOpen) {
  CTvxPilvoApp& app = Start();
  CSpanMainFrame* frame = app.GetSpanFrame();
  frame->UpdateMenuForDocument();
  EXPECT_EQ(frame->GetMenuResourceId(), IDR_MAINFRAME);
  EXPECT_EQ(PopupTitles(*TvxFindMenu(IDR_MAINFRAME)),
            (std::vector<std::string>{"&Fil", "&Rediger", "V&is", "Eurocode", "&Modell", "&Vindu", "&Hjelp"}));
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_NEW));
  // The test runs the idle update itself after New and again after Close, instead of waiting for
  // an event loop to go idle.
  frame->OnIdleUpdate();
  EXPECT_EQ(frame->GetMenuResourceId(), IDR_BEAM_DOCUMENT);
  EXPECT_EQ(PopupTitles(*TvxFindMenu(IDR_BEAM_DOCUMENT)),
            (std::vector<std::string>{"&Fil", "&Rediger", "V&is", "Eurocode", "&Modell", "&Data", "R&esultater",
                                      "&Vindu", "&Hjelp"}));
  // The bar's menus are the document menu's.
  ASSERT_NE(frame->GetMenu(), nullptr);
  // "R&esultater" stands only in the document menu's titles, so finding it in the live bar shows
  // that the bar itself was changed and not just the resource id. The search goes by title and
  // leaves null when there is no such popup.
  CMenu* bar = frame->GetMenu();
  CMenu* results = nullptr;
  for (int i = 0; i < bar->GetMenuItemCount(); ++i)
    if (bar->GetMenuString(i) == "R&esultater") results = bar->GetSubMenu(i);
  ASSERT_NE(results, nullptr);
  EXPECT_GE(results->FindCommand(ID_BEAM_SHOW_SECTION_FORCES), 0);
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_CLOSE));
  frame->OnIdleUpdate();
  EXPECT_EQ(frame->GetMenuResourceId(), IDR_MAINFRAME);
}

TEST_F(SpanframeTest, TheTreeMenuOffersTheClipboardAndTheFiveDataGroupCommands) {
  CTvxPilvoApp& app = Start();
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  auto* frame = DynamicDowncast<CStatBjelk3WaySplitter>(app.GetMainFrame()->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  auto* tree = DynamicDowncast<CTvxStatBjelkeTreeCView>(frame->GetTreeView());
  ASSERT_NE(tree, nullptr);
  CMenu menu;
  ASSERT_TRUE(tree->LoadContextMenu(menu));
  std::vector<int> ids;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) ids.push_back(menu.GetMenuItemID(i));
  // The whole list is compared, so an added, dropped or moved entry fails. The ids are written as
  // numbers, so renumbering a constant fails as well.
  EXPECT_EQ(ids, (std::vector<int>{57635, 57634, 57637, 0, 32793, 32794, 32795, 32796, 32797}));
}

// Records where a popup menu opens; chooses nothing.
class MenuPlace : public ITvxPopupMenuService {
 public:
  // Takes the service's place while it lives and hands it back to the previous one at the end, so
  // nested instances must end in the reverse order of their making.
  MenuPlace() : m_prev(TvxSetPopupMenuService(this)) {}
  ~MenuPlace() override { TvxSetPopupMenuService(m_prev); }
  UINT TrackPopupMenu(CMenu&, UINT, int x, int y, CWnd*) override {
    at = QPoint(x, y);
    return 0;
  }
  // Empty until a menu opens, which tells no menu at all from a menu opened at (0, 0).
  std::optional<QPoint> at;

 private:
  ITvxPopupMenuService* m_prev;
};

TEST_F(SpanframeTest, TheTreeMenuOpensAtTheCursor) {
  CTvxPilvoApp& app = Start();
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  auto* frame = DynamicDowncast<CStatBjelk3WaySplitter>(app.GetMainFrame()->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  CTreeCtrlEx& tree = frame->GetTreeView()->GetTreeCtrl();
  QWidget* main = app.GetMainFrame()->GetWidget();
  // A widget has the keyboard focus only while its window is active, so activation is awaited, for
  // at most 1000 ms, before the tree is given the focus.
  main->activateWindow();
  QApplication::setActiveWindow(main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(main, 1000));
  tree.SetFocus();
  CRect item;
  ASSERT_TRUE(tree.GetItemRect(tree.GetRootItem(), item));
  // A point just inside the root item's corner, so the click lands on an item and not on the empty
  // part of the tree.
  const QPoint click(item.left + 10, item.top + 3);
  // A scroll area gets its mouse input through its viewport. The click goes there and the expected
  // place is mapped from the same widget; mapping from the outer widget could be off by its frame.
  auto* viewport = static_cast<QAbstractScrollArea*>(tree.GetWidget())->viewport();
  // Has to be installed before the click, because the place is read as soon as the click returns.
  MenuPlace menu;
  QTest::mouseClick(viewport, Qt::RightButton, {}, click);
  ASSERT_TRUE(menu.at.has_value());
  EXPECT_EQ(*menu.at, viewport->mapToGlobal(click));
}

TEST_F(SpanframeTest, NoResultWarningTextIsShown) {
  CTvxPilvoDoc doc;
  // Samples single bits from both ends of the 32-bit word, the top one included; an id of 0 stands
  // for no text.
  for (UINT bit : {1u, 2u, 4u, 0x80000000u}) EXPECT_EQ(doc.GetWarningMessageId(bit, 0), 0u) << bit;
}

// ---- the mail command

class LauncherScript : public ISpanProcessLauncher {
 public:
  // While this object lives, the mail command's questions and starts end up in its lists and no
  // process is run. The earlier launcher comes back when it goes.
  LauncherScript() : m_prev(SpanSetProcessLauncher(this)) {}
  ~LauncherScript() override { SpanSetProcessLauncher(m_prev); }
  bool IsInstalled(const std::string& program) override {
    asked.push_back(program);
    return installed;
  }
  bool Start(const std::vector<std::string>& argv) override {
    started.push_back(argv);
    return true;
  }
  // The answer for whichever program is asked about; Start does not look at it and reports success
  // regardless.
  bool installed = true;
  std::vector<std::string> asked;
  std::vector<std::vector<std::string>> started;

 private:
  ISpanProcessLauncher* m_prev;
};

TEST_F(SpanframeTest, SendAsMailHandsTheSavedDocumentToTheMailCommandAsArguments) {
  // The space, the semicolon and the $( ) would be split or expanded by a shell, so the name
  // arrives whole only if the arguments are passed on as a list.
  const std::string path = WriteDocument("post; rm -rf ~ $(x).tvxj", 6000.0f);
  CTvxPilvoApp& app = Start({path});
  CTvxPilvoDoc* doc = Active(app);
  ASSERT_NE(doc, nullptr);
  LauncherScript launcher;
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FRAME_SEND_MAIL));
  ASSERT_EQ(launcher.started.size(), 1u);
  // One argument per word, the file name whole, whatever it holds.
  EXPECT_EQ(launcher.started[0], (std::vector<std::string>{"xdg-email", "--utf8", "--subject", doc->GetTitle(),
                                                           "--attach", std::filesystem::absolute(path).string()}));
}

TEST_F(SpanframeTest, SendAsMailAttachesACopyOfAChangedDocumentAndLeavesItChanged) {
  CTvxPilvoApp& app = Start();
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  CTvxPilvoDoc* doc = Active(app);
  CBeamBuilder(doc->GetBeam()).UniformBeam(1, 6000.0f, 10.0f);
  // Set by hand because the builder is given the beam and not the document; the test needs a
  // document that counts as changed whatever the builder does.
  doc->SetModifiedFlag(true);
  LauncherScript launcher;
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FRAME_SEND_MAIL));
  ASSERT_EQ(launcher.started.size(), 1u);
  // The attachment's path is the last argument, right after "--attach".
  const std::string attached = launcher.started[0].back();
  EXPECT_TRUE(std::filesystem::exists(attached)) << attached;
  // Mailing must not count as a save: the document stays modified and gets no path from the copy.
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->GetPathName().empty());
  // The copy is a document of the program that reads back.
  CTvxPilvoDoc copy;
  EXPECT_TRUE(copy.OnOpenDocument(attached));
  // One span is what the builder put into the unsaved document, so the copy holds its current
  // content and not an empty beam.
  EXPECT_EQ(copy.GetBeam()->GetSpans()->GetCount(), 1);
  // Deletes the copy's whole directory. This relies on the mail command giving the copy a
  // directory of its own; in a shared one everything else would go too.
  std::filesystem::remove_all(std::filesystem::path(attached).parent_path());
}

TEST_F(SpanframeTest, SendAsMailWithoutAMailCommandSaysSoAndStartsNothing) {
  const std::string path = WriteDocument("post.tvxj", 6000.0f);
  CTvxPilvoApp& app = Start({path});
  LauncherScript launcher;
  launcher.installed = false;
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(
      "Fant ikke skrivebordets e-postkommando (xdg-email). Installer xdg-utils og et e-postprogram for å sende "
      "dokumentet som e-post.");
  app.GetMainFrame()->ExecuteMenuCommand(ID_FRAME_SEND_MAIL);
  // Exactly one question and no start: the missing command is found by asking beforehand, not by a
  // start that fails.
  EXPECT_EQ(launcher.asked, std::vector<std::string>{"xdg-email"});
  EXPECT_TRUE(launcher.started.empty());
}

}  // namespace
}  // namespace shelltest
