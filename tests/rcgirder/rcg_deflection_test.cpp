// Deflections of a concrete beam: the statics' elastic curvatures of a
// statics model, and the section engine's cracked curvatures, short-term and
// long-term, integrated along the span.
#include <gtest/gtest.h>

#include <cmath>

#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;
using tvxtest::ScriptedMessageBox;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kLength = 6000, kLoad = 5;  // mm, N/mm

// One simply supported span of 6 m under 5 kN/m on a 300 x 600 rectangle,
// 3 o20 at 550 and 3 o16 at 50 from the top, one characteristic
// combination beside an ultimate one; the statics and the deflections are calculated.
struct SimpleSpan {
  explicit SimpleSpan(int model) : g(model) {
    g.AddSection(BET_GEOM_RECTANGLE);
    CBeamBuilder b(g.run);
    b.AddSpan(static_cast<float>(kLength));
    CLastKBRec* load = b.AddLoadCase("G");
    CBeamBuilder::AddLoad(load, BEAM_LOAD_UNIFORM, b.Span(0), 0, 0, static_cast<float>(kLoad));
    CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), load, {});
    CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks"), load, {});
    auto add = [](CTvxRecordList* list) {
      return DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
    };
    add(g.run->GetBottomBars())->SetBars(20, 3, 550, 0, 0, static_cast<float>(kLength), 0, 1, 1);
    add(g.run->GetTopBars())->SetBars(16, 3, 50, 0, 0, static_cast<float>(kLength), 0, 1, 1);
    DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(g.run->GetStirrups()->Append(nullptr, 0, nullptr)))
        ->SetRegion(g.Span(0), 10, 2, 25, 200, 0, static_cast<float>(kLength));
    if (model == 0) {
      // A statics model runs the beam statics alone.
      if (g.run->CalcStatics() && g.run->CalcDeflections()) bits = RCG_CALC_STATICS | RCG_CALC_DEFLECTIONS;
      return;
    }
    auto* c = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    c->m_mode = 1;
    c->m_statics = c->m_deflections = 1;
    c->m_minimum = c->m_required = c->m_capacity = c->m_quantities = c->m_cracks = 0;
    bits = c->RunCalculation();
  }
  // The span's deflections of the combination (list 145: the envelope first).
  CForskyFeltKBetRec* Deflections() {
    CTvxRecordList* list = g.Span(0)->GetList(TEK_LIST_SPAN_DEFLECTIONS);
    return list ? DynamicDowncast<CForskyFeltKBetRec>(list->GetRecord(1)) : nullptr;
  }
  Girder g;
  int bits = 0;
};

}  // namespace

