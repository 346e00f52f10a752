/*
 * Runs a program from start-up to shut-down and carries out its application-level commands.
 * RunStartup drives the order: recent-file list, both layers of InitInstance, document templates,
 * main frame, directories, then the first document. Most later work goes through the main frame or
 * the first template, so functions here test both for null. The free functions at the top find the
 * running application object by a cast and fall back to fixed values when there is none. Shut-down
 * goes the other way: settings are written, the window is destroyed, and then templates with their
 * documents go before the frame object.
 */
#include "framework/shell/app.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "framework/records/ini_file.h"
#include "framework/records/program_document.h"
#include "framework/records/record_links.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/app_options.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/framework_dialogs.h"
#include "framework/shell/graphic_dialogs.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/tvx_dialog.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/ui/clipboard_formats.h"
#include "platform/ui/dialog.h"
#include "platform/ui/handler_guard.h"

TVX_IMPLEMENT_DYNAMIC(CTvxWinApp, CWinApp)
TVX_IMPLEMENT_DYNAMIC(CHvnWinApp, CTvxWinApp)

namespace {
// The second line of a string (after its first newline), or empty.
std::string SecondLine(UINT id) {
  const std::string s = TvxLoadString(id);
  const size_t nl = s.find('\n');
  if (nl == std::string::npos) return {};
  const size_t end = s.find('\n', nl + 1);
  // For "a\nbc\nd" the newlines are at 1 and 4, so the length is 4 - 1 - 1 = 2 and the result is
  // "bc". With no second newline the rest of the string is taken.
  return s.substr(nl + 1, end == std::string::npos ? std::string::npos : end - nl - 1);
}

std::string EnvOrEmpty(const char* name) {
  // A null or empty name never reaches getenv, and a null result never reaches the std::string
  // constructor, which does not accept it.
  const char* v = name && *name ? std::getenv(name) : nullptr;
  return v ? std::string(v) : std::string();
}

// A variable set to an empty text counts as set here, while EnvOrEmpty gives the same empty text
// for set-but-empty and unset. InitDirectories needs the difference.
bool IsSet(const char* name) { return name && *name && std::getenv(name) != nullptr; }
}  // namespace

void MakeModuleExtension(std::string& out, int moduleId) { out = TvxModuleExtension(moduleId); }

void FormatInt(std::string& out, int n) { out = std::to_string(n); }

// The walk starts at the window itself, so a main frame asked for kind 5 gives itself. `last` is
// kept because `w` is already null when the chain ends, and kind 1 needs the top window then.
CWnd* FindFrameOfKind(CWnd* window, int kind) {
  if (kind == TVX_FRAME_SELF || !window) return window;
  CWnd* last = window;
  for (CWnd* w = window; w; w = w->GetParent()) {
    last = w;
    if (kind == TVX_FRAME_MAIN && DynamicDowncast<CTvxMDIFrameWnd>(w)) return w;
    if (kind == TVX_FRAME_MDI_CHILD && DynamicDowncast<CTvxMDIChildWnd>(w)) return w;
  }
  return kind == TVX_FRAME_TOP ? last : nullptr;
}

CTvxWinApp* TvxGetApp() { return DynamicDowncast<CTvxWinApp>(AfxGetApp()); }
CHvnWinApp* HvnGetApp() { return DynamicDowncast<CHvnWinApp>(AfxGetApp()); }

// ---- what the layers below ask of the running program (app_options.h)

COLORREF TvxWindowColour() {
  CTvxWinApp* app = TvxGetApp();
  // The fallback colours in these functions repeat what the CTvxWinApp virtuals return by default,
  // so a change to one belongs in the other as well.
  return app ? app->GetWindowColour() : CTvxWinApp::RGB(255, 255, 255);
}

COLORREF TvxPrimaryColour() {
  CTvxWinApp* app = TvxGetApp();
  return app ? app->GetPrimaryColour() : 0;
}

void TvxEditColours() {
  if (CHvnWinApp* app = HvnGetApp()) app->EditColours();
}

