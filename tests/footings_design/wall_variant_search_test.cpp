// The search for the factor variants a wall's design needs, on wall-like
// problems made in the test: the rows' loads act on a toe, a heel and a
// stem section, the slab's sections carry the ground's linear pressure (a
// trapezoid within the kern, a triangle beyond it). Every variant tried one
// by one gives each section's largest and smallest moment and its largest
// shear; the search must find the same first variant of each without
// trying them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "programs/footings/calculation/footing_design_math.h"
#include "programs/footings/calculation/wall_variant_search.h"

namespace {

constexpr double kWidth = 2000;

// An outboard region of the slab: the toe's [0, 500] or the heel's [1200, B],
// with the depths (mm) at which either face's shear is taken.
struct Region {
  double from, to, face;
  double depth[2];
};
const Region kRegions[2] = {{0, 500, 500, {440, 450}}, {1200, kWidth, 1200, {440, 450}}};

// The terms of the pressure of a reaction n at e over a region: its moment
// about the face (kNm/m) and the force beyond d from the face (kN/m), by a
// fine midpoint sum (the same arithmetic wherever it is asked).
WallSectionTerms PressureTerms(const Region& r, double n, double e) {
  WallSectionTerms t;
  constexpr int kSteps = 120;
  const double h = (r.to - r.from) / kSteps;
  for (int i = 0; i < kSteps; ++i) {
    const double x = r.from + (i + 0.5) * h;
    const double force = GeoContactPressure(n, e, kWidth, 1000, x) * h / 1000;
    const double lever = std::fabs(x - r.face);
    t.moment += force * lever / 1000;
    for (int f : {0, 1})
      if (lever > r.depth[f]) t.shear[f] += force;
  }
  return t;
}

struct Problem {
  WallVariantProblem p;
  int evaluations = 0;
};

// Rows with random downward loads across the slab (their middle `lean` mm
// behind the slab's, negative towards the toe), horizontal loads that tip
// it, and their own terms at the three sections; each row's factors random,
// some equal.
void MakeProblem(Problem& made, unsigned seed, int rows, double lean = 0) {
  std::mt19937 random(seed);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double minima[3] = {0.0, 0.9, 1.0}, maxima[3] = {1.1, 1.35, 1.5};
  // From loads near the middle to loads that push the resultant past B/6 and near the edge.
  const double spread = seed % 3 == 0 ? 200 : seed % 3 == 1 ? 700 : 1000;
  WallVariantProblem& p = made.p;
  p.width = kWidth;
  for (int i = 0; i < rows; ++i) {
    const double f = minima[random() % 3], u = maxima[random() % 3];
    p.unfavourable.push_back(u);
    p.favourable.push_back(seed % 5 == 0 && i % 4 == 0 ? u : f);
    if (std::fabs(u - p.favourable.back()) >= 0.005) p.differing.push_back(size_t(i));
    // Now and then a row that lifts.
    const double down = seed % 4 == 0 && i == 0 ? -uniform(20, 60) : uniform(5, 80);
    const double at = kWidth / 2 + lean + uniform(-spread, spread);
    p.vertical.push_back(-down);
    p.moment.push_back(-down * at + uniform(-10, 10) * 1000);
    std::vector<WallSectionTerms> terms(3);
    for (WallSectionTerms& t : terms) {
      t.moment = uniform(-20, 20);
      t.shear[0] = uniform(-30, 30);
      t.shear[1] = t.shear[0] + uniform(-3, 3);
    }
    p.terms.push_back(terms);
  }
  p.grounded = {true, true, false};
  p.unitGround = [](double e) {
    return std::vector<WallSectionTerms>{PressureTerms(kRegions[0], 1, e), PressureTerms(kRegions[1], 1, e), {}};
  };
  p.evaluate = [&made](const std::vector<double>& x) {
    ++made.evaluations;
    const WallVariantProblem& q = made.p;
    double n = 0, m = 0;
    for (size_t i = 0; i < x.size(); ++i) n -= x[i] * q.vertical[i], m += x[i] * q.moment[i];
    const double e = n > 0 ? -m / n - kWidth / 2 : 0;
    std::vector<WallSectionForces> out;
    for (size_t s = 0; s < 3; ++s) {
      WallSectionTerms t;
      for (size_t i = 0; i < x.size(); ++i) {
        t.moment += x[i] * q.terms[i][s].moment;
        for (int f : {0, 1}) t.shear[f] += x[i] * q.terms[i][s].shear[f];
      }
      if (s < 2 && n > 0) {
        const WallSectionTerms g = PressureTerms(kRegions[s], n, e);
        t.moment += g.moment;
        for (int f : {0, 1}) t.shear[f] += g.shear[f];
      }
      out.push_back({t.moment, t.shear[t.moment >= 0 ? 0 : 1]});
    }
    return out;
  };
}

// Per section: the first variant (in the order they are tried) with the
// largest moment, with the smallest and with the largest |shear|, and those values.
struct Extremes {
  std::vector<std::vector<double>> factors;
  std::vector<double> values;
};

Extremes FirstExtremes(const WallVariantProblem& p, const std::vector<std::vector<double>>& variants) {
  Extremes x;
  x.factors.assign(9, {});
  x.values.assign(9, 0);
  for (const std::vector<double>& f : variants) {
    const std::vector<WallSectionForces> v = p.evaluate(f);
    for (size_t s = 0; s < 3; ++s) {
      const double values[3] = {v[s].moment, -v[s].moment, std::fabs(v[s].shear)};
      for (int k = 0; k < 3; ++k)
        if (x.factors[s * 3 + k].empty() || values[k] > x.values[s * 3 + k]) {
          x.values[s * 3 + k] = values[k];
          x.factors[s * 3 + k] = f;
        }
    }
  }
  return x;
}

// Every variant in the order the search tries them: the first differing row changes fastest.
std::vector<std::vector<double>> EveryVariant(const WallVariantProblem& p) {
  std::vector<std::vector<double>> all;
  for (size_t v = 0; v < (size_t(1) << p.differing.size()); ++v) {
    std::vector<double> f = p.unfavourable;
    for (size_t j = 0; j < p.differing.size(); ++j)
      if (v >> j & 1) f[p.differing[j]] = p.favourable[p.differing[j]];
    all.push_back(f);
  }
  return all;
}

// Compares the search on one problem with every variant tried one by one:
// the variants it returns hold the same first extremes, each variant once
// and in the order tried, and trying every variant itself keeps the same ones.
// Adds to `tried` and `all` the variants evaluated and the variants there
// are; returns every variant's first extremes.
Extremes ExpectTheExtremesOfEveryVariant(Problem& made, long& tried, long& all) {
  const std::vector<std::vector<double>> every = EveryVariant(made.p);
  const Extremes want = FirstExtremes(made.p, every);
  made.evaluations = 0;
  const std::vector<std::vector<double>> found = WallDesignVariants(made.p, false);
  tried += made.evaluations;
  all += long(every.size());
  EXPECT_FALSE(found.empty());
  EXPECT_LE(found.size(), 9u);
  for (size_t i = 1; i < found.size(); ++i) {
    const auto earlier = std::find(every.begin(), every.end(), found[i - 1]);
    const auto later = std::find(every.begin(), every.end(), found[i]);
    EXPECT_NE(later, every.end());
    EXPECT_LT(earlier - every.begin(), later - every.begin());
  }
  const Extremes got = FirstExtremes(made.p, found);
  for (size_t c = 0; c < want.values.size(); ++c) {
    EXPECT_EQ(got.values[c], want.values[c]) << "extreme " << c;
    EXPECT_EQ(got.factors[c], want.factors[c]) << "extreme " << c;
  }
  EXPECT_EQ(WallDesignVariants(made.p, true), found);
  return want;
}

}  // namespace

