// The EN 1992-1-1 material: Table 3.1 values by strength class, the concrete
// curves with and without creep, the steel law with its inclined branch and
// ductility classes, covers and bar distances, the annex object's life cycle
// and the stored form. Expected values are worked out by hand from the EN
// expressions.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/concrete/crack_data.h"
#include "engine/concrete/parabola_law.h"
#include "framework/records/input_limits.h"
#include "framework/records/record_archive.h"
#include "tests/concrete/material_fixture.h"
#include "tests/support/record_archive_util.h"

namespace {

using matfix::MaterialDocument;
constexpr DWORD kUserEdit = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

// ---------------------------------------------------------------------------
// Table 3.1

TEST(MaterialTable31, C30WithRecommendedAndNorwegianValues) {
  MaterialDocument d;
  CBMatEuroRec* rec = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  CBMatEuroRec* no = d.AddMaterial(5, BET_ANNEX_NORWEGIAN);
  for (CBMatEuroRec* m : {rec, no}) {
    EXPECT_FLOAT_EQ(m->m_fck, 30.0f);
    EXPECT_FLOAT_EQ(m->m_fckCube, 37.0f);
    EXPECT_FLOAT_EQ(m->m_fcm, 38.0f);
    EXPECT_NEAR(m->m_fctm, 2.897, 0.001);  // 0.3 fck^(2/3)
    EXPECT_NEAR(m->m_ecm, 32837.0, 1.0);   // 22000 (fcm/10)^0.3
    EXPECT_NEAR(m->m_ec, 32837.0, 1.0);
    EXPECT_NEAR(m->m_modulus, 32837.0, 1.0);  // the statics see the same modulus
    EXPECT_NEAR(m->m_epsC1, -2.162, 0.001);   // 0.7 fcm^0.31 per mille
    EXPECT_FLOAT_EQ(m->m_epsCu1, -3.5f);
    EXPECT_FLOAT_EQ(m->m_epsC2, -2.0f);
    EXPECT_FLOAT_EQ(m->m_epsCu2, -3.5f);
    EXPECT_FLOAT_EQ(m->m_exponent, 2.0f);
  }
  EXPECT_NEAR(rec->m_fcd, 20.0, 1e-4);     // αcc 1.0 x 30 / 1.5
  EXPECT_NEAR(no->m_fcd, 17.0, 1e-4);      // αcc 0.85
  EXPECT_NEAR(rec->m_fctd, 1.352, 0.001);  // αct 0.7 fctm / γc
  EXPECT_NEAR(no->m_fctd, 1.149, 0.001);
}

TEST(MaterialTable31, StrengthClassIndexes) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(4);
  EXPECT_FLOAT_EQ(m->m_fck, 25.0f);
  EXPECT_FLOAT_EQ(m->m_fckCube, 30.0f);
  // An index outside the table behaves as C25/30.
  m->StoreInt(99, CBMatEuroRec::colStrengthClass);
  m->StoreFloat(40.0f, CBMatEuroRec::colFck);
  m->ComputeDerivedValues(0);
  EXPECT_FLOAT_EQ(m->m_fck, 25.0f);
  EXPECT_FLOAT_EQ(m->m_fckCube, 30.0f);
  // Own material: the entered strength stays.
  m->StoreInt(0, CBMatEuroRec::colStrengthClass);
  m->StoreFloat(27.0f, CBMatEuroRec::colFck);
  m->ComputeDerivedValues(0);
  EXPECT_FLOAT_EQ(m->m_fck, 27.0f);
  EXPECT_FLOAT_EQ(m->m_fcm, 35.0f);
}

TEST(MaterialTable31, HighStrengthRows) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(9);  // C50/60
  EXPECT_NEAR(m->m_fctm, 4.072, 0.001);
  EXPECT_FLOAT_EQ(m->m_epsCu1, -3.5f);
  m->SetInt(10, kUserEdit, nullptr, CBMatEuroRec::colStrengthClass);  // C55/67
  EXPECT_NEAR(m->m_fctm, 4.214, 0.001);                               // 2.12 ln(1 + fcm/10)
  // εc2 = 2.0 + 0.085 (5)^0.53, εcu2 = 2.6 + 35 (0.35)^4, n = 1.4 + 23.4 (0.35)^4.
  EXPECT_NEAR(m->m_epsC2, -2.2, 0.001);
  EXPECT_NEAR(m->m_epsCu2, -3.125, 0.001);
  EXPECT_NEAR(m->m_exponent, 1.751, 0.001);
  m->SetInt(14, kUserEdit, nullptr, CBMatEuroRec::colStrengthClass);  // C90/105
  EXPECT_FLOAT_EQ(m->m_epsC2, -2.6f);
  EXPECT_FLOAT_EQ(m->m_epsCu2, -2.6f);
  EXPECT_NEAR(m->m_exponent, 1.4, 1e-6);
  // εcu1 = 2.8 + 27 ((98 - 98)/100)^4 = 2.8.
  EXPECT_NEAR(m->m_epsCu1, -2.8, 1e-5);
}

// ---------------------------------------------------------------------------
// Concrete curves

