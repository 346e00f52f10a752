// The root record of a sectlab document: the classes each element type is
// built with, a document of each type saved and opened again, the model
// change that rebuilds the document, the annex and the input check.
#include "engine/concrete/section.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "programs/sectlab/model/bar_lists.h"
#include "programs/sectlab/model/sect_geometry.h"
#include "programs/sectlab/model/sect_materials.h"
#include "programs/sectlab/model/sect_records.h"
#include "programs/sectlab/model/wall_members.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

// Checks which parts a document's root record holds for each element type, and that they stay
// consistent when the document is saved and reopened, changed to another type or given another
// annex. The kModels table lists the expected class of each part, and ExpectBuiltFor holds a root
// against one row of it, links between the parts included. That helper runs on new documents, on
// copies read back from a save and on a root whose type SetModelType changed in place. The other
// tests drive the root directly for its annex, minimum values, tension bars and input check. Each
// test makes its own documents, so none depends on another's order.
struct ModelCase {
  int model;
  const CRuntimeClass* geometry;
  const CRuntimeClass* member;
  const CRuntimeClass* section;
  // Expected in a document created with this type; after a model change the material may still be
  // that of the earlier type.
  const CRuntimeClass* material;
  // Class of the list at index 0. Index 1, the other face of a double wall, is not covered by the
  // table.
  const CRuntimeClass* barList;
  const CRuntimeClass* generalData;
  // Whether the root has a stirrup object at all: false for the slab and both walls, where
  // GetStirrups must return null.
  bool stirrups;
};

// The model change test picks rows by position, [4] for model 9 and [0] for model 3, so a row
// inserted or moved here must be followed there.
const ModelCase kModels[] = {
    {3, RUNTIME_CLASS(CBDekkTGB1Rec), RUNTIME_CLASS(CBDekStav), RUNTIME_CLASS(CBDekkeTverr),
     RUNTIME_CLASS(CBMatBjelkeEuroRec), RUNTIME_CLASS(CBTArmDekkeList), RUNTIME_CLASS(CKGenArmB1Rec), false},
    {5, RUNTIME_CLASS(CBRBjeTGB1Rec), RUNTIME_CLASS(CBRBjeStav), RUNTIME_CLASS(CBRBjeTverr),
     RUNTIME_CLASS(CBMatBjelkeEuroRec), RUNTIME_CLASS(CBTArmBjelkeList), RUNTIME_CLASS(CKGenArmB1Rec), true},
    {6, RUNTIME_CLASS(CBTBjeTGB1Rec), RUNTIME_CLASS(CBTBjeStav), RUNTIME_CLASS(CBTBjeTverr),
     RUNTIME_CLASS(CBMatBjelkeEuroRec), RUNTIME_CLASS(CBTArmBjelkeList), RUNTIME_CLASS(CKGenArmTBjeB1Rec), true},
    {7, RUNTIME_CLASS(CBVBjeTGB1Rec), RUNTIME_CLASS(CBVBjeStav), RUNTIME_CLASS(CBVBjeTverr),
     RUNTIME_CLASS(CBMatBjelkeEuroRec), RUNTIME_CLASS(CBTArmBjelkeList), RUNTIME_CLASS(CKGenArmB1Rec), true},
    {9, RUNTIME_CLASS(CBRSoyTGB1Rec), RUNTIME_CLASS(CBRSoyStav), RUNTIME_CLASS(CBRSoylTverr),
     RUNTIME_CLASS(CBMatSoyleEuroRec), RUNTIME_CLASS(CBTArmRSoylList), RUNTIME_CLASS(CKGenArmB1Rec), true},
    {10, RUNTIME_CLASS(CBSSoyTGB1Rec), RUNTIME_CLASS(CBSSoyStav), RUNTIME_CLASS(CBSSoylTverr),
     RUNTIME_CLASS(CBMatSoyleEuroRec), RUNTIME_CLASS(CBTArmSSoylList), RUNTIME_CLASS(CKGenArmB1Rec), true},
    {13, RUNTIME_CLASS(CBDVegTGB1Rec), RUNTIME_CLASS(CBVeggDobbelStav), RUNTIME_CLASS(CBVeggDobbelTverr),
     RUNTIME_CLASS(CBMatSoyleEuroRec), RUNTIME_CLASS(CBTArmDVeggList), RUNTIME_CLASS(CKGenArmB1Rec), false},
    {14, RUNTIME_CLASS(CBEVegTGB1Rec), RUNTIME_CLASS(CBVeggEnkelStav), RUNTIME_CLASS(CBVeggEnkelTverr),
     RUNTIME_CLASS(CBMatSoyleEuroRec), RUNTIME_CLASS(CBTArmEVeggList), RUNTIME_CLASS(CKGenArmB1Rec), false},
};

