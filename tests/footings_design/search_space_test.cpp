// The bounded search over factor variants against the search that tries
// every variant, over the whole input space the forms accept: each model
// (pad, strip, retaining wall) on every soil kind, water below, at and above
// the base, loads of every sign (the wall's terrain loads too), every
// combination kind in one document, factor pairs equal, just inside and
// just outside the search's tolerance, and rows that tie. The two searches
// must leave documents that are the same byte for byte: every result
// column, every kept companion and every shown row factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "programs/footings/calculation/factor_variants.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/wall_problem.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

// One user load case: vertical force (down), moment, horizontal force, and
// the model's fourth value (the pad's moment about X, the wall's terrain load).
struct Row {
  float n = 0, m = 0, h = 0, fourth = 0, hz = 0;
};
using Factors = std::pair<float, float>;  // gamma min, gamma max

struct Space {
  int model = GEO_MODEL_PAD;
  int soil = SOIL_SAND_JANBU;
  int backfill = SOIL_SAND_JANBU;
  float width = 2000, length = 2000, water = -5000;
  float strength = 60, tanPhi = 0.7f, cohesion = 0, attraction = 0, backfillStrength = 0;
  // The wall's shape.
  float height = 3000, toe = 500, stem = 300, top = 250, slab = 450;
  std::vector<Row> rows;
  // Per combination kind (STR, SLS, EQU, GEO) each row's factors.
  std::array<std::vector<Factors>, 4> factors;
  bool design = false;
};

constexpr int kKinds[4] = {GEO_COMBINATION_STR, GEO_COMBINATION_SLS, GEO_COMBINATION_EQU, GEO_COMBINATION_GEO};

// A factor pair as the form takes it (the least at most the largest):
// permanent (1.0/1.35, 0.9/1.1), variable (0/1.5), one factor (1/1 or
// another), or two that differ by a little less or a little more than the
// search's tolerance.
Factors RandomFactors(std::mt19937& random) {
  const float base = std::uniform_real_distribution<float>(0.8f, 1.2f)(random);
  switch (random() % 7) {
    case 0: return {1.0f, 1.35f};
    case 1: return {0.9f, 1.1f};
    case 2: return {0.0f, 1.5f};
    case 3: return {1.0f, 1.0f};
    case 4: return {base, base + 0.004f};
    case 5: return {base, base + 0.006f};
    default: return {base, base};
  }
}

Space MakeSpace(int model, unsigned seed) {
  std::mt19937 random(seed * 7919u + static_cast<unsigned>(model));
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto signedUniform = [&](float most) { return uniform(-most, most); };
  Space s;
  s.model = model;
  const int soils[5] = {SOIL_SAND_JANBU, SOIL_CLAY_JANBU, SOIL_UNDRAINED_D3, SOIL_DRAINED_D4, SOIL_ROCK};
  s.soil = soils[seed % 5];
  s.strength = uniform(40, 160);
  s.tanPhi = uniform(0.5f, 0.9f);
  s.cohesion = seed % 3 == 0 ? uniform(0, 10) : 0.0f;
  s.attraction = seed % 4 == 0 ? uniform(0, 10) : 0.0f;
  s.design = seed % 6 == 0;
  // Water far below, within the width below, at and above the base.
  const int water = static_cast<int>(seed / 5 % 4);
  const int rows = 2 + static_cast<int>(seed % 5);
  if (model == GEO_MODEL_WALL) {
    s.height = uniform(2200, 4200);
    s.width = uniform(0.5f, 0.8f) * s.height;
    s.slab = uniform(300, 550);
    s.stem = uniform(250, 400);
    s.top = uniform(200, s.stem);
    s.toe = uniform(200, 0.4f * s.width);
    s.backfill = seed / 2 % 3 == 0 ? SOIL_CLAY_JANBU : SOIL_SAND_JANBU;
    s.backfillStrength = uniform(5, 30);
    const float waters[4] = {-800.0f, -100.0f, 0.0f, uniform(100, 0.4f * s.height)};
    s.water = waters[water];
  } else {
    s.width = uniform(1200, 3200);
    s.length = uniform(1200, 3600);
    const float waters[4] = {-5000.0f, -uniform(100, 800), 0.0f, uniform(100, 900)};
    s.water = waters[water];
  }
  // Loads of every sign; on every third seed light rows beside a heavy one.
  const float scale = model == GEO_MODEL_WALL ? 40.0f : 400.0f;
  for (int i = 0; i < rows; ++i) {
    const bool light = seed % 3 == 1 && i > 0;
    const float size = light ? scale / 20 : scale;
    Row r;
    r.n = i == 0 ? uniform(1.0f, 2.0f) * size : uniform(-0.15f, 0.6f) * size;
    r.m = signedUniform(model == GEO_MODEL_WALL ? 0.4f * size : 0.15f * size);
    r.h = signedUniform(0.2f * size);
    r.fourth = model == GEO_MODEL_WALL ? signedUniform(15) : signedUniform(0.3f * size);
    r.hz = model == GEO_MODEL_PAD ? signedUniform(0.2f * size) : 0.0f;
    // A row that repeats the one before it: ties of every value.
    if (i > 0 && random() % 6 == 0) r = s.rows.back();
    s.rows.push_back(r);
  }
  // The first (heavy) row is a permanent one: never at a factor of 0.
  for (std::vector<Factors>& f : s.factors)
    for (int i = 0; i < rows; ++i) {
      f.push_back(RandomFactors(random));
      if (i == 0 && f.back().first < 0.5f) f.back() = {1.0f, 1.35f};
    }
  return s;
}

