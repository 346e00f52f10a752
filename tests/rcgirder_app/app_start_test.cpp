// rcgirder starts on the beam layer: its bars and menus, the model chooser of
// File New, a document of each model kind with its reinforcement chapters,
// and the model commands that only mark the active document's model.
#include <QTest>
#include <QWidget>
#include <set>

#include "beam/statics_ui/beam_core_ids.h"
#include "engine/concrete/geometry.h"
#include "framework/shell/model_dialog.h"
#include "framework/shell/shell_ids.h"
#include "platform/ui/frame.h"
#include "tests/rcgirder_app/app_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace rcgapp {
namespace {

using StartTest = AppTest;

// Every id goes into a set, so two formats sharing an id would leave fewer than 15 entries. Zero
// must not be among them, because GetRcgClipboardFormat answers 0 for index 15, one past the last
// format.
TEST_F(StartTest, StartsWithBothBarsAndTheConcreteFormats) {
  CTvxRudalApp& app = Start();
  CRcgMainFrame* frame = app.GetRcgFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetToolBar().GetWindowText(), "Kontinuerlig bjelke");
  EXPECT_EQ(frame->GetGraphicsBar().GetWindowText(), "Grafiske inndata");
  EXPECT_EQ(app.GetDataVersion(), 624);
  EXPECT_TRUE(app.IsModule(20));
  EXPECT_FALSE(app.IsModule(3));
  // Fifteen formats of its own, each registered apart from the others.
  std::set<UINT> ids;
  for (int i = 0; i < RCG_CF_COUNT; ++i) ids.insert(app.GetRcgClipboardFormat(i));
  EXPECT_EQ(ids.size(), 15u);
  EXPECT_EQ(ids.count(0u), 0u);
  EXPECT_EQ(app.GetRcgClipboardFormat(15), 0u);
}

// The same string is passed to each call, so every expected value also shows that GetFileExtension
// replaces the old content and doesn't append to it.
TEST_F(StartTest, TheExtensionIsTheExportsOnlyWhileItRuns) {
  CTvxRudalApp& app = Start();
  std::string ext;
  app.GetFileExtension(ext, true);
  EXPECT_EQ(ext, ".tvxk");
  app.SetExporting(true);
  app.GetFileExtension(ext, true);
  EXPECT_EQ(ext, ".qzv");
  app.SetExporting(false);
  app.GetFileExtension(ext, true);
  EXPECT_EQ(ext, ".tvxk");
}

TEST_F(StartTest, DrawingItemsTakeTheirColourTableEntries) {
  // Pairs of item kind and colour table entry. The mapping is no fixed offset: kinds 0 to 2, 5 and
  // 6 add two, but 7 gives 10 while 8 gives 9, and 9 jumps to 15. Kinds outside the table, here 11
  // and -1, fall back to entry 0.
  const std::pair<int, int> cases[] = {{0, 2}, {1, 3},  {2, 4},   {5, 7},  {6, 8}, {7, 10},
                                       {8, 9}, {9, 15}, {10, 16}, {11, 0}, {-1, 0}};
  for (auto [kind, entry] : cases) EXPECT_EQ(CTvxRudalApp::ColourEntryOfItem(kind), entry) << kind;
}

TEST_F(StartTest, FileNewAsksForTheModelAndCancelMakesNothing) {
  CTvxRudalApp& app = Start();
  app.SetNewModelType(2);
  // Starts at a value that is no model, so a chooser that never opened fails the comparison with 2
  // below.
  int preselected = -1;
  // The script has to exist before the menu command runs, since it acts on the chooser while that
  // command is still executing. Its return value closes the dialog as the pressed button would,
  // here as Cancel.
  DialogScript chooser([&](CDialog& d) {
    auto& dlg = static_cast<CModelDlg&>(d);
    preselected = dlg.m_nModel;
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RCG_MODEL_CONTENT), "Dimensjonering av betongdekke");
    // A click on another model shows its title.
    dlg.GetControl(IDC_RCG_MODEL_BEAM)->SetCheck(BST_CHECKED);
    dlg.PressButton(IDC_RCG_MODEL_BEAM);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RCG_MODEL_CONTENT), "Dimensjonering av betongbjelke");
    return static_cast<int>(IDCANCEL);
  });
  // True means that the command was handled, not that a document was made: it's expected even
  // though the chooser is cancelled.
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  EXPECT_EQ(preselected, 2);
  EXPECT_EQ(Active(), nullptr);
  // The beam was checked before Cancel, yet the remembered type is still 2, so a cancelled choice
  // must not be stored.
  EXPECT_EQ(app.GetNewModelType(), 2);
}

// The model number is passed to NewDocument and read back from the girder. The reinforcement
// labels are compared as a whole vector, so their order and number count as well as their wording.
struct ModelCase {
  int model;
  const char* title;
  std::vector<std::string> reinforcement;  // empty: no "Armering"
};

