#pragma once
// The EN 1992-1-1 6.4 punching check of one loaded area apart from its
// records: the basic control perimeter that governs among the nine slab-edge
// cases (no edge, each single edge, the four corners), cut at openings; per
// punching load beta, vEd, vRd,c (with the raise of the tension
// reinforcement where the bar lists allow it), the shear links by (6.52) and
// 9.4.3 with the outer perimeter u_out of (6.54), and the crushing check at
// u0 against vRd,max. Plain values in, one result per load out; the caller
// stores the results and shows the messages and warnings.
//
// Units: mm, kN, kNm, kN/m2 for the loads, N/mm2 for stresses.
#include <cfloat>
#include <climits>
#include <functional>
#include <vector>

#include "engine/slabs/perimeters.h"

inline constexpr double kPunNotComputed = FLT_MAX;  // shows "****"
inline constexpr int kPunNotComputedInt = INT_MAX;

// Message ids of the check and its warning bits (the document's warning table).
enum PunMessage : int {
  PUN_MSG_NO_PUNCHING = 20050,  // "Denne geometri gir ikke gjennomlokking."
  // Why values of a load were not computed (the load's other values stand):
  PUN_MSG_STRAIGHT_PERIMETER = 20064,    // the perimeter left by openings is a straight line; eccentric load
  PUN_MSG_REDUCED_PERIMETER = 20065,     // u1* is not positive
  PUN_MSG_NO_BARS_IN_DIRECTION = 20066,  // rho_l = 0: no bar area brings it to 0.02
  PUN_MSG_LINKS_NOT_COMPUTED = 20067,    // the link diameter or angle gives no count of legs
  // The formula field and the geometry disagree; the geometry decides:
  PUN_MSG_CHECKED_AS_EDGE = 20068,   // "inner" chosen, the perimeter runs to a slab edge
  PUN_MSG_CHECKED_AS_INNER = 20069,  // "edge or corner" chosen, the perimeter runs to none
};

// The formula field's two choices.
inline constexpr int kPunFormulaInner = 4;
inline constexpr int kPunFormulaEdgeOrCorner = 5;

// The integer part of a computed count or quotient, range-checked first:
// false (count untouched) for a value that is not finite, negative or not
// below INT_MAX, which stays the "not computed" value.
bool PunCount(double value, int& count);
enum PunWarningBit : unsigned {
  PUN_WARN_CRUSHING = 32u,           // 20021 "Trykkbruddkapasiteten overskredet"
  PUN_WARN_THIN_LINKS = 134217728u,  // 20061
  PUN_WARN_LARGE_BETA = 268435456u,  // 20063
};

// A punching load: N the column force (either sign), M2 giving e2 = M2 / N,
// M3 giving e3 = -M3 / N, q the distributed load on the slab.
struct PunLoad {
  double n = 0, m2 = 0, m3 = 0, q = 0;
  int index = -1;  // the load's place among the area's loads, for the rules
};

// What the check asks of the concrete and the link steel; the records fill it
// from the material and its national annex.
struct PunEnMaterial {
  double cRdc = 0.12;    // CRd,c
  double fckShear = 30;  // fck in vRd,c
  double fck = 30;       // fck in rho_w,min
  double fywk = 500;     // link steel
  double gammaS = 1.15;
  double punchingFactor = 1.5;  // k of 6.4.5(4): the outermost links within k d of u_out
  std::function<double(double k)> vMin;
  // vRd,max from (vRd,c, u1, beta, u0).
  std::function<double(double vRdc, double u1, double beta, double u0)> vRdMax;
};

// The plate's data at the loaded area.
struct PunEnInput {
  PunSurface area;
  PunSlabEdges slab;
  std::vector<PunSurface> openings;
  double d = 0;                             // mean effective depth
  double asX = 0, asZ = 0;                  // tension bars per metre (mm2/m)
  double reachableX = 0, reachableZ = 0;    // what the bar lists could hold (0: no raise)
  double linkDiameter = 0, linkAngle = 90;  // mm, degrees
  int formula = 0;                          // the field's choice; only told when the geometry disagrees
  // The closed perimeter wherever it fits on the slab (the footing's inner
  // choice); the slab edges count only where it does not. Otherwise the
  // shortest of the nine cases governs.
  bool closedWhereItFits = false;
  std::vector<PunLoad> loads;
};

