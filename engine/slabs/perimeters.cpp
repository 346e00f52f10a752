/*
 * Builds outlines around a loaded area as lists of straight and arc pieces, cuts them where an
 * opening shadows them, and measures what is left. A builder empties the piece list, settles the
 * limits and corner points in PerimeterBox and appends the sides in the order right, over, left,
 * under; a cut must follow the build, because it filters that same list. Splitting and integrating
 * share the parameter t from 0 to 1 along a piece: crossings are found as parameters, the piece is
 * divided there, and the parts are measured whole. The limits stored by a build are not changed by
 * a later cut.
 */
#include "engine/slabs/perimeters.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
// Lengths, radii and sweeps below this count as zero, which keeps the divisions by them finite.
constexpr double kTiny = 1e-19;
// Tolerance on t, so relative to the piece: a crossing this close to an end counts as the end, and
// a part shorter than this is no part.
constexpr double kParamEps = 1e-9;

// Makes the quarter points of an arc exact: cos(pi / 2) comes out near 6e-17 and becomes 0, so the
// arc's end meets the straight side next to it. At a radius of 1000 the snap moves a point by less
// than 0.01.
double SmallToZero(double v) { return std::fabs(v) < 0.00001 ? 0.0 : v; }

// The sign tells on which side of a the vector b lies; parallel vectors give 0.
double Cross(double ax, double az, double bx, double bz) { return ax * bz - az * bx; }

// The parameter of an angle on an arc, or -1 when the arc does not pass it.
double ArcParam(const PunPiece& p, double theta) {
  if (std::fabs(p.sweep) < kTiny) return -1;
  // The loops bring the difference into one turn at or below zero, because arcs run with a
  // negative sweep. For an arc from 0 to -pi/2, the angle 7pi/4 becomes -pi/4 and t = 0.5. The
  // margin of 1e-12 keeps the start angle at t = 0 instead of a full turn on.
  double delta = theta - p.start;
  while (delta > 1e-12) delta -= 2 * kPi;
  while (delta <= -2 * kPi) delta += 2 * kPi;
  const double t = delta / p.sweep;
  return t >= -kParamEps && t <= 1 + kParamEps ? std::clamp(t, 0.0, 1.0) : -1;
}

// The strict bounds also drop the -1 that ArcParam returns for a miss, so callers pass its result
// on untested.
void AddInner(std::vector<double>& ts, double t) {
  if (t > kParamEps && t < 1 - kParamEps) ts.push_back(t);
}

// Parameters strictly inside the piece where it crosses x = value (axisX) or
// z = value.
std::vector<double> AxisCrossings(const PunPiece& p, bool axisX, double value) {
  std::vector<double> ts;
  if (p.IsArc()) {
    if (p.r < kTiny) return ts;
    // This is the cosine (x) or sine (z) of the wanted angle; outside -1 to 1 even the full circle
    // misses the line.
    const double c = axisX ? (value - p.cx) / p.r : (value - p.cz) / p.r;
    if (c < -1 || c > 1) return ts;
    // Two points of a circle share a coordinate: a and -a the same x, a and pi - a the same z. For
    // z = cz + r / 2 these are 30 and 150 degrees.
    const double a = axisX ? std::acos(c) : std::asin(c);
    const double b = axisX ? -a : kPi - a;
    AddInner(ts, ArcParam(p, a));
    AddInner(ts, ArcParam(p, b));
  } else {
    const double v1 = axisX ? p.x1 : p.z1, v2 = axisX ? p.x2 : p.z2;
    // A strictly negative product means the ends lie on opposite sides, which also rules out v1 =
    // v2 in the division. From 100 to 300 with value 150, t = 50 / 200 = 0.25. A piece that just
    // touches the line or lies on it has no crossing.
    if ((v1 - value) * (v2 - value) < 0) AddInner(ts, (value - v1) / (v2 - v1));
  }
  // ForEachPart walks the parameters upwards and relies on this order.
  std::sort(ts.begin(), ts.end());
  return ts;
}

