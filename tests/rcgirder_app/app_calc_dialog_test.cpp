// The concrete calculation choices (326): the ticks show the stored choices,
// the mode buttons follow the design and check ticks, OK stores them all,
// Cancel none, and the marks show what the document holds.
#include <map>

#include "engine/statics/list_ids.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/ui/rcg_calc_dialog.h"
#include "programs/rcgirder/ui/rcg_calc_dialog_ids.h"
#include "tests/rcgirder_app/app_fixture.h"
#include "tests/support/dialog_script.h"

namespace rcgapp {
namespace {

// Takes the control to exist: an id missing from the dialog would be dereferenced as null, here
// and in IsEnabled.
bool Checked(CDialog& d, int id) { return d.GetControl(id)->GetCheck() == BST_CHECKED; }
bool IsEnabled(CDialog& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }

// Sets a box or radio button as a click would.
void Click(CDialog& d, int id, bool checked) {
  CControlWnd* box = d.GetControl(id);
  // A failed ASSERT leaves only this helper; the calling script runs on with its next step.
  ASSERT_NE(box, nullptr) << id;
  // A box already in the wanted state gets no click at all, so asking for the state it has does
  // not run the dialog's handlers.
  if ((box->GetCheck() == BST_CHECKED) != checked) {
    box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
    box->Click();
  }
}

class CalcDialogTest : public AppTest {
 protected:
  // Looks the first record of the request list up anew on each call, so a test can ask again after
  // the dialog has closed.
  CBetBjeBerRec* Choices(CTvxRudalDoc* doc) {
    return DynamicDowncast<CBetBjeBerRec>(doc->GetGirder()->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  }
  // Runs the dialog over the document with the given script; its answer.
  int Show(CTvxRudalDoc* doc, const std::function<int(CDialog&)>& run) {
    // Has to be in place before DoModal, which would otherwise go to the fixture's own script;
    // that one merely presses OK on this dialog. It lasts until the function returns.
    tvxtest::DialogScript script(run);
    CBetBjeBerDial dialog(doc);
    return dialog.DoModal();
  }
};

TEST_F(CalcDialogTest, OkStoresEveryChoiceAndTheModeFollowsTheDesignTicks) {
  Start();
  CTvxRudalDoc* doc = NewDocument(1);
  ASSERT_NE(doc, nullptr);
  CBetBjeBerRec* choices = Choices(doc);
  ASSERT_NE(choices, nullptr);
  // One stored choice is made to differ from the rest, so a dialog that simply ticked everything
  // would fail. Ticking it later shows that OK also stores a change from 0 to 1.
  choices->m_cracks = 0;
  const int answer = Show(doc, [&](CDialog& d) {
    // The stored choices, every one ticked but the cracks, mode "Beregne".
    for (int id : {IDC_RCG_CALC_STATICS, IDC_RCG_CALC_DEFLECTIONS, IDC_RCG_CALC_MINIMUM, IDC_RCG_CALC_REQUIRED,
                   IDC_RCG_CALC_CAPACITY, IDC_RCG_CALC_QUANTITIES})
      EXPECT_TRUE(Checked(d, id)) << id;
    EXPECT_FALSE(Checked(d, IDC_RCG_CALC_CRACKS));
    EXPECT_TRUE(Checked(d, IDC_RCG_CALC_COMPUTE));
    EXPECT_TRUE(IsEnabled(d, IDC_RCG_CALC_CHECK));
    // Without minimum, required and capacity there is nothing to compute or check.
    Click(d, IDC_RCG_CALC_MINIMUM, false);
    Click(d, IDC_RCG_CALC_REQUIRED, false);
    // Capacity is still ticked here, and one of the three is enough to keep the mode buttons open.
    EXPECT_TRUE(IsEnabled(d, IDC_RCG_CALC_CHECK));
    Click(d, IDC_RCG_CALC_CAPACITY, false);
    EXPECT_FALSE(IsEnabled(d, IDC_RCG_CALC_COMPUTE));
    EXPECT_FALSE(IsEnabled(d, IDC_RCG_CALC_CHECK));
    // Ticked again because the mode button clicked next must be enabled; this is also why capacity
    // ends as 1 below while minimum and required end as 0.
    Click(d, IDC_RCG_CALC_CAPACITY, true);
    EXPECT_TRUE(IsEnabled(d, IDC_RCG_CALC_CHECK));
    Click(d, IDC_RCG_CALC_CHECK, true);
    Click(d, IDC_RCG_CALC_CRACKS, true);
    Click(d, IDC_RCG_CALC_QUANTITIES, false);
    // Nothing is stored before OK.
    EXPECT_EQ(choices->m_minimum, 1);
    d.PressButton(IDOK);
    return d.GetResult();
  });
  EXPECT_EQ(answer, IDOK);
  // Built only after the dialog has closed, since the map copies the values. They are read through
  // the pointer taken before the dialog, so OK must write into that same record. Mode 1 stands for
  // the check button, 0 for compute.
  const std::map<const char*, std::pair<int, int>> stored = {
      {"statics", {choices->m_statics, 1}},   {"deflections", {choices->m_deflections, 1}},
      {"minimum", {choices->m_minimum, 0}},   {"required", {choices->m_required, 0}},
      {"capacity", {choices->m_capacity, 1}}, {"quantities", {choices->m_quantities, 0}},
      {"mode", {choices->m_mode, 1}},         {"cracks", {choices->m_cracks, 1}}};
  for (const auto& [name, values] : stored) EXPECT_EQ(values.first, values.second) << name;
}

TEST_F(CalcDialogTest, CancelStoresNothing) {
  Start();
  CTvxRudalDoc* doc = NewDocument(1);
  ASSERT_NE(doc, nullptr);
  const int answer = Show(doc, [&](CDialog& d) {
    // A tick and the mode are both changed from their stored values, 1 and 0, so storing either
    // one despite Cancel would show.
    Click(d, IDC_RCG_CALC_STATICS, false);
    Click(d, IDC_RCG_CALC_CHECK, true);
    d.PressButton(IDCANCEL);
    return d.GetResult();
  });
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(Choices(doc)->m_statics, 1);
  EXPECT_EQ(Choices(doc)->m_mode, 0);
}

TEST_F(CalcDialogTest, MarksShowTheResultsTheDocumentHolds) {
  Start();
  CTvxRudalDoc* doc = NewDocument(1);
  ASSERT_NE(doc, nullptr);
  doc->SetCalcState(RCG_CALC_STATICS | RCG_CALC_CAPACITY | RCG_CALC_DEFLECTIONS);
  Show(doc, [&](CDialog& d) {
    // The cast to a reference throws if another dialog is shown, which ends the test instead of
    // reading marks from the wrong class.
    auto& dialog = dynamic_cast<CBetBjeBerDial&>(d);
    d.OnPaint();
    const std::map<int, bool> marks = {{IDC_RCG_MARK_STATICS, true},    {IDC_RCG_MARK_MINIMUM, false},
                                       {IDC_RCG_MARK_REQUIRED, false},  {IDC_RCG_MARK_CAPACITY, true},
                                       {IDC_RCG_MARK_CRACKS, false},    {IDC_RCG_MARK_QUANTITIES, false},
                                       {IDC_RCG_MARK_DEFLECTIONS, true}};
    for (const auto& [id, marked] : marks) EXPECT_EQ(dialog.HasCheckMark(id), marked) << id;
    // The new state replaces the old one and adds nothing to it: the statics mark must go as the
    // quantities mark comes, within the same open dialog.
    doc->SetCalcState(RCG_CALC_QUANTITIES);
    d.OnPaint();
    EXPECT_FALSE(dialog.HasCheckMark(IDC_RCG_MARK_STATICS));
    EXPECT_TRUE(dialog.HasCheckMark(IDC_RCG_MARK_QUANTITIES));
    return static_cast<int>(IDCANCEL);
  });
}

}  // namespace
}  // namespace rcgapp
