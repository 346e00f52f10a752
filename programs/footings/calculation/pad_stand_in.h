#pragma once
// The stand-ins of the rectangular pad's drained (D.4) and undrained (D.3)
// bearing ratio, smooth, and of its ratio on Janbu's sand, Lipschitz, that
// the pad's bound by the mean value reads (pad_variant_bound.cpp), and the
// arithmetic that encloses them over a box:
// intervals rounded outwards, and numbers carrying intervals of their
// partial derivatives by the five sums a variant's ratio reads. A number
// carries only the partials its expression may have other than 0 (known
// when it is compiled): most of the stand-ins' terms read one or two of the
// five sums, and the partials no term reads are exactly 0 in every
// operation, so leaving them out changes no end of any enclosure.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>
#include <type_traits>

#include "engine/geotechnics/bearing_capacity.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pad_stand_in {

// Intervals whose every operation rounds outwards (each end moved by two
// units in the last place, which covers the round-to-nearest result of one
// operation and libm's exp and log), and numbers with intervals of their
// partial derivatives by the five values a variant's ratio reads: a proven
// enclosure of a formula and of its gradient over a box of them. The
// values are loads, lengths and factors far from underflow: an exact 0
// stays 0 (only a 0 operand or equal values taken apart give it) and no
// absolute term is added, whose products would fall below the normal range
// and slow every operation; a result near it is not used (IvFinite).
// The operations take no branch on their operands' values (the bound asks
// them millions of times, with signs no predictor learns): a product or
// quotient of a 0 is 0 as it stands, and a sum or difference with a 0
// operand is exact, so only its widening is dropped.
struct Iv {
  double lo = 0, hi = 0;
};
[[gnu::always_inline]] inline double Down(double v) { return v - std::fabs(v) * 4.5e-16; }
[[gnu::always_inline]] inline double Up(double v) { return v + std::fabs(v) * 4.5e-16; }
[[gnu::always_inline]] inline Iv Point(double v) { return {v, v}; }
// Both ends 0 (of either sign).
[[gnu::always_inline]] inline bool IsZero(Iv a) {
  return ((std::bit_cast<std::uint64_t>(a.lo) | std::bit_cast<std::uint64_t>(a.hi)) << 1) == 0;
}
// The ends of an exact result (`exact`) as they are, else moved outwards.
[[gnu::always_inline]] inline Iv Outwards(double lo, double hi, bool exact) {
  const double unit = exact ? 0.0 : 4.5e-16;
  return {lo - std::fabs(lo) * unit, hi + std::fabs(hi) * unit};
}
[[gnu::always_inline]] inline Iv operator+(Iv a, Iv b) {
  return Outwards(a.lo + b.lo, a.hi + b.hi, IsZero(a) | IsZero(b));
}
[[gnu::always_inline]] inline Iv operator-(Iv a, Iv b) { return Outwards(a.lo - b.hi, a.hi - b.lo, IsZero(b)); }
[[gnu::always_inline]] inline Iv operator*(Iv a, Iv b) {
  const double p0 = a.lo * b.lo, p1 = a.lo * b.hi, p2 = a.hi * b.lo, p3 = a.hi * b.hi;
  return {Down(std::min(std::min(p0, p1), std::min(p2, p3))), Up(std::max(std::max(p0, p1), std::max(p2, p3)))};
}
// a times the point c: a * Point(c), its two distinct products alone.
[[gnu::always_inline]] inline Iv Scaled(Iv a, double c) {
  const double p0 = a.lo * c, p1 = a.hi * c;
  return {Down(std::min(p0, p1)), Up(std::max(p0, p1))};
}
// Unbounded (NaN ends) where b may be 0: the caller's checks reject it.
// Where b keeps its sign, the least and the largest of the four quotients
// are known from a's signs (rounding keeps their order): two divisions.
[[gnu::always_inline]] inline Iv operator/(Iv a, Iv b) {
  if (!(b.lo > 0 || b.hi < 0)) return {std::nan(""), std::nan("")};
  if (b.lo > 0) return {Down(a.lo / (a.lo >= 0 ? b.hi : b.lo)), Up(a.hi / (a.hi >= 0 ? b.lo : b.hi))};
  return {Down(a.hi / (a.hi >= 0 ? b.hi : b.lo)), Up(a.lo / (a.lo >= 0 ? b.lo : b.hi))};
}
[[gnu::always_inline]] inline Iv IvExp(Iv a) { return {Down(Down(std::exp(a.lo))), Up(Up(std::exp(a.hi)))}; }
[[gnu::always_inline]] inline Iv IvLog(Iv a) {
  if (!(a.lo > 0)) return {std::nan(""), std::nan("")};
  return {Down(Down(std::log(a.lo))), Up(Up(std::log(a.hi)))};
}
inline bool IvFinite(Iv a) {
  auto usable = [](double v) { return std::isfinite(v) && (v == 0 || std::fabs(v) > 1e-200); };
  return usable(a.lo) && usable(a.hi);
}

// At least the integral over t in [0, 1] of 1 / (a + t (b - a)) for a, b >
// 0: the reciprocal of their logarithmic mean, (ln b - ln a) / (b - a), 1 / a
// where they are equal. It falls as either rises, lies at or below 1 / min(a,
// b) and at or below 1 / sqrt(a b) (the geometric mean lies at or below the
// logarithmic one); the logarithms' form is taken where the two lie apart by
// more than 1 %, nearer than that the difference of the logarithms would be
// lost to rounding. Infinite where either is not above 0. A quantity's rate
// over a value linear along a segment from a to b rises over it by at most
// the rate's largest times this.
inline double ReciprocalLogMeanUp(double a, double b) {
  const double least = std::min(a, b), most = std::max(a, b);
  if (!(least > 0)) return std::numeric_limits<double>::infinity();
  double r = Up(1.0 / least);
  if (most > least) {
    r = std::min(r, Up(1.0 / Down(std::sqrt(Down(most * least)))));
    if (most > 1.01 * least) r = std::min(r, Up(Up(Up(std::log(Up(most / least)))) / Down(most - least)));
  }
  return r;
}

