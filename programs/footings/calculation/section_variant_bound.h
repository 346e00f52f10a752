#pragma once
// The bound the strip and the retaining wall share for their capacity and
// section-force (serviceability) combinations, per metre: the largest ground
// pressure with its companions and per section record of the searched
// combination the largest and the smallest M, V, N and M2. Over a branch's
// box of factors:
// - N, the moment about the front edge and the rows' section values are
//   linear in the factors;
// - the eccentricity e = B/2 + M/|N| is a ratio of linear sums and B' = B -
//   2|e| falls with |e|, so the pressure is at most 1000 |N|max / B'min;
//   tighter, on each side s of the centre it is 1000 |N|^2 / (|N| (B - 2 s
//   e)), a square over a sum linear in the factors;
// - the ground pressure's part on the footing's two members is |N| times the
//   value g(e) of a unit pressure, which keeps one sign, is a line within the
//   kern and monotone in e on either side beyond it. For any line l(e) = a +
//   b e at or above g over the box's e range, |N| g(e) <= a |N| + b |N| e,
//   and |N| e = |N| B/2 + M is linear in the factors: the part's largest
//   value over the box is at most that of a sum linear in the factors, found
//   row by row; the smallest likewise with a line below g. The lines are
//   those of the hull of g sampled on a grid over the e range (within the
//   kern the kern's line itself, so there the bound is the part's own range).
//   Other members take no pressure.
// A branch that may fail (uplift, B' not positive) or show the triangle's
// warning before it was shown is tried. Of equal values the road keeps the
// first largest's companions and the last smallest's: a value that ties in
// every variant of a branch closes it only where that leaves the kept
// record as it is. The footing gives its rows' effects,
// its unit pressure, the kern's line and what its pressure allows: a
// one-sided footing (the wall) counts no resultant behind the slab's centre.
#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/geotechnics/variant_bound_math.h"
#include "programs/footings/model/geo_host.h"

// The largest A^2 / L over the box of factors x_i within [lo_i, hi_i], with A
// = a0 + sum a_i x_i >= 0 and L = l0 + sum l_i x_i >= lMin > 0 (Dinkelbach's
// iteration: A^2 / L <= lambda + F / lMin for every x, F the largest A^2 -
// lambda L over the box, a proven bound after any pass). For a given A = t,
// the largest -lambda L is a fractional knapsack over the rows that move A:
// from every row at the end where A is least, the rows taken over whole, in
// the order of what each gives per unit of A. Between two such steps t^2
// plus that line is convex in t, so F is taken at one of the steps, each a
// variant. `x` receives the last maximiser.
double MaxSquareOverLinear(double a0, Terms a, double l0, Terms l, Terms lo, Terms hi, double lMin,
                           std::vector<double>& x);

class CKombSnittGeoRec;
class CLastGeoRec;
class CRarovaProblem;
class CStabilEnveisRec;

class SectionVariantBound : public IGeoVariantBound {
 public:
  void Evaluated() override;
  // A value that ties in front of the centre looks for later variants among
  // the second branches of the rows taken in at their first factor.
  bool ReadsTakenFirst() const override {
    return std::find(m_tiedInFront.begin(), m_tiedInFront.end(), true) != m_tiedInFront.end();
  }

