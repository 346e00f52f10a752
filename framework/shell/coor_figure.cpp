/*
 * Draws and edits a closed polygon whose corners come from the rows of a record list, keeping
 * figure object i in step with row i. Edits flow outwards through SetPoint into the x and y
 * columns; changes in the list flow back through OnRecordChanged, OnListChanged and OnListReset,
 * which update the objects without writing again. Most lookups go by the owner's index, so the
 * objects must keep the order of the rows. Marker rectangles are in device pixels and are worked
 * out anew from the figure coordinates whenever a view is there to map them.
 */
#include "framework/shell/coor_figure.h"

#include <algorithm>
#include <cfloat>

#include "framework/graphics/client_mapping.h"
#include "framework/graphics/drawing.h"
#include "framework/records/record.h"
#include "framework/records/spread_info.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/app.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/graphic_dialogs.h"
#include "platform/ui/dc.h"

TVX_IMPLEMENT_DYNAMIC(CCoorDrawObject, CTvxDrawObject)
TVX_IMPLEMENT_DYNAMIC(CCoorFigureObject, CTvxFigureObject)
TVX_IMPLEMENT_DYNAMIC(CCoorFigure, CTvxFigure)
TVX_IMPLEMENT_DYNAMIC(CCoorDrawTool, CTvxDrawTool)

namespace {

// Half a marker of 2 mm on the screen, from the screen's pixels and millimetres.
void MarkerHalfSize(int& halfWidth, int& halfHeight) {
  // Measured once and kept for the whole run; -1 means not measured yet.
  static int w = -1, h = -1;
  if (w < 0) {
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    // The 20 is in tenths of a millimetre, hence the screen size times 10. A screen 1920 pixels
    // and 480 mm wide gives 20 * 1920 / 4800 = 8 pixels, so half is 4. The lower limit of 1 keeps
    // a device that reports no size from causing a division by zero.
    w = TvxMulDiv(20, screen.GetDeviceCaps(HORZRES), std::max(screen.GetDeviceCaps(HORZSIZE), 1) * 10) / 2;
    h = TvxMulDiv(20, screen.GetDeviceCaps(VERTRES), std::max(screen.GetDeviceCaps(VERTSIZE), 1) * 10) / 2;
    // A half size of 0 would leave an empty rectangle with nothing to draw.
    w = std::max(w, 1);
    h = std::max(h, 1);
  }
  halfWidth = w;
  halfHeight = h;
}

constexpr DWORD kNumberCircleFlags = 29;

}  // namespace

// ---------------------------------------------------------------------------
// CCoorDrawObject

CCoorDrawObject::CCoorDrawObject(float x, float y)
    : CTvxDrawObject(TVX_DRAW_SELECTABLE | TVX_DRAW_MOVABLE, 0), m_x(x), m_y(y) {
  MarkerHalfSize(m_nHalfWidth, m_nHalfHeight);
}

// With the point at pixel (100, 50) and half sizes of 4 this gives 96, 46, 104, 54. Without a
// figure or a view there is no mapping to pixels, and the last known rectangle is returned
// unchanged.
RECT CCoorDrawObject::MarkerRect() const {
  CTvxFigure* figure = GetFigure();
  if (!figure || !figure->GetView()) return m_rect;
  const POINT c = figure->FigureToDevice({m_x, m_y});
  return {c.x - m_nHalfWidth, c.y - m_nHalfHeight, c.x + m_nHalfWidth, c.y + m_nHalfHeight};
}

