#pragma once
// Frames: menus built from menu resources with update handlers and status
// prompts, accelerators, the tool bar and status bar, the MDI main window
// with its document child frames, window placement, dropped files and the
// splash window.
#include <QAction>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui_resources.h"
#include "platform/ui/window.h"

class QMenu;
class QLabel;
class QAction;
class CFrameWnd;

// The creation values a frame may change before its window is made (sizes in
// pixels; 0 leaves the layer's default).
struct CREATESTRUCT {
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD style = 0;
};

// Menu item flags of AppendMenu, EnableMenuItem and CheckMenuItem.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// A menu over a Qt menu: items by command id and position.
class CMenu {
 public:
  CMenu(QMenu* menu, CFrameWnd* owner);
  // An empty popup menu of its own (CreatePopupMenu, LoadMenu, AppendMenu),
  // shown with TrackPopupMenu.
  CMenu();
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // Adds the resource's items (popups become sub-menus).
  void Load(const std::vector<TvxMenuItem>& items);
  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  // 0 for a separator, -1 for a popup.
  int GetMenuItemID(int index) const;
  std::string GetMenuString(int index) const;
  bool IsEnabled(int index) const;
  bool IsChecked(int index) const;
  CMenu* GetSubMenu(int index) const;
  // The position of a command's item, or -1.
  int FindCommand(UINT id) const;
  // Removes the item of a command; false when there is none.
  bool DeleteMenu(UINT id);
  // Removes the separator at a position; false when there is none there.
  bool DeleteSeparatorAt(int index);
  // Inserts a command item before the position (at the end for -1).
  void InsertMenu(int index, UINT id, const std::string& text);
  // Runs the update handlers of every item, as before the menu is shown.
  void UpdateItems();
  // The same through another target's route (a popup menu's owner).
  void UpdateItems(CCmdTarget& target);
  QMenu* GetQMenu() const { return m_pMenu; }

  // ---- popup menus
  bool CreatePopupMenu() { return m_pMenu != nullptr; }
  // The items of a menu resource (its first popup's, when it has popups, as
  // a context menu resource holds one popup).
  bool LoadMenu(UINT resourceId);
  bool AppendMenu(UINT flags, UINT id = 0, const std::string& text = std::string());
  bool EnableMenuItem(UINT id, UINT flags);
  bool CheckMenuItem(UINT id, UINT flags);
  // Shows the menu at the screen point through the popup-menu service (a
  // modal loop). The owner's update handlers set the items first. With
  // TPM_RETURNCMD the chosen id is answered; otherwise it goes to the owner
  // as WM_COMMAND and the answer is whether an item was chosen.
  UINT TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);
  // The command id of the item that shows the given text, 0 when none (tests).
  UINT FindCommandByText(const std::string& text) const;

 private:
  struct Entry {
    UINT id = 0;
    int kind = 0;  // TvxMenuItem::Kind
    QPointer<QAction> action;
    std::unique_ptr<CMenu> sub;
  };
  QAction* MakeAction(UINT id, const std::string& text);
  QMenu* m_pMenu;
  CFrameWnd* m_pOwner;
  std::vector<Entry> m_items;
  std::unique_ptr<QMenu> m_pOwnMenu;
};

// The place of the message pane in a main status bar's indicators, and the
// key-state panes (caps, num and scroll lock) that the frame keeps up to date.
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;

class CStatusBar : public CWnd {
  TVX_DECLARE_DYNAMIC(CStatusBar)
 public:
  CStatusBar() = default;
  bool Create(CFrameWnd* parent);
  // A status bar inside a window (a draw frame's own), with its id.
  bool CreateChild(CWnd* parent, UINT id);
  // The panes: the string of each id is its first text and sets its width
  // (an indicator such as "000000"). In the main window's bar they follow the
  // message pane at its right end (ID_SEPARATOR stands for the message pane).
  bool SetIndicators(const std::vector<UINT>& ids);
  int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
  // The pane of an indicator id, or -1.
  int CommandToIndex(UINT id) const;
  // The update handlers of the panes' ids on the target decide each pane:
  // enabled it shows its text, disabled it stands empty.
  void UpdatePanes(CCmdTarget& target);
  // Shows or hides the whole bar with its panes; whether it is shown (when
  // its window is).
  void ShowBar(bool show);
  bool IsBarVisible() const;
  void SetPaneText(int index, const std::string& text);
  std::string GetPaneText(int index) const;
  // Without a border the pane reads as a label.
  void SetPaneBorder(int index, bool border);
  // The height the bar needs.
  int GetBarHeight() const;
  // The message pane.
  void SetWindowText(const std::string& text) override;
  std::string GetWindowText() const override;

