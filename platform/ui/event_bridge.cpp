#include "platform/ui/event_bridge.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QCursor>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <vector>

#include "platform/ui/clipboard_mime.h"
#include "platform/ui/modal.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/handler_guard.h"

namespace {

std::vector<TvxMessageContext*>& Stack() {
  static std::vector<TvxMessageContext*> stack;
  return stack;
}

// The widget that lost the focus last (WM_SETFOCUS names it).
QPointer<QWidget> g_lastFocusOut;
// A focus-out handler ran a modal loop (a validation box) while a mouse press
// moved the focus: that press is swallowed, as the box swallows it on Win32.
bool g_swallowPress = false;

// The input event bridged last. Qt hands an input event that a widget did
// not accept on to its parent (as a copy); on Win32 a window's key or click
// never reaches its parent, so the copy goes on to Qt's handling only.
struct LastInput {
  QPointer<QWidget> widget;
  QEvent::Type type = QEvent::None;
  int key = 0;
  QPointF where;
} g_lastInput;

const struct {
  int qt;
  UINT vk;
} kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_Plus, 0xBB},        {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD},        {Qt::Key_Period, 0xBE},
};

WPARAM MouseKeys(const QMouseEvent* e) {
  WPARAM k = 0;
  if (e->buttons() & Qt::LeftButton) k |= MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) k |= MK_RBUTTON;
  if (e->buttons() & Qt::MiddleButton) k |= MK_MBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) k |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

UINT MouseMessage(const QMouseEvent* e) {
  const bool left = e->button() == Qt::LeftButton, right = e->button() == Qt::RightButton;
  switch (e->type()) {
    case QEvent::MouseButtonPress: return left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    case QEvent::MouseButtonRelease: return left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : WM_MBUTTONUP;
    case QEvent::MouseButtonDblClick: return left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : WM_MBUTTONDBLCLK;
    default: return WM_MOUSEMOVE;
  }
}

// The window whose messages a widget's events are: its own, or for a scroll
// area's viewport the area's.
CWnd* OwnerOf(QWidget* w, bool* viewport) {
  *viewport = false;
  if (CWnd* wnd = CWnd::FromWidget(w)) return wnd;
  auto* area = w->parentWidget() ? qobject_cast<QAbstractScrollArea*>(w->parentWidget()) : nullptr;
  if (area && area->viewport() == w) {
    *viewport = true;
    return CWnd::FromWidget(area);
  }
  return nullptr;
}

// Whether focus messages go out for this window: not while it or one of its
// containers is on its way out.
bool FocusMessagesWanted(CWnd* wnd) {
  for (CWnd* w = wnd; w; w = w->GetParent())
    if (!w->SendsFocusMessages()) return false;
  return true;
}

UINT FocusNotification(const CWnd* wnd, bool gained) {
  const std::string& cls = wnd->GetClassName();
  if (cls == "Edit") return gained ? EN_SETFOCUS : EN_KILLFOCUS;
  if (cls == "ComboBox") return gained ? CBN_SETFOCUS : CBN_KILLFOCUS;
  if (cls == "ListBox") return gained ? LBN_SETFOCUS : LBN_KILLFOCUS;
  return 0xFFFF;
}

LRESULT Dispatch(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, QObject* receiver, QEvent* event,
                 bool deferQt = false, bool* defaultAsked = nullptr) {
  TvxMessageScope scope(wnd, message, wParam, lParam, receiver, event);
  scope.ctx.deferQtDefault = deferQt;
  const LRESULT r = wnd->WindowProc(message, wParam, lParam);
  if (defaultAsked) *defaultAsked = scope.ctx.defaultAsked || scope.ctx.defaultDone;
  return r;
}

void NotifyParent(CWnd* wnd, UINT code) {
  if (code == 0xFFFF || !wnd->GetParent()) return;
  wnd->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(wnd->GetDlgCtrlID(), static_cast<int>(code)),
                                reinterpret_cast<LPARAM>(wnd));
}

