/*
 * Pins down how the regional settings object turns numbers, dates and times into text and parses
 * typed numbers, by comparing exact strings and result codes. A test that wants other values than
 * the defaults first stores [Intl] keys through the fixture and then constructs the object, which
 * keeps what it has read until ReadIntlSettings is called. Without stored keys the Norwegian
 * defaults apply: decimal comma, blank between thousands, 24-hour clock. Expected texts are UTF-8,
 * so lengths in bytes and in characters can differ.
 */
#include "framework/records/country_settings.h"

#include <cfloat>
#include <climits>
#include <gtest/gtest.h>

#include "platform/core/inifile_backend.h"
#include "platform/core/profile.h"
#include "tests/settings/settings_env.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the scoped folders exist before the
// body runs and outlive the settings objects made in it.
class CountrySettingsTest : public ::testing::Test {
 protected:
  // Stores one [Intl] key of the user's regional settings.
  static void SetIntl(const char* key, const char* value) {
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on with the
    // failure recorded.
    ASSERT_TRUE(tvx::IniWriteValue(TvxWinIniPath(), "Intl", key, value, tvx::IniFlavour::Store));
  }
  ScopedSettingsDirs dirs;
};

// ---- Number formatting with the Norwegian defaults ----

struct FormatCase {
  const char* name;
  double value;
  // With nullptr, or a format that doesn't suit the type, the text is built from decimals instead.
  const char* format;
  bool thousands;
  // Has no effect once a caller format is accepted: "%.3lf" with 0 decimals still gives "2,500".
  int decimals;
  const char* expected;
};

TEST_F(CountrySettingsTest, FormatDoubleAppliesDecimalAndThousandsSeparators) {
  // Rounding comes with the formatting, so 999.26 with one decimal is "999,3". In the exponent
  // case only the decimal point changes, since a single digit stands before it.
  const FormatCase cases[] = {
      {"grouped two decimals", 1234567.891, nullptr, true, 2, "1 234 567,89"},
      {"ungrouped", 1234567.891, nullptr, false, 2, "1234567,89"},
      {"negative grouped", -1234.5, nullptr, true, 1, "-1 234,5"},
      {"one group only", 999.26, nullptr, true, 1, "999,3"},
      {"no decimals", 1234.0, nullptr, true, 0, "1 234"},
      {"caller format", 2.5, "%.3lf", false, 0, "2,500"},
      {"caller exponent format", 12345.0, "%.2e", true, 0, "1,23e+04"},
      {"format for another type ignored", 2.5, "%d", false, 1, "2,5"},
  };
  CTvxCountrySettings cs;
  for (const auto& c : cases) {
    std::string text;
    cs.FormatDouble(c.value, text, c.format, c.thousands, c.decimals);
    EXPECT_EQ(text, c.expected) << c.name;
    // The same expected texts hold here because the value isn't narrowed to float: the float
    // nearest 1234567.891 is 1234567.875, which could not end in ",89".
    cs.FormatFloat(c.value, text, c.format, c.thousands, c.decimals);
    EXPECT_EQ(text, c.expected) << c.name << " (float)";
  }
}

TEST_F(CountrySettingsTest, FormatIntAddsZeroDecimalsOnlyWithoutFormat) {
  CTvxCountrySettings cs;
  std::string text;
  cs.FormatInt(5, text, nullptr, false, 2);
  EXPECT_EQ(text, "5,00");
  // The caller's format decides the whole text, so the two decimals asked for are not added.
  cs.FormatInt(5, text, "%i", false, 2);
  EXPECT_EQ(text, "5");
  cs.FormatInt(-1234567, text, nullptr, true, 0);
  EXPECT_EQ(text, "-1 234 567");
  // Padding comes before grouping and its zero counts as a digit: "01234" is split from the right
  // into "01 234".
  cs.FormatInt(1234, text, "%05i", true, 0);
  EXPECT_EQ(text, "01 234");
  cs.FormatLong(1234567, text, "%ld", true, 0);
  EXPECT_EQ(text, "1 234 567");
  cs.FormatLong(LONG(-20), text, nullptr, false, 1);
  EXPECT_EQ(text, "-20,0");
}

