#pragma once
// The arithmetic the foundations' bounds of the search over factor variants
// share: ranges, the largest ratio of two sums linear in the factors over a
// box of factors, and the effective extent of a range of eccentricities.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <span>
#include <utility>
#include <type_traits>
#include <vector>

#include "platform/core/services.h"

// What the road's float sums may differ from the bound's double ones.
inline constexpr double kBoundRelative = 1e-6;
inline constexpr double kBoundAbsolute = 1e-9;
// What a probed variant is taken to reach, less its rounding.
inline constexpr double kReachTolerance = 1e-5;

// The values of a section record a bound follows: M, V, N and M2, with the
// columns of their largest and their smallest value.
inline constexpr int kSectionComponents = 4;
inline constexpr int kSectionMaxColumn[kSectionComponents] = {1, 7, 11, 15};
inline constexpr int kSectionMinColumn[kSectionComponents] = {4, 9, 13, 17};

// A hash of the eccentricities a bound keeps its unit pressures at: their
// bits mixed (the library's hash of a double runs a byte-wise hash, and the
// bounds look unit pressures up many times per branch). 0 and -0 are one key.
struct EccentricityHash {
  size_t operator()(double e) const {
    const std::uint64_t bits = e == 0 ? 0 : std::bit_cast<std::uint64_t>(e);
    const std::uint64_t mixed = bits * 0x9e3779b97f4a7c15ULL;
    return static_cast<size_t>(mixed ^ (mixed >> 29));
  }
};

// The rows' terms of a sum (or their factors' ends), in the rows' order.
using Terms = std::span<const double>;

struct BoundRange {
  double lo = 0, hi = 0;
};

