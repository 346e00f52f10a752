// Rock under a footing through the document's calculate road (the road of
// `tvxdump --calc`): a pad or strip on rock is refused by its input check
// with a box that names the soil; a wall on rock computes its stability and
// its ground pressure against the rock's largest acceptable pressure, and a
// pressure the whole slab cannot spread stops the run with its box. Never an
// empty result reported as done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/records/document.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/wall_problem.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

// The example calculated with the soil under its footing turned to rock, as
// a file or a paste can bring it: false with the reason in `error`.
bool CalculateOnRock(const char* example, std::string& error) {
  TvxCalcHooks hooks;
  hooks.before = [](CTvxRecord& root) {
    auto* run = DynamicDowncast<CTvxRarovaKjor>(&root);
    CRarovaProblem* problem = run ? run->GetProblem() : nullptr;
    CGJordUnderRec* soil = nullptr;
    if (auto* pad = DynamicDowncast<CGFundProblem>(problem)) soil = pad->GetSubsoil();
    if (auto* strip = DynamicDowncast<CGStripeProblem>(problem)) soil = strip->GetSubsoil();
    ASSERT_NE(soil, nullptr);
    soil->SetInt(SOIL_ROCK, 0, nullptr, CGJordMatRec::colKind);
  };
  return TvxCalcDocumentWith((kExamples / example).string(), hooks, error);
}

TEST(FootingsOnRock, APadOrStripOnRockIsRefusedWithABoxNamingTheSoil) {
  for (const char* example : {"footings-fundament.tvxp", "footings-stripefundament.tvxp"}) {
    std::string error;
    EXPECT_FALSE(CalculateOnRock(example, error)) << example;
    EXPECT_NE(error.find("Fjell under fundamentet"), std::string::npos) << example << ": " << error;
  }
  // The examples themselves still calculate.
  for (const char* example : {"footings-fundament.tvxp", "footings-stripefundament.tvxp"}) {
    std::string error;
    EXPECT_TRUE(TvxCalcDocumentWith((kExamples / example).string(), {}, error)) << example << ": " << error;
  }
}

// The wall example on rock with its largest acceptable pressure `qmax`
// (kN/m2): false with the reason in `error`; its overturning ratio and
// calculation state in the out values.
bool CalculateWallOnRock(float qmax, std::string& error, float& overturning, int& state) {
  TvxCalcHooks hooks;
  hooks.before = [qmax](CTvxRecord& root) {
    auto* run = DynamicDowncast<CTvxRarovaKjor>(&root);
    auto* wall = run ? DynamicDowncast<CGStotteProblem>(run->GetProblem()) : nullptr;
    ASSERT_NE(wall, nullptr);
    wall->GetSubsoil()->SetInt(SOIL_ROCK, 0, nullptr, CGJordMatRec::colKind);
    wall->GetSubsoil()->StoreFloat(qmax, CGJordMatRec::colRockPressure);
  };
  hooks.after = [&](CTvxRecord& root) {
    auto* run = DynamicDowncast<CTvxRarovaKjor>(&root);
    auto* wall = run ? DynamicDowncast<CGStotteProblem>(run->GetProblem()) : nullptr;
    CTvxRecordList* list = wall ? wall->GetList(GEO_LIST_STABILITY) : nullptr;
    auto* rec = list && list->GetCount() > 0 ? DynamicDowncast<CStabilEnveisRec>(list->GetRecord(0)) : nullptr;
    overturning = rec ? rec->Value(CStabilEnveisRec::colOverturning) : -1.0f;
    state = wall && wall->GetDocument() ? wall->GetDocument()->GetCalcState() : 0;
  };
  return TvxCalcDocumentWith((kExamples / "footings-stottemur.tvxp").string(), hooks, error);
}

TEST(FootingsOnRock, AWallOnRockComputesItsStabilityOrStopsWithTheRocksPressure) {
  std::string error;
  float overturning = 0;
  int state = 0;
  // 1000 kN/m2 carries the example's loads: the stability is computed, no
  // bearing is claimed.
  EXPECT_TRUE(CalculateWallOnRock(1000, error, overturning, state)) << error;
  EXPECT_GT(overturning, 0.0f);
  EXPECT_EQ(state & FOOTING_STATE_STABILITY, FOOTING_STATE_STABILITY);
  EXPECT_EQ(state & FOOTING_STATE_BEARING, 0);
  // 10 kN/m2 would need more than the slab's 2.0 m for the slab's own
  // weight alone (2.0 x 0.5 x 25 = 25 kN/m needs 2.5 m before any factor):
  // the run stops with the rock's box, as an error, and claims no stability.
  EXPECT_FALSE(CalculateWallOnRock(10, error, overturning, state));
  EXPECT_NE(error.find("For stort grunntrykk"), std::string::npos) << error;
  EXPECT_EQ(state & FOOTING_STATE_STABILITY, 0);
}

}  // namespace
