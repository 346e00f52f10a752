// The input rules of edit fields and grid columns without windows: value
// kinds from formats and columns, limits objects, the character filter, the
// conversion messages of the regional parser and the range message.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "framework/shell/edit_data.h"
#include "platform/core/exceptions.h"
#include "tests/shell/binding_fixtures.h"
#include "tests/support/scripted_message_box.h"

using bindfix::LimitRecord;

namespace {

// ---- value kinds

struct FormatCase {
  const char* format;
  // TVX_VALUE_NONE here means that the format holds no conversion a number field can use.
  BYTE kind;
};

// An escaped %% is stepped over, so "%%%i" is a literal percent followed by an int conversion,
// while "%%" alone has none. One l turns f into double and i into long. The modifiers h and L, the
// letters s and x, and a format that ends before its letter, such as "%5.1", all give
// TVX_VALUE_NONE.
TEST(EditDataKinds, FormatConversionGivesTheKind) {
  const FormatCase cases[] = {
      {"%.2f", TVX_VALUE_FLOAT},       {"%.2lf", TVX_VALUE_DOUBLE}, {"%i", TVX_VALUE_INT},     {"%li", TVX_VALUE_LONG},
      {"%d", TVX_VALUE_INT},           {"%-8.3e", TVX_VALUE_FLOAT}, {"%lg", TVX_VALUE_DOUBLE}, {"%%%i", TVX_VALUE_INT},
      {"100%% %.1f", TVX_VALUE_FLOAT}, {"%hd", TVX_VALUE_NONE},     {"%Lf", TVX_VALUE_NONE},   {"%s", TVX_VALUE_NONE},
      {"%x", TVX_VALUE_NONE},          {"abc", TVX_VALUE_NONE},     {"%", TVX_VALUE_NONE},     {"%5.1", TVX_VALUE_NONE},
      {"%%", TVX_VALUE_NONE},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(TvxKindOfFormat(c.format), c.kind) << c.format;
}

TEST(EditDataKinds, FirstFormatFixesKindAndLimitsObject) {
  CTvxEditData data;
  data.SetFormat("%.2f");
  // Fatal on failure, because the lines below dereference the limits object that the numeric
  // format brought into being.
  ASSERT_NE(data.GetLimits(), nullptr);
  EXPECT_EQ(data.GetKind(), TVX_VALUE_FLOAT);
  EXPECT_TRUE(data.GetLimits()->IsKindOf(RUNTIME_CLASS(CTvxFloatMinMaxData)));

  data.SetFormat("%i");  // a second format changes the format only
  EXPECT_EQ(data.GetKind(), TVX_VALUE_FLOAT);
  EXPECT_TRUE(data.GetLimits()->IsKindOf(RUNTIME_CLASS(CTvxFloatMinMaxData)));
  // The format string is kept in the limits object itself, so the replacement shows here while the
  // class of the object stays the float one.
  EXPECT_EQ(data.GetLimits()->m_strFormat, "%i");
}

TEST(EditDataKinds, FormatWithoutNumericConversionLeavesTheFieldAlone) {
  CTvxEditData data;
  data.SetFormat("%s");
  // TVX_VALUE_TEXT is also what a new field holds: a format classified as TVX_VALUE_NONE is
  // dropped, and that code is not stored as the field's kind.
  EXPECT_EQ(data.GetKind(), TVX_VALUE_TEXT);
  EXPECT_EQ(data.GetLimits(), nullptr);
}

struct CellKindCase {
  int column;
  BYTE kind;
  // Whether the field refers to a column descriptor after the set-up; a pointer column gives none.
  bool descriptor;
};

// The kind does not simply mirror the column type: a byte column is edited as text, a bool as an
// int, and a pointer as an int number without a descriptor behind it.
TEST(EditDataKinds, ColumnTypeGivesKindAndDescriptor) {
  LimitRecord record;
  const CellKindCase cases[] = {
      {LimitRecord::colByte, TVX_VALUE_TEXT, true},   {LimitRecord::colBool, TVX_VALUE_INT, true},
      {LimitRecord::colInt, TVX_VALUE_INT, true},     {LimitRecord::colLong, TVX_VALUE_LONG, true},
      {LimitRecord::colFloat, TVX_VALUE_FLOAT, true}, {LimitRecord::colString, TVX_VALUE_TEXT, true},
      {LimitRecord::colPtr, TVX_VALUE_INT, false},
  };
  for (const CellKindCase& c : cases) {
    // A new object for each column, so that nothing set up for one case can make the next one
    // pass.
    CTvxEditData data;
    data.SetupFromCell(CTvxDataCell(&record, c.column));
    EXPECT_EQ(data.GetKind(), c.kind) << c.column;
    EXPECT_EQ(data.GetColInfo() != nullptr, c.descriptor) << c.column;
    if (c.descriptor) {
      // Compared with the record's own answer for this column, so that the descriptor of a
      // neighbouring column would fail here.
      EXPECT_EQ(data.GetColInfo(), record.GetColInfo(c.column)) << c.column;
    }
  }
}

// With a record, colInt would give kind int and a descriptor. Without one the set-up leaves both
// as they are in a new field, and it does not fail.
TEST(EditDataKinds, CellWithoutRecordChangesNothing) {
  CTvxEditData data;
  data.SetupFromCell(CTvxDataCell(nullptr, LimitRecord::colInt));
  EXPECT_EQ(data.GetKind(), TVX_VALUE_TEXT);
  EXPECT_EQ(data.GetColInfo(), nullptr);
}

// A pointer column has no descriptor to take limits from, so the set-up itself must bound the
// field to 1..INT_MAX. That is why 0 and -3 are refused although the kind is a plain int.
TEST(EditDataKinds, PointerFieldAcceptsOneAndUpOnly) {
  LimitRecord record;
  CTvxEditData data;
  data.SetupFromCell(CTvxDataCell(&record, LimitRecord::colPtr));
  EXPECT_FALSE(data.IsValidInt(0));
  EXPECT_FALSE(data.IsValidInt(-3));
  EXPECT_TRUE(data.IsValidInt(1));
  EXPECT_TRUE(data.IsValidInt(INT_MAX));
  EXPECT_EQ(data.GetIntLower(), 1);
  EXPECT_EQ(data.GetIntUpper(), INT_MAX);
}

TEST(EditDataKinds, PointerByIndexTakesTheListsIndexesAndZero) {
  LimitRecord record;
  CTvxEditData data;
  const CTvxDataCell cell(&record, LimitRecord::colPtr);
  data.SetupFromCell(cell);
  // Called after SetupFromCell, whose range of 1..INT_MAX it narrows to 1..2. It also lets 0
  // through, which the set-up alone refuses.
  data.SetIndexLimits(2);
  const std::pair<int, bool> cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {-1, false}};
  for (const auto& [value, valid] : cases) EXPECT_EQ(data.IsValidInt(value), valid) << value;
  tvxtest::ScriptedMessageBox boxes;
  // The message names the limits 1 and 2, although 0 is accepted as well. It does not offer to
  // change them, since a pointer column has no limits the user can edit.
  boxes.ExpectText("Grensene for gyldige verdier er 1 og 2.");
  EXPECT_EQ(data.CheckIntRange(5, cell), 1);
}

TEST(EditDataKinds, ResetReturnsToTheInitialState) {
  LimitRecord record;
  CTvxEditData data;
  data.SetupFromCell(CTvxDataCell(&record, LimitRecord::colPtr));
  // The int kind from the pointer column and this narrowed mask give Reset something to undo.
  data.SetMask(TVX_CHARS_DIGITS);
  data.Reset();
  EXPECT_EQ(data.GetKind(), TVX_VALUE_TEXT);
  EXPECT_EQ(data.GetMask(), TVX_CHARS_ALL);
  EXPECT_EQ(data.GetLimits(), nullptr);
  EXPECT_EQ(data.GetColInfo(), nullptr);
}

// ---- limits objects

struct IntLimitsCase {
  // Selects which of the stored numbers count; a limit whose flag is missing is ignored even
  // though it has been set.
  WORD flags;
  int value;
  bool valid;
};

// With only the upper flag, 9 passes although the stored lower limit is 10. With both limits on,
// the default 50 is refused until TVX_LIMIT_DEFAULT_OK is added, and that flag exempts exactly 50:
// 51 still fails. Both limits are inclusive, as 10 and 20 show.
TEST(EditDataLimits, IntLimitsByFlags) {
  // lower 10, upper 20, default 50
  const IntLimitsCase cases[] = {
      {0, -1000, true},
      {TVX_LIMIT_LOWER, 9, false},
      {TVX_LIMIT_LOWER, 10, true},
      {TVX_LIMIT_UPPER, 21, false},
      {TVX_LIMIT_UPPER, 9, true},
      {TVX_LIMIT_LOWER | TVX_LIMIT_UPPER, 20, true},
      {TVX_LIMIT_LOWER | TVX_LIMIT_UPPER, 50, false},
      {TVX_LIMIT_LOWER | TVX_LIMIT_UPPER | TVX_LIMIT_DEFAULT_OK, 50, true},
      {TVX_LIMIT_LOWER | TVX_LIMIT_UPPER | TVX_LIMIT_DEFAULT_OK, 51, false},
  };
  for (const IntLimitsCase& c : cases) {
    CTvxIntMinMaxData limits;
    limits.SetIntLower(10);
    limits.SetIntUpper(20);
    limits.SetIntDefault(50);
    // Assigned outright after the setters, so that the flags of the case alone decide.
    limits.m_wFlags = c.flags;
    EXPECT_EQ(limits.IsValidInt(c.value), c.valid) << c.flags << " " << c.value;
  }
}

TEST(EditDataLimits, TypedClassesStartWideOpenAndAnswerOnlyTheirOwnType) {
  CTvxIntMinMaxData ints;
  EXPECT_EQ(ints.GetIntUpper(), INT_MAX);
  EXPECT_EQ(ints.GetIntLower(), INT_MIN);
  CTvxLongMinMaxData longs;
  // Written as a subtraction because C++ has no negative literals: the minus would be applied to
  // 2147483648, which does not fit a 32-bit int.
  EXPECT_EQ(longs.GetLongLower(), -2147483647 - 1);
  CTvxFloatMinMaxData floats;
  EXPECT_EQ(floats.GetFloatUpper(), FLT_MAX);
  // The lowest float is -FLT_MAX; FLT_MIN is the smallest positive normal value and would shut out
  // zero and all negative numbers.
  EXPECT_EQ(floats.GetFloatLower(), -FLT_MAX);
  CTvxDoubleMinMaxData doubles;
  EXPECT_EQ(doubles.GetDoubleUpper(), DBL_MAX);

  // Another type's group: 0, false, setters ignored.
  floats.SetIntUpper(7);
  EXPECT_EQ(floats.GetIntUpper(), 0);
  EXPECT_FALSE(floats.IsValidInt(0));
  EXPECT_FALSE(ints.IsValidFloat(0.0f));
}

// Each ordered comparison with NaN is false. The results therefore fit an upper test that refuses
// on value > limit and a lower test that accepts on value >= limit. Turning either comparison
// round would change what happens to NaN.
TEST(EditDataLimits, FloatThatIsNotANumberFailsTheLowerLimitOnly) {
  CTvxFloatMinMaxData limits;
  limits.SetFloatLower(0.0f);
  limits.SetFloatUpper(1.0f);
  limits.m_wFlags = TVX_LIMIT_UPPER;
  EXPECT_TRUE(limits.IsValidFloat(NAN));
  limits.m_wFlags = TVX_LIMIT_LOWER;
  EXPECT_FALSE(limits.IsValidFloat(NAN));
}

struct StartCase {
  WORD flags;
  // Both are stored in every row, also where the flag is missing; in such a row the number must
  // have no effect.
  int lower, upper;
  int start;
};

// The default wins if its flag is set. Otherwise the start is 0 when the active limits allow it,
// else a limit: the lower one when it is active, also for -9..-5, where -5 would be nearer to 0.
// With only an upper limit of -5 the start is -5. Without flags the stored 5 and 9 are ignored and
// the start is 0.
TEST(EditDataLimits, StartValueFollowsTheColumnRule) {
  const StartCase cases[] = {
      {TVX_LIMIT_DEFAULT_OK, 5, 9, 77},
      {TVX_LIMIT_LOWER | TVX_LIMIT_UPPER, 5, 9, 5},
      {TVX_LIMIT_LOWER | TVX_LIMIT_UPPER, -9, -5, -9},
      {TVX_LIMIT_LOWER | TVX_LIMIT_UPPER, -5, 9, 0},
      {TVX_LIMIT_LOWER, 5, 0, 5},
      {TVX_LIMIT_LOWER, -5, 0, 0},
      {TVX_LIMIT_UPPER, 0, -5, -5},
      {TVX_LIMIT_UPPER, 0, 5, 0},
      {0, 5, 9, 0},
  };
  for (const StartCase& c : cases) {
    CTvxIntMinMaxData limits;
    limits.SetIntLower(c.lower);
    limits.SetIntUpper(c.upper);
    // 77 lies outside the limits of every row, so a start value of 77 can only be the default.
    limits.SetIntDefault(77);
    limits.m_wFlags = c.flags;
    EXPECT_EQ(limits.GetIntStartValue(), c.start) << c.flags << " " << c.lower << " " << c.upper;
  }
}

// The setters store their numbers but switch no limit on, so a caller has to set the flags as
// well. No format is needed first: SetIntMin and SetIntMax are enough for the field to have a
// limits object.
TEST(EditDataLimits, LimitsSetWithoutFlagsAcceptEveryValue) {
  CTvxEditData data;
  data.SetIntMin(1);
  data.SetIntMax(5);
  EXPECT_TRUE(data.IsValidInt(100));
  EXPECT_FALSE(data.HasLower());
  // From here the stored 1 and 5 count, and the same 100 that passed above is refused.
  data.GetLimits()->m_wFlags = TVX_LIMIT_LOWER | TVX_LIMIT_UPPER;
  EXPECT_FALSE(data.IsValidInt(100));
  EXPECT_TRUE(data.HasLower());
  EXPECT_TRUE(data.HasUpper());
}

// The test sets no limits on the field, so 0 and 100 come from the column. The upper limit is
// inclusive: 100 passes and 101 does not.
TEST(EditDataLimits, DescriptorDecidesOverLimitsObject) {
  LimitRecord record;
  CTvxEditData data;
  data.SetupFromCell(CTvxDataCell(&record, LimitRecord::colInt));
  EXPECT_TRUE(data.HasLower());
  EXPECT_EQ(data.GetIntLower(), 0);
  EXPECT_EQ(data.GetIntUpper(), 100);
  EXPECT_FALSE(data.IsValidInt(101));
  EXPECT_TRUE(data.IsValidInt(100));
}

// The neighbour 499 shows that the exemption covers the exact default and does not widen the range
// towards it.
TEST(EditDataLimits, DefaultIsAcceptedOutsideTheLimitsWithFlagOne) {
  LimitRecord record;
  CTvxEditData data;
  data.SetupFromCell(CTvxDataCell(&record, LimitRecord::colDefault));
  EXPECT_TRUE(data.IsValidInt(500));
  EXPECT_FALSE(data.IsValidInt(499));
}

// The column is edited as an int, but its descriptor brings no range, so the check must not read
// that as a refusal.
TEST(EditDataLimits, BoolColumnHasNoLimitsToRefuseWith) {
  LimitRecord record;
  CTvxEditData data;
  data.SetupFromCell(CTvxDataCell(&record, LimitRecord::colBool));
  EXPECT_TRUE(data.IsValidInt(0));
  EXPECT_TRUE(data.IsValidInt(1));
}

// Having no limits object means no restriction. This differs from a limits object of another type,
// which answers false to the same question.
TEST(EditDataLimits, FieldWithoutLimitsAcceptsEverything) {
  CTvxEditData data;
  EXPECT_TRUE(data.IsValidInt(INT_MIN));
  EXPECT_TRUE(data.IsValidDouble(-DBL_MAX));
}

// ---- formatting

TEST(EditDataFormat, NumbersInTheFieldFormatWithTheRegionalComma) {
  CTvxEditData floats;
  floats.SetFormat("%.2f");
  std::string text;
  floats.FormatFloat(1.5f, text);
  EXPECT_EQ(text, "1,50");
  // The same string is used again: the formatter replaces its content and does not append to it.
  floats.FormatFloat(12345.0f, text);
  EXPECT_EQ(text, "12345,00");  // no thousands separator

  CTvxEditData ints;
  ints.SetFormat("%i");
  ints.FormatInt(-1234567, text);
  EXPECT_EQ(text, "-1234567");

  LimitRecord record;
  // No SetFormat here: the two decimals in "2,00" come from the column.
  CTvxEditData column;
  column.SetupFromCell(CTvxDataCell(&record, LimitRecord::colFloat));
  column.FormatFloat(2.0f, text);
  EXPECT_EQ(text, "2,00");
}

// ---- character tests

struct CharCase {
  char32_t ch;
  // Where the character would be inserted into the text, which does not yet contain it.
  int position;
  const char* text;
  bool ok;
};

// A sign fits at position 0 when the text has none yet: "-" before "12" is fine, before "+5" it is
// not. A digit may not go in front of a sign, so 5 at 0 in "-" is refused while 5 at 1 is
// accepted.
TEST(EditDataChars, IntegerCharacters) {
  const CharCase cases[] = {
      {U'5', 0, "", true},    {U'5', 1, "-", true},   {U'5', 0, "-", false},  {U'-', 0, "", true},
      {U'-', 0, "12", true},  {U'-', 1, "12", false}, {U'+', 0, "+5", false}, {U'-', 2, "+5", false},
      {U'-', 0, "+5", false}, {U'x', 0, "", false},   {U',', 1, "1", false},  {U'9', 2, "12", true},
  };
  // The codes in the table are ASCII, so the cast to char loses nothing and makes a failure print
  // the character itself.
  for (const CharCase& c : cases)
    EXPECT_EQ(IsIntegerCharOk(c.ch, c.position, c.text), c.ok)
        << static_cast<char>(c.ch) << " at " << c.position << " in " << c.text;
}

// Behind the e the integer rules apply to the exponent alone. In "1,5e" the e is at 3, so position
// 4 is position 0 of the exponent and a minus fits. In "1,5e-" position 5 is position 1 of the
// exponent: a 7 fits, a second minus does not.
TEST(EditDataChars, FloatCharactersWithTheDecimalComma) {
  const CharCase cases[] = {
      {U',', 3, "1,5", false},                                                      // a second comma
      {U',', 1, "1", true},      {U'e', 3, "1,5", true},  {U'-', 4, "1,5e", true},  // sign right after the e
      {U'7', 5, "1,5e-", true},                                                     // digits after it
      {U'-', 5, "1,5e-", false},                                                    // a second exponent sign
      {U'e', 0, "1,5", false},                                                      // an e in front of the comma
      {U'e', 1, "1,5", false},                                                      // at the comma
      {U'E', 4, "1,5e", false},                                                     // a second exponent
      {U'5', 0, "-1", false},                                                       // a digit in front of the sign
      {U',', 0, "-1", false},    {U'-', 0, "1,5", true},  {U'+', 0, "-1", false},
      {U'.', 1, "1", true},                                // the point is taken for the decimal comma
      {U'.', 3, "1,5", false},   {U',', 3, "1.5", false},  // one decimal sign of either kind
      {U'e', 0, "1.5", false},                             // an e in front of the point
      {U'a', 0, "", false},      {U'3', 2, "1e5", true},   // in the exponent: an integer test
  };
  for (const CharCase& c : cases)
    EXPECT_EQ(IsFloatCharOk(c.ch, c.position, c.text), c.ok)
        << static_cast<char>(c.ch) << " at " << c.position << " in " << c.text;
}

// A character above 127 held in a signed char arrives as a negative code. Adding 256 gives -250 as
// 6, below 32 and so a control character, and -20 as 236, an ordinary one. A bare test for less
// than 32 would take both for control characters.
TEST(EditDataChars, ControlCharactersIncludeNegativeCodes) {
  EXPECT_TRUE(IsControlChar(8));
  EXPECT_TRUE(IsControlChar(-250));  // 6 once mapped
  EXPECT_FALSE(IsControlChar(32));
  EXPECT_FALSE(IsControlChar(-20));  // 236
}

struct MaskCase {
  BYTE mask;
  char32_t ch;
  bool allowed;
};

// Control characters get through a mask with a class in it, so backspace works in a digits field,
// but mask 0 stops even those. The multiplication sign lies among the accented letters in Latin-1
// and still is no letter, so a test by code range alone would go wrong.
TEST(EditDataChars, TextMaskByCharacterClass) {
  const MaskCase cases[] = {
      {TVX_CHARS_DIGITS, U'7', true},  {TVX_CHARS_DIGITS, U'a', false},  {TVX_CHARS_LETTERS, U'ø', true},
      {TVX_CHARS_LETTERS, U'Z', true}, {TVX_CHARS_LETTERS, U'7', false}, {TVX_CHARS_OTHER, U'-', true},
      {TVX_CHARS_OTHER, U'å', false},  {TVX_CHARS_DIGITS, U'\b', true},  {0, U'\b', false},
      {TVX_CHARS_ALL, U'×', true},     {TVX_CHARS_LETTERS, U'×', false},
  };
  for (const MaskCase& c : cases) {
    CTvxEditData data;
    data.SetMask(c.mask);
    // A BYTE would be printed as a character, so the mask is cast to int to make a failure
    // readable.
    EXPECT_EQ(data.IsCharAllowed(c.ch), c.allowed) << int(c.mask) << " " << static_cast<unsigned>(c.ch);
  }
}

// The selection is cut out first and the key is then tested at its start, since typing replaces
// what is selected. Selecting all of "-5" leaves "" and a digit fits; selecting the 5 of "+5"
// leaves "+" with the caret at 1, where no sign may go.
TEST(EditDataChars, FilterLooksAtTheTextWithoutTheSelection) {
  CTvxEditData data;
  data.SetFormat("%i");
  // "-5" fully selected: the typed digit replaces it.
  EXPECT_EQ(data.FilterChar(U'3', "-5", 0, 2, false), TvxCharVerdict::accept);
  // Nothing is selected, so the digit would land in front of the minus.
  EXPECT_EQ(data.FilterChar(U'3', "-5", 0, 0, false), TvxCharVerdict::refuse);
  // "+5" with the 5 selected: a second sign stays refused.
  EXPECT_EQ(data.FilterChar(U'-', "+5", 1, 2, false), TvxCharVerdict::refuse);
  // The verdict pass is distinct from accept: a control character is let through without being
  // tested as part of a number.
  EXPECT_EQ(data.FilterChar(U'\b', "+5", 1, 2, false), TvxCharVerdict::pass);
}

// A new field is a text field that takes all characters, so the refusal of the letter comes from
// the read-only argument alone.
TEST(EditDataChars, ReadOnlyFieldRefusesAllButControlCharacters) {
  CTvxEditData data;
  EXPECT_EQ(data.FilterChar(U'a', "", 0, 0, true), TvxCharVerdict::refuse);
  EXPECT_EQ(data.FilterChar(U'\r', "", 0, 0, true), TvxCharVerdict::pass);
}

// The filter has no rule for these kinds and throws instead of giving a verdict, even for a plain
// digit. A caller must keep the keys of such a field away from it or handle the exception.
TEST(EditDataChars, TimeAndDateFieldsHaveNoEntry) {
  for (BYTE kind : {TVX_VALUE_TIME, TVX_VALUE_DATE}) {
    CTvxEditData data;
    data.SetKind(kind);
    EXPECT_THROW(data.FilterChar(U'1', "", 0, 0, false), CNotSupportedException) << int(kind);
  }
}

// The three letters take two bytes each in UTF-8, so byte indexes would cut one in half. The end
// is exclusive: 1 to 3 removes the second and third letters. An end past the text is cut to its
// length, so 2 to 99 removes just the final 2.
TEST(EditDataChars, RemoveSelectionCountsCharacters) {
  std::string text = "æøå12";
  RemoveSelection(text, 1, 3);
  EXPECT_EQ(text, "æ12");
  RemoveSelection(text, 2, 99);
  EXPECT_EQ(text, "æ1");
}

// ---- conversion messages

struct ParseCase {
  const char* text;
  bool isFloat;
  const char* message;
};

// The message quotes the text unchanged, blanks included, and the second line gives the reason. A
// text of blanks counts as empty. 3000000000 exceeds the int maximum 2147483647, 1e39 exceeds
// FLT_MAX at about 3.4e38, and 1e-400 is reported as too small instead of being stored as 0.
TEST(EditDataParse, EveryParserResultReachesTheUser) {
  const ParseCase cases[] = {
      {"", false, "Kan ikke konvertere \"\" til heltall.\nTom tekst."},
      {"  ", true, "Kan ikke konvertere \"  \" til flyttall.\nTom tekst."},
      {"-", false, "Kan ikke konvertere \"-\" til heltall.\nSiffer mangler."},
      {"1x", false, "Kan ikke konvertere \"1x\" til heltall.\nUlovlig tegn."},
      {"12.5.3", true, "Kan ikke konvertere \"12.5.3\" til flyttall.\nUlovlig tegn."},
      {"1.5,3", true, "Kan ikke konvertere \"1.5,3\" til flyttall.\nUlovlig tegn."},
      {"3000000000", false, "Kan ikke konvertere \"3000000000\" til heltall.\nFor stor tallverdi."},
      {"1e39", true, "Kan ikke konvertere \"1e39\" til flyttall.\nFor stor tallverdi."},
      {"1e-400", true, "Kan ikke konvertere \"1e-400\" til flyttall.\nFor liten tallverdi."},
  };
  for (const ParseCase& c : cases) {
    // One script for each case, so that the count of shown boxes below belongs to this text alone.
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(c.message);
    CTvxEditData data;
    if (c.isFloat) {
      float value = 0;
      EXPECT_FALSE(data.ParseFloat(c.text, value)) << c.text;
    } else {
      int value = 0;
      EXPECT_FALSE(data.ParseInt(c.text, value)) << c.text;
    }
    ASSERT_EQ(boxes.Shown().size(), 1u) << c.text;
    // The type also carries the buttons, so the icon bits are masked out before the comparison.
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, MB_ICONERROR);
  }
}

