/*
 * Holds the page setup of a printed document as a root record with two child lists, one of fonts
 * and one of blank-line counts, and fills it with defaults for a new document. Each default comes
 * from the page-setup store where it has a value, else from the constants and tables here. A
 * stored font is one comma-separated text line, parsed over the built-in font of the same index,
 * so a short line changes only its leading fields. Fonts and blank lines are found by their
 * position in the lists, so the loaders must append them in index order.
 */
#include "framework/records/page_layout.h"

#include <climits>
#include <cstdlib>

#include "framework/records/document.h"
#include "framework/records/ini_file.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_SERIAL(CSkriftRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBlankeRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKjoringRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

namespace {

// Counts characters, not bytes: a UTF-8 name within this limit can still take more than 31 bytes,
// which FaceNameForLogFont deals with.
constexpr size_t kFaceNameChars = 31;
// Fonts beyond the built-in twelve come only from stored lines; this bounds a
// damaged count all the same.
constexpr LONG kMaxStoredFonts = 256;

// Sections and keys of the page-setup store.
const char kPageLayout[] = "PageLayout";
const char kFonts[] = "Fonts";
const char kBlankLines[] = "BlankLines";

// Page-setup defaults that hold while nothing is stored.
constexpr double kDefaultTopMargin = TVX_DEFAULT_TOP_MARGIN;
constexpr double kDefaultBottomMargin = TVX_DEFAULT_BOTTOM_MARGIN;
constexpr double kDefaultLeftMargin = TVX_DEFAULT_LEFT_MARGIN;
constexpr double kDefaultRightMargin = TVX_DEFAULT_RIGHT_MARGIN;
constexpr double kDefaultPenWidth = TVX_DEFAULT_PEN_WIDTH;
constexpr LONG kDefaultFirstPage = 1;

// In every row of the table below, the height is minus the size times 96/720, rounded: 200 gives
// -27, 110 gives -15, 90 gives -12. A changed size needs its height changed with it, since nothing
// here works one out from the other.
struct BuiltInFont {
  int size;
  LONG height;
  LONG weight;
  BYTE underline;
};
constexpr BuiltInFont kBuiltInFonts[TVX_FONT_COUNT] = {
    {200, -27, 700, 0},  // company name
    {160, -21, 400, 0},  // address
    {90, -12, 400, 0},   // project and document heading
    {90, -12, 400, 0},   // page header
    {80, -11, 400, 0},   // footer
    {110, -15, 700, 1},  // chapter heading, level 1
    {100, -13, 700, 1},  // chapter heading, level 2 and lower
    {90, -12, 700, 0},   // table headings
    {90, -12, 700, 1},   // other headings
    {90, -12, 400, 0},   // fixed texts
    {90, -12, 400, 0},   // data
    {80, -11, 400, 0},   // legends
};
constexpr int kBuiltInBlankLines[TVX_BLANK_LINE_COUNT] = {1, 1, 1, 1, 1, 1, 0};

// Parses one decimal field of a font line at `pos` (leading blanks and sign
// allowed) and moves past the comma after it; false when there is no number.
bool NextNumber(const std::string& line, size_t& pos, long long& value) {
  // A position one past the length means an earlier call found the last field. A position equal to
  // the length gets through, but strtoll then meets the end of the text and finds no number, so
  // "5," yields one field.
  if (pos > line.size()) return false;
  const char* begin = line.c_str() + pos;
  char* end = nullptr;
  value = std::strtoll(begin, &end, 10);
  if (end == begin) return false;
  pos += static_cast<size_t>(end - begin);
  // Anything but a comma after the digits ends the line's fields, though the number just read
  // still counts. With "5,7" the first call gives 5 and leaves pos at 2; the second gives 7 and
  // sets pos to 4, one past the length of 3, so a third call fails. With "12ab,3" only 12 is read.
  if (pos >= line.size() || line[pos] != ',') {
    pos = line.size() + 1;  // no further fields
    return true;
  }
  ++pos;
  return true;
}

// Holds a parsed number to the int range instead of letting the narrowing cast wrap: 99999999999
// becomes 2147483647. A text too long even for long long was already held to that type's end by
// strtoll, so it lands on the same limit.
LONG ClampLong(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<LONG>(v);
}

}  // namespace