 private:
  std::vector<QPointer<QLabel>> m_panes;
  std::vector<UINT> m_ids;
};

class CToolBar : public CWnd {
  TVX_DECLARE_DYNAMIC(CToolBar)
 public:
  CToolBar() = default;
  bool Create(CFrameWnd* parent, UINT id);
  // A tool bar inside a window (a view's own bar); its buttons run their
  // commands on the target.
  bool CreateChild(CWnd* parent, CCmdTarget* target, UINT id);
  // The size the buttons need.
  CSize CalcFixedLayout() const;
  // Buttons of a tool-bar resource: the embedded picture file or the icon
  // theme's picture the resource names; the text after the newline of the command's string is
  // the button's tool tip (and its face when there is no picture).
  bool LoadToolBar(UINT resourceId);
  // Runs the update handlers of the buttons.
  void UpdateButtons();
  int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
  bool IsButtonEnabled(int index) const;
  bool HasButtonIcon(int index) const;
  std::string GetButtonTip(int index) const;

 private:
  CCmdTarget* m_pTarget = nullptr;
  // Guarded: the buttons go with the tool bar's widget, which can be gone
  // while an idle update still runs.
  std::vector<std::pair<UINT, QPointer<QAction>>> m_buttons;
};

// A placement as the frame reports and takes it.
struct TvxWindowPlacement {
  UINT flags = 0;  // 2: restore to maximised
  int showCmd = SW_SHOWNORMAL;
  CRect normal;
};
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

class CFrameWnd : public CWnd {
  TVX_DECLARE_DYNAMIC(CFrameWnd)
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Menu, accelerators, icon and title of the resource id; the title from
  // the string of the id when there is one.
  virtual bool LoadFrame(UINT resourceId, CWnd* parent = nullptr);
  CMenu* GetMenu() const { return m_pMenu.get(); }
  // Replaces the menu bar by a menu resource (the programs' document menu
  // while a document is open); false without that resource.
  bool SetMenuResource(UINT menuId);
  UINT GetMenuResourceId() const { return m_nMenuId; }
  // Runs a command the way the menu, an accelerator or a tool-bar button
  // would: the input of the focused control is finished first.
  bool ExecuteMenuCommand(UINT id);
  // Before a command of the menu, an accelerator or the tool bar runs, or
  // the frame closes (command 0): the control with the focus inside the
  // frame finishes what the user typed or chose (a grid cell is stored as
  // leaving it stores it). False when it was refused and kept: the command
  // does not run, the frame stays.
  virtual bool FinishInputFor(UINT command);
  // Runs the command of a key of the frame's accelerator table ("Ctrl+Z");
  // false when the key has none or the command is disabled.
  bool TranslateAccelerator(const std::string& keys);
  // Shows the prompt of a command in the status bar (menu hover).
  virtual void ShowCommandPrompt(UINT /*id*/) {}
  // A menu of the frame is about to open, before its items are updated.
  virtual void OnInitMenuPopup(CMenu& /*menu*/) {}

  bool GetWindowPlacement(TvxWindowPlacement& wp) const;
  bool SetWindowPlacement(const TvxWindowPlacement& wp);
  // The tool bars' and docked panes' places, sizes and visibility and the
  // status bar's visibility, kept in the application profile under the
  // name; Load answers false (and changes nothing) when none is kept or
  // what is kept cannot be read.
  bool SaveBarState(const std::string& profileName) const;
  bool LoadBarState(const std::string& profileName);

  // Dropped files reach OnDropFiles.
  void DragAcceptFiles(bool accept = true);
  virtual void OnDropFiles(const std::vector<std::string>& /*paths*/) {}
  // The close box: the frame decides (default: destroy).
  virtual void OnClose() { DestroyWindow(); }
  // The close box and WM_CLOSE: the focused control's input first, then OnClose.
  void CloseByUser();
  // Idle-time updates (tool-bar buttons).
  virtual void OnIdleUpdate() {}
  // The menu goes with the window.
  void DestroyWindow() override;

 protected:
  void OnWidgetDestroyed() override;
  std::unique_ptr<CMenu> m_pMenu;
  UINT m_nResourceId = 0;
  UINT m_nMenuId = 0;
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  TVX_DECLARE_DYNAMIC(CMDIFrameWnd)
 public:
  CMDIFrameWnd() = default;
  ~CMDIFrameWnd() override;
  bool LoadFrame(UINT resourceId, CWnd* parent = nullptr) override;