TEST(ConcreteCurves, Curve2ParabolaAndPlateau) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  const struct {
    float eps;
    int design;
    float sigma;
    int error;
  } points[] = {
      {-0.0005f, 1, -8.75f, 0},  // -20 [1 - (1 - 0.25)^2]
      {-0.001f, 1, -15.0f, 0},   // -20 [1 - 0.5^2]
      {-0.001f, 0, -22.5f, 0},   // with fck
      {-0.003f, 1, -20.0f, 0},   // the plateau
      {-0.0036f, 1, -20.0f, BET_MSG_CONCRETE_STRAIN},
      {0.001f, 1, 0.0f, 0},  // tension
  };
  for (const auto& p : points) {
    float creep = 0, stress = 0;
    int error = -1;
    EXPECT_NEAR(m->ConcreteStress(p.eps, 0, p.design, 0, creep, stress, error, 2, 0), p.sigma, 1e-3) << p.eps;
    EXPECT_EQ(error, p.error) << p.eps;
    EXPECT_FLOAT_EQ(stress, m->ConcreteStress(p.eps, 0, p.design, 0, creep, stress, error, 2, 0));
  }
  // The tangent of the parabola: n f (1 - ε/εc2)^n / (ε - εc2) at ε = εc2/2 is 2 x 20 x 0.25 / 0.001.
  int error = 0;
  EXPECT_NEAR(m->ConcreteTangentModulus(-0.001f, 1, 0, 0, error, 2), 10000.0, 1.0);
  EXPECT_FLOAT_EQ(m->ConcreteTangentModulus(-0.0025f, 1, 0, 0, error, 2), 0.0f);
}

// The strip loop takes stress and tangent of a strain in one call: the same
// values as the two separate calls, bit for bit, on every branch of the law
// (tension, the parabola with n = 2 and n = 1.75, the plateau, its edge, NaN).
TEST(ConcreteCurves, StressAndTangentInOneCallAreTheSeparateValuesBitForBit) {
  for (float n : {2.0f, 1.75f}) {
    BetParabolaLaw law;
    law.f = 20.0f;
    law.epsC2 = -0.002f;
    law.epsCu2 = -0.0035f;
    law.exponent = n;
    const float strains[] = {0.001f,   1e-19f,  0.0f,         -1e-7f,
                             -0.0005f, -0.001f, -0.0019999f,  law.epsC2 + BetParabolaLaw::kStrainTolerance,
                             -0.002f,  -0.003f, std::nanf("")};
    for (float eps : strains) {
      SCOPED_TRACE(testing::Message() << "n " << n << " eps " << eps);
      float tangent = -1.0f;
      const float stress = law.StressAndTangent(eps, tangent);
      const float expectedStress = law.Stress(eps), expectedTangent = law.Tangent(eps);
      EXPECT_EQ(std::memcmp(&stress, &expectedStress, sizeof stress), 0) << stress << " " << expectedStress;
      EXPECT_EQ(std::memcmp(&tangent, &expectedTangent, sizeof tangent), 0) << tangent << " " << expectedTangent;
    }
  }
}

TEST(ConcreteCurves, Curve1RisesToItsPeakThenHoldsThePlateau) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  float creep = 0, stress = 0;
  int error = 0;
  // Characteristic, η = 0.5: k = 1.05 Ecm |εc1| / fcm = 1.9615, σ = -fcm (kη - η²)/(1 + (k-2)η).
  EXPECT_NEAR(m->ConcreteStress(-0.001081f, 0, 0, 0, creep, stress, error, 1, 0), -28.31, 0.02);
  const float epsC1 = m->m_epsC1 / 1000.0f;
  EXPECT_NEAR(m->ConcreteStress(epsC1, 0, 0, 0, creep, stress, error, 1, 0), -38.0, 0.01);
  EXPECT_NEAR(m->ConcreteStress(1.5f * epsC1, 0, 0, 0, creep, stress, error, 1, 0), -38.0, 1e-4);
  EXPECT_EQ(error, 0);
  m->ConcreteStress(-0.0036f, 0, 0, 0, creep, stress, error, 1, 0);
  EXPECT_EQ(error, BET_MSG_CONCRETE_STRAIN);
  // The strain limit of curve 1 is εc1', that of curve 2 εcu2'.
  EXPECT_NEAR(m->GetConcreteStrainLimit(1, 0), epsC1, 1e-7);
  EXPECT_NEAR(m->GetConcreteStrainLimit(2, 0), -0.0035, 1e-7);
  EXPECT_NEAR(m->GetMeanStrainLimit(2, 0), -0.002, 1e-7);
}

