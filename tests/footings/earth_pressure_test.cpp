// Earth-pressure coefficients of the backfill kinds, worked by hand from
// tan(phi) = 0.8 with the factor 1.25 (t_d = 0.64); tolerance 1e-4.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "programs/footings/model/backfill.h"
#include "programs/footings/model/soil_factors.h"

namespace {

struct Backfill {
  CGJordMatFaktRec factors;
  std::unique_ptr<CGJordBakRec> fill;
  explicit Backfill(int kind) : fill(CreateBackfill(kind)) {
    factors.SetAnnex(GEO_ANNEX_NORWEGIAN, 0);
    fill->SetFactorRecord(&factors);
    fill->m_tanPhi = 0.8f;
  }
  CGSandBakRec* Sand() { return DynamicDowncast<CGSandBakRec>(fill.get()); }
};

TEST(ActiveCoefficient, RoughnessAndSlopeOfTheBackfill) {
  struct Case {
    float roughness;
    double tanBeta;
    double expected;
  } cases[] = {
      // Smooth, level: tan^2(45 - phi_d/2) = 1 / (0.64 + sqrt 1.4096)^2.
      {0.0f, 0.0, 0.2995},
      // Fully rough: 1 / (0.64 sqrt 2 + sqrt 1.4096)^2.
      {1.0f, 0.0, 0.2284},
      // Slope 1:5 (n = 0.3125) on a smooth wall: 1 / (0.64 sqrt 0.6875 + 1.18727)^2.
      {0.0f, 0.2, 1.0 / std::pow(0.64 * std::sqrt(0.6875) + std::sqrt(1.4096), 2)},
      // Roughness 0.5 behind the same slope.
      {0.5f, 0.2, 1.0 / std::pow(0.64 * std::sqrt(1.5 * 0.6875) + std::sqrt(1.4096), 2)},
  };
  for (const Case& c : cases) {
    Backfill b(SOIL_SAND_JANBU);
    b.fill->m_roughness = c.roughness;
    int errors = 0;
    EXPECT_NEAR(b.Sand()->GetActiveCoefficient(c.tanBeta, errors), c.expected, 1e-4) << c.roughness << " " << c.tanBeta;
    EXPECT_EQ(errors, 0);
  }
}

TEST(ActiveCoefficient, ABackfillAsSteepAsItsFrictionIsRefused) {
  Backfill b(SOIL_SAND_JANBU);
  int errors = 0;
  EXPECT_EQ(b.Sand()->GetActiveCoefficient(0.64, errors), 0.0);
  EXPECT_EQ(errors, BACKFILL_ERR_TOO_STEEP);
}

TEST(ActiveCoefficient, TheChartKindTakesItsRoughnessFromTheWallFriction) {
  Backfill b(SOIL_BACKFILL_C1);
  int errors = 0;
  // tan(delta) 0.32 = t_d / 2: roughness 0.5.
  b.fill->m_wallFriction = 0.32f;
  EXPECT_NEAR(b.Sand()->GetActiveCoefficient(0.0, errors), 1.0 / std::pow(0.64 * std::sqrt(1.5) + std::sqrt(1.4096), 2),
              1e-4);
  // A wall friction above t_d gives the roughness 1.0; column 9 is not used.
  b.fill->m_wallFriction = 0.9f;
  b.fill->m_roughness = 0.2f;
  EXPECT_NEAR(b.Sand()->GetActiveCoefficient(0.0, errors), 0.2284, 1e-4);
  EXPECT_EQ(errors, 0);
}

TEST(PassiveAndAtRest, EachKindsCoefficients) {
  int errors = 0;
  Backfill sand(SOIL_SAND_JANBU);
  // (0.64 + 1.18727)^2.
  EXPECT_NEAR(sand.fill->GetPassiveCoefficient(errors), 3.3389, 1e-4);
  EXPECT_EQ(errors, 0);
  EXPECT_NEAR(sand.fill->GetAtRestCoefficient(0.0), 0.45, 1e-7);
  // Slope 45 deg: 0.45 (1 + sin 45).
  EXPECT_NEAR(sand.fill->GetAtRestCoefficient(1.0), 0.7682, 1e-4);
  Backfill clay(SOIL_CLAY_JANBU);
  EXPECT_EQ(clay.fill->GetPassiveCoefficient(errors), 0.0);
  EXPECT_EQ(errors, BACKFILL_ERR_NO_PASSIVE);
  EXPECT_NEAR(clay.fill->GetAtRestCoefficient(0.0), 0.55, 1e-7);
  EXPECT_TRUE(clay.fill->UsesCohesion());
  // Chart kind: (1 - sin(atan 0.64)) (1 + sin beta) = 0.46095 level.
  Backfill chart(SOIL_BACKFILL_C1);
  EXPECT_NEAR(chart.fill->GetAtRestCoefficient(0.0), 1.0 - 0.64 / std::sqrt(1.4096), 1e-6);
  // The numerical kind computes as sand.
  Backfill numeric(SOIL_BACKFILL_C2);
  EXPECT_NEAR(numeric.fill->GetAtRestCoefficient(0.0), 0.45, 1e-7);
  EXPECT_EQ(numeric.fill->GetKind(), SOIL_SAND_JANBU);
}

}  // namespace
