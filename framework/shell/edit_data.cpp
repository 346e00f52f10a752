// The input rules of edit fields and grid columns.
#include "framework/shell/edit_data.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <string_view>
#include <vector>

#include "framework/records/country_settings.h"
#include "framework/records/record.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/codepage.h"
#include "platform/core/exceptions.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

// Decides what a numeric or text field accepts, from the single key typed to the finished value.
// SetupFromCell or SetFormat first fixes the value kind and the source of the limits: a column
// descriptor, or a limits object owned by the field. FilterChar then judges keys by that kind, the
// Parse methods turn the stored text into a value, IsValid tests it, and the Check methods report
// a value that IsValid refused. Wherever both sources exist the descriptor wins, so the limits
// object counts only while m_pColInfo is null. Texts travel as UTF-8 and are decoded to code
// points wherever a caret position matters.
TVX_IMPLEMENT_DYNAMIC(CTvxMinMaxData, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxIntMinMaxData, CTvxMinMaxData)
TVX_IMPLEMENT_DYNAMIC(CTvxLongMinMaxData, CTvxMinMaxData)
TVX_IMPLEMENT_DYNAMIC(CTvxFloatMinMaxData, CTvxMinMaxData)
TVX_IMPLEMENT_DYNAMIC(CTvxDoubleMinMaxData, CTvxMinMaxData)
TVX_IMPLEMENT_DYNAMIC(CTvxEditData, CObject)

namespace {
// Message texts are cut to this many characters once formatted.
constexpr size_t kMessageMax = 256;

// Positions in this code count characters, so texts are widened to one element per code point
// before they are indexed. Malformed input is not rejected: a stray continuation byte becomes an
// element of its own, and a sequence that is cut short yields the bits read so far.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow. For C3 A5 extra is 1, and the result
    // is (0x03 << 6) | 0x25 = 0xE5.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
    size_t j = i + 1;
    // Stops at the first byte that is not a continuation byte, so a broken sequence does not
    // swallow the character behind it. Since j starts at i + 1, the outer loop moves on by at
    // least one byte.
    for (; extra > 0 && j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80; --extra, ++j)
      cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    out.push_back(cp);
    i = j;
  }
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) TvxAppendUtf8(out, cp);
  return out;
}

bool StartsWithSign(std::u32string_view text) { return !text.empty() && (text[0] == U'-' || text[0] == U'+'); }
bool IsSign(char32_t ch) { return ch == U'-' || ch == U'+'; }

// The one regional decimal character.
char32_t DecimalChar() {
  // Only the first character of the separator counts for typed keys, and an empty separator falls
  // back to the point.
  const std::u32string d = Decode(TvxCountrySettings().GetDecimalSeparator());
  return d.empty() ? U'.' : d[0];
}

// A key that starts the decimals: the regional character, and the point,
// which engineers type for it whatever the regional settings say (dropping
// it would turn 7.5 into 75 without a word).
bool IsDecimalKey(char32_t ch, char32_t d) { return ch == d || ch == U'.'; }

// The first decimal sign of the text (either kind); npos when none.
size_t FindDecimal(std::u32string_view text, char32_t d) {
  // The index returned counts characters of the decoded text, so it can be compared with a caret
  // position.
  for (size_t i = 0; i < text.size(); ++i)
    if (IsDecimalKey(text[i], d)) return i;
  return std::u32string_view::npos;
}

// A number text as the regional parser reads it: a point stands for the
// regional decimal character.
std::string WithRegionalDecimal(const std::string& text) {
  // With a comma as separator "7.5" becomes "7,5". The whole separator string is inserted here,
  // unlike DecimalChar, which takes its first character.
  const std::string decimal = TvxCountrySettings().GetDecimalSeparator();
  if (decimal.empty() || decimal == "." || text.find('.') == std::string::npos) return text;
  std::string out;
  for (char c : text)
    if (c == '.')
      out += decimal;
    else
      out += c;
  return out;
}

// Here text is what is left after the selection has been removed, and position is where the key
// would land in it. In front of an existing sign nothing may be typed: with "-5" and position 0
// both '3' and '+' are refused, while '3' at position 1 gives "-35".
bool IntegerCharOk(char32_t ch, int position, std::u32string_view text) {
  if (IsDigitChar(ch)) return !(position == 0 && StartsWithSign(text));
  if (IsSign(ch)) return position == 0 && !StartsWithSign(text);
  return false;
}

