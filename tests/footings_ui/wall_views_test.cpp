// The retaining wall's forms offscreen: the soil fields each kind uses, the
// geometry and a load case shown from their records (H shown as entered),
// and the stability and bearing tables with their columns.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <vector>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/records/framework_messages.h"
#include "framework/shell/spread_control.h"
#include "platform/ui/spread_sheet.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/ui/footings_dialogs_ids.h"
#include "programs/footings/ui/wall_views.h"
#include "tests/footings/footings_fixture.h"
#include "tests/ui/ui_test_support.h"

// Tests the rules that enable soil fields for a pair of soil kinds, and then the wall's forms
// against the records behind them. SetUp builds a document with one wall, a test changes the
// wall's records, and Show opens a form whose texts and grid cells are compared with what was
// stored. Records are changed before Show, or a view update is sent afterwards so that the open
// form reads them again. The last test also runs the calculation and follows one result into its
// table.
void tvx_resources_footings_link();
void tvx_resources_shared_link();

namespace {

TEST(WallSoilFields, EachKindEnablesTheFieldsItUses) {
  struct Case {
    const char* name;
    int backfill, subsoil;
    std::vector<int> enabled;  // every other field of the rules is disabled
  };
  // The factor fields serve both soils, so either kind can call for one. With clay behind sand,
  // the undrained factor comes from the backfill and the tan(fi) factor from the subsoil. The
  // weight factor is on in all four cases, even over rock, where the subsoil's own weight field is
  // off.
  const Case cases[] = {
      {"sand on sand",
       SOIL_SAND_JANBU,
       SOIL_SAND_JANBU,
       {IDC_BACKFILL_TANPHI, IDC_BACKFILL_ROUGHNESS, IDC_SUBSOIL_WEIGHT, IDC_SUBSOIL_TANPHI, IDC_SUBSOIL_ATTRACTION,
        IDC_SUBSOIL_ROUGHNESS, IDC_FACTOR_WEIGHT, IDC_FACTOR_TANPHI, IDC_FACTOR_ATTRACTION}},
      // Clay behind: cu instead of tan(fi) and roughness; the undrained factor.
      {"clay behind",
       SOIL_CLAY_JANBU,
       SOIL_SAND_JANBU,
       {IDC_BACKFILL_UNDRAINED, IDC_SUBSOIL_WEIGHT, IDC_SUBSOIL_TANPHI, IDC_SUBSOIL_ATTRACTION, IDC_SUBSOIL_ROUGHNESS,
        IDC_FACTOR_WEIGHT, IDC_FACTOR_TANPHI, IDC_FACTOR_ATTRACTION, IDC_FACTOR_UNDRAINED}},
      // Rock under an annex-C backfill: q.max and its factor below.
      {"rock under chart backfill",
       SOIL_BACKFILL_C1,
       SOIL_ROCK,
       {IDC_BACKFILL_TANPHI, IDC_BACKFILL_COHESION, IDC_BACKFILL_WALL_FRICTION, IDC_SUBSOIL_QMAX, IDC_FACTOR_WEIGHT,
        IDC_FACTOR_TANPHI, IDC_FACTOR_COHESION, IDC_FACTOR_QMAX}},
      {"drained under clay",
       SOIL_CLAY_JANBU,
       SOIL_DRAINED_D4,
       {IDC_BACKFILL_UNDRAINED, IDC_SUBSOIL_WEIGHT, IDC_SUBSOIL_TANPHI, IDC_SUBSOIL_COHESION, IDC_FACTOR_WEIGHT,
        IDC_FACTOR_TANPHI, IDC_FACTOR_UNDRAINED, IDC_FACTOR_COHESION}},
  };
  for (const Case& c : cases)
    for (const auto& [id, enabled] : WallSoilFieldStates(c.backfill, c.subsoil)) {
      // A field missing from the case's list must be reported as disabled, so a field newly
      // enabled by the rules has to be added to the cases it applies to.
      const bool expected = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
      EXPECT_EQ(enabled, expected) << c.name << " field " << id;
    }
}

// A wall document: the analysis root with the wall as its problem.
class WallViews : public UiTest {
 protected:
  void SetUp() override {
    tvx_resources_footings_link();
    tvx_resources_shared_link();
    footfix::LinkStrings();
    root = new CTvxRarovaKjor;
    doc.SetRootRecord(root);
    root->CreateChildLists();
    // The calculation test later fetches this record through GetCalcOptions, so it has to be in
    // the list by then.
    root->GetModelList(GEO_LIST_CALC_OPTIONS)->Append(nullptr, 0, nullptr);
    // The problem is handed over ready made, which is what makes this a wall document; the other
    // lists are given null and supply the record themselves.
    wall = DynamicDowncast<CGStotteProblem>(
        CTvxRecordList::GetAt(root->GetModelList(GEO_LIST_PROBLEM)->Append(new CGStotteProblem, 0, nullptr)));
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0));
    top.GetWidget()->show();
  }
  // The view goes before its window, and the root is detached after both, so no form is left
  // showing its records. The inner braces end the closing mode before the base class tears down.
  void TearDown() override {
    view.reset();
    top.DestroyWindow();
    {
      CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
      doc.SetRootRecord(nullptr);
    }
    UiTest::TearDown();
  }
  // Can be called several times in one test. The new view is complete before it moves into the
  // member, and that move destroys the previous view, so pointers to an earlier view or its grid
  // must not be used after the next call. The returned pointer stays good because only ownership
  // moves. EXPECT is used since ASSERT cannot stand in a function that returns a value.
  template <class View>
  View* Show() {
    auto made = std::make_unique<View>();
    View* v = made.get();
    v->SetDocument(&doc);
    EXPECT_TRUE(v->CreateView(&top, 1, {0, 0, 900, 700}));
    v->GetWidget()->show();
    v->OnInitialUpdate();
    QImage image(v->GetWidget()->size(), QImage::Format_ARGB32_Premultiplied);
    v->GetWidget()->render(&image);
    view = std::move(made);
    return v;
  }
  // A picture of the form for looking at it (TVX_DIALOG_PICTURES names the folder).
  void Picture(const char* name) {
    // With the variable unset no picture is written, and the tests do not depend on it either way.
    if (const char* pictures = std::getenv("TVX_DIALOG_PICTURES"))
      view->GetWidget()->grab().save(QDir(QString::fromUtf8(pictures)).filePath(QString::fromUtf8(name)));
  }
  // Needs a form already shown, and an id that belongs to it.
  std::string Text(int id) { return view->GetDlgItem(id)->GetWindowText(); }
  bool Enabled(int id) { return view->GetDlgItem(id)->IsWindowEnabled(); }

  CHvnDocument doc;
  CTvxRarovaKjor* root = nullptr;
  CGStotteProblem* wall = nullptr;
  CWnd top;
  // Held by its base class so that one member can own any of the forms; a test that needs the grid
  // uses the typed pointer from Show.
  std::unique_ptr<CView> view;
};

