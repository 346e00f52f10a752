// The edits of the reinforcement window: bars and regions moved and
// stretched with the mouse, the bar tool, the property dialogs, deletes,
// and the section marks dragged and set. Every edit writes through the
// records' column layouts.
#include "programs/rcgirder/ui/rcg_arm_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "beam/statics_ui/beam_core_ids.h"
#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/envelope.h"
#include "engine/statics/elements.h"
#include "framework/shell/list_views.h"
#include "framework/graphics/drawing.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/records/record_list.h"
#include "framework/shell/draw_view.h"
#include "platform/core/checked_int.h"
#include "platform/core/resources.h"
#include "platform/ui/dc.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_curves.h"
#include "programs/rcgirder/ui/rcg_graphics_ids.h"
#include "programs/rcgirder/ui/rcg_arm_layout.h"
#include "programs/rcgirder/ui/rcg_section_views.h"
#include "programs/rcgirder/ui/rcg_sketches.h"

namespace {

// The bars' and regions' left and right resize handles.
constexpr int kLeftHandle = 7;
constexpr int kRightHandle = 3;

// Starts a bar's write without moving its end: the record then derives the
// length from start and end.
constexpr DWORD kKeepEnd = 0x400000;

}  // namespace

// The displacement is the difference of two converted points, so the figure's own offset cancels
// out. It is passed on for the dragged end only; a handle that is neither left nor right gives 0
// for both ends. Nothing is written during the drag: only the length that would result is shown.
void CArmFigure::HandleDragFeedback(CTvxDrawObject* object, int handle, const POINT& p) {
  CTvxFigure::HandleDragFeedback(object, handle, p);
  auto* stretched = dynamic_cast<CArmDrawObject*>(object);
  if (!stretched) return;
  const float d = DeviceToFigure(p).x - DeviceToFigure(stretched->GetHandlePoint(handle)).x;
  float start = 0, end = 0;
  stretched->StretchedValues(handle == kLeftHandle ? d : 0, handle == kRightHandle ? d : 0, start, end);
  ShowExtent(std::max(end - start, 0.0f));
}

// The base class handles the drop first. Only the two end handles then go on to MoveHandleTo. The
// shown length is cleared for every object and handle, so that no figure from the drag stays
// behind.
void CArmFigure::OnObjectMoved(CTvxDrawObject* object, int handle, const POINT& p) {
  CTvxFigure::OnObjectMoved(object, handle, p);
  if (dynamic_cast<CArmDrawObject*>(object) && (handle == kLeftHandle || handle == kRightHandle))
    object->MoveHandleTo(handle, p);
  if (m_pFrame) m_pFrame->ClearExtent();
}

// The order matters: the copies run after OK and before CloseUndoAction. Cancel skips the copies
// but still closes the action. copyToOthers is called before this method returns, so callers may
// capture their locals by reference.
void CArmFigure::RunPropertyDialog(CBeamPropertyDialog& dialog, bool several,
                                   const std::function<void()>& copyToOthers) {
  // The copies join the dialog's action, so that dialog and copies are one undo step.
  if (dialog.DoModal() == IDOK && several && copyToOthers) copyToOthers();
  dialog.CloseUndoAction();
}

// Works from the stored ends plus the displacement, not from what is drawn, so repeated calls
// during a drag do not add up. Both ends go through Snap, also the one that was not dragged.
// Without a figure the values stay unsnapped.
void CArmDrawObject::StretchedValues(float dxLeft, float dxRight, float& start, float& end) const {
  auto* figure = dynamic_cast<CArmFigure*>(GetFigure());
  const float from = StoredStart() + dxLeft, to = StoredEnd() + dxRight;
  start = figure ? figure->Snap(from) : from;
  end = figure ? figure->Snap(to) : to;
  // Past the other end the length is 0 at that end: never inside out.
  if (end < start) {
    // A positive dxLeft means the left end was pulled past the right one, so the start gives way;
    // otherwise the end does. With no snapping, stored ends 1000 and 3000 and dxLeft 2500 give
    // 3500 and 3000, which becomes 3000 and 3000. With dxRight -2500 instead, the result is 1000
    // and 1000.
    if (dxLeft > 0)
      start = end;
    else
      end = start;
  }
}

