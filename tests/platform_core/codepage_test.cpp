/*
 * Pins down conversion between UTF-8, UTF-16 and a single-byte code page, plus case-insensitive
 * comparison of UTF-8 text. Going from bytes to UTF-8 loses nothing, so every byte value must come
 * back unchanged. The reverse direction can meet characters or malformed input that have no byte,
 * and it answers with question marks instead of failing. Most tests are tables of input and
 * expected output, run through the converters one row at a time.
 */
#include <gtest/gtest.h>

#include "platform/core/codepage.h"

TEST(Codepage, NorwegianLettersAreSingleBytes) {
  EXPECT_EQ(TvxUtf8ToAnsi("\u00e6\u00f8\u00e5\u00c6\u00d8\u00c5"), "\xE6\xF8\xE5\xC6\xD8\xC5");
  EXPECT_EQ(TvxAnsiToUtf8("\xE6\xF8\xE5\xC6\xD8\xC5"), "\u00e6\u00f8\u00e5\u00c6\u00d8\u00c5");
  EXPECT_EQ(TvxUtf8ToAnsi("Ab\u00e6"), "Ab\xE6");
  EXPECT_EQ(TvxAnsiToUtf8("pl\xE5tebredde"), "pl\u00e5tebredde");
}

// The code page's own characters in 0x80..0x9F, from its published table.
TEST(Codepage, SpecialsOf0x80To0x9FBothWays) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  } cases[] = {
      {0x80, "\u20ac"}, {0x82, "\u201a"}, {0x83, "\u0192"}, {0x84, "\u201e"}, {0x85, "\u2026"}, {0x86, "\u2020"},
      {0x87, "\u2021"}, {0x88, "\u02c6"}, {0x89, "\u2030"}, {0x8A, "\u0160"}, {0x8B, "\u2039"}, {0x8C, "\u0152"},
      {0x8E, "\u017d"}, {0x91, "\u2018"}, {0x92, "\u2019"}, {0x93, "\u201c"}, {0x94, "\u201d"}, {0x95, "\u2022"},
      {0x96, "\u2013"}, {0x97, "\u2014"}, {0x98, "\u02dc"}, {0x99, "\u2122"}, {0x9A, "\u0161"}, {0x9B, "\u203a"},
      {0x9C, "\u0153"}, {0x9E, "\u017e"}, {0x9F, "\u0178"},
  };
  for (const auto& c : cases) {
    std::string ansi(1, static_cast<char>(c.byte));
    EXPECT_EQ(TvxAnsiToUtf8(ansi), c.utf8) << std::hex << int(c.byte);
    EXPECT_EQ(TvxUtf8ToAnsi(c.utf8), ansi) << std::hex << int(c.byte);
  }
  EXPECT_EQ(TvxAnsiToUtf8("\x80"), "\xE2\x82\xAC");  // the euro sign's UTF-8 bytes
}

TEST(Codepage, UndefinedBytesSurviveARoundTrip) {
  for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    std::string ansi(1, static_cast<char>(b));
    std::string utf8 = TvxAnsiToUtf8(ansi);
    // U+0081 etc.: two bytes C2 xx.
    ASSERT_EQ(utf8.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(utf8[0]), 0xC2);
    EXPECT_EQ(static_cast<unsigned char>(utf8[1]), b);
    EXPECT_EQ(TvxUtf8ToAnsi(utf8), ansi);
  }
}

TEST(Codepage, EveryByteRoundTrips) {
  std::string all;
  // The loop starts at 0, so the string begins with a NUL; the converters must go by the string's
  // length and not stop at a terminator.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(TvxUtf8ToAnsi(TvxAnsiToUtf8(all)), all);
}

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* ansi;
  } cases[] = {
      {"a\u0101b", "a?b"},      // Latin a with macron
      {"\u65e5\u672c", "??"},   // two CJK characters
      {"x\U0001F600y", "x?y"},  // outside the BMP
      {"\u0080", "?"},          // C1 control whose byte is the euro sign
      {"\u00a0\u00ff", "\xA0\xFF"},
  };
  // U+0080 has to give a question mark: writing it as byte 0x80 would make it read back as the
  // euro sign.
  for (const auto& c : cases) EXPECT_EQ(TvxUtf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}

TEST(Codepage, MalformedUtf8GivesOneQuestionMarkPerBadByte) {
  struct Case {
    std::string utf8;
    std::string ansi;
  } cases[] = {
      {"\xC3", "?"},            // truncated two-byte form
      {"A\xE2\x82", "A??"},     // truncated three-byte form at the end
      {"\xC0\x80", "??"},       // overlong NUL
      {"\xED\xA0\x80", "???"},  // encoded surrogate
      {"\xF8\x88\x80\x80\x80", "?????"},
      {"\xE2\x28\xA1", "?(?"},       // bad continuation byte
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  // In E2 28 A1 the lead byte and the stray A1 each give a mark, while 28 is a valid "(" and
  // survives. The NUL row passes its length explicitly, since a plain literal would end at the
  // NUL.
  for (const auto& c : cases) EXPECT_EQ(TvxUtf8ToAnsi(c.utf8), c.ansi);
}

TEST(Codepage, Utf16PairsAndLoneSurrogates) {
  EXPECT_EQ(TvxUtf16ToUtf8(u"\u00e6\u20ac"), "\u00e6\u20ac");
  EXPECT_EQ(TvxUtf16ToUtf8(u"\U0001F600"), "\U0001F600");
  // D800 is followed by a letter instead of a low surrogate, and DC00 has no high surrogate before
  // it, so each becomes U+FFFD and the letters stay.
  std::u16string lone = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
  EXPECT_EQ(TvxUtf16ToUtf8(lone), "a\uFFFDb\uFFFD");
}

TEST(Codepage, EqualIgnoringCaseFoldsTheLettersOfTheCodePage) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"Ærfugl", "ærfugl", true}, {"ØÅ", "øå", true},     {"ÀÉÎÕÜÝÞ", "àéîõüýþ", true}, {"ŠŒŽŸ", "šœžÿ", true},
      {"ABC", "abc", true},       {"×", "÷", false},      {"ß", "SS", false},           {"Ærfugl", "Erfugl", false},
      {"æ", "æx", false},         {"\xC3", "\xC3", true}, {"\xC3", "\xE3", false},      {"", "", true},
  };
  // × and ÷ lie 0x20 apart, like many letter pairs, yet must not fold together. Malformed input
  // equals itself but gets no folding: C3 and E3 stay different.
  for (const Case& c : cases) EXPECT_EQ(TvxEqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}
