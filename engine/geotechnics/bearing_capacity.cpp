#include "engine/geotechnics/bearing_capacity.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kWaterWeight = 10.0;
constexpr double kTiny = 1e-19;
// Passes of Janbu's N-gamma iteration; it settles within a few dozen.
constexpr int kJanbuMaxPasses = 200;
constexpr double kJanbuTolerance = 0.001;

// D.3's i_c of |H| within the sliding resistance A' cu (`strength`).
double UndrainedIc(double h, double strength) { return (1.0 + std::sqrt(std::max(0.0, 1.0 - h / strength))) / 2.0; }

}  // namespace

SoilOverburden UndrainedOverburden(double gamma, double depth) {
  SoilOverburden o;
  o.q = gamma * depth / 1000.0;
  o.gammaBelow = gamma;
  return o;
}

SoilOverburden DrainedOverburden(double gamma, double depth, double waterAboveBase, double width) {
  SoilOverburden o;
  o.q = gamma * depth / 1000.0;
  o.gammaBelow = gamma;
  const double w = std::min(waterAboveBase, depth);
  if (w > 0) {
    o.q -= 0.01 * w;
    o.gammaBelow = gamma - kWaterWeight;
  } else if (width > 0 && w > -width) {
    o.gammaBelow = gamma - kWaterWeight * (1.0 + w / width);
  }
  return o;
}

bool SolveQuadratic(double a, double b, double c, double& root) {
  if (std::fabs(a) < kTiny) {
    if (std::fabs(b) < kTiny) return false;
    root = -c / b;
    return true;
  }
  const double disc = b * b - 4.0 * a * c;
  if (disc < 0) return false;
  const double s = std::sqrt(disc);
  root = std::min((-b - s) / (2.0 * a), (-b + s) / (2.0 * a));
  return true;
}

BearingResult BearingUndrainedD3(double cu, double gamma, double effB, double effL, double n, double h, double depth) {
  BearingResult r;
  const bool twoWay = effL > kTiny;
  const double area = twoWay ? effB * effL / 1e6 : effB / 1000.0;
  const double sc = twoWay && effB > 0 ? 1.0 + 0.2 * std::min(effB / effL, effL / effB) : 1.0;
  const double strength = area * cu;
  r.sliding = std::min(strength, 0.4 * std::fabs(n));
  double ic = 1.0;
  if (std::fabs(h) > r.sliding)
    ic = 0.5;
  else if (strength > 0)
    ic = UndrainedIc(std::fabs(h), strength);
  r.capacity = (kPi + 2.0) * cu * sc * ic + UndrainedOverburden(gamma, depth).q;
  return r;
}

BearingResult BearingClayJanbu(double cu, double gamma, double b, double l, double n, double h, double depth) {
  BearingResult r;
  const bool twoWay = l > kTiny;
  const double strength = twoWay ? cu * b * l / 1e6 : cu * b / 1000.0;
  // Without strength every horizontal force is too much.
  const double f = strength > 0 ? std::fabs(h) / strength : (h != 0 ? 2.0 : 0.0);
  double t = 0;
  if (f > 1)
    t = 1;
  else if (f > 0)
    t = (1.0 - std::sqrt(1.0 - f * f)) / f;
  const double omega = 2.0 * std::atan(t);
  const double nc = 1.0 + kPi - omega + std::cos(omega);
  r.capacity = nc * cu + gamma * depth / 1000.0;
  r.sliding = std::min(strength, 0.4 * std::fabs(n));
  return r;
}

namespace {

// The constants of Janbu's sand for one tan(rho), and the steps of its
// formula, shared by the capacity and its bound so that both compute alike.
struct JanbuSandConstants {
  double tr = 0, k = 0, np = 0, u = 0;
};

JanbuSandConstants JanbuSandConstantsOf(double tr) {
  JanbuSandConstants j;
  j.tr = tr;
  j.k = tr + std::sqrt(1.0 + tr * tr);
  j.np = j.k * j.k;
  j.u = std::exp((std::atan(tr) + kPi / 2.0) * tr) * 2.0 * j.np / (1.0 + j.np);
  return j;
}

double JanbuBeta0(double f) { return f > kTiny ? (1.0 - std::sqrt(std::max(0.0, 1.0 - f * f))) / f : 0.0; }

double JanbuNq(const JanbuSandConstants& j, double omega) {
  return ((j.np + 1.0) + (j.np - 1.0) * std::cos(omega)) / 2.0 * std::exp((kPi - omega) * j.tr);
}

// X of a pass from d = R - tan(rho).
double JanbuX(const JanbuSandConstants& j, double d) {
  return j.u * std::exp(2.0 * j.tr * std::atan(d)) * (1.0 + j.tr * d) - 1.0;
}

// What W takes the root of; negative (no real pass) where X is 0.
double JanbuInside(double qq, double x) { return x != 0 ? qq / x + qq * qq : -1.0; }

double JanbuW(const JanbuSandConstants& j, double qq, double inside) { return j.tr * (qq + std::sqrt(inside)); }

double JanbuNgamma(const JanbuSandConstants& j, double d, double x, double w) {
  return (j.tr + 2.0 * x * w) / (1.0 + d * d);
}

}  // namespace

BearingResult BearingSandJanbuOneWay(const JanbuSand& soil, double b, double n, double h, double depth,
                                     double waterAboveBase) {
  BearingResult r;
  const double a = soil.attraction;
  const SoilOverburden o = DrainedOverburden(soil.gamma, depth, waterAboveBase, b);
  const double tr = soil.tanRho;
  const double hold = tr * (a * b / 1000.0 - n);
  if (!(hold > 0)) {
    // Nothing presses the footing on the soil (or no friction to mobilise).
    r.errors = SOIL_ERR_UPLIFT;
    return r;
  }
  const double f = std::fabs(h) / hold;
  if (f > soil.maxRoughness) {
    r.errors = SOIL_ERR_ROUGHNESS;
    return r;
  }
  const JanbuSandConstants j = JanbuSandConstantsOf(tr);
  const double omega = 2.0 * std::atan(j.k * JanbuBeta0(f));
  const double nq = JanbuNq(j, omega);
  const double qq = 1.0 - f;
  double rr = 2.0 * qq * tr;
  double d = 0, x = 0, w = 0;
  bool settled = false;
  for (int pass = 0; pass < kJanbuMaxPasses; ++pass) {
    d = rr - tr;
    x = JanbuX(j, d);
    const double inside = JanbuInside(qq, x);
    if (!(inside >= 0)) break;
    w = JanbuW(j, qq, inside);
    if (std::fabs(w - rr) <= kJanbuTolerance) {
      settled = true;
      break;
    }
    rr = w;
  }
  if (!settled) {
    r.errors = SOIL_ERR_ROUGHNESS;
    return r;
  }
  const double ngamma = JanbuNgamma(j, d, x, w);
  r.capacity = o.gammaBelow * ngamma * b / 2000.0 + (o.q + a) * nq - a;
  return r;
}

BearingResult BearingSandJanbu(const JanbuSand& soil, double effB, double effL, double n, double hB, double hL,
                               double depth, double waterAboveBase) {
  if (effL <= kTiny) return BearingSandJanbuOneWay(soil, effB, n, hB, depth, waterAboveBase);
  BearingResult r = BearingSandJanbuOneWay(soil, effB, 1000.0 * n / effL, 1000.0 * hB / effL, depth, waterAboveBase);
  if (r.errors || effB <= 0) return r;
  const BearingResult along =
      BearingSandJanbuOneWay(soil, effL, 1000.0 * n / effB, 1000.0 * hL / effB, depth, waterAboveBase);
  r.capacityAlong = along.capacity;
  r.errors |= along.errors;
  return r;
}

