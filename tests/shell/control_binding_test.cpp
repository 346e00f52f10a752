// Edits of a dialog bound to a record's cells: what the user types is
// filtered, validated, written as one undo action "Skrive data" and shown by
// every control of the cell; the writing control hears of the stored value
// once; refusals write nothing; the clipboard's first field is pasted; the
// limits dialog keeps the edit that opened it from committing; read-only
// edits take the read-only or marked colours.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "framework/records/program_document.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"
#include "framework/shell/app.h"
#include "framework/shell/control_source.h"
#include "framework/shell/dialog_bar.h"
#include "framework/shell/limits_dialog.h"
#include "framework/shell/tvx_dialog.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/exceptions.h"
#include "platform/core/gdi_types.h"
#include "platform/ui/clipboard_formats.h"
#include "platform/ui/ui_resources.h"
#include "tests/shell/binding_fixtures.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/ui/ui_test_support.h"

void tvx_resources_shared_link();

using bindfix::LimitRecord;
using shelltest::DialogScript;

namespace {

// This number and the control ids below must equal the digits written in kTemplateText. The text
// is not built from the constants, so a change has to be made in both places.
constexpr UINT kTemplate = 9950;
constexpr int kEditA = 100;       // float cell
constexpr int kEditB = 101;       // the same float cell
constexpr int kEditInt = 102;     // int cell, limits 0 and 100
constexpr int kEditRatio = 103;   // read-only ratio
constexpr int kEditSpan = 104;    // pointer shown as the index of its target
constexpr int kEditLinked = 105;  // float of the record the pointer points at
constexpr int kCombo = 106;       // an editable (drop-down) combo box

// Registered as text in SetUp and used twice: by the dialog and by the dialog bar of one test,
// which therefore have controls with the same ids. Control 103 differs from the other edits only
// in the bit 0x800, the read-only style of a Windows edit.
const char kTemplateText[] = R"(
DIALOG 9950 0 0 200 120 "Binding"
  CONTROL 100 "Edit" 0x50810080 "" 10 10 80 12
  CONTROL 101 "Edit" 0x50810080 "" 10 26 80 12
  CONTROL 102 "Edit" 0x50810080 "" 10 42 80 12
  CONTROL 103 "Edit" 0x50810880 "" 10 58 80 12
  CONTROL 104 "Edit" 0x50810080 "" 10 74 80 12
  CONTROL 105 "Edit" 0x50810080 "" 100 10 80 12
  CONTROL 106 "ComboBox" 0x50010002 "" 100 26 80 60
  CONTROL 1 "Button" 0x50010001 "OK" 140 100 50 14
END
)";

// Records the update hints of the document's views.
class BindDocument : public CHvnDocument {
 public:
  BindDocument() { InitDocument(); }
  // Replaces the base implementation without calling it, so a hint is only collected here. Sender
  // and object are kept as plain pointers for comparing addresses; they are not owned.
  void UpdateAllViews(CObject* sender, std::intptr_t hint, CObject* object) override {
    hints.push_back({sender, hint, object});
  }
  struct Hint {
    CObject* sender;
    std::intptr_t hint;
    CObject* object;
  };
  // Nothing clears this list during a test, so the tests look at the last entry or at whether it
  // is empty, not at an exact count.
  std::vector<Hint> hints;
};

// An edit that counts the value notices it hears.
class CountingEdit : public CTvxEdit {
 public:
  // The handler counts first and then passes the message on. Without the call to the base handler
  // the edit would be counted as told but would not act on the notice.
  CountingEdit() {
    OnMessage(TVX_MSG_VALUE_CHANGED, [this](WPARAM w, LPARAM l) {
      ++notices;
      return CallBaseHandler(w, l);
    });
  }
  // Runs from construction and is not reset. A test that expects 1 after one write therefore also
  // relies on the binding and refreshing in SetUp sending no such notice.
  int notices = 0;
};