// Demands the exact class. IsKindOf would also accept a class derived from the expected one and so
// miss a wrong choice between related classes. A null object gives false rather than a crash.
bool IsA(CObject* object, const CRuntimeClass* cls) { return object && object->GetRuntimeClass() == cls; }

// Pass newMaterial = false after a model change: a rectangular beam turned into a column keeps its
// CBMatBjelkeEuroRec, while row 9 names CBMatSoyleEuroRec. The ASSERTs return from this helper
// only; the calling test runs on.
void ExpectBuiltFor(CKolmiru1TvxRec* root, const ModelCase& c, bool newMaterial = true) {
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetModelType(), c.model);
  EXPECT_TRUE(IsA(root->GetGeometry(), c.geometry));
  EXPECT_TRUE(IsA(root->GetMember(), c.member));
  EXPECT_TRUE(IsA(root->GetSection(), c.section));
  // A model change keeps the material the document has.
  if (newMaterial) {
    EXPECT_TRUE(IsA(root->GetMaterial(), c.material));
  }
  EXPECT_TRUE(IsA(root->GetGeneralReinforcement(), c.generalData));
  EXPECT_TRUE(IsA(root->GetTensionBars(0), c.barList));
  EXPECT_EQ(root->GetStirrups() != nullptr, c.stirrups);
  ASSERT_NE(root->GetCalcChoices(), nullptr);
  EXPECT_NE(root->GetReportContents(), nullptr);
  EXPECT_NE(root->GetRequirementsList(), nullptr);
  // The member points at the material, the section at the geometry.
  EXPECT_EQ(root->GetMember()->GetPtr(CStavTvxElem::colMaterial), root->GetMaterial());
  // Compares identity, not values: a section left pointing at a replaced geometry would fail here
  // even if the dimensions agreed.
  EXPECT_EQ(root->GetSection()->GetGeometry(), root->GetGeometry());
  // The slab kind of the general data: slabs and walls.
  EXPECT_EQ(root->GetGeneralReinforcement()->IsSlab(), SectIsSlabOrWall(c.model));
}

using ModelTest = SectTest;

TEST_F(ModelTest, EachElementTypeIsBuiltWithItsClassesAndReadsBackWhole) {
  for (const ModelCase& c : kModels) {
    SCOPED_TRACE(c.model);
    auto doc = NewDocument(c.model);
    ExpectBuiltFor(doc->Root(), c);
    // Something of each kind to come back.
    doc->Root()->GetGeometry()->SetFloat(450.0f, TVX_SET_VALIDATE_AFTER, nullptr, 10);
    CBTArmStrekk* bars = doc->Root()->GetTensionBars(0);
    // Append returns a position, which GetAt turns into the record. The cast is unchecked, so it
    // relies on the bar lists of all eight types making records of this class or one derived from
    // it.
    auto* layer = static_cast<CBTArmSTvxRec*>(CTvxRecordList::GetAt(bars->Append(nullptr, 0, nullptr)));
    layer->StoreFloat(20.0f, CBTArmSTvxRec::colDiameter);
    layer->StoreInt(3, CBTArmSTvxRec::colCount);

    // The full class check is repeated on the copy, so the reader must choose the same classes and
    // restore the links between the parts, not just the numbers.
    auto opened = SaveAndOpen(*doc);
    ExpectBuiltFor(opened->Root(), c);
    EXPECT_EQ(opened->GetModuleId(), SECT_MODULE_ID);
    EXPECT_FLOAT_EQ(opened->Root()->GetGeometry()->GetFloat(10), 450.0f);
    CBTArmStrekk* read = opened->Root()->GetTensionBars(0);
    // Must stop the test when the count is wrong, since the next lines read record 0.
    ASSERT_EQ(read->GetCount(), 1);
    EXPECT_FLOAT_EQ(read->GetRecord(0)->GetFloat(CBTArmSTvxRec::colDiameter), 20.0f);
    EXPECT_EQ(read->GetRecord(0)->GetInt(CBTArmSTvxRec::colCount), 3);
  }
}

