/*
 * Holds a draw view together with optional bars and rulers in one child window. LoadFrame creates
 * the window, OnCreate makes the view while that happens, and InitialUpdateFrame then hands the
 * view its options before its first update. Showing or hiding a bar only changes a flag, which
 * RecalcLayout turns into positions. Commands are tried on the frame's own bars first, then on the
 * view, then on the base window.
 */
#include "framework/shell/draw_frame.h"

#include "framework/shell/draw_view.h"
#include "framework/shell/ruler.h"

TVX_IMPLEMENT_DYNCREATE(CDrawMDIChildWnd, CWnd)

CDrawMDIChildWnd::CDrawMDIChildWnd() = default;

CDrawMDIChildWnd::~CDrawMDIChildWnd() {
  // The rulers and bars go before the view they follow.
  m_pHorzRuler.reset();
  m_pVertRuler.reset();
  m_pStatusBar.reset();
  m_pToolBox.reset();
  m_pToolBar.reset();
  // Held by a plain pointer, so it is deleted by hand; it stays null when CreateClientView makes
  // no view.
  delete m_pView;
}

bool CDrawMDIChildWnd::LoadFrame(CTvxDocument* document, CWnd* parent, UINT id, const CRect& rect) {
  // Stored before Create, because OnCreate runs during that call and passes the document to the
  // view.
  m_pDocument = document;
  if (!Create("TvxDrawFrame", "", WS_CHILD | WS_VISIBLE, rect, parent, id)) return false;
  RecalcLayout();
  return true;
}

int CDrawMDIChildWnd::OnCreate() {
  m_pView = CreateClientView();
  if (m_pView) {
    const CRect client = GetClientRect();
    // By the Win32 convention -1 refuses the window. A frame without a view is still accepted.
    if (!m_pView->CreateView(this, client, 0xE900, m_pDocument)) return -1;
  }
  return 0;
}

void CDrawMDIChildWnd::InitialUpdateFrame(DWORD viewOptions) {
  // Keeps the view's low 16 bits and replaces the rest: 0x00030005 with options 0x00100000 becomes
  // 0x00100005. Low bits set in viewOptions are added too, as they are not masked off.
  if (m_pView) m_pView->m_nOptions = (m_pView->m_nOptions & 0xFFFF) | static_cast<int>(viewOptions);
  RecalcLayout();
  // The view builds its content and takes the kept settings of its kind,
  // which may show or hide the frame's bars.
  if (m_pView) m_pView->OnInitialUpdate();
}

// The member is set only once the window exists, so a failure leaves an earlier bar in place. No
// layout is done here; the bar gets its place at the next RecalcLayout.
CStatusBar* CDrawMDIChildWnd::CreateStatusBar() {
  auto bar = std::make_unique<CStatusBar>();
  if (!bar->CreateChild(this, ID_TVX_DRAW_STATUS_BAR)) return nullptr;
  m_pStatusBar = std::move(bar);
  return m_pStatusBar.get();
}

// The other ruler may still be null. The rulers can be made in either order, because the view is
// given both pointers again after each one.
CTvxRuler* CDrawMDIChildWnd::CreateHorzRuler() {
  auto ruler = std::make_unique<CHorzRuler>();
  if (!ruler->CreateRuler(this, m_pView, m_pVertRuler.get())) return nullptr;
  m_pHorzRuler = std::move(ruler);
  if (m_pView) m_pView->SetRulers(m_pHorzRuler.get(), m_pVertRuler.get());
  return m_pHorzRuler.get();
}

CTvxRuler* CDrawMDIChildWnd::CreateVertRuler() {
  auto ruler = std::make_unique<CVertRuler>();
  if (!ruler->CreateRuler(this, m_pView, m_pHorzRuler.get())) return nullptr;
  m_pVertRuler = std::move(ruler);
  if (m_pView) m_pView->SetRulers(m_pHorzRuler.get(), m_pVertRuler.get());
  return m_pVertRuler.get();
}

void CDrawMDIChildWnd::UpdateRulers(UINT flags, int x, int y) {
  for (CTvxRuler* r : {m_pHorzRuler.get(), m_pVertRuler.get()})
    if (r && r->IsWindow()) r->ShowPosition(flags, x, y);
}

