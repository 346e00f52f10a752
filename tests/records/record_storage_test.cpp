// Record storage: objects of one size handed out side by side in the order
// they are made, freed ones taken again lowest address first, and records
// and list nodes made through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "framework/records/record_storage.h"
#include "tests/records/records_fixtures.h"

using namespace recfix;

namespace {

// Sizes no record of the tree has, so that each test has chunks of its own.
constexpr std::size_t kSideBySideSize = 1000;  // 1008 with the alignment
constexpr std::size_t kReuseSize = 1500;       // 1504

std::uintptr_t Address(void* object) { return reinterpret_cast<std::uintptr_t>(object); }

}  // namespace

TEST(RecordStorage, ObjectsMadeInTurnLieSideBySide) {
  if (!tvx_record_storage::Pooled()) GTEST_SKIP() << "the general heap serves under the address sanitizer";
  std::vector<void*> objects;
  for (int i = 0; i < 50; ++i) objects.push_back(tvx_record_storage::Allocate(kSideBySideSize));
  const std::size_t step = (kSideBySideSize + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1) / __STDCPP_DEFAULT_NEW_ALIGNMENT__ *
                           __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  for (std::size_t i = 1; i < objects.size(); ++i) {
    EXPECT_EQ(Address(objects[i]) - Address(objects[i - 1]), step) << i;
    EXPECT_EQ(Address(objects[i]) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
  }
  // Every byte of an object is its own: writing one leaves its neighbours.
  for (void* object : objects) std::memset(object, 0x5a, kSideBySideSize);
  for (void* object : objects) tvx_record_storage::Free(object, kSideBySideSize);
}

// A seeded walk of makes and frees against a plain model: a freed object is
// taken again before new storage, the lowest first, and no two live objects
// share storage.
TEST(RecordStorage, FreedObjectsComeBackLowestFirst) {
  if (!tvx_record_storage::Pooled()) GTEST_SKIP() << "the general heap serves under the address sanitizer";
  std::mt19937 random(20261217);
  std::vector<void*> live;
  std::set<std::uintptr_t> freed;
  for (int step = 0; step < 4000; ++step) {
    const bool make = live.empty() || std::uniform_int_distribution<int>(0, 99)(random) < 55;
    if (make) {
      void* object = tvx_record_storage::Allocate(kReuseSize);
      if (!freed.empty()) {
        ASSERT_EQ(Address(object), *freed.begin()) << "step " << step;
        freed.erase(freed.begin());
      }
      for (void* other : live) {
        const std::uintptr_t a = Address(object), b = Address(other);
        ASSERT_TRUE(a + kReuseSize <= b || b + kReuseSize <= a) << "step " << step;
      }
      live.push_back(object);
    } else {
      const std::size_t i = std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(random);
      freed.insert(Address(live[i]));
      tvx_record_storage::Free(live[i], kReuseSize);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (void* object : live) tvx_record_storage::Free(object, kReuseSize);
}

TEST(RecordStorage, LargeObjectsAndNullComeFromTheGeneralHeap) {
  void* large = tvx_record_storage::Allocate(100000);
  ASSERT_NE(large, nullptr);
  std::memset(large, 1, 100000);
  tvx_record_storage::Free(large, 100000);
  tvx_record_storage::Free(nullptr, 64);
}

TEST(RecordStorage, RecordsAndTheirListNodesLiveThroughIt) {
  // Records appended in turn, removed and appended again: the list keeps its
  // order and values whatever storage each one took.
  Model m;
  for (int i = 0; i < 20; ++i) m.Add()->m_int = i;
  for (int i = 0; i < 10; ++i) m.items().RemoveIndex(0, 0, nullptr);
  for (int i = 20; i < 30; ++i) m.Add()->m_int = i;
  ASSERT_EQ(m.items().GetCount(), 20);
  int expected = 10;
  for (CTvxRecord* record : m.items().Records()) EXPECT_EQ(static_cast<ItemRecord*>(record)->m_int, expected++);
}
