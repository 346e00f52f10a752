#include "programs/footings/calculation/strip_variant_bound.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <tuple>
#include <unordered_map>

#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/calculation/section_variant_bound.h"
#include "programs/footings/model/geo_combinations.h"
#include "engine/geotechnics/ground_pressure.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/subsoil.h"
#include "engine/geotechnics/variant_bound_math.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The earlier rows whose twins a bearing branch's variants at the snap's edges are compared with, at most.
constexpr size_t kEdgeTwins = 16;
// The rounds of single and paired flips of the climb near D.3's sliding resistance, at most.
constexpr int kPairRounds = 16;
// The variants about the best on that road each such climb starts from.
constexpr size_t kRoadStarts = 3;
// The roads laid out again about the last one's best, at most.
constexpr int kRoadPasses = 4;
// The rows about the road's best whose flips by three are tried.
constexpr size_t kTripleRows = 40;

// One load case with factor 1 on the soil-pressure record (per metre).
struct Effect {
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
  bool ReadsTakenFirst() const override { return m_neverFails; }

 private:
  // The open rows' terms: |N| (-n), M, H and the factors' ends. A branch's
  // open rows are the end of the combination's (`m_all`): there they are a
  // view of its terms, otherwise kept in `own`.
  struct Terms {
    std::span<const double> n, m, h, lo, hi;
  };
  struct OwnTerms {
    std::vector<double> n, m, h, lo, hi;
  };
  struct Node {
    double n = 0, m = 0, h = 0;
    Terms rows;
    OwnTerms own;
    double dMin = 0, dMax = 0, hMax = 0, slope = 0;
    // The sizes of the terms of |N| and of M (what the road's float sums may differ by grows with them).
    double nSize = 0, mSize = 0, hSize = 0;
    // The range of e (m, not snapped) and of B'.
    BoundRange hRange, e, effB;
    // Where the open rows are the end of the combination's, from its row
    // `from` on: the sums of |N|'s, H's and M's terms from there to the end
    // (null where the rows are the node's own).
    const ColumnTailSums *nTail = nullptr, *hTail = nullptr, *mTail = nullptr;
    size_t from = 0;
    size_t Size() const { return rows.n.size(); }
  };
  const Effect* EffectOf(CLastGeoRec* loadCase);
  bool Gather(const GeoBranch* branch, std::span<const GeoOpenRow> open, Node& node);
  // The box's N, |H| and B' (with `vertices`, the variants the ratios' bounds met).
  bool MakeBox(Node& node, std::vector<std::vector<double>>* vertices) {
    return MakeForces(node) && MakeEccentricity(node, vertices);
  }
  // MakeBox's N, H and the size of M's terms (false where some variant may not press on the soil).
  static bool MakeForces(Node& node);
  // MakeBox's e and B' (a ratio's bound, its costliest part).
  bool MakeEccentricity(Node& node, std::vector<std::vector<double>>* vertices) const;
  // The box's largest |H|/|N| (node.slope).
  void MakeSlope(Node& node, std::vector<std::vector<double>>* vertices);
  // With `rejects` (a test that rejects every value above one it rejects),
  // a rejected value is returned as soon as some variant reaches it.
  double LinearBearingRatio(const Node& node, const BearingBox& box, const std::function<bool(double)>& rejects) const;
  // Whether every variant's bearing ratio stays at or below `target`, its B'
  // followed apart for small and for large |e|.
  // Without a capacity falling with |H| the box's least capacity `least` serves.
  bool SplitBearingStays(const Node& node, const BearingBox& box, double target, double least) const;
  // Whether every variant's bearing ratio stays at or below `target`, the box
  // split where |H| passes `resistance` (the least sliding resistance): below
  // it the capacity's lines, beyond it the box's least capacity `least`
  // with |N| and B' taken together.
  bool ResistanceSplitStays(const Node& node, const BearingBox& box, double target, double least,
                            double resistance) const;
  // Whether every variant's bearing ratio on undrained clay (D.3) stays at
  // or below `target`, each variant's capacity taken at its own share of
  // its sliding resistance and its own B': within the least resistance
  // `resistance` D.3's lines in that share, beyond it the least capacity `least`.
  bool OwnShareBearingStays(const Node& node, double target, double least, double resistance) const;
  // Whether every variant's sliding ratio on undrained clay (D.3), |H| /
  // (B' cu), stays at or below `target`, B' followed with each variant's |N|.
  bool ClaySlidingStays(const Node& node, double target) const;
  // Whether every variant of the branch with |N| of at least `nFloor` has a
  // smaller bearing ratio than its twin, the same variant with the branching
  // row at its other factor (the others stay below the target: TwinFloor).
  // Where the capacity follows |H| / B' alone (ForceBelowCapacity), those
  // variants' |H| is at least `hFloor` (negative: not known).
  bool TwinBearsMore(const Node& node, const GeoBranch& branch, double nFloor, double hFloor);
  // The branch's box as its twins are compared with it (variants of |N| at least `nFloor`).
  BearingTwinBox TwinBoxOf(const Node& node, double nFloor) const {
    return {.width = Width(),
            .n = {node.dMin, node.dMax},
            .e = node.e,
            .h = node.hRange,
            .effB = node.effB,
            .nSize = node.nSize,
            .mSize = node.mSize,
            .nFloor = nFloor};
  }
  // The twin with the row `twinRow` `step` further (BearingTwinTerms).
  static bool TwinTerms(const BearingTwinBox& box, const Effect& twinRow, double step, BearingTwinMove& move) {
    return BearingTwinTerms(box, -step * twinRow.n, step * twinRow.m, step * twinRow.h, move);
  }
  // Whether the twin bears more for the variants whose H lies on `side` of
  // 0, its capacity not rising as |H| / B' grows.
  static bool TwinCapacityCannotRise(const Node& node, const BearingTwinMove& move, double side);
  // The least |N| of a variant of the node whose bearing ratio may pass
  // `target`, the capacity at least `least` and B' at least the node's least.
  static double TwinFloor(const Node& node, double target, double least);
  // The least |H| of the box's variants, less the road's rounding (0 where H may change sign).
  static double LeastForce(const Node& node);
  // How far the road's H may lie from the bound's over the box (its rounding).
  static double ForceMargin(const Node& node) {
    return kBoundRelative * (std::fabs(node.hRange.lo) + std::fabs(node.hRange.hi)) + kBoundAbsolute;
  }
  // Whether the box's H may take the sign (the capacity's ratio for it is needed).
  static bool TakesSign(const Node& node, double sign) { return OneWayTakesSign(node.hRange, sign); }
  // What one variant reaches, as far as the bound's own arithmetic tells
  // (false where it may fail).
  bool Reaches(const Node& node, const std::vector<double>& x, double& bearing, double& sliding) const;
  // Reaches for the variant of the sums N, M and H (`size` the size of N's terms).
  bool ReachesAt(double n, double m, double h, double size, double& bearing, double& sliding) const;
  // On undrained clay (D.3): the variant's ratios less the road's own
  // rounding of its sums (sizes of the terms of |N|, |H| and M given)
  // instead of the fixed tolerance; false where that does not serve.
  bool ReachesUndrained(double n, double m, double h, double sizeN, double sizeH, double sizeM, double& bearing,
                        double& sliding) const;
  void Probe(const Node& node, const std::vector<double>& x);
  // From x, flips of one row and of two rows at once while the bearing ratio
  // rises, until neither raises it; what the end reaches is probed. Returns
  // that ratio, x left at its variant.
  double ClimbInPairs(const Node& node, std::vector<double>& x);
  // The variants that give up the least |N| for each push of H one way (or
  // the other), row by row in the order of |N| given per H; the one of
  // the largest bearing ratio climbs in pairs.
  void ClimbAlongForce(const Node& node);
  // From x, rows flipped one at a time while the bearing (or sliding) ratio
  // rises; what the end reaches is probed.
  void Climb(const Node& node, std::vector<double> x, bool bearing);
  double Width() const { return m_strip.m_width; }
  // The box of loads the subsoil's least capacity is asked for (the slope
  // only where the soil needs it and it was worked out).
  BearingBox BoxOf(const Node& node) const {
    BearingBox box;
    box.oneWay = true;
    box.nMin = node.dMin, box.nMax = node.dMax, box.hMax = node.hMax;
    box.effBMin = node.effB.lo, box.effBMax = node.effB.hi;
    if (m_soil->LeastBearingUsesSlope()) box.slope = node.slope;
    return box;
  }

