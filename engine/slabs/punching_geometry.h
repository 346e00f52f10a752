#pragma once
// The plane geometry of punching apart from its records: loaded areas and
// openings as rectangles or circles in the slab plane, their edge
// coordinates, clear distances and tangent points, the EN 1992-1-1 values that
// depend only on the loaded area (k of Table 6.1, u0, the shortening that
// gives u1*), the temporary widening of elongated openings, and the quadratic
// solver that the arcs of the control perimeters use.
//
// Slab coordinates in mm, x to the right, z downwards. Sides: 0 right,
// 1 over (smaller z), 2 left, 3 under, 4 oblique.

#include <vector>

enum PunSide : int { kPunRight = 0, kPunOver = 1, kPunLeft = 2, kPunUnder = 3, kPunOblique = 4, kPunArc = -1 };

// Circle edges: mode 0 the centre, mode 1 the square of equal area, mode 2 the
// true diameter.
enum PunEdgeMode : int { kPunCentre = 0, kPunEqualSquare = 1, kPunTrueSize = 2 };

inline constexpr double kPunNoEdge = 1e19;  // a slab edge that does not exist

struct PunPoint {
  double x = 0, z = 0;
};

// A rectangle (sizes in X and Z) or a circle (diameter) at a centre.
struct PunSurface {
  enum Kind : int { kRectangle = 0, kCircle = 1 };
  int kind = kRectangle;
  double sizeX = 0, sizeZ = 0, diameter = 0;
  double x = 0, z = 0;

  static PunSurface Rectangle(double sx, double sz, double x = 0, double z = 0) {
    return {kRectangle, sx, sz, 0, x, z};
  }
  static PunSurface Circle(double d, double x = 0, double z = 0) { return {kCircle, 0, 0, d, x, z}; }
  bool IsCircle() const { return kind == kCircle; }
};

// Roots of a x² + b x + c = 0, x1 <= x2 for a > 0; false without a real root.
bool SolveQuadratic(double a, double b, double c, double& x1, double& x2);

// The coordinate of a side of the surface (0 for a side number out of range).
double PunEdgeCoordinate(const PunSurface& s, int side, int mode = kPunTrueSize);
// Clear distance from `self` to `other`, negative (-1000 less the circle
// radii) when they overlap; the other's edges are read at mode 0.
double PunSurfaceDistance(const PunSurface& self, const PunSurface& other);
// The two points of the surface's outline that the lines from (a, b) touch;
// false when the point lies inside.
bool PunTangentPoints(const PunSurface& s, double a, double b, PunPoint& p1, PunPoint& p2);

// Widths of the loaded area between its edges at mode 2: cx = right - left,
// cz = under - over.
double PunWidthX(const PunSurface& area);
double PunWidthZ(const PunSurface& area);
// k of EN 1992-1-1 Table 6.1 for an eccentricity along z (direction 1: ratio
// cz / cx) or along x (direction 3: cx / cz); other directions: ratio 1. At a
// slab edge (6.44) the dimension across the edge is doubled (c1 / 2 c2): cx
// for an edge on side 0 or 2, cz for one on side 1 or 3.
double PunKFactor(const PunSurface& area, int direction, int side);
double PunKFromRatio(double ratio);
// u0 of EN 1992-1-1 6.4.5(3). kind 1 edge, 2 corner, else inner. For an edge,
// `direction` names the dimension parallel to the slab edge: 1 cx (edge on side
// 1 or 3), 3 cz (edge on side 0 or 2); u0 = parallel + min(2 perpendicular, 3d).
enum PunAreaCase : int { kPunInner = 0, kPunEdge = 1, kPunCorner = 2, kPunInnerBiaxial = 3 };
double PunLoadedPerimeter(const PunSurface& area, int kind, int direction, double d);
// What u1 loses beyond EN 1992-1-1 Fig. 6.20: the parts of the control
// perimeter perpendicular to a slab edge count at most 1.5 d from the inner
// face. sideX: 0 or 2 for an edge in the X pair, -1 without; sideZ likewise
// with 1 or 3.
double PunEdgeReduction(const PunSurface& area, double d, int sideX, int sideZ);

// An opening widened for a check: an opening beside the loaded area in one
// axis that is longer along that axis counts with its width replaced by
// sqrt(width x the length within reach). Returns false (unchanged) for a
// circle, for an area diagonally beside it and for an opening not elongated
// towards the area.
bool PunWidenElongatedOpening(PunSurface& opening, double reach, double x, double z);

// Whether a surface lies within the slab edges (its edges at mode 2; lying on
// an edge line counts as inside).
bool PunIsInsideSlab(const PunSurface& s, double left, double right, double top, double bottom);
// The plate's input faults in the order they are shown: 20051 a loaded area
// outside the slab, 20052 (once) an opening outside, 20053 (once) two
// openings overlapping, 20054 (once) an opening overlapping a loaded area.
enum PunPlateInputMessage : int {
  PUN_MSG_AREA_OUTSIDE = 20051,
  PUN_MSG_OPENING_OUTSIDE = 20052,
  PUN_MSG_OPENINGS_OVERLAP = 20053,
  PUN_MSG_AREA_OVERLAPS_OPENING = 20054,
};
std::vector<int> PunCheckPlateInput(const std::vector<PunSurface>& areas, const std::vector<PunSurface>& openings,
                                    double left, double right, double top, double bottom);
