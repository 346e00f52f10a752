/*
 * Shows a document as a tree and keeps tree, records and the frame's other views in step. A tree
 * item's data points to a node, which points back to the item and usually on to a change view.
 * Record changes arrive through destinations that forward to the node, which updates its label,
 * check mark or child items; label edits go the other way, into the record under an undo action. A
 * selection change picks the alpha and graphic views the frame shows. Image updates are held back
 * by a nesting counter, and a node is freed when the tree drops its item.
 */
#include "framework/shell/tree_view.h"

#include <functional>

#include "framework/records/col_info.h"
#include "framework/records/framework_messages.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/control_source.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/tvx_edit.h"
#include "framework/shell/splitter_frame.h"
#include "platform/core/resources.h"
#include "platform/ui/clipboard_formats.h"
#include "platform/ui/frame.h"

TVX_IMPLEMENT_DYNCREATE(CHvnTreeNode, CTvxTreeNodeLink)
TVX_IMPLEMENT_DYNCREATE(CHvnListItemNode, CHvnTreeNode)
TVX_IMPLEMENT_DYNCREATE(CHvnListNode, CHvnListItemNode)
TVX_IMPLEMENT_DYNAMIC(CTvxTreeDestination, CTvxDataDestination)
TVX_IMPLEMENT_DYNAMIC(CTreeCtrlEx, CTreeCtrl)
TVX_IMPLEMENT_DYNCREATE(CTreeViewEx, CView)

namespace {

// Set flags of a value the tree stores: validated before and after, from a
// control, and the item's own check or label (0x4000).
constexpr DWORD kStoreFlags = 0x7800;
// A label typed into the tree (0x10000 with the control's validation).
constexpr DWORD kLabelFlags = 0x13800;
// The key-down parameter of a key the tree sends itself.
constexpr LPARAM kKeyParam = 0x1000001;
constexpr int kTreeControlId = 1;
constexpr UINT VK_CONTROL_KEYS[] = {VK_SHIFT, VK_CONTROL, VK_MENU};

// Set only while a drag that started in one of these trees is running, so a drop target can tell
// whether the data comes from its own document. It is null for drags begun elsewhere.
CTvxDocument* g_draggingDocument = nullptr;

bool IsModifierKey(UINT key) {
  for (UINT k : VK_CONTROL_KEYS)
    if (k == key) return true;
  return false;
}

// Climbs from the parent, not from the window itself, and gives null when no splitter frame is
// found on the way up; callers have to test for that.
C3WaySplitterFrame* FrameOf(const CWnd* wnd) {
  for (CWnd* up = wnd ? wnd->GetParent() : nullptr; up; up = up->GetParent())
    if (auto* frame = DynamicDowncast<C3WaySplitterFrame>(up)) return frame;
  return nullptr;
}

// Null when the tree's direct parent is not a CTreeViewEx, so the control can also run without
// such a view and then simply skips the key and menu handling.
CTreeViewEx* ViewOf(const CTreeCtrlEx* tree) {
  return tree ? DynamicDowncast<CTreeViewEx>(tree->GetParent()) : nullptr;
}

}  // namespace

// ---- item references

CTreeItemRef CTreeItemRef::GetChild() const {
  // Stepping from an empty reference gives the empty reference back. Stepping past the last item
  // gives a reference with a null handle, which is what ends the loops that test IsEmpty.
  return IsEmpty() ? *this : CTreeItemRef(m_pTree->GetChildItem(m_hItem), m_pTree);
}
CTreeItemRef CTreeItemRef::GetNextSibling() const {
  return IsEmpty() ? *this : CTreeItemRef(m_pTree->GetNextSiblingItem(m_hItem), m_pTree);
}
CTreeItemRef CTreeItemRef::GetPrevSibling() const {
  return IsEmpty() ? *this : CTreeItemRef(m_pTree->GetPrevSiblingItem(m_hItem), m_pTree);
}
CTreeItemRef CTreeItemRef::GetParent() const {
  return IsEmpty() ? *this : CTreeItemRef(m_pTree->GetParentItem(m_hItem), m_pTree);
}
// Needs only the tree, not an item: a reference with a null handle can still lead to the root or
// to the selected item.
CTreeItemRef CTreeItemRef::GetRoot() const { return m_pTree ? CTreeItemRef(m_pTree->GetRootItem(), m_pTree) : *this; }
CTreeItemRef CTreeItemRef::GetSelected() const {
  return m_pTree ? CTreeItemRef(m_pTree->GetSelectedItem(), m_pTree) : *this;
}
CHvnTreeNode* CTreeItemRef::GetNode() const { return IsEmpty() ? nullptr : m_pTree->GetNode(m_hItem); }
CTvxChangeView* CTreeItemRef::GetChangeView() const {
  CHvnTreeNode* node = GetNode();
  // A detached node yields no change view. The callers in the tree view use this path, so an item
  // whose record is being removed is treated like an item without a view.
  return node && !node->IsDetached() ? node->GetChangeView() : nullptr;
}
std::string CTreeItemRef::GetLabel() const { return IsEmpty() ? std::string() : m_pTree->GetItemText(m_hItem); }
// An empty reference reads as unchecked, so 0 does not prove that there is an item.
int CTreeItemRef::GetCheck() const { return IsEmpty() ? 0 : m_pTree->GetCheck(m_hItem); }
bool CTreeItemRef::GetImages(int& image, int& selectedImage) const {
  return !IsEmpty() && m_pTree->GetItemImage(m_hItem, image, selectedImage);
}
bool CTreeItemRef::SetLabel(const std::string& text) const { return !IsEmpty() && m_pTree->SetItemText(m_hItem, text); }
bool CTreeItemRef::SetCheck(int check) const { return !IsEmpty() && m_pTree->SetCheck(m_hItem, check); }
bool CTreeItemRef::SetImages(int image, int selectedImage) const {
  return !IsEmpty() && m_pTree->SetItemImage(m_hItem, image, selectedImage);
}
bool CTreeItemRef::Delete() const { return !IsEmpty() && m_pTree->DeleteItem(m_hItem); }
bool CTreeItemRef::Select() const { return !IsEmpty() && m_pTree->SelectItem(m_hItem); }
bool CTreeItemRef::EditLabel() const { return !IsEmpty() && m_pTree->EditLabel(m_hItem); }
void CTreeItemRef::DeleteNode() const {
  if (IsEmpty()) return;
  delete GetNode();
  // The item's data is cleared after the delete, so a second call for the same item finds a null
  // node and does nothing. Both the delete notice and OnItemDataLeft come through here.
  m_pTree->SetItemData(m_hItem, 0);
}

// ---- tree nodes

CHvnTreeNode::CHvnTreeNode() = default;

CHvnTreeNode::~CHvnTreeNode() {
  // The binding and the spread info hold destinations or sources that refer to this node, so they
  // go first. Leaving the change view comes last and keeps it from holding a pointer to a freed
  // node.
  m_pBinding.reset();
  m_pSpreadInfo.reset();
  if (m_pChangeView) m_pChangeView->RemoveTreeNode(this);
}