TEST(EditDataParse, GoodTextsParseSilently) {
  CTvxEditData data;
  int i = 0;
  LONG l = 0;
  float f = 0;
  double d = 0;
  // Blanks around the number are skipped by the parser.
  EXPECT_TRUE(data.ParseInt(" -42 ", i));
  EXPECT_TRUE(data.ParseLong("+7", l));
  EXPECT_TRUE(data.ParseFloat("1,25", f));
  EXPECT_TRUE(data.ParseDouble("-2,5e3", d));
  EXPECT_EQ(i, -42);
  EXPECT_EQ(l, 7);
  EXPECT_FLOAT_EQ(f, 1.25f);
  EXPECT_DOUBLE_EQ(d, -2500.0);
}

// What a user types into a number field, key after key at the end of the
// text, is what is stored: the point is taken for the decimal comma, and a
// text that is no number is named in the conversion message, never changed
// into another number by a dropped key.
TEST(EditDataParse, TypedKeysGiveTheNumberWritten) {
  struct Case {
    const char* typed;
    double value;     // when it parses
    const char* box;  // else the message
  };
  const Case cases[] = {
      {"7.5", 7.5, nullptr},
      {"7,5", 7.5, nullptr},
      {"1e3", 1000, nullptr},
      {"-0.25", -0.25, nullptr},
      {"1.5e-3", 0.0015, nullptr},
      {"12.5", 12.5, nullptr},
      {".5", 0.5, nullptr},
      {"7.25", 7.25, nullptr},
      {"12.5.3", 0, "Kan ikke konvertere \"12.5.3\" til flyttall.\nUlovlig tegn."},
      {"1,5.3", 0, "Kan ikke konvertere \"1,5.3\" til flyttall.\nUlovlig tegn."},
  };
  // The two kinds go through different parsers, ParseFloat and ParseDouble, and have to agree on
  // each text.
  for (const BYTE kind : {TVX_VALUE_FLOAT, TVX_VALUE_DOUBLE}) {
    for (const Case& c : cases) {
      CTvxEditData data;
      data.SetFormat(kind == TVX_VALUE_FLOAT ? "%.2f" : "%.2lf");
      std::string text;
      for (const char key : std::string(c.typed)) {
        // The byte length serves as the caret because the typed keys are all ASCII. It is passed
        // as both ends of the selection, which makes the selection empty.
        const int caret = static_cast<int>(text.size());
        // The second point of "12.5.3" has to be accepted here, although IsFloatCharOk answers
        // false to a second decimal sign. If the key were dropped, the field would quietly hold
        // 12.53, and the parser would have nothing to report.
        if (data.FilterChar(static_cast<char32_t>(key), text, caret, caret, false) == TvxCharVerdict::accept)
          text += key;
      }
      EXPECT_EQ(text, c.typed) << "a key was dropped";
      tvxtest::ScriptedMessageBox boxes;
      if (c.box) boxes.ExpectText(c.box);
      double value = -1;
      bool parsed = false;
      if (kind == TVX_VALUE_FLOAT) {
        float f = -1;
        parsed = data.ParseFloat(text, f);
        value = f;
      } else {
        parsed = data.ParseDouble(text, value);
      }
      EXPECT_EQ(parsed, c.box == nullptr) << c.typed;
      if (parsed) {
        // The tolerance is relative, so that one table serves both kinds: a float holds 0.0015
        // only to about seven digits, and a fixed tolerance would be too loose for it or too tight
        // for 1000.
        EXPECT_NEAR(value, c.value, 1e-6 * std::fabs(c.value)) << c.typed;
      }
      // Checks both directions: a failed parse shows one box, a good one shows none.
      EXPECT_EQ(boxes.Shown().size(), c.box ? 1u : 0u) << c.typed;
    }
  }
}