// Two rows' values side by side: the bounds' passes over a box's rows take
// two rows at a time, and the two halves of a sum need not wait for one another.
using RowPair = double __attribute__((vector_size(16)));
inline RowPair LoadRowPair(const double* p) {
  RowPair v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline RowPair BothRows(double v) { return RowPair{v, v}; }
inline RowPair RowPairMax(RowPair a, RowPair b) { return a < b ? b : a; }
inline RowPair RowPairAbs(RowPair v) {
  using Bits = long long __attribute__((vector_size(16)));
  constexpr long long kMagnitude = 0x7fffffffffffffffLL;
  return reinterpret_cast<RowPair>(reinterpret_cast<Bits>(v) & Bits{kMagnitude, kMagnitude});
}

// A largest value whose bound (with its tolerance) stays at or below the
// kept one, or below one some variant is known to reach, cannot change; a
// smallest one likewise.
inline bool BoundLargestStays(double hi, double tolerance, double kept, double reached) {
  return hi + tolerance <= kept || hi + tolerance < reached;
}
// A ratio above 1 shows its warning with the first variant that keeps it:
// a branch whose bound may pass 1 before the kept ratio does may hold that
// variant, and passing it over for a later one that reaches more would show
// the warning later, perhaps after another. Only the kept ratio closes it.
inline bool BoundRatioStays(double hi, double kept, double reached) {
  return hi <= kept || (hi < reached && (hi <= 1 || kept > 1));
}
inline bool BoundSmallestStays(double lo, double tolerance, double kept, double reached) {
  return lo - tolerance > kept || lo - tolerance > reached;
}

// A section value's range over a branch's box `v` (its terms of the given
// size) against the kept largest and smallest and what probed variants
// reach. A value the branching row leaves untouched has its largest decided
// by the row's first branch and its smallest by its second (the search keeps
// the first of equal values), so the twin's end is not asked.
inline bool SectionValueStays(BoundRange v, double size, bool untouched, bool secondBranch, double keptMax,
                              double keptMin, double reachedMax, double reachedMin) {
  const double tolerance = kBoundRelative * size + kBoundAbsolute;
  if (!(untouched && secondBranch) && !BoundLargestStays(v.hi, tolerance, keptMax, reachedMax)) return false;
  return (untouched && !secondBranch) || BoundSmallestStays(v.lo, tolerance, keptMin, reachedMin);
}

// The largest (a0 + sum a_i x_i) / (d0 + sum d_i x_i) over x_i within
// [lo_i, hi_i], where the denominator is at least dMin > 0 (Dinkelbach's
// iteration). F(l) = max (A - l D) over the box is found row by row, and
// A/D <= l + F(l)/dMin holds for every x: a proven bound after any pass.
// `x` receives the last maximiser (a variant).
double MaxLinearRatio(double a0, double d0, Terms a, Terms d, Terms lo, Terms hi, double dMin, std::vector<double>& x);
// MaxLinearRatio started from the variant `x` holds (each factor taken
// into its row's range; the box's least corner where it holds none for
// these rows): a start near the maximiser, such as the last one of a box
// that holds this one, spares the iteration its first passes.
double MaxLinearRatioFrom(double a0, double d0, Terms a, Terms d, Terms lo, Terms hi, double dMin,
                          std::vector<double>& x);

// The largest (a0 + a.x) / (d0 + d.x) over the variants x of the box [lo,
// hi] where g0 + g.x >= 0 (d0 + d.x at least dMin > 0 over the box), or a
// bound of it. For every mu >= 0 such a variant's ratio is at most (a0 + a.x
// + mu (g0 + g.x)) / (d0 + d.x), whose largest over the whole box
// MaxLinearRatio bounds; that falls with mu while the maximiser lies where
// g is negative. The maximiser at mu gives the line of its own ratio in mu,
// below that bound at every mu: the next mu is the least where each line
// found lies a millionth below `target` (so that the bound there lies
// clear of it where that maximiser stays). It ends where a bound reaches
// `target` or the lines show that none can, after five bounds at most: the
// least bound found is returned.
double MaxLinearRatioWhere(double a0, Terms a, double d0, Terms d, double g0, Terms g, Terms lo, Terms hi, double dMin,
                           double target);

// The range of (a0 + sum a_i x_i) / (d0 + sum d_i x_i) over the box, both
// ends by MaxLinearRatio; the maximisers of the largest and then of the
// least value are appended to `vertices` when it is given.
BoundRange LinearRatioRange(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                            std::vector<std::vector<double>>* vertices);

// LinearRatioRange with each end's iteration started from a variant, `most`
// for the largest and `least` for the least value (each factor taken into
// its row's range; the box's least, or largest, corner where it holds none
// for these rows), each left holding its end's maximiser. Each pass bounds
// the ratio whatever it starts from; a start near the maximiser, such as the
// last one of a box overlapping this one, spares the iteration its first
// passes.
BoundRange LinearRatioRangeFrom(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                                std::vector<double>& most, std::vector<double>& least);

// The largest |(a0 + sum a_i x_i) / (d0 + sum d_i x_i)| over the box (at
// least 0; the larger of LinearRatioRange's ends). A test that rejects a
// value rejects every larger one: as soon as the iteration meets a value
// that some variant reaches and `rejects` rejects, that value is returned
// (the bound, never below it, would be rejected too).
double LargestAbsLinearRatio(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                             const std::function<bool(double)>& rejects);

// The largest (a0 + sum a_i x_i) / (atZero - perH (h0 + sum h_i x_i)) over
// the box: a load over a capacity that falls linearly with the load's own
// H. Infinite where that capacity may reach 0 within the box. With
// `rejects`, a value some variant reaches that it rejects is returned as
// soon as it is met (as LargestAbsLinearRatio's).
double MaxRatioOverFallingLine(double a0, Terms a, double atZero, double perH, double h0, Terms h, Terms lo, Terms hi,
                               const std::function<bool(double)>* rejects = nullptr);

// Whether c0 + sum c_i x_i < 0 holds for every x of the box where g0 + sum
// g_i x_i >= 0: true when some mu >= 0 puts (c + mu g) below 0 over the whole
// box (its largest value, a convex function of mu, is taken at its least),
// or when g stays below 0 on the box.
bool LinearBelowZeroWhere(double c0, Terms c, double g0, Terms g, Terms lo, Terms hi);
// As LinearBelowZeroWhere, and where that does not show it, for the
// variants alone (each x_i at lo_i or hi_i): a 0-1 knapsack over the rows
// whose term and half-space pull apart, solved by branch and bound over them
// in the order of their rate (Horowitz and Sahni), each branch closed by
// Dantzig's bound (the continuous box's largest, one row between its ends).
// False where a variant of the half-space reaches 0 (less the test's margin)
// or `nodes` branches did not show it.
bool LinearBelowZeroWhereOnVariants(double c0, Terms c, double g0, Terms g, Terms lo, Terms hi, int nodes);
// The branches the footings' bounds give that knapsack, at most: fewer cost
// more than they close on long undrained combinations (a pad of 1,000 rows
// on D.3 closes enough more boxes with 200,000 than with 20,000 to pay).
inline constexpr int kVariantKnapsackNodes = 200000;

// The variant (each x_i at lo_i or hi_i) of the largest c0 + sum c_i x_i
// where g0 + sum g_i x_i >= 0, by the knapsack of
// LinearBelowZeroWhereOnVariants: the best one its first `nodes` branches
// meet (false where they meet none).
bool BestVariantWhere(double c0, Terms c, double g0, Terms g, Terms lo, Terms hi, int nodes, std::vector<double>& x);

// LinearBelowZeroWhere with a multiplier `hint` >= 0 thought to lie just
// beyond the best (negative: none). Where phi's slope beyond the hint is
// not negative (so the test's own multiplier lies at or below it) and the
// sum at the hint lies below 0 by more than the test's margin with room for
// the rounding of both, true is told after one walk over the rows;
// otherwise the answer is LinearBelowZeroWhere's, so it is the same answer
// in either case. `at`, when given, receives the multiplier the answer was
// shown at (0 where g stays below 0): a hint for a like test.
bool LinearBelowZeroWhereNear(double hint, double c0, Terms c, double g0, Terms g, Terms lo, Terms hi, double* at);

// The multiplier LinearBelowZeroWhere takes: from `slope` (< 0) at mu = 0 a
// convex piecewise-linear function's slope rises by `rise` (>= 0) at each
// turn's `at` (> 0). Returns the turn at which the walk over the turns in
// the order of at, summing the rises as it goes, first reaches a slope of at
// least 0 (the last turn's at where it never does, 0 without turns). Found
// by a weighted selection in O(k); where its sums lie within their rounding
// of 0 about that turn, the sorted walk itself decides (and sorts `turns`),
// so the answer is always the walk's.
double SlopeTurn(double slope, std::span<std::pair<double, double>> turns);

// SlopeTurn by the walk itself: the turns sorted by at (of equal at, by
// rise), the slope summed as it goes. O(k log k).
double SlopeTurnByWalk(double slope, std::span<std::pair<double, double>> turns);

// A line a + b x.
struct BoundLine {
  double a = 0, b = 0;
  double At(double x) const { return a + b * x; }
};

// Points at or above a function known at x_0 < ... < x_m (values g_j) that
// between two neighbours is either linear (`linear[j]` for the cell from x_j
// to x_j+1) or monotone: a linear cell keeps its ends, a monotone one lifts
// both to the larger end (a point between two cells takes the higher of the
// two), so that the polyline through the points is never below the function. With `sign` -1 the points lie at or below
// it instead (their values are then -g lifted: negate the lines found over them).
void StepPointsAbove(Terms x, Terms g, const std::vector<bool>& linear, double sign, std::vector<double>& px,
                     std::vector<double>& py);

// The lines through the edges of the upper hull of the points (px, py),
// sorted by px: each lies at or above every point, so over the points' range
// at or above a function the points lie above (StepPointsAbove). In falling
// slope; one level line where the points share one x.
std::vector<BoundLine> UpperHullLines(Terms px, Terms py);
// The same into `lines`, whose room serves again.
void UpperHullLines(Terms px, Terms py, std::vector<BoundLine>& lines);

// The least of `value` over the lines (at least one), for a value convex
// along them in their order: a bound n (a + b e) <= n g(e) with n >= 0 over
// a box, maximised over the box, is. Each line's value is a proven bound on
// its own, so a value that is not quite convex only costs tightness.
template <class Value>
double LeastOverLines(const std::vector<BoundLine>& lines, Value value) {
  // A convex sequence: halve the range towards its least by comparing neighbours.
  size_t lo = 0, hi = lines.size() - 1;
  while (hi - lo > 2) {
    const size_t mid = lo + (hi - lo) / 2;
    if (value(lines[mid]) <= value(lines[mid + 1])) {
      hi = mid + 1;
    } else {
      lo = mid + 1;
    }
  }
  double least = std::numeric_limits<double>::infinity();
  for (size_t j = lo; j <= hi; ++j) least = std::min(least, value(lines[j]));
  return least;
}

// A variant `x` improved row by row from its value `best`: each row that
// `flip(t, x[t])` moves to its other factor (false where the row has one
// factor) is kept there while `value(x)` rises above the best, else put
// back; at most `sweeps` sweeps, the last one that raised nothing. A variant
// near the largest value lets branches close from a search's start. Returns
// the best value; `x` is left at the variant that reached it.
template <class Variant, class Flip, class Value>
double ClimbRowByRow(Variant& x, double best, int sweeps, Flip flip, Value value) {
  for (int sweep = 0; sweep < sweeps; ++sweep) {
    bool rose = false;
    for (size_t t = 0; t < x.size(); ++t) {
      const auto was = x[t];
      if (!flip(t, x[t])) continue;
      TvxPollCalculation();
      if (const double now = value(x); now > best) {
        best = now, rose = true;
      } else {
        x[t] = was;
      }
    }
    if (!rose) break;
  }
  return best;
}

// ClimbRowByRow over rows whose factors lie between `lo` and `hi` (a row of
// one factor stays), each flip to the row's other end.
template <class Bounds, class Value>
double ClimbBetween(std::vector<double>& x, const Bounds& lo, const Bounds& hi, Value value) {
  return ClimbRowByRow(
      x, value(x), 4,
      [&](size_t i, double& f) {
        if (lo[i] == hi[i]) return false;
        f = f == lo[i] ? hi[i] : lo[i];
        return true;
      },
      value);
}

// For the bearing and then the sliding ratio, `climb(x, bearing)` from the
// probe x of the largest ratio (`reaches(x, bearing, sliding)`), if any lies
// above -infinity: where a climb from the probes starts.
template <class Probes, class Reaches, class Climb>
void ClimbFromBestProbes(const Probes& probes, Reaches reaches, Climb climb) {
  for (bool bearing : {true, false}) {
    const typename Probes::value_type* best = nullptr;
    double most = -std::numeric_limits<double>::infinity();
    for (const auto& x : probes) {
      double b = 0, s = 0;
      reaches(x, b, s);
      if (const double v = bearing ? b : s; v > most) most = v, best = &x;
    }
    if (best) climb(*best, bearing);
  }
}

// A variant near the largest of a value that rises with two sums a and b
// (|N| and |H| along one direction, where the largest bearing ratio lies at
// the largest |N| that still pushes |H| beyond the sliding resistance: a
// knapsack, whose best variants a climb row by row does not reach). Each
// row moves the sums by (da, db) from its first factor to its second. A row
// that raises both stands at its second factor, one that raises neither at
// its first; the rest trade one sum for the other, and taken each to the
// side that raises a + lambda b while lambda grows from 0 they walk the
// upper chain of the variants' (a, b), one row at a time. Around the best
// variant of the chain the `core` rows turned last before it and the
// `core` after it are tried in every combination (in Gray code's order, one
// row turned at a time), the others as at that variant. `turn(i, second)`
// moves row i to its second factor (or back to its first) and `value()` is
// the variant's value as it then stands: every row starts at its first
// factor. Returns, for each row, whether the best variant met holds it at
// its second factor. `core` at most 31 (2^(2 core) variants).
template <class Turn, class Value>
std::vector<char> BestOnTradeChain(const std::vector<double>& da, const std::vector<double>& db, size_t core, Turn turn,
                                   Value value) {
  const size_t n = da.size();
  std::vector<char> second(n, 0);
  std::vector<size_t> trades;
  for (size_t i = 0; i < n; ++i) {
    if (da[i] > 0 || (da[i] == 0 && db[i] > 0)) second[i] = 1, turn(i, true);
    if ((da[i] > 0 && db[i] < 0) || (da[i] < 0 && db[i] > 0)) trades.push_back(i);
  }
  // The rate |da/db| at which each trade turns, as |da_i db_j| against |da_j db_i| (no division).
  std::stable_sort(trades.begin(), trades.end(), [&](size_t i, size_t j) {
    return std::fabs(da[i]) * std::fabs(db[j]) < std::fabs(da[j]) * std::fabs(db[i]);
  });
  double best = value();
  size_t at = 0;
  for (size_t k = 0; k < trades.size(); ++k) {
    const size_t i = trades[k];
    second[i] = !second[i];
    turn(i, second[i] != 0);
    if (const double v = value(); v > best) best = v, at = k + 1;
  }
  for (size_t k = trades.size(); k > at; --k) {
    const size_t i = trades[k - 1];
    second[i] = !second[i];
    turn(i, second[i] != 0);
  }
  std::vector<char> kept = second;
  const size_t from = at > core ? at - core : 0, to = std::min(trades.size(), at + core);
  for (std::uint64_t g = 1; g < (std::uint64_t{1} << (to - from)); ++g) {
    const size_t i = trades[from + static_cast<size_t>(std::countr_zero(g))];
    second[i] = !second[i];
    turn(i, second[i] != 0);
    if (const double v = value(); v > best) best = v, kept = second;
  }
  return kept;
}

// The soil check takes a resultant whose eccentricity (m) is below this as
// centred (|e| below 0.01 mm is 0).
constexpr double kSnappedEccentricity = 1e-5;

// One eccentricity (m) as the soil check snaps it.
inline double SnapEccentricity(double e) { return std::fabs(e) < kSnappedEccentricity ? 0.0 : e; }

// A range of eccentricities (m) as the soil check snaps each of them.
BoundRange SnapBoundEccentricity(BoundRange e);

// The effective extent (mm) over a range of eccentricities: it falls with |e|.
BoundRange EffectiveExtent(double extent, BoundRange e);

// The effects of the longest list of open rows a bound has gathered (the
// whole combination's, at its start). A branch's open rows are the rows after
// it, the end of that list, so they are found there without a look-up each.
template <class Effect>
struct OpenRowMemo {
  std::vector<const void*> cases;
  std::vector<const Effect*> effects;
};

// A node's open rows: each row's effect and its factor range, in the rows'
// order. False when a row's effect could not be worked out (no bound then).
template <class OpenRows, class Node, class Lookup, class Effect>
bool GatherOpenRows(const OpenRows& open, Node& node, Lookup effectOf, OpenRowMemo<Effect>& memo) {
  node.rows.clear(), node.lo.clear(), node.hi.clear();
  const size_t k = open.size(), known = memo.cases.size();
  bool tail = k <= known;
  for (size_t i = 0; tail && i < k; ++i) tail = open[i].loadCase == memo.cases[known - k + i];
  for (size_t i = 0; i < k; ++i) {
    const auto& row = open[i];
    const Effect* e = tail ? memo.effects[known - k + i] : effectOf(row.loadCase);
    if (!e->valid) return false;
    node.rows.push_back(e);
    node.lo.push_back(row.lo);
    node.hi.push_back(row.hi);
  }
  if (k > known) {
    memo.cases.assign(k, nullptr), memo.effects.assign(node.rows.begin(), node.rows.end());
    for (size_t i = 0; i < k; ++i) memo.cases[i] = open[i].loadCase;
  }
  return true;
}

// base + sum c_i x_i over the box: its range, and in `size` the size of its
// terms (what the road's float sums may differ by grows with it).
inline BoundRange LinearSumRange(double base, Terms c, Terms lo, Terms hi, double& size) {
  BoundRange r{base, base};
  size = std::fabs(base);
  for (size_t i = 0; i < c.size(); ++i) {
    if (c[i] == 0) continue;
    const double a = c[i] * lo[i], b = c[i] * hi[i];
    r.lo += std::min(a, b);
    r.hi += std::max(a, b);
    size += std::max(std::fabs(a), std::fabs(b));
  }
  return r;
}

// One column of a list's rows (a term c_i per row with its factors' range
// [lo_i, hi_i]) summed from a row to the list's end: a view of the list's
// end (a branch's open rows) finds its sums there instead of walking its
// rows. `lo`, `hi` and `size` are LinearSumRange's parts (sum of the least
// and of the largest c_i x_i, and of the larger |c_i x_i|); `reach` is sum
// |c_i| max(|lo_i|, |hi_i|) and `atLo`, `atHi` sum c_i lo_i and sum c_i hi_i
// (the ratio bounds' sizes and corners). Summed from the end, their rounding
// differs from a walk's by far less than the bounds' margins.
struct ColumnTailSums {
  double lo = 0, hi = 0, size = 0;
  double reach = 0, atLo = 0, atHi = 0;
};
// The sums from each row to the end, and the empty end's zeros last.
void ColumnTailSumsOf(Terms c, Terms lo, Terms hi, std::vector<ColumnTailSums>& tails);

// LinearSumRange of base + a column's tail.
inline BoundRange TailSumRange(double base, const ColumnTailSums& tail, double& size) {
  size = std::fabs(base) + tail.size;
  return {base + tail.lo, base + tail.hi};
}

// LinearRatioRange and LargestAbsLinearRatio with the sizes and corners at
// their start taken from the numerator's and the denominator's tail sums.
BoundRange LinearRatioRange(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                            std::vector<std::vector<double>>* vertices, const ColumnTailSums& aTail,
                            const ColumnTailSums& dTail);
double LargestAbsLinearRatio(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                             const std::function<bool(double)>& rejects, const ColumnTailSums& aTail,
                             const ColumnTailSums& dTail);

// The sums a ratio's iteration (Dinkelbach's) takes at each pass over the
// rows of a list's end, without a walk over them: for the rows from `from`
// on, sum sign a_i x_i and sum d_i x_i where each x_i is hi_i where sign
// a_i - lambda d_i > 0 and lo_i otherwise (the box's maximiser of A - lambda
// D). A row of d_i > 0 takes hi_i where lambda lies below sign a_i / d_i, one
// of d_i < 0 where it lies above, so per sign of d_i the rows are kept by
// that key in a tree over the keys' order, one version per end of the list
// (each row adds a path to the version after it). Near a key the row's term
// of A - lambda D is near 0, so either end serves there: the iteration's
// value is still some variant's, and its bound holds with the iteration's
// slack for the sums' rounding.
class TailRatioSums {
 public:
  void Build(Terms a, Terms d, Terms lo, Terms hi);
  size_t Rows() const { return m_rows; }
  // The parts of the sums from the rows that take hi_i (sum sign a_i (hi_i
  // - lo_i), sum d_i (hi_i - lo_i)); the rest is the tail's sum at lo.
  void RaisedSums(size_t from, double sign, double lambda, double& A, double& D) const;

 private:
  struct Tree {
    struct Node {
      int left = 0, right = 0;
      double a = 0, d = 0;
    };
    std::vector<double> keys;
    std::vector<Node> nodes;
    std::vector<int> roots;
    int Insert(int root, size_t lo, size_t hi, size_t at, double a, double d);
    // The sums of the places from `at` on, or below it, in one version.
    void SumFrom(int root, size_t at, double& a, double& d) const;
    void SumBelow(int root, size_t at, double& a, double& d) const;
    // Rows from `from` on whose key lies above (or below) `t`.
    void Above(size_t from, double t, double& a, double& d) const;
    void Below(size_t from, double t, double& a, double& d) const;
  };
  size_t m_rows = 0;
  Tree m_rising, m_falling;
  // Rows of d_i = 0: their terms sum a_i (hi_i - lo_i) from each row on, for a_i > 0 and a_i < 0.
  std::vector<double> m_flatUp, m_flatDown;
};

// LinearRatioRange and LargestAbsLinearRatio of a list's end (rows from
// `from` on) with their sizes and corners from the tail sums and each pass
// from `sums` (no maximiser is kept).
BoundRange TailRatioRange(double a0, double d0, const TailRatioSums& sums, size_t from, double dMin,
                          const ColumnTailSums& aTail, const ColumnTailSums& dTail);
double TailLargestAbsRatio(double a0, double d0, const TailRatioSums& sums, size_t from, double dMin,
                           const std::function<bool(double)>& rejects, const ColumnTailSums& aTail,
                           const ColumnTailSums& dTail);

// A quantity linear in a node's open factors, base + sum c_i x_i with c_i
// = get(row i): its range over the box, and in `size` the size of its terms
// (what the road's float sums may differ by grows with it).
template <class Node, class Get>
BoundRange LinearBoundRange(const Node& node, double base, Get get, double& size) {
  BoundRange r{base, base};
  size = std::fabs(base);
  for (size_t i = 0; i < node.rows.size(); ++i) {
    const double c = get(*node.rows[i]);
    if (c == 0) continue;
    const double a = c * node.lo[i], b = c * node.hi[i];
    r.lo += std::min(a, b);
    r.hi += std::max(a, b);
    size += std::max(std::fabs(a), std::fabs(b));
  }
  return r;
}

// The open rows of the box [lo, hi] a bound splits it on: the heaviest (by
// `weight(i)`; a row of weight 0 is never split), at most `most` and
// kMostSplitRows, heaviest first, each with its weight.
inline constexpr size_t kMostSplitRows = 8;
template <class Weight>
std::vector<std::pair<double, size_t>> HeaviestOpenRows(const std::vector<double>& lo, const std::vector<double>& hi,
                                                        size_t most, Weight weight) {
  std::vector<std::pair<double, size_t>> heavy;
  for (size_t i = 0; i < lo.size(); ++i)
    if (hi[i] > lo[i])
      if (const double w = weight(i); w > 0) heavy.push_back({w, i});
  const size_t k = std::min({most, heavy.size(), kMostSplitRows});
  std::partial_sort(heavy.begin(), heavy.begin() + k, heavy.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });
  heavy.resize(k);
  return heavy;
}

