// The bound of the retaining wall's search over the factor variants of a
// pressure combination (capacity and serviceability), per metre of wall. The
// search keeps the largest ground pressure and every section record's
// extremes. As the strip's (strip_variant_bound.h), over a branch's box of
// factors:
// - N, the moment about the front edge and the rows' section values are
//   linear in the factors. The combination's terrain load at rest is made
//   after the user's rows from their terrain loads T = sum x_i p_i, and its
//   loads are k0 T on the stem and T on the heel: linear in T, so a user
//   row's effect is its own plus p_i times that case's effect at T = 1, and
//   while the user's rows are open the case counts with the terrain load of
//   the rows already taken in;
// - the eccentricity e = B/2 + M/|N| is a ratio of linear sums and B' = B -
//   2|e| falls with |e|, so the pressure is at most 1000 |N|max / B'min;
// - the ground pressure's part of a toe or heel section is |N| h(e), linear
//   in the factors while the resultant stays within the kern and bounded
//   from h at the ends of the e range beyond it.
// A resultant behind the slab's centre spreads the pressure over the slab and
// presses the stem with a load that grows with |N| e and with the terrain
// load: a branch that may hold such a variant is tried, as is one that may
// fail (uplift, B' not positive) or show the triangle's warning before it was
// shown.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/geotechnics/variant_bound_math.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/wall_problem.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The road's own snap of the eccentricity: |e| below this is 0, so a
// resultant this close behind the centre is taken as centred.
constexpr double kSnappedBehind = 1e-5;

class WallSectionBound : public IGeoVariantBound {
 public:
  WallSectionBound(CGStotteProblem& wall, CKombGeoRec* combination, CStabilEnveisRec* record)
      : m_wall(wall), m_combination(combination), m_record(record) {}

  bool Start(const std::vector<GeoOpenRow>& rows);
  bool CannotChange(const GeoBranch& branch) override;
  void Evaluated() override;

 private:
  struct SectionEffect {
    bool valid = false;
    double n = 0, m = 0;
    std::vector<double> sections;
    bool MovesResultant() const { return n != 0 || m != 0; }
  };
  struct Node {
    double n = 0, m = 0;
    std::vector<const SectionEffect*> rows;
    std::vector<double> lo, hi;
    // The section values of the rows taken in that the running sums do not
    // hold yet (the terrain load at rest of the rows taken in).
    std::vector<double> pending;
    double dMin = 0, dMax = 0;
    BoundRange e, effB;
    std::vector<double> terms, d;  // the rows' moments and |N| (the eccentricity's terms)
  };
  const SectionEffect* EffectOf(CLastGeoRec* loadCase);
  bool Gather(const GeoBranch* branch, const std::vector<GeoOpenRow>& open, Node& node);
  // The box's N and e (with `vertices`, the variants the ratio's bound met).
  bool MakeBox(Node& node, std::vector<std::vector<double>>* vertices);
  bool Pressed(size_t record) const { return m_members[record] == 0 || m_members[record] == 1; }
  double SectionBase(const Node& node, size_t record, int component, const GeoBranch* branch) const;
  void Probe(const Node& node, const std::vector<double>& x);
  bool UnitAt(double e, std::vector<double>& values);
  double Width() const { return m_wall.m_width; }

  CGStotteProblem& m_wall;
  CKombGeoRec* m_combination;
  CStabilEnveisRec* m_record;
  CLastGeoRec* m_atRest = nullptr;
  // The terrain load at rest per kN/m2.
  SectionEffect m_perTerrain;
  bool m_triangleShown = false;
  std::unordered_map<CLastGeoRec*, SectionEffect> m_effects;
  std::vector<CKombSnittGeoRec*> m_records;
  std::vector<int> m_members;
  std::vector<bool> m_constant;
  double m_reachPressure = -kInfinity;
  std::vector<double> m_reachMax, m_reachMin;
  // The unit pressure's values within the kern, a + b e per component, and
  // the kern's half width (m); the values at eccentricities asked before.
  std::vector<std::pair<double, double>> m_line;
  double m_kern = 0;
  std::unordered_map<double, std::vector<double>> m_units;
  // The branch being bounded (kept, so that its vectors are not made anew for each branch).
  Node m_node;
};

bool WallSectionBound::UnitAt(double e, std::vector<double>& values) {
  auto found = m_units.find(e);
  if (found == m_units.end()) {
    std::vector<double> made;
    if (!m_wall.UnitPressureSections(m_combination, e, made)) return false;
    found = m_units.emplace(e, std::move(made)).first;
  }
  values = found->second;
  return true;
}

