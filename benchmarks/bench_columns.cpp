// Time of the column section engine: the 21-point N-M diagram and one
// moment-capacity search of a 400 x 400 column of C30/37 with 4 + 4 Ø20,
// l0 = 3 m (second order, minimum eccentricity and imperfection included).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/concrete/material.h"
#include "engine/slabs/column_engine.h"

void tvx_strings_shared_link();

namespace {

// Both benchmarks build their own copy before the timed loop starts, so the setup below stays out
// of the measured time.
struct Column {
  Column() : laws(material) {
    tvx_strings_shared_link();
    material.CreateChildLists();
    material.StoreInt(5, CBMatEuroRec::colStrengthClass);
    material.SetNationalAnnex(BET_ANNEX_RECOMMENDED, 0);
    // The 400 x 400 size is repeated in the strips, the section values, both bar layers and
    // webWidth. Change them together, or the engine gets a section that contradicts itself.
    BetRectangleStrips(400, 400, section.section.strips);
    const BetSectionValues values = BetRectangleValues(400, 400);
    section.section.area = values.area;
    section.section.secondMoment = values.secondMoment;
    section.section.centroidLevel = values.centroidLevel;
    section.faceB = {BetFaceLayer(400, 50, 4, 20, true)};
    section.faceA = {BetFaceLayer(400, 50, 4, 20, false)};
    section.webWidth = 400;
    // Lengths are in millimetres, so the 3 m column is 3000.
    section.l0 = 3000;
  }

  // Must stay declared before laws: members are constructed in declaration order, and the
  // constructor of laws is passed this one.
  CBMatEuroRec material;
  BetMaterialLaws laws;
  BetColumnSection section;
};

void BM_ColumnNMDiagram(benchmark::State& state) {
  Column c;
  BetColumnEngine engine(c.material, c.laws, c.section);
  std::vector<BetColumnNMPoint> points;
  for (auto _ : state) {
    // SkipWithError does not leave the loop body, so the line after it still runs once.
    if (!engine.BuildNMDiagram(0.0f, points)) state.SkipWithError("diagram failed");
    benchmark::DoNotOptimize(points.data());
  }
}
BENCHMARK(BM_ColumnNMDiagram)->Unit(benchmark::kMicrosecond);

void BM_ColumnMomentCapacity(benchmark::State& state) {
  Column c;
  BetColumnEngine engine(c.material, c.laws, c.section);
  for (auto _ : state) {
    // Reset on each pass so that no result carries over into the next search.
    float m = 0;
    // Here a true result means failure, the reverse of BuildNMDiagram.
    if (engine.FindMomentCapacity(0.0f, -1.0e6f, 1.0f, m)) state.SkipWithError("search failed");
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_ColumnMomentCapacity)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