// The halves of the box [lo, hi] at the rows of `heavy` in turn, the rows
// before each fixed at one end of its range: `stays(from)` asks a bound's
// tests from `from` on and returns how many held before the first that did
// not (at least `from`), or `tests` where all held. A half lies within its
// box, so what held on the box holds on the half: each half asks only from
// its box's first failing test (`first` for the first halves) on.
template <class Stays>
bool StaysOnHalvesAt(std::vector<double>& lo, std::vector<double>& hi,
                     const std::vector<std::pair<double, size_t>>& heavy, size_t tests, size_t first, Stays stays) {
  const size_t k = heavy.size();
  auto halves = [&](auto& self, size_t depth, size_t from) -> bool {
    if (depth == k) return false;
    const size_t i = heavy[depth].second;
    const double lo0 = lo[i], hi0 = hi[i];
    bool all = true;
    for (double end : {lo0, hi0}) {
      lo[i] = hi[i] = end;
      // A box's bound takes a while: the progress window stays live meanwhile.
      TvxPollCalculation();
      const size_t held = stays(from);
      all = held >= tests || self(self, depth + 1, held);
      if (!all) break;
    }
    lo[i] = lo0, hi[i] = hi0;
    return all;
  };
  return halves(halves, 0, first);
}

// Whether `stays` holds on both halves of the box [lo, hi] with its
// heaviest row (by `weight(i)`; weight 0 is never split) at either end of its
// range, each half that does not stay split again the same way at the next
// heaviest row, at most `most` (and 8) rows deep. It proves what asking every
// sub-box of the same rows (each at one end of its range) proves wherever
// that does (each such sub-box lies in a half asked here, or in one that
// stayed), and asks a half whose bound stays as a whole once instead of on
// each of its sub-boxes.
// The box is as it was afterwards.
template <class Weight, class Stays>
bool StaysOnHalves(std::vector<double>& lo, std::vector<double>& hi, size_t most, Weight weight, Stays stays) {
  return StaysOnHalvesAt(lo, hi, HeaviestOpenRows(lo, hi, most, weight), 1, 0,
                         [&](size_t) { return stays() ? size_t{1} : size_t{0}; });
}

