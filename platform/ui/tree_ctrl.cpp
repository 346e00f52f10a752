/*
 * Puts a Win32-style tree control on top of a Qt tree widget. What the user does in the widget (a
 * caret move, a label edit, a drag, a tick) becomes a WM_NOTIFY message to the control's parent
 * window, and for caret moves, label edits and collapsing through Expand the parent's answer
 * decides whether it happens. The widget side finds its control through TreeOwner and the control
 * finds its widget through Tree(), so either lookup may give null while the two are not joined.
 * Application data, image numbers and the last reported check state live in item data roles, which
 * both sides read. Notices are sent synchronously, and an item is announced as deleted while it
 * still exists.
 */
#include "platform/ui/tree_ctrl.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "platform/ui/handler_guard.h"
#include "platform/ui/image_list.h"

TVX_IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {
// Roles of column 0. The application's value is stored as a qlonglong, so an LPARAM carrying a
// pointer survives the trip through QVariant.
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kCheckRole = Qt::UserRole + 3;  // the check state last reported
}  // namespace

// The tree control that owns a tree widget: the window object of the widget
// (a template's tree gets one when a CTreeCtrl subclasses it); null before.
static CTreeCtrl* TreeOwner(const QWidget* tree) { return dynamic_cast<CTreeCtrl*>(CWnd::FromWidget(tree)); }

// The caret moves only when the control's parent lets it.
class TvxTreeSelection : public QItemSelectionModel {
 public:
  TvxTreeSelection(QAbstractItemModel* model, QWidget* tree) : QItemSelectionModel(model), m_pTree(tree) {}
  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
  QWidget* m_pTree;
  // True while the parent is answering TVN_SELCHANGING. A caret move made by that handler then
  // goes straight through, instead of asking again and recursing.
  bool m_bAsking = false;
};

// The label editor: the parent takes the typed text or not; the control
// never stores it itself.
class TvxLabelDelegate : public QStyledItemDelegate {
 public:
  // A child of the tree, which deletes it (setItemDelegate does not take it).
  explicit TvxLabelDelegate(QWidget* tree) : QStyledItemDelegate(tree), m_pTree(tree) {}
  // Arms the reporting of one edit: m_bEnded goes false here, and the first of setModelData or
  // Cancelled sets it again, so the parent hears a single end notice per editor.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    m_editor = qobject_cast<QLineEdit*>(editor);
    m_bEnded = false;
    return editor;
  }
  // Replaces the base version, which would write the text straight into the model. Here the text
  // goes to End, where the parent decides. A second commit of the same editor finds m_bEnded set
  // and does nothing.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || m_bEnded) return;
    m_bEnded = true;
    End(index, line->text().toStdString(), false);
  }
  // An edit closed without its text taken: the parent hears the cancel.
  void Cancelled(const QModelIndex& index) const {
    if (m_bEnded) return;
    m_bEnded = true;
    End(index, {}, true);
  }
  void End(const QModelIndex& index, const std::string& text, bool cancelled) const;
  // The item's picture from the control's image list: its selected image
  // while it holds the caret.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  QWidget* m_pTree;
  // Clears itself when Qt deletes the editor, so a null here means that no label editor exists.
  // Mutable because Qt's createEditor and setModelData are const.
  mutable QPointer<QLineEdit> m_editor;
  mutable bool m_bEnded = true;
};

