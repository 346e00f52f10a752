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
#include "programs/rcgirder/ui/rcg_section_views.h"
#include "programs/rcgirder/ui/rcg_sketches.h"

TVX_IMPLEMENT_DYNAMIC(CArmFigure, CTvxFigure)
TVX_IMPLEMENT_DYNAMIC(CArmDrawObject, CTvxDrawObject)
TVX_IMPLEMENT_DYNAMIC(CLArmDrawObject, CArmDrawObject)
TVX_IMPLEMENT_DYNAMIC(CLArmFigObj, CTvxFigureObject)
TVX_IMPLEMENT_DYNAMIC(CLArmFigure, CArmFigure)
TVX_IMPLEMENT_DYNAMIC(CLArmDrawTool, CTvxDrawTool)
TVX_IMPLEMENT_DYNAMIC(CLArmProp, CBeamPropertyDialog)
TVX_IMPLEMENT_DYNAMIC(CBArmDrawObject, CArmDrawObject)
TVX_IMPLEMENT_DYNAMIC(CBArmFigObj, CTvxFigureObject)
TVX_IMPLEMENT_DYNAMIC(CBArmFigure, CArmFigure)
TVX_IMPLEMENT_DYNAMIC(CBArmProp, CBeamPropertyDialog)
TVX_IMPLEMENT_DYNAMIC(CArmSnittDrawObject, CTvxDrawObject)
TVX_IMPLEMENT_DYNAMIC(CArmSnittFigObj, CTvxFigureObject)
TVX_IMPLEMENT_DYNAMIC(CArmSnittFigure, CTvxFigure)
TVX_IMPLEMENT_DYNAMIC(CArmSnittDrawTool, CTvxDrawTool)
TVX_IMPLEMENT_DYNCREATE(CArmGrafView, CBjelkeGraphicsView)
TVX_IMPLEMENT_DYNCREATE(CArmGrafFrame, CBjelkeGraphicsFrame)

namespace {

// Calculation-state bits the drawing follows.
constexpr int kStateRequired = 0x10;
constexpr int kStatePlaced = 0x200;

// Colour-table entries of the drawing.
constexpr int kColourBars = 15;
constexpr int kColourBarText = 16;
constexpr int kColourCapacity = 17;
constexpr int kColourRequired = 18;

// A bar is a band of the bar symbol's size with its ends bent over 120 units.
constexpr float kBarHalf = 30.0f;
constexpr float kBarBend = 120.0f;
constexpr float kBarRise = 72.0f;
constexpr float kHalfHeight = 2500.0f;

// Left and right resize handles, movable everywhere.
constexpr int kObjectFlags = TVX_DRAW_SELECTABLE | TVX_DRAW_MOVABLE | (1 << 3) | (1 << 7);
constexpr int kLeftHandle = 7;
constexpr int kRightHandle = 3;

// Starts a bar's write without moving its end: the record then derives the
// length from start and end.
constexpr DWORD kKeepEnd = 0x400000;

std::string Formatted(const char* format, float value) {
  char text[48];
  std::snprintf(text, sizeof text, format, static_cast<double>(value));
  return text;
}

// Grids that tell the drawing their current record.
constexpr int kBottomBarGrid = 2066;
constexpr int kTopBarGrid = 2067;
constexpr int kStirrupGrid = 2087;

}  // namespace

// ---------------------------------------------------------------------------
// CArmFigure

CArmFigure::CArmFigure(float viewWidth, float worldWidth, float originX, bool curves, UINT titleId)
    : m_bCurves(curves), m_nTitleId(titleId) {
  SetPlacement(0, 0, viewWidth, titleId ? 550.0f : 500.0f);
  SetExtent(worldWidth, titleId ? 5500.0f : 5000.0f, originX, kHalfHeight);
}

