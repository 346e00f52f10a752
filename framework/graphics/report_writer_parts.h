#pragma once
// What the pieces of the report writer share (the report frame, the title
// page, key/value groups and tables, each in its own source): the measuring
// flags, the texts both the page header and the title page print, and how a
// value's column type decides whether it prints as a word or as a number.
// Internal to framework/graphics.
#include "framework/records/col_info.h"
#include "framework/records/record.h"

namespace tvx_report {

// Program identification text of each program's string table.
inline constexpr UINT kIdModuleTitle = 27009;
inline constexpr const char* kLabelModule = "Programmodul:";

// MeasureText flags: a new line, the extra in average characters; or the
// extra as a tab whose position is added.
inline constexpr int kMeasureChars = 5;
inline constexpr int kMeasureFromTab = 9;

inline bool Has(LONG flags, LONG bit) { return (flags & bit) != 0; }

inline bool IsByteOrInt(int type) { return type == TVX_COL_BYTE || type == TVX_COL_INT; }

// Byte and int columns with enumeration texts, bools, strings and times are
// words; everything else is a number.
inline bool IsTextLike(int type, UINT enumBase) {
  if (IsByteOrInt(type)) return enumBase != 0;
  return type == TVX_COL_BOOL || type == TVX_COL_STRING || type == TVX_COL_TIME;
}

// The text flags of a cell: enumeration texts where the column has them.
inline int TextFlags(int type, UINT enumBase) {
  return IsByteOrInt(type) && enumBase != 0 ? (TVX_SHOW_STRING_BASE | TVX_SHOW_THOUSANDS) : TVX_SHOW_THOUSANDS;
}

}  // namespace tvx_report