// The combination of `kind` with the space's rows.
void AddCombination(designfix::Document& d, int kind, const std::vector<CLastGeoRec*>& cases,
                    const std::vector<Factors>& factors) {
  auto* c =
      DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  c->StoreInt(kind, CKombTvxRec::colType);
  c->StoreString("K" + std::to_string(kind), CKombTvxRec::colName);
  for (size_t i = 0; i < cases.size(); ++i) {
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(cases[i], CEnkKombTvxRec::colLoadCase);
    row->StoreFloat(factors[i].second, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(factors[i].first, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
  }
}

void BuildSpace(designfix::Document& d, const Space& s) {
  CRarovaProblem* problem = d.Problem();
  if (s.model == GEO_MODEL_PAD) {
    d.SetTestPad();
    d.AddTestBottomBars();
    CGFundProblem* pad = d.Pad();
    pad->StoreFloat(s.width, CGFundProblem::colWidth);
    pad->StoreFloat(s.length, CGFundProblem::colLength);
    pad->StoreFloat(s.width / 2, CGFundProblem::colColumnX);
    pad->StoreFloat(s.length / 2, CGFundProblem::colColumnZ);
    pad->StoreFloat(s.water, CGFundProblem::colWater);
  } else if (s.model == GEO_MODEL_STRIP) {
    auto* strip = DynamicDowncast<CGStripeProblem>(problem);
    strip->StoreFloat(s.width, CGStripeProblem::colWidth);
    strip->StoreFloat(s.width / 2, CGStripeProblem::colWallPosition);
    strip->StoreFloat(s.water, CGStripeProblem::colWater);
  } else {
    auto* wall = DynamicDowncast<CGStotteProblem>(problem);
    const std::pair<int, float> shape[] = {
        {CGStotteProblem::colHeight, s.height},    {CGStotteProblem::colWidth, s.width},
        {CGStotteProblem::colToe, s.toe},          {CGStotteProblem::colFootThickness, s.stem},
        {CGStotteProblem::colTopThickness, s.top}, {CGStotteProblem::colSlabThickness, s.slab},
        {CGStotteProblem::colTerrainFront, s.slab}};
    for (auto [column, value] : shape) wall->StoreFloat(value, column);
    wall->StoreFloat(s.water, CGStotteProblem::colWater);
    if (s.backfill != SOIL_SAND_JANBU) {
      wall->GetBackfill()->SetInt(s.backfill, 0, nullptr, CGJordMatRec::colKind);
      wall->GetBackfill()->m_undrained = s.backfillStrength;
    }
  }
  auto subsoil = [&]() -> CGJordUnderRec* {
    if (s.model == GEO_MODEL_PAD) return d.Pad()->GetSubsoil();
    if (s.model == GEO_MODEL_STRIP) return DynamicDowncast<CGStripeProblem>(problem)->GetSubsoil();
    return DynamicDowncast<CGStotteProblem>(problem)->GetSubsoil();
  };
  if (s.soil != SOIL_SAND_JANBU) subsoil()->SetInt(s.soil, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* soil = subsoil();
  soil->m_undrained = s.strength;
  soil->m_tanPhi = s.tanPhi;
  soil->m_cohesion = s.cohesion;
  soil->m_attraction = s.attraction;
  std::vector<CLastGeoRec*> cases;
  for (const Row& r : s.rows) {
    auto* c =
        DynamicDowncast<CLastGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("Last " + std::to_string(cases.size() + 1), CLastTvxRec::colName);
    c->StoreFloat(r.n, CLastGeoRec::colVertical);
    c->StoreFloat(r.m, CLastGeoRec::colMoment);
    c->StoreFloat(r.h, CLastGeoRec::colHorizontal);
    if (s.model == GEO_MODEL_PAD) {
      c->StoreFloat(r.fourth, CLastFundRec::colMomentX);
      c->StoreFloat(r.hz, CLastFundRec::colHorizontalZ);
    }
    if (s.model == GEO_MODEL_WALL) c->StoreFloat(r.fourth, CLastStotteRec::colTerrain);
    cases.push_back(c);
  }
  for (int k = 0; k < 4; ++k) AddCombination(d, kKinds[k], cases, s.factors[k]);
  CRarovaBerRec* options = d.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  for (int c :
       {CRarovaBerRec::colStability, CRarovaBerRec::colBearing, CRarovaBerRec::colCapacity, CRarovaBerRec::colCrack})
    options->m_options[c] = 1;
  options->m_options[CRarovaBerRec::colDesign] = s.design ? 1 : 0;
  options->m_mode = s.design ? GEO_MODE_DESIGN : GEO_MODE_CHECK;
}

// The whole record tree as the document's file holds it.
std::vector<BYTE> TreeBytes(designfix::Document& d) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &d.doc;
    d.Root()->Serialize(ar);
    ar.Close();
  }
  return file.GetBytes();
}

struct Outcome {
  int state = 0;
  std::vector<std::string> boxes;
  std::vector<BYTE> bytes;
};

Outcome Calculate(const Space& s, bool pruning) {
  designfix::Document d(s.model);
  BuildSpace(d, s);
  tvxtest::AnyMessageBox boxes;
  SetFactorVariantPruning(pruning);
  Outcome r;
  r.state = d.doc.RunCalculation();
  SetFactorVariantPruning(true);
  r.boxes = boxes.shown;
  r.bytes = TreeBytes(d);
  return r;
}

// The first byte where two trees differ (their length where one is the other's start).
size_t FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

// Whether the bounded search leaves the document the full search leaves:
// the same state, the same messages shown and the same tree, byte for byte.
// `full` is the full search's outcome.
testing::AssertionResult BoundedLeavesWhatFullLeaves(const Space& s, Outcome& full) {
  full = Calculate(s, false);
  const Outcome bounded = Calculate(s, true);
  if (bounded.state != full.state)
    return testing::AssertionFailure() << "state " << bounded.state << " against " << full.state;
  if (bounded.boxes != full.boxes) return testing::AssertionFailure() << "other messages shown";
  if (bounded.bytes != full.bytes)
    return testing::AssertionFailure() << "first difference at byte " << FirstDifference(bounded.bytes, full.bytes)
                                       << " of " << full.bytes.size() << " (" << bounded.bytes.size() << " bounded)";
  return testing::AssertionSuccess();
}

class SearchSpace : public testing::TestWithParam<int> {};

// Per model a table of seeded documents over the whole input space: the
// bounded search leaves the same answer, the same boxes and the same tree
// to the byte as the search that tries every variant. Before the wall's
// overturning bound followed the sign of the terrain load, walls with a
// negative terrain load kept a smaller overturning ratio (seed 5 the first);
// before a failed search emptied its ground pressure case, the strip of
// seed 21 kept a bound's trial loads there.
TEST_P(SearchSpace, TheBoundedSearchLeavesTheDocumentTheFullSearchLeaves) {
  const int model = GetParam();
  constexpr unsigned kDocuments = 240;
  int failed = 0, answered = 0, warned = 0;
  for (unsigned seed = 1; seed <= kDocuments; ++seed) {
    const Space s = MakeSpace(model, seed);
    Outcome full;
    ASSERT_TRUE(BoundedLeavesWhatFullLeaves(s, full)) << "model " << model << " seed " << seed;
    failed += (full.state & FOOTING_STATE_BEARING) == 0;
    answered += (full.state & FOOTING_STATE_STABILITY) != 0;
    warned += !full.boxes.empty();
  }
  // The table holds documents the soil holds and documents it does not,
  // and documents that warn.
  EXPECT_GT(answered, 0);
  EXPECT_GT(warned, 0);
  EXPECT_GT(failed, 0);
  EXPECT_LT(failed, static_cast<int>(kDocuments));
}

// A document of light rows acting both ways: the space of the seed with its
// heavy first row kept and six light rows after it, as an engineer adds
// small cases beside the main one (V 5 to 14, M 1 to 4 and H 1 to 3 in
// tenths of the heavy row's scale, M and H turning sign from row to row; on
// the pad the moment about X and the force along Z turning every second
// row), each permanent (1.0/1.35) or variable (0/1.5) in every kind; `count`
// light rows.
Space LightRowsBothWays(int model, unsigned seed, int count = 6) {
  Space s = MakeSpace(model, seed);
  std::mt19937 random(seed * 104729u + static_cast<unsigned>(model));
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const float unit = model == GEO_MODEL_WALL ? 0.1f : 1.0f;
  s.rows.resize(1);
  for (std::vector<Factors>& f : s.factors) f.resize(1);
  for (int i = 0; i < count; ++i) {
    const float turn = i % 2 ? -1.0f : 1.0f, across = i / 2 % 2 ? -1.0f : 1.0f;
    Row r;
    r.n = unit * uniform(5, 14);
    r.m = turn * unit * uniform(1, 4);
    r.h = turn * unit * uniform(1, 3);
    r.fourth = model == GEO_MODEL_WALL ? turn * uniform(0, 2) : across * uniform(1, 4);
    r.hz = model == GEO_MODEL_PAD ? across * uniform(1, 3) : 0.0f;
    s.rows.push_back(r);
    const Factors factors = random() % 3 == 0 ? Factors{1.0f, 1.35f} : Factors{0.0f, 1.5f};
    for (std::vector<Factors>& f : s.factors) f.push_back(factors);
  }
  return s;
}

// Light rows acting both ways, where the bounds come closest to the kept
// values: every soil, water and combination kind as above, the bounded search
// leaves the document the full search leaves.
TEST_P(SearchSpace, LightRowsActingBothWaysLeaveTheDocumentTheFullSearchLeaves) {
  const int model = GetParam();
  int answered = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const Space s = LightRowsBothWays(model, seed);
    Outcome full;
    ASSERT_TRUE(BoundedLeavesWhatFullLeaves(s, full)) << "model " << model << " seed " << seed;
    answered += (full.state & FOOTING_STATE_STABILITY) != 0;
  }
  EXPECT_GT(answered, 0);
}

