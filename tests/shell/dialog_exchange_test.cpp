// A framework dialog's numbers by data exchange through its edit wrappers,
// and the keyboard: Enter commits the focused edit before OK ends the
// dialog, a refused value keeps it open, Escape leaves the record alone.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/records/program_document.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"
#include "framework/shell/control_source.h"
#include "framework/shell/tvx_dialog.h"
#include "framework/shell/tvx_edit.h"
#include "platform/ui/ui_resources.h"
#include "tests/shell/binding_fixtures.h"
#include "tests/support/scripted_message_box.h"
#include "tests/ui/ui_test_support.h"

// Exercises a dialog built from a template registered as text, in two fixtures. The first moves
// the members of a dialog subclass to and from its edits through UpdateData; the second binds one
// edit to a record column and drives it with key events. Both register the template before Create,
// which looks the dialog up by its id, and both destroy the window and flush the UI events after
// each test.
void tvx_resources_shared_link();

using bindfix::LimitRecord;

namespace {

const char kTemplateText[] = R"(
DIALOG 9970 0 0 200 90 "Verdier"
  CONTROL 300 "Static" 0x50000000 "&Lengde:" 10 10 40 10
  CONTROL 301 "Edit" 0x50810080 "" 60 10 60 12
  CONTROL 302 "Static" 0x50000000 "&Antall:" 10 26 40 10
  CONTROL 303 "Edit" 0x50810080 "" 60 26 60 12
  CONTROL 304 "Static" 0x50000000 "Tekst" 10 42 40 10
  CONTROL 1 "Button" 0x50010001 "OK" 90 70 50 14
  CONTROL 2 "Button" 0x50010000 "Avbryt" 145 70 50 14
END
)";

class ValuesDialog : public CTvxDialog {
 public:
  ValuesDialog() : CTvxDialog(9970) {}
  bool OnInitDialog() override {
    CTvxDialog::OnInitDialog();
    // The cast skips an id whose control is not a CTvxEdit, so the formats reach edits only: two
    // decimals for 301, a whole number for 303.
    for (int id : {301, 303})
      if (auto* edit = DynamicDowncast<CTvxEdit>(GetFormData().FindControl(id)))
        edit->GetEditData().SetFormat(id == 301 ? "%.2f" : "%i");
    return true;
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_TvxFloat(dx, 301, length);
    DDX_TvxInt(dx, 303, count);
    DDX_TvxInt(dx, 304, count);  // not an edit: left alone
  }
  float length = 2.5f;
  int count = 3;
};

class DialogExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    tvx_resources_shared_link();
    TvxRegisterResourceText(kTemplateText);
    ASSERT_TRUE(m_dialog.Create(nullptr));
  }
  void TearDown() override {
    m_dialog.DestroyWindow();
    FlushUiEvents();
  }
  ValuesDialog m_dialog;
};

TEST_F(DialogExchange, NumbersGoToTheEditsFormattedAndComeBackParsed) {
  ASSERT_TRUE(m_dialog.UpdateData(false));
  // The exchange writes a decimal comma: 2.5 through "%.2f" becomes "2,50", and "12,75" below
  // reads back as 12.75.
  EXPECT_EQ(m_dialog.GetDlgItemText(301), "2,50");
  EXPECT_EQ(m_dialog.GetDlgItemText(303), "3");
  EXPECT_EQ(m_dialog.GetDlgItemText(304), "Tekst");
  m_dialog.SetDlgItemText(301, "12,75");
  m_dialog.SetDlgItemText(303, "-4");
  ASSERT_TRUE(m_dialog.UpdateData(true));
  EXPECT_FLOAT_EQ(m_dialog.length, 12.75f);
  EXPECT_EQ(m_dialog.count, -4);
}

