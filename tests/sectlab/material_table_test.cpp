// The material's stress-strain table and its group in the report.
#include <algorithm>
#include <cmath>

#include "engine/concrete/material_values.h"
#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "programs/sectlab/model/sect_materials.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

class MaterialTableTest : public SectTest {
 protected:
  static CAppAdmMatB1Rec* Admin(CBMatEuroRec* material) {
    return DynamicDowncast<CAppAdmMatB1Rec>(material->GetAdministrator());
  }
  static bool Edit(CBMatEuroRec* material, float value, int column) {
    return material->SetFloat(value, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                              column);
  }
};

// The new document's C25/30 (curve 2: eps_c2 = 2, eps_cu2 = 3.5 per mille,
// n = 2) by EN 1992-1-1 3.1.7 (3.17): sigma = f (1 - (1 - eps/eps_c2)^n) up to
// eps_c2, then f; without creep f = fck = 25, the design curve f = fcd =
// 0.85 x 25 / 1.5 = 14.17 MPa. The points run in steps of 0.05 eps_cu2.
TEST_F(MaterialTableTest, TheTableFollowsTheParabolaRectangleLaw) {
  auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CKolmiru1TvxRec* root = doc->Root();
  root->PrepareCalculation();
  CBMatEuroRec* material = root->GetMaterial();
  CAppAdmMatB1Rec* admin = Admin(material);
  ASSERT_TRUE(admin);
  ASSERT_TRUE(admin->ComputeTable(*material));
  EXPECT_TRUE(admin->IsTableValid());
  const double fcd = 0.85 * 25 / 1.5;
  for (int i = 0; i < CAppAdmMatB1Rec::kTablePoints; ++i) {
    SCOPED_TRACE(i);
    const double eps = -0.175 * i;  // per mille, compression negative
    const double shape = std::fabs(eps) < 2.0 ? 1 - std::pow(1 - std::fabs(eps) / 2.0, 2) : 1.0;
    EXPECT_NEAR(admin->m_eps[i] * 1000.0, eps, 1e-4);
    EXPECT_NEAR(admin->m_sigma0[i], -25.0 * shape, 1e-3);
    EXPECT_NEAR(admin->m_sigmaCreep[i], -fcd * shape, 1e-3);
    // Creep lengthens the strain, and the section's law never exceeds fcd.
    EXPECT_LE(admin->m_epsShifted[i], admin->m_eps[i] + 1e-9f);
    EXPECT_FLOAT_EQ(admin->m_epsSection[i], admin->m_epsShifted[i]);
    EXPECT_GE(admin->m_sigmaSection[i], -fcd - 1e-3);
  }
}

// Edits of the concrete's columns make the table; the steel's do not.
TEST_F(MaterialTableTest, ConcreteEditsComputeTheTable) {
  auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CKolmiru1TvxRec* root = doc->Root();
  CBMatEuroRec* material = root->GetMaterial();
  CAppAdmMatB1Rec* admin = Admin(material);
  ASSERT_TRUE(admin);
  // A marker in the table shows whether an edit computed it again.
  admin->m_sigma0[5] = 99.0f;
  EXPECT_TRUE(Edit(material, 550, CBMatEuroRec::colFyk));
  EXPECT_EQ(admin->m_sigma0[5], 99.0f) << "fyk does not touch the concrete";
  const float humidity = material->GetFloat(CBMatEuroRec::colHumidity);
  EXPECT_TRUE(Edit(material, humidity > 60 ? 40.0f : 80.0f, CBMatEuroRec::colHumidity));
  ASSERT_TRUE(admin->IsTableValid());
  EXPECT_NE(admin->m_sigma0[5], 99.0f);
  // Another humidity, another creep coefficient: the creep-shifted strains follow.
  const float shifted = admin->m_epsShifted[10];
  EXPECT_TRUE(Edit(material, humidity, CBMatEuroRec::colHumidity));
  EXPECT_NE(admin->m_epsShifted[10], shifted);
}

// The report's material group: the input rows with flag 1, the computed with 2.
TEST_F(MaterialTableTest, TheGroupPrintsInputOrComputedRows) {
  auto doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  CKolmiru1TvxRec* root = doc->Root();
  root->PrepareCalculation();
  CBMatEuroRec* material = root->GetMaterial();
  const struct {
    int flags;
    std::vector<const char*> present, absent;
  } cases[] = {
      {1, {"\"Materialdata\"", "\"GammaC\"", "\"RH\"", "\"Sement\"", "\"fyk\"", "\"GammaS\""}, {"\"fcd\"", "\"Ecm\"", "\"Eps.ud\""}},
      {2, {"\"Materialdata\"", "\"fcd\"", "\"Ecm\"", "\"Fi\"", "\"Eps.ud\"", "\"wmax\""}, {"\"RH\"", "\"GammaS\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
    report.SetPageLayout(root);
    ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
    Admin(material)->PrintRecord(*material, report, c.flags);
    report.Close();
    std::vector<std::string> lines;
    CTvxPrintListingOptions options;
    options.showTime = false;
    ASSERT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
    auto has = [&](const char* text) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    for (const char* text : c.present) EXPECT_TRUE(has(text)) << text;
    for (const char* text : c.absent) EXPECT_FALSE(has(text)) << text;
  }
}

}  // namespace
}  // namespace secttest
