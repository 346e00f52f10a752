/*
 * Supplies the colour of a table entry, from the caller's query if there is one and from the
 * built-in table otherwise.
 */
#include "programs/slabpunch/report/gjen_colours.h"

#include "platform/core/gdi_types.h"

const std::array<COLORREF, GJEN_COLOUR_COUNT>& GjenDefaultColours() {
  static const std::array<COLORREF, GJEN_COLOUR_COUNT> colours = {
      0xC0C0C0, 0xB4CDCB, 0xFFFFFF, 0x800000, 0x800080, 0x000000, 0x808080, 0x8080FF, 0x000000,
      0x000000, 0x808080, 0x808080, 0x004080, 0x0000FF, 0x0000FF, 0x80FFFF, 0x80FFFF};
  // COLORREF keeps red in the low byte: 0xB4CDCB is blue B4, green CD, red CB.
  static_assert(RGB(0xCB, 0xCD, 0xB4) == 0xB4CDCB);
  return colours;
}

COLORREF GjenColourOf(const GjenColourQuery& colours, int entry) {
  if (colours) return colours(entry);
  const auto& defaults = GjenDefaultColours();
  return entry >= 0 && entry < GJEN_COLOUR_COUNT ? defaults[static_cast<size_t>(entry)] : 0;
}