// A dialog that wraps its edits as counting edits (the road of programs
// that create their own wrappers).
class BindingDialog : public CTvxDialog {
 public:
  // The handlers are set in the constructor so that they are in place when SetUp calls Create and
  // the controls are wrapped.
  BindingDialog() : CTvxDialog(kTemplate) {
    OnMessage(TVX_MSG_REJECT_KEY, [this](WPARAM w, LPARAM l) {
      ++rejectedKeys;
      return CallBaseHandler(w, l);
    });
    // Notes the control id and still lets the base class do its own work with the focus change.
    OnMessage(TVX_MSG_CONTROL_FOCUS, [this](WPARAM id, LPARAM argument) {
      focusReports.push_back(static_cast<int>(id));
      return CallBaseHandler(id, argument);
    });
    // Answers with the address of the new wrapper as the message result, or 0 if it could not be
    // attached. On that early return the unique_ptr deletes the edit; on success release() hands
    // it over to whoever sent the message.
    OnMessage(TVX_MSG_CREATE_WRAPPER, [this](WPARAM id, LPARAM child) -> LRESULT {
      // Controls of another kind, such as the OK button and the combo box, get the wrapper of the
      // base class. The fixture's Edit() must not be used for them.
      if (GetControlKind(reinterpret_cast<CWnd*>(child)) != TVX_KIND_EDIT) return CallBaseHandler(id, child);
      auto edit = std::make_unique<CountingEdit>();
      // The edit starts as plain text that takes all characters. Binding it to a column later sets
      // the kind, and unbinding brings TVX_VALUE_TEXT back.
      if (!edit->Attach(static_cast<int>(id), this, TVX_VALUE_TEXT, TVX_CHARS_ALL)) return 0;
      edit->SetModified(false);
      return reinterpret_cast<LRESULT>(edit.release());
    });
  }
  std::vector<int> focusReports;
  int rejectedKeys = 0;
};

// Sets up one root record in a document, a spread info whose columns name cells of that record,
// and a dialog whose edits are bound to those columns. Typing goes from the edit through its
// column to the record; the change comes back to the other edits through the spread info. Tests
// check the ends of that path: the record's fields, the edits' texts and the document's undo list.
class ControlBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvx_resources_shared_link();
    // Has to come before Create, which is given only the template number and needs the text
    // registered under it.
    TvxRegisterResourceText(kTemplateText);
    m_root = new LimitRecord;
    m_doc.SetRootRecord(m_root);
    // Two records make 1 and 2 the valid numbers of the pointer edit; 0 stands for no target.
    m_spans.Append(new LimitRecord, 0, nullptr);
    m_spans.Append(new LimitRecord, 0, nullptr);
    m_info.SetMainSource(m_root);
    // Columns 0 and 1 name the same cell. That is what lets the tests see a write through one edit
    // arrive in another.
    m_info.SetColumn(0, LimitRecord::colFloat);
    m_info.SetColumn(1, LimitRecord::colFloat);
    m_info.SetColumn(2, LimitRecord::colInt);
    m_info.SetColumn(3, LimitRecord::colRatio);
    // The sub column makes the cell show the position of its target in m_spans, counted from 1, so
    // the list has to be passed along.
    m_info.SetColumn(4, LimitRecord::colPtr, TVX_SUB_POINTER_INDEX, &m_spans);
    // A failed assertion here keeps the test body from running, which would otherwise look up
    // controls that do not exist.
    ASSERT_TRUE(m_dialog.Create(nullptr));
    CTvxFormData& form = m_dialog.GetFormData();
    // The linked edit and the combo box stay unbound here; tests that need them bind them
    // themselves.
    form.BindControl(kEditA, &m_info, 0);
    form.BindControl(kEditB, &m_info, 1);
    form.BindControl(kEditInt, &m_info, 2);
    form.BindControl(kEditRatio, &m_info, 3);
    form.BindControl(kEditSpan, &m_info, 4);
    form.RefreshControls();
    // The window must be active, since a Qt widget gets the keyboard focus only in an active
    // window and the commits under test are set off by focus changes.
    ShowActive(m_dialog);
  }
  void TearDown() override {
    // The window is destroyed and the pending events are run while the document, the records and
    // the spread info still exist, because events may still refer to them.
    m_dialog.DestroyWindow();
    FlushUiEvents();
  }

  // The cast is unchecked. It holds for the edits of m_dialog, which BindingDialog wraps as
  // CountingEdit, but not for the combo box or for edits of a dialog bar. The id must exist, as
  // the pointer is dereferenced at once.
  CountingEdit& Edit(int id) { return *static_cast<CountingEdit*>(m_dialog.GetFormData().FindControl(id)); }
  // Focus to the edit, type the text over what it shows, and leave with Tab.
  void TypeAndLeave(int id, const char* text) {
    CountingEdit& edit = Edit(id);
    edit.SetFocus();
    // Selects the whole text, so that the first key replaces it. Without this "2,5" would be typed
    // into the "0,00" already shown.
    edit.SendMessage(EM_SETSEL, 0, -1);
    QTest::keyClicks(edit.GetWidget(), text);
    // Tab moves the focus on, and losing the focus is what makes a changed edit validate and
    // store.
    QTest::keyClick(edit.GetWidget(), Qt::Key_Tab);
  }
  CTvxUndoList& Undo() { return *m_doc.GetUndoList(); }

  // Declared first, so it is constructed before the other members and destroyed after them.
  bindfix::LimitsGuard m_guard;
  BindDocument m_doc;
  LimitRecord* m_root = nullptr;  // owned by the document
  CTvxRecordList m_spans;
  CTvxSpreadInfo m_info;
  // Declared last, so it is destroyed before the spread info, the list and the document its
  // controls were bound to.
  BindingDialog m_dialog;
};