COLORREF TvxReadOnlyBackColour() {
  CTvxWinApp* app = TvxGetApp();
  return app ? app->GetReadOnlyBackColour() : CTvxWinApp::RGB(255, 255, 147);
}

COLORREF TvxMarkedBackColour() {
  CTvxWinApp* app = TvxGetApp();
  return app ? app->GetMarkedBackColour() : CTvxWinApp::RGB(255, 127, 255);
}

COLORREF TvxAlertColour() {
  CTvxWinApp* app = TvxGetApp();
  return app ? app->GetAlertColour() : CTvxWinApp::RGB(255, 0, 0);
}

bool TvxControlPromptsOn() {
  CTvxWinApp* app = TvxGetApp();
  // Only the bit of value 4 is tested: flags 5 (4 + 1) turn the prompts on, flags 3 (2 + 1) do
  // not.
  return app && (app->m_nOptionFlags & 4) != 0;
}

bool TvxGridWidensCells() {
  CTvxWinApp* app = TvxGetApp();
  // The constructor sets m_nOsClass to 0, so this stays false until something sets the public
  // field to 8.
  return app && app->m_nOsClass == 8;
}

// ---------------------------------------------------------------------------

CTvxWinApp::CTvxWinApp(int moduleId, int normId, int optionFlags) : m_nOptionFlags(optionFlags) {
  m_nModuleId = moduleId;
  m_nNormId = normId;
  // No counterpart of the Windows version classes here: "anything else".
  m_nOsClass = 0;
  // The application registered before is kept for the destructor to put back. This relies on
  // application objects going in the reverse order of their making.
  m_pPreviousDocumentApp = TvxSetDocumentApp(this);
  // A handler that fails tells the user as the framework's own catches do.
  TvxSetExceptionReporter(&TvxReportException);
  // Commands is static, so this names the base table even for a derived object. CHvnWinApp enters
  // its own rows afterwards in its own constructor.
  EnterCommandRows(*this, Commands());
}

std::span<const TvxCommand<CTvxWinApp>> CTvxWinApp::Commands() {
  // The table is static because the returned span only points at it; a plain local would be gone
  // when the caller reads the rows.
  static const TvxCommand<CTvxWinApp> table[] = {
      {.id = ID_APP_ABOUT, .run = [](CTvxWinApp& app, UINT) { app.OnAppAbout(); }},
  };
  return table;
}

CTvxWinApp::~CTvxWinApp() {
  // The templates go while this object is still registered as the document application, so
  // documents being destroyed can still ask it.
  DestroyDocTemplates();
  // A different application registered since then is left in place. The comparison with `this`
  // keeps the dying object from being registered again.
  if (&TvxDocumentApp() == this) TvxSetDocumentApp(m_pPreviousDocumentApp == this ? nullptr : m_pPreviousDocumentApp);
}

bool CTvxWinApp::LoadUserSettings() {
  CAppUserFile settings;
  // RunStartup has made the list already; a program that reaches this without it gets the list
  // here, because the loop below writes into it.
  if (!m_pRecentFileList) LoadStdProfileSettings(4);
  // `i` counts stored entries and `slot` the kept ones: stored a, missing, b, empty gives a in
  // slot 0 and b in slot 1.
  int slot = 0;
  for (int i = 0; i < 4; ++i) {
    std::string path;
    settings.ReadRecentFile(i, path);
    // Files that are gone are dropped and the later ones close up.
    if (!path.empty() && TvxFileExists(path.c_str())) m_pRecentFileList->Set(slot++, path);
  }
  m_nCalcCancel = settings.ReadCancelCalculation();
  return true;
}

void CTvxWinApp::SaveUserSettings() {
  if (!m_pRecentFileList) return;
  CAppUserFile settings;
  for (int i = 0; i < 4; ++i) settings.WriteRecentFile(i, (*m_pRecentFileList)[i]);
}

