/*
 * Shows a beam run as a chain of alternating support and span objects, and turns edits of that
 * chain into writes to the run record. RebuildObjects is the path from data to picture: it deletes
 * the objects, makes new ones from the node and span lists, then refills m_spans and m_supports.
 * Single-cell changes arrive through OnRecordChanged and adjust the existing objects instead.
 * Drags go the other way: SetSpanEnd and DragSupport move objects and note a pending one, which
 * CommitPendingDrag writes. Refused writes and inserted rows rebuild the objects, so pointers must
 * then be fetched again by index. BindTo must run before spans are added or lengths written.
 */
#include "beam/statics_ui/beam_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/statics/beam_layouts.h"
#include "engine/statics/beam_load_formulas.h"
#include "engine/statics/beam_model.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/list_ids.h"
#include "framework/graphics/drawing.h"
#include "framework/records/document.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "framework/shell/app.h"
#include "platform/ui/dc.h"

TVX_IMPLEMENT_DYNAMIC(CBeamDrawObject, CRectDrawObject)
TVX_IMPLEMENT_DYNAMIC(CSupportDrawObject, CTvxDrawObject)
TVX_IMPLEMENT_DYNAMIC(CNoSupportDrawObject, CSupportDrawObject)
TVX_IMPLEMENT_DYNAMIC(CSimpleSupportDrawObject, CSupportDrawObject)
TVX_IMPLEMENT_DYNAMIC(CSpringSupportDrawObject, CSupportDrawObject)
TVX_IMPLEMENT_DYNAMIC(CFixedSupportDrawObject, CSupportDrawObject)
TVX_IMPLEMENT_DYNAMIC(CColumnSupportDrawObject, CSupportDrawObject)
TVX_IMPLEMENT_DYNAMIC(CColumnUSupportDrawObject, CColumnSupportDrawObject)
TVX_IMPLEMENT_DYNAMIC(CColumnOSupportDrawObject, CColumnSupportDrawObject)
TVX_IMPLEMENT_DYNAMIC(CColumnOUSupportDrawObject, CColumnSupportDrawObject)
TVX_IMPLEMENT_DYNAMIC(CSupportFigObj, CTvxFigureObject)
TVX_IMPLEMENT_DYNAMIC(CBeamFigObj, CTvxFigureObject)
TVX_IMPLEMENT_DYNAMIC(CBeamFigure, CTvxFigure)

COLORREF BeamColour(int entry) { return HvnTableColour(entry, {}); }

