#pragma once
// Window objects of the platform layer: command targets with command and
// update handlers, windows with ids, Win32 window-class names and style bits,
// a message map of numbered messages, SendMessage and PostMessage, timers,
// and the wait cursor. Each window object owns one Qt widget; the Qt types
// stay inside platform/ui's sources.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/types.h"

class QWidget;
class CMenu;
class CWnd;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Window messages the layer sends.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_SETMESSAGESTRING = 0x0362;
inline constexpr UINT WM_USER = 0x0400;
// Key state of a mouse message's wParam.
inline constexpr WPARAM MK_CONTROL = 0x0008;

// Window style bits.
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
// Button styles (low four bits).
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_TYPEMASK = 0xF;
// Edit styles.
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_READONLY = 0x0800;
// Static styles.
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;

// Show commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_RESTORE = 9;

// Dialog answers beyond the message-box ones.
inline constexpr int IDHELP = 9;

// The state of one user-interface item that an update handler sets: enabled,
// checked, text. Menu items, tool-bar buttons and accelerators are updated
// through it before they are shown or used.
class CCmdUI {
 public:
  UINT m_nID = 0;
  // The menu the item is in and its position there, when it is a menu item.
  CMenu* m_pMenu = nullptr;
  int m_nIndex = -1;

  virtual ~CCmdUI() = default;
  virtual void Enable(bool on = true) { m_bEnabled = on; m_bEnableSet = true; }
  virtual void SetCheck(int check = 1) { m_nCheck = check; m_bCheckSet = true; }
  virtual void SetText(const std::string& text) { m_strText = text; m_bTextSet = true; }

  bool m_bEnabled = true;
  bool m_bEnableSet = false;
  int m_nCheck = 0;
  bool m_bCheckSet = false;
  std::string m_strText;
  bool m_bTextSet = false;
  // Set when some target answered the update.
  bool m_bHandled = false;
};

// Routes commands by id to the handlers its objects register. A target passes
// what it does not handle on along its route (frame, document, application).
class CCmdTarget : public CObject {
  TVX_DECLARE_DYNAMIC(CCmdTarget)
 public:
  using CommandHandler = std::function<void(UINT id)>;
  using UpdateHandler = std::function<void(CCmdUI& ui)>;

  // Runs the command; false when nobody on the route handles it.
  virtual bool OnCmdMsg(UINT id);
  // Lets the handler on the route set the item's state; false when nobody
  // handles it (the item then stays enabled only if a command handler exists).
  virtual bool OnUpdateCmdUI(CCmdUI& ui);
  // Whether some target on the route has a command handler for the id.
  virtual bool HasCommandHandler(UINT id);

  // Runs the id through the route and answers whether it ran; a command whose
  // update handler disables it does not run.
  bool ExecuteCommand(UINT id);
  // Asks the route for the item's state. Without an update handler the item
  // is enabled when a command handler exists.
  void UpdateCommand(CCmdUI& ui);

 protected:
  void OnCommand(UINT id, CommandHandler handler) { m_commands[id] = std::move(handler); }
  void OnCommandRange(UINT first, UINT last, CommandHandler handler);
  void OnUpdate(UINT id, UpdateHandler handler) { m_updates[id] = std::move(handler); }
  void OnUpdateRange(UINT first, UINT last, UpdateHandler handler);
  // The target's own maps only.
  bool DispatchOwnCommand(UINT id);
  bool DispatchOwnUpdate(CCmdUI& ui);
  bool HasOwnCommand(UINT id) const { return m_commands.count(id) != 0; }

 private:
  std::map<UINT, CommandHandler> m_commands;
  std::map<UINT, UpdateHandler> m_updates;
};

// A rectangle in pixels (or dialog units where a template says so).
struct CRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class CWnd : public CCmdTarget {
  TVX_DECLARE_DYNAMIC(CWnd)
 public:
  using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;

  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Sends the message to the window's message map at once; answers its answer.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queues the message on the event loop; dropped when the window is gone by then.
  bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // The message map first, then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Window identity.
  int GetDlgCtrlID() const { return m_nID; }
  void SetDlgCtrlID(int id) { m_nID = id; }
  const std::string& GetClassName() const { return m_strClassName; }
  DWORD GetStyle() const { return m_dwStyle; }
  void ModifyStyle(DWORD remove, DWORD add) { m_dwStyle = (m_dwStyle & ~remove) | add; }
  CWnd* GetParent() const { return m_pParent; }
  // Registers the window as a child of the parent window object (not of its widget).
  void SetParent(CWnd* parent);
  const std::vector<CWnd*>& GetChildren() const { return m_children; }
  // A child window by control id, or null.
  CWnd* GetDlgItem(int id) const;

  // Text, state and visibility.
  virtual void SetWindowText(const std::string& text);
  virtual std::string GetWindowText() const;
  void EnableWindow(bool enable = true);
  bool IsWindowEnabled() const;
  void ShowWindow(int command);
  bool IsWindowVisible() const;
  void SetFocus();
  bool HasFocus() const;
  void UpdateWindow();
  // Position and size relative to the parent window, in pixels.
  void MoveWindow(const CRect& rect);
  CRect GetWindowRect() const;

  // Timers: WM_TIMER with the id every `elapse` milliseconds until killed.
  UINT SetTimer(UINT id, UINT elapse);
  bool KillTimer(UINT id);

  // Destroys the Qt widget (WM_DESTROY first); the object stays.
  virtual void DestroyWindow();
  bool IsWindow() const { return m_pWidget != nullptr; }

  QWidget* GetWidget() const { return m_pWidget; }
  // Takes a widget to own; the object tracks its destruction.
  void Attach(QWidget* widget, const std::string& className, DWORD style, int id);
  // The window object of a widget made by this layer, or null.
  static CWnd* FromWidget(const QWidget* widget);

 protected:
  void OnMessage(UINT message, MessageHandler handler) { m_messages[message] = std::move(handler); }
  // Called when the widget goes away without DestroyWindow.
  virtual void OnWidgetDestroyed() {}

 private:
  void RemoveChild(CWnd* child);

  QWidget* m_pWidget = nullptr;
  std::string m_strClassName;
  DWORD m_dwStyle = 0;
  int m_nID = 0;
  CWnd* m_pParent = nullptr;
  std::vector<CWnd*> m_children;
  std::map<UINT, MessageHandler> m_messages;
  std::map<UINT, std::unique_ptr<class CTimerSlot>> m_timers;
  // Cleared when the object dies, so that queued messages find it gone.
  std::shared_ptr<bool> m_alive;
};

// The wait cursor for its lifetime (nested ones stack).
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  // How many wait cursors are active.
  static int Depth();
};

// The system's short sound for an unexpected key or the end of a long task.
void MessageBeep(UINT type);
