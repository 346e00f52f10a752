#include "programs/footings/calculation/pad_variant_bound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/statics/elements.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/calculation/pad_stand_in.h"
#include "engine/geotechnics/ground_pressure.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"
#include "engine/geotechnics/variant_bound_math.h"

namespace {

using pad_stand_in::D4Stand;
using pad_stand_in::D4StandFactor;
using pad_stand_in::Down;
using pad_stand_in::Dv;
using pad_stand_in::Iv;
using pad_stand_in::IvExp;
using pad_stand_in::kMeanValueArcs;
using pad_stand_in::kRatioSums;
using pad_stand_in::MeanValueArc;
using pad_stand_in::MeanValueArcOf;
using pad_stand_in::Point;
using pad_stand_in::RemainderOfTurn;
using pad_stand_in::Up;

// M, V, N and M2 of a section record, with the columns of their extremes.
constexpr int kComponents = kSectionComponents;
constexpr const int* kMaxColumn = kSectionMaxColumn;
constexpr const int* kMinColumn = kSectionMinColumn;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

using Range = BoundRange;

// D.3's polyline under i_c in ReferenceBearingBound: the subsoil's pieces,
// each drawn again in kFinerParts where it leaves a branch open, down to kFinestForcePieces.
constexpr size_t kForcePieces = 8;
constexpr size_t kFinerParts = 8;
constexpr int kFinestForcePieces = 512;

// The open rows between which the drained and undrained bearing asks the mean value's
// bound (MeanValueBearingBound), and its arcs of directions of H. With fewer
// the cheaper bounds close enough; with more a long combination's many open
// rows would make each ask long. Beyond kMeanValueWideRows it is asked with
// as many rows open the first kSplitTrial times, then while at least one in
// kSplitShare of those asks closes the branch, and besides once in
// kWideRetry asks (the first asks with so many rows open may all lie near
// the largest ratio, where none closes, and the later ones not).
constexpr size_t kMeanValueRows = 5, kMeanValueWideRows = 32, kMeanValueMostRows = 64;
constexpr uint32_t kWideRetry = 16;
// The most parts of a branch's box a stand-in's bound asks (with 50 light
// rows alone a box near the root needs tens of thousands to close, and a
// box given up costs its two branches as much again); with so many
// rows open its rows are fixed and its box split the first kSplitTrial
// times, then while at least one in kSplitShare shows the stand-in to stay.
constexpr int kMeanValueParts = 65536;
// On Janbu's sand, whose stand-ins each read one side, few boxes need so
// many (4,096 or 65,536 parts take as long on 50 light rows, 1,024 longer):
// the most a box may take before its branch is tried instead.
constexpr int kSandMeanValueParts = 16384;
constexpr uint32_t kSplitTrial = 16, kSplitShare = 4;
// A part's partials are enclosed over the halves of its box (dearer, and
// with few rows open seldom closer enough to matter) the first kSplitTrial
// times per count of open rows, then while at least one in kHalvesShare of
// those asks makes its bound stay, and besides once in kWideRetry.
constexpr uint32_t kHalvesShare = 8;
// The most times a part's rows that keep their sign are fixed and its bound asked again.
constexpr int kFixingRounds = 4;
// Each stand-in (arc and signs) as a bit of a mask.
static_assert(kMeanValueArcs * 4 <= 32);
// The pieces of f whose least capacities give the sand's line of 1/q
// (SandForceLineBound).
constexpr int kSandLinePieces = 16;
// The arcs of H's direction over which the sand's line takes |H| (each
// 2 pi / kSandLineArcs wide: |H| within 2 % of u.H at its centre).
constexpr int kSandLineArcs = 16;
// The most open rows the sand's sides are bounded on their own over: with
// more, as in one long combination, the branches the cheaper bounds leave
// open seldom close on them, and each costs the rows' sums again.
constexpr size_t kSandLineMostRows = 64;

// The arcs of DirectionalForce: centre j at (2 j + 1) pi / kForceArcs, each
// pi / kForceArcs to either side.
constexpr int kForceArcs = 32;
struct ForceArc {
  double uB = 0, uL = 0;
};
const ForceArc& ForceArcOf(int j) {
  static const auto arcs = [] {
    std::array<ForceArc, kForceArcs> a;
    for (int i = 0; i < kForceArcs; ++i) {
      const double centre = (2 * i + 1) * std::numbers::pi / kForceArcs;
      a[size_t(i)] = {std::cos(centre), std::sin(centre)};
    }
    return a;
  }();
  return arcs[size_t(j)];
}

// Whether no variant whose e_B and e_L lie within `eB` and `eL` has the
// signs s_B and s_L (an e_B within the snap of 0 counts as either sign).
bool NoEccentricityOfSigns(double sB, double sL, Range eB, Range eL) {
  return (sB > 0 && eB.hi < -kSnappedEccentricity - 1e-6) || (sB < 0 && eB.lo > kSnappedEccentricity + 1e-6) ||
         (sL > 0 && eL.hi < -1e-6) || (sL < 0 && eL.lo > 1e-6);
}

// One load case with factor 1: on the soil-pressure record's sums, and on
// each searched section record (M, V, N, M2 in kNm and kN).
struct Effect {
  bool valid = false;
  double n = 0, mB = 0, mL = 0, hB = 0, hL = 0;
  std::vector<double> sections;
  bool MovesResultant() const { return n != 0 || mB != 0 || mL != 0; }
  bool MovesForces() const { return MovesResultant() || hB != 0 || hL != 0; }
};

class PadBound : public IGeoVariantBound {
 public:
  PadBound(CGFundProblem& pad, CKombGeoRec* combination, CStabilToveisRec* record, CGJordUnderRec* soil, int type)
      : m_pad(pad),
        m_combination(combination),
        m_record(record),
        m_soil(soil),
        m_type(type),
        m_sections(type != GEO_COMBINATION_GEO) {}

  bool Start(const std::vector<GeoOpenRow>& rows);
  bool CannotChange(const GeoBranch& branch) override;
  void Evaluated() override;
  bool ReadsTakenFirst() const override { return m_neverFails; }
  bool ReadsTakenSecond() const override { return m_neverFails && m_soil->m_kind == SOIL_UNDRAINED_D3; }
  // The branches of a bearing combination that hold its first or its last
  // variant are asked too, where the mean value's stand-ins may be shown
  // for them: those shown far from the largest ratio then hold for every
  // branch below, which would otherwise each walk them again.
  bool AsksBranchesItTries() const override {
    const int kind = m_soil->m_kind;
    return m_type == GEO_COMBINATION_GEO &&
           (kind == SOIL_DRAINED_D4 || kind == SOIL_UNDRAINED_D3 || kind == SOIL_SAND_JANBU);
  }

 private:
  // Open rows as columns: each row's effect, its factors' range and its
  // N, |N| (-N), M_B, M_L, H_B and H_L per factor, each summed from every
  // row to the end (Finish).
  struct Columns {
    std::vector<const Effect*> rows;
    std::vector<double> lo, hi, n, d, mB, mL, hB, hL;
    std::vector<ColumnTailSums> nTail, dTail, mBTail, mLTail, hBTail, hLTail;
    // The ratios' iterations over M_B, M_L, H_B and H_L per |N|.
    TailRatioSums mBRatio, mLRatio, hBRatio, hLRatio;
    // Per row from the end and arc j (at [row * kForceArcs + j]), the sum
    // over the rows from it to the end of the largest u_j.H of each row's
    // factors, and of the largest size of its term.
    // Kept only with `forces` (a bearing combination's, whose capacity reads the largest |H|).
    std::vector<double> forceMost, forceSize;
    bool forces = false;
    void Clear();
    void Append(const Effect* e, double lo, double hi);
    void Finish();
  };
  // The resultant of the rows taken in, the open rows and the box they give.
  struct Node {
    double n = 0, mB = 0, mL = 0, hB = 0, hL = 0;
    // The open rows: views of the whole list's columns (a branch's open rows
    // are their end), or of `own` where they are not.
    std::span<const Effect* const> rows;
    std::span<const double> lo, hi, nOf, d, mBOf, mLOf, hBOf, hLOf;
    const ColumnTailSums *nTail = nullptr, *dTail = nullptr, *mBTail = nullptr, *mLTail = nullptr;
    const ColumnTailSums *hBTail = nullptr, *hLTail = nullptr;
    // The columns' forceMost and forceSize from the view's first row (null where not kept).
    const double *forceMost = nullptr, *forceSize = nullptr;
    // The columns viewed and where the view starts there.
    const Columns* columns = nullptr;
    size_t from = 0;
    Columns own;
    double dMin = 0, dMax = 0;
    // The eccentricities (eB as the soil check snaps it; eBRaw not) and the effective sides.
    Range eB, eL, effB, effL, eBRaw;
    double hMax = 0;
    // The horizontal forces' ranges and the size of |N|'s terms.
    Range hBRange, hLRange;
    double nSize = 0;
    // The largest |H| / |N| (the horizontal force's hypotenuse over the vertical).
    double slope = 0;
    // Views of the last `k` rows of `c`.
    void View(const Columns& c, size_t k);
    // Whether the node or an open row moves H_L.
    bool MovesHL() const {
      if (hL != 0) return true;
      for (const Effect* e : rows)
        if (e->hL != 0) return true;
      return false;
    }
  };
  const Effect* EffectOf(CLastGeoRec* loadCase);
  bool Gather(const GeoBranch* branch, std::span<const GeoOpenRow> open, Node& node);
  // The box's N, |H|, e and B', L' (with `vertices`, the variants the ratios' bounds met).
  bool MakeBox(Node& node, std::vector<std::vector<double>>* vertices);
  // The box's largest |H|/|N| (node.slope).
  void MakeSlope(Node& node);
  // The box's largest |H| along directions: every H lies within one of
  // kForceArcs arcs that cover the circle, and one within the arc of
  // centre u and half-width w has |H| <= u.H / cos w, u.H linear in the
  // factors (its largest exact row by row). The rows' H_B and H_L are taken
  // together, where hypot(max |H_B|, max |H_L|) takes each at its own extreme.
  static double DirectionalForce(const Node& node);
  // The box's largest |H|/|N| likewise (infinite where |N| may vanish):
  // u.H / |N| is a ratio of linear sums, whose largest over the box
  // Dinkelbach's iteration gives. An arc whose bound `rejects` is split in
  // two, down to a width where cos w lies within 1e-5 of 1.
  static double DirectionalSlope(const Node& node, const std::function<bool(double)>& rejects);
  // Appends the variants of the box's largest and least H_B/|N| and H_L/|N|.
  void AppendSlopeVertices(Node& node, std::vector<std::vector<double>>& vertices);
  double Width() const { return m_pad.m_width; }
  double Length() const { return m_pad.m_length; }
  bool IsStrip(size_t record, int& direction) const;
  // Whether the record's member starts at the column (members 1 and 3).
  bool StartsAtColumn(size_t record) const;
  bool PressureRange(size_t record, int component, const Node& node, Range& range, double& size) const;
  // Marks the components no row moves and no ground pressure reaches (false: a pressure failed).
  bool FindConstantComponents(const Node& root);
  bool InKern(int direction, const Node& node) const;
  // The section records' values over the branch's box stay within what the
  // search keeps: the members' own (linear) records, or the strips'.
  bool SectionsStay(const Node& node, const GeoBranch& branch, const Effect& row, bool strips);
  double PressureBound(const Node& node);
  // The same by the mean value (MaxPadPressure), |N| and both eccentricities
  // taken with each variant's own; with `best`, the variant of its bound.
  double PressureByMeanValue(const Node& node, std::vector<double>* best = nullptr) const;
  std::vector<double> m_turned;
  Range KernRange(size_t record, int component, int direction, const Node& node, double& size,
                  double& pressureSize) const;
  // The same value's range by the mean value (PressedLinearRange), with
  // 1000 / L'_other taken with each variant's own |N| and eccentricity.
  // With `up` and `down`, the variants where its bound was taken.
  Range PressedKernRange(size_t record, int component, int direction, const Node& node,
                         std::vector<double>* up = nullptr, std::vector<double>* down = nullptr);
  std::vector<double> m_pressedOwn, m_pressedPressure;
  // Returns the bearing ratio it reached (-infinity where none, or not a bearing combination).
  double Probe(const Node& node, const std::vector<double>& x);
  // One variant's resultant, eccentricities (e_B as the road snaps it) and effective sides (false where it lifts).
  struct Variant {
    double n = 0, mB = 0, mL = 0, hB = 0, hL = 0, eB = 0, eL = 0, effB = 0, effL = 0;
    // The sizes of the sums' terms (of |H|: both components').
    double nSize = 0, hSize = 0, mBSize = 0, mLSize = 0;
    // Adds a row's effect times `factor` to the sums and `size` (the move of
    // its factor's size) times its terms' sizes to theirs.
    void Add(const Effect& e, double factor, double size) {
      n += factor * e.n, mB += factor * e.mB, mL += factor * e.mL, hB += factor * e.hB, hL += factor * e.hL;
      nSize += size * std::fabs(e.n), hSize += size * std::fabs(e.hB) + size * std::fabs(e.hL);
      mBSize += size * std::fabs(e.mB), mLSize += size * std::fabs(e.mL);
    }
  };
  bool VariantOf(const Node& node, const std::vector<double>& x, Variant& v) const;
  // A variant's eccentricities and effective sides from its sums and their sizes (false where it lifts).
  bool PlaceVariant(Variant& v) const;
  // The bearing and sliding ratios one variant reaches (less their tolerance).
  bool Reaches(const Node& node, const std::vector<double>& x, double& bearing, double& sliding) const;
  // The same of a variant placed from its sums.
  bool ReachesOf(const Variant& v, double& bearing, double& sliding) const;
  // Undrained (D.3): Reaches' ratios less the road's own rounding, worked
  // out for the variant (false: Reaches' fixed tolerance serves).
  bool ReachesUndrained(const Variant& v, double& bearing, double& sliding) const;
  // From x, rows flipped one at a time while the bearing (or sliding) ratio
  // rises; what the end reaches is probed and returned.
  std::vector<double> Climb(const Node& node, std::vector<double> x, bool bearing);
  // Undrained (D.3): the best variants of the chains of |N| traded for H
  // along the H of `from` and along each axis (BestOnTradeChain), probed.
  void ProbeTradeChains(const Node& node, const std::vector<double>& from);
  // Undrained (D.3): the variants of the largest |N| over B' whose H along
  // that of `from` passes from's own sliding resistance, probed.
  void ProbeKnapsacks(const Node& node, const std::vector<double>& from);
  // With `rejects` (a test that rejects every value above one it rejects),
  // a rejected value is returned as soon as some variant reaches it.
  double LinearBearingRatio(const Node& node, const BearingBox& box, const std::function<bool(double)>& rejects) const;
  // Undrained (D.3): whether every variant's bearing ratio stays at or below
  // `target`, the box split where |H| passes `resistance` (the least sliding
  // resistance A'min cu): below it the capacity's lines, beyond it the box's
  // least capacity `least` with |N| and the effective area taken together.
  bool ResistanceSplitStays(const Node& node, const BearingBox& box, double target, double least,
                            double resistance) const;
  // Undrained (D.3): whether every variant's bearing ratio stays at or below
  // `target`, the box split where |e_B| passes a width eps: within it B' is
  // at least B - 2 eps, beyond it |N| over the capacity's lines stays lower.
  bool EccentricitySplitStays(const Node& node, const BearingBox& box, double target) const;
  // Undrained (D.3): whether every variant's |H| over its sliding resistance
  // A' cu (`strength` at the least area) stays at or below `target`, the box
  // split where |e_B| passes a width eps as for the bearing.
  bool SlidingSplitStays(const Node& node, double target, double strength) const;
  // Undrained (D.3), H along B alone: whether every variant's |H| over its
  // sliding resistance stays at or below `target`, the variants of the
  // largest s H_B (for each sign s) taken on their own sub-box.
  bool SlidingLevelStays(const Node& node, double target, double strength) const;
  // Undrained (D.3), H along both sides: SlidingLevelStays per arc of H's
  // directions, u.H in place of s H_B.
  bool SlidingArcLevelStays(const Node& node, double target, double strength) const;
  // Undrained (D.3): whether one of the bounds above shows every variant's
  // |H| within `target` times its own sliding resistance.
  bool SlidingShareStays(const Node& node, double target, double strength) const;
  // Undrained (D.3): a share of their sliding resistance that every
  // variant's |H| is proven to stay within (0 where none is), which the
  // bearing's stand-ins by the mean value take.
  double ProvenShareMost(const Node& node, double strength, double keptTarget) const;
  // Undrained (D.3): whether every variant's |H| stays within `target` times
  // cu L'min B' with its own B' (ClaySlidingStays).
  bool ClaySlidingStays(const Node& node, double target, double strength) const;
  // How far the road's sums may lie from the node's (the margins of ClaySlidingStays, SlidingLevelStays and
  // OwnShareBearingStays).
  struct RoadRounding {
    double h = 0, n = 0, m = 0, vMin = 0, eLMove = 0, eBMove = 0;
    // The road's L' at least the box's least less e_L's move.
    double lLeast = 0;
  };
  RoadRounding RoadRoundingOf(const Node& node) const;
  // The form of w and the part (-1 beyond the split, else a line) of
  // OwnShareBearingStays that did not stay for the branch asked before.
  mutable std::pair<int, int> m_ownShareFailed{0, -1};
  // The pair of signs (in ForHorizontalSigns' order) and the part (a line,
  // or the lines' count: beyond the resistance) of ResistanceSplitStays that
  // did not stay for the branch asked before.
  mutable std::pair<int, size_t> m_resistanceFailed{0, std::numeric_limits<size_t>::max()};
  // Undrained (D.3): whether every variant's bearing ratio stays at or
  // below `target`, each variant's capacity taken at its own share of its
  // sliding resistance and its own B': within its own resistance D.3's
  // lines in that share, beyond it the least capacity `least`.
  bool OwnShareBearingStays(const Node& node, double target, double least) const;
  // Calls `f` with s_B H_B + s_L H_L of the node for each pair of signs, `h`
  // holding the rows' terms of it (s_L only where the node or a row moves
  // H_L: |H| is at most the largest of them); false as soon as `f` is.
  template <class F>
  static bool ForHorizontalSigns(const Node& node, std::vector<double>& h, F&& f) {
    const size_t k = node.rows.size();
    const bool along = node.MovesHL();
    h.resize(k);
    for (double sB : {1.0, -1.0})
      for (double sL : {1.0, -1.0}) {
        if (!along && sL < 0) continue;
        const double s = along ? sL : 0.0;
        for (size_t i = 0; i < k; ++i) h[i] = sB * node.rows[i]->hB + s * node.rows[i]->hL;
        if (!f(sB * node.hB + s * node.hL)) return false;
      }
    return true;
  }
  double SectionBase(size_t record, int component) const;
  // Drained (D.4): the bearing ratio's bound by the mean value over the box
  // (D4Stand): for each pair of signs of the eccentricities and each arc of
  // directions that H may take, the stand-in's value at a variant x0 plus,
  // per open row, how far its step may raise the stand-in against x0 (the
  // step times the part of the row's derivative, proven over the box of
  // sums, that points away from x0's end). x0 takes each row at the end its
  // derivative favours, so that a row whose derivative keeps its sign over
  // the box adds nothing: the bound lies above the largest ratio by what the
  // derivatives move within the box, second order in the open rows' steps,
  // where the other bounds take each sum at its own extreme. Infinite where
  // the stand-in is not proven (B' may exceed L', t may reach 0). A
  // stand-in stays where `rejects` does not reject its bound (a test that
  // rejects every value above one it rejects). `proven` holds the stand-ins
  // already shown to stay for every variant of the branch (by a branch above
  // it, whose variants hold the branch's): they are not bounded again, and
  // where all are the bound is 0. Those this call shows to stay are added.
  // On D.3, `shareMost` (ProvenShareMost's, 0 for none) the share of its
  // sliding resistance no variant's |H| passes.
  double MeanValueBearingBound(const Node& node, uint32_t& proven, const std::function<bool(double)>& rejects,
                               double shareMost) const;
  // Whether the branch's fixed rows are those of the probed variant of the
  // largest bearing ratio (its sums match theirs): such a branch stays open
  // unless the search has kept a larger ratio than the probes reached.
  bool HoldsBestBearing(const Node& node) const;
  // The bearing ratio's bound against the box's reference load (least |N|,
  // no H, the whole base; ReferenceBearingRatio), from the subsoil's slopes
  // over the box: near the variants of the largest |N| it follows their own
  // small e and H, where the plain bound takes the box's largest.
  // With `rejects` (a test that rejects every value above one it rejects),
  // a rejected value is returned as soon as one is found.
  double ReferenceBearingBound(Node& node, const BearingBox& box, const std::function<bool(double)>& rejects);
  // Janbu's sand: the least capacity with each side's own horizontal force
  // and its own B' or L' (CGSandUnderRec::LeastBearingOfSides), 0 where not proven.
  double SandSidesCapacity(const Node& node, const BearingBox& box) const;
  // The largest |H_B| and |H_L| (force) and |H_B|/|N| and |H_L|/|N| (slope) of the box.
  void SandSideForces(const Node& node, double force[2], double slope[2]) const;
  // Janbu's sand: the bearing ratio's bound with each side's 1/q taken as a
  // line in its f (CGSandUnderRec::SideLine): at most 1e6 (alpha |N| + perH
  // h_side) / (B'min L'min), whose largest over the box is found exactly row
  // by row, so |N| and H are taken together (infinite where not proven).
  // With `rejects` (a test that rejects every value above one it rejects),
  // the |N| and eccentricities are taken together where the plain form is
  // rejected (ForceLineOverEffectiveWidth), and a rejected value is returned at once.
  double SandForceLineBound(const Node& node, const BearingBox& box, const std::function<bool(double)>& rejects) const;
  // Undrained (D.3): one piece's part of ReferenceBearingBound, and whether a value of it was rejected.
  using PieceLargest = std::function<double(const ForceFall&, bool&)>;
  // The piece `piece` of `pieces` (ReferenceBearingBound's, `coarse` its
  // rejected value) drawn in finer pieces: their largest, `rejected` left
  // set (and `coarse` returned where they are not known) unless all stay.
  double FinerPiecesLargest(const BearingBox& whole, const PieceLargest& pieceMost, int pieces, int piece,
                            double coarse, bool& rejected);
  // Whether every variant of the branch with |N| of at least `nFloor` (the
  // others stay below the target) has a smaller bearing ratio than its
  // twin: the same variant with the branching row, or where no variant
  // fails one of the two heaviest rows taken in at their first factor, at
  // the row's other factor (the strip's rule, strip_variant_bound.cpp, over
  // both sides of the area).
  bool TwinBearsMore(const Node& node, const GeoBranch& branch, const BearingBox& box, double nFloor);
  bool TwinBearsMore(const Node& node, const Effect& twinRow, double step, const BearingBox& box, double nFloor);
  // Undrained (D.3): whether every variant of the branch with |N| of at
  // least `nFloor` has a smaller bearing ratio than its pair twin: the same
  // variant with the branching row, at its first factor, and a row taken
  // in before it at its second swapped, two rows of the same factors and
  // horizontal forces (so the same H; `least` the box's least capacity).
  // The twin lies in the earlier row's first branch, which the search has passed.
  bool PairTwinBearsMore(const Node& node, const GeoBranch& branch, double nFloor, double least);
  // One pair: the branching row `own` moved by `step` (its other factor less
  // its own), the earlier row `earlier` by -step.
  bool PairTwinHolds(const Node& node, const Effect& earlier, const Effect& own, double step, double nFloor,
                     double least, double cu) const;