// Common to bars and regions: the values come from StretchedValues, as in the drag feedback, and
// the derived class's WriteExtent stores them.
void CArmDrawObject::ResizeData(const CTvxSize& left, const CTvxSize& right) {
  auto* figure = dynamic_cast<CArmFigure*>(GetFigure());
  if (!figure) return;
  float start = 0, end = 0;
  StretchedValues(left.width, right.width, start, end);
  // A stretch that ends on the stored values writes nothing, so the records see no edit.
  if (start != StoredStart() || end != StoredEnd()) WriteExtent(start, end);
  figure->ShowExtent(std::max(end - start, 0.0f));
}

// Computes where a drag would put the bar without changing it; MoveData does the writing. dx and
// dy are in figure units, with y growing upward. Start and end get the same shift, so the length
// is kept.
void CLArmDrawObject::MovedValues(float dx, float dy, float& start, float& end, int& level) const {
  // The bar moves by the snapped displacement: its ends keep their offset
  // from the grid, so a drag straight down never shifts them along the beam.
  auto* figure = dynamic_cast<CArmFigure*>(GetFigure());
  const float shift = figure ? figure->Snap(dx) : dx;
  start = m_start + shift;
  end = m_end + shift;
  const float step = LevelStep();
  // The vertical distance is counted in level steps by its size alone, with half a step added, and
  // the direction is applied afterwards. Dragging up and dragging down therefore switch levels at
  // the same distance.
  const int n = TvxCheckedInt(std::fabs(dy) / step + 0.5f);
  const int sign = dy < 0 ? -1 : 1;
  // Away from the beam band raises the level.
  level = IsBottom() ? m_level - sign * n : m_level + sign * n;
  // A bar cannot be dragged through the beam to the other face. With n = 2 and an upward drag, a
  // bottom bar at level 3 gets 3 - (-1)... never below 0: a bottom bar at level 1 gets 1 - 2 = -1,
  // which becomes 0.
  if (level < 0) level = 0;
}

// All target values, the face and the row are taken before the first write, because WriteColumn
// makes the bar read its record again and so changes m_start, m_end and m_level while the move is
// still being stored.
void CLArmDrawObject::MoveData(const CTvxSize& delta) {
  auto* figure = dynamic_cast<CLArmFigure*>(GetFigure());
  if (!figure) return;
  float start = 0, end = 0;
  int level = 0;
  MovedValues(delta.width, delta.height, start, end, level);
  // An unsnapped or snapped shift of 0 gives back exactly the same floats, so the exact comparison
  // is enough to recognise a drag that led nowhere.
  if (start == m_start && end == m_end && level == m_level) return;
  const bool bottom = IsBottom();
  const int row = Row();
  // The start goes first and holds the old end, then the end follows. Between the two writes the
  // record's length differs from the final one; after the second it is the old length again.
  figure->WriteColumn(bottom, row, CKLArmSKBRec::colStart, start, kKeepEnd);
  figure->WriteColumn(bottom, row, CKLArmSKBRec::colEnd, end);
  figure->WriteColumn(bottom, row, CKLArmSKBRec::colRow, static_cast<float>(level));
}

// Same order as in MoveData: the start with the end held, then the end. The level is left alone,
// since a stretch only works along the beam.
void CLArmDrawObject::WriteExtent(float start, float end) {
  if (auto* figure = dynamic_cast<CLArmFigure*>(GetFigure())) {
    figure->WriteColumn(IsBottom(), Row(), CKLArmSKBRec::colStart, start, kKeepEnd);
    figure->WriteColumn(IsBottom(), Row(), CKLArmSKBRec::colEnd, end);
  }
}

// The one way bar edits reach a record by column. Count and level are stored as integers, so a
// fraction in value is cut off; the other columns go through EditValue. extra adds flags such as
// kKeepEnd. The result tells whether the record took the write; the bar is refreshed and repainted
// in either case.
bool CLArmFigure::WriteColumn(bool bottom, int row, int column, float value, DWORD extra) {
  CKLArmSKBInfo* info = GetInfo(bottom);
  bool done = false;
  if (column == CKLArmSKBRec::colCount || column == CKLArmSKBRec::colRow)
    done = info->SetInt(static_cast<int>(value), extra | TVX_FIGURE_EDIT_FLAGS, GetSender(), column, row);
  else
    done = EditValue(info, row, column, value, extra);
  // The figure does not hear its own writes: the bar takes what the record kept.
  CLArmFigObj* face = GetFigureObject(bottom);
  auto* list = DynamicDowncast<CTvxRecordList>(info->GetRowSource());
  if (face && list)
    if (auto* bar = dynamic_cast<CLArmDrawObject*>(face->GetDrawObject(row))) {
      // The draw object at an index belongs to the record at the same row. The whole record is
      // read again, not just the written column, because one write can change others: a start
      // written with kKeepEnd changes the length too.
      bar->ReadRecord(list->GetRecord(row), IsSlab());
      face->m_nMaxLevel = face->HighestLevel();
    }
  Repaint();
  return done;
}

