// The limits dialog of a numeric column: opened from the range message, its
// display of the column's limits, its consistency checks, and the user limits
// it stores in the descriptor and saves for the next start.
#include <gtest/gtest.h>

#include <functional>

#include "framework/records/col_info.h"
#include "framework/shell/edit_data.h"
#include "framework/shell/limits_dialog.h"
#include "platform/core/exceptions.h"
#include "tests/shell/binding_fixtures.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_message_box.h"

// Tests the limits dialog by calling CTvxEditData with a cell of a LimitRecord and letting a
// DialogScript play the user. The script has to exist before the call that opens the dialog; its
// function ticks boxes, types texts and presses OK, and what it returns ends the dialog. The tests
// then read the column's descriptor to see which flags and values arrived there. That descriptor
// belongs to the record class and not to one record, so a change made in one step is still there
// in the next.
void tvx_resources_shared_link();

using bindfix::LimitRecord;
using bindfix::LimitsGuard;
using shelltest::DialogScript;

namespace {

class LimitsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { tvx_resources_shared_link(); }
  // Gives the descriptor itself and not a copy: what a test sets here is what the dialog shows,
  // and what the dialog stores is read back through the same pointer.
  CTvxColInfo* Column(int column) { return m_record.GetColInfo(column); }
  // Checks (or clears) a box as a click would, with its command.
  static void Click(CDialog& d, int id, bool checked) {
    // The state is set before the command goes out, so that whatever answers the command finds the
    // new state when it enables or disables the edit.
    d.GetControl(id)->SetCheck(checked ? 1 : 0);
    d.PressButton(id);
  }

  // Declared before the record, so it is constructed first and destroyed last, after the record is
  // gone.
  LimitsGuard m_guard;
  LimitRecord m_record;
};

TEST_F(LimitsDialogTest, ShowsTheColumnsLimitsWithFixedOnesDisabled) {
  // SetFlags replaces the whole set. The user minimum and the default are left out, so their boxes
  // must come up clear while the other three are ticked.
  Column(LimitRecord::colFloat)->SetFlags(TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MAX);
  Column(LimitRecord::colFloat)->SetFloatUserMax(7.5f);
  // A dialog that never opened would also make EditLimits return false, and the expectations in
  // the script would be skipped in silence; this flag tells the two apart.
  bool ran = false;
  DialogScript script([&](CDialog& d) {
    ran = true;
    EXPECT_EQ(d.GetTemplateId(), IDD_TVX_LIMITS);
    EXPECT_EQ(d.GetWindowText(), "Endre grenser");
    struct Row {
      int check;
      int checked;
      int edit;
      const char* text;
      bool enabled;
    };
    // A fixed limit is ticked yet its edit is disabled, while a user edit is enabled by its tick.
    // Values show with two decimals and a decimal comma, so 7.5 reads "7,50".
    const Row rows[] = {
        {IDC_TVX_LIMITS_PROGRAM_MIN_ON, 1, IDC_TVX_LIMITS_PROGRAM_MIN, "0,00", false},
        {IDC_TVX_LIMITS_PROGRAM_MAX_ON, 1, IDC_TVX_LIMITS_PROGRAM_MAX, "10,00", false},
        {IDC_TVX_LIMITS_USER_MIN_ON, 0, IDC_TVX_LIMITS_USER_MIN, "0,00", false},
        {IDC_TVX_LIMITS_USER_MAX_ON, 1, IDC_TVX_LIMITS_USER_MAX, "7,50", true},
        {IDC_TVX_LIMITS_DEFAULT_ON, 0, IDC_TVX_LIMITS_DEFAULT, "0,00", false},
    };
    for (const Row& r : rows) {
      EXPECT_EQ(d.GetControl(r.check)->GetCheck(), r.checked) << r.check;
      EXPECT_EQ(d.GetDlgItemText(r.edit), r.text) << r.edit;
      EXPECT_EQ(d.GetDlgItem(r.edit)->IsWindowEnabled(), r.enabled) << r.edit;
    }
    EXPECT_FALSE(d.GetDlgItem(IDC_TVX_LIMITS_PROGRAM_MIN_ON)->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(IDC_TVX_LIMITS_PROGRAM_MAX_ON)->IsWindowEnabled());
    // A click on a user box enables or disables its edit.
    Click(d, IDC_TVX_LIMITS_USER_MIN_ON, true);
    EXPECT_TRUE(d.GetDlgItem(IDC_TVX_LIMITS_USER_MIN)->IsWindowEnabled());
    Click(d, IDC_TVX_LIMITS_USER_MAX_ON, false);
    EXPECT_FALSE(d.GetDlgItem(IDC_TVX_LIMITS_USER_MAX)->IsWindowEnabled());
    return IDCANCEL;
  });
  // The script ended with IDCANCEL, and EditLimits reports that as false.
  EXPECT_FALSE(CTvxEditData::EditLimits(CTvxDataCell(&m_record, LimitRecord::colFloat)));
  EXPECT_TRUE(ran);
  // Cancel leaves the column as it was.
  EXPECT_EQ(Column(LimitRecord::colFloat)->GetFlags(), TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MAX);
  EXPECT_EQ(Column(LimitRecord::colFloat)->GetFloatUserMax(), 7.5f);
}

