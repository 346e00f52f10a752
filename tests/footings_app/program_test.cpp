// footings as a user meets it, offscreen: start and File New with the model
// chooser, a document of each model with its tree, the model and standard
// commands, the chapter commands of the frame, a load case made from the
// tree, the pad example calculated from the menu with its result window.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "framework/shell/model_dialog.h"
#include "framework/shell/shell_ids.h"
#include "platform/ui/frame.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/problem.h"
#include "framework/shell/spread_control.h"
#include "programs/footings/app/geo_app_ids.h"
#include "programs/footings/ui/geo_reinforcement_views.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/wall_views.h"
#include "tests/footings_app/app_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/program_icon.h"
#include "tests/support/scripted_message_box.h"

namespace {

bool Has(const std::vector<std::string>& labels, const std::string& label) {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// Whether the window enables a command now.
bool Enabled(CWnd* window, UINT id) {
  CCmdUI ui;
  ui.m_nID = id;
  return window && window->OnUpdateCmdUI(ui) && ui.m_bEnabled;
}

std::string Cell(CSpreadControl* grid, int column, int row) {
  if (!grid) return {};
  grid->SetLong(SPR_COL, column);
  grid->SetLong(SPR_ROW, row);
  return grid->GetText(SPR_TEXT);
}

std::string ControlText(CWnd* form, int id) {
  CWnd* control = form ? form->GetDlgItem(id) : nullptr;
  return control ? control->GetWindowText() : std::string("(none)");
}

UINT LastUndoName(CTvxHemsyWinDoc& doc) {
  const auto& stack = doc.GetUndoList()->GetUndoStack();
  return stack.empty() ? 0 : stack.front()->GetNameId();
}

}  // namespace

TEST_F(FootingsAppTest, FileNewOffersTheWallFirstAndMakesTheChosenModel) {
  CTvxHemsyApp& app = Start();
  int preselected = -1;
  std::string firstTitle, clickedTitle;
  tvxtest::DialogScript chooser([&](CDialog& d) {
    auto& dialog = static_cast<CModelDlg&>(d);
    preselected = dialog.m_nModel;
    firstTitle = dialog.GetDlgItemText(IDC_GEO_MODEL_TITLE);
    dialog.GetControl(IDC_GEO_MODEL_FIRST + 2)->SetCheck(BST_CHECKED);
    dialog.GetControl(IDC_GEO_MODEL_FIRST)->SetCheck(BST_UNCHECKED);
    dialog.PressButton(IDC_GEO_MODEL_FIRST + 2);
    clickedTitle = dialog.GetDlgItemText(IDC_GEO_MODEL_TITLE);
    dialog.OnOK();
    return static_cast<int>(IDOK);
  });
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  EXPECT_EQ(preselected, 0);
  EXPECT_EQ(firstTitle, "Støttemur");
  EXPECT_EQ(clickedTitle, "Stripefundament");
  CTvxHemsyWinDoc* doc = Active();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetRoot()->GetModelType(), GEO_MODEL_STRIP);
  EXPECT_EQ(doc->GetRoot()->GetStandard(), GEO_STANDARD_NS);
  EXPECT_EQ(app.m_nDefaultModel, GEO_MODEL_STRIP);
  // A new document is no edit of the user's.
  EXPECT_FALSE(doc->GetUndoList()->CanUndo());
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(FootingsAppTest, CancelInTheChooserMakesNoDocument) {
  CTvxHemsyApp& app = Start();
  tvxtest::DialogScript chooser([](CDialog&) { return static_cast<int>(IDCANCEL); });
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  EXPECT_EQ(Active(), nullptr);
  EXPECT_EQ(app.m_nDefaultModel, -1);
}

struct TreeCase {
  int model;
  std::vector<std::string> present, absent;
};

TEST_F(FootingsAppTest, EachModelGetsItsTree) {
  Start();
  const TreeCase cases[] = {
      {GEO_MODEL_WALL,
       {"Støttemur", "Materialdata", "Jordparametre", "Geometri", "Strekkarmering i sålen", "Strekkarmering i muren",
        "Lasttilfeller", "Lastkombinasjoner", "Resultater", "Stabilitet", "Grunnbrudd", "Kapasitetskontroll",
        "Risskontroll"},
       {"Strekkarmering i lengderetningen", "Søyleberegning", "Kapasitetsutnyttelse for gjennomlokking"}},
      {GEO_MODEL_PAD,
       {"Rektangulært fundament", "Strekkarmering i bredderetningen", "Strekkarmering i lengderetningen",
        "Strekkarmering i søylen", "Søyleberegning", "Kapasitetsutnyttelse for gjennomlokking"},
       {"Strekkarmering i muren"}},
      {GEO_MODEL_STRIP,
       {"Stripefundament", "Strekkarmering i sålen", "Generelle armeringsdata"},
       {"Strekkarmering i lengderetningen", "Strekkarmering i muren", "Strekkarmering i søylen", "Søyleberegning",
        "Kapasitetsutnyttelse for gjennomlokking"}},
  };
  for (const TreeCase& c : cases) {
    CTvxHemsyWinDoc& doc = NewOfModel(c.model);
    EXPECT_EQ(doc.GetRoot()->GetModelType(), c.model);
    const std::vector<std::string> labels = TreeLabels();
    for (const std::string& label : c.present) EXPECT_TRUE(Has(labels, label)) << c.model << ": " << label;
    for (const std::string& label : c.absent) EXPECT_FALSE(Has(labels, label)) << c.model << ": " << label;
  }
}

TEST_F(FootingsAppTest, AModelCommandOpensASecondDocumentAndLeavesTheFirst) {
  CTvxHemsyApp& app = Start();
  CTvxHemsyWinDoc& wall = NewOfModel(GEO_MODEL_WALL);
  CTvxHemsyWinDoc& strip = NewOfModel(GEO_MODEL_STRIP);
  EXPECT_NE(&wall, &strip);
  EXPECT_EQ(wall.GetRoot()->GetModelType(), GEO_MODEL_WALL);
  EXPECT_EQ(strip.GetRoot()->GetModelType(), GEO_MODEL_STRIP);
  EXPECT_EQ(app.m_strNewTitle, "Stripefundament");
  // The model commands mark the active document's model.
  CCmdUI ui;
  ui.m_nID = ID_GEO_MODEL_STRIP;
  app.OnUpdateCmdUI(ui);
  EXPECT_EQ(ui.m_nCheck, 1);
  ui = CCmdUI();
  ui.m_nID = ID_GEO_MODEL_WALL;
  app.OnUpdateCmdUI(ui);
  EXPECT_EQ(ui.m_nCheck, 0);
}

// The program's own icon stands on its main window and its document frames
// (the frames showed Qt's default icon).
TEST_F(FootingsAppTest, TheMainWindowAndTheDocumentFrameCarryTheProgramsIcon) {
  Start();
  NewOfModel(GEO_MODEL_PAD);
  ASSERT_NE(Frame(), nullptr);
  tvxtest::ExpectProgramIcon(
      IDR_MAINFRAME, {{"main window", m_app->GetMainFrame()->GetWidget()}, {"document frame", Frame()->GetWidget()}});
}

TEST_F(FootingsAppTest, TheStandardCommandsSetTheDefaultOrTheDocumentAsOneUndoStep) {
  CTvxHemsyApp& app = Start();
  // Without a document only the next document's standard changes.
  app.GetMainFrame()->ExecuteMenuCommand(ID_GEO_STANDARD_EN);
  EXPECT_EQ(app.m_nDefaultStandard, GEO_STANDARD_EN);
  app.GetMainFrame()->ExecuteMenuCommand(ID_GEO_STANDARD_NS);
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_PAD);
  EXPECT_EQ(doc.GetRoot()->GetStandard(), GEO_STANDARD_NS);
  // "Default" on the document: one step "Skrive data", undone back to Norwegian.
  app.GetMainFrame()->ExecuteMenuCommand(ID_GEO_STANDARD_EN);
  EXPECT_EQ(doc.GetRoot()->GetStandard(), GEO_STANDARD_EN);
  ASSERT_TRUE(doc.GetUndoList()->CanUndo());
  EXPECT_EQ(LastUndoName(doc), 27446u);  // "Skrive data"
  doc.GetUndoList()->Undo();
  EXPECT_EQ(doc.GetRoot()->GetStandard(), GEO_STANDARD_NS);
}