// |N| and the four ratios a variant's bearing ratio reads besides it: e_B,
// e_L, H_B/|N| and H_L/|N| (each the ratio of two sums linear in the
// factors, whose ranges over a box Dinkelbach's iteration gives closely;
// the sums themselves, taken each at its own extreme, would lose how the
// rows move them together).
constexpr int kRatioSums = 5;
constexpr unsigned kAllSums = (1u << kRatioSums) - 1;

// A value and its partials by the sums of `Reads` (bit k for sum k); the
// others are 0 and stay so.
template <unsigned Reads>
struct DvOf {
  Iv v;
  std::array<Iv, kRatioSums> d{};
  DvOf() = default;
  DvOf(Iv value, const std::array<Iv, kRatioSums>& partials) : v(value), d(partials) {}
  // A value that reads fewer sums, as one that may read more.
  template <unsigned Fewer>
  requires((Fewer & ~Reads) == 0 && Fewer != Reads) DvOf(const DvOf<Fewer>& a) : v(a.v), d(a.d) {}
};
using Dv = DvOf<kAllSums>;

// The partials of the sums of `Reads` (a mask known when compiled): the
// loop is unrolled and the others' steps drop out. A partial that only one
// operand has takes the other's 0 out of its formula: a product of a 0 is
// 0 and a sum with it exact, so the ends are those of the whole formula.
#define PAD_STAND_IN_FOR_READS(Reads, k) \
  _Pragma("GCC unroll 5") for (std::size_t k = 0; k < std::size_t(kRatioSums); ++k) if (((Reads) >> k) & 1u)

[[gnu::always_inline]] inline DvOf<0> Constant(double c) { return {Point(c), {}}; }
template <int K>
[[gnu::always_inline]] inline DvOf<1u << K> Variable(Iv box) {
  DvOf<1u << K> r{box, {}};
  r.d[K] = Point(1.0);
  return r;
}
template <unsigned A, unsigned B>
[[gnu::always_inline]] inline DvOf<A | B> operator+(const DvOf<A>& a, const DvOf<B>& b) {
  DvOf<A | B> r{a.v + b.v, {}};
  PAD_STAND_IN_FOR_READS(A & B, k) r.d[k] = a.d[k] + b.d[k];
  PAD_STAND_IN_FOR_READS(A & ~B, k) r.d[k] = a.d[k];
  PAD_STAND_IN_FOR_READS(B & ~A, k) r.d[k] = b.d[k];
  return r;
}
template <unsigned A, unsigned B>
[[gnu::always_inline]] inline DvOf<A | B> operator-(const DvOf<A>& a, const DvOf<B>& b) {
  DvOf<A | B> r{a.v - b.v, {}};
  PAD_STAND_IN_FOR_READS(A & B, k) r.d[k] = a.d[k] - b.d[k];
  PAD_STAND_IN_FOR_READS(A & ~B, k) r.d[k] = a.d[k];
  PAD_STAND_IN_FOR_READS(B & ~A, k) r.d[k] = Iv{} - b.d[k];
  return r;
}
template <unsigned A, unsigned B>
[[gnu::always_inline]] inline DvOf<A | B> operator*(const DvOf<A>& a, const DvOf<B>& b) {
  DvOf<A | B> r{a.v * b.v, {}};
  PAD_STAND_IN_FOR_READS(A & B, k) r.d[k] = a.d[k] * b.v + a.v * b.d[k];
  PAD_STAND_IN_FOR_READS(A & ~B, k) r.d[k] = a.d[k] * b.v;
  PAD_STAND_IN_FOR_READS(B & ~A, k) r.d[k] = a.v * b.d[k];
  return r;
}
template <unsigned A>
[[gnu::always_inline]] inline DvOf<A> operator*(double c, const DvOf<A>& a) {
  DvOf<A> r{Scaled(a.v, c), {}};
  PAD_STAND_IN_FOR_READS(A, k) r.d[k] = Scaled(a.d[k], c);
  return r;
}
// (a/b)' = (a' - (a/b) b') / b.
template <unsigned A, unsigned B>
[[gnu::always_inline]] inline DvOf<A | B> operator/(const DvOf<A>& a, const DvOf<B>& b) {
  DvOf<A | B> r{a.v / b.v, {}};
  PAD_STAND_IN_FOR_READS(A & B, k) r.d[k] = (a.d[k] - r.v * b.d[k]) / b.v;
  PAD_STAND_IN_FOR_READS(A & ~B, k) r.d[k] = a.d[k] / b.v;
  PAD_STAND_IN_FOR_READS(B & ~A, k) r.d[k] = (Iv{} - r.v * b.d[k]) / b.v;
  return r;
}
template <unsigned A>
[[gnu::always_inline]] inline DvOf<A> DvExp(const DvOf<A>& a) {
  DvOf<A> r{IvExp(a.v), {}};
  PAD_STAND_IN_FOR_READS(A, k) r.d[k] = r.v * a.d[k];
  return r;
}
template <unsigned A>
[[gnu::always_inline]] inline DvOf<A> DvLog(const DvOf<A>& a) {
  DvOf<A> r{IvLog(a.v), {}};
  PAD_STAND_IN_FOR_READS(A, k) r.d[k] = a.d[k] / a.v;
  return r;
}

// The bracket of one open row's derivative of ln R over a box (the bound by
// the mean value): |N| F's partial by |N| at fixed ratios, perN, times the
// row's term of |N|, a_0, plus over each ratio y_t (its numerator's term
// a_t) d ln F / d y_t times a_t - y_t a_0.
[[gnu::always_inline]] inline Iv RowBracket(Iv perN, const std::array<Iv, kRatioSums>& f,
                                            const std::array<Iv, kRatioSums>& y,
                                            const std::array<double, kRatioSums>& a) {
  Iv g = Scaled(perN, a[0]);
  for (std::size_t t = 1; t < std::size_t(kRatioSums); ++t) g = g + f[t] * (Point(a[t]) - Scaled(y[t], a[0]));
  return g;
}