// The row is taken before the removal, as the bar may be gone afterwards. Once the record is out,
// the face's highest level is found anew, since the deleted bar may have been the outermost, and
// the reinforcement is recalculated.
void CLArmFigure::DeleteObjectData(CTvxDrawObject* object) {
  auto* bar = dynamic_cast<CLArmDrawObject*>(object);
  auto* face = bar ? dynamic_cast<CLArmFigObj*>(bar->m_pOwner) : nullptr;
  CTvxDataSource* rows = face ? face->m_pInfo->GetRowSource() : nullptr;
  if (!rows) return;
  const int row = bar->Row();
  rows->RemoveAt(row, TVX_FIGURE_ROW_FLAGS, GetSender());
  // Our own removal is not heard: the object goes here.
  if (face->GetDrawObject(row) == bar) face->RemoveDrawObject(row);
  face->m_nMaxLevel = face->HighestLevel();
  if (CBetBjelkeTvxRec* root = GetRoot()) root->RecalcReinforcement();
  Repaint();
}

// The dialog edits the active bar's record. After OK the other selected bars get its diameter and,
// for a slab, its spacing, otherwise its count. Position, length and factors are not copied, which
// is why CLArmProp locks those fields for several bars.
void CLArmFigure::ShowProperties() {
  auto* active = dynamic_cast<CLArmDrawObject*>(GetActiveObject());
  CTvxRecord* record = active ? active->GetRecord() : nullptr;
  if (!record) return;
  const bool several = m_selection.size() > 1;
  // The others by their records: a write may renumber the objects.
  std::vector<std::pair<bool, CTvxRecord*>> others;
  for (CTvxDrawObject* o : m_selection)
    if (auto* bar = dynamic_cast<CLArmDrawObject*>(o); bar && bar != active)
      if (CTvxRecord* r = bar->GetRecord()) others.emplace_back(bar->IsBottom(), r);
  CLArmProp dialog(record, several);
  RunPropertyDialog(dialog, several, [&] {
    const bool slab = IsSlab();
    for (const auto& [bottom, r] : others) {
      CTvxRecordList* list = r->GetParentList();
      // The row is looked up afresh for each record, as an earlier copy may have moved it. A
      // record no longer in its list gives -1 and is passed over.
      const int row = list ? list->IndexOf(r) : -1;
      if (row < 0) continue;
      // The values are read from the active record after the dialog has closed, so the others get
      // what the record kept.
      SetDiameterOf(row, record->GetFloat(CKLArmSKBRec::colDiameter), bottom);
      if (slab)
        SetSpacingOf(row, record->GetFloat(CKLArmSKBRec::colSpacing), bottom);
      else
        SetCountOf(row, record->GetInt(CKLArmSKBRec::colCount), bottom);
    }
  });
  if (GetActiveObject()) RebuildObjects();
  Repaint();
}

// The shortest bar the tool draws: one grid step while snapping is on, otherwise 50 units.
// InsertBar uses it for a plain click, Stretch for a short drag.
float CLArmFigure::MinimumLength() const { return Snaps() ? m_pView->m_fGridSpacing : 50.0f; }

