/*
 * Runs the main frame from a command table: the constructor registers a handler for each row,
 * LoadFrame then makes the bars and restores their stored state, and the idle update keeps buttons
 * and menu in step with the active document. The application builds the frame, loads it and only
 * then takes ownership, so a frame that failed to load is not installed. Commands that need a
 * document share one update rule that greys them out when none is active.
 */
#include "programs/spanframe/span_app.h"

#include "beam/statics_ui/beam_tree.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/help_pane.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/ui/print_dialog.h"
#include "programs/spanframe/span_document.h"
#include "programs/spanframe/span_mail.h"
#include "programs/spanframe/span_tree.h"

void tvx_strings_shared_link();
void tvx_strings_beam_link();
void tvx_strings_spanframe_link();
void tvx_resources_shared_link();
void tvx_resources_beam_link();
void tvx_resources_spanframe_link();

TVX_IMPLEMENT_DYNCREATE(CMainFrame, CBjelkeMainFrame)
TVX_IMPLEMENT_DYNAMIC(CTvxPilvoApp, CBjelkeApp)
TVX_IMPLEMENT_DYNAMIC(CHiddenInfoDlg, CTvxDialog)

void SpanLinkResources() {
  tvx_strings_shared_link();
  tvx_strings_beam_link();
  tvx_strings_spanframe_link();
  tvx_resources_shared_link();
  tvx_resources_beam_link();
  tvx_resources_spanframe_link();
}

// ---- the main frame