  CGFundProblem& m_pad;
  CKombGeoRec* m_combination;
  CStabilToveisRec* m_record;
  CGJordUnderRec* m_soil;
  int m_type;
  bool m_sections;
  bool m_triangleShown = false;
  // No variant of the combination can fail: the search reaches every one's turn.
  bool m_neverFails = false;
  std::unordered_map<CLastGeoRec*, Effect> m_effects;
  // The whole list's open rows (the start's), and the end of its storage:
  // a branch's open rows that end there are the end of it.
  Columns m_all;
  const GeoOpenRow* m_allEnd = nullptr;
  // Per row of the whole list, its kind for the pair twins: rows of equal
  // factors and horizontal forces share one.
  std::vector<int> m_pairKind;
  std::vector<CKombSnittGeoRec*> m_records;
  std::vector<int> m_members;
  std::vector<bool> m_constant;
  // Values some variant reaches (less their tolerance): the largest pressure,
  // bearing and sliding ratios, and per section component the largest and
  // the smallest value.
  double m_reachPressure = -kInfinity, m_reachBearing = -kInfinity, m_reachSliding = -kInfinity;
  // The probed variant that reaches m_reachBearing (the root's rows), and
  // the root's sums without any open row: |N|'s, M_B's, M_L's, H_B's, H_L's.
  std::vector<double> m_bestBearing;
  std::array<double, 5> m_rootSums{};
  std::vector<double> m_reachMax, m_reachMin;
  // The unit ground pressure of the branch being bounded at the two ends of its e ranges.
  std::vector<double> m_unitLo, m_unitHi;
  // Per strip section component, the unit pressure's value within its
  // direction's kern as a line a + b e (empty: not known).
  std::vector<std::pair<double, double>> m_line;
  const GeoBranch* m_branch = nullptr;
  // The branch being bounded (kept, so that its vectors are not made anew for each branch).
  Node m_node;
  // The rows' terms of ReferenceBearingBound's sums (|N|, E_B, E_L, H_B, H_L).
  std::vector<double> m_forms;
  // Per count of open rows, the stand-ins of MeanValueBearingBound shown to
  // stay for the last branch asked with so many rows open (with what the
  // branch above it had shown, where that was asked): a branch below it
  // that is asked has a subset of its variants.
  std::vector<uint32_t> m_meanProven;
  // Per count of open rows, whether the bearing and the sliding ratio were
  // shown to stay for every variant of the last branch asked with so many
  // rows open (with what the branch above it had shown, where that was
  // asked): a branch below it that is asked has a subset of its variants.
  struct Shown {
    bool bearing = false, sliding = false;
  };
  std::vector<Shown> m_shown;
  // Per count of open rows, how often a stand-in's box was split into parts
  // and how often that showed it to stay: where it seldom does, the branch's
  // own branches are cheaper to ask.
  struct SplitTries {
    uint32_t asked = 0, stayed = 0, skipped = 0;
    // Whether an ask is passed over: after the first kSplitTrial asks, while
    // fewer than one in `share` stayed, all but one in kWideRetry (an ask
    // not passed over is counted).
    bool PassesOver(uint32_t share) {
      if (asked >= kSplitTrial && stayed * share < asked && ++skipped % kWideRetry != 0) return true;
      ++asked;
      return false;
    }
  };
  mutable std::vector<SplitTries> m_splitTries;
  // Per count of open rows beyond kMeanValueWideRows, how often the bound
  // was asked and how often it closed the branch.
  mutable std::vector<SplitTries> m_wideTries;
  // Per count of a part's open rows, how often its partials were enclosed
  // over the halves of its box and how often that made its bound stay.
  mutable std::vector<SplitTries> m_halfTries;
};

const Effect* PadBound::EffectOf(CLastGeoRec* loadCase) {
  auto found = m_effects.find(loadCase);
  if (found != m_effects.end()) return &found->second;
  Effect e;
  if (auto* c = DynamicDowncast<CLastFundRec>(loadCase)) {
    const CLastFundRec::FundSums s = c->GetSums();
    e.valid = true;
    e.n = s.x.vertical;
    e.mB = s.x.momentPlusA + s.x.momentMinusA;
    e.mL = s.plusZ0 + s.minusZ0;
    e.hB = s.x.horizontal;
    e.hL = -s.horizontalZ;
    if (m_sections) e.sections = m_pad.SearchedSectionValues(loadCase);
    e.sections.resize(m_records.size() * kComponents, 0.0);
  }
  return &m_effects.emplace(loadCase, std::move(e)).first->second;
}

void PadBound::Columns::Clear() {
  rows.clear(), lo.clear(), hi.clear(), n.clear(), d.clear(), mB.clear(), mL.clear(), hB.clear(), hL.clear();
}

void PadBound::Columns::Append(const Effect* e, double rowLo, double rowHi) {
  rows.push_back(e), lo.push_back(rowLo), hi.push_back(rowHi);
  n.push_back(e->n), d.push_back(-e->n), mB.push_back(e->mB), mL.push_back(e->mL), hB.push_back(e->hB);
  hL.push_back(e->hL);
}

void PadBound::Columns::Finish() {
  ColumnTailSumsOf(n, lo, hi, nTail), ColumnTailSumsOf(d, lo, hi, dTail);
  ColumnTailSumsOf(mB, lo, hi, mBTail), ColumnTailSumsOf(mL, lo, hi, mLTail);
  ColumnTailSumsOf(hB, lo, hi, hBTail), ColumnTailSumsOf(hL, lo, hi, hLTail);
  mBRatio.Build(mB, d, lo, hi), mLRatio.Build(mL, d, lo, hi), hBRatio.Build(hB, d, lo, hi);
  hLRatio.Build(hL, d, lo, hi);
  if (!forces) return;
  const size_t k = rows.size(), arcs = kForceArcs;
  forceMost.assign((k + 1) * arcs, 0.0), forceSize.assign((k + 1) * arcs, 0.0);
  for (size_t i = k; i-- > 0;)
    for (size_t j = 0; j < arcs; ++j) {
      const ForceArc& u = ForceArcOf(int(j));
      const double a = u.uB * hB[i] + u.uL * hL[i];
      forceMost[i * arcs + j] = forceMost[(i + 1) * arcs + j] + std::max(a * lo[i], a * hi[i]);
      forceSize[i * arcs + j] = forceSize[(i + 1) * arcs + j] + std::max(std::fabs(a * lo[i]), std::fabs(a * hi[i]));
    }
}

void PadBound::Node::View(const Columns& c, size_t k) {
  const size_t first = c.rows.size() - k;
  auto tail = [&](const std::vector<double>& v) { return std::span<const double>(v).subspan(first, k); };
  rows = std::span<const Effect* const>(c.rows).subspan(first, k);
  lo = tail(c.lo), hi = tail(c.hi), nOf = tail(c.n), d = tail(c.d), mBOf = tail(c.mB), mLOf = tail(c.mL);
  hBOf = tail(c.hB), hLOf = tail(c.hL);
  nTail = &c.nTail[first], dTail = &c.dTail[first], mBTail = &c.mBTail[first], mLTail = &c.mLTail[first];
  hBTail = &c.hBTail[first], hLTail = &c.hLTail[first];
  forceMost = c.forces ? &c.forceMost[first * kForceArcs] : nullptr;
  forceSize = c.forces ? &c.forceSize[first * kForceArcs] : nullptr;
  columns = &c, from = first;
}

bool PadBound::Gather(const GeoBranch* branch, std::span<const GeoOpenRow> open, Node& node) {
  const CStabilToveisRec::Resultant r = m_record->GetResultant();
  node.n = r.n, node.mB = r.momentB, node.mL = r.momentL, node.hB = r.hB, node.hL = r.hL;
  if (branch) {
    const Effect* b = EffectOf(branch->loadCase);
    if (!b->valid) return false;
    const double f = branch->factor;
    node.n += f * b->n, node.mB += f * b->mB, node.mL += f * b->mL, node.hB += f * b->hB, node.hL += f * b->hL;
  }
  const size_t k = open.size();
  if (m_allEnd && k <= m_all.rows.size() && open.data() + k == m_allEnd) {
    node.View(m_all, k);
    return true;
  }
  node.own.Clear();
  node.own.forces = m_type == GEO_COMBINATION_GEO;
  for (const GeoOpenRow& row : open) {
    const Effect* e = EffectOf(row.loadCase);
    if (!e->valid) return false;
    node.own.Append(e, row.lo, row.hi);
  }
  node.own.Finish();
  node.View(node.own, k);
  return true;
}

bool PadBound::MakeBox(Node& node, std::vector<std::vector<double>>* vertices) {
  double size = 0;
  const Range n = TailSumRange(node.n, *node.nTail, size);
  // Every variant must press on the soil.
  if (!(n.hi < -kBoundRelative * size - kBoundAbsolute)) return false;
  node.dMin = -n.hi, node.dMax = -n.lo, node.nSize = size;
  const Range hB = TailSumRange(node.hB, *node.hBTail, size);
  const Range hL = TailSumRange(node.hL, *node.hLTail, size);
  node.hBRange = hB, node.hLRange = hL;
  node.hMax = std::hypot(std::max(std::fabs(hB.lo), std::fabs(hB.hi)), std::max(std::fabs(hL.lo), std::fabs(hL.hi)));
  node.hMax *= 1 + kBoundRelative;
  if (node.forceMost && node.hMax > 0) node.hMax = std::min(node.hMax, DirectionalForce(node));
  // e_B = B/2 + M_B/|N| and e_L = L/2 - M_L/|N|, |N| = -N.
  // The variants met are walked to; a branch's box needs only the ranges.
  auto ratio = [&](double a0, Terms a, const TailRatioSums& sums, const ColumnTailSums& aTail) {
    return vertices
               ? LinearRatioRange(a0, a, -node.n, node.d, node.lo, node.hi, node.dMin, vertices, aTail, *node.dTail)
               : TailRatioRange(a0, -node.n, sums, node.from, node.dMin, aTail, *node.dTail);
  };
  const Range tB = ratio(node.mB, node.mBOf, node.columns->mBRatio, *node.mBTail);
  const Range tL = ratio(node.mL, node.mLOf, node.columns->mLRatio, *node.mLTail);
  node.eBRaw = {Width() / 2000.0 + tB.lo, Width() / 2000.0 + tB.hi};
  node.eB = SnapBoundEccentricity(node.eBRaw);
  node.eL = {Length() / 2000.0 - tL.hi, Length() / 2000.0 - tL.lo};
  node.effB = EffectiveExtent(Width(), node.eB);
  node.effL = EffectiveExtent(Length(), node.eL);
  return node.effB.lo > 0 && node.effL.lo > 0;
}

void PadBound::MakeSlope(Node& node) {
  // |H|/|N| <= hypot(max |H_B|/|N|, max |H_L|/|N|), each a ratio of linear sums.
  auto largest = [&](double h0, const TailRatioSums& sums, const ColumnTailSums& tail) {
    const Range s = TailRatioRange(h0, -node.n, sums, node.from, node.dMin, tail, *node.dTail);
    return std::max(s.hi, -s.lo);
  };
  const double sB = largest(node.hB, node.columns->hBRatio, *node.hBTail);
  const double sL = largest(node.hL, node.columns->hLRatio, *node.hLTail);
  node.slope = std::hypot(std::max(sB, 0.0), std::max(sL, 0.0));
}

double PadBound::DirectionalForce(const Node& node) {
  const double widen = (1 + kBoundRelative) / std::cos(std::numbers::pi / kForceArcs);
  double most = 0;
  for (int j = 0; j < kForceArcs; ++j) {
    const ForceArc& u = ForceArcOf(j);
    const double h0 = u.uB * node.hB + u.uL * node.hL;
    const double v = h0 + node.forceMost[j], size = std::fabs(h0) + node.forceSize[j];
    most = std::max(most, (v + kBoundRelative * size + kBoundAbsolute) * widen);
  }
  return most;
}

double PadBound::DirectionalSlope(const Node& node, const std::function<bool(double)>& rejects) {
  const size_t k = node.rows.size();
  if (!(node.dMin > 0)) return kInfinity;
  thread_local std::vector<double> a, x;
  a.resize(k);
  const std::function<double(double, double)> arc = [&](double centre, double w) {
    const double uB = std::cos(centre), uL = std::sin(centre);
    for (size_t i = 0; i < k; ++i) a[i] = uB * node.hBOf[i] + uL * node.hLOf[i];
    const double most =
        std::max(MaxLinearRatio(uB * node.hB + uL * node.hL, -node.n, a, node.d, node.lo, node.hi, node.dMin, x), 0.0);
    const double v = most / std::cos(w) * (1 + kBoundRelative);
    // Where u.H / |N| itself is rejected, narrower arcs are too.
    if (!rejects(v) || std::cos(w) > 1 - 1e-5 || rejects(most * (1 + kBoundRelative))) return v;
    return std::max(arc(centre - w / 2, w / 2), arc(centre + w / 2, w / 2));
  };
  const double w = std::numbers::pi / 8;
  double most = 0;
  for (int j = 0; j < 8 && !rejects(most); ++j) most = std::max(most, arc((2 * j + 1) * w, w));
  return most;
}

void PadBound::AppendSlopeVertices(Node& node, std::vector<std::vector<double>>& vertices) {
  LinearRatioRange(node.hB, node.hBOf, -node.n, node.d, node.lo, node.hi, node.dMin, &vertices);
  const bool along = node.hL != 0 || std::any_of(node.hLOf.begin(), node.hLOf.end(), [](double h) { return h != 0; });
  if (!along) return;
  LinearRatioRange(node.hL, node.hLOf, -node.n, node.d, node.lo, node.hi, node.dMin, &vertices);
}

bool PadBound::IsStrip(size_t record, int& direction) const {
  const int member = m_members[record];
  direction = member < 2 ? 0 : 1;
  return member >= 0 && member < 4;
}

// The pad's model (CGFundProblem::BuildStructuralModel) runs members 0 and 2
// from an edge to the column and members 1 and 3 from the column to an edge;
// a section's values are the loads between its member's start and the section.
bool PadBound::StartsAtColumn(size_t record) const { return m_members[record] == 1 || m_members[record] == 3; }

double PadBound::SectionBase(size_t record, int component) const {
  const CKombSnittGeoRec::Sums& s = m_records[record]->RunningSums();
  const double values[kComponents] = {s.m, s.v, s.n, s.m2};
  double base = values[component];
  if (m_branch) {
    auto found = m_effects.find(m_branch->loadCase);
    if (found != m_effects.end()) base += m_branch->factor * found->second.sections[record * kComponents + component];
  }
  return base;
}

// The pressure's part of a strip section's value: the resultant per metre
// s = 1000 |N| / L'_other times the value h(e) of a unit pressure, where h
// keeps one sign and is monotone in e where the section's stretch reaches
// the footing's edge (the pressure outboard of the section). On a member
// that starts at the column the stretch lies between the column and the
// section: beyond the kern its pressure first grows as the contact narrows
// towards the member's edge and then falls to nothing, so h's values at the
// ends of an e range do not bound it there (within the kern KernRange's line holds).
bool PadBound::PressureRange(size_t record, int component, const Node& node, Range& range, double& size) const {
  const size_t c = record * kComponents + component;
  const double h1 = m_unitLo[c], h2 = m_unitHi[c];
  int direction = 0;
  if (!IsStrip(record, direction)) {
    range = {0, 0};
    size = 0;
    return h1 == 0 && h2 == 0;
  }
  if (StartsAtColumn(record)) return false;
  const Range other = direction == 0 ? node.effL : node.effB;
  const Range s{1000.0 * node.dMin / other.hi, 1000.0 * node.dMax / other.lo};
  const double least = std::min(h1, h2), most = std::max(h1, h2);
  if (least >= 0)
    range = {s.lo * least, s.hi * most};
  else if (most <= 0)
    range = {s.hi * least, s.lo * most};
  else
    return false;
  size = std::max(std::fabs(range.lo), std::fabs(range.hi));
  return true;
}

bool PadBound::InKern(int direction, const Node& node) const {
  const Range e = direction == 0 ? node.eB : node.eL;
  const double kern = (direction == 0 ? Width() : Length()) / 6000.0;
  return !m_line.empty() && e.lo >= -kern && e.hi <= kern;
}

// A strip section's value while the resultant stays within the kern of its
// direction: the unit pressure's value is a line a + b e there, and the
// pressure's part s (a |N| + b |N| e) with |N| e = |N| W/2 +- M is linear
// in the factors but for s = 1000 / L'_other; for a fixed s the whole value
// is linear, and being linear in s too its extremes over the box lie at the
// ends of s's range.
Range PadBound::KernRange(size_t record, int component, int direction, const Node& node, double& size,
                          double& pressureSize) const {
  const size_t c = record * kComponents + component;
  // Plain copies, not a structured binding: the lambda below captures them.
  const double a = m_line[c].first, b = m_line[c].second;
  const double half = (direction == 0 ? Width() : Length()) / 2000.0, sign = direction == 0 ? 1.0 : -1.0;
  auto pressure = [&](double n, double mB, double mL) {
    return -(a + b * half) * n + b * sign * (direction == 0 ? mB : mL);
  };
  const Range other = direction == 0 ? node.effL : node.effB;
  Range v{kInfinity, -kInfinity};
  size = 0;
  for (double s : {1000.0 / other.hi, 1000.0 / other.lo}) {
    double terms = 0;
    const Range t = LinearBoundRange(
        node, SectionBase(record, component) + s * pressure(node.n, node.mB, node.mL),
        [&](const Effect& e) { return e.sections[c] + s * pressure(e.n, e.mB, e.mL); }, terms);
    v.lo = std::min(v.lo, t.lo), v.hi = std::max(v.hi, t.hi);
    size = std::max(size, terms);
  }
  pressureSize = 1000.0 / other.lo * node.dMax * (std::fabs(a) + std::fabs(b) * half * 2);
  return v;
}

// Within the kern the value is A + s P with A and P linear in the factors and
// s = 1000 / L'_other, L'_other = L_other - 2000 |e_other|: KernRange takes
// A + s P at both ends of s's range over the whole box, each at its own
// variant, where a row's move of |N| and e_other moves s too. The road snaps
// e_B within kSnappedEccentricity of 0: where e_B is the other side's
// eccentricity, s by at most 1000 / B' - 1000 / (B' + 2000 k); where it is
// the section's own, the unit pressure's line by |b| k.
Range PadBound::PressedKernRange(size_t record, int component, int direction, const Node& node, std::vector<double>* up,
                                 std::vector<double>* down) {
  const size_t c = record * kComponents + component, k = node.rows.size();
  const double a = m_line[c].first, b = m_line[c].second;
  const double half = (direction == 0 ? Width() : Length()) / 2000.0, sign = direction == 0 ? 1.0 : -1.0;
  auto pressure = [&](double n, double mB, double mL) {
    return -(a + b * half) * n + b * sign * (direction == 0 ? mB : mL);
  };
  m_pressedOwn.resize(k), m_pressedPressure.resize(k);
  double pressureMost = std::fabs(pressure(node.n, node.mB, node.mL));
  for (size_t i = 0; i < k; ++i) {
    const Effect& e = *node.rows[i];
    m_pressedOwn[i] = e.sections[c], m_pressedPressure[i] = pressure(e.n, e.mB, e.mL);
    pressureMost +=
        std::max(std::fabs(m_pressedPressure[i] * node.lo[i]), std::fabs(m_pressedPressure[i] * node.hi[i]));
  }
  PressedLinear f;
  f.a0 = SectionBase(record, component), f.p0 = pressure(node.n, node.mB, node.mL), f.d0 = -node.n;
  f.a = m_pressedOwn, f.p = m_pressedPressure, f.d = node.d;
  Range e;
  double snap = 0;
  if (direction == 0) {
    // e_L = L/2 - M_L / |N|.
    f.m0 = node.mL, f.m = node.mLOf, f.extent = Length(), f.offset = Length() / 2000.0, f.turn = -1;
    e = node.eL;
    snap = node.dMax * std::fabs(b) * kSnappedEccentricity * 1000.0 / node.effL.lo;
  } else {
    // e_B = B/2 + M_B / |N|, not snapped.
    f.m0 = node.mB, f.m = node.mBOf, f.extent = Width(), f.offset = Width() / 2000.0, f.turn = 1;
    e = node.eBRaw;
    const double least = EffectiveExtent(Width(), e).lo;
    if (!(least > 0)) return {-kInfinity, kInfinity};
    snap = pressureMost * (1000.0 / least - 1000.0 / (least + 2000.0 * kSnappedEccentricity));
  }
  const Range v = PressedLinearRange(f, node.lo, node.hi, e, node.dMin, node.dMax, up, down);
  return {v.lo - snap, v.hi + snap};
}

// A component no row moves and no pressure reaches (N of the strips, M2 of
// one-way records) is the same in every variant: the first and the last
// variant, which are always evaluated, keep its companions. A pressure's
// part of a section value is the pressure over the stretch between the
// member's start and the section times 1 (V) or the lever (M), which keep
// their sign: a pressure over the whole base (a centric resultant) reaches
// every component that any pressure reaches. The pressures near the edges
// alone do not show it: a contact narrowed to either edge leaves a stretch
// that starts at the column unloaded.
bool PadBound::FindConstantComponents(const Node& root) {
  const size_t count = m_records.size() * kComponents;
  const double nearB = Width() / 2000.0 * 0.9999, nearL = Length() / 2000.0 * 0.9999;
  std::vector<double> reached(count, 0.0), unit;
  for (const auto& [eB, eL] : {std::pair{0.0, 0.0}, std::pair{-nearB, -nearL}, std::pair{nearB, nearL}}) {
    if (!m_pad.UnitPressureSections(m_combination, eB, eL, unit)) return false;
    for (size_t c = 0; c < count; ++c) reached[c] = std::max(reached[c], std::fabs(unit[c]));
  }
  for (size_t c = 0; c < count; ++c) {
    bool moved = reached[c] != 0;
    for (const Effect* e : root.rows) moved = moved || e->sections[c] != 0;
    m_constant[c] = !moved;
  }
  return true;
}

bool PadBound::Start(const std::vector<GeoOpenRow>& rows) {
  if (m_sections) {
    m_records = m_pad.SearchedSectionRecords();
    m_members = m_pad.SearchedSectionMembers();
    if (m_members.size() != m_records.size()) return false;
  }
  m_all.Clear();
  m_all.forces = m_type == GEO_COMBINATION_GEO;
  for (const GeoOpenRow& row : rows) {
    const Effect* e = EffectOf(row.loadCase);
    if (!e->valid) return false;
    m_all.Append(e, row.lo, row.hi);
  }
  m_all.Finish();
  m_allEnd = rows.data() + rows.size();
  m_pairKind.resize(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    m_pairKind[i] = static_cast<int>(i);
    for (size_t k = 0; k < i; ++k)
      if (m_all.lo[k] == m_all.lo[i] && m_all.hi[k] == m_all.hi[i] && m_all.rows[k]->hB == m_all.rows[i]->hB &&
          m_all.rows[k]->hL == m_all.rows[i]->hL) {
        m_pairKind[i] = m_pairKind[k];
        break;
      }
  }
  Node root;
  if (!Gather(nullptr, rows, root)) return false;
  m_rootSums = {root.n, root.mB, root.mL, root.hB, root.hL};
  const size_t count = m_records.size() * kComponents;
  m_reachMax.assign(count, -kInfinity);
  m_reachMin.assign(count, kInfinity);
  m_constant.assign(count, false);
  if (m_sections) {
    if (!FindConstantComponents(root)) return false;
    // The unit pressure's values at the kerns' edges (trapezoids there) give its line within them.
    std::vector<double> kernLo, kernHi;
    const double kB = Width() / 6000.0, kL = Length() / 6000.0;
    if (m_pad.UnitPressureSections(m_combination, -kB, -kL, kernLo) &&
        m_pad.UnitPressureSections(m_combination, kB, kL, kernHi)) {
      m_line.resize(count);
      for (size_t r = 0; r < m_records.size(); ++r) {
        int direction = 0;
        IsStrip(r, direction);
        const double k = direction == 0 ? kB : kL;
        for (int j = 0; j < kComponents; ++j) {
          const size_t c = r * kComponents + j;
          m_line[c] = {(kernLo[c] + kernHi[c]) / 2, (kernHi[c] - kernLo[c]) / (2 * k)};
        }
      }
    }
  }
  std::vector<std::vector<double>> probes;
  if (!MakeBox(root, &probes)) return true;  // some variant may fail: no probes, only the kept values
  if (m_type == GEO_COMBINATION_GEO) {
    // A variant's ratio closes branches only if the search reaches that
    // variant, and it ends at the first that fails: where the least capacity
    // over the whole combination is not proven (on Janbu's sand: some
    // variant may need more roughness than the sand mobilises), nothing is probed.
    BearingBox box;
    box.nMin = root.dMin, box.nMax = root.dMax, box.hMax = root.hMax;
    box.effBMin = root.effB.lo, box.effBMax = root.effB.hi, box.effLMin = root.effL.lo, box.effLMax = root.effL.hi;
    if (m_soil->LeastBearingUsesSlope()) MakeSlope(root), box.slope = root.slope;
    double capacity = 0, strength = 0, perN = 0;
    if (!m_soil->LeastBearing(box, Width(), Length(), m_pad.m_depth, m_pad.m_water, capacity, strength, perN))
      return true;
    m_neverFails = true;
  }
  probes.emplace_back(root.lo.begin(), root.lo.end());
  probes.emplace_back(root.hi.begin(), root.hi.end());
  std::vector<double> most(root.rows.size()), least(root.rows.size());
  for (size_t i = 0; i < root.rows.size(); ++i) {
    const bool down = root.rows[i]->n < 0;
    most[i] = down ? root.hi[i] : root.lo[i];
    least[i] = down ? root.lo[i] : root.hi[i];
  }
  probes.push_back(most);
  probes.push_back(least);
  // Where the sliding resistance grows with |N| (drained, sand; not D.3's
  // A' cu), the largest sliding ratio lies at or near the variants of the
  // largest |H_B|/|N| or |H_L|/|N|, which the search may reach only at its
  // end (light rows of one sign of H at their second factor, the rest at
  // their first): probed from the start, they let the branches below them close.
  if (m_neverFails && m_soil->m_kind != SOIL_UNDRAINED_D3) AppendSlopeVertices(root, probes);
  for (const std::vector<double>& x : probes) Probe(root, x);
  // The probes' best, each row flipped in turn while the ratio rises: a
  // variant near the largest ratio, which lets branches close from the
  // start (among light rows acting both ways the largest lies away from the
  // probes' corners). Undrained, the largest ratio lies where |N| is as
  // large as may be with |H| beyond the resistance, which a climb row by
  // row seldom reaches: the chains of |N| traded for H, from the climbed
  // variant's direction of H, come near it.
  const int kind = m_soil->m_kind;
  if (m_neverFails && (kind == SOIL_SAND_JANBU || kind == SOIL_DRAINED_D4 || kind == SOIL_UNDRAINED_D3)) {
    std::vector<double> climbed;
    ClimbFromBestProbes(
        probes, [&](const std::vector<double>& x, double& b, double& s) { Reaches(root, x, b, s); },
        [&](const std::vector<double>& x, bool bearing) {
          std::vector<double> top = Climb(root, x, bearing);
          if (bearing) climbed = std::move(top);
        });
    if (kind == SOIL_UNDRAINED_D3 && !climbed.empty()) ProbeTradeChains(root, climbed);
  }
  // The variants where the mean value's bounds of the largest pressure and
  // of the strips' values within the kern are taken lie near the extremes:
  // probed, they let the branches away from them close from the start.
  if (m_sections) {
    std::vector<std::vector<double>> near(1);
    PressureByMeanValue(root, &near[0]);
    std::vector<double> up, down;
    for (size_t r = 0; r < m_records.size(); ++r) {
      int direction = 0;
      if (!IsStrip(r, direction) || !InKern(direction, root)) continue;
      for (int j = 0; j < kComponents; ++j) {
        if (m_constant[r * kComponents + j]) continue;
        up.clear(), down.clear();
        PressedKernRange(r, j, direction, root, &up, &down);
        for (std::vector<double>* x : {&up, &down})
          if (x->size() == root.rows.size() && std::find(near.begin(), near.end(), *x) == near.end())
            near.push_back(*x);
      }
    }
    for (const std::vector<double>& x : near)
      if (x.size() == root.rows.size()) Probe(root, x);
  }
  // A component without pressure is linear: its extremes over the box are reached.
  for (size_t r = 0; r < m_records.size(); ++r) {
    int direction = 0;
    if (IsStrip(r, direction)) continue;
    for (int j = 0; j < kComponents; ++j) {
      double size = 0;
      const size_t c = r * kComponents + j;
      const Range v = LinearBoundRange(
          root, SectionBase(r, j), [&](const Effect& e) { return e.sections[c]; }, size);
      const double tol = kBoundRelative * size + kBoundAbsolute;
      m_reachMax[c] = std::max(m_reachMax[c], v.hi - tol);
      m_reachMin[c] = std::min(m_reachMin[c], v.lo + tol);
    }
  }
  return true;
}

// The bearing ratio's bound from a capacity that falls linearly with the
// variant's own |H| (atZero - perH |H|): |H| <= |H_B| + |H_L|, the largest
// of s_B H_B + s_L H_L over the signs, so the ratio |N| / capacity is at
// most the largest of |N| / (atZero - perH (s_B H_B + s_L H_L)), each a
// ratio of linear sums whose denominator stays positive (Dinkelbach), and
// the pressure's area is at least B'min L'min. Infinite where none is known.
double PadBound::LinearBearingRatio(const Node& node, const BearingBox& box,
                                    const std::function<bool(double)>& rejects) const {
  double atZero = 0, perH = 0;
  if (!m_soil->LinearLeastBearing(box, m_pad.m_depth, m_pad.m_water, atZero, perH) || !(perH > 0)) return kInfinity;
  const size_t k = node.rows.size();
  thread_local std::vector<double> a, h;
  a.resize(k);
  for (size_t i = 0; i < k; ++i) a[i] = -node.rows[i]->n;
  auto ratio = [&](double most) {
    return 1e6 * most / (node.effB.lo * node.effL.lo) * (1 + kBoundRelative) * (1 + kBoundRelative);
  };
  const std::function<bool(double)> rejectsLoad = [&](double v) { return rejects(ratio(v)); };
  double most = 0;
  // An unknown line's ratio (infinite) ends the bound as a rejected one does.
  ForHorizontalSigns(node, h, [&](double h0) {
    most = std::max(most, MaxRatioOverFallingLine(-node.n, a, atZero, perH, h0, h, node.lo, node.hi, &rejectsLoad));
    return most != kInfinity && !rejects(ratio(most));
  });
  return most == kInfinity ? kInfinity : ratio(most);
}

// Near the sliding resistance the single line under D.3's capacity, drawn
// to A'min cu and falling below the least capacity beyond it, is far from
// the capacity of the variants whose |H| passes the resistance. |H| is at
// most s_B H_B + s_L H_L for the variant's own signs, so for each pair of
// signs the box is split at s H = R (R = A'min cu), each side a half-space
// linear in the factors (with the road's rounding as margin):
// - where s H <= R the capacity is at least each of the polyline's lines
//   atZero - perH s H (UndrainedD3BearingLines, falling), and |N| - lambda
//   (atZero - perH s H) < 0 must hold for each, lambda = target B'min L'min
//   / 1e6: shown where the half-space holds (LinearBelowZeroWhere);
// - where s H >= R the capacity is at least the box's least (i_c >= 0.5,
//   s_c from the least B'/L'), and the ratio 1e6 |N| / (B' L' least) stays
//   at the target where |N| <= T B' L' (T = target least, sides in m). With
//   one side at its least over the box, |N| <= T B' L'min follows from
//   |N|^2 <= T L'min |N| B', |N|^2 below its chord from d = T B'min L'min
//   (a variant of less |N| stays below the target anyway) to |N|max, and
//   |N| B' the smaller of -2 M_B and 2 (W |N| + M_B) (e_B = W/2 + M_B/|N|;
//   the road's snap of e_B to 0 only widens B'), both linear; or likewise
//   with |N| L' the smaller of 2 M_L and 2 (L |N| - M_L) (e_L = L/2 -
//   M_L/|N|) and B' at its least. Either pair of forms shows the side.
bool PadBound::ResistanceSplitStays(const Node& node, const BearingBox& box, double target, double least,
                                    double resistance) const {
  if (!(target > 0) || !(least > 0) || !(resistance > 0) || !(node.hMax > resistance)) return false;
  const size_t k = node.rows.size();
  // The least |H| over the box (each side's least |H| is below it), less the road's rounding.
  auto leastOf = [](const Range& h) { return h.lo > 0 ? h.lo : h.hi < 0 ? -h.hi : 0.0; };
  const double hMargin = kBoundRelative * (std::fabs(node.hBRange.lo) + std::fabs(node.hBRange.hi) +
                                           std::fabs(node.hLRange.lo) + std::fabs(node.hLRange.hi)) +
                         kBoundAbsolute;
  const double hLeast = std::max(std::max(leastOf(node.hBRange), leastOf(node.hLRange)) - hMargin, 0.0);
  thread_local std::vector<BearingLine> lines;
  if (!m_soil->LeastBearingLines(box, m_pad.m_depth, m_pad.m_water, hLeast, lines)) return false;
  const double pad = (1 + kBoundRelative) * (1 + kBoundRelative);
  const double width = Width() / 1000.0, length = Length() / 1000.0;
  const double bMin = node.effB.lo / 1000.0, lMin = node.effL.lo / 1000.0;
  const double lambda = target * bMin * lMin / pad, perArea = target * least / pad;
  // A variant of |N| below dLow stays below the target with B'min L'min.
  const double dLow = std::max(node.dMin, perArea * bMin * lMin);
  const double sum = dLow + node.dMax, chord0 = sum * -node.n - dLow * node.dMax;
  thread_local std::vector<double> a, c, g, h, wB1, wB2, wL1, wL2;
  a.resize(k), c.resize(k), g.resize(k);
  wB1.resize(k), wB2.resize(k), wL1.resize(k), wL2.resize(k);
  for (size_t i = 0; i < k; ++i) {
    const Effect& e = *node.rows[i];
    a[i] = -e.n;
    wB1[i] = OneWayArm(0, width, -e.n, e.mB), wB2[i] = OneWayArm(1, width, -e.n, e.mB);
    wL1[i] = 2.0 * e.mL, wL2[i] = 2.0 * (length * -e.n - e.mL);
  }
  const double wB10 = OneWayArm(0, width, -node.n, node.mB), wB20 = OneWayArm(1, width, -node.n, node.mB);
  const double wL10 = 2.0 * node.mL, wL20 = 2.0 * (length * -node.n - node.mL);
  // chord - scale w < 0 wherever g >= 0, for both forms of |N| times a side.
  auto below = [&](double scale, double w10, const std::vector<double>& w1, double w20, const std::vector<double>& w2,
                   double g0) {
    for (const auto& [w0, w] : {std::pair{w10, &w1}, std::pair{w20, &w2}}) {
      for (size_t i = 0; i < k; ++i) c[i] = sum * a[i] - scale * (*w)[i];
      if (!LinearBelowZeroWhere(chord0 - scale * w0, c, g0, h, node.lo, node.hi)) return false;
    }
    return true;
  };
  // One part for the pair of signs whose s H is h0 (`h` its rows' terms, g
  // = -h): the line `part` within the resistance, or beyond it (`part` =
  // lines.size()).
  // - s H <= R (g = R + margin - s H >= 0): the line. The lines share g,
  //   and c + mu g = |N|'s terms + (kappa - mu) s H's terms with kappa =
  //   lambda perH: the best mu of one line is its kappa less the one before's
  //   kappa less its mu (`offset`, NaN where not known), a hint (a little
  //   beyond) that mostly shows the line after one walk.
  // - s H >= R (g = s H - R + margin >= 0): |N| and the area together.
  auto stays = [&](double h0, size_t part, double& offset) {
    if (part == lines.size())
      return below(perArea * lMin, wB10, wB1, wB20, wB2, h0 - resistance + hMargin) ||
             below(perArea * bMin, wL10, wL1, wL20, wL2, h0 - resistance + hMargin);
    const BearingLine& line = lines[part];
    if (!(line.perH > 0)) return false;
    const double c0 = -node.n - lambda * (line.atZero - line.perH * h0);
    for (size_t i = 0; i < k; ++i) c[i] = a[i] + lambda * line.perH * h[i];
    const double kappa = lambda * line.perH;
    const double hint = std::isnan(offset) ? -1.0 : std::max(kappa - offset, 0.0) * (1 + 1e-11);
    double mu = 0;
    const bool holds = LinearBelowZeroWhereNear(hint, c0, c, resistance + hMargin - h0, g, node.lo, node.hi, &mu);
    if (mu > 0) offset = kappa - mu;
    return holds;
  };
  // Every part must stay, so their order changes nothing but the cost: the
  // one that failed for the branch asked before is asked first.
  const auto [failedPair, failedPart] = m_resistanceFailed;
  const bool askedFirst = failedPart <= lines.size();
  if (askedFirst) {
    int pair = 0;
    bool held = true;
    ForHorizontalSigns(node, h, [&](double h0) {
      if (pair++ != failedPair) return true;
      for (size_t i = 0; i < k; ++i) g[i] = -h[i];
      double offset = std::numeric_limits<double>::quiet_NaN();
      held = stays(h0, failedPart, offset);
      return false;
    });
    if (!held) return false;
  }
  int pair = 0;
  return ForHorizontalSigns(node, h, [&](double h0) {
    const int index = pair++;
    for (size_t i = 0; i < k; ++i) g[i] = -h[i];
    double offset = std::numeric_limits<double>::quiet_NaN();
    for (size_t part = 0; part <= lines.size(); ++part)
      if (!(askedFirst && index == failedPair && part == failedPart) && !stays(h0, part, offset)) {
        m_resistanceFailed = {index, part};
        return false;
      }
    return true;
  });
}

// The bounds above take the least B' of the whole box for every variant,
// while the variants that reach the largest |N| over the capacity often lie
// near the middle of the box's e_B range (where the road takes e_B as 0).
// With |H| at most s_B H_B + s_L H_L for the variant's own signs and the
// capacity at least each line atZero - perH |H| of the polyline, |N| over
// the capacity is at most `most`, the largest over the lines and the signs
// of |N| / (atZero - perH s H) (MaxRatioOverFallingLine). Split at |e_B| =
// eps: where |e_B| <= eps, B' >= B - 2 eps and the ratio is at most 1e6
// most / ((B - 2 eps) L'min), which fixes eps for the target; where e_B >=
// eps (or <= -eps), a half-space g = M_B + (B/2 - eps) |N| >= 0 (or -(M_B +
// (B/2 + eps) |N|) >= 0), linear in the factors, |N| - lambda (atZero -
// perH s H) < 0 must hold for each line and signs, lambda = target B'min
// L'min / 1e6, shown where the half-space holds (LinearBelowZeroWhere).
bool PadBound::EccentricitySplitStays(const Node& node, const BearingBox& box, double target) const {
  if (!(target > 0)) return false;
  const size_t k = node.rows.size();
  thread_local std::vector<BearingLine> lines;
  if (!m_soil->LeastBearingLines(box, m_pad.m_depth, m_pad.m_water, 0.0, lines)) return false;
  for (const BearingLine& line : lines)
    if (!(line.perH > 0) || !(line.atZero - line.perH * 2 * node.hMax > 0)) return false;
  thread_local std::vector<double> a, c, g, h;
  a.resize(k), c.resize(k), g.resize(k);
  for (size_t i = 0; i < k; ++i) a[i] = -node.rows[i]->n;
  double most = 0;
  if (!ForHorizontalSigns(node, h, [&](double h0) {
        for (const BearingLine& line : lines) {
          const double r = MaxRatioOverFallingLine(-node.n, a, line.atZero, line.perH, h0, h, node.lo, node.hi);
          if (r == kInfinity) return false;
          most = std::max(most, r);
        }
        return true;
      }))
    return false;
  const double pad = (1 + kBoundRelative) * (1 + kBoundRelative), width = Width() / 1000.0;
  const double lMin = node.effL.lo;
  // B' (mm) = 1000 (B - 2 |e_B|); eps (m) a little less for the road's rounding of e.
  const double eps = (width - 1000.0 * most * pad / (target * lMin)) / 2 - kBoundRelative * width;
  if (!(eps > 0)) return false;
  const double lambda = target * node.effB.lo * lMin / (1e6 * pad);
  for (double side : {1.0, -1.0}) {
    if (side > 0 ? !(node.eBRaw.hi > eps) : !(node.eBRaw.lo < -eps)) continue;
    const double arm = side > 0 ? width / 2 - eps : width / 2 + eps;
    const double g0 = side * (node.mB + arm * -node.n);
    for (size_t i = 0; i < k; ++i) g[i] = side * (node.rows[i]->mB + arm * a[i]);
    for (const BearingLine& line : lines)
      if (!ForHorizontalSigns(node, h, [&](double h0) {
            const double c0 = -node.n - lambda * (line.atZero - line.perH * h0);
            for (size_t i = 0; i < k; ++i) c[i] = a[i] + lambda * line.perH * h[i];
            return LinearBelowZeroWhere(c0, c, g0, g, node.lo, node.hi);
          }))
        return false;
  }
  return true;
}

// The sliding ratio's part |H| / (A' cu) likewise: the bound above takes
// the least area for every variant, while the variants of the largest |H|
// often lie near the middle of the box's e_B range. Split at |e_B| = eps:
// where |e_B| <= eps, A' >= (B - 2 eps) L'min and the ratio is at most
// |H|max / ((B - 2 eps) L'min cu), which fixes eps for the target; where
// e_B >= eps (or <= -eps), the half-space of EccentricitySplitStays, |H| is
// at most s_B H_B + s_L H_L for the variant's own signs, and each must stay
// below target B'min L'min cu = target `strength` where the half-space holds.
bool PadBound::SlidingSplitStays(const Node& node, double target, double strength) const {
  if (!(target > 0) || !(strength > 0)) return false;
  const size_t k = node.rows.size();
  const double pad = (1 + kBoundRelative) * (1 + kBoundRelative), width = Width() / 1000.0;
  // cu from the least area's resistance; B' (m) = B - 2 |e_B|.
  const double perWidth = strength / (node.effB.lo / 1000.0);
  const double eps = (width - node.hMax * pad / (target * perWidth)) / 2 - kBoundRelative * width;
  if (!(eps > 0)) return false;
  const double lambda = target * strength / pad;
  thread_local std::vector<double> g, h;
  g.resize(k);
  for (double side : {1.0, -1.0}) {
    if (side > 0 ? !(node.eBRaw.hi > eps) : !(node.eBRaw.lo < -eps)) continue;
    const double arm = side > 0 ? width / 2 - eps : width / 2 + eps;
    const double g0 = side * (node.mB + arm * -node.n);
    for (size_t i = 0; i < k; ++i) g[i] = side * (node.rows[i]->mB + arm * -node.rows[i]->n);
    if (!ForHorizontalSigns(node, h,
                            [&](double h0) { return LinearBelowZeroWhere(h0 - lambda, h, g0, g, node.lo, node.hi); }))
      return false;
  }
  return true;
}

// Near the top of a long combination the variants of the largest sliding
// ratio share the largest |H| (every row that moves H at the end that raises
// it) and differ in A' alone, by millionths, through e_B; the box's least A'
// comes from variants that turn rows of H away, and the bounds above take
// it. Along B, for each sign s of H: a variant with every row that moves H
// at the end of the larger s H_B has s H_B = umax and e_B within the range of
// that sub-box (those rows fixed, Dinkelbach's iteration), so its ratio is
// at most umax / (cu B' L') with B' and L' at their least there; every other
// variant has s H_B at most umax less the least step of a row that moves H,
// and the box's least area. As ClaySlidingStays, the road's sums are taken
// within 8 kTwinRoadRelative of their terms' sizes (H, and e_B and e_L by
// their moves), and the ratio's few operations within 1e-10.
bool PadBound::SlidingLevelStays(const Node& node, double target, double strength) const {
  if (!(target > 0) || !(strength > 0) || node.MovesHL() || !(node.effB.lo > 0) || !(node.effL.lo > 0)) return false;
  const size_t k = node.rows.size();
  const double own = 1e-10, width = Width() / 1000.0;
  const RoadRounding road = RoadRoundingOf(node);
  if (!(road.vMin > 0)) return false;
  // cu L' per metre of B' (kN/m^2 m) from the least area's resistance, as ClaySlidingStays takes it.
  const double perArea = strength / (node.effB.lo / 1000.0) / (node.effL.lo / 1000.0);
  const double lLeast = road.lLeast;
  if (!(lLeast > 0)) return false;
  thread_local std::vector<double> lo, hi;
  for (double sign : {1.0, -1.0}) {
    double umax = sign * node.hB, step = kInfinity;
    lo.assign(node.lo.begin(), node.lo.end()), hi.assign(node.hi.begin(), node.hi.end());
    for (size_t i = 0; i < k; ++i) {
      const double h = sign * node.rows[i]->hB;
      if (h == 0) continue;
      const double end = h * node.hi[i] > h * node.lo[i] ? node.hi[i] : node.lo[i];
      umax += h * end;
      if (node.lo[i] != node.hi[i]) step = std::min(step, std::fabs(h) * std::fabs(node.hi[i] - node.lo[i]));
      lo[i] = hi[i] = end;
    }
    // No variant's |H| is s H_B for a sum that stays below 0.
    if (umax + road.h <= 0) continue;
    // Every other variant: s H_B at most umax less the least step, at the box's least area.
    if (step != kInfinity &&
        !((umax - step + road.h) * (1 + kBoundRelative) / strength * (1 + kBoundRelative) <= target))
      return false;
    // The sub-box of umax: its own range of e_B, less the road's moves.
    const Range t = LinearRatioRange(node.mB, node.mBOf, -node.n, node.d, lo, hi, node.dMin, nullptr);
    const Range eB = SnapBoundEccentricity({width / 2 + t.lo - road.eBMove, width / 2 + t.hi + road.eBMove});
    const double bLeast = EffectiveExtent(Width(), eB).lo;
    if (!(bLeast > 0)) return false;
    const double ratio = (umax + road.h) * (1 + own) / (perArea * (bLeast / 1000.0) * (lLeast / 1000.0));
    if (!(ratio <= target)) return false;
  }
  return true;
}

// Where both sides' H move, the variants of the largest sliding ratio
// share the largest u.H for the arc of H's direction they lie in (centre u,
// half-width w, |H| <= u.H / cos w there). Per arc, umax is u.H with every
// row at the end that raises it; a row whose step of u.H reaches delta =
// umax - target cu B'min L'min cos w (less the margins) is fixed at that end
// in the sub-box S, the others stay open. A variant outside S has some such
// row at its other end, u.H <= umax - delta, within the target on the box's
// least area; one in S has u.H <= umax and the least B' and L' of S's own
// e_B and e_L ranges (Dinkelbach's iteration, widened by the road's moves).
// An arc where S does not stay is split in two, down to a half-width whose
// cosine is 1 - 1e-5. u.H is rounded outwards as DirectionalForce's, the
// road's sums taken within its margins as SlidingLevelStays does.
bool PadBound::SlidingArcLevelStays(const Node& node, double target, double strength) const {
  if (!(target > 0) || !(strength > 0) || !node.MovesHL() || !(node.effB.lo > 0) || !(node.effL.lo > 0)) return false;
  const size_t k = node.rows.size();
  const double own = 1e-10, width = Width() / 1000.0, length = Length() / 1000.0;
  const RoadRounding road = RoadRoundingOf(node);
  if (!(road.vMin > 0)) return false;
  const double perArea = strength / (node.effB.lo / 1000.0) / (node.effL.lo / 1000.0);
  thread_local std::vector<double> lo, hi;
  auto arc = [&](auto& self, double centre, double w) -> bool {
    const double uB = std::cos(centre), uL = std::sin(centre);
    const double widen = (1 + kBoundRelative) / std::cos(w);
    double umax = uB * node.hB + uL * node.hL, size = std::fabs(umax);
    for (size_t i = 0; i < k; ++i) {
      const double a = uB * node.rows[i]->hB + uL * node.rows[i]->hL;
      umax += std::max(a * node.lo[i], a * node.hi[i]);
      size += std::max(std::fabs(a * node.lo[i]), std::fabs(a * node.hi[i]));
    }
    // No variant of the arc has H (umax rounded outwards, widened by the arc, with the road's margin).
    const double round = kBoundRelative * size + kBoundAbsolute;
    if (!((umax + round) * widen + road.h > 0)) return true;
    // A variant of u.H at most umax - delta stays on the box's least area.
    const double delta = umax + round + road.h / widen -
                         target * strength / (widen * (1 + kBoundRelative) * (1 + kBoundRelative) * (1 + own));
    if (!(delta > 0)) return true;
    lo.assign(node.lo.begin(), node.lo.end()), hi.assign(node.hi.begin(), node.hi.end());
    for (size_t i = 0; i < k; ++i) {
      const double a = uB * node.rows[i]->hB + uL * node.rows[i]->hL;
      // A step reaches delta with room for its own rounding.
      if (!(std::fabs(a) * std::fabs(node.hi[i] - node.lo[i]) * (1 - 1e-9) >= delta + round)) continue;
      const double end = a * node.hi[i] > a * node.lo[i] ? node.hi[i] : node.lo[i];
      lo[i] = hi[i] = end;
    }
    const Range tB = LinearRatioRange(node.mB, node.mBOf, -node.n, node.d, lo, hi, node.dMin, nullptr);
    const Range tL = LinearRatioRange(node.mL, node.mLOf, -node.n, node.d, lo, hi, node.dMin, nullptr);
    const Range eB = SnapBoundEccentricity({width / 2 + tB.lo - road.eBMove, width / 2 + tB.hi + road.eBMove});
    const Range eL = {length / 2 - tL.hi - road.eLMove, length / 2 - tL.lo + road.eLMove};
    const double bLeast = EffectiveExtent(Width(), eB).lo, lLeast = EffectiveExtent(Length(), eL).lo;
    if (bLeast > 0 && lLeast > 0) {
      const double ratio =
          ((umax + round) * widen + road.h) * (1 + own) / (perArea * (bLeast / 1000.0) * (lLeast / 1000.0));
      if (ratio <= target) return true;
    }
    if (std::cos(w) > 1 - 1e-5) return false;
    return self(self, centre - w / 2, w / 2) && self(self, centre + w / 2, w / 2);
  };
  const double w = std::numbers::pi / 8;
  for (int j = 0; j < 8; ++j)
    if (!arc(arc, (2 * j + 1) * w, w)) return false;
  return true;
}

// D.3's i_c = (1 + sqrt(1 - |H| / (A' cu))) / 2 grows ever steeper as a
// variant's |H| nears its own resistance A' cu, and over a branch's box the
// stand-ins by the mean value take |N|, |H| / |N| and A' each at its own
// extreme: near the top of a long combination that passes the resistance
// where no variant does. Where every variant's |H| / (A' cu), as the road
// works it out, is shown to stay within t < 1 by the sliding's own bounds
// (each of them shows that for the road's variants, their rounding
// included), the stand-ins may take min(|H| / (A' cu), t): the same on every
// variant, Lipschitz over the box. The least of a few shares that stays.
bool PadBound::SlidingShareStays(const Node& node, double target, double strength) const {
  return ClaySlidingStays(node, target, strength) || SlidingSplitStays(node, target, strength) ||
         SlidingLevelStays(node, target, strength) || SlidingArcLevelStays(node, target, strength);
}

double PadBound::ProvenShareMost(const Node& node, double strength, double keptTarget) const {
  if (!(strength > 0)) return 0;
  auto stays = [&](double t) {
    return node.hMax / strength * (1 + kBoundRelative) <= t || SlidingShareStays(node, t, strength);
  };
  // A share below one that did not stay does not stay either.
  for (double t : {keptTarget, 0.5, 0.75, 0.9})
    if (t > 0 && t >= keptTarget && t < 0.95 && stays(t)) return t * (1 + 1e-9);
  return 0;
}

// The road's sums differ from the bound's by at most 8 kTwinRoadRelative
// of the sizes of their terms (the twins' rule): |H| (at most s_B H_B + s_L
// H_L), |N|, |N| B' (-2 M_B or 2 (W |N| + M_B)), the least |N| below it,
// and e_L's move (m) by that rounding, (dM_L + |M_L / |N|| d|N|) / |N|.
PadBound::RoadRounding PadBound::RoadRoundingOf(const Node& node) const {
  const double relative = 8 * kTwinRoadRelative;
  const double width = Width() / 1000.0, length = Length() / 1000.0;
  double mBSize = 0, mLSize = 0, hBSize = 0, hLSize = 0;
  TailSumRange(node.mB, *node.mBTail, mBSize), TailSumRange(node.mL, *node.mLTail, mLSize);
  TailSumRange(node.hB, *node.hBTail, hBSize), TailSumRange(node.hL, *node.hLTail, hLSize);
  RoadRounding r;
  r.h = relative * (hBSize + hLSize) + kBoundAbsolute;
  r.n = relative * node.nSize + kBoundAbsolute;
  r.m = 2 * (relative * (mBSize + width * node.nSize) + kBoundAbsolute);
  r.vMin = node.dMin - r.n;
  const double mLRound = relative * (mLSize + length * node.nSize) + kBoundAbsolute;
  r.eLMove = (mLRound + (std::fabs(node.eL.lo) + std::fabs(node.eL.hi) + length) * r.n) / r.vMin;
  r.eBMove = (r.m / 2 + (std::fabs(node.eBRaw.lo) + std::fabs(node.eBRaw.hi) + width) * r.n) / r.vMin;
  r.lLeast = node.effL.lo - 2000.0 * r.eLMove;
  return r;
}

// The split above still takes one B' for each half; near the target the
// variants of the largest |H| differ from the rest by millionths in B'
// alone. With L' at the box's least, |H| <= t cu L'min B' is |H| |N| <= t
// cu L'min |N| B' (|N| > 0), |N| B' the smaller of -2 M_B and 2 (W |N| +
// M_B) (e_B = W/2 + M_B/|N|; the road's snap of e_B to 0 only widens B'),
// |H| at most s_B H_B + s_L H_L for the variant's own signs, and the
// product u v (u = s_B H_B + s_L H_L <= umax, v = |N| >= vmin) below the
// plane umax v + vmin (u - umax). Both sides are linear in the factors, so
// the largest of their difference over the box is exact. The variants of
// the largest ratio tie within millionths: the road's sums are taken within
// 8 kTwinRoadRelative of the sizes of their terms (the twins' rule, as the
// strip's ClaySlidingStays), L' less its move of e_L by that rounding, this
// sum's own rounding within 1e-10 of its terms and the ratio's few
// operations within 1e-10.
bool PadBound::ClaySlidingStays(const Node& node, double target, double strength) const {
  if (!(target > 0) || !(strength > 0) || !(node.effB.lo > 0) || !(node.effL.lo > 0)) return false;
  const size_t k = node.rows.size();
  const double own = 1e-10;
  const double width = Width() / 1000.0;
  // What the road's |H| (at most u), |N| and |N| B' may differ by, and the least |N| below it.
  const RoadRounding road = RoadRoundingOf(node);
  const double hMargin = road.h, nRound = road.n, mRound = road.m, vMin = road.vMin;
  if (!(vMin > 0)) return false;
  const double lLeast = road.lLeast;
  if (!(lLeast > 0)) return false;
  // cu L'min (kN per m of B') from the least area's resistance, at the road's least L'.
  const double scale = target * strength / (node.effB.lo / 1000.0) * (lLeast / node.effL.lo) / ((1 + own) * (1 + own));
  thread_local std::vector<double> h, c;
  c.resize(k);
  return ForHorizontalSigns(node, h, [&](double h0) {
    double uMax = h0;
    for (size_t i = 0; i < k; ++i) uMax += std::max(h[i] * node.lo[i], h[i] * node.hi[i]);
    uMax += hMargin;
    if (!(uMax > 0)) return true;
    for (int form = 0; form < 2; ++form) {
      const double w0 = OneWayArm(form, width, -node.n, node.mB);
      for (size_t i = 0; i < k; ++i) {
        const Effect& e = *node.rows[i];
        const double w = OneWayArm(form, width, -e.n, e.mB);
        c[i] = uMax * -e.n + vMin * h[i] - scale * w;
      }
      double size = 0;
      const double c0 = uMax * -node.n + vMin * h0 - uMax * vMin - scale * w0;
      const double most = LinearSumRange(c0, c, node.lo, node.hi, size).hi;
      // The road's (u + du) (v + dv) and w - dw, and this sum's own rounding.
      const double round = uMax * nRound + vMin * hMargin + scale * mRound + own * size + kBoundAbsolute;
      if (!(most + round < 0)) return false;
    }
    return true;
  });
}

// The bounds above take the box's least B' for every variant in its
// capacity, its area or the split at the sliding resistance, while near
// the top of a long combination the variants straddle their own
// resistance A' cu, and the 2e-4 of B' that a box spans moves i_c by some
// 1e-2 there (d i_c / ds = 1 / (4 sqrt(1 - s))). With w = |N| B' (the
// smaller of -2 M_B and 2 (W |N| + M_B), each linear) and L' at its least,
// the ratio is |N|^2 / (w L' q(s)), s = |H| / (A' cu) = |H| |N| / (w L' cu)
// the variant's own share of its resistance, and q(s) is at least the least
// of D.3's lines in s, s_c at the box's least B'/L' (i_c concave in s, the
// last line 0.5 at s = 1 and below i_c beyond; |H| <= 0.4 |N|). The ratio
// stays at or below t where |N|^2 - t L' a_j w + t f_j |H| |N| / cu <= 0
// for every line: |N|^2 below its chord from dLow (below which B'min and
// the least capacity show it) to |N|max, |H| |N| below the plane u v <=
// umax v + dLow (u - umax), both linear. The least capacity (i_c 0.5) holds
// for every variant too, so the box may be split anywhere between the two
// tests; each variant's own s = 1 lies where u v = cu L' w, and the split
// is that surface's plane umax v + dLow (u - umax) = cu L' w: beyond it
// (where every variant of s >= 1 lies) the least capacity, |N|^2 <= t
// least L' w as in ResistanceSplitStays, within it the lines. The road's
// rounding of |N|, H and M are its margins (the strip's own-share test's).
// Near the top the variants are near ties of a knapsack (which rows trade
// |N| for |H|) that the continuous box passes by a row's share: each test
// is asked of the variants alone where the box leaves it open.
bool PadBound::OwnShareBearingStays(const Node& node, double target, double least) const {
  auto* clay = DynamicDowncast<CGUdrenUnderRec>(m_soil);
  if (!clay || !(target > 0) || !(least > 0)) return false;
  const double cu = clay->GetDesignValue(CGLeireUnderRec::colUndrained, true);
  const double gamma = clay->GetDesignValue(CGLeireUnderRec::colWeight, true);
  if (!(cu > 0)) return false;
  const size_t k = node.rows.size();
  const double own = 1e-10;
  const double scale = target / ((1 + own) * (1 + own));
  const double width = Width() / 1000.0, length = Length() / 1000.0;
  // What the road's |H| (at most u), |N| and w may differ by.
  const RoadRounding road = RoadRoundingOf(node);
  const double hRound = road.h, nRound = road.n, mRound = road.m, vMin = road.vMin, vMax = node.dMax + nRound;
  if (!(vMin > 0)) return false;
  // The road's B' and L' at least the box's least less their moves of e (m): (dM + |M / |N|| d|N|) / |N|.
  const double bLeast = node.effB.lo - 2000.0 * road.eBMove, lLeast = road.lLeast;
  const double bMost = node.effB.hi + 2000.0 * road.eBMove, lMost = node.effL.hi + 2000.0 * road.eLMove;
  if (!(bLeast > 0) || !(lLeast > 0)) return false;
  const double lMin = lLeast / 1000.0;
  // s_c = 1 + 0.2 min(B'/L', L'/B') at its least over the box.
  const double sc = 1.0 + 0.2 * std::min(bLeast / lMost, lLeast / bMost);
  const double q0 = UndrainedOverburden(gamma, m_pad.m_depth).q;
  // A variant of |N| below dLow stays below the target with B'min L'min and
  // the least capacity (ResistanceSplitStays' arithmetic): the chord from there.
  const double pad = (1 + kBoundRelative) * (1 + kBoundRelative), perArea = target * least / pad;
  const double dLow = std::max(node.dMin, perArea * node.effB.lo / 1000.0 * node.effL.lo / 1000.0);
  const double chordV = dLow + node.dMax, chord0 = -dLow * node.dMax;
  // The least share of any variant: its least |H| over the whole base.
  auto leastOf = [](const Range& h) { return h.lo > 0 ? h.lo : h.hi < 0 ? -h.hi : 0.0; };
  const double hLeast = std::max(std::max(leastOf(node.hBRange), leastOf(node.hLRange)) - hRound, 0.0);
  const double sLeast = hLeast / (cu * width * length);
  thread_local std::vector<BearingLine> lines;
  thread_local std::vector<double> c, g, h, w1, w2;
  thread_local std::vector<double> split[2];
  c.resize(k), g.resize(k), split[0].resize(k), split[1].resize(k), w1.resize(k), w2.resize(k);
  for (size_t i = 0; i < k; ++i) {
    const Effect& e = *node.rows[i];
    w1[i] = OneWayArm(0, width, -e.n, e.mB), w2[i] = OneWayArm(1, width, -e.n, e.mB);
  }
  const double w10 = OneWayArm(0, width, -node.n, node.mB), w20 = OneWayArm(1, width, -node.n, node.mB);
  return ForHorizontalSigns(node, h, [&](double h0) {
    double uMax = h0;
    for (size_t i = 0; i < k; ++i) uMax += std::max(h[i] * node.lo[i], h[i] * node.hi[i]);
    // A pair of signs whose sum stays below 0 is no variant's |H| (another pair's is larger).
    if (uMax < -hRound) return true;
    uMax = std::max(uMax, 0.0) + hRound;
    if (!(uMax <= 0.4 * vMin)) return false;
    // No variant's share passes sMost (the last line ends at s = 1, i_c 0.5, and stays below i_c beyond).
    const double sMost = std::min(1.0, uMax / (cu * bLeast / 1000.0 * lMin));
    if (!(sLeast < sMost) || !UndrainedD3ShareLines(cu, gamma, m_pad.m_depth, sLeast, sMost, kForcePieces, lines))
      return false;
    // The split for each form of w: umax v + dLow u - umax dLow - cu L' w >= 0 beyond it.
    double split0[2];
    for (int form = 0; form < 2; ++form) {
      const double w0 = form == 0 ? w10 : w20;
      const std::vector<double>& w = form == 0 ? w1 : w2;
      split0[form] = uMax * -node.n + dLow * h0 - uMax * dLow - cu * lMin * w0;
      for (size_t i = 0; i < k; ++i) split[form][i] = uMax * -node.rows[i]->n + dLow * h[i] - cu * lMin * w[i];
    }
    // One part of the test: beyond the split (`line` < 0) or one line within it.
    auto stays = [&](int form, int line) {
      const double w0 = form == 0 ? w10 : w20;
      const std::vector<double>& w = form == 0 ? w1 : w2;
      const std::vector<double>& beyond = split[form];
      if (line < 0) {
        // chord - t least L'min w < 0 (the margins of ResistanceSplitStays).
        const double perW = perArea * node.effL.lo / 1000.0;
        for (size_t i = 0; i < k; ++i) c[i] = chordV * -node.rows[i]->n - perW * w[i];
        return LinearBelowZeroWhereOnVariants(chordV * -node.n + chord0 - perW * w0, c, split0[form], beyond, node.lo,
                                              node.hi, kVariantKnapsackNodes);
      }
      // chord - t L' a_j w + t f_j / cu (umax v + dLow u - umax dLow) < 0, the line in the pad's capacity
      // s_c (atZero - q0 - perH s) + q0.
      const BearingLine& l = lines[size_t(line)];
      const double perU = scale * sc * l.perH / cu, perWLine = scale * lMin * (sc * (l.atZero - q0) + q0);
      const double round = OwnShareRounding(nRound, vMax, perWLine * mRound, perU, hRound, uMax);
      for (size_t i = 0; i < k; ++i) {
        c[i] = (chordV + perU * uMax) * -node.rows[i]->n + perU * dLow * h[i] - perWLine * w[i];
        g[i] = -beyond[i];
      }
      const double c0 =
          (chordV + perU * uMax) * -node.n + chord0 + perU * dLow * h0 - perU * uMax * dLow - perWLine * w0 + round;
      return LinearBelowZeroWhereOnVariants(c0, c, -split0[form], g, node.lo, node.hi, kVariantKnapsackNodes);
    };
    // Every part must stay: the one that failed for the branch asked before is asked first.
    const auto [firstForm, firstLine] = m_ownShareFailed;
    const bool askedFirst = firstLine < int(lines.size());
    if (askedFirst && !stays(firstForm, firstLine)) return false;
    for (int form = 0; form < 2; ++form)
      for (int line = -1; line < int(lines.size()); ++line)
        if (!(askedFirst && form == firstForm && line == firstLine) && !stays(form, line)) {
          m_ownShareFailed = {form, line};
          return false;
        }
    return true;
  });
}

bool PadBound::VariantOf(const Node& node, const std::vector<double>& x, Variant& v) const {
  v.n = node.n, v.mB = node.mB, v.mL = node.mL, v.hB = node.hB, v.hL = node.hL;
  v.nSize = std::fabs(node.n), v.hSize = std::fabs(node.hB) + std::fabs(node.hL);
  v.mBSize = std::fabs(node.mB), v.mLSize = std::fabs(node.mL);
  for (size_t i = 0; i < x.size(); ++i) v.Add(*node.rows[i], x[i], std::fabs(x[i]));
  return PlaceVariant(v);
}

bool PadBound::PlaceVariant(Variant& v) const {
  if (!(v.n < -kBoundRelative * v.nSize)) return false;
  v.eB = SnapEccentricity(Width() / 2000.0 - v.mB / v.n);
  v.eL = v.mL / v.n + Length() / 2000.0;
  v.effB = Width() - 2000.0 * std::fabs(v.eB), v.effL = Length() - 2000.0 * std::fabs(v.eL);
  return v.effB > 0 && v.effL > 0;
}

bool PadBound::Reaches(const Node& node, const std::vector<double>& x, double& bearing, double& sliding) const {
  bearing = sliding = -kInfinity;
  Variant v;
  return VariantOf(node, x, v) && ReachesOf(v, bearing, sliding);
}

bool PadBound::ReachesOf(const Variant& v, double& bearing, double& sliding) const {
  bearing = sliding = -kInfinity;
  if (m_soil->m_kind == SOIL_UNDRAINED_D3 && ReachesUndrained(v, bearing, sliding)) return true;
  const double qv = -1e6 * v.n / (v.effB * v.effL);
  const BearingResult b =
      m_soil->BearingOf(v.n, v.hB, v.hL, Width(), Length(), v.effB, v.effL, m_pad.m_depth, m_pad.m_water);
  if ((b.errors & 0xFF) == 0 && b.capacity > 0 && b.capacityAlong > 0)
    bearing = std::max(qv / b.capacity, qv / b.capacityAlong) * (1 - kReachTolerance);
  if (b.sliding > 0) sliding = std::hypot(v.hL, v.hB) / b.sliding * (1 - kReachTolerance);
  return true;
}

// The road's ratios of a variant come from sums of the same rows' effects
// taken in another order (and of rows added and taken away before): its
// |N|, |H| and moments differ from these by at most kTwinRoadRelative of
// the sizes of their terms (8 times, as the twins take it). The ratios are
// worked out again with each input moved the way that lowers them: |N|
// lower for the bearing (higher for the sliding resistance's 0.4 |N|), |H|
// lower, B' and L' wider by their eccentricities' largest moves (B' = B
// where the road may snap e_B), s_c (which B'/L' moves either way) by at
// most 0.2 of the sides' relative moves, and the stored float's rounding.
// Near |H| = 0.4 |N|, where D.3's i_c falls to 0.5 at once, and where the
// moves are not small, Reaches' fixed tolerance serves (false).
bool PadBound::ReachesUndrained(const Variant& v, double& bearing, double& sliding) const {
  const double r = 8 * kTwinRoadRelative, n = -v.n, h = std::hypot(v.hB, v.hL);
  const double dN = r * v.nSize, dH = r * v.hSize, nLow = n - dN, nHigh = n + dN;
  if (!(nLow > 0) || !(h + dH < 0.4 * nLow)) return false;
  // e = M/|N| moves by at most (dM + |e0| dN) / (|N| - dN).
  const double deB = (r * v.mBSize + std::fabs(v.mB / n) * dN) / nLow;
  const double deL = (r * v.mLSize + std::fabs(v.mL / n) * dN) / nLow;
  const double eB = Width() / 2000.0 + v.mB / n;
  const double effB = std::fabs(eB) <= kSnappedEccentricity + deB ? Width() : std::min(Width(), v.effB + 2000.0 * deB);
  const double effL = std::min(Length(), v.effL + 2000.0 * deL);
  const double sides = (effB - v.effB) / v.effB + (effL - v.effL) / v.effL;
  // Beyond this the fixed tolerance is the smaller step.
  if (!(kStoredRatioRelative + sides < kReachTolerance)) return false;
  const double hLow = std::max(h - dH, 0.0), k = h > 0 ? hLow / h : 0.0;
  const BearingResult low =
      m_soil->BearingOf(-nLow, k * v.hB, k * v.hL, Width(), Length(), effB, effL, m_pad.m_depth, m_pad.m_water);
  const BearingResult high =
      m_soil->BearingOf(-nHigh, k * v.hB, k * v.hL, Width(), Length(), effB, effL, m_pad.m_depth, m_pad.m_water);
  const double qv = 1e6 * nLow / (effB * effL);
  if ((low.errors & 0xFF) == 0 && low.capacity > 0 && low.capacityAlong > 0)
    bearing = std::max(qv / low.capacity, qv / low.capacityAlong) * (1 - kStoredRatioRelative - sides);
  if (high.sliding > 0) sliding = hLow / high.sliding * (1 - kStoredRatioRelative);
  return true;
}

std::vector<double> PadBound::Climb(const Node& node, std::vector<double> x, bool bearing) {
  auto of = [&](const std::vector<double>& v) {
    double b = 0, s = 0;
    Reaches(node, v, b, s);
    return bearing ? b : s;
  };
  ClimbBetween(x, node.lo, node.hi, of);
  Probe(node, x);
  return x;
}

// Rows around the best variant of a chain tried in every combination: 2^10
// variants a chain, some 0.2 ms for the five chains of a pad of 400 rows.
constexpr size_t kTradeCore = 5;
// The branches of each knapsack ProbeKnapsacks walks, at most (some 0.1 s).
constexpr int kKnapsackProbeNodes = 1 << 20;

void PadBound::ProbeTradeChains(const Node& node, const std::vector<double>& from) {
  // The climbed variant's direction of H first, then the axes (the climbed
  // direction's twins left out).
  std::vector<std::pair<double, double>> directions;
  if (Variant v; VariantOf(node, from, v))
    if (const double h = std::hypot(v.hB, v.hL); h > 0) directions.emplace_back(v.hB / h, v.hL / h);
  for (const auto& axis : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}})
    if (directions.empty() || directions.front() != axis) directions.push_back(axis);
  const size_t count = node.rows.size();
  std::vector<double> dN(count), dH(count), x(node.lo.begin(), node.lo.end()), best;
  double bestBearing = -kInfinity;
  // Every row at its first factor: the sums the chains start from, whether or not that variant stands.
  Variant first;
  VariantOf(node, x, first);
  for (const auto& [uB, uL] : directions) {
    for (size_t i = 0; i < count; ++i) {
      const Effect& e = *node.rows[i];
      const double f = node.hi[i] - node.lo[i];
      dN[i] = -f * e.n, dH[i] = f * (uB * e.hB + uL * e.hL);
    }
    // Each variant's sums and their sizes kept as the rows turn, its ratio as a probe works it out.
    Variant v = first;
    auto turn = [&](size_t i, bool second) {
      const double to = second ? node.hi[i] : node.lo[i], was = second ? node.lo[i] : node.hi[i];
      v.Add(*node.rows[i], to - was, std::fabs(to) - std::fabs(was));
    };
    auto value = [&] {
      Variant w = v;
      double bearing = -kInfinity, sliding = 0;
      if (PlaceVariant(w)) ReachesOf(w, bearing, sliding);
      return bearing;
    };
    const std::vector<char> second = BestOnTradeChain(dN, dH, kTradeCore, turn, value);
    for (size_t i = 0; i < count; ++i) x[i] = second[i] ? node.hi[i] : node.lo[i];
    // The running sums only chose the variant: Probe works it out again from its rows.
    if (const double bearing = Probe(node, x); bearing > bestBearing) bestBearing = bearing, best = x;
  }
  ProbeKnapsacks(node, best);
}