CTvxDocument* CTvxWinApp::GetActiveDocument() {
  CTvxMDIFrameWnd* frame = GetMainFrame();
  return frame ? frame->GetActiveDocument() : nullptr;
}

void CTvxWinApp::GetDocTypeName(std::string& out) { out = TvxLoadString(IDS_TVX_DOC_TYPE_NAME); }

void CTvxWinApp::GetFilterName(std::string& out, bool specific) {
  std::string type, ext;
  GetDocTypeName(type);
  GetFileExtension(ext, specific);
  // A type name "Document" with the extension ".tvx?" gives "Document (*.tvx?)". Both parts come
  // from virtual calls, so a program's overrides show up here.
  out = type + " (*" + ext + ")";
}

void CTvxWinApp::GetDefaultDocName(std::string& out) { out = TvxLoadString(IDS_TVX_DEFAULT_DOC_NAME); }

void CTvxWinApp::GetFileExtension(std::string& out, bool specific) {
  // The specific form names this module's files alone; the other has a `?` where the module's
  // digit stands, to cover the files of other modules too.
  if (specific)
    MakeModuleExtension(out, m_nModuleId);
  else
    out = ".tvx?";
}

void CTvxWinApp::GetRegistryFileTypeId(std::string& out) { out = TvxModuleTypeId(m_nModuleId); }

void CTvxWinApp::GetFileTypeDescription(std::string& out) {
  std::string type;
  GetDocTypeName(type);
  out = TvxLoadString(IDS_APP_TITLE) + " " + type;
}

// The string holds the number on its first line and the name on its second. atoi stops at the
// newline, so "47\nName" gives 47, and a string without a leading number gives 0.
int CTvxWinApp::GetLanguageId() const { return std::atoi(TvxLoadString(IDS_TVX_LANGUAGE).c_str()); }

void CTvxWinApp::GetLanguageName(std::string& out) const { out = SecondLine(IDS_TVX_LANGUAGE); }

void CTvxWinApp::GetNormName(std::string& out) const { out = SecondLine(IDS_TVX_NORM_TEXT); }

void CTvxWinApp::SetStatusText(UINT stringId, const std::string& text, bool repaintNow) {
  // Before the main frame exists, or after it is gone, the text is dropped without a message.
  if (CTvxMDIFrameWnd* frame = GetMainFrame()) frame->SetMessageText(stringId, text, repaintNow);
}

void CTvxWinApp::ShowOutOfMemoryBox(bool offerCancel) {
  const int answer =
      AfxMessageBox(m_strOutOfMemory, (offerCancel ? MB_OKCANCEL : MB_OK) | MB_ICONERROR | MB_SYSTEMMODAL, 0);
  // abort ends the process at once: no destructors run, ExitInstance is not reached and the user
  // settings are not written.
  if (offerCancel && answer == IDCANCEL) std::abort();
}

void CTvxWinApp::AddToRecentFileList(const std::string& path) { CWinApp::AddToRecentFileList(path); }

// The raw pointer goes into a unique_ptr, so the caller must not delete it. The order of calls
// matters: the template added first serves New, Open and the colour repaint.
void CTvxWinApp::AddDocTemplate(CTvxMultiDocTemplate* docTemplate) { m_templates.emplace_back(docTemplate); }

void CTvxWinApp::DestroyDocTemplates() {
  // Documents still open go with their templates and may tell their views on
  // the way out: the application lists none of the templates while they go.
  auto templates = std::move(m_templates);
  // A moved-from vector has no promised content, so it is emptied explicitly. Templates then go
  // last to first, the main document type at the end. A second call, as from the destructor after
  // DestroyMainFrame, finds nothing to do.
  m_templates.clear();
  while (!templates.empty()) templates.pop_back();
}

CTvxMultiDocTemplate* CTvxWinApp::GetFirstDocTemplate() const {
  return m_templates.empty() ? nullptr : m_templates.front().get();
}

CTvxMultiDocTemplate* CTvxWinApp::FindTemplateOf(const CTvxDocument* doc) const {
  for (const auto& t : m_templates)
    if (t->HasDocument(doc)) return t.get();
  return nullptr;
}

