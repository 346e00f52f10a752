#pragma once
// The base punching road apart from its records: the punching load spread
// over a straight-cornered control perimeter as a linear plane of shear per
// unit length, the force on every perimeter side, and the check of a side as
// a slab strip as wide as the side, by the base standard's shear capacity
// with longitudinal bars and links; and the crushing check at the loaded
// area's face.
//
// Units: mm, N, N/mm2 inside; loads come in kN, kNm and kN/m2.
#include "engine/slabs/perimeters.h"
#include "engine/slabs/punching_en.h"

// Centroid and second moments of a perimeter line (per unit line width).
struct PunLineProperties {
  double length = 0, xc = 0, zc = 0, izz = 0, ixx = 0, ixz = 0;
};
PunLineProperties PunComputeLineProperties(const PunPerimeter& p);

// The shear per unit length p(x, z) = p0 + px x + pz z (N/mm).
struct PunStressPlane {
  double p0 = 0, px = 0, pz = 0;
  double At(double x, double z) const { return p0 + px * x + pz * z; }
};
// The plane of a load over the n-th perimeter (n = 1, 2, 3); state 1 leaves
// the moments out. Returns 0 or 20050 when the perimeter has no extent.
int PunComputeStressPlane(const PunPerimeter& p, const PunLineProperties& props, const PunLoad& load, int n, int state,
                          double areaX, double areaZ, PunStressPlane& plane);
// The force on a side: the end value of larger magnitude over its pieces,
// times the side length; with a shift the piece ends move towards each other.
double PunSideForce(const PunPerimeter& p, const PunStressPlane& plane, int side, double shift = 0);

// What the side check reads of the material (base standard values).
struct PunBaseMaterial {
  double gammaC = 1.5, gammaS = 1.15, fywk = 500;
  double tensile20 = 0;    // minimum link ratio 0.2 x this / fywk
  double ft = 0;           // tensile value
  double compressive = 0;  // at the loaded area's face
};
// The slab strip of a side.
struct PunBaseStrip {
  double width = 0, d = 0;
  double asPerMetre = 0;      // the section's tension bars
  double meanAsPerMetre = 0;  // the plate's mean tension area
  double firstLayerPerMetre = 0;
  double linkAngle = 90;  // degrees
};
struct PunBaseSideResult {
  double forcePerLength = 0, asw = 0, utilisation = 0, vc1 = 0, vc2 = 0, vmaxFace = 0, minimum = 0, vmax = 0;
  double width = 0, aswPerMetre = 0, asRequired = 0;
};
// kv = 1.5 - d / 1000 within [1.0, 1.4].
double PunBaseKv(double d);
// Type 0 check only, 1 with more bars, 2 also with links.
PunBaseSideResult PunCheckPerimeterSide(double v, const PunBaseStrip& strip, const PunBaseMaterial& mat, int type);
// The face check: utilisation V / Vmax,face; above 1.0 the caller warns (20021).
PunBaseSideResult PunCheckSideWithoutReinforcement(double v, const PunBaseStrip& strip, const PunBaseMaterial& mat,
                                                   double linkAngle);