// The largest variants have the largest |N|^2 / (|N| B') whose |H| passes
// their own sliding resistance A' cu (where i_c is at its least): a
// knapsack of rows, each buying |N| with H. Taken linear about the best
// variant of the chains (a): |N|^2 / w (w = |N| B', the form smaller at a)
// along its tangent there, H |N| >= cu L' w along its plane through a (H
// along a's direction, cu L' per metre of B' from a's own resistance). The
// resistance is raised a little, as the rows chosen move A' and a variant
// just within its resistance has a larger i_c.
void PadBound::ProbeKnapsacks(const Node& node, const std::vector<double>& from) {
  Variant a;
  if (from.empty() || !VariantOf(node, from, a)) return;
  const double h = std::hypot(a.hB, a.hL);
  const BearingResult resistance =
      m_soil->BearingOf(a.n, a.hB, a.hL, Width(), Length(), a.effB, a.effL, m_pad.m_depth, m_pad.m_water);
  if (!(h > 0) || !(resistance.sliding > 0)) return;
  const double uB = a.hB / h, uL = a.hL / h, width = Width() / 1000.0, n = -a.n;
  const int form = OneWayArm(0, width, n, a.mB) < OneWayArm(1, width, n, a.mB) ? 0 : 1;
  const double w = OneWayArm(form, width, n, a.mB), perW = resistance.sliding / (a.effB / 1000.0);
  const size_t count = node.rows.size();
  std::vector<double> c(count), g(count), x;
  for (size_t i = 0; i < count; ++i) {
    const Effect& e = *node.rows[i];
    const double wi = OneWayArm(form, width, -e.n, e.mB);
    c[i] = 2 * w * -e.n - n * wi;
    g[i] = n * (uB * e.hB + uL * e.hL) + h * -e.n - perW * wi;
  }
  const double w0 = OneWayArm(form, width, -node.n, node.mB);
  const double c0 = 2 * w * -node.n - n * w0;
  const double g0 = n * (uB * node.hB + uL * node.hL) + h * -node.n - h * n - perW * w0;
  for (double raise : {1e-6, 1e-4})
    if (BestVariantWhere(c0, c, g0 - raise * perW * w, g, node.lo, node.hi, kKnapsackProbeNodes, x)) Probe(node, x);
}

