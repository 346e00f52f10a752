#include "platform/ui/window.h"

#include "platform/ui/child_scroller.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "platform/ui/child_scroller.h"
#include "platform/ui/event_bridge.h"
#include "platform/ui/modal.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/handler_guard.h"

TVX_IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
TVX_IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {
const char* const kWindowProperty = "tvxWindowObject";
int g_waitDepth = 0;
QPointer<QWidget> g_captureWidget;

// Whether the object behind an alive flag died.
bool Gone(const std::weak_ptr<bool>& alive) {
  auto flag = alive.lock();
  return !flag || !*flag;
}
}  // namespace

// One running timer of a window.
class CTimerSlot {
 public:
  QTimer timer;
};

// ---- command targets

bool CCmdTarget::OnCmdMsg(UINT id) { return DispatchOwnCommand(id); }

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& ui) { return DispatchOwnUpdate(ui); }

bool CCmdTarget::HasCommandHandler(UINT id) { return HasOwnCommand(id); }

bool CCmdTarget::ExecuteCommand(UINT id) {
  CCmdUI ui;
  ui.m_nID = id;
  UpdateCommand(ui);
  if (!ui.m_bEnabled) return false;
  return OnCmdMsg(id);
}

void CCmdTarget::UpdateCommand(CCmdUI& ui) {
  ui.m_bHandled = OnUpdateCmdUI(ui);
  // An item nobody updates is usable exactly when a handler will run it.
  if (!ui.m_bHandled && !ui.m_bEnableSet) ui.m_bEnabled = HasCommandHandler(ui.m_nID);
}

void CCmdTarget::OnCommandRange(UINT first, UINT last, CommandHandler handler) {
  for (UINT id = first; id <= last; ++id) m_commands[id] = handler;
}

void CCmdTarget::OnUpdateRange(UINT first, UINT last, UpdateHandler handler) {
  for (UINT id = first; id <= last; ++id) m_updates[id] = handler;
}

bool CCmdTarget::DispatchOwnCommand(UINT id) {
  auto it = m_commands.find(id);
  if (it == m_commands.end()) return false;
  // A copy: the handler may replace the map's entries.
  CommandHandler handler = it->second;
  handler(id);
  return true;
}

bool CCmdTarget::DispatchOwnUpdate(CCmdUI& ui) {
  auto it = m_updates.find(ui.m_nID);
  if (it == m_updates.end()) return false;
  UpdateHandler handler = it->second;
  handler(ui);
  return true;
}

// ---- windows

CWnd::CWnd() : m_alive(std::make_shared<bool>(true)) {}

CWnd::~CWnd() {
  *m_alive = false;
  m_timers.clear();
  if (m_pSubclassedBy) {
    m_pSubclassedBy->m_pSubclassed = nullptr;
    m_pSubclassedBy->m_pWidget = nullptr;
  }
  if (m_pSubclassed) {
    // A wrapper gives the control back to the object it took it from; it
    // was never listed among its parent's children.
    CWnd* original = m_pSubclassed;
    original->m_pSubclassedBy = nullptr;
    if (m_pWidget)
      m_pWidget->setProperty(kWindowProperty, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(original)));
    m_pWidget = nullptr;
    return;
  }
  m_bDestroying = true;
  if (m_pWidget) ForgetChildWidgets();
  for (CWnd* child : m_children) child->m_pParent = nullptr;
  if (m_pParent) m_pParent->RemoveChild(this);
  if (g_captureWidget && g_captureWidget == m_pWidget) g_captureWidget = nullptr;
  if (m_pWidget) ReleaseWidget(true);
}

void CWnd::ForgetChildWidgets() {
  // Child widgets go with this one's; their objects stop hearing their
  // events first (a focused control would otherwise get WM_KILLFOCUS from
  // inside its container's destruction).
  std::vector<CWnd*> stack = m_children;
  while (!stack.empty()) {
    CWnd* c = stack.back();
    stack.pop_back();
    for (CWnd* k : c->m_children) stack.push_back(k);
    if (c->m_pWidget && m_pWidget->isAncestorOf(c->m_pWidget)) {
      c->m_pWidget->setProperty(kWindowProperty, QVariant());
      QObject::disconnect(c->m_pWidget, nullptr, nullptr, nullptr);
      c->m_pWidget = nullptr;
      if (c->m_pSubclassedBy) c->m_pSubclassedBy->m_pWidget = nullptr;
    }
  }
}

