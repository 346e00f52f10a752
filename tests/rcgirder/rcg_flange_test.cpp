// Effective flange widths of a T-beam by EN 1992-1-1 5.3.2.1 from the zero
// points of the moment envelope, and the length of negative moment they
// rest on (a stretch open at the last point closes there without dividing
// by an unchanged moment).
#include <gtest/gtest.h>

#include <cmath>

#include "programs/rcgirder/model/rcg_results.h"
#include "tests/rcgirder/rcg_fixture.h"

namespace {

using rcgfix::Girder;

struct LengthCase {
  const char* name;
  std::vector<std::pair<float, float>> points;
  float span;
  float l0;
};

TEST(RcgFlanges, NegativeMomentLengthBetweenInterpolatedZeroPoints) {
  const LengthCase cases[] = {
      {"never negative", {{0, 0}, {1000, 5}, {2000, 0}}, 2000, 0},
      // From 0 to the zero point between 2000 (-10) and 3000 (+10): 2500.
      {"one stretch", {{0, 0}, {1000, -10}, {2000, -10}, {3000, 10}}, 3000, 2500},
      // The longer of two stretches: 0-1500 and 2500 to the end at 6000.
      {"longest of two", {{0, 0}, {1000, -1}, {2000, 1}, {3000, -1}, {6000, -2}}, 6000, 3500},
      // Still negative at the last point with the moment unchanged there:
      // no zero point to find, the stretch ends at the last point.
      {"open at the end, unchanged", {{0, 0}, {1000, -4}, {2000, -4}}, 2200, 2000},
      // Open at the end: the zero point of the last two points (3000) ...
      {"open at the end", {{0, 0}, {1000, -4}, {2000, -2}}, 3200, 3000},
      // ... but never beyond the span's end,
      {"open at the end, short span", {{0, 0}, {1000, -4}, {2000, -2}}, 2500, 2500},
      // nor behind the last point when the moment still grows.
      {"open at the end, growing", {{0, 0}, {1000, -2}, {2000, -4}}, 2500, 2000},
      // Beginning between the first point and the second.
      {"starts inside", {{0, 6}, {1000, -2}, {2000, 2}}, 2000, 750},
  };
  for (const LengthCase& c : cases) {
    const float l0 = RcgNegativeMomentLength(c.points, c.span);
    EXPECT_TRUE(std::isfinite(l0)) << c.name;
    EXPECT_NEAR(l0, c.l0, 1e-3f) << c.name;
  }
}

// A T-section (web 300 x 600) with the overhangs given over the spans given,
// each under 20 kN/m in one ULS combination, its moments calculated; the
// supports listed (index, type) take those types.
void BuildLoadedTee(Girder& g, float left, float right, const std::vector<float>& spans,
                    const std::vector<std::pair<int, int>>& supports = {}) {
  auto* tee = g.AddSection<CBTBjeTGKBRec>(BET_GEOM_TEE);
  constexpr DWORD kTyped = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
  tee->SetFloat(300, kTyped, nullptr, CBTBjeTGTvxRec::colWeb);
  tee->SetFloat(600, kTyped, nullptr, CBTBjeTGTvxRec::colHeight);
  tee->SetFloat(left, kTyped, nullptr, CBTBjeTGTvxRec::colLeft);
  tee->SetFloat(right, kTyped, nullptr, CBTBjeTGTvxRec::colRight);
  CBeamBuilder b(g.run);
  for (float length : spans) g.AddSpan(length);
  for (auto [index, type] : supports) b.SetSupport(index, type);
  CLastKBRec* q = b.AddLoadCase("G");
  for (int i = 0; i < static_cast<int>(spans.size()); ++i)
    CBeamBuilder::AddLoad(q, BEAM_LOAD_UNIFORM, g.Span(i), 0, 0, 20);
  CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), q, {});
  ASSERT_NE(g.CalculateStatics(), 0);
}

// The span's flange record once it has computed its widths (null when it
// is missing or fails).
CKFlensKBRec* ComputedFlanges(Girder& g, int span) {
  auto* flanges = DynamicDowncast<CKFlensKBRec>(g.Span(span)->GetList(BET_LIST_MEMBER_FLANGES)->GetRecord(0));
  return flanges && flanges->ComputeEffectiveWidths() == 1 ? flanges : nullptr;
}

// Two equal spans of 6000 mm under a uniform load: in each span the moment
// 3/8 q L x - q x^2 / 2 sags from the end support to x = 3/4 L = 4500 mm,
// so l0 = 4500 (the section points, 14 a span from the support faces, find
// it by interpolation to within about ten millimetres; in the second span
// the stretch runs on past its last point at the support face to the end
// support).
TEST(RcgFlanges, TwoSpanTeeBeamAgainstTheHandValues) {
  Girder g(1);
  ASSERT_NO_FATAL_FAILURE(BuildLoadedTee(g, 1500, 3000, {6000, 6000}));
  for (int span = 0; span < 2; ++span) {
    SCOPED_TRACE(span);
    CKFlensKBRec* flanges = ComputedFlanges(g, span);
    ASSERT_NE(flanges, nullptr);
    // Left: min(0.2 * 1500 + 0.1 * 4500, 0.2 * 4500, 1500) = min(750, 900, 1500) = 750.
    EXPECT_NEAR(flanges->GetFloat(CKFlensTvxRec::colLeftWidth), 750, 4);
    // Right: min(0.2 * 3000 + 0.1 * 4500, 0.2 * 4500, 3000) = min(1050, 900, 3000) = 900.
    EXPECT_NEAR(flanges->GetFloat(CKFlensTvxRec::colRightWidth), 900, 8);
    // The web is not part of the sum of the overhangs.
    EXPECT_NEAR(flanges->GetFloat(CKFlensTvxRec::colEffectiveWidth), 1650, 12);
  }
}