// A table of wall-like problems (resultants within the kern, past B/6 and
// near the edge, rows that lift, rows with one factor): the search finds the
// first extremes of every variant tried one by one, and evaluates far fewer
// variants than there are.
TEST(WallVariantSearch, FindsTheFirstExtremesOfEveryVariantWithoutTryingThemAll) {
  long tried = 0, all = 0;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    Problem made;
    MakeProblem(made, seed, 9 + int(seed % 4));
    ExpectTheExtremesOfEveryVariant(made, tried, all);
  }
  EXPECT_LT(tried, all / 20);
}

// Longer problems of 14 to 17 rows whose loads lean towards the heel or the
// toe, so that the resultants of many variants lie beyond the kern on either
// side, and sections whose moment takes both signs among the variants (the
// shear is then taken at either face): the search keeps what every variant
// tried gives.
TEST(WallVariantSearch, LongerRowsLeaningBeyondTheKernOnEitherSide) {
  struct Case {
    unsigned seed;
    int rows;
    double lean;
  };
  const Case cases[] = {{41, 14, 450}, {42, 14, -450}, {43, 15, 600},  {44, 15, -600},
                        {45, 16, 300}, {46, 16, -300}, {48, 17, -500}, {49, 17, 400}};
  long tried = 0, all = 0;
  bool behind = false, front = false, bothSigns = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    Problem made;
    MakeProblem(made, c.seed, c.rows, c.lean);
    const Extremes x = ExpectTheExtremesOfEveryVariant(made, tried, all);
    // What the table holds: resultants past B/6 behind the middle and in
    // front of it, and a slab section whose moment changes sign.
    for (const std::vector<double>& f : {made.p.unfavourable, made.p.favourable}) {
      double n = 0, m = 0;
      for (size_t i = 0; i < f.size(); ++i) n -= f[i] * made.p.vertical[i], m += f[i] * made.p.moment[i];
      const double e = -m / n - kWidth / 2;
      behind = behind || (n > 0 && e > kWidth / 6);
      front = front || (n > 0 && e < -kWidth / 6);
    }
    for (size_t s = 0; s < 2; ++s) bothSigns = bothSigns || (x.values[s * 3] > 0 && x.values[s * 3 + 1] > 0);
  }
  EXPECT_TRUE(behind);
  EXPECT_TRUE(front);
  EXPECT_TRUE(bothSigns);
  EXPECT_LT(tried, all / 100);
}

// Fifty rows that all differ, within the kern and beyond it: the search ends
// with a few hundred evaluations where 2^50 variants exist.
TEST(WallVariantSearch, FiftyDifferingRowsNeedNoTrialOfEveryMix) {
  for (unsigned seed : {3u, 7u, 11u}) {
    SCOPED_TRACE(seed);
    Problem made;
    MakeProblem(made, seed, 50);
    const std::vector<std::vector<double>> found = WallDesignVariants(made.p, false);
    EXPECT_FALSE(found.empty());
    EXPECT_LT(made.evaluations, 5000);
  }
}