void CWnd::ReleaseWidget(bool deleteNow) {
  QWidget* widget = m_pWidget;
  m_pWidget = nullptr;
  widget->setProperty(kWindowProperty, QVariant());
  QObject::disconnect(widget, nullptr, nullptr, nullptr);
  if (deleteNow) {
    delete widget;
  } else {
    widget->hide();
    widget->deleteLater();
  }
}

bool CWnd::Create(const std::string& className, const std::string& text, DWORD style, const CRect& rect, CWnd* parent,
                  UINT id) {
  if (m_pWidget) return false;
  QWidget* host = parent ? parent->GetWidget() : nullptr;
  QWidget* widget = nullptr;
  if (style & (WS_HSCROLL | WS_VSCROLL)) {
    // A window with its own scroll bars: the client area is the viewport.
    auto* area = new QAbstractScrollArea(host);
    area->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    std::weak_ptr<bool> alive = m_alive;
    for (int bar : {SB_HORZ, SB_VERT}) {
      QScrollBar* sb = bar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
      QObject::connect(sb, &QScrollBar::valueChanged, TvxGuardedSlot([this, alive, bar](int pos) {
                         if (Gone(alive)) return;
                         SendMessage(bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL,
                                     MAKEWPARAM(static_cast<int>(SB_THUMBPOSITION), pos), 0);
                       }));
      // An arrow, a click beside the thumb or a jump to an end asks the
      // window, which decides the step and moves the bar itself (the bar's
      // own step of one pixel is not taken).
      QObject::connect(sb, &QAbstractSlider::actionTriggered, TvxGuardedSlot([this, alive, bar, sb](int action) {
                         UINT code = 0;
                         switch (action) {
                           case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
                           case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
                           case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
                           case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
                           case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
                           case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
                           default: return;
                         }
                         if (Gone(alive)) return;
                         sb->setSliderPosition(sb->value());
                         SendMessage(bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL,
                                     MAKEWPARAM(static_cast<int>(code), sb->value()), 0);
                       }));
    }
    widget = area;
  } else {
    widget = new QWidget(host);
  }
  widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  // The window paints itself through WM_PAINT; Qt's own background is not wanted.
  widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
  widget->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  // A window hears the mouse move over it with no button down too.
  widget->setMouseTracking(true);
  TvxPaintTarget(widget)->setMouseTracking(true);
  // Each new child goes below its siblings: the first made stays on top, as
  // Win32 lays out a dialog's controls in template order.
  widget->lower();
  Attach(widget, className, style, static_cast<int>(id));
  SetParent(parent);
  if (!text.empty()) widget->setWindowTitle(QString::fromStdString(text));
  if (SendMessage(WM_CREATE, 0, 0) == -1) {
    DestroyWindow();
    return false;
  }
  if (style & WS_DISABLED) widget->setEnabled(false);
  if (style & WS_VISIBLE) widget->show();
  return true;
}

int CWnd::OnCreate() { return static_cast<int>(Default()); }

CWnd* CWnd::GetPermanent() {
  CWnd* w = this;
  while (w->m_pSubclassedBy) w = w->m_pSubclassedBy;
  return w;
}

void CWnd::SetParent(CWnd* parent) {
  if (m_pParent == parent) return;
  if (m_pParent) m_pParent->RemoveChild(this);
  m_pParent = parent;
  if (parent) parent->m_children.push_back(this);
}

void CWnd::RemoveChild(CWnd* child) {
  m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

CWnd* CWnd::GetDlgItem(int id) const {
  for (CWnd* child : m_children)
    if (child->m_nID == id) return child->m_pSubclassedBy ? child->m_pSubclassedBy : child;
  return nullptr;
}

namespace {
// The window objects of a widget's child widgets, top of the Z order first
// (Qt keeps its children bottom first).
std::vector<CWnd*> ChildrenInZOrder(const QWidget* parent) {
  std::vector<CWnd*> out;
  if (!parent) return out;
  const QObjectList& kids = parent->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* w = qobject_cast<QWidget*>(*it);
    if (!w || w->isWindow()) continue;
    if (CWnd* wnd = CWnd::FromWidget(w)) out.push_back(wnd);
  }
  return out;
}
}  // namespace

