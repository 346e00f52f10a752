// The strain-state solver: moment capacity against the parabola-rectangle
// hand value, the statuses of a section without usable tension steel, the
// service strain state against a cracked elastic hand value, and the guards
// against a section without stiffness. Hand values come from EN 1992-1-1
// 3.1.7 (parabola-rectangle: alpha = 17/21, beta = 99/238 for n = 2,
// eps_c2 = 2 ‰, eps_cu2 = 3.5 ‰).
#include "engine/concrete/strain_solver.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "tests/concrete/material_fixture.h"

namespace {

using matfix::MaterialDocument;

constexpr float kBarArea20 = static_cast<float>(std::numbers::pi * 100.0);  // Ø20

// The strips and section values of a rectangle b x h.
BetSolverSection RectangleSection(float b, float h) {
  BetSolverSection section;
  BetRectangleStrips(b, h, section.strips);
  const BetSectionValues values = BetRectangleValues(b, h);
  section.area = values.area;
  section.secondMoment = values.secondMoment;
  section.centroidLevel = values.centroidLevel;
  return section;
}

// A rectangle b x h of C30/37 and its laws; the steel may have a flat top branch.
struct Rectangle {
  explicit Rectangle(int annex = BET_ANNEX_RECOMMENDED, bool flatSteel = true, float b = 300, float h = 600)
      : material(doc.AddMaterial(5, annex)), laws(*material), section(RectangleSection(b, h)) {
    if (flatSteel) material->m_ftk = material->m_fyk;
  }
  BetSolverBinding Bind(BetSolverLayers* bottom, BetSolverLayers* top = nullptr) {
    return {.laws = &laws, .section = &section, .bottom = bottom, .top = top, .extra = nullptr};
  }

  MaterialDocument doc;
  CBMatEuroRec* material;
  BetMaterialLaws laws;
  BetSolverSection section;
};

// MRd of a singly reinforced rectangle with the parabola-rectangle block.
double HandMRd(double b, double d, double as, double fcd, double fyd) {
  const double alpha = 17.0 / 21.0, beta = 99.0 / 238.0;
  const double x = as * fyd / (alpha * b * fcd);
  return as * fyd * (d - beta * x);
}

}  // namespace

// ---------------------------------------------------------------------------
// Moment capacity

TEST(MomentCapacity, RectangleWithThreeBarsMatchesTheParabolaRectangleHandValue) {
  struct Row {
    int annex;
    double fcd;
    double expectedKNm;  // worked out by hand
  };
  for (const Row row : {Row{BET_ANNEX_RECOMMENDED, 20.0, 211.0}, Row{BET_ANNEX_NORWEGIAN, 17.0, 208.5}}) {
    SCOPED_TRACE(row.annex);
    Rectangle r(row.annex);
    BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 3 * kBarArea20}};
    const BetSolverBinding binding = r.Bind(&bottom);

    const double hand = HandMRd(300, 550, 3 * kBarArea20, row.fcd, 500.0 / 1.15);
    EXPECT_NEAR(hand / 1e6, row.expectedKNm, 0.3);

    CBTToynTvxRec solver;
    float mrd = 0;
    unsigned warnings = 1;
    ASSERT_EQ(BetComputeMomentCapacity(solver, binding, -100e6f, mrd, warnings), 0);
    EXPECT_NEAR(-mrd, hand, 0.01 * hand);
    EXPECT_EQ(warnings, 0u);  // the steel yields well beyond 2 fyd/Es
    EXPECT_FALSE(solver.IsBound());
  }
}

TEST(MomentCapacity, TheSignOfTheMomentChoosesTheCompressedEdge) {
  Rectangle r;
  // The same bars near either face: the capacity is the same with the opposite sign.
  BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 3 * kBarArea20}};
  BetSolverLayers top{{.level = 550, .edgeDistance = 50, .area = 3 * kBarArea20}};
  BetSolverLayers none;
  CBTToynTvxRec solver;
  float sagging = 0, hogging = 0;
  unsigned warnings = 0;
  ASSERT_EQ(BetComputeMomentCapacity(solver, r.Bind(&bottom, &none), -1e6f, sagging, warnings), 0);
  ASSERT_EQ(BetComputeMomentCapacity(solver, r.Bind(&none, &top), 1e6f, hogging, warnings), 0);
  EXPECT_LT(sagging, 0.0f);
  EXPECT_NEAR(hogging, -sagging, 0.005 * hogging);
}