class TvxTreeWidget : public QTreeWidget {
 public:
  // The width of the widest label of any item, shown or inside a closed
  // branch, at its depth: indentation and image counted as Qt lays them out.
  int LabelsWidth() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
      const QModelIndex index = indexFromItem(item);
      // Root items have depth 0 but are still indented once when the root is decorated. With an
      // indentation of 20, an item at depth 2 starts at 60 with root decoration and at 40 without.
      const int indent = indentation() * (depth + (rootIsDecorated() ? 1 : 0));
      // The size hint comes from the delegate, whose initStyleOption adds the picture, so the
      // image width is part of the result.
      widest = std::max(widest, indent + itemDelegateForIndex(index)->sizeHint(option, index).width());
      for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < topLevelItemCount(); ++i) walk(topLevelItem(i), 0);
    return widest;
  }
  // Sets up the single column before the header calls below, which need section 0 to exist. The
  // selection model and the delegate are replaced here because they carry the questions to the
  // parent.
  explicit TvxTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionModel(new TvxTreeSelection(model(), this));
    m_pDelegate = new TvxLabelDelegate(this);
    setItemDelegate(m_pDelegate);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Qt measures one row and uses its height for the rest, which keeps long trees fast but
    // requires that all rows are equally high.
    setUniformRowHeights(true);
    // Long labels scroll sideways, as in a Win32 tree, instead of being cut.
    setTextElideMode(Qt::ElideNone);
    // The column grows to its widest label and is not stretched to the window, so the horizontal
    // bar appears as soon as a label is wider than the view.
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  QTreeWidgetItem* ItemAt(const QModelIndex& index) const { return itemFromIndex(index); }
  QModelIndex IndexOf(QTreeWidgetItem* item) const { return indexFromItem(item); }
  // The item a caret key moves to (up, down, home, end, page up, page down).
  QModelIndex MoveByKey(UINT key) {
    // Only computes the target and leaves the caret alone; the control then selects it through
    // SelectItem. The wrapper is needed because moveCursor is protected in Qt. An unlisted key
    // gives an invalid index.
    switch (key) {
      case VK_UP: return moveCursor(MoveUp, Qt::NoModifier);
      case VK_DOWN: return moveCursor(MoveDown, Qt::NoModifier);
      case VK_HOME: return moveCursor(MoveHome, Qt::NoModifier);
      case VK_END: return moveCursor(MoveEnd, Qt::NoModifier);
      case VK_PRIOR: return moveCursor(MovePageUp, Qt::NoModifier);
      case VK_NEXT: return moveCursor(MovePageDown, Qt::NoModifier);
      default: return {};
    }
  }
  bool StartEdit(QTreeWidgetItem* item) {
    // Lets edit() accept a start that came from neither the edit key nor a click on the selected
    // item. It is reset right after the call, so later triggers are filtered again.
    m_bProgrammaticEdit = true;
    const bool ok = edit(indexFromItem(item), QAbstractItemView::AllEditTriggers, nullptr);
    m_bProgrammaticEdit = false;
    return ok;
  }
  void EndEdit(bool cancel) {
    QLineEdit* editor = m_pDelegate->m_editor;
    if (!editor) return;
    // Committing has to come before closing. commitData reaches setModelData, which reports the
    // text and marks the edit as ended, so the Cancelled call in closeEditor stays silent. With
    // cancel set nothing is committed, and closeEditor reports the cancel.
    if (!cancel) commitData(editor);
    closeEditor(editor, cancel ? QAbstractItemDelegate::RevertModelCache : QAbstractItemDelegate::NoHint);
  }
  QLineEdit* Editor() const { return m_pDelegate->m_editor; }

 protected:
  // Asks the parent with TVN_BEGINLABELEDIT before an editor opens; any nonzero answer refuses.
  // Only the edit key, a click on the selected item or StartEdit get as far as the question.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    // Qt also calls edit without a trigger to pass mouse events to the delegate, which is how a
    // click on a check box takes effect. Those calls must reach the base unchanged.
    if (!index.isValid() || trigger == QAbstractItemView::NoEditTriggers)
      return QTreeWidget::edit(index, trigger, event);
    // Stops before the parent is asked, so an edit already running does not cause a second begin
    // notice.
    if (state() == QAbstractItemView::EditingState) return false;
    if (trigger != QAbstractItemView::EditKeyPressed && trigger != QAbstractItemView::SelectedClicked &&
        !m_bProgrammaticEdit)
      return false;
    QTreeWidgetItem* item = itemFromIndex(index);
    NMTVDISPINFO info;
    info.hdr.code = TVN_BEGINLABELEDIT;
    info.item = CTreeCtrl::HandleOf(item);
    info.data = static_cast<LPARAM>(item->data(0, kDataRole).toLongLong());
    CTreeCtrl* owner = TreeOwner(this);
    // A handler that fails counts as the answer 1, a refusal. A widget without a control cannot be
    // edited either.
    if (!owner || TvxGuardHandler([&] { return owner->Notify(info.hdr); }, LRESULT{1}) != 0) return false;
    // InsertItem makes items non-editable, and Qt opens no editor on such an item. The flag is
    // lent for this one call and then put back, so no other path in Qt can start an edit without
    // the question above.
    const Qt::ItemFlags flags = item->flags();
    item->setFlags(flags | Qt::ItemIsEditable);
    const bool ok = QTreeWidget::edit(index, QAbstractItemView::AllEditTriggers, event);
    item->setFlags(flags);
    // The label starts selected, as a tree control's edit does: typing
    // replaces it.
    if (QLineEdit* editor = ok ? m_pDelegate->m_editor.data() : nullptr) editor->selectAll();
    return ok;
  }
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    // Runs for every closed editor, but reports a cancel only when no text was committed before.
    // It must precede the base call, which disposes of the editor.
    m_pDelegate->Cancelled(currentIndex());
    QTreeWidget::closeEditor(editor, hint);
  }
  // Starts no Qt drag: the base is not called, and the parent receives TVN_BEGINDRAG to act on.
  // The point sent is the top left corner of the item's rectangle, not the mouse position.
  void startDrag(Qt::DropActions) override {
    QTreeWidgetItem* item = currentItem();
    if (!item) return;
    NMTREEVIEW nm;
    nm.hdr.code = TVN_BEGINDRAG;
    nm.itemNew = CTreeCtrl::HandleOf(item);
    nm.newData = static_cast<LPARAM>(item->data(0, kDataRole).toLongLong());
    const QRect r = visualItemRect(item);
    nm.ptDrag = {r.left(), r.top()};
    if (CTreeCtrl* owner = TreeOwner(this)) TvxGuardHandler([&] { owner->Notify(nm.hdr); });
  }

 private:
  TvxLabelDelegate* m_pDelegate;
  bool m_bProgrammaticEdit = false;
};