  CGStripeProblem& m_strip;
  CStabilEnveisRec* m_record;
  CGJordUnderRec* m_soil;
  std::unordered_map<CLastGeoRec*, Effect> m_effects;
  // Every open row of the combination, as at the search's start.
  std::vector<GeoOpenRow> m_allRows;
  // The end of the storage of the list the bound was started with.
  const GeoOpenRow* m_allEnd = nullptr;
  OwnTerms m_all;
  // The combination's columns of |N|, H and M summed from every row to the
  // end, and M/|N|'s passes (a branch's box reads them instead of walking
  // its open rows).
  std::vector<ColumnTailSums> m_nTails, m_hTails, m_mTails;
  TailRatioSums m_eRatio;
  double m_reachBearing = -kInfinity, m_reachSliding = -kInfinity;
  // No variant of the combination can fail: the search reaches every one's turn.
  bool m_neverFails = false;
  // On undrained clay (D.3) the design cu, as LeastBearing's strength B' cu
  // takes it (0 elsewhere). D.3's own tests are asked only where it is > 0.
  double m_clayStrength = 0;
  // The branch being bounded (kept, so that its vectors are not made anew for each branch).
  Node m_node;
  // The sign of H and the capacity's line of ResistanceSplitStays's part
  // that did not stay last (none at first).
  struct ResistancePart {
    double sign = 1;
    size_t line = std::numeric_limits<size_t>::max();
  };
  mutable ResistancePart m_resistanceFailed;
};

const Effect* StripBound::EffectOf(CLastGeoRec* loadCase) {
  auto found = m_effects.find(loadCase);
  if (found != m_effects.end()) return &found->second;
  Effect e;
  if (loadCase) {
    const CLastGeoRec::Sums s = loadCase->GetSingleLoadSums();
    e.valid = true;
    e.n = s.vertical;
    e.m = s.momentPlusA + s.momentMinusA;
    e.h = s.horizontal;
  }
  return &m_effects.emplace(loadCase, e).first->second;
}

bool StripBound::Gather(const GeoBranch* branch, std::span<const GeoOpenRow> open, Node& node) {
  double plusA = 0, minusA = 0;
  m_record->GetEdgeMoments(plusA, minusA);
  m_record->GetForces(node.n, node.h);
  node.m = plusA + minusA;
  if (branch) {
    const Effect* b = EffectOf(branch->loadCase);
    if (!b->valid) return false;
    node.n += branch->factor * b->n, node.m += branch->factor * b->m, node.h += branch->factor * b->h;
  }
  const size_t k = open.size(), all = m_allRows.size();
  // The search's open rows are views of the end of the list the bound was
  // started with (as the pad's): one that ends where it ends is its end.
  bool tail = k <= all;
  const bool sameEnd = tail && m_allEnd && open.data() + k == m_allEnd;
  for (size_t i = 0; tail && !sameEnd && i < k; ++i) {
    const GeoOpenRow& a = open[i];
    const GeoOpenRow& b = m_allRows[all - k + i];
    tail = a.loadCase == b.loadCase && a.lo == b.lo && a.hi == b.hi;
  }
  if (tail) {
    const size_t from = all - k;
    auto view = [&](const std::vector<double>& v) { return std::span<const double>(v).subspan(from, k); };
    node.rows = {view(m_all.n), view(m_all.m), view(m_all.h), view(m_all.lo), view(m_all.hi)};
    node.from = from;
    const bool summed = m_nTails.size() == all + 1;
    node.nTail = summed ? &m_nTails[from] : nullptr;
    node.hTail = summed ? &m_hTails[from] : nullptr;
    node.mTail = summed ? &m_mTails[from] : nullptr;
    return true;
  }
  OwnTerms& own = node.own;
  own.n.clear(), own.m.clear(), own.h.clear(), own.lo.clear(), own.hi.clear();
  for (const GeoOpenRow& row : open) {
    const Effect* e = EffectOf(row.loadCase);
    if (!e->valid) return false;
    own.n.push_back(-e->n), own.m.push_back(e->m), own.h.push_back(e->h);
    own.lo.push_back(row.lo), own.hi.push_back(row.hi);
  }
  node.rows = {own.n, own.m, own.h, own.lo, own.hi};
  node.nTail = node.hTail = node.mTail = nullptr;
  return true;
}

bool StripBound::MakeForces(Node& node) {
  double size = 0, hSize = 0;
  const Terms& t = node.rows;
  auto range = [&](double base, std::span<const double> c, const ColumnTailSums* tail, double& s) {
    return tail ? TailSumRange(base, *tail, s) : LinearSumRange(base, c, t.lo, t.hi, s);
  };
  // |N| = -N (the terms are -n, so its range is N's negated).
  const BoundRange n = range(-node.n, t.n, node.nTail, size);
  // Every variant must press on the soil.
  if (!(n.lo > kBoundRelative * size + kBoundAbsolute)) return false;
  node.dMin = n.lo, node.dMax = n.hi, node.nSize = size;
  const BoundRange h = range(node.h, t.h, node.hTail, hSize);
  node.hSize = hSize;
  node.hMax = std::max(std::fabs(h.lo), std::fabs(h.hi)) * (1 + kBoundRelative);
  node.hRange = h;
  range(node.m, t.m, node.mTail, node.mSize);
  return true;
}

bool StripBound::MakeEccentricity(Node& node, std::vector<std::vector<double>>* vertices) const {
  const Terms& t = node.rows;
  // e = B/2 + M/|N|, a ratio of linear sums over |N| = -N. The variants
  // met are walked to; a branch's box needs only the range.
  const BoundRange e = vertices || !node.nTail
                           ? LinearRatioRange(node.m, t.m, -node.n, t.n, t.lo, t.hi, node.dMin, vertices)
                           : TailRatioRange(node.m, -node.n, m_eRatio, node.from, node.dMin, *node.mTail, *node.nTail);
  node.e = {Width() / 2000.0 + e.lo, Width() / 2000.0 + e.hi};
  node.effB = EffectiveExtent(Width(), SnapBoundEccentricity(node.e));
  return node.effB.lo > 0;
}

void StripBound::MakeSlope(Node& node, std::vector<std::vector<double>>* vertices) {
  // |H|/|N|, a ratio of linear sums too.
  const Terms& t = node.rows;
  const BoundRange s = LinearRatioRange(node.h, t.h, -node.n, t.n, t.lo, t.hi, node.dMin, vertices);
  node.slope = std::max({s.hi, -s.lo, 0.0});
}

double StripBound::LeastForce(const Node& node) {
  const double margin = ForceMargin(node);
  const double least = node.hRange.lo > 0 ? node.hRange.lo : node.hRange.hi < 0 ? -node.hRange.hi : 0.0;
  return std::max(least - margin, 0.0);
}

// As the pad's: |N| / (atZero - perH |H|) with |H| the larger of +-H, each a
// ratio of linear sums with a positive denominator, over the least B'; with
// several lines, the capacity is at least the least of them, so the ratio is
// at most the largest of each line's.
double StripBound::LinearBearingRatio(const Node& node, const BearingBox& box,
                                      const std::function<bool(double)>& rejects) const {
  thread_local std::vector<BearingLine> lines;
  if (!m_soil->LeastBearingLines(box, m_strip.m_depth, m_strip.m_water, LeastForce(node), lines)) return kInfinity;
  const Terms& t = node.rows;
  auto ratio = [&](double most) { return 1000.0 * most / node.effB.lo * (1 + kBoundRelative) * (1 + kBoundRelative); };
  const std::function<bool(double)> rejectsLoad = [&](double v) { return rejects(ratio(v)); };
  double most = 0;
  for (const BearingLine& line : lines) {
    if (!(line.perH > 0)) return kInfinity;
    for (double sign : {1.0, -1.0}) {
      // Where no variant's H has this sign, the other sign's |H| is the load's
      // own and this ratio lies below that one.
      if (!TakesSign(node, sign)) continue;
      // atZero - perH (sign H): the sign goes with perH.
      const double r =
          MaxRatioOverFallingLine(-node.n, t.n, line.atZero, sign * line.perH, node.h, t.h, t.lo, t.hi, &rejectsLoad);
      if (r == kInfinity) return kInfinity;
      most = std::max(most, r);
      if (rejects(ratio(most))) return ratio(most);
    }
  }
  return ratio(most);
}

