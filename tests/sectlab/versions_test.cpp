// The version gates of a sectlab document: the requirements list came with
// 617, the calculation mode with 520, the general reinforcement data of the
// model's class with 612 (the T-beam's with 613); a file newer than the
// program is refused.
#include "framework/records/program_document.h"
#include "platform/core/resources.h"
#include "programs/sectlab/model/sect_materials.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

using VersionTest = SectTest;

TEST_F(VersionTest, TheRequirementsListIsReadFrom617On) {
  for (int version : {616, 617, SECT_DATA_VERSION}) {
    SCOPED_TRACE(version);
    auto doc = NewDocument(5);
    CTvxRecord* requirement = CTvxRecordList::GetAt(doc->Root()->GetRequirementsList()->Append(nullptr, 0, nullptr));
    requirement->StoreInt(20021, CEnkMinRec::colRequirement);
    auto opened = SaveAndOpen(*doc, version == SECT_DATA_VERSION ? 0 : version);
    CTvxRecordList* read = opened->Root()->GetRequirementsList();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), version >= 617 ? 1 : 0);
    if (version >= 617) {
      EXPECT_EQ(read->GetRecord(0)->GetInt(CEnkMinRec::colRequirement), 20021);
    }
    // The whole document is still there.
    EXPECT_EQ(opened->Root()->GetModelType(), 5);
    EXPECT_NE(opened->Root()->GetSection(), nullptr);
  }
}

// Files up to 612 are read list by list: the beam geometry's minimum lists
// came with 613 and are not looked for in older files; the shape reads
// whole and the lists are made again after reading.
TEST_F(VersionTest, GeometriesOf612And613ReadWhole) {
  for (int model : {5, 6, 9}) {
    for (int version : {612, 613}) {
      SCOPED_TRACE(model);
      SCOPED_TRACE(version);
      auto doc = NewDocument(model);
      ASSERT_TRUE(doc->Root()->GetGeometry()->SetFloat(
          480, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr, 10));
      auto opened = SaveAndOpen(*doc, version);
      CBetTGTvxRec* geometry = opened->Root()->GetGeometry();
      ASSERT_NE(geometry, nullptr);
      EXPECT_FLOAT_EQ(geometry->GetFloat(10), 480);
      EXPECT_GT(geometry->GetArea(), 0);
      if (SectIsBeam(model)) {
        EXPECT_EQ(geometry->GetList(BET_LIST_BEAM_MIN_MAIN)->GetCount(), 1);
        EXPECT_EQ(geometry->GetList(BET_LIST_BEAM_MIN_STIRRUPS)->GetCount(), 1);
      }
    }
  }
}

TEST_F(VersionTest, AFileBefore520TakesItsModeFromTheDesignChoice) {
  for (int design : {0, 1}) {
    SCOPED_TRACE(design);
    auto doc = NewDocument(9);
    CBetBerRec* choices = doc->Root()->GetCalcChoices();
    choices->m_checks[CBetBerRec::colDesign] = design;
    choices->m_mode = 0;
    auto opened = SaveAndOpen(*doc, 519);
    EXPECT_EQ(opened->Root()->GetCalcChoices()->m_mode, design ? 0 : 1);
  }
}

TEST_F(VersionTest, AFileNewerThanTheProgramIsRefused) {
  auto doc = NewDocument(3);
  const std::string path = SaveAs(*doc, SECT_DATA_VERSION + 1);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_TVX_NEWER_FILE)).Expect();
  auto opened = std::make_unique<SectDocument>();
  opened->SetRootRecord(new CKolmiru1TvxRec);
  EXPECT_FALSE(opened->OnOpenDocument(path));
}

// Older files hold general data of the engine's class: opening exchanges it
// for the model's class and sets the slab kind as a new document of the
// element type has it; walls included.
TEST_F(VersionTest, OldGeneralDataIsExchangedWithTheSlabKindOfANewDocument) {
  const struct {
    int model, version;
    const CRuntimeClass* stored;
    const CRuntimeClass* read;
    bool slab;
  } cases[] = {
      {3, 611, RUNTIME_CLASS(CKGenArmTvxRec), RUNTIME_CLASS(CKGenArmB1Rec), true},
      {13, 611, RUNTIME_CLASS(CKGenArmTvxRec), RUNTIME_CLASS(CKGenArmB1Rec), true},
      {14, 600, RUNTIME_CLASS(CKGenArmTvxRec), RUNTIME_CLASS(CKGenArmB1Rec), true},
      {5, 611, RUNTIME_CLASS(CKGenArmTvxRec), RUNTIME_CLASS(CKGenArmB1Rec), false},
      {6, 612, RUNTIME_CLASS(CKGenArmBjeTvxRec), RUNTIME_CLASS(CKGenArmTBjeB1Rec), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    auto doc = NewDocument(c.model);
    CBMatEuroRec* material = doc->Root()->GetMaterial();
    CTvxRecordList* list = *material->GetListSlot(BET_LIST_REINFORCEMENT_DATA);
    // The engine's record of an older program, without the slab kind.
    auto* old = static_cast<CKGenArmTvxRec*>(c.stored->CreateObject());
    list->RemoveAll(0, nullptr);
    list->Append(old, 0, nullptr);
    auto opened = SaveAndOpen(*doc, c.version);
    CKGenArmTvxRec* data = opened->Root()->GetGeneralReinforcement();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetRuntimeClass(), c.read);
    EXPECT_EQ(data->IsSlab(), c.slab);
    EXPECT_EQ((*opened->Root()->GetMaterial()->GetListSlot(BET_LIST_REINFORCEMENT_DATA))->GetCount(), 1);
  }
}

}  // namespace
}  // namespace secttest
