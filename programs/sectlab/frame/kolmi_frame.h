#pragma once
// The main window that sectlab and slabpunch share: the framework's main
// frame with a second tool bar beside the main one, a status bar of the
// message pane and the three lock-key panes, and the docked help pane. Each
// program hands it its own resources and texts (`KolmiFrameSetup`) and the
// writer of a document's report, so that this library knows no program's
// records.
#include <functional>
#include <memory>
#include <span>

#include "framework/shell/command_table.h"
#include "framework/shell/main_frame.h"

class CHelpDockingWnd;
class CTvxPrintFile;

// What each program sets in the shared frame.
struct KolmiFrameSetup {
  UINT mainCaptionId = 0;    // caption of the main bar (the program title)
  UINT secondBarId = 0;      // tool-bar resource of the second bar
  UINT secondCaptionId = 0;  // its caption
  UINT helpCaptionId = 0;    // the help pane's title
  UINT helpPaneId = 16660;
  int helpPaneWidth = 160;  // pixels, at the first start
  UINT barStateKeyId = 0;   // profile section of the bars' places
  UINT documentMenuId = 0;  // menu while a document is open (0: the frame's always)
};

// Writes the report of a document into a print file (null: nothing to print).
using KolmiReportWriter = std::function<std::unique_ptr<CTvxPrintFile>(CHvnDocument&)>;

inline constexpr UINT IDW_KOLMI_SECOND_BAR = 0xE80A;
// Commands the frame answers that the framework has no name for.
inline constexpr UINT ID_KOLMI_PRINT_DIRECT = 57608;
inline constexpr UINT ID_KOLMI_PRINT_SETUP = 57606;
inline constexpr UINT ID_KOLMI_SEND_MAIL = 57612;
inline constexpr UINT ID_KOLMI_WINDOW_NEW = 57648;
inline constexpr UINT ID_KOLMI_HELP_USING = 57668;
inline constexpr UINT ID_KOLMI_CONTEXT_HELP = 57669;
inline constexpr UINT ID_KOLMI_VIEW_TOOLBAR = 59392;
inline constexpr UINT ID_KOLMI_VIEW_STATUS_BAR = 59393;

class CMainFrame : public CTvxMDIFrameWnd {
  TVX_DECLARE_DYNCREATE(CMainFrame)
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Set before LoadFrame.
  void SetSetup(const KolmiFrameSetup& setup) { m_setup = setup; }
  const KolmiFrameSetup& GetSetup() const { return m_setup; }
  void SetReportWriter(KolmiReportWriter writer) { m_writeReport = std::move(writer); }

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
  void OnToggleBar(UINT id);
  // "Send som E-mail...": the active document to the desktop's mail client.
  void OnSendMail();
  // "Velg skriver...": the printer the next printout goes to.
  void OnPrintSetup();
  static std::span<const TvxCommand<CMainFrame>> Commands();

 private:
  KolmiFrameSetup m_setup;
  KolmiReportWriter m_writeReport;
  CTvxToolBar m_secondBar;
  std::unique_ptr<CHelpDockingWnd> m_pHelpPane;
};