// The part of a piece between two parameters, as a piece.
PunPiece SubPiece(const PunPiece& p, double t0, double t1) {
  // The copy keeps the side number and, for an arc, centre and radius; the ends are then set anew
  // because extents and projections read them.
  PunPiece q = p;
  if (p.IsArc()) {
    q.start = p.start + t0 * p.sweep;
    q.sweep = (t1 - t0) * p.sweep;
    const PunPoint a = q.At(0), b = q.At(1);
    q.x1 = a.x, q.z1 = a.z, q.x2 = b.x, q.z2 = b.z;
  } else {
    const PunPoint a = p.At(t0), b = p.At(t1);
    q.x1 = a.x, q.z1 = a.z, q.x2 = b.x, q.z2 = b.z;
  }
  return q;
}

// Splits every piece at its crossings of a line and calls f(part) for each part.
template <class F>
void ForEachPart(const PunPiece& p, bool axisX, double value, F&& f) {
  std::vector<double> ts = AxisCrossings(p, axisX, value);
  double t0 = 0;
  // The closing 1.0 makes the loop deliver the last part, or the whole piece when nothing crosses.
  ts.push_back(1.0);
  for (double t1 : ts) {
    // A line tangent to an arc gives the same parameter twice; the empty part between the two is
    // skipped here.
    if (t1 - t0 > kParamEps) f(SubPiece(p, t0, t1));
    t0 = t1;
  }
}

// The length of a piece before and after the line x = value or z = value.
void SplitPiece(const PunPiece& p, bool axisX, double value, double& before, double& after) {
  // Adds to before and after without clearing them, so a caller can sum over pieces and must set
  // them to zero first.
  if (!p.IsArc()) {
    const double lo = axisX ? p.MinX() : p.MinZ(), hi = axisX ? p.MaxX() : p.MaxZ();
    const double len = p.Length();
    // Not negative when the line lies within the piece's range, ends included.
    if ((value - lo) * (hi - value) >= 0) {
      // The piece lies along the line itself, so neither side has a better claim and both get
      // half.
      if (hi - lo < kTiny) {
        before += len / 2;
        after += len / 2;
      } else {
        // Length is shared in proportion to the coordinate: a piece of length 200 from 100 to 300,
        // split at 150, gives 50 before and 150 after.
        before += len * (value - lo) / (hi - lo);
        after += len * (hi - value) / (hi - lo);
      }
    } else if (hi < value) {
      before += len;
    } else {
      after += len;
    }
    return;
  }
  if (p.r < kTiny) return;
  ForEachPart(p, axisX, value, [&](const PunPiece& part) {
    // A part does not cross the line, so its midpoint decides for all of it.
    const PunPoint m = part.At(0.5);
    ((axisX ? m.x : m.z) < value ? before : after) += part.Length();
  });
}

// Integral of |coordinate - value| along a part that does not cross the line.
double AbsIntegral(const PunPiece& part, bool axisX, double value) {
  if (!part.IsArc()) {
    // The distance varies linearly along a straight part, so its mean is the distance at the
    // midpoint. If the part crossed the line, the two sides would cancel, hence the split
    // beforehand.
    const double mid = axisX ? (part.x1 + part.x2) / 2 : (part.z1 + part.z2) / 2;
    return part.Length() * std::fabs(mid - value);
  }
  const double a = part.start, b = part.start + part.sweep;
  // The closed integral of centre + r cos (x) or r sin (z), less value, over the angle. Its sign
  // depends on the side of the line and on the sweep's direction; the absolute value below removes
  // both.
  const double v = axisX ? (part.cx - value) * (b - a) + part.r * (std::sin(b) - std::sin(a))
                         : (part.cz - value) * (b - a) + part.r * (std::cos(a) - std::cos(b));
  return part.r * std::fabs(v);
}

// Integral of the coordinate itself along a piece.
double FirstMoment(const PunPiece& piece, bool axisX) {
  if (!piece.IsArc()) return piece.Length() * (axisX ? piece.x1 + piece.x2 : piece.z1 + piece.z2) / 2;
  // A quarter arc about the origin with r = 100 from 0 to -pi/2 gives v = -100 for x, and 10000
  // after the sign change and the factor r. Divided by its length 157.08, the mean x is 63.66.
  const double a = piece.start, b = piece.start + piece.sweep;
  const double v = axisX ? piece.cx * (b - a) + piece.r * (std::sin(b) - std::sin(a))
                         : piece.cz * (b - a) + piece.r * (std::cos(a) - std::cos(b));
  // ds = r |d theta|: the sweep's sign turns the integral over theta round.
  return piece.r * (piece.sweep < 0 ? -v : v);
}

