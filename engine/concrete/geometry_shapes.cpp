/*
 * Computes section values by closed formulas or outline sums and, separately, fills the 40 strip
 * areas that the level queries read. Both descriptions start from the same dimensions, so a change
 * to a shape has to be made in both. Polygon strips come from clipping the outline to one band at
 * a time. The functions keep no state between calls, and the strip queries return 0 for a section
 * without height.
 */
#include "engine/concrete/geometry_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/concrete/counts.h"

// Adds strip areas weighted by the share of their height between the levels. With 15 mm strips, 10
// to 40 takes 1/3 of strip 0, all of strip 1 and 2/3 of strip 2, together 30 mm of height.
float BetAreaBetween(const BetStrips& strips, float y1, float y2) {
  if (y1 > y2) return 0.0f;
  const float delta = strips.StripHeight();
  // Written as a negation so that a height that is not a number is caught too, before the
  // divisions.
  if (!(delta > 0.0f)) return 0.0f;
  float sum = 0.0f;
  for (int i = 0; i < kBetStripCount; ++i) {
    const float g = i * delta;
    const float l = (i + 1) * delta;
    float share = 0.0f;
    // The order of the cases matters. If both levels fall in one strip, the y1 case answers and
    // min(y2, l) ends the share at y2: 16 to 22 in a 15 mm strip gives 6/15 = 0.4.
    if (g >= y1 && l <= y2)
      share = 1.0f;
    else if (y1 >= g && y1 <= l)
      share = (std::min(y2, l) - y1) / delta;
    else if (y2 >= g && y2 <= l)
      share = (y2 - g) / delta;
    sum += strips.area[i] * share;
  }
  return sum;
}

float BetWidthAtLevel(const BetStrips& strips, float y) {
  const float delta = strips.StripHeight();
  if (!(delta > 0.0f)) return 0.0f;
  // A level that is not a number (from a diameter of 1e-30) takes the first strip.
  const int i = BetClampedCount(std::floor(y / delta), 0, kBetStripCount - 1);
  return strips.area[i] / delta;
}

BetSectionValues BetSlabValues(float t) {
  BetSectionValues v;
  v.area = 1000.0f * t;
  // Multiplied in double and rounded to float once at the end.
  v.secondMoment = static_cast<float>(1000.0 * double(t) * t * t / 12.0);
  v.notionalSize = t;
  v.centroidLevel = t / 2;
  return v;
}

void BetSlabStrips(float t, BetStrips& strips) { BetRectangleStrips(1000.0f, t, strips); }

BetSectionValues BetRectangleValues(float b, float h) {
  BetSectionValues v;
  v.area = b * h;
  v.secondMoment = static_cast<float>(double(b) * h * h * h / 12.0);
  // This is 2A/u with the factor 2 cancelled: 300 x 600 gives 180000 / 900 = 200. The test avoids
  // dividing by zero for an empty section.
  v.notionalSize = b + h > 0.0f ? b * h / (b + h) : 0.0f;
  v.centroidLevel = h / 2;
  return v;
}

void BetRectangleStrips(float b, float h, BetStrips& strips) {
  strips.height = h;
  strips.area.fill(b * kBetStripShare * h);
}

// The web counts over the full height and the flange by its overhangs alone, so the area where
// they meet is not counted twice.
BetSectionValues BetTeeValues(const BetTeeDimensions& d) {
  const double overhang = double(d.bfv) + d.bfh;
  const double af = overhang * d.t;
  const double aw = double(d.b) * d.h;
  const double a = af + aw;
  BetSectionValues v;
  v.area = static_cast<float>(a);
  // For b 300, h 600, t 200 and overhangs of 300 each: (120000 * 500 + 180000 * 300) / 300000 =
  // 380 above the underside.
  const double zc = a > 0.0 ? (af * (d.h - d.t / 2.0) + aw * d.h / 2.0) / a : 0.0;
  v.centroidLevel = static_cast<float>(zc);
  // Distances from the part centroids to the common one, for the parallel-axis terms. In the same
  // example they are -80 and 120; squaring removes the sign.
  const double webArm = d.h / 2.0 - zc;
  const double flangeArm = d.h - d.t / 2.0 - zc;
  v.secondMoment =
      static_cast<float>(overhang * std::pow(double(d.t), 3) / 12.0 + double(d.b) * std::pow(double(d.h), 3) / 12.0 +
                         aw * webArm * webArm + af * flangeArm * flangeArm);
  const double perimeterPart = double(d.b) + overhang + d.h - d.t;
  v.notionalSize = perimeterPart > 0.0 ? static_cast<float>(a / perimeterPart) : 0.0f;
  return v;
}

void BetTeeStrips(const BetTeeDimensions& d, BetStrips& strips) {
  strips.height = d.h;
  const float delta = kBetStripShare * d.h;
  const float overhang = d.bfv + d.bfh;
  // Number of strips below the flange, usually not whole: h 600 and t 200 give 26.67.
  const float n = d.h > 0.0f ? kBetStripCount * (d.h - d.t) / d.h : 0.0f;
  for (int i = 0; i < kBetStripCount; ++i) {
    // With 26.67, strips 0 to 25 are web and 27 to 39 full width. Strip 26 spans 390 to 405 and
    // gets 200 - 13 * 15 = 5 mm of overhang. If the boundary meets a strip edge, the mixed formula
    // yields a full strip by itself.
    if (i <= n - 1.0f)
      strips.area[i] = d.b * delta;
    else if (i > n)
      strips.area[i] = (d.b + overhang) * delta;
    else
      strips.area[i] = d.b * delta + (d.t - (kBetStripCount - 1 - i) * delta) * overhang;
  }
}

