#include "programs/footings/calculation/section_variant_bound.h"

#include <algorithm>
#include <cmath>

#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/stability_records.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// No variant's resultant lies behind the centre (within half the snap, far
// beyond what the road's float sums may differ by).
bool InFrontOfCentre(BoundRange raw) { return raw.lo > -kSnappedEccentricity / 2; }

}  // namespace

double MaxSquareOverLinear(double a0, Terms a, double l0, Terms l, Terms lo, Terms hi, double lMin,
                           std::vector<double>& x) {
  const size_t k = a.size();
  x.resize(k);
  thread_local std::vector<std::pair<double, size_t>> order;
  double A = a0, L = l0;
  for (size_t i = 0; i < k; ++i) A += a[i] * lo[i], L += l[i] * lo[i];
  double lambda = A * A / L;
  for (int pass = 0;; ++pass) {
    // The size of A's terms and of lambda L's (what the sums may lose to rounding).
    double t = a0, value = -lambda * l0, sizeA = std::fabs(a0), sizeL = std::fabs(lambda * l0);
    order.clear();
    for (size_t i = 0; i < k; ++i) {
      const double ends[2] = {lo[i], hi[i]};
      if (a[i] == 0 || hi[i] == lo[i]) {
        x[i] = -lambda * l[i] > 0 ? hi[i] : lo[i];
      } else {
        x[i] = ends[a[i] < 0];
        order.emplace_back(-lambda * l[i] / a[i], i);
      }
      t += a[i] * x[i], value -= lambda * l[i] * x[i];
      const double reach = std::max(std::fabs(lo[i]), std::fabs(hi[i]));
      sizeA += std::fabs(a[i]) * reach, sizeL += std::fabs(lambda * l[i]) * reach;
    }
    std::sort(order.begin(), order.end(), [](const auto& p, const auto& q) { return p.first > q.first; });
    double most = t * t + value;
    size_t taken = 0;
    for (size_t j = 0; j < order.size(); ++j) {
      const size_t i = order[j].second;
      const double other = x[i] == lo[i] ? hi[i] : lo[i];
      t += a[i] * (other - x[i]), value -= lambda * l[i] * (other - x[i]);
      if (t * t + value > most) most = t * t + value, taken = j + 1;
    }
    for (size_t j = 0; j < taken; ++j) {
      const size_t i = order[j].second;
      x[i] = x[i] == lo[i] ? hi[i] : lo[i];
    }
    A = a0, L = l0;
    for (size_t i = 0; i < k; ++i) A += a[i] * x[i], L += l[i] * x[i];
    const double slack = 1e-12 * (sizeA * sizeA + sizeL);
    if (most <= slack || pass == 50) return lambda + (std::max(most, 0.0) + slack) / lMin;
    lambda = A * A / L;
  }
}

const std::vector<double>* SectionVariantBound::UnitAt(double e) {
  auto found = m_units.find(e);
  if (found == m_units.end()) {
    std::vector<double> made;
    if (!UnitPressure(e, made)) return nullptr;
    found = m_units.emplace(e, std::move(made)).first;
  }
  return &found->second;
}

const double* SectionVariantBound::UnitAtGrid(long k, double e) {
  const size_t at = static_cast<size_t>(k + static_cast<long>(kFineCells));
  if (m_gridKnown.empty()) m_gridKnown.assign(2 * static_cast<size_t>(kFineCells) + 1, false);
  if (m_gridKnown[at]) return &m_gridValues[at * m_gridWidth];
  if (!UnitPressure(e, m_made)) return nullptr;
  if (m_gridValues.empty()) m_gridWidth = m_made.size(), m_gridValues.resize(m_gridKnown.size() * m_gridWidth);
  // A point whose values do not fit the grid's rows is kept by e.
  if (m_made.empty() || m_made.size() != m_gridWidth) {
    const std::vector<double>* unit = UnitAt(e);
    return unit ? unit->data() : nullptr;
  }
  std::copy(m_made.begin(), m_made.end(), m_gridValues.begin() + static_cast<std::ptrdiff_t>(at * m_gridWidth));
  m_gridKnown[at] = true;
  return &m_gridValues[at * m_gridWidth];
}

