// The calculation choices before a run: each element group's dialog with its
// checks, what OK stores and Cancel leaves, the design mode forced without
// the bars a check needs (and the reason shown), the marks of the results
// held, F9 running what was chosen, and a design over entered bars asked
// first and undone as one step.
#include <QApplication>
#include <functional>
#include <map>

#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/section_rows.h"
#include "engine/concrete/stirrup.h"
#include "framework/records/program_document.h"
#include "framework/records/undo.h"
#include "programs/sectlab/app/sect_calc_dialogs.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab_ui/sectui_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace sectui {
namespace {

bool Checked(CDialog& d, int id) { return d.GetControl(id)->GetCheck() == BST_CHECKED; }
bool IsEnabled(CDialog& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }

// Sets a box or radio button as a click would.
void Click(CDialog& d, int id, bool checked = true) {
  CControlWnd* box = d.GetControl(id);
  ASSERT_NE(box, nullptr) << id;
  if ((box->GetCheck() == BST_CHECKED) != checked) {
    box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
    box->Click();
  }
}

CTvxRecord* AppendTo(CTvxRecordList* list) {
  return list ? CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)) : nullptr;
}

void AddLayer(CBTArmStrekk* face, int count, float diameter) {
  CTvxRecord* layer = AppendTo(face);
  ASSERT_NE(layer, nullptr);
  layer->StoreFloat(diameter, CBTArmSTvxRec::colDiameter);
  layer->StoreFloat(50, CBTArmSTvxRec::colEdgeDistance);
  layer->StoreInt(count, CBTArmSTvxRec::colCount);
}

class CalcDialog : public SectUiTest {
 protected:
  bool Show(CTvxKolm1Doc& doc, const std::function<int(CDialog&)>& run) {
    DialogScript script(run);
    // Through the document's road, as F9 takes it.
    return doc.ChooseCalculation();
  }
  static int Choice(CTvxKolm1Doc& doc, int column) { return doc.GetRoot()->GetCalcChoices()->GetInt(column); }
  // Bars in every face the model has, so that checking is offered.
  static void AddBars(CTvxKolm1Doc& doc) {
    CKolmiru1TvxRec* root = doc.GetRoot();
    AddLayer(root->GetTensionBars(0), 4, 20);
    if (root->GetModelType() != SECT_MODEL_CIRCLE_COLUMN) AddLayer(root->GetTensionBars(1), 2, 12);
  }
};