// Appends an empty record and fills it column by column. Only spacing or only count is used,
// depending on whether the model is a slab. The result says that the record was added, not that
// each value was accepted. The early return comes before BeginUpdate, so BeginUpdate and EndUpdate
// stay paired.
bool CLArmFigure::AddBar(bool bottom, int count, float diameter, float axis, float spacing, float start, float length,
                         float factor1, float factor2) {
  CKLArmSKBInfo* info = GetInfo(bottom);
  auto* list = DynamicDowncast<CTvxRecordList>(info->GetRowSource());
  if (!list || !list->CanInsert(list->GetCount())) return false;
  if (m_pView) m_pView->BeginUpdate();
  const bool added = list->Add(true, TVX_FIGURE_ROW_FLAGS, GetSender()) != nullptr;
  if (added) {
    const int row = list->GetCount() - 1;
    CLArmFigObj* face = GetFigureObject(bottom);
    // The draw object must exist before the values are written, as WriteColumn refreshes it by
    // row. If the new row is 3 and the face holds 3 objects, the new one becomes index 3; if it
    // already holds 4, nothing is added.
    if (face && face->GetDrawObjectCount() == row) face->AddDrawObject(new CLArmDrawObject);
    WriteColumn(bottom, row, CKLArmSKBRec::colDiameter, diameter);
    WriteColumn(bottom, row, CKLArmSKBRec::colLevel, axis);
    if (IsSlab())
      WriteColumn(bottom, row, CKLArmSKBRec::colSpacing, spacing);
    else
      WriteColumn(bottom, row, CKLArmSKBRec::colCount, static_cast<float>(count));
    // No kKeepEnd here: a new bar has no end worth holding, and the length written next settles
    // it.
    WriteColumn(bottom, row, CKLArmSKBRec::colStart, start);
    WriteColumn(bottom, row, CKLArmSKBRec::colLength, length);
    WriteColumn(bottom, row, CKLArmSKBRec::colStartFactor, factor1);
    WriteColumn(bottom, row, CKLArmSKBRec::colEndFactor, factor2);
  }
  if (m_pView) m_pView->EndUpdate();
  return added;
}

// The face follows from the press point alone: below y = 0 it is the bottom. The bar gets the
// values GetBarEndData finds at the press point, or else diameter 12 and count 1. Returns the new
// bar's row, or -1 if none was added; bottom is set in both cases.
int CLArmFigure::InsertBar(const POINT& press, const POINT& release, bool& bottom) {
  const CTvxPoint a = DeviceToFigure(press), b = DeviceToFigure(release);
  bottom = a.y < 0;
  int count = 1;
  float diameter = 12.0f, spacing = 0, axis = 0;
  const float m = MinimumLength();
  if (CBetBjelkeTvxRec* root = GetRoot()) {
    int endKind = 0;
    float d = 0, length = 0, level = 0;
    // The names mislead here: what comes back in endKind is used as the bar count, and what comes
    // back in length as the spacing. The bar's own length is worked out further down from the two
    // mouse points.
    if (root->GetBarEndData(a.x, bottom, endKind, d, length, level, false)) {
      diameter = d;
      axis = level;
      count = endKind;
      spacing = length;
    }
  }
  float start = a.x, length = b.x - a.x;
  // A drag to the left is turned round so that the start is the smaller x: press at 3000 and
  // release at 2000 give start 2000 and length 1000. A click gives length 0, which the other
  // branch raises to the minimum.
  if (length < 0) {
    length = -length;
    start = b.x;
  } else if (length < m) {
    length = m;
  }
  if (!AddBar(bottom, count, diameter, axis, spacing, start, length, 0, 0)) return -1;
  // AddBar appends, so the new bar is the last row of its face.
  auto* list = DynamicDowncast<CTvxRecordList>(GetInfo(bottom)->GetRowSource());
  return list ? list->GetCount() - 1 : -1;
}

// Looked up at each use rather than kept, since the view's active figure can change. It is null
// when that figure is not one of longitudinal bars, and the callers test for it.
CLArmFigure* CLArmDrawTool::Figure() const {
  return m_pView ? dynamic_cast<CLArmFigure*>(m_pView->GetActiveFigure()) : nullptr;
}

void CLArmDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  CTvxDrawTool::OnLButtonDown(flags, p);
  m_nRow = -1;
  // The modes are 0 for idle, 1 for pressed but not yet moved, 2 for drawing to the left and 3 for
  // drawing to the right. No bar is inserted at the press; m_nRow stays -1 until one is.
  m_nMode = Figure() ? 1 : 0;
  m_press = p;
}

// Fits the bar being drawn to the mouse, with the press point as the fixed end. Drawing to the
// right only changes the length: press at 1000 and mouse at 1800 give 800. Does nothing while
// m_nRow is -1, that is, when the insertion failed.
void CLArmDrawTool::Stretch(const POINT& p, bool snap) {
  CLArmFigure* figure = Figure();
  if (!figure || m_nRow < 0) return;
  const float m = figure->MinimumLength();
  float x0 = figure->DeviceToFigure(m_press).x, x = figure->DeviceToFigure(p).x;
  if (snap) {
    x0 = figure->Snap(x0);
    x = figure->Snap(x);
  }
  if (m_nMode == 3) {
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colLength, std::max(m, x - x0));
  } else if (x0 - x >= m) {
    // Drawing to the left moves the start while the press point stays the end: press at 3000 and
    // mouse at 2000 give start 2000 and length 1000. The start is written with the end held, so
    // the bar does not slide along before its length follows.
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colStart, x, kKeepEnd);
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colLength, x0 - x);
  } else if (snap) {
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colLength, m);
  } else {
    // Closer to the press point than the minimum, the bar keeps the minimum length to its left:
    // press at 3000 and a minimum of 50 give start 2950.
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colStart, x0 - m, kKeepEnd);
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colLength, m);
  }
}

