// The input forms of the pad and the strip and the material form, reached
// from the frame's chapter commands and the tree: each shows its record's
// values with their units, an edit typed into a field lands in the record
// as one undo step and undoes, and the fields follow the column and soil
// kinds.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>
#include <cstdio>
#include <string>
#include "framework/shell/choice_wrappers.h"

#include "framework/records/framework_messages.h"
#include "framework/records/undo.h"
#include "engine/slabs/punching_links.h"
#include "framework/shell/tree_view.h"
#include "framework/shell/tvx_edit.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/app/geo_app_ids.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/footings_dialogs_ids.h"
#include "programs/footings/ui/foundation_views.h"
#include "programs/footings/ui/geo_reinforcement_views.h"
#include "programs/footings/ui/geo_sketches.h"
#include "programs/footings/ui/load_list_views.h"
#include "framework/shell/spread_control.h"
#include "programs/footings/model/geo_combinations.h"
#include "tests/footings_app/app_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/form_input_names.h"

namespace {

std::string ControlText(CWnd* form, int id) {
  CWnd* control = form ? form->GetDlgItem(id) : nullptr;
  return control ? control->GetWindowText() : std::string("(none)");
}

bool ReadOnly(CWnd* form, int id) {
  CWnd* control = form ? form->GetDlgItem(id) : nullptr;
  auto* line = control ? qobject_cast<QLineEdit*>(control->GetWidget()) : nullptr;
  if (!line) ADD_FAILURE() << "no edit " << id;
  return line && line->isReadOnly();
}

bool Visible(CWnd* form, int id) {
  CWnd* control = form ? form->GetDlgItem(id) : nullptr;
  return control && control->IsWindowVisible();
}

// The user types into a field of the form and leaves it; 0 when stored.
LRESULT Type(CTvxFormView* form, int id, const std::string& text) {
  auto* edit = dynamic_cast<CTvxEdit*>(form->GetFormData().FindControl(id));
  if (!edit) {
    ADD_FAILURE() << "no edit " << id;
    return -1;
  }
  edit->SetText(text);
  edit->SetModified(true);
  return edit->Commit();
}

template <class View>
View* Show(CGeot3WaySplitter* frame, UINT command) {
  EXPECT_TRUE(frame->ExecuteCommand(command));
  return DynamicDowncast<View>(frame->GetAlphaView());
}

}  // namespace

TEST_F(FootingsAppTest, ThePadGeometryFormEditsAsOneUndoStepAndFollowsTheColumnKind) {
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_PAD);
  auto* pad = DynamicDowncast<CGFundProblem>(doc.GetProblem());
  ASSERT_NE(pad, nullptr);
  auto* form = Show<CGFundamentProblemView>(Frame(), ID_GEO_SHOW_GEOMETRY);
  ASSERT_NE(form, nullptr);
  const float width = pad->GetFloat(CGFundProblem::colWidth);
  EXPECT_EQ(ControlText(form, IDC_FOUNDATION_WIDTH), std::to_string(static_cast<int>(width)));
  // A rectangular column shows b and l, not d.
  EXPECT_EQ(ControlText(form, IDC_PAD_COLUMN_KIND), "Rektangulær");
  EXPECT_TRUE(Visible(form, IDC_PAD_COLUMN_WIDTH));
  EXPECT_TRUE(Visible(form, IDC_PAD_COLUMN_THICKNESS));
  EXPECT_FALSE(Visible(form, IDC_PAD_COLUMN_DIAMETER));

  CTvxUndoList* undo = doc.GetUndoList();
  const int steps = undo->GetUndoCount();
  EXPECT_EQ(Type(form, IDC_FOUNDATION_WIDTH, "2500"), 0);
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colWidth), 2500.0f);
  EXPECT_EQ(undo->GetUndoCount(), steps + 1);
  undo->Undo();
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colWidth), width);
  EXPECT_EQ(ControlText(form, IDC_FOUNDATION_WIDTH), std::to_string(static_cast<int>(width)));

  // A circular column: d instead of b and l.
  pad->SetInt(CGFundProblem::COLUMN_CIRCULAR, 0, nullptr, CGFundProblem::colColumnKind);
  doc.UpdateAllViews(nullptr, 0, nullptr);
  form->ApplyColumnKind();
  EXPECT_EQ(ControlText(form, IDC_PAD_COLUMN_KIND), "Sirkulær");
  EXPECT_FALSE(Visible(form, IDC_PAD_COLUMN_WIDTH));
  EXPECT_FALSE(Visible(form, IDC_PAD_COLUMN_THICKNESS));
  EXPECT_TRUE(Visible(form, IDC_PAD_COLUMN_DIAMETER));
}