// ---------------------------------------------------------------------------
// Font defaults and font lines

CTvxPageFont TvxDefaultPageFont(int i) {
  CTvxPageFont font;
  TvxDefaultFontName(font.faceName);
  font.lfQuality = 2;
  font.lfPitchAndFamily = 34;
  // An index outside the built-in fonts still gets the default face, quality and pitch, while the
  // other fields keep the initial values of CTvxPageFont. LoadFontDefaults relies on this for
  // stored fonts beyond the table.
  if (i >= 0 && i < TVX_FONT_COUNT) {
    const BuiltInFont& b = kBuiltInFonts[i];
    font.size = b.size;
    font.lfHeight = b.height;
    font.lfWeight = b.weight;
    font.lfUnderline = b.underline;
  }
  return font;
}

int TvxDefaultBlankLines(int i) { return i >= 0 && i < TVX_BLANK_LINE_COUNT ? kBuiltInBlankLines[i] : 0; }

// Overwrites the font in place, so the caller must pass one already filled with defaults. The line
// "255,90,-12" sets the colour to 255, the size to 90 and the height to -12; the width is missing,
// so it and everything after it, the face name included, stay as they were.
void TvxParseFontLine(const std::string& line, CTvxPageFont& font) {
  size_t pos = 0;
  long long v = 0;
  // Fifteen numbers in the stored order; the first that is missing ends them.
  LONG* longs[] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight};
  // The order here and in the array above is the order of the fields in the stored line, and must
  // match TvxFormatFontLine. Swapping two entries would misread lines that are already stored.
  BYTE* bytes[] = {&font.lfItalic,       &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
                   &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
  if (!NextNumber(line, pos, v)) return;
  font.colour = static_cast<COLORREF>(v);
  if (!NextNumber(line, pos, v)) return;
  font.size = ClampLong(v);
  for (LONG* field : longs) {
    if (!NextNumber(line, pos, v)) return;
    *field = ClampLong(v);
  }
  // These numbers are not clamped: the cast keeps the low eight bits, so 256 is stored as 0.
  for (BYTE* field : bytes) {
    if (!NextNumber(line, pos, v)) return;
    *field = static_cast<BYTE>(v);
  }
  // Without a comma after the fifteenth number, pos is one past the length and substr would throw,
  // so the name is left alone. With the comma, the rest of the line is the name, commas included;
  // an empty rest clears it.
  if (pos > line.size()) return;
  font.faceName = TvxUtf8Left(std::string_view(line).substr(pos), kFaceNameChars);
}

// Writes the fields in the order TvxParseFontLine reads them: colour, size, five whole numbers,
// eight bytes, name. The name must stay last, because it is written without quoting and may itself
// contain commas.
std::string TvxFormatFontLine(const CTvxPageFont& font) {
  return TvxFormatC("%li,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%s", static_cast<long>(font.colour), font.size,
                    static_cast<int>(font.lfHeight), static_cast<int>(font.lfWidth),
                    static_cast<int>(font.lfEscapement), static_cast<int>(font.lfOrientation),
                    static_cast<int>(font.lfWeight), font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet,
                    font.lfOutPrecision, font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily,
                    font.faceName.c_str());
}

// ---------------------------------------------------------------------------
// CSkriftRecord

void CSkriftRecord::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  int* ints[] = {&m_height, &m_width, &m_escapement, &m_orientation, &m_weight};
  // The column id is worked out from the array index, so the ids from colHeight on must stay
  // consecutive and in the order of this array. A field added to the array also needs the loop
  // count raised.
  for (int i = 0; i < 5; ++i) AddIntCol(dx, ints[i], colHeight + i, {});
  BYTE* bytes[] = {&m_italic,       &m_underline,     &m_strikeOut, &m_charSet,
                   &m_outPrecision, &m_clipPrecision, &m_quality,   &m_pitchAndFamily};
  // The same holds for the eight ids that start at colItalic.
  for (int i = 0; i < 8; ++i) AddByteCol(dx, bytes[i], colItalic + i, {});
  AddStringCol(dx, &m_faceName, colFaceName, 0, 0, nullptr);
  AddIntCol(dx, &m_size, colSize, {});
  AddLongCol(dx, &m_colour, colColour, {});
  // The flag is added to those the descriptor already has, so whatever was set before stays.
  SetInfoFlags(dx, static_cast<WORD>(dx.m_pInfo->GetInfoFlags() | TVX_IF_KEEPS_CALC_STATE));
}