TEST_F(StartTest, EachModelGetsItsReinforcementChapters) {
  const ModelCase cases[] = {
      {0, "Statikk for kontinuerlig bjelke", {}},
      {1,
       "Dimensjonering av betongbjelke",
       {"Generelle armeringsdata", "Armering i underkant", "Armering i overkant", "Fordelingsarmering i flensen",
        "Bøylearmering", "Minimumsarmering, lengderetning", "Minimumsarmering, bøyler", "Presentasjon av alle snitt"}},
      {2,
       "Dimensjonering av betongdekke",
       {"Generelle armeringsdata", "Armering i underkant", "Armering i overkant", "Minimumsarmering, lengderetning",
        "Presentasjon av alle snitt"}},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.model);
    Start();
    CTvxRudalDoc* doc = NewDocument(c.model);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetGirder()->GetModelType(), c.model);
    CTreeItemRef root(Tree().GetRootItem(), &Tree());
    EXPECT_EQ(root.GetLabel(), c.title);
    CTreeItemRef arm = FindItem("Armering");
    // The statics model ends here: the three root chapters are compared exactly, and the checks
    // below, which need an "Armering" item, are skipped.
    if (c.reinforcement.empty()) {
      EXPECT_TRUE(arm.IsEmpty());
      EXPECT_EQ(ChildLabels(root), (std::vector<std::string>{"Materialdata", "Geometri", "Laster"}));
      continue;
    }
    ASSERT_FALSE(arm.IsEmpty());
    // Directly after the loads chapter, in the tree and among the change views.
    EXPECT_EQ(arm.GetPrevSibling().GetLabel(), "Laster");
    EXPECT_EQ(ChildLabels(arm), c.reinforcement);
    EXPECT_EQ(arm.GetChangeView()->GetPrevSibling(), doc->GetGirder()->GetChangeView(1, true));
    // Nothing in this test calculates the document, so the capacity check chapter has to be absent
    // even where there is reinforcement.
    EXPECT_TRUE(FindItem("Kapasitetskontroll").IsEmpty());
  }
}

TEST_F(StartTest, TheConcreteModelCommandsAreGreyButMarkTheActiveModel) {
  CTvxRudalApp& app = Start();
  NewDocument(2);
  for (UINT id : {ID_RCG_MODEL_BEAM, ID_RCG_MODEL_SLAB, ID_RCG_MODEL_DRAWINGS}) {
    // A new CCmdUI for each id keeps the enabling and the check mark of one command from carrying
    // over to the next.
    CCmdUI ui;
    ui.m_nID = id;
    app.OnUpdateCmdUI(ui);
    EXPECT_FALSE(ui.m_bEnabled) << id;
    // The check mark is independent of the enabling: with a model 2 document the slab command is
    // disabled but has check 1, while the other two have 0.
    EXPECT_EQ(ui.m_nCheck, id == ID_RCG_MODEL_SLAB ? 1 : 0) << id;
  }
}

TEST_F(StartTest, TheMaterialViewFollowsTheModelKind) {
  Start();
  NewDocument(0);
  EXPECT_STREQ(ActiveFrame()->GetAlphaViewClass()->m_lpszClassName, "CGenMatKBAlfaView");
}

// In a concrete model "Materialdata" opens the concrete material form from the
// tree and from the Data menu's command (the tool bar's button), and each
// cross-section the form of its kind.
TEST_F(StartTest, TheConcreteMaterialAndCrossSectionsOpenTheirForms) {
  Start();
  CTvxRudalDoc* doc = NewDocument(1);
  ASSERT_NE(doc, nullptr);
  // Asks the frame again on each call, because a selection can put another view in place. Without
  // a view it gives an empty string, which fails the comparison instead of dereferencing null.
  const auto shown = [this] {
    CWnd* view = ActiveFrame()->GetAlphaView();
    return std::string(view ? view->GetRuntimeClass()->m_lpszClassName : "");
  };
  CTreeItemRef material = FindItem("Materialdata");
  ASSERT_FALSE(material.IsEmpty());
  material.Select();
  EXPECT_EQ(shown(), "CBetMat2View");
  // Moves away from the material item first, so that the command can't pass on the form the tree
  // selection left open.
  FindItem("Hovedgeometri").Select();
  ASSERT_TRUE(ActiveFrame()->ExecuteCommand(ID_BEAM_SHOW_MATERIAL));
  EXPECT_EQ(shown(), "CBetMat2View");
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CTvxRecordList* geometries = root->GetGeometries();
  for (int kind : {BET_GEOM_RECTANGLE, BET_GEOM_TEE, BET_GEOM_POLYGON}) {
    CTvxRecord* record = geometries->CreateRecord(kind, CTGeomTvxRec::colType);
    geometries->Append(record, 0, nullptr);
  }
  const std::pair<int, const char*> forms[] = {
      {BET_GEOM_RECTANGLE, "CBRBjeAlfaView"}, {BET_GEOM_TEE, "CBTBjeAlfaView"}, {BET_GEOM_POLYGON, "CBVilkAlfaView"}};
  for (const auto& [kind, form] : forms) {
    CTvxRecord* geometry = nullptr;
    // Finds the record by its type, not its position. There is no break, so with several of one
    // kind the last in the list is used; with none the pointer stays null and the assertion below
    // stops the test.
    for (CTvxRecord* g : geometries->Records())
      if (g->GetInt(CTGeomTvxRec::colType) == kind) geometry = g;
    ASSERT_NE(geometry, nullptr) << kind;
    ASSERT_TRUE(ActiveFrame()->Show(geometry, 0)) << kind;
    EXPECT_EQ(shown(), form) << kind;
  }
}