TEST_F(WallViews, TheSoilFormFollowsTheKindsChosen) {
  auto* soil = Show<CGJordStotteView>();
  EXPECT_EQ(Text(IDC_BACKFILL_KIND), "Sand etter Janbu");
  EXPECT_TRUE(Enabled(IDC_BACKFILL_TANPHI));
  EXPECT_FALSE(Enabled(IDC_BACKFILL_UNDRAINED));
  EXPECT_FALSE(Enabled(IDC_SUBSOIL_QMAX));
  // Shown with the decimal comma of the program.
  EXPECT_EQ(Text(IDC_BACKFILL_TANPHI), "0,80");
  // Clay behind the wall and rock under it: the kinds' records replace the sand.
  wall->GetBackfill()->SetInt(SOIL_CLAY_JANBU, 0, nullptr, CGJordMatRec::colKind);
  wall->GetSubsoil()->SetInt(SOIL_ROCK, 0, nullptr, CGJordMatRec::colKind);
  // The kinds were changed directly in the records, so the open form must be told to read them
  // again. A null sender leaves no view out.
  doc.UpdateAllViews(nullptr, TVX_MSG_SHOW_VALUES, nullptr);
  EXPECT_EQ(Text(IDC_BACKFILL_KIND), "Leire etter Janbu");
  EXPECT_EQ(Text(IDC_SUBSOIL_KIND), "Fjell");
  EXPECT_FALSE(Enabled(IDC_BACKFILL_TANPHI));
  EXPECT_FALSE(Enabled(IDC_BACKFILL_ROUGHNESS));
  EXPECT_TRUE(Enabled(IDC_BACKFILL_UNDRAINED));
  EXPECT_TRUE(Enabled(IDC_SUBSOIL_QMAX));
  EXPECT_FALSE(Enabled(IDC_SUBSOIL_WEIGHT));
  // One factor from each soil: undrained for the clay behind, q.max for the rock below. The weight
  // factor stays on although the subsoil's weight field has just gone off.
  EXPECT_TRUE(Enabled(IDC_FACTOR_UNDRAINED));
  EXPECT_TRUE(Enabled(IDC_FACTOR_QMAX));
  EXPECT_TRUE(Enabled(IDC_FACTOR_WEIGHT));
  Picture("view-200.png");
  (void)soil;
}

