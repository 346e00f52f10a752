// Time of the concrete section engine's inner loop: one strain state and one
// moment capacity of a 300 x 600 rectangle of C30/37 with 3 Ø20 at the bottom,
// and the design of a beam section of that rectangle over 50 capacity rows
// (moments and shear forces along a span).
#include <benchmark/benchmark.h>

#include <numbers>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/concrete/section.h"
#include "engine/concrete/strain_solver.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/record_list.h"

// Three benchmarks run on two fixtures that are built before the timed loop, so setup stays out of
// the measured time. The lighter fixture holds a material, its laws, a strip section and one bar
// layer by value, and lends them to a solver as pointers. The heavier one builds a record tree
// under a document, from material and geometry through a member to its section, and fills that
// section's capacity rows. Its loop then designs the same section again on each pass.
void tvx_strings_shared_link();

namespace {

struct Section {
  // `laws` is constructed from `material`, so `material` must stay declared above it: members are
  // initialised in declaration order, not in the order of the initialiser list.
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
    // Three bars of radius 10 give 3 · π · 10² ≈ 942 mm², entered as one layer.
    bottom.push_back({.level = 50, .edgeDistance = 50, .area = static_cast<float>(3 * std::numbers::pi * 100)});
  }
  // The binding holds addresses of this object's members, so it must not outlive the Section.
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
    // Both outputs start from zero on each pass, so no result carries over from the pass before.
    float mrd = 0;
    unsigned warnings = 0;
    if (BetComputeMomentCapacity(solver, s.Bind(), -1e6f, mrd, warnings)) state.SkipWithError("capacity failed");
    benchmark::DoNotOptimize(mrd);
  }
}
BENCHMARK(BM_MomentCapacity);

// A run record with the model lists and the reinforcement list classes a program gives its sections.
class BenchRunRecord : public CTekKjoringRec {
 public:
  void CreateChildLists() override {
    CTekKjoringRec::CreateChildLists();
    // The lists are created here and not in the constructor; until this has run the three pointers
    // are null and nothing can be appended through them.
    for (CTvxRecordList** slot : {&geometries, &materials, &members}) {
      *slot = new CTvxRecordList;
      (*slot)->SetOwned(true);
      AddChild(*slot);
    }
  }
  CTvxRecordList** GetListSlot(int listId) override {
    switch (listId) {
      case TEK_LIST_MEMBERS: return &members;
      case TEK_LIST_GEOMETRIES: return &geometries;
      case TEK_LIST_MATERIALS: return &materials;
      default: return CTekKjoringRec::GetListSlot(listId);
    }
  }
  // The reverse of GetListSlot, found by comparing pointers. A null child skips the comparison, as
  // it would otherwise match a slot that is still empty.
  int GetListId(CTvxRecordList* child) override {
    for (int id : {TEK_LIST_MEMBERS, TEK_LIST_GEOMETRIES, TEK_LIST_MATERIALS})
      if (child && *GetListSlot(id) == child) return id;
    return CTekKjoringRec::GetListId(child);
  }
  bool IsEurocode() override { return true; }
  // Required and provided reinforcement get different list classes, and stirrups differ from bars;
  // bottom, top and flange share one class.
  CTvxRecordList* CreateList(CTvxRecord*, int listId) override {
    switch (listId) {
      case BET_LIST_REQUIRED_BOTTOM:
      case BET_LIST_REQUIRED_TOP:
      case BET_LIST_REQUIRED_FLANGE: return new CBTArmNodvStrekk;
      case BET_LIST_PROVIDED_BOTTOM:
      case BET_LIST_PROVIDED_TOP:
      case BET_LIST_PROVIDED_FLANGE: return new CBTArmStrekk;
      case BET_LIST_REQUIRED_STIRRUPS: return new CBTArmNodvBoyle;
      case BET_LIST_PROVIDED_STIRRUPS: return new CBTArmBoyleRec;
      default: return new CTvxRecordList;
    }
  }
  CTvxRecordList* geometries = nullptr;
  CTvxRecordList* materials = nullptr;
  CTvxRecordList* members = nullptr;
};