TEST_F(FootingsAppTest, TheStripGeometryFormStoresTheWallPosition) {
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_STRIP);
  auto* strip = DynamicDowncast<CGStripeProblem>(doc.GetProblem());
  ASSERT_NE(strip, nullptr);
  auto* form = Show<CGStripeProblemView>(Frame(), ID_GEO_SHOW_GEOMETRY);
  ASSERT_NE(form, nullptr);
  // The new strip's defaults: B 1000, bx 500, b 300, D 1000, t 500.
  EXPECT_EQ(ControlText(form, IDC_FOUNDATION_WIDTH), "1000");
  EXPECT_EQ(ControlText(form, IDC_STRIP_WALL_X), "500");
  EXPECT_EQ(ControlText(form, IDC_STRIP_WALL_WIDTH), "300");
  EXPECT_EQ(ControlText(form, IDC_FOUNDATION_THICKNESS), "500");
  CTvxUndoList* undo = doc.GetUndoList();
  const int steps = undo->GetUndoCount();
  EXPECT_EQ(Type(form, IDC_STRIP_WALL_X, "450"), 0);
  EXPECT_FLOAT_EQ(strip->GetFloat(CGStripeProblem::colWallPosition), 450.0f);
  EXPECT_EQ(undo->GetUndoCount(), steps + 1);
  undo->Undo();
  EXPECT_FLOAT_EQ(strip->GetFloat(CGStripeProblem::colWallPosition), 500.0f);
  // Below the program's minimum of 30 mm the value is refused and kept.
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Grensene for gyldige verdier er 30 og 10000.\nØnsker du å endre grensene?", IDNO);
    EXPECT_NE(Type(form, IDC_STRIP_WALL_X, "10"), 0);
  }
  EXPECT_FLOAT_EQ(strip->GetFloat(CGStripeProblem::colWallPosition), 500.0f);
}

TEST_F(FootingsAppTest, TheFoundationSoilFormEnablesTheFieldsOfItsKind) {
  struct Case {
    int kind;
    bool tanPhi, attraction, undrained, cohesion;
  };
  const Case cases[] = {{SOIL_SAND_JANBU, true, true, false, false},
                        {SOIL_CLAY_JANBU, false, false, true, false},
                        {SOIL_UNDRAINED_D3, false, false, true, false},
                        {SOIL_DRAINED_D4, true, false, false, true}};
  for (const Case& c : cases) {
    const auto states = FoundationSoilFieldStates(c.kind);
    auto enabled = [&](int id) {
      for (const auto& [field, on] : states)
        if (field == id) return on;
      return false;
    };
    EXPECT_EQ(enabled(1684), c.tanPhi) << c.kind;
    EXPECT_EQ(enabled(1644), c.tanPhi) << c.kind;
    EXPECT_EQ(enabled(1688), c.attraction) << c.kind;
    EXPECT_EQ(enabled(1696), c.attraction) << c.kind;
    EXPECT_EQ(enabled(1692), c.undrained) << c.kind;
    EXPECT_EQ(enabled(1700), c.undrained) << c.kind;
    EXPECT_EQ(enabled(4032), c.cohesion) << c.kind;
    EXPECT_EQ(enabled(1680), c.cohesion) << c.kind;
    EXPECT_TRUE(enabled(1676)) << c.kind;
  }

  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_STRIP);
  auto* strip = DynamicDowncast<CGStripeProblem>(doc.GetProblem());
  ASSERT_NE(strip, nullptr);
  auto* form = Show<CGJordFundView>(Frame(), ID_GEO_SHOW_SOIL);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(ControlText(form, 1672), "Sand etter Janbu");
  EXPECT_TRUE(form->GetDlgItem(1684)->IsWindowEnabled());
  EXPECT_FALSE(form->GetDlgItem(1692)->IsWindowEnabled());
  // Undrained clay by D.3: the record of its kind replaces the sand and the
  // form follows it.
  strip->GetSubsoil()->SetInt(SOIL_UNDRAINED_D3, 0, nullptr, CGJordMatRec::colKind);
  doc.UpdateAllViews(nullptr, 0, nullptr);
  EXPECT_EQ(ControlText(form, 1672), "Udrenerte masser etter D3");
  EXPECT_FALSE(form->GetDlgItem(1684)->IsWindowEnabled());
  EXPECT_TRUE(form->GetDlgItem(1692)->IsWindowEnabled());
  CTvxUndoList* undo = doc.GetUndoList();
  const int steps = undo->GetUndoCount();
  const float before = strip->GetSubsoil()->GetFloat(CGJordUnderRec::colUndrained);
  EXPECT_EQ(Type(form, 1692, "45"), 0);
  EXPECT_FLOAT_EQ(strip->GetSubsoil()->GetFloat(CGJordUnderRec::colUndrained), 45.0f);
  EXPECT_EQ(undo->GetUndoCount(), steps + 1);
  undo->Undo();
  EXPECT_FLOAT_EQ(strip->GetSubsoil()->GetFloat(CGJordUnderRec::colUndrained), before);
}

