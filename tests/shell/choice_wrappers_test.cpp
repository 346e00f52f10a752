// Choice, button and up-down wrappers of a dialog bound to a record: what a
// selection, a click or a step writes (each one undo step "Skrive data"),
// what a stored value shows, the choice map, and the wrappers the form data
// makes for each kind of control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <climits>
#include <memory>

#include "framework/records/program_document.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"
#include "framework/shell/button_wrappers.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/control_source.h"
#include "framework/shell/tvx_dialog.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"
#include "platform/ui/clipboard_formats.h"
#include "platform/ui/ui_resources.h"
#include "tests/shell/binding_fixtures.h"
#include "tests/support/scripted_message_box.h"
#include "tests/ui/ui_test_support.h"

void tvx_resources_shared_link();

using bindfix::LimitRecord;

namespace {

// ChoiceDialog finds its template by this number alone, so it has to agree with the DIALOG line of
// kTemplateText.
constexpr UINT kTemplate = 9960;
constexpr int kMapped = 200;    // drop-down list, index mode with a choice map, int column
constexpr int kYesNo = 201;     // drop-down list, index mode, bool column
constexpr int kTexts = 202;     // drop-down list of texts, string column
constexpr int kEditable = 203;  // drop-down combo box, float column
constexpr int kList = 204;      // list box, index mode, int column
constexpr int kCheck = 205;     // three-state check box, bool column
// The other two buttons are reached as kRadio0 + 1 and kRadio0 + 2, so the three numbers have to
// stay consecutive in the template.
constexpr int kRadio0 = 206;    // radio group of three, int column
// Bound to no column: the up-down tests put their text straight into the edit, and no record value
// is involved.
constexpr int kSpinEdit = 209;  // edit stepped by the up-down after it
constexpr int kSpin = 210;
constexpr int kPicture = 211;  // owner-drawn button
constexpr int kSimple = 212;   // simple combo box
constexpr int kRich = 213;
constexpr int kGroup = 214;

// The last style digit of a combo box decides its wrapper: 3 gives CListComboBox, 2 CDropComboBox
// and 1 CSimpleComboBox. The order of the lines matters too. The up-down takes the edit just
// before it as its buddy, and the radio buttons get their index in the group from their sequence,
// starting at the one with the larger style value.
const char kTemplateText[] = R"(
DIALOG 9960 0 0 260 180 "Valg"
  CONTROL 200 "ComboBox" 0x50210003 "" 10 10 80 60
  CONTROL 201 "ComboBox" 0x50210003 "" 10 26 80 60
  CONTROL 202 "ComboBox" 0x50210003 "" 10 42 80 60
  CONTROL 203 "ComboBox" 0x50210002 "" 10 58 80 60
  CONTROL 204 "ListBox" 0x50810001 "" 100 10 80 40
  CONTROL 205 "Button" 0x50010006 "Med" 100 58 80 10
  CONTROL 206 "Button" 0x50030009 "En" 10 80 40 10
  CONTROL 207 "Button" 0x50000009 "To" 10 92 40 10
  CONTROL 208 "Button" 0x50000009 "Tre" 10 104 40 10
  CONTROL 209 "Edit" 0x50810080 "" 100 80 50 12
  CONTROL 210 "msctls_updown32" 0x50000010 "" 150 80 10 12
  CONTROL 211 "Button" 0x5001000B "Pil" 200 80 20 20
  CONTROL 212 "ComboBox" 0x50210001 "" 100 120 80 40
  CONTROL 213 "RICHEDIT" 0x50810004 "" 190 120 60 40
  CONTROL 214 "Button" 0x50000007 "Gruppe" 5 75 60 45
  CONTROL 1 "Button" 0x50010001 "OK" 200 160 50 14
END
)";

// Lets a test listen in on two messages the wrappers send to their container. Both handlers fall
// back on the base class, so the dialog otherwise behaves as an ordinary CTvxDialog.
class ChoiceDialog : public CTvxDialog {
 public:
  ChoiceDialog() : CTvxDialog(kTemplate) {
    // The count is kept for the whole life of the dialog, so a test compares it before and after a
    // step.
    OnMessage(TVX_MSG_REJECT_KEY, [this](WPARAM w, LPARAM l) {
      ++rejectedKeys;
      return CallBaseHandler(w, l);
    });
    // Answering 1 makes a selection leave the record untouched; with the flag off the base class
    // decides.
    OnMessage(TVX_MSG_IS_COMMIT_WITHOUT_STORE,
              [this](WPARAM w, LPARAM l) { return withoutStoring ? 1 : CallBaseHandler(w, l); });
  }
  int rejectedKeys = 0;
  bool withoutStoring = false;
};

