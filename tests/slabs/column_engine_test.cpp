// The column section engine: imperfection, slenderness and the second-order
// moment of a 400 x 400 C30/37 column with 4 + 4 Ø20 against hand values
// (EN 1992-1-1 5.2, 5.8.3.1, 5.8.8), squash and tension loads, the
// load-divisor check around the hand pure-bending capacity, the N-M diagram
// and the stiffness curve, and the bounds of every search.
#include "engine/slabs/column_engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/slabs/column_geometry.h"
#include "tests/concrete/material_fixture.h"
#include "tests/slabs/ring_fibres.h"

namespace {

using matfix::MaterialDocument;

constexpr double kA20 = std::numbers::pi * 100.0;  // Ø20
constexpr double kFyd = 500.0 / 1.15;
constexpr double kEs = 200000.0;

// A 400 x 400 rectangle of C30/37 with 4 Ø20 at 50 mm from each face; steel without hardening.
struct SquareColumn {
  explicit SquareColumn(float l0 = 3000, int annex = BET_ANNEX_RECOMMENDED, int barsA = 4, int barsB = 4,
                        bool classA = false)
      : material(doc.AddMaterial(5, annex)), laws(*material) {
    // The material's own steel is class A; without it the top branch is flat.
    if (!classA) material->m_ftk = material->m_fyk;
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

// An independent strain-compatibility solution of the 400 x 400 column (in
// double, the parabola-rectangle integrated exactly piece by piece instead of
// the engine's 40 strips): the largest first-order moment at N as the engine
// defines it, M1 = max over the planes at N of (M(plane) - c kappa) - Mi with
// the nominal-curvature term c = 0.1 |N| l0² of a slender column, within the
// strain limits of EN 1992-1-1 6.1 (Figure 6.1): eps_cu2 at the compressed
// edge, eps_c2 at the pivot (1 - eps_c2 / eps_cu2) h = 3/7 h from the
// compressed edge (which bounds the planes of a fully compressed section) and
// eps_ud in the tension bars. Steel elastic-plastic, or with the inclined top
// branch of class A (k = 1.05, eps_uk = 25 ‰, eps_ud = 0.9 eps_uk).
//
// Worked by hand at N = 0 (pure bending): the compressed bars at d2 = 50 mm
// strain 3.5 (x - 50) / x ‰; equilibrium 17/21 b x fcd + As2 (Es eps_s2 -
// sigma_c(eps_s2)) = As fyd gives x = 61.35 mm, eps_s2 = 0.647 ‰,
// Fc = 397.3 kN, Fs2 = 149.1 kN, Fs1 = 546.4 kN (the tension bars strain
// 16.5 ‰), and about the tension bars MRd = 397.3 (350 - 99/238 x 61.35) +
// 149.1 x 300 = 128.9 + 44.7 = 173.6 kNm.
// At the squash load (uniform eps_c2 = 2 ‰): Ac fcd + As (Es 0.002 - fcd) =
// 160000 x 20 + 2513 x (400 - 20) = 4155 kN.
struct StrainCompatibility {
  double b = 400, h = 400, fcd = 20, epsC2 = -0.002, epsCu2 = -0.0035, epsUd = 0.045;
  double asLow = 4 * kA20, asHigh = 4 * kA20;  // bars 50 mm above the underside and below the top
  double fyd = kFyd, hardening = 0;            // slope of the top branch of the steel, MPa
  double l0 = 3000, phiEf = 0;

  // Class A steel of the recommended annex: ftk = 1.05 fyk, eps_uk = 25 ‰, eps_ud = 22.5 ‰.
  void ClassA() {
    const double epsYd = fyd / kEs;
    hardening = (1.05 * fyd - fyd) / (0.025 - epsYd);
    epsUd = 0.0225;
  }
  double Steel(double eps) const {
    const double e = std::fabs(eps), epsYd = fyd / kEs;
    return std::copysign(e <= epsYd ? kEs * e : fyd + hardening * (e - epsYd), eps);
  }
  double Concrete(double eps) const {
    if (eps >= 0) return 0;
    if (eps <= epsC2) return -fcd;
    const double r = 1 - eps / epsC2;
    return -fcd * (1 - r * r);
  }
  // N and M about mid-depth of the plane through eb at the underside and et at the top.
  void Forces(double eb, double et, double& n, double& m) const {
    auto strain = [&](double y) { return eb + (et - eb) * y / h; };
    n = m = 0;
    // Between these levels the stress is a polynomial of degree <= 2 in y: Simpson's rule is exact.
    std::vector<double> cuts{0, h};
    for (const double e : {0.0, epsC2})
      if ((eb - e) * (et - e) < 0) cuts.push_back(h * (e - eb) / (et - eb));
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 1; i < cuts.size(); ++i) {
      const double y[3] = {cuts[i - 1], (cuts[i - 1] + cuts[i]) / 2, cuts[i]}, w[3] = {1, 4, 1};
      for (int k = 0; k < 3; ++k) {
        const double f = (cuts[i] - cuts[i - 1]) / 6 * w[k] * b * Concrete(strain(y[k]));
        n += f;
        m += f * (y[k] - h / 2);
      }
    }
    for (const auto& [y, as] : {std::pair{50.0, asLow}, std::pair{h - 50, asHigh}}) {
      const double e = strain(y);
      const double f = as * (Steel(e) - Concrete(e));  // a compressed bar displaces concrete
      n += f;
      m += f * (y - h / 2);
    }
  }
  // The plane of curvature k (compressing the underside) that carries N: its moment, and whether it keeps the limits.
  double Moment(double N, double k, bool& within) const {
    double lo = -0.01, hi = 0.05;  // mid-depth strain
    for (int i = 0; i < 80; ++i) {
      const double mid = (lo + hi) / 2;
      double n = 0, m = 0;
      Forces(mid - k * h / 2, mid + k * h / 2, n, m);
      (n > N ? hi : lo) = mid;
    }
    const double e = (lo + hi) / 2;
    double n = 0, m = 0;
    Forces(e - k * h / 2, e + k * h / 2, n, m);
    // From the more compressed edge (the underside for a positive curvature).
    const double pivot = (1 - epsC2 / epsCu2) * h, edge = e - std::fabs(k) * h / 2;
    within = edge >= epsCu2 && edge + std::fabs(k) * pivot >= epsC2 && e + std::fabs(k) * (h / 2 - 50) <= epsUd;
    return m;
  }
  // max (M(k) - c k) over the curvatures within the limits.
  double Capacity(double N, double c) const {
    double lo = 0, hi = 1e-3;
    for (int i = 0; i < 80; ++i) {
      const double mid = (lo + hi) / 2;
      bool within = false;
      Moment(N, mid, within);
      (within ? lo : hi) = mid;
    }
    const double kMax = lo;
    bool within = false;
    auto g = [&](double k) { return Moment(N, k, within) - c * k; };
    // A scan, then golden sections around its best curvature.
    const int steps = 200;
    double bestK = 0;
    for (int i = 1; i <= steps; ++i)
      if (g(kMax * i / steps) > g(bestK)) bestK = kMax * i / steps;
    double a = std::max(0.0, bestK - kMax / steps), z = std::min(kMax, bestK + kMax / steps);
    for (int i = 0; i < 60; ++i) {
      const double p = a + 0.382 * (z - a), q = a + 0.618 * (z - a);
      if (g(p) > g(q))
        z = q;
      else
        a = p;
    }
    return std::max(g(bestK), g((a + z) / 2));
  }
  // The first-order capacity at N with the moment's sign: lambda = l0 / (h /
  // sqrt 12) against 20 A B C / sqrt(n) with A = 1 / (1 + 0.2 phi_ef), C = 0.7;
  // Mi = |N| l0 / 400 (alpha_h = 1 up to 4 m).
  double FirstOrderCapacity(double N, double sign) const {
    StrainCompatibility mirrored = *this;
    if (sign < 0) std::swap(mirrored.asLow, mirrored.asHigh);
    const double ac = b * h, omega = (asLow + asHigh) * fyd / (ac * fcd), nRel = -N / (ac * fcd);
    const double a = 1 / (1 + 0.2 * phiEf);
    const bool slender =
        l0 > 0 && nRel > 0 && l0 / (h / std::sqrt(12.0)) > 20 * a * std::sqrt(1 + 2 * omega) * 0.7 / std::sqrt(nRel);
    const double c = slender ? 0.1 * -N * l0 * l0 : 0;
    return sign * (mirrored.Capacity(N, c) - std::max(-N, 0.0) * l0 / 400);
  }
  // The compression under which the first-order capacity falls to N e0 (e0 = 20 mm; none without length).
  double AxialCapacity() const {
    double lo = -(b * h * fcd + (asLow + asHigh) * (kEs * -epsC2 - fcd)) * 1.001, hi = 0;
    for (int i = 0; i < 50; ++i) {
      const double mid = (lo + hi) / 2;
      (Carries(mid) ? hi : lo) = mid;
    }
    return hi;
  }
  // A compression N carries the smallest moment of either sign (N e0 with a
  // length, else none) with both signs: the diagram of unequal faces starts at the weaker.
  bool Carries(double N) const {
    if (l0 > 0) return FirstOrderCapacity(N, 1) >= -N * 20 && -FirstOrderCapacity(N, -1) >= -N * 20;
    // A plane of zero moment at N within the limits: its curvature by bisection on the moment.
    double lo = -2e-5, hi = 2e-5;
    bool within = false;
    for (int i = 0; i < 80; ++i) {
      const double mid = (lo + hi) / 2;
      (Moment(N, mid, within) > 0 ? hi : lo) = mid;
    }
    Moment(N, (lo + hi) / 2, within);
    return within;
  }
};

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

TEST(ColumnEngine, SearchesAnswerAValueThatSolvedNextToOneThatFails) {
  // Within 0.05 % above each answer lies a value that fails: moments at
  // compression (slender and not), none and tension, both signs of unequal
  // faces, and the axial capacity.
  for (const int barsA : {4, 2}) {
    SCOPED_TRACE(barsA);
    SquareColumn c(3000, BET_ANNEX_RECOMMENDED, barsA, 4);
    BetColumnEngine engine(*c.material, c.laws, c.section);
    for (const float sign : {1.0f, -1.0f})
      for (const float n : {-2.5e6f, -1.0e6f, 0.0f, 3.0e5f}) {
        SCOPED_TRACE(testing::Message() << sign << " " << n);
        float m = 0;
        ASSERT_EQ(engine.FindMomentCapacity(0.0f, n, sign, m), 0);
        EXPECT_GT(m * sign, 1.0e7f);
        EXPECT_EQ(engine.SolveStrainState(true, true, m, n, 0, 0, 0, true), 0);
        EXPECT_NE(engine.SolveStrainState(true, true, m * 1.0005f, n, 0, 0, 0, true), 0);
      }
    float nmax = 0;
    ASSERT_EQ(engine.FindAxialCapacity(0.0f, 1.0f, nmax), 0);
    EXPECT_EQ(engine.SolveStrainState(true, true, 1.0f, nmax, 0, 0, 0, true), 0);
    EXPECT_NE(engine.SolveStrainState(true, true, 1.0f, nmax * 1.0005f, 0, 0, 0, true), 0);
  }
}

TEST(ColumnEngine, NMDiagramFromTheAxialCapacityToPureBending) {
  SquareColumn c(3000);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  std::vector<BetColumnNMPoint> points;
  ASSERT_EQ(engine.BuildNMDiagram(0.0f, points), 1);
  ASSERT_EQ(points.size(), 21u);  // equal faces: no negative branch, and no point missing
  float nmax = 0;
  ASSERT_EQ(engine.FindAxialCapacity(0.0f, 1.0f, nmax), 0);
  // The first point at the axial capacity itself (to the precision of the
  // second-order iteration that decides the search's answer there).
  EXPECT_NEAR(points.front().n / nmax, 1.0, 3e-4);
  const double squash = 160000 * 20.0 + 8 * kA20 * (kEs * 0.002 - 20.0);
  EXPECT_LT(-points.front().n, squash);
  EXPECT_GT(-points.front().n, 0.6 * squash);
  EXPECT_EQ(points.back().n, 0.0f);
  EXPECT_NEAR(points.back().mrd / HandPureBendingMRd(20.0), 1.0, 0.001);
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_GT(points[i].n, points[i - 1].n);  // from the axial capacity towards 0
    EXPECT_GT(points[i].mrd, 0.0f);
  }
  // Near balance the section carries more moment than in pure bending.
  float largest = 0;
  for (const BetColumnNMPoint& p : points) largest = std::max(largest, p.mrd);
  EXPECT_GT(largest, 1.3f * points.back().mrd);
}

TEST(ColumnEngine, NMPointsLieOnTheStrainCompatibilityCapacity) {
  // Every point of the diagram solves from a cold start at its own N and M,
  // lies on the capacity of the independent solution, and agrees with the
  // moment search at its N; the first point is the axial capacity. The
  // engine's 40 strips stand within -7.5e-4 and +1.8e-4 of the exact
  // integral here, hence the bounds -1e-3 and +2e-4. The search answers
  // within 1e-4 below a moment that fails, and a solve lands within 1e-6 of
  // strain of the limits; a point whose cold solve lands beyond them steps
  // back by 4e-5, 8e-5 ... : 5e-4 where a strain limit bounds the moment.
  // Where the second-order moment bounds it (the slender upper points), the
  // search's solves decide M2 only to the 0.5 % of their iteration, so 2e-3
  // there (the walk lands on the fixed point, which the hand solution checks).
  // Steel flat or class A, equal and unequal faces, slender or not, and
  // creep, whose phi_ef = phi / 2 stretches the parabola-rectangle: with phi 2
  // the strains of the law grow by eps_cc = fcd / (1.05 Ecm) phi_nl, phi_nl =
  // 1 x exp(1.5 (20 / 30 - 0.45)) = 1.384 (EN 3.1.4(4) at sigma = fcd).
  struct Case {
    const char* name;
    int barsA;
    float l0, phi;
    bool classA;
  };
  for (const Case k : {Case{"4 + 4", 4, 3000, 0, false}, Case{"2 + 4", 2, 3000, 0, false},
                       Case{"4 + 4 class A", 4, 0, 0, true}, Case{"4 + 4 class A, 3 m", 4, 3000, 0, true},
                       Case{"2 + 4 class A", 2, 0, 0, true}, Case{"4 + 4 creep", 4, 0, 2.0f, false}}) {
    SCOPED_TRACE(k.name);
    SquareColumn c(k.l0, BET_ANNEX_RECOMMENDED, k.barsA, 4, k.classA);
    BetColumnEngine engine(*c.material, c.laws, c.section);
    std::vector<BetColumnNMPoint> points;
    ASSERT_EQ(engine.BuildNMDiagram(k.phi, points), 1);
    ASSERT_EQ(points.size(), k.barsA == 4 ? 21u : 42u);
    const float phiEf = k.phi / 2;
    StrainCompatibility hand;
    hand.asHigh = k.barsA * kA20;
    hand.l0 = k.l0;
    hand.phiEf = phiEf;
    if (k.classA) hand.ClassA();
    if (k.phi > 0) {
      const double epsCc = -20.0 / (1.05 * c.material->m_ecm) * phiEf * std::exp(1.5 * (20.0 / 30 - 0.45));
      hand.epsC2 += epsCc;
      hand.epsCu2 += epsCc;
    }
    const double nmax = hand.AxialCapacity();
    EXPECT_NEAR(points[0].n / nmax, 1.0, 5e-4);
    EXPECT_GE(points[0].n, nmax * (1 + 1e-4));
    EXPECT_NEAR(points[0].n, points[points.size() - 21].n, 1.0f);
    for (size_t i = 0; i < points.size(); ++i) {
      const BetColumnNMPoint& p = points[i];
      const float sign = i < 21 ? 1.0f : -1.0f;
      SCOPED_TRACE(testing::Message() << "N " << p.n << " M " << p.mrd);
      EXPECT_EQ(engine.SolveStrainState(true, true, p.mrd, p.n, 0, 0, phiEf, true), 0);
      // Below N e0 a first-order moment counts as N e0.
      const double m1 = sign > 0 ? std::max(p.mrd, p.me0) : std::min(p.mrd, -p.me0);
      if (i % 21 == 0 && k.l0 == 0) continue;  // the squash load carries no moment
      const double capacity = hand.FirstOrderCapacity(p.n, sign);
      EXPECT_LE(m1 / capacity, 1 + 2e-4);
      EXPECT_GE(m1 / capacity, 1 - 1e-3);
      if (i % 21 == 0) continue;  // the axial capacity's moment is N e0 itself
      float searched = 0;
      ASSERT_EQ(engine.FindMomentCapacity(phiEf, p.n, sign, searched), 0);
      EXPECT_NEAR(p.mrd / searched, 1.0, p.m2 > 0 ? 2e-3 : 5e-4);
    }
  }
  // The hand point of pure bending.
  StrainCompatibility exact;
  EXPECT_NEAR(exact.FirstOrderCapacity(0.0, 1.0) / 173.6e6, 1.0, 0.0005);
  EXPECT_NEAR(exact.FirstOrderCapacity(0.0, 1.0) / HandPureBendingMRd(20.0), 1.0, 1e-6);
  exact.l0 = 0;
  EXPECT_NEAR(exact.AxialCapacity() / -4155e3, 1.0, 0.001);
}

TEST(ColumnEngine, NMDiagramWalkGivesThePointsOfTheCapacitySearches) {
  // The diagram walks the strain planes; each point is what the moment search
  // finds at its axial force, and solves there from a cold start. Where a
  // strain limit bounds the moment the two agree to 5e-4: the search answers
  // within 1e-4 below where its solves start to fail, the walk keeps 2e-5
  // below its plane at the limit and steps back further where a cold solve
  // lands beyond the limits (near pure bending the last per mille of strain
  // adds almost no moment). Where the second-order moment bounds it (the slender upper points), the search is
  // only as precise as the iteration that decides each solve (0.5 % of M2);
  // the walk lands on the fixed point, which the strain-compatibility test
  // above checks to 0.1 %.
  struct Case {
    const char* name;
    int barsA;
    float l0, phi;
    bool ring;
  };
  for (const Case k : {Case{"4 + 4", 4, 3000, 0, false}, Case{"2 + 4", 2, 3000, 0, false},
                       Case{"short, creep", 4, 0, 2.0f, false}, Case{"ring 8", 0, 3000, 0, true}}) {
    SCOPED_TRACE(k.name);
    SquareColumn c(k.l0, BET_ANNEX_RECOMMENDED, k.barsA, 4);
    if (k.ring) {
      BetCircleStrips(400, 0, c.section.section.strips);
      c.section.section.area = static_cast<float>(std::numbers::pi * 200 * 200);
      c.section.section.secondMoment = static_cast<float>(std::numbers::pi * std::pow(400.0, 4) / 64);
      c.section.faceB = BetRingLayers(400, 50, 8, 20);
      c.section.faceA.clear();
      c.section.circle = true;
      c.section.webWidth = c.section.section.area / 400;
    }
    BetColumnEngine engine(*c.material, c.laws, c.section);
    std::vector<BetColumnNMPoint> points;
    const int solves = engine.GetSolveCount();
    ASSERT_EQ(engine.BuildNMDiagram(k.phi, points), 1);
    // Walked, not searched (a search solves ten times or more): the axial
    // capacity and each point's check from a cold start, and a step back here and there.
    if (k.phi == 0) {
      EXPECT_LE(engine.GetSolveCount() - solves, static_cast<int>(points.size() * 3 / 2) + 2);
    }
    ASSERT_EQ(points.size(), k.barsA == 2 ? 42u : 21u);
    const float phiEf = k.phi / 2;
    for (size_t i = 0; i < points.size(); ++i) {
      const BetColumnNMPoint& p = points[i];
      SCOPED_TRACE(testing::Message() << "N " << p.n << " M " << p.mrd);
      EXPECT_EQ(engine.SolveStrainState(true, true, p.mrd, p.n, 0, 0, phiEf, true), 0);
      const float sign = i < 21 ? 1.0f : -1.0f;
      // A column without length has no moment at its squash load, below where the search ends.
      if (std::fabs(p.mrd) < 1e6f) continue;
      float searched = 0;
      ASSERT_EQ(engine.FindMomentCapacity(phiEf, p.n, sign, searched), 0);
      EXPECT_NEAR(p.mrd / searched, 1.0, p.m2 > 0 ? 3e-3 : 5e-4);
      EXPECT_NEAR(p.designMoment, sign * (std::fabs(p.mrd) + engine.GetMi()) + sign * p.m2,
                  1e-6 * std::fabs(p.mrd) + 1);
      EXPECT_GT(p.curvature, 0.0f);
    }
  }
}

// A circular column D 400, Ø20 bars at 60 mm from the outline (r = 140),
// C25/30 under the Norwegian annex (fcd = 0.85 x 25 / 1.5 = 14.17), steel
// without hardening, no length: the moment capacity at N is that of the
// weaker of the ring's two symmetric orientations (a bar in the plane of
// bending, or two bars beside it), against the fibre solution of
// tests/slabs/ring_fibres.h. Which orientation is weaker changes with N:
// 8 bars at N = -275 kN give 141.17 kNm with a bar at the extreme fibre and
// 143.39 turned; at -1000 kN 142.19 and 141.51; at -2612 kN 22.39 and 22.58.
// A ring spread evenly round the circle (a sixth of the bars at each extreme
// fibre) gave 146.5 and 23.9.
TEST(ColumnEngine, RingOfBarsTakesItsWeakerOrientation) {
  MaterialDocument doc;
  CBMatEuroRec* material = doc.AddMaterial(4, BET_ANNEX_NORWEGIAN);
  material->m_ftk = material->m_fyk;
  ASSERT_NEAR(material->m_fcd, 0.85 * 25 / 1.5, 1e-3);
  BetMaterialLaws laws(*material);
  ringfix::RingFibres hand;
  hand.epsUd = material->m_epsUd / 1000.0;
  struct Case {
    int bars;
    double nKN;
  };
  std::vector<Case> cases;
  for (int bars : {4, 6, 8, 12})
    for (double n : {-2000.0, -1000.0, -275.0, 0.0}) cases.push_back({bars, n});
  cases.push_back({8, -2612.0});
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.bars << " bars, N " << c.nKN);
    BetColumnSection section;
    BetCircleStrips(400, 0, section.section.strips);
    const BetSectionValues v = BetCircleValues(400, 0);
    section.section.area = v.area;
    section.section.secondMoment = v.secondMoment;
    section.section.centroidLevel = v.centroidLevel;
    section.circle = true;
    section.webWidth = v.area / 400;
    const float bar = static_cast<float>(kA20);
    section.faceB = BetRingBars(400, 60, c.bars, bar, 0.0f);
    section.ringTurned = BetRingBars(400, 60, c.bars, bar, 0.5f);
    BetColumnEngine engine(*material, laws, section);
    hand.bars = c.bars;
    const double expected = hand.WeakerCapacity(c.nKN * 1e3);
    float m = 0;
    ASSERT_EQ(engine.FindMomentCapacity(0.0f, static_cast<float>(c.nKN * 1e3), 1.0f, m), 0);
    EXPECT_NEAR(m / expected, 1.0, 2e-3) << "hand " << expected / 1e6 << " kNm, engine " << m / 1e6;
  }
  // The worked values above.
  hand.bars = 8;
  EXPECT_NEAR(hand.Capacity(-275e3) / 1e6, 141.17, 0.01);
  EXPECT_NEAR(hand.WeakerCapacity(-275e3) / 1e6, 141.17, 0.01);
  EXPECT_NEAR(hand.WeakerCapacity(-2612e3) / 1e6, 22.39, 0.01);
}