double Centroid(const PunPerimeter& p, bool axisX, double fallback) {
  const double total = p.TotalLength();
  // Written as a negation so that a total that is not a number also leads to the fallback.
  if (!(total > 0)) return fallback;
  double moment = 0;
  for (const PunPiece& piece : p.pieces) moment += FirstMoment(piece, axisX);
  return moment / total;
}

// Cuts the pieces at the line first, as AbsIntegral needs parts on one side. For a square of side
// 1000 centred on the line, the two parallel sides give 500000 each and the two crossing sides
// 250000 each, together 1500000.
double IntegrateAbs(const PunPerimeter& p, bool axisX, double value) {
  double sum = 0;
  for (const PunPiece& piece : p.pieces)
    ForEachPart(piece, axisX, value, [&](const PunPiece& part) { sum += AbsIntegral(part, axisX, value); });
  return sum;
}

// The line that halves the perimeter's length, found by the stepping search:
// the step is a tenth of the extent and halves before every move once the
// direction has turned.
double HalvingLine(const PunPerimeter& p, bool axisX, double start) {
  const double total = p.TotalLength();
  // Must come before the extent is asked for, which is meaningless without pieces, and before the
  // division by total.
  if (total <= 0) return start;
  double step = 0.1 * (axisX ? p.ExtentX() : p.ExtentZ());
  double line = start;
  int lastDir = 0;
  bool turned = false;
  // The limit of 30 moves ends a search that finds no balance, for instance where a long side lies
  // across the step. At a steady tenth of the extent the line gets at most three extents from its
  // start.
  for (int i = 0; i < 30; ++i) {
    double before = 0, after = 0;
    if (axisX)
      PunSplitLengthByX(p, line, before, after);
    else
      PunSplitLengthByZ(p, line, before, after);
    // The imbalance as a share of the length, from -1 to 1; 0.005 is accepted as halved, so the
    // result is approximate.
    const double h = (before - after) / total;
    if (std::fabs(h) <= 0.005) break;
    // Too much length before the line sends it towards smaller coordinates.
    const int dir = h > 0 ? -1 : 1;
    if (lastDir != 0 && dir != lastDir) turned = true;
    if (turned) step /= 2;
    line += dir * step;
    lastDir = dir;
  }
  return line;
}
}  // namespace

PunPiece PunPiece::Line(int side, double x1, double z1, double x2, double z2) {
  PunPiece p;
  p.side = side;
  p.x1 = x1, p.z1 = z1, p.x2 = x2, p.z2 = z2;
  return p;
}

PunPiece PunPiece::Arc(double cx, double cz, double r, double start, double end) {
  PunPiece p;
  p.side = kPunArc;
  p.cx = cx, p.cz = cz, p.r = r, p.start = start;
  p.sweep = end - start;
  // Forces the common turning direction: pi to pi/2 gives -pi/2 as it stands, while 0 to pi/2
  // would become -3pi/2, the long way round.
  if (p.sweep > 0) p.sweep -= 2 * kPi;
  // At reads centre, radius, start and sweep, so the ends can be computed only after those are
  // set.
  const PunPoint a = p.At(0), b = p.At(1);
  p.x1 = a.x, p.z1 = a.z, p.x2 = b.x, p.z2 = b.z;
  return p;
}

double PunPiece::Length() const {
  if (IsArc()) return std::fabs(sweep * r);
  return std::hypot(x2 - x1, z2 - z1);
}

PunPoint PunPiece::At(double t) const {
  if (IsArc()) {
    const double a = start + t * sweep;
    return {cx + r * SmallToZero(std::cos(a)), cz + r * SmallToZero(std::sin(a))};
  }
  return {x1 + t * (x2 - x1), z1 + t * (z2 - z1)};
}

// The four limits look at the end points alone. That holds for the arcs the builders make, quarter
// turns between axis directions, and for parts of them, since their extremes lie at their ends.
double PunPiece::MinX() const { return std::min(x1, x2); }
double PunPiece::MaxX() const { return std::max(x1, x2); }
double PunPiece::MinZ() const { return std::min(z1, z2); }
double PunPiece::MaxZ() const { return std::max(z1, z2); }

double PunSlabEdges::Get(int side) const {
  switch (side) {
    case kPunRight: return right;
    case kPunOver: return top;
    case kPunLeft: return left;
    case kPunUnder: return bottom;
    default: return 0.0;
  }
}

