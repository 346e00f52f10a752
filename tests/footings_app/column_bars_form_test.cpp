// The pad's column starter bars as a user meets them: the form of the tree
// item "Strekkarmering i søylen" with one grid per list, its headings, the
// diameter choices and the labels of the column's shape; a value typed into
// the grid lands in the bar group; and the two lists copied and pasted from
// the tree together, a damaged payload changing neither.
#include <QApplication>
#include <QTest>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/records/clipboard_payload.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/tree_view.h"
#include "platform/core/data_object.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/app/geo_app_ids.h"
#include "programs/footings/ui/geo_reinforcement_views.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/geo_sketches.h"
#include "tests/footings_app/app_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

struct Group {
  float diameter;
  int count;
  float cover;
};

// The grid painted, so that it has fetched its rows as on the screen.
void Paint(CSpreadControl* grid) {
  QImage image(grid->GetWidget()->size(), QImage::Format_ARGB32_Premultiplied);
  grid->GetWidget()->render(&image);
}

std::string Cell(CSpreadControl* grid, int column, int row) {
  grid->SetLong(SPR_COL, column);
  grid->SetLong(SPR_ROW, row);
  return grid->GetText(SPR_TEXT);
}

bool Visible(CWnd* form, int id) {
  CWnd* control = form->GetDlgItem(id);
  return control && control->IsWindowVisible();
}

CSArmSGeoListe* Bars(CTvxHemsyWinDoc& doc, int list) {
  return DynamicDowncast<CSArmSGeoListe>(doc.GetProblem()->GetList(list));
}

void Fill(CSArmSGeoListe* list, const std::vector<Group>& groups) {
  list->RemoveAll(0, nullptr);
  for (const Group& g : groups) {
    auto* r = DynamicDowncast<CSArmSGeoRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
    r->StoreFloat(g.diameter, CSArmSGeoRec::colDiameter);
    r->StoreInt(g.count, CSArmSGeoRec::colCount);
    r->StoreFloat(g.cover, CSArmSGeoRec::colCover);
  }
}

std::vector<Group> Groups(CSArmSGeoListe* list) {
  std::vector<Group> out;
  for (CSArmSGeoRec* g : TvxRecordsOf<CSArmSGeoRec>(list)) out.push_back({g->m_diameter, g->m_count, g->m_cover});
  return out;
}

::testing::AssertionResult Same(const std::vector<Group>& got, const std::vector<Group>& want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " groups, not " << want.size();
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i].diameter != want[i].diameter || got[i].count != want[i].count || got[i].cover != want[i].cover)
      return ::testing::AssertionFailure()
             << "group " << i << ": " << got[i].diameter << "/" << got[i].count << "/" << got[i].cover;
  return ::testing::AssertionSuccess();
}

// The payload as its layout says, little-endian: each list's row count
// (int32), then per row the view columns in the binding's map order, the
// last bound first: the cover (float), the count (int32), the diameter
// (float).
class Payload {
 public:
  Payload& Rows(const std::vector<Group>& groups) {
    Int(static_cast<std::int32_t>(groups.size()));
    for (const Group& g : groups) {
      Float(g.cover);
      Int(g.count);
      Float(g.diameter);
    }
    return *this;
  }
  std::string bytes;

 private:
  void Int(std::int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
  }
  void Float(float f) {
    std::uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    Int(static_cast<std::int32_t>(v));
  }
};

}  // namespace

class ColumnBarsFormTest : public FootingsAppTest {
 protected:
  CSArmSGeoView* ShowForm() {
    EXPECT_TRUE(Frame()->ExecuteCommand(ID_GEO_SHOW_COLUMN_BARS));
    return DynamicDowncast<CSArmSGeoView>(Frame()->GetAlphaView());
  }
};

