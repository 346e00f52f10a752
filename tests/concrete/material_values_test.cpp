// Material values at a section: creep coefficient, long-term modulus and
// shrinkage by EN 1992-1-1 Annex B and 3.1.4, the user's own values, and the
// creep curves the material takes from them. Expected values worked out by
// hand from the Annex B expressions.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/concrete/geometry_fixture.h"
#include "tests/concrete/material_fixture.h"
#include "framework/records/record_archive.h"
#include "tests/support/record_archive_util.h"

namespace {

using matfix::MaterialDocument;
constexpr DWORD kUserEdit = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

TEST(MaterialValues, CreepAndShrinkageOfC30AtRh40H0200T028) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5);
  matfix::SectionGeometry* g = d.AddGeometry(200);
  CBMatEUSnittRec* v = matfix::ValuesOf(g, m);
  ASSERT_NE(v, nullptr);
  // φRH = [1 + 0.6/(0.1 x 200^(1/3)) α1] α2 = 1.9365 with α1 0.9441, α2 0.9837;
  // β(fcm) = 16.8/√38 = 2.7253; β(t0) = 1/(0.1 + 28^0.2) = 0.4884.
  EXPECT_NEAR(v->m_creep, 2.578, 0.002);
  EXPECT_NEAR(v->m_longTermModulus, m->m_ec / (1.0 + v->m_creep), 0.5);
  // εcd = kh 0.85 x 0.85 (220 + 110 x 4) e^(-0.12 x 3.8) 1e-6 x 1.55 (1 - 0.4^3) = 438.5e-6,
  // εca = 2.5 (30 - 10) 1e-6 = 50e-6.
  EXPECT_NEAR(v->m_shrinkage, -0.4885, 0.0005);
}

TEST(MaterialValues, ShrinkageCoefficientKhByNotionalSize) {
  const struct {
    float h0, kh;
  } rows[] = {{50, 1.0f},   {100, 1.0f},   {150, 0.925f}, {200, 0.85f}, {250, 0.8f},
              {300, 0.75f}, {400, 0.725f}, {500, 0.7f},   {600, 0.7f}};
  for (const auto& row : rows) EXPECT_NEAR(CBMatEUSnittRec::ShrinkageKh(row.h0), row.kh, 1e-6) << row.h0;
}

TEST(MaterialValues, AlphaFactorsApplyAboveFcm35) {
  // fcm 33 (C25): α1 = α2 = 1, φ = [1 + 0.6/(0.1 h0^(1/3))] 16.8/√33 / (0.1 + 28^0.2).
  const double plain = (1 + 0.6 / (0.1 * std::cbrt(200.0))) * 16.8 / std::sqrt(33.0) / (0.1 + std::pow(28.0, 0.2));
  EXPECT_NEAR(CBMatEUSnittRec::CreepCoefficient(40, 200, 33, 28), plain, 1e-4);
  // fcm 43: α1 = (35/43)^0.7 = 0.866, α2 = (35/43)^0.2 = 0.960.
  const double alpha1 = std::pow(35.0 / 43.0, 0.7), alpha2 = std::pow(35.0 / 43.0, 0.2);
  EXPECT_NEAR(alpha1, 0.866, 0.001);
  const double strong =
      (1 + 0.6 / (0.1 * std::cbrt(200.0)) * alpha1) * alpha2 * 16.8 / std::sqrt(43.0) / (0.1 + std::pow(28.0, 0.2));
  EXPECT_NEAR(CBMatEUSnittRec::CreepCoefficient(40, 200, 43, 28), strong, 1e-4);
}

TEST(MaterialValues, NotionalSizeBelowOneCountsAsOne) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5);
  matfix::SectionGeometry* g = d.AddGeometry(0.2f);
  CBMatEUSnittRec* v = matfix::ValuesOf(g, m);
  EXPECT_FLOAT_EQ(v->GetNotionalSize(), 1.0f);
  EXPECT_NEAR(v->m_creep, m->GetLightweightCreepFactor() * CBMatEUSnittRec::CreepCoefficient(40, 1, 38, 28), 1e-4);
}