double PunPerimeter::TotalLength() const {
  double sum = 0;
  for (const PunPiece& p : pieces) sum += p.Length();
  return sum;
}

double PunPerimeter::ExtentX() const {
  // The limits start reversed so that the first piece replaces both. With no pieces the result
  // stays near -6.8e38.
  double lo = 3.4e38, hi = -3.4e38;
  for (const PunPiece& p : pieces) lo = std::min(lo, p.MinX()), hi = std::max(hi, p.MaxX());
  return hi - lo;
}

double PunPerimeter::ExtentZ() const {
  double lo = 3.4e38, hi = -3.4e38;
  for (const PunPiece& p : pieces) lo = std::min(lo, p.MinZ()), hi = std::max(hi, p.MaxZ());
  return hi - lo;
}

// Sums projections, not the extent: a closed rectangle 400 wide gives 800, as both the upper and
// the lower side count.
double PunPerimeter::SumDX() const {
  double sum = 0;
  for (const PunPiece& p : pieces) sum += std::fabs(p.x2 - p.x1);
  return sum;
}

double PunPerimeter::SumDZ() const {
  double sum = 0;
  for (const PunPiece& p : pieces) sum += std::fabs(p.z2 - p.z1);
  return sum;
}

double PunPerimeter::SideLength(int side) const {
  double sum = 0;
  for (const PunPiece& p : pieces)
    if (p.side == side) sum += p.Length();
  return sum;
}

double PunPerimeter::SidePosition(int side) const {
  for (const PunPiece& p : pieces) {
    // The first piece of the side is enough, since an opening may split a side but its parts stay
    // on the same line.
    if (p.side != side) continue;
    if (side == kPunRight || side == kPunLeft) return p.x1;
    if (side == kPunOver || side == kPunUnder) return p.z1;
    // The oblique line's distance from the origin through its axis intercepts.
    if (std::fabs(p.x2 - p.x1) < kTiny || std::fabs(p.z2 - p.z1) < kTiny) return 0.0;
    const double slope = (p.z2 - p.z1) / (p.x2 - p.x1);
    const double e = p.z1 - slope * p.x1;  // z at x = 0
    const double d = -e / slope;           // x at z = 0
    if (std::fabs(d) < kTiny || std::fabs(e) < kTiny) return 0.0;
    // Height of the right triangle formed by the axes and the line: intercepts 300 and 400 give
    // 120000 / 500 = 240.
    return std::fabs(d * e) / std::hypot(d, e);
  }
  // A side without pieces also reports 0, which cannot be told from a side lying at 0.
  return 0.0;
}

namespace {
// The limits shared by both perimeter shapes; false when the case is impossible.
struct PunBox {
  double left, right, top, bottom;  // limits of the perimeter
  double l0, r0, t0, b0, radius;    // the corner box and the arc radius
};

bool PerimeterBox(const PunSurface& area, const PunSlabEdges& slab, double a, double reach, PunEdgeFlags f,
                  PunBox& box) {
  const int mode = a > 1.0 ? kPunTrueSize : kPunEqualSquare;
  const double e0 = PunEdgeCoordinate(area, kPunRight, mode), e1 = PunEdgeCoordinate(area, kPunOver, mode);
  const double e2 = PunEdgeCoordinate(area, kPunLeft, mode), e3 = PunEdgeCoordinate(area, kPunUnder, mode);
  box.l0 = e2, box.r0 = e0, box.t0 = e1, box.b0 = e3, box.radius = a;
  // The corner box shrinks to the centre and the radius grows to the perimeter itself: an edge 200
  // from the centre and a = 400 give 600. The straight sides then have no length and AddLine drops
  // them, which leaves four quarter arcs.
  if (area.IsCircle()) {
    box.l0 = box.r0 = area.x;
    box.t0 = box.b0 = area.z;
    box.radius = (e0 - area.x) + a;
  }
  // An assumed edge must lie within reach of the coordinate origin. Limit and corner box both move
  // to it, so the sides over and under run out to the slab edge. The other three directions follow
  // the same pattern.
  if (f.left) {
    if (slab.left < -reach) return false;
    box.left = box.l0 = slab.left;
  } else {
    // With the area's edge at -200 and a = 400 the limit is -600, and the slab must extend to -660
    // or beyond.
    if (e2 - a - 60 < slab.left) return false;
    box.left = e2 - a;
  }
  if (f.right) {
    if (slab.right > reach) return false;
    box.right = box.r0 = slab.right;
  } else {
    if (e0 + 60 + a > slab.right) return false;
    box.right = e0 + a;
  }
  if (f.over) {
    if (slab.top < -reach) return false;
    box.top = box.t0 = slab.top;
  } else {
    if (e1 - a - 60 < slab.top) return false;
    box.top = e1 - a;
  }
  if (f.under) {
    if (slab.bottom > reach) return false;
    box.bottom = box.b0 = slab.bottom;
  } else {
    if (e3 + 60 + a > slab.bottom) return false;
    box.bottom = e3 + a;
  }
  return true;
}

// Drops sides without length, so the piece list holds no degenerate lines.
void AddLine(PunPerimeter& p, int side, double x1, double z1, double x2, double z2) {
  if (std::hypot(x2 - x1, z2 - z1) > kTiny) p.pieces.push_back(PunPiece::Line(side, x1, z1, x2, z2));
}
}  // namespace

