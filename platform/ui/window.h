#pragma once
// Window objects of the platform layer: command targets with command and
// update handlers, windows with ids, Win32 window-class names and style bits,
// a message map of numbered messages, SendMessage and PostMessage, timers,
// and the wait cursor. Each window object owns one Qt widget; the Qt types
// stay inside platform/ui's sources.
//
// Events: an event bridge on every attached widget turns Qt's events into the
// Win32 messages, in Win32's order (WM_KILLFOCUS before WM_SETFOCUS,
// WM_KEYDOWN before WM_CHAR before WM_KEYUP, button down before up before
// the double click, WM_SETCURSOR before each WM_MOUSEMOVE, WM_CONTEXTMENU
// after the right button's release, WM_MOUSEWHEEL with 120 a notch, and
// WM_NCMOUSEMOVE with HTNOWHERE when the mouse leaves the window), and sends the controls' notifications (EN_CHANGE,
// CBN_SELCHANGE, ...) to the parent as WM_COMMAND. A message reaches, in this
// order: the entries of the message map (OnMessage; the newest entry of a
// message runs and may pass it on with CallBaseHandler), then the virtual
// handler of a standard message (OnSetFocus, OnKeyDown, OnSize, OnPaint, ...),
// whose base implementation calls Default(). Default() runs Qt's own handling
// of the event being dispatched; a handler that does not call it consumes the
// event. A message sent by code (no Qt event behind it) gets DefWindowProc.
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

// Qt's place for the modified mark in a window title ("*" while modified);
// a window's text never includes it.
inline constexpr const char* kModifiedPlaceholder = "[*]";

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Window messages the layer sends.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_UNDO = 0x0304;
// Edit control messages.
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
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
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;
// WM_GETDLGCODE's answers: the keys a control takes before the dialog's
// navigation (Tab and Backtab move the focus unless the control wants them).
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
// WM_SETCURSOR's and WM_NCMOUSEMOVE's hit codes.
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;
// Standard cursors (CWnd::SetCursor).
inline constexpr UINT IDC_ARROW = 32512;
inline constexpr UINT IDC_IBEAM = 32513;
inline constexpr UINT IDC_WAIT = 32514;
inline constexpr UINT IDC_CROSS = 32515;
inline constexpr UINT IDC_SIZENWSE = 32642;
inline constexpr UINT IDC_SIZENESW = 32643;
inline constexpr UINT IDC_SIZEWE = 32644;
inline constexpr UINT IDC_SIZENS = 32645;
inline constexpr UINT IDC_SIZEALL = 32646;
inline constexpr UINT IDC_NO = 32648;
inline constexpr UINT IDC_HAND = 32649;
// A cursor of the program's resources ("CURSOR id file" in its resource
// texts; ui_resources.h), loaded once on first use and kept for the program's
// life. Null when the program has no such cursor or its picture does not load.
struct TvxCursor;
using HCURSOR = const TvxCursor*;
HCURSOR TvxLoadCursor(UINT id);
// WM_SIZE's wParam.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// Virtual keys of WM_KEYDOWN and WM_KEYUP (letters and digits are their
// upper-case ASCII codes).
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_CAPITAL = 0x14;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_NUMLOCK = 0x90;
inline constexpr UINT VK_SCROLL = 0x91;

// Notification codes in the high word of WM_COMMAND's wParam.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BN_DOUBLECLICKED = 5;
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_DBLCLK = 2;
inline constexpr UINT CBN_SETFOCUS = 3;
inline constexpr UINT CBN_KILLFOCUS = 4;
inline constexpr UINT CBN_EDITCHANGE = 5;
inline constexpr UINT CBN_EDITUPDATE = 6;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr UINT CBN_CLOSEUP = 8;
inline constexpr UINT CBN_SELENDOK = 9;
inline constexpr UINT CBN_SELENDCANCEL = 10;
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr UINT LBN_SETFOCUS = 4;
inline constexpr UINT LBN_KILLFOCUS = 5;
// WM_NOTIFY codes.
inline constexpr int UDN_DELTAPOS = -722;
inline constexpr int TTN_NEEDTEXT = -520;

// WM_NOTIFY's lParam points at this header (or a structure beginning with it).
struct NMHDR {
  class CWnd* hwndFrom = nullptr;
  UINT idFrom = 0;
  int code = 0;
};
// UDN_DELTAPOS: the up-down control's position and the step it is about to
// take; a nonzero answer refuses the step.
struct NMUPDOWN {
  NMHDR hdr;
  int iPos = 0;
  int iDelta = 0;
};
// TTN_NEEDTEXT: the handler fills the text; idFrom is the tool (a child's id).
struct NMTTDISPINFO {
  NMHDR hdr;
  std::string text;
};

// WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC, WM_CTLCOLORLISTBOX: sent to a control's
// parent before the control paints, with wParam pointing at this (where Win32
// passes the device context) and lParam the control. A nonzero answer (Win32's
// brush) gives the control the colours set here. Read-only and disabled edits
// ask with WM_CTLCOLORSTATIC, as on Win32.
struct CTvxCtlColor {
  COLORREF textColour = 0;
  COLORREF backColour = 0xFFFFFF;
  bool textSet = false;
  bool backSet = false;
  void SetTextColor(COLORREF c) {
    textColour = c;
    textSet = true;
  }
  void SetBkColor(COLORREF c) {
    backColour = c;
    backSet = true;
  }
};

// Packs two 16-bit values as Win32 does (low word first), and unpacks them
// as signed coordinates.
constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(hi & 0xFFFF) << 16) | static_cast<std::uint32_t>(lo & 0xFFFF));
}
constexpr WPARAM MAKEWPARAM(int lo, int hi) {
  return static_cast<WPARAM>(static_cast<std::uint32_t>(MAKELPARAM(lo, hi)));
}
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<short>(l & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<short>((l >> 16) & 0xFFFF); }
constexpr UINT LOWORD(std::uintptr_t v) { return static_cast<UINT>(v & 0xFFFF); }
constexpr UINT HIWORD(std::uintptr_t v) { return static_cast<UINT>((v >> 16) & 0xFFFF); }

// Window style bits.
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_POPUP = 0x80000000;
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
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_READONLY = 0x0800;
// Static styles.
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
// Combo box styles.
inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;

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
  virtual void Enable(bool on = true) {
    m_bEnabled = on;
    m_bEnableSet = true;
  }
  virtual void SetCheck(int check = 1) {
    m_nCheck = check;
    m_bCheckSet = true;
  }
  virtual void SetText(const std::string& text) {
    m_strText = text;
    m_bTextSet = true;
  }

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
  // Enters a command table's rows (`id`, `Last()`, `run(target, id)` and the
  // optional `update(target, ui)`) for `self`, the target being made. The
  // rows must outlive the target (a table in static storage).
  template <class Target, class Rows>
  void EnterCommandRows(Target& self, const Rows& rows) {
    for (const auto& row : rows) {
      OnCommandRange(row.id, row.Last(), [&self, &row](UINT id) { row.run(self, id); });
      if (row.update) OnUpdateRange(row.id, row.Last(), [&self, &row](CCmdUI& ui) { row.update(self, ui); });
    }
  }
  // The target's own maps only.
  bool DispatchOwnCommand(UINT id);
  bool DispatchOwnUpdate(CCmdUI& ui);
  bool HasOwnCommand(UINT id) const { return m_commands.count(id) != 0; }

 private:
  std::map<UINT, CommandHandler> m_commands;
  std::map<UINT, UpdateHandler> m_updates;
};

// A rectangle in pixels (or dialog units where a template says so); like a
// Win32 rectangle it holds its left and top edges but not its right and bottom.
struct CRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool PtInRect(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const CRect&) const = default;
};

struct CPoint {
  int x = 0, y = 0;
  bool operator==(const CPoint&) const = default;
};

struct CSize {
  int cx = 0, cy = 0;
  bool operator==(const CSize&) const = default;
};

// Scroll bars of a window (SB_HORZ, SB_VERT) and WM_HSCROLL/WM_VSCROLL's
// request codes (low word of wParam; the position is the high word).
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

// GetWindow's relations: siblings and children in Z order, top first.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_CHILD = 5;

class CWnd : public CCmdTarget {
  TVX_DECLARE_DYNAMIC(CWnd)
 public:
  using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;

  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Two-step creation: the object first, then the window. Makes a plain
  // child window (a Qt widget this layer paints through WM_PAINT) of the
  // class name, style, rectangle (pixels, in the parent) and id, and sends it
  // WM_CREATE; a window whose OnCreate answers -1 is destroyed again and
  // Create answers false.
  virtual bool Create(const std::string& className, const std::string& text, DWORD style, const CRect& rect,
                      CWnd* parent, UINT id);

  // Sends the message to the window's message map at once; answers its answer.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queues the message (TvxPostedMessages in modal.h): delivered in order from
  // the event loop, and dropped when the window is gone by then.
  bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // The message map first, then the virtual handler of a standard message,
  // then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Qt's own handling of the event behind the message being dispatched (at
  // most once per event); without such an event, DefWindowProc.
  LRESULT Default();

