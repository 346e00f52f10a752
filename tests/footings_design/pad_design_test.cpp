// The concrete design of a pad footing 2000 x 3000 x 500 under a centric
// 400 x 400 column, checked against EN 1992-1-1 worked by hand: the
// cantilever moments of the net contact pressure at the column faces, the
// required bottom bars (3.1.7 stress block), the minimum (9.2.1.1), the
// crack width (7.3.4) and the punching check (6.4.4(2) with the soil
// pressure inside the perimeter deducted), and the whole calculation run
// headless with its result lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/slabs/column_geometry.h"
#include "engine/slabs/column_section.h"
#include "engine/slabs/punching_plate.h"
#include "engine/slabs/punching_records.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/calculation/footing_design.h"
#include "programs/footings/calculation/footing_design_math.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/calculation/footing_plate.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/report/print_contents.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/graphics/mock_drawing.h"
#include "tests/support/scripted_message_box.h"

using designfix::Document;

namespace {
constexpr double kPi = std::numbers::pi;

// The pad of the hand example: bars 16 mm, those across the width (X) at 50
// mm cover and those along the length (Z) on them, at 66 mm; the top bars 12
// mm likewise, X at 40 and Z at 52.
constexpr float kCoverX = 50, kCoverZ = 66, kTopCoverX = 40, kTopCoverZ = 52;
struct Pad : Document {
  explicit Pad(int standard = GEO_STANDARD_NS) : Document(GEO_MODEL_PAD, standard) {
    SetTestPad();
    SetCovers(kCoverX, kCoverZ, kTopCoverX, kTopCoverZ);
  }
  // The general reinforcement of both directions: bottom bars 16, top bars 12.
  void SetCovers(float bottomX, float bottomZ, float topX, float topZ) {
    const struct {
      int list;
      float bottom, top;
    } records[] = {{GEO_LIST_BOTTOM_BARS, bottomX, topX}, {GEO_LIST_BOTTOM_BARS_Z, bottomZ, topZ}};
    for (const auto& r : records) {
      auto* data = GenArm(r.list);
      data->StoreFloat(16, CKGenArmTvxRec::colBottomDiameter);
      data->StoreFloat(r.bottom, CKGenArmTvxRec::colBottomCover);
      data->StoreFloat(12, CKGenArmTvxRec::colTopDiameter);
      data->StoreFloat(r.top, CKGenArmTvxRec::colTopCover);
    }
  }
  CKGenArmTvxRec* GenArm(int list) {
    return DynamicDowncast<CKGenArmTvxRec>(Root()->GetMaterialRecord()->GetGenArmRecord(list));
  }
  CGFundProblem* Pad_() { return Document::Pad(); }
  CBMatGeotRec* Material() { return Root()->GetMaterialRecord(); }
  CLastFundRec* AddCase(float n) {
    auto* c =
        DynamicDowncast<CLastFundRec>(CTvxRecordList::GetAt(List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("Last", CLastTvxRec::colName);
    c->StoreFloat(n, CLastGeoRec::colVertical);
    return c;
  }
  CKombGeoRec* AddCombination(int type, CLastGeoRec* loadCase, float factor) {
    auto* c =
        DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
    c->StoreInt(type, CKombTvxRec::colType);
    c->StoreString(type == GEO_COMBINATION_SLS ? "SLS" : "STR", CKombTvxRec::colName);
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
    row->StoreFloat(factor, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(factor, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
    return c;
  }
  // Bottom bars of 16 mm at `spacing` in both directions.
  void AddBars(float spacingX, float spacingZ) {
    const struct {
      int list;
      float cover, spacing, width, length;
    } layers[] = {{GEO_LIST_BOTTOM_BARS, kCoverX, spacingX, 2000, 3000},
                  {GEO_LIST_BOTTOM_BARS_Z, kCoverZ, spacingZ, 3000, 2000}};
    for (const auto& l : layers) {
      auto* r = DynamicDowncast<CLArmFGeoRec>(CTvxRecordList::GetAt(List(l.list)->Append(nullptr, 0, nullptr)));
      r->SetValues(16, 0, l.cover, l.spacing, 0, l.width, 0, 0.3f, 0.3f, 0, l.length);
    }
  }
};

constexpr const char* kShearChoseTheBars =
    "Dimensjonering: skjærkraften bestemmer underkantarmeringen, som er økt utover det momentet krever for å gi "
    "skjærkapasitet uten skjærarmering etter EN 1992-1-1 6.2.2(1). Øk tykkelsen av fundamentet.";
// The net pressure of N = 1500 kN on 2 x 3 m.
constexpr double kN = 1500, kNet = 1500 / 6.0;
// Effective depths: X bars outermost, Z bars on them.
constexpr double kDx = 500 - 50 - 8, kDz = 500 - 50 - 16 - 8;
}  // namespace

TEST(FootingDesignMath, ThePressureIsATrapezoidInTheKernAndATriangleBeyond) {
  // 600 kN on 2 x 3 m: 100 kN/m2 centric.
  EXPECT_NEAR(GeoContactPressure(600, 0, 2000, 3000, 300), 100, 1e-9);
  // e = B/6: 200 and 0 at the edges.
  EXPECT_NEAR(GeoContactPressure(600, 2000.0 / 6, 2000, 3000, 2000), 200, 1e-9);
  EXPECT_NEAR(GeoContactPressure(600, 2000.0 / 6, 2000, 3000, 0), 0, 1e-9);
  // e = 500: contact 3 (1000 - 500) = 1500 mm, largest 2 x 600 / (1.5 x 3) = 266.7.
  EXPECT_NEAR(GeoContactPressure(600, 500, 2000, 3000, 2000), 266.667, 1e-3);
  EXPECT_NEAR(GeoContactPressure(600, 500, 2000, 3000, 500), 0, 1e-9);
  EXPECT_EQ(GeoContactPressure(600, 1000, 2000, 3000, 1500), 0);
  EXPECT_EQ(GeoContactPressure(-600, 0, 2000, 3000, 1500), 0);
}

TEST(FootingDesignMath, TheCantileverActionsAreTheNetPressuresMomentAndShear) {
  // Uniform 250 kN/m2 net over a = 800 mm: m = 250 x 0.8^2 / 2 = 80 kNm/m;
  // the shear at d = 442 from the face: 250 x (0.8 - 0.442) = 89.5 kN/m.
  // The weight w = 20 kN/m2 is in the force and taken off again.
  const double w = 20, total = kN + w * 6;
  const GeoFaceActions low = GeoCantileverActions(total, 0, 2000, 3000, 0, 800, kDx, w);
  const GeoFaceActions high = GeoCantileverActions(total, 0, 2000, 3000, 2000, 1200, kDx, w);
  EXPECT_NEAR(low.moment, 80, 0.01);
  EXPECT_NEAR(high.moment, 80, 0.01);
  EXPECT_NEAR(low.shear, 250 * (0.8 - 0.442), 0.2);
  // An eccentric force loads the side it leans towards more: with e = 100 mm
  // p(x) = 270 (1 + 12 x 100 (x - 1000) / 2000^2) (N with the weight) less 20.
  const GeoFaceActions lean = GeoCantileverActions(total, 100, 2000, 3000, 2000, 1200, kDx, w);
  // The hand integral of p(x) (x - 1200) from 1200 to 2000 less w 0.8^2 / 2.
  const double p0 = total / 6, k = 12 * 100 / 4e6;
  const auto integral = [&](double x) {  // of p0 (1 + k (x - 1000)) (x - 1200) dx, mm
    return p0 * ((1 - 1000 * k) * (x * x / 2 - 1200 * x) + k * (x * x * x / 3 - 1200 * x * x / 2));
  };
  EXPECT_NEAR(lean.moment, (integral(2000) - integral(1200)) / 1e6 - w * 0.32, 0.02);
}

TEST(FootingDesignMath, BendingDesignAndCapacityFollowTheStressBlock) {
  GeoStrip s;
  s.d = kDz;
  s.fcd = 17.0;  // C30, alpha_cc 0.85, gamma_c 1.5
  s.fyd = 500 / 1.15;
  // m = 250 x 1.3^2 / 2 = 211.25 kNm/m: mu = m / (fcd b d^2) = 0.068475,
  // lambda x = d (1 - sqrt(1 - 2 mu)) = 30.24 mm, As = fcd b lambda x / fyd = 1182.6 mm2/m.
  const double as = GeoRequiredArea(s, 211.25);
  EXPECT_NEAR(as, 1182.6, 0.5);
  // The capacity of that area is the moment again.
  EXPECT_NEAR(GeoCapacity(s, as).moment, 211.25, 0.01);
  const GeoMomentCapacity c = GeoCapacity(s, 201.06 * 1000 / 170);
  // x = As fyd / (0.8 fcd b) = 37.80 mm; eps_s = 3.5 (d - x) / x = 35.94 per mille.
  EXPECT_NEAR(c.x, 1182.7 * 434.78 / (0.8 * 17000), 0.05);
  EXPECT_NEAR(c.epsS, 3.5 * (kDz - c.x) / c.x, 1e-6);
  EXPECT_DOUBLE_EQ(c.epsC, -3.5);
  // Too thin: a moment beyond the balanced section asks for compression bars.
  EXPECT_EQ(GeoRequiredArea(s, 2000), -1);
  // 9.2.1.1: 0.26 x 2.9 / 500 = 0.001508 > 0.0013.
  EXPECT_NEAR(GeoMinimumArea(kDz, 2.9, 500), 0.001508 * 1000 * kDz, 0.1);
  EXPECT_NEAR(GeoMinimumArea(kDz, 2.2, 500), 0.0013 * 1000 * kDz, 1e-6);
}

TEST(FootingDesignMath, TheCrackedSectionBalancesItsForces) {
  // alpha_e 6.45, As 1182.7 on d 426: rho 0.0027763, x = d (sqrt(ar^2 + 2 ar) - ar) = 75.42 mm.
  const GeoCrackedSection s = GeoCrackedElastic(140, 1182.7, kDz, 200000.0 / 31000);
  const double ar = 200000.0 / 31000 * 1182.7 / (1000 * kDz);
  EXPECT_NEAR(s.x, kDz * (std::sqrt(ar * ar + 2 * ar) - ar), 1e-9);
  EXPECT_NEAR(s.sigmaS, 140e6 / (1182.7 * (kDz - s.x / 3)), 1e-6);
  // The compression block carries the steel's force.
  EXPECT_NEAR(-s.sigmaC * 1000 * s.x / 2, s.sigmaS * 1182.7, 1e-3);
}

TEST(PadDesign, TheFaceMomentsAreTheHandIntegralsOfTheNetPressure) {
  Pad p;
  p.AddCombination(GEO_COMBINATION_STR, p.AddCase(float(kN)), 1.0f);
  GeoFootingDesign design(*p.Root());
  ASSERT_TRUE(design.IsReady());
  ASSERT_EQ(design.GetDirections().size(), 2u);
  EXPECT_NEAR(design.GetDirections()[0].d, kDx, 1e-9);
  EXPECT_NEAR(design.GetDirections()[1].d, kDz, 1e-9);
  const std::vector<GeoFootingDesign::Actions> uls = design.GetActions(GEO_COMBINATION_STR);
  ASSERT_EQ(uls.size(), 1u);
  EXPECT_NEAR(uls[0].n, kN, 1e-9);
  EXPECT_NEAR(uls[0].e[0], 0, 1e-9);
  // X: a = 800, m = 250 x 0.8^2 / 2 = 80; Z: a = 1300, m = 250 x 1.3^2 / 2 = 211.25 kNm/m.
  for (bool high : {false, true}) {
    EXPECT_NEAR(design.FaceActions(uls[0], 0, high).moment, kNet * 0.8 * 0.8 / 2, 0.02);
    EXPECT_NEAR(design.FaceActions(uls[0], 1, high).moment, kNet * 1.3 * 1.3 / 2, 0.03);
    EXPECT_NEAR(design.FaceActions(uls[0], 1, high).shear, kNet * (1.3 - kDz / 1000), 0.2);
  }
}

TEST(PadDesign, TheDesignWritesTheBottomBarsOfBothDirections) {
  Pad p;
  p.AddCombination(GEO_COMBINATION_STR, p.AddCase(float(kN)), 1.0f);
  CBMatGeotRec* m = p.Material();
  const double fcd = m->m_fcd, fyd = m->m_fyk / m->m_gammaS;
  GeoFootingDesign design(*p.Root());
  // Z's bars are raised for the shear, and that is said.
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(kShearChoseTheBars);
  ASSERT_TRUE(design.DesignReinforcement());
  const struct {
    int list;
    double d, moment, width, a;
    float cover;
  } cases[] = {{GEO_LIST_BOTTOM_BARS, kDx, kNet * 0.32, 2000, 0.8, kCoverX},
               {GEO_LIST_BOTTOM_BARS_Z, kDz, kNet * 0.845, 3000, 1.3, kCoverZ}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    // The stress block by hand, at least the minimum of 9.2.1.1.
    const double lambdaX = c.d * (1 - std::sqrt(1 - 2 * c.moment * 1e6 / (fcd * 1000 * c.d * c.d)));
    const double minimum = std::max(0.26 * m->m_fctm / m->m_fyk, 0.0013) * 1000 * c.d;
    // And what carries the shear at d from the face without shear
    // reinforcement (6.2.2(1), Norwegian annex: CRd,c = 0.18 / 1.5, vmin =
    // 0.035 k^(2/3) fck^(1/2)): vEd = VEd / d = CRd,c k (100 rho fck)^(1/3)
    // gives rho = (vEd / (CRd,c k))^3 / (100 fck), none while vmin carries.
    // X: VEd = 250 (0.8 - 0.442) = 89.5 kN/m, vEd = 0.202 MPa below vmin
    // 0.247. Z: VEd = 250 (1.3 - 0.426) = 218.5 kN/m, vEd = 0.513 MPa, k =
    // 1.685: rho = 0.00653, 2782 mm2/m, above the bending's 1191.
    const double shear = kNet * (c.a - c.d / 1000), k = 1 + std::sqrt(200 / c.d);
    const double vEd = shear / c.d, vMin = 0.035 * std::pow(k, 2.0 / 3) * 5;
    const double shearArea = vEd > vMin ? std::pow(vEd / (0.12 * k), 3) / 2500 * 1000 * c.d : 0;
    const double required = std::max({fcd * 1000 * lambdaX / fyd, minimum, shearArea});
    double spacing = std::floor(std::min(kPi * 64 * 1000 / required, 250.0) / 10) * 10;
    // The X bars lie across the 3000 mm length, more than five times the
    // column's 400: the wide footing's bars at 1.5 times the spacing (cut to
    // 10 mm) over the whole length and again in the band [p/2, (W + p)/2] =
    // [750, 2250] under the column at p = 1500. The Z bars (W = 2000 = 5 x
    // 400) lie in one layer.
    const double length = 5000 - c.width;
    const bool wide = length > 5 * 400;
    if (wide) spacing = std::floor(1.5 * spacing / 10 + 0.08) * 10;
    ASSERT_EQ(p.List(c.list)->GetCount(), wide ? 2 : 1);
    const std::pair<double, double> bands[] = {{0, length}, {750, 2250}};
    double mean = 0;
    for (int i = 0; i < p.List(c.list)->GetCount(); ++i) {
      auto* layer = DynamicDowncast<CLArmFGeoRec>(p.List(c.list)->GetRecord(i));
      EXPECT_FLOAT_EQ(layer->m_diameter, 16);
      EXPECT_FLOAT_EQ(layer->m_cover, c.cover);
      EXPECT_FLOAT_EQ(layer->m_spacing, float(spacing));
      EXPECT_FLOAT_EQ(layer->m_end, float(c.width));
      EXPECT_FLOAT_EQ(layer->m_acrossStart, float(bands[i].first));
      EXPECT_FLOAT_EQ(layer->m_acrossEnd, float(bands[i].second));
      EXPECT_FLOAT_EQ(layer->m_anchorStart, 0.3f);
      mean += layer->GetAreaPerMetre() * (bands[i].second - bands[i].first) / length;
    }
    // What is laid in carries, over the length, at least what was asked for.
    EXPECT_GE(mean, required);
    const GeoFootingDesign design(*p.Root());
    const auto& dir = design.GetDirections()[c.list == GEO_LIST_BOTTOM_BARS ? 0 : 1];
    EXPECT_NEAR(dir.area, mean, 1e-3 * mean);
  }
  // X by hand: 80 kNm/m needs 422 mm2/m, the minimum 0.26 x 2.565 / 500 x
  // 1000 x 442 = 590 governs, 16 at 250 (9.3.1.1(3)) and so 370 wide:
  // 2 x 201 / 0.37 over the middle half, 1.5 x 543 = 815 mm2/m on average.
  const auto* first = DynamicDowncast<CLArmFGeoRec>(p.List(GEO_LIST_BOTTOM_BARS)->GetRecord(0));
  EXPECT_FLOAT_EQ(first->m_spacing, 370);
  // Z by hand: the shear's 2782 mm2/m governs, 201.1 / 2782 = 72 mm: 16 at 70.
  const auto* z = DynamicDowncast<CLArmFGeoRec>(p.List(GEO_LIST_BOTTOM_BARS_Z)->GetRecord(0));
  EXPECT_FLOAT_EQ(z->m_spacing, 70);
}

TEST(PadDesign, PunchingAtOneDepthIsTheHandValueAndTheWorstPerimeterGoverns) {
  Pad p;
  p.AddBars(170, 170);
  p.AddCombination(GEO_COMBINATION_STR, p.AddCase(float(kN)), 1.0f);
  CBMatGeotRec* m = p.Material();
  GeoFootingDesign design(*p.Root());
  const double d = (kDx + kDz) / 2;  // 434
  EXPECT_NEAR(design.MeanDepth(), d, 1e-9);
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_EQ(design.MakeResults(false, false, true), FOOTING_STATE_PUNCHING);
  // The column's force at its foot: N with its own weight below ground,
  // 0.4 x 0.4 x (1.0 - 0.5) x 25 = 2 kN at the permanent factor; the soil
  // pressure is that force over the footing's 6 m2.
  float gammaMax = 1, gammaMin = 1;
  p.Root()->GetPartialFactors(GEO_COMBINATION_STR, 1, 0, gammaMax, gammaMin);
  const double n = kN + gammaMax * 2.0, q = n / 6;
  // At a = d: u = 2 (400 + 400) + 2 pi d; the area inside 0.4^2 + 4 x 0.4 d + pi d^2;
  // V = N - q x area; vEd = V / (u d) (beta 1: centric).
  const double u = 1600 + 2 * kPi * d;
  const double inside = 0.16 + 1.6 * d / 1000 + kPi * d * d / 1e6;
  const double vEd = (n - q * inside) * 1000 / (u * d);
  // vRd,c = CRd,c k (100 rho fck)^(1/3) 2d/a with rho of the bars laid in.
  const double rho = std::sqrt(kPi * 64 / 0.17 / (1000 * kDx) * (kPi * 64 / 0.17 / (1000 * kDz)));
  const double k = 1 + std::sqrt(200 / (1000 * d / 1000));
  const double vRdc =
      std::max(m->GetCRdc() * k * std::cbrt(100 * rho * m->GetShearFck()), double(m->GetVMin(float(k)))) * 2;
  CGeoEUPlate* plate = GeoPadPlate(p.Pad_(), false);
  ASSERT_NE(plate, nullptr);
  auto* statics = DynamicDowncast<CGeoPlateStatikk>(plate->GetStatikkObject());
  ASSERT_NE(statics, nullptr);
  plate->SetCurrentLoadArea(statics->GetLoadArea());
  const PunEnOutcome atD = plate->CheckAtFactor(1.0f);
  plate->SetCurrentLoadArea(nullptr);
  ASSERT_EQ(atD.results.size(), 1u);
  EXPECT_NEAR(atD.results[0].d, d, 1e-3);
  EXPECT_NEAR(atD.results[0].u1, u, 0.5);
  EXPECT_NEAR(atD.results[0].vEd, vEd, 0.005 * vEd);
  EXPECT_NEAR(atD.results[0].vRdc, vRdc, 0.005 * vRdc);
  // Over the perimeters within 2d the lowest resistance governs: never less
  // utilised than the single perimeter at d.
  ASSERT_EQ(p.Root()->GetPunchingList()->GetCount(), 1);
  auto* worst = DynamicDowncast<CTGPResultEURec>(p.Root()->GetPunchingList()->GetRecord(0));
  EXPECT_GE(worst->GetFloat(12) / worst->GetFloat(15), atD.results[0].vEd / atD.results[0].vRdc - 1e-6);
  const double distance = design.GoverningPunchingDistance();
  EXPECT_GE(distance, 0.5 * d - 1e-3);
  EXPECT_LE(distance, 2 * d + 1e-3);
  // The kept perimeter is the one of the summary: u = 1600 + 2 pi a.
  EXPECT_NEAR(worst->GetFloat(3), 1600 + 2 * kPi * distance, 0.5);
}

TEST(PadDesign, ACalculationDesignsAndFillsTheResultLists) {
  Pad p;
  // Clay with cu = 60 kPa, undrained (EN 1997-1 D.3).
  p.Pad_()->GetSubsoil()->SetInt(SOIL_UNDRAINED_D3, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* clay = p.Pad_()->GetSubsoil();
  clay->m_undrained = 60;
  clay->m_weight = 20;
  CLastFundRec* permanent = p.AddCase(1000);
  p.AddCombination(GEO_COMBINATION_STR, permanent, 1.5f);
  p.AddCombination(GEO_COMBINATION_SLS, permanent, 1.0f);
  p.AddCombination(GEO_COMBINATION_GEO, permanent, 1.0f);
  CRarovaBerRec* options = p.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 1;
  options->m_options[CRarovaBerRec::colColumn] = 0;
  options->m_mode = GEO_MODE_DESIGN;
  // 500 mm is thin for 1500 kN: the one-way shear at d from the face,
  // 250 (1.3 - 0.426) = 218.5 kN/m, would pass VRd,c of the bending's bars
  // (about 175 kN/m), so the design lays more: 16 at 70 (2872 mm2/m, see
  // the design test above), and the shear is not exceeded. The width
  // direction's minimum bars, spread at 370 (the wide footing's), would
  // crack just beyond 0.3 mm under its quasi-permanent 53 kNm/m: the design
  // sizes them for the crack width, and no check it runs afterwards fails.
  // That shear chose the bars is said.
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(kShearChoseTheBars);
  ASSERT_TRUE(p.doc.HasInput());
  const int result = p.doc.RunCalculation();
  EXPECT_EQ(result & (FOOTING_STATE_DESIGNED | FOOTING_STATE_CAPACITY | FOOTING_STATE_CRACK | FOOTING_STATE_PUNCHING),
            FOOTING_STATE_DESIGNED | FOOTING_STATE_CAPACITY | FOOTING_STATE_CRACK | FOOTING_STATE_PUNCHING);
  EXPECT_EQ(p.doc.GetCalcState() & result, result);
  // Two faces in each direction.
  CTvxRecordList* capacity = p.Root()->GetConcreteResultList(0);
  CTvxRecordList* crack = p.Root()->GetConcreteResultList(3);
  ASSERT_EQ(capacity->GetCount(), 4);
  ASSERT_EQ(crack->GetCount(), 4);
  // Z governs: m = 1.5 x 1000 / 6 x 1.3^2 / 2 = 211.25 kNm/m at both faces.
  auto* z = DynamicDowncast<CGeoKapBDResult>(capacity->GetRecord(3));
  EXPECT_EQ(z->m_part, "Z");
  EXPECT_NEAR(z->Value(CGeoKapBDResult::colDistance), 1700, 1e-3);
  EXPECT_NEAR(-z->Value(CGeoKapBDResult::colMomentPlus), 211.25, 0.05);
  // The shear's bars: x = As fyd / (0.8 fcd b) = 2872 x 434.8 / (0.8 x
  // 14.17 x 1000) = 110.2 mm, MRd = As fyd (d - 0.4 x) = 476.9 kNm/m, so
  // 211.25 / 476.9 = 0.443 in bending. VRd,c = 0.12 k (100 rho 25)^(1/3) d
  // with rho = 2872 / 426000, k = 1.685: 220.8 kN/m, Tred/Vd = 0.990.
  const double fcd = p.Material()->m_fcd, fyd = p.Material()->m_fyk / p.Material()->m_gammaS;
  const double as = kPi * 64 * 1000 / 70;
  const double x = as * fyd / (0.8 * fcd * 1000), mrd = as * fyd * (kDz - 0.4 * x) / 1e6;
  EXPECT_NEAR(z->Value(CGeoKapBDResult::colUtilBottom), 211.25 / mrd, 0.01);
  const double k = 1 + std::sqrt(200 / kDz);
  const double vrdc = 0.12 * k * std::cbrt(100 * as / (1000 * kDz) * 25) * kDz;
  EXPECT_NEAR(z->Value(CGeoKapBDResult::colShearCapacity), vrdc, 0.005 * vrdc);
  EXPECT_NEAR(z->Value(CGeoKapBDResult::colShearUtil), 218.5 / vrdc, 0.01);
  EXPECT_LE(z->Value(CGeoKapBDResult::colShearUtil), 1.0f);
  // The quasi-permanent moment 1000 / 6 x 1.3^2 / 2 = 140.8 kNm/m, tension at the bottom.
  auto* w = DynamicDowncast<CGeoRissBDResult>(crack->GetRecord(3));
  EXPECT_NEAR(-w->Value(CGeoRissBDResult::colMomentLong), 1000.0 / 6 * 0.845, 0.05);
  EXPECT_GT(w->Value(CGeoRissBDResult::colWidth), 0);
  ASSERT_EQ(p.Root()->GetPunchingList()->GetCount(), 1);
  auto* punching = DynamicDowncast<CTGPResultEURec>(p.Root()->GetPunchingList()->GetRecord(0));
  EXPECT_GT(punching->GetFloat(11), 0);
  // EN 1997-1 D.3 on the centric footing: N = 1000 + the weights of footing
  // (2 x 3 x 0.5 x 25), soil (2 x 3 x 0.5 x 20) and the column below ground
  // (0.4 x 0.4 x 0.5 x (25 - 20)) with their GEO factor; R/A' = (pi + 2) cu /
  // gamma_cu (1 + 0.2 B/L) + q with q = 20 x 1.0.
  float gammaMax = 1, gammaMin = 1;
  p.Root()->GetPartialFactors(GEO_COMBINATION_GEO, 1, 0, gammaMax, gammaMin);
  const double n = 1000 + gammaMax * (75 + 60 + 0.4);
  auto* bearing = DynamicDowncast<CStabilToveisRec>(p.List(GEO_LIST_BEARING)->GetRecord(0));
  ASSERT_NE(bearing, nullptr);
  const double pressure = n / 6, capacityGeo = (kPi + 2) * 60 / 1.4 * (1 + 0.2 * 2.0 / 3.0) + 20;
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colPressure), pressure, 1e-3 * pressure);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colCapacity), capacityGeo, 1e-3 * capacityGeo);
  // The result window: bearing is the first chosen option.
  p.doc.AfterCalculation(result);
  EXPECT_EQ(p.doc.m_lastResultCommand, GEO_CMD_BEARING);
}

// Bottom bars raised above what bending needs only so that the slab carries
// its shear without links are said in the run and in the report; a footing
// thick enough for its shear says nothing. N = 1500 kN on 2 x 3 m: the net
// 250 kN/m2 gives 211 kNm/m and 218.5 kN/m at d from the face when 500
// thick (bending's bars leave VRd,c about 175 kN/m); 800 thick, d = 726:
// VRd,c of the minimum bars, 0.12 x 1.52 x (100 x 0.0013 x 25)^(1/3) x 726
// = 197 kN/m, against 250 x (1.3 - 0.726) = 143.5 kN/m.
TEST(PadDesign, TheDesignSaysWhenShearChoseTheBottomBars) {
  for (const float thickness : {500.0f, 800.0f}) {
    SCOPED_TRACE(thickness);
    Pad p;
    p.SetTestPad(thickness);
    p.AddCombination(GEO_COMBINATION_STR, p.AddCase(float(kN)), 1.0f);
    CRarovaBerRec* options = p.Root()->GetCalcOptions();
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
    options->m_options[CRarovaBerRec::colDesign] = 1;
    options->m_options[CRarovaBerRec::colCapacity] = 1;
    options->m_mode = GEO_MODE_DESIGN;
    const bool thin = thickness < 600;
    tvxtest::ScriptedMessageBox boxes;
    if (thin) boxes.ExpectText(kShearChoseTheBars);
    ASSERT_TRUE(p.doc.RunCalculation() & FOOTING_STATE_DESIGNED);
    const std::vector<UINT> warnings = GeoReportWarnings(p.Root());
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), 23042u), thin ? 1 : 0);
  }
}

