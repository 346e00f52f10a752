// The retaining wall's concrete design: a wall H 3000, B 2000, toe 500,
// stem 300, slab 500 on sand with a terrain load of 10 kN/m2 behind it. The
// section forces of the stem, toe and heel against the cantilever moments
// worked by hand from the at-rest pressure K0 gamma h^3/6 + K0 q h^2/2 and
// the linear ground pressure that balances the loads; the bars the design
// writes and their moment capacity by the stress block of EN 1992-1-1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <numbers>

#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/backfill.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/calculation/wall_design.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

using designfix::Document;

namespace {

constexpr double kH = 3000, kB = 2000, kToe = 500, kStem = 300, kSlab = 500;
constexpr double kTerrain = 10, kGammaQ = 1.5;

CKombGeoRec* AddCombination(Document& d, int type, CLastGeoRec* loadCase, float factor, float psi) {
  auto* c =
      DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  c->StoreInt(type, CKombTvxRec::colType);
  auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
  row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
  row->StoreFloat(factor, CEnkKombTvxRec::colGammaMax);
  row->StoreFloat(0, CEnkKombTvxRec::colGammaMin);
  row->StoreFloat(psi, CEnkKombTvxRec::colPsi);
  return c;
}

struct Wall {
  explicit Wall(bool design = true) {
    wall = DynamicDowncast<CGStotteProblem>(d.Problem());
    const std::pair<int, double> columns[] = {
        {CGStotteProblem::colHeight, kH},          {CGStotteProblem::colWidth, kB},
        {CGStotteProblem::colToe, kToe},           {CGStotteProblem::colFootThickness, kStem},
        {CGStotteProblem::colTopThickness, kStem}, {CGStotteProblem::colSlabThickness, kSlab},
        {CGStotteProblem::colTerrainFront, kSlab}};
    for (auto [column, value] : columns) wall->StoreFloat(float(value), column);
    // A smooth backfill: no friction on the wall's back.
    backfill = wall->GetBackfill();
    backfill->StoreFloat(0, CGJordBakRec::colRoughness);
    for (int list : {WALL_LIST_SLAB_BOTTOM_BARS, WALL_LIST_BACK_BARS}) {
      auto* data = DynamicDowncast<CKGenArmTvxRec>(d.Root()->GetMaterialRecord()->GetGenArmRecord(list));
      data->StoreFloat(12, CKGenArmTvxRec::colBottomDiameter);
      data->StoreFloat(50, CKGenArmTvxRec::colBottomCover);
      data->StoreFloat(10, CKGenArmTvxRec::colTopDiameter);
      data->StoreFloat(40, CKGenArmTvxRec::colTopCover);
    }
    traffic = DynamicDowncast<CLastStotteRec>(
        CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    traffic->StoreString("Trafikk", CLastTvxRec::colName);
    traffic->StoreFloat(float(kTerrain), CLastStotteRec::colTerrain);
    str = AddCombination(d, GEO_COMBINATION_STR, traffic, float(kGammaQ), 1.0f);
    AddCombination(d, GEO_COMBINATION_SLS, traffic, 1.0f, 0.6f);
    CRarovaBerRec* options = d.Root()->GetCalcOptions();
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 1;
    options->m_options[CRarovaBerRec::colColumn] = 0;
    options->m_options[CRarovaBerRec::colPunching] = 0;
    // The concrete alone: the sand under this wall does not hold it in sliding.
    options->m_options[CRarovaBerRec::colStability] = 0;
    options->m_options[CRarovaBerRec::colBearing] = 0;
    options->m_options[CRarovaBerRec::colDesign] = design ? 1 : 0;
    options->m_mode = design ? GEO_MODE_DESIGN : GEO_MODE_CHECK;
  }

  // The factor of the STR combination's permanent calculated cases.
  double PermanentFactor() {
    for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(str->GetCalculatedRows()))
      if (auto* c = DynamicDowncast<CLastGeoRec>(row->GetPtr(CEnkKombTvxRec::colLoadCase));
          c && c->GetKind() == CALC_CASE_AT_REST_WALL)
        return row->m_gammaMax;
    return 0;
  }