bool SectionVariantBound::TakeRecords() {
  m_records = m_problem.SearchedSectionRecords();
  m_members = m_problem.SearchedSectionMembers();
  return m_members.size() == m_records.size();
}

void SectionVariantBound::ReadEffect(CLastGeoRec* loadCase, SectionEffect& e) const {
  const CLastGeoRec::Sums s = loadCase->GetSingleLoadSums();
  e.valid = true;
  e.n = s.vertical;
  e.m = s.momentPlusA + s.momentMinusA;
  e.sections = m_problem.SearchedSectionValues(loadCase);
  e.sections.resize(m_records.size() * kSectionComponents, 0.0);
}

bool SectionVariantBound::GatherBranch(const GeoBranch* branch, const SectionEffect* effect, Node& node) const {
  double plusA = 0, minusA = 0, h = 0;
  m_record->GetEdgeMoments(plusA, minusA);
  m_record->GetForces(node.n, h);
  node.m = plusA + minusA;
  if (branch) {
    if (!effect->valid) return false;
    node.n += branch->factor * effect->n, node.m += branch->factor * effect->m;
  }
  return true;
}

bool SectionVariantBound::RawEccentricity(Node& node, std::vector<std::vector<double>>* vertices,
                                          BoundRange& raw) const {
  double size = 0;
  const BoundRange n = LinearBoundRange(
      node, node.n, [](const SectionEffect& e) { return e.n; }, size);
  // Every variant must press on the soil.
  if (!(n.hi < -kBoundRelative * size - kBoundAbsolute)) return false;
  node.dMin = -n.hi, node.dMax = -n.lo;
  const size_t k = node.rows.size();
  node.terms.resize(k), node.d.resize(k);
  for (size_t i = 0; i < k; ++i) node.terms[i] = node.rows[i]->m, node.d[i] = -node.rows[i]->n;
  const BoundRange t = LinearRatioRange(node.m, node.terms, -node.n, node.d, node.lo, node.hi, node.dMin, vertices);
  raw = {Width() / 2000.0 + t.lo, Width() / 2000.0 + t.hi};
  return true;
}

bool SectionVariantBound::MayLieBehind(Node& node) const {
  BoundRange raw;
  return m_sides == Sides::FrontOnly && !(RawEccentricity(node, nullptr, raw) && InFrontOfCentre(raw));
}

bool SectionVariantBound::MakeBox(Node& node, std::vector<std::vector<double>>* vertices) const {
  BoundRange raw;
  if (!RawEccentricity(node, vertices, raw)) return false;
  if (m_sides == Sides::FrontOnly) {
    if (!InFrontOfCentre(raw)) return false;
    node.e = SnapBoundEccentricity(raw);
    node.e.lo = std::max(node.e.lo, 0.0);
  } else {
    node.e = SnapBoundEccentricity(raw);
  }
  node.effB = EffectiveExtent(Width(), node.e);
  return node.effB.lo > 0;
}

double SectionVariantBound::SectionBase(const Node& node, size_t record, int component, const GeoBranch* branch) const {
  const CKombSnittGeoRec::Sums& s = m_records[record]->RunningSums();
  const double values[kSectionComponents] = {s.m, s.v, s.n, s.m2};
  const size_t c = record * kSectionComponents + component;
  double base = values[component];
  if (!node.pending.empty()) base += node.pending[c];
  if (branch) {
    auto found = m_effects.find(branch->loadCase);
    if (found != m_effects.end()) base += branch->factor * found->second.sections[c];
  }
  return base;
}

