// The controls of dialog templates as Win32 programs use them: check boxes
// with a third state, combo and list boxes through their messages and
// notifications, the edit part of an editable combo box, rich edits,
// up-down controls that wrap, owner-drawn buttons with pictures, and the
// keyboard: Enter, Escape and the mnemonics of group boxes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "platform/ui/dialog.h"
#include "tests/ui/ui_test_support.h"

namespace {

// The tests find these controls by id, so an id, a caption or a place changed here changes what
// they check. The edit 37 lies inside the frame of group box 36: the frame spans 5 to 105 across
// and 90 to 130 down, the edit starts at 10, 102. No control has the id 1, so Enter finds no OK
// button to press.
const char kControls[] = R"(DIALOG 967 0 0 220 160 "Kontroller"
  CONTROL 30 "Button" 0x50010006 "&Tre tilstander" 5 5 90 10
  CONTROL 31 "Button" 0x50010003 "To tilstander" 5 17 90 10
  CONTROL 32 "ComboBox" 0x50210003 "" 5 30 80 60
  CONTROL 33 "ComboBox" 0x50210002 "" 90 30 80 60
  CONTROL 34 "ListBox" 0x50810001 "" 5 46 80 40
  CONTROL 35 "RICHEDIT" 0x50810004 "" 90 46 80 30
  CONTROL 36 "Button" 0x50000007 "&Gruppe" 5 90 100 40
  CONTROL 37 "Edit" 0x50810080 "" 10 102 50 12
  CONTROL 38 "msctls_updown32" 0x50000001 "" 60 102 10 12
  CONTROL 39 "Button" 0x5001000B "Pil" 120 90 20 20
  CONTROL 2 "Button" 0x50010000 "Avbryt" 165 140 50 14
END
)";

// Records the WM_COMMAND notifications its controls send and the commands that end it.
class Controls : public CDialog {
 public:
  Controls() : CDialog(967) {
    // Notes each command before passing it on: the low word of wParam is the control's id, the
    // high word its notification code. Without CallBaseHandler the dialog's own handling of
    // WM_COMMAND would be cut off.
    OnMessage(WM_COMMAND, [this](WPARAM w, LPARAM l) -> LRESULT {
      notes.push_back({static_cast<int>(LOWORD(w)), static_cast<UINT>(HIWORD(w))});
      return CallBaseHandler(w, l);
    });
  }
  // Neither override calls CDialog, so Enter and Escape are only counted and the dialog stays open
  // for the next key.
  void OnOK() override { ++okCount; }
  void OnCancel() override { ++cancelCount; }
  // Keeps the order of arrival, which the tests compare along with the codes.
  std::vector<std::pair<int, UINT>> NotesOf(int id) const {
    std::vector<std::pair<int, UINT>> out;
    for (auto& n : notes)
      if (n.first == id) out.push_back(n);
    return out;
  }
  std::vector<std::pair<int, UINT>> notes;
  int okCount = 0, cancelCount = 0;
};

class TemplateControls : public UiTest {
 protected:
  void SetUp() override {
    // The template must be registered before Create, which builds the controls from it by the id
    // 967.
    ASSERT_TRUE(TvxRegisterResourceText(kControls));
    ASSERT_TRUE(dialog.Create(nullptr));
  }
  void TearDown() override {
    // Destroyed before the base class flushes events, so that deletions the dialog leaves pending
    // are carried out within this test.
    dialog.DestroyWindow();
    UiTest::TearDown();
  }
  CWnd* C(int id) { return dialog.GetDlgItem(id); }
  // Does not check for null: the id must be one of the template's.
  QWidget* W(int id) { return C(id)->GetWidget(); }
  Controls dialog;
};

TEST_F(TemplateControls, AThreeStateBoxClicksThroughCheckedAndIndeterminateATwoStateOneNever) {
  struct Case {
    int id;
    std::vector<LRESULT> states;  // after each click
  };
  // The fourth click shows that the cycle starts again: box 30 goes through all three states and
  // is back at checked, box 31 alternates between two.
  for (const Case& c : {Case{30, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}},
                        Case{31, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}}}) {
    C(c.id)->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    for (LRESULT expected : c.states) {
      static_cast<QAbstractButton*>(W(c.id))->click();
      EXPECT_EQ(C(c.id)->SendMessage(BM_GETCHECK), expected) << c.id;
    }
  }
  C(30)->SendMessage(BM_SETCHECK, BST_INDETERMINATE);
  EXPECT_EQ(static_cast<QCheckBox*>(W(30))->checkState(), Qt::PartiallyChecked);
  C(31)->SendMessage(BM_SETCHECK, BST_INDETERMINATE);  // no third state: checked
  EXPECT_EQ(C(31)->SendMessage(BM_GETCHECK), BST_CHECKED);
}