void CCoorDrawObject::DrawPointMarker(CTvxDrawing* drawing) {
  auto* figure = static_cast<CCoorFigure*>(GetFigure());
  CDC* dc = drawing ? drawing->GetDC() : nullptr;
  if (!figure || !dc) return;
  // Scrolling or zooming may have moved the pixel position since the last call, and MoveTo
  // measures its shift from this rectangle.
  m_rect = MarkerRect();
  const COLORREF marker = figure->Colour(figure->m_nMarkerColour);
  CPen pen(PS_SOLID, 1, marker);
  CBrush brush(marker);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Ellipse(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
  drawing->MergeBounds(m_rect);
  CFont font;
  font.CreatePointFont(60, "Arial");
  CFont* oldFont = dc->SelectObject(&font);
  const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_BOTTOM);
  const COLORREF oldColour = dc->SetTextColor(figure->Colour(figure->m_nLabelColour));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // The text's lower left corner sits on the marker's upper right corner. Numbers start at 1 for
  // row 0; a point without an owner shows 0.
  dc->TextOut(m_rect.right, m_rect.top, std::to_string(m_pOwner ? m_pOwner->GetIndex() + 1 : 0));
  // The font, brush and pen are locals, so the old ones must be selected back before they are
  // destroyed at the end of the method.
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColour);
  dc->SetTextAlign(oldAlign);
  dc->SelectObject(oldFont);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CCoorDrawObject::Draw(CTvxDrawing* drawing) {
  auto* figure = static_cast<CCoorFigure*>(GetFigure());
  if (!figure || !drawing) return;
  // On the screen the marker keeps a fixed pixel size. Elsewhere it is drawn in figure
  // coordinates, and the figure's bounds are extended by the point itself, not by the circle
  // around it.
  if (drawing->IsDeviceDrawing() && figure->GetView()) {
    DrawPointMarker(drawing);
    return;
  }
  drawing->NumberCircle(m_x, m_y, figure->Colour(figure->m_nMarkerColour), figure->Colour(figure->m_nLabelColour), -1,
                        m_pOwner ? m_pOwner->GetIndex() + 1 : 0, kNumberCircleFlags);
  figure->ExtendBounds(m_x, m_x, m_y, m_y, false);
}

void CCoorDrawObject::MoveTo(const POINT& topLeft) {
  CTvxFigure* figure = GetFigure();
  if (!figure || !figure->GetView()) return;
  // The shift is the difference between two converted corners, so the half marker between corner
  // and centre cancels out and the point keeps its exact position until the snap.
  const CTvxPoint from = figure->DeviceToFigure({m_rect.left, m_rect.top});
  const CTvxPoint to = figure->DeviceToFigure(topLeft);
  CTvxPoint p(m_x + to.x - from.x, m_y + to.y - from.y);
  figure->GetView()->SnapPoint(p);
  // Compared in pixels: an axis that was not dragged is neither written nor changed, even when the
  // snap moved it. Dragging straight to the right therefore leaves y as it was.
  const bool writeX = topLeft.x != m_rect.left, writeY = topLeft.y != m_rect.top;
  // Must come while m_rect still holds the old place, which has to be repainted too.
  Invalidate();
  // Keeps the size for the moment; SetPoint then replaces the rectangle with the one around the
  // snapped position.
  m_rect = {topLeft.x, topLeft.y, topLeft.x + (m_rect.right - m_rect.left), topLeft.y + (m_rect.bottom - m_rect.top)};
  SetPoint(writeX ? p.x : m_x, writeY ? p.y : m_y, writeX, writeY);
}

// The record is looked up by the owner's index at each call and not stored, so it follows
// insertions and removals as long as the objects match the rows.
CTvxRecord* CCoorDrawObject::GetRecord() const {
  CTvxFigure* figure = GetFigure();
  CTvxDataSource* rows = figure && figure->GetSpreadInfo() ? figure->GetSpreadInfo()->GetRowSource() : nullptr;
  return rows && m_pOwner ? rows->GetRecord(m_pOwner->GetIndex()) : nullptr;
}

// The half sizes are left to the constructor, which takes them from the screen; CloneInto then
// carries over the source's own.
CTvxDrawObject* CCoorDrawObject::CreateCopy() const {
  auto* copy = new CCoorDrawObject(m_x, m_y);
  copy->m_nFlags = m_nFlags;
  copy->m_nKind = m_nKind;
  return copy;
}

CTvxDrawObject* CCoorDrawObject::CloneInto(CTvxFigureObject* owner) {
  auto* copy = static_cast<CCoorDrawObject*>(CTvxDrawObject::CloneInto(owner));
  copy->m_nHalfWidth = m_nHalfWidth;
  copy->m_nHalfHeight = m_nHalfHeight;
  return copy;
}

// Callers pass write as false when the value came from the record, so that it is not stored a
// second time.
void CCoorDrawObject::SetX(float x, bool write) {
  m_x = x;
  m_rect = MarkerRect();
  auto* figure = static_cast<CCoorFigure*>(GetFigure());
  if (write && figure) SetValue(x, figure->m_nXColumn, false);
}

