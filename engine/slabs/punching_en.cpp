#include "engine/slabs/punching_en.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// vRd,c of (6.47) with its fixed exponent, raised to vmin and enhanced.
double ShearCapacity(const PunEnMaterial& mat, double k, double rho, double enhancement) {
  const double byBars = mat.cRdc * k * std::pow(100 * rho * mat.fckShear, 0.33333);
  const double vmin = mat.vMin ? mat.vMin(k) : 0.0;
  return std::max(byBars, vmin) * enhancement;
}

void CutAll(PunPerimeter& p, const PunSurface& area, const std::vector<PunSurface>& openings, double reach) {
  for (const PunSurface& o : openings) PunCutAtOpening(p, area, o, reach);
}

// Free distance from the area to the slab edge of a side assumed in the case.
double EdgeDistance(const PunEnInput& in, bool flag, int side) {
  if (!flag) return kPunNoEdge;
  const double gap = in.slab.Get(side) - PunEdgeCoordinate(in.area, side);
  return side == kPunOver || side == kPunLeft ? -gap : gap;
}

struct LoadCase {
  int kind = kPunInner;
  int direction = 0;
};

LoadCase ClassifyLoad(const PunLoad& load, PunEdgeFlags f, int formula) {
  const double t = std::max(0.01 * std::fabs(load.n), 0.05 * std::max(std::fabs(load.m2), std::fabs(load.m3)));
  const bool towardsX = (f.left && load.m3 > t) || (f.right && load.m3 < -t);
  const bool towardsZ = (f.under && load.m2 > t) || (f.over && load.m2 < -t);
  const bool pairX = f.left || f.right, pairZ = f.over || f.under;
  LoadCase c;
  if (formula == 4) return c;
  if (!pairX) {
    if (pairZ && towardsZ) c = {kPunEdge, 1};
  } else if (!pairZ) {
    if (towardsX) c = {kPunEdge, 3};
  } else if (towardsX && towardsZ) {
    c = {kPunCorner, 0};
  }
  return c;
}

// beta and the values it reads, by case.
void ComputeBeta(const PunEnInput& in, const PunPerimeter& kept, PunEdgeFlags f, const PunLoad& load, double vEd,
                 LoadCase c, PunEnResult& r) {
  const double x = in.area.x, z = in.area.z, u1 = r.u1;
  const double e2 = load.m2 / vEd * 1000, e3 = -load.m3 / vEd * 1000;
  const int sideX = f.SideX(), sideZ = f.SideZ();
  r.caseKind = c.kind;
  if (c.kind == kPunInner) {
    const double k1 = PunKFactor(in.area, 1, -1), k3 = PunKFactor(in.area, 3, -1);
    r.w1z = PunW1ForZ(kept, z);
    r.w1x = PunW1ForX(kept, x);
    const double betaZ = 1 + k1 * u1 * std::fabs(e3) / r.w1z;
    const double betaX = 1 + k3 * u1 * std::fabs(e2) / r.w1x;
    const double bx = kept.ExtentX(), bz = kept.ExtentZ();
    const double biaxial = 1 + 1.8 * std::sqrt((e2 / bx) * (e2 / bx) + (e3 / bz) * (e3 / bz));
    const double ratio = std::fabs(e3) > 0 ? std::fabs(e2 / e3) : 0.0;
    if (biaxial > betaZ && biaxial > betaX && std::fabs(e3) >= 0.01 * std::fabs(load.n) && ratio >= 0.05 &&
        ratio <= 20) {
      r.caseKind = kPunInnerBiaxial;
      r.direction = 0;
      r.k = std::max(k1, k3);
      r.beta = biaxial;
    } else if (betaZ > betaX) {
      r.direction = 1, r.k = k1, r.beta = betaZ;
    } else {
      r.direction = 3, r.k = k3, r.beta = betaX;
    }
    return;
  }
  if (c.kind == kPunEdge) {
    r.u1Reduced = PunEdgeReducedLength(kept, x, z, sideX, sideZ) - PunEdgeReduction(in.area, in.d, sideX, sideZ);
    r.direction = c.direction;
    if (c.direction == 1) {
      r.k = PunKFactor(in.area, 1, sideZ);
      r.w1z = PunW1ForZ(kept, z);
      r.beta = u1 / r.u1Reduced + r.k * u1 * std::fabs(e3) / r.w1z;
    } else {
      r.k = PunKFactor(in.area, 3, sideX);
      r.w1x = PunW1ForX(kept, x);
      r.beta = u1 / r.u1Reduced + r.k * u1 * std::fabs(e2) / r.w1x;
    }
    return;
  }
  r.direction = 0;
  r.u1Reduced = PunCornerReducedLength(kept, x, z, sideX, sideZ) - PunEdgeReduction(in.area, in.d, sideX, sideZ);
  r.beta = u1 / r.u1Reduced;
}

