/*
 * Runs the outer windows of a document program: the main frame with its tool bar and status bar,
 * and the child frames that show its documents. LoadFrame builds the bars first, then registers
 * the frame as the status service and, when the application has none yet, as its main window,
 * which is how the free functions here find it. Prompts and status texts meet in SetMessageText,
 * the frame's commands run from one static table, and idle time brings buttons, title marks and
 * the help pane up to date. Closing asks about the documents first and destroys the window last;
 * printing goes to one print view made on demand.
 */
#include "framework/shell/main_frame.h"

#include "framework/records/ini_file.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/help_pane.h"
#include "framework/shell/main_window.h"
#include "framework/shell/print_view.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/view.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/ui/application.h"
#include "platform/ui/dc.h"

TVX_IMPLEMENT_DYNAMIC(CTvxStatusBar, CStatusBar)
TVX_IMPLEMENT_DYNAMIC(CTvxToolBar, CToolBar)
TVX_IMPLEMENT_DYNCREATE(CTvxView, CTextWnd)
TVX_IMPLEMENT_DYNAMIC(CTvxMDIChildWnd, CMDIChildWnd)
TVX_IMPLEMENT_DYNAMIC(CTvxMDIFrameWnd, CMDIFrameWnd)

namespace {
// Cuts at the last newline, not the first: "a\nb\nc" gives "a\nb". Text without a newline comes
// back whole.
std::string BeforeLastNewline(const std::string& text) {
  const size_t nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(0, nl);
}
}  // namespace

CTvxMDIFrameWnd* GetMainFrame() {
  CWinApp* app = AfxGetApp();
  return app ? DynamicDowncast<CTvxMDIFrameWnd>(app->m_pMainWnd) : nullptr;
}

// ---- what the layers below ask of the main window (main_window.h)

CWnd* TvxGetMainWindow() { return GetMainFrame(); }

// The text argument stays empty because a non-zero id makes SetMessageText load the string itself.
// Without a main frame nothing happens.
void TvxShowPrompt(UINT stringId, bool keepPrompt) {
  if (CTvxMDIFrameWnd* frame = GetMainFrame()) frame->SetMessageText(stringId, std::string(), false, keepPrompt);
}

namespace {
// Null when there is no main frame yet, when the program has no help bar, or when its bar is of
// another class; callers must test the result.
CHelpDockingWnd* HelpPane() {
  CTvxMDIFrameWnd* main = GetMainFrame();
  return main ? DynamicDowncast<CHelpDockingWnd>(main->GetHelpBar()) : nullptr;
}
}  // namespace

// Both the object and the pane must be of the expected class. Otherwise the call does nothing and
// the pane keeps what it shows.
void TvxShowHelpInPane(CObject* helpObject, UINT templateId, UINT helpTextId, int focusedId, int parameter) {
  auto* sketch = DynamicDowncast<CTegneInfo>(helpObject);
  CHelpDockingWnd* pane = HelpPane();
  if (sketch && pane) pane->SetHelpObject(sketch, templateId, helpTextId, focusedId, parameter);
}

void TvxForgetHelpInPane(CTegneInfo* sketch) {
  if (CHelpDockingWnd* pane = sketch ? HelpPane() : nullptr) pane->ForgetHelpObject(sketch);
}

// The search starts at the parent, so a document frame passed in is not its own answer.
CTvxMDIChildWnd* TvxDocumentFrameOf(const CWnd* window) {
  for (CWnd* up = window ? window->GetParent() : nullptr; up; up = up->GetParent())
    if (auto* frame = DynamicDowncast<CTvxMDIChildWnd>(up)) return frame;
  return nullptr;
}

// ---- status bar and child frame

void CTvxStatusBar::SetWindowText(const std::string& text) { CStatusBar::SetWindowText(BeforeLastNewline(text)); }

void CTvxMDIChildWnd::ActivateFrame(int showCommand) {
  if (CTvxWinApp* app = TvxGetApp()) app->OnChildActivate(this, showCommand);
  CMDIChildWnd::ActivateFrame(showCommand);
}

