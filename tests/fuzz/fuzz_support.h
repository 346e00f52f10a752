#pragma once
// Shared set-up of the fuzz targets: the string tables, a settings folder of
// their own, message boxes answered without a screen, and a scratch file for
// readers that take a path.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <iterator>
#include <string>

namespace tvxfuzz {
// Once per process.
void Initialize();
// A file of this process holding exactly the bytes; its path.
const std::string& WriteScratch(const std::uint8_t* data, std::size_t size, const char* suffix);

// Numbers for the engines from the input's bytes. Each number takes a
// selector byte: most selectors give a value inside the range a form allows
// (from the next two bytes), the others a value nobody should type: zero,
// the range's ends overshot tenfold, absurd magnitudes, infinities, NaN.
// An input that runs out gives the range's lower end. The answers to
// numbers inside the ranges must be numbers; numbers beyond them must not
// crash, hang or do what the language leaves undefined.
class Numbers {
 public:
  Numbers(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  double Next(double lo, double hi) {
    if (m_pos >= m_size) return lo;
    const std::uint8_t selector = m_data[m_pos++];
    if (selector < 208) {
      const double t = Word() / 65535.0;
      return lo + (hi - lo) * t;
    }
    m_beyond = true;
    const double specials[] = {0.0,
                               -0.0,
                               lo * 10 - 1,
                               hi * 10 + 1,
                               1e-30,
                               -1e-30,
                               1e30,
                               -1e30,
                               1e38,
                               -1e38,
                               static_cast<double>(std::numeric_limits<float>::max()),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::denorm_min(),
                               2147483648.0};
    return specials[(selector - 208) % std::size(specials)];
  }
  float NextFloat(double lo, double hi) { return static_cast<float>(Next(lo, hi)); }
  // An integer from lo to hi, or beyond it now and then.
  int NextInt(int lo, int hi) {
    const double v = Next(lo, hi);
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return hi;
    return static_cast<int>(std::lround(v));
  }
  bool NextBool() { return m_pos < m_size && (m_data[m_pos++] & 1); }
  bool Empty() const { return m_pos >= m_size; }
  // Whether every number so far lay inside its range.
  bool InRanges() const { return !m_beyond; }

 private:
  unsigned Word() {
    unsigned w = 0;
    for (int i = 0; i < 2 && m_pos < m_size; ++i) w = (w << 8) | m_data[m_pos++];
    return w;
  }
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  bool m_beyond = false;
};

// Ends the run as a finding (a crash the fuzzer reports with its input) when
// a value computed from numbers inside the forms' ranges is neither a number
// nor the engine's "not computed".
// TVX_FUZZ_CRASHES_ONLY=1 leaves the check out, to look for crashes and
// undefined behaviour past a known finding that waits for its mend.
inline void RequireFiniteOr(const Numbers& n, double value, double notComputed, const char* what) {
  static const bool crashesOnly = std::getenv("TVX_FUZZ_CRASHES_ONLY") != nullptr;
  if (crashesOnly || !n.InRanges() || std::isfinite(value) || value == notComputed) return;
  std::fprintf(stderr, "finding: %s is %g\n", what, value);
  std::abort();
}

}  // namespace tvxfuzz
