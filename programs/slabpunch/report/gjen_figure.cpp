/*
 * Draws the slab with its loaded area, openings and edges, on screen through a view or on paper
 * without one, and carries the user's edits back to the records. The figure binds two
 * presentations of the run, one for the plate and one for the openings, and builds its draw
 * objects from their values. A dragged object calls a setter of the figure, which stores the value
 * and reads the record back into the object. Changes from elsewhere arrive as notices, and
 * m_nUpdateMode marks the list notices that the figure causes itself. Z runs against the figure's
 * y, so signs turn between record and drawing.
 */
#include "programs/slabpunch/report/gjen_figure.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/drawing.h"
#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/records/undo.h"
#include "platform/core/checked_int.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/slabpunch/calculation/run_record.h"

TVX_IMPLEMENT_DYNAMIC(CLastflateDrawObject, CTvxDrawObject)
TVX_IMPLEMENT_DYNAMIC(CUtsparingDrawObject, CLastflateDrawObject)
TVX_IMPLEMENT_DYNAMIC(CPlatekantDrawObject, CTvxDrawObject)
TVX_IMPLEMENT_DYNAMIC(CPlatekanterFigObj, CTvxFigureObject)
TVX_IMPLEMENT_DYNAMIC(CGjenFigure, CTvxFigure)

namespace {

// One set of dialogs serves the figures together. It is not owned here, and while it is null
// ShowProperties does nothing.
IGjenPropertyDialogs* g_dialogs = nullptr;

// Handles at the four edge mid-points.
constexpr int kMidHandles = (1 << 1) | (1 << 3) | (1 << 5) | (1 << 7);
// Half the width of an edge's bar: two pixels on screen, two units on paper.
constexpr int kBarHalfPixels = 2;
constexpr float kBarHalfUnits = 2.0f;
// A bar is at least this many pixels wide for the mouse.
constexpr int kBarHitPixels = 3;
constexpr int kDimensionFlags = 35;
constexpr int kScaleFlags = 0x23;  // ticks at both ends, the far one labelled
// Arrow lines with their label past the head, to the right or below.
constexpr int kAxisLabelRight = 0xA0, kAxisLabelBelow = 0x90;
constexpr int kDashedPen = 1;

// The opening codes must stay one unbroken range, because code minus GJEN_CODE_OPENING_FORM is
// used as the view column of the openings.
bool IsOpeningCode(int code) { return code >= GJEN_CODE_OPENING_FORM && code <= GJEN_CODE_OPENING_Z; }
// The two form codes hold whole numbers and go through GetInt and SetInt; sizes and positions are
// floats.
bool IsIntCode(int code) { return code == GJEN_CODE_FORM || code == GJEN_CODE_OPENING_FORM; }

// A coordinate scale: its line, the tick at the start and the labelled tick at the end.
void ScaleWithLine(CTvxDrawing* drawing, float x1, float y1, float x2, float y2, float from, float to) {
  drawing->MoveTo(x1, y1);
  drawing->LineTo(x2, y2);
  drawing->ScaleLine(x1, y1, x2, y2, from, to, "%.0f", kScaleFlags);
}

// The figure's edits: validated before and after storing, from a figure.
constexpr DWORD kSetFlags = TVX_FIGURE_SET_FLAGS;

}  // namespace

// The former dialogs are returned so that a caller can put them back afterwards.
IGjenPropertyDialogs* GjenSetPropertyDialogs(IGjenPropertyDialogs* dialogs) {
  IGjenPropertyDialogs* old = g_dialogs;
  g_dialogs = dialogs;
  return old;
}

// The table is indexed by edge kind, and Z2 stands before Z1 in it. GjenEdgeCoordinateCode and the
// questions in PlaceEdge use the same order, so the three tables have to change together. A kind
// outside 0 to 3 gives -1.
int GjenEdgeFlagCode(int edgeKind) {
  static constexpr int codes[] = {GJEN_CODE_HAS_X1, GJEN_CODE_HAS_X2, GJEN_CODE_HAS_Z2, GJEN_CODE_HAS_Z1};
  return edgeKind >= 0 && edgeKind < 4 ? codes[edgeKind] : -1;
}

int GjenEdgeCoordinateCode(int edgeKind) {
  static constexpr int codes[] = {GJEN_CODE_X1, GJEN_CODE_X2, GJEN_CODE_Z2, GJEN_CODE_Z1};
  return edgeKind >= 0 && edgeKind < 4 ? codes[edgeKind] : -1;
}

namespace {
// The edge kind of a flag or coordinate code, else -1.
int EdgeOfCode(int code) {
  // Both tables are searched under the same kind, so a flag and its coordinate lead to the same
  // edge: GJEN_CODE_HAS_Z2 and GJEN_CODE_Z2 both give 2.
  for (int kind = 0; kind < 4; ++kind)
    if (GjenEdgeFlagCode(kind) == code || GjenEdgeCoordinateCode(kind) == code) return kind;
  return -1;
}
}  // namespace

// ---------------------------------------------------------------------------
// CLastflateDrawObject

CLastflateDrawObject::CLastflateDrawObject(int form, float h, float b, float d)
    : CTvxDrawObject(kMidHandles | TVX_DRAW_SELECTABLE), m_nForm(form), m_h(h), m_b(b), m_d(d) {}

CGjenFigure* CLastflateDrawObject::GetGjenFigure() const { return dynamic_cast<CGjenFigure*>(GetFigure()); }

// The corners are left top and right bottom about the shape's own centre, with y upwards. A
// rectangle with b = 300 and h = 200 gives (-150, 100) and (150, -100); a circle uses its diameter
// in both directions and ignores h and b.
CTvxRect CLastflateDrawObject::ShapeRect() const {
  const float hb = m_nForm == PunSurface::kCircle ? m_d / 2 : m_b / 2;
  const float hh = m_nForm == PunSurface::kCircle ? m_d / 2 : m_h / 2;
  return {{-hb, hh}, {hb, -hh}};
}

