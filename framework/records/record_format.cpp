// Display texts of record columns, through the regional formatting.
#include <cmath>

#include "framework/records/country_settings.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "platform/core/resources.h"

// The bound is strict, so a value exactly at TVX_RESULT_MARKER_SIZE, in either sign, already
// counts as not computed. The float and double formatters ask this only for columns with a result
// mask; in other columns the same large number is shown as it is.
bool TvxIsComputedResult(double value) { return std::isfinite(value) && std::fabs(value) < TVX_RESULT_MARKER_SIZE; }

namespace {
// The returned pointer borrows the string's buffer. The callers below use it within the same full
// expression, so it stays valid for the formatting call but must not be kept.
const char* OrNull(const std::string& format) { return format.empty() ? nullptr : format.c_str(); }

// Negation without overflow at the most negative value.
int NegateInt(int v) { return static_cast<int>(0u - static_cast<unsigned>(v)); }
}  // namespace

// The text is cleared first, so an inactive string or enum column and an unknown column type come
// back empty instead of with the caller's old text. Only the numeric, time and pointer cases go on
// to the Format methods.
void CTvxRecord::GetColumnText(std::string& text, int column, int flags, int stringBase) {
  text.clear();
  const bool thousands = (flags & TVX_SHOW_THOUSANDS) != 0;
  switch (GetColumnType(column)) {
    case TVX_COL_BYTE:
    case TVX_COL_INT: {
      const int value = GetInt(column);
      // The string base goes before the column's own enum flag. The value is then an offset: a
      // base of 500 and a value of 3 load string 503. Without a base, an enum column's value is
      // itself the string id.
      if (flags & TVX_SHOW_STRING_BASE) {
        if (IsColumnActive(column)) text = TvxLoadString(static_cast<UINT>(value + stringBase));
      } else if (GetColumnFlags(column) & TVX_CF_ENUM_TEXT) {
        if (IsColumnActive(column)) text = TvxLoadString(static_cast<UINT>(value));
      } else if (GetColumnType(column) == TVX_COL_BYTE) {
        FormatByte(static_cast<BYTE>(value), text, column, thousands);
      } else {
        FormatIntValue(value, text, column, thousands);
      }
      break;
    }
    case TVX_COL_BOOL: text = TvxLoadString(GetInt(column) ? IDS_TVX_YES : IDS_TVX_NO); break;
    case TVX_COL_LONG: FormatLongValue(GetInt(column), text, column, thousands); break;
    case TVX_COL_FLOAT: FormatFloatValue(GetFloat(column), text, column, thousands); break;
    case TVX_COL_DOUBLE: FormatDoubleValue(GetDouble(column), text, column, thousands); break;
    case TVX_COL_STRING:
      if (IsColumnActive(column)) text = GetString(column);
      break;
    case TVX_COL_TIME: FormatTimeValue(GetTime(column), text, column, flags); break;
    case TVX_COL_PTR: FormatPtrValue(GetPtr(column), text, column, flags); break;
    default: break;
  }
}

// This and the four wrappers after it only look up the column's own format. The With variants do
// the work, so a caller can pass another format and still get the same handling of inactive and
// negated columns.
void CTvxRecord::FormatByte(BYTE value, std::string& text, int column, bool thousands) {
  FormatByteWith(value, text, column, OrNull(GetColumnFormat(column)), thousands);
}
void CTvxRecord::FormatIntValue(int value, std::string& text, int column, bool thousands) {
  FormatIntValueWith(value, text, column, OrNull(GetColumnFormat(column)), thousands);
}
void CTvxRecord::FormatLongValue(LONG value, std::string& text, int column, bool thousands) {
  FormatLongValueWith(value, text, column, OrNull(GetColumnFormat(column)), thousands);
}
void CTvxRecord::FormatFloatValue(float value, std::string& text, int column, bool thousands) {
  FormatFloatValueWith(value, text, column, OrNull(GetColumnFormat(column)), thousands);
}
void CTvxRecord::FormatDoubleValue(double value, std::string& text, int column, bool thousands) {
  FormatDoubleValueWith(value, text, column, OrNull(GetColumnFormat(column)), thousands);
}

void CTvxRecord::FormatByteWith(BYTE value, std::string& text, int column, const char* format, bool thousands) {
  // A result that is no longer valid shows nothing, not a 0 to be read as one.
  if (!IsColumnActive(column)) {
    text.clear();
    return;
  }
  if (GetColumnFlags(column) & TVX_CF_NEGATED) value = static_cast<BYTE>(-static_cast<int>(value));
  TvxCountrySettings().FormatInt(value, text, format, thousands, 0);
}