TEST_F(WallViews, TheGeometryFormShowsTheWallsColumns) {
  wall->StoreFloat(3000, CGStotteProblem::colHeight);
  wall->StoreFloat(0.25f, CGStotteProblem::colSlope);
  Show<CGStotteProblemView>();
  EXPECT_EQ(Text(IDC_WALL_HEIGHT), "3000");
  // The width is not stored in this test, so 1000 is the value the wall starts with.
  EXPECT_EQ(Text(IDC_WALL_HEIGHT + 12), "1000");  // B
  EXPECT_EQ(Text(IDC_WALL_SLOPE), "0,25");
  Picture("view-103.png");
}

TEST_F(WallViews, ALoadCaseShowsItsHorizontalForceAsEntered) {
  auto* c = DynamicDowncast<CLastStotteRec>(
      CTvxRecordList::GetAt(wall->GetList(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
  ASSERT_NE(c, nullptr);
  c->StoreString("Trafikk", CLastTvxRec::colName);
  c->StoreFloat(50, CLastGeoRec::colVertical);
  // Entered as 20 (overturning): stored towards the front as -20.
  c->SetFloat(20, TVX_SET_FROM_CONTROL, nullptr, CLastGeoRec::colHorizontal);
  c->StoreFloat(10, CLastStotteRec::colTerrain);
  EXPECT_FLOAT_EQ(c->m_horizontal, -20);
  Show<CLastStotteView>();
  EXPECT_EQ(Text(IDC_LOAD_CASE_NAME), "Trafikk");
  EXPECT_EQ(Text(IDC_WALL_LOAD_N), "50");
  // The sign turns twice: 20 entered, -20 held in the record, 20 shown again.
  EXPECT_EQ(Text(IDC_WALL_LOAD_H), "20");
  EXPECT_EQ(Text(IDC_WALL_LOAD_P), "10");
  Picture("view-192.png");
}

TEST_F(WallViews, TheStabilityTableHasTheBoltColumnOnlyOnRock) {
  struct Case {
    int subsoil;
    long columns;
  };
  // Each pass opens a new form after the kind is changed, so the column count is that of a table
  // built for this kind.
  for (const Case& c : {Case{SOIL_SAND_JANBU, 6}, Case{SOIL_ROCK, 7}}) {
    wall->GetSubsoil()->SetInt(c.subsoil, 0, nullptr, CGJordMatRec::colKind);
    auto* v = Show<CGStabilStotteView>();
    CSpreadControl* grid = v->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetLong(SPR_MAX_COLS), c.columns) << c.subsoil;
    // B0 is expected in column 2 on both kinds, so the additional column on rock must not come
    // before it.
    grid->SetLong(SPR_COL, 2);
    grid->SetLong(SPR_ROW, 0);
    EXPECT_NE(grid->GetText(SPR_TEXT).find("B0"), std::string::npos);
  }
  // The subsoil is still rock here, left so by the loop's last pass.
  auto* bearing = Show<CGGrunnbrStotteView>();
  CSpreadControl* grid = bearing->GetGrid();
  ASSERT_NE(grid, nullptr);
  grid->SetLong(SPR_COL, 3);
  grid->SetLong(SPR_ROW, 0);
  EXPECT_NE(grid->GetText(SPR_TEXT).find("EksX"), std::string::npos);
  Picture("view-264.png");
}

TEST_F(WallViews, TheBearingTableListsACalculatedCombination) {
  wall->StoreFloat(3000, CGStotteProblem::colHeight);
  wall->StoreFloat(2000, CGStotteProblem::colWidth);
  wall->StoreFloat(500, CGStotteProblem::colToe);
  wall->GetSubsoil()->SetInt(SOIL_UNDRAINED_D3, 0, nullptr, CGJordMatRec::colKind);
  // The subsoil is fetched again after the kind is set, because a change of kind replaces the
  // record; a pointer taken earlier would not be the one to fill.
  wall->GetSubsoil()->m_undrained = 60;
  auto* loadCase = CTvxRecordList::GetAt(wall->GetList(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr));
  loadCase->StoreString("Trafikk", CLastTvxRec::colName);
  loadCase->StoreFloat(10, CLastStotteRec::colTerrain);
  auto* combination = DynamicDowncast<CKombGeoRec>(
      CTvxRecordList::GetAt(wall->GetList(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  combination->StoreInt(GEO_COMBINATION_GEO, CKombTvxRec::colType);
  combination->StoreString("GEO 1", CKombTvxRec::colName);
  auto* row =
      DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(combination->GetRows()->Append(nullptr, 0, nullptr)));
  row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
  // Factors of 1 leave the terrain load of 10 unscaled.
  for (int col : {CEnkKombTvxRec::colGammaMax, CEnkKombTvxRec::colGammaMin, CEnkKombTvxRec::colPsi})
    row->StoreFloat(1.0f, col);
  CRarovaBerRec* options = root->GetCalcOptions();
  // The columns serve as indexes into the options, both ends included. All are cleared first so
  // that bearing is the only check asked for.
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[CRarovaBerRec::colBearing] = 1;
  options->m_mode = GEO_MODE_STATICS_ONLY;
  const int state = options->RunCalculation(*root, 0);
  // The calculation was started from the options record and not through the document, so its
  // result is passed on by hand before the form opens.
  doc.SetCalcState(state);
  ASSERT_NE(state & FOOTING_STATE_BEARING, 0);
  auto* rec = DynamicDowncast<CStabilEnveisRec>(wall->GetList(GEO_LIST_BEARING)->GetRecord(0));
  ASSERT_NE(rec, nullptr);
  auto* v = Show<CGGrunnbrStotteView>();
  CSpreadControl* grid = v->GetGrid();
  ASSERT_NE(grid, nullptr);
  // Reads row 1, which shows record 0 of the bearing list since the headings take row 0.
  auto cell = [&](int column) {
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, 1);
    return grid->GetText(SPR_TEXT);
  };
  EXPECT_EQ(cell(1), "GEO 1");
  // The table shows whole numbers, so the record's value is rounded to the nearest one first:
  // 1499.6 would be expected as 1500, where plain truncation would give 1499.
  EXPECT_EQ(cell(2), std::to_string(static_cast<int>(std::lround(rec->Value(CStabilEnveisRec::colEffectiveWidth)))));
  EXPECT_FALSE(cell(6).empty());
  Picture("view-264-results.png");
}

}  // namespace