TEST_F(FootingsAppTest, TheChapterCommandsFollowTheModelAndTheInput) {
  Start();
  CTvxHemsyWinDoc& wall = NewOfModel(GEO_MODEL_WALL);
  // The wall's combinations are there before any load case.
  EXPECT_EQ(wall.GetProblem()->GetLoadCaseCount(), 0);
  EXPECT_TRUE(Enabled(Frame(), ID_GEO_SHOW_COMBINATIONS));
  EXPECT_TRUE(Enabled(Frame(), ID_GEO_SHOW_MATERIAL));
  EXPECT_TRUE(Enabled(Frame(), ID_GEO_SHOW_GEOMETRY));
  EXPECT_FALSE(Enabled(Frame(), ID_GEO_SHOW_BARS_ALONG));
  EXPECT_FALSE(Enabled(Frame(), ID_GEO_SHOW_MINIMUM));
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEOMETRY));
  EXPECT_NE(DynamicDowncast<CGStotteProblemView>(Frame()->GetAlphaView()), nullptr)
      << Frame()->GetAlphaView()->GetRuntimeClass()->m_lpszClassName;
  EXPECT_EQ(ControlText(Frame()->GetAlphaView(), 1148), "2000");
  EXPECT_TRUE(Frame()->GetAlphaView()->IsWindowVisible());
  // A load case from the menu, whichever pane has the focus, opens in its form.
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_NEW_LOAD_CASE));
  EXPECT_EQ(wall.GetProblem()->GetLoadCaseCount(), 1);
  EXPECT_NE(DynamicDowncast<CLastStotteView>(Frame()->GetAlphaView()), nullptr)
      << Frame()->GetAlphaView()->GetRuntimeClass()->m_lpszClassName;
  CTvxHemsyWinDoc& pad = NewOfModel(GEO_MODEL_PAD);
  EXPECT_FALSE(Enabled(Frame(), ID_GEO_SHOW_COMBINATIONS));
  EXPECT_TRUE(Enabled(Frame(), ID_GEO_SHOW_BARS_ALONG));
  // A load case from the tree: one step "Sett inn", its item selected; undo takes it away.
  ASSERT_TRUE(Frame()->GetTreeView()->ExecuteCommand(ID_GEO_NEW_LOAD_CASE));
  EXPECT_EQ(pad.GetProblem()->GetLoadCaseCount(), 1);
  EXPECT_EQ(LastUndoName(pad), 27440u);  // "Sett inn"
  EXPECT_TRUE(Enabled(Frame(), ID_GEO_SHOW_COMBINATIONS));
  pad.GetUndoList()->Undo();
  EXPECT_EQ(pad.GetProblem()->GetLoadCaseCount(), 0);
  // Clicking a chapter command selects its tree item.
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEOMETRY));
  EXPECT_EQ(SelectedLabel(), "Geometri");
  CTvxHemsyWinDoc& strip = NewOfModel(GEO_MODEL_STRIP);
  (void)strip;
  EXPECT_FALSE(Enabled(Frame(), ID_GEO_SHOW_COLUMN));
  EXPECT_FALSE(Enabled(Frame(), ID_GEO_SHOW_PUNCHING));
}

