#pragma once
// Float geometry of the drawing framework, in world units chosen by the caller.
// Each value carries the object base, as the figures keep them in object lists.
#include "platform/core/object.h"

class CTvxPoint : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxPoint)
 public:
  CTvxPoint() = default;
  CTvxPoint(float px, float py) : x(px), y(py) {}
  CTvxPoint(const CTvxPoint& other) = default;
  CTvxPoint& operator=(const CTvxPoint& other) = default;

  bool operator==(const CTvxPoint& o) const { return x == o.x && y == o.y; }

  float x = 0.0f;
  float y = 0.0f;
};

class CTvxSize : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxSize)
 public:
  CTvxSize() = default;
  CTvxSize(float w, float h) : width(w), height(h) {}
  CTvxSize(const CTvxSize& other) = default;
  CTvxSize& operator=(const CTvxSize& other) = default;

  float width = 0.0f;
  float height = 0.0f;
};

class CTvxRect : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxRect)
 public:
  CTvxRect() = default;
  CTvxRect(float x1, float y1, float x2, float y2) : first(x1, y1), second(x2, y2) {}
  CTvxRect(const CTvxPoint& a, const CTvxPoint& b) : first(a), second(b) {}
  CTvxRect(const CTvxRect& other) = default;
  CTvxRect& operator=(const CTvxRect& other) = default;

  // Orders the corners so that the first has the smaller x and the smaller y.
  void Normalize();

  CTvxPoint first;
  CTvxPoint second;
};

// A straight line as y = slope * x + intercept; for a vertical line the
// intercept holds the line's x.
struct CTvxLineEquation {
  float slope = 0.0f;
  float intercept = 0.0f;
  int vertical = 0;
};

// A segment from the first corner (start) to the second (end).
class CTvxLine : public CTvxRect {
  TVX_DECLARE_DYNAMIC(CTvxLine)
 public:
  CTvxLine() = default;
  CTvxLine(float x1, float y1, float x2, float y2) : CTvxRect(x1, y1, x2, y2) {}
  CTvxLine(const CTvxPoint& start, const CTvxPoint& end) : CTvxRect(start, end) {}
  CTvxLine(const CTvxLine& other) = default;
  CTvxLine& operator=(const CTvxLine& other) = default;

  const CTvxPoint& Start() const { return first; }
  const CTvxPoint& End() const { return second; }

  float Length() const;
  // Nearly vertical lines (|dx| * 100 < |dy|) count as vertical and nearly
  // horizontal ones (|dx| > 100 * |dy|) as horizontal, so that ticks on
  // almost axis-parallel lines come out straight.
  CTvxLineEquation GetSlope() const;
  // The line through the point at right angles to this one.
  CTvxLineEquation GetPerpendicular(const CTvxPoint& point) const;
  // Where this line meets `other` (both taken as whole lines by their
  // slopes): the answer is the point's position on this segment and
  // `otherPosition` its position on the other: 0 on it, -1 before its
  // start, 1 beyond its end (measured along y on a vertical segment, else
  // along x), 2 for parallel lines (the point is then (0, 0)).
  int Intersect(const CTvxLine& other, float& x, float& y, int& otherPosition) const;
  // The point at distance d from the start (or from the end, towards the start).
  CTvxPoint PointAtDistance(float d, bool fromStart) const;
  // The point at signed distance d from a point along a line given by its
  // equation; positive d runs towards larger x (larger y on a vertical line).
  static CTvxPoint OffsetAlong(const CTvxLineEquation& eq, const CTvxPoint& point, float d);
};