std::string CHvnTreeNode::GetLabel() { return GetItem().GetLabel(); }

void CHvnTreeNode::SetItemImages(int image, int selectedImage) {
  if (!m_bDetached) GetItem().SetImages(image, selectedImage);
}

void CHvnTreeNode::SetImageState(bool up) {
  // With up set, the images of the parent items are brought up to date as well, as far as the
  // root.
  if (!m_bDetached && m_pTree && m_hItem) m_pTree->UpdateImage(m_hItem, up);
}

// Ties the node to one cell of a spread info that somebody else provides. The row is kept too,
// because StoreData names it in its destination; a second call replaces the earlier binding.
void CHvnTreeNode::BindColumn(CTvxSpreadInfo* info, int column, int row) {
  m_nColumn = column;
  m_nRow = row;
  m_pBinding = std::make_unique<CTvxTreeNodeSource>(info, column, row, this, m_pTree);
}

// Gives the node a one-column spread info of its own: view column 0 stands for recordColumn of the
// record. That is why label writes address column 0, row 0, whatever row the record has in its
// list. The row passed in is the list row, which the list node later shifts.
void CHvnTreeNode::SetOwnSpreadInfo(CTvxDataSource* record, int recordColumn, int row) {
  m_pSpreadInfo = std::make_unique<CTvxSpreadInfo>();
  m_pSpreadInfo->SetMainSource(record);
  m_pSpreadInfo->SetColumn(0, recordColumn);
  m_pSpreadInfo->SetColumnDestination(0, new CTvxTreeDestination(this, row));
  m_nRow = row;
}

// Reports false both without a binding and when the bound cell has no record; the cell must not be
// read in either case.
bool CHvnTreeNode::GetBoundCell(CTvxDataCell& cell) {
  if (!m_pBinding) return false;
  cell = m_pBinding->GetCell();
  return cell.m_pRecord != nullptr;
}

// Reacts only to a change of the very value this node is bound to, and returns whether it did. The
// new content is read through the binding, not taken from the notice.
bool CHvnTreeNode::OnDataChanged(CTvxUpdateData& change) {
  CTvxDataCell bound;
  if (!GetBoundCell(bound) || !bound.IsSameValue(change.m_cell)) return false;
  ShowData();
  return true;
}

// Boolean cells drive the check mark and string cells the label. A nonzero integer of another
// size, such as 5, is shown as check 1. Other column types leave the item untouched.
void CHvnTreeNode::ShowData() {
  CTvxDataCell bound;
  if (!GetBoundCell(bound)) return;
  const int type = bound.GetType();
  if (type == TVX_COL_BOOL)
    GetItem().SetCheck(bound.GetInt() ? 1 : 0);
  else if (type == TVX_COL_STRING)
    GetItem().SetLabel(bound.GetString());
}

// The reverse of ShowData, with the same two column types. The destination is a local object and
// lives only as long as this call.
void CHvnTreeNode::StoreData() {
  CTvxDataCell bound;
  if (!GetBoundCell(bound)) return;
  CTvxTreeDestination self(this, m_nRow);
  const int type = bound.GetType();
  if (type == TVX_COL_BOOL)
    bound.SetInt(GetItem().GetCheck(), kStoreFlags, &self);
  else if (type == TVX_COL_STRING)
    bound.SetString(GetItem().GetLabel(), kStoreFlags, &self);
}

std::string CHvnListItemNode::GetLabel() {
  CTreeItemRef item = GetItem();
  // Puts the parent's text in front, so an item "Beam 2" under "Beams" gives "Beams: Beam 2". The
  // text in the tree itself stays "Beam 2".
  return item.GetParent().GetLabel() + ": " + item.GetLabel();
}

// Unlike the base version this does not compare cells: a string cell with a record is taken as the
// item's new label. The frame title is refreshed only if this item is the selected one.
bool CHvnListItemNode::OnDataChanged(CTvxUpdateData& change) {
  CTvxDataCell& cell = change.m_cell;
  if (!cell.m_pRecord || cell.GetType() != TVX_COL_STRING) return false;
  CTreeItemRef item = GetItem();
  item.SetLabel(cell.GetString());
  if (item.GetSelected() == item)
    if (C3WaySplitterFrame* frame = FrameOf(m_pTree)) frame->OnUpdateFrameTitle();
  return true;
}

// Writes the typed text to column 0, row 0 of the node's own spread info. Before SetOwnSpreadInfo
// has run there is nowhere to write and the call has no effect.
void CHvnListItemNode::StoreLabel(const std::string& text) {
  if (!m_pSpreadInfo) return;
  CTvxTreeDestination self(this, m_nRow);
  m_pSpreadInfo->SetString(text, kLabelFlags, &self, 0, 0);
}

CHvnListNode::CHvnListNode() = default;
// The list info has destinations that point at this node and call its list handlers, so it is
// released before the base part of the node is torn down.
CHvnListNode::~CHvnListNode() { m_pListInfo.reset(); }

// Has to come before SetLabelColumn and Attach, which both do little or nothing without a list
// info. A second call replaces the info and with it the column set up earlier.
void CHvnListNode::CreateSpreadInfo(CTvxDataSource* list) {
  m_pListInfo = std::make_unique<CTvxSpreadInfo>();
  m_pListInfo->SetMainSource(list);
}

// Keeps both column numbers: the view column is used to read labels from the list info, the record
// column to give the inserted items their own spread info. Call it before Attach, which reads
// labels through it.
void CHvnListNode::SetLabelColumn(int recordColumn, int viewColumn) {
  if (!m_pListInfo) return;
  m_pListInfo->SetColumn(viewColumn, recordColumn);
  m_nLabelColumn = viewColumn;
  m_nLabelRecordColumn = recordColumn;
}

// On false the text is to be taken as not filled in; InsertRecordItem then goes on with the empty
// label it started from.
bool CHvnListNode::ForwardToInfo(std::string& text, int column, int row) {
  return m_pListInfo && m_pListInfo->GetCellText(text, column, row, 0, 0);
}

// With existingOnly set this merely looks a view up. Callers ask that way first in order to learn
// whether the view is new, since a new one still needs its flags.
CTvxChangeView* CHvnListNode::GetChangeViewOf(CTvxRecord* record, int viewKey, bool existingOnly) {
  return record ? record->GetChangeView(viewKey, existingOnly) : nullptr;
}

