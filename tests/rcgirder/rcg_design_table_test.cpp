// Beams designed by the program ("Beregne" with every check chosen) pass
// every rule the program checks them by: the unmet-requirement list stays
// empty and no utilisation of the capacity checks passes 1.00. A table of
// rectangular beams, T-beams and slab strips of two to four spans under
// light and heavy loads, the example T-beam among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/min_results.h"
#include "engine/concrete/section_rows.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;

namespace {

constexpr DWORD kTyped = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

enum class Shape { kRectangle, kTee, kSlab };

struct BeamCase {
  const char* name;
  Shape shape;
  float web, height;  // mm (a slab: its thickness)
  std::vector<float> spans;
  float g, q;         // kN/m on every span
  int strengthClass;  // index in the material's class list: 5 B30 (C30/37), 6 B35 (C35/45)
};

CBetBjeBerRec* ChoicesOf(Girder& g) {
  return DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
}

// The beam of a case with the EN 1990 combinations of a permanent and a
// variable load on every span, and "Beregne" with every step chosen.
void Build(Girder& g, const BeamCase& c) {
  if (c.shape == Shape::kSlab) {
    auto* slab = g.AddSection(BET_GEOM_SLAB);
    slab->StoreFloat(c.height, CBDekkTGTvxRec::colThickness);
  } else if (c.shape == Shape::kTee) {
    auto* tee = g.AddSection(BET_GEOM_TEE);
    tee->StoreFloat(c.web, CBTBjeTGTvxRec::colWeb);
    tee->StoreFloat(c.height, CBTBjeTGTvxRec::colHeight);
    tee->StoreFloat(600, CBTBjeTGTvxRec::colLeft);
    tee->StoreFloat(600, CBTBjeTGTvxRec::colRight);
  } else {
    auto* rectangle = g.AddSection(BET_GEOM_RECTANGLE);
    rectangle->StoreFloat(c.web, CBRBjeTGTvxRec::colWidth);
    rectangle->StoreFloat(c.height, CBRBjeTGTvxRec::colHeight);
  }
  if (auto* shape = DynamicDowncast<CBetTGTvxRec>(g.run->GetGeometries()->GetRecord(0))) shape->RecomputeShape();
  g.run->GetConcreteMaterial()->SetInt(c.strengthClass, kTyped, nullptr, CBMatEuroRec::colStrengthClass);
  CBeamBuilder b(g.run);
  for (float length : c.spans) b.AddSpan(length);
  CLastKBRec* permanent = b.AddLoadCase("Egenlast", 1);
  CLastKBRec* variable = b.AddLoadCase("Nyttelast", 2, true);
  for (size_t i = 0; i < c.spans.size(); ++i) {
    CBeamBuilder::AddLoad(permanent, BEAM_LOAD_UNIFORM, b.Span(static_cast<int>(i)), 0, 0, c.g);
    CBeamBuilder::AddLoad(variable, BEAM_LOAD_UNIFORM, b.Span(static_cast<int>(i)), 0, 0, c.q);
  }
  b.GenerateCombinations();
}

void ChooseEverything(Girder& g) {
  CBetBjeBerRec* c = ChoicesOf(g);
  c->m_mode = 0;
  for (int* tick : {&c->m_statics, &c->m_deflections, &c->m_minimum, &c->m_required, &c->m_capacity, &c->m_quantities,
                    &c->m_cracks})
    *tick = 1;
}

CTvxRecordList* ListOf(CTvxRecord* record, int id) {
  CTvxRecordList** slot = record ? record->GetListSlot(id) : nullptr;
  return slot ? *slot : nullptr;
}

// Every unmet requirement and every capacity result above 1.00, as lines.
std::vector<std::string> Failures(Girder& g) {
  std::vector<std::string> out;
  for (CEnkMinRec* entry : TvxRecordsOf<CEnkMinRec>(g.run->GetRequirements()))
    out.push_back("span " + std::to_string(entry->m_span) + " at " + std::to_string(entry->m_position) + ": " +
                  TvxLoadString(static_cast<UINT>(entry->m_requirement)) + " (" + std::to_string(entry->m_value) + ")");
  const std::pair<int, const char*> utilisations[] = {
      {BET_KAP_UTILISATION, "moment"}, {BET_KAP_SHEAR_UTILISATION, "shear"}, {BET_KAP_STRUT_UTILISATION, "strut"}};
  for (int span = 0; span < g.run->GetSpans()->GetCount(); ++span)
    for (CTvxRecord* point : TvxRecordsOf<CTvxRecord>(g.Span(span)->GetSections()))
      for (CTvxRecord* result : TvxRecordsOf<CTvxRecord>(ListOf(point, BET_LIST_CAPACITY_RESULTS)))
        for (const auto& [column, what] : utilisations)
          if (result->GetFloat(column) > 1.0f)
            out.push_back("span " + std::to_string(span + 1) + " at " + std::to_string(point->GetFloat(0)) + ": " +
                          what + " " + std::to_string(result->GetFloat(column)));
  return out;
}

}  // namespace

