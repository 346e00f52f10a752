#pragma once
// Text conversion at the file boundary: inside the program text is UTF-8, in
// stored files and clipboard payloads it is Windows-1252.
#include <string>
#include <string_view>
#include <vector>

// UTF-8 to Windows-1252. Characters the code page lacks, and bytes that are
// not valid UTF-8, become '?'.
std::string TvxUtf8ToAnsi(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, as
// Windows converts them, so that they survive a round trip.
std::string TvxAnsiToUtf8(std::string_view ansi);

// UTF-16 (as stored by Unicode archives) to UTF-8; unpaired surrogates become U+FFFD.
std::string TvxUtf16ToUtf8(std::u16string_view utf16);

// Appends the UTF-8 form of a code point (U+FFFD for values that are not one).
void TvxAppendUtf8(std::string& out, char32_t cp);

// Whether two UTF-8 texts are equal ignoring case as Windows-1252 letters
// have it: A-Z, the accented letters and Æ Ø Å of U+00C0..U+00DE (not the
// multiplication sign), and Š Œ Ž Ÿ fold to their small forms. Bytes that are
// not valid UTF-8 compare as they are.
bool TvxEqualNoCase(std::string_view a, std::string_view b);

// Greek letters, which Windows-1252 lacks, are stored as the Latin keys the
// Symbol font draws them on ('b' is β, 'n' ν, 'r' ρ, 'g' γ): the text switches
// to a Symbol font for them. The key of a Greek letter, 0 for any other
// character.
char TvxGreekSymbolKey(char32_t cp);

// A piece of text in one font: Windows-1252 bytes for the text font, or the
// Symbol font's keys of Greek letters.
struct CTvxFontPiece {
  bool symbol = false;
  std::string bytes;
};
// A UTF-8 text cut into its pieces in order; one piece (or none for an empty
// text) when it has no Greek letter.
std::vector<CTvxFontPiece> TvxSplitGreek(std::string_view utf8);
// Whether the text holds a Greek letter.
bool TvxHasGreek(std::string_view utf8);

// Bytes in the Symbol font as UTF-8: the keys of Greek letters become those
// letters, other bytes are read as Windows-1252 (digits, blanks and most
// punctuation sit at the same places in both).
std::string TvxSymbolToUtf8(std::string_view bytes);
