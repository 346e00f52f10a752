// Single-load records handing their actions to the end-force and section
// records, the section records' reduction rule, and the factor-variant
// search keeping the section envelope of a combination.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/statics/matrix.h"
#include "programs/footings/calculation/factor_variants.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/model/single_loads.h"

namespace {

TEST(FootingSingleLoads, HandTheirFixedEndActionsToTheEndForceRecord) {
  // Two loads on one member (no end points: global axes are member axes).
  CJevnLastGeoRec uniform;
  uniform.m_int2 = FOOTING_DIR_Y;
  uniform.m_int3 = FOOTING_SYSTEM_GLOBAL;
  uniform.m_value1 = -10;
  CPunktLastGeoRec point;
  point.m_int2 = FOOTING_DIR_Y;
  point.m_int3 = FOOTING_SYSTEM_LOCAL;
  point.m_x1 = 500;
  point.m_value1 = -20;
  CEndKreftGeoRec ends;
  ends.Reset();
  uniform.GetFixedEndActions(1 + 256, 1000, &ends);
  point.GetFixedEndActions(1 + 256, 1000, &ends);
  const CTvxMatrise& m = *ends.GetEndForceMatrix();
  // qL^2/12 + PL/8 = 833 333 + 2 500 000; qL/2 + P/2 = 5000 + 10 000.
  EXPECT_NEAR(m.Element(0, 1), 833333.333 + 2.5e6, 1e-3);
  EXPECT_NEAR(m.Element(0, 2), 15000.0, 1e-6);
  EXPECT_NEAR(m.Element(1, 1), -833333.333 - 2.5e6, 1e-3);
}

TEST(FootingSingleLoads, AnUnknownDirectionOrSystemIsNoLoad) {
  for (int direction : {0, 4}) {
    CJevnLastGeoRec load;
    load.m_int2 = direction;
    load.m_int3 = FOOTING_SYSTEM_GLOBAL;
    load.m_value1 = -10;
    double v[3];
    load.GetLocalLoad(CEnkLastTvxRec::colValue1, v);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[1], 0.0);
    EXPECT_EQ(v[2], 0.0);
  }
  CJevnLastGeoRec load;
  load.m_int2 = FOOTING_DIR_Y;
  load.m_int3 = 0;
  load.m_value1 = -10;
  double v[3];
  load.GetLocalLoad(CEnkLastTvxRec::colValue1, v);
  EXPECT_EQ(v[1], 0.0);
}

TEST(FootingSingleLoads, AMomentLoadHasNoResultantAndItsOwnMoment) {
  CMomLastGeoRec moment;
  moment.m_int2 = FOOTING_DIR_Z;
  moment.m_value1 = 12;
  double x, y, z, f;
  int dir;
  EXPECT_FALSE(moment.GetResultant(x, y, z, f, dir));
  EXPECT_DOUBLE_EQ(moment.MomentAboutZ(nullptr), 12.0);
  EXPECT_DOUBLE_EQ(moment.MomentAboutX(nullptr), 0.0);
  moment.m_int2 = FOOTING_DIR_X;
  EXPECT_DOUBLE_EQ(moment.MomentAboutX(nullptr), 12.0);
}

TEST(FootingSectionRecords, AReductionLowersAMagnitudeWithoutTurningItsSign) {
  struct Case {
    float stored, reduction, expected;
  } cases[] = {{20, -30, 0}, {-20, -30, -20}, {-20, 5, -15}, {20, -5, 15}, {0, -7, -7}, {20, 5, 20}};
  for (const Case& c : cases) {
    CLastSnittGeoRec rec;
    rec.SetValue(CLastSnittGeoRec::colV, c.stored);
    CTvxMatrise row(1, 4);
    row.Element(0, 2) = c.reduction;
    rec.AddReduction(nullptr, row);
    EXPECT_FLOAT_EQ(rec.Value(CLastSnittGeoRec::colV), c.expected) << c.stored << " " << c.reduction;
  }
}

// A target that keeps one section's envelope over the variants, as the
// combination's relays do for every section of the problem.
class EnvelopeTarget : public IFactorVariantTarget {
 public:
  EnvelopeTarget(CKombSnittGeoRec& envelope, std::vector<CLastSnittGeoRec*> cases)
      : m_envelope(envelope), m_cases(std::move(cases)) {}
  bool AddLoad(bool, int row, double factor) override {
    return m_envelope.AddToRunningSums(m_cases[row], static_cast<float>(factor)) != 0;
  }
  bool EvaluateVariant() override {
    ++variants;
    return m_envelope.UpdateEnvelope() != 0;
  }
  int variants = 0;

 private:
  CKombSnittGeoRec& m_envelope;
  std::vector<CLastSnittGeoRec*> m_cases;
};

std::unique_ptr<CLastSnittGeoRec> Case(float n, float m, float v) {
  auto r = std::make_unique<CLastSnittGeoRec>();
  r->SetValue(CLastSnittGeoRec::colN, n * 1000);
  r->SetValue(CLastSnittGeoRec::colM, m * 1e6f);
  r->SetValue(CLastSnittGeoRec::colV, v * 1000);
  return r;
}

