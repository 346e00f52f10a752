/*
 * Checks the word-keyed map's walking order, which follows buckets and not plain insertion, and
 * how replacing and removing keys affect it. The bucket comes from the key shifted right by four,
 * so 20 gives 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/collections.h"

TEST(WordMap, IterationOrderIsBucketThenNewestFirst) {
  struct Case {
    std::vector<WORD> inserted;
    std::vector<WORD> walked;
  };
  const Case cases[] = {
      {{1, 2, 3}, {3, 2, 1}},
      {{20, 5}, {5, 20}},  // 5 in bucket 0, 20 in bucket 1
      {{5, 20}, {5, 20}},
      // 272 >> 4 = 17 lands in bucket 0 with the small ids, newer first.
      {{1, 272, 16}, {272, 1, 16}},
  };
  for (const auto& c : cases) {
    CTvxWordMap<int> m;
    for (WORD k : c.inserted) m.SetAt(k, k * 10);
    EXPECT_EQ(m.OrderedKeys(), c.walked);
  }
}

TEST(WordMap, ReplacingKeepsPlaceAndRemovingWorks) {
  CTvxWordMap<std::string> m;
  m.SetAt(1, "a");
  m.SetAt(2, "b");
  m.SetAt(3, "c");
  // False means the key already existed: the value is replaced, but 2 keeps its place between 3
  // and 1.
  EXPECT_FALSE(m.SetAt(2, "B"));
  EXPECT_EQ(m.OrderedKeys(), (std::vector<WORD>{3, 2, 1}));
  std::string v;
  ASSERT_TRUE(m.Lookup(2, v));
  EXPECT_EQ(v, "B");
  EXPECT_TRUE(m.RemoveKey(3));
  EXPECT_FALSE(m.RemoveKey(3));
  EXPECT_EQ(m.OrderedKeys(), (std::vector<WORD>{2, 1}));
  EXPECT_EQ(m.Find(7), nullptr);
}
