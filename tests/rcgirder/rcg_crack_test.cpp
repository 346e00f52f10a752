// The crack check of a concrete beam through a whole run: the crack rows the
// serviceability section forces make and the crack widths of EN 1992-1-1
// 7.3.4 the section engine gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/concrete/material_values.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;
using tvxtest::ScriptedMessageBox;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kLength = 6000;   // mm
constexpr double kPermanent = 30;  // kN/m = N/mm
constexpr double kImposed = 20;    // kN/m
constexpr double kPsi2 = 0.3;

// One simply supported span of 6 m on a 300 x 600 rectangle, C25/30 with the
// Norwegian annex, 3 o20 at 550 and 3 o16 at 50 from the top, o10 stirrups.
// The quasi-permanent combination has G and psi2 Q, Q where it is
// unfavourable (variable row: factor 1 or 0). Creep and shrinkage are typed
// as 0, so that a moment gives the same state whether it is long-term or
// short-term: only the load's duration in kt tells the rows apart. Statics
// and the crack check are run, checking the entered bars.
struct CrackedSpan {
  CrackedSpan() {
    g.AddSection(BET_GEOM_RECTANGLE);
    CBeamBuilder b(g.run);
    b.AddSpan(static_cast<float>(kLength));
    CLastKBRec* gk = b.AddLoadCase("G");
    CBeamBuilder::AddLoad(gk, BEAM_LOAD_UNIFORM, b.Span(0), 0, 0, static_cast<float>(kPermanent));
    CLastKBRec* qk = b.AddLoadCase("Q");
    CBeamBuilder::AddLoad(qk, BEAM_LOAD_UNIFORM, b.Span(0), 0, 0, static_cast<float>(kImposed));
    CKombKBRec* uls = b.AddCombination(TEK_COMB_ULS, "Brudd");
    CBeamBuilder::AddRow(uls, gk, {.gammaMax = 1.35f, .gammaMin = 1.0f});
    CBeamBuilder::AddRow(uls, qk, {.gammaMax = 1.5f, .gammaMin = 0.0f, .kind = CEnkKombTvxRec::kindVariable});
    CKombKBRec* qp = b.AddCombination(TEK_COMB_QUASI_PERMANENT, "Tidsbruk");
    CBeamBuilder::AddRow(qp, gk, {});
    CBeamBuilder::AddRow(
        qp, qk,
        {.gammaMax = 1.0f, .gammaMin = 0.0f, .psi = static_cast<float>(kPsi2), .kind = CEnkKombTvxRec::kindVariable});
    auto add = [](CTvxRecordList* list) {
      return DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
    };
    add(g.run->GetBottomBars())->SetBars(20, 3, 550, 0, 0, static_cast<float>(kLength), 0, 1, 1);
    add(g.run->GetTopBars())->SetBars(16, 3, 50, 0, 0, static_cast<float>(kLength), 0, 1, 1);
    DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(g.run->GetStirrups()->Append(nullptr, 0, nullptr)))
        ->SetRegion(g.Span(0), 10, 2, 25, 200, 0, static_cast<float>(kLength));
    constexpr DWORD kTyped = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
    auto* geometry = DynamicDowncast<CBetTGTvxRec>(g.run->GetGeometries()->GetRecord(0));
    CBMatSniRec* values = geometry ? BetFindMaterialValues(geometry, g.run->GetConcreteMaterial()) : nullptr;
    typed = values && values->SetFloat(0.0f, kTyped, nullptr, CBMatSniRec::colCreep) &&
            values->SetFloat(0.0f, kTyped, nullptr, CBMatSniRec::colShrinkage);
    auto* c = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    c->m_mode = 1;
    c->m_statics = c->m_cracks = 1;
    c->m_minimum = c->m_required = c->m_capacity = c->m_quantities = c->m_deflections = 0;
    bits = c->RunCalculation();
  }
  Girder g;
  bool typed = false;
  int bits = 0;
};

}  // namespace