BearingResult BearingDrainedD4(const DrainedSoil& soil, double effB, double effL, double n, double hB, double hL,
                               double depth, double waterAboveBase, DrainedFactors* out) {
  BearingResult r;
  DrainedFactors f;
  double b = effB / 1000.0;
  double l = effL / 1000.0;
  const double an = std::fabs(n);
  const bool twoWay = l >= kTiny;
  if (twoWay && l < b) {
    std::swap(b, l);
    std::swap(hB, hL);
  }
  const double c = soil.cohesion;
  const SoilOverburden o = DrainedOverburden(soil.gamma, depth, waterAboveBase, 1000.0 * b);
  const double tanPhi = soil.tanPhi;
  const double phi = std::atan(tanPhi);
  double area = b;
  double h = std::fabs(hB);
  if (twoWay) {
    area = b * l;
    h = std::sqrt(hB * hB + hL * hL);
    const double k = h > kTiny ? std::fabs(hB) / h : 1.0;
    const double mb = (2.0 + b / l) / (1.0 + b / l);
    const double ml = (2.0 + l / b) / (1.0 + l / b);
    f.m = mb * k * k + ml * (1.0 - k * k);
  }
  f.nq = std::exp(kPi * tanPhi) * std::pow(std::tan(kPi / 4.0 + phi / 2.0), 2);
  // Without friction N_c takes its limit pi + 2.
  f.nc = tanPhi > kTiny ? (f.nq - 1.0) / tanPhi : kPi + 2.0;
  f.ngamma = 2.0 * (f.nq - 1.0) * tanPhi;
  if (twoWay) {
    f.sq = 1.0 + (b / l) * std::sin(phi);
    f.sgamma = 1.0 - 0.3 * b / l;
    f.sc = (f.sq * f.nq - 1.0) / (f.nq - 1.0 > kTiny ? f.nq - 1.0 : 1.0);
  }
  const double hold = an + (tanPhi > kTiny ? area * c / tanPhi : 0.0);
  const double base = hold > 0 ? 1.0 - h / hold : (h > 0 ? 0.0 : 1.0);
  if (!(base > 0)) {
    // The horizontal force takes all the soil can give: no capacity.
    r.errors = SOIL_WARN_BEARING;
    if (out) *out = f;
    return r;
  }
  f.iq = std::pow(base, f.m);
  f.igamma = std::pow(base, f.m + 1.0);
  f.ic = tanPhi > kTiny ? f.iq - (1.0 - f.iq) / (f.nc * tanPhi) : f.iq;
  r.capacity =
      c * f.nc * f.sc * f.ic + o.q * f.nq * f.sq * f.iq + 0.5 * o.gammaBelow * b * f.ngamma * f.sgamma * f.igamma;
  r.capacityAlong = r.capacity;
  if (out) *out = f;
  return r;
}

bool RockBoltForce(double qd, double b, double edgeMoments, double n, double& boltForce, int& errors) {
  boltForce = 0;
  const double width = b / 1000.0;
  const double needed = qd > 0 ? -n / qd : (n < 0 ? width + 1.0 : 0.0);
  if (needed > width) {
    // The rock cannot carry the load on the footing: a bearing failure.
    errors |= SOIL_WARN_BEARING;
    return false;
  }
  double q = 0;
  if (qd > 0 && SolveQuadratic(1.0 / (2.0 * qd), needed + 0.1 - width, edgeMoments - n * needed / 2.0, q) && q > 0)
    boltForce = q;
  return true;
}