TEST(PadDesign, TheCrackWidthIsTheHandValueOf734) {
  // Recommended values: k1 0.8, k2 0.5, k3 3.4, k4 0.425, kt 0.4, and
  // hc,ef = min(2.5 (h - d), (h - x) / 3, h / 2).
  Pad p(GEO_STANDARD_EN);
  p.AddBars(170, 170);
  p.AddCombination(GEO_COMBINATION_SLS, p.AddCase(1000), 1.0f);
  CBMatGeotRec* m = p.Material();
  GeoFootingDesign design(*p.Root());
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Risskapasiteten er overskredet");
  ASSERT_EQ(design.MakeResults(false, true, false), FOOTING_STATE_CRACK);
  auto* r = DynamicDowncast<CGeoRissBDResult>(p.Root()->GetConcreteResultList(3)->GetRecord(3));
  ASSERT_NE(r, nullptr);
  const double moment = 1000.0 / 6 * 1.3 * 1.3 / 2;  // 140.83 kNm/m
  const double as = kPi * 64 / 0.17, h = 500, d = kDz, es = m->m_es, ecm = m->m_ecm, fctm = m->m_fctm;
  const double alpha = es / ecm, ar = alpha * as / (1000 * d);
  const double x = d * (std::sqrt(ar * ar + 2 * ar) - ar);
  const double sigmaS = moment * 1e6 / (as * (d - x / 3));
  const double hcEff = std::min({2.5 * (h - d), (h - x) / 3, h / 2});
  const double rho = as / (1000 * hcEff);
  const double srMax = 3.4 * kCoverZ + 0.425 * 0.8 * 0.5 * 16 / rho;
  const double strain = std::max((sigmaS - 0.4 * fctm / rho * (1 + alpha * rho)) / es, 0.6 * sigmaS / es);
  EXPECT_NEAR(r->Value(CGeoRissBDResult::colSteelStress), sigmaS, 0.01 * sigmaS);
  EXPECT_NEAR(r->Value(CGeoRissBDResult::colSpacing), srMax, 0.01 * srMax);
  EXPECT_NEAR(r->Value(CGeoRissBDResult::colWidth), srMax * strain, 0.01 * srMax * strain);
  EXPECT_NEAR(r->Value(CGeoRissBDResult::colUtil), srMax * strain / 0.3, 0.01 * srMax * strain / 0.3);
  // 7.3.2: As,min = kc k fct,eff Act / sigma_s with kc 0.4, k 0.85 at 500 mm, Act = b h / 2, sigma_s = fyk.
  EXPECT_NEAR(r->Value(CGeoRissBDResult::colMinimumArea), 0.4 * 0.86 * fctm * 1000 * 250 / m->m_fyk, 1.0);
}