TEST(ConcreteCurves, CreepShiftsTheLimitStrains) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  float creep = 0, stress = 0;
  int error = 0;
  // φ 2, design: kσ = 20/30 gives φnl = 2 e^(1.5 (0.667 - 0.45)) = 2.768 and
  // εcc = -20 / (1.05 Ecm) x φnl = -1.6057e-3.
  m->ConcreteStress(-0.001f, 2.0f, 1, 0, creep, stress, error, 2, 0);
  EXPECT_NEAR(m->GetShiftedEpsC2(), -0.0036057, 2e-7);
  EXPECT_NEAR(m->GetMeanStrainLimit(2, 0), -0.0036057, 2e-7);
  // The creep strain of the stress: σ φ F / (1.05 Ecm), F = e^(1.5 (|σ|/fck - 0.45)) above 0.45 fck.
  const float sigma = stress;
  EXPECT_LT(sigma, 0.0f);
  EXPECT_NEAR(creep, sigma * 2.0 / (1.05 * m->m_ecm), 1e-9);
  // The same φ with another design flag keeps the shifted strains.
  m->ConcreteStress(-0.001f, 2.0f, 0, 0, creep, stress, error, 2, 0);
  EXPECT_NEAR(m->GetShiftedEpsC2(), -0.0036057, 2e-7);
  // The unshifted-limits flag puts the column strains back.
  m->ConcreteStress(-0.001f, 2.0f, 1, 0, creep, stress, error, 2, 1);
  EXPECT_NEAR(m->GetShiftedEpsC2(), -0.002, 1e-8);
  // A strength-class change refreshes the shifted strains of the coefficient applied.
  m->ConcreteStress(-0.001f, 0.0f, 1, 0, creep, stress, error, 2, 0);
  m->SetInt(12, kUserEdit, nullptr, CBMatEuroRec::colStrengthClass);  // C70/85
  EXPECT_NEAR(m->GetShiftedEpsC2(), m->m_epsC2 / 1000.0, 1e-8);
  EXPECT_NE(m->m_epsC2, -2.0f);
}

// ---------------------------------------------------------------------------
// Steel

TEST(SteelLaw, ClassBRecommendedHasTheInclinedBranch) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  m->SetInt(BET_DUCTILITY_B, kUserEdit, nullptr, CBMatEuroRec::colDuctilityClass);
  EXPECT_FLOAT_EQ(m->m_epsUk, 50.0f);
  EXPECT_FLOAT_EQ(m->m_ductilityRatio, 1.08f);
  EXPECT_NEAR(m->m_ftk, 540.0, 1e-3);
  EXPECT_NEAR(m->m_epsUd, 45.0, 1e-5);  // 0.9 εuk
  EXPECT_FLOAT_EQ(m->m_es, 200000.0f);
  int error = -1;
  // 500 + 40 (0.045 - 0.0025) / (0.05 - 0.0025) = 535.79 at εud, 540 at εuk.
  EXPECT_NEAR(m->SteelStress(0.045f, 0, error), 535.79, 0.01);
  EXPECT_EQ(error, 0);
  EXPECT_NEAR(m->SteelStress(-0.045f, 0, error), -535.79, 0.01);
  EXPECT_NEAR(m->SteelStress(0.05f, 0, error), 540.0, 0.01);
  EXPECT_EQ(error, BET_MSG_STEEL_STRAIN);
  // Design: fyd 434.78 rising to ftd 469.57 at εuk.
  EXPECT_NEAR(m->SteelStress(0.045f, 1, error), 465.93, 0.01);
  EXPECT_NEAR(m->SteelStress(0.001f, 1, error), 200.0, 1e-3);
  EXPECT_NEAR(m->SteelTangentModulus(0.01f, 0, error), 40.0 / 0.0475, 0.1);
  EXPECT_FLOAT_EQ(m->SteelTangentModulus(0.001f, 0, error), 200000.0f);
  m->SteelStress(0.0451f, 0, error);
  EXPECT_EQ(error, BET_MSG_STEEL_STRAIN);
  EXPECT_NEAR(m->GetSteelStrainLimit(0), 0.045, 1e-7);
}

TEST(SteelLaw, NorwegianUltimateStrainRules) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_NORWEGIAN);
  m->SetInt(BET_DUCTILITY_B, kUserEdit, nullptr, CBMatEuroRec::colDuctilityClass);
  EXPECT_FLOAT_EQ(m->m_ductilityRatio, 1.02f);
  EXPECT_NEAR(m->m_ftk, 510.0, 1e-3);
  EXPECT_NEAR(m->m_epsUd, 20.0, 1e-5);  // 0.4 x 50
  // An own εuk of 20 with k 1.05: εud = max(0.4 x 20, 10) = 10.
  m->SetInt(BET_DUCTILITY_OWN, kUserEdit, nullptr, CBMatEuroRec::colDuctilityClass);
  m->SetFloat(1.05f, kUserEdit, nullptr, CBMatEuroRec::colDuctilityRatio);
  EXPECT_NEAR(m->m_ftk, 525.0, 1e-3);
  m->SetFloat(20.0f, kUserEdit, nullptr, CBMatEuroRec::colEpsUk);
  EXPECT_NEAR(m->m_epsUd, 10.0, 1e-5);
  // A user limit below takes over.
  m->SetFloat(80.0f, kUserEdit, nullptr, CBMatEuroRec::colEpsUk);
  m->SetFloat(25.0f, kUserEdit, nullptr, CBMatEuroRec::colEpsLim);
  EXPECT_NEAR(m->m_epsUd, 25.0, 1e-5);
}