// Sends TVN_ENDLABELEDIT with a null text for a cancel. The label changes only when the parent
// answers nonzero; a failing handler counts as 0, so the old label stays. The text pointer refers
// to the caller's string and must not be kept beyond the notice.
void TvxLabelDelegate::End(const QModelIndex& index, const std::string& text, bool cancelled) const {
  auto* tree = dynamic_cast<TvxTreeWidget*>(m_pTree);
  CTreeCtrl* owner = TreeOwner(m_pTree);
  if (!owner) return;
  QTreeWidgetItem* item = tree ? tree->ItemAt(index) : nullptr;
  NMTVDISPINFO info;
  info.hdr.code = TVN_ENDLABELEDIT;
  info.item = CTreeCtrl::HandleOf(item);
  info.data = item ? static_cast<LPARAM>(item->data(0, kDataRole).toLongLong()) : 0;
  info.text = cancelled ? nullptr : &text;
  const LRESULT taken = TvxGuardHandler([&] { return owner->Notify(info.hdr); }, LRESULT{0});
  if (taken != 0 && item && !cancelled) item->setText(0, QString::fromStdString(text));
}

// Picks the picture each time an item is drawn or measured, so a new image list or a moved caret
// needs only a repaint and no change to the items. An image number without an icon leaves the item
// without one from the list.
void TvxLabelDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  CTreeCtrl* owner = TreeOwner(m_pTree);
  const CImageList* images = owner ? owner->GetImageList() : nullptr;
  if (!images) return;
  auto* tree = dynamic_cast<TvxTreeWidget*>(m_pTree);
  const bool caret = tree && tree->currentIndex() == index;
  const QIcon* icon = images->GetIcon(index.data(caret ? kSelectedImageRole : kImageRole).toInt());
  if (!icon) return;
  option->icon = *icon;
  option->features |= QStyleOptionViewItem::HasDecoration;
  option->decorationSize = QSize(images->GetImageWidth(), images->GetImageHeight());
}

