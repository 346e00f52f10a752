// The options record's driver: which steps of the problem run and which
// result bits a run answers, per option set and earlier state.
#include <gtest/gtest.h>

#include "platform/core/resources.h"
#include "tests/footings/footings_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using footfix::Document;

// Clears each option column from colStability through colPunching before setting the listed ones,
// so nothing the fixture switched on leaks into a test. The loop relies on those columns being
// consecutive indices with colPunching last.
void SetOptions(CRarovaBerRec* o, int mode, std::initializer_list<int> on) {
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) o->m_options[c] = 0;
  for (int c : on) o->m_options[c] = 1;
  o->m_mode = mode;
}

// Runs with the fixture's own options, since SetOptions is not called, and with earlier state 0,
// so each of the seven expected bits (0x7f together) has to be earned in this run.
TEST(GeoDriver, AFullDesignRunEarnsEveryBitOfItsSteps) {
  Document d;
  d.problem->concreteBits = 0x20 | 0x40;
  const int result = d.options->RunCalculation(*d.root, 0);
  EXPECT_EQ(result, 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40);
  // A model built in this run gets the concrete road twice.
  EXPECT_EQ(d.problem->Count("build model"), 1);
  EXPECT_EQ(d.problem->Count("self weight"), 2);
  EXPECT_EQ(d.problem->Count("combination forces"), 2);
  EXPECT_EQ(d.problem->Count("concrete results"), 2);
  // The repeated concrete pass covers the loads, forces and results; the design itself is not
  // repeated.
  EXPECT_EQ(d.problem->Count("design"), 1);
  EXPECT_EQ(d.problem->steps.back(), "end");
}

// Each row gives the options, the earlier state passed in and the exact answer, so a bit wrongly
// kept fails as surely as one missing.
TEST(GeoDriver, ResultBitsPerOptionSet) {
  struct Case {
    const char* name;
    int mode;
    std::initializer_list<int> on;
    int state;
    bool bearingSkipped;
    int expected;
  };
  // In the first row 0x36 goes in and 0x26 comes out: 0x10 does not survive from an earlier run.
  // On rock 0x6 becomes 0x2, because the bearing bit 0x4 is dropped. The two capacity rows differ
  // only in 0x8: 0x9 gives 0x39 and 0x1 gives 0x31.
  const Case cases[] = {
      // Nothing asked: only what was valid before, and no model.
      {"nothing", GEO_MODE_CHECK, {}, 0x2 | 0x4 | 0x20 | 0x10, false, 0x2 | 0x4 | 0x20},
      {"nothing on rock", GEO_MODE_STATICS_ONLY, {}, 0x2 | 0x4, true, 0x2},
      {"nothing valid", GEO_MODE_CHECK, {}, 0, false, 0},
      // Statics only with stability: model and stability, earlier concrete bits kept.
      {"stability only",
       GEO_MODE_STATICS_ONLY,
       {CRarovaBerRec::colStability},
       0x8 | 0x40,
       false,
       0x1 | 0x2 | 0x8 | 0x40},
      // Bearing on rock earns no bearing bit.
      {"bearing on rock", GEO_MODE_STATICS_ONLY, {CRarovaBerRec::colBearing}, 0, true, 0x1},
      // Checking with capacity: no design; 0x8 only when it was valid.
      {"check capacity", GEO_MODE_CHECK, {CRarovaBerRec::colCapacity}, 0x1 | 0x8, false, 0x1 | 0x8 | 0x10 | 0x20},
      {"check capacity undesigned", GEO_MODE_CHECK, {CRarovaBerRec::colCapacity}, 0x1, false, 0x1 | 0x10 | 0x20},
  };
  for (const Case& c : cases) {
    // A fresh document per row keeps the step log and the options of one row out of the counts of
    // the next.
    Document d;
    d.problem->bearingSkipped = c.bearingSkipped;
    SetOptions(d.options, c.mode, c.on);
    EXPECT_EQ(d.options->RunCalculation(*d.root, c.state), c.expected) << c.name;
    if (c.on.size() == 0) {
      EXPECT_EQ(d.problem->Count("build model"), 0) << c.name;
    }
    // Holds for the whole table because no row uses GEO_MODE_DESIGN.
    EXPECT_EQ(d.problem->Count("design"), 0) << c.name;
  }
}

// A refused input check also discards the earlier 0x2, whereas a failure after the model is built
// still answers the model bit.
TEST(GeoDriver, AFailedInputCheckOrModelGivesNothing) {
  Document d;
  d.problem->inputOk = false;
  EXPECT_EQ(d.options->RunCalculation(*d.root, 0x2), 0);
  Document e;
  e.problem->selfWeightOk = false;
  // The calculated loads fail: the model bit stays, the run ends there.
  EXPECT_EQ(e.options->RunCalculation(*e.root, 0), 0x1);
  EXPECT_EQ(e.problem->steps.back(), "end");
}

