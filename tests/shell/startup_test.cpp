/*
 * Exercises the application shell from start to shut-down: directories and user id, document
 * strings, recent files, command line, window placement, message boxes and splash window. Tests
 * prepare stored settings, environment variables or document files first, because the start reads
 * them, and then start the application through the fixture or build one by hand. Results are read
 * from the application object, its main frame and menu, or from the settings after closing.
 * Scripted message boxes are set up ahead of the call that shows the box. Tests that start several
 * applications in turn stop one before making the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "framework/records/ini_file.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/profile.h"
#include "programs/spanframe/app/span_document.h"
#include "engine/statics/beam_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace shelltest {
namespace {

// ---- family directory, help path and user id

struct DirectoryCase {
  // Becomes the suffix of the generated test name, so it must be unique in the suite and hold just
  // ASCII letters, digits and underscores.
  const char* name;
  const char* cfgProgramDir;  // [KALVX] "Kalvx" of "Software\TQL", null: none
  const char* cfgUser;        // [KALVX] "KalvxUser"
  const char* envDir;         // KALVXDIR
  const char* envUser;        // KALVXUSER
  // Holds the name of an environment variable, not a user id. It must be set whenever
  // userVariableValue is, since setenv and unsetenv are given it as the name.
  const char* userVariable;   // [Nett] "Uservar" of "Software\TQL\KALVX"
  const char* userVariableValue;
  // From here on the fields are expected results. They are compared without a null check, so an
  // empty string stands for "nothing found".
  const char* programDir;
  const char* helpPath;
  const char* userId;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const DirectoryCase& c, std::ostream* os) { *os << c.name; }

class StartupDirectories : public ShellTest, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(StartupDirectories, FromConfigurationThenEnvironment) {
  const DirectoryCase& c = GetParam();
  // A null field skips the write, so the entry is absent and not merely empty; that is what lets
  // the next source take over.
  if (c.cfgProgramDir) TvxRegWriteString("Software\\TQL", "KALVX", "Kalvx", c.cfgProgramDir);
  if (c.cfgUser) TvxRegWriteString("Software\\TQL", "KALVX", "KalvxUser", c.cfgUser);
  // The last argument makes setenv replace a value that is already in the environment.
  if (c.envDir) setenv("KALVXDIR", c.envDir, 1);
  if (c.envUser) setenv("KALVXUSER", c.envUser, 1);
  if (c.userVariable) TvxRegWriteString("Software\\TQL\\KALVX", "Nett", "Uservar", c.userVariable);
  if (c.userVariableValue) setenv(c.userVariable, c.userVariableValue, 1);

  CTvxPilvoApp app;
  // Called directly, without a full start, so no frame window is involved. The sources above must
  // be in place before this call.
  EXPECT_TRUE(app.InitDirectories());
  EXPECT_EQ(app.m_strProgramDir, c.programDir);
  EXPECT_EQ(app.m_strHelpPath, c.helpPath);
  EXPECT_EQ(app.GetUserId(), c.userId);
  // The variable's name differs from case to case, so it is removed here and cannot reach a later
  // case.
  if (c.userVariableValue) unsetenv(c.userVariable);
}

// Configuration beats environment: with "ola" stored and KALVXUSER at "KARI" the id is "ola". A
// directory gains a closing slash if it has none, so "/opt/kalvx" becomes "/opt/kalvx/", while
// "/srv/kalvx/" stays as it is. Ids are cut to three characters: "ABCDE" gives "ABC". If the
// variable named by Uservar is unset, its own name is used and cut, so "TVX_TEST_NOBODY" gives
// "TVX".
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupDirectories,
    ::testing::Values(DirectoryCase{"Nothing", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", "KALVX.HLP",
                                    ""},
                      DirectoryCase{"EnvironmentDir", nullptr, nullptr, "/opt/kalvx", nullptr, nullptr, nullptr,
                                    "/opt/kalvx/", "/opt/kalvx/KALVX.HLP", ""},
                      DirectoryCase{"ConfigurationWins", "/srv/kalvx/", "ola", "/opt/kalvx", "KARI", nullptr, nullptr,
                                    "/srv/kalvx/", "/srv/kalvx/KALVX.HLP", "ola"},
                      DirectoryCase{"FiveLetterUserCut", nullptr, nullptr, nullptr, "ABCDE", nullptr, nullptr, "",
                                    "KALVX.HLP", "ABC"},
                      DirectoryCase{"UserVariableSet", nullptr, nullptr, nullptr, nullptr, "TVX_TEST_USER", "xyzzy", "",
                                    "KALVX.HLP", "xyz"},
                      DirectoryCase{"UserVariableUnsetGivesItsName", nullptr, nullptr, nullptr, nullptr,
                                    "TVX_TEST_NOBODY", nullptr, "", "KALVX.HLP", "TVX"}),
    [](const ::testing::TestParamInfo<DirectoryCase>& info) { return std::string(info.param.name); });

TEST_F(ShellTest, MissingModuleDirectoryStopsTheStartWithItsBox) {
  CTvxPilvoApp app;
  // A bare program name has no directory part, so no module directory can be derived from it.
  app.m_strExecutablePath = "spanframe";
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Finner ikke modul-katalogen.\nProgrammet avbrytes.");
  EXPECT_FALSE(app.InitProgramDirectory());
  app.m_strExecutablePath = "/opt/kalvx/bin/spanframe";
  EXPECT_TRUE(app.InitProgramDirectory());
  // The part before the last slash is kept, without the slash itself, unlike m_strProgramDir,
  // which ends in one.
  EXPECT_EQ(app.m_strModuleDir, "/opt/kalvx/bin");
}

TEST_F(ShellTest, StartShowsTheFrameWithTheProgramTitleAndNoDocument) {
  // No argument and no stored recent file, so there is nothing to open and the frame comes up
  // empty.
  CTvxPilvoApp& app = Start();
  ASSERT_NE(app.GetMainFrame(), nullptr);
  EXPECT_EQ(app.GetMainFrame()->GetWindowText(), "KALVX spanframe");
  EXPECT_EQ(app.GetMainFrame()->GetActiveDocument(), nullptr);
  EXPECT_FALSE(app.m_strOutOfMemory.empty());
  EXPECT_EQ(app.m_nCalcCancel, 1);
  EXPECT_NE(app.m_nDataFormat, 0);
}

// ---- extensions and document strings

TEST(ModuleExtension, Base36DigitInsideTheRange) {
  // Ids 0 to 9 map to the digits and 10 to 35 to a to z, so 19 gives j, the tenth letter. The
  // pairs sit on both sides of each boundary; -1 and 36 fall outside and give the extension
  // without a digit.
  const std::pair<int, const char*> cases[] = {{0, ".tvx0"},  {9, ".tvx9"},  {10, ".tvxa"}, {19, ".tvxj"},
                                               {20, ".tvxk"}, {35, ".tvxz"}, {36, ".tvx"},  {-1, ".tvx"}};
  for (const auto& [id, ext] : cases) {
    // Starts non-empty so that a function that appended to the string, or left it alone, would
    // fail.
    std::string out = "x";
    MakeModuleExtension(out, id);
    EXPECT_EQ(out, ext) << id;
  }
}

TEST(ModuleExtension, FilterOfAModuleOutsideTheDigitsNamesTheBareExtension) {
  // 36 is the first id past the last base-36 digit.
  CHvnWinApp app(36, 2, 4);
  std::string filter;
  app.GetFilterName(filter, true);
  EXPECT_EQ(filter, "Dokument (*.tvx)");
}

TEST_F(ShellTest, FirstTemplateAnswersTheApplicationsStrings) {
  CTvxPilvoApp& app = Start();
  CTvxMultiDocTemplate* t = app.GetFirstDocTemplate();
  ASSERT_NE(t, nullptr);
  std::string s;
  EXPECT_TRUE(t->GetDocString(s, 1));
  EXPECT_EQ(s, "tvxdok");
  EXPECT_TRUE(t->GetDocString(s, 3));
  // The j is the base-36 digit of module 19, the same number that ends the "KalvxModul19" string
  // below.
  EXPECT_EQ(s, "Dokument (*.tvxj)");
  EXPECT_TRUE(t->GetDocString(s, 5));
  EXPECT_EQ(s, "KalvxModul19");
  EXPECT_TRUE(t->GetDocString(s, 6));
  EXPECT_EQ(s, "KALVX spanframe Dokument");
  // While this flag is set the extension ends in a wildcard, which matches the documents of other
  // modules too, not just .tvxj.
  app.m_bFileOpen = 1;
  EXPECT_TRUE(t->GetDocString(s, 4));
  EXPECT_EQ(s, ".tvx?");
  app.m_bFileOpen = 0;
  // Built by hand beside the application's first template, so it gets no strings from the
  // application and reports false.
  CTvxMultiDocTemplate second(3, RUNTIME_CLASS(CTvxPilvoDoc), nullptr, nullptr);
  EXPECT_FALSE(second.GetDocString(s, 1));
}

// ---- recent files

TEST_F(ShellTest, RecentFilesDropMissingEntriesAndTheLaterOnesMoveUp) {
  const std::string b = WriteDocument("b.tvxj", 5000);
  const std::string d = WriteDocument("d.tvxj", 7000);
  {
    // The block destroys this object before Start reads the stored list.
    CAppUserFile settings;
    settings.WriteRecentFile(0, (m_work / "gone-a.tvxj").string());
    settings.WriteRecentFile(1, b);
    settings.WriteRecentFile(2, (m_work / "gone-c.tvxj").string());
    settings.WriteRecentFile(3, d);
  }
  CTvxPilvoApp& app = Start();
  CRecentFileList* list = app.GetRecentFileList();
  ASSERT_NE(list, nullptr);
  // Stored slots were missing, b, missing, d. Dropping the two missing files moves b from slot 1
  // to 0 and d from slot 3 to 1, which leaves slot 2 empty.
  EXPECT_EQ((*list)[0], b);
  EXPECT_EQ((*list)[1], d);
  EXPECT_EQ((*list)[2], "");

  // Without a command line the first recent file is opened.
  CHvnDocument* doc = app.GetMainFrame()->GetActiveDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetPathName(), b);

  // The File menu lists the entries that are left, numbered from 1.
  CMenu* file = app.GetMainFrame()->GetMenu()->GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  // Fills in the recent file entries; the positions below are looked up after it because the
  // number of items can change.
  file->UpdateItems();
  const int first = file->FindCommand(ID_FILE_MRU_FILE1);
  ASSERT_GE(first, 0);
  EXPECT_EQ(file->GetMenuString(first), "&1 " + b);
  EXPECT_EQ(file->GetMenuItemID(first + 1), static_cast<int>(ID_FILE_MRU_FILE1 + 1));
  EXPECT_EQ(file->GetMenuString(first + 1), "&2 " + d);
  // The command for a third entry must not be in the menu, since two files are left.
  EXPECT_EQ(file->FindCommand(ID_FILE_MRU_FILE1 + 2), -1);

  // Shut-down writes all four entries back, empty ones too.
  Stop();
  CAppUserFile settings;
  std::string entry;
  settings.ReadRecentFile(0, entry);
  EXPECT_EQ(entry, b);
  settings.ReadRecentFile(1, entry);
  EXPECT_EQ(entry, d);
  // Slot 3 held d before the start. If shut-down skipped empty entries, the old d would survive
  // here and be listed twice next time. The variable still holds d from the read above, so the
  // empty result must really be assigned.
  settings.ReadRecentFile(3, entry);
  EXPECT_EQ(entry, "");
}

// Shut-down writes the list back. When the start fails before the list is read, writing it would
// replace the stored files with empty entries.
TEST_F(ShellTest, StartThatStopsBeforeReadingTheSettingsLeavesTheStoredRecentFiles) {
  const std::string b = WriteDocument("b.tvxj", 5000);
  const std::string d = WriteDocument("d.tvxj", 7000);
  {
    CAppUserFile settings;
    settings.WriteRecentFile(0, b);
    settings.WriteRecentFile(1, d);
  }
  {
    // No module directory: the start stops with its box, and the program
    // ends through its ExitInstance as after any failed start.
    CTvxPilvoApp app;
    app.m_strExecutablePath = "spanframe";
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Finner ikke modul-katalogen.\nProgrammet avbrytes.");
    EXPECT_FALSE(app.InitInstance());
    // Called although InitInstance returned false, because this is the step that could overwrite
    // the list.
    app.ExitInstance();
  }
  CAppUserFile settings;
  std::string entry;
  settings.ReadRecentFile(0, entry);
  EXPECT_EQ(entry, b);
  settings.ReadRecentFile(1, entry);
  EXPECT_EQ(entry, d);
}

TEST_F(ShellTest, RecentFileItemsStayInPlaceEachTimeTheMenuIsShown) {
  const std::string b = WriteDocument("b.tvxj", 5000);
  const std::string d = WriteDocument("d.tvxj", 7000);
  {
    CAppUserFile settings;
    settings.WriteRecentFile(0, b);
    settings.WriteRecentFile(1, d);
  }
  CTvxPilvoApp& app = Start();
  CMenu* file = app.GetMainFrame()->GetMenu()->GetSubMenu(0);
  // Taken before the first update, while a single item still stands for the whole list.
  const int place = file->FindCommand(ID_FILE_MRU_FILE1);
  ASSERT_GE(place, 0);
  const int count = file->GetMenuItemCount();
  // Repeated because an update that inserted entries without removing the earlier ones would pass
  // once and then grow the menu. The count must stay at one more than at the start: two entries in
  // place of one item.
  for (int shown = 1; shown <= 3; ++shown) {
    file->UpdateItems();
    // The two entries where the one item was, then the separator and Exit.
    EXPECT_EQ(file->GetMenuItemCount(), count + 1) << shown;
    EXPECT_EQ(file->GetMenuItemID(place), static_cast<int>(ID_FILE_MRU_FILE1)) << shown;
    EXPECT_EQ(file->GetMenuString(place), "&1 " + b) << shown;
    EXPECT_EQ(file->GetMenuItemID(place + 1), static_cast<int>(ID_FILE_MRU_FILE1 + 1)) << shown;
    EXPECT_EQ(file->GetMenuString(place + 1), "&2 " + d) << shown;
    EXPECT_EQ(file->GetMenuItemID(place + 2), 0) << shown;
    EXPECT_EQ(file->GetMenuItemID(place + 3), static_cast<int>(ID_APP_EXIT)) << shown;
  }
}

TEST_F(ShellTest, RecentFileItemIsDisabledWhenTheListIsEmpty) {
  CTvxPilvoApp& app = Start();
  CMenu* file = app.GetMainFrame()->GetMenu()->GetSubMenu(0);
  file->UpdateItems();
  const int index = file->FindCommand(ID_FILE_MRU_FILE1);
  // With no files the item stays in the menu, disabled, which keeps a place where entries can be
  // put later.
  ASSERT_GE(index, 0);
  EXPECT_FALSE(file->IsEnabled(index));
}

// ---- command line

TEST_F(ShellTest, QuotedCommandLinePathOpensTheSameFile) {
  // The blank in the name is what makes quoting matter; both forms must lead to the same unquoted
  // path.
  const std::string path = WriteDocument("med blank.tvxj", 4321);
  for (const std::string& arg : {path, "\"" + path + "\""}) {
    CTvxPilvoApp& app = Start({arg});
    CHvnDocument* doc = app.GetMainFrame()->GetActiveDocument();
    ASSERT_NE(doc, nullptr) << arg;
    EXPECT_EQ(doc->GetPathName(), path);
    auto* span = DynamicDowncast<CTvxPilvoDoc>(doc);
    ASSERT_NE(span, nullptr);
    ASSERT_EQ(span->GetBeam()->GetSpans()->GetCount(), 1);
    // The length written into the file comes back, which shows that the contents were read and not
    // just the path recorded.
    EXPECT_FLOAT_EQ(static_cast<CStavTvxElem*>(span->GetBeam()->GetSpans()->GetRecord(0))->GetLength(), 4321.0f);
    Stop();
  }
}

// Stands in for the desktop opener and records the requests instead of starting a program.
// Construction installs it and remembers the service it replaced; destruction puts that one back.
// Nested instances must therefore end in reverse order, as local variables do. The earlier service
// is not owned.
class FakeShell : public ITvxShellService {
 public:
  FakeShell() : m_prev(TvxSetShellService(this)) {}
  ~FakeShell() override { TvxSetShellService(m_prev); }
  bool OpenDocument(const std::string& path, const std::string& directory) override {
    opened.push_back({path, directory});
    // Reports success, so the caller takes the file as handed over.
    return true;
  }
  std::vector<std::pair<std::string, std::string>> opened;

 private:
  ITvxShellService* m_prev;
};

TEST_F(ShellTest, DocumentOfAnotherModuleGoesToTheDesktopOpenerByArgument) {
  // The last argument is the module number: 20 has the digit k, while this program is module 19
  // with j.
  const std::string path = WriteDocument("girder.tvxk", 1000, 20);
  CTvxPilvoApp& app = Start();
  FakeShell shell;
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Denne filen er generert av rcgirder. Vil du starte denne modulen?", IDYES);
  // Null even though the hand-over succeeds, because no document is opened in this program.
  EXPECT_EQ(app.OpenDocumentFile(path), nullptr);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].first, path);
  EXPECT_EQ(shell.opened[0].second, m_work.string() + "/");
  EXPECT_EQ(app.GetMainFrame()->GetActiveDocument(), nullptr);
}

// ---- window placement

TEST_F(ShellTest, PlacementSavedAtCloseAndRestored) {
  // A start command of SW_SHOWNORMAL lets the stored state decide; another command wins over it.
  // With stored state 3 and SW_SHOWMINIMIZED given, the window stays minimised. A stored 2 brings
  // the window back, maximised if flags is 2 and restored if it is 0.
  struct Case {
    UINT flags;
    UINT storedShow;
    int givenShow;
    int expectedShow;
  };
  const Case cases[] = {
      {2, 2, SW_SHOWNORMAL, SW_SHOWMAXIMIZED},                                              // minimised after maximised
      {0, 2, SW_SHOWNORMAL, SW_RESTORE},                                                    // minimised from normal
      {0, 1, SW_SHOWNORMAL, SW_SHOWNORMAL},    {0, 3, SW_SHOWMINIMIZED, SW_SHOWMINIMIZED},  // an explicit command stays
      {0, 0, SW_SHOWNORMAL, SW_SHOWNORMAL},  // a stored hidden window would never be seen
  };
  for (const Case& c : cases) {
    WINDOWPLACEMENT wp;
    wp.flags = c.flags;
    wp.showCmd = c.storedShow;
    wp.rcNormalPosition = {10, 20, 610, 420};
    CUserIniFile().WriteMainWindowPlacement(wp);
    // Built by hand because m_nCmdShow must be set before InitInstance, which reads and adjusts
    // it. The fixture's pointer holds the application, so Stop can end it.
    m_app = std::make_unique<CTvxPilvoApp>();
    m_app->m_strExecutablePath = "/opt/kalvx/bin/spanframe";
    m_app->m_nCmdShow = c.givenShow;
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(m_app->m_nCmdShow, c.expectedShow) << c.storedShow << " " << c.flags;
    // The rectangle is restored whatever the show command.
    TvxWindowPlacement placement;
    ASSERT_TRUE(m_app->GetMainFrame()->GetWindowPlacement(placement));
    EXPECT_EQ(placement.normal.left, 10);
    EXPECT_EQ(placement.normal.top, 20);
    EXPECT_EQ(placement.normal.right, 610);
    EXPECT_EQ(placement.normal.bottom, 420);
    Stop();
  }
}

TEST_F(ShellTest, ClosingTheMainWindowWritesItsPlacement) {
  CTvxPilvoApp& app = Start();
  // The four numbers are the left, top, right and bottom edges, not a width and height; they
  // reappear unchanged at the end of the stored text.
  app.GetMainFrame()->MoveWindow({30, 40, 830, 640});
  app.GetMainFrame()->OnClose();
  std::string text;
  CUserIniFile().ReadString("Oppsett", "Vindu", "", text);
  // length 44, flags 0, shown normal, no minimised or maximised position,
  // the normal rectangle.
  EXPECT_EQ(text, "44,0,1,-1,-1,-1,-1,30,40,830,640");
}

TEST_F(ShellTest, ClosingTheMainWindowWritesElevenNumbers) {
  CTvxPilvoApp& app = Start();
  app.GetMainFrame()->OnClose();
  // The window is gone, but the frame object can still be reached through the application.
  EXPECT_FALSE(app.GetMainFrame()->IsWindow());
  std::string text;
  CUserIniFile settings;
  settings.ReadString("Oppsett", "Vindu", "", text);
  WINDOWPLACEMENT wp;
  // The window was not moved, so its rectangle is not predicted; the test asks just that the
  // stored text can be parsed again.
  EXPECT_TRUE(TvxParsePlacement(text, wp)) << text;
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

TEST_F(ShellTest, OutOfMemoryBoxIsSystemModalWithThePreloadedText) {
  CTvxPilvoApp& app = Start();
  tvxtest::ScriptedMessageBox boxes;
  // The text is already in memory after the start, so showing it does not depend on loading a
  // string when memory is short.
  boxes.ExpectText("Ikke nok minne.");
  app.ShowOutOfMemoryBox(false);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].type, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

TEST_F(ShellTest, DamagedFileLeavesNoDocument) {
  const std::string path = (m_work / "skadet.tvxj").string();
  {
    // The block closes the stream, so the bytes are on file before the application opens it.
    std::ofstream out(path, std::ios::binary);
    out << "not a document at all";
  }
  CTvxPilvoApp& app = Start();
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  EXPECT_EQ(app.OpenDocumentFile(path), nullptr);
  // The failed document must be gone from the template's list as well as from the frame; one left
  // behind would count as open.
  EXPECT_TRUE(app.GetFirstDocTemplate()->GetDocuments().empty());
  EXPECT_EQ(app.GetMainFrame()->MDIGetActive(), nullptr);
}

TEST_F(ShellTest, TemplateThatCannotMakeItsDocumentSaysSo) {
  Start();
  // The runtime class given is a view where a document class belongs, so creating the document
  // fails.
  CTvxMultiDocTemplate broken(3, RUNTIME_CLASS(CTvxView), nullptr, nullptr);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kan ikke lage et tomt dokument.");
  // An empty path asks for a new document, hence the wording of the box.
  EXPECT_EQ(broken.OpenDocumentFile(std::string(), true), nullptr);
}

TEST_F(ShellTest, FrameKindsAlongTheParentChain) {
  CTvxPilvoApp& app = Start();
  app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW);
  CMDIChildWnd* child = app.GetMainFrame()->MDIGetActive();
  ASSERT_NE(child, nullptr);
  CWnd* view = child->GetContent();
  // Links the view to the child window so that the search can climb from view to child to main
  // frame.
  view->SetParent(child);
  EXPECT_EQ(FindFrameOfKind(view, TVX_FRAME_SELF), view);
  EXPECT_EQ(FindFrameOfKind(view, TVX_FRAME_MDI_CHILD), child);
  EXPECT_EQ(FindFrameOfKind(view, TVX_FRAME_MAIN), app.GetMainFrame());
  // The main frame ends the parent chain here, so the search for the top gives the same window as
  // the search for the main frame.
  EXPECT_EQ(FindFrameOfKind(view, TVX_FRAME_TOP), app.GetMainFrame());
  // A number that is none of the known kinds gives null, not some nearby window.
  EXPECT_EQ(FindFrameOfKind(view, 3), nullptr);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

TEST_F(ShellTest, RecentFileInsideTheCurrentDirectoryIsShownRelative) {
  const std::string b = WriteDocument("b.tvxj", 5000);
  CAppUserFile().WriteRecentFile(0, b);
  CTvxPilvoApp& app = Start();
  // Set after the start but before the update, since the menu text is made during UpdateItems. The
  // file lies in this directory, so the directory part is left out of the label.
  app.m_strStartDir = m_work.string();
  CMenu* file = app.GetMainFrame()->GetMenu()->GetSubMenu(0);
  file->UpdateItems();
  EXPECT_EQ(file->GetMenuString(file->FindCommand(ID_FILE_MRU_FILE1)), "&1 b.tvxj");
}

// Lets a test choose the splash bitmap and look at the protected splash window. The constructor
// sets a path with a directory part, since the start fails without one.
class SplashApp : public CTvxPilvoApp {
 public:
  explicit SplashApp(UINT id) : m_id(id) { m_strExecutablePath = "/opt/kalvx/bin/spanframe"; }
  UINT GetSplashBitmapId() override { return m_id; }
  // Needs both the object and a living window, so a splash whose window has been destroyed counts
  // as gone.
  bool HasSplash() const { return m_pSplash && m_pSplash->IsWindow(); }

 private:
  UINT m_id;
};

TEST_F(ShellTest, SplashWindowOnlyWhenTheProgramNamesOne) {
  SplashApp none(0);
  // The qualified name bypasses virtual dispatch and runs the base class's start alone. An id of 0
  // means no splash.
  ASSERT_TRUE(none.CTvxWinApp::InitInstance());
  EXPECT_FALSE(none.HasSplash());
  SplashApp with(IDR_MAINFRAME);
  ASSERT_TRUE(with.CTvxWinApp::InitInstance());
  EXPECT_TRUE(with.HasSplash());
}

// A program ended within the splash's seconds left the splash window to the
// application object's destructor, after Qt was gone: a crash at exit.
TEST_F(ShellTest, EndingWhileTheSplashIsUpTakesItDown) {
  SplashApp app(IDR_MAINFRAME);
  ASSERT_TRUE(app.CTvxWinApp::InitInstance());
  ASSERT_TRUE(app.HasSplash());
  app.ExitInstance();
  // Checked while the application object still exists, so it is ExitInstance that took the window
  // down and not the destructor.
  EXPECT_FALSE(app.HasSplash());
}

}  // namespace
}  // namespace shelltest