// What one variant reaches, as far as the bound's own arithmetic tells.
double PadBound::Probe(const Node& node, const std::vector<double>& x) {
  if (m_type == GEO_COMBINATION_GEO) {
    double bearing = 0, sliding = 0;
    if (!Reaches(node, x, bearing, sliding)) return -kInfinity;
    if (bearing > m_reachBearing && node.columns == &m_all && node.from == 0) m_bestBearing = x;
    m_reachBearing = std::max(m_reachBearing, bearing);
    m_reachSliding = std::max(m_reachSliding, sliding);
    return bearing;
  }
  Variant v;
  if (!VariantOf(node, x, v)) return -kInfinity;
  const double n = v.n, eB = v.eB, eL = v.eL, effB = v.effB, effL = v.effL;
  const double qv = -1e6 * n / (effB * effL);
  m_reachPressure = std::max(m_reachPressure, qv * (1 - kReachTolerance));
  std::vector<double> unit;
  if (!m_pad.UnitPressureSections(m_combination, eB, eL, unit)) return -kInfinity;
  for (size_t r = 0; r < m_records.size(); ++r) {
    int direction = 0;
    const bool strip = IsStrip(r, direction);
    const double s = 1000.0 * -n / (direction == 0 ? effL : effB);
    for (int j = 0; j < kComponents; ++j) {
      const size_t c = r * kComponents + j;
      double value = SectionBase(r, j), terms = std::fabs(value);
      for (size_t i = 0; i < x.size(); ++i) {
        value += x[i] * node.rows[i]->sections[c];
        terms += std::fabs(x[i] * node.rows[i]->sections[c]);
      }
      if (strip) {
        value += s * unit[c];
        terms += std::fabs(s * unit[c]);
      } else if (unit[c] != 0) {
        continue;
      }
      const double t = kBoundRelative * terms + kBoundAbsolute;
      m_reachMax[c] = std::max(m_reachMax[c], value - t);
      m_reachMin[c] = std::min(m_reachMin[c], value + t);
    }
  }
  return -kInfinity;
}

