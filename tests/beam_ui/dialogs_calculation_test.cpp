// The calculation choice: the ticks decide what the calculation runs, the
// marks show what is already calculated, and nothing of the undo list stays
// raised on any way out of the dialog.
#include <gtest/gtest.h>

#include "beam/statics_ui/beam_dialogs.h"
#include "engine/statics/beam_solver.h"
#include "platform/core/resources.h"
#include "tests/beam_ui/beam_fixture.h"
#include "tests/beam_ui/dialogs_fixture.h"
#include "tests/support/scripted_message_box.h"

using beamdlg::BeamDocument;
using beamdlg::DialogScript;

namespace {

class CalculationChoice : public beamdlg::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Two spans of 6 m under 10 kN/m with one ultimate and one
    // characteristic combination: both the statics and the deflections run.
    doc.builder.UniformBeam(2, 6000.0f, 10.0f);
  }
  // Runs the calculate command with the ticks set in the dialog.
  void Calculate(bool statics, bool deflections, bool ok = true) {
    DialogScript script([&](CDialog& d) {
      beamdlg::SetTicked(d, IDC_BEAM_CALC_STATICS, statics);
      beamdlg::SetTicked(d, IDC_BEAM_CALC_DEFLECTIONS, deflections);
      d.PressButton(ok ? IDOK : IDCANCEL);
      return d.GetResult();
    });
    doc.OnCalculate();
  }
  BeamDocument doc;
};

struct TickCase {
  const char* name;
  bool statics, deflections;
  int state;       // the document's calculation state after the run
  UINT messageId;  // the box the run shows, 0 none
};

TEST_F(CalculationChoice, TheTicksDecideWhatRuns) {
  const TickCase cases[] = {
      {"both", true, true, BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS, 0},
      {"statics only", true, false, BEAM_RESULT_STATICS, 0},
      // Deflections need statics of the current input.
      {"deflections only", false, true, 0, IDS_SOLVER_STATICS_OUTDATED},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.name);
    doc.SetCalcState(0);
    tvxtest::ScriptedMessageBox boxes;
    if (c.messageId) boxes.ExpectText(TvxLoadString(c.messageId));
    Calculate(c.statics, c.deflections);
    EXPECT_EQ(doc.GetCalcState(), c.state);
    // The ticks are kept in the calculation request for the next time.
    EXPECT_EQ(doc.Request()->GetInt(CStaBjeBerRec::colStatics), c.statics ? 1 : 0);
    EXPECT_EQ(doc.Request()->GetInt(CStaBjeBerRec::colDeflections), c.deflections ? 1 : 0);
    EXPECT_TRUE(doc.UndoIsIdle());
    EXPECT_FALSE(doc.GetUndoList()->CanUndo());
  }
}