CBetBjelkeTvxRec* CArmFigure::GetRoot() const {
  CTvxDocument* doc = GetDocument();
  return doc ? CBetBjelkeTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

int CArmFigure::GetCalcState() const {
  CTvxDocument* doc = GetDocument();
  return doc ? doc->GetCalcState() : 0;
}

float CArmFigure::GetBeamEnd() const {
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  float end = 0;
  for (int i = 0; spans && i < spans->GetCount(); ++i) end += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  return end;
}

float CArmFigure::SpanStart(int index) const {
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  float start = 0;
  for (int i = 0; spans && i < index && i < spans->GetCount(); ++i)
    start += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  return start;
}

int CArmFigure::FindSpan(float x, float& spanStart) const {
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  spanStart = 0;
  if (!spans || x < 0) return -1;
  for (int i = 0; i < spans->GetCount(); ++i) {
    const float length = spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
    if (x <= spanStart + length) return i;
    spanStart += length;
  }
  return -1;
}

bool CArmFigure::Snaps() const { return m_pView && m_pView->m_bSnap; }

float CArmFigure::Snap(float x) const { return Snaps() ? m_pView->SnapValue(x) : x; }

void CArmFigure::GetBeamPosition(const POINT& p, float& beamX, float& spanX) const {
  beamX = Snap(DeviceToFigure(p).x);
  spanX = beamX;
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  float start = 0;
  for (int i = 0; spans && i < spans->GetCount(); ++i) {
    const float length = spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
    if (start + length > beamX) break;
    start += length;
  }
  spanX = beamX - start;
}

float CArmFigure::GetMaxResult(bool bars) const {
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  float largest = 0;
  for (int i = 0; spans && i < spans->GetCount(); ++i) {
    auto* span = DynamicDowncast<CStavTvxElem>(spans->GetRecord(i));
    CTvxRecordList* sections = span ? span->GetSections() : nullptr;
    for (int j = 0; sections && j < sections->GetCount(); ++j) {
      CTvxRecordList* results = BeamSectionResults(sections->GetRecord(j), RCG_LIST_REQUIRED_RESULT);
      CTvxRecord* r = results ? results->GetRecord(0) : nullptr;
      if (!r) continue;
      for (int c = bars ? 0 : 4; c <= (bars ? 3 : 5); ++c) largest = std::max(largest, std::fabs(r->GetFloat(c)));
    }
  }
  return largest;
}

void CArmFigure::ShowExtent(float value) {
  if (m_pFrame) m_pFrame->ShowExtent(value);
}

void CArmFigure::HandleDragFeedback(CTvxDrawObject* object, int handle, const POINT& p) {
  CTvxFigure::HandleDragFeedback(object, handle, p);
  auto* stretched = dynamic_cast<CArmDrawObject*>(object);
  if (!stretched) return;
  const float d = DeviceToFigure(p).x - DeviceToFigure(stretched->GetHandlePoint(handle)).x;
  float start = 0, end = 0;
  stretched->StretchedValues(handle == kLeftHandle ? d : 0, handle == kRightHandle ? d : 0, start, end);
  ShowExtent(std::max(end - start, 0.0f));
}

void CArmFigure::OnObjectMoved(CTvxDrawObject* object, int handle, const POINT& p) {
  CTvxFigure::OnObjectMoved(object, handle, p);
  if (dynamic_cast<CArmDrawObject*>(object) && (handle == kLeftHandle || handle == kRightHandle))
    object->MoveHandleTo(handle, p);
  if (m_pFrame) m_pFrame->ClearExtent();
}

void CArmFigure::Repaint() {
  if (m_pView) m_pView->InvalidateAll(true);
}

void CArmFigure::RunPropertyDialog(CBeamPropertyDialog& dialog, bool several,
                                   const std::function<void()>& copyToOthers) {
  // The copies join the dialog's action, so that dialog and copies are one undo step.
  if (dialog.DoModal() == IDOK && several && copyToOthers) copyToOthers();
  dialog.CloseUndoAction();
}

// ---------------------------------------------------------------------------
// Bars and regions

CArmDrawObject::CArmDrawObject() : CTvxDrawObject(kObjectFlags, 0) {}

void CArmDrawObject::StretchedValues(float dxLeft, float dxRight, float& start, float& end) const {
  auto* figure = dynamic_cast<CArmFigure*>(GetFigure());
  const float from = StoredStart() + dxLeft, to = StoredEnd() + dxRight;
  start = figure ? figure->Snap(from) : from;
  end = figure ? figure->Snap(to) : to;
  // Past the other end the length is 0 at that end: never inside out.
  if (end < start) {
    if (dxLeft > 0)
      start = end;
    else
      end = start;
  }
}

void CArmDrawObject::ResizeData(const CTvxSize& left, const CTvxSize& right) {
  auto* figure = dynamic_cast<CArmFigure*>(GetFigure());
  if (!figure) return;
  float start = 0, end = 0;
  StretchedValues(left.width, right.width, start, end);
  if (start != StoredStart() || end != StoredEnd()) WriteExtent(start, end);
  figure->ShowExtent(std::max(end - start, 0.0f));
}

void CArmFigure::EnsureVisible(const CTvxRect& rect) {
  ScrollToPoint({(rect.first.x + rect.second.x) / 2, (rect.first.y + rect.second.y) / 2}, 4);
}

void CArmFigure::DrawBeam(CTvxDrawing* drawing, float y) {
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  if (!spans || spans->GetCount() == 0) return;
  const float top = m_extent.height - m_offset.y;
  drawing->SelectPen(PS_DOT, 1, BeamColour(BEAM_COLOUR_HELP_LINES), true);
  float x = 0;
  drawing->MoveTo(x, -kHalfHeight);
  drawing->LineTo(x, top);
  for (int i = 0; i < spans->GetCount(); ++i) {
    x += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
    drawing->MoveTo(x, -kHalfHeight);
    drawing->LineTo(x, top);
  }
  drawing->RestorePen();
  drawing->SelectSolidBrush(BeamColour(BEAM_COLOUR_SPAN), true);
  drawing->SelectPen(PS_SOLID, 0, BeamColour(BEAM_COLOUR_OUTLINE), true);
  drawing->Rectangle(0, y + 50, x, y - 50);
  drawing->RestorePen();
  drawing->RestoreBrush();
}

void CArmFigure::DrawResultCurve(CTvxDrawing* drawing, float scale, float baseY, int column) {
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  if (!spans) return;
  drawing->MoveTo(0, baseY);
  float start = 0;
  for (int i = 0; i < spans->GetCount(); ++i) {
    auto* span = DynamicDowncast<CStavTvxElem>(spans->GetRecord(i));
    CTvxRecordList* sections = span ? span->GetSections() : nullptr;
    for (int j = 0; sections && j < sections->GetCount(); ++j) {
      CTvxRecord* section = sections->GetRecord(j);
      CTvxRecordList* results = BeamSectionResults(section, RCG_LIST_REQUIRED_RESULT);
      CTvxRecord* r = results ? results->GetRecord(0) : nullptr;
      if (!r) continue;
      drawing->LineTo(start + section->GetFloat(0), baseY + scale * r->GetFloat(column));
    }
    start += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  }
  drawing->LineTo(start, baseY);
}

void CArmFigure::DrawTitle(CTvxDrawing* drawing) {
  if (!m_nTitleId) return;
  // The legend names the curves the figure draws: the capacity of the
  // placed reinforcement and the capacity the design needs.
  std::vector<BeamLegendEntry> legend;
  const int state = GetCalcState();
  for (auto [bit, colour] : {std::pair{kStatePlaced, kColourCapacity}, {kStateRequired, kColourRequired}})
    if (m_bCurves && (state & bit)) legend.push_back({colour, TvxLoadString(IDS_BEAM_COLOUR_NAME_FIRST + colour)});
  BeamDrawTitleAndLegend(drawing, -m_offset.x, m_extent.height - m_offset.y, TvxLoadString(m_nTitleId), legend);
}

void CArmFigure::Draw(CTvxDrawing* drawing) {
  DrawTitle(drawing);
  CTvxFigure::Draw(drawing);
}

// ---------------------------------------------------------------------------
// Main bars

void CLArmDrawObject::ReadRecord(CTvxRecord* r, bool slab) {
  if (!r) return;
  m_diameter = r->GetFloat(CKLArmSKBRec::colDiameter);
  if (slab)
    m_spacing = r->GetFloat(CKLArmSKBRec::colSpacing);
  else
    m_count = r->GetInt(CKLArmSKBRec::colCount);
  m_axis = r->GetFloat(CKLArmSKBRec::colLevel);
  m_start = r->GetFloat(CKLArmSKBRec::colStart);
  m_end = r->GetFloat(CKLArmSKBRec::colEnd);
  m_length = r->GetFloat(CKLArmSKBRec::colLength);
  m_factor1 = r->GetFloat(CKLArmSKBRec::colStartFactor);
  m_factor2 = r->GetFloat(CKLArmSKBRec::colEndFactor);
  m_level = r->GetInt(CKLArmSKBRec::colRow);
}

bool CLArmDrawObject::IsBottom() const {
  auto* owner = dynamic_cast<CLArmFigObj*>(m_pOwner);
  return !owner || owner->m_bBottom;
}

float CLArmDrawObject::LevelStep() const {
  auto* owner = dynamic_cast<CLArmFigObj*>(m_pOwner);
  const int highest = owner ? owner->m_nMaxLevel : 0;
  return kHalfHeight / static_cast<float>(highest + 2);
}

void CLArmDrawObject::BandY(float& a, float& b) const {
  // A bar that never got a level lies on the beam band.
  const float y = static_cast<float>(m_level + 1) * LevelStep();
  if (IsBottom()) {
    a = kBarRise - y;
    b = -y;
  } else {
    a = y;
    b = y + kBarRise;
  }
}

void CLArmDrawObject::DrawShape(CTvxDrawing* drawing) {
  float a = 0, b = 0;
  BandY(a, b);
  const CTvxPoint points[8] = {{m_start, a - kBarHalf},
                               {m_start + kBarBend, b - kBarHalf},
                               {m_end - kBarBend, b - kBarHalf},
                               {m_end, a - kBarHalf},
                               {m_end, a + kBarHalf},
                               {m_end - kBarBend, b + kBarHalf},
                               {m_start + kBarBend, b + kBarHalf},
                               {m_start, a + kBarHalf}};
  drawing->Polygon(points, 8);
  auto* figure = dynamic_cast<CLArmFigure*>(GetFigure());
  const bool beam = figure && figure->GetRoot() && figure->GetRoot()->GetModelType() == BEAM_MODEL_CONCRETE_BEAM;
  char label[40];
  if (beam)
    std::snprintf(label, sizeof label, "%i ø%.0f", m_count, static_cast<double>(m_diameter));
  else
    std::snprintf(label, sizeof label, "ø%.0f c%.0f", static_cast<double>(m_diameter), static_cast<double>(m_spacing));
  drawing->TextOut((m_start + m_end) / 2, b + kBarHalf, label);
}

CTvxRecord* CLArmDrawObject::GetRecord() const {
  auto* owner = dynamic_cast<CLArmFigObj*>(m_pOwner);
  CTvxDataSource* rows = owner ? owner->m_pInfo->GetRowSource() : nullptr;
  auto* list = DynamicDowncast<CTvxRecordList>(rows);
  return list ? list->GetRecord(Row()) : nullptr;
}

void CLArmDrawObject::MovedValues(float dx, float dy, float& start, float& end, int& level) const {
  // The bar moves by the snapped displacement: its ends keep their offset
  // from the grid, so a drag straight down never shifts them along the beam.
  auto* figure = dynamic_cast<CArmFigure*>(GetFigure());
  const float shift = figure ? figure->Snap(dx) : dx;
  start = m_start + shift;
  end = m_end + shift;
  const float step = LevelStep();
  const int n = TvxCheckedInt(std::fabs(dy) / step + 0.5f);
  const int sign = dy < 0 ? -1 : 1;
  // Away from the beam band raises the level.
  level = IsBottom() ? m_level - sign * n : m_level + sign * n;
  if (level < 0) level = 0;
}

void CLArmDrawObject::MoveData(const CTvxSize& delta) {
  auto* figure = dynamic_cast<CLArmFigure*>(GetFigure());
  if (!figure) return;
  float start = 0, end = 0;
  int level = 0;
  MovedValues(delta.width, delta.height, start, end, level);
  if (start == m_start && end == m_end && level == m_level) return;
  const bool bottom = IsBottom();
  const int row = Row();
  figure->WriteColumn(bottom, row, CKLArmSKBRec::colStart, start, kKeepEnd);
  figure->WriteColumn(bottom, row, CKLArmSKBRec::colEnd, end);
  figure->WriteColumn(bottom, row, CKLArmSKBRec::colRow, static_cast<float>(level));
}

void CLArmDrawObject::WriteExtent(float start, float end) {
  if (auto* figure = dynamic_cast<CLArmFigure*>(GetFigure())) {
    figure->WriteColumn(IsBottom(), Row(), CKLArmSKBRec::colStart, start, kKeepEnd);
    figure->WriteColumn(IsBottom(), Row(), CKLArmSKBRec::colEnd, end);
  }
}

int CLArmFigObj::HighestLevel() const {
  int highest = 0;
  for (int i = 0; i < GetDrawObjectCount(); ++i)
    if (auto* bar = dynamic_cast<CLArmDrawObject*>(GetDrawObject(i))) highest = std::max(highest, bar->m_level);
  return highest;
}

void CLArmFigObj::Draw(CTvxDrawing* drawing) {
  m_nMaxLevel = HighestLevel();
  CTvxFigureObject::Draw(drawing);
}

CLArmFigure::CLArmFigure(float viewWidth, float worldWidth, float originX, bool curves)
    : CArmFigure(viewWidth, worldWidth, originX, curves, IDS_RCG_TITLE_MAIN_BARS) {}

CLArmFigure::~CLArmFigure() {
  m_bDestroying = true;
  m_bottom.DetachAll();
  m_top.DetachAll();
}

bool CLArmFigure::IsSlab() const {
  CBetBjelkeTvxRec* root = GetRoot();
  return root && root->GetModelType() == BEAM_MODEL_CONCRETE_SLAB;
}

void CLArmFigure::Attach() {
  CBetBjelkeTvxRec* root = GetRoot();
  if (!root || m_bAttached) return;
  m_bAttached = true;
  const bool slab = IsSlab();
  for (bool bottom : {true, false}) {
    CKLArmSKBInfo& info = *GetInfo(bottom);
    info.AttachSource(bottom ? root->GetBottomBars() : root->GetTopBars());
    info.SetOwnDestination(new CTvxFigDestination(this, -1));
    for (int column : {0, 2, 4, 5, 6, 7, 8, 9, slab ? 3 : 1})
      info.SetColumnDestination(column, new CTvxFigDestination(this, column));
  }
  AttachSpreadInfo(&m_bottom);
}

CLArmFigObj* CLArmFigure::GetFigureObject(bool bottom) const {
  for (CTvxFigureObject* o : m_objects)
    if (auto* face = dynamic_cast<CLArmFigObj*>(o); face && face->m_bBottom == bottom) return face;
  return nullptr;
}

CLArmFigObj* CLArmFigure::ObjectOfList(CTvxDataSource* list) const {
  for (bool bottom : {true, false})
    if (CLArmFigObj* face = GetFigureObject(bottom); face && face->m_pInfo->GetRowSource() == list) return face;
  return nullptr;
}

void CLArmFigure::RebuildObjects() {
  if (!m_pSpreadInfo) return;
  DeleteAllObjects();
  const bool slab = IsSlab();
  for (bool bottom : {true, false}) {
    auto* face = new CLArmFigObj(bottom, GetInfo(bottom));
    AddFigureObject(face);
    auto* list = DynamicDowncast<CTvxRecordList>(face->m_pInfo->GetRowSource());
    for (int i = 0; list && i < list->GetCount(); ++i) {
      auto* bar = new CLArmDrawObject;
      bar->ReadRecord(list->GetRecord(i), slab);
      face->AddDrawObject(bar);
    }
    face->m_nMaxLevel = face->HighestLevel();
  }
  ExtendBounds(0, GetBeamEnd(), 0, 0, false);
  const float m = GetMaxResult(true);
  m_fCurveScale = m >= 1e-20f ? 5000.0f * 0.45454544f / m : 1.0f;
}

CTvxDrawObject* CLArmFigure::FindDrawObject(CTvxRecord* record) {
  auto* bar = DynamicDowncast<CKLArmSKBRec>(record);
  if (!bar) return nullptr;
  CLArmFigObj* face = ObjectOfList(bar->GetParentList());
  CTvxRecordList* list = bar->GetParentList();
  return face && list ? face->GetDrawObject(list->IndexOf(bar)) : nullptr;
}

void CLArmFigure::OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination*) {
  CTvxRecord* record = cell.m_pRecord;
  CLArmFigObj* face = record ? ObjectOfList(record->GetParentList()) : nullptr;
  if (!face) return;
  m_bUpdating = true;
  if (auto* bar = dynamic_cast<CLArmDrawObject*>(face->GetDrawObject(cell.GetRow()))) bar->ReadRecord(record, IsSlab());
  face->m_nMaxLevel = face->HighestLevel();
  m_bUpdating = false;
  Repaint();
}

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
      bar->ReadRecord(list->GetRecord(row), IsSlab());
      face->m_nMaxLevel = face->HighestLevel();
    }
  Repaint();
  return done;
}