TEST(MomentCapacity, AZeroMomentCompressesTheTop) {
  Rectangle r;
  BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 3 * kBarArea20}};
  CBTToynTvxRec solver;
  ASSERT_EQ(solver.Init(r.Bind(&bottom), 0, true, 0, 0, 0, 0, CBTToynTvxRec::modeLimits, 0, 2), 0);
  EXPECT_TRUE(solver.IsTopCompressed());
  EXPECT_NEAR(solver.GetCompressionEdgeStrain(false), -0.0035, 1e-6);  // the top edge at eps_cu
  solver.Release();
  float mrd = 0;
  unsigned warnings = 0;
  ASSERT_EQ(BetComputeMomentCapacity(solver, r.Bind(&bottom), 0.0f, mrd, warnings), 0);
  EXPECT_NEAR(mrd / 1e6, -211.0, 2.2);
}

// ---------------------------------------------------------------------------
// Statuses before any iteration

TEST(SolverStatuses, MissingOrMisplacedTensionSteel) {
  Rectangle r(BET_ANNEX_RECOMMENDED, false);
  BetSolverLayers none;
  BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 942}};
  BetSolverLayers low{{.level = 8, .edgeDistance = 8, .area = 942}};
  BetSolverLayers top{{.level = 550, .edgeDistance = 50, .area = 942}};
  struct Row {
    const char* what;
    BetSolverLayers* bottom;
    BetSolverLayers* top;
    float moment;
    int status;
  };
  const Row rows[] = {
      {"no layers, top compressed", &none, nullptr, -1e6f, BET_STATUS_NO_TENSION_STEEL},
      {"no layers, zero moment", &none, &top, 0.0f, BET_STATUS_NO_TENSION_STEEL},
      {"empty top list, bottom compressed", &bottom, &none, 1e6f, BET_STATUS_NO_TENSION_STEEL},
      {"no bottom list layers and no top list", &none, nullptr, 1e6f, BET_STATUS_NO_TENSION_STEEL},
      {"bottom bars 8 mm above the edge", &low, nullptr, -1e6f, BET_STATUS_STEEL_OUTSIDE},
      {"bottom bars 8 mm above the edge, top in tension", &low, &top, 1e6f, BET_STATUS_STEEL_OUTSIDE},
      {"a sound section", &bottom, &top, -1e6f, BET_STATUS_OK},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CBTToynTvxRec solver;
    float mrd = 0;
    unsigned warnings = 0;
    EXPECT_EQ(BetComputeMomentCapacity(solver, r.Bind(row.bottom, row.top), row.moment, mrd, warnings), row.status);
    EXPECT_EQ(BetComputeStrainState(solver, r.Bind(row.bottom, row.top), row.moment, 0, false, 0, 0), row.status);
  }
}

TEST(SolverStatuses, ASinglyReinforcedSectionUnderTheOppositeMomentMirrorsItsLayerAndBoundsTheEdge) {
  Rectangle r(BET_ANNEX_RECOMMENDED, false);
  BetSolverLayers none;
  BetSolverLayers top{{.level = 550, .edgeDistance = 50, .area = 942}};
  CBTToynTvxRec solver;
  ASSERT_EQ(solver.Init(r.Bind(&none, &top), 0, true, 1e6f, 0, 0, 0, CBTToynTvxRec::modeLimits, 0, 2), 0);
  EXPECT_FLOAT_EQ(solver.GetBottomLayerLevel(), 50.0f);
  EXPECT_FLOAT_EQ(solver.GetTopLayerLevel(), 550.0f);
  // The plane through eps_su at the steel and zero at the centre of the bottom strip (7.5 mm).
  const double epsSu = solver.GetSteelLimit();
  EXPECT_NEAR(solver.GetEdgeBound(), -(epsSu * 7.5 / (550.0 - 7.5)) - 1e-5, 1e-7);
}

