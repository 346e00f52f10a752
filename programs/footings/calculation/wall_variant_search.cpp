#include "programs/footings/calculation/wall_variant_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/geotechnics/variant_bound_math.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// What the evaluated variant's sums may differ from the bound's.
constexpr double kRelative = 1e-9, kAbsolute = 1e-9;
// How many cells of the grid a box's eccentricities beyond the kern are
// sampled over: from half this to this many (the grid of B/1024 coarsened or
// refined by powers of two). Between two samples the bound takes the larger
// end, so its gap there shrinks with the box's own range.
constexpr double kSampleCells = 64;
// The most sweeps of the climb from the probes (each row flipped in turn).
constexpr int kClimbSweeps = 4;
// The heaviest open rows a box that does not stay is split on, at most.
constexpr size_t kSplitRows = 4;
// Where a box's e range is split again once its middle's part on one side
// did not stay: this part of the range from that side's end.
constexpr double kNearEnd = 3.0 / 16;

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
    m_terms.resize(sections);
    for (size_t s = 0; s < sections; ++s)
      for (int face = -1; face < 2; ++face)
        for (const std::vector<WallSectionTerms>& row : p.terms)
          m_terms[s][face + 1].push_back(Component(row[s], face));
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
      m_boxes.resize(m_k);
      m_proofs.resize(m_k);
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

  // The reaction's range over the box and its eccentricity's, where every
  // variant presses on the ground (else none has a pressure to bound) and
  // the resultant stays off the slab's edges.
  struct Resultant {
    bool bounded = false;
    double nLo = 0, nHi = 0, e1 = 0, e2 = 0;
  };

  // Eccentricities the ground's unit terms are sampled at, whether the cell
  // from each to the next lies within the kern, and the section's terms there
  // per component (face + 1), once asked.
  struct Samples {
    std::vector<double> x;
    std::vector<bool> linear;
    mutable std::array<std::vector<double>, 3> g;
  };

  // What a bound of a box needs once, whatever it bounds: its open rows (the
  // others fixed at one factor, their sums kept), its reaction's and
  // eccentricity's ranges, and the eccentricities the ground's unit terms
  // are sampled at over that range (every cell between two neighbours within
  // the kern, where the terms are linear, or beyond it, where they are monotone).
  struct BoxView {
    const std::vector<double>* lo = nullptr;
    const std::vector<double>* hi = nullptr;
    // The open rows, their factors' ends, their vertical sums and moments.
    std::vector<size_t> open;
    std::vector<double> openLo, openHi, vertical, moment;
    // The fixed rows' vertical sum and moment at their factors, and the
    // sizes of every row's: sum |v_i| max(|lo_i|, |hi_i|) and the same of m_i.
    double fixedVertical = 0, fixedMoment = 0, verticalSize = 0, momentSize = 0;
    bool bounded = false, withinKern = false;
    Resultant res;
    // The samples over the range (`fine`), and its ends and the kern's
    // alone (`coarse`: the cheaper bound MonotoneChoice's signs take).
    Samples fine, coarse;
  };

  // Into `view`, whose vectors serve again (a search asks for a view at
  // every branch and on every sub-box of it).
  const BoxView& ViewOf(size_t s, const std::vector<double>& lo, const std::vector<double>& hi, BoxView& view) const {
    view.open.clear(), view.openLo.clear(), view.openHi.clear(), view.vertical.clear(), view.moment.clear();
    view.fixedVertical = view.fixedMoment = view.verticalSize = view.momentSize = 0;
    view.bounded = view.withinKern = false;
    view.res = Resultant{};
    for (Samples* at : {&view.fine, &view.coarse}) {
      at->x.clear(), at->linear.clear();
      for (std::vector<double>& g : at->g) g.clear();
    }
    view.lo = &lo, view.hi = &hi;
    for (size_t i = 0; i < lo.size(); ++i) {
      const double most = std::max(std::fabs(lo[i]), std::fabs(hi[i]));
      view.verticalSize += std::fabs(m_p.vertical[i]) * most, view.momentSize += std::fabs(m_p.moment[i]) * most;
      if (lo[i] == hi[i]) {
        view.fixedVertical += m_p.vertical[i] * lo[i], view.fixedMoment += m_p.moment[i] * lo[i];
        continue;
      }
      view.open.push_back(i);
      view.openLo.push_back(lo[i]), view.openHi.push_back(hi[i]);
      view.vertical.push_back(m_p.vertical[i]), view.moment.push_back(m_p.moment[i]);
    }
    if (!m_p.grounded[s]) return view;
    view.res = ResultantOf(view);
    const Resultant& res = view.res;
    if (!res.bounded) return view;
    view.bounded = true;
    const double kern = m_p.width / 6;
    if (res.e1 >= -kern && res.e2 <= kern) {
      view.withinKern = true;
      return view;
    }
    // The ends moved outwards onto the grid, yet never onto the slab's edge.
    // Within the kern no term is asked: it is the line.
    Sample(res, SampleStep(res), true, view.fine);
    Sample(res, m_p.width / 1024, false, view.coarse);
    return view;
  }

  // The grid the range's samples beyond the kern lie on: B/1024, coarser or
  // finer by powers of two with the range (so that the ground's terms asked
  // before serve again).
  double SampleStep(const Resultant& res) const {
    const double kern = m_p.width / 6, fine = m_p.width / 1024;
    double step = fine;
    const double beyond =
        std::max(res.e2 - std::max(res.e1, kern), 0.0) + std::max(std::min(res.e2, -kern) - res.e1, 0.0);
    while (beyond > kSampleCells * step) step *= 2;
    while (beyond < kSampleCells / 2 * step && step > fine / 1024) step /= 2;
    return step;
  }

  // The samples over the range [e1, e2] moved outwards onto the grid of
  // `step`: its ends, the kern's ends within it and, with `interior`, the
  // grid's points beyond the kern.
  void Sample(const Resultant& res, double step, bool interior, Samples& at) const {
    const double kern = m_p.width / 6, edge = m_p.width / 2 * (1 - 1e-6);
    auto outwards = [&](double e, double sign) {
      if (std::fabs(e) <= kern) return e;
      const double g = (sign > 0 ? std::ceil(e / step) : std::floor(e / step)) * step;
      return std::fabs(g) < edge ? g : e;
    };
    const double e1 = outwards(res.e1, -1), e2 = outwards(res.e2, 1);
    std::vector<double>& x = at.x;
    x.push_back(e1);
    auto add = [&](double e) {
      if (e > x.back() && e < e2) x.push_back(e);
    };
    if (e1 < -kern) {
      if (interior)
        for (double j = std::floor(e1 / step) + 1; j * step < std::min(-kern, e2); ++j) add(j * step);
      add(-kern);
    }
    add(kern);
    if (e2 > kern && interior)
      for (double j = std::floor(std::max(kern, e1) / step) + 1; j * step < e2; ++j) add(j * step);
    x.push_back(e2);
    for (size_t j = 0; j + 1 < x.size(); ++j) at.linear.push_back(x[j] >= -kern && x[j + 1] <= kern);
  }

  Resultant ResultantOf(const BoxView& view) const {
    Resultant res;
    res.nLo = res.nHi = -view.fixedVertical;
    thread_local std::vector<double> d, a;
    d.clear(), a.clear();
    for (size_t j = 0; j < view.open.size(); ++j) {
      const double v = -view.vertical[j];
      res.nLo += std::min(v * view.openLo[j], v * view.openHi[j]);
      res.nHi += std::max(v * view.openLo[j], v * view.openHi[j]);
      d.push_back(v), a.push_back(-view.moment[j]);
    }
    if (!(res.nLo > kRelative * std::max(std::fabs(res.nHi), 1.0))) return res;
    const BoundRange ratio =
        LinearRatioRange(-view.fixedMoment, a, -view.fixedVertical, d, view.openLo, view.openHi, res.nLo, nullptr);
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

  // The ground's unit term of a component at a sampled eccentricity: on the
  // kern's line within it.
  double UnitTerm(size_t s, int face, double e) const {
    const auto [a, b] = m_line[s][face + 1];
    if (std::fabs(e) <= m_p.width / 6) return a + b * e;
    return Component(UnitGround(e)[s], face);
  }

  // sign times a component's rows' terms over a box: the open rows' and the
  // fixed rows' sum.
  struct Objective {
    double sign = 1, fixed = 0;
    // The size of the terms: sum |T_i| max(|lo_i|, |hi_i|).
    double size = 0;
    std::vector<double> open;
  };

  // Into `o`, whose buffer serves again.
  void ObjectiveOf(size_t s, int face, double sign, const BoxView& view, Objective& o) const {
    o.sign = sign, o.fixed = 0, o.size = 0;
    o.open.clear();
    const std::vector<double>& t = m_terms[s][face + 1];
    const std::vector<double>& lo = *view.lo;
    const std::vector<double>& hi = *view.hi;
    for (size_t i = 0; i < lo.size(); ++i) {
      if (lo[i] == hi[i]) o.fixed += sign * t[i] * lo[i];
      o.size += std::fabs(t[i]) * std::max(std::fabs(lo[i]), std::fabs(hi[i]));
    }
    for (size_t i : view.open) o.open.push_back(sign * t[i]);
  }

  // The largest over the box of the objective plus the reaction times a line
  // l(e) = a + b e (a line above sign g): n l(e) = (a - b B/2) n - b M with
  // n = -V, linear in the factors, so each row's coefficient is
  // sign T_i - (a - b B/2) v_i - b m_i.
  double LineHi(const Objective& o, const BoundLine& line, const BoxView& view) const {
    const double perN = line.a - line.b * m_p.width / 2;
    double hi = o.fixed - perN * view.fixedVertical - line.b * view.fixedMoment;
    for (size_t j = 0; j < view.open.size(); ++j) {
      const double c = o.open[j] - perN * view.vertical[j] - line.b * view.moment[j];
      hi += std::max(c * view.openLo[j], c * view.openHi[j]);
    }
    return hi;
  }

  // A linear sum over the box: per row its coefficient, its largest value and
  // the size of its terms. Beyond the kern the line it takes, and its
  // coefficients only once asked (`Coefficients`).
  struct Upper {
    double hi = 0, size = 0;
    // The sum's least (worked out row by row only).
    double lo = 0;
    std::vector<double> coef;
    BoundLine line;
  };

  // At most the size of the terms of the objective's sum with a line, from
  // the sizes of its parts.
  double SizeWith(const Objective& o, const BoundLine& line, const BoxView& view) const {
    const double perN = line.a - line.b * m_p.width / 2;
    return 2 * o.size + std::fabs(perN) * view.verticalSize + std::fabs(line.b) * view.momentSize;
  }

  // The sum's coefficients per row.
  const std::vector<double>& Coefficients(size_t s, int face, double sign, const BoxView& view, Upper& u) const {
    if (u.coef.empty()) {
      Upper full;
      LineSum(s, face, sign, u.line, view, full);
      u.coef = std::move(full.coef);
    }
    return u.coef;
  }

  // The same sum row by row (on the stem, without the reaction).
  void LineSum(size_t s, int face, double sign, const BoundLine& line, const BoxView& view, Upper& u) const {
    const std::vector<double>& lo = *view.lo;
    const std::vector<double>& hi = *view.hi;
    const std::vector<double>& terms = m_terms[s][face + 1];
    const size_t n = lo.size();
    u.coef.resize(n);
    u.hi = 0, u.lo = 0, u.size = 0;
    const double perN = line.a - line.b * m_p.width / 2;
    const bool grounded = m_p.grounded[s];
    for (size_t i = 0; i < n; ++i) {
      const double t = sign * terms[i];
      const double c = grounded ? t - perN * m_p.vertical[i] - line.b * m_p.moment[i] : t;
      u.coef[i] = c;
      const double x = c * lo[i], y = c * hi[i];
      u.hi += std::max(x, y), u.lo += std::min(x, y);
      u.size += std::max(std::fabs(x), std::fabs(y)) + std::fabs(t * hi[i]);
    }
  }

  // The largest of sign * (a component) over the box (face -1 the moment), as
  // a linear sum: for any line l >= sign g over the box's e range,
  // n sign g(e) <= n l(e), and n l(e) is linear in the factors (n > 0). Exact
  // within the kern, where g is the line. Beyond it, the least over the lines
  // of the upper hull of points above the sampled terms. False where the
  // box's reaction is not bounded.
  // Of the upper hull lines over the samples `at` (their unit terms `g`,
  // times `sign`), the line whose largest value over the box is least: that
  // value, and the line in `best`.
  double LeastHullLine(const Samples& at, const std::vector<double>& g, double sign, const Objective& o,
                       const BoxView& view, BoundLine& best) const {
    thread_local std::vector<double> px, py;
    thread_local std::vector<BoundLine> lines;
    StepPointsAbove(at.x, g, at.linear, sign, px, py);
    UpperHullLines(px, py, lines);
    double least = kInfinity;
    best = lines.front();
    LeastOverLines(lines, [&](const BoundLine& line) {
      const double value = LineHi(o, line, view);
      if (value < least) least = value, best = line;
      return value;
    });
    return least;
  }

  // The kern's line's size and the hull line's give what the road's sums may round.
  double HullLineSize(const Objective& o, const BoundLine& kern, const BoundLine& line, const BoxView& view) const {
    return SizeWith(o, kern, view) + SizeWith(o, line, view);
  }

  bool UpperOf(size_t s, int face, double sign, const BoxView& view, Upper& u, double& tolerance,
               bool coarse = false) const {
    if (!m_p.grounded[s]) {
      LineSum(s, face, sign, {}, view, u);
      tolerance = kRelative * u.size + kAbsolute;
      return true;
    }
    if (!view.bounded) return false;
    const BoundLine kern{sign * m_line[s][face + 1].first, sign * m_line[s][face + 1].second};
    if (view.withinKern) {
      LineSum(s, face, sign, kern, view, u);
      u.line = kern;
      tolerance = kRelative * u.size + kAbsolute;
      return true;
    }
    const Samples& at = coarse ? view.coarse : view.fine;
    std::vector<double>& g = at.g[size_t(face + 1)];
    if (g.empty())
      for (double e : at.x) g.push_back(UnitTerm(s, face, e));
    thread_local Objective o;
    ObjectiveOf(s, face, sign, view, o);
    BoundLine best;
    const double least = LeastHullLine(at, g, sign, o, view, best);
    u.hi = least, u.line = best, u.coef.clear();
    u.size = HullLineSize(o, kern, best, view);
    tolerance = kRelative * u.size + kAbsolute;
    return true;
  }

  // The component's range over the box (face -1 the moment), with the
  // slopes of its line within the kern (its own where it is linear over the
  // box) where `slopes` asks for them; beyond the kern over the range's ends
  // alone where `coarse` asks.
  Range RangeOf(size_t s, int face, const BoxView& view, bool slopes = true, bool coarse = false) const {
    Range r;
    const bool grounded = m_p.grounded[s];
    r.linear = !grounded || view.withinKern;
    if (slopes || r.linear) {
      Upper kern;
      LineSum(s, face, 1, grounded ? BoundLine{m_line[s][face + 1].first, m_line[s][face + 1].second} : BoundLine{},
              view, kern);
      if (slopes) r.slope = std::move(kern.coef);
      // Where the value is linear over the box, that sum is its own range.
      if (r.linear) {
        r.lo = kern.lo, r.hi = kern.hi, r.tolerance = kRelative * kern.size + kAbsolute;
        return r;
      }
    }
    Upper up, down;
    double upTolerance = 0, downTolerance = 0;
    if (!UpperOf(s, face, 1, view, up, upTolerance, coarse) ||
        !UpperOf(s, face, -1, view, down, downTolerance, coarse)) {
      r.lo = -kInfinity, r.hi = kInfinity;
      return r;
    }
    r.lo = -down.hi, r.hi = up.hi;
    r.tolerance = std::max(upTolerance, downTolerance);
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

  // Whether no variant of the box passes `limit` (by more than the road's
  // rounding). The shear is that of the moment's tension face: where the
  // moment's sign may change within the box, each face's shear is bounded
  // over the variants that take it (M >= 0 for face 0) by a multiple of the
  // moment's linear bound (Lagrange's), not over the whole box.
  // Beyond the kern on the fine samples alone: the range's ends and the
  // kern's, asked first, cost a bound on every box and closed few (of 50
  // light rows one in 200), each of which the fine samples close as well.
  bool Stays(size_t s, int kind, const BoxView& view, double limit) const {
    Upper up, down;
    double upTolerance = 0, downTolerance = 0;
    if (kind != SMALLEST_MOMENT && !UpperOf(s, -1, 1, view, up, upTolerance)) return false;
    if (kind == LARGEST_MOMENT) return up.hi + upTolerance <= limit || HalvesStay(s, -1, 1, view, limit);
    if (!UpperOf(s, -1, -1, view, down, downTolerance)) return false;
    if (kind == SMALLEST_MOMENT) return down.hi + downTolerance <= limit || HalvesStay(s, -1, -1, view, limit);
    const double tolerance = std::max(upTolerance, downTolerance);
    const bool zero = up.hi + tolerance >= 0, one = -down.hi - tolerance < 0;
    Upper v;
    for (int face : {0, 1}) {
      if (!(face == 0 ? zero : one)) continue;
      for (double sign : {1.0, -1.0}) {
        double vTolerance = 0;
        UpperOf(s, face, sign, view, v, vTolerance);
        if (v.hi + vTolerance <= limit) continue;
        // Face 0 is taken where the road's moment is >= 0, so where the
        // moment's upper sum is at least -tolerance; face 1 where it is < 0.
        if (zero && one &&
            LinearBelowZeroWhere(vTolerance - limit, Coefficients(s, face, sign, view, v), tolerance,
                                 Coefficients(s, -1, face == 0 ? 1 : -1, view, face == 0 ? up : down), *view.lo,
                                 *view.hi))
          continue;
        if (HalvesStay(s, face, sign, view, limit)) continue;
        return false;
      }
    }
    return true;
  }

  // Whether sign * (a component) stays at or below `limit` over the box,
  // its e range split in two and each part bounded by its own hull: over
  // the whole range the hull's lines lie far above g where it bends most.
  // A part's lines hold the variants whose e lies within it; a box that a
  // part's line closes as a whole needs no more, else the variants beyond
  // the part are left out. The middle first; where the part on one side
  // does not stay, the split moves towards that side's end (kNearEnd): that
  // part holds the bend its hull missed (of 50 light rows on the wall, the
  // part in front of the middle, towards the pressed edge, fails some 15
  // times as often as the one behind it; a split three quarters along the
  // range closed none of those boxes, one at 3/16 closes one in five).
  bool HalvesStay(size_t s, int face, double sign, const BoxView& view, double limit) const {
    if (!m_p.grounded[s] || !view.bounded || view.withinKern) return false;
    const int failed = HalvesStayAt(s, face, sign, view, limit, 0.5);
    if (failed == 0) return true;
    return HalvesStayAt(s, face, sign, view, limit, failed > 0 ? 1 - kNearEnd : kNearEnd) == 0;
  }

  // 0 where both parts stay, else the side of the first that does not (-1
  // the part below the split), or 2 where the range has no room for it.
  int HalvesStayAt(size_t s, int face, double sign, const BoxView& view, double limit, double at) const {
    const Resultant& res = view.res;
    const double step = SampleStep(res), half = m_p.width / 2;
    const double middle = std::round((res.e1 + at * (res.e2 - res.e1)) / step) * step;
    if (!(middle - step > res.e1 && middle + step < res.e2)) return 2;
    thread_local Samples part;
    thread_local std::vector<double> h;
    thread_local Objective o;
    thread_local Upper u;
    ObjectiveOf(s, face, sign, view, o);
    const BoundLine kern{sign * m_line[s][face + 1].first, sign * m_line[s][face + 1].second};
    for (double side : {-1.0, 1.0}) {
      // The part's lines hold a step beyond the middle, far beyond what the
      // road's float sums of e may differ by.
      Resultant r = res;
      if (side < 0)
        r.e2 = middle + step;
      else
        r.e1 = middle - step;
      part.x.clear(), part.linear.clear();
      Sample(r, SampleStep(r), true, part);
      std::vector<double>& g = part.g[size_t(face + 1)];
      g.clear();
      for (double e : part.x) g.push_back(UnitTerm(s, face, e));
      BoundLine best;
      const double least = LeastHullLine(part, g, sign, o, view, best);
      const double tolerance = kRelative * HullLineSize(o, kern, best, view) + kAbsolute;
      if (least + tolerance <= limit) continue;
      // The part's variants only: side (n e - n e_m) >= 0, with
      // n (e + B/2) = -M and n = -V.
      LineSum(s, face, sign, best, view, u);
      const std::vector<double>& lo = *view.lo;
      h.resize(lo.size());
      for (size_t i = 0; i < lo.size(); ++i) h[i] = side * (m_p.vertical[i] * (middle + half) - m_p.moment[i]);
      if (!LinearBelowZeroWhere(tolerance - limit, u.coef, 0, h, lo, *view.hi)) return int(side);
    }
    return 0;
  }

  // Whether no variant of the box passes `kept`, bounded over the sub-boxes
  // of its heaviest open rows (by the resultant they move): the weights and
  // the earth pressure move it far more than the user's rows, and beyond the
  // kern a bound over the whole box stays too loose to close a branch while
  // they are open.
  // The sub-boxes are those of StaysOnHalves, asked in its order. A branch's
  // box lies within its parent's and the kept value only rises, so where the
  // parent split on the same rows, a sub-box whose like sub-box of the
  // parent's stayed stays too and is not asked again.
  // Most splits that are asked do not stay, and one sub-box of every row
  // fixed that does not stay tells so: the one where the parent's split
  // (else the last one) failed is asked first, as its neighbours mostly fail
  // at the same corner (of 50 light rows 4 in 5 splits fail, most of them
  // there).
  bool SplitBoxStays(size_t s, int kind, size_t decided, std::vector<double>& lo, std::vector<double>& hi,
                     double kept) {
    const double lever = m_p.width / 2;
    const std::vector<std::pair<double, size_t>> heavy = HeaviestOpenRows(lo, hi, kSplitRows, [&](size_t i) {
      return (hi[i] - lo[i]) * (std::fabs(m_p.vertical[i]) + std::fabs(m_p.moment[i]) / lever);
    });
    SplitProof& own = m_proofs[decided];
    own.valid = true;
    own.rows.clear();
    for (const auto& h : heavy) own.rows.push_back(h.second);
    own.stayed.fill(0);
    own.failed = 0;
    const SplitProof* parent = decided > 0 && m_proofs[decided - 1].valid && m_proofs[decided - 1].rows == own.rows
                                   ? &m_proofs[decided - 1]
                                   : nullptr;
    const size_t k = heavy.size();
    if (k == 0) return false;
    auto ask = [&] {
      // A box's bound takes a while: the progress window stays live meanwhile.
      TvxPollCalculation();
      return Stays(s, kind, ViewOf(s, lo, hi, m_subView), kept);
    };
    // The corner first, unless the parent's like one stayed.
    const size_t corner = (parent ? parent->failed : m_lastFailed) & ((size_t{1} << k) - 1);
    if (const size_t at = (size_t{1} << k) - 2 + corner; !(parent && parent->stayed[at])) {
      std::array<double, kSplitRows> lo0{}, hi0{};
      for (size_t d = 0; d < k; ++d) {
        const size_t i = heavy[d].second;
        lo0[d] = lo[i], hi0[d] = hi[i];
        lo[i] = hi[i] = (corner >> d) & 1 ? hi0[d] : lo0[d];
      }
      const bool stays = ask();
      for (size_t d = 0; d < k; ++d) lo[heavy[d].second] = lo0[d], hi[heavy[d].second] = hi0[d];
      if (!stays) {
        own.failed = m_lastFailed = corner;
        return false;
      }
      own.stayed[at] = 1;
    }
    // The sub-boxes with the first `depth` heaviest rows fixed at the ends `bits` tells.
    auto halves = [&](auto& self, size_t depth, size_t bits) -> bool {
      if (depth == k) {
        own.failed = m_lastFailed = bits;
        return false;
      }
      const size_t i = heavy[depth].second;
      const double lo0 = lo[i], hi0 = hi[i];
      bool all = true;
      for (size_t end : {size_t{0}, size_t{1}}) {
        lo[i] = hi[i] = end ? hi0 : lo0;
        const size_t fixed = bits | end << depth;
        // The sub-boxes of depth + 1 fixed rows follow those of fewer.
        const size_t at = (size_t{1} << (depth + 1)) - 2 + fixed;
        const bool stays = own.stayed[at] || (parent && parent->stayed[at]) || ask();
        if (stays) own.stayed[at] = 1;
        all = stays || self(self, depth + 1, fixed);
        if (!all) break;
      }
      lo[i] = lo0, hi[i] = hi0;
      return all;
    };
    // The whole box has not stayed (Walk asked it).
    return halves(halves, 0, 0);
  }

  // A value some variant reaches: the variants where the value's line
  // within the kern is largest, evaluated (a branch whose bound stays below
  // it holds no variant the design keeps).
  double Reach(size_t s, int kind, const Key& key) {
    std::vector<double> lo, hi;
    Box(key, 0, lo, hi);
    std::vector<Key> probes;
    const BoxView& view = ViewOf(s, lo, hi, m_nodeView);
    const Range moment = RangeOf(s, -1, view);
    probes.push_back(Vertex(key, 0, moment, kind == SMALLEST_MOMENT ? -1 : 1));
    if (kind == LARGEST_SHEAR)
      for (int face : {0, 1}) {
        const Range v = RangeOf(s, face, view);
        probes.push_back(Vertex(key, 0, v, 1));
        probes.push_back(Vertex(key, 0, v, -1));
      }
    // Beyond the kern the line's vertex may lie far from the largest value:
    // the vertices where the bound's own linear sums are largest lie nearer.
    const bool beyond = m_p.grounded[s] && view.bounded && !view.withinKern;
    if (beyond) {
      Upper u;
      double tolerance = 0;
      auto probe = [&](int face, double sign) {
        UpperOf(s, face, sign, view, u, tolerance);
        Range r;
        r.slope = Coefficients(s, face, sign, view, u);
        probes.push_back(Vertex(key, 0, r, 1));
      };
      if (kind == LARGEST_SHEAR) {
        for (int face : {0, 1})
          for (double sign : {1.0, -1.0}) probe(face, sign);
      } else {
        probe(-1, kind == LARGEST_MOMENT ? 1 : -1);
      }
    }
    double reach = -kInfinity;
    Key top;
    for (const Key& p : probes)
      if (const double value = ValueOf(Leaf(p)[s], kind); value > reach) reach = value, top = p;
    if (!beyond) return reach;
    // From the best of them, each row flipped in turn while the value rises.
    return ClimbRowByRow(
        top, reach, kClimbSweeps,
        [](size_t, char& f) {
          f ^= 1;
          return true;
        },
        [&](const Key& k) { return ValueOf(Leaf(k)[s], kind); });
  }

  void Walk(size_t s, int kind, Key& key, size_t decided) {
    Best& best = m_best[s * KINDS + kind];
    if (decided == m_k) {
      Offer(s, kind, key, Leaf(key));
      return;
    }
    // Until this branch splits its box, its branches have no split to follow.
    m_proofs[decided].valid = false;
    // The branch's box and view are not needed once its branches are
    // walked: each depth keeps one box, and the view serves every depth.
    std::vector<double>& lo = m_boxes[decided].first;
    std::vector<double>& hi = m_boxes[decided].second;
    Box(key, decided, lo, hi);
    const BoxView& view = ViewOf(s, lo, hi, m_nodeView);
    // Below the kept value, or strictly below the reached one.
    const double limit = std::max(best.found ? best.value : -kInfinity, std::nextafter(m_reach, -kInfinity));
    if (limit > -kInfinity && Stays(s, kind, view, limit)) return;
    // Where the value is linear over the box, its extreme vertices.
    std::vector<Key> candidates;
    if (!m_p.grounded[s] || view.withinKern) {
      const Range moment = RangeOf(s, -1, view);
      if (kind != LARGEST_SHEAR) {
        candidates.push_back(Vertex(key, decided, moment, kind == LARGEST_MOMENT ? 1 : -1));
      } else {
        // The shear of the tension face (face 0 where the moment is >= 0),
        // where the moment keeps its sign over the box.
        const bool zero = moment.hi + moment.tolerance >= 0, one = moment.lo - moment.tolerance < 0;
        if (zero != one) {
          const Range v = RangeOf(s, zero ? 0 : 1, view);
          candidates.push_back(Vertex(key, decided, v, 1));
          candidates.push_back(Vertex(key, decided, v, -1));
        }
      }
    }
    if (candidates.empty() && limit > -kInfinity && SplitBoxStays(s, kind, decided, lo, hi, limit)) return;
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
  bool RateRange(size_t s, int face, size_t i, const BoxView& view, double& rateLo, double& rateHi) const {
    const double half = m_p.width / 2, kern = m_p.width / 6;
    const double t = Component(m_p.terms[i][s], face);
    if (!m_p.grounded[s]) {
      rateLo = rateHi = t;
      return true;
    }
    const auto [a, b] = m_line[s][face + 1];
    const double ni = -m_p.vertical[i], mi = -m_p.moment[i];
    const Resultant& res = view.res;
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
    const bool all = StaysOnBoxOrHalves(
        lo, hi, 4,
        [&](size_t i) {
          return i == row ? 0 : (hi[i] - lo[i]) * (std::fabs(m_p.vertical[i]) + std::fabs(m_p.moment[i]) / lever);
        },
        [&] {
          // The component the kind's value follows over the sub-box, and its sign.
          const BoxView& view = ViewOf(s, lo, hi, m_subView);
          const Range moment = RangeOf(s, -1, view, false, true);
          int face = -1;
          double direction = kind == SMALLEST_MOMENT ? -1 : 1, tolerance = moment.tolerance;
          if (kind == LARGEST_SHEAR) {
            const bool zero = moment.hi + moment.tolerance >= 0, one = moment.lo - moment.tolerance < 0;
            if (zero == one) return false;
            face = zero ? 0 : 1;
            const Range v = RangeOf(s, face, view, false, true);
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
          if (!RateRange(s, face, row, view, rateLo, rateHi)) return false;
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
  // Per section and component (face + 1): every row's term at factor 1.
  std::vector<std::array<std::vector<double>, 3>> m_terms;
  std::vector<Best> m_best;
  std::map<Key, std::vector<WallSectionForces>> m_leaves;
  mutable std::unordered_map<double, std::vector<WallSectionTerms>, EccentricityHash> m_units;
  double m_reach = -kInfinity;
  // The room of the boxes and views of the search's branches, kept.
  std::vector<std::pair<std::vector<double>, std::vector<double>>> m_boxes;
  // Per depth, the split of the branch being walked there (SplitBoxStays):
  // its rows, heaviest first, and which of its sub-boxes stayed (the first
  // d rows fixed at the ends `bits` gives: at 2^d - 2 + bits).
  struct SplitProof {
    bool valid = false;
    std::vector<size_t> rows;
    std::array<char, 2 << kSplitRows> stayed{};
    // The sub-box of every row fixed that did not stay (its ends' bits).
    size_t failed = 0;
  };
  std::vector<SplitProof> m_proofs;
  size_t m_lastFailed = 0;
  mutable BoxView m_nodeView, m_subView;
};

}  // namespace

std::vector<std::vector<double>> WallDesignVariants(const WallVariantProblem& problem, bool everyVariant) {
  Search search(problem);
  return search.Run(everyVariant);
}
