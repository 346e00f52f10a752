#pragma once
// Whole numbers of values worked out in floating point, for drawing and export:
// device coordinates, pixel sizes, millimetres and counts written to a file.
// A document may hold anything (a width of 1e30, NaN), and converting a value
// an int cannot hold is undefined. Every such conversion of the drawing and
// export code goes through TvxCheckedInt, which gives a defined answer for any
// value: NaN gives 0, a value beyond the limit (infinity included) the limit
// of its sign.
//
// The default limit leaves room in an int for what drawing code does next
// with a coordinate: add 1 to a rectangle's edge, take the difference or the
// sum of two of them.
#include <cmath>

inline constexpr int kTvxCheckedIntLimit = 1 << 29;

enum class TvxIntRounding {
  Truncate,  // toward zero, as a cast
  Round,     // to the nearest, halves upward (2.5 gives 3, -2.5 gives -2)
};

inline int TvxCheckedInt(double value, TvxIntRounding rounding = TvxIntRounding::Truncate,
                         int limit = kTvxCheckedIntLimit) {
  if (std::isnan(value)) return 0;
  if (rounding == TvxIntRounding::Round) {
    const double low = std::floor(value);
    value = value - low < 0.5 ? low : std::ceil(value);
  } else {
    value = std::trunc(value);
  }
  if (value >= limit) return limit;
  if (value <= -limit) return -limit;
  return static_cast<int>(value);
}