// ---------------------------------------------------------------------------
// Strain state under a service moment

TEST(StrainState, ServiceMomentOnACrackedRectangleMatchesTheTransformedSection) {
  Rectangle r(BET_ANNEX_RECOMMENDED, false);
  BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 3 * kBarArea20}};
  CBTToynTvxRec solver;
  // Characteristic values, no creep: the parabola starts with E = 2 fck / eps_c2 = 30000.
  ASSERT_EQ(BetComputeStrainState(solver, r.Bind(&bottom), -50e6f, 0.0f, false, 0.0f, 0.0f), 0);
  // Cracked transformed section, n = 200000/30000: x = 132.3 mm, Icr = 1.328e9 mm^4,
  // sigma_s = n M (d - x)/Icr = 104.9 MPa (the steel stress hardly depends on the concrete's curvature).
  const double n = 200000.0 / 30000.0, as = 3 * kBarArea20, d = 550, b = 300;
  const double rho = as / (b * d);
  const double k = std::sqrt(2 * n * rho + n * n * rho * rho) - n * rho;
  const double x = k * d;
  const double icr = b * x * x * x / 3 + n * as * (d - x) * (d - x);
  const double sigmaS = n * 50e6 * (d - x) / icr;
  EXPECT_NEAR(sigmaS, 104.9, 0.2);
  EXPECT_NEAR(bottom[0].storedStress, sigmaS, 0.02 * sigmaS);
  EXPECT_TRUE(solver.IsTopCompressed());
  EXPECT_LT(solver.GetCompressionEdgeStrain(false), 0.0f);
  EXPECT_NEAR(solver.GetTensionSteelStrain(false), sigmaS / 200000.0, 0.02 * sigmaS / 200000.0);
  EXPECT_FALSE(solver.IsBound());
}

// The most compressive stress is that of the extreme fibre, not of the
// centre of the outermost strip (0.0125 h inside it). 300 x 500, d 450,
// 3 Ø20, C30/37 characteristic parabola (fck 30, eps_c2 2 per mille), 100 kNm,
// integrated exactly by hand: x = 122.2 mm, eps_c = -0.484 per mille,
// sigma_c = -12.77 MPa at the edge (the strip centre 6.25 mm in: -12.20).
// The same total moment as a long-term and an additional part without creep
// gives the same state.
TEST(StrainState, TheConcreteStressIsThatOfTheExtremeFibre) {
  struct Row {
    const char* what;
    float m1, m2;
  };
  for (const Row row : {Row{"one moment", -100e6f, 0.0f}, Row{"long-term and additional", -60e6f, -40e6f}}) {
    SCOPED_TRACE(row.what);
    Rectangle r(BET_ANNEX_RECOMMENDED, false, 300, 500);
    BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 3 * kBarArea20}};
    CBTToynTvxRec solver;
    ASSERT_EQ(BetComputeStrainState(solver, r.Bind(&bottom), row.m1, row.m2, false, 0.0f, 0.0f), 0);
    EXPECT_NEAR(solver.GetMinConcreteStress(), -12.77, 0.01 * 12.77);
    EXPECT_NEAR(solver.GetCompressionEdgeStrain(false), -0.000484, 0.01 * 0.000484);
    EXPECT_NEAR(solver.GetMaxSteelStress(), 259.8, 0.01 * 259.8);
  }
}