// Many light rows acting both ways on the pad (11 to 16 beside the heavy
// one, or on every second document alone with the pad's own weight, the
// heavy row out of the combination), on each soil whose bearing the bound
// follows, where the bounds of the bearing and sliding ratios close
// branches with many rows open: the bearing combination (the others take
// each row at one factor, so that the full search stays short) leaves the
// document the full search leaves.
TEST(SearchSpacePad, ManyLightRowsActingBothWaysLeaveTheDocumentTheFullSearchLeaves) {
  int answered = 0;
  for (int soil : {SOIL_SAND_JANBU, SOIL_CLAY_JANBU, SOIL_UNDRAINED_D3, SOIL_DRAINED_D4})
    for (unsigned seed = 1; seed <= 10; ++seed) {
      Space s =
          LightRowsBothWays(GEO_MODEL_PAD, seed * 5 + static_cast<unsigned>(soil), 11 + static_cast<int>(seed % 6));
      s.soil = soil;
      for (size_t k = 0; k < 3; ++k)
        for (Factors& f : s.factors[k]) f.first = f.second;
      if (seed % 2 == 0) s.factors[3][0] = {0.0f, 0.0f};
      Outcome full;
      ASSERT_TRUE(BoundedLeavesWhatFullLeaves(s, full)) << "soil " << soil << " seed " << seed;
      answered += (full.state & FOOTING_STATE_STABILITY) != 0;
    }
  EXPECT_GT(answered, 0);
}

