// The reinforcement window's figures and objects as the records make them,
// the view and the frame with its tools; what they draw is in
// rcg_arm_figures.cpp, the mouse edits and dialogs in rcg_arm_edits.cpp.
#include "programs/rcgirder/ui/rcg_arm_graphics.h"

#include <algorithm>
#include <cmath>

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

// Keeps three stacked figures of a concrete beam (section marks, main bars, stirrup regions) in
// step with the document's record lists. The view creates the figures and attaches each to its
// list; the figures then build one draw object per usable record and answer later record and list
// changes by updating, inserting, removing or rebuilding objects. Positions run along the whole
// beam, so span lengths are summed wherever a place in a span is needed. Draw objects find their
// record again by row, so object order or stored rows must follow the lists. The frame shows mouse
// positions and runs the tools from one command table.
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

// Bars and stirrup regions are selected, moved and stretched at their left
// and right handles.
constexpr int kObjectFlags = TVX_DRAW_SELECTABLE | TVX_DRAW_MOVABLE | (1 << 3) | (1 << 7);

// Grids that tell the drawing their current record.
constexpr int kBottomBarGrid = 2066;
constexpr int kTopBarGrid = 2067;
constexpr int kStirrupGrid = 2087;

}  // namespace

// ---------------------------------------------------------------------------
// CArmFigure

CArmFigure::CArmFigure(float viewWidth, float worldWidth, float originX, bool curves, UINT titleId)
    : m_bCurves(curves), m_nTitleId(titleId) {
  // A title adds 50 units of view height and 500 of world height, so the scale stays at ten to
  // one: 5500 / 550 and 5000 / 500 both give 10. Change the two numbers together.
  SetPlacement(0, 0, viewWidth, titleId ? 550.0f : 500.0f);
  SetExtent(worldWidth, titleId ? 5500.0f : 5000.0f, originX, kRcgArmHalfHeight);
}

CBetBjelkeTvxRec* CArmFigure::GetRoot() const {
  CTvxDocument* doc = GetDocument();
  return doc ? CBetBjelkeTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

int CArmFigure::GetCalcState() const {
  CTvxDocument* doc = GetDocument();
  return doc ? doc->GetCalcState() : 0;
}

// Adds up the span lengths, so spans of 4000 and 6000 end at 10000. Without a root record or spans
// the result is 0.
float CArmFigure::GetBeamEnd() const {
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  float end = 0;
  for (int i = 0; spans && i < spans->GetCount(); ++i) end += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  return end;
}

// Sums the lengths of the spans before index. Index 0 gives 0, and an index past the last span
// gives the end of the beam instead of failing.
float CArmFigure::SpanStart(int index) const {
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  float start = 0;
  for (int i = 0; spans && i < index && i < spans->GetCount(); ++i)
    start += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  return start;
}

// A support belongs to the span on its left, because the comparison includes the right end. With
// spans of 4000 and 6000, x = 4000 gives span 0 starting at 0, and x = 4001 gives span 1 starting
// at 4000. Left of the beam, or past its end, the answer is -1; in the latter case spanStart has
// already grown to the full length.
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

// Here a support belongs to the span on its right, unlike in FindSpan. With spans of 4000 and
// 6000, beamX = 4000 gives spanX = 0. Past the end all lengths are subtracted, so 12000 gives
// 2000, measured from the beam end. Snapping comes first, so both values rest on the snapped
// position.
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

// Takes the largest absolute value over all sections of all spans, from the first required-result
// record of each. Sections without one are skipped, so a beam not yet calculated gives 0, and a
// caller that divides by the result must test for that.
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
      // Columns 0 to 3 are compared for the main bars, columns 4 and 5 otherwise. The absolute
      // value lets negative results count by size.
      for (int c = bars ? 0 : 4; c <= (bars ? 3 : 5); ++c) largest = std::max(largest, std::fabs(r->GetFloat(c)));
    }
  }
  return largest;
}

// The frame is handed over late in the view's OnInitialUpdate; until then values are dropped.
void CArmFigure::ShowExtent(float value) {
  if (m_pFrame) m_pFrame->ShowExtent(value);
}

void CArmFigure::Repaint() {
  if (m_pView) m_pView->InvalidateAll(true);
}

// ---------------------------------------------------------------------------
// Bars and regions

CArmDrawObject::CArmDrawObject() : CTvxDrawObject(kObjectFlags, 0) {}

void CArmFigure::EnsureVisible(const CTvxRect& rect) {
  ScrollToPoint({(rect.first.x + rect.second.x) / 2, (rect.first.y + rect.second.y) / 2}, 4);
}

// ---------------------------------------------------------------------------
// Main bars