CTvxMultiDocTemplate* CTvxWinApp::FindDocTemplate(const CRuntimeClass* frameClass,
                                                  const CRuntimeClass* viewClass) const {
  // Classes are compared by address, so a template made with a class derived from the one asked
  // for does not match.
  for (const auto& t : m_templates)
    if (t->GetFrameClass() == frameClass && t->GetViewClass() == viewClass) return t.get();
  return nullptr;
}

std::string CTvxWinApp::GetProgramHelpPath() const {
  std::string exe = m_strExecutablePath.empty() ? GetModuleFileName() : m_strExecutablePath;
  const size_t slash = exe.find_last_of('/');
  const size_t dot = exe.find_last_of('.');
  // A dot counts as an extension only after the last slash: "/opt/prog.exe" gives "/opt/prog.HLP",
  // while "/opt/a.b/prog" keeps its directory and gives "/opt/a.b/prog.HLP".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) exe.erase(dot);
  return exe + ".HLP";
}

CTvxMDIFrameWnd* CTvxWinApp::GetMainFrame() const { return DynamicDowncast<CTvxMDIFrameWnd>(m_pMainWnd); }

// ---- start-up

void CTvxWinApp::ShowSplash() {
  const UINT id = GetSplashBitmapId();
  if (id == 0) return;
  m_pSplash = std::make_unique<CSplashWnd>();
  // A splash that cannot be created is dropped and start-up goes on without it.
  if (!m_pSplash->Create(id, TVX_SPLASH_MILLISECONDS)) m_pSplash.reset();
}

void CTvxWinApp::RegisterDataClipboardFormat() {
  m_nDataFormat = static_cast<int>(TvxRegisterClipboardFormat("CF_TVX_DATAGROUP"));
}

bool CTvxWinApp::PreloadOutOfMemoryText() {
  // The text is loaded while memory is still available, so that ShowOutOfMemoryBox need not load a
  // string when it has run out. An empty text stops start-up.
  m_strOutOfMemory = TvxLoadString(IDS_TVX_OUT_OF_MEMORY);
  return !m_strOutOfMemory.empty();
}

bool CTvxWinApp::InitWorkingDirectory() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof(buf))) {
    TvxMessageBoxId(true, IDS_TVX_NO_START_DIR);
    return false;
  }
  // OnUpdateRecentFileMenu later shortens the recent paths against this directory.
  m_strStartDir = buf;
  return !m_strStartDir.empty();
}

bool CTvxWinApp::InitProgramDirectory() {
  const std::string exe = m_strExecutablePath.empty() ? GetModuleFileName() : m_strExecutablePath;
  const size_t slash = exe.find_last_of('/');
  // A slash at position 0, as in "/prog", would leave an empty directory name, so it is refused
  // like a path without a slash. "/opt/bin/prog" gives "/opt/bin".
  if (slash == std::string::npos || slash == 0) {
    TvxMessageBoxId(true, IDS_TVX_NO_MODULE_DIR);
    return false;
  }
  m_strModuleDir = exe.substr(0, slash);
  return true;
}

bool CTvxWinApp::InitInstance() {
  // An application object given no name is named by the program title.
  if (m_strAppName.empty()) m_strAppName = TvxLoadString(IDS_APP_TITLE);
  ShowSplash();
  CWaitCursor wait;
  RegisterDataClipboardFormat();
  CTvxDrawView::RegisterDrawViewClipboardFormat();
  if (!PreloadOutOfMemoryText()) return false;
  if (!InitWorkingDirectory()) return false;
  if (!InitProgramDirectory()) return false;
  if (!LoadUserSettings()) return false;
  m_bUserSettingsRead = true;
  // The hook runs after the flag is set, so an ExitInstance that follows a failing hook still
  // writes the settings.
  return InitInstanceHook();
}