TEST(PadDesign, AColumnInTensionIsNotPunchedAndWarnsOnce) {
  Pad p;
  p.AddBars(170, 170);
  CLastFundRec* uplift = p.AddCase(-200);
  p.AddCombination(GEO_COMBINATION_STR, uplift, 1.0f);
  p.AddCombination(GEO_COMBINATION_STR, uplift, 1.5f);
  p.AddCombination(GEO_COMBINATION_STR, p.AddCase(800), 1.0f);
  GeoFootingDesign design(*p.Root());
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Gjennomlokking: Formlene gjelder ikke for strekk i søylen. Dette må kontrolleres manuelt.");
  ASSERT_EQ(design.MakeResults(false, false, true), FOOTING_STATE_PUNCHING);
  // Only the compressed column's combination has a summary.
  ASSERT_EQ(p.Root()->GetPunchingList()->GetCount(), 1);
  auto* summary = DynamicDowncast<CTGPResultEURec>(p.Root()->GetPunchingList()->GetRecord(0));
  EXPECT_NEAR(summary->GetFloat(9), (kDx + kDz) / 2, 1e-3);
}

// The design asks to move the covers only when the general reinforcement of
// the two directions would put their bars in one plane; the problem finds
// those records through the material.
TEST(PadDesign, TheCoverQuestionComesOnlyWhenTheDirectionsBarsWouldMeet) {
  const struct {
    const char* name;
    float bottomZ, topZ;
    bool asked;
    int answer;
    float bottomX, topX;  // after the answer
  } cases[] = {
      {"agreeing", kCoverZ, kTopCoverZ, false, IDYES, kCoverX, kTopCoverX},
      // Both bottom layers at 50: B < L, so the X bars go on the Z bars, 16 + 50.
      {"bottom in one plane, yes", kCoverX, kTopCoverZ, true, IDYES, 66, 12 + kTopCoverZ},
      {"top in one plane, no", kCoverZ, kTopCoverX, true, IDNO, kCoverX, kTopCoverX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pad p;
    p.SetCovers(kCoverX, c.bottomZ, kTopCoverX, c.topZ);
    ASSERT_EQ(p.Pad_()->GetGenArmRecord(GEO_LIST_BOTTOM_BARS), p.GenArm(GEO_LIST_BOTTOM_BARS));
    ASSERT_EQ(p.Pad_()->GetGenArmRecord(GEO_LIST_BOTTOM_BARS_Z), p.GenArm(GEO_LIST_BOTTOM_BARS_Z));
    ASSERT_NE(p.GenArm(GEO_LIST_BOTTOM_BARS), p.GenArm(GEO_LIST_BOTTOM_BARS_Z));
    p.AddCombination(GEO_COMBINATION_STR, p.AddCase(400), 1.0f);
    CRarovaBerRec* options = p.Root()->GetCalcOptions();
    for (int o = CRarovaBerRec::colStability; o <= CRarovaBerRec::colPunching; ++o) options->m_options[o] = 0;
    options->m_options[CRarovaBerRec::colDesign] = 1;
    options->m_mode = GEO_MODE_DESIGN;
    tvxtest::ScriptedMessageBox boxes;
    if (c.asked)
      boxes.ExpectText(
          "Motstridende overdekning for armering i X- og Z-retningen. Skal programmet endre Generelle "
          "armeringsdata?",
          c.answer);
    p.doc.RunCalculation();
    EXPECT_FLOAT_EQ(p.GenArm(GEO_LIST_BOTTOM_BARS)->m_bottomCover, c.bottomX);
    EXPECT_FLOAT_EQ(p.GenArm(GEO_LIST_BOTTOM_BARS)->m_topCover, c.topX);
    EXPECT_FLOAT_EQ(p.GenArm(GEO_LIST_BOTTOM_BARS_Z)->m_bottomCover, c.bottomZ);
  }
}

// The calculation dialog offers to check the bars only when the problem says
// there are bars to check: a pad needs bottom bars in both directions.
TEST(PadDesign, TheBarsCanBeCheckedOnceBothDirectionsHaveBottomBars) {
  const struct {
    const char* name;
    bool x, z, expected;
  } cases[] = {{"none", false, false, false},
               {"X only", true, false, false},
               {"Z only", false, true, false},
               {"both", true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pad p;
    const struct {
      int list;
      bool wanted;
    } lists[] = {{GEO_LIST_BOTTOM_BARS, c.x}, {GEO_LIST_BOTTOM_BARS_Z, c.z}};
    for (const auto& l : lists)
      if (l.wanted)
        DynamicDowncast<CLArmFGeoRec>(CTvxRecordList::GetAt(p.List(l.list)->Append(nullptr, 0, nullptr)))
            ->SetValues(16, 0, 50, 120, 0, 2000, 0, 0.3f, 0.3f, 0, 3000);
    EXPECT_EQ(p.Pad_()->CanCheckReinforcement(), c.expected);
  }
}

// The minimum reinforcement of each direction (slab rules of EN 1992-1-1 with
// the Norwegian annex) for t = 500, d taken as 0.9 t = 450, C25/30, B500:
// As,min = max(0.26 fctm / fyk, 0.0013) b d with fctm = 0.3 x 25^(2/3);
// As,max = 0.04 b t; spacings 9.3.1.1(3) under a concentrated load
// min(2h, 250) and elsewhere min(3h, 400), distribution bars min(3h, 400)
// and min(3.5h, 450); Asw,min = 0.1 sqrt(fck) / fyk per m2, all of it links.
TEST(PadDesign, TheSectionChecksGiveEachDirectionItsMinimumValues) {
  Pad p;
  p.AddBars(170, 170);
  // 400 kN: the bars carry it.
  p.AddCombination(GEO_COMBINATION_STR, p.AddCase(400), 1.0f);
  CRarovaBerRec* options = p.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[CRarovaBerRec::colCapacity] = 1;
  options->m_mode = GEO_MODE_CHECK;
  tvxtest::ScriptedMessageBox boxes;
  const int result = p.doc.RunCalculation();
  ASSERT_TRUE(result & FOOTING_STATE_SECTION_CHECK);

  CMinArmInfo info;
  info.AttachSource(p.Root());
  ASSERT_EQ(info.GetRowCount(), 2);
  const double fctm = 0.3 * std::pow(25.0, 2.0 / 3.0);
  const double expected[] = {std::max(0.26 * fctm / 500, 0.0013) * 1000 * 450,
                             0.04 * 1000 * 500,
                             250,
                             400,
                             400,
                             450,
                             0.1 * 5 / 500 * 1e6,
                             0.1 * 5 / 500 * 1e6};
  const char* names[] = {"X", "Z"};
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(names[row]);
    std::string name;
    ASSERT_TRUE(info.GetString(name, 0, row));
    EXPECT_EQ(name, names[row]);
    for (int i = 0; i < 8; ++i) {
      float value = 0;
      ASSERT_TRUE(info.GetFloat(value, i + 2, row)) << i;
      EXPECT_NEAR(value, expected[i], 0.002 * expected[i]) << i;
    }
  }
  // The values show as whole millimetres while the section checks hold.
  std::string text;
  ASSERT_TRUE(info.GetCellText(text, 2, 0, 0, 0));
  EXPECT_EQ(text, "600");
}

// The minimum values' diameters: the part's first bar layer, else its
// general reinforcement data (bottom 16, top 12 in the fixture; 20 set here).
TEST(PadDesign, TheMinimumValuesTakeTheirDiametersFromTheLayersElseTheGeneralData) {
  Pad p;
  p.GenArm(GEO_LIST_BOTTOM_BARS)->StoreFloat(20, CKGenArmTvxRec::colBottomDiameter);
  ASSERT_TRUE(GeoUpdateMinimum(*p.Root(), {{"X", 500, 0}, {"Z", 500, 0}, {"Bjelke", 500, 0}}));
  auto values = [&](int part) {
    auto* g = DynamicDowncast<CBDekkGeoGeoRec>(p.List(TEK_LIST_GEOMETRIES)->GetRecord(part));
    return DynamicDowncast<CMinArmGeoRec>(g->GetList(BET_LIST_SLAB_MIN)->GetRecord(0));
  };
  EXPECT_EQ(values(0)->GetBottomBarDiameter(), 20);
  EXPECT_EQ(values(0)->GetTopBarDiameter(), 12);
  EXPECT_EQ(values(1)->GetBottomBarDiameter(), 16);
  // A part of no list reads the first data record's bottom diameter.
  EXPECT_EQ(values(2)->GetBottomBarDiameter(), 20);
  p.AddBars(150, 150);
  DynamicDowncast<CLArmSGeoRec>(p.List(GEO_LIST_BOTTOM_BARS)->GetRecord(0))->StoreFloat(25, CLArmSGeoRec::colDiameter);
  EXPECT_EQ(values(0)->GetBottomBarDiameter(), 25);
  // The feeding lists by the part's name.
  auto* x = DynamicDowncast<CBDekkGeoGeoRec>(p.List(TEK_LIST_GEOMETRIES)->GetRecord(0));
  EXPECT_EQ(x->GetBarListId(true), 1041);
  EXPECT_EQ(x->GetBarListId(false), 1042);
  auto* other = DynamicDowncast<CBDekkGeoGeoRec>(p.List(TEK_LIST_GEOMETRIES)->GetRecord(2));
  EXPECT_EQ(other->GetBarListId(true), 0);
}

// The shear section cuts the integration step it falls in: the shear is the
// pressure's whole resultant up to the section, not to the step before it.
TEST(FootingDesignMath, TheShearIsTakenExactlyAtTheSection) {
  // 600 kN on 2 x 3 m: 100 kN/m2; edge to face 800 mm, section 442 mm from the face.
  const GeoFaceActions a = GeoCantileverActions(600, 0, 2000, 3000, 0, 800, 442, 0);
  EXPECT_NEAR(a.shear, 100 * (0.8 - 0.442), 1e-6);
  EXPECT_NEAR(a.moment, 100 * 0.8 * 0.8 / 2, 1e-6);
}

// ---------------------------------------------------------------------------
// The column at its foot

namespace {
// 3 Ø16 on each face of the 400 x 400 column, centres 50 mm from the faces.
void AddStarterBars(Pad& p, int list) {
  auto* g = DynamicDowncast<CSArmSGeoRec>(CTvxRecordList::GetAt(p.List(list)->Append(nullptr, 0, nullptr)));
  ASSERT_NE(g, nullptr);
  g->StoreFloat(16, CSArmSGeoRec::colDiameter);
  g->StoreInt(3, CSArmSGeoRec::colCount);
  g->StoreFloat(50, CSArmSGeoRec::colCover);
}

// The load divisor e of a bent column with little axial force by the stress
// block of 3.1.7 (lambda 0.8): the loads N/e and M/e reach the capacity, so
// x = (As fyd + N/e) / (0.8 fcd b) and MRd = As fyd (d - h/2) + 0.8 fcd b x
// (h/2 - 0.4 x) about the centroid, with the compressed bars near the neutral
// axis left out; e = M / MRd, iterated. kN, kNm.
double HandDivisor(double n, double m, double fcd, double fyd) {
  const double as = 3 * kPi * 64, b = 400, h = 400, d = 350;
  double e = 1;
  for (int i = 0; i < 50; ++i) {
    const double x = (as * fyd + n * 1000 / e) / (0.8 * fcd * b);
    const double mrd = (as * fyd * (d - h / 2) + 0.8 * fcd * b * x * (h / 2 - 0.4 * x)) / 1e6;
    e = m / mrd;
  }
  return e;
}
}  // namespace

TEST(PadColumn, TheFootsActionsSplitPermanentAndVariableRowsAndTakeTheLever) {
  Pad p;
  CLastFundRec* g = p.AddCase(800);
  g->StoreFloat(30, CLastGeoRec::colMoment);
  g->StoreFloat(10, CLastGeoRec::colHorizontal);
  CLastFundRec* q = p.AddCase(200);
  q->StoreFloat(-12, CLastFundRec::colMomentX);
  q->StoreFloat(4, CLastFundRec::colHorizontalZ);
  CKombGeoRec* c = p.AddCombination(GEO_COMBINATION_STR, g, 1.2f);
  auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
  row->StorePtr(q, CEnkKombTvxRec::colLoadCase);
  row->StoreFloat(1.5f, CEnkKombTvxRec::colGammaMax);
  row->StoreFloat(0, CEnkKombTvxRec::colGammaMin);
  row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
  row->StoreInt(CEnkKombTvxRec::kindVariable, CEnkKombTvxRec::colKind);
  GeoFootingDesign design(*p.Root());
  const std::vector<GeoFootingDesign::ColumnActions> all = design.GetColumnActions();
  ASSERT_EQ(all.size(), 1u);
  const GeoFootingDesign::ColumnActions& a = all[0];
  float gammaMax = 1, gammaMin = 1;
  p.Root()->GetPartialFactors(GEO_COMBINATION_STR, 1, 0, gammaMax, gammaMin);
  // The foot lies D - t = 0.5 m below the loads; the column's own weight
  // there 0.4 x 0.4 x 0.5 x 25 = 2 kN with the permanent factor.
  EXPECT_NEAR(a.ng, 1.2 * 800 + gammaMax * 2.0, 1e-3);
  EXPECT_NEAR(a.nq, 1.5 * 200, 1e-3);
  EXPECT_NEAR(a.mg[0], 1.2 * (30 + 10 * 0.5), 1e-4);
  EXPECT_NEAR(a.mq[0], 0, 1e-6);
  EXPECT_NEAR(a.mg[1], 0, 1e-6);
  EXPECT_NEAR(a.mq[1], 1.5 * (-12 + 4 * 0.5), 1e-4);
  EXPECT_NEAR(a.h[0], 12, 1e-4);
  EXPECT_NEAR(a.h[1], 6, 1e-4);
}

TEST(PadColumn, TheCalculationChecksTheColumnAboutBothAxesAgainstTheStressBlock) {
  Pad p;
  p.AddBars(170, 170);
  AddStarterBars(p, GEO_LIST_COLUMN_BARS);
  AddStarterBars(p, GEO_LIST_COLUMN_BARS_LAST);
  // l0 = 3 m: lambda = 3000 sqrt(12) / 400 = 26, not slender under so small a force.
  p.Pad_()->StoreFloat(3000, CGFundProblem::colBucklingLength);
  // Bent about z only, with little axial force.
  CLastFundRec* load = p.AddCase(10);
  load->StoreFloat(50, CLastGeoRec::colMoment);
  p.AddCombination(GEO_COMBINATION_STR, load, 1.0f);
  CRarovaBerRec* options = p.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[CRarovaBerRec::colCapacity] = 1;
  options->m_options[CRarovaBerRec::colColumn] = 1;
  options->m_mode = GEO_MODE_CHECK;
  tvxtest::ScriptedMessageBox boxes;
  // The footing lifts: e = 50 / 10 m is far beyond its kern.
  boxes.ExpectText("Triangulært grunntrykk kun på en del av sålen.");
  const int result = p.doc.RunCalculation();
  EXPECT_NE(result & FOOTING_STATE_COLUMN, 0);
  CTvxRecordList* list = p.Root()->GetColumnResultList();
  ASSERT_EQ(list->GetCount(), 2);
  auto* z = DynamicDowncast<CGeoKapSResult>(list->GetRecord(0));
  auto* x = DynamicDowncast<CGeoKapSResult>(list->GetRecord(1));
  EXPECT_EQ(z->m_direction, "om Z");
  EXPECT_EQ(x->m_direction, "om X");
  float gammaMax = 1, gammaMin = 1;
  p.Root()->GetPartialFactors(GEO_COMBINATION_STR, 1, 0, gammaMax, gammaMin);
  const double n = 10 + gammaMax * 2.0;
  EXPECT_NEAR(z->Value(CGeoKapSResult::colMomentG), 50, 1e-3);
  EXPECT_NEAR(z->Value(CGeoKapSResult::colMomentQ), 0, 1e-3);
  EXPECT_NEAR(z->Value(CGeoKapSResult::colNormalG), -n, 1e-3);
  // 6.1(4): e0 = max(h/30, 20 mm) = 20 mm.
  EXPECT_NEAR(z->Value(CGeoKapSResult::colMomentE), 0.020 * n, 0.01);
  CBMatGeotRec* m = p.Material();
  const double hand = HandDivisor(n, 50, m->m_fcd, m->m_fyk / m->m_gammaS);
  EXPECT_NEAR(hand, 0.56, 0.02);
  // The parabola-rectangle and the compressed bars against the block: 4 %.
  EXPECT_NEAR(z->Value(CGeoKapSResult::colUtil), hand, 0.04 * hand);
  // About x only the minimum eccentricity bends the column.
  EXPECT_LT(x->Value(CGeoKapSResult::colUtil), 0.1f);
  EXPECT_GE(x->Value(CGeoKapSResult::colUtil), 0.0f);
}

TEST(PadColumn, ACircularColumnIsCheckedOnceUnderTheResultant) {
  Pad p;
  p.Pad_()->StoreInt(CGFundProblem::COLUMN_CIRCULAR, CGFundProblem::colColumnKind);
  p.Pad_()->StoreFloat(400, CGFundProblem::colDiameter);
  p.AddBars(170, 170);
  auto* g =
      DynamicDowncast<CSArmSGeoRec>(CTvxRecordList::GetAt(p.List(GEO_LIST_COLUMN_BARS)->Append(nullptr, 0, nullptr)));
  g->StoreFloat(16, CSArmSGeoRec::colDiameter);
  g->StoreInt(8, CSArmSGeoRec::colCount);
  g->StoreFloat(50, CSArmSGeoRec::colCover);
  CLastFundRec* load = p.AddCase(300);
  load->StoreFloat(30, CLastGeoRec::colMoment);
  load->StoreFloat(40, CLastFundRec::colMomentX);
  p.AddCombination(GEO_COMBINATION_STR, load, 1.0f);
  GeoFootingDesign design(*p.Root());
  ASSERT_EQ(design.ColumnDirections(), std::vector<int>{2});
  std::vector<GeoColumnRow> rows;
  ASSERT_TRUE(design.CheckColumn(2, rows));
  ASSERT_EQ(rows.size(), 1u);
  // sqrt(30^2 + 40^2) = 50 kNm.
  EXPECT_NEAR(rows[0].mEdG, 50, 1e-3);
  EXPECT_GT(rows[0].utilisation, 0);
  EXPECT_LT(rows[0].utilisation, 1);
  // Twice the loads: about twice the divisor (no second order without l0).
  load->StoreFloat(600, CLastGeoRec::colVertical);
  load->StoreFloat(60, CLastGeoRec::colMoment);
  load->StoreFloat(80, CLastFundRec::colMomentX);
  std::vector<GeoColumnRow> twice;
  ASSERT_TRUE(GeoFootingDesign(*p.Root()).CheckColumn(2, twice));
  EXPECT_GT(twice[0].utilisation, 1.7 * rows[0].utilisation);
}

namespace {

// The compact pad of the hand example below, with its bars and its load.
void MakeCompactPad(Pad& p) {
  p.Pad_()->StoreFloat(1600, CGFundProblem::colWidth);
  p.Pad_()->StoreFloat(1600, CGFundProblem::colLength);
  p.Pad_()->StoreFloat(800, CGFundProblem::colColumnX);
  p.Pad_()->StoreFloat(800, CGFundProblem::colColumnZ);
  p.AddBars(170, 170);
  p.AddCombination(GEO_COMBINATION_STR, p.AddCase(1000), 1.0f);
}

// The hand ratio vEd / vRd of the compact pad at a = f d, up to a constant
// factor: (N - q A(a)) / u(a) * a with N = 1000 kN, q = N / 2.56 m2, d = 434.
// The force the slab punches is the column's: the footing's weight bears on
// the soil directly.
double CompactPadRatio(double f) {
  const double d = 434, n = 1000, q = n / 2.56, at = f * d / 1000;
  return (n - q * (0.16 + 1.6 * at + kPi * at * at)) / (1.6 + 2 * kPi * at) * f;
}

}  // namespace

// The footing slab's punching: EN 1992-1-1 6.4.4(2) checks the control
// perimeters within 2d and the lowest resistance governs, with vRd,c raised
// by 2d/a; a single perimeter at d is not enough. Hand example: a compact
// pad 1600 x 1600 x 500 under a centric 400 x 400 column, N = 1000 kN, bars
// 16 at 170 both ways (d = 434 mean). With the rounded perimeter at a,
//   u(a) = 1600 + 2 pi a, A(a) = 0.16 + 1.6 a + pi a^2 (m2, a in m),
//   V(a) = N - N / 2.56 A(a), vEd(a) = V / (u d), vRd(a) = vRd,c 2d / a,
// the ratio vEd / vRd over a = 0.5d .. 2d peaks near a = 0.6d:
//   a/d   0.5    0.6    1.0    2.0
//   r/r1  1.25   1.28   1      < 0  (r1 the ratio at a = d)
// so the single perimeter at d is 28 % unconservative here; on the issue's
// 2000 x 3000 pad the peak lies at 0.95d and differs by 0.1 %.
TEST(PadDesign, PunchingOfACompactPadIsGovernedInsideD) {
  Pad p;
  MakeCompactPad(p);
  GeoFootingDesign design(*p.Root());
  const double d = design.MeanDepth();
  ASSERT_NEAR(d, 434, 1e-9);
  const auto ratio = CompactPadRatio;
  double peak = 0, at = 0;
  for (double f = 0.5; f <= 2.0 + 1e-9; f += 0.01)
    if (ratio(f) > peak) peak = ratio(f), at = f;
  EXPECT_NEAR(at, 0.6, 0.03);
  EXPECT_NEAR(peak / ratio(1.0), 1.28, 0.01);
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_EQ(design.MakeResults(false, false, true), FOOTING_STATE_PUNCHING);
  ASSERT_EQ(p.Root()->GetPunchingList()->GetCount(), 1);
  auto* worst = DynamicDowncast<CTGPResultEURec>(p.Root()->GetPunchingList()->GetRecord(0));
  // The check's perimeters step by 0.05 d.
  EXPECT_NEAR(design.GoverningPunchingDistance() / d, at, 0.05);
  // Its utilisation against the one at d, as the hand ratio says.
  CGeoEUPlate* plate = GeoPadPlate(p.Pad_(), false);
  ASSERT_NE(plate, nullptr);
  plate->SetCurrentLoadArea(DynamicDowncast<CGeoPlateStatikk>(plate->GetStatikkObject())->GetLoadArea());
  const PunEnOutcome atD = plate->CheckAtFactor(1.0f);
  plate->SetCurrentLoadArea(nullptr);
  ASSERT_EQ(atD.results.size(), 1u);
  const double single = atD.results[0].vEd / atD.results[0].vRdc;
  EXPECT_NEAR((worst->GetFloat(12) / worst->GetFloat(15)) / single, 1.28, 0.02);
}

// The column in the member road: with the column check chosen its member
// gets, at its foot, a rectangular section bent about z that holds the
// starter bars of the left and right faces (list 1052) on both its faces and
// one bent about x with those of the upper and lower faces (1053); each
// holds the foot actions of every combination and the rows the column rule
// makes of them, and its minimum of 9.5.2(2).
TEST(PadColumn, TheColumnsSectionsHoldTheStarterBarsTheFootActionsAndTheirRows) {
  Pad p;
  p.AddBars(170, 170);
  AddStarterBars(p, GEO_LIST_COLUMN_BARS);
  auto* upper = DynamicDowncast<CSArmSGeoRec>(
      CTvxRecordList::GetAt(p.List(GEO_LIST_COLUMN_BARS_LAST)->Append(nullptr, 0, nullptr)));
  upper->StoreFloat(20, CSArmSGeoRec::colDiameter);
  upper->StoreInt(2, CSArmSGeoRec::colCount);
  upper->StoreFloat(45, CSArmSGeoRec::colCover);
  CLastFundRec* g = p.AddCase(800);
  g->StoreFloat(30, CLastGeoRec::colMoment);
  g->StoreFloat(10, CLastGeoRec::colHorizontal);
  g->StoreFloat(-12, CLastFundRec::colMomentX);
  CKombGeoRec* str = p.AddCombination(GEO_COMBINATION_STR, g, 1.2f);
  CKombGeoRec* sls = p.AddCombination(GEO_COMBINATION_SLS, g, 1.0f);
  CRarovaBerRec* options = p.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[CRarovaBerRec::colCapacity] = 1;
  options->m_options[CRarovaBerRec::colColumn] = 1;
  options->m_mode = GEO_MODE_CHECK;
  tvxtest::ScriptedMessageBox boxes;
  const int result = p.doc.RunCalculation();
  ASSERT_TRUE(result & FOOTING_STATE_SECTION_CHECK);
  ASSERT_TRUE(result & FOOTING_STATE_COLUMN);

  CStavTvxElem* column = p.Pad_()->GetMember(4);
  ASSERT_NE(column, nullptr);
  CTvxRecordList* sections = column->GetSections();
  ASSERT_EQ(sections->GetCount(), 2);
  float gammaMax = 1, gammaMin = 1;
  p.Root()->GetPartialFactors(GEO_COMBINATION_STR, 1, 0, gammaMax, gammaMin);
  // The foot lies D - t = 0.5 m below the loads: Mz = 1.2 (30 + 10 x 0.5) =
  // 42 kNm, Mx = 1.2 x -12 = -14.4 kNm; N = 1.2 x 800 + gammaG x 2 kN of
  // the column's own weight (0.4 x 0.4 x 0.5 x 25), compression negative in
  // the rows. The quasi-permanent rows: 35 and -12 kNm, N = 800 + 2.
  const double n = 1.2 * 800 + gammaMax * 2.0;
  const struct {
    const char* name;
    int list;
    float diameter, cover;
    int count;
    double moment, momentSls;
  } cases[] = {{"om Z", GEO_LIST_COLUMN_BARS, 16, 50, 3, 42, 35},
               {"om X", GEO_LIST_COLUMN_BARS_LAST, 20, 45, 2, -14.4, -12}};
  for (int i = 0; i < 2; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    auto* section = DynamicDowncast<CBRSoylTverr>(sections->GetRecord(i));
    ASSERT_NE(section, nullptr);
    EXPECT_NEAR(section->GetX(), 0, 1e-6);
    auto* geometry = DynamicDowncast<CBRSoyTGTvxRec>(section->GetGeometry());
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->m_name, c.name);
    EXPECT_FLOAT_EQ(geometry->m_width, 400);
    EXPECT_FLOAT_EQ(geometry->m_depth, 400);
    // The starter bars on both faces alike.
    for (int face : {BET_LIST_PROVIDED_BOTTOM, BET_LIST_PROVIDED_TOP}) {
      CTvxRecordList* layers = section->GetList(face);
      ASSERT_EQ(layers->GetCount(), 1);
      EXPECT_FLOAT_EQ(layers->GetRecord(0)->GetFloat(CBTArmSTvxRec::colDiameter), c.diameter);
      EXPECT_FLOAT_EQ(layers->GetRecord(0)->GetFloat(CBTArmSTvxRec::colEdgeDistance), c.cover);
      EXPECT_EQ(layers->GetRecord(0)->GetInt(CBTArmSTvxRec::colCount), c.count);
    }
    // One variant per combination: the bending row (kind 0) and the axial
    // row (kind 1) both carry the moment and the force as permanent parts.
    for (const auto& [combination, list, moment, force] :
         {std::tuple{str, TEK_LIST_CAPACITY, c.moment, n}, std::tuple{sls, TEK_LIST_CRACK, c.momentSls, 802.0}}) {
      std::vector<CTvxRecord*> rows;
      for (CTvxRecord* r : section->GetList(list)->GetRecords())
        if (r->GetPtr(0) == combination) rows.push_back(r);
      ASSERT_EQ(rows.size(), 2u) << list;
      for (int kind : {0, 1}) {
        EXPECT_EQ(rows[kind]->GetInt(1), kind);
        EXPECT_NEAR(rows[kind]->GetFloat(3), moment, 1e-3);
        EXPECT_NEAR(rows[kind]->GetFloat(4), -force, 1e-2);
        EXPECT_NEAR(rows[kind]->GetFloat(5), 0, 1e-6);
        EXPECT_NEAR(rows[kind]->GetFloat(6), 0, 1e-6);
      }
    }
    // 9.5.2(2) with the Norwegian annex: As,min = min(0.2 Ac fcd / fyd,
    // 0.5 NEd / fyd), at least 0.01 Ac; C25: fcd = 0.85 x 25 / 1.5 = 14.17,
    // min(0.2 x 160000 x 14.17 / 434.8 = 1043, 0.5 x 962.7e3 / 434.8 = 1107)
    // = 1043 < 0.01 x 160000 = 1600 mm2.
    auto* minimum = DynamicDowncast<CBTMinArmRSoylGeoRec>(section->GetMinimumRecord());
    ASSERT_NE(minimum, nullptr);
    EXPECT_NEAR(minimum->GetFloat(CBTMinArmR_SoyEURec::colAsMin), 1600, 1);
  }
  // The column geometries follow the parts' ones and leave them be.
  CTvxRecordList* geometries = p.List(TEK_LIST_GEOMETRIES);
  ASSERT_EQ(geometries->GetCount(), 4);
  EXPECT_EQ(DynamicDowncast<CTGeomTvxRec>(geometries->GetRecord(0))->m_name, "X");
  EXPECT_EQ(DynamicDowncast<CTGeomTvxRec>(geometries->GetRecord(1))->m_name, "Z");

  // Without the column check the column holds no section and no geometry.
  options->m_options[CRarovaBerRec::colColumn] = 0;
  p.doc.RunCalculation();
  EXPECT_EQ(column->GetSections()->GetCount(), 0);
  EXPECT_EQ(geometries->GetCount(), 2);
}