void CLArmDrawObject::ReadRecord(CTvxRecord* r, bool slab) {
  // A null record leaves the object as it is. Only one of m_spacing and m_count is read, by the
  // kind of model, and the other keeps its former value, so code using them must make the same
  // slab test.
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

// A bar that has no owner yet counts as a bottom bar.
bool CLArmDrawObject::IsBottom() const {
  auto* owner = dynamic_cast<CLArmFigObj*>(m_pOwner);
  return !owner || owner->m_bBottom;
}

// Divides the half height by the highest level plus two, so bars move closer together as levels
// are added: a highest level of 0 gives a step of one half, and 2 gives one quarter. Every bar of
// a face depends on m_nMaxLevel, which must therefore be current before drawing.
float CLArmDrawObject::LevelStep() const {
  auto* owner = dynamic_cast<CLArmFigObj*>(m_pOwner);
  const int highest = owner ? owner->m_nMaxLevel : 0;
  return kRcgArmHalfHeight / static_cast<float>(highest + 2);
}

// The record is looked up at each call and no pointer to it is kept. This works only while the
// bar's row matches its place in the source list of its face.
CTvxRecord* CLArmDrawObject::GetRecord() const {
  auto* owner = dynamic_cast<CLArmFigObj*>(m_pOwner);
  CTvxDataSource* rows = owner ? owner->m_pInfo->GetRowSource() : nullptr;
  auto* list = DynamicDowncast<CTvxRecordList>(rows);
  return list ? list->GetRecord(Row()) : nullptr;
}

CLArmFigure::CLArmFigure(float viewWidth, float worldWidth, float originX, bool curves)
    : CArmFigure(viewWidth, worldWidth, originX, curves, IDS_RCG_TITLE_MAIN_BARS) {}

CLArmFigure::~CLArmFigure() {
  // Set before the sources are detached, so that anything called back during the detaching already
  // finds the figure marked as going away.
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
  // Without a root record nothing is marked as attached, so a later call can still succeed. Once
  // attached, further calls do nothing, which prevents a second set of destinations.
  if (!root || m_bAttached) return;
  m_bAttached = true;
  const bool slab = IsSlab();
  for (bool bottom : {true, false}) {
    CKLArmSKBInfo& info = *GetInfo(bottom);
    info.AttachSource(bottom ? root->GetBottomBars() : root->GetTopBars());
    info.SetOwnDestination(new CTvxFigDestination(this, -1));
    // Each listed column gets its own destination, which reports changes back to this figure. A
    // slab listens to column 3 where other models listen to column 1.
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

// Both faces report to the same figure, so the parent list of a changed record is what tells
// bottom from top. Lists are compared by address, and a list belonging to neither face gives null.
CLArmFigObj* CLArmFigure::ObjectOfList(CTvxDataSource* list) const {
  for (bool bottom : {true, false})
    if (CLArmFigObj* face = GetFigureObject(bottom); face && face->m_pInfo->GetRowSource() == list) return face;
  return nullptr;
}

// Makes both faces anew, with one bar for each record in list order. FindDrawObject,
// OnRecordChanged and OnListReset use the row as the object index, so no record may be skipped
// here. Pointers to the earlier objects are invalid afterwards.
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
    // Taken once all bars are in, because a later bar could still raise the highest level.
    face->m_nMaxLevel = face->HighestLevel();
  }
  ExtendBounds(0, GetBeamEnd(), 0, 0, false);
  const float m = GetMaxResult(true);
  // Scales the curves so that the largest result reaches about 2273 units: a maximum of 500 gives
  // a scale of about 4.55. The lower limit avoids a division by zero when there are no results.
  m_fCurveScale = m >= 1e-20f ? 5000.0f * 0.45454544f / m : 1.0f;
}

// Returns null for a record that is not a main bar or whose list belongs to neither face.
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
  // The whole record is read again, whichever column changed.
  if (auto* bar = dynamic_cast<CLArmDrawObject*>(face->GetDrawObject(cell.GetRow()))) bar->ReadRecord(record, IsSlab());
  // An edited level can raise or lower the highest one, which changes the step for all bars of the
  // face.
  face->m_nMaxLevel = face->HighestLevel();
  m_bUpdating = false;
  Repaint();
}

// A record with a known list adds just one bar, leaving the other objects alone. It must already
// be in its list, since its index there decides where the bar goes. Without a record or a matching
// face, everything is built again.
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
  // Removal repeats at the same index because the following bars move down each time. The count is
  // tested at every step, so a range reaching past the end is harmless: first 2 and count 3 on
  // four bars removes two.
  if (face)
    for (int i = 0; i < range.m_nCount && range.m_nFirst < face->GetDrawObjectCount(); ++i)
      face->RemoveDrawObject(range.m_nFirst);
  else
    RebuildObjects();
  // Recalculated before the repaint, after the figure's own objects have been adjusted.
  if (CBetBjelkeTvxRec* root = GetRoot()) root->RecalcReinforcement();
  Repaint();
}