// Whether `stays` holds on the box as a whole or else on its halves (StaysOnHalves).
template <class Weight, class Stays>
bool StaysOnBoxOrHalves(std::vector<double>& lo, std::vector<double>& hi, size_t most, Weight weight, Stays stays) {
  return stays() || StaysOnHalves(lo, hi, most, weight, stays);
}

// StaysOnBoxOrHalves for a bound made of tests asked in turn, each a claim
// about every variant of the box (`stays(from)` as StaysOnHalvesAt asks it):
// each half asks only from its box's first failing test on.
template <class Weight, class Stays>
bool StaysOnBoxOrHalvesFrom(std::vector<double>& lo, std::vector<double>& hi, size_t most, size_t tests, Weight weight,
                            Stays stays) {
  const size_t whole = stays(size_t{0});
  if (whole >= tests) return true;
  return StaysOnHalvesAt(lo, hi, HeaviestOpenRows(lo, hi, most, weight), tests, whole, stays);
}

// A bound over a part of a box of factors (see LargestOverParts): its
// value (infinite where there is none), whether that stays, whether no
// split of the part can make it stay (its own best variant does not, or
// nothing in it would shrink), and the row to split it at, with the end
// to ask first. Where the bound's largest over the part is its largest over
// a face of it (some rows fixed at one end), `faceLo` and `faceHi` give the
// face, which is split instead; `carry` is handed to the bound of each part
// split from it.
struct PartBound {
  double most = std::numeric_limits<double>::infinity();
  bool stays = false, hopeless = false;
  size_t row = 0;
  bool hiFirst = false;
  std::span<const double> faceLo = {}, faceHi = {};
  double carry = 0;
  bool OnFace(size_t k) const { return faceLo.size() == k && faceHi.size() == k; }
};