TEST(MaterialValues, UserCreepCoefficientStaysUntilAForcedRecomputation) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5);
  matfix::SectionGeometry* g = d.AddGeometry(200);
  CBMatEUSnittRec* v = matfix::ValuesOf(g, m);
  m->StoreFloat(30000.0f, CBMatTvxRec::colEc);
  v->SetFloat(2.0f, kUserEdit, nullptr, CBMatSniRec::colCreep);
  EXPECT_EQ(v->m_userValues, 1);
  // EcL = 30000 / (1 + 2); the material recomputed itself through γc and the user's values stayed.
  EXPECT_FLOAT_EQ(v->m_creep, 2.0f);
  EXPECT_NEAR(v->m_longTermModulus, 10000.0, 0.5);
  EXPECT_NEAR(m->m_ec, 32837.0, 1.0);
  // A change of the geometry, of the density or of γc keeps it.
  v->Compute(0);
  m->SetFloat(2300.0f, kUserEdit, nullptr, CBMatTvxRec::colRho);
  m->SetFloat(1.4f, kUserEdit, nullptr, CBMatTvxRec::colGammaC);
  EXPECT_FLOAT_EQ(v->m_creep, 2.0f);
  // RH, t0, fck, the strength class and the cement class force a recomputation.
  m->SetFloat(50.0f, kUserEdit, nullptr, CBMatTvxRec::colHumidity);
  EXPECT_EQ(v->m_userValues, 0);
  EXPECT_NEAR(v->m_creep, m->GetLightweightCreepFactor() * CBMatEUSnittRec::CreepCoefficient(50, 200, 38, 28), 1e-4);
  v->SetFloat(2.0f, kUserEdit, nullptr, CBMatSniRec::colCreep);
  m->SetInt(CBMatEuroRec::cementR, kUserEdit, nullptr, CBMatEuroRec::colCementClass);
  EXPECT_NE(v->m_creep, 2.0f);
}

TEST(MaterialValues, UserShrinkageAndCreepStayTogether) {
  // A shrinkage strain typed by the user, or one beside a typed creep
  // coefficient, is not worked out again by an unforced recomputation (a
  // change of the geometry); a forced one (RH) gives the Annex B value again,
  // -0.4885 per mille for h0 = 200 (see the geometry test below).
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5);
  matfix::SectionGeometry* g = d.AddGeometry(200);
  CBMatEUSnittRec* v = matfix::ValuesOf(g, m);
  v->SetFloat(0.0f, kUserEdit, nullptr, CBMatSniRec::colShrinkage);
  EXPECT_EQ(v->m_userValues, 1);
  v->Compute(0);
  EXPECT_EQ(v->m_shrinkage, 0.0f);
  m->SetFloat(50.0f, kUserEdit, nullptr, CBMatTvxRec::colHumidity);
  m->SetFloat(40.0f, kUserEdit, nullptr, CBMatTvxRec::colHumidity);
  EXPECT_EQ(v->m_userValues, 0);
  EXPECT_NEAR(v->m_shrinkage, -0.4885, 0.0005);
  // The user's creep coefficient keeps the shrinkage the user typed before it.
  v->SetFloat(-0.2f, kUserEdit, nullptr, CBMatSniRec::colShrinkage);
  v->SetFloat(0.0f, kUserEdit, nullptr, CBMatSniRec::colCreep);
  v->Compute(0);
  EXPECT_EQ(v->m_creep, 0.0f);
  EXPECT_FLOAT_EQ(v->m_shrinkage, -0.2f);
}