// Every caret move made through the selection model passes here, whether by mouse, key or
// SelectItem. The order is TVN_SELCHANGING, the move, TVN_SELCHANGED, then the single-expand step.
void TvxTreeSelection::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
  auto* tree = dynamic_cast<TvxTreeWidget*>(m_pTree);
  CTreeCtrl* owner = TreeOwner(m_pTree);
  // These cases move without notices: no control joined yet, a move made from within the parent's
  // own answer, and a move to the item that already has the caret.
  if (!tree || !owner || m_bAsking || index == currentIndex()) {
    QItemSelectionModel::setCurrentIndex(index, command);
    return;
  }
  QTreeWidgetItem* oldItem = currentIndex().isValid() ? tree->ItemAt(currentIndex()) : nullptr;
  QTreeWidgetItem* newItem = index.isValid() ? tree->ItemAt(index) : nullptr;
  NMTREEVIEW nm;
  nm.itemOld = CTreeCtrl::HandleOf(oldItem);
  nm.itemNew = CTreeCtrl::HandleOf(newItem);
  nm.oldData = oldItem ? static_cast<LPARAM>(oldItem->data(0, kDataRole).toLongLong()) : 0;
  nm.newData = newItem ? static_cast<LPARAM>(newItem->data(0, kDataRole).toLongLong()) : 0;
  nm.hdr.code = TVN_SELCHANGING;
  m_bAsking = true;
  // The tree's own handling of a click or key calls here: a parent that
  // fails refuses the move.
  const LRESULT refused = TvxGuardHandler([&] { return owner->Notify(nm.hdr); }, LRESULT{1});
  m_bAsking = false;
  if (refused) return;
  // The caller's selection flags are replaced, so that the selected item and the caret are the
  // same after an accepted move.
  QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  nm.hdr.code = TVN_SELCHANGED;
  TvxGuardHandler([&] { owner->Notify(nm.hdr); });
  TvxGuardHandler([&] { owner->SingleExpand(oldItem, newItem); });
}

// For trees with TVS_SINGLEEXPAND, closes the branch the caret left and opens the one it entered.
// The parent can veto either half through the SKIPOLD and SKIPNEW bits of its answer. Nothing
// happens during a label edit.
void CTreeCtrl::SingleExpand(QTreeWidgetItem* oldItem, QTreeWidgetItem* newItem) {
  if (!(GetStyle() & TVS_SINGLEEXPAND) || !newItem || IsEditingLabel()) return;
  NMTREEVIEW nm;
  nm.hdr.code = TVN_SINGLEEXPAND;
  nm.itemOld = HandleOf(oldItem);
  nm.itemNew = HandleOf(newItem);
  nm.oldData = GetItemData(nm.itemOld);
  nm.newData = GetItemData(nm.itemNew);
  const LRESULT answer = Notify(nm.hdr);
  if (!(answer & TVNRET_SKIPOLD) && oldItem && oldItem != newItem) {
    // The old item and its ancestors close, up to the first that holds the new item.
    auto holdsNew = [newItem](QTreeWidgetItem* item) {
      for (QTreeWidgetItem* up = newItem->parent(); up; up = up->parent())
        if (up == item) return true;
      return false;
    };
    // If the caret goes from C in A/B/C to D in A/D, C and B are closed and the walk stops at A,
    // which holds D. An item does not count as holding itself: when the new item is an ancestor of
    // the old one it is closed too, and opened again below if the parent allows it.
    for (QTreeWidgetItem* up = oldItem; up && !holdsNew(up); up = up->parent())
      if (up->isExpanded()) Expand(HandleOf(up), TVE_COLLAPSE);
  }
  if (!(answer & TVNRET_SKIPNEW) && newItem->childCount() > 0) newItem->setExpanded(true);
}

// Keeps only the pointer and hands back the previous one without deleting it. The caller's list
// must outlive its use here, since the delegate reads it at each painting.
CImageList* CTreeCtrl::SetImageList(CImageList* images, int which) {
  if (which != TVSIL_NORMAL) return nullptr;
  CImageList* old = m_pImages;
  m_pImages = images;
  if (TvxTreeWidget* tree = Tree()) {
    if (images) tree->setIconSize(QSize(images->GetImageWidth(), images->GetImageHeight()));
    tree->viewport()->update();
  }
  return old;
}

