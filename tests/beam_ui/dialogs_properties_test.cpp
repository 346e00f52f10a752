// The property dialogs of a load, a span and a support, the section-type and
// section-division dialogs: OK writes everything as one undo action
// "Egenskaper...", several selected objects join that action, the fields
// open by type and selection, and a refused value followed by Cancel leaves
// the record as it was with no action or lock left open.
#include <gtest/gtest.h>

#include <vector>

#include "beam/statics_ui/beam_dialogs_props.h"
#include "engine/statics/beam_loads.h"
#include "engine/statics/list_ids.h"
#include "tests/beam_ui/dialogs_fixture.h"
#include "tests/support/scripted_message_box.h"

using beamdlg::BeamDocument;
using beamdlg::DialogScript;

namespace {

// Gives each test a beam with sections A and B, three spans of 5000 and one load case. Spans and
// supports are indexed from 0 here, while the dialog's span field counts from 1. Three spans have
// four supports, so 0 and 3 are the end supports.
class PropertyDialogs : public beamdlg::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    doc.builder.AddSection("A", 180000.0f, 5.4e9f);
    doc.builder.AddSection("B", 240000.0f, 7.2e9f);
    for (int i = 0; i < 3; ++i) doc.builder.AddSpan(5000.0f);
    loadCase = doc.builder.AddLoadCase("Q", 3);
    // The tests count undo steps, so the building of the beam must not be among them.
    doc.GetUndoList()->Clear();
  }
  // Adds a load at distance 500 and empties the undo list again. Several loads can therefore be
  // added in a row, and the first step counted afterwards is the dialog's.
  CEnkLastKBRec* AddLoad(int kind, int span, float q1, float q2 = 0) {
    CEnkLastKBRec* load = CBeamBuilder::AddLoad(loadCase, kind, doc.builder.Span(span), 500.0f,
                                                kind == BEAM_LOAD_TRAPEZOID ? 2000.0f : 0.0f, q1, q2);
    doc.GetUndoList()->Clear();
    return load;
  }
  static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
  CTvxUndoList* Undo() const { return doc.GetUndoList(); }

  BeamDocument doc;
  CLastKBRec* loadCase = nullptr;
};

TEST_F(PropertyDialogs, SeveralSelectedLoadsAreWrittenInOneActionThatUndoRestores) {
  std::vector<CTvxRecord*> loads = {AddLoad(BEAM_LOAD_UNIFORM, 0, 10.0f), AddLoad(BEAM_LOAD_UNIFORM, 1, 20.0f),
                                    AddLoad(BEAM_LOAD_TRAPEZOID, 2, 30.0f, 40.0f)};
  DialogScript script([&](CDialog& d) {
    // Several loads: type, span and distance are the edited load's own.
    EXPECT_FALSE(Enabled(d, IDC_BEAM_LOAD_TYPE));
    EXPECT_FALSE(Enabled(d, IDC_BEAM_LOAD_SPAN));
    EXPECT_FALSE(Enabled(d, IDC_BEAM_LOAD_DISTANCE));
    EXPECT_TRUE(Enabled(d, IDC_BEAM_LOAD_INTENSITY1));
    // Typed with a decimal comma; it must arrive as 12.5 in all three loads.
    d.SetDlgItemText(IDC_BEAM_LOAD_INTENSITY1, "12,5");
    return beamdlg::PressOkElseCancel(d);
  });
  // Taken inside the callback, because the action is closed again by the time
  // BeamRunPropertyDialog returns and could no longer be seen.
  bool actionOpenForCopies = false;
  // The figure's copies to the other selected loads.
  auto copy = [&] {
    actionOpenForCopies = Undo()->GetCurrentAction() != nullptr && Undo()->IsLocked();
    // The dialog has already written the first load when the callback runs, so the new value is
    // read from the record and handed to the other two.
    const float q1 = loads[0]->GetFloat(CEnkLastTvxRec::colValue1);
    for (CTvxRecord* other : {loads[1], loads[2]}) other->SetFloat(q1, 0x103800, nullptr, CEnkLastTvxRec::colValue1);
  };
  ASSERT_TRUE(BeamRunPropertyDialog(loads[0], true, copy));
  EXPECT_TRUE(actionOpenForCopies);
  EXPECT_TRUE(doc.UndoIsIdle());
  for (CTvxRecord* load : loads) EXPECT_FLOAT_EQ(load->GetFloat(CEnkLastTvxRec::colValue1), 12.5f);
  ASSERT_EQ(Undo()->GetUndoCount(), 1);
  EXPECT_EQ(Undo()->GetUndoNameId(), IDS_TVX_ACTION_PROPERTIES);
  Undo()->Undo();
  // The intensities the loads were added with, in the order of the list. One Undo has to bring
  // back all three, which shows that the copies joined the dialog's action instead of making steps
  // of their own.
  const float before[] = {10.0f, 20.0f, 30.0f};
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(loads[i]->GetFloat(CEnkLastTvxRec::colValue1), before[i]);
}