// The design ultimate strain the material writes from each ductility class
// (the annex's share of the class's εuk), and from an own εuk with k = 1
// (εuk itself) or with the Norwegian floor, up to the user's strain limit: a
// field that shows it takes it as typed, and the input check takes it.
TEST(SteelLaw, EveryUltimateStrainTheMaterialWritesIsOneItsFieldTakes) {
  struct Case {
    const char* what;
    int annex, ductility;
    float ratio, epsUk;  // an own class's k and εuk; 0 keeps the class's
    double epsUd;
  };
  const Case cases[] = {
      {"EN, A: 0.9 x 25", BET_ANNEX_RECOMMENDED, BET_DUCTILITY_A, 0, 0, 22.5},
      {"EN, B: 0.9 x 50", BET_ANNEX_RECOMMENDED, BET_DUCTILITY_B, 0, 0, 45.0},
      {"EN, C: 0.9 x 75", BET_ANNEX_RECOMMENDED, BET_DUCTILITY_C, 0, 0, 67.5},
      {"NA, A: 0.4 x 25", BET_ANNEX_NORWEGIAN, BET_DUCTILITY_A, 0, 0, 10.0},
      {"NA, B: 0.4 x 50", BET_ANNEX_NORWEGIAN, BET_DUCTILITY_B, 0, 0, 20.0},
      {"NA, C: 0.4 x 75", BET_ANNEX_NORWEGIAN, BET_DUCTILITY_C, 0, 0, 30.0},
      {"EN, own, k 1: eps uk 90", BET_ANNEX_RECOMMENDED, BET_DUCTILITY_OWN, 1.0f, 90, 90.0},
      {"EN, own, k 1.08: 0.9 x 100", BET_ANNEX_RECOMMENDED, BET_DUCTILITY_OWN, 1.08f, 100, 90.0},
      {"EN, own, k 1.08: the 100 of the strain limit", BET_ANNEX_RECOMMENDED, BET_DUCTILITY_OWN, 1.08f, 150, 100.0},
      {"NA, own, k 1.05: 0.4 x 240", BET_ANNEX_NORWEGIAN, BET_DUCTILITY_OWN, 1.05f, 240, 96.0},
      {"NA, own, k 1.05: the floor of 10", BET_ANNEX_NORWEGIAN, BET_DUCTILITY_OWN, 1.05f, 15, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MaterialDocument d;
    CBMatEuroRec* m = d.AddMaterial(5, c.annex);
    ASSERT_TRUE(m->SetInt(c.ductility, kUserEdit, nullptr, CBMatEuroRec::colDuctilityClass));
    if (c.ratio > 0) {
      ASSERT_TRUE(m->SetFloat(c.ratio, kUserEdit, nullptr, CBMatEuroRec::colDuctilityRatio));
    }
    if (c.epsUk > 0) {
      ASSERT_TRUE(m->SetFloat(c.epsUk, kUserEdit, nullptr, CBMatEuroRec::colEpsUk));
    }
    EXPECT_NEAR(m->m_epsUd, c.epsUd, 1e-4);
    EXPECT_TRUE(m->GetColInfo(CBMatEuroRec::colEpsUd)->IsValidFloat(m->m_epsUd)) << m->m_epsUd;
    EXPECT_TRUE(TvxIsValueWithinLimits(m, CBMatEuroRec::colEpsUd)) << m->m_epsUd;
  }
}

// ---------------------------------------------------------------------------
// Covers and bar distances

TEST(MaterialCovers, MinimumClearDistanceBetweenBars) {
  MaterialDocument d;
  CBMatEuroRec* rec = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  CBMatEuroRec* no = d.AddMaterial(5, BET_ANNEX_NORWEGIAN);
  const struct {
    CBMatEuroRec* material;
    float dmax, phi;
    int paired;
    float distance;
  } cases[] = {
      {rec, 20, 12, 0, 25},  // dg + k2
      {rec, 20, 32, 0, 32},  // k1 φ
      // EN 8.2(2): never below 20 mm, even with small aggregate and thin bars.
      {rec, 10, 12, 0, 20},
      {no, 10, 12, 0, 20},
      {no, 20, 25, 0, 32},  // 1.5 x 25 = 37.5, capped at 32 for φ up to 32
      {no, 20, 40, 0, 60},  // no cap above 32
      {no, 20, 25, 1, 50},  // paired bars: 2 φ, no cap
  };
  for (const auto& c : cases) {
    c.material->StoreFloat(c.dmax, CBMatEuroRec::colDmax);
    EXPECT_NEAR(c.material->GetMinClearBarDistance(c.phi, c.paired), c.distance, 1e-4)
        << "Dmax " << c.dmax << " phi " << c.phi << " paired " << c.paired;
  }
}

TEST(MaterialCovers, NominalAndBondCover) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  // XC3, S4: cmin,dur 25 from the annex, plus the placement tolerance 10.
  EXPECT_NEAR(m->GetNominalCover(), 35.0, 1e-4);
  EXPECT_NEAR(m->GetBondCover(16), 26.0, 1e-4);
  m->StoreFloat(40.0f, CBMatEuroRec::colDmax);
  EXPECT_NEAR(m->GetBondCover(16), 31.0, 1e-4);
  // A user change of the exposure class reaches the crack data and the cover.
  m->SetInt(BET_EXPOSURE_XD3, kUserEdit, nullptr, CBMatEuroRec::colExposure);
  EXPECT_NEAR(m->GetNominalCover(), 55.0, 1e-4);
  m->SetFloat(5.0f, kUserEdit, nullptr, CBMatEuroRec::colDeltaCdur);
  EXPECT_NEAR(m->GetNominalCover(), 60.0, 1e-4);
}