// The bound above takes the least B' of the whole box for every variant,
// while the variants that reach the largest |N| over the capacity often lie
// near the middle of the box's e range. Split at |e| = eps: where |e| <=
// eps, B' >= W - 2 eps and the ratio is at most (|N| / capacity)max over
// W - 2 eps, which fixes eps for the target; where e >= eps (or <= -eps),
// a half-space g(x) = M + (W/2 - eps) |N| >= 0 (or -(M + (W/2 + eps) |N|)
// >= 0, both linear in the factors), |N| / capacity must stay below lambda =
// target B'min / 1000: |N| - lambda (atZero - perH sign H) < 0 wherever g >=
// 0, shown by a multiple of g that puts the sum below 0 over the whole box.
bool StripBound::SplitBearingStays(const Node& node, const BearingBox& box, double target, double least) const {
  thread_local std::vector<BearingLine> lines;
  if (!m_soil->LeastBearingLines(box, m_strip.m_depth, m_strip.m_water, LeastForce(node), lines) ||
      std::any_of(lines.begin(), lines.end(), [](const BearingLine& l) { return !(l.perH > 0); }))
    lines.assign(1, {least, 0.0});
  if (!(target > 0)) return false;
  for (const BearingLine& line : lines)
    if (!(line.atZero - line.perH * node.hMax > 0)) return false;
  const Terms& t = node.rows;
  const size_t k = node.Size();
  const double pad = (1 + kBoundRelative) * (1 + kBoundRelative), width = Width() / 1000.0;
  double most = 0;
  for (const BearingLine& line : lines)
    for (double sign : {1.0, -1.0}) {
      if (!TakesSign(node, sign)) continue;
      const double r = MaxRatioOverFallingLine(-node.n, t.n, line.atZero, sign * line.perH, node.h, t.h, t.lo, t.hi);
      if (r == kInfinity) return false;
      most = std::max(most, r);
    }
  // B' (mm) = 1000 (W - 2 |e|); eps a little less for the road's rounding of e.
  const double eps = (width - most * pad / target) / 2 - kBoundRelative * width;
  if (!(eps > 0)) return false;
  const double lambda = target * node.effB.lo / (1000.0 * pad);
  thread_local std::vector<double> c, g;
  c.resize(k), g.resize(k);
  for (double side : {1.0, -1.0}) {
    if (side > 0 ? !(node.e.hi > eps) : !(node.e.lo < -eps)) continue;
    const double arm = side > 0 ? width / 2 - eps : width / 2 + eps;
    const double g0 = side * (node.m + arm * -node.n);
    for (size_t i = 0; i < k; ++i) g[i] = side * (t.m[i] + arm * t.n[i]);
    for (const BearingLine& line : lines)
      for (double sign : {1.0, -1.0}) {
        if (!TakesSign(node, sign)) continue;
        const double c0 = -node.n - lambda * (line.atZero - line.perH * sign * node.h);
        for (size_t i = 0; i < k; ++i) c[i] = t.n[i] + lambda * line.perH * sign * t.h[i];
        if (!LinearBelowZeroWhere(c0, c, g0, g, t.lo, t.hi)) return false;
      }
  }
  return true;
}

// Near the sliding resistance the capacity's lines, drawn to A'min cu and
// falling below the least capacity beyond it, are far from the capacity of
// the variants whose |H| passes the resistance, while the least capacity
// (i_c = 0.5) is far from that of the others. Split at sign H = R (R the
// least sliding resistance, where the lines end), each side a half-space
// linear in the factors:
// - where sign H <= R, |N| - lambda (atZero - perH sign H) < 0 for every
//   line, lambda = target B'min / 1000, as the split at |e| = eps shows it;
// - where sign H >= R, the ratio is at most 1000 |N| / (B' least), and
//   |N| <= target least B' / 1000 follows from |N|^2 <= target least |N| B'
//   / 1000, with |N|^2 below its chord (d + dMax) |N| - d dMax (d the least
//   |N| that may pass the target over B'min, or dMin) and |N|
//   B' / 1000 the smaller of -2 M and 2 (W |N| + M) (M about the left edge, W
//   in m: |N| (W - 2 e) and |N| (W + 2 e) with e = W/2 + M/|N|), both linear.
bool StripBound::ResistanceSplitStays(const Node& node, const BearingBox& box, double target, double least,
                                      double resistance) const {
  thread_local std::vector<BearingLine> lines;
  if (!(target > 0) || !(least > 0) || !(resistance > 0) || !(node.hMax > resistance)) return false;
  if (!m_soil->LeastBearingLines(box, m_strip.m_depth, m_strip.m_water, LeastForce(node), lines)) return false;
  const Terms& t = node.rows;
  const size_t k = node.Size();
  const double pad = (1 + kBoundRelative) * (1 + kBoundRelative), width = Width() / 1000.0;
  const double lambda = target * node.effB.lo / (1000.0 * pad), perWidth = target * least / pad;
  // The half-spaces' margin: the road's H may differ from the bound's by its rounding.
  const double margin = ForceMargin(node);
  // A variant of |N| below dLow stays below the target with B'min: the
  // chord is needed from there on only (the closer, the tighter it lies).
  const double dLow = std::max(node.dMin, perWidth * node.effB.lo / 1000.0);
  const double sum = dLow + node.dMax, chord0 = sum * -node.n - dLow * node.dMax;
  // |N| B' / 1000 in its two forms, -2 M (e >= 0) and 2 (W |N| + M) (e < 0),
  // and the least of each over the box.
  thread_local std::vector<double> c, g, w1, w2;
  c.resize(k), g.resize(k), w1.resize(k), w2.resize(k);
  for (size_t i = 0; i < k; ++i)
    w1[i] = OneWayArm(0, width, t.n[i], t.m[i]), w2[i] = OneWayArm(1, width, t.n[i], t.m[i]);
  const double w10 = OneWayArm(0, width, -node.n, node.m), w20 = OneWayArm(1, width, -node.n, node.m);
  double unused = 0;
  const double w1Min = LinearSumRange(w10, w1, t.lo, t.hi, unused).lo;
  const double w2Min = LinearSumRange(w20, w2, t.lo, t.hi, unused).lo;
  // chord - scale (w0 + sum w_i x_i) - other < 0 where g >= 0, other = o0 + oPerH sign H.
  auto below = [&](double scale, double w0, const std::vector<double>& w, double o0, double oPerH, double sign,
                   double g0) {
    for (size_t i = 0; i < k; ++i) c[i] = sum * t.n[i] - scale * w[i] - oPerH * sign * t.h[i];
    return LinearBelowZeroWhere(chord0 - scale * w0 - o0 - oPerH * sign * node.h, c, g0, g, t.lo, t.hi);
  };
  // sign H <= R (g = R + margin - sign H >= 0, made for the sign by
  // `lineHalf`): the line's part.
  auto lineHalf = [&](double sign) {
    for (size_t i = 0; i < k; ++i) g[i] = -sign * t.h[i];
  };
  // The lines of one sign share g, and c + mu g = |N|'s terms + (kappa -
  // mu) sign H's terms with kappa = lambda perH: the best mu of one line
  // is kappa less that of the line before less its mu (`offset`, NaN where
  // not known), a hint (a little beyond, past the turn it lands on) that
  // mostly shows the next line's part after one walk.
  auto lineStays = [&](double sign, const BearingLine& line, double& offset) {
    const double g0 = resistance + margin - sign * node.h;
    const double hTop = std::min(resistance + margin, std::max(sign * node.hRange.lo, sign * node.hRange.hi));
    if (!(line.perH > 0)) return false;
    const double c0 = -node.n - lambda * (line.atZero - line.perH * sign * node.h);
    for (size_t i = 0; i < k; ++i) c[i] = t.n[i] + lambda * line.perH * sign * t.h[i];
    const double kappa = lambda * line.perH;
    const double hint = std::isnan(offset) ? -1.0 : std::max(kappa - offset, 0.0) * (1 + 1e-11);
    double mu = 0;
    const bool stays = LinearBelowZeroWhereNear(hint, c0, c, g0, g, t.lo, t.hi, &mu);
    if (mu > 0) offset = kappa - mu;
    if (stays) return true;
    // B'min apart from |N| is not enough: |N|^2 <= target L |N| B' / 1000
    // with the line's L = a - b sign H >= Lmin and each form w of |N| B' /
    // 1000 at least wMin, L w >= Lmin w + wMin L - Lmin wMin (as (L - Lmin)
    // (w - wMin) >= 0), linear.
    const double lMin = line.atZero - line.perH * hTop;
    if (!(lMin > 0)) return false;
    const double scale = target / pad * lMin;
    for (const auto& [w0, w, wMin] : {std::tuple{w10, &w1, w1Min}, std::tuple{w20, &w2, w2Min}}) {
      // other = target / pad wMin (L - Lmin) = o0 + oPerH sign H.
      const double o0 = target / pad * wMin * (line.atZero - lMin), oPerH = -target / pad * wMin * line.perH;
      if (!below(scale, w0, *w, o0, oPerH, sign, g0)) return false;
    }
    return true;
  };
  // Every part must stay, so their order changes nothing but the cost: the
  // part that did not stay for the branch asked last is asked first. The
  // search's neighbouring branches mostly fail at the same line (the strip
  // of 300 lines on D.3: all 66,838 that failed at a line, at the last line
  // of the second sign), which is then one line asked instead of all of them.
  // (A part that stayed when asked first is not asked again.)
  const ResistancePart first = m_resistanceFailed;
  const bool askedFirst = first.line < lines.size() && TakesSign(node, first.sign);
  const double unknown = std::numeric_limits<double>::quiet_NaN();
  if (askedFirst) {
    lineHalf(first.sign);
    double offset = unknown;
    if (!lineStays(first.sign, lines[first.line], offset)) return false;
  }
  for (double sign : {1.0, -1.0}) {
    if (!TakesSign(node, sign)) continue;
    lineHalf(sign);
    double offset = unknown;
    for (size_t j = 0; j < lines.size(); ++j)
      if (!(askedFirst && sign == first.sign && j == first.line) && !lineStays(sign, lines[j], offset)) {
        m_resistanceFailed = {sign, j};
        return false;
      }
    // sign H >= R (g = sign H - R + margin >= 0): |N| and B' together.
    for (size_t i = 0; i < k; ++i) g[i] = sign * t.h[i];
    const double g0 = sign * node.h - resistance + margin;
    if (!below(perWidth, w10, w1, 0.0, 0.0, sign, g0) || !below(perWidth, w20, w2, 0.0, 0.0, sign, g0)) return false;
  }
  return true;
}

