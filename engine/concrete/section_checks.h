#pragma once
// The arithmetic of the section checks apart from the records: shear by
// EN 1992-1-1 6.2 with vertical links, the transformed (uncracked) section,
// the minimum reinforcement for crack control (7.3.2), the crack width
// (7.3.4), the design moment of a capacity row with the shift of the moment
// curve, and the bending design of a row as a bounded loop over the
// moment-capacity run. Plain values in, values and a status out; the EN
// material answers the nationally determined values. Units: mm, N, N·mm, MPa.
#include <functional>
#include <vector>

#include "engine/concrete/strain_solver.h"

class CBMatEuroRec;

// The value written where nothing was computed.
inline constexpr float kBetNotComputed = 3.4028235e38f;
// Tolerance of the utilisation warnings.
inline constexpr float kBetUtilisationTolerance = 1.1920929e-7f;

// ---------------------------------------------------------------------------
// Shear

// VRd,c (6.2.a/b) in N; 0 when bw d is not positive.
float BetComputeVRdc(CBMatEuroRec& material, float nEd, float ac, float bw, float d, float asl);

struct BetShearInput {
  float vStrut = 0;      // V for the strut check, N
  float vEd = 0;         // V compared with the resistance, N
  float bw = 0;          // web width
  float d = 0;           // effective depth of the tension face
  float vrdc = 0;        // VRd,c of the tension face, N
  float cotTheta = 1;    // strut inclination
  bool plainNu = false;  // the row's strut flag: plain nu for VRd,max
};

struct BetShearResult {
  float vrdc = 0, vrds = 0, vrdmax = 0;
  float unitResistance = 0;  // N per mm²/mm of Asw/s
  float requiredAsw = 0;     // mm²/mm
  float utilisation = 0;     // VEd / VRd
  float strutUtilisation = 0;
  float ratioC = kBetNotComputed;  // VEd / VRd,c, where it applies
  float ratioS = kBetNotComputed;  // VEd / VRd,s, where it applies
  bool needsReinforcement = false;
  bool strutExceeded = false;
  bool shearExceeded = false;
};

// The requirement of a row: whether links are needed and the required Asw/s
// (VRd,c taken from the input). 20002 when the section has no web or no lever arm.
int BetShearRequirement(CBMatEuroRec& material, const BetShearInput& in, BetShearResult& out);
// The resistances with the provided links asw (mm²/mm), after the requirement.
void BetShearResistances(CBMatEuroRec& material, const BetShearInput& in, float asw, BetShearResult& out);

// ---------------------------------------------------------------------------
// Torsion

// Torsion of a rectangular web by EN 1992-1-1 6.3 on its thin-walled closed
// section, with the shear check of the same row.
struct BetTorsionInput {
  float tEd = 0;               // torsion moment, N·mm (its magnitude counts)
  float vEd = 0;               // shear force of the resistance check, N
  float cotTheta = 1;          // strut inclination, as in the shear check
  float h = 0, bw = 0;         // height and web width
  float edgeCentre = 0;        // least distance from an edge to the centre of the longitudinal bars
  float z = 0;                 // distance between the face centroids (bars along the sides)
  float mEd = 0;               // design moment, N·mm; positive puts the top face in tension
  float shearUtilisation = 0;  // VEd/VRd of the shear check
  float strutUtilisation = 0;  // VEd/VRd,max of the shear check
  float vrdc = 0, vrds = 0;    // of the shear check, N
  float linkDiameter = 0;      // the stirrup; its bar size also counts the side bars
  float linkSpacing = 0;
  float tensionBar = 0, compressionBar = 0;  // equivalent diameters of the chords' bars
};

struct BetTorsionResult {
  float tef = 0, ak = 0, uk = 0;       // wall thickness, enclosed area and its perimeter
  float trdmax = 0, trdc = 0;          // N·mm
  float crushing = 0;                  // TEd/TRd,max + VEd/VRd,max (6.29)
  bool designed = false;               // (6.31) not met: torsion links and bars worked out
  float aswPerMetre = 0;               // torsion links of one wall, mm²/m
  float spacing = kBetNotComputed;     // spacing of the stirrup giving them
  float maxSpacing = kBetNotComputed;  // u/8 and the smaller side (9.2.3)
  float linkUtilisation = 0;           // shear and torsion on the outer legs; else the (6.31) or shear ratio
  float asl = 0;                       // longitudinal torsion bars, total
  float sideArea = 0;                  // per vertical side
  int sideBars = 0;
  float tensionArea = 0, compressionArea = 0;  // per chord
  int tensionBars = 0, compressionBars = 0;
  bool topInTension = false;
  bool crushingExceeded = false, linksExceeded = false;
};