void CLArmFigure::Draw(CTvxDrawing* drawing) {
  if (!drawing) return;
  DrawBeam(drawing, 0);
  const int state = GetCalcState();
  if (m_bCurves) {
    if (state & kStatePlaced) {
      drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourCapacity), true);
      DrawResultCurve(drawing, m_fCurveScale, 0, 1);
      DrawResultCurve(drawing, -m_fCurveScale, 0, 0);
      drawing->RestorePen();
    }
    if (state & kStateRequired) {
      drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourRequired), true);
      DrawResultCurve(drawing, m_fCurveScale, 0, 3);
      DrawResultCurve(drawing, -m_fCurveScale, 0, 2);
      drawing->RestorePen();
    }
  }
  drawing->SelectSolidBrush(BeamColour(kColourBars), true);
  drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourBars), true);
  drawing->SetTextColor(BeamColour(kColourBarText), true);
  drawing->SetTextAlign(TA_BOTTOM | TA_CENTER, true);
  drawing->SetBkMode(TRANSPARENT, true);
  CArmFigure::Draw(drawing);
  drawing->RestoreBkMode();
  drawing->RestoreTextAlign();
  drawing->RestoreTextColor();
  drawing->RestorePen();
  drawing->RestoreBrush();
}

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