// The type name of the conversion message.
UINT TypeNameId(BYTE kind) {
  // Int and long share one name, and a kind without a case of its own is reported as a float.
  switch (kind) {
    case TVX_VALUE_INT:
    case TVX_VALUE_LONG: return IDS_TVX_TYPE_INTEGER;
    case TVX_VALUE_DATE: return IDS_TVX_TYPE_DATE;
    case TVX_VALUE_TIME: return IDS_TVX_TYPE_TIME;
    default: return IDS_TVX_TYPE_FLOAT;
  }
}

// Shows the conversion message of a failed parse; answers whether it succeeded.
bool Converted(int result, const std::string& text, BYTE kind) {
  // The parser's result code is added to the base id to pick the message, so the resource ids must
  // keep the order of the result codes.
  if (result == TVX_PARSE_OK) return true;
  const std::string typeName = TvxLoadString(TypeNameId(kind));
  TvxErrorBoxFormat(IDS_TVX_CANNOT_CONVERT, IDS_TVX_PARSE_RESULT0 + static_cast<UINT>(result), text.c_str(),
                    typeName.c_str());
  return false;
}

// The pointer belongs to the argument, so callers keep the format in a local string until the
// formatting call has returned.
const char* FormatOrNull(const std::string& format) { return format.empty() ? nullptr : format.c_str(); }
}  // namespace

// ---- limits objects

#define TVX_MINMAX_BASE(Name, T)                                \
  T CTvxMinMaxData::Get##Name##Default() const { return 0; }    \
  T CTvxMinMaxData::Get##Name##StartValue() const { return 0; } \
  T CTvxMinMaxData::Get##Name##Lower() const { return 0; }      \
  T CTvxMinMaxData::Get##Name##Upper() const { return 0; }      \
  void CTvxMinMaxData::Set##Name##Default(T) {}                 \
  void CTvxMinMaxData::Set##Name##Lower(T) {}                   \
  void CTvxMinMaxData::Set##Name##Upper(T) {}                   \
  bool CTvxMinMaxData::IsValid##Name(T) const { return false; }

// These answers stand for each type that a limits class does not override. IsValid is false there,
// so an int limits object refuses whatever float it is asked about instead of letting it through
// untested.
TVX_MINMAX_BASE(Int, int)
TVX_MINMAX_BASE(Long, LONG)
TVX_MINMAX_BASE(Float, float)
TVX_MINMAX_BASE(Double, double)
#undef TVX_MINMAX_BASE

template <class T>
bool CTvxMinMaxValues<T>::IsValid(WORD flags, T value) const {
  // The default is compared before the limits, so it passes even outside them. With limits 1 to 5,
  // default 0 and all three flags set, 0 is accepted, while -1 and 6 are refused.
  if ((flags & TVX_LIMIT_DEFAULT_OK) && value == def) return true;
  // Written as "not at or above" so that a float that is not a number fails.
  if ((flags & TVX_LIMIT_LOWER) && !(value >= lower)) return false;
  if ((flags & TVX_LIMIT_UPPER) && value > upper) return false;
  return true;
}

template <class T>
T CTvxMinMaxValues<T>::StartValue(WORD flags) const {
  // An accepted default is the start value whatever the limits say. Otherwise zero is preferred,
  // and a limit is taken only when zero lies outside: 5 to 10 starts at 5, -3 to 8 at 0, and -10
  // to -5 at -10, the lower limit.
  if (flags & TVX_LIMIT_DEFAULT_OK) return def;
  const bool hasLower = (flags & TVX_LIMIT_LOWER) != 0;
  const bool hasUpper = (flags & TVX_LIMIT_UPPER) != 0;
  const T zero{};
  if (hasLower && hasUpper) return (lower > zero || upper < zero) ? lower : zero;
  if (hasLower) return lower > zero ? lower : zero;
  // With an upper limit alone there is no lower one to fall back on, so a negative upper limit is
  // itself the start value.
  if (hasUpper) return upper < zero ? upper : zero;
  return zero;
}

// The member bodies are in this source file while the inline overrides in the header call them, so
// other translation units link against these instantiations. A limits class over a further value
// type needs a line here.
template struct CTvxMinMaxValues<int>;
template struct CTvxMinMaxValues<float>;
template struct CTvxMinMaxValues<double>;