double PunBuildEnPerimeter(PunPerimeter& p, const PunSurface& area, const PunSlabEdges& slab, double a, double reach,
                           PunEdgeFlags f) {
  // Cleared before the test, so an impossible case leaves an empty list and not the previous
  // outline.
  p.pieces.clear();
  PunBox b{};
  if (!PerimeterBox(area, slab, a, reach, f, b)) return 0.0;
  p.left = b.left, p.right = b.right, p.top = b.top, p.bottom = b.bottom;
  const double r = b.radius;
  if (!f.right) AddLine(p, kPunRight, b.right, b.b0, b.right, b.t0);
  // A corner is rounded only where both its sides are present; beside an assumed slab edge the
  // straight side ends at the edge.
  if (!f.right && !f.over) p.pieces.push_back(PunPiece::Arc(b.r0, b.t0, r, 0, -kPi / 2));
  if (!f.over) AddLine(p, kPunOver, b.r0, b.top, b.l0, b.top);
  if (!f.left && !f.over) p.pieces.push_back(PunPiece::Arc(b.l0, b.t0, r, -kPi / 2, -kPi));
  if (!f.left) AddLine(p, kPunLeft, b.left, b.t0, b.left, b.b0);
  if (!f.left && !f.under) p.pieces.push_back(PunPiece::Arc(b.l0, b.b0, r, kPi, kPi / 2));
  if (!f.under) AddLine(p, kPunUnder, b.l0, b.bottom, b.r0, b.bottom);
  if (!f.right && !f.under) p.pieces.push_back(PunPiece::Arc(b.r0, b.b0, r, kPi / 2, 0));
  // A 400 by 300 rectangle with a = 600 and no assumed edges gives 2 * 700 + 2 * pi * 600, about
  // 5170.
  return p.TotalLength();
}

double PunBuildBasePerimeter(PunPerimeter& p, const PunSurface& area, const PunSlabEdges& slab, double a, double reach,
                             PunEdgeFlags f) {
  p.pieces.clear();
  PunBox b{};
  if (!PerimeterBox(area, slab, a, reach, f, b)) return 0.0;
  p.left = b.left, p.right = b.right, p.top = b.top, p.bottom = b.bottom;
  // Sides run between the limits themselves, which meet in sharp corners; a limit that is an
  // assumed slab edge gets no side but still ends its neighbours.
  if (!f.right) AddLine(p, kPunRight, b.right, b.bottom, b.right, b.top);
  if (!f.over) AddLine(p, kPunOver, b.right, b.top, b.left, b.top);
  if (!f.left) AddLine(p, kPunLeft, b.left, b.top, b.left, b.bottom);
  if (!f.under) AddLine(p, kPunUnder, b.left, b.bottom, b.right, b.bottom);
  return p.TotalLength();
}

