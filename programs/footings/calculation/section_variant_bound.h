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
// - the ground pressure's part on the footing's two members is |N| times the
//   value h(e) of a unit pressure, which keeps one sign and is monotone in e
//   beyond the kern (the pressure outboard of a section): within the kern h
//   is a line a + b e, so the part is linear in the factors there, and beyond
//   it lies between |N|min and |N|max times h at the ends of that part of the
//   box's e range. Other members take no pressure.
// A branch that may fail (uplift, B' not positive) or show the triangle's
// warning before it was shown is tried. The footing gives its rows' effects,
// its unit pressure, the kern's line and what its pressure allows: a
// one-sided footing (the wall) counts no resultant behind the slab's centre.
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/geotechnics/variant_bound_math.h"
#include "programs/footings/model/geo_host.h"

class CKombSnittGeoRec;
class CLastGeoRec;
class CRarovaProblem;
class CStabilEnveisRec;

class SectionVariantBound : public IGeoVariantBound {
 public:
  void Evaluated() override;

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
  // The unit pressure's values at e, kept for the eccentricities asked again (null when it fails).
  const std::vector<double>* UnitAt(double e);
  // The load case's own N, M and section values, with factor 1 (the records taken first).
  void ReadEffect(CLastGeoRec* loadCase, SectionEffect& e) const;
  // The searched section records and their members (false where they do not match).
  bool TakeRecords();
  // The record's N and M, with the branch's own row (false where its effect is unknown).
  bool GatherBranch(const GeoBranch* branch, const SectionEffect* effect, Node& node) const;
  // The box's N and e (with `vertices`, the variants the ratio's bound met).
  bool MakeBox(Node& node, std::vector<std::vector<double>>* vertices) const;
  // The root's box probed at its variants: what they reach lets branches close.
  void ProbeRoot(Node& root);
  // The branch's bound over the node's box (`row`, the branching row's effect).
  bool BoxStays(Node& node, const GeoBranch& branch, const SectionEffect& row);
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
  double m_reachPressure = -std::numeric_limits<double>::infinity();
  std::vector<double> m_reachMax, m_reachMin;
  // The unit pressure's values within the kern, a + b e per component, and
  // the kern's half width (m).
  std::vector<std::pair<double, double>> m_line;
  double m_kern = 0;
  // The branch being bounded (kept, so that its vectors are not made anew for each branch).
  Node m_node;

 private:
  double SectionBase(const Node& node, size_t record, int component, const GeoBranch* branch) const;
  void Probe(const Node& node, const std::vector<double>& x);
  // The ground pressure's rest beyond the kern, per unit |N|, over the box's
  // e range: its least and largest for every component (false when the unit
  // pressure fails).
  bool BeyondKern(const Node& node, std::vector<double>& restLo, std::vector<double>& restHi);

  bool m_triangleShown = false;
  std::unordered_map<double, std::vector<double>> m_units;
  // The rest beyond the kern of the branch being bounded.
  std::vector<double> m_restLo, m_restHi;
};
