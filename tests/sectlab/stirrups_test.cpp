// The provided stirrup of beams and columns: every new section has one that
// passes the program's own cover rule, its edits are undoable and saved, the
// shear check of a beam uses it, and a design that replaced the entered bars
// and stirrups is undone by the item it leaves.
#include <cmath>
#include <numbers>

#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section_rows.h"
#include "framework/records/undo.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/bar_lists.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

constexpr DWORD kEdit = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

CBTArmBTvxRec* StirrupOf(CKolmiru1TvxRec* root) {
  CBTArmBoyleRec* stirrups = root->GetStirrups();
  return stirrups ? stirrups->GetStirrup() : nullptr;
}

CBTArmSTvxRec* AddLayer(CBTArmStrekk* list, int count, float diameter, float cover) {
  auto* layer = static_cast<CBTArmSTvxRec*>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
  layer->StoreFloat(diameter, CBTArmSTvxRec::colDiameter);
  layer->StoreFloat(cover, CBTArmSTvxRec::colEdgeDistance);
  layer->StoreInt(count, CBTArmSTvxRec::colCount);
  return layer;
}

void Choose(CKolmiru1TvxRec* root, std::initializer_list<int> checks, int mode) {
  CBetBerRec* choices = root->GetCalcChoices();
  for (int& c : choices->m_checks) c = 0;
  for (int c : checks) choices->m_checks[c] = 1;
  choices->m_mode = mode;
}

using StirrupTest = SectTest;

// Every section with stirrups starts with one: the general data's ø10, its
// outside at the general side cover less the stirrup, which is the material's
// nominal cover (so that the detailing's stirrup-cover rule passes).
TEST_F(StirrupTest, ANewSectionHasOneStirrupAtTheNominalCover) {
  for (int model : {SECT_MODEL_RECT_BEAM, SECT_MODEL_TEE_BEAM, SECT_MODEL_POLYGON_BEAM, SECT_MODEL_RECT_COLUMN,
                    SECT_MODEL_CIRCLE_COLUMN}) {
    SCOPED_TRACE(model);
    auto doc = NewDocument(model);
    CKolmiru1TvxRec* root = doc->Root();
    ASSERT_EQ(root->GetStirrups()->GetCount(), 1);
    CBTArmBTvxRec* stirrup = StirrupOf(root);
    ASSERT_NE(stirrup, nullptr);
    CKGenArmTvxRec* data = root->GetGeneralReinforcement();
    EXPECT_FLOAT_EQ(stirrup->m_diameter, 10);
    EXPECT_FLOAT_EQ(stirrup->m_cover + stirrup->m_diameter, data->m_sideCover);
    EXPECT_GE(stirrup->m_cover, root->GetMaterial()->GetNominalCover());
  }
  for (int model : {SECT_MODEL_SLAB, SECT_MODEL_DOUBLE_WALL, SECT_MODEL_SINGLE_WALL}) {
    auto doc = NewDocument(model);
    EXPECT_EQ(doc->Root()->GetStirrups(), nullptr) << model;
  }
}

// A typed spacing is one undoable edit that marks the document changed, and
// it is saved with the document.
TEST_F(StirrupTest, ABeamsStirrupEditIsUndoableAndSaved) {
  auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
  doc->SetModifiedFlag(false);
  CBTArmBTvxRec* stirrup = StirrupOf(doc->Root());
  ASSERT_NE(stirrup, nullptr);
  const float before = stirrup->m_spacing;
  {
    CTvxUndoActionScope action(doc->GetUndoList(), 0);
    ASSERT_TRUE(stirrup->SetFloat(150, kEdit, nullptr, CBTArmBTvxRec::colSpacing));
  }
  EXPECT_FLOAT_EQ(stirrup->m_spacing, 150);
  EXPECT_TRUE(doc->IsModified());
  doc->GetUndoList()->Undo();
  EXPECT_FLOAT_EQ(stirrup->m_spacing, before);
  doc->GetUndoList()->Redo();
  EXPECT_FLOAT_EQ(stirrup->m_spacing, 150);

  auto opened = SaveAndOpen(*doc);
  CBTArmBTvxRec* read = StirrupOf(opened->Root());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(opened->Root()->GetStirrups()->GetCount(), 1);
  EXPECT_FLOAT_EQ(read->m_spacing, 150);
  EXPECT_FLOAT_EQ(read->m_diameter, 10);
}

// A beam file saved without a stirrup gets one when it is opened, so that
// the stirrup fields have a record to edit.
TEST_F(StirrupTest, ABeamSavedWithoutAStirrupGetsOneWhenOpened) {
  auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
  doc->Root()->GetStirrups()->RemoveAll(0, nullptr);
  auto opened = SaveAndOpen(*doc);
  ASSERT_NE(StirrupOf(opened->Root()), nullptr);
  EXPECT_FLOAT_EQ(StirrupOf(opened->Root())->m_diameter, 10);
}

