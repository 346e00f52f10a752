// The retaining wall: its model, the earth-pressure loads of the backfill
// (Rankine active and at-rest pressure worked by hand, tolerance 1e-4
// relative) and the stability, bearing and sliding of a 3 m L-wall run
// through the driver against a hand EQU/GEO calculation over every factor
// variant with EN 1997-1 D.3 (tolerance 1 %).
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "programs/footings/model/single_loads.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/subsoil.h"
#include "tests/footings/footings_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

class WallWarnings : public CHvnDocument {
 public:
  UINT GetWarningMessageId(UINT bit, int index) override {
    if (index != 1) return 0;
    switch (bit) {
      case 1: return 3401;
      case 2: return 3402;
      case 4: return 3403;
      case 0x800: return 3424;
      default: return 0;
    }
  }
};

// The wall of the hand calculation: H 3000, B 2000, toe 500, stem 300
// (foot and top), slab 500, terrain in front at the slab's top (no soil on
// the toe), dry, level backfill; sand gamma 20, tan(phi) 0.8, smooth wall;
// undrained clay below (cu 60, gamma 20); every soil factor 1.0 (set M1).
struct Wall {
  Wall() {
    footfix::LinkStrings();
    root = new CTvxRarovaKjor;
    doc.SetRootRecord(root);
    root->CreateChildLists();
    options = DynamicDowncast<CRarovaBerRec>(
        CTvxRecordList::GetAt(root->GetModelList(GEO_LIST_CALC_OPTIONS)->Append(nullptr, 0, nullptr)));
    wall = DynamicDowncast<CGStotteProblem>(
        CTvxRecordList::GetAt(root->GetModelList(GEO_LIST_PROBLEM)->Append(new CGStotteProblem, 0, nullptr)));
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
    options->m_options[CRarovaBerRec::colStability] = 1;
    options->m_options[CRarovaBerRec::colBearing] = 1;
    options->m_mode = GEO_MODE_STATICS_ONLY;
    const struct {
      int column;
      float value;
    } columns[] = {{CGStotteProblem::colHeight, 3000},      {CGStotteProblem::colWidth, 2000},
                   {CGStotteProblem::colToe, 500},          {CGStotteProblem::colFootThickness, 300},
                   {CGStotteProblem::colTopThickness, 300}, {CGStotteProblem::colSlabThickness, 500},
                   {CGStotteProblem::colTerrainFront, 500}};
    for (const auto& c : columns) wall->StoreFloat(c.value, c.column);
    for (int c = 0; c < CGJordMatFaktRec::kFactorCount; ++c) wall->GetSoilFactors()->SetFloat(1.0f, 0, nullptr, c);
  }
  ~Wall() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  CGJordUnderRec* MakeClay() {
    wall->GetSubsoil()->SetInt(SOIL_UNDRAINED_D3, 0, nullptr, CGJordMatRec::colKind);
    CGJordUnderRec* clay = wall->GetSubsoil();
    clay->m_undrained = 60;
    clay->m_weight = 20;
    return clay;
  }
  CLastStotteRec* AddLoadCase(float n, float m, float h, float p) {
    auto* c = DynamicDowncast<CLastStotteRec>(
        CTvxRecordList::GetAt(wall->GetList(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("Last", CLastTvxRec::colName);
    c->StoreFloat(n, CLastGeoRec::colVertical);
    c->StoreFloat(m, CLastGeoRec::colMoment);
    c->SetFloat(h, 0, nullptr, CLastGeoRec::colHorizontal);
    c->StoreFloat(p, CLastStotteRec::colTerrain);
    return c;
  }
  CKombGeoRec* AddCombination(int type, CLastGeoRec* loadCase) {
    auto* c = DynamicDowncast<CKombGeoRec>(
        CTvxRecordList::GetAt(wall->GetList(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
    c->StoreInt(type, CKombTvxRec::colType);
    c->StoreString("K", CKombTvxRec::colName);
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
    for (int col : {CEnkKombTvxRec::colGammaMax, CEnkKombTvxRec::colGammaMin, CEnkKombTvxRec::colPsi})
      row->StoreFloat(1.0f, col);
    return c;
  }
  CStabilEnveisRec* Record(int list) {
    CTvxRecordList* l = wall->GetList(list);
    return l && l->GetCount() > 0 ? DynamicDowncast<CStabilEnveisRec>(l->GetRecord(0)) : nullptr;
  }
  // A GEO combination of 10 kN/m2 on the terrain behind the wall run
  // through the driver without a box: its bearing record and the annex's
  // permanent factors of the type.
  CStabilEnveisRec* RunGeo(float& gammaMax, float& gammaMin) {
    AddCombination(GEO_COMBINATION_GEO, AddLoadCase(0, 0, 0, 10));
    tvxtest::ScriptedMessageBox boxes;
    const int result = options->RunCalculation(*root, 0);
    EXPECT_EQ(result & FOOTING_STATE_BEARING, FOOTING_STATE_BEARING);
    EXPECT_TRUE(boxes.Shown().empty());
    root->GetPartialFactors(GEO_COMBINATION_GEO, 1, 0, gammaMax, gammaMin);
    return Record(GEO_LIST_BEARING);
  }
  CLastGeoRec::Sums Sums(int kind) {
    CLastGeoRec* c = wall->FindCalculatedCase(kind, true);
    EXPECT_NE(c, nullptr) << kind;
    return c ? c->GetSingleLoadSums() : CLastGeoRec::Sums{};
  }

  WallWarnings doc;
  CTvxRarovaKjor* root = nullptr;
  CRarovaBerRec* options = nullptr;
  CGStotteProblem* wall = nullptr;
};

// Rankine's active coefficient tan^2(45 - phi/2) of the level backfill.
double RankineActive(double tanPhi) {
  const double phi = std::atan(tanPhi);
  const double t = std::tan(std::numbers::pi / 4 - phi / 2);
  return t * t;
}

// By hand (kN/m, kNm/m about the toe's front edge, positive overturning):
// stem 0.3 x 2.5 x 25 = 18.75 at x 0.65; slab 2.0 x 0.5 x 25 = 25 at 1.0;
// soil on the heel 1.2 x 2.5 x 20 = 60 at 1.4 (from 0.8 to 2.0).
constexpr double kConcrete = 18.75 + 25.0, kConcreteMoment = 18.75 * 0.65 + 25.0;
constexpr double kSoil = 60.0, kSoilMoment = 60.0 * 1.4;

TEST(WallModel, ANewWallHasSandBehindAndUnderItAndItsThreeMembers) {
  Wall w;
  EXPECT_EQ(w.wall->GetModelType(), FOOTING_MODEL_WALL);
  ASSERT_NE(w.wall->GetBackfill(), nullptr);
  ASSERT_NE(w.wall->GetSubsoil(), nullptr);
  EXPECT_NE(DynamicDowncast<CGSandBakRec>(w.wall->GetBackfill()), nullptr);
  EXPECT_EQ(w.wall->GetSubsoil()->GetKind(), SOIL_SAND_JANBU);
  EXPECT_EQ(w.wall->GetBackfill()->GetFactorRecord(), w.wall->GetSoilFactors());
  EXPECT_NE(DynamicDowncast<CStotGrunnbrGeoList>(w.wall->GetList(GEO_LIST_BEARING)), nullptr);
  EXPECT_NE(DynamicDowncast<CStotStabilGeoList>(w.wall->GetList(GEO_LIST_STABILITY)), nullptr);
  ASSERT_TRUE(w.wall->BuildStructuralModel());
  // Toe to the wall axis (b + c/2 = 650), heel to the rear edge, stem the full height.
  EXPECT_NEAR(w.wall->GetMember(0)->GetLength(), 650, 1e-3);
  EXPECT_NEAR(w.wall->GetMember(1)->GetLength(), 1350, 1e-3);
  EXPECT_NEAR(w.wall->GetMember(2)->GetLength(), 3000, 1e-3);
  EXPECT_EQ(w.wall->GetPartName(2), "Mur");
  // The backfill kind makes its class.
  w.wall->GetBackfill()->SetInt(SOIL_CLAY_JANBU, 0, nullptr, CGJordMatRec::colKind);
  EXPECT_NE(DynamicDowncast<CGLeireBakRec>(w.wall->GetBackfill()), nullptr);
}

TEST(WallModel, TheCalculatedCasesCarryTheHandWeightsAndEarthPressures) {
  Wall w;
  ASSERT_TRUE(w.wall->BuildStructuralModel());
  ASSERT_TRUE(w.wall->MakeSelfWeightCases());
  ASSERT_TRUE(w.wall->TransferLoadCases());
  const double rel = 1e-4;
  const CLastGeoRec::Sums concrete = w.Sums(CALC_CASE_FOOTING_WEIGHT);
  EXPECT_NEAR(concrete.vertical, -kConcrete, kConcrete * rel);
  EXPECT_NEAR(concrete.momentMinusA, -kConcreteMoment, kConcreteMoment * rel);
  const CLastGeoRec::Sums soil = w.Sums(CALC_CASE_SOIL_WEIGHT);
  EXPECT_NEAR(soil.vertical, -kSoil, kSoil * rel);
  EXPECT_NEAR(soil.momentMinusA, -kSoilMoment, kSoilMoment * rel);

  // Active: KA gamma H^2 / 2 towards the front (the sums count that way positive), at H/3 above the underside.
  const double ka = RankineActive(0.8);
  EXPECT_NEAR(ka, 0.2310, 5e-4);
  const double pa = ka * 20 * 3 * 3 / 2;
  const CLastGeoRec::Sums active = w.Sums(CALC_CASE_ACTIVE_WALL);
  EXPECT_NEAR(active.horizontal, pa, pa * rel);
  EXPECT_NEAR(active.momentPlusA, pa * 1.0, pa * rel);
  // At rest on the stem above the slab: 0.45 x 20 x 2.5^2 / 2 at 0.5 + 2.5/3.
  const double p0 = 0.45 * 20 * 2.5 * 2.5 / 2;
  const CLastGeoRec::Sums rest = w.Sums(CALC_CASE_AT_REST_WALL);
  EXPECT_NEAR(rest.horizontal, p0, p0 * rel);
  EXPECT_NEAR(rest.momentPlusA, p0 * (0.5 + 2.5 / 3), p0 * rel);
  // The correction case is at rest minus active, the at-rest pressure over
  // the active's height: 0.45 x 20 x 3^2 / 2 = 40.5 at 1.0 m.
  const double p0Full = 0.45 * 20 * 3 * 3 / 2;
  const CLastGeoRec::Sums corrected = w.Sums(CALC_CASE_CORRECTED);
  EXPECT_NEAR(corrected.horizontal, p0Full - pa, pa * rel);
  EXPECT_NEAR(corrected.momentPlusA + corrected.momentMinusA, p0Full * 1.0 - pa, pa * rel);
}

TEST(WallModel, PassivePressureInFrontBalancesNoMoreThanTheActiveOverturning) {
  struct Case {
    const char* name;
    float d;
  };
  // KP = tan^2(45 + phi/2) = (0.8 + sqrt(1.64))^2 = 4.329.
  const double kp = std::pow(0.8 + std::sqrt(1.64), 2);
  const double pa = RankineActive(0.8) * 20 * 9 / 2;  // 20.79 kN/m at 1 m
  for (const Case& c : {Case{"small", 600}, Case{"balancing", 1500}}) {
    Wall w;
    w.wall->StoreFloat(c.d, CGStotteProblem::colTerrainFront);
    w.wall->GetBackfill()->StoreInt(1, CGJordBakRec::colPassive);
    ASSERT_TRUE(w.wall->BuildStructuralModel());
    ASSERT_TRUE(w.wall->MakeSelfWeightCases());
    ASSERT_TRUE(w.wall->TransferLoadCases());
    const CLastGeoRec::Sums active = w.Sums(CALC_CASE_ACTIVE_WALL);
    const double d = c.d / 1000.0;
    const double full = kp * 20 * d * d / 2;  // passive resultant at d/3
    const double moment = full * d / 3;
    // Scaled down to the active pressure's overturning moment when it exceeds it.
    const double used = moment > pa ? full * pa / moment : full;
    EXPECT_NEAR(active.horizontal, pa - used, 1e-3 * pa) << c.name;
    if (moment > pa) {
      EXPECT_NEAR(active.momentPlusA + active.momentMinusA, 0, 1e-3 * pa) << c.name;
    }
  }
}

TEST(WallModel, AnEquCombinationGivesTheHandOverturningRatio) {
  Wall w;
  w.MakeClay();
  // 10 kN/m2 on the terrain behind the wall.
  CKombGeoRec* equ = w.AddCombination(GEO_COMBINATION_EQU, w.AddLoadCase(0, 0, 0, 10));
  tvxtest::ScriptedMessageBox boxes;
  const int result = w.options->RunCalculation(*w.root, 0);
  EXPECT_EQ(result & FOOTING_STATE_STABILITY, FOOTING_STATE_STABILITY);
  CStabilEnveisRec* rec = w.Record(GEO_LIST_STABILITY);
  ASSERT_NE(rec, nullptr);
  float gMax = 1, gMin = 1;
  w.root->GetPartialFactors(GEO_COMBINATION_EQU, 1, 0, gMax, gMin);
  // Every permanent row (concrete, soil, active) at either factor; the
  // terrain's active pressure KA p over the 3 m stem at 1.5 m once, with
  // its own row's factor (1.0).
  const double ka = RankineActive(0.8);
  const double activeMoment = ka * 20 * 9 / 2 * 1.0, terrainMoment = ka * 10 * 3 * 1.5;
  double worst = 0, worstE = 0;
  for (int v = 0; v < 8; ++v) {
    auto f = [&](int bit) { return (v >> bit) & 1 ? double(gMax) : double(gMin); };
    const double stabilising = f(0) * kConcreteMoment + f(1) * kSoilMoment;
    const double overturning = f(2) * activeMoment + terrainMoment;
    const double n = f(0) * kConcrete + f(1) * kSoil;
    const double e = 1.0 - (stabilising - overturning) / n;
    ASSERT_GT(e, 0.001) << "the hand case must need no correction";
    if (overturning / stabilising > worst) {
      worst = overturning / stabilising;
      worstE = e;
    }
  }
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colOverturning), worst, 0.01 * worst);
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colEccentricity), 1000 * worstE, 0.01 * 1000 * worstE);
  // The corrections stayed unused.
  float max = -1, min = -1, psi = 0;
  ASSERT_TRUE(equ->GetCalculatedRowFactors(w.wall->FindCalculatedCase(CALC_CASE_CORRECTED, true), max, min, psi));
  EXPECT_EQ(max, 0.0f);
  EXPECT_EQ(min, 0.0f);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(WallModel, AGeoCombinationGivesTheHandBearingAndSlidingUtilisations) {
  Wall w;
  w.MakeClay();
  float gMax = 1, gMin = 1;
  CStabilEnveisRec* rec = w.RunGeo(gMax, gMin);
  ASSERT_NE(rec, nullptr);
  const double ka = RankineActive(0.8);
  const double pa = ka * 20 * 9 / 2, pt = ka * 10 * 3;
  const double cu = 60;
  double bearing = 0, sliding = 0;
  // The terrain's pressure pt with its row's factor 1.0 alone.
  for (int v = 0; v < 8; ++v) {
    auto f = [&](int bit) { return (v >> bit) & 1 ? double(gMax) : double(gMin); };
    const double n = f(0) * kConcrete + f(1) * kSoil;
    const double h = f(2) * pa + pt;
    const double m = f(0) * kConcreteMoment + f(1) * kSoilMoment - f(2) * pa * 1.0 - pt * 1.5;
    const double e = 1.0 - m / n;
    ASSERT_GT(e, 0.001);
    const double b = 2.0 - 2 * e;  // B' (m)
    // EN 1997-1 D.3, strip: (pi + 2) cu ic + q with q = gamma D = 20 x 0.5.
    const double resistance = std::min(b * cu, 0.4 * n);
    const double ic = 0.5 * (1 + std::sqrt(1 - h / (b * cu)));
    const double capacity = (std::numbers::pi + 2) * cu * ic + 20 * 0.5;
    bearing = std::max(bearing, n / b / capacity);
    sliding = std::max(sliding, h / resistance);
  }
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colBearing), bearing, 0.01 * bearing);
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colSliding), sliding, 0.01 * sliding);
}

