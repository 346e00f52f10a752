/*
 * Measures loaded areas and openings for the punching check and derives k, u0 and the reduction of
 * u1 from size, depth and edge position. Most of it rests on PunEdgeCoordinate, which turns a
 * rectangle or circle into side coordinates for the widths, distances, tangent points and slab
 * test. The functions share no state and can be called in any order; PunWidenElongatedOpening
 * alone changes the surface it is given.
 */
#include "engine/slabs/punching_geometry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// With a = 0 the linear root goes to both outputs; with b = 0 as well the result is false, even
// for c = 0. On false x1 and x2 stay untouched. Dividing by a first keeps x1 <= x2 for negative a
// too: 1, -5, 6 gives f = -5, disc = 0.25 and the roots 2 and 3.
bool SolveQuadratic(double a, double b, double c, double& x1, double& x2) {
  if (a == 0) {
    if (b == 0) return false;
    x1 = x2 = -c / b;
    return true;
  }
  const double f = b / a;
  const double disc = f * f / 4 - c / a;
  if (disc < 0) return false;
  x1 = -f / 2 - std::sqrt(disc);
  x2 = std::sqrt(disc) - f / 2;
  return true;
}

double PunEdgeCoordinate(const PunSurface& s, int side, int mode) {
  double hx = 0, hz = 0;
  if (s.IsCircle()) {
    // A diameter of 400 gives a half width of 177.2 as the equal square, 200 at true size and 0 at
    // the centre. Rectangles ignore the mode.
    const double h = mode == kPunEqualSquare ? std::sqrt(s.diameter * s.diameter * kPi / 4) / 2
                     : mode == kPunTrueSize  ? s.diameter / 2
                                             : 0.0;
    hx = hz = h;
  } else {
    hx = s.sizeX / 2;
    hz = s.sizeZ / 2;
  }
  switch (side) {
    case kPunRight: return s.x + hx;
    case kPunOver: return s.z - hz;
    case kPunLeft: return s.x - hx;
    case kPunUnder: return s.z + hz;
    default: return 0.0;
  }
}

namespace {
// The gap between the ranges [a0, a1] of self and [b0, b1] of other along one
// axis; false when they overlap (touching within 0.001 mm counts as a gap of 0).
bool AxisGap(double a0, double a1, double b0, double b1, double& gap) {
  // The tolerance can leave a gap as low as -0.001; the caller squares it, so touching surfaces do
  // not come out as overlapping.
  if (b0 + 0.001 > a1) {
    gap = b0 - a1;
    return true;
  }
  if (b1 - 0.001 >= a0) return false;
  gap = a0 - b1;
  return true;
}
}  // namespace

double PunSurfaceDistance(const PunSurface& self, const PunSurface& other) {
  // A circle is reduced to its centre here and its radius is taken off at the end, so that the gap
  // to a corner is measured radially and not from a bounding square.
  const int selfMode = self.IsCircle() ? kPunCentre : kPunTrueSize;
  const double a0 = PunEdgeCoordinate(self, kPunLeft, selfMode), a1 = PunEdgeCoordinate(self, kPunRight, selfMode);
  const double c0 = PunEdgeCoordinate(self, kPunOver, selfMode), c1 = PunEdgeCoordinate(self, kPunUnder, selfMode);
  const double b0 = PunEdgeCoordinate(other, kPunLeft, kPunCentre),
               b1 = PunEdgeCoordinate(other, kPunRight, kPunCentre);
  const double d0 = PunEdgeCoordinate(other, kPunOver, kPunCentre),
               d1 = PunEdgeCoordinate(other, kPunUnder, kPunCentre);
  double gx = 0, gz = 0;
  const bool hasX = AxisGap(a0, a1, b0, b1, gx);
  const bool hasZ = AxisGap(c0, c1, d0, d1, gz);
  // Gaps in both axes give the corner distance (300 and 400 give 500), a gap in one axis counts
  // alone, and -1000 marks an overlap in both. It is a marker, not a depth of penetration. A
  // circle whose centre is clear can still end slightly negative: centre 50 from a side with
  // radius 100 gives -50.
  double dist = (hasX || hasZ) ? std::sqrt((hasX ? gx * gx : 0.0) + (hasZ ? gz * gz : 0.0)) : -1000.0;
  if (other.IsCircle()) dist -= other.diameter / 2;
  if (self.IsCircle()) dist -= self.diameter / 2;
  return dist;
}