void CTvxMDIChildWnd::OnClose() {
  // A local copy, because the branch for several frames clears m_pDocument and deletes this object
  // before it needs the document for the last time.
  CHvnDocument* doc = m_pDocument;
  if (!doc) {
    DestroyWindow();
    return;
  }
  CTvxWinApp* app = TvxGetApp();
  CTvxMultiDocTemplate* t = app ? app->FindTemplateOf(doc) : nullptr;
  // With two frames on a document only this one goes and the document stays open; with one frame
  // the document itself is closed below.
  if (t && t->GetFrames(doc).size() > 1) {
    // Another frame still shows the document; the frames left are numbered again.
    m_pDocument = nullptr;
    DestroyWindow();
    // No member may be touched from here on; the renumbering uses only the local pointer.
    delete this;
    TvxUpdateFrameCounts(*doc);
    return;
  }
  TvxCloseDocument(*doc);
}

bool CTvxMDIChildWnd::DocumentCommand(UINT id) {
  // A command outside the document's set returns false before the document is asked to run it.
  return m_pDocument && TvxIsDocumentCommand(id) && TvxDocumentCommand(*m_pDocument, id);
}

bool CTvxMDIChildWnd::DocumentUpdate(CCmdUI& ui) { return m_pDocument && TvxDocumentUpdate(*m_pDocument, ui); }

bool CTvxMDIChildWnd::DocumentHasCommand(UINT id) { return m_pDocument && TvxIsDocumentCommand(id); }

void CTvxView::OnUpdate() {
  if (m_pDocument) SetWindowText(TvxDocumentSummary(*m_pDocument));
}

bool CTvxMDIChildWnd::OnCreateClient(CHvnDocument* doc, const CRuntimeClass* viewClass) {
  CObject* madeView = viewClass ? viewClass->CreateObject() : nullptr;
  auto* view = DynamicDowncast<CTvxView>(madeView);
  if (!view) {
    // An object of a class that is no CTvxView is of no use here and is freed before the summary
    // view takes its place. Deleting null is harmless, so no class at all takes the same path.
    delete madeView;
    view = new CTvxView;
  }
  view->SetDocument(doc);
  SetContent(view);
  return true;
}

std::vector<CWnd*> CTvxMDIChildWnd::GetViews() {
  if (CWnd* content = GetContent()) return {content};
  return {};
}

// Passes the frame's current document on before the update, since SetDocument on the frame does
// not reach the view. Without a document the view keeps its last text.
void CTvxMDIChildWnd::RefreshContent() {
  auto* view = DynamicDowncast<CTvxView>(GetContent());
  if (!view) return;
  view->SetDocument(m_pDocument);
  if (m_pDocument) view->OnUpdate();
}

// ---- main frame

namespace {

// A docked pane is shown or hidden as a whole; another bar as a window.
bool IsBarShown(CWnd* bar) {
  if (auto* docked = DynamicDowncast<CDockBar>(bar)) return docked->IsBarVisible();
  return bar->IsWindowVisible();
}

// The help commands are offered while their help file is there: the
// program's own for search, contents and context 0, the family's for KALVX.
void RunHelp(CTvxMDIFrameWnd& frame, UINT id) { frame.OnHelpCommand(id); }
void UpdateHelp(CTvxMDIFrameWnd&, CCmdUI& ui) {
  CTvxWinApp* app = TvxGetApp();
  const std::string file = !app                             ? std::string()
                           : ui.m_nID == ID_TVX_HELP_FAMILY ? app->m_strHelpPath
                                                            : app->GetProgramHelpPath();
  ui.Enable(!file.empty() && TvxFileExists(file.c_str()));
}

}  // namespace