// Drained soil below (annex D.4, tan(phi') 0.8, c' 0, gamma 20) and the
// groundwater 1.5 m above the underside behind the wall. By hand (kN/m,
// moments about the front edge): active pressure dry above the water
// KA 20 x 1.5^2/2 at 2.0 m, carried down KA 20 x 1.5 x 1.5 at 0.75, submerged
// KA 10 x 1.5^2/2 at 0.5, water 10 x 1.5^2/2 = 11.25 at 0.5; terrain KA 10 x 3
// at 1.5; uplift 10 x 1.5 = 15 kPa at the rear edge, 0 at the front: 15 kN/m
// at 2/3 B = 1.333 m (with the soil's factor). The water stands at the base,
// so the soil below it weighs gamma' = 20 - 10 = 10 while the overburden in
// front stays q = 20 x 0.5 = 10 kPa. Strip, c' = 0: capacity
// q Nq iq + 0.5 gamma' B' Ngamma igamma with iq = (1 - H/V)^2, igamma =
// (1 - H/V)^3; Nq = e^(pi tan phi) tan^2(45 + phi/2) = 12.345 x 4.329 =
// 53.44, Ngamma = 2 (Nq - 1) tan phi = 83.91 (the dry weight below would
// double the second term).
TEST(WallModel, WaterAtTheBaseGivesTheSoilBelowItsSubmergedWeight) {
  Wall w;
  w.wall->StoreFloat(1500, CGStotteProblem::colWater);
  w.wall->GetSubsoil()->SetInt(SOIL_DRAINED_D4, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* soil = w.wall->GetSubsoil();
  ASSERT_EQ(soil->GetKind(), SOIL_DRAINED_D4);
  soil->m_weight = 20;
  soil->m_tanPhi = 0.8f;
  soil->m_cohesion = 0;
  float gMax = 1, gMin = 1;
  CStabilEnveisRec* rec = w.RunGeo(gMax, gMin);
  ASSERT_NE(rec, nullptr);
  const double ka = RankineActive(0.8);
  const double pa = ka * (22.5 + 45 + 11.25) + 11.25;
  const double paMoment = ka * (22.5 * 2.0 + 45 * 0.75 + 11.25 * 0.5) + 11.25 * 0.5;
  const double pt = ka * 10 * 3, uplift = 15, upliftMoment = 15 * 4.0 / 3;
  const double phi = std::atan(0.8);
  const double nq = std::exp(std::numbers::pi * 0.8) * std::pow(std::tan(std::numbers::pi / 4 + phi / 2), 2);
  const double ngamma = 2 * (nq - 1) * 0.8;
  EXPECT_NEAR(nq, 53.44, 0.01);
  double bearing = 0, sliding = 0;
  for (int v = 0; v < 8; ++v) {
    auto f = [&](int bit) { return (v >> bit) & 1 ? double(gMax) : double(gMin); };
    const double n = f(0) * kConcrete + f(1) * (kSoil - uplift);
    const double h = f(2) * pa + pt;
    const double m = f(0) * kConcreteMoment + f(1) * (kSoilMoment - upliftMoment) - f(2) * paMoment - pt * 1.5;
    const double e = 1.0 - m / n;
    ASSERT_GT(e, 0.001) << "the hand case must need no correction";
    const double b = 2.0 - 2 * e;
    const double i = 1 - h / n;
    const double capacity = 10 * nq * i * i + 0.5 * 10 * b * ngamma * i * i * i;
    bearing = std::max(bearing, n / b / capacity);
    sliding = std::max(sliding, h / (0.8 * n));
  }
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colBearing), bearing, 0.01 * bearing);
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colSliding), sliding, 0.01 * sliding);
}

