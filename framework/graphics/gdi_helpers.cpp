/*
 * Supplies rectangle, font, colour and point-size helpers; the system colours and the screen
 * resolution come from replaceable function pointers, with fixed fallbacks while these are null.
 */
#include "framework/graphics/gdi_helpers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/graphics/client_mapping.h"
#include "framework/records/tvx_helpers.h"

namespace {
COLORREF (*g_sysColorSource)(int) = nullptr;
}

COLORREF TvxGetSysColor(int index) {
  if (g_sysColorSource) return g_sysColorSource(index);
  if (index == COLOR_WINDOW) return RGB(255, 255, 255);
  if (index == COLOR_BTNFACE) return RGB(240, 240, 240);
  return RGB(0, 0, 0);
}

void TvxSetSysColorSource(COLORREF (*source)(int index)) { g_sysColorSource = source; }

// Inverted rectangles count as empty too, so left 10 with right 5 takes no part in a union.
bool TvxIsRectEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT TvxUnionRect(const RECT& a, const RECT& b) {
  const bool aEmpty = TvxIsRectEmpty(a);
  const bool bEmpty = TvxIsRectEmpty(b);
  if (aEmpty && bEmpty) return RECT{};
  if (aEmpty) return b;
  if (bEmpty) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

void TvxDefaultLogFont(LOGFONT& font) {
  font = LOGFONT{};
  font.lfWeight = 400;
  font.lfQuality = 2;
  font.lfPitchAndFamily = 34;
  std::string face;
  TvxDefaultFontName(face);
  // Copies at most one character less than the field holds; the zeroed struct supplies the
  // terminator even for a longer name.
  std::strncpy(font.lfFaceName, face.c_str(), sizeof(font.lfFaceName) - 1);
}

namespace {
int (*g_pixelsPerInch)() = nullptr;
}  // namespace

void TvxSetScreenPixelsPerInch(int (*source)()) { g_pixelsPerInch = source; }

// With the fallback of 96 pixels per inch, 9 points give 9 x 96 / 72 = 12 pixels.
int TvxPointsToPixels(int points) { return TvxMulDiv(points, g_pixelsPerInch ? g_pixelsPerInch() : 96, 72); }
