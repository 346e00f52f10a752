#include "platform/ui/frame.h"

#include "platform/ui/image_list.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSet>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStyle>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

#include "platform/core/profile.h"
#include "platform/core/resources.h"
#include "platform/ui/application.h"
#include "platform/ui/modal.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/spread_sheet.h"

TVX_IMPLEMENT_DYNAMIC(CStatusBar, CWnd)
TVX_IMPLEMENT_DYNAMIC(CToolBar, CWnd)
TVX_IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
TVX_IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
TVX_IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)
TVX_IMPLEMENT_DYNAMIC(CSplashWnd, CWnd)
TVX_IMPLEMENT_DYNAMIC(CTextWnd, CWnd)

namespace {

// The frame's Qt window: the close box and dropped files reach the frame.
class TvxQMainWindow : public QMainWindow {
 public:
  explicit TvxQMainWindow(CFrameWnd* owner) : m_pOwner(owner) {}
  void ForgetOwner() { m_pOwner = nullptr; }

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    TvxGuardHandler([this] {
      if (m_pOwner) m_pOwner->CloseByUser();
    });
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
  }
  void dropEvent(QDropEvent* e) override {
    std::vector<std::string> paths;
    for (const QUrl& url : e->mimeData()->urls())
      if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    TvxGuardHandler([&] {
      if (m_pOwner && !paths.empty()) m_pOwner->OnDropFiles(paths);
    });
    e->acceptProposedAction();
  }

 private:
  CFrameWnd* m_pOwner;
};

class TvxQMdiSubWindow : public QMdiSubWindow {
 public:
  explicit TvxQMdiSubWindow(CMDIChildWnd* owner) : m_pOwner(owner) {}
  void ForgetOwner() { m_pOwner = nullptr; }

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    TvxGuardHandler([this] {
      if (m_pOwner) m_pOwner->CloseByUser();
    });
  }

 private:
  CMDIChildWnd* m_pOwner;
};

// The tool tip of a command: its string after the newline.
std::string TipOf(UINT id) {
  std::string s = TvxLoadString(id);
  const size_t nl = s.find('\n');
  return nl == std::string::npos ? std::string() : s.substr(nl + 1);
}

// A tool-bar picture: the program's own or the desktop theme's.
QIcon ToolBarIcon(const std::string& name) { return TvxFindPicture(name); }

QMainWindow* MainWindowOf(const CWnd* wnd) { return wnd ? qobject_cast<QMainWindow*>(wnd->GetWidget()) : nullptr; }

// The keys of the frames' accelerators. On Win32 the message loop translates
// accelerators before the focused control sees the key, so the frame's Undo,
// Copy and Paste reach the document (and through it the control) even when an
// edit has the focus; Qt lets an edit claim such keys first (shortcut
// override). This filter refuses that claim for accelerator keys; where no
// accelerator of the active window matches (a dialog), the key still goes to
// the control.
class CTvxAcceleratorKeys : public QObject {
 public:
  void Add(const QKeySequence& keys) {
    if (!keys.isEmpty()) m_keys.insert(Code(keys[0]));
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (!m_keys.contains(Code(key->keyCombination()))) return false;
    key->ignore();
    return true;
  }

 private:
  static int Code(QKeyCombination k) { return static_cast<int>(k.key()) | static_cast<int>(k.keyboardModifiers()); }
  QSet<int> m_keys;
};

CTvxAcceleratorKeys& AcceleratorKeys() {
  static auto* keys = [] {
    auto* k = new CTvxAcceleratorKeys;
    QCoreApplication::instance()->installEventFilter(k);
    return k;
  }();
  return *keys;
}

}  // namespace

// ---- menus

CMenu::CMenu() : m_pMenu(nullptr), m_pOwner(nullptr), m_pOwnMenu(std::make_unique<QMenu>()) {
  m_pMenu = m_pOwnMenu.get();
}

CMenu::CMenu(QMenu* menu, CFrameWnd* owner) : m_pMenu(menu), m_pOwner(owner) {
  QObject::connect(menu, &QMenu::aboutToShow, TvxGuardedSlot([this]() {
                     if (m_pOwner) m_pOwner->OnInitMenuPopup(*this);
                     UpdateItems();
                   }));
  // A closed menu leaves no item's prompt behind: the frame shows its idle
  // prompt again (prompt of no command).
  QObject::connect(menu, &QMenu::aboutToHide, TvxGuardedSlot([owner]() {
                     if (owner) owner->ShowCommandPrompt(0);
                   }));
}

CMenu::~CMenu() {
  // Sub-menus belong to their Qt parent menu; the items go first.
  m_items.clear();
}

QAction* CMenu::MakeAction(UINT id, const std::string& text) {
  auto* action = new QAction(QString::fromStdString(text), m_pMenu);
  action->setData(id);
  CFrameWnd* owner = m_pOwner;
  QObject::connect(action, &QAction::triggered, TvxGuardedSlot([owner, id]() {
                     if (owner) owner->ExecuteMenuCommand(id);
                   }));
  QObject::connect(action, &QAction::hovered, TvxGuardedSlot([owner, id]() {
                     if (owner) owner->ShowCommandPrompt(id);
                   }));
  return action;
}