void CCoorDrawObject::SetY(float y, bool write) {
  m_y = y;
  m_rect = MarkerRect();
  auto* figure = static_cast<CCoorFigure*>(GetFigure());
  if (write && figure) SetValue(y, figure->m_nYColumn, false);
}

void CCoorDrawObject::SetPoint(float x, float y, bool writeX, bool writeY) {
  auto* figure = static_cast<CCoorFigure*>(GetFigure());
  CTvxFigureHost* view = GetView();
  // Encloses both writes, so that moving a point along both axes is one update for the view.
  if (view) view->BeginUpdate();
  // Both coordinates are in place before either column is written, so a change notice raised by
  // the first write finds the point already moved.
  m_x = x;
  m_y = y;
  m_rect = MarkerRect();
  // The last argument is true just when a y value follows; the final write of a move passes false.
  if (figure && writeX) SetValue(x, figure->m_nXColumn, writeY);
  if (figure && writeY) SetValue(y, figure->m_nYColumn, false);
  if (view) view->EndUpdate();
}

// ---------------------------------------------------------------------------
// CCoorFigureObject

CCoorFigureObject::CCoorFigureObject(float x, float y) { AddDrawObject(new CCoorDrawObject(x, y)); }

CTvxFigureObject* CCoorFigureObject::CreateCopy() const {
  // The clone adds the point's copy itself.
  auto* copy = new CCoorFigureObject(0, 0);
  // The constructor has put in a point at 0, 0. Left there, it would come before the real copy and
  // be the one GetPoint returns.
  copy->DeleteAllDrawObjects();
  return copy;
}

// ---------------------------------------------------------------------------
// CCoorFigure

CCoorFigure::CCoorFigure(int markerColour, int lineColour, int labelColour, int xColumn, int yColumn)
    : m_nMarkerColour(markerColour),
      m_nLineColour(lineColour),
      m_nLabelColour(labelColour),
      m_nXColumn(xColumn),
      m_nYColumn(yColumn) {
  SetPlacement(0, 0, 2000, 2000);
  SetExtent(2000, 2000, 1000, 1000);
}

COLORREF CCoorFigure::Colour(int index) const { return HvnTableColour(index, {}); }

CCoorDrawObject* CCoorFigure::GetPoint(int row) const {
  auto* fo = static_cast<CCoorFigureObject*>(GetFigureObject(row));
  return fo ? fo->GetPoint() : nullptr;
}

// Without a row source nothing is attached, and the base class is not called either.
void CCoorFigure::AttachSpreadInfo(CTvxSpreadInfo* info) {
  if (!info || !info->GetRowSource()) return;
  CTvxFigure::AttachSpreadInfo(info);
  info->SetOwnDestination(new CTvxFigDestination(this));
  // Each column gets a destination of its own, because OnRecordChanged tells an x change from a y
  // change by comparing with these pointers.
  m_pXDestination = new CTvxFigDestination(this, m_nXColumn);
  m_pYDestination = new CTvxFigDestination(this, m_nYColumn);
  info->SetColumnDestination(m_nXColumn, m_pXDestination);
  info->SetColumnDestination(m_nYColumn, m_pYDestination);
}

CCoorFigureObject* CCoorFigure::MakePoint(int row) {
  // The zeros stand if a cell gives no value, so a new empty row becomes a point at the origin.
  float x = 0, y = 0;
  m_pSpreadInfo->GetFloat(x, m_nXColumn, row);
  m_pSpreadInfo->GetFloat(y, m_nYColumn, row);
  return new CCoorFigureObject(x, y);
}

// Adds the points in row order, which makes the object index equal to the row number. The base
// class runs first, also when there is no list to read from.
void CCoorFigure::RebuildObjects() {
  CTvxFigure::RebuildObjects();
  if (!m_pSpreadInfo) return;
  for (int row = 0; row < m_pSpreadInfo->GetRowCount(); ++row) {
    CCoorFigureObject* point = MakePoint(row);
    AddFigureObject(point);
    // Done after the point is added, since MarkerRect needs the figure to map the coordinates.
    point->GetPoint()->m_rect = point->GetPoint()->MarkerRect();
    ExtendBounds(point->GetPoint()->m_x, point->GetPoint()->m_x, point->GetPoint()->m_y, point->GetPoint()->m_y, false);
  }
}

