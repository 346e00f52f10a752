/*
 * Turns a column load into shear along a control perimeter and checks each side as a slab strip.
 * The perimeter's line properties feed the stress plane, the plane gives the force on one side,
 * and that force goes into the strip check or the separate face check. The functions share no
 * state, so the caller carries each result to the next step and must use the properties of the
 * same perimeter throughout.
 */
#include "engine/slabs/punching_base.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Two passes, since the second moments need the finished centroid. izz sums squared z distances
// and ixx squared x distances: a 400 mm square gives 42.67e6 mm3 for both.
PunLineProperties PunComputeLineProperties(const PunPerimeter& p) {
  PunLineProperties r;
  double sx = 0, sz = 0;
  for (const PunPiece& s : p.pieces) {
    const double l = s.Length();
    r.length += l;
    sx += l * (s.x1 + s.x2) / 2;
    sz += l * (s.z1 + s.z2) / 2;
  }
  // An empty perimeter keeps its zeros, which avoids dividing by a zero length.
  if (r.length <= 0) return r;
  r.xc = sx / r.length;
  r.zc = sz / r.length;
  for (const PunPiece& s : p.pieces) {
    const double l = s.Length(), xm = (s.x1 + s.x2) / 2, zm = (s.z1 + s.z2) / 2;
    r.izz += l * ((s.z1 - s.z2) * (s.z1 - s.z2) / 12 + (zm - r.zc) * (zm - r.zc));
    r.ixx += l * ((s.x1 - s.x2) * (s.x1 - s.x2) / 12 + (xm - r.xc) * (xm - r.xc));
    // Simpson's rule over ends and midpoint, exact here because the product of two linear
    // distances is quadratic.
    r.ixz += l * ((s.z2 - r.zc) * (s.x2 - r.xc) + (s.z1 - r.zc) * (s.x1 - r.xc) + 4 * (xm - r.xc) * (zm - r.zc)) / 6;
  }
  return r;
}

int PunComputeStressPlane(const PunPerimeter& p, const PunLineProperties& props, const PunLoad& load, int n, int state,
                          double areaX, double areaZ, PunStressPlane& plane) {
  bool oblique = false;
  for (const PunPiece& s : p.pieces) oblique |= s.side == kPunOblique;
  const double a = oblique ? 2.0 : 1.0;
  if (p.SumDX() < 1.0 || p.SumDZ() < 1.0) return PUN_MSG_NO_PUNCHING;
  const double bx = p.ExtentX(), bz = p.ExtentZ();
  // The load's centroid: the centre of the perimeter's box.
  const double xq = (p.left + p.right) / 2, zq = (p.top + p.bottom) / 2;
  const double nN = 1000 * load.n;
  // kN/m2 times mm2 over 1000 gives N: 10 kN/m2 on 1000 x 1000 mm is 10 000 N.
  double q = load.q * bz * bx / (1000 * a);
  const double v = nN + q;
  if (v * nN < 0) q = -nN;
  plane = {};
  plane.p0 = v / props.length;
  if (state == 1) return 0;
  // Moments taken about the line's centroid, in Nmm. The divisor shrinks their share outwards: a
  // square perimeter keeps 1/2, 1/3 and 1/4 for n = 1, 2, 3.
  const double cz = (-1e6 * load.m2 - nN * props.zc - (props.zc - zq) * q) / (n + bx / bz);
  const double cx = (1e6 * load.m3 - nN * props.xc - (props.xc - xq) * q) / (n + bz / bx);
  const double h = props.ixz * props.ixz - props.izz * props.ixx;
  // A zero determinant, as for a straight line, cannot be solved for slopes, so the shear stays
  // uniform.
  if (h == 0) return 0;
  plane.px = (cz * props.ixz - cx * props.izz) / h;
  plane.pz = (cx * props.ixz - cz * props.ixx) / h;
  plane.p0 -= (areaX + props.xc) * plane.px + (areaZ + props.zc) * plane.pz;
  return 0;
}

