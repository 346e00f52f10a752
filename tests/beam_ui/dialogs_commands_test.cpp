// The beam frame's commands that open the beam dialogs: the section
// division of the spans and the new cross-section, whose type the concrete
// beam asks first.
#include <gtest/gtest.h>

#include "beam/statics_ui/beam_core_ids.h"
#include "beam/statics_ui/beam_dialogs.h"
#include "engine/statics/list_ids.h"
#include "tests/beam_ui/beam_fixture.h"
#include "tests/beam_ui/dialogs_fixture.h"

namespace {

using BeamDialogCommands = beamtest::BeamUiTest;

// The command has to show one dialog for the span and write the chosen radio button's position,
// counted from 0, in the span's division record: the third button gives 2.
TEST_F(BeamDialogCommands, TheSectionDivisionCommandStoresTheChoiceOnOk) {
  NewDocument();
  BuildBeam(2);
  CTvxRecordList* division = Builder().Span(0)->GetList(TEK_LIST_SECTION_DIVISION);
  ASSERT_NE(division, nullptr);
  int shown = 0;
  beamdlg::DialogScript script([&](CDialog& d) {
    ++shown;
    EXPECT_EQ(d.GetTemplateId(), IDD_BEAM_SECTION_DIVISION);
    // Both other buttons are cleared by hand, so exactly one is checked whichever choice the
    // dialog opened with.
    d.GetControl(IDC_BEAM_DIVISION_ALL)->SetCheck(BST_UNCHECKED);
    d.GetControl(IDC_BEAM_DIVISION_EVERY_OTHER)->SetCheck(BST_UNCHECKED);
    d.GetControl(IDC_BEAM_DIVISION_EXTRA)->SetCheck(BST_CHECKED);
    return beamdlg::PressOkElseCancel(d);
  });
  ASSERT_TRUE(ActiveFrame()->ExecuteCommand(ID_BEAM_SECTION_DIVISION));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(division->GetRecord(0)->GetInt(0), 2);
  EXPECT_FALSE(ActiveDocument()->GetUndoList()->IsLocked());
}

TEST_F(BeamDialogCommands, OnlyTheConcreteBeamAsksTheTypeOfANewSection) {
  struct Case {
    int model;
    int asked;
    int added;  // sections made when the dialog is cancelled
  };
  // The statics model makes a section without asking, so the count rises by 1 although no dialog
  // is shown. The concrete beam asks once, and Cancel in that dialog leaves the count where it
  // was.
  const Case cases[] = {{BEAM_MODEL_STATICS, 0, 1}, {BEAM_MODEL_CONCRETE_BEAM, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    NewDocument();
    Beam().m_modelType = c.model;
    // Counted anew for each case, because each case starts its own document.
    const int before = Beam().GetGeometries()->GetCount();
    int asked = 0;
    beamdlg::DialogScript script([&](CDialog& d) {
      ++asked;
      EXPECT_EQ(d.GetTemplateId(), IDD_BEAM_SECTION_TYPE);
      d.PressButton(IDCANCEL);
      return d.GetResult();
    });
    ActiveFrame()->ExecuteCommand(ID_BEAM_NEW_SECTION);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(Beam().GetGeometries()->GetCount(), before + c.added);
  }
}

}  // namespace
