#include "framework/records/program_document.h"

#include <malloc.h>
#include <sys/stat.h>

#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "framework/records/input_limits.h"
#include "framework/records/page_layout.h"
#include "framework/records/record.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_DYNCREATE(CHvnDocument, CTvxDocument)

namespace {
ITvxStatusService* g_pStatusService = nullptr;
ITvxCalcProgressService* g_pProgressService = nullptr;

// Clears the running flag and the progress window however the calculate
// command ends.
class CCalculationRunning {
 public:
  explicit CCalculationRunning(int& running) : m_running(running) {}
  ~CCalculationRunning() {
    m_running = 0;
    TvxSetProgressWindow(nullptr);
  }
  CCalculationRunning(const CCalculationRunning&) = delete;
  CCalculationRunning& operator=(const CCalculationRunning&) = delete;

 private:
  int& m_running;
};
}  // namespace

ITvxStatusService* TvxSetStatusService(ITvxStatusService* service) {
  ITvxStatusService* previous = g_pStatusService;
  g_pStatusService = service;
  return previous;
}
ITvxStatusService* TvxGetStatusService() { return g_pStatusService; }

void TvxSetStatusText(UINT stringId, bool repaintNow) {
  if (g_pStatusService) g_pStatusService->SetStatusText(stringId ? TvxLoadString(stringId) : std::string(), repaintNow);
}

ITvxCalcProgressService* TvxSetCalcProgressService(ITvxCalcProgressService* service) {
  ITvxCalcProgressService* previous = g_pProgressService;
  g_pProgressService = service;
  return previous;
}
ITvxCalcProgressService* TvxGetCalcProgressService() { return g_pProgressService; }

// ---------------------------------------------------------------------------

CHvnDocument::CHvnDocument() { InitDocument(); }

CHvnDocument::CHvnDocument(int) { InitDocument(); }

// The change views go while their sources are still there.
CHvnDocument::~CHvnDocument() { m_pTopTreeNode.reset(); }

void CHvnDocument::SetTopTreeNode(CTvxChangeView* node) {
  if (m_pTopTreeNode.get() != node) m_pTopTreeNode.reset(node);
}

void CHvnDocument::InitDocument() {
  m_nCalcState = 0;
  m_warned.clear();
  m_bWarnings = 1;
  if (m_pUndoList) m_pUndoList->Clear();
}

void CHvnDocument::Serialize(CArchive& ar) {
  CTvxDocument::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(m_nCalcState);
    if (!m_bHeaderOnly) {
      if (!m_pRootRecord) throw CArchiveException(CArchiveException::genericException, ar.m_strFileName);
      m_pRootRecord->Serialize(ar);
    }
    return;
  }
  DWORD loadFlags = 0;
  if (!IsLoadableVersion(loadFlags)) throw CArchiveException(CArchiveException::badSchema);
  if (loadFlags & 0x1) {
    std::int16_t state = 0;
    ar >> state;
    m_nCalcState = state;
  } else {
    std::int32_t state = 0;
    ar >> state;
    m_nCalcState = state;
  }
  if (m_bHeaderOnly) return;
  // There is nothing to read the tree into without a root of the program's class.
  if (!m_pRootRecord) throw CArchiveException(CArchiveException::genericException, ar.m_strFileName);
  // The tree is read into a fresh root of the same class, which replaces the
  // old one only when all of it has been read: a damaged file leaves the
  // document's tree as it was and no half-read records behind.
  CObject* created = m_pRootRecord->GetRuntimeClass()->CreateObject();
  auto* fresh = DynamicDowncast<CTvxRecord>(created);
  if (!fresh) {
    delete created;
    throw CArchiveException(CArchiveException::badClass, ar.m_strFileName);
  }
  fresh->SetDocument(this);
  // A tree that goes here is closed, not edited: its going must not cut the
  // state word, mark the document modified or tell the views of removed rows.
  const auto deleteClosed = [this](CTvxRecord* tree, int state, bool modified) {
    {
      CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
      CTvxChangeTrackingScope untracked(false);
      delete tree;
    }
    m_nCalcState = state;
    m_bModified = modified;
  };
  const int stateRead = m_nCalcState;
  const bool modifiedBefore = m_bModified;
  try {
    m_pReadingRoot = fresh;
    fresh->Serialize(ar);
    m_pReadingRoot = nullptr;
  } catch (...) {
    m_pReadingRoot = nullptr;
    // Records of the half-read tree that went while it was read may have
    // touched the state and the flag already: both are put back here.
    deleteClosed(fresh, stateRead, modifiedBefore);
    throw;
  }
  // Undo items may keep records of the old tree.
  if (m_pUndoList) m_pUndoList->Clear();
  CTvxRecord* old = m_pRootRecord;
  m_pRootRecord = nullptr;
  deleteClosed(old, m_nCalcState, m_bModified);
  SetRootRecord(fresh);
}