// The view must not be null. Its row becomes the node's row, which later decides which item is
// renumbered or removed when the list changes.
HTREEITEM CHvnListNode::InsertRecordItem(CTvxRecord* record, CTvxChangeView* view, int row, HTREEITEM after,
                                         bool created) {
  std::string label;
  ForwardToInfo(label, m_nLabelColumn, row);
  // A view without an image of its own returns a negative number and gets the list's default.
  const int image = view->GetImage() >= 0 ? view->GetImage() : m_nDefaultImage;
  // Flags are set only on a view made just now, so a view that survived a rebuild keeps the flags
  // it has.
  if (created) view->SetExtraFlags(static_cast<DWORD>(m_nItemFlags));
  // The selected image is the base number and the normal one lies just before it: image 7 gives 6
  // for normal and 7 for selected. UpdateImage counts back from the selected image, so this order
  // must hold.
  CTreeItemRef item = m_pTree->InsertItem(label, image - 1, image, view, m_hItem, after);
  if (CHvnTreeNode* node = item.GetNode()) {
    node->SetOwnSpreadInfo(record, m_nLabelRecordColumn, row);
    node->OnAttached(created);
  }
  return item.GetHandle();
}

// Fills the node with one child item per record and starts listening to the list. With create set,
// existing views are not looked up first and new places are taken at the end; otherwise they are
// reused.
void CHvnListNode::Attach(int defaultImage, bool create, int viewKey, int itemFlags) {
  // A negative value keeps the flags from an earlier call. The three settings are stored before
  // the early return because OnRecordInserted relies on them for records that arrive later.
  if (itemFlags >= 0) m_nItemFlags = itemFlags;
  m_nDefaultImage = defaultImage;
  m_nViewKey = viewKey;
  if (!m_pListInfo || !m_pTree) return;
  CTvxDataSource* list = m_pListInfo->GetRowSource();
  // Destinations are set before the list is tested, so they are in place even if there is no list
  // yet. The row -1 marks them as belonging to the list node, not to a record in it.
  m_pListInfo->SetColumnDestination(m_nLabelColumn, new CTvxTreeDestination(this, -1));
  m_pListInfo->SetOwnDestination(new CTvxTreeDestination(this, -1));
  if (!list) return;
  const int count = list->GetCount();
  CTvxChangeView* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    CTvxRecord* record = list->GetRecord(i);
    // A rebuild uses the views there are; a record that has none (it came
    // in, or came back with Undo, while the chapter was away) gets one, so
    // that the chapter shows every record of its list.
    CTvxChangeView* view = create ? nullptr : GetChangeViewOf(record, viewKey, true);
    const bool made = view == nullptr;
    if (made) view = GetChangeViewOf(record, viewKey, false);
    // A record without a view is passed over, but the row number still counts it: if record 1 is
    // skipped, the next item carries row 2. Rows are therefore list positions, not positions among
    // the child items.
    if (!view) continue;
    InsertRecordItem(record, view, i, TVI_LAST, made);
    if (made && m_pChangeView && view->GetParent() == nullptr) {
      // In list order among the views that were kept.
      if (create || !m_pChangeView->InsertChild(view, previous ? previous : m_pChangeView))
        m_pChangeView->InsertChild(view, nullptr);
    }
    // Remembers the last view handled, so that a view made for a record in the middle goes in
    // right behind it. With no previous view the parent itself is passed, which means the first
    // place.
    previous = view;
  }
}

// Adds the item for a record that has come into the list. Take rows 0, 1, 2 and a record inserted
// before row 1: the item with row 1 is found, rows 1 and 2 become 2 and 3, and the new item goes
// in behind row 0 with row 1.
void CHvnListNode::OnRecordInserted(CTvxRecordRow& row) {
  if (!m_pTree || !row.m_pRecord) return;
  // Must be asked before the next call, which makes a missing view; afterwards the answer would be
  // yes in both cases.
  const bool existed = GetChangeViewOf(row.m_pRecord, m_nViewKey, true) != nullptr;
  CTvxChangeView* view = GetChangeViewOf(row.m_pRecord, m_nViewKey, false);
  if (!view) return;
  if (!existed) view->SetExtraFlags(static_cast<DWORD>(m_nItemFlags));
  // The child item whose row is the new row, before the increments below.
  CTreeItemRef at;
  for (CTreeItemRef c = GetItem().GetChild(); !c.IsEmpty(); c = c.GetNextSibling())
    if (CHvnTreeNode* n = c.GetNode(); n && n->GetRow() == row.m_nRow) {
      at = c;
      break;
    }
  HTREEITEM after = TVI_LAST;
  CTvxChangeView* viewAfter = nullptr;  // null: last; the parent itself: first
  switch (row.m_nHow) {
    case TVX_APPENDED: break;
    case TVX_INSERTED_HEAD:
      after = TVI_FIRST;
      viewAfter = m_pChangeView;
      break;
    case TVX_INSERTED_BEFORE: {
      CTreeItemRef prev = at.IsEmpty() ? CTreeItemRef() : at.GetPrevSibling();
      // The tree can only insert behind an item, so inserting before one means going behind its
      // previous sibling, or to the front if it has none.
      after = prev.IsEmpty() ? TVI_FIRST : prev.GetHandle();
      CTvxChangeView* atView = at.GetChangeView();
      // The view's place is looked up among the views, separately from the item's place. If there
      // is no earlier sibling view, passing the parent puts the new view first.
      viewAfter = atView && atView->GetPrevSibling() ? atView->GetPrevSibling() : m_pChangeView;
      break;
    }
    default: viewAfter = at.GetChangeView(); break;
  }
  // Every following item moves one row down.
  for (CTreeItemRef c = GetItem().GetChild(); !c.IsEmpty(); c = c.GetNextSibling())
    if (CHvnTreeNode* n = c.GetNode(); n && n->GetRow() >= row.m_nRow) n->SetRow(n->GetRow() + 1);
  // The new item comes after the renumbering. Were it inserted earlier, its own row would also be
  // moved up by one.
  InsertRecordItem(row.m_pRecord, view, row.m_nRow, after, !existed);
  // A view made before the record came in (to be configured first) has no
  // place among the tree's views yet: it gets one, else nobody frees it.
  if (m_pChangeView && view->GetParent() == nullptr) {
    // If the wanted place is refused, the view is added at the end so that it still has a parent.
    if (!viewAfter || !m_pChangeView->InsertChild(view, viewAfter)) m_pChangeView->InsertChild(view, nullptr);
  }
}

// Deletes the items of the removed rows and closes the gap. For first 2 and count 3, the rows 2, 3
// and 4 go, row 5 becomes 2 and row 6 becomes 3; rows 0 and 1 stay.
void CHvnListNode::OnRecordsRemoved(CTvxRecordRange& range) {
  if (!m_pTree) return;
  const int first = range.m_nFirst;
  const int last = range.m_nFirst + range.m_nCount - 1;
  CTreeItemRef c = GetItem().GetChild();
  while (!c.IsEmpty()) {
    // Fetched before the item may be deleted, as a deleted item can no longer be asked for its
    // sibling.
    CTreeItemRef next = c.GetNextSibling();
    CHvnTreeNode* node = c.GetNode();
    if (node && node->GetRow() > last) {
      node->SetRow(node->GetRow() - range.m_nCount);
    } else if (node && node->GetRow() >= first) {
      // Detached first, because moving the selection and deleting the item both send notices that
      // would otherwise reach for the change view of a record already gone from the list.
      node->Detach();
      // The selection moves to the list item itself, so the control does not have to choose a
      // neighbour when its selected item disappears.
      if (c.GetSelected() == c) GetItem().Select();
      c.Delete();
    }
    c = next;
  }
}

