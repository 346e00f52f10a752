/*
 * Draws the explanatory sketches of the beam windows: main geometry, loads, section forces,
 * displacements and support reactions. The base class opens a figure and calls DrawShape, which
 * fills the outlines and then calls DrawLabels of the same class to put dimensions and arrows on
 * top. Each label is drawn while a CSketchHighlight is alive; it ties the strokes to grid fields,
 * so that they can stand out for the matching field. Pens, brushes, text colours and highlights
 * last as long as their C++ scope, so the blocks and the order of declarations decide how a stroke
 * looks. In the coordinates used here, y grows upwards.
 */
#include "beam/statics_ui/beam_sketch.h"

#include <iterator>

#include "beam/statics_ui/beam_sketch_draw.h"
#include "beam/statics_ui/beam_sketch_ids.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/shell/app.h"

// The five sketches derive directly from CHovedTegneInfo and share its Draw and DrawSketch.
TVX_IMPLEMENT_DYNCREATE(CHovedTegneInfo, CTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CHovedGeomTegneInfo, CHovedTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CHovedLastTegneInfo, CHovedTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CKrefterTegneInfo, CHovedTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CForskyvningerTegneInfo, CHovedTegneInfo)
TVX_IMPLEMENT_DYNCREATE(COpplKrefterTegneInfo, CHovedTegneInfo)

// ---- shared drawing helpers

COLORREF BeamSketchColour(int entry) {
  // The beam programs' built-in colours of the entries the sketches use.
  struct Default {
    int entry;
    COLORREF colour;
  };
  // Searched by entry number, so the order of the rows does not matter.
  static constexpr Default kDefaults[] = {
      {kSketchDimensionPen, RGB(0, 0, 0)},    {kSketchDimensionText, RGB(0, 0, 0)},
      {kSketchAxisPen, RGB(128, 128, 128)},   {kSketchOutlinePen, RGB(0, 0, 0)},
      {kSketchBeamBrush, RGB(128, 128, 128)}, {kSketchSupportBrush, RGB(192, 192, 192)},
      {kSketchPointLoad, RGB(128, 0, 128)},   {kSketchTrapezoidLoad, RGB(128, 0, 128)},
  };
  // The application's colour table comes first. The built-in colours serve when there is no
  // application object, or when the entry lies outside its table.
  CHvnWinApp* app = HvnGetApp();
  if (app && entry >= 0 && static_cast<size_t>(entry) < app->GetColours().size()) return app->GetColour(entry);
  for (const Default& d : kDefaults)
    if (d.entry == entry) return d.colour;
  // An entry found in neither table is drawn in black.
  return RGB(0, 0, 0);
}

// Offers each listed field to the sketch, and also a numbered part when part is 0 or more. The
// sketch holds a single highlighting flag, so these objects must not overlap: the end of an inner
// one would also end the outer one.
CSketchHighlight::CSketchHighlight(CTegneInfo& sketch, CTvxDrawing& drawing, std::initializer_list<SketchField> fields,
                                   int part)
    : m_sketch(sketch), m_drawing(drawing) {
  for (const SketchField& f : fields) sketch.HighlightField(&drawing, f.group, f.field, true);
  if (part >= 0) sketch.HighlightGroup(&drawing, part);
}

CSketchHighlight::~CSketchHighlight() {
  // Only an active highlight is ended: the end call itself must not start one.
  if (m_sketch.m_bHighlighting) m_sketch.HighlightField(&m_drawing, -1, -1, false);
}

