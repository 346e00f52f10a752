#include "programs/slabpunch/report/gjen_colours.h"

namespace {

constexpr COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

}  // namespace

const std::array<COLORREF, GJEN_COLOUR_COUNT>& GjenDefaultColours() {
  static const std::array<COLORREF, GJEN_COLOUR_COUNT> colours = {
      0xC0C0C0, 0xB4CDCB, 0xFFFFFF, 0x800000, 0x800080, 0x000000, 0x808080, 0x8080FF, 0x000000,
      0x000000, 0x808080, 0x808080, 0x004080, 0x0000FF, 0x0000FF, 0x80FFFF, 0x80FFFF};
  static_assert(Rgb(0xCB, 0xCD, 0xB4) == 0xB4CDCB);
  return colours;
}

COLORREF GjenColourOf(const GjenColourQuery& colours, int entry) {
  if (colours) return colours(entry);
  const auto& defaults = GjenDefaultColours();
  return entry >= 0 && entry < GJEN_COLOUR_COUNT ? defaults[static_cast<size_t>(entry)] : 0;
}
