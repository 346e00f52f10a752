/*
 * Keeps the program-wide counters and queue behind modal loops and posted messages, and hands
 * popup menus and drags to a replaceable service. A posted message waits in g_posted until a
 * queued call of Flush, run by the event loop, sends it to its window. Modal depth and hold depth
 * rise and fall with scope objects. Idle work needs both at zero, while delivery looks at the hold
 * depth alone, so messages still arrive inside a dialog's loop.
 */
#include "platform/ui/modal.h"

#include <QApplication>
#include <QDrag>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <map>

#include "platform/ui/application.h"
#include "platform/ui/clipboard_mime.h"
#include "platform/ui/frame.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/paint_surface.h"

namespace {
int g_modalDepth = 0;
unsigned g_modalSerial = 0;
int g_holdDepth = 0;

// A waiting message with two checks on its receiver: alive covers the CWnd object, widget the Qt
// window, which reads null once destroyed. hadWidget tells that case from a window that had no
// widget when the message was posted.
struct Posted {
  std::weak_ptr<bool> alive;
  CWnd* wnd = nullptr;
  bool hadWidget = false;
  QPointer<QWidget> widget;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
std::deque<Posted> g_posted;
// True while a call of Flush waits in the event loop, so that ten posts in a row queue one call,
// not ten.
bool g_flushScheduled = false;

// The alive flag has to be read before p.wnd is touched, since that is a plain pointer and may
// outlast its object.
void Deliver(const Posted& p) {
  auto flag = p.alive.lock();
  if (!flag || !*flag) return;
  // A window destroyed since the message was posted does not get it.
  if (p.hadWidget && (!p.widget || p.wnd->GetWidget() != p.widget)) return;
  TvxGuardHandler([&] { p.wnd->SendMessage(p.message, p.wParam, p.lParam); });
}

void ScheduleFlush();

void Flush() {
  // Cleared before any delivery, so that a handler that posts, or runs an event loop of its own,
  // can schedule the next flush.
  g_flushScheduled = false;
  if (g_holdDepth > 0) return;  // the last hold's end schedules it again
  // Only what waits now: messages posted while these run wait for the next turn.
  size_t n = g_posted.size();
  // With three waiting and a fourth posted by the first one's handler, three are sent and the
  // fourth stays. The queue is tested as well because a handler's nested loop may already have
  // flushed the rest.
  while (n-- > 0 && !g_posted.empty() && g_holdDepth == 0) {
    // Taken off the queue before it is sent: a nested flush would otherwise send it again, and
    // handlers may change the queue.
    Posted p = g_posted.front();
    g_posted.pop_front();
    Deliver(p);
  }
  if (!g_posted.empty()) ScheduleFlush();
}

void ScheduleFlush() {
  if (g_flushScheduled || !QCoreApplication::instance()) return;
  g_flushScheduled = true;
  // Queued even when called on the same thread, so a post returns before its handler runs.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &Flush, Qt::QueuedConnection);
}

class QtPopupMenus : public ITvxPopupMenuService {
 public:
  // Blocks in the menu's own loop until it closes. The command id travels in the action's data;
  // the flags and the owner are not used here.
  UINT TrackPopupMenu(CMenu& menu, UINT, int x, int y, CWnd*) override {
    QAction* chosen = menu.GetQMenu()->exec(QPoint(x, y));
    return chosen ? chosen->data().toUInt() : 0;
  }
};

class QtDragDrop : public ITvxDragDropService {
 public:
  DWORD DoDragDrop(const CTvxDataObject& data, DWORD allowed, CWnd* source) override {
    QWidget* w = source ? source->GetWidget() : nullptr;
    if (!w) return DROPEFFECT_NONE;
    // Made on the heap and not deleted here, as Qt disposes of a drag itself when it is over; the
    // drag in turn owns its mime data.
    auto* drag = new QDrag(w);
    drag->setMimeData(TvxMakeMimeData(data));
    Qt::DropActions actions;
    if (allowed & DROPEFFECT_COPY) actions |= Qt::CopyAction;
    if (allowed & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
    if (allowed & DROPEFFECT_LINK) actions |= Qt::LinkAction;
    const Qt::DropAction done = drag->exec(actions);
    // A single effect comes back even when several were allowed: 3 offers copy and move, and the
    // answer is 1, 2 or 0.
    return done == Qt::CopyAction   ? DROPEFFECT_COPY
           : done == Qt::MoveAction ? DROPEFFECT_MOVE
           : done == Qt::LinkAction ? DROPEFFECT_LINK
                                    : DROPEFFECT_NONE;
  }
};

// Null stands for the Qt service. An installed one is not owned and has to live until it is
// replaced.
ITvxPopupMenuService* g_popupMenus = nullptr;
ITvxDragDropService* g_dragDrop = nullptr;
}  // namespace

// Both widgets may be destroyed while the modal loop runs; the pointers then read null and Return
// passes them over.
struct CTvxFocusReturn::Saved {
  QPointer<QWidget> window;
  QPointer<QWidget> focus;
};

namespace {
QWidget* MainWindowWidget() {
  CWinApp* app = AfxGetApp();
  return app && app->m_pMainWnd ? app->m_pMainWnd->GetWidget() : nullptr;
}
}  // namespace

CTvxFocusReturn::CTvxFocusReturn() : m_saved(std::make_unique<Saved>()) {
  // Without a widget application there is no active window to ask for, and Return finds nothing
  // saved.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QWidget* active = QApplication::activeWindow();
  if (active && active->isVisible()) {
    m_saved->window = active;
    m_saved->focus = QApplication::focusWidget();
  } else if (QWidget* main = MainWindowWidget()) {
    m_saved->window = main;
    m_saved->focus = main->focusWidget();
  }
}

CTvxFocusReturn::CTvxFocusReturn(const CWnd* window) : m_saved(std::make_unique<Saved>()) {
  QWidget* w = window ? window->GetWidget() : nullptr;
  if (!w) return;
  m_saved->window = w->window();
  m_saved->focus = w->window()->focusWidget();
}

CTvxFocusReturn::~CTvxFocusReturn() { Return(); }

void CTvxFocusReturn::Return(bool activate) {
  QWidget* window = m_saved->window;
  // Forgotten at once, so that the destructor does nothing after an explicit call.
  m_saved->window = nullptr;
  if (!window || !window->isVisible()) return;
  if (activate && QApplication::activeWindow() != window) window->activateWindow();
  // The window's focus, kept while another window was active, comes back
  // with the activation; a window whose focused control was disabled or
  // hidden meanwhile (the frame's contents while the calculation ran) has
  // none left and gets the control back that had it.
  if (window->focusWidget()) return;
  // A control that has since moved to another window, been hidden or been disabled is left alone.
  QWidget* focus = m_saved->focus;
  if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

bool TvxApplicationActive() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
         QGuiApplication::applicationState() == Qt::ApplicationActive;
}

CTvxModalScope::CTvxModalScope() {
  ++g_modalDepth;
  // Never lowered: a handler that finds 4 before and 5 after knows a loop ran, though the depth is
  // back where it was.
  ++g_modalSerial;
}
// The member m_focusReturn is destroyed after this body, so the depth is already lowered when the
// focus goes back.
CTvxModalScope::~CTvxModalScope() { --g_modalDepth; }
int TvxModalDepth() { return g_modalDepth; }
unsigned TvxModalSerial() { return g_modalSerial; }

CTvxHoldPostedMessages::CTvxHoldPostedMessages() { ++g_holdDepth; }
CTvxHoldPostedMessages::~CTvxHoldPostedMessages() {
  if (--g_holdDepth == 0 && !g_posted.empty()) ScheduleFlush();
}
bool TvxPostedMessagesHeld() { return g_holdDepth > 0; }

// True means queued, not delivered: the window may still vanish before its turn.
bool TvxPostWindowMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!wnd || !QCoreApplication::instance()) return false;
  Posted p;
  p.alive = wnd->GetAliveFlag();
  p.wnd = wnd;
  p.hadWidget = wnd->IsWindow();
  p.widget = wnd->GetWidget();
  p.message = message;
  p.wParam = wParam;
  p.lParam = lParam;
  g_posted.push_back(std::move(p));
  // During a hold nothing is scheduled; the end of the outermost hold does it.
  if (g_holdDepth == 0) ScheduleFlush();
  return true;
}