// ---------------------------------------------------------------------------
// Stirrups

CTvxRecord* CBArmDrawObject::GetRecord() const {
  // Goes by the stored m_row, not by the object's index, since regions without a usable span get
  // no object and the two can differ.
  auto* figure = dynamic_cast<CBArmFigure*>(GetFigure());
  auto* list = figure ? DynamicDowncast<CTvxRecordList>(figure->GetInfo().GetRowSource()) : nullptr;
  return list ? list->GetRecord(m_row) : nullptr;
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

// Searches by stored row because rows can lack an object: if row 1 has none, the object of row 2
// sits at index 1.
CBArmDrawObject* CBArmFigure::ObjectOfRow(int row) const {
  CBArmFigObj* holder = Object();
  for (int i = 0; holder && i < holder->GetDrawObjectCount(); ++i)
    if (auto* o = dynamic_cast<CBArmDrawObject*>(holder->GetDrawObject(i)); o && o->m_row == row) return o;
  return nullptr;
}

// Returns null when the row is not a stirrup record or its span or start node is missing.
// Otherwise the caller owns the new object until it is added to the holder.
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
  // The record counts from the start of its span, the object from the start of the beam. With a
  // start node at 4000, a region from 500 to 2000 becomes 4500 to 6000.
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
  // The final comparison guards against an object whose stored row now leads to another record.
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
  // An existing object is updated in place, so pointers to it stay valid; the fresh one only
  // carries the values and is deleted. A fresh object with no predecessor goes to the end of the
  // holder, out of row order, which ObjectOfRow allows for.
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

// All regions are made again because an insertion or removal shifts the rows behind it, and the
// m_row kept in each object would no longer fit.
void CBArmFigure::OnListChanged(CTvxRecordRow&) {
  RebuildObjects();
  Repaint();
}

void CBArmFigure::OnListReset(CTvxRecordRange&) {
  RebuildObjects();
  Repaint();
}

// ---------------------------------------------------------------------------
// Sections

CArmSnittDrawObject::CArmSnittDrawObject()
    : CTvxDrawObject(TVX_DRAW_SELECTABLE | TVX_DRAW_MOVE_LEFT | TVX_DRAW_MOVE_RIGHT | TVX_DRAW_OWN_FEEDBACK, 0) {}

// The drag starts from the stored distance, and afterwards the drawn offset is set to the distance
// it ended with, so no difference between the two remains.
void CArmSnittDrawObject::MoveData(const CTvxSize& delta) {
  m_offset = m_distance;
  DragBy(delta.width);
  m_offset = m_distance;
}

CTvxRecord* CArmSnittDrawObject::GetRecord() const {
  auto* figure = dynamic_cast<CArmSnittFigure*>(GetFigure());
  CTvxRecordList* list = figure ? figure->GetSections() : nullptr;
  return list ? list->GetRecord(GetIndex()) : nullptr;
}

// Uses m_offset, the drawn position, so the result follows the mark during a drag even where
// m_distance differs. Without a span or start node the offset counts from 0.
float CArmSnittDrawObject::BeamX() const {
  auto* section = DynamicDowncast<CArmSnittRec>(GetRecord());
  CStavTvxElem* span = section ? section->GetSpan() : nullptr;
  CTvxRecord* node = span ? span->GetPtr(CStavTvxElem::colStartNode) : nullptr;
  return (node ? node->GetFloat(0) : 0.0f) + m_offset;
}

CArmSnittFigure::CArmSnittFigure(float viewWidth, float worldWidth, float originX) {
  // The scale is ten to one here too, 1000 / 100, matching the bar and stirrup figures. The view
  // also gives all three the same widths and origin, so a section mark lines up with the bars
  // below it.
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
  // Columns map one to one up to colInclude, but only the four columns given a destination below
  // report changes to the figure.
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
  // Every record gets a mark, even one without a span, so that the mark's index stays equal to the
  // row used by GetRecord and FindDrawObject.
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
  // The beam end is summed here because this figure derives from CTvxFigure directly and does not
  // have CArmFigure::GetBeamEnd.
  for (int i = 0; spans && i < spans->GetCount(); ++i) end += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  ExtendBounds(0, end, 0, 0, false);
}

// A record of another type, or one not in the list, gives row -1 and so null.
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
    // During a drag the drawn offset is left alone; otherwise writing the distance to the record
    // would make the mark jump away from the mouse.
    if (!mark->m_bDragging) mark->m_offset = mark->m_distance;
    mark->m_name = cell.m_pRecord->GetString(CArmSnittRec::colName);
  }
  if (m_pView) m_pView->InvalidateAll(true);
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

