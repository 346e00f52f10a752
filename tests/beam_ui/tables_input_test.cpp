// The input tables: the main geometry's supports and spans with their choice
// lists, typing a cell as one undo step, the two grids scrolling together,
// the load case and combination tables with their choices and bindings.
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include "beam/statics_ui/beam_tables_ids.h"
#include "framework/shell/choice_wrappers.h"
#include "platform/ui/dialog.h"
#include "platform/ui/frame.h"
#include "platform/core/resources.h"
#include "tests/beam_ui/tables_fixture.h"

namespace tablestest {
namespace {

class InputTables : public ::testing::Test {
 protected:
  tvxtest::ScriptedMessageBox boxes;
};

// The items of a grid column's list cells.
std::vector<std::string> ListItems(CSpreadSheet* grid, int column) {
  grid->SetLong(SPR_COL, column);
  grid->SetLong(SPR_ROW, 1);
  std::vector<std::string> items;
  for (long i = 0; i < grid->GetLong(SPR_LIST_COUNT); ++i) {
    grid->SetLong(SPR_LIST_ITEM_INDEX, i);
    items.push_back(grid->GetText(SPR_LIST_ITEM_TEXT));
  }
  return items;
}

void GoTo(CSpreadSheet* grid, int column, int row) {
  grid->SetFocus();
  grid->SetLong(SPR_COL, column);
  grid->SetLong(SPR_ROW, row);
  grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
}

// ---- main geometry

TEST_F(InputTables, MainGeometryShowsSupportsOverSpansWithTheirColumns) {
  BeamDocument d;
  d.Builder().UniformBeam(2, 6000, 10);
  Shown<CKnuteOpplKBAlfaView> v(d);
  CSpreadControl* supports = v.Grid(IDC_BEAM_SUPPORT_GRID);
  CSpreadControl* spans = v.Grid(IDC_BEAM_SPAN_GRID);
  ASSERT_TRUE(supports && spans);
  // The statics model has no support width or eccentricity columns.
  EXPECT_EQ(supports->GetLong(SPR_MAX_COLS), 4);
  const char* headings[] = {"Oppl.", "X\nmm", "Oppl.type", "idU", "idO"};
  for (int c = 0; c <= 4; ++c) EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, c, 0), headings[c]) << c;
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 1, 1), "0");
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 1, 2), "6000");
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 1, 3), "12000");
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 2, 2), TvxLoadString(1044));  // "Fri"
  const char* spanHeadings[] = {"Felt", "L\nmm", "S\nmm", "id", "Ttype"};
  for (int c = 0; c <= 4; ++c) EXPECT_EQ(v.Text(IDC_BEAM_SPAN_GRID, c, 0), spanHeadings[c]) << c;
  EXPECT_EQ(v.Text(IDC_BEAM_SPAN_GRID, 1, 2), "6000");
  EXPECT_EQ(v.Text(IDC_BEAM_SPAN_GRID, 3, 1), "300x600");
}