bool PadBound::TwinBearsMore(const Node& node, const GeoBranch& branch, const BearingBox& box, double nFloor) {
  const Effect* own = EffectOf(branch.loadCase);
  if (own->valid && TwinBearsMore(node, *own, branch.otherFactor - branch.factor, box, nFloor)) return true;
  // A row before it at its first factor: its twin lies in that row's second
  // branch, which the search is sure to reach where no variant fails.
  if (!m_neverFails) return false;
  const auto [first, second] = TwoHeaviestRows(branch.takenFirst, [&](const GeoOpenRow& r) {
    const Effect* e = EffectOf(r.loadCase);
    return e->valid ? -e->n * (r.hi - r.lo) : 0.0;
  });
  for (const GeoOpenRow* r : {first, second})
    if (r && TwinBearsMore(node, *EffectOf(r->loadCase), r->hi - r->lo, box, nFloor)) return true;
  return false;
}

// The ratio 1e6 |N| / (B' L' q) of a variant and of its twin differ by
// ln(|N'|/|N|) - ln(B''/B') - ln(L''/L') - ln(q'/q): B' moves by 2000 |deB|
// (and the road's snap of e_B near 0) with deB = (dM_B - (M_B/|N|) d|N|) /
// |N'|, L' by 2000 |deL| likewise (its e not snapped); q by at most the
// subsoil's two-way slopes (BearingLogSlopes) times how far each side moves
// either way, |H| falls and |N| rises. Where the twin's ratio is larger by
// more than the road's rounding, no variant of the branch is the largest.
bool PadBound::TwinBearsMore(const Node& node, const Effect& twinRow, double step, const BearingBox& box,
                             double nFloor) {
  const double dN = -step * twinRow.n, dMB = step * twinRow.mB, dML = step * twinRow.mL;
  const double dHB = step * twinRow.hB, dHL = step * twinRow.hL;
  const double nOwn = std::max(node.dMin, nFloor);
  if (!(nOwn <= node.dMax)) return true;
  const double nLeast = nOwn + std::min(dN, 0.0);
  if (!(nLeast > 0)) return false;
  // dM - e0 dN over a range of e0 (a line in e0): its range, and the largest |de| it gives.
  auto move = [&](double dM, double e0lo, double e0hi, Range& num) {
    const double a = dM - e0lo * dN, b = dM - e0hi * dN;
    num = {std::min(a, b), std::max(a, b)};
    return std::max(std::fabs(a), std::fabs(b)) / nLeast;
  };
  Range numB, numL;
  // e_B = B/2 + M_B/|N| and e_L = L/2 - M_L/|N|.
  const double deB = move(dMB, node.eBRaw.lo - Width() / 2000.0, node.eBRaw.hi - Width() / 2000.0, numB);
  const double deL = move(dML, Length() / 2000.0 - node.eL.hi, Length() / 2000.0 - node.eL.lo, numL);
  // The road takes |e_B| below kSnappedEccentricity as 0 (B' = B).
  const double reach = kSnappedEccentricity + deB;
  const bool snaps = node.eBRaw.lo < reach && node.eBRaw.hi > -reach;
  const double moveB = 2000.0 * (deB + (snaps ? kSnappedEccentricity : 0.0)), moveL = 2000.0 * deL;
  const double bLeast = node.effB.lo - 2000.0 * (deB + kSnappedEccentricity), lLeast = node.effL.lo - moveL;
  if (!(bLeast > 0 && lLeast > 0)) return false;
  // Where e_B keeps its sign in both branches and moves away from the
  // centre, the twin's B' is not larger.
  const bool right = node.eBRaw.lo - deB > kSnappedEccentricity, left = node.eBRaw.hi + deB < -kSnappedEccentricity;
  const double riseB = (right && numB.lo >= 0) || (left && numB.hi <= 0) ? 0.0 : moveB;
  // |H| likewise, where every force of both branches pushes along one side
  // and keeps its sign.
  const bool alongB = dHL == 0 && node.hLRange.lo == 0 && node.hLRange.hi == 0;
  const bool alongL = dHB == 0 && node.hBRange.lo == 0 && node.hBRange.hi == 0;
  double fallH = std::hypot(dHB, dHL);
  if (alongB || alongL) {
    const Range h = alongB ? node.hBRange : node.hLRange;
    fallH = TwinFallOfH(h.lo, h.hi, alongB ? dHB : dHL);
  }
  BearingBox both = box;
  // The box's slope holds the twin only once widened so.
  both.slope = TwinSlope(box.slope, nOwn, std::hypot(dHB, dHL), nLeast);
  both.hAlongOneSide = alongB || alongL;
  both.nMin = nLeast, both.nMax = node.dMax + std::max(dN, 0.0), both.hMax = node.hMax + std::hypot(dHB, dHL);
  both.effBMin = bLeast, both.effBMax = std::min(Width(), node.effB.hi + moveB);
  both.effLMin = lLeast, both.effLMax = std::min(Length(), node.effL.hi + moveL);
  BearingLogSlopes slopes;
  if (!m_soil->LogBearingSlopes(both, m_pad.m_depth, m_pad.m_water, slopes)) return false;
  double capacity =
      slopes.step + slopes.perB * moveB + slopes.perL * moveL + slopes.perH * fallH + slopes.perN * std::max(dN, 0.0);
  if (slopes.perT > 0) {
    // D.4 moves with |N| and |H| only through t = 1 - |H| / hold (hold = |N|
    // + A' c / tan phi): t' - t = ((|H| - |H'|) + s (hold' - hold)) / hold',
    // s = |H| / hold of the variant; at a given t q moves with B' and L'.
    const double holdOwn = nOwn + slopes.holdPerArea * node.effB.lo * node.effL.lo / 1e6;
    const double share = std::min(box.slope, node.hMax / holdOwn);
    const double riseArea = (riseB * (node.effL.hi + moveL) + moveL * node.effB.hi) / 1e6;
    const double holdRise = dN + slopes.holdPerArea * riseArea;
    double fall = std::hypot(dHB, dHL);
    if (alongB || alongL)
      fall = TwinSignedFallOfH(alongB ? node.hBRange.lo : node.hLRange.lo, alongB ? node.hBRange.hi : node.hLRange.hi,
                               alongB ? dHB : dHL);
    const double holdTwin = nLeast + slopes.holdPerArea * bLeast * lLeast / 1e6;
    const double riseT = std::max(fall + share * std::max(holdRise, 0.0), 0.0) / holdTwin;
    capacity = std::min(capacity, slopes.step + slopes.perT * riseT + slopes.perBAtT * moveB + slopes.perLAtT * moveL);
  }
  const double sides = std::log1p(riseB / bLeast) + std::log1p(moveL / lLeast);
  const double load = dN >= 0 ? std::log1p(dN / node.dMax) : std::log1p(dN / nOwn);
  // The rounding's sums are worked out only where they may decide.
  if (!(load - sides - capacity > 0)) return false;
  double mBSize = 0, mLSize = 0;
  TailSumRange(node.mB, *node.mBTail, mBSize);
  TailSumRange(node.mL, *node.mLTail, mLSize);
  // The road's sums of |N| and the moments may differ from these.
  const double rounding =
      kStoredRatioRelative +
      8 * kTwinRoadRelative * (node.nSize / nOwn + 2000.0 * (mBSize / bLeast + mLSize / lLeast) / nOwn);
  return load - sides - capacity > rounding;
}