CTvxPageFont CSkriftRecord::GetPageFont() const {
  CTvxPageFont font;
  font.lfHeight = m_height;
  font.lfWidth = m_width;
  font.lfEscapement = m_escapement;
  font.lfOrientation = m_orientation;
  font.lfWeight = m_weight;
  font.lfItalic = m_italic;
  font.lfUnderline = m_underline;
  font.lfStrikeOut = m_strikeOut;
  font.lfCharSet = m_charSet;
  font.lfOutPrecision = m_outPrecision;
  font.lfClipPrecision = m_clipPrecision;
  font.lfQuality = m_quality;
  font.lfPitchAndFamily = m_pitchAndFamily;
  font.faceName = m_faceName;
  font.size = m_size;
  // The record keeps the colour as a signed LONG because its column is one; casting there and back
  // leaves the bits unchanged.
  font.colour = static_cast<COLORREF>(m_colour);
  return font;
}

void CSkriftRecord::SetPageFont(const CTvxPageFont& font) {
  m_height = font.lfHeight;
  m_width = font.lfWidth;
  m_escapement = font.lfEscapement;
  m_orientation = font.lfOrientation;
  m_weight = font.lfWeight;
  m_italic = font.lfItalic;
  m_underline = font.lfUnderline;
  m_strikeOut = font.lfStrikeOut;
  m_charSet = font.lfCharSet;
  m_outPrecision = font.lfOutPrecision;
  m_clipPrecision = font.lfClipPrecision;
  m_quality = font.lfQuality;
  m_pitchAndFamily = font.lfPitchAndFamily;
  // Cut to the same length as in TvxParseFontLine, so a font set from any other source obeys the
  // limit too.
  m_faceName = TvxUtf8Left(font.faceName, kFaceNameChars);
  m_size = font.size;
  m_colour = static_cast<LONG>(font.colour);
}

// Gives the face name in at most the given number of bytes, not counting a terminator, so the
// caller must leave room for that itself. Whole characters are dropped from the end, which never
// splits a UTF-8 sequence: 31 characters of three bytes each take 93 bytes, and a limit of 31
// leaves ten characters in 30 bytes. The loop ends at the empty name at the latest.
std::string CSkriftRecord::FaceNameForLogFont(size_t bytes) const {
  std::string face = TvxUtf8Left(m_faceName, kFaceNameChars);
  // A name of wide characters may still be too long for the buffer.
  while (face.size() > bytes) face = TvxUtf8Left(face, TvxUtf8Length(face) - 1);
  return face;
}

// ---------------------------------------------------------------------------
// CBlankeRecord

void CBlankeRecord::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddIntCol(dx, &m_count, colCount, {});
  SetInfoFlags(dx, static_cast<WORD>(dx.m_pInfo->GetInfoFlags() | TVX_IF_KEEPS_CALC_STATE));
}

// ---------------------------------------------------------------------------
// CKjoringRecord

CKjoringRecord::CKjoringRecord() {
  // Both lists are members of this record and end with it, so they must not be deleted as owned
  // children.
  m_fontList.SetOwned(false);
  m_blankLineList.SetOwned(false);
}

CKjoringRecord::~CKjoringRecord() {
  // The document must not keep a pointer to a root that is gone. The comparison leaves it alone
  // when some other record is its root.
  if (CTvxDocument* doc = GetDocument(); doc && doc->GetRootRecord() == this) doc->ForgetRootRecord();
  // The two lists are members: out of the child collection before they go.
  DetachChild(&m_fontList);
  DetachChild(&m_blankLineList);
}

