// Column descriptors: stored order, validity, initial values, user limits.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/records/ini_file.h"
#include "tests/records/records_fixtures.h"

using namespace recfix;

namespace {

// A class used only for its own record info, built by hand in the tests.
class LimitsHolder : public CTvxRecord {
  TVX_DECLARE_SERIAL(LimitsHolder)
};
TVX_IMPLEMENT_SERIAL(LimitsHolder, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// Reads limits from the profile on first use of the class.
class ProfiledRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(ProfiledRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    // Flags 0x7 switch on the default and both program limits. The last five arguments are the
    // default 0, the program limits 1 and 10, and the user limits 0 and 0. The user limits stay
    // unused until a profile text sets their bits.
    AddIntCol(dx, &m_value, 2, 0x7, 0, nullptr, 0, 1, 10, 0, 0);
    AddStringCol(dx, &m_text, 4, 0, 0, "x");
    AddPtrCol(dx, &m_ptr, 6, 0);
  }
  int m_value = 0;
  std::string m_text;
  CTvxRecordPtr m_ptr;
};
TVX_IMPLEMENT_SERIAL(ProfiledRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// A string column whose default the user limits may change.
class NamedRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(NamedRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override { AddStringCol(dx, &m_name, 1, 0x1, 0, "navn"); }
  std::string m_name;
};
TVX_IMPLEMENT_SERIAL(NamedRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// n copies of the two-byte letter "ø".
std::string Oe(size_t n) {
  // The two byte sequences form one letter in UTF-8, so Oe(97) is 97 characters but 194 bytes. A
  // cut counted in bytes therefore gives a different text from a cut counted in characters.
  std::string text;
  for (size_t i = 0; i < n; ++i) text += "\xc3\xb8";
  return text;
}

// Builds a new info on each call instead of asking a record for its class info, so a test can run
// DefineInt, LoadUserLimits and SaveUserLimits as separate steps.
CTvxRecordInfo* NewInfo() { return new CTvxRecordInfo(RUNTIME_CLASS(LimitsHolder)); }

}  // namespace

TEST(ColumnMapOrder, IdsInOneBucketComeNewestFirst) {
  OrderRecord record;
  // 1, 2, 3 and 5 lie in bucket 0 (newest first), 20 in bucket 1.
  EXPECT_EQ(record.GetRecordInfo()->GetMapOrder(), (std::vector<WORD>{5, 3, 2, 1, 20}));
  // The column order is kept apart from the map order: 20 stands before 5 here, yet comes last in
  // the map. Code that walks the columns must pick the order it depends on.
  EXPECT_EQ(record.GetRecordInfo()->GetColumnOrder(), (std::vector<WORD>{1, 2, 3, 20, 5}));
}

TEST(ColumnMapOrder, RedefinitionKeepsPlaceKindAndCounts) {
  DerivedOrderRecord record;
  CTvxRecordInfo* info = record.GetRecordInfo();
  EXPECT_EQ(info->GetMapOrder(), (std::vector<WORD>{5, 3, 2, 1, 20}));
  EXPECT_EQ(info->GetColumnCount(), 5);
  EXPECT_EQ(info->FindColumn(2)->GetType(), TVX_COL_INT);
  // The derived class describes column 2 again with flag 0x1 and default 7. The new description
  // takes over the old place, so the count stays 5 and the map order is the same as in the base
  // class. The initial value 7 follows from the flag, since a default counts only while 0x1 is
  // set.
  EXPECT_EQ(info->FindColumn(2)->GetFlags(), 0x1);
  EXPECT_EQ(info->GetIntInitialValue(2), 7);
  // The base class keeps its own description.
  OrderRecord base;
  EXPECT_EQ(base.GetRecordInfo()->FindColumn(2)->GetFlags(), 0);
}

TEST(ColumnInfo, CountsInputAndResultColumns) {
  ItemRecord record;
  EXPECT_EQ(record.GetColumnCount(), 13);
  EXPECT_EQ(record.GetRecordInfo()->GetResultColumnCount(), 1);
  // Input columns are the total without the result columns: 13 - 1 = 12.
  EXPECT_EQ(record.GetInputColumnCount(), 12);
  EXPECT_EQ(record.GetRecordInfo()->GetPtrColumns(), (std::vector<WORD>{6, 11}));
  EXPECT_TRUE(record.IsPtrColumn(ItemRecord::colPtr));
  EXPECT_FALSE(record.IsWeakPtrColumn(ItemRecord::colPtr));
  EXPECT_TRUE(record.IsWeakPtrColumn(ItemRecord::colWeak));
  EXPECT_TRUE(record.IsRatioColumn(ItemRecord::colRatio));
  EXPECT_EQ(record.GetColumnFormat(ItemRecord::colInt), "%i");
  EXPECT_EQ(record.GetColumnFormat(ItemRecord::colLong), "%li");
  EXPECT_EQ(record.GetColumnFormat(ItemRecord::colFloat), "%.2f");
  EXPECT_EQ(record.GetColumnFormat(ItemRecord::colString), "");
  // The answer is the address of the member itself, so a write through it changes the record
  // directly.
  EXPECT_EQ(record.GetColumnData(ItemRecord::colLong), static_cast<void*>(&record.m_long));
  // An id the class does not describe gives null, so a caller with an unchecked id has to test the
  // answer.
  EXPECT_EQ(record.GetRecordInfo()->FindColumn(99), nullptr);
}

// The cases are brace lists, so the order of the fields is part of their meaning. The flag bits
// are 0x1 for the default, 0x2 and 0x4 for the program's minimum and maximum, and 0x8 and 0x10 for
// the user's minimum and maximum.
struct IntValidityCase {
  WORD flags;
  int def, min, max, userMin, userMax;
  int value;
  bool valid;
};

class IntValidity : public ::testing::TestWithParam<IntValidityCase> {};

TEST_P(IntValidity, FollowsDefaultAndEffectiveLimits) {
  const IntValidityCase& c = GetParam();
  CTvxIntColInfo col(c.flags, 0, 0, nullptr);
  // The setters store their numbers without touching the flags, and the flags alone decide which
  // numbers the check applies. With flags 0x8 the stored maxima 10 and 4 are both ignored, so 100
  // passes.
  col.SetIntDefault(c.def);
  col.SetIntProgramMin(c.min);
  col.SetIntProgramMax(c.max);
  col.SetIntUserMin(c.userMin);
  col.SetIntUserMax(c.userMax);
  // Parameterised cases are numbered in the test output, so the value in the message helps to find
  // the row that failed.
  EXPECT_EQ(col.IsValidInt(c.value), c.valid) << "value " << c.value;
}

// With flags 0x7 both 0 and -1 lie below the minimum 1; 0 passes because it equals the default, -1
// does not. In the 0x1e rows 2 lies within the program's 1 to 10 but under the user minimum 3, and
// 4 passes because it equals the user maximum: limits are inclusive.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntValidity,
    ::testing::Values(IntValidityCase{0x7, 0, 1, 10, 0, 0, 0, true},  // the default is always valid
                      IntValidityCase{0x7, 0, 1, 10, 0, 0, 5, true}, IntValidityCase{0x7, 0, 1, 10, 0, 0, 11, false},
                      IntValidityCase{0x7, 0, 1, 10, 0, 0, -1, false},
                      IntValidityCase{0x6, 0, 1, 10, 0, 0, 0, false},   // without 0x1 the default is not special
                      IntValidityCase{0x1e, 0, 1, 10, 3, 4, 2, false},  // user limits replace the program's
                      IntValidityCase{0x1e, 0, 1, 10, 3, 4, 4, true},
                      IntValidityCase{0x8, 0, 1, 10, 3, 4, 100, true},  // a minimum alone
                      IntValidityCase{0x0, 0, 1, 10, 3, 4, -100, true}));

TEST(ColumnInfo, FloatThatIsNotANumberFailsAMaximum) {
  CTvxFloatColInfo col(0x4, 0, 0, nullptr);
  col.SetFloatProgramMax(1.0f);
  // Ordered comparisons with a NaN are false. A check that rejects when the value is greater than
  // the maximum would let it through, so the check has to demand that the value is at most the
  // maximum.
  EXPECT_FALSE(col.IsValidFloat(std::nanf("")));
  EXPECT_TRUE(col.IsValidFloat(0.5f));
}

TEST(ColumnInfo, ByteLimitsCompareUnsigned) {
  CTvxByteColInfo col(0x6, 0, 0, nullptr);
  col.SetByteProgramMin(2);
  col.SetByteProgramMax(200);
  // As a signed byte 200 would be -56 and fall below the minimum 2.
  EXPECT_TRUE(col.IsValidByte(200));
  EXPECT_FALSE(col.IsValidByte(201));
  EXPECT_FALSE(col.IsValidByte(1));
}

struct InitialCase {
  WORD flags;
  int def, min, max;
  int expected;
};

class IntInitialValue : public ::testing::TestWithParam<InitialCase> {};

// The initial value is worked out from the flags, the default and the limits when it is asked for;
// no record is needed.
TEST_P(IntInitialValue, FollowsTheRules) {
  const InitialCase& c = GetParam();
  CTvxIntColInfo col(c.flags, 0, 0, nullptr);
  col.SetIntDefault(c.def);
  col.SetIntProgramMin(c.min);
  col.SetIntProgramMax(c.max);
  EXPECT_EQ(col.GetIntInitialValue(), c.expected);
}

// Without bit 0x1 the initial value is 0, unless a limit excludes it. The range 5 to 10 gives 5,
// the range -10 to -5 gives its minimum -10, and a lone maximum of -5 gives -5. With bit 0x1 the
// default is taken without a look at the limits: 42 is answered although the maximum is 10.
INSTANTIATE_TEST_SUITE_P(Cases, IntInitialValue,
                         ::testing::Values(InitialCase{0x6, 0, 5, 10, 5}, InitialCase{0x6, 0, -10, -5, -10},
                                           InitialCase{0x4, 0, 0, -5, -5}, InitialCase{0x4, 0, 0, 5, 0},
                                           InitialCase{0x2, 0, 3, 0, 3}, InitialCase{0x2, 0, -3, 0, 0},
                                           InitialCase{0x6, 0, -3, 3, 0}, InitialCase{0x7, 42, 1, 10, 42},
                                           InitialCase{0x0, 42, 1, 10, 0}));

TEST(ColumnInfo, InitialValuesOfOtherKinds) {
  CTvxFloatColInfo f(0x6, 0, 0, nullptr);
  f.SetFloatProgramMin(-1);
  f.SetFloatProgramMax(1);
  EXPECT_EQ(f.GetFloatInitialValue(), 0.0f);
  CTvxByteColInfo b(0x2, 0, 0, nullptr);
  // Zero lies below the minimum 7, so the minimum is the initial value, by the same rule as for
  // the int column.
  b.SetByteProgramMin(7);
  EXPECT_EQ(b.GetByteInitialValue(), 7);
  // The last constructor argument is the default. With bit 0x1 clear it is stored but not used,
  // and the kind's own zero is answered: 0 here, the empty text for a string.
  CTvxBoolColInfo on(0x1, 0, 0, 1), off(0x0, 0, 0, 1);
  EXPECT_EQ(on.GetBoolInitialValue(), 1);
  EXPECT_EQ(off.GetBoolInitialValue(), 0);
  CTvxStringColInfo s(0x1, 0, 0, "abc"), t(0x0, 0, 0, "abc");
  EXPECT_EQ(s.GetStringInitialValue(), "abc");
  EXPECT_EQ(t.GetStringInitialValue(), "");
  // No kind answers the double and time groups.
  EXPECT_EQ(f.GetDoubleInitialValue(), 0.0);
  EXPECT_FALSE(f.IsValidDouble(0.0));
}

TEST(ColumnInfo, RecordsTakeInitialValuesExceptPointers) {
  ItemRecord target, record;
  // Asks for the class info before the members are changed, so that building it on first use
  // cannot mix with the values under test.
  record.GetRecordInfo();
  record.m_ptr.m_pTarget = &target;
  record.m_int = 99;
  record.m_string = "zz";
  record.m_byte = 0;
  record.SetInitialValues();
  EXPECT_EQ(record.m_int, 0);  // its default
  EXPECT_EQ(record.m_string, "abc");
  EXPECT_EQ(record.m_byte, 2);
  EXPECT_EQ(record.m_bool, 1);
  // Resetting a record to its initial values leaves its links to other records alone.
  EXPECT_EQ(record.m_ptr.m_pTarget, &target);
  // The target was put straight into the member, so it is taken out the same way before the two
  // records are destroyed.
  record.m_ptr.m_pTarget = nullptr;
}

TEST(UserLimits, TextSwitchesDefaultAndUserLimits) {
  CTvxIntColInfo col(0x7, 0, 0, nullptr);
  col.SetIntProgramMin(1);
  col.SetIntProgramMax(10);
  // The fields are flags, default, user minimum and user maximum. Flags 0 clear the default bit,
  // so 0x7 becomes 0x6: the program's bits 0x2 and 0x4 are not the text's to change. The numbers
  // are stored all the same.
  col.ParseLimits("0,3,1,9");
  EXPECT_EQ(col.GetFlags(), 0x6);
  EXPECT_EQ(col.GetIntUserMin(), 1);
  EXPECT_EQ(col.GetIntUserMax(), 9);
  EXPECT_EQ(col.GetIntMax(), 10);  // stored but not used
  EXPECT_FALSE(col.IsValidInt(0));
  // The user maximum 9 is stored, but bit 0x10 is off, so the program's maximum 10 still applies.
  EXPECT_TRUE(col.IsValidInt(10));

  // 25 is 0x19, that is the default bit and both user bits. Joined with the program's 0x6 this
  // gives 0x1f, and the range is now the user's 1 to 9.
  col.ParseLimits("25,3,1,9");
  EXPECT_EQ(col.GetFlags(), 0x1f);
  EXPECT_TRUE(col.IsValidInt(3));
  EXPECT_TRUE(col.IsValidInt(1));
  EXPECT_TRUE(col.IsValidInt(9));
  EXPECT_FALSE(col.IsValidInt(10));
  EXPECT_FALSE(col.IsValidInt(0));
  // The program limits never change through a text.
  EXPECT_EQ(col.GetIntProgramMin(), 1);
  EXPECT_EQ(col.GetIntProgramMax(), 10);
}

TEST(UserLimits, ProgramBitsStayAndEmptyTextIsIgnored) {
  CTvxIntColInfo col(0x6, 0, 0, nullptr);
  col.ParseLimits("0,0,0,0");
  EXPECT_EQ(col.GetFlags(), 0x6);
  col.ParseLimits("");
  EXPECT_EQ(col.GetFlags(), 0x6);
  col.ParseLimits("25,0x10,010,9");  // scanf's %i takes hex and octal
  EXPECT_EQ(col.GetFlags(), 0x1f);
  // The prefix decides the base: 0x10 is 16 and 010 is 8. A number padded with leading zeros would
  // therefore be read as octal.
  EXPECT_EQ(col.GetIntDefault(), 16);
  EXPECT_EQ(col.GetIntUserMin(), 8);
}

TEST(UserLimits, ShortTextChangesOnlyTheFieldsItHolds) {
  CTvxIntColInfo col(0x7, 0, 0, nullptr);
  col.SetIntDefault(4);
  // These values would turn into 0 if the fields absent from the text were read as zero.
  col.SetIntUserMin(2);
  col.SetIntUserMax(8);
  col.ParseLimits("25,5");
  EXPECT_EQ(col.GetFlags(), 0x1f);
  EXPECT_EQ(col.GetIntDefault(), 5);
  EXPECT_EQ(col.GetIntUserMin(), 2);
  EXPECT_EQ(col.GetIntUserMax(), 8);
}

TEST(UserLimits, ByteColumnUsesItsUserLimits) {
  CTvxByteColInfo col(0x18, 0, 0, nullptr);
  col.SetByteDefault(7);
  col.SetByteUserMin(2);
  col.SetByteUserMax(200);
  EXPECT_EQ(col.GetByteMin(), 2);
  EXPECT_EQ(col.GetByteMax(), 200);
  std::string text;
  // The flags are written in decimal, 0x18 as 24. The default 7 is written although its bit is
  // off, so a later text can switch it on again without loss.
  col.FormatLimits(text);
  EXPECT_EQ(text, "24,7,2,200");
}

TEST(UserLimits, TextsOfEachKind) {
  std::string text;
  CTvxLongColInfo l(0x1, 0, 0, nullptr);
  l.SetLongDefault(-5);
  // The literal 2147483648 does not fit an int, so the smallest value is written as a difference.
  l.SetLongUserMin(-2147483647 - 1);
  l.SetLongUserMax(2147483647);
  l.FormatLimits(text);
  EXPECT_EQ(text, "1,-5,-2147483648,2147483647");
  CTvxLongColInfo l2(0, 0, 0, nullptr);
  // The text is read into a column with other flags and no limits, so the extremes below can come
  // only from the text.
  l2.ParseLimits(text);
  EXPECT_EQ(l2.GetLongUserMin(), -2147483647 - 1);
  EXPECT_EQ(l2.GetLongUserMax(), 2147483647);

  CTvxFloatColInfo f(0x8, 0, 0, nullptr);
  f.SetFloatDefault(1.5f);
  f.SetFloatUserMin(-0.25f);
  f.SetFloatUserMax(3.0f);
  // Floats are written with six decimals. The values used here are exact in binary, so the tests
  // can compare them for equality.
  f.FormatLimits(text);
  EXPECT_EQ(text, "8,1.500000,-0.250000,3.000000");
  CTvxFloatColInfo f2(0, 0, 0, nullptr);
  // 16 is 0x10, the user maximum alone. The default and the minimum are stored too, but no bit
  // switches them on.
  f2.ParseLimits("16,2.5,0.5,4");
  EXPECT_EQ(f2.GetFlags(), 0x10);
  EXPECT_EQ(f2.GetFloatDefault(), 2.5f);
  EXPECT_EQ(f2.GetFloatUserMax(), 4.0f);
}

TEST(UserLimits, StringDefaultIsReadUpToTheFirstBlank) {
  CTvxStringColInfo col(0x1, 0, 0, "two words");
  std::string text;
  col.FormatLimits(text);
  EXPECT_EQ(text, "1,two words");
  CTvxStringColInfo back(0, 0, 0, "old");
  // Writing keeps the whole default, but reading stops at the blank. A default of several words
  // thus does not survive being written and read back.
  back.ParseLimits(text);
  EXPECT_EQ(back.GetFlags(), 0x1);
  EXPECT_EQ(back.GetStringDefault(), "two");
}

TEST(UserLimits, SectionAndKeyNames) {
  CTvxRecordInfo* info = NewInfo();
  EXPECT_EQ(info->GetLimitsSection(), "Grenser:LimitsHolder");
  // Limits saved by the user are found again by these names, so a change to either name would cut
  // existing profiles off from their columns.
  EXPECT_EQ(CTvxRecordInfo::GetLimitsKey(17), "Felt17");
}

TEST(UserLimits, LoadedFromTheProfileWhenTheInfoIsBuilt) {
  CAppUserFile profile;
  // Both texts must be in the profile before the class is first used, because its info is built
  // once and kept. No other test in these tests may use the class earlier; ProfiledRecord is used
  // here alone.
  ASSERT_TRUE(profile.WriteString("Grenser:ProfiledRecord", "Felt2", "25,3,1,9"));
  ASSERT_TRUE(profile.WriteString("Grenser:ProfiledRecord", "Felt4", "1,word"));
  ProfiledRecord record;
  CTvxColInfo* col = record.GetColInfo(2);
  EXPECT_EQ(col->GetFlags(), 0x1f);
  EXPECT_EQ(col->GetIntDefault(), 3);
  EXPECT_TRUE(col->IsValidInt(9));
  EXPECT_FALSE(col->IsValidInt(10));
  // The text sets bit 0x1 and a new default, so the initial value is the user's word and not the
  // "x" of the description.
  EXPECT_EQ(record.GetStringInitialValue(4), "word");
}

TEST(UserLimits, SavedUnderTheClassSection) {
  CTvxRecordInfo* info = NewInfo();
  info->DefineInt(3, 0, 0x7, 0, nullptr, 4, 1, 10, 2, 8);
  info->SaveUserLimits(3);
  CAppUserFile profile;
  std::string value;
  profile.ReadString("Grenser:LimitsHolder", "Felt3", "", value);
  // The text holds the flags, the default and the user limits. The program limits 1 and 10 are
  // left out, since they come from the class description each time.
  EXPECT_EQ(value, "7,4,2,8");
}

// The limits are read from the profile once per class and kept in memory; a
// limit the user saves is what the next class description reads, at once,
// and a later change too.
TEST(UserLimits, ASavedLimitIsReadByTheNextDescriptionAtOnce) {
  // Program limits 1 to 10; the texts give default, user minimum and maximum (0x19).
  auto described = [] {
    // A new info on each call stands for a new description of the class. Flags 0x7 joined with 25
    // from the profile give 0x1f.
    CTvxRecordInfo* info = NewInfo();
    info->DefineInt(5, 0, 0x7, 0, nullptr, 0, 1, 10, 0, 0);
    info->LoadUserLimits();
    return info;
  };
  CAppUserFile profile;
  ASSERT_TRUE(profile.WriteString("Grenser:LimitsHolder", "Felt5", "25,2,1,8"));
  CTvxRecordInfo* first = described();
  EXPECT_TRUE(first->FindColumn(5)->IsValidInt(8));
  EXPECT_FALSE(first->FindColumn(5)->IsValidInt(9));

  // The user's new maximum, saved through the program's own path, is read
  // by the next description although the profile was read before.
  first->FindColumn(5)->ParseLimits("25,2,1,6");
  first->SaveUserLimits(5);
  CTvxColInfo* second = described()->FindColumn(5);
  EXPECT_TRUE(second->IsValidInt(6));
  EXPECT_FALSE(second->IsValidInt(7));

  // A removed value leaves only the program's limits.
  ASSERT_TRUE(profile.DeleteValue("Grenser:LimitsHolder", "Felt5"));
  CTvxColInfo* third = described()->FindColumn(5);
  // With no text to read, the new info keeps the flags 0x7 it was defined with, and 10 is again
  // within the limits.
  EXPECT_FALSE(third->UsesUserMax());
  EXPECT_TRUE(third->IsValidInt(10));
}

TEST(UserLimits, LongTextsAreCutToNinetyNineCharactersNotBytes) {
  // "1," and 97 letters fill the 99 characters; the rest is cut.
  CAppUserFile profile;
  // NamedRecord is used in this test alone, so its info is not built before the text is in the
  // profile.
  ASSERT_TRUE(profile.WriteString("Grenser:NamedRecord", "Felt1", "1," + Oe(120)));
  NamedRecord record;
  EXPECT_EQ(record.GetStringInitialValue(1), Oe(97));

  CTvxStringColInfo col(0x1, 0, 0, nullptr);
  col.SetStringDefault(Oe(120));
  std::string text;
  // Writing cuts at the same length as reading, so a saved text is not shortened a second time
  // when it is read back.
  col.FormatLimits(text);
  EXPECT_EQ(text, "1," + Oe(97));
  CTvxStringColInfo back(0, 0, 0, nullptr);
  back.ParseLimits(text);
  EXPECT_EQ(back.GetStringDefault(), Oe(97));
}

// The record-info map holds one info per class, built on the first use by any
// record of the class, and answers it for every later record.
TEST(RecordInfoMap, OneInfoPerClassFromItsFirstUse) {
  recfix::OrderRecord first;
  CTvxRecordInfo* info = first.GetRecordInfo();
  // The count is compared with itself and not with a fixed number, because other tests may already
  // have added infos of their own classes.
  const int count = TvxRecordInfoMap().GetCount();
  recfix::OrderRecord second;
  EXPECT_EQ(second.GetRecordInfo(), info);
  EXPECT_EQ(TvxRecordInfoMap().Lookup(first.GetRuntimeClass()), info);
  EXPECT_EQ(TvxRecordInfoMap().GetCount(), count);
  // The free function and the map's Lookup must lead to the same object, or a limit changed
  // through one would be missed through the other.
  EXPECT_EQ(TvxFindRecordInfo(second.GetRuntimeClass()), info);
}