// kt of 7.3.4(2) is 0.4 for long-term load. At a point where the
// quasi-permanent combination's moments are all sagging, its hogging
// extreme (G alone) finds no long-term hogging moment and keeps all of its
// moment as the row's short-term part; it is the permanent load all the
// same, and its crack width takes kt = 0.4, not the 0.6 of short-term load.
TEST(RcgCracks, AQuasiPermanentMomentKeptAsTheShortTermPartIsStillLongTermLoad) {
  ScriptedMessageBox boxes;
  CrackedSpan s;
  ASSERT_TRUE(s.typed);
  ASSERT_NE(s.bits & RCG_CALC_CRACKS, 0);
  CBMatEuroRec* material = s.g.run->GetConcreteMaterial();
  ASSERT_FLOAT_EQ(material->GetFloat(CBMatTvxRec::colFck), 25.0f);

  // The section point nearest mid-span and its crack row without a long-term part.
  CTvxTverrElem* point = nullptr;
  for (CTvxTverrElem* p : TvxRecordsOf<CTvxTverrElem>(s.g.Span(0)->GetSections()))
    if (!point || std::fabs(p->GetX() - kLength / 2) < std::fabs(point->GetX() - kLength / 2)) point = p;
  ASSERT_NE(point, nullptr);
  const double x = point->GetX();
  ASSERT_NEAR(x, kLength / 2, 400);
  CTRisBDSnittRec* clipped = nullptr;
  int rows = 0;
  for (CTRisBDSnittRec* row : TvxRecordsOf<CTRisBDSnittRec>(point->GetList(TEK_LIST_CRACK))) {
    ++rows;
    if (row->GetFloat(CTRisBDSnittRec::colLongTerm) == 0.0f) clipped = row;
  }
  ASSERT_EQ(rows, 2);
  ASSERT_NE(clipped, nullptr);
  // Its short-term part is the permanent load's moment, g x (L - x) / 2
  // (135.0 kNm at mid-span).
  const double m = kPermanent * x * (kLength - x) / 2;
  ASSERT_NEAR(std::fabs(clipped->GetFloat(CTRisBDSnittRec::colShortTerm)) * 1e6, m, 0.002 * m);

  // By hand, C25/30: fctm = 0.3 x 25^(2/3) = 2.565, Ecm = 22000 (33/10)^0.3
  // = 31476, alpha_e = 200000 / 31476 = 6.354. The cracked section, concrete
  // linear in compression without tension, the top bars in compression
  // (displacing their concrete, alpha_e - 1):
  //   b x^2 / 2 + (alpha_e - 1) As' (x - d') = alpha_e As (d - x)
  // As = 942.5, As' = 603.2, d = 550, d' = 50, b = 300: x = 124.1 mm,
  //   Icr = b x^3 / 3 + alpha_e As (d - x)^2 + (alpha_e - 1) As' (x - d')^2 = 1295e6 mm4,
  //   sigma_s = alpha_e M (d - x) / Icr = 282.1 MPa at 135 kNm.
  const double fctm = 0.3 * std::pow(25.0, 2.0 / 3), ecm = 22000 * std::pow(3.3, 0.3), ae = 200000 / ecm;
  const double as = 3 * kPi / 4 * 400, as2 = 3 * kPi / 4 * 256, d = 550, d2 = 50, b = 300;
  const double p = ae * as + (ae - 1) * as2, q = ae * as * d + (ae - 1) * as2 * d2;
  const double xc = (-p + std::sqrt(p * p + 2 * b * q)) / b;
  const double icr = b * xc * xc * xc / 3 + ae * as * (d - xc) * (d - xc) + (ae - 1) * as2 * (xc - d2) * (xc - d2);
  const double sigmaS = ae * m * (d - xc) / icr;
  CBTRowResult* result = clipped->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NEAR(result->GetFloat(BET_RIS_STEEL_STRESS), sigmaS, 0.005 * sigmaS);
  // 7.3.4 with the Norwegian annex: hc,ef = max(min(2.5 (h - d), h / 2,
  // (h - x) / 3), (h - d) + 1.5 phi) = max(125, 80) = 125, rho_p,eff = 942.5
  // / (125 x 300) = 0.02513; c = 50 - 10 = 40 mm, k2 = 0.5:
  //   sr,max = 3.4 x 40 + 0.8 x 0.5 x 0.425 x 20 / 0.02513 = 271.3 mm;
  //   esm - ecm = (sigma_s - kt fctm / rho (1 + alpha_e rho)) / Es, at least 0.6 sigma_s / Es:
  //   kt = 0.4: (282.1 - 47.3) / 200000 = 1.174e-3, wk = 0.318 mm;
  //   kt = 0.6 would give (282.1 - 71.0) / 200000 = 1.055e-3, wk = 0.286 mm (10 % less).
  const double rho = as / (125 * b);
  const double srMax = 3.4 * 40 + 0.8 * 0.5 * 0.425 * 20 / rho;
  auto width = [&](double kt) {
    return srMax * std::max(sigmaS - kt * fctm / rho * (1 + ae * rho), 0.6 * sigmaS) / 200000;
  };
  EXPECT_NEAR(result->GetFloat(BET_RIS_SPACING), srMax, 0.005 * srMax);
  EXPECT_NEAR(result->GetFloat(BET_RIS_WIDTH), width(0.4), 0.01 * width(0.4));
  ASSERT_GT(width(0.4) - width(0.6), 0.05 * width(0.4));

  // The other row holds the sagging extreme, G + psi2 Q, all of it
  // long-term: the same law, at its own moment.
  for (CTRisBDSnittRec* row : TvxRecordsOf<CTRisBDSnittRec>(point->GetList(TEK_LIST_CRACK))) {
    if (row == clipped) continue;
    const double mMax = (kPermanent + kPsi2 * kImposed) * x * (kLength - x) / 2;
    EXPECT_NEAR(std::fabs(row->GetFloat(CTRisBDSnittRec::colLongTerm)) * 1e6, mMax, 0.002 * mMax);
    EXPECT_FLOAT_EQ(row->GetFloat(CTRisBDSnittRec::colShortTerm), 0.0f);
    const double sigmaMax = sigmaS * mMax / m;
    EXPECT_NEAR(row->GetResult()->GetFloat(BET_RIS_STEEL_STRESS), sigmaMax, 0.01 * sigmaMax);
    const double wMax = srMax * (sigmaMax - 0.4 * fctm / rho * (1 + ae * rho)) / 200000;
    EXPECT_NEAR(row->GetResult()->GetFloat(BET_RIS_WIDTH), wMax, 0.015 * wMax);
  }
}