// ---- the range message

TEST(EditDataRange, FieldWithoutColumnShowsTheLimitsAndRefuses) {
  CTvxEditData data;
  data.SetFormat("%.1f");
  data.SetFloatMin(0.5f);
  data.SetFloatMax(2.0f);
  // The limits have to be switched on by hand, as the setters leave the flags alone.
  data.GetLimits()->m_wFlags = TVX_LIMIT_LOWER | TVX_LIMIT_UPPER;
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Grensene for gyldige verdier er 0,5 og 2,0.");
  // An empty cell names no column whose limits could be changed, so the box has only an OK button
  // and the call returns 1, a refusal. The limits appear in the field's own format, one decimal
  // and a comma.
  EXPECT_EQ(data.CheckFloatRange(3.0f, CTvxDataCell()), 1);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].type, MB_OK | MB_ICONERROR);
}

TEST(EditDataRange, ColumnOffersTheLimitsDialogAndNoRefuses) {
  LimitRecord record;
  CTvxEditData data;
  const CTvxDataCell cell(&record, LimitRecord::colInt);
  data.SetupFromCell(cell);
  ASSERT_FALSE(data.IsValidInt(150));
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Grensene for gyldige verdier er 0 og 100.\nØnsker du å endre grensene?", IDNO);
  EXPECT_EQ(data.CheckIntRange(150, cell), 1);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  // The second button, No, is the default, so pressing Enter by habit keeps the limits and refuses
  // the value.
  EXPECT_EQ(boxes.Shown()[0].type, MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2);
}