double SectionVariantBound::PressureBound(const Node& node, std::vector<double>& x) {
  const size_t k = node.rows.size();
  m_l.resize(k);
  double most = -kInfinity;
  for (double side : {1.0, -1.0}) {
    if (side > 0 ? node.e.hi < 0 : node.e.lo >= 0) continue;
    // |N| (B - 2 s e) = |N| B (1 - s) - 2 s M (mm), with |N| e = |N| B/2 + M.
    const double l0 = (1 - side) * Width() * -node.n - 2000.0 * side * node.m;
    for (size_t i = 0; i < k; ++i) m_l[i] = (1 - side) * Width() * node.d[i] - 2000.0 * side * node.terms[i];
    const double q =
        1000.0 * MaxSquareOverLinear(-node.n, node.d, l0, m_l, node.lo, node.hi, node.dMin * node.effB.lo, m_x);
    if (q > most) most = q, x = m_x;
  }
  return most * (1 + kBoundRelative);
}

// What one variant reaches, as far as the bound's own arithmetic tells.
void SectionVariantBound::Probe(const Node& node, const std::vector<double>& x) {
  double n = node.n, m = node.m, size = std::fabs(n);
  for (size_t i = 0; i < x.size(); ++i) {
    n += x[i] * node.rows[i]->n, m += x[i] * node.rows[i]->m;
    size += std::fabs(x[i] * node.rows[i]->n);
  }
  if (!(n < -kBoundRelative * size)) return;
  const double e = SnapEccentricity(Width() / 2000.0 - m / n);
  const double eff = Width() - 2000.0 * std::fabs(e);
  if (eff <= 0 || (m_sides == Sides::FrontOnly && e < 0)) return;
  m_reachPressure = std::max(m_reachPressure, -1000.0 * n / eff * (1 - kReachTolerance));
  const std::vector<double>* found = UnitAt(e);
  if (!found) return;
  const std::vector<double>& unit = *found;
  for (size_t r = 0; r < m_records.size(); ++r)
    for (int j = 0; j < kSectionComponents; ++j) {
      const size_t c = r * kSectionComponents + j;
      double value = SectionBase(node, r, j, nullptr), terms = std::fabs(value);
      for (size_t i = 0; i < x.size(); ++i) {
        value += x[i] * node.rows[i]->sections[c];
        terms += std::fabs(x[i] * node.rows[i]->sections[c]);
      }
      if (Pressed(r)) {
        value += -n * unit[c];
        terms += std::fabs(n * unit[c]);
      } else if (unit[c] != 0) {
        continue;
      }
      const double t = kBoundRelative * terms + kBoundAbsolute;
      m_reachMax[c] = std::max(m_reachMax[c], value - t);
      m_reachMin[c] = std::min(m_reachMin[c], value + t);
    }
}

void SectionVariantBound::ProbeRoot(Node& root) {
  std::vector<std::vector<double>> probes;
  if (!MakeBox(root, &probes)) {
    // Some variant may fail, or lie behind the centre of a one-sided
    // footing: probes close branches only where the search reaches them, so
    // only where no variant fails (a variant behind the centre is not
    // probed; the probes are chosen over the box's part in front).
    probes.clear();
    BoundRange raw;
    if (m_sides != Sides::FrontOnly || !RawEccentricity(root, &probes, raw) ||
        !(EffectiveExtent(Width(), SnapBoundEccentricity(raw)).lo > 0) || !BehindCannotFail(root, raw))
      return;
    root.e = SnapBoundEccentricity(raw);
    root.e.lo = std::max(root.e.lo, 0.0);
    root.e.hi = std::max(root.e.hi, root.e.lo);
    root.effB = EffectiveExtent(Width(), root.e);
  }
  probes.push_back(root.lo);
  probes.push_back(root.hi);
  PressureBound(root, m_pressureAt);
  probes.push_back(m_pressureAt);
  // The variants where each component's bound over the whole box is taken:
  // within the kern its largest and its least value, beyond it near them.
  if (Sample(root.e, false, m_samples)) {
    std::vector<double> x(root.rows.size());
    const BoundLine none;
    for (size_t c = 0; c < m_constant.size(); ++c) {
      if (m_constant[c]) continue;
      const size_t r = c / kSectionComponents;
      const double base = SectionBase(root, r, static_cast<int>(c % kSectionComponents), nullptr);
      const std::vector<double>& column = Column(root, c);
      if (Pressed(r)) MakeLines(m_samples, c, true, m_lines);
      for (double sign : {1.0, -1.0}) {
        const BoundLine* best = &none;
        if (Pressed(r)) {
          const std::vector<BoundLine>& lines = sign > 0 ? m_lines.above : m_lines.below;
          double least = kInfinity;
          for (const BoundLine& line : lines)
            if (const double v = OverLine(root, base, column, line, m_lines.largest, sign); v < least)
              least = v, best = &line;
        }
        OverLine(root, base, column, *best, 0, sign, &x);
        probes.push_back(x);
      }
    }
  }
  std::sort(probes.begin(), probes.end());
  probes.erase(std::unique(probes.begin(), probes.end()), probes.end());
  for (const std::vector<double>& x : probes) Probe(root, x);
}

