#pragma once
// The document as the record model sees it: modified flag, calculation-state
// word, undo list, root record, file version and the broadcast to its views.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/records/framework_messages.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/types.h"

class CArchive;
class CException;
class CTvxRecord;
class CTvxUndoList;

// The data version of a file is stored with this added.
inline constexpr int TVX_FILE_VERSION_BASE = 1234567890;

// The mark every document of the family carries after its version word.
inline constexpr const char* TVX_DOCUMENT_SIGNATURE = "<This is a KALVX document>";

// String ids of the document file.
inline constexpr UINT IDS_TVX_NOT_A_DOCUMENT = 27368;
inline constexpr UINT IDS_TVX_OTHER_MODULE = 27369;
inline constexpr UINT IDS_TVX_OTHER_NORM = 27370;
inline constexpr UINT IDS_TVX_NEWER_FILE = 27372;
inline constexpr UINT IDS_TVX_LANGUAGE = 27012;
inline constexpr UINT IDS_TVX_MODULE_TITLE_BASE = 27020;
inline constexpr UINT IDS_TVX_FAILED_TO_OPEN_DOC = 61697;
inline constexpr UINT IDS_TVX_FAILED_TO_SAVE_DOC = 61698;

// What a document asks of the application: which module and norm it is, the
// data version it writes, its language and its user. The program sets these
// at start (or installs its own answers); tests set what they need.
class CTvxDocumentApp {
 public:
  virtual ~CTvxDocumentApp() = default;
  virtual int GetModuleId() const { return m_nModuleId; }
  virtual int GetNormId() const { return m_nNormId; }
  virtual int GetDataVersion() const { return m_nDataVersion; }
  // The decimal number at the start of string 27012 unless set.
  virtual int GetLanguageId() const;
  virtual std::string GetUserId() const { return m_strUserId; }
  // Whether this program reads documents of the module.
  virtual bool IsModule(int moduleId) const { return moduleId == GetModuleId(); }
  // Short name of a norm id; empty for ids without one.
  virtual std::string GetNormShortName(int normId) const;
  // The user's "AvbrytBeregning": 0 no progress dialog, 1 one without
  // Cancel, 2 or more one with Cancel.
  virtual int GetCalcCancelSetting() const { return m_nCalcCancel; }

  int m_nModuleId = 0;
  int m_nNormId = 0;
  int m_nDataVersion = 0;
  int m_nLanguageId = -1;  // -1: from the string table
  std::string m_strUserId;
  int m_nCalcCancel = 1;
};

// The installed application answers (never null). Installing null puts the
// built-in object back; the previous one is answered.
CTvxDocumentApp& TvxDocumentApp();
CTvxDocumentApp* TvxSetDocumentApp(CTvxDocumentApp* app);

// Hands a document to the desktop so that the program registered for its
// type opens it.
class ITvxShellService {
 public:
  virtual ~ITvxShellService() = default;
  // `directory` is the working directory of the program started; empty for
  // the caller's own. Answers whether the launcher could be started.
  virtual bool OpenDocument(const std::string& path, const std::string& directory) = 0;
};
// Installs the launcher (null: the built-in one, which runs xdg-open with the
// path as its single argument). Answers the previous one.
ITvxShellService* TvxSetShellService(ITvxShellService* service);
ITvxShellService* TvxGetShellService();

// The short name of a norm id through the application.
std::string GetNormShortName(int normId);
// The extension of a module's documents: ".tvx" and one base-36 digit;
// empty for ids outside 0..35.
std::string TvxModuleExtension(int moduleId);
// The desktop type id of a module's documents.
std::string TvxModuleTypeId(int moduleId);
// Everything up to and including the last '/' or '\\'; empty when there is
// none or it is the first character.
std::string TvxDirectoryOfPath(const std::string& path);
// Date, blank, time in the regional format, then a blank and the user when
// there is one.
void TvxFormatStamp(const CTime& time, const std::string& user, std::string& out);

class CTvxDocument : public CObject {
  TVX_DECLARE_DYNCREATE(CTvxDocument)
 public:
  CTvxDocument();
  ~CTvxDocument() override;
  CTvxDocument(const CTvxDocument&) = delete;
  CTvxDocument& operator=(const CTvxDocument&) = delete;

  void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
  bool IsModified() const { return m_bModified; }

  int GetCalcState() const { return m_nCalcState; }
  // Tells the views when the word changes.
  void SetCalcState(int state);
  void AddCalcState(int bits) { SetCalcState(m_nCalcState | bits); }
  void KeepCalcState(int mask) { SetCalcState(m_nCalcState & mask); }

  CTvxUndoList* GetUndoList() const { return m_pUndoList.get(); }