  Document d{GEO_MODEL_WALL};
  CGStotteProblem* wall = nullptr;
  CGJordBakRec* backfill = nullptr;
  CLastStotteRec* traffic = nullptr;
  CKombGeoRec* str = nullptr;
};

// The stem's moment at `y` above the underside, tension at the back (kNm/m).
double StemMoment(double k0, double gamma, double gG, double gQ, double y) {
  const double h = (kH - y) / 1000;
  return gG * k0 * gamma * h * h * h / 6 + gQ * k0 * kTerrain * h * h / 2;
}

// The hand equilibrium of the STR combination: the ground's reaction R
// (kN/m) at x from the front edge, and the linear pressure it gives.
struct Ground {
  double r = 0, e = 0;
  double At(double x) const { return r / (kB / 1000) * (1 + 12 * e * (x - kB / 2) / (kB * kB)); }
};

Ground HandGround(double k0, double gamma, double gG, double gQ) {
  const double slab = 0.025 * kSlab * kB / 1000;            // 25 kN/m at 1.0 m
  const double stem = 0.025 * kStem * (kH - kSlab) / 1000;  // 18.75 kN/m at 0.65 m
  const double heel = (kB - kToe - kStem) / 1000;           // 1.2 m
  const double soil = gamma * (kH - kSlab) / 1000 * heel;   // 60 kN/m at 1.4 m
  const double h = (kH - kSlab) / 1000;
  const double atRest = k0 * gamma * h * h / 2;  // at y = t + h/3
  const double surcharge = k0 * kTerrain * h;    // at y = t + h/2
  const double heelX = (kToe + kStem) / 1000 + heel / 2;
  Ground g;
  g.r = gG * (slab + stem + soil) + gQ * kTerrain * heel;
  const double stabilising =
      gG * (slab * kB / 2000 + stem * (kToe + kStem / 2) / 1000 + soil * heelX) + gQ * kTerrain * heel * heelX;
  const double overturning = gG * atRest * (kSlab / 1000 + h / 3) + gQ * surcharge * (kSlab / 1000 + h / 2);
  g.e = ((stabilising - overturning) / g.r - kB / 2000) * 1000;
  return g;
}

}  // namespace

// The analysis' own variants with the terrain load left out put the
// resultant beyond the kern: it says so once.
constexpr const char* kTriangle = "Triangulært grunntrykk kun på en del av sålen.";
constexpr const char* kCrackExceeded = "Risskapasiteten er overskredet";

TEST(WallDesign, SectionForcesOfStemToeAndHeelAgreeWithTheHandCantilevers) {
  Wall w;
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(kTriangle);
  ASSERT_TRUE(w.d.doc.HasInput());
  ASSERT_NE(w.d.doc.RunCalculation(), 0);
  const double gG = w.PermanentFactor();
  ASSERT_GT(gG, 1.0);
  const double k0 = w.backfill->GetAtRestCoefficient(0);
  const double gamma = w.backfill->m_weight;
  EXPECT_NEAR(k0, 0.45, 1e-6);

  GeoWallDesign design(*w.d.Root());
  ASSERT_TRUE(design.IsReady());
  // Toe at the stem's front face, heel at its back face, the stem at three
  // levels 2500/3 apart from the top of the slab.
  const std::vector<GeoWallDesign::Section>& sections = design.GetSections();
  ASSERT_EQ(sections.size(), 5u);
  EXPECT_EQ(sections[0].part, GeoWallDesign::PART_TOE);
  EXPECT_DOUBLE_EQ(sections[0].distance, 500);
  EXPECT_EQ(sections[1].part, GeoWallDesign::PART_HEEL);
  EXPECT_DOUBLE_EQ(sections[1].distance, 800);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sections[2 + i].part, GeoWallDesign::PART_STEM);
    EXPECT_NEAR(sections[2 + i].position, kSlab + i * 2500.0 / 3, 1e-6);
    EXPECT_DOUBLE_EQ(sections[2 + i].thickness, kStem);
  }

  const std::vector<GeoWallDesign::Actions> uls = design.GetActions(GEO_COMBINATION_STR);
  ASSERT_EQ(uls.size(), 1u);
  const GeoWallDesign::Actions& a = uls.front();
  // Stem: K0 gamma h^3/6 with the permanent factor plus K0 q h^2/2 with 1.5;
  // at the foot 0.45 x 20 x 2.5^3 / 6 = 23.44 and 0.45 x 10 x 2.5^2 / 2 = 14.06.
  EXPECT_NEAR(StemMoment(k0, gamma, 1, 1, kSlab), 23.4375 + 14.0625, 1e-4);
  for (int i = 0; i < 3; ++i) {
    const double hand = StemMoment(k0, gamma, gG, kGammaQ, sections[2 + i].position);
    EXPECT_NEAR(a.at[2 + i].moment, hand, 0.002 * hand) << "level " << i;
  }
  // The stem's shear at d above its foot: the pressure above y = t + d.
  const double d = kStem - 50 - 6;
  const double above = (kH - kSlab - d) / 1000;
  EXPECT_NEAR(a.at[2].shear, -(gG * k0 * gamma * above * above / 2 + kGammaQ * k0 * kTerrain * above), 0.01);

  // The ground's reaction and the toe and heel cantilevers under it.
  const Ground g = HandGround(k0, gamma, gG, kGammaQ);
  EXPECT_NEAR(a.n, g.r, 1e-3 * g.r);
  EXPECT_NEAR(a.e, g.e, 1.0);
  ASSERT_LT(std::fabs(g.e), kB / 6);  // in the kern: a trapezoid
  const double b = kToe / 1000;
  const double toe = b * b / 6 * (2 * g.At(0) + g.At(kToe)) - gG * 0.025 * kSlab * b * b / 2;
  EXPECT_NEAR(a.at[0].moment, toe, 0.005 * std::fabs(toe));
  EXPECT_GT(a.at[0].moment, 0);  // tension at the bottom
  const double l = (kB - kToe - kStem) / 1000;
  const double load = gG * (0.025 * kSlab + gamma * (kH - kSlab) / 1000) + kGammaQ * kTerrain;
  const double heelTop = load * l * l / 2 - l * l / 6 * (g.At(kToe + kStem) + 2 * g.At(kB));
  EXPECT_NEAR(-a.at[1].moment, heelTop, 0.005 * std::fabs(heelTop));
  EXPECT_GT(heelTop, 0);  // tension at the top
}