// Under a long-term moment with creep the extreme fibre takes its own creep
// strain, not that of its strip's centre. The same 300 x 500 section, 100 kNm
// long-term, phi = 2, worked by hand by integrating over the depth:
// long-term law the parabola with eps_c2 shifted by -fck / (1.05 Ecm) phi
// e^(1.5 x 0.55) = -3.97 per mille (Ecm = 22000 x 3.8^0.3 = 32837): x =
// 186.6 mm, eps = -0.972 per mille and sigma = -8.97 MPa at the edge, whose
// creep strain is sigma phi / (1.05 Ecm) = -0.520 per mille (|sigma| below
// 0.45 fck, so linear). The total state under the
// short-term parabola at the strain less each fibre's creep: eps = -0.8905
// per mille at the edge, sigma = -fck (1 - (1 - (eps - eps_cr) / eps_c2)^2)
// = -10.08 MPa (with the creep of the strip's centre -10.47).
TEST(StrainState, TheLongTermStressOfTheExtremeFibreUsesItsOwnCreep) {
  Rectangle r(BET_ANNEX_RECOMMENDED, false, 300, 500);
  BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 3 * kBarArea20}};
  CBTToynTvxRec solver;
  ASSERT_EQ(BetComputeStrainState(solver, r.Bind(&bottom), -100e6f, 0.0f, false, 2.0f, 0.0f), 0);
  EXPECT_NEAR(solver.GetMinConcreteStress(), -10.08, 0.01 * 10.08);
  EXPECT_NEAR(solver.GetCompressionEdgeStrain(false), -0.0008905, 0.01 * 0.0008905);
  EXPECT_NEAR(solver.GetMaxSteelStress(), 269.2, 0.01 * 269.2);
}

// ---------------------------------------------------------------------------
// The serviceability checks' concrete: linear elastic, no tension

namespace {

// The material's laws without the inline parabola: every strip and the
// extreme fibres go through ConcreteStress, as under a fitted creep curve.
class GeneralPathLaws : public BetMaterialLaws {
 public:
  using BetMaterialLaws::BetMaterialLaws;
  bool PlainConcreteLaw(float, bool, int, BetParabolaLaw&) override { return false; }
};

}  // namespace

// The stresses of EN 1992-1-1 7.2 are those of the linear-elastic cracked
// section. 300 x 500, d = 450, 3 Ø20 (As = 942.5 mm2), C30/37: Ecm = 22000 x
// 3.8^0.3 = 32837 MPa, Es = 200000. With alpha_e = Es / E, rho = As / (b d) =
// 0.006981: x = d (sqrt((alpha_e rho)^2 + 2 alpha_e rho) - alpha_e rho),
// z = d - x/3, sigma_c = 2 M / (b x z), sigma_s = M / (As z), edge strain
// sigma_c / E (with creep: the total strain, sigma_c (1 + phi) / Ecm).
//  - 100 kNm short-term: alpha_e = 6.091, x = 113.48, z = 412.17:
//    sigma_c = 14.25 MPa, sigma_s = 257.4 MPa, eps_c = 0.434 per mille.
//  - 100 kNm long-term, phi = 2: Ec,eff = Ecm / 3 = 10946, alpha_e = 18.27,
//    x = 177.03, z = 390.99: sigma_c = 9.632, sigma_s = 271.4, eps_c = 0.880.
//  - 60 kNm long-term (phi = 2) and 40 kNm short-term on top: every fibre
//    keeps the creep strain phi / (1 + phi) of its long-term strain (the long-
//    term state is the one above scaled by 0.6: 0.528 per mille at the edge,
//    x = 177.03) and takes sigma = Ecm (eps - eps_cr) <= 0; equilibrium of
//    that plane, integrated over the depth, gives eps_c = 0.708 per mille,
//    sigma_c = 32837 x (0.708 - 0.352) / 1000 = 11.68 MPa, sigma_s = 263.4.
// The parabola of the same section (the test above) gives 12.77 MPa where
// the elastic section gives 14.25.
TEST(ServiceabilityConcrete, TheCrackedSectionIsLinearElastic) {
  struct Row {
    const char* what;
    float m1, m2, phi;
    double sigmaC, sigmaS, edgeStrain;
  };
  const Row rows[] = {
      {"short-term", 0.0f, -100e6f, 0.0f, -14.25, 257.4, -0.434e-3},
      {"long-term", -100e6f, 0.0f, 2.0f, -9.632, 271.4, -0.880e-3},
      {"long-term and short-term on top", -60e6f, -40e6f, 2.0f, -11.68, 263.4, -0.708e-3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rectangle r(BET_ANNEX_RECOMMENDED, false, 300, 500);
    BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 3 * kBarArea20}};
    CBTToynTvxRec solver;
    {
      const BetElasticConcreteScope elastic(r.laws);
      ASSERT_EQ(BetComputeStrainState(solver, r.Bind(&bottom), row.m1, row.m2, false, row.phi, 0.0f), 0);
    }
    EXPECT_FALSE(r.laws.IsElasticConcrete()) << "the scope puts the law back";
    EXPECT_NEAR(solver.GetMinConcreteStress(), row.sigmaC, 0.01 * std::fabs(row.sigmaC));
    EXPECT_NEAR(solver.GetMaxSteelStress(), row.sigmaS, 0.01 * row.sigmaS);
    EXPECT_NEAR(solver.GetCompressionEdgeStrain(false), row.edgeStrain, 0.01 * std::fabs(row.edgeStrain));
  }
}