// A fixed limit the column does not have shows no value (the descriptor
// keeps an unused 0 there), the lower as the upper, and OK stores the user's
// limits all the same.
TEST_F(LimitsDialogTest, AFixedLimitTheColumnDoesNotHaveShowsBlank) {
  struct Case {
    const char* what;
    WORD fixed;
    const char* lower;
    const char* upper;
  };
  // The descriptor holds 0 and 10 in each case, as just the flags are changed. A blank text
  // therefore comes from the missing flag and not from the value: "lower only" still has 10 stored
  // as its upper limit.
  const Case cases[] = {
      {"both", TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX, "0,00", "10,00"},
      {"lower only", TVX_CF_PROGRAM_MIN, "0,00", ""},
      {"upper only", TVX_CF_PROGRAM_MAX, "", "10,00"},
      {"none", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTvxColInfo* col = Column(LimitRecord::colFloat);
    col->SetFlags(c.fixed);
    // The case before this one stored 2.5 and 7.5 in the same descriptor, so both are put back to
    // 0; otherwise the user maximum would not show "0,00".
    col->SetFloatUserMin(0.0f);
    col->SetFloatUserMax(0.0f);
    DialogScript script([&](CDialog& d) {
      EXPECT_EQ(d.GetControl(IDC_TVX_LIMITS_PROGRAM_MIN_ON)->GetCheck(), (c.fixed & TVX_CF_PROGRAM_MIN) ? 1 : 0);
      EXPECT_EQ(d.GetControl(IDC_TVX_LIMITS_PROGRAM_MAX_ON)->GetCheck(), (c.fixed & TVX_CF_PROGRAM_MAX) ? 1 : 0);
      EXPECT_EQ(d.GetDlgItemText(IDC_TVX_LIMITS_PROGRAM_MIN), c.lower);
      EXPECT_EQ(d.GetDlgItemText(IDC_TVX_LIMITS_PROGRAM_MAX), c.upper);
      // A user limit not ticked keeps showing its value.
      EXPECT_EQ(d.GetDlgItemText(IDC_TVX_LIMITS_USER_MAX), "0,00");
      Click(d, IDC_TVX_LIMITS_USER_MIN_ON, true);
      Click(d, IDC_TVX_LIMITS_USER_MAX_ON, true);
      d.SetDlgItemText(IDC_TVX_LIMITS_USER_MIN, "2,5");
      d.SetDlgItemText(IDC_TVX_LIMITS_USER_MAX, "7,5");
      // OK runs the dialog's checks. GetResult is IDOK when they pass and 0 while the dialog stays
      // open, so returning it lets a refusal show as a false from EditLimits.
      d.PressButton(IDOK);
      return d.GetResult();
    });
    EXPECT_TRUE(CTvxEditData::EditLimits(CTvxDataCell(&m_record, LimitRecord::colFloat)));
    // OK adds the two user bits without granting a fixed limit: "upper only" ends with the fixed
    // maximum and both user bits, and still no fixed minimum.
    EXPECT_EQ(col->GetFlags(), c.fixed | TVX_CF_USER_MIN | TVX_CF_USER_MAX);
    EXPECT_EQ(col->GetFloatUserMin(), 2.5f);
    EXPECT_EQ(col->GetFloatUserMax(), 7.5f);
    // The unused fixed limits stay as they were.
    EXPECT_EQ(col->GetFloatProgramMin(), 0.0f);
    // A blank edit must not be read back as 0, which would overwrite the stored 10.
    EXPECT_EQ(col->GetFloatProgramMax(), 10.0f);
  }
}

TEST_F(LimitsDialogTest, YesOnTheRangeMessageOpensTheDialogAndWiderLimitsAcceptTheValue) {
  Column(LimitRecord::colInt)->SetFlags(TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MAX);
  Column(LimitRecord::colInt)->SetIntUserMax(50);
  const CTvxDataCell cell(&m_record, LimitRecord::colInt);
  CTvxEditData data;
  data.SetupFromCell(cell);
  // 80 is refused by the user maximum of 50 alone; the fixed maximum is higher, since the dialog
  // accepts 90 further down.
  ASSERT_FALSE(data.IsValidInt(80));

  tvxtest::ScriptedMessageBox boxes;
  // The message names the limits in force: 0 is the fixed minimum and 50 the user maximum, which
  // is tighter than the fixed one.
  boxes.ExpectText("Grensene for gyldige verdier er 0 og 50.\nØnsker du å endre grensene?", IDYES);
  DialogScript script([&](CDialog& d) {
    EXPECT_TRUE(TvxIsLimitsDialogOpen());
    d.SetDlgItemText(IDC_TVX_LIMITS_USER_MAX, "90");
    d.PressButton(IDOK);
    return d.GetResult();
  });
  // The result is 0 when the value is accepted in the end and 1 when it stays refused. The value
  // is tested again after the dialog, so 80 passes under the new maximum of 90.
  EXPECT_EQ(data.CheckIntRange(80, cell), 0);
  EXPECT_FALSE(TvxIsLimitsDialogOpen());
  EXPECT_EQ(Column(LimitRecord::colInt)->GetIntUserMax(), 90);
  // The edit data was set up before the limits moved and is not set up again, so it must see the
  // descriptor's present limits and not a copy from SetupFromCell.
  EXPECT_TRUE(data.IsValidInt(80));
}

TEST_F(LimitsDialogTest, ValueStillOutsideAfterTheDialogStaysRefused) {
  const CTvxDataCell cell(&m_record, LimitRecord::colInt);
  CTvxEditData data;
  data.SetupFromCell(cell);
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect(IDYES);
  DialogScript script([&](CDialog& d) {
    d.PressButton(IDOK);  // nothing moved
    return d.GetResult();
  });
  // Answering Yes and pressing OK is not enough: the limits are unchanged, 150 still lies above
  // the maximum, and the check returns 1.
  EXPECT_EQ(data.CheckIntRange(150, cell), 1);
}

// One way to make the limits disagree, with the message that must refuse it.
struct CheckCase {
  const char* what;
  int column;
  // Boxes to check and edit texts to type before OK.
  std::vector<int> checks;
  std::vector<std::pair<int, const char*>> texts;
  const char* message;
};

TEST_F(LimitsDialogTest, InconsistentLimitsAreRefusedAndTheDialogStays) {
  // Each case breaks one rule. In "user limits crossed", 60 and 40 both lie inside the fixed
  // range, so just their order is wrong; in "default above the user maximum", 3 is tested against
  // the user's 2. The first case writes into a fixed edit, which the script can do although the
  // dialog disables it for a user.
  const CheckCase cases[] = {
      {"fixed limits crossed",
       LimitRecord::colInt,
       {},
       {{IDC_TVX_LIMITS_PROGRAM_MIN, "200"}},
       "Fast nedre grense kan ikke være større enn fast øvre grense."},
      {"user limits crossed",
       LimitRecord::colInt,
       {IDC_TVX_LIMITS_USER_MIN_ON, IDC_TVX_LIMITS_USER_MAX_ON},
       {{IDC_TVX_LIMITS_USER_MIN, "60"}, {IDC_TVX_LIMITS_USER_MAX, "40"}},
       "Brukerstyrt nedre grense kan ikke være større enn brukerstyrt øvre grense."},
      {"user minimum below the fixed one",
       LimitRecord::colInt,
       {IDC_TVX_LIMITS_USER_MIN_ON},
       {{IDC_TVX_LIMITS_USER_MIN, "-1"}},
       "Brukerstyrt nedre grense kan ikke være mindre enn fast nedre grense."},
      {"user maximum above the fixed one",
       LimitRecord::colFloat,
       {IDC_TVX_LIMITS_USER_MAX_ON},
       {{IDC_TVX_LIMITS_USER_MAX, "10,5"}},
       "Brukerstyrt øvre grense kan ikke være større enn fast øvre grense."},
      {"default above the user maximum",
       LimitRecord::colLong,
       {IDC_TVX_LIMITS_USER_MAX_ON, IDC_TVX_LIMITS_DEFAULT_ON},
       {{IDC_TVX_LIMITS_USER_MAX, "2"}, {IDC_TVX_LIMITS_DEFAULT, "3"}},
       "Standardverdi ligger utenfor grensene."},
      {"default below the fixed minimum",
       LimitRecord::colInt,
       {IDC_TVX_LIMITS_DEFAULT_ON},
       {{IDC_TVX_LIMITS_DEFAULT, "-3"}},
       "Standardverdi ligger utenfor grensene."},
  };
  for (const CheckCase& c : cases) {
    const WORD flagsBefore = Column(c.column)->GetFlags();
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(c.message);
    bool stayed = false;
    DialogScript script([&](CDialog& d) {
      for (int id : c.checks) Click(d, id, true);
      for (const auto& [id, text] : c.texts) d.SetDlgItemText(id, text);
      d.PressButton(IDOK);
      // EditLimits returns false for a refused OK and for a cancel alike, so the open state is
      // noted here, before IDCANCEL ends the dialog.
      stayed = d.GetResult() == 0;
      return IDCANCEL;
    });
    EXPECT_FALSE(CTvxEditData::EditLimits(CTvxDataCell(&m_record, c.column))) << c.what;
    EXPECT_TRUE(stayed) << c.what;
    // The boxes ticked in the dialog must not have reached the descriptor. This also lets the next
    // case start from the same flags.
    EXPECT_EQ(Column(c.column)->GetFlags(), flagsBefore) << c.what;
  }
}

TEST_F(LimitsDialogTest, TextThatDoesNotParseKeepsTheDialogOpen) {
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kan ikke konvertere \"1x\" til heltall.\nUlovlig tegn.");
  DialogScript script([&](CDialog& d) {
    Click(d, IDC_TVX_LIMITS_USER_MAX_ON, true);
    d.SetDlgItemText(IDC_TVX_LIMITS_USER_MAX, "1x");
    d.PressButton(IDOK);
    EXPECT_EQ(d.GetResult(), 0);
    return IDCANCEL;
  });
  EXPECT_FALSE(CTvxEditData::EditLimits(CTvxDataCell(&m_record, LimitRecord::colInt)));
  // The box was ticked before OK, but nothing is stored when one text fails to convert.
  EXPECT_FALSE(Column(LimitRecord::colInt)->UsesUserMax());
}

