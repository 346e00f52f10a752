// The column section engine: imperfection, slenderness and the second-order
// moment of a 400 x 400 C30/37 column with 4 + 4 Ø20 against hand values
// (EN 1992-1-1 5.2, 5.8.3.1, 5.8.8), squash and tension loads, the
// load-divisor check around the hand pure-bending capacity, the N-M diagram
// and the stiffness curve, and the bounds of every search.
#include "engine/slabs/column_engine.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "tests/concrete/material_fixture.h"

namespace {

using matfix::MaterialDocument;

constexpr double kA20 = std::numbers::pi * 100.0;  // Ø20
constexpr double kFyd = 500.0 / 1.15;
constexpr double kEs = 200000.0;

// A 400 x 400 rectangle of C30/37 with 4 Ø20 at 50 mm from each face; steel without hardening.
struct SquareColumn {
  explicit SquareColumn(float l0 = 3000, int annex = BET_ANNEX_RECOMMENDED, int barsA = 4, int barsB = 4)
      : material(doc.AddMaterial(5, annex)), laws(*material) {
    material->m_ftk = material->m_fyk;
    BetRectangleStrips(400, 400, section.section.strips);
    const BetSectionValues v = BetRectangleValues(400, 400);
    section.section.area = v.area;
    section.section.secondMoment = v.secondMoment;
    section.section.centroidLevel = v.centroidLevel;
    if (barsB) section.faceB = {BetFaceLayer(400, 50, barsB, 20, true)};
    if (barsA) section.faceA = {BetFaceLayer(400, 50, barsA, 20, false)};
    section.webWidth = 400;
    section.l0 = l0;
  }
  MaterialDocument doc;
  CBMatEuroRec* material;
  BetMaterialLaws laws;
  BetColumnSection section;
};

// Parabola-rectangle stress (EN 3.1.7, n = 2, eps_c2 = 2 ‰), compression positive.
double ConcreteStress(double eps, double fcd) {
  if (eps <= 0) return 0;
  if (eps >= 0.002) return fcd;
  const double r = 1 - eps / 0.002;
  return fcd * (1 - r * r);
}

// MRd of pure bending of the symmetric section: concrete block alpha = 17/21,
// beta = 99/238 at eps_cu2 = 3.5 ‰, compression bars elastic-plastic with the
// concrete they displace, tension bars yielding; x by bisection on equilibrium.
double HandPureBendingMRd(double fcd) {
  const double b = 400, d = 350, d2 = 50, as = 4 * kA20;
  auto compressionBar = [&](double x) {
    const double eps = 0.0035 * (x - d2) / x;
    return as * (std::min(kEs * eps, kFyd) - ConcreteStress(eps, fcd));
  };
  auto residual = [&](double x) { return 17.0 / 21.0 * b * x * fcd + compressionBar(x) - as * kFyd; };
  double lo = 1, hi = 300;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (residual(mid) > 0 ? hi : lo) = mid;
  }
  const double x = (lo + hi) / 2;
  // Moments about the tension bars.
  return 17.0 / 21.0 * b * x * fcd * (d - 99.0 / 238.0 * x) + compressionBar(x) * (d - d2);
}

// The material's laws with every strip asked through the material's own
// operations (no inline parabola).
class MaterialOnlyLaws : public BetSectionLaws {
 public:
  explicit MaterialOnlyLaws(CBMatTvxRec& material) : m_inner(material) {}
  void ApplyCreep(float phi, bool design, float shift) override { m_inner.ApplyCreep(phi, design, shift); }
  float ConcreteStrainLimit() override { return m_inner.ConcreteStrainLimit(); }
  float MeanStrainLimit() override { return m_inner.MeanStrainLimit(); }
  float SteelStrainLimit() override { return m_inner.SteelStrainLimit(); }
  float ConcreteStress(float eps, float phi, bool design, int kind, float& creep, float& stress) override {
    return m_inner.ConcreteStress(eps, phi, design, kind, creep, stress);
  }
  float ConcreteTangent(float eps, bool design, int kind, float creep) override {
    return m_inner.ConcreteTangent(eps, design, kind, creep);
  }
  float SteelStress(float eps, bool design) override { return m_inner.SteelStress(eps, design); }
  float SteelTangent(float eps, bool design) override { return m_inner.SteelTangent(eps, design); }
  bool AllowsCompressionReinforcement() override { return m_inner.AllowsCompressionReinforcement(); }
  float ElasticModulus(bool design) override { return m_inner.ElasticModulus(design); }
  float TwiceYieldStrain() override { return m_inner.TwiceYieldStrain(); }