void CMenu::Load(const std::vector<TvxMenuItem>& items) {
  for (const auto& item : items) {
    Entry e;
    e.kind = item.kind;
    e.id = item.id;
    if (item.kind == TvxMenuItem::separator) {
      e.action = m_pMenu->addSeparator();
    } else if (item.kind == TvxMenuItem::popup) {
      QMenu* sub = m_pMenu->addMenu(QString::fromStdString(item.text));
      e.action = sub->menuAction();
      e.sub = std::make_unique<CMenu>(sub, m_pOwner);
      e.sub->Load(item.items);
    } else {
      e.action = MakeAction(item.id, item.text);
      m_pMenu->addAction(e.action);
    }
    m_items.push_back(std::move(e));
  }
}

int CMenu::GetMenuItemID(int index) const {
  if (index < 0 || index >= GetMenuItemCount()) return 0;
  const Entry& e = m_items[static_cast<size_t>(index)];
  if (e.kind == TvxMenuItem::popup) return -1;
  return e.kind == TvxMenuItem::separator ? 0 : static_cast<int>(e.id);
}

std::string CMenu::GetMenuString(int index) const {
  if (index < 0 || index >= GetMenuItemCount()) return {};
  return m_items[static_cast<size_t>(index)].action->text().toStdString();
}

bool CMenu::IsEnabled(int index) const {
  return index >= 0 && index < GetMenuItemCount() && m_items[static_cast<size_t>(index)].action->isEnabled();
}

bool CMenu::IsChecked(int index) const {
  return index >= 0 && index < GetMenuItemCount() && m_items[static_cast<size_t>(index)].action->isChecked();
}

CMenu* CMenu::GetSubMenu(int index) const {
  if (index < 0 || index >= GetMenuItemCount()) return nullptr;
  return m_items[static_cast<size_t>(index)].sub.get();
}

int CMenu::FindCommand(UINT id) const {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].kind == TvxMenuItem::item && m_items[i].id == id) return static_cast<int>(i);
  return -1;
}

bool CMenu::DeleteMenu(UINT id) {
  const int index = FindCommand(id);
  if (index < 0) return false;
  QAction* action = m_items[static_cast<size_t>(index)].action;
  m_pMenu->removeAction(action);
  action->deleteLater();
  m_items.erase(m_items.begin() + index);
  return true;
}

bool CMenu::DeleteSeparatorAt(int index) {
  if (index < 0 || index >= GetMenuItemCount() || m_items[static_cast<size_t>(index)].kind != TvxMenuItem::separator)
    return false;
  QAction* action = m_items[static_cast<size_t>(index)].action;
  m_pMenu->removeAction(action);
  action->deleteLater();
  m_items.erase(m_items.begin() + index);
  return true;
}

void CMenu::InsertMenu(int index, UINT id, const std::string& text) {
  Entry e;
  e.kind = TvxMenuItem::item;
  e.id = id;
  e.action = MakeAction(id, text);
  if (index < 0 || index >= GetMenuItemCount()) {
    m_pMenu->addAction(e.action);
    m_items.push_back(std::move(e));
  } else {
    m_pMenu->insertAction(m_items[static_cast<size_t>(index)].action, e.action);
    m_items.insert(m_items.begin() + index, std::move(e));
  }
}

void CMenu::UpdateItems() {
  if (m_pOwner) UpdateItems(*m_pOwner);
}

void CMenu::UpdateItems(CCmdTarget& target) {
  for (int i = 0; i < GetMenuItemCount(); ++i) {
    Entry& e = m_items[static_cast<size_t>(i)];
    if (e.kind != TvxMenuItem::item) continue;
    const UINT id = e.id;
    const int before = GetMenuItemCount();
    const QAction* shown = e.action;
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_pMenu = this;
    ui.m_nIndex = i;
    target.UpdateCommand(ui);
    if (ui.m_nIndex != i) {
      // The handler rebuilt its items (the recent-file list) and left the
      // index on the last one it made: go on after that one.
      i = ui.m_nIndex;
      continue;
    }
    if (GetMenuItemCount() != before || i >= GetMenuItemCount() || m_items[static_cast<size_t>(i)].id != id ||
        m_items[static_cast<size_t>(i)].action != shown) {
      // Rebuilt without saying where it ended: skip the items that follow
      // with the next ids.
      while (i + 1 < GetMenuItemCount() && m_items[static_cast<size_t>(i + 1)].kind == TvxMenuItem::item &&
             m_items[static_cast<size_t>(i + 1)].id > id && m_items[static_cast<size_t>(i + 1)].id <= id + 16)
        ++i;
      continue;
    }
    QAction* action = m_items[static_cast<size_t>(i)].action;
    if (!action) continue;
    action->setEnabled(ui.m_bEnabled);
    if (ui.m_bCheckSet) {
      // A menu item shows a mark only while checked, as on Win32 (a
      // checkable Qt item would show an empty box when clear).
      action->setCheckable(ui.m_nCheck != 0);
      action->setChecked(ui.m_nCheck != 0);
    }
    if (ui.m_bTextSet) action->setText(QString::fromStdString(ui.m_strText));
  }
}

bool CMenu::LoadMenu(UINT resourceId) {
  const TvxMenuResource* res = TvxFindMenu(resourceId);
  if (!res) return false;
  const bool onePopup = !res->items.empty() && res->items.front().kind == TvxMenuItem::popup;
  Load(onePopup ? res->items.front().items : res->items);
  return true;
}

bool CMenu::AppendMenu(UINT flags, UINT id, const std::string& text) {
  Entry e;
  e.id = id;
  if (flags & MF_SEPARATOR) {
    e.kind = TvxMenuItem::separator;
    e.action = m_pMenu->addSeparator();
  } else {
    e.kind = TvxMenuItem::item;
    e.action = MakeAction(id, text);
    m_pMenu->addAction(e.action);
    e.action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    if (flags & MF_CHECKED) {
      e.action->setCheckable(true);
      e.action->setChecked(true);
    }
  }
  m_items.push_back(std::move(e));
  return true;
}