void CTvxRecord::FormatIntValueWith(int value, std::string& text, int column, const char* format, bool thousands) {
  const WORD flags = GetColumnFlags(column);
  if (!IsColumnActive(column)) {
    text.clear();
    return;
  }
  // Negation comes before the test for the unset marker, so a marker stored in a negated column
  // arrives with the opposite sign. That is why both signs are compared.
  if (flags & TVX_CF_NEGATED) value = NegateInt(value);
  if (value == TVX_INT_UNSET || value == -TVX_INT_UNSET)
    text = "****";
  else if ((flags & TVX_CF_RATIO) && (value > 100 || value < -100))
    text = "> 100";
  else
    TvxCountrySettings().FormatInt(value, text, format, thousands, 0);
}

void CTvxRecord::FormatLongValueWith(LONG value, std::string& text, int column, const char* format, bool thousands) {
  if (!IsColumnActive(column)) {
    text.clear();
    return;
  }
  if (GetColumnFlags(column) & TVX_CF_NEGATED) value = NegateInt(value);
  if (value == TVX_INT_UNSET)
    text = "****";
  else
    TvxCountrySettings().FormatLong(value, text, format, thousands, 0);
}

// The order of the tests matters. An inactive column is empty whatever it holds, and the "****"
// test comes before the ratio limit, because an infinite value would otherwise pass as "> 100.0".
// In a ratio column 100 is still formatted as a number, while 100.5 and -100.5 both show the limit
// text.
void CTvxRecord::FormatFloatValueWith(float value, std::string& text, int column, const char* format, bool thousands) {
  const WORD flags = GetColumnFlags(column);
  if (!IsColumnActive(column)) {
    text.clear();
    return;
  }
  if (flags & TVX_CF_NEGATED) value = 0.0f - value;  // a stored 0 shows as 0, not -0
  // A result column shows its start markers as not computed, like FLT_MAX.
  if (!std::isfinite(value) || value == TVX_FLOAT_UNSET || value == -TVX_FLOAT_UNSET ||
      (GetColumnResultMask(column) != 0 && !TvxIsComputedResult(value)))
    text = "****";
  else if ((flags & TVX_CF_RATIO) && (value > 100.0f || value < -100.0f))
    text = "> 100.0";
  else
    TvxCountrySettings().FormatFloat(value, text, format, thousands, 2);
}

void CTvxRecord::FormatDoubleValueWith(double value, std::string& text, int column, const char* format,
                                       bool thousands) {
  const WORD flags = GetColumnFlags(column);
  if (!IsColumnActive(column)) {
    text.clear();
    return;
  }
  // Subtracting from zero keeps a stored 0 positive, as in the float version; a unary minus would
  // give -0.
  if (flags & TVX_CF_NEGATED) value = 0.0 - value;
  if (!std::isfinite(value) || value == TVX_DOUBLE_UNSET || value == -TVX_DOUBLE_UNSET ||
      (GetColumnResultMask(column) != 0 && !TvxIsComputedResult(value)))
    text = "****";
  else if ((flags & TVX_CF_RATIO) && (value > 100.0 || value < -100.0))
    text = "> 100.0";
  else
    TvxCountrySettings().FormatDouble(value, text, format, thousands, 2);
}

// An inactive column is formatted as a default CTime instead of being left empty here. The short
// date wins when both date flags are set, and with no date or time flag the text stays empty.
void CTvxRecord::FormatTimeValue(const CTime& value, std::string& text, int column, int flags) {
  const CTime t = IsColumnActive(column) ? value : CTime();
  CTvxCountrySettings& settings = TvxCountrySettings();
  text.clear();
  if (flags & TVX_SHOW_SHORT_DATE)
    settings.FormatDate(t, text, settings.GetShortDatePicture());
  else if (flags & TVX_SHOW_LONG_DATE)
    settings.FormatDate(t, text, settings.GetLongDatePicture());
  // The space is added only behind a date, so a time shown alone has no leading blank.
  if (flags & TVX_SHOW_TIME) {
    std::string time;
    settings.FormatTime(t, time);
    if (!text.empty()) text += ' ';
    text += time;
  }
}

// A pointer is shown as the target's position in its list, counted from 1: the record at index 0
// reads "1". A null target, a target in no list, or one its list does not find gives an empty
// text. IndexOf walks the chain, so the cost grows with the target's index.
void CTvxRecord::FormatPtrValue(CTvxRecord* target, std::string& text, int, int) {
  text.clear();
  CTvxRecordList* list = target ? target->GetParentList() : nullptr;
  if (!list) return;
  const int index = list->IndexOf(target);
  if (index >= 0) TvxCountrySettings().FormatInt(index + 1, text, nullptr, true, 0);
}
