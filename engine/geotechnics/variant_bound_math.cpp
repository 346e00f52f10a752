#include "engine/geotechnics/variant_bound_math.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/geotechnics/bearing_capacity.h"

namespace {

// What the sums of a ratio's numerator and denominator may lose to rounding
// grows with the size of their terms: every variant's are at most each row's
// at the end of its larger |factor|, so one size serves every pass of both
// ends' iterations, never below that of the terms a pass takes.
struct RatioSizes {
  double termsA = 0, termsD = 0;
};

// The sizes and the ratio at the box's two extreme corners (every factor at
// its least, every one at its largest), where the iterations for either end
// start: one walk over the rows, each sum taken as if on its own.
void RatioStart(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, RatioSizes& sizes, double& atLo,
                double& atHi) {
  const size_t n = a.size();
  RowPair sizesA = {std::fabs(a0), 0}, sizesD = {std::fabs(d0), 0};
  RowPair loA = {a0, 0}, loD = {d0, 0}, hiA = {a0, 0}, hiD = {d0, 0};
  size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const RowPair l = LoadRowPair(&lo[i]), h = LoadRowPair(&hi[i]);
    const RowPair ai = LoadRowPair(&a[i]), di = LoadRowPair(&d[i]);
    const RowPair reach = RowPairMax(RowPairAbs(l), RowPairAbs(h));
    sizesA += RowPairAbs(ai) * reach, sizesD += RowPairAbs(di) * reach;
    loA += ai * l, loD += di * l, hiA += ai * h, hiD += di * h;
  }
  sizes.termsA = sizesA[0] + sizesA[1], sizes.termsD = sizesD[0] + sizesD[1];
  double aLo = loA[0] + loA[1], dLo = loD[0] + loD[1], aHi = hiA[0] + hiA[1], dHi = hiD[0] + hiD[1];
  if (i < n) {
    const double reach = std::max(std::fabs(lo[i]), std::fabs(hi[i]));
    sizes.termsA += std::fabs(a[i]) * reach, sizes.termsD += std::fabs(d[i]) * reach;
    aLo += a[i] * lo[i], dLo += d[i] * lo[i], aHi += a[i] * hi[i], dHi += d[i] * hi[i];
  }
  atLo = aLo / dLo, atHi = aHi / dHi;
}

// RatioStart's sizes alone.
RatioSizes SizesOf(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi) {
  const size_t n = a.size();
  RowPair sizesA = {std::fabs(a0), 0}, sizesD = {std::fabs(d0), 0};
  size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const RowPair reach = RowPairMax(RowPairAbs(LoadRowPair(&lo[i])), RowPairAbs(LoadRowPair(&hi[i])));
    sizesA += RowPairAbs(LoadRowPair(&a[i])) * reach, sizesD += RowPairAbs(LoadRowPair(&d[i])) * reach;
  }
  RatioSizes sizes{sizesA[0] + sizesA[1], sizesD[0] + sizesD[1]};
  if (i < n) {
    const double reach = std::max(std::fabs(lo[i]), std::fabs(hi[i]));
    sizes.termsA += std::fabs(a[i]) * reach, sizes.termsD += std::fabs(d[i]) * reach;
  }
  return sizes;
}

// MaxLinearRatio of (sign a0 + sum sign a_i x_i) / (d0 + sum d_i x_i) from
// `lambda`, the value of some variant of the box (the iteration rises from
// it): the least value's bound without a negated copy of the numerator's terms.
// With `rejects`, the iteration stops at the first value it meets that
// `rejects` rejects and returns it (with `rejected` set). The maximiser is
// kept in `x` only where it is given.
double MaxSignedRatio(double sign, double lambda, double a0, double d0, Terms a, Terms d, Terms lo, Terms hi,
                      double dMin, const RatioSizes& sizes, std::vector<double>* x,
                      const std::function<bool(double)>* rejects = nullptr, bool* rejected = nullptr) {
  const size_t n = a.size();
  double* const out = x ? (x->resize(n), x->data()) : nullptr;
  a0 *= sign;
  const double termsA = sizes.termsA, termsD = sizes.termsD;
  // Each row's end is chosen by a mask rather than a jump: which end a row
  // takes changes from pass to pass.
  const RowPair signs = BothRows(sign), zero = BothRows(0);
  for (int pass = 0;; ++pass) {
    if (rejects && (*rejects)(lambda)) {
      *rejected = true;
      return lambda;
    }
    const RowPair lambdas = BothRows(lambda);
    RowPair sumsA = {a0, 0}, sumsD = {d0, 0};
    size_t i = 0;
    for (; i + 2 <= n; i += 2) {
      const RowPair ai = signs * LoadRowPair(&a[i]), di = LoadRowPair(&d[i]);
      const RowPair xi = ai - lambdas * di > zero ? LoadRowPair(&hi[i]) : LoadRowPair(&lo[i]);
      if (out) std::memcpy(out + i, &xi, sizeof xi);
      sumsA += ai * xi, sumsD += di * xi;
    }
    double A = sumsA[0] + sumsA[1], D = sumsD[0] + sumsD[1];
    if (i < n) {
      const double ai = sign * a[i];
      const double xi = ai - lambda * d[i] > 0 ? hi[i] : lo[i];
      if (out) out[i] = xi;
      A += ai * xi, D += d[i] * xi;
    }
    const double f = A - lambda * D;
    const double slack = 1e-12 * (termsA + std::fabs(lambda) * termsD);
    if (f <= slack || pass == 50) return lambda + (std::max(f, 0.0) + slack) / dMin;
    lambda = A / D;
  }
}

// The iteration's start in one walk over the rows: each factor of `x`
// taken into its row's range, the sums at that variant and the sizes
// (SizesOf's, summed as it sums them).
void StartAt(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, std::span<double> x, double& A, double& D,
             RatioSizes& sizes) {
  const size_t n = a.size();
  RowPair sizesA = {std::fabs(a0), 0}, sizesD = {std::fabs(d0), 0};
  RowPair sumsA = {a0, 0}, sumsD = {d0, 0};
  size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const RowPair l = LoadRowPair(&lo[i]), h = LoadRowPair(&hi[i]);
    RowPair xi = LoadRowPair(&x[i]);
    xi = xi < l ? l : xi;
    xi = h < xi ? h : xi;
    std::memcpy(&x[i], &xi, sizeof xi);
    const RowPair ai = LoadRowPair(&a[i]), di = LoadRowPair(&d[i]);
    const RowPair reach = RowPairMax(RowPairAbs(l), RowPairAbs(h));
    sizesA += RowPairAbs(ai) * reach, sizesD += RowPairAbs(di) * reach;
    sumsA += ai * xi, sumsD += di * xi;
  }
  sizes = {sizesA[0] + sizesA[1], sizesD[0] + sizesD[1]};
  A = sumsA[0] + sumsA[1], D = sumsD[0] + sumsD[1];
  if (i < n) {
    x[i] = std::clamp(x[i], lo[i], hi[i]);
    const double reach = std::max(std::fabs(lo[i]), std::fabs(hi[i]));
    sizes.termsA += std::fabs(a[i]) * reach, sizes.termsD += std::fabs(d[i]) * reach;
    A += a[i] * x[i], D += d[i] * x[i];
  }
}

// StartAt for two variants in one walk: `x` and `y` each taken into the
// rows' ranges, the sums at each and the sizes.
void StartAtBoth(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, std::span<double> x, std::span<double> y,
                 double& aX, double& dX, double& aY, double& dY, RatioSizes& sizes) {
  const size_t n = a.size();
  RowPair sizesA = {std::fabs(a0), 0}, sizesD = {std::fabs(d0), 0};
  RowPair sumsAX = {a0, 0}, sumsDX = {d0, 0}, sumsAY = {a0, 0}, sumsDY = {d0, 0};
  size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const RowPair l = LoadRowPair(&lo[i]), h = LoadRowPair(&hi[i]);
    RowPair xi = LoadRowPair(&x[i]), yi = LoadRowPair(&y[i]);
    xi = xi < l ? l : xi;
    xi = h < xi ? h : xi;
    yi = yi < l ? l : yi;
    yi = h < yi ? h : yi;
    std::memcpy(&x[i], &xi, sizeof xi);
    std::memcpy(&y[i], &yi, sizeof yi);
    const RowPair ai = LoadRowPair(&a[i]), di = LoadRowPair(&d[i]);
    const RowPair reach = RowPairMax(RowPairAbs(l), RowPairAbs(h));
    sizesA += RowPairAbs(ai) * reach, sizesD += RowPairAbs(di) * reach;
    sumsAX += ai * xi, sumsDX += di * xi, sumsAY += ai * yi, sumsDY += di * yi;
  }
  sizes = {sizesA[0] + sizesA[1], sizesD[0] + sizesD[1]};
  aX = sumsAX[0] + sumsAX[1], dX = sumsDX[0] + sumsDX[1], aY = sumsAY[0] + sumsAY[1], dY = sumsDY[0] + sumsDY[1];
  if (i < n) {
    x[i] = std::clamp(x[i], lo[i], hi[i]);
    y[i] = std::clamp(y[i], lo[i], hi[i]);
    const double reach = std::max(std::fabs(lo[i]), std::fabs(hi[i]));
    sizes.termsA += std::fabs(a[i]) * reach, sizes.termsD += std::fabs(d[i]) * reach;
    aX += a[i] * x[i], dX += d[i] * x[i], aY += a[i] * y[i], dY += d[i] * y[i];
  }
}

}  // namespace

double MaxLinearRatio(double a0, double d0, Terms a, Terms d, Terms lo, Terms hi, double dMin, std::vector<double>& x) {
  x.assign(lo.begin(), lo.end());
  return MaxLinearRatioFrom(a0, d0, a, d, lo, hi, dMin, x);
}

