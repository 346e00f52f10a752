/*
 * Supplies system colours through a replaceable function, with white for the window background and
 * black for the rest while none is set, and basic rectangle tests and unions.
 */
#include "framework/graphics/gdi_types.h"

#include <algorithm>

namespace {
COLORREF (*g_sysColorSource)(int) = nullptr;
}

COLORREF TvxGetSysColor(int index) {
  if (g_sysColorSource) return g_sysColorSource(index);
  return index == COLOR_WINDOW ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void TvxSetSysColorSource(COLORREF (*source)(int index)) { g_sysColorSource = source; }

bool TvxIsRectEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT TvxUnionRect(const RECT& a, const RECT& b) {
  const bool aEmpty = TvxIsRectEmpty(a);
  const bool bEmpty = TvxIsRectEmpty(b);
  if (aEmpty && bEmpty) return RECT{};
  // An empty operand is dropped, so its stray coordinates cannot stretch the result.
  if (aEmpty) return b;
  if (bEmpty) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}