TEST_F(StartTest, SlabCommandsLeaveOutTheStirrups) {
  Start();
  NewDocument(2);
  CCmdUI ui;
  ui.m_nID = ID_RCG_SHOW_STIRRUPS;
  ActiveFrame()->OnUpdateCmdUI(ui);
  EXPECT_FALSE(ui.m_bEnabled);
  // Starts from a fresh object, so the disabled answer for the stirrups can't be mistaken for the
  // answer for the bottom bars.
  ui = CCmdUI();
  ui.m_nID = ID_RCG_SHOW_BOTTOM_BARS;
  ActiveFrame()->OnUpdateCmdUI(ui);
  EXPECT_TRUE(ui.m_bEnabled);
}

TEST_F(StartTest, ANewReinforcementSectionWaitsForPlacedReinforcement) {
  Start();
  CTvxRudalDoc* doc = NewDocument(1);
  CCmdUI ui;
  ui.m_nID = ID_RCG_NEW_REINFORCEMENT_SECTION;
  ActiveFrame()->OnUpdateCmdUI(ui);
  EXPECT_FALSE(ui.m_bEnabled);
  // Only the calculation state changes between the two queries, set directly without a
  // calculation, so the enabling must depend on it.
  doc->SetCalcState(0x202);
  ui = CCmdUI();
  ui.m_nID = ID_RCG_NEW_REINFORCEMENT_SECTION;
  ActiveFrame()->OnUpdateCmdUI(ui);
  EXPECT_TRUE(ui.m_bEnabled);
  // The list is fetched once and read again after the command and the undo, so both must change
  // this same list and not replace it.
  CTvxRecordList* sections = doc->GetGirder()->GetReinforcementSections();
  ASSERT_TRUE(ActiveFrame()->ExecuteCommand(ID_RCG_NEW_REINFORCEMENT_SECTION));
  ASSERT_EQ(sections->GetCount(), 1);
  // Selected below "Presentasjon av alle snitt".
  CTreeItemRef selected(Tree().GetSelectedItem(), &Tree());
  EXPECT_EQ(selected.GetChangeView()->GetSource(), sections->GetRecord(0));
  EXPECT_EQ(selected.GetParent().GetLabel(), "Presentasjon av alle snitt");
  // One undo step takes it away.
  ASSERT_TRUE(ActiveFrame()->ExecuteCommand(ID_EDIT_UNDO));
  EXPECT_EQ(sections->GetCount(), 0);
}

// Each item of the reinforcement chapter opens its input form, the beam's or
// the slab's.
TEST_F(StartTest, ReinforcementItemsOpenTheirInputForms) {
  struct Case {
    int model;
    std::vector<std::pair<std::string, std::string>> forms;  // item, form class
  };
  // "Armering i underkant" and "Armering i overkant" occur in both models with different classes,
  // so a form chosen by label alone would fail one of the cases.
  const Case cases[] = {
      {1,
       {{"Generelle armeringsdata", "CKGenArmBjeKBView"},
        {"Armering i underkant", "CKLArmSKBbuView"},
        {"Armering i overkant", "CKLArmSKBboView"},
        {"Fordelingsarmering i flensen", "CKLArmSKBflView"},
        {"Bøylearmering", "CKLArmBKBView"}}},
      {2,
       {{"Generelle armeringsdata", "CKGenArmKBView"},
        {"Armering i underkant", "CKLArmSKBduView"},
        {"Armering i overkant", "CKLArmSKBdoView"}}},
  };
  // One start serves both cases, unlike the chapter test above. The beam document isn't closed
  // before the slab's is made, so FindItem and ActiveFrame must answer for the newest document.
  Start();
  for (const Case& c : cases) {
    NewDocument(c.model);
    for (const auto& [label, form] : c.forms) {
      CTreeItemRef item = FindItem(label);
      ASSERT_FALSE(item.IsEmpty()) << label;
      item.Select();
      CWnd* view = ActiveFrame()->GetAlphaView();
      ASSERT_NE(view, nullptr) << label;
      EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, form.c_str()) << c.model << " " << label;
    }
  }
}

}  // namespace
}  // namespace rcgapp