// The wall above with its groundwater in an EQU combination (EN 1990 Table
// A1.2(A), EN 1997-1 2.4.7.2): the uplift's moment about the front edge,
// 15 x 4/3 = 20 kNm/m, destabilises with gamma_G,dst in every variant,
// while the weights of its case stabilise with the variant's factor. The
// worst variant: concrete and soil at 0.9, the active pressure (with the
// water on the back) at gamma_G,dst and the terrain's once with its own
// row's factor (1.0); the water in the soil case lightens the vertical
// force by gamma_G,dst x 15.
TEST(WallModel, TheUpliftUnderTheBaseDestabilisesInStaticEquilibrium) {
  Wall w;
  w.wall->StoreFloat(1500, CGStotteProblem::colWater);
  w.MakeClay();
  w.AddCombination(GEO_COMBINATION_EQU, w.AddLoadCase(0, 0, 0, 10));
  tvxtest::ScriptedMessageBox boxes;
  EXPECT_EQ(w.options->RunCalculation(*w.root, 0) & FOOTING_STATE_STABILITY, FOOTING_STATE_STABILITY);
  CStabilEnveisRec* rec = w.Record(GEO_LIST_STABILITY);
  ASSERT_NE(rec, nullptr);
  float gMax = 1, gMin = 1;
  w.root->GetPartialFactors(GEO_COMBINATION_EQU, 1, 0, gMax, gMin);
  const double ka = RankineActive(0.8);
  const double paMoment = ka * (22.5 * 2.0 + 45 * 0.75 + 11.25 * 0.5) + 11.25 * 0.5;
  const double ptMoment = ka * 10 * 3 * 1.5, upliftMoment = 15 * 4.0 / 3;
  double worst = 0;
  for (int v = 0; v < 8; ++v) {
    auto f = [&](int bit) { return (v >> bit) & 1 ? double(gMax) : double(gMin); };
    const double stabilising = f(0) * kConcreteMoment + f(1) * kSoilMoment;
    const double overturning = f(2) * paMoment + ptMoment + gMax * upliftMoment;
    const double n = f(0) * kConcrete + f(1) * kSoil - gMax * 15;
    ASSERT_GT(1.0 - (stabilising - overturning) / n, 0.001) << "the hand case must need no correction";
    worst = std::max(worst, overturning / stabilising);
  }
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colOverturning), worst, 1e-4 * worst);
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colDestabilising), gMax * (paMoment + upliftMoment) + ptMoment, 1e-3);
}

