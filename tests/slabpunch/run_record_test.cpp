// The run record of slabpunch: the document tree of a new document, the list
// factory and accessors, the annex choice, the column formats it gives the
// shared punching records, the input check, and a document saved and read
// back.
#include <gtest/gtest.h>

#include <memory>

#include <filesystem>

#include "engine/concrete/geometry.h"
#include "framework/records/undo.h"
#include "tests/slabpunch/slabpunch_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

namespace {

using gjenfix::Document;

TEST(SlabpunchRunRecord, NewDocumentHoldsOneRecordOfEachTopListAndThePlateItsStatics) {
  Document d;
  CTvxGjennomKjor* run = d.Run();
  ASSERT_NE(run, nullptr);
  EXPECT_NE(run->GetMaterial(), nullptr);
  EXPECT_NE(run->GetSlabGeometry(), nullptr);
  EXPECT_TRUE(run->GetSlabGeometry()->IsKindOf(RUNTIME_CLASS(CBToveisTGTvxRec)));
  ASSERT_NE(run->GetPlate(), nullptr);
  EXPECT_EQ(run->GetPlate()->GetPtr(CStavTvxElem::colMaterial), run->GetMaterial());
  CStatGjenPlate* statics = run->GetPlateStatics();
  ASSERT_NE(statics, nullptr);
  EXPECT_EQ(statics->GetAreas()->GetCount(), 1);
  // A new slab has no edges: its column is an inner one, and the formula
  // choice says so ("Innersøyle", 4), not "Kant- eller hjørnesøyle" (5).
  EXPECT_EQ(statics->GetInt(CBStatikkEUPlate::colFormula), kGjenFormulaInner);
  ASSERT_EQ(run->GetPlate()->GetList(TEK_LIST_SECTIONS)->GetCount(), 1);
  ASSERT_EQ(statics->GetSections()->GetCount(), 1);
  for (CTvxRecordList* sections : {run->GetPlate()->GetList(TEK_LIST_SECTIONS), statics->GetSections()}) {
    auto* section = DynamicDowncast<CBPlateTverr>(sections->GetRecord(0));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetX(), 0.0f);
    EXPECT_EQ(section->GetPtr(CTvxTverrElem::colGeometry), run->GetSlabGeometry());
  }
  // The lists come from the program's factory.
  EXPECT_NE(DynamicDowncast<CTGjenSnittList>(run->GetForces()), nullptr);
  EXPECT_NE(DynamicDowncast<CBTArmSGjenList>(run->GetTensionBars(0)), nullptr);
  EXPECT_NE(DynamicDowncast<CbGjenUtsparList>(run->GetOpenings()), nullptr);
  EXPECT_NE(DynamicDowncast<CKGenArmSkjRec>(run->GetMaterial()->GetReinforcementData()), nullptr);
  EXPECT_TRUE(run->UsesStirrups());
  EXPECT_NE(run->GetSectionMaterialValues(), nullptr);
}

TEST(SlabpunchRunRecord, TensionBarsOfZAnswerEveryDirectionButZero) {
  Document d;
  CTvxGjennomKjor* run = d.Run();
  CBTArmStrekk* x = run->GetTensionBars(0);
  CBTArmStrekk* z = run->GetTensionBars(3);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(z, nullptr);
  EXPECT_NE(x, z);
  EXPECT_EQ(run->GetTensionBars(1), z);
  EXPECT_EQ(run->GetTensionBars(7), z);
}

TEST(SlabpunchRunRecord, ShearListsByKindAndBack) {
  Document d;
  CTvxGjennomKjor* run = d.Run();
  CStatGjenPlate* statics = run->GetPlateStatics();
  const struct { int kind, listId; } cases[] = {{0, GJEN_LIST_SHEAR_X}, {3, GJEN_LIST_SHEAR_Z}};
  for (const auto& c : cases) {
    EXPECT_EQ(run->GetSectionShearList(c.kind), statics->GetList(c.listId));
    EXPECT_NE(run->GetSectionShearList(c.kind), nullptr);
    EXPECT_EQ(CTvxGjennomKjor::GetShearListKind(c.listId), c.kind);
  }
  EXPECT_EQ(run->GetShearSummaryList(0), statics->GetList(GJEN_LIST_SUMMARY_X));
  EXPECT_EQ(run->GetShearSummaryList(3), statics->GetList(GJEN_LIST_SUMMARY_Z));
  // Oblique results have no lists here; other kinds none either.
  EXPECT_EQ(run->GetSectionShearList(4), nullptr);
  EXPECT_EQ(run->GetShearSummaryList(4), nullptr);
  EXPECT_EQ(run->GetSectionShearList(1), nullptr);
  EXPECT_EQ(CTvxGjennomKjor::GetShearListKind(4711), 0);
  EXPECT_EQ(run->GetMinShearReinforcement(), statics->GetList(GJEN_LIST_MIN_SHEAR));
}