double MaxLinearRatioFrom(double a0, double d0, Terms a, Terms d, Terms lo, Terms hi, double dMin,
                          std::vector<double>& x) {
  if (x.size() != a.size()) x.assign(lo.begin(), lo.end());
  double A = 0, D = 0;
  RatioSizes sizes;
  StartAt(a0, a, d0, d, lo, hi, x, A, D, sizes);
  return MaxSignedRatio(1.0, A / D, a0, d0, a, d, lo, hi, dMin, sizes, &x);
}

double MaxLinearRatioWhere(double a0, Terms a, double d0, Terms d, double g0, Terms g, Terms lo, Terms hi, double dMin,
                           double target) {
  const size_t k = a.size();
  thread_local std::vector<double> moved, x;
  struct Line {
    double at0 = 0, slope = 0;
  };
  thread_local std::vector<Line> lines;
  lines.clear();
  moved.resize(k);
  const double aim = target - 1e-6 * std::fabs(target);
  double best = std::numeric_limits<double>::infinity(), mu = 0;
  for (int ask = 0; ask < 5; ++ask) {
    for (size_t i = 0; i < k; ++i) moved[i] = a[i] + mu * g[i];
    best = std::min(best, MaxLinearRatio(a0 + mu * g0, d0, moved, d, lo, hi, dMin, x));
    if (best <= target) break;
    double A = a0, D = d0, G = g0;
    for (size_t i = 0; i < k; ++i) A += a[i] * x[i], D += d[i] * x[i], G += g[i] * x[i];
    // A maximiser where g is not negative: no larger mu lowers the bound,
    // and the lines found keep every smaller one above the aim.
    if (!(D > 0) || G >= 0) break;
    lines.push_back({A / D, G / D});
    double least = 0, most = std::numeric_limits<double>::infinity();
    for (const Line& l : lines) {
      if (l.slope < 0)
        least = std::max(least, (l.at0 - aim) / -l.slope);
      else if (l.slope > 0)
        most = std::min(most, (aim - l.at0) / l.slope);
      else if (l.at0 > aim)
        most = -std::numeric_limits<double>::infinity();
    }
    if (!(least <= most) || !(least > mu)) break;
    mu = least;
  }
  return best;
}

namespace {

// Where both ends' iterations start: the sizes and the ratio at the box's
// two extreme corners.
struct RatioFrom {
  RatioSizes sizes;
  double atLo = 0, atHi = 0;
};

RatioFrom WalkedStart(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi) {
  RatioFrom from;
  RatioStart(a0, a, d0, d, lo, hi, from.sizes, from.atLo, from.atHi);
  return from;
}

RatioFrom TailStart(double a0, double d0, const ColumnTailSums& aTail, const ColumnTailSums& dTail) {
  RatioFrom from;
  from.sizes = {std::fabs(a0) + aTail.reach, std::fabs(d0) + dTail.reach};
  from.atLo = (a0 + aTail.atLo) / (d0 + dTail.atLo), from.atHi = (a0 + aTail.atHi) / (d0 + dTail.atHi);
  return from;
}

BoundRange RatioRangeFrom(const RatioFrom& from, double a0, Terms a, double d0, Terms d, Terms lo, Terms hi,
                          double dMin, std::vector<std::vector<double>>* vertices) {
  // The maximiser's room, kept from one call to the next (a bound asks this
  // many times per branch of a search).
  thread_local std::vector<double> x;
  std::vector<double>* const keep = vertices ? &x : nullptr;
  // Both iterations start from the better of the box's two extreme corners
  // (every factor at its least, every one at its largest).
  const double atLo = from.atLo, atHi = from.atHi;
  const double most = MaxSignedRatio(1.0, std::max(atLo, atHi), a0, d0, a, d, lo, hi, dMin, from.sizes, keep);
  if (vertices) vertices->push_back(x);
  const double least = -MaxSignedRatio(-1.0, -std::min(atLo, atHi), a0, d0, a, d, lo, hi, dMin, from.sizes, keep);
  if (vertices) vertices->push_back(x);
  return {least, most};
}

double LargestAbsFrom(const RatioFrom& from, double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                      const std::function<bool(double)>& rejects) {
  const double atLo = from.atLo, atHi = from.atHi;
  bool rejected = false;
  const double most =
      MaxSignedRatio(1.0, std::max(atLo, atHi), a0, d0, a, d, lo, hi, dMin, from.sizes, nullptr, &rejects, &rejected);
  if (rejected) return most;
  const double least =
      MaxSignedRatio(-1.0, -std::min(atLo, atHi), a0, d0, a, d, lo, hi, dMin, from.sizes, nullptr, &rejects, &rejected);
  return std::max({most, least, 0.0});
}

}  // namespace

BoundRange LinearRatioRange(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                            std::vector<std::vector<double>>* vertices) {
  return RatioRangeFrom(WalkedStart(a0, a, d0, d, lo, hi), a0, a, d0, d, lo, hi, dMin, vertices);
}

BoundRange LinearRatioRange(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                            std::vector<std::vector<double>>* vertices, const ColumnTailSums& aTail,
                            const ColumnTailSums& dTail) {
  return RatioRangeFrom(TailStart(a0, d0, aTail, dTail), a0, a, d0, d, lo, hi, dMin, vertices);
}

BoundRange LinearRatioRangeFrom(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                                std::vector<double>& most, std::vector<double>& least) {
  if (most.size() != a.size()) most.assign(lo.begin(), lo.end());
  if (least.size() != a.size()) least.assign(hi.begin(), hi.end());
  double aMost = 0, dMost = 0, aLeast = 0, dLeast = 0;
  RatioSizes sizes;
  StartAtBoth(a0, a, d0, d, lo, hi, most, least, aMost, dMost, aLeast, dLeast, sizes);
  const double upper = MaxSignedRatio(1.0, aMost / dMost, a0, d0, a, d, lo, hi, dMin, sizes, &most);
  const double lower = -MaxSignedRatio(-1.0, -(aLeast / dLeast), a0, d0, a, d, lo, hi, dMin, sizes, &least);
  return {lower, upper};
}

double LargestAbsLinearRatio(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                             const std::function<bool(double)>& rejects) {
  return LargestAbsFrom(WalkedStart(a0, a, d0, d, lo, hi), a0, a, d0, d, lo, hi, dMin, rejects);
}

double LargestAbsLinearRatio(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi, double dMin,
                             const std::function<bool(double)>& rejects, const ColumnTailSums& aTail,
                             const ColumnTailSums& dTail) {
  return LargestAbsFrom(TailStart(a0, d0, aTail, dTail), a0, a, d0, d, lo, hi, dMin, rejects);
}

int TailRatioSums::Tree::Insert(int root, size_t lo, size_t hi, size_t at, double a, double d) {
  const Node was = nodes[size_t(root)];
  nodes.push_back(Node{was.left, was.right, was.a + a, was.d + d});
  const int made = int(nodes.size() - 1);
  if (hi - lo > 1) {
    const size_t mid = lo + (hi - lo) / 2;
    if (at < mid) {
      const int left = Insert(was.left, lo, mid, at, a, d);
      nodes[size_t(made)].left = left;
    } else {
      const int right = Insert(was.right, mid, hi, at, a, d);
      nodes[size_t(made)].right = right;
    }
  }
  return made;
}

void TailRatioSums::Tree::SumFrom(int root, size_t at, double& a, double& d) const {
  // One path down to `at`: what lies to its right is taken whole.
  size_t lo = 0, hi = keys.size();
  for (int node = root; node != 0;) {
    const Node& n = nodes[size_t(node)];
    if (at <= lo) {
      a += n.a, d += n.d;
      return;
    }
    if (hi - lo <= 1) return;
    const size_t mid = lo + (hi - lo) / 2;
    if (at < mid) {
      a += nodes[size_t(n.right)].a, d += nodes[size_t(n.right)].d;
      node = n.left, hi = mid;
    } else {
      node = n.right, lo = mid;
    }
  }
}

void TailRatioSums::Tree::SumBelow(int root, size_t at, double& a, double& d) const {
  // One path down to `at`: what lies to its left is taken whole.
  size_t lo = 0, hi = keys.size();
  for (int node = root; node != 0;) {
    const Node& n = nodes[size_t(node)];
    if (hi <= at) {
      a += n.a, d += n.d;
      return;
    }
    if (at <= lo) return;
    const size_t mid = lo + (hi - lo) / 2;
    if (at > mid) {
      a += nodes[size_t(n.left)].a, d += nodes[size_t(n.left)].d;
      node = n.right, lo = mid;
    } else {
      node = n.left, hi = mid;
    }
  }
}

void TailRatioSums::Tree::Above(size_t from, double t, double& a, double& d) const {
  SumFrom(roots[from], size_t(std::upper_bound(keys.begin(), keys.end(), t) - keys.begin()), a, d);
}

void TailRatioSums::Tree::Below(size_t from, double t, double& a, double& d) const {
  SumBelow(roots[from], size_t(std::lower_bound(keys.begin(), keys.end(), t) - keys.begin()), a, d);
}

void TailRatioSums::Build(Terms a, Terms d, Terms lo, Terms hi) {
  m_rows = a.size();
  m_flatUp.assign(m_rows + 1, 0.0), m_flatDown.assign(m_rows + 1, 0.0);
  for (Tree* tree : {&m_rising, &m_falling}) {
    const bool rising = tree == &m_rising;
    tree->keys.clear();
    for (size_t i = 0; i < m_rows; ++i)
      if (rising ? d[i] > 0 : d[i] < 0) tree->keys.push_back(a[i] / d[i]);
    std::sort(tree->keys.begin(), tree->keys.end());
    tree->nodes.assign(1, Tree::Node{});
    tree->roots.assign(m_rows + 1, 0);
  }
  for (size_t i = m_rows; i-- > 0;) {
    m_flatUp[i] = m_flatUp[i + 1], m_flatDown[i] = m_flatDown[i + 1];
    m_rising.roots[i] = m_rising.roots[i + 1], m_falling.roots[i] = m_falling.roots[i + 1];
    const double w = hi[i] - lo[i];
    if (d[i] == 0) {
      (a[i] > 0 ? m_flatUp : m_flatDown)[i] += a[i] * w;
      continue;
    }
    Tree& tree = d[i] > 0 ? m_rising : m_falling;
    // Rows of equal keys share a place: each adds its terms there.
    const size_t at = size_t(std::lower_bound(tree.keys.begin(), tree.keys.end(), a[i] / d[i]) - tree.keys.begin());
    tree.roots[i] = tree.Insert(tree.roots[i], 0, tree.keys.size(), at, a[i] * w, d[i] * w);
  }
}

