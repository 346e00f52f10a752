// The rectangular foundation's compressed zone in plan (corners worked out
// by hand for a 2000 x 3000 footing with its column at the centre) and the
// covers of its two bar directions.
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/geometry.h"
#include "programs/footings/model/pad_problem.h"
#include "tests/footings/footings_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

struct Pt {
  float x, y;
};

TEST(PadPressureZeroLine, TheCompressedZoneOfEachKindOfZeroLine) {
  struct Case {
    const char* name;
    double a, b, c, d;
    std::vector<Pt> polygon;
  };
  const Case cases[] = {
      // Only the X pressure falls (zero at x = 300 / 0.2 = 1500): a vertical zero line.
      {"along x", 0.2, 300, 0, 0, {{0, 3000}, {1500, 3000}, {1500, 0}, {0, 0}, {0, 3000}}},
      // Only the Z pressure falls (zero at y = 1500): compressed below it.
      {"along y", 0, 0, 0.2, 300, {{2000, 1500}, {2000, 0}, {0, 0}, {0, 1500}, {2000, 1500}}},
      // Both: through (1500, 1500) and (1000, 2000), the line y = 3000 - x.
      {"diagonal",
       0.2,
       300,
       0.1,
       200,
       {{0, 3000}, {0, 3000}, {2000, 1000}, {2000, 0}, {2000, 0}, {0, 0}, {0, 0}, {0, 3000}, {0, 3000}}},
      // Zero points far outside: the whole footing presses, nine points.
      {"full contact",
       0.01,
       300,
       0.01,
       300,
       {{0, 3000}, {2000, 3000}, {2000, 3000}, {2000, 0}, {2000, 0}, {0, 0}, {0, 0}, {0, 3000}, {0, 3000}}},
  };
  for (const Case& c : cases) {
    CGFundProblem pad;
    pad.m_width = 2000;
    pad.m_length = 3000;
    pad.m_columnX = 1000;
    pad.m_columnZ = 1500;
    CTvxPoint points[9];
    int count = 0;
    pad.CalcPressureZeroLine(c.a, c.b, c.c, c.d, points, count);
    ASSERT_EQ(count, static_cast<int>(c.polygon.size())) << c.name;
    for (int i = 0; i < count; ++i) {
      EXPECT_NEAR(points[i].x, c.polygon[i].x, 0.05) << c.name << " point " << i;
      EXPECT_NEAR(points[i].y, c.polygon[i].y, 0.05) << c.name << " point " << i;
    }
  }
}

TEST(PadPressureZeroLine, NoFallingPressureLeavesThePointsAsTheyWere) {
  CGFundProblem pad;
  CTvxPoint points[9];
  points[0] = CTvxPoint(7, 8);
  int count = 3;
  pad.CalcPressureZeroLine(0, 100, 1e-20, 100, points, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(points[0], CTvxPoint(7, 8));
}

TEST(PadCovers, OneLayerMustLieOnTheOtherWithinATolerance) {
  struct Case {
    double d1, c1, d2, c2;
    bool agree;
  };
  // X bars 12 mm at cover 50 under Z bars at 62 (50 + 12) agree, and with a
  // gap at 70 too; at 61.7 the Z bars would cut into the X bars.
  for (const Case& c : {Case{12, 50, 16, 62, true}, Case{12, 50, 16, 70, true}, Case{12, 50, 16, 61.7, false},
                        Case{16, 62, 12, 50, true}, Case{12, 50, 12, 50, false}, Case{12, 62.2, 16, 50, false}})
    EXPECT_EQ(CGFundProblem::CoversAgree(c.d1, c.c1, c.d2, c.c2), c.agree) << c.d1 << " " << c.c1 << " " << c.c2;
}

// A general-reinforcement record: diameters (0 bottom, 1 top) and covers (3 bottom, 4 top).
class TestGenArm : public CTvxRecord {
  TVX_DECLARE_SERIAL(TestGenArm)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    CTvxRecord::DescribeColumns(dx);
    for (int c = 0; c < 5; ++c) AddFloatCol(dx, &m_values[c], c, {.flags = TVX_CF_DEFAULT});
    AddIntCol(dx, &m_choice, 7, {.flags = TVX_CF_DEFAULT});
  }
  float m_values[5] = {};
  int m_choice = 0;
};
TVX_IMPLEMENT_SERIAL(TestGenArm, CTvxRecord, VERSIONABLE_SCHEMA | 1)

TEST(PadCovers, DesigningMovesTheShorterDirectionsBarsOntoTheOthers) {
  footfix::LinkStrings();
  CGFundProblem pad;
  pad.m_width = 2000;
  pad.m_length = 3000;
  TestGenArm x, z;
  // Both directions at cover 50: they would lie in one plane.
  x.m_values[0] = 12, x.m_values[1] = 10, x.m_values[3] = 50, x.m_values[4] = 40;
  z.m_values[0] = 16, z.m_values[1] = 12, z.m_values[3] = 50, z.m_values[4] = 40;
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(
      "Motstridende overdekning for armering i X- og Z-retningen. Skal programmet endre Generelle "
      "armeringsdata?",
      IDYES);
  pad.CheckDesignCovers(&x, &z);
  // B < L: the X bars go on the Z bars (16 + 50 and 12 + 40).
  EXPECT_FLOAT_EQ(x.m_values[3], 66);
  EXPECT_FLOAT_EQ(x.m_values[4], 52);
  EXPECT_FLOAT_EQ(z.m_values[3], 50);
  // Agreeing covers ask nothing.
  pad.CheckDesignCovers(&x, &z);
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

}  // namespace
