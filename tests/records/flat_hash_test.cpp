// The flat hash map and set: over seeded runs of additions, finds, removals
// and clears they answer as std::unordered_map does, also with a hash that
// piles every key onto a few homes (long probe runs, removals that must
// shift the run after them up).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <unordered_set>

#include "framework/records/flat_hash.h"

namespace {

struct Identity {
  size_t operator()(std::uint32_t key) const { return key; }
};
// Four homes for every key: each lookup runs through a long cluster.
struct FewHomes {
  size_t operator()(std::uint32_t key) const { return key % 4; }
};

template <class Hash>
void CompareWithUnorderedMap(std::uint32_t seed) {
  std::mt19937 random(seed);
  TvxFlatMap<std::uint32_t, int, Hash> flat;
  std::unordered_map<std::uint32_t, int> reference;
  constexpr std::uint32_t kKeys = 300;
  auto key = [&] { return static_cast<std::uint32_t>(random() % kKeys); };
  for (int step = 0; step < 6000; ++step) {
    const unsigned op = random() % 100;
    if (op < 50) {
      const std::uint32_t k = key();
      const int value = static_cast<int>(random() % 1000);
      const auto [flatValue, added] = flat.TryEmplace(k, value);
      const auto [it, refAdded] = reference.try_emplace(k, value);
      ASSERT_EQ(added, refAdded) << "step " << step;
      ASSERT_EQ(*flatValue, it->second) << "step " << step;
      // The answer is the stored value, not a copy.
      ++*flatValue;
      ++it->second;
    } else if (op < 90) {
      const std::uint32_t k = key();
      ASSERT_EQ(flat.Erase(k), reference.erase(k) == 1) << "step " << step;
    } else if (op < 98) {
      const std::uint32_t mod = 2 + random() % 5;
      flat.EraseIf([mod](std::uint32_t k) { return k % mod == 0; });
      std::erase_if(reference, [mod](const auto& entry) { return entry.first % mod == 0; });
    } else {
      flat.Clear();
      reference.clear();
    }
    ASSERT_EQ(flat.Size(), reference.size()) << "step " << step;
    if (step % 7 != 0) continue;
    for (std::uint32_t k = 0; k < kKeys; ++k) {
      const int* found = flat.Find(k);
      const auto it = reference.find(k);
      ASSERT_EQ(found != nullptr, it != reference.end()) << "key " << k << " step " << step;
      if (found) {
        ASSERT_EQ(*found, it->second) << "key " << k << " step " << step;
      }
    }
  }
}

}  // namespace

TEST(FlatHash, AnswersAsTheStandardMapOverSeededRuns) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    CompareWithUnorderedMap<Identity>(seed);
    CompareWithUnorderedMap<FewHomes>(seed);
  }
}

TEST(FlatHash, SetTellsAddedAndRemovedKeysAcrossGrowthAndClear) {
  TvxFlatSet<std::uint32_t, Identity> set;
  std::unordered_set<std::uint32_t> reference;
  std::mt19937 random(42);
  // Fills that grow the array several times over between fills of a few
  // keys, after which a clear gives up most of the array: the next large
  // fill grows it again.
  for (const int count : {5000, 20, 3, 5000, 5000, 40, 1, 5000}) {
    SCOPED_TRACE(count);
    for (int i = 0; i < count; ++i) {
      const std::uint32_t k = static_cast<std::uint32_t>(random() % 20000);
      ASSERT_EQ(set.Insert(k), reference.insert(k).second);
    }
    for (std::uint32_t k = 0; k < 20000; ++k) ASSERT_EQ(set.Contains(k), reference.count(k) == 1) << k;
    // A cleared set holds nothing.
    set.Clear();
    reference.clear();
    EXPECT_TRUE(set.Empty());
    for (std::uint32_t k = 0; k < 20000; k += 97) EXPECT_FALSE(set.Contains(k));
  }
}