// Shear links by (6.52) and 9.4.3 where vEd exceeds vRd,c.
void DesignLinks(const PunEnInput& in, const std::vector<PunSurface>& openings, const PunEnMaterial& mat,
                 const PunEnRules& rules, const PunLoad& load, double distance, PunEdgeFlags f, double rho,
                 PunEnResult& r, unsigned& warnings) {
  const double d = in.d, u1 = r.u1;
  r.vs = r.vEd - 0.75 * r.vRdc;
  r.fywdEf = std::min(250 + 0.25 * d, mat.fywk / mat.gammaS);
  const double alpha = in.linkAngle * kPi / 180, sinA = std::sin(alpha), cosA = std::cos(alpha);
  const double leg = kPi * (in.linkDiameter / 2) * (in.linkDiameter / 2);
  r.sr = 0.75 * d;
  r.aswPerPerimeter = r.vs * u1 * r.sr / (1.5 * r.fywdEf * sinA);
  r.asXMax = in.asX * 0.02 / rho;
  r.asZMax = in.asZ * 0.02 / rho;
  // Legs per perimeter: enough for the tangential spacing of 1.5 d within the
  // basic control perimeter (rounded up), for Asw, and for rho_w,min (9.11).
  const int nA = static_cast<int>(std::ceil(u1 / (1.5 * d) - 1e-9));
  r.legsForArea = leg > 0 ? static_cast<int>(r.aswPerPerimeter / leg + 0.98) : kPunNotComputedInt;
  const double rhoWMin = 0.08 * std::sqrt(mat.fck) / mat.fywk;
  const double shape = 1.5 * sinA + cosA;
  const int nC = leg > 0 ? static_cast<int>(u1 * r.sr * rhoWMin / (leg * shape)) : 0;
  r.legs = std::max({nA, r.legsForArea, nC});
  double lOut = 0;
  PunFindOuterPerimeter(in, openings, load, distance, r.sr, r.vRdc * d / (1000 * r.beta), f, r.uOut, lOut);
  const double cx = PunWidthX(in.area), cz = PunWidthZ(in.area);
  const double a = std::min((d + cx) / 2, (d + cz) / 2);
  const double kd = mat.punchingFactor * d;
  const double span1 = lOut - a - kd;
  const double span2 = std::max(rules.ControlPerimeterDistance(d) + PunEdgeCoordinate(in.area, kPunRight),
                                rules.ControlPerimeterDistance(d) + PunEdgeCoordinate(in.area, kPunUnder)) -
                        a;
  const double span = std::max(span1, span2);
  // At least two perimeters, never farther apart than sr = 0.75 d.
  const int gaps = span > 0 ? static_cast<int>(std::ceil(span / r.sr - 1e-9)) : 1;
  r.perimeters = std::max(gaps, 1) + 1;
  r.radialSpacing = span > 0 ? span / (r.perimeters - 1) : r.sr;
  r.aswPerArea = r.legs * leg * 1000 / u1 * 1000 / r.radialSpacing;
  r.rOut = a + std::max(span, 0.0);
  r.legsOuter = static_cast<int>(std::ceil(r.uOut / (2 * d) - 1e-9));
  r.aswMinLeg = rhoWMin * r.radialSpacing * (u1 / r.legs) / shape;
  if (r.aswMinLeg > 0.99 * leg) warnings |= PUN_WARN_THIN_LINKS;
}