TEST(WallDesign, TheDesignedBarsCarryTheMomentsAndTheResultsShowTheirCapacity) {
  Wall w;
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(kTriangle);
  const int state = w.d.doc.RunCalculation();
  EXPECT_TRUE(state & FOOTING_STATE_DESIGNED);
  EXPECT_TRUE(state & FOOTING_STATE_CAPACITY);
  EXPECT_TRUE(state & FOOTING_STATE_CRACK);
  // The bar lists are the layer lists of the design, one layer per face.
  const int lists[4] = {WALL_LIST_SLAB_BOTTOM_BARS, WALL_LIST_SLAB_TOP_BARS, WALL_LIST_BACK_BARS, WALL_LIST_FRONT_BARS};
  for (int id : lists) {
    SCOPED_TRACE(id);
    auto* list = DynamicDowncast<CLArmSGeoListe>(w.d.List(id));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_NE(DynamicDowncast<CLArmSGeoRec>(list->GetRecord(0)), nullptr);
  }
  CBMatGeotRec* m = w.d.Root()->GetMaterialRecord();
  const double fcd = m->m_fcd, fyd = m->m_fyk / m->m_gammaS;
  const double gG = w.PermanentFactor();
  const double k0 = w.backfill->GetAtRestCoefficient(0);
  const double moment = StemMoment(k0, w.backfill->m_weight, gG, kGammaQ, kSlab);
  // The back face of the stem: 12 mm bars at cover 50, d = 244.
  const double d = kStem - 50 - 6;
  const double required = std::max(fcd * 1000 * d * (1 - std::sqrt(1 - 2 * moment * 1e6 / (fcd * 1000 * d * d))) / fyd,
                                   std::max(0.26 * m->m_fctm / m->m_fyk, 0.0013) * 1000 * d);
  auto* back = DynamicDowncast<CLArmSGeoRec>(w.d.List(WALL_LIST_BACK_BARS)->GetRecord(0));
  // The spacing that carries the moment, cut to whole 10 mm; the design lays
  // its bars closer where the crack check then asks more (below).
  const double ultimate = std::floor(std::min(std::numbers::pi * 36 * 1000 / required, 250.0) / 10) * 10;
  const double spacing = back->m_spacing;
  EXPECT_FLOAT_EQ(back->m_diameter, 12);
  EXPECT_LE(spacing, ultimate);
  EXPECT_GE(spacing - 12, 25);  // 8.2 (2): clear at least dg + 5 mm
  EXPECT_FLOAT_EQ(back->m_start, 50);
  EXPECT_FLOAT_EQ(back->m_end, float(kH - 50));
  EXPECT_FLOAT_EQ(back->m_anchorEnd, 0);
  auto* bottom = DynamicDowncast<CLArmSGeoRec>(w.d.List(WALL_LIST_SLAB_BOTTOM_BARS)->GetRecord(0));
  EXPECT_FLOAT_EQ(bottom->m_end, float(kB - 50));
  EXPECT_FLOAT_EQ(bottom->m_anchorEnd, 0.3f);

  // MRd of the stem's foot: x = As fyd / (0.8 fcd b), MRd = As fyd (d - 0.4 x).
  const double as = std::numbers::pi * 36 * 1000 / spacing;
  const double x = as * fyd / (0.8 * fcd * 1000);
  const double mrd = as * fyd * (d - 0.4 * x) / 1e6;
  CTvxRecordList* capacity = w.d.Root()->GetConcreteResultList(0);
  ASSERT_EQ(capacity->GetCount(), 5);
  auto* foot = DynamicDowncast<CGeoKapBDResult>(capacity->GetRecord(2));
  ASSERT_NE(foot, nullptr);
  EXPECT_EQ(foot->m_part, "Mur");
  EXPECT_NEAR(foot->Value(CGeoKapBDResult::colDistance), kSlab, 1e-3);
  EXPECT_NEAR(-foot->Value(CGeoKapBDResult::colMomentPlus), moment, 0.002 * moment);
  EXPECT_NEAR(-foot->Value(CGeoKapBDResult::colCapacityBottom), mrd, 0.005 * mrd);
  EXPECT_NEAR(foot->Value(CGeoKapBDResult::colUtilBottom), moment / mrd, 0.01);
  EXPECT_LE(foot->Value(CGeoKapBDResult::colUtilBottom), 1.0);
  // The slab's sections carry its name; the heel's moment is a top tension.
  auto* toe = DynamicDowncast<CGeoKapBDResult>(capacity->GetRecord(0));
  auto* heel = DynamicDowncast<CGeoKapBDResult>(capacity->GetRecord(1));
  EXPECT_EQ(toe->m_part, "Såle");
  EXPECT_LT(toe->Value(CGeoKapBDResult::colMomentPlus), 0);
  EXPECT_GT(heel->Value(CGeoKapBDResult::colMomentMinus), 0);
  EXPECT_GT(heel->Value(CGeoKapBDResult::colUtilTop), 0);
  for (int i = 0; i < capacity->GetCount(); ++i) {
    auto* r = DynamicDowncast<CGeoKapBDResult>(capacity->GetRecord(i));
    EXPECT_LE(r->Value(CGeoKapBDResult::colUtilBottom), 1.0) << i;
    EXPECT_LE(r->Value(CGeoKapBDResult::colUtilTop), 1.0) << i;
  }

  // The crack results: one per section, the quasi-permanent moment at the
  // stem's foot (psi 0.6 on the terrain load) with the cracked elastic steel
  // stress M / (As (d - x/3)), x = d (sqrt(a^2 + 2a) - a), a = alpha_e rho.
  // The bars chosen for the ultimate moment alone would leave a crack wider
  // than 0.3 mm: the design lays enough for wk <= 0.3 mm.
  CTvxRecordList* crack = w.d.Root()->GetConcreteResultList(3);
  ASSERT_EQ(crack->GetCount(), 5);
  auto* footCrack = DynamicDowncast<CGeoRissBDResult>(crack->GetRecord(2));
  const double quasi = StemMoment(k0, w.backfill->m_weight, 1.0, 0.6, kSlab);
  EXPECT_NEAR(-footCrack->Value(CGeoRissBDResult::colMomentLong), quasi, 0.002 * quasi);
  const double ar = m->m_es / m->m_ecm * as / (1000 * d);
  const double xc = d * (std::sqrt(ar * ar + 2 * ar) - ar);
  const double sigmaS = quasi * 1e6 / (as * (d - xc / 3));
  EXPECT_NEAR(footCrack->Value(CGeoRissBDResult::colSteelStress), sigmaS, 0.01 * sigmaS);
  EXPECT_LE(footCrack->Value(CGeoRissBDResult::colWidth), 0.3);
  EXPECT_LT(spacing, ultimate);
  EXPECT_NEAR(footCrack->Value(CGeoRissBDResult::colUtil), footCrack->Value(CGeoRissBDResult::colWidth) / 0.3, 1e-3);
}

