#pragma once
// The arithmetic of concrete cross-sections apart from their records: the
// uniform description of 40 horizontal strips of equal height that the section
// engine integrates over, and the section values of the slab, rectangle,
// T-beam and polygon shapes. Levels run upwards from the underside (y = 0) to
// the top (y = h); strip 0 is the bottom strip. Plain values in, plain values
// out; mm and mm², mm⁴.
#include <array>
#include <vector>

inline constexpr int kBetStripCount = 40;
inline constexpr float kBetStripShare = 0.025f;  // of the height, per strip

// The strip description of a section.
struct BetStrips {
  std::array<float, kBetStripCount> area{};  // mm² per strip, strip 0 at the underside
  float height = 0;                          // h

  float StripHeight() const { return kBetStripShare * height; }
};

// Concrete area between the levels y1 and y2 (0 when y1 > y2): whole strips
// inside, shares of the strips cut by either level.
float BetAreaBetween(const BetStrips& strips, float y1, float y2);
// Width at level y: the area of the strip holding y over the strip height;
// below 0 strip 0, above h strip 39.
float BetWidthAtLevel(const BetStrips& strips, float y);

// Section values kept beside the strips.
struct BetSectionValues {
  float area = 0;           // A
  float secondMoment = 0;   // I about the centroid
  float notionalSize = 0;   // h0
  float centroidLevel = 0;  // above the underside
};

// A slab strip 1000 mm wide and t thick.
BetSectionValues BetSlabValues(float t);
void BetSlabStrips(float t, BetStrips& strips);
// A rectangle b wide and h high.
BetSectionValues BetRectangleValues(float b, float h);
void BetRectangleStrips(float b, float h, BetStrips& strips);

// A T-beam: web b wide over the full height h, flange overhangs bfv (left)
// and bfh (right) t thick at the top.
struct BetTeeDimensions {
  float b = 300, h = 600, t = 200, bfv = 0, bfh = 0;
};
BetSectionValues BetTeeValues(const BetTeeDimensions& d);
// Web strips below the flange, flange strips above it, and the strip that
// holds the web-flange boundary with its share of both.
void BetTeeStrips(const BetTeeDimensions& d, BetStrips& strips);

// A polygon outline through corner points (y horizontal, z vertical) in
// either orientation.
struct BetPoint {
  double y = 0, z = 0;
};
struct BetPolygonValues {
  BetSectionValues section;
  double perimeter = 0;
  double zmin = 0, zmax = 0;
};
// Shoelace sums over the closed outline; a clockwise outline is turned so
// that A, I and the first moment are positive. Needs 3 points.
BetPolygonValues BetPolygonSection(const std::vector<BetPoint>& points);
// The exact polygon area between the levels z1 and z2 (z1 <= z2), in either
// orientation, for a simple outline.
double BetPolygonBandArea(const std::vector<BetPoint>& points, double z1, double z2);
// The 40 band areas between the lowest and the highest corner.
void BetPolygonStrips(const std::vector<BetPoint>& points, BetStrips& strips);
// Largest strip width among the strips whose mid-level lies at or below the
// centroid level (bottom) or at or above it; 0 when there is none.
float BetLargestStripWidth(const BetStrips& strips, float centroidLevel, bool bottom);