CWnd* CWnd::GetWindow(UINT relation) const {
  if (!m_pWidget) return nullptr;
  if (relation == GW_CHILD) {
    auto kids = ChildrenInZOrder(m_pWidget);
    return kids.empty() ? nullptr : kids.front();
  }
  QWidget* parent = m_pWidget->isWindow() ? nullptr : m_pWidget->parentWidget();
  auto siblings = ChildrenInZOrder(parent);
  if (siblings.empty()) return nullptr;
  if (relation == GW_HWNDFIRST) return siblings.front();
  if (relation == GW_HWNDLAST) return siblings.back();
  CWnd* self = FromWidget(m_pWidget);
  auto at = std::find(siblings.begin(), siblings.end(), self);
  if (at == siblings.end()) return nullptr;
  if (relation == GW_HWNDNEXT) return at + 1 == siblings.end() ? nullptr : *(at + 1);
  if (relation == GW_HWNDPREV) return at == siblings.begin() ? nullptr : *(at - 1);
  return nullptr;
}

void CWnd::BringWindowToTop() {
  if (m_pWidget) m_pWidget->raise();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The outermost wrapper of a subclassed control hears its messages first.
  CWnd* target = this;
  while (target->m_pSubclassedBy) target = target->m_pSubclassedBy;
  TvxMessageScope scope(target, message, wParam, lParam, nullptr, nullptr);
  return target->WindowProc(message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return TvxPostWindowMessage(this, message, wParam, lParam);
}

void CWnd::OnMessage(UINT message, MessageHandler handler) { m_messages[message].push_back(std::move(handler)); }

LRESULT CWnd::RunHandlers(UINT message, WPARAM wParam, LPARAM lParam, size_t from) {
  TvxMessageContext* ctx = TvxCurrentMessage();
  const size_t saved = ctx ? ctx->handlerIndex : 0;
  if (ctx) ctx->handlerIndex = from - 1;
  // A copy: the handler may add entries.
  MessageHandler handler = m_messages[message][from - 1];
  const LRESULT r = handler(wParam, lParam);
  if (ctx) ctx->handlerIndex = saved;
  return r;
}

LRESULT CWnd::CallBaseHandler(WPARAM wParam, LPARAM lParam) {
  TvxMessageContext* ctx = TvxCurrentMessage();
  if (!ctx || ctx->wnd != this) return DefWindowProc(0, wParam, lParam);
  const UINT message = ctx->message;
  if (ctx->handlerIndex > 0) return RunHandlers(message, wParam, lParam, ctx->handlerIndex);
  bool handled = false;
  const LRESULT r = DispatchStandard(message, wParam, lParam, &handled);
  if (handled) return r;
  if (m_pSubclassed) return m_pSubclassed->WindowProc(message, wParam, lParam);
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = m_messages.find(message);
  if (it != m_messages.end() && !it->second.empty()) return RunHandlers(message, wParam, lParam, it->second.size());
  bool handled = false;
  const LRESULT r = DispatchStandard(message, wParam, lParam, &handled);
  if (handled) return r;
  if (m_pSubclassed) return m_pSubclassed->WindowProc(message, wParam, lParam);
  return DefWindowProc(message, wParam, lParam);
}

bool CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  CWnd* from = message == WM_COMMAND ? reinterpret_cast<CWnd*>(lParam) : reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
  if (!from) return false;
  // Only a child of this window is asked (lParam is a window only then).
  for (CWnd* child : m_children)
    if (child == from || child->GetPermanent() == from)
      return child->GetPermanent()->OnChildNotify(message, wParam, lParam, result);
  return false;
}