TEST_F(TemplateControls, ComboAndListBoxesAnswerTheirMessagesWithoutNotifyingTheProgramsOwnChanges) {
  // One row of message numbers for each kind of box, so that both run through the same steps and
  // must give the same answers.
  struct Messages {
    int id;
    UINT add, count, getSel, setSel, getText, find, reset;
  };
  for (const Messages& m : {Messages{32, CB_ADDSTRING, CB_GETCOUNT, CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXT,
                                     CB_FINDSTRINGEXACT, CB_RESETCONTENT},
                            Messages{34, LB_ADDSTRING, LB_GETCOUNT, LB_GETCURSEL, LB_SETCURSEL, LB_GETTEXT,
                                     LB_FINDSTRINGEXACT, LB_RESETCONTENT}}) {
    CWnd* box = C(m.id);
    // The third text differs from the first in case only, which gives the exact search two
    // matches, at 0 and 2.
    for (const char* t : {"Fritt opplagt", "Fast innspent", "fritt opplagt"})
      box->SendMessage(m.add, 0, reinterpret_cast<LPARAM>(t));
    EXPECT_EQ(box->SendMessage(m.count), 3) << m.id;
    // Adding selects nothing.
    EXPECT_EQ(box->SendMessage(m.getSel), -1) << m.id;
    // Exact search ignores case, starts after wParam and wraps round.
    const struct {
      // The search begins at the item after this one, and -1 begins at the top. After 0 it passes
      // item 1 and finds 2; after 2, the last, it wraps to 0. "Fritt" is only the start of an
      // item, so it is not found.
      WPARAM after;
      const char* text;
      LRESULT found;
    } finds[] = {{static_cast<WPARAM>(-1), "FRITT OPPLAGT", 0},
                 {0, "fritt opplagt", 2},
                 {2, "Fritt opplagt", 0},
                 {static_cast<WPARAM>(-1), "Fritt", -1}};
    for (const auto& f : finds)
      EXPECT_EQ(box->SendMessage(m.find, f.after, reinterpret_cast<LPARAM>(f.text)), f.found) << m.id << f.text;
    EXPECT_EQ(box->SendMessage(m.setSel, 1), 1);
    EXPECT_EQ(box->SendMessage(m.getSel), 1);
    std::string text;
    // The text goes into a std::string, not a character buffer as on Win32; the answer is its
    // length, 13 here.
    EXPECT_EQ(box->SendMessage(m.getText, 1, reinterpret_cast<LPARAM>(&text)), 13);
    EXPECT_EQ(text, "Fast innspent");
    EXPECT_EQ(box->SendMessage(m.getText, 7, reinterpret_cast<LPARAM>(&text)), -1);
    // An index past the end answers -1 and also clears the selection of item 1 made above.
    EXPECT_EQ(box->SendMessage(m.setSel, 9), -1);
    EXPECT_EQ(box->SendMessage(m.getSel), -1);
    box->SendMessage(m.reset);
    EXPECT_EQ(box->SendMessage(m.count), 0);
    // The selection changed twice by message, yet no notification came: those are for the user's
    // changes.
    EXPECT_EQ(dialog.NotesOf(m.id), (std::vector<std::pair<int, UINT>>{})) << m.id;
  }
}

TEST_F(TemplateControls, AUsersChoiceInADropDownListNotifiesChangeThenConfirmationThenCloseUp) {
  for (const char* t : {"A", "B", "C"}) C(32)->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  auto* combo = static_cast<QComboBox*>(W(32));
  combo->showPopup();
  combo->hidePopup();
  // Closed without a choice: the close-up comes from the event loop.
  EXPECT_TRUE(RunLoopUntil([&] { return dialog.NotesOf(32).size() == 2; }));
  EXPECT_EQ(dialog.NotesOf(32), (std::vector<std::pair<int, UINT>>{{32, CBN_DROPDOWN}, {32, CBN_CLOSEUP}}));
  dialog.notes.clear();
  // A choice with the keyboard while the list is closed.
  ShowActive(dialog);
  combo->setFocus();
  // Cleared again because activating the window and taking the focus can send notifications of
  // their own.
  dialog.notes.clear();
  // Nothing is selected yet, so Down moves from -1 to item 0.
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(dialog.NotesOf(32), (std::vector<std::pair<int, UINT>>{{32, CBN_SELCHANGE}, {32, CBN_SELENDOK}}));
}