bool PunTangentPoints(const PunSurface& s, double a, double b, PunPoint& p1, PunPoint& p2) {
  if (s.IsCircle()) {
    const double r = s.diameter / 2;
    const double dx = s.x - a, dz = s.z - b;
    const double h2 = dx * dx + dz * dz;
    // A point on the circle passes with t = 0 and gets itself as both tangent points, whereas a
    // point on a rectangle's outline counts as inside. The second test keeps the division below
    // from a zero distance when the diameter is 0.
    if (h2 - r * r < 0 || h2 <= 0) return false;
    const double t = std::sqrt(h2 - r * r);
    const double l = std::asin(r / std::sqrt(h2));
    // The angle is taken with z turned upwards, hence -dz here and the minus before the sines.
    // From (0, 0) to a circle of diameter 600 at (500, 0), t is 400 and the points are (320, 240)
    // and (320, -240).
    const double g = std::atan2(-dz, dx);
    p1 = {a + t * std::cos(g - l), b - t * std::sin(g - l)};
    p2 = {a + t * std::cos(g + l), b - t * std::sin(g + l)};
    return true;
  }
  const double left = PunEdgeCoordinate(s, kPunLeft), right = PunEdgeCoordinate(s, kPunRight);
  const double top = PunEdgeCoordinate(s, kPunOver), bottom = PunEdgeCoordinate(s, kPunUnder);
  // px and pz place the point in a grid of nine fields around the rectangle. In the diagonal
  // fields the touched corners are the two that are neither nearest to nor farthest from the
  // point.
  const int px = a < left ? -1 : a > right ? 1 : 0;
  const int pz = b < top ? -1 : b > bottom ? 1 : 0;
  if (px == 0 && pz == 0) return false;
  if (pz == 0) {  // beside the left or right side: its two corners
    const double x = px < 0 ? left : right;
    p1 = {x, top};
    p2 = {x, bottom};
  } else if (px == 0) {  // above or below: the corners of that side
    const double z = pz < 0 ? top : bottom;
    p1 = {left, z};
    p2 = {right, z};
  } else if (px == pz) {  // upper-left or lower-right
    p1 = {left, bottom};
    p2 = {right, top};
  } else {  // upper-right or lower-left
    p1 = {left, top};
    p2 = {right, bottom};
  }
  return true;
}

double PunWidthX(const PunSurface& area) {
  return PunEdgeCoordinate(area, kPunRight) - PunEdgeCoordinate(area, kPunLeft);
}
double PunWidthZ(const PunSurface& area) {
  return PunEdgeCoordinate(area, kPunUnder) - PunEdgeCoordinate(area, kPunOver);
}

// The branches meet at 0.5, 1 and 3, so k has no jumps; a ratio of 1.5 gives 0.65. An infinite or
// NaN ratio from a zero width fails each comparison and gives 0.8.
double PunKFromRatio(double ratio) {
  if (ratio < 0.5) return 0.45;
  if (ratio < 1.0) return 0.45 + 0.3 * (ratio - 0.5);
  if (ratio < 3.0) return 0.6 + 0.1 * (ratio - 1.0);
  return 0.8;
}

double PunKFactor(const PunSurface& area, int direction, int side) {
  double cx = PunWidthX(area), cz = PunWidthZ(area);
  double ratio = 1.0;
  if (direction == 1) {
    // A 400 x 400 area with an edge on side 0 gets cx = 800 and ratio 0.5, so k falls from 0.6 to
    // 0.45. An edge on side 1 or 3 leaves this direction unchanged.
    if (side == kPunRight || side == kPunLeft) cx *= 2;
    ratio = cz / cx;
  } else if (direction == 3) {
    if (side == kPunOver || side == kPunUnder) cz *= 2;
    ratio = cx / cz;
  }
  return PunKFromRatio(ratio);
}

double PunLoadedPerimeter(const PunSurface& area, int kind, int direction, double d) {
  const double cx = PunWidthX(area), cz = PunWidthZ(area);
  const double p = direction == 1 ? cz : cx;
  const double q = direction == 1 ? cx : cz;
  // With cx = 300, cz = 400, d = 200 and direction 1 this is 300 + min(800, 600) = 900. A circle
  // counts by its diameter in both dimensions here and at a corner; only the inner case uses its
  // circumference.
  if (kind == kPunEdge) return q + std::min(2 * p, 3 * d);
  if (kind == kPunCorner) return std::min(p + q, 3 * d);
  if (area.IsCircle()) return kPi * p;
  return 2 * (p + q);
}

