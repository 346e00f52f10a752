// Each load component of a pad's load case alone, both signs, through a
// whole run: the ground pressure and effective area of the bearing check,
// the overturning about both axes and the slab's face moments, against the
// statics of the pad worked by hand. One convention holds for all of them
// and for the load sketch: Mz turns as Hx above the base does (towards
// x = B), Mx as Hz does (towards z = L).
//
// The pad: 2000 x 3000 x 500 at D = 1000 under a centric 400 x 400 column,
// undrained clay (cu 60, gamma 20), Norwegian annex. Its own weight: footing
// 2 x 3 x 0.5 x 25 = 75, soil over it 2 x 3 x 0.5 x 20 = 60, the column
// below ground 0.4 x 0.4 x 0.5 x (25 - 20) = 0.4: G = 135.4 kN. The loads
// act at the ground, a = 1.0 m above the base; each case has N = 1000 kN
// besides its component (the N rows change N itself).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "programs/footings/calculation/footing_design.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

struct Component {
  const char* name;
  float n, mx, mz, hx, hz;
};

constexpr double kG = 75 + 60 + 0.4;
// The weight per m2 the slab's design takes (footing and soil over it).
constexpr double kSlabWeight = 0.5 * 25 + 0.5 * 20;
constexpr double kLever = 1.0;

struct PadResults {
  CStabilToveisRec* equ = nullptr;
  CStabilToveisRec* geo = nullptr;
  double faces[2][2] = {};  // [X, Z][low, high] kNm/m
};

