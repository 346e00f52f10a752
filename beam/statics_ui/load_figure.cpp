/*
 * Draws the loads of one load case above the beam as arrows, arcs and load bands, and turns drags,
 * new loads and property edits into record writes. CLoadFigure reads the rows of the shown load
 * case and keeps one draw object per row in the same order, so a symbol finds its record, and
 * through that its span, by its own position. Records hold positions from the start of a span,
 * while drawing and mouse handling use positions along the whole beam. The layout has to be
 * computed before the symbols' boxes are refreshed, since its common scale and band bases give the
 * heights. The figure does not hear its own writes, so each writing method brings the symbols up
 * to date itself, and changes from elsewhere arrive through the On... methods.
 */
#include "beam/statics_ui/load_figure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "beam/statics_ui/beam_figure.h"
#include "engine/statics/beam_layouts.h"
#include "engine/statics/beam_loads.h"
#include "engine/statics/beam_model.h"
#include "engine/statics/beam_run_record.h"
#include "framework/graphics/drawing.h"
#include "framework/records/country_settings.h"
#include "framework/records/document.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "platform/core/checked_int.h"
#include "platform/ui/dc.h"

TVX_IMPLEMENT_DYNAMIC(CLoadDrawObject, CTvxDrawObject)
TVX_IMPLEMENT_DYNAMIC(CPunktLastDrawObject, CLoadDrawObject)
TVX_IMPLEMENT_DYNAMIC(CMomentLastDrawObject, CLoadDrawObject)
TVX_IMPLEMENT_DYNAMIC(CTrapesLastDrawObject, CLoadDrawObject)
TVX_IMPLEMENT_DYNAMIC(CJevnLastDrawObject, CTrapesLastDrawObject)
TVX_IMPLEMENT_DYNAMIC(CLoadFigObj, CTvxFigureObject)
TVX_IMPLEMENT_DYNAMIC(CLoadFigure, CTvxFigure)

