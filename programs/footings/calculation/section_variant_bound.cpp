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

}  // namespace

const std::vector<double>* SectionVariantBound::UnitAt(double e) {
  auto found = m_units.find(e);
  if (found == m_units.end()) {
    std::vector<double> made;
    if (!UnitPressure(e, made)) return nullptr;
    found = m_units.emplace(e, std::move(made)).first;
  }
  return &found->second;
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

bool SectionVariantBound::MakeBox(Node& node, std::vector<std::vector<double>>* vertices) const {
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
  const BoundRange raw{Width() / 2000.0 + t.lo, Width() / 2000.0 + t.hi};
  if (m_sides == Sides::FrontOnly) {
    // No variant's resultant may lie behind the centre (within half the snap,
    // far beyond what the road's float sums may differ by).
    if (!(raw.lo > -kSnappedEccentricity / 2)) return false;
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
  if (!MakeBox(root, &probes)) return;  // some variant may fail (or lie behind): no probes, only the kept values
  probes.push_back(root.lo);
  probes.push_back(root.hi);
  for (const std::vector<double>& x : probes) Probe(root, x);
}

bool SectionVariantBound::BeyondKern(const Node& node, std::vector<double>& restLo, std::vector<double>& restHi) {
  const size_t count = m_line.size();
  restLo.assign(count, kInfinity), restHi.assign(count, -kInfinity);
  if (node.e.lo <= m_kern && node.e.hi >= -m_kern) restLo.assign(count, 0.0), restHi.assign(count, 0.0);
  for (int side = 0; side < 2; ++side) {
    if (!(side == 0 ? node.e.hi > m_kern : node.e.lo < -m_kern)) continue;
    double p = side == 0 ? std::max(node.e.lo, m_kern) : node.e.lo;
    double q = side == 0 ? node.e.hi : std::min(node.e.hi, -m_kern);
    if (m_sides == Sides::FrontOnly) {
      // The ends moved outwards onto a grid (the values beyond the kern are
      // monotone in e, so a wider range bounds them too).
      const double step = Width() / 2000.0 / 512, top = Width() / 2000.0;
      p = std::max(m_kern, std::floor(node.e.lo / step) * step);
      q = std::ceil(node.e.hi / step) * step;
      if (!(q < top)) q = node.e.hi;
    }
    const std::vector<double>* unitLo = UnitAt(p);
    const std::vector<double>* unitHi = unitLo ? UnitAt(q) : nullptr;
    if (!unitLo || !unitHi) return false;
    for (size_t c = 0; c < count; ++c) {
      const double a = m_line[c].first, b = m_line[c].second;
      const double l1 = a + b * p, l2 = a + b * q;
      restLo[c] = std::min(restLo[c], std::min((*unitLo)[c], (*unitHi)[c]) - std::max(l1, l2));
      restHi[c] = std::max(restHi[c], std::max((*unitLo)[c], (*unitHi)[c]) - std::min(l1, l2));
    }
  }
  return true;
}

bool SectionVariantBound::BoxStays(Node& node, const GeoBranch& branch, const SectionEffect& row) {
  auto decidedByTwin = [&](bool largest, bool untouched) { return untouched && largest == branch.second; };
  // A triangular pressure shows its warning once: until it has been shown,
  // a branch that may hold one is tried.
  const double kern = m_kern * (1 - kBoundRelative);
  if (!m_triangleShown && std::max(std::fabs(node.e.lo), std::fabs(node.e.hi)) > kern) return false;
  const double qvMax = 1000.0 * node.dMax / node.effB.lo * (1 + kBoundRelative);
  if (!decidedByTwin(true, !row.MovesResultant()) &&
      !BoundLargestStays(qvMax, 0, m_record->Value(CStabilEnveisRec::colPressure), m_reachPressure))
    return false;
  // The one-sided footing asks its unit pressure beyond the kern up front,
  // the other only once a pressed component needs it.
  bool restKnown = false;
  if (m_sides == Sides::FrontOnly) {
    if (!BeyondKern(node, m_restLo, m_restHi)) return false;
    restKnown = true;
  }
  for (int pass = 0; pass < 2; ++pass) {
    // The members without pressure first; the pressed ones only when they all stay.
    for (size_t r = 0; r < m_records.size(); ++r) {
      const bool pressed = Pressed(r);
      if (pressed != (pass == 1)) continue;
      for (int j = 0; j < kSectionComponents; ++j) {
        const size_t c = r * kSectionComponents + j;
        if (m_constant[c]) continue;
        double size = 0, pressureSize = 0;
        BoundRange v;
        if (!pressed) {
          v = LinearBoundRange(
              node, SectionBase(node, r, j, &branch), [&](const SectionEffect& e) { return e.sections[c]; }, size);
        } else {
          // Within the kern the unit pressure's value is a line a + b e, and
          // |N| (a + b e) = (a + b B/2) |N| + b M is linear in the factors;
          // beyond it the rest |N| d(e) lies between the extremes of h and of
          // the line at the ends of the part of the e range beyond the kern.
          if (!restKnown && !BeyondKern(node, m_restLo, m_restHi)) return false;
          restKnown = true;
          const double a = m_line[c].first, b = m_line[c].second, slope = a + b * Width() / 2000.0;
          v = LinearBoundRange(
              node, SectionBase(node, r, j, &branch) - slope * node.n + b * node.m,
              [&](const SectionEffect& e) { return e.sections[c] - slope * e.n + b * e.m; }, size);
          const double dLo = m_restLo[c], dHi = m_restHi[c];
          const double corners[4] = {node.dMin * dLo, node.dMin * dHi, node.dMax * dLo, node.dMax * dHi};
          const double rLo = *std::min_element(corners, corners + 4), rHi = *std::max_element(corners, corners + 4);
          v.lo += rLo, v.hi += rHi;
          pressureSize =
              std::max(std::fabs(rLo), std::fabs(rHi)) + node.dMax * (std::fabs(a) + std::fabs(b) * Width() / 1000.0);
        }
        const bool untouched = row.sections[c] == 0 && (!pressed || !row.MovesResultant());
        if (!SectionValueStays(v, size + pressureSize, untouched, branch.second,
                               m_records[r]->Value(kSectionMaxColumn[j]), m_records[r]->Value(kSectionMinColumn[j]),
                               m_reachMax[c], m_reachMin[c]))
          return false;
      }
    }
  }
  return true;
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