namespace {

// The strokes of the sketches, placed at the sketch origin.
class SketchPen {
 public:
  // Each basic stroke adds the origin itself. Helpers built on other strokes, such as Support and
  // MomentPair, must pass on unplaced coordinates, or the origin would be added twice.
  SketchPen(CTvxDrawing& d, float x, float y) : m_d(d), m_x(x), m_y(y) {}
  void Rect(float x1, float y1, float x2, float y2) { m_d.Rectangle(m_x + x1, m_y + y1, m_x + x2, m_y + y2); }
  void Line(float x1, float y1, float x2, float y2) {
    m_d.MoveTo(m_x + x1, m_y + y1);
    m_d.LineTo(m_x + x2, m_y + y2);
  }
  // The head is at the second point; ShearPair relies on this for its directions.
  void Arrow(float x1, float y1, float x2, float y2) { m_d.ArrowLine(m_x + x1, m_y + y1, m_x + x2, m_y + y2, 0); }
  void ArrowText(float x1, float y1, float x2, float y2, const char* text, int flags) {
    m_d.ArrowLineText(m_x + x1, m_y + y1, m_x + x2, m_y + y2, text, flags);
  }
  // The label is passed as the format: the sketch shows the letter, not a number.
  void Dimension(float x1, float y1, float x2, float y2, const char* label) {
    m_d.DimensionLine(m_x + x1, m_y + y1, m_x + x2, m_y + y2, 0.0f, label, kDimensionFlags);
  }
  // The first four values are the box around the full ellipse; the last four are the points where
  // the arc starts and ends.
  void Arc(float l, float t, float r, float b, float sx, float sy, float ex, float ey) {
    m_d.Arc(m_x + l, m_y + t, m_x + r, m_y + b, m_x + sx, m_y + sy, m_x + ex, m_y + ey);
  }
  void Polygon(std::initializer_list<CTvxPoint> points) {
    CTvxPoint placed[8];
    int n = 0;
    for (const CTvxPoint& p : points)
      if (n < static_cast<int>(std::size(placed))) placed[n++] = CTvxPoint(m_x + p.x, m_y + p.y);
    m_d.Polygon(placed, n);
  }
  // A support triangle with its tip at (x, y).
  void Support(float x, float y) { Polygon({{x, y}, {x - 25, y - 40}, {x + 25, y - 40}}); }
  // A moment at X: the two arcs with their labelled arrow heads.
  void MomentPair(float x) {
    // The two arcs have boxes that touch at x. For x = 500 they cover 300 to 500 and 500 to 700,
    // both from y 25 to 225, and the arrows start at (500, 225) and point away from each other.
    Arc(x - 200, 225, x, 25, x - 100, 25, x - 100, 225);
    ArrowText(x, 225, x - 100, 225, "M", 0x840);
    Arc(x, 225, x + 200, 25, x + 100, 225, x + 100, 25);
    ArrowText(x, 225, x + 100, 225, "M", 0x840);
  }
  // Shear at x1 (downwards) and x2 (upwards).
  void ShearPair(float x1, float x2) {
    // The order of the y values sets the direction: 200 to 50 points down, 50 to 200 points up.
    ArrowText(x1, 200, x1, 50, "V", 0x40);
    ArrowText(x2, 50, x2, 200, "V", 0x40);
  }

 private:
  static constexpr int kDimensionFlags = 35;
  CTvxDrawing& m_d;
  float m_x, m_y;
};

}  // namespace

// ---- the base

void CHovedTegneInfo::Draw(CWnd* view) {
  // Without a window there is nothing to draw on, so the call does nothing.
  if (!view) return;
  CClientDCDrawing drawing(view);
  DrawSketch(drawing);
}

// Separate from Draw so that the same figure can go to a drawing that is not a window's. The frame
// is the same for all sketches, and the shape is placed at the origin.
void CHovedTegneInfo::DrawSketch(CTvxDrawing& drawing) {
  drawing.BeginFigure(500, 500, 10, 10, 100, 100, 1100, 1100, 52);
  DrawShape(&drawing, 0, 0);
  drawing.EndFigure();
}

// ---- main geometry