bool CMenu::EnableMenuItem(UINT id, UINT flags) {
  const int i = FindCommand(id);
  if (i < 0) return false;
  m_items[static_cast<size_t>(i)].action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
  return true;
}

bool CMenu::CheckMenuItem(UINT id, UINT flags) {
  const int i = FindCommand(id);
  if (i < 0) return false;
  QAction* a = m_items[static_cast<size_t>(i)].action;
  a->setCheckable(flags & MF_CHECKED);
  a->setChecked(flags & MF_CHECKED);
  return true;
}

UINT CMenu::FindCommandByText(const std::string& text) const {
  for (const Entry& e : m_items)
    if (e.kind == TvxMenuItem::item && e.action && e.action->text().toStdString() == text) return e.id;
  return 0;
}

UINT CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner) {
  if (owner) UpdateItems(*owner);
  UINT chosen = 0;
  {
    CTvxModalScope modal;
    chosen = TvxPopupMenus().TrackPopupMenu(*this, flags, x, y, owner);
  }
  if (flags & TPM_RETURNCMD) return chosen;
  if (chosen != 0 && owner) owner->SendMessage(WM_COMMAND, chosen, 0);
  return chosen != 0 ? 1 : 0;
}

// ---- status bar and tool bar

bool CStatusBar::Create(CFrameWnd* parent) {
  QMainWindow* main = MainWindowOf(parent);
  if (!main) return false;
  auto* label = new QLabel(main->statusBar());
  label->setTextFormat(Qt::PlainText);
  main->statusBar()->addWidget(label, 1);
  Attach(label, "msctls_statusbar32", WS_CHILD | WS_VISIBLE, 0xE801);
  SetParent(parent);
  return true;
}

bool CStatusBar::CreateChild(CWnd* parent, UINT id) {
  if (!parent || !parent->GetWidget() || GetWidget()) return false;
  auto* bar = new QStatusBar(parent->GetWidget());
  bar->setSizeGripEnabled(false);
  Attach(bar, "msctls_statusbar32", WS_CHILD | WS_VISIBLE, static_cast<int>(id));
  SetParent(parent);
  return true;
}

// The Qt bar: a child bar's own widget, or the main window's bar that holds
// the message pane.
static QStatusBar* QtBarOf(QWidget* widget, bool* main = nullptr) {
  if (auto* bar = qobject_cast<QStatusBar*>(widget)) {
    if (main) *main = false;
    return bar;
  }
  if (main) *main = true;
  return widget ? qobject_cast<QStatusBar*>(widget->parentWidget()) : nullptr;
}

bool CStatusBar::SetIndicators(const std::vector<UINT>& ids) {
  bool main = false;
  QStatusBar* bar = QtBarOf(GetWidget(), &main);
  if (!bar) return false;
  for (const QPointer<QLabel>& pane : m_panes) delete pane.data();
  m_panes.clear();
  m_ids.clear();
  for (UINT id : ids) {
    if (main && id == ID_SEPARATOR) continue;
    auto* pane = new QLabel(QString::fromStdString(TvxLoadString(id)), bar);
    pane->setTextFormat(Qt::PlainText);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + 8);
    pane->setAlignment(Qt::AlignCenter);
    // The main bar's panes keep their place when a message is shown.
    if (main)
      bar->addPermanentWidget(pane);
    else
      bar->addWidget(pane);
    m_panes.emplace_back(pane);
    m_ids.push_back(id);
  }
  return true;
}

int CStatusBar::CommandToIndex(UINT id) const {
  const auto it = std::find(m_ids.begin(), m_ids.end(), id);
  return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

void CStatusBar::UpdatePanes(CCmdTarget& target) {
  for (size_t i = 0; i < m_ids.size() && i < m_panes.size(); ++i) {
    if (!m_panes[i]) continue;
    CCmdUI ui;
    ui.m_nID = m_ids[i];
    target.UpdateCommand(ui);
    const QString text = ui.m_bEnabled ? QString::fromStdString(TvxLoadString(m_ids[i])) : QString();
    if (m_panes[i]->text() != text) m_panes[i]->setText(text);
  }
}

void CStatusBar::ShowBar(bool show) {
  if (QStatusBar* bar = QtBarOf(GetWidget())) bar->setVisible(show);
}

bool CStatusBar::IsBarVisible() const {
  const QStatusBar* bar = QtBarOf(GetWidget());
  return bar && !bar->isHidden() && !GetWidget()->isHidden();
}

void CStatusBar::SetPaneText(int index, const std::string& text) {
  if (index < 0 || index >= GetPaneCount() || !m_panes[static_cast<size_t>(index)]) return;
  m_panes[static_cast<size_t>(index)]->setText(QString::fromStdString(text));
}

std::string CStatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= GetPaneCount() || !m_panes[static_cast<size_t>(index)]) return {};
  return m_panes[static_cast<size_t>(index)]->text().toStdString();
}