bool OnFocus(CWnd* wnd, QWidget* w, QFocusEvent* e, CWnd* combo) {
  g_lastInput = {};
  // A menu or the menu bar taking the keyboard does not move the focus on Win32.
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::MenuBarFocusReason) return false;
  if (!FocusMessagesWanted(wnd)) return false;
  std::weak_ptr<bool> alive = wnd->GetAliveFlag();
  if (e->type() == QEvent::FocusOut) {
    g_lastFocusOut = w;
    const unsigned loops = TvxModalSerial();
    Dispatch(wnd, WM_KILLFOCUS, reinterpret_cast<WPARAM>(CWnd::GetFocus()), 0, w, e);
    if (alive.expired() || !*alive.lock()) return true;
    // The edit part of a combo box: its box tells the dialog.
    NotifyParent(combo ? combo : wnd, FocusNotification(combo ? combo : wnd, false));
    if (TvxModalSerial() != loops && e->reason() == Qt::MouseFocusReason) g_swallowPress = true;
    return true;
  }
  CWnd* old = nullptr;
  bool dummy = false;
  if (g_lastFocusOut) old = OwnerOf(TvxKeyboardWidget(g_lastFocusOut), &dummy);
  Dispatch(wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0, w, e);
  if (alive.expired() || !*alive.lock()) return true;
  NotifyParent(combo ? combo : wnd, FocusNotification(combo ? combo : wnd, true));
  return true;
}

bool IsPropagatedCopy(QWidget* w, QEvent* e, int key, QPointF where) {
  const bool copy = g_lastInput.widget && g_lastInput.widget != w && w->isAncestorOf(g_lastInput.widget) &&
                    g_lastInput.type == e->type() && g_lastInput.key == key && g_lastInput.where == where;
  if (!copy) g_lastInput = {w, e->type(), key, where};
  return copy;
}