void CHovedGeomTegneInfo::DrawShape(CTvxDrawing* drawing, float x, float y) {
  CSketchPen outline(*drawing, kSketchOutlinePen);
  SketchPen s(*drawing, x, y);
  {
    // The supports are filled first because the beam overlaps them: the left support reaches from
    // 0 to 800, and the beam drawn afterwards covers its middle. This brush ends with the block,
    // before the beam's brush is chosen.
    CSketchBrush supports(*drawing, kSketchSupportBrush);
    s.Rect(150, 0, 350, 800);
    s.Rect(700, 0, 900, 350);
  }
  {
    CSketchBrush beam(*drawing, kSketchBeamBrush);
    s.Rect(0, 200, 250, 400);
    s.Rect(250, 350, 900, 550);
  }
  // Comes last so that the dimensions lie on top of the filled shapes.
  DrawLabels(drawing, x, y);
}

void CHovedGeomTegneInfo::DrawLabels(CTvxDrawing* drawing, float x, float y) {
  CTvxDrawing& d = *drawing;
  CSketchPen pen(d, kSketchDimensionPen);
  CSketchTextColour text(d, kSketchDimensionText);
  SketchPen s(d, x, y);
  const int supports = IDC_SKETCH_SUPPORT_GRID, spans = IDC_SKETCH_SPAN_GRID;
  {
    CSketchHighlight h(*this, d, {{supports, IDS_SKETCH_SUPPORT_POSITION}});
    // Ends at 800, the middle of the right support, which covers 700 to 900. The span length L
    // below runs from 250 to 800, between the middles of both supports.
    s.Dimension(0, -100, 800, -100, "X");
  }
  {
    CSketchHighlight h(*this, d, {{supports, IDS_SKETCH_SUPPORT_TYPE}});
    // The brush of DrawShape is already released here, so the support needs its own. The rectangle
    // repeats the right support of DrawShape; if one is moved, the other must follow.
    CSketchBrush brush(d, kSketchSupportBrush);
    s.Rect(700, 0, 900, 350);
  }
  {
    CSketchHighlight h(*this, d, {{supports, IDS_SKETCH_SUPPORT_WIDTH}});
    s.Dimension(150, 850, 350, 850, "Xb");
  }
  {
    CSketchHighlight h(*this, d, {{supports, IDS_SKETCH_SUPPORT_OFFSET}});
    s.Dimension(800, 600, 900, 600, "Avvik");
  }
  {
    CSketchHighlight h(*this, d, {{spans, IDS_SKETCH_SPAN_LENGTH}});
    s.Dimension(250, -50, 800, -50, "L");
  }
  {
    CSketchHighlight h(*this, d, {{spans, IDS_SKETCH_AXIS_DISTANCE}});
    // Measures between the top edges of the two beam parts, 400 on the left and 550 on the right.
    s.Dimension(-50, 550, -50, 400, "S");
  }
  // The markers of the columns and the section are drawn in the axis pen,
  // chosen before the highlight so that a highlight shows over it.
  CSketchPen axis(d, kSketchAxisPen);
  {
    CSketchHighlight h(*this, d, {{supports, IDS_SKETCH_COLUMN_BELOW}});
    s.Line(100, 150, 400, 150);
    s.Arrow(100, 150, 100, 100);
    s.Arrow(400, 150, 400, 100);
  }
  {
    CSketchHighlight h(*this, d, {{supports, IDS_SKETCH_COLUMN_ABOVE}});
    s.Line(100, 750, 400, 750);
    s.Arrow(100, 750, 100, 700);
    s.Arrow(400, 750, 400, 700);
  }
  {
    CSketchHighlight h(
        *this, d,
        {{spans, IDS_SKETCH_SECTION_NAME}, {spans, IDS_SKETCH_SECTION_KIND}, {spans, IDS_SKETCH_SECTION_DATA}});
    // The cut mark runs from 300 to 600 and so stands 50 out on both sides of the beam, which
    // covers 350 to 550. One mark serves all three section fields.
    s.Line(450, 300, 450, 600);
    s.Arrow(450, 300, 500, 300);
    s.Arrow(450, 600, 500, 600);
  }
}