TEST(MaterialValues, BaseRulesWithoutEurocode) {
  // The base record by hand: RH 40, h0 200, t0 28, fck 30, ρ 2400:
  // φ = [1 + 0.6/(0.08 x 5.848)] 2.4/(28^0.18 + 0.1) 8.3/(√30 + 3) = 2.2825 x 1.3101 x 0.9792.
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5);
  matfix::SectionGeometry* g = d.AddGeometry(200);
  auto* v = new CBMatSniRec;
  g->GetListSlot(BET_LIST_SECTION_MATERIAL_VALUES)[0]->Append(v, 0, nullptr);
  v->StorePtr(m, CBMatSniRec::colMaterial);
  v->Compute(1);
  const double phi =
      (1 + 0.6 / (0.08 * std::cbrt(200.0))) * 2.4 / (std::pow(28.0, 0.18) + 0.1) * 8.3 / (std::sqrt(30.0) + 3);
  EXPECT_NEAR(v->m_creep, phi, 1e-4);
  EXPECT_NEAR(v->m_shrinkage, -0.55 * (1 - 0.064) * std::sqrt(25500.0 / (0.035 * 40000 + 25500)), 1e-5);
}

TEST(MaterialValues, EveryGeometryHoldsOneRecordPerMaterial) {
  MaterialDocument d;
  matfix::SectionGeometry* g[3] = {d.AddGeometry(100), d.AddGeometry(200), d.AddGeometry(300)};
  CBMatEuroRec* first = d.AddMaterial(5);
  CBMatEuroRec* second = d.AddMaterial(7);
  for (matfix::SectionGeometry* geometry : g) {
    EXPECT_EQ(geometry->GetListSlot(BET_LIST_SECTION_MATERIAL_VALUES)[0]->GetCount(), 2);
    // Computed at once, each for its own size and material.
    EXPECT_GT(matfix::ValuesOf(geometry, first)->m_creep, matfix::ValuesOf(geometry, second)->m_creep);
  }
  EXPECT_GT(matfix::ValuesOf(g[0], first)->m_creep, matfix::ValuesOf(g[2], first)->m_creep);
  // A material taken away leaves no record behind.
  d.run->materials->RemoveIndex(0, 0, nullptr);
  for (matfix::SectionGeometry* geometry : g) {
    EXPECT_EQ(geometry->GetListSlot(BET_LIST_SECTION_MATERIAL_VALUES)[0]->GetCount(), 1);
    EXPECT_NE(BetFindMaterialValues(geometry, second), nullptr);
  }
}

TEST(MaterialValues, CreepCurvesPassThroughTheCreptDiagram) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5);
  matfix::SectionGeometry* g = d.AddGeometry(200);
  CBMatEUSnittRec* v = matfix::ValuesOf(g, m);
  for (int curve : {1, 2})
    for (int design : {1, 0}) ASSERT_EQ(v->BuildCreepCurve(curve, design), 1) << curve << design;
  ASSERT_EQ(m->SetCreepCurves(v), 1);
  EXPECT_EQ(m->HasCreepCurves(v), 1);
  // At the peak strain of the diagram the curve gives the peak stress at the
  // total strain (load strain plus its creep strain).
  float creep = 0;
  int error = 0;
  const float phi = v->m_creep;
  const float peak = m->ConcreteStressDiagram(-0.002f, phi, 1, creep, error, 2);
  float fitted = 0;
  ASSERT_EQ(v->GetCreepCurve(2, 1)->Evaluate(-0.002f + creep, fitted), CTvxSpline::kDone);
  EXPECT_NEAR(fitted, peak, 0.05);
  EXPECT_NEAR(peak, -20.0, 1e-3);
  // The stress law under creep lies on the creep curve: softer than without creep.
  float stress = 0, ec = 0;
  const float withCreep = m->ConcreteStress(-0.002f, phi, 1, 0, ec, stress, error, 2, 0);
  EXPECT_EQ(error, 0);
  EXPECT_LT(withCreep, 0.0f);
  EXPECT_GT(withCreep, -20.0f);
  // A stored change forgets the curves.
  m->SetFloat(m->m_gammaC, TVX_SET_VALIDATE_AFTER, nullptr, CBMatTvxRec::colGammaC);
  EXPECT_EQ(m->HasCreepCurves(v), 0);
}