TEST_F(ControlBindingTest, EditsWrapBindAndShowTheirCells) {
  m_root->m_float = 1.5f;
  // The field was assigned directly, which tells no control, so the edits have to be refreshed by
  // hand.
  m_dialog.GetFormData().RefreshControls();
  EXPECT_EQ(Edit(kEditA).GetText(), "1,50");
  EXPECT_EQ(Edit(kEditB).GetText(), "1,50");
  EXPECT_EQ(Edit(kEditA).GetEditData().GetKind(), TVX_VALUE_FLOAT);
  EXPECT_EQ(Edit(kEditInt).GetEditData().GetKind(), TVX_VALUE_INT);
  EXPECT_EQ(Edit(kEditA).GetEditData().GetColInfo(), m_root->GetColInfo(LimitRecord::colFloat));
  EXPECT_EQ(Edit(kEditA).GetContainerKind(), TVX_CONTAINER_DIALOG);
}

TEST_F(ControlBindingTest, TypedValueIsOneUndoStepAndTheWriterHearsItOnce) {
  TypeAndLeave(kEditA, "2,5");
  EXPECT_FLOAT_EQ(m_root->m_float, 2.5f);
  // Stops the test if there is no action, since the next check asks for the name of one.
  ASSERT_EQ(Undo().GetUndoCount(), 1);
  EXPECT_EQ(Undo().GetUndoNameId(), IDS_TVX_ACTION_WRITE_DATA);
  // The writer is told once, by its own destination; the other control of
  // the cell through the spread info.
  EXPECT_EQ(Edit(kEditA).notices, 1);
  EXPECT_EQ(Edit(kEditB).notices, 1);
  EXPECT_EQ(Edit(kEditA).GetText(), "2,50");
  EXPECT_EQ(Edit(kEditB).GetText(), "2,50");
  EXPECT_FALSE(Edit(kEditA).IsModified());
  // The views hear that a control stored its value.
  ASSERT_FALSE(m_doc.hints.empty());
  EXPECT_EQ(m_doc.hints.back().hint, TVX_MSG_VALUE_STORED);
  EXPECT_EQ(m_doc.hints.back().object, &Edit(kEditA));

  // Undoing must reach the edits as well as the record: both go back to "0,00" without a refresh
  // from the test.
  Undo().Undo();
  EXPECT_FLOAT_EQ(m_root->m_float, 0.0f);
  EXPECT_EQ(Edit(kEditA).GetText(), "0,00");
  EXPECT_EQ(Edit(kEditB).GetText(), "0,00");
}

TEST_F(ControlBindingTest, FocusClearsTheMarkAndIsReportedToTheContainer) {
  CountingEdit& edit = Edit(kEditB);
  // The mark is set first, so that a cleared mark can only come from the focus.
  edit.SetModified(true);
  edit.SetFocus();
  EXPECT_FALSE(edit.IsModified());
  ASSERT_FALSE(m_dialog.focusReports.empty());
  EXPECT_EQ(m_dialog.focusReports.back(), kEditB);
}

TEST_F(ControlBindingTest, ChangeMadeElsewhereIsShownAndMarksTheContainerChanged) {
  ASSERT_FALSE(m_dialog.GetFormData().HasFlag(TVX_FORM_CHANGED));
  // Writes straight to the record with no writing control named, so the edit can learn of 33 only
  // through its column.
  m_root->SetInt(33, TVX_SET_VALIDATE_BEFORE, nullptr, LimitRecord::colInt);
  EXPECT_EQ(Edit(kEditInt).GetText(), "33");
  EXPECT_TRUE(m_dialog.GetFormData().HasFlag(TVX_FORM_CHANGED));
  // Silent validation: the notice is ignored.
  m_dialog.GetFormData().SetFlag(TVX_FORM_SILENT, true);
  m_root->SetInt(44, TVX_SET_VALIDATE_BEFORE, nullptr, LimitRecord::colInt);
  // The cell was set to 44, but the edit goes on showing the earlier 33 because the container is
  // silent.
  EXPECT_EQ(Edit(kEditInt).GetText(), "33");
}

