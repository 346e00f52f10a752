#include "programs/footings/calculation/wall_variant_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

#include "engine/geotechnics/variant_bound_math.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// What the evaluated variant's sums may differ from the bound's.
constexpr double kRelative = 1e-9, kAbsolute = 1e-9;

// What the design takes of a section: its largest moment, its smallest and its largest shear.
enum Kind { LARGEST_MOMENT = 0, SMALLEST_MOMENT = 1, LARGEST_SHEAR = 2, KINDS = 3 };

// A variant: key[t] is 1 where the differing row k-1-t takes its other
// factor, so that keys ascend in the order the variants are tried.
using Key = std::vector<char>;

double ValueOf(const WallSectionForces& f, int kind) {
  return kind == LARGEST_MOMENT ? f.moment : kind == SMALLEST_MOMENT ? -f.moment : std::fabs(f.shear);
}

struct Best {
  bool found = false;
  double value = 0;
  Key key;
};

// A component of a section's terms: the moment (face -1) or the shear with a face's depth.
double Component(const WallSectionTerms& t, int face) { return face < 0 ? t.moment : t.shear[face]; }

class Search {
 public:
  explicit Search(const WallVariantProblem& p) : m_p(p), m_k(p.differing.size()) {
    m_position.assign(p.unfavourable.size(), -1);
    for (size_t j = 0; j < m_k; ++j) m_position[p.differing[j]] = int(m_k - 1 - j);
    const size_t sections = p.grounded.size();
    m_best.assign(sections * KINDS, Best{});
    if (std::find(p.grounded.begin(), p.grounded.end(), true) == p.grounded.end()) return;
    // The ground's unit terms within the kern lie on a line a + b e.
    const double kern = p.width / 6;
    const std::vector<WallSectionTerms> left = p.unitGround(-kern), right = p.unitGround(kern);
    m_line.resize(sections);
    for (size_t s = 0; s < sections; ++s)
      for (int face = -1; face < 2; ++face) {
        const double l = Component(left[s], face), r = Component(right[s], face);
        m_line[s][face + 1] = {(l + r) / 2, (r - l) / (2 * kern)};
      }
  }

  std::vector<std::vector<double>> Run(bool everyVariant) {
    if (everyVariant) {
      for (size_t v = 0; v < (size_t(1) << m_k); ++v) {
        Key key(m_k, 0);
        for (size_t j = 0; j < m_k; ++j) key[m_k - 1 - j] = (v >> j) & 1 ? 1 : 0;
        const std::vector<WallSectionForces> values = m_p.evaluate(FactorsOf(key));
        for (size_t s = 0; s < m_p.grounded.size(); ++s)
          for (int kind = 0; kind < KINDS; ++kind) Offer(s, kind, key, values);
      }
    } else {
      for (size_t s = 0; s < m_p.grounded.size(); ++s)
        for (int kind = 0; kind < KINDS; ++kind) {
          Key key(m_k, 0);
          m_reach = Reach(s, kind, key);
          Walk(s, kind, key, 0);
        }
    }
    std::vector<Key> keys;
    for (const Best& b : m_best)
      if (b.found) keys.push_back(b.key);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<std::vector<double>> variants;
    for (const Key& key : keys) variants.push_back(FactorsOf(key));
    return variants;
  }

 private:
  // The extremes of a component over a branch's box of factors.
  struct Range {
    double lo = 0, hi = 0, tolerance = 0;
    bool linear = false;        // exact: the value is linear over the box
    std::vector<double> slope;  // its slope per row (where linear)
  };

  std::vector<double> FactorsOf(const Key& key) const {
    std::vector<double> f = m_p.unfavourable;
    for (size_t j = 0; j < m_k; ++j)
      if (key[m_k - 1 - j]) f[m_p.differing[j]] = m_p.favourable[m_p.differing[j]];
    return f;
  }

