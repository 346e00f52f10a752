/*
 * Keeps the tree of change views linked and passes clipboard, calculation and selection questions
 * on to the data source behind a view. Siblings form a doubly linked list whose two ends the
 * parent holds; InsertChild and Unlink keep both in step. Whether removing or destroying a view
 * takes its subtree along depends on the owner flag of the root, which is found by climbing the
 * parent links, so those links must outlast that lookup. Tree nodes are listed but not owned: node
 * and view point at each other, and the destructor clears the nodes' side.
 */
#include "framework/records/change_view.h"

#include <algorithm>

#include "framework/records/data_source.h"
#include "framework/records/record.h"
#include "platform/core/data_object.h"

TVX_IMPLEMENT_DYNAMIC(CTvxTreeNodeLink, CObject)
TVX_IMPLEMENT_DYNCREATE(CTvxChangeView, CObject)

CTvxTreeNodeLink* TvxCreatePlainTreeNode() { return TvxCreateTreeNodeOfClass("CHvnTreeNode"); }

CTvxTreeNodeLink* TvxCreateTreeNodeOfClass(const char* className) {
  // The window side registers its tree nodes; a program without a tree gets
  // none.
  const CRuntimeClass* nodeClass = CRuntimeClass::FromName(className);
  CObject* made = nodeClass ? nodeClass->CreateObject() : nullptr;
  auto* node = DynamicDowncast<CTvxTreeNodeLink>(made);
  // The class is found by name at run time, so the object made may be something other than a tree
  // node; it is then deleted here and the caller gets null.
  if (!node) delete made;
  return node;
}

CTvxChangeView::~CTvxChangeView() {
  for (CTvxTreeNodeLink* node : m_nodes) node->SetChangeView(nullptr);
  m_nodes.clear();
  if (m_pSource) m_pSource->ReleaseChangeView(this, false);
  // Has to run while m_pParent is still set: the root decides, and each child deleted climbs
  // through this view to the same root, so deeper levels go too.
  if (GetRoot()->IsTreeOwner()) {
    DeleteChildren();
  } else {
    // Nobody deletes the children of a tree without an owner here: they stay
    // with their sources as roots of their own, never pointing back at this.
    for (CTvxChangeView* child = m_pFirstChild; child; child = child->m_pNext) child->m_pParent = nullptr;
    m_pFirstChild = m_pLastChild = nullptr;
  }
  Unlink();
  m_pParent = nullptr;
}

void CTvxChangeView::DeleteChildren() {
  // Each child unlinks itself as it goes.
  while (m_pFirstChild) delete m_pFirstChild;
}

// Leaves m_pParent alone because RemoveChild still needs it. A second call changes nothing, as the
// neighbours are null and the parent's ends no longer point here; a view that is removed and then
// deleted relies on this.
void CTvxChangeView::Unlink() {
  if (m_pPrev)
    m_pPrev->m_pNext = m_pNext;
  else if (m_pParent && m_pParent->m_pFirstChild == this)
    m_pParent->m_pFirstChild = m_pNext;
  if (m_pNext)
    m_pNext->m_pPrev = m_pPrev;
  else if (m_pParent && m_pParent->m_pLastChild == this)
    m_pParent->m_pLastChild = m_pPrev;
  m_pPrev = m_pNext = nullptr;
}

// ---- the source's answers

bool CTvxChangeView::CanCopy() { return m_pSource && HasFormats() && m_pSource->CanCopy(this); }
bool CTvxChangeView::CanCut() { return m_pSource && HasFormats() && m_pSource->CanCut(this); }
bool CTvxChangeView::CanDrop() { return m_pSource && HasFormats() && m_pSource->CanPaste(this); }

std::unique_ptr<CTvxDataObject> CTvxChangeView::GetClipboardData() {
  return m_pSource ? m_pSource->CreateClipboardData() : nullptr;
}

bool CTvxChangeView::Paste(const CTvxDataObject& data) {
  if (!m_pSource) return false;
  m_pSource->Paste(data);
  return true;
}

int CTvxChangeView::GetCalcState() { return m_pSource ? m_pSource->GetViewCalcState(this) : 0; }

// ---- images and nodes

void CTvxChangeView::SetImage(int index) {
  if (index == m_nImage) return;
  m_nImage = index;
  // Index 5 gives the nodes the pair (4, 5).
  for (CTvxTreeNodeLink* node : m_nodes) node->SetItemImages(index - 1, index);
}