// ---- the tree destination

void CTvxTreeDestination::OnCellChanged(CTvxDataCell& cell) {
  // A destination without a node swallows the notice; the row handlers below do the same.
  if (!m_pNode) return;
  CTvxUpdateData change(cell, this);
  m_pNode->OnDataChanged(change);
}
void CTvxTreeDestination::OnRowInserted(CTvxRecordRow& row) {
  if (m_pNode) m_pNode->OnRecordInserted(row);
}
void CTvxTreeDestination::OnRowsRemoved(CTvxRecordRange& range) {
  if (m_pNode) m_pNode->OnRecordsRemoved(range);
}

// ---- the tree control

CTreeCtrlEx::CTreeCtrlEx() {
  // Both messages are spread over the nodes of the whole tree: one refreshes the items from the
  // data, the other writes the items' state back.
  OnMessage(TVX_MSG_SHOW_VALUES, [this](WPARAM, LPARAM) {
    ForEachNode([](CHvnTreeNode& node) { node.ShowData(); });
    return LRESULT{0};
  });
  OnMessage(TVX_MSG_VALIDATE_STORE, [this](WPARAM, LPARAM) {
    ForEachNode([](CHvnTreeNode& node) { node.StoreData(); });
    return LRESULT{0};
  });
}

// Null for a null handle as well as for an item whose data has been cleared, so callers need a
// single test.
CHvnTreeNode* CTreeCtrlEx::GetNode(HTREEITEM item) const {
  return item ? reinterpret_cast<CHvnTreeNode*>(GetItemData(item)) : nullptr;
}

// The central insertion that gives an item its node. With a view, the view makes the node and so
// knows it; without one, a plain node is used. The result is empty if the control refuses the
// item.
CTreeItemRef CTreeCtrlEx::InsertItem(const std::string& text, int image, int selectedImage, CTvxChangeView* view,
                                     HTREEITEM parent, HTREEITEM after) {
  HTREEITEM item = CTreeCtrl::InsertItem(text, image, selectedImage, parent, after);
  if (!item) return {};
  CTvxTreeNodeLink* link = view ? view->AddTreeNode() : TvxCreatePlainTreeNode();
  auto* node = DynamicDowncast<CHvnTreeNode>(link);
  if (!node) {
    // A source's node that is not a tree node of ours cannot sit on an item.
    if (view && link) view->RemoveTreeNode(link);
    // The unsuitable link is taken off the view before it is deleted, so the view keeps no pointer
    // to it. The replacement is then tied to the view by hand.
    delete link;
    node = new CHvnTreeNode;
    if (view) {
      node->SetChangeView(view);
    }
  }
  // The link is set in both directions: node to item here, item to node on the next line. Deleting
  // the item relies on the second to free the node.
  node->SetItem(item, this);
  SetItemData(item, reinterpret_cast<LPARAM>(node));
  return CTreeItemRef(item, this);
}

CTreeItemRef CTreeCtrlEx::InsertItem(UINT textId, int image, int selectedImage, CTvxChangeView* view, HTREEITEM parent,
                                     HTREEITEM after) {
  return InsertItem(TvxLoadString(textId), image, selectedImage, view, parent, after);
}

// Searches depth first: an item, then its subtree, then its next sibling. With several matches the
// topmost one as seen in the fully expanded tree wins.
CTreeItemRef CTreeCtrlEx::FindFirst(const std::function<bool(HTREEITEM)>& match) const {
  std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM item) -> HTREEITEM {
    for (; item; item = GetNextSiblingItem(item)) {
      if (match(item)) return item;
      if (HTREEITEM found = walk(GetChildItem(item))) return found;
    }
    return nullptr;
  };
  return CTreeItemRef(walk(GetRootItem()), const_cast<CTreeCtrlEx*>(this));
}

// The visitor may change an item but must not delete it, since the walk asks the same item for its
// children and its sibling afterwards.
void CTreeCtrlEx::ForEachNode(const std::function<void(CHvnTreeNode&)>& visit) {
  std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
    for (; item; item = GetNextSiblingItem(item)) {
      if (CHvnTreeNode* node = GetNode(item)) visit(*node);
      walk(GetChildItem(item));
    }
  };
  walk(GetRootItem());
}

CTreeItemRef CTreeCtrlEx::FindItemOfChangeView(const CTvxChangeView* view) {
  return FindFirst([&](HTREEITEM item) {
    CHvnTreeNode* node = GetNode(item);
    return node && !node->IsDetached() && node->GetChangeView() == view;
  });
}

// Compares addresses without touching the node passed in. A posted selection message may name a
// node that has been deleted meanwhile; it then normally matches no item.
CTreeItemRef CTreeCtrlEx::FindItemOfNode(const CHvnTreeNode* node) {
  return FindFirst([&](HTREEITEM item) { return GetNode(item) == node; });
}

CTreeItemRef CTreeCtrlEx::FindItemByLabel(const std::string& label) {
  return FindFirst([&](HTREEITEM item) { return GetItemText(item) == label; });
}

// Finds the target from the data alone; the cursor position plays no part. If a parent accepts A
// and B, its child accepts B, and the data has only B, the child wins, because the parent's second
// format is tried after the subtree. With A in the data the parent wins at once.
CTreeItemRef CTreeCtrlEx::FindDropTarget(const CTvxDataObject& data) {
  // The first accepted format is tried on an item before its subtree, the
  // others after it.
  auto accepts = [&](HTREEITEM item, bool firstOnly) {
    CHvnTreeNode* node = GetNode(item);
    CTvxChangeView* view = node && !node->IsDetached() ? node->GetChangeView() : nullptr;
    if (!view) return false;
    const auto& formats = view->GetFormats();
    for (size_t i = 0; i < formats.size(); ++i) {
      // Splits the formats over the two passes: index 0 counts only in the first, the later ones
      // only in the second.
      if ((i == 0) != firstOnly) continue;
      if (data.HasFormat(formats[i])) return true;
    }
    return false;
  };
  std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM item) -> HTREEITEM {
    for (; item; item = GetNextSiblingItem(item)) {
      if (accepts(item, true)) return item;
      if (HTREEITEM found = walk(GetChildItem(item))) return found;
      if (accepts(item, false)) return item;
    }
    return nullptr;
  };
  return CTreeItemRef(walk(GetRootItem()), this);
}

// Looks only for an existing view, so asking to select a source that the tree does not show
// creates nothing and returns false.
bool CTreeCtrlEx::SelectDataSource(CTvxDataSource* source, int viewKey) {
  CTvxChangeView* view = source ? source->GetChangeView(viewKey, true) : nullptr;
  CTreeItemRef item = view ? FindItemOfChangeView(view) : CTreeItemRef();
  if (item.IsEmpty()) return false;
  return item.Select();
}