// EN 1992-1-1 4.4.1.2: cmin is never below 10 mm. The most negative
// allowance takes the durability cover of the EN material below it, and a
// plain material's crack data may hold less (a file's value): the nominal
// cover is 10 mm plus the placement tolerance all the same.
TEST(MaterialCovers, TheMinimumCoverNeverFallsBelow10mm) {
  MaterialDocument d;
  for (const int annex : {BET_ANNEX_RECOMMENDED, BET_ANNEX_NORWEGIAN}) {
    SCOPED_TRACE(annex);
    CBMatEuroRec* m = d.AddMaterial(5, annex);
    // XC3, S4: cmin,dur 25 - 100 is -75, held at 10.
    ASSERT_TRUE(m->SetFloat(-100.0f, kUserEdit, nullptr, CBMatEuroRec::colDeltaCdur));
    EXPECT_FLOAT_EQ(BetCrackDataMinCover(m->GetCrackData()), 10.0f);
    EXPECT_NEAR(m->GetNominalCover(), 20.0, 1e-4);
    EXPECT_TRUE(TvxIsValueWithinLimits(m->GetCrackData(), CRissdataEuroRec::colCover));
  }
  d.run->plainMaterials = true;
  auto* plain = static_cast<CBMatTvxRec*>(CTvxRecordList::GetAt(d.run->materials->Append(nullptr, 0, nullptr)));
  // Without crack data the cover is the least one too.
  ASSERT_EQ(plain->GetCrackData(), nullptr);
  EXPECT_NEAR(plain->GetNominalCover(), 20.0, 1e-4);
  CTvxRecordList* crackList = *plain->GetListSlot(BET_LIST_CRACK_DATA);
  ASSERT_NE(crackList, nullptr);
  crackList->Append(nullptr, 0, nullptr);
  auto* crack = DynamicDowncast<CRissdataTvxRec>(plain->GetCrackData());
  ASSERT_NE(crack, nullptr);
  const struct {
    float stored;
    double nominal;
  } plainCases[] = {{-75.0f, 20.0}, {0.0f, 20.0}, {10.0f, 20.0}, {35.0f, 45.0}};
  for (const auto& c : plainCases) {
    crack->m_cover = c.stored;
    EXPECT_NEAR(plain->GetNominalCover(), c.nominal, 1e-4) << c.stored;
  }
}

// The general reinforcement data of the material take their covers from it:
// a beam's bars lie inside a 10 mm stirrup, so bottom cover = cnom + 10.
TEST(MaterialCovers, ReinforcementDataFollowTheNominalCover) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  CTvxRecord* data = m->GetReinforcementData();
  ASSERT_NE(data, nullptr);
  EXPECT_NEAR(data->GetFloat(3), 45.0, 1e-4);  // (25 + 10) + 10
  m->SetInt(BET_EXPOSURE_XD3, kUserEdit, nullptr, CBMatEuroRec::colExposure);
  EXPECT_NEAR(data->GetFloat(3), 65.0, 1e-4);  // (45 + 10) + 10
  m->SetFloat(5.0f, kUserEdit, nullptr, CBMatTvxRec::colTolerance);
  EXPECT_NEAR(data->GetFloat(3), 60.0, 1e-4);
  EXPECT_EQ(m->AllowsCompressionReinforcement(), 1);
}

TEST(MaterialValidation, LightweightStrengthLimit) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(12);          // C70/85
  m->StoreFloat(1800.0f, CBMatTvxRec::colRho);  // 94 (1800/2200)^2 = 62.9 < 70
  EXPECT_EQ(m->ValidateStrength(), BET_MSG_LIGHTWEIGHT_STRENGTH);
  m->StoreFloat(2200.0f, CBMatTvxRec::colRho);
  EXPECT_EQ(m->ValidateStrength(), 0);
}

// ---------------------------------------------------------------------------
// The annex object

TEST(MaterialAnnex, ObjectFollowsTheAnnexNumber) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_NORWEGIAN);
  ASSERT_NE(m->GetNationalAnnex(), nullptr);
  EXPECT_EQ(m->GetNationalAnnex()->GetMaterial(), m);
  EXPECT_TRUE(m->GetNationalAnnex()->IsKindOf(RUNTIME_CLASS(CBetNasjonalNorwegian)));
  EXPECT_FLOAT_EQ(m->GetAlphaCC(), 0.85f);
  // Annex 2 computes with the recommended values.
  m->SetNationalAnnex(2, 0);
  EXPECT_EQ(m->m_annex, 2);
  EXPECT_FALSE(m->GetNationalAnnex()->IsKindOf(RUNTIME_CLASS(CBetNasjonalNorwegian)));
  EXPECT_NEAR(m->m_fcd, 20.0, 1e-4);
  EXPECT_FLOAT_EQ(m->m_gammaC, 1.5f);
  EXPECT_FLOAT_EQ(m->m_gammaS, 1.15f);
  // The crack data follow the annex: w_max of XC3 is 0.3 in both.
  auto* crack = DynamicDowncast<CRissdataEuroRec>(m->GetCrackData());
  ASSERT_NE(crack, nullptr);
  EXPECT_EQ(crack->m_strengthClassName, 20205);  // recommended names
  m->SetNationalAnnex(BET_ANNEX_NORWEGIAN, 0);
  EXPECT_EQ(crack->m_strengthClassName, 20224);  // B25 for M60
  EXPECT_EQ(crack->m_durabilityClassName, 20246);
}