// RowBracket of the rows `rows` of `terms`, into `brackets` (one a row
// asked). Where SSE2 is there, two rows at once: each lane takes the
// operations of Iv in the same order (minpd and maxpd with their operands
// as std::min and std::max compare them), so every end is RowBracket's.
inline void RowBrackets(Iv perN, const std::array<Iv, kRatioSums>& f, const std::array<Iv, kRatioSums>& y,
                        std::span<const std::array<double, kRatioSums>> terms, std::span<const std::uint32_t> rows,
                        std::span<Iv> brackets) {
  std::size_t j = 0;
#if defined(__SSE2__)
  struct Ends {
    __m128d lo, hi;
  };
  const __m128d size = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL)), unit = _mm_set1_pd(4.5e-16);
  const __m128d zero = _mm_setzero_pd();
  auto down = [&](__m128d v, __m128d u) { return _mm_sub_pd(v, _mm_mul_pd(_mm_and_pd(v, size), u)); };
  auto up = [&](__m128d v, __m128d u) { return _mm_add_pd(v, _mm_mul_pd(_mm_and_pd(v, size), u)); };
  // All bits set in a lane whose interval is 0 at both ends.
  auto isZero = [&](const Ends& a) { return _mm_and_pd(_mm_cmpeq_pd(a.lo, zero), _mm_cmpeq_pd(a.hi, zero)); };
  auto outwards = [&](__m128d lo, __m128d hi, __m128d exact) {
    const __m128d u = _mm_andnot_pd(exact, unit);
    return Ends{down(lo, u), up(hi, u)};
  };
  auto scaled = [&](Iv a, __m128d c) {
    const __m128d p0 = _mm_mul_pd(_mm_set1_pd(a.lo), c), p1 = _mm_mul_pd(_mm_set1_pd(a.hi), c);
    return Ends{down(_mm_min_pd(p1, p0), unit), up(_mm_max_pd(p1, p0), unit)};
  };
  auto times = [&](Iv a, const Ends& b) {
    const __m128d alo = _mm_set1_pd(a.lo), ahi = _mm_set1_pd(a.hi);
    const __m128d p0 = _mm_mul_pd(alo, b.lo), p1 = _mm_mul_pd(alo, b.hi), p2 = _mm_mul_pd(ahi, b.lo),
                  p3 = _mm_mul_pd(ahi, b.hi);
    const __m128d least = _mm_min_pd(_mm_min_pd(p3, p2), _mm_min_pd(p1, p0));
    const __m128d most = _mm_max_pd(_mm_max_pd(p3, p2), _mm_max_pd(p1, p0));
    return Ends{down(least, unit), up(most, unit)};
  };
  for (; j + 1 < rows.size(); j += 2) {
    const std::array<double, kRatioSums>&a = terms[rows[j]], &b = terms[rows[j + 1]];
    const __m128d a0 = _mm_set_pd(b[0], a[0]);
    Ends g = scaled(perN, a0);
    for (std::size_t t = 1; t < std::size_t(kRatioSums); ++t) {
      const Ends s = scaled(y[t], a0);
      const __m128d at = _mm_set_pd(b[t], a[t]);
      const Ends c = outwards(_mm_sub_pd(at, s.hi), _mm_sub_pd(at, s.lo), isZero(s));
      const Ends z = times(f[t], c);
      g = outwards(_mm_add_pd(g.lo, z.lo), _mm_add_pd(g.hi, z.hi), _mm_or_pd(isZero(g), isZero(z)));
    }
    brackets[j] = {_mm_cvtsd_f64(g.lo), _mm_cvtsd_f64(g.hi)};
    brackets[j + 1] = {_mm_cvtsd_f64(_mm_unpackhi_pd(g.lo, g.lo)), _mm_cvtsd_f64(_mm_unpackhi_pd(g.hi, g.hi))};
  }
#endif
  for (; j < rows.size(); ++j) brackets[j] = RowBracket(perN, f, y, terms[rows[j]]);
}

// Which of the sand's sides a stand-in reads (D4Stand::sandSide).
inline constexpr int kSandSideB = 0, kSandSideL = 1;