TEST(WallDesign, CheckingUsesTheEnteredBarsAndReportsAnOverloadedStem) {
  Wall w(false);
  // Thin bars on the back face: 8 mm at 300 (168 mm2/m) cannot carry the stem.
  for (int id : {WALL_LIST_SLAB_BOTTOM_BARS, WALL_LIST_BACK_BARS}) {
    auto* layer = DynamicDowncast<CLArmSGeoRec>(CTvxRecordList::GetAt(w.d.List(id)->Append(nullptr, 0, nullptr)));
    ASSERT_NE(layer, nullptr);
    layer->SetValues(8, 0, 50, 300, 50, 2950, 0, 0.3f, 0.3f);
  }
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(kTriangle).ExpectText("Momentkapasiteten er overskredet").ExpectText(kCrackExceeded);
  const int state = w.d.doc.RunCalculation();
  EXPECT_FALSE(state & FOOTING_STATE_DESIGNED);
  ASSERT_TRUE(state & FOOTING_STATE_CAPACITY);
  EXPECT_EQ(w.d.List(WALL_LIST_BACK_BARS)->GetCount(), 1);
  auto* foot = DynamicDowncast<CGeoKapBDResult>(w.d.Root()->GetConcreteResultList(0)->GetRecord(2));
  EXPECT_GT(foot->Value(CGeoKapBDResult::colUtilBottom), 1.0);
  // The front face has no bars: its capacity is nothing.
  EXPECT_FLOAT_EQ(foot->Value(CGeoKapBDResult::colCapacityTop), 0);
}

