#pragma once
// The main frame of every program with its tool bar and status bar, window
// placement, status texts by string id, window and help commands; the
// document child frame.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/records/program_document.h"
#include "framework/shell/command_table.h"
#include "platform/ui/frame.h"

class CBrush;
class CTvxPrintFile;
class CTvxPrintView;

class CTvxDocument;
class CHvnDocument;

// Shows only the part before the last newline of a text that has one.
class CTvxStatusBar : public CStatusBar {
  TVX_DECLARE_DYNAMIC(CTvxStatusBar)
 public:
  void SetWindowText(const std::string& text) override;
};

class CTvxToolBar : public CToolBar {
  TVX_DECLARE_DYNAMIC(CTvxToolBar)
};

// The view of a document in its frame: until the programs' own views exist,
// a text of the document's state that is shown again after every change.
class CTvxView : public CTextWnd {
  TVX_DECLARE_DYNCREATE(CTvxView)
 public:
  CTvxView() : CTextWnd(nullptr) {}
  void SetDocument(CHvnDocument* doc) { m_pDocument = doc; }
  CHvnDocument* GetDocument() const { return m_pDocument; }
  // Shows the document again.
  virtual void OnUpdate();

 protected:
  CHvnDocument* m_pDocument = nullptr;
};

class CTvxMDIChildWnd : public CMDIChildWnd {
  TVX_DECLARE_DYNAMIC(CTvxMDIChildWnd)
 public:
  CTvxMDIChildWnd() = default;
  // The application's OnChildActivate first, then the activation.
  void ActivateFrame(int showCommand = -1) override;
  // The close box closes the document when this is its last frame.
  void OnClose() override;
  void SetDocument(CHvnDocument* doc) { m_pDocument = doc; }
  CHvnDocument* GetDocument() const { return m_pDocument; }
  // Shows the document's summary again.
  void RefreshContent();

  // Makes the frame's content for the document: here a view of the class
  // (a summary view when it is none). False when it cannot be made.
  virtual bool OnCreateClient(CHvnDocument* doc, const CRuntimeClass* viewClass);
  // The first update of the views once the frame is built.
  virtual void InitialUpdate() { RefreshContent(); }
  // The windows that hear the document's messages.
  virtual std::vector<CWnd*> GetViews();
  // The title after a change of the document's title or of what is shown.
  virtual void OnUpdateFrameTitle() {}
  // The frame became the active one: its views' help goes to the help pane.
  virtual void ShowHelpInPane() {}
  // The frame's number among its document's frames, shown after the title
  // (0: none, the document's only frame; -1: not counted yet).
  int GetWindowNumber() const { return m_nWindow; }
  void SetWindowNumber(int number) { m_nWindow = number; }
  // The view that gets the commands first (the one last focused), or null.
  class CView* GetActiveView() const {
    return m_pActiveView;
  }
  void SetActiveView(class CView* view) { m_pActiveView = view; }

 protected:
  // The document's commands come after the view's, before the frame's.
  bool DocumentCommand(UINT id) override;
  bool DocumentUpdate(CCmdUI& ui) override;
  bool DocumentHasCommand(UINT id) override;

 private:
  CHvnDocument* m_pDocument = nullptr;
  class CView* m_pActiveView = nullptr;
  int m_nWindow = -1;
};

class CTvxMDIFrameWnd : public CMDIFrameWnd, public ITvxStatusService {
  TVX_DECLARE_DYNAMIC(CTvxMDIFrameWnd)
 public:
  CTvxMDIFrameWnd();
  ~CTvxMDIFrameWnd() override;

  // Frame, tool bar and status bar of the resource; the placement is restored.
  bool LoadFrame(UINT resourceId, CWnd* parent = nullptr) override;

  // ---- the program's contract
  virtual CWnd* GetHelpBar() { return nullptr; }
  virtual CWnd* GetToolBarByIndex(int /*index*/) { return nullptr; }