// The pair -5 and 5 belongs to the long column; the int column of the same record has 0 and 100,
// so a mix-up of types or columns would show in the text.
TEST(EditDataRange, LongColumnFormatsItsOwnLimits) {
  LimitRecord record;
  CTvxEditData data;
  const CTvxDataCell cell(&record, LimitRecord::colLong);
  data.SetupFromCell(cell);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Grensene for gyldige verdier er -5 og 5.\nØnsker du å endre grensene?", IDNO);
  EXPECT_EQ(data.CheckLongRange(9, cell), 1);
}

struct NoLimitsCase {
  const char* what;
  bool withRecord;
  int column;
};

// EditLimits is static and works from the cell alone, without a field. A pointer column is refused
// too, although a field set up from it does have a range.
TEST(EditDataRange, ColumnsWithoutLimitsCannotOpenTheDialog) {
  LimitRecord record;
  const NoLimitsCase cases[] = {
      {"text", true, LimitRecord::colString},    {"bool", true, LimitRecord::colBool},
      {"byte", true, LimitRecord::colByte},      {"pointer", true, LimitRecord::colPtr},
      {"no record", false, LimitRecord::colInt},
  };
  for (const NoLimitsCase& c : cases) {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Kan ikke endre grensene for dette feltet.");
    // The last row uses colInt, which does have limits when a record is there, so the missing
    // record is what causes the refusal.
    EXPECT_FALSE(CTvxEditData::EditLimits(CTvxDataCell(c.withRecord ? &record : nullptr, c.column))) << c.what;
  }
}

}  // namespace
