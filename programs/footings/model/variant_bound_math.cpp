/*
 * Bounds the ratio of two sums linear in a set of factors when each factor may take any value in
 * its range. MaxLinearRatio does the search; LinearRatioRange runs it twice for both ends, and
 * MaxRatioOverFallingLine gives it a denominator that falls with h. The last two functions turn
 * eccentricity ranges in metres into effective extents in millimetres.
 */
#include "programs/footings/model/variant_bound_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

double MaxLinearRatio(double a0, double d0, const std::vector<double>& a, const std::vector<double>& d,
                      const std::vector<double>& lo, const std::vector<double>& hi, double dMin,
                      std::vector<double>& x) {
  const size_t n = a.size();
  x = lo;
  double A = a0, D = d0;
  for (size_t i = 0; i < n; ++i) A += a[i] * lo[i], D += d[i] * lo[i];
  double lambda = A / D;
  for (int pass = 0;; ++pass) {
    A = a0, D = d0;
    double scale = std::fabs(a0) + std::fabs(lambda * d0);
    for (size_t i = 0; i < n; ++i) {
      // Each row picks its own end, since A - lambda * D is a sum of separate terms. With a0 = 0,
      // d0 = 1, a = d = {1} and a range of 0 to 1, lambda goes from 0 to 0.5 and the next pass
      // finds f = 0.
      x[i] = a[i] - lambda * d[i] > 0 ? hi[i] : lo[i];
      A += a[i] * x[i];
      D += d[i] * x[i];
      scale += std::fabs(a[i] * x[i]) + std::fabs(lambda * d[i] * x[i]);
    }
    const double f = A - lambda * D;
    const double slack = 1e-12 * scale;
    if (f <= slack || pass == 50) return lambda + (std::max(f, 0.0) + slack) / dMin;
    lambda = A / D;
  }
}

BoundRange LinearRatioRange(double a0, const std::vector<double>& a, double d0, const std::vector<double>& d,
                            const std::vector<double>& lo, const std::vector<double>& hi, double dMin,
                            std::vector<std::vector<double>>* vertices) {
  std::vector<double> negA(a.size()), x;
  for (size_t i = 0; i < a.size(); ++i) negA[i] = -a[i];
  const double most = MaxLinearRatio(a0, d0, a, d, lo, hi, dMin, x);
  if (vertices) vertices->push_back(x);
  const double least = -MaxLinearRatio(-a0, d0, negA, d, lo, hi, dMin, x);
  if (vertices) vertices->push_back(x);
  return {least, most};
}

double MaxRatioOverFallingLine(double a0, const std::vector<double>& a, double atZero, double perH, double h0,
                               const std::vector<double>& h, const std::vector<double>& lo,
                               const std::vector<double>& hi) {
  const size_t k = a.size();
  const double d0 = atZero - perH * h0;
  std::vector<double> d(k), x;
  double dMin = d0;
  for (size_t i = 0; i < k; ++i) {
    d[i] = -perH * h[i];
    dMin += std::min(d[i] * lo[i], d[i] * hi[i]);
  }
  // Written as a negation so that NaN also gives infinity, meaning no bound.
  if (!(dMin > 0)) return std::numeric_limits<double>::infinity();
  return MaxLinearRatio(a0, d0, a, d, lo, hi, dMin, x);
}

BoundRange SnapBoundEccentricity(BoundRange e) {
  if (e.lo < 1e-5) e.lo = std::min(e.lo, 0.0);
  if (e.hi > -1e-5) e.hi = std::max(e.hi, 0.0);
  return e;
}

BoundRange EffectiveExtent(double extent, BoundRange e) {
  // Extent 1000 with e from -0.1 to 0.2 gives 600 to 1000.
  const double largest = std::max(std::fabs(e.lo), std::fabs(e.hi));
  const double least = e.lo <= 0 && e.hi >= 0 ? 0.0 : std::min(std::fabs(e.lo), std::fabs(e.hi));
  return {extent - 2000.0 * largest, extent - 2000.0 * least};
}
