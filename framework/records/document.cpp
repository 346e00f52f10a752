/*
 * Creates, opens and saves a document's header: version, signature, module, norm, language, stamps
 * and content text. OnOpenDocument and OnSaveDocument both run Serialize through an archive; they
 * take SaveHeader first and call RestoreHeader when a CException ends the attempt. While loading,
 * Serialize turns down a wrong signature, module or norm with a message and a CUserException, and
 * the module and norm checks can first pass the file to another program through OpenWithShell.
 * Facts about the running program come from a replaceable application object, and starting
 * programs goes through a replaceable shell service.
 */
#include "framework/records/document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "framework/records/country_settings.h"
#include "framework/records/record.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/run_undo.h"
#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_DYNCREATE(CTvxDocument, CObject)

CTvxDocument::CTvxDocument() : m_pUndoList(std::make_unique<CTvxUndoList>()) { m_pUndoList->SetDocument(this); }

CTvxDocument::~CTvxDocument() {
  // Records of this document waiting for deletion go while it still exists.
  TvxDeletedRecordList().DeleteAllOf(this);
  // Kept records of the undo items go before the tree they came from.
  m_pUndoList.reset();
  delete m_pRootRecord;
  m_pRootRecord = nullptr;
}

// An unchanged state sends nothing. Otherwise the new state is stored before the two messages go
// out, so a view that asks the document while handling them already gets the new value.
void CTvxDocument::SetCalcState(int state) {
  if (state == m_nCalcState) return;
  m_nCalcState = state;
  // The step through unsigned keeps a negative state to 32 bits: -1 travels as 0xffffffff instead
  // of being sign-extended to the full width of a 64-bit parameter.
  SendToViews(TVX_MSG_CALC_STATE_CHANGED, static_cast<std::uintptr_t>(static_cast<unsigned>(state)), 0);
  SendToViews(TVX_MSG_LIST_CHANGED, 1, 0);
}

// Clears the undo list at once, unless the document has deferral switched on. Then the wish is
// only noted, together with the push count at this moment, from which items pushed later can be
// told apart. A null document or a missing undo list is accepted.
void TvxForgetUndoForRun(CTvxDocument* doc) {
  if (doc && doc->m_bUndoForgetDeferred) {
    doc->m_bUndoForgetPending = true;
    doc->m_nUndoPushesAtForget = doc->GetUndoList() ? doc->GetUndoList()->GetPushCount() : 0;
    return;
  }
  if (CTvxUndoList* undo = doc ? doc->GetUndoList() : nullptr) undo->Clear();
}

std::intptr_t CTvxDocument::SendToViews(UINT, std::uintptr_t, std::intptr_t, CObject*) { return 0; }

// Data version 0 sets bit 0x1, which makes Serialize read the module, norm and language ids as
// 16-bit values instead of 32-bit ones. The bit is added to loadFlags, so the caller has to start
// from 0.
bool CTvxDocument::IsLoadableVersion(DWORD& loadFlags) {
  if (m_nDataVersion == 0) loadFlags |= 0x1;
  return true;
}

// Takes ownership of the new root and deletes the old one; null just empties the document. The
// early return matters: setting the same root again would otherwise delete it and keep the dead
// pointer.
void CTvxDocument::SetRootRecord(CTvxRecord* root) {
  if (root == m_pRootRecord) return;
  delete m_pRootRecord;
  m_pRootRecord = root;
  if (root) root->SetDocument(this);
}

// ---------------------------------------------------------------------------
// What the document asks of the application

int CTvxDocumentApp::GetLanguageId() const {
  // An id of 0 or more set on the object wins; a negative one means that the language text from
  // the resources decides.
  if (m_nLanguageId >= 0) return m_nLanguageId;
  const std::string text = TvxLoadString(IDS_TVX_LANGUAGE);
  int id = 0;
  for (char c : text) {
    // Reading stops at the first character that is no digit, so "7x" gives 7 and a text without
    // leading digits gives 0. The limit keeps the next step within an int: 99999999 * 10 + 9 is
    // 999999999.
    if (c < '0' || c > '9' || id > 99999999) break;
    id = id * 10 + (c - '0');
  }
  return id;
}