const WallSectionBound::SectionEffect* WallSectionBound::EffectOf(CLastGeoRec* loadCase) {
  auto found = m_effects.find(loadCase);
  if (found != m_effects.end()) return &found->second;
  SectionEffect e;
  if (loadCase && loadCase != m_atRest) {
    const CLastGeoRec::Sums s = loadCase->GetSingleLoadSums();
    e.valid = true;
    e.n = s.vertical;
    e.m = s.momentPlusA + s.momentMinusA;
    e.sections = m_wall.SearchedSectionValues(loadCase);
    e.sections.resize(m_records.size() * kSectionComponents, 0.0);
    // The row's terrain load enters the terrain load at rest.
    const auto* c = DynamicDowncast<CLastStotteRec>(loadCase);
    const double p = c ? c->m_terrain : 0.0;
    if (p != 0) {
      e.n += p * m_perTerrain.n, e.m += p * m_perTerrain.m;
      for (size_t i = 0; i < e.sections.size(); ++i) e.sections[i] += p * m_perTerrain.sections[i];
    }
  }
  return &m_effects.emplace(loadCase, std::move(e)).first->second;
}

bool WallSectionBound::Gather(const GeoBranch* branch, const std::vector<GeoOpenRow>& open, Node& node) {
  double plusA = 0, minusA = 0, h = 0;
  m_record->GetEdgeMoments(plusA, minusA);
  m_record->GetForces(node.n, h);
  node.m = plusA + minusA;
  node.pending.assign(m_records.size() * kSectionComponents, 0.0);
  if (branch) {
    const SectionEffect* b = EffectOf(branch->loadCase);
    if (!b->valid) return false;
    node.n += branch->factor * b->n, node.m += branch->factor * b->m;
  }
  node.rows.clear(), node.lo.clear(), node.hi.clear();
  for (const GeoOpenRow& row : open) {
    if (row.loadCase == m_atRest && m_atRest) {
      // Made from the terrain load of the rows taken in (the open ones and the
      // branch's own row carry their part in their effects); it never branches.
      const double t = m_wall.GetTerrainLoad() * row.hi;
      if (row.lo != row.hi) return false;
      node.n += t * m_perTerrain.n, node.m += t * m_perTerrain.m;
      for (size_t i = 0; i < node.pending.size(); ++i) node.pending[i] += t * m_perTerrain.sections[i];
      continue;
    }
    const SectionEffect* e = EffectOf(row.loadCase);
    if (!e->valid) return false;
    node.rows.push_back(e);
    node.lo.push_back(row.lo);
    node.hi.push_back(row.hi);
  }
  return true;
}

bool WallSectionBound::MakeBox(Node& node, std::vector<std::vector<double>>* vertices) {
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
  // No variant's resultant may lie behind the centre (within half the snap,
  // far beyond what the road's float sums may differ by).
  if (!(raw.lo > -kSnappedBehind / 2)) return false;
  node.e = SnapBoundEccentricity(raw);
  node.e.lo = std::max(node.e.lo, 0.0);
  node.effB = EffectiveExtent(Width(), node.e);
  return node.effB.lo > 0;
}

double WallSectionBound::SectionBase(const Node& node, size_t record, int component, const GeoBranch* branch) const {
  const CKombSnittGeoRec::Sums& s = m_records[record]->RunningSums();
  const double values[kSectionComponents] = {s.m, s.v, s.n, s.m2};
  const size_t c = record * kSectionComponents + component;
  double base = values[component] + node.pending[c];
  if (branch) {
    auto found = m_effects.find(branch->loadCase);
    if (found != m_effects.end()) base += branch->factor * found->second.sections[c];
  }
  return base;
}

