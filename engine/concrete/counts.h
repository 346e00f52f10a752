#pragma once
// Counts and indices worked out in floating point (bars, legs, layers,
// strips). Converting a value an int cannot hold is undefined, and absurd
// input (a zero diameter, a height of a kilometre, NaN from a failed sum)
// gives such values: every conversion goes through these checks first.
#include <cmath>
#include <optional>

// Far beyond any count of bars, legs or layers in a cross-section; a
// computed count above it is a fault of the input, not a design.
inline constexpr int kBetMaxCount = 1000000;

// trunc(value) when it is finite and lies within [lo, hi]; none otherwise.
inline std::optional<int> BetCountInRange(double value, int lo, int hi) {
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  if (whole < lo || whole > hi) return std::nullopt;
  return static_cast<int>(whole);
}

// trunc(value) held within [lo, hi]: NaN gives lo, a value beyond either end
// (infinity included) that end.
inline int BetClampedCount(double value, int lo, int hi) {
  if (std::isnan(value)) return lo;
  const double whole = std::trunc(value);
  if (whole <= lo) return lo;
  if (whole >= hi) return hi;
  return static_cast<int>(whole);
}
