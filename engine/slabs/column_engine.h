#pragma once
// The arithmetic of the column section engine apart from its records: the
// first-order moment never below the moment of the minimum eccentricity, the
// imperfection moment, the slenderness test, the nominal-curvature second-order
// moment, the strain state under a long-term and a short-term load with the
// second-order iteration, the ultimate check of a row as a load-divisor search,
// the capacity searches, the N-M interaction diagram and the stiffness curve,
// shear with link design and the crack check of a row (EN 1992-1-1 5.2, 5.8,
// 6.1, 6.2, 7.3, 9.5). Plain values in, values and a status out; the EN
// material answers the nationally determined values; messages are raised by
// the caller from the statuses and warning bits.
//
// Units: N, mm, N·mm, MPa; compression negative. Levels run upwards from the
// underside: face B is the underside (in tension for a negative moment), face A
// the top (in tension for a positive moment); a positive moment compresses the
// underside.
#include <vector>

#include "engine/concrete/section_checks.h"
#include "engine/concrete/strain_solver.h"

class CBMatEuroRec;

// Statuses and warnings of the column engine besides those of the solver.
enum BetColumnStatus : int {
  BET_STATUS_BARS_DO_NOT_FIT = 20006,  // "Nødvendig armering rommes ikke"
  // "Betongtøyningen fra permanent last er mindre enn svinntøyningen. Dette gir
  // ikke balanse for enkeltarmerte tverrsnitt."
  BET_STATUS_WALL_SHRINKAGE = 20032,
};

enum BetColumnWarning : unsigned {
  BET_COLUMN_WARN_STRUT = 32,                  // 20021
  BET_COLUMN_WARN_MOMENT = 1024,               // 20022 "Momentkapasiteten er overskredet"
  BET_COLUMN_WARN_SHEAR = 2048,                // 20023
  BET_COLUMN_WARN_CRACK = 4096,                // 20024
  BET_COLUMN_WARN_COMPRESSION_SIDE = 0x8000,   // 20043
  BET_COLUMN_WARN_LIMIT_SIGN = 0x200000,       // 20026
  BET_COLUMN_WARN_LIMIT_SMALLER = 0x800000,    // 20031
  BET_COLUMN_WARN_OPPOSITE_LOADS = 0x2000000,  // 20058
  BET_COLUMN_WARN_NO_CRACK_ROWS = 0x4000000,   // 20033
};

// Bounds of the searches: no loop of the engine runs without one.
inline constexpr int kBetColumnNewtonSteps = 20;        // per solver and phase
inline constexpr int kBetColumnSecondOrderPasses = 50;  // per phase
inline constexpr int kBetColumnSearchSteps = 100;       // per capacity search
// A capacity search answers a value that solved within this share of the
// smallest value that failed.
inline constexpr float kBetColumnSearchTolerance = 1e-4f;
inline constexpr float kBetColumnMaxDivisor = 5000.0f;  // load-divisor search
inline constexpr int kBetColumnCurvePoints = 200;       // per level of the stiffness curve
inline constexpr int kBetColumnStiffnessLevels = 7;     // axial levels of the stiffness curve

// The section as the engine sees it.
struct BetColumnSection {
  BetSolverSection section;  // strips and values; geometryType is the section kind below
  BetSolverLayers faceB;     // rectangle: the underside's layers; circle: the bars of the ring
  BetSolverLayers faceA;     // rectangle: the top's layers; circle: unused
  // Circle: the same bars turned about the centre by half their pitch. A ring
  // of bars is weaker in one of its two symmetric orientations (a bar in the
  // plane of bending or two bars beside it), which one depending on N; with
  // this set the engine checks both and answers the weaker. Empty: faceB only.
  BetSolverLayers ringTurned;
  bool circle = false;
  // Section kind: 9 rectangle, 10 circle, 14 the single-reinforced wall of the
  // cross-section program (face B only); 0 takes 9 or 10 from `circle`.
  int kind = 0;
  float webWidth = 0;   // bw: b of the rectangle, Ac / D of the circle
  float l0 = 0;         // effective length
  float shrinkage = 0;  // free shrinkage strain (plain, negative for shortening)

