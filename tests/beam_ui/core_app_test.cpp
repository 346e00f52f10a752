// The beam application: its colour table, its clipboard formats, the model
// type and annex that new documents take, and the commands that choose them.
#include <gtest/gtest.h>

#include "framework/records/undo.h"
#include "framework/shell/doc_template.h"
#include "platform/core/data_object.h"
#include "platform/core/resources.h"
#include "tests/beam_ui/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace beamtest {
namespace {

using AppTest = BeamUiTest;

// Entries of the colour table: name and default (red, green, blue).
struct ColourCase {
  // Position in the table, counted from 0. It also picks the name, because the name's string id is
  // this number added to the first name's id.
  int index;
  const char* name;
  int r, g, b;
};

// Nine of the 26 entries are sampled, from the first (0) to the last (25), so a shift inside the
// table shows up in the name or in the colour.
TEST_F(AppTest, TheColourTableHasItsNamesAndDefaults) {
  const ColourCase cases[] = {
      {0, "Grid-linjer", 192, 192, 192},
      {2, "Målelinje-streker", 0, 0, 0},
      {6, "Koordinat-punkter", 255, 0, 0},
      {11, "Punktlast", 128, 0, 128},
      {15, "Armeringsjern", 128, 64, 0},
      {17, "Kapasitet", 0, 0, 255},
      {19, "Overskridelser", 255, 128, 128},
      {24, "Vindu med hjelpeinformasjon", 255, 255, 128},
      {25, "Felter med resultater", 255, 255, 128},
  };
  BeamTestApp& app = Start();
  EXPECT_EQ(app.GetColours().size(), 26u);
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The names are expected under consecutive string ids in table order: "Punktlast", entry 11,
    // must be at the first id plus 11. A string put in between would move the names behind it away
    // from their colours.
    EXPECT_EQ(TvxLoadString(IDS_BEAM_COLOUR_NAME_FIRST + static_cast<UINT>(c.index)), c.name);
    EXPECT_EQ(app.GetDefaultColour(c.index), CTvxWinApp::RGB(c.r, c.g, c.b));
    // Fresh settings: the current colour is the default.
    EXPECT_EQ(app.GetColour(c.index), CTvxWinApp::RGB(c.r, c.g, c.b));
  }
  // The framework's questions read their entries.
  EXPECT_EQ(app.GetMarkedBackColour(), CTvxWinApp::RGB(255, 128, 128));
  // These values match the table's defaults: 255, 0, 0 is that of entry 6, 255, 255, 128 that of
  // entries 24 and 25, and 192, 192, 192 that of entry 0.
  EXPECT_EQ(app.GetAlertColour(), CTvxWinApp::RGB(255, 0, 0));
  EXPECT_EQ(app.GetHelpBackColour(), CTvxWinApp::RGB(255, 255, 128));
  EXPECT_EQ(app.GetReadOnlyBackColour(), CTvxWinApp::RGB(255, 255, 128));
  EXPECT_EQ(app.GetPrimaryColour(), CTvxWinApp::RGB(192, 192, 192));
}

TEST_F(AppTest, TheTenClipboardFormatsAreRegisteredInOrderBeforeStartUp) {
  // Made directly instead of through Start(), so the ids looked up below must exist once the
  // constructor has run.
  BeamTestApp app;  // constructed, not started
  const char* names[] = {"HVNW RoriRuzez Materialdata",
                         "HVNW RoriRuzez Hovedgeometri",
                         "HVNW RoriRuzez Alle Tverrsnittsgeometrier",
                         "HVNW RoriRuzez En Tverrsnittsgeometri",
                         "HVNW RoriRuzez Alle Søylegeometrier",
                         "HVNW RoriRuzez En Søylegeometri",
                         "HVNW RoriRuzez Alle Lasttilfeller",
                         "HVNW RoriRuzez Et Lasttilfelle",
                         "HVNW-EU RoriRuzez Alle Kombinasjoner",
                         "HVNW-EU RoriRuzez En Kombinasjon"};
  // The loop runs to BEAM_CF_COUNT and indexes the names with the same k, so a new format needs
  // its name here at the same position.
  for (int k = 0; k < BEAM_CF_COUNT; ++k) {
    SCOPED_TRACE(names[k]);
    const UINT id = app.GetClipboardFormat(k);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(TvxClipboardFormatName(id), names[k]);
    // The model's lists find the same id.
    EXPECT_EQ(BeamGetClipboardFormatId(k), id);
  }
}