TEST_F(CalculationChoice, DeflectionsAfterTheStaticsKeepTheStaticsResult) {
  Calculate(true, false);
  ASSERT_EQ(doc.GetCalcState(), BEAM_RESULT_STATICS);
  Calculate(false, true);
  EXPECT_EQ(doc.GetCalcState(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
}

TEST_F(CalculationChoice, CancelRunsNothingAndKeepsTheRequest) {
  Calculate(false, false, false);
  EXPECT_EQ(doc.GetCalcState(), 0);
  EXPECT_EQ(doc.Request()->GetInt(CStaBjeBerRec::colStatics), 1);
  EXPECT_EQ(doc.Request()->GetInt(CStaBjeBerRec::colDeflections), 1);
  EXPECT_TRUE(doc.UndoIsIdle());
}

TEST_F(CalculationChoice, BothUntickedStillStartsTheRun) {
  bool ran = false;
  struct Probe : BeamDocument {
    bool* ran;
    int RunCalculation() override {
      *ran = true;
      return BeamDocument::RunCalculation();
    }
  };
  Probe probe;
  probe.ran = &ran;
  probe.builder.UniformBeam(1, 4000.0f, 5.0f);
  DialogScript script([](CDialog& d) {
    beamdlg::SetTicked(d, IDC_BEAM_CALC_STATICS, false);
    beamdlg::SetTicked(d, IDC_BEAM_CALC_DEFLECTIONS, false);
    d.PressButton(IDOK);
    return d.GetResult();
  });
  tvxtest::ScriptedMessageBox boxes;
  probe.OnCalculate();
  EXPECT_TRUE(ran);
  EXPECT_EQ(probe.GetCalcState(), 0);
}

TEST_F(CalculationChoice, MarksShowWhatIsCalculated) {
  struct Marks {
    bool statics, deflections;
  };
  auto marksShown = [&]() {
    Marks marks{};
    DialogScript script([&](CDialog& d) {
      // Painting the dialog draws the marks.
      d.GetWidget()->grab();
      auto& dialog = dynamic_cast<CStaBjeBerDial&>(d);
      marks = {dialog.HasCheckMark(IDC_BEAM_CALC_STATICS_MARK), dialog.HasCheckMark(IDC_BEAM_CALC_DEFLECTIONS_MARK)};
      return IDCANCEL;
    });
    BeamChooseCalculation(doc);
    return marks;
  };
  Marks before = marksShown();
  EXPECT_FALSE(before.statics);
  EXPECT_FALSE(before.deflections);
  Calculate(true, true);
  ASSERT_EQ(doc.GetCalcState(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
  Marks after = marksShown();
  EXPECT_TRUE(after.statics);
  EXPECT_TRUE(after.deflections);
}

}  // namespace

// ---- the beam document's calculate command

namespace {

using BeamDocumentCalculation = beamtest::BeamUiTest;

TEST_F(BeamDocumentCalculation, TheCommandAsksTheChoiceAndRunsWhatIsTicked) {
  CBjelkeDocument& doc = NewDocument();
  BuildBeam(2);
  int asked = 0;
  beamdlg::DialogScript script([&](CDialog& d) {
    ++asked;
    EXPECT_NE(dynamic_cast<CStaBjeBerDial*>(&d), nullptr);
    beamdlg::SetTicked(d, IDC_BEAM_CALC_DEFLECTIONS, false);
    d.PressButton(IDOK);
    return d.GetResult();
  });
  ASSERT_TRUE(ActiveFrame()->ExecuteCommand(ID_TVX_CALCULATE));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(doc.GetCalcState(), BEAM_RESULT_STATICS);
  EXPECT_FALSE(doc.GetUndoList()->IsLocked());
  EXPECT_FALSE(doc.GetUndoList()->IsSuppressed());
}

TEST_F(BeamDocumentCalculation, InputTheCheckRefusesLeavesTheUndoHistoryAsItWas) {
  CBjelkeDocument& doc = NewDocument();
  BuildBeam(2);
  // An edit that leaves the beam unstable: every support a free end.
  {
    CTvxUndoActionScope action(doc.GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
    for (int i = 0; i < 3; ++i) Builder().SetSupport(i, BEAM_SUPPORT_CANTILEVER);
  }
  const int steps = doc.GetUndoList()->GetUndoCount();
  ASSERT_GT(steps, 0);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kan ikke ha utkrager eller fast innspent her.");
  boxes.ExpectText("Konstruksjonen er ikke stabil");
  boxes.ExpectText("Kunne ikke utføre beregning.");
  EXPECT_TRUE(Calculate());
  EXPECT_EQ(doc.GetCalcState(), 0);
  EXPECT_EQ(doc.GetUndoList()->GetUndoCount(), steps);
  // The edit can be taken back; then the run goes ahead and clears the history.
  doc.GetUndoList()->Undo();
  EXPECT_TRUE(Calculate());
  EXPECT_NE(doc.GetCalcState(), 0);
  EXPECT_EQ(doc.GetUndoList()->GetUndoCount(), 0);
}

}  // namespace