// One smooth stand-in of D.4's bearing ratio 1e6 |N| / (B' L' q) = |N| F,
// F = 1 / (b l q) (b = B'/1000, l = L'/1000), for the variants whose
// eccentricities have the signs s_B, s_L (b = B/1000 - 2 s_B e_B, l
// likewise: the formula is smooth in the signed e) and whose H lies within
// an arc of directions of centre u and half-width w: |H| <= u.H / cos w,
// and m = m_L + (m_B - m_L) k^2 at most with k^2 = cos^2 of the force's
// angle from B at its largest over the arc, K (m_B >= m_L where B' <= L').
// q falls with |H| and with m (0 < t <= 1, every term's factor at least 0),
// so on those variants the stand-in is at least the road's ratio. With
// `undrained`, D.3's ratio per quadrant of H's directions
// (UndrainedQuadrantStandFactor).
struct D4Stand {
  DrainedSoil soil;
  double width = 0, length = 0, depth = 0, water = 0;
  double sB = 1, sL = 1, uB = 1, uL = 0, cosW = 1, k2 = 1;
  // The arc of H's directions whose variants the stand-in bounds (D.4's):
  // its centre and half-width, of which u, cos w and k^2 are worked out.
  double arcCentre = 0, arcHalf = std::numbers::pi;
  bool undrained = false;
  // With `undrained`, where above 0 and below 1: a share of its sliding
  // resistance, |H| / (A' cu), that no variant passes.
  double shareMost = 0;
  // D.3's cu (kN/m^2) and overburden q0 (kN/m^2; the sand's too).
  double cu = 0, q0 = 0;
  // Janbu's sand (SandStandFactor): N_gamma's and N_q's lower polylines in
  // f, tan rho, the attraction a and the unit weight.
  const FallingConvexPolyline* sandNgamma = nullptr;
  const FallingConvexPolyline* sandNq = nullptr;
  double tanRho = 0, attraction = 0, sandGamma = 0;
  // The signs of H_B and H_L over the sand's quadrant of directions.
  double forceSignB = 1, forceSignL = 1;
  // The sand's side whose capacity the stand-in reads.
  int sandSide = kSandSideB;
  // The soil's factors as the road works them out (SetSoil).
  double nq = 0, nc = 0, ng = 0, sinPhi = 0;
  void SetSoil(const DrainedSoil& s) {
    soil = s;
    // Every ask of a search reads the same soil: its factors are worked out once.
    struct Factors {
      double tanPhi = std::nan(""), nq = 0, nc = 0, ng = 0, sinPhi = 0;
    };
    thread_local Factors last;
    if (!(last.tanPhi == s.tanPhi)) {
      const double phi = std::atan(s.tanPhi);
      last.nq = std::exp(std::numbers::pi * s.tanPhi) * std::pow(std::tan(std::numbers::pi / 4.0 + phi / 2.0), 2);
      last.nc = s.tanPhi > 1e-19 ? (last.nq - 1.0) / s.tanPhi : std::numbers::pi + 2.0;
      last.ng = 2.0 * (last.nq - 1.0) * s.tanPhi;
      last.sinPhi = std::sin(phi);
      last.tanPhi = s.tanPhi;
    }
    nq = last.nq, nc = last.nc, ng = last.ng, sinPhi = last.sinPhi;
  }
};

// The same formulas over intervals alone (a value's enclosure without its
// gradient) or with the gradient: T is Iv or Dv, and a term of the formula
// reading the sums `Reads` is an Iv or a DvOf<Reads>.
template <class T, unsigned Reads>
using Term = std::conditional_t<std::is_same_v<T, Iv>, Iv, DvOf<Reads>>;
inline Iv operator*(double c, Iv a) { return Scaled(a, c); }
inline Iv Val(Iv a) { return a; }
template <unsigned A>
Iv Val(const DvOf<A>& a) {
  return a.v;
}
inline Iv Exp(Iv a) { return IvExp(a); }
inline Iv Log(Iv a) { return IvLog(a); }
template <unsigned A>
DvOf<A> Exp(const DvOf<A>& a) {
  return DvExp(a);
}
template <unsigned A>
DvOf<A> Log(const DvOf<A>& a) {
  return DvLog(a);
}
template <class T>
Term<T, 0> Lift(double c) {
  if constexpr (std::is_same_v<T, Iv>) {
    return Point(c);
  } else {
    return Constant(c);
  }
}
template <class T, int K>
Term<T, 1u << K> VarOf(Iv box) {
  if constexpr (std::is_same_v<T, Iv>) {
    return box;
  } else {
    return Variable<K>(box);
  }
}

// The stand-ins' ln F = -(ln(b l) + ln q); false where q may reach 0 or
// the value or a partial is not proven finite.
template <class T, class Area, class Q>
bool LogStandFactor(const Area& area, const Q& q, T& factor) {
  if (!(Val(q).lo > 0)) return false;
  factor = Lift<T>(0.0) - (Log(area) + Log(q));
  if (!IvFinite(Val(factor))) return false;
  if constexpr (!std::is_same_v<T, Iv>)
    for (const Iv& g : factor.d)
      if (!IvFinite(g)) return false;
  return true;
}

// A falling convex polyline (a lower bound of N_gamma or N_q) over f's
// range, each operation rounded outwards: a piece's slope, its value at a
// point (the piece's line through its first vertex; the grid's cells are
// powers of two, so PieceOf places a point exactly), and its least and
// largest over a range of f (at the range's ends, as it falls). Left of 0
// it goes on along its first piece's line: the sand's stand-in reads f >= 0
// on every variant of its quadrant (each side's force is at least 0), so
// what the polyline is left of 0 bounds no variant, and the line keeps it
// convex and falling with one piece's slope there (a flat end put 0 into
// the slope's range over every box whose f reaches below 0, as the boxes
// around H = 0 of light rows acting both ways do).
inline Iv PieceSlope(const FallingConvexPolyline& g, std::size_t j) {
  return (Point(g.v[j + 1]) - Point(g.v[j])) / (Point(g.f[j + 1]) - Point(g.f[j]));
}
inline Iv PolylineAt(const FallingConvexPolyline& g, double x) {
  const std::size_t j = g.PieceOf(x);
  return Point(g.v[j]) + PieceSlope(g, j) * (Point(x) - Point(g.f[j]));
}
inline Iv PolylineOver(const FallingConvexPolyline& g, Iv f) {
  return {PolylineAt(g, f.hi).lo, PolylineAt(g, f.lo).hi};
}
// The polyline's generalised gradient over f's range: within the slopes
// of the pieces at the range's ends (convex, so they rise with f; the
// first piece's left of 0, every slope at most 0).
inline Iv PolylineSlopeOver(const FallingConvexPolyline& g, Iv f) {
  const double lo = PieceSlope(g, g.PieceOf(f.lo)).lo;
  // The piece right of f.hi where it lies on a vertex (the larger slope).
  std::size_t piece = g.PieceOf(f.hi);
  if (f.hi >= g.f[piece + 1] && piece + 2 < g.f.size()) ++piece;
  return {lo, PieceSlope(g, piece).hi};
}
inline Iv Polyline(const FallingConvexPolyline& g, Iv f) { return PolylineOver(g, f); }
template <unsigned A>
DvOf<A> Polyline(const FallingConvexPolyline& g, const DvOf<A>& f) {
  DvOf<A> r{PolylineOver(g, f.v), {}};
  const Iv slope = PolylineSlopeOver(g, f.v);
  PAD_STAND_IN_FOR_READS(A, k) r.d[k] = slope * f.d[k];
  return r;
}