// Water exactly at the base (hw = 0) is water: the soil below weighs
// gamma' = 19 - 10 = 9, though no uplift or water pressure acts (the loads
// take a level at the base as dry). Another wall: H 2500, B 1800, toe 200,
// stem 250, slab 400, terrain in front at the slab's top; backfill sand
// tan(phi) 0.7, gamma 18, smooth; drained soil below (D.4) tan(phi') 0.7,
// c' 0, gamma 19; every soil factor 1.0. By hand (kN/m, moments about the
// front edge): stem 0.25 x 2.1 x 25 = 13.125 at 0.325, slab 1.8 x 0.4 x 25
// = 18 at 0.9, soil on the heel 18 x 2.1 x 1.35 = 51.03 at 1.125; KA =
// 1 / (0.7 + sqrt(1.49))^2 = 0.27108, pa = KA 18 x 2.5^2 / 2 at 0.833 m.
// Strip: Nq = e^(pi 0.7) tan^2(45 + phi/2) = 33.26, Ngamma = 2 (Nq - 1) 0.7,
// q = 19 x 0.4 = 7.6, iq = (1 - H/V)^2, igamma = (1 - H/V)^3. The dry soil
// (gamma 19 below) would give a capacity about 1.45 times as large.
TEST(WallModel, WaterExactlyAtTheBaseIsSubmergedSoilBelowAnotherWall) {
  Wall w;
  const struct {
    int column;
    float value;
  } columns[] = {{CGStotteProblem::colHeight, 2500},      {CGStotteProblem::colWidth, 1800},
                 {CGStotteProblem::colToe, 200},          {CGStotteProblem::colFootThickness, 250},
                 {CGStotteProblem::colTopThickness, 250}, {CGStotteProblem::colSlabThickness, 400},
                 {CGStotteProblem::colTerrainFront, 400}, {CGStotteProblem::colWater, 0}};
  for (const auto& c : columns) w.wall->StoreFloat(c.value, c.column);
  CGJordBakRec* back = w.wall->GetBackfill();
  back->m_weight = 18;
  back->m_tanPhi = 0.7f;
  w.wall->GetSubsoil()->SetInt(SOIL_DRAINED_D4, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* soil = w.wall->GetSubsoil();
  soil->m_weight = 19;
  soil->m_tanPhi = 0.7f;
  soil->m_cohesion = 0;
  w.AddCombination(GEO_COMBINATION_GEO, w.AddLoadCase(0, 0, 0, 0));
  tvxtest::ScriptedMessageBox boxes;
  const int result = w.options->RunCalculation(*w.root, 0);
  EXPECT_EQ(result & FOOTING_STATE_BEARING, FOOTING_STATE_BEARING);
  CStabilEnveisRec* rec = w.Record(GEO_LIST_BEARING);
  ASSERT_NE(rec, nullptr);
  float gMax = 1, gMin = 1;
  w.root->GetPartialFactors(GEO_COMBINATION_GEO, 1, 0, gMax, gMin);
  const double ka = 1 / std::pow(0.7 + std::sqrt(1.49), 2);
  EXPECT_NEAR(ka, RankineActive(0.7), 1e-9);
  const double pa = ka * 18 * 2.5 * 2.5 / 2, paMoment = pa * 2.5 / 3;
  const double phi = std::atan(0.7);
  const double nq = std::exp(std::numbers::pi * 0.7) * std::pow(std::tan(std::numbers::pi / 4 + phi / 2), 2);
  EXPECT_NEAR(nq, 33.26, 0.01);
  const double ngamma = 2 * (nq - 1) * 0.7;
  double bearing = 0, bearingDry = 0;
  for (int v = 0; v < 8; ++v) {
    auto f = [&](int bit) { return (v >> bit) & 1 ? double(gMax) : double(gMin); };
    const double n = f(0) * (13.125 + 18) + f(1) * 51.03;
    const double m = f(0) * (13.125 * 0.325 + 18 * 0.9) + f(1) * 51.03 * 1.125 - f(2) * paMoment;
    const double h = f(2) * pa;
    const double e = 0.9 - m / n;
    ASSERT_GT(e, 0.001) << "the hand case must need no correction";
    const double b = 1.8 - 2 * e;
    const double i = 1 - h / n;
    const double fromDepth = 7.6 * nq * i * i;
    bearing = std::max(bearing, n / b / (fromDepth + 0.5 * 9 * b * ngamma * i * i * i));
    bearingDry = std::max(bearingDry, n / b / (fromDepth + 0.5 * 19 * b * ngamma * i * i * i));
  }
  ASSERT_GT(bearing, 1.3 * bearingDry);
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colBearing), bearing, 0.01 * bearing);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(WallModel, AResultantBehindTheCentreRaisesTheEarthPressureByTheCentringFraction) {
  // A long toe (b = 1000) puts the weights' resultant behind the slab's
  // centre: the active pressure is raised towards at rest by the fraction r
  // that brings the resultant back to the centre.
  Wall w;
  w.MakeClay();
  w.wall->StoreFloat(1000, CGStotteProblem::colToe);
  CKombGeoRec* equ = w.AddCombination(GEO_COMBINATION_EQU, w.AddLoadCase(0, 0, 0, 0));
  tvxtest::ScriptedMessageBox boxes;
  w.options->RunCalculation(*w.root, 0);
  CStabilEnveisRec* rec = w.Record(GEO_LIST_STABILITY);
  ASSERT_NE(rec, nullptr);
  float gMax = 1, gMin = 1;
  w.root->GetPartialFactors(GEO_COMBINATION_EQU, 1, 0, gMax, gMin);
  // By hand: stem 18.75 at 1.15, slab 25 at 1.0, soil 0.7 x 2.5 x 20 = 35
  // at 1.65; active pa = 90 KA at 1 m; the correction (at rest minus
  // active, both over the 3 m of the virtual back) gives the moment m0 - pa
  // with m0 = 0.45 x 20 x 3^2 / 2 x 1.0 = 40.5.
  const double pa = RankineActive(0.8) * 90, m0 = 40.5;
  double worst = 0, worstR = 0;
  for (int v = 0; v < 8; ++v) {
    auto f = [&](int bit) { return (v >> bit) & 1 ? double(gMax) : double(gMin); };
    const double stabilising = f(0) * (18.75 * 1.15 + 25) + f(1) * 35 * 1.65;
    const double overturning = f(2) * pa;
    const double n = f(0) * 43.75 + f(1) * 35;
    ASSERT_LT(1.0 - (stabilising - overturning) / n, -0.001) << "the hand case must lie behind the centre";
    // M about the front edge + r (m0 - pa) = N B/2.
    const double r = std::min((stabilising - overturning - n * 1.0) / (m0 - pa), 1.0);
    const double ratio = (overturning + r * m0) / (stabilising + r * pa);
    if (ratio > worst) {
      worst = ratio;
      worstR = r;
    }
  }
  ASSERT_GT(worstR, 0.05);
  ASSERT_LT(worstR, 1.0);
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colOverturning), worst, 0.01 * worst);
  // The governing variant is centred.
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colEccentricity), 0, 1.0);
  // Both correction rows show its fraction.
  for (CLastGeoRec* c : {w.wall->FindCalculatedCase(CALC_CASE_CORRECTED, true),
                         w.wall->FindCombinationCase(CALC_CASE_CORRECTED_COMBINATION, equ, true)}) {
    float max = 0, min = 0, psi = 0;
    ASSERT_TRUE(equ->GetCalculatedRowFactors(c, max, min, psi));
    EXPECT_NEAR(max, worstR, 0.01 * worstR);
    EXPECT_EQ(max, min);
    EXPECT_EQ(psi, 1.0f);
  }
}