  // Sends a message to the window of every view except the one given; answers
  // the last view's answer. There are no views at this layer.
  virtual std::intptr_t SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t lParam,
                                    CObject* skipView = nullptr);

  // Sets load flag 0x1 for files of version 0.
  virtual bool IsLoadableVersion(DWORD& loadFlags);
  int GetFileVersion() const { return m_nDataVersion; }
  void SetFileVersion(int dataVersion) { m_nDataVersion = dataVersion; }

  // While a file is read into a fresh tree, the root of that tree: records
  // read before their owner is known find their document's root through it.
  CTvxRecord* GetRootRecord() const { return m_pReadingRoot ? m_pReadingRoot : m_pRootRecord; }
  // The document owns its root record.
  void SetRootRecord(CTvxRecord* root);
  // Forgets the root record without deleting it.
  void ForgetRootRecord() { m_pRootRecord = nullptr; }

  // ---- the document file
  // Clears the contents, then takes the application's version, module, norm,
  // language, time and user into the header.
  virtual bool OnNewDocument();
  // Remembers the path, then reads the file; false (after telling the user)
  // when it cannot be read, with the document as it was.
  virtual bool OnOpenDocument(const std::string& path);
  // Writes the file beside the old one and puts it in place only when all of
  // it is written; false (after telling the user) on failure.
  virtual bool OnSaveDocument(const std::string& path);
  virtual void OnCloseDocument() {}
  virtual void DeleteContents() {}
  // The header.
  void Serialize(CArchive& ar) override;
  // Tells the user why a file could not be read or written: nothing for a
  // user exception (the user has been told), else the exception's text, else
  // the default text.
  virtual void ReportSaveLoadException(const std::string& path, const CException* e, bool saving, UINT defaultId);

  const std::string& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(const std::string& path, bool addToRecent = true);
  const std::string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const std::string& title) { m_strTitle = title; }

  // ---- the calculate command and the checks of a loaded header
  virtual bool ChooseCalculation() { return true; }
  virtual int RunCalculation() { return 0; }
  virtual void AfterCalculation(int /*result*/) {}
  // True when the header's module is the application's.
  virtual bool IsOwnModule();

  // Data version := the application's; the version word follows it.
  void SetCurrentVersion();
  // True when the application reads the header's module; otherwise asks
  // whether the module's own program should open the file.
  bool CheckModule();
  // The same for the norm.
  bool CheckNorm();
  // Hands the remembered path to the desktop.
  void OpenWithShell();
  void GetModuleTitle(std::string& out) const;
  void GetNormName(std::string& out) const;
  void GetLanguageName(std::string& out) const;
  void SetContentText(const char* text) { m_strContent = text ? text : ""; }

  int GetFileVersionWord() const { return m_nFileVersionWord; }
  const std::string& GetSignature() const { return m_strSignature; }
  int GetModuleId() const { return m_nModuleId; }
  int GetNormId() const { return m_nNormId; }
  int GetLanguageId() const { return m_nLanguageId; }
  const CTime& GetCreatedTime() const { return m_timeCreated; }
  const std::string& GetCreatedUser() const { return m_strCreatedUser; }
  const CTime& GetSavedTime() const { return m_timeSaved; }
  const std::string& GetSavedUser() const { return m_strSavedUser; }
  const std::string& GetContentText() const { return m_strContent; }
  const std::string& GetOpenPath() const { return m_strOpenPath; }
  bool IsCalculationRunning() const { return m_bCalcRunning != 0; }

  // When set, a load stops after the calculation-state word.
  int m_bHeaderOnly = 0;
  // When set, a load checks module and norm after the header.
  int m_bCheckModule = 1;
  // Set while the calculate command runs.
  int m_bCalcRunning = 0;
  // While the calculate command runs, a run that lets go of the undo history
  // (TvxForgetUndoForRun) only marks it here: the command empties the
  // history when the run completes and keeps it when the user cancels.
  bool m_bUndoForgetDeferred = false;
  bool m_bUndoForgetPending = false;
  // The undo list's push count when the run let go of the history: the
  // actions pushed after it (a design that replaced input bars) stay.
  int m_nUndoPushesAtForget = 0;

 protected:
  // The header fields, kept so that a failed load can put them back.
  struct HeaderFields {
    int fileVersionWord, dataVersion, moduleId, normId, languageId, calcState;
    std::string signature, createdUser, savedUser, content;
    CTime created, saved;
  };
  HeaderFields SaveHeader() const;
  void RestoreHeader(const HeaderFields& fields);

  int m_nFileVersionWord = TVX_FILE_VERSION_BASE;
  std::string m_strSignature;
  int m_nModuleId = 0;
  int m_nNormId = 0;
  int m_nLanguageId = 0;
  CTime m_timeCreated;
  std::string m_strCreatedUser;
  CTime m_timeSaved;
  std::string m_strSavedUser;
  std::string m_strContent;
  std::string m_strOpenPath;
  std::string m_strPathName;
  std::string m_strTitle;

  bool m_bModified = false;
  int m_nCalcState = 0;
  int m_nDataVersion = 0;
  CTvxRecord* m_pRootRecord = nullptr;
  CTvxRecord* m_pReadingRoot = nullptr;
  std::unique_ptr<CTvxUndoList> m_pUndoList;
};