void CLArmFigure::OnListChanged(CTvxRecordRow& row) {
  CTvxRecord* record = row.m_pRecord;
  CLArmFigObj* face = record ? ObjectOfList(record->GetParentList()) : nullptr;
  if (!face) {
    RebuildObjects();
  } else {
    auto* bar = new CLArmDrawObject;
    bar->ReadRecord(record, IsSlab());
    face->InsertDrawObject(record->GetParentList()->IndexOf(record), bar);
  }
  Repaint();
}

void CLArmFigure::OnListReset(CTvxRecordRange& range) {
  CLArmFigObj* face = ObjectOfList(range.m_pList);
  if (face)
    for (int i = 0; i < range.m_nCount && range.m_nFirst < face->GetDrawObjectCount(); ++i)
      face->RemoveDrawObject(range.m_nFirst);
  else
    RebuildObjects();
  if (CBetBjelkeTvxRec* root = GetRoot()) root->RecalcReinforcement();
  Repaint();
}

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
      const int row = list ? list->IndexOf(r) : -1;
      if (row < 0) continue;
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

float CLArmFigure::MinimumLength() const { return Snaps() ? m_pView->m_fGridSpacing : 50.0f; }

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
    if (face && face->GetDrawObjectCount() == row) face->AddDrawObject(new CLArmDrawObject);
    WriteColumn(bottom, row, CKLArmSKBRec::colDiameter, diameter);
    WriteColumn(bottom, row, CKLArmSKBRec::colLevel, axis);
    if (IsSlab())
      WriteColumn(bottom, row, CKLArmSKBRec::colSpacing, spacing);
    else
      WriteColumn(bottom, row, CKLArmSKBRec::colCount, static_cast<float>(count));
    WriteColumn(bottom, row, CKLArmSKBRec::colStart, start);
    WriteColumn(bottom, row, CKLArmSKBRec::colLength, length);
    WriteColumn(bottom, row, CKLArmSKBRec::colStartFactor, factor1);
    WriteColumn(bottom, row, CKLArmSKBRec::colEndFactor, factor2);
  }
  if (m_pView) m_pView->EndUpdate();
  return added;
}

int CLArmFigure::InsertBar(const POINT& press, const POINT& release, bool& bottom) {
  const CTvxPoint a = DeviceToFigure(press), b = DeviceToFigure(release);
  bottom = a.y < 0;
  int count = 1;
  float diameter = 12.0f, spacing = 0, axis = 0;
  const float m = MinimumLength();
  if (CBetBjelkeTvxRec* root = GetRoot()) {
    int endKind = 0;
    float d = 0, length = 0, level = 0;
    if (root->GetBarEndData(a.x, bottom, endKind, d, length, level, false)) {
      diameter = d;
      axis = level;
      count = endKind;
      spacing = length;
    }
  }
  float start = a.x, length = b.x - a.x;
  if (length < 0) {
    length = -length;
    start = b.x;
  } else if (length < m) {
    length = m;
  }
  if (!AddBar(bottom, count, diameter, axis, spacing, start, length, 0, 0)) return -1;
  auto* list = DynamicDowncast<CTvxRecordList>(GetInfo(bottom)->GetRowSource());
  return list ? list->GetCount() - 1 : -1;
}

// ---------------------------------------------------------------- the tool

CLArmFigure* CLArmDrawTool::Figure() const {
  return m_pView ? dynamic_cast<CLArmFigure*>(m_pView->GetActiveFigure()) : nullptr;
}

void CLArmDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  CTvxDrawTool::OnLButtonDown(flags, p);
  m_nRow = -1;
  m_nMode = Figure() ? 1 : 0;
  m_press = p;
}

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
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colStart, x, kKeepEnd);
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colLength, x0 - x);
  } else if (snap) {
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colLength, m);
  } else {
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colStart, x0 - m, kKeepEnd);
    figure->WriteColumn(m_bBottom, m_nRow, CKLArmSKBRec::colLength, m);
  }
}

void CLArmDrawTool::OnMouseMove(UINT flags, const POINT& p) {
  CTvxDrawTool::OnMouseMove(flags, p);
  if (m_nMode == 1 && std::abs(p.x - m_press.x) > 1) {
    m_nMode = p.x < m_press.x ? 2 : 3;
    m_pView->SetCaptureView();
    if (CLArmFigure* figure = Figure()) m_nRow = figure->InsertBar(m_press, p, m_bBottom);
  }
  if ((m_nMode == 2 || m_nMode == 3) && CTvxDrawView::GetCaptureView() == m_pView) Stretch(p, false);
}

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

// ---------------------------------------------------------------- bar dialog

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

bool CLArmProp::IsSlab() const {
  CBetBjelkeTvxRec* root = m_pRecord ? CBetBjelkeTvxRec::FromObject(m_pRecord->GetRootRecord()) : nullptr;
  return root && root->GetModelType() == BEAM_MODEL_CONCRETE_SLAB;
}

UINT CLArmProp::GetFieldHelp(int controlId) const {
  if (controlId == IDC_RCG_BAR_COUNT && !IsSlab()) return IDS_RCG_BAR_COUNT_HELP;
  return static_cast<UINT>(controlId);
}

void CLArmProp::InitControls() {
  const int controls[] = {IDC_RCG_BAR_DIAMETER, IDC_RCG_BAR_COUNT,   IDC_RCG_BAR_AXIS,   IDC_RCG_BAR_START,
                          IDC_RCG_BAR_LENGTH,   IDC_RCG_BAR_FACTOR1, IDC_RCG_BAR_FACTOR2};
  for (int i = 0; i < static_cast<int>(std::size(controls)); ++i) m_formData.BindControl(controls[i], &m_info, i);
  if (!IsSlab()) SetDlgItemText(IDC_RCG_BAR_COUNT_LABEL, TvxLoadString(IDS_RCG_BAR_COUNT_LABEL));
  // Several bars: only their diameter and count (spacing) are shared.
  for (int id : {IDC_RCG_BAR_AXIS, IDC_RCG_BAR_START, IDC_RCG_BAR_LENGTH, IDC_RCG_BAR_FACTOR1, IDC_RCG_BAR_FACTOR2})
    Enable(id, !m_bMultiple);
}

// ---------------------------------------------------------------------------
// Stirrups

std::vector<float> CBArmDrawObject::StirrupPositions(float start, float end, float spacing) {
  std::vector<float> xs;
  if (spacing <= 1.0f) return xs;
  const float length = end - start;
  const float n = std::floor(length / spacing);
  for (float x = start + (length - n * spacing) / 2; x < end; x += spacing) xs.push_back(x);
  return xs;
}