bool CTvxWinApp::InitDirectories() {
  CKalvxCfgFile cfg;
  std::string dir;
  cfg.GetProgramDir(dir);
  // The configuration file wins over the environment. If both are empty the directory stays empty
  // and the help path below is the bare "KALVX.HLP".
  if (dir.empty()) dir = EnvOrEmpty("KALVXDIR");
  if (!dir.empty()) TvxAppendBackslash(dir);
  m_strProgramDir = dir;

  std::string user;
  cfg.GetUserId(user);
  if (user.empty()) {
    // Being set is what counts: KALVXUSER with an empty text ends the search and leaves the user
    // id empty.
    if (IsSet("KALVXUSER")) {
      user = EnvOrEmpty("KALVXUSER");
    } else {
      std::string variable;
      CKalvxIniFile family;
      family.GetUserVariable(variable);
      // The family file names a variable to look in; when that variable is not set, the name
      // itself serves as the id. With "USER" named and USER=annette the id is cut to "ann"; with
      // USER unset it becomes "USE".
      user = IsSet(variable.c_str()) ? EnvOrEmpty(variable.c_str()) : variable;
    }
  }
  m_strUserId = TvxUtf8Left(user, 3);
  m_strHelpPath = m_strProgramDir + "KALVX.HLP";
  return true;
}

int CTvxWinApp::ExitInstance() {
  if (m_bUserSettingsRead) SaveUserSettings();
  // This takes down the window but not the frame object, which CHvnWinApp::ExitInstance destroys
  // afterwards. The test skips a window that is already closed.
  if (m_pMainWnd && m_pMainWnd->IsWindow()) m_pMainWnd->DestroyWindow();
  // A program that ends while its splash is still up (in its first seconds)
  // takes the splash window down while the application is still there.
  m_pSplash.reset();
  ExitInstanceHook();
  return 0;
}

// ---------------------------------------------------------------------------

CHvnWinApp::CHvnWinApp(int moduleId, int normId, int optionFlags) : CTvxWinApp(moduleId, normId, optionFlags) {
  EnterCommandRows(*this, Commands());
}

std::span<const TvxCommand<CHvnWinApp>> CHvnWinApp::Commands() {
  using App = CHvnWinApp;
  // The recent-file row covers a range of ids up to lastId, so its handler passes the id on and
  // OnOpenRecentFile works out which entry was chosen.
  static const TvxCommand<App> table[] = {
      {.id = ID_FILE_NEW, .run = [](App& app, UINT) { app.OnFileNew(); }},
      {.id = ID_FILE_OPEN, .run = [](App& app, UINT) { app.OnFileOpen(); }},
      {.id = ID_FILE_MRU_FILE1,
       .run = [](App& app, UINT id) { app.OnOpenRecentFile(id); },
       .update = [](App& app, CCmdUI& ui) { app.OnUpdateRecentFileMenu(ui); },
       .lastId = ID_FILE_MRU_FILE4},
      {.id = ID_TVX_COMPANY_DATA, .run = [](App& app, UINT) { app.OnCompanyData(); }},
      {.id = ID_TVX_COLOURS, .run = [](App& app, UINT) { app.EditColours(); }},
      {.id = ID_APP_EXIT, .run = [](App& app, UINT) { app.OnAppExit(); }},
  };
  return table;
}

namespace {

// The calculation's progress window of the running program.
CTvxCalcProgress g_progress;

}  // namespace

CHvnWinApp::~CHvnWinApp() {
  // The progress service is withdrawn only if it is still the one RunStartup set; another one set
  // since then stays.
  if (TvxGetCalcProgressService() == &g_progress) TvxSetCalcProgressService(nullptr);
}