// Many light rows alone, the heavy row out of the combination: `rows` plus 0
// to 2 rows of the seed's space (seed * `step` + `salt`), placed on their pad
// and soil by `place`, each calculated with the bounded and the full search.
void ExpectManyLightRowsLeaveWhatFullLeaves(unsigned seeds, unsigned step, unsigned salt, int rows,
                                            const std::function<void(unsigned, Space&)>& place) {
  int answered = 0;
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    Space s = LightRowsBothWays(GEO_MODEL_PAD, seed * step + salt, rows + static_cast<int>(seed % 3));
    place(seed, s);
    for (size_t k = 0; k < 3; ++k)
      for (Factors& f : s.factors[k]) f.first = f.second;
    s.factors[3][0] = {0.0f, 0.0f};
    Outcome full;
    ASSERT_TRUE(BoundedLeavesWhatFullLeaves(s, full)) << "seed " << seed;
    answered += (full.state & FOOTING_STATE_STABILITY) != 0;
  }
  EXPECT_GT(answered, 0);
}

// Many light rows alone on drained soil (D.4, or on `soil`), on a pad longer
// than wide so that every B' stays below every L' (where the bearing bound
// by the mean value applies and closes branches), with and without
// cohesion, the water far below, within the width below the base (the
// soil's weight below the base then goes with B') and above it. `adjust`
// changes each space before it is calculated.
void ExpectManyLightRowsAloneLeaveWhatFullLeaves(unsigned seeds, unsigned salt, int rows, int soil = SOIL_DRAINED_D4,
                                                 void (*adjust)(Space&) = nullptr) {
  ExpectManyLightRowsLeaveWhatFullLeaves(seeds, 7, salt, rows, [&](unsigned seed, Space& s) {
    const float cohesions[2] = {0.0f, 8.0f};
    const float waters[3] = {-5000.0f, -400.0f, 300.0f};
    s.soil = soil;
    s.width = 2000, s.length = 3000;
    s.cohesion = cohesions[seed % 2];
    s.water = waters[seed % 3];
    if (adjust) adjust(s);
  });
}