// A 300 x 600 beam of C25/30 with 4 ø20 at a cover of 50 mm (d = 540 mm) and
// two-legged ø10 stirrups at 150 mm, VEd,red = 120 kN, cot theta 1 (the
// row's default), EN 1992-1-1 (6.8): Asw = 2 x pi/4 x 10² = 157.1 mm²,
// z = 0.9 d = 486 mm, fywd = 500 / 1.15 = 434.8 MPa:
// VRd,s = 157.1 / 150 x 486 x 434.8 x 1 = 221.3 kN, VEd / VRd,s = 0.542.
// Without its stirrup the check took VRd,s = 0.
TEST_F(StirrupTest, TheShearCheckOfABeamUsesItsStirrups) {
  auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CKolmiru1TvxRec* root = doc->Root();
  AddLayer(root->GetTensionBars(0), 4, 20, 50);
  CBTArmBTvxRec* stirrup = StirrupOf(root);
  ASSERT_NE(stirrup, nullptr);
  stirrup->StoreFloat(10, CBTArmBTvxRec::colDiameter);
  stirrup->StoreFloat(150, CBTArmBTvxRec::colSpacing);
  CTvxRecord* row = CTvxRecordList::GetAt(root->GetCapacitySections()->Append(nullptr, 0, nullptr));
  row->StoreFloat(-100, CTKapBDSnittRec::colMoment);
  row->StoreFloat(120, CTKapBDSnittRec::colShiftShear);
  row->StoreFloat(120, CTKapBDSnittRec::colStrutShear);
  row->StoreFloat(120, CTKapBDSnittRec::colShear);
  Choose(root, {CBetBerRec::colCapacity}, 1);
  ASSERT_EQ(SectRunCalculation(*root), SECT_RESULT_CAPACITY);
  CTvxRecord* result = row->GetPtr(CTKapBDSnittRec::colResult);
  ASSERT_NE(result, nullptr);
  const double asw = 2 * std::numbers::pi / 4 * 100, vrds = asw / 150 * 0.9 * 540 * 500 / 1.15 / 1000;
  EXPECT_NEAR(vrds, 221.3, 0.05);
  EXPECT_NEAR(result->GetFloat(BET_KAP_VRDS), vrds, 0.01 * vrds);
  EXPECT_NEAR(result->GetFloat(BET_KAP_SHEAR_UTILISATION), 120 / vrds, 0.01);
}

// A beam with bars on its tension face only can be checked; the compression
// face may stay bare. A double wall still needs both faces.
TEST_F(StirrupTest, ABeamWithBarsOnOneFaceCanBeChecked) {
  for (int face : {0, 1}) {
    auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
    CKolmiru1TvxRec* root = doc->Root();
    EXPECT_FALSE(root->HasTensionBars());
    AddLayer(root->GetTensionBars(face), 4, 20, 50);
    EXPECT_TRUE(root->HasTensionBars()) << face;
    EXPECT_TRUE(root->HasEnteredBars());
  }
  auto wall = NewDocument(SECT_MODEL_DOUBLE_WALL);
  AddLayer(wall->Root()->GetTensionBars(0), 1, 12, 30);
  EXPECT_FALSE(wall->Root()->HasTensionBars());
  EXPECT_TRUE(wall->Root()->HasEnteredBars());
}

// The undo item of a design puts the entered bars and stirrup back as one
// action, and its redo brings the designed ones again.
TEST_F(StirrupTest, UndoingADesignPutsTheEnteredBarsBack) {
  auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CKolmiru1TvxRec* root = doc->Root();
  AddLayer(root->GetTensionBars(0), 2, 12, 50);
  StirrupOf(root)->StoreFloat(250, CBTArmBTvxRec::colSpacing);
  CTvxRecord* row = CTvxRecordList::GetAt(root->GetCapacitySections()->Append(nullptr, 0, nullptr));
  row->StoreFloat(-300, CTKapBDSnittRec::colMoment);
  row->StoreFloat(250, CTKapBDSnittRec::colShear);
  Choose(root, {CBetBerRec::colCapacity}, 0);

  CTvxUndoList* undo = doc->GetUndoList();
  auto action = std::make_unique<CTvxUndoAction>(doc.get(), 0);
  action->AddItem(new CSectEnteredBarsItem(*root));
  {
    CTvxUndoLock lock(undo);
    CTvxUndoSuppression quiet(undo);
    ASSERT_NE(SectRunCalculation(*root) & SECT_RESULT_DESIGN, 0);
    undo->PushAction(action.release());
  }
  const float designedArea = root->GetTensionBars(0)->GetTotalAnchoredArea();
  const float designedSpacing = StirrupOf(root)->m_spacing;
  ASSERT_GT(designedArea, 226.2f * 4) << "300 kNm needs far more than 2 ø12";
  ASSERT_LT(designedSpacing, 250.0f);
  ASSERT_EQ(undo->GetUndoCount(), 1);

  undo->Undo();
  ASSERT_EQ(root->GetTensionBars(0)->GetCount(), 1);
  auto* layer = DynamicDowncast<CBTArmSTvxRec>(root->GetTensionBars(0)->GetRecord(0));
  EXPECT_EQ(layer->m_count, 2);
  EXPECT_FLOAT_EQ(layer->m_diameter, 12);
  EXPECT_FLOAT_EQ(StirrupOf(root)->m_spacing, 250);
  EXPECT_EQ(root->GetTensionBars(1)->GetCount(), 0);

  undo->Redo();
  EXPECT_FLOAT_EQ(root->GetTensionBars(0)->GetTotalAnchoredArea(), designedArea);
  EXPECT_FLOAT_EQ(StirrupOf(root)->m_spacing, designedSpacing);
}

}  // namespace
}  // namespace secttest