bool CHvnDocument::OnNewDocument() {
  if (!CTvxDocument::OnNewDocument()) return false;
  if (m_pRootRecord) RootOnNewDocument();
  return true;
}

bool CHvnDocument::OnOpenDocument(const std::string& path) {
  {
    // The frame below is no part of the load: its views run in the mode of the caller.
    CTvxDocumentModeScope mode(TVX_MODE_OPENING);
    if (!CTvxDocument::OnOpenDocument(path)) return false;
    const int state = m_nCalcState;
    if (m_pRootRecord) RootOnOpenDocument(path);
    m_nCalcState = state;
  }
  GetFileTime(path);
  SetModifiedFlag(false);
  return CreateFrame();
}

bool CHvnDocument::OnSaveDocument(const std::string& path) {
  bool saved = false;
  {
    CTvxDocumentModeScope mode(TVX_MODE_SAVING);
    saved = CTvxDocument::OnSaveDocument(path);
    if (saved && m_pRootRecord) RootOnSaveDocument(path);
  }
  GetFileTime(path);
  return saved;
}

void CHvnDocument::OnCloseDocument() {
  CTvxDocumentModeScope mode(TVX_MODE_CLOSING);
  if (m_pRootRecord) RootOnCloseDocument();
  DeleteContents();
  CTvxDocument::OnCloseDocument();
}

void CHvnDocument::DeleteContents() { malloc_trim(0); }

void CHvnDocument::RootOnNewDocument() {
  if (auto* root = DynamicDowncast<CKjoringRecord>(m_pRootRecord)) {
    root->OnNewDocument();
    root->LoadPageDefaults();
  }
}

void CHvnDocument::RootOnOpenDocument(const std::string& path) {
  if (auto* root = DynamicDowncast<CKjoringRecord>(m_pRootRecord)) root->OnOpenDocument(path.c_str());
}

void CHvnDocument::RootOnSaveDocument(const std::string& path) {
  if (auto* root = DynamicDowncast<CKjoringRecord>(m_pRootRecord)) root->OnSaveDocument(path.c_str());
}

void CHvnDocument::RootOnCloseDocument() {
  if (auto* root = DynamicDowncast<CKjoringRecord>(m_pRootRecord)) root->OnCloseDocument();
}

bool CHvnDocument::ReadHeader(const std::string& path, bool checkModule) {
  m_strOpenPath = path;
  m_bCheckModule = checkModule ? 1 : 0;
  m_bHeaderOnly = 1;
  bool ok = false;
  CFile file;
  CFileException fileError;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &fileError)) {
    ReportSaveLoadException(path, &fileError, false, IDS_TVX_FAILED_TO_OPEN_DOC);
  } else {
    try {
      CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, 512);
      ar.m_pDocument = this;
      ar.m_strFileName = path;
      Serialize(ar);
      ar.Close();
      file.Close();
      ok = true;
    } catch (const CException& e) {
      file.Abort();
      ReportSaveLoadException(path, &e, false, IDS_TVX_FAILED_TO_OPEN_DOC);
    }
  }
  // A scratch document that is asked again checks and reads in full unless told.
  m_bCheckModule = 1;
  m_bHeaderOnly = 0;
  return ok;
}

bool CHvnDocument::SaveModified() {
  if (m_pUndoList) m_pUndoList->Clear();
  if (!IsModified()) return true;
  std::string name = GetPathName().empty() ? GetTitle() : GetPathName();
  std::string text = TvxLoadString(IDS_TVX_SAVE_CHANGES);
  const size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, name);
  switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION, IDS_TVX_SAVE_CHANGES)) {
    case IDCANCEL: return false;
    case IDYES: return DoSave(GetPathName(), true);
    default: return true;
  }
}

bool CHvnDocument::DoSave(const std::string& path, bool replace) {
  std::string target = path;
  if (target.empty() && !PromptForSaveName(target)) return false;
  if (!OnSaveDocument(target)) return false;
  if (replace) SetPathName(target);
  return true;
}