TEST_F(ControlBindingTest, EditOfALinkedRecordShowsNothingOnceTheLinkIsGone) {
  // Rows of a list whose pointer picks the record shown.
  CTvxRecordList rows;
  rows.Append(new LimitRecord, 0, nullptr);
  auto* row = static_cast<LimitRecord*>(rows.GetRecord(0));
  auto* first = static_cast<LimitRecord*>(m_spans.GetRecord(0));
  first->m_float = 6.0f;
  row->SetPtr(first, 0, nullptr, LimitRecord::colPtr);
  CTvxSpreadInfo linked;
  linked.SetMainSource(&rows);
  // Column 0 reads through the pointer: row 0 points at the first record of m_spans, whose m_float
  // is 6, so the edit shows "6,00".
  linked.SetColumn(0, LimitRecord::colPtr, LimitRecord::colFloat, &m_spans);
  m_dialog.GetFormData().BindControl(kEditLinked, &linked, 0);
  Edit(kEditLinked).SendMessage(TVX_MSG_SHOW_VALUES);
  EXPECT_EQ(Edit(kEditLinked).GetText(), "6,00");
  row->SetPtr(nullptr, 0, nullptr, LimitRecord::colPtr);
  // Clearing the pointer is heard as a change. The edit becomes empty instead of showing "0,00",
  // as there is no cell left to read.
  EXPECT_EQ(Edit(kEditLinked).GetText(), "");
  // rows and linked are local while the dialog lives on, so the edit must let go of them before
  // they are destroyed.
  Edit(kEditLinked).SendMessage(TVX_MSG_UNBIND);
}

TEST_F(ControlBindingTest, ValidateAllStoresEveryEditAndReportsARefusal) {
  m_root->SetPtr(m_spans.GetRecord(0), 0, nullptr, LimitRecord::colPtr);  // the pointer edits show numbers
  // The text is set by code and the focus is never moved, so the value can reach the record only
  // through ValidateAll.
  Edit(kEditA).SetText("7,5");
  EXPECT_TRUE(m_dialog.GetFormData().ValidateAll(false));
  EXPECT_FLOAT_EQ(m_root->m_float, 7.5f);
  Edit(kEditInt).SetText("abc");
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kan ikke konvertere \"abc\" til heltall.\nUlovlig tegn.");
  EXPECT_FALSE(m_dialog.GetFormData().ValidateAll(false));
}

TEST_F(ControlBindingTest, WriteThatThrowsIsRolledBackAndLeavesNoActionOpen) {
  // The record throws after it has taken the new value. The 0 checked below therefore shows that
  // the value was put back, not merely that it was never written.
  m_root->throwAfterStoring = true;
  TypeAndLeave(kEditA, "2");
  EXPECT_FLOAT_EQ(m_root->m_float, 0.0f);
  EXPECT_EQ(Edit(kEditB).GetText(), "0,00");
  // An action left open would take in the next write. The second half of the test checks this by
  // expecting exactly one undo step after typing "3".
  EXPECT_EQ(Undo().GetCurrentAction(), nullptr);
  EXPECT_EQ(Undo().GetUndoCount(), 0);
  // The next write is an action of its own.
  m_root->throwAfterStoring = false;
  TypeAndLeave(kEditA, "3");
  EXPECT_FLOAT_EQ(m_root->m_float, 3.0f);
  EXPECT_EQ(Undo().GetUndoCount(), 1);
}

TEST_F(ControlBindingTest, LeavingWithoutChangeWritesNothing) {
  Edit(kEditA).SetFocus();
  QTest::keyClick(Edit(kEditA).GetWidget(), Qt::Key_Tab);
  EXPECT_EQ(Undo().GetUndoCount(), 0);
  EXPECT_EQ(Edit(kEditA).notices, 0);
}

TEST_F(ControlBindingTest, ContainerThatCommitsWithoutStoringGetsTheTextReformattedOnly) {
  m_dialog.GetFormData().SetFlag(TVX_FORM_NO_STORE, true);
  TypeAndLeave(kEditA, "3");
  // The text was parsed and formatted again, from "3" to "3,00", although the cell keeps 0.
  EXPECT_EQ(Edit(kEditA).GetText(), "3,00");
  EXPECT_FLOAT_EQ(m_root->m_float, 0.0f);
  EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(ControlBindingTest, TextThatDoesNotParseKeepsTheFocusAndWritesNothing) {
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kan ikke konvertere \"-\" til flyttall.\nSiffer mangler.");
  TypeAndLeave(kEditA, "-");
  EXPECT_FLOAT_EQ(m_root->m_float, 0.0f);
  EXPECT_EQ(Undo().GetUndoCount(), 0);
  // The focus may come back only after further events have run, so the test runs the loop until it
  // does instead of checking once.
  EXPECT_TRUE(RunLoopUntil([&] { return Edit(kEditA).HasFocus(); }));
}