// Binds one LimitRecord to the dialog by way of m_info, whose view columns point at record
// columns. Two cells are bound twice: m_free to the mapped list (view column 0) and the radio
// group (5), m_bool to the yes/no list (1) and the check box (6). A write through one control of
// such a pair therefore concerns the other as well.
class ChoiceWrappers : public ::testing::Test {
 protected:
  // The order is needed: the template text has to be registered before Create looks it up, and the
  // controls have to exist before BindControl can attach them to view columns.
  void SetUp() override {
    tvx_resources_shared_link();
    TvxRegisterResourceText(kTemplateText);
    m_root = new LimitRecord;
    m_doc.SetRootRecord(m_root);
    m_info.SetMainSource(m_root);
    m_info.SetColumn(0, LimitRecord::colFree);
    m_info.SetColumn(1, LimitRecord::colBool);
    m_info.SetColumn(2, LimitRecord::colString);
    m_info.SetColumn(3, LimitRecord::colFloat);
    m_info.SetColumn(4, LimitRecord::colInt);
    // One view column per bound control: each has its own destination.
    m_info.SetColumn(5, LimitRecord::colFree);
    m_info.SetColumn(6, LimitRecord::colBool);
    ASSERT_TRUE(m_dialog.Create(nullptr));
    CTvxFormData& form = m_dialog.GetFormData();
    form.BindControl(kMapped, &m_info, 0);
    form.BindControl(kYesNo, &m_info, 1);
    form.BindControl(kTexts, &m_info, 2);
    form.BindControl(kEditable, &m_info, 3);
    form.BindControl(kList, &m_info, 4);
    form.BindControl(kCheck, &m_info, 6);
    form.BindControl(kRadio0, &m_info, 5);
  }
  // Runs before the members are destroyed, so events still queued by the closing window are
  // handled while the document and the record are alive.
  void TearDown() override {
    m_dialog.DestroyWindow();
    FlushUiEvents();
  }

  // Looks the wrapper up by control number and checks its class on the way; a wrong or absent
  // wrapper is reported with the number.
  template <class T>
  T& W(int id) {
    T* wrapper = DynamicDowncast<T>(m_dialog.GetFormData().FindControl(id));
    EXPECT_NE(wrapper, nullptr) << id;
    return *wrapper;
  }
  // The user's choice of an item: the selection moves, the box notifies.
  void Choose(int id, int index) {
    // Setting the selection by message sends no notification in Win32, so the notification is
    // given separately. It has to come second, because the wrapper reads the new selection when it
    // is notified.
    CControlWnd* box = m_dialog.GetControl(id);
    const bool list = box->GetClassName() == "ListBox";
    box->SendMessage(list ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(index));
    box->Notify(list ? LBN_SELCHANGE : CBN_SELCHANGE);
  }
  // Goes through the Qt button as a mouse click would, so the button changes its own state before
  // the wrapper hears of it.
  void Click(int id) { static_cast<QAbstractButton*>(m_dialog.GetDlgItem(id)->GetWidget())->click(); }
  int Check(int id) { return static_cast<int>(m_dialog.GetDlgItem(id)->SendMessage(BM_GETCHECK)); }
  CTvxUndoList& Undo() { return *m_doc.GetUndoList(); }

  // Declared first, so it is built before the document and the dialog and destroyed after them;
  // the column limits are put back when nothing uses them any more.
  bindfix::LimitsGuard m_guard;
  CHvnDocument m_doc;
  LimitRecord* m_root = nullptr;  // owned by the document
  CTvxSpreadInfo m_info;
  ChoiceDialog m_dialog;
};

