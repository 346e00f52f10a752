// Timing of the search over factor variants on a pad footing's soil check:
// a geotechnical combination of 15 rows whose favourable and unfavourable
// factors differ (32,768 variants), each variant checked on drained soil
// after EN 1997-1 D.4 with the footing's effective area and its utilisation
// kept as the worst over the variants.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "programs/footings/calculation/factor_variants.h"
#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/subsoil.h"

namespace {

struct CaseActions {
  double n, hB, hL, mB, mL;
};

class PadFootingSearch : public IFactorVariantTarget {
 public:
  PadFootingSearch(CGJordUnderRec& soil, std::vector<CaseActions> cases) : m_soil(soil), m_cases(std::move(cases)) {
    m_actions.width = 2400;
    m_actions.length = 3000;
    m_actions.depth = 1200;
  }
  bool AddLoad(bool, int row, double f) override {
    const CaseActions& c = m_cases[row];
    m_actions.n += f * c.n;
    m_actions.hB += f * c.hB;
    m_actions.hL += f * c.hL;
    m_actions.mB += f * c.mB;
    m_actions.mL += f * c.mL;
    return true;
  }
  bool EvaluateVariant() override {
    const FootingSoilResult r = m_soil.CheckFooting(m_actions, 6);
    worst = std::max(worst, r.utilisation);
    return true;
  }
  double worst = 0;

 private:
  CGJordUnderRec& m_soil;
  std::vector<CaseActions> m_cases;
  FootingSoilActions m_actions;
};

void BM_FactorVariantsPadFootingDrained15Rows(benchmark::State& state) {
  CGJordMatFaktRec factors;
  factors.SetAnnex(GEO_ANNEX_NORWEGIAN, 0);
  CGDrenerUnderRec soil;
  soil.SetFactorRecord(&factors);
  soil.m_weight = 19;
  soil.m_tanPhi = 0.7f;
  soil.m_cohesion = 2;
  std::vector<CaseActions> cases;
  std::vector<FactorVariantRow> rows;
  for (int i = 0; i < 15; ++i) {
    cases.push_back({-150.0 - 10 * i, 4.0 + i % 3, 2.0 - i % 2, 8.0 - i, 3.0 + i % 4});
    rows.push_back({true, i < 5 ? 0.9 : 0.0, i < 5 ? 1.2 : 1.5});
  }
  double worst = 0;
  for (auto _ : state) {
    PadFootingSearch search(soil, cases);
    RunFactorVariants(rows, {}, search);
    benchmark::DoNotOptimize(worst = search.worst);
  }
  state.counters["utilisation"] = worst;
}
BENCHMARK(BM_FactorVariantsPadFootingDrained15Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
