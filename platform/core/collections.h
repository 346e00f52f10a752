#pragma once
// Word-keyed map with a fixed iteration order that stored files depend on:
// buckets by (key >> 4) mod the bucket count, ascending; within a bucket the
// newest key first. Registering a key again keeps its place.
#include <cstddef>
#include <vector>

#include "platform/core/types.h"

template <class V>
class CTvxWordMap {
 public:
  explicit CTvxWordMap(UINT buckets = 17) : m_buckets(buckets ? buckets : 17) {}

  // Inserts or replaces; answers true when the key was new.
  bool SetAt(WORD key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return false;
    }
    m_entries.push_back({key, std::move(value)});
    return true;
  }
  V* Find(WORD key) {
    for (auto& e : m_entries)
      if (e.key == key) return &e.value;
    return nullptr;
  }
  const V* Find(WORD key) const { return const_cast<CTvxWordMap*>(this)->Find(key); }
  bool Lookup(WORD key, V& out) const {
    const V* v = Find(key);
    if (v) out = *v;
    return v != nullptr;
  }
  bool RemoveKey(WORD key) {
    for (size_t i = 0; i < m_entries.size(); ++i)
      if (m_entries[i].key == key) {
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  }
  void RemoveAll() { m_entries.clear(); }
  size_t GetCount() const { return m_entries.size(); }
  bool IsEmpty() const { return m_entries.empty(); }
  UINT GetHashTableSize() const { return m_buckets; }

  // Keys in the map's iteration order.
  std::vector<WORD> OrderedKeys() const {
    std::vector<WORD> out;
    out.reserve(m_entries.size());
    for (UINT b = 0; b < m_buckets; ++b)
      for (size_t i = m_entries.size(); i-- > 0;)
        if ((static_cast<UINT>(m_entries[i].key) >> 4) % m_buckets == b) out.push_back(m_entries[i].key);
    return out;
  }
  // Calls f(key, value&) in iteration order.
  template <class F>
  void ForEach(F&& f) {
    for (WORD k : OrderedKeys()) f(k, *Find(k));
  }

 private:
  struct Entry {
    WORD key;
    V value;
  };
  UINT m_buckets;
  std::vector<Entry> m_entries;  // in order of first insertion
};