TEST_F(FootingsAppTest, ThePadExampleIsCalculatedFromTheMenuAndShowsItsResults) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  ASSERT_TRUE(doc.HasInput());
  EXPECT_EQ(doc.GetCalcState() & FOOTING_STATE_CAPACITY, 0);
  ASSERT_TRUE(Calculate());
  // Stability, bearing, section checks, capacity, cracks and punching.
  EXPECT_EQ(doc.GetCalcState() & 0x177, 0x177);
  EXPECT_FALSE(doc.GetUndoList()->CanUndo());
  // The first chosen result of the options opens: its item is selected.
  EXPECT_NE(doc.m_lastResultCommand, 0u);
  const std::string selected = SelectedLabel();
  EXPECT_TRUE(selected == "Grunnbrudd" || selected == "Stabilitet" || selected == "Kapasitetskontroll") << selected;
  // The result commands now open their chapters.
  EXPECT_TRUE(Enabled(Frame(), ID_GEO_SHOW_PUNCHING));
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_PUNCHING));
  EXPECT_EQ(SelectedLabel(), "Kapasitetsutnyttelse for gjennomlokking");
  EXPECT_NE(DynamicDowncast<CRarovaGjennomGrafView>(Frame()->GetGraphicView()), nullptr);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_CAPACITY));
  EXPECT_EQ(SelectedLabel(), "Kapasitetskontroll");
  EXPECT_NE(DynamicDowncast<CRarovaResultGrafView>(Frame()->GetGraphicView()), nullptr);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_MINIMUM));
}

TEST_F(FootingsAppTest, TheReinforcementFormsShowTheirModelsFieldsAndHeadings) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  // The general data of the pad: bottom bars 16 with cover 50 across the width.
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEN_ARM));
  auto* general = DynamicDowncast<CGFundArmView>(Frame()->GetAlphaView());
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(ControlText(general, 3048), "16,0");
  EXPECT_EQ(ControlText(general, 3076), "50");
  EXPECT_NE(general->GetDlgItem(3104), nullptr);
  // The width direction's bars: X along, Z across.
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_BARS_ACROSS));
  auto* across = DynamicDowncast<CLArmSGeoFundBreView>(Frame()->GetAlphaView());
  ASSERT_NE(across, nullptr);
  CSpreadControl* grid = across->GetGrid(0);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(Cell(grid, 4, 0), "X1\nmm");
  EXPECT_EQ(Cell(grid, 7, 0), "Z1\nmm");
  EXPECT_EQ(Cell(grid, 9, 0), "F1");
  // The diameter drops down its list of bar sizes.
  grid->SetLong(SPR_COL, 1);
  grid->SetLong(SPR_ROW, 1);
  EXPECT_EQ(grid->GetLong(SPR_CELL_TYPE), SPR_TYPE_LIST);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_BARS_ALONG));
  auto* along = DynamicDowncast<CLArmSGeoFundLenView>(Frame()->GetAlphaView());
  ASSERT_NE(along, nullptr);
  EXPECT_EQ(Cell(along->GetGrid(0), 4, 0), "Z1\nmm");
  EXPECT_EQ(Cell(along->GetGrid(0), 6, 0), "Z3\nmm");
  EXPECT_EQ(Cell(along->GetGrid(0), 7, 0), "X1\nmm");
  (void)doc;
  // The strip's general data has the width direction only.
  NewOfModel(GEO_MODEL_STRIP);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEN_ARM));
  auto* strip = DynamicDowncast<CGStriArmView>(Frame()->GetAlphaView());
  ASSERT_NE(strip, nullptr);
  EXPECT_NE(strip->GetDlgItem(3048), nullptr);
  EXPECT_EQ(strip->GetDlgItem(3040), nullptr);
  EXPECT_EQ(strip->GetDlgItem(3064), nullptr);
}