void CKjoringRecord::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddLongCol(dx, &m_flags, colFlags, {});
  AddFloatCol(dx, &m_topMargin, colTopMargin, {.format = "%.1f"});
  AddFloatCol(dx, &m_bottomMargin, colBottomMargin, {.format = "%.1f"});
  AddFloatCol(dx, &m_leftMargin, colLeftMargin, {.format = "%.1f"});
  AddFloatCol(dx, &m_rightMargin, colRightMargin, {.format = "%.1f"});
  AddFloatCol(dx, &m_penWidth1, colPenWidth1, {.format = "%.2f"});
  AddFloatCol(dx, &m_penWidth2, colPenWidth2, {.format = "%.2f"});
  AddIntCol(dx, &m_firstPage, colFirstPage, {});
  AddStringCol(dx, &m_pagenoPrefix, colPagenoPrefix, 0, 0, nullptr);
  AddStringCol(dx, &m_signature, colSignature, 0, 0, nullptr);
  AddStringCol(dx, &m_headerDocumentText, colHeaderDocumentText, 0, 0, nullptr);
  AddStringCol(dx, &m_footerText, colFooterText, 0, 0, nullptr);
  AddStringCol(dx, &m_titleDocumentText, colTitleDocumentText, 0, 0, nullptr);
  AddStringCol(dx, &m_lastPageText, colLastPageText, 0, 0, nullptr);
  AddStringCol(dx, &m_headerProjectText, colHeaderProjectText, 0, 0, nullptr);
  AddStringCol(dx, &m_titleProjectText, colTitleProjectText, 0, 0, nullptr);
  SetInfoFlags(dx, static_cast<WORD>(dx.m_pInfo->GetInfoFlags() | TVX_IF_KEEPS_CALC_STATE));
}

void CKjoringRecord::CreateChildLists() {
  AddChild(&m_fontList);
  AddChild(&m_blankLineList);
  CTvxRecord::CreateChildLists();
}

// The list's address decides which class is made. A further child list needs a branch here, one in
// GetListId, and its lines in CreateChildLists and the destructor.
CTvxRecord* CKjoringRecord::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list == &m_fontList) return new CSkriftRecord;
  if (list == &m_blankLineList) return new CBlankeRecord;
  return CTvxRecord::CreateRecord(list, key, column);
}

int CKjoringRecord::GetListId(CTvxRecordList* child) {
  if (child == &m_fontList) return listFonts;
  if (child == &m_blankLineList) return listBlankLines;
  return CTvxRecord::GetListId(child);
}

bool CKjoringRecord::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  // Only adds a load flag for files from before the project headings; whether the file can be
  // loaded remains the base class's answer.
  if (GetFileVersion() < TVX_VERSION_PROJECT_HEADINGS) loadFlags |= 0x2;
  return loadable;
}

bool CKjoringRecord::IsColumnStored(int column) {
  // Older files do not contain these two columns, so they must be reported as not stored when such
  // a file is read. A column added later needs a similar test against its own version.
  if ((column == colHeaderProjectText || column == colTitleProjectText) &&
      GetFileVersion() < TVX_VERSION_PROJECT_HEADINGS)
    return false;
  return CTvxRecord::IsColumnStored(column);
}

void CKjoringRecord::OnNewDocument() {}

void CKjoringRecord::OnOpenDocument(const std::string&) {
  // Pointers are resolved first, so that the tree update can already follow them.
  ResolveAllPointers();
  OnUpdateTree();
}

void CKjoringRecord::OnSaveDocument(const std::string&) {}

void CKjoringRecord::OnCloseDocument() { Detach(); }

// Takes the second line of the resource text: "A\nB\nC" gives "B", and a text without a line break
// gives an empty name.
void CKjoringRecord::GetNormDisplayName(std::string& out) {
  const std::string text = TvxLoadString(IDS_TVX_NORM_NAME);
  const size_t nl = text.find('\n');
  out = nl == std::string::npos ? std::string() : text.substr(nl + 1);
  const size_t next = out.find('\n');
  if (next != std::string::npos) out.erase(next);
}

void CKjoringRecord::GetExtraTitle(std::string& out) { out.clear(); }

CSkriftRecord* CKjoringRecord::GetFont(int i) { return DynamicDowncast<CSkriftRecord>(m_fontList.GetRecord(i)); }

int CKjoringRecord::GetBlankLines(int i) {
  auto* record = DynamicDowncast<CBlankeRecord>(m_blankLineList.GetRecord(i));
  // A record that is missing or of another class counts as no blank lines.
  return record ? record->GetCount() : 0;
}

// Meant for a record whose two lists are still empty: the font and blank-line loaders append
// without clearing, so a second call would add a second set behind the first.
void CKjoringRecord::LoadPageDefaults() {
  CProjectIniFile store;
  LoadLayoutDefaults(store);
  LoadFontDefaults(store);
  LoadBlankLineDefaults(store);
}

