/*
 * Keeps object pointers in a doubly linked chain of heap nodes, and stores or loads that chain
 * through an archive. A POSITION is a node's address under another type, so it stays valid while
 * other elements come and go and dangles once its own node is removed. Additions end in
 * InsertBefore or InsertAfter and single removals in Unlink, which keep head, tail and count in
 * step. Only nodes are freed here, not the objects they point to.
 */
#include "platform/core/oblist.h"

#include "platform/core/archive.h"

TVX_IMPLEMENT_SERIAL(CObList, CObject, 0)

CObList::~CObList() { RemoveAll(); }

CObject*& CObList::GetHead() { return m_pHead->data; }
CObject* CObList::GetHead() const { return m_pHead->data; }
CObject*& CObList::GetTail() { return m_pTail->data; }
CObject* CObList::GetTail() const { return m_pTail->data; }

// A null neighbour means n stood at that end, so the head or tail takes the link instead. For the
// only element both are null, which leaves both ends null.
void CObList::Unlink(Node* n) {
  (n->prev ? n->prev->next : m_pHead) = n->next;
  (n->next ? n->next->prev : m_pTail) = n->prev;
  delete n;
  --m_nCount;
}

CObject* CObList::RemoveHead() {
  // The list must not be empty. The pointer is copied out first because Unlink deletes the node.
  CObject* o = m_pHead->data;
  Unlink(m_pHead);
  return o;
}

CObject* CObList::RemoveTail() {
  CObject* o = m_pTail->data;
  Unlink(m_pTail);
  return o;
}

POSITION CObList::AddHead(CObject* object) { return InsertBefore(nullptr, object); }
POSITION CObList::AddTail(CObject* object) { return InsertAfter(nullptr, object); }

// Both walks take only the elements the other list held at the start: the
// other list may be this one, which grows as they go.
void CObList::AddHead(const CObList& other) {
  // Walk backwards so the other list keeps its order at our head.
  size_t left = other.m_nCount;
  // Adding the list A, B to itself puts B and then A in front, giving A, B, A, B. By then A's prev
  // is the new B, so only the count ends the walk.
  for (Node* n = other.m_pTail; n && left > 0; --left) {
    Node* prev = n->prev;
    AddHead(n->data);
    n = prev;
  }
}

void CObList::AddTail(const CObList& other) {
  size_t left = other.m_nCount;
  for (Node* n = other.m_pHead; n && left > 0; --left) {
    Node* next = n->next;
    AddTail(n->data);
    n = next;
  }
}

void CObList::RemoveAll() {
  Node* n = m_pHead;
  while (n) {
    Node* next = n->next;
    delete n;
    n = next;
  }
  m_pHead = m_pTail = nullptr;
  m_nCount = 0;
}

CObject*& CObList::GetNext(POSITION& pos) {
  // pos moves on before the element is returned, so a caller that kept the old position can remove
  // that element and still go on.
  Node* n = NodeAt(pos);
  pos = Pos(n->next);
  return n->data;
}

CObject* CObList::GetNext(POSITION& pos) const {
  Node* n = NodeAt(pos);
  pos = Pos(n->next);
  return n->data;
}

CObject*& CObList::GetPrev(POSITION& pos) {
  Node* n = NodeAt(pos);
  pos = Pos(n->prev);
  return n->data;
}

CObject* CObList::GetPrev(POSITION& pos) const {
  Node* n = NodeAt(pos);
  pos = Pos(n->prev);
  return n->data;
}

CObject*& CObList::GetAt(POSITION pos) { return NodeAt(pos)->data; }
CObject* CObList::GetAt(POSITION pos) const { return NodeAt(pos)->data; }
void CObList::SetAt(POSITION pos, CObject* object) { NodeAt(pos)->data = object; }
void CObList::RemoveAt(POSITION pos) { Unlink(NodeAt(pos)); }

POSITION CObList::InsertBefore(POSITION pos, CObject* object) {
  Node* at = pos ? NodeAt(pos) : m_pHead;
  Node* n = new Node{at, at ? at->prev : nullptr, object};
  (n->prev ? n->prev->next : m_pHead) = n;
  (at ? at->prev : m_pTail) = n;
  ++m_nCount;
  return Pos(n);
}

POSITION CObList::InsertAfter(POSITION pos, CObject* object) {
  Node* at = pos ? NodeAt(pos) : m_pTail;
  Node* n = new Node{at ? at->next : nullptr, at, object};
  (n->next ? n->next->prev : m_pTail) = n;
  (at ? at->next : m_pHead) = n;
  ++m_nCount;
  return Pos(n);
}

POSITION CObList::Find(const CObject* object, POSITION startAfter) const {
  for (Node* n = startAfter ? NodeAt(startAfter)->next : m_pHead; n; n = n->next)
    if (n->data == object) return Pos(n);
  return nullptr;
}

POSITION CObList::FindIndex(size_t index) const {
  // This bound keeps the walk below from stepping past the tail.
  if (index >= m_nCount) return nullptr;
  Node* n = m_pHead;
  while (index--) n = n->next;
  return Pos(n);
}

void CObList::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(m_nCount);
    for (Node* n = m_pHead; n; n = n->next) ar.WriteObject(n->data);
    return;
  }
  // Loading appends to what the list already holds. The count is widened before doubling because
  // 0x80000000 * 2 would wrap to 0 in 32 bits.
  DWORD count = ar.ReadCount();
  // Every element takes at least its two-byte tag: a count the data cannot
  // hold ends here instead of after a long walk.
  ar.CheckRemaining(static_cast<ULONGLONG>(count) * 2);
  while (count--) AddTail(ar.ReadObject(nullptr));
}