void CCoorFigure::OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) {
  // With three points and a fourth record just added, 3 < 4 ends the call here. Nothing is lost,
  // since OnListChanged builds the point from the record's current values.
  const int row = cell.GetRow();
  // While a row is being inserted the points lag one behind the list.
  if (row == GetObjectCount() || !m_pSpreadInfo || GetObjectCount() < m_pSpreadInfo->GetRowCount()) return;
  CCoorDrawObject* point = GetPoint(row);
  if (!point) return;
  if (m_pView) m_pView->BeginUpdate();
  if (destination == m_pXDestination)
    point->SetX(cell.GetFloat(), false);
  else
    point->SetY(cell.GetFloat(), false);
  if (m_pView) m_pView->EndUpdate();
}

// The coordinates are read at the record's row and the object goes in at the same index: a record
// inserted at row 2 becomes object 2 and the old one moves to 3. An appended record goes last, and
// other kinds of change put the point first.
void CCoorFigure::OnListChanged(CTvxRecordRow& row) {
  if (!m_pSpreadInfo) return;
  if (m_pView) m_pView->BeginUpdate();
  CCoorFigureObject* point = MakePoint(row.m_nRow);
  int at = 0;
  if (row.m_nHow == TVX_APPENDED)
    at = GetObjectCount();
  else if (row.m_nHow == TVX_INSERTED_BEFORE || row.m_nHow == TVX_INSERTED_AFTER)
    at = row.m_nRow;
  InsertFigureObject(at, point);
  point->GetPoint()->m_rect = point->GetPoint()->MarkerRect();
  if (m_pView) m_pView->EndUpdate();
}

void CCoorFigure::OnListReset(CTvxRecordRange& range) {
  if (m_pView) m_pView->BeginUpdate();
  // The index stays the same because the later objects move down after each removal: first 2 and
  // count 3 takes out the old 2, 3 and 4.
  for (int i = 0; i < range.m_nCount; ++i) RemoveFigureObject(range.m_nFirst);
  if (m_pView) m_pView->EndUpdate();
}

// Removes just the record. The point itself leaves the figure when OnListReset is called with the
// removed range.
void CCoorFigure::DeleteObjectData(CTvxDrawObject* object) {
  CTvxDataSource* rows = m_pSpreadInfo ? m_pSpreadInfo->GetRowSource() : nullptr;
  if (rows && object->m_pOwner) rows->RemoveAt(object->m_pOwner->GetIndex(), TVX_FIGURE_ROW_FLAGS, GetSender());
}

CTvxDrawObject* CCoorFigure::FindDrawObject(CTvxRecord* record) {
  if (!record) return nullptr;
  CCoorDrawObject* point = GetPoint(record->GetIndex());
  // The index alone is not enough, as a record of another list can have the same one; the record
  // found by way of the point must be the very same.
  return point && point->GetRecord() == record ? point : nullptr;
}

void CCoorFigure::Draw(CTvxDrawing* drawing) {
  if (!drawing) return;
  const int n = GetObjectCount();
  const bool screen = drawing->IsDeviceDrawing() && m_pView;
  if (n > 0) {
    // Off the screen the mapping is set here and restored in reverse order after the markers,
    // which need it as well.
    if (!screen) {
      drawing->SetMapMode(1, true);
      drawing->SetViewportOrg(0, 0, true);
    }
    // The outline comes before the base class draws the points, so the markers lie on top of it. A
    // single point has no line, and the last LineTo closes the polygon back to the first corner.
    if (n > 1) {
      drawing->SelectPen(PS_SOLID, screen ? 1 : 1, Colour(m_nLineColour), true);
      drawing->MoveTo(GetPoint(0)->m_x, GetPoint(0)->m_y);
      for (int i = 1; i < n; ++i) drawing->LineTo(GetPoint(i)->m_x, GetPoint(i)->m_y);
      drawing->LineTo(GetPoint(0)->m_x, GetPoint(0)->m_y);
      drawing->RestorePen();
    }
    CTvxFigure::Draw(drawing);
    if (!screen) {
      drawing->RestoreViewportOrg();
      drawing->RestoreMapMode();
    }
  }
  m_pDrawing = nullptr;
}

