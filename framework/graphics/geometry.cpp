/*
 * Computes lengths, line equations, perpendiculars and crossing points for float segments.
 * GetSlope turns a segment into a line equation, and the perpendicular and intersection code
 * builds on it, so its snapping of almost axis-parallel lines carries through to them. OffsetAlong
 * goes the other way, from an equation back to a point, by way of a helper segment.
 */
#include "framework/graphics/geometry.h"

#include <cmath>
#include <utility>

TVX_IMPLEMENT_DYNAMIC(CTvxPoint, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxSize, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxRect, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxLine, CTvxRect)

void CTvxRect::Normalize() {
  if (first.x > second.x) std::swap(first.x, second.x);
  if (first.y > second.y) std::swap(first.y, second.y);
}

float CTvxLine::Length() const {
  const float dy = first.y - second.y;
  const float dx = first.x - second.x;
  return std::sqrt(dy * dy + dx * dx);
}

CTvxLineEquation CTvxLine::GetSlope() const {
  CTvxLineEquation eq;
  const float dx = first.x - second.x;
  const float dy = first.y - second.y;
  // The dx == 0 test catches a segment of zero length, where the first comparison is 0 < 0 and
  // fails; it counts as vertical.
  if (std::fabs(dx) * 100.0f < std::fabs(dy) || dx == 0.0f) {
    eq.vertical = 1;
    eq.intercept = first.x;
  } else if (std::fabs(dx) > 100.0f * std::fabs(dy)) {
    eq.slope = 0.0f;
    eq.intercept = first.y;
  } else {
    eq.slope = (second.y - first.y) / (second.x - first.x);
    eq.intercept = first.y - first.x * eq.slope;
  }
  return eq;
}

CTvxLineEquation CTvxLine::GetPerpendicular(const CTvxPoint& point) const {
  const CTvxLineEquation own = GetSlope();
  CTvxLineEquation eq;
  if (own.vertical) {
    eq.slope = 0.0f;
    eq.intercept = point.y;
  } else if (own.slope != 0.0f) {
    eq.slope = -1.0f / own.slope;
    eq.intercept = point.y - point.x * eq.slope;
  } else {
    eq.vertical = 1;
    eq.intercept = point.x;
  }
  return eq;
}

CTvxPoint CTvxLine::PointAtDistance(float d, bool fromStart) const {
  const float length = Length();
  // A segment of zero length has no direction, so the answer is its start or end itself.
  const float t = length == 0.0f ? 0.0f : d / length;
  const float dx = second.x - first.x;
  const float dy = second.y - first.y;
  if (fromStart) return CTvxPoint(first.x + t * dx, first.y + t * dy);
  return CTvxPoint(second.x - t * dx, second.y - t * dy);
}

CTvxPoint CTvxLine::OffsetAlong(const CTvxLineEquation& eq, const CTvxPoint& point, float d) {
  if (eq.vertical) return CTvxPoint(point.x, point.y + d);
  if (eq.slope == 0.0f) return CTvxPoint(point.x + d, point.y);
  // A second point ten units to the right gives the direction. The point passed in must lie on the
  // line, as y2 comes from the equation alone.
  const float x2 = point.x + 10.0f;
  const CTvxLine aux(point.x, point.y, x2, eq.slope * x2 + eq.intercept);
  return aux.PointAtDistance(d, true);
}

namespace {
int PositionOn(const CTvxLine& line, const CTvxLineEquation& eq, float x, float y) {
  const bool alongY = eq.vertical != 0;
  const float u1 = alongY ? line.first.y : line.first.x;
  const float u2 = alongY ? line.second.y : line.second.x;
  const float u = alongY ? y : x;
  // Only a segment of zero length gets here; the divisions below would fail on it.
  if (u1 == u2) return u == u1 ? 0 : 1;
  // With u1 = 2 and u2 = 6, u = 1 gives 1 / -4 here, so -1; u = 7 gives -1 / 4 in the next test,
  // so 1.
  if ((u1 - u) / (u1 - u2) < 0) return -1;
  if ((u2 - u) / (u2 - u1) < 0) return 1;
  return 0;
}
}  // namespace

int CTvxLine::Intersect(const CTvxLine& other, float& x, float& y, int& otherPosition) const {
  const CTvxLineEquation a = GetSlope();
  const CTvxLineEquation b = other.GetSlope();
  x = y = 0.0f;
  if (a.vertical && b.vertical) {
    otherPosition = 2;
    return 2;
  }
  if (a.vertical || b.vertical) {
    const CTvxLineEquation& v = a.vertical ? a : b;
    const CTvxLineEquation& s = a.vertical ? b : a;
    x = v.intercept;
    y = s.slope * x + s.intercept;
  } else {
    if (std::fabs(a.slope - b.slope) < 1e-19f) {
      otherPosition = 2;
      return 2;
    }
    x = (b.intercept - a.intercept) / (a.slope - b.slope);
    y = a.slope * x + a.intercept;
  }
  otherPosition = PositionOn(other, b, x, y);
  return PositionOn(*this, a, x, y);
}
