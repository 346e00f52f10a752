// Support reactions and node displacements: units of a load case added to a
// combination, the groups chosen by sign and by row factors, the extremes,
// and the split of a support moment by the node's stiffness shares.
#include <gtest/gtest.h>

#include "engine/statics/matrix.h"
#include "engine/statics/support_results.h"

namespace solverreactions {

constexpr float kTol = 1e-5f;

struct Row {
  Row(float gammaMax, float gammaMin, float psi, int kind = CEnkKombTvxRec::kindVariable) {
    record.m_gammaMax = gammaMax;
    record.m_gammaMin = gammaMin;
    record.m_psi = psi;
    record.m_kind = kind;
  }
  CEnkKombTvxRec record;
};

void SetCase(COpplLKreftKBRec& r, float m, float v, float spring = 0, float below = 0, float above = 0) {
  r.m_values[0] = m;
  r.m_values[1] = v;
  r.m_values[2] = spring;
  r.m_values[3] = below;
  r.m_values[4] = above;
}

TEST(SupportReactions, LoadCaseUnitsInTheCombination) {
  // 2.5e7 Nmm and 40000 N with factor 1: 25.0 kNm and 40.0 kN.
  COpplLKreftKBRec c;
  SetCase(c, 2.5e7f, 40000.0f, 1e7f);
  COpplKKreftKBRec r;
  ASSERT_TRUE(r.AddLoadCaseScaled(&c, 0, 1.0f));
  EXPECT_NEAR(r.GetFloat(1), 25.0f, kTol);   // greatest moment
  EXPECT_NEAR(r.GetFloat(2), 40.0f, kTol);   // its force
  EXPECT_NEAR(r.GetFloat(3), 10.0f, kTol);   // spring part, kNm
  EXPECT_NEAR(r.GetFloat(6), 25.0f, kTol);   // least moment
  EXPECT_NEAR(r.GetFloat(11), 40.0f, kTol);  // greatest force
  EXPECT_NEAR(r.GetFloat(12), 25.0f, kTol);  // its moment
  EXPECT_NEAR(r.GetFloat(16), 40.0f, kTol);  // least force
  EXPECT_FALSE(r.AddLoadCaseScaled(&c, 3, 1.0f));
}

TEST(SupportReactions, ScaledBySignSkipsAZeroMoment) {
  COpplLKreftKBRec c;
  SetCase(c, 0.0f, -3000.0f);
  COpplKKreftKBRec r;
  ASSERT_TRUE(r.AddLoadCaseScaled(&c, 1, 2.0f));
  for (int col = 1; col <= 10; ++col) EXPECT_EQ(r.GetFloat(col), 0.0f) << col;
  EXPECT_EQ(r.GetFloat(11), 0.0f);
  EXPECT_NEAR(r.GetFloat(16), -6.0f, kTol);  // least force: 2 x -3 kN
}

TEST(SupportReactions, ByRowUnfavourableAndFavourable) {
  COpplLKreftKBRec c;
  SetCase(c, 4e6f, 10000.0f);
  // A variable row with gamma min 0 adds only to the unfavourable groups.
  COpplKKreftKBRec variable;
  Row live(1.5f, 0.0f, 0.7f);
  ASSERT_TRUE(variable.AddLoadCaseByRow(&c, &live.record));
  EXPECT_NEAR(variable.GetFloat(1), 1.05f * 4.0f, kTol);
  EXPECT_NEAR(variable.GetFloat(11), 1.05f * 10.0f, kTol);
  EXPECT_EQ(variable.GetFloat(6), 0.0f);
  EXPECT_EQ(variable.GetFloat(16), 0.0f);
  // A permanent row: gamma max where the effect grows the extreme, gamma
  // min on the other side; a negative moment swaps the moment groups.
  COpplLKreftKBRec negative;
  SetCase(negative, -4e6f, 10000.0f);
  COpplKKreftKBRec permanent;
  Row dead(1.35f, 1.0f, 1.0f, CEnkKombTvxRec::kindPermanent);
  permanent.AddLoadCaseByRow(&negative, &dead.record);
  EXPECT_NEAR(permanent.GetFloat(6), -5.4f, kTol);   // least moment: 1.35 x -4
  EXPECT_NEAR(permanent.GetFloat(1), -4.0f, kTol);   // greatest moment: 1.0 x -4
  EXPECT_NEAR(permanent.GetFloat(11), 13.5f, kTol);  // greatest force: 1.35 x 10
  EXPECT_NEAR(permanent.GetFloat(16), 10.0f, kTol);  // least force: 1.0 x 10
}

TEST(SupportReactions, CombinationByRowChoosesFactorsByLeadSign) {
  COpplKKreftKBRec other;
  other.m_values[BEAM_REACTION_MAX_MOMENT] = 2.0f;
  other.m_values[BEAM_REACTION_MIN_MOMENT] = 3.0f;
  other.m_values[BEAM_REACTION_MAX_FORCE] = -1.0f;
  other.m_values[BEAM_REACTION_MIN_FORCE] = -4.0f;
  Row row(1.5f, 0.5f, 1.0f);  // a = 1.5, c = 0.5
  COpplKKreftKBRec r;
  ASSERT_TRUE(r.AddCombinationByRow(&other, &row.record));
  EXPECT_NEAR(r.m_values[BEAM_REACTION_MAX_MOMENT], 3.0f, kTol);  // a x 2
  EXPECT_NEAR(r.m_values[BEAM_REACTION_MIN_MOMENT], 1.5f, kTol);  // c x 3
  EXPECT_NEAR(r.m_values[BEAM_REACTION_MAX_FORCE], -0.5f, kTol);  // c x -1
  EXPECT_NEAR(r.m_values[BEAM_REACTION_MIN_FORCE], -6.0f, kTol);  // a x -4
}

TEST(SupportReactions, ExtremeOfOneCombinationEqualsIt) {
  COpplKKreftKBRec c;
  for (int i = 0; i < COpplKKreftKBRec::kValueCount; ++i) c.m_values[i] = float(i) - 7.0f;
  COpplExtKreftKBRec e;
  e.Reset();
  EXPECT_EQ(e.GetFloat(1), -1e20f);
  EXPECT_EQ(e.GetFloat(6), 1e20f);
  EXPECT_EQ(e.GetFloat(11), -1e20f);
  EXPECT_EQ(e.GetFloat(16), 1e20f);
  ASSERT_TRUE(e.UpdateExtreme(&c));
  for (int i = 0; i < COpplKKreftKBRec::kValueCount; ++i) EXPECT_EQ(e.m_values[i], c.m_values[i]) << i;
  // A later combination replaces only the groups it beats.
  COpplKKreftKBRec d;
  d.m_values[BEAM_REACTION_MAX_MOMENT] = 100.0f;
  d.m_values[BEAM_REACTION_MIN_MOMENT] = 100.0f;
  e.UpdateExtreme(&d);
  EXPECT_EQ(e.m_values[BEAM_REACTION_MAX_MOMENT], 100.0f);
  EXPECT_EQ(e.m_values[BEAM_REACTION_MIN_MOMENT], c.m_values[BEAM_REACTION_MIN_MOMENT]);
}

TEST(SupportReactions, EndActionWithoutSharesGoesBelow) {
  // A node without spring or columns: shares 0, 1, 0.
  COpplLKreftKBRec r;
  CTvxMatrise row(1, 3);
  row.Element(0, 0) = 5e6;
  row.Element(0, 1) = 2000;
  CTvxMatrise factors(1, 3);
  factors.Element(0, 0) = 1.0;
  ASSERT_TRUE(r.AddEndAction(3, row, factors));
  EXPECT_EQ(r.m_values[0], 5e6f);
  EXPECT_EQ(r.m_values[1], 2000.0f);
  EXPECT_EQ(r.m_values[2], 0.0f);
  EXPECT_EQ(r.m_values[3], 5e6f);
  EXPECT_EQ(r.m_values[4], 0.0f);
}

TEST(NodeDisplacements, GroupsByValue) {
  CKnutLForskyKBRec c;
  c.m_rotation = 0.002f;
  c.m_second = 0.0f;
  CKnutKForskyKBRec scaled;
  ASSERT_TRUE(scaled.AddLoadCaseScaled(&c, 1, 2.0f));
  EXPECT_NEAR(scaled.m_values[0], 0.004f, 1e-9f);  // greatest value 1
  EXPECT_EQ(scaled.m_values[2], 0.0f);             // least value 1
  EXPECT_EQ(scaled.m_values[4], 0.0f);             // value 2 is 0: neither group
  EXPECT_EQ(scaled.m_values[6], 0.0f);
  EXPECT_FALSE(scaled.AddLoadCaseScaled(&c, 2, 1.0f));

  CKnutKForskyKBRec byRow;
  Row dead(1.35f, 1.0f, 1.0f, CEnkKombTvxRec::kindPermanent);
  ASSERT_TRUE(byRow.AddLoadCaseByRow(&c, &dead.record));
  EXPECT_NEAR(byRow.m_values[0], 1.35f * 0.002f, 1e-9f);
  EXPECT_NEAR(byRow.m_values[2], 0.002f, 1e-9f);
  EXPECT_NEAR(byRow.m_values[7], 1.35f * 0.002f, 1e-9f);  // least value 2 (0 counts as not positive), its value 1

  CKnutExtForskyKBRec e;
  e.Reset();
  EXPECT_EQ(e.m_values[0], -1e20f);
  EXPECT_EQ(e.m_values[2], 1e20f);
  e.UpdateExtreme(&byRow);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(e.m_values[i], byRow.m_values[i]) << i;
}

}  // namespace solverreactions