bool SectionVariantBound::Sample(BoundRange e, bool fine, Samples& samples) {
  samples.x.clear(), samples.units.clear(), samples.linear.clear();
  samples.fine = fine;
  const double step = Width() / 2000.0 / (fine ? kFineCells : kFineCells / 8), top = Width() / 2000.0;
  // A point's place on the fine grid (the coarse grid is every eighth).
  const double cell = fine ? 1 : 8;
  // A wide range (near the search's root) is sampled on a coarser grid,
  // every 2^L-th point of the fine one.
  const double mostCells = fine ? 64 : 16;
  auto add = [&](double x, const double* unit) {
    if (samples.x.empty() || x > samples.x.back()) samples.x.push_back(x), samples.units.push_back(unit);
  };
  // The part beyond the kern on one side, [a, b], on the grid moved outwards;
  // points within the kern are its end, on the line.
  auto beyond = [&](double a, double b, bool front) {
    double every = 1;
    while (std::ceil(b / (step * every)) - std::floor(a / (step * every)) > mostCells) every *= 2;
    const double first = std::floor(a / (step * every)) * every, last = std::ceil(b / (step * every)) * every;
    for (double k = first; k <= last; k += every) {
      double x = k * step;
      if (front ? x <= m_kern : x >= -m_kern) {
        add(front ? m_kern : -m_kern, nullptr);
        continue;
      }
      // At the edge there is no pressure: the range's own end instead.
      const bool onGrid = x < top && x > -top;
      if (x >= top) x = b;
      if (x <= -top) x = a;
      const double* unit = nullptr;
      if (onGrid && std::fabs(k * cell) <= kFineCells) {
        unit = UnitAtGrid(static_cast<long>(k * cell), x);
      } else if (const std::vector<double>* values = UnitAt(x)) {
        unit = values->data();
      }
      if (!unit) return false;
      add(x, unit);
    }
    return true;
  };
  if (e.lo < -m_kern && !beyond(e.lo, std::min(e.hi, -m_kern), false)) return false;
  if (e.lo <= m_kern && e.hi >= -m_kern) {
    add(std::max(e.lo, -m_kern), nullptr);
    add(std::min(e.hi, m_kern), nullptr);
  }
  if (e.hi > m_kern && !beyond(std::max(e.lo, m_kern), e.hi, true)) return false;
  for (size_t j = 0; j + 1 < samples.x.size(); ++j)
    samples.linear.push_back(!samples.units[j] && !samples.units[j + 1]);
  return true;
}