LRESULT CWnd::DispatchStandard(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  const CPoint pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const UINT flags = static_cast<UINT>(wParam);
  switch (message) {
    case WM_CREATE: return OnCreate();
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_SETFOCUS: OnSetFocus(reinterpret_cast<CWnd*>(wParam)); return 0;
    case WM_KILLFOCUS: OnKillFocus(reinterpret_cast<CWnd*>(wParam)); return 0;
    case WM_KEYDOWN:
      OnKeyDown(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_KEYUP:
      OnKeyUp(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_CHAR:
      OnChar(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, pt); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, pt); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, pt); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, pt); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, pt); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, pt); return 0;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, pt); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<CWnd*>(lParam)); return 0;
    case WM_SIZE:
      OnSize(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_SHOWWINDOW: OnShowWindow(wParam != 0, static_cast<UINT>(lParam)); return 0;
    case WM_COMMAND: {
      LRESULT result = 0;
      if (lParam && ReflectToChild(message, wParam, lParam, &result)) return result;
      if (OnCommand(wParam, lParam)) return 0;
      // A command sent to a window (not a control's notice) runs the window's
      // own handler before a subclassed control or the default sees it.
      if (!lParam && DispatchOwnCommand(static_cast<UINT>(wParam & 0xFFFF))) return 0;
      break;
    }
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (lParam && ReflectToChild(message, wParam, lParam, &result)) return result;
      if (OnNotify(wParam, lParam, &result)) return result;
      break;
    }
    default: break;
  }
  *handled = false;
  return 0;
}

bool CWnd::OnCommand(WPARAM, LPARAM) { return false; }

LRESULT CWnd::Default() {
  TvxMessageContext* ctx = TvxCurrentMessage();
  if (!ctx || ctx->wnd != this) return 0;
  if (m_pSubclassed) {
    // The control's own object comes next, then Qt.
    TvxMessageScope scope(m_pSubclassed, ctx->message, ctx->wParam, ctx->lParam, ctx->receiver, ctx->event, ctx);
    return m_pSubclassed->WindowProc(ctx->message, ctx->wParam, ctx->lParam);
  }
  if (ctx->event) return TvxRunQtDefault(*ctx);
  return DefWindowProc(ctx->message, ctx->wParam, ctx->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: return ExecuteCommand(static_cast<UINT>(wParam & 0xFFFF)) ? 0 : 1;
    case WM_SETTEXT: SetWindowText(lParam ? reinterpret_cast<const char*>(lParam) : ""); return 1;
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      // A key sent by code reaches the control as if typed.
      TvxSendKeyToWidget(m_pWidget, message, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      // A turn no handler took: the control's own handling scrolls a tree,
      // a list or a grid, and passes it to the parent when it has nothing
      // to scroll, as Win32's DefWindowProc passes it on.
      if (TvxMessageContext* ctx = TvxCurrentMessage(); ctx && ctx->message == WM_MOUSEWHEEL) TvxRunQtDefault(*ctx);
      return 0;
    case WM_SETCURSOR:
      // A program cursor lasts until a WM_SETCURSOR that does not set it:
      // then the window's own cursor comes back, as Win32's class cursor does.
      if (m_pWidget && GetCursorResource()) TvxPaintTarget(m_pWidget)->unsetCursor();
      return 0;
    default: return 0;
  }
}

void CWnd::SetWindowText(const std::string& text) {
  if (m_pSubclassed) return m_pSubclassed->SetWindowText(text);
  if (m_pWidget) m_pWidget->setWindowTitle(QString::fromStdString(text));
}

std::string CWnd::GetWindowText() const {
  if (m_pSubclassed) return m_pSubclassed->GetWindowText();
  if (!m_pWidget) return std::string();
  QString title = m_pWidget->windowTitle();
  title.remove(QLatin1String(kModifiedPlaceholder));
  return title.toStdString();
}

void CWnd::EnableWindow(bool enable) {
  ModifyStyle(enable ? WS_DISABLED : 0, enable ? 0 : WS_DISABLED);
  if (!m_pWidget) return;
  if (!m_pWidget->isWindow()) {
    m_pWidget->setEnabled(enable);
    return;
  }
  // A top-level window: its contents, not the window (its dialogs stay usable).
  for (QObject* o : m_pWidget->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->isWindow()) w->setEnabled(enable);
  }
}