// The bounds above take every variant's capacity from the box's least B'
// (their lines in |H| are drawn to B'min cu), while near the top of the
// search the variants of the largest ratio have a wider B' and an |H| within
// their own resistance, or lie beyond it with i_c = 0.5. One way, with w =
// |N| B' / 1000 (the smaller of -2 M and 2 (W |N| + M), each linear), the
// ratio is |N|^2 / (w q(s)), s = |H| / (B' cu / 1000) = |H| |N| / (w cu) the
// variant's own share of its resistance, and q(s) is at least the least of
// D.3's lines a_j - f_j s (i_c concave in s; |H| <= 0.4 |N|). Split at sign
// H = R (R = B'min cu, so that s <= 1 below it):
// - where sign H <= R, the ratio stays at or below t where |N|^2 - t a_j w
//   + t f_j |H| |N| / cu <= 0 for every line: |N|^2 below its chord from d
//   (below which B'min and the least capacity show it) to |N|max, |H| |N|
//   below the plane u v <= umax v + vmin (u - umax), both linear, and the
//   road's rounding of |N|, H and M as margins (as ClaySlidingStays');
// - where sign H >= R, |N|^2 <= t least w as in ResistanceSplitStays.
// Each is a linear test over the box where a half-space holds, whose
// largest the continuous box reaches with one row between its factors: where
// that leaves it open, the test is asked of the variants alone (every row at
// one of its factors), a knapsack of kVariantKnapsackNodes branches at most.
bool StripBound::OwnShareBearingStays(const Node& node, double target, double least, double resistance) const {
  auto* clay = DynamicDowncast<CGUdrenUnderRec>(m_soil);
  if (!clay || !(target > 0) || !(least > 0) || !(resistance > 0)) return false;
  const double cu = clay->GetDesignValue(CGLeireUnderRec::colUndrained, true);
  const double gamma = clay->GetDesignValue(CGLeireUnderRec::colWeight, true);
  if (!(cu > 0)) return false;
  const Terms& t = node.rows;
  const size_t k = node.Size();
  // The road's sums within 8 kTwinRoadRelative of their terms' sizes, the
  // ratio's own few operations within 1e-10.
  const double relative = 8 * kTwinRoadRelative, own = 1e-10;
  const double scale = target / ((1 + own) * (1 + own)), width = Width() / 1000.0;
  const double hRound = relative * node.hSize + kBoundAbsolute, nRound = relative * node.nSize + kBoundAbsolute;
  const double mRound = 2 * (relative * (node.mSize + width * node.nSize) + kBoundAbsolute);
  const double vMin = node.dMin - nRound, vMax = node.dMax + nRound;
  if (!(vMin > 0)) return false;
  // The road's B' at least the box's least less its move of e (m): (dM + |M / |N|| d|N|) / |N|.
  const double eMove = (mRound / 2 + (std::fabs(node.e.lo) + std::fabs(node.e.hi) + width) * nRound) / vMin;
  const double bLeast = node.effB.lo - 2000.0 * eMove;
  if (!(bLeast > 0)) return false;
  // A variant of |N| below dLow stays below the target with B'min and the
  // least capacity (ResistanceSplitStays' arithmetic): the chord from there.
  const double pad = (1 + kBoundRelative) * (1 + kBoundRelative), perWidth = target * least / pad;
  const double dLow = std::max(node.dMin, perWidth * node.effB.lo / 1000.0);
  const double margin = ForceMargin(node);
  thread_local std::vector<double> c, g, w1, w2;
  thread_local std::vector<BearingLine> lines;
  c.resize(k), g.resize(k), w1.resize(k), w2.resize(k);
  for (size_t i = 0; i < k; ++i)
    w1[i] = OneWayArm(0, width, t.n[i], t.m[i]), w2[i] = OneWayArm(1, width, t.n[i], t.m[i]);
  const double w10 = OneWayArm(0, width, -node.n, node.m), w20 = OneWayArm(1, width, -node.n, node.m);
  // perV |N| - perW w + perU sign H + c00 < 0 where g0 + g >= 0, for both forms of w.
  auto below = [&](double perV, double perW, double perU, double c00, double sign, double g0) {
    for (const auto& [w0, w] : {std::pair{w10, &w1}, std::pair{w20, &w2}}) {
      for (size_t i = 0; i < k; ++i) c[i] = perV * t.n[i] - perW * (*w)[i] + perU * sign * t.h[i];
      const double c0 = perV * -node.n - perW * w0 + perU * sign * node.h + c00;
      if (!LinearBelowZeroWhereOnVariants(c0, c, g0, g, t.lo, t.hi, kVariantKnapsackNodes)) return false;
    }
    return true;
  };
  // The least share of any variant: its least |H| over the whole width.
  const double sLeast = std::max(LeastForce(node) - hRound, 0.0) / (width * cu);
  auto top = [&](double sign) { return std::max(sign * node.hRange.lo, sign * node.hRange.hi) + margin; };
  // sign H >= R (g = sign H - R + margin >= 0): the least capacity. Asked
  // first: where a branch stays open, it is mostly here.
  for (double sign : {1.0, -1.0}) {
    if (!TakesSign(node, sign) || !(top(sign) > resistance - margin)) continue;
    for (size_t i = 0; i < k; ++i) g[i] = sign * t.h[i];
    if (!below(dLow + node.dMax, perWidth, 0.0, -dLow * node.dMax, sign, sign * node.h - resistance + margin))
      return false;
  }
  for (double sign : {1.0, -1.0}) {
    if (!TakesSign(node, sign)) continue;
    // sign H <= R (g = R + margin - sign H >= 0): the lines in the share.
    const double uMax = std::min(resistance + margin, top(sign));
    if (!(uMax + hRound <= 0.4 * vMin)) return false;
    const double sMost = std::min(1.0, (uMax + hRound) / (bLeast / 1000.0 * cu));
    if (!(sLeast < sMost) || !UndrainedD3ShareLines(cu, gamma, m_strip.m_depth, sLeast, sMost, 8, lines)) return false;
    for (size_t i = 0; i < k; ++i) g[i] = -sign * t.h[i];
    for (const BearingLine& line : lines) {
      // chord - t a w + t f / cu (uMax v + vMin u - uMax vMin), with the
      // road's (v + dv)^2, w - dw and (u + du) (v + dv).
      const double perU = scale * line.perH / cu;
      const double round = OwnShareRounding(nRound, vMax, scale * line.atZero * mRound, perU, hRound, uMax);
      const double c00 = -dLow * node.dMax - perU * uMax * vMin + round;
      if (!below(dLow + node.dMax + perU * uMax, scale * line.atZero, perU * vMin, c00, sign,
                 resistance + margin - sign * node.h))
        return false;
    }
  }
  return true;
}