TEST(RcgDesignTable, DesignedBeamsPassEveryRuleTheProgramChecks) {
  const BeamCase cases[] = {
      {"rectangle 280 x 550, 5.4 + 6.6 m, B30", Shape::kRectangle, 280, 550, {5400, 6600}, 25, 15, 5},
      {"T300x650, 6.5 + 8 + 6.5 m, B35", Shape::kTee, 300, 650, {6500, 8000, 6500}, 30, 20, 6},
      {"rectangle 300 x 600, four spans of 6 m, light",
       Shape::kRectangle,
       300,
       600,
       {6000, 6000, 6000, 6000},
       10,
       5,
       5},
      {"rectangle 250 x 500, 5 + 5 m, heavy", Shape::kRectangle, 250, 500, {5000, 5000}, 40, 30, 5},
      {"T300x600, 7.2 + 8.4 + 7.2 m, heavy", Shape::kTee, 300, 600, {7200, 8400, 7200}, 40, 30, 6},
      {"T250x500, 4 + 6 + 6 + 4 m, light", Shape::kTee, 250, 500, {4000, 6000, 6000, 4000}, 12, 6, 5},
      {"slab 220, 5 + 5 m, light", Shape::kSlab, 1000, 220, {5000, 5000}, 8, 3, 5},
      {"slab 250, 4 + 6 + 4 m, heavy", Shape::kSlab, 1000, 250, {4000, 6000, 4000}, 12, 10, 5},
  };
  for (const BeamCase& c : cases) {
    SCOPED_TRACE(c.name);
    Girder g(c.shape == Shape::kSlab ? 2 : 1);
    Build(g, c);
    ChooseEverything(g);
    tvxtest::AnyMessageBox boxes;
    const int bits = ChoicesOf(g)->RunCalculation();
    EXPECT_NE(bits & RCG_CALC_CAPACITY, 0);
    EXPECT_NE(bits & RCG_CALC_REINFORCEMENT, 0);
    for (const std::string& failure : Failures(g)) ADD_FAILURE() << failure;
    for (const std::string& text : boxes.shown) ADD_FAILURE() << "box: " << text;
  }
}

// The example T-beam (7.2 + 8.4 + 7.2 m, T300x600) designed in compute mode
// instead of checking its entered bars.
TEST(RcgDesignTable, TheExampleDesignedByTheProgramPassesItsOwnRules) {
  Girder g(1);
  RcgBuildExampleBeam(g.run);
  ChooseEverything(g);
  tvxtest::AnyMessageBox boxes;
  EXPECT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CAPACITY, 0);
  for (const std::string& failure : Failures(g)) ADD_FAILURE() << failure;
  for (const std::string& text : boxes.shown) ADD_FAILURE() << "box: " << text;
}