TEST_F(CountrySettingsTest, UnsafeOrMismatchedFormatsFallBackToPlainDigits) {
  CTvxCountrySettings cs;
  std::string text;
  // "%s" and "%n" would take the number for a pointer, "%i %i" and "%*i" would fetch an argument
  // nobody passed, and the last two show no number at all.
  for (const char* bad : {"%s", "%n", "%i %i", "%*i", "%99999i", "%", "no conversion"}) {
    cs.FormatInt(7, text, bad, false, 0);
    EXPECT_EQ(text, "7") << bad;
  }
  // Once the format is refused, the decimals argument counts again.
  cs.FormatDouble(1.5, text, "%s", false, 1);
  EXPECT_EQ(text, "1,5");
}

TEST_F(CountrySettingsTest, HugeValuesAreShownWhole) {
  CTvxCountrySettings cs;
  std::string text;
  cs.FormatDouble(1e308, text, nullptr, true, 2);
  // 309 digits in 103 groups, 102 separators, the decimal comma and 2 zeros.
  EXPECT_EQ(text.size(), 309u + 102u + 3u);
  // 309 is a multiple of three, so the first group is a full "100" and not one or two leading
  // digits.
  EXPECT_EQ(text.substr(0, 11), "100 000 000");
  EXPECT_EQ(text.substr(text.size() - 3), ",00");
}

TEST_F(CountrySettingsTest, HelpersRespectTheBufferRoom) {
  CTvxCountrySettings cs;
  std::string text = "12";
  // The second argument is the total room including the terminator. The helper writes a point
  // whatever separator is set; turning it into a comma is a separate step.
  cs.AppendZeroDecimals(text, 6, 5);  // "12" + "." + 2 zeros + terminator = 6
  EXPECT_EQ(text, "12.00");
  text = "1234";
  // 4 characters, the point and the terminator fill all 6 places, so none of the three zeros fits.
  cs.AppendZeroDecimals(text, 6, 3);  // room for the point only
  EXPECT_EQ(text, "1234.");
  text = "12345";
  cs.AppendZeroDecimals(text, 6, 3);  // no room at all
  EXPECT_EQ(text, "12345");
  text = "1234567";
  cs.InsertThousandsSeparators(text, 10);  // needs 7 + 2 + 1
  EXPECT_EQ(text, "1 234 567");
  text = "1234567";
  // One place short of the 10 needed: the text stays ungrouped rather than partly grouped.
  cs.InsertThousandsSeparators(text, 9);
  EXPECT_EQ(text, "1234567");
  text = "abc1234";
  // Text that doesn't begin with a number is left alone, even with room to spare and four digits
  // at its end.
  cs.InsertThousandsSeparators(text, 100);
  EXPECT_EQ(text, "abc1234");
  text = "1,5";
  // With false the separator is turned back from the comma of the settings to a point.
  cs.ReplaceDecimalPoint(text, false);
  EXPECT_EQ(text, "1.5");
}

// ---- Parsers ----

struct IntCase {
  const char* text;
  // In the tables 0 means parsed, 1 empty or blank, 2 a number that breaks off, 3 an unexpected
  // character, 9 beyond the largest value and 10 too close to zero.
  int result;
  // Written on failure too: the digits read before a stray character ("12a" gives 12), or the
  // nearest limit on overflow.
  int value;
};

TEST_F(CountrySettingsTest, ParseIntResultCodes) {
  const IntCase cases[] = {
      {"  -12  ", 0, -12},
      {"-", 2, 0},
      {"+", 2, 0},
      {"1 2", 3, 1},
      {"12a", 3, 12},
      {"", 1, 0},
      {"   ", 1, 0},
      {"2147483648", 9, INT_MAX},
      {"-2147483648", 0, INT_MIN},
      {"-2147483649", 9, INT_MIN},
      {"-10", 0, -10},
      {"+7", 0, 7},
      {"99999999999999999999999", 9, INT_MAX},
  };
  CTvxCountrySettings cs;
  for (const auto& c : cases) {
    // A start value found nowhere in the table shows up a parser that leaves its output untouched.
    int v = 12345;
    EXPECT_EQ(cs.ParseInt(c.text, v), c.result) << '"' << c.text << '"';
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    EXPECT_EQ(cs.GetLastParseResult(), c.result);
    // ParseLong must stop at the same INT_MIN and INT_MAX as ParseInt.
    LONG l = 12345;
    EXPECT_EQ(cs.ParseLong(c.text, l), c.result) << '"' << c.text << '"';
    EXPECT_EQ(l, c.value) << '"' << c.text << '"';
  }
}

