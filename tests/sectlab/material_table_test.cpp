// The material's stress-strain table and its group in the report.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/concrete/material_values.h"
#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "platform/core/resources.h"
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
      // γc and γs print as the Symbol font's "g" at the symbol tab with their
      // index after it, φ as its "f".
      {1,
       {"\"Materialdata\"", "TextAtTab \"g\"", "Text \"c\"", "\"RH\"", "\"Sement\"", "\"fyk\"", "Text \"s\""},
       {"\"fcd\"", "\"Ecm\"", "\"Eps.ud\""}},
      {2,
       {"\"Materialdata\"", "\"fcd\"", "\"Ecm\"", "TextAtTab \"f\"", "\"Eps.ud\"", "\"wmax\""},
       {"\"RH\"", "TextAtTab \"g\""}},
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
      return std::any_of(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    for (const char* text : c.present) EXPECT_TRUE(has(text)) << text;
    for (const char* text : c.absent) EXPECT_FALSE(has(text)) << text;
  }
}

// The strength class by its name in the annex's range; the classes of
// cement and steel by their names and without a unit (the id after their
// symbol is their first choice), k without one either (the id after its
// symbol is eps_c1's label).
TEST_F(MaterialTableTest, TheGroupNamesTheClassesAndGivesUnitlessRowsNoUnit) {
  auto doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  CKolmiru1TvxRec* root = doc->Root();
  root->PrepareCalculation();
  CBMatEuroRec* material = root->GetMaterial();
  CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
  report.SetPageLayout(root);
  ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
  Admin(material)->PrintRecord(*material, report, 3);
  report.Close();
  std::vector<std::string> lines;
  CTvxPrintListingOptions options;
  options.showTime = false;
  ASSERT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
  // Each row as the group writes it: the label at tab 0, then its symbol,
  // value and unit at tabs 1, 3 and 4.
  struct Row {
    std::string value, unit;
  };
  std::map<std::string, Row> rows;
  std::string label;
  for (const std::string& l : lines) {
    const size_t open = l.find('"'), close = l.rfind('"');
    if (l.rfind("TextAtTab", 0) != 0 || open == close) continue;
    const std::string text = l.substr(open + 1, close - open - 1);
    const int tab = std::atoi(l.c_str() + close + 1);
    if (tab == 0) label = text;
    if (tab == 3) rows[label].value = text;
    if (tab == 4) rows[label].unit = text;
  }
  int first = 0, last = 0;
  material->GetStrengthClassNameRange(first, last);
  const int strength = material->GetInt(31);
  ASSERT_GT(strength, 0);
  ASSERT_LE(first + strength, last);
  const struct {
    const char* label;
    std::string value, unit;
  } cases[] = {
      {"Betongklasse etter EN1992", TvxLoadString(static_cast<UINT>(first + strength)), "MPa"},
      {"Sementklasse", TvxLoadString(1043 + material->GetInt(37)), ""},
      {"Ståltype", TvxLoadString(1059 + material->GetInt(38)), ""},
      {"Forhold mellom flytespenning og bruddspenning", "", ""},
      {"Betongens trykktøyning ved maks. spenning, kurve 1", "", "promille"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(rows.count(c.label), 1u) << c.label;
    if (!c.value.empty()) {
      EXPECT_EQ(rows[c.label].value, c.value) << c.label;
    }
    EXPECT_EQ(rows[c.label].unit, c.unit) << c.label;
  }
}

}  // namespace
}  // namespace secttest