CImageList* CTreeCtrl::GetImageList(int which) const { return which == TVSIL_NORMAL ? m_pImages : nullptr; }

// ---- the control

CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() = default;

TvxTreeWidget* CTreeCtrl::Tree() const { return dynamic_cast<TvxTreeWidget*>(GetWidget()); }

// Works once per object: a control that already has a widget returns false.
bool CTreeCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  if (GetWidget()) return false;
  auto* tree = new TvxTreeWidget(parent ? parent->GetWidget() : nullptr);
  tree->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
  Attach(tree, "SysTreeView32", style, static_cast<int>(id));
  // Qt raises this signal for changes of text, image and data as well as for check boxes;
  // OnItemChanged sorts out the real ticks.
  QObject::connect(tree, &QTreeWidget::itemChanged,
                   TvxGuardedSlot([this](QTreeWidgetItem* item, int) { OnItemChanged(item); }));
  SetParent(parent);
  if (style & WS_VISIBLE) tree->show();
  return true;
}

// Fills in the sender and returns the parent's answer. The header lies inside the caller's local
// struct, so the parent may use it only during the call. Without a parent the answer is 0, which
// the questions in this control read as consent.
LRESULT CTreeCtrl::Notify(NMHDR& header) {
  header.hwndFrom = this;
  header.idFrom = static_cast<UINT>(GetDlgCtrlID());
  CWnd* parent = GetParent();
  return parent ? parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header))
                : 0;
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
  TvxTreeWidget* tree = Tree();
  if (!tree) return nullptr;
  QTreeWidgetItem* parentItem = parent == TVI_ROOT || !parent ? tree->invisibleRootItem() : ItemOf(parent);
  // The default place is the end, also when `after` is not a child of this parent. With three
  // children and `after` being the first, index 0 gives position 1.
  int at = parentItem->childCount();
  if (after == TVI_FIRST) {
    at = 0;
  } else if (after && after != TVI_LAST && after != TVI_ROOT) {
    const int index = parentItem->indexOfChild(ItemOf(after));
    if (index >= 0) at = index + 1;
  }
  // The item is filled before it joins the tree. Until then it has no model to report to, so these
  // settings raise no itemChanged signal.
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdString(text));
  item->setData(0, kImageRole, image);
  item->setData(0, kSelectedImageRole, selectedImage);
  item->setData(0, kDataRole, qlonglong{0});
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  if (GetStyle() & TVS_CHECKBOXES) {
    item->setCheckState(0, Qt::Unchecked);
    // A valid value in this role marks the item as having a check box whose changes are reported.
    item->setData(0, kCheckRole, 0);
  }
  parentItem->insertChild(at, item);
  return HandleOf(item);
}

// Announces a branch from the leaves up, so a child's notice comes while its parent's data is
// still there.
void CTreeCtrl::NotifyDeleted(QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) NotifyDeleted(item->child(i));
  NMTREEVIEW nm;
  nm.hdr.code = TVN_DELETEITEM;
  nm.itemOld = HandleOf(item);
  nm.oldData = static_cast<LPARAM>(item->data(0, kDataRole).toLongLong());
  Notify(nm.hdr);
  // The data is read again after the notice, because the handler may have freed it and set it to 0
  // through SetItemData. Only a value still left goes to OnItemDataLeft.
  if (const auto left = static_cast<LPARAM>(item->data(0, kDataRole).toLongLong())) OnItemDataLeft(nm.itemOld, left);
}

bool CTreeCtrl::DeleteItem(HTREEITEM handle) {
  TvxTreeWidget* tree = Tree();
  if (!tree || !handle) return false;
  if (handle == TVI_ROOT) {
    DeleteAllItems();
    return true;
  }
  QTreeWidgetItem* item = ItemOf(handle);
  // Must come before the delete, which destroys the whole branch; the handles of all its items are
  // dead afterwards.
  NotifyDeleted(item);
  // The caret leaves the branch without asking, as the control does when its
  // item goes; the parent hears it as a change.
  delete item;
  return true;
}