TEST_F(PropertyDialogs, TheDialogOfASelectionClosesItsActionWhenTheCallerDoesNot) {
  CEnkLastKBRec* load = AddLoad(BEAM_LOAD_UNIFORM, 0, 10.0f);
  {
    // The dialog is run directly, without BeamRunPropertyDialog to finish the action. The inner
    // block destroys the dialog before the undo list is checked, so the action must be closed by
    // then at the latest.
    CEnkLastKBProp dialog(load, true);
    DialogScript script([](CDialog& d) {
      d.SetDlgItemText(IDC_BEAM_LOAD_INTENSITY1, "11");
      return beamdlg::PressOkElseCancel(d);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_TRUE(doc.UndoIsIdle());
  EXPECT_EQ(Undo()->GetUndoCount(), 1);
}

TEST_F(PropertyDialogs, ARefusedValueThenCancelLeavesTheLoadAndNoActionOrLock) {
  CEnkLastKBRec* load = AddLoad(BEAM_LOAD_POINT, 0, 10.0f);
  tvxtest::ScriptedMessageBox boxes;
  // The box is queued in advance, and Pending() being 0 afterwards proves that it was really
  // shown.
  boxes.Expect();  // "abc" is no number
  CEnkLastKBProp dialog(load, false);
  DialogScript script([](CDialog& d) {
    // Span and distance are valid on their own and only the intensity is refused. The checks below
    // thus show that no accepted field is written ahead of the refused one.
    d.SetDlgItemText(IDC_BEAM_LOAD_SPAN, "2");
    d.SetDlgItemText(IDC_BEAM_LOAD_DISTANCE, "800");
    d.SetDlgItemText(IDC_BEAM_LOAD_INTENSITY1, "abc");
    return beamdlg::PressOkElseCancel(d);
  });
  // The refused OK leaves the dialog open, so PressOkElseCancel goes on to Cancel and that becomes
  // the result.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(load->GetPtr(CEnkLastTvxRec::colMember), doc.builder.Span(0));
  EXPECT_FLOAT_EQ(load->GetFloat(CEnkLastTvxRec::colX1), 500.0f);
  EXPECT_FLOAT_EQ(load->GetFloat(CEnkLastTvxRec::colValue1), 10.0f);
  // The dialog object still exists here, so it is Cancel and not the destructor that must have
  // closed the action.
  EXPECT_FALSE(dialog.IsUndoActionOpen());
  EXPECT_TRUE(doc.UndoIsIdle());
  EXPECT_FALSE(Undo()->CanUndo());
}

TEST_F(PropertyDialogs, TheSpanNumberIsKeptWithinTheSpans) {
  struct Case {
    const char* typed;
    int span;
  };
  // A number above the range goes to the last span and one below it to the first: "9" gives index
  // 2 and "0" gives index 0. "2" is within the range and becomes index 1.
  const Case cases[] = {{"9", 2}, {"0", 0}, {"2", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each round uses a fresh load on the first span, which is why the field has to open with "1".
    CEnkLastKBRec* load = AddLoad(BEAM_LOAD_UNIFORM, 0, 10.0f);
    CEnkLastKBProp dialog(load, false);
    DialogScript script([&](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(IDC_BEAM_LOAD_SPAN), "1");
      d.SetDlgItemText(IDC_BEAM_LOAD_SPAN, c.typed);
      return beamdlg::PressOkElseCancel(d);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(load->GetPtr(CEnkLastTvxRec::colMember), doc.builder.Span(c.span));
  }
}

TEST_F(PropertyDialogs, APointLoadGetsItsSecondIntensityZeroed) {
  // The load starts with a second intensity of 7, which a point load has no use for. The dialog
  // types 3 in that field, yet 0 must be stored, so neither the old nor the typed value may
  // survive. Undo then has to bring back the 7.
  CEnkLastKBRec* load = AddLoad(BEAM_LOAD_POINT, 0, 10.0f, 7.0f);
  CEnkLastKBProp dialog(load, false);
  DialogScript script([&](CDialog& d) {
    d.SetDlgItemText(IDC_BEAM_LOAD_SPAN, "3");
    d.SetDlgItemText(IDC_BEAM_LOAD_DISTANCE, "1500");
    d.SetDlgItemText(IDC_BEAM_LOAD_INTENSITY1, "25");
    d.SetDlgItemText(IDC_BEAM_LOAD_INTENSITY2, "3");
    return beamdlg::PressOkElseCancel(d);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(load->GetPtr(CEnkLastTvxRec::colMember), doc.builder.Span(2));
  EXPECT_FLOAT_EQ(load->GetFloat(CEnkLastTvxRec::colX1), 1500.0f);
  EXPECT_FLOAT_EQ(load->GetFloat(CEnkLastTvxRec::colValue1), 25.0f);
  EXPECT_FLOAT_EQ(load->GetFloat(CEnkLastTvxRec::colValue2), 0.0f);
  EXPECT_TRUE(doc.UndoIsIdle());
  ASSERT_EQ(Undo()->GetUndoCount(), 1);
  Undo()->Undo();
  EXPECT_EQ(load->GetPtr(CEnkLastTvxRec::colMember), doc.builder.Span(0));
  EXPECT_FLOAT_EQ(load->GetFloat(CEnkLastTvxRec::colValue2), 7.0f);
}

TEST_F(PropertyDialogs, OnlyAnEndSupportGetsAnEditableEccentricity) {
  struct Case {
    int support, type;
    bool below, above, width, eccentricity;
  };
  // The columns below and above open by the support type alone, and the width opens for every type
  // here but the cantilever. Eccentricity also depends on the place: with columns on both sides it
  // is open at support 0 but closed at support 2, which is an inner one.
  const Case cases[] = {
      {0, BEAM_SUPPORT_CANTILEVER, false, false, false, false},
      {0, BEAM_SUPPORT_FREE, false, false, true, true},
      {3, BEAM_SUPPORT_CLAMPED, false, false, true, true},
      {1, BEAM_SUPPORT_FREE, false, false, true, false},
      {1, BEAM_SUPPORT_COLUMN_BELOW, true, false, true, false},
      {2, BEAM_SUPPORT_COLUMN_ABOVE, false, true, true, false},
      {2, BEAM_SUPPORT_COLUMNS, true, true, true, false},
      {0, BEAM_SUPPORT_COLUMNS, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "support " << c.support << " type " << c.type);
    CKnuteOpplKBElem* support = doc.builder.Support(c.support);
    // The type is set on the record before the dialog is made, so the fields are checked as they
    // open, with no choice made in the dialog.
    support->StoreInt(c.type, CKnuteOpplKBElem::colType);
    // Each case is shown for one support and again for several; in the second round all four
    // fields must be closed whatever the table says.
    for (bool multiple : {false, true}) {
      CKnuteOpplKBProp dialog(support, multiple);
      DialogScript script([&](CDialog& d) {
        // Several supports share only the type.
        EXPECT_EQ(Enabled(d, IDC_BEAM_SUPPORT_COLUMN_BELOW), c.below && !multiple);
        EXPECT_EQ(Enabled(d, IDC_BEAM_SUPPORT_COLUMN_ABOVE), c.above && !multiple);
        EXPECT_EQ(Enabled(d, IDC_BEAM_SUPPORT_WIDTH), c.width && !multiple);
        EXPECT_EQ(Enabled(d, IDC_BEAM_SUPPORT_ECCENTRICITY), c.eccentricity && !multiple);
        return IDCANCEL;
      });
      dialog.DoModal();
    }
  }
}

TEST_F(PropertyDialogs, ASupportTakesItsTypeWidthAndColumnsInOneStep) {
  CSoylOpplTvxElem* column = doc.builder.AddColumnBelow(1, "S1", 3000.0f, 6.75e8f, 20000.0f, 1.0f);
  CKnuteOpplKBElem* support = doc.builder.Support(1);
  // Column S1 stays available but the support no longer refers to it. The dialog has to make the
  // link itself, and Undo has an empty link to return to.
  support->StorePtr(nullptr, CKnuteOpplKBElem::colColumnBelow);
  support->StoreInt(BEAM_SUPPORT_FREE, CKnuteOpplKBElem::colType);
  doc.GetUndoList()->Clear();
  CKnuteOpplKBProp dialog(support, false);
  DialogScript script([&](CDialog& d) {
    CControlWnd* type = d.GetControl(IDC_BEAM_SUPPORT_TYPE);
    type->SetCurSel(2);  // "Søyle under"
    // Tells the dialog of the new selection as a user's choice would. The column field must open
    // on it before a column is picked there.
    type->Notify(CBN_SELCHANGE);
    EXPECT_TRUE(Enabled(d, IDC_BEAM_SUPPORT_COLUMN_BELOW));
    d.GetControl(IDC_BEAM_SUPPORT_COLUMN_BELOW)->SetCurSel(1);  // "S1" after the empty item
    d.SetDlgItemText(IDC_BEAM_SUPPORT_WIDTH, "400");
    return beamdlg::PressOkElseCancel(d);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(support->GetInt(CKnuteOpplKBElem::colType), BEAM_SUPPORT_COLUMN_BELOW);
  EXPECT_EQ(support->GetPtr(CKnuteOpplKBElem::colColumnBelow), column);
  EXPECT_FLOAT_EQ(support->GetFloat(CKnuteOpplKBElem::colWidth), 400.0f);
  ASSERT_EQ(Undo()->GetUndoCount(), 1);
  Undo()->Undo();
  EXPECT_EQ(support->GetInt(CKnuteOpplKBElem::colType), BEAM_SUPPORT_FREE);
  EXPECT_EQ(support->GetPtr(CKnuteOpplKBElem::colColumnBelow), nullptr);
}

TEST_F(PropertyDialogs, ASpanTakesLengthAndSectionInOneStep) {
  CTvxRecord* span = doc.builder.Span(1);
  CTvxRecord* sectionB = doc.run->GetGeometries()->GetRecord(1);
  DialogScript script([&](CDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(IDC_BEAM_SPAN_SECTION), "A");
    d.SetDlgItemText(IDC_BEAM_SPAN_LENGTH, "7200");
    // Item 1 is "A", so an item's position is one above the section's index in the geometry list:
    // item 2 is record 1.
    d.GetControl(IDC_BEAM_SPAN_SECTION)->SetCurSel(2);  // "B"
    return beamdlg::PressOkElseCancel(d);
  });
  // Set only if the copy callback is called, which must not happen when a single object is edited.
  bool copied = false;
  ASSERT_TRUE(BeamRunPropertyDialog(span, false, [&] { copied = true; }));
  // One span: there is nothing to copy.
  EXPECT_FALSE(copied);
  EXPECT_FLOAT_EQ(span->GetFloat(CStavTvxElem::colLength), 7200.0f);
  EXPECT_EQ(CStavTvxProp::SectionOf(span), sectionB);
  EXPECT_TRUE(doc.UndoIsIdle());
  ASSERT_EQ(Undo()->GetUndoCount(), 1);
  // A single Undo must restore both the length and the section.
  Undo()->Undo();
  EXPECT_FLOAT_EQ(span->GetFloat(CStavTvxElem::colLength), 5000.0f);
  EXPECT_EQ(CStavTvxProp::SectionOf(span), doc.run->GetGeometries()->GetRecord(0));
}

TEST_F(PropertyDialogs, TheSectionTypeDialogOffersWhatTheModelHas) {
  struct Case {
    int model;
    std::vector<bool> enabled;  // Dekke, rectangle, T, polygon, general
    int choose;                 // radio index chosen
    int pendingType;
  };
  // The stored type is not the radio index: the T section is button 2 and gives 6, the slab is
  // button 0 and gives 3, and the general section is button 4 and gives 0.
  const Case cases[] = {
      {BEAM_MODEL_STATICS, {false, false, false, false, true}, 4, 0},
      {BEAM_MODEL_CONCRETE_BEAM, {false, true, true, true, false}, 2, 6},
      {BEAM_MODEL_CONCRETE_SLAB, {true, false, false, false, false}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    doc.run->m_modelType = c.model;
    CTverrGeomKBList* list = doc.run->GetGeometries();
    // A value none of the cases expects. Without it, a dialog that stored nothing could pass,
    // above all in the statics case, where the expected type is 0.
    list->m_nPendingType = -1;
    CVelgGeomDial dialog(5, list);
    DialogScript script([&](CDialog& d) {
      // Adding i to the slab's id relies on the five button ids being consecutive and in the order
      // of the table's flags.
      for (int i = 0; i < 5; ++i) EXPECT_EQ(Enabled(d, IDC_BEAM_SECTION_SLAB + i), c.enabled[i]) << i;
      // The initial type 5 is the rectangle.
      EXPECT_EQ(d.GetControl(IDC_BEAM_SECTION_RECTANGLE)->GetCheck(), BST_CHECKED);
      // The rectangle is marked at the start even where the model closes it. No case chooses it,
      // so its mark is removed to leave one button checked.
      d.GetControl(IDC_BEAM_SECTION_RECTANGLE)->SetCheck(BST_UNCHECKED);
      d.GetControl(IDC_BEAM_SECTION_SLAB + c.choose)->SetCheck(BST_CHECKED);
      return beamdlg::PressOkElseCancel(d);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(list->m_nPendingType, c.pendingType);
  }
}

TEST_F(PropertyDialogs, TheSectionDivisionIsStoredByOkOnly) {
  // The choice is kept in column 0 of the list's first record, as the position of the button in
  // the dialog.
  CTvxRecordList* division = doc.builder.Span(0)->GetList(TEK_LIST_SECTION_DIVISION);
  ASSERT_NE(division, nullptr);
  CTvxRecord* record = division->GetRecord(0);
  // The target is derived from this value so that it always differs from it: 1 leads to 0, while 0
  // or 2 leads to 1. If they were equal, a stored choice and a dropped one would look the same.
  const int before = record->GetInt(0);
  // The other of the first two choices.
  const int target = before == 1 ? 0 : 1;
  const int ids[] = {IDC_BEAM_DIVISION_ALL, IDC_BEAM_DIVISION_EVERY_OTHER, IDC_BEAM_DIVISION_EXTRA};
  // Cancel comes first, while the record still holds the value read above; after the OK round it
  // would hold the target.
  for (bool ok : {false, true}) {
    CKSnittDelKBDial dialog(&doc);
    DialogScript script([&](CDialog& d) {
      for (int i = 0; i < 3; ++i) d.GetControl(ids[i])->SetCheck(i == target ? BST_CHECKED : BST_UNCHECKED);
      if (ok) return beamdlg::PressOkElseCancel(d);
      d.PressButton(IDCANCEL);
      return d.GetResult();
    });
    dialog.DoModal();
    EXPECT_EQ(record->GetInt(0), ok ? target : before) << ok;
    EXPECT_TRUE(doc.UndoIsIdle());
  }
}

}  // namespace

namespace {

TEST_F(PropertyDialogs, ANewLoadTypeReplacesTheLoadAndTheDialogWritesTheNewOne) {
  CEnkLastKBRec* load = AddLoad(BEAM_LOAD_UNIFORM, 0, 10.0f);
  // The list is kept because the type change puts another record in the load's place. After the
  // dialog the load is looked up here and not through the old pointer.
  CTvxRecordList* loads = loadCase->GetLoads();
  CEnkLastKBProp dialog(load, false);
  DialogScript script([&](CDialog& d) {
    // Even load: no distance, no extent, no second intensity.
    EXPECT_FALSE(Enabled(d, IDC_BEAM_LOAD_DISTANCE));
    CControlWnd* type = d.GetControl(IDC_BEAM_LOAD_TYPE);
    type->SetCurSel(BEAM_LOAD_TRAPEZOID);
    // The dialog replaces the load and opens the fields of the new type on this notification, so
    // it must come before the distance, extent and second intensity are filled in.
    type->Notify(CBN_SELCHANGE);
    EXPECT_TRUE(Enabled(d, IDC_BEAM_LOAD_DISTANCE));
    EXPECT_TRUE(Enabled(d, IDC_BEAM_LOAD_EXTENT));
    EXPECT_TRUE(Enabled(d, IDC_BEAM_LOAD_INTENSITY2));
    d.SetDlgItemText(IDC_BEAM_LOAD_DISTANCE, "1000");
    d.SetDlgItemText(IDC_BEAM_LOAD_EXTENT, "2500");
    d.SetDlgItemText(IDC_BEAM_LOAD_INTENSITY1, "4");
    d.SetDlgItemText(IDC_BEAM_LOAD_INTENSITY2, "6");
    return beamdlg::PressOkElseCancel(d);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(loads->GetCount(), 1);
  CTvxRecord* now = loads->GetRecord(0);
  // The dialog must have moved on to the new record, or OK would write the fields to the load that
  // was replaced.
  EXPECT_EQ(dialog.GetRecord(), now);
  EXPECT_EQ(now->GetInt(CEnkLastTvxRec::colType), BEAM_LOAD_TRAPEZOID);
  // The new load takes over the span of the old one; the script never touches the span field.
  EXPECT_EQ(now->GetPtr(CEnkLastTvxRec::colMember), doc.builder.Span(0));
  EXPECT_FLOAT_EQ(now->GetFloat(CEnkLastTvxRec::colX1), 1000.0f);
  EXPECT_FLOAT_EQ(now->GetFloat(CEnkLastTvxRec::colExtent), 2500.0f);
  EXPECT_FLOAT_EQ(now->GetFloat(CEnkLastTvxRec::colValue1), 4.0f);
  EXPECT_FLOAT_EQ(now->GetFloat(CEnkLastTvxRec::colValue2), 6.0f);
  EXPECT_TRUE(doc.UndoIsIdle());
  // Replacing the load and writing its fields must count as one step, so that a single Undo takes
  // back both.
  ASSERT_EQ(Undo()->GetUndoCount(), 1);
  Undo()->Undo();
  // The count must stay at 1, because Undo has to swap the records back and not merely remove the
  // new one. The load is fetched from the list again, as it is the even load with intensity 10
  // that should now be there.
  ASSERT_EQ(loads->GetCount(), 1);
  EXPECT_EQ(loads->GetRecord(0)->GetInt(CEnkLastTvxRec::colType), BEAM_LOAD_UNIFORM);
  EXPECT_FLOAT_EQ(loads->GetRecord(0)->GetFloat(CEnkLastTvxRec::colValue1), 10.0f);
}

}  // namespace
