#pragma once
// slabpunch's colour table: its entries, their defaults and the colour of an
// entry as a drawing takes it. The report and the slab figure both draw with
// it, and the figure is part of the report, so it sits apart from both.
#include <array>
#include <functional>

#include "platform/core/types.h"

// The program's colour table: its entries and their defaults.
enum GjenColour : int {
  GJEN_COLOUR_GRID = 0,
  GJEN_COLOUR_SLAB = 1,
  GJEN_COLOUR_OPENINGS = 2,
  GJEN_COLOUR_LOADED_AREA = 3,
  GJEN_COLOUR_FORCES = 4,
  GJEN_COLOUR_OUTLINE = 5,
  GJEN_COLOUR_GUIDES = 6,
  GJEN_COLOUR_OVERRUN = 7,
  GJEN_COLOUR_DIMENSION_LINES = 8,
  GJEN_COLOUR_DIMENSION_TEXT = 9,
  GJEN_COLOUR_AXIS_LINES = 10,
  GJEN_COLOUR_AXIS_TEXT = 11,
  GJEN_COLOUR_BARS = 12,
  GJEN_COLOUR_MARKED_OBJECT = 13,
  GJEN_COLOUR_CRITICAL_PERIMETER = 14,
  GJEN_COLOUR_HELP_WINDOW = 15,
  GJEN_COLOUR_RESULT_FIELDS = 16,
  GJEN_COLOUR_COUNT = 17,
};
inline constexpr unsigned IDS_GJEN_COLOUR_NAME_FIRST = 5056;
const std::array<COLORREF, GJEN_COLOUR_COUNT>& GjenDefaultColours();
// The colour of an entry as the drawing takes it (the program's current table).
using GjenColourQuery = std::function<COLORREF(int)>;
// The query's colour of an entry; without a query, the built-in default (0
// outside the table).
COLORREF GjenColourOf(const GjenColourQuery& colours, int entry);