// Traces three choices through 5 to 9 to 3. Torsion starts on and is cleared by the column; N-M
// and stiffness, ticked by hand, survive the column and are cleared by the slab. The choices
// pointer is fetched once and used throughout, so the test also relies on SetModelType keeping
// that record, whereas geometry, member and section are fetched anew from the root.
TEST_F(ModelTest, AModelChangeRebuildsTheDocumentAndResetsTheChoicesOfTheType) {
  auto doc = NewDocument(5);
  CKolmiru1TvxRec* root = doc->Root();
  CBMatEuroRec* material = root->GetMaterial();
  CBetBerRec* choices = root->GetCalcChoices();
  EXPECT_TRUE(choices->m_checks[CBetBerRec::colTorsion]);
  EXPECT_FALSE(choices->m_checks[CBetBerRec::colNMDiagram]);
  // Choices a beam has not cleared at the start; the user ticks N-M and stiffness.
  choices->m_checks[CBetBerRec::colNMDiagram] = choices->m_checks[CBetBerRec::colStiffness] = 1;

  root->SetModelType(9);
  ExpectBuiltFor(root, kModels[4], false);
  EXPECT_EQ(root->GetMaterial(), material) << "the material stays";
  EXPECT_FALSE(choices->m_checks[CBetBerRec::colTorsion]);
  EXPECT_TRUE(choices->m_checks[CBetBerRec::colNMDiagram]);
  EXPECT_TRUE(choices->m_checks[CBetBerRec::colStiffness]);
  EXPECT_FALSE(root->GetGeneralReinforcement()->IsSlab());
  // The general data takes the new type's diameters: 10 mm stirrups for the column, then 12 mm
  // bottom bars and no stirrups for the slab.
  EXPECT_FLOAT_EQ(root->GetGeneralReinforcement()->m_stirrupDiameter, 10.0f);

  root->SetModelType(3);
  ExpectBuiltFor(root, kModels[0], false);
  EXPECT_FALSE(choices->m_checks[CBetBerRec::colNMDiagram]);
  EXPECT_FALSE(choices->m_checks[CBetBerRec::colStiffness]);
  EXPECT_TRUE(root->GetGeneralReinforcement()->IsSlab());
  EXPECT_FLOAT_EQ(root->GetGeneralReinforcement()->m_bottomDiameter, 12.0f);
  EXPECT_FLOAT_EQ(root->GetGeneralReinforcement()->m_stirrupDiameter, 0.0f);
  // After two changes the member must hold just the current section, with none left over from the
  // beam or the column.
  EXPECT_EQ(root->GetMember()->GetSections()->GetCount(), 1) << "one section engine";
}

TEST_F(ModelTest, TheAnnexNamesItsStandardAndWarnsOnlyForTheRecommendedValues) {
  const struct {
    int annex;
    const char* name;
    bool warning;
    const char* cover;  // the printed cover's name of the standard
  } cases[] = {{0, "EN", true, "Eurocode EN 1992 uten nasjonale tillegg"},
               {1, "NS-EN", false, "Norsk Standard NS-EN 1992 med norsk nasjonalt tillegg NA:2008"},
               {2, "SS-EN", false, "Svensk Standard SS-EN 1992 med svensk nasjonalt tillegg NA:2007"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.annex);
    auto doc = NewDocument(5, c.annex);
    EXPECT_EQ(doc->Root()->GetStandardName(), c.name);
    std::string cover;
    doc->Root()->GetNormDisplayName(cover);
    EXPECT_EQ(cover, c.cover);
    EXPECT_EQ(!doc->Root()->GetStandardWarning().empty(), c.warning);
    // The material computes with the Norwegian annex only for annex 1.
    EXPECT_EQ(doc->Root()->GetMaterial()->m_annex, c.annex == 1 ? 1 : c.annex);
    // The annex has to be stored with the document: a reader falling back to one default could
    // match only one of the three cases.
    auto opened = SaveAndOpen(*doc);
    EXPECT_EQ(opened->Root()->GetNationalAnnex(), c.annex);
    EXPECT_EQ(opened->Root()->GetStandardName(), c.name);
  }
}