void SectionVariantBound::MakeLines(const Samples& samples, size_t component, bool hull, Lines& lines, bool above,
                                    bool below) {
  const auto [a, b] = m_line[component];
  const size_t m = samples.x.size();
  m_g.resize(m);
  // Kept in locals: m_g's stores may not change them.
  double largest = 0, top = -kInfinity, bottom = kInfinity;
  double* const g = m_g.data();
  for (size_t j = 0; j < m; ++j) {
    const double v = samples.units[j] ? samples.units[j][component] : a + b * samples.x[j];
    g[j] = v;
    largest = std::max(largest, std::fabs(v));
    top = std::max(top, v), bottom = std::min(bottom, v);
  }
  lines.largest = largest;
  if (samples.InKern()) {
    lines.above.assign(1, BoundLine{a, b});
    lines.below.assign(1, BoundLine{a, b});
    return;
  }
  if (!hull) {
    lines.above.assign(1, BoundLine{top, 0});
    lines.below.assign(1, BoundLine{bottom, 0});
    return;
  }
  if (above) {
    StepPointsAbove(samples.x, m_g, samples.linear, 1.0, m_px, m_py);
    UpperHullLines(m_px, m_py, lines.above);
  }
  if (below) {
    StepPointsAbove(samples.x, m_g, samples.linear, -1.0, m_px, m_py);
    UpperHullLines(m_px, m_py, lines.below);
    for (BoundLine& line : lines.below) line = {-line.a, -line.b};
  }
}

const std::vector<double>& SectionVariantBound::Column(const Node& node, size_t component) {
  const size_t k = node.rows.size();
  m_column.resize(k);
  for (size_t i = 0; i < k; ++i) m_column[i] = node.rows[i]->sections[component];
  return m_column;
}

double SectionVariantBound::OverLine(const Node& node, double base, Terms column, const BoundLine& line, double largest,
                                     double sign, std::vector<double>* x) const {
  // |N| (a + b e) = (a + b B/2) |N| + b M, and |N| = -N.
  const double slope = line.a + line.b * Width() / 2000.0;
  const double own = base - slope * node.n + line.b * node.m;
  double value = sign * own, size = std::fabs(own);
  // The rows' N is -d (so that - slope N is + slope d) and their M the terms.
  const double* const d = node.d.data();
  const double* const m = node.terms.data();
  const double* const lo = node.lo.data();
  const double* const hi = node.hi.data();
  size_t i = 0;
  if (!x) {
    const RowPair signs = BothRows(sign), slopes = BothRows(slope), b = BothRows(line.b);
    RowPair values = {value, 0}, sizes = {size, 0};
    for (; i + 2 <= column.size(); i += 2) {
      const RowPair t = signs * (LoadRowPair(&column[i]) + slopes * LoadRowPair(d + i) + b * LoadRowPair(m + i));
      const RowPair l = t * LoadRowPair(lo + i), h = t * LoadRowPair(hi + i);
      values += RowPairMax(l, h);
      sizes += RowPairMax(RowPairAbs(l), RowPairAbs(h));
    }
    value = values[0] + values[1], size = sizes[0] + sizes[1];
  }
  for (; i < column.size(); ++i) {
    const double t = sign * (column[i] + slope * d[i] + line.b * m[i]);
    const double l = t * lo[i], h = t * hi[i];
    value += std::max(l, h);
    size += std::max(std::fabs(l), std::fabs(h));
    if (x) (*x)[i] = h > l ? hi[i] : lo[i];
  }
  // The road's float sums: the rows' terms and the pressure's, |N| g(e).
  size += node.dMax * (std::fabs(line.a) + std::fabs(line.b) * Width() / 1000.0 + largest);
  return value + kBoundRelative * size + kBoundAbsolute;
}

double SectionVariantBound::PressedBound(const Node& node, double base, Terms column, const Lines& lines,
                                         double sign) const {
  return LeastOverLines(sign > 0 ? lines.above : lines.below,
                        [&](const BoundLine& line) { return OverLine(node, base, column, line, lines.largest, sign); });
}