// ---- single loads

void CHovedLastTegneInfo::DrawShape(CTvxDrawing* drawing, float x, float y) {
  CSketchPen outline(*drawing, kSketchOutlinePen);
  SketchPen s(*drawing, x, y);
  {
    CSketchBrush supports(*drawing, kSketchSupportBrush);
    s.Support(200, 100);
    s.Support(900, 100);
  }
  // Not put in a block of its own: the brush must still be selected while DrawLabels runs, which
  // redraws the span with it.
  CSketchBrush beam(*drawing, kSketchBeamBrush);
  s.Rect(0, 100, 900, 150);
  DrawLabels(drawing, x, y);
}

void CHovedLastTegneInfo::DrawLabels(CTvxDrawing* drawing, float x, float y) {
  CTvxDrawing& d = *drawing;
  CSketchPen pen(d, kSketchDimensionPen);
  CSketchTextColour text(d, kSketchDimensionText);
  SketchPen s(d, x, y);
  const int loads = IDC_SKETCH_LOAD_GRID;
  {
    CSketchHighlight h(*this, d, {{loads, IDS_SKETCH_LOAD_SPAN}});
    // Only the part between the supports at 200 and 900 is redrawn, so the overhang to the left
    // stays out of the highlight.
    s.Rect(200, 100, 900, 150);
  }
  {
    CSketchHighlight h(*this, d, {{loads, IDS_SKETCH_LOAD_START}});
    // The start is shown twice, once for the trapezoid that begins at 300 and once for the single
    // arrow at 500. The left value below is doubled for the same reason.
    s.Dimension(200, 225, 300, 225, "x1");
    s.Dimension(200, 525, 500, 525, "x1");
  }
  {
    CSketchHighlight h(*this, d, {{loads, IDS_SKETCH_LOAD_LEFT_VALUE}});
    s.Dimension(225, 300, 225, 500, "q1/P/M");
    s.Dimension(425, 600, 425, 800, "q1/P/M");
  }
  {
    CSketchHighlight h(*this, d, {{loads, IDS_SKETCH_LOAD_EXTENT}});
    s.Dimension(300, 225, 700, 225, "x2");
  }
  {
    CSketchHighlight h(*this, d, {{loads, IDS_SKETCH_LOAD_RIGHT_VALUE}});
    s.Dimension(775, 300, 775, 400, "q2");
  }
  CSketchPen loadPen(d, kSketchTrapezoidLoad);
  CSketchBrush loadBrush(d, kSketchTrapezoidLoad);
  // Declared after the load pen and brush, so it is destroyed before them and the highlight ends
  // while they are still selected.
  CSketchHighlight h(*this, d, {{loads, IDS_SKETCH_LOAD_KIND}});
  // The corners match the dimensions above: 200 high at the left for q1, 100 high at the right for
  // q2 and 400 long for x2. Change them together.
  s.Polygon({{300, 500}, {300, 300}, {700, 300}, {700, 400}});
  s.Arrow(500, 800, 500, 600);
}

// ---- section forces

void CKrefterTegneInfo::DrawShape(CTvxDrawing* drawing, float x, float y) {
  CSketchPen outline(*drawing, kSketchOutlinePen);
  SketchPen s(*drawing, x, y);
  {
    CSketchBrush supports(*drawing, kSketchSupportBrush);
    s.Support(100, 100);
    s.Support(900, 100);
  }
  CSketchBrush beam(*drawing, kSketchBeamBrush);
  // The beam is cut into four pieces. The gaps 100 to 240, 430 to 570 and 760 to 900 have their
  // middles at 170, 500 and 830, where DrawLabels puts the moment pairs.
  s.Rect(0, 100, 100, 150);
  s.Rect(240, 100, 430, 150);
  s.Rect(570, 100, 760, 150);
  s.Rect(900, 100, 1000, 150);
  DrawLabels(drawing, x, y);
}

