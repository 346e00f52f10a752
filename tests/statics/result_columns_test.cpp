// Column descriptors of the beam's result records: every shown value has its
// display format, the moments are shown with the sign reversed (flag 0x40),
// and the statics and deflection results carry their calculation-state masks
// (2 and 4).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/statics/section_results.h"
#include "engine/statics/support_results.h"

namespace resultcolumns {

struct ColumnCase {
  const char* record;
  std::function<CTvxRecord*()> make;
  int first, last;     // columns checked
  const char* format;  // expected display format
  int mask;            // expected result mask, -1 when not checked
  std::vector<int> negated;
};

std::ostream& operator<<(std::ostream& os, const ColumnCase& c) {
  return os << c.record << " columns " << c.first << "-" << c.last;
}

class ResultColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ResultColumns, FormatMaskAndReversedMoments) {
  const ColumnCase& c = GetParam();
  std::unique_ptr<CTvxRecord> record(c.make());
  for (int column = c.first; column <= c.last; ++column) {
    CTvxColInfo* info = record->GetColInfo(column);
    ASSERT_NE(info, nullptr) << "column " << column;
    EXPECT_EQ(info->GetFormat(), c.format) << "column " << column;
    if (c.mask >= 0) {
      EXPECT_EQ(info->GetResultMask(), c.mask) << "column " << column;
    }
    const bool negated = std::find(c.negated.begin(), c.negated.end(), column) != c.negated.end();
    EXPECT_EQ((info->GetFlags() & 0x40) != 0, negated) << "column " << column;
  }
}

template <class T>
std::function<CTvxRecord*()> Make() {
  return [] { return new T; };
}

INSTANTIATE_TEST_SUITE_P(
    Records, ResultColumns,
    ::testing::Values(
        ColumnCase{"combination section forces", Make<CTKombKBSnittRec>(), 2, 15, "%.1f", 2, {2, 5, 9, 12, 14}},
        ColumnCase{"section extremes", Make<CTExtrKBSnittRec>(), 2, 13, "%.1f", 2, {2, 5, 9, 12}},
        ColumnCase{"span summary position", Make<CFeltKreftKBRec>(), 1, 1, "%.0f", 2, {}},
        ColumnCase{"span summary forces", Make<CFeltKreftKBRec>(), 2, 6, "%.1f", 2, {2, 3, 5}},
        ColumnCase{"section deflection envelope", Make<CTverrForskyExtKBRec>(), 1, 2, "%.1f", 4, {1, 2}},
        ColumnCase{"section deflections", Make<CTverrForskyKBRec>(), 1, 2, "%.1f", 4, {1, 2}},
        ColumnCase{"section curvatures and slopes", Make<CTverrForskyKBRec>(), 3, 9, "%.1f", 4, {}},
        ColumnCase{"span deflections", Make<CForskyFeltKBRec>(), 1, 3, "%.1f", 4, {1, 2, 3}},
        ColumnCase{"combination reactions",
                   Make<COpplKKreftKBRec>(),
                   1,
                   20,
                   "%.1f",
                   2,
                   {1, 3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20}},
        ColumnCase{"reaction extremes",
                   Make<COpplExtKreftKBRec>(),
                   1,
                   20,
                   "%.1f",
                   2,
                   {1, 3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20}},
        ColumnCase{"combination node displacements", Make<CKnutKForskyKBRec>(), 1, 8, "%.1f", -1, {}},
        ColumnCase{"node displacement extremes", Make<CKnutExtForskyKBRec>(), 1, 8, "%.1f", -1, {}}));

// A displacement query names, besides the value, the column of the value it
// pairs with; the permanent kinds name none and leave the flag alone.
TEST(DisplacementQuery, AnswersTheValueAndItsPairedColumn) {
  CTverrForskyKBRec r;
  for (int column = 1; column <= 9; ++column) r.StoreFloat(float(column) * 10.0f, column);
  struct Case {
    int kind, column, flag;
  };
  for (Case c : {Case{1, 1, 2}, Case{2, 7, -5}, Case{3, 2, 1}, Case{257, 3, 8}, Case{258, 5, -5}, Case{259, 8, 3},
                 Case{-1, 4, 9}, Case{-2, 6, -5}, Case{-3, 9, 4}}) {
    int flag = -5;
    EXPECT_EQ(r.GetValue(c.kind, &flag), float(c.column) * 10.0f) << c.kind;
    EXPECT_EQ(flag, c.flag) << c.kind;
  }
  int flag = -5;
  EXPECT_EQ(r.GetValue(4, &flag), 0.0f);
  EXPECT_EQ(r.GetValue(256, &flag), 0.0f);
}

}  // namespace resultcolumns
