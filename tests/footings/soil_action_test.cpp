// The subsoil kinds' soil action on a combination's stability record:
// effective area, capacity and the envelope, with the hand values of the
// bearing tests (EN 1997-1 D.4, set M1 factors; tolerance 0.05 %).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <numbers>

#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"

namespace {

struct Soil {
  CGJordMatFaktRec factors;
  std::unique_ptr<CGJordUnderRec> soil;
  Soil(int kind, bool m1, int annex = GEO_ANNEX_NORWEGIAN) : soil(CreateSubsoil(kind)) {
    factors.SetAnnex(annex, 0);
    if (m1)
      for (int c = 0; c < CGJordMatFaktRec::kFactorCount; ++c) factors.SetFloat(1.0f, 0, nullptr, c);
    soil->SetFactorRecord(&factors);
  }
};

TEST(SoilActionTwoWay, ACentricInclinedLoadOnDrainedSoil) {
  // 2 x 2 m at 1 m, gamma 19, phi 30 deg, c' 5; N = 2000 kN centric, H = 200 kN across.
  Soil d(SOIL_DRAINED_D4, true);
  d.soil->m_weight = 19;
  d.soil->m_tanPhi = static_cast<float>(std::tan(std::numbers::pi / 6));
  d.soil->m_cohesion = 5;
  CStabilToveisRec rec;
  rec.AddLoads2D(0, -2000, 0, 0, -2000, 200, 2000, 0, 0, 0, 0, 1.0);
  int errors = 0;
  ASSERT_TRUE(d.soil->CalcSoilActionTwoWay(1000, 2000, 2000, -1e9, &rec, 6, errors));
  EXPECT_EQ(errors, 0);
  EXPECT_NEAR(rec.Value(CStabilEnveisRec::colEffectiveWidth), 2000, 1e-3);
  EXPECT_NEAR(rec.Value(CStabilToveisRec::colEffectiveLength), 2000, 1e-3);
  EXPECT_NEAR(rec.Value(CStabilEnveisRec::colCapacity), 850.72, 0.43);
  EXPECT_NEAR(rec.Value(CStabilEnveisRec::colPressure), 500, 1e-3);
  EXPECT_NEAR(rec.Value(CStabilEnveisRec::colBearing), 500 / 850.72, 5e-4);
}

TEST(SoilActionTwoWay, AnEccentricityAtTheHalfWidthFailsCleanly) {
  Soil d(SOIL_DRAINED_D4, true);
  CStabilToveisRec rec;
  // The resultant at the first edge: e = 1 m on a 2 m footing, B' = 0.
  rec.AddLoads2D(0, 0, 0, 0, -2000, 0, 2000, 0, 0, 0, 0, 1.0);
  int errors = 0;
  EXPECT_FALSE(d.soil->CalcSoilActionTwoWay(1000, 2000, 2000, -1e9, &rec, 6, errors));
  EXPECT_EQ(errors, SOIL_ERR_OVERTURNING);
  // No compression at all: the uplift bit.
  CStabilToveisRec up;
  up.AddLoads2D(0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 1.0);
  errors = 0;
  EXPECT_FALSE(d.soil->CalcSoilActionTwoWay(1000, 2000, 2000, -1e9, &up, 6, errors));
  EXPECT_EQ(errors, SOIL_ERR_UPLIFT);
}

TEST(SoilActionOneWay, UndrainedClayGivesItsSlidingResistanceAndFactor) {
  // Strip 2 m, cu,k 60 (M2: cu,d = 42.86), N = 300 kN/m centric, H = 40.
  Soil clay(SOIL_UNDRAINED_D3, false);
  clay.soil->m_weight = 19;
  clay.soil->m_undrained = 60;
  CStabilEnveisRec rec;
  rec.AddLoads(0, -300, 0, 0, -300, 40, 1.0);
  int errors = 0;
  double correction = 0;
  ASSERT_TRUE(clay.soil->CalcSoilActionOneWay(1000, 2000, -1e9, &rec, 6, errors, correction));
  // R = min(2 x 42.857, 0.4 x 300) = 85.71; ic = (1 + sqrt(1 - 40/85.71)) / 2.
  const double cu = 60 / 1.4, r = 2 * cu;
  const double ic = (1 + std::sqrt(1 - 40 / r)) / 2;
  EXPECT_NEAR(rec.Value(CStabilEnveisRec::colCapacity), (std::numbers::pi + 2) * cu * ic + 19, 0.05);
  EXPECT_NEAR(rec.Value(CStabilEnveisRec::colSliding), 40 / r, 1e-4);
  // The wall reads any correction factor above 0 as one to apply: it stays untouched.
  EXPECT_EQ(correction, 0.0);
  EXPECT_EQ(errors, 0);
}

TEST(SoilActionOneWay, OutsideARetainingWallNoCorrectionFactorIsAskedFor) {
  // Even with the recommended values a resultant behind the centre goes on
  // to the bearing check: only the wall's earth pressure is corrected
  // (the wall's own tests show the factor computed under a wall).
  Soil sand(SOIL_SAND_JANBU, false, GEO_ANNEX_RECOMMENDED);
  ASSERT_TRUE(sand.soil->UsesRecommendedValues());
  ASSERT_FALSE(sand.soil->IsUnderRetainingWall());
  CStabilEnveisRec rec;
  // e = 1 - (-320)/(-200) = -0.6 m: the resultant lies beyond the centre towards the second edge.
  rec.AddLoads(0, -320, 0, 0, -200, 0, 1.0);
  rec.AddCorrectionLoads(40, 0, 0, 1.0);
  int errors = 0;
  double correction = 0;
  EXPECT_TRUE(sand.soil->CalcSoilActionOneWay(1000, 2000, -1e9, &rec, 6, errors, correction));
  EXPECT_EQ(correction, 0.0);
  EXPECT_GT(rec.Value(CStabilEnveisRec::colCapacity), 0.0f);
}

TEST(SoilActionRock, TheBoltKeepsTheContactAndAnOverloadIsABearingFailure) {
  Soil rock(SOIL_ROCK, false);  // qd = 1000 / 1.4
  int errors = 0;
  double correction = 0;
  CStabilEnveisRec heavy;
  heavy.AddLoads(0, -2000, 0, 0, -2000, 0, 1.0);
  EXPECT_FALSE(rock.soil->CalcSoilActionOneWay(0, 2000, 0, &heavy, 5, errors, correction));
  EXPECT_EQ(errors, SOIL_WARN_BEARING);
  // Rock takes no geotechnical combination.
  errors = 0;
  EXPECT_FALSE(rock.soil->CalcSoilActionOneWay(0, 2000, 0, &heavy, 6, errors, correction));
  // An overturning moment at the first edge that needs a bolt: its force
  // is kept in column 8 and taken out of the sums again.
  CStabilEnveisRec tipping;
  tipping.AddLoads(100, 0, 0, 0, -100, 0, 1.0);
  errors = 0;
  ASSERT_TRUE(rock.soil->CalcSoilActionOneWay(0, 2000, 0, &tipping, 5, errors, correction));
  // w = 100 / qd = 0.14 m; (1/2qd) Q^2 + (w + 0.1 - 2) Q + (100 + 100 w / 2) = 0,
  // the smaller root, plus 0.1.
  const double qd = 1000 / 1.4, w = 100 / qd;
  const double a = 1 / (2 * qd), b = w + 0.1 - 2, c = 100 + 100 * w / 2;
  const double q = (-b - std::sqrt(b * b - 4 * a * c)) / (2 * a);
  EXPECT_NEAR(tipping.Value(CStabilEnveisRec::colBoltForce), q + 0.1, 1e-3);
  double n = 0, h = 0;
  tipping.GetForces(n, h);
  EXPECT_NEAR(n, -100, 1e-9);
}

}  // namespace

