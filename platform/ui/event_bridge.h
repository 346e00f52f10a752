#pragma once
// Inside platform/ui only: the context of the message being dispatched (for
// Default and CallBaseHandler) and the event bridge that turns a widget's Qt
// events into window messages.
#include <cstddef>

#include "platform/ui/window.h"

class QEvent;
class QObject;
class QWidget;

struct TvxMessageContext {
  CWnd* wnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // The Qt event behind the message (null for a message sent by code) and
  // the object it was sent to.
  QObject* receiver = nullptr;
  QEvent* event = nullptr;
  // Index + 1 of the message-map entry running now (0: none).
  size_t handlerIndex = 0;
  // Qt's handling of the event ran already.
  bool defaultDone = false;
  // WM_KEYDOWN of a key that types a character: Default only notes that the
  // key may go on; Qt's handling runs with WM_CHAR's Default.
  bool deferQtDefault = false;
  bool defaultAsked = false;
  // The context whose flags count (a wrapper's Default passes the message
  // on to the subclassed object under the same event).
  TvxMessageContext* root = this;
};

// The innermost message being dispatched, or null.
TvxMessageContext* TvxCurrentMessage();

class TvxMessageScope {
 public:
  TvxMessageScope(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, QObject* receiver, QEvent* event,
                  TvxMessageContext* shareWith = nullptr);
  ~TvxMessageScope();
  TvxMessageScope(const TvxMessageScope&) = delete;
  TvxMessageScope& operator=(const TvxMessageScope&) = delete;
  TvxMessageContext ctx;
};

// Runs Qt's own handling of the context's event once.
LRESULT TvxRunQtDefault(TvxMessageContext& ctx);
// The widget whose window gets the keyboard's messages for a focus widget:
// an editable combo box keeps Qt's focus itself and hands its keys to its
// line edit, where on Win32 the focus and the keys are its edit part's.
QWidget* TvxKeyboardWidget(QWidget* focusWidget);
// Installs the bridge on a widget (and a scroll area's viewport).
void TvxInstallEventBridge(QWidget* widget);
// A key message sent by code, as a Qt key event to the widget's own handling.
void TvxSendKeyToWidget(QWidget* widget, UINT message, WPARAM key);
// Qt key code of a virtual key, and the reverse (0 when there is none).
int TvxQtKeyFromVk(UINT vk);
UINT TvxVkFromQtKey(int key, bool keypad);