TEST_F(InputTables, SupportTypesNeverOfferTheSpringAndNewSectionsAreOfferedAtOnce) {
  BeamDocument d;
  d.Builder().UniformBeam(2, 6000, 10);
  Shown<CKnuteOpplKBAlfaView> v(d);
  const std::vector<std::string> types = ListItems(v.Grid(IDC_BEAM_SUPPORT_GRID), 2);
  const std::vector<std::string> expected = {"Utkrager",         "Fri",     "Søyle under", "Søyle over",
                                             "Søyle under/over", "Innspent"};
  EXPECT_EQ(types, expected);
  EXPECT_EQ(ListItems(v.Grid(IDC_BEAM_SPAN_GRID), 3), std::vector<std::string>{"300x600"});
  // A new cross-section is offered at once, and by its name once it is typed.
  CTvxRecordList* sections = d.run->GetGeometries();
  auto* added = CTvxRecordList::GetAt(sections->Append(nullptr, 0, nullptr));
  EXPECT_EQ(ListItems(v.Grid(IDC_BEAM_SPAN_GRID), 3).size(), 2u);
  added->SetString("400x800", TVX_SET_FROM_CONTROL, nullptr, CTGeomTvxRec::colName);
  EXPECT_EQ(ListItems(v.Grid(IDC_BEAM_SPAN_GRID), 3), (std::vector<std::string>{"300x600", "400x800"}));
  // The same for the column geometries of idU and idO.
  CTvxRecordList* columns = d.run->GetColumnGeometries();
  auto* column = CTvxRecordList::GetAt(columns->Append(nullptr, 0, nullptr));
  column->SetString("S1", TVX_SET_FROM_CONTROL, nullptr, CSoylOpplTvxElem::colName);
  EXPECT_EQ(ListItems(v.Grid(IDC_BEAM_SUPPORT_GRID), 3), std::vector<std::string>{"S1"});
  EXPECT_EQ(ListItems(v.Grid(IDC_BEAM_SUPPORT_GRID), 4), std::vector<std::string>{"S1"});
}

TEST_F(InputTables, ASpringOfAStoredDocumentShowsFjaerInAReadOnlyTypeCell) {
  BeamDocument d;
  d.Builder().UniformBeam(2, 6000, 10);
  d.Builder().SetSupport(1, BEAM_SUPPORT_SPRING, 2.0e10f);
  Shown<CKnuteOpplKBAlfaView> v(d);
  CSpreadControl* supports = v.Grid(IDC_BEAM_SUPPORT_GRID);
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 2, 2), "Fjær");
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 2, 1), "Fri");
  // Still not offered, and the spring's cell takes no choice.
  EXPECT_EQ(ListItems(supports, 2).size(), 6u);
  GoTo(supports, 2, 1);
  QTest::keyClick(supports->GetWidget(), Qt::Key_Down);  // entering the cell marks it locked
  ASSERT_EQ(supports->GetActiveRow(), 2);
  QTest::keyClicks(supports->GetWidget(), "F");  // "Fri" would be the item chosen so
  QTest::keyClick(supports->GetWidget(), Qt::Key_Up);
  EXPECT_EQ(d.Builder().Support(1)->GetInt(CKnuteOpplKBElem::colType), BEAM_SUPPORT_SPRING);
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 2, 2), "Fjær");
}

TEST_F(InputTables, TypingASpanLengthIsOneUndoStepThatMovesTheSupportsAfterIt) {
  BeamDocument d;
  d.Builder().UniformBeam(2, 6000, 10);
  Shown<CKnuteOpplKBAlfaView> v(d);
  CSpreadControl* spans = v.Grid(IDC_BEAM_SPAN_GRID);
  const int before = d.Undo()->GetUndoCount();
  GoTo(spans, 1, 1);
  QTest::keyClicks(spans->GetWidget(), "7000");
  QTest::keyClick(spans->GetWidget(), Qt::Key_Down);
  v.Paint();
  EXPECT_FLOAT_EQ(d.Builder().Span(0)->GetFloat(CStavTvxElem::colLength), 7000.0f);
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 1, 3), "13000");
  ASSERT_EQ(d.Undo()->GetUndoCount(), before + 1);
  d.Undo()->Undo();
  v.Paint();
  EXPECT_FLOAT_EQ(d.Builder().Span(0)->GetFloat(CStavTvxElem::colLength), 6000.0f);
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 1, 3), "12000");
}