// A value is reduced to its low 16 bits both when stored and when looked up. A text given again
// for a known value replaces the old text without moving the entry, and the refill flag tells
// whether a box filled from the map is out of date.
TEST(StringMap, ValuesKeepTheirFirstPlaceAndAre16BitsWide) {
  CTvxStringMap map;
  EXPECT_FALSE(map.NeedsRefill());
  map.SetChoice(10, "A");
  map.SetChoice(20, "B");
  map.SetChoice(30, "C");
  map.ClearRefill();
  map.SetChoice(20, "B");  // the same text changes nothing
  EXPECT_FALSE(map.NeedsRefill());
  map.SetChoice(20, "Bx");
  EXPECT_TRUE(map.NeedsRefill());
  // 65546 - 65536 = 10, so this renames the first entry and the count stays at 3.
  map.SetChoice(65536 + 10, "A2");  // 65546 is the value 10
  EXPECT_EQ(map.GetCount(), 3);
  const struct {
    int position;
    int value;
    const char* text;
  } order[] = {{0, 10, "A2"}, {1, 20, "Bx"}, {2, 30, "C"}};
  // Position, value and text have to agree in both directions for each of the three entries.
  for (const auto& o : order) {
    EXPECT_EQ(map.GetValueAt(o.position), o.value);
    EXPECT_EQ(map.GetTextAt(o.position), o.text);
    EXPECT_EQ(map.IndexOfValue(o.value), o.position);
    EXPECT_EQ(map.ValueOfText(o.text), o.value);
  }
  // 65566 also reduces to 30, which stands at position 2.
  EXPECT_EQ(map.IndexOfValue(65536 + 30), 2);
  // INT_MIN is the answer for "not found" and cannot be mistaken for a position or a 16-bit value.
  // The lookups that return a text answer with an empty one instead, also for position 3, one past
  // the last.
  EXPECT_EQ(map.IndexOfValue(40), INT_MIN);
  EXPECT_EQ(map.ValueOfText("D"), INT_MIN);
  EXPECT_EQ(map.ValueOfText(""), INT_MIN);
  EXPECT_EQ(map.TextOfValue(40), "");
  EXPECT_EQ(map.GetTextAt(3), "");
  map.SetChoice(-1, "Minus");
  // The low 16 bits of -1 are 65535, and the value is read back without its sign.
  EXPECT_EQ(map.ValueOfText("Minus"), 65535);
  // Cleared first, so that the flag seen below can only have been set by RemoveAll.
  map.ClearRefill();
  map.RemoveAll();
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_TRUE(map.NeedsRefill());
}

// The wrapper class follows from the control's class and style in the template. A group box has
// nothing to store and gets no wrapper.
TEST_F(ChoiceWrappers, EachKindOfControlGetsItsWrapper) {
  const struct {
    int id;
    const char* cls;
  } cases[] = {{kMapped, "CListComboBox"},  {kEditable, "CDropComboBox"}, {kSimple, "CSimpleComboBox"},
               {kList, "CTvxListBox"},      {kCheck, "CCheckBox"},        {kRadio0, "CRadioButton"},
               {kSpinEdit, "CTvxEdit"},     {kSpin, "CSpinButton"},       {kPicture, "CTvxBitmapButton"},
               {kRich, "CTvxRichEditCtrl"}, {IDOK, "CPushButton"}};
  for (const auto& c : cases) {
    CWnd* wrapper = m_dialog.GetFormData().FindControl(c.id);
    ASSERT_NE(wrapper, nullptr) << c.id;
    EXPECT_STREQ(wrapper->GetRuntimeClass()->m_lpszClassName, c.cls) << c.id;
  }
  EXPECT_EQ(m_dialog.GetFormData().FindControl(kGroup), nullptr);
  // The radio buttons know their place in the group and its first button.
  EXPECT_EQ(W<CRadioButton>(kRadio0 + 2).GetIndex(), 2);
  // Compared by address: the third button has to refer to the very wrapper the form data holds for
  // the first.
  EXPECT_EQ(W<CRadioButton>(kRadio0 + 2).GetFirstButton(), &W<CRadioButton>(kRadio0));
  EXPECT_EQ(W<CSpinButton>(kSpin).GetBuddy(), &W<CTvxEdit>(kSpinEdit));
  EXPECT_NE(W<CDropComboBox>(kEditable).GetEditPart(), nullptr);
  EXPECT_NE(W<CSimpleComboBox>(kSimple).GetEditPart(), nullptr);
}