void CBArmDrawObject::DrawShape(CTvxDrawing* drawing) {
  drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourBars), true);
  drawing->SelectSolidBrush(BeamColour(kColourBars), true);
  drawing->SetTextColor(BeamColour(kColourBarText), true);
  drawing->SetTextAlign(TA_BOTTOM | TA_CENTER, true);
  drawing->SetBkMode(TRANSPARENT, true);
  const float d = m_depth;
  drawing->Rectangle(m_start, 0, m_end, -50);
  drawing->Rectangle(m_start, -d, m_end, -d - 50);
  drawing->Rectangle(m_start, 0, m_start + 50, -d);
  drawing->Rectangle(m_end - 50, 0, m_end, -d);
  const float middle = (m_start + m_end) / 2;
  const float first = -d - 500 - 2 * m_labelLine * static_cast<float>(m_labelRow);
  drawing->TextOut(middle, first, SpacingLabel().c_str());
  drawing->TextOut(middle, first - m_labelLine, DiameterLabel().c_str());
  for (float x : StirrupPositions(m_start, m_end, m_spacing)) {
    drawing->MoveTo(x, 0);
    drawing->LineTo(x, -d);
  }
  drawing->RestoreBkMode();
  drawing->RestoreTextAlign();
  drawing->RestoreTextColor();
  drawing->RestoreBrush();
  drawing->RestorePen();
}

std::string CBArmDrawObject::SpacingLabel() const { return Formatted("cc %.0f", m_spacing).substr(0, 9); }

std::string CBArmDrawObject::DiameterLabel() const {
  // At most 9 characters; "ø" is one character of two bytes.
  return Formatted("ø%.0f", m_diameter).substr(0, 10);
}

std::vector<int> CBArmDrawObject::LabelRows(const std::vector<std::pair<float, float>>& extents, int rows) {
  std::vector<int> placed;
  std::vector<float> rowEnds;  // the right end of the last label of each row
  for (const auto& [left, right] : extents) {
    size_t row = 0;
    while (row < rowEnds.size() && rowEnds[row] > left) ++row;
    if (row == rowEnds.size()) {
      if (static_cast<int>(rowEnds.size()) < std::max(rows, 1))
        rowEnds.push_back(right);
      else
        row = static_cast<size_t>(std::min_element(rowEnds.begin(), rowEnds.end()) - rowEnds.begin());
    }
    rowEnds[row] = std::max(rowEnds[row], right);
    placed.push_back(static_cast<int>(row));
  }
  return placed;
}

CTvxRecord* CBArmDrawObject::GetRecord() const {
  auto* figure = dynamic_cast<CBArmFigure*>(GetFigure());
  auto* list = figure ? DynamicDowncast<CTvxRecordList>(figure->GetInfo().GetRowSource()) : nullptr;
  return list ? list->GetRecord(m_row) : nullptr;
}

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

void CBArmDrawObject::WriteExtent(float start, float end) {
  if (auto* figure = dynamic_cast<CBArmFigure*>(GetFigure())) {
    figure->WriteColumn(m_row, 5, start);
    figure->WriteColumn(m_row, 6, end);
  }
}

CBArmFigure::CBArmFigure(float viewWidth, float worldWidth, float originX, bool curves)
    : CArmFigure(viewWidth, worldWidth, originX, curves, IDS_RCG_TITLE_STIRRUPS) {}

CBArmFigure::~CBArmFigure() {
  m_bDestroying = true;
  m_info.DetachAll();
}

void CBArmFigure::Attach() {
  CBetBjelkeTvxRec* root = GetRoot();
  if (!root || m_bAttached) return;
  m_bAttached = true;
  m_info.AttachSource(root->GetStirrups());
  m_info.SetOwnDestination(new CTvxFigDestination(this, -1));
  for (int column : {0, 1, 2, 3, 5, 6}) m_info.SetColumnDestination(column, new CTvxFigDestination(this, column));
  AttachSpreadInfo(&m_info);
}

CBArmFigObj* CBArmFigure::Object() const {
  return m_objects.empty() ? nullptr : dynamic_cast<CBArmFigObj*>(m_objects.front());
}

CBArmDrawObject* CBArmFigure::ObjectOfRow(int row) const {
  CBArmFigObj* holder = Object();
  for (int i = 0; holder && i < holder->GetDrawObjectCount(); ++i)
    if (auto* o = dynamic_cast<CBArmDrawObject*>(holder->GetDrawObject(i)); o && o->m_row == row) return o;
  return nullptr;
}

CBArmDrawObject* CBArmFigure::CreateDrawObject(int row) {
  auto* list = DynamicDowncast<CTvxRecordList>(m_info.GetRowSource());
  auto* r = list ? DynamicDowncast<CKLArmBKBRec>(list->GetRecord(row)) : nullptr;
  CStavTvxElem* span = r ? r->GetSpan() : nullptr;
  CTvxRecord* node = span ? span->GetPtr(CStavTvxElem::colStartNode) : nullptr;
  if (!node) return nullptr;
  auto* o = new CBArmDrawObject;
  o->m_row = row;
  o->m_legs = r->GetInt(CKLArmBKBRec::colLegs);
  o->m_diameter = r->GetFloat(CKLArmBKBRec::colDiameter);
  o->m_spacing = r->GetFloat(CKLArmBKBRec::colSpacing);
  o->m_spanStart = node->GetFloat(0);
  o->m_start = o->m_spanStart + r->GetFloat(CKLArmBKBRec::colStart);
  o->m_end = o->m_spanStart + r->GetFloat(CKLArmBKBRec::colEnd);
  return o;
}

void CBArmFigure::RebuildObjects() {
  if (!m_pSpreadInfo) return;
  DeleteAllObjects();
  auto* holder = new CBArmFigObj;
  AddFigureObject(holder);
  auto* list = DynamicDowncast<CTvxRecordList>(m_info.GetRowSource());
  for (int i = 0; list && i < list->GetCount(); ++i)
    if (CBArmDrawObject* o = CreateDrawObject(i)) holder->AddDrawObject(o);
  ExtendBounds(0, GetBeamEnd(), 0, 0, false);
}

CTvxDrawObject* CBArmFigure::FindDrawObject(CTvxRecord* record) {
  auto* region = DynamicDowncast<CKLArmBKBRec>(record);
  CTvxRecordList* list = region ? region->GetParentList() : nullptr;
  CBArmDrawObject* o = list ? ObjectOfRow(list->IndexOf(region)) : nullptr;
  return o && o->GetRecord() == record ? o : nullptr;
}

// Re-reads a row into its object (made or dropped as its span allows).
void CBArmFigure::OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination*) {
  CBArmFigObj* holder = Object();
  if (!holder) return;
  m_bUpdating = true;
  const int row = cell.GetRow();
  CBArmDrawObject* fresh = CreateDrawObject(row);
  CBArmDrawObject* old = ObjectOfRow(row);
  if (old && fresh) {
    old->m_legs = fresh->m_legs;
    old->m_diameter = fresh->m_diameter;
    old->m_spacing = fresh->m_spacing;
    old->m_spanStart = fresh->m_spanStart;
    old->m_start = fresh->m_start;
    old->m_end = fresh->m_end;
    delete fresh;
  } else if (fresh) {
    holder->AddDrawObject(fresh);
  }
  m_bUpdating = false;
  Repaint();
}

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

void CBArmFigure::Draw(CTvxDrawing* drawing) {
  if (!drawing) return;
  const float m = GetMaxResult(false);
  m_fCurveScale = m >= 1e-20f ? (5000.0f - 500.0f) * 0.45454544f / m : 1.0f;
  DrawBeam(drawing, 500);
  const int state = GetCalcState();
  if (m_bCurves) {
    if (state & kStatePlaced) {
      drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourCapacity), true);
      DrawResultCurve(drawing, m_fCurveScale, 500, 4);
      drawing->RestorePen();
    }
    if (state & kStateRequired) {
      drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourRequired), true);
      DrawResultCurve(drawing, m_fCurveScale, 500, 5);
      drawing->RestorePen();
    }
  }
  PlaceLabels(drawing);
  CArmFigure::Draw(drawing);
}

