/*
 * Draws explanatory sketches that pair a cross-section with a side view, a dashed cut line and an
 * arrowed marker. Draw passes the window's size to DrawSketch, which opens a figure block and
 * picks the section's origin from the window's proportions. The DrawShape of the concrete sketch
 * then paints in fixed coordinates: the section moves with (a, b), while the side view, cut line
 * and marker stay put. Each DrawShape ends by calling DrawLabels with the same origin, which is
 * empty in the base, so plain shapes carry no dimensions. Pens, brushes and highlights are held by
 * scopes, so their nesting decides what each stroke looks like.
 */
#include "beam/statics_ui/beam_sketch_sections.h"

#include "beam/statics_ui/beam_sketch_draw.h"
#include "beam/statics_ui/beam_sketch_ids.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "platform/ui/window.h"

TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfo, CTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoDB, CRudalTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoRB, CRudalTegneInfoDB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoTB, CRudalTegneInfoDB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoVB, CRudalTegneInfoDB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoDek, CRudalTegneInfoDB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoS, CRudalTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoRS, CRudalTegneInfoS)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoRSGeom, CRudalTegneInfoRS)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoSS, CRudalTegneInfoS)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoSSGeom, CRudalTegneInfoSS)

namespace {

constexpr int kFigureFlags = 52;
constexpr int kDimensionFlags = 35;

void Line(CTvxDrawing& d, float x1, float y1, float x2, float y2) {
  d.MoveTo(x1, y1);
  d.LineTo(x2, y2);
}

// A marker line whose ends point with arrows to (x3, y3) and (x4, y4).
void Marker(CTvxDrawing& d, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  CSketchPen axis(d, kSketchAxisPen);
  Line(d, x1, y1, x2, y2);
  d.ArrowLine(x1, y1, x3, y3, 0);
  d.ArrowLine(x2, y2, x4, y4, 0);
}

// The bracket beside the side view of a beam.
void Bracket(CTvxDrawing& d) { Marker(d, 20, -40, 20, 240, 60, -40, 60, 240); }

// The marker over the side view of a column.
void ColumnMarker(CTvxDrawing& d) { Marker(d, -40, 180, 240, 180, -40, 140, 240, 140); }

void CutLine(CTvxDrawing& d, float x1, float y1, float x2, float y2) {
  // The dashed pen ends with this function, so strokes the caller draws afterwards are solid
  // outlines again.
  CSketchPen dashed(d, kSketchOutlinePen, PS_DASH);
  Line(d, x1, y1, x2, y2);
}

void Polygon(CTvxDrawing& d, std::initializer_list<CTvxPoint> points) {
  d.Polygon(points.begin(), static_cast<int>(points.size()));
}

}  // namespace

// ---- the base

void CRudalTegneInfo::Draw(CWnd* view) {
  // Without a window there is nothing to draw on or to measure, so the call does nothing.
  if (!view) return;
  CClientDCDrawing drawing(view);
  const CRect window = view->GetWindowRect();
  DrawSketch(drawing, window.Width(), window.Height());
}

void CRudalTegneInfo::DrawSketch(CTvxDrawing& drawing, int windowWidth, int windowHeight) {
  // The section beside the side view in a wide window, above it in a tall one.
  if (windowWidth >= windowHeight) {
    // A square window also comes here. With a = -400 the widest section, the T-beam's 300, ends at
    // x = -100, clear of the side view that starts at 0.
    drawing.BeginFigure(1000, 500, 40, 40, 480, 80, 800, 400, kFigureFlags);
    DrawShape(&drawing, -400, 0);
  } else {
    drawing.BeginFigure(500, 1000, 40, 40, 80, 80, 400, 800, kFigureFlags);
    // The section starts at y = 400, above the side view's top at 200 and the cut lines and
    // brackets that reach 240.
    DrawShape(&drawing, 0, 400);
  }
  drawing.EndFigure();
}

// ---- beams and slabs

void CRudalTegneInfoRB::DrawShape(CTvxDrawing* drawing, float a, float b) {
  CTvxDrawing& d = *drawing;
  // Stays selected until the method returns, so labels drawn from here must select their own pen,
  // as the column-geometry ones do.
  CSketchPen outline(d, kSketchOutlinePen);
  {
    CSketchBrush section(d, kSketchSupportBrush);
    d.Rectangle(a, b, a + 100, b + 200);
  }
  {
    CSketchBrush side(d, kSketchBeamBrush);
    d.Rectangle(0, 0, 200, 200);
  }
  CutLine(d, 200, 240, 200, -40);
  Bracket(d);
  DrawLabels(drawing, a, b);
}

void CRudalTegneInfoTB::DrawShape(CTvxDrawing* drawing, float a, float b) {
  CTvxDrawing& d = *drawing;
  CSketchPen outline(d, kSketchOutlinePen);
  {
    CSketchBrush section(d, kSketchSupportBrush);
    // The flange is 300 wide and 50 thick, the web 100 wide and 150 high. With a = -400 the web
    // runs from x = -300 to -200. The last point repeats the first to close the outline.
    Polygon(d, {{a + 100, b},
                {a + 100, b + 150},
                {a, b + 150},
                {a, b + 200},
                {a + 300, b + 200},
                {a + 300, b + 150},
                {a + 200, b + 150},
                {a + 200, b},
                {a + 100, b}});
    // The flange's side view, then the web's over it.
    d.Rectangle(0, 0, 300, 200);
  }
  {
    CSketchBrush web(d, kSketchBeamBrush);
    // Covers the lower 150 of the 200 drawn before, leaving a strip from 150 to 200 in the
    // section's colour that matches the flange's thickness. Painted first, it would be hidden.
    d.Rectangle(0, 0, 300, 150);
  }
  CutLine(d, 300, 240, 300, -40);
  Bracket(d);
  DrawLabels(drawing, a, b);
}

