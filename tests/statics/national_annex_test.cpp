/*
 * Checks the partial factors and psi factors that a recommended annex class and the Norwegian
 * class derived from it hand back through output arguments, with a return of 1 when there is a
 * factor and 0 when there is none. Tables of cases hold the expected values, and each case asks a
 * fresh annex from MakeAnnex through the base class pointer. Outputs are preloaded with marker
 * values, so a 1 without a write, or a write beside a 0, fails. The last test makes the objects
 * through their runtime classes instead and follows the run record pointer.
 */
#include "engine/statics/national_annex.h"
#include "engine/statics/run_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Unscoped, so it streams as a number: the psi test's failure text says "annex 0" for recommended
// and "annex 1" for Norwegian.
enum Annex { kRecommended, kNorwegian };

std::unique_ptr<CTekNasjonalDefault> MakeAnnex(Annex annex) {
  if (annex == kNorwegian) return std::make_unique<CTekNasjonalNorwegian>();
  return std::make_unique<CTekNasjonalDefault>();
}

// Rows are brace-initialized, so the field order is the column order of the table: {kNorwegian, 5,
// 1, 0, 1.2f, 0.9f} reads type 5, category 1, not dominant, expecting at most 1.2 and at least
// 0.9.
struct PartialCase {
  Annex annex;
  // 0 and 6 are the ultimate limit state rows, 1 to 3 serviceability and 5 static equilibrium.
  int type;
  // 1 is the permanent load; 2 to 12 are the variable categories in the order of the psi table, A
  // to H, snow, wind, temperature.
  int category;
  int dominant;
  float gammaMax;
  float gammaMin;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// PartialCase; without it a failing row would be printed as raw bytes.
void PrintTo(const PartialCase& c, std::ostream* os) {
  *os << (c.annex == kNorwegian ? "Norwegian" : "recommended") << " type " << c.type << " category " << c.category
      << " dominant " << c.dominant;
}

class PartialFactorTable : public ::testing::TestWithParam<PartialCase> {};

TEST_P(PartialFactorTable, GivesTheTableValues) {
  const PartialCase& c = GetParam();
  auto annex = MakeAnnex(c.annex);
  // No row expects -99, so an output the call leaves unwritten cannot pass for a result.
  float gammaMax = -99.0f;
  float gammaMin = -99.0f;
  ASSERT_EQ(annex->GetPartialFactors(c.type, c.category, c.dominant, gammaMax, gammaMin), 1);
  // Exact: the values are float constants or a single-precision product.
  EXPECT_EQ(gammaMax, c.gammaMax);
  EXPECT_EQ(gammaMin, c.gammaMin);
}

// The dominant products are formed in float: 1.35f * 0.85f = 1.1475000381...f,
// 1.35f * 0.89f = 1.2015000582...f.
const float kRecommendedReduced = 1.35f * 0.85f;
// Kept as float because the table test compares with EXPECT_EQ: a double product would not equal
// the returned float.
const float kNorwegianReduced = 1.35f * 0.89f;

INSTANTIATE_TEST_SUITE_P(
    Annexes, PartialFactorTable,
    ::testing::Values(
        // Ultimate limit state, permanent.
        PartialCase{kRecommended, 0, 1, 0, 1.35f, 1.0f}, PartialCase{kRecommended, 0, 1, 1, kRecommendedReduced, 1.0f},
        PartialCase{kRecommended, 6, 1, 1, kRecommendedReduced, 1.0f}, PartialCase{kNorwegian, 0, 1, 0, 1.35f, 1.0f},
        PartialCase{kNorwegian, 0, 1, 1, kNorwegianReduced, 1.0f},
        PartialCase{kNorwegian, 6, 1, 1, kNorwegianReduced, 1.0f},
        // Ultimate limit state, variable: the dominant flag changes nothing.
        PartialCase{kRecommended, 0, 2, 0, 1.5f, 0.0f}, PartialCase{kRecommended, 0, 10, 1, 1.5f, 0.0f},
        PartialCase{kNorwegian, 6, 11, 1, 1.5f, 0.0f}, PartialCase{kNorwegian, 0, 0, 0, 1.5f, 0.0f},
        // Serviceability.
        PartialCase{kRecommended, 1, 1, 1, 1.0f, 1.0f}, PartialCase{kRecommended, 2, 2, 0, 1.0f, 0.0f},
        PartialCase{kRecommended, 3, 12, 0, 1.0f, 0.0f}, PartialCase{kNorwegian, 3, 1, 0, 1.0f, 1.0f},
        PartialCase{kNorwegian, 1, 6, 1, 1.0f, 0.0f},
        // Static equilibrium.
        PartialCase{kRecommended, 5, 1, 0, 1.1f, 0.9f}, PartialCase{kRecommended, 5, 1, 1, 1.1f, 0.9f},
        PartialCase{kRecommended, 5, 3, 0, 1.5f, 0.0f}, PartialCase{kNorwegian, 5, 1, 0, 1.2f, 0.9f},
        PartialCase{kNorwegian, 5, 1, 1, 1.2f, 0.9f}, PartialCase{kNorwegian, 5, 11, 0, 1.5f, 0.0f}));

// Pins the rounding of the reduced factor: close to the decimal value, yet not equal to the double
// product, so code that compares it with a double needs a tolerance.
TEST(PartialFactors, ReducedPermanentFactorIsTheSinglePrecisionProduct) {
  CTekNasjonalDefault recommended;
  CTekNasjonalNorwegian norwegian;
  float gammaMax = 0.0f;
  float gammaMin = 0.0f;
  ASSERT_EQ(recommended.GetPartialFactors(0, 1, 1, gammaMax, gammaMin), 1);
  // 1.35 x 0.85 = 1.1475 in decimal; the float product sits 3.8e-8 above it.
  EXPECT_NEAR(gammaMax, 1.1475, 1e-7);
  EXPECT_NE(static_cast<double>(gammaMax), 1.35 * 0.85);
  ASSERT_EQ(norwegian.GetPartialFactors(0, 1, 1, gammaMax, gammaMin), 1);
  // The float product lies about 5.8e-8 above 1.2015, inside the 1e-7 allowed.
  EXPECT_NEAR(gammaMax, 1.2015, 1e-7);
  EXPECT_NE(static_cast<double>(gammaMax), 1.35 * 0.89);
}

struct NoFactorCase {
  Annex annex;
  int type;
  int category;
};

void PrintTo(const NoFactorCase& c, std::ostream* os) {
  *os << (c.annex == kNorwegian ? "Norwegian" : "recommended") << " type " << c.type << " category " << c.category;
}

class TypesWithoutFactors : public ::testing::TestWithParam<NoFactorCase> {};

// Asks with both dominant flags, since a 0 must not depend on the flag. The three start values
// differ, so a write to the wrong output would show as well.
TEST_P(TypesWithoutFactors, AnswerZeroAndLeaveTheOutputs) {
  const NoFactorCase& c = GetParam();
  auto annex = MakeAnnex(c.annex);
  float gammaMax = 7.0f;
  float gammaMin = 8.0f;
  float psi = 9.0f;
  EXPECT_EQ(annex->GetPartialFactors(c.type, c.category, 0, gammaMax, gammaMin), 0);
  EXPECT_EQ(annex->GetPartialFactors(c.type, c.category, 1, gammaMax, gammaMin), 0);
  EXPECT_EQ(gammaMax, 7.0f);
  EXPECT_EQ(gammaMin, 8.0f);
  // Category 1 is left out because permanent loads get psi 1.0 even in types without partial
  // factors; the psi table expects that for types 4 and 8.
  if (c.category != 1) {
    EXPECT_EQ(annex->GetPsiFactor(c.type, c.category, 0, psi), 0);
    EXPECT_EQ(annex->GetPsiFactor(c.type, c.category, 1, psi), 0);
    EXPECT_EQ(psi, 9.0f);
  }
}

// Type 4 lies between types that do have factors, so a plain range check on the type would not
// satisfy these rows; -2, 7 and 8 cover the values outside.
INSTANTIATE_TEST_SUITE_P(Annexes, TypesWithoutFactors,
                         ::testing::Values(NoFactorCase{kRecommended, 4, 2}, NoFactorCase{kRecommended, 8, 2},
                                           NoFactorCase{kNorwegian, 4, 2}, NoFactorCase{kNorwegian, 8, 2},
                                           NoFactorCase{kRecommended, -2, 10}, NoFactorCase{kNorwegian, 7, 1},
                                           NoFactorCase{kRecommended, 4, 1}));

// Has no annex field, because the test runs every row against both annexes.
struct PsiCase {
  int type;
  int category;
  // Selects the column together with the type: category 2 in type 2 gives 0.5 when dominant and
  // 0.3 when not.
  int dominant;
  float psi;
};

void PrintTo(const PsiCase& c, std::ostream* os) {
  *os << "type " << c.type << " category " << c.category << " dominant " << c.dominant;
}

class PsiFactorTable : public ::testing::TestWithParam<PsiCase> {};

TEST_P(PsiFactorTable, IsTheSameInBothAnnexes) {
  const PsiCase& c = GetParam();
  for (Annex a : {kRecommended, kNorwegian}) {
    auto annex = MakeAnnex(a);
    // Reset for each annex; otherwise the first annex's correct answer could hide a missing write
    // by the second.
    float psi = -99.0f;
    ASSERT_EQ(annex->GetPsiFactor(c.type, c.category, c.dominant, psi), 1) << "annex " << a;
    EXPECT_EQ(psi, c.psi) << "annex " << a;
  }
}

// Every row of the table through the three columns: psi0 (type 0 or 1 not
// dominant), psi1 (type 2 dominant), psi2 (type 2 not dominant, type 3).
INSTANTIATE_TEST_SUITE_P(Categories, PsiFactorTable,
                         ::testing::Values(
                             // category A
                             PsiCase{0, 2, 0, 0.7f}, PsiCase{2, 2, 1, 0.5f}, PsiCase{2, 2, 0, 0.3f},
                             // B
                             PsiCase{1, 3, 0, 0.7f}, PsiCase{2, 3, 1, 0.5f}, PsiCase{3, 3, 0, 0.3f},
                             // C
                             PsiCase{0, 4, 0, 0.7f}, PsiCase{2, 4, 1, 0.7f}, PsiCase{3, 4, 1, 0.6f},
                             // D
                             PsiCase{0, 5, 0, 0.7f}, PsiCase{2, 5, 1, 0.7f}, PsiCase{2, 5, 0, 0.6f},
                             // E
                             PsiCase{1, 6, 0, 1.0f}, PsiCase{2, 6, 1, 0.9f}, PsiCase{3, 6, 0, 0.8f},
                             // F
                             PsiCase{0, 7, 0, 0.7f}, PsiCase{2, 7, 1, 0.7f}, PsiCase{2, 7, 0, 0.6f},
                             // G
                             PsiCase{0, 8, 0, 0.7f}, PsiCase{2, 8, 1, 0.5f}, PsiCase{3, 8, 0, 0.3f},
                             // H
                             PsiCase{0, 9, 0, 0.0f}, PsiCase{2, 9, 1, 0.0f}, PsiCase{3, 9, 0, 0.0f},
                             // snow
                             PsiCase{0, 10, 0, 0.7f}, PsiCase{2, 10, 1, 0.5f}, PsiCase{2, 10, 0, 0.2f},
                             PsiCase{3, 10, 1, 0.2f},
                             // wind: quasi-permanent is 0 even for the dominant case
                             PsiCase{1, 11, 0, 0.6f}, PsiCase{2, 11, 1, 0.2f}, PsiCase{3, 11, 1, 0.0f},
                             PsiCase{3, 11, 0, 0.0f},
                             // temperature
                             PsiCase{0, 12, 0, 0.6f}, PsiCase{2, 12, 1, 0.5f}, PsiCase{3, 12, 0, 0.0f},
                             // outside the table
                             PsiCase{0, 0, 0, 1.0f}, PsiCase{2, 0, 0, 1.0f}, PsiCase{3, 13, 0, 1.0f},
                             // the dominant case of a ULS or characteristic set takes 1.0
                             PsiCase{0, 11, 1, 1.0f}, PsiCase{1, 9, 1, 1.0f}, PsiCase{0, 10, 1, 1.0f},
                             // permanent loads take 1.0 in every type, also those without factors
                             PsiCase{0, 1, 0, 1.0f}, PsiCase{3, 1, 1, 1.0f}, PsiCase{4, 1, 0, 1.0f},
                             PsiCase{8, 1, 1, 1.0f}, PsiCase{5, 1, 0, 1.0f}));

// Types 5 and 6 do have partial factors, so a 1 from GetPartialFactors does not promise a psi
// factor. For type 6 even the dominant flag gives none, whereas a dominant variable load in type 0
// gets 1.0.
TEST(PsiFactors, TypesFiveAndSixHaveNoCombinationFactorForVariableLoads) {
  CTekNasjonalDefault annex;
  float psi = 3.0f;
  EXPECT_EQ(annex.GetPsiFactor(5, 2, 0, psi), 0);
  EXPECT_EQ(annex.GetPsiFactor(6, 10, 1, psi), 0);
  EXPECT_EQ(psi, 3.0f);
}

TEST(NationalAnnexObjects, AreCreatedByClassNameAndKeepTheirRunRecord) {
  // The lookup goes by the class name as a string, so renaming the class means changing this text
  // too.
  const CRuntimeClass* norwegianClass = CRuntimeClass::FromName("CTekNasjonalNorwegian");
  ASSERT_NE(norwegianClass, nullptr);
  std::unique_ptr<CObject> object(norwegianClass->CreateObject());
  // Points into the object that the unique_ptr above owns, so it must not be deleted separately.
  auto* annex = DynamicDowncast<CTekNasjonalDefault>(object.get());
  ASSERT_NE(annex, nullptr);
  // The downcast succeeds for the base class as well; this check tells that the derived class was
  // really made.
  EXPECT_TRUE(annex->IsKindOf(RUNTIME_CLASS(CTekNasjonalNorwegian)));

  // Created objects answer through their own table.
  float gammaMax = 0.0f;
  float gammaMin = 0.0f;
  // Type 5 with a permanent load is a case where the annexes disagree, so 1.2 proves the Norwegian
  // values; the recommended ones would give 1.1.
  ASSERT_EQ(annex->GetPartialFactors(5, 1, 0, gammaMax, gammaMin), 1);
  EXPECT_EQ(gammaMax, 1.2f);

  // A created annex starts without a run record, and the getter then returns the very address that
  // was set.
  EXPECT_EQ(annex->GetRunRecord(), nullptr);
  CTekKjoringRec owner;
  annex->SetRunRecord(&owner);
  EXPECT_EQ(annex->GetRunRecord(), &owner);

  // The reverse check: an object of the base class must not pass as Norwegian.
  std::unique_ptr<CObject> recommended(RUNTIME_CLASS(CTekNasjonalDefault)->CreateObject());
  ASSERT_NE(recommended, nullptr);
  EXPECT_FALSE(recommended->IsKindOf(RUNTIME_CLASS(CTekNasjonalNorwegian)));
}

}  // namespace