void CKrefterTegneInfo::DrawLabels(CTvxDrawing* drawing, float x, float y) {
  CTvxDrawing& d = *drawing;
  CSketchPen pen(d, kSketchPointLoad);
  CSketchTextColour text(d, kSketchPointLoad);
  SketchPen s(d, x, y);
  const int spans = IDC_SKETCH_SPAN_FORCE_GRID, sections = IDC_SKETCH_SECTION_FORCE_GRID;
  {
    // The marks in mid-span also carry a part number: 0 for the position, 1 for the moment and 2
    // for the shear. The forces at the span ends, further down, belong to the span grid alone and
    // pass none.
    CSketchHighlight h(*this, d, {{spans, IDS_SKETCH_SPAN_MAX_MOMENT_AT}, {sections, IDS_SKETCH_SECTION_AT}}, 0);
    s.Dimension(70, -75, 500, -75, "x");
  }
  {
    CSketchHighlight h(*this, d,
                       {{spans, IDS_SKETCH_SPAN_MAX_MOMENT},
                        {sections, IDS_SKETCH_MAX_MOMENT},
                        {sections, IDS_SKETCH_MIN_MOMENT},
                        {sections, IDS_SKETCH_MOMENT_AT_MAX_SHEAR},
                        {sections, IDS_SKETCH_MOMENT_AT_MIN_SHEAR}},
                       1);
    s.MomentPair(500);
  }
  {
    CSketchHighlight h(*this, d,
                       {{sections, IDS_SKETCH_SHEAR_AT_MAX_MOMENT},
                        {sections, IDS_SKETCH_SHEAR_AT_MIN_MOMENT},
                        {sections, IDS_SKETCH_MAX_SHEAR},
                        {sections, IDS_SKETCH_MIN_SHEAR}},
                       2);
    // The shear arrows stand 50 to each side of the cut's middle, here 500; the pairs at 170 and
    // 830 follow the same rule.
    s.ShearPair(450, 550);
  }
  {
    CSketchHighlight h(*this, d, {{spans, IDS_SKETCH_SPAN_LEFT_MOMENT}});
    s.MomentPair(170);
  }
  {
    CSketchHighlight h(*this, d, {{spans, IDS_SKETCH_SPAN_LEFT_SHEAR}});
    s.ShearPair(120, 220);
  }
  {
    CSketchHighlight h(*this, d, {{spans, IDS_SKETCH_SPAN_RIGHT_MOMENT}});
    s.MomentPair(830);
  }
  {
    CSketchHighlight h(*this, d, {{spans, IDS_SKETCH_SPAN_RIGHT_SHEAR}});
    s.ShearPair(780, 880);
  }
}

// ---- displacements

void CForskyvningerTegneInfo::DrawShape(CTvxDrawing* drawing, float x, float y) {
  CSketchPen outline(*drawing, kSketchOutlinePen);
  SketchPen s(*drawing, x, y);
  {
    CSketchBrush supports(*drawing, kSketchSupportBrush);
    s.Support(80, 100);
    s.Support(920, 100);
  }
  {
    CSketchBrush beam(*drawing, kSketchBeamBrush);
    s.Rect(80, 100, 920, 150);
  }
  {
    // The deflected beam: two arcs on each side of mid-span.
    CSketchPen dashed(*drawing, kSketchOutlinePen, PS_DASH);
    // This arc is the sagging lower edge. Its box gives a circle of radius 350 around (290, 380),
    // which passes through (80, 100) and (500, 100) and has its lowest point at y = 30.
    s.Arc(-60, 730, 640, 30, 80, 100, 500, 100);
    s.Arc(-60, 780, 640, 80, 80, 150, 500, 150);
    // The right half bends upwards instead. The next arc is its upper edge, with its highest point
    // at y = 220 above x = 710.
    s.Arc(360, 180, 1060, -520, 920, 100, 500, 100);
    s.Arc(360, 220, 1060, -470, 920, 150, 500, 150);
  }
  DrawLabels(drawing, x, y);
}