// A material appended to a document takes the document's annex and works out
// its values with it at once: the default C25/30, ductility class A
// (epsilon_uk 25 per mille), fctm = 0.3 x 25^(2/3) = 2.565. Norwegian:
// alpha_cc = alpha_ct = 0.85, so fcd = 0.85 x 25/1.5 = 14.17 and fctd =
// 0.85 x 0.7 x 2.565/1.5 = 1.017, epsilon_ud = 0.4 x 25 = 10 per mille,
// k = 1.01; recommended: fcd = 25/1.5 = 16.67, fctd = 1.197, epsilon_ud =
// 0.9 x 25 = 22.5, k = 1.05.
TEST(MaterialAnnex, AnAppendedMaterialTakesTheDocumentsAnnexAndItsValuesAtOnce) {
  struct Row {
    int documentAnnex;
    const CRuntimeClass* annexClass;
    double alpha, epsUd, k;  // alpha_cc = alpha_ct
  };
  for (const Row row : {Row{TEK_ANNEX_NORWEGIAN, RUNTIME_CLASS(CBetNasjonalNorwegian), 0.85, 10.0, 1.01},
                        Row{TEK_ANNEX_RECOMMENDED, RUNTIME_CLASS(CBetNasjonalDefault), 1.0, 22.5, 1.05}}) {
    SCOPED_TRACE(row.documentAnnex);
    MaterialDocument d;
    d.run->SetNationalAnnexObject(row.documentAnnex);
    auto* m = static_cast<CBMatEuroRec*>(CTvxRecordList::GetAt(d.run->materials->Append(nullptr, 0, nullptr)));
    EXPECT_EQ(m->m_annex, row.documentAnnex);
    EXPECT_EQ(m->GetNationalAnnex()->GetRuntimeClass(), row.annexClass);
    EXPECT_FLOAT_EQ(m->m_fck, 25.0f);
    EXPECT_NEAR(m->m_fcd, row.alpha * 25 / 1.5, 1e-4);
    EXPECT_NEAR(m->m_fctd, row.alpha * 0.7 * 0.3 * std::pow(25.0, 2.0 / 3.0) / 1.5, 1e-4);
    EXPECT_NEAR(m->m_epsUd, row.epsUd, 1e-4);
    EXPECT_NEAR(m->m_ductilityRatio, row.k, 1e-6);
    EXPECT_NEAR(m->m_ftk, row.k * 500, 1e-3);
    EXPECT_FLOAT_EQ(m->m_gammaC, 1.5f);
    EXPECT_FLOAT_EQ(m->m_gammaS, 1.15f);
    // Nothing else has to be called before the engine asks it.
    EXPECT_NEAR(m->GetSteelStrainLimit(0), row.epsUd / 1000, 1e-7);
  }
}

// A material that belongs to no document shows the Norwegian annex (its
// column's default) and computes with it: alpha_cc = 0.85 (recommended 1.0).
// Its annex number written straight into the column takes the object along.
TEST(MaterialAnnex, AMaterialOfNoDocumentComputesWithTheAnnexItShows) {
  CBMatEuroRec m;
  ASSERT_EQ(m.m_annex, BET_ANNEX_NORWEGIAN);
  EXPECT_TRUE(m.GetNationalAnnex()->IsKindOf(RUNTIME_CLASS(CBetNasjonalNorwegian)));
  EXPECT_FLOAT_EQ(m.GetAlphaCC(), 0.85f);
  m.StoreInt(BET_ANNEX_RECOMMENDED, CBMatEuroRec::colAnnex);
  EXPECT_FALSE(m.GetNationalAnnex()->IsKindOf(RUNTIME_CLASS(CBetNasjonalNorwegian)));
  EXPECT_FLOAT_EQ(m.GetAlphaCC(), 1.0f);
  EXPECT_EQ(m.GetNationalAnnex()->GetMaterial(), &m);
}

TEST(MaterialAnnex, ForwardersAnswerZeroWithoutAnnexObjectValuesOtherwise) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  EXPECT_NEAR(m->GetMaterialMinCover(), 25.0, 1e-4);
  EXPECT_EQ(m->IsCrackCheckCombination(3), 1);
  EXPECT_NEAR(m->AdjustMaxCrackWidth(0.3f, 0, 40), 0.3, 1e-6);
  EXPECT_NEAR(m->GetConcreteStressLimit(), 18.0, 1e-4);
  EXPECT_NEAR(m->GetSteelStressLimit(), 400.0, 1e-3);
}

// ---------------------------------------------------------------------------
// Display and stored form

TEST(MaterialColumns, DisplayFollowsTheRegionalFormat) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  std::string text;
  m->GetColumnText(text, CBMatEuroRec::colFcd, 0, 0);
  EXPECT_EQ(text, "20,0");
  m->GetColumnText(text, CBMatEuroRec::colFctm, 0, 0);
  EXPECT_EQ(text, "2,90");
  m->GetColumnText(text, CBMatEuroRec::colEcm, 0, 0);
  EXPECT_EQ(text, "32837");
}