void CCoorFigure::EnsureVisible(const CTvxRect& world) {
  const CTvxPoint centre((world.first.x + world.second.x) / 2, (world.first.y + world.second.y) / 2);
  ScrollToPoint(WorldToFigure(centre), 4);
}

// Scrolls to the middle of the smallest rectangle around all the points, read from the records and
// not from the drawn objects. Corners at (100, 50) and (300, 150) give (200, 100). An empty list
// returns early, as the starting limits would otherwise be used as coordinates.
void CCoorFigure::CenterContent() {
  if (!m_pSpreadInfo || m_pSpreadInfo->GetRowCount() == 0) return;
  // Starting from the opposite extremes lets the first row set all four limits, also when its
  // values are negative.
  float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
  for (int row = 0; row < m_pSpreadInfo->GetRowCount(); ++row) {
    float x = 0, y = 0;
    m_pSpreadInfo->GetFloat(x, m_nXColumn, row);
    m_pSpreadInfo->GetFloat(y, m_nYColumn, row);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  ScrollToPoint({(minX + maxX) / 2, (minY + maxY) / 2}, 4);
}

// ---------------------------------------------------------------------------
// CCoorDrawTool

void CCoorDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  auto* figure = m_pView ? dynamic_cast<CCoorFigure*>(m_pView->GetActiveFigure()) : nullptr;
  if (figure && figure->CanInsert(-1)) {
    m_pView->BeginUpdate();
    CTvxDataSource* rows = figure->GetSpreadInfo()->GetRowSource();
    const std::vector<CTvxDrawObject*>& selection = figure->GetSelection();
    // The first selected point decides the place; -1 means that there is none to insert after.
    const int after = selection.empty() || !selection.front()->m_pOwner ? -1 : selection.front()->m_pOwner->GetIndex();
    CTvxRecord* record = after >= 0 ? rows->InsertAt(after, false, TVX_FIGURE_ROW_FLAGS, figure->GetSender())
                                    : rows->Add(false, TVX_FIGURE_ROW_FLAGS, figure->GetSender());
    if (record) {
      CTvxPoint at = figure->DeviceToFigure(p);
      m_pView->SnapPoint(at);
      // The new object is made by the list's notification during the insertion, not here. With
      // index 2 selected it is found at 3; in an empty list, -1 + 1 gives 0.
      if (CCoorDrawObject* point = figure->GetPoint(after + 1)) {
        // Both axes are written, because the new record has no coordinates from the click yet.
        point->SetPoint(at.x, at.y, true, true);
        figure->Select(point, false, true);
      }
    }
    m_pView->EndUpdate();
  } else if (m_pView) {
    // When no point can be inserted, the click selects instead. A point already selected is left
    // alone, which keeps a selection of several points together.
    CTvxDrawObject* hit = m_pView->HitTest(p);
    if (auto* point = dynamic_cast<CCoorDrawObject*>(hit)) {
      if (!point->GetFigure()->IsSelected(point)) point->GetFigure()->Select(point, false, true);
    } else {
      TvxMessageBoxId(false, IDS_TVX_CLICK_POINT_FIRST);
    }
  }
  // The base class gets the click last, when the point under it has already been selected.
  CTvxDrawTool::OnLButtonDown(flags, p);
}

bool CCoorDrawTool::SetCursor(const POINT&) {
  if (!m_pView) return false;
  m_pView->SetCursor(IDC_CROSS);
  return true;
}

bool CCoorFigure::CanShowProperties() { return GetActive() != nullptr; }

void CCoorFigure::ShowProperties() {
  CTvxDrawObject* active = GetActive();
  CTvxSpreadInfo* info = GetSpreadInfo();
  if (!active || !info) return;
  CTvxFigureHost* view = GetView();
  // The figure is not painted while the dialog edits its point.
  if (view) view->BeginUpdate();
  {
    // The inner block destroys the dialog before EndUpdate lets the view paint again.
    CCoorPropDlg dialog(*info, IndexOfObject(active->m_pOwner), m_nXColumn, m_nYColumn,
                        view ? view->GetSpreadWindow() : nullptr);
    dialog.DoModal();
  }
  if (view) view->EndUpdate();
}
