/*
 * Lets the search over a combination's load factors skip branches that cannot raise the strip's
 * bearing or sliding utilisation. For a branch, StripBound joins the sums decided so far with the
 * ranges of the open rows, encloses N, H, |H|/|N| and B' over the variants left, and asks the soil
 * for its least resistance there. The branch is dropped when both upper bounds stay within what
 * the record keeps or below what a probed variant reaches. Start has to run before CannotChange,
 * since it sets those reached values. Where no bound can be given the answer is false and the
 * search goes on.
 */
#include "programs/footings/model/strip_variant_bound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/variant_bound_math.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One load case with factor 1 on the soil-pressure record (per metre).
struct Effect {
  // Stays false for a row without a load case, and a branch on such a row is not bounded.
  bool valid = false;
  double n = 0, m = 0, h = 0;
  bool Moves() const { return n != 0 || m != 0 || h != 0; }
};

class StripBound : public IGeoVariantBound {
 public:
  StripBound(CGStripeProblem& strip, CStabilEnveisRec* record, CGJordUnderRec* soil)
      : m_strip(strip), m_record(record), m_soil(soil) {}

  bool Start(const std::vector<GeoOpenRow>& rows);
  bool CannotChange(const GeoBranch& branch) override;

 private:
  // One branch of the search: n, m and h are the sums already decided, and rows are the open load
  // cases with factors between lo and hi. MakeBox fills in the rest: dMin and dMax enclose |N|,
  // hMax is the largest |H| and slope the largest |H|/|N|.
  struct Node {
    double n = 0, m = 0, h = 0;
    std::vector<const Effect*> rows;
    std::vector<double> lo, hi;
    double dMin = 0, dMax = 0, hMax = 0, slope = 0;
    BoundRange effB;
    std::vector<std::vector<double>> vertices;  // variants met on the way (for the probes)
  };
  const Effect* EffectOf(CLastGeoRec* loadCase);
  bool Gather(const GeoBranch* branch, const std::vector<GeoOpenRow>& open, Node& node);
  bool MakeBox(Node& node);
  double LinearBearingRatio(const Node& node, const BearingBox& box) const;
  void Probe(const Node& node, const std::vector<double>& x);
  double Width() const { return m_strip.m_width; }

  CGStripeProblem& m_strip;
  CStabilEnveisRec* m_record;
  CGJordUnderRec* m_soil;
  std::unordered_map<CLastGeoRec*, Effect> m_effects;
  double m_reachBearing = -kInfinity, m_reachSliding = -kInfinity;
};

// The sums are cached per load case, so they must not change while the bound lives. References
// into an unordered_map survive a rehash, which is why Node may keep pointers to the effects.
const Effect* StripBound::EffectOf(CLastGeoRec* loadCase) {
  auto found = m_effects.find(loadCase);
  if (found != m_effects.end()) return &found->second;
  Effect e;
  if (loadCase) {
    const CLastGeoRec::Sums s = loadCase->GetSingleLoadSums();
    e.valid = true;
    e.n = s.vertical;
    // The eccentricity follows from the net moment about edge A, so the positive and negative
    // parts are added.
    e.m = s.momentPlusA + s.momentMinusA;
    e.h = s.horizontal;
  }
  return &m_effects.emplace(loadCase, e).first->second;
}

// The record already carries the rows decided so far, so its present sums are the starting point.
// The branch's own row is added with its factor, and the open rows come in as ranges.
bool StripBound::Gather(const GeoBranch* branch, const std::vector<GeoOpenRow>& open, Node& node) {
  double plusA = 0, minusA = 0;
  m_record->GetEdgeMoments(plusA, minusA);
  m_record->GetForces(node.n, node.h);
  node.m = plusA + minusA;
  if (branch) {
    const Effect* b = EffectOf(branch->loadCase);
    if (!b->valid) return false;
    node.n += branch->factor * b->n, node.m += branch->factor * b->m, node.h += branch->factor * b->h;
  }
  return GatherOpenRows(open, node, [this](CLastGeoRec* loadCase) { return EffectOf(loadCase); });
}