// The result sections follow the wall's shape: the stem's levels 1000 mm
// apart at most (at most four), its thickness tapering from c to ct; no toe
// section without a toe, no heel section without a heel.
TEST(WallDesign, TheSectionsFollowTheWallsShape) {
  const struct {
    const char* name;
    float H, t, B, b, c, ct;
    std::vector<int> parts;
    std::vector<double> positions, thicknesses;
  } cases[] = {
      {"stem 2500 of 300: three levels",
       3000,
       500,
       2000,
       500,
       300,
       300,
       {0, 1, 2, 2, 2},
       {500, 150, 500, 500 + 2500.0 / 3, 500 + 5000.0 / 3},
       {500, 500, 300, 300, 300}},
      {"stem 4000 tapering 400 to 200: four levels",
       4500,
       500,
       3000,
       800,
       400,
       200,
       {0, 1, 2, 2, 2, 2},
       {800, 200, 500, 1500, 2500, 3500},
       {500, 500, 400, 350, 300, 250}},
      {"no toe",
       3000,
       500,
       2000,
       0,
       300,
       300,
       {1, 2, 2, 2},
       {150, 500, 500 + 2500.0 / 3, 500 + 5000.0 / 3},
       {500, 300, 300, 300}},
      {"no heel",
       3000,
       500,
       800,
       500,
       300,
       300,
       {0, 2, 2, 2},
       {500, 500, 500 + 2500.0 / 3, 500 + 5000.0 / 3},
       {500, 300, 300, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document d(GEO_MODEL_WALL);
    auto* wall = DynamicDowncast<CGStotteProblem>(d.Problem());
    const std::pair<int, float> columns[] = {
        {CGStotteProblem::colHeight, c.H},        {CGStotteProblem::colSlabThickness, c.t},
        {CGStotteProblem::colWidth, c.B},         {CGStotteProblem::colToe, c.b},
        {CGStotteProblem::colFootThickness, c.c}, {CGStotteProblem::colTopThickness, c.ct}};
    for (auto [column, value] : columns) wall->StoreFloat(value, column);
    GeoWallDesign design(*d.Root());
    ASSERT_TRUE(design.IsReady());
    const std::vector<GeoWallDesign::Section>& sections = design.GetSections();
    ASSERT_EQ(sections.size(), c.parts.size());
    for (size_t i = 0; i < sections.size(); ++i) {
      EXPECT_EQ(sections[i].part, c.parts[i]) << i;
      EXPECT_NEAR(sections[i].position, c.positions[i], 1e-6) << i;
      EXPECT_NEAR(sections[i].thickness, c.thicknesses[i], 1e-6) << i;
    }
  }
}

namespace {
// The rows of a section's list for one combination.
std::vector<CTvxRecord*> RowsOf(CTvxTverrElem* section, int listId, CKombTvxRec* combination) {
  std::vector<CTvxRecord*> rows;
  for (CTvxRecord* r : section->GetList(listId)->GetRecords())
    if (r->GetPtr(0) == combination) rows.push_back(r);
  return rows;
}

CBDekkeTverr* OnlySection(CGStotteProblem* wall, int member) {
  CStavTvxElem* m = wall->GetMember(member);
  CTvxRecordList* sections = m ? m->GetSections() : nullptr;
  return sections && sections->GetCount() == 1 ? DynamicDowncast<CBDekkeTverr>(sections->GetRecord(0)) : nullptr;
}
}  // namespace

// The wall's members carry the design sections in the engine's road: the toe
// and the heel at the stem's faces and the stem at its foot, with the wall
// design's own face actions in their combination records, the rows their
// statics objects make and their minimum reinforcement.
TEST(WallDesign, TheStemFootToeAndHeelSectionsCarryTheWallsFaceActionsAndRows) {
  Wall w;
  CKombGeoRec* sls = nullptr;
  for (CKombGeoRec* c : TvxRecordsOf<CKombGeoRec>(w.d.List(TEK_LIST_COMBINATIONS)))
    if (c->GetType() == GEO_COMBINATION_SLS) sls = c;
  ASSERT_NE(sls, nullptr);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(kTriangle);
  const int state = w.d.doc.RunCalculation();
  ASSERT_TRUE(state & FOOTING_STATE_SECTION_CHECK);
  const double gG = w.PermanentFactor();
  ASSERT_GT(gG, 1.0);

  // The stem's moment at its foot by hand. The concrete design takes the
  // earth pressure at rest behind the stem (the wall does not yield at
  // ultimate in the structural combinations): sand K0 = 0.45 (about
  // 1 - sin 33 deg, EN 1997-1 9.5.2 (9.1)), gamma = 20 kN/m3, the stem's
  // free height h = H - t = 2.5 m, the terrain load q = 10 kN/m2 with 1.5:
  //   M = gG K0 gamma h^3 / 6 + 1.5 K0 q h^2 / 2
  //     = gG x 0.45 x 20 x 15.625 / 6 + 1.5 x 0.45 x 10 x 6.25 / 2
  //     = gG x 23.4375 + 21.094 kNm/m, tension at the back.
  // The quasi-permanent moment takes psi2 = 0.6 on q: 23.4375 + 8.4375 = 31.875.
  ASSERT_NEAR(w.backfill->m_weight, 20, 1e-6);
  const double uls = gG * 23.4375 + 1.5 * 14.0625;
  const double quasi = 23.4375 + 0.6 * 14.0625;

  CBDekkeTverr* stem = OnlySection(w.wall, GeoWallDesign::PART_STEM);
  ASSERT_NE(stem, nullptr);
  EXPECT_NEAR(stem->GetX(), kSlab, 1e-3);
  ASSERT_NE(stem->GetGeometry(), nullptr);
  EXPECT_EQ(stem->GetGeometry()->m_name, "Mur");
  auto* forces = DynamicDowncast<CKombSnittGeoRec>(stem->FindCombinationRecord(w.str));
  ASSERT_NE(forces, nullptr);
  // Tension at the back (the section's bottom) is the negative moment.
  EXPECT_NEAR(-forces->Value(1), uls, 0.002 * uls);
  EXPECT_NEAR(-forces->Value(4), uls, 0.002 * uls);
  // One ultimate row (the extremes are one) with the member's smallest moment.
  const std::vector<CTvxRecord*> capacity = RowsOf(stem, TEK_LIST_CAPACITY, w.str);
  ASSERT_EQ(capacity.size(), 1u);
  EXPECT_EQ(capacity[0]->GetInt(1), 0);
  EXPECT_NEAR(-capacity[0]->GetFloat(3), uls, 0.002 * uls);
  EXPECT_NEAR(-capacity[0]->GetFloat(4), uls, 0.002 * uls);
  // One serviceability row of the negative kind (both extremes the same
  // moment): the whole moment in column 3, no difference in column 4.
  const std::vector<CTvxRecord*> crack = RowsOf(stem, TEK_LIST_CRACK, sls);
  ASSERT_EQ(crack.size(), 1u);
  EXPECT_EQ(crack[0]->GetInt(1), 1);
  EXPECT_NEAR(-crack[0]->GetFloat(3), quasi, 0.002 * quasi);
  EXPECT_NEAR(crack[0]->GetFloat(4), 0, 1e-6);

  // The stem's bars: the designed back face (12 mm at cover 50, d = 244)
  // below, the front face above; its minimum 9.2.1.1 (9.1N) for the back in
  // tension: max(0.26 fctm / fyk, 0.0013) b d, C25: fctm = 2.565 MPa.
  const double rho = std::max(0.26 * 0.3 * std::pow(25.0, 2.0 / 3.0) / 500, 0.0013);
  const double dStem = kStem - 50 - 6;
  ASSERT_EQ(stem->GetList(BET_LIST_PROVIDED_BOTTOM)->GetCount(), 1);
  EXPECT_FLOAT_EQ(stem->GetList(BET_LIST_PROVIDED_BOTTOM)->GetRecord(0)->GetFloat(CBTArmSTvxRec::colDiameter), 12);
  EXPECT_EQ(stem->GetList(BET_LIST_PROVIDED_TOP)->GetCount(), 1);
  auto* stemMinimum = DynamicDowncast<CBTMinArmDekkeGeoRec>(stem->GetMinimumRecord());
  ASSERT_NE(stemMinimum, nullptr);
  EXPECT_NEAR(stemMinimum->GetFloat(0), rho * 1000 * dStem, 0.002 * rho * 1000 * dStem);
  EXPECT_NEAR(stemMinimum->GetFloat(1), 12, 1e-6);

  // The toe and the heel at the stem's faces carry the design's own face
  // actions: the toe's tension at the bottom, the heel's at the top.
  GeoWallDesign design(*w.d.Root());
  const std::vector<GeoWallDesign::Actions> actions = design.GetActions(GEO_COMBINATION_STR);
  ASSERT_EQ(actions.size(), 1u);
  const struct {
    int part;
    double x;
    size_t index;
  } slab[] = {{GeoWallDesign::PART_TOE, kToe, 0}, {GeoWallDesign::PART_HEEL, kStem / 2, 1}};
  for (const auto& c : slab) {
    SCOPED_TRACE(c.part);
    CBDekkeTverr* section = OnlySection(w.wall, c.part);
    ASSERT_NE(section, nullptr);
    EXPECT_NEAR(section->GetX(), c.x, 1e-3);
    EXPECT_EQ(section->GetGeometry()->m_name, "Såle");
    const GeoWallDesign::Forces& f = actions[0].at[c.index];
    auto* r = DynamicDowncast<CKombSnittGeoRec>(section->FindCombinationRecord(w.str));
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->Value(1), -f.moment, 1e-3 * std::fabs(f.moment));
    EXPECT_NEAR(r->Value(7), f.shear, 1e-3 * std::fabs(f.shear) + 1e-4);
    const std::vector<CTvxRecord*> rows = RowsOf(section, TEK_LIST_CAPACITY, w.str);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0]->GetFloat(3), -f.moment, 1e-3 * std::fabs(f.moment));
  }
  EXPECT_GT(actions[0].at[0].moment, 0);
  EXPECT_LT(actions[0].at[1].moment, 0);
  // The heel's minimum is that of its top face in tension: the designed
  // 10 mm bars at cover 40, d = 500 - 40 - 5 = 455.
  auto* heelMinimum = DynamicDowncast<CBTMinArmDekkeGeoRec>(OnlySection(w.wall, 1)->GetMinimumRecord());
  ASSERT_NE(heelMinimum, nullptr);
  EXPECT_NEAR(heelMinimum->GetFloat(5), rho * 1000 * 455, 0.002 * rho * 1000 * 455);
  EXPECT_NEAR(heelMinimum->GetFloat(3), 10, 1e-6);
}