  // The rows' factors in a branch: decided rows as the key has them, open rows within their two.
  void Box(const Key& key, size_t decided, std::vector<double>& lo, std::vector<double>& hi) const {
    const size_t n = m_p.unfavourable.size();
    lo.resize(n), hi.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const int t = m_position[i];
      const double u = m_p.unfavourable[i], f = m_p.favourable[i];
      if (t < 0 || size_t(t) < decided) {
        lo[i] = hi[i] = t >= 0 && key[size_t(t)] ? f : u;
      } else {
        lo[i] = std::min(u, f), hi[i] = std::max(u, f);
      }
    }
  }

  const std::vector<WallSectionForces>& Leaf(const Key& key) {
    auto found = m_leaves.find(key);
    if (found != m_leaves.end()) return found->second;
    return m_leaves.emplace(key, m_p.evaluate(FactorsOf(key))).first->second;
  }

  void Offer(size_t s, int kind, const Key& key, const std::vector<WallSectionForces>& values) {
    Best& best = m_best[s * KINDS + kind];
    const double value = ValueOf(values[s], kind);
    // A later variant replaces a kept one only with a larger value.
    if (best.found && !(value > best.value)) return;
    best = {true, value, key};
  }

  // The component's range over the box (face -1 the moment).
  Range RangeOf(size_t s, int face, const std::vector<double>& lo, const std::vector<double>& hi) const {
    const size_t n = lo.size();
    Range r;
    r.slope.resize(n);
    double size = 0;
    if (!m_p.grounded[s]) {
      for (size_t i = 0; i < n; ++i) r.slope[i] = Component(m_p.terms[i][s], face);
      r.linear = true;
    } else {
      // The reaction n (a + b e) = (a - b B/2) n - b M with n = -V: linear.
      const auto [a, b] = m_line[s][face + 1];
      for (size_t i = 0; i < n; ++i)
        r.slope[i] = Component(m_p.terms[i][s], face) - (a - b * m_p.width / 2) * m_p.vertical[i] - b * m_p.moment[i];
    }
    for (size_t i = 0; i < n; ++i) {
      const double x = r.slope[i] * lo[i], y = r.slope[i] * hi[i];
      r.lo += std::min(x, y), r.hi += std::max(x, y);
      size += std::max(std::fabs(x), std::fabs(y)) + std::fabs(Component(m_p.terms[i][s], face) * hi[i]);
    }
    r.tolerance = kRelative * size + kAbsolute;
    if (r.linear) return r;
    // The reaction's part beyond the kern, n d(e).
    const Resultant res = ResultantOf(lo, hi);
    if (!res.bounded) return Unbounded(r);
    const double nLo = res.nLo, nHi = res.nHi, e1 = res.e1, e2 = res.e2;
    const double half = m_p.width / 2, kern = m_p.width / 6;
    double dLo = kInfinity, dHi = -kInfinity;
    if (e1 <= kern && e2 >= -kern) dLo = dHi = 0;
    // Plain copies, not a structured binding: the lambda below captures them.
    const double la = m_line[s][face + 1].first, lb = m_line[s][face + 1].second;
    auto beyond = [&](double p, double q) {
      const double g1 = Component(UnitGround(p)[s], face), g2 = Component(UnitGround(q)[s], face);
      const double l1 = la + lb * p, l2 = la + lb * q;
      dLo = std::min(dLo, std::min(g1, g2) - std::max(l1, l2));
      dHi = std::max(dHi, std::max(g1, g2) - std::min(l1, l2));
    };
    // The ends moved outwards onto a grid, so that the ground's terms asked
    // before serve again (beyond the kern they are monotone in e, so the
    // wider range bounds them too), yet never into the kern nor onto the edge.
    const double step = m_p.width / 1024, edge = half * (1 - 1e-6);
    auto down = [&](double e, double least) {
      const double g = std::floor(e / step) * step;
      return g > -edge ? std::max(g, least) : std::max(e, least);
    };
    auto up = [&](double e, double most) {
      const double g = std::ceil(e / step) * step;
      return g < edge ? std::min(g, most) : std::min(e, most);
    };
    if (e2 > kern) beyond(down(std::max(e1, kern), kern), up(e2, kInfinity));
    if (e1 < -kern) beyond(down(e1, -kInfinity), up(std::min(e2, -kern), -kern));
    if (dLo == 0 && dHi == 0) {
      r.linear = true;
      return r;
    }
    const double corners[4] = {nLo * dLo, nLo * dHi, nHi * dLo, nHi * dHi};
    const double rLo = *std::min_element(corners, corners + 4), rHi = *std::max_element(corners, corners + 4);
    r.lo += rLo, r.hi += rHi;
    r.tolerance += kRelative * std::max(std::fabs(rLo), std::fabs(rHi));
    return r;
  }

  // The reaction's range over the box and its eccentricity's, where every
  // variant presses on the ground (else none has a pressure to bound) and
  // the resultant stays off the slab's edges.
  struct Resultant {
    bool bounded = false;
    double nLo = 0, nHi = 0, e1 = 0, e2 = 0;
  };
  Resultant ResultantOf(const std::vector<double>& lo, const std::vector<double>& hi) const {
    const size_t n = lo.size();
    Resultant res;
    std::vector<double> d(n), a(n);
    for (size_t i = 0; i < n; ++i) {
      res.nLo += std::min(-m_p.vertical[i] * lo[i], -m_p.vertical[i] * hi[i]);
      res.nHi += std::max(-m_p.vertical[i] * lo[i], -m_p.vertical[i] * hi[i]);
      d[i] = -m_p.vertical[i], a[i] = -m_p.moment[i];
    }
    if (!(res.nLo > kRelative * std::max(std::fabs(res.nHi), 1.0))) return res;
    const BoundRange ratio = LinearRatioRange(0, a, 0, d, lo, hi, res.nLo, nullptr);
    const double half = m_p.width / 2;
    res.e1 = ratio.lo - half, res.e2 = ratio.hi - half;
    res.bounded = res.e1 > -half * (1 - 1e-6) && res.e2 < half * (1 - 1e-6);
    return res;
  }

  const std::vector<WallSectionTerms>& UnitGround(double e) const {
    auto found = m_units.find(e);
    if (found == m_units.end()) found = m_units.emplace(e, m_p.unitGround(e)).first;
    return found->second;
  }

  static Range Unbounded(Range r) {
    r.lo = -kInfinity, r.hi = kInfinity, r.linear = false;
    return r;
  }

  // The variant of the box where a linear value is largest (sign +1) or
  // least (-1): each open row at the factor its slope's sign asks for, at
  // its first factor where it has none.
  Key Vertex(const Key& key, size_t decided, const Range& r, double sign) const {
    Key v = key;
    for (size_t t = decided; t < m_k; ++t) {
      const size_t i = m_p.differing[m_k - 1 - t];
      const double slope = sign * r.slope[i];
      const double u = m_p.unfavourable[i], f = m_p.favourable[i];
      v[t] = slope != 0 && (slope > 0) == (f > u) ? 1 : 0;
    }
    return v;
  }

  // The largest value of the kind over the box, with its tolerance.
  double KindBound(size_t s, int kind, const std::vector<double>& lo, const std::vector<double>& hi,
                   double& tolerance) const {
    const Range moment = RangeOf(s, -1, lo, hi);
    tolerance = moment.tolerance;
    if (kind == LARGEST_MOMENT) return moment.hi;
    if (kind == SMALLEST_MOMENT) return -moment.lo;
    const bool zero = moment.hi + moment.tolerance >= 0, one = moment.lo - moment.tolerance < 0;
    double bound = -kInfinity;
    for (int face : {0, 1}) {
      if (!(face == 0 ? zero : one)) continue;
      const Range v = RangeOf(s, face, lo, hi);
      bound = std::max({bound, v.hi, -v.lo});
      tolerance = std::max(tolerance, v.tolerance);
    }
    return bound;
  }

  // Whether no variant of the box passes `kept`, bounded over the sub-boxes
  // of its heaviest open rows (by the resultant they move): the weights and
  // the earth pressure move it far more than the user's rows, and beyond the
  // kern a bound over the whole box stays too loose to close a branch while
  // they are open.
  bool SplitBoxStays(size_t s, int kind, std::vector<double>& lo, std::vector<double>& hi, double kept) const {
    const double lever = m_p.width / 2;
    return StaysOnSplitBox(
        lo, hi, 4,
        [&](size_t i) { return (hi[i] - lo[i]) * (std::fabs(m_p.vertical[i]) + std::fabs(m_p.moment[i]) / lever); },
        [&] {
          double tolerance = 0;
          return KindBound(s, kind, lo, hi, tolerance) + tolerance <= kept;
        });
  }

  // A value some variant reaches: the variants where the value's line
  // within the kern is largest, evaluated (a branch whose bound stays below
  // it holds no variant the design keeps).
  double Reach(size_t s, int kind, const Key& key) {
    std::vector<double> lo, hi;
    Box(key, 0, lo, hi);
    std::vector<Key> probes;
    const Range moment = RangeOf(s, -1, lo, hi);
    probes.push_back(Vertex(key, 0, moment, kind == SMALLEST_MOMENT ? -1 : 1));
    if (kind == LARGEST_SHEAR)
      for (int face : {0, 1}) {
        const Range v = RangeOf(s, face, lo, hi);
        probes.push_back(Vertex(key, 0, v, 1));
        probes.push_back(Vertex(key, 0, v, -1));
      }
    double reach = -kInfinity;
    for (const Key& probe : probes) reach = std::max(reach, ValueOf(Leaf(probe)[s], kind));
    return reach;
  }

  void Walk(size_t s, int kind, Key& key, size_t decided) {
    Best& best = m_best[s * KINDS + kind];
    if (decided == m_k) {
      Offer(s, kind, key, Leaf(key));
      return;
    }
    std::vector<double> lo, hi;
    Box(key, decided, lo, hi);
    const Range moment = RangeOf(s, -1, lo, hi);
    double bound = 0, tolerance = moment.tolerance;
    std::vector<Key> candidates;
    if (kind != LARGEST_SHEAR) {
      const double sign = kind == LARGEST_MOMENT ? 1 : -1;
      bound = kind == LARGEST_MOMENT ? moment.hi : -moment.lo;
      if (moment.linear) candidates.push_back(Vertex(key, decided, moment, sign));
    } else {
      // The shear of the tension face: face 0 where the moment is >= 0.
      const bool zero = moment.hi + moment.tolerance >= 0, one = moment.lo - moment.tolerance < 0;
      bool linear = !(zero && one);
      bound = -kInfinity;
      for (int face : {0, 1}) {
        if (!(face == 0 ? zero : one)) continue;
        const Range v = RangeOf(s, face, lo, hi);
        bound = std::max({bound, v.hi, -v.lo});
        tolerance = std::max(tolerance, v.tolerance);
        linear = linear && v.linear;
        if (linear) {
          candidates.push_back(Vertex(key, decided, v, 1));
          candidates.push_back(Vertex(key, decided, v, -1));
        }
      }
      if (!linear) candidates.clear();
    }
    if ((best.found && bound + tolerance <= best.value) || bound + tolerance < m_reach) return;
    // Below the kept value, or strictly below the reached one.
    const double limit = std::max(best.found ? best.value : -kInfinity, std::nextafter(m_reach, -kInfinity));
    if (candidates.empty() && limit > -kInfinity && SplitBoxStays(s, kind, lo, hi, limit)) return;
    if (!candidates.empty()) {
      // A linear value: no variant of the box passes its extreme vertex.
      std::sort(candidates.begin(), candidates.end());
      for (const Key& c : candidates) Offer(s, kind, c, Leaf(c));
      return;
    }
    // A row whose effect keeps its sign over the box takes the factor that
    // sign asks for: each variant at its other factor has a partner that is larger.
    const int forced = MonotoneChoice(s, kind, decided, lo, hi);
    if (forced >= 0) {
      key[decided] = char(forced);
      Walk(s, kind, key, decided + 1);
      key[decided] = 0;
      return;
    }
    key[decided] = 0;
    Walk(s, kind, key, decided + 1);
    key[decided] = 1;
    Walk(s, kind, key, decided + 1);
    key[decided] = 0;
  }

  // The range of the rate at which a component changes with row i's factor
  // over the box (false where it is not bounded). Within the kern it is the
  // row's slope on the line. Beyond it the component is T_i f_i + n g(e) with
  // n and r = e + B/2 = M/n from linear sums, so its rate is
  // T_i + n_i g + (m_i - n_i r) g'. On either side of the kern the unit
  // term g is monotone in e and, in w = 1/c (c the resultant's distance from
  // the pressed edge), either convex or concave (the pressure beyond a
  // section of the triangle, (1 - y w / 3)^2 or (3 - y w)^3 / (27 w), or the
  // whole less that), so its slope in w over a range lies between the
  // chords just outside the range's ends; at the kern's edge it joins the
  // line with the line's slope.
  bool RateRange(size_t s, int face, size_t i, const std::vector<double>& lo, const std::vector<double>& hi,
                 double& rateLo, double& rateHi) const {
    const double half = m_p.width / 2, kern = m_p.width / 6;
    const double t = Component(m_p.terms[i][s], face);
    if (!m_p.grounded[s]) {
      rateLo = rateHi = t;
      return true;
    }
    const auto [a, b] = m_line[s][face + 1];
    const double ni = -m_p.vertical[i], mi = -m_p.moment[i];
    const Resultant res = ResultantOf(lo, hi);
    if (!res.bounded) return false;
    const double e1 = res.e1, e2 = res.e2;
    const double step = m_p.width / 1024, edge = half * (1 - 1e-6);
    rateLo = kInfinity, rateHi = -kInfinity;
    auto take = [&](double x, double y) { rateLo = std::min(rateLo, x), rateHi = std::max(rateHi, y); };
    if (e1 <= kern && e2 >= -kern) {
      const double line = t + (a - b * half) * ni + b * mi;
      take(line, line);
    }
    // One side: the e range [p, q] beyond the kern, `sign` +1 behind the middle.
    auto side = [&](double p, double q, double sign) {
      // The ends onto the grid outwards, so that the terms asked before serve again.
      p = sign > 0 ? std::max(std::floor(p / step) * step, kern) : std::floor(p / step) * step;
      q = sign > 0 ? std::ceil(q / step) * step : std::min(std::ceil(q / step) * step, -kern);
      const double nearEnd = sign > 0 ? p : q, farEnd = sign > 0 ? q : p;
      const double farOut = farEnd + sign * step;
      if (!(std::fabs(farOut) < edge)) return false;
      auto w = [&](double e) { return 1 / (half - sign * e); };
      auto g = [&](double e) { return Component(UnitGround(e)[s], face); };
      // The slope of g in w: de/dw = sign / w^2.
      double s1 = 0;
      if (std::fabs(nearEnd) <= kern) {
        s1 = sign * b / (w(nearEnd) * w(nearEnd));
      } else {
        const double nearOut = sign > 0 ? std::max(nearEnd - step, kern) : std::min(nearEnd + step, -kern);
        s1 = (g(nearEnd) - g(nearOut)) / (w(nearEnd) - w(nearOut));
      }
      const double s2 = (g(farOut) - g(farEnd)) / (w(farOut) - w(farEnd));
      const double w1 = w(nearEnd), w2 = w(farEnd);
      // dg/de = sign * (slope in w) * w^2.
      const double slopes[4] = {sign * s1 * w1 * w1, sign * s1 * w2 * w2, sign * s2 * w1 * w1, sign * s2 * w2 * w2};
      const double gpLo = *std::min_element(slopes, slopes + 4), gpHi = *std::max_element(slopes, slopes + 4);
      const double gLo = std::min(g(p), g(q)), gHi = std::max(g(p), g(q));
      // (m_i - n_i r) with r = e + B/2 over [p, q].
      const double c1 = mi - ni * (p + half), c2 = mi - ni * (q + half);
      const double cLo = std::min(c1, c2), cHi = std::max(c1, c2);
      const double products[4] = {cLo * gpLo, cLo * gpHi, cHi * gpLo, cHi * gpHi};
      const double x = t + std::min(ni * gLo, ni * gHi) + *std::min_element(products, products + 4);
      const double y = t + std::max(ni * gLo, ni * gHi) + *std::max_element(products, products + 4);
      take(x, y);
      return true;
    };
    if (e2 > kern && !side(std::max(e1, kern), e2, 1)) return false;
    if (e1 < -kern && !side(e1, std::min(e2, -kern), -1)) return false;
    return true;
  }

  // The factor (its place in the key: 0 or 1) the decided row must take
  // where no variant at its other factor can be kept, else -1: the kind's
  // value changes with the row's factor at a rate of one sign over each
  // sub-box of the heaviest other rows, by more than the tolerance.
  int MonotoneChoice(size_t s, int kind, size_t decided, std::vector<double>& lo, std::vector<double>& hi) const {
    const size_t row = m_p.differing[m_k - 1 - decided];
    const double u = m_p.unfavourable[row], f = m_p.favourable[row], spread = std::fabs(f - u);
    const double lever = m_p.width / 2;
    int sign = 0;
    const bool all = StaysOnSplitBox(
        lo, hi, 4,
        [&](size_t i) {
          return i == row ? 0 : (hi[i] - lo[i]) * (std::fabs(m_p.vertical[i]) + std::fabs(m_p.moment[i]) / lever);
        },
        [&] {
          // The component the kind's value follows over the sub-box, and its sign.
          const Range moment = RangeOf(s, -1, lo, hi);
          int face = -1;
          double direction = kind == SMALLEST_MOMENT ? -1 : 1, tolerance = moment.tolerance;
          if (kind == LARGEST_SHEAR) {
            const bool zero = moment.hi + moment.tolerance >= 0, one = moment.lo - moment.tolerance < 0;
            if (zero == one) return false;
            face = zero ? 0 : 1;
            const Range v = RangeOf(s, face, lo, hi);
            tolerance = v.tolerance;
            if (v.lo - v.tolerance > 0) {
              direction = 1;
            } else if (v.hi + v.tolerance < 0) {
              direction = -1;
            } else {
              return false;
            }
          }
          double rateLo = 0, rateHi = 0;
          if (!RateRange(s, face, row, lo, hi, rateLo, rateHi)) return false;
          if (direction < 0) std::tie(rateLo, rateHi) = std::make_pair(-rateHi, -rateLo);
          // The rate's own rounding and the value's tolerance over the row's spread.
          const double margin = 2 * tolerance + kRelative * (std::fabs(rateLo) + std::fabs(rateHi)) * spread;
          const int here = rateLo * spread > margin ? 1 : rateHi * spread < -margin ? -1 : 0;
          if (here == 0 || (sign != 0 && here != sign)) return false;
          sign = here;
          return true;
        });
    if (!all || sign == 0) return -1;
    return (sign > 0) == (f > u) ? 1 : 0;
  }

  const WallVariantProblem& m_p;
  size_t m_k;
  std::vector<int> m_position;  // per row: its place in the key (-1: one factor)
  std::vector<std::array<std::pair<double, double>, 3>> m_line;
  std::vector<Best> m_best;
  std::map<Key, std::vector<WallSectionForces>> m_leaves;
  mutable std::map<double, std::vector<WallSectionTerms>> m_units;
  double m_reach = -kInfinity;
};

}  // namespace

std::vector<std::vector<double>> WallDesignVariants(const WallVariantProblem& problem, bool everyVariant) {
  Search search(problem);
  return search.Run(everyVariant);
}