std::string CTvxDocumentApp::GetNormShortName(int normId) const {
  static const char* const kNames[] = {"NS", "EU", "DIN", "BSI", "DS", "SBN"};
  // Norm ids count from 1, hence the shift by one: 1 gives "NS" and 6 gives "SBN". Ids outside
  // 1..6 give an empty name.
  if (normId < 1 || normId > 6) return {};
  return kNames[normId - 1];
}

namespace {

CTvxDocumentApp& BuiltInApp() {
  static CTvxDocumentApp app;
  return app;
}
// Null means that the built-in application object answers. The pointer is not owned here, so an
// object that is set must stay alive until it is replaced.
CTvxDocumentApp* g_pDocumentApp = nullptr;

// Starts `program` (a name looked up on PATH, or a path) with `path` as its
// only argument, never through a shell: a path is data, not a command. The
// program is detached (double fork) so that no child is left for us to reap
// later. Answers whether the start went through.
bool StartDetached(const std::string& program, const std::string& path, const std::string& directory) {
  // A path that starts with '-' would read as an option.
  const std::string arg = (!path.empty() && path[0] == '-') ? "./" + path : path;
  // execvp wants writable, null-terminated strings. They are built before the fork, so the child
  // allocates no memory between fork and exec.
  std::vector<char> argv0(program.begin(), program.end());
  argv0.push_back('\0');
  std::vector<char> argv1(arg.begin(), arg.end());
  argv1.push_back('\0');
  char* argv[] = {argv0.data(), argv1.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const pid_t grandchild = fork();
    // The middle process ends at once, which hands the grandchild to the system for reaping. Its
    // exit code tells the waiting parent whether the second fork worked. _exit skips the exit
    // handlers and the stdio buffers copied from the parent, which would otherwise run or be
    // written twice.
    if (grandchild != 0) _exit(grandchild < 0 ? 127 : 0);
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    execvp(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait; only that case is tried again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program of the module that wrote a document, by its extension (".tvx"
// and the module id as one base-36 digit) and the module's title, which is
// the program's name: beside this program, in the build tree's folder of
// that program, or on PATH. Empty when the path names no module or no such
// program is found.
std::string ModuleProgramOf(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  // Exactly one character must follow ".tvx". Case is ignored for that character only: ".tvx3"
  // gives module 3, and both ".tvxa" and ".tvxA" give module 10.
  if (ext.size() != 5 || ext.compare(0, 4, ".tvx") != 0) return {};
  const char digit = static_cast<char>(std::tolower(static_cast<unsigned char>(ext[4])));
  const int module = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0'
                     : (digit >= 'a' && digit <= 'z')                ? digit - 'a' + 10
                                                                     : -1;
  if (module < 0) return {};
  const std::string name = TvxLoadString(IDS_TVX_MODULE_TITLE_BASE + static_cast<UINT>(module));
  // A title becomes a file name here, so one with a slash, dot, space or capital letter is
  // refused. That keeps the lookup inside the folders searched below.
  if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos) return {};
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path dir = self.parent_path();
    // For a program /b/foo/foo and the name bar, the candidates are /b/foo/bar and /b/bar/bar.
    // Comparing with self keeps this program from being started again on a document it has just
    // turned down.
    for (const std::filesystem::path& candidate : {dir / name, dir.parent_path() / name / name})
      if (access(candidate.c_str(), X_OK) == 0 && candidate != self) return candidate.string();
  }
  const char* paths = std::getenv("PATH");
  // Takes one folder off the front of the list per round and skips empty entries. A hit returns
  // the bare name, which execvp then looks up on PATH again.
  for (std::string rest = paths ? paths : ""; !rest.empty();) {
    const size_t colon = rest.find(':');
    const std::string dir = rest.substr(0, colon);
    rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
    if (!dir.empty() && access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0) return name;
  }
  return {};
}

// Starts the program of the document's module on it where there is one (a
// document of another module of this product), else hands the path to
// xdg-open.
class CXdgOpenService : public ITvxShellService {
 public:
  bool OpenDocument(const std::string& path, const std::string& directory) override {
    if (const std::string program = ModuleProgramOf(path); !program.empty())
      return StartDetached(program, path, directory);
    return StartDetached("xdg-open", path, directory);
  }
};

CXdgOpenService& BuiltInShell() {
  static CXdgOpenService service;
  return service;
}
ITvxShellService* g_pShellService = nullptr;

}  // namespace

CTvxDocumentApp& TvxDocumentApp() { return g_pDocumentApp ? *g_pDocumentApp : BuiltInApp(); }

// Returns the object in use until now, which is the built-in one if none was set. Passing that
// result back later restores the earlier state; passing null selects the built-in object.
CTvxDocumentApp* TvxSetDocumentApp(CTvxDocumentApp* app) {
  CTvxDocumentApp* previous = &TvxDocumentApp();
  g_pDocumentApp = app;
  return previous;
}

ITvxShellService* TvxGetShellService() { return g_pShellService ? g_pShellService : &BuiltInShell(); }

ITvxShellService* TvxSetShellService(ITvxShellService* service) {
  ITvxShellService* previous = TvxGetShellService();
  g_pShellService = service;
  return previous;
}

std::string GetNormShortName(int normId) { return TvxDocumentApp().GetNormShortName(normId); }

std::string TvxModuleExtension(int moduleId) {
  // No base-36 digit exists outside 0..35: the bare extension.
  if (moduleId < 0 || moduleId > 35) return ".tvx";
  // Gives ".tvx3" for 3, ".tvxa" for 10 and ".tvxz" for 35. ModuleProgramOf reads the same digit
  // back, so the two must change together.
  const char digit = static_cast<char>(moduleId < 10 ? '0' + moduleId : 'a' + (moduleId - 10));
  return std::string(".tvx") + digit;
}

std::string TvxModuleTypeId(int moduleId) { return "KalvxModul" + std::to_string(moduleId); }

std::string TvxDirectoryOfPath(const std::string& path) {
  const size_t last = path.find_last_of("/\\");
  // A path without a separator, or with its only one at the very start, gives an empty result,
  // which StartDetached takes as no change of folder. Otherwise the separator is kept:
  // "/home/a/x.tvx3" gives "/home/a/".
  if (last == std::string::npos || last == 0) return {};
  return path.substr(0, last + 1);
}

void TvxFormatStamp(const CTime& time, const std::string& user, std::string& out) {
  const CTvxCountrySettings& country = TvxCountrySettings();
  std::string date, clock;
  country.FormatDate(time, date, country.GetShortDatePicture());
  country.FormatTime(time, clock);
  out = date + " " + clock;
  if (!user.empty()) out += " " + user;
}

// ---------------------------------------------------------------------------
// The document file

void CTvxDocument::SetPathName(const std::string& path, bool) {
  m_strPathName = path;
  const size_t last = path.find_last_of("/\\");
  SetTitle(last == std::string::npos ? path : path.substr(last + 1));
}

void CTvxDocument::SetCurrentVersion() {
  m_nDataVersion = TvxDocumentApp().GetDataVersion();
  // Serialize takes the same base off again when loading, so the word and the data version must be
  // set together.
  m_nFileVersionWord = m_nDataVersion + TVX_FILE_VERSION_BASE;
}

bool CTvxDocument::OnNewDocument() {
  DeleteContents();
  SetModifiedFlag(false);
  const CTvxDocumentApp& app = TvxDocumentApp();
  SetCurrentVersion();
  m_strSignature = TVX_DOCUMENT_SIGNATURE;
  m_nModuleId = app.GetModuleId();
  m_nNormId = app.GetNormId();
  m_nLanguageId = app.GetLanguageId();
  m_timeCreated = CTime::GetCurrentTime();
  m_strCreatedUser = app.GetUserId();
  // A new document counts as saved at its creation, by the same user, until Serialize stores a
  // later stamp.
  m_timeSaved = m_timeCreated;
  m_strSavedUser = m_strCreatedUser;
  return true;
}

CTvxDocument::HeaderFields CTvxDocument::SaveHeader() const {
  // The values are matched by position, so their order must follow the declaration of
  // HeaderFields. A new header field has to be added here and in RestoreHeader, or a failed load
  // or save leaves it changed.
  return {m_nFileVersionWord, m_nDataVersion,   m_nModuleId,    m_nNormId,    m_nLanguageId, m_nCalcState,
          m_strSignature,     m_strCreatedUser, m_strSavedUser, m_strContent, m_timeCreated, m_timeSaved};
}

void CTvxDocument::RestoreHeader(const HeaderFields& f) {
  m_nFileVersionWord = f.fileVersionWord;
  m_nDataVersion = f.dataVersion;
  m_nModuleId = f.moduleId;
  m_nNormId = f.normId;
  m_nLanguageId = f.languageId;
  m_nCalcState = f.calcState;
  m_strSignature = f.signature;
  m_strCreatedUser = f.createdUser;
  m_strSavedUser = f.savedUser;
  m_strContent = f.content;
  m_timeCreated = f.created;
  m_timeSaved = f.saved;
}

bool CTvxDocument::OnOpenDocument(const std::string& path) {
  // Set before reading starts, because the module and norm checks inside Serialize may hand this
  // very path to another program.
  m_strOpenPath = path;
  CFile file;
  CFileException fileError;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &fileError)) {
    ReportSaveLoadException(path, &fileError, false, IDS_TVX_FAILED_TO_OPEN_DOC);
    return false;
  }
  // Taken before anything is cleared or read: Serialize overwrites the fields one by one and can
  // fail halfway through.
  const HeaderFields before = SaveHeader();
  DeleteContents();
  try {
    // With bNoFlushOnDelete the archive's destructor does not flush while an exception unwinds, so
    // the success path must call Close itself.
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    ar.m_strFileName = path;
    Serialize(ar);
    ar.Close();
    file.Close();
  } catch (const CException& e) {
    file.Abort();
    RestoreHeader(before);
    ReportSaveLoadException(path, &e, false, IDS_TVX_FAILED_TO_OPEN_DOC);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

bool CTvxDocument::OnSaveDocument(const std::string& path) {
  // The new contents go to a file of their own beside the old one, which is
  // replaced only when everything has been written: a failed save never
  // leaves a half-written document in its place.
  // A link is followed, so that the file it names gets the new contents.
  std::string target = path;
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) target = resolved.string();
  }
  // The temporary file lies in the target's own folder, so the final rename stays within one file
  // system and can replace the old file in one step. mkstemp writes the chosen name back into
  // temp.
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    CFileException error(CFileException::CauseFromErrno(errno), errno, path);
    ReportSaveLoadException(path, &error, true, IDS_TVX_FAILED_TO_SAVE_DOC);
    return false;
  }
  // The document keeps the permissions of the file it replaces; a new one
  // gets those of any new file of the user.
  struct stat old {};
  mode_t mode;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is put back right away. A mask of 022 gives a
    // new file the mode 0644; without this step the file would keep the owner-only mode of
    // mkstemp.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  ::close(fd);
  // Serialize sets a new saved time and user while storing; a failed save must put the old ones
  // back.
  const HeaderFields before = SaveHeader();
  try {
    CFile file(temp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    try {
      CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
      ar.m_pDocument = this;
      ar.m_strFileName = path;
      Serialize(ar);
      ar.Close();
      file.Close();
    } catch (...) {
      // Closes the file before the exception reaches the outer handler, which removes it.
      file.Abort();
      throw;
    }
    // Comes after both Close calls, since buffered data may be written, and may fail, as late as
    // there.
    if (std::rename(temp.c_str(), target.c_str()) != 0)
      throw CFileException(CFileException::CauseFromErrno(errno), errno, path);
  } catch (const CException& e) {
    std::remove(temp.c_str());
    RestoreHeader(before);
    ReportSaveLoadException(path, &e, true, IDS_TVX_FAILED_TO_SAVE_DOC);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

void CTvxDocument::ReportSaveLoadException(const std::string&, const CException* e, bool, UINT defaultId) {
  // A CUserException means that the user has already seen a message or question, so a second one
  // is left out. Archive and file errors report their own text; other exceptions, or null, get the
  // default text.
  if (e && DynamicDowncast<CUserException>(e)) return;
  if (e && (DynamicDowncast<CArchiveException>(e) || DynamicDowncast<CFileException>(e))) {
    TvxReportException(*e);
    return;
  }
  TvxMessageBoxId(true, defaultId);
}

void CTvxDocument::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const CTvxDocumentApp& app = TvxDocumentApp();
    m_timeSaved = CTime::GetCurrentTime();
    m_strSavedUser = app.GetUserId();
    // The order and the widths of these writes are the file format, and the loading half below
    // must mirror them. The version word comes first because the reader needs it to choose the
    // width of the ids.
    ar << static_cast<std::int32_t>(m_nFileVersionWord);
    ar << std::string_view(m_strSignature);
    ar << static_cast<std::int32_t>(m_nModuleId) << static_cast<std::int32_t>(m_nNormId)
       << static_cast<std::int32_t>(m_nLanguageId);
    ar << m_timeCreated << std::string_view(m_strCreatedUser);
    ar << m_timeSaved << std::string_view(m_strSavedUser);
    ar << std::string_view(m_strContent);
    return;
  }
  std::int32_t word = 0;
  ar >> word;
  m_nFileVersionWord = word;
  // The word comes from the file and can hold any value; subtracting in 64 bits avoids a signed
  // overflow.
  m_nDataVersion = static_cast<int>(static_cast<std::int64_t>(word) - TVX_FILE_VERSION_BASE);
  ar >> m_strSignature;
  DWORD loadFlags = 0;
  if (!IsLoadableVersion(loadFlags)) throw CArchiveException(CArchiveException::badSchema);
  if (loadFlags & 0x1) {
    std::int16_t module = 0, norm = 0, language = 0;
    ar >> module >> norm >> language;
    m_nModuleId = module;
    m_nNormId = norm;
    m_nLanguageId = language;
  } else {
    std::int32_t module = 0, norm = 0, language = 0;
    ar >> module >> norm >> language;
    m_nModuleId = module;
    m_nNormId = norm;
    m_nLanguageId = language;
  }
  ar >> m_timeCreated >> m_strCreatedUser >> m_timeSaved >> m_strSavedUser >> m_strContent;
  if (m_strSignature != TVX_DOCUMENT_SIGNATURE) {
    TvxMessageBoxId(true, IDS_TVX_NOT_A_DOCUMENT);
    throw CUserException();
  }
  // When the module does not fit, the norm is not checked, so the user gets at most one question.
  if (m_bCheckModule && (!CheckModule() || !CheckNorm())) throw CUserException();
}