double PunBuildObliquePerimeter(PunPerimeter& p, const PunSurface& area, const PunSlabEdges& slab, double a,
                                double reach) {
  p.pieces.clear();
  const bool nearLeft = slab.left >= -reach;
  // A corner needs an edge within reach in both directions; one alone gives no oblique line.
  if (!nearLeft && !(slab.right <= reach)) return 0.0;
  const bool nearTop = slab.top >= -reach;
  if (!nearTop && !(slab.bottom <= reach)) return 0.0;
  // Of each pair the nearer edge; dx, dz from it to the area's far face.
  const bool useLeft = nearLeft && (slab.right > reach || std::fabs(slab.left) <= std::fabs(slab.right));
  const bool useTop = nearTop && (slab.bottom > reach || std::fabs(slab.top) <= std::fabs(slab.bottom));
  const double sx = useLeft ? slab.left : slab.right, sz = useTop ? slab.top : slab.bottom;
  // Measured from the chosen edge into the slab, so both are positive when the area's far face
  // lies inside the edge.
  const double dx = useLeft ? PunEdgeCoordinate(area, kPunRight) - sx : sx - PunEdgeCoordinate(area, kPunLeft);
  const double dz = useTop ? PunEdgeCoordinate(area, kPunUnder) - sz : sz - PunEdgeCoordinate(area, kPunOver);
  if (dx <= 0 || dz <= 0) return 0.0;
  // In corner-local coordinates (u along the X edge away from the corner, v
  // along the Z edge), the line u / ix + v / iz = 1 lies at distance a beyond
  // the area's far corner at (dx, dz).
  const double theta = std::atan2(dz, dx);
  const double ix = a / std::cos(theta) + std::tan(theta) * dx;
  const double iz = a / std::sin(theta) + dz / std::tan(theta);
  // Turns the corner-local axes back into plate coordinates: u runs to the right from a left edge
  // and to the left from a right edge, v likewise down or up.
  const double ux = useLeft ? 1.0 : -1.0, vz = useTop ? 1.0 : -1.0;
  const double x1 = sx + ux * ix, z1 = sz;  // on the Z-pair edge
  const double x2 = sx, z2 = sz + vz * iz;  // on the X-pair edge
  // Both crossings must lie on the slab edges beyond the area.
  if (ix <= dx || iz <= dz) return 0.0;
  AddLine(p, kPunOblique, x1, z1, x2, z2);
  if (p.pieces.empty()) return 0.0;
  p.left = std::min(x1, x2), p.right = std::max(x1, x2), p.top = std::min(z1, z2), p.bottom = std::max(z1, z2);
  return p.TotalLength();
}

void PunCutAtOpening(PunPerimeter& p, const PunSurface& area, const PunSurface& opening, double reach) {
  if (PunSurfaceDistance(opening, area) > reach) return;
  PunPoint t1, t2;
  if (!PunTangentPoints(opening, area.x, area.z, t1, t2)) return;
  const double u1x = t1.x - area.x, u1z = t1.z - area.z, u2x = t2.x - area.x, u2z = t2.z - area.z;
  const double c12 = Cross(u1x, u1z, u2x, u2z);
  // Parallel tangent directions enclose no wedge, and the sign tests below need a nonzero c12.
  if (std::fabs(c12) < 1e-12) return;
  // A point lies between the directions when turning from u1 to it and from it to u2 both go the
  // same way as from u1 to u2. With u1 = (1, 0) and u2 = (0, 1), the point (1, 1) passes and (-1,
  // -1) fails. Its distance from the centre plays no part.
  auto inShadow = [&](PunPoint q) {
    const double px = q.x - area.x, pz = q.z - area.z;
    return Cross(u1x, u1z, px, pz) * c12 > 0 && Cross(px, pz, u2x, u2z) * c12 > 0;
  };
  // Parameters where a piece crosses the line from the centre along (ux, uz).
  auto crossings = [&](const PunPiece& piece, double ux, double uz, std::vector<double>& ts) {
    if (piece.IsArc()) {
      const double fx = area.x - piece.cx, fz = area.z - piece.cz;
      double s1 = 0, s2 = 0;
      if (!SolveQuadratic(ux * ux + uz * uz, 2 * (ux * fx + uz * fz), fx * fx + fz * fz - piece.r * piece.r, s1, s2))
        return;
      // Both roots are taken, even those behind the centre. An extra cut does no harm, as the
      // midpoint test below decides and neighbouring kept parts are joined again.
      for (double s : {s1, s2}) {
        const double qx = area.x + s * ux - piece.cx, qz = area.z + s * uz - piece.cz;
        AddInner(ts, ArcParam(piece, std::atan2(qz, qx)));
      }
    } else {
      const double f0 = Cross(ux, uz, piece.x1 - area.x, piece.z1 - area.z);
      const double f1 = Cross(ux, uz, piece.x2 - area.x, piece.z2 - area.z);
      // The cross product changes linearly along the line, so it is zero at f0 / (f0 - f1): 30 and
      // -10 give t = 0.75.
      if (f0 * f1 < 0) AddInner(ts, f0 / (f0 - f1));
    }
  };
  std::vector<PunPiece> kept;
  for (const PunPiece& piece : p.pieces) {
    std::vector<double> ts;
    crossings(piece, u1x, u1z, ts);
    crossings(piece, u2x, u2z, ts);
    std::sort(ts.begin(), ts.end());
    ts.push_back(1.0);
    // keepFrom is the start of the current visible run, or -1 inside the shadow. Cuts at 0.3 and
    // 0.6 with shadow between them leave the parts 0 to 0.3 and 0.6 to 1.
    double t0 = 0, keepFrom = -1;
    for (double t1v : ts) {
      // t0 stays where it is, so a sliver joins the next part instead of being lost.
      if (t1v - t0 <= kParamEps) continue;
      const bool shadow = inShadow(piece.At((t0 + t1v) / 2));
      if (!shadow && keepFrom < 0) keepFrom = t0;
      if (shadow && keepFrom >= 0) {
        kept.push_back(SubPiece(piece, keepFrom, t0));
        keepFrom = -1;
      }
      t0 = t1v;
    }
    // The exact comparison works because t0 starts as exactly 0; it means no part was in shadow,
    // and the piece is kept unchanged.
    if (keepFrom == 0)
      kept.push_back(piece);
    else if (keepFrom > 0)
      kept.push_back(SubPiece(piece, keepFrom, 1.0));
  }
  p.pieces = std::move(kept);
}