TEST_F(InputTables, ASpanLengthOfZeroOrLessIsRefusedWithItsFieldNamed) {
  for (const char* typed : {"0", "-500"}) {
    SCOPED_TRACE(typed);
    BeamDocument d;
    d.Builder().UniformBeam(2, 6000, 10);
    Shown<CKnuteOpplKBAlfaView> v(d);
    CSpreadControl* spans = v.Grid(IDC_BEAM_SPAN_GRID);
    const int before = d.Undo()->GetUndoCount();
    GoTo(spans, 1, 1);
    QTest::keyClicks(spans->GetWidget(), typed);
    boxes.ExpectText("Spennvidde: Grensene for gyldige verdier er 1 og 100000.\nØnsker du å endre grensene?", IDNO);
    QTest::keyClick(spans->GetWidget(), Qt::Key_Down);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(spans->GetActiveRow(), 1);  // the cell keeps the value for mending
    EXPECT_FLOAT_EQ(d.Builder().Span(0)->GetFloat(CStavTvxElem::colLength), 6000.0f);
    EXPECT_EQ(d.Undo()->GetUndoCount(), before);
    QTest::keyClick(spans->GetWidget(), Qt::Key_Escape);
  }
}

// A support's X follows from the span lengths: the supports grid's new-row
// line shows nothing, and a typed X makes no support but says where a new
// support is made (a new span in the spans grid), once per typed X; X of an
// existing support stays as it is without a question.
TEST_F(InputTables, AnXTypedIntoTheSupportsNewRowLineSaysHowToAddASupport) {
  BeamDocument d;
  d.Builder().UniformBeam(2, 6000, 10);
  Shown<CKnuteOpplKBAlfaView> v(d);
  CSpreadControl* supports = v.Grid(IDC_BEAM_SUPPORT_GRID);
  ASSERT_TRUE(supports);
  ASSERT_EQ(supports->GetLong(SPR_ROW_COUNT), 4);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, c, 4), "") << c;
  const int before = d.Undo()->GetUndoCount();
  GoTo(supports, 1, 4);
  boxes.ExpectText(TvxLoadString(IDS_BEAM_SUPPORT_X_FROM_SPANS));
  QTest::keyClicks(supports->GetWidget(), "15000");
  QTest::keyClick(supports->GetWidget(), Qt::Key_Up);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(d.run->GetNodes()->GetCount(), 3);
  EXPECT_EQ(d.Undo()->GetUndoCount(), before);
  v.Paint();
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 1, 4), "");
  // The X of an existing support (the Up above went there) takes no keys
  // and asks nothing.
  ASSERT_EQ(supports->GetActiveRow(), 3);
  QTest::keyClicks(supports->GetWidget(), "7000");
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(v.Text(IDC_BEAM_SUPPORT_GRID, 1, 3), "12000");
  // Back in the new-row line, a typed X says so again.
  QTest::keyClick(supports->GetWidget(), Qt::Key_Down);
  ASSERT_EQ(supports->GetActiveRow(), 4);
  boxes.ExpectText(TvxLoadString(IDS_BEAM_SUPPORT_X_FROM_SPANS));
  QTest::keyClicks(supports->GetWidget(), "9");
  EXPECT_EQ(boxes.Pending(), 0u);
}

TEST_F(InputTables, SupportAndSpanGridsScrollTogether) {
  BeamDocument d;
  d.Builder().UniformBeam(40, 3000, 10);
  Shown<CKnuteOpplKBAlfaView> v(d);
  CSpreadControl* supports = v.Grid(IDC_BEAM_SUPPORT_GRID);
  CSpreadControl* spans = v.Grid(IDC_BEAM_SPAN_GRID);
  supports->ScrollToRow(20);
  EXPECT_EQ(spans->GetLong(SPR_TOP_ROW), 20);
  spans->ScrollToRow(7);
  EXPECT_EQ(supports->GetLong(SPR_TOP_ROW), 7);
  v.Paint();
  EXPECT_EQ(v.Text(IDC_BEAM_SPAN_GRID, 1, 7), "3000");
}

// ---- load case