namespace {

constexpr int kLoadFlags = TVX_DRAW_SELECTABLE | TVX_DRAW_MOVE_LEFT | TVX_DRAW_MOVE_RIGHT | TVX_DRAW_OWN_FEEDBACK;
constexpr int kEdgeHandles = 0x88;  // handles 3 (right) and 7 (left)
// The least height in world units of a load that is not zero, so that a small load beside a large
// one can still be seen and picked.
constexpr float kMinSymbol = 150.0f;

// |v| raised to at least the minimum, keeping the sign; 0 stays 0.
float AtLeast(float v, float minimum) {
  // Zero must stay zero: the pointed end of a triangular load would otherwise be lifted to the
  // minimum and drawn as a step.
  if (v == 0) return 0;
  return v > 0 ? std::max(v, minimum) : std::min(v, -minimum);
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout

float BeamLoadLayout::Largest() const { return std::max({point, moment, uniform, trapezoid}); }

// Needs the four maxima filled in and derives the rest. The largest maximum becomes 1000 units
// high and the others follow in proportion. With point 50 and uniform 10 the scale is 20, the
// uniform band takes 200 + 400 = 600, the point loads start at 600 and the total height is 600 +
// 1000 + 400 = 2000.
void BeamLoadLayout::Compute() {
  const float a = Largest();
  // Without any load the scale is 0, which avoids the division and leaves every band empty.
  scale = a > 0 ? 1000.0f / a : 0.0f;
  // The height a kind of load takes up: its largest symbol, raised to the minimum as the symbols
  // are, plus 400 units of room above it. A kind that does not occur takes none, so the bands
  // above move down.
  auto band = [&](float maximum) {
    if (maximum <= 0) return 0.0f;
    return std::max(maximum * scale, kMinSymbol) + 400.0f;
  };
  uniformBase = 0;
  trapezoidBase = band(uniform);
  // Point and moment loads share one base above the other two bands, which is why the total height
  // below is the larger of their two bands and not the sum.
  pointBase = momentBase = std::max(trapezoidBase, trapezoidBase + band(trapezoid));
  totalHeight = std::max(pointBase + band(point), momentBase + band(moment));
}

// ---------------------------------------------------------------------------
// CLoadDrawObject

CLoadDrawObject::CLoadDrawObject(int type, int colour, float x1, float extent, float q1, float q2, int flags)
    : CTvxDrawObject(flags, 0), m_nType(type), m_nColour(colour), m_x1(x1), m_extent(extent), m_q1(q1), m_q2(q2) {}

CLoadFigure* CLoadDrawObject::Figure() const { return dynamic_cast<CLoadFigure*>(GetFigure()); }

// The position among the holder's draw objects doubles as the row number. Rows and draw objects
// must therefore stay in step, also for rows that have no symbol to show. It is -1 while the
// object has no owner.
int CLoadDrawObject::Row() const { return m_pOwner ? m_pOwner->IndexOfDrawObject(this) : -1; }

CTvxRecord* CLoadDrawObject::GetRecord() const {
  CLoadFigure* f = Figure();
  CTvxDataSource* rows = f && f->GetSpreadInfo() ? f->GetSpreadInfo()->GetRowSource() : nullptr;
  return rows ? rows->GetRecord(Row()) : nullptr;
}

// Looked up from the record at every call and not kept, so a changed span reference takes effect
// at once. It is -1 when the record, its span or the run is missing.
int CLoadDrawObject::SpanIndex() const {
  CLoadFigure* f = Figure();
  CTvxRecord* r = GetRecord();
  CTvxRecord* span = r ? r->GetPtr(CEnkLastTvxRec::colMember) : nullptr;
  return f && span && f->GetRun() ? f->GetRun()->GetSpans()->IndexOf(span) : -1;
}

// With a span index of -1 the sum in GetSpanStart is empty and the result is 0.
float CLoadDrawObject::SpanStart() const {
  CLoadFigure* f = Figure();
  return f ? f->GetSpanStart(SpanIndex()) : 0.0f;
}

void CLoadDrawObject::Label(CTvxDrawing* drawing, float x, float y, float value) const {
  std::string text;
  TvxCountrySettings().FormatFloat(value, text, "%.1f", false, 1);
  // While the figure hands out its label list, a text that would cover an earlier one is left out,
  // so the order of drawing decides which of two colliding values is shown. With no list the text
  // is written regardless.
  CBeamFigureLabels* labels = Figure() ? Figure()->LabelsBeingPlaced() : nullptr;
  if (labels && !labels->Place(drawing, x, y, text, TA_BOTTOM | TA_CENTER)) return;
  drawing->SetTextColor(BeamColour(BEAM_COLOUR_OTHER_TEXT), true);
  drawing->SetTextAlign(TA_BOTTOM | TA_CENTER, true);
  drawing->SetBkMode(TRANSPARENT, true);
  drawing->TextOut(x, y, text.c_str());
  drawing->RestoreBkMode();
  drawing->RestoreTextAlign();
  drawing->RestoreTextColor();
}

void CLoadDrawObject::DrawShape(CTvxDrawing* drawing) {
  // A load whose record points to no span of the run has no place on the beam and is not drawn.
  if (!drawing || SpanIndex() < 0) return;
  drawing->SelectPen(PS_SOLID, 0, BeamColour(m_nColour), true);
  DrawLoad(drawing);
  drawing->RestorePen();
}

// The empty box serves the placeholder objects that hold the row of a load of unknown type.
CTvxRect CLoadDrawObject::LoadBounds() const { return {{0, 0}, {0, 0}}; }

// Must be called again whenever the load, its span or the layout changes, as the stored device box
// is not derived on demand. The two corners are sorted because figure and device axes may run in
// opposite directions, and the added 1 keeps even a zero-size load one pixel wide and high.
void CLoadDrawObject::RefreshRect() {
  CTvxFigure* f = GetFigure();
  if (!f || !f->GetView()) return;
  const CTvxRect b = LoadBounds();
  const POINT a = f->FigureToDevice(b.first), c = f->FigureToDevice(b.second);
  m_rect = {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x) + 1, std::max(a.y, c.y) + 1};
}

// Called with the steps of a drag. The unsnapped distance is summed up and the snapping applied to
// start plus sum; snapping each step by itself would lose steps smaller than the snap distance. If
// SnapValue rounds to the nearest 100, two steps of 30 from 1000 give 1030, still shown at 1000,
// and then 1060, shown at 1100.
void CLoadDrawObject::OffsetDeviceRect(const POINT& delta) {
  CLoadFigure* f = Figure();
  if (!f || delta.x == 0) return;
  // Taken as the difference of two converted points, so that the figure's offset cancels out and
  // only the scale remains.
  const float dx = f->DeviceToFigure({delta.x, 0}).x - f->DeviceToFigure({0, 0}).x;
  m_fDragDistance += dx;
  if (m_nType == BEAM_LOAD_UNIFORM) {
    MoveAlong(0);
    return;
  }
  const float target = f->SnapX(m_fDragStart + m_fDragDistance);
  // MoveAlong wants a step from the present position, so the position already written is
  // subtracted from the target.
  MoveAlong(target - (SpanStart() + m_x1));
}

// Moves a load by dx and hands it to the neighbouring span when it passes a support. At 3900 in a
// span of 4000, a step of 300 gives 4200, which becomes 200 in the next span. One call crosses at
// most one support; what goes beyond that, or beyond the ends of the beam, is clamped to the span
// reached.
void CLoadDrawObject::MoveAlong(float dx) {
  CLoadFigure* f = Figure();
  int span = SpanIndex();
  if (!f || span < 0 || dx == 0) return;
  float x1 = m_x1 + dx;
  const float length = f->GetSpanLength(span);
  if (x1 > length && span + 1 < f->GetSpanCount()) {
    x1 -= length;
    ++span;
  } else if (x1 < 0 && span > 0) {
    --span;
    x1 += f->GetSpanLength(span);
  }
  x1 = std::clamp(x1, 0.0f, f->GetSpanLength(span));
  // The span goes first: WriteSpan leaves the symbol alone, while WriteValue reloads it and
  // refreshes its box, which must then be worked out from the new span's start.
  f->WriteSpan(Row(), span);
  f->WriteValue(Row(), CEnkLastKBInfo::vcX1, x1);
}

// ---------------------------------------------------------------------------
// Point and moment loads

CPunktLastDrawObject::CPunktLastDrawObject(float x1, float p)
    : CLoadDrawObject(BEAM_LOAD_POINT, BEAM_COLOUR_POINT_LOAD, x1, 0, p, 0, kLoadFlags) {}

// Gives the vertical reach of the arrow from the magnitude alone; the sign matters only to
// DrawLoad. At scale 20 a load of 5 gives 100 and is raised to 150, and a load of -30 gives 600.
// LoadBounds and DrawLoad both use it, so the hit area matches the drawn arrow.
void CPunktLastDrawObject::Arrow(float& base, float& top) const {
  const CLoadFigure* f = Figure();
  const float k = f ? f->GetLayout().scale : 0.0f;
  const float scaled = std::fabs(m_q1) * k;
  const float h = scaled == 0 ? 0.0f : std::max(scaled, kMinSymbol);
  base = f ? f->GetLayout().pointBase : 0.0f;
  top = base + h;
}

CTvxRect CPunktLastDrawObject::LoadBounds() const {
  float b = 0, t = 0;
  Arrow(b, t);
  const float x = SpanStart() + m_x1;
  return {{x - 50, b}, {x + 50, t}};
}

void CPunktLastDrawObject::DrawLoad(CTvxDrawing* drawing) {
  if (m_q1 == 0) return;
  float b = 0, t = 0;
  Arrow(b, t);
  const float x = SpanStart() + m_x1;
  // A positive load runs from the top down to the base and a negative one from the base up. The
  // label stands at the top in both cases.
  if (m_q1 > 0)
    drawing->ArrowLine(x, t, x, b, 0);
  else
    drawing->ArrowLine(x, b, x, t, 0);
  Label(drawing, x, t, m_q1);
}

CMomentLastDrawObject::CMomentLastDrawObject(float x1, float m)
    : CLoadDrawObject(BEAM_LOAD_MOMENT, BEAM_COLOUR_MOMENT_LOAD, x1, 0, m, 0, kLoadFlags) {}

// The height comes from the raised value, the width from the unraised one with at least 50 on each
// side. A scaled value of 60 gives a box 100 wide and, from the raised height of 150, 75 high.
CTvxRect CMomentLastDrawObject::LoadBounds() const {
  const CLoadFigure* f = Figure();
  const float k = f ? f->GetLayout().scale : 0.0f;
  const float fm = std::fabs(m_q1) * k;
  const float h = fm == 0 ? 0.0f : std::max(fm, kMinSymbol);
  const float b = f ? f->GetLayout().momentBase : 0.0f;
  const float x = SpanStart() + m_x1;
  // The lower half of the drawn symbol is its hit area.
  return {{x - std::max(fm / 2, 50.0f), b}, {x + std::max(fm / 2, 50.0f), b + h / 2}};
}

void CMomentLastDrawObject::DrawLoad(CTvxDrawing* drawing) {
  const CLoadFigure* f = Figure();
  if (m_q1 == 0 || !f) return;
  const float k = f->GetLayout().scale;
  const float fm = std::fabs(m_q1) * k;
  const float h = fm == 0 ? 0.0f : std::max(fm, kMinSymbol);
  const float b = f->GetLayout().momentBase, t = b + h, r = fm / 2;
  const float x = SpanStart() + m_x1;
  drawing->Arc(x - r, t, x + r, b, x, b, x, t);
  // The sign picks the end of the arc that gets the arrow: the top for a positive moment, the
  // bottom for a negative one. The line starts on the arc's right side, an eighth of the height
  // away from that end.
  if (m_q1 > 0)
    drawing->ArrowLine(x + r, b + 0.875f * h, x, t, 0x800);
  else
    drawing->ArrowLine(x + r, b + 0.125f * h, x, b, 0x800);
  Label(drawing, x, t, m_q1);
}

// ---------------------------------------------------------------------------
// Trapezoid and uniform loads

CTrapesLastDrawObject::CTrapesLastDrawObject(float x1, float extent, float q1, float q2)
    : CTrapesLastDrawObject(BEAM_LOAD_TRAPEZOID, BEAM_COLOUR_TRAPEZOID_LOAD, x1, extent, q1, q2) {}

CTrapesLastDrawObject::CTrapesLastDrawObject(int type, int colour, float x1, float extent, float q1, float q2)
    : CLoadDrawObject(type, colour, x1, extent, q1, q2, kLoadFlags | kEdgeHandles) {}

float CTrapesLastDrawObject::GetBandBase() const {
  const CLoadFigure* f = Figure();
  return f ? f->GetLayout().trapezoidBase : 0.0f;
}

CTrapesLastDrawObject::Shape CTrapesLastDrawObject::ComputeShape() const {
  Shape s;
  const CLoadFigure* f = Figure();
  if ((m_q1 == 0 && m_q2 == 0) || !f || SpanIndex() < 0) return s;
  const float k = f->GetLayout().scale;
  s.J = SpanStart() + m_x1;
  const float E = GetExtent();
  s.K = s.J + E;
  const float base = GetBandBase();
  float B = m_q1 * k, H = m_q2 * k;
  const float D = std::fabs(B - H);
  if (m_q1 != 0 && m_q2 != 0 && (m_q1 > 0) != (m_q2 > 0)) {
    // The zero point by similar triangles: -10 to 30 over 4000 changes sign at 4000 * 10 / 40 =
    // 1000 from the start.
    s.F = E * std::fabs(m_q1 / (m_q2 - m_q1));
    // Both ends are enlarged by one factor, as raising them separately would move the zero point
    // away from F. Heights of -20 and 40 span 60, so the factor is 150 / 60 = 2.5 and they become
    // -50 and 100. The zero line then lies 50 above the base, which puts the lowest point on the
    // base.
    const float G = std::max(kMinSymbol, D);
    if (D > 0) {
      B *= G / D;
      H *= G / D;
    }
    s.I = base - std::min(B, H);
  } else {
    // Without a change of sign each end can be raised by itself. When both are negative the zero
    // line is lifted by the larger magnitude, so that the load hangs down to the base: heights of
    // -200 and -300 put it 300 above.
    B = AtLeast(B, kMinSymbol);
    H = AtLeast(H, kMinSymbol);
    s.I = B < 0 && H < 0 ? base - std::min(B, H) : base;
  }
  s.B = B;
  s.H = H;
  s.drawn = true;
  return s;
}

constexpr int kMaxTrapezoidArrows = 1000;

// Gives the places of the arrows. An end gets one only where its height is not zero, and inner
// ones appear only above a length of 500. They are spread evenly, so the spacing is rarely exactly
// 250: a length of 1100 gives n = 4 and inner arrows at 275, 550 and 825.
std::vector<float> CTrapesLastDrawObject::ArrowPositions(float x, float length, float hs, float he) {
  std::vector<float> xs;
  if (hs != 0) xs.push_back(x);
  if (length > 500) {
    // An arrow every 250 mm, at most kMaxTrapezoidArrows of them (a load of 1e30 mm).
    const int n = std::min(TvxCheckedInt(std::floor(0.004f * length)), kMaxTrapezoidArrows);
    for (int i = 1; i < n; ++i) xs.push_back(x + static_cast<float>(i) * length / static_cast<float>(n));
  }
  if (he != 0) xs.push_back(x + length);
  return xs;
}

CTvxRect CTrapesLastDrawObject::LoadBounds() const {
  const Shape s = ComputeShape();
  if (!s.drawn) return {{0, 0}, {0, 0}};
  return {{s.J, std::min({s.I, s.I + s.B, s.I + s.H})}, {s.K, std::max({s.I, s.I + s.B, s.I + s.H})}};
}

void CTrapesLastDrawObject::DrawLoad(CTvxDrawing* drawing) {
  const Shape s = ComputeShape();
  if (!s.drawn) return;
  drawing->MoveTo(s.J, s.I);
  drawing->LineTo(s.K, s.I);
  drawing->MoveTo(s.J, s.I + s.B);
  drawing->LineTo(s.K, s.I + s.H);
  auto run = [&](float x, float length, float hs, float he) {
    for (float ax : ArrowPositions(x, length, hs, he)) {
      // The height follows the straight line between both ends. A length of 0 would divide by
      // zero, so the start height is used there.
      const float h = length > 0 ? hs + (he - hs) * (ax - x) / length : hs;
      if (h != 0) drawing->ArrowLine(ax, s.I + h, ax, s.I, 0);
    }
  };
  // A load that changes sign is drawn as two triangles meeting at the zero point. Passing 0 as the
  // height there keeps an arrow from being placed on it, and the arrows of the two parts point in
  // opposite directions.
  if (s.F >= 0) {
    run(s.J, s.F, s.B, 0);
    run(s.J + s.F, s.K - s.J - s.F, 0, s.H);
  } else {
    run(s.J, s.K - s.J, s.B, s.H);
  }
  // Both ends of a uniform load have the same value, so one label in the middle is enough.
  if (m_nType == BEAM_LOAD_UNIFORM) {
    Label(drawing, (s.J + s.K) / 2, s.I + s.B, m_q1);
  } else {
    Label(drawing, s.J, s.I + s.B, m_q1);
    Label(drawing, s.K, s.I + s.H, m_q2);
  }
}

// The load may reach over several spans, so it is checked against the whole beam and the new span
// is looked up from the beam position. A step that would push either end outside the beam is
// dropped altogether, where the other loads are clamped.
void CTrapesLastDrawObject::MoveAlong(float dx) {
  CLoadFigure* f = Figure();
  int span = SpanIndex();
  if (!f || span < 0 || dx == 0) return;
  const float start = SpanStart() + m_x1 + dx;
  const float last = f->GetSpanEnd(f->GetSpanCount() - 1);
  if (start < 0 || start + GetExtent() > last) return;
  float localX = 0;
  span = f->FindSpan(start, localX);
  if (span < 0) return;
  f->WriteSpan(Row(), span);
  f->WriteValue(Row(), CEnkLastKBInfo::vcX1, std::max(localX, 0.0f));
}

CJevnLastDrawObject::CJevnLastDrawObject(float q)
    : CTrapesLastDrawObject(BEAM_LOAD_UNIFORM, BEAM_COLOUR_UNIFORM_LOAD, 0, 0, q, q) {}

// Taken from the span at every call, as the extent handed to the constructor is 0. The load
// therefore follows a changed span length or a move to another span.
float CJevnLastDrawObject::GetExtent() const {
  const CLoadFigure* f = Figure();
  return f ? f->GetSpanLength(SpanIndex()) : 0.0f;
}

float CJevnLastDrawObject::GetBandBase() const {
  const CLoadFigure* f = Figure();
  return f ? f->GetLayout().uniformBase : 0.0f;
}

// Starts every drag with the load's own span as the last one served, so that HandleDragFeedback
// copies to a span again in a new drag.
void CJevnLastDrawObject::OnBeginDrag() { m_nCopiedTo = SpanIndex(); }

void CJevnLastDrawObject::MoveAlong(float) {
  // A uniform load moves to the span under the mouse.
  CLoadFigure* f = Figure();
  if (!f) return;
  float localX = 0;
  // The argument is not used: the place under the mouse is the drag's start, which
  // BeginDragFeedback sets to the mouse position for uniform loads, plus the distance moved so
  // far.
  const int span = f->FindSpan(m_fDragStart + m_fDragDistance, localX);
  if (span >= 0 && span != SpanIndex()) f->WriteSpan(Row(), span);
}

// ---------------------------------------------------------------------------
// CLoadFigure: binding and objects

CLoadFigure::CLoadFigure(float deviceWidth, float worldWidth, float offsetX) : m_pInfo(new CEnkLastKBInfo) {
  SetPlacement(0, 0, deviceWidth, kWorldHeight * 0.1f);
  SetExtent(worldWidth, kWorldHeight, offsetX, kOffsetY);
}

CLoadFigure::~CLoadFigure() {
  // The objects are removed while the figure is still complete, and the destinations, which were
  // given this figure's pointer, are detached before it goes away.
  m_bDestroying = true;
  DeleteAllObjects();
  m_pInfo->DetachAll();
}

CStatBjelkTvxRec* CLoadFigure::GetRun() const {
  // A run bound explicitly goes before the document's root record. The result can be null, and the
  // callers here check for that.
  if (m_pRun) return m_pRun;
  CTvxDocument* doc = GetDocument();
  return doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

void CLoadFigure::BindData() { BindTo(GetRun()); }

void CLoadFigure::BindTo(CStatBjelkTvxRec* run) {
  m_pRun = run;
  AttachSpreadInfo(m_pInfo.get());
}

void CLoadFigure::AttachSpreadInfo(CTvxSpreadInfo* info) {
  // Attaches once only, and not before there is a row source. A BindTo ahead of the first load
  // case therefore has no effect on the info, and ShowLoadCase makes up for it.
  if (!info || !info->GetRowSource() || m_bAttached) return;
  CTvxFigure::AttachSpreadInfo(info);
  info->SetOwnDestination(new CTvxFigDestination(this, -1));
  // The numbers given here are the kinds that OnRecordChanged switches on.
  for (int column = 0; column <= 5; ++column) info->SetColumnDestination(column, new CTvxFigDestination(this, column));
  m_bAttached = true;
}

bool CLoadFigure::HasLoadCase() const { return m_pInfo->GetRowSource() != nullptr; }

// Switches the figure to another load case. A null load case or a missing run leaves the present
// one showing.
void CLoadFigure::ShowLoadCase(CTvxRecord* loadCase) {
  CStatBjelkTvxRec* run = GetRun();
  if (!loadCase || !run) return;
  Suspend();
  m_pLoadCase = loadCase;
  m_pInfo->SetRecord(run, loadCase);
  if (!m_bAttached) {
    AttachSpreadInfo(m_pInfo.get());
  } else {
    // The destinations already exist from the first load case, so only the listening to the
    // columns is renewed for the new record.
    for (int column = 0; column <= 5; ++column) m_pInfo->ListenToColumn(column);
  }
  RebuildObjects();
  Resume();
}

CLoadFigObj* CLoadFigure::Holder() const { return dynamic_cast<CLoadFigObj*>(GetFigureObject(0)); }

int CLoadFigure::GetLoadCount() const { return Holder() ? Holder()->GetDrawObjectCount() : 0; }

CLoadDrawObject* CLoadFigure::GetLoad(int row) const {
  return Holder() ? dynamic_cast<CLoadDrawObject*>(Holder()->GetDrawObject(row)) : nullptr;
}

// Returns a new object that the caller must pass on to the holder, or null for a missing record or
// an unknown type. Callers that need an object for every row put a placeholder in its place.
CLoadDrawObject* CLoadFigure::CreateLoadDrawObject(int row) const {
  CTvxRecord* r = m_pInfo->GetRowSource() ? m_pInfo->GetRowSource()->GetRecord(row) : nullptr;
  if (!r) return nullptr;
  const float x1 = r->GetFloat(CEnkLastTvxRec::colX1), extent = r->GetFloat(CEnkLastTvxRec::colExtent);
  const float q1 = r->GetFloat(CEnkLastTvxRec::colValue1), q2 = r->GetFloat(CEnkLastTvxRec::colValue2);
  switch (r->GetInt(CEnkLastTvxRec::colType)) {
    case BEAM_LOAD_UNIFORM: return new CJevnLastDrawObject(q1);
    case BEAM_LOAD_POINT: return new CPunktLastDrawObject(x1, q1);
    case BEAM_LOAD_MOMENT: return new CMomentLastDrawObject(x1, q1);
    case BEAM_LOAD_TRAPEZOID: return new CTrapesLastDrawObject(x1, extent, q1, q2);
    default: return nullptr;
  }
}

void CLoadFigure::RebuildObjects() {
  if (!HasLoadCase()) return;
  DeleteAllObjects();
  auto* holder = new CLoadFigObj;
  AddFigureObject(holder);
  const int rows = m_pInfo->GetRowCount();
  for (int row = 0; row < rows; ++row) {
    CLoadDrawObject* o = CreateLoadDrawObject(row);
    // A load of no known type keeps its row's place without a symbol.
    holder->AddDrawObject(o ? o : new CLoadDrawObject(-1, 0, 0, 0, 0, 0, 0));
  }
  // The layout comes before the boxes, as RefreshRect reads the scale and the bases from it.
  if (rows > 0) UpdateLayout();
  if (GetSpanCount() > 0) ExtendBounds(0, GetSpanEnd(GetSpanCount() - 1), 0, 0, false);
  for (int row = 0; row < GetLoadCount(); ++row) GetLoad(row)->RefreshRect();
}

// Every Suspend needs its Resume on each way out. The pairs may nest: ShowProperties copies within
// one pair while the changes this sets off open their own in OnRecordChanged.
void CLoadFigure::Suspend() {
  if (m_pView) m_pView->BeginUpdate();
}

void CLoadFigure::Resume() {
  if (m_pView) m_pView->EndUpdate();
}

void CLoadFigure::OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) {
  CLoadFigObj* holder = Holder();
  CTvxDataSource* rows = m_pInfo->GetRowSource();
  if (!holder || !rows || !destination || !cell.m_pRecord) return;
  const int row = cell.m_pRecord->GetIndex();
  CLoadDrawObject* o = GetLoad(row);
  if (!o) return;
  m_bApplying = true;
  Suspend();
  switch (destination->m_nKind) {
    case 0:
      // A symbol's class depends on the load type, so a new type needs a new object. After the
      // replacement `o` may no longer exist and must not be used.
      if (cell.m_pRecord->GetInt(CEnkLastTvxRec::colType) != o->m_nType) {
        if (CLoadDrawObject* replacement = CreateLoadDrawObject(row)) holder->ReplaceDrawObject(row, replacement);
        UpdateLayout();
      }
      break;
    case 2: o->m_x1 = cell.m_pRecord->GetFloat(CEnkLastTvxRec::colX1); break;
    case 3: o->m_extent = cell.m_pRecord->GetFloat(CEnkLastTvxRec::colExtent); break;
    case 4:
    case 5:
      o->m_q1 = cell.m_pRecord->GetFloat(CEnkLastTvxRec::colValue1);
      // A uniform load is drawn as a trapezoid with equal ends, so its second value is kept equal
      // to the first whatever the record holds.
      o->m_q2 = o->m_nType == BEAM_LOAD_UNIFORM ? o->m_q1 : cell.m_pRecord->GetFloat(CEnkLastTvxRec::colValue2);
      UpdateLayout();
      break;
    default: break;
  }
  // One changed value can alter the largest load and with it the scale and bases of all symbols,
  // so every box is refreshed and not only the changed one.
  for (int i = 0; i < GetLoadCount(); ++i) GetLoad(i)->RefreshRect();
  if (m_pView) m_pView->InvalidateAll(false);
  Resume();
  m_bApplying = false;
}

void CLoadFigure::OnListChanged(CTvxRecordRow& row) {
  CLoadFigObj* holder = Holder();
  if (!holder) {
    RebuildObjects();
    return;
  }
  Suspend();
  CLoadDrawObject* o = CreateLoadDrawObject(row.m_nRow);
  if (!o) o = new CLoadDrawObject(-1, 0, 0, 0, 0, 0, 0);
  switch (row.m_nHow) {
    case TVX_APPENDED: holder->AddDrawObject(o); break;
    // The row number is that of the new record itself, which was read with it above, so both kinds
    // of insertion use it unchanged.
    case TVX_INSERTED_BEFORE: holder->InsertDrawObject(row.m_nRow, o); break;
    case TVX_INSERTED_AFTER: holder->InsertDrawObject(row.m_nRow, o); break;
    default: holder->InsertDrawObject(0, o); break;
  }
  UpdateLayout();
  o->RefreshRect();
  Resume();
}

void CLoadFigure::OnListReset(CTvxRecordRange& range) {
  CLoadFigObj* holder = Holder();
  if (!holder) return;
  Suspend();
  // The same index is removed each time, because the objects behind it move up. The second
  // condition stops at the end of the list if the range reaches past it.
  for (int i = 0; i < range.m_nCount && range.m_nFirst < holder->GetDrawObjectCount(); ++i)
    holder->RemoveDrawObject(range.m_nFirst);
  UpdateLayout();
  Resume();
}

void CLoadFigure::DeleteObjectData(CTvxDrawObject* object) {
  auto* load = dynamic_cast<CLoadDrawObject*>(object);
  CTvxDataSource* rows = m_pInfo->GetRowSource();
  // Removes the record's row and leaves the symbol to others. The row is found from the object's
  // position, so it must still be in the holder.
  if (load && rows) rows->RemoveAt(load->Row(), TVX_FIGURE_ROW_FLAGS, GetSender());
}

bool CLoadFigure::IsEditable() const {
  return !m_pView || (HasLoadCase() && (m_pView->m_nOptions & BEAM_VIEW_LOADS_EDITABLE));
}

bool CLoadFigure::AreLoadsShown() const {
  return !m_pView || (HasLoadCase() && (m_pView->m_nOptions & BEAM_VIEW_LOADS_SHOWN));
}

CTvxDrawObject* CLoadFigure::FindDrawObject(CTvxRecord* record) {
  CTvxDataSource* rows = m_pInfo->GetRowSource();
  CLoadDrawObject* o = record && rows ? GetLoad(record->GetIndex()) : nullptr;
  // An index alone proves little, since a record of another load case can have the same one. The
  // object found must lead back to the very record asked for.
  return o && o->GetRecord() == record ? o : nullptr;
}

void CLoadFigure::EnsureVisible(const CTvxRect& rect) {
  ScrollToPoint({(rect.first.x + rect.second.x) / 2, (rect.first.y + rect.second.y) / 2}, 4);
}

void CLoadFigure::Draw(CTvxDrawing* drawing) {
  if (drawing && HasLoadCase() && m_pInfo->HasColumns() && (IsEditable() || AreLoadsShown())) {
    // Labels from the previous drawing would count as taken places and suppress the same labels in
    // this one.
    m_labels.Clear();
    m_bDrawing = true;
    CTvxFigure::Draw(drawing);
    m_bDrawing = false;
  }
  m_pDrawing = nullptr;
}

// ---------------------------------------------------------------------------
// Spans

int CLoadFigure::GetSpanCount() const {
  CStatBjelkTvxRec* run = GetRun();
  return run && run->GetSpans() ? run->GetSpans()->GetCount() : 0;
}

CStavTvxElem* CLoadFigure::GetSpanAt(int index) const {
  CStatBjelkTvxRec* run = GetRun();
  return run && index >= 0 && index < GetSpanCount() ? DynamicDowncast<CStavTvxElem>(run->GetSpans()->GetRecord(index))
                                                     : nullptr;
}

float CLoadFigure::GetSpanLength(int index) const {
  CStavTvxElem* span = GetSpanAt(index);
  // A missing span counts as 1000 long, so an empty beam still gets an end beyond its start.
  return span ? span->GetFloat(2) : 1000.0f;
}

// Adds up the lengths before the index. Spans of 4000 and 5000 give starts of 0 and 4000, and an
// index of 2 gives the beam's full length of 9000.
float CLoadFigure::GetSpanStart(int index) const {
  float x = 0;
  for (int i = 0; i < index && i < GetSpanCount(); ++i) x += GetSpanLength(i);
  return x;
}

float CLoadFigure::GetSpanEnd(int index) const { return GetSpanStart(index) + GetSpanLength(index); }

int CLoadFigure::FindSpan(float x, float& localX) const {
  CStatBjelkTvxRec* run = GetRun();
  localX = x;
  return run && run->GetSpans() ? run->GetSpans()->FindSpanAt(x, localX) : -1;
}

float CLoadFigure::SnapX(float x) const { return m_pView && m_pView->m_bSnap ? m_pView->SnapValue(x) : x; }

// ---------------------------------------------------------------------------
// Writes and edits

bool CLoadFigure::WriteSpan(int row, int spanIndex) {
  // Span indexes here count from 0, the span column from 1.
  return m_pInfo->SetInt(spanIndex + 1, TVX_FIGURE_EDIT_FLAGS, GetSender(), CEnkLastKBInfo::vcSpan, row);
}

bool CLoadFigure::WriteValue(int row, int viewColumn, float value) {
  if (!EditValue(m_pInfo.get(), row, viewColumn, value, 0)) return false;
  // The figure does not hear its own writes: its symbol takes the stored value.
  CLoadDrawObject* o = GetLoad(row);
  CTvxRecord* r = o ? o->GetRecord() : nullptr;
  // The value is stored even though the row has no symbol yet, as happens while AddLoad fills in a
  // new row.
  if (!r) return true;
  o->m_x1 = r->GetFloat(CEnkLastTvxRec::colX1);
  o->m_extent = r->GetFloat(CEnkLastTvxRec::colExtent);
  o->m_q1 = r->GetFloat(CEnkLastTvxRec::colValue1);
  o->m_q2 = o->m_nType == BEAM_LOAD_UNIFORM ? o->m_q1 : r->GetFloat(CEnkLastTvxRec::colValue2);
  if (viewColumn == CEnkLastKBInfo::vcValue1 || viewColumn == CEnkLastKBInfo::vcValue2) UpdateLayout();
  o->RefreshRect();
  if (m_pView) m_pView->InvalidateAll(false);
  return true;
}

// Adds a row at the end and fills it through the same writes as an edit. Without a load case it
// tells the user and returns false.
bool CLoadFigure::AddLoad(int spanIndex, int type, float x1, float extent, float q1, float q2) {
  CTvxDataSource* rows = m_pInfo->GetRowSource();
  if (!rows) {
    TvxMessageBoxId(true, IDS_BEAM_NO_LOAD_CASE);
    return false;
  }
  Suspend();
  rows->Add(true, TVX_FIGURE_ROW_FLAGS, GetSender());
  const int row = rows->GetCount() - 1;
  m_pInfo->SetInt(type, TVX_FIGURE_EDIT_FLAGS, GetSender(), CEnkLastKBInfo::vcKind, row);
  WriteSpan(row, spanIndex);
  WriteValue(row, CEnkLastKBInfo::vcValue1, q1);
  if (type != BEAM_LOAD_UNIFORM) WriteValue(row, CEnkLastKBInfo::vcX1, x1);
  if (type == BEAM_LOAD_TRAPEZOID) {
    WriteValue(row, CEnkLastKBInfo::vcExtent, extent);
    WriteValue(row, CEnkLastKBInfo::vcValue2, q2);
  }
  // The figure does not hear its own writes: the new row gets its symbol
  // here. The other symbols stay, as one of them may be in a drag (a uniform
  // load stretched over several spans adds a copy at each).
  CLoadFigObj* holder = Holder();
  const int objects = holder ? holder->GetDrawObjectCount() : -1;
  // Either the new row has no object yet, which adds one, or it already has one, which is
  // replaced. Any other count, including -1 without a holder, means that rows and objects are out
  // of step, and they are rebuilt.
  if (objects == row || objects == row + 1) {
    CLoadDrawObject* o = CreateLoadDrawObject(row);
    if (!o) o = new CLoadDrawObject(-1, 0, 0, 0, 0, 0, 0);
    if (objects == row)
      holder->AddDrawObject(o);
    else
      holder->ReplaceDrawObject(row, o);
    UpdateLayout();
    for (int i = 0; i < GetLoadCount(); ++i) GetLoad(i)->RefreshRect();
  } else {
    RebuildObjects();
  }
  Resume();
  return true;
}

// A new load takes the value of the first load of its type. If there is none, or its value is 0, a
// temporary record of the type supplies its initial value.
float CLoadFigure::DefaultMagnitude(int type) const {
  for (int i = 0; i < GetLoadCount(); ++i)
    if (GetLoad(i)->m_nType == type) {
      if (GetLoad(i)->m_q1 != 0) return GetLoad(i)->m_q1;
      break;
    }
  std::unique_ptr<CEnkLastKBRec> fresh;
  switch (type) {
    case BEAM_LOAD_UNIFORM: fresh.reset(new CJevnLastKBRec); break;
    case BEAM_LOAD_POINT: fresh.reset(new CPunktLastKBRec); break;
    case BEAM_LOAD_MOMENT: fresh.reset(new CMomentLastKBRec); break;
    default: fresh.reset(new CTrapesLastKBRec); break;
  }
  return fresh->GetFloatInitialValue(CEnkLastTvxRec::colValue1);
}

bool CLoadFigure::AddLoadAt(int type, float pressX, float releaseX) {
  if (!HasLoadCase()) {
    TvxMessageBoxId(true, IDS_BEAM_NO_LOAD_CASE);
    return false;
  }
  pressX = SnapX(pressX);
  if (releaseX >= 0) releaseX = SnapX(releaseX);
  // A negative releaseX stands for a click without a drag, so start and end coincide. Otherwise
  // the two are sorted, which lets the user drag in either direction.
  const float start = releaseX < 0 ? pressX : std::min(pressX, releaseX);
  const float end = releaseX < 0 ? pressX : std::max(pressX, releaseX);
  float local = 0;
  const int span = FindSpan(start, local);
  if (span < 0) return false;
  const float typed = DefaultMagnitude(type);
  float q1 = typed;
  // When the type offers no value of its own, the first load of any type lends its value, and an
  // empty load case gives 10.
  if (q1 == 0) q1 = GetLoadCount() > 0 ? GetLoad(0)->m_q1 : 10.0f;
  const float x1 = type == BEAM_LOAD_UNIFORM ? 0.0f : local;
  float extent = 0, q2 = 0;
  if (type == BEAM_LOAD_TRAPEZOID) {
    extent = end - start;
    // A click or a drag shorter than 1 gives a load from the pressed point to the end of its span:
    // at 1500 in a span of 4000 the extent is 2500.
    if (extent < 1.0f) extent = GetSpanLength(span) - x1;
    for (int i = 0; i < GetLoadCount(); ++i)
      if (GetLoad(i)->m_nType == BEAM_LOAD_TRAPEZOID) {
        q2 = GetLoad(i)->m_q2;
        break;
      }
    // With a second value different from zero, a first value of 0 is a proper triangular load, so
    // the substitute chosen above is taken back.
    if (std::fabs(q2) > 0.01f) q1 = typed;
  }
  return AddLoad(span, type, x1, extent, q1, q2);
}

void CLoadFigure::ChangeLoadType(CLoadDrawObject* object, int type) {
  if (!object || object->m_nType == type) return;
  Suspend();
  m_pInfo->SetInt(type, TVX_FIGURE_EDIT_FLAGS, GetSender(), CEnkLastKBInfo::vcKind, object->Row());
  // The rebuild removes the existing symbols, so `object` must not be used after this call.
  RebuildObjects();
  Resume();
}

void CLoadFigure::BeginDragFeedback(CTvxDrawObject* object, bool add) {
  CTvxFigure::BeginDragFeedback(object, add);
  for (CTvxDrawObject* o : m_selection)
    if (auto* load = dynamic_cast<CLoadDrawObject*>(o)) {
      load->m_fDragDistance = 0;
      // Point, moment and trapezoid loads are dragged from their own start, so that snapping
      // applies to the load's position. A uniform load has no such place within its span and
      // follows the mouse instead.
      load->m_fDragStart = load->SpanStart() + load->m_x1;
      if (load->m_nType == BEAM_LOAD_UNIFORM && m_pView) load->m_fDragStart = DeviceToFigure(m_pView->m_lastMouse).x;
      load->OnBeginDrag();
    }
}

void CLoadFigure::HandleDragFeedback(CTvxDrawObject* object, int handle, const POINT& p) {
  CTvxFigure::HandleDragFeedback(object, handle, p);
  auto* load = dynamic_cast<CTrapesLastDrawObject*>(object);
  if (!load) return;
  const float x = SnapX(DeviceToFigure(p).x);
  if (auto* uniform = dynamic_cast<CJevnLastDrawObject*>(load)) {
    // Stretching outward copies the load to each span whose middle the mouse passes.
    const int own = uniform->SpanIndex();
    float local = 0;
    const int over = FindSpan(x, local);
    const bool outward =
        (handle == 7 && own > 0 && over >= 0 && over < own) || (handle == 3 && own + 1 < GetSpanCount() && over > own);
    // Remembering the span last copied to keeps further mouse moves over it from adding another
    // load each time. With the right handle and a next span of 4000, the copy is made once the
    // mouse is more than 2000 into it.
    if (outward && over != uniform->m_nCopiedTo) {
      const bool pastMiddle = handle == 7 ? local < GetSpanLength(over) / 2 : local > GetSpanLength(over) / 2;
      if (pastMiddle) {
        const float q = uniform->m_q1;
        uniform->m_nCopiedTo = over;
        AddLoad(over, BEAM_LOAD_UNIFORM, 0, 0, q, q);
      }
    }
    return;
  }
  if (m_pExtentPane) {
    const float end = load->SpanStart() + load->m_x1 + load->m_extent;
    // The edge not being dragged stays fixed and the pane shows its distance to the mouse. For a
    // load from 1000 to 4000, the left handle at 1500 and the right one at 3500 both show 2500.
    // Nothing is written until the handle is released.
    m_pExtentPane->ShowLoadExtent(handle == 7 ? std::max(end - x, 0.0f) : std::max(x - (end - load->m_extent), 0.0f));
  }
}

void CLoadFigure::OnObjectMoved(CTvxDrawObject* object, int handle, const POINT& p) {
  CTvxFigure::OnObjectMoved(object, handle, p);
  // Comes before the checks below, so that the pane is cleared after any kind of move.
  if (m_pExtentPane) m_pExtentPane->ClearLoadExtent();
  auto* load = dynamic_cast<CTrapesLastDrawObject*>(object);
  if (!load || load->m_nType != BEAM_LOAD_TRAPEZOID || (handle != 3 && handle != 7)) return;
  // The handle's top-left: the left handle lies one handle width left of the edge.
  const float x = SnapX(DeviceToFigure({handle == 7 ? p.x + TvxHandleSize() : p.x, p.y}).x);
  Suspend();
  const int row = load->Row();
  const float start = load->SpanStart() + load->m_x1;
  // Start and end are kept before the writes, because WriteValue reloads the symbol's position and
  // the fixed edge could no longer be worked out from it.
  const float end = start + load->m_extent;
  if (handle == 7) {
    float local = 0;
    // The left edge cannot pass the right one. For a load ending at 4000, a release at 4500 counts
    // as 4000 and leaves an extent of 0.
    const int span = FindSpan(std::min(x, end), local);
    if (span >= 0) {
      WriteSpan(row, span);
      WriteValue(row, CEnkLastKBInfo::vcX1, local);
      WriteValue(row, CEnkLastKBInfo::vcExtent, std::max(end - std::min(x, end), 0.0f));
    }
  } else {
    // The right edge stops at the end of the last span, and at the load's own start when dragged
    // to the left of it.
    const float newEnd = std::min(x, GetSpanEnd(GetSpanCount() - 1));
    WriteValue(row, CEnkLastKBInfo::vcExtent, std::max(newEnd - start, 0.0f));
  }
  Resume();
}

bool CLoadFigure::CanShowProperties() { return m_pActive != nullptr; }

void CLoadFigure::ShowProperties() {
  if (!IsEditable()) return;
  auto* active = dynamic_cast<CLoadDrawObject*>(GetActiveObject());
  CTvxRecord* record = active ? active->GetRecord() : nullptr;
  if (!record) return;
  // The records, not the symbols: a write of the dialog may replace a symbol.
  std::vector<CTvxRecord*> targets;
  for (CTvxDrawObject* o : m_selection)
    if (o != active)
      if (CTvxRecord* target = o->GetRecord()) targets.push_back(target);
  // The copying step refers to local variables of this method and must therefore run before it
  // returns.
  BeamRunPropertyDialog(record, m_selection.size() > 1, [&] {
    Suspend();
    CopyProperties(record, targets);
    Resume();
  });
}

// Every target takes the first value, but positions, spans and types are left alone. A trapezoid
// also takes the extent and second value of a trapezoid source; from another type it becomes
// constant, so a point load of 12 turns 5 to 8 into 12 to 12.
void CLoadFigure::CopyProperties(CTvxRecord* source, const std::vector<CTvxRecord*>& targets) {
  const float q1 = source->GetFloat(CEnkLastTvxRec::colValue1);
  const bool trapezoid = source->GetInt(CEnkLastTvxRec::colType) == BEAM_LOAD_TRAPEZOID;
  // Written as the dialog writes, so that the symbols follow each copy.
  auto write = [](CTvxRecord* r, int column, float value) {
    r->SetFloat(value, TVX_FIGURE_EDIT_FLAGS, nullptr, column);
  };
  for (CTvxRecord* target : targets) {
    write(target, CEnkLastTvxRec::colValue1, q1);
    if (target->GetInt(CEnkLastTvxRec::colType) != BEAM_LOAD_TRAPEZOID) continue;
    if (trapezoid) {
      write(target, CEnkLastTvxRec::colExtent, source->GetFloat(CEnkLastTvxRec::colExtent));
      write(target, CEnkLastTvxRec::colValue2, source->GetFloat(CEnkLastTvxRec::colValue2));
    } else {
      write(target, CEnkLastTvxRec::colValue2, q1);
    }
  }
}

// ---------------------------------------------------------------------------
// Layout

void CLoadFigure::UpdateLayout() {
  BeamLoadLayout maxima;
  Layout(maxima, true);
}

// With recompute the maxima come from this figure's symbols and the argument is ignored. Without
// it the given maxima are used, which lets a caller impose a scale from outside. In both cases
// Compute derives the scale and bases, so the caller need not fill them in.
void CLoadFigure::Layout(const BeamLoadLayout& maxima, bool recompute) {
  BeamLoadLayout l = maxima;
  if (recompute) {
    l = BeamLoadLayout{};
    for (int i = 0; i < GetLoadCount(); ++i) {
      const CLoadDrawObject* o = GetLoad(i);
      const float a = std::fabs(o->m_q1);
      switch (o->m_nType) {
        case BEAM_LOAD_POINT: l.point = std::max(l.point, a); break;
        case BEAM_LOAD_MOMENT: l.moment = std::max(l.moment, a); break;
        case BEAM_LOAD_UNIFORM: l.uniform = std::max(l.uniform, a); break;
        case BEAM_LOAD_TRAPEZOID:
          // The difference counts because a load that changes sign is drawn from one end's height
          // to the other's: -10 to 30 needs room for 40.
          l.trapezoid = std::max({l.trapezoid, std::fabs(o->m_q1 - o->m_q2), a, std::fabs(o->m_q2)});
          break;
        default: break;
      }
    }
  }
  l.Compute();
  m_layout = l;
}

// Goes through all load cases of the run and not just the one shown, using the same measures as
// Layout. It returns the largest of the four, or 0 when there are no loads.
float CLoadFigure::GetLargestLoads(float& point, float& moment, float& uniform, float& trapezoid) const {
  point = moment = uniform = trapezoid = 0;
  CStatBjelkTvxRec* run = GetRun();
  for (int c = 0; run && run->GetLoadCases() && c < run->GetLoadCases()->GetCount(); ++c) {
    auto* loadCase = DynamicDowncast<CLastTvxRec>(run->GetLoadCases()->GetRecord(c));
    CTvxRecordList* loads = loadCase ? loadCase->GetLoads() : nullptr;
    for (int i = 0; loads && i < loads->GetCount(); ++i) {
      CTvxRecord* r = loads->GetRecord(i);
      const float q1 = r->GetFloat(CEnkLastTvxRec::colValue1), q2 = r->GetFloat(CEnkLastTvxRec::colValue2);
      switch (r->GetInt(CEnkLastTvxRec::colType)) {
        case BEAM_LOAD_POINT: point = std::max(point, std::fabs(q1)); break;
        case BEAM_LOAD_MOMENT: moment = std::max(moment, std::fabs(q1)); break;
        case BEAM_LOAD_UNIFORM: uniform = std::max(uniform, std::fabs(q1)); break;
        case BEAM_LOAD_TRAPEZOID:
          trapezoid = std::max({trapezoid, std::fabs(q1 - q2), std::fabs(q1), std::fabs(q2)});
          break;
        default: break;
      }
    }
  }
  return std::max({point, moment, uniform, trapezoid});
}

void CLoadFigure::SetWorldHeight(float h) {
  // Uses the present layout, which must be up to date when this is called. With h = 5000 and a
  // total height of 2000 the world becomes 2800 high and the placement 280, the same tenth as in
  // the constructor.
  const float world = h - 4200.0f + m_layout.totalHeight;
  SetExtent(m_extent.width, world, m_offset.x, m_offset.y);
  m_placementSize.height = 0.1f * world;
}