// The braces follow the member order of CTvxMinMaxValues: default, upper, lower. The flags stay 0,
// so these extremes are not tested until a caller sets the limit flags.
CTvxIntMinMaxData::CTvxIntMinMaxData() { m_values = {0, INT_MAX, INT_MIN}; }
// The lowest value is written as a subtraction because the literal 2147483648 does not fit a
// 32-bit int.
CTvxLongMinMaxData::CTvxLongMinMaxData() { m_values = {0, 2147483647, -2147483647 - 1}; }
// The lower limit is -FLT_MAX, since FLT_MIN is the smallest positive normal number and not the
// most negative one.
CTvxFloatMinMaxData::CTvxFloatMinMaxData() { m_values = {0.0f, FLT_MAX, -FLT_MAX}; }
CTvxDoubleMinMaxData::CTvxDoubleMinMaxData() { m_values = {0.0, DBL_MAX, -DBL_MAX}; }

// ---- kind of a format

BYTE TvxKindOfFormat(std::string_view format) {
  // Finds the first real conversion and judges by that alone: "100%% %5.2lf" gives double, "%d"
  // int and "%ld" long. A text without a conversion, or with one that is not listed, gives
  // TVX_VALUE_NONE.
  size_t i = 0;
  for (;; ++i) {
    i = format.find('%', i);
    if (i == std::string_view::npos) return TVX_VALUE_NONE;
    if (i + 1 < format.size() && format[i + 1] == '%') {
      // Together with the loop's own step this moves past both percent signs, so the second one is
      // not taken for the start of a conversion.
      ++i;  // a "%%" pair is passed over
      continue;
    }
    break;
  }
  bool isShort = false, isLong = false, isLongDouble = false;
  for (++i; i < format.size(); ++i) {
    const char c = format[i];
    switch (c) {
      // The continue belongs to the for loop: a length modifier is noted and the scan goes on to
      // the conversion letter.
      case 'h': isShort = true; continue;
      case 'l': isLong = true; continue;
      case 'L': isLongDouble = true; continue;
      case 'd':
      case 'i': return isShort ? TVX_VALUE_NONE : isLong ? TVX_VALUE_LONG : TVX_VALUE_INT;
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G': return isLong ? TVX_VALUE_DOUBLE : isLongDouble ? TVX_VALUE_NONE : TVX_VALUE_FLOAT;
      default: break;
    }
    // Flags, width and precision are skipped. Another character, such as the s of "%s", ends the
    // scan without a numeric kind.
    if (std::string_view("-+ #0123456789.*").find(c) == std::string_view::npos) return TVX_VALUE_NONE;
  }
  return TVX_VALUE_NONE;
}

// ---- CTvxEditData

CTvxEditData::~CTvxEditData() = default;
// A move hands over the limits object but copies the raw descriptor pointer, so the source still
// refers to the column afterwards.
CTvxEditData::CTvxEditData(CTvxEditData&&) noexcept = default;
CTvxEditData& CTvxEditData::operator=(CTvxEditData&&) noexcept = default;

// Takes the value kind and, for most column types, the descriptor, which from then on supplies
// format and limits. A descriptor or limits object from an earlier binding is not cleared here;
// Reset does that.
void CTvxEditData::SetupFromCell(const CTvxDataCell& cell) {
  if (!cell.m_pRecord) return;
  CTvxColInfo* col = cell.m_pRecord->GetColInfo(cell.m_nColumn);
  switch (cell.GetType()) {
    case TVX_COL_BYTE: m_pColInfo = col; return;
    case TVX_COL_BOOL:
    case TVX_COL_INT: m_nKind = TVX_VALUE_INT; break;
    case TVX_COL_LONG: m_nKind = TVX_VALUE_LONG; break;
    case TVX_COL_FLOAT: m_nKind = TVX_VALUE_FLOAT; break;
    case TVX_COL_DOUBLE: m_nKind = TVX_VALUE_DOUBLE; break;
    case TVX_COL_STRING: m_nKind = TVX_VALUE_TEXT; break;
    case TVX_COL_TIME: m_nKind = TVX_VALUE_DATE; break;
    case TVX_COL_PTR:
      // A pointer is entered as the 1-based index of its target.
      m_nKind = TVX_VALUE_INT;
      // Creates the int limits object when there is none. The descriptor is not bound on this
      // branch, so that object does the testing.
      SetFormat("%i");
      SetIntMin(1);
      SetIntMax(INT_MAX);
      // The setters leave the flags alone, so they are set here. Without TVX_LIMIT_DEFAULT_OK
      // index 0 is refused, until SetIndexLimits narrows the range to a real list and admits 0.
      if (m_pLimits) m_pLimits->m_wFlags = TVX_LIMIT_LOWER | TVX_LIMIT_UPPER;
      return;
    default: return;
  }
  m_pColInfo = col;
}