TEST(SlabpunchRunRecord, FactoriesAnswerNullForIdsTheyDoNotKnow) {
  Document d;
  CTvxGjennomKjor* run = d.Run();
  EXPECT_EQ(run->CreateList(run, 4711), nullptr);
  EXPECT_EQ(run->CreateAdministrator(112), nullptr);
  const std::unique_ptr<CAppAdministrator> members(run->CreateAdministrator(TEK_LIST_MEMBERS));
  EXPECT_NE(members, nullptr);
}

TEST(SlabpunchRunRecord, StandardNameFollowsTheAnnexChoice) {
  Document d;
  CTvxGjennomKjor* run = d.Run();
  const struct {
    int annex;
    const char* name;
  } cases[] = {{1, "Norsk Standard NS-EN 1992 med norsk nasjonalt tillegg NA:2008"},
               {0, "Eurocode EN 1992 uten nasjonale tillegg"},
               {2, "Svensk Standard SS-EN 1992 med svensk nasjonalt tillegg NA:2007"},
               {5, ""}};
  for (const auto& c : cases) {
    run->StoreInt(c.annex, CTvxGjennomKjor::colAnnex);
    EXPECT_EQ(run->GetStandardName(), c.name) << c.annex;
    // The printed cover names the same standard.
    std::string cover = "x";
    run->GetNormDisplayName(cover);
    EXPECT_EQ(cover, c.name) << c.annex;
  }
}

TEST(SlabpunchRunRecord, AnnexGoesToTheMaterialAndUndoTakesItBack) {
  Document d;
  CTvxGjennomKjor* run = d.Run();
  CBMatGjenRec* material = run->GetMaterial();
  EXPECT_EQ(run->GetAnnex(), TEK_ANNEX_NORWEGIAN);
  {
    CTvxUndoActionScope action(d.doc.GetUndoList(), 0);
    run->SetAnnex(TEK_ANNEX_RECOMMENDED, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL);
  }
  EXPECT_EQ(material->GetInt(CBMatEuroRec::colAnnex), TEK_ANNEX_RECOMMENDED);
  d.doc.UndoCommand();
  EXPECT_EQ(run->GetAnnex(), TEK_ANNEX_NORWEGIAN);
  EXPECT_EQ(material->GetInt(CBMatEuroRec::colAnnex), TEK_ANNEX_NORWEGIAN);
}

// A stored choice 2 computes with the recommended values.
TEST(SlabpunchRunRecord, SwedishChoiceComputesWithTheRecommendedValues) {
  Document d;
  d.Run()->SetAnnex(TEK_ANNEX_SWEDISH, 0);
  EXPECT_EQ(d.Run()->GetMaterial()->GetNationalAnnex()->GetRuntimeClass(), RUNTIME_CLASS(CBetNasjonalDefault));
}

TEST(SlabpunchRunRecord, ColumnFormatsOfTheSharedRecords) {
  Document d;
  gjenfix::SlabWithBars(d);
  CGjenBuilder b = d.Builder();
  CTGPLastEURec* load = b.AddLoad(-800);
  // Loads are limited to +-100000 by the user's limits.
  EXPECT_EQ(load->GetColumnFormat(CTGPLastRec::colN), "%.0f");
  EXPECT_EQ(load->GetColumnFormat(CTGPLastRec::colQ), "%.1f");
  // Results show only while bit 1 of the state is set.
  d.doc.SetCalcState(0);
  CTGPResultEURec* result = d.Result();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->IsColumnActive(8));
  d.doc.SetCalcState(kGjenResultsValid);
  EXPECT_TRUE(result->IsColumnActive(8));
  EXPECT_EQ(result->GetColumnFormat(8), "%.3f");
  EXPECT_TRUE(result->IsRatioColumn(14));
  // The smallest spacing of a plate's bar layer starts at 0 (no raise).
  EXPECT_EQ(d.Layer(0)->GetColumnFormat(CBTArmSGjRec::colMinSpacing), std::string("%.0f"));
}

// Both checks run: the loads' fault and the geometry's fault are both shown.
TEST(SlabpunchRunRecord, InputCheckShowsTheLoadsAndThePlateFaults) {
  Document d;
  gjenfix::SlabWithBars(d);
  CGjenBuilder b = d.Builder();
  b.AddLoad(-800, 0, 0, -10);  // N and p of one sign
  b.SetEdge(kPunRight, 100);   // the area reaches over the edge
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Gjennomlokking: Normalkraft og jevnt fordelt last kan ikke ha samme fortegn.")
      .ExpectText("Lastflaten ligger utenfor platekanten.");
  EXPECT_EQ(d.Run()->Calculate(), 0);
}

// A new opening's row starts at (0, 0), inside the column: the input check
// refuses it, with a text that says what to do, and nothing is calculated.
TEST(SlabpunchRunRecord, AnOpeningOverTheColumnIsRefusedByTheInputCheck) {
  Document d;
  gjenfix::SlabWithBars(d);
  CGjenBuilder b = d.Builder();
  b.AddLoad(-800);
  b.AddOpening(200, 200, 0, 0);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Lastflaten overlapper utsparinger.");
  EXPECT_EQ(d.Run()->Calculate(), 0);
  EXPECT_EQ(d.Result()->GetFloat(3), 0.0f);
}