// A resultant far behind the centre takes the whole at-rest pressure, over
// the height the active pressure had: the virtual back from the slab's
// underside, 3 m (40.5 kN/m at 1.0 m), not the stem above the slab (2.5 m:
// 28.1 kN/m at 1.33 m, which left the sliding 30 % low). Toe 1400, heel
// 300, 200 kN/m on the stem's axis (1.55 m from the front edge), clay D.3
// below (cu 60): sliding |H| / min(B' cu, 0.4 N) as in the case above.
TEST(WallModel, AFullCorrectionTakesTheAtRestPressureOverTheActivePressuresHeight) {
  Wall w;
  w.MakeClay();
  w.wall->StoreFloat(1400, CGStotteProblem::colToe);
  w.AddCombination(GEO_COMBINATION_GEO, w.AddLoadCase(200, 0, 0, 0));
  tvxtest::ScriptedMessageBox boxes;
  w.options->RunCalculation(*w.root, 0);
  CStabilEnveisRec* rec = w.Record(GEO_LIST_BEARING);
  ASSERT_NE(rec, nullptr);
  float gMax = 1, gMin = 1;
  w.root->GetPartialFactors(GEO_COMBINATION_GEO, 1, 0, gMax, gMin);
  const double pa = RankineActive(0.8) * 90, p0 = 0.45 * 20 * 9 / 2;
  ASSERT_NEAR(p0, 40.5, 1e-9);
  double sliding = 0;
  for (int v = 0; v < 8; ++v) {
    auto f = [&](int bit) { return (v >> bit) & 1 ? double(gMax) : double(gMin); };
    // Stem 18.75 at 1.55, slab 25 at 1.0, soil 0.3 x 2.5 x 20 = 15 at 1.85.
    const double stabilising = f(0) * (18.75 * 1.55 + 25) + f(1) * 15 * 1.85 + 200 * 1.55;
    const double n = f(0) * 43.75 + f(1) * 15 + 200;
    double overturning = f(2) * pa, h = f(2) * pa;
    const double r = (stabilising - overturning - n * 1.0) / (p0 - pa);
    ASSERT_GT(r, 1.0) << "the hand case must take the whole at-rest pressure";
    overturning += p0 - pa, h += p0 - pa;
    const double e = 1.0 - (stabilising - overturning) / n;
    const double b = 2.0 - 2 * std::fabs(e);
    const double ratio = h / std::min(b * 60, 0.4 * n);
    sliding = std::max(sliding, ratio);
  }
  EXPECT_NEAR(rec->Value(CStabilEnveisRec::colSliding), sliding, 0.01 * sliding);
}

