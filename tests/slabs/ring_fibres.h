#pragma once
// An independent strain-compatibility solution of a circular column with a
// ring of bars, in double: the concrete integrated over the circle exactly
// enough (Simpson's rule in the angle t of y = R sin t, piece by piece
// between the levels where the parabola-rectangle changes form), each bar at
// its own place. EN 1992-1-1 3.1.7 parabola-rectangle (n = 2, eps_c2 = 2 ‰,
// eps_cu2 = 3.5 ‰) at fcd, steel elastic-plastic at fyd = 500 / 1.15, a
// compressed bar displacing the concrete at its place. The capacity at N is
// the largest moment over the planes at N within the limits of EN 6.1
// (Figure 6.1): eps_cu2 at the compressed edge, eps_c2 at 3/7 D from it and
// eps_ud in the bars.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ringfix {

struct RingFibres {
  double D = 400, edge = 60, barArea = std::numbers::pi * 100;  // Ø20
  int bars = 8;
  double turn = 0;  // bar k at the angle 2 pi (k + turn) / n from the underside's extreme fibre
  double fcd = 0.85 * 25 / 1.5, fyd = 500 / 1.15, es = 200000, epsUd = 0.045;
  double epsC2 = -0.002, epsCu2 = -0.0035;

  double Concrete(double eps) const {
    if (eps >= 0) return 0;
    if (eps <= epsC2) return -fcd;
    const double r = 1 - eps / epsC2;
    return -fcd * (1 - r * r);
  }
  double Steel(double eps) const { return std::clamp(es * eps, -fyd, fyd); }
  // Bar levels above the centre (y up); the underside is y = -D/2.
  std::vector<double> BarLevels() const {
    std::vector<double> y;
    const double r = D / 2 - edge;
    for (int k = 0; k < bars; ++k) y.push_back(-r * std::cos(2 * std::numbers::pi * (k + turn) / bars));
    return y;
  }
  // N and M (about the centre, positive compressing the underside) of the
  // plane with strain e0 at the centre and curvature k (strain e0 + k y).
  void Forces(double e0, double k, double& n, double& m) const {
    const double R = D / 2;
    n = m = 0;
    std::vector<double> cuts{-std::numbers::pi / 2, std::numbers::pi / 2};
    if (k != 0)
      for (const double e : {0.0, epsC2}) {
        const double y = (e - e0) / k;
        if (std::fabs(y) < R) cuts.push_back(std::asin(y / R));
      }
    std::sort(cuts.begin(), cuts.end());
    constexpr int kPanels = 16;
    for (size_t i = 1; i < cuts.size(); ++i) {
      const double h = (cuts[i] - cuts[i - 1]) / kPanels;
      for (int p = 0; p <= kPanels; ++p) {
        const double t = cuts[i - 1] + p * h, y = R * std::sin(t);
        const double w = (p == 0 || p == kPanels) ? 1 : (p % 2 ? 4 : 2);
        // dA = 2 R cos t dy = 2 R^2 cos^2 t dt.
        const double f = h / 3 * w * 2 * R * R * std::cos(t) * std::cos(t) * Concrete(e0 + k * y);
        n += f;
        m += f * y;
      }
    }
    for (const double y : BarLevels()) {
      const double e = e0 + k * y;
      const double f = barArea * (Steel(e) - Concrete(e));
      n += f;
      m += f * y;
    }
  }
  // The plane of curvature k (compressing the underside) that carries N: its
  // moment, and whether it keeps the limits.
  double Moment(double N, double k, bool& within) const {
    double lo = -0.01, hi = 0.05;
    for (int i = 0; i < 48; ++i) {
      const double mid = (lo + hi) / 2;
      double n = 0, m = 0;
      Forces(mid, k, n, m);
      (n > N ? hi : lo) = mid;
    }
    const double e0 = (lo + hi) / 2;
    double n = 0, m = 0;
    Forces(e0, k, n, m);
    const double R = D / 2;
    double highest = -R;
    for (const double y : BarLevels()) highest = std::max(highest, y);
    within = e0 - k * R >= epsCu2 - 1e-12 && e0 + k * (-R + (1 - epsC2 / epsCu2) * D) >= epsC2 - 1e-12 &&
             e0 + k * highest <= epsUd;
    return m;
  }
  // The largest moment at N over the planes within the limits.
  double Capacity(double N) const {
    double lo = 0, hi = 1e-3;
    bool within = false;
    for (int i = 0; i < 40; ++i) {
      const double mid = (lo + hi) / 2;
      Moment(N, mid, within);
      (within ? lo : hi) = mid;
    }
    const double kMax = lo;
    auto g = [&](double k) { return Moment(N, k, within); };
    constexpr int kSteps = 16;
    double bestK = kMax, best = g(kMax);
    for (int i = 1; i < kSteps; ++i)
      if (const double v = g(kMax * i / kSteps); v > best) best = v, bestK = kMax * i / kSteps;
    double a = std::max(0.0, bestK - kMax / kSteps), z = std::min(kMax, bestK + kMax / kSteps);
    for (int i = 0; i < 30; ++i) {
      const double p = a + 0.382 * (z - a), q = a + 0.618 * (z - a);
      if (g(p) > g(q))
        z = q;
      else
        a = p;
    }
    return std::max(best, g((a + z) / 2));
  }
  // The weaker of the ring's two symmetric orientations.
  double WeakerCapacity(double N) const {
    RingFibres other = *this;
    other.turn = turn == 0 ? 0.5 : 0;
    return std::min(Capacity(N), other.Capacity(N));
  }
};

}  // namespace ringfix