// Near the top of a long combination on undrained clay the variants tune
// |H| near their own sliding resistance by which rows they take at their
// lower factor; rows that move H alike can be exchanged at a small cost of
// |N|. Two such rows at opposite factors, the earlier one and the branching
// one, swapped: the twin has the same H and |N| larger by the heavier row's
// gain. A variant strictly below its twin is not the largest (no chain of
// strictly larger twins comes back to it), so the branch is passed over.
// Only the twins the search has passed are asked (the branching row at its
// first factor, the earlier row at its second): a twin that lies later
// passes over the variants near the top before the search meets them, so
// that the kept ratio, the other bounds' target, rises late (a list whose
// heavy rows come first took ten times as long with them).
bool PadBound::PairTwinBearsMore(const Node& node, const GeoBranch& branch, double nFloor, double least) {
  if (m_soil->m_kind != SOIL_UNDRAINED_D3 || !m_neverFails || !m_allEnd || branch.second) return false;
  auto* clay = DynamicDowncast<CGUdrenUnderRec>(m_soil);
  if (!clay) return false;
  const std::span<const GeoOpenRow> open = branch.open;
  if (open.data() + open.size() != m_allEnd || open.size() >= m_all.rows.size()) return false;
  const size_t place = m_all.rows.size() - open.size() - 1;
  const Effect& own = *m_all.rows[place];
  const double cu = clay->GetDesignValue(CGLeireUnderRec::colUndrained, true);
  const double step = branch.otherFactor - branch.factor;
  for (const GeoOpenRow& r : branch.takenSecond) {
    if (r.place < 0 || size_t(r.place) >= place || m_pairKind[size_t(r.place)] != m_pairKind[place]) continue;
    if (r.lo != branch.factor || r.hi != branch.otherFactor) continue;
    if (PairTwinHolds(node, *m_all.rows[size_t(r.place)], own, step, nFloor, least, cu)) return true;
  }
  return false;
}

// The twin's ratio over the variant's, each as the road works it out: |N|
// gains dN (less the road's rounding of both), B' and L' move by 2000 times
// the move of e = (dM - (M/|N|) dN) / (|N| + dN) plus the rounding of both
// e's (and the snap of e_B where it may reach it), and q = (pi + 2) cu s_c
// i_c + q0 rises by at most (pi + 2) cu (1.2 di_c + ds_c) over the least
// capacity: i_c through the twin's share of its resistance (the same |H|
// over its own area, UndrainedTwinIcRise: none where the area falls by more
// than the road's rounding of |H| can undo, but near |H| = 0), s_c by 0.2 of
// B'/L''s relative move. |H| within 0.4 |N|, so that i_c follows s alone.
bool PadBound::PairTwinHolds(const Node& node, const Effect& earlier, const Effect& own, double step, double nFloor,
                             double least, double cu) const {
  // The earlier row's own step, taken term for term as any two rows' steps.
  const double back = -step;
  const double dN = -(step * own.n + back * earlier.n), dMB = step * own.mB + back * earlier.mB;
  const double dML = step * own.mL + back * earlier.mL;
  if (!(dN > 0) || !(least > 0) || !(cu > 0)) return false;
  const double nOwn = std::max(node.dMin, nFloor);
  if (!(nOwn <= node.dMax)) return true;
  // The road's sums of both (the twin's with the pair's own terms).
  const double relative = 8 * kTwinRoadRelative, a = std::fabs(step), a2 = std::fabs(back);
  const RoadRounding road = RoadRoundingOf(node);
  const double nRound = road.n + relative * (a * std::fabs(own.n) + a2 * std::fabs(earlier.n));
  const double hRound =
      road.h +
      relative * (a * (std::fabs(own.hB) + std::fabs(own.hL)) + a2 * (std::fabs(earlier.hB) + std::fabs(earlier.hL))) +
      1e-14 * node.hMax;
  const double nLow = nOwn - nRound;
  if (!(nLow > 0) || !(node.hMax + hRound <= 0.4 * nLow)) return false;
  double mBSize = 0, mLSize = 0;
  TailSumRange(node.mB, *node.mBTail, mBSize), TailSumRange(node.mL, *node.mLTail, mLSize);
  const double mBRound = relative * (mBSize + a * std::fabs(own.mB) + a2 * std::fabs(earlier.mB)) + kBoundAbsolute;
  const double mLRound = relative * (mLSize + a * std::fabs(own.mL) + a2 * std::fabs(earlier.mL)) + kBoundAbsolute;
  const double width = Width() / 1000.0, length = Length() / 1000.0;
  // M / |N| over the box: e_B = B/2 + M_B/|N|, e_L = L/2 - M_L/|N|.
  const Range mB{node.eBRaw.lo - width / 2, node.eBRaw.hi - width / 2};
  const Range mL{length / 2 - node.eL.hi, length / 2 - node.eL.lo};
  const double eBRound = (mBRound + std::max(std::fabs(mB.lo), std::fabs(mB.hi)) * nRound) / nLow;
  const double eLRound = (mLRound + std::max(std::fabs(mL.lo), std::fabs(mL.hi)) * nRound) / nLow;
  // The move of e over the box, `sign` its sign in M.
  auto moveOf = [&](double dM, const Range& m0, double sign) {
    const double p = sign * (dM - m0.lo * dN), q = sign * (dM - m0.hi * dN);
    const double lo = std::min(p, q), hi = std::max(p, q);
    return Range{lo >= 0 ? lo / (node.dMax + dN) : lo / (nOwn + dN),
                 hi >= 0 ? hi / (nOwn + dN) : hi / (node.dMax + dN)};
  };
  const Range deB = moveOf(dMB, mB, 1.0), deL = moveOf(dML, mL, -1.0);
  // A side's least relative fall (below 0: its largest rise) and the
  // largest relative move either way, of the road's extents.
  struct Side {
    double fall = 0, move = 0, least = 0;
    bool ok = false;
  };
  auto sideOf = [](const Range& e, const Range& de, double eRound, double snap, double extent, const Range& eff) {
    Side side;
    const double reach = snap + std::max(std::fabs(de.lo), std::fabs(de.hi)) + 2 * eRound;
    const bool snaps = snap > 0 && e.lo < reach && e.hi > -reach;
    // The road's extent of the variant: the box's less the rounding of e (and
    // the snap's step, where the road's e may lie beyond it and the box's not).
    const double least = eff.lo - 2000.0 * (eRound + (snaps ? snap : 0.0));
    const double most = std::min(extent, eff.hi + 2000.0 * eRound);
    const double shift = 2000.0 * (std::max(std::fabs(de.lo), std::fabs(de.hi)) + 2 * eRound + (snaps ? snap : 0.0));
    side.least = least;
    if (!(least > shift)) return side;
    side.ok = true;
    side.move = shift / (least - shift);
    if (e.lo - eRound >= snap && de.lo >= 2 * eRound)
      side.fall = 2000.0 * (de.lo - 2 * eRound) / most;
    else if (e.hi + eRound <= -snap && de.hi <= -2 * eRound)
      side.fall = 2000.0 * (-de.hi - 2 * eRound) / most;
    else if (snap > 0 && e.lo - eRound > -snap && e.hi + eRound < snap)
      side.fall = 0;  // the road takes the variant's e as 0: B' = B, the twin's no wider
    else
      side.fall = -shift / least;
    return side;
  };
  const Side b = sideOf(node.eBRaw, deB, eBRound, kSnappedEccentricity, Width(), node.effB);
  const Side l = sideOf(node.eL, deL, eLRound, 0.0, Length(), node.effL);
  if (!b.ok || !l.ok) return false;
  const double areaLeast = b.least * l.least / 1e6;
  const double fall = 1 - (1 - b.fall) * (1 - l.fall);
  const double icRise = UndrainedTwinIcRise(node.hMax, hRound, fall, areaLeast, cu);
  const double scRise = 0.2 * std::expm1(b.move + l.move);
  const double capacity = (std::numbers::pi + 2.0) * cu * (1.2 * icRise + scRise) / (least * (1 - 1e-6));
  const double load = std::log1p((dN - 2 * nRound) / (node.dMax + nRound));
  const double area = -std::log1p(-b.fall) - std::log1p(-l.fall);
  return load + area - std::log1p(capacity) > kStoredRatioRelative + 1e-12;
}

void PadBound::SandSideForces(const Node& node, double force[2], double slope[2]) const {
  auto largest = [&](double h0, const TailRatioSums& sums, const ColumnTailSums& tail) {
    const Range s = TailRatioRange(h0, -node.n, sums, node.from, node.dMin, tail, *node.dTail);
    return std::max({s.hi, -s.lo, 0.0});
  };
  force[0] = std::max(std::fabs(node.hBRange.lo), std::fabs(node.hBRange.hi)) * (1 + kBoundRelative);
  force[1] = std::max(std::fabs(node.hLRange.lo), std::fabs(node.hLRange.hi)) * (1 + kBoundRelative);
  slope[0] = largest(node.hB, node.columns->hBRatio, *node.hBTail);
  slope[1] = largest(node.hL, node.columns->hLRatio, *node.hLTail);
}

double PadBound::SandSidesCapacity(const Node& node, const BearingBox& box) const {
  auto* sand = DynamicDowncast<CGSandUnderRec>(m_soil);
  if (!sand) return 0;
  double force[2], slope[2];
  SandSideForces(node, force, slope);
  return sand->LeastBearingOfSides(box, force, slope, m_pad.m_depth, m_pad.m_water);
}

double PadBound::SandForceLineBound(const Node& node, const BearingBox& box,
                                    const std::function<bool(double)>& rejects) const {
  auto* sand = DynamicDowncast<CGSandUnderRec>(m_soil);
  if (!sand || !(node.effB.lo > 0 && node.effL.lo > 0)) return kInfinity;
  double force[2], slope[2];
  SandSideForces(node, force, slope);
  const size_t k = node.rows.size();
  thread_local std::vector<double> c;
  c.resize(k);
  const double area = node.effB.lo * node.effL.lo, pad = (1 + kBoundRelative) * (1 + kBoundRelative);
  // U = alpha |N| + perB H_B + perL H_L: its terms in `c`, its base, and its
  // largest over the box (each row at its end) padded for the road.
  struct Line {
    double base = 0, most = 0, margin = 0;
  };
  auto lineOf = [&](double alpha, double perB, double perL) {
    for (size_t i = 0; i < k; ++i) c[i] = alpha * node.d[i] + perB * node.hBOf[i] + perL * node.hLOf[i];
    Line l;
    l.base = -alpha * node.n + perB * node.hB + perL * node.hL;
    double size = 0;
    const Range r = LinearSumRange(l.base, c, node.lo, node.hi, size);
    l.margin = kBoundRelative * size + kBoundAbsolute;
    l.most = r.hi + l.margin;
    return l;
  };
  // 1e6 U / (B' L') with U and the eccentricities taken together: either
  // side's B' or L' with its own e (the other at its least), U's margin
  // over the least area.
  auto coupled = [&](double alpha, double perB, double perL) {
    const Line l = lineOf(alpha, perB, perL);
    const double across = ForceLineOverEffectiveWidth(l.base, c, l.most, -node.n, node.d, node.mB, node.mBOf, node.lo,
                                                      node.hi, Width(), node.dMin, node.effB.lo, node.eBRaw.lo < 0) *
                          1000.0 / node.effL.lo;
    thread_local std::vector<double> turned;
    turned.resize(node.mLOf.size());
    for (size_t i = 0; i < node.mLOf.size(); ++i) turned[i] = -node.mLOf[i];
    const double along = ForceLineOverEffectiveWidth(l.base, c, l.most, -node.n, node.d, -node.mL, turned, node.lo,
                                                     node.hi, Length(), node.dMin, node.effL.lo, node.eL.lo < 0) *
                         1000.0 / node.effB.lo;
    return (std::min({across, along, 1e6 * l.most / area}) + 1e6 * l.margin / area) * pad;
  };
  double most = 0;
  for (int side = 0; side < 2; ++side) {
    double alpha = 0, perH = 0;
    if (!sand->SideLine(box, side, force[side], slope[side], m_pad.m_depth, m_pad.m_water, kSandLinePieces, alpha,
                        perH))
      return kInfinity;
    // The side is handed at most sqrt(2) |H_side| and at most |H|: U with
    // either is at or above the ratio's, each the largest over its signs or
    // arcs. The one whose plain largest is the smaller is taken
    // with the eccentricities where it alone does not stay.
    const double own = std::sqrt(2.0) * perH;
    std::vector<std::pair<double, double>> alone, both;
    for (double sign : {1.0, -1.0}) alone.emplace_back(side == 0 ? sign * own : 0.0, side == 1 ? sign * own : 0.0);
    // |H| <= u.H / cos(w) for the arc of half-width w that holds H's direction.
    static const std::array<std::pair<double, double>, kSandLineArcs> arcs = [] {
      std::array<std::pair<double, double>, kSandLineArcs> a;
      const double w = std::numbers::pi / kSandLineArcs, widen = (1 + 1e-12) / std::cos(w);
      for (int j = 0; j < kSandLineArcs; ++j)
        a[size_t(j)] = {widen * std::cos((2 * j + 1) * w), widen * std::sin((2 * j + 1) * w)};
      return a;
    }();
    for (const auto& [uB, uL] : arcs) both.emplace_back(perH * uB, perH * uL);
    // Each form's plain largest, and the largest of each family.
    thread_local std::vector<std::pair<double, size_t>> aloneMost, bothMost;
    auto plain = [&](const std::vector<std::pair<double, double>>& forms, std::vector<std::pair<double, size_t>>& out) {
      out.clear();
      double v = 0;
      for (size_t f = 0; f < forms.size(); ++f) {
        out.emplace_back(1e6 * lineOf(alpha, forms[f].first, forms[f].second).most / area * pad, f);
        v = std::max(v, out.back().first);
      }
      return v;
    };
    // The arcs' forms are worked out only where the side's own force does not stay.
    const double plainAlone = plain(alone, aloneMost);
    const double plainBoth = rejects(plainAlone) ? plain(both, bothMost) : kInfinity;
    double v = std::min(plainAlone, plainBoth);
    if (rejects(v)) {
      // A form whose plain largest stays needs no more; the others are taken
      // largest first, so that one that does not stay ends the walk soon.
      const bool byAlone = plainAlone <= plainBoth;
      const std::vector<std::pair<double, double>>& forms = byAlone ? alone : both;
      std::vector<std::pair<double, size_t>>& order = byAlone ? aloneMost : bothMost;
      std::sort(order.begin(), order.end(), std::greater<>());
      double closer = 0;
      for (const auto& [plainMost, f] : order) {
        closer = std::max(closer, rejects(plainMost) ? coupled(alpha, forms[f].first, forms[f].second) : plainMost);
        if (rejects(closer)) break;
      }
      v = std::min(v, closer);
    }
    most = std::max(most, v);
    if (rejects(most)) return most;
  }
  return most;
}

double PadBound::ReferenceBearingBound(Node& node, const BearingBox& box, const std::function<bool(double)>& rejects) {
  const bool alongB = node.hLRange.lo == 0 && node.hLRange.hi == 0;
  const bool alongL = node.hBRange.lo == 0 && node.hBRange.hi == 0;
  BearingBox whole = box;
  whole.effBMax = Width(), whole.effLMax = Length();
  whole.hAlongOneSide = alongB || alongL;
  BearingLogSlopes slopes;
  // Undrained (D.3), i_c's slope at the box's largest |H| is steep near the
  // sliding resistance, far steeper than its chords from |H| = 0: the sides
  // move q by their slopes without a horizontal force (s_c alone), and each
  // variant's own |H| by the least of the chords' pieces (ForceFalls): q >=
  // q_ref e^-sides min_j (rise_j - fall_j |H| / |H|max), worked out below.
  const bool undrained = m_soil->m_kind == SOIL_UNDRAINED_D3;
  thread_local std::vector<ForceFall> falls;
  falls.assign(1, ForceFall{});
  if (undrained) {
    BearingBox still = whole;
    still.hMax = 0;
    if (!m_soil->LogBearingSlopes(still, m_pad.m_depth, m_pad.m_water, slopes)) return kInfinity;
    if (node.hMax > 0 && !m_soil->ForceFalls(whole, m_pad.m_depth, m_pad.m_water, falls)) return kInfinity;
  } else if (!m_soil->LogBearingSlopes(whole, m_pad.m_depth, m_pad.m_water, slopes)) {
    return kInfinity;
  }
  const BearingResult b =
      m_soil->BearingOf(-node.dMin, 0, 0, Width(), Length(), Width(), Length(), m_pad.m_depth, m_pad.m_water);
  if ((b.errors & 0xFF) != 0 || !(b.capacity > 0 && b.capacityAlong > 0)) return kInfinity;
  ReferenceBearing r;
  r.width = Width(), r.length = Length(), r.step = slopes.step;
  const bool throughT = slopes.perT > 0;
  r.perB = throughT ? slopes.perBAtT : slopes.perB;
  r.perL = throughT ? slopes.perLAtT : slopes.perL;
  r.perForce = throughT ? slopes.perT : slopes.perH * node.dMax;
  // |N| = -N, E_B = e_B |N| = (B/2) |N| + M_B, E_L = (L/2) |N| - M_L.
  const size_t k = node.rows.size();
  const double halfB = Width() / 2000.0, halfL = Length() / 2000.0;
  m_forms.resize(5 * k);
  double* f = m_forms.data();
  for (size_t i = 0; i < k; ++i) {
    const Effect& e = *node.rows[i];
    f[i] = -e.n, f[k + i] = -halfB * e.n + e.mB, f[2 * k + i] = -halfL * e.n - e.mL;
    f[3 * k + i] = e.hB, f[4 * k + i] = e.hL;
  }
  const LinearSum n{-node.n, Terms(f, k)}, eB{-halfB * node.n + node.mB, Terms(f + k, k)};
  const LinearSum eL{-halfL * node.n - node.mL, Terms(f + 2 * k, k)};
  const LinearSum hB{node.hB, Terms(f + 3 * k, k)}, hL{node.hL, Terms(f + 4 * k, k)};
  const double eBMax = std::max(std::fabs(node.eBRaw.lo), std::fabs(node.eBRaw.hi));
  const double eLMax = std::max(std::fabs(node.eL.lo), std::fabs(node.eL.hi));
  const double capacity = std::min(b.capacity, b.capacityAlong);
  if (!undrained) {
    r.capacity = capacity;
    const double slopeMax = std::min(box.slope, node.hMax / node.dMin);
    return ReferenceBearingRatio(r, n, eB, eL, hB, hL, node.lo, node.hi, eBMax, eLMax, slopeMax);
  }
  // Undrained the force's part stays in the denominator. The pieces bound
  // i_c in s = |H| / (A' cu) taken at A'min (fall_j per |H| / |H|max); with
  // the variant's own area A' >= A (1 - a), a = a_B + a_L, a_B = 2000 |e_B| /
  // B, s <= s_f (1 + g_a a) (s_f = |H| / (A cu), g_a = 1 / (1 - a_max)), so
  // rise_j - fall_j s A'min cu / |H|max >= (rise_j - f_j |H| / |H|max) (1 -
  // c_j a), f_j = fall_j A'min / A and c_j = g_a f_j / (rise_j - f_j). Then
  // 1 / (e^-sides (1 - a_B) (1 - a_L) (1 - c_j a)) <= 1 / (1 - X), X = kB
  // |e_B| + kL |e_L| (ReferenceBearingRatio's, with c_j's share of a), <= 1
  // + g X, g = 1 / (1 - Xmax): the ratio is at most 1e6 / (B L q_ref) times
  // the largest over the pieces and signs of (|N| + g (kB s_B E_B + kL s_L
  // E_L)) / (rise_j - f_j s H / |H|max), a ratio of linear sums whose
  // denominator falls with the variant's own H (MaxRatioOverFallingLine):
  // near the top it follows each variant's own e and |H|.
  const double aB = 2000.0 / Width(), aL = 2000.0 / Length();
  const double aMax = aB * eBMax + aL * eLMax;
  if (!(aMax >= 0 && aMax < 1) || !(node.hMax > 0)) return kInfinity;
  const double gA = 1.0 / (1.0 - aMax), least = node.effB.lo * node.effL.lo / (Width() * Length());
  const double scale = 1e6 / (Width() * Length() * capacity) * (1 + kBoundRelative) * (1 + kBoundRelative);
  const std::function<bool(double)> rejectsLoad = [&](double v) { return rejects(scale * v); };
  // E_B keeps its sign where e_B's range does (and E_L likewise).
  const bool bothB = node.eBRaw.lo < 0 && node.eBRaw.hi > 0, bothL = node.eL.lo < 0 && node.eL.hi > 0;
  thread_local std::vector<double> a, h;
  a.resize(k);
  // One piece's largest over the signs (infinite where its line may reach
  // 0), `rejected` where a value of it is rejected (returned at once).
  const PieceLargest pieceMost = [&](const ForceFall& piece, bool& rejected) {
    rejected = false;
    const double fall = piece.fall * least;
    if (!(piece.rise - fall > 0)) return kInfinity;
    const double c = gA * fall / (piece.rise - fall);
    const double kB = 2000.0 * (1.0 / Width() + r.perB) + c * aB, kL = 2000.0 * (1.0 / Length() + r.perL) + c * aL;
    const double xMax = kB * eBMax + kL * eLMax;
    if (!(xMax < 1)) return kInfinity;
    const double g = 1.0 / (1.0 - xMax);
    double most = 0;
    for (double sB : {1.0, -1.0}) {
      if (sB < 0 && !bothB) continue;
      const double signB = bothB ? sB : node.eBRaw.lo >= 0 ? 1.0 : -1.0;
      for (double sL : {1.0, -1.0}) {
        if (sL < 0 && !bothL) continue;
        const double signL = bothL ? sL : node.eL.lo >= 0 ? 1.0 : -1.0;
        const double cB = g * kB * signB, cL = g * kL * signL;
        const double a0 = n.base + cB * eB.base + cL * eL.base;
        for (size_t i = 0; i < k; ++i) a[i] = n.terms[i] + cB * eB.terms[i] + cL * eL.terms[i];
        if (!ForHorizontalSigns(node, h, [&](double h0) {
              most = std::max(most, MaxRatioOverFallingLine(a0, a, piece.rise, fall / node.hMax, h0, h, node.lo,
                                                            node.hi, &rejectsLoad));
              return most != kInfinity && !rejects(scale * most);
            })) {
          rejected = most != kInfinity;
          return most;
        }
      }
    }
    return most;
  };
  double most = 0;
  for (size_t j = 0; j < falls.size(); ++j) {
    bool rejected = false;
    double v = pieceMost(falls[j], rejected);
    if (rejected && falls.size() == kForcePieces)
      v = FinerPiecesLargest(whole, pieceMost, kForcePieces, static_cast<int>(j), v, rejected);
    if (v == kInfinity) return kInfinity;
    most = std::max(most, v);
    if (rejected) return scale * most;
  }
  return scale * most;
}