TEST(SearchSpacePad, ManyLightRowsOnDrainedSoilLeaveTheDocumentTheFullSearchLeaves) {
  ExpectManyLightRowsAloneLeaveWhatFullLeaves(6, 3, 16);
}

// With 18 to 20 rows the bound meets branches whose whole box does not
// stay while its parts do: it splits them, row by row, many rows deep.
TEST(SearchSpacePad, ManyLightRowsOnDrainedSoilSplitBoxesLeaveTheDocumentTheFullSearchLeaves) {
  ExpectManyLightRowsAloneLeaveWhatFullLeaves(4, 5, 18);
}

// The same on undrained soil (D.3), with and without the horizontal forces
// tripled on a soft clay (cu 30 kPa): there the sliding over the least
// effective area leaves many branches open whose bearing the bounds show to
// stay, and the bearing leaves branches open whose sliding they show to
// stay; the branches below each take over what was shown.
TEST(SearchSpacePad, ManyLightRowsOnUndrainedSoilLeaveTheDocumentTheFullSearchLeaves) {
  ExpectManyLightRowsAloneLeaveWhatFullLeaves(4, 11, 16, SOIL_UNDRAINED_D3);
  ExpectManyLightRowsAloneLeaveWhatFullLeaves(4, 11, 16, SOIL_UNDRAINED_D3, [](Space& s) {
    s.strength = 30;
    for (Row& r : s.rows) r.h *= 3, r.hz *= 3;
  });
}

// Many light rows acting both ways on undrained soil (D.3) beside the heavy
// row, which stays in the bearing combination as a pad's own weight and the
// column's load do (at 1.0, or at 1.0/1.35), 16 to 21 rows, on pads longer
// than wide, square and wider than long (where B' may pass L' within a
// branch, s_c takes the smaller ratio): with the heavy row's horizontal
// forces kept, or taken out so that H turns about 0 within the branches
// near the top of the search, where the stand-ins per quadrant of H's
// directions close branches with many rows open; and on a soft clay (cu 30
// kPa) with the light rows' horizontal forces tripled, where the variants
// near the top lie near their own sliding resistance.
TEST(SearchSpacePad, ManyLightRowsBesideAHeavyRowOnUndrainedSoilLeaveTheDocumentTheFullSearchLeaves) {
  int answered = 0;
  for (unsigned seed = 1; seed <= 9; ++seed) {
    Space s = LightRowsBothWays(GEO_MODEL_PAD, seed * 13 + 5, 16 + static_cast<int>(seed % 6));
    const std::pair<float, float> sides[3] = {{2000, 3000}, {2400, 2400}, {3000, 2000}};
    s.soil = SOIL_UNDRAINED_D3;
    std::tie(s.width, s.length) = sides[seed / 3 % 3];
    s.water = -5000;
    for (size_t k = 0; k < 3; ++k)
      for (Factors& f : s.factors[k]) f.first = f.second;
    s.factors[3][0] = seed % 2 ? Factors{1.0f, 1.0f} : Factors{1.0f, 1.35f};
    if (seed % 3 != 0) s.rows[0].h = 0, s.rows[0].hz = 0, s.rows[0].m = 0, s.rows[0].fourth = 0;
    if (seed % 3 == 2) {
      s.strength = 30;
      for (size_t i = 1; i < s.rows.size(); ++i) s.rows[i].h *= 3, s.rows[i].hz *= 3;
    }
    Outcome full;
    ASSERT_TRUE(BoundedLeavesWhatFullLeaves(s, full)) << "seed " << seed;
    answered += (full.state & FOOTING_STATE_STABILITY) != 0;
  }
  EXPECT_GT(answered, 0);
}

