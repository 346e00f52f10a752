// The input check a calculation starts with: every numeric input value of the
// record tree is held to its column's program limits (which bound the user's:
// a value between the two is one a form takes once the user widens his), the
// default always accepted, a side without a limit to the bound every column
// has; results and texts are left alone, and the refusal names the limits and
// the field.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "framework/records/input_limits.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "platform/core/resources.h"
#include "tests/support/scripted_message_box.h"

namespace {

constexpr WORD kLimits = TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX;
constexpr WORD kUserLimits = TVX_CF_USER_MIN | TVX_CF_USER_MAX;

// Column 0 a strength 0..100 ("%.1f"), 1 an unlimited length, 2 a count
// 1..50 with the default -1 and 0 for none always accepted, 3 a result (mask 1), 4 a factor
// with the program's limits 0..10 and the user's 1..2, 5 a text.
class LimRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(LimRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddFloatCol(dx, &m_strength, 0, {.flags = kLimits, .format = "%.1f", .min = 0, .max = 100});
    AddFloatCol(dx, &m_length, 1, {});
    AddIntCol(dx, &m_count, 2, {.flags = TVX_CF_DEFAULT | kLimits, .initial = -1, .min = 1, .max = 50});
    AddFloatCol(dx, &m_result, 3, {.mask = 1});
    AddFloatCol(dx, &m_factor, 4,
                {.flags = kLimits | kUserLimits, .format = "%.2f", .min = 0, .max = 10, .userMin = 1, .userMax = 2});
    AddStringCol(dx, &m_text, 5, 0, 0, "");
  }
  void CreateChildLists() override {
    m_pChildren = new CTvxRecordList;
    m_pChildren->SetOwned(true);
    AddChild(m_pChildren);
    CTvxRecord::CreateChildLists();
  }
  float m_strength = 30, m_length = 6000, m_result = 0, m_factor = 1.5f;
  int m_count = 4;
  std::string m_text;
  CTvxRecordList* m_pChildren = nullptr;
};
TVX_IMPLEMENT_SERIAL(LimRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
const TvxZeroForNone kNoCount(RUNTIME_CLASS(LimRecord), 2);

}  // namespace

TEST(InputLimits, EachValueIsHeldToItsColumnsLimits) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    int column;
    float value;  // stored into a float column, or truncated into the int one
    bool within;
  };
  const Case cases[] = {
      {"strength at its lower limit", 0, 0.0f, true},
      {"strength at its upper limit", 0, 100.0f, true},
      {"negative strength", 0, -0.44f, false},
      {"strength above the limit", 0, 100.5f, false},
      {"strength not a number", 0, nan, false},
      {"unlimited length of 1e14", 1, 1e14f, true},
      {"unlimited length at the unset value", 1, TVX_FLOAT_UNSET, true},
      {"unlimited length of -1e20 (a marker)", 1, -1e20f, true},
      {"unlimited length of 3e20", 1, 3e20f, false},
      {"unlimited length of -1e36", 1, -1e36f, false},
      {"unlimited length of infinity", 1, inf, false},
      {"unlimited length of 1e-30", 1, 1e-30f, true},
      {"count at the default", 2, -1.0f, true},
      {"count of none", 2, 0.0f, true},
      {"count below the limit", 2, -2.0f, false},
      {"count of 2^31 - 1", 2, static_cast<float>(INT_MAX), false},
      {"result of 1e20 (a marker)", 3, 1e20f, true},
      {"result not a number", 3, nan, true},
      {"factor inside the program's limits, beyond the user's", 4, 5.0f, true},
      {"factor beyond the program's limits", 4, 10.5f, false},
  };
  for (const Case& c : cases) {
    LimRecord r;
    if (c.column == 2)
      r.m_count = c.value >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(c.value);
    else
      *static_cast<float*>(r.GetColumnData(c.column)) = c.value;
    EXPECT_EQ(TvxIsValueWithinLimits(&r, c.column), c.within) << c.what;
    const TvxLimitsFault fault = TvxFindValueOutsideLimits(&r);
    EXPECT_EQ(static_cast<bool>(fault), !c.within) << c.what;
    if (fault) {
      EXPECT_EQ(fault.column, c.column) << c.what;
    }
  }
}

// The first value outside its limits is found in the records of the lists
// below the root, in the order of the tree.
TEST(InputLimits, TheWalkFindsTheFirstFaultBelowTheRoot) {
  LimRecord root;
  root.CreateChildLists();
  auto* first = new LimRecord;
  auto* second = new LimRecord;
  root.m_pChildren->Append(first, 0, nullptr);
  root.m_pChildren->Append(second, 0, nullptr);
  EXPECT_FALSE(TvxFindValueOutsideLimits(&root));
  second->m_strength = -1;
  first->m_length = 2e15f;
  const TvxLimitsFault fault = TvxFindValueOutsideLimits(&root);
  EXPECT_EQ(fault.record, first);
  EXPECT_EQ(fault.column, 1);
  first->m_length = 0;
  EXPECT_EQ(TvxFindValueOutsideLimits(&root).record, second);
}

// The refusal is one error box: the limits message with the limits in the
// column's format, then the value and the field.
TEST(InputLimits, TheRefusalNamesTheLimitsAndTheField) {
  struct Case {
    int column;
    float value;
    const char* limits;
    const char* field;
  };
  const Case cases[] = {
      {0, -0.44f, "Grensene for gyldige verdier er 0,0 og 100,0.", "Verdien -0,44 i felt 0 av LimRecord"},
      {4, 12.0f, "Grensene for gyldige verdier er 0,00 og 10,00.", "Verdien 12 i felt 4 av LimRecord"},
      {1, -1e36f, "Grensene for gyldige verdier er -1e+15 og 1e+15.", "Verdien -1e+36 i felt 1 av LimRecord"},
  };
  for (const Case& c : cases) {
    LimRecord r;
    *static_cast<float*>(r.GetColumnData(c.column)) = c.value;
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();
    EXPECT_FALSE(TvxCheckInputLimits(&r));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ((boxes.Shown()[0].type & MB_ICONMASK), MB_ICONERROR);
    EXPECT_EQ(boxes.Shown()[0].text, std::string(c.limits) + "\n" + c.field + " ligger utenfor grensene.");
  }
  LimRecord good;
  tvxtest::ScriptedMessageBox none;
  EXPECT_TRUE(TvxCheckInputLimits(&good));
  EXPECT_TRUE(none.Shown().empty());
}