struct BeamSection {
  BeamSection() : run(new BenchRunRecord) {
    tvx_strings_shared_link();
    // The run becomes the document's root before its lists are made, and the lists must exist
    // before the appends below.
    doc.SetRootRecord(run);
    run->CreateChildLists();
    auto* material =
        static_cast<CBMatEuroRec*>(CTvxRecordList::GetAt(run->materials->Append(new CBMatEuroRec, 0, nullptr)));
    material->StoreInt(5, CBMatEuroRec::colStrengthClass);
    material->SetNationalAnnex(BET_ANNEX_NORWEGIAN, 0);
    auto* geometry =
        static_cast<CBetTGTvxRec*>(CTvxRecordList::GetAt(run->geometries->Append(new CBRBjeTGTvxRec, 0, nullptr)));
    if (!BetFindMaterialValues(geometry, material)) BetAddMaterialValues(geometry, material);
    auto* member = static_cast<CStavTvxElem*>(CTvxRecordList::GetAt(run->members->Append(new CBRBjeStav, 0, nullptr)));
    member->StorePtr(material, CStavTvxElem::colMaterial);
    member->StoreFloat(6000.0f, CStavTvxElem::colLength);
    auto* segment = static_cast<CStavAvsPrismRec*>(
        CTvxRecordList::GetAt(member->GetList(TEK_LIST_SEGMENTS)->Append(nullptr, 0, nullptr)));
    segment->SetGeometry(geometry);
    // The section read back on the next line exists only after this insertion.
    member->InsertSection(0.0f, geometry);
    section = static_cast<CBDekBjeTverr*>(member->GetSections()->GetRecord(0));
    // The moments and shear forces of 50 points along a uniformly loaded span of 6 m.
    for (int i = 0; i < 50; ++i) {
      // Dividing by 49 puts the first point at x = 0 and the last at x = 6, both supports
      // included.
      const float x = 6.0f * static_cast<float>(i) / 49.0f;
      auto* row = static_cast<CTKapEuroBDSnittRec*>(
          CTvxRecordList::GetAt(section->GetList(TEK_LIST_CAPACITY)->Append(nullptr, 0, nullptr)));
      // Zero at both ends and largest near midspan: i = 24 gives x ≈ 2.94 and a moment of about
      // -179.9.
      row->StoreFloat(-40.0f * x * (6.0f - x) / 2.0f, CTKapBDSnittRec::colMoment);
      row->StoreFloat(1e30f, CTKapBDSnittRec::colLimit);
      // Runs linearly from 120 at x = 0 to -120 at x = 6, and the same value goes into all three
      // shear columns.
      const float v = 40.0f * (3.0f - x);
      for (int column : {CTKapBDSnittRec::colShiftShear, CTKapBDSnittRec::colStrutShear, CTKapBDSnittRec::colShear})
        row->StoreFloat(v, column);
      row->StoreFloat(2.0f, CTKapEuroBDSnittRec::colCotTheta);
    }
  }
  ~BeamSection() {
    // The closing mode must be in force while the root is released; it ends with this body, before
    // `doc` itself is destroyed.
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  CTvxDocument doc;
  BenchRunRecord* run;
  CBDekBjeTverr* section = nullptr;
};

void BM_DesignBeamSection50Rows(benchmark::State& state) {
  BeamSection s;
  for (auto _ : state) {
    // The required set is selected anew before each design, inside the timed part, so its cost is
    // counted too.
    s.section->SelectReinforcementSet(BET_SET_REQUIRED);
    if (!s.section->DesignReinforcement(nullptr, 0)) state.SkipWithError("design failed");
    benchmark::DoNotOptimize(s.section->GetReinforcementArea(1));
  }
}
BENCHMARK(BM_DesignBeamSection50Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