// The extreme fibre keeps its own creep strain whatever concrete law the
// strips take, also where the solver asks the laws for every stress instead
// of evaluating the inline parabola. Under 100 kNm long-term with phi = 2 the
// short-term run (here without further moment) takes the edge at its strain
// less its own creep strain. Parabola: -10.08 MPa (the hand value of the test
// above); elastic: -9.632 MPa (the long-term case above). With the creep of
// the outermost strip's centre (6.25 mm inside, 3.5 % less creep) the
// elastic edge would show Ecm (eps_c - 0.566 per mille) = -10.31 MPa.
TEST(StrainState, TheExtremeFibreKeepsItsOwnCreepUnderEveryLaw) {
  struct Row {
    const char* what;
    bool elastic;
    double sigmaC;
  };
  for (const Row row : {Row{"parabola", false, -10.08}, Row{"elastic", true, -9.632}}) {
    SCOPED_TRACE(row.what);
    Rectangle r(BET_ANNEX_RECOMMENDED, false, 300, 500);
    GeneralPathLaws laws(*r.material);
    laws.SetElasticConcrete(row.elastic);
    BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 3 * kBarArea20}};
    BetSolverBinding binding = r.Bind(&bottom);
    binding.laws = &laws;
    CBTToynTvxRec solver;
    ASSERT_EQ(BetComputeStrainState(solver, binding, -100e6f, 0.0f, false, 2.0f, 0.0f), 0);
    EXPECT_NEAR(solver.GetMinConcreteStress(), row.sigmaC, 0.01 * std::fabs(row.sigmaC));
  }
}

// ---------------------------------------------------------------------------
// Guards: a section without stiffness never stores NaN

TEST(SolverGuards, ASectionWithoutConcreteReportsTheSingularStatus) {
  Rectangle r;
  // Height, but no concrete and no second moment.
  r.section = {};
  r.section.strips.height = 600;
  r.section.centroidLevel = 300;
  BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 942}};
  CBTToynTvxRec solver;
  EXPECT_EQ(BetComputeStrainState(solver, r.Bind(&bottom), -50e6f, 0, false, 0, 0), BET_STATUS_SINGULAR);
  EXPECT_TRUE(std::isfinite(solver.GetCurvatureValue()));
  EXPECT_TRUE(std::isfinite(solver.GetReferenceStrain()));
  float mrd = 1.0f;
  unsigned warnings = 0;
  const int status = BetComputeMomentCapacity(solver, r.Bind(&bottom), -50e6f, mrd, warnings);
  EXPECT_NE(status, 0);
  EXPECT_FLOAT_EQ(mrd, 1.0f);  // not written
  EXPECT_TRUE(std::isfinite(solver.GetCurvatureValue()));
}

// ---------------------------------------------------------------------------
// The second run under small forces

namespace {

// Linear laws (concrete also in tension) whose stiffness vanishes in the
// short-term run when asked: the second run then cannot take a step.
class LinearLaws : public BetSectionLaws {
 public:
  void ApplyCreep(float, bool, float) override {}
  float ConcreteStrainLimit() override { return -0.0035f; }
  float MeanStrainLimit() override { return -0.002f; }
  float SteelStrainLimit() override { return 0.02f; }
  float ConcreteStress(float eps, float, bool, int loadKind, float& creep, float& stress) override {
    const float sigma = kEc * (loadKind == 1 ? eps - creep : eps);
    if (loadKind == 1) return sigma - stress;
    stress = sigma;
    creep = 0.0f;
    return sigma;
  }
  float ConcreteTangent(float, bool, int loadKind, float) override {
    return loadKind == 1 && singularLater ? 0.0f : kEc;
  }
  float SteelStress(float eps, bool) override { return 200000.0f * eps; }
  float SteelTangent(float, bool) override { return singularLater && shortTerm ? 0.0f : 200000.0f; }
  bool AllowsCompressionReinforcement() override { return true; }
  float ElasticModulus(bool) override { return kEc; }
  float TwiceYieldStrain() override { return 0.00435f; }