TEST_F(InputTables, LoadCaseTableShowsItsLoadsAndIsReadOnlyUnlessItsItemAllowsEditing) {
  BeamDocument d;
  d.Builder().UniformBeam(2, 6000, 10);
  CLastKBRec* q = d.Builder().AddLoadCase("Q");
  CBeamBuilder::AddLoad(q, BEAM_LOAD_POINT, d.Builder().Span(1), 2000, 0, 50);
  Shown<CLastKBAlfaView> v(d);
  CSpreadControl* grid = v.Grid(IDC_BEAM_LOAD_GRID);
  ASSERT_NE(grid, nullptr);
  const char* headings[] = {"Felt", "Ltype", "x1\nmm", "q1/P/M\nkN/m, kN, kNm", "x2\nmm", "q2\nkN/m"};
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(v.Text(IDC_BEAM_LOAD_GRID, c, 0), headings[c - 1]) << c;
  // Case 0 ("G"): two uniform loads, one per span.
  EXPECT_EQ(v.Text(IDC_BEAM_LOAD_GRID, 1, 2), "2");
  EXPECT_EQ(v.Text(IDC_BEAM_LOAD_GRID, 2, 1), "Jevn last");
  // The tree's item of the case with the editing flag: one load and the
  // empty line for a new one, nothing left of case G's second load.
  CTvxChangeView* item = v.ChangeView(q, 0);
  item->SetGraphicFlags(0x40000);
  v.view->SetViewKey(0);
  ASSERT_TRUE(v.view->AttachChangeView(item));
  v.Paint();
  EXPECT_FALSE(grid->GetOptions() & TVX_GRID_READ_ONLY);
  EXPECT_EQ(v.Text(IDC_BEAM_LOAD_GRID, 2, 1), "Punktlast");
  EXPECT_EQ(v.Text(IDC_BEAM_LOAD_GRID, 3, 1), "2000");
  EXPECT_EQ(grid->GetLong(SPR_ROW_COUNT), 2);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(v.Text(IDC_BEAM_LOAD_GRID, c, 2), "") << c;
  grid->SetLong(SPR_COL, 2);
  grid->SetLong(SPR_ROW, 1);
  EXPECT_EQ(grid->GetLong(SPR_CELL_TYPE), SPR_TYPE_LIST);
  // Without the flag: shown only, the kind as static text.
  item->SetGraphicFlags(0);
  ASSERT_TRUE(v.view->AttachChangeView(item));
  v.Paint();
  EXPECT_TRUE(grid->GetOptions() & TVX_GRID_READ_ONLY);
  grid->SetLong(SPR_COL, 2);
  grid->SetLong(SPR_ROW, 1);
  EXPECT_EQ(grid->GetLong(SPR_CELL_TYPE), SPR_TYPE_STATIC);
}

// ---- combination

TEST_F(InputTables, CombinationRowsOfferTheLoadCasesAndFollowANewOne) {
  BeamDocument d;
  d.Builder().UniformBeam(2, 6000, 10);
  Shown<CKombKBAlfaView> v(d);
  CSpreadControl* grid = v.Grid(IDC_BEAM_COMBINATION_GRID);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetLong(SPR_MAX_COLS), 5);
  EXPECT_EQ(v.Text(IDC_BEAM_COMBINATION_GRID, 1, 1), "G");
  EXPECT_EQ(v.Text(IDC_BEAM_COMBINATION_GRID, 2, 1), "Permanent");
  for (int c = 3; c <= 5; ++c) EXPECT_EQ(v.Text(IDC_BEAM_COMBINATION_GRID, c, 1), "1,00") << c;
  EXPECT_EQ(ListItems(grid, 1), std::vector<std::string>{"G"});
  EXPECT_EQ(ListItems(grid, 3), (std::vector<std::string>{"0,00", "0,90", "1,00", "1,20", "1,35", "1,50"}));
  EXPECT_EQ(ListItems(grid, 5), (std::vector<std::string>{"0,40", "0,50", "0,60", "0,70", "0,90", "1,00"}));
  auto* added = CTvxRecordList::GetAt(d.run->GetLoadCases()->Append(nullptr, 0, nullptr));
  EXPECT_EQ(ListItems(grid, 1).size(), 2u);
  added->SetString("Nyttelast", TVX_SET_FROM_CONTROL, nullptr, BEAM_CASE_NAME);
  EXPECT_EQ(ListItems(grid, 1), (std::vector<std::string>{"G", "Nyttelast"}));
}

