// The combination generator by keyboard: a load case's category and its
// dominant flag are list cells whose items a typed first letter picks, and
// OK stores what was picked before the combinations are made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "beam/statics_ui/beam_dialogs.h"
#include "beam/statics_ui/beam_dialogs_ids.h"
#include "engine/statics/combinations.h"
#include "framework/shell/spread_control.h"
#include "tests/beam_ui/dialogs_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

// Prepares a beam with one section, one span of 6000 and two load cases. Both cases are made with
// 0, so the categories 1 and 3 that the test expects at the end differ from what it started with.
class GeneratorKeys : public beamdlg::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    doc.builder.AddSection("300x600", 180000.0f, 5.4e9f);
    doc.builder.AddSpan(6000.0f);
    g = doc.builder.AddLoadCase("Egenlast", 0);
    q = doc.builder.AddLoadCase("Nyttelast", 0);
  }
  tvxtest::ScriptedMessageBox boxes;
  beamdlg::BeamDocument doc;
  CLastKBRec* g = nullptr;
  CLastKBRec* q = nullptr;
};

TEST_F(GeneratorKeys, AFirstLetterPicksTheCategoryAndTheDominantFlag) {
  struct Cell {
    int column, row;
    const char* keys;
    const char* shown;
  };
  // Grid rows 1 and 2 are the cases g and q in the order they were added; column 2 holds the
  // category and column 3 the dominant flag.
  const Cell cells[] = {
      {2, 1, "E", "Egenvekt"},
      {2, 2, "B", "B: Kontorer"},
      {3, 2, "J", "Ja"},
  };
  // The script is in place before BeamGenerateCombinations opens the dialog, and runs while that
  // call waits.
  beamdlg::DialogScript script([&](CDialog& d) {
    auto& dialog = dynamic_cast<CKombGenererDial&>(d);
    // The dialog is shown and pending events handled first, so that the grid can take focus and
    // keys.
    d.GetWidget()->show();
    FlushUiEvents();
    beamdlg::SetTicked(d, IDC_BEAM_GEN_ULS, true);
    CSpreadControl* grid = dialog.GetGrid();
    EXPECT_NE(grid, nullptr);
    // EXPECT_NE does not leave the lambda, so the dialog is cancelled here before the null grid is
    // used.
    if (!grid) return static_cast<int>(IDCANCEL);
    grid->SetFocus();
    for (const Cell& c : cells) {
      grid->SetLong(SPR_COL, c.column);
      grid->SetLong(SPR_ROW, c.row);
      grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
      QTest::keyClicks(grid->GetWidget(), c.keys);
      // The cell is addressed again, so the text read does not depend on where typing left the
      // grid's position.
      grid->SetLong(SPR_COL, c.column);
      grid->SetLong(SPR_ROW, c.row);
      EXPECT_EQ(grid->GetText(SPR_TEXT), c.shown) << c.keys;
    }
    return beamdlg::PressOkElseCancel(d);
  });
  EXPECT_GT(BeamGenerateCombinations(doc), 0);
  EXPECT_EQ(g->GetInt(BEAM_CASE_CATEGORY), 1);
  EXPECT_EQ(q->GetInt(BEAM_CASE_CATEGORY), 3);
  EXPECT_EQ(q->GetInt(BEAM_CASE_DOMINANT), 1);
  // The flag of g was not touched and must stay 0, which shows that the pick went to the row of q
  // alone.
  EXPECT_EQ(g->GetInt(BEAM_CASE_DOMINANT), 0);
}

}  // namespace