// u0, vEd,0 and the crushing check.
void CheckCrushing(const PunEnInput& in, const PunEnMaterial& mat, PunEdgeFlags f, const PunLoad& load,
                   PunEnResult& r, unsigned& warnings) {
  const double d = r.d, cx = PunWidthX(in.area), cz = PunWidthZ(in.area);
  const double minX = std::min(EdgeDistance(in, f.right, kPunRight), EdgeDistance(in, f.left, kPunLeft));
  const double minZ = std::min(EdgeDistance(in, f.over, kPunOver), EdgeDistance(in, f.under, kPunUnder));
  const bool nearX = std::max(cz, d) > minX, nearZ = std::max(cx, d) > minZ;
  // u0 of 6.4.5(3): at an edge the dimension along the edge counts whole and
  // the one across it at most 3 d in all: an edge of the X pair runs along z.
  if (nearX && nearZ)
    r.u0 = PunLoadedPerimeter(in.area, kPunCorner, 1, d);
  else if (nearX)
    r.u0 = PunLoadedPerimeter(in.area, kPunEdge, 3, d);
  else if (nearZ)
    r.u0 = PunLoadedPerimeter(in.area, kPunEdge, 1, d);
  else
    r.u0 = PunLoadedPerimeter(in.area, kPunInner, 0, d);
  const double n = std::fabs(load.n) < 1e-19 ? 1e-19 : load.n;
  r.vEd0 = std::fabs(n * r.beta) * 1000 / (r.u0 * d);
  r.vRdMax = mat.vRdMax ? mat.vRdMax(r.vRdc, r.u1, r.beta, r.u0) : kPunNotComputed;
  r.crushingRatio = r.vEd0 / r.vRdMax;
  if (r.crushingRatio > 1 + std::ldexp(1.0, -23)) warnings |= PUN_WARN_CRUSHING;
}

PunEnResult CheckLoad(const PunEnInput& in, const std::vector<PunSurface>& openings, const PunEnMaterial& mat,
                      const PunEnRules& rules, const PunPerimeter& kept, PunEdgeFlags f, double distance,
                      const PunLoad& load, unsigned& warnings) {
  PunEnResult r;
  const double d = in.d;
  r.u1 = kept.TotalLength();
  r.d = d;
  double vEdForce = rules.PunchingForce(load, kept);
  if (std::fabs(vEdForce) < 1e-19) vEdForce = 1e-19;
  ComputeBeta(in, kept, f, load, vEdForce, ClassifyLoad(load, f, in.formula), r);
  r.vEd = std::fabs(r.beta * vEdForce) * 1000 / (r.u1 * d);
  double asX = in.asX, asZ = in.asZ;
  double rho = std::min(std::sqrt(asX * asZ) / (1000 * d), 0.02);
  const double k = std::min(1 + std::sqrt(200 / d), 2.0);
  const double enhancement = rules.EnhancementFactor(distance, d);
  r.vRdc = ShearCapacity(mat, k, rho, enhancement);
  r.vRdcMax = ShearCapacity(mat, k, 0.02, enhancement);
  if (r.vEd > r.vRdc && r.vEd <= r.vRdcMax && rho > 0) {
    const double rhoRequired = std::pow(r.vEd / (mat.cRdc * k), 3) / (100 * mat.fckShear);
    if (std::sqrt(in.reachableX * in.reachableZ) / (1000 * d) >= rhoRequired) {
      asX *= rhoRequired / rho;
      asZ *= rhoRequired / rho;
      r.raisedAsX = asX, r.raisedAsZ = asZ;
      rho = std::min(std::sqrt(asX * asZ) / (1000 * d), 0.02);
      r.vRdc = ShearCapacity(mat, k, rho, enhancement);
    }
  }
  r.rhoPercent = rho * 100;
  if (r.vEd > r.vRdc) {
    PunEnInput raised = in;
    raised.asX = asX, raised.asZ = asZ;
    DesignLinks(raised, openings, mat, rules, load, distance, f, rho, r, warnings);
  }
  if (r.beta > 5.0) warnings |= PUN_WARN_LARGE_BETA;
  CheckCrushing(in, mat, f, load, r, warnings);
  return r;
}
}  // namespace