// The largest of a bound over parts of the box [lo, hi] whose bound as a
// whole (`whole`) does not stay: each part that does not stay is split at
// its `row` into the parts with that row at either end of its range, asked
// depth first (its `hiFirst` end first), `bound(lo, hi)` for each (or
// `bound(lo, hi, carry)` with the carry of the part it was split from).
// Every variant lies in one part that stays (or has a twin there no lower,
// in a face), so the largest of those bounds every variant. Infinite where
// a part is hopeless or more than `mostParts` parts would be asked.
template <class Bound>
double LargestOverParts(std::span<const double> lo, std::span<const double> hi, const PartBound& whole, int mostParts,
                        Bound bound) {
  const size_t k = lo.size();
  // Each part as its lows, its highs and its carry.
  const std::ptrdiff_t size = 2 * std::ptrdiff_t(k) + 1;
  thread_local std::vector<double> parts, partLo, partHi;
  parts.clear();
  auto split = [&](std::span<const double> from, std::span<const double> to, const PartBound& at) {
    if (at.OnFace(k)) from = at.faceLo, to = at.faceHi;
    // The end asked first is pushed last.
    for (bool high : {!at.hiFirst, at.hiFirst}) {
      const double end = high ? to[at.row] : from[at.row];
      for (size_t i = 0; i < k; ++i) parts.push_back(i == at.row ? end : from[i]);
      for (size_t i = 0; i < k; ++i) parts.push_back(i == at.row ? end : to[i]);
      parts.push_back(at.carry);
    }
  };
  if (whole.stays) return whole.most;
  if (whole.hopeless || !(whole.row < k)) return std::numeric_limits<double>::infinity();
  split(lo, hi, whole);
  double most = -std::numeric_limits<double>::infinity();
  for (int asked = 0; !parts.empty(); ++asked) {
    if (asked >= mostParts) return std::numeric_limits<double>::infinity();
    partLo.assign(parts.end() - size, parts.end() - size + std::ptrdiff_t(k));
    partHi.assign(parts.end() - size + std::ptrdiff_t(k), parts.end() - 1);
    const double carry = parts.back();
    parts.resize(parts.size() - size_t(size));
    PartBound part;
    if constexpr (std::is_invocable_v<Bound, std::span<const double>, std::span<const double>, double>)
      part = bound(std::span<const double>(partLo), std::span<const double>(partHi), carry);
    else
      part = bound(std::span<const double>(partLo), std::span<const double>(partHi));
    if (part.stays) {
      most = std::max(most, part.most);
      continue;
    }
    if (part.hopeless || !(part.row < k)) return std::numeric_limits<double>::infinity();
    const bool open =
        part.OnFace(k) ? part.faceHi[part.row] > part.faceLo[part.row] : partHi[part.row] > partLo[part.row];
    if (!open) return std::numeric_limits<double>::infinity();
    split(partLo, partHi, part);
  }
  return most;
}

// The largest ground pressure 1000 D / B' (kPa) of a one-way footing of width
// `extent` (mm) over a box, where D = d0 + sum d_i x_i (kN/m, pressing) lies
// within [dMin, dMax], dMin > 0, and the eccentricity (m) is e = extent / 2000
// + (m0 + sum m_i x_i) / D, with B' = extent - 2000 |e| at least effMin > 0.
// N and e are taken together: D B' is D (extent - 2000 e) = -2000 (m0 + sum
// m_i x_i) where e >= 0 and D (extent + 2000 e) where e < 0, each linear in
// the factors and at least dMin effMin wherever the other holds (B' is the
// smaller of the two widths), and D^2 lies below its chord (dMin + dMax) D -
// dMin dMax. So the pressure is at most the larger of two ratios of linear
// sums (the second only where e may be negative), and never more than
// 1000 dMax / effMin, which is taken where it is less. `mayBeBehind` tells
// whether some e of the box may be negative.
// With `starts`, its two ratios start from starts[0] and starts[1] and
// leave their maximisers there (MaxLinearRatioFrom).
double MaxPressureOverEffectiveWidth(double d0, Terms d, double m0, Terms m, Terms lo, Terms hi, double extent,
                                     double dMin, double dMax, double effMin, bool mayBeBehind,
                                     std::vector<double>* starts = nullptr);