// Items without a change view keep their images, but the climb goes on through them to their
// parents.
void CTreeCtrlEx::UpdateImage(HTREEITEM item, bool up) {
  for (; item; item = up ? GetParentItem(item) : nullptr) {
    CHvnTreeNode* node = GetNode(item);
    CTvxChangeView* view = node && !node->IsDetached() ? node->GetChangeView() : nullptr;
    if (view) {
      int image = 0, selected = 0;
      GetItemImage(item, image, selected);
      // Steps back from the selected image, which stays fixed: with selected image 7, a
      // calculation state of 0 gives the normal image 6 and any other state gives 5. Repeating the
      // call therefore changes nothing further.
      const int step = view->GetCalcState() != 0 ? 2 : 1;
      SetItemImage(item, selected - step, selected);
    }
    if (!up) break;
  }
}

void CTreeCtrlEx::RefreshAll() {
  std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
    for (; item; item = GetNextSiblingItem(item)) {
      UpdateImage(item, false);
      walk(GetChildItem(item));
    }
  };
  walk(GetRootItem());
}

// Asks the node, not the control, so a list item answers with its parent's text in front.
bool CTreeCtrlEx::GetSelectedLabel(std::string& text) {
  HTREEITEM item = GetSelectedItem();
  CHvnTreeNode* node = GetNode(item);
  if (!item || !node) return false;
  text = node->GetLabel();
  return true;
}

void CTreeCtrlEx::OnItemDataLeft(HTREEITEM item, LPARAM) { CTreeItemRef(item, this).DeleteNode(); }

LRESULT CTreeCtrlEx::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CTreeCtrl::DefWindowProc(message, wParam, lParam);
}

void CTreeCtrlEx::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The base handling comes first, so selection notices caused by this key still see the repeat
  // count from before it. OnSelChanging depends on that order.
  CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
  if (CTreeViewEx* view = ViewOf(this)) view->AfterKeyDown(nChar);
}

void CTreeCtrlEx::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CTreeCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
  // Letting go of Shift, Ctrl or Alt must not end the count of an arrow key that is still held
  // down.
  if (IsModifierKey(nChar)) return;
  if (CTreeViewEx* view = ViewOf(this)) view->ResetKeys();
}

void CTreeCtrlEx::OnKillFocus(CWnd* newWnd) {
  CTreeCtrl::OnKillFocus(newWnd);
  // Once the focus is gone the key-up goes to another window, so the count is cleared here;
  // otherwise it could keep blocking selections.
  if (CTreeViewEx* view = ViewOf(this)) view->ResetKeys();
}

void CTreeCtrlEx::OnRButtonDown(UINT nFlags, CPoint point) {
  // Read before the base handling, so the menu opens only if the tree already had the focus when
  // the button went down.
  const bool focused = HasFocus();
  CTreeCtrl::OnRButtonDown(nFlags, point);
  // The menu opens at the cursor: the press's point on the screen.
  if (CTreeViewEx* view = ViewOf(this); view && focused) view->ShowContextMenu(ClientToScreen(point));
}

// ---- the tree view

CTreeViewEx::CTreeViewEx() { InstallMessages(); }

CTreeViewEx::~CTreeViewEx() {
  // Without a widget there are no items left to clear and no drop target to withdraw.
  if (!m_tree.GetWidget()) return;
  TvxRegisterDropTarget(m_tree, nullptr);
  // Deleted without its window destroyed first: the nodes go while this
  // view, which frees them, is still whole.
  m_tree.DeleteAllItems();
}

bool CTreeViewEx::CreateView(CWnd* parent, UINT id, const CRect& rect) {
  if (!CView::CreateView(parent, id, rect)) return false;
  if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                         TVS_EDITLABELS | TVS_SHOWSELALWAYS,
                     CRect{0, 0, rect.Width(), rect.Height()}, this, kTreeControlId))
    return false;
  // The tree covers the whole view, so drops arrive at the tree's window; the view is registered
  // as the one that answers them.
  TvxRegisterDropTarget(m_tree, this);
  return true;
}

void CTreeViewEx::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (m_tree.GetWidget()) m_tree.MoveWindow(CRect{0, 0, cx, cy});
}

void CTreeViewEx::OnSetFocus(CWnd* oldWnd) {
  CView::OnSetFocus(oldWnd);
  // The focus is handed on to the tree, since the key handling sits there.
  if (m_tree.GetWidget()) m_tree.SetFocus();
}

void CTreeViewEx::OnInitialUpdate() {
  CHvnDocument* doc = GetDocument();
  // Builds only into an empty tree, so a repeated initial update does not add the chapters twice.
  if (doc && !m_tree.GetRootItem()) doc->BuildInputTree(&m_tree);
  if (HTREEITEM root = m_tree.GetRootItem()) m_tree.Expand(root, TVE_EXPAND);
}

void CTreeViewEx::OnUpdate(CView*, std::intptr_t hint, CObject*) {
  if (hint == TVX_HINT_UNDO || hint == TVX_HINT_TREE_EDIT) m_tree.RefreshAll();
}