TEST_F(AppTest, StartUpMakesTheThreeTemplatesAndNoDocumentWithoutRecentFiles) {
  BeamTestApp& app = Start();
  // An ASSERT, because the template pointers are used without a check from here on.
  ASSERT_EQ(app.GetDocTemplates().size(), 3u);
  EXPECT_EQ(app.GetMainTemplate()->GetResourceId(), IDR_BEAM_DOCUMENT);
  EXPECT_EQ(app.GetMainTemplate()->GetFrameClass(), RUNTIME_CLASS(CStatBjelk3WaySplitter));
  EXPECT_EQ(app.GetMainTemplate()->GetViewClass(), RUNTIME_CLASS(CStatBjelkeTreeControlView));
  EXPECT_EQ(app.GetInputGraphicsTemplate()->GetResourceId(), IDR_BEAM_INPUT_GRAPHICS);
  EXPECT_EQ(app.GetResultGraphicsTemplate()->GetResourceId(), IDR_BEAM_RESULT_GRAPHICS);
  EXPECT_EQ(ActiveDocument(), nullptr);
}

TEST_F(AppTest, ANewDocumentTakesTheModelTitleAndTheAnnexOfTheApplication) {
  CBjelkeDocument& doc = NewDocument();
  EXPECT_EQ(doc.GetModelTitle(), "Statikk for kontinuerlig bjelke");
  EXPECT_EQ(doc.GetContentText(), "Statikk for kontinuerlig bjelke");
  EXPECT_EQ(Beam().GetModelType(), BEAM_MODEL_STATICS);
  EXPECT_EQ(Beam().GetNationalAnnex(), TEK_ANNEX_NORWEGIAN);
  std::string header;
  // The text is written into the string passed in. The header column has to give the same title as
  // the document does above.
  Beam().GetColumnText(header, CKjoringRecord::colHeaderDocumentText, 0, 0);
  EXPECT_EQ(header, "Statikk for kontinuerlig bjelke");
  // Setting up the model is no edit of the user's.
  EXPECT_FALSE(doc.IsModified());
  // With a step on the list, the user's first Undo would take back part of the set-up instead of
  // an edit.
  EXPECT_EQ(doc.GetUndoList()->GetUndoCount(), 0);
}

TEST_F(AppTest, TheAnnexCommandWithoutADocumentOnlyChangesNewDocuments) {
  BeamTestApp& app = Start();
  // No document is open, so the command has no beam to write to and the choice is kept in the
  // application. The beam made further down must then start with it.
  ASSERT_TRUE(app.ExecuteCommand(ID_BEAM_ANNEX_DEFAULT));
  EXPECT_EQ(app.GetNewAnnex(), TEK_ANNEX_RECOMMENDED);
  CCmdUI ui;
  ui.m_nID = ID_BEAM_ANNEX_DEFAULT;
  app.UpdateCommand(ui);
  EXPECT_EQ(ui.m_nCheck, 1);
  NewDocument();
  EXPECT_EQ(Beam().GetNationalAnnex(), TEK_ANNEX_RECOMMENDED);
}

TEST_F(AppTest, TheAnnexCommandWritesTheActiveBeamAsOneUndoStep) {
  CBjelkeDocument& doc = NewDocument();
  ASSERT_TRUE(m_app->ExecuteCommand(ID_BEAM_ANNEX_DEFAULT));
  // The annex is read from the open beam's own record, the value that the undo below has to
  // restore.
  EXPECT_EQ(Beam().GetNationalAnnex(), TEK_ANNEX_RECOMMENDED);
  EXPECT_EQ(doc.GetUndoList()->GetUndoCount(), 1);
  // The radio marks follow the document.
  CCmdUI norsk;
  norsk.m_nID = ID_BEAM_ANNEX_NORWEGIAN;
  m_app->UpdateCommand(norsk);
  EXPECT_EQ(norsk.m_nCheck, 0);
  // One Undo must be enough to get the Norwegian annex back, which fits the single step counted
  // above.
  doc.UndoCommand();
  EXPECT_EQ(Beam().GetNationalAnnex(), TEK_ANNEX_NORWEGIAN);
}

TEST_F(AppTest, StatikkAlwaysMakesANewDocument) {
  CBjelkeDocument& first = NewDocument();
  ASSERT_TRUE(m_app->ExecuteCommand(ID_BEAM_MODEL_STATICS));
  CBjelkeDocument* second = ActiveDocument();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, &first);
  // The first document stays open beside the new one, hence two under the main template.
  EXPECT_EQ(m_app->GetMainTemplate()->GetDocuments().size(), 2u);
  CCmdUI ui;
  ui.m_nID = ID_BEAM_MODEL_STATICS;
  m_app->UpdateCommand(ui);
  EXPECT_TRUE(ui.m_bEnabled);
  EXPECT_EQ(ui.m_nCheck, 1);
}

TEST_F(AppTest, OpeningADocumentSetsTheModelTypeOfNewDocuments) {
  NewDocument();
  BuildBeam(1);
  const std::string path = SaveActive("modell.tvxj");
  // Changed after the file is saved, so that the value read at the end is the one that opening the
  // file put there and not one left from NewDocument.
  m_app->SetNewModelType(3);
  ASSERT_NE(m_app->OpenDocumentFile(path), nullptr);
  EXPECT_EQ(m_app->GetNewModelType(), BEAM_MODEL_STATICS);
}

}  // namespace
}  // namespace beamtest
