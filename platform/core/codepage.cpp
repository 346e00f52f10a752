/*
 * Converts text between UTF-8, Windows-1252, UTF-16 and the keys of the Symbol font. Whatever
 * takes UTF-8 apart goes through DecodeOne, which moves on by at least one byte per call, so the
 * loops end on any input. Whatever builds UTF-8 goes through TvxAppendUtf8, which replaces values
 * that are not characters. The constant tables are indexed in one direction and searched in the
 * other, and no state is kept between calls.
 */
#include "platform/core/codepage.h"

namespace {

// Windows-1252 bytes 0x80..0x9F. The undefined ones keep their own number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Code points 0x80..0x9F do not pass straight through, because kHigh gives those bytes other
// meanings. U+20AC is found at index 0 and becomes 0x80; U+0080 is not in the table and becomes
// '?'.
char ToAnsi(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

// Decodes one UTF-8 sequence at s[i]; answers the code point and advances i,
// or answers -1 and advances by one byte for a malformed sequence.
long DecodeOne(std::string_view s, size_t& i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len;
  char32_t cp;
  // The smallest value that needs this many bytes. E0 80 80 decodes to 0, which is below 0x800, so
  // it is refused as overlong.
  char32_t min;
  // C0 and C1 could only start overlong forms, and F5 upward only values beyond 0x10FFFF. They
  // fall to the last branch together with stray continuation bytes.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return -1;
  }
  // Must come before the loop, which would otherwise read past the end of the text.
  if (i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return -1;
  }
  for (int k = 1; k < len; ++k) {
    auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its own:
      // C3 41 gives -1 and then 'A'.
      ++i;
      return -1;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not characters.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return -1;
  }
  i += static_cast<size_t>(len);
  return static_cast<long>(cp);
}

}  // namespace

void TvxAppendUtf8(std::string& out, char32_t cp) {
  // From here on cp is at most 0x10FFFF, so four bytes are enough for the last branch.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string TvxUtf8ToAnsi(std::string_view utf8) {
  std::string out;
  // Enough for the whole result, since each decoding step uses at least one byte and adds exactly
  // one.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    long cp = DecodeOne(utf8, i);
    out.push_back(cp < 0 ? '?' : ToAnsi(static_cast<char32_t>(cp)));
  }
  return out;
}

std::string TvxAnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 2);
  for (char c : ansi) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out.push_back(c);
    else
      TvxAppendUtf8(out, b < 0xA0 ? kHigh[b - 0x80] : b);
  }
  return out;
}

std::string TvxUtf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t u = utf16[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // extra step of i skips the second half.
      u = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    TvxAppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
  }
  return out;
}

namespace {
// The small form of a Windows-1252 capital letter; other characters unchanged.
long FoldCase(long cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
  // Without the exception, the multiplication sign 0xD7 would fold to the division sign 0xF7 and
  // the two would compare equal.
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
  switch (cp) {
    case 0x160: return 0x161;  // Š
    case 0x152: return 0x153;  // Œ
    case 0x17D: return 0x17E;  // Ž
    case 0x178: return 0xFF;   // Ÿ
    default: return cp;
  }
}

// The next character folded, or a malformed byte as a value no character has.
long NextFolded(std::string_view s, size_t& i) {
  const size_t at = i;
  const long cp = DecodeOne(s, i);
  // Malformed bytes land at 0x110000 and above, so a stray byte 0xFF (0x1100FF) never equals the
  // character U+00FF. The byte is read at the saved index because DecodeOne has already moved i.
  return cp < 0 ? 0x110000L + static_cast<unsigned char>(s[at]) : FoldCase(cp);
}
}  // namespace

bool TvxEqualNoCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (NextFolded(a, i) != NextFolded(b, j)) return false;
  // Both texts must be used up, so a mere prefix is not equal, while two empty texts are.
  return i == a.size() && j == b.size();
}

namespace {

// The Symbol font's Greek letters on the keys 'A'..'Z' and 'a'..'z'.
constexpr char16_t kSymbolUpper[26] = {0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
                                       0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1,
                                       0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
constexpr char16_t kSymbolLower[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
                                       0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1,
                                       0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};

}  // namespace

char TvxGreekSymbolKey(char32_t cp) {
  if (cp < 0x0391 || cp > 0x2206) return 0;
  // This key does not come back unchanged: TvxSymbolToUtf8 turns 'D' into U+0394. The table
  // letters do survive the round trip, as no value occurs twice in the two tables.
  if (cp == 0x2206) return 'D';  // the increment sign is the Symbol font's delta
  for (int i = 0; i < 26; ++i) {
    if (kSymbolUpper[i] == cp) return static_cast<char>('A' + i);
    if (kSymbolLower[i] == cp) return static_cast<char>('a' + i);
  }
  return 0;
}

// Neighbouring characters of the same kind share a piece: "aβγc" gives text "a", symbol "bg", text
// "c". A malformed byte has no key and so goes into a text piece as '?'.
std::vector<CTvxFontPiece> TvxSplitGreek(std::string_view utf8) {
  std::vector<CTvxFontPiece> pieces;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t start = i;
    const long cp = DecodeOne(utf8, i);
    const char key = cp < 0 ? 0 : TvxGreekSymbolKey(static_cast<char32_t>(cp));
    const bool symbol = key != 0;
    if (pieces.empty() || pieces.back().symbol != symbol) pieces.push_back({symbol, std::string()});
    if (symbol)
      pieces.back().bytes.push_back(key);
    else
      pieces.back().bytes += TvxUtf8ToAnsi(utf8.substr(start, i - start));
  }
  return pieces;
}

// Uses the same test as TvxSplitGreek, so it is true exactly when that would give a symbol piece.
bool TvxHasGreek(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    const long cp = DecodeOne(utf8, i);
    if (cp >= 0 && TvxGreekSymbolKey(static_cast<char32_t>(cp))) return true;
  }
  return false;
}

std::string TvxSymbolToUtf8(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c >= 'A' && c <= 'Z')
      TvxAppendUtf8(out, kSymbolUpper[c - 'A']);
    else if (c >= 'a' && c <= 'z')
      TvxAppendUtf8(out, kSymbolLower[c - 'a']);
    else
      out += TvxAnsiToUtf8(std::string_view(&c, 1));
  }
  return out;
}
