// The EN punching check driven with the numbers of its forms (column and
// slab sizes, edges, openings, depth, bars, links, loads, concrete and link
// steel) and with numbers nobody should type. Every computed value must be a
// number or the check's "not computed"; the check must end.
#include <cmath>
#include <vector>

#include "engine/slabs/punching_en.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvxfuzz::Initialize();
  return 0;
}

namespace {

PunSurface Surface(tvxfuzz::Numbers& n, double lo, double hi, double reach) {
  const bool circle = n.NextBool();
  const double x = n.Next(-reach, reach), z = n.Next(-reach, reach);
  if (circle) return PunSurface::Circle(n.Next(lo, hi), x, z);
  // One number per statement, so that an input means the same surface
  // whichever order a compiler works out a call's arguments in.
  const double width = n.Next(lo, hi);
  const double height = n.Next(lo, hi);
  return PunSurface::Rectangle(width, height, x, z);
}

void Check(const tvxfuzz::Numbers& n, const PunEnResult& r) {
  using tvxfuzz::RequireFiniteOr;
  const double values[] = {r.u0,
                           r.u1,
                           r.u1Reduced,
                           r.w1z,
                           r.w1x,
                           r.k,
                           r.beta,
                           r.d,
                           r.rhoPercent,
                           r.vEd0,
                           r.vEd,
                           r.vRdMax,
                           r.crushingRatio,
                           r.vRdc,
                           r.vRdcMax,
                           r.vs,
                           r.fywdEf,
                           r.aswPerArea,
                           r.sr,
                           r.aswPerPerimeter,
                           r.uOut,
                           r.rOut,
                           r.asXMax,
                           r.asZMax,
                           r.aswMinLeg,
                           r.radialSpacing};
  for (double v : values) RequireFiniteOr(n, v, kPunNotComputed, "a punching result");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvxfuzz::Numbers n(data, size);
  PunEnInput in;
  in.area = Surface(n, 100, 2000, 0);
  // Slab edges: none, or at a distance from the area's centre.
  auto edge = [&](double sign) { return n.NextBool() ? sign * n.Next(0, 5000) : sign * kPunNoEdge; };
  in.slab.left = edge(-1);
  in.slab.right = edge(1);
  in.slab.top = edge(-1);
  in.slab.bottom = edge(1);
  const int openings = n.NextInt(0, 3);
  for (int i = 0; i < openings && i < 8; ++i) in.openings.push_back(Surface(n, 50, 1500, 3000));
  in.d = n.Next(50, 1000);
  in.asX = n.Next(0, 10000);
  in.asZ = n.Next(0, 10000);
  in.reachableX = n.Next(0, 20000);
  in.reachableZ = n.Next(0, 20000);
  in.linkDiameter = n.Next(0, 25);
  in.linkAngle = n.Next(45, 90);
  in.formula = n.NextBool() ? 4 : 0;
  const int loads = n.NextInt(1, 4);
  for (int i = 0; i < loads && i < 8; ++i)
    in.loads.push_back({.n = n.Next(-20000, 20000),
                        .m2 = n.Next(-2000, 2000),
                        .m3 = n.Next(-2000, 2000),
                        .q = n.Next(0, 100),
                        .index = i});

  PunEnMaterial mat;
  const double fck = n.Next(12, 90);
  const double gammaC = n.Next(1.0, 1.8);
  mat.fckShear = mat.fck = fck;
  mat.cRdc = 0.18 / gammaC;
  mat.fywk = n.Next(400, 600);
  mat.gammaS = n.Next(1.0, 1.3);
  mat.punchingFactor = n.Next(1.0, 2.0);
  mat.vMin = [fck](double k) { return 0.035 * std::pow(k, 1.5) * std::sqrt(fck); };
  mat.vRdMax = [fck, gammaC](double, double, double, double) { return 0.4 * 0.6 * (1 - fck / 250) * fck / gammaC; };

  const PunEnOutcome out = PunCheckEn(in, mat);
  for (const PunEnResult& r : out.results) Check(n, r);
  return 0;
}