  float Height() const { return section.strips.height; }
  float AreaA() const;
  float AreaB() const;
  float TotalArea() const { return circle ? AreaB() : AreaA() + AreaB(); }
  // The two faces differ by more than 10 mm² (never for a circle).
  bool HasUnequalLayers() const;
  // Effective depth of the face in tension for a moment of sign `positive`
  // (face A for a positive moment); h without bars.
  float EffectiveDepth(bool positive) const;
  // The tension reinforcement of that face (half the ring for a circle).
  float TensionArea(bool positive) const;
};

// n bars of diameter phi, evenly round a ring whose bar centres lie `edge`
// inside the outline of a circle of diameter D, as one layer per bar.
BetSolverLayers BetRingLayers(float D, float edge, int n, float phi);
// n bars of `area` each, evenly round such a ring, the first `turn` pitches
// round from the underside's extreme fibre (0: a bar there; 0.5: the bars
// beside it), as one layer per bar.
BetSolverLayers BetRingBars(float D, float edge, int n, float area, float turn);
// n bars of diameter phi in one layer whose centre lies `edge` from the underside
// (bottom) or from the top of a section h high.
BetSolverLayer BetFaceLayer(float h, float edge, int n, float phi, bool bottom);

// A force row: long-term (G) and short-term (Q) parts, N and N·mm.
struct BetColumnLoads {
  float mg = 0, ng = 0, mq = 0, nq = 0;
};

// ---------------------------------------------------------------------------
// Design moment of a row with the shift rule and the user's limit

struct BetColumnRowMoment {
  BetColumnLoads loads;
  float vEd = 0;  // |V|, N
  float cotTheta = 1;
  float limit = 3.4e38f;  // limit of the design moment, N·mm (beyond 1e18: none)
  float vrdc = 0;         // VRd,c of the tension face
  float d = 0;            // effective depth of the tension face
};
// The shifted design moment; `warnings` gets bits 0x200000, 0x800000, 0x2000000.
float BetColumnShiftedDesignMoment(const BetColumnRowMoment& in, unsigned& warnings);
// Which faces the rows (kN, kNm) put in tension, with h in mm: 3 both, 1 only
// face B, 2 only face A, 0 none; the edge force of a moment is 6 M / h.
int BetColumnClassifyMomentSigns(const std::vector<BetColumnLoads>& rows, float h);
// Scales MG and MQ to the design moment M (parts of one sign) or adds the
// difference to the larger part (opposite signs).
void BetColumnDistributeMoment(float M, float& mg, float& mq);

// ---------------------------------------------------------------------------
// The engine

struct BetColumnCapacityResult {
  int status = 0;
  float utilisation = 0;                                              // load divisor e
  float designMoment = 0;                                             // M of the row, N·mm
  float me0 = kBetNotComputed, m2 = kBetNotComputed;                  // N·mm
  float steelStrain = kBetNotComputed, edgeStrain = kBetNotComputed;  // plain
  float initialStrain = 0, creepCompressed = 0, creepTension = 0, neutralAxis = 0, tensionEdgeStrain = 0;
  int solves = 0;
  unsigned warnings = 0;
};

struct BetColumnNMPoint {
  float n = 0, mrd = 0, me0 = 0, m2 = 0, designMoment = 0, curvature = 0;  // N, N·mm, 1/mm
};

struct BetColumnStiffnessPoint {
  float n = 0, m = 0, steelStrain = 0, edgeStrain = 0, curvature = 0, ei = 0;  // N, N·mm, plain, 1/mm, N·mm²
};

struct BetColumnShearInput {
  BetColumnLoads loads;
  float vEd = 0;  // |V|, N
  float cotTheta = 1;
  float providedAsw = 0;  // Asw/s of the links, mm²/mm
  int mode = 2;           // 1 design (links raised to the requirement), 2 check
};