void CRudalTegneInfoVB::DrawShape(CTvxDrawing* drawing, float a, float b) {
  CTvxDrawing& d = *drawing;
  CSketchPen outline(d, kSketchOutlinePen);
  {
    CSketchBrush section(d, kSketchSupportBrush);
    // The right edge slants, from a + 100 at the bottom to a + 150 at the top.
    Polygon(d, {{a, b}, {a, b + 200}, {a + 150, b + 200}, {a + 100, b}, {a, b}});
  }
  {
    CSketchBrush side(d, kSketchBeamBrush);
    d.Rectangle(0, 0, 200, 200);
  }
  CutLine(d, 200, 240, 200, -40);
  Bracket(d);
  DrawLabels(drawing, a, b);
}

void CRudalTegneInfoDek::DrawShape(CTvxDrawing* drawing, float a, float b) {
  CTvxDrawing& d = *drawing;
  CSketchPen outline(d, kSketchOutlinePen);
  {
    CSketchBrush section(d, kSketchSupportBrush);
    d.Rectangle(a, b + 50, a + 200, b + 150);
    // The strip goes on beyond its edges.
    CutLine(d, a, b + 190, a, b + 10);
    CutLine(d, a + 200, b + 190, a + 200, b + 10);
    // Drawn while the section brush is still selected, so the slab's side view has the section's
    // colour, unlike the beams. Its height, 50 to 150, matches the section's.
    d.Rectangle(0, 50, 200, 150);
  }
  CutLine(d, 200, 190, 200, 10);
  // The shared bracket is sized for a side view 200 high. This one keeps the same overhang of 40
  // around a slab from 50 to 150, hence 10 to 190.
  Marker(d, 20, 10, 20, 190, 60, 10, 60, 190);
  DrawLabels(drawing, a, b);
}

// ---- columns

void CRudalTegneInfoRS::DrawShape(CTvxDrawing* drawing, float a, float b) {
  CTvxDrawing& d = *drawing;
  CSketchPen outline(d, kSketchOutlinePen);
  {
    CSketchBrush section(d, kSketchSupportBrush);
    d.Rectangle(a, b + 50, a + 200, b + 150);
  }
  {
    CSketchBrush side(d, kSketchBeamBrush);
    d.Rectangle(0, 0, 200, 200);
  }
  CutLine(d, -40, 0, 240, 0);
  ColumnMarker(d);
  DrawLabels(drawing, a, b);
}

void CRudalTegneInfoSS::DrawShape(CTvxDrawing* drawing, float a, float b) {
  CTvxDrawing& d = *drawing;
  CSketchPen outline(d, kSketchOutlinePen);
  {
    CSketchBrush section(d, kSketchSupportBrush);
    d.Ellipse(a, b, a + 200, b + 200);
  }
  {
    CSketchBrush inner(d, kSketchBeamBrush);
    // Must follow the outer ellipse, which would otherwise cover it. Diameters of 200 and 100
    // leave a ring 50 thick.
    d.Ellipse(a + 50, b + 50, a + 150, b + 150);
    d.Rectangle(0, 0, 200, 200);
  }
  CutLine(d, -40, 0, 240, 0);
  ColumnMarker(d);
  DrawLabels(drawing, a, b);
}

void CRudalTegneInfoRSGeom::DrawLabels(CTvxDrawing* drawing, float a, float b) {
  CTvxDrawing& d = *drawing;
  CSketchPen pen(d, kSketchDimensionPen);
  CSketchTextColour text(d, kSketchDimensionText);
  {
    // The form field is its own group, so -1 accepts any column. The inner block ends this
    // highlight before the "h" lines are drawn.
    CSketchHighlight h(*this, d, {{IDS_SKETCH_COLUMN_WIDTH, -1}});
    d.DimensionLine(a - 40, b + 50, a - 40, b + 150, 0.0f, "b", kDimensionFlags);
  }
  // One highlight covers both "h" lines, since the same 200 appears as the section's horizontal
  // side and as the side view's width.
  CSketchHighlight h(*this, d, {{IDS_SKETCH_COLUMN_HEIGHT, -1}});
  d.DimensionLine(a, b - 40, a + 200, b - 40, 0.0f, "h", kDimensionFlags);
  d.DimensionLine(0, -40, 200, -40, 0.0f, "h", kDimensionFlags);
}

void CRudalTegneInfoSSGeom::DrawLabels(CTvxDrawing* drawing, float a, float b) {
  CTvxDrawing& d = *drawing;
  CSketchPen pen(d, kSketchDimensionPen);
  CSketchTextColour text(d, kSketchDimensionText);
  {
    CSketchHighlight h(*this, d, {{IDS_SKETCH_COLUMN_OUTER_DIAMETER, -1}});
    // Lies 40 below the "di" line so that the two dimensions under the section do not overlap.
    d.DimensionLine(a, b - 80, a + 200, b - 80, 0.0f, "dy", kDimensionFlags);
    d.DimensionLine(0, -40, 200, -40, 0.0f, "dy", kDimensionFlags);
  }
  // The inner diameter is dimensioned on the section alone, as the side view does not show the
  // inner circle.
  CSketchHighlight h(*this, d, {{IDS_SKETCH_COLUMN_INNER_DIAMETER, -1}});
  d.DimensionLine(a + 50, b - 40, a + 150, b - 40, 0.0f, "di", kDimensionFlags);
}