TEST(FactorVariantSearch, ThreeDifferingRowsGiveEightVariantsAndTheirEnvelope) {
  // Self weight (0.9 / 1.1), a variable load (0 / 1.5) and a load whose
  // factors agree (1.0 / 1.002, tried once).
  auto g = Case(-100, 20, 10);
  auto q = Case(-50, -30, 5);
  auto w = Case(0, 10, -4);
  auto h = Case(0, 5, 2);
  CKombSnittGeoRec env;
  env.ResetEnvelope(1);
  EXPECT_EQ(env.Value(1), -FLT_MAX);
  EXPECT_EQ(env.Value(4), FLT_MAX);
  EnvelopeTarget target(env, {g.get(), q.get(), w.get(), h.get()});
  const std::vector<FactorVariantRow> rows = {{true, 0.9, 1.1}, {true, 0.0, 1.5}, {true, 1.0, 1.002}, {true, 0.7, 1.3}};
  ASSERT_TRUE(RunFactorVariants(rows, {}, target));
  EXPECT_EQ(target.variants, 8);
  // M max: 1.1 x 20 + 0 + 10 + 1.3 x 5 = 38.5 with N = -110, V = 11 - 4 + 2.6.
  EXPECT_NEAR(env.Value(1), 38.5, 1e-4);
  EXPECT_NEAR(env.Value(2), 9.6, 1e-4);
  EXPECT_NEAR(env.Value(3), -110, 1e-4);
  // M min: 0.9 x 20 - 45 + 10 + 0.7 x 5 = -13.5.
  EXPECT_NEAR(env.Value(4), -13.5, 1e-4);
  // N min: -110 - 75 = -185 with M = 22 - 45 + 10 + (0.7 or 1.3) x 5: the
  // smaller-or-equal rule keeps the last variant, the 1.3 one.
  EXPECT_NEAR(env.Value(13), -185, 1e-4);
  EXPECT_NEAR(env.Value(14), -6.5, 1e-4);
  // N max: -90 with M = 18 + 10 + 3.5: the strict rule keeps the first.
  EXPECT_NEAR(env.Value(11), -90, 1e-4);
  EXPECT_NEAR(env.Value(12), 31.5, 1e-4);
  // Every load taken in was taken out again.
  EXPECT_NEAR(env.RunningSums().m, 0.0, 1e-9);
  EXPECT_NEAR(env.RunningSums().n, 0.0, 1e-9);
}

TEST(FactorVariantSearch, PassesOverExcludedRowsAndStopsAtTheFirstFailure) {
  struct Counting : IFactorVariantTarget {
    std::vector<double> added;
    int evaluated = 0;
    int failAt = -1;
    bool afterUser = false;
    bool AddLoad(bool calculated, int row, double factor) override {
      added.push_back((calculated ? 100 : 0) + row + factor / 10);
      return true;
    }
    bool AfterUserRows() override {
      afterUser = true;
      return true;
    }
    bool EvaluateVariant() override { return ++evaluated != failAt; }
  };
  Counting t;
  ASSERT_TRUE(RunFactorVariants({{true, 0.9, 1.1}, {false, 0.0, 1.5}}, {{true, 1.0, 1.35}}, t));
  EXPECT_EQ(t.evaluated, 4);
  EXPECT_TRUE(t.afterUser);
  // Gamma min first, the calculated rows inside every user variant.
  ASSERT_GE(t.added.size(), 3u);
  EXPECT_DOUBLE_EQ(t.added[0], 0.09);
  EXPECT_DOUBLE_EQ(t.added[1], 100.1);
  EXPECT_DOUBLE_EQ(t.added[2], 100 - 0.1);
  Counting failing;
  failing.failAt = 2;
  EXPECT_FALSE(RunFactorVariants({{true, 0.9, 1.1}, {true, 0.0, 1.5}}, {}, failing));
  EXPECT_EQ(failing.evaluated, 2);
}