bool CWnd::IsWindowEnabled() const {
  if (m_pWidget && !m_pWidget->isWindow()) return m_pWidget->isEnabled();
  return !(m_dwStyle & WS_DISABLED) && (!m_pWidget || m_pWidget->isEnabled());
}

void CWnd::ShowWindow(int command) {
  ModifyStyle(command == SW_HIDE ? WS_VISIBLE : 0, command == SW_HIDE ? 0 : WS_VISIBLE);
  if (!m_pWidget) return;
  switch (command) {
    case SW_HIDE: m_pWidget->hide(); break;
    case SW_SHOWMINIMIZED: m_pWidget->showMinimized(); break;
    case SW_SHOWMAXIMIZED: m_pWidget->showMaximized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: m_pWidget->showNormal(); break;
    default: m_pWidget->show(); break;
  }
  // A top-level window shown for use takes the keyboard, as on Win32 (with
  // no window manager to give it, nothing would have it).
  if (m_pWidget->isWindow() && command != SW_SHOWMINIMIZED) m_pWidget->activateWindow();
}

bool CWnd::IsWindowVisible() const {
  // A widget whose parent is not shown yet still counts as visible when it
  // is not hidden itself, as a child window with WS_VISIBLE does.
  return m_pWidget ? !m_pWidget->isHidden() : (m_dwStyle & WS_VISIBLE) != 0;
}

CWnd* CWnd::SetFocus() {
  CWnd* old = GetFocus();
  if (m_pWidget) m_pWidget->setFocus(Qt::OtherFocusReason);
  return old;
}

CWnd* CWnd::GetFocus() {
  for (QWidget* w = TvxKeyboardWidget(QApplication::focusWidget()); w; w = w->parentWidget())
    if (CWnd* wnd = FromWidget(w)) return wnd;
  return nullptr;
}

bool CWnd::HasFocus() const {
  if (!m_pWidget) return false;
  QWidget* focus = TvxKeyboardWidget(QApplication::focusWidget());
  return focus && (focus == m_pWidget || m_pWidget->isAncestorOf(focus));
}

void CWnd::UpdateWindow() {
  if (m_pWidget) m_pWidget->repaint();
}

void CWnd::InvalidateRect(const CRect* rect) {
  if (!m_pWidget) return;
  QWidget* target = TvxPaintTarget(m_pWidget);
  const QRect r = rect ? QRect(rect->left, rect->top, rect->Width(), rect->Height()) : target->rect();
  // A window with a persistent image repaints the part through WM_PAINT.
  if (TvxWindowSurface* s = TvxFindSurface(target)) s->invalid += r;
  target->update(r);
}

void CWnd::MoveWindow(const CRect& r) {
  if (m_pWidget) m_pWidget->setGeometry(r.left, r.top, r.Width(), r.Height());
}