bool CHvnDocument::OnFileSave() {
  CTvxDocumentModeScope mode(TVX_MODE_SAVE_COMMAND);
  return DoSave(GetPathName(), true);
}

bool CHvnDocument::OnFileSaveAs() {
  CTvxDocumentModeScope mode(TVX_MODE_SAVE_COMMAND);
  return DoSave(std::string(), true);
}

bool CHvnDocument::CreateFrame() { return m_pRootRecord != nullptr; }

bool CHvnDocument::GetFileTime(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  m_fileTime = static_cast<std::int64_t>(st.st_mtime);
  return true;
}

void CHvnDocument::UpdateAllViews(CObject*, std::intptr_t, CObject*) {}

void CHvnDocument::DiscardCalculation() {
  if (!m_pUndoList || !m_pUndoList->IsJournaling()) {
    KeepCalcState(~GetResultStateMask());
    return;
  }
  m_pUndoList->RollBackJournal();
  SetCalcState(m_nCalcStateBeforeRun);
  SetModifiedFlag(m_bModifiedBeforeRun);
}

void CHvnDocument::WarnOnce(UINT bit, bool error, int index) {
  if (!m_bWarnings || index < 0) return;
  if (m_warned.size() < static_cast<size_t>(index) + 1) m_warned.resize(static_cast<size_t>(index) + 1, 0);
  if (m_warned[static_cast<size_t>(index)] & bit) return;
  const UINT id = GetWarningMessageId(bit, index);
  if (static_cast<int>(id) <= 0) return;
  AfxMessageBox(id, MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
  m_warned[static_cast<size_t>(index)] |= bit;
}

void CHvnDocument::MarkWarned(UINT bits, int index) {
  if (index < 0) return;
  if (m_warned.size() < static_cast<size_t>(index) + 1) m_warned.resize(static_cast<size_t>(index) + 1, 0);
  m_warned[static_cast<size_t>(index)] |= bits;
}

// ---- undo and redo

void CHvnDocument::UndoCommand() {
  SendToViews(TVX_MSG_BEGIN_BULK, 0, 0);
  if (m_pUndoList) m_pUndoList->Undo();
  UpdateAllViews(nullptr, TVX_HINT_UNDO, nullptr);
  SendToViews(TVX_MSG_LIST_CHANGED, 1, 0);
  SendToViews(TVX_MSG_END_BULK, 0, 0);
}

void CHvnDocument::RedoCommand() {
  SendToViews(TVX_MSG_BEGIN_BULK, 0, 0);
  if (m_pUndoList) m_pUndoList->Redo();
  UpdateAllViews(nullptr, TVX_HINT_UNDO, nullptr);
  SendToViews(TVX_MSG_LIST_CHANGED, 1, 0);
  SendToViews(TVX_MSG_END_BULK, 0, 0);
}

namespace {
bool MenuText(bool available, UINT nameId, UINT verbId, UINT keyId, std::string& text) {
  if (available)
    text = TvxLoadString(verbId) + " " + TvxLoadString(nameId) + TvxLoadString(keyId);
  else
    text = TvxLoadString(IDS_TVX_CANNOT) + " " + TvxLoadString(verbId) + TvxLoadString(keyId);
  return available;
}
}  // namespace

bool CHvnDocument::GetUndoMenuText(std::string& text) const {
  const bool can = m_pUndoList && m_pUndoList->CanUndo();
  return MenuText(can, can ? m_pUndoList->GetUndoNameId() : 0, IDS_TVX_UNDO, IDS_TVX_UNDO_KEY, text);
}

bool CHvnDocument::GetRedoMenuText(std::string& text) const {
  const bool can = m_pUndoList && m_pUndoList->CanRedo();
  return MenuText(can, can ? m_pUndoList->GetRedoNameId() : 0, IDS_TVX_REDO, IDS_TVX_REDO_KEY, text);
}

// ---- the calculate command

namespace {
// The record tree as the document's file holds it, kept in the file that
// took it (a long beam's tree runs to megabytes, not copied once more).
std::unique_ptr<CMemFile> TreeBytes(CTvxDocument* doc) {
  // The buffer grows by a megabyte at a time, not by the kilobyte that would
  // copy it over and over.
  auto file = std::make_unique<CMemFile>(1u << 20);
  if (CTvxRecord* root = doc->GetRootRecord()) {
    CArchive ar(file.get(), CArchive::store);
    ar.m_pDocument = doc;
    root->Serialize(ar);
    ar.Close();
  }
  return file;
}

bool SameBytes(const CMemFile& a, const CMemFile& b) {
  const ULONGLONG length = a.GetLength();
  return length == b.GetLength() && (length == 0 || std::memcmp(a.GetBuffer(), b.GetBuffer(), length) == 0);
}
}  // namespace

bool CHvnDocument::RunGuarded(int& result) {
  result = 0;
  try {
    // A value no form would let in (one from a file) never reaches an engine.
    if (!TvxCheckInputLimits(GetRootRecord())) return true;
    result = RunCalculation();
    return true;
  } catch (const CUserException&) {
    // Cancelled: the user knows.
  } catch (const CException& e) {
    TvxReportException(e);
  } catch (const std::exception& e) {
    TvxMessageBox(true, e.what());
  } catch (...) {
    // Nothing is known to tell; the command must still close its road.
  }
  result = 0;
  return false;
}

void CHvnDocument::OnCalculate() {
  // What the run stores is no edit: no action opens and no item is kept.
  CTvxUndoLock lock(m_pUndoList.get());
  CTvxUndoSuppression quiet(m_pUndoList.get());
  CCalculationRunning running(m_bCalcRunning);
  if (!ChooseCalculation()) return;
  m_bCalcRunning = 1;
  TvxSetStatusText(IDS_TVX_CALC_RUNNING, true);
  SendToViews(TVX_MSG_BEGIN_UPDATE, 0, 0);

  int result = 0;
  bool completed = false;
  const int setting = TvxDocumentApp().GetCalcCancelSetting();
  ITvxCalcProgressService* progress = setting != 0 ? TvxGetCalcProgressService() : nullptr;
  // The undo history goes only with a run that completes: a cancelled run
  // leaves the user's edits undoable (the deletions of the run meanwhile
  // have told the list of every record that went).
  m_bUndoForgetDeferred = true;
  m_bUndoForgetPending = false;
  // What the run changes is journaled, so that a run that does not complete
  // leaves the document as it was: input, results and their state.
  m_nCalcStateBeforeRun = GetCalcState();
  m_bModifiedBeforeRun = IsModified();
  // The tree before the run tells whether the journal put everything back:
  // a value a run writes outside the records' stores is not in it.
  const bool writesOutside = RunMayWriteOutsideTheJournal();
  const std::unique_ptr<CMemFile> treeBefore = m_pUndoList && !writesOutside ? TreeBytes(this) : nullptr;
  if (m_pUndoList) m_pUndoList->BeginJournal();
  if (!progress) {
    completed = RunGuarded(result);
  } else {
    CWnd* dialog = progress->Begin(setting > 1);
    TvxSetProgressWindow(dialog);
    completed = RunGuarded(result);
    TvxSetProgressWindow(nullptr);
    progress->End(dialog);
  }
  m_bUndoForgetDeferred = false;
  if (m_bUndoForgetPending && completed && m_pUndoList)
    m_pUndoList->KeepNewest(m_pUndoList->GetPushCount() - m_nUndoPushesAtForget);
  m_bUndoForgetPending = false;

  // A run that did not finish leaves nothing of what it stored.
  if (!completed) {
    const bool journaled = m_pUndoList && m_pUndoList->IsJournaling();
    DiscardCalculation();
    // Results the run left half written must not show as valid.
    if (journaled && (writesOutside || (treeBefore && !SameBytes(*TreeBytes(this), *treeBefore)))) {
      KeepCalcState(~GetResultStateMask());
      SetModifiedFlag(true);
    }
  }
  if (m_pUndoList && m_pUndoList->IsJournaling()) {
    // The records the run took out go now; they were out of the document
    // already, and the results' state and the modified flag are the run's.
    const int state = GetCalcState();
    const bool modified = IsModified();
    m_pUndoList->EndJournal();
    SetCalcState(state);
    SetModifiedFlag(modified);
  }
  SendToViews(TVX_MSG_END_UPDATE, 0, 0);
  // A run that answered 0 produced nothing; its own box has said why.
  TvxSetStatusText(completed && result != 0 ? IDS_TVX_CALC_DONE : 0, true);
  SendToViews(TVX_MSG_SHOW_VALUES, 0, 0);
  AfterCalculation(result);
}