void CBArmFigure::PlaceLabels(CTvxDrawing* drawing) {
  // Short regions side by side have labels wider than themselves, which
  // would run together ("cc 200cc 200"): a region's labels go to a row
  // further down where they would cover the labels of the region before.
  // The texts are measured with the surface's font, as the curves' labels
  // are; a surface that cannot measure gives an estimate of the label font.
  CBArmFigObj* holder = Object();
  if (!holder) return;
  std::vector<CBArmDrawObject*> regions;
  for (int i = 0; i < holder->GetDrawObjectCount(); ++i)
    if (auto* o = dynamic_cast<CBArmDrawObject*>(holder->GetDrawObject(i))) regions.push_back(o);
  std::stable_sort(regions.begin(), regions.end(), [](const CBArmDrawObject* a, const CBArmDrawObject* b) {
    return a->m_start + a->m_end < b->m_start + b->m_end;
  });
  constexpr float kLine = 500.0f;  // the lines' distance the drawing is laid out for
  constexpr float kChar = 180.0f;  // an estimated character, in the same units
  constexpr float kGap = 40.0f;    // between two lines of text
  const float measuredHeight = drawing->GetTextHeight();
  const float line = std::max(kLine, measuredHeight + kGap);
  const auto width = [&](const std::string& text) {
    // With a blank's width, half on each side: labels side by side stay apart.
    const float measured = drawing->GetTextWidth((text + " ").c_str());
    return measured > 0 ? measured : kChar * static_cast<float>(text.size() + 1);
  };
  std::vector<std::pair<float, float>> extents;
  for (const CBArmDrawObject* o : regions) {
    const float w = std::max(width(o->SpacingLabel()), width(o->DiameterLabel()));
    const float middle = (o->m_start + o->m_end) / 2;
    extents.emplace_back(middle - w / 2, middle + w / 2);
  }
  // As many rows as fit between the frame (its depth 200 and bar 50) and the
  // figure's lower edge.
  const int rows = std::max(1, static_cast<int>((kHalfHeight - 250.0f - 2 * kGap) / (2 * line)));
  const std::vector<int> placed = CBArmDrawObject::LabelRows(extents, rows);
  for (size_t i = 0; i < regions.size(); ++i) {
    regions[i]->m_labelRow = placed[i];
    regions[i]->m_labelLine = line;
  }
}

void CBArmFigure::DeleteObjectData(CTvxDrawObject* object) {
  auto* region = dynamic_cast<CBArmDrawObject*>(object);
  CTvxDataSource* rows = m_info.GetRowSource();
  if (!region || !rows) return;
  rows->RemoveAt(region->m_row, TVX_FIGURE_ROW_FLAGS, GetSender());
  // The stored rows of the following regions changed.
  RebuildObjects();
  Repaint();
}

void CBArmFigure::OnListChanged(CTvxRecordRow&) {
  RebuildObjects();
  Repaint();
}

void CBArmFigure::OnListReset(CTvxRecordRange&) {
  RebuildObjects();
  Repaint();
}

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
  m_formData.BindControl(IDC_RCG_STIRRUP_PROP_DIAMETER, &m_info, CKLArmBKBRec::colDiameter - 1);
  m_formData.BindControl(IDC_RCG_STIRRUP_SPACING, &m_info, CKLArmBKBRec::colSpacing - 1);
  m_formData.BindControl(IDC_RCG_STIRRUP_COVER, &m_info, CKLArmBKBRec::colCover - 1);
  m_formData.BindControl(IDC_RCG_STIRRUP_START, &m_info, CKLArmBKBRec::colStart - 1);
  m_formData.BindControl(IDC_RCG_STIRRUP_END, &m_info, CKLArmBKBRec::colEnd - 1);
  m_formData.BindControl(IDC_RCG_STIRRUP_LEGS, &m_info, CKLArmBKBRec::colLegs - 1);
  Enable(IDC_RCG_STIRRUP_START, !m_bMultiple);
  Enable(IDC_RCG_STIRRUP_END, !m_bMultiple);
}

// ---------------------------------------------------------------------------
// Sections

CArmSnittDrawObject::CArmSnittDrawObject()
    : CTvxDrawObject(TVX_DRAW_SELECTABLE | TVX_DRAW_MOVE_LEFT | TVX_DRAW_MOVE_RIGHT | TVX_DRAW_OWN_FEEDBACK, 0) {}

void CArmSnittDrawObject::MoveData(const CTvxSize& delta) {
  m_offset = m_distance;
  DragBy(delta.width);
  m_offset = m_distance;
}

void CArmSnittDrawObject::BeginDrag() {
  m_bDragging = true;
  m_offset = m_distance;
}

void CArmSnittDrawObject::EndDrag() {
  m_bDragging = false;
  m_offset = m_distance;
}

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
    --i;
    a += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  } else if (a > length && i + 1 < spans->GetCount()) {
    a -= length;
    ++i;
  } else {
    a = std::clamp(a, 0.0f, length);
  }
  // The mark stays under the mouse; the record takes the nearest point.
  m_offset = a;
  figure->MoveSection(GetIndex(), i, a);
}

CTvxRecord* CArmSnittDrawObject::GetRecord() const {
  auto* figure = dynamic_cast<CArmSnittFigure*>(GetFigure());
  CTvxRecordList* list = figure ? figure->GetSections() : nullptr;
  return list ? list->GetRecord(GetIndex()) : nullptr;
}

float CArmSnittDrawObject::BeamX() const {
  auto* section = DynamicDowncast<CArmSnittRec>(GetRecord());
  CStavTvxElem* span = section ? section->GetSpan() : nullptr;
  CTvxRecord* node = span ? span->GetPtr(CStavTvxElem::colStartNode) : nullptr;
  return (node ? node->GetFloat(0) : 0.0f) + m_offset;
}

void CArmSnittDrawObject::DrawShape(CTvxDrawing* drawing) {
  auto* section = DynamicDowncast<CArmSnittRec>(GetRecord());
  if (!section || !section->GetSpan()) return;
  // Drawn where its distance says, typed or snapped.
  const float x = BeamX(), h = 500.0f;
  drawing->SelectPen(PS_SOLID, 0, BeamColour(m_pen), true);
  drawing->ArrowLine(x, h, x, 0, 0x4000);
  drawing->ArrowLine(x, h, x + h / 2, h, 0x1000);
  drawing->SetTextColor(BeamColour(BEAM_COLOUR_OTHER_TEXT), true);
  drawing->SetTextAlign(TA_BOTTOM | TA_CENTER, true);
  drawing->SetBkMode(TRANSPARENT, true);
  drawing->TextOut(x + h / 2, 0, m_name.c_str());
  drawing->RestoreBkMode();
  drawing->RestoreTextAlign();
  drawing->RestoreTextColor();
  drawing->RestorePen();
}

CArmSnittFigure::CArmSnittFigure(float viewWidth, float worldWidth, float originX) {
  SetPlacement(0, 0, viewWidth, 100.0f);
  SetExtent(worldWidth, 1000.0f, originX, 100.0f);
}

