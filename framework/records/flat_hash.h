#pragma once
// A hash map of small plain keys and values kept in one array (open
// addressing, linear probing), for the tables a calculation fills by the
// hundred thousand: which record columns its journal keeps, which objects
// the undo items name, a record's index of back references. A node-based
// table allocates and frees one node per entry and walks scattered memory;
// this one allocates when it grows, and clear() keeps its array for the
// next run. Keys and values must be trivially copyable; the table is never
// walked in order, only asked for one key at a time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

template <class Key, class Value, class Hash>
class TvxFlatMap {
  static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>);

 public:
  // The value of `key`, or null.
  Value* Find(const Key& key) {
    if (m_nCount == 0) return nullptr;
    for (std::size_t at = Home(key);; at = Next(at)) {
      if (!m_used[at]) return nullptr;
      if (m_slots[at].key == key) return &m_slots[at].value;
    }
  }
  const Value* Find(const Key& key) const { return const_cast<TvxFlatMap*>(this)->Find(key); }
  bool Contains(const Key& key) const { return Find(key) != nullptr; }

  // Adds `key` with `value` unless it is there: the value of the key, and
  // whether it was added.
  std::pair<Value*, bool> TryEmplace(const Key& key, const Value& value) {
    // At most three quarters full: a miss ends within a few slots.
    if ((m_nCount + 1) * 4 > m_slots.size() * 3) Grow();
    std::size_t at = Home(key);
    for (; m_used[at]; at = Next(at))
      if (m_slots[at].key == key) return {&m_slots[at].value, false};
    m_used[at] = 1;
    m_slots[at] = Slot{key, value};
    ++m_nCount;
    return {&m_slots[at].value, true};
  }

  // True when the key was there.
  bool Erase(const Key& key) {
    if (m_nCount == 0) return false;
    std::size_t at = Home(key);
    for (; m_used[at]; at = Next(at)) {
      if (!(m_slots[at].key == key)) continue;
      RemoveAt(at);
      return true;
    }
    return false;
  }

  // Removes every key for which `pred(key)` holds; a walk over the array.
  template <class Pred>
  void EraseIf(Pred pred) {
    std::vector<Key> gone;
    for (std::size_t at = 0; at < m_slots.size(); ++at)
      if (m_used[at] && pred(m_slots[at].key)) gone.push_back(m_slots[at].key);
    for (const Key& key : gone) Erase(key);
  }

  // Empties the table; its array stays for the next fill, unless it is
  // many times what this fill needed: a table grown once by a large fill
  // (a first calculation that makes every record) would otherwise be
  // cleared whole after every small one.
  void Clear() {
    if (m_nCount == 0) return;
    if (m_slots.size() > 64 && m_nCount * 16 < m_slots.size()) {
      std::size_t size = 16;
      while (size < m_nCount * 4) size *= 2;
      Allocate(size);
      return;
    }
    std::fill(m_used.begin(), m_used.end(), std::uint8_t{0});
    m_nCount = 0;
  }
  std::size_t Size() const { return m_nCount; }
  bool Empty() const { return m_nCount == 0; }

 private:
  struct Slot {
    Key key;
    // A set's values take no room.
    [[no_unique_address]] Value value;
  };

  // Fibonacci hashing: the high bits of the product spread keys that differ
  // only in their low bits (pointers of one pool, column ids) over the array.
  std::size_t Home(const Key& key) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(Hash()(key)) * 0x9E3779B97F4A7C15ull) >> m_nShift);
  }
  std::size_t Next(std::size_t at) const { return (at + 1) & (m_slots.size() - 1); }

  // Backward shift: the entries after the hole that could live in it move
  // up, so that no probe ever stops short of its key.
  void RemoveAt(std::size_t hole) {
    for (std::size_t at = Next(hole); m_used[at]; at = Next(at)) {
      const std::size_t home = Home(m_slots[at].key);
      // The entry may fill the hole when its home is not in (hole, at].
      const bool between = hole < at ? (home > hole && home <= at) : (home > hole || home <= at);
      if (between) continue;
      m_slots[hole] = m_slots[at];
      hole = at;
    }
    m_used[hole] = 0;
    --m_nCount;
  }

  // An empty array of `size` slots (a power of 2).
  void Allocate(std::size_t size) {
    m_slots.assign(size, Slot{});
    m_used.assign(size, 0);
    int bits = 0;
    while ((std::size_t{1} << bits) < size) ++bits;
    m_nShift = 64 - bits;
    m_nCount = 0;
  }

  void Grow() {
    std::vector<Slot> kept;
    std::vector<std::uint8_t> keptUsed;
    kept.swap(m_slots);
    keptUsed.swap(m_used);
    Allocate(kept.empty() ? 16 : kept.size() * 2);
    for (std::size_t at = 0; at < kept.size(); ++at)
      if (keptUsed[at]) TryEmplace(kept[at].key, kept[at].value);
  }

  std::vector<Slot> m_slots;
  std::vector<std::uint8_t> m_used;
  std::size_t m_nCount = 0;
  int m_nShift = 64;
};

// A pointer's address as its hash: the table mixes it before it places a key.
struct TvxPointerHash {
  template <class T>
  std::size_t operator()(const T* pointer) const {
    return reinterpret_cast<std::size_t>(pointer);
  }
};

// One column of one record: the key of the tables that keep something per
// record column (the journal's columns, a record's back references).
template <class Record, class Column>
struct TvxColumnKey {
  const Record* record;
  Column column;
  bool operator==(const TvxColumnKey& other) const { return record == other.record && column == other.column; }
};
struct TvxColumnKeyHash {
  template <class Record, class Column>
  std::size_t operator()(const TvxColumnKey<Record, Column>& key) const {
    return reinterpret_cast<std::size_t>(key.record) ^
           (static_cast<std::size_t>(static_cast<unsigned>(key.column)) << 48);
  }
};

// A set: a map whose values say nothing.
template <class Key, class Hash>
class TvxFlatSet {
 public:
  bool Insert(const Key& key) { return m_map.TryEmplace(key, Nothing{}).second; }
  bool Erase(const Key& key) { return m_map.Erase(key); }
  bool Contains(const Key& key) const { return m_map.Contains(key); }
  template <class Pred>
  void EraseIf(Pred pred) {
    m_map.EraseIf(pred);
  }
  void Clear() { m_map.Clear(); }
  std::size_t Size() const { return m_map.Size(); }
  bool Empty() const { return m_map.Empty(); }

 private:
  struct Nothing {};
  TvxFlatMap<Key, Nothing, Hash> m_map;
};
