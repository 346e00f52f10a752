/*
 * Scrolls a window by moving its child widgets beneath two scroll bars and a corner patch, which
 * are children of the same window. A new surface size or a resize goes through Impl::Layout, which
 * settles the bars and the client size and then calls ScrollTo; bar movements and direct requests
 * go straight to ScrollTo. ScrollTo clamps against the client size, so Layout has to follow a
 * change of size. One event filter on the application finds the scrollers around a
 * keyboard-focused control through a property on their widgets.
 */
#include "platform/ui/child_scroller.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

namespace {

constexpr char kScrollerProperty[] = "tvxChildScroller";

// Focus that the keyboard moved: the user wants to see where it went.
bool KeyboardFocus(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Watches the whole program's focus changes once, for every scroller.
class FocusFollower : public QObject {
 public:
  // The pointer turns null when the application deletes its child, so an application created later
  // gets its own follower.
  static void Install() {
    static QPointer<FocusFollower> follower;
    if (follower || !qApp) return;
    follower = new FocusFollower;
    follower->setParent(qApp);
    qApp->installEventFilter(follower);
  }
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::FocusIn || !KeyboardFocus(static_cast<QFocusEvent*>(e)->reason())) return false;
    auto* focused = qobject_cast<QWidget*>(obj);
    // Every scrolling window the control lies in shows the part holding it, the innermost first.
    for (QWidget* child = focused; child && !child->isWindow() && child->parentWidget(); child = child->parentWidget())
      if (CTvxChildScroller* scroller = CTvxChildScroller::FromWidget(child->parentWidget())) {
        CWnd* wnd = CWnd::FromWidget(child);
        if (wnd) scroller->ScrollIntoView(*wnd);
      }
    return false;
  }
};

}  // namespace

struct CTvxChildScroller::Impl : public QObject {
  explicit Impl(CWnd& w) : host(w.GetWidget()) {}

  // Becomes null when the widget goes first; the bars and the corner, being its children, are
  // deleted with it.
  QPointer<QWidget> host;
  QPointer<QScrollBar> bars[2];  // SB_HORZ, SB_VERT
  QPointer<QWidget> corner;
  CSize total;
  CSize client;
  // The surface point at the window's top left. A child at surface x 250 stands at 210 while
  // position.x() is 40.
  QPoint position;

  int Extent() const { return host->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, host); }
  bool Shown(int bar) const { return bars[bar] && !bars[bar]->isHidden(); }
  QPoint Largest() const {
    return {total.cx > 0 ? std::max(0, total.cx - client.cx) : 0, total.cy > 0 ? std::max(0, total.cy - client.cy) : 0};
  }

  void Layout() {
    if (!host) return;
    const int ext = Extent(), w = host->width(), h = host->height();
    // Each bar takes room from the other direction, so one can call up the other. With a 200 by
    // 100 window and bars of 16, a surface of 190 by 120 needs the vertical bar, which leaves 184
    // and brings the horizontal one too.
    bool vertical = total.cy > 0 && total.cy > h;
    const bool horizontal = total.cx > 0 && total.cx > w - (vertical ? ext : 0);
    // The reverse case: a surface of 210 by 90 shows the horizontal bar first, and the 84 left are
    // too few for 90.
    if (horizontal && !vertical) vertical = total.cy > 0 && total.cy > h - ext;
    client = {std::max(0, w - (vertical ? ext : 0)), std::max(0, h - (horizontal ? ext : 0))};
    const QPoint largest = Largest();
    const bool show[2] = {horizontal, vertical};
    const QRect where[2] = {{0, h - ext, client.cx, ext}, {w - ext, 0, ext, client.cy}};
    const int page[2] = {client.cx, client.cy};
    const int range[2] = {largest.x(), largest.y()};
    for (int bar : {SB_HORZ, SB_VERT}) {
      QScrollBar* sb = bars[bar];
      // A narrower range can change the value, and its signal would start ScrollTo before the bars
      // are placed.
      const QSignalBlocker quiet(sb);
      sb->setRange(0, range[bar]);
      sb->setPageStep(std::max(1, page[bar]));
      sb->setSingleStep(std::max(1, page[bar] / 10));
      sb->setGeometry(where[bar]);
      sb->setVisible(show[bar]);
      sb->raise();
    }
    corner->setGeometry(w - ext, h - ext, ext, ext);
    corner->setVisible(horizontal && vertical);
    corner->raise();
    // A larger window or smaller surface can leave the position past the new range; this pulls it
    // back and moves the children along.
    ScrollTo(position);
  }

  // Moves the surface so that `to` is at the top left, as far as the range goes.
  void ScrollTo(QPoint to) {
    if (!host) return;
    const QPoint largest = Largest();
    to = {std::clamp(to.x(), 0, largest.x()), std::clamp(to.y(), 0, largest.y())};
    for (int bar : {SB_HORZ, SB_VERT}) {
      // Without the blocker setValue would re-enter this function through valueChanged.
      const QSignalBlocker quiet(bars[bar]);
      bars[bar]->setValue(bar == SB_HORZ ? to.x() : to.y());
    }
    // Going from 0 to 40 gives -40, so the children move up or left.
    const QPoint delta = position - to;
    if (delta.isNull()) return;
    position = to;
    for (QObject* o : host->children()) {
      auto* child = qobject_cast<QWidget*>(o);
      // Child dialogs and popups are placed on the screen, and the bars and corner stay fixed.
      if (!child || child->isWindow() || child == bars[0] || child == bars[1] || child == corner) continue;
      child->move(child->pos() + delta);
    }
    // A child made after the bars would lie over them.
    for (QWidget* top : {static_cast<QWidget*>(bars[0]), static_cast<QWidget*>(bars[1]), corner.data()}) top->raise();
    host->update();
  }

  bool eventFilter(QObject* obj, QEvent* e) override {
    if (obj != host) return false;
    if (e->type() == QEvent::Resize) {
      Layout();
      return false;
    }
    if (e->type() == QEvent::Wheel) {
      // What no control took scrolls the window, down and up first.
      auto* wheel = static_cast<QWheelEvent*>(e);
      // Shift or a purely horizontal wheel movement picks the horizontal bar if it shows; with one
      // bar shown, that bar takes either movement.
      const bool sideways = wheel->angleDelta().y() == 0 || (wheel->modifiers() & Qt::ShiftModifier);
      const int bar = Shown(SB_VERT) && !(sideways && Shown(SB_HORZ)) ? SB_VERT : SB_HORZ;
      if (!Shown(bar)) return false;
      QCoreApplication::sendEvent(bars[bar], e);
      return true;
    }
    return false;
  }
};