TEST_F(FootingsAppTest, AWallEnteredFromNothingIsCalculatedFromTheMenu) {
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_WALL);
  // A 3 m wall on a 2 m slab with a 0.5 m toe (the new wall's slab is too
  // narrow to stand).
  auto* wall = DynamicDowncast<CGStotteProblem>(doc.GetProblem());
  ASSERT_NE(wall, nullptr);
  for (auto [column, value] : {std::pair{CGStotteProblem::colHeight, 3000.0f},
                               {CGStotteProblem::colWidth, 2000.0f},
                               {CGStotteProblem::colToe, 500.0f}})
    wall->StoreFloat(value, column);
  // Entered through the geometry form, which stays in front.
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEOMETRY));
  // The input check makes the default combinations: the wall calculates
  // with its earth pressure alone.
  ASSERT_TRUE(doc.HasInput());
  EXPECT_TRUE(Enabled(Frame(), ID_TVX_CALCULATE));
  ASSERT_TRUE(Calculate());
  EXPECT_GT(doc.GetProblem()->GetCombinationCount(), 0);
  std::string boxes;
  for (const std::string& box : m_calcBoxes) boxes += box + " | ";
  EXPECT_NE(doc.GetCalcState() & (FOOTING_STATE_STABILITY | FOOTING_STATE_BEARING), 0) << boxes << doc.GetCalcState();
  const std::string selected = SelectedLabel();
  EXPECT_TRUE(selected == "Grunnbrudd" || selected == "Stabilitet") << selected;
  EXPECT_NE(DynamicDowncast<CRarovaStabilResultGrafView>(Frame()->GetGraphicView()), nullptr);
}

// A run the input check refuses keeps the undo history: a load case deleted
// while the combinations keep their rows of it makes the run fail, Undo
// brings the case back, and the run then passes and lets the history go.
TEST_F(FootingsAppTest, ARefusedRunKeepsTheUndoHistory) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  CTvxRecordList* cases = doc.GetProblem()->GetLoadCaseList();
  ASSERT_NE(cases, nullptr);
  const int count = cases->GetCount();
  ASSERT_GT(count, 1);
  {
    // The combinations use the case: the user keeps their rows.
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Denne lasten inngår i kombinasjoner. Skal de fjernes fra disse?", IDNO);
    CTvxUndoActionScope action(doc.GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
    cases->RemoveAt(0, 0, nullptr);
  }
  ASSERT_EQ(cases->GetCount(), count - 1);
  ASSERT_TRUE(doc.GetUndoList()->CanUndo());
  Calculate();
  EXPECT_EQ(doc.GetCalcState() & FOOTING_STATE_CAPACITY, 0);
  EXPECT_FALSE(m_calcBoxes.empty());
  ASSERT_TRUE(doc.GetUndoList()->CanUndo());
  doc.UndoCommand();
  EXPECT_EQ(cases->GetCount(), count);
  ASSERT_TRUE(Calculate());
  EXPECT_NE(doc.GetCalcState() & FOOTING_STATE_CAPACITY, 0);
  EXPECT_FALSE(doc.GetUndoList()->CanUndo());
}

// The calculate button tells in words what it does: without a text of its
// own it showed its command number as tooltip.
TEST_F(FootingsAppTest, TheCalculateButtonHasATextAsToolTip) {
  Start();
  CTvxMDIFrameWnd* frame = m_app->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  CTvxToolBar& bar = frame->GetToolBar();
  const std::string number = std::to_string(ID_TVX_CALCULATE);
  bool named = false;
  for (int i = 0; i < bar.GetButtonCount(); ++i) {
    const std::string tip = bar.GetButtonTip(i);
    EXPECT_NE(tip, number) << i;
    named = named || tip == "Beregning";
  }
  EXPECT_TRUE(named);
}
