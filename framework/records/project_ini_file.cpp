// The page-setup store's keys, one read or write each, with the built-in
// values where nothing is stored.
#include <algorithm>

#include "framework/records/ini_file.h"
#include "framework/records/page_layout.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"

namespace {

const char kProject[] = "Project";
const char kPageLayout[] = "PageLayout";
const char kFonts[] = "Fonts";
const char kBlankLines[] = "BlankLines";
const char kFirstPageText[] = "FirstPageText";
const char kLastPageText[] = "LastPageText";

// Templates are outside input: texts are cut to these many characters.
constexpr size_t kMaxText = 255;
// The first-page and last-page texts are whole blocks of lines, so they get a larger bound than
// the single-line texts.
constexpr size_t kMaxLinesText = 4096;

// The cut is made on reading only. The setters below pass the text on uncut, so a header of 300
// characters is handed over whole for writing and answered as its first 255.
std::string Bounded(const std::string& text, size_t chars) { return TvxUtf8Left(text, chars); }

}  // namespace

// Getter and setter of a value must name the same section and key, and the getter's fallback must
// equal what WriteDefaults stores. Otherwise a page setup without the entry differs from one
// filled with defaults.
LONG CProjectIniFile::GetFlag() { return ReadInt(kPageLayout, "Flag", TVX_DEFAULT_PRINT_FLAGS); }
bool CProjectIniFile::SetFlag(LONG flags) { return WriteInt(kPageLayout, "Flag", flags); }
double CProjectIniFile::GetTopMargin() { return ReadDouble(kPageLayout, "TopMargin", TVX_DEFAULT_TOP_MARGIN); }
bool CProjectIniFile::SetTopMargin(double mm) { return WriteDouble(kPageLayout, "TopMargin", mm); }
double CProjectIniFile::GetBottomMargin() { return ReadDouble(kPageLayout, "BottomMargin", TVX_DEFAULT_BOTTOM_MARGIN); }
bool CProjectIniFile::SetBottomMargin(double mm) { return WriteDouble(kPageLayout, "BottomMargin", mm); }
double CProjectIniFile::GetLeftMargin() { return ReadDouble(kPageLayout, "LeftMargin", TVX_DEFAULT_LEFT_MARGIN); }
bool CProjectIniFile::SetLeftMargin(double mm) { return WriteDouble(kPageLayout, "LeftMargin", mm); }
double CProjectIniFile::GetRightMargin() { return ReadDouble(kPageLayout, "RightMargin", TVX_DEFAULT_RIGHT_MARGIN); }
bool CProjectIniFile::SetRightMargin(double mm) { return WriteDouble(kPageLayout, "RightMargin", mm); }
// The stored key is PenWidth1, not the method's name. Changing the string on either side would
// lose the widths already stored.
double CProjectIniFile::GetPenWidth() { return ReadDouble(kPageLayout, "PenWidth1", TVX_DEFAULT_PEN_WIDTH); }
bool CProjectIniFile::SetPenWidth(double mm) { return WriteDouble(kPageLayout, "PenWidth1", mm); }
// Numbering starts at 1 when nothing is stored. WriteDefaults repeats this 1 as a literal, so
// change both together.
LONG CProjectIniFile::GetPagenoStart() { return ReadInt(kPageLayout, "PagenoStart", 1); }
bool CProjectIniFile::SetPagenoStart(LONG number) { return WriteInt(kPageLayout, "PagenoStart", number); }

// The fallback comes from the string table, so it follows the program's resources. The cut comes
// after the read and therefore applies to the fallback too.
void CProjectIniFile::GetPagenoPrefix(std::string& out) {
  ReadQuotedString(kPageLayout, "PagenoPrefix", TvxLoadString(IDS_TVX_PAGENO_PREFIX), out);
  out = Bounded(out, kMaxText);
}
bool CProjectIniFile::SetPagenoPrefix(const std::string& text) {
  return WriteQuotedString(kPageLayout, "PagenoPrefix", text);
}

// This text takes a section of its own instead of a key under PageLayout, because it may run over
// several lines.
void CProjectIniFile::GetFirstPageText(std::string& out) {
  ReadLines(kFirstPageText, std::string(), out);
  out = Bounded(out, kMaxLinesText);
}
bool CProjectIniFile::SetFirstPageText(const std::string& text) { return WriteLines(kFirstPageText, text); }
void CProjectIniFile::GetLastPageText(std::string& out) {
  ReadLines(kLastPageText, std::string(), out);
  out = Bounded(out, kMaxLinesText);
}
bool CProjectIniFile::SetLastPageText(const std::string& text) { return WriteLines(kLastPageText, text); }