void CLArmDrawTool::OnMouseMove(UINT flags, const POINT& p) {
  CTvxDrawTool::OnMouseMove(flags, p);
  // The bar appears only after more than one device unit of sideways movement, so a slightly
  // unsteady click stays a click. With the press at 100, 101 changes nothing, 102 selects mode 3
  // and 98 mode 2. The direction is then fixed until the button is released.
  if (m_nMode == 1 && std::abs(p.x - m_press.x) > 1) {
    m_nMode = p.x < m_press.x ? 2 : 3;
    m_pView->SetCaptureView();
    if (CLArmFigure* figure = Figure()) m_nRow = figure->InsertBar(m_press, p, m_bBottom);
  }
  // During the drag the bar follows the mouse unsnapped; snapping comes at the release. Losing the
  // capture stops the stretching.
  if ((m_nMode == 2 || m_nMode == 3) && CTvxDrawView::GetCaptureView() == m_pView) Stretch(p, false);
}

// Still in mode 1, the press was a click, and a bar is inserted now. Otherwise the last stretch
// snaps, if the figure does, and the capture is given back. The tool is idle again before the base
// class sees the release.
void CLArmDrawTool::OnLButtonUp(UINT flags, const POINT& p) {
  if (m_nMode == 1) {
    if (CLArmFigure* figure = Figure()) m_nRow = figure->InsertBar(m_press, p, m_bBottom);
  } else if ((m_nMode == 2 || m_nMode == 3) && CTvxDrawView::GetCaptureView() == m_pView) {
    Stretch(p, Figure() && Figure()->Snaps());
    m_pView->ReleaseCaptureView();
  }
  m_nMode = 0;
  m_nRow = -1;
  CTvxDrawTool::OnLButtonUp(flags, p);
}

// Sets which record column each view column shows. The order must match the control list in
// InitControls, which binds by position. View column 1 is the spacing for a slab and the count
// otherwise, so one control serves both.
CLArmProp::CLArmProp(CTvxRecord* bar, bool several, CWnd* parent)
    : CBeamPropertyDialog(IDD_RCG_BAR_PROPERTIES, bar, several, parent) {
  const bool slab = IsSlab();
  m_info.SetColumn(0, CKLArmSKBRec::colDiameter);
  m_info.SetColumn(1, slab ? CKLArmSKBRec::colSpacing : CKLArmSKBRec::colCount);
  m_info.SetColumn(2, CKLArmSKBRec::colLevel);
  m_info.SetColumn(3, CKLArmSKBRec::colStart);
  m_info.SetColumn(4, CKLArmSKBRec::colLength);
  m_info.SetColumn(5, CKLArmSKBRec::colStartFactor);
  m_info.SetColumn(6, CKLArmSKBRec::colEndFactor);
}

// Without a record or a root this answers no, and the dialog then shows a count.
bool CLArmProp::IsSlab() const {
  CBetBjelkeTvxRec* root = m_pRecord ? CBetBjelkeTvxRec::FromObject(m_pRecord->GetRootRecord()) : nullptr;
  return root && root->GetModelType() == BEAM_MODEL_CONCRETE_SLAB;
}

// A control's id doubles as the id of its help text. The count control is the exception outside
// slabs: its own id stands for the spacing text, so the count has a separate one.
UINT CLArmProp::GetFieldHelp(int controlId) const {
  if (controlId == IDC_RCG_BAR_COUNT && !IsSlab()) return IDS_RCG_BAR_COUNT_HELP;
  return static_cast<UINT>(controlId);
}