// Cantilevers with overhangs of 600 mm under a uniform load q. A
// cantilever's moment hogs all along; its l0 is EN 1992-1-1 Figure 5.2's
// 0.15 l2 + l3 (l2 the span beside it), and each overhang
// b_eff,i = min(0.2 * 600 + 0.1 l0, 0.2 l0, 600). The spans keep their
// sagging stretch between zero points.
//
// 7000 mm span and 3000 mm cantilever (either end):
//   cantilever: l0 = 0.15 * 7000 + 3000 = 4050,
//     b_eff,i = min(120 + 405, 810, 600) = 525, b_eff = 1050 (+ b_w);
//   span: support moment q 3^2 / 2 = 4.5 q, end reaction 3.5 q - 4.5 q / 7
//     = 2.857 q, sagging to 2 * 2.857 = 5.714 m: l0 = 5714,
//     b_eff,i = min(120 + 571.4, 1142.8, 600) = 600, b_eff = 1200.
// 2000 + 6000 + 2000 mm, cantilevers at both ends:
//   cantilevers: l0 = 0.15 * 6000 + 2000 = 2900,
//     b_eff,i = min(120 + 290, 580, 600) = 410, b_eff = 820;
//   span (x in m, moments in q): M = -2 + 3 x - x^2 / 2 is 0 at
//     x = 3 -+ sqrt(5): l0 = 2 sqrt(5) = 4472,
//     b_eff,i = min(120 + 447.2, 894.4, 600) = 567.2, b_eff = 1134.4
//     (the zero points interpolated between section points, within ~15 mm
//     of l0, 1.5 mm of b_eff,i).
// A 3000 mm cantilever from a clamped end has no span beside it:
//   l0 = 3000, b_eff,i = min(120 + 300, 600, 600) = 420, b_eff = 840.
TEST(RcgFlanges, ACantileverAddsAShareOfTheSpanBesideIt) {
  struct Case {
    const char* name;
    std::vector<float> spans;
    std::vector<std::pair<int, int>> supports;
    std::vector<float> overhang;  // b_eff,i per member
    float tolerance;
  };
  const Case cases[] = {
      {"cantilever at the end", {7000, 3000}, {{2, BEAM_SUPPORT_CANTILEVER}}, {600, 525}, 0.5f},
      {"cantilever at the start", {3000, 7000}, {{0, BEAM_SUPPORT_CANTILEVER}}, {525, 600}, 0.5f},
      {"cantilevers at both ends",
       {2000, 6000, 2000},
       {{0, BEAM_SUPPORT_CANTILEVER}, {3, BEAM_SUPPORT_CANTILEVER}},
       {410, 567.2f, 410},
       1.5f},
      {"clamped cantilever", {3000}, {{0, BEAM_SUPPORT_CLAMPED}, {1, BEAM_SUPPORT_CANTILEVER}}, {420}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Girder g(1);
    ASSERT_NO_FATAL_FAILURE(BuildLoadedTee(g, 600, 600, c.spans, c.supports));
    for (int span = 0; span < static_cast<int>(c.spans.size()); ++span) {
      SCOPED_TRACE(span);
      CKFlensKBRec* flanges = ComputedFlanges(g, span);
      ASSERT_NE(flanges, nullptr);
      const float b = c.overhang[static_cast<size_t>(span)];
      EXPECT_NEAR(flanges->GetFloat(CKFlensTvxRec::colLeftWidth), b, c.tolerance);
      EXPECT_NEAR(flanges->GetFloat(CKFlensTvxRec::colRightWidth), b, c.tolerance);
      EXPECT_NEAR(flanges->GetFloat(CKFlensTvxRec::colEffectiveWidth), 2 * b, 2 * c.tolerance);
    }
  }
}

TEST(RcgFlanges, ARectangularSpanHasNoFlange) {
  Girder g(1);
  g.AddSection<CBRBjeTGKBRec>(BET_GEOM_RECTANGLE);
  CBeamBuilder b(g.run);
  g.AddSpan(5000);
  CLastKBRec* q = b.AddLoadCase("G");
  CBeamBuilder::AddLoad(q, BEAM_LOAD_UNIFORM, g.Span(0), 0, 0, 20);
  CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), q, {});
  ASSERT_NE(g.CalculateStatics(), 0);
  auto* flanges = DynamicDowncast<CKFlensKBRec>(g.Span(0)->GetList(BET_LIST_MEMBER_FLANGES)->GetRecord(0));
  ASSERT_NE(flanges, nullptr);
  ASSERT_EQ(flanges->ComputeEffectiveWidths(), 1);
  for (int c = CKFlensTvxRec::colEffectiveWidth; c <= CKFlensTvxRec::colRightWidth; ++c)
    EXPECT_EQ(flanges->GetFloat(c), 0) << c;
}

}  // namespace