void CKjoringRecord::LoadLayoutDefaults(CTvxIniFile& store) {
  m_flags = store.ReadInt(kPageLayout, "Flag", TVX_DEFAULT_PRINT_FLAGS);
  m_topMargin = static_cast<float>(store.ReadDouble(kPageLayout, "TopMargin", kDefaultTopMargin));
  m_bottomMargin = static_cast<float>(store.ReadDouble(kPageLayout, "BottomMargin", kDefaultBottomMargin));
  m_leftMargin = static_cast<float>(store.ReadDouble(kPageLayout, "LeftMargin", kDefaultLeftMargin));
  m_rightMargin = static_cast<float>(store.ReadDouble(kPageLayout, "RightMargin", kDefaultRightMargin));
  // The settings keep one pen width for both.
  m_penWidth1 = static_cast<float>(store.ReadDouble(kPageLayout, "PenWidth1", kDefaultPenWidth));
  m_penWidth2 = m_penWidth1;
  m_firstPage = store.ReadInt(kPageLayout, "PagenoStart", kDefaultFirstPage);
  store.ReadQuotedString(kPageLayout, "PagenoPrefix", TvxLoadString(IDS_TVX_PAGENO_PREFIX), m_pagenoPrefix);
  store.ReadString(kPageLayout, "HeaderText", std::string(), m_headerProjectText);
  store.ReadString(kPageLayout, "FooterText", std::string(), m_footerText);
  store.ReadLines("FirstPageText", std::string(), m_titleProjectText);
  store.ReadLines("LastPageText", std::string(), m_lastPageText);
  m_signature = TvxDocumentApp().GetUserId();
  // The stored initials are only a fallback for an empty user id.
  if (m_signature.empty()) store.ReadString(kPageLayout, "Initials", std::string(), m_signature);
}

void CKjoringRecord::LoadFontDefaults(CTvxIniFile& store) {
  // The lists must be attached before anything is appended. The blank-line loader makes the same
  // check, so neither depends on the other having run.
  if (NeedsChildLists()) CreateChildLists();
  LONG count = store.ReadInt(kFonts, "Count", TVX_FONT_COUNT);
  if (count < 0) count = 0;
  if (count > kMaxStoredFonts) count = kMaxStoredFonts;
  // The page layout of a new document is part of its initial state, not an edit.
  CTvxUndoSuppression quiet(GetUndoList());
  CTvxChangeTrackingScope untracked(false);
  // Runs at least through the built-in fonts, whatever the stored count. A count of 5 lets fonts 0
  // to 4 take stored lines and gives 5 to 11 their built-in values; a count of 14 also tries 12
  // and 13.
  for (LONG i = 0; i < std::max<LONG>(count, TVX_FONT_COUNT); ++i) {
    CTvxPageFont font = TvxDefaultPageFont(static_cast<int>(i));
    if (i < count) {
      std::string line;
      const std::string key = TvxNumberedKey("Font", static_cast<int>(i));
      // Beyond the built-in fonts only stored lines can say anything.
      const bool found = store.ReadString(kFonts, key, std::string(), line) > 0;
      // Stops at the first gap instead of skipping it, so that a font's position in the list
      // remains the number of its key. With a count of 14 and no line for font 12, font 13 is not
      // read either.
      if (!found && i >= TVX_FONT_COUNT) break;
      if (found) TvxParseFontLine(line, font);
    }
    auto* record = new CSkriftRecord;
    m_fontList.Append(record, 0, nullptr);
    record->SetPageFont(font);
  }
}

void CKjoringRecord::LoadBlankLineDefaults(CTvxIniFile& store) {
  if (NeedsChildLists()) CreateChildLists();
  CTvxUndoSuppression quiet(GetUndoList());
  CTvxChangeTrackingScope untracked(false);
  // The number of records is fixed and no count is stored, so each index has a record, with the
  // built-in value where its key is missing.
  for (int i = 0; i < TVX_BLANK_LINE_COUNT; ++i) {
    auto* record = new CBlankeRecord;
    m_blankLineList.Append(record, 0, nullptr);
    record->SetCount(store.ReadInt(kBlankLines, TvxNumberedKey("Blanks", i), TvxDefaultBlankLines(i)));
  }
}