// The column check in design mode designs the starter bars itself, with no
// message at any point: per bending direction one group of the column's
// general diameter (16, a beam-kind record) and cover, the fewest bars on
// each face that carry every ultimate combination and give As,min. Hand
// minimum (9.5.2(2), Norwegian annex, as worked above): 0.01 Ac = 1600 mm2
// over both faces, 800 a face: 4 bars of 16 (804 mm2), 3 give 603.
TEST(PadColumn, InDesignModeTheColumnCheckDesignsTheStarterBarsWithoutAsking) {
  const struct {
    const char* name;
    float moment;  // kNm about z at the loads, with N = 800 kN
    bool minimum;  // the minimum governs about z
  } cases[] = {{"small moment: the minimum", 10, true}, {"large moment: the capacity", 250, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pad p;
    CLastFundRec* load = p.AddCase(800);
    load->StoreFloat(c.moment, CLastGeoRec::colMoment);
    p.AddCombination(GEO_COMBINATION_STR, load, 1.0f);
    CRarovaBerRec* options = p.Root()->GetCalcOptions();
    for (int o = CRarovaBerRec::colStability; o <= CRarovaBerRec::colPunching; ++o) options->m_options[o] = 0;
    options->m_options[CRarovaBerRec::colDesign] = 1;
    options->m_options[CRarovaBerRec::colCapacity] = 1;
    options->m_options[CRarovaBerRec::colColumn] = 1;
    options->m_mode = GEO_MODE_DESIGN;
    auto* general = DynamicDowncast<CKGenArmTvxRec>(p.Material()->GetGenArmRecord(GEO_LIST_COLUMN_BARS));
    ASSERT_NE(general, nullptr);
    EXPECT_FLOAT_EQ(general->m_bottomDiameter, 16);
    // No box at all: a box nobody announced fails the test.
    tvxtest::ScriptedMessageBox boxes;
    const int result = p.doc.RunCalculation();
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_TRUE(result & FOOTING_STATE_DESIGNED);
    ASSERT_TRUE(result & FOOTING_STATE_COLUMN);
    int counts[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const int list = i == 0 ? GEO_LIST_COLUMN_BARS : GEO_LIST_COLUMN_BARS_LAST;
      const std::vector<CSArmSGeoRec*> groups = TvxRecordsOf<CSArmSGeoRec>(p.List(list));
      ASSERT_EQ(groups.size(), 1u) << list;
      EXPECT_FLOAT_EQ(groups[0]->m_diameter, general->m_bottomDiameter);
      EXPECT_FLOAT_EQ(groups[0]->m_cover, general->m_bottomCover);
      counts[i] = groups[0]->m_count;
    }
    // About x only the minimum eccentricity bends it: the minimum's 4 bars.
    EXPECT_EQ(counts[1], 4);
    if (c.minimum)
      EXPECT_EQ(counts[0], 4);
    else
      EXPECT_GT(counts[0], 4);
    // Every row carried, and one bar fewer a face would not be (or would
    // fall below the minimum).
    CTvxRecordList* results = p.Root()->GetColumnResultList();
    ASSERT_EQ(results->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
      auto* r = DynamicDowncast<CGeoKapSResult>(results->GetRecord(i));
      EXPECT_GE(r->Value(CGeoKapSResult::colUtil), 0.0f);
      EXPECT_LE(r->Value(CGeoKapSResult::colUtil), 1.0f);
    }
    if (!c.minimum) {
      auto* group = TvxRecordsOf<CSArmSGeoRec>(p.List(GEO_LIST_COLUMN_BARS)).front();
      group->StoreInt(counts[0] - 1, CSArmSGeoRec::colCount);
      std::vector<GeoColumnRow> rows;
      ASSERT_TRUE(GeoFootingDesign(*p.Root()).CheckColumn(0, rows, true));
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_GT(rows[0].utilisation, 1.0f);
    }
  }
}

// A new pad's general data agree with themselves: the two directions'
// bars computed alike would lie in one plane, so the length direction's lie
// on the width direction's (B = L = 1000 by default): Z's bottom cover is
// X's cover + X's diameter, and so on top. The first design run asks
// nothing about covers, and a new material keeps them stacked.
TEST(PadDesign, ANewPadsGeneralDataDoNotAskAboutConflictingCovers) {
  Document d(GEO_MODEL_PAD);
  CBMatGeotRec* material = d.Root()->GetMaterialRecord();
  auto* x = DynamicDowncast<CKGenArmTvxRec>(material->GetGenArmRecord(GEO_LIST_BOTTOM_BARS));
  auto* z = DynamicDowncast<CKGenArmTvxRec>(material->GetGenArmRecord(GEO_LIST_BOTTOM_BARS_Z));
  ASSERT_NE(x, nullptr);
  ASSERT_NE(z, nullptr);
  ASSERT_GE(d.Pad()->m_width, d.Pad()->m_length);
  auto stacked = [&] {
    EXPECT_FLOAT_EQ(z->m_bottomCover, x->m_bottomCover + x->m_bottomDiameter);
    EXPECT_FLOAT_EQ(z->m_topCover, x->m_topCover + x->m_topDiameter);
    EXPECT_TRUE(
        CGFundProblem::CoversAgree(x->m_bottomDiameter, x->m_bottomCover, z->m_bottomDiameter, z->m_bottomCover));
  };
  stacked();
  EXPECT_FLOAT_EQ(x->m_bottomDiameter, 12);
  EXPECT_GT(x->m_bottomCover, 0);
  material->UpdateReinforcementCovers();
  stacked();

  auto* c =
      DynamicDowncast<CLastFundRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
  c->StoreString("Last", CLastTvxRec::colName);
  c->StoreFloat(200, CLastGeoRec::colVertical);
  auto* str =
      DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  str->StoreInt(GEO_COMBINATION_STR, CKombTvxRec::colType);
  auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(str->GetRows()->Append(nullptr, 0, nullptr)));
  row->StorePtr(c, CEnkKombTvxRec::colLoadCase);
  CRarovaBerRec* options = d.Root()->GetCalcOptions();
  for (int o = CRarovaBerRec::colStability; o <= CRarovaBerRec::colPunching; ++o) options->m_options[o] = 0;
  options->m_options[CRarovaBerRec::colDesign] = 1;
  options->m_mode = GEO_MODE_DESIGN;
  tvxtest::ScriptedMessageBox boxes;
  EXPECT_TRUE(d.doc.RunCalculation() & FOOTING_STATE_DESIGNED);
  EXPECT_TRUE(boxes.Shown().empty());
}