void TailRatioSums::RaisedSums(size_t from, double sign, double lambda, double& A, double& D) const {
  double a = 0, d = 0;
  // d_i > 0: hi where sign a_i / d_i > lambda; d_i < 0: where it is below.
  if (sign > 0) {
    m_rising.Above(from, lambda, a, d), m_falling.Below(from, lambda, a, d);
  } else {
    m_rising.Below(from, -lambda, a, d), m_falling.Above(from, -lambda, a, d);
  }
  A = sign * a + (sign > 0 ? m_flatUp[from] : -m_flatDown[from]);
  D = d;
}

namespace {

// MaxSignedRatio over a list's end with each pass's sums from `sums`.
double TailSignedRatio(double sign, double lambda, double a0, double d0, const TailRatioSums& sums, size_t from,
                       double dMin, const RatioSizes& sizes, const ColumnTailSums& aTail, const ColumnTailSums& dTail,
                       const std::function<bool(double)>* rejects = nullptr, bool* rejected = nullptr) {
  // Every row at its least factor, and what the rows that take their largest add.
  const double fixedA = sign * (a0 + aTail.atLo), fixedD = d0 + dTail.atLo;
  for (int pass = 0;; ++pass) {
    if (rejects && (*rejects)(lambda)) {
      *rejected = true;
      return lambda;
    }
    double A = 0, D = 0;
    sums.RaisedSums(from, sign, lambda, A, D);
    A += fixedA, D += fixedD;
    const double f = A - lambda * D;
    const double slack = 1e-12 * (sizes.termsA + std::fabs(lambda) * sizes.termsD);
    if (f <= slack || pass == 50) return lambda + (std::max(f, 0.0) + slack) / dMin;
    lambda = A / D;
  }
}

}  // namespace

BoundRange TailRatioRange(double a0, double d0, const TailRatioSums& sums, size_t from, double dMin,
                          const ColumnTailSums& aTail, const ColumnTailSums& dTail) {
  const RatioFrom start = TailStart(a0, d0, aTail, dTail);
  const double most =
      TailSignedRatio(1.0, std::max(start.atLo, start.atHi), a0, d0, sums, from, dMin, start.sizes, aTail, dTail);
  const double least =
      -TailSignedRatio(-1.0, -std::min(start.atLo, start.atHi), a0, d0, sums, from, dMin, start.sizes, aTail, dTail);
  return {least, most};
}

double TailLargestAbsRatio(double a0, double d0, const TailRatioSums& sums, size_t from, double dMin,
                           const std::function<bool(double)>& rejects, const ColumnTailSums& aTail,
                           const ColumnTailSums& dTail) {
  const RatioFrom start = TailStart(a0, d0, aTail, dTail);
  bool rejected = false;
  const double most = TailSignedRatio(1.0, std::max(start.atLo, start.atHi), a0, d0, sums, from, dMin, start.sizes,
                                      aTail, dTail, &rejects, &rejected);
  if (rejected) return most;
  const double least = TailSignedRatio(-1.0, -std::min(start.atLo, start.atHi), a0, d0, sums, from, dMin, start.sizes,
                                       aTail, dTail, &rejects, &rejected);
  return std::max({most, least, 0.0});
}

void ColumnTailSumsOf(Terms c, Terms lo, Terms hi, std::vector<ColumnTailSums>& tails) {
  const size_t n = c.size();
  tails.assign(n + 1, ColumnTailSums{});
  for (size_t i = n; i-- > 0;) {
    ColumnTailSums t = tails[i + 1];
    const double reach = std::max(std::fabs(lo[i]), std::fabs(hi[i]));
    t.reach += std::fabs(c[i]) * reach, t.atLo += c[i] * lo[i], t.atHi += c[i] * hi[i];
    if (c[i] != 0) {
      const double a = c[i] * lo[i], b = c[i] * hi[i];
      t.lo += std::min(a, b), t.hi += std::max(a, b), t.size += std::max(std::fabs(a), std::fabs(b));
    }
    tails[i] = t;
  }
}

double MaxRatioOverFallingLine(double a0, Terms a, double atZero, double perH, double h0, Terms h, Terms lo, Terms hi,
                               const std::function<bool(double)>* rejects) {
  const size_t k = a.size();
  const double d0 = atZero - perH * h0;
  thread_local std::vector<double> d;
  d.resize(k);
  double dMin = d0, A = a0, D = d0;
  for (size_t i = 0; i < k; ++i) {
    d[i] = -perH * h[i];
    dMin += std::min(d[i] * lo[i], d[i] * hi[i]);
    A += a[i] * lo[i], D += d[i] * lo[i];
  }
  if (!(dMin > 0)) return std::numeric_limits<double>::infinity();
  bool rejected = false;
  return MaxSignedRatio(1.0, A / D, a0, d0, a, d, lo, hi, dMin, SizesOf(a0, a, d0, d, lo, hi), nullptr, rejects,
                        &rejected);
}

using Turn = std::pair<double, double>;

double SlopeTurnByWalk(double slope, std::span<Turn> turns) {
  std::sort(turns.begin(), turns.end());
  double mu = 0;
  for (const auto& [at, rise] : turns) {
    mu = at;
    slope += rise;
    if (slope >= 0) break;
  }
  return mu;
}

namespace {

// SlopeTurn with the rises' sum `total` (with |slope|) and the largest at
// `last` known. Each round splits the turns left about a pivot (the median
// of three ats) into those below and those above it, without branches (a
// branch per turn would be mispredicted half the time), and keeps only the
// sums of the rises below it and at it. The turns sit in one of two
// buffers of k + 1 places, those below from the front, those above from
// the back (the extra place keeps the two apart).
double SlopeTurnWithin(double slope, std::span<Turn> turns, double total, double last) {
  const size_t k = turns.size();
  if (k == 0) return 0;
  if (!std::isfinite(total)) return SlopeTurnByWalk(slope, turns);
  // The rounds after which ill-chosen pivots hand the turns to the sort.
  constexpr int kRounds = 64;
  // The running sums of the walk and the sums below are each at most k +
  // kRounds + 2 roundings of at most `total` from the exact sums (rises are
  // >= 0, and every turn is summed into them once): twice that on both
  // sides of a turn tells its sign alike for both.
  const double margin = 4.0 * double(k + kRounds + 2) * std::numeric_limits<double>::epsilon() * total;
  thread_local std::vector<Turn> buffers[2];
  for (std::vector<Turn>& b : buffers)
    if (b.size() < k + 1) b.resize(k + 1);
  const Turn* from = turns.data();
  size_t n = k;
  // The rises of every turn left behind below the remaining ones.
  double passed = 0, need = -slope;
  for (int round = 0; n > 0; ++round) {
    if (round == kRounds) return SlopeTurnByWalk(slope, turns);
    const double a = from[0].first, b = from[n / 2].first, c = from[n - 1].first;
    const double pivot = std::max(std::min(a, b), std::min(std::max(a, b), c));
    Turn* to = buffers[round % 2].data();
    size_t lows = 0, highs = 0;
    double below = 0, equal = 0;
    for (size_t i = 0; i < n; ++i) {
      const Turn t = from[i];
      const bool low = t.first<pivot, high = t.first> pivot;
      to[n - highs] = t;
      to[lows] = t;
      lows += low, highs += high;
      below += low ? t.second : 0.0;
      equal += low || high ? 0.0 : t.second;
    }
    if (below >= need) {
      from = to, n = lows;
    } else if (below + equal >= need) {
      const double before = slope + passed + below, through = before + equal;
      return before < -margin && through >= margin ? pivot : SlopeTurnByWalk(slope, turns);
    } else {
      need -= below + equal, passed += below + equal;
      from = to + n + 1 - highs, n = highs;
    }
  }
  // No turn brings the slope to 0: the walk ends at the last turn.
  return slope + passed < -margin ? last : SlopeTurnByWalk(slope, turns);
}

}  // namespace

double SlopeTurn(double slope, std::span<std::pair<double, double>> turns) {
  double total = std::fabs(slope), last = 0;
  for (const auto& [at, rise] : turns) total += rise, last = std::max(last, at);
  return SlopeTurnWithin(slope, turns, total, last);
}

bool LinearBelowZeroWhere(double c0, Terms c, double g0, Terms g, Terms lo, Terms hi) {
  return LinearBelowZeroWhereNear(-1.0, c0, c, g0, g, lo, hi, nullptr);
}