void CTreeCtrl::DeleteAllItems() {
  TvxTreeWidget* tree = Tree();
  if (!tree) return;
  QTreeWidgetItem* root = tree->invisibleRootItem();
  for (int i = 0; i < root->childCount(); ++i) NotifyDeleted(root->child(i));
  tree->clear();
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM handle, UINT relation) const {
  TvxTreeWidget* tree = Tree();
  if (!tree) return nullptr;
  QTreeWidgetItem* item = ItemOf(handle);
  switch (relation) {
    case TVGN_ROOT: return HandleOf(tree->topLevelItem(0));
    case TVGN_CARET: return HandleOf(tree->currentItem());
    case TVGN_CHILD:
      // A null handle or TVI_ROOT asks for the first root item.
      if (!item || handle == TVI_ROOT) return HandleOf(tree->topLevelItem(0));
      return HandleOf(item->child(0));
    case TVGN_PARENT: return item ? HandleOf(item->parent()) : nullptr;
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      if (!item) return nullptr;
      // Qt gives root items a null parent; their siblings are the children of the invisible root.
      QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
      // Walking the children of a long list one sibling after the other
      // finds each one where the step before left off, not by a search.
      int index = -1;
      // The remembered position is only a hint and is checked against the item itself, so
      // inserting or deleting items costs a search but gives no wrong sibling. After a step from 4
      // to 5, the next call finds the item at 5 and goes on to 6 without searching.
      if (parent == m_pSiblingParent && m_nSiblingIndex < parent->childCount() &&
          parent->child(m_nSiblingIndex) == item)
        index = m_nSiblingIndex;
      else
        index = parent->indexOfChild(item);
      index += relation == TVGN_NEXT ? 1 : -1;
      if (index < 0 || index >= parent->childCount()) return nullptr;
      m_pSiblingParent = parent;
      m_nSiblingIndex = index;
      return HandleOf(parent->child(index));
    }
    default: return nullptr;
  }
}

// A selection made by the program asks the parent just as a user's move does. A null item takes
// the caret away.
bool CTreeCtrl::SelectItem(HTREEITEM item) {
  TvxTreeWidget* tree = Tree();
  if (!tree) return false;
  QTreeWidgetItem* target = ItemOf(item);
  tree->selectionModel()->setCurrentIndex(target ? tree->IndexOf(target) : QModelIndex(),
                                          QItemSelectionModel::ClearAndSelect);
  // The selection model reports no refusal, so the result is judged by where the caret ended up.
  if (tree->currentItem() != target) return false;
  if (target) {
    // Into view down the tree; the labels stay aligned at the left.
    tree->scrollToItem(target);
    tree->horizontalScrollBar()->setValue(0);
  }
  return true;
}

bool CTreeCtrl::SetCaret(HTREEITEM item) { return SelectItem(item); }

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
  return item ? ItemOf(item)->text(0).toStdString() : std::string();
}

bool CTreeCtrl::SetItemText(HTREEITEM item, const std::string& text) {
  if (!item) return false;
  ItemOf(item)->setText(0, QString::fromStdString(text));
  return true;
}

bool CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  if (!item) return false;
  image = ItemOf(item)->data(0, kImageRole).toInt();
  selectedImage = ItemOf(item)->data(0, kSelectedImageRole).toInt();
  return true;
}

bool CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
  if (!item) return false;
  ItemOf(item)->setData(0, kImageRole, image);
  ItemOf(item)->setData(0, kSelectedImageRole, selectedImage);
  return true;
}

LPARAM CTreeCtrl::GetItemData(HTREEITEM item) const {
  return item ? static_cast<LPARAM>(ItemOf(item)->data(0, kDataRole).toLongLong()) : 0;
}

bool CTreeCtrl::SetItemData(HTREEITEM item, LPARAM data) {
  if (!item) return false;
  ItemOf(item)->setData(0, kDataRole, static_cast<qlonglong>(data));
  return true;
}

int CTreeCtrl::GetCheck(HTREEITEM item) const { return item && ItemOf(item)->checkState(0) == Qt::Checked ? 1 : 0; }