void CStatusBar::SetPaneBorder(int index, bool border) {
  if (index < 0 || index >= GetPaneCount() || !m_panes[static_cast<size_t>(index)]) return;
  m_panes[static_cast<size_t>(index)]->setFrameStyle(border ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

int CStatusBar::GetBarHeight() const {
  QWidget* bar = GetWidget();
  return bar ? bar->sizeHint().height() : 0;
}

void CStatusBar::SetWindowText(const std::string& text) {
  if (auto* label = qobject_cast<QLabel*>(GetWidget()))
    label->setText(QString::fromStdString(text));
  else if (auto* bar = qobject_cast<QStatusBar*>(GetWidget()))
    bar->showMessage(QString::fromStdString(text));
}

std::string CStatusBar::GetWindowText() const {
  if (auto* bar = qobject_cast<QStatusBar*>(GetWidget())) return bar->currentMessage().toStdString();
  auto* label = qobject_cast<QLabel*>(GetWidget());
  return label ? label->text().toStdString() : std::string();
}

bool CToolBar::Create(CFrameWnd* parent, UINT id) {
  QMainWindow* main = MainWindowOf(parent);
  if (!main) return false;
  // A further bar docks on a row of its own, so that each shows all its
  // buttons in a window of ordinary width.
  if (!main->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly).empty()) main->addToolBarBreak();
  auto* bar = new QToolBar(main);
  // The name by which the saved bar state finds the bar again.
  bar->setObjectName(QString::fromStdString("toolbar-" + std::to_string(id)));
  main->addToolBar(bar);
  Attach(bar, "ToolbarWindow32", WS_CHILD | WS_VISIBLE, static_cast<int>(id));
  SetParent(parent);
  m_pTarget = parent;
  return true;
}

bool CToolBar::CreateChild(CWnd* parent, CCmdTarget* target, UINT id) {
  if (!parent || !parent->GetWidget() || GetWidget()) return false;
  auto* bar = new QToolBar(parent->GetWidget());
  bar->setIconSize(QSize(16, 16));
  Attach(bar, "ToolbarWindow32", WS_CHILD | WS_VISIBLE, static_cast<int>(id));
  SetParent(parent);
  m_pTarget = target;
  return true;
}

CSize CToolBar::CalcFixedLayout() const {
  QWidget* bar = GetWidget();
  if (!bar) return {};
  const QSize size = bar->sizeHint();
  return {size.width(), size.height()};
}

bool CToolBar::LoadToolBar(UINT resourceId) {
  auto* bar = qobject_cast<QToolBar*>(GetWidget());
  const TvxToolBarResource* res = TvxFindToolBar(resourceId);
  if (!bar || !res) return false;
  for (size_t i = 0; i < res->buttons.size(); ++i) {
    const UINT id = res->buttons[i];
    if (id == 0) {
      bar->addSeparator();
      continue;
    }
    std::string tip = TipOf(id);
    auto* action = bar->addAction(QString::fromStdString(tip.empty() ? std::to_string(id) : tip));
    action->setToolTip(QString::fromStdString(tip));
    const std::string& iconName = i < res->icons.size() ? res->icons[i] : std::string();
    if (!iconName.empty()) action->setIcon(ToolBarIcon(iconName));
    CCmdTarget* target = m_pTarget;
    QObject::connect(action, &QAction::triggered, TvxGuardedSlot([target, id]() {
                       if (auto* frame = dynamic_cast<CFrameWnd*>(target))
                         frame->ExecuteMenuCommand(id);
                       else if (target && TvxFinishFocusedSheetInput(nullptr, id))
                         target->ExecuteCommand(id);
                     }));
    m_buttons.emplace_back(id, action);
  }
  return true;
}

void CToolBar::UpdateButtons() {
  if (!m_pTarget) return;
  for (auto& [id, action] : m_buttons) {
    if (!action) continue;
    CCmdUI ui;
    ui.m_nID = id;
    m_pTarget->UpdateCommand(ui);
    // Idle time asks after every event: only what changed is touched.
    if (action->isEnabled() != ui.m_bEnabled) action->setEnabled(ui.m_bEnabled);
    if (ui.m_bCheckSet) {
      if (!action->isCheckable()) action->setCheckable(true);
      if (action->isChecked() != (ui.m_nCheck != 0)) action->setChecked(ui.m_nCheck != 0);
    }
  }
}

bool CToolBar::HasButtonIcon(int index) const {
  if (index < 0 || index >= GetButtonCount()) return false;
  const QAction* action = m_buttons[static_cast<size_t>(index)].second;
  return action && !action->icon().isNull();
}

std::string CToolBar::GetButtonTip(int index) const {
  if (index < 0 || index >= GetButtonCount()) return {};
  const QAction* action = m_buttons[static_cast<size_t>(index)].second;
  return action ? action->toolTip().toStdString() : std::string();
}

bool CToolBar::IsButtonEnabled(int index) const {
  if (index < 0 || index >= GetButtonCount()) return false;
  const QAction* action = m_buttons[static_cast<size_t>(index)].second;
  return action && action->isEnabled();
}

// ---- frames

CFrameWnd::CFrameWnd() {
  // WM_CLOSE is the close box: the frame decides.
  OnMessage(WM_CLOSE, [this](WPARAM, LPARAM) -> LRESULT {
    CloseByUser();
    return 0;
  });
  // A key-state pane is enabled while its lock key is on.
  OnUpdateRange(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, [](CCmdUI& ui) {
    const int key = ui.m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : ui.m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
    ui.Enable((GetKeyState(key) & 1) != 0);
  });
}

namespace {
// The profile keys of the bar state, and the version of Qt's state data.
constexpr const char* kBarStateKey = "Bars";
constexpr const char* kStatusBarKey = "StatusBar";
constexpr int kBarStateVersion = 1;
}  // namespace

bool CFrameWnd::SaveBarState(const std::string& profileName) const {
  QMainWindow* main = MainWindowOf(this);
  if (!main || profileName.empty()) return false;
  const QByteArray state = main->saveState(kBarStateVersion).toBase64();
  if (!TvxWriteProfileString(profileName, kBarStateKey, state.toStdString())) return false;
  auto* status = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  return !status || TvxWriteProfileString(profileName, kStatusBarKey, status->isHidden() ? "0" : "1");
}

bool CFrameWnd::LoadBarState(const std::string& profileName) {
  QMainWindow* main = MainWindowOf(this);
  if (!main || profileName.empty()) return false;
  const std::optional<std::string> text = TvxGetProfileString(profileName, kBarStateKey);
  if (!text || text->empty()) return false;
  const auto decoded =
      QByteArray::fromBase64Encoding(QByteArray::fromStdString(*text), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || !main->restoreState(*decoded, kBarStateVersion)) return false;
  auto* status = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  if (const std::optional<std::string> shown = TvxGetProfileString(profileName, kStatusBarKey); shown && status)
    status->setVisible(*shown != "0");
  return true;
}

bool CFrameWnd::ExecuteMenuCommand(UINT id) { return FinishInputFor(id) && ExecuteCommand(id); }

bool CFrameWnd::FinishInputFor(UINT command) { return TvxFinishFocusedSheetInput(this, command); }

void CFrameWnd::CloseByUser() {
  if (FinishInputFor(0)) OnClose();
}

bool CFrameWnd::TranslateAccelerator(const std::string& keys) {
  const TvxAcceleratorTable* table = TvxFindAccelerators(m_nResourceId);
  if (!table) return false;
  const QKeySequence pressed = QKeySequence::fromString(QString::fromStdString(keys));
  for (const auto& a : table->entries)
    if (QKeySequence::fromString(QString::fromStdString(a.keys)) == pressed) return ExecuteMenuCommand(a.command);
  return false;
}

CFrameWnd::~CFrameWnd() {
  if (auto* w = dynamic_cast<TvxQMainWindow*>(GetWidget())) w->ForgetOwner();
  m_pMenu.reset();
}

void CFrameWnd::OnWidgetDestroyed() {
  m_pMenu.reset();
  m_nMenuId = 0;
}

void CFrameWnd::DestroyWindow() {
  m_pMenu.reset();
  CWnd::DestroyWindow();
}

bool CFrameWnd::SetMenuResource(UINT menuId) {
  auto* main = qobject_cast<QMainWindow*>(GetWidget());
  const TvxMenuResource* menu = TvxFindMenu(menuId);
  if (!main || !menu) return false;
  if (m_pMenu && m_nMenuId == menuId) return true;
  main->menuBar()->clear();
  if (m_pMenu) m_pMenu->GetQMenu()->deleteLater();
  m_pMenu.reset();
  // The menu bar itself stands for the top level of the resource: each
  // popup becomes one menu of the bar.
  auto* top = new QMenu(main);
  m_pMenu = std::make_unique<CMenu>(top, this);
  m_pMenu->Load(menu->items);
  for (int i = 0; i < m_pMenu->GetMenuItemCount(); ++i)
    if (CMenu* sub = m_pMenu->GetSubMenu(i)) main->menuBar()->addMenu(sub->GetQMenu());
  m_nMenuId = menuId;
  return true;
}

bool CFrameWnd::LoadFrame(UINT resourceId, CWnd* parent) {
  TvxWatchLockKeys();
  m_nResourceId = resourceId;
  if (parent) SetParent(parent);
  auto* main = new TvxQMainWindow(this);
  Attach(main, "AfxFrameOrView", WS_VISIBLE, static_cast<int>(resourceId));
  SetMenuResource(resourceId);
  if (const TvxAcceleratorTable* table = TvxFindAccelerators(resourceId)) {
    for (const auto& a : table->entries) {
      const QKeySequence keys = QKeySequence::fromString(QString::fromStdString(a.keys));
      AcceleratorKeys().Add(keys);
      auto* shortcut = new QShortcut(keys, main);
      const UINT id = a.command;
      QObject::connect(shortcut, &QShortcut::activated, TvxGuardedSlot([this, id]() { ExecuteMenuCommand(id); }));
    }
  }
  if (const TvxIconResource* icon = TvxFindIcon(resourceId)) {
    if (const std::string* xpm = TvxFindResourceFile(icon->file)) {
      QPixmap pixmap;
      if (pixmap.loadFromData(reinterpret_cast<const uchar*>(xpm->data()), static_cast<uint>(xpm->size()), "XPM"))
        // Every window of the program, document frames included, carries it.
        QApplication::setWindowIcon(QIcon(pixmap));
    }
  }
  const std::string title = TvxLoadString(resourceId);
  if (!title.empty()) SetWindowText(title.substr(0, title.find('\n')));
  // Without a stored placement the window takes three quarters of the
  // screen's free area, as a desktop sizes a new main window.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize area = screen ? screen->availableGeometry().size() : QSize(1200, 860);
  main->resize(area.width() * 3 / 4, area.height() * 3 / 4);
  return true;
}

bool CFrameWnd::GetWindowPlacement(TvxWindowPlacement& wp) const {
  QWidget* w = GetWidget();
  if (!w) return false;
  const QRect r = w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
  wp.normal = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  wp.flags = 0;
  if (w->isMinimized()) {
    wp.showCmd = SW_SHOWMINIMIZED;
    if (w->windowState() & Qt::WindowMaximized) wp.flags = WPF_RESTORETOMAXIMIZED;
  } else if (w->isMaximized()) {
    wp.showCmd = SW_SHOWMAXIMIZED;
  } else {
    wp.showCmd = SW_SHOWNORMAL;
  }
  return true;
}

bool CFrameWnd::SetWindowPlacement(const TvxWindowPlacement& wp) {
  QWidget* w = GetWidget();
  if (!w) return false;
  QRect r(wp.normal.left, wp.normal.top, wp.normal.Width(), wp.normal.Height());
  // A placement that would leave the window off every screen (one saved on a
  // screen that is gone) is moved onto the primary screen, size kept, as the
  // system does with such a placement.
  bool onScreen = false;
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(r)) onScreen = true;
  if (!onScreen && QGuiApplication::primaryScreen()) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.left() + area.width() - r.width())));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.top() + area.height() - r.height())));
  }
  w->setGeometry(r);
  return true;
}