TEST_F(FootingsAppTest, ALoadCaseMadeFromTheTreeOpensInItsModelsForm) {
  Start();
  {
    CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_PAD);
    ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_NEW_LOAD_CASE));
    auto* form = DynamicDowncast<CLastFundView>(Frame()->GetAlphaView());
    ASSERT_NE(form, nullptr);
    auto* loadCase = DynamicDowncast<CLastFundRec>(doc.GetProblem()->GetLoadCaseList()->GetRecord(0));
    ASSERT_NE(loadCase, nullptr);
    // Its view, made before the list showed it, sits among the tree's views
    // and goes with them when the document closes.
    CTvxChangeView* view = loadCase->GetChangeView(0, true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParent(), doc.GetProblem()->GetLoadCaseList()->GetChangeView(0, true));
    CTvxUndoList* undo = doc.GetUndoList();
    const int steps = undo->GetUndoCount();
    // Mx and Hz are the pad's own columns.
    EXPECT_EQ(Type(form, 1528, "35"), 0);
    EXPECT_EQ(Type(form, 1540, "-12"), 0);
    EXPECT_FLOAT_EQ(loadCase->GetFloat(CLastFundRec::colMomentX), 35.0f);
    EXPECT_FLOAT_EQ(loadCase->GetFloat(CLastFundRec::colHorizontalZ), -12.0f);
    EXPECT_EQ(undo->GetUndoCount(), steps + 2);
    undo->Undo();
    EXPECT_FLOAT_EQ(loadCase->GetFloat(CLastFundRec::colHorizontalZ), 0.0f);
    EXPECT_FLOAT_EQ(loadCase->GetFloat(CLastFundRec::colMomentX), 35.0f);
  }
  {
    CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_STRIP);
    ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_NEW_LOAD_CASE));
    auto* form = DynamicDowncast<CLastStripeView>(Frame()->GetAlphaView());
    ASSERT_NE(form, nullptr);
    auto* loadCase = DynamicDowncast<CLastGeoRec>(doc.GetProblem()->GetLoadCaseList()->GetRecord(0));
    ASSERT_NE(loadCase, nullptr);
    EXPECT_EQ(Type(form, 1524, "150"), 0);
    EXPECT_EQ(Type(form, 1532, "10"), 0);
    EXPECT_FLOAT_EQ(loadCase->GetFloat(CLastGeoRec::colVertical), 150.0f);
    EXPECT_FLOAT_EQ(loadCase->GetFloat(CLastGeoRec::colMoment), 10.0f);
    // The strip's form has no second moment or second horizontal force.
    EXPECT_EQ(form->GetDlgItem(1528), nullptr);
    EXPECT_EQ(form->GetDlgItem(1540), nullptr);
    doc.GetUndoList()->Undo();
    EXPECT_FLOAT_EQ(loadCase->GetFloat(CLastGeoRec::colMoment), 0.0f);
  }
}

TEST_F(FootingsAppTest, TheMaterialFormEditsTheSteelAndKeepsTheClassValuesReadOnly) {
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_STRIP);
  CBMatGeotRec* material = doc.GetRoot()->GetMaterialRecord();
  ASSERT_NE(material, nullptr);
  auto* form = Show<CBMat2GeotView>(Frame(), ID_GEO_SHOW_MATERIAL);
  ASSERT_NE(form, nullptr);
  // A class of the list: fck is its value and read-only.
  EXPECT_FALSE(ControlText(form, 3648).empty());
  EXPECT_NE(material->GetInt(31), 0);
  EXPECT_TRUE(ReadOnly(form, 23731));
  EXPECT_TRUE(ReadOnly(form, 23735));
  // The steel is entered.
  EXPECT_FALSE(ReadOnly(form, 1020));
  const float fyk = material->GetFloat(7);
  EXPECT_EQ(ControlText(form, 1020), std::to_string(static_cast<int>(fyk)));
  CTvxUndoList* undo = doc.GetUndoList();
  const int steps = undo->GetUndoCount();
  EXPECT_EQ(Type(form, 1020, "550"), 0);
  EXPECT_FLOAT_EQ(material->GetFloat(7), 550.0f);
  EXPECT_EQ(undo->GetUndoCount(), steps + 1);
  undo->Undo();
  EXPECT_FLOAT_EQ(material->GetFloat(7), fyk);
}

// A value the material form shows is named in the input check's message as
// the form and its label show it; a field bound without a name fails here.
TEST_F(FootingsAppTest, TheInputCheckNamesEveryShownMaterialFieldByTheFormAndItsLabel) {
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_PAD);
  auto* form = Show<CBMat2GeotView>(Frame(), ID_GEO_SHOW_MATERIAL);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(tvxtest::UnnamedInputFields(form->GetFormData()), std::vector<std::string>());
  EXPECT_EQ(TvxInputNameOf(*doc.GetRoot()->GetMaterialRecord(), 33), "Materialdata for betong: fcd");
}

// The bar layers of every face are one class, each face's in a list of its
// own shown in a table of the bar forms: the input check names a layer's
// value by the table's title and the column's heading, in each model.
TEST_F(FootingsAppTest, TheInputCheckNamesABarLayersValueByItsTableAndTheColumnsHeading) {
  const struct {
    int model;
    std::vector<int> lists;  // each face's list, in which a layer is entered
  } models[] = {{GEO_MODEL_WALL, {1047, 1048, 1049, 1050}},
                {GEO_MODEL_PAD, {1041, 1042, 1043, 1044}},
                {GEO_MODEL_STRIP, {1041, 1042}}};
  // The titles of the two tables of each bar form, by its template.
  const std::map<UINT, std::pair<std::string, std::string>> titles = {
      {238, {"Armering i underkant såle", "Armering i overkant såle"}},
      {209, {"Armering i bakkant mur", "Armering i forkant mur"}},
      {213, {"Armering i underkant", "Armering i overkant"}},
      {211, {"Armering i underkant bredderetningen", "Armering i overkant bredderetningen"}},
      {237, {"Armering i underkant lengderetningen", "Armering i overkant lengderetningen"}}};
  Start();
  std::set<UINT> seen;
  for (const auto& m : models) {
    SCOPED_TRACE(m.model);
    CTvxHemsyWinDoc& doc = NewOfModel(m.model);
    for (int id : m.lists) {
      CTvxRecordList* list = doc.GetProblem()->GetList(id);
      ASSERT_NE(list, nullptr) << id;
      list->Append(nullptr, 0, nullptr);
    }
    for (UINT command : {ID_GEO_SHOW_BARS_ACROSS, ID_GEO_SHOW_BARS_ALONG, ID_GEO_SHOW_COLUMN_BARS}) {
      if (!Frame()->ExecuteCommand(command)) continue;
      auto* form = DynamicDowncast<CLArmSGeoView>(Frame()->GetAlphaView());
      if (!form) continue;
      const auto title = titles.find(form->GetTemplateId());
      ASSERT_NE(title, titles.end()) << form->GetTemplateId();
      seen.insert(form->GetTemplateId());
      for (int table = 0; table < 2; ++table) {
        CSpreadControl* grid = form->GetGrid(table);
        ASSERT_NE(grid, nullptr);
        const std::string place = table == 0 ? title->second.first : title->second.second;
        const std::vector<std::string> names = tvxtest::GridNamesAndHeadings(*grid);
        EXPECT_GE(names.size(), 8u) << "form " << form->GetTemplateId() << ", table " << table;
        for (const std::string& name : names) {
          const std::string heading = name.substr(name.find(" = ") + 3);
          EXPECT_EQ(name, place + ": " + heading + " = " + heading) << "form " << form->GetTemplateId();
        }
      }
    }
  }
  EXPECT_EQ(seen.size(), titles.size()) << ::testing::PrintToString(seen);
}