namespace {

// A closed interval with the products the bounds need.
struct Interval {
  double lo = 0, hi = 0;
};
Interval Times(Interval a, Interval b) {
  const double p[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
  return {*std::min_element(p, p + 4), *std::max_element(p, p + 4)};
}

// min(x, 1/x) over x = B'/L' within the box: the shape ratio b/l <= 1.
Interval ShapeRatio(const BearingBox& box) {
  const double xlo = box.effBMin / box.effLMax, xhi = box.effBMax / box.effLMin;
  auto ratio = [](double x) { return std::min(x, 1.0 / x); };
  const double lo = std::min(ratio(xlo), ratio(xhi));
  const double hi = xlo <= 1.0 && xhi >= 1.0 ? 1.0 : std::max(ratio(xlo), ratio(xhi));
  return {lo, hi};
}

bool IsUsable(const BearingBox& box) {
  return box.nMin > 0 && box.effBMin > 0 && (box.oneWay || box.effLMin > 0) && box.effBMax >= box.effBMin &&
         (box.oneWay || box.effLMax >= box.effLMin) && box.hMax >= 0;
}

// The range over [lo, hi] of a function of linear pieces that meet at
// `kink` (gamma' b, where the water's reach ends): reached at the ends or there.
template <class F>
Interval KinkedLineRange(F f, double lo, double hi, double kink) {
  Interval r{std::min(f(lo), f(hi)), std::max(f(lo), f(hi))};
  if (kink > lo && kink < hi) r.lo = std::min(r.lo, f(kink)), r.hi = std::max(r.hi, f(kink));
  return r;
}

// D.3 over the box: (pi + 2) cu sc, with sc from the least B'/L' (1 one way).
double UndrainedCohesionTerm(double cu, const BearingBox& box) {
  return (kPi + 2.0) * cu * (box.oneWay ? 1.0 : 1.0 + 0.2 * ShapeRatio(box).lo);
}

// D.3's i_c at the box's largest |H| where every load of the box lies within
// the sliding resistance (|H|max <= A'min cu and <= 0.4 |N|min); false beyond
// it. Within it i_c = (1 + sqrt(1 - |H| / (A' cu))) / 2 falls with |H| and
// rises with A', so no load of the box has less.
bool UndrainedLeastIc(double cu, const BearingBox& box, double& ic) {
  const double strength = box.LeastArea() * cu;
  if (!(box.hMax <= std::min(strength, 0.4 * box.nMin) && strength > 0)) return false;
  ic = UndrainedIc(box.hMax, strength);
  return true;
}

}  // namespace

double LeastBearingDrainedD4(const DrainedSoil& soil, const BearingBox& box, double depth, double waterAboveBase) {
  if (!IsUsable(box) || soil.cohesion < 0 || soil.tanPhi < 0) return 0.0;
  const double tanPhi = soil.tanPhi, phi = std::atan(tanPhi), c = soil.cohesion;
  const double nq = std::exp(kPi * tanPhi) * std::pow(std::tan(kPi / 4.0 + phi / 2.0), 2);
  const double nc = tanPhi > kTiny ? (nq - 1.0) / tanPhi : kPi + 2.0;
  const double ngamma = 2.0 * (nq - 1.0) * tanPhi;
  // b is the smaller of B' and L' (m); one way B', with no shape (B'/L' = 0).
  const Interval b =
      box.oneWay ? Interval{box.effBMin / 1000.0, box.effBMax / 1000.0}
                 : Interval{std::min(box.effBMin, box.effLMin) / 1000.0, std::min(box.effBMax, box.effLMax) / 1000.0};
  const Interval rho = box.oneWay ? Interval{0.0, 0.0} : ShapeRatio(box);
  const Interval sq{1.0 + rho.lo * std::sin(phi), 1.0 + rho.hi * std::sin(phi)};
  const Interval sgamma{1.0 - 0.3 * rho.hi, 1.0 - 0.3 * rho.lo};
  const double scDivisor = nq - 1.0 > kTiny ? nq - 1.0 : 1.0;
  const Interval sc{(sq.lo * nq - 1.0) / scDivisor, (sq.hi * nq - 1.0) / scDivisor};
  // D.4 takes the resultant |H| itself (the hypotenuse of the two
  // directions), at most the box's; two way it is taken a millionth larger,
  // for the road's rounding of the two forces. The hold grows with |N| and
  // the area.
  const double widen = box.oneWay ? 1.0 : 1.0 + 1e-6;
  const double h = box.hMax * widen;
  const double hold = box.nMin + (tanPhi > kTiny ? box.LeastArea() * c / tanPhi : 0.0);
  // |H| / hold is also at most |H| / |N| (c >= 0), whose largest over the box
  // (its slope, where known) goes with the variant's own |N|.
  const double perN = box.slope * widen;
  const double base = std::max(hold > 0 ? 1.0 - h / hold : 0.0, 1.0 - perN);
  if (!(base > 0)) return 0.0;
  // One way m is 2. Two way m = mb k^2 + ml (1 - k^2) with b/l <= 1: mb = 1
  // + 1/(1 + b/l) and ml = 1 + (b/l)/(1 + b/l), so m is at most 1 + 1/(1 +
  // b/l) at the box's least b/l (a hair less, for the road's rounding of
  // B'/L'). For 0 < base <= 1 base^m >= base^mMost and base^(m+1) >= base^(mMost+1).
  const double mMost = std::min(2.0, 1.0 + 1.0 / (1.0 + rho.lo * (1.0 - 1e-9)));
  const Interval iq{box.oneWay ? base * base : std::pow(base, mMost), 1.0};
  const Interval igamma{box.oneWay ? base * base * base : std::pow(base, mMost + 1.0), 1.0};
  auto icOf = [&](double i) { return tanPhi > kTiny ? i - (1.0 - i) / (nc * tanPhi) : i; };
  const Interval ic{icOf(iq.lo), icOf(iq.hi)};
  // gamma' b: gamma b above the water's reach, (gamma - 10) b + 10 |Dw| within it.
  auto gammaB = [&](double width) {
    return DrainedOverburden(soil.gamma, depth, waterAboveBase, 1000.0 * width).gammaBelow * width;
  };
  const Interval gb = KinkedLineRange(gammaB, b.lo, b.hi, -std::min(waterAboveBase, depth) / 1000.0);
  const double q = DrainedOverburden(soil.gamma, depth, waterAboveBase, 1000.0 * b.lo).q;
  const Interval cohesionTerm = Times(Times(Interval{c * nc, c * nc}, sc), ic);
  const Interval surcharge = Times(Times(Interval{q * nq, q * nq}, sq), iq);
  const Interval weight = Times(Times(Interval{0.5 * gb.lo * ngamma, 0.5 * gb.hi * ngamma}, sgamma), igamma);
  const double least = cohesionTerm.lo + surcharge.lo + weight.lo;
  return least > 0 ? least : 0.0;
}

double LeastBearingUndrainedD3(double cu, double gamma, const BearingBox& box, double depth) {
  if (!IsUsable(box) || cu < 0) return 0.0;
  // ic is 0.5 beyond the sliding resistance and never below 0.5 within it.
  double ic = 0.5;
  UndrainedLeastIc(cu, box, ic);
  const double least = UndrainedCohesionTerm(cu, box) * ic + UndrainedOverburden(gamma, depth).q;
  return least > 0 ? least : 0.0;
}

bool LinearBearingUndrainedD3(double cu, double gamma, const BearingBox& box, double depth, double& atZero,
                              double& perH) {
  if (!IsUsable(box) || !(cu > 0) || !(box.hMax > 0)) return false;
  // Beyond the least sliding resistance A'min cu i_c is at least 0.5, and
  // the chord up to that resistance ends at 0.5: the chord bounds i_c of
  // every |H| of the box. The 0.4 |N| limit must lie beyond the chord's
  // reach, or i_c could fall to 0.5 where the chord is above it.
  BearingBox within = box;
  within.hMax = std::min(box.hMax, box.LeastArea() * cu);
  double icAtMost = 0;
  if (!(within.hMax > 0) || !UndrainedLeastIc(cu, within, icAtMost)) return false;
  const double p = UndrainedCohesionTerm(cu, box);
  atZero = p + UndrainedOverburden(gamma, depth).q;
  perH = p * (1.0 - icAtMost) / within.hMax;
  return true;
}

bool UndrainedD3BearingLines(double cu, double gamma, const BearingBox& box, double depth, double hLeast, int pieces,
                             std::vector<BearingLine>& lines) {
  lines.clear();
  if (!IsUsable(box) || !(cu > 0) || !(box.hMax > 0) || pieces < 1) return false;
  const double strength = box.LeastArea() * cu;
  BearingBox within = box;
  within.hMax = std::min(box.hMax, strength);
  double icAtMost = 0;
  if (!(within.hMax > 0) || !UndrainedLeastIc(cu, within, icAtMost)) return false;
  const double from = std::max(hLeast, 0.0);
  if (!(from < within.hMax)) return false;
  const double p = UndrainedCohesionTerm(cu, box);
  const double q = UndrainedOverburden(gamma, depth).q;
  // The knots evenly in u = sqrt(1 - |H| / strength), |H| = strength (1 - u^2).
  const double u0 = std::sqrt(std::max(0.0, 1.0 - from / strength)), u1 = 2.0 * icAtMost - 1.0;
  double h0 = from, ic0 = UndrainedIc(from, strength);
  for (int j = 1; j <= pieces; ++j) {
    const double u = u0 + (u1 - u0) * j / pieces;
    const double h1 = j == pieces ? within.hMax : std::min(within.hMax, strength * (1.0 - u * u));
    const double ic1 = j == pieces ? icAtMost : UndrainedIc(h1, strength);
    if (!(h1 > h0)) continue;
    const double perH = p * (ic0 - ic1) / (h1 - h0);
    // Through the lower of the piece's two ends at each of them, a hair
    // lower still: rounding must not lift the line above a knot.
    const double atZero = std::min(q + p * ic0 + perH * h0, q + p * ic1 + perH * h1);
    lines.push_back({atZero - 1e-12 * (std::fabs(atZero) + 1.0), perH});
    h0 = h1, ic0 = ic1;
  }
  return !lines.empty();
}

bool UndrainedD3ShareLines(double cu, double gamma, double depth, double sLeast, double sMost, int pieces,
                           std::vector<BearingLine>& lines) {
  lines.clear();
  if (!(cu > 0) || !(sMost > 0) || !(sMost <= 1.0)) return false;
  // A metre's width, whose strength is cu: its |H| is s cu, and |N| large
  // enough that 0.4 |N| is not what limits it.
  BearingBox unit;
  unit.oneWay = true;
  unit.effBMin = unit.effBMax = 1000.0;
  unit.nMin = unit.nMax = 5.0 * cu;
  unit.hMax = sMost * cu;
  if (!UndrainedD3BearingLines(cu, gamma, unit, depth, std::max(sLeast, 0.0) * cu, pieces, lines)) return false;
  for (BearingLine& line : lines) line.perH *= cu;
  return true;
}

namespace {

// The line q' + P (a - b |H| / |H|max) of P = p (its pieces' a and b) as
// (P' + q') (rise - fall |H| / |H|max) for every P' within [p, pMax]: rise
// and fall at their worst over it (both monotone in P', so at one of its ends).
ForceFall FallOverShapes(double p, double pMax, double q, double a, double b) {
  auto rise = [&](double pp) { return (pp * a + q) / (pp + q); };
  auto fall = [&](double pp) { return pp * b / (pp + q); };
  return {std::min(rise(p), rise(pMax)), std::max(fall(p), fall(pMax))};
}

}  // namespace

bool UndrainedD3ForceFalls(double cu, double gamma, const BearingBox& box, double depth, int pieces,
                           std::vector<ForceFall>& falls) {
  falls.clear();
  double ic = 1.0;
  if (!IsUsable(box) || !(cu > 0) || !(box.hMax > 0) || !UndrainedLeastIc(cu, box, ic)) return false;
  const double p = UndrainedCohesionTerm(cu, box), q = UndrainedOverburden(gamma, depth).q;
  std::vector<BearingLine> lines;
  if (!(p > 0 && p + q > 0) || !UndrainedD3BearingLines(cu, gamma, box, depth, 0.0, pieces, lines)) return false;
  // P' lies within [p, pMax] (s_c of the box's shapes).
  const double pMax = (kPi + 2.0) * cu * (1.0 + 0.2 * ShapeRatio(box).hi);
  for (const BearingLine& line : lines) {
    // The line q + p (a - b h), a hair low already.
    falls.push_back(FallOverShapes(p, pMax, q, (line.atZero - q) / p, line.perH * box.hMax / p));
  }
  return true;
}

bool UndrainedD3ForceFallsOfPieces(double cu, double gamma, const BearingBox& box, double depth, int pieces, int first,
                                   int count, std::vector<ForceFall>& falls) {
  falls.clear();
  double ic = 1.0;
  if (!IsUsable(box) || !(cu > 0) || !(box.hMax > 0) || !UndrainedLeastIc(cu, box, ic)) return false;
  if (pieces < 1 || first < 0 || count < 1 || first + count > pieces) return false;
  const double p = UndrainedCohesionTerm(cu, box), q = UndrainedOverburden(gamma, depth).q;
  if (!(p > 0 && p + q > 0)) return false;
  const double strength = box.LeastArea() * cu;
  BearingBox within = box;
  within.hMax = std::min(box.hMax, strength);
  double icAtMost = 0;
  if (!(within.hMax > 0) || !UndrainedLeastIc(cu, within, icAtMost)) return false;
  const double pMax = (kPi + 2.0) * cu * (1.0 + 0.2 * ShapeRatio(box).hi);
  // The knots of UndrainedD3BearingLines from |H| = 0 (u = 1), worked out
  // in the same order, so that a piece's ends are the coarser polyline's knots.
  const double u0 = 1.0, u1 = 2.0 * icAtMost - 1.0;
  auto knot = [&](int j, double& h, double& icOf) {
    if (j == 0) {
      h = 0, icOf = UndrainedIc(0.0, strength);
    } else if (j == pieces) {
      h = within.hMax, icOf = icAtMost;
    } else {
      const double u = u0 + (u1 - u0) * j / pieces;
      h = std::min(within.hMax, strength * (1.0 - u * u)), icOf = UndrainedIc(h, strength);
    }
  };
  double h0 = 0, ic0 = 1;
  knot(first, h0, ic0);
  for (int j = first + 1; j <= first + count; ++j) {
    double h1 = 0, ic1 = 0;
    knot(j, h1, ic1);
    if (!(h1 > h0)) continue;
    const double perH = p * (ic0 - ic1) / (h1 - h0);
    const double atZero = std::min(q + p * ic0 + perH * h0, q + p * ic1 + perH * h1);
    // The line q + p (a - b h), a hair low as the coarser one's.
    falls.push_back(
        FallOverShapes(p, pMax, q, (atZero - 1e-12 * (std::fabs(atZero) + 1.0) - q) / p, perH * box.hMax / p));
    h0 = h1, ic0 = ic1;
  }
  return !falls.empty();
}

namespace {

// Janbu's N-gamma cells: 2^-12 of f wide, halved down to 2^-20.
constexpr int kJanbuCellLevel = 12;
constexpr int kJanbuFinestLevel = 20;
// The cells of the twins' moves: 2^-16 wide (finer for small f, see
// JanbuSandBound::CellWidth), so that a cell's own range of N_gamma (its
// slope times the width) stays far below a light row's effect.
constexpr int kJanbuMoveLevel = 16;
// The widening of every interval end per pass, for the formulas' rounding.
constexpr double kJanbuRounding = 1e-12;
// What the rounding of 1 - sqrt(1 - f^2) may add to beta0 at any f.
constexpr double kBeta0Rounding = 5e-8;
// How far the road's sums may put f and the capacity from the box's.
constexpr double kRoadRelative = 1e-5;

double Widening(double v) { return kJanbuRounding * (std::fabs(v) + 1.0); }

// The largest |dN_q/df| for f within [f0, f1] (f1 < 1), each factor of
// dN_q/df = dN_q/domega x domega/dbeta0 x dbeta0/df at its largest over the
// cell: |dN_q/domega| = ((Np - 1) sin omega + tan rho ((Np + 1) + (Np - 1)
// cos omega)) / 2 x exp((pi - omega) tan rho) (both terms >= 0 for omega
// within [0, pi), Np >= 1), domega/dbeta0 = 2 K / (1 + K^2 beta0^2) and
// dbeta0/df = (1 + beta0^2) / (2 sqrt(1 - f^2)) (beta0 = tan(asin(f) / 2));
// beta0 and omega rise with f, and beta0's range is widened by its rounding.
double JanbuNqSlope(const JanbuSandConstants& j, double f0, double f1) {
  if (!(f1 < 1.0)) return std::numeric_limits<double>::infinity();
  const double b0 = std::max(0.0, f0 / (1.0 + std::sqrt(1.0 - f0 * f0)) - kBeta0Rounding);
  const double b1 = f1 / (1.0 + std::sqrt(1.0 - f1 * f1)) + kBeta0Rounding;
  const double w0 = 2.0 * std::atan(j.k * b0), w1 = 2.0 * std::atan(j.k * b1);
  const double sinMost = w0 >= kPi / 2.0 ? std::sin(w0) : w1 <= kPi / 2.0 ? std::sin(w1) : 1.0;
  const double perOmega = ((j.np - 1.0) * sinMost + j.tr * ((j.np + 1.0) + (j.np - 1.0) * std::cos(w0))) / 2.0 *
                          std::exp((kPi - w0) * j.tr);
  const double perBeta = 2.0 * j.k / (1.0 + j.k * j.k * b0 * b0);
  const double perF = (1.0 + b1 * b1) / (2.0 * std::sqrt(1.0 - f1 * f1));
  const double slope = perOmega * perBeta * perF;
  return slope + Widening(slope);
}

// The largest f = |H| / (tan rho (|N| + a A')) of the box, widened for the
// road's sums (with a >= 0: |H|max over the least |N| and A', and at most
// the box's largest |H|/|N| over tan rho).
double JanbuSandFMax(const JanbuSand& soil, const BearingBox& box) {
  const double tr = soil.tanRho;
  const double fMax = std::min(box.hMax / (tr * (box.nMin + soil.attraction * box.LeastArea())), box.slope / tr);
  return fMax * (1.0 + kRoadRelative) + kJanbuRounding;
}

// gamma' b (b in mm) under the sand: linear pieces meeting where the water
// level lies b below the base.
Interval JanbuWeightRange(const JanbuSand& soil, double lo, double hi, double depth, double waterAboveBase) {
  auto gammaB = [&](double b) { return DrainedOverburden(soil.gamma, depth, waterAboveBase, b).gammaBelow * b; };
  return KinkedLineRange(gammaB, lo, hi, -std::min(waterAboveBase, depth));
}

}  // namespace

bool JanbuSandBound::ProveCell(double f0, double f1, int level, double& least, double& most, int splitTo) const {
  const JanbuSandConstants j = JanbuSandConstantsOf(m_tanRho);
  const double tr = m_tanRho;
  const double qLo = 1.0 - f1, qHi = 1.0 - f0;
  double rLo = 2.0 * qLo * tr, rHi = 2.0 * qHi * tr;
  rLo -= Widening(rLo);
  rHi += Widening(rHi);
  least = std::numeric_limits<double>::infinity();
  most = -std::numeric_limits<double>::infinity();
  bool proven = false;
  int stops = 0;
  for (int pass = 0; pass < kJanbuMaxPasses && qLo > 0 && !proven; ++pass) {
    const double dLo = rLo - tr, dHi = rHi - tr;
    // X rises with R and is positive at every R of the interval.
    if (!(1.0 + tr * dLo > 0)) break;
    const double xLo = JanbuX(j, dLo), xHi = JanbuX(j, dHi);
    if (!(xLo > Widening(xLo))) break;
    // The least and the largest next R, and the residual's range.
    const double wLo = JanbuW(j, qLo, JanbuInside(qLo, xHi)), wHi = JanbuW(j, qHi, JanbuInside(qHi, xLo));
    const double sMin = wLo - rHi - Widening(wLo) - Widening(rHi);
    const double sMax = wHi - rLo + Widening(wHi) + Widening(rLo);
    if (sMin <= kJanbuTolerance && sMax >= -kJanbuTolerance) {
      // Some f may stop here.
      ++stops;
      const double dMost = std::max(std::fabs(dLo), std::fabs(dHi));
      const double ngamma = JanbuNgamma(j, dMost, xLo, JanbuW(j, qLo, JanbuInside(qLo, xLo)));
      least = std::min(least, ngamma - Widening(ngamma));
      // At most with X W of the largest R and Q over the least 1 + d^2.
      const double dLeast = dLo <= 0 && dHi >= 0 ? 0.0 : std::min(std::fabs(dLo), std::fabs(dHi));
      const double upper = JanbuNgamma(j, dLeast, xHi, JanbuW(j, qHi, JanbuInside(qHi, xHi)));
      most = std::max(most, upper + Widening(upper));
    }
    proven = sMin >= -kJanbuTolerance && sMax <= kJanbuTolerance;
    rLo = wLo - Widening(wLo);
    rHi = wHi + Widening(wHi);
  }
  // A proven cell where f may stop at more than one pass is split where
  // asked: its halves often stop at one pass each, with narrower ranges.
  if (proven && (stops <= 1 || level >= splitTo)) return true;
  if (!proven && level >= std::max(kJanbuFinestLevel, splitTo + 2)) return false;
  const double mid = (f0 + f1) / 2.0;
  double first = 0, second = 0, firstMost = 0, secondMost = 0;
  if (!ProveCell(f0, mid, level + 1, first, firstMost, splitTo) ||
      !ProveCell(mid, f1, level + 1, second, secondMost, splitTo))
    return proven;
  least = std::min(first, second);
  most = std::max(firstMost, secondMost);
  return true;
}

bool JanbuSandBound::LeastNgamma(double fMax, double& ngamma) {
  if (!(fMax >= 0 && fMax < 1.0) || !(m_tanRho > 0)) return false;
  const double width = std::ldexp(1.0, -kJanbuCellLevel);
  const auto last = static_cast<size_t>(fMax / width);
  while (m_least.size() <= last) {
    const double i = static_cast<double>(m_least.size());
    double least = 0, most = 0;
    if (m_unproven || !ProveCell(i * width, (i + 1.0) * width, kJanbuCellLevel, least, most)) {
      // A cell without proof leaves every larger f without a bound.
      m_unproven = true;
      return false;
    }
    m_least.push_back(m_least.empty() ? least : std::min(m_least.back(), least));
  }
  ngamma = m_least[last];
  return true;
}

int JanbuSandBound::MoveLevel(double fMax) {
  // At most 2^12 cells of 2^-24 and 2^14 of 2^-20: proving one takes about
  // a microsecond, paid once per subsoil. The 2^-20 cells reach f = 2^-6,
  // where heavy walls on sand lie (f about 0.003 to 0.008): cells of 2^-16
  // there leave a step (1e-4 of ln q) that outweighs the light rows' effect.
  return fMax < std::ldexp(1.0, -12)  ? kJanbuMoveLevel + 8
         : fMax < std::ldexp(1.0, -6) ? kJanbuMoveLevel + 4
                                      : kJanbuMoveLevel;
}

double JanbuSandBound::CellWidth(double fMax) { return std::ldexp(1.0, -MoveLevel(fMax)); }

bool JanbuSandBound::MovesUpTo(double fMax, Moves& moves) {
  double ngamma = 0;
  if (!LeastNgamma(fMax, ngamma)) return false;
  const int level = MoveLevel(fMax);
  MoveTable& t = m_tables[(level - kJanbuMoveLevel) / 4];
  const double width = std::ldexp(1.0, -level);
  const auto last = static_cast<size_t>(fMax / width);
  const JanbuSandConstants j = JanbuSandConstantsOf(m_tanRho);
  if (t.moves.capacity() <= last) t.moves.reserve(std::max(last + 1, 2 * t.moves.capacity()));
  while (t.moves.size() <= last) {
    const double i = static_cast<double>(t.moves.size());
    double least = 0, most = 0;
    // Where f may stop at two passes the cell is split two levels down (the
    // residual may lie within a few 1e-5 of the tolerance over long
    // stretches of f, which cells a quarter as wide tell apart).
    if (t.unproven || !ProveCell(i * width, (i + 1.0) * width, level, least, most, level + 2)) {
      t.unproven = true;
      return false;
    }
    // See JanbuSandLogSlopes: P from two falls in a row (a single step where
    // the pass count changes is left to the step term), U decayed by P w per
    // cell, and the largest U of a later cell over the least L before it.
    Moves next = t.moves.empty() ? Moves{} : t.moves.back();
    next.most = std::max(next.most, most);
    if (t.moves.empty()) {
      t.decayedMost = most, t.leastBefore = least, t.lastFall = 0;
      t.decayedStep = next.step = most - least;
    } else {
      const double fall = t.lastLeast - least;
      if (t.moves.size() > 1) next.ngPerF = std::max(next.ngPerF, std::min(fall, t.lastFall) / width);
      t.lastFall = fall;
      t.decayedMost = std::max(most, t.decayedMost - next.ngPerF * width);
      t.decayedStep = std::max(t.decayedStep, t.decayedMost - least);
      t.risingStep = std::max(t.risingStep, most - t.leastBefore);
      t.leastBefore = std::min(t.leastBefore, least);
      next.step = std::max({t.decayedStep + next.ngPerF * width, t.risingStep, 0.0});
    }
    next.nqPerF = std::max(next.nqPerF, JanbuNqSlope(j, i * width, (i + 1.0) * width));
    t.moves.push_back(next);
    t.lastLeast = least;
  }
  moves = t.moves[last];
  return std::isfinite(moves.nqPerF);
}

size_t FallingConvexPolyline::PieceOf(double x) const {
  if (f.size() < 3 || !(x > f[1])) return 0;
  // Cell i of the grid, (i grid, (i + 1) grid], lies within one piece.
  const double cell = std::ceil(x / grid) - 1;
  if (cell < static_cast<double>(cellPiece.size())) return cellPiece[static_cast<size_t>(cell)];
  return f.size() - 2;
}

double FallingConvexPolyline::At(double x) const {
  if (!(x > 0)) return v.front();
  const size_t j = PieceOf(x);
  return v[j] + Slope(j) * (x - f[j]);
}

namespace {

// The greatest convex polyline at or below the points (x_i, y_i) = (i
// grid, y_i), y not rising (so neither does the polyline): the lower hull.
void LowerHull(const std::vector<double>& x, const std::vector<double>& y, double grid, FallingConvexPolyline& line) {
  line.f.clear(), line.v.clear();
  for (size_t i = 0; i < x.size(); ++i) {
    // The last vertex is dropped while it lies on or above the chord from the one before it to the new point.
    while (line.f.size() >= 2) {
      const size_t n = line.f.size();
      const double cross = (line.f[n - 1] - line.f[n - 2]) * (y[i] - line.v[n - 2]) -
                           (line.v[n - 1] - line.v[n - 2]) * (x[i] - line.f[n - 2]);
      if (cross > 0) break;
      line.f.pop_back(), line.v.pop_back();
    }
    line.f.push_back(x[i]), line.v.push_back(y[i]);
  }
  line.grid = grid;
  line.cellPiece.assign(x.size() - 1, 0);
  size_t piece = 0;
  for (size_t i = 0; i + 1 < x.size(); ++i) {
    while (line.f[piece + 1] < x[i + 1]) ++piece;
    line.cellPiece[i] = static_cast<unsigned>(piece);
  }
}

}  // namespace

bool JanbuSandBound::FactorPolylines(double fMax, const FallingConvexPolyline*& ngamma,
                                     const FallingConvexPolyline*& nq) {
  if (m_ngammaLine.f.size() >= 2 && m_ngammaLine.End() >= fMax) {
    ngamma = &m_ngammaLine, nq = &m_nqLine;
    return true;
  }
  // Drawn again up to twice as far as asked (at least 1/16), so that few asks draw them.
  const double width = std::ldexp(1.0, -kJanbuCellLevel);
  const double reach = std::min(std::max(2.0 * fMax, 0.0625), 1.0 - 2.0 * width);
  if (!(fMax < reach)) return false;
  double unused = 0;
  if (!LeastNgamma(reach, unused)) return false;
  const JanbuSandConstants j = JanbuSandConstantsOf(m_tanRho);
  const auto cells = static_cast<size_t>(reach / width) + 1;
  std::vector<double> x(cells + 1), yg(cells + 1), yq(cells + 1);
  for (size_t i = 0; i <= cells; ++i) {
    // Cell i's least values stand at its start; the end's point repeats the last cell's.
    const size_t cell = std::min(i, cells - 1);
    x[i] = static_cast<double>(i) * width;
    yg[i] = m_least[cell] - Widening(m_least[cell]);
    const double end = static_cast<double>(cell + 1) * width;
    const double beta0 = end / (1.0 + std::sqrt(1.0 - end * end)) + kBeta0Rounding;
    const double nqEnd = JanbuNq(j, 2.0 * std::atan(j.k * beta0));
    yq[i] = nqEnd - Widening(nqEnd);
  }
  LowerHull(x, yg, width, m_ngammaLine);
  LowerHull(x, yq, width, m_nqLine);
  ngamma = &m_ngammaLine, nq = &m_nqLine;
  return true;
}

namespace {

// The least capacity of loads whose f lies within [0, fMax] and whose
// gamma' b lies at or above gb (LeastBearingSandJanbu's rules).
double LeastSandCapacity(const JanbuSand& soil, const JanbuSandConstants& j, JanbuSandBound& bound, double fMax,
                         double gb, double q) {
  const double a = soil.attraction;
  // A load beyond the largest roughness, or at f = 1, fails or has no bound.
  if (!(fMax < 1.0 && fMax <= soil.maxRoughness)) return 0.0;
  double ngamma = 0;
  if (!bound.LeastNgamma(fMax, ngamma)) return 0.0;
  if (!(gb >= 0)) return 0.0;
  const double beta0 = fMax / (1.0 + std::sqrt(1.0 - fMax * fMax)) + kBeta0Rounding;
  const double nq = q + a >= 0 ? JanbuNq(j, 2.0 * std::atan(j.k * beta0)) : JanbuNq(j, 0.0);
  const double weight = gb * ngamma / 2000.0, surcharge = (q + a) * nq;
  const double least = weight + surcharge - a - kRoadRelative * (weight + std::fabs(surcharge) + a);
  return least > 0 ? least : 0.0;
}

}  // namespace

double LeastBearingSandJanbu(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box, double depth,
                             double waterAboveBase) {
  const double tr = soil.tanRho, a = soil.attraction;
  if (!IsUsable(box) || !(tr > 0) || a < 0 || bound.TanRho() != tr) return 0.0;
  double gb = JanbuWeightRange(soil, box.effBMin, box.effBMax, depth, waterAboveBase).lo;
  if (!box.oneWay) gb = std::min(gb, JanbuWeightRange(soil, box.effLMin, box.effLMax, depth, waterAboveBase).lo);
  const double q = DrainedOverburden(soil.gamma, depth, waterAboveBase, box.effBMin).q;
  return LeastSandCapacity(soil, JanbuSandConstantsOf(tr), bound, JanbuSandFMax(soil, box), gb, q);
}

bool JanbuSandSideLine(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box, int side, double force,
                       double slope, double depth, double waterAboveBase, int pieces, double& alpha, double& perH) {
  double beta = 0;
  const double tr = soil.tanRho, a = soil.attraction;
  if (box.oneWay || !IsUsable(box) || !(tr > 0) || a < 0 || bound.TanRho() != tr || pieces < 1) return false;
  const double fTop = std::min(force / (tr * (box.nMin + a * box.LeastArea())), slope / tr);
  if (!(fTop >= 0) || !std::isfinite(fTop)) return false;
  const double q = DrainedOverburden(soil.gamma, depth, waterAboveBase, box.effBMin).q;
  const double lo = side == 0 ? box.effBMin : box.effLMin, hi = side == 0 ? box.effBMax : box.effLMax;
  const double gb = JanbuWeightRange(soil, lo, hi, depth, waterAboveBase).lo;
  // g_k: 1/q's largest for f within (f_(k-1), f_k], the road's f widened as JanbuSandFMax does.
  const JanbuSandConstants j = JanbuSandConstantsOf(tr);
  alpha = perH = 0;
  for (int k = 1; k <= pieces; ++k) {
    const double f = fTop * k / pieces, before = fTop * (k - 1) / pieces;
    const double least = LeastSandCapacity(soil, j, bound, f * (1.0 + kRoadRelative) + kJanbuRounding, gb, q);
    if (!(least > 0)) return false;
    const double g = 1.0 / least * (1.0 + kRoadRelative);
    if (k == 1)
      alpha = g;
    else
      beta = std::max(beta, (g - alpha) / before * (1.0 + kRoadRelative));
  }
  perH = beta / tr * (1.0 + kRoadRelative);
  return std::isfinite(alpha) && std::isfinite(perH);
}

double LeastBearingSandJanbuSides(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box,
                                  const double force[2], const double slope[2], double depth, double waterAboveBase) {
  const double tr = soil.tanRho, a = soil.attraction;
  if (box.oneWay || !IsUsable(box) || !(tr > 0) || a < 0 || bound.TanRho() != tr) return 0.0;
  const double q = DrainedOverburden(soil.gamma, depth, waterAboveBase, box.effBMin).q;
  const JanbuSandConstants j = JanbuSandConstantsOf(tr);
  double least = std::numeric_limits<double>::infinity();
  for (int side = 0; side < 2; ++side) {
    BearingBox own = box;
    own.hMax = force[side], own.slope = slope[side];
    const double lo = side == 0 ? box.effBMin : box.effLMin, hi = side == 0 ? box.effBMax : box.effLMax;
    const double gb = JanbuWeightRange(soil, lo, hi, depth, waterAboveBase).lo;
    least = std::min(least, LeastSandCapacity(soil, j, bound, JanbuSandFMax(soil, own), gb, q));
  }
  return least;
}

namespace {

// D.4's slopes in t and, at a given t, in B' and L' (per m of q, as per mm
// relative to the least capacity).
void TakeDrainedD4TSlopes(double perT, double perB, double perL, double holdPerArea, double least,
                          BearingLogSlopes& slopes) {
  slopes.perT = perT / least;
  slopes.perBAtT = perB / 1000.0 / least;
  slopes.perLAtT = perL / 1000.0 / least;
  slopes.holdPerArea = holdPerArea;
}

}  // namespace

bool DrainedD4LogSlopes(const DrainedSoil& soil, const BearingBox& box, double depth, double waterAboveBase,
                        BearingLogSlopes& slopes) {
  if (!box.oneWay) return DrainedD4LogSlopesTwoWay(soil, box, depth, waterAboveBase, slopes);
  if (!IsUsable(box) || soil.cohesion < 0 || soil.tanPhi < 0 || soil.gamma < kWaterWeight) return false;
  const double least = LeastBearingDrainedD4(soil, box, depth, waterAboveBase);
  if (!(least > 0)) return false;
  const double tanPhi = soil.tanPhi, phi = std::atan(tanPhi), c = soil.cohesion;
  const double nq = std::exp(kPi * tanPhi) * std::pow(std::tan(kPi / 4.0 + phi / 2.0), 2);
  const double nc = tanPhi > kTiny ? (nq - 1.0) / tanPhi : kPi + 2.0;
  const double ngamma = 2.0 * (nq - 1.0) * tanPhi;
  const double bMin = box.effBMin / 1000.0, bMax = box.effBMax / 1000.0;
  const double perArea = tanPhi > kTiny ? c / tanPhi : 0.0;
  const double holdMin = box.nMin + bMin * perArea;
  if (!(holdMin > box.hMax)) return false;
  auto gammaB = [&](double width) {
    return DrainedOverburden(soil.gamma, depth, waterAboveBase, 1000.0 * width).gammaBelow * width;
  };
  const Interval gb = KinkedLineRange(gammaB, bMin, bMax, -std::min(waterAboveBase, depth) / 1000.0);
  const double q = DrainedOverburden(soil.gamma, depth, waterAboveBase, 1000.0 * bMin).q;
  const double icPerIq = 1.0 + (tanPhi > kTiny ? 1.0 / (nc * tanPhi) : 0.0);
  const double perT =
      2.0 * std::fabs(c * nc * icPerIq + q * nq) + 1.5 * std::max(std::fabs(gb.lo), std::fabs(gb.hi)) * ngamma;
  const double weightPerB = 0.5 * ngamma * std::max(std::fabs(soil.gamma), std::fabs(soil.gamma - kWaterWeight));
  slopes.perH = perT / holdMin / least;
  slopes.perN = perT * box.hMax / (holdMin * holdMin) / least;
  slopes.perB = (weightPerB + perT * box.hMax * perArea / (holdMin * holdMin)) / 1000.0 / least;
  TakeDrainedD4TSlopes(perT, weightPerB, 0.0, perArea, least, slopes);
  return true;
}

bool UndrainedD3LogSlopes(double cu, double gamma, const BearingBox& box, double depth, BearingLogSlopes& slopes) {
  if (!box.oneWay) return UndrainedD3LogSlopesTwoWay(cu, gamma, box, depth, slopes);
  if (!IsUsable(box) || !(cu > 0)) return false;
  const double strength = box.LeastArea() * cu;
  if (!(box.hMax < strength && box.hMax <= 0.4 * box.nMin)) return false;
  const double least = LeastBearingUndrainedD3(cu, gamma, box, depth);
  if (!(least > 0)) return false;
  const double perS = (kPi + 2.0) * cu / (4.0 * std::sqrt(1.0 - box.hMax / strength));
  const double bMin = box.effBMin / 1000.0;
  slopes.perH = perS / strength / least;
  slopes.perN = 0;
  slopes.perB = perS * box.hMax / (bMin * bMin * cu) / 1000.0 / least;
  return true;
}

namespace {

// What the one-way and the two-way slopes of Janbu's sand share: the box's
// least capacity, how fast q falls with f (perF), what it may rise by
// however little f moves (step), the least hold = tan rho (|N| + a A') and
// f's fall per unit of the hold's rise (perHold), and the largest N_gamma.
struct JanbuSandSlopeParts {
  double least = 0, perF = 0, step = 0, hold = 0, perHold = 0, ngammaMost = 0;
};

// How fast gamma' b rises with b (per mm) over b from `least` on: gamma
// where the water lies deeper than b below the base, gamma - 10 within its reach.
double JanbuWeightPerWidth(const JanbuSand& soil, double least, double depth, double waterAboveBase) {
  return least < -std::min(waterAboveBase, depth) ? soil.gamma : soil.gamma - kWaterWeight;
}

bool JanbuSandSlopePartsOf(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box, double depth,
                           double waterAboveBase, JanbuSandSlopeParts& p) {
  if (!(soil.gamma >= kWaterWeight)) return false;
  // Also proves every cell up to the box's fMax (and checks tan rho, a and the box).
  p.least = LeastBearingSandJanbu(soil, bound, box, depth, waterAboveBase);
  if (!(p.least > 0)) return false;
  const double tr = soil.tanRho, a = soil.attraction;
  const double fMax = JanbuSandFMax(soil, box);
  JanbuSandBound::Moves moves;
  if (!bound.MovesUpTo(fMax, moves)) return false;
  const double surcharge = DrainedOverburden(soil.gamma, depth, waterAboveBase, box.effBMin).q + a;
  if (!(surcharge >= 0)) return false;
  // Two-way each side is the b of its own direction's capacity.
  double weight = JanbuWeightRange(soil, box.effBMin, box.effBMax, depth, waterAboveBase).hi;
  if (!box.oneWay)
    weight = std::max(weight, JanbuWeightRange(soil, box.effLMin, box.effLMax, depth, waterAboveBase).hi);
  weight /= 2000.0;
  // q' - q per unit of f's fall, and what it may rise by however little f moves.
  p.perF = weight * moves.ngPerF + surcharge * moves.nqPerF;
  const double fRounding = 2.0 * kRoadRelative * fMax + 4.0 * kBeta0Rounding;
  p.step = weight * moves.step + p.perF * fRounding;
  // f = |H| / hold: its fall per unit of |H|'s fall is 1 / hold, per unit
  // of the hold's rise over tan rho |H| tan rho / hold^2, which is also at
  // most the box's slope over hold.
  p.hold = tr * (box.nMin + a * box.LeastArea());
  p.perHold = std::min(box.hMax * tr / (p.hold * p.hold), box.slope / p.hold);
  p.ngammaMost = moves.most;
  return true;
}

bool JanbuSandSlopesAreFinite(const BearingLogSlopes& s) {
  return std::isfinite(s.step) && std::isfinite(s.perH) && std::isfinite(s.perN) && std::isfinite(s.perB) &&
         std::isfinite(s.perL);
}

}  // namespace

bool JanbuSandLogSlopes(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box, double depth,
                        double waterAboveBase, BearingLogSlopes& slopes) {
  if (!box.oneWay) return JanbuSandLogSlopesTwoWay(soil, bound, box, depth, waterAboveBase, slopes);
  JanbuSandSlopeParts p;
  if (!JanbuSandSlopePartsOf(soil, bound, box, depth, waterAboveBase, p)) return false;
  const double pad = (1.0 + kRoadRelative) / p.least;
  slopes.step = p.step * pad;
  slopes.perH = p.perF / p.hold * pad;
  slopes.perN = p.perF * p.perHold * pad;
  // gamma' B' rises with B', and the hold with a B' / 1000.
  const double gbPerB = JanbuWeightPerWidth(soil, box.effBMin, depth, waterAboveBase);
  slopes.perB = (gbPerB * p.ngammaMost / 2000.0 + p.perF * p.perHold * soil.attraction / 1000.0) * pad;
  slopes.perL = 0;
  return JanbuSandSlopesAreFinite(slopes);
}

bool JanbuSandLogSlopesTwoWay(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box, double depth,
                              double waterAboveBase, BearingLogSlopes& slopes) {
  if (box.oneWay) return false;
  JanbuSandSlopeParts p;
  if (!JanbuSandSlopePartsOf(soil, bound, box, depth, waterAboveBase, p)) return false;
  const double pad = (1.0 + kRoadRelative) / p.least;
  slopes.step = p.step * pad;
  // A side's force min(|H|, sqrt(2) |H_side|) moves by at most sqrt(2)
  // times how far H moves; along one side it is |H| itself.
  slopes.perH = (box.hAlongOneSide ? 1.0 : std::sqrt(2.0)) * p.perF / p.hold * pad;
  slopes.perN = p.perF * p.perHold * pad;
  // Each side: gamma' b of its own direction, and the hold's a A' (A' in m2
  // rising by the other side's length per mm).
  const double perArea = p.perF * p.perHold * soil.attraction / 1e6;
  const double ng = p.ngammaMost / 2000.0;
  slopes.perB = (JanbuWeightPerWidth(soil, box.effBMin, depth, waterAboveBase) * ng + perArea * box.effLMax) * pad;
  slopes.perL = (JanbuWeightPerWidth(soil, box.effLMin, depth, waterAboveBase) * ng + perArea * box.effBMax) * pad;
  return JanbuSandSlopesAreFinite(slopes);
}

namespace {

// The sides of a two-way box as b (the smaller, m) and l (the larger, m),
// false where B' may pass L' within it (then either may be the smaller).
struct BoxSides {
  double bMin = 0, bMax = 0, lMin = 0, lMax = 0;
  bool bIsWidth = true;
};
bool SidesOf(const BearingBox& box, BoxSides& s) {
  if (box.effBMax <= box.effLMin) {
    s = {box.effBMin / 1000.0, box.effBMax / 1000.0, box.effLMin / 1000.0, box.effLMax / 1000.0, true};
    return true;
  }
  if (box.effLMax <= box.effBMin) {
    s = {box.effLMin / 1000.0, box.effLMax / 1000.0, box.effBMin / 1000.0, box.effBMax / 1000.0, false};
    return true;
  }
  return false;
}

// The slopes of b and l (per m of q) as per mm of B' and L' relative to q.
void TakeSideSlopes(const BoxSides& s, double perSmaller, double perLarger, double least, BearingLogSlopes& slopes) {
  const double perB = s.bIsWidth ? perSmaller : perLarger, perL = s.bIsWidth ? perLarger : perSmaller;
  slopes.perB = perB / 1000.0 / least;
  slopes.perL = perL / 1000.0 / least;
}

}  // namespace

bool DrainedD4LogSlopesTwoWay(const DrainedSoil& soil, const BearingBox& box, double depth, double waterAboveBase,
                              BearingLogSlopes& slopes) {
  BoxSides s;
  if (box.oneWay || !box.hAlongOneSide || !IsUsable(box) || !SidesOf(box, s) || soil.cohesion < 0 || soil.tanPhi < 0 ||
      soil.gamma < kWaterWeight)
    return false;
  const double least = LeastBearingDrainedD4(soil, box, depth, waterAboveBase);
  if (!(least > 0)) return false;
  const double tanPhi = soil.tanPhi, phi = std::atan(tanPhi), sinPhi = std::sin(phi), c = soil.cohesion;
  const double nq = std::exp(kPi * tanPhi) * std::pow(std::tan(kPi / 4.0 + phi / 2.0), 2);
  const double nc = tanPhi > kTiny ? (nq - 1.0) / tanPhi : kPi + 2.0;
  const double ngamma = 2.0 * (nq - 1.0) * tanPhi;
  const double rhoLo = s.bMin / s.lMax, rhoHi = s.bMax / s.lMin;
  const double sqMax = 1.0 + rhoHi * sinPhi, sgammaMax = 1.0 - 0.3 * rhoLo;
  const double scDivisor = nq - 1.0 > kTiny ? nq - 1.0 : 1.0;
  const double scMax = std::fabs(sqMax * nq - 1.0) / scDivisor;
  const double perArea = tanPhi > kTiny ? c / tanPhi : 0.0;
  const double holdMin = box.nMin + s.bMin * s.lMin * perArea;
  if (!(holdMin > box.hMax)) return false;
  auto gammaB = [&](double width) {
    return DrainedOverburden(soil.gamma, depth, waterAboveBase, 1000.0 * width).gammaBelow * width;
  };
  const Interval gb = KinkedLineRange(gammaB, s.bMin, s.bMax, -std::min(waterAboveBase, depth) / 1000.0);
  const double gbMax = std::max(std::fabs(gb.lo), std::fabs(gb.hi));
  const double q = DrainedOverburden(soil.gamma, depth, waterAboveBase, 1000.0 * s.bMin).q;
  const double icPerIq = 1.0 + (tanPhi > kTiny ? 1.0 / (nc * tanPhi) : 0.0);
  const double cohesion = std::fabs(c * nc * scMax * icPerIq), surcharge = std::fabs(q * nq * sqMax);
  const double weight = 0.5 * gbMax * ngamma * sgammaMax;
  const double perT = 2.0 * (cohesion + surcharge) + 3.0 * weight;
  const double lnT = -std::log(1.0 - box.hMax / holdMin);
  const double perRho = std::fabs(c * nc * sinPhi * nq / scDivisor) * icPerIq + std::fabs(q * nq) * sinPhi +
                        0.15 * gbMax * ngamma + (cohesion + surcharge + weight) * lnT / ((1.0 + rhoLo) * (1.0 + rhoLo));
  const double weightPerB =
      0.5 * ngamma * sgammaMax * std::max(std::fabs(soil.gamma), std::fabs(soil.gamma - kWaterWeight));
  const double perA = perT * box.hMax * perArea / (holdMin * holdMin);
  const double perSmaller = perRho / s.lMin + weightPerB + perA * s.lMax;
  const double perLarger = perRho * s.bMax / (s.lMin * s.lMin) + perA * s.bMax;
  TakeSideSlopes(s, perSmaller, perLarger, least, slopes);
  slopes.perH = perT / holdMin / least;
  slopes.perN = perT * box.hMax / (holdMin * holdMin) / least;
  // At a given t the area's term (hold's) drops out of the sides' slopes.
  const double smallerAtT = perRho / s.lMin + weightPerB, largerAtT = perRho * s.bMax / (s.lMin * s.lMin);
  TakeDrainedD4TSlopes(perT, s.bIsWidth ? smallerAtT : largerAtT, s.bIsWidth ? largerAtT : smallerAtT, perArea, least,
                       slopes);
  return true;
}

bool UndrainedD3LogSlopesTwoWay(double cu, double gamma, const BearingBox& box, double depth,
                                BearingLogSlopes& slopes) {
  BoxSides s;
  if (box.oneWay || !IsUsable(box) || !SidesOf(box, s) || !(cu > 0)) return false;
  const double strength = box.LeastArea() * cu;
  if (!(box.hMax < strength && box.hMax <= 0.4 * box.nMin)) return false;
  const double least = LeastBearingUndrainedD3(cu, gamma, box, depth);
  if (!(least > 0)) return false;
  const double scMax = 1.0 + 0.2 * s.bMax / s.lMin;
  const double perS = (kPi + 2.0) * cu * scMax / (4.0 * std::sqrt(1.0 - box.hMax / strength));
  const double areaMin = s.bMin * s.lMin;
  const double perA = perS * box.hMax / (areaMin * areaMin * cu);
  const double perSmaller = (kPi + 2.0) * cu * 0.2 / s.lMin + perA * s.lMax;
  const double perLarger = (kPi + 2.0) * cu * 0.2 * s.bMax / (s.lMin * s.lMin) + perA * s.bMax;
  TakeSideSlopes(s, perSmaller, perLarger, least, slopes);
  slopes.perH = perS / strength / least;
  slopes.perN = 0;
  return true;
}

double UndrainedD3ForceBelow(double cu, double gamma, const BearingBox& box, double depth, double capacity) {
  if (!IsUsable(box) || !(cu > 0)) return 0.0;
  const double icCap = (capacity - UndrainedOverburden(gamma, depth).q) / UndrainedCohesionTerm(cu, box);
  if (!(icCap > 0.5)) return std::numeric_limits<double>::infinity();
  if (!(icCap < 1.0)) return 0.0;
  const double root = 2.0 * icCap - 1.0, sFloor = 1.0 - root * root;
  // A little less, for the rounding of the same formula in the capacity.
  return std::min(sFloor * box.LeastArea() * cu, 0.4 * box.nMin) * (1.0 - 1e-9);
}