bool SectionVariantBound::SplitEndStays(const Node& node, double base, size_t component, Terms column, double sign,
                                        double target) {
  // The middle first, then three quarters along: where the value comes near
  // the target towards the front edge (the pressure's own end of the range),
  // a split near it leaves the other part with a hull of its own. A split at
  // the first quarter would be a third try that closes hardly a box.
  for (double at : {0.5, 0.75})
    if (SplitStaysAt(node, base, component, column, sign, target, at)) return true;
  return false;
}

bool SectionVariantBound::SplitStaysAt(const Node& node, double base, size_t component, Terms column, double sign,
                                       double target, double at) {
  const double step = Width() / 2000.0 / 512;
  const double middle = std::round((node.e.lo + at * (node.e.hi - node.e.lo)) / step) * step;
  // Within the snap the variants' own e would not keep to the halves.
  if (!(middle > node.e.lo && middle < node.e.hi) || std::fabs(middle) < 2 * kSnappedEccentricity) return false;
  const size_t k = node.rows.size();
  m_c.resize(k), m_h.resize(k);
  // Both halves must stay: the one that did not at the last split is asked first.
  for (double side : {m_failedSide, -m_failedSide}) {
    // The half's lines hold a step beyond e_m, far beyond what the road's
    // float sums of e may differ by.
    const BoundRange half = side < 0 ? BoundRange{node.e.lo, middle + step} : BoundRange{middle - step, node.e.hi};
    if (!Sample(half, true, m_halfSamples)) return false;
    // Only the sign's lines are asked.
    MakeLines(m_halfSamples, component, !m_halfSamples.InKern(), m_halfLines, sign > 0, sign < 0);
    const std::vector<BoundLine>& lines = sign > 0 ? m_halfLines.above : m_halfLines.below;
    const BoundLine* best = &lines.front();
    double least = kInfinity;
    for (const BoundLine& line : lines)
      if (const double v = OverLine(node, base, column, line, m_halfLines.largest, sign); v < least)
        least = v, best = &line;
    if (least < target) continue;
    // The half's variants only: side (|N| e - |N| e_m) >= 0, with |N| e =
    // |N| B/2 + M and |N| = -N.
    const double lever = middle - Width() / 2000.0;
    const double own = OverLine(node, base, column, *best, m_halfLines.largest, sign);
    // OverLine's value is its constant (with the tolerance) and each row's
    // larger end: the constant is taken back out of it row by row.
    const double slope = best->a + best->b * Width() / 2000.0;
    double c0 = own - target;
    for (size_t i = 0; i < k; ++i) {
      const SectionEffect& e = *node.rows[i];
      m_c[i] = sign * (column[i] - slope * e.n + best->b * e.m);
      c0 -= std::max(m_c[i] * node.lo[i], m_c[i] * node.hi[i]);
      m_h[i] = side * (e.m + e.n * lever);
    }
    const double h0 = side * (node.m + node.n * lever);
    if (!LinearBelowZeroWhere(c0, m_c, h0, m_h, node.lo, node.hi)) {
      m_failedSide = side;
      return false;
    }
  }
  return true;
}

bool SectionVariantBound::BoxStays(Node& node, const GeoBranch& branch, const SectionEffect& row) {
  return BoxStaysFrom(node, branch, row, 0) >= BoxTests();
}