// The light rows of a seed's space beside its heavy row with H along B and
// along L of either sign (5 to 15 % of its V, the signs by `signB` and
// `signL`), at 1.0 or 1.0/1.35 (by `permanent`), 14 to 19 rows, the water
// far below, each placed on its pad and soil by `place` and calculated
// with the bounded and the full search.
void ExpectBesideAForceAlongBothSidesLeaveWhatFullLeaves(unsigned seeds, unsigned step, unsigned salt,
                                                         const std::function<void(unsigned, Space&)>& place,
                                                         bool (*permanent)(unsigned), float (*signL)(unsigned)) {
  int answered = 0;
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    Space s = LightRowsBothWays(GEO_MODEL_PAD, seed * step + salt, 14 + static_cast<int>(seed % 6));
    s.water = -5000;
    place(seed, s);
    for (size_t k = 0; k < 3; ++k)
      for (Factors& f : s.factors[k]) f.first = f.second;
    s.factors[3][0] = permanent(seed) ? Factors{1.0f, 1.0f} : Factors{1.0f, 1.35f};
    std::mt19937 random(seed);
    auto share = [&] { return std::uniform_real_distribution<float>(0.05f, 0.15f)(random); };
    s.rows[0].h = (seed % 2 ? 1.0f : -1.0f) * share() * s.rows[0].n;
    s.rows[0].hz = signL(seed) * share() * s.rows[0].n;
    Outcome full;
    ASSERT_TRUE(BoundedLeavesWhatFullLeaves(s, full)) << "seed " << seed;
    answered += (full.state & FOOTING_STATE_STABILITY) != 0;
  }
  EXPECT_GT(answered, 0);
}

// Many light rows on undrained soil (D.3) beside a heavy row whose
// horizontal force acts along both sides, 14 to 19 rows, on pads longer
// than wide, square and wider than long, on clays of cu 30 to 120 kPa: near
// the top of the search the variants of the largest sliding ratio share the
// largest |H| in their direction and differ in B' and L' by millionths,
// where the sliding is bounded per arc of H's directions on the sub-box of
// the rows that raise it.
TEST(SearchSpacePad, ManyLightRowsBesideAForceAlongBothSidesOnUndrainedSoilLeaveTheDocumentTheFullSearchLeaves) {
  ExpectBesideAForceAlongBothSidesLeaveWhatFullLeaves(
      9, 17, 3,
      [](unsigned seed, Space& s) {
        const std::pair<float, float> sides[3] = {{2000, 3000}, {2400, 2400}, {3000, 2000}};
        const float strengths[3] = {30.0f, 60.0f, 120.0f};
        s.soil = SOIL_UNDRAINED_D3;
        std::tie(s.width, s.length) = sides[seed % 3];
        s.strength = strengths[seed / 3 % 3];
      },
      [](unsigned seed) { return seed % 2 != 0; }, [](unsigned seed) { return seed / 2 % 2 ? 1.0f : -1.0f; });
}

// Many light rows on drained soil (D.4) beside a heavy row whose horizontal
// force acts along both sides (5 to 15 % of its V), 14 to 19 rows, on pads
// longer than wide, with and without cohesion: H's directions then lie
// within a narrow span in most branches, and each part of a branch's box
// takes a stand-in narrowed to its own directions, or none where they miss
// the stand-in's arc.
TEST(SearchSpacePad, ManyLightRowsBesideAForceAlongBothSidesOnDrainedSoilLeaveTheDocumentTheFullSearchLeaves) {
  ExpectBesideAForceAlongBothSidesLeaveWhatFullLeaves(
      8, 19, 7,
      [](unsigned seed, Space& s) {
        s.soil = SOIL_DRAINED_D4;
        s.width = 2000, s.length = seed % 2 ? 3000.0f : 2400.0f;
        s.cohesion = seed / 2 % 2 ? 8.0f : 0.0f;
      },
      [](unsigned seed) { return seed % 3 != 0; }, [](unsigned seed) { return seed / 4 % 2 ? 1.0f : -1.0f; });
}

