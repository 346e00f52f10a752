// Section values and strips of the shapes, against values worked out by hand,
// and the polygon's invariants over generated outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "engine/concrete/geometry_shapes.h"

namespace {

float StripSum(const BetStrips& s) { return std::accumulate(s.area.begin(), s.area.end(), 0.0f); }

std::vector<BetPoint> Reversed(std::vector<BetPoint> points) {
  std::reverse(points.begin(), points.end());
  return points;
}

// A T outline anticlockwise: web 300 wide, 600 high, 200 flange, 500 each side.
std::vector<BetPoint> TeeOutline() {
  return {{500, 0}, {800, 0}, {800, 400}, {1300, 400}, {1300, 600}, {0, 600}, {0, 400}, {500, 400}};
}

}  // namespace

TEST(SectionShapes, SlabRectangleAndTeeGiveTheirHandValues) {
  struct Case {
    const char* name;
    BetSectionValues v;
    float area, secondMoment, notionalSize, centroid;
  };
  const Case cases[] = {
      // 1000 x 250: I = 1000 * 250^3 / 12
      {"slab t 250", BetSlabValues(250), 250000, 1.30208e9f, 250, 125},
      // 300 x 600: I = 300 * 600^3 / 12, h0 = b h / (b + h)
      {"rectangle 300 x 600", BetRectangleValues(300, 600), 180000, 5.4e9f, 200, 300},
      // Af = 1000 * 200, Aw = 300 * 600; zc = (200000 * 500 + 180000 * 300) / 380000;
      // I = 1000 * 200^3/12 + 300 * 600^3/12 + Aw (300 - zc)^2 + Af (500 - zc)^2; h0 = A / (300 + 1000 + 400)
      {"T 300/600/200/500/500", BetTeeValues({300, 600, 200, 500, 500}), 380000, 9.8562e9f, 223.53f, 405.263f},
      // No overhangs: the rectangle, but h0 = A / (b + h - t)
      {"T without flanges", BetTeeValues({300, 600, 200, 0, 0}), 180000, 5.4e9f, 257.14f, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.v.area, c.area, 0.5);
    EXPECT_NEAR(c.v.secondMoment / c.secondMoment, 1.0, 1e-4);
    EXPECT_NEAR(c.v.notionalSize, c.notionalSize, 0.01);
    EXPECT_NEAR(c.v.centroidLevel, c.centroid, 0.01);
  }
}

TEST(SectionShapes, StripsOfSlabRectangleAndTee) {
  BetStrips slab;
  BetSlabStrips(250, slab);
  for (float a : slab.area) EXPECT_FLOAT_EQ(a, 6250.0f);
  BetStrips rect;
  BetRectangleStrips(300, 600, rect);
  for (float a : rect.area) EXPECT_FLOAT_EQ(a, 4500.0f);

  // Strips 15 mm high; y = 400 lies in strip 26 (390..405): 10 mm of web and
  // 5 mm of the full 1300 mm width.
  BetStrips tee;
  BetTeeStrips({300, 600, 200, 500, 500}, tee);
  EXPECT_FLOAT_EQ(tee.area[0], 4500.0f);
  EXPECT_FLOAT_EQ(tee.area[25], 4500.0f);
  EXPECT_NEAR(tee.area[26], 10 * 300 + 5 * 1300, 0.5);
  EXPECT_FLOAT_EQ(tee.area[27], 19500.0f);
  EXPECT_FLOAT_EQ(tee.area[39], 19500.0f);
  EXPECT_NEAR(StripSum(tee), 380000.0f, 1.0f);
}

TEST(SectionShapes, AreaBetweenLevelsAndWidthAtALevel) {
  BetStrips tee;
  BetTeeStrips({300, 600, 200, 500, 500}, tee);
  EXPECT_FLOAT_EQ(BetAreaBetween(tee, 200, 200), 0.0f);
  EXPECT_FLOAT_EQ(BetAreaBetween(tee, 300, 100), 0.0f);
  EXPECT_NEAR(BetAreaBetween(tee, 0, 600), 380000.0f, 1.0f);
  // Within the web: 300 wide; a level inside a strip takes its share.
  EXPECT_NEAR(BetAreaBetween(tee, 7.5f, 307.5f), 300.0f * 300.0f, 1.0f);
  // The flange alone.
  EXPECT_NEAR(BetAreaBetween(tee, 405, 600), 195.0f * 1300.0f, 1.0f);

  EXPECT_FLOAT_EQ(BetWidthAtLevel(tee, 100), 300.0f);
  EXPECT_FLOAT_EQ(BetWidthAtLevel(tee, 500), 1300.0f);
  EXPECT_FLOAT_EQ(BetWidthAtLevel(tee, -50), 300.0f);   // strip 0
  EXPECT_FLOAT_EQ(BetWidthAtLevel(tee, 900), 1300.0f);  // strip 39
  // A level that is no number (a bar of 1e-30 mm) or beyond any int takes an
  // end strip; it is never cast to int unchecked.
  EXPECT_FLOAT_EQ(BetWidthAtLevel(tee, std::numeric_limits<float>::quiet_NaN()), 300.0f);
  EXPECT_FLOAT_EQ(BetWidthAtLevel(tee, 1e30f), 1300.0f);
  EXPECT_FLOAT_EQ(BetWidthAtLevel(tee, -std::numeric_limits<float>::infinity()), 300.0f);
}