TEST_F(ColumnBarsFormTest, TheTreeItemShowsBothListsInGridsWithTheirHeadingsAndDiameters) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  Fill(Bars(doc, GEO_LIST_COLUMN_BARS), {{20, 4, 45}, {12, 2, 40}});
  Fill(Bars(doc, GEO_LIST_COLUMN_BARS_LAST), {{16, 3, 50}});
  CSArmSGeoView* form = ShowForm();
  ASSERT_NE(form, nullptr) << Frame()->GetAlphaView()->GetRuntimeClass()->m_lpszClassName;
  EXPECT_EQ(SelectedLabel(), "Strekkarmering i søylen");
  EXPECT_EQ(form->m_nHelpTextId, 3356u);
  EXPECT_NE(DynamicDowncast<CGFundamTegneInfoStar>(form->m_pHelpObject.get()), nullptr);
  const int lists[2] = {GEO_LIST_COLUMN_BARS, GEO_LIST_COLUMN_BARS_LAST};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(lists[i]);
    CSpreadControl* grid = form->GetGrid(i);
    ASSERT_NE(grid, nullptr);
    Paint(grid);
    EXPECT_EQ(grid->GetDlgCtrlID(), i == 0 ? 2172 : 2174);
    ASSERT_NE(grid->GetSpreadInfo(), nullptr);
    EXPECT_EQ(grid->GetSpreadInfo()->GetRowSource(), doc.GetProblem()->GetList(lists[i]));
    EXPECT_EQ(Cell(grid, 1, 0), "Ø\nmm");
    EXPECT_EQ(Cell(grid, 2, 0), "n\nstk");
    EXPECT_EQ(Cell(grid, 3, 0), "c\nmm");
    grid->SetLong(SPR_COL, 1);
    grid->SetLong(SPR_ROW, 1);
    EXPECT_EQ(grid->GetLong(SPR_CELL_TYPE), SPR_TYPE_LIST);
    CSpreadControlColData* diameter = grid->GetColData(0);
    ASSERT_NE(diameter, nullptr);
    ASSERT_NE(diameter->m_pChoices, nullptr);
    std::string choices;
    for (int k = 0; k < diameter->m_pChoices->GetCount(); ++k) choices += diameter->m_pChoices->GetTextAt(k) + " ";
    EXPECT_EQ(choices, "6 8 10 12 14 16 20 25 32 40 ");
  }
  // Each bar group a row: diameter (its column's one decimal), number, cover.
  EXPECT_EQ(Cell(form->GetGrid(0), 1, 1), "20,0");
  EXPECT_EQ(Cell(form->GetGrid(0), 2, 1), "4");
  EXPECT_EQ(Cell(form->GetGrid(0), 3, 1), "45");
  EXPECT_EQ(Cell(form->GetGrid(0), 1, 2), "12,0");
  EXPECT_EQ(Cell(form->GetGrid(1), 3, 1), "50");
}

// A rectangle's bars face left and right, up and down; a circle's form one
// ring in the first grid, the second grid and the faces' labels hidden.
TEST_F(ColumnBarsFormTest, TheColumnsShapeChoosesTheLabelsAndTheSecondGrid) {
  struct Case {
    int shape;
    bool faces, circle;
  };
  Start();
  for (const Case& c :
       {Case{CGFundProblem::COLUMN_RECTANGULAR, true, false}, Case{CGFundProblem::COLUMN_CIRCULAR, false, true}}) {
    SCOPED_TRACE(c.shape);
    CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
    doc.GetProblem()->StoreInt(c.shape, CGFundProblem::colColumnKind);
    CSArmSGeoView* form = ShowForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Visible(form, CSArmSGeoView::gridSides));
    EXPECT_EQ(Visible(form, CSArmSGeoView::gridFaces), c.faces);
    EXPECT_EQ(Visible(form, CSArmSGeoView::labelSides), c.faces);
    EXPECT_EQ(Visible(form, CSArmSGeoView::labelFaces), c.faces);
    EXPECT_EQ(Visible(form, CSArmSGeoView::labelCircle), c.circle);
    doc.OnCloseDocument();
  }
}

// The count typed into the first row reaches the bar group; the results that
// do not depend on the column's bars (model, stability, bearing) stay valid,
// while the column and punching checks must be run again.
TEST_F(ColumnBarsFormTest, ACountTypedIntoTheGridReachesTheBarGroup) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  Fill(Bars(doc, GEO_LIST_COLUMN_BARS), {{16, 4, 50}});
  Fill(Bars(doc, GEO_LIST_COLUMN_BARS_LAST), {{16, 4, 50}});
  auto* root = DynamicDowncast<CTvxRarovaKjor>(doc.GetRoot());
  ASSERT_NE(root, nullptr);
  root->GetCalcOptions()->m_options[CRarovaBerRec::colColumn] = 1;
  ASSERT_TRUE(Calculate());
  const int calculated = doc.GetCalcState();
  ASSERT_EQ(calculated & 0x7, 0x7);
  ASSERT_NE(calculated & FOOTING_STATE_COLUMN, 0);
  CSArmSGeoView* form = ShowForm();
  ASSERT_NE(form, nullptr);
  CSpreadControl* grid = form->GetGrid(0);
  ASSERT_NE(grid, nullptr);
  QApplication::setActiveWindow(m_app->GetMainFrame()->GetWidget());
  Paint(grid);
  grid->SetFocus();
  grid->SetLong(SPR_COL, 2);
  grid->SetLong(SPR_ROW, 1);
  grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  QTest::keyClicks(QApplication::focusWidget(), "6");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  auto* group = DynamicDowncast<CSArmSGeoRec>(Bars(doc, GEO_LIST_COLUMN_BARS)->GetRecord(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->m_count, 6);
  EXPECT_FLOAT_EQ(group->m_diameter, 16);
  EXPECT_EQ(doc.GetCalcState() & 0x7, 0x7);
  EXPECT_EQ(doc.GetCalcState() & FOOTING_STATE_COLUMN, 0);
  EXPECT_TRUE(doc.GetUndoList()->CanUndo());
}