// The capacity option is on only while the loads are built: the problem records it as set during
// that step, and it reads off again after the run.
TEST(GeoDriver, ADesignRunsTheLoadsWithCapacityForcedOn) {
  Document d;
  SetOptions(d.options, GEO_MODE_DESIGN, {CRarovaBerRec::colStability});
  d.AddCombination(GEO_COMBINATION_EQU, "EQU");
  d.options->RunCalculation(*d.root, FOOTING_STATE_MODEL);
  EXPECT_TRUE(d.problem->capacityOptionDuringLoads);
  EXPECT_FALSE(d.options->GetCapacityCheck());
  // colDesign is not in the list given to SetOptions, yet it must read 1 after the run.
  EXPECT_EQ(d.options->m_options[CRarovaBerRec::colDesign], 1);
}

// Both options are cleared in the record itself, so they stay off after the run.
TEST(GeoDriver, AColumnCheckWithoutCapacityResultsIsSwitchedOff) {
  Document d;
  SetOptions(d.options, GEO_MODE_STATICS_ONLY, {CRarovaBerRec::colColumn, CRarovaBerRec::colPunching});
  tvxtest::ScriptedMessageBox boxes;
  // The text has to be registered before the run, because the box opens inside RunCalculation.
  boxes.ExpectText(TvxLoadString(IDS_GEO_COLUMN_NEEDS_CAPACITY));
  const int result = d.options->RunCalculation(*d.root, FOOTING_STATE_MODEL);
  EXPECT_FALSE(d.options->GetColumnCheck());
  EXPECT_FALSE(d.options->GetPunchingCheck());
  EXPECT_EQ(result & (0x80 | 0x100), 0);
  EXPECT_EQ(d.problem->Count("concrete results"), 0);
  // The model existed already: it is not rebuilt.
  EXPECT_EQ(d.problem->Count("build model"), 0);
  EXPECT_EQ(result, 0x1 | 0x10);
}

TEST(GeoDriver, WallAndStripNeverTakeTheColumnRoad) {
  for (int model : {FOOTING_MODEL_WALL, FOOTING_MODEL_STRIP}) {
    Document d;
    d.problem->StoreInt(model, CRarovaProblem::colModel);
    // The column and punching bits are offered here so that a run which wrongly took the concrete
    // results could show them in its answer.
    d.problem->concreteBits = 0x20 | 0x80 | 0x100;
    SetOptions(d.options, GEO_MODE_STATICS_ONLY, {CRarovaBerRec::colColumn, CRarovaBerRec::colPunching});
    // No box about a column check the model does not have.
    tvxtest::ScriptedMessageBox boxes;
    const int result = d.options->RunCalculation(*d.root, FOOTING_STATE_MODEL);
    EXPECT_EQ(boxes.Shown().size(), 0u) << model;
    EXPECT_EQ(d.problem->Count("concrete results"), 0) << model;
    EXPECT_EQ(result & (0x80 | 0x100), 0) << model;
    EXPECT_EQ(d.problem->steps.back(), "end") << model;
  }
}

// Even when the calculation stops at the section check, the closing "end" step must still be
// logged.
TEST(GeoDriver, AFailedSectionCheckEndsTheCalculation) {
  Document d;
  d.problem->sectionCheckOk = false;
  SetOptions(d.options, GEO_MODE_CHECK, {CRarovaBerRec::colCapacity});
  const int result = d.options->RunCalculation(*d.root, FOOTING_STATE_MODEL);
  EXPECT_EQ(result & FOOTING_STATE_SECTION_CHECK, 0);
  EXPECT_EQ(d.problem->Count("concrete results"), 0);
  EXPECT_EQ(d.problem->steps.back(), "end");
}

TEST(GeoLayouts, TheOptionsAndTheStabilityListsBindByRootAndType) {
  Document d;
  d.options->m_mode = GEO_MODE_CHECK;
  CRarovaBerInfo options;
  options.AttachSource(d.root);
  ASSERT_EQ(options.GetRowCount(), 1);
  int mode = -1;
  ASSERT_TRUE(options.GetInt(mode, CRarovaBerRec::colMode, 0));
  EXPECT_EQ(mode, GEO_MODE_CHECK);
  CKombGeoRec* geo = d.AddCombination(GEO_COMBINATION_GEO, "GEO");
  d.AddRow(geo, d.AddLoadCase("G", 300, 0, 0), 1.0f, 1.0f);
  // The driver is not run here, so the calculated loads are built directly before the bearing list
  // is read.
  ASSERT_TRUE(d.problem->BuildCalculatedLoads());
  CStabilEnveisInfo bearing;
  // The combination type picks the list: GEO binds to the bearing list of the problem, while the
  // options above bind from the root.
  bearing.AttachByType(d.problem, GEO_COMBINATION_GEO);
  EXPECT_EQ(bearing.GetRowSource(), d.List(GEO_LIST_BEARING));
  EXPECT_EQ(bearing.GetRowCount(), 1);
  float pressure = 0;
  ASSERT_TRUE(bearing.GetFloat(pressure, CStabilEnveisRec::colPressure, 0));
  EXPECT_NEAR(pressure, 150.0f, 1e-3);  // 300 kN/m on 2 m
}

}  // namespace