double PunSideForce(const PunPerimeter& p, const PunStressPlane& plane, int side, double shift) {
  double largest = -1e300, smallest = 1e300, length = 0;
  bool any = false;
  for (const PunPiece& s : p.pieces) {
    if (s.side != side) continue;
    double x1 = s.x1, z1 = s.z1, x2 = s.x2, z2 = s.z2;
    if (shift > 0) {
      if (std::fabs(z2 - z1) < 1.0) {
        const double dir = x2 > x1 ? 1.0 : -1.0;
        x1 += dir * shift, x2 -= dir * shift;
      } else {
        const double dir = z2 > z1 ? 1.0 : -1.0;
        z1 += dir * shift, z2 -= dir * shift;
      }
    }
    const double a = plane.At(x1, z1), b = plane.At(x2, z2);
    const double v = std::fabs(a) >= std::fabs(b) ? a : b;
    largest = std::max(largest, v);
    smallest = std::min(smallest, v);
    // The full length counts even when the shift moved the points where the plane is read.
    length += s.Length();
    any = true;
  }
  if (!any) return 0;
  return (std::fabs(largest) >= std::fabs(smallest) ? largest : smallest) * length;
}

double PunBaseKv(double d) { return std::clamp(1.5 - d / 1000, 1.0, 1.4); }

PunBaseSideResult PunCheckPerimeterSide(double v, const PunBaseStrip& s, const PunBaseMaterial& mat, int type) {
  PunBaseSideResult r;
  const double b = s.width, d = s.d, ft = mat.ft;
  const double as = s.asPerMetre * b / 1000, am = s.meanAsPerMetre * b / 1000;
  const double ratio = am > 0 ? as / am : 0;
  const double ac = b * d;
  double asl = s.firstLayerPerMetre * b / 1000;
  bool room = true;
  if (asl < as) room = false, asl = as;
  // Beyond this area more bars add nothing, as a2 stops at ac; hence vmax is twice the capacity
  // without bars.
  if (ft > 0 && 100 * asl / ft > ac) asl = 0.01 * ft * ac;
  double a2 = ft > 0 ? std::min(100 * am / ft, ac) : ac;
  const double kv = PunBaseKv(d);
  const double base = 0.3 * ft / mat.gammaC;
  const double vc1 = base * kv * ac;
  double vc = base * (ac + a2) * kv;
  const double vmax = 2 * base * ac * kv;
  if (type > 0 && v > vc) {
    // Inverts the bar term of vc: with ratio 1, kv 1.3 and gammaC 1.5, a shortfall of 52 000 N
    // needs 2000 mm2.
    const double asReq = std::min(ratio * (v - vc1) * mat.gammaC / (30 * kv), asl);
    if (asReq > 0 && room) {
      r.asRequired = asReq / b * 1000;
      a2 = ft > 0 ? std::min(100 * asReq / ft, ac) : ac;
      vc = base * (ac + a2) * kv;
    }
  }
  double asw = 0, vs = 0;
  if (type == 2 && v > vc) {
    const double vcc = base * (ac + a2);
    const double alpha = s.linkAngle * kPi / 180;
    asw = (v - vcc) * mat.gammaS / (mat.fywk * std::sin(alpha));
    asw = std::max(asw, 0.2 * mat.tensile20 / mat.fywk * ac);
    // Recomputed from the final area, since the minimum may have raised it.
    vs = asw * std::sin(alpha) * mat.fywk / mat.gammaS;
  }
  r.forcePerLength = v / b;
  r.asw = asw;
  r.utilisation = type == 0 ? v / vc : v / (vs + vc);
  if (asw > 1.0)
    r.vc1 = vc / b, r.vc2 = vc * kv / b;
  else
    r.vc1 = vc / kv / b, r.vc2 = vc / b;
  r.minimum = 0.01 * ft * ac / b * 1000;
  r.vmax = vmax / b;
  r.width = b;
  r.aswPerMetre = asw / b * 1000;
  return r;
}

PunBaseSideResult PunCheckSideWithoutReinforcement(double v, const PunBaseStrip& s, const PunBaseMaterial& mat,
                                                   double linkAngle) {
  PunBaseSideResult r;
  double cot = linkAngle > 0 ? 1 / std::tan(linkAngle * kPi / 180) : 0.0;
  // Links at 45 degrees have cot 1 but count as 0.5, a factor of 1.5; angle 0 means no gain.
  cot = std::min(cot, 0.5);
  const double vmaxFace = s.width * 0.3 * mat.compressive / mat.gammaC * (1 + cot) * 0.9 * s.d;
  r.utilisation = v / vmaxFace;
  r.vmaxFace = vmaxFace / s.width;
  r.forcePerLength = v / s.width;
  r.width = s.width;
  return r;
}