 private:
  BetMaterialLaws m_inner;
};

}  // namespace

// ---------------------------------------------------------------------------
// The solver's inline concrete law

TEST(ColumnEngine, InlineParabolaGivesTheStrainStatesOfTheMaterialsLaw) {
  // Unequal faces, shrinkage and creep: long-term and short-term phases, both
  // branches of the diagram, the stiffness curve and a row's check.
  struct Case {
    int annex;
    float phi;
  };
  for (const Case c : {Case{BET_ANNEX_RECOMMENDED, 0.0f}, Case{BET_ANNEX_NORWEGIAN, 2.0f}}) {
    SCOPED_TRACE(c.annex);
    SquareColumn column(3000, c.annex, 2, 4);
    column.section.shrinkage = -0.0003f;
    BetColumnSection copy = column.section;
    MaterialOnlyLaws materialOnly(*column.material);
    BetColumnEngine inlineLaw(*column.material, column.laws, column.section);
    BetColumnEngine material(*column.material, materialOnly, copy);

    std::vector<BetColumnNMPoint> a, b;
    ASSERT_EQ(inlineLaw.BuildNMDiagram(c.phi, a), 1);
    ASSERT_EQ(material.BuildNMDiagram(c.phi, b), 1);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 21u);  // the negative branch too
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].n, b[i].n) << i;
      EXPECT_EQ(a[i].mrd, b[i].mrd) << i;
      EXPECT_EQ(a[i].curvature, b[i].curvature) << i;
    }
    std::vector<BetColumnStiffnessPoint> sa, sb;
    inlineLaw.CalcNominalStiffness(c.phi, sa);
    material.CalcNominalStiffness(c.phi, sb);
    ASSERT_EQ(sa.size(), sb.size());
    for (size_t i = 0; i < sa.size(); ++i) EXPECT_EQ(sa[i].ei, sb[i].ei) << i;
    const BetColumnLoads row{.mg = 60e6f, .ng = -800e3f, .mq = 40e6f, .nq = -300e3f};
    const BetColumnCapacityResult ra = inlineLaw.CheckCapacity(row, c.phi), rb = material.CheckCapacity(row, c.phi);
    EXPECT_EQ(ra.utilisation, rb.utilisation);
    EXPECT_EQ(ra.edgeStrain, rb.edgeStrain);
    EXPECT_EQ(ra.creepCompressed, rb.creepCompressed);
  }
}

// ---------------------------------------------------------------------------
// First-order additions and slenderness

TEST(ColumnEngine, MinimumEccentricityAndImperfectionOfA3mColumn) {
  SquareColumn c(3000);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  // e0 = max(h / 30, 20) = 20 mm; alpha_h = 2 / sqrt(3) -> 1; ei = 3000 / 400 = 7.5 mm.
  engine.CalcImperfection(-1.0e6f);
  EXPECT_NEAR(engine.GetMe0(), 20.0e6, 1.0);
  EXPECT_NEAR(engine.GetMi(), 7.5e6, 1.0);
  // First-order moments below N e0 are raised to it, with the sign of the moment (0 counts as negative).
  EXPECT_NEAR(engine.GetDesignMoment(5.0e6f, 0.0f), 27.5e6, 10.0);
  EXPECT_NEAR(engine.GetDesignMoment(0.0f, 0.0f), -27.5e6, 10.0);
  EXPECT_NEAR(engine.GetDesignMoment(50.0e6f, 0.0f), 57.5e6, 10.0);
  // l0 = 9 m: alpha_h = 2/3, ei = 2/3 x 9000 / 400 = 15 mm.
  c.section.l0 = 9000;
  engine.CalcImperfection(-1.0e6f);
  EXPECT_NEAR(engine.GetMi(), 15.0e6, 2.0);
  // A tensile force or no length: none.
  engine.CalcImperfection(1.0e5f);
  EXPECT_EQ(engine.GetMe0(), 0.0f);
  c.section.l0 = 0;
  engine.CalcImperfection(-1.0e6f);
  EXPECT_EQ(engine.GetMi(), 0.0f);
}