bool LinearBelowZeroWhereNear(double hint, double c0, Terms c, double g0, Terms g, Terms lo, Terms hi, double* at) {
  const size_t k = c.size();
  // The rows beyond which the hint's margin below does not hold.
  constexpr size_t kHintedRows = 4000;
  if (hint >= 0 && std::isfinite(hint) && k <= kHintedRows) {
    // The test at the hint, as below at the multiplier found, with phi's
    // slope just beyond the hint, each row whose term's sign its rounding
    // may hide taken at its smaller part. Where that slope is >= 0 beyond
    // the rounding of both its sum and the walk's (each some 6 (k + 2) of
    // 2^-53 of g's terms), the walk below stops at the hint or before it
    // (it passes the same turns, and at least those rows' rises) and phi's
    // least lies there too; phi is convex, so where the walk stops it lies
    // above that least by no more than the walk's rounding of the slope
    // times the hint, and the size there is at most the hint's. The test's
    // own sums round by (k + 4) of 2^-53 of their terms: where phi at the
    // hint lies below -1.1e-10 of its size, the test where the walk stops
    // holds too (8 (k + 4) 2^-53 < 1e-11 for the rows allowed).
    double most = c0 + hint * g0, size = std::fabs(c0) + std::fabs(hint * g0);
    double slope = g0, slopeSize = std::fabs(g0);
    constexpr double u = std::numeric_limits<double>::epsilon();
    for (size_t i = 0; i < k; ++i) {
      const double t = c[i] + hint * g[i], reach = std::max(std::fabs(lo[i]), std::fabs(hi[i]));
      const double atLo = g[i] * lo[i], atHi = g[i] * hi[i];
      most += std::max(t * lo[i], t * hi[i]);
      size += std::fabs(c[i]) * reach + std::fabs(hint * g[i]) * reach;
      const bool hidden = std::fabs(t) <= 4 * u * (std::fabs(c[i]) + std::fabs(hint * g[i]));
      slope += hidden ? std::min(atLo, atHi) : t > 0 ? atHi : atLo;
      slopeSize += std::fabs(g[i]) * reach;
    }
    if (slope >= 16 * double(k + 2) * u * slopeSize && most < -1.1e-10 * size * (1 + 1e-12)) {
      if (at) *at = hint;
      return true;
    }
  }
  // One walk over the rows for g's largest over the box, phi's slope at mu
  // = 0 (see below) and the test at mu = 0 itself. Most tests are told
  // there (g stays below 0, or that slope is not negative and mu = 0), so
  // the turns, a division per row, are worked out only where they are not.
  double gMax = g0, gSize = std::fabs(g0), slope = g0;
  double mostAtZero = c0 + 0.0 * g0, sizeAtZero = std::fabs(c0) + std::fabs(0.0 * g0);
  for (size_t i = 0; i < k; ++i) {
    const double gi = g[i], atLo = gi * lo[i], atHi = gi * hi[i];
    gMax += std::max(atLo, atHi);
    gSize += std::max(std::fabs(atLo), std::fabs(atHi));
    const double t = c[i] + 0.0 * gi, reach = std::max(std::fabs(lo[i]), std::fabs(hi[i]));
    slope += gi * (t > 0 || (t == 0 && gi > 0) ? hi[i] : lo[i]);
    // As the test below at mu = 0, term for term.
    mostAtZero += std::max(t * lo[i], t * hi[i]);
    sizeAtZero += std::fabs(c[i]) * reach + std::fabs(0.0 * gi) * reach;
  }
  if (at) *at = 0;
  // Where g stays below 0 no x of the box is asked about.
  if (gMax < -1e-10 * gSize) return true;
  // phi(mu) = max over the box of (c + mu g) is convex and piecewise linear:
  // its slope g0 + sum g_i x_i(mu) rises by |g_i| (hi_i - lo_i) where a row's
  // term c_i + mu g_i changes sign. Its least lies where the slope turns,
  // at mu = 0 where that slope is not negative there.
  if (!(slope < 0)) return mostAtZero < -1e-10 * sizeAtZero;
  thread_local std::vector<Turn> turns;
  if (turns.size() < k) turns.resize(k);
  double total = 0, last = 0;
  size_t count = 0;
  for (size_t i = 0; i < k; ++i) {
    const double gi = g[i];
    const double turn = -c[i] / (gi != 0 ? gi : 1.0), rise = std::fabs(gi) * (hi[i] - lo[i]);
    const bool turning = gi != 0 && hi[i] != lo[i] && turn > 0;
    turns[count] = {turn, rise};
    count += turning;
    total += turning ? rise : 0.0;
    last = std::max(last, turning ? turn : 0.0);
  }
  const double mu = SlopeTurnWithin(slope, std::span<Turn>(turns).first(count), total + std::fabs(slope), last);
  if (at) *at = mu;
  // Whatever mu was found, the test itself is worked out afresh at it.
  double most = c0 + mu * g0, size = std::fabs(c0) + std::fabs(mu * g0);
  for (size_t i = 0; i < k; ++i) {
    const double t = c[i] + mu * g[i];
    most += std::max(t * lo[i], t * hi[i]);
    size += std::fabs(c[i]) * std::max(std::fabs(lo[i]), std::fabs(hi[i])) +
            std::fabs(mu * g[i]) * std::max(std::fabs(lo[i]), std::fabs(hi[i]));
  }
  return most < -1e-10 * size;
}

namespace {

// The knapsack of LinearBelowZeroWhereOnVariants and BestVariantWhere: every
// row at lo, its move to hi adds v = c (hi - lo) to the sum and takes w =
// -g (hi - lo) of the room g0 + sum g lo. A move that gains both is made,
// one that loses both is not; of one that loses room for value the move is
// an item, of one that gains room for value its move back is. The items are
// sorted by value per weight, with their sums from the first to each, so
// that Dantzig's bound of the items from j on with room r is a search over
// the sums.
struct VariantKnapsack {
  struct Item {
    double value = 0, weight = 0;  // both > 0
    size_t row = 0;
    bool back = false;  // the row stands at hi unless the item is taken
  };
  std::vector<Item> items;
  std::vector<double> v, w;  // prefix sums
  std::vector<char> atHi;    // each row's end without the items
  double base = 0, room = 0, threshold = 0, slack = 0;
  // The walk: its branches left, whether it stops at the first choice that
  // passes bestValue, the items taken so far and those of the best choice.
  int nodes = 0;
  bool first = false;
  std::vector<char> taken, best;
  double bestValue = 0;

  void Load(double c0, Terms c, double g0, Terms g, Terms lo, Terms hi) {
    const size_t k = c.size();
    items.clear();
    atHi.assign(k, 0);
    base = c0, room = g0;
    double valueSize = std::fabs(c0), roomSize = std::fabs(g0);
    for (size_t i = 0; i < k; ++i) {
      const double reach = std::max(std::fabs(lo[i]), std::fabs(hi[i]));
      valueSize += std::fabs(c[i]) * reach, roomSize += std::fabs(g[i]) * reach;
      base += c[i] * lo[i], room += g[i] * lo[i];
      const double vi = c[i] * (hi[i] - lo[i]), wi = -g[i] * (hi[i] - lo[i]);
      if (vi >= 0 && wi <= 0) {
        base += vi, room -= wi, atHi[i] = 1;
      } else if (vi > 0 && wi > 0) {
        items.push_back({vi, wi, i, false});
      } else if (vi < 0 && wi < 0) {
        base += vi, room -= wi, atHi[i] = 1;
        items.push_back({-vi, -wi, i, true});
      }
    }
    // The sums round by some k 2^-53 of their terms: the margins of LinearBelowZeroWhere.
    threshold = -1e-10 * valueSize;
    slack = 1e-10 * roomSize;
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.value * b.weight > b.value * a.weight; });
    const size_t m = items.size();
    v.assign(m + 1, 0.0), w.assign(m + 1, 0.0);
    for (size_t j = 0; j < m; ++j) v[j + 1] = v[j] + items[j].value, w[j + 1] = w[j] + items[j].weight;
  }

  // A walk that stops at the first choice keeps no items (a test asks for none).
  void Start(int branches, bool firstOnly, double above) {
    nodes = branches, first = firstOnly, bestValue = above;
    if (!first) taken.assign(items.size(), 0);
    best.clear();
  }

  double Dantzig(size_t j, double left) const {
    const size_t m = items.size();
    // The first item from j on that no longer fits whole (the critical one).
    const double limit = w[j] + left + slack;
    const size_t p = size_t(std::upper_bound(w.begin() + long(j) + 1, w.end(), limit) - w.begin()) - 1;
    double most = v[p] - v[j];
    if (p < m) most += items[p].value * std::max(limit - w[p], 0.0) / items[p].weight;
    return most;
  }

  // Walks the choices of the items from j on with room `left` in the order
  // of their rate: each whose sum passes bestValue becomes the best (its
  // items in `best`). False where the walk stops: at the first such choice
  // with `first`, or where its branches run out.
  bool Walk(size_t j, double left, double acc) {
    if (--nodes < 0) return false;
    if (!(acc + Dantzig(j, left) > bestValue)) return true;
    if (j == items.size()) {
      if (first) return false;
      bestValue = acc, best = taken;
      return true;
    }
    const Item& item = items[j];
    if (item.weight <= left + slack) {
      if (!first) taken[j] = 1;
      const bool on = Walk(j + 1, left - item.weight, acc + item.value);
      if (!first) taken[j] = 0;
      if (!on) return false;
    }
    return Walk(j + 1, left, acc);
  }
};

}  // namespace

bool LinearBelowZeroWhereOnVariants(double c0, Terms c, double g0, Terms g, Terms lo, Terms hi, int nodes) {
  if (LinearBelowZeroWhere(c0, c, g0, g, lo, hi)) return true;
  thread_local VariantKnapsack sack;
  sack.Load(c0, c, g0, g, lo, hi);
  if (sack.room < -sack.slack) return true;
  // Shown where the walk ends without a choice that reaches the threshold
  // (passes the double just below it).
  sack.Start(nodes, true, std::nextafter(sack.threshold, -std::numeric_limits<double>::infinity()));
  return sack.Walk(0, sack.room, sack.base);
}