// The geometry, soil, load case and general reinforcement forms of each model
// name their shown values in the input check's message too (the general
// reinforcement form shows a data record of one class for each group of bars,
// each under its own symbols).
TEST_F(FootingsAppTest, TheInputCheckNamesEveryShownFieldOfEachModelsFormsByTheFormAndItsLabel) {
  const UINT commands[] = {ID_GEO_SHOW_GEOMETRY, ID_GEO_SHOW_SOIL, ID_GEO_NEW_LOAD_CASE, ID_GEO_SHOW_GEN_ARM};
  // The geometry's name of one value of each model, as its form shows it.
  const struct {
    int model;
    int column;
    const char* name;
  } geometry[] = {{GEO_MODEL_WALL, CGStotteProblem::colSlope, "Geometri: tg beta"},
                  {GEO_MODEL_PAD, CGFundProblem::colColumnZ, "Geometri: bz"},
                  {GEO_MODEL_STRIP, CGStripeProblem::colWallThickness, "Geometri: b"}};
  Start();
  std::set<UINT> checked;
  for (const auto& g : geometry) {
    const int model = g.model;
    CTvxHemsyWinDoc& doc = NewOfModel(model);
    EXPECT_EQ(TvxInputNameOf(*doc.GetProblem(), g.column), g.name);
    for (UINT command : commands) {
      if (!Frame()->ExecuteCommand(command)) continue;
      auto* form = DynamicDowncast<CHvnAlfaFormView>(Frame()->GetAlphaView());
      if (!form) continue;
      checked.insert(form->GetTemplateId());
      EXPECT_EQ(tvxtest::UnnamedInputFields(form->GetFormData()), std::vector<std::string>())
          << "model " << model << ", command " << command << ", form " << form->GetTemplateId();
    }
  }
  // The general reinforcement forms of the wall, the pad and the strip.
  for (UINT form : {206u, 207u, 208u}) EXPECT_EQ(checked.count(form), 1u) << form;
}

TEST_F(FootingsAppTest, TheLoadCaseAndCombinationListsAndTheCombinationFormShowTheExample) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-stripefundament.tvxp");
  CRarovaProblem* problem = doc.GetProblem();
  ASSERT_NE(problem, nullptr);
  auto cell = [](CSpreadControl* grid, int column, int row) {
    // The sheet reads its rows when it is drawn.
    grid->GetWidget()->grab();
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, row);
    return grid->GetText(SPR_TEXT);
  };
  auto* cases = Show<CLastListView>(Frame(), ID_GEO_SHOW_LOAD_CASES);
  ASSERT_NE(cases, nullptr);
  ASSERT_NE(cases->GetGrid(), nullptr);
  EXPECT_EQ(cell(cases->GetGrid(), 1, 0), "Navn på lasttilfelle");
  EXPECT_EQ(cell(cases->GetGrid(), 1, 1), "Egenlast");
  EXPECT_EQ(cell(cases->GetGrid(), 1, 2), "Nyttelast");
  auto* combinations = Show<CKombListView>(Frame(), ID_GEO_SHOW_COMBINATIONS);
  ASSERT_NE(combinations, nullptr);
  EXPECT_EQ(cell(combinations->GetGrid(), 1, 0), "Navn på lastkombinasjon");
  EXPECT_EQ(cell(combinations->GetGrid(), 1, 3), "Grunnbrudd");

  // The ultimate combination: its type, and its rows with the cases by name.
  CTvxRecord* first = problem->GetList(TEK_LIST_COMBINATIONS)->GetRecord(0);
  ASSERT_TRUE(Frame()->ShowDataSource(first, 0));
  auto* form = DynamicDowncast<CKombGeoAlfaView>(Frame()->GetAlphaView());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(ControlText(form, 1552), "Brudd");
  EXPECT_EQ(ControlText(form, 1580), "Bruddgrense (STR)");
  CSpreadControl* rows = form->GetGrid();
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(cell(rows, 1, 1), "Egenlast");
  EXPECT_EQ(cell(rows, 1, 2), "Nyttelast");
  EXPECT_EQ(cell(rows, 3, 2), "1,50");
  // The name edited in the form is one undo step.
  CTvxUndoList* undo = doc.GetUndoList();
  const int steps = undo->GetUndoCount();
  EXPECT_EQ(Type(form, 1552, "ULS"), 0);
  EXPECT_EQ(first->GetString(CKombTvxRec::colName), "ULS");
  EXPECT_EQ(undo->GetUndoCount(), steps + 1);
  undo->Undo();
  EXPECT_EQ(first->GetString(CKombTvxRec::colName), "Brudd");
}