TEST_F(ControlBindingTest, ValueOutsideTheLimitsIsRefusedWhenTheUserKeepsThem) {
  tvxtest::ScriptedMessageBox boxes;
  // 150 lies above the upper limit 100. IDNO answers that the limits stay, and so the value is
  // refused.
  boxes.ExpectText("Grensene for gyldige verdier er 0 og 100.\nØnsker du å endre grensene?", IDNO);
  TypeAndLeave(kEditInt, "150");
  EXPECT_EQ(m_root->m_int, 0);
  EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(ControlBindingTest, CharactersAreFilteredByTheValueKind) {
  CountingEdit& edit = Edit(kEditA);
  edit.SetText("");
  edit.SetFocus();
  // Key by key: "-" is taken, "a" and the second "-" are dropped, "1", "," and "2" are taken, "x"
  // is dropped and "5" is taken, which leaves "-1,25".
  QTest::keyClicks(edit.GetWidget(), "-a-1,2x5");
  EXPECT_EQ(edit.GetText(), "-1,25");
  EXPECT_TRUE(edit.IsModified());
}

// A point is the decimal sign as the comma is; a second decimal sign stays
// as typed, and leaving names the text instead of storing another number.
TEST_F(ControlBindingTest, APointIsTheDecimalSignAndASecondOneIsNamed) {
  TypeAndLeave(kEditA, "7.5");
  EXPECT_FLOAT_EQ(m_root->m_float, 7.5f);
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Kan ikke konvertere \"12.5.3\" til flyttall.\nUlovlig tegn.");
    TypeAndLeave(kEditA, "12.5.3");
    EXPECT_EQ(Edit(kEditA).GetText(), "12.5.3");
  }
  // Still the value of the first entry: the refused text stayed in the edit and did not reach the
  // cell.
  EXPECT_FLOAT_EQ(m_root->m_float, 7.5f);
}

TEST_F(ControlBindingTest, PasteTakesTheFirstFieldAndKeepsOnlyWhatValidates) {
  CTvxDataObject data;
  // The first field ends at the tab, so only "12" is pasted and "34" and the line end are left
  // out.
  data.SetData(CF_TEXT, "12\t34\r\n");
  ASSERT_TRUE(TvxSetClipboardData(data));
  CountingEdit& edit = Edit(kEditInt);
  edit.SetText("");
  edit.ExecuteCommand(ID_EDIT_PASTE);
  EXPECT_EQ(edit.GetText(), "12");
  EXPECT_TRUE(edit.IsModified());
  EXPECT_EQ(m_root->m_int, 0);  // stored only by the next commit

  data.SetData(CF_TEXT, "abc");
  ASSERT_TRUE(TvxSetClipboardData(data));
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kan ikke konvertere \"12abc\" til heltall.\nUlovlig tegn.");
  // Puts the caret after "12". The paste is judged as the whole text it would give, "12abc", which
  // is why the message names that and not just "abc".
  edit.SendMessage(EM_SETSEL, 2, 2);
  edit.ExecuteCommand(ID_EDIT_PASTE);
  EXPECT_EQ(edit.GetText(), "12");
}

TEST_F(ControlBindingTest, EditThatOpenedTheLimitsDialogDoesNotCommitWhileItRuns) {
  CountingEdit& edit = Edit(kEditInt);
  edit.SetFocus();
  QTest::keyClicks(edit.GetWidget(), "7");
  bool ran = false;
  // The script runs in place of the user while the limits dialog is open, so the focus change
  // falls inside ExecuteCommand.
  DialogScript script([&](CDialog&) {
    ran = true;
    Edit(kEditA).SetFocus();  // the edit loses the focus while the dialog runs
    return IDCANCEL;
  });
  edit.ExecuteCommand(ID_TVX_EDIT_LIMITS);
  EXPECT_TRUE(ran);
  // Losing the focus would normally store the typed text. The cell still being 0 and the mark
  // still being set show that the commit was held back.
  EXPECT_EQ(m_root->m_int, 0);
  EXPECT_TRUE(edit.IsModified());
}