bool BestVariantWhere(double c0, Terms c, double g0, Terms g, Terms lo, Terms hi, int nodes, std::vector<double>& x) {
  thread_local VariantKnapsack sack;
  sack.Load(c0, c, g0, g, lo, hi);
  if (sack.room < -sack.slack) return false;
  sack.Start(nodes, false, -std::numeric_limits<double>::infinity());
  sack.Walk(0, sack.room, sack.base);
  if (sack.best.size() != sack.items.size()) return false;
  const size_t k = c.size();
  x.resize(k);
  for (size_t i = 0; i < k; ++i) x[i] = sack.atHi[i] ? hi[i] : lo[i];
  for (size_t j = 0; j < sack.items.size(); ++j)
    if (sack.best[j]) {
      const VariantKnapsack::Item& item = sack.items[j];
      x[item.row] = item.back ? lo[item.row] : hi[item.row];
    }
  return true;
}

void StepPointsAbove(Terms x, Terms g, const std::vector<bool>& linear, double sign, std::vector<double>& px,
                     std::vector<double>& py) {
  // Each point once, at the higher of what its two cells lift it to: of
  // points with one x the hull keeps only the highest.
  const size_t m = x.size();
  px.resize(m), py.resize(m);
  for (size_t j = 0; j < m; ++j) {
    const double y = sign * g[j];
    double lifted = y;
    if (j > 0 && !linear[j - 1]) lifted = std::max(lifted, sign * g[j - 1]);
    if (j + 1 < m && !linear[j]) lifted = std::max(lifted, sign * g[j + 1]);
    px[j] = x[j], py[j] = lifted;
  }
}

std::vector<BoundLine> UpperHullLines(Terms px, Terms py) {
  std::vector<BoundLine> lines;
  UpperHullLines(px, py, lines);
  return lines;
}

void UpperHullLines(Terms px, Terms py, std::vector<BoundLine>& lines) {
  // Andrew's monotone chain over points already sorted by x; of points with
  // one x only the highest can lie on the upper hull. The hull's room is
  // kept from one call to the next (a bound asks for hulls many times per
  // branch of a search).
  thread_local std::vector<std::pair<double, double>> hull;
  hull.clear();
  auto cross = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                  const std::pair<double, double>& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  for (size_t j = 0; j < px.size(); ++j) {
    const std::pair<double, double> p{px[j], py[j]};
    if (!hull.empty() && hull.back().first == p.first) {
      if (hull.back().second >= p.second) continue;
      hull.pop_back();
    }
    while (hull.size() >= 2 && cross(hull[hull.size() - 2], hull.back(), p) >= 0) hull.pop_back();
    hull.push_back(p);
  }
  lines.clear();
  if (hull.size() == 1) lines.push_back({hull[0].second, 0.0});
  for (size_t j = 0; j + 1 < hull.size(); ++j) {
    const auto& [x0, y0] = hull[j];
    const auto& [x1, y1] = hull[j + 1];
    const double b = (y1 - y0) / (x1 - x0);
    // Through the higher of the edge's two ends at each of them: rounding
    // must not let the line dip below a point it passes through.
    const double a = std::max(y0 - b * x0, y1 - b * x1);
    lines.push_back({a, b});
  }
  // Rounding may leave the hull point next to an edge a hair above its line
  // (the points further on fall away faster); lift the line over them.
  for (size_t j = 0; j < lines.size(); ++j)
    for (size_t h : {j - 1, j + 2})
      if (h < hull.size()) lines[j].a = std::max(lines[j].a, hull[h].second - lines[j].b * hull[h].first);
}

BoundRange SnapBoundEccentricity(BoundRange e) {
  if (e.lo < kSnappedEccentricity) e.lo = std::min(e.lo, 0.0);
  if (e.hi > -kSnappedEccentricity) e.hi = std::max(e.hi, 0.0);
  return e;
}

BoundRange EffectiveExtent(double extent, BoundRange e) {
  const double largest = std::max(std::fabs(e.lo), std::fabs(e.hi));
  const double least = e.lo <= 0 && e.hi >= 0 ? 0.0 : std::min(std::fabs(e.lo), std::fabs(e.hi));
  return {extent - 2000.0 * largest, extent - 2000.0 * least};
}

BoundRange PressedLinearRange(const PressedLinear& f, Terms lo, Terms hi, BoundRange e, double dMin, double dMax,
                              std::vector<double>* upVariant, std::vector<double>* downVariant) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const BoundRange none{-kInf, kInf};
  const size_t k = lo.size();
  if (!(dMin > 0) || !(dMax >= dMin) || !(e.lo <= e.hi)) return none;
  auto span = [](double x, double y) { return BoundRange{std::min(x, y), std::max(x, y)}; };
  auto times = [](BoundRange x, BoundRange y) {
    const double c[4] = {x.lo * y.lo, x.lo * y.hi, x.hi * y.lo, x.hi * y.hi};
    return BoundRange{std::min({c[0], c[1], c[2], c[3]}), std::max({c[0], c[1], c[2], c[3]})};
  };
  BoundRange pressure{f.p0, f.p0};
  for (size_t i = 0; i < k; ++i) {
    const BoundRange t = span(f.p[i] * lo[i], f.p[i] * hi[i]);
    pressure.lo += t.lo, pressure.hi += t.hi;
  }
  thread_local std::vector<double> up, down;
  up.resize(k), down.resize(k);
  // e - offset = turn M / D, and de/dx_i = (turn m_i - (e - offset) d_i) / D.
  const BoundRange shifted{e.lo - f.offset, e.hi - f.offset};
  const BoundRange perD{1.0 / dMax, 1.0 / dMin};
  auto standIn = [&](double sign) -> BoundRange {
    const double wLo = f.extent - 2000.0 * std::max(sign * e.lo, sign * e.hi);
    const double wHi = f.extent - 2000.0 * std::min(sign * e.lo, sign * e.hi);
    if (!(wLo > 0)) return none;
    // s = 1000 / W and ds/de = 2e6 sign / W^2.
    const BoundRange s{1000.0 / wHi, 1000.0 / wLo};
    const BoundRange slope = sign > 0 ? BoundRange{2e6 / (wHi * wHi), 2e6 / (wLo * wLo)}
                                      : BoundRange{-2e6 / (wLo * wLo), -2e6 / (wHi * wHi)};
    double rise = 0, fall = 0;
    for (size_t i = 0; i < k; ++i) {
      const BoundRange moved = times(shifted, {f.d[i], f.d[i]});
      const BoundRange de = times({f.turn * f.m[i] - moved.hi, f.turn * f.m[i] - moved.lo}, perD);
      const BoundRange ds = times(times(de, slope), pressure);
      const BoundRange own = times(s, {f.p[i], f.p[i]});
      BoundRange g{f.a[i] + own.lo + ds.lo, f.a[i] + own.hi + ds.hi};
      // The arithmetic's own rounding, outwards.
      const double round = 1e-12 * (std::fabs(f.a[i]) + std::max(std::fabs(own.lo), std::fabs(own.hi)) +
                                    std::max(std::fabs(ds.lo), std::fabs(ds.hi)));
      g.lo -= round, g.hi += round;
      const double step = hi[i] - lo[i];
      // From x0 at lo the value rises by at most max(0, g.hi) step, from hi by max(0, -g.lo) step.
      const double fromLo = std::max(0.0, g.hi) * step, fromHi = std::max(0.0, -g.lo) * step;
      up[i] = fromLo <= fromHi ? lo[i] : hi[i];
      rise += std::min(fromLo, fromHi);
      down[i] = fromHi <= fromLo ? lo[i] : hi[i];
      fall += std::min(std::max(0.0, -g.lo) * step, std::max(0.0, g.hi) * step);
    }
    auto at = [&](const std::vector<double>& x) {
      double a = f.a0, p = f.p0, d = f.d0, m = f.m0;
      for (size_t i = 0; i < k; ++i) a += f.a[i] * x[i], p += f.p[i] * x[i], d += f.d[i] * x[i], m += f.m[i] * x[i];
      const double w = f.extent - 2000.0 * sign * (f.offset + f.turn * m / d);
      return a + 1000.0 * p / w;
    };
    const double vUp = at(up), vDown = at(down);
    const double round = 1e-12 * (std::fabs(vUp) + std::fabs(vDown));
    return {vDown - fall - round, vUp + rise + round};
  };
  if (e.lo >= 0 || e.hi <= 0) {
    const BoundRange r = standIn(e.lo >= 0 ? 1.0 : -1.0);
    if (upVariant) *upVariant = up;
    if (downVariant) *downVariant = down;
    return r;
  }
  // The first stand-in's variants, kept where its end is the one returned.
  thread_local std::vector<double> frontUp, frontDown;
  const BoundRange front = standIn(1.0);
  frontUp = up, frontDown = down;
  const BoundRange back = standIn(-1.0);
  if (!(pressure.lo >= 0) && !(pressure.hi <= 0)) return none;
  const bool larger = pressure.lo >= 0;
  // P >= 0: V is the larger stand-in; P <= 0: the smaller.
  const bool upBack = larger ? back.hi >= front.hi : back.hi <= front.hi;
  const bool downBack = larger ? back.lo >= front.lo : back.lo <= front.lo;
  if (upVariant) *upVariant = upBack ? up : frontUp;
  if (downVariant) *downVariant = downBack ? down : frontDown;
  return larger ? BoundRange{std::max(front.lo, back.lo), std::max(front.hi, back.hi)}
                : BoundRange{std::min(front.lo, back.lo), std::min(front.hi, back.hi)};
}