// With a choice map the record holds the mapped value and not the position: item 1 of A, B, C
// stores 20. The way back goes through the map too, and a value it lacks, here 40, leaves the box
// without a selection.
TEST_F(ChoiceWrappers, AMappedListWritesAndShowsTheChoiceValue) {
  CListComboBox& box = W<CListComboBox>(kMapped);
  box.SetIndexMode(true);
  for (auto [value, text] : {std::pair{10, "A"}, {20, "B"}, {30, "C"}}) box.AddChoice(value, text);
  // AddChoice fills the map only; the texts come into the box here, and without them there would
  // be no item 1 to choose.
  box.FillChoices();
  Choose(kMapped, 1);
  EXPECT_EQ(m_root->m_free, 20);
  ASSERT_EQ(Undo().GetUndoCount(), 1);
  EXPECT_EQ(Undo().GetUndoNameId(), IDS_TVX_ACTION_WRITE_DATA);
  EXPECT_EQ(box.GetSelectedValue(), 20);
  const struct {
    int value;
    LRESULT selected;
  } shown[] = {{30, 2}, {10, 0}, {40, -1}};
  // These values are written past the undo list, so the one step recorded above remains the only
  // one, and undoing it gives 0 and not 10 or 30.
  for (const auto& s : shown) {
    m_root->m_free = s.value;
    m_dialog.GetFormData().RefreshControls();
    EXPECT_EQ(box.SendMessage(CB_GETCURSEL), s.selected) << s.value;
  }
  // Undo puts back the value from before the choice.
  Undo().Undo();
  EXPECT_EQ(m_root->m_free, 0);
}

// Without a map the index itself is written, and a bool column turns any index above 0 into 1. The
// order 2, 0, 1 makes the stored value change on each choice (0 to 1, to 0, to 1), so a choice
// that wrote nothing would be noticed.
TEST_F(ChoiceWrappers, AnIndexListOnABoolColumnWritesOneForEveryItemButTheFirst) {
  CListComboBox& box = W<CListComboBox>(kYesNo);
  box.SetIndexMode(true);
  for (const char* t : {"Nei", "Ja", "Kanskje"}) box.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  for (auto [index, written] : {std::pair{2, 1}, {0, 0}, {1, 1}}) {
    Choose(kYesNo, index);
    EXPECT_EQ(m_root->m_bool, written) << index;
  }
  // The check box of the same cell shows every write.
  EXPECT_EQ(Check(kCheck), BST_CHECKED);
}

// Outside index mode the column gets the text of the item. A stored text that is not in the list
// is appended rather than lost: after "Fri" and "Fast", "Glidende" becomes item 2 of 3.
TEST_F(ChoiceWrappers, ATextListWritesTheItemTextAndShowsAMissingTextAsANewItem) {
  CListComboBox& box = W<CListComboBox>(kTexts);
  for (const char* t : {"Fri", "Fast"}) box.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  Choose(kTexts, 1);
  EXPECT_EQ(m_root->m_string, "Fast");
  m_root->m_string = "Glidende";
  m_dialog.GetFormData().RefreshControls();
  EXPECT_EQ(box.SendMessage(CB_GETCOUNT), 3);
  EXPECT_EQ(box.SendMessage(CB_GETCURSEL), 2);
  EXPECT_EQ(box.GetWindowText(), "Glidende");
}

// Index mode works as in the drop-down list, but over the LB_ messages: the third item stores 2,
// and a stored 1 selects the second.
TEST_F(ChoiceWrappers, AListBoxWritesTheIndexOfItsSelection) {
  CTvxListBox& list = W<CTvxListBox>(kList);
  list.SetIndexMode(true);
  for (const char* t : {"Null", "En", "To"}) list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  Choose(kList, 2);
  EXPECT_EQ(m_root->m_int, 2);
  m_root->m_int = 1;
  m_dialog.GetFormData().RefreshControls();
  EXPECT_EQ(list.SendMessage(LB_GETCURSEL), 1);
}

// The selection still moves in the box; the container's answer keeps it from reaching the record,
// so there is no undo step either.
TEST_F(ChoiceWrappers, ASelectionWritesNothingWhileTheContainerCommitsWithoutStoring) {
  W<CListComboBox>(kTexts).SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Fast"));
  m_dialog.withoutStoring = true;
  Choose(kTexts, 0);
  EXPECT_EQ(m_root->m_string, "");
  EXPECT_EQ(Undo().GetUndoCount(), 0);
}