void CForskyvningerTegneInfo::DrawLabels(CTvxDrawing* drawing, float x, float y) {
  CTvxDrawing& d = *drawing;
  CSketchPen pen(d, kSketchDimensionPen);
  CSketchTextColour text(d, kSketchDimensionText);
  SketchPen s(d, x, y);
  const int grid = IDC_SKETCH_DISPLACEMENT_GRID;
  {
    CSketchHighlight h(*this, d, {{grid, IDS_SKETCH_DISPLACEMENT_PERMANENT}, {grid, IDS_SKETCH_DISPLACEMENT_MAX}}, 0);
    // Goes from the undeflected lower edge at 100 to the lowest point of the arc at 30. The fmin
    // dimension likewise goes from the upper edge at 150 to the top of the arc at 220, so moving
    // an arc means moving its dimension.
    s.Dimension(290, 30, 290, 100, "fmax");
  }
  CSketchHighlight h(*this, d, {{grid, IDS_SKETCH_DISPLACEMENT_MIN}}, 1);
  s.Dimension(710, 150, 710, 220, "fmin");
}

// ---- support reactions

void COpplKrefterTegneInfo::DrawShape(CTvxDrawing* drawing, float x, float y) {
  CSketchPen outline(*drawing, kSketchOutlinePen);
  SketchPen s(*drawing, x, y);
  {
    CSketchBrush column(*drawing, kSketchSupportBrush);
    // The column ends at 400 and the beam starts at 600. The gap between them leaves room for the
    // reaction and the moment that DrawLabels draws.
    s.Rect(450, 0, 550, 400);
  }
  CSketchBrush beam(*drawing, kSketchBeamBrush);
  s.Rect(100, 600, 900, 700);
  DrawLabels(drawing, x, y);
}

void COpplKrefterTegneInfo::DrawLabels(CTvxDrawing* drawing, float x, float y) {
  CTvxDrawing& d = *drawing;
  CSketchPen pen(d, kSketchPointLoad);
  CSketchTextColour text(d, kSketchPointLoad);
  SketchPen s(d, x, y);
  const int grid = IDC_SKETCH_REACTION_GRID;
  {
    CSketchHighlight h(*this, d,
                       {{grid, IDS_SKETCH_MOMENT_BELOW_AT_MAX},
                        {grid, IDS_SKETCH_MOMENT_ABOVE_AT_MAX},
                        {grid, IDS_SKETCH_MOMENT_BELOW_AT_MIN},
                        {grid, IDS_SKETCH_MOMENT_ABOVE_AT_MIN},
                        {grid, IDS_SKETCH_MOMENT_BELOW_AT_MAX_MOMENT},
                        {grid, IDS_SKETCH_MOMENT_ABOVE_AT_MAX_MOMENT},
                        {grid, IDS_SKETCH_MOMENT_BELOW_AT_MIN_MOMENT},
                        {grid, IDS_SKETCH_MOMENT_ABOVE_AT_MIN_MOMENT}});
    // An arc of radius 100 around the top of the column at (500, 400). The single moment mark
    // answers for all eight moment fields of the grid, below and above the support alike.
    s.Arc(400, 500, 600, 300, 600, 400, 400, 400);
    s.ArrowText(400, 500, 400, 400, "M", 0x820);
  }
  CSketchHighlight h(*this, d,
                     {{grid, IDS_SKETCH_REACTION_MAX},
                      {grid, IDS_SKETCH_REACTION_MIN},
                      {grid, IDS_SKETCH_REACTION_AT_MAX_MOMENT},
                      {grid, IDS_SKETCH_REACTION_AT_MIN_MOMENT}});
  // Points down onto the top of the column and answers for the four reaction fields. The moment's
  // highlight has already ended with its block, so the two cannot mix.
  s.ArrowText(500, 500, 500, 400, "N", 0x20);
}