double MaxPadPressure(double d0, Terms d, double mB0, Terms mB, double mL0, Terms mL, Terms lo, Terms hi, double width,
                      double length, BoundRange eB, BoundRange eL, double dMin, double dMax,
                      std::vector<double>* best) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const size_t k = lo.size();
  if (!(dMin > 0) || !(dMax >= dMin)) return kInf;
  thread_local std::vector<double> x;
  x.resize(k);
  // The signs an eccentricity's range takes (the second 0 where it keeps one).
  auto signs = [](BoundRange e) {
    return e.lo >= 0 ? std::pair{1.0, 0.0} : e.hi <= 0 ? std::pair{-1.0, 0.0} : std::pair{1.0, -1.0};
  };
  // W_s = extent - 2000 s e over e's range.
  auto sides = [](double extent, BoundRange e, double s) {
    return BoundRange{extent - 2000.0 * std::max(s * e.lo, s * e.hi), extent - 2000.0 * std::min(s * e.lo, s * e.hi)};
  };
  auto times = [](BoundRange a, BoundRange b) {
    const double c[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
    return BoundRange{std::min({c[0], c[1], c[2], c[3]}), std::max({c[0], c[1], c[2], c[3]})};
  };
  const BoundRange perD{1.0 / dMax, 1.0 / dMin};
  double most = -kInf;
  const auto [b1, b2] = signs(eB);
  const auto [l1, l2] = signs(eL);
  for (double sB : {b1, b2}) {
    for (double sL : {l1, l2}) {
      if (sB == 0 || sL == 0) continue;
      const BoundRange wB = sides(width, eB, sB), wL = sides(length, eL, sL);
      if (!(wB.lo > 0) || !(wL.lo > 0)) return kInf;
      const BoundRange q{1e6 * dMin / (wB.hi * wL.hi), 1e6 * dMax / (wB.lo * wL.lo)};
      // D B'_s = D width - s_B (D width + 2000 M_B) and D L'_s = D length - s_L (D length - 2000 M_L), each within
      // [dMin W_lo, dMax W_hi]; d ln q / dx_i = 3 d_i / D - (D B'_s)_i / (D B'_s) - (D L'_s)_i / (D L'_s).
      const BoundRange perB{1.0 / (dMax * wB.hi), 1.0 / (dMin * wB.lo)};
      const BoundRange perL{1.0 / (dMax * wL.hi), 1.0 / (dMin * wL.lo)};
      double rise = 0;
      for (size_t i = 0; i < k; ++i) {
        const double bI = d[i] * width - sB * (d[i] * width + 2000.0 * mB[i]);
        const double lI = d[i] * length - sL * (d[i] * length - 2000.0 * mL[i]);
        const BoundRange a = times({3.0 * d[i], 3.0 * d[i]}, perD), b = times({bI, bI}, perB),
                         c = times({lI, lI}, perL);
        BoundRange g = times(q, {a.lo - b.hi - c.hi, a.hi - b.lo - c.lo});
        const double round = 1e-12 * std::max(std::fabs(g.lo), std::fabs(g.hi));
        g.lo -= round, g.hi += round;
        const double step = hi[i] - lo[i];
        const double fromLo = std::max(0.0, g.hi) * step, fromHi = std::max(0.0, -g.lo) * step;
        x[i] = fromLo <= fromHi ? lo[i] : hi[i];
        rise += std::min(fromLo, fromHi);
      }
      double vd = d0, vB = mB0, vL = mL0;
      for (size_t i = 0; i < k; ++i) vd += d[i] * x[i], vB += mB[i] * x[i], vL += mL[i] * x[i];
      const double atB = width - 2000.0 * sB * (width / 2000.0 + vB / vd);
      const double atL = length - 2000.0 * sL * (length / 2000.0 - vL / vd);
      double bound = (1e6 * vd / (atB * atL) + rise) * (1 + 1e-12);
      // ln q = ln 1e6 + 3 ln D - ln(D B'_s) - ln(D L'_s): ln D lies below its
      // tangent at any D*, and -ln P below its chord over P's range, so ln q
      // is at most a linear sum, whose largest over the box is exact row by
      // row; its maximiser's D is the next D*.
      BoundRange pB{d0 * width - sB * (d0 * width + 2000.0 * mB0), 0};
      BoundRange pL{d0 * length - sL * (d0 * length - 2000.0 * mL0), 0};
      pB.hi = pB.lo, pL.hi = pL.lo;
      for (size_t i = 0; i < k; ++i) {
        const double bI = d[i] * width - sB * (d[i] * width + 2000.0 * mB[i]);
        const double lI = d[i] * length - sL * (d[i] * length - 2000.0 * mL[i]);
        pB.lo += std::min(bI * lo[i], bI * hi[i]), pB.hi += std::max(bI * lo[i], bI * hi[i]);
        pL.lo += std::min(lI * lo[i], lI * hi[i]), pL.hi += std::max(lI * lo[i], lI * hi[i]);
      }
      if (pB.lo > 0 && pL.lo > 0) {
        auto chord = [](BoundRange p) { return p.hi > p.lo ? (std::log(p.hi) - std::log(p.lo)) / (p.hi - p.lo) : 0.0; };
        const double kB = chord(pB), kL = chord(pL);
        const double pB0 = d0 * width - sB * (d0 * width + 2000.0 * mB0);
        const double pL0 = d0 * length - sL * (d0 * length - 2000.0 * mL0);
        double star = vd;
        for (int pass = 0; pass < 3 && star > 0; ++pass) {
          // 3 ln D* + 3 (D - D*) / D* - ln pB.lo - kB (P_B - pB.lo) - ln pL.lo - kL (P_L - pL.lo).
          double sum = 3.0 * std::log(star) + 3.0 * (d0 - star) / star - std::log(pB.lo) - kB * (pB0 - pB.lo) -
                       std::log(pL.lo) - kL * (pL0 - pL.lo);
          double next = d0, size = std::fabs(sum);
          for (size_t i = 0; i < k; ++i) {
            const double bI = d[i] * width - sB * (d[i] * width + 2000.0 * mB[i]);
            const double lI = d[i] * length - sL * (d[i] * length - 2000.0 * mL[i]);
            const double c = 3.0 * d[i] / star - kB * bI - kL * lI;
            const double at = c * hi[i] >= c * lo[i] ? hi[i] : lo[i];
            sum += c * at, size += std::fabs(c * at), next += d[i] * at;
          }
          // The logarithms' and the sums' own rounding, outwards.
          const double linear = 1e6 * std::exp(sum + 1e-12 * (size + 10.0)) * (1 + 1e-12);
          if (linear < bound) bound = linear;
          if (!(next > 0) || std::fabs(next - star) <= 1e-9 * star) break;
          star = next;
        }
      }
      if (bound > most) {
        most = bound;
        if (best) *best = x;
      }
    }
  }
  return most;
}

double MaxPressureOverEffectiveWidth(double d0, Terms d, double m0, Terms m, Terms lo, Terms hi, double extent,
                                     double dMin, double dMax, double effMin, bool mayBeBehind,
                                     std::vector<double>* starts) {
  const double plain = 1000.0 * dMax / effMin;
  const size_t k = d.size();
  thread_local std::vector<double> chord, width, x;
  chord.resize(k), width.resize(k);
  // 1000 D / B' = D^2 / (D B' / 1000), with D^2 <= (dMin + dMax) D - dMin dMax.
  const double sum = dMin + dMax;
  for (size_t i = 0; i < k; ++i) chord[i] = sum * d[i], width[i] = -2.0 * m[i];
  const double chord0 = sum * d0 - dMin * dMax, least = dMin * effMin / 1000.0;
  auto ratio = [&](int form, double width0) {
    return starts ? MaxLinearRatioFrom(chord0, width0, chord, width, lo, hi, least, starts[form])
                  : MaxLinearRatio(chord0, width0, chord, width, lo, hi, least, x);
  };
  double most = ratio(0, -2.0 * m0);
  if (mayBeBehind) {
    for (size_t i = 0; i < k; ++i) width[i] = 2.0 * (extent / 1000.0 * d[i] + m[i]);
    most = std::max(most, ratio(1, 2.0 * (extent / 1000.0 * d0 + m0)));
  }
  return std::min(plain, most);
}

double ForceLineOverEffectiveWidth(double u0, Terms u, double uMax, double d0, Terms d, double m0, Terms m, Terms lo,
                                   Terms hi, double extent, double dMin, double effMin, bool mayBeBehind) {
  const size_t k = d.size();
  thread_local std::vector<double> numer, width, x;
  numer.resize(k), width.resize(k);
  for (size_t i = 0; i < k; ++i) numer[i] = uMax * d[i] + dMin * u[i], width[i] = -2.0 * m[i];
  const double numer0 = uMax * d0 + dMin * u0 - uMax * dMin, least = dMin * effMin / 1000.0;
  double most = MaxLinearRatio(numer0, -2.0 * m0, numer, width, lo, hi, least, x);
  if (mayBeBehind) {
    for (size_t i = 0; i < k; ++i) width[i] = 2.0 * (extent / 1000.0 * d[i] + m[i]);
    most = std::max(most, MaxLinearRatio(numer0, 2.0 * (extent / 1000.0 * d0 + m0), numer, width, lo, hi, least, x));
  }
  return most;
}

bool BearingTwinTerms(const BearingTwinBox& box, double dN, double dM, double dH, BearingTwinMove& t) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  t.dN = dN, t.dH = dH;
  t.nOwn = std::max(box.n.lo, box.nFloor);
  // No variant is asked about: every one stays.
  t.none = !(t.nOwn <= box.n.hi);
  if (t.none) return true;
  t.nLeast = t.nOwn + std::min(dN, 0.0);
  if (!(t.nLeast > 0)) return false;
  // de = (dM - e0 dN) / |N'|, e0 = M/|N| over the box's range (a line in e0).
  double numLo = kInfinity, numHi = -kInfinity;
  for (double e : {box.e.lo, box.e.hi}) {
    const double num = dM - (e - box.width / 2000.0) * dN;
    numLo = std::min(numLo, num), numHi = std::max(numHi, num);
  }
  const double de = std::max(std::fabs(numLo), std::fabs(numHi)) / t.nLeast;
  if (!(box.e.lo - de - kSnappedEccentricity > box.eFloor)) return false;
  t.dB = 2000.0 * (de + 2 * kSnappedEccentricity);
  t.bLeast = box.effB.lo - t.dB;
  if (!(t.bLeast > 0)) return false;
  // B' = W - 2000 |e|: where e keeps its sign in both variants and moves
  // away from the centre, the twin's B' is not larger.
  const bool right = box.e.lo - de > kSnappedEccentricity, left = box.e.hi + de < -kSnappedEccentricity;
  t.riseB = (right && numLo >= 0) || (left && numHi <= 0) ? 0.0 : t.dB;
  t.width = std::log1p(t.riseB / t.bLeast);
  t.load = dN >= 0 ? std::log1p(dN / box.n.hi) : std::log1p(dN / t.nOwn);
  // The road's sums of |N| and M (float) may differ from these.
  t.rounding = 8 * kBoundRelative * (box.nSize / t.nOwn + 2000.0 * box.mSize / t.nOwn / t.bLeast);
  return true;
}