// The same with another numerator: the largest 1000 U / B' over the box (U
// = u0 + sum u_i x_i, at most uMax over it; B' from D and M as above, D at
// least dMin > 0 and B' at least effMin > 0). 1000 U / B' = U D / (D B' /
// 1000), U D <= uMax D + dMin U - uMax dMin (as (uMax - U)(D - dMin) >= 0),
// and D B' / 1000 the smaller of -2 M and 2 (extent D / 1000 + M) (the second
// only where e may be negative), each at least dMin effMin / 1000: a ratio
// of linear sums for each form (Dinkelbach). Tight where U and D are both
// near their largest, as at the top of a search.
double ForceLineOverEffectiveWidth(double u0, Terms u, double uMax, double d0, Terms d, double m0, Terms m, Terms lo,
                                   Terms hi, double extent, double dMin, double effMin, bool mayBeBehind);

// A value pressed on by the ground across one direction of a pad while the
// resultant stays within that direction's kern: V = A + 1000 P / W, where A
// and P are linear sums (a section's own loads, and the resultant's pressure
// in the direction asked, |N| times the unit pressure's line in e there) and
// W = extent - 2000 |e| (mm) is the effective extent across, whose
// eccentricity e = offset + turn M / D (m) is a ratio of linear sums, D = |N|.
struct PressedLinear {
  double a0 = 0, p0 = 0, d0 = 0, m0 = 0;
  Terms a, p, d, m;
  double extent = 0, offset = 0, turn = 1;
};

// V's range over the box [lo, hi] by the mean value: for a sign s of e, the
// stand-in A + 1000 P / (extent - 2000 s e) is smooth over the box, and its
// largest (least) is at most (at least) its value at a variant x0 plus, per
// row, its step times the part of the row's derivative, enclosed over the
// box's ranges of D in [dMin, dMax], e in `e`, P and 1000 / W, that points
// away from x0's end (x0 takes each row at the end that leaves the least):
// above the true extremes by a second order term, where taking A + P s at
// each end of s's range counts each row's move of W against the others'.
// Where e keeps a sign the stand-in is V; where it takes both, V is the
// larger of the two stand-ins if P >= 0 over the box and the smaller if P <=
// 0. Infinite ends where neither holds or W may vanish.
// With `up` and `down`, the variants x0 of the largest and the least end.
BoundRange PressedLinearRange(const PressedLinear& f, Terms lo, Terms hi, BoundRange e, double dMin, double dMax,
                              std::vector<double>* up = nullptr, std::vector<double>* down = nullptr);

// The largest ground pressure 1e6 D / (B' L') (kPa) of a pad over the box
// [lo, hi] by the mean value: D = d0 + sum d_i x_i (kN, within [dMin, dMax],
// dMin > 0), e_B = width / 2000 + M_B / D and e_L = length / 2000 - M_L / D
// (m, within eB and eL, not snapped), B' = width - 2000 |e_B| and L' likewise
// (mm). For signs s_B, s_L of the eccentricities the stand-in 1e6 D^3 / ((D
// B'_s) (D L'_s)), B'_s = width - 2000 s_B e_B, is smooth over the box (D B'_s
// and D L'_s are linear sums), and the pressure is the largest stand-in of
// the signs the box's eccentricities take. Each is bounded by its value at a
// variant x0 plus, per row, its step times the part of its derivative
// (enclosed over the box's ranges) that points away from x0's end: second
// order in the open rows' steps, where taking |N| and each eccentricity at
// its own extreme is first order. Where it is less, each stand-in's
// logarithm is taken below a linear sum instead (ln D below its tangent at
// the last maximiser's D, -ln(D B'_s) and -ln(D L'_s) below their chords
// over their ranges), whose largest is exact row by row: its excess is some
// eighth of the squares of D B'_s's and D L'_s's relative spreads. Infinite
// where an effective side may vanish. With `best`, the variant x0 of the
// largest stand-in's mean value bound.
double MaxPadPressure(double d0, Terms d, double mB0, Terms mB, double mL0, Terms mL, Terms lo, Terms hi, double width,
                      double length, BoundRange eB, BoundRange eL, double dMin, double dMax,
                      std::vector<double>* best = nullptr);

// The two rows of `rows` whose `weight` (how far each moves a sum between
// its factors; rows of weight 0 or less left out) is largest, heaviest
// first; null where there are fewer.
template <class Row, class Weight>
std::pair<const Row*, const Row*> TwoHeaviestRows(std::span<const Row> rows, Weight weight) {
  const Row* heaviest[2] = {nullptr, nullptr};
  double weights[2] = {0, 0};
  for (const Row& r : rows) {
    const double w = weight(r);
    if (w > weights[0]) {
      heaviest[1] = heaviest[0], weights[1] = weights[0], heaviest[0] = &r, weights[0] = w;
    } else if (w > weights[1]) {
      heaviest[1] = &r, weights[1] = w;
    }
  }
  return {heaviest[0], heaviest[1]};
}

struct BearingBox;
struct BearingLogSlopes;
struct BearingResult;

// A branch's box of a one-way bearing search as its twins are compared with
// it: the ranges of |N| (kN/m, lo > 0), of e = B/2000 + M/|N| (m, not
// snapped), of H and of B' (mm) over the box, the sizes of the terms of |N|
// and of M (the road's float sums may differ by what grows with them), and
// the least e a twin may take (below it the road changes its loads). Only
// the variants whose |N| is at least `nFloor` are compared with their twins
// (a caller that shows the others apart, for example below a target ratio
// from the box's least B' and least capacity, gives it).
struct BearingTwinBox {
  double width = 0;
  BoundRange n, e, h, effB;
  double nSize = 0, mSize = 0;
  double eFloor = -std::numeric_limits<double>::infinity();
  double nFloor = 0;
};

// A variant of the box and its twin, the same variant with one row moved by
// a step whose effect is d|N| `dN`, dM `dM` and dH `dH`: how far the ratio's
// parts move between them, over the variants asked about (|N| within
// [nOwn, n.hi], `none` where there are none). The two ratios 1000 |N| /
// (B' q) differ by ln(|N'|/|N|) - ln(B''/B') - ln(q'/q): `load` bounds the
// first from below (from the step and the box's range of |N|), `width` the
// second from above (B' moves by at most `dB`, 2000 |de| and the road's snap
// of e near 0, de = (dM - e0 d|N|) / |N'| with e0 = M/|N| over the box's
// range; it rises by at most `riseB`, 0 where e keeps its sign and moves
// outwards), and `rounding` is what the road's float sums may differ by.
struct BearingTwinMove {
  bool none = false;
  double dN = 0, dH = 0, nOwn = 0, nLeast = 0, dB = 0, bLeast = 0, riseB = 0;
  double load = 0, width = 0, rounding = 0;
};

