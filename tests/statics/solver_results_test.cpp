// Result records of the beam statics: superposition of load-case section
// forces into a combination by rows and scaled, the fold of the extremes,
// the span summary with its marker, the deflection folds and the conjugate
// beam helpers of a section's displacement record.
#include <gtest/gtest.h>

#include "engine/statics/loads.h"
#include "engine/statics/section_results.h"

namespace solverresults {

// Section forces of one load case as the solver writes them: M (Nmm), V (N)
// and a third value (N) in columns 1-3.
class CaseForces : public CTLastSnittRec {
  TVX_DECLARE_SERIAL(CaseForces)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    CTLastSnittRec::DescribeColumns(dx);
    AddFloatCol(dx, &m, 1, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddFloatCol(dx, &v, 2, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddFloatCol(dx, &t, 3, 0, 0, nullptr, 0, 0, 0, 0, 0);
  }
  float m = 0, v = 0, t = 0;
};
TVX_IMPLEMENT_SERIAL(CaseForces, CTLastSnittRec, VERSIONABLE_SCHEMA | 510)

void Set(CaseForces& c, float m, float v, float t = 0) {
  c.m = m;
  c.v = v;
  c.t = t;
}

struct Row {
  explicit Row(float gammaMax, float gammaMin, float psi, int kind = CEnkKombTvxRec::kindVariable) {
    record.m_gammaMax = gammaMax;
    record.m_gammaMin = gammaMin;
    record.m_psi = psi;
    record.m_kind = kind;
  }
  CEnkKombTvxRec record;
};

// Column c (2-15) of a combination record.
float Col(CTKombKBSnittRec& r, int c) { return r.GetFloat(c); }

constexpr float kTol = 1e-5f;

TEST(CombinationSectionByRow, VariableCaseGoesOnlyToTheUnfavourableGroups) {
  // M = 2e6 Nmm = 2 kNm, V = 3000 N = 3 kN; gamma max 1.5, gamma min 0, psi 1.
  CaseForces c;
  Set(c, 2000000.0f, 3000.0f, 500.0f);
  Row row(1.5f, 0.0f, 1.0f);
  CTKombKBSnittRec r;
  ASSERT_TRUE(r.AddLoadCaseByRow(&c, &row.record));
  // Group A (greatest moment): 1.5 x (2, 3, 0.5).
  EXPECT_NEAR(Col(r, 2), 3.0f, kTol);
  EXPECT_NEAR(Col(r, 3), 4.5f, kTol);
  EXPECT_NEAR(Col(r, 4), 0.75f, kTol);
  // Group C (greatest shear): 1.5 x (V 3, M 2, 0.5).
  EXPECT_NEAR(Col(r, 8), 4.5f, kTol);
  EXPECT_NEAR(Col(r, 9), 3.0f, kTol);
  // Groups B and D and the permanent part stay 0.
  for (int c2 : {5, 6, 7, 11, 12, 13, 14, 15}) EXPECT_EQ(Col(r, c2), 0.0f) << c2;
}

TEST(CombinationSectionByRow, PermanentCaseGivesBothGroupsAndThePermanentPart) {
  // M = -1e6 Nmm (sagging), gamma max 1.35, gamma min 1.0, psi 1.
  CaseForces c;
  Set(c, -1000000.0f, -2000.0f);
  Row row(1.35f, 1.0f, 1.0f, CEnkKombTvxRec::kindPermanent);
  CTKombKBSnittRec r;
  ASSERT_TRUE(r.AddLoadCaseByRow(&c, &row.record));
  EXPECT_NEAR(Col(r, 5), -1.35f, kTol);  // B moment: unfavourable
  EXPECT_NEAR(Col(r, 2), -1.0f, kTol);   // A moment: favourable
  EXPECT_NEAR(Col(r, 14), -1.0f, kTol);  // permanent moment
  EXPECT_NEAR(Col(r, 15), -2.0f, kTol);  // permanent shear
  EXPECT_NEAR(Col(r, 11), -2.7f, kTol);  // D shear: 1.35 x -2
  EXPECT_NEAR(Col(r, 8), -2.0f, kTol);   // C shear: 1.0 x -2
}

TEST(CombinationSectionByRow, PsiScalesBothFactors) {
  // gamma max 1.5 x psi 0.7 = 1.05 on M = 4e6 Nmm.
  CaseForces c;
  Set(c, 4000000.0f, 0.0f);
  Row row(1.5f, 0.0f, 0.7f);
  CTKombKBSnittRec r;
  r.AddLoadCaseByRow(&c, &row.record);
  EXPECT_NEAR(Col(r, 2), 4.2f, 1e-5f);
  // V = 0 counts as not positive: the least-shear group takes it.
  EXPECT_NEAR(Col(r, 12), 4.2f, 1e-5f);
}

TEST(CombinationSectionScaled, ModeZeroAddsEverywhereModeOneBySign) {
  CaseForces c;
  Set(c, -5000000.0f, 1000.0f, 0.0f);
  CTKombKBSnittRec all;
  ASSERT_TRUE(all.AddLoadCaseScaled(&c, 0, 2.0f));
  // m = 2 x -5 = -10 kNm, v = 2 x 1 = 2 kN in every group.
  for (int col : {2, 5, 9, 12, 14}) EXPECT_NEAR(Col(all, col), -10.0f, kTol) << col;
  for (int col : {3, 6, 8, 11, 15}) EXPECT_NEAR(Col(all, col), 2.0f, kTol) << col;

  CTKombKBSnittRec bySign;
  ASSERT_TRUE(bySign.AddLoadCaseScaled(&c, 1, 2.0f));
  EXPECT_EQ(Col(bySign, 2), 0.0f);            // A untouched: m < 0
  EXPECT_NEAR(Col(bySign, 5), -10.0f, kTol);  // B
  EXPECT_NEAR(Col(bySign, 8), 2.0f, kTol);    // C: v > 0
  EXPECT_EQ(Col(bySign, 11), 0.0f);           // D untouched
  EXPECT_EQ(Col(bySign, 14), 0.0f);           // permanent part untouched

  CTKombKBSnittRec other;
  EXPECT_FALSE(other.AddLoadCaseScaled(&c, 2, 1.0f));
}

TEST(CombinationSectionByRow, CombinationRowPicksFactorBySignOfEachGroup) {
  CTKombKBSnittRec source;
  // A +2, B -3, C +4 (shear), D -5 (shear), P (1, 1).
  source.m_values[BEAM_GROUP_A] = 2.0f;
  source.m_values[BEAM_GROUP_B] = -3.0f;
  source.m_values[BEAM_GROUP_C] = 4.0f;
  source.m_values[BEAM_GROUP_D] = -5.0f;
  source.m_values[12] = 1.0f;
  source.m_values[13] = 1.0f;
  Row row(1.5f, 0.5f, 1.0f);  // b = 1.5, a = 0.5
  CTKombKBSnittRec target;
  ASSERT_TRUE(target.AddCombinationByRow(&source, &row.record));
  EXPECT_NEAR(target.m_values[BEAM_GROUP_A], 3.0f, kTol);   // b x 2
  EXPECT_NEAR(target.m_values[BEAM_GROUP_B], -4.5f, kTol);  // b x -3 (B not positive)
  EXPECT_NEAR(target.m_values[BEAM_GROUP_C], 6.0f, kTol);   // b x 4
  EXPECT_NEAR(target.m_values[BEAM_GROUP_D], -7.5f, kTol);  // b x -5
  EXPECT_NEAR(target.m_values[12], 0.5f, kTol);             // a x 1

  // A per-span row (kind 2) takes the scratch combination as it is.
  Row perSpan(1.5f, 0.5f, 1.0f, CEnkKombTvxRec::kindVariableBySpan);
  CTKombKBSnittRec plain;
  plain.AddCombinationByRow(&source, &perSpan.record);
  EXPECT_NEAR(plain.m_values[BEAM_GROUP_B], -3.0f, kTol);
  EXPECT_NEAR(plain.m_values[13], 1.0f, kTol);
}

TEST(CombinationSectionScaled, CombinationScaledAddsEveryColumn) {
  CTKombKBSnittRec source;
  for (int i = 0; i < CTKombKBSnittRec::kValueCount; ++i) source.m_values[i] = float(i + 1);
  CTKombKBSnittRec target;
  target.AddCombinationScaled(&source, 0.5f);
  for (int c = 2; c <= 15; ++c) EXPECT_NEAR(Col(target, c), 0.5f * float(c - 1), kTol) << c;
}

TEST(SectionExtremes, FoldKeepsBestGroupsAndEarlierOnEquality) {
  CTExtrKBSnittRec e;
  e.Reset();
  EXPECT_EQ(e.GroupValue(BEAM_GROUP_A), -1e20f);
  EXPECT_EQ(e.GroupValue(BEAM_GROUP_B), 1e20f);
  EXPECT_EQ(e.GroupValue(BEAM_GROUP_C), -1e20f);
  EXPECT_EQ(e.GroupValue(BEAM_GROUP_D), 1e20f);
  EXPECT_EQ(e.GroupValue(1), 0.0f);

  CTKombKBSnittRec first, second;
  // first: A (5, 1, 0), B (-2, 7, 0); second: A (5, 9, 0) equal moment, B (-6, 8, 0) smaller.
  first.m_values[0] = 5;
  first.m_values[1] = 1;
  first.m_values[3] = -2;
  first.m_values[4] = 7;
  second.m_values[0] = 5;
  second.m_values[1] = 9;
  second.m_values[3] = -6;
  second.m_values[4] = 8;
  ASSERT_TRUE(e.Fold(&first));
  ASSERT_TRUE(e.Fold(&second));
  EXPECT_EQ(e.GroupValue(BEAM_GROUP_A + 1), 1.0f);  // companion of the earlier equal one
  EXPECT_EQ(e.GroupValue(BEAM_GROUP_B), -6.0f);
  EXPECT_EQ(e.GroupValue(BEAM_GROUP_B + 1), 8.0f);
}

TEST(SectionExtremes, SingleCombinationFoldedEqualsIt) {
  CTKombKBSnittRec c;
  for (int i = 0; i < 12; ++i) c.m_values[i] = float(i) - 5.5f;
  CTExtrKBSnittRec e;
  e.Reset();
  e.Fold(&c);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(e.GroupValue(i), c.m_values[i]) << i;
}

// A span's sections with their group-A and group-B moments.
struct SpanSection {
  float a, b, x;
};

void Summarize(CFeltKreftKBRec& summary, const std::vector<SpanSection>& sections) {
  summary.Reset();
  std::vector<CTKombKBSnittRec> records(sections.size());
  for (size_t i = 0; i < sections.size(); ++i) {
    records[i].m_values[BEAM_GROUP_A] = sections[i].a;
    records[i].m_values[BEAM_GROUP_B] = sections[i].b;
    records[i].m_values[BEAM_GROUP_C] = 10.0f + float(i);
    records[i].m_values[BEAM_GROUP_D] = -10.0f - float(i);
    summary.AddSection(&records[i], int(i), int(sections.size()), sections[i].x, 0);
  }
}

TEST(SpanSummary, HoggingAtSupportsNoMarker) {
  // A two-span beam's first span: hogging grows towards the end support.
  CFeltKreftKBRec s;
  Summarize(s, {{0, 0, 0}, {-2, -5, 1000}, {-1, -4, 2000}, {3, 1, 3000}, {8, 6, 4000}});
  EXPECT_EQ(s.m_spanMoment, -5.0f);
  EXPECT_EQ(s.m_position, 1000.0f);
  EXPECT_EQ(s.m_startMoment, 0.0f);
  EXPECT_EQ(s.m_startShear, 10.0f);
  EXPECT_EQ(s.m_endMoment, 8.0f);
  EXPECT_EQ(s.m_endShear, -14.0f);
  EXPECT_EQ(s.m_marker, "  ");
}

TEST(SpanSummary, InnerPeakAboveAnEndGetsTheMarker) {
  // Group A peaks at 6 inside the span, above the end value 2.
  CFeltKreftKBRec s;
  Summarize(s, {{1, 0, 0}, {6, 2, 1000}, {4, 1, 2000}, {2, -1, 3000}});
  EXPECT_EQ(s.m_marker, "**");
  EXPECT_EQ(s.m_spanMoment, -1.0f);
  EXPECT_EQ(s.m_position, 3000.0f);
}

TEST(SpanSummary, UncalculatedCombinationGivesZero) {
  CKombTvxRec combination;
  combination.m_type = TEK_COMB_NOT_CALCULATED;
  CFeltKreftKBRec s;
  s.StorePtr(&combination, 0);
  s.Reset();
  EXPECT_EQ(s.m_spanMoment, 0.0f);
  s.StorePtr(nullptr, 0);
}

TEST(DeflectionFolds, SpanRecordTakesExtremesOfKindsOneAndThree) {
  CForskyFeltKBRec span;
  span.Reset();
  EXPECT_EQ(span.m_max, -1e20f);
  EXPECT_EQ(span.m_min, 1e20f);
  CTverrForskyKBRec a, b;
  a.AddValue(-3.0f, 1);
  a.AddValue(-5.0f, 3);
  a.AddValue(-2.0f, 2);
  b.AddValue(1.0f, 1);
  b.AddValue(-1.0f, 3);
  b.AddValue(-2.5f, 2);
  span.Fold(&a);
  span.Fold(&b);
  EXPECT_EQ(span.m_max, 1.0f);
  EXPECT_EQ(span.m_min, -5.0f);
  EXPECT_EQ(span.m_permanentMin, -2.5f);

  CTverrForskyExtKBRec envelope;
  envelope.Reset();
  EXPECT_EQ(envelope.m_max, -1e19f);
  envelope.Fold(&a);
  envelope.Fold(&b);
  EXPECT_EQ(envelope.m_max, 1.0f);
  EXPECT_EQ(envelope.m_min, -5.0f);
}

TEST(DisplacementRecord, ValuesByKind) {
  CTverrForskyKBRec r;
  struct Case {
    int kind;
    int column;
  };
  // Kinds 1, 2, 3 are deflections (columns 1, 7, 2), -1..-3 end slopes (4, 6, 9).
  for (Case c : {Case{1, 1}, Case{2, 7}, Case{3, 2}, Case{-1, 4}, Case{-2, 6}, Case{-3, 9}}) {
    r.Reset();
    ASSERT_TRUE(r.AddValue(2.5f, c.kind));
    EXPECT_EQ(r.GetFloat(c.column), 2.5f) << c.kind;
    EXPECT_EQ(r.GetValue(c.kind), 2.5f) << c.kind;
  }
  EXPECT_FALSE(r.AddValue(1.0f, 4));
  EXPECT_EQ(r.GetValue(7), 0.0f);
}

TEST(DisplacementRecord, ConjugateBeamReactionsAndMoments) {
  CTverrForskyKBRec r;
  r.m_curvature1 = 2e-6f;
  double end = 0;
  // Half the elastic load of an interval of 1000 mm at x = 2000 on L = 8000:
  // e = 2e-6 x 1000 / 2 = 1e-3; start 1e-3 x 6000/8000, end 1e-3 x 2000/8000.
  const double start = r.GetConjugateReactions(end, 8000.0, 2000.0, 3000.0, 1);
  EXPECT_NEAR(start, 0.75e-3, 1e-10);
  EXPECT_NEAR(end, 0.25e-3, 1e-10);
  EXPECT_DOUBLE_EQ(r.GetConjugateMoment(8000, 2000, 3000, 1000, 0.5, 0.25), 500.0);
  EXPECT_DOUBLE_EQ(r.GetConjugateMoment(8000, 2000, 3000, 6000, 0.5, 0.25), 500.0);
  EXPECT_DOUBLE_EQ(r.GetConjugateMoment(8000, 2000, 3000, 2500, 0.5, 0.25), 0.0);
}

}  // namespace solverresults