void CLArmProp::InitControls() {
  const int controls[] = {IDC_RCG_BAR_DIAMETER, IDC_RCG_BAR_COUNT,   IDC_RCG_BAR_AXIS,   IDC_RCG_BAR_START,
                          IDC_RCG_BAR_LENGTH,   IDC_RCG_BAR_FACTOR1, IDC_RCG_BAR_FACTOR2};
  for (int i = 0; i < static_cast<int>(std::size(controls)); ++i) m_formData.BindControl(controls[i], &m_info, i);
  // Only the count needs another label; for a slab the text of the dialog resource stays.
  if (!IsSlab()) SetDlgItemText(IDC_RCG_BAR_COUNT_LABEL, TvxLoadString(IDS_RCG_BAR_COUNT_LABEL));
  // Several bars: only their diameter and count (spacing) are shared.
  for (int id : {IDC_RCG_BAR_AXIS, IDC_RCG_BAR_START, IDC_RCG_BAR_LENGTH, IDC_RCG_BAR_FACTOR1, IDC_RCG_BAR_FACTOR2})
    Enable(id, !m_bMultiple);
}

// Only the sideways part of the drag counts. Both new ends are worked out from the record before
// the first write, because WriteColumn makes the region take over its record's values again.
void CBArmDrawObject::MoveData(const CTvxSize& delta) {
  auto* figure = dynamic_cast<CBArmFigure*>(GetFigure());
  CTvxRecord* r = GetRecord();
  if (!figure || !r) return;
  const float start = r->GetFloat(CKLArmBKBRec::colStart), end = r->GetFloat(CKLArmBKBRec::colEnd);
  // Moved by the snapped displacement, as a bar is: the region keeps its length.
  const float shift = figure->Snap(delta.width);
  const float newStart = start + shift, newEnd = end + shift;
  if (newStart == start && newEnd == end) return;
  figure->WriteColumn(m_row, 5, newStart);
  figure->WriteColumn(m_row, 6, newEnd);
}

// View columns 5 and 6 are the region's start and end. They are written independently, without the
// held end that a bar needs.
void CBArmDrawObject::WriteExtent(float start, float end) {
  if (auto* figure = dynamic_cast<CBArmFigure*>(GetFigure())) {
    figure->WriteColumn(m_row, 5, start);
    figure->WriteColumn(m_row, 6, end);
  }
}

// View column 2 is stored as an integer, so a fraction is cut off; the rest goes through EditValue
// without extra flags. The result is that of the write; the region is refreshed either way.
bool CBArmFigure::WriteColumn(int row, int viewColumn, float value) {
  bool done = false;
  if (viewColumn == 2)
    done = m_info.SetInt(static_cast<int>(value), TVX_FIGURE_EDIT_FLAGS, GetSender(), viewColumn, row);
  else
    done = EditValue(&m_info, row, viewColumn, value, 0);
  // Our own writes are not heard: the region takes what the record kept.
  CTvxDataCell cell(nullptr, viewColumn, row);
  OnRecordChanged(cell, nullptr);
  return done;
}

// The region's row is used for the removal only; after the rebuild the pointer must not be used
// again.
void CBArmFigure::DeleteObjectData(CTvxDrawObject* object) {
  auto* region = dynamic_cast<CBArmDrawObject*>(object);
  CTvxDataSource* rows = m_info.GetRowSource();
  if (!region || !rows) return;
  rows->RemoveAt(region->m_row, TVX_FIGURE_ROW_FLAGS, GetSender());
  // The stored rows of the following regions changed.
  RebuildObjects();
  Repaint();
}

// The other regions are remembered by row, which holds because the copies below only change values
// and neither add nor remove rows. The objects are rebuilt after Cancel as well.
void CBArmFigure::ShowProperties() {
  auto* active = dynamic_cast<CBArmDrawObject*>(GetActiveObject());
  CTvxRecord* record = active ? active->GetRecord() : nullptr;
  if (!record) return;
  const bool several = m_selection.size() > 1;
  std::vector<int> others;
  for (CTvxDrawObject* o : m_selection)
    if (auto* region = dynamic_cast<CBArmDrawObject*>(o); region && region != active) others.push_back(region->m_row);
  CBArmProp dialog(record, several);
  RunPropertyDialog(dialog, several, [&] {
    for (int row : others) {
      // SetRowValue receives the spacing. Start and end stay with each region, so regions edited
      // together keep their places.
      SetRowValue(row, record->GetFloat(CKLArmBKBRec::colSpacing));
      SetDiameterOf(row, record->GetFloat(CKLArmBKBRec::colDiameter));
      SetLegsOf(row, record->GetInt(CKLArmBKBRec::colLegs));
    }
  });
  RebuildObjects();
  Repaint();
}