bool CTreeCtrl::SetCheck(HTREEITEM item, int check) {
  if (!item) return false;
  // Both writes below raise itemChanged. The flag keeps OnItemChanged from telling the parent of a
  // tick that the program made itself.
  m_bSettingCheck = true;
  ItemOf(item)->setData(0, kCheckRole, check ? 1 : 0);
  ItemOf(item)->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
  m_bSettingCheck = false;
  return true;
}

bool CTreeCtrl::RemoveCheckBox(HTREEITEM item) {
  if (!item) return false;
  m_bSettingCheck = true;
  QTreeWidgetItem* qt = ItemOf(item);
  qt->setFlags(qt->flags() & ~Qt::ItemIsUserCheckable);
  // An empty check state makes Qt draw no box, and the empty kCheckRole makes OnItemChanged ignore
  // the item from now on.
  qt->setData(0, Qt::CheckStateRole, QVariant());
  qt->setData(0, kCheckRole, QVariant());
  m_bSettingCheck = false;
  return true;
}

// The signal does not say what changed, so the present check state is compared with the one last
// reported, and equal states are dropped.
void CTreeCtrl::OnItemChanged(QTreeWidgetItem* item) {
  if (m_bSettingCheck || !item || !(GetStyle() & TVS_CHECKBOXES)) return;
  if (!item->data(0, kCheckRole).isValid()) return;
  const int check = item->checkState(0) == Qt::Checked ? 1 : 0;
  if (item->data(0, kCheckRole).toInt() == check) return;
  // Stored before the notice because this write raises itemChanged again. On a tick, 0 is replaced
  // by 1; the nested call then finds 1 equal to 1 and returns, and the parent hears of it once.
  item->setData(0, kCheckRole, check);
  NMTREEVIEW nm;
  nm.hdr.code = TVN_ITEMCHANGED;
  nm.action = static_cast<UINT>(check);
  nm.itemNew = HandleOf(item);
  nm.newData = static_cast<LPARAM>(item->data(0, kDataRole).toLongLong());
  Notify(nm.hdr);
}

bool CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  if (!item) return false;
  QTreeWidgetItem* it = ItemOf(item);
  // Closing an open branch asks the parent with TVN_ITEMEXPANDING, and a nonzero answer keeps it
  // open. Opening a branch sends no notice.
  if (code == TVE_COLLAPSE && it->isExpanded()) {
    NMTREEVIEW nm;
    nm.hdr.code = TVN_ITEMEXPANDING;
    nm.action = TVE_COLLAPSE;
    nm.itemNew = item;
    nm.newData = GetItemData(item);
    if (Notify(nm.hdr) != 0) return false;
  }
  it->setExpanded(code == TVE_EXPAND);
  return true;
}

bool CTreeCtrl::IsExpanded(HTREEITEM item) const { return item && ItemOf(item)->isExpanded(); }

bool CTreeCtrl::EnsureVisible(HTREEITEM item) {
  TvxTreeWidget* tree = Tree();
  if (!tree || !item) return false;
  tree->scrollToItem(ItemOf(item));
  return true;
}

// Counts items at every depth, inside closed branches too, by walking the whole tree on each call.
// The invisible root is not counted.
int CTreeCtrl::GetCount() const {
  TvxTreeWidget* tree = Tree();
  if (!tree) return 0;
  int n = 0;
  std::function<void(QTreeWidgetItem*)> count = [&](QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
      ++n;
      count(item->child(i));
    }
  };
  count(tree->invisibleRootItem());
  return n;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point) const {
  TvxTreeWidget* tree = Tree();
  return tree ? HandleOf(tree->itemAt(point.x, point.y)) : nullptr;
}

bool CTreeCtrl::GetItemRect(HTREEITEM item, CRect& rect) const {
  TvxTreeWidget* tree = Tree();
  if (!tree || !item) return false;
  const QRect r = tree->visualItemRect(ItemOf(item));
  // QRect's right and bottom name the last pixel inside, while a CRect ends one beyond: left 10
  // and width 50 give right() 59 and an edge of 60. An item inside a closed branch has no valid
  // rectangle, and the result is false.
  rect = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  return r.isValid();
}

