/*
 * Keeps an interactive figure whose objects stand for rows of a record list. A figure owns its
 * figure objects, and those own their draw objects, with plain back pointers leading upwards.
 * Drawing on a device for a view stores the device rectangle of a shape, and hit tests, selection,
 * dragging and repainting work from that rectangle. Edits go to the spread info under the figure
 * object's list index, and record changes come back through the destination. Selection holds
 * unowned pointers, so an object must leave it before it is deleted.
 */
#include "framework/graphics/figure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/drawing.h"
#include "framework/graphics/gdi_helpers.h"
#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/records/record.h"
#include "framework/records/spread_info.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "platform/core/inifile_backend.h"
#include "platform/core/profile.h"

TVX_IMPLEMENT_DYNAMIC(CTvxFigDestination, CTvxDataDestination)
TVX_IMPLEMENT_DYNAMIC(CTvxDrawObject, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxFigureObject, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxFigure, CObject)
TVX_IMPLEMENT_DYNCREATE(CRectDrawObject, CTvxDrawObject)

namespace {

// Negative means that the size has not been read yet.
int g_handleSize = -1;

// Right and bottom are exclusive, so two rectangles sharing an edge do not both contain a point on
// it. A rectangle with swapped edges contains nothing.
bool Contains(const RECT& r, const POINT& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT Normalised(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

RECT Offset(RECT r, const POINT& d) {
  r.left += d.x;
  r.right += d.x;
  r.top += d.y;
  r.bottom += d.y;
  return r;
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

int TvxHandleSize() {
  if (g_handleSize < 0) {
    auto v = tvx::IniReadValue(TvxWinIniPath(), "windows", "oleinplaceborderwidth", tvx::IniFlavour::Store);
    // A missing or non-numeric entry becomes 0 here and, like a negative one, falls back to 5. The
    // result is positive, so the setting is read once until TvxResetHandleSize.
    const int n = v ? std::atoi(v->c_str()) : 0;
    g_handleSize = n > 0 ? n : 5;
  }
  return g_handleSize;
}

void TvxResetHandleSize() { g_handleSize = -1; }

// ---------------------------------------------------------------------------
// CTvxFigDestination

void CTvxFigDestination::OnCellChanged(CTvxDataCell& cell) { m_pFigure->OnRecordChanged(cell, this); }
void CTvxFigDestination::OnRowInserted(CTvxRecordRow& row) { m_pFigure->OnListChanged(row); }
// Removals made while the document closes are not passed on, so they start no view update during
// the teardown.
void CTvxFigDestination::OnRowsRemoved(CTvxRecordRange& range) {
  if (TvxDocumentMode != TVX_MODE_CLOSING) m_pFigure->OnListReset(range);
}
void CTvxFigDestination::OnRowsSelected(CTvxSelectRange& range) { m_pFigure->OnDataRequest(range); }
// Sorting changes which record belongs to a row index, so the figure refreshes as a whole instead
// of following single rows.
void CTvxFigDestination::OnSorted(CTvxDataSource*) { m_pFigure->OnDataRefresh(); }

// ---------------------------------------------------------------------------
// CTvxDrawObject

CTvxDrawObject::CTvxDrawObject(int flags, int kind) : m_nFlags(flags), m_nKind(kind) { TvxHandleSize(); }

CTvxDrawObject::~CTvxDrawObject() {
  // The selection and the active pointer would otherwise keep the address of the deleted object.
  // After Detach the owner is null and this step is skipped, the removal having been done there.
  if (CTvxFigure* figure = GetFigure()) figure->RemoveObjectFromSelection(this);
}

// Null until the draw object has an owner and that owner belongs to a figure. Callers here treat
// this as a normal state and do nothing or return an empty result.
CTvxFigure* CTvxDrawObject::GetFigure() const { return m_pOwner ? m_pOwner->m_pFigure : nullptr; }

CTvxFigureHost* CTvxDrawObject::GetView() const {
  CTvxFigure* figure = GetFigure();
  return figure ? figure->GetView() : nullptr;
}

CTvxUndoList* CTvxDrawObject::GetUndoList() const {
  CTvxFigure* figure = GetFigure();
  return figure ? figure->GetUndoList() : nullptr;
}

int CTvxDrawObject::GetIndex() const { return m_pOwner ? m_pOwner->IndexOfDrawObject(this) : -1; }

bool CTvxDrawObject::HasHandle(int handle) const {
  // Bit n of the flags enables sizing handle n, so a flag value of 0x8 enables handle 3, the one
  // on the right edge.
  if (handle >= 0 && handle < 8) return (m_nFlags & (1 << handle)) != 0;
  return handle == TVX_HANDLE_MOVE && (m_nFlags & TVX_DRAW_MOVABLE) != 0;
}

// Gives the top left of a handle square. Handles run clockwise from the top left corner and lie
// outside the rectangle. For 10, 10, 50, 30 and size 5, handle 0 is at (5, 5), handle 1 at (27, 5)
// and handle 4 at (50, 30).
POINT CTvxDrawObject::GetHandlePoint(int handle) const {
  const int s = TvxHandleSize();
  const LONG l = m_rect.left, t = m_rect.top, r = m_rect.right, b = m_rect.bottom;
  const LONG midX = (l + r - s) / 2, midY = (t + b - s) / 2;
  switch (handle) {
    case 0: return {l - s, t - s};
    case 1: return {midX, t - s};
    case 2: return {r, t - s};
    case 3: return {r, midY};
    case 4: return {r, b};
    case 5: return {midX, b};
    case 6: return {l - s, b};
    case 7: return {l - s, midY};
    default: return {midX, midY};
  }
}

RECT CTvxDrawObject::GetHandleRect(int handle) const {
  // The move handle is the whole object rather than a small square, so dragging may start anywhere
  // inside it.
  if (handle == TVX_HANDLE_MOVE) return m_rect;
  const POINT p = GetHandlePoint(handle);
  const int s = TvxHandleSize();
  return {p.x, p.y, p.x + s, p.y + s};
}

int CTvxDrawObject::HitTestHandle(const POINT& p, bool handles) const {
  if (!handles) return Contains(m_rect, p) ? TVX_HANDLE_MOVE : -1;
  // The move handle comes last in the loop, so a sizing handle takes precedence over it. Handles
  // the object does not have are passed over.
  for (int h = 0; h <= TVX_HANDLE_MOVE; ++h)
    if (HasHandle(h) && Contains(GetHandleRect(h), p)) return h;
  return -1;
}

int CTvxDrawObject::HitTestDragHandle(const POINT& p) const { return HitTestHandle(p, true); }

int CTvxDrawObject::GetHandleCursor(int handle) const {
  switch (handle) {
    case 0:
    case 4: return TVX_CURSOR_SIZE_NWSE;
    case 1:
    case 5: return TVX_CURSOR_SIZE_NS;
    case 2:
    case 6: return TVX_CURSOR_SIZE_NESW;
    case 3:
    case 7: return TVX_CURSOR_SIZE_WE;
    case TVX_HANDLE_MOVE: return TVX_CURSOR_MOVE;
    default: return TVX_CURSOR_ARROW;
  }
}

bool CTvxDrawObject::IntersectsRect(const RECT& query) const {
  RECT q = Normalised(query);
  // A query without extent, such as a plain click at (5, 5), is widened to one pixel, since the
  // strict comparison below would find no overlap with an empty rectangle. Edges that merely touch
  // do not count as an intersection.
  if (q.right == q.left) ++q.right;
  if (q.bottom == q.top) ++q.bottom;
  const RECT r = Normalised(m_rect);
  return std::max(q.left, r.left) < std::min(q.right, r.right) && std::max(q.top, r.top) < std::min(q.bottom, r.bottom);
}

bool CTvxDrawObject::ContainsPoint(const POINT& p) const { return Contains(m_rect, p); }

void CTvxDrawObject::Invalidate() const {
  if (CTvxFigure* figure = GetFigure()) figure->InvalidateObject(this);
}

void CTvxDrawObject::Draw(CTvxDrawing* drawing) {
  CTvxFigure* figure = GetFigure();
  // The rectangle is kept up to date for a device surface with a view alone. Output to a print
  // file must not replace the screen position that hit tests rely on.
  const bool keep = drawing && drawing->IsDeviceDrawing() && figure && figure->GetView();
  if (!keep) {
    DrawShape(drawing);
    return;
  }
  // The device rectangle is exactly what the shape drew, for the hit tests.
  const RECT saved = drawing->GetBounds();
  // Bounds start afresh so that they hold this shape by itself when m_rect is taken from them.
  drawing->ResetBounds();
  DrawShape(drawing);
  m_rect = drawing->GetBounds();
  // The bounds gathered before this shape are put back and then extended by it, so whoever
  // measures the whole drawing still gets the total.
  drawing->ResetBounds();
  drawing->MergeBounds(saved);
  drawing->MergeBounds(m_rect);
}

void CTvxDrawObject::DrawFocus() { DrawFocusAt(m_rect); }

void CTvxDrawObject::DrawFocusAt(const RECT& rect) {
  if (CTvxFigureHost* view = GetView()) view->DrawFocusRect(rect);
}

// Works out the move in figure coordinates, hands the difference to MoveData and then shifts the
// device rectangle. The old rectangle is needed for both the first repaint and the difference, so
// it changes last. The second Invalidate covers the new place.
void CTvxDrawObject::MoveTo(const POINT& topLeft) {
  CTvxFigure* figure = GetFigure();
  if (!figure) return;
  Invalidate();
  const CTvxPoint oldPoint = figure->DeviceToFigure({m_rect.left, m_rect.top});
  CTvxPoint newPoint = figure->DeviceToFigure(topLeft);
  // Snapping affects the data but not m_rect: if 3.3 snaps to 3.5 and the old x is 2.0, MoveData
  // gets 1.5 while the rectangle goes to the unsnapped position. The next device draw brings the
  // two together.
  if ((m_nKind & TVX_KIND_SNAP_MOVE_X) && figure->GetView()) newPoint.x = figure->GetView()->SnapValue(newPoint.x);
  MoveData(CTvxSize(newPoint.x - oldPoint.x, newPoint.y - oldPoint.y));
  m_rect = Offset(m_rect, {topLeft.x - m_rect.left, topLeft.y - m_rect.top});
  Invalidate();
}

// Like MoveTo, but the top left and bottom right corners get separate differences, so ResizeData
// can move one side while the other stays. Snapping is chosen per axis by the kind flags and again
// leaves m_rect at the requested place.
void CTvxDrawObject::ResizeTo(const RECT& rect) {
  CTvxFigure* figure = GetFigure();
  if (!figure) return;
  CTvxFigureHost* view = figure->GetView();
  const CTvxPoint old1 = figure->DeviceToFigure({m_rect.left, m_rect.top});
  const CTvxPoint old2 = figure->DeviceToFigure({m_rect.right, m_rect.bottom});
  CTvxPoint new1 = figure->DeviceToFigure({rect.left, rect.top});
  CTvxPoint new2 = figure->DeviceToFigure({rect.right, rect.bottom});
  if (view && (m_nKind & TVX_KIND_SNAP_RESIZE_X)) {
    new1.x = view->SnapValue(new1.x);
    new2.x = view->SnapValue(new2.x);
  }
  if (view && (m_nKind & TVX_KIND_SNAP_RESIZE_Y)) {
    new1.y = view->SnapValue(new1.y);
    new2.y = view->SnapValue(new2.y);
  }
  Invalidate();
  ResizeData(CTvxSize(new1.x - old1.x, new1.y - old1.y), CTvxSize(new2.x - old2.x, new2.y - old2.y));
  m_rect = rect;
  Invalidate();
}

void CTvxDrawObject::MoveHandleTo(int handle, const POINT& p) {
  const POINT h = GetHandlePoint(handle);
  // The shift is measured from the handle's own point, not from the edge, because handles lie
  // outside the rectangle and side handles sit at its middle.
  const LONG dx = p.x - h.x, dy = p.y - h.y;
  RECT r = m_rect;
  // Corner handles move two edges and side handles one. The move handle belongs to all four
  // groups, so the size stays and the object is displaced.
  const bool left = handle == 0 || handle == 6 || handle == 7 || handle == TVX_HANDLE_MOVE;
  const bool right = handle == 2 || handle == 3 || handle == 4 || handle == TVX_HANDLE_MOVE;
  const bool top = handle == 0 || handle == 1 || handle == 2 || handle == TVX_HANDLE_MOVE;
  const bool bottom = handle == 4 || handle == 5 || handle == 6 || handle == TVX_HANDLE_MOVE;
  if (left) r.left += dx;
  if (right) r.right += dx;
  if (top) r.top += dy;
  if (bottom) r.bottom += dy;
  ResizeTo(r);
}

// Shifts nothing but the device rectangle here; a class that stores figure coordinates has to move
// those itself, as CRectDrawObject does.
void CTvxDrawObject::MoveByFigure(const CTvxSize& size) {
  if (CTvxFigure* figure = GetFigure()) OffsetDeviceRect(figure->FigureSizeToDevice(size));
}

void CTvxDrawObject::OffsetDeviceRect(const POINT& delta) {
  // Repainting is asked for before and after the shift, as both the vacated and the newly covered
  // area need it.
  Invalidate();
  m_rect = Offset(m_rect, delta);
  Invalidate();
}

// The row written is the index of the owning figure object, so several draw objects of one owner
// write to the same row and are told apart by viewColumn. Returns false while the object is
// detached or the figure has no spread info.
bool CTvxDrawObject::SetValue(float value, int viewColumn, bool moreFollow) {
  CTvxFigure* figure = GetFigure();
  if (!figure || !figure->GetSpreadInfo() || !m_pOwner) return false;
  const DWORD flags = TVX_FIGURE_SET_FLAGS | (moreFollow ? static_cast<DWORD>(TVX_SET_MORE_FOLLOW) : 0u);
  return figure->GetSpreadInfo()->SetFloat(value, flags, figure->GetSender(), viewColumn, m_pOwner->GetIndex());
}

void CTvxDrawObject::ShowProperties() { TvxMessageBox(false, kTvxNoPropertiesText); }

void CTvxDrawObject::NotifySelected() {
  // Telling the view may lead to a selection call that arrives here again, and the flag ends that
  // circle. SelectRecord sets the same flag to keep a selection that came from the records silent.
  if (m_bNotifying) return;
  CTvxFigureHost* view = GetView();
  if (!view) return;
  m_bNotifying = true;
  view->NotifyRecordSelected(GetRecord(), this);
  m_bNotifying = false;
}

// Relies on figure objects being in the same order as the rows, since the owner's index is used
// directly as the row number.
CTvxRecord* CTvxDrawObject::GetRecord() const {
  CTvxFigure* figure = GetFigure();
  if (!figure || !figure->GetSpreadInfo() || !m_pOwner) return nullptr;
  CTvxDataSource* rows = figure->GetSpreadInfo()->GetRowSource();
  return rows ? rows->GetRecord(m_pOwner->GetIndex()) : nullptr;
}

// Makes the bare copy for CloneInto, which adds the rectangle and the owner. A derived class needs
// its own version, or its clones would be plain base objects.
CTvxDrawObject* CTvxDrawObject::CreateCopy() const { return new CTvxDrawObject(m_nFlags, m_nKind); }

CTvxDrawObject* CTvxDrawObject::CloneInto(CTvxFigureObject* owner) {
  CTvxDrawObject* copy = CreateCopy();
  copy->m_rect = m_rect;
  // Without a target the copy joins the source's own owner. If there is none either, the copy
  // stays unowned and the caller has to delete it.
  if (!owner) owner = m_pOwner;
  if (owner) owner->AddDrawObject(copy);
  return copy;
}

void CTvxDrawObject::ExtendFigureBounds() {
  CTvxFigure* figure = GetFigure();
  if (!figure) return;
  // Device y grows downwards, so the bottom edge supplies the lower figure y and the top edge the
  // upper one, in the order ExtendBounds expects.
  const CTvxPoint a = figure->DeviceToFigure({m_rect.left, m_rect.bottom});
  const CTvxPoint b = figure->DeviceToFigure({m_rect.right, m_rect.top});
  figure->ExtendBounds(a.x, b.x, a.y, b.y, false);
}

// ---------------------------------------------------------------------------
// CTvxFigureObject

CTvxFigureObject::~CTvxFigureObject() { DeleteAllDrawObjects(); }

// Also serves as the row number in the record list. It is searched for on demand, so inserting or
// removing objects needs no renumbering; -1 means not in a figure.
int CTvxFigureObject::GetIndex() const { return m_pFigure ? m_pFigure->IndexOfObject(this) : -1; }

CTvxFigureHost* CTvxFigureObject::GetView() const { return m_pFigure ? m_pFigure->GetView() : nullptr; }

void CTvxFigureObject::Draw(CTvxDrawing* drawing) {
  for (CTvxDrawObject* o : m_objects) o->Draw(drawing);
}

// Takes ownership: the object is deleted with this figure object unless RemoveDrawObjectFromList
// hands it back. It must not be null or still listed under another owner.
void CTvxFigureObject::AddDrawObject(CTvxDrawObject* object) {
  object->m_pOwner = this;
  m_objects.push_back(object);
}

void CTvxFigureObject::InsertDrawObject(int index, CTvxDrawObject* object) {
  object->m_pOwner = this;
  // An index outside the list goes to the nearest end: with four objects, -3 becomes 0 and 99
  // becomes 4.
  index = std::clamp(index, 0, GetDrawObjectCount());
  m_objects.insert(m_objects.begin() + index, object);
}

// Takes over the new object and deletes the old one. An index outside the list appends instead of
// failing.
void CTvxFigureObject::ReplaceDrawObject(int index, CTvxDrawObject* object) {
  if (index < 0 || index >= GetDrawObjectCount()) {
    AddDrawObject(object);
    return;
  }
  CTvxDrawObject* old = m_objects[static_cast<size_t>(index)];
  object->m_pOwner = this;
  m_objects[static_cast<size_t>(index)] = object;
  Detach(old);
  delete old;
}

// Breaks the tie to the figure without deleting. The selection lets go first, and with the owner
// cleared the object's destructor has no figure left to report to.
void CTvxFigureObject::Detach(CTvxDrawObject* object) {
  if (m_pFigure) m_pFigure->RemoveObjectFromSelection(object);
  object->m_pOwner = nullptr;
}

void CTvxFigureObject::RemoveDrawObject(int index) { delete RemoveDrawObjectFromList(index); }

// Ownership passes to the caller, in contrast to RemoveDrawObject, which deletes the result. A
// null for a bad index is harmless there, since deleting null does nothing.
CTvxDrawObject* CTvxFigureObject::RemoveDrawObjectFromList(int index) {
  if (index < 0 || index >= GetDrawObjectCount()) return nullptr;
  CTvxDrawObject* object = m_objects[static_cast<size_t>(index)];
  Detach(object);
  m_objects.erase(m_objects.begin() + index);
  return object;
}

// Works from the end so that no remaining entries have to move up, and goes through Detach for
// each object so that the selection is cleaned as well.
void CTvxFigureObject::DeleteAllDrawObjects() {
  while (!m_objects.empty()) RemoveDrawObject(GetDrawObjectCount() - 1);
}

CTvxDrawObject* CTvxFigureObject::GetDrawObject(int index) const {
  return index >= 0 && index < GetDrawObjectCount() ? m_objects[static_cast<size_t>(index)] : nullptr;
}

int CTvxFigureObject::IndexOfDrawObject(const CTvxDrawObject* object) const {
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (m_objects[i] == object) return static_cast<int>(i);
  return -1;
}

RECT CTvxFigureObject::GetBounds() const {
  RECT r{};
  for (const CTvxDrawObject* o : m_objects) r = TvxUnionRect(r, o->m_rect);
  return r;
}

void CTvxFigureObject::MoveTo(const POINT& p) {
  const RECT b = GetBounds();
  // A move to the present place returns early and so leaves the document's modified flag alone.
  if (p.x == b.left && p.y == b.top) return;
  // One shift serves all parts, which keeps their arrangement: bounds starting at 10 and a target
  // of 25 move each part by 15.
  const LONG dx = p.x - b.left, dy = p.y - b.top;
  for (CTvxDrawObject* o : m_objects) o->MoveTo({o->m_rect.left + dx, o->m_rect.top + dy});
  if (CTvxDocument* doc = m_pFigure ? m_pFigure->GetDocument() : nullptr) doc->SetModifiedFlag();
}

void CTvxFigureObject::ResizeTo(const RECT& rect) {
  const RECT b = GetBounds();
  if (rect == b) return;
  for (CTvxDrawObject* o : m_objects) {
    RECT r = o->m_rect;
    // Parts are not scaled. Each edge moves by as much as the same edge of the bounds, so bounds
    // widened from 100 to 120 on the right add 20 to the right edge of every part.
    r.left += rect.left - b.left;
    r.top += rect.top - b.top;
    r.right += rect.right - b.right;
    r.bottom += rect.bottom - b.bottom;
    o->ResizeTo(r);
  }
  if (CTvxDocument* doc = m_pFigure ? m_pFigure->GetDocument() : nullptr) doc->SetModifiedFlag();
}

void CTvxFigureObject::MoveByFigure(const CTvxSize& size) {
  for (CTvxDrawObject* o : m_objects) o->MoveByFigure(size);
}

void CTvxFigureObject::OffsetDeviceRect(const POINT& delta) {
  if (delta.x == 0 && delta.y == 0) return;
  for (CTvxDrawObject* o : m_objects) o->OffsetDeviceRect(delta);
}

// Copies the parts first and joins the figure last, so the clone enters the list complete and with
// the highest index. Without a figure the caller owns the result.
CTvxFigureObject* CTvxFigureObject::CloneIntoFigure() {
  CTvxFigureObject* copy = CreateCopy();
  for (CTvxDrawObject* o : m_objects) o->CloneInto(copy);
  if (m_pFigure) m_pFigure->AddFigureObject(copy);
  return copy;
}

int CTvxFigureObject::HitTestHandle(const POINT& p, bool handles) const {
  // The first part in list order that reports a handle wins, even when a later part is drawn over
  // it.
  for (const CTvxDrawObject* o : m_objects) {
    const int h = o->HitTestHandle(p, handles);
    if (h >= 0) return h;
  }
  return -1;
}

bool CTvxFigureObject::IntersectsRect(const RECT& rect) const {
  return std::any_of(m_objects.begin(), m_objects.end(),
                     [&](const CTvxDrawObject* o) { return o->IntersectsRect(rect); });
}

// ---------------------------------------------------------------------------
// CTvxFigure: objects

CTvxFigure::CTvxFigure() = default;

CTvxFigure::~CTvxFigure() {
  // From here on RemoveObjectFromSelection asks for no more repainting.
  m_bDestroying = true;
  DeleteAllObjects();
}

// The view's document has precedence, then that of the spread info; m_pDocument is the fallback
// for a figure with neither.
CTvxDocument* CTvxFigure::GetDocument() const {
  if (m_pView && m_pView->GetFigureDocument()) return m_pView->GetFigureDocument();
  if (m_pSpreadInfo && m_pSpreadInfo->GetDocument()) return m_pSpreadInfo->GetDocument();
  return m_pDocument;
}

CTvxUndoList* CTvxFigure::GetUndoList() const {
  CTvxDocument* doc = GetDocument();
  return doc ? doc->GetUndoList() : nullptr;
}

void CTvxFigure::AddFigureObject(CTvxFigureObject* object) { InsertFigureObject(GetObjectCount(), object); }

// Takes ownership. Objects behind the insertion point move up one index and thereby stand for the
// next row, so the record list has to grow at the same place.
void CTvxFigure::InsertFigureObject(int index, CTvxFigureObject* object) {
  object->m_pFigure = this;
  index = std::clamp(index, 0, GetObjectCount());
  m_objects.insert(m_objects.begin() + index, object);
}

// Deletes the object with its draw objects; later ones move down one index and so to the preceding
// row. An index outside the list is ignored.
void CTvxFigure::RemoveFigureObject(int index) {
  if (index < 0 || index >= GetObjectCount()) return;
  CTvxFigureObject* object = m_objects[static_cast<size_t>(index)];
  delete object;  // its draw objects leave the selection first
  m_objects.erase(m_objects.begin() + index);
}

void CTvxFigure::DeleteAllObjects() {
  // Selection and active pointer are emptied in one go, so the draw objects need not be taken out
  // singly.
  m_selection.clear();
  m_pActive = nullptr;
  std::vector<CTvxFigureObject*> objects;
  // The list is already empty while the destructors run, so nothing they call can find a
  // half-deleted object in it. Clearing m_pFigure below also keeps them from calling back into the
  // figure.
  objects.swap(m_objects);
  for (CTvxFigureObject* o : objects) {
    o->m_pFigure = nullptr;
    delete o;
  }
}

int CTvxFigure::IndexOfObject(const CTvxFigureObject* object) const {
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (m_objects[i] == object) return static_cast<int>(i);
  return -1;
}

CTvxFigureObject* CTvxFigure::GetFigureObject(int index) const {
  return index >= 0 && index < GetObjectCount() ? m_objects[static_cast<size_t>(index)] : nullptr;
}

// Returns a snapshot in drawing order, which stays iterable when the lists change, though its
// pointers do not outlive the objects.
std::vector<CTvxDrawObject*> CTvxFigure::AllDrawObjects() const {
  std::vector<CTvxDrawObject*> all;
  for (CTvxFigureObject* fo : m_objects)
    for (int i = 0; i < fo->GetDrawObjectCount(); ++i) all.push_back(fo->GetDrawObject(i));
  return all;
}

// ---------------------------------------------------------------------------
// Hits and selection

CTvxDrawObject* CTvxFigure::HitTest(const POINT& p) const {
  CTvxDrawObject* best = nullptr;
  double bestDistance = 0;
  for (CTvxDrawObject* o : AllDrawObjects()) {
    if (!o->ContainsPoint(p)) continue;
    // Among overlapping objects the one with the nearest centre wins, which makes a small object
    // on a large one reachable. At (12, 12), a square from 10 to 20 is about 4 away and one from 0
    // to 100 about 54. Equal distances go to the object drawn first.
    const double cx = (o->m_rect.left + o->m_rect.right) / 2.0, cy = (o->m_rect.top + o->m_rect.bottom) / 2.0;
    const double d = std::hypot(cx - p.x, cy - p.y);
    if (!best || d < bestDistance) {
      best = o;
      bestDistance = d;
    }
  }
  return best;
}

// An active object is returned whatever the point is; the hit test is used when there is none.
CTvxDrawObject* CTvxFigure::GetObjectAt(const POINT& p) const { return m_pActive ? m_pActive : HitTest(p); }

CTvxDrawObject* CTvxFigure::GetActiveObject() const { return GetObjectAt(m_pView ? m_pView->m_lastMouse : POINT{}); }

bool CTvxFigure::IsSelected(const CTvxDrawObject* object) const {
  return object && std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

bool CTvxFigure::IsSameKind(const CTvxDrawObject* object) const {
  // Comparing with the first entry is enough because Select refuses a mixed addition. An empty
  // selection accepts any class.
  return m_selection.empty() || m_selection.front()->GetSelectionClass() == object->GetSelectionClass();
}

void CTvxFigure::ClearSelection() {
  std::vector<CTvxDrawObject*> old;
  old.swap(m_selection);
  m_pActive = nullptr;
  for (CTvxDrawObject* o : old) InvalidateObject(o);
}

// Makes the object active and selected, replacing the selection unless add is set. A null object
// without add clears the selection, and with add does nothing. Callers that select several objects
// pass sync false and synchronise the rows once at the end.
void CTvxFigure::Select(CTvxDrawObject* object, bool add, bool sync) {
  if (object && add && !IsSameKind(object)) {
    // The view gets a button release before the message box opens, and the existing selection
    // stays as it was.
    if (m_pView) m_pView->SendLButtonUp(Centre(object->m_rect));
    TvxMessageBoxId(false, IDS_TVX_MIXED_SELECTION);
    return;
  }
  // This return stands before BeginUpdate, so the update pair below is closed on each path that
  // opens it.
  if (!object && (add || m_selection.empty())) return;
  if (m_pView) m_pView->BeginUpdate();
  if (!add) ClearSelection();
  if (object) {
    m_pActive = object;
    // An object already in the list merely becomes the active one; it is neither listed twice nor
    // announced again.
    if (!IsSelected(object)) {
      m_selection.push_back(object);
      object->NotifySelected();
    }
    InvalidateObject(object);
  }
  if (m_pView) m_pView->EndUpdate();
  if (sync) SyncRecordSelection(add);
}

// Null stands for the whole selection. Taking out the active object leaves none active, even when
// others remain selected.
void CTvxFigure::Deselect(CTvxDrawObject* object) {
  if (!object) {
    ClearSelection();
    return;
  }
  m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), object), m_selection.end());
  if (m_pActive == object) m_pActive = nullptr;
}

void CTvxFigure::RemoveObjectFromSelection(CTvxDrawObject* object) {
  // Has to be asked before Deselect, which removes the evidence. Objects that were neither
  // selected nor active cause no repaint.
  const bool was = IsSelected(object) || m_pActive == object;
  Deselect(object);
  if (was && !m_bDestroying && m_pView) InvalidateObject(object);
}

void CTvxFigure::InvalidateObject(const CTvxDrawObject* object) const {
  if (!m_pView || !object) return;
  RECT r = object->m_rect;
  // A selected object in the active view gets extra room around it on top of the one pixel given
  // to all. The rectangle 10, 10, 50, 30 becomes 5, 4, 56, 35 when selected and 9, 9, 51, 31
  // otherwise.
  if (m_pView->IsActiveView() && IsSelected(object)) {
    r.left -= 4;
    r.top -= 5;
    r.right += 5;
    r.bottom += 4;
  }
  r.left -= 1;
  r.top -= 1;
  r.right += 1;
  r.bottom += 1;
  m_pView->InvalidateDeviceRect(r, false);
}

void CTvxFigure::SelectObjectsInRect(const RECT& rect, bool add, bool sync) {
  if (m_pView) m_pView->BeginUpdate();
  if (!add) ClearSelection();
  // The kind is checked before Select is called, so a rubber band over mixed objects skips the
  // others without a message box. With nothing selected, the first hit in drawing order sets the
  // kind.
  for (CTvxDrawObject* o : AllDrawObjects())
    if ((o->m_nFlags & TVX_DRAW_SELECTABLE) && o->IntersectsRect(rect) && IsSameKind(o)) Select(o, true, false);
  if (m_pView) m_pView->EndUpdate();
  if (sync) SyncRecordSelection(add);
}

void CTvxFigure::SelectInRect(const RECT& rect) { SelectObjectsInRect(rect, true, true); }

void CTvxFigure::SyncRecordSelection(bool add) {
  if (!m_pSpreadInfo) return;
  // An empty selection is passed on as well, as a count of 0 rows, so that the record side does
  // not keep its old marks.
  if (m_selection.empty()) {
    m_pSpreadInfo->SelectRows(0, 0, true, false, false);
    return;
  }
  // Works on a copy because selecting rows can call back into the figure and change m_selection
  // during the loop.
  const std::vector<CTvxDrawObject*> selection = m_selection;
  const size_t last = selection.size() - 1;
  for (size_t i = 0; i < selection.size(); ++i) {
    const int row = selection[i]->m_pOwner ? selection[i]->m_pOwner->GetIndex() : -1;
    // The first row replaces the old row selection unless add is set, and later rows extend it.
    // For three objects without add, the third argument is false, true, true, and the last two
    // arguments mark the start and end of the series.
    m_pSpreadInfo->SelectRows(row, 1, add || i > 0, i == 0, i == last);
  }
}

// The way from records to figure. A null record or one without an object clears the selection.
void CTvxFigure::SelectRecord(CTvxRecord* record) {
  CTvxDrawObject* object = record ? FindDrawObject(record) : nullptr;
  if (!object) {
    Deselect(nullptr);
    return;
  }
  // The set flag silences NotifySelected, and sync is false below, so the selection is not sent
  // back to the records it came from.
  object->m_bNotifying = true;
  Select(object, false, false);
  object->m_bNotifying = false;
}

// Finds and selects the next selectable object in drawing order. With five objects, starting from
// index 3 forwards with wrap tries 4, 0, 1 and 2, but not 3 itself. Reaching stop ends the search
// with null and leaves the selection unchanged.
CTvxDrawObject* CTvxFigure::Walk(CTvxDrawObject* from, CTvxDrawObject* stop, bool wrap, bool forward) {
  if (m_objects.empty()) return nullptr;
  const std::vector<CTvxDrawObject*> all = AllDrawObjects();
  const int n = static_cast<int>(all.size());
  auto it = std::find(all.begin(), all.end(), from);
  const int fromIndex = it == all.end() ? -1 : static_cast<int>(it - all.begin());
  // Picking has a side effect: the object found becomes the sole selection and the rows follow.
  // The loops return right after a success.
  auto pick = [&](int i) -> CTvxDrawObject* {
    CTvxDrawObject* o = all[static_cast<size_t>(i)];
    if (!(o->m_nFlags & TVX_DRAW_SELECTABLE)) return nullptr;
    Select(o, false, true);
    return o;
  };
  // An unknown or null start begins at the near end of the list. That pass already covers all
  // objects, so the wrapped pass below is skipped for it.
  const int start = fromIndex < 0 ? (forward ? 0 : n - 1) : fromIndex + (forward ? 1 : -1);
  for (int i = start; i >= 0 && i < n; i += forward ? 1 : -1) {
    if (all[static_cast<size_t>(i)] == stop) return nullptr;
    if (CTvxDrawObject* o = pick(i)) return o;
  }
  if (!wrap || fromIndex < 0) return nullptr;
  for (int i = forward ? 0 : n - 1; forward ? i < fromIndex : i > fromIndex; i += forward ? 1 : -1) {
    if (all[static_cast<size_t>(i)] == stop) return nullptr;
    if (CTvxDrawObject* o = pick(i)) return o;
  }
  return nullptr;
}

CTvxDrawObject* CTvxFigure::NextObject(CTvxDrawObject* from, CTvxDrawObject* stop, bool wrap) {
  return Walk(from, stop, wrap, true);
}

CTvxDrawObject* CTvxFigure::PreviousObject(CTvxDrawObject* from, CTvxDrawObject* stop, bool wrap) {
  return Walk(from, stop, wrap, false);
}

void CTvxFigure::OnActivate(bool active) {
  // Losing activation drops the selection and clears the matching rows; becoming active selects
  // nothing by itself.
  if (!active) Select(nullptr, false, true);
}

// ---------------------------------------------------------------------------
// Dragging

void CTvxFigure::BeginDragFeedback(CTvxDrawObject*, bool) {
  for (CTvxDrawObject* o : m_selection) {
    o->m_focusRect = o->m_rect;
    // Objects with their own feedback move visibly during the drag and get no frame. For the
    // others m_focusRect must match the frame on screen, as drawing it there again is how it is
    // removed.
    o->m_bFocusShown = !(o->m_nFlags & TVX_DRAW_OWN_FEEDBACK);
    if (o->m_bFocusShown) o->DrawFocusAt(o->m_focusRect);
  }
}

// delta is the step since the previous call, not the distance from the start, because the frames
// and rectangles accumulate it.
void CTvxFigure::DragFeedback(CTvxDrawObject*, const POINT& delta) {
  const std::vector<CTvxDrawObject*> selection = m_selection;
  for (CTvxDrawObject* o : selection) {
    POINT d = delta;
    // A direction the object does not allow is cut per axis: a step of (5, -3) becomes (0, -3)
    // without the move-right flag. Objects dragged together can therefore drift apart.
    if ((d.x > 0 && !(o->m_nFlags & TVX_DRAW_MOVE_RIGHT)) || (d.x < 0 && !(o->m_nFlags & TVX_DRAW_MOVE_LEFT))) d.x = 0;
    if ((d.y > 0 && !(o->m_nFlags & TVX_DRAW_MOVE_DOWN)) || (d.y < 0 && !(o->m_nFlags & TVX_DRAW_MOVE_UP))) d.y = 0;
    if (o->m_nFlags & TVX_DRAW_OWN_FEEDBACK) {
      o->OffsetDeviceRect(d);
      continue;
    }
    // The old frame must go before m_focusRect changes, since its position is not kept anywhere
    // else.
    if (o->m_bFocusShown) o->DrawFocusAt(o->m_focusRect);
    o->m_focusRect = Offset(o->m_focusRect, d);
    o->m_bFocusShown = true;
    o->DrawFocusAt(o->m_focusRect);
  }
}

// The data of framed objects changes here, once per drag, with the frame's final corner as the
// target. Objects with their own feedback were already moved step by step.
void CTvxFigure::EndDrag(CTvxDrawObject*, const POINT&) {
  const std::vector<CTvxDrawObject*> selection = m_selection;
  for (CTvxDrawObject* o : selection) {
    if (o->m_nFlags & TVX_DRAW_OWN_FEEDBACK) continue;
    if (o->m_bFocusShown) o->DrawFocusAt(o->m_focusRect);
    o->m_bFocusShown = false;
    if (IsSelected(o)) o->MoveTo({o->m_focusRect.left, o->m_focusRect.top});
  }
}

// Unlike DragFeedback, this takes the absolute pointer position and computes the frame from the
// unchanged m_rect, so steps do not accumulate. The object itself is not resized here.
void CTvxFigure::HandleDragFeedback(CTvxDrawObject* object, int handle, const POINT& p) {
  if (!object || !m_pView) return;
  if (m_bHandleFeedback) m_pView->DrawFocusRect(m_handleFeedback);
  const POINT h = object->GetHandlePoint(handle);
  RECT r = object->m_rect;
  const LONG dx = p.x - h.x, dy = p.y - h.y;
  if (handle == 0 || handle == 6 || handle == 7) r.left += dx;
  if (handle == 2 || handle == 3 || handle == 4) r.right += dx;
  if (handle == 0 || handle == 1 || handle == 2) r.top += dy;
  if (handle == 4 || handle == 5 || handle == 6) r.bottom += dy;
  // Pulling an edge past the opposite one swaps them: with left 10 and right 50, handle 3 dragged
  // to x = 4 gives a frame from 4 to 10.
  m_handleFeedback = Normalised(r);
  m_bHandleFeedback = true;
  m_pView->DrawFocusRect(m_handleFeedback);
}

// Takes the last handle frame off the screen. Clearing the flag keeps the next drag from removing
// a frame that is no longer there.
void CTvxFigure::OnObjectMoved(CTvxDrawObject*, int, const POINT&) {
  if (m_bHandleFeedback && m_pView) m_pView->DrawFocusRect(m_handleFeedback);
  m_bHandleFeedback = false;
}

// ---------------------------------------------------------------------------
// Records

void CTvxFigure::AttachSpreadInfo(CTvxSpreadInfo* info) {
  m_pSpreadInfo = info;
  // A window the spread info already has is left in place; the view's is used when there is none.
  if (info && !info->GetWindow() && m_pView && m_pView->GetSpreadWindow()) info->SetWindow(m_pView->GetSpreadWindow());
}

// Just empties the figure; filling it again from the records is left to derived classes.
void CTvxFigure::RebuildObjects() { DeleteAllObjects(); }

void CTvxFigure::OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) {
  // The cell goes to every figure object, not just the one at its row, so an object has to decide
  // for itself whether the change concerns it.
  for (CTvxFigureObject* o : m_objects) o->OnRecordChanged(cell, destination);
}

// No objects change here; the empty pair merely takes the view through an update. A figure that
// builds an object per row has to do so itself.
void CTvxFigure::OnListChanged(CTvxRecordRow&) {
  if (!m_pView) return;
  m_pView->BeginUpdate();
  m_pView->EndUpdate();
}

void CTvxFigure::OnListReset(CTvxRecordRange&) {
  if (!m_pView) return;
  m_pView->BeginUpdate();
  m_pView->EndUpdate();
}

void CTvxFigure::OnDataRefresh() {
  // Update calls enclose the rebuild so that the view does not have to deal with the emptied
  // figure in between.
  if (m_pView) m_pView->BeginUpdate();
  RebuildObjects();
  if (m_pView) m_pView->EndUpdate();
}

bool CTvxFigure::CanInsert(int row) {
  // The selection supplies the place to insert at, so one is required unless the figure is still
  // empty.
  return m_pSpreadInfo && m_pSpreadInfo->CanInsertRow(row) && (m_objects.empty() || !m_selection.empty());
}

bool CTvxFigure::CanDelete(int row) {
  return m_pSpreadInfo && m_pSpreadInfo->CanRemoveRow(row) && !m_selection.empty();
}

bool CTvxFigure::CanShowProperties() { return m_pActive && m_pActive->HasProperties(); }

void CTvxFigure::ShowProperties() {
  if (CTvxDrawObject* o = GetActiveObject()) o->ShowProperties();
}

void CTvxFigure::DeleteSelected() {
  if (m_selection.empty()) return;
  if (m_pView) m_pView->BeginUpdate();
  {
    // One undo action covers the deletions, and the inner block closes it before the view's
    // EndUpdate.
    CTvxUndoActionScope action(GetUndoList(), IDS_TVX_ACTION_DELETE_MARKED);
    if (m_pView) m_pView->NotifyDocument(TVX_MSG_BEGIN_BULK, 1, 8, false);
    // Deleting a row may rebuild the objects: take one object at a time.
    while (!m_selection.empty()) {
      CTvxDrawObject* o = m_selection.front();
      // The object leaves the selection before its data goes. That shortens the list on each
      // round, so the loop ends even if a deletion is refused, and o is not used after a call that
      // may destroy it.
      RemoveObjectFromSelection(o);
      DeleteObjectData(o);
    }
    if (m_pView) m_pView->NotifyDocument(TVX_MSG_END_BULK, 1, 8, false);
  }
  if (m_pView) m_pView->EndUpdate();
}

// The edit functions differ in the value type alone. They add the common edit flags, pass the
// figure's m_sender as the origin of the change, and return false without a spread info.
bool CTvxFigure::EditValue(CTvxSpreadInfo* info, int row, int viewColumn, float value, DWORD flags) {
  return info && info->SetFloat(value, flags | TVX_FIGURE_EDIT_FLAGS, &m_sender, viewColumn, row);
}

bool CTvxFigure::EditText(CTvxSpreadInfo* info, int row, int viewColumn, const std::string& value, DWORD flags) {
  return info && info->SetString(value, flags | TVX_FIGURE_EDIT_FLAGS, &m_sender, viewColumn, row);
}

bool CTvxFigure::EditRecord(CTvxSpreadInfo* info, int row, int viewColumn, CTvxRecord* value, DWORD flags) {
  return info && info->SetPtr(value, flags | TVX_FIGURE_EDIT_FLAGS, &m_sender, viewColumn, row);
}

// ---------------------------------------------------------------------------
// Drawing and coordinates

void CTvxFigure::BeginDraw(CTvxDrawing* drawing) {
  // Valid between BeginDraw and the end of Draw, which clears it, so the two calls belong together
  // and the drawing must live that long.
  m_pDrawing = drawing;
  if (!m_pView) return;
  const CTvxRect& v = m_pView->m_visible;
  // World units per pixel: a visible width of 500 on 1000 pixels gives 0.5. The lower limits of 1
  // keep an empty window or a minimised view from producing a zero scale or a division by zero.
  m_fScaleX =
      std::max(std::fabs(v.second.x - v.first.x), 1.0f) / static_cast<float>(std::max(m_pView->GetClientWidth(), 1));
  m_fScaleY =
      std::max(std::fabs(v.second.y - v.first.y), 1.0f) / static_cast<float>(std::max(m_pView->GetClientHeight(), 1));
  m_viewOrigin = v.first;
  // The grid is drawn before the objects and so lies beneath them. Print files get none.
  if (drawing && drawing->IsDeviceDrawing() && m_pView->m_bGrid) DrawGrid(drawing);
}

void CTvxFigure::Draw(CTvxDrawing* drawing) {
  for (CTvxFigureObject* o : m_objects) o->Draw(drawing);
  m_pDrawing = nullptr;
}

void CTvxFigure::GridLines(std::vector<int>& xs, std::vector<int>& ys) const {
  xs.clear();
  ys.clear();
  if (!m_pView) return;
  const float s = m_pView->m_fGridSpacing;
  // Written as a negated comparison so that a NaN spacing is refused along with zero and negative
  // ones; the loops below need a positive step.
  if (!(s > 0)) return;
  const CTvxRect r = WorldToFigureRect(m_pView->m_visible);
  const float left = std::min(r.first.x, r.second.x), right = std::max(r.first.x, r.second.x);
  const float top = std::max(r.first.y, r.second.y), bottom = std::min(r.first.y, r.second.y);
  // A grid finer than the pixels would only fill the view.
  constexpr int kMaxLines = 4096;
  if (m_pView->m_nOptions & TVX_VIEW_VERT_GRID) {
    // The tenth of a spacing lets the last line survive the rounding that builds up in v. From 3
    // to 21 with spacing 5, end is 20.5 and the lines are 5, 10, 15 and 20.
    const float end = std::floor(right / s) * s + 0.1f * s;
    for (float v = std::ceil(left / s) * s; v < end && static_cast<int>(xs.size()) < kMaxLines; v += s)
      xs.push_back(FigureToDevice({v, 0}).x);
  }
  if (m_pView->m_nOptions & TVX_VIEW_HORZ_GRID) {
    // Runs downwards, and floor takes it to the line at or below the lower edge: from 12 to -7
    // with spacing 5 the lines are 10, 5, 0, -5 and -10.
    const float end = std::floor(bottom / s) * s - 0.1f * s;
    for (float v = std::floor(top / s) * s; v > end && static_cast<int>(ys.size()) < kMaxLines; v -= s)
      ys.push_back(FigureToDevice({0, v}).y);
  }
}

void CTvxFigure::DrawGrid(CTvxDrawing* drawing) {
  if (!m_pView) return;
  std::vector<int> xs, ys;
  GridLines(xs, ys);
  m_pView->DrawGridLines(drawing, xs, ys);
}

// Placement is the figure's rectangle in the view's world, and extent and offset are its own
// scale. With placement origin 100 and size 200, extent 50 and offset 10, world x 150 gives 50 *
// 50 / 200 - 10 = 2.5. A zero size divides as 1.
CTvxPoint CTvxFigure::WorldToFigure(const CTvxPoint& w) const {
  const float W = m_placementSize.width != 0 ? m_placementSize.width : 1.0f;
  const float H = m_placementSize.height != 0 ? m_placementSize.height : 1.0f;
  return {(w.x - m_placementOrigin.x) * m_extent.width / W - m_offset.x,
          (w.y - m_placementOrigin.y) * m_extent.height / H - m_offset.y};
}

// Inverts WorldToFigure for non-zero sizes: 2.5 in the same example gives 12.5 * 200 / 50 + 100 =
// 150.
CTvxPoint CTvxFigure::FigureToWorld(const CTvxPoint& f) const {
  const float w = m_extent.width != 0 ? m_extent.width : 1.0f;
  const float h = m_extent.height != 0 ? m_extent.height : 1.0f;
  return {(f.x + m_offset.x) * m_placementSize.width / w + m_placementOrigin.x,
          (f.y + m_offset.y) * m_placementSize.height / h + m_placementOrigin.y};
}

CTvxRect CTvxFigure::WorldToFigureRect(const CTvxRect& world) const {
  return {WorldToFigure(world.first), WorldToFigure(world.second)};
}

CTvxPoint CTvxFigure::DeviceToFigure(const POINT& p) const {
  return m_pView ? WorldToFigure(m_pView->DeviceToWorld(p)) : CTvxPoint();
}

POINT CTvxFigure::FigureToDevice(const CTvxPoint& p) const {
  return m_pView ? m_pView->WorldToDevice(FigureToWorld(p)) : POINT{};
}

POINT CTvxFigure::FigureSizeToDevice(const CTvxSize& size) const {
  // Converting two points and subtracting cancels the origin and offset, which do not apply to a
  // size. The sign follows the view's axis directions.
  const POINT a = FigureToDevice({0, 0});
  const POINT b = FigureToDevice({size.width, size.height});
  return {b.x - a.x, b.y - a.y};
}

void CTvxFigure::SetPlacement(float x0, float y0, float width, float height) {
  m_placementOrigin = {x0, y0};
  m_placementSize = {width, height};
}

// Together these define the figure's range, from -offset to extent - offset in each direction.
void CTvxFigure::SetExtent(float width, float height, float offsetX, float offsetY) {
  m_extent = {width, height};
  m_offset = {offsetX, offsetY};
}

// Widens the recorded bounds and does not shrink them. With mirror the y values change sign and so
// trade roles: 2 and 5 become -2 and -5, where -2 tests the upper bound and -5 the lower.
void CTvxFigure::ExtendBounds(float x1, float x2, float y1, float y2, bool mirror) {
  if (mirror) {
    y1 = -y1;
    y2 = -y2;
  }
  bool grew = false;
  auto lower = [&](float& bound, float v) {
    if (v < bound) {
      bound = v;
      grew = true;
    }
  };
  auto raise = [&](float& bound, float v) {
    if (v > bound) {
      bound = v;
      grew = true;
    }
  };
  lower(m_bounds.first.x, x1);
  raise(m_bounds.second.x, x2);
  if (mirror) {
    raise(m_bounds.second.y, y1);
    lower(m_bounds.first.y, y2);
  } else {
    lower(m_bounds.first.y, y1);
    raise(m_bounds.second.y, y2);
  }
  // While the visible window has no width there is nothing to adjust; the new bounds are kept and
  // count at the next growth.
  if (grew && m_pView && m_pView->m_visible.second.x != m_pView->m_visible.first.x) {
    UpdateExtents();
    m_pView->InvalidateAll(false);
  }
}

void CTvxFigure::UpdateExtents() {
  const float minX = m_bounds.first.x, minY = m_bounds.first.y;
  const float maxX = m_bounds.second.x, maxY = m_bounds.second.y;
  // Each side keeps its present edge or goes a tenth beyond the data, whichever is further out.
  // With offset 0, extent 100 and a largest x of 120, right becomes 132.
  const float left = std::min(-m_offset.x, 1.1f * minX);
  const float right = std::max(m_extent.width - m_offset.x, 1.1f * maxX);
  // The y direction is worked with reversed sign: offsetY is the negated lower edge and lowerValue
  // the negated upper one, so their difference is the height.
  const float offsetY = std::max(m_offset.y, -1.1f * minY);
  const float lowerValue = std::min(m_offset.y - m_extent.height, -1.1f * maxY);
  const float width = right - left;
  const float height = offsetY - lowerValue;
  bool changed = false;
  // The figure point at the visible top-left, to return to after growing.
  const CTvxPoint topLeft = m_pView ? WorldToFigure(m_pView->m_visible.first) : CTvxPoint();
  if (width > m_extent.width && m_extent.width > 0) {
    // The placement grows by the same factor as the extent, which keeps the scale unchanged. It
    // has to come first, because the factor needs the old extent.
    m_placementSize.width *= width / m_extent.width;
    m_extent.width = width;
    changed = true;
  }
  if (-left > m_offset.x) {
    m_offset.x = -left;
    changed = true;
  }
  if (height > m_extent.height && m_extent.height > 0) {
    m_placementSize.height *= height / m_extent.height;
    m_extent.height = height;
    changed = true;
  }
  if (offsetY > m_offset.y) {
    m_offset.y = offsetY;
    changed = true;
  }
  if (!changed || !m_pView) return;
  m_pView->GrowWorldSize(m_placementSize.width, m_placementSize.height);
  // A changed offset moves figure points within the world, so the old top-left point is looked up
  // again with the new mapping, after the view has taken over its new size.
  ScrollToPoint(topLeft, 0);
}

void CTvxFigure::ScrollToPoint(const CTvxPoint& figurePoint, int mode) {
  if (!m_pView) return;
  const CTvxPoint w = FigureToWorld(figurePoint);
  // The scroll range spans the view's whole world, of which this figure may
  // be one band of a stack.
  const double worldHeight = m_pView->m_fWorldHeight != 0 ? m_pView->m_fWorldHeight : m_pView->m_fWorldWidth;
  const double W = m_pView->m_fWorldWidth != 0 ? m_pView->m_fWorldWidth : 1.0;
  const double H = worldHeight != 0 ? worldHeight : 1.0;
  double x = std::floor(w.x * m_pView->GetTotalWidth() / W + 0.5);
  // Logical y is 0 at the top of the world and minus the total height at the bottom, so a point at
  // full world height gives 0. Adding 0.5 before floor rounds to the nearest unit.
  double y = std::floor(w.y * m_pView->GetTotalHeight() / H + 0.5) - m_pView->GetTotalHeight();
  double cw = 0, ch = 0;
  m_pView->GetClientSizeInLogical(cw, ch);
  // Chooses where in the client area the point ends up: 0 top left, 1 top right, 2 bottom left, 3
  // bottom right, 4 the middle.
  switch (mode) {
    case 1: x -= cw; break;
    case 2: y += ch; break;
    case 3:
      x -= cw;
      y += ch;
      break;
    case 4:
      x -= cw / 2;
      y += ch / 2;
      break;
    default: break;
  }
  m_pView->ScrollToLogical(x, y);
}

// ---------------------------------------------------------------------------
// CRectDrawObject

CRectDrawObject::CRectDrawObject() : CTvxDrawObject(TVX_DRAW_SELECTABLE | 0x8, 0) {}

// The default constructor called first sets the flags; its 0x8 is bit 3, which HasHandle reads as
// the handle on the right edge.
CRectDrawObject::CRectDrawObject(const CTvxRect& rect, int row) : CRectDrawObject() {
  m_corners = rect;
  m_nRow = row;
}

void CRectDrawObject::Draw(CTvxDrawing* drawing) {
  if (!drawing) return;
  CTvxFigure* figure = GetFigure();
  const bool keep = drawing->IsDeviceDrawing() && figure && figure->GetView();
  const RECT saved = drawing->GetBounds();
  // As in the base class, bounds are isolated for this shape and restored afterwards, but a
  // surface that is not kept has its bounds left to accumulate.
  if (keep) drawing->ResetBounds();
  drawing->Rectangle(m_corners.first.x, m_corners.first.y, m_corners.second.x, m_corners.second.y);
  if (!keep) return;
  m_rect = drawing->GetBounds();
  drawing->ResetBounds();
  drawing->MergeBounds(saved);
  drawing->MergeBounds(m_rect);
}

void CRectDrawObject::OffsetDeviceRect(const POINT& delta) {
  CTvxFigure* figure = GetFigure();
  if (figure) {
    // The corners take the same pixel shift as m_rect by way of device coordinates, so the next
    // draw does not put the shape back. The base call then moves the rectangle and repaints.
    const POINT a = figure->FigureToDevice(m_corners.first);
    const POINT b = figure->FigureToDevice(m_corners.second);
    m_corners.first = figure->DeviceToFigure({a.x + delta.x, a.y + delta.y});
    m_corners.second = figure->DeviceToFigure({b.x + delta.x, b.y + delta.y});
  }
  CTvxDrawObject::OffsetDeviceRect(delta);
}

// Changes the stored corners by equal amounts, which keeps the size. m_rect is not touched and
// follows with the next device draw.
void CRectDrawObject::MoveByFigure(const CTvxSize& size) {
  MoveFirstCorner(size);
  MoveSecondCorner(size);
}

void CRectDrawObject::MoveFirstCorner(const CTvxSize& size) {
  m_corners.first.x += size.width;
  m_corners.first.y += size.height;
}

void CRectDrawObject::MoveSecondCorner(const CTvxSize& size) {
  m_corners.second.x += size.width;
  m_corners.second.y += size.height;
}

CTvxDrawObject* CRectDrawObject::CreateCopy() const {
  auto* copy = new CRectDrawObject(m_corners, m_nRow);
  // The constructor sets standard flags, so the source's own flags and kind are carried over
  // afterwards.
  copy->m_nFlags = m_nFlags;
  copy->m_nKind = m_nKind;
  return copy;
}