void CLastflateDrawObject::RefreshRect() {
  CTvxFigure* figure = GetFigure();
  if (!figure || !figure->GetView()) return;
  const CTvxRect r = ShapeRect();
  const POINT a = figure->FigureToDevice(r.first), b = figure->FigureToDevice(r.second);
  // Min and max put the corners in device order whichever way the axes run. One pixel is added
  // because the right and bottom sides of a RECT lie outside it.
  m_rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

void CLastflateDrawObject::DrawOutline(CTvxDrawing* drawing, float x, float y, bool cross) {
  if (m_nForm == PunSurface::kCircle) {
    const float r = m_d / 2;
    drawing->Ellipse(x - r, y + r, x + r, y - r);
    if (!cross) return;
    // The cross ends on the circle itself, at 45 degrees: a radius of 100 gives s of about 70.7.
    // The corners of the enclosing square would lie outside the opening.
    const float s = r * static_cast<float>(std::sin(M_PI / 4));
    drawing->MoveTo(x - s, y + s);
    drawing->LineTo(x + s, y - s);
    drawing->MoveTo(x - s, y - s);
    drawing->LineTo(x + s, y + s);
    return;
  }
  const float hb = m_b / 2, hh = m_h / 2;
  drawing->Rectangle(x - hb, y + hh, x + hb, y - hh);
  if (!cross) return;
  drawing->MoveTo(x - hb, y + hh);
  drawing->LineTo(x + hb, y - hh);
  drawing->MoveTo(x - hb, y - hh);
  drawing->LineTo(x + hb, y + hh);
}

// Dimensions a shape whose centre is at figure point (x, y), for drawings without a view. The
// loaded area passes the origin and an opening passes its place with Z already turned into y.
void CLastflateDrawObject::DrawMeasures(CTvxDrawing* drawing, float x, float y) {
  CGjenFigure* figure = GetGjenFigure();
  if (!figure) return;
  const GjenFigureBlock& block = figure->GetBlock();
  const CTvxPoint ref = block.reference;
  drawing->SetTextColor(figure->Colour(GJEN_COLOUR_DIMENSION_TEXT), true);
  drawing->SelectPen(PS_SOLID, -1, figure->Colour(GJEN_COLOUR_DIMENSION_LINES), true);
  // Scales from the reference point to the centre's x and y; from the
  // reference coordinate to the centre's coordinate (Z runs against y).
  // Z is -y; a centre on the axis reads 0, not -0.
  const float z = y == 0 ? 0.0f : -y;
  // The labels are coordinates, not lengths, so the vertical scale is given Z values at both ends.
  // With the reference at y = -500 and the centre at y = -200 it runs from 500 to 200.
  ScaleWithLine(drawing, ref.x, ref.y, x, ref.y, ref.x, x);
  ScaleWithLine(drawing, ref.x, ref.y, ref.x, y, -ref.y, z);
  drawing->SelectPen(kDashedPen, -1, figure->Colour(GJEN_COLOUR_DIMENSION_LINES), true);
  drawing->MoveTo(x, y);
  drawing->LineTo(x, ref.y);
  drawing->MoveTo(x, y);
  drawing->LineTo(ref.x, y);
  // This takes off the dashed pen only, so that the dimension lines below are drawn with the solid
  // pen selected first; the second RestorePen, at the end, takes that one off too.
  drawing->RestorePen();
  // The dimension lines stand off by 5 per cent of the larger world side: a world of 2000 by 1500
  // gives 100.
  const float offset = 0.05f * std::max(block.worldWidth, block.worldHeight);
  // The shape about its own centre: (x, y) places it.
  const CTvxRect r = CLastflateDrawObject::ShapeRect();
  // The qualified call above keeps out the opening's own ShapeRect, which has already moved the
  // corners by m_x and m_z. With that one the place would be counted twice here.
  const float left = x + r.first.x, right = x + r.second.x, top = y + r.first.y, bottom = y + r.second.y;
  if (m_nForm == PunSurface::kCircle) {
    drawing->DimensionLine(left, bottom - offset, right, bottom - offset, m_d, "%.0f", kDimensionFlags);
  } else {
    drawing->DimensionLine(left, bottom - offset, right, bottom - offset, m_b, "%.0f", kDimensionFlags);
    drawing->DimensionLine(right + offset, top, right + offset, bottom, m_h, "%.0f", kDimensionFlags);
  }
  drawing->RestorePen();
  drawing->RestoreTextColor();
}

void CLastflateDrawObject::DrawShape(CTvxDrawing* drawing) {
  CGjenFigure* figure = GetGjenFigure();
  if (!drawing || !figure) return;
  drawing->SelectPen(PS_SOLID, -1, figure->Colour(GJEN_COLOUR_OUTLINE), true);
  drawing->SelectSolidBrush(figure->Colour(GJEN_COLOUR_LOADED_AREA), true);
  // The loaded area's centre is the origin of the figure's coordinates, so it needs no place of
  // its own; openings and edges are measured from it.
  DrawOutline(drawing, 0, 0, false);
  drawing->RestoreBrush();
  drawing->RestorePen();
  if (!figure->HasView()) DrawMeasures(drawing, 0, 0);
}

// Turns the movements of the left top corner (first) and the right bottom corner (second) into new
// sizes and stores them under the given codes. Row matters only for the opening codes. Since the
// centre stays put, a side that moves by 20 changes the size by 40: b = 300 with second.width = 20
// gives 2 * (150 + 20) = 340, before any snapping.
void CLastflateDrawObject::ResizeSizes(const CTvxSize& first, const CTvxSize& second, int codeH, int codeB, int codeD,
                                       int row) {
  CGjenFigure* figure = GetGjenFigure();
  if (!figure) return;
  const bool circle = m_nForm == PunSurface::kCircle;
  // Each component gives a new size from the half size, so that the shape stays centred.
  auto size = [&](float half, float delta, bool x) {
    float value = half + delta;
    // The half size is snapped, not the full one, so the result is twice a snapped value. A side
    // dragged past the centre ends at size 0: half 100 with a change of -130 would give -60.
    value = x ? figure->SnapX(value) : figure->SnapY(value);
    return std::max(2 * value, 0.0f);
  };
  struct Change {
    float delta;
    bool x;
    float sign;
  };
  // The signs make an outward movement count as growth: the left side grows the shape when it goes
  // towards smaller x, the top side when it goes towards larger y.
  const Change changes[] = {
      {first.width, true, -1}, {second.width, true, 1}, {first.height, false, 1}, {second.height, false, -1}};
  auto write = [&](int code, float value) {
    if (IsOpeningCode(code))
      figure->SetOpeningValue(code, row, value);
    else
      figure->SetPlateValue(code, value);
  };
  for (const Change& c : changes) {
    // A component of zero was not dragged. Without this test, snapping could change a size that
    // the user never touched.
    if (c.delta == 0) continue;
    if (circle) {
      // Either direction of a drag sets the one diameter. If several components differ from zero
      // they act in turn, each starting from the m_d that the one before has left.
      m_d = size(m_d / 2, c.sign * c.delta, c.x);
      write(codeD, m_d);
    } else if (c.x) {
      m_b = size(m_b / 2, c.sign * c.delta, true);
      write(codeB, m_b);
    } else {
      m_h = size(m_h / 2, c.sign * c.delta, false);
      write(codeH, m_h);
    }
  }
}

void CLastflateDrawObject::ResizeData(const CTvxSize& first, const CTvxSize& second) {
  ResizeSizes(first, second, GJEN_CODE_HEIGHT, GJEN_CODE_WIDTH, GJEN_CODE_DIAMETER, 0);
  RefreshRect();
}

// ---------------------------------------------------------------------------
// CUtsparingDrawObject

CUtsparingDrawObject::CUtsparingDrawObject(int form, float h, float b, float d, float x, float z)
    : CLastflateDrawObject(form, h, b, d), m_x(x), m_z(z) {
  // The base class gives handles and selection only, which is why the loaded area can be resized
  // but not moved. Openings get the movable flag in addition.
  m_nFlags |= TVX_DRAW_MOVABLE;
}

CTvxRect CUtsparingDrawObject::ShapeRect() const {
  // The base rectangle is moved to the opening's place, with Z subtracted from y. An opening of h
  // = 100 at z = 200 gets its top at 50 - 200 = -150 and its bottom at -250.
  CTvxRect r = CLastflateDrawObject::ShapeRect();
  r.first.x += m_x;
  r.second.x += m_x;
  r.first.y -= m_z;
  r.second.y -= m_z;
  return r;
}

void CUtsparingDrawObject::DrawShape(CTvxDrawing* drawing) {
  CGjenFigure* figure = GetGjenFigure();
  if (!drawing || !figure) return;
  drawing->SelectPen(PS_SOLID, -1, figure->Colour(GJEN_COLOUR_OUTLINE), true);
  drawing->SelectSolidBrush(figure->Colour(GJEN_COLOUR_OPENINGS), true);
  DrawOutline(drawing, m_x, -m_z, true);
  drawing->RestoreBrush();
  drawing->RestorePen();
  if (!figure->HasView()) DrawMeasures(drawing, m_x, -m_z);
}

// Stores a move as new centre coordinates, each direction on its own and only if it changed, so
// that a purely horizontal drag leaves Z alone. Both writes lie within one update of the view.
void CUtsparingDrawObject::MoveData(const CTvxSize& size) {
  CGjenFigure* figure = GetGjenFigure();
  if (!figure) return;
  const int row = GetIndex();
  CTvxFigureHost* view = figure->GetView();
  if (view) view->BeginUpdate();
  if (size.width != 0) {
    // The new centre is snapped, not the distance moved, so an opening that lay off the grid comes
    // onto it.
    figure->SetOpeningValue(GJEN_CODE_OPENING_X, row, figure->SnapX(m_x + size.width));
    figure->RefreshFromRecord(GJEN_CODE_OPENING_X, row);
  }
  if (size.height != 0) {
    // Upwards in the figure means a smaller Z: an opening at z = 200 that is moved up by 50 goes
    // to 150.
    figure->SetOpeningValue(GJEN_CODE_OPENING_Z, row, figure->SnapY(m_z - size.height));
    figure->RefreshFromRecord(GJEN_CODE_OPENING_Z, row);
  }
  if (view) view->EndUpdate();
}

void CUtsparingDrawObject::ResizeData(const CTvxSize& first, const CTvxSize& second) {
  ResizeSizes(first, second, GJEN_CODE_OPENING_HEIGHT, GJEN_CODE_OPENING_WIDTH, GJEN_CODE_OPENING_DIAMETER, GetIndex());
  RefreshRect();
}

CTvxRecord* CUtsparingDrawObject::GetRecord() const {
  CGjenFigure* figure = GetGjenFigure();
  CTvxDataSource* rows = figure ? figure->GetOpeningsInfo().GetRowSource() : nullptr;
  const int row = GetIndex();
  // The object's index among the openings serves as its row number. An index outside the rows
  // gives null, as does a figure without a row source.
  return rows && row >= 0 && row < rows->GetCount() ? rows->GetRecord(row) : nullptr;
}

// ---------------------------------------------------------------------------
// CPlatekantDrawObject

namespace {
// An edge moves only across its own line: one that runs along Z goes left and right, one that runs
// along X goes up and down.
int EdgeFlags(int kind) {
  const bool alongZ = kind == GJEN_EDGE_X1 || kind == GJEN_EDGE_X2;
  return TVX_DRAW_SELECTABLE |
         (alongZ ? TVX_DRAW_MOVE_LEFT | TVX_DRAW_MOVE_RIGHT : TVX_DRAW_MOVE_UP | TVX_DRAW_MOVE_DOWN);
}
}  // namespace

CPlatekantDrawObject::CPlatekantDrawObject(int edgeKind, float coordinate)
    : CTvxDrawObject(EdgeFlags(edgeKind)), m_nEdge(edgeKind), m_fCoordinate(coordinate) {}

CGjenFigure* CPlatekantDrawObject::GetGjenFigure() const { return dynamic_cast<CGjenFigure*>(GetFigure()); }

// Gives the bar's rectangle in figure units, using the limits m_left to m_bottom that the caller
// must have set. With a view the thickness is worked out from pixels, so that the bar looks
// equally thick at any zoom. On paper an edge at x = -400 runs from -402 to -398.
CTvxRect CPlatekantDrawObject::BarRect() const {
  CGjenFigure* figure = GetGjenFigure();
  float half = kBarHalfUnits;
  if (figure && figure->HasView()) {
    const CTvxPoint a = figure->DeviceToFigure({0, 0});
    const CTvxPoint b = figure->DeviceToFigure({kBarHalfPixels, kBarHalfPixels});
    // The difference of two converted points is used because a single one would still contain the
    // scroll position and the origin.
    half = IsAlongZ() ? std::fabs(b.x - a.x) : std::fabs(b.y - a.y);
  }
  if (IsAlongZ()) return {{m_fCoordinate - half, m_top}, {m_fCoordinate + half, m_bottom}};
  return {{m_left, -m_fCoordinate + half}, {m_right, -m_fCoordinate - half}};
}

void CPlatekantDrawObject::RefreshRect() {
  CGjenFigure* figure = GetGjenFigure();
  if (!figure || !figure->HasView()) return;
  // The limits of the slab as it stands now.
  const CTvxRect slab = figure->SlabRect();
  // BarRect reads these four limits, so they are set before it is called.
  m_left = slab.first.x;
  m_right = slab.second.x;
  m_top = slab.first.y;
  m_bottom = slab.second.y;
  const CTvxRect bar = BarRect();
  const POINT a = figure->FigureToDevice(bar.first), b = figure->FigureToDevice(bar.second);
  m_rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
  // A bar thinner than six pixels is widened about its middle to be easier to hit, while the drawn
  // bar keeps its thickness. From 398 to 403 it is five pixels wide; the middle is 400 and the
  // result 397 to 403.
  if (IsAlongZ() && m_rect.right - m_rect.left < 2 * kBarHitPixels) {
    const LONG c = (m_rect.left + m_rect.right) / 2;
    m_rect.left = c - kBarHitPixels;
    m_rect.right = c + kBarHitPixels;
  } else if (!IsAlongZ() && m_rect.bottom - m_rect.top < 2 * kBarHitPixels) {
    const LONG c = (m_rect.top + m_rect.bottom) / 2;
    m_rect.top = c - kBarHitPixels;
    m_rect.bottom = c + kBarHitPixels;
  }
}

void CPlatekantDrawObject::Draw(CTvxDrawing* drawing) {
  CGjenFigure* figure = GetGjenFigure();
  if (!figure) return;
  // The bar runs between the perpendicular edges, or the slab's bounds where they are absent.
  const CTvxRect slab = figure->SlabRect();
  CPlatekantDrawObject* x1 = figure->GetEdge(GJEN_EDGE_X1);
  CPlatekantDrawObject* x2 = figure->GetEdge(GJEN_EDGE_X2);
  CPlatekantDrawObject* z1 = figure->GetEdge(GJEN_EDGE_Z1);
  CPlatekantDrawObject* z2 = figure->GetEdge(GJEN_EDGE_Z2);
  // These limits are for drawing and stop at the neighbouring edges, whereas RefreshRect takes the
  // whole slab rectangle for the mouse. Z1 lies on the negative side and therefore at the top: a
  // Z1 of -600 gives m_top = 600.
  m_left = x1 ? x1->m_fCoordinate : slab.first.x;
  m_right = x2 ? x2->m_fCoordinate : slab.second.x;
  m_top = z1 ? -z1->m_fCoordinate : slab.first.y;
  m_bottom = z2 ? -z2->m_fCoordinate : slab.second.y;
  CTvxDrawObject::Draw(drawing);
  // Only the edge's own coordinate widens the bounds. The zeros in the other direction name the
  // origin, where the loaded area lies.
  if (figure->HasView()) {
    if (IsAlongZ())
      figure->ExtendBounds(m_fCoordinate, m_fCoordinate, 0, 0, false);
    else
      figure->ExtendBounds(0, 0, -m_fCoordinate, -m_fCoordinate, false);
  }
}

void CPlatekantDrawObject::DrawShape(CTvxDrawing* drawing) {
  CGjenFigure* figure = GetGjenFigure();
  if (!drawing || !figure) return;
  const CTvxRect bar = BarRect();
  drawing->SelectPen(PS_SOLID, -1, figure->Colour(GJEN_COLOUR_OUTLINE), true);
  drawing->SelectSolidBrush(figure->Colour(GJEN_COLOUR_OUTLINE), true);
  drawing->Rectangle(bar.first.x, bar.first.y, bar.second.x, bar.second.y);
  drawing->RestoreBrush();
  drawing->RestorePen();
  // On screen the bar is enough; what follows is the dimensioning for a drawing without a view.
  if (figure->HasView()) return;
  // A scale from the reference point to the edge line and a dashed guide from the bar's end.
  const CTvxPoint ref = figure->GetBlock().reference;
  drawing->SetTextColor(figure->Colour(GJEN_COLOUR_DIMENSION_TEXT), true);
  drawing->SelectPen(PS_SOLID, -1, figure->Colour(GJEN_COLOUR_DIMENSION_LINES), true);
  if (IsAlongZ())
    ScaleWithLine(drawing, ref.x, ref.y, m_fCoordinate, ref.y, ref.x, m_fCoordinate);
  else
    ScaleWithLine(drawing, ref.x, ref.y, ref.x, -m_fCoordinate, -ref.y, m_fCoordinate);
  drawing->SelectPen(kDashedPen, -1, figure->Colour(GJEN_COLOUR_DIMENSION_LINES), true);
  if (IsAlongZ()) {
    drawing->MoveTo(m_fCoordinate, m_top);
    drawing->LineTo(m_fCoordinate, ref.y);
  } else {
    drawing->MoveTo(m_left, -m_fCoordinate);
    drawing->LineTo(ref.x, -m_fCoordinate);
  }
  // Two pens were selected since the bar was finished, the solid one for the scale and the dashed
  // one for the guide, so two are taken off.
  drawing->RestorePen();
  drawing->RestorePen();
  drawing->RestoreTextColor();
}

void CPlatekantDrawObject::MoveData(const CTvxSize& size) {
  CGjenFigure* figure = GetGjenFigure();
  if (!figure) return;
  // A movement upwards lowers Z, hence the minus for the edges that run along X.
  float value = IsAlongZ() ? m_fCoordinate + size.width : m_fCoordinate - size.height;
  value = IsAlongZ() ? figure->SnapX(value) : figure->SnapY(value);
  // An edge stays on its own side of the loaded area's centre.
  const bool negative = m_nEdge == GJEN_EDGE_X1 || m_nEdge == GJEN_EDGE_Z1;
  // An edge that would cross the centre stops on it: X1 at -300 dragged right by 350 would come to
  // 50 and is stored as 0.
  if ((negative && value >= 0) || (!negative && value <= 0)) value = 0;
  figure->SetEdgeCoordinate(this, value);
}

// ---------------------------------------------------------------------------
// CPlatekanterFigObj

void CPlatekanterFigObj::Draw(CTvxDrawing* drawing) {
  auto* figure = dynamic_cast<CGjenFigure*>(m_pFigure);
  if (!drawing || !figure) return;
  CTvxRect slab = figure->SlabRect();
  // Sides with an edge end at its coordinate, and sides without one keep the limit of SlabRect, so
  // the slab appears to run on past the drawing there.
  if (CPlatekantDrawObject* e = figure->GetEdge(GJEN_EDGE_X1)) slab.first.x = e->m_fCoordinate;
  if (CPlatekantDrawObject* e = figure->GetEdge(GJEN_EDGE_X2)) slab.second.x = e->m_fCoordinate;
  if (CPlatekantDrawObject* e = figure->GetEdge(GJEN_EDGE_Z1)) slab.first.y = -e->m_fCoordinate;
  if (CPlatekantDrawObject* e = figure->GetEdge(GJEN_EDGE_Z2)) slab.second.y = -e->m_fCoordinate;
  if (!figure->HasView()) {
    // The axes from the reference point, to the far corner of the drawing.
    const CTvxPoint ref = figure->GetBlock().reference;
    const CTvxRect& r = figure->GetBlock().drawingRect;
    drawing->SelectPen(PS_SOLID, -1, figure->Colour(GJEN_COLOUR_AXIS_LINES), true);
    drawing->SetTextColor(figure->Colour(GJEN_COLOUR_AXIS_TEXT), true);
    drawing->ArrowLineText(ref.x, ref.y, r.second.x, ref.y, TvxLoadString(IDS_GJEN_AXIS_XU).c_str(), kAxisLabelRight);
    drawing->ArrowLineText(ref.x, ref.y, ref.x, r.second.y, TvxLoadString(IDS_GJEN_AXIS_ZU).c_str(), kAxisLabelBelow);
    drawing->RestoreTextColor();
    drawing->RestorePen();
  }
  // The null pen leaves the fill without an outline, since a border would show an edge on sides
  // that have none.
  drawing->SelectPen(PS_NULL, -1, figure->Colour(GJEN_COLOUR_SLAB), true);
  drawing->SelectSolidBrush(figure->Colour(GJEN_COLOUR_SLAB), true);
  drawing->Rectangle(slab.first.x, slab.first.y, slab.second.x, slab.second.y);
  drawing->RestoreBrush();
  drawing->RestorePen();
  // The base class comes after the fill, which would otherwise cover the half of an edge's bar
  // that lies on the slab.
  CTvxFigureObject::Draw(drawing);
}

// ---------------------------------------------------------------------------
// CGjenFigure: construction and binding

CGjenFigure::CGjenFigure(float worldWidth, float worldHeight, float origin) {
  SetPlacement(0, 0, worldWidth, worldHeight);
  SetExtent(worldWidth, worldHeight, origin, origin);
}

CGjenFigure::CGjenFigure(const GjenFigureBlock& block) : m_block(block) {
  SetPlacement(0, 0, block.worldWidth, block.worldHeight);
  SetExtent(block.worldWidth, block.worldHeight, block.worldOrigin.x, block.worldOrigin.y);
}

CGjenFigure::~CGjenFigure() {
  m_bDestroying = true;
  // The objects go while the presentations are still attached, because an opening finds its record
  // through the figure's openings.
  DeleteAllObjects();
  m_plate.DetachAll();
  m_openings.DetachAll();
}

COLORREF CGjenFigure::Colour(int entry) const { return GjenColourOf(m_colours, entry); }

void CGjenFigure::AttachDocument() {
  // The view's document takes precedence over the one set before and is then kept as the figure's
  // own. Without a document, or with a root that is no run, the figure is attached to null.
  CTvxDocument* doc = m_pView && m_pView->GetFigureDocument() ? m_pView->GetFigureDocument() : m_pDocument;
  m_pDocument = doc;
  AttachRun(doc ? DynamicDowncast<CTvxGjennomKjor>(doc->GetRootRecord()) : nullptr);
}

void CGjenFigure::AttachRun(CTvxGjennomKjor* run) {
  m_pRun = run;
  m_plate.AttachSource(run);
  m_openings.AttachSource(run);
  // Only the plate's presentation is passed on, but the call registers the notices of both, so the
  // openings must have their source before it.
  AttachSpreadInfo(&m_plate);
}

void CGjenFigure::Rebind() {
  // Attaching again is needed because a changed form means another shape record; rebuilding alone
  // would read the columns bound to the earlier one.
  if (m_pRun) AttachRun(m_pRun);
  RebuildObjects();
}

void CGjenFigure::AttachSpreadInfo(CTvxSpreadInfo* info) {
  if (!info || !info->GetSource()) return;
  CTvxFigure::AttachSpreadInfo(info);
  RegisterDestinations();
}

void CGjenFigure::RegisterDestinations() {
  // One destination per code on its view column, one per presentation.
  m_plate.SetOwnDestination(new CTvxFigDestination(this, -1));
  // The kinds -1 and -2 are not codes, so OnRecordChanged returns on them without touching the
  // objects.
  m_openings.SetOwnDestination(new CTvxFigDestination(this, -2));
  for (int code = 0; code < GJEN_CODE_COUNT; ++code) {
    CTvxSpreadInfo& info = IsOpeningCode(code) ? static_cast<CTvxSpreadInfo&>(m_openings) : m_plate;
    const int column = IsOpeningCode(code) ? code - GJEN_CODE_OPENING_FORM : code;
    // A column that is not bound gets no destination, so changes to it bring no notice here.
    if (info.GetColumn(column)) info.SetColumnDestination(column, new CTvxFigDestination(this, code));
  }
  m_bRegistered = true;
}

// Suspend and Resume must come in pairs and may be nested: PlaceEdge holds one pair open while
// SetPlateValue opens and closes its own. A return in between would leave the view's update open.
void CGjenFigure::Suspend() {
  if (m_pView) m_pView->BeginUpdate();
}

void CGjenFigure::Resume() {
  if (m_pView) m_pView->EndUpdate();
}

void CGjenFigure::TellOtherViews(UINT hint, CObject* object) {
  if (m_pView) m_pView->NotifyDocument(hint, 1, reinterpret_cast<std::intptr_t>(object), false);
}

// X values snap to the vertical grid lines and Y values to the horizontal ones, so each depends on
// its own grid option. Without a view, with snapping off or without that grid the value comes back
// unchanged.
float CGjenFigure::SnapX(float v) const {
  return m_pView && m_pView->m_bSnap && (m_pView->m_nOptions & TVX_VIEW_VERT_GRID) ? m_pView->SnapValue(v) : v;
}

float CGjenFigure::SnapY(float v) const {
  return m_pView && m_pView->m_bSnap && (m_pView->m_nOptions & TVX_VIEW_HORZ_GRID) ? m_pView->SnapValue(v) : v;
}

// On paper the slab fills the block's drawing rectangle, on screen the part now visible, so it
// changes with scrolling and zooming. The corners are put in order as left top and right bottom
// with y upwards, which the edge drawing relies on.
CTvxRect CGjenFigure::SlabRect() const {
  if (!m_pView) return m_block.drawingRect;
  const CTvxRect r = WorldToFigureRect(m_pView->m_visible);
  return {{std::min(r.first.x, r.second.x), std::max(r.first.y, r.second.y)},
          {std::max(r.first.x, r.second.x), std::min(r.first.y, r.second.y)}};
}

// ---------------------------------------------------------------------------
// Objects

CLastflateDrawObject* CGjenFigure::GetLoadedArea() const {
  return m_pLoadedArea ? dynamic_cast<CLastflateDrawObject*>(m_pLoadedArea->GetFirstDrawObject()) : nullptr;
}

CUtsparingDrawObject* CGjenFigure::GetOpening(int row) const {
  return m_pOpenings ? dynamic_cast<CUtsparingDrawObject*>(m_pOpenings->GetDrawObject(row)) : nullptr;
}

int CGjenFigure::GetOpeningCount() const { return m_pOpenings ? m_pOpenings->GetDrawObjectCount() : 0; }

void CGjenFigure::MakeEdge(int edgeKind, float coordinate) {
  // The slab object must exist first, and a kind that already has its edge is left alone, so there
  // is at most one object per kind.
  if (!m_pSlab || m_edges[static_cast<size_t>(edgeKind)]) return;
  auto* edge = new CPlatekantDrawObject(edgeKind, coordinate);
  m_pSlab->AddDrawObject(edge);
  // The slab object holds the edge; m_edges is only the way to find it by kind. Whoever removes
  // the edge must clear this entry too.
  m_edges[static_cast<size_t>(edgeKind)] = edge;
  if (edge->IsAlongZ())
    ExtendBounds(coordinate, coordinate, 0, 0, false);
  else
    ExtendBounds(0, 0, -coordinate, -coordinate, false);
}

// Reads form, h, b, d, x and z from view columns 0 to 5 of a row; column 1 goes to values[0] and
// so on. If one of them can't be read the result is null. The caller takes over the new object.
CUtsparingDrawObject* CGjenFigure::MakeOpening(int row) const {
  int form = 0;
  float values[5] = {};
  auto& info = const_cast<CbGjenUtsparInfo&>(m_openings);
  if (!info.GetInt(form, 0, row)) return nullptr;
  for (int column = 1; column <= 5; ++column)
    if (!info.GetFloat(values[column - 1], column, row)) return nullptr;
  return new CUtsparingDrawObject(form, values[0], values[1], values[2], values[3], values[4]);
}

void CGjenFigure::ExtendOpeningBounds(const CUtsparingDrawObject& o) {
  // The full size is used and not the half, which leaves a margin around the opening. With x = 500
  // and b = 200 as the larger side the bounds reach from 300 to 700, while the opening itself
  // covers 400 to 600.
  const float s = o.m_nForm == PunSurface::kCircle ? o.m_d : std::max(o.m_h, o.m_b);
  ExtendBounds(o.m_x - s, o.m_x + s, -(o.m_z + s), -(o.m_z - s), false);
}

void CGjenFigure::RebuildObjects() {
  // While the figure is inserting or removing a row itself, the notices handle that single object,
  // so a full rebuild is held back.
  if (m_nUpdateMode != 0 || !m_plate.GetSource()) return;
  DeleteAllObjects();
  // The edges were deleted with the other objects, so the pointers to them have to go before
  // MakeEdge tests them; an old one would make it skip the edge.
  m_edges = {};
  m_pSlab = new CPlatekanterFigObj;
  AddFigureObject(m_pSlab);
  const bool hasRecord = m_plate.GetRowSource() != nullptr;
  if (hasRecord) {
    for (int kind = 0; kind < 4; ++kind) {
      int flag = 0;
      float coordinate = 0;
      // An edge needs both its flag and a readable coordinate. A coordinate whose flag is off
      // stays in the record without being drawn.
      if (m_plate.GetBool(flag, GjenEdgeFlagCode(kind), 0) && flag &&
          m_plate.GetFloat(coordinate, GjenEdgeCoordinateCode(kind), 0))
        MakeEdge(kind, coordinate);
    }
  }
  m_pLoadedArea = new CTvxFigureObject;
  AddFigureObject(m_pLoadedArea);
  int form = 0;
  float h = 0, b = 0, d = 0;
  if (hasRecord && m_plate.GetInt(form, GJEN_CODE_FORM, 0) && m_plate.GetFloat(h, GJEN_CODE_HEIGHT, 0) &&
      m_plate.GetFloat(b, GJEN_CODE_WIDTH, 0) && m_plate.GetFloat(d, GJEN_CODE_DIAMETER, 0))
    m_pLoadedArea->AddDrawObject(new CLastflateDrawObject(form, h, b, d));
  m_pOpenings = new CTvxFigureObject;
  AddFigureObject(m_pOpenings);
  const int rows = m_openings.GetRowCount();
  for (int row = 0; row < rows; ++row) {
    if (CUtsparingDrawObject* opening = MakeOpening(row)) {
      m_pOpenings->AddDrawObject(opening);
      ExtendOpeningBounds(*opening);
    }
  }
  RefreshRects();
  if (m_pView) m_pView->InvalidateAll(true);
}

void CGjenFigure::RefreshRects() {
  if (!m_pView) return;
  for (CPlatekantDrawObject* edge : m_edges)
    if (edge) edge->RefreshRect();
  if (CLastflateDrawObject* area = GetLoadedArea()) area->RefreshRect();
  for (int row = 0; row < GetOpeningCount(); ++row)
    if (CUtsparingDrawObject* o = GetOpening(row)) o->RefreshRect();
}

CTvxDrawObject* CGjenFigure::FindDrawObject(CTvxRecord* record) {
  if (!record || !m_pOpenings) return nullptr;
  CTvxDataSource* rows = m_openings.GetRowSource();
  const int count = rows ? rows->GetCount() : 0;
  for (int row = 0; row < count; ++row) {
    CTvxRecord* opening = rows->GetRecord(row);
    // The grid's cells name the opening's shape record, the list the opening.
    auto* flate = DynamicDowncast<CTvxFlateRec>(opening);
    if (opening != record && !(flate && flate->GetGeometry() == record)) continue;
    CUtsparingDrawObject* o = GetOpening(row);
    // The object found by row is checked against the record, so that null is returned, not another
    // opening's object, if objects and rows do not match.
    return o && o->GetRecord() == opening ? o : nullptr;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Notices

void CGjenFigure::SetEdgeShown(int edgeKind, bool shown) {
  // The reference leads into m_edges itself, so setting it to null below also clears the entry
  // that GetEdge and MakeEdge depend on.
  CPlatekantDrawObject*& edge = m_edges[static_cast<size_t>(edgeKind)];
  if (!shown) {
    if (edge && m_pSlab) m_pSlab->RemoveDrawObject(m_pSlab->IndexOfDrawObject(edge));
    edge = nullptr;
    return;
  }
  float coordinate = 0;
  // An edge that is already shown is left as it is. A new one takes the coordinate that the record
  // holds at this moment.
  if (!edge && m_plate.GetFloat(coordinate, GjenEdgeCoordinateCode(edgeKind), 0)) MakeEdge(edgeKind, coordinate);
}

// Brings one changed value from the record into the objects. A flag creates or removes an edge, a
// coordinate moves an existing edge, and shape and opening codes go on to RefreshFromRecord, which
// does its own redraw and so returns early here.
void CGjenFigure::Apply(int code, int row) {
  const int edge = EdgeOfCode(code);
  if (edge >= 0 && code == GjenEdgeFlagCode(edge)) {
    int flag = 0;
    // The flag stays 0 if it cannot be read, and the edge is then hidden.
    m_plate.GetBool(flag, code, 0);
    SetEdgeShown(edge, flag != 0);
  } else if (edge >= 0) {
    float value = 0;
    // A coordinate for an edge that is not shown is passed over; SetEdgeShown reads it from the
    // record once the edge appears.
    if (CPlatekantDrawObject* e = m_edges[static_cast<size_t>(edge)]; e && m_plate.GetFloat(value, code, 0)) {
      e->m_fCoordinate = value;
      if (e->IsAlongZ())
        ExtendBounds(value, value, 0, 0, false);
      else
        ExtendBounds(0, 0, -value, -value, false);
    }
  } else if (code <= GJEN_CODE_DIAMETER || IsOpeningCode(code)) {
    RefreshFromRecord(code, row);
    return;
  }
  RefreshRects();
  if (m_pView) m_pView->InvalidateAll(true);
}

void CGjenFigure::OnRecordChanged(CTvxDataCell& cell, CTvxDataDestination* destination) {
  const int code = destination ? destination->m_nKind : -1;
  if (code < 0 || code >= GJEN_CODE_COUNT) return;
  Suspend();
  m_bBusy = true;
  // The plate has a single row, so only the opening codes take the row from the changed cell.
  Apply(code, IsOpeningCode(code) ? cell.GetRow() : 0);
  m_bBusy = false;
  Resume();
}

void CGjenFigure::RefreshFromRecord(int code, int row) {
  CLastflateDrawObject* target = IsOpeningCode(code) ? GetOpening(row) : GetLoadedArea();
  // There may be no object for the row, for instance when MakeOpening could not read it; then
  // there is nothing to refresh.
  if (!target || !(code <= GJEN_CODE_DIAMETER || IsOpeningCode(code))) return;
  CTvxSpreadInfo& info = IsOpeningCode(code) ? static_cast<CTvxSpreadInfo&>(m_openings) : m_plate;
  // After the subtraction both kinds of code share one numbering, with 0 the form and 1 to 3 the
  // sizes, so the switch below serves loaded area and openings alike. Columns 4 and 5 exist for
  // openings only.
  const int column = IsOpeningCode(code) ? code - GJEN_CODE_OPENING_FORM : code;
  const int at = IsOpeningCode(code) ? row : 0;
  Suspend();
  if (IsIntCode(code)) {
    int value = 0;
    // A value that cannot be read leaves the object's former one in place.
    if (info.GetInt(value, column, at)) target->m_nForm = value;
  } else {
    float value = 0;
    if (info.GetFloat(value, column, at)) {
      switch (column) {
        case 1: target->m_h = value; break;
        case 2: target->m_b = value; break;
        case 3: target->m_d = value; break;
        case 4:
          if (auto* o = dynamic_cast<CUtsparingDrawObject*>(target)) o->m_x = value;
          break;
        case 5:
          if (auto* o = dynamic_cast<CUtsparingDrawObject*>(target)) o->m_z = value;
          break;
        default: break;
      }
    }
  }
  target->RefreshRect();
  if (auto* o = dynamic_cast<CUtsparingDrawObject*>(target)) ExtendOpeningBounds(*o);
  if (m_pView) m_pView->InvalidateAll(true);
  Resume();
}

void CGjenFigure::OnListChanged(CTvxRecordRow& row) {
  // Mode 2 is the figure's own removal, which OnListReset deals with. Mode 1 is its own insertion.
  // In any other case the change came from elsewhere and the objects are built anew.
  if (m_nUpdateMode == 2) return;
  if (m_nUpdateMode == 1) {
    // The figure's own new row: its object at the row's place.
    if (!m_pOpenings) return;
    // The clamp keeps the place within the present objects: with three openings, row 5 becomes 3,
    // which appends.
    const int at = std::clamp(row.m_nRow, 0, GetOpeningCount());
    // The form and sizes are only placeholders. AddOpening writes the real values to the row next,
    // and its setter refreshes this object only because it is already there.
    m_pOpenings->InsertDrawObject(at, new CUtsparingDrawObject(0, 200, 200, 200, 0, 0));
    return;
  }
  Suspend();
  if (m_pView)
    m_pView->RebuildFigures();
  else
    RebuildObjects();
  Resume();
}

void CGjenFigure::OnListReset(CTvxRecordRange& range) {
  if (m_nUpdateMode == 1) return;
  if (m_nUpdateMode == 2) {
    // The same index is removed each time, because the following objects move up: a first of 2 and
    // a count of 3 take away the former objects 2, 3 and 4.
    for (int i = 0; i < range.m_nCount && m_pOpenings; ++i) m_pOpenings->RemoveDrawObject(range.m_nFirst);
    return;
  }
  Suspend();
  if (m_pView)
    m_pView->RebuildFigures();
  else
    RebuildObjects();
  Resume();
}

// ---------------------------------------------------------------------------
// Edits

bool CGjenFigure::SetPlateValue(int code, float value) {
  if (code < 0 || code > GJEN_CODE_Z2 || code == GJEN_CODE_THICKNESS || !m_plate.GetRowSource()) return false;
  bool stored = false;
  if (IsIntCode(code)) {
    stored = m_plate.SetInt(TvxCheckedInt(value), kSetFlags, GetSender(), code, 0);
    // A new form is a new shape record: the presentation follows it.
    if (m_pRun) AttachRun(m_pRun);
  } else if (code >= GJEN_CODE_HAS_X1 && code <= GJEN_CODE_HAS_Z2)
    stored = m_plate.SetBool(value != 0 ? 1 : 0, kSetFlags, GetSender(), code, 0);
  else
    stored = m_plate.SetFloat(value, kSetFlags, GetSender(), code, 0);
  // The figure's own sender hears nothing back: the change is applied here.
  Suspend();
  // This runs even if nothing was stored. An object that a drag has already altered then gets the
  // record's value back.
  Apply(code, 0);
  Resume();
  if (code == GJEN_CODE_FORM) TellOtherViews(GJEN_HINT_OBJECT_DATA, m_pLoadedArea);
  return stored;
}

bool CGjenFigure::SetOpeningValue(int code, int row, float value) {
  if (!IsOpeningCode(code) || row < 0 || row >= m_openings.GetRowCount()) return false;
  const int column = code - GJEN_CODE_OPENING_FORM;
  const bool stored = IsIntCode(code) ? m_openings.SetInt(TvxCheckedInt(value), kSetFlags, GetSender(), column, row)
                                      : m_openings.SetFloat(value, kSetFlags, GetSender(), column, row);
  // Reading back keeps the object equal to the record, also when the value was refused. The stored
  // result is returned whether or not the row has an object.
  if (GetOpening(row)) RefreshFromRecord(code, row);
  if (code == GJEN_CODE_OPENING_FORM) TellOtherViews(GJEN_HINT_OBJECT_DATA, m_pOpenings);
  return stored;
}

bool CGjenFigure::SetEdgeCoordinate(CPlatekantDrawObject* edge, float value) {
  return edge && SetPlateValue(GjenEdgeCoordinateCode(edge->m_nEdge), value);
}

bool CGjenFigure::AddOpening(int form, float h, float b, float d, float x, float z) {
  if (!m_openings.GetSource() || !m_openings.GetRowSource()) return false;
  Suspend();
  // The mode covers the insertion alone, so that OnListChanged adds one object where it would
  // otherwise rebuild. It must be 0 again before RebuildObjects, which does nothing in any other
  // mode.
  m_nUpdateMode = 1;
  const int before = m_openings.GetRowCount();
  m_openings.InsertRow(-1, before, TVX_FIGURE_ROW_FLAGS, GetSender());
  m_nUpdateMode = 0;
  const int row = m_openings.GetRowCount() - 1;
  // A refused insertion shows in the row count: with 3 rows before, success gives row 3, while a
  // failure gives row 2 and no values are written over the existing opening.
  const bool added = row >= before;
  if (added) {
    // The order must match the opening codes from the form to Z, since the loop adds the column
    // number to the first code.
    const float values[] = {static_cast<float>(form), h, b, d, x, z};
    for (int column = 0; column < 6; ++column) SetOpeningValue(GJEN_CODE_OPENING_FORM + column, row, values[column]);
  }
  RebuildObjects();
  Resume();
  TellOtherViews(GJEN_HINT_OBJECT_DATA, m_pOpenings);
  return added;
}

void CGjenFigure::PlaceEdge(bool parallelToX, float x, float z) {
  if (!m_plate.GetRowSource()) return;
  // The sign of the coordinate picks the side: a line parallel to X at z = -600 is Z1, one at z =
  // 600 is Z2. Zero counts as positive and gives Z2 or X2.
  const int kind = parallelToX ? (z >= 0 ? GJEN_EDGE_Z2 : GJEN_EDGE_Z1) : (x >= 0 ? GJEN_EDGE_X2 : GJEN_EDGE_X1);
  const float value = parallelToX ? z : x;
  Suspend();
  if (!m_edges[static_cast<size_t>(kind)]) {
    // The flag goes first because it creates the edge object; a coordinate stored while the edge
    // is absent would move nothing.
    SetPlateValue(GjenEdgeFlagCode(kind), 1);
    SetPlateValue(GjenEdgeCoordinateCode(kind), value);
  } else {
    static constexpr UINT questions[] = {IDS_GJEN_ASK_MOVE_X1, IDS_GJEN_ASK_MOVE_X2, IDS_GJEN_ASK_MOVE_Z2,
                                         IDS_GJEN_ASK_MOVE_Z1};
    // An edge that exists is moved only after the user agrees. The undo action is opened after the
    // answer, so cancelling does not open one.
    if (AfxMessageBox(questions[kind], MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
      CTvxUndoActionScope action(GetUndoList(), IDS_TVX_ACTION_GRAPHIC_EDIT);
      SetPlateValue(GjenEdgeCoordinateCode(kind), value);
    }
  }
  Resume();
  TellOtherViews(GJEN_HINT_SLAB, m_pSlab);
}

void CGjenFigure::DeleteObjectData(CTvxDrawObject* object) {
  if (auto* edge = dynamic_cast<CPlatekantDrawObject*>(object)) {
    // Deleting an edge means clearing its flag; the coordinate is not written here. The call takes
    // the object out of the slab, so edge must not be used after it.
    SetPlateValue(GjenEdgeFlagCode(edge->m_nEdge), 0);
    TellOtherViews(GJEN_HINT_SLAB, m_pSlab);
    return;
  }
  auto* opening = dynamic_cast<CUtsparingDrawObject*>(object);
  auto* rows = opening ? DynamicDowncast<CTvxRecordList>(m_openings.GetRowSource()) : nullptr;
  const int row = opening ? opening->GetIndex() : -1;
  if (!rows || row < 0 || row >= rows->GetCount()) return;
  // Mode 2 makes OnListReset drop just the matching draw object, and OnListChanged ignore the
  // removal.
  m_nUpdateMode = 2;
  rows->RemoveAt(row, TVX_FIGURE_ROW_FLAGS, GetSender());
  m_nUpdateMode = 0;
  TellOtherViews(GJEN_HINT_SLAB, m_pOpenings);
}

bool CGjenFigure::CanDelete(int) {
  // The loaded area is never deleted.
  if (m_selection.empty()) return false;
  CTvxDrawObject* first = m_selection.front();
  // The first selected object decides. Openings derive from the loaded area's class, so the first
  // test alone would refuse them as well; the second lets them through.
  return !dynamic_cast<CLastflateDrawObject*>(first) || dynamic_cast<CUtsparingDrawObject*>(first);
}

void CGjenFigure::EnsureVisible(const CTvxRect& rect) {
  if (!m_pView) return;
  const CTvxPoint centre = WorldToFigure({(rect.first.x + rect.second.x) / 2, (rect.first.y + rect.second.y) / 2});
  ScrollToPoint(centre, 4);
}

void CGjenFigure::EndDrag(CTvxDrawObject* object, const POINT& delta) {
  // This is settled before the base class ends the drag, so the answer does not depend on what
  // storing the new values does to the selection.
  const bool edges = !m_selection.empty() && dynamic_cast<CPlatekantDrawObject*>(m_selection.front());
  CTvxFigure::EndDrag(object, delta);
  RefreshRects();
  TellOtherViews(GJEN_HINT_OBJECT_DATA, edges ? static_cast<CObject*>(m_pSlab) : m_pOpenings);
}

void CGjenFigure::OnObjectMoved(CTvxDrawObject* object, int handle, const POINT& p) {
  CTvxFigure::OnObjectMoved(object, handle, p);
  // Handle numbers below TVX_HANDLE_MOVE are the ones that resize; for the rest the base class
  // call above is all that happens.
  if (!object || handle < 0 || handle >= TVX_HANDLE_MOVE) return;
  Suspend();
  object->MoveHandleTo(handle, p);
  RefreshRects();
  Resume();
  const bool opening = dynamic_cast<CUtsparingDrawObject*>(object) != nullptr;
  TellOtherViews(GJEN_HINT_OBJECT_DATA, opening ? m_pOpenings : m_pLoadedArea);
}

bool CGjenFigure::CanShowProperties() { return m_pActive && m_pActive->HasProperties(); }

void CGjenFigure::ShowProperties() {
  CTvxDrawObject* active = m_pActive ? m_pActive : GetActiveObject();
  if (!active || !g_dialogs) return;
  CTvxDocument* doc = GetDocument();
  Suspend();
  // Openings are tested before the loaded area, because an opening also passes the cast to
  // CLastflateDrawObject and would get the wrong dialog.
  if (auto* opening = dynamic_cast<CUtsparingDrawObject*>(active)) {
    const int row = opening->GetIndex();
    const std::vector<CTvxDrawObject*> selection = m_selection;
    const bool several = selection.size() > 1;
    if (g_dialogs->RunOpening(doc, row, several) && several) {
      // The others take the edited opening's form and sizes, one action each.
      int form = 0;
      float h = 0, b = 0, d = 0;
      m_openings.GetInt(form, 0, row);
      m_openings.GetFloat(h, 1, row);
      m_openings.GetFloat(b, 2, row);
      m_openings.GetFloat(d, 3, row);
      std::vector<int> others;
      for (CTvxDrawObject* o : selection)
        if (o != opening && dynamic_cast<CUtsparingDrawObject*>(o)) others.push_back(o->GetIndex());
      // Rows are used here, not objects, so the loop does not depend on the draw objects while it
      // writes.
      for (int other : others) {
        CTvxUndoActionScope action(GetUndoList(), IDS_TVX_ACTION_PROPERTIES);
        const float values[] = {h, b, d};
        // Only columns 1 to 3 and the form are copied. X and Z are left out, so the other openings
        // keep their places.
        for (int i = 0; i < 3; ++i) m_openings.SetFloat(values[i], kSetFlags, GetSender(), i + 1, other);
        m_openings.SetInt(form, kSetFlags, GetSender(), 0, other);
      }
    }
    // The values above went straight into the presentation, past SetOpeningValue, so the objects
    // do not have them until they are built again.
    RebuildObjects();
    TellOtherViews(GJEN_HINT_OBJECT_DATA, m_pOpenings);
  } else if (auto* edge = dynamic_cast<CPlatekantDrawObject*>(active)) {
    g_dialogs->RunEdge(doc, edge->m_nEdge);
    RebuildObjects();
  } else if (dynamic_cast<CLastflateDrawObject*>(active)) {
    // A new form is a new shape record.
    g_dialogs->RunLoadedArea(doc);
    Rebind();
  }
  Resume();
}

void CGjenFigure::Draw(CTvxDrawing* drawing) {
  // Without a bound source or columns there are no values to draw from, so the figure draws
  // nothing and lets go of the drawing it last held.
  if (!drawing || !m_plate.GetSource() || !m_plate.HasColumns()) {
    m_pDrawing = nullptr;
    return;
  }
  CTvxFigure::Draw(drawing);
}