// The material's curves live in a material-values record: when the geometry
// goes, the material must not go on reading them.
TEST(MaterialValues, RemovingTheProvidingGeometryTakesTheCurvesAway) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5);
  matfix::SectionGeometry* g = d.AddGeometry(200);
  CBMatEUSnittRec* v = matfix::ValuesOf(g, m);
  ASSERT_EQ(m->RebuildCreepCurves(), 1);
  ASSERT_EQ(m->SetCreepCurves(v), 1);
  d.run->geometries->RemoveIndex(0, 0, nullptr);
  EXPECT_EQ(m->HasCreepCurves(v), 0);
  float creep = 0, stress = 0;
  int error = 0;
  EXPECT_NEAR(m->ConcreteStress(-0.001f, 2.0f, 1, 0, creep, stress, error, 2, 0), -9.56, 0.01);
}

// The concrete geometries hold the values of every material for their own
// notional size: a 300 x 600 rectangle has h0 = 2 A / u = 200, a 250 slab h0 = 250.
TEST(MaterialValues, ConcreteGeometriesComputeTheirValuesFromTheirNotionalSize) {
  geomfix::Document d;
  d.run->makeRecord = [](int listId) -> CTvxRecord* {
    return listId == TEK_LIST_MATERIALS ? new CBMatEuroRec : nullptr;
  };
  auto* rectangle = d.AddGeometry<CBRBjeTGTvxRec>();
  auto* material = d.Append(d.run->materials, new CBMatEuroRec);
  material->StoreInt(5, CBMatEuroRec::colStrengthClass);
  material->SetNationalAnnex(BET_ANNEX_RECOMMENDED, 0);
  auto* slab = d.AddGeometry<CBDekkTGTvxRec>();
  geomfix::UserSetFloat(slab, CBDekkTGTvxRec::colThickness, 250.0f);
  auto* onRectangle = DynamicDowncast<CBMatEUSnittRec>(BetFindMaterialValues(rectangle, material));
  auto* onSlab = DynamicDowncast<CBMatEUSnittRec>(BetFindMaterialValues(slab, material));
  ASSERT_NE(onRectangle, nullptr);
  ASSERT_NE(onSlab, nullptr);
  EXPECT_NEAR(onRectangle->GetNotionalSize(), 200.0, 1e-3);
  EXPECT_NEAR(onRectangle->m_creep, 2.578, 0.002);
  EXPECT_NEAR(onRectangle->m_shrinkage, -0.4885, 0.0005);
  EXPECT_NEAR(onSlab->m_creep, CBMatEUSnittRec::CreepCoefficient(40, 250, 38, 28), 1e-4);
  EXPECT_EQ(rectangle->GetMaterialValuesList()->GetCount(), 1);
  EXPECT_EQ(slab->GetMaterialValuesList()->GetCount(), 1);
}

// A geometry added after the material takes the values of its own notional
// size at once, not those of a size not yet worked out.
TEST(MaterialValues, ANewGeometryComputesItsValuesFromItsOwnSize) {
  geomfix::Document d;
  d.run->makeRecord = [](int listId) -> CTvxRecord* {
    return listId == TEK_LIST_MATERIALS ? new CBMatEuroRec : nullptr;
  };
  auto* material = d.Append(d.run->materials, new CBMatEuroRec);
  material->StoreInt(5, CBMatEuroRec::colStrengthClass);
  material->SetNationalAnnex(BET_ANNEX_RECOMMENDED, 0);
  auto* rectangle = d.AddGeometry<CBRBjeTGTvxRec>();
  auto* values = DynamicDowncast<CBMatEUSnittRec>(BetFindMaterialValues(rectangle, material));
  ASSERT_NE(values, nullptr);
  // The default rectangle's h0 = 2 Ac / u is 200 mm, as above: phi 2.578.
  EXPECT_NEAR(rectangle->GetNotionalSize(), 200.0, 1e-3);
  EXPECT_NEAR(values->m_creep, 2.578, 0.002);
  EXPECT_NEAR(values->m_shrinkage, -0.4885, 0.0005);
}

