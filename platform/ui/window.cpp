#include "platform/ui/window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

TVX_IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
TVX_IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {
const char* const kWindowProperty = "tvxWindowObject";
int g_waitDepth = 0;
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
  for (CWnd* child : m_children) child->m_pParent = nullptr;
  if (m_pParent) m_pParent->RemoveChild(this);
  if (m_pWidget) {
    QWidget* widget = m_pWidget;
    m_pWidget = nullptr;
    widget->setProperty(kWindowProperty, QVariant());
    QObject::disconnect(widget, nullptr, nullptr, nullptr);
    delete widget;
  }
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
    if (child->m_nID == id) return child;
  return nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowProc(message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!QCoreApplication::instance()) return false;
  std::weak_ptr<bool> alive = m_alive;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [alive, this, message, wParam, lParam]() {
        auto flag = alive.lock();
        if (flag && *flag) SendMessage(message, wParam, lParam);
      },
      Qt::QueuedConnection);
  return true;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = m_messages.find(message);
  if (it != m_messages.end()) {
    MessageHandler handler = it->second;
    return handler(wParam, lParam);
  }
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      return ExecuteCommand(static_cast<UINT>(wParam & 0xFFFF)) ? 0 : 1;
    case WM_SETTEXT:
      SetWindowText(lParam ? reinterpret_cast<const char*>(lParam) : "");
      return 1;
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    default:
      return 0;
  }
}

void CWnd::SetWindowText(const std::string& text) {
  if (m_pWidget) m_pWidget->setWindowTitle(QString::fromStdString(text));
}

std::string CWnd::GetWindowText() const {
  return m_pWidget ? m_pWidget->windowTitle().toStdString() : std::string();
}

void CWnd::EnableWindow(bool enable) {
  if (m_pWidget) m_pWidget->setEnabled(enable);
  ModifyStyle(enable ? WS_DISABLED : 0, enable ? 0 : WS_DISABLED);
}

bool CWnd::IsWindowEnabled() const { return m_pWidget ? m_pWidget->isEnabled() : !(m_dwStyle & WS_DISABLED); }

void CWnd::ShowWindow(int command) {
  ModifyStyle(command == SW_HIDE ? WS_VISIBLE : 0, command == SW_HIDE ? 0 : WS_VISIBLE);
  if (!m_pWidget) return;
  switch (command) {
    case SW_HIDE:
      m_pWidget->hide();
      break;
    case SW_SHOWMINIMIZED:
      m_pWidget->showMinimized();
      break;
    case SW_SHOWMAXIMIZED:
      m_pWidget->showMaximized();
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      m_pWidget->showNormal();
      break;
    default:
      m_pWidget->show();
      break;
  }
}

bool CWnd::IsWindowVisible() const {
  // A widget whose parent is not shown yet still counts as visible when it
  // is not hidden itself, as a child window with WS_VISIBLE does.
  return m_pWidget ? !m_pWidget->isHidden() : (m_dwStyle & WS_VISIBLE) != 0;
}

void CWnd::SetFocus() {
  if (m_pWidget) m_pWidget->setFocus(Qt::OtherFocusReason);
}

bool CWnd::HasFocus() const {
  if (!m_pWidget) return false;
  QWidget* focus = QApplication::focusWidget();
  return focus && (focus == m_pWidget || m_pWidget->isAncestorOf(focus));
}

void CWnd::UpdateWindow() {
  if (m_pWidget) m_pWidget->repaint();
}

void CWnd::MoveWindow(const CRect& r) {
  if (m_pWidget) m_pWidget->setGeometry(r.left, r.top, r.Width(), r.Height());
}

CRect CWnd::GetWindowRect() const {
  if (!m_pWidget) return {};
  const QRect g = m_pWidget->geometry();
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

UINT CWnd::SetTimer(UINT id, UINT elapse) {
  auto slot = std::make_unique<CTimerSlot>();
  std::weak_ptr<bool> alive = m_alive;
  QObject::connect(&slot->timer, &QTimer::timeout, [alive, this, id]() {
    auto flag = alive.lock();
    if (flag && *flag) SendMessage(WM_TIMER, id, 0);
  });
  slot->timer.start(static_cast<int>(elapse));
  m_timers[id] = std::move(slot);
  return id;
}

bool CWnd::KillTimer(UINT id) { return m_timers.erase(id) != 0; }

void CWnd::DestroyWindow() {
  if (!m_pWidget) return;
  SendMessage(WM_DESTROY, 0, 0);
  m_timers.clear();
  QWidget* widget = m_pWidget;
  m_pWidget = nullptr;
  widget->setProperty(kWindowProperty, QVariant());
  QObject::disconnect(widget, nullptr, nullptr, nullptr);
  widget->deleteLater();
  widget->hide();
}

void CWnd::Attach(QWidget* widget, const std::string& className, DWORD style, int id) {
  m_pWidget = widget;
  m_strClassName = className;
  m_dwStyle = style;
  m_nID = id;
  if (!widget) return;
  widget->setProperty(kWindowProperty, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(this)));
  std::weak_ptr<bool> alive = m_alive;
  QObject::connect(widget, &QObject::destroyed, [alive, this]() {
    auto flag = alive.lock();
    if (!flag || !*flag) return;
    m_pWidget = nullptr;
    OnWidgetDestroyed();
  });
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
