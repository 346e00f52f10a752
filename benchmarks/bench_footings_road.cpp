// Timing of footings' own calculation road (the document's calculation, as
// the program and `tvxdump --calc` run it) on a pad 2000 x 3000 x 600 at
// 1.0 m depth under a column 400 x 400, with 8 to 50 load cases whose rows
// all differ: in the capacity (STR) and bearing (GEO) combinations every row
// has a favourable factor below its unfavourable one, so that the search
// over factor variants has 2^n variants to choose the worst from. Every
// check of the example pad is on; the bars laid in are checked. The second
// argument is the subsoil: the example's sand after Janbu, drained (D.4)
// or undrained (D.3). The strip's bearing combination alone, with and
// without the bound, is timed too, and one long bearing combination of the
// strip or the pad example alone.
//   bench_footings_road [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/concrete/reinforcement_data.h"
#include "platform/core/services.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/calculation/factor_variants.h"
#include "programs/footings/calculation/wall_design.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_document.h"
#include "tools/examples/footings_pad.h"

void tvx_strings_shared_link();
void tvx_strings_footings_link();

namespace {

// The run's warnings are answered as a user's OK would, without a window.
class QuietBoxes : public ITvxMessageBoxService {
 public:
  QuietBoxes() : m_previous(TvxSetMessageBoxService(this)) {}
  ~QuietBoxes() override { TvxSetMessageBoxService(m_previous); }
  QuietBoxes(const QuietBoxes&) = delete;
  QuietBoxes& operator=(const QuietBoxes&) = delete;
  int ShowMessageBox(const std::string&, UINT type, UINT) override { return TvxDefaultMessageBoxAnswer(type); }

 private:
  ITvxMessageBoxService* m_previous;
};

// The footings program's document app and quiet message boxes while a benchmark runs.
class FootingsApp {
 public:
  FootingsApp() {
    static const bool linked = [] {
      tvx_strings_shared_link();
      tvx_strings_footings_link();
      return true;
    }();
    benchmark::DoNotOptimize(linked);
    m_previous = TvxSetDocumentApp(&m_app);
  }
  ~FootingsApp() { TvxSetDocumentApp(m_previous); }
  FootingsApp(const FootingsApp&) = delete;
  FootingsApp& operator=(const FootingsApp&) = delete;

