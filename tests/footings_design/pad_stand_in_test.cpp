// The stand-ins of the pad's drained (D.4) and undrained (D.3) bearing
// ratio, and of its ratio on Janbu's sand, enclosed over boxes of |N|, e_B,
// e_L, H_B/|N| and H_L/|N|: at every point of a box the stand-in's ln F,
// worked out here again in long double from EN 1997-1 D.3 and D.4 and from
// Janbu's capacity with the factors' polylines, must lie within the
// enclosure of its value, and its partials (central differences) within the
// enclosures of the gradient. The long double values are checked against
// the road's own capacity where the stand-in is the road's ratio itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "engine/geotechnics/bearing_capacity.h"
#include "programs/footings/calculation/pad_stand_in.h"

namespace {

using pad_stand_in::D4Stand;
using pad_stand_in::D4StandFactor;
using pad_stand_in::Dv;
using pad_stand_in::Iv;
using pad_stand_in::kMeanValueArcs;
using pad_stand_in::kRatioSums;
using pad_stand_in::MeanValueArc;
using pad_stand_in::MeanValueArcOf;
using pad_stand_in::RemainderOfTurn;

using Real = long double;
using Point5 = std::array<Real, kRatioSums>;

// The stand-in's ln F at x (|N|, e_B, e_L, H_B/|N|, H_L/|N|). The constants
// the bound works out in double (the soil's factors, B/1000, u/cos w, ...)
// are taken as it takes them; every operation on x is in long double, some
// thousand times closer than the enclosure's outward rounding.
Real DrainedLogFactor(const D4Stand& p, const Point5& x) {
  const DrainedSoil& s = p.soil;
  const Real b = Real(p.width / 1000.0) - 2 * Real(p.sB) * x[1];
  const Real l = Real(p.length / 1000.0) - 2 * Real(p.sL) * x[2];
  const Real rho = b / l, area = b * l;
  Real share = Real(p.uB / p.cosW) * x[3] + Real(p.uL / p.cosW) * x[4];
  // H over V + A' c' cot(phi).
  if (s.tanPhi > 1e-19 && s.cohesion != 0) share /= 1 + Real(s.cohesion / s.tanPhi) * (area / x[0]);
  const Real base = 1 - share;
  // m between m_L and m_B by k^2.
  const Real mB = (2 + rho) / (1 + rho), mL = (2 + 1 / rho) / (1 + 1 / rho);
  const Real m = mL + Real(p.k2) * (mB - mL);
  const Real iq = std::pow(base, m), ig = std::pow(base, m + 1);
  const Real ic = s.tanPhi > 1e-19 ? iq - (1 - iq) * Real(1.0 / (p.nc * s.tanPhi)) : iq;
  const Real sq = 1 + rho * Real(p.sinPhi), sg = 1 - Real(0.3) * rho;
  const Real sc = (sq * Real(p.nq) - 1) * Real(1.0 / (p.nq - 1.0));
  const SoilOverburden o = DrainedOverburden(s.gamma, p.depth, p.water, 1.0);
  const double w = std::min(p.water, p.depth);
  Real gammaBelow = w > 0 ? Real(o.gammaBelow) : Real(s.gamma);
  if (w <= 0 && 1000 * b > -w) gammaBelow = Real(s.gamma - 10.0) - Real(10.0 * w / 1000.0) / b;
  const Real q =
      Real(s.cohesion * p.nc) * sc * ic + Real(o.q * p.nq) * sq * iq + Real(0.5 * p.ng) * gammaBelow * b * sg * ig;
  return -std::log(area * q);
}

Real LogFactor(const D4Stand& p, const Point5& x) { return DrainedLogFactor(p, x); }

// The partials by central differences (the steps some 1e-6 of each sum's size).
Point5 Gradient(const D4Stand& p, const Point5& x) {
  Point5 g{};
  for (int k = 0; k < kRatioSums; ++k) {
    const Real step = 1e-6L * (k == 0 ? x[0] : 1);
    Point5 up = x, down = x;
    up[size_t(k)] += step, down[size_t(k)] -= step;
    g[size_t(k)] = (LogFactor(p, up) - LogFactor(p, down)) / (2 * step);
  }
  return g;
}

struct Soils {
  std::mt19937 random;
  Real Uniform(Real lo, Real hi) { return std::uniform_real_distribution<double>(double(lo), double(hi))(random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

  // A pad of B <= L on its soil, with one stand-in's signs and arc of directions.
  D4Stand Stand(bool undrained) {
    D4Stand p;
    p.width = double(Uniform(1200, 3000));
    p.length = p.width * double(Uniform(1, 1.8));
    p.depth = double(Uniform(300, 2000));
    const double gamma = double(Uniform(17, 21));
    if (undrained) {
      p.undrained = true;
      p.cu = double(Uniform(30, 150));
      p.q0 = UndrainedOverburden(gamma, p.depth).q;
    } else {
      const double tanPhi = double(Uniform(0.3, 0.8)), cohesion = Chance(0.5) ? 0.0 : double(Uniform(1, 20));
      p.SetSoil({tanPhi, cohesion, gamma});
      const int water = int(Uniform(0, 3));
      // Below the reach of the base, within it (B' at least 300 mm), or above the base.
      p.water = water == 0 ? -10000.0 : water == 1 ? -double(Uniform(0, 300)) : double(Uniform(0, p.depth));
    }
    p.sB = Chance(0.5) ? 1 : -1, p.sL = Chance(0.5) ? 1 : -1;
    const double w = std::numbers::pi / 8, centre = (2 * int(Uniform(0, 8)) + 1) * w;
    p.uB = std::cos(centre), p.uL = std::sin(centre), p.cosW = std::cos(w) * (1 - 1e-12);
    p.k2 = double(Uniform(0, 1));
    return p;
  }

  // A box around a point (some boxes a point), within the stand-in's reach on most.
  std::array<Iv, kRatioSums> Box(const D4Stand& p) {
    const double sizes[kRatioSums] = {double(Uniform(50, 1500)), p.width / 1000.0 * double(Uniform(-0.3, 0.3)),
                                      p.length / 1000.0 * double(Uniform(-0.3, 0.3)), double(Uniform(-0.25, 0.25)),
                                      double(Uniform(-0.25, 0.25))};
    const double spans[kRatioSums] = {sizes[0], p.width / 1000.0, p.length / 1000.0, 0.3, 0.3};
    const double share = Chance(0.25) ? 0.0 : double(Uniform(0, 0.1)) * double(Uniform(0, 1));
    std::array<Iv, kRatioSums> box;
    for (size_t k = 0; k < kRatioSums; ++k) {
      const double half = share * spans[k] * double(Uniform(0, 1));
      box[k] = {sizes[k] - half, sizes[k] + half};
    }
    return box;
  }

  Point5 Inside(const std::array<Iv, kRatioSums>& box, bool corner) {
    Point5 x;
    for (size_t k = 0; k < kRatioSums; ++k)
      x[k] = corner ? (Chance(0.5) ? box[k].lo : box[k].hi) : Uniform(box[k].lo, box[k].hi);
    return x;
  }
};

// A stand-in's enclosures over a box, by the value alone and with its
// gradient; false where they are not proven (both roads must agree on that).
struct Enclosures {
  Iv value;
  Dv withGradient;
};
bool Enclose(const D4Stand& p, const std::array<Iv, kRatioSums>& box, Enclosures& e) {
  const bool proven = D4StandFactor(p, box, e.value);
  if (D4StandFactor(p, box, e.withGradient) != proven) ADD_FAILURE() << "the value and the gradient disagree";
  return proven;
}

// f within both enclosures of the value, far closer than one rounding of their ends.
::testing::AssertionResult HoldsValue(Real f, const Enclosures& e) {
  const Real near = 1e-18L * (1 + std::fabs(f));
  for (const Iv& v : {e.value, e.withGradient.v})
    if (f < v.lo - near || f > v.hi + near)
      return ::testing::AssertionFailure() << double(f) << " outside [" << v.lo << ", " << v.hi << "]";
  return ::testing::AssertionSuccess();
}

// The walk of the enclosure tests: per trial the stand-in `make` gives and
// its box, and where the stand-in is proven over the box, `check` at twelve
// of its points (four at corners). Gives how many boxes were proven.
template <class Make, class Check>
int WalkEnclosedPoints(Soils& soils, int trials, Make make, Check check) {
  int enclosed = 0;
  for (int trial = 0; trial < trials && !::testing::Test::HasFatalFailure(); ++trial) {
    const D4Stand p = make(trial);
    const std::array<Iv, kRatioSums> box = soils.Box(p);
    Enclosures e;
    if (!Enclose(p, box, e)) continue;
    ++enclosed;
    for (int sample = 0; sample < 12 && !::testing::Test::HasFatalFailure(); ++sample)
      check(p, e, soils.Inside(box, sample < 4), trial);
  }
  return enclosed;
}

// The partials of a stand-in smooth only piecewise at x, whose piece is
// `here`: the central differences whose both points lie on that piece
// (`logFactor` gives each point's) lie within the gradient's enclosure;
// across a kink a difference mixes two pieces' slopes. Counts those compared.
template <class Piece, class LogFactor>
void ExpectPiecewiseGradientWithin(LogFactor logFactor, const Point5& x, const Piece& here, const Enclosures& e,
                                   int trial, int& compared) {
  Piece up{}, down{};
  for (size_t k = 0; k < kRatioSums; ++k) {
    const Real step = 1e-7L * (k == 0 ? x[0] : 1);
    Point5 above = x, below = x;
    above[k] += step, below[k] -= step;
    const Real difference = (logFactor(above, up) - logFactor(below, down)) / (2 * step);
    if (up != here || down != here) continue;
    ++compared;
    const Real slack = 1e-6L * (std::fabs(difference) + (k == 0 ? 1 / x[0] : 1));
    ASSERT_GE(difference, e.withGradient.d[k].lo - slack) << trial << " sum " << k;
    ASSERT_LE(difference, e.withGradient.d[k].hi + slack) << trial << " sum " << k;
  }
}

TEST(PadStandIn, TheDrainedEnclosureHoldsEveryPointOfItsBox) {
  Soils soils{std::mt19937(17u)};
  const int trials = 3000;
  const int enclosed = WalkEnclosedPoints(
      soils, trials, [&](int) { return soils.Stand(false); },
      [&](const D4Stand& p, const Enclosures& e, const Point5& x, int trial) {
        ASSERT_TRUE(HoldsValue(LogFactor(p, x), e)) << trial;
        const Point5 g = Gradient(p, x);
        for (size_t k = 0; k < kRatioSums; ++k) {
          const Real slack = 1e-7L * (std::fabs(g[k]) + (k == 0 ? 1 / x[0] : 1));
          ASSERT_GE(g[k], e.withGradient.d[k].lo - slack) << trial << " sum " << k;
          ASSERT_LE(g[k], e.withGradient.d[k].hi + slack) << trial << " sum " << k;
        }
      });
  // Most boxes lie where the stand-in is proven smooth: the checks above are not vacuous.
  EXPECT_GT(enclosed, trials / 2);
}

// D.3's stand-in per quadrant of H's directions at x, in long double: D.3's
// ratio with |H| / |N| taken as G, the quadrant's largest u.H/|N| (hypot of
// the parts of s_B H_B/|N| and s_L H_L/|N| at least 0, or the larger of
// them where both are below 0), and the share of the resistance G |N| /
// (A' cu) at most shareMost where that is given, s_c with the smaller of
// B'/L' and L'/B'. `region` gets the piece the point lies on (of G, whether
// the share is cut, which side is the longer): the stand-in is smooth only
// within one.
Real UndrainedQuadrantLogFactor(const D4Stand& p, const Point5& x, int& region) {
  const Real b = Real(p.width / 1000.0) - 2 * Real(p.sB) * x[1];
  const Real l = Real(p.length / 1000.0) - 2 * Real(p.sL) * x[2];
  const Real area = b * l;
  const Real hB = Real(p.forceSignB) * x[3], hL = Real(p.forceSignL) * x[4];
  const Real g = hB >= 0 || hL >= 0 ? std::hypot(std::max(hB, Real(0)), std::max(hL, Real(0))) : std::max(hB, hL);
  Real share = x[0] * g / (area * Real(p.cu));
  const bool capped = p.shareMost > 0 && share > Real(p.shareMost);
  if (capped) share = Real(p.shareMost);
  region = (hB >= 0) + 2 * (hL >= 0) + 4 * (hB > hL) + 8 * capped + 16 * (b > l);
  const Real ic = (1 + std::sqrt(1 - share)) / 2;
  const Real sc = 1 + Real(0.2) * std::min(b / l, l / b);
  const Real q = Real((std::numbers::pi + 2.0) * p.cu) * sc * ic + Real(p.q0);
  return -std::log(area * q);
}

// The undrained stand-in per quadrant, with and without a largest share of
// the resistance: at every point of a box its value lies within the
// enclosures, and its partials (central differences within one piece, away
// from H = 0) within the gradient's.
TEST(PadStandIn, TheUndrainedQuadrantsEnclosureHoldsEveryPointOfItsBox) {
  Soils soils{std::mt19937(37)};
  int compared = 0;
  const int trials = 3000;
  auto make = [&](int) {
    D4Stand p = soils.Stand(true);
    p.forceSignB = soils.Chance(0.5) ? 1 : -1, p.forceSignL = soils.Chance(0.5) ? 1 : -1;
    if (soils.Chance(0.5)) p.shareMost = double(soils.Uniform(0.05, 0.95));
    // B' may pass L': pads wider than long, and near square.
    if (soils.Chance(0.3)) std::swap(p.width, p.length);
    return p;
  };
  int here = 0;
  const int enclosed =
      WalkEnclosedPoints(soils, trials, make, [&](const D4Stand& p, const Enclosures& e, const Point5& x, int trial) {
        ASSERT_TRUE(HoldsValue(UndrainedQuadrantLogFactor(p, x, here), e)) << trial;
        if (std::hypot(x[3], x[4]) < 1e-3L) return;
        ExpectPiecewiseGradientWithin(
            [&](const Point5& at, int& piece) { return UndrainedQuadrantLogFactor(p, at, piece); }, x, here, e, trial,
            compared);
      });
  EXPECT_GT(enclosed, trials / 2);
  EXPECT_GT(compared, enclosed * 12 * kRatioSums * 9 / 10);
}

// On the variants whose H lies within the quadrant the undrained stand-in
// per quadrant is D.3's ratio, |N| F = 1e6 |N| / (B' L' q) with the road's
// q; on the others it lies at or below the ratio its own quadrant gives
// them (G at most |H| / |N| there), which that quadrant's stand-in bounds.
TEST(PadStandIn, TheUndrainedQuadrantsStandInIsTheRoadsRatioWithinItsQuadrant) {
  Soils soils{std::mt19937(43)};
  int within = 0, beside = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    D4Stand p = soils.Stand(true);
    p.forceSignB = soils.Chance(0.5) ? 1 : -1, p.forceSignL = soils.Chance(0.5) ? 1 : -1;
    if (soils.Chance(0.3)) std::swap(p.width, p.length);
    const Point5 x = soils.Inside(soils.Box(p), false);
    const Real effB = p.width - 2000 * p.sB * x[1], effL = p.length - 2000 * p.sL * x[2];
    if (!(effB > 0) || !(effL > 0)) continue;
    const double h = double(x[0] * std::hypot(x[3], x[4]));
    if (!(h < 0.4 * double(x[0]) && h < double(effB * effL / 1e6) * p.cu)) continue;
    const double gamma = p.q0 * 1000.0 / p.depth;
    const double capacity =
        BearingUndrainedD3(p.cu, gamma, double(effB), double(effL), -double(x[0]), h, p.depth).capacity;
    ASSERT_GT(capacity, 0) << trial;
    const double ratio = 1e6 * double(x[0]) / double(effB * effL) / capacity;
    int region = 0;
    const double standIn = double(std::exp(UndrainedQuadrantLogFactor(p, x, region)) * x[0]);
    if (p.forceSignB * x[3] >= 0 && p.forceSignL * x[4] >= 0) {
      EXPECT_NEAR(standIn, ratio, 1e-9 * ratio) << trial;
      ++within;
    } else {
      EXPECT_LE(standIn, ratio * (1 + 1e-9)) << trial;
      ++beside;
    }
  }
  EXPECT_GT(within, 100);
  EXPECT_GT(beside, 100);
}

// Janbu's sand's stand-in of one side at x, in long double from the
// formulas: the side's capacity gamma' b P_gamma(f) / 2 + (q0 + a) P_q(f) -
// a with the factors' polylines P (left of 0 along their first piece), f =
// min(G, sqrt(2) s_side H_side/|N|) / (tan rho (1 + a b l / |N|)), G the
// quadrant's largest u.H/|N|, and ln F = -ln(b l q). `where` gets the
// pieces the point lies on (the quadrant's region, the smaller taken, the
// polylines' pieces): the stand-in is smooth only within one of them.
Real PolylineValue(const FallingConvexPolyline& g, Real f, int& piece) {
  const auto at = std::lower_bound(g.f.begin(), g.f.end(), double(f));
  const size_t j = std::min(size_t(std::max<std::ptrdiff_t>(at - g.f.begin(), 1)), g.f.size() - 1) - 1;
  piece = int(j);
  const Real slope = (Real(g.v[j + 1]) - Real(g.v[j])) / (Real(g.f[j + 1]) - Real(g.f[j]));
  return Real(g.v[j]) + slope * (f - Real(g.f[j]));
}

Real SandLogFactor(const D4Stand& p, const Point5& x, std::vector<int>& where) {
  where.clear();
  const Real b = Real(p.width / 1000.0) - 2 * Real(p.sB) * x[1];
  const Real l = Real(p.length / 1000.0) - 2 * Real(p.sL) * x[2];
  const Real area = b * l, a = Real(p.attraction);
  const Real hold = Real(p.tanRho) * (1 + a * area / x[0]);
  const Real hB = Real(p.forceSignB) * x[3], hL = Real(p.forceSignL) * x[4];
  const Real g = hB >= 0 || hL >= 0 ? std::hypot(std::max(hB, Real(0)), std::max(hL, Real(0))) : std::max(hB, hL);
  where.push_back((hB >= 0) + 2 * (hL >= 0) + 4 * (hB > hL));
  const bool sideB = p.sandSide == pad_stand_in::kSandSideB;
  const Real length = sideB ? b : l, own = std::sqrt(Real(2)) * (sideB ? hB : hL);
  where.push_back(own < g);
  const Real f = std::min(g, own) / hold;
  // gamma' as the road takes it: the water within B' below the base lightens it by its depth there.
  const double w = std::min(p.water, p.depth);
  Real weight = Real(p.sandGamma) * length;
  if (w > 0) {
    weight = Real(p.sandGamma - 10) * length;
  } else if (1000 * length > -w) {
    weight = Real(p.sandGamma - 10) * length - Real(10 * w / 1000);
  }
  int ngammaPiece = 0, nqPiece = 0;
  const Real q = weight * PolylineValue(*p.sandNgamma, f, ngammaPiece) / 2 +
                 Real(p.q0 + p.attraction) * PolylineValue(*p.sandNq, f, nqPiece) - a;
  where.push_back(ngammaPiece), where.push_back(nqPiece);
  return -std::log(area * q);
}

// The soils' polylines are drawn once each (proving N_gamma's cells costs).
struct SandSoil {
  double tanRho = 0;
  std::unique_ptr<JanbuSandBound> cells;
  const FallingConvexPolyline* ngamma = nullptr;
  const FallingConvexPolyline* nq = nullptr;
};

TEST(PadStandIn, TheSandsEnclosureHoldsEveryPointOfItsBox) {
  Soils soils{std::mt19937(23)};
  std::vector<SandSoil> sands;
  for (double tanRho : {0.45, 0.6, 0.75, 0.9}) {
    SandSoil s{tanRho, std::make_unique<JanbuSandBound>(tanRho)};
    ASSERT_TRUE(s.cells->FactorPolylines(0.3, s.ngamma, s.nq)) << tanRho;
    sands.push_back(std::move(s));
  }
  int compared = 0;
  const int trials = 3000;
  std::vector<int> here;
  auto make = [&](int trial) {
    D4Stand p = soils.Stand(false);
    const SandSoil& sand = sands[size_t(trial) % sands.size()];
    p.sandNgamma = sand.ngamma, p.sandNq = sand.nq, p.tanRho = sand.tanRho;
    p.attraction = soils.Chance(0.5) ? 0.0 : double(soils.Uniform(1, 20));
    p.sandGamma = p.soil.gamma;
    p.q0 = DrainedOverburden(p.sandGamma, p.depth, p.water, 1.0).q;
    // The sand has no shape factors: L' may lie below B'.
    if (soils.Chance(0.3)) std::swap(p.width, p.length);
    p.forceSignB = soils.Chance(0.5) ? 1 : -1, p.forceSignL = soils.Chance(0.5) ? 1 : -1;
    p.sandSide = trial % 3 == 1 ? pad_stand_in::kSandSideL : pad_stand_in::kSandSideB;
    return p;
  };
  const int enclosed =
      WalkEnclosedPoints(soils, trials, make, [&](const D4Stand& p, const Enclosures& e, const Point5& x, int trial) {
        ASSERT_TRUE(HoldsValue(SandLogFactor(p, x, here), e)) << trial;
        ExpectPiecewiseGradientWithin(
            [&](const Point5& at, std::vector<int>& pieces) { return SandLogFactor(p, at, pieces); }, x, here, e, trial,
            compared);
      });
  EXPECT_GT(enclosed, trials / 2);
  EXPECT_GT(compared, enclosed * 12 * kRatioSums * 9 / 10);
}

// Where H points along B (within the arc about the B axis, k^2 = 1, cos w
// taken as 1) the drained stand-in is D.4's ratio: |N| F = 1e6 |N| / (B' L'
// q) with the road's q.
TEST(PadStandIn, TheStandInIsTheRoadsRatioWhereItTakesTheRoadsForce) {
  Soils soils{std::mt19937(5)};
  int compared = 0;
  for (int trial = 0; trial < 200; ++trial) {
    D4Stand p = soils.Stand(false);
    p.uB = 1, p.uL = 0, p.cosW = 1, p.k2 = 1;
    const Point5 x = soils.Inside(soils.Box(p), false);
    const Real effB = p.width - 2000 * p.sB * x[1], effL = p.length - 2000 * p.sL * x[2];
    if (!(effB > 0) || !(effB <= effL)) continue;
    const double n = -double(x[0]);
    Point5 at = x;
    at[3] = std::fabs(x[3]), at[4] = 0;
    const double capacity =
        BearingDrainedD4(p.soil, double(effB), double(effL), n, double(at[3] * x[0]), 0.0, p.depth, p.water).capacity;
    if (!(capacity > 0)) continue;
    const double ratio = 1e6 * -n / double(effB * effL) / capacity;
    EXPECT_NEAR(double(std::exp(LogFactor(p, at)) * x[0]), ratio, 1e-9 * ratio) << trial;
    ++compared;
  }
  EXPECT_GT(compared, 100);
}

// A row's bracket perN a_0 + sum of f_t (a_t - y_t a_0) over random boxes of
// perN, f and y (some of them 0, or a point): its value at points of the
// boxes, in long double, lies within the enclosure, and the rows taken two
// by two give the ends the rows taken one by one give.
TEST(PadStandIn, TheRowsBracketsEncloseTheirValuesTwoByTwoAsOneByOne) {
  std::mt19937 random(11);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  auto interval = [&]() -> Iv {
    const int kind = int(uniform(0, 6));
    if (kind == 0) return {0, 0};
    const double a = uniform(-3, 3), b = kind == 1 ? a : uniform(-3, 3);
    return {std::min(a, b), std::max(a, b)};
  };
  auto within = [&](Iv a) { return Real(uniform(a.lo, a.hi)); };
  for (int trial = 0; trial < 2000; ++trial) {
    const Iv perN = interval();
    std::array<Iv, kRatioSums> f, y;
    for (size_t t = 0; t < kRatioSums; ++t) f[t] = interval(), y[t] = interval();
    std::vector<std::array<double, kRatioSums>> terms(size_t(uniform(1, 12)));
    for (auto& row : terms)
      for (double& a : row) a = uniform(0, 1) < 0.2 ? 0.0 : uniform(-50, 50);
    std::vector<std::uint32_t> rows;
    for (std::uint32_t i = 0; i < terms.size(); ++i)
      if (uniform(0, 1) < 0.8) rows.push_back(i);
    std::vector<Iv> brackets(rows.size());
    pad_stand_in::RowBrackets(perN, f, y, terms, rows, brackets);
    for (size_t j = 0; j < rows.size(); ++j) {
      const std::array<double, kRatioSums>& a = terms[rows[j]];
      const Iv one = pad_stand_in::RowBracket(perN, f, y, a);
      ASSERT_EQ(brackets[j].lo, one.lo) << trial;
      ASSERT_EQ(brackets[j].hi, one.hi) << trial;
      for (int sample = 0; sample < 4; ++sample) {
        Real g = within(perN) * a[0];
        for (size_t t = 1; t < kRatioSums; ++t) g += within(f[t]) * (a[t] - within(y[t]) * a[0]);
        ASSERT_GE(g, one.lo) << trial;
        ASSERT_LE(g, one.hi) << trial;
      }
    }
  }
}

// The mean value's rate over |N| along a segment, |N| linear from a to b:
// the integral of 1 / |N| over the segment, worked out in long double by
// the logarithms (log1p of the relative difference) and by Simpson's rule (1 / |N|'s fourth derivative is
// positive: the rule lies at or above the integral, by little at 4,096
// steps where a and b lie near), lies at or below the
// bound, which lies at or below 1 / min(a, b) and within 1e-5 of the
// logarithms' value (1 / sqrt(a b) where they lie within 1 % is within
// (ln 1.01)^2 / 24 of it); for pairs far apart, near and equal, either way
// round, and not above 0.
TEST(PadStandIn, TheReciprocalLogMeanBoundsTheRateOverALinearSegment) {
  std::mt19937 random(29);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  auto simpson = [](Real a, Real b) {
    constexpr int kSteps = 4096;
    Real sum = 0;
    for (int j = 0; j <= kSteps; ++j) {
      const Real t = Real(j) / kSteps, w = j == 0 || j == kSteps ? 1 : j % 2 ? 4 : 2;
      sum += w / (a + t * (b - a));
    }
    return sum / (3 * kSteps);
  };
  for (int trial = 0; trial < 3000; ++trial) {
    const double a = std::exp(uniform(-3, 12));
    const int kind = trial % 5;
    const double b = kind == 0   ? a
                     : kind == 1 ? a * (1 + uniform(-1e-9, 1e-9))
                     : kind == 2 ? a * std::exp(uniform(-0.0105, 0.0105))
                     : kind == 3 ? a * std::exp(uniform(-0.1, 0.1))
                                 : a * std::exp(uniform(-6, 6));
    const double bound = pad_stand_in::ReciprocalLogMeanUp(a, b);
    const Real lo = std::min<Real>(a, b), hi = std::max<Real>(a, b);
    // hi - lo is exact in long double; log1p keeps the near pairs' digits.
    const Real exact = hi > lo ? std::log1p((hi - lo) / lo) / (hi - lo) : 1 / lo;
    ASSERT_GE(Real(bound), exact) << trial << " " << a << " " << b;
    // Simpson's rule's excess grows with (b - a) / min(a, b) to the fourth.
    ASSERT_GE(Real(bound), simpson(a, b) * (kind == 4 ? 1 - 1e-4L : 1 - 1e-12L)) << trial;
    ASSERT_LE(Real(bound), 1 / lo * (1 + 1e-15L)) << trial;
    ASSERT_LE(Real(bound), exact * (1 + 1e-5L)) << trial << " " << a << " " << b;
    EXPECT_EQ(bound, pad_stand_in::ReciprocalLogMeanUp(b, a)) << trial;
  }
  EXPECT_EQ(pad_stand_in::ReciprocalLogMeanUp(0.0, 5.0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(pad_stand_in::ReciprocalLogMeanUp(5.0, -1.0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(pad_stand_in::ReciprocalLogMeanUp(std::nan(""), 5.0), std::numeric_limits<double>::infinity());
}

// Every direction of H lies within half an arc's width of one arc's centre,
// where u.H is at least |H| cos w and the force's cos^2 from B at most the
// arc's k^2 (the drained stand-ins are at least the road's ratio only
// there), and in the quadrant of the arc: the signs of H_B and H_L are the
// quadrant's, and its force is |H| itself (the sand's stand-ins are at
// least the road's ratio only on their quadrant's variants).
// A box of light rows near the top of a long combination: wide in every
// ratio (a third of the side's reach in e, 0.2 in H/|N|), around a centre
// within the stand-in's reach.
std::array<Iv, kRatioSums> WideBox(Soils& soils, const D4Stand& p) {
  const double e = double(soils.Uniform(0.02, 0.15)), h = double(soils.Uniform(0.02, 0.1));
  const double n = double(soils.Uniform(200, 1200));
  const double eB = p.width / 1000.0 * double(soils.Uniform(-0.1, 0.1));
  const double eL = p.length / 1000.0 * double(soils.Uniform(-0.1, 0.1));
  const double hB = double(soils.Uniform(-0.1, 0.1)), hL = double(soils.Uniform(-0.1, 0.1));
  return {Iv{n * 0.7, n * 1.3}, Iv{eB - e * p.width / 1000.0, eB + e * p.width / 1000.0},
          Iv{eL - e * p.length / 1000.0, eL + e * p.length / 1000.0}, Iv{hB - h, hB + h}, Iv{hL - h, hL + h}};
}

// The partials enclosed over the halves of a box, along the sums of a mask:
// within the whole box's enclosure (each end), holding every point's
// partials, and over wide boxes of light rows narrower than the whole's by
// a good deal (the drained partials' enclosure over a whole such box is
// some five times their range: halving each of the four ratios must take
// at least a quarter off the widths, or the halves are not what is
// enclosed).
TEST(PadStandIn, ThePartialsOverHalvesLieWithinTheWholesAndHoldEveryPoint) {
  Soils soils{std::mt19937(47)};
  struct Case {
    bool undrained;
    unsigned halved;
  };
  const Case cases[] = {{false, 0b11110u}, {false, 0b00110u}, {true, 0b11010u}, {true, 0b11111u}};
  for (const Case& c : cases) {
    int enclosed = 0, compared = 0;
    Real wholeWidths = 0, halvesWidths = 0;
    for (int trial = 0; trial < 1500 && !HasFatalFailure(); ++trial) {
      D4Stand p = soils.Stand(c.undrained);
      if (c.undrained) p.forceSignB = soils.Chance(0.5) ? 1 : -1, p.forceSignL = soils.Chance(0.5) ? 1 : -1;
      const std::array<Iv, kRatioSums> box = trial % 2 ? soils.Box(p) : WideBox(soils, p);
      Dv whole, halves;
      if (!D4StandFactor(p, box, whole)) continue;
      ASSERT_TRUE(pad_stand_in::D4StandFactorOverHalves(p, box, c.halved, halves)) << trial;
      ++enclosed;
      ASSERT_GE(halves.v.lo, whole.v.lo) << trial;
      ASSERT_LE(halves.v.hi, whole.v.hi) << trial;
      for (size_t k = 0; k < kRatioSums; ++k) {
        ASSERT_GE(halves.d[k].lo, whole.d[k].lo) << trial << " sum " << k;
        ASSERT_LE(halves.d[k].hi, whole.d[k].hi) << trial << " sum " << k;
        if (trial % 2 == 0 && k > 0) {
          wholeWidths += Real(whole.d[k].hi) - whole.d[k].lo;
          halvesWidths += Real(halves.d[k].hi) - halves.d[k].lo;
        }
      }
      const Enclosures e{halves.v, halves};
      for (int sample = 0; sample < 12 && !HasFatalFailure(); ++sample) {
        const Point5 x = soils.Inside(box, sample < 4);
        if (c.undrained) {
          int here = 0;
          ASSERT_TRUE(HoldsValue(UndrainedQuadrantLogFactor(p, x, here), e)) << trial;
          if (std::hypot(x[3], x[4]) < 1e-3L) continue;
          ExpectPiecewiseGradientWithin(
              [&](const Point5& at, int& piece) { return UndrainedQuadrantLogFactor(p, at, piece); }, x, here, e, trial,
              compared);
        } else {
          ASSERT_TRUE(HoldsValue(LogFactor(p, x), e)) << trial;
          const Point5 g = Gradient(p, x);
          for (size_t k = 0; k < kRatioSums; ++k, ++compared) {
            const Real slack = 1e-7L * (std::fabs(g[k]) + (k == 0 ? 1 / x[0] : 1));
            ASSERT_GE(g[k], halves.d[k].lo - slack) << trial << " sum " << k;
            ASSERT_LE(g[k], halves.d[k].hi + slack) << trial << " sum " << k;
          }
        }
      }
    }
    EXPECT_GT(enclosed, 500) << c.halved;
    EXPECT_GT(compared, enclosed * 12) << c.halved;
    if (c.halved == 0b11110u) {
      EXPECT_LT(halvesWidths, 0.75L * wholeWidths);
    }
  }
}

// A stand-in's arc narrowed to a part's directions: where it says no
// direction of the part lies within the arc, none of the part's points'
// does; where it narrows the arc, every point of the part within the
// stand-in's arc lies within the narrowed one (u.H at least |H| cos w,
// cos^2 of the angle from B at most k^2), and the narrowed arc lies within
// the stand-in's.
TEST(PadStandIn, AnArcNarrowedToAPartHoldsEveryDirectionOfThePartWithinIt) {
  std::mt19937 random(53);
  std::uniform_real_distribution<double> unit(0, 1);
  const double w = std::numbers::pi / kMeanValueArcs;
  int none = 0, narrowed = 0, within = 0;
  for (int trial = 0; trial < 20000 && !HasFatalFailure(); ++trial) {
    const int j = int(unit(random) * kMeanValueArcs) % kMeanValueArcs;
    const MeanValueArc& arc = MeanValueArcOf(j);
    D4Stand p;
    p.uB = arc.uB, p.uL = arc.uL, p.cosW = arc.cosW, p.k2 = arc.k2, p.arcCentre = arc.centre, p.arcHalf = w;
    // A part's box of H_B/|N| and H_L/|N| around a direction near the arc, some narrow, some wide.
    const double theta = arc.centre + (unit(random) - 0.5) * 6 * w, r = 0.02 + 0.2 * unit(random);
    const double half = r * (trial % 3 == 0 ? 0.05 : trial % 3 == 1 ? 0.3 : 1.2) * unit(random);
    const Iv hB{r * std::cos(theta) - half, r * std::cos(theta) + half};
    const Iv hL{r * std::sin(theta) - half * unit(random), r * std::sin(theta) + half * unit(random)};
    const bool some = pad_stand_in::NarrowedToPart(p, hB, hL);
    if (!some) ++none;
    if (some && p.arcHalf < w) {
      ++narrowed;
      ASSERT_LE(std::fabs(RemainderOfTurn(p.arcCentre - arc.centre)) + p.arcHalf, w * (1 + 1e-12)) << trial;
    }
    for (int sample = 0; sample < 16; ++sample) {
      const double x = hB.lo + (sample < 4 ? sample % 2 : unit(random)) * (hB.hi - hB.lo);
      const double y = hL.lo + (sample < 4 ? sample / 2 : unit(random)) * (hL.hi - hL.lo);
      const double angle = std::atan2(y, x), size = std::hypot(x, y);
      if (size == 0 || std::fabs(RemainderOfTurn(angle - arc.centre)) > w) continue;
      ASSERT_TRUE(some) << trial << " a direction of the part lies within the arc";
      ++within;
      ASSERT_GE(p.uB * x + p.uL * y, size * p.cosW * (1 - 1e-12)) << trial;
      ASSERT_LE(std::pow(std::cos(angle), 2), p.k2 + 1e-12) << trial;
    }
  }
  EXPECT_GT(none, 1000);
  EXPECT_GT(narrowed, 1000);
  EXPECT_GT(within, 20000);
}

TEST(PadStandIn, EveryDirectionOfHLiesInItsArcAndItsQuadrant) {
  std::mt19937 random(41);
  std::uniform_real_distribution<double> angle(-std::numbers::pi, std::numbers::pi), size(0.01, 2);
  const double w = std::numbers::pi / kMeanValueArcs;
  for (int trial = 0; trial < 20000; ++trial) {
    const double theta = trial < 16 ? (trial - 8) * w : angle(random), r = size(random);
    const double hB = r * std::cos(theta), hL = r * std::sin(theta);
    int holding = 0;
    for (int j = 0; j < kMeanValueArcs; ++j) {
      const MeanValueArc& arc = MeanValueArcOf(j);
      if (std::fabs(RemainderOfTurn(theta - arc.centre)) > w * (1 + 1e-12)) continue;
      ++holding;
      ASSERT_GE(arc.uB * hB + arc.uL * hL, r * arc.cosW * (1 - 1e-12)) << theta;
      ASSERT_LE(std::pow(std::cos(theta), 2), arc.k2 + 1e-12) << theta;
      ASSERT_LE(std::fabs(RemainderOfTurn(theta - arc.quadrantCentre)), std::numbers::pi / 4 + 1e-12) << theta;
      // On a quadrant's edge H_B or H_L is 0 (within a rounding): either sign serves.
      if (std::fabs(hB) > 1e-12) {
        ASSERT_EQ(arc.quadrantSignB, hB > 0 ? 1.0 : -1.0) << theta;
      }
      if (std::fabs(hL) > 1e-12) {
        ASSERT_EQ(arc.quadrantSignL, hL > 0 ? 1.0 : -1.0) << theta;
      }
      const Iv force =
          pad_stand_in::QuadrantForce(pad_stand_in::Point(std::fabs(hB)), pad_stand_in::Point(std::fabs(hL)));
      ASSERT_LE(force.lo, r * (1 + 1e-12)) << theta;
      ASSERT_GE(force.hi, r * (1 - 1e-12)) << theta;
    }
    ASSERT_GE(holding, 1) << theta;
  }
}

}  // namespace

// A side's force over |N| on a quadrant's variants, min(G, sqrt(2) own),
// enclosed as one function over boxes around H = 0 (where light rows acting
// both ways put them): at points of each box its value, worked out in long
// double, within the value's enclosure, and its partials by central
// differences (away from its kinks: the origin, own = other, and the axes)
// within the gradient's, by own at least 1/sqrt(2) and by the other at most
// that, so that a row's derivative through it keeps its sign.
TEST(PadStandIn, ASidesForceIsEnclosedWithItsGradientAroundNoForce) {
  std::mt19937 random(43);
  std::uniform_real_distribution<double> centre(-0.2, 0.2), half(0, 0.05), unit(0, 1);
  auto force = [](Real own, Real other) {
    const Real g =
        own >= 0 || other >= 0 ? std::hypot(std::max(own, Real(0)), std::max(other, Real(0))) : std::max(own, other);
    return std::min(g, std::sqrt(Real(2)) * own);
  };
  int compared = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    const double oc = centre(random), tc = centre(random), oh = trial % 5 == 0 ? 0 : half(random),
                 th = trial % 7 == 0 ? 0 : half(random);
    const Iv own{oc - oh, oc + oh}, other{tc - th, tc + th};
    const auto e = pad_stand_in::SideForce(pad_stand_in::Variable<0>(own), pad_stand_in::Variable<1>(other));
    ASSERT_GE(e.d[0].lo, (1 / std::sqrt(2.0)) * (1 - 1e-12)) << trial;
    ASSERT_LE(e.d[1].hi, (1 / std::sqrt(2.0)) * (1 + 1e-12)) << trial;
    for (int sample = 0; sample < 8; ++sample) {
      const Real x = own.lo + (own.hi - own.lo) * Real(unit(random)),
                 y = other.lo + (other.hi - other.lo) * Real(unit(random));
      const Real v = force(x, y), near = 1e-18L * (1 + std::fabs(v));
      ASSERT_GE(v, e.v.lo - near) << trial;
      ASSERT_LE(v, e.v.hi + near) << trial;
      const Real step = 1e-7L;
      if (std::hypot(x, y) < 10 * step || std::fabs(x - y) < 10 * step || std::fabs(x) < 10 * step ||
          std::fabs(y) < 10 * step)
        continue;
      const Real byOwn = (force(x + step, y) - force(x - step, y)) / (2 * step);
      const Real byOther = (force(x, y + step) - force(x, y - step)) / (2 * step);
      ASSERT_GE(byOwn, e.d[0].lo - 1e-6L) << trial;
      ASSERT_LE(byOwn, e.d[0].hi + 1e-6L) << trial;
      ASSERT_GE(byOther, e.d[1].lo - 1e-6L) << trial;
      ASSERT_LE(byOther, e.d[1].hi + 1e-6L) << trial;
      ++compared;
    }
  }
  EXPECT_GT(compared, 4000 * 8 / 2);
}

// Left of 0 a factor's polyline goes on along its first piece: its value
// and slope enclosures there hold that line, and its slope's range over a
// box reaching below 0 keeps below 0.
TEST(PadStandIn, APolylineGoesOnAlongItsFirstPieceLeftOfNoForce) {
  JanbuSandBound cells(0.6);
  const FallingConvexPolyline* ngamma = nullptr;
  const FallingConvexPolyline* nq = nullptr;
  ASSERT_TRUE(cells.FactorPolylines(0.3, ngamma, nq));
  for (const FallingConvexPolyline* g : {ngamma, nq}) {
    const Real slope = (Real(g->v[1]) - Real(g->v[0])) / (Real(g->f[1]) - Real(g->f[0]));
    ASSERT_LT(slope, 0);
    for (double f : {-0.2, -0.05, -1e-9, 0.0}) {
      const Real line = Real(g->v[0]) + slope * (Real(f) - Real(g->f[0]));
      const Iv at = pad_stand_in::PolylineAt(*g, f);
      EXPECT_LE(at.lo, line * (1 + 1e-15L)) << f;
      EXPECT_GE(at.hi, line * (1 - 1e-15L)) << f;
      const Iv over = pad_stand_in::PolylineSlopeOver(*g, Iv{f, 0.1});
      EXPECT_LE(over.lo, slope) << f;
      EXPECT_LT(over.hi, 0) << f;
    }
  }
}