TEST_F(FootingsAppTest, ThePadsGeometryIsCopiedAndPastedFromTheTreeAsOneUndoStep) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  auto* pad = DynamicDowncast<CGFundProblem>(doc.GetProblem());
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEOMETRY));
  EXPECT_EQ(SelectedLabel(), "Geometri");
  CTreeViewEx* tree = Frame()->GetTreeView();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->ExecuteCommand(ID_EDIT_COPY));
  pad->StoreFloat(1500, CGFundProblem::colWidth);
  pad->StoreFloat(450, CGFundProblem::colThickness);
  CTvxUndoList* undo = doc.GetUndoList();
  undo->Clear();
  ASSERT_TRUE(tree->ExecuteCommand(ID_EDIT_PASTE));
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colWidth), 2000);
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colThickness), 600);
  EXPECT_EQ(undo->GetUndoCount(), 1);
  undo->Undo();
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colWidth), 1500);
}

// The strip and the wall example calculated from the menu: a stability or
// bearing result opens, and a calculated combination shows the rows the
// calculation put together, its calculated cases among them.
TEST_F(FootingsAppTest, TheStripAndWallExamplesShowTheirCalculatedCombinations) {
  Start();
  for (const char* example : {"footings-stripefundament.tvxp", "footings-stottemur.tvxp"}) {
    SCOPED_TRACE(example);
    CTvxHemsyWinDoc& doc = Open(example);
    ASSERT_TRUE(Calculate());
    EXPECT_NE(doc.GetCalcState() & (FOOTING_STATE_STABILITY | FOOTING_STATE_BEARING), 0);
    const std::string selected = SelectedLabel();
    EXPECT_TRUE(selected == "Grunnbrudd" || selected == "Stabilitet" || selected == "Kapasitetskontroll") << selected;
    // The first combination whose calculation added rows of its own.
    CTvxRecordList* combinations = doc.GetProblem()->GetList(TEK_LIST_COMBINATIONS);
    CKombGeoRec* combination = nullptr;
    for (int i = 0; i < combinations->GetCount() && !combination; ++i) {
      auto* c = DynamicDowncast<CKombGeoRec>(combinations->GetRecord(i));
      if (c && c->GetCalculatedRows() && c->GetCalculatedRows()->GetCount() > 0) combination = c;
    }
    ASSERT_NE(combination, nullptr);
    ASSERT_TRUE(Frame()->ShowDataSource(combination, 1));
    auto* form = DynamicDowncast<CKombGeoResultView>(Frame()->GetAlphaView());
    ASSERT_NE(form, nullptr) << Frame()->GetAlphaView()->GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(ControlText(form, 1552), combination->GetString(CKombTvxRec::colName));
    CSpreadControl* rows = form->GetGrid();
    ASSERT_NE(rows, nullptr);
    // Each row shows its case's name, the calculated ones included.
    rows->GetWidget()->grab();
    CTvxRecordList* calculated = combination->GetCalculatedRows();
    for (int r = 0; r < calculated->GetCount(); ++r) {
      CTvxRecord* loadCase = calculated->GetRecord(r)->GetPtr(CEnkKombTvxRec::colLoadCase);
      ASSERT_NE(loadCase, nullptr);
      rows->SetLong(SPR_COL, 1);
      rows->SetLong(SPR_ROW, r + 1);
      EXPECT_EQ(rows->GetText(SPR_TEXT), loadCase->GetString(CLastTvxRec::colName)) << "row " << r + 1;
    }
    doc.OnCloseDocument();
  }
}

// A calculated combination's tree item opens into the load cases the
// calculation made for it, each under its own name, and such a case shows
// its calculated form; a new calculation replaces them in the tree.
TEST_F(FootingsAppTest, ACalculatedCombinationsItemHoldsItsCalculatedCases) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-stottemur.tvxp");
  ASSERT_TRUE(Calculate());
  CTvxRecordList* combinations = doc.GetProblem()->GetList(TEK_LIST_COMBINATIONS);
  CKombGeoRec* combination = nullptr;
  for (int i = 0; i < combinations->GetCount() && !combination; ++i) {
    auto* c = DynamicDowncast<CKombGeoRec>(combinations->GetRecord(i));
    if (c && c->GetCalculatedCases() && c->GetCalculatedCases()->GetCount() > 0) combination = c;
  }
  ASSERT_NE(combination, nullptr) << "the wall example's combinations get calculated cases (earth pressure)";
  auto childLabels = [&](CKombGeoRec* owner) {
    std::vector<std::string> labels;
    CTvxChangeView* view = owner->GetChangeView(1, true);
    if (!view || view->GetTreeNodes().empty()) return labels;
    auto* node = dynamic_cast<CHvnTreeNode*>(view->GetTreeNodes().front());
    if (!node) return labels;
    for (CTreeItemRef c = node->GetItem().GetChild(); !c.IsEmpty(); c = c.GetNextSibling())
      labels.push_back(c.GetLabel());
    return labels;
  };
  auto caseNames = [](CKombGeoRec* owner) {
    std::vector<std::string> names;
    CTvxRecordList* cases = owner->GetCalculatedCases();
    for (int i = 0; i < cases->GetCount(); ++i) names.push_back(cases->GetRecord(i)->GetString(CLastTvxRec::colName));
    return names;
  };
  EXPECT_EQ(childLabels(combination), caseNames(combination));
  // The results chapter's calculated cases are named in the tree too.
  CTvxRecordList* calculated = doc.GetProblem()->GetList(GEO_LIST_CALCULATED_CASES);
  ASSERT_GT(calculated->GetCount(), 0);
  const std::vector<std::string> labels = TreeLabels();
  for (int i = 0; i < calculated->GetCount(); ++i) {
    const std::string name = calculated->GetRecord(i)->GetString(CLastTvxRec::colName);
    EXPECT_FALSE(name.empty());
    EXPECT_NE(std::find(labels.begin(), labels.end(), name), labels.end()) << name;
  }
  EXPECT_EQ(std::count(labels.begin(), labels.end(), std::string()), 0) << "an item without a label";
  // The item under the user's combinations stays a plain item.
  CTvxChangeView* input = combination->GetChangeView(0, true);
  ASSERT_NE(input, nullptr);
  ASSERT_FALSE(input->GetTreeNodes().empty());
  auto* inputNode = dynamic_cast<CHvnTreeNode*>(input->GetTreeNodes().front());
  ASSERT_NE(inputNode, nullptr);
  EXPECT_TRUE(inputNode->GetItem().GetChild().IsEmpty());

  // A case's item shows the calculated case's form.
  CTvxChangeView* first = combination->GetCalculatedCases()->GetRecord(0)->GetChangeView(0, true);
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->GetTreeNodes().empty());
  auto* firstNode = dynamic_cast<CHvnTreeNode*>(first->GetTreeNodes().front());
  ASSERT_NE(firstNode, nullptr);
  ASSERT_TRUE(firstNode->GetItem().Select());
  CView* form = Frame()->GetAlphaView();
  ASSERT_NE(form, nullptr);
  EXPECT_STREQ(form->GetRuntimeClass()->m_lpszClassName, "CBerLastGeoAlfaView");

  // Calculated again: the tree holds the new cases, no stale ones.
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(childLabels(combination), caseNames(combination));
}

