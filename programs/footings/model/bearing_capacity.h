#pragma once
// Bearing capacity of the soil under a footing: undrained and drained after
// EN 1997-1 annex D (D.3, D.4), undrained clay and sand after Janbu, and the
// largest ground pressure on rock with the bolt force that keeps the contact
// width. Lengths in mm, forces in kN (two-way) or kN/m (one-way, L' = 0),
// pressures in kN/m2, unit weights in kN/m3; N is negative in compression.
// The soil values are design values: the caller divides by the factors.

// Soil warning bits (the document's soil warnings).
enum SoilWarningBits : int {
  SOIL_ERR_OVERTURNING = 2,   // effective width or length not positive
  SOIL_ERR_ROUGHNESS = 8,     // required roughness above the largest mobilised one
  SOIL_ERR_UPLIFT = 16,       // the vertical loads do not press on the soil
  SOIL_WARN_BEARING = 0x100,  // ground pressure above the capacity
  SOIL_WARN_SLIDING = 0x200,  // horizontal force above the sliding resistance
};

// Overburden at the base and the unit weight below it, with the water level
// Dw above the base (negative: below it).
struct SoilOverburden {
  double q = 0;
  double gammaBelow = 0;
};
// Undrained (D.3): the water above the base lowers q.
SoilOverburden UndrainedOverburden(double gamma, double depth, double waterAboveBase);
// Drained (D.4, Janbu sand): water above the base counts up to the depth;
// water below the base within the width b lightens the soil below.
SoilOverburden DrainedOverburden(double gamma, double depth, double waterAboveBase, double width);

struct BearingResult {
  double capacity = 0;       // kN/m2 (in the B' direction for the sand family)
  double capacityAlong = 0;  // kN/m2 in the L' direction (sand family, two-way)
  double sliding = 0;        // sliding resistance (clay family)
  int errors = 0;
};

// EN 1997-1 D.3 with the design undrained strength cu and unit weight.
BearingResult BearingUndrainedD3(double cu, double gamma, double effB, double effL, double n, double h, double depth,
                                 double waterAboveBase);

// Undrained clay after Janbu on the full footing B (x L).
BearingResult BearingClayJanbu(double cu, double gamma, double b, double l, double n, double h, double depth);

// Sand after Janbu for one direction, per metre: tan(rho) design, attraction
// and roughness limit unfactored. The N-gamma iteration is bounded; when it
// does not settle the capacity is 0 with the roughness bit.
struct JanbuSand {
  double tanRho = 0;
  double gamma = 0;
  double attraction = 0;
  double maxRoughness = 0;
};
BearingResult BearingSandJanbuOneWay(const JanbuSand& soil, double b, double n, double h, double depth,
                                     double waterAboveBase);
// Both directions of a rectangle (L' > 0) or one way (L' = 0).
BearingResult BearingSandJanbu(const JanbuSand& soil, double effB, double effL, double n, double hB, double hL,
                               double depth, double waterAboveBase);

// EN 1997-1 D.4 with design tan(phi), cohesion c' and unit weight. When the
// horizontal force reaches what the soil can take (the inclination base is
// not positive) the capacity is 0 with the bearing bit.
struct DrainedSoil {
  double tanPhi = 0;
  double cohesion = 0;
  double gamma = 0;
};
// The factors of one evaluation, for those who show or test them.
struct DrainedFactors {
  double nq = 0, nc = 0, ngamma = 0;
  double sq = 1, sgamma = 1, sc = 1;
  double iq = 1, igamma = 1, ic = 1;
  double m = 2;
};
BearingResult BearingDrainedD4(const DrainedSoil& soil, double effB, double effL, double n, double hB, double hL,
                               double depth, double waterAboveBase, DrainedFactors* factors = nullptr);

// Rock: the bolt force Q (kN/m, 0 when none is needed) that keeps a footing
// of width B (mm) with the edge moments (kNm/m about the first edge, both
// parts) and N in contact at the design largest pressure qd; false with the
// bearing bit when the contact width needed without a bolt exceeds B.
bool RockBoltForce(double qd, double b, double edgeMoments, double n, double& boltForce, int& errors);

// The smaller real root of a x^2 + b x + c = 0; false without a real root.
bool SolveQuadratic(double a, double b, double c, double& root);

// A box of the loads on an effective area B' x L' (two-way) that a set of
// variants can give: |N| and the horizontal force |H| (the hypotenuse of
// the two directions; kN) and the effective width and length (mm).
struct BearingBox {
  double nMin = 0, nMax = 0, hMax = 0;
  double effBMin = 0, effBMax = 0, effLMin = 0, effLMax = 0;
};
// The least capacity any load within the box can give, from the
// monotonicity of each factor of the formula (0 when none can be proven):
// D.4 with the inclination of the sand family's limited forces (|H| up to
// sqrt(2) |H|) and the exponent m within [1, 2]; D.3 with sc from the least
// B'/L' and ic >= 0.5.
double LeastBearingDrainedD4(const DrainedSoil& soil, const BearingBox& box, double depth, double waterAboveBase);
double LeastBearingUndrainedD3(double cu, double gamma, const BearingBox& box, double depth, double waterAboveBase);