void Calculate(designfix::Document& p, const Component& c, PadResults& out) {
  p.SetTestPad();
  p.Pad()->GetSubsoil()->SetInt(SOIL_UNDRAINED_D3, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* clay = p.Pad()->GetSubsoil();
  clay->m_undrained = 60;
  clay->m_weight = 20;
  CKombGeoRec* str = p.AddTestCombination(GEO_COMBINATION_STR, c.n);
  auto* loads = DynamicDowncast<CLastFundRec>(p.List(TEK_LIST_LOAD_CASES)->GetRecord(0));
  loads->StoreFloat(c.mx, CLastFundRec::colMomentX);
  loads->StoreFloat(c.mz, CLastGeoRec::colMoment);
  loads->StoreFloat(c.hx, CLastGeoRec::colHorizontal);
  loads->StoreFloat(c.hz, CLastFundRec::colHorizontalZ);
  // The same case, factor 1, in an EQU and a GEO combination.
  for (int type : {GEO_COMBINATION_EQU, GEO_COMBINATION_GEO}) {
    auto* k =
        DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(p.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
    k->StoreInt(type, CKombTvxRec::colType);
    k->StoreString(type == GEO_COMBINATION_EQU ? "EQU" : "GEO", CKombTvxRec::colName);
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(k->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(loads, CEnkKombTvxRec::colLoadCase);
    for (int col : {CEnkKombTvxRec::colGammaMax, CEnkKombTvxRec::colGammaMin, CEnkKombTvxRec::colPsi})
      row->StoreFloat(1.0f, col);
  }
  CRarovaBerRec* options = p.Root()->GetCalcOptions();
  for (int col = CRarovaBerRec::colStability; col <= CRarovaBerRec::colPunching; ++col) options->m_options[col] = 0;
  options->m_options[CRarovaBerRec::colStability] = 1;
  options->m_options[CRarovaBerRec::colBearing] = 1;
  options->m_mode = GEO_MODE_STATICS_ONLY;
  tvxtest::ScriptedMessageBox boxes;
  const int result = p.doc.RunCalculation();
  ASSERT_EQ(result & (FOOTING_STATE_STABILITY | FOOTING_STATE_BEARING),
            FOOTING_STATE_STABILITY | FOOTING_STATE_BEARING);
  ASSERT_EQ(p.List(GEO_LIST_STABILITY)->GetCount(), 1);
  ASSERT_EQ(p.List(GEO_LIST_BEARING)->GetCount(), 1);
  out.equ = DynamicDowncast<CStabilToveisRec>(p.List(GEO_LIST_STABILITY)->GetRecord(0));
  out.geo = DynamicDowncast<CStabilToveisRec>(p.List(GEO_LIST_BEARING)->GetRecord(0));
  ASSERT_TRUE(out.equ && out.geo);
  GeoFootingDesign design(*p.Root());
  ASSERT_TRUE(design.IsReady());
  const std::vector<GeoFootingDesign::Actions> uls = design.GetActions(GEO_COMBINATION_STR);
  ASSERT_EQ(uls.size(), 1u);
  ASSERT_EQ(uls[0].combination, str);
  for (int i = 0; i < 2; ++i)
    for (int high = 0; high < 2; ++high) out.faces[i][high] = design.FaceActions(uls[0], i, high != 0).moment;
}

// The cantilever moment (kNm/m) at the column face of a direction of span
// `span` (m), outstand c = span/2 - 0.2: the linear gross pressure of P
// (kN) at the eccentricity e (m, towards that face positive), less the
// weight w (kPa): integral over the outstand of p(s) s ds with p = P / 6
// (1 + 12 e (0.2 + s) / span^2).
double FaceMoment(double p, double e, double span, double w) {
  const double c = span / 2 - 0.2;
  return p / 6 * (c * c / 2 + 12 * e / (span * span) * (0.2 * c * c / 2 + c * c * c / 3)) - w * c * c / 2;
}

TEST(PadLoadComponents, EachComponentAloneMovesThePressureTheOverturningAndTheFacesAlike) {
  const Component components[] = {{"N +", 1200, 0, 0, 0, 0},
                                  {"N -", 800, 0, 0, 0, 0},
                                  {"Mx +", 1000, 100, 0, 0, 0},
                                  {"Mx -", 1000, -100, 0, 0, 0},
                                  {"Mz +", 1000, 0, 100, 0, 0},
                                  {"Mz -", 1000, 0, -100, 0, 0},
                                  {"Hx +", 1000, 0, 0, 50, 0},
                                  {"Hx -", 1000, 0, 0, -50, 0},
                                  {"Hz +", 1000, 0, 0, 0, 50},
                                  {"Hz -", 1000, 0, 0, 0, -50},
                                  {"Mz against Hx", 1000, 0, 80, -90, 0}};
  float gammaMax = 1, gammaMin = 1;
  for (const Component& c : components) {
    SCOPED_TRACE(c.name);
    designfix::Document p;
    PadResults run;
    Calculate(p, c, run);
    if (HasFatalFailure()) return;
    // Towards x = B and towards z = L (kNm).
    const double towardsB = c.mz + c.hx * kLever, towardsL = c.mx + c.hz * kLever;

    // GEO: the weights at gamma_G,sup; e = M / V, the record's sign
    // negative towards x = B (z = L); B' = B - 2|e|, L' = L - 2|e| (D.1).
    p.Root()->GetPartialFactors(GEO_COMBINATION_GEO, 1, 0, gammaMax, gammaMin);
    const double v = c.n + gammaMax * kG;
    const double eB = towardsB / v, eL = towardsL / v;
    const double effB = 2000 - 2000 * std::fabs(eB), effL = 3000 - 2000 * std::fabs(eL);
    EXPECT_NEAR(run.geo->Value(CStabilEnveisRec::colEccentricity), -1000 * eB, 0.05);
    EXPECT_NEAR(run.geo->Value(CStabilToveisRec::colEccentricityZ), -1000 * eL, 0.05);
    EXPECT_NEAR(run.geo->Value(CStabilEnveisRec::colEffectiveWidth), effB, 0.1);
    EXPECT_NEAR(run.geo->Value(CStabilToveisRec::colEffectiveLength), effL, 0.1);
    const double pressure = 1e6 * v / (effB * effL);
    EXPECT_NEAR(run.geo->Value(CStabilEnveisRec::colPressure), pressure, 1e-4 * pressure);

    // EQU: the weights stabilise at 0.9 with their moment V x B/2 (L/2)
    // about every edge; each load's moment destabilises about the edge it
    // tips the pad over and stabilises about the other (EN 1990 6.4.2).
    p.Root()->GetPartialFactors(GEO_COMBINATION_EQU, 1, 0, gammaMax, gammaMin);
    ASSERT_FLOAT_EQ(gammaMin, 0.9f);
    const double ve = c.n + gammaMin * kG;
    struct Axis {
      double a, b, half;  // the loads' two moments (kNm) and half the span (m)
      int ratio, destabilising, stabilising;
    };
    const Axis axes[2] = {{c.mz, c.hx * kLever, 1.0, CStabilEnveisRec::colOverturning,
                           CStabilEnveisRec::colDestabilising, CStabilEnveisRec::colStabilising},
                          {c.mx, c.hz * kLever, 1.5, CStabilToveisRec::colOverturningZ,
                           CStabilToveisRec::colDestabilisingZ, CStabilToveisRec::colStabilisingZ}};
    for (const Axis& x : axes) {
      double ratio = 0, dst = 0, stb = 0;
      for (double sense : {1.0, -1.0}) {
        const double tips = std::max(sense * x.a, 0.0) + std::max(sense * x.b, 0.0);
        const double holds = ve * x.half + std::max(-sense * x.a, 0.0) + std::max(-sense * x.b, 0.0);
        if (tips / holds > ratio) ratio = tips / holds, dst = tips, stb = holds;
      }
      EXPECT_NEAR(run.equ->Value(x.ratio), ratio, 1e-5);
      if (ratio == 0) continue;
      EXPECT_NEAR(std::fabs(run.equ->Value(x.destabilising)), dst, 1e-3);
      EXPECT_NEAR(std::fabs(run.equ->Value(x.stabilising)), stb, 1e-3);
    }

    // The slab (STR, the case at 1.0, the weights at gamma_G,sup): the face
    // towards which the load turns carries the larger moment.
    p.Root()->GetPartialFactors(GEO_COMBINATION_STR, 1, 0, gammaMax, gammaMin);
    const double total = c.n + gammaMax * kSlabWeight * 6, w = gammaMax * kSlabWeight;
    const double spans[2] = {2.0, 3.0}, towards[2] = {towardsB, towardsL};
    for (int i = 0; i < 2; ++i) {
      const double e = towards[i] / total;
      EXPECT_NEAR(run.faces[i][1], FaceMoment(total, e, spans[i], w), 0.01) << "direction " << i << " high face";
      EXPECT_NEAR(run.faces[i][0], FaceMoment(total, -e, spans[i], w), 0.01) << "direction " << i << " low face";
    }
  }
}

}  // namespace