// The generator gives variable rows the kind "Variabel feltvis": the kind
// column shows it whole, beside the list's arrow when the cell is active
// (the cell's text starts 3 px in and the arrow takes its last 12 px).
TEST_F(InputTables, ACombinationRowsKindShowsWholeInItsColumn) {
  BeamDocument d;
  d.Builder().UniformBeam(2, 6000, 10);
  const std::vector<CKombTvxRec*> combinations = TvxRecordsOf<CKombTvxRec>(d.run->GetCombinations());
  ASSERT_FALSE(combinations.empty());
  const std::vector<CEnkKombTvxRec*> rows = TvxRecordsOf<CEnkKombTvxRec>(combinations.front()->GetRows());
  ASSERT_FALSE(rows.empty());
  CEnkKombTvxRec* row = rows.front();
  row->StoreInt(CEnkKombTvxRec::kindVariableBySpan, CEnkKombTvxRec::colKind);
  Shown<CKombKBAlfaView> v(d);
  CSpreadControl* grid = v.Grid(IDC_BEAM_COMBINATION_GRID);
  ASSERT_NE(grid, nullptr);
  const std::string kind = v.Text(IDC_BEAM_COMBINATION_GRID, 2, 1);
  ASSERT_EQ(kind, "Variabel feltvis");
  QFont font = QApplication::font();
  font.setPointSizeF(grid->GetDouble(SPR_FONT_SIZE));
  const int text = QFontMetrics(font).horizontalAdvance(QString::fromStdString(kind));
  EXPECT_LE(3 + text + 12, grid->GetCellRect(2, 1).Width()) << text;
}

TEST_F(InputTables, ACombinationsTypeBoxOffersTheCalculationTypesInOrder) {
  BeamDocument d;
  d.Builder().UniformBeam(1, 6000, 10);
  Shown<CKombKBAlfaView> v(d);
  auto* box = dynamic_cast<CTvxChoiceWrapper*>(v.view->GetFormData().FindControl(IDC_BEAM_COMBINATION_TYPE));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetChoices(), nullptr);
  const int values[] = {0, 1, -2, 2, 3};
  ASSERT_EQ(box->GetChoices()->GetCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<short>(box->GetChoices()->GetValueAt(i)), values[i]) << i;
  // The ultimate combination shows its type by name.
  EXPECT_EQ(v.view->GetDlgItem(IDC_BEAM_COMBINATION_TYPE)->GetWindowText(), "Brudd");
}

// ---- navigation

TEST_F(InputTables, ListNavigationFollowsTheActiveRowAndNewAppendsOneUndoableRecord) {
  BeamDocument d;
  d.Builder().UniformBeam(1, 6000, 10);
  d.Builder().AddLoadCase("Q");
  Shown<CLasterKBListView> v(d);
  ASSERT_NE(v.view->GetNavigationBar(), nullptr);
  EXPECT_EQ(v.view->GetNavigationBar()->GetButtonCount(), 6);
  const auto enabled = [&v](UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    v.view->UpdateCommand(ui);
    return ui.m_bEnabled;
  };
  CSpreadControl* grid = v.view->GetGrid();
  GoTo(grid, 1, 1);
  EXPECT_FALSE(enabled(ID_TVX_NAV_PREVIOUS));
  EXPECT_TRUE(enabled(ID_TVX_NAV_NEXT));
  EXPECT_TRUE(enabled(ID_TVX_NAV_EDIT));
  v.view->OnNext();
  EXPECT_EQ(grid->GetActiveRow(), 2);
  EXPECT_TRUE(enabled(ID_TVX_NAV_PREVIOUS));
  EXPECT_FALSE(enabled(ID_TVX_NAV_NEXT));
  const int before = d.Undo()->GetUndoCount();
  v.view->OnNew();
  EXPECT_EQ(d.run->GetLoadCases()->GetCount(), 3);
  ASSERT_EQ(d.Undo()->GetUndoCount(), before + 1);
  EXPECT_EQ(d.Undo()->GetUndoNameId(), IDS_TVX_ACTION_INSERT);
  d.Undo()->Undo();
  EXPECT_EQ(d.run->GetLoadCases()->GetCount(), 2);
}

