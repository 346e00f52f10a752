// The footings calculation dialogs: what OK stores in the options record,
// how the reinforcement mode governs the concrete choices, the check mode
// without bottom bars, the marks of what is calculated, and which dialog the
// model gets.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <map>

#include "framework/records/undo.h"
#include "platform/ui/dialog.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/ui/calc_dialogs.h"
#include "tests/footings/footings_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/ui/ui_test_support.h"

// Drives the footings calculation dialogs through scripts and compares what they show with the
// options record, the bottom-bar flag and the calculation state. Each test prepares the fixture
// document, opens a dialog through Show, and acts or checks inside a callback that receives the
// open dialog. The callback's result ends the dialog, after which the test reads the stored
// options back through Option. Cases within one test share the document, so what one case stores
// is still there for the next unless the test sets it again.
void tvx_resources_footings_link();

namespace {

using tvxtest::DialogScript;

// The id must belong to the dialog shown, since the control is used without a null test. Any state
// other than BST_CHECKED counts as not checked.
bool Checked(CDialog& d, int id) { return d.GetControl(id)->GetCheck() == BST_CHECKED; }
bool Enabled(CDialog& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }

// Sets a box or radio button as a click would.
void Click(CDialog& d, int id, bool checked = true) {
  CControlWnd* box = d.GetControl(id);
  ASSERT_NE(box, nullptr) << id;
  // A control already in the wanted state is left alone and gets no click. Otherwise the state is
  // set first and the click follows, so whatever answers the click finds the new state.
  if ((box->GetCheck() == BST_CHECKED) != checked) {
    box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
    box->Click();
  }
}

// The concrete choices differ by dialog: wall and strip footings have two, the rectangular footing
// also has column and punching. Asking the smaller dialog for the last two would find no control.
constexpr int kConcreteWall[] = {IDC_FOOTINGS_CALC_CAPACITY, IDC_FOOTINGS_CALC_CRACK};
constexpr int kConcretePad[] = {IDC_FOOTINGS_CALC_CAPACITY, IDC_FOOTINGS_CALC_CRACK, IDC_FOOTINGS_CALC_COLUMN,
                                IDC_FOOTINGS_CALC_PUNCHING};

// GoogleTest builds a new fixture for each test, so options, bars and state changed in one test
// don't reach another.
class CalcDialogs : public UiTest {
 protected:
  void SetUp() override { tvx_resources_footings_link(); }
  // Shows the dialog of the model and runs the script on it.
  bool Show(int model, const std::function<int(CDialog&)>& run) {
    // The script has to exist before the dialog is opened, because the next call returns only when
    // the dialog has ended. The result is true for OK and false for Cancel.
    DialogScript script(run);
    return FootingsChooseCalculation(f.doc, model);
  }
  // Reads the record and not a control, so it tells what was really stored once the dialog is
  // gone.
  int Option(int column) { return f.options->GetInt(column); }
  footfix::Document f;
};

TEST_F(CalcDialogs, EachModelGetsItsDialogAndUndoStaysIdle) {
  const struct {
    int model;
    UINT templateId;
    bool hasColumnChoices;
  } cases[] = {{FOOTING_MODEL_WALL, IDD_FOOTINGS_CALCULATION, false},
               {FOOTING_MODEL_STRIP, IDD_FOOTINGS_CALCULATION, false},
               {FOOTING_MODEL_RECTANGULAR, IDD_FOOTINGS_PAD_CALCULATION, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    UINT shown = 0;
    // Starts as true so that the wall and strip cases, which expect false, fail if the script
    // never runs.
    bool hasColumn = true;
    const bool ok = Show(c.model, [&](CDialog& d) {
      shown = d.GetTemplateId();
      // True only when both controls exist; a dialog with just one of them would count as having
      // no column choices.
      hasColumn = d.GetControl(IDC_FOOTINGS_CALC_COLUMN) && d.GetControl(IDC_FOOTINGS_CALC_PUNCHING);
      EXPECT_EQ(d.GetWindowText(), "Beregning");
      d.PressButton(IDOK);
      return d.GetResult();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown, c.templateId);
    EXPECT_EQ(hasColumn, c.hasColumnChoices);
    // Pressing OK must leave no undo step behind and must not leave the undo list locked.
    EXPECT_FALSE(f.doc.GetUndoList()->CanUndo());
    EXPECT_FALSE(f.doc.GetUndoList()->IsLocked());
  }
}

TEST_F(CalcDialogs, OkStoresEveryChoiceAndCancelNone) {
  // The check mode can be chosen only when the problem has bottom bars, and the edit below clicks
  // it.
  f.problem->bottomBars = true;
  // Stability and punching off, check mode: the rest stays on.
  auto edit = [](CDialog& d) {
    Click(d, IDC_FOOTINGS_CALC_STABILITY, false);
    Click(d, IDC_FOOTINGS_CALC_PUNCHING, false);
    Click(d, IDC_FOOTINGS_MODE_CHECK);
  };
  // The same edit is made twice, first with Cancel and then with OK, so the button alone accounts
  // for the difference in what is stored.
  EXPECT_FALSE(Show(FOOTING_MODEL_RECTANGULAR, [&](CDialog& d) {
    edit(d);
    d.PressButton(IDCANCEL);
    return d.GetResult();
  }));
  // The loop relies on the choice columns being consecutive from colStability to colPunching; the
  // mode is checked separately.
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) EXPECT_EQ(Option(c), 1) << c;
  EXPECT_EQ(Option(CRarovaBerRec::colMode), GEO_MODE_DESIGN);

  EXPECT_TRUE(Show(FOOTING_MODEL_RECTANGULAR, [&](CDialog& d) {
    edit(d);
    d.PressButton(IDOK);
    return d.GetResult();
  }));
  const std::map<int, int> expected = {{CRarovaBerRec::colStability, 0},        {CRarovaBerRec::colBearing, 1},
                                       {CRarovaBerRec::colCapacity, 1},         {CRarovaBerRec::colCrack, 1},
                                       {CRarovaBerRec::colColumn, 1},           {CRarovaBerRec::colPunching, 0},
                                       {CRarovaBerRec::colMode, GEO_MODE_CHECK}};
  for (const auto& [column, value] : expected) EXPECT_EQ(Option(column), value) << column;

  // The next time the dialog shows what was stored.
  Show(FOOTING_MODEL_RECTANGULAR, [&](CDialog& d) {
    EXPECT_FALSE(Checked(d, IDC_FOOTINGS_CALC_STABILITY));
    EXPECT_FALSE(Checked(d, IDC_FOOTINGS_CALC_PUNCHING));
    EXPECT_TRUE(Checked(d, IDC_FOOTINGS_CALC_BEARING));
    EXPECT_TRUE(Checked(d, IDC_FOOTINGS_MODE_CHECK));
    EXPECT_FALSE(Checked(d, IDC_FOOTINGS_MODE_DESIGN));
    return IDCANCEL;
  });
}

// Choosing statics only unticks the concrete choices as well as disabling them, so going back to
// another mode enables them but doesn't restore their ticks.
TEST_F(CalcDialogs, StaticsOnlyClearsAndDisablesTheConcreteChoices) {
  f.problem->bottomBars = true;
  const struct {
    int model;
    std::vector<int> concrete;
  } cases[] = {{FOOTING_MODEL_STRIP, {std::begin(kConcreteWall), std::end(kConcreteWall)}},
               {FOOTING_MODEL_RECTANGULAR, {std::begin(kConcretePad), std::end(kConcretePad)}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    // The previous case ended by storing statics only with capacity and crack off, so mode and
    // choices are set again before each dialog.
    f.options->StoreInt(GEO_MODE_DESIGN, CRarovaBerRec::colMode);
    for (int col = CRarovaBerRec::colStability; col <= CRarovaBerRec::colPunching; ++col) f.options->StoreBool(1, col);
    Show(c.model, [&](CDialog& d) {
      Click(d, IDC_FOOTINGS_MODE_STATICS);
      for (int id : c.concrete) {
        EXPECT_FALSE(Checked(d, id)) << id;
        EXPECT_FALSE(Enabled(d, id)) << id;
      }
      // The soil choices are no concrete choices.
      for (int id : {IDC_FOOTINGS_CALC_STABILITY, IDC_FOOTINGS_CALC_BEARING}) {
        EXPECT_TRUE(Checked(d, id)) << id;
        EXPECT_TRUE(Enabled(d, id)) << id;
      }
      // Either of the other modes gives them back, unticked.
      Click(d, IDC_FOOTINGS_MODE_CHECK);
      for (int id : c.concrete) {
        EXPECT_TRUE(Enabled(d, id)) << id;
        EXPECT_FALSE(Checked(d, id)) << id;
      }
      // Passes through statics once more so that the design button is also seen to enable the
      // boxes from the disabled state.
      Click(d, IDC_FOOTINGS_MODE_STATICS);
      Click(d, IDC_FOOTINGS_MODE_DESIGN);
      for (int id : c.concrete) EXPECT_TRUE(Enabled(d, id)) << id;
      Click(d, IDC_FOOTINGS_MODE_STATICS);
      d.PressButton(IDOK);
      return d.GetResult();
    });
    EXPECT_EQ(Option(CRarovaBerRec::colMode), GEO_MODE_STATICS_ONLY);
    // Only the choices both dialogs have are compared, as the strip dialog has no column or
    // punching box.
    EXPECT_EQ(Option(CRarovaBerRec::colCapacity), 0);
    EXPECT_EQ(Option(CRarovaBerRec::colCrack), 0);
    EXPECT_EQ(Option(CRarovaBerRec::colStability), 1);
    EXPECT_EQ(Option(CRarovaBerRec::colBearing), 1);
  }
  // Opened again in "Kun statikk", every box is enabled.
  Show(FOOTING_MODEL_RECTANGULAR, [&](CDialog& d) {
    EXPECT_TRUE(Checked(d, IDC_FOOTINGS_MODE_STATICS));
    for (int id : kConcretePad) EXPECT_TRUE(Enabled(d, id)) << id;
    return IDCANCEL;
  });
}

// Without bottom bars the check button is disabled, and a stored check mode is shown as design.
// With GEO_MODE_CHECK stored, OK then writes GEO_MODE_DESIGN, while Cancel leaves GEO_MODE_CHECK
// in the record. A stored statics mode is kept either way the button is shown.
TEST_F(CalcDialogs, WithoutBottomBarsTheCheckModeIsOffered) {
  const struct {
    const char* name;
    bool bottomBars;
    int storedMode;
    bool checkEnabled;
    int shownButton;
    bool ok;
    int modeAfter;
  } cases[] = {
      {"no bars, check stored, cancel", false, GEO_MODE_CHECK, false, IDC_FOOTINGS_MODE_DESIGN, false, GEO_MODE_CHECK},
      {"no bars, check stored, OK", false, GEO_MODE_CHECK, false, IDC_FOOTINGS_MODE_DESIGN, true, GEO_MODE_DESIGN},
      {"no bars, statics stored", false, GEO_MODE_STATICS_ONLY, false, IDC_FOOTINGS_MODE_STATICS, true,
       GEO_MODE_STATICS_ONLY},
      {"bars, check stored", true, GEO_MODE_CHECK, true, IDC_FOOTINGS_MODE_CHECK, true, GEO_MODE_CHECK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.problem->bottomBars = c.bottomBars;
    f.options->StoreInt(c.storedMode, CRarovaBerRec::colMode);
    Show(FOOTING_MODEL_STRIP, [&](CDialog& d) {
      EXPECT_EQ(Enabled(d, IDC_FOOTINGS_MODE_CHECK), c.checkEnabled);
      // Exactly one of the three mode buttons may be on, so the two others are checked to be off
      // too.
      for (int id : {IDC_FOOTINGS_MODE_DESIGN, IDC_FOOTINGS_MODE_CHECK, IDC_FOOTINGS_MODE_STATICS})
        EXPECT_EQ(Checked(d, id), id == c.shownButton) << id;
      d.PressButton(c.ok ? IDOK : IDCANCEL);
      return d.GetResult();
    });
    EXPECT_EQ(Option(CRarovaBerRec::colMode), c.modeAfter);
  }
}

// The state is a set of bits, and each mark follows its own. With bearing, capacity and punching
// set, the rectangular dialog marks those three and leaves stability, crack and column bare. Its
// capacity mark has an id of its own, different from the strip dialog's.
TEST_F(CalcDialogs, MarksShowTheResultsTheStateHolds) {
  const struct {
    int model;
    int state;
    std::map<int, bool> marks;
  } cases[] = {
      {FOOTING_MODEL_STRIP,
       0,
       {{IDC_FOOTINGS_MARK_STABILITY, false},
        {IDC_FOOTINGS_MARK_BEARING, false},
        {IDC_FOOTINGS_MARK_CAPACITY, false},
        {IDC_FOOTINGS_MARK_CRACK, false}}},
      // The model and section-check bits mark nothing.
      {FOOTING_MODEL_STRIP,
       FOOTING_STATE_MODEL | FOOTING_STATE_STABILITY | FOOTING_STATE_SECTION_CHECK | FOOTING_STATE_CRACK,
       {{IDC_FOOTINGS_MARK_STABILITY, true},
        {IDC_FOOTINGS_MARK_BEARING, false},
        {IDC_FOOTINGS_MARK_CAPACITY, false},
        {IDC_FOOTINGS_MARK_CRACK, true}}},
      {FOOTING_MODEL_RECTANGULAR,
       FOOTING_STATE_BEARING | FOOTING_STATE_CAPACITY | FOOTING_STATE_PUNCHING,
       {{IDC_FOOTINGS_MARK_STABILITY, false},
        {IDC_FOOTINGS_MARK_BEARING, true},
        {IDC_FOOTINGS_PAD_MARK_CAPACITY, true},
        {IDC_FOOTINGS_MARK_CRACK, false},
        {IDC_FOOTINGS_MARK_COLUMN, false},
        {IDC_FOOTINGS_MARK_PUNCHING, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    f.doc.SetCalcState(c.state);
    Show(c.model, [&](CDialog& d) {
      // Painting the dialog draws the marks.
      d.GetWidget()->grab();
      // The cast to a reference throws if the dialog is of another class, so both templates must
      // be served by CRarovaBerDial or a class derived from it.
      auto& dialog = dynamic_cast<CRarovaBerDial&>(d);
      for (const auto& [field, shown] : c.marks) EXPECT_EQ(dialog.HasCheckMark(field), shown) << field;
      return IDCANCEL;
    });
  }
}

TEST_F(CalcDialogs, EveryTextFitsItsControl) {
  // Pictures of the dialogs go where TVX_DIALOG_PICTURES says (to look at).
  const char* pictures = std::getenv("TVX_DIALOG_PICTURES");
  // Two results are set as calculated so that the dialogs are examined with marks present.
  f.doc.SetCalcState(FOOTING_STATE_STABILITY | FOOTING_STATE_CAPACITY);
  for (int model : {FOOTING_MODEL_STRIP, FOOTING_MODEL_RECTANGULAR}) {
    Show(model, [&](CDialog& d) {
      // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
      // texts that were cut.
      EXPECT_EQ(d.FindCutTexts(), std::vector<std::string>{}) << "dialog " << d.GetTemplateId();
      const QPixmap picture = d.GetWidget()->grab();
      if (pictures)
        picture.save(QDir(QString::fromUtf8(pictures)).filePath(QString("dialog-%1.png").arg(d.GetTemplateId())));
      // Cancelling keeps the options as they were for the next model. The two models use different
      // templates, so their picture files get different names.
      return IDCANCEL;
    });
  }
}

}  // namespace