// The punching drawing shows the control perimeter the check took, not the
// basic one at 2d: the compact pad above (1600 x 1600, column 400 x 400, N
// 1000 kN, d = 434) is governed near a = 0.6d by the hand ratio
// (N - q A(a)) a / u(a), taken here on the check's steps of 0.05d.
TEST(PadDesign, ThePunchingDrawingShowsThePerimeterTheCheckTook) {
  Pad p;
  MakeCompactPad(p);
  const double d = 434;
  const auto ratio = CompactPadRatio;
  double peak = -1, governing = 0;
  for (int i = 0; i <= 30; ++i)
    if (const double f = 0.5 + 0.05 * i; ratio(f) > peak) peak = ratio(f), governing = f;
  ASSERT_NEAR(governing, 0.6, 0.051);

  CRarovaBerRec* options = p.Root()->GetCalcOptions();
  for (int o = CRarovaBerRec::colStability; o <= CRarovaBerRec::colPunching; ++o) options->m_options[o] = 0;
  options->m_options[CRarovaBerRec::colCapacity] = 1;
  options->m_options[CRarovaBerRec::colPunching] = 1;
  options->m_mode = GEO_MODE_CHECK;
  auto drawn = [&] {
    ::testing::NiceMock<MockDrawing> drawing;
    // The perimeter's outline (more points than the pad's rectangle).
    float width = 0, height = 0;
    ON_CALL(drawing, Polyline(::testing::_, ::testing::_)).WillByDefault([&](const CTvxPoint* points, int count) {
      if (count <= 5) return;
      float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
      for (int i = 0; i < count; ++i) {
        x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
      }
      width = x1 - x0, height = y1 - y0;
    });
    GeoDrawProblem(p.Root(), drawing, GEO_DRAW_PUNCHING, nullptr);
    EXPECT_NEAR(height, width, 0.5);
    return (width - 400) / 2;
  };
  // Before the check: the basic perimeter at 2d.
  EXPECT_NEAR(drawn(), 2 * d, 0.5);
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_TRUE(p.doc.RunCalculation() & FOOTING_STATE_PUNCHING);
  EXPECT_NEAR(drawn(), governing * d, 0.5);
}