TEST_F(TemplateControls, AnEditableComboBoxHasAnEditPartAsItsChildADropDownListNone) {
  CWnd* editable = C(33);
  CWnd* part = editable->GetWindow(GW_CHILD);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetClassName(), "Edit");
  EXPECT_EQ(part->GetDlgCtrlID(), TVX_COMBO_EDIT_ID);
  EXPECT_EQ(part->GetParent(), editable);
  EXPECT_EQ(dialog.GetControl(33)->GetEditPart(), part);
  EXPECT_EQ(dialog.GetControl(32)->GetEditPart(), nullptr);
  // The edit part answers the edit messages over the box's text.
  part->SetWindowText("12,5");
  EXPECT_EQ(editable->GetWindowText(), "12,5");
  part->SendMessage(EM_SETSEL, 0, -1);
  // An end of -1 selects to the end of the text: "12,5" has four characters, so the answer packs 0
  // and 4.
  EXPECT_EQ(part->SendMessage(EM_GETSEL), MAKELPARAM(0, 4));
  // The edit part has the focus and gets the keys; the box tells the dialog.
  struct Keys : CWnd {
    Keys() {
      // Default passes the character on to the edit behind the subclass; without it the text would
      // not change.
      OnMessage(WM_CHAR, [this](WPARAM c, LPARAM) -> LRESULT {
        typed += static_cast<char>(c);
        return Default();
      });
      OnMessage(WM_SETFOCUS, [this](WPARAM, LPARAM) -> LRESULT {
        ++focused;
        return Default();
      });
    }
    std::string typed;
    int focused = 0;
  } keys;
  ASSERT_TRUE(keys.SubclassWindow(part));
  ShowActive(dialog);
  part->SetWindowText("");
  // Cleared after the text is set, so that only what SetFocus causes is compared below.
  dialog.notes.clear();
  keys.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &keys);
  EXPECT_TRUE(keys.HasFocus());
  // The counter is not reset after ShowActive, so 1 also means that activation did not put the
  // focus here.
  EXPECT_EQ(keys.focused, 1);
  EXPECT_EQ(dialog.NotesOf(33), (std::vector<std::pair<int, UINT>>{{33, CBN_SETFOCUS}}));
  // The keys are sent to the box's widget, yet must arrive as WM_CHAR at the subclassed edit part.
  QTest::keyClicks(W(33), "7,5");
  EXPECT_EQ(keys.typed, "7,5");
  EXPECT_EQ(editable->GetWindowText(), "7,5");
}

TEST_F(TemplateControls, ARichEditKeepsItsTextAsPlainText) {
  C(35)->SetWindowText("Linje 1\nLinje 2");
  EXPECT_EQ(C(35)->GetWindowText(), "Linje 1\nLinje 2");
}

TEST_F(TemplateControls, AnUpDownControlWithTheWrapStyleGoesRoundItsRange) {
  CControlWnd* spin = dialog.GetControl(38);
  spin->SetRange32(1, 3);
  struct Step {
    int delta, pos;
  };
  spin->SetPos32(2);
  // From 2 in the range 1 to 3: up to 3, up past the end to 1, down past the start to 3, down to
  // 2.
  for (const Step& s : {Step{+1, 3}, Step{+1, 1}, Step{-1, 3}, Step{-1, 2}}) {
    spin->Step(s.delta);
    EXPECT_EQ(spin->GetPos32(), s.pos);
  }
}

TEST_F(TemplateControls, AnOwnerDrawnButtonTakesThePicturesNamedByItsCaption) {
  const char* xpm = "/* XPM */\nstatic const char* p[] = {\"2 2 1 1\", \". c #FF0000\", \"..\", \"..\"};\n";
  // Must come before the picture is registered: the caption "Pil" alone gives nothing to load.
  // "PilU.xpm" is the caption with a U added.
  EXPECT_FALSE(dialog.GetControl(39)->AutoLoadPictures());
  TvxRegisterResourceFile("PilU.xpm", xpm);
  EXPECT_TRUE(dialog.GetControl(39)->AutoLoadPictures());
  EXPECT_FALSE(static_cast<QPushButton*>(W(39))->icon().isNull());
}

TEST_F(TemplateControls, EnterIsOkWithoutADefaultButtonEscapeIsCancel) {
  ShowActive(dialog);
  W(37)->setFocus();
  QTest::keyClick(W(37), Qt::Key_Return);
  EXPECT_EQ(dialog.okCount, 1);
  QTest::keyClick(W(37), Qt::Key_Escape);
  EXPECT_EQ(dialog.cancelCount, 1);
  // Escape must not count as OK as well.
  EXPECT_EQ(dialog.okCount, 1);
}

TEST_F(TemplateControls, AGroupBoxMnemonicMovesTheFocusToTheFirstControlInIt) {
  ShowActive(dialog);
  // The focus starts outside the group, so that the move into it shows.
  W(34)->setFocus();
  QTest::keyClick(dialog.GetWidget(), Qt::Key_G, Qt::AltModifier);
  // The group box hands the focus on to the edit 37, the control that follows it in the template.
  EXPECT_EQ(QApplication::focusWidget(), W(37));
  // A check box takes the focus itself on its mnemonic, unlike the group box.
  QTest::keyClick(dialog.GetWidget(), Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), W(30));
}

}  // namespace