// Seeded rings over what the column form takes (D, bar count, diameter,
// cover) and axial forces from a heavy compression to a tension, against the
// fibre solution's weaker orientation.
TEST(ColumnEngine, SeededRingsAgainstTheFibreSolution) {
  MaterialDocument doc;
  CBMatEuroRec* material = doc.AddMaterial(4, BET_ANNEX_NORWEGIAN);
  material->m_ftk = material->m_fyk;
  BetMaterialLaws laws(*material);
  std::mt19937 random(2026);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  for (int sample = 0; sample < 8; ++sample) {
    const double D = uniform(250, 800), phi = std::round(uniform(12, 32)), cover = std::round(uniform(25, 60));
    const int bars = std::uniform_int_distribution<int>(4, 16)(random);
    ringfix::RingFibres hand;
    hand.D = D;
    hand.edge = cover + phi / 2;
    hand.bars = bars;
    hand.barArea = std::numbers::pi / 4 * phi * phi;
    hand.epsUd = material->m_epsUd / 1000.0;
    const double squash = std::numbers::pi / 4 * D * D * hand.fcd + bars * hand.barArea * kFyd;
    const double n = -uniform(-0.1, 0.7) * squash;
    SCOPED_TRACE(testing::Message() << "D " << D << ", " << bars << " Ø" << phi << " at " << cover << ", N " << n);
    BetColumnSection section;
    BetCircleStrips(static_cast<float>(D), 0, section.section.strips);
    const BetSectionValues v = BetCircleValues(static_cast<float>(D), 0);
    section.section.area = v.area;
    section.section.secondMoment = v.secondMoment;
    section.section.centroidLevel = v.centroidLevel;
    section.circle = true;
    section.webWidth = v.area / static_cast<float>(D);
    const float edge = static_cast<float>(hand.edge), area = static_cast<float>(hand.barArea);
    section.faceB = BetRingBars(static_cast<float>(D), edge, bars, area, 0.0f);
    section.ringTurned = BetRingBars(static_cast<float>(D), edge, bars, area, 0.5f);
    BetColumnEngine engine(*material, laws, section);
    float m = 0;
    ASSERT_EQ(engine.FindMomentCapacity(0.0f, static_cast<float>(n), 1.0f, m), 0);
    const double expected = hand.WeakerCapacity(n);
    EXPECT_NEAR(m, expected, 3e-3 * expected + 2e5);
  }
}

