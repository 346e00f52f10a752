#pragma once
// The document class every program derives from: calculation-state word and
// root record in the file after the header, open, save and close with their
// document modes, the undo and redo commands, warnings shown once, and the
// calculate command's road from the choice of calculation to its report.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/records/change_view.h"
#include "framework/records/document.h"

class CWnd;

// Command ids of the document.
inline constexpr UINT ID_FILE_CLOSE = 57602;
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_FILE_PAGE_SETUP = 57605;
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_EDIT_REDO = 57644;
inline constexpr UINT ID_TVX_DOCUMENT_INFO = 26000;
inline constexpr UINT ID_TVX_PRINT_CONTENTS = 26001;
inline constexpr UINT ID_TVX_CALCULATE = 26080;

// String ids of the commands.
inline constexpr UINT IDS_TVX_CALC_RUNNING = 27456;
inline constexpr UINT IDS_TVX_CALC_DONE = 27457;
inline constexpr UINT IDS_TVX_UNDO = 27449;
inline constexpr UINT IDS_TVX_REDO = 27450;
inline constexpr UINT IDS_TVX_UNDO_KEY = 27451;
inline constexpr UINT IDS_TVX_REDO_KEY = 27452;
inline constexpr UINT IDS_TVX_CANNOT = 27453;
inline constexpr UINT IDS_TVX_SAVE_CHANGES = 61699;

// The main window's status bar.
class ITvxStatusService {
 public:
  virtual ~ITvxStatusService() = default;
  virtual void SetStatusText(const std::string& text, bool repaintNow) = 0;
};
// Installs the status bar (null: none, texts go nowhere). Answers the previous one.
ITvxStatusService* TvxSetStatusService(ITvxStatusService* service);
ITvxStatusService* TvxGetStatusService();
// Shows a string of the table in the status bar.
void TvxSetStatusText(UINT stringId, bool repaintNow = true);

// The progress dialog of a calculation.
class ITvxCalcProgressService {
 public:
  virtual ~ITvxCalcProgressService() = default;
  // Disables the main window and shows the dialog (with Cancel when asked);
  // answers the dialog's window.
  virtual CWnd* Begin(bool withCancel) = 0;
  // Gives the focus back or signals the end, destroys the dialog and enables
  // the main window again.
  virtual void End(CWnd* dialog) = 0;
  // Shows the share of the calculation done, in whole per cent.
  virtual void ShowProgress(CWnd* /*dialog*/, int /*percent*/) {}
};
// Installs the dialog (null: none; the calculation then runs without one).
ITvxCalcProgressService* TvxSetCalcProgressService(ITvxCalcProgressService* service);
ITvxCalcProgressService* TvxGetCalcProgressService();

class CHvnDocument : public CTvxDocument {
  TVX_DECLARE_DYNCREATE(CHvnDocument)
 public:
  CHvnDocument();
  // The form for a scratch document that only reads headers.
  explicit CHvnDocument(int flag);
  ~CHvnDocument() override;

  // State 0, warnings enabled and forgotten, a new empty undo list.
  void InitDocument();

  // The header, the calculation-state word and, unless only the header is
  // wanted, the root record and its tree. A load reads the tree into a new
  // root of the same class, which replaces the old root only when the whole
  // tree has been read: ask GetRootRecord again after a load, never keep the
  // root from before.
  void Serialize(CArchive& ar) override;
  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;
  void OnCloseDocument() override;
  // Gives free heap memory back to the system.
  void DeleteContents() override;

  // Reads only the header and the state word of a file into this scratch
  // document: true when it is a loadable document of this module and norm.
  // Never throws; a failure has been reported.
  bool ReadHeader(const std::string& path, bool checkModule);

  // Empties the undo list, then asks whether a modified document is saved;
  // false when the user cancels or the save fails.
  virtual bool SaveModified();
  // Writes the document under the path (asking for one when it is empty);
  // with `replace` the document takes the path.
  virtual bool DoSave(const std::string& path, bool replace);
  // Asks the user for a file name to save under; false when none is given.
  virtual bool PromptForSaveName(std::string& /*path*/) { return false; }
  // Builds the frame of the document; false without a root record.
  virtual bool CreateFrame();
  // The modification time of a file into the file time; false when the file
  // cannot be examined.
  bool GetFileTime(const std::string& path);
  std::int64_t GetFileTimeValue() const { return m_fileTime; }
  // The views are told to refresh; nothing without views.
  virtual void UpdateAllViews(CObject* sender, std::intptr_t hint, CObject* object);

  // ---- the program's contract
  virtual bool HasInput() { return true; }
  // Builds the input branch of the record tree (the tree control of the
  // program's tree view) and sets the top tree node; nothing in the base.
  virtual void BuildInputTree(CObject* /*tree*/) {}
  // The top node of the document's tree of change views (owned), or null.
  CTvxChangeView* GetTopTreeNode() const { return m_pTopTreeNode.get(); }
  void SetTopTreeNode(CTvxChangeView* node);
  virtual UINT GetWarningMessageId(UINT /*bit*/, int /*index*/) { return 0; }
  // The calculation-state bits that hold results; a calculation that fails
  // or is cancelled without a record of what it changed clears them.
  virtual int GetResultStateMask() { return ~0; }
  // Throws away what a failed or cancelled calculation left: what it changed
  // in the document goes back, with the results' state and the modified
  // flag of before the run (without an undo list to record the changes, the
  // result bits are cleared); programs also empty their scratch lists.
  virtual void DiscardCalculation();
  // Whether a run may write values past the records' stores (a solver's
  // results put straight into its records), which the journal cannot put
  // back. Such a run that fails or is cancelled leaves the results invalid;
  // of other runs the tree before the run is compared with what the journal
  // put back. A long beam's tree runs to megabytes: writing it before every
  // run would cost more than the run.
  virtual bool RunMayWriteOutsideTheJournal() { return false; }

  // Shows the warning of a bit once per index for the document's life.
  void WarnOnce(UINT bit, bool error, int index);
  // Marks bits of element `index` as already shown (showing nothing), so
  // that WarnOnce stays silent for them.
  void MarkWarned(UINT bits, int index);
  void EnableWarnings(bool enable) { m_bWarnings = enable ? 1 : 0; }
  bool WarningsEnabled() const { return m_bWarnings != 0; }
  // Forgets which warnings were shown, so that a new run shows them again.
  void ForgetWarnings() { m_warned.clear(); }
  const std::vector<unsigned>& GetWarningFlags() const { return m_warned; }

  // ---- commands
  void UndoCommand();
  void RedoCommand();
  // The menu text of undo (redo); answers whether the command is enabled.
  bool GetUndoMenuText(std::string& text) const;
  bool GetRedoMenuText(std::string& text) const;
  // The calculate command.
  void OnCalculate();
  bool OnFileSave();
  bool OnFileSaveAs();

 protected:
  // Hooks of the root record around new (with the page-layout defaults),
  // open, save and close; a root that is not a run record has none.
  virtual void RootOnNewDocument();
  virtual void RootOnOpenDocument(const std::string& path);
  virtual void RootOnSaveDocument(const std::string& path);
  virtual void RootOnCloseDocument();

  std::int64_t m_fileTime = 0;
  std::vector<unsigned> m_warned;
  std::unique_ptr<CTvxChangeView> m_pTopTreeNode;
  int m_bWarnings = 1;

 private:
  // Runs the calculation; false when it threw (after telling the user).
  bool RunGuarded(int& result);
  // The results' state and the modified flag as the run found them.
  int m_nCalcStateBeforeRun = 0;
  bool m_bModifiedBeforeRun = false;
};