bool CHvnWinApp::RunStartup(const TvxProgramStartup& startup) {
  SetRegistryKey(TvxLoadString(startup.registryKeyId));
  // The list is made here, ahead of InitInstance, so that a failure is reported; LoadUserSettings
  // then finds it and does not make it again.
  if (!LoadStdProfileSettings(4)) {
    AfxMessageBox(IDS_TVX_NO_RECENT_FILE_LIST);
    return false;
  }
  // The qualified name bypasses virtual dispatch: a program's own InitInstance calls RunStartup,
  // and a virtual call would lead straight back into it.
  if (!CHvnWinApp::InitInstance()) return false;
  if (startup.registerTemplates) startup.registerTemplates();
  std::unique_ptr<CTvxMDIFrameWnd> frame = startup.makeMainFrame ? startup.makeMainFrame() : nullptr;
  // Until SetMainFrame takes it, the frame belongs to the local pointer, so a frame that fails to
  // load is destroyed on return.
  if (!frame || !frame->LoadFrame(IDR_MAINFRAME)) return false;
  SetMainFrame(std::move(frame));
  if (!InitDirectories()) return false;
  if (startup.afterDirectories) startup.afterDirectories();
  TvxSetCalcProgressService(&g_progress);
  // The document opens before the frame is shown. A document that cannot be opened does not stop
  // start-up.
  OpenStartupDocument();
  m_pMainFrame->DragAcceptFiles(true);
  m_pMainFrame->ShowWindow(m_nCmdShow);
  m_pMainFrame->UpdateWindow();
  return true;
}

void CHvnWinApp::SetMainFrame(std::unique_ptr<CTvxMDIFrameWnd> frame) {
  m_pMainFrame = std::move(frame);
  // m_pMainWnd is a plain pointer to the frame m_pMainFrame owns, so the two must change together.
  // It is set before the title call, which writes through it.
  m_pMainWnd = m_pMainFrame.get();
  UpdateMainWindowTitle();
}

void CHvnWinApp::DestroyMainFrame() {
  DestroyDocTemplates();
  // Cleared before the frame is destroyed, so GetMainFrame gives null to code that runs during the
  // destruction. The documents above go while the main window is still set.
  m_pMainWnd = nullptr;
  m_pMainFrame.reset();
}

// The base version gives the first colour whatever the entry, or 0 while no colours are loaded;
// TableColour is the one that looks at the entry.
COLORREF CHvnWinApp::GetColour(int /*entry*/) { return m_colours.empty() ? 0 : m_colours.front(); }

COLORREF CHvnWinApp::TableColour(int entry, std::span<const COLORREF> defaults) const {
  // With 3 colours loaded and 5 defaults, entry 2 comes from the table, entry 4 from the defaults,
  // and entry 5 or -1 gives 0.
  if (entry >= 0 && entry < static_cast<int>(m_colours.size())) return m_colours[static_cast<size_t>(entry)];
  return HvnDefaultColour(entry, defaults);
}

COLORREF HvnDefaultColour(int entry, std::span<const COLORREF> defaults) {
  return entry >= 0 && static_cast<size_t>(entry) < defaults.size() ? defaults[static_cast<size_t>(entry)] : 0;
}

COLORREF HvnTableColour(int entry, std::span<const COLORREF> defaults) {
  const CHvnWinApp* app = HvnGetApp();
  return app ? app->TableColour(entry, defaults) : HvnDefaultColour(entry, defaults);
}

void CHvnWinApp::UpdateMainWindowTitle() {
  if (m_pMainWnd) m_pMainWnd->SetWindowText(TvxLoadString(IDS_APP_TITLE));
}

bool CHvnWinApp::CheckDocumentFile(const std::string& path) {
  // A throwaway document of the main type reads the header, so a refused file never gets as far as
  // a template. Without a template, or if its class makes no CHvnDocument, a plain one does the
  // reading.
  const CRuntimeClass* cls = GetFirstDocTemplate() ? GetFirstDocTemplate()->GetDocClass() : nullptr;
  std::unique_ptr<CObject> made(cls ? cls->CreateObject() : nullptr);
  auto* scratch = DynamicDowncast<CHvnDocument>(made.get());
  if (!scratch) {
    CHvnDocument plain(1);
    return plain.ReadHeader(path, true);
  }
  return scratch->ReadHeader(path, true);
}