// Copy from the tree item writes both lists in the documented layout; paste
// puts them back as one undo step, whichever list the user changed since.
TEST_F(ColumnBarsFormTest, BothListsAreCopiedAndPastedFromTheTreeAsOneUndoStep) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  const std::vector<Group> sides = {{20, 4, 45}, {12, 2, 40}}, faces = {{16, 3, 50}};
  Fill(Bars(doc, GEO_LIST_COLUMN_BARS), sides);
  Fill(Bars(doc, GEO_LIST_COLUMN_BARS_LAST), faces);
  ASSERT_NE(ShowForm(), nullptr);
  CTreeViewEx* tree = Frame()->GetTreeView();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->ExecuteCommand(ID_EDIT_COPY));
  std::unique_ptr<CTvxDataObject> copied = Bars(doc, GEO_LIST_COLUMN_BARS)->CreateClipboardData();
  ASSERT_NE(copied, nullptr);
  std::string bytes;
  ASSERT_TRUE(copied->GetData(TvxFindClipboardFormat("HVNW Rarova SøyleArmering"), bytes));
  EXPECT_EQ(bytes, Payload().Rows(sides).Rows(faces).bytes);

  Fill(Bars(doc, GEO_LIST_COLUMN_BARS), {{8, 1, 30}});
  Fill(Bars(doc, GEO_LIST_COLUMN_BARS_LAST), {});
  CTvxUndoList* undo = doc.GetUndoList();
  undo->Clear();
  ASSERT_TRUE(tree->ExecuteCommand(ID_EDIT_PASTE));
  EXPECT_TRUE(Same(Groups(Bars(doc, GEO_LIST_COLUMN_BARS)), sides));
  EXPECT_TRUE(Same(Groups(Bars(doc, GEO_LIST_COLUMN_BARS_LAST)), faces));
  EXPECT_EQ(undo->GetUndoCount(), 1);
  undo->Undo();
  EXPECT_TRUE(Same(Groups(Bars(doc, GEO_LIST_COLUMN_BARS)), {{8, 1, 30}}));
  EXPECT_TRUE(Same(Groups(Bars(doc, GEO_LIST_COLUMN_BARS_LAST)), {}));
}

// A payload read whole before anything changes: a second group cut short, a
// count larger than the rows, or no payload of the format at all leave both
// lists as they were; the damaged ones say so.
TEST_F(ColumnBarsFormTest, ADamagedPayloadChangesNeitherList) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  const std::vector<Group> sides = {{20, 4, 45}}, faces = {{16, 3, 50}};
  Fill(Bars(doc, GEO_LIST_COLUMN_BARS), sides);
  Fill(Bars(doc, GEO_LIST_COLUMN_BARS_LAST), faces);
  const std::string whole = Payload().Rows({{10, 2, 30}}).Rows({{12, 5, 35}}).bytes;
  struct Case {
    const char* name;
    std::string bytes;
    bool box;
  };
  std::string countTooLarge = Payload().Rows({{10, 2, 30}}).bytes;
  countTooLarge += Payload().Rows({{12, 5, 35}}).bytes.replace(0, 1, 1, '\x09');
  for (const Case& c : {Case{"second group cut short", whole.substr(0, whole.size() - 2), true},
                        Case{"a count beyond the rows", countTooLarge, true},
                        Case{"the first list only", Payload().Rows({{10, 2, 30}}).bytes, true}}) {
    SCOPED_TRACE(c.name);
    tvxtest::ScriptedMessageBox boxes;
    if (c.box) boxes.ExpectText("Dette gikk til @&* @@£$!");
    CTvxDataObject data;
    data.SetData(TvxRegisterClipboardFormat("HVNW Rarova SøyleArmering"), c.bytes);
    Bars(doc, GEO_LIST_COLUMN_BARS)->Paste(data);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_TRUE(Same(Groups(Bars(doc, GEO_LIST_COLUMN_BARS)), sides));
    EXPECT_TRUE(Same(Groups(Bars(doc, GEO_LIST_COLUMN_BARS_LAST)), faces));
  }
  // Another format: nothing, and no box.
  tvxtest::ScriptedMessageBox none;
  CTvxDataObject other;
  other.SetData(TvxRegisterClipboardFormat("HVNW Rarova StrekkArmering FundamentBre"), whole);
  Bars(doc, GEO_LIST_COLUMN_BARS_LAST)->Paste(other);
  EXPECT_TRUE(none.Shown().empty());
  EXPECT_TRUE(Same(Groups(Bars(doc, GEO_LIST_COLUMN_BARS)), sides));
  // And the whole payload, pasted on the second list, replaces both.
  CTvxDataObject good;
  good.SetData(TvxRegisterClipboardFormat("HVNW Rarova SøyleArmering"), whole);
  Bars(doc, GEO_LIST_COLUMN_BARS_LAST)->Paste(good);
  EXPECT_TRUE(Same(Groups(Bars(doc, GEO_LIST_COLUMN_BARS)), {{10, 2, 30}}));
  EXPECT_TRUE(Same(Groups(Bars(doc, GEO_LIST_COLUMN_BARS_LAST)), {{12, 5, 35}}));
}
