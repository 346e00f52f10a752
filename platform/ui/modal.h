#pragma once
// Modal loops and what must wait for them: the modal depth (dialogs, message
// boxes, popup menus, drag and drop each count while they run), idle time
// (only outside every nested loop, so that the idle purge of deleted records
// never runs while a handler further down the stack holds records), and the
// queue of posted messages (delivered in order from the event loop, only to
// windows that still exist, and held back while the calculation's progress
// window pumps events). Popup menus and drag and drop run through services
// that tests replace, as the file dialogs do.
#include <memory>
#include <string>

#include "platform/ui/window.h"

class CMenu;
class CTvxDataObject;

// The window that was active when this began becomes the active window
// again when it ends, with the keyboard focus on the control that had it:
// a dialog, a message box or the calculation's progress window took both
// meanwhile, and the window manager need not hand them back (under some the
// main window then waits for a click before a shortcut works). Nothing
// happens when that window is gone or hidden, or when it has a focused
// control again (one the program chose meanwhile stays).
class CTvxFocusReturn {
 public:
  // The active window (a dialog that has just closed and whose opener is
  // not active again yet stands for the main window).
  CTvxFocusReturn();
  // The given top-level window, with the control that has its focus.
  explicit CTvxFocusReturn(const CWnd* window);
  ~CTvxFocusReturn();
  CTvxFocusReturn(const CTvxFocusReturn&) = delete;
  CTvxFocusReturn& operator=(const CTvxFocusReturn&) = delete;
  // Returns the focus now (the end does nothing more); without `activate`
  // the window is not brought to the front, for a user who went elsewhere
  // meanwhile: its control has the focus when the user comes back.
  void Return(bool activate = true);

 private:
  struct Saved;
  std::unique_ptr<Saved> m_saved;
};

// Whether the program is the one the user works in: one of its windows has
// the keyboard focus, or had it a moment ago (a window of its own closing
// hands the focus on through the window system).
bool TvxApplicationActive();

// Counts one modal loop for its lifetime; the window that opened it gets
// the focus back at its end.
class CTvxModalScope {
 public:
  CTvxModalScope();
  ~CTvxModalScope();
  CTvxModalScope(const CTvxModalScope&) = delete;
  CTvxModalScope& operator=(const CTvxModalScope&) = delete;

 private:
  CTvxFocusReturn m_focusReturn;
};
// How many modal loops run now.
int TvxModalDepth();
// How many modal loops were ever entered (tells whether a handler ran one).
unsigned TvxModalSerial();

// Holds posted messages back for its lifetime (the progress window's pump);
// they follow, in order, once the last hold ends.
class CTvxHoldPostedMessages {
 public:
  CTvxHoldPostedMessages();
  ~CTvxHoldPostedMessages();
  CTvxHoldPostedMessages(const CTvxHoldPostedMessages&) = delete;
  CTvxHoldPostedMessages& operator=(const CTvxHoldPostedMessages&) = delete;
};
bool TvxPostedMessagesHeld();

// Queues a message for the window (CWnd::PostMessage). A window that had a
// widget when the message was posted gets it only while the widget lives.
bool TvxPostWindowMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);
// How many posted messages wait.
int TvxPendingPostedMessages();

// Whether idle processing may run now: no modal loop, no held messages.
bool TvxIdleAllowed();

// TrackPopupMenu's flags.
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// Shows a popup menu at a screen point and answers the chosen command id
// (0 when none was chosen). Before it opens, the owner's update handlers set
// the items' states.
class ITvxPopupMenuService {
 public:
  virtual ~ITvxPopupMenuService() = default;
  virtual UINT TrackPopupMenu(CMenu& menu, UINT flags, int x, int y, CWnd* owner) = 0;
};
ITvxPopupMenuService* TvxSetPopupMenuService(ITvxPopupMenuService* service);
ITvxPopupMenuService& TvxPopupMenus();

// Drop effects.
inline constexpr DWORD DROPEFFECT_NONE = 0;
inline constexpr DWORD DROPEFFECT_COPY = 1;
inline constexpr DWORD DROPEFFECT_MOVE = 2;
inline constexpr DWORD DROPEFFECT_LINK = 4;

// Runs a drag of the data and answers the effect the drop took (NONE when
// cancelled).
class ITvxDragDropService {
 public:
  virtual ~ITvxDragDropService() = default;
  virtual DWORD DoDragDrop(const CTvxDataObject& data, DWORD allowedEffects, CWnd* source) = 0;
};
ITvxDragDropService* TvxSetDragDropService(ITvxDragDropService* service);
ITvxDragDropService& TvxDragDrop();

// The receiving side of drag and drop (COleDropTarget's part): a window
// registered with TvxRegisterDropTarget hears a drag that enters, moves over
// and leaves it, and the drop. The answers are the effect the window would
// take (DROPEFFECT_NONE refuses). Points are client pixels; keys MK_ flags.
class ITvxDropTarget {
 public:
  virtual ~ITvxDropTarget() = default;
  virtual DWORD OnDragEnter(CWnd& wnd, const CTvxDataObject& data, DWORD keys, CPoint point) = 0;
  virtual DWORD OnDragOver(CWnd& wnd, const CTvxDataObject& data, DWORD keys, CPoint point) = 0;
  virtual void OnDragLeave(CWnd& wnd) = 0;
  virtual bool OnDrop(CWnd& wnd, const CTvxDataObject& data, DWORD effect, CPoint point) = 0;
};
// Makes the window accept drops for the target (null: no longer); the
// target is not owned and must outlive the registration.
bool TvxRegisterDropTarget(CWnd& wnd, ITvxDropTarget* target);
// The target of a window, or null.
ITvxDropTarget* TvxFindDropTarget(const CWnd& wnd);