// On undrained clay the sliding resistance within 0.4 |N| is B' cu, and
// the plain bound takes the box's largest |H| over its least B', while the
// variants of the largest |H| are not those of the least B' (the rows
// without a horizontal force move only e): UndrainedSlidingStays follows
// each variant's own B'. The variants of the largest ratio differ by
// millionths in B' alone, so the road's sums are taken within 8
// kTwinRoadRelative of the sizes of their terms (the twins' rule).
bool StripBound::ClaySlidingStays(const Node& node, double target) const {
  auto* clay = DynamicDowncast<CGUdrenUnderRec>(m_soil);
  if (!clay || !(target > 0)) return false;
  const double cu = clay->GetDesignValue(CGLeireUnderRec::colUndrained, true);
  const Terms& t = node.rows;
  const OneWayLoadSums sums{.width = Width(),
                            .n0 = -node.n,
                            .m0 = node.m,
                            .h0 = node.h,
                            .n = t.n,
                            .m = t.m,
                            .h = t.h,
                            .lo = t.lo,
                            .hi = t.hi,
                            .nMin = node.dMin,
                            .hRange = node.hRange,
                            .nSize = node.nSize,
                            .mSize = node.mSize,
                            .hSize = node.hSize};
  return UndrainedSlidingStays(sums, cu, target, 8 * kTwinRoadRelative);
}

// A variant x and its twin x' (the row's other factor): where the twin's
// ratio is larger by more than the road's rounding (BearingTwinBearsMore's
// arithmetic), no variant of the branch is the largest.
bool StripBound::TwinBearsMore(const Node& node, const GeoBranch& branch, double nFloor, double hFloor) {
  const Effect* own = EffectOf(branch.loadCase);
  const double ownStep = branch.otherFactor - branch.factor;
  const BearingTwinBox box = TwinBoxOf(node, nFloor);
  const BearingBox soil = BoxOf(node);
  const std::function<bool(const BearingBox&, BearingLogSlopes&)> slopesOf = [&](const BearingBox& both,
                                                                                 BearingLogSlopes& slopes) {
    return m_soil->LogBearingSlopes(both, m_strip.m_depth, m_strip.m_water, slopes);
  };
  auto stepOf = [](const Effect& row, double step) {
    return BearingTwinStep{-step * row.n, step * row.m, step * row.h};
  };
  thread_local std::vector<BearingTwinStep> steps;
  steps.clear();
  if (own->valid) steps.push_back(stepOf(*own, ownStep));
  // A row before it at its first factor: its twin lies in that row's second
  // branch, which the search is sure to reach where no variant fails. The
  // heaviest two such rows move the ratio most; lighter ones may show the
  // variants at the snap's edges, where a twin whose e moves outwards is needed.
  size_t whole = steps.size();
  if (m_neverFails) {
    thread_local std::vector<std::pair<double, BearingTwinStep>> earlier;
    earlier.clear();
    for (const GeoOpenRow& r : branch.takenFirst)
      if (const Effect* e = EffectOf(r.loadCase); e->valid && e->n != 0)
        earlier.push_back({-e->n * (r.hi - r.lo), stepOf(*e, r.hi - r.lo)});
    const size_t asked = std::min(earlier.size(), kEdgeTwins);
    std::partial_sort(earlier.begin(), earlier.begin() + asked, earlier.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < asked; ++i) steps.push_back(earlier[i].second);
    whole += std::min(asked, size_t{2});
    // Every such row that adds to |N| at its second factor at once: that
    // twin lies in the second branch of the first of them, which comes later
    // too. Light rows each gain less than a twin falling within the snap of
    // e may cost; together they gain more.
    BearingTwinStep together;
    size_t joined = 0;
    for (const auto& [dN, step] : earlier)
      if (dN > 0) together.dN += step.dN, together.dM += step.dM, together.dH += step.dH, ++joined;
    if (joined > 1) steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(whole++), together);
  }
  if (BearingTwinsBearMore(box, steps, whole, soil, slopesOf)) return true;
  // Where the capacity follows |H| / B' alone (D.3), its slopes grow without
  // bound near the sliding resistance, but it does not rise where |H| / B'
  // does not fall: the variants asked about (|H| >= hFloor) on each side of
  // H = 0 are shown by a twin whose H pushes further that way, the own row
  // or, where no variant fails, any row taken in at its first factor.
  if (!(hFloor >= 0)) return false;
  const double margin = ForceMargin(node);
  BearingTwinMove move;
  for (double side : {1.0, -1.0}) {
    if (side > 0 ? node.hRange.hi + margin < hFloor : node.hRange.lo - margin > -hFloor) continue;
    bool shown = own->valid && TwinTerms(box, *own, ownStep, move) && TwinCapacityCannotRise(node, move, side);
    for (size_t i = 0; !shown && m_neverFails && i < branch.takenFirst.size(); ++i) {
      const GeoOpenRow& r = branch.takenFirst[i];
      const Effect* e = EffectOf(r.loadCase);
      shown = e->valid && TwinTerms(box, *e, r.hi - r.lo, move) && TwinCapacityCannotRise(node, move, side);
    }
    if (!shown) return false;
  }
  return true;
}

// A variant's ratio is at most 1000 |N| / (B'min least) (the plain bound's
// arithmetic, with its margins), so one that passes the target presses with
// |N| > target B'min least / 1000. Near the search's top the box's least
// |N| lies far below that (the example strip of 100 lines: target 22.04,
// B'min 1571.6 mm, least 440 kPa: 22.04 x 1.5716 x 440 = 15,240 kN/m
// against 3,762 at the box's corner, 15,838 at its largest), and the
// twin's terms (the move of e, the capacity's slopes) shrink with it.
double StripBound::TwinFloor(const Node& node, double target, double least) {
  const double pad = (1 + kBoundRelative) * (1 + kBoundRelative);
  return target > 0 && least > 0 ? target * node.effB.lo * least / (1000.0 * pad) : 0.0;
}

// The capacity is f(s), s = |H| / B' (cu a constant), f not rising, for
// every load with |H| <= 0.4 |N| (beyond B' cu, i_c is 0.5). For the
// variants of the box whose H lies on `side` of 0, a twin whose H pushes
// further that way by |dH| has s' >= s where |dH| / |H| >= riseB / B', which
// |dH| / |H|max >= riseB / B'min shows: its capacity is not larger, and its
// ratio larger where |N| gains more than B' does.
bool StripBound::TwinCapacityCannotRise(const Node& node, const BearingTwinMove& t, double side) {
  if (t.none) return true;
  if (!(t.load - t.width > t.rounding) || !(side * t.dH > 0)) return false;
  if (!(node.hMax + std::fabs(t.dH) <= 0.4 * t.nLeast)) return false;
  const double margin = ForceMargin(node);
  const double most = std::max(side > 0 ? node.hRange.hi : -node.hRange.lo, 0.0) + margin;
  return std::fabs(t.dH) * t.bLeast >= t.riseB * most;
}

// What one variant reaches, as far as the bound's own arithmetic tells.
bool StripBound::Reaches(const Node& node, const std::vector<double>& x, double& bearing, double& sliding) const {
  const Terms& t = node.rows;
  double n = node.n, m = node.m, h = node.h, size = std::fabs(n);
  for (size_t i = 0; i < x.size(); ++i) {
    n -= x[i] * t.n[i], m += x[i] * t.m[i], h += x[i] * t.h[i];
    size += std::fabs(x[i] * t.n[i]);
  }
  return ReachesAt(n, m, h, size, bearing, sliding);
}