struct BetColumnShearResult {
  float vrdc = 0, vrds = 0, vrdmax = 0;
  float requiredAsw = 0;  // mm²/mm
  float providedAsw = 0;  // after a design
  float utilisation = 0;  // VEd / max(VRd,c, VRd,s)
  float strutUtilisation = 0;
  float ratioC = 0, ratioS = 0;
  bool needsReinforcement = false;
  unsigned warnings = 0;
};

struct BetColumnCrackInput {
  BetColumnLoads loads;  // characteristic
  bool crackCheck = true;
  bool longTerm = true;  // the case carries long-term load (BetIsLongTermCase): kt 0.4, else 0.6
  float phi = 0;         // bar diameter of the tension face
  float spacing = 0;     // bar spacing of the tension face
  float cover = 0;       // least edge distance of the tension face less the stirrup diameter
  float wLimit = 0;      // crack-width limit, mm
};

struct BetColumnCrackResult {
  int status = 0;
  float minConcreteStress = 0, maxSteelStress = 0;
  float edgeStrain = 0, steelStrain = 0, tensionEdgeStrain = 0, initialStrain = 0;
  float asMin = 0, kc = 0, k2 = 0, acEff = 0;
  float srMax = 0, wk = 0, ratio = 0;
  unsigned warnings = 0;
};

class BetColumnEngine {
 public:
  BetColumnEngine(CBMatEuroRec& material, BetSectionLaws& laws, BetColumnSection& section);

  // Me0 and Mi of a compressive N (both 0 without l0 or for tension).
  void CalcImperfection(float N);
  // Total design moment of a first-order moment M1, signed by M2sign (or M1).
  float GetDesignMoment(float M1, float M2sign) const;
  // 1 when the column is slender for N with As and the creep phi.
  int CheckSlenderness(float N, float As, float phi) const;
  void UpdateSlenderness(float N, float phi) { m_slender = CheckSlenderness(N, m_section.TotalArea(), phi); }
  void CalcSecondOrderMoment(float N, bool withReference);

  // A circle with `ringTurned` answers below for the weaker of its two
  // orientations: solves succeed where both do, searches answer the smaller
  // capacity, the diagram the smaller moment at each level, a row's check the
  // larger utilisation and its stresses those of the more stressed bars.
  //
  // The strain state under the long-term and short-term loads; 0 or a status.
  // On success both solvers are released; on a failure too.
  int SolveStrainState(bool design, bool noShortTerm, float mlt, float nlt, float mst, float nst, float phi,
                       bool secondOrder);

  // The largest first-order moment at N (sign chooses the face) and the
  // largest compression at M: a value that solved, within 0.01 % of one that
  // failed; 0 or the last failure.
  int FindMomentCapacity(float phi, float N, float sign, float& M);
  int FindAxialCapacity(float phi, float M, float& N);
  // The 21-point diagram (and its negative branch for unequal faces) with
  // phi_ef = phi / 2, from the axial capacity to N = 0: the points the
  // searches would find, walked over the strain planes; 0 when the axial
  // capacity is not found.
  int BuildNMDiagram(float phi, std::vector<BetColumnNMPoint>& points);
  int CalcNominalStiffness(float phi, std::vector<BetColumnStiffnessPoint>& points);

  // The ultimate check of a row whose design moment M (with the shift rule)
  // was distributed over mg and mq.
  BetColumnCapacityResult CheckCapacity(const BetColumnLoads& loads, float phi);
  BetColumnShearResult CheckShear(const BetColumnShearInput& in);
  // Stresses, strains and crack width of a row under characteristic loads,
  // the concrete linear elastic as the serviceability checks take it
  // (BetElasticConcrete, with the second-order moment of a slender column).
  BetColumnCrackResult CalcCrackWidth(const BetColumnCrackInput& in, float phi);

  float GetMe0() const { return m_me0; }
  float GetMi() const { return m_mi; }
  float GetM2() const { return m_m2; }
  float GetReferenceM2() const { return m_refM2; }
  bool IsSlender() const { return m_slender != 0; }
  CBTToynTvxRec& GetSolver() { return m_solver; }
  int GetSolveCount() const { return m_solves; }

