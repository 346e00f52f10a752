// Minimum reinforcement of walls (EN 1992-1-1 9.6.2, 9.6.3) and the minimum
// result of every element type: where its inputs come from and what it
// keeps of the entered bars.
#include <algorithm>
#include <numbers>

#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"

#include "engine/concrete/material.h"
#include "engine/concrete/reinforcement_data.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/minimum_results.h"
#include "programs/sectlab/model/sect_records.h"
#include "programs/sectlab/model/wall_members.h"
#include "programs/sectlab/model/wall_minimum.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class WallMinimumTest : public SectTest {
 protected:
  static void Choose(CKolmiru1TvxRec* root, std::initializer_list<int> checks, int mode) {
    CBetBerRec* choices = root->GetCalcChoices();
    for (int& c : choices->m_checks) c = 0;
    for (int c : checks) choices->m_checks[c] = 1;
    choices->m_mode = mode;
  }
  // Appends a layer of bars of `phi` at `spacing` (per metre) to `list`.
  static void Layer(CTvxRecordList* list, float phi, float spacing, float cover = 30) {
    CTvxRecord* layer = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
    layer->StoreFloat(phi, CBTArmSTvxRec::colDiameter);
    layer->StoreFloat(cover, CBTArmSTvxRec::colEdgeDistance);
    layer->StoreFloat(spacing, CBTArmSTvxRec::colSpacing);
  }
  static CTvxRecord* Minimum(CKolmiru1TvxRec* root) { return root->GetMinReinforcement(); }
};

// A 200 mm wall under the recommended values: Ac = 200 000 mm2 per metre,
// As,vmin = 0.002 Ac = 400, vertical spacing min(3 t, 400) = 400, As,vmax =
// 0.04 Ac = 8000, horizontal max(0.25 As,v, 0.001 Ac) = max(100, 200) = 200
// (inner), spacing 400. Designing, the vertical area input is 0, so As,v for
// the horizontal rule is As,vmin. The double wall splits the minimums per face.
TEST_F(WallMinimumTest, ADoubleWallOfTwoHundredNeedsFourHundredVertically) {
  auto doc = NewDocument(SECT_MODEL_DOUBLE_WALL, TEK_ANNEX_RECOMMENDED);
  CKolmiru1TvxRec* root = doc->Root();
  Choose(root, {CBetBerRec::colMinimum}, 0);
  EXPECT_EQ(SectRunCalculation(*root) & SECT_RESULT_MINIMUM, SECT_RESULT_MINIMUM);
  CTvxRecord* m = Minimum(root);
  ASSERT_TRUE(DynamicDowncast<CBTMinArmDVeggB1Rec>(m));
  const struct {
    int column;
    float value;
  } expected[] = {{CBTMinArmVeggDobbelEURec::colAsVMin, 400},        {CBTMinArmVeggDobbelEURec::colVSpacing, 400},
                  {CBTMinArmVeggDobbelEURec::colAsVMax, 8000},       {CBTMinArmVeggDobbelEURec::colAsHMinInner, 200},
                  {CBTMinArmVeggDobbelEURec::colHSpacing, 400},      {CBTMinArmVeggDobbelRec::colArea1, 200},
                  {CBTMinArmVeggDobbelRec::colArea2, 200},           {CBTMinArmVeggDobbelRec::colSpacing1, 400},
                  {CBTMinArmVeggDobbelRec::colHorizontalArea1, 100}, {CBTMinArmVeggDobbelRec::colHorizontalArea2, 100}};
  for (const auto& e : expected) EXPECT_NEAR(m->GetFloat(e.column), e.value, 0.01f) << e.column;
  // The geometry keeps the same values for the wall as a whole.
  CTvxRecord* values = root->GetGeometry()->GetMinimumValues();
  ASSERT_TRUE(DynamicDowncast<CMinArmVeggDobbEURec>(values));
  EXPECT_NEAR(values->GetFloat(CMinArmVeggDobbEURec::colAsVMin), 400, 0.01f);
  EXPECT_NEAR(values->GetFloat(CMinArmVeggDobbEURec::colAsHMinInner), 200, 0.01f);
}