CRect CWnd::GetWindowRect() const {
  if (!m_pWidget) return {};
  const QRect g = m_pWidget->geometry();
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

CRect CWnd::GetClientRect() const {
  if (!m_pWidget) return {};
  // Scroll bars over a window's children take their part of it.
  if (const CTvxChildScroller* scroller = CTvxChildScroller::FromWidget(m_pWidget)) {
    const CSize client = scroller->GetClientSize();
    return {0, 0, client.cx, client.cy};
  }
  const QWidget* w = m_pWidget;
  if (auto* area = qobject_cast<const QAbstractScrollArea*>(m_pWidget)) w = area->viewport();
  return {0, 0, w->width(), w->height()};
}

CPoint CWnd::ClientToScreen(CPoint point) const {
  if (!m_pWidget) return point;
  const QWidget* w = m_pWidget;
  if (auto* area = qobject_cast<const QAbstractScrollArea*>(m_pWidget)) w = area->viewport();
  const QPoint global = w->mapToGlobal(QPoint(point.x, point.y));
  return {global.x(), global.y()};
}

namespace {
QScrollBar* ScrollBarOf(QWidget* w, int bar) {
  auto* area = qobject_cast<QAbstractScrollArea*>(w);
  if (!area) return nullptr;
  return bar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
}
}  // namespace

void CWnd::SetScrollRange(int bar, int minPos, int maxPos) {
  if (QScrollBar* sb = ScrollBarOf(m_pWidget, bar)) {
    const QSignalBlocker quiet(sb);
    sb->setRange(minPos, maxPos);
  }
}

void CWnd::GetScrollRange(int bar, int* minPos, int* maxPos) const {
  QScrollBar* sb = ScrollBarOf(m_pWidget, bar);
  if (minPos) *minPos = sb ? sb->minimum() : 0;
  if (maxPos) *maxPos = sb ? sb->maximum() : 0;
}

int CWnd::SetScrollPos(int bar, int pos) {
  QScrollBar* sb = ScrollBarOf(m_pWidget, bar);
  if (!sb) return 0;
  const int old = sb->value();
  const QSignalBlocker quiet(sb);
  sb->setValue(pos);
  return old;
}

int CWnd::GetScrollPos(int bar) const {
  QScrollBar* sb = ScrollBarOf(m_pWidget, bar);
  return sb ? sb->value() : 0;
}

void CWnd::SetScrollPage(int bar, int page) {
  if (QScrollBar* sb = ScrollBarOf(m_pWidget, bar)) sb->setPageStep(page);
}

void CWnd::SetCursor(UINT standardCursor) {
  static const struct {
    UINT idc;
    Qt::CursorShape shape;
  } kCursors[] = {
      {IDC_ARROW, Qt::ArrowCursor},    {IDC_IBEAM, Qt::IBeamCursor},        {IDC_WAIT, Qt::WaitCursor},
      {IDC_CROSS, Qt::CrossCursor},    {IDC_SIZENWSE, Qt::SizeFDiagCursor}, {IDC_SIZENESW, Qt::SizeBDiagCursor},
      {IDC_SIZEWE, Qt::SizeHorCursor}, {IDC_SIZENS, Qt::SizeVerCursor},     {IDC_SIZEALL, Qt::SizeAllCursor},
      {IDC_NO, Qt::ForbiddenCursor},   {IDC_HAND, Qt::PointingHandCursor}};
  if (!m_pWidget) return;
  QWidget* target = TvxPaintTarget(m_pWidget);
  for (const auto& c : kCursors)
    if (c.idc == standardCursor) {
      if (target->cursor().shape() != c.shape) target->setCursor(c.shape);
      return;
    }
}

CWnd* CWnd::SetCapture() {
  CWnd* old = GetCapture();
  if (!m_pWidget || old == this) return old;
  if (old) old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(this));
  if (g_captureWidget) TvxPaintTarget(g_captureWidget)->releaseMouse();
  g_captureWidget = m_pWidget;
  // Offscreen and under tests there may be no window to grab for. A window
  // with scroll bars hears the mouse on its viewport, so that is what grabs:
  // a grab on the scroll area itself would swallow every click until released.
  if (m_pWidget->isVisible()) TvxPaintTarget(m_pWidget)->grabMouse();
  return old;
}

bool CWnd::ReleaseCapture() {
  CWnd* old = GetCapture();
  if (g_captureWidget) TvxPaintTarget(g_captureWidget)->releaseMouse();
  g_captureWidget = nullptr;
  if (old) old->SendMessage(WM_CAPTURECHANGED, 0, 0);
  return true;
}

CWnd* CWnd::GetCapture() { return g_captureWidget ? FromWidget(g_captureWidget) : nullptr; }

UINT CWnd::SetTimer(UINT id, UINT elapse) {
  auto slot = std::make_unique<CTimerSlot>();
  std::weak_ptr<bool> alive = m_alive;
  QObject::connect(&slot->timer, &QTimer::timeout, TvxGuardedSlot([alive, this, id]() {
    auto flag = alive.lock();
    if (flag && *flag) SendMessage(WM_TIMER, id, 0);
  }));
  slot->timer.start(static_cast<int>(elapse));
  m_timers[id] = std::move(slot);
  return id;
}

bool CWnd::KillTimer(UINT id) { return m_timers.erase(id) != 0; }

void CWnd::SendDestroyTree() {
  if (m_bDestroying) return;
  m_bDestroying = true;
  SendMessage(WM_DESTROY, 0, 0);
  m_timers.clear();
  // The container first, then its controls, as Win32 sends it.
  const std::vector<CWnd*> children = m_children;
  for (CWnd* child : children)
    if (child->IsWindow() && std::find(m_children.begin(), m_children.end(), child) != m_children.end())
      child->SendDestroyTree();
}