// Eight pieces of D.3's polyline lie below i_c by up to about 0.05 %, and
// the variants near the top of a long combination lie closer than that to
// the target: the bound stays 1e-4 to 1e-3 above it. Drawn again in eight
// through the knots between its ends, the piece's lines are nearer i_c: the
// polyline through more knots of the concave i_c lies between the coarser
// one and i_c and is the least of its own pieces' lines, so the bound is the
// largest over the finer pieces' lines and the coarser polyline's other
// pieces. A finer piece that is rejected in turn is drawn finer again, to
// kFinestForcePieces.
double PadBound::FinerPiecesLargest(const BearingBox& whole, const PieceLargest& pieceMost, int pieces, int piece,
                                    double coarse, bool& rejected) {
  std::vector<ForceFall> finer;
  // Each finer piece must sit at its own knots for the next drawing (none skipped).
  if (!m_soil->FinerForceFalls(whole, m_pad.m_depth, m_pad.m_water, pieces, piece, finer) ||
      finer.size() != kFinerParts)
    return coarse;
  double most = 0;
  for (size_t s = 0; s < finer.size(); ++s) {
    bool finerRejected = false;
    double v = pieceMost(finer[s], finerRejected);
    if (finerRejected && pieces * int(kFinerParts) < kFinestForcePieces)
      v = FinerPiecesLargest(whole, pieceMost, pieces * int(kFinerParts), piece * int(kFinerParts) + int(s), v,
                             finerRejected);
    if (v == kInfinity) return kInfinity;
    most = std::max(most, v);
    if (finerRejected) return most;
  }
  rejected = false;
  return most;
}

bool PadBound::HoldsBestBearing(const Node& node) const {
  const size_t k = node.rows.size(), count = m_all.rows.size();
  if (m_bestBearing.size() != count || node.columns != &m_all || k > count) return false;
  const std::array<double, 5> at = {node.n, node.mB, node.mL, node.hB, node.hL};
  for (size_t t = 0; t < 5; ++t) {
    const std::vector<double>& of = t == 0   ? m_all.n
                                    : t == 1 ? m_all.mB
                                    : t == 2 ? m_all.mL
                                    : t == 3 ? m_all.hB
                                             : m_all.hL;
    double sum = m_rootSums[t], size = std::fabs(sum);
    for (size_t i = 0; i + k < count; ++i) sum += m_bestBearing[i] * of[i], size += std::fabs(m_bestBearing[i] * of[i]);
    if (std::fabs(at[t] - sum) > 1e-9 * (size + std::fabs(at[t])) + 1e-12) return false;
  }
  return true;
}

double PadBound::MeanValueBearingBound(const Node& node, uint32_t& proven, const std::function<bool(double)>& rejects,
                                       double shareMost) const {
  auto* drained = DynamicDowncast<CGDrenerUnderRec>(m_soil);
  auto* clay = DynamicDowncast<CGUdrenUnderRec>(m_soil);
  // With few rows open the branch is small and the cheaper bounds close
  // enough of it: there the stand-ins cost more than the asks they save.
  const size_t open = node.rows.size();
  auto* sand = m_soil->m_kind == SOIL_SAND_JANBU ? DynamicDowncast<CGSandUnderRec>(m_soil) : nullptr;
  const bool known =
      (drained && m_soil->m_kind == SOIL_DRAINED_D4) || (clay && m_soil->m_kind == SOIL_UNDRAINED_D3) || sand;
  if (!known || !(node.dMin > 0) || open < kMeanValueRows || open > kMeanValueMostRows) return kInfinity;
  // m_B >= m_L and the road's sides as given (no swap): every B' at most
  // every L' (the sand has no shape factors; D.3's stand-ins take s_c with
  // the smaller of B'/L' and L'/B').
  if (!sand && !clay && !(node.effB.hi <= node.effL.lo)) return kInfinity;
  // The sand's asks near the top of a long combination cost the most: the
  // branches that hold the probed best variant are not asked.
  if (sand && HoldsBestBearing(node)) return kInfinity;
  const size_t k = node.rows.size();
  SplitTries* wide = nullptr;
  if (open > kMeanValueWideRows) {
    if (m_wideTries.size() <= k) m_wideTries.resize(k + 1);
    wide = &m_wideTries[k];
    if (wide->PassesOver(kSplitShare)) return kInfinity;
  }
  // Each row's terms of |N| and of the numerators of the ratios: C_B = e_B
  // |N| = M_B + |N| B/2000, C_L = e_L |N| = |N| L/2000 - M_L, H_B and H_L.
  const double halfB = Width() / 2000.0, halfL = Length() / 2000.0;
  thread_local std::vector<std::array<double, kRatioSums>> terms;
  terms.resize(k);
  const std::array<double, kRatioSums> base = {-node.n, node.mB - node.n * halfB, -node.n * halfL - node.mL, node.hB,
                                               node.hL};
  std::array<double, kRatioSums> sizes;
  for (size_t t = 0; t < kRatioSums; ++t) sizes[t] = std::fabs(base[t]);
  for (size_t i = 0; i < k; ++i) {
    terms[i] = {node.d[i], node.mBOf[i] + node.d[i] * halfB, node.d[i] * halfL - node.mLOf[i], node.hBOf[i],
                node.hLOf[i]};
    for (size_t t = 0; t < kRatioSums; ++t)
      sizes[t] += std::max(std::fabs(terms[i][t] * node.lo[i]), std::fabs(terms[i][t] * node.hi[i]));
  }
  // The road's sums may differ from the variant's by 8 kTwinRoadRelative of
  // the sizes of the terms of |N|, M_B, M_L and H (`moves`); its e_B may be
  // snapped to 0. The ratios' box is widened to hold the road's, and the
  // bound raised by what those moves may raise the stand-in.
  const double road = 8 * kTwinRoadRelative;
  const double moves[kRatioSums] = {road * node.nSize + kBoundAbsolute,
                                    road * (sizes[1] + halfB * node.nSize) + kBoundAbsolute,
                                    road * (sizes[2] + halfL * node.nSize) + kBoundAbsolute,
                                    road * sizes[3] + kBoundAbsolute, road * sizes[4] + kBoundAbsolute};
  const Range sBRange =
      TailRatioRange(node.hB, -node.n, node.columns->hBRatio, node.from, node.dMin, *node.hBTail, *node.dTail);
  const Range sLRange =
      TailRatioRange(node.hL, -node.n, node.columns->hLRatio, node.from, node.dMin, *node.hLTail, *node.dTail);
  const Range ranges[kRatioSums] = {{node.dMin, node.dMax}, node.eBRaw, node.eL, sBRange, sLRange};
  std::array<Iv, kRatioSums> vars;
  double shifts[kRatioSums], slacks[kRatioSums];
  const double dLow = node.dMin - moves[0];
  if (!(dLow > 0)) return kInfinity;
  for (size_t t = 0; t < kRatioSums; ++t) {
    const double most = std::max(std::fabs(ranges[t].lo), std::fabs(ranges[t].hi));
    // A ratio a/|N| moves by at most (da + |a/|N|| d|N|) / |N|.
    shifts[t] = t == 0 ? moves[0] : (moves[t] + most * moves[0]) / dLow * (1 + kBoundRelative);
    if (t == 1) shifts[t] += kSnappedEccentricity;
    slacks[t] = shifts[t] + kBoundRelative * most + kBoundAbsolute;
    vars[t] = {ranges[t].lo - slacks[t], ranges[t].hi + slacks[t]};
  }
  D4Stand p;
  if (sand) {
    // The polylines reach the largest f of the box's every side: h_side is
    // at most |H| and sqrt(2) |H_side|, and f at most h_side / (tan rho |N|).
    const JanbuSand soil = sand->DesignSoil();
    const double sBMost = std::max(std::fabs(vars[3].lo), std::fabs(vars[3].hi));
    const double sLMost = std::max(std::fabs(vars[4].lo), std::fabs(vars[4].hi));
    const double fMost =
        std::sqrt(2.0) * std::hypot(sBMost, sLMost) / std::cos(std::numbers::pi / kMeanValueArcs) / soil.tanRho;
    if (!(soil.tanRho > 0) || !(fMost * 1.01 < 0.5) || !sand->FactorPolylines(fMost * 1.01, p.sandNgamma, p.sandNq))
      return kInfinity;
    p.tanRho = soil.tanRho, p.attraction = soil.attraction, p.sandGamma = soil.gamma;
    p.q0 = DrainedOverburden(soil.gamma, m_pad.m_depth, m_pad.m_water, 1.0).q;
  } else if (drained) {
    p.SetSoil(drained->DrainedDesignSoil());
  } else {
    p.undrained = true;
    p.shareMost = shareMost;
    p.cu = clay->GetDesignValue(CGLeireUnderRec::colUndrained, true);
    p.q0 = UndrainedOverburden(clay->GetDesignValue(CGLeireUnderRec::colWeight, true), m_pad.m_depth).q;
  }
  p.width = Width(), p.length = Length(), p.depth = m_pad.m_depth, p.water = m_pad.m_water;
  // The arcs whose directions the box's H may take: all where the box of
  // H/|N| holds 0, else those meeting its span of angles (less than pi).
  constexpr int kArcs = kMeanValueArcs;
  const double w = std::numbers::pi / kArcs;
  const Iv hB = vars[3], hL = vars[4];
  double mid = 0, half = std::numbers::pi;
  const bool aroundZero = !pad_stand_in::DirectionSpan(hB, hL, mid, half);
  const Iv dBox = vars[0];
  double bound = 0;
  // The stand-ins' largest over the whole box first: where that stays, no
  // row need be walked. The others are all walked, even once one has not
  // stayed: those that stay are shown for every branch below this one.
  thread_local std::vector<std::pair<D4Stand, uint32_t>> walks;
  walks.clear();
  for (int j = 0; j < kArcs; ++j) {
    const MeanValueArc& arc = MeanValueArcOf(j);
    const double c = arc.centre;
    // D.3's stand-ins each take a quadrant, two arcs: the even arc's serve the odd one's too.
    if (clay && j % 2 == 1) {
      proven |= 0xFu << (4 * j);
      continue;
    }
    // No variant's H lies within the arc (the quadrant of the sand and of
    // D.3): its stand-ins stay for every branch below too.
    const bool quadrants = sand || clay;
    const double centre = quadrants ? arc.quadrantCentre : c, reach = quadrants ? 2 * w : w;
    if (!aroundZero && std::fabs(RemainderOfTurn(centre - mid)) > reach + half) {
      proven |= 0xFu << (4 * j);
      continue;
    }
    p.uB = arc.uB, p.uL = arc.uL, p.cosW = arc.cosW, p.k2 = arc.k2;
    p.arcCentre = c, p.arcHalf = w;
    p.forceSignB = arc.quadrantSignB, p.forceSignL = arc.quadrantSignL;
    // The sand's stand-ins each take a quadrant, two arcs: the even arc's
    // reads B's capacity alone, the odd arc's L's. The ratio is the larger
    // of the sides', so the larger of the two bounds bounds it, and each
    // side's gradient is enclosed without the other's hull.
    p.sandSide = j % 2 == 0 ? pad_stand_in::kSandSideB : pad_stand_in::kSandSideL;
    for (double sB : {1.0, -1.0}) {
      for (double sL : {1.0, -1.0}) {
        const uint32_t bit = 1u << (4 * j + (sB < 0 ? 2 : 0) + (sL < 0 ? 1 : 0));
        if (proven & bit) continue;
        // A sign no variant's e takes needs no stand-in (the snap's variants are the e_B slack's).
        if (NoEccentricityOfSigns(sB, sL, node.eBRaw, node.eL)) {
          proven |= bit;
          continue;
        }
        p.sB = sB, p.sL = sL;
        Iv whole;
        if (!D4StandFactor(p, vars, whole)) return kInfinity;
        const double wholeMost = Up((Point(dBox.hi) * IvExp(Point(whole.hi))).hi * (1 + kBoundRelative));
        if (!rejects(wholeMost))
          bound = std::max(bound, wholeMost), proven |= bit;
        else
          walks.emplace_back(p, bit);
      }
    }
  }
  // One stand-in's bound over a part of the box: the open rows within `lo`
  // and `hi` (the branch's, or with some rows fixed at an end), |N| and the
  // ratios within `v` (the road's held too), |N| at least `low`. With the
  // bound, the stand-in's least value at x0 and the row whose derivative's
  // part pointing away from x0 adds the most.
  struct FirstOrder {
    double most = kInfinity, atX0 = 0;
    // No row adds anything where `adds` stays 0: then no split can lower the bound.
    double adds = 0;
    size_t widest = 0;
    bool widestAtHi = false;
    // How far the road's variant may raise the stand-in (in ln R), and how
    // many open rows keep their derivative's sign over the part.
    double roadMove = 0;
    size_t kept = 0;
    // Whether the bound is over a face of the part asked (fixRows): the face is `faceLo` and `faceHi`.
    bool onFace = false;
  };
  // Per row its end at x0 (the end its derivative favours) and whether it
  // keeps its derivative's sign, of the last part asked.
  thread_local std::vector<double> x0s;
  thread_local std::vector<char> keeps;
  x0s.resize(k), keeps.resize(k);
  // The sums along which the partials are enclosed over halves of a part's
  // box: D.4's every ratio; D.3's e_B and H's ratios (halving e_L or |N|
  // too narrows its partials less than it costs); none of the sand's, whose
  // polylines' slopes halving narrows little.
  const unsigned halved = sand ? 0u : clay ? 0b11010u : 0b11110u;
  // The open rows of the part asked, and their brackets.
  thread_local std::vector<uint32_t> openRows;
  thread_local std::vector<Iv> brackets;
  // `roadFloor`: the road's move of a larger part whose variants this part's twins stand for.
  auto firstOrderOver = [&](const D4Stand& stand, std::span<const double> lo, std::span<const double> hi,
                            const std::array<Iv, kRatioSums>& v, double low, double roadFloor, unsigned halves) {
    FirstOrder r;
    Dv f;
    if (!pad_stand_in::D4StandFactorOverHalves(stand, v, halves, f)) return r;
    // d ln R / dx_i = (d_i (1 + |N| dlnF/d|N|) + sum over the ratios y of dlnF/dy (a_i - y d_i)) / |N|:
    // its sign is that of the bracket, its size at most the bracket's over |N|min.
    const Iv perN = Point(1.0) + v[0] * f.d[0];
    // The open rows' brackets first, all at once (two by two where the machine can).
    openRows.clear();
    for (size_t i = 0; i < k; ++i)
      if (hi[i] > lo[i]) openRows.push_back(uint32_t(i));
    brackets.resize(openRows.size());
    pad_stand_in::RowBrackets(perN, f.d, v, terms, openRows, brackets);
    double excess = 0;
    std::array<double, kRatioSums> at = base, atSize;
    for (size_t t = 0; t < kRatioSums; ++t) atSize[t] = std::fabs(base[t]);
    for (size_t i = 0, asked = 0; i < k; ++i) {
      const std::array<double, kRatioSums>& a = terms[i];
      double x0 = lo[i];
      if (hi[i] > lo[i]) {
        const Iv g = brackets[asked++];
        // The bracket's part pointing away from x0 times the row's step; over |N| below.
        const double step = hi[i] - lo[i];
        const double fromLo = Up(std::max(0.0, g.hi * step)), fromHi = Up(std::max(0.0, -g.lo * step));
        const bool atHi = fromHi < fromLo;
        const double adds = atHi ? fromHi : fromLo;
        if (atHi) x0 = hi[i];
        excess = Up(excess + adds);
        if (adds > r.adds) r.adds = adds, r.widest = i, r.widestAtHi = atHi;
        keeps[i] = adds == 0;
        r.kept += adds == 0;
      } else {
        keeps[i] = 0;
      }
      x0s[i] = x0;
      for (size_t t = 0; t < kRatioSums; ++t) {
        at[t] += a[t] * x0;
        atSize[t] += std::fabs(a[t] * x0);
      }
    }
    // The value at x0 from its sums as summed here (within k + 2 roundings of their sizes).
    std::array<Iv, kRatioSums> sums;
    for (size_t t = 0; t < kRatioSums; ++t) {
      const double e = 2.3e-16 * double(k + 2) * atSize[t];
      sums[t] = {at[t] - e, at[t] + e};
    }
    if (!(sums[0].lo > 0)) return r;
    // Along the segment from x0 to a variant x of the part, d ln R / dt is
    // the sum of the rows' brackets times their steps over |N| there, at
    // most `excess` over |N|(t); |N| is linear in t from |N|(x0) to |N|(x),
    // so ln R(x) - ln R(x0) is at most `excess` times the integral of
    // 1 / |N|(t), the reciprocal of the two ends' logarithmic mean, which
    // falls as either rises: at most its value at the least |N|(x0) and
    // |N|(x) may take. Where |N| moves much over the part, x0 (each row at
    // the end its derivative favours, the heavier as a rule) lies well
    // above its least, and the excess comes down with the mean.
    excess = Up(excess * std::min(Up(1.0 / low), pad_stand_in::ReciprocalLogMeanUp(std::max(sums[0].lo, low), low)));
    std::array<Iv, kRatioSums> point = sums;
    for (size_t t = 1; t < kRatioSums; ++t) point[t] = sums[t] / sums[0];
    Iv value;
    if (!D4StandFactor(stand, point, value)) return r;
    // The road's variant: |N| and the ratios moved by `shifts` (d ln R / d|N| at fixed ratios is 1/|N| +
    // dlnF/d|N|).
    const Iv perNLog = Point(1.0) / Iv{low, v[0].hi} + f.d[0];
    double roadMove = Up(std::max(std::fabs(perNLog.lo), std::fabs(perNLog.hi)) * shifts[0]);
    for (size_t t = 1; t < kRatioSums; ++t)
      roadMove = Up(roadMove + std::max(std::fabs(f.d[t].lo), std::fabs(f.d[t].hi)) * shifts[t]);
    roadMove = std::max(roadMove, roadFloor);
    r.roadMove = roadMove;
    const double logMost = Up(Up(value.hi + excess) + roadMove);
    r.most = Up((sums[0] * IvExp(Iv{logMost, logMost})).hi * (1 + kBoundRelative));
    r.atX0 = (sums[0] * IvExp(Point(value.lo))).lo;
    return r;
  };
  // The partials over the whole box first, over its halves only where that
  // leaves the bound above the target (most asks stay without) and no
  // excess at all would let it stay (narrower partials lower the excess
  // alone: where x0's value and the road's move reach the target, as where
  // heavy rows leave little excess, they cannot).
  auto firstOrder = [&](const D4Stand& stand, std::span<const double> lo, std::span<const double> hi,
                        const std::array<Iv, kRatioSums>& v, double low, double roadFloor) {
    const FirstOrder r = firstOrderOver(stand, lo, hi, v, low, roadFloor, 0);
    if (halved == 0 || r.most == kInfinity || !rejects(r.most)) return r;
    if (rejects(r.atX0 * std::exp(r.roadMove) * (1 + kBoundRelative))) return r;
    size_t open = 0;
    for (size_t i = 0; i < k; ++i) open += hi[i] > lo[i];
    if (m_halfTries.size() <= open) m_halfTries.resize(open + 1);
    SplitTries& tries = m_halfTries[open];
    if (tries.PassesOver(kHalvesShare)) return r;
    const FirstOrder fine = firstOrderOver(stand, lo, hi, v, low, roadFloor, halved);
    if (!rejects(fine.most)) ++tries.stayed;
    return fine;
  };
  // The rows' terms by sum, made once for every stand-in's fixing and split.
  thread_local std::array<std::vector<double>, kRatioSums> columns;
  bool columnsMade = false;
  // Each ratio's last maximisers of its largest and least value: the parts
  // are asked depth first, each most often within or beside the last one,
  // where those lie at or near the part's own (any start is a variant of
  // the part once taken into its ranges, and every pass gives a bound).
  thread_local std::array<std::vector<double>, kRatioSums> mostAt, leastAt;
  for (size_t t = 0; t < kRatioSums; ++t) mostAt[t].clear(), leastAt[t].clear();
  // |N| and the ratios over a part, within `within` (the road's held too);
  // false where |N| may vanish.
  auto partBox = [&](std::span<const double> lo, std::span<const double> hi, const std::array<Iv, kRatioSums>& within,
                     std::array<Iv, kRatioSums>& v) {
    if (!columnsMade) {
      for (size_t t = 0; t < kRatioSums; ++t) {
        columns[t].resize(k);
        for (size_t i = 0; i < k; ++i) columns[t][i] = terms[i][t];
      }
      columnsMade = true;
    }
    double size = 0;
    const Range d = LinearSumRange(base[0], columns[0], lo, hi, size);
    if (!(d.lo > 0)) return false;
    v[0] = {std::max(within[0].lo, d.lo - slacks[0]), std::min(within[0].hi, d.hi + slacks[0])};
    for (size_t t = 1; t < kRatioSums; ++t) {
      const Range y =
          LinearRatioRangeFrom(base[t], columns[t], base[0], columns[0], lo, hi, d.lo, mostAt[t], leastAt[t]);
      v[t] = {std::max(within[t].lo, y.lo - slacks[t]), std::min(within[t].hi, y.hi + slacks[t])};
    }
    return true;
  };
  // A row whose derivative keeps its sign over a part makes every variant
  // of the part with the row at its other end no higher than its twin at
  // x0's end (the segment between them lies in the part, over whose box the
  // derivative was enclosed; the twin is a variant of the part too): the
  // stand-in's largest over the part is its largest over the part with
  // those rows fixed at x0, whose smaller box encloses the other rows'
  // derivatives closer. Fixed again while that lowers a bound that does
  // not stay. The road's move stays the whole part's: a road variant lies
  // near its own variant, not near the twin.
  // The face of the last bound that fixRows lowered, and the one it tries.
  thread_local std::vector<double> faceLo, faceHi, fixedLo, fixedHi;
  // `r`: the part's own bound, just asked (x0s and keeps are its).
  auto fixRows = [&](const D4Stand& stand, std::span<const double> lo, std::span<const double> hi,
                     const std::array<Iv, kRatioSums>& v, double low, FirstOrder r) {
    std::array<Iv, kRatioSums> box = v;
    fixedLo.assign(lo.begin(), lo.end()), fixedHi.assign(hi.begin(), hi.end());
    for (int round = 0; round < kFixingRounds && r.most != kInfinity && rejects(r.most) && r.kept > 0; ++round) {
      for (size_t i = 0; i < k; ++i)
        if (keeps[i]) fixedLo[i] = fixedHi[i] = x0s[i];
      std::array<Iv, kRatioSums> fixedBox;
      if (!partBox(fixedLo, fixedHi, box, fixedBox)) break;
      const FirstOrder fixed = firstOrder(stand, fixedLo, fixedHi, fixedBox, std::max(low, fixedBox[0].lo), r.roadMove);
      if (!(fixed.most < r.most)) break;
      r = fixed, box = fixedBox;
      r.onFace = true;
      faceLo = fixedLo, faceHi = fixedHi;
    }
    return r;
  };
  // Where the whole box's bound does not stay, its parts' may: the box is
  // split at the row that adds the most (each part's derivatives over a
  // smaller box), the part holding x0 first, while each part's x0 stays.
  // A part whose bound fixRows lowered on a face is split on that face (its
  // largest is the face's, and its rows fixed there stay so in every part
  // below). The face's variants stand for twins off it, whose road
  // variants lie near the twins: every part split from the face, and every
  // part below those, bounds the road with at least the face's road move
  // (`roadFloor` the least a part was handed), as fixRows does.
  auto asPart = [&](const FirstOrder& r, double roadFloor) {
    PartBound b{r.most, !rejects(r.most), r.most == kInfinity || !(r.adds > 0) || rejects(r.atX0), r.widest,
                r.widestAtHi};
    b.carry = roadFloor;
    if (r.onFace) b.faceLo = faceLo, b.faceHi = faceHi, b.carry = std::max(roadFloor, r.roadMove);
    return b;
  };
  // A part's stand-in: the walk's, where some variant of the part may be
  // one it bounds (its signs of e, and its quadrant or arc of H's
  // directions), D.4's narrowed to the part's directions; false where none is.
  auto ownStand = [&](D4Stand& own, const std::array<Iv, kRatioSums>& v) {
    if (NoEccentricityOfSigns(own.sB, own.sL, {v[1].lo, v[1].hi}, {v[2].lo, v[2].hi})) return false;
    if (sand || clay)
      return !((own.forceSignB > 0 && v[3].hi < 0) || (own.forceSignB < 0 && v[3].lo > 0) ||
               (own.forceSignL > 0 && v[4].hi < 0) || (own.forceSignL < 0 && v[4].lo > 0));
    return pad_stand_in::NarrowedToPart(own, v[3], v[4]);
  };
  auto splitMost = [&](const D4Stand& stand, const FirstOrder& whole) {
    return LargestOverParts(
        node.lo, node.hi, asPart(whole, 0), stand.sandNgamma ? kSandMeanValueParts : kMeanValueParts,
        [&](std::span<const double> lo, std::span<const double> hi, double roadFloor) {
          std::array<Iv, kRatioSums> v;
          if (!partBox(lo, hi, vars, v)) return PartBound{kInfinity, false, true, 0, false};
          D4Stand own = stand;
          if (!ownStand(own, v)) return PartBound{0.0, true, false, 0, false};
          const double low = std::max(dLow, v[0].lo);
          return asPart(fixRows(own, lo, hi, v, low, firstOrder(own, lo, hi, v, low, roadFloor)), roadFloor);
        });
  };
  for (const auto& [walked, bit] : walks) {
    D4Stand stand = walked;
    if (!ownStand(stand, vars)) {
      proven |= bit;
      continue;
    }
    FirstOrder whole = firstOrder(stand, node.lo, node.hi, vars, dLow, 0);
    if (whole.most == kInfinity) return kInfinity;
    double v = whole.most;
    // The rows fixed and the box split only where that has paid.
    if (rejects(v) && whole.adds > 0 && !rejects(whole.atX0)) {
      if (m_splitTries.size() <= k) m_splitTries.resize(k + 1);
      SplitTries& tries = m_splitTries[k];
      if (tries.asked < kSplitTrial || tries.stayed * kSplitShare >= tries.asked) {
        ++tries.asked;
        whole = fixRows(stand, node.lo, node.hi, vars, dLow, whole);
        v = std::min(v, whole.most);
        if (rejects(v) && whole.adds > 0 && !rejects(whole.atX0)) v = std::min(v, splitMost(stand, whole));
        if (!rejects(v)) ++tries.stayed;
      }
    }
    bound = std::max(bound, v);
    if (!rejects(v)) proven |= bit;
  }
  if (wide && !rejects(bound)) ++wide->stayed;
  return bound;
}