TEST(ColumnEngine, SlendernessLimitOfTheAnnex) {
  SquareColumn c(3000);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  const float as = static_cast<float>(8 * kA20);
  // lambda = 3000 / (400 / sqrt 12) = 25.98; lim = 20 A B C / sqrt(n) with A = 1 (phi 0),
  // B = sqrt(1 + 2 omega), omega = As fyd / (Ac fcd) = 0.3415, C = 0.7.
  const double omega = 8 * kA20 * kFyd / (160000 * 20.0);
  auto limit = [&](double nEd) { return 20 * std::sqrt(1 + 2 * omega) * 0.7 / std::sqrt(nEd / (160000 * 20.0)); };
  EXPECT_GT(limit(1.0e6), 25.98);  // 32.5: not slender
  EXPECT_LT(limit(2.5e6), 25.98);  // 20.5: slender
  EXPECT_EQ(engine.CheckSlenderness(-1.0e6f, as, 0.0f), 0);
  EXPECT_EQ(engine.CheckSlenderness(-2.5e6f, as, 0.0f), 1);
  EXPECT_EQ(engine.CheckSlenderness(1.0e6f, as, 0.0f), 0);  // tension
}

TEST(ColumnEngine, SecondOrderMomentByNominalCurvature) {
  SquareColumn c(3000);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  const float n = -2.5e6f;
  ASSERT_EQ(engine.SolveStrainState(true, true, 0.0f, n, 0.0f, 0.0f, 0.0f, true), 0);
  ASSERT_EQ(engine.IsSlender(), 1);
  const double me0 = 2.5e6 * 20, mi = 2.5e6 * 7.5;
  EXPECT_NEAR(engine.GetMe0(), me0, 5.0);
  const double m2 = engine.GetM2();
  EXPECT_GT(m2, 0.0);
  // Bounded by the EN nominal curvature with Kr = K_phi = 1: eps_yd / (0.45 d).
  const double kappaMax = kFyd / kEs / (0.45 * 350);
  EXPECT_LT(m2, 0.1 * 2.5e6 * kappaMax * 9.0e6);
  // The fixed point: the plain section under N and the total moment has the
  // curvature that gives M2 = 0.1 |N| kappa l0² (within the 0.5 % iteration tolerance).
  const float total = static_cast<float>(-(me0 + mi + m2));  // a zero moment counts as negative
  SquareColumn plain(3000);
  BetColumnEngine check(*plain.material, plain.laws, plain.section);
  ASSERT_EQ(check.SolveStrainState(true, true, total, n, 0.0f, 0.0f, 0.0f, false), 0);
  const double kappa = std::fabs(check.GetSolver().GetCurvature());
  EXPECT_NEAR(m2 / (0.1 * 2.5e6 * kappa * 9.0e6), 1.0, 0.01);
}

// ---------------------------------------------------------------------------
// Pure compression and tension

TEST(ColumnEngine, SquashAndTensionLoadsBoundTheStrainState) {
  SquareColumn c(0);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  // Squash: concrete at fcd, bars at Es eps_c2 = 400 MPa less the concrete they displace.
  const double squash = 160000 * 20.0 + 8 * kA20 * (kEs * 0.002 - 20.0);
  const double tension = 8 * kA20 * kFyd;
  EXPECT_EQ(engine.SolveStrainState(true, true, 0.0f, static_cast<float>(-0.98 * squash), 0, 0, 0, false), 0);
  EXPECT_NE(engine.SolveStrainState(true, true, 0.0f, static_cast<float>(-1.03 * squash), 0, 0, 0, false), 0);
  EXPECT_EQ(engine.SolveStrainState(true, true, 0.0f, static_cast<float>(0.98 * tension), 0, 0, 0, false), 0);
  EXPECT_NE(engine.SolveStrainState(true, true, 0.0f, static_cast<float>(1.03 * tension), 0, 0, 0, false), 0);
  EXPECT_FALSE(engine.GetSolver().IsBound());
}

// ---------------------------------------------------------------------------
// Ultimate check of a row