// Many light rows alone on Janbu's sand, where the bearing bound by the
// mean value closes branches with many rows open: `rows` plus 0 to 2 rows,
// the heavy row out of the combination, on pads wider than long, square and
// longer than wide (the sand takes each side's capacity on its own), with
// and without attraction, the water far below, within the width below the
// base (the weight below it then goes with B' and L') and above it.
void ExpectManyLightRowsOnSandLeaveWhatFullLeaves(unsigned seeds, unsigned salt, int rows) {
  ExpectManyLightRowsLeaveWhatFullLeaves(seeds, 11, salt, rows, [](unsigned seed, Space& s) {
    const float attractions[2] = {0.0f, 6.0f};
    const float waters[3] = {-5000.0f, -400.0f, 300.0f};
    const std::pair<float, float> sides[3] = {{2000, 3000}, {2400, 2400}, {3000, 2000}};
    s.soil = SOIL_SAND_JANBU;
    std::tie(s.width, s.length) = sides[seed % 3];
    s.attraction = attractions[seed / 3 % 2];
    s.water = waters[(seed + 1) % 3];
  });
}

TEST(SearchSpacePad, ManyLightRowsOnSandLeaveTheDocumentTheFullSearchLeaves) {
  ExpectManyLightRowsOnSandLeaveWhatFullLeaves(6, 2, 16);
}

// A wall of many light rows acting both ways: the seed's wall (its backfill
// sand, whose earth pressure the bounds follow) with its heavy first row kept
// and twelve light rows after it, V 5 to 14 kN/m, M 1 to 4 kNm/m and H 1 to
// 3 kN/m turning sign from row to row, the first three with terrain loads of
// either sign too, each permanent (1.0/1.35) or variable (0/1.5). So many
// rows take some variants' resultant behind the slab's centre, where the
// road corrects the earth pressure towards at rest, and leave others in
// front: the bounds meet branches that hold both.
Space ManyLightRowsOnAWall(unsigned seed) {
  Space s = MakeSpace(GEO_MODEL_WALL, seed);
  std::mt19937 random(seed * 15485863u);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  s.backfill = SOIL_SAND_JANBU;
  s.rows.resize(1);
  for (std::vector<Factors>& f : s.factors) f.resize(1);
  for (int i = 0; i < 12; ++i) {
    const float turn = i % 2 ? -1.0f : 1.0f;
    Row r;
    r.n = uniform(5, 14);
    r.m = turn * uniform(1, 4);
    r.h = turn * uniform(1, 3);
    r.fourth = i < 3 ? turn * uniform(2, 10) : 0.0f;
    s.rows.push_back(r);
    const Factors factors = random() % 3 == 0 ? Factors{1.0f, 1.35f} : Factors{0.0f, 1.5f};
    for (std::vector<Factors>& f : s.factors) f.push_back(factors);
  }
  return s;
}

TEST(SearchSpaceWall, ManyLightRowsActingBothWaysLeaveTheDocumentTheFullSearchLeaves) {
  int answered = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const Space s = ManyLightRowsOnAWall(seed);
    Outcome full;
    ASSERT_TRUE(BoundedLeavesWhatFullLeaves(s, full)) << "seed " << seed;
    answered += (full.state & FOOTING_STATE_STABILITY) != 0;
  }
  EXPECT_GT(answered, 0);
}

// What a wall's combination of equilibrium or bearing shows of its
// governing variant: the soil record's pass, the correction row's factor,
// and the earth pressure cases built from that variant's terrain load.
struct GoverningWall {
  std::array<float, 8> shown{};
  float correction = 0;
  float terrain = 0;
  CLastGeoRec::Sums active, corrected;
};