void CTreeViewEx::InstallMessages() {
  // The update bracket: bulk changes and calculations hold the images back.
  auto bracket = [this](bool begin, LPARAM lParam, bool always) {
    // Bulk messages count if lParam is 0 or contains 8: 0 and 12 are taken, 4 is ignored. Update
    // messages pass always as true and are not filtered. A begin and its end must carry matching
    // values, or the counter no longer returns to zero.
    if (!always && lParam != 0 && (lParam & 8) == 0) return;
    begin ? BeginBracket() : EndBracket();
  };
  OnMessage(TVX_MSG_BEGIN_BULK, [bracket](WPARAM, LPARAM l) {
    bracket(true, l, false);
    return LRESULT{0};
  });
  OnMessage(TVX_MSG_END_BULK, [bracket](WPARAM, LPARAM l) {
    bracket(false, l, false);
    return LRESULT{0};
  });
  OnMessage(TVX_MSG_BEGIN_UPDATE, [bracket](WPARAM, LPARAM l) {
    bracket(true, l, true);
    return LRESULT{0};
  });
  OnMessage(TVX_MSG_END_UPDATE, [bracket](WPARAM, LPARAM l) {
    bracket(false, l, true);
    return LRESULT{0};
  });
  OnMessage(TVX_MSG_LIST_CHANGED, [this](WPARAM w, LPARAM l) {
    // Inside a bracket the notice can be dropped, because closing the outermost bracket refreshes
    // all images anyway. A null view in lParam asks for a full refresh.
    if (w == 0 || m_nUpdateCounter > 0) return LRESULT{0};
    auto* view = reinterpret_cast<CTvxChangeView*>(l);
    CTreeItemRef item = view ? m_tree.FindItemOfChangeView(view) : CTreeItemRef();
    if (!view)
      m_tree.RefreshAll();
    else if (!item.IsEmpty())
      m_tree.UpdateImage(item.GetHandle(), false);
    return LRESULT{0};
  });
  // Arrives by post from OnSelChanging, after the refused selection has been wound up.
  OnMessage(TVX_MSG_SELECT_TREE_NODE, [this](WPARAM w, LPARAM) {
    CTreeItemRef item = m_tree.FindItemOfNode(reinterpret_cast<CHvnTreeNode*>(w));
    if (item.IsEmpty()) return LRESULT{0};
    // Holds only during the Select call, so that OnSingleExpand can tell a selection made by the
    // program from one made by the user.
    m_bSelecting = true;
    item.Select();
    m_bSelecting = false;
    return LRESULT{0};
  });
  OnMessage(TVX_MSG_SHOW_VALUES, [this](WPARAM w, LPARAM l) { return m_tree.SendMessage(TVX_MSG_SHOW_VALUES, w, l); });
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [this](WPARAM, LPARAM) {
    if (m_nUpdateCounter == 0) m_tree.RefreshAll();
    return LRESULT{0};
  });
  // Clipboard commands: a label being edited takes them first.
  OnCommand(ID_EDIT_COPY, [this](UINT) {
    if (!m_tree.SendToEditControl(WM_COPY)) OnEditCopy();
  });
  OnCommand(ID_EDIT_CUT, [this](UINT) {
    if (!m_tree.SendToEditControl(WM_CUT)) OnEditCut();
  });
  OnCommand(ID_EDIT_PASTE, [this](UINT) {
    if (!m_tree.SendToEditControl(WM_PASTE)) OnEditPaste();
  });
  auto enabled = [this](CCmdUI& ui, bool (CTvxChangeView::*ask)()) {
    if (m_tree.IsEditingLabel()) {
      ui.Enable(true);
      return;
    }
    CTvxChangeView* view = GetSelectedChangeView();
    ui.Enable(view && (view->*ask)());
  };
  CCmdTarget::OnUpdate(ID_EDIT_COPY, [enabled](CCmdUI& ui) { enabled(ui, &CTvxChangeView::CanCopy); });
  CCmdTarget::OnUpdate(ID_EDIT_CUT, [enabled](CCmdUI& ui) { enabled(ui, &CTvxChangeView::CanCut); });
  // Paste depends on where the clipboard data would land, not on the selected item. The search is
  // the same one that PasteData uses.
  CCmdTarget::OnUpdate(ID_EDIT_PASTE, [this](CCmdUI& ui) {
    if (m_tree.IsEditingLabel()) {
      ui.Enable(true);
      return;
    }
    CTvxDataObject data;
    TvxGetClipboardData(data);
    CTvxChangeView* target = m_tree.FindDropTarget(data).GetChangeView();
    ui.Enable(target && target->CanDrop());
  });
}

void CTreeViewEx::BeginBracket() { ++m_nUpdateCounter; }

void CTreeViewEx::EndBracket() {
  // Brackets may nest: after two begins, the first end only lowers the counter to 1 and the second
  // refreshes. An end without a begin is ignored and cannot push the counter below zero.
  if (m_nUpdateCounter > 0 && --m_nUpdateCounter == 0) m_tree.RefreshAll();
}

CTvxChangeView* CTreeViewEx::GetSelectedChangeView() {
  return CTreeItemRef(m_tree.GetSelectedItem(), &m_tree).GetChangeView();
}

// An item without a change view counts as not selectable, and so does a null or detached one.
bool CTreeViewEx::MustSkip(HTREEITEM item) {
  CTvxChangeView* view = CTreeItemRef(item, &m_tree).GetChangeView();
  return !view || !view->IsSelectable();
}

// ---- notices of the tree control

bool CTreeViewEx::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // Notices from other controls are left unhandled. For those of the tree the result starts at 0,
  // which lets the control go on, and single cases override it.
  if (!header || header->hwndFrom != &m_tree) return false;
  *result = 0;
  switch (header->code) {
    case TVN_SELCHANGING: *result = OnSelChanging(*reinterpret_cast<NMTREEVIEW*>(lParam)) ? 1 : 0; return true;
    case TVN_SELCHANGED: OnSelChanged(*reinterpret_cast<NMTREEVIEW*>(lParam)); return true;
    case TVN_KEYDOWN: {
      const UINT key = reinterpret_cast<NMTVKEYDOWN*>(lParam)->key;
      // Backspace moves to the parent as Left does, so both are kept as Left. The direction stays
      // stored until OnSelChanged reaches an item that may be selected.
      if (key == VK_LEFT || key == VK_BACK) m_nNavKey = VK_LEFT;
      if (key == VK_UP || key == VK_RIGHT || key == VK_DOWN) m_nNavKey = static_cast<int>(key);
      return true;
    }
    case TVN_ITEMEXPANDING: {
      auto& nm = *reinterpret_cast<NMTREEVIEW*>(lParam);
      if (nm.action != TVE_COLLAPSE) return true;
      HTREEITEM selected = m_tree.GetSelectedItem();
      // Collapsing a branch that holds the selection moves the selection to the branch's own item.
      // If that item must be skipped, the direction is set to Left so the replacement is sought
      // further up, not inside the branch being closed.
      for (HTREEITEM up = selected; up; up = m_tree.GetParentItem(up))
        if (up == nm.itemNew) {
          if (MustSkip(nm.itemNew)) m_nNavKey = VK_LEFT;
          break;
        }
      return true;
    }
    case TVN_BEGINLABELEDIT: {
      // A result of 1 forbids the edit, so labels can be changed only where the view carries the
      // label edit flag.
      CTvxChangeView* view = CTreeItemRef(reinterpret_cast<NMTVDISPINFO*>(lParam)->item, &m_tree).GetChangeView();
      *result = view && (view->GetExtraFlags() & TVX_EXTRA_LABEL_EDIT) ? 0 : 1;
      return true;
    }
    case TVN_ENDLABELEDIT: OnEndLabelEdit(*reinterpret_cast<NMTVDISPINFO*>(lParam)); return true;
    case TVN_DELETEITEM: {
      auto& nm = *reinterpret_cast<NMTREEVIEW*>(lParam);
      // This is where a node normally ends: deleting an item, alone or with the whole tree, sends
      // this notice.
      CTreeItemRef(nm.itemOld, &m_tree).DeleteNode();
      return true;
    }
    case TVN_BEGINDRAG: OnBeginDrag(*reinterpret_cast<NMTREEVIEW*>(lParam)); return true;
    case TVN_SINGLEEXPAND: *result = OnSingleExpand(*reinterpret_cast<NMTREEVIEW*>(lParam)); return true;
    default: return false;
  }
}

