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
  const float t = length == 0.0f ? 0.0f : d / length;
  const float dx = second.x - first.x;
  const float dy = second.y - first.y;
  if (fromStart) return CTvxPoint(first.x + t * dx, first.y + t * dy);
  return CTvxPoint(second.x - t * dx, second.y - t * dy);
}

CTvxPoint CTvxLine::OffsetAlong(const CTvxLineEquation& eq, const CTvxPoint& point, float d) {
  if (eq.vertical) return CTvxPoint(point.x, point.y + d);
  if (eq.slope == 0.0f) return CTvxPoint(point.x + d, point.y);
  const float x2 = point.x + 10.0f;
  const CTvxLine aux(point.x, point.y, x2, eq.slope * x2 + eq.intercept);
  return aux.PointAtDistance(d, true);
}