void CWnd::NcDestroyTree() {
  std::weak_ptr<bool> alive = m_alive;
  const std::vector<CWnd*> children = m_children;
  for (CWnd* child : children) {
    if (Gone(alive)) return;
    if (std::find(m_children.begin(), m_children.end(), child) != m_children.end() && child->m_bDestroying)
      child->NcDestroyTree();
  }
  if (Gone(alive)) return;
  m_bDestroying = false;
  SendMessage(WM_NCDESTROY, 0, 0);
  PostNcDestroy();  // may delete this
}

void CWnd::DestroyWindow() {
  if (!m_pWidget || m_bDestroying) return;
  if (m_pSubclassed) {
    // A wrapper destroys the control's window through the control's object.
    m_pSubclassed->DestroyWindow();
    return;
  }
  if (g_captureWidget && (g_captureWidget == m_pWidget || m_pWidget->isAncestorOf(g_captureWidget))) ReleaseCapture();
  std::weak_ptr<bool> alive = m_alive;
  SendDestroyTree();
  if (Gone(alive)) return;
  ForgetChildWidgets();
  if (m_pSubclassedBy) m_pSubclassedBy->m_pWidget = nullptr;
  if (m_pWidget) ReleaseWidget(false);
  NcDestroyTree();
}

void CWnd::Attach(QWidget* widget, const std::string& className, DWORD style, int id) {
  m_pWidget = widget;
  m_strClassName = className;
  m_dwStyle = style;
  m_nID = id;
  if (!widget) return;
  widget->setProperty(kWindowProperty, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(this)));
  TvxInstallEventBridge(widget);
  std::weak_ptr<bool> alive = m_alive;
  QObject::connect(widget, &QObject::destroyed, [alive, this]() {
    auto flag = alive.lock();
    if (!flag || !*flag) return;
    m_pWidget = nullptr;
    if (m_pSubclassedBy) m_pSubclassedBy->m_pWidget = nullptr;
    OnWidgetDestroyed();
  });
}

bool CWnd::SubclassWindow(CWnd* control) {
  if (!control || !control->m_pWidget || control->m_pSubclassedBy || m_pWidget) return false;
  m_pSubclassed = control;
  control->m_pSubclassedBy = this;
  m_pWidget = control->m_pWidget;
  m_strClassName = control->m_strClassName;
  m_dwStyle = control->m_dwStyle;
  m_nID = control->m_nID;
  m_pParent = control->m_pParent;
  m_pWidget->setProperty(kWindowProperty, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(this)));
  return true;
}

bool CWnd::SubclassDlgItem(int id, CWnd* parent) {
  if (!parent) return false;
  for (CWnd* child : parent->m_children)
    if (child->m_nID == id) return SubclassWindow(child);
  return false;
}

CWnd* CWnd::FromWidget(const QWidget* widget) {
  if (!widget) return nullptr;
  QVariant v = widget->property(kWindowProperty);
  if (!v.isValid()) return nullptr;
  return reinterpret_cast<CWnd*>(static_cast<quintptr>(v.toULongLong()));
}

// ---- wait cursor

CWaitCursor::CWaitCursor() {
  ++g_waitDepth;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor() {
  --g_waitDepth;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
}

int CWaitCursor::Depth() { return g_waitDepth; }

void MessageBeep(UINT) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

short GetKeyState(int virtualKey) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
  // The modifiers as of the event being handled (a key handler asks about the key's own moment).
  const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
  bool down = false;
  switch (virtualKey) {
    case VK_SHIFT: down = mods.testFlag(Qt::ShiftModifier); break;
    case VK_CONTROL: down = mods.testFlag(Qt::ControlModifier); break;
    case VK_MENU: down = mods.testFlag(Qt::AltModifier); break;
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: return TvxIsLockKeyOn(static_cast<UINT>(virtualKey)) ? 1 : 0;
    default: break;
  }
  return down ? static_cast<short>(0x8000) : 0;
}