CArmSnittFigure::~CArmSnittFigure() {
  m_bDestroying = true;
  m_info.DetachAll();
}

CBetBjelkeTvxRec* CArmSnittFigure::GetRoot() const {
  CTvxDocument* doc = GetDocument();
  return doc ? CBetBjelkeTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

CTvxRecordList* CArmSnittFigure::GetSections() const {
  CBetBjelkeTvxRec* root = GetRoot();
  return root ? root->GetReinforcementSections() : nullptr;
}

void CArmSnittFigure::Attach() {
  CTvxRecordList* list = GetSections();
  if (!list || m_bAttached) return;
  m_bAttached = true;
  m_info.AttachSource(list);
  m_info.SetMainSource(list);
  for (int column = 0; column <= CArmSnittRec::colInclude; ++column) m_info.SetColumn(column, column);
  m_info.SetOwnDestination(new CTvxFigDestination(this, -1));
  for (int column : {CArmSnittRec::colName, CArmSnittRec::colSpan, CArmSnittRec::colNumber, CArmSnittRec::colDistance})
    m_info.SetColumnDestination(column, new CTvxFigDestination(this, column));
  AttachSpreadInfo(&m_info);
}

void CArmSnittFigure::RebuildObjects() {
  CTvxRecordList* list = GetSections();
  if (!m_pSpreadInfo || !list) return;
  DeleteAllObjects();
  auto* holder = new CArmSnittFigObj;
  AddFigureObject(holder);
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* mark = new CArmSnittDrawObject;
    mark->m_distance = list->GetRecord(i)->GetFloat(CArmSnittRec::colDistance);
    mark->m_offset = mark->m_distance;
    mark->m_name = list->GetRecord(i)->GetString(CArmSnittRec::colName);
    holder->AddDrawObject(mark);
  }
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  float end = 0;
  for (int i = 0; spans && i < spans->GetCount(); ++i) end += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  ExtendBounds(0, end, 0, 0, false);
}

CTvxDrawObject* CArmSnittFigure::FindDrawObject(CTvxRecord* record) {
  CTvxRecordList* list = GetSections();
  const int row = list && DynamicDowncast<CArmSnittRec>(record) ? list->IndexOf(record) : -1;
  CTvxFigureObject* holder = GetFigureObject(0);
  return holder && row >= 0 ? holder->GetDrawObject(row) : nullptr;
}

void CArmSnittFigure::OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination*) {
  CTvxFigureObject* holder = GetFigureObject(0);
  auto* mark = holder ? dynamic_cast<CArmSnittDrawObject*>(holder->GetDrawObject(cell.GetRow())) : nullptr;
  if (mark && cell.m_pRecord) {
    mark->m_distance = cell.m_pRecord->GetFloat(CArmSnittRec::colDistance);
    if (!mark->m_bDragging) mark->m_offset = mark->m_distance;
    mark->m_name = cell.m_pRecord->GetString(CArmSnittRec::colName);
  }
  if (m_pView) m_pView->InvalidateAll(true);
}

void CArmSnittFigure::Draw(CTvxDrawing* drawing) {
  if (!drawing || !m_pSpreadInfo) return;
  CTvxFigure::Draw(drawing);
}

void CArmSnittFigure::DeleteObjectData(CTvxDrawObject* object) {
  CTvxRecordList* list = GetSections();
  CTvxFigureObject* holder = GetFigureObject(0);
  if (!list || !holder || !object) return;
  list->RemoveAt(object->GetIndex(), TVX_FIGURE_ROW_FLAGS, GetSender());
  RebuildObjects();
}

void CArmSnittFigure::OnListChanged(CTvxRecordRow&) {
  RebuildObjects();
  if (m_pView) m_pView->InvalidateAll(true);
}

void CArmSnittFigure::OnListReset(CTvxRecordRange&) {
  RebuildObjects();
  if (m_pView) m_pView->InvalidateAll(true);
}

void CArmSnittFigure::EnsureVisible(const CTvxRect& rect) {
  ScrollToPoint({(rect.first.x + rect.second.x) / 2, (rect.first.y + rect.second.y) / 2}, 4);
}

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

void CArmSnittFigure::GetBeamPosition(const POINT& p, float& beamX, float& spanX) const {
  beamX = DeviceToFigure(p).x;
  if (m_pView && m_pView->m_bSnap) beamX = m_pView->SnapValue(beamX);
  spanX = beamX;
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  float start = 0;
  for (int i = 0; spans && i < spans->GetCount(); ++i) {
    const float length = spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
    if (start + length > beamX) break;
    start += length;
  }
  spanX = beamX - start;
}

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
  if (span && section->GetPtr(CArmSnittRec::colSpan) != span) EditRecord(&m_info, row, CArmSnittRec::colSpan, span, 0);
  EditValue(&m_info, row, CArmSnittRec::colDistance, distance, CArmSnittRec::kSnapEdit);
  // Our own writes are not heard: the mark takes what the record kept.
  CTvxDataCell cell(section, CArmSnittRec::colDistance, row);
  OnRecordChanged(cell, nullptr);
}

void CArmSnittDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  CTvxDrawTool::OnLButtonDown(flags, p);
  auto* figure = m_pView ? dynamic_cast<CArmSnittFigure*>(m_pView->GetActiveFigure()) : nullptr;
  if (figure && !figure->HitTest(p)) figure->InsertSectionAt(figure->DeviceToFigure(p).x);
}

// ---------------------------------------------------------------------------
// View and frame

CArmGrafView::CArmGrafView() {
  m_nOptions = TVX_VIEW_VERT_GRID | 0x04 | TVX_VIEW_HORZ_CROSS | TVX_VIEW_VERT_CROSS;
  m_fGridSpacing = 50.0f;
  m_bSnap = true;
  m_bGrid = false;
  m_fRulerMajor = 1000.0f;
  m_fRulerMinor = 1000.0f;
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM w, LPARAM l) -> LRESULT {
    return SelectGridRecord(reinterpret_cast<CTvxRecord*>(w), static_cast<int>(l));
  });
}

CBjelkeGraphicsFrame* CArmGrafView::GetGraphicsFrame() { return dynamic_cast<CBjelkeGraphicsFrame*>(GetParent()); }

int CArmGrafView::OnCreate() {
  const int answer = CBjelkeGraphicsView::OnCreate();
  OnMessage(TVX_MSG_END_UPDATE, [this](WPARAM w, LPARAM l) -> LRESULT {
    RebuildFigures();
    return CallBaseHandler(w, l);
  });
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    if (w == 0) InvalidateAll(true);
    return CallBaseHandler(w, l);
  });
  return answer;
}

void CArmGrafView::OnInitialUpdate() {
  m_pSections = new CArmSnittFigure(5000.0f, 50000.0f, 500.0f);
  m_pBars = new CLArmFigure(5000.0f, 50000.0f, 500.0f, true);
  m_pStirrups = new CBArmFigure(5000.0f, 50000.0f, 500.0f, true);
  AddFigure(m_pSections);
  AddFigure(m_pBars);
  AddFigure(m_pStirrups);
  for (CArmFigure* figure : {static_cast<CArmFigure*>(m_pBars), static_cast<CArmFigure*>(m_pStirrups)}) {
    figure->Attach();
    figure->RebuildObjects();
  }
  m_pSections->Attach();
  m_pSections->RebuildObjects();
  CTvxDrawView::OnInitialUpdate();
  auto* frame = dynamic_cast<CArmGrafFrame*>(GetParent());
  m_pBars->SetFrame(frame);
  m_pStirrups->SetFrame(frame);
  m_pSections->SetFrame(frame);
  if (frame) {
    frame->SetBarFigure(m_pBars);
    frame->SetStirrupFigure(m_pStirrups);
  }
  m_pBars->UpdateExtents();
  m_pStirrups->UpdateExtents();
  m_pSections->UpdateExtents();
  PositionContent();
}