// The smaller of two values: where either may be the one taken, the
// generalised gradient lies within the hull of both gradients (a partial
// only one of them has is 0 in the other).
inline Iv Smaller(Iv a, Iv b) { return {std::min(a.lo, b.lo), std::min(a.hi, b.hi)}; }
template <unsigned A, unsigned B>
DvOf<A | B> Smaller(const DvOf<A>& a, const DvOf<B>& b) {
  if (a.v.hi < b.v.lo) return {a.v, a.d};
  if (b.v.hi < a.v.lo) return {b.v, b.d};
  DvOf<A | B> r{Smaller(a.v, b.v), {}};
  PAD_STAND_IN_FOR_READS(A | B, k) r.d[k] = {std::min(a.d[k].lo, b.d[k].lo), std::max(a.d[k].hi, b.d[k].hi)};
  return r;
}

// |H| / |N| of the variants whose H lies within a quadrant of directions,
// x = s_B H_B/|N| >= 0 and y = s_L H_L/|N| >= 0 (s_B, s_L the quadrant's
// signs): G = hypot(max(x, 0), max(y, 0)) where x or y >= 0, else max(x, y),
// the largest u.(x, y) over the quadrant's unit vectors u. It is |H|/|N|
// within the quadrant, convex, and rises with x and with y (its generalised
// gradient lies within [0, 1] x [0, 1]): its range over a box is at the
// box's corners, and a row's derivative through it keeps its sign more
// often than through |H| itself.
inline double QuadrantForceAt(double x, double y) {
  return x >= 0 || y >= 0 ? std::hypot(std::max(x, 0.0), std::max(y, 0.0)) : std::max(x, y);
}
inline Iv QuadrantForce(Iv x, Iv y) {
  return {Down(Down(QuadrantForceAt(x.lo, y.lo))), Up(Up(QuadrantForceAt(x.hi, y.hi)))};
}
template <unsigned A, unsigned B>
DvOf<A | B> QuadrantForce(const DvOf<A>& x, const DvOf<B>& y) {
  DvOf<A | B> r{QuadrantForce(x.v, y.v), {}};
  // Where the box lies within the quadrant, x / hypot and y / hypot at their ends.
  Iv gx{0, 1}, gy{0, 1};
  if (x.v.lo > 0 && y.v.lo > 0) {
    gx = {Down(Down(x.v.lo / std::hypot(x.v.lo, y.v.hi))), std::min(1.0, Up(Up(x.v.hi / std::hypot(x.v.hi, y.v.lo))))};
    gy = {Down(Down(y.v.lo / std::hypot(y.v.lo, x.v.hi))), std::min(1.0, Up(Up(y.v.hi / std::hypot(y.v.hi, x.v.lo))))};
  }
  PAD_STAND_IN_FOR_READS(A & B, k) r.d[k] = gx * x.d[k] + gy * y.d[k];
  PAD_STAND_IN_FOR_READS(A & ~B, k) r.d[k] = gx * x.d[k];
  PAD_STAND_IN_FOR_READS(B & ~A, k) r.d[k] = gy * y.d[k];
  return r;
}
// A side's force over |N| on the variants of a quadrant: min(G, sqrt(2)
// own), the road's min(|H|, sqrt(2) |H_side|) / |N|, with `own` the side's
// component (s_side H_side / |N|) and `other` the other's. Where G is the
// smaller, own > other and G = hypot(own, other) (or own itself, other <
// 0), whose partial by own is at least c = 1/sqrt(2); elsewhere it is
// sqrt(2) own. So its generalised gradient lies within [c, sqrt(2)] by own
// and [0, c] by the other everywhere, and it rises with both: its range
// over a box is at the box's corners. Enclosed as one function, a row's
// derivative through it keeps its sign where the hull of G's [0, 1] and
// sqrt(2) (Smaller's) would not.
inline double SideForceAt(double own, double other) {
  return std::min(QuadrantForceAt(own, other), std::numbers::sqrt2 * own);
}
inline Iv SideForce(Iv own, Iv other) {
  return {Down(Down(SideForceAt(own.lo, other.lo))), Up(Up(SideForceAt(own.hi, other.hi)))};
}
template <unsigned A, unsigned B>
DvOf<A | B> SideForce(const DvOf<A>& own, const DvOf<B>& other) {
  DvOf<A | B> r{SideForce(own.v, other.v), {}};
  constexpr double c = std::numbers::sqrt2 / 2;
  const Iv gOwn{Down(c), Up(std::numbers::sqrt2)}, gOther{0.0, Up(c)};
  PAD_STAND_IN_FOR_READS(A & B, k) r.d[k] = gOwn * own.d[k] + gOther * other.d[k];
  PAD_STAND_IN_FOR_READS(A & ~B, k) r.d[k] = gOwn * own.d[k];
  PAD_STAND_IN_FOR_READS(B & ~A, k) r.d[k] = gOther * other.d[k];
  return r;
}