int CTreeCtrl::GetIdealWidth() const {
  TvxTreeWidget* tree = Tree();
  if (!tree) return 0;
  const int labels = std::max(0, tree->LabelsWidth());
  const int bar = tree->verticalScrollBar()->sizeHint().width();
  // Room for the vertical bar is counted even while it is hidden, so its appearance does not cut
  // the labels. Labels of 180, a frame of 1 and a bar of 17 give 199.
  return labels + 2 * tree->frameWidth() + bar;
}

bool CTreeCtrl::EditLabel(HTREEITEM item) {
  TvxTreeWidget* tree = Tree();
  return tree && item && tree->StartEdit(ItemOf(item));
}

bool CTreeCtrl::IsEditingLabel() const {
  TvxTreeWidget* tree = Tree();
  return tree && tree->Editor();
}

bool CTreeCtrl::SetEditText(const std::string& text) {
  TvxTreeWidget* tree = Tree();
  QLineEdit* editor = tree ? tree->Editor() : nullptr;
  if (!editor) return false;
  editor->setText(QString::fromStdString(text));
  return true;
}

bool CTreeCtrl::SendToEditControl(UINT message) {
  TvxTreeWidget* tree = Tree();
  QLineEdit* editor = tree ? tree->Editor() : nullptr;
  if (!editor) return false;
  switch (message) {
    case WM_CUT: editor->cut(); return true;
    case WM_COPY: editor->copy(); return true;
    case WM_PASTE: editor->paste(); return true;
    default: return false;
  }
}

// True means that an edit was open and has been ended, not that the parent accepted the text.
bool CTreeCtrl::EndEditLabelNow(bool cancel) {
  TvxTreeWidget* tree = Tree();
  if (!tree || !tree->Editor()) return false;
  tree->EndEdit(cancel);
  return true;
}

// ---- keys

void CTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  NMTVKEYDOWN nm;
  nm.hdr.code = TVN_KEYDOWN;
  nm.key = nChar;
  // The parent hears of the key before the control acts on it; its answer is not used.
  Notify(nm.hdr);
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    // The items go with the control, each announced while the parent can
    // still free what it hung on them; the control says nothing else now.
    if (TvxTreeWidget* tree = Tree()) {
      // Silences the widget's Qt signals while the items go. The deletion notices still arrive,
      // since Notify sends them as window messages.
      const QSignalBlocker quiet(tree);
      DeleteAllItems();
    }
  } else if (message == WM_KEYDOWN) {
    // Key messages end here and do not reach the base handling.
    MoveByKey(static_cast<UINT>(wParam));
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// Keys that move the caret end in SelectItem, so the parent can refuse the move. Without a valid
// target, as for Left on a closed root item, nothing happens.
void CTreeCtrl::MoveByKey(UINT key) {
  TvxTreeWidget* tree = Tree();
  if (!tree) return;
  QTreeWidgetItem* current = tree->currentItem();
  QModelIndex target;
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: target = tree->MoveByKey(key); break;
    case VK_LEFT:
    case VK_BACK:
      // Left first closes an open branch and moves to the parent on the next press. Backspace goes
      // to the parent at once and leaves the branch open.
      if (current && current->isExpanded() && current->childCount() > 0 && key == VK_LEFT) {
        Expand(HandleOf(current), TVE_COLLAPSE);
        return;
      }
      if (current && current->parent()) target = tree->IndexOf(current->parent());
      break;
    case VK_RIGHT:
      if (current && current->childCount() > 0) {
        // The first press opens the branch, the next one goes to its first child.
        if (!current->isExpanded()) {
          current->setExpanded(true);
          return;
        }
        target = tree->IndexOf(current->child(0));
      }
      break;
    default: return;
  }
  if (target.isValid()) SelectItem(HandleOf(tree->ItemAt(target)));
}

// Makes the bare widget without a control. Until one is joined to it, caret moves pass without a
// question and label edits are refused.
QWidget* TvxCreateTreeWidget(QWidget* parent) { return new TvxTreeWidget(parent); }