// The kind changes only when a limits object is created. If one exists, just the format text is
// replaced, even when its conversion is of another type.
void CTvxEditData::SetFormat(const std::string& format) {
  const BYTE kind = TvxKindOfFormat(format);
  if (!m_pLimits) {
    switch (kind) {
      case TVX_VALUE_INT: m_pLimits = std::make_unique<CTvxIntMinMaxData>(); break;
      case TVX_VALUE_LONG: m_pLimits = std::make_unique<CTvxLongMinMaxData>(); break;
      case TVX_VALUE_FLOAT: m_pLimits = std::make_unique<CTvxFloatMinMaxData>(); break;
      case TVX_VALUE_DOUBLE: m_pLimits = std::make_unique<CTvxDoubleMinMaxData>(); break;
      // The format is dropped and the kind stays as it was.
      default: return;  // no limits object to keep a format without a numeric kind
    }
    m_nKind = kind;
  }
  m_pLimits->m_strFormat = format;
}

// On a limits object of another type the call ends in the empty base setter and the value is
// ignored, so the type has to be settled before limits are set. The same holds for the other three
// setters.
void CTvxEditData::SetIntMin(int value) {
  if (!m_pLimits) m_pLimits = std::make_unique<CTvxIntMinMaxData>();
  m_pLimits->SetIntLower(value);
}

void CTvxEditData::SetIntMax(int value) {
  if (!m_pLimits) m_pLimits = std::make_unique<CTvxIntMinMaxData>();
  m_pLimits->SetIntUpper(value);
}

void CTvxEditData::SetFloatMin(float value) {
  if (!m_pLimits) m_pLimits = std::make_unique<CTvxFloatMinMaxData>();
  m_pLimits->SetFloatLower(value);
}

void CTvxEditData::SetFloatMax(float value) {
  if (!m_pLimits) m_pLimits = std::make_unique<CTvxFloatMinMaxData>();
  m_pLimits->SetFloatUpper(value);
}

// For a count of 5 the indexes 1 to 5 pass, and 0 passes as the default. For an empty list the
// range is 1 to 0, which no index meets, so 0 alone is accepted.
void CTvxEditData::SetIndexLimits(int count) {
  SetIntMin(1);
  SetIntMax(count);
  m_pLimits->SetIntDefault(0);
  m_pLimits->m_wFlags = TVX_LIMIT_LOWER | TVX_LIMIT_UPPER | TVX_LIMIT_DEFAULT_OK;
}

void CTvxEditData::Reset() {
  m_nKind = TVX_VALUE_TEXT;
  m_nMask = TVX_CHARS_ALL;
  m_pColInfo = nullptr;
  m_pLimits.reset();
}

// Once a descriptor is bound, the flags of the limits object are not consulted.
bool CTvxEditData::HasLower() const {
  if (m_pColInfo) return m_pColInfo->HasMin();
  return m_pLimits && (m_pLimits->m_wFlags & TVX_LIMIT_LOWER);
}

bool CTvxEditData::HasUpper() const {
  if (m_pColInfo) return m_pColInfo->HasMax();
  return m_pLimits && (m_pLimits->m_wFlags & TVX_LIMIT_UPPER);
}

// Each getter asks the descriptor, then the limits object, and ends with zero. The zero is no
// limit: HasLower and HasUpper tell whether one applies.
#define TVX_EDITDATA_LIMITS(Name, T)                           \
  T CTvxEditData::Get##Name##Lower() const {                   \
    if (m_pColInfo) return m_pColInfo->Get##Name##Min();       \
    return m_pLimits ? m_pLimits->Get##Name##Lower() : T{};    \
  }                                                            \
  T CTvxEditData::Get##Name##Upper() const {                   \
    if (m_pColInfo) return m_pColInfo->Get##Name##Max();       \
    return m_pLimits ? m_pLimits->Get##Name##Upper() : T{};    \
  }                                                            \
  bool CTvxEditData::IsValid##Name(T value) const {            \
    if (m_pColInfo) return DescriptorAccepts##Name(value);     \
    return m_pLimits ? m_pLimits->IsValid##Name(value) : true; \
  }