// D.3's stand-in per quadrant of H's directions: F = 1 / (b l q), q = (pi
// + 2) cu s_c i_c + q0, i_c = 0.5 (1 + sqrt(1 - |H| / (b l cu))), with |H|
// / |N| taken as QuadrantForce's G of x = s_B H_B/|N| and y = s_L H_L/|N|
// (forceSignB, forceSignL the quadrant's signs), and s_c = 1 + 0.2 min(b/l,
// l/b) as the road takes it (B' may pass L' within the box). G is |H| / |N| on
// the variants whose H lies within the quadrant (and at least 0 there); q
// falls as G rises (i_c falls with G |N| / (b l cu)), so on those variants the
// stand-in is at least the road's ratio, and it holds only where G stays
// below 0.4 and below the resistance b l cu / |N| (then so does the
// variant's own |H|, where the road's i_c is its formula's). G rises with x
// and with y: a row's derivative through it keeps its sign where it would
// not through hypot, whose generalised gradient near H = 0 is the unit disc.
// With shareMost, G |N| / (b l cu) is taken at most shareMost, which no
// variant's share passes: the same on every variant, and i_c stays smooth
// where the box's sums, each at its own extreme, would pass the resistance.
template <class T>
bool UndrainedQuadrantStandFactor(const D4Stand& p, const std::array<Iv, kRatioSums>& vars, T& factor) {
  const auto d = VarOf<T, 0>(vars[0]), eB = VarOf<T, 1>(vars[1]), eL = VarOf<T, 2>(vars[2]);
  const auto sB = VarOf<T, 3>(vars[3]), sL = VarOf<T, 4>(vars[4]);
  if (!(Val(d).lo > 0) || !(p.cu > 0) || !(p.q0 >= 0)) return false;
  const auto one = Lift<T>(1.0);
  const auto b = Lift<T>(p.width / 1000.0) - (2.0 * p.sB) * eB, l = Lift<T>(p.length / 1000.0) - (2.0 * p.sL) * eL;
  if (!(Val(b).lo > 0) || !(Val(l).lo > 0)) return false;
  const auto area = b * l;
  const auto slope = QuadrantForce(p.forceSignB * sB, p.forceSignL * sL);
  if (!(Val(slope).hi < 0.4 * (1 - 1e-9))) return false;
  auto share = slope * d / (p.cu * area);
  if (p.shareMost > 0 && p.shareMost < 1) share = Smaller(share, Lift<T>(p.shareMost));
  const auto rest = one - share;
  if (!(Val(rest).lo > 1e-9)) return false;
  const auto ic = 0.5 * (one + Exp(0.5 * Log(rest)));
  // s_c reads min(b/l, l/b): where either may be the smaller, its gradient lies within the hull of both.
  const auto sc = one + 0.2 * Smaller(b / l, l / b);
  const auto q = ((std::numbers::pi + 2.0) * p.cu) * (sc * ic) + Lift<T>(p.q0);
  return LogStandFactor(area, q, factor);
}

// Janbu's sand's stand-in of one side (sandSide): the ratio 1e6 |N| / (B'
// L' min(q_B, q_L)) is |N| F with ln F the larger of -(ln(b l) + ln
// q_side) over the sides, q_B = gamma' b N_gamma(f_B) / 2 + (q0 + a)
// N_q(f_B) - a (b = B'/1000, gamma' as the road takes it within the
// water's reach), f_B = h_B / (tan rho |N| (1 + a b l / |N|)), and q_L
// likewise with l; the larger of the two sides' stand-ins bounds the
// ratio, and each alone is smooth across the other side's pieces (one
// stand-in of both would take the hull of both gradients where either may
// govern). Each side is handed min(|H|, sqrt(2) |H_side|), which on the
// variants of a quadrant of H's directions is min(G, sqrt(2) s_side H_side
// / |N|) |N| (SideForce; the quadrant fixes the signs). N_gamma and N_q
// fall with f, and their polylines lie at or below them (q0 + a >= 0,
// gamma' b >= 0): on the quadrant's variants the stand-in is at least the
// road's ratio. Where f may pass the polylines' reach, false.
template <class T>
bool SandStandFactor(const D4Stand& p, const std::array<Iv, kRatioSums>& vars, T& factor) {
  const auto d = VarOf<T, 0>(vars[0]), eB = VarOf<T, 1>(vars[1]), eL = VarOf<T, 2>(vars[2]);
  const auto sB = VarOf<T, 3>(vars[3]), sL = VarOf<T, 4>(vars[4]);
  const double tr = p.tanRho, a = p.attraction;
  if (!(Val(d).lo > 0) || !(tr > 0) || !(a >= 0) || !(p.q0 + a >= 0) || !p.sandNgamma || !p.sandNq) return false;
  const auto one = Lift<T>(1.0);
  const auto b = Lift<T>(p.width / 1000.0) - (2.0 * p.sB) * eB, l = Lift<T>(p.length / 1000.0) - (2.0 * p.sL) * eL;
  if (!(Val(b).lo > 0) || !(Val(l).lo > 0)) return false;
  const auto area = b * l;
  // tan rho (1 + a A' / |N|): the hold over |N|.
  Term<T, 0b111> hold = Lift<T>(tr);
  if (a > 0) hold = tr * (one + a * (area / d));
  const auto x = p.forceSignB * sB, y = p.forceSignL * sL;
  const double reach = std::min(p.sandNgamma->End(), p.sandNq->End());
  // gamma' times a side (b or l, in m) as the road takes it: within the water's reach it reads the side.
  const double w = std::min(p.water, p.depth), g = p.sandGamma;
  auto weight = [&](const auto& side, auto& out) {
    if (w > 0) {
      out = (g - 10.0) * side;
    } else if (Down(1000.0 * Val(side).lo) > -w) {
      out = (g - 10.0) * side - Lift<T>(10.0 * w / 1000.0);
    } else if (Up(1000.0 * Val(side).hi) <= -w) {
      out = g * side;
    } else {
      return false;
    }
    return Val(out).lo >= 0;
  };
  // ln F as -(ln b + ln l + ln q): each partial of ln(b l) by e_B or e_L
  // reads its own side alone, where that of ln(b l) as one would take the
  // other side's range into it.
  auto byCapacity = [&](const auto& weighs, const auto& f) {
    if (!(Val(f).hi < reach)) return false;
    const auto q = 0.5 * (weighs * Polyline(*p.sandNgamma, f)) + (p.q0 + a) * Polyline(*p.sandNq, f) - Lift<T>(a);
    if (!(Val(q).lo > 0)) return false;
    factor = Lift<T>(0.0) - ((Log(b) + Log(l)) + Log(q));
    if (!IvFinite(Val(factor))) return false;
    if constexpr (!std::is_same_v<T, Iv>)
      for (const Iv& partial : factor.d)
        if (!IvFinite(partial)) return false;
    return true;
  };
  if (p.sandSide == kSandSideB) {
    Term<T, 1u << 1> wB;
    return weight(b, wB) && byCapacity(wB, SideForce(x, y) / hold);
  }
  Term<T, 1u << 2> wL;
  return weight(l, wL) && byCapacity(wL, SideForce(y, x) / hold);
}