std::span<const TvxCommand<CTvxMDIFrameWnd>> CTvxMDIFrameWnd::Commands() {
  using Frame = CTvxMDIFrameWnd;
  // Static, because the returned span only points at the rows and must outlive the call. A row
  // with lastId serves a range of ids: both tile commands share one, and the id given to Arrange
  // tells them apart.
  static const TvxCommand<Frame> table[] = {
      {.id = ID_WINDOW_ARRANGE, .run = [](Frame& f, UINT id) { f.Arrange(id, &CMDIFrameWnd::MDIIconArrange); }},
      // Cascading keeps every document frame at its size.
      {.id = ID_WINDOW_CASCADE, .run = [](Frame& f, UINT id) { f.Arrange(id, &CMDIFrameWnd::MDICascade); }},
      {.id = ID_WINDOW_TILE_HORZ,
       .run = [](Frame& f, UINT id) { f.Arrange(id, &CMDIFrameWnd::MDITile); },
       .lastId = ID_WINDOW_TILE_VERT},
      {.id = ID_TVX_HELP_WINDOW,
       .run =
           [](Frame& f, UINT) {
             if (CWnd* bar = f.GetHelpBar()) f.ShowControlBar(bar, !IsBarShown(bar));
           },
       .update =
           [](Frame& f, CCmdUI& ui) {
             CWnd* bar = f.GetHelpBar();
             ui.Enable(bar != nullptr);
             ui.SetCheck(bar && IsBarShown(bar) ? 1 : 0);
           }},
      {.id = ID_TVX_HELP_SEARCH, .run = RunHelp, .update = UpdateHelp},
      {.id = ID_TVX_HELP_CONTEXT0, .run = RunHelp, .update = UpdateHelp},
      {.id = ID_TVX_HELP_FAMILY, .run = RunHelp, .update = UpdateHelp},
      {.id = ID_HELP_INDEX, .run = RunHelp, .update = UpdateHelp},
      {.id = ID_HELP, .run = [](Frame& f, UINT) { f.OnHelp(); }},
  };
  return table;
}

CTvxMDIFrameWnd::CTvxMDIFrameWnd() { EnterCommandRows(*this, Commands()); }

void CTvxMDIFrameWnd::Arrange(UINT id, void (CMDIFrameWnd::*arrange)()) {
  m_nArrangeCommand = static_cast<int>(id);
  (this->*arrange)();
  // Zero means that no arrangement is running. The arrangement methods take no argument, so code
  // they reach can learn the command only through GetArrangeCommand, and only until this line.
  m_nArrangeCommand = 0;
}

CTvxMDIFrameWnd::~CTvxMDIFrameWnd() {
  // Puts the earlier service back only while this frame is still the registered one, so that a
  // service set later is not displaced.
  if (TvxGetStatusService() == this) TvxSetStatusService(m_pPreviousStatus);
}

bool CTvxMDIFrameWnd::LoadFrame(UINT resourceId, CWnd* parent) {
  if (!CMDIFrameWnd::LoadFrame(resourceId, parent)) return false;
  if (m_toolBar.Create(this, 0xE800)) m_toolBar.LoadToolBar(resourceId);
  m_statusBar.Create(this);
  // The idle prompt until a command's prompt or a status text replaces it.
  ShowCommandPrompt(0);
  // The service replaced here is kept for the destructor. The frame registers only after its
  // status bar is made, so that texts sent to it have a place to go.
  m_pPreviousStatus = TvxSetStatusService(this);
  if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd) app->m_pMainWnd = this;
  if (CHvnWinApp* hvn = HvnGetApp()) hvn->UpdateMainWindowTitle();
  RestoreWindowPlacement();
  return true;
}