namespace {
// The gamma max and gamma min of the STR combination's calculated row of a kind.
std::pair<double, double> CalculatedFactors(CKombGeoRec* c, int kind) {
  for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(c->GetCalculatedRows()))
    if (auto* l = DynamicDowncast<CLastGeoRec>(row->GetPtr(CEnkKombTvxRec::colLoadCase)); l && l->GetKind() == kind)
      return {row->m_gammaMax * row->m_psi, row->m_gammaMin * row->m_psi};
  return {0, 0};
}

// The toe's moment at the stem's front face (tension at the bottom, kNm/m)
// and the stem's at its foot (tension at the back) with separate factors on
// the concrete's weight gW, the soil on the heel gS, the earth pressure at
// rest gE and the terrain load gQ. The ground's reaction: R = sum of the
// vertical loads, its lever from the front edge from the moments about it;
// linear pressure in the kern, a triangle over 3 (B/2 - |e|) beyond it.
struct HandMoments {
  double toe = 0, stem = 0;
};
HandMoments HandVariant(double k0, double gamma, double gW, double gS, double gE, double gQ) {
  const double slab = 0.025 * kSlab * kB / 1000, stem = 0.025 * kStem * (kH - kSlab) / 1000;
  const double heel = (kB - kToe - kStem) / 1000, h = (kH - kSlab) / 1000;
  const double soil = gamma * h * heel, heelX = (kToe + kStem) / 1000 + heel / 2;
  const double r = gW * (slab + stem) + gS * soil + gQ * kTerrain * heel;
  const double stabilising =
      gW * (slab * kB / 2000 + stem * (kToe + kStem / 2) / 1000) + gS * soil * heelX + gQ * kTerrain * heel * heelX;
  const double overturning =
      gE * k0 * gamma * h * h / 2 * (kSlab / 1000 + h / 3) + gQ * k0 * kTerrain * h * (kSlab / 1000 + h / 2);
  const double b = kB / 1000, e = (stabilising - overturning) / r - b / 2;  // m, towards the back
  auto pressure = [&](double x) {
    if (std::fabs(e) <= b / 6) return r / b * (1 + 12 * e * (x - b / 2) / (b * b));
    const double contact = 3 * (b / 2 - std::fabs(e)), from = e > 0 ? b - x : x;
    return from < contact ? 2 * r / contact * (1 - from / contact) : 0.0;
  };
  // Simpson's rule over the toe for the pressure's moment about its root.
  const double toe = kToe / 1000;
  const int n = 200;
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double x = toe * i / n, w = i == 0 || i == n ? 1 : i % 2 ? 4 : 2;
    sum += w * pressure(x) * (toe - x);
  }
  HandMoments m;
  m.toe = sum * toe / n / 3 - gW * 0.025 * kSlab * toe * toe / 2;
  m.stem = gE * k0 * gamma * h * h * h / 6 + gQ * k0 * kTerrain * h * h / 2;
  return m;
}
}  // namespace