struct DoubleCase {
  const char* text;
  int result;
  double value;
};

TEST_F(CountrySettingsTest, ParseDoubleResultCodes) {
  // Unlike ParseInt, a stray character discards the digits before it: "1x" gives 0. An exponent
  // without a mantissa counts as 1, so "E2" is 100. "1.5" fails because the default separator is
  // the comma.
  const DoubleCase cases[] = {
      {"1,5e3", 0, 1500.0},  {"1.5", 3, 0.0},         {"E2", 0, 100.0},          {"-e2", 0, -100.0},
      {" -0,25 ", 0, -0.25}, {"2,", 0, 2.0},          {"12E-1", 0, 1.2},         {"1,5e+2", 0, 150.0},
      {"", 1, 0.0},          {"-", 2, 0.0},           {"1e-", 2, 0.0},           {"1e+5x", 3, 0.0},
      {"1,5,5", 3, 0.0},     {"1x", 3, 0.0},          {"1e309", 9, DBL_MAX},     {"-1e309", 9, -DBL_MAX},
      {"9e308", 9, DBL_MAX}, {"1e-320", 10, DBL_MIN}, {"-1e-308", 10, -DBL_MIN}, {"1e-307", 0, 1e-307},
  };
  CTvxCountrySettings cs;
  for (const auto& c : cases) {
    double v = 42.0;
    EXPECT_EQ(cs.ParseDouble(c.text, v), c.result) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.text << '"';
  }
}

TEST_F(CountrySettingsTest, ParseDoubleOfAnOverlongIntegerIsTooLarge) {
  CTvxCountrySettings cs;
  double v = 0;
  // No exponent is involved here; 400 digits alone exceed the 309 that the largest double has.
  EXPECT_EQ(cs.ParseDouble(std::string(400, '9'), v), 9);
  EXPECT_EQ(v, DBL_MAX);
  EXPECT_EQ(cs.ParseDouble("-" + std::string(400, '9'), v), 9);
  EXPECT_EQ(v, -DBL_MAX);
}

TEST_F(CountrySettingsTest, ParseFloatClampsToFloatRange) {
  struct FloatCase {
    const char* text;
    int result;
    float value;
  };
  // 1e39 fits in a double but not in a float, so the limit checked must be that of float.
  const FloatCase cases[] = {
      {"1e39", 9, FLT_MAX},      {"-1e39", 9, -FLT_MAX}, {"1e-320", 10, FLT_MIN},
      {"-1e-320", 10, -FLT_MIN}, {"2,5", 0, 2.5f},       {"x", 3, 0.0f},
  };
  CTvxCountrySettings cs;
  for (const auto& c : cases) {
    float v = 42.0f;
    EXPECT_EQ(cs.ParseFloat(c.text, v), c.result) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(cs.GetLastParseResult(), c.result);
  }
}

// ---- Dates ----

TEST_F(CountrySettingsTest, DatePicturesFormatTheFifthOfJanuary2012) {
  struct DateCase {
    const char* picture;
    const char* expected;
  };
  // Name fields add a blank of their own, which doubles the one in the picture: "5. januar  2012".
  // Short day names have two letters. Three y's print nothing, so "yyy d" leaves only the blank
  // and the day.
  const DateCase cases[] = {
      {"d. MMMM yyyy", "5. januar  2012"},
      {"dd'.'MM'.'yyyy", "05.01.2012"},
      {"dd.MM.yy", "05.01.12"},
      {"dddd d/M", "torsdag  5/1"},
      {"ddd MMM", "to  jan "},
      {"\"den\" d", "den5"},
      {"yyy d", " 5"},
  };
  CTvxCountrySettings cs;
  CTime t(2012, 1, 5, 10, 0, 0);
  for (const auto& c : cases) {
    CTvxDatePicture picture;
    CTvxCountrySettings::ParseDatePicture(picture, c.picture);
    std::string text;
    cs.FormatDate(t, text, picture);
    EXPECT_EQ(text, c.expected) << c.picture;
  }
}