TEST(ColumnEngine, StiffnessCurveLevelsAndSecantStiffness) {
  SquareColumn c(3000);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  std::vector<BetColumnStiffnessPoint> points;
  ASSERT_EQ(engine.CalcNominalStiffness(0.0f, points), 1);
  ASSERT_FALSE(points.empty());
  // The uncracked stiffness bounds every secant stiffness: Ecm (I + (n - 1) Is).
  const double ei =
      c.material->m_ecm * (400.0 * std::pow(400.0, 3) / 12 + 8 * kA20 * 150 * 150 * (kEs / c.material->m_ecm - 1));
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

// A strength of almost nothing gives an axial capacity of almost nothing: the
// stiffness curve's step beside N stagnates (or runs away from 0), and only the
// count of levels ends the walk.
TEST(ColumnEngine, ATinyStrengthEndsTheStiffnessCurveAtItsLevelCount) {
  for (float fcd : {1e-30f, 1e-12f}) {
    SquareColumn c(3000);
    c.material->m_fcd = fcd;
    BetColumnEngine engine(*c.material, c.laws, c.section);
    std::vector<BetColumnStiffnessPoint> curve;
    engine.CalcNominalStiffness(0.0f, curve);
    EXPECT_LE(curve.size(), static_cast<size_t>(kBetColumnStiffnessLevels * kBetColumnCurvePoints)) << fcd;
  }
}

TEST(ColumnEngine, ASectionWithoutBarsHasNoDiagram) {
  // Neither the walk nor the searches it falls back on find a state.
  SquareColumn c(3000, BET_ANNEX_RECOMMENDED, 0, 0);
  BetColumnEngine engine(*c.material, c.laws, c.section);
  std::vector<BetColumnNMPoint> points{{}};
  EXPECT_EQ(engine.BuildNMDiagram(0.0f, points), 0);
  EXPECT_TRUE(points.empty());
  EXPECT_FALSE(engine.GetSolver().IsBound());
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
