/*
 * Runs a dialog around a tree of check boxes that show and store cells of records. OnInitDialog
 * creates the tree, has BuildTree add the items and then expands them; an item with a cell gets
 * its node bound to that cell and an entry in m_bound. A click reaches the node through the tree's
 * notice, while bulk checking and storing run through m_bound. The node does the reading and
 * writing of the cell.
 */
#include "framework/shell/check_tree_dialog.h"

#include "platform/core/resources.h"

TVX_IMPLEMENT_DYNAMIC(CTvxCheckTreeDialog, CTvxDialog)

namespace {

constexpr DWORD kTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES;

}  // namespace

CTvxCheckTreeDialog::CTvxCheckTreeDialog(UINT templateId, int treeId, CWnd* parent)
    : CTvxDialog(templateId, parent), m_nTreeId(treeId) {}

CTvxCheckTreeDialog::~CTvxCheckTreeDialog() = default;

bool CTvxCheckTreeDialog::OnInitDialog() {
  if (!CTvxDialog::OnInitDialog()) return false;
  CRect rect(7, 7, 207, 227);
  if (CWnd* placeholder = GetDlgItem(m_nTreeId)) {
    rect = placeholder->GetWindowRect();
    placeholder->ShowWindow(SW_HIDE);
  }
  m_pTree = std::make_unique<CTreeCtrlEx>();
  m_pTree->Create(kTreeStyle, rect, this, m_nTreeId);
  BuildTree();
  std::function<void(HTREEITEM)> expand = [&](HTREEITEM item) {
    for (; item; item = m_pTree->GetNextSiblingItem(item)) {
      m_pTree->Expand(item, TVE_EXPAND);
      expand(m_pTree->GetChildItem(item));
    }
  };
  // Expanding waits until BuildTree is done, since an item without children has nothing to expand.
  expand(m_pTree->GetRootItem());
  return true;
}

void CTvxCheckTreeDialog::OnDestroy() {
  // Deleting the items while the tree still exists sends TVN_DELETEITEM for each, and OnNotify
  // deletes the nodes there. The handles in m_bound are dead afterwards, so that list is cleared
  // too.
  if (m_pTree) m_pTree->DeleteAllItems();
  m_bound.clear();
  CTvxDialog::OnDestroy();
}

bool CTvxCheckTreeDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && m_pTree && header->hwndFrom == m_pTree.get()) {
    auto& nm = *reinterpret_cast<NMTREEVIEW*>(lParam);
    // With m_bStoreOnCheck off the notice goes on to the base class and no cell is written here.
    if (header->code == TVN_ITEMCHANGED && m_bStoreOnCheck) {
      if (CHvnTreeNode* node = m_pTree->GetNode(nm.itemNew)) node->StoreData();
      return true;
    }
    if (header->code == TVN_DELETEITEM) {
      // TVN_DELETEITEM describes its item in itemOld, not in itemNew as the change notice above.
      CTreeItemRef(nm.itemOld, m_pTree.get()).DeleteNode();
      return true;
    }
  }
  return CTvxDialog::OnNotify(wParam, lParam, result);
}

const CTvxCheckTreeDialog::BoundItem* CTvxCheckTreeDialog::FindBound(HTREEITEM item) const {
  for (const BoundItem& bound : m_bound)
    if (bound.item == item) return &bound;
  return nullptr;
}

HTREEITEM CTvxCheckTreeDialog::FindBoundItem(int column, const CTvxSpreadInfo* info) const {
  for (const BoundItem& bound : m_bound)
    if (bound.column == column && (!info || bound.info == info)) return bound.item;
  return nullptr;
}

std::vector<std::string> CTvxCheckTreeDialog::Labels() const {
  std::vector<std::string> labels;
  if (!m_pTree) return labels;
  std::function<void(CTreeItemRef)> walk = [&](CTreeItemRef item) {
    for (; !item.IsEmpty(); item = item.GetNextSibling()) {
      labels.push_back(item.GetLabel());
      walk(item.GetChild());
    }
  };
  // Starts at the children of the first root item, so its own label and any further root items are
  // left out. With root R holding A (which holds a1) and B, the result is A, a1, B.
  walk(CTreeItemRef(m_pTree->GetRootItem(), m_pTree.get()).GetChild());
  return labels;
}

HTREEITEM CTvxCheckTreeDialog::AddGroup(const std::string& text, HTREEITEM parent, int image, HTREEITEM after) {
  return AddCheck(text, parent, nullptr, 0, {.image = image, .after = after});
}

HTREEITEM CTvxCheckTreeDialog::AddGroup(UINT textId, HTREEITEM parent, int image, HTREEITEM after) {
  return AddGroup(TvxLoadString(textId), parent, image, after);
}

HTREEITEM CTvxCheckTreeDialog::AddCheck(const std::string& text, HTREEITEM parent, CTvxSpreadInfo* info, int column,
                                        const ItemOptions& options) {
  if (!m_pTree) return nullptr;
  CTreeItemRef item = m_pTree->InsertItem(text, options.image, options.image + m_nSelectedImageOffset, nullptr, parent,
                                          options.after ? options.after : TVI_LAST);
  HTREEITEM handle = item.GetHandle();
  if (!handle) return nullptr;
  // The box is cleared before the node is bound to its cell; ShowData below then sets it from the
  // cell.
  m_pTree->SetCheck(handle, 0);
  // A group item does not enter m_bound, so bulk checking and storing pass it by.
  if (!info) {
    m_pTree->RemoveCheckBox(handle);
    return handle;
  }
  if (CHvnTreeNode* node = m_pTree->GetNode(handle)) {
    node->BindColumn(info, column, options.row);
    node->ShowData();
  }
  m_bound.push_back({.item = handle, .info = info, .column = column, .row = options.row, .tag = options.tag});
  return handle;
}

HTREEITEM CTvxCheckTreeDialog::AddCheck(UINT textId, HTREEITEM parent, CTvxSpreadInfo* info, int column,
                                        const ItemOptions& options) {
  return AddCheck(TvxLoadString(textId), parent, info, column, options);
}

void CTvxCheckTreeDialog::CheckBoundItems(const std::function<std::optional<bool>(const BoundItem&)>& choose) {
  if (!m_pTree) return;
  // The loop runs over m_bound itself, so the callback must not add items: a growing vector would
  // invalidate the loop.
  for (const BoundItem& bound : m_bound) {
    const std::optional<bool> state = choose(bound);
    if (!state) continue;
    m_pTree->SetCheck(bound.item, *state ? 1 : 0);
    if (!m_bStoreOnCheck) continue;
    if (CHvnTreeNode* node = m_pTree->GetNode(bound.item)) node->StoreData();
  }
}

void CTvxCheckTreeDialog::StoreAll() {
  if (!m_pTree) return;
  for (const BoundItem& bound : m_bound)
    if (CHvnTreeNode* node = m_pTree->GetNode(bound.item)) node->StoreData();
}