TEST(ColumnEngine, UtilisationAroundThePureBendingCapacity) {
  SquareColumn c(3000);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  const double mrd = HandPureBendingMRd(20.0);
  // Between the lever arm of the two faces and the effective depth.
  EXPECT_GT(mrd, 4 * kA20 * kFyd * 300);
  EXPECT_LT(mrd, 4 * kA20 * kFyd * 350);

  const BetColumnCapacityResult inside = engine.CheckCapacity({.mg = static_cast<float>(0.6 * mrd)}, 0.0f);
  ASSERT_EQ(inside.status, 0);
  EXPECT_LT(inside.utilisation, 1.0f);
  EXPECT_NEAR(inside.utilisation, 0.6, 0.03);
  EXPECT_EQ(inside.warnings & BET_COLUMN_WARN_MOMENT, 0u);
  EXPECT_LT(inside.steelStrain, 0.01f);
  EXPECT_FLOAT_EQ(inside.me0, 0.0f);

  const BetColumnCapacityResult outside = engine.CheckCapacity({.mg = static_cast<float>(1.05 * mrd)}, 0.0f);
  ASSERT_EQ(outside.status, 0);
  EXPECT_GT(outside.utilisation, 1.0f);
  EXPECT_NEAR(outside.utilisation, 1.05, 0.03);
  EXPECT_NE(outside.warnings & BET_COLUMN_WARN_MOMENT, 0u);
  EXPECT_EQ(outside.me0, kBetNotComputed);
  EXPECT_EQ(outside.steelStrain, kBetNotComputed);
}

TEST(ColumnEngine, CompressedRowGetsTheMinimumEccentricity) {
  SquareColumn c(3000);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  const BetColumnCapacityResult r = engine.CheckCapacity({.ng = -1.0e6f}, 0.0f);
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(r.me0, 20.0e6, 10.0);
  EXPECT_LT(r.utilisation, 1.0f);
  EXPECT_GT(r.utilisation, 0.1f);
}

TEST(ColumnEngine, UnequalFacesWarnWhenTheMomentLoadsTheWeakerFace) {
  SquareColumn c(3000, BET_ANNEX_RECOMMENDED, 2, 4);  // face A 2 Ø20, face B 4 Ø20
  BetColumnEngine engine(*c.material, c.laws, c.section);
  EXPECT_NE(engine.CheckCapacity({.mg = 30.0e6f}, 0.0f).warnings & BET_COLUMN_WARN_COMPRESSION_SIDE, 0u);
  EXPECT_EQ(engine.CheckCapacity({.mg = -30.0e6f}, 0.0f).warnings & BET_COLUMN_WARN_COMPRESSION_SIDE, 0u);
}

// ---------------------------------------------------------------------------
// Capacity searches and the N-M diagram

TEST(ColumnEngine, NMDiagramFromTheAxialCapacityToPureBending) {
  SquareColumn c(3000);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  std::vector<BetColumnNMPoint> points;
  ASSERT_EQ(engine.BuildNMDiagram(0.0f, points), 1);
  ASSERT_GE(points.size(), 19u);
  EXPECT_LE(points.size(), 21u);  // equal faces: no negative branch
  const double squash = 160000 * 20.0 + 8 * kA20 * (kEs * 0.002 - 20.0);
  EXPECT_LT(-points.front().n, squash);
  EXPECT_GT(-points.front().n, 0.6 * squash);
  EXPECT_EQ(points.back().n, 0.0f);
  EXPECT_NEAR(points.back().mrd / HandPureBendingMRd(20.0), 1.0, 0.01);
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_GT(points[i].n, points[i - 1].n);  // from the axial capacity towards 0
    EXPECT_GT(points[i].mrd, 0.0f);
  }
  // Near balance the section carries more moment than in pure bending.
  float largest = 0;
  for (const BetColumnNMPoint& p : points) largest = std::max(largest, p.mrd);
  EXPECT_GT(largest, 1.3f * points.back().mrd);
}

TEST(ColumnEngine, UnequalFacesGetTheNegativeBranch) {
  SquareColumn c(3000, BET_ANNEX_RECOMMENDED, 2, 4);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  std::vector<BetColumnNMPoint> points;
  ASSERT_EQ(engine.BuildNMDiagram(0.0f, points), 1);
  ASSERT_GT(points.size(), 21u);
  EXPECT_LT(points.back().mrd, 0.0f);
  EXPECT_GT(points.front().mrd, 0.0f);
}