TEST(SlabpunchRunRecord, MissingBarsStopTheCheckAndDisagreeingCoversOnlyWarn) {
  {
    Document d;
    d.Builder().AddLoad(-800);
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Det er ikke gitt inn noen strekkarmering.");
    EXPECT_EQ(d.Run()->CheckInput(), 0);
  }
  // Equal covers with bars thicker than 0.2 mm: the inner layer would sit in the outer one.
  Document d;
  CGjenBuilder b = d.Builder();
  b.AddBars(0, 12, 30, 150);
  b.AddBars(3, 12, 30, 150);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Armering i X- og Z-retningen har motstridende overdekninger.");
  EXPECT_EQ(d.Run()->CheckInput(), 1);
}

TEST(SlabpunchRunRecord, DocumentIsSavedAndOpenedAgain) {
  const std::string path = (tvxtest::MakeTempDir("slabpunch") / "lagret.tvxo").string();
  {
    Document d;
    gjenfix::SlabWithBars(d, 100);
    CGjenBuilder b = d.Builder();
    b.AddLoad(-800, 80);
    b.AddOpening(200, 200, -900, 0);
    b.SetEdge(kPunRight, 2000);
    ASSERT_TRUE(d.doc.OnSaveDocument(path));
  }
  Document d;
  ASSERT_TRUE(d.doc.OnOpenDocument(path));
  CTvxGjennomKjor* run = d.Run();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->GetAnnex(), TEK_ANNEX_RECOMMENDED);
  EXPECT_EQ(run->GetSlabGeometry()->GetFloat(CBDekkTGTvxRec::colThickness), 300.0f);
  ASSERT_NE(run->GetForces(), nullptr);
  ASSERT_EQ(run->GetForces()->GetCount(), 1);
  EXPECT_EQ(run->GetForces()->GetRecord(0)->GetFloat(CTGPLastRec::colM2), 80.0f);
  ASSERT_EQ(run->GetOpenings()->GetCount(), 1);
  EXPECT_EQ(DynamicDowncast<CTvxFlateRec>(run->GetOpenings()->GetRecord(0))->GetEdgeCoordinate(kPunLeft, kPunTrueSize),
            -1000.0f);
  ASSERT_NE(d.Layer(3), nullptr);
  EXPECT_EQ(d.Layer(3)->GetFloat(CBTArmSTvxRec::colEdgeDistance), 50.0f);
  EXPECT_EQ(d.Layer(3)->GetFloat(CBTArmSGjRec::colMinSpacing), 100.0f);
  EXPECT_EQ(run->GetPlateStatics()->GetFloat(CBStatikkPlate::colRight), 2000.0f);
  EXPECT_EQ(run->GetPlate()->GetPtr(CStavTvxElem::colMaterial), run->GetMaterial());
  EXPECT_TRUE(d.doc.HasInput());
  // The bars are read back as top bars, so the depths are as entered.
  EXPECT_FALSE(d.Layer(0)->IsBottom());
  EXPECT_FALSE(d.Layer(3)->IsBottom());
  run->GetPlate()->PrepareSections(BET_SET_PROVIDED);
  EXPECT_NEAR(run->GetPlate()->GetMeanDepthAt(0, 0, 0), 250, 1e-3);
}

}  // namespace

// A run the input check refuses keeps the undo history, so that the edit that
// made the input faulty can be undone; a run that passes the check lets it go.
TEST(SlabpunchRunRecord, ARefusedRunKeepsTheUndoHistory) {
  Document d;
  gjenfix::SlabWithBars(d);
  CTGPLastEURec* load = d.Builder().AddLoad(-800);
  CTvxUndoList* undo = d.doc.GetUndoList();
  ASSERT_NE(undo, nullptr);
  {
    CTvxUndoActionScope action(undo, 27446);   // "Skrive data"
    load->StoreFloat(-10, CTGPLastRec::colQ);  // p with the sign of N
  }
  ASSERT_TRUE(undo->CanUndo());
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Gjennomlokking: Normalkraft og jevnt fordelt last kan ikke ha samme fortegn.");
    d.doc.OnCalculate();
  }
  EXPECT_EQ(d.doc.GetCalcState() & kGjenResultsValid, 0);
  ASSERT_TRUE(undo->CanUndo());
  undo->Undo();
  EXPECT_FLOAT_EQ(load->GetFloat(CTGPLastRec::colQ), 0.0f);
  {
    tvxtest::AnyMessageBox boxes;
    d.doc.OnCalculate();
  }
  EXPECT_EQ(d.doc.GetCalcState() & kGjenResultsValid, kGjenResultsValid);
  EXPECT_FALSE(undo->CanUndo());
}