TEST(RcgDeflections, AStaticsModelBendsAsTheUncrackedElasticBeam) {
  ScriptedMessageBox boxes;
  SimpleSpan s(0);
  ASSERT_NE(s.bits & RCG_CALC_DEFLECTIONS, 0);
  CForskyFeltKBetRec* span = s.Deflections();
  ASSERT_NE(span, nullptr);
  // 5 q L^4 / (384 E I), I = 300 x 600^3 / 12 (downward negative).
  CTvxRecord* material = s.g.Span(0)->GetPtr(CStavTvxElem::colMaterial);
  ASSERT_NE(material, nullptr);
  const double e = material->GetFloat(CGenMatTvxRec::colModulus);
  ASSERT_GT(e, 0);
  const double i = 300.0 * 600 * 600 * 600 / 12;
  const double w = 5 * kLoad * std::pow(kLength, 4) / (384 * e * i);
  EXPECT_NEAR(-span->GetFloat(CForskyFeltKBRec::colMin), w, 0.01 * w);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(RcgDeflections, AConcreteBeamBendsByItsCrackedSection) {
  ScriptedMessageBox boxes;
  SimpleSpan s(1);
  ASSERT_NE(s.bits & RCG_CALC_DEFLECTIONS, 0);
  CForskyFeltKBetRec* span = s.Deflections();
  ASSERT_NE(span, nullptr);
  // Short-term: the cracked section with both bar layers (n As and n As'),
  // n = Es / Ec, where curve 2 starts at Ec = 2 fck / eps_c2 (the edge stress
  // stays below 0.1 fck, where the parabola keeps within 2 % of its tangent).
  const double fck = s.g.run->GetConcreteMaterial()->GetFloat(CBMatTvxRec::colFck);
  const double ec = 2 * fck / 0.002, n = 200000 / ec;
  const double as = 3 * kPi / 4 * 400, as2 = 3 * kPi / 4 * 256, d = 550, d2 = 50, b = 300;
  // b x^2 / 2 + n As' (x - d') = n As (d - x)
  const double p = n * (as + as2), q = n * (as * d + as2 * d2);
  const double x = (-p + std::sqrt(p * p + 2 * b * q)) / b;
  const double icr = b * x * x * x / 3 + n * as * (d - x) * (d - x) + n * as2 * (x - d2) * (x - d2);
  const double w = 5 * kLoad * std::pow(kLength, 4) / (384 * ec * icr);
  // x = 134.7 mm, Icr = 1579e6 mm4, w = 2.14 mm.
  EXPECT_NEAR(-span->GetFloat(CForskyFeltKBetRec::colShortMax), w, 0.03 * w);
  // The section stays cracked below the cracking moment. The largest moment,
  // q L^2 / 8 = 22.5 kNm, is less than Mcr of the uncracked section
  // (alpha_e = Es / Ecm = 200000 / 31476 = 6.354, fctm = 2.565): yc = 302.4
  // mm from the top, Iuc = 5916e6 mm4, Mcr = fctm Iuc / (h - yc) = 51.0 kNm;
  // EN 1992-1-1 7.4.3 (7.18) would take zeta = 0 all along and give
  // 5 q L^4 / (384 Ecm Iuc) = 0.45 mm.
  const double ecm = 22000 * std::pow(3.3, 0.3), ae = 200000 / ecm, fctm = 0.3 * std::pow(fck, 2.0 / 3);
  const double area = b * 600 + (ae - 1) * (as + as2);
  const double yc = (b * 600 * 300 + (ae - 1) * (as * d + as2 * d2)) / area;
  const double iuc = b * std::pow(600.0, 3) / 12 + b * 600 * (300 - yc) * (300 - yc) +
                     (ae - 1) * (as * (d - yc) * (d - yc) + as2 * (yc - d2) * (yc - d2));
  ASSERT_LT(kLoad * kLength * kLength / 8, fctm * iuc / (600 - yc));
  // All of the load is permanent: the permanent short-term deflection is the same.
  EXPECT_NEAR(span->GetFloat(CForskyFeltKBetRec::colShortPermanent), span->GetFloat(CForskyFeltKBetRec::colShortMax),
              0.01 * w);
  // Only the sagging extreme has a crack row here: the other takes its
  // moments, so each point bends alike under both.
  for (CTvxTverrElem* point : TvxRecordsOf<CTvxTverrElem>(s.g.Span(0)->GetSections())) {
    auto* record = DynamicDowncast<CTverrForskyKBetRec>(point->GetList(TEK_LIST_SLS_DISPLACEMENTS)->GetRecord(0));
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->GetFloat(CTverrForskyKBetRec::colShortDeflection1),
                    record->GetFloat(CTverrForskyKBetRec::colShortDeflection3));
    EXPECT_FLOAT_EQ(record->GetFloat(CTverrForskyKBetRec::colShortCurvature1),
                    record->GetFloat(CTverrForskyKBetRec::colShortCurvature3));
  }
  // Long-term creep and shrinkage add to it.
  EXPECT_GT(-span->GetFloat(CForskyFeltKBRec::colMin), 1.3 * w);
  EXPECT_TRUE(boxes.Shown().empty());
}