CBArmProp::CBArmProp(CTvxRecord* region, bool several, CWnd* parent)
    : CBeamPropertyDialog(IDD_RCG_STIRRUP_PROPERTIES, region, several, parent) {
  // View column i is record column i + 1.
  for (int i = 0; i < 6; ++i) m_info.SetColumn(i, i + 1);
}

void CBArmProp::InitControls() {
  // Subtracting 1 undoes the shift made in the constructor: record column 1 is view column 0, and
  // record column 6 is view column 5.
  m_formData.BindControl(IDC_RCG_STIRRUP_PROP_DIAMETER, &m_info, CKLArmBKBRec::colDiameter - 1);
  m_formData.BindControl(IDC_RCG_STIRRUP_SPACING, &m_info, CKLArmBKBRec::colSpacing - 1);
  m_formData.BindControl(IDC_RCG_STIRRUP_COVER, &m_info, CKLArmBKBRec::colCover - 1);
  m_formData.BindControl(IDC_RCG_STIRRUP_START, &m_info, CKLArmBKBRec::colStart - 1);
  m_formData.BindControl(IDC_RCG_STIRRUP_END, &m_info, CKLArmBKBRec::colEnd - 1);
  m_formData.BindControl(IDC_RCG_STIRRUP_LEGS, &m_info, CKLArmBKBRec::colLegs - 1);
  // Start and end can only apply to one region, so they are locked when several are edited.
  Enable(IDC_RCG_STIRRUP_START, !m_bMultiple);
  Enable(IDC_RCG_STIRRUP_END, !m_bMultiple);
}

// During a drag m_offset holds the free position under the mouse, while m_distance is the position
// from the record. Both start out equal, and EndDrag makes them equal again.
void CArmSnittDrawObject::BeginDrag() {
  m_bDragging = true;
  m_offset = m_distance;
}

void CArmSnittDrawObject::EndDrag() {
  m_bDragging = false;
  m_offset = m_distance;
}

// dx is the movement since the last call, as it is added to m_offset. A mark may cross into the
// next span: with spans of 5000 and 4000, a mark at 4900 moved by 300 reaches 5200 and becomes 200
// in the second span. One call crosses at most one support.
void CArmSnittDrawObject::DragBy(float dx) {
  auto* figure = dynamic_cast<CArmSnittFigure*>(GetFigure());
  auto* section = DynamicDowncast<CArmSnittRec>(GetRecord());
  CBetBjelkeTvxRec* root = figure ? figure->GetRoot() : nullptr;
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  // Marks move only once the reinforcement is placed in the sections.
  if (!section || !spans || !section->GetSpan() || !root->IsDesignDone() || dx == 0) return;
  int i = spans->IndexOf(section->GetSpan());
  float a = m_offset + dx;
  const float length = spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  if (a < 0 && i > 0) {
    // The index changes first here, because the length to add is that of the span being entered.
    // From 100 in the second span, -300 gives -200, and with the first span's 5000 the mark stands
    // at 4800. To the right it is the length of the span being left that is subtracted.
    --i;
    a += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  } else if (a > length && i + 1 < spans->GetCount()) {
    a -= length;
    ++i;
  } else {
    // Within the span this changes nothing. At the outer ends of the beam, where there is no
    // further span, it stops the mark.
    a = std::clamp(a, 0.0f, length);
  }
  // The mark stays under the mouse; the record takes the nearest point.
  m_offset = a;
  figure->MoveSection(GetIndex(), i, a);
}

void CArmSnittFigure::DeleteObjectData(CTvxDrawObject* object) {
  CTvxRecordList* list = GetSections();
  CTvxFigureObject* holder = GetFigureObject(0);
  if (!list || !holder || !object) return;
  list->RemoveAt(object->GetIndex(), TVX_FIGURE_ROW_FLAGS, GetSender());
  RebuildObjects();
}

// The base class goes first, so the marks are taken from the selection as it stands after that
// call. A mark without BeginDrag is passed over by DragFeedback.
void CArmSnittFigure::BeginDragFeedback(CTvxDrawObject* object, bool add) {
  CTvxFigure::BeginDragFeedback(object, add);
  for (CTvxDrawObject* o : m_selection)
    if (auto* mark = dynamic_cast<CArmSnittDrawObject*>(o)) mark->BeginDrag();
}