// The horizontal rule counts with the vertical bars entered when they exceed
// the minimum: both faces of 12 mm at 100 mm give 2 x 1131 = 2262 mm2, so
// As,hmin = 0.25 x 2262 = 565.5 (inner and outer alike under the
// recommended values), half of it per face.
TEST_F(WallMinimumTest, TheHorizontalMinimumFollowsTheEnteredVerticalBars) {
  auto doc = NewDocument(SECT_MODEL_DOUBLE_WALL, TEK_ANNEX_RECOMMENDED);
  CKolmiru1TvxRec* root = doc->Root();
  Layer(root->GetTensionBars(0), 12, 100);
  Layer(root->GetTensionBars(1), 12, 100);
  Choose(root, {CBetBerRec::colMinimum}, 1);
  EXPECT_EQ(SectRunCalculation(*root) & SECT_RESULT_MINIMUM, SECT_RESULT_MINIMUM);
  CTvxRecord* m = Minimum(root);
  const float asv = 2 * kPi / 4 * 144 * 10;
  EXPECT_NEAR(m->GetFloat(CBTMinArmVeggDobbelEURec::colVerticalArea), asv, 0.5f);
  EXPECT_NEAR(m->GetFloat(CBTMinArmVeggDobbelEURec::colAsHMinInner), 0.25f * asv, 0.2f);
  EXPECT_NEAR(m->GetFloat(CBTMinArmVeggDobbelRec::colHorizontalArea1), 0.125f * asv, 0.2f);
  // The provided bars beside the minimum: areas, sum and spacings per face.
  EXPECT_NEAR(m->GetFloat(19), asv / 2, 0.5f);
  EXPECT_NEAR(m->GetFloat(20), asv / 2, 0.5f);
  EXPECT_NEAR(m->GetFloat(21), asv, 0.5f);
  EXPECT_NEAR(m->GetFloat(22), 100, 0.01f);
  EXPECT_NEAR(m->GetFloat(23), 100, 0.01f);
  // Checking, the diameters are the entered bars'.
  EXPECT_FLOAT_EQ(m->GetFloat(CBTMinArmVeggDobbelRec::colDiameter1), 12);
  EXPECT_FLOAT_EQ(m->GetFloat(CBTMinArmVeggDobbelRec::colDiameter2), 12);
}

// The single wall keeps the horizontal minimum of the whole wall in columns
// 8 and 9 (twice the rule's value), the rule's own value in column 3.
// Under the Norwegian annex As,hmin = max(0.15 fctm / fyk Ac, 0.25 As,v),
// the outer wall twice the tension part (NA.9.6.3), with the document's material.
TEST_F(WallMinimumTest, TheSingleWallShowsTheHorizontalMinimumOfTheWholeWall) {
  auto doc = NewDocument(SECT_MODEL_SINGLE_WALL, TEK_ANNEX_NORWEGIAN);
  CKolmiru1TvxRec* root = doc->Root();
  Choose(root, {CBetBerRec::colMinimum}, 0);
  EXPECT_EQ(SectRunCalculation(*root) & SECT_RESULT_MINIMUM, SECT_RESULT_MINIMUM);
  CTvxRecord* m = Minimum(root);
  ASSERT_TRUE(DynamicDowncast<CBTMinArmEVeggB1Rec>(m));
  CBMatEuroRec* material = root->GetMaterial();
  const float fctm = material->GetFloat(CBMatEuroRec::colFctm);
  const float fyk = material->GetFloat(CBMatTvxRec::colFyk);
  ASSERT_GT(fctm, 1.0f);
  const float ac = 200.0f * 1000.0f;
  const float inner = std::max(0.15f * fctm / fyk * ac, 0.25f * 400.0f);
  const float outer = std::max(0.30f * fctm / fyk * ac, 0.25f * 400.0f);
  EXPECT_NEAR(m->GetFloat(CBTMinArmVeggEnkelEURec::colAsVMin), 400, 0.01f);
  EXPECT_NEAR(m->GetFloat(CBTMinArmVeggEnkelRec::colArea), 400, 0.01f);
  EXPECT_NEAR(m->GetFloat(CBTMinArmVeggEnkelRec::colHorizontalArea), inner, 0.1f);
  EXPECT_NEAR(m->GetFloat(CBTMinArmVeggEnkelEURec::colAsHMinInner), 2 * inner, 0.1f);
  EXPECT_NEAR(m->GetFloat(CBTMinArmVeggEnkelEURec::colAsHMinOuter), 2 * outer, 0.1f);
}

// The least area of a face as the design fills it: the larger of the
// minimum and the bars at the largest spacing (10 mm at 300 mm: 78.54 x
// 1000 / 300 = 261.8 mm2/m), less 0.3; no bar term below 1 mm of spacing.
TEST_F(WallMinimumTest, TheFaceMinimumCountsTheBarsAtTheLargestSpacing) {
  const struct {
    float area, phi, spacing, expected;
  } cases[] = {{100, 10, 300, 261.5f}, {400, 10, 300, 399.7f}, {100, 10, 0.5f, 99.7f}};
  for (const auto& c : cases) {
    CBTMinArmVeggDobbelRec record;
    record.m_values[CBTMinArmVeggDobbelRec::colArea2] = c.area;
    record.m_values[CBTMinArmVeggDobbelRec::colDiameter2] = c.phi;
    record.m_values[CBTMinArmVeggDobbelRec::colSpacing2] = c.spacing;
    EXPECT_NEAR(record.GetMinimumArea(13, true), c.expected, 0.05f) << c.area << " " << c.spacing;
    EXPECT_NEAR(record.GetMinimumArea(13, false), -0.3f, 1e-6f) << "face 1 holds nothing";
  }
}