size_t SectionVariantBound::BoxStaysFrom(Node& node, const GeoBranch& branch, const SectionEffect& row, size_t from) {
  auto decidedByTwin = [&](bool largest, bool untouched) { return untouched && largest == branch.second; };
  // A triangular pressure shows its warning once: until it has been shown,
  // a branch that may hold one is tried.
  const double kern = m_kern * (1 - kBoundRelative);
  if (from == 0 && !m_triangleShown && std::max(std::fabs(node.e.lo), std::fabs(node.e.hi)) > kern) return 0;
  // The pressure: first |N|max over B'min, then, where that cannot close
  // the branch, |N| and B' of each variant together.
  const double keptPressure = m_record->Value(CStabilEnveisRec::colPressure);
  if (from <= 1 && !decidedByTwin(true, !row.MovesResultant()) &&
      !BoundLargestStays(1000.0 * node.dMax / node.effB.lo * (1 + kBoundRelative), 0, keptPressure, m_reachPressure) &&
      !BoundLargestStays(PressureBound(node, m_pressureAt), 0, keptPressure, m_reachPressure))
    return 1;
  bool sampled = false;
  // The tests after the pressure's: each record's components, in this order.
  size_t test = 2;
  for (int pass = 0; pass < 2; ++pass) {
    // The members without pressure first; the pressed ones only when they all stay.
    for (size_t r = 0; r < m_records.size(); ++r) {
      const bool pressed = Pressed(r);
      if (pressed != (pass == 1)) {
        test += kSectionComponents;
        continue;
      }
      for (int j = 0; j < kSectionComponents; ++j) {
        const size_t c = r * kSectionComponents + j;
        const size_t t = test++;
        if (t < from || m_constant[c]) continue;
        // The twin (the same variant with the branching row at its other
        // factor) has the same value only where the row moves neither the
        // value nor, where the value takes a pressure, the resultant.
        const bool untouched = row.sections[c] == 0 && ((!pressed && !MovedBehind(c)) || !row.MovesResultant());
        const double keptMax = m_records[r]->Value(kSectionMaxColumn[j]);
        const double keptMin = m_records[r]->Value(kSectionMinColumn[j]);
        const double base = SectionBase(node, r, j, &branch);
        if (TiedInFront(c)) {
          if (!TiedValueStays(node, branch, row, static_cast<float>(base), keptMax, keptMin)) return t;
          continue;
        }
        if (!pressed) {
          double size = 0;
          const BoundRange v = LinearBoundRange(
              node, base, [&](const SectionEffect& e) { return e.sections[c]; }, size);
          if (!SectionValueStays(v, size, untouched, branch.second, keptMax, keptMin, m_reachMax[c], m_reachMin[c]))
            return t;
          continue;
        }
        if (!sampled && !Sample(node.e, false, m_samples)) return t;
        sampled = true;
        const std::vector<double>& column = Column(node, c);
        // The bounds carry their tolerance; only the ends the twin rule asks
        // for are worked out. The level lines are tried first: most values
        // stay with them, and the hull's lines cost more.
        // An end that stays with the level lines is not asked again with the hull's.
        bool hiStays = decidedByTwin(true, untouched), loStays = decidedByTwin(false, untouched);
        BoundRange v{kInfinity, -kInfinity};
        // Between samples beyond the kern the hull takes a cell's larger end:
        // on the wall, where a box of many light rows stays open on that
        // step, the hull is asked again over the fine grid. The strip's
        // search evaluates a few variants, and samples at new points would
        // cost it more than they save.
        for (int pass = 0; pass < 3; ++pass) {
          const bool hull = pass > 0;
          if (hull && m_samples.InKern()) break;
          if (pass == 2) {
            if (m_sides != Sides::FrontOnly || m_samples.fine) break;
            if (!Sample(node.e, true, m_samples)) return t;
          }
          MakeLines(m_samples, c, hull, m_lines, !hiStays, !loStays);
          if (!hiStays) {
            v.hi = PressedBound(node, base, column, m_lines, 1.0);
            hiStays = BoundLargestStays(v.hi, kBoundAbsolute, keptMax, m_reachMax[c]);
          }
          if (!loStays) {
            v.lo = -PressedBound(node, base, column, m_lines, -1.0);
            loStays = BoundSmallestStays(v.lo, kBoundAbsolute, keptMin, m_reachMin[c]);
          }
          if (hiStays && loStays) break;
        }
        bool stays = hiStays && loStays;
        // Not on the strip: its search evaluates a few variants, and the
        // halves' samples (unit pressures at new points) cost it more than
        // they save.
        if (!stays && !m_samples.InKern() && m_sides == Sides::FrontOnly) {
          // The hull's gap over the whole e range: each end that does not
          // stay is bounded again over the two halves of the range.
          // (hi <= kept or hi < reached holds where hi < the larger of them.)
          if (!decidedByTwin(true, untouched) && !BoundLargestStays(v.hi, 0, keptMax, m_reachMax[c]) &&
              !SplitEndStays(node, base, c, column, 1.0, std::max(keptMax, m_reachMax[c])))
            return t;
          if (!decidedByTwin(false, untouched) && !BoundSmallestStays(v.lo, 0, keptMin, m_reachMin[c]) &&
              !SplitEndStays(node, base, c, column, -1.0, -std::min(keptMin, m_reachMin[c])))
            return t;
          stays = true;
        }
        if (!stays) return t;
      }
    }
  }
  return BoxTests();
}