 private:
  // The circle's other orientation (ringTurned) is bound while set.
  class Orientation;
  bool HasTwoOrientations() const { return m_section.circle && !m_section.ringTurned.empty(); }
  // The layers of the bars in the bound orientation (faceB or ringTurned).
  const BetSolverLayers& RingOrFaceB() const { return m_turned ? m_section.ringTurned : m_section.faceB; }
  // The public operations in the bound orientation alone.
  int SolveOne(bool design, bool noShortTerm, float mlt, float nlt, float mst, float nst, float phi, bool secondOrder);
  int MomentCapacityOne(float phi, float N, float sign, float& M);
  int AxialCapacityOne(float phi, float M, float& N);
  BetColumnCapacityResult CheckCapacityOne(const BetColumnLoads& loads, float phi);
  BetColumnCrackResult CrackWidthOne(const BetColumnCrackInput& in, float phi);
  BetSolverBinding Binding();
  int Iterate(float targetN, float targetM);
  // The ultimate limits of EN 1992-1-1 6.1 (Figure 6.1) on the bound solver's
  // plane, to the precision of its iterations: eps_cu at the more compressed
  // edge, eps_c2 at the pivot (1 - eps_c2 / eps_cu) h from that edge (which
  // bounds the planes of a fully compressed section) and eps_ud in the bars.
  // 0, 20000, 20025 or 20001.
  int CheckUltimateStrains() const;
  // The pivot's distance from the compressed edge.
  float PivotDepth() const;
  // The diagram's walk over the strain planes of the bound solver: the plane
  // moves (Newton on the axial force and one linear condition a eps0 + b kappa
  // = target) to the planes at N that bound the first-order moment, the
  // answers those of the searches. 0 or a solver status.
  int WalkPlane(float n, float a, float b, float target, float& moment);
  int WalkToStrainLimit(float n, float sign, float& moment);
  // `inside` tells that the largest moment lies inside the strain limits.
  int WalkMomentCapacity(float n, float sign, float phiEf, float& m1, bool& inside);
  int WalkAxialCapacity(float sign, float phiEf, float& nmax);
  // The walked diagram's axial capacity, a force under which the smallest
  // moment solves, and its points at the levels from it to N = 0; 1 when
  // walked, 0 where the searches must give the diagram.
  int WalkDiagramAxialCapacity(float phiEf, float& nmax);
  int WalkDiagramLevels(float phiEf, float nmax, std::vector<BetColumnNMPoint>& points);
  // The moment search at N whose answer also solves from a cold start.
  int ColdMomentCapacity(float phiEf, float n, float sign, float& m1);
  int BindWalk(float n, float sign, float phiEf);
  int SecondOrderPhase(float targetN, float mlt, float mtot, bool withReference);
  int Search(float phi, float start, float other, bool momentSearch, float& result);
  // The compression capacity of the diagrams: under a small positive moment,
  // the larger of both signs for unequal faces; 0 or the first search's failure.
  int FindDiagramAxialCapacity(float phiEf, float& nmax);

  CBMatEuroRec& m_material;
  BetSectionLaws& m_laws;
  BetColumnSection& m_section;
  // The one solver: the long-term and the short-term state are one plane, so
  // the curvature of the second-order moment is this solver's.
  CBTToynTvxRec m_solver;
  float m_me0 = 0, m_mi = 0, m_m2 = 0;
  float m_refCurvature = 0, m_refN = 0, m_refM2 = 0;
  int m_slender = 0;
  int m_solves = 0;
  bool m_design = false;  // the strain state being solved is an ultimate one
  // |curvature| of the state a capacity search or walk answered.
  float m_answerCurvature = 0;
  // A search starts each solve from the plane of its last solve that succeeded.
  struct Plane {
    bool valid = false;
    float eps0 = 0, kappa = 0;
  } m_warmPlane;
  bool m_warmStarts = false;
  bool m_turned = false;
};