bool StripBound::ReachesAt(double n, double m, double h, double size, double& bearing, double& sliding) const {
  bearing = sliding = -kInfinity;
  if (!(n < -kBoundRelative * size)) return false;
  const double e = SnapEccentricity(Width() / 2000.0 - m / n);
  const double eff = Width() - 2000.0 * std::fabs(e);
  if (eff <= 0) return false;
  const BearingResult b = m_soil->BearingOf(n, h, 0, Width(), 0, eff, 0, m_strip.m_depth, m_strip.m_water);
  if ((b.errors & 0xFF) == 0 && b.capacity > 0) bearing = -1000.0 * n / eff / b.capacity * (1 - kReachTolerance);
  if (b.sliding > 0) sliding = std::fabs(h) / b.sliding * (1 - kReachTolerance);
  return true;
}

// The road's ratios of a variant come from sums of the same rows' effects
// taken in another order (RoadLoadRangeOf), worked out again with each input
// moved the way that lowers them (UndrainedRoadRatios).
bool StripBound::ReachesUndrained(double n, double m, double h, double sizeN, double sizeH, double sizeM,
                                  double& bearing, double& sliding) const {
  auto* clay = DynamicDowncast<CGUdrenUnderRec>(m_soil);
  RoadLoadRange road;
  if (!clay || !RoadLoadRangeOf(-n, std::fabs(h), m, sizeN, sizeH, sizeM, road)) return false;
  const double cu = clay->GetDesignValue(CGLeireUnderRec::colUndrained, true);
  return UndrainedRoadRatios(
      Width(), cu, n, m, h, road,
      [&](double nSigned, double hSigned, double effB) {
        return m_soil->BearingOf(nSigned, hSigned, 0, Width(), 0, effB, 0, m_strip.m_depth, m_strip.m_water);
      },
      bearing, sliding);
}

void StripBound::Probe(const Node& node, const std::vector<double>& x) {
  double bearing = 0, sliding = 0;
  if (!Reaches(node, x, bearing, sliding)) return;
  // On D.3 the variants near the largest ratios differ by a few millionths:
  // the fixed tolerance would hold what is reached that far below them.
  if (double b = 0, s = 0; m_clayStrength > 0) {
    const Terms& t = node.rows;
    double n = node.n, m = node.m, h = node.h;
    double sizeN = std::fabs(n), sizeH = std::fabs(h), sizeM = std::fabs(m);
    for (size_t i = 0; i < x.size(); ++i) {
      n -= x[i] * t.n[i], m += x[i] * t.m[i], h += x[i] * t.h[i];
      sizeN += std::fabs(x[i] * t.n[i]), sizeH += std::fabs(x[i] * t.h[i]), sizeM += std::fabs(x[i] * t.m[i]);
    }
    if (ReachesUndrained(n, m, h, sizeN, sizeH, sizeM, b, s)) {
      // Where the variant's own check fails, it stays so.
      if (bearing > -kInfinity) bearing = std::max(bearing, b);
      if (sliding > -kInfinity) sliding = std::max(sliding, s);
    }
  }
  m_reachBearing = std::max(m_reachBearing, bearing);
  m_reachSliding = std::max(m_reachSliding, sliding);
}

void StripBound::Climb(const Node& node, std::vector<double> x, bool bearing) {
  auto of = [&](const std::vector<double>& v) {
    double b = 0, s = 0;
    Reaches(node, v, b, s);
    return bearing ? b : s;
  };
  ClimbBetween(x, node.rows.lo, node.rows.hi, of);
  Probe(node, x);
}

// Near the sliding resistance on D.3 the variant of the largest ratio
// trades rows of |N| against the force that takes it beyond the
// resistance: flipping one row at a time stops where a row must leave
// and another come in together (a row-by-row climb of the strip of 150
// lines ends 1.3 % below the largest ratio). The pairs are tried at the
// running sums, each a few additions and the capacity.
double StripBound::ClimbInPairs(const Node& node, std::vector<double>& x) {
  const Terms& t = node.rows;
  const size_t k = x.size();
  double n = node.n, m = node.m, h = node.h, size = std::fabs(n);
  for (size_t i = 0; i < k; ++i) {
    n -= x[i] * t.n[i], m += x[i] * t.m[i], h += x[i] * t.h[i];
    size += std::max(std::fabs(t.lo[i] * t.n[i]), std::fabs(t.hi[i] * t.n[i]));
  }
  auto ratio = [&](double dn, double dm, double dh) {
    double b = 0, s = 0;
    ReachesAt(n - dn, m + dm, h + dh, size, b, s);
    return b;
  };
  // The step of row i to its other factor.
  auto step = [&](size_t i) { return (x[i] == t.lo[i] ? t.hi[i] : t.lo[i]) - x[i]; };
  auto flip = [&](size_t i) {
    const double d = step(i);
    n -= d * t.n[i], m += d * t.m[i], h += d * t.h[i];
    x[i] = x[i] == t.lo[i] ? t.hi[i] : t.lo[i];
  };
  double best = ratio(0, 0, 0);
  for (int round = 0; round < kPairRounds; ++round) {
    bool rose = false;
    for (size_t i = 0; i < k; ++i) {
      if (t.lo[i] == t.hi[i]) continue;
      const double di = step(i);
      if (const double v = ratio(di * t.n[i], di * t.m[i], di * t.h[i]); v > best) flip(i), best = v, rose = true;
    }
    for (size_t i = 0; i < k; ++i) {
      if (t.lo[i] == t.hi[i]) continue;
      for (size_t j = i + 1; j < k; ++j) {
        if (t.lo[j] == t.hi[j]) continue;
        const double di = step(i), dj = step(j);
        const double v = ratio(di * t.n[i] + dj * t.n[j], di * t.m[i] + dj * t.m[j], di * t.h[i] + dj * t.h[j]);
        if (v > best) flip(i), flip(j), best = v, rose = true;
      }
    }
    if (!rose) break;
  }
  Probe(node, x);
  return best;
}