// A calculated combination chosen in the tree shows its own result form:
// its name and type (not those of the combination shown before) and the
// rows the calculation used, the self-weight rows at the factors of the
// combination's type; its ground-pressure case is named after it.
TEST_F(FootingsAppTest, ACalculatedCombinationChosenInTheTreeShowsItsFactors) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-stottemur.tvxp");
  ASSERT_TRUE(Calculate());
  CTvxRecordList* combinations = doc.GetProblem()->GetList(TEK_LIST_COMBINATIONS);
  auto byType = [&](int type) -> CKombGeoRec* {
    for (int i = 0; i < combinations->GetCount(); ++i)
      if (auto* c = DynamicDowncast<CKombGeoRec>(combinations->GetRecord(i)); c && c->GetType() == type) return c;
    return nullptr;
  };
  auto select = [&](CTvxDataSource* source, int key) {
    CTvxChangeView* view = source->GetChangeView(key, true);
    if (!view || view->GetTreeNodes().empty()) return false;
    auto* node = dynamic_cast<CHvnTreeNode*>(view->GetTreeNodes().front());
    return node && node->GetItem().Select();
  };
  auto cell = [](CSpreadControl* grid, int column, int row) {
    grid->GetWidget()->grab();
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, row);
    return grid->GetText(SPR_TEXT);
  };
  // The form of another chapter first: the tree item must replace it.
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEOMETRY));
  // Geotechnical (GEO, DA3), then ultimate (STR): each shows its own type.
  const struct {
    int type;
    const char* typeText;
    float gammaMax, gammaMin;  // the annex's permanent factors of the type
  } cases[] = {                // EN 1990 NA, the Norwegian annex the example takes: 1.35 / 1.0 in STR
               // and GEO, 1.2 / 0.9 in EQU.
               {GEO_COMBINATION_GEO, "Grunnbruddsberegning (GEO)", 1.35f, 1.0f},
               {GEO_COMBINATION_STR, "Bruddgrense (STR)", 1.35f, 1.0f},
               {GEO_COMBINATION_EQU, "Stabilitetsberegning (EQU)", 1.2f, 0.9f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeText);
    CKombGeoRec* combination = byType(c.type);
    ASSERT_NE(combination, nullptr);
    ASSERT_TRUE(select(combination, 1));
    auto* form = DynamicDowncast<CKombGeoResultView>(Frame()->GetAlphaView());
    ASSERT_NE(form, nullptr) << Frame()->GetAlphaView()->GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(ControlText(form, 1552), combination->GetString(CKombTvxRec::colName));
    EXPECT_EQ(ControlText(form, 1580), c.typeText);
    // The self weight of the wall is among the calculated rows, with the
    // factors of the type (grid columns 3 and 4: largest and smallest).
    CSpreadControl* rows = form->GetGrid();
    ASSERT_NE(rows, nullptr);
    const int count = combination->GetCalculatedRows()->GetCount();
    int selfWeight = 0;
    for (int r = 1; r <= count && !selfWeight; ++r)
      if (cell(rows, 1, r) == "Egenvekt fundament") selfWeight = r;
    ASSERT_GT(selfWeight, 0) << "no self-weight row among " << count;
    auto text = [](float v) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
      std::string t = buffer;
      std::replace(t.begin(), t.end(), '.', ',');
      return t;
    };
    EXPECT_EQ(cell(rows, 3, selfWeight), text(c.gammaMax));
    EXPECT_EQ(cell(rows, 4, selfWeight), text(c.gammaMin));
  }
  // The ultimate combination's ground pressure is named after it.
  CKombGeoRec* ultimate = byType(GEO_COMBINATION_STR);
  CTvxRecordList* cases2 = ultimate->GetCalculatedCases();
  std::vector<std::string> names;
  for (int i = 0; i < cases2->GetCount(); ++i) names.push_back(cases2->GetRecord(i)->GetString(CLastTvxRec::colName));
  const std::string expected = "Grunntrykk fra komb: " + ultimate->GetString(CKombTvxRec::colName);
  EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end());
  const std::vector<std::string> labels = TreeLabels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end());
}

