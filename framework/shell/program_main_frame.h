#pragma once
// The main window of the programs: the framework's main frame with a second
// tool bar beside the main one, a status bar of the message pane and the
// three lock-key panes, and the docked help pane. Each program hands it its
// own resources and texts (`TvxMainFrameSetup`) and the writer of a
// document's report, so that the framework knows no program's records.
#include <functional>
#include <memory>
#include <span>

#include "framework/shell/command_table.h"
#include "framework/shell/main_frame.h"

class CHelpDockingWnd;
class CTvxPrintFile;

inline constexpr UINT IDW_FRAME_SECOND_BAR = 0xE80A;

// What each program sets in the shared frame.
struct TvxMainFrameSetup {
  UINT mainCaptionId = 0;  // caption of the main bar (the program title)
  UINT secondBarId = 0;    // tool-bar resource of the second bar (0: none)
  UINT secondBarWindowId = IDW_FRAME_SECOND_BAR;
  UINT secondCaptionId = 0;  // its caption
  UINT helpCaptionId = 0;    // the help pane's title
  UINT helpPaneId = 16660;
  int helpPaneWidth = 160;   // pixels, at the first start
  bool lockKeyPanes = true;  // the status bar's caps, num and scroll panes
  UINT barStateKeyId = 0;    // profile section of the bars' places
  UINT documentMenuId = 0;   // menu while a document is open (0: the frame's always)
};

// Writes the report of a document into a print file (null: nothing to print).
using TvxReportWriter = std::function<std::unique_ptr<CTvxPrintFile>(CHvnDocument&)>;

// Commands the frame answers that the framework has no name for.
inline constexpr UINT ID_FRAME_PRINT_DIRECT = 57608;
inline constexpr UINT ID_FRAME_PRINT_SETUP = 57606;
inline constexpr UINT ID_FRAME_SEND_MAIL = 57612;
inline constexpr UINT ID_FRAME_WINDOW_NEW = 57648;
inline constexpr UINT ID_FRAME_HELP_USING = 57668;
inline constexpr UINT ID_FRAME_CONTEXT_HELP = 57669;
inline constexpr UINT ID_FRAME_VIEW_TOOLBAR = 59392;
inline constexpr UINT ID_FRAME_VIEW_STATUS_BAR = 59393;

class CMainFrame : public CTvxMDIFrameWnd {
  TVX_DECLARE_DYNCREATE(CMainFrame)
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Set before LoadFrame.
  void SetSetup(const TvxMainFrameSetup& setup) { m_setup = setup; }
  void SetReportWriter(TvxReportWriter writer) { m_writeReport = std::move(writer); }

  // The framework's frame and main bar, the second bar, the status bar's four
  // panes, the help pane and the bars' kept places; false when any fails.
  bool LoadFrame(UINT resourceId, CWnd* parent = nullptr) override;
  // The bars' places are kept before the framework's close.
  void OnClose() override;
  void OnIdleUpdate() override;

  CWnd* GetHelpBar() override;
  // The second bar, whatever the index.
  CWnd* GetToolBarByIndex(int index) override;
  CTvxToolBar& GetSecondBar() { return m_secondBar; }

  // ---- printing: the request is the document (the active one when null).
  bool CanPrint() const override;
  bool CreatePrintFile(void* request, std::unique_ptr<CTvxPrintFile>& file) override;

  // The document menu while a document is open, the frame's own without.
  void UpdateMenuForDocument();
  void OnNewWindow();
  // The bar a view command shows or hides: the tool bar, else the status bar.
  CWnd* BarOfCommand(UINT id);
  void OnToggleBar(UINT id);
  // "Send som E-mail...": the active document to the desktop's mail client.
  void OnSendMail();
  // "Velg skriver...": the printer the next printout goes to.
  void OnPrintSetup();
  static std::span<const TvxCommand<CMainFrame>> Commands();

 protected:
  TvxMainFrameSetup m_setup;

 private:
  TvxReportWriter m_writeReport;
  CTvxToolBar m_secondBar;
  std::unique_ptr<CHelpDockingWnd> m_pHelpPane;
};
