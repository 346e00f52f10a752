// The bound of the retaining wall's search over the factor variants of a
// pressure combination (capacity and serviceability), per metre of wall. The
// search keeps the largest ground pressure and every section record's
// extremes. As the strip's (section_variant_bound.h), over a branch's box of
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
#include "programs/footings/calculation/section_variant_bound.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/single_loads.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/wall_problem.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A resultant further behind the centre than this (m) makes a stability or
// bearing combination raise its earth pressure towards at rest.
constexpr double kCorrectedBehind = 0.001;

// The rows a box is split on, at most: the weights and the earth pressure
// move N and M far more than the user's rows, and while they are open a bound
// over the whole box stays too loose to close any branch of the user's rows.
constexpr size_t kSplitRows = 4;

// The road builds the active pressure's case anew from each variant's
// terrain load T, its loads floats, where the bound takes y T times the case
// at T = 1: each of its sums may differ by two floats' rounding of the loads
// behind it; this takes four, of |y T| times the case's sums at T = 1.
constexpr double kActiveRounding = 1.0 / (1 << 22);

// The corners of the open rows that move the terrain load a search's start
// asks its corrected variants at, at most (2^4 boxes).
constexpr size_t kTerrainCorners = 4;

// What a corrected variant's bound takes beyond its own arithmetic: the
// correction's case is made of float loads for the variant's terrain load,
// where the bound scales the case at 1 kN/m2, and its fraction is a ratio
// of the variant's sums.
constexpr double kCorrectedRelative = 1e-5;

// A ratio's bound over a box stays where it lies at or below the kept
// ratio, or below one some variant reaches (less its rounding) while it
// cannot pass `limit` before the kept ratio does: the ratio's warning
// shows with the first variant that keeps one beyond it.
bool StaysBelow(double limit, double bound, double kept, double reached) {
  return bound <= kept || (bound < reached && (bound <= limit || kept > limit));
}

// The earlier rows (the heaviest of those taken in at their first factor)
// whose twins a bearing branch is compared with, at most.
constexpr size_t kEarlierTwins = 16;

// The twins' test costs more than the rest of a box's bearing bound (the
// subsoil's slopes for each twin), and where many light rows act both ways
// hardly one in a few hundred asked holds. After its first kTwinTrials asks
// it is asked only while at least one in kTwinShare of them held, and once
// in kTwinRetry times besides, so that a search whose twins begin to hold
// takes them up again. Each such ask that does not hold doubles the times
// passed by before the next, up to kTwinRetryMost (where the twins never
// hold, as in the wall's two bearing combinations of every check at 50
// light rows, one in 16 asked them 14,000 times each), and one that holds
// brings them back to kTwinRetry. A test not asked only leaves its box open.
constexpr long kTwinTrials = 64;
constexpr long kTwinShare = 32;
constexpr long kTwinRetry = 16;
constexpr long kTwinRetryMost = 1024;

class WallSectionBound : public SectionVariantBound {
 public:
  WallSectionBound(CGStotteProblem& wall, CKombGeoRec* combination, CStabilEnveisRec* record)
      : SectionVariantBound(wall, wall.m_width, record, Sides::FrontOnly), m_wall(wall), m_combination(combination) {}

  bool Start(const std::vector<GeoOpenRow>& rows);
  bool CannotChange(const GeoBranch& branch) override;

 private:
  bool UnitPressure(double e, std::vector<double>& values) override {
    return m_wall.UnitPressureSections(m_combination, e, values);
  }
  // A variant behind the centre fails where the stem's load that moves its
  // resultant to the centre passes the backfill's passive resistance: that
  // load, 2 (1000 |N| + T B') |e| 1000 / L^2 (L the stem's length, mm), is
  // at most 2 (1000 |N|max + |T|max B) |e|max 1000 / L^2, the resistance
  // linear in T and least at an end of its range.
  bool BehindCannotFail(const Node& root, BoundRange raw) override;
  const SectionEffect* EffectOf(CLastGeoRec* loadCase);
  // The section values of a unit load along the stem, as a resultant behind
  // the centre presses it (false when they cannot be worked out).
  bool StemLoadSections(std::vector<double>& values);
  bool Gather(const GeoBranch* branch, std::span<const GeoOpenRow> open, Node& node);

  CGStotteProblem& m_wall;
  CKombGeoRec* m_combination;
  CLastGeoRec* m_atRest = nullptr;
  // The terrain load at rest per kN/m2.
  SectionEffect m_perTerrain;
  // The range of the variants' terrain load (kN/m2).
  double m_terrainLeast = 0, m_terrainMost = 0;
};

bool WallSectionBound::BehindCannotFail(const Node& root, BoundRange raw) {
  if (!(raw.lo < 0)) return true;
  CStavTvxElem* stem = m_wall.GetMember(2);
  const double length = stem ? stem->GetLength() : 0.0;
  const double terrain = std::max(std::fabs(m_terrainLeast), std::fabs(m_terrainMost));
  const double load =
      length > 0 ? 2 * (1000.0 * root.dMax + terrain * Width()) * -raw.lo * 1000.0 / (length * length) : 0.0;
  bool limited = false;
  const double least =
      std::min(m_wall.PassiveStemLimit(m_terrainLeast, limited), m_wall.PassiveStemLimit(m_terrainMost, limited));
  return !limited || load * (1 + kBoundRelative) + kBoundAbsolute < least * (1 - kBoundRelative) - kBoundAbsolute;
}