TEST(WallModel, ASlabAsThickAsTheWallIsHighIsRefused) {
  Wall w;
  w.wall->StoreFloat(3000, CGStotteProblem::colSlabThickness);
  EXPECT_TRUE(w.wall->IsGeometryValid());
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Sålen er like tykk som muren er høy: det er ingen vegg å regne på.");
  EXPECT_FALSE(w.wall->ValidateInput());
  // A wall foot beyond the slab's rear edge is outside it.
  Wall outside;
  outside.wall->StoreFloat(1800, CGStotteProblem::colToe);
  boxes.ExpectText("Muren ligger utenfor sålen");
  EXPECT_FALSE(outside.wall->ValidateInput());
  EXPECT_EQ(outside.wall->GetCalcState(), 0);
}

TEST(WallModel, WithoutCombinationsTheRunGetsAGeoAndAnStrCombination) {
  Wall w;
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_TRUE(w.wall->ValidateInput());
  ASSERT_EQ(w.wall->GetCombinationCount(), 2);
  CTvxRecordList* list = w.wall->GetList(TEK_LIST_COMBINATIONS);
  EXPECT_EQ(list->GetRecord(0)->GetInt(CKombTvxRec::colType), GEO_COMBINATION_GEO);
  EXPECT_EQ(list->GetRecord(1)->GetInt(CKombTvxRec::colType), GEO_COMBINATION_STR);
  // Each is named by its type, so that the result tables name their rows.
  EXPECT_EQ(list->GetRecord(0)->GetString(CKombTvxRec::colName), "Grunnbruddsberegning (GEO)");
  EXPECT_EQ(list->GetRecord(1)->GetString(CKombTvxRec::colName), "Bruddgrense (STR)");
  // On rock the first is a stability combination.
  Wall rock;
  rock.wall->GetSubsoil()->SetInt(SOIL_ROCK, 0, nullptr, CGJordMatRec::colKind);
  ASSERT_TRUE(rock.wall->IsBearingSkipped());
  ASSERT_TRUE(rock.wall->ValidateInput());
  EXPECT_EQ(rock.wall->GetList(TEK_LIST_COMBINATIONS)->GetRecord(0)->GetInt(CKombTvxRec::colType), GEO_COMBINATION_EQU);
  EXPECT_EQ(rock.wall->GetList(TEK_LIST_COMBINATIONS)->GetRecord(0)->GetString(CKombTvxRec::colName),
            "Stabilitetsberegning (EQU)");
}