 protected:
  // How the footing's pressure takes an eccentric resultant.
  enum class Sides {
    // Either side of the centre.
    Both,
    // Only towards the front: a variant whose resultant may lie behind the
    // centre is tried, and the unit pressure beyond the kern is asked on a
    // grid of the e range (the values asked before then serve again).
    FrontOnly,
  };
  // One load case with factor 1 on the soil-pressure record and its section values.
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
    // hold yet (empty where the running sums hold them all).
    std::vector<double> pending;
    double dMin = 0, dMax = 0;
    BoundRange e, effB;
    std::vector<double> terms, d;  // the rows' moments and |N| (the eccentricity's terms)
  };

  SectionVariantBound(CRarovaProblem& problem, const float& width, CStabilEnveisRec* record, Sides sides)
      : m_problem(problem), m_width(width), m_record(record), m_sides(sides) {}

  // The unit pressure's section values at e (false when it fails).
  virtual bool UnitPressure(double e, std::vector<double>& values) = 0;
  // Whether no variant of the root's box whose resultant lies behind the
  // centre of a one-sided footing fails (its box's N, the raw range of e,
  // m, with some e below 0): only then are its variants in front probed.
  virtual bool BehindCannotFail(const Node&, BoundRange) { return false; }
  // The unit pressure's values at e, kept for the eccentricities asked again (null when it fails).
  const std::vector<double>* UnitAt(double e);
  // The values of UnitAt at e, the point k of the fine grid (-kFineCells to kFineCells).
  const double* UnitAtGrid(long k, double e);
  // The fine grid's cells on either side of the centre (B/8192 wide).
  static constexpr double kFineCells = 4096;
  // The load case's own N, M and section values, with factor 1 (the records taken first).
  void ReadEffect(CLastGeoRec* loadCase, SectionEffect& e) const;
  // The searched section records and their members (false where they do not match).
  bool TakeRecords();
  // The record's N and M, with the branch's own row (false where its effect is unknown).
  bool GatherBranch(const GeoBranch* branch, const SectionEffect* effect, Node& node) const;
  // The box's N and e (with `vertices`, the variants the ratio's bound met).
  bool MakeBox(Node& node, std::vector<std::vector<double>>* vertices) const;
  // Whether some variant of the box may put the resultant behind the centre
  // of a one-sided footing (or may fail, so that this is not known).
  bool MayLieBehind(Node& node) const;
  // The root's box probed at its variants: what they reach lets branches close.
  void ProbeRoot(Node& root);
  // The branch's bound over the node's box (`row`, the branching row's effect).
  bool BoxStays(Node& node, const GeoBranch& branch, const SectionEffect& row);
  // BoxStays as tests asked in turn (the triangle's, the pressure's, then
  // each record's components; BoxTests() of them), each about every variant
  // of the box: asks those from `from` on and returns how many held before
  // the first that did not (BoxTests() where all held), for
  // StaysOnBoxOrHalvesFrom.
  size_t BoxStaysFrom(Node& node, const GeoBranch& branch, const SectionEffect& row, size_t from);
  size_t BoxTests() const { return 2 + 2 * m_records.size() * kSectionComponents; }
  bool Pressed(size_t record) const { return m_members[record] == 0 || m_members[record] == 1; }
  double Width() const { return m_width; }

  CRarovaProblem& m_problem;
  const float& m_width;
  CStabilEnveisRec* m_record;
  Sides m_sides;
  std::unordered_map<CLastGeoRec*, SectionEffect> m_effects;
  std::vector<CKombSnittGeoRec*> m_records;
  std::vector<int> m_members;
  // The components no variant changes.
  std::vector<bool> m_constant;
  // The components that a variant's load behind the centre of a one-sided
  // footing moves beyond what the unit pressure in front of it does: there
  // a value is not the rows' sum and the pressure's, so a row that moves the
  // resultant may leave its twin with another value (empty: none). Of those,
  // the ones no row moves have one value in every variant in front of the
  // centre.
  std::vector<bool> m_movedBehind, m_tiedInFront;
  double m_reachPressure = -std::numeric_limits<double>::infinity();
  std::vector<double> m_reachMax, m_reachMin;
  // The unit pressure's values within the kern, a + b e per component, and
  // the kern's half width (m).
  std::vector<std::pair<double, double>> m_line;
  double m_kern = 0;
  // The branch being bounded (kept, so that its vectors are not made anew for each branch).
  Node m_node;

 private:
  // The unit pressure sampled over a box's e range: the points in rising
  // order, each with its values (null on the kern's line, whose values the
  // line gives), and for each cell between neighbours whether g is a line
  // there (within the kern) or monotone (beyond it, on one side).
  struct Samples {
    std::vector<double> x;
    std::vector<const double*> units;
    std::vector<bool> linear;
    // On the fine grid.
    bool fine = false;
    bool InKern() const {
      return std::all_of(units.begin(), units.end(), [](const double* u) { return !u; });
    }
  };
  // A component's lines at or above (`above`) and at or below its unit
  // pressure over the sampled range.
  struct Lines {
    std::vector<BoundLine> above, below;
    // The largest |g| at the points (what the road's sums of the pressure may differ by grows with it).
    double largest = 0;
  };

  double SectionBase(const Node& node, size_t record, int component, const GeoBranch* branch) const;
  // The box's N and its range of e as the variants' own sums give it (false
  // where some variant may not press on the soil).
  bool RawEccentricity(Node& node, std::vector<std::vector<double>>* vertices, BoundRange& raw) const;
  bool MovedBehind(size_t component) const { return !m_movedBehind.empty() && m_movedBehind[component]; }
  bool TiedInFront(size_t component) const { return !m_tiedInFront.empty() && m_tiedInFront[component]; }
  // Whether a branch whose variants in front of the centre all have `value`
  // (as the road's columns keep it) leaves the kept extremes and the values
  // kept beside them as they are.
  bool TiedValueStays(const Node& node, const GeoBranch& branch, const SectionEffect& row, float value, float keptMax,
                      float keptMin);
  // Whether the node's box with N and M moved by `dn` and `dm` (a row at its
  // other factor) holds a variant certain to lie in front of the centre (the
  // node's box made: its moment and |N| terms set).
  bool HasVariantInFront(const Node& node, double dn, double dm);
  // The largest pressure 1000 |N| / B' over the node's box, with its
  // tolerance: B' = B - 2|e| is the least of B - 2 s e over the sides s of
  // the e range, and |N| (B - 2 s e) is linear in the factors, so each side's
  // 1000 |N|^2 / (|N| (B - 2 s e)) is a square over a linear sum. `x`
  // receives the variant where it is taken.
  double PressureBound(const Node& node, std::vector<double>& x);
  void Probe(const Node& node, const std::vector<double>& x);
  // The unit pressure over the e range on the grid of B/1024 (`fine`: B/8192,
  // four times the cells) moved outwards (coarser where the range is wide;
  // the values asked before serve again), with the kern's ends among the
  // points (false when the unit pressure fails).
  bool Sample(BoundRange e, bool fine, Samples& samples);
  // With `hull` the lines of the hull, else the level lines through the
  // largest and the least value at the points (the kern's line within it).
  // The hull's lines only on the sides asked for (`above`, `below`).
  void MakeLines(const Samples& samples, size_t component, bool hull, Lines& lines, bool above = true,
                 bool below = true);
  // The pressed component's value over the box with g replaced by `line`
  // (`largest`, the largest |g|): its largest (`sign` 1) or its negated least
  // (`sign` -1), with the tolerance of the road's float sums added; with `x`,
  // the variant where it is taken.
  double OverLine(const Node& node, double base, Terms column, const BoundLine& line, double largest, double sign,
                  std::vector<double>* x = nullptr) const;
  // The component's value of each of the node's rows, in the rows' order (its
  // box made: the rows' moments and |N| are kept in the node).
  const std::vector<double>& Column(const Node& node, size_t component);
  // The largest (`sign` 1, over `lines.above`) or the negated least value of
  // a pressed component over the box (with its tolerance): the least over its lines.
  double PressedBound(const Node& node, double base, Terms column, const Lines& lines, double sign) const;
  // Whether the pressed component's largest (`sign` 1) or negated least
  // value stays below `target` over the box, its e range split in two at a
  // grid point e_m: the variants with e <= e_m and those with e >= e_m are
  // each bounded by the lines of their own half (a gap of the halves' width),
  // the half's own constraint |N| (e_m - e) >= 0 being linear in the factors
  // (taken in by a Lagrange multiplier, LinearBelowZeroWhere).
  bool SplitEndStays(const Node& node, double base, size_t component, Terms column, double sign, double target);
  // The same, split at the grid point nearest the fraction `at` of the range.
  bool SplitStaysAt(const Node& node, double base, size_t component, Terms column, double sign, double target,
                    double at);

  bool m_triangleShown = false;
  // The unit pressures off the fine grid by e; those on it by their place
  // (the samples ask them many times per branch).
  std::unordered_map<double, std::vector<double>, EccentricityHash> m_units;
  // Those on it side by side, a row of m_gridWidth values per point (the
  // samples read one component of many points in turn).
  std::vector<double> m_gridValues, m_made;
  std::vector<bool> m_gridKnown;
  size_t m_gridWidth = 0;
  // The samples and lines of the branch being bounded.
  Samples m_samples;
  Lines m_lines;
  Samples m_halfSamples;
  Lines m_halfLines;
  // The side of the last split's half that did not stay (-1 the part below e_m).
  double m_failedSide = -1;
  std::vector<double> m_c, m_h;
  std::vector<double> m_px, m_py, m_g, m_l, m_x, m_pressureAt, m_column;
};