double TwinSignedFallOfH(double lo, double hi, double dH) {
  const double hLo = std::min(lo, lo + dH), hHi = std::max(hi, hi + dH);
  const double margin = kBoundRelative * (std::fabs(hLo) + std::fabs(hHi)) + kBoundAbsolute;
  return hLo > margin ? -dH : hHi < -margin ? dH : std::fabs(dH);
}

double TwinFallOfH(double lo, double hi, double dH) { return std::max(TwinSignedFallOfH(lo, hi, dH), 0.0); }

bool BearingTwinTermsAwayFromSnap(const BearingTwinBox& box, double dN, double dM, double dH, BoundRange asked,
                                  bool withEdges, BearingTwinMove& t, BearingTwinEdges& edges) {
  edges.count = 0;
  t = BearingTwinMove();
  t.dN = dN, t.dH = dH;
  t.nOwn = std::max(box.n.lo, box.nFloor);
  const BoundRange e{std::max(box.e.lo, asked.lo), std::min(box.e.hi, asked.hi)};
  t.none = !(t.nOwn <= box.n.hi) || !(e.lo <= e.hi);
  if (t.none) return true;
  t.nLeast = t.nOwn + std::min(dN, 0.0);
  if (!(t.nLeast > 0)) return false;
  // de = (dM - e0 dN) / |N'|, e0 = M/|N| over the range asked (a line in e0).
  const double half = box.width / 2000.0;
  const double atLo = dM - (e.lo - half) * dN, atHi = dM - (e.hi - half) * dN;
  const double numLo = std::min(atLo, atHi), numHi = std::max(atLo, atHi);
  const double de = std::max(std::fabs(numLo), std::fabs(numHi)) / t.nLeast;
  if (!(e.lo - de - kSnappedEccentricity > box.eFloor)) return false;
  // How far the road's e may lie from this one (its M and |N| sums).
  const double e0 = std::max(std::fabs(e.lo - half), std::fabs(e.hi - half));
  const double eRound = 2 * kTwinRoadRelative * (box.mSize + e0 * box.nSize) / t.nOwn;
  // A twin's e that moves outwards on a side by more than the road's
  // rounding stays beyond the snap wherever the variant's does.
  const double outwards = 2 * eRound * (box.n.hi + std::max(dN, 0.0));
  const bool outOnRight = numLo > outwards, outOnLeft = numHi < -outwards;
  // The edges: a variant beyond the snap whose twin's e moves inwards by up
  // to `in` (or by less than the rounding) may fall within it.
  const double inRight = std::max(-numLo, 0.0) / t.nLeast, inLeft = std::max(numHi, 0.0) / t.nLeast;
  const BoundRange right{kSnappedEccentricity - eRound, kSnappedEccentricity + inRight + eRound};
  const BoundRange left{-kSnappedEccentricity - inLeft - eRound, -kSnappedEccentricity + eRound};
  if (!outOnRight && e.lo <= right.hi && e.hi >= right.lo) edges.edge[edges.count++] = right;
  if (!outOnLeft && e.lo <= left.hi && e.hi >= left.lo) edges.edge[edges.count++] = left;
  // Elsewhere both variants lie beyond the snap (B' moves by 2000 |de| with
  // the road's e), or the variant within it (B' = B, the twin's not larger).
  const double move = de + 2 * eRound;
  t.dB = 2000.0 * (move + kSnappedEccentricity);
  t.bLeast = box.effB.lo - t.dB;
  if (!(t.bLeast > 0)) return false;
  // Where every variant lies on one side of the centre and the twin's e
  // moves away from it, the twin lies further out: its B' is not larger
  // (and where the variant lies within the snap, B' = B).
  const bool outRight = e.lo > 0 && outOnRight, outLeft = e.hi < 0 && outOnLeft;
  t.riseB = outRight || outLeft ? 0.0 : 2000.0 * move;
  // The edges' variants taken in: their twin's B' rises by at most 2000
  // (|e| + de) <= 2000 (snap + de) with the road's e.
  if (withEdges && edges.count > 0) t.riseB += 2000.0 * kSnappedEccentricity, edges.count = 0;
  t.width = std::log1p(t.riseB / t.bLeast);
  t.load = dN >= 0 ? std::log1p(dN / box.n.hi) : std::log1p(dN / t.nOwn);
  // The road's sums of |N| and M may differ from these, and the kept ratio is a float.
  t.rounding =
      kStoredRatioRelative + 8 * kTwinRoadRelative * (box.nSize / t.nOwn + 2000.0 * box.mSize / t.nOwn / t.bLeast);
  return true;
}

bool BearingTwinsBearMore(const BearingTwinBox& box, std::span<const BearingTwinStep> steps, size_t whole,
                          const BearingBox& soil,
                          const std::function<bool(const BearingBox&, BearingLogSlopes&)>& slopesOf) {
  auto holds = [&](const BearingTwinStep& s, BoundRange asked, bool withEdges, BearingTwinEdges& edges) {
    BearingTwinMove move;
    return BearingTwinTermsAwayFromSnap(box, s.dN, s.dM, s.dH, asked, withEdges, move, edges) &&
           BearingTwinSlopesHold(box, move, soil, slopesOf);
  };
  const std::span<const BearingTwinStep> first = steps.first(std::min(whole, steps.size()));
  // Each step with the edges' variants taken in: where its move of e is
  // far larger than the snap, they cost little.
  BearingTwinEdges unused;
  for (const BearingTwinStep& step : first)
    if (holds(step, box.e, true, unused)) return true;
  // Else each step away from the snap, its edges shown by a step each.
  for (const BearingTwinStep& step : first) {
    BearingTwinEdges edges;
    if (!holds(step, box.e, false, edges) || edges.count == 0) continue;
    bool covered = true;
    for (int k = 0; k < edges.count && covered; ++k) {
      covered = false;
      for (const BearingTwinStep& other : steps)
        if (holds(other, edges.edge[k], true, unused)) {
          covered = true;
          break;
        }
    }
    if (covered) return true;
  }
  return false;
}

double TwinSlope(double slope, double nOwn, double dH, double nLeast) {
  return std::max(slope, (slope * nOwn + std::fabs(dH)) / nLeast);
}

namespace {

// How far ln q may rise from a variant to its twin where q moves with |N|
// and |H| through t = 1 - |H| / hold alone (D.4): t' - t = ((|H| - |H'|) +
// s (hold' - hold)) / hold' with s = |H| / hold of the variant, at most the
// box's |H|/|N| (`slope`) and its largest |H| over the least hold; hold
// rises by d|N| and c / tan phi times A''s rise. A row that moves |H| and
// |N| in proportion barely moves t.
double RiseThroughT(const BearingTwinBox& box, const BearingTwinMove& t, const BearingLogSlopes& slopes, double slope) {
  const double holdOwn = t.nOwn + slopes.holdPerArea * box.effB.lo / 1000.0;
  const double hOwn = std::max(std::fabs(box.h.lo), std::fabs(box.h.hi));
  const double share = std::min(slope, hOwn * (1 + kBoundRelative) / holdOwn);
  const double holdRise = t.dN + slopes.holdPerArea * t.riseB / 1000.0;
  const double num = TwinSignedFallOfH(box.h.lo, box.h.hi, t.dH) + share * std::max(holdRise, 0.0);
  const double holdTwin = t.nLeast + slopes.holdPerArea * t.bLeast / 1000.0;
  return slopes.step + slopes.perT * std::max(num, 0.0) / holdTwin + slopes.perBAtT * t.riseB;
}

}  // namespace

bool BearingTwinSlopesHold(const BearingTwinBox& box, const BearingTwinMove& t, BearingBox soil,
                           const std::function<bool(const BearingBox&, BearingLogSlopes&)>& slopesOf) {
  if (t.none) return true;
  // The capacity's rise is not negative: without room for it the slopes are not asked.
  if (!(t.load - t.width > t.rounding)) return false;
  const double dH = t.dH;
  // |H| falls by at most |dH|, and not at all where H keeps its sign in both
  // variants and moves away from 0.
  const double fallH = TwinFallOfH(box.h.lo, box.h.hi, dH);
  // The loads of both variants.
  const double slope = soil.slope;
  soil.slope = TwinSlope(soil.slope, t.nOwn, dH, t.nLeast);
  soil.nMin = t.nLeast, soil.nMax = box.n.hi + std::max(t.dN, 0.0), soil.hMax += std::fabs(dH);
  soil.effBMin = t.bLeast, soil.effBMax = std::min(box.width, box.effB.hi + t.dB);
  BearingLogSlopes slopes;
  if (!slopesOf(soil, slopes)) return false;
  // The capacity rises with B' and |N| and falls with |H| (and Janbu's sand by its step).
  double capacity = slopes.step + slopes.perB * t.riseB + slopes.perH * fallH + slopes.perN * std::max(t.dN, 0.0);
  if (slopes.perT > 0) capacity = std::min(capacity, RiseThroughT(box, t, slopes, slope));
  return t.load - t.width - capacity > t.rounding;
}