void CTvxMDIFrameWnd::RestoreWindowPlacement() {
  WINDOWPLACEMENT wp;
  CUserIniFile settings;
  // Without a stored placement the window stays as it was created.
  if (!settings.ReadMainWindowPlacement(wp)) return;
  int show = static_cast<int>(wp.showCmd);
  // A window closed while minimised comes back as it was before that.
  if (show == SW_SHOWMINIMIZED) show = (wp.flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_RESTORE;
  TvxWindowPlacement placement;
  placement.flags = wp.flags;
  placement.showCmd = show;
  placement.normal = {wp.rcNormalPosition.left, wp.rcNormalPosition.top, wp.rcNormalPosition.right,
                      wp.rcNormalPosition.bottom};
  SetWindowPlacement(placement);
  // A stored hidden state (a damaged settings file) would start the program
  // without any window to reach it: the application's command stays.
  if (CWinApp* app = AfxGetApp(); app && app->m_nCmdShow == SW_SHOWNORMAL && show != SW_HIDE) app->m_nCmdShow = show;
}

void CTvxMDIFrameWnd::SaveWindowPlacement() {
  TvxWindowPlacement placement;
  // When the placement cannot be read nothing is written, and the stored one remains.
  if (!GetWindowPlacement(placement)) return;
  WINDOWPLACEMENT wp;
  wp.flags = placement.flags;
  wp.showCmd = static_cast<UINT>(placement.showCmd);
  wp.rcNormalPosition.left = placement.normal.left;
  wp.rcNormalPosition.top = placement.normal.top;
  wp.rcNormalPosition.right = placement.normal.right;
  wp.rcNormalPosition.bottom = placement.normal.bottom;
  wp.ptMinPosition.x = wp.ptMinPosition.y = -1;
  wp.ptMaxPosition.x = wp.ptMaxPosition.y = -1;
  CUserIniFile settings;
  settings.WriteMainWindowPlacement(wp);
}

// With a non-zero id the text argument is ignored; with id 0 the remembered prompt id stays as it
// is, whatever keepPrompt says. The status bar cuts at a newline once more, so a table string
// "a\nb\nc" becomes "a\nb" here and shows as "a".
void CTvxMDIFrameWnd::SetMessageText(UINT stringId, const std::string& text, bool repaintNow, bool keepPrompt) {
  std::string shown;
  if (stringId == 0) {
    shown = text;
  } else {
    // The length limit comes before the cut, so a newline beyond it is no longer there to be
    // found.
    shown = BeforeLastNewline(TvxUtf8Left(TvxLoadString(stringId), 256));
    if (!keepPrompt) m_nLastPromptId = stringId;
  }
  m_statusBar.SetWindowText(shown);
  if (repaintNow) m_statusBar.UpdateWindow();
}

void CTvxMDIFrameWnd::ShowCommandPrompt(UINT id) {
  // No command (a menu closed, the frame made): the idle prompt.
  std::string prompt = id != 0 ? TvxLoadString(id) : std::string();
  if (prompt.empty()) prompt = TvxLoadString(IDS_TVX_IDLE_PROMPT);
  // A command's string is its prompt, a newline and its tool tip.
  const size_t nl = prompt.find('\n');
  // Cuts at the first newline, so a string with several still shows only its first part. Passing
  // id 0 keeps SetMessageText from touching the remembered id.
  SetMessageText(0, nl == std::string::npos ? prompt : prompt.substr(0, nl), false);
  // Remembers the id asked for, even when its string was empty and the idle prompt was shown
  // instead.
  m_nLastPromptId = id;
}

void CTvxMDIFrameWnd::ShowControlBar(CWnd* bar, bool show) {
  if (auto* docked = DynamicDowncast<CDockBar>(bar))
    docked->ShowBar(show);
  else if (auto* status = DynamicDowncast<CStatusBar>(bar))
    status->ShowBar(show);
  else if (bar)
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CTvxMDIFrameWnd::IsControlBarVisible(const CWnd* bar) const {
  if (const auto* docked = DynamicDowncast<CDockBar>(bar)) return docked->IsBarVisible();
  if (const auto* status = DynamicDowncast<CStatusBar>(bar)) return status->IsBarVisible();
  return bar && bar->IsWindowVisible();
}

void CTvxMDIFrameWnd::OnClose() {
  CTvxWinApp* app = TvxGetApp();
  if (app) {
    for (const auto& t : app->GetDocTemplates())
      for (CHvnDocument* doc : t->GetDocuments()) {
        // The question names the document; its window comes to the front
        // first, so that the user sees which of several is meant.
        if (doc->IsModified())
          if (std::vector<CTvxMDIChildWnd*> frames = t->GetFrames(doc); !frames.empty())
            frames.front()->ActivateFrame();
        // One refusal ends the whole close with every document still open: if the third of three
        // refuses, the first two may have been saved but none is closed.
        if (!doc->SaveModified()) return;
      }
  }
  // Must come before DestroyWindow, as the placement is read from the live window.
  SaveWindowPlacement();
  if (app) {
    for (const auto& t : app->GetDocTemplates()) {
      // The list is read afresh on each round because removing a document changes it, which a
      // range loop would not survive.
      while (!t->GetDocuments().empty()) {
        CHvnDocument* doc = t->GetDocuments().back();
        doc->OnCloseDocument();
        t->RemoveDocument(doc);
      }
    }
  }
  DestroyWindow();
}

// Undo and Redo answer true without asking the base class, which decides for the other commands.
bool CTvxMDIFrameWnd::FinishInputFor(UINT command) {
  return command == ID_EDIT_UNDO || command == ID_EDIT_REDO || CMDIFrameWnd::FinishInputFor(command);
}

void CTvxMDIFrameWnd::OnIdleUpdate() {
  m_toolBar.UpdateButtons();
  m_statusBar.UpdatePanes(*this);
  // Each document window's title marks unsaved changes, as they come and go
  // with edits, Undo and Save.
  for (CMDIChildWnd* frame : GetChildFrames())
    if (auto* documentFrame = DynamicDowncast<CTvxMDIChildWnd>(frame))
      if (CHvnDocument* doc = documentFrame->GetDocument()) documentFrame->SetModifiedMark(doc->IsModified());
  CMDIChildWnd* child = MDIGetActive();
  if (child) child->OnIdleUpdate();
  // The help pane follows the active document: another frame in front
  // hands its help over; without one the pane is empty.
  if (child != m_pHelpChild || (child && m_helpChildAlive.expired())) {
    m_pHelpChild = child;
    // The flag tells a new frame from a destroyed one whose address it reuses: the pointers match
    // but the flag has expired. An empty flag also counts as expired, so the test above asks for a
    // child first; otherwise the pane would be cleared on every idle round without one.
    m_helpChildAlive = child ? child->GetAliveFlag() : std::weak_ptr<bool>();
    if (auto* frame = DynamicDowncast<CTvxMDIChildWnd>(child))
      frame->ShowHelpInPane();
    else if (!child)
      if (auto* pane = DynamicDowncast<CHelpDockingWnd>(GetHelpBar())) pane->ForgetHelpObject(pane->GetHelpObject());
  }
}

void CTvxMDIFrameWnd::OnDropFiles(const std::vector<std::string>& paths) {
  if (CHvnWinApp* app = HvnGetApp())
    for (const auto& path : paths) app->OpenDocumentFile(path);
}

CHvnDocument* CTvxMDIFrameWnd::GetActiveDocument() const {
  // Null both when no child is active and when the active one is not a document frame.
  auto* child = DynamicDowncast<CTvxMDIChildWnd>(MDIGetActive());
  return child ? child->GetDocument() : nullptr;
}

void CTvxMDIFrameWnd::OnHelpCommand(UINT id) {
  // WinHelp files cannot be shown here. The box carries the command's help
  // context (commands' contexts are 0x10000 + the command id).
  AfxMessageBox(TvxLoadString(IDS_TVX_HELP_NOT_AVAILABLE), MB_OK | MB_ICONINFORMATION, TVX_HID_BASE_COMMAND + id);
}

void CTvxMDIFrameWnd::OnHelp() {
  // Walks outward from the focus and stops at the first window that answers non-zero. With no
  // focus the main window's box comes at once.
  for (CWnd* w = CWnd::GetFocus(); w; w = w->GetParent())
    if (w->SendMessage(WM_COMMANDHELP, 0, 0)) return;
  // The main window's context, as the help file numbers a window's resource.
  AfxMessageBox(TvxLoadString(IDS_TVX_HELP_NOT_AVAILABLE), MB_OK | MB_ICONINFORMATION,
                TVX_HID_BASE_FORM + m_nResourceId);
}

// ---- printing

CTvxPrintView& CTvxMDIFrameWnd::GetPrintView() {
  // Later calls return the same view, so a request set through one call is there for the next.
  if (!m_pPrintView) m_pPrintView = std::make_unique<CTvxPrintView>(this);
  return *m_pPrintView;
}

bool CTvxMDIFrameWnd::PrintDocument(void* request) {
  // The request must be set before printing starts. Print and preview share the view, so each call
  // replaces the request of the one before.
  GetPrintView().SetRequest(request);
  return GetPrintView().OnFilePrint();
}

bool CTvxMDIFrameWnd::PreviewDocument(void* request) {
  GetPrintView().SetRequest(request);
  return GetPrintView().OnFilePrintPreview();
}
