/*
 * Builds the programs' main window from a setup and a report writer that the program hands over
 * before LoadFrame. LoadFrame creates the bars and the help pane in turn and puts the bars back
 * where OnClose saved them. While the program runs, idle updates refresh the second bar and switch
 * the menu with the active document, and commands arrive through one static table. Printing calls
 * CreatePrintFile, which runs the writer on the requested document and passes the finished file
 * on.
 */
#include "framework/shell/program_main_frame.h"

#include "framework/graphics/print_file.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/help_pane.h"
#include "framework/shell/send_mail.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/exceptions.h"
#include "platform/core/resources.h"
#include "platform/ui/print_dialog.h"

TVX_IMPLEMENT_DYNCREATE(CMainFrame, CTvxMDIFrameWnd)

CMainFrame::CMainFrame() { EnterCommandRows(*this, Commands()); }

CMainFrame::~CMainFrame() = default;

bool CMainFrame::LoadFrame(UINT resourceId, CWnd* parent) {
  if (!CTvxMDIFrameWnd::LoadFrame(resourceId, parent)) return false;
  if (m_setup.mainCaptionId) GetToolBar().SetWindowText(TvxLoadString(m_setup.mainCaptionId));
  // Without a resource id the second bar gets no window, which is why OnIdleUpdate asks IsWindow
  // first.
  if (m_setup.secondBarId) {
    if (!m_secondBar.Create(this, m_setup.secondBarWindowId) || !m_secondBar.LoadToolBar(m_setup.secondBarId))
      return false;
    m_secondBar.SetWindowText(TvxLoadString(m_setup.secondCaptionId));
  }
  if (m_setup.lockKeyPanes &&
      !GetStatusBar().SetIndicators({ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}))
    return false;
  m_pHelpPane = std::make_unique<CHelpDockingWnd>();
  if (!m_pHelpPane->Create(this, TvxLoadString(m_setup.helpCaptionId), m_setup.helpPaneId, m_setup.helpPaneWidth)) {
    // A pane that could not be created is dropped, so GetHelpBar gives null rather than a pane
    // without a window.
    m_pHelpPane.reset();
    return false;
  }
  m_pHelpPane->RestoreSplit();
  // The bars as the user left them (none kept: as made above).
  if (m_setup.barStateKeyId) LoadBarState(TvxLoadString(m_setup.barStateKeyId));
  return true;
}

void CMainFrame::OnClose() {
  // Saved while the bars still exist, before the base class closes the frame.
  if (m_setup.barStateKeyId) SaveBarState(TvxLoadString(m_setup.barStateKeyId));
  CTvxMDIFrameWnd::OnClose();
}

void CMainFrame::OnIdleUpdate() {
  CTvxMDIFrameWnd::OnIdleUpdate();
  if (m_secondBar.IsWindow()) m_secondBar.UpdateButtons();
  UpdateMenuForDocument();
}

CWnd* CMainFrame::GetHelpBar() { return m_pHelpPane.get(); }

CWnd* CMainFrame::GetToolBarByIndex(int) { return &m_secondBar; }

bool CMainFrame::CanPrint() const { return m_writeReport && GetActiveDocument() != nullptr; }

bool CMainFrame::CreatePrintFile(void* request, std::unique_ptr<CTvxPrintFile>& file) {
  // The request must have been a CObject pointer when it became void*, since the cast back checks
  // nothing. An object of another class gives null and the call fails; only a null request falls
  // back to the active document.
  auto* doc = request ? DynamicDowncast<CHvnDocument>(static_cast<CObject*>(request)) : GetActiveDocument();
  file.reset();
  if (!doc || !m_writeReport) return false;
  try {
    file = m_writeReport(*doc);
  } catch (const CException& e) {
    // A report that fails half-way leaves no file to print.
    TvxReportException(e);
    file.reset();
  }
  // A writer may return its file still open; it is closed here before the print view attaches a
  // player to it.
  if (file && file->IsOpen()) file->Close();
  return file != nullptr;
}