  void RestoreWindowPlacement();
  void SaveWindowPlacement();
  // A string id (text from the table), or 0 with a text; `keepPrompt` leaves
  // the remembered prompt id unchanged.
  void SetMessageText(UINT stringId, const std::string& text, bool repaintNow, bool keepPrompt = false);
  void SetStatusText(const std::string& text, bool repaintNow) override { SetMessageText(0, text, repaintNow); }
  void ShowCommandPrompt(UINT id) override;
  std::string GetStatusText() const { return m_statusBar.GetWindowText(); }
  UINT GetLastPromptId() const { return m_nLastPromptId; }
  void ShowControlBar(CWnd* bar, bool show);
  // Whether a bar is shown (when the window is): tool bar, status bar or docked pane.
  bool IsControlBarVisible(const CWnd* bar) const;

  // The close box: every document asked to save; placement saved; closed.
  void OnClose() override;
  // Undo and Redo find the focused control's input as it stands: the
  // control takes that back itself before the document's list is asked.
  bool FinishInputFor(UINT command) override;
  void OnDropFiles(const std::vector<std::string>& paths) override;
  // The tool bar's buttons and the status bar's panes, then the active
  // document frame's own bars.
  void OnIdleUpdate() override;

  // The active document frame's document, or null.
  CHvnDocument* GetActiveDocument() const;
  int GetArrangeCommand() const { return m_nArrangeCommand; }
  CTvxToolBar& GetToolBar() { return m_toolBar; }
  CTvxStatusBar& GetStatusBar() { return m_statusBar; }

  // The help commands open nothing here: they say so and keep their context.
  void OnHelpCommand(UINT id);
  // F1: the help of the window with the focus or of the nearest window around
  // it that has a help context (WM_COMMANDHELP); else the main window's own.
  void OnHelp();
  // The frame's own commands: window arrangement, help window and help.
  static std::span<const TvxCommand<CTvxMDIFrameWnd>> Commands();

  // ---- printing: the program builds the print file of a request (closed,
  // ready to play); the print view plays it to the printer or the preview.
  virtual bool CanPrint() const { return false; }
  virtual bool PreparePrintJob(void* /*request*/) { return true; }
  virtual bool CreatePrintFile(void* /*request*/, std::unique_ptr<CTvxPrintFile>& /*file*/) { return false; }
  bool PrintDocument(void* request);
  bool PreviewDocument(void* request);
  CTvxPrintView& GetPrintView();
  // The printer "Velg skriver..." chose (empty: the default one); the print
  // job's dialog starts on it.
  const std::string& GetChosenPrinter() const { return m_strChosenPrinter; }
  void SetChosenPrinter(const std::string& printer) { m_strChosenPrinter = printer; }

  // ---- colours: solid brushes in the application's help, read-only and
  // marked-value colours. Each getter makes its brush on first use; true from
  // CreateBrushes when all three exist.
  bool CreateBrushes();
  void DeleteBrushes();
  CBrush* GetHelpBackBrush();
  CBrush* GetReadOnlyBackBrush();
  CBrush* GetMarkedBackBrush();
  // After the colours changed: new brushes, and the help pane repaints.
  void RefreshColours();
  void OnDestroy() override;

  // The system settings changed: the regional settings are read again and,
  // when the section was theirs, the active document's views are updated.
  void OnWinIniChange(const char* section);

 private:
  // Runs an arrangement with its command id readable during the run.
  void Arrange(UINT id, void (CMDIFrameWnd::*arrange)());

  CTvxToolBar m_toolBar;
  CTvxStatusBar m_statusBar;
  int m_nArrangeCommand = 0;
  UINT m_nLastPromptId = 0;
  // The child frame whose help the help pane shows, and whether it still lives.
  CMDIChildWnd* m_pHelpChild = nullptr;
  std::weak_ptr<bool> m_helpChildAlive;
  ITvxStatusService* m_pPreviousStatus = nullptr;
  std::unique_ptr<CTvxPrintView> m_pPrintView;
  std::string m_strChosenPrinter;
  std::unique_ptr<CBrush> m_pHelpBackBrush;
  std::unique_ptr<CBrush> m_pReadOnlyBackBrush;
  std::unique_ptr<CBrush> m_pMarkedBackBrush;
};

// The main window of the program as the framework's frame, or null.
CTvxMDIFrameWnd* GetMainFrame();