TEST(ColumnEngine, StiffnessCurveLevelsAndSecantStiffness) {
  SquareColumn c(3000);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  std::vector<BetColumnStiffnessPoint> points;
  ASSERT_EQ(engine.CalcNominalStiffness(0.0f, points), 1);
  ASSERT_FALSE(points.empty());
  // The uncracked stiffness bounds every secant stiffness: Ecm (I + (n - 1) Is).
  const double ei = c.material->m_ecm * (400.0 * std::pow(400.0, 3) / 12 + 8 * kA20 * 150 * 150 * (kEs / c.material->m_ecm - 1));
  for (const BetColumnStiffnessPoint& p : points) {
    EXPECT_LE(p.n, 1.0f);
    if (p.curvature > 0) {
      EXPECT_LT(p.ei, 1.02 * ei);
    }
  }
}

// ---------------------------------------------------------------------------
// Bounds

TEST(ColumnEngine, ZeroStrengthEndsTheSearchesWithAStatus) {
  SquareColumn c(3000);
  c.material->m_fcd = 0;  // no start value: the searches must end at once
  BetColumnEngine engine(*c.material, c.laws, c.section);
  float n = 1;
  engine.FindAxialCapacity(0.0f, 1.0f, n);
  EXPECT_EQ(n, 0.0f);
  std::vector<BetColumnStiffnessPoint> curve;
  engine.CalcNominalStiffness(0.0f, curve);  // no axial or moment step: ends
  EXPECT_LE(curve.size(), 2u);
}

TEST(ColumnEngine, ARowBeyondAnyLoadDivisorEndsWithTheSolverStatus) {
  SquareColumn c(3000, BET_ANNEX_RECOMMENDED, 0, 0);  // no bars at all
  BetColumnEngine engine(*c.material, c.laws, c.section);
  const BetColumnCapacityResult r = engine.CheckCapacity({.mg = 50.0e6f, .ng = 1.0e5f}, 0.0f);
  EXPECT_NE(r.status, 0);
}

TEST(ColumnEngine, OnlyTheSingleReinforcedWallEndsAnUnbalancedRowEarly) {
  // A wall strip 1000 wide and 200 thick with 5 Ø12 40 mm above the underside
  // only. 100 kN of tension at mid-depth with -1 kNm passes 50 mm above the
  // one bar layer: no plane balances it at any load divisor (singular 20002).
  // The wall kind stops once the divisor passes 20 with 20032; a rectangle
  // with the same bars searches on to the last divisor.
  struct Case {
    int kind;
    int status;
    float lowest, highest;  // bounds of the divisor it ends at
  };
  for (const Case c : {Case{14, BET_STATUS_WALL_SHRINKAGE, 20.0f, 22.0f},
                       Case{9, BET_STATUS_SINGULAR, kBetColumnMaxDivisor, 2.0f * kBetColumnMaxDivisor}}) {
    SCOPED_TRACE(c.kind);
    SquareColumn wall(0, BET_ANNEX_RECOMMENDED, 0, 0);
    BetRectangleStrips(1000, 200, wall.section.section.strips);
    const BetSectionValues v = BetRectangleValues(1000, 200);
    wall.section.section.area = v.area;
    wall.section.section.secondMoment = v.secondMoment;
    wall.section.section.centroidLevel = v.centroidLevel;
    wall.section.faceB = {BetFaceLayer(200, 40, 5, 12, true)};
    wall.section.webWidth = 1000;
    wall.section.kind = c.kind;
    wall.section.shrinkage = -0.0004f;
    BetColumnEngine engine(*wall.material, wall.laws, wall.section);
    const BetColumnCapacityResult r = engine.CheckCapacity({.mg = -1.0e6f, .ng = 1.0e5f}, 0.0f);
    EXPECT_EQ(r.status, c.status);
    EXPECT_GT(r.utilisation, c.lowest);
    EXPECT_LT(r.utilisation, c.highest);
  }
}

TEST(ColumnEngine, AnUnstableColumnEndsTheSecondOrderIteration) {
  SquareColumn c(20000);  // lambda 173: buckles long before the squash load
  BetColumnEngine engine(*c.material, c.laws, c.section);
  EXPECT_NE(engine.SolveStrainState(true, true, 0.0f, -3.0e6f, 0, 0, 0, true), 0);
  EXPECT_FALSE(engine.GetSolver().IsBound());
  const BetColumnCapacityResult r = engine.CheckCapacity({.ng = -3.0e6f}, 0.0f);
  EXPECT_TRUE(r.status != 0 || r.utilisation > 1.0f);
}