bool PunFindGoverningPerimeter(const PunEnInput& in, const std::vector<PunSurface>& openings, double distance,
                               PunPerimeter& kept, PunEdgeFlags& flags) {
  const double reach = 6.0 * in.d;
  double best = 1e19;
  int count = 0;
  PunPerimeter working;
  for (int e2 = 0; e2 < 2; ++e2)
    for (int e0 = 0; e0 < 2; ++e0)
      for (int e1 = 0; e1 < 2; ++e1)
        for (int e3 = 0; e3 < 2; ++e3) {
          if ((e2 && e0) || (e1 && e3)) continue;
          const PunEdgeFlags f{e2 != 0, e0 != 0, e1 != 0, e3 != 0};
          double length = PunBuildEnPerimeter(working, in.area, in.slab, distance, reach, f);
          if (length > 0) {
            CutAll(working, in.area, openings, reach);
            length = working.TotalLength();
          }
          if (length > 60.0 && length < best && distance > 60.0) {
            ++count;
            std::swap(working, kept);
            best = length;
            flags = f;
          }
        }
  return count > 0;
}

void PunFindOuterPerimeter(const PunEnInput& in, const std::vector<PunSurface>& openings, const PunLoad& load,
                           double distance, double sr, double factor, PunEdgeFlags flags, double& uOut,
                           double& lOut) {
  const double reach = 6.0 * in.d;
  PunPerimeter p;
  double l = distance, m = 0;
  for (int i = 0; i < 10000; ++i, l = distance + i * sr) {
    m = PunBuildEnPerimeter(p, in.area, in.slab, l, reach, flags);
    if (m > 0) {
      CutAll(p, in.area, openings, reach);
      m = p.TotalLength();
    }
    double v = load.n + load.q * p.ExtentX() * p.ExtentZ() / 1e6;
    if (p.pieces.empty()) v = load.n;
    if (v * load.n < 0) v = 0;
    // The magnitude: a column force of either sign needs the same perimeter.
    if (std::fabs(v) < m * factor || l > 9.0 * in.d) break;
  }
  uOut = m;
  lOut = l + std::min(PunEdgeCoordinate(in.area, kPunRight), PunEdgeCoordinate(in.area, kPunUnder));
}

PunEnOutcome PunCheckEn(const PunEnInput& in, const PunEnMaterial& mat, const PunEnRules& rules) {
  PunEnOutcome out;
  const double distance = rules.ControlPerimeterDistance(in.d);
  // Openings count with their elongated widths only during the check: the
  // caller's openings stay as entered.
  std::vector<PunSurface> openings = in.openings;
  for (PunSurface& o : openings) PunWidenElongatedOpening(o, 6.0 * in.d, in.area.x, in.area.z);
  if (!PunFindGoverningPerimeter(in, openings, distance, out.kept, out.flags)) {
    out.message = PUN_MSG_NO_PUNCHING;
    return out;
  }
  for (const PunLoad& load : in.loads) {
    unsigned raised = 0;
    out.results.push_back(CheckLoad(in, openings, mat, rules, out.kept, out.flags, distance, load, raised));
    out.results.back().warnings = raised;
    out.warnings |= raised;
  }
  return out;
}
