/*
 * Builds a small document and an on-screen figure for the graphics tests. The constructor hangs a
 * list of points under a root record and maps its two columns to x and y; Show then puts a figure
 * in the view, which makes one box per row. Boxes read their place through the spread info, and a
 * move writes back through MoveData. Row number and figure object index must stay equal, since
 * deletion and lookup go from one to the other.
 */
#include "tests/graphics/figure_fixture.h"

namespace figfix {

TVX_IMPLEMENT_SERIAL(PointRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(PointOwner, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(PointBox, CTvxDrawObject)
TVX_IMPLEMENT_DYNAMIC(OtherBox, PointBox)

void PointRecord::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddFloatCol(dx, &m_x, 0, {.format = "%.0f"});
  AddFloatCol(dx, &m_y, 1, {.format = "%.0f"});
}

void PointOwner::DescribeColumns(CTvxDataExchange& dx) { AddIntCol(dx, &m_dummy, 0, 0, 0, nullptr, 0, 0, 0, 0, 0); }

void PointOwner::CreateChildLists() {
  m_pPoints = new CTvxRecordList;
  m_pPoints->SetOwned(true);
  AddChild(m_pPoints);
  CTvxRecord::CreateChildLists();
}

CTvxRecord* PointOwner::CreateRecord(CTvxRecordList*, int, int) { return new PointRecord; }

void PointBox::MoveData(const CTvxSize& size) {
  auto* p = static_cast<PointRecord*>(GetRecord());
  if (!p) return;
  // Both targets are read before the first write, so neither depends on what SetValue does to the
  // record.
  const float x = p->m_x + size.width, y = p->m_y + size.height;
  SetValue(x, 0, true);
  SetValue(y, 1, false);
}

namespace {
RECT BoxAround(POINT c) { return {c.x - 10, c.y - 10, c.x + 10, c.y + 10}; }
}  // namespace

CTvxFigureObject* BoxFigure::MakeObject(int row) {
  CTvxSpreadInfo* info = GetSpreadInfo();
  float x = 0, y = 0;
  info->GetFloat(x, 0, row);
  info->GetFloat(y, 1, row);
  auto* fo = new CTvxFigureObject;
  // Rows past the end of flags get the default, so an empty vector means every box can be selected
  // and moved.
  const int f =
      row < static_cast<int>(flags.size()) ? flags[static_cast<size_t>(row)] : TVX_DRAW_SELECTABLE | TVX_DRAW_MOVABLE;
  const bool isOther = row < static_cast<int>(other.size()) && other[static_cast<size_t>(row)];
  PointBox* box = isOther ? new OtherBox(f, kind) : new PointBox(f, kind);
  fo->AddDrawObject(box);
  box->m_rect = BoxAround(FigureToDevice({x, y}));
  return fo;
}

void BoxFigure::RebuildObjects() {
  CTvxFigure::RebuildObjects();
  CTvxSpreadInfo* info = GetSpreadInfo();
  if (!info) return;
  for (int row = 0; row < info->GetRowCount(); ++row) AddFigureObject(MakeObject(row));
}

void BoxFigure::DeleteObjectData(CTvxDrawObject* object) {
  const int row = object->m_pOwner->GetIndex();
  GetSpreadInfo()->GetRowSource()->RemoveAt(row, TVX_FIGURE_ROW_FLAGS, GetSender());
}

CTvxDrawObject* BoxFigure::FindDrawObject(CTvxRecord* record) {
  CTvxFigureObject* fo = GetFigureObject(record->GetIndex());
  return fo ? fo->GetFirstDrawObject() : nullptr;
}

void BoxFigure::OnListChanged(CTvxRecordRow& row) { InsertFigureObject(row.m_nRow, MakeObject(row.m_nRow)); }

void BoxFigure::OnListReset(CTvxRecordRange& range) {
  // The same index is removed each time because later objects move down: first 2, count 3 takes
  // out the old 2, 3 and 4.
  for (int i = 0; i < range.m_nCount; ++i) RemoveFigureObject(range.m_nFirst);
}

Fixture::Fixture() : owner(new PointOwner) {
  doc.SetRootRecord(owner);
  // Creates m_pPoints, which the spread info is given next.
  owner->CreateChildLists();
  info.AttachSource(owner->m_pPoints);
  info.SetMainSource(owner->m_pPoints);
  info.SetColumn(0, 0);
  info.SetColumn(1, 1);
  view = std::make_unique<HeadlessView>(&doc);
}

Fixture::~Fixture() {
  // The view goes first, and its figure with it, while the spread info and document that they use
  // still exist.
  view.reset();
  info.DetachAll();
}

PointRecord* Fixture::Add(float x, float y) {
  TvxPosition pos = points().Append(nullptr, 0, nullptr);
  auto* p = static_cast<PointRecord*>(CTvxRecordList::GetAt(pos));
  // Plain field writes notify nobody, so a figure already shown needs RebuildObjects to put the
  // box in place.
  p->m_x = x;
  p->m_y = y;
  return p;
}

void Fixture::Show() {
  figure = new BoxFigure;
  view->AddFigure(figure);
  figure->AttachSpreadInfo(&info);
  info.SetOwnDestination(new CTvxFigDestination(figure));
  // Comes last: without a spread info no boxes are made, and their rectangles need the view's
  // mapping.
  figure->RebuildObjects();
}

}  // namespace figfix