int TvxPendingPostedMessages() { return static_cast<int>(g_posted.size()); }

bool TvxIdleAllowed() { return g_modalDepth == 0 && g_holdDepth == 0; }

ITvxPopupMenuService* TvxSetPopupMenuService(ITvxPopupMenuService* service) {
  ITvxPopupMenuService* previous = g_popupMenus;
  g_popupMenus = service;
  return previous;
}

ITvxPopupMenuService& TvxPopupMenus() {
  static QtPopupMenus qt;
  return g_popupMenus ? *g_popupMenus : qt;
}

ITvxDragDropService* TvxSetDragDropService(ITvxDragDropService* service) {
  ITvxDragDropService* previous = g_dragDrop;
  g_dragDrop = service;
  return previous;
}

ITvxDragDropService& TvxDragDrop() {
  static QtDragDrop qt;
  return g_dragDrop ? *g_dragDrop : qt;
}

namespace {
// Built on first use. The key is the window's address, and registering again replaces the earlier
// target.
std::map<const CWnd*, ITvxDropTarget*>& DropTargets() {
  static std::map<const CWnd*, ITvxDropTarget*> targets;
  return targets;
}
}  // namespace

bool TvxRegisterDropTarget(CWnd& wnd, ITvxDropTarget* target) {
  QWidget* w = wnd.GetWidget();
  if (!w) return false;
  if (target)
    DropTargets()[&wnd] = target;
  else
    DropTargets().erase(&wnd);
  // In a scroll area the viewport lies over the widget and meets the drag first, so both are
  // switched.
  TvxPaintTarget(w)->setAcceptDrops(target != nullptr);
  w->setAcceptDrops(target != nullptr);
  return true;
}

ITvxDropTarget* TvxFindDropTarget(const CWnd& wnd) {
  auto it = DropTargets().find(&wnd);
  return it == DropTargets().end() ? nullptr : it->second;
}