// The box gathers its state from the notifications: one marks the choice as changed, another as
// confirmed, and closing the list then stores it. "2,50" is read with a decimal comma and stored
// as 2.5.
TEST_F(ChoiceWrappers, AnItemChosenFromAnEditableBoxIsStoredAtOnceThroughItsEdit) {
  CDropComboBox& box = W<CDropComboBox>(kEditable);
  for (const char* t : {"1,50", "2,50"}) box.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  CControlWnd* control = m_dialog.GetControl(kEditable);
  control->Notify(CBN_DROPDOWN);
  control->SendMessage(CB_SETCURSEL, 1);
  control->Notify(CBN_SELCHANGE);
  control->Notify(CBN_SELENDOK);
  EXPECT_EQ(box.GetState(), CEditComboBox::stateChanged | CEditComboBox::stateConfirmed);
  control->Notify(CBN_CLOSEUP);
  EXPECT_FLOAT_EQ(m_root->m_float, 2.5f);
  EXPECT_EQ(Undo().GetUndoCount(), 1);
  // Storing clears the edit's modified mark, so the same text is not taken for a pending entry
  // afterwards.
  EXPECT_FALSE(box.GetEditPart()->IsModified());
  // A list closed without a confirmed choice leaves the value alone.
  control->Notify(CBN_DROPDOWN);
  control->SendMessage(CB_SETCURSEL, 0);
  control->Notify(CBN_CLOSEUP);
  EXPECT_FLOAT_EQ(m_root->m_float, 2.5f);
  // The box shows the cell through its edit part.
  m_root->m_float = 7.25f;
  m_dialog.GetFormData().RefreshControls();
  // The two decimals come from the column's format "%.2f", shown with a decimal comma.
  EXPECT_EQ(box.GetEditPart()->GetText(), "7,25");
}

// Clicks run through checked, indeterminate and unchecked. The middle state leaves both the value
// and the undo count at 1, so the third click makes the second step and not the third.
TEST_F(ChoiceWrappers, ACheckBoxWritesItsStateAndTheThirdStateWritesNothing) {
  const struct {
    int state;
    int value;
    int undoSteps;
  } clicks[] = {{BST_CHECKED, 1, 1}, {BST_INDETERMINATE, 1, 1}, {BST_UNCHECKED, 0, 2}};
  for (const auto& c : clicks) {
    Click(kCheck);
    EXPECT_EQ(Check(kCheck), c.state);
    EXPECT_EQ(m_root->m_bool, c.value);
    EXPECT_EQ(Undo().GetUndoCount(), c.undoSteps);
  }
  m_root->m_bool = 1;
  m_dialog.GetFormData().RefreshControls();
  EXPECT_EQ(Check(kCheck), BST_CHECKED);
  // The last step went from 1 to 0, so taking it back gives 1.
  Undo().Undo();
  EXPECT_EQ(m_root->m_bool, 1);
}

// The three buttons share one cell: clicking the third stores 2, and a stored 1 checks the second
// and clears its neighbours.
TEST_F(ChoiceWrappers, ARadioGroupWritesTheIndexOfTheClickedButtonAndShowsAValueByItsButton) {
  Click(kRadio0 + 2);
  EXPECT_EQ(m_root->m_free, 2);
  EXPECT_EQ(Undo().GetUndoCount(), 1);
  EXPECT_EQ(W<CRadioButton>(kRadio0).GetGroupValue(), 2);
  m_root->m_free = 1;
  m_dialog.GetFormData().RefreshControls();
  EXPECT_EQ(Check(kRadio0), BST_UNCHECKED);
  EXPECT_EQ(Check(kRadio0 + 1), BST_CHECKED);
  EXPECT_EQ(Check(kRadio0 + 2), BST_UNCHECKED);
  Undo().Undo();
  EXPECT_EQ(m_root->m_free, 0);
  // No refresh is asked for here; the undo itself has to bring the buttons in line with the value.
  EXPECT_EQ(Check(kRadio0), BST_CHECKED) << Check(kRadio0 + 1) << Check(kRadio0 + 2);
  // -1 stands for no button chosen.
  W<CRadioButton>(kRadio0).SetGroupValue(-1);
  EXPECT_EQ(W<CRadioButton>(kRadio0).GetGroupValue(), -1);
}