bool StripBound::MakeBox(Node& node) {
  double size = 0, hSize = 0;
  const BoundRange n = LinearBoundRange(
      node, node.n, [](const Effect& e) { return e.n; }, size);
  // Every variant must press on the soil.
  if (!(n.hi < -kBoundRelative * size - kBoundAbsolute)) return false;
  // N is negative downwards, so its upper end gives the least |N|: N from -120 to -80 gives dMin =
  // 80 and dMax = 120.
  node.dMin = -n.hi, node.dMax = -n.lo;
  const BoundRange h = LinearBoundRange(
      node, node.h, [](const Effect& e) { return e.h; }, hSize);
  node.hMax = std::max(std::fabs(h.lo), std::fabs(h.hi)) * (1 + kBoundRelative);
  // e = B/2 + M/|N| and |H|/|N|, ratios of linear sums over |N| = -N.
  const size_t k = node.rows.size();
  std::vector<double> m(k), hRows(k), d(k);
  for (size_t i = 0; i < k; ++i) m[i] = node.rows[i]->m, hRows[i] = node.rows[i]->h, d[i] = -node.rows[i]->n;
  node.vertices.clear();
  const BoundRange t = LinearRatioRange(node.m, m, -node.n, d, node.lo, node.hi, node.dMin, &node.vertices);
  // M is taken about edge A and e from the middle of the footing. B = 1000 mm, N = -100 and M =
  // -40 give e = 0.5 - 0.4 = 0.1 m, and B' = 1000 - 2 * 100 = 800 mm.
  node.effB = EffectiveExtent(Width(), SnapBoundEccentricity({Width() / 2000.0 + t.lo, Width() / 2000.0 + t.hi}));
  const BoundRange s = LinearRatioRange(node.h, hRows, -node.n, d, node.lo, node.hi, node.dMin, &node.vertices);
  node.slope = std::max({s.hi, -s.lo, 0.0});
  // A variant with no effective width left fails its check, and the search has to meet that
  // failure itself.
  return node.effB.lo > 0;
}

// As the pad's: |N| / (atZero - perH |H|) with |H| the larger of +-H, each a
// ratio of linear sums with a positive denominator, over the least B'.
double StripBound::LinearBearingRatio(const Node& node, const BearingBox& box) const {
  double atZero = 0, perH = 0;
  // Infinity stands for no usable bound, so the caller keeps the branch.
  if (!m_soil->LinearLeastBearing(box, m_strip.m_depth, m_strip.m_water, atZero, perH) || !(perH > 0)) return kInfinity;
  const size_t k = node.rows.size();
  std::vector<double> a(k), h(k);
  for (size_t i = 0; i < k; ++i) a[i] = -node.rows[i]->n;
  double most = 0;
  for (double sign : {1.0, -1.0}) {
    for (size_t i = 0; i < k; ++i) h[i] = sign * node.rows[i]->h;
    const double r = MaxRatioOverFallingLine(-node.n, a, atZero, perH, sign * node.h, h, node.lo, node.hi);
    if (r == kInfinity) return kInfinity;
    most = std::max(most, r);
  }
  // The factor 1000 turns B' from mm to metres, and the margins cover the rounding so that the
  // result stays an upper bound.
  return 1000.0 * most / node.effB.lo * (1 + kBoundRelative) * (1 + kBoundRelative);
}

// What one variant reaches, as far as the bound's own arithmetic tells.
void StripBound::Probe(const Node& node, const std::vector<double>& x) {
  double n = node.n, m = node.m, h = node.h, size = std::fabs(n);
  for (size_t i = 0; i < x.size(); ++i) {
    const Effect& e = *node.rows[i];
    n += x[i] * e.n, m += x[i] * e.m, h += x[i] * e.h;
    size += std::fabs(x[i] * e.n);
  }
  if (!(n < -kBoundRelative * size)) return;
  double e = Width() / 2000.0 - m / n;
  // The same snap to a centred load as in FootingEffectiveWidth, so that both arrive at the same
  // B'.
  if (std::fabs(e) < 1e-5) e = 0;
  const double eff = Width() - 2000.0 * std::fabs(e);
  if (eff <= 0) return;
  const BearingResult b = m_soil->BearingOf(n, h, 0, Width(), 0, eff, 0, m_strip.m_depth, m_strip.m_water);
  // A variant with a stopping error raises nothing. The tolerance lowers the value a little, so
  // rounding cannot claim more than the variant reaches.
  if ((b.errors & 0xFF) == 0 && b.capacity > 0)
    m_reachBearing = std::max(m_reachBearing, -1000.0 * n / eff / b.capacity * (1 - kReachTolerance));
  if (b.sliding > 0) m_reachSliding = std::max(m_reachSliding, std::fabs(h) / b.sliding * (1 - kReachTolerance));
}