const WallSectionBound::SectionEffect* WallSectionBound::EffectOf(CLastGeoRec* loadCase) {
  auto found = m_effects.find(loadCase);
  if (found != m_effects.end()) return &found->second;
  SectionEffect e;
  if (loadCase && loadCase != m_atRest) {
    ReadEffect(loadCase, e);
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

bool WallSectionBound::StemLoadSections(std::vector<double>& values) {
  CLastGeoRec* pressureCase = m_wall.FindCombinationCase(CALC_CASE_GROUND_PRESSURE, m_combination, true);
  CStavTvxElem* stem = m_wall.GetMember(2);
  CTvxRecordList* loads = pressureCase ? pressureCase->GetLoads() : nullptr;
  if (!loads || !stem) return false;
  // The variant's own road builds the case again before it is used.
  loads->RemoveAll(0, nullptr);
  if (!pressureCase->AddSingleLoad(FOOTING_LOAD_UNIFORM, stem, FOOTING_DIR_X, FOOTING_SYSTEM_GLOBAL, 0, 0, 1.0f, 0) ||
      pressureCase->ComputeFixedEndActions() == 0 || pressureCase->ComputeSectionActions() == 0)
    return false;
  values = m_wall.SearchedSectionValues(pressureCase);
  return true;
}

bool WallSectionBound::Gather(const GeoBranch* branch, std::span<const GeoOpenRow> open, Node& node) {
  node.pending.assign(m_records.size() * kSectionComponents, 0.0);
  if (!GatherBranch(branch, branch ? EffectOf(branch->loadCase) : nullptr, node)) return false;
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

bool WallSectionBound::Start(const std::vector<GeoOpenRow>& rows) {
  if (!TakeRecords()) return false;
  const size_t count = m_records.size() * kSectionComponents;
  // The terrain load at rest per kN/m2 (the road makes the case again after
  // the user's rows, before it is used).
  m_atRest = m_wall.FindCombinationCase(CALC_CASE_AT_REST_COMBINATION, m_combination, true);
  if (!m_atRest || !m_wall.BuildAtRestTerrainCase(m_combination, 1.0)) return false;
  m_terrainLeast = m_terrainMost = m_wall.GetTerrainLoad();
  for (const GeoOpenRow& row : rows)
    if (const auto* c = DynamicDowncast<CLastStotteRec>(row.loadCase); c && row.loadCase != m_atRest)
      m_terrainLeast += std::min(row.lo * c->m_terrain, row.hi * c->m_terrain),
          m_terrainMost += std::max(row.lo * c->m_terrain, row.hi * c->m_terrain);
  ReadEffect(m_atRest, m_perTerrain);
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
  for (int i = 0; i < 4; ++i) {
    const std::vector<double>* found = UnitAt(at[i]);
    if (!found) return false;
    units[i] = *found;
  }
  // Behind the centre the pressure is spread over the slab, and the stem
  // takes a load that grows with |N| e and with the terrain load: where some
  // variant may lie there, what that load moves changes from variant to
  // variant though no row moves it: such a value ties in every variant in
  // front of the centre, and the road keeps the companions of the first
  // largest and of the last smallest of equal values.
  std::vector<double> stem;
  const bool behind = MayLieBehind(root);
  if (behind && !StemLoadSections(stem)) return false;
  m_movedBehind.assign(count, false);
  m_tiedInFront.assign(count, false);
  for (size_t c = 0; c < count; ++c) {
    bool moved = m_perTerrain.sections[c] != 0;
    for (const std::vector<double>& u : units) moved = moved || u[c] != 0;
    for (const SectionEffect* e : root.rows) moved = moved || e->sections[c] != 0;
    if (!Pressed(c / kSectionComponents))
      for (const std::vector<double>& u : units)
        if (u[c] != 0) return false;
    m_movedBehind[c] = behind && stem[c] != 0;
    m_tiedInFront[c] = !moved && m_movedBehind[c];
    m_constant[c] = !moved && !m_movedBehind[c];
  }
  // The line through the unit pressure's values at the centre and the kern's
  // edge (a trapezoid there, within the pressure's own margin).
  m_line.resize(count);
  for (size_t c = 0; c < count; ++c) m_line[c] = {units[0][c], (units[2][c] - units[0][c]) / m_kern};
  ProbeRoot(root);
  return true;
}

bool WallSectionBound::CannotChange(const GeoBranch& branch) {
  Node& node = m_node;
  if (!Gather(&branch, branch.open, node)) return false;
  const double lever = Width() / 2000.0;
  const SectionEffect& row = *EffectOf(branch.loadCase);
  // A half asks only the tests that did not hold on its box.
  return StaysOnBoxOrHalvesFrom(
      node.lo, node.hi, kSplitRows, BoxTests(),
      [&](size_t i) {
        const SectionEffect& e = *node.rows[i];
        return (node.hi[i] - node.lo[i]) * (std::fabs(e.n) + std::fabs(e.m) / lever);
      },
      [&](size_t from) { return MakeBox(node, nullptr) ? BoxStaysFrom(node, branch, row, from) : from; });
}

// The stability (EQU) and bearing (GEO) combinations keep the largest
// overturning ratio, bearing and sliding ratios with their companions. The
// active pressure of the combination's terrain load (sand: Ka T on the stem)
// is made after the user's rows and takes its own factor y, so its part y T
// is a product of factors. But y takes only its two factors: for each, y T =
// y (T taken in + sum x_i p_i) is linear in the open rows' factors, so a
// branch's box is bounded once with y at either factor (a user row's effect
// then its own plus y p_i times the active pressure per kN/m2). The road
// files each load's moment about an edge by its sign, so a negative terrain
// load's pressure moves from one moment sum to the other: the overturning
// bound takes the case per kN/m2 of the sign T keeps over the box, and tries
// a box over which T may take either sign. A resultant
// behind the centre raises the earth pressure towards at rest: a branch that
// may hold one is tried. The bearing ratio's pressure takes |N| and B'
// together (|N| B' is linear in the factors), and the search starts from a
// variant near the largest ratio, found by flipping the probes' best row by
// row. Where that bound cannot close a branch, its twin may (the strip's
// rule, BearingTwinBearsMore): every variant whose bearing ratio lies below
// that of the same variant with the branching row (or an earlier row taken
// in at its first factor) at its other factor cannot hold the largest. For
// the wall a row's flip moves |N|, M and H by its own effect plus y p_i
// times the active pressure per kN/m2 (y fixed in each of the box's
// passes); the twin's resultant must stay in front of the point behind the
// centre where the earth pressure is corrected. On undrained clay (D.3) the
// sliding ratio |H| / (B' cu) follows each variant's own B'
// (UndrainedSlidingStays, as the strip's), and before the twins the bearing
// ratio of the variants above the floor (those that may pass the target) is
// bounded with |N|^2 below its chord from that floor (OneWayPressureStays):
// near the search's top the variants' |N| lie close together, and the chord
// from the box's least |N| lies far above |N|^2 there.
class WallStabilityBound : public IGeoVariantBound {
 public:
  WallStabilityBound(CGStotteProblem& wall, CKombGeoRec* combination, CStabilEnveisRec* record, CGJordUnderRec* soil)
      : m_wall(wall), m_combination(combination), m_record(record), m_soil(soil) {
    m_bearing = combination->GetType() == GEO_COMBINATION_GEO;
  }

  bool Start(const std::vector<GeoOpenRow>& rows);
  bool CannotChange(const GeoBranch& branch) override;
  bool ReadsTakenFirst() const override { return m_neverFails; }

 private:
  // One load case with factor 1 on the soil-pressure record (per metre).
  struct Effect {
    bool valid = false;
    double n = 0, m = 0, h = 0;
    // The moment sums about the front (A) and the rear (B) edge.
    double plusA = 0, minusA = 0, minusB = 0, plusB = 0;
    // A load case's effect from its loads' sums.
    static Effect Of(const CLastGeoRec::Sums& s) {
      Effect e;
      e.valid = true;
      e.n = s.vertical, e.m = s.momentPlusA + s.momentMinusA, e.h = s.horizontal;
      e.plusA = s.momentPlusA, e.minusA = s.momentMinusA, e.minusB = s.momentMinusB, e.plusB = s.momentPlusB;
      return e;
    }
    void Add(const Effect& o, double f) {
      n += f * o.n, m += f * o.m, h += f * o.h;
      plusA += f * o.plusA, minusA += f * o.minusA, minusB += f * o.minusB, plusB += f * o.plusB;
    }
  };
  struct Node {
    Effect base;
    std::vector<const Effect*> rows;
    std::vector<double> lo, hi;
    // The index of each row's open row, and the rows' effects with their terrain load's part.
    std::vector<int> source;
    std::vector<Effect> folded;
    double dMin = 0, dMax = 0, hMax = 0, slope = 0;
    // The largest e (m), the range of H and the sizes of the terms of |N| and of H.
    double eMax = 0, nSize = 0, hSize = 0;
    BoundRange effB, hRange;
    // The least e (m) and the size of M's terms, once a twin asks for them.
    bool eLeastKnown = false;
    double eLeast = 0, mSize = 0;
    // The active pressure's factor while its row is open, and the branching
    // row's effect with its terrain load's part (if it is a user row).
    bool activeOpen = false;
    double y = 0;
    // The active pressure per kN/m2 for the sign the terrain load keeps over the box.
    const Effect* perTerrain = nullptr;
    // The largest |y T| of the active pressure's part the node's sums take
    // from its case at T = 1 (0 where the road's own case is in the record).
    double activeT = 0;
    Effect branchRow;
    // Whether some variant's resultant may lie behind the centre, and
    // whether H is at least 0 in every variant.
    bool behind = false, pushes = false;
    // Whether some variant's resultant may lie so far behind the centre that
    // its earth pressure is corrected (a box made with those allowed).
    bool corrects = false;
    // The terrain load of the box's variants, where no open row moves it.
    bool terrainOpen = false;
    double terrain = 0;
    std::vector<double> terms, d;
    // The rows' M and H side by side (d holds their -N): set with the rows
    // (Columns), they serve every box and half of them.
    std::vector<double> mCol, hCol;
    // The size of M's terms over the box (LinearBoundRange's).
    double mTerms = 0;
    // A ratio's maximiser.
    std::vector<double> x;
    // The last maximisers of the largest e, of the slope and of the
    // pressure's two ratios: the next box (a half of this one, or the next
    // branch's) starts its iterations from them.
    std::vector<double> eFrom, slopeFrom, pressureFrom[2];
  };
  const Effect* EffectOf(CLastGeoRec* loadCase);
  double TerrainOf(CLastGeoRec* loadCase) const;
  // An open row's effect and terrain load, kept by its place in the list
  // (a box's gathering asks for each of its rows).
  struct Known {
    CLastGeoRec* loadCase = nullptr;
    const Effect* effect = nullptr;
    double terrain = 0;
  };
  const Known& KnownOf(const GeoOpenRow& row);
  // The branch's box with the active pressure's factor `y`.
  bool Gather(const GeoBranch* branch, std::span<const GeoOpenRow> open, double y, Node& node);
  std::vector<double> ActiveFactors(std::span<const GeoOpenRow> open) const;
  // The node's columns of its rows' -N, M and H.
  static void Columns(Node& node);
  // With `corrected` a resultant may lie behind the centre where the road
  // corrects the earth pressure: the box then `corrects`.
  bool MakeBox(Node& node, std::vector<std::vector<double>>* vertices, bool corrected = false);
  // The correction's loads at factor 1 for the terrain load `terrain`: the
  // case of the combination's correction towards at rest and the correction
  // of the soil's own pressure.
  Effect CorrectionAt(double terrain) const;
  // Whether the variants of the node's box whose earth pressure the road
  // corrects (BoxStays for their corrected loads) leave what the search
  // keeps; with `failures`, only whether none of them fails.
  bool CorrectedStays(const Node& node, bool failures = false);
  // The largest |H|/|N| of the node's variants where g0 + g.x >= 0, or a
  // bound of it (MaxLinearRatioWhere, aimed at `target`).
  double SlopeWhere(Node& node, double g0, std::span<const double> g, double target);
  // The branch's bound over the node's box.
  bool BoxStays(Node& node, const GeoBranch& branch);
  // The row's effect as it moves the node's variants (its terrain load's
  // active pressure with it); not valid where that is not known.
  Effect Folded(const Node& node, CLastGeoRec* loadCase);
  // Whether every variant of the node has a smaller bearing ratio than its
  // twin: the variant with the branching row at its other factor, or, where
  // no variant fails, with one of the heaviest earlier rows taken in at its
  // first factor at its second.
  // Only the variants whose |N| is at least `nFloor` are asked about.
  bool TwinBearsMore(Node& node, const GeoBranch& branch, double nFloor);
  // Whether a twin of `steps` (BearingTwinsBearMore) bears more than every variant asked about.
  bool TwinsBearMore(Node& node, std::span<const BearingTwinStep> steps, double nFloor);
  void MakeSlope(Node& node);
  // Whether every variant's sliding ratio on undrained clay (D.3), |H| /
  // (B' cu), stays at or below `target`, B' followed with each variant's |N|.
  bool ClaySlidingStays(const Node& node, double target) const;
  // The node's |N|, M and H as linear sums (their terms the node's columns,
  // the size of M's from its MakeBox).
  OneWayLoadSums SumsOf(const Node& node) const;
  // What the active pressure's part of a sum whose case at T = 1 is `perT`
  // may differ by in the road, its largest |y T| `activeT`.
  static double ActiveRoundingOf(double activeT, double perT) { return kActiveRounding * activeT * std::fabs(perT); }
  // On undrained clay (D.3): the variant's ratios less the road's own
  // rounding of its sums instead of the fixed tolerance (UndrainedRoadRatios);
  // false where that does not serve.
  bool ReachesUndrained(std::span<const GeoOpenRow> open, const std::vector<double>& x, double y, double& ratio,
                        double& sliding);
  // The largest overturning ratio of the box; infinite where a stabilising
  // sum may vanish.
  // With `vertices`, the variants of the box where each edge's ratio is largest are appended.
  double MaxOverturning(Node& node, std::vector<std::vector<double>>* vertices = nullptr);
  // The sums of the variant of open rows' factors `x` (the active
  // pressure's factor `y`), the sizes of their terms and its |y T|.
  struct Variant {
    Effect sums;
    double sizeN = 0, sizeH = 0, sizeM = 0, activeT = 0;
  };
  Variant VariantOf(std::span<const GeoOpenRow> open, const std::vector<double>& x, double y);
  // The ratio the variant of open rows' factors `x` (the active pressure's
  // factor `y`) keeps: its overturning ratio, or its bearing and sliding
  // ratios; false where the variant has none.
  bool Reaches(std::span<const GeoOpenRow> open, const std::vector<double>& x, double y, double& ratio,
               double& sliding);
  // What the variant reaches, less its rounding, closes branches.
  void Probe(std::span<const GeoOpenRow> open, const std::vector<double>& x, double y);
  // The variant `x` with each open row flipped in turn while its ratio (with
  // `sliding`, its sliding ratio) rises, probed.
  void Climb(std::span<const GeoOpenRow> open, std::vector<double> x, double y, bool sliding);
  // Whether no variant of the root's box may fail (each keeps a ratio the
  // search reaches): probed values may close branches only then. The
  // corrected variants are asked with each corner of the open rows that
  // move the terrain load (at most kTerrainCorners).
  bool NoVariantFails(Node& root, std::span<const GeoOpenRow> open);
  // The subsoil's least capacity over the node's box (its |H|/|N| worked out
  // first), with the least sliding strength and its part per |N|.
  bool LeastCapacity(Node& node, double& capacity, double& strength, double& perN);
  // The box of loads the subsoil's capacity is read over (after MakeSlope).
  BearingBox BoxOf(const Node& node) const {
    BearingBox box;
    box.oneWay = true;
    box.nMin = node.dMin, box.nMax = node.dMax, box.hMax = node.hMax;
    box.effBMin = node.effB.lo, box.effBMax = node.effB.hi;
    box.slope = node.slope;
    return box;
  }
  double Width() const { return m_wall.m_width; }
  double Depth() const { return m_wall.m_terrainFront; }
  double Water() const { return std::min(double(m_wall.m_water), 0.0); }

  CGStotteProblem& m_wall;
  CKombGeoRec* m_combination;
  CStabilEnveisRec* m_record;
  CGJordUnderRec* m_soil;
  bool m_bearing = false;
  CLastGeoRec* m_active = nullptr;
  // The active pressure of the terrain load per kN/m2, for a terrain load
  // T >= 0 and for T < 0: the road files each load's moment about an edge
  // by its sign, so a negative T moves the stem's pressure from one moment
  // sum to the other (its N, H and M are the same either way).
  Effect m_perTerrain, m_perNegativeTerrain;
  const Effect& PerTerrain(double terrain) const { return terrain < 0 ? m_perNegativeTerrain : m_perTerrain; }
  std::unordered_map<CLastGeoRec*, Effect> m_effects;
  std::vector<Known> m_known;
  double m_reachBearing = -kInfinity, m_reachSliding = -kInfinity, m_reachOverturning = -kInfinity;
  // No variant of the combination can fail: the search reaches every one's turn.
  bool m_neverFails = false;
  // The twins' tests asked, those that held, those passed by since the last
  // ask and how many are passed by before the next (kTwinShare).
  long m_twinsAsked = 0, m_twinsHeld = 0, m_twinsPassed = 0, m_twinsRetry = kTwinRetry;
  // On undrained clay (D.3) the design cu, as LeastBearing's strength B' cu
  // takes it (0 elsewhere). D.3's own tests are asked only where it is > 0.
  double m_clayStrength = 0;
  Node m_node, m_correctedNode;
  // The correction's loads (CorrectionAt): the soil's own part, and the
  // terrain load's per kN/m2 for T >= 0 and for T < 0; `m_corrects` where
  // they are known (else a box whose variants may be corrected is tried).
  bool m_corrects = false;
  Effect m_correctionSoil, m_correctionPerTerrain, m_correctionPerNegativeTerrain;
  std::vector<double> m_fraction;
};

const WallStabilityBound::Effect* WallStabilityBound::EffectOf(CLastGeoRec* loadCase) {
  auto found = m_effects.find(loadCase);
  if (found != m_effects.end()) return &found->second;
  Effect e;
  // The active pressure's case changes with every mix of the user's rows.
  // In static equilibrium a row moves its case less the uplift, which the
  // record holds at its own factor (CombinationSearch::TakeUplift).
  if (loadCase && loadCase != m_active)
    e = Effect::Of(m_bearing ? loadCase->GetSingleLoadSums() : loadCase->GetSumsWithoutUplift());
  return &m_effects.emplace(loadCase, e).first->second;
}

const WallStabilityBound::Known& WallStabilityBound::KnownOf(const GeoOpenRow& row) {
  thread_local Known unplaced;
  Known* known = &unplaced;
  if (row.place >= 0) {
    if (size_t(row.place) >= m_known.size()) m_known.resize(size_t(row.place) + 1);
    known = &m_known[size_t(row.place)];
  }
  // The map's entries stay where they are while others are added.
  if (!known->effect || known->loadCase != row.loadCase)
    *known = {row.loadCase, EffectOf(row.loadCase), TerrainOf(row.loadCase)};
  return *known;
}

double WallStabilityBound::TerrainOf(CLastGeoRec* loadCase) const {
  const auto* c = DynamicDowncast<CLastStotteRec>(loadCase);
  return c && loadCase != m_active ? c->m_terrain : 0.0;
}

bool WallStabilityBound::Gather(const GeoBranch* branch, std::span<const GeoOpenRow> open, double y, Node& node) {
  Effect& b = node.base;
  m_record->GetEdgeMoments(b.plusA, b.minusA);
  m_record->GetRearEdgeMoments(b.minusB, b.plusB);
  m_record->GetForces(b.n, b.h);
  b.m = b.plusA + b.minusA;
  // The terrain load of the rows taken in; `y` counts while the active pressure's row is open.
  double terrain = m_wall.GetTerrainLoad();
  bool activeOpen = false;
  for (const GeoOpenRow& row : open) activeOpen = activeOpen || (row.loadCase == m_active && m_active);
  node.activeOpen = activeOpen, node.y = y;
  node.branchRow = Effect();
  node.activeT = 0;
  node.perTerrain = &m_perTerrain;
  if (branch && branch->loadCase != m_active) terrain += branch->factor * TerrainOf(branch->loadCase);
  if (activeOpen) {
    // The terrain load's range over the box: the moment sums follow it
    // linearly only while it keeps one sign.
    double least = terrain, most = terrain;
    for (const GeoOpenRow& row : open)
      if (const double p = KnownOf(row).terrain; p != 0 && row.loadCase != m_active)
        least += std::min(row.lo * p, row.hi * p), most += std::max(row.lo * p, row.hi * p);
    if (least < 0 && most > 0 && !m_bearing && y != 0) return false;
    node.perTerrain = &PerTerrain(most <= 0 ? least : most);
  }
  if (branch) {
    if (branch->loadCase == m_active) {
      b.Add(PerTerrain(terrain), branch->factor * terrain);
      node.activeT = std::fabs(branch->factor * terrain);
    } else {
      const Effect* e = EffectOf(branch->loadCase);
      if (!e->valid) return false;
      b.Add(*e, branch->factor);
      node.branchRow = Folded(node, branch->loadCase);
    }
  }
  if (activeOpen) b.Add(*node.perTerrain, y * terrain);
  double terrainMost = std::fabs(terrain);
  node.rows.clear(), node.lo.clear(), node.hi.clear(), node.source.clear(), node.folded.clear();
  // Room for every row's own effect with its terrain load's part, so that the rows may point at them.
  node.folded.reserve(open.size());
  // The terrain load of the box's variants (an open row of one factor adds its part to it).
  node.terrain = terrain;
  node.terrainOpen = false;
  for (size_t i = 0; i < open.size(); ++i) {
    const GeoOpenRow& row = open[i];
    if (row.loadCase == m_active && m_active) continue;
    const Known& known = KnownOf(row);
    if (row.lo == row.hi) node.terrain += row.lo * known.terrain;
    node.terrainOpen = node.terrainOpen || (known.terrain != 0 && row.lo != row.hi);
    // The corrections enter with factor 0 while the resultant stays in front.
    if (row.lo == 0 && row.hi == 0) continue;
    const Effect* e = known.effect;
    if (!e->valid) return false;
    if (const double p = known.terrain; activeOpen && p != 0) {
      terrainMost += std::max(std::fabs(row.lo * p), std::fabs(row.hi * p));
      node.folded.push_back(*e);
      node.folded.back().Add(*node.perTerrain, y * p);
      e = &node.folded.back();
    }
    node.rows.push_back(e);
    node.lo.push_back(row.lo);
    node.hi.push_back(row.hi);
    node.source.push_back(static_cast<int>(i));
  }
  if (activeOpen) node.activeT = std::fabs(y) * terrainMost;
  Columns(node);
  return true;
}

void WallStabilityBound::Columns(Node& node) {
  const size_t k = node.rows.size();
  node.terms.resize(k), node.d.resize(k), node.mCol.resize(k), node.hCol.resize(k);
  for (size_t i = 0; i < k; ++i) {
    const Effect& e = *node.rows[i];
    node.d[i] = -e.n, node.mCol[i] = e.m, node.hCol[i] = e.h;
  }
}

// The active pressure's two factors while its row is open (else one pass).
std::vector<double> WallStabilityBound::ActiveFactors(std::span<const GeoOpenRow> open) const {
  for (const GeoOpenRow& row : open)
    if (row.loadCase == m_active && m_active)
      return row.lo == row.hi ? std::vector<double>{row.lo} : std::vector<double>{row.lo, row.hi};
  return {0.0};
}

bool WallStabilityBound::MakeBox(Node& node, std::vector<std::vector<double>>* vertices, bool corrected) {
  // The ranges of N, H and the moment about the centre (LinearBoundRange's
  // each) in one walk over the rows.
  const double lever = Width() / 2000.0;
  const double moment0 = node.base.m - lever * node.base.n;
  // Two rows at a time, each range's least and largest sums and the size of
  // its terms (a term of 0 adds nothing to any of them).
  struct Column {
    RowPair lo, hi, size;
    Column(double base) : lo{base, 0}, hi{base, 0}, size{std::fabs(base), 0} {}
    void Add(RowPair c, RowPair l, RowPair h) {
      const RowPair a = c * l, b = c * h;
      lo += a < b ? a : b;
      hi += a < b ? b : a;
      size += RowPairMax(RowPairAbs(a), RowPairAbs(b));
    }
    void Add(double c, double l, double h) { Add(RowPair{c, 0}, RowPair{l, 0}, RowPair{h, 0}); }
    BoundRange Range() const { return {lo[0] + lo[1], hi[0] + hi[1]}; }
    double Size() const { return size[0] + size[1]; }
  };
  Column nc(node.base.n), hc(node.base.h), momentc(moment0), mc(node.base.m);
  const size_t k = node.d.size();
  const RowPair levers = BothRows(lever);
  size_t i = 0;
  for (; i + 2 <= k; i += 2) {
    const RowPair l = LoadRowPair(&node.lo[i]), h = LoadRowPair(&node.hi[i]);
    const RowPair en = -LoadRowPair(&node.d[i]), em = LoadRowPair(&node.mCol[i]);
    nc.Add(en, l, h);
    hc.Add(LoadRowPair(&node.hCol[i]), l, h);
    momentc.Add(em - levers * en, l, h);
    mc.Add(em, l, h);
  }
  if (i < k) {
    const double l = node.lo[i], h = node.hi[i], en = -node.d[i], em = node.mCol[i];
    nc.Add(en, l, h);
    hc.Add(node.hCol[i], l, h);
    momentc.Add(em - lever * en, l, h);
    mc.Add(em, l, h);
  }
  const BoundRange n = nc.Range(), h = hc.Range(), moment = momentc.Range();
  const double size = nc.Size(), hSize = hc.Size(), scale = momentc.Size();
  node.mTerms = mc.Size();
  // Every variant must press on the soil.
  if (!(n.hi < -kBoundRelative * size - kBoundAbsolute)) return false;
  node.dMin = -n.hi, node.dMax = -n.lo, node.nSize = size;
  node.hMax = std::max(std::fabs(h.lo), std::fabs(h.hi)) * (1 + kBoundRelative);
  node.hRange = h, node.hSize = hSize;
  node.pushes = h.lo >= 0;
  BoundRange raw;
  if (vertices) {
    const BoundRange t =
        LinearRatioRange(node.base.m, node.mCol, -node.base.n, node.d, node.lo, node.hi, node.dMin, vertices);
    raw = {Width() / 2000.0 + t.lo, Width() / 2000.0 + t.hi};
  } else {
    // Only the largest e needs the ratio's iteration: |N| e = |N| B/2000 + M
    // is linear in the factors, and its least value over |N|min is a lower
    // bound of e where it is negative (0 where it is not).
    raw.hi = Width() / 2000.0 +
             MaxLinearRatioFrom(node.base.m, -node.base.n, node.mCol, node.d, node.lo, node.hi, node.dMin, node.eFrom);
    const double least = moment.lo - 1e-12 * scale;
    raw.lo = least < 0 ? least / node.dMin : 0.0;
  }
  // A resultant more than 1 mm behind the centre corrects the earth
  // pressure: no variant may come near it.
  node.corrects = !(raw.lo > -kCorrectedBehind / 2);
  if (node.corrects && !corrected) return false;
  node.behind = raw.lo < 0;
  node.eMax = raw.hi;
  node.eLeastKnown = false;
  node.effB = EffectiveExtent(Width(), SnapBoundEccentricity(raw));
  return node.effB.lo > 0;
}

void WallStabilityBound::MakeSlope(Node& node) {
  // |H|/|N|, a ratio of linear sums too.
  if (node.pushes) {
    // H keeps its sign: the largest H/|N| is the largest |H|/|N|.
    node.slope = std::max(
        MaxLinearRatioFrom(node.base.h, -node.base.n, node.hCol, node.d, node.lo, node.hi, node.dMin, node.slopeFrom),
        0.0);
    return;
  }
  const BoundRange s =
      LinearRatioRange(node.base.h, node.hCol, -node.base.n, node.d, node.lo, node.hi, node.dMin, nullptr);
  node.slope = std::max({s.hi, -s.lo, 0.0});
}

double WallStabilityBound::MaxOverturning(Node& node, std::vector<std::vector<double>>* vertices) {
  // Each edge's ratio is -(destabilising / stabilising): a ratio of linear
  // sums whose denominator must keep one sign over the box.
  const size_t k = node.rows.size();
  // Kept from box to box: a box is asked for its bound many times over.
  thread_local std::vector<double> num, den, x;
  num.resize(k), den.resize(k);
  double most = 0;
  for (int edge = 0; edge < 2; ++edge) {
    auto destabilising = [&](const Effect& e) { return edge == 0 ? e.plusA : e.minusB; };
    auto stabilising = [&](const Effect& e) { return edge == 0 ? e.minusA : e.plusB; };
    double size = 0;
    const BoundRange s = LinearBoundRange(node, stabilising(node.base), stabilising, size);
    const double margin = kBoundRelative * size + kBoundAbsolute;
    const double sign = s.hi < -margin ? 1.0 : s.lo > margin ? -1.0 : 0.0;
    if (sign == 0) return kInfinity;
    // -(a / s) = (sign a) / (-sign s) with -sign s > 0 over the box.
    for (size_t i = 0; i < k; ++i)
      num[i] = sign * destabilising(*node.rows[i]), den[i] = -sign * stabilising(*node.rows[i]);
    const double dMin = sign > 0 ? -s.hi : s.lo;
    const double r = MaxLinearRatio(sign * destabilising(node.base), -sign * stabilising(node.base), num, den, node.lo,
                                    node.hi, dMin, x);
    if (vertices) vertices->push_back(x);
    most = std::max(most, r);
  }
  return most * (1 + kBoundRelative) + kBoundAbsolute;
}

WallStabilityBound::Variant WallStabilityBound::VariantOf(std::span<const GeoOpenRow> open,
                                                          const std::vector<double>& x, double y) {
  Variant r;
  Effect& v = r.sums;
  m_record->GetEdgeMoments(v.plusA, v.minusA);
  m_record->GetRearEdgeMoments(v.minusB, v.plusB);
  m_record->GetForces(v.n, v.h);
  r.sizeN = std::fabs(v.n), r.sizeH = std::fabs(v.h), r.sizeM = std::fabs(v.plusA + v.minusA);
  double terrain = m_wall.GetTerrainLoad();
  bool activeOpen = false;
  for (size_t i = 0; i < open.size(); ++i) {
    if (open[i].loadCase == m_active && m_active) {
      activeOpen = true;
      continue;
    }
    const Effect& e = *EffectOf(open[i].loadCase);
    v.Add(e, x[i]);
    r.sizeN += std::fabs(x[i] * e.n), r.sizeH += std::fabs(x[i] * e.h), r.sizeM += std::fabs(x[i] * e.m);
    terrain += x[i] * TerrainOf(open[i].loadCase);
  }
  if (activeOpen) {
    const double yT = y * terrain;
    v.Add(PerTerrain(terrain), yT);
    r.sizeN += std::fabs(yT * m_perTerrain.n), r.sizeH += std::fabs(yT * m_perTerrain.h);
    r.sizeM += std::fabs(yT * m_perTerrain.m);
    r.activeT = std::fabs(yT);
  }
  return r;
}

bool WallStabilityBound::Reaches(std::span<const GeoOpenRow> open, const std::vector<double>& x, double y,
                                 double& ratio, double& sliding) {
  const Effect v = VariantOf(open, x, y).sums;
  if (!(v.n < 0)) return false;
  const double e = SnapEccentricity(Width() / 2000.0 - (v.plusA + v.minusA) / v.n);
  const double eff = Width() - 2000.0 * std::fabs(e);
  if (eff <= 0 || e < -kCorrectedBehind) return false;
  ratio = sliding = -kInfinity;
  if (!m_bearing) {
    const double r1 = v.minusA != 0 ? -(v.plusA / v.minusA) : 0.0;
    const double r2 = v.plusB != 0 ? -(v.minusB / v.plusB) : 0.0;
    ratio = std::max(r1, r2);
    return true;
  }
  const BearingResult b = m_soil->BearingOf(v.n, v.h, 0, Width(), 0, eff, 0, Depth(), Water());
  if ((b.errors & 0xFF) == 0 && b.capacity > 0) ratio = -1000.0 * v.n / eff / b.capacity;
  if (b.sliding > 0) sliding = std::fabs(v.h) / b.sliding;
  return true;
}

bool WallStabilityBound::ReachesUndrained(std::span<const GeoOpenRow> open, const std::vector<double>& x, double y,
                                          double& ratio, double& sliding) {
  const Variant variant = VariantOf(open, x, y);
  const Effect& v = variant.sums;
  double sizeN = variant.sizeN, sizeH = variant.sizeH, sizeM = variant.sizeM;
  const double activeT = variant.activeT;
  const double m = v.plusA + v.minusA;
  // The active case's rounding taken as terms of a size that rounds by as much.
  const double perSize = 8 * kTwinRoadRelative;
  sizeN += ActiveRoundingOf(activeT, m_perTerrain.n) / perSize;
  sizeH += ActiveRoundingOf(activeT, m_perTerrain.h) / perSize;
  sizeM += ActiveRoundingOf(activeT, std::fabs(m_perTerrain.plusA) + std::fabs(m_perTerrain.minusA)) / perSize;
  RoadLoadRange road;
  if (!(v.n < 0) || !RoadLoadRangeOf(-v.n, std::fabs(v.h), m, sizeN, sizeH, sizeM, road)) return false;
  // No road's resultant may come near the point behind the centre where the earth pressure is corrected.
  if (!(Width() / 2000.0 - m / v.n - road.de > -kCorrectedBehind)) return false;
  return UndrainedRoadRatios(
      Width(), m_clayStrength, v.n, m, v.h, road,
      [&](double n, double h, double effB) {
        return m_soil->BearingOf(n, h, 0, Width(), 0, effB, 0, Depth(), Water());
      },
      ratio, sliding);
}

void WallStabilityBound::Probe(std::span<const GeoOpenRow> open, const std::vector<double>& x, double y) {
  double ratio = 0, sliding = 0;
  if (!Reaches(open, x, y, ratio, sliding)) return;
  // On D.3 the variants near the largest ratios differ by a few millionths:
  // the fixed tolerance would hold what is reached that far below them.
  if (double b = 0, s = 0; m_bearing && m_clayStrength > 0 && ReachesUndrained(open, x, y, b, s)) {
    // Where the variant's own check fails, it stays so.
    if (ratio > -kInfinity) m_reachBearing = std::max(m_reachBearing, b);
    if (sliding > -kInfinity) m_reachSliding = std::max(m_reachSliding, s);
  }
  double& reach = m_bearing ? m_reachBearing : m_reachOverturning;
  reach = std::max(reach, ratio * (1 - kReachTolerance));
  if (m_bearing) m_reachSliding = std::max(m_reachSliding, sliding * (1 - kReachTolerance));
}

void WallStabilityBound::Climb(std::span<const GeoOpenRow> open, std::vector<double> x, double y, bool sliding) {
  auto of = [&](const std::vector<double>& v) {
    double ratio = -kInfinity, slides = -kInfinity;
    if (!Reaches(open, v, y, ratio, slides)) return -kInfinity;
    return sliding ? slides : ratio;
  };
  ClimbRowByRow(
      x, of(x), 4,
      [&](size_t i, double& f) {
        if (open[i].lo == open[i].hi || (open[i].loadCase == m_active && m_active)) return false;
        f = f == open[i].lo ? open[i].hi : open[i].lo;
        return true;
      },
      of);
  Probe(open, x, y);
}

bool WallStabilityBound::LeastCapacity(Node& node, double& capacity, double& strength, double& perN) {
  MakeSlope(node);
  return m_soil->LeastBearing(BoxOf(node), Width(), 0.0, Depth(), Water(), capacity, strength, perN);
}

bool WallStabilityBound::NoVariantFails(Node& root, std::span<const GeoOpenRow> open) {
  double capacity = 0, strength = 0, perN = 0;
  if (m_bearing && !LeastCapacity(root, capacity, strength, perN)) return false;
  if (!root.corrects) return true;
  if (!root.terrainOpen) return CorrectedStays(root, true);
  std::vector<size_t> moving;
  for (size_t j = 0; j < root.rows.size(); ++j)
    if (root.lo[j] != root.hi[j] && TerrainOf(open[root.source[j]].loadCase) != 0) moving.push_back(j);
  if (moving.size() > kTerrainCorners) return false;
  Node corner = root;
  corner.terrainOpen = false;
  for (size_t mask = 0; mask < (size_t{1} << moving.size()); ++mask) {
    corner.terrain = root.terrain;
    for (size_t b = 0; b < moving.size(); ++b) {
      const size_t j = moving[b];
      const double x = mask >> b & 1 ? root.hi[j] : root.lo[j];
      corner.lo[j] = corner.hi[j] = x;
      corner.terrain += x * TerrainOf(open[root.source[j]].loadCase);
    }
    if (!CorrectedStays(corner, true)) return false;
  }
  return true;
}

bool WallStabilityBound::Start(const std::vector<GeoOpenRow>& rows) {
  // The active pressure of the terrain load per kN/m2 (the road makes the
  // case again after the user's rows, before it is used).
  m_active = m_wall.FindCombinationCase(CALC_CASE_ACTIVE_COMBINATION, m_combination, true);
  int errors = 0;
  if (!m_active || !m_wall.BuildActiveTerrainCase(m_combination, -1.0, errors)) return false;
  // The case at T = -1, negated: per kN/m2 of a negative terrain load.
  const Effect atMinusOne = Effect::Of(m_active->GetSingleLoadSums());
  m_perNegativeTerrain = Effect();
  m_perNegativeTerrain.valid = true;
  m_perNegativeTerrain.Add(atMinusOne, -1.0);
  if (!m_wall.BuildActiveTerrainCase(m_combination, 1.0, errors)) return false;
  m_perTerrain = Effect::Of(m_active->GetSingleLoadSums());
  if (DynamicDowncast<CGUdrenUnderRec>(m_soil))
    m_clayStrength = m_soil->GetDesignValue(CGLeireUnderRec::colUndrained, true);
  // The correction's case of the terrain load per kN/m2 of either sign
  // (the road makes it again after the user's rows too); it must vanish
  // without a terrain load, as the sand's does.
  CLastGeoRec* soilCorrection = m_wall.FindCalculatedCase(CALC_CASE_CORRECTED, true);
  auto* terrainCorrection =
      DynamicDowncast<CLastStotteRec>(m_wall.FindCombinationCase(CALC_CASE_CORRECTED_COMBINATION, m_combination, true));
  // The case's terrain load is written past the run's journal: a run
  // cancelled before the road makes the case again (a cancel may come while
  // the case is made here) must find it as it was.
  struct KeptTerrain {
    CLastStotteRec* c;
    float was;
    ~KeptTerrain() {
      if (c) c->m_terrain = was;
    }
  } kept{terrainCorrection, terrainCorrection ? terrainCorrection->m_terrain : 0.0f};
  if (soilCorrection && terrainCorrection && m_wall.BuildCorrectedTerrainCase(m_combination, 0.0)) {
    const Effect atZero = Effect::Of(terrainCorrection->GetSingleLoadSums());
    m_corrects = atZero.n == 0 && atZero.h == 0 && atZero.plusA == 0 && atZero.minusA == 0 && atZero.minusB == 0 &&
                 atZero.plusB == 0;
    m_correctionSoil = Effect::Of(soilCorrection->GetSingleLoadSums());
    m_corrects = m_corrects && m_wall.BuildCorrectedTerrainCase(m_combination, -1.0);
    m_correctionPerNegativeTerrain = Effect();
    m_correctionPerNegativeTerrain.valid = true;
    m_correctionPerNegativeTerrain.Add(Effect::Of(terrainCorrection->GetSingleLoadSums()), -1.0);
    m_corrects = m_corrects && m_wall.BuildCorrectedTerrainCase(m_combination, 1.0);
    m_correctionPerTerrain = Effect::Of(terrainCorrection->GetSingleLoadSums());
  }
  // A variant's ratio closes branches only if the search reaches that
  // variant: it ends at the first variant that fails, so unless the box of
  // every variant is proven to press the soil in front of the centre (and,
  // for bearing, within the least capacity's proof: no variant needs more
  // roughness than the sand mobilises) nothing is probed.
  std::vector<double> lo, hi;
  for (const GeoOpenRow& row : rows) lo.push_back(row.lo), hi.push_back(row.hi);
  struct Start {
    double y;
    std::vector<std::vector<double>> probes;
  };
  std::vector<Start> starts;
  for (double y : ActiveFactors(rows)) {
    Node root;
    std::vector<std::vector<double>> vertices;
    if (!Gather(nullptr, rows, y, root) || !MakeBox(root, &vertices, m_corrects) || !NoVariantFails(root, rows))
      return true;
    if (m_bearing) {
      LinearRatioRange(root.base.h, root.hCol, -root.base.n, root.d, root.lo, root.hi, root.dMin, &vertices);
    } else {
      MaxOverturning(root, &vertices);
    }
    // Every open row's factor at its least and at its largest, and the
    // variants where the box's ratios are largest, as real variants (each
    // row at the factor the bound's maximiser gave it).
    Start s{y, {lo, hi}};
    for (const std::vector<double>& v : vertices) {
      if (v.size() != root.rows.size()) continue;
      std::vector<double> x = lo;
      for (size_t j = 0; j < v.size(); ++j)
        x[root.source[j]] = v[j] < (root.lo[j] + root.hi[j]) / 2 ? root.lo[j] : root.hi[j];
      s.probes.push_back(std::move(x));
    }
    starts.push_back(std::move(s));
  }
  m_neverFails = m_bearing;
  for (const Start& s : starts) {
    for (const std::vector<double>& x : s.probes) Probe(rows, x, s.y);
    // The probes' best, each row flipped in turn while the ratio rises: a
    // variant near the largest ratio, which lets branches close from the start.
    for (bool sliding : {false, true}) {
      if (sliding && !m_bearing) continue;
      const std::vector<double>* best = nullptr;
      double most = -kInfinity;
      for (const std::vector<double>& x : s.probes) {
        double ratio = -kInfinity, slides = -kInfinity;
        if (!Reaches(rows, x, s.y, ratio, slides)) continue;
        if (const double value = sliding ? slides : ratio; value > most) most = value, best = &x;
      }
      if (best) Climb(rows, *best, s.y, sliding);
    }
  }
  return true;
}

bool WallStabilityBound::CannotChange(const GeoBranch& branch) {
  Node& node = m_node;
  const double lever = Width() / 2000.0;
  // The overturning ratio's bound (a ratio of linear sums) is what the box's
  // variants reach, whatever rows move it most: splitting its box closes no
  // more branches and costs a bound per sub-box. The bearing ratio's is not.
  const size_t split = m_bearing ? kSplitRows : 0;
  for (double y : ActiveFactors(branch.open)) {
    if (!Gather(&branch, branch.open, y, node)) return false;
    const bool stays = StaysOnBoxOrHalves(
        node.lo, node.hi, split,
        [&](size_t i) {
          const Effect& e = *node.rows[i];
          return (node.hi[i] - node.lo[i]) * (std::fabs(e.n) + std::fabs(e.h) + std::fabs(e.m) / lever);
        },
        [&] { return BoxStays(node, branch); });
    if (!stays) return false;
  }
  return true;
}

WallStabilityBound::Effect WallStabilityBound::CorrectionAt(double terrain) const {
  Effect c = m_correctionSoil;
  c.Add(terrain < 0 ? m_correctionPerNegativeTerrain : m_correctionPerTerrain, terrain);
  return c;
}

bool WallStabilityBound::CorrectedStays(const Node& node, bool failures) {
  // The road adds the correction C (at factor 1: c) with the fraction f =
  // (B/2000 N - M) / (c_M - B/2000 c_N) that centres the resultant, at
  // most 1. With the terrain load fixed over the box c is, and f is linear
  // in the factors: the corrected loads are sums linear in the factors,
  // S + f c where f < 1 and S + c where f >= 1, each bounded over the whole
  // box as the uncorrected ones are (their resultant at the centre where f <
  // 1). A corrected variant has f > 0 (its resultant lies behind the centre).
  if (!m_corrects || node.terrainOpen) return false;
  const Effect c = CorrectionAt(node.terrain);
  const double half = Width() / 2000.0;
  const double turn = c.m - half * c.n;
  // A turn that is small beside its parts would magnify the sums' rounding in f.
  if (!(turn > 1e-3 * (std::fabs(c.plusA) + std::fabs(c.minusA) + half * std::fabs(c.n)))) return false;
  const size_t k = node.rows.size();
  m_fraction.resize(k);
  for (size_t i = 0; i < k; ++i) m_fraction[i] = (half * node.rows[i]->n - node.rows[i]->m) / turn;
  double size = 0;
  const double f0 = (half * node.base.n - node.base.m) / turn;
  const BoundRange f = LinearSumRange(f0, m_fraction, node.lo, node.hi, size);
  const double slack = kCorrectedRelative * size;
  if (!(f.hi > -slack)) return true;
  const float keptSliding = m_record->Value(CStabilEnveisRec::colSliding);
  const float keptBearing = m_record->Value(CStabilEnveisRec::colBearing);
  const float keptOverturning = m_record->Value(CStabilEnveisRec::colOverturning);
  const double pad = 1 + kCorrectedRelative;
  for (bool whole : {false, true}) {
    if (whole ? !(f.hi > 1 - slack) : !(f.lo < 1 + slack)) continue;
    Node& cn = m_correctedNode;
    cn.base = node.base;
    cn.base.Add(c, whole ? 1.0 : f0);
    cn.rows.clear(), cn.folded.clear();
    cn.folded.reserve(k);
    for (size_t i = 0; i < k; ++i) {
      if (whole) {
        cn.rows.push_back(node.rows[i]);
        continue;
      }
      cn.folded.push_back(*node.rows[i]);
      cn.folded.back().Add(c, m_fraction[i]);
      cn.rows.push_back(&cn.folded.back());
    }
    cn.lo = node.lo, cn.hi = node.hi;
    Columns(cn);
    if (!MakeBox(cn, nullptr, true)) return false;
    if (failures && !m_bearing) continue;
    if (!m_bearing) {
      if (!StaysBelow(1.00001, MaxOverturning(cn) * pad, keptOverturning, m_reachOverturning)) return false;
      continue;
    }
    double capacity = 0, strength = 0, perN = 0;
    if (!LeastCapacity(cn, capacity, strength, perN)) return false;
    if (failures) continue;
    // The slope over the whole box takes variants of f far below 0, whose
    // sums with f c are no variant's: where it does not stay, only those of
    // the pass's own f (at least 0, or 1 for the whole correction) are
    // bounded. The capacity of the whole box's slope is less, so it holds.
    auto slopeStays = [&](double slope) { return StaysBelow(1.0, slope / perN * pad, keptSliding, m_reachSliding); };
    if (!StaysBelow(1.0, cn.hMax / strength * pad, keptSliding, m_reachSliding) ||
        !(slopeStays(cn.slope) || slopeStays(SlopeWhere(cn, f0 - (whole ? 1.0 : 0.0) + slack, m_fraction,
                                                        SearchTarget(keptSliding, m_reachSliding) * perN / pad))) ||
        !StaysBelow(1.0, 1000.0 * cn.dMax / cn.effB.lo / capacity * pad, keptBearing, m_reachBearing))
      return false;
  }
  return true;
}

double WallStabilityBound::SlopeWhere(Node& node, double g0, std::span<const double> g, double target) {
  double most = 0;
  for (double sign : {1.0, -1.0}) {
    // H keeps its sign: the largest H/|N| is the largest |H|/|N|.
    if (sign < 0 && node.pushes) continue;
    for (size_t i = 0; i < node.rows.size(); ++i) node.terms[i] = sign * node.rows[i]->h;
    most = std::max(most, MaxLinearRatioWhere(sign * node.base.h, node.terms, -node.base.n, node.d, g0, g, node.lo,
                                              node.hi, node.dMin, target));
    if (most > target) break;
  }
  return most;
}

bool WallStabilityBound::BoxStays(Node& node, const GeoBranch& branch) {
  if (!MakeBox(node, nullptr, m_corrects && !node.terrainOpen)) return false;
  if (node.corrects && !CorrectedStays(node)) return false;
  // A ratio above its limit shows its warning the first time a variant
  // keeps one: a branch below a value some later variant reaches may pass
  // over its variants only when none of them can show that warning first.
  auto staysBelow = [](double limit) {
    return [limit](double bound, double kept, double reached) { return StaysBelow(limit, bound, kept, reached); };
  };
  const auto stays = staysBelow(1.0);
  if (!m_bearing) {
    // Until some variant has an overturning ratio, one without may still keep its pressure.
    const float kept = m_record->Value(CStabilEnveisRec::colOverturning);
    if (!(kept > 0 || m_reachOverturning > 0)) return false;
    return staysBelow(1.00001)(MaxOverturning(node), kept, m_reachOverturning);
  }
  // The sliding ratio |H| / min(strength, perN |N|) is the larger of
  // |H|/strength and (|H|/|N|)/perN: each must stay.
  const float keptSliding = m_record->Value(CStabilEnveisRec::colSliding);
  // The target of the sliding ratio's own bound: at most the kept ratio, or
  // below one some variant reaches (not past 1 before the kept ratio is).
  const double slidingTarget = SearchTarget(keptSliding, m_reachSliding);
  auto slidingStays = [&](double strength) {
    return stays(node.hMax / strength * (1 + kBoundRelative), keptSliding, m_reachSliding) ||
           (m_clayStrength > 0 && stays(slidingTarget, keptSliding, m_reachSliding) &&
            ClaySlidingStays(node, slidingTarget));
  };
  // On D.3 the strength is B'min cu, worked out as LeastBearing does: asked
  // before the capacity, a branch that stays open on it does not pay for it.
  if (m_clayStrength > 0 && !slidingStays(node.effB.lo / 1000.0 * m_clayStrength)) return false;
  double capacity = 0, strength = 0, perN = 0;
  if (!LeastCapacity(node, capacity, strength, perN)) return false;
  if (!(m_clayStrength > 0) && !slidingStays(strength)) return false;
  if (!stays(node.slope / perN * (1 + kBoundRelative), keptSliding, m_reachSliding)) return false;
  const float keptBearing = m_record->Value(CStabilEnveisRec::colBearing);
  // The pressure is never more than 1000 |N|max / B'min (what
  // MaxPressureOverEffectiveWidth takes where its ratios give more): where
  // that stays, its ratios' iterations are spared.
  const double plain = 1000.0 * node.dMax / node.effB.lo * (1 + kBoundRelative);
  if (stays(plain / capacity * (1 + kBoundRelative), keptBearing, m_reachBearing)) return true;
  const double qvMax =
      MaxPressureOverEffectiveWidth(-node.base.n, node.d, node.base.m, node.mCol, node.lo, node.hi, Width(), node.dMin,
                                    node.dMax, node.effB.lo, node.behind, node.pressureFrom) *
      (1 + kBoundRelative);
  const double bearing = qvMax / capacity * (1 + kBoundRelative);
  if (stays(bearing, keptBearing, m_reachBearing)) return true;
  // A variant's ratio is at most 1000 |N| / (B'min capacity) (with the
  // bound's margins): one below the target (the kept ratio, or below one some
  // variant reaches, not past 1 before the kept ratio is) presses with less
  // than the floor, and only those above it are compared with their twins
  // or bounded by the pressure's chord from the floor.
  // The chord and the twins take the variants' loads as their own: not where some may be corrected.
  if (node.corrects) return false;
  const double target = SearchTarget(keptBearing, m_reachBearing);
  const double pad = (1 + kBoundRelative) * (1 + kBoundRelative);
  const double floor = target > 0 ? target * node.effB.lo * capacity / (1000.0 * pad) : 0.0;
  if (target > 0 &&
      OneWayPressureStays(SumsOf(node), target * capacity / pad, floor, node.behind, 8 * kTwinRoadRelative))
    return true;
  // A ratio above 1 warns with the first variant that keeps it: the twin's
  // larger ratio passes this branch over only where that cannot move.
  if (!(keptBearing > 1 || bearing <= 1)) return false;
  const bool rare = m_twinsAsked >= kTwinTrials && m_twinsHeld * kTwinShare < m_twinsAsked;
  if (rare && ++m_twinsPassed < m_twinsRetry) return false;
  m_twinsPassed = 0;
  ++m_twinsAsked;
  if (!TwinBearsMore(node, branch, floor)) {
    if (rare) m_twinsRetry = std::min(2 * m_twinsRetry, kTwinRetryMost);
    return false;
  }
  ++m_twinsHeld;
  m_twinsRetry = kTwinRetry;
  return true;
}

// UndrainedSlidingStays over the box's sums: the road's within 8
// kTwinRoadRelative of their terms' sizes (the twins' rule), and the active
// pressure's case within its floats' rounding.
bool WallStabilityBound::ClaySlidingStays(const Node& node, double target) const {
  return UndrainedSlidingStays(SumsOf(node), m_clayStrength, target, 8 * kTwinRoadRelative);
}

OneWayLoadSums WallStabilityBound::SumsOf(const Node& node) const {
  return {.width = Width(),
          .n0 = -node.base.n,
          .m0 = node.base.m,
          .h0 = node.base.h,
          .n = node.d,
          .m = node.mCol,
          .h = node.hCol,
          .lo = node.lo,
          .hi = node.hi,
          .nMin = node.dMin,
          .nMax = node.dMax,
          .hRange = node.hRange,
          .nSize = node.nSize,
          .mSize = node.mTerms,
          .hSize = node.hSize,
          .nExtra = ActiveRoundingOf(node.activeT, m_perTerrain.n),
          .mExtra = ActiveRoundingOf(node.activeT, std::fabs(m_perTerrain.plusA) + std::fabs(m_perTerrain.minusA)),
          .hExtra = ActiveRoundingOf(node.activeT, m_perTerrain.h)};
}

WallStabilityBound::Effect WallStabilityBound::Folded(const Node& node, CLastGeoRec* loadCase) {
  Effect e = *EffectOf(loadCase);
  if (!e.valid) return e;
  // With the active pressure's row taken in already its factor is not known
  // here: a row with a terrain load then has no known effect.
  if (const double p = TerrainOf(loadCase); p != 0) {
    if (!node.activeOpen) return Effect();
    e.Add(*node.perTerrain, node.y * p);
  }
  return e;
}

bool WallStabilityBound::TwinBearsMore(Node& node, const GeoBranch& branch, double nFloor) {
  thread_local std::vector<BearingTwinStep> steps;
  steps.clear();
  auto stepOf = [](const Effect& row, double step) {
    return BearingTwinStep{-step * row.n, step * row.m, step * row.h};
  };
  if (node.branchRow.valid) steps.push_back(stepOf(node.branchRow, branch.otherFactor - branch.factor));
  // A row before it at its first factor: its twin lies in that row's second
  // branch, which the search is sure to reach where no variant fails. The
  // heaviest such rows move the ratio most, but a lighter row whose move of e
  // is outwards often decides where a heavier one moves it inwards: more than
  // the strip's heaviest two are asked (with two, the drained wall's bearing
  // combination of 50 lines took twice as long, and one of 200 did not end).
  if (m_neverFails) {
    struct Twin {
      double weight = 0;
      BearingTwinStep step;
    };
    thread_local std::vector<Twin> twins;
    twins.clear();
    for (const GeoOpenRow& r : branch.takenFirst) {
      const Effect e = Folded(node, r.loadCase);
      if (e.valid) twins.push_back({std::fabs(e.n) * (r.hi - r.lo), stepOf(e, r.hi - r.lo)});
    }
    const size_t asked = std::min(twins.size(), kEarlierTwins);
    std::partial_sort(twins.begin(), twins.begin() + asked, twins.end(),
                      [](const Twin& a, const Twin& b) { return a.weight > b.weight; });
    for (size_t i = 0; i < asked; ++i) steps.push_back(twins[i].step);
  }
  return !steps.empty() && TwinsBearMore(node, steps, nFloor);
}

bool WallStabilityBound::TwinsBearMore(Node& node, std::span<const BearingTwinStep> steps, double nFloor) {
  if (!node.eLeastKnown) {
    // The least e = B/2000 - max(-M/|N|), and the size of M's terms.
    const size_t k = node.rows.size();
    thread_local std::vector<double> negated;
    negated.resize(k);
    for (size_t i = 0; i < k; ++i) negated[i] = -node.rows[i]->m;
    node.eLeast = Width() / 2000.0 -
                  MaxLinearRatio(-node.base.m, -node.base.n, negated, node.d, node.lo, node.hi, node.dMin, node.x);
    LinearBoundRange(
        node, node.base.m, [](const Effect& e) { return e.m; }, node.mSize);
    node.eLeastKnown = true;
  }
  // The twin's resultant must stay in front of the point behind the centre
  // where the earth pressure is corrected (the twin's loads are then its own).
  const BoundRange e{node.eLeast, node.eMax};
  const BearingTwinBox box{.width = Width(),
                           .n = {node.dMin, node.dMax},
                           .e = e,
                           .h = node.hRange,
                           .effB = {node.effB.lo, EffectiveExtent(Width(), SnapBoundEccentricity(e)).hi},
                           .nSize = node.nSize,
                           .mSize = node.mSize,
                           .eFloor = -kCorrectedBehind / 2,
                           .nFloor = nFloor};
  return BearingTwinsBearMore(box, steps, steps.size(), BoxOf(node),
                              [&](const BearingBox& both, BearingLogSlopes& slopes) {
                                return m_soil->LogBearingSlopes(both, Depth(), Water(), slopes);
                              });
}

}  // namespace

std::unique_ptr<IGeoVariantBound> CGStotteProblem::MakeVariantBound(CKombGeoRec* combination, CTvxRecord* record,
                                                                    const std::vector<GeoOpenRow>& rows) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  // A bolted wall on rock adds its bolt force to the resultant.
  if (!combination || !r || !GetSubsoil() || IsBearingSkipped()) return nullptr;
  const int type = combination->GetType();
  if (type == GEO_COMBINATION_EQU || (type == GEO_COMBINATION_GEO && GetSubsoil()->BoundsBearing())) {
    // Only the sand's active pressure is linear in the terrain load.
    if (!DynamicDowncast<CGSandBakRec>(GetBackfill())) return nullptr;
    auto bound = std::make_unique<WallStabilityBound>(*this, combination, r, GetSubsoil());
    if (!bound->Start(rows)) return nullptr;
    return bound;
  }
  if (type < GEO_COMBINATION_STR || type > GEO_COMBINATION_SLS) return nullptr;
  auto bound = std::make_unique<WallSectionBound>(*this, combination, r);
  if (!bound->Start(rows)) return nullptr;
  return bound;
}