TEST_F(ControlBindingTest, CtrlF1OpensTheLimitsDialogOfTheBoundColumn) {
  CountingEdit& edit = Edit(kEditInt);
  edit.SetFocus();
  // Stays 0 if no dialog opens, so the last check fails in that case too.
  UINT opened = 0;
  DialogScript script([&](CDialog& d) {
    opened = d.GetTemplateId();
    return IDCANCEL;
  });
  QTest::keyClick(edit.GetWidget(), Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(opened, IDD_TVX_LIMITS);
}

TEST_F(ControlBindingTest, PointerIndexOutsideTheListIsRefusedAndThePointerKept) {
  // Numbers count from 1, so "2" selects the record at index 1.
  TypeAndLeave(kEditSpan, "2");
  CTvxRecord* second = m_spans.GetRecord(1);
  ASSERT_EQ(m_root->m_ptr.m_pTarget, second);
  {
    tvxtest::ScriptedMessageBox boxes;
    // The message states the limits without asking to change them, unlike the one for the int
    // cell: the range follows from the two records in the list.
    boxes.ExpectText("Grensene for gyldige verdier er 1 og 2.");
    CountingEdit& edit = Edit(kEditSpan);
    edit.SetFocus();
    edit.SendMessage(EM_SETSEL, 0, -1);
    QTest::keyClicks(edit.GetWidget(), "5");
    QTest::keyClick(edit.GetWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(m_root->m_ptr.m_pTarget, second);
  // 0 still clears it.
  CountingEdit& edit = Edit(kEditSpan);
  edit.SetFocus();
  edit.SendMessage(EM_SETSEL, 0, -1);
  QTest::keyClicks(edit.GetWidget(), "0");
  QTest::keyClick(edit.GetWidget(), Qt::Key_Tab);
  EXPECT_EQ(m_root->m_ptr.m_pTarget, nullptr);
}

TEST_F(ControlBindingTest, ReadOnlyEditTakesTheMarkedColoursWhenItsRatioIsExceeded) {
  struct Case {
    int ratio;
    bool marked;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    // Assigned without a notice or a refresh; the colours are worked out from the current ratio
    // when GetReadOnlyColours is called.
    m_root->m_ratio = c.ratio;
    CTvxCtlColor colours;
    // A result other than 0 means that the edit is read-only and colours has been filled in. An
    // ordinary edit returns 0, as checked below.
    ASSERT_NE(Edit(kEditRatio).GetReadOnlyColours(colours), 0);
    const COLORREF expected = c.marked ? RGB(255, 127, 255) : RGB(255, 255, 147);
    EXPECT_EQ(colours.backColour, expected) << c.ratio;
  }
  CTvxCtlColor colours;
  EXPECT_EQ(Edit(kEditA).GetReadOnlyColours(colours), 0);  // not read-only
}

TEST_F(ControlBindingTest, UnbindResetsTheRulesAndLeavesTheCellAlone) {
  CountingEdit& edit = Edit(kEditA);
  // After this the edit has no source, so the messages to show values and to connect both answer
  // 0.
  EXPECT_EQ(edit.SendMessage(TVX_MSG_UNBIND), 1);
  EXPECT_EQ(edit.GetControlSource(), nullptr);
  EXPECT_EQ(edit.GetEditData().GetKind(), TVX_VALUE_TEXT);
  EXPECT_EQ(edit.SendMessage(TVX_MSG_SHOW_VALUES), 0);
  EXPECT_EQ(edit.SendMessage(TVX_MSG_CONNECT), 0);
  // The view column went with the binding: the other edit of the cell still hears changes.
  EXPECT_EQ(m_info.GetColumn(0), nullptr);
  // The write reaches the second edit through column 1, which is a binding of its own. The unbound
  // edit must not count a notice.
  m_root->SetFloat(4.0f, 0, nullptr, LimitRecord::colFloat);
  EXPECT_EQ(Edit(kEditB).GetText(), "4,00");
  EXPECT_EQ(edit.notices, 0);
}

TEST_F(ControlBindingTest, DialogBarWrapsItsEditsAndAlwaysStores) {
  // The bar sits in the (active) dialog window, as in a frame.
  CTvxDialogBar bar;
  ASSERT_TRUE(bar.Create(&m_dialog, kTemplate, 7));
  CTvxFormData& form = bar.GetFormData();
  // The bar wraps its edits itself and not as CountingEdit, so the fixture's Edit() cannot be used
  // for them.
  auto* edit = DynamicDowncast<CTvxEdit>(form.FindControl(kEditInt));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetContainerKind(), TVX_CONTAINER_DIALOG_BAR);
  form.SetFlag(TVX_FORM_NO_STORE, true);  // the bar does not answer this question
  form.BindControl(kEditInt, &m_info, 2);
  edit->SetFocus();
  QTest::keyClicks(edit->GetWidget(), "42");
  // This is the bar's own edit with that id. Moving the focus to it makes the int edit commit.
  form.FindControl(kEditA)->SetFocus();
  EXPECT_EQ(m_root->m_int, 42);
  EXPECT_EQ(Undo().GetUndoCount(), 1);
  bar.DestroyWindow();
  // The bar object still exists, so form remains valid; only its controls went with the window.
  EXPECT_EQ(form.FindControl(kEditInt), nullptr);
}

TEST_F(ControlBindingTest, KeysThatChangeTheTextMarkTheEdit) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool marks;
  };
  const Case cases[] = {
      {Qt::Key_Delete, Qt::NoModifier, true},       {Qt::Key_Insert, Qt::ShiftModifier, true},
      {Qt::Key_V, Qt::ControlModifier, true},       {Qt::Key_Left, Qt::NoModifier, false},
      {Qt::Key_Insert, Qt::ControlModifier, false},
  };
  CountingEdit& edit = Edit(kEditB);
  for (const Case& c : cases) {
    edit.SetFocus();
    // Cleared after SetFocus in each round, so that a mark left by the key before cannot pass for
    // one set by this key.
    edit.SetModified(false);
    QTest::keyClick(edit.GetWidget(), c.key, c.modifiers);
    EXPECT_EQ(edit.IsModified(), c.marks) << c.key;
  }
}