// One ultimate combination gives each section two moments: the capacity
// results show the smallest (M+) and the largest (M-) over the mixes of the
// rows' gamma max and gamma min (weights and earth pressure 1.35 or 1.0,
// the terrain load 1.5 or left out), not the one moment twice.
TEST(WallDesign, TheCapacityResultsShowTheSaggingAndHoggingMomentsOfTheFactorVariants) {
  Wall w;
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(kTriangle);
  ASSERT_TRUE(w.d.doc.RunCalculation() & FOOTING_STATE_CAPACITY);
  const auto weight = CalculatedFactors(w.str, CALC_CASE_FOOTING_WEIGHT);
  const auto soil = CalculatedFactors(w.str, CALC_CASE_SOIL_WEIGHT);
  const auto earth = CalculatedFactors(w.str, CALC_CASE_AT_REST_WALL);
  // EN 1990 Table A1.2(B): gamma_G,sup 1.35, gamma_G,inf 1.0.
  for (const auto& f : {weight, soil, earth}) {
    EXPECT_NEAR(f.first, 1.35, 1e-6);
    EXPECT_NEAR(f.second, 1.0, 1e-6);
  }
  const double k0 = w.backfill->GetAtRestCoefficient(0), gamma = w.backfill->m_weight;
  // The stem: the largest with every factor high, the smallest with the earth
  // pressure at 1.0 and no terrain load: 1.0 x 23.4375 = 23.44 kNm/m.
  // The toe: the extremes of the sixteen hand variants.
  double toeMost = -1e9, toeLeast = 1e9, stemMost = -1e9, stemLeast = 1e9;
  for (int v = 0; v < 16; ++v) {
    const HandMoments m = HandVariant(k0, gamma, v & 1 ? weight.second : weight.first, v & 2 ? soil.second : soil.first,
                                      v & 4 ? earth.second : earth.first, v & 8 ? 0.0 : kGammaQ);
    toeMost = std::max(toeMost, m.toe);
    toeLeast = std::min(toeLeast, m.toe);
    stemMost = std::max(stemMost, m.stem);
    stemLeast = std::min(stemLeast, m.stem);
  }
  EXPECT_NEAR(stemMost, 1.35 * 23.4375 + 1.5 * 14.0625, 1e-3);
  EXPECT_NEAR(stemLeast, 23.4375, 1e-3);
  ASSERT_GT(toeMost - toeLeast, 1.0);  // the variants do part the toe's moments

  CTvxRecordList* capacity = w.d.Root()->GetConcreteResultList(0);
  ASSERT_EQ(capacity->GetCount(), 5);
  auto* toe = DynamicDowncast<CGeoKapBDResult>(capacity->GetRecord(0));
  auto* foot = DynamicDowncast<CGeoKapBDResult>(capacity->GetRecord(2));
  ASSERT_NE(toe, nullptr);
  ASSERT_NE(foot, nullptr);
  // The section tables' sign: tension at the bottom (back) is negative.
  const struct {
    const char* name;
    CGeoKapBDResult* r;
    double most, least;
  } cases[] = {{"toe", toe, toeMost, toeLeast}, {"stem foot", foot, stemMost, stemLeast}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.r->Value(CGeoKapBDResult::colMomentPlus), -c.most, 0.005 * c.most);
    EXPECT_NEAR(c.r->Value(CGeoKapBDResult::colMomentMinus), -c.least, 0.005 * std::fabs(c.least) + 0.01);
    EXPECT_LT(c.r->Value(CGeoKapBDResult::colMomentPlus), c.r->Value(CGeoKapBDResult::colMomentMinus));
    // Only a tension at the bottom: the top's utilisation is not taken.
    EXPECT_FLOAT_EQ(c.r->Value(CGeoKapBDResult::colUtilTop), 0);
  }
}