// A column under axial load alone and without a buckling length: EN 1992-1-1
// 6.1 (4) still asks the moment of e0 = max(h/30, 20 mm) = max(400/30, 20)
// = 20 mm, so Me = 0.020 x N (N = 1000 kN and the column's weight below
// ground, 2 kN with the permanent factor) and the check uses it.
TEST(PadColumn, AnAxiallyLoadedColumnWithoutBucklingLengthTakesTheMinimumEccentricity) {
  Pad p;
  p.AddBars(170, 170);
  AddStarterBars(p, GEO_LIST_COLUMN_BARS);
  AddStarterBars(p, GEO_LIST_COLUMN_BARS_LAST);
  p.AddCombination(GEO_COMBINATION_STR, p.AddCase(1000), 1.0f);
  float gammaMax = 1, gammaMin = 1;
  p.Root()->GetPartialFactors(GEO_COMBINATION_STR, 1, 0, gammaMax, gammaMin);
  const double n = 1000 + gammaMax * 2.0;
  for (int direction : {0, 1}) {
    SCOPED_TRACE(direction);
    std::vector<GeoColumnRow> rows;
    ASSERT_TRUE(GeoFootingDesign(*p.Root()).CheckColumn(direction, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].me, 0.020 * n, 0.01);
    EXPECT_GT(rows[0].utilisation, 0);
  }
}