CHvnDocument* CHvnWinApp::OpenDocumentFile(const std::string& given) {
  std::string path = given;
  while (!path.empty() && path.front() == '"') path.erase(path.begin());
  while (!path.empty() && path.back() == '"') path.pop_back();
  // Null tells the caller that the file was not opened; OnOpenRecentFile takes the entry off the
  // list on that answer.
  if (!CheckDocumentFile(path)) return nullptr;
  CTvxMultiDocTemplate* t = GetFirstDocTemplate();
  if (!t) return nullptr;
  CWaitCursor wait;
  return DynamicDowncast<CHvnDocument>(t->OpenDocumentFile(path, true));
}

void CHvnWinApp::SetColourTable(int count, UINT firstNameId) {
  m_nColourCount = count;
  m_nColourNameId = firstNameId;
}

void CHvnWinApp::LoadColours() {
  // SetColourTable has to come before InitInstance for the colours to load there. A call with no
  // count leaves the loaded flag unset, so a later call can still load them.
  if (m_nColourCount <= 0 || m_bColoursLoaded) return;
  m_colours.resize(static_cast<size_t>(m_nColourCount));
  CUserIniFile settings;
  for (int i = 0; i < m_nColourCount; ++i)
    m_colours[static_cast<size_t>(i)] = settings.ReadColour(i, GetDefaultColour(i));
  m_bColoursLoaded = true;
}

void CHvnWinApp::SaveColours() {
  CUserIniFile settings;
  for (size_t i = 0; i < m_colours.size(); ++i) settings.WriteColour(static_cast<int>(i), m_colours[i]);
}

void CHvnWinApp::SetColours(const std::vector<COLORREF>& colours) {
  // The table keeps its size: with 5 entries and 3 colours given, entries 3 and 4 stay as they
  // were, and surplus colours are ignored. Nothing is written to the settings here.
  for (size_t i = 0; i < m_colours.size() && i < colours.size(); ++i) m_colours[i] = colours[i];
}

bool CHvnWinApp::RunColourDialog() {
  if (m_colours.empty()) return false;
  CGrafikkFargerDialog dialog(GetMainFrame());
  return dialog.DoModal() == IDOK;
}

void CHvnWinApp::EditColours() {
  RunColourDialog();
  // OK or Cancel, the frame's brushes are made again from the colours.
  if (CTvxMDIFrameWnd* frame = GetMainFrame()) frame->RefreshColours();
  // The colours are the main document type's: its documents repaint.
  if (CTvxMultiDocTemplate* t = GetFirstDocTemplate())
    for (CHvnDocument* doc : t->GetDocuments()) doc->SendToViews(TVX_MSG_COLOURS_REPAINT, 0, 0);
}

bool CHvnWinApp::InitInstance() {
  CWaitCursor wait;
  if (!CTvxWinApp::InitInstance()) return false;
  // The colours load after the base start-up, so an InitInstanceHook runs before this call has
  // filled the table.
  LoadColours();
  return true;
}

int CHvnWinApp::ExitInstance() {
  RefreshTitle();
  // The base part comes first because it destroys the window through m_pMainWnd, which
  // DestroyMainFrame sets to null.
  const int code = CTvxWinApp::ExitInstance();
  DestroyMainFrame();
  return code;
}

bool CHvnWinApp::OnIdle(long count) {
  const bool more = CWinApp::OnIdle(count);
  // A count of 0 marks the first pass of an idle period, so the frame updates once per period, not
  // on each pass.
  if (auto* frame = GetMainFrame(); frame && count == 0) frame->OnIdleUpdate();
  // Deleted records are released only when the base class has no idle work left.
  if (!more) TvxDeletedRecordList().DeleteAll();
  return more;
}

void CHvnWinApp::OpenStartupDocument() {
  // A file on the command line rules out the recent one, even when it then fails to open.
  if (!m_strCmdLineFile.empty()) {
    OpenDocumentFile(m_strCmdLineFile);
  } else if (m_pRecentFileList && !(*m_pRecentFileList)[0].empty()) {
    OpenDocumentFile((*m_pRecentFileList)[0]);
  }
}