// D.4's stand-in's ln F and its partials likewise; false where the formula
// is not proven smooth and positive over the box (or the water's reach
// below the base is straddled). On Janbu's sand, SandStandFactor.
template <class T>
bool D4StandFactor(const D4Stand& p, const std::array<Iv, kRatioSums>& vars, T& factor) {
  if (p.undrained) return UndrainedQuadrantStandFactor(p, vars, factor);
  if (p.sandNgamma) return SandStandFactor(p, vars, factor);
  const auto d = VarOf<T, 0>(vars[0]), eB = VarOf<T, 1>(vars[1]), eL = VarOf<T, 2>(vars[2]);
  const auto sB = VarOf<T, 3>(vars[3]), sL = VarOf<T, 4>(vars[4]);
  const DrainedSoil& soil = p.soil;
  // Every term's factor at least 0 (N_gamma with tan phi).
  if (!(Val(d).lo > 0) || !(soil.tanPhi >= 0)) return false;
  const auto one = Lift<T>(1.0);
  const auto b = Lift<T>(p.width / 1000.0) - (2.0 * p.sB) * eB, l = Lift<T>(p.length / 1000.0) - (2.0 * p.sL) * eL;
  if (!(Val(b).lo > 0) || !(Val(l).lo > 0)) return false;
  const auto rho = b / l, area = b * l;
  // |H| / hold = (u.H / |N|) / (cos w (1 + A' c / (tan phi |N|))).
  const auto slope = (p.uB / p.cosW) * sB + (p.uL / p.cosW) * sL;
  const double tanPhi = soil.tanPhi, nq = p.nq, nc = p.nc, ng = p.ng;
  Term<T, kAllSums> share = slope;
  if (tanPhi > 1e-19 && soil.cohesion != 0) {
    const auto grow = one + (soil.cohesion / tanPhi) * (area / d);
    if (!(Val(grow).lo > 0)) return false;
    share = slope / grow;
  }
  const auto base = one - share;
  if (!(Val(base).lo > 0)) return false;
  const auto m = (2.0 * rho + one + p.k2 * (one - rho)) / (one + rho);
  const auto iq = Exp(m * Log(base)), ig = iq * base;
  const auto ic = tanPhi > 1e-19 ? iq - (1.0 / (nc * tanPhi)) * (one - iq) : iq;
  const auto sq = one + p.sinPhi * rho, sg = one - 0.3 * rho;
  const auto sc = (1.0 / (nq - 1.0 > 1e-19 ? nq - 1.0 : 1.0)) * (nq * sq - one);
  if (!(Val(sg).lo > 0)) return false;
  // The overburden and the soil's weight below the base as the road takes them (the latter may read B').
  const SoilOverburden o = DrainedOverburden(soil.gamma, p.depth, p.water, 1.0);
  const double w = std::min(p.water, p.depth);
  Term<T, 1u << 1> gammaBelow = Lift<T>(soil.gamma);
  if (w > 0) {
    gammaBelow = Lift<T>(o.gammaBelow);
  } else if (Down(1000.0 * Val(b).lo) > -w) {
    gammaBelow = Lift<T>(soil.gamma - 10.0) - (10.0 * w / 1000.0) * (one / b);
  } else if (!(Up(1000.0 * Val(b).hi) <= -w)) {
    return false;
  }
  if (!(soil.cohesion >= 0) || !(o.q >= 0) || !(Val(gammaBelow).lo >= 0)) return false;
  const auto q = (soil.cohesion * nc) * (sc * ic) + (o.q * nq) * (sq * iq) + (0.5 * ng) * (gammaBelow * b * sg * ig);
  return LogStandFactor(area, q, factor);
}

// D4StandFactor's value and partials enclosed as the hull of their
// enclosures over the box cut in two along each of the sums of `halved` (a
// bit per sum; 2^n parts for n bits). Each operation's enclosure over a
// narrower range lies within its enclosure over the wider one, so the hull
// lies within the whole box's, and it is mostly much narrower: the formula
// reads each sum in several terms (b and l in the area, the shape factors
// and the ratio; q and its partials taken apart in ln q's), whose
// enclosures, each at its own extreme, lose less over a narrower range.
// Over a wide box of many light rows the partials' enclosure over the
// whole is some five times their true range.
inline bool D4StandFactorOverHalves(const D4Stand& p, const std::array<Iv, kRatioSums>& vars, unsigned halved,
                                    Dv& factor) {
  if (halved == 0) return D4StandFactor(p, vars, factor);
  std::array<std::array<Iv, 2>, kRatioSums> halves;
  for (std::size_t t = 0; t < std::size_t(kRatioSums); ++t) {
    // Any cut within the range leaves the two halves covering it.
    const double cut = std::clamp(0.5 * (vars[t].lo + vars[t].hi), vars[t].lo, vars[t].hi);
    halves[t] = {Iv{vars[t].lo, cut}, Iv{cut, vars[t].hi}};
  }
  const unsigned count = 1u << std::popcount(halved);
  for (unsigned c = 0; c < count; ++c) {
    std::array<Iv, kRatioSums> part = vars;
    for (unsigned t = 0, bit = 0; t < unsigned(kRatioSums); ++t)
      if ((halved >> t) & 1u) part[t] = halves[t][(c >> bit++) & 1u];
    Dv f;
    if (!D4StandFactor(p, part, f)) return false;
    if (c == 0) {
      factor = f;
      continue;
    }
    factor.v = {std::min(factor.v.lo, f.v.lo), std::max(factor.v.hi, f.v.hi)};
    for (std::size_t t = 0; t < std::size_t(kRatioSums); ++t)
      factor.d[t] = {std::min(factor.d[t].lo, f.d[t].lo), std::max(factor.d[t].hi, f.d[t].hi)};
  }
  return true;
}