TEST_F(CountrySettingsTest, ShortNamesCountCharactersNotBytes) {
  CTvxCountrySettings cs;
  CTvxDatePicture picture;
  CTvxCountrySettings::ParseDatePicture(picture, "ddd");
  std::string text;
  cs.FormatDate(CTime(2012, 1, 7, 12, 0, 0), text, picture);  // a Saturday
  // The name is cut to two characters, "l" and the two-byte letter after it, plus the blank. A cut
  // at two bytes would split that letter.
  EXPECT_EQ(text, "l\xC3\xB8 ");
}

TEST_F(CountrySettingsTest, DatePictureElements) {
  CTvxDatePicture p;
  CTvxCountrySettings::ParseDatePicture(p, "dd'.'MM'.'yyyy");
  ASSERT_EQ(p.size(), 5u);
  // Kind 0 is literal text kept in m_strText; the field kinds seen here are 1 for d, 2 for dd, 5
  // for M, 6 for MM and 10 for yyyy.
  EXPECT_EQ(p[0].m_nKind, 2);
  EXPECT_EQ(p[1].m_nKind, 0);
  EXPECT_EQ(p[1].m_strText, ".");
  EXPECT_EQ(p[2].m_nKind, 6);
  EXPECT_EQ(p[4].m_nKind, 10);

  // A doubled quote inside a quoted literal is one quote; the blank before
  // the quoted literal gives way to it.
  CTvxCountrySettings::ParseDatePicture(p, "d 'o''clock'");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].m_nKind, 1);
  EXPECT_EQ(p[1].m_strText, "o'clock");

  // Text after a closed quote is skipped up to the next field.
  CTvxCountrySettings::ParseDatePicture(p, "d'x'-- M");
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1].m_strText, "x");
  EXPECT_EQ(p[2].m_nKind, 5);
}

TEST_F(CountrySettingsTest, DefaultPicturesAreNorwegian) {
  CTvxCountrySettings cs;
  CTime t(2012, 1, 5, 10, 0, 0);
  std::string text;
  cs.FormatDate(t, text, cs.GetShortDatePicture());
  EXPECT_EQ(text, "05.01.2012");
  cs.FormatDate(t, text, cs.GetLongDatePicture());
  EXPECT_EQ(text, "5. januar  2012");
}

// ---- Times ----

TEST_F(CountrySettingsTest, TwentyFourHourClockKeepsTheHour) {
  CTvxCountrySettings cs;
  ASSERT_TRUE(cs.Is24Hour());
  std::string text;
  cs.FormatTime(CTime(2012, 1, 5, 14, 30, 5), text);
  EXPECT_EQ(text, "14:30:05");
  cs.FormatTime(CTime(2012, 1, 5, 0, 5, 0), text);
  EXPECT_EQ(text, "00:05:00");
}