// Follows the same rule as CArmFigure::GetBeamPosition: a support counts as the start of the span
// on its right, and past the end spanX is measured from the beam end.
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
  // After a finished update the figures are rebuilt first, and only then does the message go on to
  // the base handler.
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

// The order matters: Attach needs the document's root record, and RebuildObjects returns at once
// while no source is attached. The frame is passed on only after the figures have their objects.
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
  // The call names CTvxDrawView, so an override in the direct base CBjelkeGraphicsView would not
  // run here.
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

// Returns 0 only when the record's type does not fit the grid, for example a main bar sent from
// the stirrup grid, and then the selection stays untouched. A null record passes the type test and
// goes on to SelectRecord. Unknown grids are ignored with the answer 1.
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

// The section figure is no CArmFigure and needs its own branch. Any other active figure than the
// stirrups, or none, falls back to the main bars, and before the view has handed over its figures
// nothing is shown.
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
  // The selection tool is started only while no tool mode is set, so activating the view again
  // keeps the tool in use.
  if (active && m_nToolMode == 0) RunToolCommand(ID_BEAM_TOOL_SELECT);
}

// The table is static and shared by all frames, so its functions capture nothing and receive the
// frame as an argument, and the returned pointer stays valid. The mode number passed to SelectTool
// must equal the one tested for the check mark. An unknown id gives null.
const CArmGrafFrame::ToolRow* CArmGrafFrame::FindToolRow(UINT id) {
  static const auto rootOf = [](CArmGrafFrame& frame) {
    return frame.m_pView ? CBetBjelkeTvxRec::FromObject(frame.m_pView->GetDocumentRoot()) : nullptr;
  };
  static const ToolRow rows[] = {
      {ID_BEAM_TOOL_SELECT, [](CArmGrafFrame& frame) { frame.SelectTool(new CSelectDrawTool, 1); },
       [](CArmGrafFrame& frame, CCmdUI& ui) {
         ui.Enable(true);
         ui.SetCheck(frame.m_nToolMode == 1 ? 1 : 0);
       }},
      {ID_RCG_ARM_TOOL_MAIN_BARS, [](CArmGrafFrame& frame) { frame.SelectTool(new CLArmDrawTool, 15); },
       [](CArmGrafFrame& frame, CCmdUI& ui) {
         ui.Enable(true);
         ui.SetCheck(frame.m_nToolMode == 15 ? 1 : 0);
       }},
      {ID_RCG_ARM_TOOL_SECTION, [](CArmGrafFrame& frame) { frame.SelectTool(new CArmSnittDrawTool, 16); },
       [](CArmGrafFrame& frame, CCmdUI& ui) {
         CBetBjelkeTvxRec* root = rootOf(frame);
         const bool done = root && root->IsDesignDone();
         // Without placed reinforcement the section tool gives way to the selection.
         if (!done && frame.m_nToolMode == 16) frame.SelectTool(new CSelectDrawTool, 1);
         ui.Enable(done);
         ui.SetCheck(done && frame.m_nToolMode == 16 ? 1 : 0);
       }},
      {ID_RCG_ARM_TOOL_AUTO,
       [](CArmGrafFrame& frame) {
         CBetBjelkeTvxRec* root = rootOf(frame);
         if (frame.m_pView) frame.m_pView->InvalidateAll(true);
         // Switched on, the sections are calculated at once, and the document
         // frame may show its panes anew: nothing of this frame is touched after.
         if (root && root->IsStaticsDone()) root->SetAutoRecalc(!root->IsAutoRecalc());
       },
       [](CArmGrafFrame& frame, CCmdUI& ui) {
         CBetBjelkeTvxRec* root = rootOf(frame);
         // True only with a root record, so the test of statics below also protects the use of
         // root.
         const bool statics = root && root->IsStaticsDone();
         ui.Enable(statics);
         ui.SetCheck(statics && root->IsAutoRecalc() ? 1 : 0);
       }},
  };
  for (const ToolRow& row : rows)
    if (row.id == id) return &row;
  return nullptr;
}

// The answer tells whether the id belongs to this table, not whether the command changed anything:
// the automatic recalculation returns true even when the statics are not done.
bool CArmGrafFrame::RunToolCommand(UINT id) {
  const ToolRow* row = FindToolRow(id);
  if (!row) return false;
  row->run(*this);
  return true;
}

bool CArmGrafFrame::UpdateToolCommand(CCmdUI& ui) {
  const ToolRow* row = FindToolRow(ui.m_nID);
  if (!row) return false;
  row->update(*this, ui);
  return true;
}