  static constexpr float kEc = 30000.0f;
  bool singularLater = false;
  bool shortTerm = false;
};

// Marks the short-term run for the steel law (the solver calls the concrete law with the load kind).
class ShortTermAwareLaws : public LinearLaws {
 public:
  float ConcreteTangent(float eps, bool design, int loadKind, float creep) override {
    shortTerm = loadKind == 1;
    return LinearLaws::ConcreteTangent(eps, design, loadKind, creep);
  }
};

}  // namespace

TEST(SolverStatuses, TheSecondRunUnderSmallForcesReportsItsOwnStatuses) {
  ShortTermAwareLaws laws;
  laws.singularLater = true;
  const BetSolverSection section = RectangleSection(300, 600);
  BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 942}};
  BetSolverLayers top{{.level = 550, .edgeDistance = 50, .area = 942}};
  const BetSolverBinding binding{.laws = &laws, .section = &section, .bottom = &bottom, .top = &top};
  struct Row {
    const char* what;
    float m1, m2;
    int status;
  };
  // Shrinkage -0.5 per mille: the bars hold the concrete back, so the compressed edge stays above the free strain.
  const Row rows[] = {
      {"small long-term moment, additional moment of the same size", -1e3f, -5e3f, BET_STATUS_SMALL_SINGULAR},
      {"additional moment ten times the long-term one or more", -1e3f, -1e6f, BET_STATUS_SINGULAR},
      {"no long-term moment", 0.0f, -5e3f, BET_STATUS_SINGULAR},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CBTToynTvxRec solver;
    EXPECT_EQ(BetComputeStrainState(solver, binding, row.m1, row.m2, false, 0.0f, -0.0005f), row.status);
    EXPECT_TRUE(solver.IsBound());  // left for the caller's strain-error handling
    EXPECT_TRUE(std::isfinite(solver.GetCurvatureValue()));
  }
  // The same section with stiffness in the second run converges.
  laws.singularLater = false;
  CBTToynTvxRec solver;
  EXPECT_EQ(BetComputeStrainState(solver, binding, -1e3f, -5e3f, false, 0.0f, -0.0005f), 0);
}

// A compressed layer displaces the concrete of the strip it lies in; a layer
// far outside the section lies in none, and its strip is not worked out by
// converting an out-of-range level to an index (undefined, and reported as
// such by the sanitizer build).
TEST(SolverGuards, ALayerFarOutsideTheSectionLiesInNoStrip) {
  LinearLaws laws;
  const BetSolverSection section = RectangleSection(300, 600);
  BetSolverLayers bottom{{.level = 50, .edgeDistance = 50, .area = 942}};
  BetSolverLayers top{{.level = 550, .edgeDistance = 50, .area = 942}};
  const BetSolverBinding binding{.laws = &laws, .section = &section, .bottom = &bottom, .top = &top};
  CBTToynTvxRec solver;
  ASSERT_EQ(solver.Init(binding, 0, false, -50e6f, 0, 0, 0, CBTToynTvxRec::modeElastic, 0, 2), 0);
  for (float level : {1e12f, 590.0f}) {
    SCOPED_TRACE(level);
    BetSolverLayer far{.level = level, .edgeDistance = 50, .area = 100};
    const float sigma = laws.SteelStress(solver.StrainAt(level, false), false);
    ASSERT_LT(sigma, 0.0f);
    int status = 0;
    const float force = solver.LayerForce(far, 0, status);
    EXPECT_TRUE(std::isfinite(force));
    if (level == 590.0f)
      EXPECT_LT(std::fabs(force), std::fabs(100 * sigma));  // strip 39's concrete taken off
    else
      EXPECT_FLOAT_EQ(force, 100 * sigma);
  }
}