void CFrameWnd::DragAcceptFiles(bool accept) {
  if (QWidget* w = GetWidget()) w->setAcceptDrops(accept);
}

// ---- MDI

bool CMDIFrameWnd::OnCmdMsg(UINT id) {
  if (m_pActiveChild && m_pActiveChild->OnCmdMsg(id)) return true;
  if (id >= kFirstChildCommand && id < kFirstChildCommand + kMaxListedChildren) {
    const size_t n = id - kFirstChildCommand;
    if (n < m_childFrames.size()) m_childFrames[n]->ActivateFrame();
    return true;
  }
  if (DispatchOwnCommand(id)) return true;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id);
}

bool CMDIFrameWnd::OnUpdateCmdUI(CCmdUI& ui) {
  if (m_pActiveChild && m_pActiveChild->OnUpdateCmdUI(ui)) return true;
  if (ui.m_nID >= kFirstChildCommand && ui.m_nID < kFirstChildCommand + kMaxListedChildren) {
    const size_t n = ui.m_nID - kFirstChildCommand;
    ui.Enable(n < m_childFrames.size());
    ui.SetCheck(n < m_childFrames.size() && m_childFrames[n] == m_pActiveChild ? 1 : 0);
    return true;
  }
  if (DispatchOwnUpdate(ui)) return true;
  CWinApp* app = AfxGetApp();
  return app && app->OnUpdateCmdUI(ui);
}

