#include "engine/slabs/punching_en.h"

#include <algorithm>
#include <cmath>

bool PunCount(double value, int& count) {
  if (!(value >= 0.0 && value < static_cast<double>(INT_MAX))) return false;
  count = static_cast<int>(value);
  return true;
}

namespace {
constexpr double kPi = 3.14159265358979323846;
// A perimeter narrower than this share of its length across an axis counts
// as a straight line along the other.
constexpr double kFlatPerimeter = 1e-9;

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

// An area whose kept perimeter runs to a slab edge is an edge or corner
// column whatever its moment and whatever the formula field says (EN 1992-1-1
// 6.4.3(4), (5)): the geometry decides. u1* carries the force even without a
// moment, so beta never falls below u1 / u1* as a moment shrinks.
LoadCase ClassifyLoad(PunEdgeFlags f) {
  const bool pairX = f.left || f.right, pairZ = f.over || f.under;
  if (pairX && pairZ) return {kPunCorner, 0};
  if (pairZ) return {kPunEdge, 1};
  if (pairX) return {kPunEdge, 3};
  return {};
}

// The share of the eccentricity in beta, k u1 |e| / W1: none without an
// eccentricity; false when a perimeter without extent across that axis (a
// straight line left by openings) would have to carry one.
bool EccentricityTerm(double k, double u1, double e, double w1, double extent, double& term) {
  term = 0;
  if (e == 0) return true;
  if (!(extent > kFlatPerimeter * u1) || !(w1 > 0)) return false;
  term = k * u1 * std::fabs(e) / w1;
  return true;
}

// Only an eccentricity this small (the rounding of moments that cancel) points
// nowhere: any outward moment a user can type turns an edge or corner column
// to (6.39), whose value with the column's own offset is reached at once.
constexpr double kOutwardEccentricity = 1e-3;  // mm

// EN 1992-1-1 6.4.3(4) and (5) Notes: where the eccentricity across a slab
// edge points out of the slab, (6.39) applies with u1 and W1 of the edge's
// perimeter, the eccentricity measured from the perimeter's centroid. The
// column's centre lies outside that centroid, so the load's lever is the
// moment's eccentricity plus that offset, and W1 = int |x - xc| dl is taken
// about the same line. Each eccentricity gives its (6.39) term k u1 e / W1
// (Table 6.1 at c1 / c2, c1 along it, about its own centroid line); two
// terms combine as (6.43) combines them, by the square root of their squares.
// The value stands where it exceeds the edge or corner rule r.beta holds
// (never below u1 / u1*). 0, or why it cannot be computed.
int OutwardBeta(const PunEnInput& in, const PunPerimeter& kept, PunEdgeFlags f, double e2, double e3, PunEnResult& r) {
  // Positive eccentricities point towards the assumed edges: right is +x, under +z.
  const int sideX = f.SideX(), sideZ = f.SideZ();
  const double signX = sideX == kPunRight ? 1 : sideX == kPunLeft ? -1 : 0;
  const double signZ = sideZ == kPunUnder ? 1 : sideZ == kPunOver ? -1 : 0;
  if (!(signX * e3 > kOutwardEccentricity) && !(signZ * e2 > kOutwardEccentricity)) return 0;
  const double u1 = r.u1;
  const double xc = PunCentroidX(kept, in.area.x), zc = PunCentroidZ(kept, in.area.z);
  // From the centroid lines: the column's own offset plus the moment's lever.
  const double eX = in.area.x - xc + e3, eZ = in.area.z - zc + e2;
  const double w1x = PunIntegrateAbsDistX(kept, xc), w1z = PunIntegrateAbsDistZ(kept, zc);
  const double kX = PunKFactor(in.area, 3, -1), kZ = PunKFactor(in.area, 1, -1);
  double termX = 0, termZ = 0;
  if (!EccentricityTerm(kX, u1, eX, w1x, kept.ExtentX(), termX) ||
      !EccentricityTerm(kZ, u1, eZ, w1z, kept.ExtentZ(), termZ))
    return PUN_MSG_STRAIGHT_PERIMETER;
  const double beta = 1 + std::sqrt(termX * termX + termZ * termZ);
  if (!(beta > r.beta)) return 0;
  r.beta = beta;
  r.outward = true;
  r.w1x = w1x, r.w1z = w1z;
  // The k of the larger term.
  r.k = termX >= termZ ? kX : kZ;
  r.direction = termX >= termZ ? 3 : 1;
  return 0;
}

// beta and the values it reads, by case; 0, or why beta cannot be computed.
int ComputeBeta(const PunEnInput& in, const PunPerimeter& kept, PunEdgeFlags f, const PunLoad& load, double vEd,
                LoadCase c, PunEnResult& r) {
  const double x = in.area.x, z = in.area.z, u1 = r.u1;
  const double e2 = load.m2 / vEd * 1000, e3 = -load.m3 / vEd * 1000;
  const double bx = kept.ExtentX(), bz = kept.ExtentZ();
  const int sideX = f.SideX(), sideZ = f.SideZ();
  r.caseKind = c.kind;
  if (c.kind == kPunInner) {
    // Each eccentricity with the k and W1 of its own direction (6.39, Table
    // 6.1): e2 (moment about X) lies along z, e3 (moment about Z) along x.
    const double k1 = PunKFactor(in.area, 1, -1), k3 = PunKFactor(in.area, 3, -1);
    r.w1z = PunW1ForZ(kept, z);
    r.w1x = PunW1ForX(kept, x);
    double termZ = 0, termX = 0;
    if (!EccentricityTerm(k1, u1, e2, r.w1z, bz, termZ) || !EccentricityTerm(k3, u1, e3, r.w1x, bx, termX))
      return PUN_MSG_STRAIGHT_PERIMETER;
    const double betaZ = 1 + termZ, betaX = 1 + termX;
    // (6.43): each eccentricity over the perimeter's extent along it; both
    // extents are positive wherever their eccentricity is not 0.
    const double ex = e3 == 0 ? 0.0 : e3 / bx, ez = e2 == 0 ? 0.0 : e2 / bz;
    const double biaxial = 1 + 1.8 * std::sqrt(ex * ex + ez * ez);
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
    return 0;
  }
  if (c.kind == kPunEdge) {
    r.u1Reduced = PunEdgeReducedLength(kept, x, z, sideX, sideZ) - PunEdgeReduction(in.area, in.d, sideX, sideZ);
    r.direction = c.direction;
    // (6.44): the eccentricity parallel to the edge with its own W1 and the
    // k of Table 6.1 at c1 / 2 c2, c1 along that eccentricity. An edge of
    // the Z pair runs along x, so its parallel eccentricity is e3.
    double term = 0;
    if (c.direction == 1) {
      r.k = PunKFactor(in.area, 3, sideZ);
      r.w1x = PunW1ForX(kept, x);
      if (!EccentricityTerm(r.k, u1, e3, r.w1x, bx, term)) return PUN_MSG_STRAIGHT_PERIMETER;
    } else {
      r.k = PunKFactor(in.area, 1, sideX);
      r.w1z = PunW1ForZ(kept, z);
      if (!EccentricityTerm(r.k, u1, e2, r.w1z, bz, term)) return PUN_MSG_STRAIGHT_PERIMETER;
    }
    if (!(r.u1Reduced > 0)) return PUN_MSG_REDUCED_PERIMETER;
    r.beta = u1 / r.u1Reduced + term;
    return OutwardBeta(in, kept, f, e2, e3, r);
  }
  r.direction = 0;
  r.u1Reduced = PunCornerReducedLength(kept, x, z, sideX, sideZ) - PunEdgeReduction(in.area, in.d, sideX, sideZ);
  if (!(r.u1Reduced > 0)) return PUN_MSG_REDUCED_PERIMETER;
  r.beta = u1 / r.u1Reduced;
  return OutwardBeta(in, kept, f, e2, e3, r);
}

// Shear links by (6.52) and 9.4.3 where vEd exceeds vRd,c; 0, or why some
// values were not computed.
int DesignLinks(const PunEnInput& in, const std::vector<PunSurface>& openings, const PunEnMaterial& mat,
                const PunEnRules& rules, const PunLoad& load, double distance, PunEdgeFlags f, double rho,
                PunEnResult& r, unsigned& warnings) {
  const double d = in.d, u1 = r.u1;
  int message = 0;
  r.vs = r.vEd - 0.75 * r.vRdc;
  r.fywdEf = std::min(250 + 0.25 * d, mat.fywk / mat.gammaS);
  const double alpha = in.linkAngle * kPi / 180, sinA = std::sin(alpha), cosA = std::cos(alpha);
  const double leg = kPi * (in.linkDiameter / 2) * (in.linkDiameter / 2);
  r.sr = 0.75 * d;
  // Bar areas that bring rho_l to 0.02 exist only where both directions have bars.
  if (rho > 0) {
    r.asXMax = in.asX * 0.02 / rho;
    r.asZMax = in.asZ * 0.02 / rho;
  } else {
    message = PUN_MSG_NO_BARS_IN_DIRECTION;
  }
  // Legs per perimeter: enough for the tangential spacing of 1.5 d within the
  // basic control perimeter (rounded up), for Asw, and for rho_w,min (9.11).
  // Links that lie flat or have no area give no count.
  const double rhoWMin = 0.08 * std::sqrt(mat.fck) / mat.fywk;
  const double shape = 1.5 * sinA + cosA;
  const double asw = r.vs * u1 * r.sr / (1.5 * r.fywdEf * sinA);
  int nA = 0, nC = 0;
  const bool counted = leg > 0 && sinA > 0 && shape > 0 && std::isfinite(asw) &&
                       PunCount(std::ceil(u1 / (1.5 * d) - 1e-9), nA) && PunCount(asw / leg + 0.98, r.legsForArea) &&
                       PunCount(u1 * r.sr * rhoWMin / (leg * shape), nC);
  if (!counted) {
    r.legsForArea = kPunNotComputedInt;
    return PUN_MSG_LINKS_NOT_COMPUTED;
  }
  r.aswPerPerimeter = asw;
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
  int gaps = 1;
  if (span > 0 && !PunCount(std::ceil(span / r.sr - 1e-9), gaps)) return PUN_MSG_LINKS_NOT_COMPUTED;
  r.perimeters = std::max(gaps, 1) + 1;
  r.radialSpacing = span > 0 ? span / (r.perimeters - 1) : r.sr;
  r.aswPerArea = r.legs * leg * 1000 / u1 * 1000 / r.radialSpacing;
  r.rOut = a + std::max(span, 0.0);
  if (!PunCount(std::ceil(r.uOut / (2 * d) - 1e-9), r.legsOuter)) r.legsOuter = kPunNotComputedInt;
  r.aswMinLeg = rhoWMin * r.radialSpacing * (u1 / r.legs) / shape;
  if (r.aswMinLeg > 0.99 * leg) warnings |= PUN_WARN_THIN_LINKS;
  return message;
}

// u0 of 6.4.5(3): at an edge the dimension along the edge counts whole and
// the one across it at most 3 d in all: an edge of the X pair runs along z.
double LoadedPerimeter(const PunEnInput& in, PunEdgeFlags f, double d) {
  const double cx = PunWidthX(in.area), cz = PunWidthZ(in.area);
  const double minX = std::min(EdgeDistance(in, f.right, kPunRight), EdgeDistance(in, f.left, kPunLeft));
  const double minZ = std::min(EdgeDistance(in, f.over, kPunOver), EdgeDistance(in, f.under, kPunUnder));
  const bool nearX = std::max(cz, d) > minX, nearZ = std::max(cx, d) > minZ;
  if (nearX && nearZ) return PunLoadedPerimeter(in.area, kPunCorner, 1, d);
  if (nearX) return PunLoadedPerimeter(in.area, kPunEdge, 3, d);
  if (nearZ) return PunLoadedPerimeter(in.area, kPunEdge, 1, d);
  return PunLoadedPerimeter(in.area, kPunInner, 0, d);
}

// vEd,0 at u0 and the crushing check.
void CheckCrushing(const PunEnMaterial& mat, const PunLoad& load, PunEnResult& r, unsigned& warnings) {
  const double n = std::fabs(load.n) < 1e-19 ? 1e-19 : load.n;
  r.vEd0 = std::fabs(n * r.beta) * 1000 / (r.u0 * r.d);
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
  r.u0 = LoadedPerimeter(in, f, d);
  double vEdForce = rules.PunchingForce(load, kept);
  if (std::fabs(vEdForce) < 1e-19) vEdForce = 1e-19;
  r.message = ComputeBeta(in, kept, f, load, vEdForce, ClassifyLoad(f), r);
  double asX = in.asX, asZ = in.asZ;
  double rho = std::min(std::sqrt(asX * asZ) / (1000 * d), 0.02);
  const double k = std::min(1 + std::sqrt(200 / d), 2.0);
  const double enhancement = rules.EnhancementFactor(distance, d);
  r.vRdc = ShearCapacity(mat, k, rho, enhancement);
  r.vRdcMax = ShearCapacity(mat, k, 0.02, enhancement);
  r.rhoPercent = rho * 100;
  // Without beta nothing that carries it is computed: vEd, the links, vEd,0.
  if (r.message) {
    r.beta = kPunNotComputed;
    return r;
  }
  r.vEd = std::fabs(r.beta * vEdForce) * 1000 / (r.u1 * d);
  if (r.vEd > r.vRdc && r.vEd <= r.vRdcMax && rho > 0) {
    const double rhoRequired = std::pow(r.vEd / (mat.cRdc * k), 3) / (100 * mat.fckShear);
    if (std::sqrt(in.reachableX * in.reachableZ) / (1000 * d) >= rhoRequired) {
      asX *= rhoRequired / rho;
      asZ *= rhoRequired / rho;
      r.raisedAsX = asX, r.raisedAsZ = asZ;
      rho = std::min(std::sqrt(asX * asZ) / (1000 * d), 0.02);
      r.vRdc = ShearCapacity(mat, k, rho, enhancement);
      r.rhoPercent = rho * 100;
    }
  }
  if (r.vEd > r.vRdc) {
    PunEnInput raised = in;
    raised.asX = asX, raised.asZ = asZ;
    r.message = DesignLinks(raised, openings, mat, rules, load, distance, f, rho, r, warnings);
  }
  if (r.beta > 5.0) warnings |= PUN_WARN_LARGE_BETA;
  CheckCrushing(mat, load, r, warnings);
  return r;
}
}  // namespace