// The arcs of directions of H the bound by the mean value takes apart.
constexpr int kMeanValueArcs = 8;

// The arcs of directions of H of the bound by the mean value, each worked
// out once: centre j at (2 j + 1) pi / kMeanValueArcs, the direction u and
// cos of the half-width w (a little less), and cos^2 of the angle from B at
// its largest over the arc (1 where the arc holds the B axis).
struct MeanValueArc {
  double centre = 0, uB = 1, uL = 0, cosW = 1, k2 = 1;
  // The quadrant of directions the arc is one half of (the sand's
  // stand-ins take a quadrant each): its centre and the signs of H_B and H_L.
  double quadrantCentre = 0, quadrantSignB = 1, quadrantSignL = 1;
};
static_assert(kMeanValueArcs == 8, "two arcs a quadrant");
// The arc of centre c (at least its half-width w) and half-width w: its
// direction, cos w (a little less) and cos^2 of the angle from B at its
// largest over it (1 where it holds the B axis).
inline MeanValueArc ArcAround(double c, double w) {
  const double lo = c - w, hi = c + w;
  const bool holdsAxis =
      std::floor(lo / std::numbers::pi) != std::floor(hi / std::numbers::pi) || std::fmod(lo, std::numbers::pi) == 0;
  MeanValueArc a;
  a.centre = c, a.uB = std::cos(c), a.uL = std::sin(c), a.cosW = std::cos(w) * (1 - 1e-12);
  a.k2 = holdsAxis ? 1.0 : std::min(1.0, std::max(std::pow(std::cos(lo), 2), std::pow(std::cos(hi), 2)) + 1e-12);
  return a;
}
inline const MeanValueArc& MeanValueArcOf(int j) {
  static const auto arcs = [] {
    std::array<MeanValueArc, kMeanValueArcs> a;
    const double w = std::numbers::pi / kMeanValueArcs;
    for (int i = 0; i < kMeanValueArcs; ++i) {
      const double quadrant = (2 * (i / 2) + 1) * std::numbers::pi / 4;
      a[size_t(i)] = ArcAround((2 * i + 1) * w, w);
      a[size_t(i)].quadrantCentre = quadrant;
      a[size_t(i)].quadrantSignB = std::cos(quadrant) > 0 ? 1.0 : -1.0;
      a[size_t(i)].quadrantSignL = std::sin(quadrant) > 0 ? 1.0 : -1.0;
    }
    return a;
  }();
  return arcs[size_t(j)];
}

// std::remainder(x, 2 pi), the same double, for the angles the bound takes
// apart (within two turns of 0): a turn taken off or added is exact there
// (Sterbenz), and only the rest (ties, 0 with its sign, and beyond) asks
// the library's dearer remainder.
inline double RemainderOfTurn(double x) {
  constexpr double kTurn = 2 * std::numbers::pi;
  const double r = x > std::numbers::pi ? x - kTurn : x < -std::numbers::pi ? x + kTurn : x;
  return std::fabs(r) < std::numbers::pi && r != 0 ? r : std::remainder(x, kTurn);
}

// The span of directions of the H of a box of H_B/|N| and H_L/|N|, as its
// centre and half-width (a little more; less than pi / 2): false where the
// box holds H = 0 and so every direction.
inline bool DirectionSpan(Iv hB, Iv hL, double& mid, double& half) {
  if (hB.lo <= 0 && hB.hi >= 0 && hL.lo <= 0 && hL.hi >= 0) return false;
  const double centre = std::atan2((hL.lo + hL.hi) / 2, (hB.lo + hB.hi) / 2);
  double least = std::numeric_limits<double>::infinity(), most = -least;
  for (double x : {hB.lo, hB.hi})
    for (double y : {hL.lo, hL.hi}) {
      const double a = RemainderOfTurn(std::atan2(y, x) - centre);
      least = std::min(least, a), most = std::max(most, a);
    }
  mid = centre + (least + most) / 2, half = (most - least) / 2 + 1e-9;
  return true;
}

// D.4's stand-in narrowed to the directions of a part of its box (`hB`,
// `hL` its ranges of H_B/|N| and H_L/|N|): the arc's overlap with the
// part's span, over which |H| <= u.H / cos w and k^2 lie closer to the
// variants' own. False where no variant of the part has its H within the
// stand-in's arc (then it bounds none of them).
inline bool NarrowedToPart(D4Stand& p, Iv hB, Iv hL) {
  double mid = 0, half = 0;
  if (!DirectionSpan(hB, hL, mid, half)) return true;
  // The part's span less than pi / 2 each side and the arc's at most pi / 8
  // each side, so no turn taken off or added brings them nearer.
  const double a = RemainderOfTurn(mid - p.arcCentre);
  const double lo = std::max(-p.arcHalf, a - half), hi = std::min(p.arcHalf, a + half);
  if (lo > hi) return false;
  if (hi - lo >= 2 * p.arcHalf) return true;
  const MeanValueArc arc = ArcAround(p.arcCentre + (lo + hi) / 2, (hi - lo) / 2);
  p.arcCentre = arc.centre, p.arcHalf = (hi - lo) / 2;
  p.uB = arc.uB, p.uL = arc.uL, p.cosW = arc.cosW, p.k2 = arc.k2;
  return true;
}

}  // namespace pad_stand_in

#undef PAD_STAND_IN_FOR_READS
