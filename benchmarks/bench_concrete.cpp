// Time of the concrete section engine's inner loop: one strain state and one
// moment capacity of a 300 x 600 rectangle of C30/37 with 3 Ø20 at the bottom.
#include <benchmark/benchmark.h>

#include <numbers>

#include "engine/concrete/material.h"
#include "engine/concrete/strain_solver.h"

void tvx_strings_shared_link();

namespace {

struct Section {
  Section() : laws(material) {
    tvx_strings_shared_link();
    material.CreateChildLists();
    material.StoreInt(5, CBMatEuroRec::colStrengthClass);
    material.SetNationalAnnex(BET_ANNEX_RECOMMENDED, 0);
    BetRectangleStrips(300, 600, section.strips);
    const BetSectionValues values = BetRectangleValues(300, 600);
    section.area = values.area;
    section.secondMoment = values.secondMoment;
    section.centroidLevel = values.centroidLevel;
    bottom.push_back({.level = 50, .edgeDistance = 50, .area = static_cast<float>(3 * std::numbers::pi * 100)});
  }
  BetSolverBinding Bind() { return {.laws = &laws, .section = &section, .bottom = &bottom}; }

  CBMatEuroRec material;
  BetMaterialLaws laws;
  BetSolverSection section;
  BetSolverLayers bottom;
};

void BM_StrainState(benchmark::State& state) {
  Section s;
  CBTToynTvxRec solver;
  for (auto _ : state) {
    const int status = BetComputeStrainState(solver, s.Bind(), -50e6f, -20e6f, false, 2.0f, 0.0f);
    if (status) state.SkipWithError("strain state failed");
    benchmark::DoNotOptimize(solver.GetCurvatureValue());
  }
}
BENCHMARK(BM_StrainState);

void BM_MomentCapacity(benchmark::State& state) {
  Section s;
  CBTToynTvxRec solver;
  for (auto _ : state) {
    float mrd = 0;
    unsigned warnings = 0;
    if (BetComputeMomentCapacity(solver, s.Bind(), -1e6f, mrd, warnings)) state.SkipWithError("capacity failed");
    benchmark::DoNotOptimize(mrd);
  }
}
BENCHMARK(BM_MomentCapacity);

}  // namespace

BENCHMARK_MAIN();