// A new column's minimum values are those of its annex, as an opened copy's are.
TEST_F(ModelTest, ANewColumnsMinimumValuesFollowItsAnnex) {
  for (int annex : {0, 1}) {
    SCOPED_TRACE(annex);
    auto doc = NewDocument(9, annex);
    CBetTGTvxRec* geometry = doc->Root()->GetGeometry();
    CTvxRecord* minimum = geometry->GetList(BET_LIST_COLUMN_MIN_DATA)->GetRecord(0);
    ASSERT_NE(minimum, nullptr);
    // The expected maximum comes from the material's own formula for this annex and the geometry's
    // area, so no number is fixed here.
    const float asMax = doc->Root()->GetMaterial()->GetAsMaxColumn(geometry->GetArea());
    // Without this, a zero on both sides would pass as agreement.
    EXPECT_GT(asMax, 0);
    EXPECT_FLOAT_EQ(minimum->GetFloat(CMinArmRektSoyleEURec::colAsMax), asMax);
    auto opened = SaveAndOpen(*doc);
    CTvxRecord* read = opened->Root()->GetGeometry()->GetList(BET_LIST_COLUMN_MIN_DATA)->GetRecord(0);
    // Compared with the value from before the save, so a reader that computed with another annex
    // would show up.
    EXPECT_FLOAT_EQ(read->GetFloat(CMinArmRektSoyleEURec::colAsMax), asMax);
  }
}

// An edit of the annex reaches the material, and so does its undo.
TEST_F(ModelTest, TheMaterialFollowsAnEditedAnnexAndItsUndo) {
  auto doc = NewDocument(5);
  CKolmiru1TvxRec* root = doc->Root();
  CBMatEuroRec* material = root->GetMaterial();
  // The default annex of NewDocument must be 1, or the edit to 0 below would prove nothing.
  ASSERT_EQ(material->m_annex, 1);
  {
    // The inner block ends the scope before Undo is called, so the edit is a completed action by
    // then.
    CTvxUndoActionScope action(doc->GetUndoList(), 0);
    root->SetNationalAnnex(0, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL);
  }
  EXPECT_EQ(root->GetNationalAnnex(), 0);
  EXPECT_EQ(material->m_annex, 0);
  // Undo and Redo act on the root's annex, yet the same material record has to follow each time:
  // 1, 0, 1, 0.
  doc->GetUndoList()->Undo();
  EXPECT_EQ(root->GetNationalAnnex(), 1);
  EXPECT_EQ(material->m_annex, 1);
  doc->GetUndoList()->Redo();
  EXPECT_EQ(material->m_annex, 0);
}

TEST_F(ModelTest, TensionBarsOfADoubleWallNeedBothFaces) {
  auto doc = NewDocument(13);
  CKolmiru1TvxRec* root = doc->Root();
  EXPECT_FALSE(root->HasTensionBars());
  // No diameter or count is stored, so a layer's presence on each face is what is tested. One face
  // alone still gives false.
  root->GetTensionBars(0)->Append(nullptr, 0, nullptr);
  EXPECT_FALSE(root->HasTensionBars());
  root->GetTensionBars(1)->Append(nullptr, 0, nullptr);
  EXPECT_TRUE(root->HasTensionBars());
  // The single wall has one face only.
  auto single = NewDocument(14);
  // Index 1 yields null here, not an empty list, so code that walks both faces has to check the
  // pointer.
  EXPECT_EQ(single->Root()->GetTensionBars(1), nullptr);
  single->Root()->GetTensionBars(0)->Append(nullptr, 0, nullptr);
  EXPECT_TRUE(single->Root()->HasTensionBars());
}

// The unchanged circular column must pass first, which ties the later failure to the inner
// diameter alone.
TEST_F(ModelTest, TheInputCheckShowsTheGeometrysFault) {
  auto doc = NewDocument(10);
  EXPECT_TRUE(doc->Root()->CheckInput());
  // An inner diameter larger than the outer one.
  doc->Root()->GetGeometry()->StoreFloat(500.0f, CBSSoyTGTvxRec::colInnerDiameter);
  // Has to be in place before CheckInput runs, as the check reports the fault in a message box.
  // The expected text is loaded from the resources, so rewording the message does not break the
  // test.
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_BET_INNER_DIAMETER_TOO_LARGE));
  EXPECT_FALSE(doc->Root()->CheckInput());
}

}  // namespace
}  // namespace secttest