void CArmGrafView::PositionContent() {
  ScrollToDevice(0, 0);
  OnVisibleRectChanged();
  InvalidateAll(true);
}

int CArmGrafView::SelectGridRecord(CTvxRecord* record, int gridId) {
  CTvxFigure* figure = nullptr;
  if (gridId == kBottomBarGrid || gridId == kTopBarGrid) {
    if (record && !DynamicDowncast<CKLArmSKBRec>(record)) return 0;
    figure = m_pBars;
  } else if (gridId == static_cast<int>(IDC_TVX_OBJECT_GRID)) {
    if (record && !DynamicDowncast<CArmSnittRec>(record)) return 0;
    figure = m_pSections;
  } else if (gridId == kStirrupGrid) {
    if (record && !DynamicDowncast<CKLArmBKBRec>(record)) return 0;
    figure = m_pStirrups;
  } else {
    return 1;
  }
  if (figure) figure->SelectRecord(record);
  return 1;
}

CBjelkeGraphicsView* CArmGrafFrame::MakeView() { return new CArmGrafView; }

std::vector<UINT> CArmGrafFrame::PaneIds() const {
  return {ID_RCG_ARM_PANE_BEAM_LABEL, ID_RCG_ARM_PANE_BEAM_VALUE,   ID_RCG_ARM_PANE_SPAN_LABEL,
          ID_RCG_ARM_PANE_SPAN_VALUE, ID_RCG_ARM_PANE_EXTENT_LABEL, ID_RCG_ARM_PANE_EXTENT_VALUE};
}

void CArmGrafFrame::UpdatePositions(const POINT& p) {
  CTvxFigure* active = m_pView ? m_pView->GetActiveFigure() : nullptr;
  if (auto* sections = dynamic_cast<CArmSnittFigure*>(active)) {
    float beamX = 0, spanX = 0;
    sections->GetBeamPosition(p, beamX, spanX);
    ShowPositions(beamX, spanX);
    return;
  }
  CArmFigure* figure = active == m_pStirrups ? static_cast<CArmFigure*>(m_pStirrups) : m_pBars;
  if (!figure) return;
  float beamX = 0, spanX = 0;
  figure->GetBeamPosition(p, beamX, spanX);
  ShowPositions(beamX, spanX);
}

void CArmGrafFrame::OnViewActivated(bool active) {
  if (active && m_nToolMode == 0) RunToolCommand(ID_BEAM_TOOL_SELECT);
}

bool CArmGrafFrame::RunToolCommand(UINT id) {
  switch (id) {
    case ID_BEAM_TOOL_SELECT: SelectTool(new CSelectDrawTool, 1); return true;
    case ID_RCG_ARM_TOOL_MAIN_BARS: SelectTool(new CLArmDrawTool, 15); return true;
    case ID_RCG_ARM_TOOL_SECTION: SelectTool(new CArmSnittDrawTool, 16); return true;
    case ID_RCG_ARM_TOOL_AUTO: {
      CBetBjelkeTvxRec* root = m_pView ? CBetBjelkeTvxRec::FromObject(m_pView->GetDocumentRoot()) : nullptr;
      if (m_pView) m_pView->InvalidateAll(true);
      // Switched on, the sections are calculated at once, and the document
      // frame may show its panes anew: nothing of this frame is touched after.
      if (root && root->IsStaticsDone()) root->SetAutoRecalc(!root->IsAutoRecalc());
      return true;
    }
    default: return false;
  }
}

bool CArmGrafFrame::UpdateToolCommand(CCmdUI& ui) {
  switch (ui.m_nID) {
    case ID_BEAM_TOOL_SELECT:
      ui.Enable(true);
      ui.SetCheck(m_nToolMode == 1 ? 1 : 0);
      return true;
    case ID_RCG_ARM_TOOL_MAIN_BARS:
      ui.Enable(true);
      ui.SetCheck(m_nToolMode == 15 ? 1 : 0);
      return true;
    case ID_RCG_ARM_TOOL_SECTION: {
      CBetBjelkeTvxRec* root = m_pView ? CBetBjelkeTvxRec::FromObject(m_pView->GetDocumentRoot()) : nullptr;
      const bool done = root && root->IsDesignDone();
      // Without placed reinforcement the section tool gives way to the selection.
      if (!done && m_nToolMode == 16) SelectTool(new CSelectDrawTool, 1);
      ui.Enable(done);
      ui.SetCheck(done && m_nToolMode == 16 ? 1 : 0);
      return true;
    }
    case ID_RCG_ARM_TOOL_AUTO: {
      CBetBjelkeTvxRec* root = m_pView ? CBetBjelkeTvxRec::FromObject(m_pView->GetDocumentRoot()) : nullptr;
      const bool statics = root && root->IsStaticsDone();
      ui.Enable(statics);
      ui.SetCheck(statics && root->IsAutoRecalc() ? 1 : 0);
      return true;
    }
    default: return false;
  }
}

void RcgPrintReinforcementDrawings(CHvnPrintFile& file, CTvxDocument& document) {
  CBetBjelkeTvxRec* root = CBetBjelkeTvxRec::FromObject(document.GetRootRecord());
  if (!root) return;
  // As the window draws them, the same frames; upward 0.0125 mm per unit.
  constexpr int kWidth = 1700, kMargin = 20;
  constexpr float kTenthsPerUnitUp = 0.125f;
  constexpr int kFlags = 0x20 | CHvnPrintFile::kDeferredFigure | 0x40;
  CLArmFigure bars(5000.0f, 50000.0f, 500.0f, true);
  CBArmFigure stirrups(5000.0f, 50000.0f, 500.0f, true);
  const bool beam = root->GetModelType() == BEAM_MODEL_CONCRETE_BEAM;
  for (CArmFigure* figure : {static_cast<CArmFigure*>(&bars), static_cast<CArmFigure*>(&stirrups)}) {
    if (figure == &stirrups && !beam) continue;
    figure->m_pDocument = &document;
    figure->Attach();
    figure->RebuildObjects();
    const float length = figure->GetBeamEnd();
    if (length < 1.0f) return;
    const float bottom = -figure->m_offset.y, height = figure->m_extent.height;
    const int tenths = TvxCheckedInt(height * kTenthsPerUnitUp, TvxIntRounding::Round) + 2 * kMargin;
    file.BeginFigure(kWidth, tenths, kMargin, kMargin, 0.05f * length, -bottom, 1.1f * length, height, kFlags);
    figure->Draw(&file);
    file.EndFigure();
  }
}

void RcgGraphicsLink() {
  // Named by the application's templates and the tree's change views.
  RcgCurvesLink();
  RcgSketchesLink();
  for (const CRuntimeClass* c :
       {CArmSnittGraphView::GetThisClass(), CArmSnittListViewNy::GetThisClass(), CArmSnittView::GetThisClass()})
    if (CRuntimeClass::FromName(c->m_lpszClassName) != c)
      std::fprintf(stderr, "class %s is not registered\n", c->m_lpszClassName);
}