bool BearingTwinBearsMore(const BearingTwinBox& box, double dN, double dM, double dH, BearingBox soil,
                          const std::function<bool(const BearingBox&, BearingLogSlopes&)>& slopesOf) {
  BearingTwinMove move;
  return BearingTwinTerms(box, dN, dM, dH, move) && BearingTwinSlopesHold(box, move, soil, slopesOf);
}

double ReferenceBearingRatio(const ReferenceBearing& r, const LinearSum& n, const LinearSum& eB, const LinearSum& eL,
                             const LinearSum& hB, const LinearSum& hL, Terms lo, Terms hi, double eBMax, double eLMax,
                             double slopeMax) {
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  if (!(r.width > 0 && r.length > 0 && r.capacity > 0)) return kInfinite;
  const double kB = 2000.0 * (1.0 / r.width + r.perB), kL = 2000.0 * (1.0 / r.length + r.perL);
  const double xMax = kB * eBMax + kL * eLMax + r.perForce * slopeMax;
  if (!(xMax >= 0 && xMax < 1)) return kInfinite;
  const double g = 1.0 / (1.0 - xMax);
  // A sum that is 0 in every variant needs only one sign.
  auto moves = [](const LinearSum& s) {
    return s.base != 0 || std::any_of(s.terms.begin(), s.terms.end(), [](double t) { return t != 0; });
  };
  const int signsB = moves(eB) ? 2 : 1, signsL = moves(eL) ? 2 : 1, signsHB = moves(hB) ? 2 : 1,
            signsHL = moves(hL) ? 2 : 1;
  double most = -kInfinite, size = 0;
  for (int b = 0; b < signsB; ++b)
    for (int l = 0; l < signsL; ++l)
      for (int p = 0; p < signsHB; ++p)
        for (int q = 0; q < signsHL; ++q) {
          const double cB = g * kB * (b ? -1 : 1), cL = g * kL * (l ? -1 : 1);
          const double cHB = g * r.perForce * (p ? -1 : 1), cHL = g * r.perForce * (q ? -1 : 1);
          double sum = n.base + cB * eB.base + cL * eL.base + cHB * hB.base + cHL * hL.base;
          double terms = std::fabs(n.base) + std::fabs(cB * eB.base) + std::fabs(cL * eL.base) +
                         std::fabs(cHB * hB.base) + std::fabs(cHL * hL.base);
          for (size_t i = 0; i < lo.size(); ++i) {
            const double c = n.terms[i] + cB * eB.terms[i] + cL * eL.terms[i] + cHB * hB.terms[i] + cHL * hL.terms[i];
            sum += std::max(c * lo[i], c * hi[i]);
            terms += std::max(std::fabs(lo[i]), std::fabs(hi[i])) *
                     (std::fabs(n.terms[i]) + std::fabs(cB * eB.terms[i]) + std::fabs(cL * eL.terms[i]) +
                      std::fabs(cHB * hB.terms[i]) + std::fabs(cHL * hL.terms[i]));
          }
          most = std::max(most, sum);
          size = std::max(size, terms);
        }
  const double c = 1e6 * std::exp(r.step) / (r.width * r.length * r.capacity);
  return c * (most * (1 + 8 * kBoundRelative) + kBoundRelative * size + kBoundAbsolute);
}

bool RoadLoadRangeOf(double n, double h, double m, double sizeN, double sizeH, double sizeM, RoadLoadRange& range) {
  const double r = 8 * kTwinRoadRelative, dN = r * sizeN, dH = r * sizeH;
  range.nLow = n - dN, range.nHigh = n + dN;
  range.hLow = std::max(h - dH, 0.0), range.hHigh = h + dH;
  if (!(range.nLow > 0)) return false;
  range.de = (r * sizeM + std::fabs(m / n) * dN) / range.nLow;
  return true;
}

namespace {
// What the road's |N| and the arm 2 M (form 1's with |N|'s part) may differ
// by beyond the box's sums.
struct OneWayRounding {
  double n = 0, m = 0;
};
OneWayRounding OneWayRoundingOf(const OneWayLoadSums& box, double relative) {
  const double width = box.width / 1000.0;
  return {.n = relative * box.nSize + kBoundAbsolute + box.nExtra,
          .m = 2 * (relative * (box.mSize + width * box.nSize) + kBoundAbsolute + box.mExtra + width * box.nExtra)};
}
}  // namespace

bool UndrainedSlidingStays(const OneWayLoadSums& box, double cu, double target, double relative) {
  if (!(target > 0) || !(cu > 0)) return false;
  const size_t k = box.n.size();
  constexpr double own = 1e-10;
  const double pad = (1 + own) * (1 + own), width = box.width / 1000.0;
  const double scale = target * cu / pad;
  const double margin = relative * box.hSize + kBoundAbsolute + box.hExtra;
  // What the road's |N| and M may differ by, and the least |N| below it.
  const auto [nRound, mRound] = OneWayRoundingOf(box, relative);
  const double vMin = box.nMin - nRound;
  if (!(vMin > 0)) return false;
  thread_local std::vector<double> c;
  c.resize(k);
  for (double sign : {1.0, -1.0}) {
    if (!OneWayTakesSign(box.hRange, sign)) continue;
    const double uMax = std::max(sign > 0 ? box.hRange.hi : -box.hRange.lo, 0.0) + margin;
    // umax v + vmin u - umax vmin - scale w, w = -2 M or 2 (W |N| + M).
    for (int form = 0; form < 2; ++form) {
      const double w0 = OneWayArm(form, width, box.n0, box.m0);
      for (size_t i = 0; i < k; ++i) {
        const double w = OneWayArm(form, width, box.n[i], box.m[i]);
        c[i] = uMax * box.n[i] + vMin * sign * box.h[i] - scale * w;
      }
      double size = 0;
      const double c0 = uMax * box.n0 + vMin * sign * box.h0 - uMax * vMin - scale * w0;
      const double most = LinearSumRange(c0, c, box.lo, box.hi, size).hi;
      const double round = uMax * nRound + vMin * margin + scale * mRound + own * size + kBoundAbsolute;
      if (!(most + round < 0)) return false;
    }
  }
  return true;
}

bool OneWayPressureStays(const OneWayLoadSums& box, double most, double nFloor, bool mayBeBehind, double relative) {
  if (!(most > 0)) return false;
  const size_t k = box.n.size();
  constexpr double own = 1e-10;
  const double width = box.width / 1000.0;
  const auto [nRound, mRound] = OneWayRoundingOf(box, relative);
  const double low = std::max(box.nMin, nFloor), vMax = box.nMax + nRound;
  if (!(low <= box.nMax)) return true;
  // (low + nMax) v - low nMax - most w + the road's (v + dv)^2 and w - dw.
  const double sum = low + box.nMax;
  const double round = 2 * nRound * vMax + nRound * nRound + most * mRound + kBoundAbsolute;
  thread_local std::vector<double> c;
  c.resize(k);
  for (int form = 0; form < (mayBeBehind ? 2 : 1); ++form) {
    const double w0 = OneWayArm(form, width, box.n0, box.m0);
    for (size_t i = 0; i < k; ++i) {
      const double w = OneWayArm(form, width, box.n[i], box.m[i]);
      c[i] = sum * box.n[i] - most * w;
    }
    double size = 0;
    const double c0 = sum * box.n0 - low * box.nMax - most * w0;
    const double largest = LinearSumRange(c0, c, box.lo, box.hi, size).hi;
    if (!(largest + round + own * size < 0)) return false;
  }
  return true;
}

bool UndrainedRoadRatios(double width, double cu, double n, double m, double h, const RoadLoadRange& road,
                         const std::function<BearingResult(double, double, double)>& bearingOf, double& bearing,
                         double& sliding) {
  const double e = width / 2000.0 - m / n, eff = width - 2000.0 * std::fabs(SnapEccentricity(e));
  const double wide = std::fabs(e) <= kSnappedEccentricity + road.de ? width : std::min(width, eff + 2000.0 * road.de);
  const double widening = (wide - eff) / eff;
  // Beyond this the fixed tolerance is the smaller step.
  if (!(eff > 0) || !(cu > 0) || !(kStoredRatioRelative + widening < kReachTolerance)) return false;
  const bool below = road.hHigh < 0.4 * road.nLow;
  const bool beyond = road.hLow > std::min(cu * wide / 1000.0, 0.4 * road.nHigh);
  if (!below && !beyond) return false;
  const double hLow = h < 0 ? -road.hLow : road.hLow;
  const BearingResult low = bearingOf(-road.nLow, hLow, wide);
  const BearingResult high = bearingOf(-road.nHigh, hLow, wide);
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  bearing = sliding = -kInfinity;
  if ((low.errors & 0xFF) == 0 && low.capacity > 0)
    bearing = 1000.0 * road.nLow / wide / low.capacity * (1 - kStoredRatioRelative - widening);
  if (high.sliding > 0) sliding = road.hLow / high.sliding * (1 - kStoredRatioRelative);
  return true;
}

double UndrainedTwinIcRise(double hMost, double hRound, double fall, double areaLeast, double cu) {
  if (!(fall < 1) || !(areaLeast > 0) || !(cu > 0) || !(hRound >= 0) || !(hMost >= 0)) return 0.5;
  // Beyond hStar the twin's share is not below the load's: only |H| up to hCap counts.
  const double hCap = fall > 0 ? std::min(hMost, hRound * (2 - fall) / fall) : hMost;
  const double shift = hRound * (2 - fall) - std::min(fall, 0.0) * hCap;
  const double ds = shift / (areaLeast * (1 - fall) * cu);
  if (!(ds > 0)) return 0.0;
  double rise = 0.5 * std::sqrt(ds);
  const double sTop = (hCap + hRound) / (areaLeast * cu);
  if (sTop < 1) rise = std::min(rise, ds / (4 * std::sqrt(1 - sTop)));
  return std::min(rise, 0.5);
}