CTvxTreeNodeLink* CTvxChangeView::AddTreeNode() {
  CTvxTreeNodeLink* node = m_pSource ? m_pSource->CreateTreeNode(this) : TvxCreatePlainTreeNode();
  if (!node) return nullptr;
  node->SetChangeView(this);
  m_nodes.push_back(node);
  return node;
}

bool CTvxChangeView::RemoveTreeNode(CTvxTreeNodeLink* node) {
  auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
  if (it == m_nodes.end()) return false;
  // Only the list entry goes; the node is not deleted and still points at this view.
  m_nodes.erase(it);
  return true;
}

void CTvxChangeView::UpdateTreeImages(int state) {
  // A node may leave the list while it refreshes.
  const std::vector<CTvxTreeNodeLink*> nodes = m_nodes;
  for (CTvxTreeNodeLink* node : nodes) node->SetImageState(state != 0);
}

// ---- queries

int CTvxChangeView::GetViewIndex() const {
  return m_pSource ? m_pSource->FindChangeView(const_cast<CTvxChangeView*>(this)) : -1;
}

bool CTvxChangeView::IsSelectable() const {
  if (!m_pSource || (m_dwAlphaFlags & TVX_ALPHA_NOT_SELECTABLE)) return false;
  return m_pSource->CanSelect(const_cast<CTvxChangeView*>(this));
}

CTvxChangeView* CTvxChangeView::GetRoot() {
  CTvxChangeView* root = this;
  while (root->m_pParent) root = root->m_pParent;
  return root;
}

bool CTvxChangeView::IsDescendantOf(const CTvxChangeView* node) const {
  if (!node) return false;
  for (const CTvxChangeView* up = m_pParent; up; up = up->m_pParent)
    if (up == node) return true;
  return false;
}

// ---- links

bool CTvxChangeView::InsertChild(CTvxChangeView* child, CTvxChangeView* after) {
  if (!child || child == this) return false;
  CTvxChangeView* parent = this;
  CTvxChangeView* prev = nullptr;
  if (after == this) {
    prev = nullptr;
  } else if (!after) {
    prev = m_pLastChild;
  } else {
    if (!after->IsDescendantOf(this)) return false;
    parent = after->m_pParent;
    prev = after;
  }
  child->m_pParent = parent;
  child->m_pPrev = prev;
  // Read before prev's link is overwritten below. With children A and B and `after` = A, the new
  // child gets A before it and B behind it. Its former links are simply replaced, so it must
  // arrive unlinked.
  child->m_pNext = prev ? prev->m_pNext : parent->m_pFirstChild;
  if (prev)
    prev->m_pNext = child;
  else
    parent->m_pFirstChild = child;
  if (child->m_pNext)
    child->m_pNext->m_pPrev = child;
  else
    parent->m_pLastChild = child;
  return true;
}

bool CTvxChangeView::RemoveChild(CTvxChangeView* child) {
  if (!child || !child->IsDescendantOf(this)) return false;
  child->Unlink();
  bool result = true;
  if (GetRoot()->IsTreeOwner()) {
    if (!m_bKeep) {
      // The parent link stays for the destructor, which finds the owned tree
      // through it and takes the subtree along.
      delete child;
      return true;
    }
  } else if (!m_bKeep) {
    // Without an owner the subtree is taken apart instead of deleted. The recursion goes by the
    // child's own keep flag, so a child that keeps its children only lets each grandchild go with
    // its subtree intact.
    while (CTvxChangeView* grandChild = child->m_pFirstChild)
      if (!child->RemoveChild(grandChild)) {
        result = false;
        break;
      }
  }
  child->m_pParent = nullptr;
  return result;
}

// ---- tree editing through the sources

void CTvxChangeView::RemoveChildSource(CTvxChangeView* other) {
  if (m_pSource && other) m_pSource->RemoveChild(other->m_pSource);
}

bool CTvxChangeView::CanRemoveChildSource(CTvxChangeView* other) {
  if (!m_pSource || !other || !other->m_pSource) return false;
  // Only a source that is a record can be removed; other kinds answer false.
  auto* record = DynamicDowncast<CTvxRecord>(other->m_pSource);
  return record && m_pSource->CanRemoveRecord(record);
}