BetPolygonValues BetPolygonSection(const std::vector<BetPoint>& points) {
  BetPolygonValues out;
  const size_t n = points.size();
  if (n < 3) return out;
  double a = 0, i0 = 0, s = 0, u = 0;
  double zmin = points[0].z, zmax = points[0].z;
  for (size_t k = 0; k < n; ++k) {
    const BetPoint& p = points[(k + n - 1) % n];  // from the last point to the first, then in order
    const BetPoint& q = points[k];
    // Twice the signed area of the triangle from the origin to this edge; the moments about z = 0
    // are built from the same term.
    const double g = q.z * p.y - q.y * p.z;
    a += g / 2.0;
    i0 += g * (p.z * p.z + p.z * q.z + q.z * q.z) / 12.0;
    s += g * (p.z + q.z) / 6.0;
    u += std::hypot(q.y - p.y, q.z - p.z);
    zmin = std::min(zmin, q.z);
    zmax = std::max(zmax, q.z);
  }
  // Reversing the outline changes the sign of all three sums, so they are flipped together; s / a
  // stays the same.
  if (a < 0.0) {
    a = -a;
    i0 = -i0;
    s = -s;
  }
  // An area below 1 mm² would make the quotient meaningless, so the centroid is set to 0.
  const double zc = std::fabs(a) < 1.0 ? 0.0 : s / a;
  out.section.area = static_cast<float>(a);
  // Moves the second moment from the axis z = 0 to the centroid.
  out.section.secondMoment = static_cast<float>(i0 - zc * zc * a);
  out.section.notionalSize = u == 0.0 ? 0.1f : static_cast<float>(2.0 * a / u);
  // Made relative to the lowest corner: a rectangle from z = 100 to 700 has zc = 400 and level
  // 300.
  out.section.centroidLevel = static_cast<float>(zc - zmin);
  out.perimeter = u;
  out.zmin = zmin;
  out.zmax = zmax;
  return out;
}

namespace {

// Keeps the part of the outline on one side of the level z (above when `keepAbove`).
std::vector<BetPoint> ClipAtLevel(const std::vector<BetPoint>& in, double z, bool keepAbove) {
  std::vector<BetPoint> out;
  const size_t n = in.size();
  if (n == 0) return out;
  // A point exactly on the level counts as inside for either side, so no crossing is added between
  // two such points.
  auto inside = [&](const BetPoint& p) { return keepAbove ? p.z >= z : p.z <= z; };
  for (size_t k = 0; k < n; ++k) {
    const BetPoint& p = in[(k + n - 1) % n];
    const BetPoint& q = in[k];
    const bool pin = inside(p), qin = inside(q);
    if (pin != qin) {
      // The ends lie on different sides, so q.z - p.z cannot be 0. From z = 0 to 600, a cut at 150
      // gives t = 0.25.
      const double t = (z - p.z) / (q.z - p.z);
      out.push_back({p.y + t * (q.y - p.y), z});
    }
    // Added after the crossing point, which keeps the outline in order.
    if (qin) out.push_back(q);
  }
  return out;
}

// Gives 0 for fewer than three points, so an outline clipped away entirely needs no special case.
double SignedArea(const std::vector<BetPoint>& points) {
  const size_t n = points.size();
  double a = 0;
  for (size_t k = 0; k < n; ++k) {
    const BetPoint& p = points[(k + n - 1) % n];
    const BetPoint& q = points[k];
    a += q.z * p.y - q.y * p.z;
  }
  return a / 2.0;
}

}  // namespace

// Clipping against the band (a convex region) keeps every piece of a concave
// outline; the extra edges it adds run along the band's levels and enclose
// no area, so the shoelace of the clipped outline is the exact band area.
double BetPolygonBandArea(const std::vector<BetPoint>& points, double z1, double z2) {
  if (points.size() < 3 || z1 > z2) return 0.0;
  return std::fabs(SignedArea(ClipAtLevel(ClipAtLevel(points, z1, true), z2, false)));
}

void BetPolygonStrips(const std::vector<BetPoint>& points, BetStrips& strips) {
  // Cleared first: with too few points the height stays 0, and the strip queries then return 0
  // instead of old results.
  strips.area.fill(0.0f);
  strips.height = 0.0f;
  if (points.size() < 3) return;
  double zmin = points[0].z, zmax = points[0].z;
  for (const BetPoint& p : points) {
    zmin = std::min(zmin, p.z);
    zmax = std::max(zmax, p.z);
  }
  const double h = zmax - zmin;
  strips.height = static_cast<float>(h);
  const double delta = kBetStripShare * h;
  // Neighbouring bands share a level, so the strips together cover the outline without gaps.
  for (int i = 0; i < kBetStripCount; ++i)
    strips.area[i] = static_cast<float>(BetPolygonBandArea(points, zmin + i * delta, zmin + (i + 1) * delta));
}

float BetLargestStripWidth(const BetStrips& strips, float centroidLevel, bool bottom) {
  const float delta = strips.StripHeight();
  if (!(delta > 0.0f)) return 0.0f;
  float widest = 0.0f;
  for (int i = 0; i < kBetStripCount; ++i) {
    const float mid = (i + 0.5f) * delta;
    // A mid-level equal to the centroid level counts on both sides. For the T-beam with centroid
    // 380, the bottom side gives 300 and the top side 900.
    if (bottom ? mid <= centroidLevel : mid >= centroidLevel) widest = std::max(widest, strips.area[i] / delta);
  }
  return widest;
}
