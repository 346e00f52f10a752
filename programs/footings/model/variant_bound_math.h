#pragma once
// The arithmetic the foundations' bounds of the search over factor variants
// share: ranges, the largest ratio of two sums linear in the factors over a
// box of factors, and the effective extent of a range of eccentricities.
#include <vector>

struct BoundRange {
  double lo = 0, hi = 0;
};

// The largest (a0 + sum a_i x_i) / (d0 + sum d_i x_i) over x_i within
// [lo_i, hi_i], where the denominator is at least dMin > 0 (Dinkelbach's
// iteration). F(l) = max (A - l D) over the box is found row by row, and
// A/D <= l + F(l)/dMin holds for every x: a proven bound after any pass.
// `x` receives the last maximiser (a variant).
double MaxLinearRatio(double a0, double d0, const std::vector<double>& a, const std::vector<double>& d,
                      const std::vector<double>& lo, const std::vector<double>& hi, double dMin,
                      std::vector<double>& x);

// The eccentricity (m) as the soil check snaps it (|e| below 0.01 mm is 0).
BoundRange SnapBoundEccentricity(BoundRange e);

// The effective extent (mm) over a range of eccentricities: it falls with |e|.
BoundRange EffectiveExtent(double extent, BoundRange e);

// A node's open rows: each row's effect and its factor range, in the rows'
// order. False when a row's effect could not be worked out (no bound then).
template <class OpenRows, class Node, class Lookup>
bool GatherOpenRows(const OpenRows& open, Node& node, Lookup effectOf) {
  node.rows.clear(), node.lo.clear(), node.hi.clear();
  for (const auto& row : open) {
    const auto* e = effectOf(row.loadCase);
    if (!e->valid) return false;
    node.rows.push_back(e);
    node.lo.push_back(row.lo);
    node.hi.push_back(row.hi);
  }
  return true;
}