// Snapping goes down to the nearest multiple of the step before the step is taken: 1.3 becomes
// 1.0, then 1.5 up or 0.5 down. Limits 0 and 1.4 act when the limit flags are 3: up from 1.3 would
// give 1.5, which is either wrapped to 0.0 or refused.
TEST_F(ChoiceWrappers, AnUpDownStepsItsBuddyOnTheStepGridWithinTheLimits) {
  CTvxEdit& edit = W<CTvxEdit>(kSpinEdit);
  CSpinButton& spin = W<CSpinButton>(kSpin);
  edit.GetEditData().SetFormat("%.1f");
  edit.GetEditData().SetFloatMin(0.0f);
  edit.GetEditData().SetFloatMax(1.4f);
  spin.m_dStep = 0.5;
  const struct {
    int options;
    WORD limitFlags;
    bool up;
    const char* before;
    const char* after;
    int rejected;
  } steps[] = {
      {0, 0, true, "1,3", "1,5", 0},  // snapped to the grid, then one step
      {0, 0, false, "1,3", "0,5", 0},
      {TVX_SPIN_NO_SNAP, 0, true, "1,3", "1,8", 0},  // from the value itself
      {TVX_SPIN_WRAP, 3, true, "1,3", "0,0", 0},     // past the upper limit to the lower
      {TVX_SPIN_WRAP, 3, false, "0,2", "1,4", 0},    // below the lower limit to the upper
      {0, 3, true, "1,3", "1,3", 1},                 // refused: beyond the limit, no wrap
  };
  for (const auto& s : steps) {
    spin.m_nOptions = s.options;
    // The limits themselves stay set throughout; with flags 0 they are not applied, which is why
    // 1.5 and 1.8 pass the upper limit of 1.4 in the first and third rows.
    edit.GetEditData().GetLimits()->m_wFlags = s.limitFlags;
    edit.SetText(s.before);
    const int rejectedBefore = m_dialog.rejectedKeys;
    spin.Step(s.up);
    EXPECT_EQ(edit.GetText(), s.after) << s.before << (s.up ? " up" : " down");
    EXPECT_EQ(m_dialog.rejectedKeys - rejectedBefore, s.rejected);
  }
  EXPECT_TRUE(edit.IsModified());
}

// Goes through the control instead of the wrapper's Step, which shows that the arrow's direction
// arrives the right way round: 4, 5, then 4 and 3.
TEST_F(ChoiceWrappers, TheUpDownsArrowsStepItsBuddyUpAndDown) {
  CTvxEdit& edit = W<CTvxEdit>(kSpinEdit);
  edit.GetEditData().SetFormat("%i");
  edit.SetText("4");
  // The control's up arrow, then its down arrow (Win32's default range
  // runs from 100 at the bottom to 0 at the top).
  m_dialog.GetControl(kSpin)->Step(+1);
  EXPECT_EQ(edit.GetText(), "5");
  m_dialog.GetControl(kSpin)->Step(-1);
  m_dialog.GetControl(kSpin)->Step(-1);
  EXPECT_EQ(edit.GetText(), "3");
}

// The box refuses the limits command with a message although it can be copied from. Nothing
// pending at the end means that the message was really shown.
TEST_F(ChoiceWrappers, ADropDownListHasNoLimitsToChange) {
  CListComboBox& box = W<CListComboBox>(kTexts);
  EXPECT_EQ(box.SendMessage(TVX_MSG_CAN_CHANGE_LIMITS), 0);
  EXPECT_EQ(box.SendMessage(TVX_MSG_CAN_COPY), 1);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kan ikke endre grensene for dette feltet.");
  box.ExecuteCommand(ID_TVX_EDIT_LIMITS);
  EXPECT_EQ(boxes.Pending(), 0u);
}

// The clipboard text is cut at the first tab, so "Fast\tFri" selects "Fast". The match is case
// sensitive: "fri" finds no item and leaves "Fast" stored.
TEST_F(ChoiceWrappers, PasteSelectsTheItemOfTheFirstFieldAndStoresIt) {
  CListComboBox& box = W<CListComboBox>(kTexts);
  for (const char* t : {"Fri", "Fast"}) box.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  CTvxDataObject data;
  for (auto [clip, stored] : {std::pair{"Fast\tFri\r\n", "Fast"}, {"fri", "Fast"}, {"Fri", "Fri"}}) {
    data.SetData(CF_TEXT, clip);
    ASSERT_TRUE(TvxSetClipboardData(data));
    box.Paste();
    EXPECT_EQ(m_root->m_string, stored) << clip;
  }
  box.Copy();
  std::string copied;
  CTvxDataObject back;
  ASSERT_TRUE(TvxGetClipboardData(back));
  ASSERT_TRUE(back.GetData(CF_TEXT, copied));
  EXPECT_EQ(copied, "Fri");
}

}  // namespace