// The same wall on Janbu's sand with its stability and bearing checked: the
// traffic's horizontal thrust is more than the sand's largest mobilised
// roughness holds, so the wall fails in sliding. That failure is said and
// marked in the bearing table (Sh above 1), and every other check the run
// computed stands: the overturning with the moments that make it, worked by
// hand about the front edge for the EQU variant that governs (earth pressure
// and traffic at their largest factor, the weights at their smallest):
//   Mv = gG,sup KA gamma H^3 / 6 + gQ KA p H^2 / 2 (active pressure over
//        the virtual back, H = 3 m; the traffic with its own factor once),
//   Ms = gG,inf (25 x 0.5 x 2.0 x 1.0 + 25 x 0.3 x 2.5 x 0.65
//        + gamma x 2.5 x 1.2 x 1.4) (slab, stem and the soil on the heel)
//      = 0.9 x (25 + 12.19 + 84) = 109.07 with gamma 20.
TEST(WallDesign, ASlidingFailureOnJanbuSandKeepsTheOverturningAndIsMarked) {
  Wall w;
  AddCombination(w.d, GEO_COMBINATION_EQU, w.traffic, float(kGammaQ), 1.0f);
  AddCombination(w.d, GEO_COMBINATION_GEO, w.traffic, float(kGammaQ), 1.0f);
  CRarovaBerRec* options = w.d.Root()->GetCalcOptions();
  options->m_options[CRarovaBerRec::colStability] = 1;
  options->m_options[CRarovaBerRec::colBearing] = 1;
  ASSERT_EQ(w.wall->GetSubsoil()->GetKind(), SOIL_SAND_JANBU);
  tvxtest::AnyMessageBox boxes;
  const int state = w.d.doc.RunCalculation();
  EXPECT_NE(std::find(boxes.shown.begin(), boxes.shown.end(), "Største mobiliserte ruhet overskredet."),
            boxes.shown.end());
  EXPECT_TRUE(state & FOOTING_STATE_STABILITY);
  EXPECT_TRUE(state & FOOTING_STATE_BEARING);
  EXPECT_TRUE(state & FOOTING_STATE_CAPACITY);

  auto* bearing = DynamicDowncast<CStabilEnveisRec>(w.d.List(GEO_LIST_BEARING)->GetRecord(0));
  ASSERT_NE(bearing, nullptr);
  EXPECT_GT(bearing->Value(CStabilEnveisRec::colSliding), 1.0f);
  EXPECT_TRUE(TvxIsComputedResult(bearing->Value(CStabilEnveisRec::colSliding)));
  EXPECT_GT(bearing->Value(CStabilEnveisRec::colPressure), 0);
  // A bearing no pass could compute shows as not computed, never as 0.
  std::string text;
  bearing->GetColumnText(text, CStabilEnveisRec::colBearing, 0, 0);
  EXPECT_NE(text, "0,00");

  auto* stability = DynamicDowncast<CStabilEnveisRec>(w.d.List(GEO_LIST_STABILITY)->GetRecord(0));
  ASSERT_NE(stability, nullptr);
  float gSup = 1, gInf = 1;
  w.d.Root()->GetPartialFactors(GEO_COMBINATION_EQU, 1, 0, gSup, gInf);
  int errors = 0;
  auto* sand = DynamicDowncast<CGSandBakRec>(w.backfill);
  ASSERT_NE(sand, nullptr);
  const double ka = sand->GetActiveCoefficient(0, errors), gamma = w.backfill->m_weight, h = kH / 1000;
  // The traffic's active pressure is the combination's own calculated case,
  // made of the factored terrain load (gQ p) and applied as it is (no
  // permanent factor on top): KA = 0.2995, gamma 20,
  // Mv = 1.2 x 0.2995 x 20 x 27 / 6 + 1.5 x 10 x 0.2995 x 9 / 2 = 52.56.
  const double mv = gSup * ka * gamma * h * h * h / 6 + kGammaQ * ka * kTerrain * h * h / 2;
  const double ms = gInf * (25 * 0.5 * 2.0 * 1.0 + 25 * 0.3 * 2.5 * 0.65 + gamma * 2.5 * 1.2 * 1.4);
  EXPECT_NEAR(stability->Value(CStabilEnveisRec::colDestabilising), mv, 0.005 * mv);
  EXPECT_NEAR(-stability->Value(CStabilEnveisRec::colStabilising), ms, 0.005 * ms);
  EXPECT_NEAR(stability->Value(CStabilEnveisRec::colOverturning), mv / ms, 0.005);
}