// False makes MakeStripVariantBound give no bound at all. When the root's box fails, the reached
// values stay at minus infinity and the kept values alone decide.
bool StripBound::Start(const std::vector<GeoOpenRow>& rows) {
  Node root;
  if (!Gather(nullptr, rows, root)) return false;
  if (!MakeBox(root)) return true;  // some variant may fail: no probes
  std::vector<std::vector<double>> probes = root.vertices;
  probes.push_back(root.lo);
  probes.push_back(root.hi);
  for (const std::vector<double>& x : probes) Probe(root, x);
  return true;
}

bool StripBound::CannotChange(const GeoBranch& branch) {
  // A row that moves nothing: its first branch, which the search keeps on
  // equal values, decides the largest values.
  const Effect* row = EffectOf(branch.loadCase);
  if (row->valid && !row->Moves() && branch.second) return true;
  Node node;
  if (!Gather(&branch, branch.open, node) || !MakeBox(node)) return false;
  BearingBox box;
  box.oneWay = true;
  box.nMin = node.dMin, box.nMax = node.dMax, box.hMax = node.hMax, box.slope = node.slope;
  box.effBMin = node.effB.lo, box.effBMax = node.effB.hi;
  double capacity = 0, strength = 0, perN = 0;
  if (!m_soil->LeastBearing(box, Width(), 0.0, m_strip.m_depth, m_strip.m_water, capacity, strength, perN))
    return false;
  // Against the kept value an equal bound is enough, as a tie does not replace it. Against a
  // reached value the bound must be strictly lower, or this branch could hold the very variant
  // that reaches it.
  auto stays = [](double bound, double kept, double reached) { return bound <= kept || bound < reached; };
  // The coarse bound comes first: the greatest |N| on the least B' against the least capacity,
  // even if no single variant combines them. 120 kN/m on 800 mm gives 150 kN/m2, and a capacity of
  // 300 then gives 0.5. LinearBearingRatio ties N and H to the same factors and is tried when this
  // is not enough.
  const double qvMax = 1000.0 * node.dMax / node.effB.lo * (1 + kBoundRelative);
  const float keptBearing = m_record->Value(CStabilEnveisRec::colBearing);
  if (!stays(qvMax / capacity * (1 + kBoundRelative), keptBearing, m_reachBearing) &&
      !stays(LinearBearingRatio(node, box), keptBearing, m_reachBearing))
    return false;
  // The sliding resistance is the smaller of strength and perN * |N|, so the larger ratio counts.
  // Drained soils hand back an infinite strength, which makes the first ratio 0.
  const double s = std::max(node.hMax / strength, node.slope / perN) * (1 + kBoundRelative);
  return stays(s, m_record->Value(CStabilEnveisRec::colSliding), m_reachSliding);
}

}  // namespace

std::unique_ptr<IGeoVariantBound> MakeStripVariantBound(CGStripeProblem& strip, CKombGeoRec* combination,
                                                        CTvxRecord* record, const std::vector<GeoOpenRow>& rows) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  CGJordUnderRec* soil = strip.GetSubsoil();
  // CalcSoilActionOneWay works out bearing and sliding for this combination type alone, so there
  // is nothing to bound for the others.
  if (!combination || !r || !soil || combination->GetType() != GEO_COMBINATION_GEO || !soil->BoundsBearing())
    return nullptr;
  auto bound = std::make_unique<StripBound>(strip, r, soil);
  if (!bound->Start(rows)) return nullptr;
  return bound;
}

std::unique_ptr<IGeoVariantBound> CGStripeProblem::MakeVariantBound(CKombGeoRec* combination, CTvxRecord* record,
                                                                    const std::vector<GeoOpenRow>& rows) {
  return MakeStripVariantBound(*this, combination, record, rows);
}
