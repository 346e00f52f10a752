#pragma once
// Per-attribute stacks of a drawing surface: a setter with push remembers the
// previous value, the matching restore brings it back. A surface keeps one
// stack per attribute; the measuring copy of a figure copies them all.
#include <cstddef>
#include <vector>

#include "framework/graphics/gdi_helpers.h"

template <class T>
class CTvxValueStack {
 public:
  void Push(const T& value) { m_values.push_back(value); }
  // Takes the last pushed value; false when nothing was pushed. Print files
  // are replayed from untrusted input, so an unbalanced restore is refused
  // instead of reaching below the bottom of the stack.
  bool Pop(T& value) {
    if (m_values.empty()) return false;
    value = m_values.back();
    m_values.pop_back();
    return true;
  }
  // Replaces current by value, remembering the old one when push is set.
  void Set(T& current, const T& value, bool push) {
    if (push) Push(current);
    current = value;
  }
  // Brings the last remembered value back into current; false (current kept)
  // when there is none.
  bool Restore(T& current) { return Pop(current); }

  std::size_t GetCount() const { return m_values.size(); }
  bool IsEmpty() const { return m_values.empty(); }
  void RemoveAll() { m_values.clear(); }

 private:
  std::vector<T> m_values;
};

// The attribute stacks of a device surface besides its GDI objects.
struct CTvxAttributeStacks {
  CTvxValueStack<POINT> viewportOrg;
  CTvxValueStack<int> mapMode;
  CTvxValueStack<UINT> textAlign;
  CTvxValueStack<int> bkMode;
  CTvxValueStack<int> polyFillMode;
  CTvxValueStack<COLORREF> textColour;
  CTvxValueStack<COLORREF> bkColour;

  bool IsBalanced() const {
    return viewportOrg.IsEmpty() && mapMode.IsEmpty() && textAlign.IsEmpty() && bkMode.IsEmpty() &&
           polyFillMode.IsEmpty() && textColour.IsEmpty() && bkColour.IsEmpty();
  }
};