// Compares the ids directly, whereas CheckModule leaves the decision to the application's
// IsModule.
bool CTvxDocument::IsOwnModule() { return m_nModuleId == TvxDocumentApp().GetModuleId(); }

// Returns false whatever the user answers: Yes only starts another program on the file, and
// loading it here ends either way. CheckNorm follows the same rule.
bool CTvxDocument::CheckModule() {
  if (TvxDocumentApp().IsModule(m_nModuleId)) return true;
  std::string title;
  GetModuleTitle(title);
  std::string text = TvxFormatC(TvxLoadString(IDS_TVX_OTHER_MODULE).c_str(), title.c_str());
  text = TvxUtf8Left(text, 256);
  if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES) OpenWithShell();
  return false;
}

bool CTvxDocument::CheckNorm() {
  if (m_nNormId == TvxDocumentApp().GetNormId()) return true;
  std::string norm;
  GetNormName(norm);
  std::string text = TvxFormatC(TvxLoadString(IDS_TVX_OTHER_NORM).c_str(), norm.c_str());
  text = TvxUtf8Left(text, 256);
  if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES) OpenWithShell();
  return false;
}

void CTvxDocument::OpenWithShell() {
  TvxGetShellService()->OpenDocument(m_strOpenPath, TvxDirectoryOfPath(m_strOpenPath));
}

void CTvxDocument::GetModuleTitle(std::string& out) const {
  // ModuleProgramOf uses the same run of string ids to find a program, so changing a title also
  // changes which program is looked for.
  out = TvxLoadString(IDS_TVX_MODULE_TITLE_BASE + static_cast<UINT>(m_nModuleId));
}

void CTvxDocument::GetNormName(std::string& out) const { out = GetNormShortName(m_nNormId); }

void CTvxDocument::GetLanguageName(std::string& out) const { out = std::to_string(m_nLanguageId); }