TVX_EDITDATA_LIMITS(Int, int)
TVX_EDITDATA_LIMITS(Long, LONG)
TVX_EDITDATA_LIMITS(Float, float)
TVX_EDITDATA_LIMITS(Double, double)
#undef TVX_EDITDATA_LIMITS

// The descriptor's test of its own type: a bool column has no limits, a byte
// column takes 0 to 255 within its limits.
bool CTvxEditData::DescriptorAcceptsInt(int value) const {
  switch (m_pColInfo->GetType()) {
    case TVX_COL_BOOL: return true;
    // The range is tested before the cast, because narrowing 300 to a byte would give 44 and test
    // the wrong number.
    case TVX_COL_BYTE: return value >= 0 && value <= 255 && m_pColInfo->IsValidByte(static_cast<BYTE>(value));
    default: return m_pColInfo->IsValidInt(value);
  }
}
bool CTvxEditData::DescriptorAcceptsLong(LONG value) const { return m_pColInfo->IsValidLong(value); }
bool CTvxEditData::DescriptorAcceptsFloat(float value) const { return m_pColInfo->IsValidFloat(value); }
bool CTvxEditData::DescriptorAcceptsDouble(double value) const { return m_pColInfo->IsValidDouble(value); }

std::string CTvxEditData::GetFormat() const {
  if (m_pColInfo) return m_pColInfo->GetFormat();
  return m_pLimits ? m_pLimits->m_strFormat : std::string();
}

void CTvxEditData::FormatInt(int value, std::string& text) const {
  // GetFormat returns a copy, and this local keeps it alive while the pointer from FormatOrNull is
  // in use.
  const std::string format = GetFormat();
  TvxCountrySettings().FormatInt(value, text, FormatOrNull(format), false, 0);
}

void CTvxEditData::FormatLong(LONG value, std::string& text) const {
  const std::string format = GetFormat();
  TvxCountrySettings().FormatLong(value, text, FormatOrNull(format), false, 0);
}

void CTvxEditData::FormatFloat(float value, std::string& text) const {
  // Without a format the shortest form that reads back as the same value.
  const std::string format = GetFormat();
  TvxCountrySettings().FormatFloat(value, text, format.empty() ? "%g" : format.c_str(), false, 0);
}

void CTvxEditData::FormatDouble(double value, std::string& text) const {
  const std::string format = GetFormat();
  // Fifteen significant digits show 0.1 as 0.1, where seventeen would show 0.10000000000000001.
  TvxCountrySettings().FormatDouble(value, text, format.empty() ? "%.15lg" : format.c_str(), false, 0);
}

// The text goes to the parser as typed. Only the float and double parsers first exchange a point
// for the regional sign.
bool CTvxEditData::ParseInt(const std::string& text, int& value) const {
  return Converted(TvxCountrySettings().ParseInt(text, value), text, TVX_VALUE_INT);
}

bool CTvxEditData::ParseLong(const std::string& text, LONG& value) const {
  return Converted(TvxCountrySettings().ParseLong(text, value), text, TVX_VALUE_LONG);
}

// The text as typed goes into the message: "12.5.3" is named as the user
// wrote it.
bool CTvxEditData::ParseFloat(const std::string& text, float& value) const {
  return Converted(TvxCountrySettings().ParseFloat(WithRegionalDecimal(text), value), text, TVX_VALUE_FLOAT);
}

bool CTvxEditData::ParseDouble(const std::string& text, double& value) const {
  return Converted(TvxCountrySettings().ParseDouble(WithRegionalDecimal(text), value), text, TVX_VALUE_DOUBLE);
}