TEST_F(DialogExchange, ATextThatDoesNotParseFailsTheExchangeWithTheFocusOnItsEdit) {
  ShowActive(m_dialog);
  // Edit 301 gets a valid text and the focus, so the focus found on 303 afterwards can only come
  // from the failed exchange.
  m_dialog.SetDlgItemText(301, "4,0");
  m_dialog.SetDlgItemText(303, "1x");
  m_dialog.GetDlgItem(301)->SetFocus();
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kan ikke konvertere \"1x\" til heltall.\nUlovlig tegn.");
  EXPECT_FALSE(m_dialog.UpdateData(true));
  EXPECT_EQ(m_dialog.count, 3);
  EXPECT_EQ(CWnd::GetFocus(), m_dialog.GetDlgItem(303));
  // OK with a failing exchange leaves the dialog open.
  boxes.Expect();
  // "1x" is still in the edit, so OK runs into the same failure and raises a second box, which has
  // to be scripted before the press.
  m_dialog.PressButton(IDOK);
  EXPECT_NE(m_dialog.GetResult(), IDOK);
}

// Enter in a bound edit: the value is committed before OK ends the dialog.
class EnterCommits : public ::testing::Test {
 protected:
  void SetUp() override {
    tvx_resources_shared_link();
    TvxRegisterResourceText(kTemplateText);
    m_root = new LimitRecord;
    m_doc.SetRootRecord(m_root);
    m_info.SetMainSource(m_root);
    m_info.SetColumn(0, LimitRecord::colInt);  // limits 0 and 100
    ASSERT_TRUE(m_dialog.Create(nullptr));
    m_dialog.GetFormData().BindControl(303, &m_info, 0);
    m_dialog.GetFormData().RefreshControls();
    ShowActive(m_dialog);
  }
  void TearDown() override {
    m_dialog.DestroyWindow();
    FlushUiEvents();
  }
  // Selects the whole text first, so that the typed characters replace what RefreshControls put
  // there instead of joining it. The key then ends the entry: Return commits, Escape cancels.
  void Type(const char* text, Qt::Key key) {
    CWnd* edit = m_dialog.GetDlgItem(303);
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    QTest::keyClicks(edit->GetWidget(), text);
    QTest::keyClick(edit->GetWidget(), key);
  }

  // Members are destroyed in reverse order, so the guard outlives the document and the dialog goes
  // before the spread info and record it is bound to.
  bindfix::LimitsGuard m_guard;
  CHvnDocument m_doc;
  LimitRecord* m_root = nullptr;
  CTvxSpreadInfo m_info;
  CTvxDialog m_dialog{9970};
};

TEST_F(EnterCommits, EnterStoresTheTypedValueAsOneUndoStepThenEndsWithOk) {
  Type("42", Qt::Key_Return);
  EXPECT_EQ(m_root->m_int, 42);
  EXPECT_EQ(m_doc.GetUndoList()->GetUndoCount(), 1);
  EXPECT_EQ(m_dialog.GetResult(), IDOK);
}

TEST_F(EnterCommits, ARefusedValueKeepsTheDialogOpenWithTheFocusOnTheEdit) {
  tvxtest::ScriptedMessageBox boxes;
  // 150 lies above the upper limit of 100. Answering No leaves the limits as they are, so the
  // value is refused and m_int stays 0.
  boxes.ExpectText("Grensene for gyldige verdier er 0 og 100.\nØnsker du å endre grensene?", IDNO);
  Type("150", Qt::Key_Return);
  EXPECT_EQ(m_root->m_int, 0);
  EXPECT_NE(m_dialog.GetResult(), IDOK);
  EXPECT_EQ(CWnd::GetFocus(), m_dialog.GetDlgItem(303));
}

TEST_F(EnterCommits, EscapeCancelsWithoutStoring) {
  Type("42", Qt::Key_Escape);
  EXPECT_EQ(m_root->m_int, 0);
  EXPECT_EQ(m_dialog.GetResult(), IDCANCEL);
}

}  // namespace