// Below this torsion moment (0.05 kNm) nothing is worked out for torsion.
inline constexpr float kBetLeastTorsion = 50000.0f;

BetTorsionResult BetTorsionCheck(CBMatEuroRec& material, const BetTorsionInput& in);

// ---------------------------------------------------------------------------
// Transformed section and crack control

struct BetTransformedSection {
  float area = 0, centroidLevel = 0, secondMoment = 0;
};
struct BetBar {
  float level = 0, area = 0;
};
// Concrete values with every layer counted (n - 1) times its area.
BetTransformedSection BetTransformSection(float area, float centroidLevel, float secondMoment,
                                          const std::vector<BetBar>& bars, float n);

// The size factor k of 7.3.2: 1.0 up to 300 mm, 0.65 from 800 mm, linear between.
float BetCrackSizeFactor(float height);
// kc of 7.3.2: 0.9 (X - t/2)/X (at least 0.5) for a flange of thickness t in tension, else 0.4.
float BetCrackKc(float x, float flangeThickness);

struct BetCrackInput {
  float h = 0;
  float ec = 0, et = 0;  // edge strains less the initial strain (compressed, tension edge)
  float sigmaS = 0;      // largest steel stress
  float c = 0;           // least cover of the tension face
  float s = 0;           // bar spacing of the tension face
  float phi = 0;         // mean bar diameter
  float as = 0;          // tension reinforcement
  float d = 0;
  float b = 0;   // width at the tension bars
  float c2 = 0;  // centre distance of the compression face's outer layer
  // The case carries long-term load (BetIsLongTermCase): kt of 7.3.4(2) is 0.4, else 0.6.
  bool longTerm = true;
};

// Whether a serviceability case carries long-term load: a long-term moment or
// axial force, or the case is of a quasi-permanent combination (combination
// kind; -1 for a case without one), whose load is long-term however it was
// split. Only a case of short-term load alone takes kt = 0.6 (7.3.4(2)).
bool BetIsLongTermCase(float longTermMoment, float longTermAxial, int combinationKind);

struct BetCrackResult {
  bool cracked = false;
  float x = 0, k2 = 0, acEff = 0, rhoPEff = 0, srMax = 0, wk = 0;
};

// Crack spacing and width by 7.3.4 (7.8-7.14). Equal edge strains (no
// moment, no gradient) and a section without tension area give an uncracked
// section: no crack width.
BetCrackResult BetCrackWidth(CBMatEuroRec& material, const BetCrackInput& in);

// ---------------------------------------------------------------------------
// Design moment and bending design

struct BetDesignMomentInput {
  float m1 = 0, m2 = 0;  // long-term and additional parts, N·mm
  float limit = 0;       // limit of the design moment, N·mm (beyond 1e18: none)
  float extra = 0;       // further moment added to positive design moments
  float vShift = 0;      // shear force of the shift of the moment curve, N
  float vEd = 0;         // shear force compared with VRd,c, N
  float cotTheta = 1;
  float vrdc = 0;  // VRd,c of the tension face
  float z = 0;     // lever arm 0.9 d
};

// Once-per-document warnings of the design moment (bits).
enum BetDesignMomentWarning : unsigned {
  BET_WARN_LIMIT_WRONG_SIGN = 0x200000u,
  BET_WARN_LIMIT_EXCEEDED = 0x800000u,
  BET_WARN_OPPOSITE_PARTS = 0x2000000u,
};

// MEd of a capacity row with the shift a_l of the moment curve.
float BetDesignMoment(const BetDesignMomentInput& in, unsigned& warnings);

// |MRd| >= 1 N·mm and 0 <= MEd/MRd <= 1.
bool BetIsUtilisationAcceptable(float mrd, float med);

// Most additions the bending design of one row makes before it gives up.
inline constexpr int kBetMaxDesignAdditions = 50;

// The bending design of one row: MRd of the current reinforcement against
// MEd; while not acceptable `addReinforcement` (MEd - MRd, the tension-steel
// strain of the capacity state) adds steel. A status of the capacity run or
// of an addition ends it; additions that never bring the row within capacity
// end it after kBetMaxDesignAdditions with BET_STATUS_NO_CONVERGENCE.
// `gather` refreshes the binding's layers before every capacity run.
struct BetDesignRowResult {
  float mrd = 0;
  int additions = 0;
  unsigned warnings = 0;
};
int BetDesignBendingRow(CBTToynTvxRec& solver, const BetSolverBinding& binding, float med,
                        const std::function<void()>& gather,
                        const std::function<int(float dM, float steelStrain)>& addReinforcement,
                        BetDesignRowResult& result);

// The area added for a missing moment dM: |dM| / (h fyk); 0 for no height or strength.
float BetAreaForMoment(float dM, float h, float fyk);