TEST_F(ControlBindingTest, ReadOnlyEditRefusesTypingThroughItsContainer) {
  CountingEdit& edit = Edit(kEditRatio);
  const std::string before = edit.GetText();
  edit.SetFocus();
  QTest::keyClicks(edit.GetWidget(), "12");
  EXPECT_EQ(edit.GetText(), before);
  // One report for each of the two keys "1" and "2".
  EXPECT_EQ(m_dialog.rejectedKeys, 2);
  EXPECT_FALSE(edit.IsModified());
  EXPECT_EQ(edit.SendMessage(TVX_MSG_CAN_CUT), 0);
}

TEST_F(ControlBindingTest, UndoInTheEditTakesBackTheTypingAndLeavesIt) {
  CountingEdit& edit = Edit(kEditInt);
  edit.SetFocus();
  QTest::keyClicks(edit.GetWidget(), "5");
  // The key lands after the "0" already shown, as nothing was selected. Undo therefore has to
  // return to "0", not to an empty text.
  ASSERT_EQ(edit.GetText(), "05");
  EXPECT_NE(edit.SendMessage(TVX_MSG_CAN_UNDO), 0);
  EXPECT_NE(edit.SendMessage(TVX_MSG_UNDO_IN_CONTROL), 0);
  EXPECT_EQ(edit.GetText(), "0");
  EXPECT_FALSE(edit.HasFocus());
}

TEST_F(ControlBindingTest, OnlyNumericCellsOfferTheLimitsDialog) {
  EXPECT_NE(Edit(kEditInt).SendMessage(TVX_MSG_CAN_CHANGE_LIMITS), 0);
  EXPECT_NE(Edit(kEditA).SendMessage(TVX_MSG_CAN_CHANGE_LIMITS), 0);
  EXPECT_EQ(Edit(kEditSpan).SendMessage(TVX_MSG_CAN_CHANGE_LIMITS), 0);    // a pointer
  EXPECT_EQ(Edit(kEditLinked).SendMessage(TVX_MSG_CAN_CHANGE_LIMITS), 0);  // unbound
}

TEST_F(ControlBindingTest, CheckedFloatIsShownOnlyWithinTheLimits) {
  CountingEdit& edit = Edit(kEditA);  // limits 0 and 10
  EXPECT_TRUE(edit.SetFloatValueChecked(4.25f));
  EXPECT_EQ(edit.GetText(), "4,25");
  tvxtest::ScriptedMessageBox boxes;
  // 12 is above the limit 10, so the user is asked. With IDNO the edit keeps "4,25" and the call
  // reports false.
  boxes.Expect(IDNO);
  EXPECT_FALSE(edit.SetFloatValueChecked(12.0f));
  EXPECT_EQ(edit.GetText(), "4,25");
}