// The operations a slab kind may change; the footing slab checks at 1.0 d,
// reduces the force by the ground pressure and enhances vRd,c.
class PunEnRules {
 public:
  virtual ~PunEnRules() = default;
  virtual double ControlPerimeterDistance(double d) const { return 2.0 * d; }
  virtual double PunchingForce(const PunLoad& load, const PunPerimeter&) const { return load.n; }
  virtual double EnhancementFactor(double, double) const { return 1.0; }
};

struct PunEnResult {
  int caseKind = kPunNotComputedInt;  // 0 inner, 1 edge, 2 corner, 3 inner biaxial
  double u0 = kPunNotComputed, u1 = kPunNotComputed, u1Reduced = kPunNotComputed;
  double w1z = kPunNotComputed, w1x = kPunNotComputed, k = kPunNotComputed, beta = kPunNotComputed;
  double d = kPunNotComputed, rhoPercent = kPunNotComputed;
  double vEd0 = kPunNotComputed, vEd = kPunNotComputed, vRdMax = kPunNotComputed, crushingRatio = kPunNotComputed;
  double vRdc = kPunNotComputed, vRdcMax = kPunNotComputed, vs = kPunNotComputed, fywdEf = kPunNotComputed;
  double aswPerArea = kPunNotComputed, sr = kPunNotComputed, aswPerPerimeter = kPunNotComputed;
  int legsForArea = kPunNotComputedInt, perimeters = kPunNotComputedInt, legs = kPunNotComputedInt;
  int legsOuter = kPunNotComputedInt;
  double uOut = kPunNotComputed, rOut = kPunNotComputed, asXMax = kPunNotComputed, asZMax = kPunNotComputed;
  int direction = kPunNotComputedInt;  // 0, 1 or 3
  double aswMinLeg = kPunNotComputed;
  // Not stored: the radial spacing used, the raised bar areas, and the
  // warnings this load raised (PunWarningBit values).
  double radialSpacing = kPunNotComputed, raisedAsX = 0, raisedAsZ = 0;
  unsigned warnings = 0;
  // Why some of the values above were not computed: 0, or a PunMessage.
  int message = 0;
  // At an edge or corner: beta came from (6.39) for an eccentricity out of the slab.
  bool outward = false;
};

// The formula column's value that names (6.39) under an outward moment at an
// edge or corner column, for the programs that name it; the others show the
// case (kPunEdge, kPunCorner) there.
inline constexpr int kPunOutwardFormula = 4;

struct PunEnOutcome {
  int message = 0;                   // 0, or PUN_MSG_NO_PUNCHING
  PunPerimeter kept;                 // the governing basic control perimeter
  PunEdgeFlags flags;                // its case
  std::vector<PunEnResult> results;  // one per load
  unsigned warnings = 0;             // PunWarningBit values
  std::vector<int> notes;            // the formula's note, then the loads' messages, each once, in order
};

PunEnOutcome PunCheckEn(const PunEnInput& in, const PunEnMaterial& mat, const PunEnRules& rules = PunEnRules());

// The note that tells the user that the formula field's choice is not the
// check's: the governing perimeter's edges decide. 0 when they agree (or the
// field holds neither choice).
int PunFormulaNote(int formula, PunEdgeFlags flags);
// True for the formula's notes (information), false for the notes on values
// that could not be computed (errors).
bool PunNoteIsInformation(int note);

// The nine-case search alone (openings already widened by the caller): the
// shortest perimeter longer than 60 mm; false when none.
bool PunFindGoverningPerimeter(const PunEnInput& in, const std::vector<PunSurface>& openings, double distance,
                               PunPerimeter& kept, PunEdgeFlags& flags);

// u_out of (6.54): the first perimeter, stepping by sr from `distance`, whose
// length carries the load at the stress `factor` (kN per mm of perimeter);
// `lOut` its distance from the area's centre.
void PunFindOuterPerimeter(const PunEnInput& in, const std::vector<PunSurface>& openings, const PunLoad& load,
                           double distance, double sr, double factor, PunEdgeFlags flags, double& uOut, double& lOut);