// The pad's shear reinforcement kinds are offered by name, and the stored
// kind shows as its name.
TEST_F(FootingsAppTest, ThePadsShearReinforcementKindIsChosenByName) {
  Start();
  Open("footings-fundament.tvxp");
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEN_ARM));
  CWnd* form = Frame()->GetAlphaView();
  for (int id : {3108, 3104}) {
    SCOPED_TRACE(id);
    CWnd* box = form->GetDlgItem(id);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->SendMessage(CB_GETCOUNT), 2);
    const std::string shown = box->GetWindowText();
    EXPECT_TRUE(shown == "Bøyler" || shown == "Oppbøyde jern") << shown;
  }
  // Choosing the bent bars stores kind 1 in the width direction's data.
  auto* material = Active()->GetRoot()->GetMaterialRecord();
  CTvxRecord* width = material->GetGenArmRecord(GEO_LIST_PAD_BOTTOM_X);
  ASSERT_NE(width, nullptr);
  auto* box = DynamicDowncast<CListComboBox>(form->GetDlgItem(3108));
  ASSERT_NE(box, nullptr);
  box->SendMessage(CB_SETCURSEL, 1, 0);
  box->OnChildNotify(WM_COMMAND, MAKEWPARAM(3108, CBN_SELCHANGE), 0, nullptr);
  EXPECT_EQ(width->GetInt(CKGenArmSkjRec::colLinkOption), 1);
  EXPECT_EQ(box->GetWindowText(), "Oppbøyde jern");
}

// A value the field's limits refuse is shown until the user takes it back:
// Escape then brings the stored value, not an empty field.
TEST_F(FootingsAppTest, EscapeAfterARefusedValueShowsTheStoredValue) {
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_PAD);
  auto* pad = DynamicDowncast<CGFundProblem>(doc.GetProblem());
  auto* form = Show<CGFundamentProblemView>(Frame(), ID_GEO_SHOW_GEOMETRY);
  ASSERT_NE(form, nullptr);
  const float width = pad->GetFloat(CGFundProblem::colWidth);
  const std::string stored = ControlText(form, 1200);
  auto* edit = dynamic_cast<CTvxEdit*>(form->GetFormData().FindControl(1200));
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect(IDOK);
    edit->SetText("-100");
    edit->SetModified(true);
    EXPECT_NE(edit->Commit(), 0);
  }
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colWidth), width);
  // The focus comes back to the field as the message closes.
  QFocusEvent back(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(edit->GetWidget(), &back);
  EXPECT_TRUE(edit->IsModified()) << "the refused text is still the user's edit";
  edit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(edit->GetText(), stored);
  EXPECT_FALSE(edit->IsModified());
}

// Each input form shows its model's explanatory sketch in the help pane,
// and the forms that serve every model pick the sketch of the document's.
TEST_F(FootingsAppTest, TheFormsShowTheirModelsSketches) {
  Start();
  auto sketchOf = [this]() -> CObject* {
    auto* form = DynamicDowncast<CTvxFormView>(Frame()->GetAlphaView());
    return form ? form->m_pHelpObject.get() : nullptr;
  };
  NewOfModel(GEO_MODEL_WALL);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEOMETRY));
  EXPECT_NE(DynamicDowncast<CGStotteTegneInfoGeom>(sketchOf()), nullptr);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEN_ARM));
  EXPECT_NE(DynamicDowncast<CGStotteTegneInfoStar>(sketchOf()), nullptr);
  Open("footings-fundament.tvxp");
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEOMETRY));
  EXPECT_NE(DynamicDowncast<CGFundamTegneInfoGeom>(sketchOf()), nullptr);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_BARS_ALONG));
  EXPECT_NE(DynamicDowncast<CGFundamTegneInfoStar>(sketchOf()), nullptr);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_STABILITY));
  EXPECT_NE(DynamicDowncast<CGFundamTegneInfoGrunn>(sketchOf()), nullptr);
  Open("footings-stripefundament.tvxp");
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEOMETRY));
  EXPECT_NE(DynamicDowncast<CGStripeTegneInfoGeom>(sketchOf()), nullptr);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_CAPACITY));
  EXPECT_NE(DynamicDowncast<CGStripeTegneInfoKapas>(sketchOf()), nullptr);
}

namespace {

// The item of the main window's menu bar, as a user picks it with the mouse.
QAction* MenuItem(CWnd* main, const QString& menu, const QString& item) {
  auto* window = qobject_cast<QMainWindow*>(main->GetWidget());
  if (!window) return nullptr;
  for (QAction* top : window->menuBar()->actions())
    if (top->menu() && top->text().remove('&') == menu)
      for (QAction* a : top->menu()->actions())
        if (a->text().remove('&').section('\t', 0, 0) == item) return a;
  return nullptr;
}

}  // namespace

