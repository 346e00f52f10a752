// How the result columns of the concrete design show: format, negated
// display (0x40) or utilisation (0x400), and the calculation-state bits
// that make them valid (0x10 required reinforcement, 0x200 reinforcement
// placed, 0x40 capacity checks, 0x80 quantities, 0x100 crack and stress
// checks, 4 deflections).
#include <cstring>

#include "programs/rcgirder/model/rcg_results.h"

namespace {

constexpr WORD kNeg = 0x40;
constexpr WORD kRatio = 0x400;

// Columns beyond those listed for a class are zero-initialised, so their format pointer is null;
// the lookup reads that as "no entry".
struct ClassFormats {
  const char* className;
  RcgResultFormat columns[CRcgValuesRec::kMaxColumns];
};

constexpr RcgResultFormat F(const char* format, WORD flags, WORD mask) { return {format, flags, mask}; }

// A format's place in the braces is its column number, so an entry added or removed in the middle
// shifts the formats of those after it. The number of entries matches the class's ColumnCount, for
// example 10 for CSkjaerKBResult, whose columns 8 and 9 are utilisations.
const ClassFormats kTables[] = {
    {"CNodvKBResult",
     {F("%.0f", 0, 0x200), F("%.0f", 0, 0x200), F("%.0f", 0, 0x10), F("%.0f", 0, 0x10), F("%.0f", 0, 0x200),
      F("%.0f", 0, 0x10), F("%.0f", 0, 0x10), F("%.0f", 0, 0x200), F("%.0f", 0, 0x10)}},
    {"CSammenFeltKBResult",
     {F("%.0f", 0, 0x40), F("%.2f", kRatio, 0x40), F("%.0f", 0, 0x40), F("%.2f", kRatio, 0x40), F("%.2f", kRatio, 0x40),
      F("%.1f", kNeg, 4), F("%.2f", kRatio, 0x100)}},
    {"CSammenSnittKBResult",
     {F("%.1f", kNeg, 0x40), F("%.2f", kRatio, 0x40), F("%.2f", 0, 0x40), F("%.2f", 0, 0x40), F("%.1f", kNeg, 0x40),
      F("%.2f", kRatio, 0x40), F("%.2f", 0, 0x40), F("%.2f", 0, 0x40), F("%.2f", kRatio, 0x40), F("%.2f", kRatio, 0x40),
      F("%.1f", kNeg, 4), F("%.2f", kRatio, 0x100)}},
    {"CMomentKBResult",
     {F("%.1f", kNeg, 0x40), F("%.1f", kNeg, 0x40), F("%.1f", kNeg, 0x40), F("%.2f", kRatio, 0x40), F("%.2f", 0, 0x40),
      F("%.2f", 0, 0x40), F("%.1f", kNeg, 0x40), F("%.2f", 0, 0x40), F("%.2f", 0, 0x40), F("%.2f", 0, 0x40),
      F("%.2f", 0, 0x40)}},
    {"CSkjaerKBResult",
     {F("%.1f", 0, 0x40), F("%.1f", 0, 0x40), F("%.0f", 0, 0x40), F("%.2f", kRatio, 0x40), F("%.2f", kRatio, 0x40),
      F("%.1f", 0, 0x40), F("%.1f", 0, 0x40), F("%.1f", 0, 0x40), F("%.2f", kRatio, 0x40), F("%.2f", kRatio, 0x40)}},
    {"CRissKBResult",
     {F("%.1f", kNeg, 0x100), F("%.1f", kNeg, 0x100), F("%.0f", 0, 0x100), F("%.2f", 0, 0x100),
      F("%.2f", kRatio, 0x100), F("%.2f", 0, 0x100), F("%.2f", 0, 0x100), F("%.2f", 0, 0x100), F("%.2f", 0, 0x100),
      F("%.0f", 0, 0x100), F("%.0f", 0, 0x100), F("%.1f", 0, 0x100), F("%.1f", 0, 0x100), F("%.0f", 0, 0x100),
      F("%.2f", kRatio, 0x100)}},
    {"CKMengdeKBRec",
     {F("%.1f", 0, 0x80), F("%.1f", 0, 0x80), F("%.1f", 0, 0x80), F("%.0f", 0, 0x80), F("%.0f", 0, 0x80)}},
};

}  // namespace

// The class name must match exactly, including case. Column 3 of CSkjaerKBResult gives "%.2f" as a
// utilisation under 0x40, while column 12 of the same class has a null format and falls through to
// the default.
RcgResultFormat RcgResultColumnFormat(const char* className, int column) {
  // The range test comes first because the column indexes a fixed array of kMaxColumns entries; a
  // null name would be undefined behaviour in strcmp.
  if (className && column >= 0 && column < CRcgValuesRec::kMaxColumns)
    for (const ClassFormats& table : kTables)
      if (std::strcmp(table.className, className) == 0 && table.columns[column].format) return table.columns[column];
  // Mask 0 ties the column to no calculation state, and flags 0 show the value with its stored
  // sign.
  return {"%.2f", 0, 0};
}
