// Timing of the EN punching check: an inner 400 x 400 column, d = 200 mm,
// C30/37, two openings within 6 d (one elongated), and a column force that
// needs shear links, so that the nine edge cases, the cuts, beta, the links
// and the search for u_out all run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/slabs/punching_en.h"

namespace {

PunEnMaterial C30() {
  PunEnMaterial m;
  m.cRdc = 0.12;
  m.fckShear = m.fck = 30;
  m.fywk = 500;
  m.gammaS = 1.15;
  m.punchingFactor = 1.5;
  m.vMin = [](double k) { return 0.035 * std::pow(k, 1.5) * std::sqrt(30.0); };
  m.vRdMax = [](double, double, double, double) { return 5.28; };
  return m;
}

PunEnInput Column() {
  PunEnInput in;
  in.area = PunSurface::Rectangle(400, 400);
  in.d = 200;
  in.asX = in.asZ = 1200;
  in.linkDiameter = 10;
  in.openings = {PunSurface::Rectangle(1500, 200, 1250, 0), PunSurface::Rectangle(300, 300, -700, -650)};
  in.loads = {{.n = 900, .m2 = 40, .m3 = -25}};
  return in;
}

void BM_EnCheckInnerColumnTwoOpeningsWithLinks(benchmark::State& state) {
  const PunEnInput in = Column();
  const PunEnMaterial mat = C30();
  PunEnOutcome out;
  for (auto _ : state) {
    out = PunCheckEn(in, mat);
    benchmark::DoNotOptimize(out.results.data());
  }
  // What the case needed: link perimeters and legs per perimeter.
  state.counters["perimeters"] = out.results.at(0).perimeters;
  state.counters["legs"] = out.results.at(0).legs;
}
BENCHMARK(BM_EnCheckInnerColumnTwoOpeningsWithLinks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