GoverningWall GoverningOf(designfix::Document& d, int kind) {
  GoverningWall g;
  auto* wall = DynamicDowncast<CGStotteProblem>(d.Problem());
  for (CKombGeoRec* c : TvxRecordsOf<CKombGeoRec>(d.List(TEK_LIST_COMBINATIONS))) {
    if (c->GetType() != kind) continue;
    if (auto* r = DynamicDowncast<CStabilEnveisRec>(wall->FindCombinationRecord(c))) {
      using R = CStabilEnveisRec;
      int i = 0;
      for (int column : {R::colEffectiveWidth, R::colEccentricity, R::colPressure, R::colCapacity, R::colOverturning,
                         R::colBearing, R::colDestabilising, R::colStabilising})
        g.shown[static_cast<size_t>(i++)] = r->Value(column);
    }
    CLastGeoRec* corrected = wall->FindCombinationCase(CALC_CASE_CORRECTED_COMBINATION, c, true);
    CLastGeoRec* active = wall->FindCombinationCase(CALC_CASE_ACTIVE_COMBINATION, c, true);
    if (corrected) {
      g.corrected = corrected->GetSingleLoadSums();
      g.terrain = DynamicDowncast<CLastStotteRec>(corrected)->m_terrain;
      float max = 0, min = 0, psi = 1;
      if (c->GetCalculatedRowFactors(corrected, max, min, psi)) g.correction = max;
    }
    if (active) g.active = active->GetSingleLoadSums();
  }
  return g;
}

void ExpectSameSums(const CLastGeoRec::Sums& a, const CLastGeoRec::Sums& b, const std::string& where) {
  EXPECT_EQ(a.momentPlusA, b.momentPlusA) << where;
  EXPECT_EQ(a.momentMinusA, b.momentMinusA) << where;
  EXPECT_EQ(a.vertical, b.vertical) << where;
  EXPECT_EQ(a.horizontal, b.horizontal) << where;
}

// A wall's search of equilibrium and of bearing leaves the correction row's
// factor and the earth pressure cases that its governing variant makes (the
// first in the search's order that shows what the record shows), not those
// of the variant it tried last: found by calculating every variant of a few
// rows alone (each row at one factor), for both searches.
TEST(SearchSpaceWall, TheSearchLeavesTheGoverningVariantsEarthPressureCases) {
  int checked = 0, notLast = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    const Space s = MakeSpace(GEO_MODEL_WALL, seed);
    if (s.rows.size() > 3) continue;
    for (const int k : {2, 3}) {
      const size_t rows = s.rows.size();
      // Every variant alone, in the search's order (the first row's first
      // factor first).
      std::vector<GoverningWall> alone;
      for (unsigned v = 0; v < (1u << rows); ++v) {
        Space one = s;
        for (size_t i = 0; i < rows; ++i) {
          const bool second = (v >> (rows - 1 - i)) & 1u;
          const float f = second ? s.factors[k][i].second : s.factors[k][i].first;
          one.factors[k][i] = {f, f};
        }
        designfix::Document d(GEO_MODEL_WALL);
        BuildSpace(d, one);
        tvxtest::AnyMessageBox boxes;
        d.doc.RunCalculation();
        alone.push_back(GoverningOf(d, kKinds[k]));
      }
      for (const bool pruning : {false, true}) {
        designfix::Document d(GEO_MODEL_WALL);
        BuildSpace(d, s);
        tvxtest::AnyMessageBox boxes;
        SetFactorVariantPruning(pruning);
        d.doc.RunCalculation();
        SetFactorVariantPruning(true);
        const GoverningWall searched = GoverningOf(d, kKinds[k]);
        const auto governing =
            std::find_if(alone.begin(), alone.end(), [&](const GoverningWall& g) { return g.shown == searched.shown; });
        if (governing == alone.end()) continue;
        const std::string where =
            "seed " + std::to_string(seed) + " kind " + std::to_string(kKinds[k]) + (pruning ? " bounded" : " full");
        EXPECT_EQ(searched.correction, governing->correction) << where;
        EXPECT_EQ(searched.terrain, governing->terrain) << where;
        ExpectSameSums(searched.active, governing->active, where + " active");
        ExpectSameSums(searched.corrected, governing->corrected, where + " corrected");
        ++checked;
        notLast += governing->terrain != alone.back().terrain;
      }
    }
  }
  // The table holds walls whose governing variant is not the last one
  // tried, with another terrain load.
  EXPECT_GT(checked, 20);
  EXPECT_GT(notLast, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, SearchSpace, testing::Values(GEO_MODEL_PAD, GEO_MODEL_STRIP, GEO_MODEL_WALL),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == GEO_MODEL_PAD     ? std::string("Pad")
                                  : info.param == GEO_MODEL_STRIP ? std::string("Strip")
                                                                  : std::string("Wall");
                         });

}  // namespace
