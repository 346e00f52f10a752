#pragma once
// The GDI value types and constants shared by the drawing code, the print
// file and the platform's device context. Their layouts are those stored in
// print files (LOGPEN 16 bytes, LOGFONT 60 bytes, all integers 32-bit), so
// they are written field by field.
#include <cstdint>

#include "platform/core/types.h"

struct POINT {
  LONG x = 0;
  LONG y = 0;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  bool operator==(const RECT& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

struct LOGPEN {
  UINT lopnStyle = 0;
  POINT lopnWidth;
  COLORREF lopnColor = 0;
};

inline constexpr int LF_FACESIZE = 32;
// Character set of a font whose keys carry symbols (the Symbol font).
inline constexpr BYTE SYMBOL_CHARSET = 2;

struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  // NUL-terminated face name, UTF-8 inside the program.
  char lfFaceName[LF_FACESIZE] = {};
};

// Sizes of the two structures in a print file.
inline constexpr int TVX_LOGPEN_BYTES = 16;
inline constexpr int TVX_LOGFONT_BYTES = 60;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;

// Arc directions.
inline constexpr int AD_COUNTERCLOCKWISE = 1;
inline constexpr int AD_CLOCKWISE = 2;
