#pragma once
// Control perimeters apart from their records: built around a loaded area at
// a distance a, open towards slab edges that a case assumes, and cut where
// openings shadow them; with the properties the punching checks read (total
// length, extents, the length on either side of a line, u1* for edges and
// corners, W1). The EN perimeter joins its straight sides by quarter circles
// of radius a (EN 1992-1-1 6.4.2); the base perimeter has sharp corners, and
// the base road's corner perimeter is one oblique line.
//
// Coordinates as in punching_geometry.h. Arc angles in radians from +x,
// negative towards smaller z: 0 right, -pi/2 up, pi down-left... pi/2 down.
// An arc runs from `start` through `sweep` (negative: every arc of a
// perimeter turns the same way).
#include <vector>

#include "engine/slabs/punching_geometry.h"

struct PunPiece {
  int side = 0;  // 0-3 a side, 4 oblique, -1 an arc
  double x1 = 0, z1 = 0, x2 = 0, z2 = 0;
  double cx = 0, cz = 0, r = 0, start = 0, sweep = 0;  // arcs only

  bool IsArc() const { return side == kPunArc; }
  static PunPiece Line(int side, double x1, double z1, double x2, double z2);
  static PunPiece Arc(double cx, double cz, double r, double start, double end);
  double Length() const;
  PunPoint At(double t) const;  // t in [0, 1] along the piece
  double MinX() const;
  double MaxX() const;
  double MinZ() const;
  double MaxZ() const;
};

// The four slab edges, +-kPunNoEdge where the slab has none.
struct PunSlabEdges {
  double left = -kPunNoEdge, right = kPunNoEdge, top = -kPunNoEdge, bottom = kPunNoEdge;
  double Get(int side) const;
};

// The edge flags of a perimeter case in the order of the checks' loops.
struct PunEdgeFlags {
  bool left = false, right = false, over = false, under = false;  // edge2, edge0, edge1, edge3
  int SideX() const { return left ? kPunLeft : right ? kPunRight : -1; }
  int SideZ() const { return over ? kPunOver : under ? kPunUnder : -1; }
  bool Any() const { return left || right || over || under; }
};

struct PunPerimeter {
  std::vector<PunPiece> pieces;
  double left = 0, right = 0, top = 0, bottom = 0;  // limits of the last build

  double TotalLength() const;
  double ExtentX() const;
  double ExtentZ() const;
  double SumDX() const;
  double SumDZ() const;
  double SideLength(int side) const;
  double SidePosition(int side) const;
};

// The EN perimeter at distance a around `area`; 0 when the case is impossible
// (an assumed slab edge beyond the reach, or less than 60 mm of slab outside a
// side without an assumed edge).
double PunBuildEnPerimeter(PunPerimeter& p, const PunSurface& area, const PunSlabEdges& slab, double a, double reach,
                           PunEdgeFlags flags);
// The straight-cornered perimeter of the base road, same rules.
double PunBuildBasePerimeter(PunPerimeter& p, const PunSurface& area, const PunSlabEdges& slab, double a, double reach,
                             PunEdgeFlags flags);
// The base road's oblique perimeter across a slab corner; 0 without a corner.
double PunBuildObliquePerimeter(PunPerimeter& p, const PunSurface& area, const PunSlabEdges& slab, double a,
                                double reach);

// Removes what the opening shadows seen from the loaded area's centre: the
// parts of the pieces between the two tangent lines from (x, z) to the
// opening. Nothing is cut when the opening lies farther than `reach` from the
// loaded area (clear distance).
void PunCutAtOpening(PunPerimeter& p, const PunSurface& area, const PunSurface& opening, double reach);

// Length of the perimeter before (smaller coordinate) and after a line.
void PunSplitLengthByX(const PunPerimeter& p, double line, double& before, double& after);
void PunSplitLengthByZ(const PunPerimeter& p, double line, double& before, double& after);
// u1 on the inner side of the loaded area's centre lines (before the
// shortening of PunEdgeReduction).
double PunEdgeReducedLength(const PunPerimeter& p, double x, double z, int sideX, int sideZ);
double PunCornerReducedLength(const PunPerimeter& p, double x, double z, int sideX, int sideZ);
// W1 of EN 1992-1-1 6.4.3(3): the integral of |z - z0| (ForZ) or |x - x0|
// (ForX) along the perimeter, z0 and x0 the lines that halve its length.
double PunW1ForZ(const PunPerimeter& p, double z);
// The integrals of |z - z0| and |x - x0| along the perimeter.
double PunIntegrateAbsDistZ(const PunPerimeter& p, double z0);
double PunIntegrateAbsDistX(const PunPerimeter& p, double x0);
double PunW1ForX(const PunPerimeter& p, double x);
// The line through the perimeter's centroid: the mean x (X) or z (Z) along
// its length; `fallback` for a perimeter without length.
double PunCentroidX(const PunPerimeter& p, double fallback);
double PunCentroidZ(const PunPerimeter& p, double fallback);