 private:
  CTvxHemsyDocumentApp m_app;
  CTvxDocumentApp* m_previous = nullptr;
  QuietBoxes m_boxes;
};

// Times the document's calculation, as the program runs it, of documents
// `build` makes anew for each run (the making is not timed).
template <class Build>
void TimeCalculation(benchmark::State& state, Build build, const char* failure) {
  FootingsApp app;
  int result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      CTvxHemsyDoc doc;
      if (!build(doc)) {
        state.SkipWithError(failure);
        break;
      }
      state.ResumeTiming();
      result = doc.RunCalculation();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["result"] = result;
}

// Asks for the one check `column` of the calculation options and none else.
void AskOnly(CRarovaBerRec* options, int column) {
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[column] = 1;
}

struct Row {
  CLastGeoRec* loadCase;
  float gammaMax, gammaMin;
};

void AddCombination(CRarovaProblem* p, int type, const char* name, const std::vector<Row>& rows) {
  auto* c = DynamicDowncast<CKombGeoRec>(
      CTvxRecordList::GetAt(p->GetList(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  c->StoreInt(type, CKombTvxRec::colType);
  c->StoreString(name, CKombTvxRec::colName);
  for (const Row& r : rows) {
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(r.loadCase, CEnkKombTvxRec::colLoadCase);
    row->StoreFloat(r.gammaMax, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(r.gammaMin, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
  }
}

// The example pad with `cases` load cases: case i carries 300 + 23 i kN down,
// a moment of (i mod 7) - 3 kNm and a horizontal force of (i mod 5) - 2 kN, so
// that no two cases act alike and the moments and forces change sign.
bool BuildPad(CTvxHemsyDoc& doc, int cases, int soilKind) {
  CTvxRarovaKjor* root = doc.GetRoot();
  auto* pad = DynamicDowncast<CGFundProblem>(doc.GetProblem());
  if (!root || !pad) return false;
  if (!GeoBuildExamplePad(doc)) return false;
  std::vector<Row> capacity, bearing, service;
  for (int i = 0; i < cases; ++i) {
    auto* c = DynamicDowncast<CLastGeoRec>(
        CTvxRecordList::GetAt(pad->GetList(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("Last " + std::to_string(i + 1), CLastTvxRec::colName);
    c->StoreFloat(300.0f + 23.0f * static_cast<float>(i), CLastGeoRec::colVertical);
    c->StoreFloat(static_cast<float>(i % 7 - 3), CLastGeoRec::colMoment);
    c->StoreFloat(static_cast<float>(i % 5 - 2), CLastGeoRec::colHorizontal);
    const bool permanent = i % 3 == 0;
    capacity.push_back({c, permanent ? 1.2f : 1.5f, permanent ? 1.0f : 0.0f});
    bearing.push_back({c, permanent ? 1.0f : 1.3f, permanent ? 0.9f : 0.0f});
    service.push_back({c, 1.0f, 1.0f});
  }
  AddCombination(pad, GEO_COMBINATION_STR, "Brudd", capacity);
  AddCombination(pad, GEO_COMBINATION_SLS, "Tilnærmet permanent", service);
  AddCombination(pad, GEO_COMBINATION_GEO, "Grunnbrudd", bearing);
  CRarovaBerRec* options = root->GetCalcOptions();
  if (!options) return false;
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 1;
  options->m_options[CRarovaBerRec::colColumn] = 0;
  options->m_mode = GEO_MODE_CHECK;
  if (soilKind != SOIL_SAND_JANBU) {
    // Clay of cu = 60 kPa, or a drained soil of tan(phi) = 0.7 without cohesion.
    pad->GetSubsoil()->SetInt(soilKind, 0, nullptr, CGJordMatRec::colKind);
    CGJordUnderRec* soil = pad->GetSubsoil();
    soil->m_undrained = 60;
    soil->m_tanPhi = 0.7f;
    soil->m_cohesion = 0;
  }
  return true;
}

void BM_FootingsPadCalculation(benchmark::State& state) {
  const int cases = static_cast<int>(state.range(0));
  TimeCalculation(
      state,
      [&](CTvxHemsyDoc& doc) {
        doc.m_newModel = GEO_MODEL_PAD;
        doc.m_newStandard = GEO_STANDARD_NS;
        return doc.OnNewDocument() && BuildPad(doc, cases, static_cast<int>(state.range(1)));
      },
      "the pad could not be built");
}
BENCHMARK(BM_FootingsPadCalculation)
    ->ArgNames({"cases", "soil"})
    ->Args({8, SOIL_SAND_JANBU})
    ->Args({10, SOIL_SAND_JANBU})
    ->Args({12, SOIL_SAND_JANBU})
    ->Args({15, SOIL_SAND_JANBU})
    ->Args({30, SOIL_SAND_JANBU})
    ->Args({50, SOIL_SAND_JANBU})
    ->Args({15, SOIL_DRAINED_D4})
    ->Args({30, SOIL_DRAINED_D4})
    ->Args({50, SOIL_DRAINED_D4})
    ->Args({15, SOIL_UNDRAINED_D3})
    ->Args({30, SOIL_UNDRAINED_D3})
    ->Args({50, SOIL_UNDRAINED_D3})
    ->Unit(benchmark::kMillisecond);

// The strip 1600 x 400 at 1.0 m depth under a centred wall 300, with n load
// cases as the pad's (per metre: 100 + 7 i kN, (i mod 7) - 3 kNm, (i mod 5)
// - 2 kN) and only its bearing combination (0.9/1.0 permanent, 0/1.3
// variable), checked; the third argument 0 tries every variant.
bool BuildStrip(CTvxHemsyDoc& doc, int cases, int soilKind) {
  CTvxRarovaKjor* root = doc.GetRoot();
  auto* strip = DynamicDowncast<CGStripeProblem>(doc.GetProblem());
  if (!root || !strip) return false;
  const std::pair<int, float> geometry[] = {{CGStripeProblem::colWidth, 1600},
                                            {CGStripeProblem::colWallPosition, 800},
                                            {CGStripeProblem::colWallThickness, 300},
                                            {CGStripeProblem::colDepth, 1000},
                                            {CGStripeProblem::colThickness, 400}};
  for (const auto& [column, value] : geometry) strip->StoreFloat(value, column);
  strip->GetSubsoil()->SetInt(soilKind, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* soil = strip->GetSubsoil();
  soil->m_undrained = 60;
  soil->m_tanPhi = 0.7f;
  std::vector<Row> bearing;
  for (int i = 0; i < cases; ++i) {
    auto* c = DynamicDowncast<CLastGeoRec>(
        CTvxRecordList::GetAt(strip->GetList(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("Last " + std::to_string(i + 1), CLastTvxRec::colName);
    c->StoreFloat(100.0f + 7.0f * static_cast<float>(i), CLastGeoRec::colVertical);
    c->StoreFloat(static_cast<float>(i % 7 - 3), CLastGeoRec::colMoment);
    c->StoreFloat(static_cast<float>(i % 5 - 2), CLastGeoRec::colHorizontal);
    const bool permanent = i % 3 == 0;
    bearing.push_back({c, permanent ? 1.0f : 1.3f, permanent ? 0.9f : 0.0f});
  }
  AddCombination(strip, GEO_COMBINATION_GEO, "Grunnbrudd", bearing);
  CRarovaBerRec* options = root->GetCalcOptions();
  if (!options) return false;
  AskOnly(options, CRarovaBerRec::colBearing);
  options->m_mode = GEO_MODE_CHECK;
  return true;
}

void BM_FootingsStripBearing(benchmark::State& state) {
  SetFactorVariantPruning(state.range(2) != 0);
  TimeCalculation(
      state,
      [&](CTvxHemsyDoc& doc) {
        doc.m_newModel = GEO_MODEL_STRIP;
        doc.m_newStandard = GEO_STANDARD_NS;
        return doc.OnNewDocument() &&
               BuildStrip(doc, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
      },
      "the strip could not be built");
  SetFactorVariantPruning(true);
}
BENCHMARK(BM_FootingsStripBearing)
    ->ArgNames({"cases", "soil", "pruning"})
    ->Args({12, SOIL_SAND_JANBU, 0})
    ->Args({12, SOIL_SAND_JANBU, 1})
    ->Args({15, SOIL_SAND_JANBU, 0})
    ->Args({15, SOIL_SAND_JANBU, 1})
    ->Args({50, SOIL_SAND_JANBU, 1})
    ->Args({15, SOIL_DRAINED_D4, 0})
    ->Args({15, SOIL_DRAINED_D4, 1})
    ->Args({50, SOIL_DRAINED_D4, 1})
    ->Args({15, SOIL_UNDRAINED_D3, 0})
    ->Args({15, SOIL_UNDRAINED_D3, 1})
    ->Args({50, SOIL_UNDRAINED_D3, 1})
    ->Args({100, SOIL_SAND_JANBU, 1})
    ->Args({100, SOIL_DRAINED_D4, 1})
    ->Args({100, SOIL_UNDRAINED_D3, 1})
    ->Unit(benchmark::kMillisecond);

// The three examples (examples/footings-*.tvxp) opened as the program opens
// them, with n user load cases instead of theirs, each a row of every
// combination, every row's factors differing: a permanent row (every third)
// 1.0/1.35, a variable one 0/1.5. Case i carries (per metre for the wall and
// the strip) a vertical force growing with i, a moment of (i mod 7) - 3 and a
// horizontal force of (i mod 5) - 2 (the wall's at the stem's top, with a
// terrain load of (i mod 3) kN/m2); model 3 is the pad of
// BM_FootingsPadCalculation on drained soil (D.4) with such cases (Hx and Mz)
// in its combinations and the example's.
enum Model { MODEL_WALL = 0, MODEL_STRIP = 1, MODEL_PAD = 2, MODEL_PAD_DRAINED_HXMZ = 3 };

// Makes the load case a row of every combination, its factors differing: a
// permanent row 1.0/1.35, a variable one 0/1.5.
bool AddRowToEvery(const std::vector<CKombGeoRec*>& combinations, CLastGeoRec* c, bool permanent) {
  for (CKombGeoRec* k : combinations) {
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(k->GetRows()->Append(nullptr, 0, nullptr)));
    if (!row) return false;
    row->StorePtr(c, CEnkKombTvxRec::colLoadCase);
    row->StoreFloat(permanent ? 1.35f : 1.5f, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(permanent ? 1.0f : 0.0f, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
  }
  return true;
}

bool BuildExampleWithCases(CTvxHemsyDoc& doc, int model, int cases) {
  static const char* const files[3] = {"footings-stottemur.tvxp", "footings-stripefundament.tvxp",
                                       "footings-fundament.tvxp"};
  if (model == MODEL_PAD_DRAINED_HXMZ) {
    doc.m_newModel = GEO_MODEL_PAD;
    doc.m_newStandard = GEO_STANDARD_NS;
    if (!doc.OnNewDocument() || !BuildPad(doc, 0, SOIL_DRAINED_D4)) return false;
  } else if (!doc.OnOpenDocument(std::string(TVX_EXAMPLES_DIR) + "/" + files[model])) {
    return false;
  }
  CRarovaProblem* p = doc.GetProblem();
  if (!p) return false;
  const std::vector<CKombGeoRec*> combinations = TvxRecordsOf<CKombGeoRec>(p->GetList(TEK_LIST_COMBINATIONS));
  for (CKombGeoRec* c : combinations) c->GetRows()->RemoveAll(0, nullptr);
  for (int i = 0; i < cases; ++i) {
    auto* c = DynamicDowncast<CLastGeoRec>(
        CTvxRecordList::GetAt(p->GetList(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    if (!c) return false;
    const float f = static_cast<float>(i);
    c->StoreString("Last " + std::to_string(i + 1), CLastTvxRec::colName);
    const float vertical = model == MODEL_WALL ? 2 + 0.5f * f : model == MODEL_STRIP ? 10 + 2 * f : 30 + 5 * f;
    c->StoreFloat(vertical, CLastGeoRec::colVertical);
    c->StoreFloat(static_cast<float>(i % 7 - 3), CLastGeoRec::colMoment);
    c->StoreFloat(static_cast<float>(i % 5 - 2) / (model == MODEL_WALL ? 4.0f : 1.0f), CLastGeoRec::colHorizontal);
    if (model == MODEL_WALL) c->StoreFloat(static_cast<float>(i % 3), CLastStotteRec::colTerrain);
    if (!AddRowToEvery(combinations, c, i % 3 == 0)) return false;
  }
  return true;
}

void BM_FootingsExampleCalculation(benchmark::State& state) {
  TimeCalculation(
      state,
      [&](CTvxHemsyDoc& doc) {
        return BuildExampleWithCases(doc, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
      },
      "the document could not be built");
}
BENCHMARK(BM_FootingsExampleCalculation)
    ->ArgNames({"model", "cases"})
    ->Args({MODEL_WALL, 8})
    ->Args({MODEL_WALL, 10})
    ->Args({MODEL_WALL, 12})
    ->Args({MODEL_WALL, 15})
    ->Args({MODEL_WALL, 20})
    ->Args({MODEL_WALL, 30})
    ->Args({MODEL_WALL, 40})
    ->Args({MODEL_WALL, 50})
    ->Args({MODEL_STRIP, 15})
    ->Args({MODEL_STRIP, 30})
    ->Args({MODEL_STRIP, 50})
    ->Args({MODEL_STRIP, 100})
    ->Args({MODEL_PAD, 15})
    ->Args({MODEL_PAD, 30})
    ->Args({MODEL_PAD, 50})
    ->Args({MODEL_PAD_DRAINED_HXMZ, 15})
    ->Args({MODEL_PAD_DRAINED_HXMZ, 30})
    ->Args({MODEL_PAD_DRAINED_HXMZ, 50})
    ->Unit(benchmark::kMillisecond);

// The wall example with one combination of n lines, each a load case of
// BM_FootingsExampleCalculation's (every line's factors differing), of the
// type given (5 stability, 6 bearing), and only that check asked for.
void BM_FootingsWallLongCombination(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0)), type = static_cast<int>(state.range(1));
  TimeCalculation(
      state,
      [&](CTvxHemsyDoc& doc) {
        if (!BuildExampleWithCases(doc, MODEL_WALL, lines)) return false;
        CTvxRecordList* list = doc.GetProblem()->GetList(TEK_LIST_COMBINATIONS);
        for (int i = list->GetCount() - 1; i >= 0; --i)
          if (DynamicDowncast<CKombGeoRec>(list->GetRecord(i))->GetType() != type) list->RemoveAt(i, 0, nullptr);
        AskOnly(doc.GetRoot()->GetCalcOptions(),
                type == GEO_COMBINATION_EQU ? CRarovaBerRec::colStability : CRarovaBerRec::colBearing);
        return list->GetCount() == 1;
      },
      "the document could not be built");
}
BENCHMARK(BM_FootingsWallLongCombination)
    ->ArgNames({"lines", "type"})
    ->Args({15, GEO_COMBINATION_EQU})
    ->Args({15, GEO_COMBINATION_GEO})
    ->Args({20, GEO_COMBINATION_GEO})
    ->Args({25, GEO_COMBINATION_GEO})
    ->Args({30, GEO_COMBINATION_GEO})
    // On the example's sand.
    ->Args({200, GEO_COMBINATION_GEO})
    ->Args({1000, GEO_COMBINATION_GEO})
    ->Args({50, GEO_COMBINATION_EQU})
    ->Args({200, GEO_COMBINATION_EQU})
    ->Args({1000, GEO_COMBINATION_EQU})
    ->Unit(benchmark::kMillisecond);

// The wall design's own search for the variants it needs (the largest and
// smallest moment and the largest shear of every section) in the capacity and
// the serviceability combinations of BM_FootingsExampleCalculation's wall of
// n cases: the document is calculated once with every row at one factor (for
// the calculated rows: weights and earth pressure), then every row's factors
// differ again and only the design's actions (`GetActions` with the variants,
// as the design asks them) are timed.
void BM_FootingsWallDesignSearch(benchmark::State& state) {
  FootingsApp app;
  CTvxHemsyDoc doc;
  if (!BuildExampleWithCases(doc, MODEL_WALL, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the document could not be built");
    return;
  }
  std::vector<std::pair<CEnkKombTvxRec*, float>> lows;
  for (CKombGeoRec* k : TvxRecordsOf<CKombGeoRec>(doc.GetProblem()->GetList(TEK_LIST_COMBINATIONS)))
    for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(k->GetRows())) {
      lows.emplace_back(row, row->m_gammaMin);
      row->StoreFloat(row->m_gammaMax, CEnkKombTvxRec::colGammaMin);
    }
  doc.RunCalculation();
  for (const auto& [row, low] : lows) row->StoreFloat(low, CEnkKombTvxRec::colGammaMin);
  size_t variants = 0;
  for (auto _ : state) {
    GeoWallDesign design(*doc.GetRoot());
    variants =
        design.GetActions(GEO_COMBINATION_STR, true).size() + design.GetActions(GEO_COMBINATION_SLS, true).size();
    benchmark::DoNotOptimize(variants);
  }
  state.counters["variants"] = static_cast<double>(variants);
}
BENCHMARK(BM_FootingsWallDesignSearch)
    ->ArgName("cases")
    ->Arg(15)
    ->Arg(20)
    ->Arg(30)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);

// The strip (model 1) or the pad example (model 2) with one combination of
// n lines, each a load case of BM_FootingsExampleCalculation's (every line's
// factors differing), of the type given (0 capacity, 6 bearing), on the
// subsoil given (as BM_FootingsPadCalculation's), and only that check asked for.
void BM_FootingsLongCombination(benchmark::State& state) {
  const int model = static_cast<int>(state.range(0)), lines = static_cast<int>(state.range(1));
  const int type = static_cast<int>(state.range(2)), soilKind = static_cast<int>(state.range(3));
  TimeCalculation(
      state,
      [&](CTvxHemsyDoc& doc) {
        if (!BuildExampleWithCases(doc, model, lines)) return false;
        CRarovaProblem* p = doc.GetProblem();
        CTvxRecordList* list = p->GetList(TEK_LIST_COMBINATIONS);
        for (int i = list->GetCount() - 1; i >= 0; --i)
          if (DynamicDowncast<CKombGeoRec>(list->GetRecord(i))->GetType() != type) list->RemoveAt(i, 0, nullptr);
        CGJordUnderRec* soil = model == MODEL_STRIP ? DynamicDowncast<CGStripeProblem>(p)->GetSubsoil()
                                                    : DynamicDowncast<CGFundProblem>(p)->GetSubsoil();
        if (soil->m_kind != soilKind) {
          soil->SetInt(soilKind, 0, nullptr, CGJordMatRec::colKind);
          soil = model == MODEL_STRIP ? DynamicDowncast<CGStripeProblem>(p)->GetSubsoil()
                                      : DynamicDowncast<CGFundProblem>(p)->GetSubsoil();
          soil->m_undrained = 60;
          soil->m_tanPhi = 0.7f;
          soil->m_cohesion = 0;
        }
        AskOnly(doc.GetRoot()->GetCalcOptions(),
                type == GEO_COMBINATION_GEO ? CRarovaBerRec::colBearing : CRarovaBerRec::colDesign);
        return list->GetCount() == 1;
      },
      "the document could not be built");
}
// Of 1,000 lines the strip's and the pad's on D.4 (on D.3 and Janbu's sand
// below).
BENCHMARK(BM_FootingsLongCombination)
    ->ArgNames({"model", "lines", "type", "soil"})
    ->ArgsProduct(
        {{MODEL_STRIP, MODEL_PAD}, {50}, {GEO_COMBINATION_GEO}, {SOIL_SAND_JANBU, SOIL_DRAINED_D4, SOIL_UNDRAINED_D3}})
    ->ArgsProduct({{MODEL_STRIP, MODEL_PAD}, {100, 200}, {GEO_COMBINATION_GEO}, {SOIL_DRAINED_D4}})
    ->Args({MODEL_STRIP, 1000, GEO_COMBINATION_GEO, SOIL_DRAINED_D4})
    ->Args({MODEL_PAD, 500, GEO_COMBINATION_GEO, SOIL_DRAINED_D4})
    ->Args({MODEL_PAD, 1000, GEO_COMBINATION_GEO, SOIL_DRAINED_D4})
    ->Args({MODEL_PAD, 100, GEO_COMBINATION_GEO, SOIL_SAND_JANBU})
    ->Unit(benchmark::kMillisecond);
// Undrained (D.3), the strip and the pad of 100 lines, the pad of 200, 300,
// 350, 400, 450, 500 and 1,000 (some three minutes), the strip of 200, 300,
// 500 and 1,000.
BENCHMARK(BM_FootingsLongCombination)
    ->ArgNames({"model", "lines", "type", "soil"})
    ->ArgsProduct({{MODEL_STRIP, MODEL_PAD}, {100}, {GEO_COMBINATION_GEO}, {SOIL_UNDRAINED_D3}})
    ->Args({MODEL_PAD, 200, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Args({MODEL_PAD, 300, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Args({MODEL_PAD, 350, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Args({MODEL_PAD, 400, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Args({MODEL_PAD, 450, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Args({MODEL_PAD, 500, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Args({MODEL_PAD, 1000, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Args({MODEL_STRIP, 200, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Args({MODEL_STRIP, 300, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Args({MODEL_STRIP, 500, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Args({MODEL_STRIP, 1000, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Unit(benchmark::kMillisecond);
// The bearing combination of 100 and 200 lines on Janbu's sand, the strip
// and the pad, and the strip's and the pad's of 1,000 lines (the wall's
// end, above).
BENCHMARK(BM_FootingsLongCombination)
    ->ArgNames({"model", "lines", "type", "soil"})
    ->Args({MODEL_STRIP, 100, GEO_COMBINATION_GEO, SOIL_SAND_JANBU})
    ->Args({MODEL_STRIP, 200, GEO_COMBINATION_GEO, SOIL_SAND_JANBU})
    ->Args({MODEL_STRIP, 1000, GEO_COMBINATION_GEO, SOIL_SAND_JANBU})
    ->Args({MODEL_PAD, 200, GEO_COMBINATION_GEO, SOIL_SAND_JANBU})
    ->Args({MODEL_PAD, 500, GEO_COMBINATION_GEO, SOIL_SAND_JANBU})
    ->Args({MODEL_PAD, 1000, GEO_COMBINATION_GEO, SOIL_SAND_JANBU})
    ->Unit(benchmark::kMillisecond);

// The wall example of BM_FootingsExampleCalculation with n cases on the
// subsoil given (0 the example's sand, or as BM_FootingsPadCalculation's: 6
// drained D.4, 5 undrained D.3): every combination and check (type -1), every
// check but bearing (type -2, what the wall's other searches cost), or only
// its bearing combination of n lines as BM_FootingsWallLongCombination's
// (type 6).
void BM_FootingsWallOnSoil(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0)), type = static_cast<int>(state.range(1));
  const int soilKind = static_cast<int>(state.range(2));
  TimeCalculation(
      state,
      [&](CTvxHemsyDoc& doc) {
        if (!BuildExampleWithCases(doc, MODEL_WALL, lines)) return false;
        auto* wall = DynamicDowncast<CGStotteProblem>(doc.GetProblem());
        wall->GetSubsoil()->SetInt(soilKind, 0, nullptr, CGJordMatRec::colKind);
        CGJordUnderRec* soil = wall->GetSubsoil();
        soil->m_undrained = 60;
        soil->m_tanPhi = 0.7f;
        soil->m_cohesion = 0;
        if (type == -2) doc.GetRoot()->GetCalcOptions()->m_options[CRarovaBerRec::colBearing] = 0;
        if (type < 0) return true;
        CTvxRecordList* list = doc.GetProblem()->GetList(TEK_LIST_COMBINATIONS);
        for (int i = list->GetCount() - 1; i >= 0; --i)
          if (DynamicDowncast<CKombGeoRec>(list->GetRecord(i))->GetType() != type) list->RemoveAt(i, 0, nullptr);
        AskOnly(doc.GetRoot()->GetCalcOptions(), CRarovaBerRec::colBearing);
        return list->GetCount() == 1;
      },
      "the document could not be built");
}
BENCHMARK(BM_FootingsWallOnSoil)
    ->ArgNames({"lines", "type", "soil"})
    ->ArgsProduct({{30, 50, 100, 200}, {GEO_COMBINATION_GEO}, {SOIL_DRAINED_D4}})
    ->ArgsProduct({{30, 50, 100, 200, 500}, {GEO_COMBINATION_GEO}, {SOIL_UNDRAINED_D3}})
    ->ArgsProduct({{30, 50}, {-1}, {SOIL_DRAINED_D4, SOIL_UNDRAINED_D3}})
    ->ArgsProduct({{30, 50}, {-2}, {SOIL_SAND_JANBU}})
    ->Unit(benchmark::kMillisecond);
// The drained and undrained bearing combinations of 1,000 lines (the
// strip's and the pad's are BM_FootingsLongCombination's).
BENCHMARK(BM_FootingsWallOnSoil)
    ->ArgNames({"lines", "type", "soil"})
    ->Args({1000, GEO_COMBINATION_GEO, SOIL_DRAINED_D4})
    ->Args({1000, GEO_COMBINATION_GEO, SOIL_UNDRAINED_D3})
    ->Unit(benchmark::kMillisecond);

// Each example as the program opens it (model 0 the wall, 1 the strip, 2
// the pad; 3 the pad on drained soil D.4, 4 on undrained soil D.3, tan phi
// 0.7 and cu 60 kPa) with n light load cases added beside its own, each a
// row of every combination with factors that differ (every third a
// permanent row 1.0/1.35, the others variable 0/1.5): V 5 to 14 kN, M 1 to
// 4 kNm and H 1 to 3 kN (per metre for the wall and the strip, the wall's H
// at the stem's top), their moments and forces acting in both directions in
// turn, and on the pad Mx and Hz of alternating sign too. With `shape` 0
// every combination and check of the example; with 1 only a bearing
// combination of the n added lines (the bearing check alone); with 2 every
// combination but the bearing ones (their checks beside). What is timed
// is the document's calculation; opening it is not.
enum LightModel { LIGHT_WALL = 0, LIGHT_STRIP = 1, LIGHT_PAD = 2, LIGHT_PAD_DRAINED = 3, LIGHT_PAD_UNDRAINED = 4 };

bool BuildExampleWithLightRows(CTvxHemsyDoc& doc, int model, int cases, int shape) {
  static const char* const files[3] = {"footings-stottemur.tvxp", "footings-stripefundament.tvxp",
                                       "footings-fundament.tvxp"};
  const int file = std::min(model, 2);
  if (!doc.OnOpenDocument(std::string(TVX_EXAMPLES_DIR) + "/" + files[file])) return false;
  CRarovaProblem* p = doc.GetProblem();
  if (!p) return false;
  if (model == LIGHT_PAD_DRAINED || model == LIGHT_PAD_UNDRAINED) {
    auto* pad = DynamicDowncast<CGFundProblem>(p);
    pad->GetSubsoil()->SetInt(model == LIGHT_PAD_DRAINED ? SOIL_DRAINED_D4 : SOIL_UNDRAINED_D3, 0, nullptr,
                              CGJordMatRec::colKind);
    CGJordUnderRec* soil = pad->GetSubsoil();
    soil->m_undrained = 60;
    soil->m_tanPhi = 0.7f;
    soil->m_cohesion = 0;
  }
  CTvxRecordList* list = p->GetList(TEK_LIST_COMBINATIONS);
  std::vector<CKombGeoRec*> combinations = TvxRecordsOf<CKombGeoRec>(list);
  if (shape == 1) {
    for (int i = list->GetCount() - 1; i >= 0; --i) list->RemoveAt(i, 0, nullptr);
    auto* bearing = DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
    if (!bearing) return false;
    bearing->StoreInt(GEO_COMBINATION_GEO, CKombTvxRec::colType);
    bearing->StoreString("Grunnbrudd", CKombTvxRec::colName);
    combinations = {bearing};
    AskOnly(doc.GetRoot()->GetCalcOptions(), CRarovaBerRec::colBearing);
  } else if (shape == 2) {
    for (int i = list->GetCount() - 1; i >= 0; --i) {
      auto* k = DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(list->GetPosition(i)));
      if (k && k->GetType() == GEO_COMBINATION_GEO) list->RemoveAt(i, 0, nullptr);
    }
    combinations = TvxRecordsOf<CKombGeoRec>(list);
  }
  for (int i = 0; i < cases; ++i) {
    auto* c = DynamicDowncast<CLastGeoRec>(
        CTvxRecordList::GetAt(p->GetList(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    if (!c) return false;
    const float turn = i % 2 ? -1.0f : 1.0f;
    c->StoreString("Lett " + std::to_string(i + 1), CLastTvxRec::colName);
    c->StoreFloat(5.0f + static_cast<float>(i * 7 % 10), CLastGeoRec::colVertical);
    c->StoreFloat(turn * (1.0f + static_cast<float>(i * 3 % 4)), CLastGeoRec::colMoment);
    c->StoreFloat(turn * (1.0f + static_cast<float>(i * 5 % 3)), CLastGeoRec::colHorizontal);
    if (file == LIGHT_PAD) {
      const float across = i / 2 % 2 ? -1.0f : 1.0f;
      c->StoreFloat(across * (1.0f + static_cast<float>(i % 4)), CLastFundRec::colMomentX);
      c->StoreFloat(across * (1.0f + static_cast<float>(i % 3)), CLastFundRec::colHorizontalZ);
    }
    if (!AddRowToEvery(combinations, c, i % 3 == 0)) return false;
  }
  return true;
}

void BM_FootingsLightRowsBothWays(benchmark::State& state) {
  TimeCalculation(
      state,
      [&](CTvxHemsyDoc& doc) {
        return BuildExampleWithLightRows(doc, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                         static_cast<int>(state.range(2)));
      },
      "the document could not be built");
}
BENCHMARK(BM_FootingsLightRowsBothWays)
    ->ArgNames({"model", "cases", "shape"})
    ->ArgsProduct({{LIGHT_WALL, LIGHT_STRIP, LIGHT_PAD, LIGHT_PAD_DRAINED, LIGHT_PAD_UNDRAINED},
                   {10, 20, 25, 30, 40, 50},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The pad on undrained soil, its bearing combination between the rows above.
BENCHMARK(BM_FootingsLightRowsBothWays)
    ->ArgNames({"model", "cases", "shape"})
    ->ArgsProduct({{LIGHT_PAD_UNDRAINED}, {35, 45}, {1}})
    ->Unit(benchmark::kMillisecond);
// Every combination of the pad but the bearing ones.
BENCHMARK(BM_FootingsLightRowsBothWays)
    ->ArgNames({"model", "cases", "shape"})
    ->ArgsProduct({{LIGHT_PAD, LIGHT_PAD_DRAINED, LIGHT_PAD_UNDRAINED}, {30, 40, 50}, {2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
