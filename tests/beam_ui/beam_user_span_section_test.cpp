// Spans made without a cross-section (as the support tool draws them) get
// one from the span table's "id" list: the choice is stored although the
// cell showed no section before.
#include <QTest>

#include "beam/statics_ui/beam_tables_ids.h"
#include "engine/statics/beam_layouts.h"
#include "tests/beam_ui/tables_fixture.h"

namespace tablestest {
namespace {

TEST(SpanSection, ASpanWithoutSectionTakesTheOneChosenInItsIdCell) {
  BeamDocument d;
  // Spans without a section, rows inserted as the graphic input does.
  CKnuteOpplVKBInfo supports;
  supports.AttachSource(d.run);
  CStavKBInfo spans;
  spans.AttachSource(d.run);
  ASSERT_TRUE(supports.InsertRow(-1, 0, 0, nullptr));
  ASSERT_TRUE(spans.InsertRow(-1, 0, 0, nullptr));
  ASSERT_TRUE(spans.InsertRow(-1, 1, 0, nullptr));
  CTGeomTvxRec* section = d.run->GetGeometries()->NewGeometry();
  ASSERT_NE(section, nullptr);
  section->SetString("300x600", 0, nullptr, CTGeomTvxRec::colName);
  auto span = [&](int i) { return DynamicDowncast<CStavTvxElem>(d.run->GetSpans()->GetRecord(i)); };
  ASSERT_EQ(span(1)->FindSegmentAt(0.0f, true), nullptr);

  const int spanCount = d.run->GetSpans()->GetCount();
  const int steps = d.Undo()->GetUndoCount();
  Shown<CKnuteOpplKBAlfaView> v(d);
  v.Attach(d.run->GetNodes(), 0);
  CSpreadControl* grid = v.Grid(IDC_BEAM_SPAN_GRID);
  ASSERT_NE(grid, nullptr);
  grid->SetFocus();
  grid->SetLong(SPR_COL, 3);
  grid->SetLong(SPR_ROW, 2);
  grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  grid->ChooseListItem(3, 2, 0);
  QTest::keyClick(grid->GetWidget(), Qt::Key_Up);
  v.Paint();
  EXPECT_EQ(span(1)->FindSegmentAt(0.0f, true), section);
  EXPECT_EQ(span(0)->FindSegmentAt(0.0f, true), nullptr);
  EXPECT_EQ(v.Text(IDC_BEAM_SPAN_GRID, 3, 2), "300x600");
  EXPECT_EQ(d.run->GetSpans()->GetCount(), spanCount);  // no span added for the choice
  EXPECT_EQ(d.Undo()->GetUndoCount(), steps + 1);
}

}  // namespace
}  // namespace tablestest