void CArmSnittFigure::DragFeedback(CTvxDrawObject*, const POINT& delta) {
  if (delta.x == 0) return;
  const float dx = DeviceToFigure({delta.x, 0}).x - DeviceToFigure({0, 0}).x;
  // The records are written at every move: the marks are drawn live.
  const std::vector<CTvxDrawObject*> selection = m_selection;
  for (CTvxDrawObject* o : selection)
    if (auto* mark = dynamic_cast<CArmSnittDrawObject*>(o); mark && mark->m_bDragging) mark->DragBy(dx);
  if (m_pView) m_pView->InvalidateAll(true);
}

void CArmSnittFigure::EndDrag(CTvxDrawObject* object, const POINT& delta) {
  CTvxFigure::EndDrag(object, delta);
  // Let go, each mark jumps to the section point its record took.
  for (CTvxDrawObject* o : m_selection)
    if (auto* mark = dynamic_cast<CArmSnittDrawObject*>(o)) mark->EndDrag();
  if (m_pView) m_pView->InvalidateAll(true);
}

// The section dialog edits a single record and has no copying to others, so more than one selected
// mark rules it out.
bool CArmSnittFigure::CanShowProperties() { return m_selection.size() <= 1 && GetActiveObject() != nullptr; }

void CArmSnittFigure::ShowProperties() {
  CTvxDrawObject* active = GetActiveObject();
  auto* section = active ? DynamicDowncast<CArmSnittRec>(active->GetRecord()) : nullptr;
  if (!section || !CanShowProperties()) return;
  CArmSnittPropDlg dialog(section);
  dialog.DoModal();
  dialog.CloseUndoAction();
  RebuildObjects();
  if (m_pView) m_pView->InvalidateAll(true);
}

// Finds the span that holds x, measured from the beam's start, after snapping. A point on a
// support belongs to the span before it: with spans of 5000 and 4000, 5000 is the end of the first
// and 5001 lies 1 into the second. Points left of the beam or beyond 9000 insert nothing.
bool CArmSnittFigure::InsertSectionAt(float x) {
  if (m_pView && m_pView->m_bSnap) x = m_pView->SnapValue(x);
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  if (!spans || x < 0) return false;
  float start = 0;
  for (int i = 0; i < spans->GetCount(); ++i) {
    const float length = spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
    if (x <= start + length) return AddSection(i, x - start);
    start += length;
  }
  return false;
}

// distance is measured from the start of the given span. The span is written before the distance,
// since the nearest section point can only be sought once the span is known. The rebuild then
// creates the mark.
bool CArmSnittFigure::AddSection(int spanIndex, float distance) {
  CTvxRecordList* list = GetSections();
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  if (!list || !spans || !list->CanInsert(list->GetCount())) return false;
  if (m_pView) m_pView->BeginUpdate();
  const bool added = list->Add(true, TVX_FIGURE_ROW_FLAGS, GetSender()) != nullptr;
  if (added) {
    const int row = list->GetCount() - 1;
    EditRecord(&m_info, row, CArmSnittRec::colSpan, spans->GetRecord(spanIndex), 0);
    // The figure's edit flag sends the distance to the nearest section point.
    EditValue(&m_info, row, CArmSnittRec::colDistance, distance, CArmSnittRec::kSnapEdit);
    RebuildObjects();
  }
  if (m_pView) m_pView->EndUpdate();
  return added;
}

void CArmSnittFigure::MoveSection(int row, int spanIndex, float distance) {
  CTvxRecordList* list = GetSections();
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  CTvxRecord* section = list ? list->GetRecord(row) : nullptr;
  if (!section || !spans) return;
  CTvxRecord* span = spans->GetRecord(spanIndex);
  // The span is written only when the mark has crossed a support, and before the distance, which
  // is measured within it.
  if (span && section->GetPtr(CArmSnittRec::colSpan) != span) EditRecord(&m_info, row, CArmSnittRec::colSpan, span, 0);
  EditValue(&m_info, row, CArmSnittRec::colDistance, distance, CArmSnittRec::kSnapEdit);
  // Our own writes are not heard: the mark takes what the record kept.
  CTvxDataCell cell(section, CArmSnittRec::colDistance, row);
  OnRecordChanged(cell, nullptr);
}

// A press that hits something in the figure inserts nothing, so a new mark is not put on top of an
// existing one.
void CArmSnittDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  CTvxDrawTool::OnLButtonDown(flags, p);
  auto* figure = m_pView ? dynamic_cast<CArmSnittFigure*>(m_pView->GetActiveFigure()) : nullptr;
  if (figure && !figure->HitTest(p)) figure->InsertSectionAt(figure->DeviceToFigure(p).x);
}