// Decides whether the branch being left may close: the default answer lets the control close it,
// TVNRET_SKIPOLD keeps it open.
LRESULT CTreeViewEx::OnSingleExpand(const NMTREEVIEW& nm) {
  if (!nm.itemOld || !nm.itemNew) return TVNRET_DEFAULT;
  const HTREEITEM oldParent = m_tree.GetParentItem(nm.itemOld);
  const HTREEITEM newParent = m_tree.GetParentItem(nm.itemNew);
  // Among siblings one branch is open at a time.
  if (oldParent == newParent) return TVNRET_DEFAULT;
  // A selection the tree makes on its own (skipping an item) closes the old
  // branch when it only moved to a cousin or a nephew.
  const HTREEITEM newGrandparent = newParent ? m_tree.GetParentItem(newParent) : nullptr;
  const HTREEITEM oldGrandparent = oldParent ? m_tree.GetParentItem(oldParent) : nullptr;
  if (m_bSelecting && (newGrandparent == oldGrandparent || newGrandparent == oldParent)) return TVNRET_DEFAULT;
  // Otherwise the branch the user came from stays open.
  return TVNRET_SKIPOLD;
}

// Finds the item to select in place of one that must be skipped, or null if there is none. The
// class search does not look at the navigation key, so a suitable descendant wins even when moving
// up.
HTREEITEM CTreeViewEx::FindReplacement(HTREEITEM item) {
  // First a descendant with the same view class, else the first child.
  CTvxChangeView* view = CTreeItemRef(item, &m_tree).GetChangeView();
  const CRuntimeClass* cls = view ? view->GetAlphaViewClass() : nullptr;
  std::function<HTREEITEM(HTREEITEM)> sameClass = [&](HTREEITEM from) -> HTREEITEM {
    for (HTREEITEM c = m_tree.GetChildItem(from); c; c = m_tree.GetNextSiblingItem(c)) {
      CTvxChangeView* v = CTreeItemRef(c, &m_tree).GetChangeView();
      // Without a view class on the skipped item nothing can match, and the search falls through
      // to the key direction.
      if (cls && v && v->GetAlphaViewClass() == cls && !MustSkip(c)) return c;
      if (HTREEITEM found = sameClass(c)) return found;
    }
    return nullptr;
  };
  if (HTREEITEM found = sameClass(item)) return found;
  // Then by the navigation key, passing over items that must be skipped.
  const bool upwards = m_nNavKey == static_cast<int>(VK_UP) || m_nNavKey == static_cast<int>(VK_LEFT);
  // With no key stored, as after a mouse click, the search runs downwards.
  HTREEITEM current = item;
  for (int guard = 0; current && guard < 100000; ++guard) {
    HTREEITEM next = nullptr;
    if (upwards) {
      // Going up takes the previous sibling itself, not the last item inside its branch, and the
      // parent when there is no earlier sibling.
      next = m_tree.GetPrevSiblingItem(current);
      if (!next) next = m_tree.GetParentItem(current);
    } else {
      next = m_tree.GetChildItem(current);
      if (!next) next = m_tree.GetNextSiblingItem(current);
      // At the end of a branch the next item is the sibling of the nearest ancestor that has one.
      // If B and C are siblings and D is the only child of B, then D leads up to B and on to C.
      for (HTREEITEM up = current; !next && up; up = m_tree.GetParentItem(up)) next = m_tree.GetNextSiblingItem(up);
    }
    if (!next) return nullptr;
    if (!MustSkip(next)) return next;
    if (next == m_tree.GetRootItem()) return nullptr;
    current = next;
  }
  return nullptr;
}

// Returning true refuses the selection, which also happens when no replacement can be found: the
// old item then stays selected.
bool CTreeViewEx::OnSelChanging(NMTREEVIEW& nm) {
  // Limits a held key. The first press is seen with count 0 and the first repeat with 1, so both
  // move; the next sees 2 and is refused, until the key is released or the focus leaves.
  if (m_nRepeat > 1) return true;
  if (!nm.itemNew || !MustSkip(nm.itemNew)) return false;
  // Posted, not called directly, because the control is still in the middle of the change that is
  // being refused here.
  if (HTREEITEM replacement = FindReplacement(nm.itemNew))
    PostMessage(TVX_MSG_SELECT_TREE_NODE, reinterpret_cast<WPARAM>(m_tree.GetNode(replacement)), 0);
  return true;
}

void CTreeViewEx::OnSelChanged(NMTREEVIEW& nm) {
  if (m_nNavKey != 0) {
    // If the selection still lands on an item to be skipped, the tree sends itself another key to
    // move on and the views are not switched for this stop. The root is excluded, as there is
    // nothing above it to move to.
    if (nm.itemNew && MustSkip(nm.itemNew) && nm.itemNew != m_tree.GetRootItem()) {
      // Down becomes Right, which opens a closed branch or enters an open one instead of passing
      // by it.
      const UINT key = m_nNavKey == static_cast<int>(VK_DOWN) ? VK_RIGHT : static_cast<UINT>(m_nNavKey);
      m_tree.PostMessage(WM_KEYDOWN, key, kKeyParam);
      return;
    }
    m_nNavKey = 0;
  }
  OnSelectionChanged(nm.itemOld, nm.itemNew);
}

// Switches the frame's views to the new item, then refreshes the item that was left. The alpha
// view is fetched only after ShowAlphaView, as that call may have put another view in its place.
void CTreeViewEx::OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) {
  C3WaySplitterFrame* frame = FrameOf(this);
  CTvxChangeView* view = CTreeItemRef(newItem, &m_tree).GetChangeView();
  if (view && frame) {
    if (view->GetAlphaViewClass()) frame->ShowAlphaView(view->GetAlphaViewClass(), m_bFirstSelection);
    if (view->GetGraphicViewClass())
      frame->ShowGraphicView(view->GetGraphicViewClass(), view->GetGraphicFlags(), false);
    if (CTvxDrawView* drawView = frame->GetGraphicDrawView()) drawView->OnCurrentRecordChanged(view);
    // Cleared only once an item with a change view has been shown in a frame, so earlier
    // selections without one do not use up the first-time treatment.
    m_bFirstSelection = false;
    auto* alpha = DynamicDowncast<CTvxFormView>(frame->GetAlphaView());
    // The view key is written before the view is bound to the change view.
    if (alpha) alpha->SetViewKey(view->GetViewIndex());
    // Only with the bind flag is the form attached to the view and refilled. Attaching comes
    // before the messages, so their handlers already see the new change view.
    if ((view->GetExtraFlags() & TVX_EXTRA_BIND_VIEW) && alpha) {
      alpha->AttachChangeView(view);
      alpha->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
      alpha->SendMessage(TVX_MSG_TREE_ITEM_BOUND_AGAIN, 0, 0);
      alpha->SendMessage(TVX_MSG_TREE_ITEM_BOUND, 0, 0);
    }
    frame->OnUpdateFrameTitle();
  }
  if (oldItem) {
    CTvxChangeView* oldView = CTreeItemRef(oldItem, &m_tree).GetChangeView();
    // The views of the document are told through a message, with wParam 1 because 0 would be
    // ignored. Without a document only this tree's image is updated.
    if (CHvnDocument* doc = GetDocument())
      doc->SendToViews(TVX_MSG_LIST_CHANGED, 1, reinterpret_cast<LPARAM>(oldView));
    else
      m_tree.UpdateImage(oldItem, false);
  }
}

