#pragma once
// A doubly linked list of object pointers. It does not own the objects. Its
// stored form is a count (CArchive::WriteCount) followed by each element
// through the object tags; in a file the list itself is the class "CObList"
// with schema 0.
#include <cstddef>
#include <iterator>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CObList : public CObject {
  TVX_DECLARE_SERIAL(CObList)

  struct Node {
    Node* next;
    Node* prev;
    CObject* data;
  };

 public:
  CObList() = default;
  ~CObList() override;
  CObList(const CObList&) = delete;
  CObList& operator=(const CObList&) = delete;

  size_t GetCount() const { return m_nCount; }
  size_t GetSize() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }

  // Head and tail of a list that is not empty.
  CObject*& GetHead();
  CObject* GetHead() const;
  CObject*& GetTail();
  CObject* GetTail() const;
  CObject* RemoveHead();
  CObject* RemoveTail();

  POSITION AddHead(CObject* object);
  POSITION AddTail(CObject* object);
  void AddHead(const CObList& other);
  void AddTail(const CObList& other);
  void RemoveAll();

  POSITION GetHeadPosition() const { return Pos(m_pHead); }
  POSITION GetTailPosition() const { return Pos(m_pTail); }
  // The element at pos; pos moves on (null after the last).
  CObject*& GetNext(POSITION& pos);
  CObject* GetNext(POSITION& pos) const;
  CObject*& GetPrev(POSITION& pos);
  CObject* GetPrev(POSITION& pos) const;
  CObject*& GetAt(POSITION pos);
  CObject* GetAt(POSITION pos) const;
  void SetAt(POSITION pos, CObject* object);
  void RemoveAt(POSITION pos);
  POSITION InsertBefore(POSITION pos, CObject* object);  // null pos: at the head
  POSITION InsertAfter(POSITION pos, CObject* object);   // null pos: at the tail

  // The first position holding the object after startAfter (null: from the head).
  POSITION Find(const CObject* object, POSITION startAfter = nullptr) const;
  // The position of the index-th element, or null.
  POSITION FindIndex(size_t index) const;

  void Serialize(CArchive& ar) override;

  template <class NodeT, class Ref>
  class Iter {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = CObject*;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Ref;
    Iter() = default;
    explicit Iter(NodeT* n) : m_node(n) {}
    Ref operator*() const { return m_node->data; }
    Iter& operator++() {
      m_node = m_node->next;
      return *this;
    }
    Iter operator++(int) {
      Iter t = *this;
      ++*this;
      return t;
    }
    bool operator==(const Iter& o) const { return m_node == o.m_node; }

   private:
    NodeT* m_node = nullptr;
  };
  using iterator = Iter<Node, CObject*&>;
  using const_iterator = Iter<const Node, CObject* const&>;
  iterator begin() { return iterator(m_pHead); }
  iterator end() { return iterator(); }
  const_iterator begin() const { return const_iterator(m_pHead); }
  const_iterator end() const { return const_iterator(); }

 private:
  static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
  static Node* NodeAt(POSITION p) { return reinterpret_cast<Node*>(p); }
  void Unlink(Node* n);

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  size_t m_nCount = 0;
};