// The base-law rule: kh = 1.5 - h/1000, at least 1 (1.3 at 200 mm, 1.0 from
// 500 mm on); a face of a double wall 0.15 Ac ft/fy, with crack control at
// least 0.25 kh ft/fy Ac; spacings of the diameter for the areas, at most
// 300. With ft = 2 and fy = 500 on a 200 mm wall (Ac = 200 000): 120 mm2/m
// (10 mm bars at 654 mm, capped at 300), with crack control 260 (8 mm bars at 193 mm);
// the single wall 0.3 Ac ft/fy = 240.
TEST_F(WallMinimumTest, TheBaseLawRuleFollowsTheTensileStrength) {
  EXPECT_FLOAT_EQ(BetWallThicknessFactor(200), 1.3f);
  EXPECT_FLOAT_EQ(BetWallThicknessFactor(500), 1.0f);
  EXPECT_FLOAT_EQ(BetWallThicknessFactor(800), 1.0f);
  auto doc = NewDocument(SECT_MODEL_DOUBLE_WALL, TEK_ANNEX_RECOMMENDED);
  CKolmiru1TvxRec* root = doc->Root();
  CBMatEuroRec* material = root->GetMaterial();
  material->StoreFloat(2.0f, CBMatTvxRec::colTensile1);
  material->StoreFloat(500.0f, CBMatTvxRec::colFyk);
  CMinStrekkVeggDobbel face;
  face.Compute(root->GetGeometry(), material, 10, 1, false);
  EXPECT_NEAR(face.m_as, 120.0f, 0.01f);
  EXPECT_NEAR(face.m_spacing, 300.0f, 0.01f);
  face.Compute(root->GetGeometry(), material, 8, 1, true);
  EXPECT_NEAR(face.m_as, 260.0f, 0.01f);
  EXPECT_NEAR(face.m_spacing, 193.3f, 0.1f) << "8 mm bars: 50.27 x 1000 / 260";
  EXPECT_NEAR(face.m_basic, 120.0f, 0.01f);
  CMinStrekkVeggEnkel single;
  single.Compute(root->GetGeometry(), material, 10, false);
  EXPECT_NEAR(single.m_as, 240.0f, 0.01f);
}