// Sliding on drained soil by EN 1997-1 6.5.3 (8): Rd = V'd tan(delta d) with
// delta d = phi'd for a footing cast against the soil, Sh = Hd / Rd, for the
// sand family (Janbu sand, annex D.4) in both directions and one-way; the
// sliding warning above 1.
TEST(SoilActionSliding, DrainedSoilSlidesOnTheVerticalForceTimesTanPhiD) {
  const double tan35 = std::tan(35 * std::numbers::pi / 180), tan30 = std::tan(std::numbers::pi / 6);
  const struct {
    const char* name;
    int kind;
    double tanPhi, factor;  // tan(phi'k) and its partial factor
    double n, h;            // kN (two-way, 3 x 3 m) or kN/m (one-way, 2 m)
    bool twoWay;
    double sh;  // Hd / (V'd tan(phi'k) / factor)
  } cases[] = {
      // The 3 x 3 m pad: 650 / (1000 x 0.70021) = 0.9283.
      {"D.4, M1", SOIL_DRAINED_D4, tan35, 1.0, 1000, 650, true, 650 / (1000 * tan35)},
      // tan(phi'd) = 0.70021 / 1.25 = 0.56017: 650 / 560.17 = 1.1604, over.
      {"D.4, gamma phi 1.25", SOIL_DRAINED_D4, tan35, 1.25, 1000, 650, true, 650 * 1.25 / (1000 * tan35)},
      // Janbu's roughness f = 300 / 700.2 = 0.43 < r = 0.7: 300 / 700.21 = 0.4284.
      {"Janbu sand", SOIL_SAND_JANBU, tan35, 1.0, 1000, 300, true, 300 / (1000 * tan35)},
      // A strip (and a wall's slab) per metre: 100 / (300 x 0.57735) = 0.5774.
      {"D.4 one-way", SOIL_DRAINED_D4, tan30, 1.0, 300, 100, false, 100 / (300 * tan30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Soil s(c.kind, true);
    s.factors.SetFloat(static_cast<float>(c.factor), 0, nullptr, CGJordMatFaktRec::colFriction);
    s.soil->m_weight = 19;
    s.soil->m_tanPhi = static_cast<float>(c.tanPhi);
    int errors = 0;
    float sh = 0;
    if (c.twoWay) {
      CStabilToveisRec rec;
      // Centric on 3 x 3 m: the first edges' moments N x 1.5 m.
      rec.AddLoads2D(0, -1.5 * c.n, 0, 0, -c.n, c.h, 1.5 * c.n, 0, 0, 0, 0, 1.0);
      ASSERT_TRUE(s.soil->CalcSoilActionTwoWay(1000, 3000, 3000, -1e9, &rec, 6, errors));
      sh = rec.Value(CStabilEnveisRec::colSliding);
    } else {
      CStabilEnveisRec rec;
      rec.AddLoads(0, -c.n, 0, 0, -c.n, c.h, 1.0);
      double correction = 0;
      ASSERT_TRUE(s.soil->CalcSoilActionOneWay(1000, 2000, -1e9, &rec, 6, errors, correction));
      sh = rec.Value(CStabilEnveisRec::colSliding);
    }
    EXPECT_NEAR(sh, c.sh, 1e-4);
    EXPECT_EQ((errors & SOIL_WARN_SLIDING) != 0, c.sh > 1) << errors;
  }
}