bool CMDIFrameWnd::HasCommandHandler(UINT id) {
  if (m_pActiveChild && m_pActiveChild->HasCommandHandler(id)) return true;
  if (HasOwnCommand(id)) return true;
  CWinApp* app = AfxGetApp();
  return app && app->HasCommandHandler(id);
}

void CMDIFrameWnd::OnInitMenuPopup(CMenu& menu) {
  // The window menu is the one that holds the arrange commands.
  bool isWindowMenu = false;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const int id = menu.GetMenuItemID(i);
    if (id >= 0xE130 && id <= 0xE13F) isWindowMenu = true;
  }
  if (!isWindowMenu) return;
  for (UINT id = kFirstChildCommand; id < kFirstChildCommand + kMaxListedChildren; ++id) menu.DeleteMenu(id);
  // The separator before the list, made the last time.
  const int last = menu.GetMenuItemCount() - 1;
  if (last >= 0 && menu.GetMenuItemID(last) == 0) menu.DeleteSeparatorAt(last);
  if (m_childFrames.empty()) return;
  menu.AppendMenu(MF_SEPARATOR);
  for (size_t n = 0; n < m_childFrames.size() && n < kMaxListedChildren; ++n) {
    std::string title = m_childFrames[n]->GetWindowText();
    // A title's own '&' is shown, not taken for a mnemonic.
    std::string shown;
    for (char c : title) shown += c == '&' ? std::string("&&") : std::string(1, c);
    menu.AppendMenu(MF_STRING, kFirstChildCommand + static_cast<UINT>(n), "&" + std::to_string(n + 1) + " " + shown);
  }
}

CMDIFrameWnd::~CMDIFrameWnd() {
  for (CMDIChildWnd* child : m_childFrames) child->SetParent(nullptr);
}

namespace {

// When the main window is activated again, Qt gives the focus back to the
// widget that last had it, and when that widget went away meanwhile (views
// swapped by a calculation while its dialog was open) to the first widget of
// the window, which may sit in another document frame: that frame then comes
// to the front and takes the typing. As on Win32, the active document frame
// stays active: the focus goes into it.
class CTvxMdiFocusKeeper : public QObject {
 public:
  CTvxMdiFocusKeeper(QMainWindow* main, CMDIFrameWnd* frame)
      : QObject(main), m_pMain(main), m_pFrame(frame), m_alive(frame->GetAliveFlag()) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != m_pMain || e->type() != QEvent::WindowActivate) return false;
    // The window may outlive its frame object for a moment.
    const std::shared_ptr<bool> alive = m_alive.lock();
    if (!alive || !*alive) return false;
    QWidget* focus = m_pMain->focusWidget();
    CMDIChildWnd* child = m_pFrame->MDIGetActive();
    QWidget* sub = child ? child->GetWidget() : nullptr;
    if (!sub || !sub->isVisible() || (focus && focus->isVisible() && (focus == sub || sub->isAncestorOf(focus))))
      return false;
    if (focus && focus->isVisible() && !IsInOtherChild(focus, sub)) return false;
    QWidget* target = nullptr;
    for (QWidget* w = sub->nextInFocusChain(); w && w != sub; w = w->nextInFocusChain())
      if (sub->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
        target = w;
        break;
      }
    (target ? target : sub)->setFocus(Qt::ActiveWindowFocusReason);
    return false;
  }

 private:
  bool IsInOtherChild(QWidget* focus, QWidget* sub) const {
    for (CMDIChildWnd* other : m_pFrame->GetChildFrames()) {
      QWidget* w = other->GetWidget();
      if (w && w != sub && (w == focus || w->isAncestorOf(focus))) return true;
    }
    return false;
  }
  QMainWindow* m_pMain;
  CMDIFrameWnd* m_pFrame;
  std::weak_ptr<bool> m_alive;
};

