// The search over factor variants of the pad's combinations through the
// document's own calculation: it keeps the worst of every variant, and a
// Cancel of the progress dialog ends it with the user's input untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "engine/geotechnics/variant_bound_math.h"
#include "framework/records/program_document.h"
#include "platform/core/services.h"
#include "programs/footings/calculation/factor_variants.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/calculation/wall_design.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footings_root.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

// A load case at the column top: vertical (kN, down), moment and horizontal
// force in X, moment about X (kNm, kN).
using LoadCase = std::array<float, 4>;
// A row's gamma min and gamma max.
using Factors = std::pair<float, float>;

struct Pad {
  designfix::Document d;
  CKombGeoRec* capacity = nullptr;
  CKombGeoRec* bearing = nullptr;
};

CKombGeoRec* AddCombination(Pad& p, int type, const char* name, const std::vector<CLastGeoRec*>& cases,
                            const std::vector<Factors>& factors) {
  auto* c =
      DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(p.d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  c->StoreInt(type, CKombTvxRec::colType);
  c->StoreString(name, CKombTvxRec::colName);
  for (size_t i = 0; i < cases.size(); ++i) {
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(cases[i], CEnkKombTvxRec::colLoadCase);
    row->StoreFloat(factors[i].second, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(factors[i].first, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
  }
  return c;
}

// The test pad (2000 x 3000 x 500, bottom bars both ways) with a capacity
// (STR) and a bearing (GEO) combination of the same rows.
void BuildPad(Pad& p, const std::vector<LoadCase>& loads, const std::vector<Factors>& factors) {
  p.d.SetTestPad();
  p.d.AddTestBottomBars();
  std::vector<CLastGeoRec*> cases;
  for (const LoadCase& l : loads) {
    auto* c = DynamicDowncast<CLastFundRec>(
        CTvxRecordList::GetAt(p.d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("Last " + std::to_string(cases.size() + 1), CLastTvxRec::colName);
    c->StoreFloat(l[0], CLastGeoRec::colVertical);
    c->StoreFloat(l[1], CLastGeoRec::colMoment);
    c->StoreFloat(l[2], CLastGeoRec::colHorizontal);
    c->StoreFloat(l[3], CLastFundRec::colMomentX);
    cases.push_back(c);
  }
  p.capacity = AddCombination(p, GEO_COMBINATION_STR, "Brudd", cases, factors);
  p.bearing = AddCombination(p, GEO_COMBINATION_GEO, "Grunnbrudd", cases, factors);
  CRarovaBerRec* options = p.d.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[CRarovaBerRec::colBearing] = 1;
  options->m_options[CRarovaBerRec::colCapacity] = 1;
  options->m_mode = GEO_MODE_CHECK;
}

// What the run keeps: the bearing record's worst utilisation, pressure and
// sliding, the capacity combination's largest pressure, and per section of
// the four footing strips the capacity combination's largest and smallest M
// and V.
struct Kept {
  int state = 0;
  std::vector<double> record;
  std::vector<double> sections;
};

Kept Calculate(const std::vector<LoadCase>& loads, const std::vector<Factors>& factors) {
  Pad p;
  BuildPad(p, loads, factors);
  tvxtest::AnyMessageBox boxes;
  Kept k;
  k.state = p.d.doc.RunCalculation();
  CRarovaProblem* problem = p.d.Problem();
  auto* bearing = DynamicDowncast<CStabilToveisRec>(problem->FindCombinationRecord(p.bearing));
  auto* capacity = DynamicDowncast<CStabilToveisRec>(problem->FindCombinationRecord(p.capacity));
  if (!bearing || !capacity) return k;
  for (int c : {CStabilEnveisRec::colBearing, CStabilEnveisRec::colPressure, CStabilEnveisRec::colSliding})
    k.record.push_back(bearing->Value(c));
  k.record.push_back(capacity->Value(CStabilEnveisRec::colPressure));
  for (int m = 0; m < 4; ++m)
    for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(problem->GetMember(m)->GetSections())) {
      CTvxRecordList** slot = section->GetListSlot(TEK_LIST_COMBINATION_SECTION_FORCES);
      for (CKombSnittGeoRec* e : TvxRecordsOf<CKombSnittGeoRec>(slot ? *slot : nullptr))
        if (e->GetOwner() == p.capacity)
          for (int column : {1, 4, 7, 9}) k.sections.push_back(e->Value(column));
    }
  return k;
}

void ExpectClose(const std::vector<double>& got, const std::vector<double>& want, unsigned seed) {
  ASSERT_EQ(got.size(), want.size()) << "seed " << seed;
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-5 * std::max(1.0, std::fabs(want[i]))) << "seed " << seed << " value " << i;
}

// A table of random pads (seeded), each calculated once with its rows'
// two factors and once per variant as a document of its own whose rows have
// one factor each (gamma min = gamma max). The search keeps the worst
// bearing utilisation, pressures and sliding of all variants; the capacity
// combination's sections are superposed with the ground pressure of its
// worst variant (the largest pressure), as that variant's own document has them.
TEST(FactorSearch, KeepsTheWorstOfEveryVariantCalculatedAlone) {
  const float minima[3] = {0.0f, 0.9f, 1.0f}, maxima[3] = {1.1f, 1.3f, 1.5f};
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const int k = 2 + static_cast<int>(seed % 2);
    std::vector<LoadCase> loads;
    std::vector<Factors> factors;
    for (int i = 0; i < k; ++i) {
      loads.push_back({uniform(100, 500), uniform(-60, 60), uniform(-20, 20), uniform(-60, 60)});
      factors.emplace_back(minima[random() % 3], maxima[random() % 3]);
    }
    const Kept searched = Calculate(loads, factors);
    ASSERT_EQ(searched.record.size(), 4u) << "seed " << seed;
    ASSERT_FALSE(searched.sections.empty()) << "seed " << seed;
    std::vector<double> worst;
    Kept governing;
    for (unsigned variant = 0; variant < (1u << k); ++variant) {
      std::vector<Factors> one;
      for (int i = 0; i < k; ++i) {
        const float f = (variant >> i) & 1 ? factors[i].second : factors[i].first;
        one.emplace_back(f, f);
      }
      const Kept alone = Calculate(loads, one);
      ASSERT_EQ(alone.state, searched.state) << "seed " << seed << " variant " << variant;
      ASSERT_EQ(alone.record.size(), 4u) << "seed " << seed;
      if (variant == 0) worst = alone.record;
      for (size_t i = 0; i < worst.size(); ++i) worst[i] = std::max(worst[i], alone.record[i]);
      if (variant == 0 || alone.record[3] > governing.record[3]) governing = alone;
    }
    ExpectClose(searched.record, worst, seed);
    ExpectClose(searched.sections, governing.sections, seed);
  }
}

// A random pad for the comparison of the bounded search with the full one.
// Rows growing from one to the next, as a long combination's: row i presses
// with scale (5..15 + 3 i), the rest of its load from `load(n)`, every third
// permanent (1.0/1.35) and the others variable (0/1.5).
// A long combination's subsoil: D.4 on odd seeds, else D.3 of the given
// strength, without cohesion, water above the base on every third seed.
template <class Footing>
void TakeLongCombinationSoil(Footing& p, unsigned seed, float strength) {
  p.soil = seed % 2 ? SOIL_DRAINED_D4 : SOIL_UNDRAINED_D3;
  p.strength = strength;
  p.cohesion = 0;
  p.water = seed % 3 == 0 ? 800.0f : -5000.0f;
}

template <class Uniform, class Load>
void AddGrowingRows(int count, float scale, Uniform& uniform, Load load, std::vector<LoadCase>& loads,
                    std::vector<Factors>& factors) {
  for (int i = 0; i < count; ++i) {
    const float n = scale * (uniform(5, 15) + 3.0f * static_cast<float>(i));
    loads.push_back(load(n));
    factors.emplace_back(i % 3 == 0 ? 1.0f : 0.0f, i % 3 == 0 ? 1.35f : 1.5f);
  }
}

// Rows (N, moment, H, second moment) scaled so that the permanent rows alone
// press with 2 to 3.5 times the sliding resistance and the horizontal
// forces of either sign together reach 1 to 2.5 times it.
template <class Uniform>
void ScaleToResistance(std::vector<LoadCase>& loads, const std::vector<Factors>& factors, float resistance,
                       Uniform& uniform) {
  float permanent = 0, pushing[2] = {0, 0};
  for (size_t i = 0; i < loads.size(); ++i) {
    permanent += factors[i].first * loads[i][0];
    pushing[loads[i][2] < 0] += std::fabs(loads[i][2]) * factors[i].second;
  }
  const float load = uniform(2.0f, 3.5f) * resistance / permanent;
  const float force = uniform(1.0f, 2.5f) * resistance / (load * std::max(pushing[0], pushing[1]));
  for (LoadCase& l : loads) l[0] *= load, l[1] *= load, l[2] *= load * force, l[3] *= load;
}

// A long combination's rows on D.3 (twelve to fourteen, growing) whose
// horizontal forces push one way and the other in turn, with small moments
// (up to `lever` |N|, about the second axis too where `secondMoment`),
// scaled to the sliding resistance of the effective `area` (m2, or m per
// metre) with cu over its partial factor (about 1.4).
template <class Footing, class Uniform>
void AddRowsNearResistance(Footing& p, unsigned seed, Uniform& uniform, float lever, bool secondMoment, float area) {
  TakeLongCombinationSoil(p, seed, uniform(30, 45));
  p.soil = SOIL_UNDRAINED_D3;
  AddGrowingRows(
      12 + static_cast<int>(seed % 3), 1.0f, uniform,
      [&, i = 0](float n) mutable {
        const float sign = i++ % 2 ? -1.0f : 1.0f;
        return LoadCase{n, uniform(-lever, lever) * n, sign * uniform(0.1f, 0.3f) * n,
                        secondMoment ? uniform(-lever, lever) * n : 0.0f};
      },
      p.loads, p.factors);
  ScaleToResistance(p.loads, p.factors, area * p.strength / 1.4f, uniform);
}

struct RandomPad {
  std::vector<LoadCase> loads;
  std::vector<Factors> factors;
  int soil = SOIL_SAND_JANBU;
  float width = 2000, length = 3000, water = 0, strength = 60, tanPhi = 0.7f, cohesion = 0;
  float attraction = 0, roughness = 0.7f;
  bool horizontalZ = false;
  // Per row its horizontal force along the length (none where empty).
  std::vector<float> forcesAlong;
  // The capacity combination taken as a serviceability one (crack check).
  bool serviceability = false;
};

// D.4 on odd seeds and Janbu's sand on even ones, without cohesion, water
// above the base on every third seed.
template <class Uniform>
void TakeDrainedOrSand(RandomPad& p, unsigned seed, Uniform& uniform) {
  p.soil = seed % 2 ? SOIL_DRAINED_D4 : SOIL_SAND_JANBU;
  p.water = seed % 3 == 0 ? 800.0f : -5000.0f;
  p.cohesion = 0;
  p.tanPhi = uniform(0.55f, 0.8f);
}

// The seeds of a table, range by range (first and last of each), in the
// order given: the rows added later to a table come after the earlier ones.
std::vector<unsigned> SeedsIn(std::initializer_list<std::pair<unsigned, unsigned>> ranges) {
  std::vector<unsigned> seeds;
  for (const auto& [first, last] : ranges)
    for (unsigned seed = first; seed <= last; ++seed) seeds.push_back(seed);
  return seeds;
}

// Seeds 901 to 914 (else as 651's): the horizontal forces of either sign
// scaled together so that the largest push reaches 0.85 to 0.99 of the
// sliding resistance of B L: the variants near the top lie where i_c falls
// fastest, between the knots of a coarse polyline under it.
// Seeds 921 to 934 likewise to 0.97 to 1.06 of it: the top variants
// straddle the resistance of their own effective area. Seeds 941 to 954 to
// 1 to 1.1 of it, with larger moments (the top variants' own B' differ
// more, and their own resistance with it) and |N| 15 to 30 times larger.
template <class Uniform>
void PushNearResistance(RandomPad& p, Uniform& uniform, float least, float most) {
  const float resistance = p.width / 1000.0f * p.length / 1000.0f * p.strength / 1.4f;
  float pushing[2] = {0, 0};
  for (size_t i = 0; i < p.loads.size(); ++i)
    pushing[p.loads[i][2] < 0] += std::fabs(p.loads[i][2]) * std::max(p.factors[i].first, p.factors[i].second);
  const float push = uniform(least, most) * resistance / std::max(pushing[0], pushing[1]);
  for (LoadCase& l : p.loads) l[2] *= push;
}

RandomPad MakeRandomPad(unsigned seed) {
  std::mt19937 random(seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const float minima[3] = {0.0f, 0.9f, 1.0f}, maxima[3] = {1.1f, 1.3f, 1.5f};
  const int soils[4] = {SOIL_SAND_JANBU, SOIL_CLAY_JANBU, SOIL_UNDRAINED_D3, SOIL_DRAINED_D4};
  RandomPad p;
  p.soil = soils[seed % 4];
  p.width = uniform(1600, 3200);
  p.length = uniform(1600, 3600);
  p.water = seed % 3 == 0 ? 0.0f : uniform(-500, 1500);
  p.strength = uniform(40, 150);
  p.tanPhi = uniform(0.5f, 0.9f);
  p.cohesion = seed % 2 ? uniform(0, 10) : 0.0f;
  // Moments up to 160 kNm per 100 kN put the resultant beyond B/6, B/4 and the edge.
  const float levers[4] = {0.05f, 0.3f, 0.8f, 1.6f};
  const float lever = levers[seed % 7 % 4];
  // Seeds 961 to 974: fourteen or fifteen rows growing on D.3 as 941's,
  // their horizontal forces one force pushing either way in pairs of rows
  // (so that two rows of a sign and of the same factors move H alike),
  // moments of both signs of seven steps, heavy rows last on even seeds and
  // first on odd ones: variants near the top that differ in which of two
  // such rows is at its lower factor have the same H and nearly the same |N|.
  if (seed > 960) {
    TakeLongCombinationSoil(p, seed, uniform(30, 45));
    p.soil = SOIL_UNDRAINED_D3;
    const float moment = uniform(0.002f, 0.01f) * (seed % 4 < 2 ? 1.0f : -1.0f), force = uniform(0.5f, 2.0f);
    AddGrowingRows(
        14 + static_cast<int>(seed % 2), 1.0f, uniform,
        [&, i = 0](float n) mutable {
          const int row = i++;
          return LoadCase{n, static_cast<float>(row % 7 - 3) * moment * n, (row / 2 % 2 ? 1.0f : -1.0f) * force,
                          seed % 3 == 0 ? static_cast<float>(row % 3 - 1) * moment * n : 0.0f};
        },
        p.loads, p.factors);
    ScaleToResistance(p.loads, p.factors, p.width / 1000.0f * p.length / 1000.0f * p.strength / 1.4f, uniform);
    const float heavier = uniform(15.0f, 30.0f);
    for (LoadCase& l : p.loads) l[0] *= heavier, l[1] *= heavier, l[3] *= heavier;
    PushNearResistance(p, uniform, 1.0f, 1.1f);
    if (seed % 2) {
      std::reverse(p.loads.begin(), p.loads.end());
      std::reverse(p.factors.begin(), p.factors.end());
    }
    return p;
  }
  // Seeds 801 to 814: twelve to fourteen rows growing on D.4 (odd seeds,
  // cohesion on every other one) and Janbu's sand (even), moments of both
  // signs about both axes and horizontal forces of both signs, every fourth
  // row lifting: the bearing ratio's bound against the least |N| with no
  // horizontal force meets e and H of either sign and rows that take |N|
  // away.
  if (seed > 800 && seed <= 814) {
    TakeDrainedOrSand(p, seed, uniform);
    if (seed % 4 == 1) p.cohesion = uniform(2, 10);
    const float lever = uniform(0.05f, 0.25f);
    AddGrowingRows(
        12 + static_cast<int>(seed % 3), 8.0f, uniform,
        [&, i = 0](float n) mutable {
          const float v = i++ % 4 == 3 ? -0.25f * n : n;
          return LoadCase{v, uniform(-lever, lever) * n, uniform(-0.15f, 0.15f) * n, uniform(-lever, lever) * n};
        },
        p.loads, p.factors);
    return p;
  }
  // Seeds 651 to 664: thirteen to fifteen rows as a long combination's on
  // D.3, N growing, the moments and horizontal forces of a few steps alike
  // (so that many variants share |H|) changing from row to row, scaled to
  // the sliding resistance of B L: the largest bearing and sliding ratios
  // lie close together near the top, some variants within the rounding of
  // the stored ratios of the largest.
  if (seed > 650) {
    TakeLongCombinationSoil(p, seed, uniform(30, 45));
    p.soil = SOIL_UNDRAINED_D3;
    // Seeds 941 to 954: moments three times larger, so that the top variants' B' differ more.
    const float moment = uniform(0.002f, 0.02f) * (seed > 940 ? 3.0f : 1.0f), force = uniform(0.02f, 0.1f);
    AddGrowingRows(
        13 + static_cast<int>(seed % 3), 1.0f, uniform,
        [&, i = 0](float n) mutable {
          const int row = i++;
          return LoadCase{n, static_cast<float>(row % 7 - 3) * moment * n, static_cast<float>(row % 5 - 2) * force * n,
                          seed % 2 ? static_cast<float>(row % 3 - 1) * moment * n : 0.0f};
        },
        p.loads, p.factors);
    ScaleToResistance(p.loads, p.factors, p.width / 1000.0f * p.length / 1000.0f * p.strength / 1.4f, uniform);
    if (seed > 940) {
      // |N| some twenty times more (its moments with it): 0.4 |N| lies far beyond A' cu, as in a
      // combination of hundreds of lines, and every variant fails the bearing.
      const float heavier = uniform(15.0f, 30.0f);
      for (LoadCase& l : p.loads) l[0] *= heavier, l[1] *= heavier, l[3] *= heavier;
      PushNearResistance(p, uniform, 1.0f, 1.1f);
    } else if (seed > 920)
      PushNearResistance(p, uniform, 0.97f, 1.06f);
    else if (seed > 900)
      PushNearResistance(p, uniform, 0.85f, 0.99f);
    return p;
  }
  // Seeds 613 to 626: as the end of a long combination's search on D.4 (odd
  // seeds) and Janbu's sand (even), ten to twelve light rows first (each a
  // few millionths to a few thousandths of |N|, every third permanent) and
  // two heavy ones last, the resultant within a few hundredths of a mm of
  // the centre (the road's snap of e lies at 0.01 mm), the moments and the
  // horizontal forces small and of either sign, about the second axis too on
  // every other pair of seeds, every fourth light row lifting (so that the
  // variant of the largest |N| is not the last one): the variants near the
  // largest ratio differ in a few light rows only.
  if (seed > 612) {
    TakeDrainedOrSand(p, seed, uniform);
    const int light = 10 + static_cast<int>(seed % 3);
    const bool twoWay = seed / 2 % 2 != 0;
    const float heavy = uniform(300, 600);
    for (int i = 0; i < light + 2; ++i) {
      const float share = std::pow(10.0f, uniform(-5.5f, -2.5f));
      const float n = i >= light ? heavy * uniform(0.8f, 1.2f) : i % 4 == 3 ? -heavy * share : heavy * share;
      const float lever = i < light ? 0.01f : 2e-5f;
      p.loads.push_back(
          {n, uniform(-lever, lever) * n, uniform(-0.01f, 0.01f) * n, twoWay ? uniform(-lever, lever) * n : 0.0f});
      const bool permanent = i >= light || i % 3 == 0;
      p.factors.emplace_back(permanent ? 1.0f : 0.0f, permanent ? 1.35f : 1.5f);
    }
    return p;
  }
  // Seeds 601 to 612: twelve to fourteen rows growing as a long
  // combination's on D.4 (odd seeds) and Janbu's sand (even), the light rows
  // pushing sideways with a large share of their |N| either way and the
  // heavy ones with a small share: the largest |H|/|N| takes the light rows
  // of one sign at their second factor and the rest at their first, a
  // variant in the middle of the search's order.
  if (seed > 600) {
    TakeDrainedOrSand(p, seed, uniform);
    const int count = 12 + static_cast<int>(seed % 3);
    AddGrowingRows(
        count, seed / 2 % 2 ? 1.0f : 8.0f, uniform,
        [&, i = 0](float n) mutable {
          const float share = i++ < count / 2 ? uniform(-0.3f, 0.3f) : uniform(-0.03f, 0.03f);
          return LoadCase{n, uniform(-0.02f, 0.02f) * n, share * n, uniform(-0.02f, 0.02f) * n};
        },
        p.loads, p.factors);
    return p;
  }
  // Seeds 81 to 94: twelve to fourteen rows growing as a long combination's
  // on D.3, their horizontal forces pushing one way and the other in turn,
  // small moments both ways. The loads are scaled so that the permanent rows
  // alone press with 2 to 3.5 times B L cu and the forces of either sign
  // together reach 1 to 2.5 times B L cu: the variants that load most lie
  // near the sliding resistance on both sides of H = 0, within it or beyond.
  if (seed > 80 && seed <= 94) {
    AddRowsNearResistance(p, seed, uniform, 0.02f, true, p.width / 1000.0f * p.length / 1000.0f);
    return p;
  }
  // Seeds 65 to 80: a serviceability combination (the self weights' factors
  // alike) whose resultant lies beyond the kern towards member 1's edge: a
  // row taken once, a light row that raises N a little and four rows of
  // moments alone that move e across the place where the pressure between
  // the column and member 1's face is largest.
  if (seed > 64) {
    p.soil = SOIL_DRAINED_D4;
    p.water = -5000;
    p.serviceability = true;
    const float b = p.width / 1000, n = uniform(400, 1200);
    p.loads.push_back({n, -uniform(0.08f, 0.22f) * b * n, 0, 0});
    p.factors.emplace_back(1.0f, 1.0f);
    p.loads.push_back({uniform(0.005f, 0.05f) * n, 0, 0, 0});
    p.factors.emplace_back(0.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
      p.loads.push_back({uniform(0, 2), -uniform(0.01f, 0.06f) * b * n, 0, 0});
      p.factors.emplace_back(0.0f, 1.0f);
    }
    return p;
  }
  // Seeds 53 to 64: twelve to fourteen rows growing from one to the next, as
  // a long combination's, on D.4 and on D.3 whose sliding resistance the
  // horizontal forces together come near, with small moments both ways; on
  // every other pair of seeds the ratio stays below 1.
  if (seed > 52) {
    TakeLongCombinationSoil(p, seed, uniform(25, 40));
    AddGrowingRows(
        12 + static_cast<int>(seed % 3), seed / 2 % 2 ? 1.0f : 8.0f, uniform,
        [&](float n) {
          return LoadCase{n, uniform(-0.02f, 0.02f) * n, uniform(-0.12f, 0.12f) * n, uniform(-0.02f, 0.02f) * n};
        },
        p.loads, p.factors);
    return p;
  }
  // Beyond seed 40: eleven rows on D.4, D.3 and Janbu's sand in turn, the
  // moments and horizontal forces changing sign from row to row, water above
  // the base on odd seeds, and on every other pair of seeds loads four times
  // as large.
  if (seed > 40) {
    const int kinds[3] = {SOIL_DRAINED_D4, SOIL_UNDRAINED_D3, SOIL_SAND_JANBU};
    p.soil = kinds[seed % 3];
    p.water = seed % 2 ? 800.0f : -600.0f;
    p.cohesion = 0;
    const float scale = seed / 2 % 2 ? 4.0f : 1.0f;
    for (int i = 0; i < 11; ++i) {
      const float n = scale * uniform(20, 120), sign = i % 2 ? -1.0f : 1.0f;
      p.loads.push_back({n, sign * uniform(0, 0.2f) * n, -sign * uniform(0, 0.08f) * n, sign * uniform(0, 0.2f) * n});
      p.factors.emplace_back(i % 3 == 0 ? 1.0f : 0.0f, i % 3 == 0 ? 1.35f : 1.5f);
    }
    return p;
  }
  const int rows = 6 + static_cast<int>(seed % 5);
  for (int i = 0; i < rows; ++i) {
    // Now and then a row lifts the footing.
    const float n = seed % 6 == 0 && i == 0 ? -uniform(200, 900) : uniform(50, 500);
    p.loads.push_back({n, uniform(-lever, lever) * n, uniform(-0.15f, 0.15f) * n, uniform(-lever, lever) * n});
    p.factors.emplace_back(minima[random() % 3], maxima[random() % 3]);
  }
  return p;
}

// Every value the search keeps (the bearing and capacity combinations'
// soil-pressure records, the capacity combination's records of every
// section of the pad's members), the run's answer and the boxes it showed.
struct Everything {
  int state = 0;
  bool results = false;  // the bearing check has results
  std::vector<double> values;
  std::vector<std::string> boxes;
  int beyondKern = 0;  // a wall's design variants whose resultant lies beyond B/6
  int behind = 0;      // a wall's combinations whose kept resultant lies behind the slab's centre
  float sliding = 0;   // a wall's bearing combination's kept sliding ratio (the last one's)
};

// The bounded search's run against the one that tries every variant: the
// same answer, the same boxes and every kept value, to the last bit: a
// variant's sums hold the rounding of its own rows alone, whatever the
// search tried before it, so the two keep the same variant with the same
// values.
void ExpectSameRun(const Everything& bounded, const Everything& full, unsigned seed) {
  EXPECT_EQ(bounded.state, full.state) << "seed " << seed;
  EXPECT_EQ(bounded.boxes, full.boxes) << "seed " << seed;
  ASSERT_EQ(bounded.values.size(), full.values.size()) << "seed " << seed;
  for (size_t i = 0; i < full.values.size(); ++i)
    EXPECT_EQ(bounded.values[i], full.values[i]) << "seed " << seed << " value " << i;
}

// Every column of the combination's section records on the first `members` members.
void AppendSectionRecords(CRarovaProblem* problem, int members, CKombGeoRec* combination, std::vector<double>& values) {
  for (int m = 0; m < members; ++m)
    for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(problem->GetMember(m)->GetSections())) {
      CTvxRecordList** slot = section->GetListSlot(TEK_LIST_COMBINATION_SECTION_FORCES);
      for (CKombSnittGeoRec* k : TvxRecordsOf<CKombSnittGeoRec>(slot ? *slot : nullptr))
        if (k->GetOwner() == combination)
          for (int column = 1; column <= k->ValueCount(); ++column) values.push_back(k->Value(column));
    }
}

// After the calculation a capacity or serviceability combination's section
// records hold one variant's forces: the soil search's own extremes, and the
// values kept beside each (of equal extremes the first largest's and the last
// smallest's), are read after the calculated loads are made again, as the
// calculation makes them (each combination's search among them), from every
// section record of the first `members` members. The searches are left
// bounded or not as `pruning` asks.
void AppendSearchedSections(CTvxRecordList* combinations, CRarovaProblem* problem, int members, bool pruning,
                            std::vector<double>& values) {
  SetFactorVariantPruning(pruning);
  values.push_back(problem->BuildCalculatedLoads());
  for (CKombGeoRec* c : TvxRecordsOf<CKombGeoRec>(combinations))
    if (c->GetType() == GEO_COMBINATION_STR || c->GetType() == GEO_COMBINATION_SLS)
      AppendSectionRecords(problem, members, c, values);
}

// A search of each capacity or serviceability combination made again by
// itself after the calculation, without the calculation's own load building:
// the concrete check has put new sections in place of the strips' ones, whose
// load-case values are 0 until the loads are built again, so the self weights
// press on no section and the components between the column and its face
// move only with the ground pressure. The search, bounded or not as `pruning`
// asks, still keeps what trying every variant keeps: the soil-pressure
// record's columns and every column of the pad's section records.
void AppendSearchedAlone(CTvxRecordList* combinations, CRarovaProblem* problem, bool pruning,
                         std::vector<double>& values) {
  for (CKombGeoRec* c : TvxRecordsOf<CKombGeoRec>(combinations)) {
    auto* record = DynamicDowncast<CStabilToveisRec>(problem->FindCombinationRecord(c));
    if (!record || (c->GetType() != GEO_COMBINATION_STR && c->GetType() != GEO_COMBINATION_SLS)) continue;
    SetFactorVariantPruning(pruning);
    problem->ResetCombinationRecord(record);
    problem->AddCalculatedLoad(CALC_CASE_CORRECTED, 1.0, record, 0);
    values.push_back(c->CalcFactorVariants(problem, record));
    problem->AddCalculatedLoad(CALC_CASE_CORRECTED, -1.0, record, 0);
    SetFactorVariantPruning(true);
    for (int column = CStabilEnveisRec::colEffectiveWidth; column <= CStabilToveisRec::colStabilisingZ; ++column)
      values.push_back(record->Value(column));
    AppendSectionRecords(problem, 5, c, values);
  }
}

Everything CalculateRandomPad(const RandomPad& r, bool pruning, bool bearingAlone = false) {
  Pad p;
  BuildPad(p, r.loads, r.factors);
  if (!r.forcesAlong.empty()) {
    // The rows' cases are the list's last ones.
    const std::vector<CLastFundRec*> cases = TvxRecordsOf<CLastFundRec>(p.d.List(TEK_LIST_LOAD_CASES));
    const size_t first = cases.size() - r.forcesAlong.size();
    for (size_t i = 0; i < r.forcesAlong.size(); ++i)
      cases[first + i]->StoreFloat(r.forcesAlong[i], CLastFundRec::colHorizontalZ);
  }
  if (bearingAlone) {
    p.d.List(TEK_LIST_COMBINATIONS)->RemoveAt(0, 0, nullptr);
    p.capacity = nullptr;
    p.d.Root()->GetCalcOptions()->m_options[CRarovaBerRec::colCapacity] = 0;
  }
  CGFundProblem* pad = p.d.Pad();
  if (r.serviceability) {
    p.capacity->StoreInt(GEO_COMBINATION_SLS, CKombTvxRec::colType);
    p.d.Root()->GetCalcOptions()->m_options[CRarovaBerRec::colCrack] = 1;
  }
  pad->StoreFloat(r.width, CGFundProblem::colWidth);
  pad->StoreFloat(r.length, CGFundProblem::colLength);
  pad->StoreFloat(r.width / 2, CGFundProblem::colColumnX);
  pad->StoreFloat(r.length / 2, CGFundProblem::colColumnZ);
  pad->StoreFloat(r.water, CGFundProblem::colWater);
  pad->GetSubsoil()->SetInt(r.soil, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* soil = pad->GetSubsoil();
  soil->m_undrained = r.strength;
  soil->m_tanPhi = r.tanPhi;
  soil->m_cohesion = r.cohesion;
  soil->m_attraction = r.attraction;
  soil->m_roughness = r.roughness;
  tvxtest::AnyMessageBox boxes;
  SetFactorVariantPruning(pruning);
  Everything e;
  e.state = p.d.doc.RunCalculation();
  e.results = (e.state & FOOTING_STATE_BEARING) != 0;
  SetFactorVariantPruning(true);
  e.boxes = boxes.shown;
  CRarovaProblem* problem = p.d.Problem();
  for (CKombGeoRec* c : {p.bearing, p.capacity})
    if (auto* record = c ? DynamicDowncast<CStabilToveisRec>(problem->FindCombinationRecord(c)) : nullptr)
      for (int column = CStabilEnveisRec::colEffectiveWidth; column <= CStabilToveisRec::colStabilisingZ; ++column)
        e.values.push_back(record->Value(column));
  AppendSectionRecords(problem, 5, p.capacity, e.values);
  AppendSearchedAlone(p.d.List(TEK_LIST_COMBINATIONS), problem, pruning, e.values);
  AppendSearchedSections(p.d.List(TEK_LIST_COMBINATIONS), problem, 5, pruning, e.values);
  SetFactorVariantPruning(true);
  return e;
}

// A table of random pads (6 to 10 rows with random loads and factors,
// random footings, each soil kind, water above and below the base, the
// resultant within the kern, beyond B/6 and beyond B/4, horizontal forces
// both ways; then eleven rows, bearing alone; then serviceability
// combinations beyond the kern towards member 1's edge): the search that
// passes over the branches its bound proves unable to change anything keeps
// every value that trying all variants keeps, fails where that fails, and
// shows the same boxes, in the calculation and in a search made again alone
// after it. Where the pressure between the column and member 1's face
// counted as monotone in e, seeds 73 and 78 kept other values of that
// section in the calculation itself; where it counted as constant once the
// self weights reach no section, the search made alone kept other values on
// seeds 3, 9, 17, 30, 34, 37 and most beyond 64 (and on the sand's seeds 8,
// 13, 15, 29 and 30). Then, bearing alone, pads on D.3 whose horizontal
// forces reach the sliding resistance either way: with the undrained sliding
// resistance beyond |e_B| = eps taken 1 % higher (or eps 1 % wider) most of
// seeds 81 to 94 fail (and 2, 10, 14, 18 and others); with the least capacity
// taken 1 % higher beyond the resistance, seeds 82, 83, 86, 87 and 91 to 93
// (and 56, 60); with the split of B' at |e_B| = eps 1 % too loose, seeds 2,
// 10, 18, 30, 34, 38 and 43. Then, bearing alone on D.4 and Janbu's sand,
// pads whose largest |H|/|N| lies in the middle of the search's order: with
// the sliding ratio of the variants of the largest and least H/|N| (probed
// at the search's start) taken 1 % higher, every one of seeds 601 to 612
// fails; with the bound against the reference load taken 1 % lower, every
// one of seeds 613 to 626. Seeds 671 to 684 are more of the long D.3 pads
// of seeds 651 on; with D.3's bound against the reference load taken 1 %
// lower, seeds 18 and 43 fail. With the drained bound taking only one sign
// of E_B, E_L, H_B and H_L, seeds 801 to 805, 809 and 813 fail (of the
// others only 615 and 617). Seeds 691 to 698 are more of the long D.3
// pads; with D.3's sliding bound of each variant's own B' taken 1 % looser,
// seeds 691 to 695, 697 and 698 fail (and most of 2 to 94 and 651 to 684).
// Seeds 901 to 914 are long D.3 pads pushed to 0.85 to 0.99 of the sliding
// resistance; with the finer pieces of D.3's bound against the reference
// load taken 1 % higher, seeds 903 to 907, 909 and 911 to 914 fail (and 18,
// 43, 81 and 651). Seeds 921 to 934 are pushed to 0.97 to 1.06 of it; with
// D.3's sliding bound of each variant's own B' (its margins now the road's
// rounding) taken 1 % looser, seeds 921 to 925 and 927 to 934 fail (and
// most of 2 to 94, 651 to 698 and 901 to 914). Seeds 941 to 954 are pushed
// to 1 to 1.1 of it with |N| 15 to 30 times larger, the boxes near the top
// straddling the resistance on the bearing; with D.3's bearing bound of each
// variant's own share and B' taken 1 % looser (its target 1.01 times
// higher), seeds 56, 60, 82 to 87, 90 to 93, 652 to 684 (most), 691, 696,
// 697, 926 and 932 fail. Seeds 961 to 974 are long D.3 pads whose rows of
// one sign of H and of the same factors move H alike, heavy rows last and
// first: the pair twins are asked on their boxes (where a row and an earlier
// one of its kind stand at opposite factors); with the twins' rise of the
// capacity and of the area left out, seed 682 fails.
TEST(FactorSearch, TheBoundedSearchKeepsWhatTryingEveryVariantKeeps) {
  int failures = 0, warned = 0;
  for (const unsigned seed : SeedsIn({{1, 94},
                                      {601, 626},
                                      {651, 664},
                                      {671, 684},
                                      {801, 814},
                                      {691, 698},
                                      {901, 914},
                                      {921, 934},
                                      {941, 954},
                                      {961, 974}})) {
    const RandomPad pad = MakeRandomPad(seed);
    const bool bearingAlone = (seed > 40 && seed <= 64) || seed > 80;
    const Everything full = CalculateRandomPad(pad, false, bearingAlone);
    const Everything bounded = CalculateRandomPad(pad, true, bearingAlone);
    ExpectSameRun(bounded, full, seed);
    failures += !full.results;
    warned += !full.boxes.empty();
  }
  // The table holds runs that fail and runs that warn, as well as clean ones.
  EXPECT_GT(failures, 0);
  EXPECT_GT(warned, failures);
  EXPECT_LT(failures, 30);
}

// A random pad on Janbu's sand: water far below the base (drained), within
// the width below it, at the base and above it; the resultant within the
// kern, beyond B/6, B/4 and the edge; horizontal forces both ways up to
// where some variants need more roughness than the sand mobilises (or its
// N-gamma iteration cannot settle); now and then a row that lifts the
// footing, and attraction.
RandomPad MakeRandomSandPad(unsigned seed) {
  std::mt19937 random(seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const float minima[3] = {0.0f, 0.9f, 1.0f}, maxima[3] = {1.1f, 1.3f, 1.5f};
  const float waters[4] = {-5000, -600, 0, 800};
  const float levers[4] = {0.05f, 0.3f, 0.8f, 1.6f};
  const float inclinations[3] = {0.05f, 0.3f, 0.9f};
  RandomPad p;
  p.soil = SOIL_SAND_JANBU;
  p.width = uniform(1600, 3200);
  p.length = uniform(1600, 3600);
  p.water = waters[seed % 4];
  p.tanPhi = uniform(0.5f, 1.0f);
  p.attraction = seed % 3 == 0 ? uniform(0, 15) : 0.0f;
  p.roughness = seed % 5 == 0 ? 1.0f : 0.7f;
  const float lever = levers[seed / 4 % 4], inclination = inclinations[seed % 3];
  // Seeds 33 to 46: twelve to fourteen rows growing from one to the next, as
  // a long combination's (the first few a small share of |N|), small
  // moments both ways and horizontal forces of either sign; on every other
  // pair of seeds the ratio stays below 1.
  if (seed > 32) {
    p.tanPhi = uniform(0.55f, 0.8f);
    AddGrowingRows(
        12 + static_cast<int>(seed % 3), seed / 2 % 2 ? 1.0f : 8.0f, uniform,
        [&](float n) {
          return LoadCase{n, uniform(-0.05f, 0.05f) * n, uniform(-0.25f, 0.25f) * n, uniform(-0.05f, 0.05f) * n};
        },
        p.loads, p.factors);
    return p;
  }
  const int rows = 6 + static_cast<int>(seed % 5);
  for (int i = 0; i < rows; ++i) {
    const float n = seed % 7 == 0 && i == 0 ? -uniform(1000, 3000) : uniform(50, 500);
    p.loads.push_back(
        {n, uniform(-lever, lever) * n, uniform(-inclination, inclination) * n, uniform(-lever, lever) * n});
    p.factors.emplace_back(minima[random() % 3], maxima[random() % 3]);
  }
  return p;
}

// A pad of 2000 x 3000 on D.3 (cu 40 to 80 kPa) with twelve to fourteen
// light rows, every third permanent (1.0/1.35) and the others variable
// (0/1.5), their moments and horizontal forces about and along both axes
// turning from row to row: the variants near the top lie inside the
// sliding resistance, where i_c is smooth in |H| over the effective area,
// and the bearing ratio's mean value bound over the box decides most
// branches. With that bound's stand-in lowered by 0.1 % (its ln F less
// 1e-3) eleven of the sixteen seeds fail, and with half the horizontal
// force's share of the resistance in its i_c twelve.
RandomPad MakeLightUndrainedPad(unsigned seed) {
  std::mt19937 random(seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  RandomPad p;
  p.soil = SOIL_UNDRAINED_D3;
  p.width = 2000, p.length = 3000;
  p.water = seed % 2 ? -5000.0f : 800.0f;
  p.strength = uniform(40, 80);
  p.cohesion = 0;
  const float scale = uniform(4, 12);
  for (int i = 0; i < 12 + static_cast<int>(seed % 3); ++i) {
    const float n = scale * uniform(5, 15), turn = i % 2 ? -1.0f : 1.0f, across = i / 2 % 2 ? -1.0f : 1.0f;
    p.loads.push_back(
        {n, turn * uniform(0.05f, 0.3f) * n, turn * uniform(0.05f, 0.25f) * n, across * uniform(0.05f, 0.3f) * n});
    p.forcesAlong.push_back(across * uniform(0.05f, 0.2f) * n);
    p.factors.emplace_back(i % 3 == 0 ? 1.0f : 0.0f, i % 3 == 0 ? 1.35f : 1.5f);
  }
  return p;
}

TEST(FactorSearch, OnUndrainedSoilWithForcesBothWaysTheBoundedSearchKeepsWhatTryingEveryVariantKeeps) {
  for (unsigned seed = 1001; seed <= 1016; ++seed) {
    const RandomPad pad = MakeLightUndrainedPad(seed);
    ExpectSameRun(CalculateRandomPad(pad, true, true), CalculateRandomPad(pad, false, true), seed);
  }
}

// The events a run of the bearing combination alone lets the progress
// dialog take: one per evaluated variant and one per value the run stores
// (alike in either search).
int g_events = 0;
void CountEvent() { ++g_events; }

template <class Run>
int EventsOf(Run run) {
  int window = 0;
  TvxSetProgressWindow(reinterpret_cast<CWnd*>(&window));
  TvxSetEventPump(&CountEvent);
  g_events = 0;
  run();
  TvxSetEventPump(nullptr);
  TvxSetProgressWindow(nullptr);
  return g_events;
}

int BearingEvents(const RandomPad& pad, bool pruning) {
  return EventsOf([&] { CalculateRandomPad(pad, pruning, true); });
}

// The comparison on Janbu's sand, whose bearing capacity comes from an
// iteration: the bounded search keeps every value, failure and box that
// trying all variants keeps, and its bearing combination passes over most
// of the variants (the long combinations of seeds 33 on with their bearing
// combination alone).
TEST(FactorSearch, OnJanbusSandTheBoundedSearchKeepsWhatTryingEveryVariantKeeps) {
  int failures = 0, warned = 0, fullEvents = 0, boundedEvents = 0;
  for (unsigned seed = 1; seed <= 46; ++seed) {
    const RandomPad pad = MakeRandomSandPad(seed);
    const bool bearingAlone = seed > 32;
    const Everything full = CalculateRandomPad(pad, false, bearingAlone);
    const Everything bounded = CalculateRandomPad(pad, true, bearingAlone);
    ExpectSameRun(bounded, full, seed);
    failures += !full.results;
    warned += !full.boxes.empty();
    const int f = BearingEvents(pad, false), b = BearingEvents(pad, true);
    fullEvents += f;
    boundedEvents += b;
  }
  EXPECT_GT(failures, 0);
  EXPECT_GT(warned, failures);
  EXPECT_LT(failures, 24);
  EXPECT_LT(boundedEvents, fullEvents / 2);
}

// What the pad's section bound takes of a ground pressure: the searched
// values of a unit resultant (1 kN per metre across B) at the faces of the
// 400 mm column of the 2000 mm wide test pad, member 0 from the edge to the
// column (face at x = 800), member 1 from the column to the edge (face at
// x = 200, the pressure between the column's centre and the face).
// Centric, q = 1/2 = 0.5 kN/m2: member 0's V = 0.5 x 0.8 = 0.4, M = -0.5 x
// 0.8^2 / 2 = -0.16; member 1's V = 0.5 x 0.2 = 0.1, M = -0.01. Beyond the
// kern towards member 1's edge (e = -|e|) the triangle of contact c = 3 (1 -
// |e|) with q = 2/c (1 - d/c) at d from that edge gives member 1's stretch
// (d from 0.8 to 1.0) V = 0.4/c - 0.36/c^2: 0.11 at |e| = 1/3 (c = 2),
// 0.1111 at |e| = 0.4 (c = 1.8), 0.10667 at |e| = 0.5 (c = 1.5), 0 once the
// contact ends before the column (|e| = 0.9999 either way). Its largest
// lies between the ends of [1/3, 0.5]: not monotone in e.
TEST(FactorSearch, AGroundPressureReachesMemberOnesFaceBetweenTheColumnAndTheFace) {
  Pad p;
  BuildPad(p, {{400, 0, 0, 0}}, {{1.0f, 1.0f}});
  tvxtest::AnyMessageBox boxes;
  p.d.doc.RunCalculation();
  CGFundProblem* pad = p.d.Pad();
  // The search's index of the section records, as a search starts it.
  ASSERT_TRUE(pad->ResetEnvelope(p.capacity, 0));
  ASSERT_EQ(pad->SearchedSectionMembers(), (std::vector<int>{0, 1, 2, 3}));
  // M and V of the first two records (members 0 and 1) at eB (m).
  auto faces = [&](double eB) {
    std::vector<double> v;
    EXPECT_TRUE(pad->UnitPressureSections(p.capacity, eB, 0, v));
    return v.size() >= 8 ? std::array<double, 4>{v[0], v[1], v[4], v[5]} : std::array<double, 4>{};
  };
  for (double eB : {-0.9999, 0.9999}) {
    EXPECT_EQ(faces(eB)[2], 0.0) << eB;
    EXPECT_EQ(faces(eB)[3], 0.0) << eB;
  }
  // Member 0's M and V, member 1's M and V.
  const std::array<double, 4> centric = faces(0);
  const double want[4] = {-0.16, 0.4, -0.01, 0.1};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(centric[i], want[i], 1e-4) << i;
  const double edge = faces(-1.0 / 3)[3], peak = faces(-0.4)[3], beyond = faces(-0.5)[3];
  EXPECT_NEAR(edge, 0.11, 1e-4);
  EXPECT_NEAR(peak, 0.4 / 1.8 - 0.36 / (1.8 * 1.8), 1e-4);
  EXPECT_NEAR(beyond, 0.4 / 1.5 - 0.36 / (1.5 * 1.5), 1e-4);
  EXPECT_GT(peak, std::max(edge, beyond) + 1e-4);
  pad->EndEnvelope(p.capacity);
}

// Pads of many rows whose resultants stay within the kern both ways, where
// the pressure's part of each strip section is linear in the factors for a
// given effective length across: the bounded search keeps every value of
// trying all variants, and passes over most of them.
TEST(FactorSearch, WithinTheKernTheBoundedSearchKeepsWhatTryingEveryVariantKeeps) {
  int fullEvents = 0, boundedEvents = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const float minima[3] = {0.0f, 0.9f, 1.0f}, maxima[3] = {1.1f, 1.3f, 1.5f};
    RandomPad pad;
    pad.width = uniform(1800, 3000);
    pad.length = uniform(1800, 3600);
    pad.water = -5000;
    for (int i = 0; i < 11; ++i) {
      const float n = uniform(50, 500);
      pad.loads.push_back({n, uniform(-0.15f, 0.15f) * n, uniform(-0.05f, 0.05f) * n, uniform(-0.15f, 0.15f) * n});
      pad.factors.emplace_back(minima[random() % 3], maxima[random() % 3]);
    }
    ExpectSameRun(CalculateRandomPad(pad, true), CalculateRandomPad(pad, false), seed);
    fullEvents += EventsOf([&] { CalculateRandomPad(pad, false); });
    boundedEvents += EventsOf([&] { CalculateRandomPad(pad, true); });
  }
  EXPECT_LT(boundedEvents, fullEvents / 4);
}

// A random strip (per metre) with a bearing combination of random rows:
// each soil kind with a bound (Janbu's sand and clay, D.3, D.4), water far
// below, within the width below and above the base, the resultant within
// the kern and beyond B/6, B/4 and the edge, horizontal forces both ways up
// to where the sand needs more roughness than it mobilises, and now and
// then a row that lifts the strip.
struct RandomStrip {
  std::vector<LoadCase> loads;
  std::vector<Factors> factors;
  int soil = SOIL_SAND_JANBU;
  float width = 2000, water = 0, strength = 60, tanPhi = 0.7f, cohesion = 0, attraction = 0;
};

RandomStrip MakeRandomStrip(unsigned seed) {
  std::mt19937 random(seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const float minima[3] = {0.0f, 0.9f, 1.0f}, maxima[3] = {1.1f, 1.3f, 1.5f};
  const int soils[4] = {SOIL_SAND_JANBU, SOIL_CLAY_JANBU, SOIL_UNDRAINED_D3, SOIL_DRAINED_D4};
  const float waters[3] = {-5000, -600, 800};
  const float levers[4] = {0.05f, 0.3f, 0.6f, 1.2f};
  const float inclinations[3] = {0.05f, 0.4f, 1.2f};
  RandomStrip p;
  p.soil = soils[seed % 4];
  p.width = uniform(1200, 3000);
  p.water = waters[seed % 3];
  p.strength = uniform(40, 150);
  p.tanPhi = uniform(0.5f, 1.0f);
  p.cohesion = seed % 2 ? uniform(0, 10) : 0.0f;
  p.attraction = seed % 5 == 0 ? uniform(0, 15) : 0.0f;
  const float lever = levers[seed / 4 % 4], inclination = inclinations[seed / 4 % 3];
  // Beyond seed 40: undrained strips of twelve rows, every third without a
  // horizontal force, the others pushing one way (even seeds) or both ways.
  // Beyond seed 48: fifteen rows on weak clay, whose horizontal forces
  // together pass the sliding resistance B' cu while each stays small
  // against its vertical force.
  // Seeds 57 to 72: twelve to fourteen rows on Janbu's sand, D.4 and D.3 in
  // turn, the moments and horizontal forces changing sign from row to row,
  // water above the base on odd seeds, and on every other pair of seeds
  // loads four times as large (ratios beyond 1 from the first variants on).
  const bool many = seed > 40 && seed <= 56, beyond = seed > 48 && seed <= 56, longer = seed > 56 && seed <= 72;
  if (many) p.soil = SOIL_UNDRAINED_D3;
  if (beyond) p.strength = uniform(25, 50);
  if (longer) {
    const int kinds[3] = {SOIL_SAND_JANBU, SOIL_DRAINED_D4, SOIL_UNDRAINED_D3};
    p.soil = kinds[seed % 3];
    p.water = seed % 2 ? 800.0f : -600.0f;
    p.cohesion = 0;
    const float scale = seed / 2 % 2 ? 4.0f : 1.0f;
    for (int i = 0; i < 12 + static_cast<int>(seed % 3); ++i) {
      const float n = scale * uniform(5, 40), sign = i % 2 ? -1.0f : 1.0f;
      p.loads.push_back({n, sign * uniform(0, 0.15f) * n, -sign * uniform(0, 0.08f) * n, 0});
      p.factors.emplace_back(i % 3 == 0 ? 1.0f : 0.0f, i % 3 == 0 ? 1.35f : 1.5f);
    }
    return p;
  }
  // Seeds 401 to 414: twelve to fourteen rows growing as a long
  // combination's on D.3, their horizontal forces pushing one way and the
  // other in turn, small moments. The loads are scaled so that the
  // permanent rows alone press with 2 to 3.5 times B cu (0.4 |N| stays above
  // the sliding resistance B' cu) and the forces of either sign together
  // reach 1 to 2.5 times B cu: the variants that load most lie near the
  // sliding resistance on both sides of H = 0, within it or beyond.
  if (seed > 400 && seed <= 414) {
    AddRowsNearResistance(p, seed, uniform, 0.01f, false, p.width / 1000.0f);
    return p;
  }
  // Seeds 701 to 714: twelve to fourteen rows growing on D.3, every third
  // without a horizontal force, the others pushing one way and the other in
  // turn, moments of both signs: the variants of the largest sliding ratio
  // |H| / (B' cu) share their forces and differ in the rows that move only
  // e. Scaled as 401 to 414, the forces taken down by half on every other
  // pair of seeds, so that the sliding ratio stays below 1 on some and the
  // first variant beyond 1 (its warning) is searched for on others.
  // Seeds 721 to 734: the same, but the horizontal forces are whole steps of
  // one size and the moments small steps: many variants share the largest
  // |H| and differ by millionths in B' alone, so that what the start reaches
  // must lie within the road's own rounding of the largest ratio.
  if ((seed > 700 && seed <= 714) || (seed > 720 && seed <= 734)) {
    TakeLongCombinationSoil(p, seed, uniform(30, 45));
    p.soil = SOIL_UNDRAINED_D3;
    const bool stepped = seed > 720;
    const float step = stepped ? uniform(2.0f, 5.0f) : 0.0f, turn = stepped ? uniform(0.05f, 0.5f) : 0.0f;
    AddGrowingRows(
        12 + static_cast<int>(seed % 3), 1.0f, uniform,
        [&, i = 0](float n) mutable {
          const int row = i++;
          const float sign = row % 2 ? -1.0f : 1.0f;
          if (stepped)
            return LoadCase{n, static_cast<float>(row % 5 - 2) * turn,
                            row % 3 == 2 ? 0.0f : sign * step * static_cast<float>(1 + row % 2), 0};
          const float h = row % 3 == 2 ? 0.0f : sign * uniform(0.1f, 0.3f) * n;
          return LoadCase{n, uniform(-0.05f, 0.05f) * n, h, 0};
        },
        p.loads, p.factors);
    ScaleToResistance(p.loads, p.factors, p.width / 1000.0f * p.strength / 1.4f, uniform);
    if (seed / 2 % 2)
      for (LoadCase& l : p.loads) l[2] *= 0.5f;
    return p;
  }
  // Seeds 901 to 914: twelve to fourteen rows growing on D.3, every fourth
  // lifting (its second factor takes |N| away) with a horizontal force of
  // 0.5 to 1.5 times its |N| one way, the others pressing with forces of up
  // to 0.3 times theirs the other way, small moments; scaled as 401 to 414.
  // Beyond the sliding resistance (i_c = 0.5) the largest ratio is a
  // knapsack: the force needed, for the least |N| taken away by the lifting
  // rows, which the box's continuous factors reach with one row between
  // its ends.
  if (seed > 900 && seed <= 914) {
    TakeLongCombinationSoil(p, seed, uniform(30, 45));
    p.soil = SOIL_UNDRAINED_D3;
    AddGrowingRows(
        12 + static_cast<int>(seed % 3), 1.0f, uniform,
        [&, i = 0](float n) mutable {
          const bool lifts = i++ % 4 == 3;
          if (lifts)
            return LoadCase{-uniform(0.1f, 0.4f) * n, uniform(-0.002f, 0.002f) * n, uniform(0.5f, 1.5f) * n, 0};
          return LoadCase{n, uniform(-0.002f, 0.002f) * n, -uniform(0.0f, 0.3f) * n, 0};
        },
        p.loads, p.factors);
    ScaleToResistance(p.loads, p.factors, p.width / 1000.0f * p.strength / 1.4f, uniform);
    return p;
  }
  // Seeds 801 to 814: twelve to fourteen rows growing on D.3 whose
  // horizontal forces all push one way (the first on even seeds, the other
  // on odd ones; every third row none), moments of both signs large enough
  // to take the resultant near the edge on either side (B' near 0), and
  // every fourth row lifting: the sliding ratio |H| / (B' cu) is largest
  // where B' is least, not where |H| is.
  if (seed > 800 && seed <= 814) {
    TakeLongCombinationSoil(p, seed, uniform(30, 45));
    p.soil = SOIL_UNDRAINED_D3;
    const float push = seed % 2 ? -1.0f : 1.0f, lever = p.width / 1000.0f * uniform(0.15f, 0.35f);
    AddGrowingRows(
        12 + static_cast<int>(seed % 3), 1.0f, uniform,
        [&, i = 0](float n) mutable {
          const int row = i++;
          const float v = row % 4 == 3 ? -0.3f * n : n;
          const float h = row % 3 == 2 ? 0.0f : push * uniform(0.05f, 0.3f) * n;
          return LoadCase{v, uniform(-lever, lever) * n, h, 0};
        },
        p.loads, p.factors);
    ScaleToResistance(p.loads, p.factors, p.width / 1000.0f * p.strength / 1.4f, uniform);
    if (seed / 2 % 2)
      for (LoadCase& l : p.loads) l[2] *= 0.5f;
    return p;
  }
  // Seeds 301 to 314: twelve to fourteen rows on D.4 (cohesion on odd
  // seeds, water above the base on every third), two heavy ones whose
  // resultant lies within a few hundredths of a millimetre of the centre,
  // and light ones of a few hundred-thousandths of their |N| whose moments of
  // a few thousandths of a kNm move e across the snap to 0 (|e| below 0.01 mm) both
  // ways; the light rows' horizontal forces push as the heavy rows' do, in
  // proportion to their |N| (on even seeds), or change sign from row to row.
  // Seeds 501 to 512: the same, but the light rows' moments turn the strip
  // one way only (by seed) and their forces push as the heavy rows' do, so
  // that no light row's twin moves e outwards on the other side of the snap,
  // and every fourth light row lifts (its second factor takes |N| away).
  if ((seed > 300 && seed <= 314) || (seed > 500 && seed <= 512)) {
    const bool oneWay = seed > 500;
    p.soil = SOIL_DRAINED_D4;
    p.water = seed % 3 == 0 ? 800.0f : -5000.0f;
    p.tanPhi = uniform(0.5f, 0.9f);
    p.cohesion = seed % 2 ? uniform(1, 10) : 0.0f;
    const float incline = uniform(0.02f, 0.2f), turn = seed / 2 % 2 ? 1.0f : -1.0f;
    for (int i = 0; i < 12 + static_cast<int>(seed % 3); ++i) {
      const bool heavy = i < 2, lifts = oneWay && !heavy && i % 4 == 3;
      const float n = heavy ? uniform(300, 600) : lifts ? -uniform(0.005f, 0.02f) : uniform(0.005f, 0.05f);
      const float sign = oneWay ? turn : (i + seed) % 2 ? 1.0f : -1.0f;
      const float m = heavy ? uniform(-2e-5f, 2e-5f) * n : sign * uniform(0.001f, 0.01f);
      const float h =
          heavy || oneWay || seed % 2 == 0 ? incline * n * uniform(0.8f, 1.2f) : -sign * uniform(0, 0.2f) * n;
      p.loads.push_back({n, m, h, 0});
      p.factors.emplace_back(heavy || i % 3 == 0 ? 1.0f : 0.0f, heavy || i % 3 == 0 ? 1.35f : 1.5f);
    }
    return p;
  }
  // Seeds 201 to 212: twelve to fourteen rows on Janbu's sand, two heavy
  // ones and light ones of a few per mille of their |N| each, the light
  // rows' moments and horizontal forces changing sign from row to row, the
  // heavy rows inclined so that the required roughness may pass where the
  // N-gamma iteration takes one pass more; water above the base on odd
  // seeds and below it on even ones, attraction on every third.
  if (seed > 200) {
    p.soil = SOIL_SAND_JANBU;
    p.water = seed % 2 ? 800.0f : -600.0f;
    p.tanPhi = uniform(0.6f, 1.0f);
    p.attraction = seed % 3 == 0 ? uniform(0, 10) : 0.0f;
    const float incline = uniform(0.02f, 0.25f);
    for (int i = 0; i < 12 + static_cast<int>(seed % 3); ++i) {
      const bool heavy = i < 2;
      const float n = heavy ? uniform(200, 400) : uniform(0.2f, 4.0f), sign = i % 2 ? -1.0f : 1.0f;
      const float m = heavy ? uniform(-0.05f, 0.05f) * n : sign * uniform(0, 0.3f) * n;
      p.loads.push_back({n, m, heavy ? incline * n : -sign * uniform(0, 0.3f) * n, 0});
      p.factors.emplace_back(heavy || i % 3 == 0 ? 1.0f : 0.0f, heavy ? 1.35f : 1.5f);
    }
    return p;
  }
  const int rows = beyond ? 15 : many ? 12 : 6 + static_cast<int>(seed % 5);
  // Seeds 75 to 88: twelve to fourteen rows growing from one to the next, as
  // a long combination's, on D.4 and on D.3 whose sliding resistance the
  // horizontal forces together come near, with small moments and forces of
  // both signs; on every other pair of seeds the ratio stays below 1.
  if (seed > 74 && seed <= 88) {
    TakeLongCombinationSoil(p, seed, uniform(30, 45));
    AddGrowingRows(
        12 + static_cast<int>(seed % 3), seed / 2 % 2 ? 0.5f : 4.0f, uniform,
        [&](float n) {
          return LoadCase{n, uniform(-0.01f, 0.01f) * n, uniform(-0.12f, 0.12f) * n, 0};
        },
        p.loads, p.factors);
    return p;
  }
  // Beyond seed 72: fourteen light rows whose moments turn the strip one way
  // and the other in turn, on heavy rows whose resultant lies near the kern's
  // edge, so that a branch keeps many rows open across it.
  if (seed > 72) {
    for (int i = 0; i < 14; ++i) {
      const float n = i < 2 ? uniform(200, 300) : uniform(-10, 40);
      const float turn = (i + seed) % 2 ? 1.0f : -1.0f;
      p.loads.push_back({n, i < 2 ? 0.16f * p.width / 1000 * n : turn * uniform(10, 40), uniform(-5, 5), 0});
      p.factors.emplace_back(i % 3 ? 0.0f : 1.0f, i % 3 ? 1.5f : 1.35f);
    }
    return p;
  }
  for (int i = 0; i < rows; ++i) {
    const float n = seed % 7 == 0 && i == 0 ? -uniform(500, 1500) : uniform(30, 300);
    float h = uniform(-inclination, inclination) * n;
    if (many) h = i % 3 == 0 ? 0.0f : seed % 2 == 0 ? std::fabs(h) : h;
    if (beyond) h = (seed % 2 == 0 || i % 2 == 0 ? 1.0f : -0.3f) * uniform(0.1f, 0.2f) * n;
    p.loads.push_back({n, uniform(-lever, lever) * n, h, 0});
    p.factors.emplace_back(minima[random() % 3], maxima[random() % 3]);
  }
  return p;
}

// The strip's bearing combination alone: the run's answer and boxes, and
// every value of its soil-pressure record; with `sections` a capacity and a
// quasi-permanent combination of the same rows too, the bars designed, with
// every value of their soil-pressure records and of their records of every
// section of the strip's members.
Everything CalculateRandomStrip(const RandomStrip& r, bool pruning, bool sections = false) {
  designfix::Document d(GEO_MODEL_STRIP);
  auto* strip = DynamicDowncast<CGStripeProblem>(d.Problem());
  strip->StoreFloat(r.width, CGStripeProblem::colWidth);
  strip->StoreFloat(r.width / 2, CGStripeProblem::colWallPosition);
  strip->StoreFloat(r.water, CGStripeProblem::colWater);
  strip->GetSubsoil()->SetInt(r.soil, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* soil = strip->GetSubsoil();
  soil->m_undrained = r.strength;
  soil->m_tanPhi = r.tanPhi;
  soil->m_cohesion = r.cohesion;
  soil->m_attraction = r.attraction;
  std::vector<CLastGeoRec*> cases;
  for (const LoadCase& l : r.loads) {
    auto* c =
        DynamicDowncast<CLastGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("Last " + std::to_string(cases.size() + 1), CLastTvxRec::colName);
    c->StoreFloat(l[0], CLastGeoRec::colVertical);
    c->StoreFloat(l[1], CLastGeoRec::colMoment);
    c->StoreFloat(l[2], CLastGeoRec::colHorizontal);
    cases.push_back(c);
  }
  std::vector<CKombGeoRec*> combinations;
  for (int type : {GEO_COMBINATION_GEO, GEO_COMBINATION_STR, GEO_COMBINATION_SLS}) {
    if (type != GEO_COMBINATION_GEO && !sections) continue;
    auto* c =
        DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
    c->StoreInt(type, CKombTvxRec::colType);
    c->StoreString(type == GEO_COMBINATION_GEO   ? "Grunnbrudd"
                   : type == GEO_COMBINATION_STR ? "Brudd"
                                                 : "Bruk",
                   CKombTvxRec::colName);
    for (size_t i = 0; i < cases.size(); ++i) {
      auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
      row->StorePtr(cases[i], CEnkKombTvxRec::colLoadCase);
      row->StoreFloat(r.factors[i].second, CEnkKombTvxRec::colGammaMax);
      row->StoreFloat(r.factors[i].first, CEnkKombTvxRec::colGammaMin);
      row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
    }
    combinations.push_back(c);
  }
  CKombGeoRec* bearing = combinations.front();
  CRarovaBerRec* options = d.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[CRarovaBerRec::colBearing] = 1;
  options->m_mode = GEO_MODE_CHECK;
  if (sections) {
    options->m_options[CRarovaBerRec::colCapacity] = 1;
    options->m_options[CRarovaBerRec::colCrack] = 1;
    options->m_options[CRarovaBerRec::colDesign] = 1;
    options->m_mode = GEO_MODE_DESIGN;
  }
  tvxtest::AnyMessageBox boxes;
  SetFactorVariantPruning(pruning);
  Everything e;
  e.state = d.doc.RunCalculation();
  e.results = (e.state & FOOTING_STATE_BEARING) != 0;
  SetFactorVariantPruning(true);
  e.boxes = boxes.shown;
  for (CKombGeoRec* c : combinations)
    if (auto* record = DynamicDowncast<CStabilEnveisRec>(strip->FindCombinationRecord(c)))
      for (int column = CStabilEnveisRec::colEffectiveWidth; column <= CStabilEnveisRec::colStabilising; ++column)
        e.values.push_back(record->Value(column));
  (void)bearing;
  for (int m = 0; sections && m < 3; ++m)
    for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(strip->GetMember(m)->GetSections())) {
      CTvxRecordList** slot = section->GetListSlot(TEK_LIST_COMBINATION_SECTION_FORCES);
      for (CKombSnittGeoRec* k : TvxRecordsOf<CKombSnittGeoRec>(slot ? *slot : nullptr))
        for (int column = 1; column <= k->ValueCount(); ++column) e.values.push_back(k->Value(column));
    }
  if (sections) AppendSearchedSections(d.List(TEK_LIST_COMBINATIONS), strip, 3, pruning, e.values);
  SetFactorVariantPruning(true);
  return e;
}

// The strip's bearing search, bounded one way, keeps every value, failure
// and box that trying all its variants keeps.
// With the bound of D.3's sliding ratio |H| / (B' cu) that follows each
// variant's B' taken 1 % looser, every one of seeds 701 to 714 fails, and
// of seeds 801 to 814 (forces pushing one way, the resultant near either
// edge) all but 801, 803 and 810.
TEST(FactorSearch, OnAStripTheBoundedSearchKeepsWhatTryingEveryVariantKeeps) {
  int failures = 0, warned = 0, fullEvents = 0, boundedEvents = 0;
  for (unsigned seed : SeedsIn({{1, 72},
                                {75, 88},
                                {201, 212},
                                {301, 314},
                                {401, 414},
                                {501, 512},
                                {701, 714},
                                {801, 814},
                                {721, 734},
                                {901, 914}})) {
    const RandomStrip strip = MakeRandomStrip(seed);
    const Everything full = CalculateRandomStrip(strip, false);
    const Everything bounded = CalculateRandomStrip(strip, true);
    ASSERT_FALSE(full.values.empty()) << "seed " << seed;
    ExpectSameRun(bounded, full, seed);
    failures += !full.results;
    warned += !full.boxes.empty();
    const int f = EventsOf([&] { CalculateRandomStrip(strip, false); });
    const int b = EventsOf([&] { CalculateRandomStrip(strip, true); });
    fullEvents += f, boundedEvents += b;
  }
  EXPECT_GT(failures, 0);
  EXPECT_GT(warned, failures);
  EXPECT_LT(failures, 30);
  EXPECT_LT(boundedEvents, fullEvents / 2);
}

// The strip's capacity and quasi-permanent combinations, whose search keeps
// the largest pressure and every section's extremes: bounded, it keeps every
// value, failure and box that trying all variants keeps, and passes over
// most variants.
TEST(FactorSearch, OnAStripTheSectionForceSearchKeepsWhatTryingEveryVariantKeeps) {
  int failures = 0, warned = 0, fullEvents = 0, boundedEvents = 0;
  std::vector<unsigned> seeds(24);
  std::iota(seeds.begin(), seeds.end(), 1u);
  seeds.insert(seeds.end(), {73, 74});
  for (unsigned seed : seeds) {
    const RandomStrip strip = MakeRandomStrip(seed);
    const Everything full = CalculateRandomStrip(strip, false, true);
    const Everything bounded = CalculateRandomStrip(strip, true, true);
    ASSERT_FALSE(full.values.empty()) << "seed " << seed;
    ExpectSameRun(bounded, full, seed);
    failures += !full.results;
    warned += !full.boxes.empty();
    fullEvents += EventsOf([&] { CalculateRandomStrip(strip, false, true); });
    boundedEvents += EventsOf([&] { CalculateRandomStrip(strip, true, true); });
  }
  EXPECT_GT(failures, 0);
  EXPECT_GT(warned, failures);
  EXPECT_LT(failures, 20);
  EXPECT_LT(boundedEvents, fullEvents / 2);
}

// A random retaining wall (per metre): its shape, and user load cases at
// the stem's top (vertical force, moment, horizontal force) with a terrain
// load behind, in an ultimate and a quasi-permanent combination whose rows
// take random factors, with the weights and the earth pressure at 1.35 or
// 1.0; from loads that keep the resultant in the kern to ones that push it
// past B/6 or pull it behind the centre; sand or clay behind the wall, and
// groundwater below or above the base.
struct RandomWall {
  float height = 3000, width = 2000, toe = 500, stem = 300, top = 300, slab = 500;
  std::vector<std::array<float, 4>> loads;  // N (kN/m, down), M (kNm/m), H (kN/m), terrain (kN/m2)
  std::vector<Factors> capacity, service;
  bool design = true;
  // The backfill (sand or clay with its undrained strength, kPa) and the
  // groundwater level above the base (mm; below it when negative).
  int backfill = SOIL_SAND_JANBU;
  float undrained = 0, water = 0;
  // With a stability (EQU) and a bearing (GEO) combination of the capacity's rows.
  bool stability = false;
  // The bearing (GEO) combination alone, with only the bearing check asked for.
  bool bearingAlone = false;
  // The soil under the wall and its design values.
  int subsoil = SOIL_SAND_JANBU;
  float strength = 60, tanPhi = 0.7f, cohesion = 0, attraction = 0;
  // Where above 0, the undrained strength is set so that the bearing
  // combination's largest sliding ratio is this (PushedToSlidingShare).
  float slidingShare = 0;
};

RandomWall MakeRandomWall(unsigned seed) {
  std::mt19937 random(seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const float minima[3] = {0.0f, 0.9f, 1.0f}, maxima[3] = {1.1f, 1.35f, 1.5f};
  RandomWall w;
  w.height = uniform(2200, 4500);
  w.width = uniform(0.5f, 0.8f) * w.height;
  w.slab = uniform(300, 550);
  w.stem = uniform(250, 400);
  w.top = uniform(200, w.stem);
  w.toe = uniform(200, 0.4f * w.width);
  w.design = seed % 2 == 0;
  const float push = seed % 3 == 0 ? 20.0f : 6.0f;
  const int rows = 4 + static_cast<int>(seed % 4);
  for (int i = 0; i < rows; ++i) {
    w.loads.push_back({uniform(-10, 60), uniform(-push, push), uniform(-push / 2, push / 2), uniform(0, 15)});
    w.capacity.emplace_back(minima[random() % 3], maxima[random() % 3]);
    w.service.emplace_back(random() % 2 ? 0.0f : 1.0f, 1.0f);
  }
  if (seed % 5 == 1) {
    w.backfill = SOIL_CLAY_JANBU;
    w.undrained = uniform(5, 30);
  }
  if (seed % 4 == 3) w.water = uniform(-500, 0.4f * w.height);
  w.stability = seed % 3 != 2;
  // Rows that pull the wall backwards, so that some variants put the
  // resultant behind the slab's centre (beyond seed 42 on every wall: the
  // stem then takes a load of its own in some variants, and a value that no
  // row moves ties in all the others).
  if (seed % 6 == 5 || seed > 42)
    for (std::array<float, 4>& l : w.loads) {
      l[1] = -uniform(20, 90);
      l[2] = -std::fabs(l[2]);
    }
  if (seed > 42) w.design = w.stability = false;
  // A wall of the capacity and serviceability combinations alone, on sand,
  // whose rows the seed gives anew.
  auto pressureRowsOnly = [&w](float widthPerHeight) {
    w.width = widthPerHeight * w.height;
    w.design = false;
    w.stability = false;
    w.backfill = SOIL_SAND_JANBU;
    w.loads.clear(), w.capacity.clear(), w.service.clear();
  };
  // Seeds 37 and 38: fourteen light rows of the capacity and
  // serviceability combinations alone, their moments turning the wall
  // towards the toe and towards the heel in turn, on a wall whose resultant
  // lies beyond the kern: a branch keeps many rows open over a wide range of
  // eccentricities.
  if (seed > 36 && seed <= 42) {
    pressureRowsOnly(0.5f);
    for (int i = 0; i < 14; ++i) {
      const float turn = (i + seed) % 2 ? 1.0f : -1.0f;
      w.loads.push_back({uniform(-4, 12), turn * uniform(4, 15), uniform(-2, 2), uniform(0, 3)});
      w.capacity.emplace_back(i % 3 ? 0.0f : 1.0f, i % 3 ? 1.5f : 1.35f);
      w.service.emplace_back(i % 3 ? 0.0f : 1.0f, 1.0f);
    }
  }
  // Seeds 39 to 42: light rows that press the wall down or lift it and turn
  // it towards the toe and the heel in turn (every row's factor 0 or 1.5), on
  // a wall whose resultant stays in front of the centre: the toe's and the
  // heel's least and largest values come from variants in the middle of the
  // search's order.
  if (seed > 38 && seed <= 42) {
    pressureRowsOnly(0.65f);
    for (int i = 0; i < 9 + static_cast<int>(seed % 4); ++i) {
      const float turn = (i + seed) % 2 ? 1.0f : -1.0f;
      w.loads.push_back({i % 3 == 1 ? -uniform(1, 4) : uniform(2, 8), turn * uniform(1, 6), uniform(-0.5f, 0.5f),
                         i % 4 == 0 ? uniform(0, 3) : 0.0f});
      w.capacity.emplace_back(0.0f, 1.5f);
      w.service.emplace_back(0.0f, 1.0f);
    }
  }
  return w;
}

// What the wall's design keeps: the run's answer and boxes, every value of
// the capacity and crack results, the bars it laid in (or checked), and the
// actions of the variants each section's extremes come from.
Everything CalculateRandomWall(const RandomWall& r, bool pruning) {
  designfix::Document d(GEO_MODEL_WALL);
  auto* wall = DynamicDowncast<CGStotteProblem>(d.Problem());
  const std::pair<int, float> shape[] = {
      {CGStotteProblem::colHeight, r.height},    {CGStotteProblem::colWidth, r.width},
      {CGStotteProblem::colToe, r.toe},          {CGStotteProblem::colFootThickness, r.stem},
      {CGStotteProblem::colTopThickness, r.top}, {CGStotteProblem::colSlabThickness, r.slab},
      {CGStotteProblem::colTerrainFront, r.slab}};
  for (auto [column, value] : shape) wall->StoreFloat(value, column);
  wall->StoreFloat(r.water, CGStotteProblem::colWater);
  if (r.bearingAlone) {
    if (r.subsoil != SOIL_SAND_JANBU) wall->GetSubsoil()->SetInt(r.subsoil, 0, nullptr, CGJordMatRec::colKind);
    CGJordUnderRec* soil = wall->GetSubsoil();
    soil->m_undrained = r.strength;
    soil->m_tanPhi = r.tanPhi;
    soil->m_cohesion = r.cohesion;
    soil->m_attraction = r.attraction;
  }
  if (r.backfill != SOIL_SAND_JANBU) {
    wall->GetBackfill()->SetInt(r.backfill, 0, nullptr, CGJordMatRec::colKind);
    wall->GetBackfill()->m_undrained = r.undrained;
  }
  std::vector<CLastGeoRec*> cases;
  for (const auto& l : r.loads) {
    auto* c = DynamicDowncast<CLastStotteRec>(
        CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("Last " + std::to_string(cases.size() + 1), CLastTvxRec::colName);
    c->StoreFloat(l[0], CLastGeoRec::colVertical);
    c->StoreFloat(l[1], CLastGeoRec::colMoment);
    c->StoreFloat(l[2], CLastGeoRec::colHorizontal);
    c->StoreFloat(l[3], CLastStotteRec::colTerrain);
    cases.push_back(c);
  }
  std::vector<std::pair<int, const std::vector<Factors>*>> combinations = {{GEO_COMBINATION_STR, &r.capacity},
                                                                           {GEO_COMBINATION_SLS, &r.service}};
  if (r.bearingAlone)
    combinations = {{GEO_COMBINATION_GEO, &r.capacity}};
  else if (r.stability)
    combinations.insert(combinations.end(), {{GEO_COMBINATION_EQU, &r.capacity}, {GEO_COMBINATION_GEO, &r.capacity}});
  for (const auto& [type, factors] : combinations) {
    auto* c =
        DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
    c->StoreInt(type, CKombTvxRec::colType);
    c->StoreString(std::to_string(type), CKombTvxRec::colName);
    for (size_t i = 0; i < cases.size(); ++i) {
      auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
      row->StorePtr(cases[i], CEnkKombTvxRec::colLoadCase);
      row->StoreFloat((*factors)[i].second, CEnkKombTvxRec::colGammaMax);
      row->StoreFloat((*factors)[i].first, CEnkKombTvxRec::colGammaMin);
      row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
    }
  }
  CRarovaBerRec* options = d.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[CRarovaBerRec::colCapacity] = 1;
  options->m_options[CRarovaBerRec::colCrack] = 1;
  options->m_options[CRarovaBerRec::colDesign] = r.design ? 1 : 0;
  options->m_options[CRarovaBerRec::colStability] = options->m_options[CRarovaBerRec::colBearing] = r.stability;
  if (r.bearingAlone) {
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
    options->m_options[CRarovaBerRec::colBearing] = 1;
  }
  options->m_mode = r.design ? GEO_MODE_DESIGN : GEO_MODE_CHECK;
  if (!r.design)
    for (int list : {WALL_LIST_SLAB_BOTTOM_BARS, WALL_LIST_SLAB_TOP_BARS, WALL_LIST_BACK_BARS, WALL_LIST_FRONT_BARS}) {
      auto* layer =
          DynamicDowncast<CLArmSGeoRec>(CTvxRecordList::GetAt(wall->GetList(list)->Append(nullptr, 0, nullptr)));
      layer->SetValues(12, 0, 50, 150, 50, r.width - 50, 0, 0.3f, 0.3f);
    }
  tvxtest::AnyMessageBox boxes;
  SetFactorVariantPruning(pruning);
  Everything e;
  e.state = d.doc.RunCalculation();
  e.results = (e.state & (r.bearingAlone ? FOOTING_STATE_BEARING : FOOTING_STATE_CAPACITY)) != 0;
  e.boxes = boxes.shown;
  for (int kind : {0, 3})
    for (CTvxRecord* record : TvxRecordsOf<CTvxRecord>(d.Root()->GetConcreteResultList(kind))) {
      if (auto* c = DynamicDowncast<CGeoKapBDResult>(record))
        for (int column = 1; column < CGeoKapBDResult::kColumns; ++column) e.values.push_back(c->Value(column));
      if (auto* c = DynamicDowncast<CGeoRissBDResult>(record))
        for (int column = 1; column < CGeoRissBDResult::kColumns; ++column) e.values.push_back(c->Value(column));
    }
  for (int list : {WALL_LIST_SLAB_BOTTOM_BARS, WALL_LIST_SLAB_TOP_BARS, WALL_LIST_BACK_BARS, WALL_LIST_FRONT_BARS})
    for (CLArmSGeoRec* layer : TvxRecordsOf<CLArmSGeoRec>(wall->GetList(list)))
      e.values.insert(e.values.end(), {layer->m_diameter, layer->m_spacing});
  // The soil search's own: each combination's soil-pressure record and its
  // records of every section of the wall's members.
  CRarovaProblem* problem = d.Problem();
  for (CKombGeoRec* c : TvxRecordsOf<CKombGeoRec>(d.List(TEK_LIST_COMBINATIONS))) {
    if (auto* record = DynamicDowncast<CStabilEnveisRec>(problem->FindCombinationRecord(c))) {
      for (int column = CStabilEnveisRec::colEffectiveWidth; column <= CStabilEnveisRec::colStabilising; ++column)
        e.values.push_back(record->Value(column));
      e.behind += record->Value(CStabilEnveisRec::colEccentricity) < 0;
      e.sliding = record->Value(CStabilEnveisRec::colSliding);
    }
    for (int m = 0; m < 3; ++m)
      for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(problem->GetMember(m)->GetSections())) {
        CTvxRecordList** slot = section->GetListSlot(TEK_LIST_COMBINATION_SECTION_FORCES);
        for (CKombSnittGeoRec* k : TvxRecordsOf<CKombSnittGeoRec>(slot ? *slot : nullptr))
          if (k->GetOwner() == c)
            for (int column = 1; column <= k->ValueCount(); ++column) e.values.push_back(k->Value(column));
      }
  }
  AppendSearchedSections(d.List(TEK_LIST_COMBINATIONS), problem, 3, pruning, e.values);
  GeoWallDesign design(*d.Root());
  for (int type : {GEO_COMBINATION_STR, GEO_COMBINATION_SLS})
    for (const GeoWallDesign::Actions& a : design.GetActions(type, true)) {
      e.values.insert(e.values.end(), {a.n, a.e});
      e.beyondKern += std::fabs(a.e) > r.width / 6;
      for (const GeoWallDesign::Forces& f : a.at) e.values.insert(e.values.end(), {f.moment, f.shear});
    }
  SetFactorVariantPruning(true);
  return e;
}

// The wall's design takes each section's extremes over the factor variants:
// found without trying every mix, they are those of trying them all, and so
// are the bars, the capacity and the crack results made from them. The soil
// search of each combination (its largest ground pressure and its section
// records, their extremes with the values kept beside them) passes over
// branches its bound proves unable to change them and keeps what trying
// every variant keeps, on sand and on clay backfill, with terrain loads,
// water, and resultants in front of the slab's centre and behind it (where
// the stem's values that no row moves tie in every variant in front: walls
// 35, 44 and 51 keep another variant's companions when a branch of such ties
// is passed over).
TEST(FactorSearch, OnAWallTheSearchesKeepWhatTryingEveryVariantKeeps) {
  constexpr unsigned kWalls = 52;
  int failures = 0, beyond = 0, behind = 0;
  for (unsigned seed = 1; seed <= kWalls; ++seed) {
    const RandomWall wall = MakeRandomWall(seed);
    const Everything full = CalculateRandomWall(wall, false);
    const Everything bounded = CalculateRandomWall(wall, true);
    ExpectSameRun(bounded, full, seed);
    failures += !full.results;
    beyond += full.beyondKern > 0;
    behind += full.behind > 0;
  }
  // The table holds designs whose extremes come with resultants beyond the
  // kern as well as within it, combinations whose largest pressure comes
  // from a resultant behind the centre, and walls the soil cannot hold.
  EXPECT_GT(behind, 0);
  EXPECT_GT(beyond, 0);
  EXPECT_LT(beyond, kWalls);
  EXPECT_GT(failures, 0);
  EXPECT_LT(failures, 18);
}

// A wall whose bearing combination alone is searched, with 12 to 15 rows of
// light user loads (the weights and the earth pressure move the resultant far
// more): on each soil kind under it, with the rows' moments turning the wall
// towards the toe or towards the heel, and groundwater below or above the
// base.
RandomWall MakeRandomBearingWall(unsigned seed) {
  std::mt19937 random(seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const int soils[4] = {SOIL_SAND_JANBU, SOIL_CLAY_JANBU, SOIL_UNDRAINED_D3, SOIL_DRAINED_D4};
  RandomWall w;
  w.bearingAlone = true;
  w.design = false;
  w.subsoil = soils[seed % 4];
  w.height = uniform(2500, 4000);
  w.width = uniform(0.55f, 0.8f) * w.height;
  w.toe = uniform(300, 0.35f * w.width);
  w.strength = uniform(60, 150);
  w.tanPhi = uniform(0.6f, 0.9f);
  w.cohesion = seed % 3 == 0 ? uniform(0, 8) : 0.0f;
  w.attraction = seed % 5 == 0 ? uniform(0, 10) : 0.0f;
  if (seed / 4 % 2 == 1) w.water = uniform(100, 0.3f * w.height);
  // Towards the toe (positive moments, pushing forwards) or towards the heel.
  const float toward = seed / 2 % 2 == 0 ? 1.0f : -1.0f;
  const int rows = 12 + static_cast<int>(seed % 3);
  for (int i = 0; i < rows; ++i) {
    w.loads.push_back({uniform(0, 12), toward * uniform(-1, 4), toward * uniform(-0.5f, 1.5f), uniform(0, 3)});
    w.capacity.emplace_back(i % 3 == 0 ? 1.0f : 0.0f, i % 3 == 0 ? 1.35f : 1.5f);
    w.service.emplace_back(0.0f, 1.0f);
  }
  // Now and then a heavy row that pushes the wall forwards, so that some
  // variants need more roughness than the sand mobilises, or are lifted
  // off the soil behind the centre.
  if (seed % 3 == 0) w.loads[rows / 2] = {uniform(0, 30), uniform(0, 60), uniform(20, 60), 0};
  // Light rows, pushing towards the toe and towards the heel in turn, every
  // third permanent with a terrain load on the others.
  auto addLightRows = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const float turn = (i + seed) % 2 ? 1.0f : -1.0f;
      w.loads.push_back(
          {uniform(2, 14), turn * uniform(0, 3), turn * uniform(0, 0.5f), i % 3 == 0 ? 0.0f : uniform(0, 2.5f)});
      w.capacity.emplace_back(i % 3 == 0 ? 1.0f : 0.0f, i % 3 == 0 ? 1.35f : 1.5f);
      w.service.emplace_back(0.0f, 1.0f);
    }
  };
  // Beyond seed 16: thirteen to sixteen light rows on drained (D.4) or
  // undrained (D.3) soil, their moments and horizontal forces turning the
  // wall towards the toe and towards the heel in turn, with terrain loads on
  // most, and groundwater above the base on half: many variants lie close to
  // the largest ratio, and most branches hold only variants whose twin (the
  // same variant with one row at its other factor) bears more.
  if (seed > 16) {
    w.subsoil = seed % 2 ? SOIL_DRAINED_D4 : SOIL_UNDRAINED_D3;
    w.strength = uniform(100, 160);
    w.cohesion = uniform(5, 20);
    w.attraction = 0;
    w.water = seed / 2 % 2 ? uniform(100, 0.3f * w.height) : 0.0f;
    w.loads.clear(), w.capacity.clear(), w.service.clear();
    addLightRows(13 + static_cast<int>(seed % 4));
  }
  // Beyond seed 24: two heavy vertical rows (several thousand kN/m) and
  // light rows on the sand, so that f = |H| / (tan rho |N|) lies within a
  // few thousandths, where the sand's N_gamma moves are taken from the
  // narrower cells.
  if (seed > 24) {
    w.subsoil = SOIL_SAND_JANBU;
    w.cohesion = 0, w.attraction = seed % 2 ? uniform(0, 5) : 0.0f;
    w.water = seed / 2 % 2 ? uniform(100, 0.3f * w.height) : 0.0f;
    w.loads.clear(), w.capacity.clear(), w.service.clear();
    for (int i = 0; i < 2; ++i) {
      w.loads.push_back({uniform(3000, 6000), uniform(-200, 200), 0.0f, 0.0f});
      w.capacity.emplace_back(1.0f, 1.35f);
      w.service.emplace_back(0.0f, 1.0f);
    }
    addLightRows(11 + static_cast<int>(seed % 3));
  }
  // Seeds 961 to 974: sixteen to eighteen light rows on D.3, their moments
  // and horizontal forces turning the wall both ways, water above the base on
  // every other pair, and the strength set so that the largest sliding ratio
  // lies at 0.97 to 1.06: the top variants straddle the sliding resistance
  // of their own B' (the first variant beyond 1 warns on most of them).
  if (seed > 960) {
    w.subsoil = SOIL_UNDRAINED_D3;
    w.strength = uniform(40, 80);
    w.cohesion = 0, w.attraction = 0;
    w.water = seed / 2 % 2 ? uniform(100, 0.3f * w.height) : 0.0f;
    w.loads.clear(), w.capacity.clear(), w.service.clear();
    addLightRows(16 + static_cast<int>(seed % 3));
    w.slidingShare = uniform(0.97f, 1.06f);
  }
  return w;
}

// The wall with its undrained strength scaled so that its bearing
// combination's largest sliding ratio |H| / (B' cu) is its share: that
// ratio falls as 1/cu where cu B' (not 0.4 |N|) resists, and the variant
// that keeps it stays the same.
RandomWall PushedToSlidingShare(RandomWall w) {
  if (!(w.slidingShare > 0)) return w;
  const Everything first = CalculateRandomWall(w, true);
  if (first.sliding > 0) w.strength *= first.sliding / w.slidingShare;
  return w;
}

// The bearing combination of walls with many light rows on every soil kind
// that bounds its bearing: the bounded search keeps what trying every
// variant keeps, and passes over most of them.
TEST(FactorSearch, OnAWallTheBearingSearchKeepsWhatTryingEveryVariantKeeps) {
  int failures = 0, warned = 0, fullEvents = 0, boundedEvents = 0;
  for (unsigned seed : SeedsIn({{1, 28}, {961, 974}})) {
    const RandomWall wall = PushedToSlidingShare(MakeRandomBearingWall(seed));
    Everything full, bounded;
    fullEvents += EventsOf([&] { full = CalculateRandomWall(wall, false); });
    boundedEvents += EventsOf([&] { bounded = CalculateRandomWall(wall, true); });
    ExpectSameRun(bounded, full, seed);
    failures += !full.results;
    warned += !full.boxes.empty();
  }
  // The table holds walls the soil cannot hold and walls that warn.
  EXPECT_GT(failures, 0);
  EXPECT_GT(warned, failures);
  EXPECT_LT(boundedEvents, fullEvents / 4);
}

// Stands in for the progress dialog: a window that is never shown, and a
// user who presses Cancel after the calculation has let some events through.
int g_pumps = 0;
int g_cancelAfter = 0;
void PressCancelLater() {
  if (++g_pumps == g_cancelAfter) TvxCancelRequested = true;
}

class FakeProgress : public ITvxCalcProgressService {
 public:
  CWnd* Begin(bool withCancel) override {
    withCancelShown = withCancel;
    return reinterpret_cast<CWnd*>(this);
  }
  void End(CWnd*) override { ++ended; }
  bool withCancelShown = false;
  int ended = 0;
};

// The user's load cases and rows as a text, to compare before and after.
std::string InputOf(Pad& p) {
  std::string text;
  for (CLastGeoRec* c : TvxRecordsOf<CLastGeoRec>(p.d.List(TEK_LIST_LOAD_CASES)))
    for (int col : {CLastGeoRec::colVertical, CLastGeoRec::colMoment, CLastGeoRec::colHorizontal})
      text += std::to_string(c->GetFloat(col)) + " ";
  for (CKombGeoRec* k : TvxRecordsOf<CKombGeoRec>(p.d.List(TEK_LIST_COMBINATIONS))) {
    text += "| " + std::to_string(k->GetType()) + " ";
    for (CEnkKombTvxRec* r : TvxRecordsOf<CEnkKombTvxRec>(k->GetRows()))
      text += std::to_string(r->m_gammaMin) + "/" + std::to_string(r->m_gammaMax) + " ";
  }
  return text;
}

// Fourteen rows that all differ make 2^14 variants of the bearing
// combination, a search long enough for a user to give up when every
// variant is tried (the bound passes over most of them on this pad, so it
// is switched off here): the progress dialog (with Cancel) takes its events
// in every variant, a Cancel ends the run within a variant, no results are
// kept, and the user's input is as it was.
TEST(FactorSearch, ACancelEndsALongSearchAndLeavesTheInput) {
  struct EveryVariant {
    EveryVariant() { SetFactorVariantPruning(false); }
    ~EveryVariant() { SetFactorVariantPruning(true); }
  } everyVariant;
  std::vector<LoadCase> loads;
  std::vector<Factors> factors;
  for (int i = 0; i < 14; ++i) {
    loads.push_back(
        {300.0f + 23.0f * static_cast<float>(i), static_cast<float>(i % 7 - 3), static_cast<float>(i % 5 - 2), 0});
    factors.emplace_back(0.0f, 1.5f);
  }
  // The bearing combination alone.
  auto build = [&](Pad& p) {
    BuildPad(p, loads, factors);
    p.d.List(TEK_LIST_COMBINATIONS)->RemoveAt(0, 0, nullptr);
    CRarovaBerRec* options = p.d.Root()->GetCalcOptions();
    options->m_options[CRarovaBerRec::colCapacity] = 0;
    p.d.app.m_nCalcCancel = 2;
  };
  FakeProgress progress;
  ITvxCalcProgressService* previous = TvxSetCalcProgressService(&progress);
  tvxtest::AnyMessageBox boxes;
  TvxSetEventPump(&PressCancelLater);

  // A whole run: how many events it lets through.
  int whole = 0;
  {
    Pad p;
    build(p);
    g_pumps = 0;
    g_cancelAfter = -1;
    p.d.doc.OnCalculate();
    whole = g_pumps;
    EXPECT_NE(p.d.doc.GetCalcState() & p.d.doc.GetResultStateMask(), 0);
  }
  EXPECT_GE(whole, 1 << 14);

  // Cancel half way.
  Pad p;
  build(p);
  const std::string before = InputOf(p);
  g_pumps = 0;
  g_cancelAfter = whole / 2;
  p.d.doc.OnCalculate();
  TvxSetEventPump(nullptr);
  TvxSetCalcProgressService(previous);

  EXPECT_TRUE(progress.withCancelShown);
  EXPECT_EQ(progress.ended, 2);
  EXPECT_GE(g_pumps, g_cancelAfter);
  EXPECT_LT(g_pumps, g_cancelAfter + 10);
  EXPECT_EQ(p.d.doc.GetCalcState() & p.d.doc.GetResultStateMask(), 0);
  EXPECT_EQ(TvxProgressWindow, nullptr);
  EXPECT_FALSE(TvxCancelRequested);
  EXPECT_EQ(InputOf(p), before);
}

}  // namespace