bool SectionVariantBound::TiedValueStays(const Node& node, const GeoBranch& branch, const SectionEffect& row,
                                         float value, float keptMax, float keptMin) {
  // The road takes a largest that is larger than the kept one and a smallest
  // that is smaller or equal, as the columns keep them.
  if (keptMax < value) return false;
  if (keptMin < value) return true;
  // Each variant of the box would take the smallest's companions in turn:
  // only a later variant with the same value, in front of the centre, takes
  // them after all of them. Later come the twin of a first branch and the
  // variants with an earlier row at its second factor.
  const double shift = branch.otherFactor - branch.factor;
  if (!branch.second && HasVariantInFront(node, shift * row.n, shift * row.m)) return true;
  for (const GeoOpenRow& taken : branch.takenFirst) {
    auto found = m_effects.find(taken.loadCase);
    if (found == m_effects.end() || !found->second.valid) continue;
    const double move = taken.hi - taken.lo;
    if (HasVariantInFront(node, move * found->second.n, move * found->second.m)) return true;
  }
  return false;
}

bool SectionVariantBound::HasVariantInFront(const Node& node, double dn, double dm) {
  const double n0 = node.n + dn, m0 = node.m + dm;
  double size = 0;
  const BoundRange n = LinearBoundRange(
      node, n0, [](const SectionEffect& e) { return e.n; }, size);
  if (!(n.hi < -kBoundRelative * size - kBoundAbsolute)) return false;
  // The variant whose resultant lies furthest in front, worked out as Probe
  // works out a variant's: it must press on the soil in front of the centre,
  // with a positive effective width.
  MaxLinearRatio(m0, -n0, node.terms, node.d, node.lo, node.hi, -n.hi, m_x);
  double sumN = n0, sumM = m0, terms = std::fabs(n0);
  for (size_t i = 0; i < m_x.size(); ++i) {
    sumN += m_x[i] * node.rows[i]->n, sumM += m_x[i] * node.rows[i]->m;
    terms += std::fabs(m_x[i] * node.rows[i]->n);
  }
  if (!(sumN < -kBoundRelative * terms - kBoundAbsolute)) return false;
  const double e = Width() / 2000.0 - sumM / sumN;
  return InFrontOfCentre({e, e}) && Width() - 2000.0 * std::fabs(e) > 0;
}

void SectionVariantBound::Evaluated() {
  if (m_triangleShown) return;
  double plusA = 0, minusA = 0, n = 0, h = 0;
  m_record->GetEdgeMoments(plusA, minusA);
  m_record->GetForces(n, h);
  if (!(n < 0)) return;
  const double e = SnapEccentricity(Width() / 2000.0 - (plusA + minusA) / n);
  // Shown for certain (the pressure's own test has a margin of 1e-9); behind
  // the centre a one-sided footing's pressure is not a triangle.
  const double reach = m_sides == Sides::FrontOnly ? e : std::fabs(e);
  m_triangleShown = reach > Width() / 6000.0 * (1 + kBoundRelative);
}
