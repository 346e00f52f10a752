// The calculate command's input check on a calculated beam: however a value
// outside its limits comes in after the check last passed (a dialog's store,
// a grid, a paste, undo, redo, even a run's own store), the next calculate
// command refuses it with the limits message before the run. A calculation forgets the undo history,
// so undo and redo meet a check that passed without a run (as the bending
// schedule's export checks).
#include <gtest/gtest.h>

#include <string>

#include "engine/statics/beam_loads.h"
#include "framework/records/input_limits.h"
#include "framework/records/record.h"
#include "framework/records/undo.h"
#include "tests/statics/generated_beam.h"
#include "tests/support/scripted_message_box.h"

namespace {

constexpr int kDone = BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS;
constexpr float kFarOutside = -1e36f;  // a load no form lets in
constexpr UINT kActionName = 27446;

CLastTvxRec* LoadCase(genbeam::Beam& beam, int index) {
  return static_cast<CLastTvxRec*>(beam.run->GetLoadCases()->GetRecord(index));
}
CEnkLastTvxRec* FirstLoad(genbeam::Beam& beam) {
  return static_cast<CEnkLastTvxRec*>(LoadCase(beam, 1)->GetLoads()->GetRecord(0));
}
bool HasLoadFarOutside(genbeam::Beam& beam) {
  for (CTvxRecord* loadCase : beam.run->GetLoadCases()->Records())
    for (CTvxRecord* load : static_cast<CLastTvxRec*>(loadCase)->GetLoads()->Records())
      if (load->GetFloat(CEnkLastTvxRec::colValue1) == kFarOutside) return true;
  return false;
}
void SetLoadInAction(genbeam::Beam& beam, float value) {
  CTvxUndoList& undo = *beam.doc.GetUndoList();
  undo.BeginAction(kActionName);
  FirstLoad(beam)->StoreFloat(value, CEnkLastTvxRec::colValue1);
  undo.EndAction();
}

}  // namespace

TEST(CalculateCommandInputCheck, AValueOutsideItsLimitsAfterACheckThatPassedIsRefused) {
  struct Case {
    const char* what;
    // Before the check that passes: puts the beam where the edit starts.
    void (*prepare)(genbeam::Beam&);
    void (*edit)(genbeam::Beam&);
  };
  const Case cases[] = {
      {"a dialog's store", [](genbeam::Beam&) {},
       [](genbeam::Beam& b) { FirstLoad(b)->StoreFloat(kFarOutside, CEnkLastTvxRec::colValue1); }},
      {"a grid's store", [](genbeam::Beam&) {},
       [](genbeam::Beam& b) {
         FirstLoad(b)->SetFloat(kFarOutside, TVX_SET_FROM_GRID, nullptr, CEnkLastTvxRec::colValue1);
       }},
      {"a pasted load", [](genbeam::Beam&) {},
       [](genbeam::Beam& b) {
         // A pasted record is taken into the list, then given its values.
         CEnkLastKBRec* load = BeamCreateLoad(BEAM_LOAD_UNIFORM);
         LoadCase(b, 2)->GetLoads()->Append(load, TVX_SET_FROM_CLIPBOARD, nullptr);
         load->StorePtr(b.run->GetSpans()->GetRecord(0), CEnkLastTvxRec::colMember);
         load->StoreFloat(kFarOutside, CEnkLastTvxRec::colValue1);
       }},
      {"undo of a repair",
       [](genbeam::Beam& b) {
         const float value = FirstLoad(b)->GetFloat(CEnkLastTvxRec::colValue1);
         SetLoadInAction(b, kFarOutside);
         SetLoadInAction(b, value);
       },
       [](genbeam::Beam& b) { b.doc.GetUndoList()->Undo(); }},
      {"a run's store in an input column", [](genbeam::Beam&) {},
       [](genbeam::Beam& b) {
         b.doc.afterRun = [&b] { FirstLoad(b)->StoreFloat(kFarOutside, CEnkLastTvxRec::colValue1); };
         ASSERT_EQ(b.CalculateCommand(), kDone);
         b.doc.afterRun = nullptr;
       }},
      {"redo of the damage",
       [](genbeam::Beam& b) {
         SetLoadInAction(b, kFarOutside);
         b.doc.GetUndoList()->Undo();
       },
       [](genbeam::Beam& b) { b.doc.GetUndoList()->Redo(); }},
  };
  genbeam::Options options;
  options.spans = 4;
  options.bySpan = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    genbeam::Beam beam(options);
    tvxtest::ScriptedMessageBox boxes;
    ASSERT_EQ(beam.CalculateCommand(), kDone);
    ASSERT_EQ(beam.CalculateCommand(), kDone);
    c.prepare(beam);
    ASSERT_TRUE(TvxCheckInputLimits(beam.run));
    c.edit(beam);
    ASSERT_TRUE(HasLoadFarOutside(beam)) << "the edit did not take";
    // The run record checks its own input as well: the refusal must come
    // before the run.
    int runs = 0;
    beam.doc.afterRun = [&runs] { ++runs; };
    boxes.Expect();
    EXPECT_EQ(beam.CalculateCommand(), 0);
    EXPECT_EQ(runs, 0) << "the run was reached";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("Grensene for gyldige verdier er "), std::string::npos)
        << boxes.Shown()[0].text;
  }
}