// A new document window stands a title bar lower and to the right of the one
// made before it, as Win32 places it, and starts again at the corner when it
// would reach past the area's lower or right edge. `slot` counts the windows
// made before it since the last start at the corner.
QPoint CascadePlace(QSize room, QWidget* sub, int& slot) {
  const int step = std::max(8, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
  if (slot > 0 && (slot * step + sub->width() > room.width() || slot * step + sub->height() > room.height())) slot = 0;
  return {slot * step, slot * step};
}

// The document area. A document window made before the area is on the
// screen (a document opened at start-up) is placed by Qt when the area
// shows, and Qt puts a window wider than the area partly left of it, beyond
// the scroll bars' reach. Such windows take their cascade place once the
// area has its size. A new window larger than the area (the size stored from
// a larger main window, or the main window made small) is made to fit it, so
// that its title bar and buttons show.
class TvxQMdiArea : public QMdiArea {
 public:
  using QMdiArea::QMdiArea;
  void PlaceNew(QWidget* sub) {
    if (isVisible())
      Place(sub);
    else
      m_pending.emplace_back(sub);
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QMdiArea::showEvent(e);
    for (const QPointer<QWidget>& sub : std::exchange(m_pending, {}))
      if (sub) Place(sub);
  }

 private:
  void Place(QWidget* sub) {
    const QSize room = viewport()->size();
    if (!sub->isMaximized() && !sub->isMinimized() && !room.isEmpty())
      sub->resize(sub->size().boundedTo(room).expandedTo(sub->minimumSize()));
    const QPoint at = CascadePlace(room, sub, m_slot);
    ++m_slot;
    if (!sub->isMaximized()) sub->move(at);
  }
  int m_slot = 0;  // the next new window's
  std::vector<QPointer<QWidget>> m_pending;
};

}  // namespace

bool CMDIFrameWnd::LoadFrame(UINT resourceId, CWnd* parent) {
  if (!CFrameWnd::LoadFrame(resourceId, parent)) return false;
  auto* main = MainWindowOf(this);
  auto* area = new TvxQMdiArea(main);
  main->setCentralWidget(area);
  // A document window larger than the area (the main window made smaller)
  // is reached through scroll bars; Qt's default leaves its rest out of reach.
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  main->installEventFilter(new CTvxMdiFocusKeeper(main, this));
  QObject::connect(area, &QMdiArea::subWindowActivated, TvxGuardedSlot([this](QMdiSubWindow* sub) {
                     if (!sub) return;
                     for (CMDIChildWnd* child : m_childFrames)
                       if (child->GetWidget() == sub) m_pActiveChild = child;
                   }));
  return true;
}

void CMDIFrameWnd::AddChildFrame(CMDIChildWnd* child) {
  m_childFrames.push_back(child);
  m_pActiveChild = child;
}

void CMDIFrameWnd::RemoveChildFrame(CMDIChildWnd* child) {
  std::erase(m_childFrames, child);
  if (m_pActiveChild == child) m_pActiveChild = m_childFrames.empty() ? nullptr : m_childFrames.back();
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
  m_pActiveChild = child;
  auto* main = MainWindowOf(this);
  auto* area = main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
  if (area && child && child->GetWidget()) area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->GetWidget()));
}

void CMDIFrameWnd::MDICascade() {
  // Each frame moves one step down and right of the one before and comes to
  // the front; none is resized.
  int step = 0;
  for (CMDIChildWnd* child : m_childFrames) {
    QWidget* w = child->GetWidget();
    if (!w || w->isHidden() || w->isMinimized()) continue;
    if (w->isMaximized()) w->showNormal();
    w->move(step * 24, step * 24);
    w->raise();
    ++step;
  }
}

void CMDIFrameWnd::MDIIconArrange() {
  // The MDI area keeps minimised frames in a row at its bottom by itself.
}

void CMDIFrameWnd::MDITile() {
  auto* main = MainWindowOf(this);
  if (auto* area = main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr) area->tileSubWindows();
}

CMDIChildWnd::~CMDIChildWnd() {
  if (auto* w = dynamic_cast<TvxQMdiSubWindow*>(GetWidget())) w->ForgetOwner();
  if (m_pFrame) m_pFrame->RemoveChildFrame(this);
  delete m_pContent;
}

bool CMDIChildWnd::Create(CMDIFrameWnd* frame, const std::string& title) {
  auto* main = MainWindowOf(frame);
  auto* area = main ? dynamic_cast<TvxQMdiArea*>(main->centralWidget()) : nullptr;
  if (!area) return false;
  m_pFrame = frame;
  auto* sub = new TvxQMdiSubWindow(this);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  area->addSubWindow(sub);
  Attach(sub, "AfxMDIFrame", WS_CHILD | WS_VISIBLE, 0xE900);
  SetParent(frame);
  SetWindowText(title);
  frame->AddChildFrame(this);
  CREATESTRUCT cs;
  if (!PreCreateWindow(cs)) {
    frame->RemoveChildFrame(this);
    area->removeSubWindow(sub);
    return false;
  }
  sub->resize(cs.cx > 0 ? cs.cx : 500, cs.cy > 0 ? cs.cy : 350);
  area->PlaceNew(sub);
  // Ctrl+F4 closes the document window as its close box does (Windows' MDI key).
  auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), sub);
  closeKey->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(closeKey, &QShortcut::activated, sub, [sub] { sub->close(); });
  return true;
}