TEST(MaterialArchive, StoredMaterialComesBackWithItsAnnexCrackDataAndSectionValues) {
  tvxtest::DataVersionScope version(622);
  MaterialDocument d;
  d.doc.SetFileVersion(622);
  CBMatEuroRec* m = d.AddMaterial(6, BET_ANNEX_NORWEGIAN);
  m->SetInt(BET_EXPOSURE_XD1, kUserEdit, nullptr, CBMatEuroRec::colExposure);
  m->SetInt(BET_DUCTILITY_C, kUserEdit, nullptr, CBMatEuroRec::colDuctilityClass);
  matfix::SectionGeometry* g = d.AddGeometry(300);
  CBMatEUSnittRec* values = matfix::ValuesOf(g, m);
  values->SetFloat(2.0f, kUserEdit, nullptr, CBMatSniRec::colCreep);
  const std::vector<BYTE> bytes = tvxtest::StoreRecordTree(*d.run, d.doc);
  // The reload deletes the stored tree, so keep what is compared with.
  const float fcd = m->m_fcd;
  const float ftk = m->m_ftk;
  const float epsC1 = m->m_epsC1;

  auto* fresh = tvxtest::ReloadRecordTree<matfix::MaterialRunRecord>(d.doc, bytes);
  d.run = fresh;
  ASSERT_EQ(fresh->materials->GetCount(), 1);
  auto* back = DynamicDowncast<CBMatEuroRec>(fresh->materials->GetRecord(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_strengthClass, 6);
  EXPECT_EQ(back->m_annex, BET_ANNEX_NORWEGIAN);
  EXPECT_TRUE(back->GetNationalAnnex()->IsKindOf(RUNTIME_CLASS(CBetNasjonalNorwegian)));
  EXPECT_EQ(back->GetNationalAnnex()->GetMaterial(), back);
  EXPECT_FLOAT_EQ(back->m_fcd, fcd);
  EXPECT_FLOAT_EQ(back->m_ftk, ftk);
  EXPECT_EQ(back->m_exposure, BET_EXPOSURE_XD1);
  EXPECT_FLOAT_EQ(back->m_epsC1, epsC1);
  auto* crack = DynamicDowncast<CRissdataEuroRec>(back->GetCrackData());
  ASSERT_NE(crack, nullptr);
  EXPECT_EQ(back->GetListSlot(BET_LIST_CRACK_DATA)[0]->GetCount(), 1);
  EXPECT_NEAR(crack->m_cover, 40.0, 1e-4);  // Norwegian XD1, 50 years
  // The shifted strains follow the loaded columns at once.
  EXPECT_NEAR(back->GetMeanStrainLimit(2, 0), back->m_epsC2 / 1000.0, 1e-8);
  auto* g2 = static_cast<matfix::SectionGeometry*>(fresh->geometries->GetRecord(0));
  CBMatEUSnittRec* backValues = matfix::ValuesOf(g2, back);
  ASSERT_NE(backValues, nullptr);
  EXPECT_EQ(backValues->GetPtr(CBMatSniRec::colMaterial), back);
  EXPECT_FLOAT_EQ(backValues->m_creep, 2.0f);
  EXPECT_EQ(backValues->m_userValues, 1);
}

TEST(MaterialArchive, VersionGates) {
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial();
  CTvxRecordList* crack = *m->GetListSlot(BET_LIST_CRACK_DATA);
  const struct {
    int version;
    bool tolerance, exposure, crackList;
    DWORD flags;
  } rows[] = {
      {600, false, false, false, TVX_LOAD_COLUMN_STORED | 0x10},
      {610, true, false, false, TVX_LOAD_COLUMN_STORED | 0x10},
      {613, true, false, true, TVX_LOAD_COLUMN_STORED},
      {615, true, true, true, 0},
  };
  tvxtest::DataVersionScope program(622);
  for (const auto& row : rows) {
    d.doc.SetFileVersion(row.version);
    DWORD flags = 0;
    EXPECT_TRUE(m->IsLoadableVersion(flags)) << row.version;
    EXPECT_EQ(flags & (TVX_LOAD_COLUMN_STORED | 0x10), row.flags) << row.version;
    EXPECT_EQ(m->IsColumnStored(CBMatTvxRec::colTolerance), row.tolerance) << row.version;
    for (int c : {28, 29, 30}) EXPECT_EQ(m->IsColumnStored(c), row.exposure) << row.version << " col " << c;
    EXPECT_EQ(m->IsListStored(crack), row.crackList) << row.version;
  }
  d.doc.SetFileVersion(623);
  DWORD flags = 0;
  EXPECT_FALSE(m->IsLoadableVersion(flags));
}

// The old environment class becomes the exposure class when an old file is
// read, for a Eurocode run record as for any other.
TEST(MaterialArchive, OldFileCarriesTheEnvironmentClassOverToTheExposureClass) {
  const struct {
    int environment, exposure;
  } rows[] = {{0, BET_EXPOSURE_X0}, {1, BET_EXPOSURE_XC3}, {2, BET_EXPOSURE_XD3}, {3, BET_EXPOSURE_XSA}};
  for (int eurocode : {1, 0})
    for (const auto& row : rows) {
      MaterialDocument d;
      d.run->eurocode = eurocode;
      CBMatEuroRec* m = d.AddMaterial();
      m->StoreInt(row.environment, CBMatTvxRec::colEnvironment);
      m->StoreBool(1, CBMatTvxRec::colByExposure);
      d.doc.SetFileVersion(610);
      {
        CTvxDocumentModeScope opening(TVX_MODE_OPENING);
        m->OnUpdate(true);
      }
      EXPECT_EQ(m->m_exposure, row.exposure) << "environment " << row.environment << " eurocode " << eurocode;
      EXPECT_EQ(m->m_byExposure, 0);
    }
  // A current file keeps its exposure class.
  MaterialDocument d;
  CBMatEuroRec* m = d.AddMaterial();
  m->StoreInt(BET_EXPOSURE_XS1, CBMatTvxRec::colExposure);
  d.doc.SetFileVersion(620);
  CTvxDocumentModeScope opening(TVX_MODE_OPENING);
  m->OnUpdate(true);
  EXPECT_EQ(m->m_exposure, BET_EXPOSURE_XS1);
}

// ---------------------------------------------------------------------------
// The base law of a plain concrete material record

class BaseLawTest : public ::testing::Test {
 protected:
  BaseLawTest() {
    d.run->plainMaterials = true;
    m = static_cast<CBMatTvxRec*>(CTvxRecordList::GetAt(d.run->materials->Append(nullptr, 0, nullptr)));
    m->StoreFloat(30.0f, CBMatTvxRec::colFckCube);
    m->ComputeDerivedValues(0);
  }
  MaterialDocument d;
  CBMatTvxRec* m = nullptr;
};

TEST_F(BaseLawTest, DerivedValuesFromTheCubeStrength) {
  EXPECT_NEAR(m->m_fck, 24.0, 1e-5);        // 0.8 x 30
  EXPECT_NEAR(m->m_fcn, 19.6, 1e-5);        // (30 - 15) 0.56 + 11.2
  EXPECT_NEAR(m->m_tensile1, 2.325, 1e-5);  // 0.045 (30 - 25) + 2.1
  EXPECT_NEAR(m->m_tensile2, 1.55, 1e-5);   // 0.03 (30 - 25) + 1.4
  EXPECT_NEAR(m->m_ec, 9500 * std::pow(24.0, 0.3), 1.0);
  EXPECT_NEAR(m->m_ecm, 10000 * std::pow(19.6, 0.3), 1.0);
  EXPECT_NEAR(m->m_epsC0, -1000 * 19.6 / m->m_ecm, 1e-5);
  EXPECT_NEAR(m->m_epsC2, -1.9784, 1e-5);
  EXPECT_NEAR(m->m_epsCu2, 2.5 * m->m_epsC2 - 1.5 * m->m_epsC0, 1e-5);
  EXPECT_FLOAT_EQ(m->m_es, 200000.0f);
  EXPECT_FLOAT_EQ(m->m_epsUk, 10.0f);
}

TEST_F(BaseLawTest, ConcreteStressIsLinearThenCurvedThenFlat) {
  float creep = 0, stress = 0;
  int error = 0;
  // Linear below 0.6 fcn with E0 = fcn / |εc0| = Ecm.
  EXPECT_NEAR(m->ConcreteStress(-0.0003f, 0, 0, 0, creep, stress, error, 0, 0), -0.0003 * m->m_ecm, 1e-3);
  // The curved part joins -0.6 fcn and reaches -fcn at εc.
  EXPECT_NEAR(m->ConcreteStress(0.6f * m->m_epsC0 / 1000.0f, 0, 0, 0, creep, stress, error, 0, 0), -11.76, 1e-3);
  EXPECT_NEAR(m->ConcreteStress(m->m_epsC2 / 1000.0f + 1e-7f, 0, 0, 0, creep, stress, error, 0, 0), -19.6, 0.01);
  EXPECT_NEAR(m->ConcreteStress(-0.003f, 0, 1, 0, creep, stress, error, 0, 0), -19.6 / 1.5, 1e-4);
  EXPECT_EQ(error, 0);
  m->ConcreteStress(-0.0038f, 0, 0, 0, creep, stress, error, 0, 0);
  EXPECT_EQ(error, BET_MSG_CONCRETE_STRAIN);
  EXPECT_FLOAT_EQ(m->ConcreteStress(0.001f, 0, 0, 0, creep, stress, error, 0, 0), 0.0f);
}

TEST_F(BaseLawTest, SteelIsElasticPlasticUpToEpsUk) {
  int error = -1;
  EXPECT_NEAR(m->SteelStress(0.001f, 0, error), 200.0, 1e-3);
  EXPECT_NEAR(m->SteelStress(-0.005f, 0, error), -500.0, 1e-3);
  EXPECT_NEAR(m->SteelStress(0.005f, 1, error), 500.0 / 1.15, 1e-3);
  m->SteelStress(0.010f, 0, error);
  EXPECT_EQ(error, 0);
  m->SteelStress(0.010001f, 0, error);
  EXPECT_EQ(error, BET_MSG_STEEL_STRAIN);
  EXPECT_FLOAT_EQ(m->SteelTangentModulus(0.005f, 0, error), 0.0f);
  EXPECT_NEAR(m->GetTwiceYieldStrain(), 2 * 500 / (1.15 * 200000), 1e-8);
}

TEST_F(BaseLawTest, LongTermFactorFollowsTheShare) {
  m->SetFloat(0.5f, kUserEdit, nullptr, CBMatTvxRec::colLongTermShare);
  EXPECT_NEAR(m->m_longTermFactor, 0.7, 1e-6);
  m->SetFloat(0.1f, kUserEdit, nullptr, CBMatTvxRec::colLongTermShare);
  EXPECT_NEAR(m->m_longTermFactor, 0.5, 1e-6);
  float share = 0, factor = 0;
  EXPECT_EQ(m->GetLongTermLoadShare(share, factor), 1);
  EXPECT_NEAR(share, 0.1, 1e-6);
}

}  // namespace