// A bound may carry what it has shown for a branch down to the branches
// below it: the search tells each branch whether the branch above it (that
// of the last row before it whose factors differ) was asked, which it is
// not where that one holds the first or the last variant, unless the
// target asks about those too; those it tries whatever the answer, and
// every other branch whose answer is yes it passes over. Rows tried once,
// rows left out and the calculated rows' pass are in the list; some
// branches are passed over, those that hold the first or the last variant
// among them where they are asked.
TEST(FactorVariantSearch, TellsEachBranchWhetherTheBranchAboveItWasAsked) {
  using Path = std::vector<std::pair<int, int>>;
  struct Tracing : IFactorVariantTarget {
    std::vector<FactorVariantRow> user, calculated;
    bool asksTried = false;
    // The differing rows taken in (100 + row in the calculated pass) with their choice.
    Path path;
    std::set<Path> asked, passedOver;
    std::vector<Path> evaluated;
    int above = 0, notAbove = 0, wrong = 0, askedTried = 0;
    bool Differs(const FactorVariantRow& r) const {
      return std::fabs(r.favourable - r.unfavourable) >= kFactorVariantTolerance;
    }
    bool AddLoad(bool calc, int row, double factor) override {
      const FactorVariantRow& r = (calc ? calculated : user)[size_t(row)];
      if (Differs(r)) path.emplace_back((calc ? 100 : 0) + row, factor == r.favourable ? 0 : 1);
      return true;
    }
    bool RemoveLoad(bool calc, int row, double) override {
      if (Differs((calc ? calculated : user)[size_t(row)])) path.pop_back();
      return true;
    }
    bool EvaluateVariant() override {
      evaluated.push_back(path);
      return true;
    }
    bool AsksBranchesItTries() const override { return asksTried; }
    bool CanPassOver(const FactorBranch& b) override {
      const bool expected = !path.empty() && asked.count(path) > 0;
      wrong += b.parentAsked != expected;
      (b.parentAsked ? above : notAbove) += 1;
      Path own = path;
      own.emplace_back((b.calculated ? 100 : 0) + b.row, b.choice);
      asked.insert(own);
      const bool allFirst = std::all_of(own.begin(), own.end(), [](auto& s) { return s.second == 0; });
      const bool allSecond = std::all_of(own.begin(), own.end(), [](auto& s) { return s.second == 1; });
      askedTried += allFirst || allSecond;
      const bool yes = (own.size() * 3 + size_t(b.row) + size_t(b.choice)) % 7 == 0 || allFirst || allSecond;
      if (yes && !allFirst && !allSecond) passedOver.insert(own);
      return yes;
    }
  };
  for (bool asksTried : {false, true}) {
    Tracing t;
    t.asksTried = asksTried;
    t.user = {{true, 0.9, 1.1},  {true, 1.0, 1.002}, {true, 0.0, 1.5},
              {false, 0.0, 1.5}, {true, 1.0, 1.35},  {true, 0.0, 1.5}};
    t.calculated = {{true, 1.0, 1.35}, {true, 1.0, 1.0}, {true, 0.8, 1.0}};
    ASSERT_TRUE(RunFactorVariants(t.user, t.calculated, t));
    EXPECT_EQ(t.wrong, 0) << asksTried;
    EXPECT_GT(t.above, 10) << asksTried;
    EXPECT_GT(t.notAbove, 0) << asksTried;
    // The branches that hold the first or the last variant are asked only
    // where the target asks about them, and both variants are evaluated.
    if (asksTried)
      EXPECT_GT(t.askedTried, 5);
    else
      EXPECT_EQ(t.askedTried, 0);
    const size_t differing = 5;
    ASSERT_FALSE(t.evaluated.empty());
    EXPECT_EQ(t.evaluated.front(), Path({{0, 0}, {2, 0}, {4, 0}, {5, 0}, {100, 0}, {102, 0}}));
    EXPECT_EQ(t.evaluated.back(), Path({{0, 1}, {2, 1}, {4, 1}, {5, 1}, {100, 1}, {102, 1}}));
    // No variant of a branch passed over is evaluated.
    for (const Path& v : t.evaluated) {
      EXPECT_EQ(v.size(), differing + 1);
      for (size_t n = 1; n <= v.size(); ++n) EXPECT_EQ(t.passedOver.count(Path(v.begin(), v.begin() + n)), 0u);
    }
    EXPECT_FALSE(t.passedOver.empty());
  }
}

TEST(FootingCombinationRecords, RowFactorsGoToTheSideTheyMakeWorse) {
  auto c = Case(-100, 20, -10);
  CEnkKombTvxRec row;
  row.m_gammaMax = 1.5f;
  row.m_gammaMin = 0.0f;
  row.m_psi = 1.0f;
  CKombSnittGeoRec byRow;
  byRow.ResetEnvelope(0);
  ASSERT_TRUE(byRow.AddLoadCaseByRow(c.get(), &row));
  // M > 0: the M max group takes 1.5 x (20, -10, -100); fmin 0 adds nothing.
  EXPECT_NEAR(byRow.Value(1), 30, 1e-5);
  EXPECT_NEAR(byRow.Value(2), -15, 1e-5);
  EXPECT_NEAR(byRow.Value(3), -150, 1e-5);
  EXPECT_EQ(byRow.Value(4), 0.0f);
  // V <= 0 and N <= 0: their min groups take fmax.
  EXPECT_NEAR(byRow.Value(9), -15, 1e-5);
  EXPECT_NEAR(byRow.Value(13), -150, 1e-5);
  EXPECT_NEAR(byRow.Value(14), 30, 1e-5);
  // Mode 1 with M = 0 goes to the M min group; other modes add nothing.
  auto flat = Case(-10, 0, 1);
  CKombSnittGeoRec variable;
  ASSERT_TRUE(variable.AddLoadCaseScaled(flat.get(), 1, 1.0f));
  EXPECT_NEAR(variable.Value(6), -10, 1e-5);
  EXPECT_EQ(variable.Value(3), 0.0f);
  EXPECT_FALSE(variable.AddLoadCaseScaled(flat.get(), 2, 1.0f));
}

}  // namespace