void CDrawMDIChildWnd::ScrollHorzRuler(int dx) {
  if (m_pHorzRuler) m_pHorzRuler->OnScrollX(dx);
}

void CDrawMDIChildWnd::ScrollVertRuler(int dy) {
  if (m_pVertRuler) m_pVertRuler->OnScrollY(dy);
}

void CDrawMDIChildWnd::HideTrackingMarks() {
  if (m_pView) m_pView->HideTrackingMarks();
}

// Takes strips off the client area in a fixed order and leaves the rest to the view. In a 400 by
// 300 client with a tool bar of 30, a status bar of 20 and rulers of 16, the horizontal ruler gets
// y 30 to 46, the vertical one x 0 to 16 and y 46 to 280, and the view runs from (16, 46) to (400,
// 280).
void CDrawMDIChildWnd::RecalcLayout() {
  if (!IsWindow()) return;
  const CRect client = GetClientRect();
  int top = client.top, bottom = client.bottom, left = client.left;
  // A hidden window is not moved and keeps its last rectangle.
  auto place = [](CWnd* w, bool shown, const CRect& r) {
    if (!w || !w->IsWindow()) return;
    w->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    if (shown) w->MoveWindow(r);
  };
  for (CToolBar* bar : {m_pToolBar.get(), m_pToolBox.get()}) {
    const bool shown = bar == m_pToolBar.get() ? m_bToolBarShown : m_bToolBoxShown;
    if (!bar || !bar->IsWindow()) continue;
    const int h = shown ? static_cast<int>(bar->CalcFixedLayout().cy) : 0;
    place(bar, shown, {client.left, top, client.right, top + h});
    top += h;
  }
  if (m_pStatusBar && m_pStatusBar->IsWindow()) {
    const int h = m_bStatusShown ? m_pStatusBar->GetBarHeight() : 0;
    place(m_pStatusBar.get(), m_bStatusShown, {client.left, bottom - h, client.right, bottom});
    bottom -= h;
  }
  const int vertical = m_pVertRuler && m_bRulersShown ? m_pVertRuler->GetThickness() : 0;
  if (m_pHorzRuler) {
    const int h = m_bRulersShown ? m_pHorzRuler->GetThickness() : 0;
    place(m_pHorzRuler.get(), m_bRulersShown, {client.left, top, client.right, top + h});
    top += h;
  }
  if (m_pVertRuler) {
    place(m_pVertRuler.get(), m_bRulersShown, {client.left, top, client.left + vertical, bottom});
    left += vertical;
  }
  // The max keeps the height from going negative when the bars need more room than the client area
  // has.
  if (m_pView && m_pView->IsWindow()) m_pView->MoveWindow({left, top, client.right, std::max(top, bottom)});
}

void CDrawMDIChildWnd::OnSize(UINT, int, int) {
  RecalcLayout();
  OnShowStateChanged();
}

void CDrawMDIChildWnd::OnShowWindow(bool show, UINT status) {
  CWnd::OnShowWindow(show, status);
  OnShowStateChanged();
}

int CDrawMDIChildWnd::GetShowState() const {
  if (!IsWindow() || !IsWindowVisible()) return SW_HIDE;
  // Only the nearest frame window above counts, and a placement that cannot be read is taken as
  // normal.
  for (CWnd* up = GetParent(); up; up = up->GetParent())
    if (auto* frame = DynamicDowncast<CFrameWnd>(up)) {
      TvxWindowPlacement wp;
      return frame->GetWindowPlacement(wp) ? wp.showCmd : SW_SHOWNORMAL;
    }
  return SW_SHOWNORMAL;
}