bool PunFindGoverningPerimeter(const PunEnInput& in, const std::vector<PunSurface>& openings, double distance,
                               PunPerimeter& kept, PunEdgeFlags& flags) {
  const double reach = 6.0 * in.d;
  double best = 1e19;
  int count = 0;
  PunPerimeter working;
  if (in.closedWhereItFits) {
    const double length = PunBuildEnPerimeter(working, in.area, in.slab, distance, reach, PunEdgeFlags{});
    if (length > 0) CutAll(working, in.area, openings, reach);
    if (length > 0 && working.TotalLength() > 60.0 && distance > 60.0) {
      std::swap(working, kept);
      flags = PunEdgeFlags{};
      return true;
    }
  }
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
                           double distance, double sr, double factor, PunEdgeFlags flags, double& uOut, double& lOut) {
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

int PunFormulaNote(int formula, PunEdgeFlags flags) {
  if (formula == kPunFormulaInner && flags.Any()) return PUN_MSG_CHECKED_AS_EDGE;
  if (formula == kPunFormulaEdgeOrCorner && !flags.Any()) return PUN_MSG_CHECKED_AS_INNER;
  return 0;
}

bool PunNoteIsInformation(int note) { return note == PUN_MSG_CHECKED_AS_EDGE || note == PUN_MSG_CHECKED_AS_INNER; }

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
  if (const int note = PunFormulaNote(in.formula, out.flags)) out.notes.push_back(note);
  for (const PunLoad& load : in.loads) {
    unsigned raised = 0;
    out.results.push_back(CheckLoad(in, openings, mat, rules, out.kept, out.flags, distance, load, raised));
    out.results.back().warnings = raised;
    out.warnings |= raised;
    const int note = out.results.back().message;
    if (note && std::find(out.notes.begin(), out.notes.end(), note) == out.notes.end()) out.notes.push_back(note);
  }
  return out;
}