// Header, footer and initials use the plain string calls, while the page-number prefix uses the
// quoted ones. Reading and writing of one key have to stay in the same form.
void CProjectIniFile::GetHeaderText(std::string& out) {
  ReadString(kPageLayout, "HeaderText", std::string(), out);
  out = Bounded(out, kMaxText);
}
bool CProjectIniFile::SetHeaderText(const std::string& text) { return WriteString(kPageLayout, "HeaderText", text); }
void CProjectIniFile::GetFooterText(std::string& out) {
  ReadString(kPageLayout, "FooterText", std::string(), out);
  out = Bounded(out, kMaxText);
}
bool CProjectIniFile::SetFooterText(const std::string& text) { return WriteString(kPageLayout, "FooterText", text); }
void CProjectIniFile::GetInitials(std::string& out) {
  ReadString(kPageLayout, "Initials", std::string(), out);
  out = Bounded(out, kMaxText);
}
bool CProjectIniFile::SetInitials(const std::string& text) { return WriteString(kPageLayout, "Initials", text); }

LONG CProjectIniFile::GetBlankLineCount() { return ReadInt(kBlankLines, "Count", TVX_BLANK_LINE_COUNT); }
bool CProjectIniFile::SetBlankLineCount(LONG count) { return WriteInt(kBlankLines, "Count", count); }
// The fallback depends on the index, and the stored Count is not consulted: a caller keeps the
// index in range itself.
LONG CProjectIniFile::GetBlankLines(int i) {
  return ReadInt(kBlankLines, TvxNumberedKey("Blanks", i), TvxDefaultBlankLines(i));
}
bool CProjectIniFile::SetBlankLines(int i, LONG count) {
  return WriteInt(kBlankLines, TvxNumberedKey("Blanks", i), count);
}

LONG CProjectIniFile::GetFontCount() { return ReadInt(kFonts, "Count", TVX_FONT_COUNT); }
bool CProjectIniFile::SetFontCount(LONG count) { return WriteInt(kFonts, "Count", count); }

// The built-in font of this index serves twice: formatted, it is the fallback line, and as the
// initial value of the result it supplies whatever the parser leaves untouched.
void CProjectIniFile::GetFont(int i, CTvxPageFont& font) {
  font = TvxDefaultPageFont(i);
  std::string line;
  const std::string def = TvxFormatFontLine(font);
  ReadString(kFonts, TvxNumberedKey("Font", i), def, line);
  // A font line is some sixteen short fields: nothing longer is read.
  TvxParseFontLine(Bounded(line, kMaxText), font);
}
bool CProjectIniFile::SetFont(int i, const CTvxPageFont& font) {
  return WriteString(kFonts, TvxNumberedKey("Font", i), TvxFormatFontLine(font));
}

bool CProjectIniFile::SetTitle(const std::string& title) { return WriteString(kProject, "Title", title); }

// Stops at the first write that fails and answers false; the values written before it stay. The
// title is not among the defaults.
bool CProjectIniFile::WriteDefaults() {
  bool ok = SetFlag(TVX_DEFAULT_PRINT_FLAGS) && SetTopMargin(TVX_DEFAULT_TOP_MARGIN) &&
            SetBottomMargin(TVX_DEFAULT_BOTTOM_MARGIN) && SetLeftMargin(TVX_DEFAULT_LEFT_MARGIN) &&
            SetRightMargin(TVX_DEFAULT_RIGHT_MARGIN) && SetPenWidth(TVX_DEFAULT_PEN_WIDTH) && SetPagenoStart(1) &&
            SetPagenoPrefix(TvxLoadString(IDS_TVX_PAGENO_PREFIX)) && SetHeaderText(std::string()) &&
            SetFooterText(std::string()) && SetInitials(std::string()) && SetFirstPageText(std::string()) &&
            SetLastPageText(std::string()) && SetBlankLineCount(TVX_BLANK_LINE_COUNT);
  // The count goes out before the numbered entries, here and for the fonts. After a failure the
  // loop condition skips the remaining writes.
  for (int i = 0; ok && i < TVX_BLANK_LINE_COUNT; ++i) ok = SetBlankLines(i, TvxDefaultBlankLines(i));
  ok = ok && SetFontCount(TVX_FONT_COUNT);
  for (int i = 0; ok && i < TVX_FONT_COUNT; ++i) ok = SetFont(i, TvxDefaultPageFont(i));
  return ok;
}