// How far |H| may fall from a variant whose H lies within [lo, hi] to its
// twin at H + dH: not at all where H keeps its sign in both and moves away
// from 0, else by at most |dH|.
double TwinFallOfH(double lo, double hi, double dH);
// |H| - |H'| at most, signed: -dH where H stays positive in both, dH where
// it stays negative (a move away from 0 is a rise), else |dH|.
double TwinSignedFallOfH(double lo, double hi, double dH);
// The largest |H'|/|N'| of a twin whose row adds at most |dH| to the
// variant's |H| and whose |N'| is at least nLeast, the variant's |N| at
// least nOwn and its |H|/|N| at most `slope`: (slope |N| + |dH|) / (|N| +
// dN) lies between the slope and its value at nOwn.
double TwinSlope(double slope, double nOwn, double dH, double nLeast);
// The twin's move (see BearingTwinMove). False where the twin's |N| may
// vanish, its B' may not be positive or its e may fall to the box's eFloor.
bool BearingTwinTerms(const BearingTwinBox& box, double dN, double dM, double dH, BearingTwinMove& move);

// Whether the twin of `move` bears more than every variant asked about: q
// rises with B' and |N| and falls with |H|, by at most the subsoil's slopes
// (`slopesOf`, its LogBearingSlopes) over the box of loads `soil` widened to
// hold both (where H keeps its sign, the direction of its move is known).
// True where the twin's ratio is larger by more than the road's rounding.
bool BearingTwinSlopesHold(const BearingTwinBox& box, const BearingTwinMove& move, BearingBox soil,
                           const std::function<bool(const BearingBox&, BearingLogSlopes&)>& slopesOf);

// What the search keeps may differ from a bound's arithmetic, relative to
// the size of the sums' terms: the road adds each row's double effect on
// the record's double sums and sets the sums back when it takes the row out,
// so a variant's sums hold the roundings of its own rows alone, two (1.1e-16
// each) per row: 1e-11 holds up to kTwinRoadRows rows and the few loads the
// soil check adds, even where every rounding goes one way.
inline constexpr double kTwinRoadRelative = 1e-11;
// The most rows a bound that takes kTwinRoadRelative may serve.
inline constexpr size_t kTwinRoadRows = 40000;
// The kept ratio is stored as a float: a variant replaces it where its own
// ratio lies above the stored one, which may be half a float step
// (2^-24) away from the ratio that was kept.
inline constexpr double kStoredRatioRelative = 1.0 / (1 << 23);
// What a bound must show a ratio stays at or below: the kept ratio, or below
// one some variant reaches (`reached`, less its own rounding), but not past
// 1 before the kept ratio is: the first variant beyond 1 warns.
inline double SearchTarget(double kept, double reached) {
  const double target = std::max(kept, reached * (1 - 1e-9));
  return kept > 1 ? target : std::max(kept, std::min(target, 1.0));
}
// The road's rounding in a bearing test of a variant's own share of its
// undrained sliding resistance, |N|^2 - perW w + perU |H| |N| < 0 (|N|^2
// below a chord, |H| |N| below a plane in umax and vMax): (v + dv)^2 with v
// up to vMax, w less its rounding (wRound, already times perW) and (u +
// du) (v + dv) with u up to uMax.
inline double OwnShareRounding(double nRound, double vMax, double wRound, double perU, double hRound, double uMax) {
  return 2 * nRound * vMax + nRound * nRound + wRound + perU * (hRound * vMax + nRound * uMax + hRound * nRound) +
         kBoundAbsolute;
}

// How far D.3's i_c = (1 + sqrt(1 - min(s, 1))) / 2 may rise from a load to
// its twin of the same |H| (both within 0.4 |N|), s = |H| / (A' cu) each
// with its own area: the road's |H| of each within `hRound` of the true
// |H| (at most `hMost`), the twin's area at most (1 - `fall`) times the
// load's (`fall` below 0 where it may grow), the load's at least
// `areaLeast` (m2). With s the load's share and s' the twin's, s - s' <= ((2
// - fall) hRound - fall |H|) / (A' (1 - fall) cu): where the area falls by
// more than the rounding, only a small |H| (s far from 1) may see s' below
// s. i_c rises by at most 0.5 sqrt(s - s') anywhere (sqrt's
// subadditivity), and by at most (s - s') / (4 sqrt(1 - s)) where s < 1
// (its concavity).
double UndrainedTwinIcRise(double hMost, double hRound, double fall, double areaLeast, double cu);

// A probed variant's loads as the road's own sums may have them: the road
// sums the same rows' effects in another order (and rows added and taken
// away before), so its |N|, |H| and moments lie within 8 kTwinRoadRelative
// of the sizes of their terms (`sizeN`, `sizeH`, `sizeM`) of the probe's,
// and its eccentricity e = M / |N| moves by at most (dM + |e| d|N|) /
// (|N| - d|N|). False where |N| may not be positive.
struct RoadLoadRange {
  double nLow = 0, nHigh = 0, hLow = 0, hHigh = 0, de = 0;
};
bool RoadLoadRangeOf(double n, double h, double m, double sizeN, double sizeH, double sizeM, RoadLoadRange& range);
// A one-way probe's ratios on undrained clay (D.3) as the road may have
// them, from the variant's N (< 0), M about the first edge and H and the
// range `road` of its loads (RoadLoadRangeOf): worked out again with each
// input moved the way that lowers them (|N| lower for the bearing and higher
// for the sliding resistance's 0.4 |N|, |H| lower, B' wider by e's largest
// move, B where the road may snap e), by `bearingOf(N, H, B')`, less the
// stored float's rounding. i_c falls to 0.5 at once where |H| passes 0.4
// |N|: the lowered capacity is the road's largest only where every road's
// |H| lies below 0.4 |N|, or every road's beyond its sliding resistance.
// False where that does not serve (then the fixed tolerance does).
bool UndrainedRoadRatios(double width, double cu, double n, double m, double h, const RoadLoadRange& road,
                         const std::function<BearingResult(double, double, double)>& bearingOf, double& bearing,
                         double& sliding);

// |N| B' / 1000 of a footing W wide (m) with M about its first edge, as a
// linear sum's term or constant: -2 M (form 0) or 2 (W |N| + M) (form 1),
// the smaller where the resultant lies in front of the centre or behind it.
inline double OneWayArm(int form, double width, double n, double m) {
  return form == 0 ? -2.0 * m : 2.0 * (width * n + m);
}