TEST_F(ControlBindingTest, DateFieldsHaveNoEntryAndTheUserIsTold) {
  // A column number not used in SetUp, so the bindings of the other edits stay as they are.
  m_info.SetColumn(7, LimitRecord::colFloat);
  m_dialog.GetFormData().BindControl(kEditLinked, &m_info, 7);
  CountingEdit& edit = Edit(kEditLinked);
  // Set after binding, which had made the edit a float one. Calling it earlier would be undone by
  // the binding.
  edit.GetEditData().SetKind(TVX_VALUE_DATE);
  EXPECT_THROW(edit.Validate("1.1.2020", true), CNotSupportedException);
  EXPECT_THROW(edit.StoreValue(), CNotSupportedException);
  // Through the window: typing and storing are reported, nothing changes.
  tvxtest::ScriptedMessageBox boxes;
  // Two boxes are expected, one for the typed key and one for the store message. Called directly,
  // the same steps throw; sent through the window, the exception ends as a message.
  boxes.ExpectText("Funksjonen støttes ikke.").ExpectText("Funksjonen støttes ikke.");
  edit.SetFocus();
  QTest::keyClicks(edit.GetWidget(), "1");
  EXPECT_EQ(edit.GetText(), "");
  EXPECT_EQ(edit.SendMessage(TVX_MSG_VALIDATE_STORE), 1);
  EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(ControlBindingTest, ResultCellAnnouncesItsMaskAndFollowsTheCalculationState) {
  EXPECT_EQ(m_dialog.GetFormData().m_nResultMask, 0);
  m_info.SetColumn(8, LimitRecord::colResult);
  m_dialog.GetFormData().BindControl(kEditLinked, &m_info, 8);
  EXPECT_EQ(m_dialog.GetFormData().m_nResultMask, 2);
  m_root->m_result = 2.5f;  // stored by a calculation, without notices
  m_doc.SetCalcState(2);
  // Goes to the dialog and not to the edit. The direct assignment above told no control, so the
  // edit shows "2,5" only if the dialog passes the new state on.
  m_dialog.SendMessage(TVX_MSG_CALC_STATE_CHANGED, 2);
  EXPECT_EQ(Edit(kEditLinked).GetText(), "2,5");
}

TEST_F(ControlBindingTest, BindingTheSameColumnAgainKeepsTheBinding) {
  // Unbinding removes the view column, so binding again must not lose it on the way. The rest
  // checks both directions: a change in the record is shown, and typed text is stored.
  m_dialog.GetFormData().BindControl(kEditA, &m_info, 0);
  ASSERT_NE(m_info.GetColumn(0), nullptr);
  m_root->SetFloat(8.0f, 0, nullptr, LimitRecord::colFloat);
  EXPECT_EQ(Edit(kEditA).GetText(), "8,00");
  TypeAndLeave(kEditA, "9");
  EXPECT_FLOAT_EQ(m_root->m_float, 9.0f);
}

TEST_F(ControlBindingTest, TreeNodeSourceListensThroughItsTreeAndAnnouncesTheMask) {
  m_info.SetColumn(9, LimitRecord::colResult);
  CWnd* tree = &Edit(kEditLinked);  // any child window of the dialog stands for the tree control
  CTvxUpdateData node;              // any object stands for the tree node
  {
    // Lives only in this block, so that the check after it sees what its destructor did to column
    // 9.
    CTvxTreeNodeSource source(&m_info, 9, 0, &node, tree);
    EXPECT_TRUE(source.IsRegistered());
    EXPECT_EQ(source.GetNode(), &node);
    EXPECT_EQ(m_info.GetColumnDestination(9), nullptr);  // the tree delivers the node's notices
    EXPECT_EQ(m_dialog.GetFormData().m_nResultMask, 2);
    m_root->m_result = 1.5f;
    float value = 0;
    m_doc.SetCalcState(2);
    EXPECT_TRUE(source.GetFloat(value));
    EXPECT_FLOAT_EQ(value, 1.5f);
  }
  EXPECT_EQ(m_info.GetColumn(9), nullptr);  // the source took its view column with it
}

// A combo box's wrapper as the edit part sees it: it may take over any of the
// edit's steps.
class ComboHost : public CTvxComboEditHost {
 public:
  // A result other than 0 tells the edit that the commit has been dealt with; 0 lets it store the
  // value itself.
  LRESULT OnEditCommit(CComboEdit*) override { return takeCommit ? 1 : 0; }
  bool takeCommit = false;
};

TEST_F(ControlBindingTest, ComboEditPartWritesThroughTheComboBoxsContainer) {
  CWnd* combo = m_dialog.GetDlgItem(kCombo);
  ASSERT_NE(combo, nullptr);
  // Declared before the edit, so the host outlives the edit that holds on to it.
  ComboHost host;
  CComboEdit edit;
  ASSERT_TRUE(edit.AttachToCombo(combo, &host));
  EXPECT_EQ(edit.GetControlId(), kCombo);
  // The container is the dialog, not the combo box the edit sits in. The stored value therefore
  // takes the same road as that of the other edits.
  EXPECT_EQ(edit.GetContainer(), &m_dialog);
  EXPECT_EQ(edit.GetContainerKind(), TVX_CONTAINER_DIALOG);
  m_info.SetColumn(7, LimitRecord::colFloat);
  // This edit was attached by hand and is not known to the form data, so it is bound by message:
  // the column number and the address of the spread info.
  edit.SendMessage(TVX_MSG_BIND, 7, reinterpret_cast<LPARAM>(&m_info));

  edit.SetFocus();
  QTest::keyClicks(edit.GetWidget(), "4,5");
  Edit(kEditB).SetFocus();
  EXPECT_FLOAT_EQ(m_root->m_float, 4.5f);
  EXPECT_EQ(Edit(kEditB).GetText(), "4,50");
  EXPECT_EQ(edit.GetText(), "4,50");

  // The arrows bring a list text into the edit: that is a change too.
  edit.SetFocus();
  QTest::keyClick(edit.GetWidget(), Qt::Key_Down);
  EXPECT_TRUE(edit.IsModified());

  // A combo box that takes the commit over: the edit stores nothing itself.
  host.takeCommit = true;
  // The cell holds 4.5, so a commit made by the edit itself would show as 1.
  edit.SetText("1");
  Edit(kEditB).SetFocus();
  EXPECT_FLOAT_EQ(m_root->m_float, 4.5f);
  // The edit and the host are local, so the edit is unbound and its window destroyed while the
  // dialog and the spread info are still there.
  edit.SendMessage(TVX_MSG_UNBIND);
  edit.DestroyWindow();
}

}  // namespace