TEST(MaterialValues, UserFlagIsStoredFromVersion621) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5);
  CBMatEUSnittRec* v = matfix::ValuesOf(d.AddGeometry(200), m);
  tvxtest::DataVersionScope program(622);
  const struct {
    int version;
    bool loadable, userFlagStored;
  } rows[] = {{600, true, false}, {620, true, false}, {621, true, true}, {622, true, true}, {623, false, true}};
  for (const auto& row : rows) {
    d.doc.SetFileVersion(row.version);
    DWORD flags = 0;
    EXPECT_EQ(v->IsLoadableVersion(flags), row.loadable) << row.version;
    EXPECT_EQ((flags & TVX_LOAD_COLUMN_STORED) != 0, !row.userFlagStored) << row.version;
    EXPECT_EQ(v->IsColumnStored(CBMatSniRec::colUserValues), row.userFlagStored) << row.version;
    EXPECT_TRUE(v->IsColumnStored(CBMatSniRec::colCreep));
  }
}

// Under creep the stress of curve 2 comes from the creep curve, refined on
// the load strain (total strain less the creep strain of the stress). At the
// shifted peak eps_c2' = eps_c2 + creep strain of -f the load strain is eps_c2
// itself, so the stress reaches -f there and meets the plateau without a
// jump; the tangent is the slope of that stress (a difference quotient).
TEST(MaterialValues, CreepLawMeetsThePlateauAndItsTangentIsItsSlope) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5);
  matfix::SectionGeometry* g = d.AddGeometry(200);
  CBMatEUSnittRec* v = matfix::ValuesOf(g, m);
  for (int curve : {1, 2})
    for (int design : {1, 0}) ASSERT_EQ(v->BuildCreepCurve(curve, design), 1);
  ASSERT_EQ(m->SetCreepCurves(v), 1);
  const float phi = v->m_creep / 2;  // the creep ratio the column engine applies
  auto stress = [&](float eps, float& creep) {
    float s = 0;
    int error = 0;
    const float sigma = m->ConcreteStress(eps, phi, 1, 0, creep, s, error, 2, 0);
    EXPECT_EQ(error, 0) << eps;
    return sigma;
  };
  float creep = 0;
  stress(-0.001f, creep);
  const float peak = m->GetShiftedEpsC2();
  // eps_c2' = -0.002 - f phi e^(1.5 (f/fck - 0.45)) / (1.05 Ecm)
  const float f = m->m_fcd;
  EXPECT_NEAR(peak, -0.002f - f * phi * std::exp(1.5f * (f / m->m_fck - 0.45f)) / (1.05f * m->m_ecm), 1e-6);
  EXPECT_NEAR(stress(peak + 2e-6f, creep), -f, 0.05);
  EXPECT_FLOAT_EQ(stress(peak - 2e-6f, creep), -f);
  for (float eps = -0.0002f; eps > peak + 1e-4f; eps -= 0.0002f) {
    const float sigma = stress(eps, creep);
    int error = 0;
    const float tangent = m->ConcreteTangentModulus(eps, 1, 0, creep, error, 2);
    float other = 0;
    const float quotient = (stress(eps - 1e-5f, other) - sigma) / -1e-5f;
    EXPECT_GT(tangent, 0.0f) << eps;
    EXPECT_NEAR(tangent, quotient, 0.05 * quotient) << eps;
  }
}

}  // namespace