// ---- commands

void CHvnWinApp::OnFileNew() {
  // The empty path asks the template for a new document. It goes straight there, since
  // CheckDocumentFile would have no header to read.
  if (CTvxMultiDocTemplate* t = GetFirstDocTemplate()) t->OpenDocumentFile(std::string(), true);
}

void CHvnWinApp::OnFileOpen() {
  // The flag is 1 only while the file dialog is up; it is back to 0 before the chosen document
  // opens.
  m_bFileOpen = 1;
  std::string filter;
  GetFilterName(filter, false);
  std::string path;
  const bool chosen = TvxFileDialogs().GetOpenFileName(TvxLoadString(IDS_APP_TITLE), filter, path);
  m_bFileOpen = 0;
  if (chosen) OpenDocumentFile(path);
}

void CHvnWinApp::OnOpenRecentFile(UINT id) {
  if (!CanOpenRecentFile() || !m_pRecentFileList) return;
  // The recent-file ids must be consecutive, since the distance from the first is the list index:
  // the third id gives 2.
  const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
  const std::string path = (*m_pRecentFileList)[index];
  if (path.empty()) return;
  // A file that cannot be opened leaves the list.
  if (!OpenDocumentFile(path)) m_pRecentFileList->Remove(index);
}

void CHvnWinApp::OnCompanyData() {
  CFirmaDataDialog dialog(m_pMainWnd);
  dialog.DoModal();
}

void CTvxWinApp::OnAppAbout() {
  CAboutDialog dialog(m_pMainWnd);
  dialog.DoModal();
}

void CHvnWinApp::OnAppExit() {
  // Exit goes through the frame's own close handling instead of destroying the window here.
  if (auto* frame = GetMainFrame()) frame->OnClose();
}

void CHvnWinApp::OnUpdateRecentFileMenu(CCmdUI& ui) {
  if (!m_pRecentFileList || (*m_pRecentFileList)[0].empty()) {
    ui.Enable(false);
    return;
  }
  ui.Enable(true);
  CMenu* menu = ui.m_pMenu;
  if (!menu) return;
  // `at` moves on with each insertion. Starting at 3 with two files it ends at 5, so the index
  // handed back below is 4, the position of the last item made.
  int at = ui.m_nIndex;
  // Items from the previous update go first, or each opening of the menu would add another set.
  for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id) menu->DeleteMenu(id);
  std::string cwd = m_strStartDir;
  if (cwd.empty()) {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof(buf))) cwd = buf;
  }
  // The closing slash makes the prefix test stop at a whole directory name: "/home/a/" does not
  // match "/home/ab/x".
  if (!cwd.empty() && cwd.back() != '/') cwd += '/';
  int n = 0;
  for (int i = 0; i < m_pRecentFileList->GetSize() && n < 4; ++i) {
    std::string path = (*m_pRecentFileList)[i];
    if (path.empty()) continue;
    // With "/home/a/" as the directory, "/home/a/b.tvx1" is shown as "b.tvx1"; files elsewhere
    // keep their full path.
    if (!cwd.empty() && path.compare(0, cwd.size(), cwd) == 0) path = path.substr(cwd.size());
    ++n;
    // The ampersand makes the digit the item's access key, as in "&1 b.tvx1". Numbers and ids
    // follow the items shown, not the entries passed over.
    menu->InsertMenu(at++, ID_FILE_MRU_FILE1 + static_cast<UINT>(n - 1), "&" + std::to_string(n) + " " + path);
  }
  // The menu's update goes on after the last item made here, so that the
  // items just made are not rebuilt again by their own update.
  ui.m_nIndex = at - 1;
}

void CTvxWinApp::ShowCreditsDialog() {
  if (const UINT id = GetCreditsTemplate()) {
    CHiddenInfoDlg dialog(id, m_pMainWnd);
    dialog.DoModal();
  }
}