// ---- keys

void CTreeViewEx::AfterKeyDown(UINT key) {
  if (IsModifierKey(key)) return;
  if (key != m_nLastKey && m_nRepeat > 1) m_nRepeat = 0;
  if (key != m_nLastKey) m_nRepeat = 0;
  m_nLastKey = key;
  ++m_nRepeat;
}

void CTreeViewEx::ResetKeys() {
  m_nLastKey = 0;
  m_nRepeat = 0;
}

// ---- label editing

bool CTreeViewEx::OnEndLabelEdit(NMTVDISPINFO& info) {
  // The text is null when the edit was cancelled. An empty label is refused in the same way.
  if (!info.text || info.text->empty()) return false;
  CHvnTreeNode* node = m_tree.GetNode(info.item);
  CTvxChangeView* view = CTreeItemRef(info.item, &m_tree).GetChangeView();
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  // The node is asked before the undo action opens, so a refused label leaves no action behind.
  if (!node || !source || !source->IsRecord() || !node->AcceptLabel(*info.text)) return false;
  CHvnDocument* doc = GetDocument();
  CTvxUndoActionScope action(doc ? doc->GetUndoList() : nullptr, IDS_TVX_ACTION_WRITE_DATA);
  node->StoreLabel(*info.text);
  if (CTvxSpreadInfo* info0 = node->GetSpreadInfo()) {
    CTvxTreeDestination self(node, node->GetRow());
    info0->SetString(*info.text, kLabelFlags, &self, 0, 0);
  }
  // The item's text follows from the change notice.
  return false;
}

// ---- the clipboard

void CTreeViewEx::OnEditCopy() {
  CTvxChangeView* view = GetSelectedChangeView();
  if (!view || !view->CanCopy()) return;
  // If the view supplies no data, the clipboard keeps its former content.
  if (std::unique_ptr<CTvxDataObject> data = view->GetClipboardData()) TvxSetClipboardData(*data);
}

void CTreeViewEx::OnEditCut() {
  CTvxChangeView* view = GetSelectedChangeView();
  if (!view || !view->CanCut()) return;
  // Copying comes first, while the view and its source are still in place. A view without a parent
  // is copied but cannot be removed.
  OnEditCopy();
  CTvxChangeView* parent = view->GetParent();
  if (!parent) return;
  CHvnDocument* doc = GetDocument();
  {
    // The inner block closes the undo action before the views are updated.
    CTvxUndoActionScope action(doc ? doc->GetUndoList() : nullptr, IDS_TVX_ACTION_CUT);
    if (parent->CanRemoveChildSource(view)) parent->RemoveChildSource(view);
  }
  if (doc) doc->UpdateAllViews(nullptr, TVX_HINT_TREE_EDIT, this);
}

void CTreeViewEx::OnEditPaste() {
  CTvxDataObject data;
  TvxGetClipboardData(data);
  PasteData(data);
}

// Shared by the paste command and by drops. The bulk messages carry 0, so the trees take them as a
// bracket, and the end is sent even if no target was found. The result tells whether the target
// accepted the data.
bool CTreeViewEx::PasteData(const CTvxDataObject& data) {
  CHvnDocument* doc = GetDocument();
  if (doc) doc->SendToViews(TVX_MSG_BEGIN_BULK, 0, 0);
  bool pasted = false;
  CTreeItemRef target = m_tree.FindDropTarget(data);
  if (CTvxChangeView* view = target.GetChangeView()) {
    {
      CTvxUndoActionScope action(doc ? doc->GetUndoList() : nullptr, IDS_TVX_ACTION_PASTE);
      pasted = view->Paste(data);
    }
    if (doc) doc->SendToViews(TVX_MSG_LIST_CHANGED, 1, reinterpret_cast<LPARAM>(view));
  }
  if (doc) {
    doc->UpdateAllViews(nullptr, TVX_HINT_TREE_EDIT, this);
    doc->SendToViews(TVX_MSG_END_BULK, 0, 0);
  }
  return pasted;
}

// ---- drag and drop

CTvxDocument* CTreeViewEx::GetDraggingDocument() { return g_draggingDocument; }

void CTreeViewEx::OnBeginDrag(NMTREEVIEW& nm) {
  CTvxChangeView* view = CTreeItemRef(nm.itemNew, &m_tree).GetChangeView();
  std::unique_ptr<CTvxDataObject> data = view ? view->GetClipboardData() : nullptr;
  if (!data) return;
  // DoDragDrop returns only when the drag is over, so the document is marked for exactly that time
  // and cleared right after. A mark left behind would make this document refuse later drops from
  // elsewhere.
  g_draggingDocument = GetDocument();
  TvxDragDrop().DoDragDrop(*data, DROPEFFECT_COPY, &m_tree);
  g_draggingDocument = nullptr;
}

// Decides once for the whole drag. OnDragOver repeats the stored answer, which is enough because
// the target depends on the data and not on the point.
DWORD CTreeViewEx::OnDragEnter(CWnd&, const CTvxDataObject& data, DWORD, CPoint) {
  m_dropAnswer = DROPEFFECT_NONE;
  // Data dragged from this document is refused: it would land on itself.
  if (g_draggingDocument && g_draggingDocument == GetDocument()) return m_dropAnswer;
  CTvxChangeView* target = m_tree.FindDropTarget(data).GetChangeView();
  if (target && target->CanDrop()) m_dropAnswer = DROPEFFECT_COPY;
  return m_dropAnswer;
}

DWORD CTreeViewEx::OnDragOver(CWnd&, const CTvxDataObject&, DWORD, CPoint) { return m_dropAnswer; }

void CTreeViewEx::OnDragLeave(CWnd&) { m_dropAnswer = DROPEFFECT_NONE; }

bool CTreeViewEx::OnDrop(CWnd&, const CTvxDataObject& data, DWORD effect, CPoint) {
  // Both the effect offered and the answer given on entry must be copy, so a drop refused earlier
  // cannot come through here. The answer is then reset for the next drag.
  if (effect != DROPEFFECT_COPY || m_dropAnswer != DROPEFFECT_COPY) return false;
  m_dropAnswer = DROPEFFECT_NONE;
  return PasteData(data);
}

// ---- context menu

void CTreeViewEx::ShowContextMenu(CPoint point) {
  CMenu menu;
  if (!LoadContextMenu(menu)) return;
  // Uses the first submenu if there is one, as a popup in a menu resource usually sits inside a
  // bar, and otherwise the menu itself.
  CMenu* popup = menu.GetSubMenu(0) ? menu.GetSubMenu(0) : &menu;
  // The frame is made the owner so that the chosen command goes to it; this view stands in when
  // there is no splitter frame.
  CWnd* owner = FrameOf(this);
  popup->TrackPopupMenu(0, point.x, point.y, owner ? owner : this);
}