// Called for a value that has already been refused, so it shows the message without testing first.
// Only a bound column can end in 0, because only its limits can be changed in the dialog.
int CTvxEditData::RangeRoad(const std::string& lower, const std::string& upper, const CTvxDataCell& cell,
                            const std::function<bool()>& validAgain) {
  std::string format = TvxLoadString(IDS_TVX_LIMITS_ARE);
  if (m_pColInfo) format += "\n" + TvxLoadString(IDS_TVX_CHANGE_LIMITS);
  // The cut is made before the field name is put in front, so long limit texts cannot push the
  // name out. The finished message may therefore exceed kMessageMax.
  std::string text = TvxUtf8Left(TvxFormatC(format.c_str(), lower.c_str(), upper.c_str()), kMessageMax);
  if (!m_strFieldName.empty()) text = m_strFieldName + ": " + text;
  if (!m_pColInfo) {
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return 1;
  }
  // No is the default button, so a hasty Enter leaves the limits unchanged and the value refused.
  if (AfxMessageBox(text, MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES) return 1;
  // validAgain runs only after the dialog ended with OK, and it reads the limits afresh. Moving
  // them is not enough: the value must lie within the new ones.
  return EditLimits(cell) && validAgain() ? 0 : 1;
}

// The limit texts are made before the dialog can change anything, so the message names the limits
// that refused the value. The lambda may capture by reference because RangeRoad calls it before
// returning. The other three Check methods work alike.
int CTvxEditData::CheckIntRange(int value, const CTvxDataCell& cell) {
  std::string lower, upper;
  FormatInt(GetIntLower(), lower);
  FormatInt(GetIntUpper(), upper);
  return RangeRoad(lower, upper, cell, [&] { return IsValidInt(value); });
}

int CTvxEditData::CheckLongRange(LONG value, const CTvxDataCell& cell) {
  std::string lower, upper;
  FormatLong(GetLongLower(), lower);
  FormatLong(GetLongUpper(), upper);
  return RangeRoad(lower, upper, cell, [&] { return IsValidLong(value); });
}

int CTvxEditData::CheckFloatRange(float value, const CTvxDataCell& cell) {
  std::string lower, upper;
  FormatFloat(GetFloatLower(), lower);
  FormatFloat(GetFloatUpper(), upper);
  return RangeRoad(lower, upper, cell, [&] { return IsValidFloat(value); });
}

int CTvxEditData::CheckDoubleRange(double value, const CTvxDataCell& cell) {
  std::string lower, upper;
  FormatDouble(GetDoubleLower(), lower);
  FormatDouble(GetDoubleUpper(), upper);
  return RangeRoad(lower, upper, cell, [&] { return IsValidDouble(value); });
}

// Each character falls into one class, tested in this order. With digits and other allowed (mask
// 5), "12-3" can be typed but no "a". Control characters need any one bit, so a mask of 0 refuses
// everything.
bool CTvxEditData::IsCharAllowed(char32_t ch) const {
  if (IsControlChar(static_cast<int>(ch))) return (m_nMask & TVX_CHARS_ALL) != 0;
  if (IsDigitChar(ch)) return (m_nMask & TVX_CHARS_DIGITS) != 0;
  if (IsAlphaChar(ch)) return (m_nMask & TVX_CHARS_LETTERS) != 0;
  return (m_nMask & TVX_CHARS_OTHER) != 0;
}

TvxCharVerdict CTvxEditData::FilterChar(char32_t ch, const std::string& text, int selStart, int selEnd,
                                        bool readOnly) const {
  // Control characters are let through before the read-only test, so keys that arrive as control
  // codes still reach a read-only field.
  if (IsControlChar(static_cast<int>(ch))) return TvxCharVerdict::pass;
  if (readOnly) return TvxCharVerdict::refuse;
  auto verdict = [](bool ok) { return ok ? TvxCharVerdict::accept : TvxCharVerdict::refuse; };
  switch (m_nKind) {
    case TVX_VALUE_TEXT: return verdict(IsCharAllowed(ch));
    case TVX_VALUE_INT:
    case TVX_VALUE_LONG:
    case TVX_VALUE_FLOAT:
    case TVX_VALUE_DOUBLE: {
      std::string rest = text;
      // The typed key replaces the selection, so it is judged against the text without it. With
      // all of "-5" selected a '-' is accepted; tested against the full text it would be refused
      // as a second sign.
      RemoveSelection(rest, selStart, selEnd);
      const bool isFloat = m_nKind == TVX_VALUE_FLOAT || m_nKind == TVX_VALUE_DOUBLE;
      if (!isFloat) return verdict(IsIntegerCharOk(ch, selStart, rest));
      if (IsFloatCharOk(ch, selStart, rest)) return TvxCharVerdict::accept;
      // A second decimal sign in front of the exponent is taken as typed:
      // dropping it would change the number without a word ("12.5.3" would
      // become 12.53); the conversion message names the text when it is
      // stored.
      const std::u32string t = Decode(rest);
      const char32_t d = DecimalChar();
      size_t x = t.find(U'e');
      if (x == std::u32string::npos) x = t.find(U'E');
      // A caret directly in front of the exponent letter still belongs to the mantissa, as the key
      // is inserted before that letter.
      const bool inMantissa = x == std::u32string::npos || selStart <= static_cast<int>(x);
      const bool behindSign = selStart == 0 && StartsWithSign(t);
      // Reached only after IsFloatCharOk refused the key. In "12.5" a further point at position 4
      // is accepted, while in "1.5e3" one at position 5 lies in the exponent and is refused, as is
      // one typed in front of a leading sign.
      return verdict(IsDecimalKey(ch, d) && inMantissa && !behindSign && FindDecimal(t, d) != std::u32string::npos);
    }
    case TVX_VALUE_TIME:
    case TVX_VALUE_DATE: throw CNotSupportedException();
    // A field without a value kind is not filtered.
    default: return TvxCharVerdict::accept;
  }
}

// ---- character tests

bool IsControlChar(int ch) {
  // A signed char above 127 arrives as a negative number. Adding 256 restores its code, so -27
  // becomes 229 and is not mistaken for a control character.
  if (ch < 0) ch += 256;
  return ch < 32;
}

bool IsAlphaChar(char32_t ch) {
  if ((ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z')) return true;
  // The two ordinal indicators and the micro sign, which lie outside the main block of Latin
  // letters.
  if (ch == 0xAA || ch == 0xB5 || ch == 0xBA) return true;
  // Covers the accented Latin letters up to the end of Latin Extended-B, without the
  // multiplication and division signs. Letters of other scripts fall under TVX_CHARS_OTHER in
  // IsCharAllowed.
  if (ch >= 0xC0 && ch <= 0x24F) return ch != 0xD7 && ch != 0xF7;
  return false;
}

bool IsDigitChar(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

bool IsIntegerCharOk(char32_t ch, int position, const std::string& text) {
  return IntegerCharOk(ch, position, Decode(text));
}

// Judges one key and not the whole number, so unfinished texts such as "-" or "1e" can be typed;
// the parser decides on them later.
bool IsFloatCharOk(char32_t ch, int position, const std::string& text) {
  const std::u32string t = Decode(text);
  const char32_t d = DecimalChar();
  size_t x = t.find(U'e');
  if (x == std::u32string::npos) x = t.find(U'E');
  const bool hasExponent = x != std::u32string::npos;
  // Behind the exponent letter the rest is an integer of its own, with the position counted from
  // there. In "1.5e-3" the letter is at 3, so position 4 becomes 0 in "-3", where a digit would
  // land in front of the sign and is refused.
  if (hasExponent && static_cast<int>(x) < position)
    return IntegerCharOk(ch, position - static_cast<int>(x) - 1, std::u32string_view(t).substr(x + 1));
  // The caret is at or before the existing exponent letter here, and a number takes only one.
  if (hasExponent && (ch == U'e' || ch == U'E')) return false;
  if (IsDigitChar(ch)) return !(position == 0 && StartsWithSign(t));
  if (IsSign(ch)) return position == 0 && !StartsWithSign(t);
  if (IsDecimalKey(ch, d)) {
    if (FindDecimal(t, d) != std::u32string::npos) return false;
    return !(position == 0 && StartsWithSign(t));
  }
  if (ch == U'e' || ch == U'E') {
    const size_t at = FindDecimal(t, d);
    // An exponent letter must land behind the decimal sign, or that sign would end up in the
    // exponent. In "12.5" an 'e' is refused at position 2 and accepted at 3.
    return !(at != std::u32string::npos && static_cast<int>(at) >= position);
  }
  return false;
}

void RemoveSelection(std::string& text, int start, int end) {
  // Working on code points removes a letter of several bytes whole.
  std::u32string t = Decode(text);
  const int size = static_cast<int>(t.size());
  // The start is clamped to the text and the end to what follows the start, so a reversed range
  // deletes nothing. For a text of 3 characters, 2 to 9 becomes 2 to 3 and removes the last one.
  start = std::max(0, std::min(start, size));
  end = std::max(start, std::min(end, size));
  t.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
  text = Encode(t);
}