TEST_F(CalcDialog, EachGroupGetsItsDialogWithItsChecks) {
  const struct {
    int model;
    UINT templateId;
    std::vector<int> boxes, absent;
  } cases[] = {
      {SECT_MODEL_SLAB, IDD_SECT_CALC_SLAB, {2032, 2034, 2036}, {2035, 2037, 2038}},
      {SECT_MODEL_DOUBLE_WALL, IDD_SECT_CALC_SLAB, {2032, 2034, 2036}, {2035, 2037, 2038}},
      {SECT_MODEL_TEE_BEAM, IDD_SECT_CALC_BEAM, {2032, 2034, 2035, 2036}, {2037, 2038}},
      {SECT_MODEL_CIRCLE_COLUMN, IDD_SECT_CALC_COLUMN, {2032, 2034, 2036, 2037, 2038}, {2035}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    CTvxKolm1Doc& doc = NewDocument(c.model);
    UINT shown = 0;
    EXPECT_TRUE(Show(doc, [&](CDialog& d) {
      shown = d.GetTemplateId();
      EXPECT_EQ(d.GetWindowText(), "Beregning");
      for (int id : c.boxes) {
        EXPECT_NE(d.GetControl(id), nullptr) << id;
        // A new document runs every check of its group.
        if (d.GetControl(id)) {
          EXPECT_TRUE(Checked(d, id)) << id;
        }
      }
      for (int id : c.absent) EXPECT_EQ(d.GetControl(id), nullptr) << id;
      d.PressButton(IDOK);
      return d.GetResult();
    }));
    EXPECT_EQ(shown, c.templateId);
    EXPECT_FALSE(doc.GetUndoList()->CanUndo());
    EXPECT_FALSE(doc.GetUndoList()->IsLocked());
    doc.SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

TEST_F(CalcDialog, OkStoresEveryChoiceAndCancelNone) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  AddBars(doc);
  auto edit = [](CDialog& d) {
    Click(d, IDC_SECT_CALC_TORSION, false);
    Click(d, IDC_SECT_CALC_CRACK, false);
    Click(d, IDC_SECT_MODE_CHECK);
  };
  EXPECT_FALSE(Show(doc, [&](CDialog& d) {
    edit(d);
    d.PressButton(IDCANCEL);
    return d.GetResult();
  }));
  for (int c : {CBetBerRec::colMinimum, CBetBerRec::colCapacity, CBetBerRec::colTorsion, CBetBerRec::colCrack})
    EXPECT_EQ(Choice(doc, c), 1) << c;
  EXPECT_EQ(Choice(doc, CBetBerRec::colMode), 0);

  EXPECT_TRUE(Show(doc, [&](CDialog& d) {
    edit(d);
    d.PressButton(IDOK);
    return d.GetResult();
  }));
  const std::map<int, int> expected = {{CBetBerRec::colMinimum, 1},
                                       {CBetBerRec::colCapacity, 1},
                                       {CBetBerRec::colTorsion, 0},
                                       {CBetBerRec::colCrack, 0},
                                       {CBetBerRec::colMode, 1}};
  for (const auto& [column, value] : expected) EXPECT_EQ(Choice(doc, column), value) << column;

  // The next time the dialog shows what was stored.
  Show(doc, [&](CDialog& d) {
    EXPECT_FALSE(Checked(d, IDC_SECT_CALC_TORSION));
    EXPECT_FALSE(Checked(d, IDC_SECT_CALC_CRACK));
    EXPECT_TRUE(Checked(d, IDC_SECT_CALC_CAPACITY));
    EXPECT_TRUE(Checked(d, IDC_SECT_MODE_CHECK));
    EXPECT_FALSE(Checked(d, IDC_SECT_MODE_DESIGN));
    return IDCANCEL;
  });
}

// Without the bars a check needs only design is offered, and the dialog says
// which bars are missing; with them the reason's field stays empty.
TEST_F(CalcDialog, WithoutTensionBarsOnlyDesignIsOffered) {
  const std::string beamReason = "Kontrollere krever lengdearmering i underkant eller overkant.";
  const std::string bothFaces = "Kontrollere krever armering i begge sider.";
  const struct {
    const char* name;
    int model;
    bool bottom, top;
    bool ok;
    bool checkEnabled;
    int modeAfter;
    std::string reason;
    // OK on a design over entered bars asks first.
    bool asks = false;
  } cases[] = {
      {"beam, no bars, cancel", SECT_MODEL_RECT_BEAM, false, false, false, false, 1, beamReason},
      {"beam, no bars, OK", SECT_MODEL_RECT_BEAM, false, false, true, false, 0, beamReason},
      // A beam is checked with the bars of its tension face alone.
      {"beam, bottom bars only", SECT_MODEL_RECT_BEAM, true, false, true, true, 1, ""},
      {"beam, top bars only", SECT_MODEL_TEE_BEAM, false, true, true, true, 1, ""},
      {"beam, both faces", SECT_MODEL_RECT_BEAM, true, true, true, true, 1, ""},
      // A slab needs its bottom bars only; a double wall both faces.
      {"slab, bottom bars", SECT_MODEL_SLAB, true, false, true, true, 1, ""},
      {"double wall, one face", SECT_MODEL_DOUBLE_WALL, true, false, true, false, 0, bothFaces, true},
      {"column, no bars", SECT_MODEL_CIRCLE_COLUMN, false, false, true, false, 0,
       "Kontrollere krever at armeringen er gitt inn."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTvxKolm1Doc& doc = NewDocument(c.model);
    if (c.bottom) AddLayer(doc.GetRoot()->GetTensionBars(0), 4, 16);
    if (c.top) AddLayer(doc.GetRoot()->GetTensionBars(1), 2, 12);
    doc.GetRoot()->GetCalcChoices()->StoreInt(1, CBetBerRec::colMode);
    tvxtest::ScriptedMessageBox boxes;
    if (c.asks) boxes.Expect(IDNO);
    Show(doc, [&](CDialog& d) {
      EXPECT_EQ(IsEnabled(d, IDC_SECT_MODE_CHECK), c.checkEnabled);
      EXPECT_EQ(Checked(d, IDC_SECT_MODE_CHECK), c.checkEnabled);
      EXPECT_EQ(Checked(d, IDC_SECT_MODE_DESIGN), !c.checkEnabled);
      EXPECT_EQ(d.GetControl(IDC_SECT_CHECK_REASON)->GetWindowText(), c.reason);
      d.PressButton(c.ok ? IDOK : IDCANCEL);
      return d.GetResult();
    });
    EXPECT_EQ(Choice(doc, CBetBerRec::colMode), c.modeAfter);
    doc.SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

// "Beregne" over entered bars asks first: "Nei" runs nothing and leaves the
// bars; "Ja" designs, and the design is one undo step that puts the entered
// bars and stirrup back.
TEST_F(CalcDialog, ADesignOverEnteredBarsAsksFirstAndIsOneUndoStep) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CKolmiru1TvxRec* root = doc.GetRoot();
  AddLayer(root->GetTensionBars(0), 2, 12);
  if (CTvxRecord* row = AppendTo(root->GetCapacitySections())) {
    row->StoreFloat(-300, CTKapBDSnittRec::colMoment);
    row->StoreFloat(200, CTKapBDSnittRec::colShear);
  }
  CBTArmBTvxRec* stirrup = root->GetStirrups()->GetStirrup();
  ASSERT_NE(stirrup, nullptr);
  stirrup->StoreFloat(300, CBTArmBTvxRec::colSpacing);
  doc.GetUndoList()->Clear();
  doc.SetCalcState(0);
  const std::string question =
      "Beregne erstatter armeringen og bøylene som er gitt inn med beregnet armering. Vil du fortsette?";
  auto design = [](CDialog& d) {
    Click(d, IDC_SECT_CALC_MINIMUM, false);
    Click(d, IDC_SECT_CALC_TORSION, false);
    Click(d, IDC_SECT_CALC_CRACK, false);
    Click(d, IDC_SECT_MODE_DESIGN);
    d.PressButton(IDOK);
    return d.GetResult();
  };
  {
    DialogScript script(design);
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(question, IDNO);
    doc.OnCalculate();
  }
  EXPECT_EQ(doc.GetCalcState(), 0);
  EXPECT_NEAR(root->GetTensionBars(0)->GetTotalAnchoredArea(), 2 * 113.097f, 0.01f);

  {
    DialogScript script(design);
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(question, IDYES);
    doc.OnCalculate();
  }
  EXPECT_EQ(doc.GetCalcState() & SECT_RESULT_DESIGN, SECT_RESULT_DESIGN);
  EXPECT_GT(root->GetTensionBars(0)->GetTotalAnchoredArea(), 1000.0f);
  EXPECT_LT(stirrup->m_spacing, 300.0f);
  ASSERT_EQ(doc.GetUndoList()->GetUndoCount(), 1);
  std::string text;
  ASSERT_TRUE(doc.GetUndoMenuText(text));
  EXPECT_NE(text.find("Beregne armering"), std::string::npos) << text;

  doc.UndoCommand();
  EXPECT_NEAR(root->GetTensionBars(0)->GetTotalAnchoredArea(), 2 * 113.097f, 0.01f);
  EXPECT_FLOAT_EQ(root->GetStirrups()->GetStirrup()->m_spacing, 300);
  // The results were worked out for the designed bars.
  EXPECT_EQ(doc.GetCalcState(), 0);
  doc.SetModifiedFlag(false);
}

TEST_F(CalcDialog, MarksShowTheResultsTheDocumentHolds) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  doc.SetCalcState(SECT_RESULT_CAPACITY | SECT_RESULT_NM);
  Show(doc, [&](CDialog& d) {
    auto& dialog = dynamic_cast<CBetBerDial&>(d);
    d.OnPaint();
    const std::map<int, bool> marks = {{IDC_SECT_MARK_MINIMUM, false},
                                       {IDC_SECT_MARK_CAPACITY, true},
                                       {IDC_SECT_MARK_CRACK, false},
                                       {IDC_SECT_MARK_NM, true},
                                       {IDC_SECT_MARK_STIFFNESS, false}};
    for (const auto& [id, marked] : marks) EXPECT_EQ(dialog.HasCheckMark(id), marked) << id;
    // A cleared bit empties its field again.
    doc.SetCalcState(SECT_RESULT_STIFFNESS);
    d.OnPaint();
    EXPECT_FALSE(dialog.HasCheckMark(IDC_SECT_MARK_CAPACITY));
    EXPECT_TRUE(dialog.HasCheckMark(IDC_SECT_MARK_STIFFNESS));
    return IDCANCEL;
  });
}

// F9 shows the dialog; what it leaves chosen is what runs, and nothing of it
// is an undo step.
TEST_F(CalcDialog, TheCalculateCommandRunsWhatTheDialogChose) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  AddBars(doc);
  if (CTvxRecord* row = AppendTo(doc.GetRoot()->GetCapacitySections())) {
    row->StoreFloat(-150, CTKapBDSnittRec::colMoment);
  }
  doc.GetUndoList()->Clear();
  doc.SetCalcState(0);

  // Cancel: nothing runs.
  {
    DialogScript script([](CDialog& d) {
      d.PressButton(IDCANCEL);
      return d.GetResult();
    });
    doc.OnCalculate();
  }
  EXPECT_EQ(doc.GetCalcState(), 0);

  // Capacity only, checking the entered bars.
  {
    int shown = 0;
    DialogScript script([&](CDialog& d) {
      ++shown;
      Click(d, IDC_SECT_CALC_MINIMUM, false);
      Click(d, IDC_SECT_CALC_TORSION, false);
      Click(d, IDC_SECT_CALC_CRACK, false);
      Click(d, IDC_SECT_MODE_CHECK);
      d.PressButton(IDOK);
      return d.GetResult();
    });
    tvxtest::ScriptedMessageBox boxes;
    doc.OnCalculate();
    EXPECT_EQ(shown, 1);
  }
  EXPECT_EQ(doc.GetCalcState(), SECT_RESULT_CAPACITY);
  EXPECT_EQ(Choice(doc, CBetBerRec::colDesign), 0);
  EXPECT_FALSE(doc.GetUndoList()->CanUndo());
  EXPECT_FALSE(doc.GetUndoList()->IsLocked());
  doc.SetModifiedFlag(false);
}

}  // namespace
}  // namespace sectui