TEST_F(InputTables, ItemNavigationOfTheFirstRecordHasNoPreviousAndNeverEdits) {
  BeamDocument d;
  d.Builder().UniformBeam(1, 6000, 10);
  d.Builder().AddLoadCase("Q");
  Shown<CLastKBAlfaView> v(d);
  const auto enabled = [&v](UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    v.view->UpdateCommand(ui);
    return ui.m_bEnabled;
  };
  EXPECT_FALSE(enabled(ID_TVX_NAV_PREVIOUS));
  EXPECT_TRUE(enabled(ID_TVX_NAV_OVERVIEW));
  EXPECT_FALSE(enabled(ID_TVX_NAV_EDIT));
  EXPECT_TRUE(enabled(ID_TVX_NAV_NEXT));
  ASSERT_TRUE(v.view->AttachChangeView(v.ChangeView(d.run->GetLoadCases()->GetRecord(1), 0)));
  EXPECT_TRUE(enabled(ID_TVX_NAV_PREVIOUS));
  EXPECT_FALSE(enabled(ID_TVX_NAV_NEXT));
}

}  // namespace
}  // namespace tablestest

namespace tablestest {
namespace {

// Answers every modal dialog with one result and counts them.
class AnswerDialogs : public ITvxDialogScript {
 public:
  explicit AnswerDialogs(int answer) : m_answer(answer), m_previous(TvxSetDialogScript(this)) {}
  ~AnswerDialogs() override { TvxSetDialogScript(m_previous); }
  int RunModal(CDialog&) override {
    ++shown;
    return m_answer;
  }
  int shown = 0;

 private:
  int m_answer;
  ITvxDialogScript* m_previous;
};

TEST(CrossSectionList, ANewRowTakesTheModelsKindOrAsksForItAndCancelInsertsNothing) {
  struct Case {
    int model;
    int answer;
    int dialogs;
    int added;
    int type;  // -1: not checked
  } cases[] = {
      {BEAM_MODEL_STATICS, IDOK, 0, 1, 0},
      // The kinds of the concrete sections come with the concrete program's root.
      {BEAM_MODEL_CONCRETE_BEAM, IDOK, 1, 1, -1},
      {BEAM_MODEL_CONCRETE_BEAM, IDCANCEL, 1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model * 10 + c.answer);
    BeamDocument d;
    d.run->SetModelType(c.model);
    AnswerDialogs dialogs(c.answer);
    CGenGeomListInfo info;
    info.AttachSource(d.run);
    const int before = d.run->GetGeometries()->GetCount();
    info.InsertRow(-1, before, 0, nullptr);
    EXPECT_EQ(dialogs.shown, c.dialogs);
    ASSERT_EQ(d.run->GetGeometries()->GetCount(), before + c.added);
    if (c.added && c.type >= 0) {
      EXPECT_EQ(d.run->GetGeometries()->GetRecord(before)->GetInt(CTGeomTvxRec::colType), c.type);
    }
    EXPECT_EQ(d.run->GetGeometries()->m_nPendingType, -1);
  }
}

}  // namespace
}  // namespace tablestest