// Beyond the resistance the ratio is the pressure over the least capacity,
// so the largest lies where H has just passed B' cu with the least |N|
// given for it: the rows whose two factors trade |N| against H are moved
// one by one, cheapest |N| per H first (the linear programme's road), and
// every variant on the way is weighed.
void StripBound::ClimbAlongForce(const Node& node) {
  auto* clay = DynamicDowncast<CGUdrenUnderRec>(m_soil);
  if (!clay) return;
  const double cu = clay->GetDesignValue(CGLeireUnderRec::colUndrained, true);
  const Terms& t = node.rows;
  const size_t k = node.Size();
  std::vector<double> x(k), start(k), roadStart;
  std::vector<std::pair<double, size_t>> moves, road;
  double size = std::fabs(node.n);
  for (size_t i = 0; i < k; ++i) size += std::max(std::fabs(t.lo[i] * t.n[i]), std::fabs(t.hi[i] * t.n[i]));
  for (double sign : {1.0, -1.0}) {
    // Each row's gain in |N| / B' and its push of sign H - cu B' / 1000 (the
    // slack beyond the resistance), linear about a point, at first the
    // variant of the largest |N|, then the road's best, until that stays.
    double pointN = 0, pointE = 0, pointB = Width();
    for (size_t i = 0; i < k; ++i) x[i] = t.n[i] > 0 ? t.hi[i] : t.lo[i];
    // The last road laid out whole, and the place of its best.
    road.clear();
    size_t mostAt = 0;
    bool laid = false;
    for (int pass = 0; pass < kRoadPasses; ++pass) {
      double n = node.n, m = node.m, h = node.h;
      for (size_t i = 0; i < k; ++i) n -= x[i] * t.n[i], m += x[i] * t.m[i], h += x[i] * t.h[i];
      if (!(n < 0)) break;
      pointN = -n, pointE = Width() / 2000.0 + m / pointN, pointB = Width() - 2000.0 * std::fabs(pointE);
      if (!(pointB > 0)) break;
      const double turn = pointE < 0 ? -1.0 : 1.0;
      n = node.n, m = node.m, h = node.h;
      moves.clear();
      for (size_t i = 0; i < k; ++i) {
        const double d = t.hi[i] - t.lo[i];
        const double dB = -2000.0 * turn * (d * t.m[i] - pointE * d * t.n[i]) / pointN;
        const double gain = d * t.n[i] / pointN - dB / pointB, push = sign * d * t.h[i] - cu * dB / 1000.0;
        start[i] = gain > 0 || (gain == 0 && push > 0) ? t.hi[i] : t.lo[i];
        if ((gain > 0 && push < 0) || (gain < 0 && push > 0)) moves.push_back({std::fabs(gain) / std::fabs(push), i});
        n -= start[i] * t.n[i], m += start[i] * t.m[i], h += start[i] * t.h[i];
      }
      std::sort(moves.begin(), moves.end());
      double most = -kInfinity, b = 0, unused = 0;
      size_t at = 0;
      ReachesAt(n, m, h, size, b, unused);
      if (b > most) most = b;
      for (size_t j = 0; j < moves.size(); ++j) {
        const size_t i = moves[j].second;
        const double d = (start[i] == t.hi[i] ? t.lo[i] : t.hi[i]) - start[i];
        n -= d * t.n[i], m += d * t.m[i], h += d * t.h[i];
        ReachesAt(n, m, h, size, b, unused);
        if (b > most) most = b, at = j + 1;
      }
      if (!(most > -kInfinity)) break;
      laid = true, roadStart = start, road = moves, mostAt = at;
      std::vector<double> best = start;
      for (size_t j = 0; j < mostAt; ++j) {
        const size_t i = moves[j].second;
        best[i] = best[i] == t.hi[i] ? t.lo[i] : t.hi[i];
      }
      const bool same = best == x;
      x = best;
      if (same) break;
    }
    // The climbs start from the road's best and its neighbours along the road.
    if (!laid) {
      Probe(node, x);
      ClimbInPairs(node, x);
      continue;
    }
    const size_t from = mostAt > kRoadStarts / 2 ? mostAt - kRoadStarts / 2 : 0;
    std::vector<double> y = roadStart;
    for (size_t j = 0; j < from; ++j) {
      const size_t i = road[j].second;
      y[i] = y[i] == t.hi[i] ? t.lo[i] : t.hi[i];
    }
    double top = -kInfinity;
    std::vector<double> topX;
    for (size_t at = from; at < from + kRoadStarts && at <= road.size(); ++at) {
      if (at > from) {
        const size_t i = road[at - 1].second;
        y[i] = y[i] == t.hi[i] ? t.lo[i] : t.hi[i];
      }
      Probe(node, y);
      std::vector<double> z = y;
      if (const double v = ClimbInPairs(node, z); v > top) top = v, topX = z;
    }
    // Flips of three of the rows about the road's best (those the road moved
    // last or would move next), then the pairs again, while the ratio rises.
    const size_t lo = mostAt > kTripleRows / 2 ? mostAt - kTripleRows / 2 : 0;
    const size_t hi = std::min(road.size(), lo + kTripleRows);
    for (int round = 0; round < kPairRounds && top > -kInfinity; ++round) {
      double n = node.n, m = node.m, h = node.h;
      for (size_t i = 0; i < k; ++i) n -= topX[i] * t.n[i], m += topX[i] * t.m[i], h += topX[i] * t.h[i];
      auto d = [&](size_t i) { return (topX[i] == t.lo[i] ? t.hi[i] : t.lo[i]) - topX[i]; };
      bool rose = false;
      for (size_t a = lo; a < hi && !rose; ++a)
        for (size_t b = a + 1; b < hi && !rose; ++b)
          for (size_t c = b + 1; c < hi && !rose; ++c) {
            const size_t i = road[a].second, j = road[b].second, l = road[c].second;
            const double di = d(i), dj = d(j), dl = d(l);
            double v = 0, unused = 0;
            ReachesAt(n - di * t.n[i] - dj * t.n[j] - dl * t.n[l], m + di * t.m[i] + dj * t.m[j] + dl * t.m[l],
                      h + di * t.h[i] + dj * t.h[j] + dl * t.h[l], size, v, unused);
            if (v > top) {
              for (size_t r : {i, j, l}) topX[r] = topX[r] == t.lo[r] ? t.hi[r] : t.lo[r];
              top = std::max(v, ClimbInPairs(node, topX));
              rose = true;
            }
          }
      if (!rose) break;
    }
  }
}

bool StripBound::Start(const std::vector<GeoOpenRow>& rows) {
  if (DynamicDowncast<CGUdrenUnderRec>(m_soil))
    m_clayStrength = m_soil->GetDesignValue(CGLeireUnderRec::colUndrained, true);
  Node root;
  if (!Gather(nullptr, rows, root)) return false;
  m_allRows = rows;
  m_allEnd = rows.data() + rows.size();
  m_all = root.own;
  ColumnTailSumsOf(m_all.n, m_all.lo, m_all.hi, m_nTails);
  ColumnTailSumsOf(m_all.h, m_all.lo, m_all.hi, m_hTails);
  ColumnTailSumsOf(m_all.m, m_all.lo, m_all.hi, m_mTails);
  m_eRatio.Build(m_all.m, m_all.n, m_all.lo, m_all.hi);
  std::vector<std::vector<double>> probes;
  if (!MakeBox(root, &probes)) return true;  // some variant may fail: no probes
  MakeSlope(root, &probes);
  // A variant's ratio closes branches only if the search reaches that
  // variant: the search ends at the first variant that fails, so where some
  // variant may fail (on Janbu's sand: need more roughness than the sand
  // mobilises) nothing is probed.
  double capacity = 0, strength = 0, perN = 0;
  if (!m_soil->LeastBearing(BoxOf(root), Width(), 0.0, m_strip.m_depth, m_strip.m_water, capacity, strength, perN))
    return true;
  m_neverFails = true;
  probes.push_back(root.own.lo);
  probes.push_back(root.own.hi);
  for (const std::vector<double>& x : probes) Probe(root, x);
  // The probes' best, each row flipped in turn while the ratio rises: a
  // variant near the largest ratio, which lets branches close from the start.
  ClimbFromBestProbes(
      probes, [&](const std::vector<double>& x, double& b, double& s) { Reaches(root, x, b, s); },
      [&](const std::vector<double>& x, bool bearing) { Climb(root, x, bearing); });
  // On D.3 the largest ratio lies near the sliding resistance (ClimbAlongForce).
  if (DynamicDowncast<CGUdrenUnderRec>(m_soil)) ClimbAlongForce(root);
  return true;
}