void CMDIChildWnd::SetModifiedMark(bool modified) {
  QWidget* w = GetWidget();
  if (!w) return;
  // Qt shows the placeholder as "*" while the window is modified, else not
  // at all; a new title set through SetWindowText gets it again here.
  if (!w->windowTitle().contains(QLatin1String(kModifiedPlaceholder)))
    w->setWindowTitle(w->windowTitle() + QLatin1String(kModifiedPlaceholder));
  // Only a change is passed on: Qt announces every call, and a maximised
  // document window then writes the main window's title anew, which the
  // window manager hears and answers with events of its own.
  if (w->isWindowModified() != modified) w->setWindowModified(modified);
}

bool CMDIChildWnd::HasModifiedMark() const {
  const QWidget* w = GetWidget();
  return w && w->isWindowModified() && w->windowTitle().contains(QLatin1String(kModifiedPlaceholder));
}

bool CMDIChildWnd::OnCmdMsg(UINT id) {
  if (m_pContent && m_pContent->OnCmdMsg(id)) return true;
  if (DocumentCommand(id)) return true;
  return DispatchOwnCommand(id);
}

bool CMDIChildWnd::OnUpdateCmdUI(CCmdUI& ui) {
  if (m_pContent && m_pContent->OnUpdateCmdUI(ui)) return true;
  if (DocumentUpdate(ui)) return true;
  return DispatchOwnUpdate(ui);
}

bool CMDIChildWnd::HasCommandHandler(UINT id) {
  if (m_pContent && m_pContent->HasCommandHandler(id)) return true;
  if (DocumentHasCommand(id)) return true;
  return HasOwnCommand(id);
}

void CMDIChildWnd::SetContent(CWnd* content) {
  delete m_pContent;
  m_pContent = content;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(GetWidget()); sub && content && content->GetWidget())
    sub->setWidget(content->GetWidget());
}

void CMDIChildWnd::ActivateFrame(int showCommand) {
  ShowWindow(showCommand < 0 ? SW_SHOW : showCommand);
  if (m_pFrame) m_pFrame->MDIActivate(this);
}

void CMDIChildWnd::DestroyWindow() {
  if (m_pFrame) m_pFrame->RemoveChildFrame(this);
  if (m_pContent) {
    // The content's widget goes with the sub-window.
    CWnd* content = m_pContent;
    m_pContent = nullptr;
    delete content;
  }
  if (auto* area = m_pFrame && GetWidget() ? qobject_cast<QMdiSubWindow*>(GetWidget())->mdiArea() : nullptr)
    area->removeSubWindow(GetWidget());
  CFrameWnd::DestroyWindow();
  m_pFrame = nullptr;
}

// ---- docked panes

TVX_IMPLEMENT_DYNAMIC(CDockBar, CWnd)

CDockBar::~CDockBar() = default;

bool CDockBar::CreateBar(CFrameWnd* frame, const std::string& caption, UINT id, bool right, int width) {
  QMainWindow* main = MainWindowOf(frame);
  if (!main || GetWidget()) return false;
  auto* dock = new QDockWidget(QString::fromStdString(caption), main);
  dock->setObjectName(QString::fromStdString("dock-" + std::to_string(id)));
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
  auto* inside = new QWidget(dock);
  dock->setWidget(inside);
  main->addDockWidget(right ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, dock);
  main->resizeDocks({dock}, {width}, Qt::Horizontal);
  Attach(inside, "SECControlBar", WS_CHILD | WS_VISIBLE, static_cast<int>(id));
  SetParent(frame);
  m_pDock = dock;
  return true;
}

void CDockBar::ShowBar(bool show) {
  if (m_pDock) m_pDock->setVisible(show);
}

bool CDockBar::IsBarVisible() const { return m_pDock && !m_pDock->isHidden(); }

// ---- splash window and text window

bool CSplashWnd::Create(UINT iconId, UINT milliseconds) {
  const TvxIconResource* icon = TvxFindIcon(iconId);
  const std::string* xpm = icon ? TvxFindResourceFile(icon->file) : nullptr;
  if (!xpm) return false;
  QPixmap pixmap;
  if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(xpm->data()), static_cast<uint>(xpm->size()), "XPM"))
    return false;
  auto* splash = new QSplashScreen(pixmap);
  Attach(splash, "SECSplashWnd", WS_VISIBLE, 0);
  splash->show();
  splash->repaint();
  QTimer::singleShot(static_cast<int>(milliseconds), splash, [this]() { DestroyWindow(); });
  return true;
}

CTextWnd::CTextWnd(CWnd* parent) {
  auto* label = new QLabel(parent ? parent->GetWidget() : nullptr);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setMargin(8);
  label->setTextFormat(Qt::PlainText);
  Attach(label, "Static", WS_CHILD | WS_VISIBLE, 0xE900);
}

void CTextWnd::SetWindowText(const std::string& text) {
  if (auto* label = qobject_cast<QLabel*>(GetWidget())) label->setText(QString::fromStdString(text));
}

std::string CTextWnd::GetWindowText() const {
  auto* label = qobject_cast<QLabel*>(GetWidget());
  return label ? label->text().toStdString() : std::string();
}