TEST_F(LimitsDialogTest, SecondRequestWhileOpenIsRefused) {
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kan ikke endre grensene for dette feltet.");
  DialogScript script([&](CDialog&) {
    // Runs while the outer dialog is still open, so this request is refused with the expected
    // message. The outer call returns false for another reason, its script's IDCANCEL.
    EXPECT_FALSE(CTvxEditData::EditLimits(CTvxDataCell(&m_record, LimitRecord::colInt)));
    return IDCANCEL;
  });
  EXPECT_FALSE(CTvxEditData::EditLimits(CTvxDataCell(&m_record, LimitRecord::colInt)));
  EXPECT_FALSE(TvxIsLimitsDialogOpen());
}

TEST_F(LimitsDialogTest, FlagIsLoweredWhenTheDialogThrows) {
  // The return type is written out because a body that just throws would be deduced as void, while
  // a script has to give an int.
  DialogScript script([&](CDialog&) -> int { throw CUserException(); });
  EXPECT_THROW(CTvxEditData::EditLimits(CTvxDataCell(&m_record, LimitRecord::colInt)), CUserException);
  // A flag left up after the exception would make later requests fail like the second request in
  // the test above.
  EXPECT_FALSE(TvxIsLimitsDialogOpen());
}

TEST_F(LimitsDialogTest, OkStoresUserLimitsThatComeBackAtTheNextStart) {
  CTvxColInfo* col = Column(LimitRecord::colInt);
  col->SetFlags(col->GetFlags() | TVX_CF_RATIO);  // a bit the dialog does not touch
  DialogScript script([&](CDialog& d) {
    Click(d, IDC_TVX_LIMITS_USER_MIN_ON, true);
    Click(d, IDC_TVX_LIMITS_USER_MAX_ON, true);
    Click(d, IDC_TVX_LIMITS_DEFAULT_ON, true);
    d.SetDlgItemText(IDC_TVX_LIMITS_USER_MIN, "5");
    d.SetDlgItemText(IDC_TVX_LIMITS_USER_MAX, "60");
    d.SetDlgItemText(IDC_TVX_LIMITS_DEFAULT, "20");
    d.PressButton(IDOK);
    return d.GetResult();
  });
  EXPECT_TRUE(CTvxEditData::EditLimits(CTvxDataCell(&m_record, LimitRecord::colInt)));
  // The five limit bits plus the ratio bit: OK changes the limit bits and has to carry the others
  // over.
  const WORD expected =
      TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX | TVX_CF_DEFAULT | TVX_CF_RATIO;
  EXPECT_EQ(col->GetFlags(), expected);
  EXPECT_EQ(col->GetIntUserMin(), 5);
  EXPECT_EQ(col->GetIntUserMax(), 60);
  EXPECT_EQ(col->GetIntDefault(), 20);
  // Every record of the class follows at once.
  LimitRecord other;
  // This record was never edited, yet 61 is just above the new maximum of 60 and is refused,
  // because both records use one descriptor.
  EXPECT_FALSE(other.GetColInfo(LimitRecord::colInt)->IsValidInt(61));

  // The next start builds the class's description afresh and reads the user's limits.
  auto* fresh = new CTvxRecordInfo(RUNTIME_CLASS(LimitRecord));  // owned by the record-info map
  // Binding the exchange to the fresh description makes DescribeColumns fill that one, leaving the
  // shared descriptor, which already has the limits, out of the test.
  CTvxDataExchange dx(fresh);
  other.DescribeColumns(dx);
  const CTvxColInfo* built = fresh->FindColumn(LimitRecord::colInt);
  ASSERT_NE(built, nullptr);
  // The fresh column must start without user limits; otherwise the checks after LoadUserLimits
  // would not prove that the values came from what OK saved.
  ASSERT_FALSE(built->UsesUserMin());
  fresh->LoadUserLimits();
  EXPECT_TRUE(built->UsesUserMin());
  EXPECT_TRUE(built->UsesUserMax());
  EXPECT_TRUE(built->HasDefault());
  EXPECT_EQ(built->GetIntUserMin(), 5);
  EXPECT_EQ(built->GetIntUserMax(), 60);
  EXPECT_EQ(built->GetIntDefault(), 20);
}

TEST_F(LimitsDialogTest, UncheckedUserLimitsAreStoredButInactive) {
  DialogScript script([&](CDialog& d) {
    Click(d, IDC_TVX_LIMITS_USER_MAX_ON, true);
    d.SetDlgItemText(IDC_TVX_LIMITS_USER_MAX, "70");
    // Clearing the box turns the limit off but leaves the typed 70 in the edit, and OK still reads
    // it.
    Click(d, IDC_TVX_LIMITS_USER_MAX_ON, false);
    d.PressButton(IDOK);
    return d.GetResult();
  });
  EXPECT_TRUE(CTvxEditData::EditLimits(CTvxDataCell(&m_record, LimitRecord::colInt)));
  EXPECT_EQ(Column(LimitRecord::colInt)->GetIntUserMax(), 70);
  EXPECT_FALSE(Column(LimitRecord::colInt)->UsesUserMax());
  // 99 is above the stored 70 and still valid, since the limit counts only while its flag is set.
  EXPECT_TRUE(Column(LimitRecord::colInt)->IsValidInt(99));
}

}  // namespace