// "Nytt lasttilfelle" and "Ny kombinasjon" of the Rediger menu: the new
// case's or combination's form opens with the focus in its name, the default
// text selected, so that typing names it; a named case shown from the tree
// leaves the focus where it was.
TEST_F(FootingsAppTest, ANewCaseOrCombinationFromTheMenuHasTheFocusInItsName) {
  Start();
  QWidget* main = m_app->GetMainFrame()->GetWidget();
  main->show();
  main->activateWindow();
  QApplication::setActiveWindow(main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(main, 1000));
  struct Case {
    int model;
    const char* item;
    const char* typed;
  };
  const Case cases[] = {{GEO_MODEL_WALL, "Nytt lasttilfelle", "Jordtrykk"},
                        {GEO_MODEL_PAD, "Nytt lasttilfelle", "Snø"},
                        {GEO_MODEL_STRIP, "Nytt lasttilfelle", "Vind"},
                        {GEO_MODEL_PAD, "Ny kombinasjon", "Brudd 2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.model));
    CTvxHemsyWinDoc& doc = NewOfModel(c.model);
    // Idle time gives the frame the document's menu.
    m_app->OnIdle(0);
    // The user has been in the tree.
    Frame()->GetTreeView()->SetFocus();
    QAction* action = MenuItem(m_app->GetMainFrame(), "Rediger", QString::fromUtf8(c.item));
    ASSERT_NE(action, nullptr);
    action->trigger();
    QCoreApplication::processEvents();
    const bool combination = std::string(c.item) == "Ny kombinasjon";
    auto* form = DynamicDowncast<CTvxFormView>(Frame()->GetAlphaView());
    ASSERT_NE(form, nullptr);
    CWnd* name = form->GetDlgItem(combination ? 1552 : 1504);
    ASSERT_NE(name, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                             : "no focus");
    EXPECT_TRUE(edit == name->GetWidget() || name->GetWidget()->isAncestorOf(edit));
    // Whatever the default name is, it is selected (the case's is empty).
    EXPECT_EQ(edit->selectedText(), edit->text());
    // Typing replaces the default name; Tab stores it.
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    CTvxRecordList* list =
        combination ? doc.GetProblem()->GetList(TEK_LIST_COMBINATIONS) : doc.GetProblem()->GetLoadCaseList();
    ASSERT_GT(list->GetCount(), 0);
    CTvxRecord* added = list->GetRecord(list->GetCount() - 1);
    EXPECT_EQ(added->GetString(combination ? int{CKombTvxRec::colName} : int{CLastTvxRec::colName}), c.typed);
    // Shown again from the tree under its own name, it leaves the focus in the tree.
    ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_GEOMETRY));
    Frame()->GetTreeView()->SetFocus();
    ASSERT_TRUE(Frame()->ShowDataSource(added, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    doc.OnCloseDocument();
  }
}

// A row added to a new combination counts its case once: gamma max, gamma
// min and psi start at 1,00 (a psi of 0 on a permanent row, where the form
// locks it, left the case out of every combination).
TEST_F(FootingsAppTest, ANewCombinationRowStartsWithFactorsOfOne) {
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_PAD);
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_NEW_LOAD_CASE));
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_GEO_NEW_COMBINATION));
  auto* form = DynamicDowncast<CKombGeoAlfaView>(Frame()->GetAlphaView());
  ASSERT_NE(form, nullptr);
  CTvxRecordList* combinations = doc.GetProblem()->GetList(TEK_LIST_COMBINATIONS);
  auto* combination = DynamicDowncast<CKombGeoRec>(combinations->GetRecord(combinations->GetCount() - 1));
  ASSERT_NE(combination, nullptr);
  CTvxRecordList* rows = combination->GetRows();
  CTvxRecord* row = CTvxRecordList::GetAt(rows->Append(nullptr, 0, nullptr));
  ASSERT_NE(row, nullptr);
  row->SetPtr(doc.GetProblem()->GetLoadCaseList()->GetRecord(0), 0, nullptr, CEnkKombTvxRec::colLoadCase);
  EXPECT_EQ(row->GetInt(CEnkKombTvxRec::colKind), CEnkKombTvxRec::kindPermanent);
  for (int column : {CEnkKombTvxRec::colGammaMax, CEnkKombTvxRec::colGammaMin, CEnkKombTvxRec::colPsi})
    EXPECT_FLOAT_EQ(row->GetFloat(column), 1.0f) << column;
  // The form shows them so.
  CSpreadControl* grid = form->GetGrid();
  ASSERT_NE(grid, nullptr);
  grid->Resync();
  grid->GetWidget()->grab();
  for (int c = 3; c <= 5; ++c) {
    grid->SetLong(SPR_COL, c);
    grid->SetLong(SPR_ROW, 1);
    EXPECT_EQ(grid->GetText(SPR_TEXT), "1,00") << "column " << c;
  }
}

// Another concrete class shows its fck and the values derived from it at
// once, not only after the item is left and chosen again.
TEST_F(FootingsAppTest, TheMaterialFormShowsTheNewClassesValuesAtOnce) {
  Start();
  NewOfModel(GEO_MODEL_STRIP);
  auto* form = Show<CBMat2GeotView>(Frame(), ID_GEO_SHOW_MATERIAL);
  ASSERT_NE(form, nullptr);
  CWnd* list = form->GetDlgItem(3648);
  auto* classes = list ? qobject_cast<QComboBox*>(list->GetWidget()) : nullptr;
  ASSERT_NE(classes, nullptr);
  const auto derived = [form] {
    std::vector<std::string> texts;
    for (int id : {23731, 23732, 23740, 23741, 23738, 23739}) texts.push_back(ControlText(form, id));
    return texts;
  };
  const std::vector<std::string> before = derived();
  classes->setFocus();
  QTest::keyClick(classes, Qt::Key_Down);
  const std::vector<std::string> after = derived();
  EXPECT_NE(after, before);
  // What the form shows is what it shows when it reads the record again.
  form->SendMessage(TVX_MSG_SHOW_VALUES);
  EXPECT_EQ(derived(), after);
}