CTvxChildScroller::CTvxChildScroller(CWnd& window) : m(std::make_unique<Impl>(window)) {
  QWidget* host = m->host;
  if (!host) return;
  for (int bar : {SB_HORZ, SB_VERT}) {
    auto* sb = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, host);
    sb->setFocusPolicy(Qt::NoFocus);
    sb->hide();
    QObject::connect(sb, &QScrollBar::valueChanged, m.get(), [impl = m.get(), bar](int value) {
      // Starts from the current position so that the other direction stays put.
      QPoint to = impl->position;
      (bar == SB_HORZ ? to.rx() : to.ry()) = value;
      impl->ScrollTo(to);
    });
    m->bars[bar] = sb;
  }
  m->corner = new QWidget(host);
  m->corner->setAutoFillBackground(true);
  m->corner->hide();
  host->setProperty(kScrollerProperty, QVariant::fromValue(static_cast<void*>(this)));
  host->installEventFilter(m.get());
  FocusFollower::Install();
  m->Layout();
}

CTvxChildScroller::~CTvxChildScroller() {
  if (!m->host) return;
  m->host->removeEventFilter(m.get());
  m->host->setProperty(kScrollerProperty, QVariant());
  for (QPointer<QScrollBar>& bar : m->bars) delete bar.data();
  delete m->corner.data();
}

CTvxChildScroller* CTvxChildScroller::FromWidget(const QWidget* widget) {
  if (!widget) return nullptr;
  return static_cast<CTvxChildScroller*>(widget->property(kScrollerProperty).value<void*>());
}

void CTvxChildScroller::SetScrollSizes(CSize total) {
  m->total = {std::max(0, total.cx), std::max(0, total.cy)};
  m->Layout();
}

CSize CTvxChildScroller::GetTotalSize() const { return m->total; }

CSize CTvxChildScroller::GetClientSize() const { return m->client; }

CPoint CTvxChildScroller::GetScrollPosition() const { return {m->position.x(), m->position.y()}; }

void CTvxChildScroller::ScrollToPosition(CPoint position) { m->ScrollTo({position.x, position.y}); }

bool CTvxChildScroller::IsBarShown(int bar) const { return (bar == SB_HORZ || bar == SB_VERT) && m->Shown(bar); }

void CTvxChildScroller::ScrollIntoView(const CWnd& child) {
  QWidget* w = child.GetWidget();
  if (!m->host || !w || !m->host->isAncestorOf(w)) return;
  // The child's place on the surface.
  const QRect r = QRect(w->mapTo(m->host.data(), QPoint(0, 0)), w->size()).translated(m->position);
  // With the view at 50 and a page of 100, a control from 160 to 180 scrolls to 80, one from 20 to
  // 40 scrolls to 20, and one from 60 to 80 leaves it at 50.
  const auto axis = [](int from, int to, int at, int page) {
    if (from < at || to - from > page) return from;
    return to > at + page ? to - page : at;
  };
  m->ScrollTo({axis(r.left(), r.left() + r.width(), m->position.x(), m->client.cx),
               axis(r.top(), r.top() + r.height(), m->position.y(), m->client.cy)});
}