double PunEdgeReduction(const PunSurface& area, double d, int sideX, int sideZ) {
  // The legs perpendicular to an edge of the Z pair run in z and are measured
  // against the depth cz of the area; those of the X pair against cx.
  const double l = 1.5 * d, hx = PunWidthX(area) / 2, hz = PunWidthZ(area) / 2;
  // One edge is met by two legs, hence the factor 2: cz = 1000 and d = 200 give 2 * (500 - 300) =
  // 400. At a corner each edge is met by one leg, so the last line adds single excesses.
  if (sideX < 0) return sideZ >= 0 && hz > l ? 2 * (hz - l) : 0.0;
  if (sideZ < 0) return hx > l ? 2 * (hx - l) : 0.0;
  return (hz > l ? hz - l : 0.0) + (hx > l ? hx - l : 0.0);
}

bool PunWidenElongatedOpening(PunSurface& opening, double reach, double x, double z) {
  if (opening.IsCircle()) return false;
  const double left = PunEdgeCoordinate(opening, kPunLeft), right = PunEdgeCoordinate(opening, kPunRight);
  const double top = PunEdgeCoordinate(opening, kPunOver), bottom = PunEdgeCoordinate(opening, kPunUnder);
  const double wx = right - left, wz = bottom - top;
  const bool besideX = x > right - 1.0 || x < left + 1.0;
  const bool besideZ = z > bottom - 1.0 || z < top + 1.0;
  // The 1 mm margins let a point just within a side still count as beside it. Beside in both axes
  // means diagonal, where neither width is the one facing the area.
  if (besideX && besideZ) return false;
  if (besideX && wx >= wz + 1.0) {
    // l1 is the length of the opening within reach of the point. An opening from 0 to 1000 in x
    // and 200 wide, with x = 1400 and reach 1200, has l1 = 800 and becomes 400 wide about its
    // unchanged centre. Beyond reach l1 is negative and is held at 0, which keeps the root real
    // and gives width 0.
    const double l1 = x > right - 1.0 ? right - std::max(left, x - reach) : std::min(right, x + reach) - left;
    opening.sizeZ = std::sqrt(wz * std::max(l1, 0.0));
    return true;
  }
  if (besideZ && wz >= wx + 1.0) {
    const double l1 = z > bottom - 1.0 ? bottom - std::max(top, z - reach) : std::min(bottom, z + reach) - top;
    opening.sizeX = std::sqrt(wx * std::max(l1, 0.0));
    return true;
  }
  return false;
}

bool PunIsInsideSlab(const PunSurface& s, double left, double right, double top, double bottom) {
  return left <= PunEdgeCoordinate(s, kPunLeft) && top <= PunEdgeCoordinate(s, kPunOver) &&
         right >= PunEdgeCoordinate(s, kPunRight) && bottom >= PunEdgeCoordinate(s, kPunUnder);
}

std::vector<int> PunCheckPlateInput(const std::vector<PunSurface>& areas, const std::vector<PunSurface>& openings,
                                    double left, double right, double top, double bottom) {
  std::vector<int> messages;
  // Each area outside adds its own message, so the same id can occur more than once.
  for (const PunSurface& a : areas)
    if (!PunIsInsideSlab(a, left, right, top, bottom)) messages.push_back(PUN_MSG_AREA_OUTSIDE);
  for (const PunSurface& o : openings)
    if (!PunIsInsideSlab(o, left, right, top, bottom)) {
      messages.push_back(PUN_MSG_OPENING_OUTSIDE);
      break;
    }
  bool overlap = false;
  for (size_t i = 0; i < openings.size() && !overlap; ++i)
    for (size_t j = i + 1; j < openings.size() && !overlap; ++j)
      overlap = PunSurfaceDistance(openings[i], openings[j]) < 0;
  if (overlap) messages.push_back(PUN_MSG_OPENINGS_OVERLAP);
  bool areaOverlap = false;
  for (const PunSurface& o : openings)
    for (const PunSurface& a : areas) areaOverlap = areaOverlap || PunSurfaceDistance(o, a) < 0;
  if (areaOverlap) messages.push_back(PUN_MSG_AREA_OVERLAPS_OPENING);
  return messages;
}