CMainFrame::CMainFrame() {
  // The handlers keep row by reference. That holds because Commands() answers a static table; rows
  // in a local array would be gone when a command arrives.
  for (const TvxCommand<CMainFrame>& row : Commands()) {
    OnCommandRange(row.id, row.Last(), [this, &row](UINT id) { row.run(*this, id); });
    // Rows without an update function, such as print setup and the help commands, get no update
    // handler here.
    if (row.update) OnUpdateRange(row.id, row.Last(), [this, &row](CCmdUI& ui) { row.update(*this, ui); });
  }
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::LoadFrame(UINT resourceId, CWnd* parent) {
  // The base makes the frame first, since the graphics bar is created as its child and the tool
  // bar and status bar are fetched from it.
  if (!CBjelkeMainFrame::LoadFrame(resourceId, parent)) return false;
  GetToolBar().SetWindowText(TvxLoadString(IDS_SPAN_TOOLBAR_TITLE));
  // Both bars have to exist before the stored bar state is loaded at the end, so a further bar
  // belongs above that call.
  if (!m_graphicsBar.Create(this, IDW_SPAN_GRAPHICS_BAR) || !m_graphicsBar.LoadToolBar(IDR_SPAN_GRAPHICS_BAR))
    return false;
  m_graphicsBar.SetWindowText(TvxLoadString(IDS_SPAN_GRAPHICS_BAR_TITLE));
  if (!GetStatusBar().SetIndicators({ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}))
    return false;
  // The bars as the user left them (none kept: as made above).
  LoadBarState(TvxLoadString(IDS_BEAM_TOOLBAR_STATE_KEY));
  return true;
}

CWnd* CMainFrame::GetToolBarByIndex(int index) {
  // Any index other than 1 answers the standard tool bar, so the result is not null even for an
  // index out of range.
  return index == 1 ? static_cast<CWnd*>(&m_graphicsBar) : static_cast<CWnd*>(&GetToolBar());
}

void CMainFrame::UpdateMenuForDocument() {
  // Called on idle, so the menu follows the opening and closing of documents without a message of
  // its own.
  SetMenuResource(GetActiveDocument() ? IDR_BEAM_DOCUMENT : IDR_MAINFRAME);
}

void CMainFrame::OnIdleUpdate() {
  CBjelkeMainFrame::OnIdleUpdate();
  m_graphicsBar.UpdateButtons();
  UpdateMenuForDocument();
}

void CMainFrame::OnSendMail() {
  if (CHvnDocument* doc = GetActiveDocument()) SpanSendDocumentAsMail(*doc);
}

void CMainFrame::OnNewWindow() {
  CHvnDocument* doc = GetActiveDocument();
  CTvxWinApp* app = TvxGetApp();
  // Stays null without a document, an application or a matching template, and the command then
  // does nothing.
  CTvxMultiDocTemplate* docTemplate = doc && app ? app->FindTemplateOf(doc) : nullptr;
  if (!docTemplate) return;
  // The initial update needs the finished frame and is skipped when none could be made.
  if (CTvxMDIChildWnd* frame = docTemplate->CreateNewFrame(doc)) docTemplate->InitialUpdateFrame(frame, doc);
}

void CMainFrame::OnPrintSetup() {
  CTvxPrintChoice choice;
  choice.printerName = m_strPrinter;
  // The dialog works on a copy that starts with the current printer; m_strPrinter changes only
  // when the choice is accepted.
  if (TvxPrintDialogs().ChoosePrinter(TvxLoadString(IDS_APP_TITLE), choice)) m_strPrinter = choice.printerName;
}

void CMainFrame::OnToggleBar(UINT id) {
  // Every id but ID_VIEW_TOOLBAR is taken as the status bar, so the table row that leads here may
  // span these two ids only.
  CWnd* bar = id == ID_VIEW_TOOLBAR ? static_cast<CWnd*>(&GetToolBar()) : static_cast<CWnd*>(&GetStatusBar());
  ShowControlBar(bar, !IsControlBarVisible(bar));
}

std::span<const TvxCommand<CMainFrame>> CMainFrame::Commands() {
  using Frame = CMainFrame;
  // Captures nothing, so it can live on in the static table after this call has returned.
  auto withDocument = [](Frame& f, CCmdUI& ui) { ui.Enable(f.GetActiveDocument() != nullptr); };
  static const TvxCommand<Frame> table[] = {
      {.id = ID_FILE_SEND_MAIL, .run = [](Frame& f, UINT) { f.OnSendMail(); }, .update = withDocument},
      {.id = ID_FILE_PRINT_SETUP, .run = [](Frame& f, UINT) { f.OnPrintSetup(); }},
      {.id = ID_WINDOW_NEW, .run = [](Frame& f, UINT) { f.OnNewWindow(); }, .update = withDocument},
      {.id = ID_HELP_USING, .run = [](Frame& f, UINT id) { f.OnHelpCommand(id); }},
      {.id = ID_CONTEXT_HELP, .run = [](Frame& f, UINT id) { f.OnHelpCommand(id); }},
      // The tool bar's print button prints as the menu's item does.
      {.id = ID_FILE_PRINT_DIRECT,
       .run = [](Frame& f, UINT) { f.ExecuteCommand(ID_FILE_PRINT); },
       .update = withDocument},
      {.id = ID_VIEW_TOOLBAR,
       .run = [](Frame& f, UINT id) { f.OnToggleBar(id); },
       .update =
           [](Frame& f, CCmdUI& ui) {
             // The same choice of bar as in OnToggleBar; if the two differ, the check mark shows
             // the state of the wrong bar.
             CWnd* bar = ui.m_nID == ID_VIEW_TOOLBAR ? static_cast<CWnd*>(&f.GetToolBar())
                                                     : static_cast<CWnd*>(&f.GetStatusBar());
             ui.SetCheck(f.IsControlBarVisible(bar) ? 1 : 0);
           },
       .lastId = ID_VIEW_STATUS_BAR},
  };
  return table;
}

// ---- the application

CTvxPilvoApp::CTvxPilvoApp() : CBjelkeApp(SPAN_MODULE_ID, SPAN_NORM_ID, 4) { m_nDataVersion = SPAN_DATA_VERSION; }

CTvxPilvoApp::~CTvxPilvoApp() = default;

const CRuntimeClass* CTvxPilvoApp::GetDocumentClass() { return RUNTIME_CLASS(CTvxPilvoDoc); }
const CRuntimeClass* CTvxPilvoApp::GetTreeViewClass() { return RUNTIME_CLASS(CTvxStatBjelkeTreeCView); }

bool CTvxPilvoApp::CreateMainFrame() {
  auto frame = std::make_unique<CMainFrame>();
  // On failure the unique_ptr destroys the partly built frame.
  if (!frame->LoadFrame(IDR_MAINFRAME)) return false;
  SetMainFrame(std::move(frame));
  return true;
}

int CTvxPilvoApp::ExitInstance() { return CBjelkeApp::ExitInstance(); }

void CTvxPilvoApp::ShowCreditsDialog() {
  CHiddenInfoDlg dialog(m_pMainWnd);
  dialog.DoModal();
}

CMainFrame* CTvxPilvoApp::GetSpanFrame() const { return DynamicDowncast<CMainFrame>(GetMainFrame()); }

// ---- the development team

CHiddenInfoDlg::CHiddenInfoDlg(CWnd* parent) : CTvxDialog(IDD_SPAN_HIDDEN_INFO, parent) {}