  // The active document frame, or null.
  CMDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
  // Commands go to the active document frame (its view, its document, the
  // frame), then to this frame, then to the application.
  bool OnCmdMsg(UINT id) override;
  bool OnUpdateCmdUI(CCmdUI& ui) override;
  bool HasCommandHandler(UINT id) override;
  void MDIActivate(CMDIChildWnd* child);
  const std::vector<CMDIChildWnd*>& GetChildFrames() const { return m_childFrames; }
  // Window arrangement: cascade, tile, arrange icons.
  void MDICascade();
  void MDITile();
  void MDIIconArrange();
  // Adds a child frame's window to the MDI area (CMDIChildWnd::Create calls it).
  void AddChildFrame(CMDIChildWnd* child);
  void RemoveChildFrame(CMDIChildWnd* child);
  // The window menu (the popup that holds the arrange commands) lists the
  // document frames below a separator, "&1 title" onward, the active one
  // checked; choosing one activates it.
  void OnInitMenuPopup(CMenu& menu) override;
  static constexpr UINT kFirstChildCommand = 0xFF00;
  static constexpr int kMaxListedChildren = 9;

 private:
  std::vector<CMDIChildWnd*> m_childFrames;
  CMDIChildWnd* m_pActiveChild = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
  TVX_DECLARE_DYNAMIC(CMDIChildWnd)
 public:
  CMDIChildWnd() = default;
  ~CMDIChildWnd() override;
  // Makes the child frame in the MDI area with the content widget's window;
  // PreCreateWindow may set its size first or refuse it.
  bool Create(CMDIFrameWnd* frame, const std::string& title);
  virtual bool PreCreateWindow(CREATESTRUCT& /*cs*/) { return true; }
  CMDIFrameWnd* GetMDIFrame() const { return m_pFrame; }
  // The content of the frame (the view's window), owned by the frame.
  void SetContent(CWnd* content);
  CWnd* GetContent() const { return m_pContent; }
  // The title bar marks a document with unsaved changes ("*" after its
  // title); the window's text stays the title alone.
  void SetModifiedMark(bool modified);
  bool HasModifiedMark() const;
  virtual void ActivateFrame(int showCommand = -1);
  void DestroyWindow() override;
  // Commands: the view (the content) first, then the document, then this
  // frame's own handlers; the main frame routes through here first.
  bool OnCmdMsg(UINT id) override;
  bool OnUpdateCmdUI(CCmdUI& ui) override;
  bool HasCommandHandler(UINT id) override;

 protected:
  // The document's part of the routing (frames that show a document).
  virtual bool DocumentCommand(UINT /*id*/) { return false; }
  virtual bool DocumentUpdate(CCmdUI& /*ui*/) { return false; }
  virtual bool DocumentHasCommand(UINT /*id*/) { return false; }

 private:
  CMDIFrameWnd* m_pFrame = nullptr;
  CWnd* m_pContent = nullptr;
};

// A pane docked at a side of a frame with a caption (the control bar of the
// help pane). The window is the pane's inside; the pane itself is shown and
// hidden with ShowBar.
class CDockBar : public CWnd {
  TVX_DECLARE_DYNAMIC(CDockBar)
 public:
  CDockBar() = default;
  ~CDockBar() override;
  // The pane starts `width` pixels wide; the user widens it.
  bool CreateBar(CFrameWnd* frame, const std::string& caption, UINT id, bool right, int width = kDefaultWidth);
  void ShowBar(bool show);
  static constexpr int kDefaultWidth = 170;
  // Not hidden itself (it shows as soon as its frame does).
  bool IsBarVisible() const;

 private:
  QPointer<QWidget> m_pDock;
};

// A pop-up with a picture that closes itself after the given time.
class CSplashWnd : public CWnd {
  TVX_DECLARE_DYNAMIC(CSplashWnd)
 public:
  // Shown and painted at once; false without the icon resource.
  bool Create(UINT iconId, UINT milliseconds);
};

// A plain window that shows a text (a document frame's content until the
// programs' views exist).
class CTextWnd : public CWnd {
  TVX_DECLARE_DYNAMIC(CTextWnd)
 public:
  explicit CTextWnd(CWnd* parent);
  void SetWindowText(const std::string& text) override;
  std::string GetWindowText() const override;
};