  // ---- virtual handlers of the standard messages (the base calls Default)
  virtual int OnCreate();
  virtual void OnDestroy() { Default(); }
  // After the window is gone (WM_NCDESTROY); objects that own themselves
  // delete themselves here.
  virtual void PostNcDestroy() {}
  virtual void OnSetFocus(CWnd* /*oldWnd*/) { Default(); }
  virtual void OnKillFocus(CWnd* /*newWnd*/) { Default(); }
  virtual void OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
  virtual void OnKeyUp(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
  virtual void OnChar(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
  virtual void OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  virtual void OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  virtual void OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  virtual void OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  virtual void OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  virtual void OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  virtual void OnRButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
  virtual void OnCaptureChanged(CWnd* /*newCapture*/) { Default(); }
  virtual void OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) { Default(); }
  virtual void OnPaint() { Default(); }
  virtual void OnShowWindow(bool /*show*/, UINT /*status*/) { Default(); }
  // WM_COMMAND from a child control (notification code, id, control): true
  // when handled; the base runs a command of that id for BN_CLICKED.
  virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY: true when handled, with the answer in result.
  virtual bool OnNotify(WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) { return false; }
  // A notification of this control (WM_COMMAND or WM_NOTIFY) that its parent
  // reflects back to it before handling it: true when the control handled
  // it, with the answer in result; the parent then does nothing more.
  virtual bool OnChildNotify(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) {
    return false;
  }

  // Window identity.
  int GetDlgCtrlID() const { return m_nID; }
  void SetDlgCtrlID(int id) { m_nID = id; }
  const std::string& GetClassName() const { return m_strClassName; }
  DWORD GetStyle() const { return m_dwStyle; }
  void ModifyStyle(DWORD remove, DWORD add) { m_dwStyle = (m_dwStyle & ~remove) | add; }
  CWnd* GetParent() const { return m_pParent; }
  // The window that would get the messages of this one's widget: the
  // outermost wrapper when the window is subclassed, else itself.
  CWnd* GetPermanent();
  // Registers the window as a child of the parent window object (not of its widget).
  void SetParent(CWnd* parent);
  const std::vector<CWnd*>& GetChildren() const { return m_children; }
  // A child window by control id, or null.
  CWnd* GetDlgItem(int id) const;
  // Z-order walks: GW_CHILD gives the topmost child, GW_HWNDNEXT the sibling
  // below, GW_HWNDPREV the one above, GW_HWNDFIRST and GW_HWNDLAST the ends;
  // null at the ends. A dialog's controls lie in template order, the first on
  // top, as Win32 creates them.
  CWnd* GetWindow(UINT relation) const;
  // Moves the window to the top of its siblings' Z order.
  void BringWindowToTop();

  // Text, state and visibility.
  virtual void SetWindowText(const std::string& text);
  virtual std::string GetWindowText() const;
  // A top-level window keeps itself enabled and disables what it holds
  // (menu bar, tool bars, client area): Qt would otherwise disable the dialogs
  // it owns too, as Win32 does not.
  void EnableWindow(bool enable = true);
  bool IsWindowEnabled() const;
  void ShowWindow(int command);
  bool IsWindowVisible() const;
  // Focus moves as by a program (Qt's OtherFocusReason). Answers the window
  // that had it.
  CWnd* SetFocus();
  bool HasFocus() const;
  // The window object that has the keyboard focus (the nearest one above the
  // focused widget), or null.
  static CWnd* GetFocus();
  void UpdateWindow();
  // Schedules a repaint of the rectangle (all when null); WM_PAINT follows.
  void InvalidateRect(const CRect* rect = nullptr);
  void Invalidate() { InvalidateRect(nullptr); }
  // Position and size relative to the parent window, in pixels.
  void MoveWindow(const CRect& rect);
  CRect GetWindowRect() const;
  // The client area: (0, 0) to the widget's size.
  CRect GetClientRect() const;
  // A point of the client area (a scroll window's viewport) on the screen.
  CPoint ClientToScreen(CPoint point) const;

  // The window's own scroll bars (made by Create with WS_HSCROLL or
  // WS_VSCROLL). The program sets range and position without a message; the
  // user's scrolling sends WM_VSCROLL or WM_HSCROLL with SB_THUMBPOSITION and
  // the new position, after the bar has moved.
  void SetScrollRange(int bar, int minPos, int maxPos);
  void GetScrollRange(int bar, int* minPos, int* maxPos) const;
  int SetScrollPos(int bar, int pos);
  int GetScrollPos(int bar) const;
  // The page size of a bar (the part of the range that shows at once).
  void SetScrollPage(int bar, int page);

  // The mouse cursor over the window (an IDC_ standard cursor); a
  // WM_SETCURSOR handler sets it as the mouse moves.
  void SetCursor(UINT standardCursor);
  // The same with one of the program's cursors; null changes nothing.
  void SetCursor(HCURSOR cursor);
  // The program's cursor shown over the window; null for a standard one.
  HCURSOR GetCursorResource() const;

  // Mouse capture: the window gets the mouse messages until released;
  // WM_CAPTURECHANGED goes to the window that loses it.
  CWnd* SetCapture();
  static bool ReleaseCapture();
  static CWnd* GetCapture();

  // Timers: WM_TIMER with the id every `elapse` milliseconds until killed.
  UINT SetTimer(UINT id, UINT elapse);
  bool KillTimer(UINT id);

  // Destroys the window: WM_DESTROY to the window, then to its children (a
  // container hears it before its controls), the widgets go, then
  // WM_NCDESTROY and PostNcDestroy from the children up. The object stays
  // unless PostNcDestroy deletes it.
  virtual void DestroyWindow();
  bool IsWindow() const { return m_pWidget != nullptr; }
  // Set from WM_DESTROY on, while the window is being destroyed.
  bool IsBeingDestroyed() const { return m_bDestroying; }
  // Whether focus changes inside the window still become WM_SETFOCUS and
  // WM_KILLFOCUS: not once it is being destroyed (a dialog: once it ended),
  // so that a control is not committed again on its way out.
  virtual bool SendsFocusMessages() const { return !m_bDestroying; }

  QWidget* GetWidget() const { return m_pWidget; }
  // Takes a widget to own; the object tracks its destruction and the event
  // bridge delivers its events as messages.
  void Attach(QWidget* widget, const std::string& className, DWORD style, int id);
  // Subclassing: this object takes over an existing control's window (made
  // by another object, a dialog's control for example): its messages reach
  // this object's handlers first, then the original owner's. Answers false
  // when the control has no window.
  bool SubclassWindow(CWnd* control);
  // SubclassWindow on the parent's child of that id.
  bool SubclassDlgItem(int id, CWnd* parent);
  // The object whose messages pass on to this one's (after SubclassWindow), or null.
  CWnd* GetSubclassed() const { return m_pSubclassed; }
  // The window object of a widget made by this layer, or null.
  static CWnd* FromWidget(const QWidget* widget);

 protected:
  // Command handlers by id (the WM_COMMAND virtual above has the same name).
  using CCmdTarget::OnCommand;
  // Adds a message-map entry. An entry for a message that already has one
  // (a base class's) is put in front of it: the newest runs, and reaches the
  // older one through CallBaseHandler.
  void OnMessage(UINT message, MessageHandler handler);
  // Inside a message-map handler: the next older entry of the same message,
  // else the virtual handler and DefWindowProc.
  LRESULT CallBaseHandler(WPARAM wParam, LPARAM lParam);
  // Called when the widget goes away without DestroyWindow.
  virtual void OnWidgetDestroyed() {}

 private:
  friend class CTvxEventBridge;
  void RemoveChild(CWnd* child);
  LRESULT RunHandlers(UINT message, WPARAM wParam, LPARAM lParam, size_t from);
  LRESULT DispatchStandard(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
  // Offers a child's notification to the child (OnChildNotify).
  bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  void SendDestroyTree();
  void ForgetChildWidgets();
  void NcDestroyTree();
  void ReleaseWidget(bool deleteNow);

  QWidget* m_pWidget = nullptr;
  std::string m_strClassName;
  DWORD m_dwStyle = 0;
  int m_nID = 0;
  CWnd* m_pParent = nullptr;
  CWnd* m_pSubclassed = nullptr;
  CWnd* m_pSubclassedBy = nullptr;
  bool m_bDestroying = false;
  std::vector<CWnd*> m_children;
  std::map<UINT, std::vector<MessageHandler>> m_messages;
  std::map<UINT, std::unique_ptr<class CTimerSlot>> m_timers;
  // Cleared when the object dies, so that queued messages find it gone.
  std::shared_ptr<bool> m_alive;

 public:
  // For posted messages: a flag that turns false when the object dies.
  std::weak_ptr<bool> GetAliveFlag() const { return m_alive; }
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
// Whether a modifier key (VK_SHIFT, VK_CONTROL, VK_MENU) is down: the high bit
// (0x8000) set when it is; for a lock key (VK_CAPITAL, VK_NUMLOCK, VK_SCROLL)
// the low bit (1) set while it is on; 0 for other keys.
short GetKeyState(int virtualKey);
// Whether a lock key is on: the X display's keyboard lights where the program
// runs on one, else the lock keys the program's windows have received since
// TvxWatchLockKeys (each press turns its lock over).
bool TvxIsLockKeyOn(UINT virtualKey);
// Starts following the lock keys the windows receive (once; the frames call it).
void TvxWatchLockKeys();