// The minimum list makes the record of the document's element type.
TEST_F(WallMinimumTest, TheMinimumListMakesTheRecordOfTheElementType) {
  const struct {
    int model;
    const CRuntimeClass* cls;
  } cases[] = {{SECT_MODEL_SLAB, RUNTIME_CLASS(CBTMinArmDekkeB1Rec)},
               {SECT_MODEL_RECT_BEAM, RUNTIME_CLASS(CBTMinArmBjelkeB1Rec)},
               {SECT_MODEL_TEE_BEAM, RUNTIME_CLASS(CBTMinArmT_BjeB1Rec)},
               {SECT_MODEL_POLYGON_BEAM, RUNTIME_CLASS(CBTMinArmBjelkeB1Rec)},
               {SECT_MODEL_RECT_COLUMN, RUNTIME_CLASS(CBTMinArmR_SoyB1Rec)},
               {SECT_MODEL_CIRCLE_COLUMN, RUNTIME_CLASS(CBTMinArmS_SoyB1Rec)},
               {SECT_MODEL_DOUBLE_WALL, RUNTIME_CLASS(CBTMinArmDVeggB1Rec)},
               {SECT_MODEL_SINGLE_WALL, RUNTIME_CLASS(CBTMinArmEVeggB1Rec)}};
  for (const auto& c : cases) {
    auto doc = NewDocument(c.model);
    CTvxRecordList* list = doc->Root()->GetSectionList(SECT_LIST_MINIMUM);
    ASSERT_TRUE(list) << c.model;
    if (list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
    CTvxRecord* m = list->GetRecord(0);
    ASSERT_TRUE(m) << c.model;
    EXPECT_EQ(m->GetRuntimeClass(), c.cls) << c.model;
  }
  EXPECT_EQ(CBTMinArmB1List::CreateForModel(4), nullptr);
}

// A rectangular column's minimum counts with the largest compression of its
// rows: NEd = max(-NG, -(NG + NQ)) x 1000; rows all in tension give 0.
TEST_F(WallMinimumTest, AColumnMinimumTakesTheLargestCompression) {
  const struct {
    float ng1, nq1, ng2, nq2, nEd;
  } cases[] = {{-500, -300, -900, 200, 900000}, {-500, -400, 100, 0, 900000}, {100, 50, 20, 0, 0}};
  for (const auto& c : cases) {
    auto doc = NewDocument(SECT_MODEL_RECT_COLUMN);
    CKolmiru1TvxRec* root = doc->Root();
    for (auto [ng, nq] : {std::pair{c.ng1, c.nq1}, std::pair{c.ng2, c.nq2}}) {
      CTvxRecord* row = CTvxRecordList::GetAt(root->GetCapacitySections()->Append(nullptr, 0, nullptr));
      row->StoreFloat(ng, 4);
      row->StoreFloat(nq, 6);
    }
    Choose(root, {CBetBerRec::colMinimum}, 0);
    EXPECT_EQ(SectRunCalculation(*root) & SECT_RESULT_MINIMUM, SECT_RESULT_MINIMUM);
    EXPECT_NEAR(Minimum(root)->GetFloat(CBTMinArmR_SoyEURec::colNEd), c.nEd, 1.0f) << c.ng1;
  }
}

// A slab whose top face holds no bars keeps the float maximum as its top
// spacing; the bottom face its areas and the spacing of its bars.
TEST_F(WallMinimumTest, ASlabWithoutTopBarsHasNoTopSpacing) {
  auto doc = NewDocument(SECT_MODEL_SLAB);
  CKolmiru1TvxRec* root = doc->Root();
  Layer(root->GetTensionBars(0), 12, 150);
  Choose(root, {CBetBerRec::colMinimum}, 1);
  EXPECT_EQ(SectRunCalculation(*root) & SECT_RESULT_MINIMUM, SECT_RESULT_MINIMUM);
  CTvxRecord* m = Minimum(root);
  EXPECT_NEAR(m->GetFloat(16), 113.1f * 1000 / 150, 0.5f);
  EXPECT_NEAR(m->GetFloat(18), 113.1f * 1000 / 150, 0.5f);
  EXPECT_NEAR(m->GetFloat(19), 150, 0.01f);
  EXPECT_EQ(m->GetFloat(20), std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(m->GetFloat(1), 12) << "checking: the entered bottom diameter";
}

// The T-beam's flange diameter is 0 unless the data lay bars in the flange.
TEST_F(WallMinimumTest, TheTeeBeamFlangeDiameterNeedsFlangeBars) {
  for (int flange : {0, 1}) {
    auto doc = NewDocument(SECT_MODEL_TEE_BEAM);
    CKolmiru1TvxRec* root = doc->Root();
    CKGenArmTvxRec* data = root->GetGeneralReinforcement();
    data->StoreInt(flange, CKGenArmBjeTvxRec::colDesignFlange);
    data->StoreFloat(10, CKGenArmBjeTvxRec::colFlangeDiameter);
    Choose(root, {CBetBerRec::colMinimum}, 0);
    EXPECT_EQ(SectRunCalculation(*root) & SECT_RESULT_MINIMUM, SECT_RESULT_MINIMUM);
    EXPECT_FLOAT_EQ(Minimum(root)->GetFloat(21), flange ? 10.0f : 0.0f);
  }
}

// The report group "Minimumsarmering" of a double wall lists its rows in
// order with symbol and unit, the required area first (AS = 400 mm2).
TEST_F(WallMinimumTest, TheReportGroupListsTheWallsMinimum) {
  auto doc = NewDocument(SECT_MODEL_DOUBLE_WALL, TEK_ANNEX_RECOMMENDED);
  CKolmiru1TvxRec* root = doc->Root();
  Choose(root, {CBetBerRec::colMinimum}, 0);
  ASSERT_EQ(SectRunCalculation(*root) & SECT_RESULT_MINIMUM, SECT_RESULT_MINIMUM);
  CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
  report.SetPageLayout(root);
  ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
  SectPrintMinimum(root, report);
  report.Close();
  std::vector<std::string> lines;
  CTvxPrintListingOptions options;
  options.showTime = false;
  ASSERT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
  std::vector<std::string> texts;
  std::string all;
  for (const std::string& l : lines)
    if (l.rfind("TextAtTab \"", 0) == 0) {
      texts.push_back(l.substr(11, l.find('"', 11) - 11));
      all += texts.back() + "|";
    }
  const std::vector<std::string> expected = {"Minimumsarmering",
                                             "Minste areal for hovedarmering",
                                             "AS",
                                             "mm2",
                                             "400",
                                             "Største areal for summen av all langsgående armering",
                                             "As,max",
                                             "mm2",
                                             "8 000",
                                             "Senteravstand for hovedarmering",
                                             "CC"};
  auto at = texts.begin();
  for (const std::string& text : expected) {
    at = std::find(at, texts.end(), text);
    EXPECT_NE(at, texts.end()) << text << " in order in " << all;
    if (at == texts.end()) break;
  }
}

}  // namespace
}  // namespace secttest