bool StripBound::CannotChange(const GeoBranch& branch) {
  // A row that moves nothing: its first branch, which the search keeps on
  // equal values, decides the largest values.
  const Effect* row = EffectOf(branch.loadCase);
  if (row->valid && !row->Moves() && branch.second) return true;
  Node& node = m_node;
  if (!Gather(&branch, branch.open, node) || !MakeBox(node, nullptr)) return false;
  auto stays = [](double bound, double kept, double reached) { return BoundRatioStays(bound, kept, reached); };
  // The sliding ratio |H| / min(strength, perN |N|) is the larger of
  // |H|/strength and (|H|/|N|)/perN: each must stay.
  const float keptSliding = m_record->Value(CStabilEnveisRec::colSliding);
  // The target of the sliding ratio's own bounds, as the bearing's below.
  const double slidingTarget = SearchTarget(keptSliding, m_reachSliding);
  auto slidingStays = [&](double strength) {
    return stays(node.hMax / strength * (1 + kBoundRelative), keptSliding, m_reachSliding) ||
           (stays(slidingTarget, keptSliding, m_reachSliding) && ClaySlidingStays(node, slidingTarget));
  };
  // On D.3 the strength is B'min cu, worked out as LeastBearing does: many
  // branches stay open on the sliding ratio, and asked before the capacity
  // they do not pay for it.
  if (m_clayStrength > 0 && !slidingStays(node.effB.lo / 1000.0 * m_clayStrength)) return false;
  // The ratios' bounds cost the most: the cheap tests come first, and the
  // slope is worked out before the capacity only where the capacity needs it.
  const bool slopeFirst = m_soil->LeastBearingUsesSlope();
  if (slopeFirst) MakeSlope(node, nullptr);
  BearingBox box = BoxOf(node);
  double capacity = 0, strength = 0, perN = 0;
  if (!m_soil->LeastBearing(box, Width(), 0.0, m_strip.m_depth, m_strip.m_water, capacity, strength, perN))
    return false;
  if (!(m_clayStrength > 0) && !slidingStays(strength)) return false;
  const double qvMax = 1000.0 * node.dMax / node.effB.lo * (1 + kBoundRelative);
  const float keptBearing = m_record->Value(CStabilEnveisRec::colBearing);
  auto bears = [&](double u) { return stays(u, keptBearing, m_reachBearing); };
  // The split bound's target: at most the kept ratio, or below one some
  // variant reaches (not past 1 before the kept ratio is: the warning).
  const double target = SearchTarget(keptBearing, m_reachBearing);
  double plainBearing = qvMax / capacity * (1 + kBoundRelative);
  // The box's largest |H|/|N| may raise the least capacity (its inclination
  // goes with the variant's own |N|): worked out where the bearing is not yet shown.
  bool sloped = slopeFirst;
  if (!bears(plainBearing) && !sloped && m_soil->LeastBearingReadsSlope()) {
    MakeSlope(node, nullptr);
    sloped = true;
    box.slope = node.slope;
    double steeper = 0, unused = 0, unusedPerN = 0;
    if (m_soil->LeastBearing(box, Width(), 0.0, m_strip.m_depth, m_strip.m_water, steeper, unused, unusedPerN) &&
        steeper > capacity)
      capacity = steeper, plainBearing = qvMax / steeper * (1 + kBoundRelative);
  }
  // A ratio above 1 warns with the first variant that keeps it: the twin's
  // larger ratio passes this branch over only where that cannot move.
  // The twin is asked only about variants that may pass the target.
  auto twin = [&] {
    if (!(keptBearing > 1 || plainBearing <= 1) || bears(plainBearing)) return false;
    // A variant that passes the target has a capacity below 1000 |N|max / (B'min target) (with the plain bound's
    // margins).
    double hFloor = -1;
    if (target > 0) {
      const double pad = (1 + kBoundRelative) * (1 + kBoundRelative);
      const double below = 1000.0 * node.dMax * pad / (node.effB.lo * target);
      if (!m_soil->ForceBelowCapacity(box, m_strip.m_depth, m_strip.m_water, below, hFloor)) hFloor = -1;
    }
    return TwinBearsMore(node, branch, TwinFloor(node, target, capacity), hFloor);
  };
  // On D.3 each variant's own share of its resistance closes most of what
  // the splits below would, at less cost: asked before them.
  if (!bears(plainBearing) && !twin() && !bears(LinearBearingRatio(node, box, [&](double u) { return !bears(u); })) &&
      !(m_clayStrength > 0 && OwnShareBearingStays(node, target, capacity, strength)) &&
      !ResistanceSplitStays(node, box, target, capacity, strength) && !SplitBearingStays(node, box, target, capacity))
    return false;
  auto slides = [&](double slope) { return !stays(slope / perN * (1 + kBoundRelative), keptSliding, m_reachSliding); };
  if (sloped) return !slides(node.slope);
  // |H|/|N| is at most |H|max / |N|min: where that stays, the ratio's own
  // bound is not needed.
  if (!slides(node.hMax / node.dMin * (1 + kBoundRelative))) return true;
  const Terms& t = node.rows;
  return !slides(LargestAbsLinearRatio(node.h, t.h, -node.n, t.n, t.lo, t.hi, node.dMin, slides));
}

// The bound of the strip's capacity and section-force (serviceability)
// combinations (section_variant_bound.h): the pressure may lie on either side
// of the centre, and the kern's line runs through the unit pressure's values
// at the kern's two edges.
class StripSectionBound : public SectionVariantBound {
 public:
  StripSectionBound(CGStripeProblem& strip, CKombGeoRec* combination, CStabilEnveisRec* record)
      : SectionVariantBound(strip, strip.m_width, record, Sides::Both), m_strip(strip), m_combination(combination) {}

  bool Start(const std::vector<GeoOpenRow>& rows);
  bool CannotChange(const GeoBranch& branch) override;

 private:
  bool UnitPressure(double e, std::vector<double>& values) override {
    return m_strip.UnitPressureSections(m_combination, e, values);
  }
  const SectionEffect* EffectOf(CLastGeoRec* loadCase);
  bool Gather(const GeoBranch* branch, std::span<const GeoOpenRow> open, Node& node);

  CGStripeProblem& m_strip;
  CKombGeoRec* m_combination;
  OpenRowMemo<SectionEffect> m_openRows;
};

const StripSectionBound::SectionEffect* StripSectionBound::EffectOf(CLastGeoRec* loadCase) {
  auto found = m_effects.find(loadCase);
  if (found != m_effects.end()) return &found->second;
  SectionEffect e;
  if (loadCase) ReadEffect(loadCase, e);
  e.sections.resize(m_records.size() * kSectionComponents, 0.0);
  return &m_effects.emplace(loadCase, std::move(e)).first->second;
}

bool StripSectionBound::Gather(const GeoBranch* branch, std::span<const GeoOpenRow> open, Node& node) {
  if (!GatherBranch(branch, branch ? EffectOf(branch->loadCase) : nullptr, node)) return false;
  return GatherOpenRows(
      open, node, [this](CLastGeoRec* loadCase) { return EffectOf(loadCase); }, m_openRows);
}

bool StripSectionBound::Start(const std::vector<GeoOpenRow>& rows) {
  if (!TakeRecords()) return false;
  Node root;
  if (!Gather(nullptr, rows, root)) return false;
  const size_t count = m_records.size() * kSectionComponents;
  m_reachMax.assign(count, -kInfinity);
  m_reachMin.assign(count, kInfinity);
  m_constant.assign(count, false);
  // A component no row moves and no pressure reaches is the same in every
  // variant: the first and the last variant, always evaluated, keep its companions.
  std::vector<double> left, right;
  const double near = Width() / 2000.0 * 0.9999;
  if (!UnitPressure(-near, left) || !UnitPressure(near, right)) return false;
  for (size_t c = 0; c < count; ++c) {
    bool moved = left[c] != 0 || right[c] != 0;
    for (const SectionEffect* e : root.rows) moved = moved || e->sections[c] != 0;
    m_constant[c] = !moved;
  }
  // The kern's edges (a trapezoid there, within the pressure's own margin).
  m_kern = Width() / 6000.0;
  const std::vector<double>* kernLo = UnitAt(-m_kern);
  const std::vector<double>* kernHi = kernLo ? UnitAt(m_kern) : nullptr;
  if (!kernLo || !kernHi) return false;
  m_line.resize(count);
  for (size_t c = 0; c < count; ++c)
    m_line[c] = {((*kernLo)[c] + (*kernHi)[c]) / 2, ((*kernHi)[c] - (*kernLo)[c]) / (2 * m_kern)};
  ProbeRoot(root);
  return true;
}

bool StripSectionBound::CannotChange(const GeoBranch& branch) {
  Node& node = m_node;
  if (!Gather(&branch, branch.open, node) || !MakeBox(node, nullptr)) return false;
  return BoxStays(node, branch, *EffectOf(branch.loadCase));
}

}  // namespace

std::unique_ptr<IGeoVariantBound> MakeStripVariantBound(CGStripeProblem& strip, CKombGeoRec* combination,
                                                        CTvxRecord* record, const std::vector<GeoOpenRow>& rows) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  CGJordUnderRec* soil = strip.GetSubsoil();
  if (!combination || !r || !soil) return nullptr;
  const int type = combination->GetType();
  if (type >= GEO_COMBINATION_STR && type <= GEO_COMBINATION_SLS) {
    auto sections = std::make_unique<StripSectionBound>(strip, combination, r);
    if (!sections->Start(rows)) return nullptr;
    return sections;
  }
  if (type != GEO_COMBINATION_GEO || !soil->BoundsBearing()) return nullptr;
  auto bound = std::make_unique<StripBound>(strip, r, soil);
  if (!bound->Start(rows)) return nullptr;
  return bound;
}

std::unique_ptr<IGeoVariantBound> CGStripeProblem::MakeVariantBound(CKombGeoRec* combination, CTvxRecord* record,
                                                                    const std::vector<GeoOpenRow>& rows) {
  return MakeStripVariantBound(*this, combination, record, rows);
}

bool CGStripeProblem::UnitPressureSections(CKombGeoRec* combination, double e, std::vector<double>& values) {
  CLastGeoRec* pressureCase = FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true);
  CStavTvxElem* left = GetMember(0);
  CStavTvxElem* right = GetMember(1);
  if (!pressureCase || !left || !right) return false;
  if (CTvxRecordList* loads = pressureCase->GetLoads()) loads->RemoveAll(0, nullptr);
  // The variant's own road builds the case again before it is used.
  const GroundPressure p = SplitGroundPressure(left->GetLength(), right->GetLength(), e, -1.0);
  if (p.Failed()) return false;
  AddGroundPressureLoads(pressureCase, p, left, right);
  if (pressureCase->ComputeFixedEndActions() == 0 || pressureCase->ComputeSectionActions() == 0) return false;
  values = SearchedSectionValues(pressureCase);
  return true;
}