bool OnKey(CWnd* wnd, QWidget* w, QKeyEvent* e) {
  if (IsPropagatedCopy(w, e, e->key(), QPointF())) return false;
  // Dialog navigation and menu mnemonics stay Qt's, as the dialog manager
  // and the menu loop take them before a control on Win32.
  if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
      !(wnd->SendMessage(WM_GETDLGCODE, VK_TAB, 0) & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
    return false;
  if (e->modifiers() & Qt::AltModifier) return false;
  const UINT vk =
      e->key() == Qt::Key_Backtab ? VK_TAB : TvxVkFromQtKey(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
  if (e->type() == QEvent::KeyRelease) {
    if (e->isAutoRepeat() || vk == 0) return false;
    Dispatch(wnd, WM_KEYUP, vk, MAKELPARAM(1, 0xC000), w, e);
    return true;
  }
  const QString text = e->text();
  const bool types = !text.isEmpty() && (text.at(0).unicode() >= 0x20 || text.at(0) == QLatin1Char('\r') ||
                                         text.at(0) == QLatin1Char('\b') || text.at(0) == QChar(0x1B));
  const LPARAM flags = MAKELPARAM(1, e->isAutoRepeat() ? 0x4000 : 0);
  std::weak_ptr<bool> alive = wnd->GetAliveFlag();
  if (vk != 0) {
    bool goOn = false;
    Dispatch(wnd, WM_KEYDOWN, vk, flags, w, e, types, &goOn);
    if (!types || !goOn || alive.expired() || !*alive.lock()) return true;
  } else if (!types) {
    return false;
  }
  for (char32_t c : text.toUcs4()) {
    Dispatch(wnd, WM_CHAR, c, flags, w, e);
    if (alive.expired() || !*alive.lock()) break;
  }
  return true;
}

bool OnMouse(CWnd* wnd, QWidget* w, QMouseEvent* e) {
  if (IsPropagatedCopy(w, e, static_cast<int>(e->button()), e->globalPosition())) return false;
  if (e->type() == QEvent::MouseButtonPress && g_swallowPress) {
    g_swallowPress = false;
    return true;
  }
  const QPoint p = e->position().toPoint();
  const UINT message = MouseMessage(e);
  std::weak_ptr<bool> alive = wnd->GetAliveFlag();
  if (message == WM_MOUSEMOVE) {
    // The window may set the cursor first; the answer does not stop the move.
    TvxMessageScope scope(wnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), nullptr,
                          nullptr);
    wnd->WindowProc(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    if (alive.expired()) return true;
  }
  Dispatch(wnd, message, MouseKeys(e), MAKELPARAM(p.x(), p.y()), w, e);
  return true;
}

bool OnWheel(CWnd* wnd, QWidget* w, QWheelEvent* e) {
  const QPoint global = e->globalPosition().toPoint();
  WPARAM keys = 0;
  if (e->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
  Dispatch(wnd, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(keys), e->angleDelta().y()),
           MAKELPARAM(global.x(), global.y()), w, e);
  return true;
}

// A window drawn on outside WM_PAINT keeps its picture in an image: a paint
// that only that drawing asked for shows the image again; any other paints
// into it through WM_PAINT first.
// The parent decides a control's colours just before it paints.
void AskControlColours(CWnd* wnd) {
  const std::string& cls = wnd->GetClassName();
  CWnd* parent = wnd->GetParent();
  if (!parent || (cls != "Edit" && cls != "Static" && cls != "ListBox")) return;
  QWidget* control = wnd->GetWidget();
  UINT message = cls == "ListBox" ? WM_CTLCOLORLISTBOX : WM_CTLCOLORSTATIC;
  if (cls == "Edit" && control->isEnabled() && !(wnd->GetStyle() & ES_READONLY)) message = WM_CTLCOLOREDIT;
  CTvxCtlColor colours;
  if (parent->SendMessage(message, reinterpret_cast<WPARAM>(&colours), reinterpret_cast<LPARAM>(wnd)) == 0) return;
  QPalette pal = control->palette();
  auto q = [](COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
  if (colours.backSet) {
    pal.setColor(QPalette::Base, q(colours.backColour));
    pal.setColor(QPalette::Window, q(colours.backColour));
  }
  if (colours.textSet) {
    pal.setColor(QPalette::Text, q(colours.textColour));
    pal.setColor(QPalette::WindowText, q(colours.textColour));
  }
  // Only a change repaints (a palette set on every paint would paint forever).
  if (pal == control->palette()) return;
  control->setPalette(pal);
  if (colours.backSet && cls == "Static") control->setAutoFillBackground(true);
}

bool OnPaint(CWnd* wnd, QWidget* w, QPaintEvent* e) {
  AskControlColours(wnd);
  TvxWindowSurface* surface = TvxFindSurface(w);
  if (!surface) {
    Dispatch(wnd, WM_PAINT, 0, 0, w, e);
    return true;
  }
  const QRegion region = e->region();
  const bool resized = surface->Fit(*w);
  const bool blitOnly = !resized && (region - surface->blitOnly).isEmpty() && !surface->invalid.intersects(region);
  surface->blitOnly -= region;
  surface->invalid -= region;
  bool qtPainted = false;
  if (!blitOnly) {
    surface->painting = true;
    std::weak_ptr<bool> alive = wnd->GetAliveFlag();
    Dispatch(wnd, WM_PAINT, 0, 0, w, e, false, &qtPainted);
    if (alive.expired()) return true;
    surface = TvxFindSurface(w);
    if (!surface) return true;
    surface->painting = false;
  }
  // Qt's own painting (Default) went to the widget itself.
  if (qtPainted) return true;
  QPainter p(w);
  p.setClipRegion(region);
  p.drawImage(0, 0, surface->image);
  return true;
}

bool OnToolTip(CWnd* wnd, QWidget* w, QHelpEvent* e) {
  CWnd* parent = wnd->GetParent();
  if (!parent) return false;
  NMTTDISPINFO info;
  info.hdr.hwndFrom = wnd;
  info.hdr.idFrom = static_cast<UINT>(wnd->GetDlgCtrlID());
  info.hdr.code = TTN_NEEDTEXT;
  parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  if (info.text.empty()) return false;
  QToolTip::showText(e->globalPos(), QString::fromStdString(info.text), w);
  return true;
}

DWORD EffectsOf(Qt::DropActions actions) {
  DWORD e = DROPEFFECT_NONE;
  if (actions & Qt::CopyAction) e |= DROPEFFECT_COPY;
  if (actions & Qt::MoveAction) e |= DROPEFFECT_MOVE;
  if (actions & Qt::LinkAction) e |= DROPEFFECT_LINK;
  return e;
}

Qt::DropAction ActionOf(DWORD effect) {
  if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
  if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

// Drags over a registered drop target: its answers decide the action.
bool OnDrag(CWnd* wnd, QEvent* e) {
  ITvxDropTarget* target = TvxFindDropTarget(*wnd);
  if (!target) return false;
  if (e->type() == QEvent::DragLeave) {
    target->OnDragLeave(*wnd);
    return true;
  }
  auto* drop = static_cast<QDropEvent*>(e);
  CTvxDataObject data;
  if (drop->mimeData()) TvxReadMimeData(*drop->mimeData(), data);
  const QPoint p = drop->position().toPoint();
  DWORD keys = 0;
  if (drop->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
  if (drop->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
  const DWORD allowed = EffectsOf(drop->possibleActions());
  if (e->type() == QEvent::Drop) {
    const DWORD effect = allowed & EffectsOf(drop->dropAction());
    if (effect != DROPEFFECT_NONE && target->OnDrop(*wnd, data, effect, {p.x(), p.y()})) {
      drop->setDropAction(ActionOf(effect));
      drop->accept();
    } else {
      drop->ignore();
    }
    return true;
  }
  const DWORD answer =
      allowed & (e->type() == QEvent::DragEnter ? target->OnDragEnter(*wnd, data, keys, {p.x(), p.y()})
                                                : target->OnDragOver(*wnd, data, keys, {p.x(), p.y()}));
  if (answer == DROPEFFECT_NONE) {
    drop->ignore();
  } else {
    drop->setDropAction(ActionOf(answer));
    drop->accept();
  }
  return true;
}

class CTvxEventBridge : public QObject {
 public:
  // An event that a handler failed on counts as handled: Qt's own handling
  // does not follow a half-run one.
  bool eventFilter(QObject* obj, QEvent* e) override {
    return TvxGuardHandler([&] { return Filter(obj, e); }, true);
  }

 private:
  static bool Filter(QObject* obj, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w) return false;
    bool viewport = false;
    CWnd* wnd = OwnerOf(w, &viewport);
    if (!wnd) return false;
    const bool isArea = !viewport && qobject_cast<QAbstractScrollArea*>(w) != nullptr;
    // Focus and keys of an editable combo box are its edit part's; Qt's
    // handling stays the box's (it hands them on to its line edit).
    CWnd* keyboard = wnd;
    CWnd* combo = nullptr;
    if (QWidget* k = viewport ? w : TvxKeyboardWidget(w); k != w) {
      keyboard = CWnd::FromWidget(k);
      combo = wnd;
    }
    switch (e->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut: return viewport ? false : OnFocus(keyboard, w, static_cast<QFocusEvent*>(e), combo);
      case QEvent::KeyPress:
      case QEvent::KeyRelease: return viewport ? false : OnKey(keyboard, w, static_cast<QKeyEvent*>(e));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: return isArea ? false : OnMouse(wnd, w, static_cast<QMouseEvent*>(e));
      case QEvent::Resize: {
        if (isArea) return false;
        const QSize s = w->size();
        const WPARAM type = w->isMaximized() ? SIZE_MAXIMIZED : w->isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED;
        Dispatch(wnd, WM_SIZE, type, MAKELPARAM(s.width(), s.height()), w, e);
        return true;
      }
      case QEvent::Paint:
        if (isArea) return false;
        return OnPaint(wnd, w, static_cast<QPaintEvent*>(e));
      case QEvent::Show:
      case QEvent::Hide:
        if (viewport || e->spontaneous()) return false;
        Dispatch(wnd, WM_SHOWWINDOW, e->type() == QEvent::Show ? 1 : 0, 0, w, e);
        return true;
      case QEvent::ToolTip: return OnToolTip(wnd, w, static_cast<QHelpEvent*>(e));
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::DragLeave:
      case QEvent::Drop: return isArea ? false : OnDrag(wnd, e);
      case QEvent::Wheel: return isArea ? false : OnWheel(wnd, w, static_cast<QWheelEvent*>(e));
      case QEvent::ContextMenu: {
        if (isArea) return false;
        const QPoint global = static_cast<QContextMenuEvent*>(e)->globalPos();
        Dispatch(wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(global.x(), global.y()), w, e);
        return true;
      }
      case QEvent::Leave: {
        if (isArea) return false;
        const QPoint global = QCursor::pos();
        Dispatch(wnd, WM_NCMOUSEMOVE, HTNOWHERE, MAKELPARAM(global.x(), global.y()), nullptr, nullptr);
        return false;  // Qt's own hover handling goes on
      }
      default: return false;
    }
  }
};

CTvxEventBridge& Bridge() {
  static auto* bridge = new CTvxEventBridge;
  return *bridge;
}

}  // namespace

QWidget* TvxKeyboardWidget(QWidget* focusWidget) {
  auto* combo = qobject_cast<QComboBox*>(focusWidget);
  if (combo && combo->lineEdit() && CWnd::FromWidget(combo->lineEdit())) return combo->lineEdit();
  return focusWidget;
}

TvxMessageContext* TvxCurrentMessage() { return Stack().empty() ? nullptr : Stack().back(); }

TvxMessageScope::TvxMessageScope(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, QObject* receiver,
                                 QEvent* event, TvxMessageContext* shareWith) {
  ctx.wnd = wnd;
  ctx.message = message;
  ctx.wParam = wParam;
  ctx.lParam = lParam;
  ctx.receiver = receiver;
  ctx.event = event;
  ctx.root = shareWith ? shareWith->root : &ctx;
  Stack().push_back(&ctx);
}

TvxMessageScope::~TvxMessageScope() { Stack().pop_back(); }

LRESULT TvxRunQtDefault(TvxMessageContext& ctx) {
  TvxMessageContext& root = *ctx.root;
  if (root.defaultDone || !root.event || !root.receiver) return 0;
  if (root.deferQtDefault) {
    root.defaultAsked = true;
    return 0;
  }
  root.defaultDone = true;
  // The object's own event handler: the event filters (this bridge) are not
  // run again. The viewport of a Qt control that scrolls (a tree, a list, a
  // multi-line edit) is handled by its control, as Qt's own filter on the
  // viewport would pass it on; a window of ours with scroll bars keeps its
  // plain viewport.
  auto* object = static_cast<QObject*>(root.receiver);
  auto* widget = qobject_cast<QWidget*>(object);
  auto* area = widget && widget->parentWidget() ? qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) : nullptr;
  if (area && area->viewport() == widget && area->metaObject() != &QAbstractScrollArea::staticMetaObject) {
    struct ViewportAccess : QAbstractScrollArea {
      using QAbstractScrollArea::viewportEvent;
    };
    bool (QAbstractScrollArea::*viewportEvent)(QEvent*) = &ViewportAccess::viewportEvent;
    (area->*viewportEvent)(root.event);
    return 0;
  }
  object->event(root.event);
  return 0;
}

void TvxInstallEventBridge(QWidget* widget) {
  widget->installEventFilter(&Bridge());
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(&Bridge());
}

int TvxQtKeyFromVk(UINT vk) {
  for (const auto& k : kKeys)
    if (k.vk == vk) return k.qt;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
  if (vk >= VK_F1 && vk < VK_F1 + 12) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  return 0;
}

UINT TvxVkFromQtKey(int key, bool keypad) {
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return 0x60 + static_cast<UINT>(key - Qt::Key_0);
  if (keypad && key == Qt::Key_Comma) return 0x6E;
  for (const auto& k : kKeys)
    if (k.qt == key) return k.vk;
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<UINT>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  return 0;
}

void TvxSendKeyToWidget(QWidget* widget, UINT message, WPARAM key) {
  if (!widget) return;
  if (message == WM_CHAR) {
    const char32_t c = static_cast<char32_t>(key);
    const QString text = QString::fromUcs4(&c, 1);
    QKeyEvent ev(QEvent::KeyPress, 0, Qt::NoModifier, text.left(1));
    static_cast<QObject*>(widget)->event(&ev);
    return;
  }
  const int qt = TvxQtKeyFromVk(static_cast<UINT>(key));
  if (!qt) return;
  QKeyEvent ev(message == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress, qt, Qt::NoModifier);
  static_cast<QObject*>(widget)->event(&ev);
}