TEST_F(CountrySettingsTest, TwelveHourClockShowsNoonAndMidnightAsTwelve) {
  // These keys must be stored before the settings object below is constructed, since it reads them
  // then.
  SetIntl("iTime", "0");
  SetIntl("s1159", "AM");
  SetIntl("s2359", "PM");
  CTvxCountrySettings cs;
  struct TimeCase {
    int h, m, s;
    const char* expected;
  };
  // Hours 0 and 12 both show as 12 and only the suffix tells them apart. It follows directly, as
  // the stored texts hold no blank.
  const TimeCase cases[] = {
      {14, 30, 5, "02:30:05PM"},
      {12, 0, 0, "12:00:00PM"},
      {0, 15, 0, "12:15:00AM"},
      {11, 59, 59, "11:59:59AM"},
  };
  for (const auto& c : cases) {
    std::string text;
    cs.FormatTime(CTime(2012, 1, 5, c.h, c.m, c.s), text);
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(CountrySettingsTest, TrailingTextsFollowTheTimeOnTheTwentyFourHourClockToo) {
  // A 24-hour setting may carry a suffix of its own in both texts.
  SetIntl("s1159", " fm");
  // The leading blank must survive storing and reading, because nothing else puts a gap before the
  // suffix.
  SetIntl("s2359", " em");
  CTvxCountrySettings cs;
  ASSERT_TRUE(cs.Is24Hour());
  struct TimeCase {
    int h, m, s;
    const char* expected;
  };
  // The text changes at noon exactly: 11:59:59 still takes the first, 12:00:00 the second.
  const TimeCase cases[] = {
      {9, 5, 3, "09:05:03 fm"},
      {11, 59, 59, "11:59:59 fm"},
      {12, 0, 0, "12:00:00 em"},
      {23, 1, 2, "23:01:02 em"},
  };
  for (const auto& c : cases) {
    std::string text;
    cs.FormatTime(CTime(2012, 1, 5, c.h, c.m, c.s), text);
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(CountrySettingsTest, HourWithoutLeadingZeroKeepsTwoDigitMinutes) {
  // Only the hour loses its zero; minutes and seconds stay at two digits.
  SetIntl("iTLZero", "0");
  SetIntl("sTime", ".");
  CTvxCountrySettings cs;
  std::string text;
  cs.FormatTime(CTime(2012, 1, 5, 9, 5, 3), text);
  EXPECT_EQ(text, "9.05.03");
}

// ---- Reading the settings ----

TEST_F(CountrySettingsTest, StoredSettingsReplaceTheDefaults) {
  SetIntl("sDecimal", ".");
  SetIntl("sThousand", "'");
  SetIntl("sShortDate", "yyyy-MM-dd");
  CTvxCountrySettings cs;
  std::string text;
  cs.FormatDouble(1234567.891, text, nullptr, true, 2);
  EXPECT_EQ(text, "1'234'567.89");
  cs.FormatDate(CTime(2012, 1, 5, 0, 0, 0), text, cs.GetShortDatePicture());
  EXPECT_EQ(text, "2012-01-05");
  double v = 0;
  // The parser follows the stored separator too; with the default comma the same text gives result
  // 3.
  EXPECT_EQ(cs.ParseDouble("1.5", v), 0);
  EXPECT_EQ(v, 1.5);
}

TEST_F(CountrySettingsTest, EmptySeparatorSettingsSwitchTheSeparatorOff) {
  // A key stored as empty differs from an absent one, which would leave the default blank in
  // place. Grouping is then off even when the caller asks for it.
  SetIntl("sThousand", "");
  CTvxCountrySettings cs;
  EXPECT_EQ(cs.GetThousandSeparator(), "");
  std::string text;
  cs.FormatDouble(1234567.891, text, nullptr, true, 2);
  EXPECT_EQ(text, "1234567,89");
}

TEST_F(CountrySettingsTest, ReadIntlSettingsOnlyForTheIntlSection) {
  CTvxCountrySettings cs;
  // Stored after construction, so the object still holds the comma until the section is read
  // again.
  SetIntl("sDecimal", ".");
  EXPECT_EQ(cs.ReadIntlSettings("Windows"), 0);
  EXPECT_EQ(cs.GetDecimalSeparator(), ",");
  // The section name is matched without regard to case; leaving it out, as below, also reads the
  // settings.
  EXPECT_EQ(cs.ReadIntlSettings("INTL"), 1);
  EXPECT_EQ(cs.GetDecimalSeparator(), ".");
  SetIntl("sDecimal", ",");
  EXPECT_EQ(cs.ReadIntlSettings(), 1);
  EXPECT_EQ(cs.GetDecimalSeparator(), ",");
}

TEST_F(CountrySettingsTest, MultiByteSeparatorsAreOneCharacter) {
  // Only the first UTF-8 character counts, here two bytes; the rest of the value is dropped.
  SetIntl("sThousand", "\xC2\xA0x");  // no-break space, then a stray letter
  CTvxCountrySettings cs;
  EXPECT_EQ(cs.GetThousandSeparator(), "\xC2\xA0");
  std::string text;
  cs.FormatInt(1234, text, nullptr, true, 0);
  // The literal is split because a hex escape takes every hex digit that follows, and would
  // swallow "234".
  EXPECT_EQ(text,
            "1\xC2\xA0"
            "234");
}

TEST_F(CountrySettingsTest, GlobalInstanceIsOne) { EXPECT_EQ(&TvxCountrySettings(), &TvxCountrySettings()); }

}  // namespace
