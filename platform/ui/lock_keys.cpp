// The state of the lock keys (caps, num and scroll lock). Qt reports no lock
// state: on an X display the keyboard's lights are asked; elsewhere (the
// offscreen platform of the tests) the presses that reach the program's
// windows are counted.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <chrono>
#include <optional>

#include "platform/ui/window.h"

#if defined(TVX_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#define TVX_ASK_X_DISPLAY 1
#endif

namespace {

// The lights of the lock keys in the X keyboard's light mask, and the bits of
// the counted state.
constexpr unsigned kCapsBit = 1u, kNumBit = 2u, kScrollBit = 4u;

unsigned BitOf(UINT virtualKey) {
  switch (virtualKey) {
    case VK_CAPITAL: return kCapsBit;
    case VK_NUMLOCK: return kNumBit;
    case VK_SCROLL: return kScrollBit;
    default: return 0;
  }
}

unsigned g_counted = 0;

// Counts each press once: where a window of the program receives it, before
// Qt hands it to the focused widget and on to its parents.
class CLockKeyWatcher : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !obj->isWindowType()) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->isAutoRepeat()) return false;
    switch (key->key()) {
      case Qt::Key_CapsLock: g_counted ^= kCapsBit; break;
      case Qt::Key_NumLock: g_counted ^= kNumBit; break;
      case Qt::Key_ScrollLock: g_counted ^= kScrollBit; break;
      default: break;
    }
    return false;
  }
};

#ifdef TVX_ASK_X_DISPLAY
// The keyboard's lights, asked at most every tenth of a second (the status
// bar asks for each of its panes whenever the program is idle).
std::optional<unsigned> DisplayLights() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return std::nullopt;
  using Clock = std::chrono::steady_clock;
  static Clock::time_point asked;
  static std::optional<unsigned> lights;
  const Clock::time_point now = Clock::now();
  if (lights && now - asked < std::chrono::milliseconds(100)) return lights;
  xcb_get_keyboard_control_reply_t* reply =
      xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr);
  if (!reply) return std::nullopt;
  lights = reply->led_mask & (kCapsBit | kNumBit | kScrollBit);
  std::free(reply);
  asked = now;
  return lights;
}
#else
std::optional<unsigned> DisplayLights() { return std::nullopt; }
#endif

}  // namespace

void TvxWatchLockKeys() {
  static CLockKeyWatcher* watcher = nullptr;
  QCoreApplication* app = QCoreApplication::instance();
  if (watcher || !app) return;
  watcher = new CLockKeyWatcher;
  watcher->setParent(app);
  app->installEventFilter(watcher);
}

bool TvxIsLockKeyOn(UINT virtualKey) {
  const unsigned bit = BitOf(virtualKey);
  if (!bit) return false;
  const std::optional<unsigned> lights = DisplayLights();
  return ((lights ? *lights : g_counted) & bit) != 0;
}