void CMainFrame::UpdateMenuForDocument() {
  if (!m_setup.documentMenuId) return;
  const UINT wanted = GetActiveDocument() ? m_setup.documentMenuId : IDR_MAINFRAME;
  // This runs at every idle update, so the menu is set only when it differs from the wanted one.
  if (GetMenuResourceId() != wanted) SetMenuResource(wanted);
}

void CMainFrame::OnNewWindow() {
  CHvnDocument* doc = GetActiveDocument();
  CTvxWinApp* app = TvxGetApp();
  CTvxMultiDocTemplate* docTemplate = doc && app ? app->FindTemplateOf(doc) : nullptr;
  if (!docTemplate) return;
  if (CTvxMDIChildWnd* frame = docTemplate->CreateNewFrame(doc)) docTemplate->InitialUpdateFrame(frame, doc);
}

// Every id but the tool bar's gives the status bar, so a further bar command needs its own case
// here.
CWnd* CMainFrame::BarOfCommand(UINT id) {
  return id == ID_FRAME_VIEW_TOOLBAR ? static_cast<CWnd*>(&GetToolBar()) : static_cast<CWnd*>(&GetStatusBar());
}

void CMainFrame::OnToggleBar(UINT id) {
  CWnd* bar = BarOfCommand(id);
  ShowControlBar(bar, !IsControlBarVisible(bar));
}

void CMainFrame::OnSendMail() {
  if (CHvnDocument* doc = GetActiveDocument()) TvxSendDocumentAsMail(*doc);
}

void CMainFrame::OnPrintSetup() {
  CTvxPrintChoice choice;
  choice.printerName = GetChosenPrinter();
  // Only the printer's name is kept from the dialog; a page range or output file chosen there is
  // dropped.
  if (TvxPrintDialogs().ChoosePrinter(TvxLoadString(IDS_APP_TITLE), choice)) SetChosenPrinter(choice.printerName);
}

std::span<const TvxCommand<CMainFrame>> CMainFrame::Commands() {
  using Frame = CMainFrame;
  auto withDocument = [](Frame& f, CCmdUI& ui) { ui.Enable(f.GetActiveDocument() != nullptr); };
  // Static, because the returned span only points at the rows. The last row covers the ids 59392
  // to 59393, and its handlers tell the two bars apart by the id they receive.
  static const TvxCommand<Frame> table[] = {
      {.id = ID_FRAME_WINDOW_NEW, .run = [](Frame& f, UINT) { f.OnNewWindow(); }, .update = withDocument},
      {.id = ID_FRAME_SEND_MAIL, .run = [](Frame& f, UINT) { f.OnSendMail(); }, .update = withDocument},
      {.id = ID_FRAME_PRINT_SETUP, .run = [](Frame& f, UINT) { f.OnPrintSetup(); }},
      {.id = ID_FRAME_HELP_USING, .run = [](Frame& f, UINT id) { f.OnHelpCommand(id); }},
      {.id = ID_FRAME_CONTEXT_HELP, .run = [](Frame& f, UINT id) { f.OnHelpCommand(id); }},
      // The tool bar's print button prints as the menu's item does.
      {.id = ID_FRAME_PRINT_DIRECT,
       .run = [](Frame& f, UINT) { f.ExecuteCommand(ID_FILE_PRINT); },
       .update = withDocument},
      {.id = ID_FRAME_VIEW_TOOLBAR,
       .run = [](Frame& f, UINT id) { f.OnToggleBar(id); },
       .update = [](Frame& f, CCmdUI& ui) { ui.SetCheck(f.IsControlBarVisible(f.BarOfCommand(ui.m_nID)) ? 1 : 0); },
       .lastId = ID_FRAME_VIEW_STATUS_BAR},
  };
  return table;
}