void CDrawMDIChildWnd::OnShowStateChanged() {
  constexpr int kShowNoActivate = 4;
  const int last = m_nShowState;
  m_nShowState = GetShowState();
  // The first state seen is only recorded, since there is no earlier one to compare it with.
  if (last == -1 || last == m_nShowState) return;
  const bool plainShown = m_nShowState == SW_SHOWNORMAL || m_nShowState == kShowNoActivate || m_nShowState == SW_SHOW;
  // Going from maximised back to normal stops here and keeps the marks; going from normal to
  // maximised carries on and forgets them.
  if (plainShown && last != SW_SHOWNORMAL) return;
  // The marks are drawn by inverting pixels; once the window's picture may
  // have been redrawn without them, inverting them again would leave lines
  // behind. They are forgotten, and the picture is redrawn without them.
  if (m_pView) {
    m_pView->m_crossHair = {-1, -1};
    if (m_pView->IsWindow()) m_pView->Invalidate();
  }
  for (CTvxRuler* r : {m_pHorzRuler.get(), m_pVertRuler.get()})
    if (r) {
      r->m_nMarker = -1;
      if (r->IsWindow()) r->Invalidate();
    }
}

void CDrawMDIChildWnd::OnDestroy() {
  // Done before the base handling, while the view is still there to take its marks away.
  HideTrackingMarks();
  CWnd::OnDestroy();
}

// The flags start out true even when no bar was made, so the pointer is tested as well.
bool CDrawMDIChildWnd::IsBarShown(UINT command) const {
  switch (command) {
    case ID_TVX_VIEW_TOOL_BOX: return m_pToolBox && m_bToolBoxShown;
    case ID_TVX_VIEW_TOOL_BAR: return m_pToolBar && m_bToolBarShown;
    case ID_TVX_VIEW_STATUS_BAR: return m_pStatusBar && m_bStatusShown;
    case ID_TVX_VIEW_RULERS: return (m_pHorzRuler || m_pVertRuler) && m_bRulersShown;
    default: return false;
  }
}

// The flag is kept even when the bar does not exist yet, and applies once it is made and laid out.
void CDrawMDIChildWnd::ShowBar(UINT command, bool show) {
  switch (command) {
    case ID_TVX_VIEW_TOOL_BOX: m_bToolBoxShown = show; break;
    case ID_TVX_VIEW_TOOL_BAR: m_bToolBarShown = show; break;
    case ID_TVX_VIEW_STATUS_BAR: m_bStatusShown = show; break;
    case ID_TVX_VIEW_RULERS: m_bRulersShown = show; break;
    default: return;
  }
  RecalcLayout();
}

namespace {
// Relies on the four ids being consecutive; an id added between them would be taken for a bar
// command.
bool IsBarCommand(UINT id) { return id >= ID_TVX_VIEW_TOOL_BOX && id <= ID_TVX_VIEW_RULERS; }
}  // namespace

bool CDrawMDIChildWnd::OnCmdMsg(UINT id) {
  if (IsBarCommand(id)) {
    // For a bar that does not exist IsBarShown answers false, so the flag ends up true.
    ShowBar(id, !IsBarShown(id));
    return true;
  }
  if (m_pView && m_pView->OnCmdMsg(id)) return true;
  return CWnd::OnCmdMsg(id);
}

bool CDrawMDIChildWnd::OnUpdateCmdUI(CCmdUI& ui) {
  if (IsBarCommand(ui.m_nID)) {
    bool exists = false;
    switch (ui.m_nID) {
      case ID_TVX_VIEW_TOOL_BOX: exists = m_pToolBox != nullptr; break;
      case ID_TVX_VIEW_TOOL_BAR: exists = m_pToolBar != nullptr; break;
      case ID_TVX_VIEW_STATUS_BAR: exists = m_pStatusBar != nullptr; break;
      // Only the rulers' id can reach the default, and one ruler is enough to enable the item.
      default: exists = m_pHorzRuler || m_pVertRuler; break;
    }
    ui.Enable(exists);
    ui.SetCheck(IsBarShown(ui.m_nID) ? 1 : 0);
    return true;
  }
  if (m_pView && m_pView->OnUpdateCmdUI(ui)) return true;
  return CWnd::OnUpdateCmdUI(ui);
}

bool CDrawMDIChildWnd::HasCommandHandler(UINT id) {
  return IsBarCommand(id) || (m_pView && m_pView->HasCommandHandler(id)) || CWnd::HasCommandHandler(id);
}