// What one variant reaches, as far as the bound's own arithmetic tells.
void WallSectionBound::Probe(const Node& node, const std::vector<double>& x) {
  double n = node.n, m = node.m, size = std::fabs(n);
  for (size_t i = 0; i < x.size(); ++i) {
    n += x[i] * node.rows[i]->n, m += x[i] * node.rows[i]->m;
    size += std::fabs(x[i] * node.rows[i]->n);
  }
  if (!(n < -kBoundRelative * size)) return;
  double e = Width() / 2000.0 - m / n;
  if (std::fabs(e) < kSnappedBehind) e = 0;
  const double eff = Width() - 2000.0 * std::fabs(e);
  if (eff <= 0 || e < 0) return;
  m_reachPressure = std::max(m_reachPressure, -1000.0 * n / eff * (1 - kReachTolerance));
  std::vector<double> unit;
  if (!UnitAt(e, unit)) return;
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

bool WallSectionBound::Start(const std::vector<GeoOpenRow>& rows) {
  m_records = m_wall.SearchedSectionRecords();
  m_members = m_wall.SearchedSectionMembers();
  if (m_members.size() != m_records.size()) return false;
  const size_t count = m_records.size() * kSectionComponents;
  // The terrain load at rest per kN/m2 (the road makes the case again after
  // the user's rows, before it is used).
  m_atRest = m_wall.FindCombinationCase(CALC_CASE_AT_REST_COMBINATION, m_combination, true);
  if (!m_atRest || !m_wall.BuildAtRestTerrainCase(m_combination, 1.0)) return false;
  const CLastGeoRec::Sums s = m_atRest->GetSingleLoadSums();
  m_perTerrain.valid = true;
  m_perTerrain.n = s.vertical;
  m_perTerrain.m = s.momentPlusA + s.momentMinusA;
  m_perTerrain.sections = m_wall.SearchedSectionValues(m_atRest);
  m_perTerrain.sections.resize(count, 0.0);
  Node root;
  if (!Gather(nullptr, rows, root)) return false;
  m_reachMax.assign(count, -kInfinity);
  m_reachMin.assign(count, kInfinity);
  m_constant.assign(count, false);
  // The unit pressure from the centre to near the front edge. A record of a
  // member that carries no ground pressure must take none from it (the bound
  // counts the pressure on the toe and the heel only).
  const double near = Width() / 2000.0 * 0.9999;
  m_kern = Width() / 6000.0;
  std::vector<std::vector<double>> units(4);
  const double at[4] = {0.0, m_kern / 2, m_kern, near};
  for (int i = 0; i < 4; ++i)
    if (!UnitAt(at[i], units[i])) return false;
  for (size_t c = 0; c < count; ++c) {
    bool moved = m_perTerrain.sections[c] != 0;
    for (const std::vector<double>& u : units) moved = moved || u[c] != 0;
    for (const SectionEffect* e : root.rows) moved = moved || e->sections[c] != 0;
    m_constant[c] = !moved;
    if (!Pressed(c / kSectionComponents))
      for (const std::vector<double>& u : units)
        if (u[c] != 0) return false;
  }
  // The line through the unit pressure's values at the centre and the kern's
  // edge (a trapezoid there, within the pressure's own margin).
  m_line.resize(count);
  for (size_t c = 0; c < count; ++c) m_line[c] = {units[0][c], (units[2][c] - units[0][c]) / m_kern};
  std::vector<std::vector<double>> probes;
  if (!MakeBox(root, &probes)) return true;  // some variant may fail or lie behind: no probes
  probes.push_back(root.lo);
  probes.push_back(root.hi);
  for (const std::vector<double>& x : probes) Probe(root, x);
  return true;
}

bool WallSectionBound::CannotChange(const GeoBranch& branch) {
  Node& node = m_node;
  if (!Gather(&branch, branch.open, node) || !MakeBox(node, nullptr)) return false;
  const SectionEffect& row = *EffectOf(branch.loadCase);
  auto decidedByTwin = [&](bool largest, bool untouched) { return untouched && largest == branch.second; };
  // A triangular pressure shows its warning once: until it has been shown,
  // a branch that may hold one is tried.
  const double kern = m_kern * (1 - kBoundRelative);
  if (!m_triangleShown && node.e.hi > kern) return false;
  const double qvMax = 1000.0 * node.dMax / node.effB.lo * (1 + kBoundRelative);
  if (!decidedByTwin(true, !row.MovesResultant()) &&
      !BoundLargestStays(qvMax, 0, m_record->Value(CStabilEnveisRec::colPressure), m_reachPressure))
    return false;
  std::vector<double> unitLo, unitHi;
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
          // beyond it (towards the front only) the rest |N| d(e) lies between
          // the extremes of h and of the line at the ends of the e range there.
          const double a = m_line[c].first, b = m_line[c].second, slope = a + b * Width() / 2000.0;
          v = LinearBoundRange(
              node, SectionBase(node, r, j, &branch) - slope * node.n + b * node.m,
              [&](const SectionEffect& e) { return e.sections[c] - slope * e.n + b * e.m; }, size);
          double dLo = kInfinity, dHi = -kInfinity;
          if (node.e.lo <= m_kern) dLo = dHi = 0;
          if (node.e.hi > m_kern) {
            const double p = std::max(node.e.lo, m_kern), q = node.e.hi;
            if (!UnitAt(p, unitLo) || !UnitAt(q, unitHi)) return false;
            const double l1 = a + b * p, l2 = a + b * q;
            dLo = std::min(dLo, std::min(unitLo[c], unitHi[c]) - std::max(l1, l2));
            dHi = std::max(dHi, std::max(unitLo[c], unitHi[c]) - std::min(l1, l2));
          }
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

void WallSectionBound::Evaluated() {
  if (m_triangleShown) return;
  double plusA = 0, minusA = 0, n = 0, h = 0;
  m_record->GetEdgeMoments(plusA, minusA);
  m_record->GetForces(n, h);
  if (!(n < 0)) return;
  double e = Width() / 2000.0 - (plusA + minusA) / n;
  if (std::fabs(e) < kSnappedBehind) e = 0;
  // Shown for certain (the pressure's own test has a margin of 1e-9).
  m_triangleShown = e > Width() / 6000.0 * (1 + kBoundRelative);
}

}  // namespace

std::unique_ptr<IGeoVariantBound> CGStotteProblem::MakeVariantBound(CKombGeoRec* combination, CTvxRecord* record,
                                                                    const std::vector<GeoOpenRow>& rows) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  // A bolted wall on rock adds its bolt force to the resultant.
  if (!combination || !r || !GetSubsoil() || IsBearingSkipped()) return nullptr;
  const int type = combination->GetType();
  if (type < GEO_COMBINATION_STR || type > GEO_COMBINATION_SLS) return nullptr;
  auto bound = std::make_unique<WallSectionBound>(*this, combination, r);
  if (!bound->Start(rows)) return nullptr;
  return bound;
}
