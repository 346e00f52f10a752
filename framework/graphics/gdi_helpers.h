#pragma once
// The GDI helpers that drawing callers and the print file use; the value
// types themselves are platform/core/gdi_types.h.
#include <cstdint>

#include "platform/core/gdi_types.h"
#include "platform/core/types.h"

// System colour indexes.
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;

// The system colour of an index. Headless it answers the standard colours
// (white windows, light grey bars, black text and frames); the user
// interface may install another source.
COLORREF TvxGetSysColor(int index);
void TvxSetSysColorSource(COLORREF (*source)(int index));

// Win32 rectangle union: an empty rectangle (no width or no height) takes no
// part; the union of two empty ones is all zero.
RECT TvxUnionRect(const RECT& a, const RECT& b);
bool TvxIsRectEmpty(const RECT& r);

// The default printout font: all sizes and angles 0, normal weight, proof
// quality, variable pitch of the Swiss family, face "Arial".
void TvxDefaultLogFont(LOGFONT& font);

// Points to screen pixels: points x the screen's logical pixels per inch / 72.
// Headless the screen has 96 pixels per inch; the user interface installs
// the real figure.
int TvxPointsToPixels(int points);
void TvxSetScreenPixelsPerInch(int (*source)());