namespace {

// The device rectangle of a figure rectangle, normalised.
RECT DeviceRectOf(const CTvxFigure* figure, float x1, float y1, float x2, float y2) {
  // The two corners may swap order on the way to device coordinates, so the smaller and larger
  // values are sorted out afterwards. The added 1 makes the right and bottom edges exclusive, as a
  // RECT expects, so a rectangle without extent still covers one pixel.
  const POINT a = figure->FigureToDevice({x1, y1});
  const POINT b = figure->FigureToDevice({x2, y2});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

// Text in a colour entry, transparent, with an alignment; all restored.
void BeamText(CTvxDrawing* drawing, float x, float y, const std::string& text, UINT align) {
  drawing->SetTextColor(BeamColour(BEAM_COLOUR_OTHER_TEXT), true);
  drawing->SetTextAlign(align, true);
  drawing->SetBkMode(TRANSPARENT, true);
  drawing->TextOut(x, y, text.c_str());
  drawing->RestoreBkMode();
  drawing->RestoreTextAlign();
  drawing->RestoreTextColor();
}

}  // namespace

// ---------------------------------------------------------------------------
// Draw objects

CBeamDrawObject::CBeamDrawObject(float start, float end)
    : CRectDrawObject(CTvxRect{{start, kBeamTopY}, {end, kBeamBottomY}}, 0) {}

// The far edge stays where it is, so setting one end changes the length and does not move the
// beam. DragSupport and SetSpanEnd call RefreshRect afterwards to bring the device rectangle
// along.
void CBeamDrawObject::SetStart(float x) { SetCorners({{x, GetCorners().first.y}, GetCorners().second}); }
void CBeamDrawObject::SetEnd(float x) { SetCorners({GetCorners().first, {x, GetCorners().second.y}}); }

// Figure coordinates can be mapped to the device just while a view is attached; without one m_rect
// keeps its last value.
void CBeamDrawObject::RefreshRect() {
  if (CTvxFigure* f = GetFigure(); f && f->GetView()) m_rect = DeviceRectOf(f, Start(), kBeamTopY, End(), kBeamBottomY);
}

// The record is looked up by the span's position on each call and not stored, so the answer
// follows the list after rows are inserted or removed. Null comes back while the figure is unbound
// or the object has no owner span.
CTvxRecord* CBeamDrawObject::GetRecord() const {
  auto* figure = dynamic_cast<CBeamFigure*>(GetFigure());
  auto* span = dynamic_cast<CBeamFigObj*>(m_pOwner);
  if (!figure || !span || !figure->GetSpanInfo() || !figure->GetSpanInfo()->GetRowSource()) return nullptr;
  return figure->GetSpanInfo()->GetRowSource()->GetRecord(span->SpanIndex());
}

CSupportDrawObject::CSupportDrawObject(float x, float width, float height, int colour)
    : CTvxDrawObject(TVX_DRAW_SELECTABLE | TVX_DRAW_MOVE_LEFT | TVX_DRAW_MOVE_RIGHT, 0),
      m_x(x),
      m_width(width),
      m_height(height),
      m_nColour(colour) {}

CSupportFigObj* CSupportDrawObject::Support() const { return dynamic_cast<CSupportFigObj*>(m_pOwner); }

// Works like the span's lookup, but through the support info, with the support's position in the
// chain as the row.
CTvxRecord* CSupportDrawObject::GetRecord() const {
  auto* figure = dynamic_cast<CBeamFigure*>(GetFigure());
  CSupportFigObj* support = Support();
  if (!figure || !support || !figure->GetSupportInfo() || !figure->GetSupportInfo()->GetRowSource()) return nullptr;
  return figure->GetSupportInfo()->GetRowSource()->GetRecord(support->SupportIndex());
}

// The frame shared by the support kinds: it sets up mapping, origin and brush, lets the subclass
// draw in DrawSymbol, then restores in reverse order. A DrawSymbol that selects something of its
// own must restore it before returning, or the restores here no longer match.
void CSupportDrawObject::DrawShape(CTvxDrawing* drawing) {
  if (!drawing) return;
  drawing->SetMapMode(1, true);
  drawing->SetViewportOrg(0, 0, true);
  drawing->SelectSolidBrush(BeamColour(m_nColour), true);
  DrawSymbol(drawing);
  drawing->RestoreBrush();
  drawing->RestoreViewportOrg();
  drawing->RestoreMapMode();
}

// The default box hangs below the support point: centred on m_x, with m_y as its top edge. Kinds
// that are drawn outside this box override it, because RefreshRect derives the device rectangle
// from it.
CTvxRect CSupportDrawObject::SymbolBounds() const {
  return {{m_x - m_width / 2, m_y - m_height}, {m_x + m_width / 2, m_y}};
}

void CSupportDrawObject::RefreshRect() {
  CTvxFigure* f = GetFigure();
  if (!f || !f->GetView()) return;
  const CTvxRect b = SymbolBounds();
  m_rect = DeviceRectOf(f, b.first.x, b.first.y, b.second.x, b.second.y);
}

void CNoSupportDrawObject::DrawSymbol(CTvxDrawing*) {
  // A free end has nothing to show: its symbol is only a hit area (the
  // bounds), and a rectangle, even without a pen, would be filled with the
  // symbol's brush.
}

void CSimpleSupportDrawObject::DrawSymbol(CTvxDrawing* drawing) {
  // The tip touches the support point and the base lies m_height below it.
  const CTvxPoint triangle[3] = {{m_x, m_y}, {m_x - m_width / 2, m_y - m_height}, {m_x + m_width / 2, m_y - m_height}};
  drawing->Polygon(triangle, 3);
}

void CSpringSupportDrawObject::DrawSymbol(CTvxDrawing* drawing) {
  // A short lead, three teeth, a short lead, then the ground line.
  constexpr int kTeeth = 3;
  // The two leads and three teeth add up to the full height. With m_height 400 the lead is 50 and
  // a tooth 100: the line leaves the first lead at m_y - 50, the teeth end at m_y - 350, and the
  // last lead reaches the ground line at m_y - 400.
  const float lead = m_height / 8, tooth = (m_height - 2 * lead) / kTeeth, half = m_width / 4;
  drawing->MoveTo(m_x, m_y);
  float y = m_y - lead;
  drawing->LineTo(m_x, y);
  for (int i = 0; i < kTeeth; ++i) {
    drawing->LineTo(m_x - half, y - tooth / 4);
    drawing->LineTo(m_x + half, y - 3 * tooth / 4);
    y -= tooth;
    drawing->LineTo(m_x, y);
  }
  drawing->LineTo(m_x, m_y - m_height);
  drawing->MoveTo(m_x - m_width / 2, m_y - m_height);
  drawing->LineTo(m_x + m_width / 2, m_y - m_height);
}

CTvxRect CFixedSupportDrawObject::SymbolBounds() const {
  // The symbol lies on one side of the support point, away from the beam for an end support, so
  // the centred default box would miss half of it. A symbol without an owner is treated as lying
  // to the right.
  const float outer = Support() && Support()->SupportIndex() == 0 ? m_x - m_width : m_x + m_width;
  return {{std::min(outer, m_x), m_y - 150}, {std::max(outer, m_x), m_y + 300}};
}

void CFixedSupportDrawObject::DrawSymbol(CTvxDrawing* drawing) {
  drawing->MoveTo(m_x, m_y - 150);
  drawing->LineTo(m_x, m_y + 300);
  // The hatch on the outer side: left of the first support, right of the others.
  const float e = Support() && Support()->SupportIndex() == 0 ? m_x - m_width : m_x + m_width;
  for (int i = 0; i < 5; ++i) {
    // Five parallel strokes, 75 apart, each rising 75 towards the wall line. The first ends at m_y
    // + 262.5 and the last starts at m_y - 112.5, so all stay inside the 150 below and 300 above
    // given by SymbolBounds.
    const float t = m_y + 262.5f - 75.0f * static_cast<float>(i);
    drawing->MoveTo(e, t - 75);
    drawing->LineTo(m_x, t);
  }
}

std::vector<CTvxPoint> CColumnSupportDrawObject::BelowPolygon() const {
  if (!m_bBelow) return {};
  const CSupportFigObj* s = Support();
  const bool left = s && s->m_pLeft, right = s && s->m_pRight;
  // Offsets that raise half of the column's top edge: a for the right half, b for the left. They
  // are used when a column also stands above. At the last support a is 75, at the first b is 75,
  // so the lower column reaches up beside the beam end to meet the upper one.
  float a = 0, b = 0;
  if (m_bAbove) {
    if (left)
      a = 75;
    else if (right)
      b = 75;
  }
  const float x = m_x, y = m_y, w = m_width, h = m_height;
  // With a and b both 0 the points at the support coincide and the outline is a plain rectangle,
  // m_width wide and m_height deep.
  return {{x, y},    {x, y + a}, {x + w / 2, y + a}, {x + w / 2, y - h}, {x - w / 2, y - h}, {x - w / 2, y + b},
          {x, y + b}};
}

std::vector<CTvxPoint> CColumnSupportDrawObject::AbovePolygon() const {
  if (!m_bAbove) return {};
  const CSupportFigObj* s = Support();
  const bool left = s && s->m_pLeft, right = s && s->m_pRight;
  const float L = left ? 150.0f : 0.0f, R = right ? 150.0f : 0.0f;
  // e is the height of the left half's lower edge and l that of the right half. A side with a span
  // starts 150 up. A side without one takes the other side's height, or half of it when a column
  // stands below: at the last support e is 150 and l is 75, which matches the 75 that BelowPolygon
  // raises its right half.
  float e = L, l = R;
  if (!left) e = m_bBelow ? R / 2 : R;
  if (!right) l = m_bBelow ? e / 2 : e;
  const float x = m_x, y = m_y, w = m_width, h = m_height;
  // The column height counts from the higher of the two lower edges, so the stepped shape keeps
  // the full m_height above its step.
  const float g = y + h + std::max(e, l);
  return {{x, y + l}, {x + w / 2, y + l}, {x + w / 2, g}, {x - w / 2, g}, {x - w / 2, y + e}, {x, y + e}};
}

CTvxRect CColumnSupportDrawObject::SymbolBounds() const {
  // Starts as a flat line at m_y and grows in y with the points of both polygons. The x range
  // needs no check, since both polygons stay within half a width of m_x.
  CTvxRect r{{m_x - m_width / 2, m_y}, {m_x + m_width / 2, m_y}};
  for (const auto& polygon : {BelowPolygon(), AbovePolygon()})
    for (const CTvxPoint& p : polygon) {
      r.first.y = std::min(r.first.y, p.y);
      r.second.y = std::max(r.second.y, p.y);
    }
  return r;
}

void CColumnSupportDrawObject::DrawSymbol(CTvxDrawing* drawing) {
  // A column kind without a part below or above gives an empty polygon for it, which is skipped.
  for (const auto& polygon : {BelowPolygon(), AbovePolygon()})
    if (!polygon.empty()) drawing->Polygon(polygon.data(), static_cast<int>(polygon.size()));
}

// ---------------------------------------------------------------------------
// Figure objects

CSupportFigObj::CSupportFigObj(float x, int type, float scale) : m_x(x), m_nType(type), m_fScale(scale) {
  // The symbol must stay the first draw object, because SetType replaces the one at index 0.
  AddDrawObject(MakeSymbol());
}

CSupportDrawObject* CSupportFigObj::MakeSymbol() const {
  // A type without a case of its own is shown as a simple support, so a symbol is made for unknown
  // values too.
  switch (m_nType) {
    case BEAM_SUPPORT_CANTILEVER: return new CNoSupportDrawObject(m_x, m_fScale);
    case BEAM_SUPPORT_SPRING: return new CSpringSupportDrawObject(m_x, m_fScale);
    case BEAM_SUPPORT_CLAMPED: return new CFixedSupportDrawObject(m_x, m_fScale);
    case BEAM_SUPPORT_COLUMN_BELOW: return new CColumnUSupportDrawObject(m_x, m_fScale);
    case BEAM_SUPPORT_COLUMN_ABOVE: return new CColumnOSupportDrawObject(m_x, m_fScale);
    case BEAM_SUPPORT_COLUMNS: return new CColumnOUSupportDrawObject(m_x, m_fScale);
    default: return new CSimpleSupportDrawObject(m_x, m_fScale);
  }
}

void CSupportFigObj::SetType(int type) {
  // An unchanged type leaves the symbol object in place. Otherwise a new symbol takes its place,
  // and pointers to the old one must not be used after this call.
  if (type == m_nType) return;
  m_nType = type;
  ReplaceDrawObject(0, MakeSymbol());
  Symbol()->RefreshRect();
}

void CSupportFigObj::MoveToX(float x) {
  // The position is held both here and in the symbol, and the two must change together. The
  // neighbouring spans are not touched; the caller moves their ends.
  m_x = x;
  Symbol()->m_x = x;
  Symbol()->RefreshRect();
}

int CSupportFigObj::SupportIndex() const {
  // Counts the supports that come before this one in the figure's object list. RebuildObjects adds
  // them in node order, so the result is also the row in the node list. An object that is not in a
  // figure gives -1.
  int index = 0;
  for (int i = 0; m_pFigure && i < m_pFigure->GetObjectCount(); ++i) {
    CTvxFigureObject* o = m_pFigure->GetFigureObject(i);
    if (o == this) return index;
    if (dynamic_cast<CSupportFigObj*>(o)) ++index;
  }
  return -1;
}

CBeamFigObj::CBeamFigObj(float start, float length, int sectionKind) : m_nSectionKind(sectionKind) {
  // The span's extent lives in the rectangle's corners, so later edits move the rectangle.
  AddDrawObject(new CBeamDrawObject(start, start + length));
}

int CBeamFigObj::SpanIndex() const {
  // Counts as SupportIndex does, but over spans, so supports in between do not disturb the number.
  // The result is the row in the span list, or -1 outside a figure.
  int index = 0;
  for (int i = 0; m_pFigure && i < m_pFigure->GetObjectCount(); ++i) {
    CTvxFigureObject* o = m_pFigure->GetFigureObject(i);
    if (o == this) return index;
    if (dynamic_cast<CBeamFigObj*>(o)) ++index;
  }
  return -1;
}

void CBeamFigObj::Draw(CTvxDrawing* drawing) {
  auto* figure = dynamic_cast<CBeamFigure*>(m_pFigure);
  if (!drawing || !figure) return;
  const float s = figure->GetSymbolScale();
  const float mid = (Start() + End()) / 2;
  // When this is null, texts are drawn without a test for room; otherwise each text is drawn where
  // Place accepts it.
  CBeamFigureLabels* labels = figure->LabelsBeingPlaced();
  // The beam and its number.
  drawing->SelectSolidBrush(BeamColour(BEAM_COLOUR_SPAN), true);
  Rect()->Draw(drawing);
  drawing->RestoreBrush();
  const std::string number = "(" + std::to_string(SpanIndex() + 1) + ")";
  if (!labels || labels->Place(drawing, mid, kBeamTopY, number, TA_BOTTOM | TA_CENTER))
    BeamText(drawing, mid, kBeamTopY, number, TA_BOTTOM | TA_CENTER);
  // The cross-section symbol and name.
  drawing->SelectSolidBrush(BeamColour(BEAM_COLOUR_SPAN), true);
  DrawSectionSymbol(drawing, s);
  drawing->RestoreBrush();
  // The dimension line.
  drawing->SelectPen(PS_SOLID, 0, BeamColour(BEAM_COLOUR_DIMENSION_LINES), true);
  drawing->SetTextColor(BeamColour(BEAM_COLOUR_DIMENSION_TEXT), true);
  // The length over the line (flag 1) where it has room beside the lengths
  // before it.
  int dimensionFlags = 35;
  char length[64];
  // This text serves to test the room; the dimension line gets the length as a number. When there
  // is no room, clearing bit 1 turns the flags from 35 into 34 and the line is drawn without its
  // length over it.
  std::snprintf(length, sizeof length, "%.0f", static_cast<double>(Length()));
  if (labels && !labels->Place(drawing, mid, -1050, length, TA_BOTTOM | TA_CENTER)) dimensionFlags &= ~1;
  drawing->DimensionLine(Start(), -1050, End(), -1050, Length(), nullptr, dimensionFlags);
  drawing->RestoreTextColor();
  drawing->RestorePen();
}

void CBeamFigObj::DrawSectionSymbol(CTvxDrawing* drawing, float s) {
  auto* figure = dynamic_cast<CBeamFigure*>(m_pFigure);
  CBeamFigureLabels* labels = figure ? figure->LabelsBeingPlaced() : nullptr;
  // The symbol is centred 250 scaled units left of mid-span, and u is the distance from that
  // centre to where the name starts off screen. For a span from 0 to 4000 at scale 1, x0 is 1750
  // and the name starts at 1875, or at 2000 for kind 0, whose text is wider.
  const float x0 = (Start() + End()) / 2 - 250 * s;
  float u = 125 * s;
  switch (m_nSectionKind) {
    case 0:
      if (!labels || labels->Place(drawing, x0, -350, "AI", TA_TOP | TA_CENTER))
        BeamText(drawing, x0, -350, "AI", TA_TOP | TA_CENTER);
      u = 250 * s;
      break;
    case 3: drawing->Rectangle(x0 - 125 * s, -350, x0 + 125 * s, -475); break;
    case 5:
      drawing->Rectangle(x0 - 62.5f * s, -350, x0 + 62.5f * s, -600);
      u = 62.5f * s;
      break;
    case 6: {
      const CTvxPoint t[8] = {{x0 - 125 * s, -350},      {x0 + 125 * s, -350},   {x0 + 125 * s, -412.5f},
                              {x0 + 62.5f * s, -412.5f}, {x0 + 62.5f * s, -600}, {x0 - 62.5f * s, -600},
                              {x0 - 62.5f * s, -412.5f}, {x0 - 125 * s, -412.5f}};
      drawing->Polygon(t, 8);
      break;
    }
    case 7: {
      const CTvxPoint p[4] = {
          {x0 + 125, -350}, {x0 + 125 * s, -350 - 62.5f * s}, {x0 - 125, -600}, {x0 - 125 * s, -350 - 62.5f * s}};
      drawing->Polygon(p, 4);
      break;
    }
    default: break;
  }
  std::string name;
  // No name is drawn while the figure is unbound or the span has no section name; the symbol above
  // is already drawn by then.
  if (!figure || !figure->GetSpanInfo() ||
      !figure->GetSpanInfo()->GetString(name, CStavKBInfo::vcSectionName, SpanIndex()) || name.empty())
    return;
  CDC* dc = drawing->IsDeviceDrawing() ? drawing->GetDC() : nullptr;
  // Without a device context the name goes right beside the symbol in figure units and is left out
  // if it finds no room.
  if (!dc) {
    if (!labels || labels->Place(drawing, x0 + u, -350, name, TA_TOP | TA_LEFT))
      BeamText(drawing, x0 + u, -350, name, TA_TOP | TA_LEFT);
    return;
  }
  // On screen the text keeps its size in pixels however far the beam is
  // zoomed out: below the beam it would run into the span length, so the
  // name goes above the beam after the span number, cut to the span.
  const int numberEnd = drawing->WorldToDeviceX((Start() + End()) / 2) +
                        dc->GetTextExtent("(" + std::to_string(SpanIndex() + 1) + ")").cx / 2 + 6;
  // The room runs from 6 pixels after the span number to 4 pixels before the span's end. With the
  // middle at 200, a number 20 wide and the end at 400, numberEnd is 216 and room is 180. On a
  // very short span room can be negative, which cuts the name away completely.
  const int room = drawing->WorldToDeviceX(End()) - 4 - numberEnd;
  // Characters are taken off whole (a UTF-8 sequence at a time).
  const auto dropLast = [](std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // The loop has removed the continuation bytes, so this takes the lead byte, or the single byte
    // of an ASCII character.
    if (!text.empty()) text.pop_back();
  };
  std::string shown = name;
  while (!shown.empty() && dc->GetTextExtent(shown).cx > room) dropLast(shown);
  if (shown.size() < name.size()) {
    // Room for the two dots; a name cut to fewer than three characters shows none.
    dropLast(shown);
    dropLast(shown);
    // If "ABCDEFG" fits only as "ABCDEF", two more characters go and "ABCD.." is shown. If it fits
    // only as "ABCD", just "AB" would be left, so nothing is shown.
    shown = shown.size() >= 3 ? shown + ".." : std::string();
  }
  if (!shown.empty()) BeamText(drawing, drawing->DeviceToWorldX(numberEnd), kBeamTopY, shown, TA_BOTTOM | TA_LEFT);
}

// ---------------------------------------------------------------------------
// CBeamFigure: binding

CBeamFigure::CBeamFigure(float deviceWidth, float worldWidth, float offsetX, bool scaleSymbols)
    : m_bScaleSymbols(scaleSymbols) {
  // Height and vertical offset are the same for every beam figure; callers choose the widths and
  // the horizontal offset.
  SetPlacement(0, 0, deviceWidth, kDeviceHeight);
  SetExtent(worldWidth, kWorldHeight, offsetX, kOffsetY);
}

CBeamFigure::~CBeamFigure() {
  // Set before the objects go, so that code running during their deletion can tell that the figure
  // is on its way out.
  m_bDestroying = true;
  DeleteAllObjects();
  // The figure owns the three infos made in BindTo. They are detached from their sources before
  // deletion, so that no source is left pointing at a deleted info. They are null if the figure
  // was never bound. The run itself is not deleted here.
  for (CTvxSpreadInfo* info : {m_pSupportInfo, m_pSpanInfo, m_pSectionInfo}) {
    if (!info) continue;
    info->DetachAll();
    delete info;
  }
}

CStatBjelkTvxRec* CBeamFigure::GetRun() const {
  // A run given to BindTo wins; before that the document's root record is tried, and null comes
  // back if there is no document.
  if (m_pRun) return m_pRun;
  CTvxDocument* doc = GetDocument();
  return doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

void CBeamFigure::BindData() { BindTo(GetRun()); }

void CBeamFigure::BindTo(CStatBjelkTvxRec* run) {
  // A set m_pSupportInfo marks the figure as bound, so a second call does not replace the infos
  // and leak the first ones. A null run leaves the figure unbound, and binding can be tried again
  // later.
  if (!run || m_pSupportInfo) return;
  m_pRun = run;
  auto* supports = new CKnuteOpplVKBInfo;
  supports->AttachSource(run);
  auto* spans = new CStavKBInfo;
  spans->AttachSource(run);
  auto* sections = new CTvxSpreadInfo;
  sections->AttachSource(run->GetGeometries());
  sections->SetMainSource(run->GetGeometries());
  sections->SetColumn(0, 0);
  // The Attach methods give destinations to columns that GetColumn finds, so sources and columns
  // must be set up before them.
  AttachSupportInfo(supports);
  AttachSpanInfo(spans);
  AttachSectionInfo(sections);
  ComputeSymbolScale();
}

// The kind is the column number, or -1 for the info as a whole. OnRecordChanged uses it to tell
// which value has changed.
CTvxFigDestination* CBeamFigure::Destination(int kind) { return new CTvxFigDestination(this, kind); }

void CBeamFigure::AttachSupportInfo(CTvxSpreadInfo* info) {
  m_pSupportInfo = info;
  // The support info is the one that is also passed on to the base class; the span and section
  // infos are kept in this figure's own fields.
  CTvxFigure::AttachSpreadInfo(info);
  if (!info) return;
  info->SetOwnDestination(Destination(-1));
  for (int column : {1, 4, 5, 6, 7, 8})
    if (info->GetColumn(column)) info->SetColumnDestination(column, Destination(column));
}

void CBeamFigure::AttachSpanInfo(CTvxSpreadInfo* info) {
  m_pSpanInfo = info;
  if (!info) return;
  info->SetOwnDestination(Destination(-1));
  for (int column = 0; column <= 5; ++column)
    if (info->GetColumn(column)) info->SetColumnDestination(column, Destination(column));
}

void CBeamFigure::AttachSectionInfo(CTvxSpreadInfo* info) {
  m_pSectionInfo = info;
  if (!info) return;
  info->SetOwnDestination(Destination(-1));
  if (info->GetColumn(0)) info->SetColumnDestination(0, Destination(0));
}

void CBeamFigure::ComputeSymbolScale() {
  // Without scaling the symbols keep factor 1. With it the factor is the total length divided by
  // 10000, so a run of 20000 gives 2 and symbols keep their proportion to the beam. The lengths
  // are read from the data, because this also runs before the span objects exist.
  m_fSymbolScale = 1.0f;
  if (!m_bScaleSymbols) return;
  float total = 0;
  if (CStatBjelkTvxRec* run = GetRun(); run && run->GetSpans())
    for (int i = 0; i < run->GetSpans()->GetCount(); ++i) total += run->GetSpans()->GetRecord(i)->GetFloat(2);
  m_fSymbolScale = total * 0.0001f;
}

// A figure without a view counts as editable; with one, the view's option bit decides.
bool CBeamFigure::IsEditable() const { return !m_pView || (m_pView->m_nOptions & BEAM_VIEW_BEAM_EDITABLE); }

// ---------------------------------------------------------------------------
// Building

CBeamFigObj* CBeamFigure::GetSpan(int index) const {
  // Out-of-range indices give null, so a -1 from SpanIndex or IndexOf can be passed straight in.
  // GetSupport keeps the same rule.
  return index >= 0 && index < GetSpanCount() ? m_spans[static_cast<size_t>(index)] : nullptr;
}

CSupportFigObj* CBeamFigure::GetSupport(int index) const {
  return index >= 0 && index < GetSupportCount() ? m_supports[static_cast<size_t>(index)] : nullptr;
}

// The chain starts at 0, so the end of the last span is the total length.
float CBeamFigure::GetTotalLength() const { return m_spans.empty() ? 0.0f : m_spans.back()->End(); }

void CBeamFigure::RebuildLinks() {
  // Both vectors hold plain pointers to objects in the figure's list, in chain order. They must be
  // refilled whenever that list changes, or they point at deleted objects.
  m_spans.clear();
  m_supports.clear();
  for (int i = 0; i < GetObjectCount(); ++i) {
    CTvxFigureObject* o = GetFigureObject(i);
    if (auto* s = dynamic_cast<CSupportFigObj*>(o))
      m_supports.push_back(s);
    else if (auto* b = dynamic_cast<CBeamFigObj*>(o))
      m_spans.push_back(b);
  }
}

void CBeamFigure::RefreshRects() {
  if (!m_pView) return;
  for (CBeamFigObj* b : m_spans) b->Rect()->RefreshRect();
  for (CSupportFigObj* s : m_supports) s->Symbol()->RefreshRect();
}

void CBeamFigure::RebuildObjects() {
  CStatBjelkTvxRec* run = GetRun();
  if (!run || !run->GetSpans() || !run->GetNodes()) return;
  const int n = run->GetSpans()->GetCount();
  const int m = run->GetNodes()->GetCount();
  if (m == 0 && n == 0) {
    DeleteAllObjects();
    RebuildLinks();
    return;
  }
  // A chain being changed is not whole yet: keep what is shown.
  if (m != n + 1) return;
  // The pending pointers refer to objects that are about to be deleted; a commit after this must
  // not follow them.
  m_pPendingSpan = nullptr;
  m_pPendingSupport = nullptr;
  DeleteAllObjects();
  // Must come before the supports are made, since each symbol takes its scale when it is
  // constructed.
  ComputeSymbolScale();
  auto nodeType = [&](int i) { return run->GetNodes()->GetRecord(i)->GetInt(CKnuteOpplKBElem::colType); };
  // The first support stands at 0 and has no left span. Each round of the loop then adds a span
  // and the support at its right end and links them both ways. Lengths 4000 and 5000 give supports
  // at 0, 4000 and 9000.
  auto* left = new CSupportFigObj(0.0f, nodeType(0), m_fSymbolScale);
  AddFigureObject(left);
  float x = 0;
  for (int i = 0; i < n; ++i) {
    auto* spanRecord = DynamicDowncast<CStavTvxElem>(run->GetSpans()->GetRecord(i));
    // A row that is not a member record still gets a span object, with length 0, so object indices
    // stay equal to row numbers.
    const float length = spanRecord ? spanRecord->GetFloat(2) : 0.0f;
    auto* span = new CBeamFigObj(x, length, spanRecord ? run->GetMemberSectionKind(spanRecord) : 0);
    AddFigureObject(span);
    span->m_pLeft = left;
    left->m_pRight = span;
    x += length;
    auto* right = new CSupportFigObj(x, nodeType(i + 1), m_fSymbolScale);
    AddFigureObject(right);
    span->m_pRight = right;
    right->m_pLeft = span;
    left = right;
    ExtendBounds(0, x, kBeamBottomY, kBeamTopY, false);
  }
  // RefreshRects walks the two vectors, so they have to be filled first.
  RebuildLinks();
  RefreshRects();
  // The old objects are gone, so the views are told to drop what they derived from them.
  if (CTvxDocument* doc = GetDocument()) doc->SendToViews(BEAM_HINT_GEOMETRY_REBUILT, 0, 0);
}

// ---------------------------------------------------------------------------
// Changes from the data

void CBeamFigure::Suspend() {
  // Begins a view update that Resume ends. The two must be paired on every way out of a method,
  // which is why checks that return early come before Suspend.
  if (m_pView) m_pView->BeginUpdate();
}

void CBeamFigure::Resume() {
  if (m_pView) m_pView->EndUpdate();
}

void CBeamFigure::RebuildLoads() {
  if (m_pLoadFigure) m_pLoadFigure->RebuildObjects();
}

void CBeamFigure::OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) {
  CStatBjelkTvxRec* run = GetRun();
  // Changes that this figure made itself are skipped, since the objects already show them.
  if (!destination || destination == GetSender() || !cell.m_pRecord) return;
  // While the run updates its chain, spans and supports may not match; a single cell must not be
  // applied to objects in that state.
  if (run && run->IsUpdatingChain()) return;
  const int kind = destination->m_nKind;
  // Tells SetSpanEnd and DragSupport that the move comes from the data, so it is not noted as a
  // drag to be written back later.
  m_bApplying = true;
  Suspend();
  if (auto* spanRecord = DynamicDowncast<CStavTvxElem>(cell.m_pRecord)) {
    CBeamFigObj* span = GetSpan(run ? run->GetSpans()->IndexOf(spanRecord) : -1);
    if (span && kind == 0) {
      // The end moves by the difference between the new and the shown length. For a span from 4000
      // to 9000 and a new length of 6000 the end becomes 10000, and the spans behind it shift by
      // 1000. Passing false keeps the value from being written again.
      SetSpanEnd(span, span->End() + (cell.GetFloat() - span->Length()), false);
      RebuildLoads();
      if (CTvxDocument* doc = GetDocument()) doc->SendToViews(BEAM_HINT_GEOMETRY_REBUILT, 0, 0);
    } else if (span && (kind == 1 || kind == 2)) {
      // The kind is derived again from the record, and the next Draw uses it.
      span->m_nSectionKind = run->GetMemberSectionKind(spanRecord);
    }
  } else if (auto* node = DynamicDowncast<CKnuteOpplKBElem>(cell.m_pRecord)) {
    CSupportFigObj* support = GetSupport(run ? run->GetNodes()->IndexOf(node) : -1);
    if (support && kind == 1) support->SetType(node->GetInt(CKnuteOpplKBElem::colType));
  }
  Resume();
  m_bApplying = false;
}

void CBeamFigure::OnListChanged(CTvxRecordRow&) {
  // If the notice comes while supports and spans do not pair up, RebuildObjects leaves the objects
  // as they are, and a later notice brings the figure up to date.
  Suspend();
  RebuildObjects();
  RebuildLoads();
  Resume();
}

void CBeamFigure::OnListReset(CTvxRecordRange&) {
  // The run record keeps spans and supports paired: the figure follows once
  // both lists are whole again.
  Suspend();
  RebuildObjects();
  RebuildLoads();
  Resume();
}

// ---------------------------------------------------------------------------
// Positions

int CBeamFigure::BeamPosition(float beamX, float& spanX) const {
  // Returns 1 inside a span and 0 outside. Before the beam spanX is beamX itself; behind it, the
  // distance past the end. Both ends count as inside, so at an inner support the left span wins:
  // with spans 0 to 4000 and 4000 to 9000, position 4000 gives spanX 4000, and 9500 gives 500 with
  // result 0.
  spanX = beamX;
  if (beamX < 0 || m_spans.empty()) return 0;
  for (const CBeamFigObj* span : m_spans)
    if (beamX >= span->Start() && beamX <= span->End()) {
      spanX = beamX - span->Start();
      return 1;
    }
  spanX = beamX - GetTotalLength();
  return 0;
}

int CBeamFigure::DeviceToBeamPosition(const POINT& p, float& beamX, float& spanX) const {
  CTvxPoint f = DeviceToFigure(p);
  // Snapped before it is read, so beamX and spanX both come from the snapped point.
  if (m_pView) m_pView->SnapPoint(f);
  beamX = f.x;
  return BeamPosition(beamX, spanX);
}

// ---------------------------------------------------------------------------
// Edits

bool CBeamFigure::WriteSpanLength(CBeamFigObj* span) {
  const int index = span->SpanIndex();
  if (!m_pSpanInfo || index < 0) return false;
  if (EditValue(m_pSpanInfo, index, CStavKBInfo::vcLength, span->Length(), 0)) return true;
  // Refused: show the data as it is.
  RebuildObjects();
  return false;
}

void CBeamFigure::ShiftFrom(int firstSpan, float dx) {
  for (int i = firstSpan; i < GetSpanCount(); ++i) {
    // Moves each span from firstSpan on together with its right support, so lengths stay the same.
    // The support left of firstSpan is left to the caller. An index past the last span does
    // nothing.
    CBeamFigObj* span = m_spans[static_cast<size_t>(i)];
    span->Rect()->SetCorners({{span->Start() + dx, kBeamTopY}, {span->End() + dx, kBeamBottomY}});
    span->Rect()->RefreshRect();
    if (span->m_pRight) span->m_pRight->MoveToX(span->m_pRight->m_x + dx);
  }
}

void CBeamFigure::SetSpanEnd(CBeamFigObj* span, float endX, bool write) {
  // An end before the start is ignored, so a length cannot become negative.
  if (!span || endX < span->Start()) return;
  // The following part of the beam moves along, unlike in DragSupport. With spans 0 to 4000 and
  // 4000 to 9000, moving the first end to 4500 puts the second at 4500 to 9500.
  const float dx = endX - span->End();
  span->Rect()->SetEnd(endX);
  span->Rect()->RefreshRect();
  if (span->m_pRight) span->m_pRight->MoveToX(span->m_pRight->m_x + dx);
  ShiftFrom(span->SpanIndex() + 1, dx);
  if (m_pView) m_pView->InvalidateAll(false);
  // The write comes last because it can rebuild the objects. Without it, a move by the user is
  // kept as pending for CommitPendingDrag.
  if (write)
    WriteSpanLength(span);
  else if (!m_bApplying)
    m_pPendingSpan = span;
}

bool CBeamFigure::DragSupport(CSupportFigObj* support, float x) {
  if (!support) return false;
  // The support must stay strictly between the far ends of its neighbours, so neither span can
  // shrink to nothing. The last support has no span behind it and gets a very large upper limit.
  const float low = support->m_pLeft ? support->m_pLeft->Start() : 0.0f;
  const float high = support->m_pRight ? support->m_pRight->End() : 9999999.0f;
  if (!(x > low && x < high)) return false;
  // Here one neighbour grows by what the other loses, and the rest of the beam stays put. Moving a
  // support from 4000 to 4500 between 0 and 9000 turns lengths 4000 and 5000 into 4500 and 4500.
  support->MoveToX(x);
  if (support->m_pLeft) {
    support->m_pLeft->Rect()->SetEnd(x);
    support->m_pLeft->Rect()->RefreshRect();
  }
  if (support->m_pRight) {
    support->m_pRight->Rect()->SetStart(x);
    support->m_pRight->Rect()->RefreshRect();
  }
  if (m_pView) m_pView->InvalidateAll(false);
  if (!m_bApplying) m_pPendingSupport = support;
  return true;
}

void CBeamFigure::CommitPendingDrag() {
  // The pointers are taken over and cleared first, since the writes below can rebuild the objects,
  // and a second commit must find nothing to do.
  CBeamFigObj* span = m_pPendingSpan;
  CSupportFigObj* support = m_pPendingSupport;
  m_pPendingSpan = nullptr;
  m_pPendingSupport = nullptr;
  if (span) {
    WriteSpanLength(span);
  } else if (support) {
    // The right span is found by index: writing the left one may rebuild the objects.
    const int right = support->m_pRight ? support->m_pRight->SpanIndex() : -1;
    // Saved before the left write, because a rebuild would bring back the old right length from
    // the data.
    const float rightLength = support->m_pRight ? support->m_pRight->Length() : 0.0f;
    // After a refusal the figure shows the data again, and writing the right length alone would
    // change the total.
    if (support->m_pLeft && !WriteSpanLength(support->m_pLeft)) return;
    if (CBeamFigObj* r = GetSpan(right)) {
      // Restores the dragged length if the objects were rebuilt. With a dragged length of 4500 and
      // a rebuilt span from 4500 to 9500, the start becomes 5000. Without a rebuild the start does
      // not change.
      r->Rect()->SetStart(r->End() - rightLength);
      WriteSpanLength(r);
    }
  }
}

bool CBeamFigure::CanSetSupportType(CSupportFigObj* support, int type) const {
  // A free or clamped end makes sense just where the beam ends, so these two types are accepted
  // for the first and the last support. Other types fit anywhere.
  if (type != BEAM_SUPPORT_CANTILEVER && type != BEAM_SUPPORT_CLAMPED) return true;
  const int index = support ? support->SupportIndex() : -1;
  return index == 0 || index == GetSupportCount() - 1;
}

bool CBeamFigure::SetSupportType(CSupportFigObj* support, int type, bool write) {
  if (!support) return false;
  if (write && !CanSetSupportType(support, type)) {
    TvxMessageBoxId(true, IDS_BEAM_END_TYPE_REFUSED);
    return false;
  }
  // Replaces the symbol but not the support object, so support is still valid for the write below.
  // With write false this changes the picture alone and skips the end check.
  support->SetType(type);
  if (write && m_pSupportInfo) {
    // Passing the figure's own sender lets OnRecordChanged recognise this write and ignore it. A
    // refused write is undone by rebuilding from the data.
    if (!m_pSupportInfo->SetInt(type, TVX_FIGURE_EDIT_FLAGS, GetSender(), CKnuteOpplVKBInfo::vcType,
                                support->SupportIndex())) {
      RebuildObjects();
      return false;
    }
  }
  if (m_pView) m_pView->InvalidateAll(false);
  return true;
}

void CBeamFigure::SetSpanSectionKind(CBeamFigObj* span, int kind, bool write) {
  if (!span) return;
  span->m_nSectionKind = kind;
  // The write takes the figure's sender too, so the change is not applied a second time.
  if (write && m_pSpanInfo)
    m_pSpanInfo->SetInt(kind, TVX_FIGURE_EDIT_FLAGS, GetSender(), CStavKBInfo::vcSectionType, span->SpanIndex());
}

void CBeamFigure::AssignDefaultSection(int spanIndex) {
  if (CStatBjelkTvxRec* run = GetRun()) run->ApplyDefaultSection(spanIndex);
}

bool CBeamFigure::CanAddSpan(float x, int type) {
  // With no more than one support there is no span yet, and either end may take any type.
  if (GetSupportCount() <= 1) return true;
  const bool endType = type == BEAM_SUPPORT_CANTILEVER || type == BEAM_SUPPORT_CLAMPED;
  CSupportFigObj* last = m_supports.back();
  const bool lastIsEnd = last->m_nType == BEAM_SUPPORT_CANTILEVER || last->m_nType == BEAM_SUPPORT_CLAMPED;
  // Behind the last support a span can be added unless that support is an end type, as it would
  // become an inner one. At or before it the new support is itself an inner one, so an end type is
  // refused.
  if ((x > last->m_x && lastIsEnd) || (x <= last->m_x && endType)) {
    TvxMessageBoxId(true, IDS_BEAM_NO_SPAN_BEHIND_END);
    return false;
  }
  return true;
}

bool CBeamFigure::AddSpanAt(float x, int type) {
  CStatBjelkTvxRec* run = GetRun();
  if (!run || !m_pSupportInfo || !m_pSpanInfo) return false;
  const int supports = run->GetNodes()->GetCount();
  const int spans = run->GetSpans()->GetCount();
  auto shortSpan = [] {
    TvxMessageBoxId(true, IDS_BEAM_BAD_SPAN_LENGTH);
    return false;
  };
  // x is where the new support goes. An empty run gets its first support at 0 and then a span up
  // to x; a lone support gets just the span. The length is checked before the insertion, so a
  // refusal does not leave a single support behind.
  if (supports == 0) {
    if (x < kBeamMinSpan) return shortSpan();
    Suspend();
    m_pSupportInfo->InsertRow(-1, 0, TVX_FIGURE_ROW_FLAGS, GetSender());
    Resume();
    return AppendSpan(type, x);
  }
  if (spans == 0) return x < kBeamMinSpan ? shortSpan() : AppendSpan(type, x);
  float localX = 0;
  // A hit inside an existing span splits it; otherwise the beam grows at its end, and the minimum
  // length is measured from there.
  const int k = run->GetSpans()->FindSpanAt(x, localX);
  if (k >= 0) return SplitSpan(type, localX, k);
  if (x - GetTotalLength() < kBeamMinSpan) return shortSpan();
  return AppendSpan(type, x);
}

bool CBeamFigure::AppendSpan(int type, float endX) {
  if (!m_pSpanInfo || !m_pSpanInfo->GetRowSource()) return false;
  Suspend();
  const int row = m_pSpanInfo->GetRowSource()->GetCount();
  const bool added = m_pSpanInfo->InsertRow(-1, row, TVX_FIGURE_ROW_FLAGS, GetSender());
  // Makes the objects for the inserted row, so that GetSpan can find the new one. It needs the
  // node list to have grown along with the span list, otherwise the count check keeps the old
  // objects.
  RebuildObjects();
  CBeamFigObj* span = added ? GetSpan(row) : nullptr;
  if (span) {
    // The new span starts at the old end.
    span->Rect()->SetStart(row > 0 ? GetSpan(row - 1)->End() : 0.0f);
    // Writes the length and may rebuild the objects, so the last support is looked up afterwards
    // and span is merely compared with null at the end.
    SetSpanEnd(span, endX, true);
    if (CSupportFigObj* last = GetSupport(GetSupportCount() - 1)) SetSupportType(last, type, true);
  }
  Resume();
  return span != nullptr;
}

bool CBeamFigure::SplitSpan(int type, float localX, int spanIndex) {
  CBeamFigObj* old = GetSpan(spanIndex);
  if (!old || !m_pSupportInfo) return false;
  // Copied out now, because the insertion and rebuild below delete the old object.
  const int kind = old->m_nSectionKind;
  const float start = old->Start();
  const float oldEnd = old->End();
  Suspend();
  // Just the support is inserted, between the two ends of the old span. The two halves are looked
  // up after the rebuild and are missing if the run has not gained a span as well.
  const bool added = m_pSupportInfo->InsertRow(-1, spanIndex + 1, TVX_FIGURE_ROW_FLAGS, GetSender());
  RebuildObjects();
  CBeamFigObj* first = added ? GetSpan(spanIndex) : nullptr;
  CBeamFigObj* second = added ? GetSpan(spanIndex + 1) : nullptr;
  if (first && second) {
    SetSupportType(GetSupport(spanIndex + 1), type, true);
    // Looked up again, since a refused support type rebuilds the objects.
    first = GetSpan(spanIndex);
    first->Rect()->SetStart(start);
    // The first part ends at the new support, which shifts all that follows; setting the second
    // part's end back to oldEnd undoes that shift. Splitting 4000 to 9000 at localX 2000 gives
    // 4000 to 6000 and 6000 to 9000, so the total length is kept.
    SetSpanEnd(first, start + localX, true);
    SetSpanSectionKind(GetSpan(spanIndex), kind, false);
    AssignDefaultSection(spanIndex);
    if ((second = GetSpan(spanIndex + 1)) != nullptr) SetSpanEnd(second, oldEnd, true);
  }
  Resume();
  return first != nullptr;
}

bool CBeamFigure::DeleteSupport(CSupportFigObj* support) {
  CStatBjelkTvxRec* run = GetRun();
  const int k = support ? support->SupportIndex() : -1;
  // The first support is the origin of the chain and cannot be removed; the test also catches the
  // -1 of an unknown support.
  if (!run || k <= 0 || GetSupportCount() < 2) return false;
  // Lengths are read before the removal, since the rebuild deletes both spans. Removing the
  // support between 4000 and 5000 leaves one span that is given 9000. For the last support there
  // is nothing to merge.
  const bool merge = support->m_pRight != nullptr;
  const float sum =
      (support->m_pLeft ? support->m_pLeft->Length() : 0.0f) + (merge ? support->m_pRight->Length() : 0.0f);
  Suspend();
  run->GetNodes()->RemoveAt(k, TVX_FIGURE_ROW_FLAGS, GetSender());
  RebuildObjects();
  // The span that now runs from the previous support takes both lengths.
  if (merge)
    if (CBeamFigObj* span = GetSpan(k - 1)) SetSpanEnd(span, span->Start() + sum, true);
  Resume();
  return true;
}

bool CBeamFigure::DeleteSpan(CBeamFigObj* span) {
  CStatBjelkTvxRec* run = GetRun();
  const int k = span ? span->SpanIndex() : -1;
  // The list itself decides whether the span may go, before the view is suspended.
  if (!run || k < 0 || !run->GetSpans()->CanRemoveAt(k)) return false;
  Suspend();
  run->GetSpans()->RemoveAt(k, TVX_FIGURE_ROW_FLAGS, GetSender());
  RebuildObjects();
  Resume();
  return true;
}

void CBeamFigure::DeleteObjectData(CTvxDrawObject* object) {
  // The owner's type decides what is removed. A null object fails both casts, so nothing happens.
  if (auto* support = dynamic_cast<CSupportFigObj*>(object ? object->m_pOwner : nullptr))
    DeleteSupport(support);
  else if (auto* span = dynamic_cast<CBeamFigObj*>(object ? object->m_pOwner : nullptr))
    DeleteSpan(span);
}

bool CBeamFigure::CanDelete(int) {
  if (m_selection.empty()) return false;
  // Several selected objects are accepted without a closer look; DeleteSupport still refuses the
  // first support when its turn comes.
  if (m_selection.size() > 1) return true;
  if (auto* support = dynamic_cast<CSupportFigObj*>(m_selection.front()->m_pOwner))
    return support->SupportIndex() > 0 && GetSupportCount() > 1;
  return true;
}

// ---------------------------------------------------------------------------
// Selection, properties, drawing

CTvxDrawObject* CBeamFigure::FindDrawObject(CTvxRecord* record) {
  if (!record) return nullptr;
  CTvxDrawObject* object = nullptr;
  if (DynamicDowncast<CKnuteOpplKBElem>(record)) {
    if (CSupportFigObj* s = GetSupport(record->GetIndex())) object = s->Symbol();
  } else if (DynamicDowncast<CStavTvxElem>(record)) {
    if (CBeamFigObj* b = GetSpan(record->GetIndex())) object = b->Rect();
  }
  // The index alone could match a record from another run's list, so the object found must lead
  // back to the same record.
  return object && object->GetRecord() == record ? object : nullptr;
}

void CBeamFigure::EnsureVisible(const CTvxRect& rect) {
  ScrollToPoint({(rect.first.x + rect.second.x) / 2, (rect.first.y + rect.second.y) / 2}, 4);
}

bool CBeamFigure::CanShowProperties() {
  // A single selection needs an active object. Several objects can share the dialog when all of
  // them are supports.
  if (m_selection.size() < 2) return m_pActive != nullptr;
  return std::all_of(m_selection.begin(), m_selection.end(),
                     [](CTvxDrawObject* o) { return dynamic_cast<CSupportFigObj*>(o->m_pOwner) != nullptr; });
}

void CBeamFigure::ShowProperties() {
  if (!IsEditable()) return;
  CTvxDrawObject* active = GetActiveObject();
  CTvxRecord* record = active ? active->GetRecord() : nullptr;
  if (!record) return;
  // The records, not the symbols: the dialog's own write of a support type
  // replaces the edited symbol.
  const bool supports = dynamic_cast<CSupportFigObj*>(active->m_pOwner) != nullptr;
  std::vector<CTvxRecord*> targets;
  for (CTvxDrawObject* o : m_selection)
    if (o != active && (dynamic_cast<CSupportFigObj*>(o->m_pOwner) != nullptr) == supports)
      if (CTvxRecord* target = o->GetRecord()) targets.push_back(target);
  BeamRunPropertyDialog(record, m_selection.size() > 1, [&] {
    Suspend();
    CopyProperties(record, supports, targets);
    Resume();
  });
}

void CBeamFigure::CopyProperties(CTvxRecord* source, bool supports, const std::vector<CTvxRecord*>& targets) {
  // Written as the dialog writes, so that the figure follows each copy.
  for (CTvxRecord* target : targets) {
    // A support passes on its type and nothing else. A span passes on its length and the first
    // entries of two of its lists.
    if (supports) {
      target->SetInt(source->GetInt(CKnuteOpplKBElem::colType), TVX_FIGURE_EDIT_FLAGS, nullptr,
                     CKnuteOpplKBElem::colType);
      continue;
    }
    target->SetFloat(source->GetFloat(2), TVX_FIGURE_EDIT_FLAGS, nullptr, 2);
    // Gives null for a missing or empty list, and the copy is then skipped unless both source and
    // target have an entry.
    auto first = [](CTvxRecord* r, int listId) -> CTvxRecord* {
      CTvxRecordList** slot = r->GetListSlot(listId);
      CTvxRecordList* list = slot ? *slot : nullptr;
      return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
    };
    if (CTvxRecord* a = first(source, TEK_LIST_STATICS_OBJECT), *b = first(target, TEK_LIST_STATICS_OBJECT); a && b)
      b->SetFloat(a->GetFloat(0), TVX_FIGURE_EDIT_FLAGS, nullptr, 0);
    // The pointer itself is copied, so both segments then refer to the same object.
    if (CTvxRecord* a = first(source, TEK_LIST_SEGMENTS), *b = first(target, TEK_LIST_SEGMENTS); a && b)
      b->SetPtr(a->GetPtr(0), TVX_FIGURE_EDIT_FLAGS, nullptr, 0);
  }
}

void CBeamFigure::Draw(CTvxDrawing* drawing) {
  if (!drawing || GetObjectCount() == 0) {
    m_pDrawing = nullptr;
    return;
  }
  drawing->SetMapMode(1, true);
  drawing->SetViewportOrg(0, 0, true);
  drawing->SelectPen(PS_SOLID, 0, BeamColour(BEAM_COLOUR_OUTLINE), true);
  // Emptied for each pass, so that places taken in the last drawing do not push out the texts of
  // this one.
  m_labels.Clear();
  // Set just around the base class's drawing of the objects, so it tells whether a drawing pass is
  // under way.
  m_bDrawing = true;
  CTvxFigure::Draw(drawing);
  m_bDrawing = false;
  drawing->RestorePen();
  drawing->RestoreViewportOrg();
  drawing->RestoreMapMode();
}