// A one-way footing's loads per metre over a box of factors, each a linear
// sum: |N| = n0 + sum n_i x_i (kN/m, pressing), M = m0 + sum m_i x_i the
// moment about the footing's first edge (kNm/m, so that e = W/2 + M/|N|)
// and H = h0 + sum h_i x_i (kN/m); with |N|'s range over the box, H's range
// and the sizes of the terms of |N|, M and H (LinearSumRange's `size`).
struct OneWayLoadSums {
  double width = 0;  // mm
  double n0 = 0, m0 = 0, h0 = 0;
  Terms n, m, h, lo, hi;
  double nMin = 0, nMax = 0;
  BoundRange hRange;
  double nSize = 0, mSize = 0, hSize = 0;
  // What the road's |N|, M and H may differ by beyond their terms' share
  // (kN/m, kNm/m: a case the road builds anew for each variant).
  double nExtra = 0, mExtra = 0, hExtra = 0;
};
// Whether some variant's H may take the sign `sign` (a range of one point at
// 0 takes both).
inline bool OneWayTakesSign(BoundRange h, double sign) {
  return !(sign * h.hi <= 0 && sign * h.lo <= 0 && !(h.lo == 0 && h.hi == 0));
}
// Whether every variant's sliding ratio on undrained clay, |H| / (B' cu /
// 1000), stays at or below `target`, B' followed with each variant's own
// |N|: |H| <= t cu B' / 1000 is |H| |N| <= t cu |N| B' / 1000, the right
// side t cu times the smaller of -2 M and 2 (W |N| + M) (W in m: |N| (W -
// 2e) and |N| (W + 2e); the road's snap of e only widens B'), and the
// product below the plane u v <= umax v + vmin (u - umax) (u = sign H <=
// umax, v = |N| >= vmin, as (umax - u) (v - vmin) >= 0). Both sides are
// linear in the factors, so the box's largest of their difference is exact;
// the plane is tight where H is largest. The road's |N|, M and H may lie
// within `relative` of the sizes of their terms (margins on each), this
// double sum within 1e-10 of its terms' sizes and the ratio's operations
// within 1e-10.
bool UndrainedSlidingStays(const OneWayLoadSums& box, double cu, double target, double relative);
// Whether every variant's ground pressure 1000 |N| / B' (kPa) stays below
// `most`, where the variants of |N| below `nFloor` are shown apart by the
// caller (below it the box's least B' shows them). As in
// MaxPressureOverEffectiveWidth, |N| B' / 1000 is the smaller of -2 M and
// 2 (W |N| + M) (the second only where some e may be negative), and |N|^2
// lies below its chord, here drawn from max(|N|min, nFloor) to |N|max: near
// the search's top the floor lies close to |N|max and the chord close to
// |N|^2. |N|^2 <= most |N| B' / 1000 is then a linear sum whose largest
// over the box is exact for each form, with the road's |N| and M within
// `relative` of the sizes of their terms as margins ((v + dv)^2, w - dw)
// and this double sum within 1e-10 of its terms' sizes.
bool OneWayPressureStays(const OneWayLoadSums& box, double most, double nFloor, bool mayBeBehind, double relative);

// The twin's move as BearingTwinTerms, over the variants of the box whose e
// lies within `asked`, with the snap of e to 0 followed apart: the twin of
// a variant whose e lies just beyond it (|e| within reach of
// kSnappedEccentricity) may fall within it, its B' then rising to B by
// 2000 |e| at once (on a side where the twin's e moves inwards, or
// outwards by less than the road's rounding). Those variants' ranges of e
// are `edges` (at most one each side of 0) and the move's terms leave them
// out: elsewhere B' moves
// by 2000 |de| (or not at all where the variant lies within the snap).
// The road's rounding is the stored ratio's and kTwinRoadRelative.
struct BearingTwinEdges {
  int count = 0;
  BoundRange edge[2];
};
// With `withEdges` the edges' variants are taken in instead (B' rising by
// up to 2000 kSnappedEccentricity more), and none is left out.
bool BearingTwinTermsAwayFromSnap(const BearingTwinBox& box, double dN, double dM, double dH, BoundRange asked,
                                  bool withEdges, BearingTwinMove& move, BearingTwinEdges& edges);

// A twin's step: its row's move of |N|, M and H.
struct BearingTwinStep {
  double dN = 0, dM = 0, dH = 0;
};
// Whether every variant of the box asked about has a twin among `steps`
// (in turn) with a larger bearing ratio (BearingTwinTermsAwayFromSnap, then
// BearingTwinSlopesHold): one of the first `whole` that holds with the
// snap's edges taken in, else one of them that holds away from them, each
// of its edges by any step that holds there (one whose e moves outwards
// there costs no snap).
bool BearingTwinsBearMore(const BearingTwinBox& box, std::span<const BearingTwinStep> steps, size_t whole,
                          const BearingBox& soil,
                          const std::function<bool(const BearingBox&, BearingLogSlopes&)>& slopesOf);

// Whether every variant of the box has a smaller bearing ratio than its twin
// (BearingTwinTerms, then BearingTwinSlopesHold).
bool BearingTwinBearsMore(const BearingTwinBox& box, double dN, double dM, double dH, BearingBox soil,
                          const std::function<bool(const BearingBox&, BearingLogSlopes&)>& slopesOf);

// A two-way box's bearing ratio 1e6 |N| / (B' L' q) against a reference
// load of the box: its least |N|, no horizontal force and the whole base (B'
// = B, L' = L, mm), of capacity `capacity`. The subsoil's slopes over the
// box (holding the reference load) give ln q_ref - ln q <= step + perB (B -
// B') + perL (L - L') + perForce |H| / |N| for each variant (D.4 through t
// = 1 - |H| / hold with hold >= |N|: perForce = perT; else perH |N|max), and
// B' >= B - 2000 |e_B| (the road's snap only widens it), L' likewise. With
// 1/((1 - a)(1 - b)(1 - c)) <= 1/(1 - a - b - c) and e^-x >= 1 - x, the
// ratio is at most C |N| / (1 - X), C = 1e6 e^step / (B L q_ref), X = Y /
// |N|, Y = kB |E_B| + kL |E_L| + perForce |H|, kB = 2000 (1/B + perB), E_B
// = e_B |N| (kNm, linear in the factors); and |N| / (1 - X) = |N| + Y / (1 -
// X) <= |N| + Y / (1 - Xmax) over the box, with |E| the larger of +E and
// -E and |H| <= |H_B| + |H_L|: the largest of sixteen linear sums, each
// exact row by row. Near the variants of the largest |N| (e and H small)
// it lies within the slopes' slack times X of the ratio itself.
struct ReferenceBearing {
  double width = 0, length = 0, capacity = 0;
  double step = 0, perB = 0, perL = 0, perForce = 0;
};
// A linear sum base + sum terms_i x_i over the box's factors.
struct LinearSum {
  double base = 0;
  Terms terms;
};
// The bound (infinite where the box's Xmax, from its largest |e_B| and
// |e_L| (m) and |H|/|N|, is not below 1). n is |N| (kN), eB and eL the
// moments E_B and E_L, hB and hL the horizontal forces.
double ReferenceBearingRatio(const ReferenceBearing& r, const LinearSum& n, const LinearSum& eB, const LinearSum& eL,
                             const LinearSum& hB, const LinearSum& hL, Terms lo, Terms hi, double eBMax, double eLMax,
                             double slopeMax);