TEST(SectionShapes, PolygonOfATeeGivesTheTeeValuesAndStrips) {
  const BetPolygonValues p = BetPolygonSection(TeeOutline());
  const BetSectionValues t = BetTeeValues({300, 600, 200, 500, 500});
  EXPECT_NEAR(p.section.area, t.area, 0.5);
  EXPECT_NEAR(p.section.centroidLevel, t.centroidLevel, 0.01);
  EXPECT_NEAR(p.section.secondMoment / t.secondMoment, 1.0, 1e-5);
  // h0 = 2 A / u with the outline's perimeter of 3800 mm
  EXPECT_NEAR(p.perimeter, 300 + 400 + 500 + 200 + 1300 + 200 + 500 + 400, 1e-6);
  EXPECT_NEAR(p.section.notionalSize, 2 * 380000.0 / 3800.0, 0.01);

  BetStrips fromPolygon, fromTee;
  BetPolygonStrips(TeeOutline(), fromPolygon);
  BetTeeStrips({300, 600, 200, 500, 500}, fromTee);
  for (int i = 0; i < kBetStripCount; ++i) EXPECT_NEAR(fromPolygon.area[i], fromTee.area[i], 0.5) << "strip " << i;
}

TEST(SectionShapes, PolygonValuesDoNotDependOnOrientationOrStartPoint) {
  // Star-shaped outlines around a centre, with radii drawn at random, are
  // simple and mostly concave.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> radius(80.0, 400.0);
  std::uniform_real_distribution<double> shift(-500.0, 500.0);
  for (int trial = 0; trial < 6; ++trial) {
    SCOPED_TRACE(trial);
    const int n = 5 + trial * 3;
    const double cy = shift(random), cz = shift(random);
    std::vector<BetPoint> points;
    for (int k = 0; k < n; ++k) {
      const double angle = 2 * M_PI * k / n;
      const double r = radius(random);
      points.push_back({cy + r * std::cos(angle), cz + r * std::sin(angle)});
    }
    const BetPolygonValues a = BetPolygonSection(points);
    const BetPolygonValues b = BetPolygonSection(Reversed(points));
    std::vector<BetPoint> rotated(points.begin() + 2, points.end());
    rotated.insert(rotated.end(), points.begin(), points.begin() + 2);
    const BetPolygonValues c = BetPolygonSection(rotated);
    ASSERT_GT(a.section.area, 0.0f);
    for (const BetPolygonValues* other : {&b, &c}) {
      EXPECT_FLOAT_EQ(other->section.area, a.section.area);
      EXPECT_NEAR(other->section.secondMoment / a.section.secondMoment, 1.0, 1e-9);
      EXPECT_FLOAT_EQ(other->section.notionalSize, a.section.notionalSize);
      EXPECT_FLOAT_EQ(other->section.centroidLevel, a.section.centroidLevel);
    }

    BetStrips sa, sb;
    BetPolygonStrips(points, sa);
    BetPolygonStrips(Reversed(points), sb);
    for (int i = 0; i < kBetStripCount; ++i) EXPECT_NEAR(sa.area[i], sb.area[i], 1e-3 * (1 + sa.area[i]));
    // The bands make up the whole section, and their first moment its centroid.
    double moment = 0;
    for (int i = 0; i < kBetStripCount; ++i) moment += sa.area[i] * (i + 0.5) * sa.StripHeight();
    EXPECT_NEAR(StripSum(sa) / a.section.area, 1.0, 1e-5);
    EXPECT_NEAR(moment / StripSum(sa), a.section.centroidLevel, 0.01 * sa.StripHeight());
  }
}

TEST(SectionShapes, DegeneratePolygons) {
  // Three points on one line: no area, centroid 0.
  const BetPolygonValues line = BetPolygonSection({{0, 0}, {100, 100}, {200, 200}});
  EXPECT_FLOAT_EQ(line.section.area, 0.0f);
  EXPECT_FLOAT_EQ(line.section.centroidLevel, 0.0f);
  // Fewer than three points: nothing.
  EXPECT_FLOAT_EQ(BetPolygonSection({{0, 0}, {100, 0}}).section.area, 0.0f);
  EXPECT_DOUBLE_EQ(BetPolygonBandArea({{0, 0}, {100, 0}}, 0, 10), 0.0);
}

TEST(SectionShapes, LargestStripWidthBelowAndAboveTheCentroid) {
  BetStrips tee;
  BetTeeStrips({300, 600, 200, 500, 500}, tee);
  // The boundary strip (390..405, mean width 9500 / 15) lies below the centroid.
  EXPECT_NEAR(BetLargestStripWidth(tee, 405.263f, true), 9500.0f / 15.0f, 0.01f);
  EXPECT_FLOAT_EQ(BetLargestStripWidth(tee, 300.0f, true), 300.0f);
  EXPECT_FLOAT_EQ(BetLargestStripWidth(tee, 405.263f, false), 1300.0f);
  EXPECT_FLOAT_EQ(BetLargestStripWidth(tee, -1.0f, true), 0.0f);
}