// On rock the wall's bearing (GEO) combinations are not computed: a run
// that has one says so before it starts, and goes on with the others.
TEST(WallModel, OnRockAGeoCombinationIsNamedAsNotComputed) {
  Wall w;
  w.wall->GetSubsoil()->SetInt(SOIL_ROCK, 0, nullptr, CGJordMatRec::colKind);
  w.AddCombination(GEO_COMBINATION_GEO, w.AddLoadCase(0, 0, 0, 0));
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(
      "Fjell under sålen: grunnbruddskombinasjonene (GEO) beregnes ikke, heller ikke glidning. Grunntrykket "
      "kontrolleres mot største akseptable grunntrykk på fjell i stabilitetskombinasjonene (EQU).");
  EXPECT_TRUE(w.wall->ValidateInput());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}

TEST(WallModel, TheGroundPressureOfACapacityCombinationIsATrapezoidFromTheFront) {
  Wall w;
  ASSERT_TRUE(w.wall->BuildStructuralModel());
  CKombGeoRec* str = w.AddCombination(GEO_COMBINATION_STR, w.AddLoadCase(0, 0, 0, 0));
  w.wall->PrepareGroundPressureCase(str, GEO_COMBINATION_STR);
  auto* rec = DynamicDowncast<CStabilEnveisRec>(w.wall->FindCombinationRecord(str));
  ASSERT_NE(rec, nullptr);
  // N = 120 kN/m with e = +0.2 m (in the kern of the 2 m slab): 60 (1 +- 0.6) = 96 and 24.
  rec->AddLoads(0, -(1.0 - 0.2) * 120, 0, 0, -120, 0, 1.0);
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_TRUE(w.wall->CalcGroundPressure(rec, str, 0));
  CLastGeoRec* pressure = w.wall->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, str, true);
  ASSERT_NE(pressure, nullptr);
  ASSERT_EQ(pressure->GetLoads()->GetCount(), 2);
  auto* toe = DynamicDowncast<CEnkLastGeoRec>(pressure->GetLoads()->GetRecord(0));
  auto* heel = DynamicDowncast<CEnkLastGeoRec>(pressure->GetLoads()->GetRecord(1));
  EXPECT_EQ(toe->GetMember(), w.wall->GetMember(0));
  EXPECT_NEAR(toe->GetFloat(CEnkLastTvxRec::colValue1), 96, 1e-3);
  // At the wall axis (0.65 m): 96 - 72 x 0.65 / 2 = 72.6.
  EXPECT_NEAR(toe->GetFloat(CEnkLastTvxRec::colValue2), 96 - 72 * 0.65 / 2, 1e-3);
  EXPECT_NEAR(heel->GetFloat(CEnkLastTvxRec::colValue2), 24, 1e-3);

  // At the front edge the contact vanishes: the failure code, no pressure N/0.
  rec->Reset();
  rec->AddLoads(0, 0, 0, 0, -120, 0, 1.0);
  boxes.ExpectText("For stort veltende moment.");
  EXPECT_FALSE(w.wall->CalcGroundPressure(rec, str, 0));
  EXPECT_EQ(pressure->GetLoads()->GetCount(), 0);
}

}  // namespace

// The wall's H is stored negated: a new case's 0 shows as "0", not "-0",
// and an entered value shows as entered.
TEST(WallModel, AHorizontalForceOfZeroShowsWithoutASign) {
  Wall w;
  CLastStotteRec* c = w.AddLoadCase(0, 0, 0, 0);
  std::string text;
  c->FormatFloatValue(c->GetFloat(CLastGeoRec::colHorizontal), text, CLastGeoRec::colHorizontal, false);
  EXPECT_EQ(text.find('-'), std::string::npos) << text;
  c->SetFloat(10, TVX_SET_FROM_CONTROL, nullptr, CLastGeoRec::colHorizontal);
  c->FormatFloatValue(c->GetFloat(CLastGeoRec::colHorizontal), text, CLastGeoRec::colHorizontal, false);
  EXPECT_EQ(text.rfind("10", 0), 0u) << text;
}