bool PadBound::CannotChange(const GeoBranch& branch) {
  // What the branch above it has shown holds for its variants too.
  const size_t open = branch.open.size();
  if (m_meanProven.size() < open + 2) m_meanProven.resize(open + 2, 0);
  m_meanProven[open] = branch.parentAsked ? m_meanProven[open + 1] : 0;
  if (m_shown.size() < open + 2) m_shown.resize(open + 2);
  m_shown[open] = branch.parentAsked ? m_shown[open + 1] : Shown{};
  Node& node = m_node;
  m_branch = nullptr;
  if (!Gather(&branch, branch.open, node)) return false;
  const Effect& row = *EffectOf(branch.loadCase);
  // The members' linear values need no eccentricity: asked before the box's
  // ratio bounds, which cost the most.
  m_branch = &branch;
  if (m_type != GEO_COMBINATION_GEO && m_sections && !SectionsStay(node, branch, row, false)) return false;
  if (!MakeBox(node, nullptr)) return false;
  // The branching row does not touch a value: its other branch decides it.
  auto decidedByTwin = [&](bool largest, bool untouched) { return untouched && largest == branch.second; };
  const double qvMax = 1e6 * node.dMax / (node.effB.lo * node.effL.lo) * (1 + kBoundRelative);
  if (m_type == GEO_COMBINATION_GEO) {
    BearingBox box;
    box.nMin = node.dMin, box.nMax = node.dMax, box.hMax = node.hMax;
    box.effBMin = node.effB.lo, box.effBMax = node.effB.hi, box.effLMin = node.effL.lo, box.effLMax = node.effL.hi;
    // The ratios' bounds cost the most: the cheap tests come first, and the
    // slope is worked out before the capacity only where the capacity needs it.
    const bool slopeFirst = m_soil->LeastBearingUsesSlope();
    if (slopeFirst) MakeSlope(node), box.slope = node.slope;
    double capacity = 0, strength = 0, perN = 0;
    if (!m_soil->LeastBearing(box, Width(), Length(), m_pad.m_depth, m_pad.m_water, capacity, strength, perN))
      return false;
    if (decidedByTwin(true, !row.MovesForces())) return true;
    // The sliding ratio |H| / min(strength, perN |N|) is the larger of
    // |H|/strength and (|H|/|N|)/perN: each must stay.
    const float keptSliding = m_record->Value(CStabilEnveisRec::colSliding);
    // Undrained, the resistance goes with the effective area: where the box's
    // least area alone leaves the branch open, the split at |e_B| may close it.
    auto slidingSplit = [&] {
      return m_soil->m_kind == SOIL_UNDRAINED_D3 &&
             SlidingShareStays(node, SearchTarget(keptSliding, m_reachSliding), strength);
    };
    Shown& shown = m_shown[open];
    const bool slidesOnArea =
        !shown.sliding && !BoundRatioStays(node.hMax / strength * (1 + kBoundRelative), keptSliding, m_reachSliding) &&
        !slidingSplit();
    double u = qvMax / capacity * (1 + kBoundRelative);
    const float keptBearing = m_record->Value(CStabilEnveisRec::colBearing);
    // The box's largest |H|/|N| may raise the least capacity (its inclination
    // goes with the variant's own |N|): worked out where the bearing is not yet shown.
    if (!slopeFirst && m_soil->LeastBearingReadsSlope() && !BoundRatioStays(u, keptBearing, m_reachBearing)) {
      MakeSlope(node);
      box.slope = node.slope;
      double steeper = 0, unused = 0, unusedPerN = 0;
      if (m_soil->LeastBearing(box, Width(), Length(), m_pad.m_depth, m_pad.m_water, steeper, unused, unusedPerN) &&
          steeper > capacity)
        capacity = steeper, u = qvMax / steeper * (1 + kBoundRelative);
    }
    // On Janbu's sand the plain bound takes |N|max over B'min L'min; the
    // largest pressure with |N| taken together with either side's
    // eccentricity lies some 5 to 10 % below that where light rows move
    // both ways, and the ratio is at most it over the least capacity.
    const bool sandRows = m_soil->m_kind == SOIL_SAND_JANBU && node.rows.size() <= kSandLineMostRows;
    if (sandRows && !BoundRatioStays(u, keptBearing, m_reachBearing)) {
      capacity = std::max(capacity, SandSidesCapacity(node, box));
      u = std::min(qvMax, PressureBound(node)) / capacity * (1 + kBoundRelative);
    }
    // The least capacity goes with the largest |H|, which need not come with
    // the largest |N|: where that alone leaves the branch open, the ratio
    // with a capacity falling with each variant's own |H| may close it.
    auto bears = [&](double v) { return BoundRatioStays(v, keptBearing, m_reachBearing); };
    // A ratio above 1 warns with the first variant that keeps it: the
    // twin's larger ratio passes the branch over only where that cannot
    // move. It is asked only about variants that may pass the target (at
    // most the kept ratio, or below one some variant reaches, not past 1
    // before the kept ratio is), those of |N| above 1e6 target B'min L'min
    // / (1000 least) (the plain bound's arithmetic).
    auto twinFloor = [&] {
      const double target = SearchTarget(keptBearing, m_reachBearing);
      const double pad = (1 + kBoundRelative) * (1 + kBoundRelative);
      return target > 0 ? target * node.effB.lo * node.effL.lo * capacity / (1e6 * pad) : 0.0;
    };
    auto twin = [&] { return (keptBearing > 1 || u <= 1) && TwinBearsMore(node, branch, box, twinFloor()); };
    // The pair twins (undrained), under the twins' rule for a ratio above 1:
    // asked right after the plain bound, as they walk no open row.
    const bool undrained = m_soil->m_kind == SOIL_UNDRAINED_D3;
    auto pairTwin = [&] {
      return (keptBearing > 1 || u <= 1) && PairTwinBearsMore(node, branch, twinFloor(), capacity);
    };
    auto split = [&] {
      if (m_soil->m_kind != SOIL_UNDRAINED_D3) return false;
      const double target = SearchTarget(keptBearing, m_reachBearing);
      // Each variant's own share is asked only where the box straddles the
      // least resistance: within it the pieces against the reference load serve.
      return EccentricitySplitStays(node, box, target) || ResistanceSplitStays(node, box, target, capacity, strength) ||
             (node.hMax > strength && OwnShareBearingStays(node, target, capacity));
    };
    // The bound against the reference load: drained and on sand before the
    // twins; on D.3, whose form costs a pass per piece, after the splits.
    auto reference = [&] { return bears(ReferenceBearingBound(node, box, [&](double v) { return !bears(v); })); };
    auto meanValue = [&] {
      const double shareMost =
          undrained ? ProvenShareMost(node, strength, SearchTarget(keptSliding, m_reachSliding)) : 0.0;
      return bears(MeanValueBearingBound(
          node, m_meanProven[branch.open.size()], [&](double v) { return !bears(v); }, shareMost));
    };
    // The bearing is bounded even where the sliding has left the branch
    // open, and the sliding where the bearing has: what either shows holds
    // for every branch below, which then need not show it again (where the
    // sliding leaves many branches open, their bearing would each ask the
    // mean value's bound).
    if (!shown.bearing)
      shown.bearing = bears(u) ||
                      (sandRows && bears(SandForceLineBound(node, box, [&](double v) { return !bears(v); }))) ||
                      pairTwin() || bears(LinearBearingRatio(node, box, [&](double v) { return !bears(v); })) ||
                      (!undrained && reference()) || meanValue() || twin() || split() || (undrained && reference());
    if (slidesOnArea) return false;
    auto slides = [&](double slope) {
      return !BoundRatioStays(slope / perN * (1 + kBoundRelative), keptSliding, m_reachSliding);
    };
    // hypot(max |H_B|/|N|, max |H_L|/|N|) as MakeSlope gives it, each part
    // given up as soon as it alone makes the ratio slide.
    auto slidesOnSlope = [&] {
      if (slopeFirst) return slides(node.slope) && slides(DirectionalSlope(node, slides));
      const double sB = TailLargestAbsRatio(node.hB, -node.n, node.columns->hBRatio, node.from, node.dMin, slides,
                                            *node.hBTail, *node.dTail);
      if (slides(sB)) return true;
      const double sL = TailLargestAbsRatio(
          node.hL, -node.n, node.columns->hLRatio, node.from, node.dMin,
          [&](double v) { return slides(std::hypot(sB, std::max(v, 0.0))); }, *node.hLTail, *node.dTail);
      return slides(std::hypot(sB, sL)) && slides(DirectionalSlope(node, slides));
    };
    if (!shown.sliding) shown.sliding = !slidesOnSlope();
    return shown.bearing && shown.sliding;
  }
  // A triangular pressure shows its warning once: until it has been shown,
  // a branch that may hold one is tried.
  const double kernB = Width() / 6000.0 * (1 - kBoundRelative), kernL = Length() / 6000.0 * (1 - kBoundRelative);
  if (!m_triangleShown && (std::max(std::fabs(node.eB.lo), std::fabs(node.eB.hi)) > kernB ||
                           std::max(std::fabs(node.eL.lo), std::fabs(node.eL.hi)) > kernL))
    return false;
  auto pressureStays = [&](double q) {
    return BoundLargestStays(q, 0, m_record->Value(CStabilEnveisRec::colPressure), m_reachPressure);
  };
  if (!decidedByTwin(true, !row.MovesResultant()) && !pressureStays(qvMax) && !pressureStays(PressureBound(node)) &&
      !pressureStays(PressureByMeanValue(node)))
    return false;
  return !m_sections || SectionsStay(node, branch, row, true);
}

// The largest ground pressure 1e6 |N| / (B' L') over the box with |N| taken
// together with one side's eccentricity (the other side at its least): the
// largest |N| and the largest eccentricity need not come with one variant.
double PadBound::PressureBound(const Node& node) {
  const double across = MaxPressureOverEffectiveWidth(-node.n, node.d, node.mB, node.mBOf, node.lo, node.hi, Width(),
                                                      node.dMin, node.dMax, node.effB.lo, node.eBRaw.lo < 0) *
                        1000.0 / node.effL.lo;
  // e_L = L/2 - M_L/|N|: the moment's sign turned.
  m_turned.resize(node.mLOf.size());
  for (size_t i = 0; i < node.mLOf.size(); ++i) m_turned[i] = -node.mLOf[i];
  const double along = MaxPressureOverEffectiveWidth(-node.n, node.d, -node.mL, m_turned, node.lo, node.hi, Length(),
                                                     node.dMin, node.dMax, node.effL.lo, node.eL.lo < 0) *
                       1000.0 / node.effB.lo;
  return std::min(across, along) * (1 + kBoundRelative) * (1 + kBoundRelative);
}

double PadBound::PressureByMeanValue(const Node& node, std::vector<double>* best) const {
  return MaxPadPressure(-node.n, node.d, node.mB, node.mBOf, node.mL, node.mLOf, node.lo, node.hi, Width(), Length(),
                        node.eBRaw, node.eL, node.dMin, node.dMax, best) *
         (1 + kBoundRelative) * (1 + kBoundRelative);
}

bool PadBound::SectionsStay(const Node& node, const GeoBranch& branch, const Effect& row, bool strips) {
  bool pressures = false;
  for (size_t r = 0; r < m_records.size(); ++r) {
    int direction = 0;
    const bool strip = IsStrip(r, direction);
    if (strip != strips) continue;
    for (int j = 0; j < kComponents; ++j) {
      const size_t c = r * kComponents + j;
      if (m_constant[c]) continue;
      double size = 0, pressureSize = 0;
      Range v = LinearBoundRange(
          node, SectionBase(r, j), [&](const Effect& e) { return e.sections[c]; }, size);
      Range p;
      const bool untouched = row.sections[c] == 0 && (!strip || !row.MovesResultant());
      auto stays = [&](Range w) {
        return SectionValueStays(w, size + pressureSize, untouched, branch.second, m_records[r]->Value(kMaxColumn[j]),
                                 m_records[r]->Value(kMinColumn[j]), m_reachMax[c], m_reachMin[c]);
      };
      if (strip && InKern(direction, node)) {
        v = KernRange(r, j, direction, node, size, pressureSize);
        if (stays(v)) continue;
        const Range pressed = PressedKernRange(r, j, direction, node);
        v = {std::max(v.lo, pressed.lo), std::min(v.hi, pressed.hi)};
      } else if (strip) {
        // The unit pressures cost a load case's section actions each: worked
        // out only for a component that reads them.
        if (StartsAtColumn(r)) return false;
        if (!pressures) {
          if (!m_pad.UnitPressureSections(m_combination, node.eB.lo, node.eL.lo, m_unitLo) ||
              !m_pad.UnitPressureSections(m_combination, node.eB.hi, node.eL.hi, m_unitHi))
            return false;
          pressures = true;
        }
        if (!PressureRange(r, j, node, p, pressureSize)) return false;
        v.lo += p.lo, v.hi += p.hi;
      }
      if (!stays(v)) return false;
    }
  }
  return true;
}

void PadBound::Evaluated() {
  if (!m_sections || m_triangleShown) return;
  const CStabilToveisRec::Resultant r = m_record->GetResultant();
  if (!(r.n < 0)) return;
  const double eB = SnapEccentricity(Width() / 2000.0 - r.momentB / r.n);
  const double eL = r.momentL / r.n + Length() / 2000.0;
  // Shown for certain (the pressure's own test has a margin of 1e-9).
  m_triangleShown = std::fabs(eB) > Width() / 6000.0 * (1 + kBoundRelative) ||
                    std::fabs(eL) > Length() / 6000.0 * (1 + kBoundRelative);
}

}  // namespace

std::unique_ptr<IGeoVariantBound> MakePadVariantBound(CGFundProblem& pad, CKombGeoRec* combination, CTvxRecord* record,
                                                      const std::vector<GeoOpenRow>& rows) {
  auto* r = DynamicDowncast<CStabilToveisRec>(record);
  CGJordUnderRec* soil = pad.GetSubsoil();
  if (!combination || !r || !soil) return nullptr;
  const int type = combination->GetType();
  const bool geotechnical = type == GEO_COMBINATION_GEO && soil->BoundsBearing();
  if (!(type >= GEO_COMBINATION_STR && type <= GEO_COMBINATION_SLS) && !geotechnical) return nullptr;
  auto bound = std::make_unique<PadBound>(pad, combination, r, soil, type);
  if (!bound->Start(rows)) return nullptr;
  return bound;
}

// ---------------------------------------------------------------------------
// What the bound asks of the pad

std::unique_ptr<IGeoVariantBound> CGFundProblem::MakeVariantBound(CKombGeoRec* combination, CTvxRecord* record,
                                                                  const std::vector<GeoOpenRow>& rows) {
  return MakePadVariantBound(*this, combination, record, rows);
}

bool CGFundProblem::UnitPressureSections(CKombGeoRec* combination, double eB, double eL, std::vector<double>& values) {
  CLastGeoRec* pressureCase = FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true);
  if (!pressureCase) return false;
  if (CTvxRecordList* loads = pressureCase->GetLoads()) loads->RemoveAll(0, nullptr);
  // The variant's own road builds the case again before it is used.
  if (!ApplyGroundPressure(pressureCase, eB, -1.0, eL, -1.0, 1.0f, 1.0f, false)) return false;
  if (pressureCase->ComputeFixedEndActions() == 0 || pressureCase->ComputeSectionActions() == 0) return false;
  values = SearchedSectionValues(pressureCase);
  return true;
}