void PunSplitLengthByX(const PunPerimeter& p, double line, double& before, double& after) {
  before = after = 0;
  for (const PunPiece& piece : p.pieces) SplitPiece(piece, true, line, before, after);
}

void PunSplitLengthByZ(const PunPerimeter& p, double line, double& before, double& after) {
  before = after = 0;
  for (const PunPiece& piece : p.pieces) SplitPiece(piece, false, line, before, after);
}

double PunEdgeReducedLength(const PunPerimeter& p, double x, double z, int sideX, int sideZ) {
  double before = 0, after = 0;
  // A negative side means no assumed edge in that direction. With both given, the X side decides
  // and sideZ is ignored.
  if (sideX < 0) {
    if (sideZ < 0) return p.TotalLength();
    PunSplitLengthByZ(p, z, before, after);
    return sideZ == kPunUnder ? before : after;
  }
  PunSplitLengthByX(p, x, before, after);
  // The inner side faces away from the slab edge: smaller x for a right edge, larger x for a left
  // one.
  return sideX == kPunRight ? before : after;
}

double PunCornerReducedLength(const PunPerimeter& p, double x, double z, int sideX, int sideZ) {
  double sum = 0;
  for (const PunPiece& piece : p.pieces) {
    double bx = 0, ax = 0, bz = 0, az = 0;
    SplitPiece(piece, true, x, bx, ax);
    SplitPiece(piece, false, z, bz, az);
    const double innerX = sideX == kPunLeft ? ax : bx;
    const double innerZ = sideZ == kPunUnder ? bz : az;
    // The smaller length stands for what lies inside both lines, which is exact when one part
    // contains the other. A side with 300 inside in x and 0 in z adds nothing.
    sum += std::min(innerX, innerZ);
  }
  return sum;
}

// The coordinate passed in only starts the search; the integral is taken about the halving line it
// finds. PunIntegrateAbsDistZ uses its coordinate as given.
double PunW1ForZ(const PunPerimeter& p, double z) { return IntegrateAbs(p, false, HalvingLine(p, false, z)); }

double PunW1ForX(const PunPerimeter& p, double x) { return IntegrateAbs(p, true, HalvingLine(p, true, x)); }

double PunCentroidX(const PunPerimeter& p, double fallback) { return Centroid(p, true, fallback); }

double PunCentroidZ(const PunPerimeter& p, double fallback) { return Centroid(p, false, fallback); }

double PunIntegrateAbsDistZ(const PunPerimeter& p, double z0) { return IntegrateAbs(p, false, z0); }

double PunIntegrateAbsDistX(const PunPerimeter& p, double x0) { return IntegrateAbs(p, true, x0); }
