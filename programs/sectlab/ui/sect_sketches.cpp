/*
 * Draws the help pane's sketches as fixed shapes in figure units, with y growing upwards. Draw
 * wraps the pane in a client drawing, and DrawSketch picks the wide or tall figure and calls the
 * virtual DrawElement with the section's corner. The element class paints section and elevation
 * and then calls DrawOverlay, where the leaf class adds its marks. Overlays split their marks into
 * parts: BeginPart closes the previous highlight and offers the new part's fields, and EndParts
 * closes the last one. Pens, brushes and text colours are held by scope objects, so highlights are
 * opened and closed inside them. SectMakeSketch creates a leaf from its class name.
 */
#include "programs/sectlab/ui/sect_sketches.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "framework/graphics/drawing.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "platform/core/resources.h"
#include "platform/ui/window.h"
#include "programs/sectlab/ui/sect_views.h"

// These entries let a class be created from its name at run time, which SectMakeSketch relies on.
// The second argument has to agree with the base class declared in the header. Note the spelling
// CKolmiTegneInfoDVeggArmer: a table row must use exactly that name to get the wall's
// reinforcement sketch.
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfo, CTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoDB, CKolmiTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoRB, CKolmiTegneInfoDB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoTB, CKolmiTegneInfoDB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoVB, CKolmiTegneInfoDB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoDek, CKolmiTegneInfoDB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoS, CKolmiTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoRS, CKolmiTegneInfoS)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoSS, CKolmiTegneInfoS)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoVegg, CKolmiTegneInfoS)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoRBArmer, CKolmiTegneInfoRB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoTBArmer, CKolmiTegneInfoTB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoVBArmer, CKolmiTegneInfoVB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoDekArmer, CKolmiTegneInfoDek)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoRSArmer, CKolmiTegneInfoRS)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoSSArmer, CKolmiTegneInfoSS)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoDVeggArmer, CKolmiTegneInfoVegg)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoRBGeom, CKolmiTegneInfoRB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoTBGeom, CKolmiTegneInfoTB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoVBGeom, CKolmiTegneInfoVB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoDekGeom, CKolmiTegneInfoDek)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoRSGeom, CKolmiTegneInfoRS)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoSSGeom, CKolmiTegneInfoSS)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoVeggGeom, CKolmiTegneInfoVegg)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoRBKrefter, CKolmiTegneInfoRB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoTBKrefter, CKolmiTegneInfoTB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoVBKrefter, CKolmiTegneInfoVB)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoDekKrefter, CKolmiTegneInfoDek)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoRSKrefter, CKolmiTegneInfoRS)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoSSKrefter, CKolmiTegneInfoSS)
TVX_IMPLEMENT_DYNCREATE(CKolmiTegneInfoVeggKrefter, CKolmiTegneInfoVegg)

namespace {

constexpr int kFigureFlags = 52;
constexpr int kDimensionFlags = 35;
// A bar as a dot of 0.5 mm.
constexpr int kDot = 5;

// Entries of the colour table.
constexpr int kDimensionLine = 1, kDimensionText = 2, kAxisLine = 3, kOutline = 7, kSection = 8, kElevation = 9,
              kReinforcement = 12;

// The symbol strings of the labels.
constexpr UINT IDS_T = 1130, IDS_H = 1138, IDS_B = 1142, IDS_BFV = 1146, IDS_BFH = 1150, IDS_Z = 1156, IDS_Y = 1160,
               IDS_COLUMN_H = 1166, IDS_COLUMN_B = 1170, IDS_DY = 1178, IDS_DI = 1182, IDS_BW = 1186, IDS_WALL_T = 1190,
               IDS_MED = 1318, IDS_VED_MAX = 1326, IDS_NEDG = 1374, IDS_MEDG = 1366, IDS_MT = 1414;

COLORREF Colour(int entry) { return SectColourOf(entry); }

// Selects a pen for the lifetime of the object and restores the previous one in the destructor.
// Nested pens therefore unwind in reverse order. Copying is deleted because a copy would restore a
// second time and upset that pairing.
struct Pen {
  Pen(CTvxDrawing& d, int entry, int style = PS_SOLID) : m_d(d) { d.SelectPen(style, -1, Colour(entry), true); }
  ~Pen() { m_d.RestorePen(); }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;
  CTvxDrawing& m_d;
};

// Same pattern as Pen. The callers put it in a block of its own when only one shape is to be
// filled, so that later shapes don't inherit the fill.
struct Brush {
  Brush(CTvxDrawing& d, int entry) : m_d(d) { d.SelectSolidBrush(Colour(entry), true); }
  ~Brush() { m_d.RestoreBrush(); }
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  CTvxDrawing& m_d;
};

struct TextColour {
  TextColour(CTvxDrawing& d, int entry) : m_d(d) { d.SetTextColor(Colour(entry), true); }
  ~TextColour() { m_d.RestoreTextColor(); }
  TextColour(const TextColour&) = delete;
  TextColour& operator=(const TextColour&) = delete;
  CTvxDrawing& m_d;
};

void Line(CTvxDrawing& d, float x1, float y1, float x2, float y2) {
  d.MoveTo(x1, y1);
  d.LineTo(x2, y2);
}

// Closes the shape by repeating the first point at the end, so four corners become a polyline of
// five points. The vector is taken by value because it is extended here. It must not be empty,
// since front() needs an element.
void Outline(CTvxDrawing& d, std::vector<CTvxPoint> points) {
  points.push_back(points.front());
  d.Polyline(points.data(), static_cast<int>(points.size()));
}

// A circle as a line only (the bars inside it stay visible).
void CircleLine(CTvxDrawing& d, float cx, float cy, float r) {
  std::vector<CTvxPoint> points;
  // Steps of 10 degrees. The bound is inclusive, so point 36 falls on point 0 again and closes the
  // circle with 37 points.
  for (int i = 0; i <= 36; ++i) {
    const double a = i * std::numbers::pi / 18;
    points.push_back({cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a))});
  }
  d.Polyline(points.data(), static_cast<int>(points.size()));
}

// An arc from one angle to the other (degrees) with an arrow at its end.
void ArcArrow(CTvxDrawing& d, float cx, float cy, float r, float from, float to) {
  std::vector<CTvxPoint> points;
  const int steps = 12;
  for (int i = 0; i <= steps; ++i) {
    // The float operands keep i / steps from being an integer division. From 130 to 230 the step
    // is 100 / 12, about 8.3 degrees. With from below to the arc runs anticlockwise; swapping them
    // turns the arrow round.
    const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180;
    points.push_back({cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a))});
  }
  d.Polyline(points.data(), static_cast<int>(points.size()));
  // The arrow head follows the last chord, which approximates the tangent at the arc's end. This
  // needs at least two points, which the fixed step count guarantees.
  const CTvxPoint& last = points.back();
  const CTvxPoint& before = points[points.size() - 2];
  d.ArrowLine(before.x, before.y, last.x, last.y, 0);
}

// (x, y) is the left end of the text's baseline. The alignment is restored at once, so it doesn't
// leak into text drawn later by other calls.
void Label(CTvxDrawing& d, float x, float y, UINT id) {
  d.SetTextAlign(TA_LEFT | TA_BASELINE, true);
  d.TextOut(x, y, TvxLoadString(id).c_str());
  d.RestoreTextAlign();
}

void Dimension(CTvxDrawing& d, float x1, float y1, float x2, float y2, UINT label) {
  d.DimensionLine(x1, y1, x2, y2, 0.0f, TvxLoadString(label).c_str(), kDimensionFlags);
}

void Dots(CTvxDrawing& d, std::initializer_list<CTvxPoint> at) {
  for (const CTvxPoint& p : at) d.EllipseAt(p.x, p.y, kDot, kDot);
}

// The dashed line where the piece of the member is cut off.
void CutLine(CTvxDrawing& d, float x1, float y1, float x2, float y2) {
  // The dashed pen replaces the caller's outline pen only until this function returns.
  Pen dashed(d, kOutline, PS_DASH);
  Line(d, x1, y1, x2, y2);
}

// The section-cut mark: a line across the member with a short arrow at each
// end, both pointing the same way.
void CutMark(CTvxDrawing& d, float x1, float y1, float x2, float y2, float dx, float dy) {
  Pen axis(d, kAxisLine);
  Line(d, x1, y1, x2, y2);
  d.ArrowLine(x1, y1, x1 + dx, y1 + dy, 0);
  d.ArrowLine(x2, y2, x2 + dx, y2 + dy, 0);
}

// Draws the elevation of a horizontal member from the world origin, 200 high, with the caller's
// pen as its outline. The cut-off end is at x = length, and the section mark stands at x = 20 with
// its arrows reaching x = 60.
void BeamElevation(CTvxDrawing& d, float length) {
  {
    Brush elevation(d, kElevation);
    d.Rectangle(0, 0, length, 200);
  }
  CutLine(d, length, -40, length, 240);
  CutMark(d, 20, -40, 20, 240, 40, 0);
}

// The upright counterpart of BeamElevation: the height is fixed at 200 and the width varies. The
// piece is cut off at its lower end, y = 0, and the section mark lies at y = 180 with arrows
// pointing down to 140.
void ColumnElevation(CTvxDrawing& d, float width) {
  {
    Brush elevation(d, kElevation);
    d.Rectangle(0, 0, width, 200);
  }
  CutLine(d, -40, 0, width + 40, 0);
  CutMark(d, -40, 180, width + 40, 180, 0, -40);
}

// The fields of the bar parts, shared by the beam sketches.
constexpr int kBeamBottomGrid = 2002, kBeamTopGrid = 2003;

}  // namespace

// ---- the base

void CKolmiTegneInfo::Draw(CWnd* pane) {
  // Without a pane there is nothing to draw on or measure.
  if (!pane) return;
  CClientDCDrawing drawing(pane);
  const CRect client = pane->GetClientRect();
  DrawSketch(drawing, client.Width(), client.Height());
}

void CKolmiTegneInfo::DrawSketch(CTvxDrawing& d, int width, int height) {
  // A square pane takes the wide layout. There the section starts at x = -400, left of the
  // elevation at the origin; a section 300 wide then ends at -100. In the tall layout it starts at
  // y = 400, clear of the elevation's top at 200.
  if (width >= height) {
    d.BeginFigure(1000, 500, 40, 40, 480, 80, 800, 400, kFigureFlags);
    DrawElement(d, -400, 0);
  } else {
    d.BeginFigure(500, 1000, 40, 40, 80, 80, 400, 800, kFigureFlags);
    DrawElement(d, 0, 400);
  }
  // A backstop for an overlay that returns with a part still open: the highlight has to end before
  // the figure does.
  EndParts(d);
  d.EndFigure();
}

void CKolmiTegneInfo::BeginPart(CTvxDrawing& d, std::initializer_list<SectSketchField> fields) {
  // Closing first means consecutive BeginPart calls need no EndParts between them; only the last
  // part of an overlay has to be closed explicitly.
  EndParts(d);
  // Nothing focused yet: nothing is highlighted.
  if (m_nGroupId <= 0) return;
  // The fields are alternatives for the same part. An entry written with one number keeps the
  // default column -1.
  for (const SectSketchField& f : fields) HighlightField(&d, f.control, f.column, true);
}

void CKolmiTegneInfo::EndParts(CTvxDrawing& d) {
  // The flag makes repeated calls harmless: with no highlight open, nothing is done.
  if (m_bHighlighting) HighlightField(&d, 0, 0, false);
}

// ---- beams and slabs

void CKolmiTegneInfoDB::DrawBeamForces(CTvxDrawing& d, float x, float y, bool torsion) {
  // (x, y) is the lower left corner of a web 100 wide and 200 high, so this is its centre. Callers
  // with another shape shift x until their own centre lands here.
  const float cx = x + 50, cy = y + 100;
  // In the dimension colours: the axis colours are the section's grey.
  Pen pen(d, kDimensionLine);
  TextColour text(d, kDimensionText);
  BeginPart(d, {{2004, 1324}, {2004, 1320}, {2004, 1328}});
  // The shear arrow comes from above and stops 15 over the top of a section 200 high.
  d.ArrowLine(cx, y + 300, cx, y + 215, 0);
  Label(d, cx + 10, y + 270, IDS_VED_MAX);
  BeginPart(d, {{2004, 1316}, {2004, 1364}, {2004, 1368}, {2007, 1460}, {2007, 1464}});
  // The moment arc bulges to the left of the web, centred on 180 degrees. The torsion arcs below
  // mirror its range on the right, around 0 degrees, so the two marks don't overlap.
  ArcArrow(d, cx, cy, 120, 130, 230);
  Label(d, cx - 125, y + 215, IDS_MED);
  if (torsion) {
    BeginPart(d, {{2006, 1412}});
    ArcArrow(d, cx, cy, 120, -50, 50);
    // A second arc 15 further out makes the torsion mark a double arrow, unlike the single one of
    // the moment.
    ArcArrow(d, cx, cy, 135, -50, 50);
    Label(d, cx + 90, y + 215, IDS_MT);
  }
  EndParts(d);
}

// The outline pen stays selected while DrawOverlay runs, so an overlay that wants another colour
// must select its own. The section's brush has already been restored by then. The other
// DrawElement methods follow the same order.
void CKolmiTegneInfoRB::DrawElement(CTvxDrawing& d, float a, float b) {
  Pen outline(d, kOutline);
  {
    Brush section(d, kSection);
    d.Rectangle(a, b, a + 100, b + 200);
  }
  BeamElevation(d, 200);
  DrawOverlay(d, a, b);
}

void CKolmiTegneInfoTB::DrawElement(CTvxDrawing& d, float a, float b) {
  Pen outline(d, kOutline);
  {
    Brush section(d, kSection);
    // Eight corners plus the first one repeated. The web runs from a + 100 to a + 200, and the
    // flange fills the top 50 across the full width of 300. The overlays for this element depend
    // on these offsets.
    const CTvxPoint tee[] = {{a + 100, b},       {a + 100, b + 150}, {a, b + 150}, {a, b + 200}, {a + 300, b + 200},
                             {a + 300, b + 150}, {a + 200, b + 150}, {a + 200, b}, {a + 100, b}};
    d.Polygon(tee, 9);
  }
  BeamElevation(d, 300);
  {
    // The flange seen from the side is cut as well.
    Brush flange(d, kSection);
    // Has to come after BeamElevation, whose filled rectangle would otherwise cover this strip
    // from 150 to 200.
    d.Rectangle(0, 150, 300, 200);
  }
  DrawOverlay(d, a, b);
}

void CKolmiTegneInfoVB::DrawElement(CTvxDrawing& d, float a, float b) {
  Pen outline(d, kOutline);
  {
    Brush section(d, kSection);
    // Only the right side slopes: its x is a + 100 + height / 4, giving a + 100 at the bottom and
    // a + 150 at the top. The stirrup, the width mark and the force centre of this element are all
    // derived from that line.
    const CTvxPoint shape[] = {{a, b}, {a + 100, b}, {a + 150, b + 200}, {a, b + 200}, {a, b}};
    d.Polygon(shape, 5);
  }
  BeamElevation(d, 200);
  DrawOverlay(d, a, b);
}

void CKolmiTegneInfoDek::DrawElement(CTvxDrawing& d, float a, float b) {
  Pen outline(d, kOutline);
  {
    Brush section(d, kSection);
    // The slab is 100 thick and centred in the 200 high box the other beams fill, so its centre is
    // still at b + 100, where DrawBeamForces expects it.
    d.Rectangle(a, b + 50, a + 200, b + 150);
  }
  // The strip goes on beyond its edges.
  Line(d, a, b + 10, a, b + 190);
  Line(d, a + 200, b + 10, a + 200, b + 190);
  {
    Brush elevation(d, kElevation);
    // Drawn here and not with BeamElevation, which is always 200 high; the cut marks are shortened
    // to match, from 10 to 190.
    d.Rectangle(0, 50, 200, 150);
  }
  CutLine(d, 200, 10, 200, 190);
  CutMark(d, 20, 10, 20, 190, 40, 0);
  DrawOverlay(d, a, b);
}

// ---- columns and walls

void CKolmiTegneInfoS::DrawColumnForces(CTvxDrawing& d, float x, float y, bool wall) {
  // A wall is 100 wide and a column 200, so the flag moves the centre from x + 100 to x + 50. It
  // also sets the right-hand edge used for the leader and label below.
  const float cx = wall ? x + 50 : x + 100, cy = y + 100;
  Pen pen(d, kDimensionLine);
  TextColour text(d, kDimensionText);
  BeginPart(d, {{2005, 1372}, {2005, 1376}, {2088, 1372}, {2088, 1376}, {2008, 1500}, {2008, 1504}, {2009, 1524}});
  // The normal force points out of the section.
  CircleLine(d, cx, cy, 20);
  {
    Brush dot(d, kDimensionLine);
    // Circle and centre dot form the sign for a vector pointing at the viewer. The dot's brush is
    // restored before the next part begins.
    d.EllipseAt(cx, cy, kDot, kDot);
  }
  // The label beside the section, with a leader to the symbol.
  Line(d, cx + 20, cy, (wall ? x + 100 : x + 200) + 15, cy);
  Label(d, (wall ? x + 100 : x + 200) + 20, cy - 10, IDS_NEDG);
  BeginPart(d, {{2005, 1364}, {2005, 1368}, {2088, 1364}, {2088, 1368}, {2008, 1492}, {2008, 1496}, {2009, 1528}});
  // The arc passes under the section: its lowest point, at 270 degrees, is cy - 125 = y - 25. It
  // ends at cx + 62.5, and the label stands just beside that end.
  ArcArrow(d, cx, cy, 125, 240, 300);
  Label(d, cx + 65, y - 30, IDS_MEDG);
  EndParts(d);
}

void CKolmiTegneInfoRS::DrawElement(CTvxDrawing& d, float a, float b) {
  Pen outline(d, kOutline);
  {
    Brush section(d, kSection);
    d.Rectangle(a, b + 50, a + 200, b + 150);
  }
  ColumnElevation(d, 200);
  DrawOverlay(d, a, b);
}

void CKolmiTegneInfoSS::DrawElement(CTvxDrawing& d, float a, float b) {
  Pen outline(d, kOutline);
  {
    Brush section(d, kSection);
    d.Ellipse(a, b, a + 200, b + 200);
  }
  {
    Brush inner(d, kElevation);
    // Painted over the outer ellipse in the elevation's colour, which turns the disc into a ring
    // 50 thick. Swapping the two would hide the opening.
    d.Ellipse(a + 50, b + 50, a + 150, b + 150);
  }
  ColumnElevation(d, 200);
  DrawOverlay(d, a, b);
}

void CKolmiTegneInfoVegg::DrawElement(CTvxDrawing& d, float a, float b) {
  Pen outline(d, kOutline);
  {
    Brush section(d, kSection);
    // The strip of wall is 100 thick and 200 long, upright in the sketch. ColumnElevation gets the
    // same 100, so both views show the same thickness.
    d.Rectangle(a, b, a + 100, b + 200);
  }
  // The wall goes on beyond both ends of the strip.
  Line(d, a - 40, b, a + 140, b);
  Line(d, a - 40, b + 200, a + 140, b + 200);
  ColumnElevation(d, 100);
  DrawOverlay(d, a, b);
}

// ---- reinforcement

// The fields of each part, as the forms and result views name them: bars as
// dots in the section, their layers 15 inside the faces of the elevation,
// the stirrup 15 inside the section.
#define SECT_BOTTOM_FIELDS \
  {kBeamBottomGrid, -1}, {1256}, {1260}, {1264}, {1600}, {1620}, {2636}, {2600}, {2608}, {1292}, { 2592 }
#define SECT_TOP_FIELDS \
  {kBeamTopGrid, -1}, {1272}, {1276}, {1280}, {1604}, {1624}, {2640}, {2604}, {2608}, {1292}, { 2592 }
#define SECT_BEAM_STIRRUP_FIELDS \
  {1232}, {1236}, {1240}, {1296}, {1300}, {1304}, {1616}, {2660}, {2648}, {2644}, {2620}, {2624}, { 2668 }

// Serves only sections whose web starts at a, with an elevation 200 long, because the bottom bars
// and layer lines are fixed. The caller supplies what varies with the shape: the top bars and the
// stirrup's corners, which Outline closes.
void CKolmiTegneInfo::BeamBars(CTvxDrawing& d, float a, float b, std::initializer_list<CTvxPoint> top,
                               std::vector<CTvxPoint> stirrup) {
  Pen pen(d, kReinforcement);
  Brush brush(d, kReinforcement);
  BeginPart(d, {SECT_BOTTOM_FIELDS});
  Dots(d, {{a + 25, b + 25}, {a + 50, b + 25}, {a + 75, b + 25}});
  Line(d, 0, 15, 200, 15);
  // Some fields, such as 2608, 1292 and 2592, stand in both the bottom and the top list. When one
  // of them is current, both layers are highlighted.
  BeginPart(d, {SECT_TOP_FIELDS});
  Dots(d, top);
  Line(d, 0, 185, 200, 185);
  BeginPart(d, {SECT_BEAM_STIRRUP_FIELDS});
  Outline(d, std::move(stirrup));
  EndParts(d);
}

void CKolmiTegneInfoRBArmer::DrawOverlay(CTvxDrawing& d, float a, float b) {
  BeamBars(d, a, b, {{a + 25, b + 175}, {a + 50, b + 175}, {a + 75, b + 175}},
           {{a + 15, b + 15}, {a + 85, b + 15}, {a + 85, b + 185}, {a + 15, b + 185}});
}

void CKolmiTegneInfoVBArmer::DrawOverlay(CTvxDrawing& d, float a, float b) {
  // The stirrup 15 inside the sloping side as well.
  BeamBars(d, a, b, {{a + 25, b + 175}, {a + 70, b + 175}, {a + 115, b + 175}},
           {{a + 15, b + 15}, {a + 88, b + 15}, {a + 131, b + 185}, {a + 15, b + 185}});
}

// Written out instead of using BeamBars, as the web is shifted by 100, the elevation is 300 long
// and there is an extra layer in the flange.
void CKolmiTegneInfoTBArmer::DrawOverlay(CTvxDrawing& d, float a, float b) {
  Pen pen(d, kReinforcement);
  Brush brush(d, kReinforcement);
  BeginPart(d, {SECT_BOTTOM_FIELDS});
  Dots(d, {{a + 125, b + 25}, {a + 150, b + 25}, {a + 175, b + 25}});
  Line(d, 0, 15, 300, 15);
  BeginPart(d, {SECT_TOP_FIELDS, {1908}});
  Dots(d, {{a + 125, b + 185}, {a + 150, b + 185}, {a + 175, b + 185}});
  Line(d, 0, 185, 300, 185);
  BeginPart(d, {{2069, -1}, {1768}, {1772}, {1776}, {1912}, {1900}, {1904}, {2676}, {2672}});
  // The flange bars lie outside the web, two on either side. Their layer at 165 is 20 below the
  // top bars at 185, so the two lines stay apart in the elevation.
  Dots(d, {{a + 25, b + 165}, {a + 65, b + 165}, {a + 235, b + 165}, {a + 275, b + 165}});
  Line(d, 0, 165, 300, 165);
  BeginPart(d, {SECT_BEAM_STIRRUP_FIELDS});
  Outline(d, {{a + 115, b + 15}, {a + 185, b + 15}, {a + 185, b + 185}, {a + 115, b + 185}});
  EndParts(d);
}

void CKolmiTegneInfoDekArmer::DrawOverlay(CTvxDrawing& d, float a, float b) {
  Pen pen(d, kReinforcement);
  Brush brush(d, kReinforcement);
  BeginPart(d, {{2001, -1}, {1252}, {1260}, {1264}, {1600}, {1620}, {2612}, {2600}, {2608}, {1292}, {2592}});
  // Five bars 40 apart, starting 20 from the edge. The layers at 65 and 135 are 15 inside the
  // slab's faces at 50 and 150. No stirrup is drawn.
  Dots(d, {{a + 20, b + 65}, {a + 60, b + 65}, {a + 100, b + 65}, {a + 140, b + 65}, {a + 180, b + 65}});
  Line(d, 0, 65, 200, 65);
  // Grid numbers have no fixed meaning across elements: 2002 is the top layer here, the bottom
  // layer of the beams and the right-hand layer of the walls. Don't share these lists between
  // elements.
  BeginPart(d, {{2002, -1}, {1268}, {1276}, {1280}, {1604}, {1624}, {2616}, {2604}, {2608}, {1292}, {2592}});
  Dots(d, {{a + 20, b + 135}, {a + 60, b + 135}, {a + 100, b + 135}, {a + 140, b + 135}, {a + 180, b + 135}});
  Line(d, 0, 135, 200, 135);
  EndParts(d);
}

#define SECT_COLUMN_STIRRUP_FIELDS \
  {1232}, {1236}, {1240}, {2660}, {1300}, {1304}, {1616}, {2648}, {2644}, {2724}, {2668}, { 2728 }

void CKolmiTegneInfoRSArmer::DrawOverlay(CTvxDrawing& d, float a, float b) {
  Pen pen(d, kReinforcement);
  Brush brush(d, kReinforcement);
  // The two bar parts are the left and right faces of the section. In the elevation they become
  // upright lines at 15 and 185, matching the stirrup's sides.
  BeginPart(d, {{2056, -1}, {1732}, {1736}, {1740}, {1608}, {1628}, {2736}, {2744}, {2608}, {1292}, {2592}, {2720}});
  Dots(d, {{a + 25, b + 75}, {a + 25, b + 100}, {a + 25, b + 125}});
  Line(d, 15, 0, 15, 200);
  BeginPart(d, {{2057, -1}, {1744}, {1748}, {1752}, {1612}, {1632}, {2732}, {2740}, {2608}, {1292}, {2592}, {2720}});
  Dots(d, {{a + 175, b + 75}, {a + 175, b + 100}, {a + 175, b + 125}});
  Line(d, 185, 0, 185, 200);
  BeginPart(d, {SECT_COLUMN_STIRRUP_FIELDS});
  Outline(d, {{a + 15, b + 65}, {a + 185, b + 65}, {a + 185, b + 135}, {a + 15, b + 135}});
  EndParts(d);
}

void CKolmiTegneInfoSSArmer::DrawOverlay(CTvxDrawing& d, float a, float b) {
  Pen pen(d, kReinforcement);
  Brush brush(d, kReinforcement);
  const float cx = a + 100, cy = b + 100;
  BeginPart(d, {{2058, -1}, {1284}, {1288}, {2752}, {1640}, {1644}, {2748}, {2608}, {1292}, {2592}, {2720}});
  // Six bars 30 inside the outer edge.
  for (int i = 0; i < 6; ++i) {
    // Six steps of 60 degrees, from 0 to 300. The bars at radius 70 lie within the ring, which
    // reaches from 50 to 100.
    const double angle = i * std::numbers::pi / 3;
    d.EllipseAt(cx + 70 * static_cast<float>(std::cos(angle)), cy + 70 * static_cast<float>(std::sin(angle)), kDot,
                kDot);
  }
  // The round section has a single bar part, so both edge lines in the elevation are highlighted
  // together with the six bars.
  Line(d, 15, 0, 15, 200);
  Line(d, 185, 0, 185, 200);
  BeginPart(d, {SECT_COLUMN_STIRRUP_FIELDS});
  // Radius 85 is 15 inside the outer edge. A filled ellipse would paint over the bars, because the
  // reinforcement brush is still selected.
  CircleLine(d, cx, cy, 85);
  EndParts(d);
}

void CKolmiTegneInfoDVeggArmer::DrawOverlay(CTvxDrawing& d, float a, float b) {
  Pen pen(d, kReinforcement);
  Brush brush(d, kReinforcement);
  // The bars stand 20 from the left and right faces, and the layers in the elevation are at 15 and
  // 85 of the wall's 100. The field 1792 is in both lists and so marks both layers.
  BeginPart(d, {{2001, -1}, {1784}, {1736}, {1740}, {1608}, {1628}, {2768}, {2744}, {2608}, {1292}, {2592}, {1792}});
  Dots(d, {{a + 20, b + 40}, {a + 20, b + 80}, {a + 20, b + 120}, {a + 20, b + 160}});
  Line(d, 15, 0, 15, 200);
  BeginPart(d, {{2002, -1}, {1788}, {1748}, {1752}, {1612}, {1632}, {2764}, {2740}, {2608}, {1292}, {2592}, {1792}});
  Dots(d, {{a + 80, b + 40}, {a + 80, b + 80}, {a + 80, b + 120}, {a + 80, b + 160}});
  Line(d, 85, 0, 85, 200);
  EndParts(d);
}

#undef SECT_BOTTOM_FIELDS
#undef SECT_TOP_FIELDS
#undef SECT_BEAM_STIRRUP_FIELDS
#undef SECT_COLUMN_STIRRUP_FIELDS

// ---- geometry

namespace {

// Selects the dimension line and text colours together for a whole overlay. The members are
// destroyed in reverse order of declaration, text colour first and then the pen.
struct DimensionScope {
  explicit DimensionScope(CTvxDrawing& d) : pen(d, kDimensionLine), text(d, kDimensionText) {}
  Pen pen;
  TextColour text;
};

}  // namespace

void CKolmiTegneInfoRBGeom::DrawOverlay(CTvxDrawing& d, float a, float b) {
  DimensionScope scope(d);
  BeginPart(d, {{1136}});
  Dimension(d, a - 40, b, a - 40, b + 200, IDS_H);
  // The height is repeated beside the elevation within the same part, so both dimension lines are
  // highlighted together.
  Dimension(d, 240, 0, 240, 200, IDS_H);
  BeginPart(d, {{1140}});
  Dimension(d, a, b - 40, a + 100, b - 40, IDS_B);
  EndParts(d);
}

void CKolmiTegneInfoTBGeom::DrawOverlay(CTvxDrawing& d, float a, float b) {
  DimensionScope scope(d);
  BeginPart(d, {{1136}});
  // The full height is placed 40 further out than the flange thickness, so the two dimension lines
  // don't coincide. Below the section, three spans of 100 form a chain across its full width of
  // 300.
  Dimension(d, a - 80, b, a - 80, b + 200, IDS_H);
  BeginPart(d, {{1128}});
  Dimension(d, a - 40, b + 150, a - 40, b + 200, IDS_T);
  BeginPart(d, {{1144}});
  Dimension(d, a, b - 40, a + 100, b - 40, IDS_BFV);
  BeginPart(d, {{1140}});
  Dimension(d, a + 100, b - 40, a + 200, b - 40, IDS_B);
  BeginPart(d, {{1148}});
  Dimension(d, a + 200, b - 40, a + 300, b - 40, IDS_BFH);
  EndParts(d);
}

void CKolmiTegneInfoVBGeom::DrawOverlay(CTvxDrawing& d, float a, float b) {
  DimensionScope scope(d);
  constexpr int kCorners = 2000;
  // The coordinates are columns of a grid, so they are given as grid and column and only the
  // matching direction is highlighted.
  BeginPart(d, {{kCorners, 1154}});
  Dimension(d, a, b - 40, a + 150, b - 40, IDS_Z);
  BeginPart(d, {{kCorners, 1158}});
  Dimension(d, a - 40, b, a - 40, b + 200, IDS_Y);
  BeginPart(d, {{1184}});
  // Measured at mid-height, where the sloping side is at a + 100 + 100 / 4 = a + 125.
  Dimension(d, a, b + 100, a + 125, b + 100, IDS_BW);
  EndParts(d);
}

void CKolmiTegneInfoDekGeom::DrawOverlay(CTvxDrawing& d, float a, float b) {
  DimensionScope scope(d);
  BeginPart(d, {{1128}});
  Dimension(d, a - 40, b + 50, a - 40, b + 150, IDS_T);
  Dimension(d, 240, 50, 240, 150, IDS_T);
  EndParts(d);
}

void CKolmiTegneInfoRSGeom::DrawOverlay(CTvxDrawing& d, float a, float b) {
  DimensionScope scope(d);
  BeginPart(d, {{1168}});
  Dimension(d, a - 40, b + 50, a - 40, b + 150, IDS_COLUMN_B);
  BeginPart(d, {{1164}});
  // The horizontal extent carries the h label and the vertical one the b label. This line runs 40
  // below the section's lower face at b + 50.
  Dimension(d, a, b + 10, a + 200, b + 10, IDS_COLUMN_H);
  Dimension(d, 0, -40, 200, -40, IDS_COLUMN_H);
  EndParts(d);
}

void CKolmiTegneInfoSSGeom::DrawOverlay(CTvxDrawing& d, float a, float b) {
  DimensionScope scope(d);
  BeginPart(d, {{1176}});
  Dimension(d, a, b - 40, a + 200, b - 40, IDS_DY);
  BeginPart(d, {{1180}});
  // The inner diameter is drawn through the centre, across the opening from a + 50 to a + 150; the
  // outer one lies below the section.
  Dimension(d, a + 50, b + 100, a + 150, b + 100, IDS_DI);
  EndParts(d);
}

void CKolmiTegneInfoVeggGeom::DrawOverlay(CTvxDrawing& d, float a, float b) {
  DimensionScope scope(d);
  BeginPart(d, {{1188}});
  Dimension(d, a, b - 40, a + 100, b - 40, IDS_WALL_T);
  Dimension(d, 0, -40, 100, -40, IDS_WALL_T);
  EndParts(d);
}

// ---- section forces

void CKolmiTegneInfoRBKrefter::DrawOverlay(CTvxDrawing& d, float a, float b) { DrawBeamForces(d, a, b, true); }
// The web starts 100 in from the flange's left edge, so the shift puts the marks on the web.
void CKolmiTegneInfoTBKrefter::DrawOverlay(CTvxDrawing& d, float a, float b) { DrawBeamForces(d, a + 100, b, true); }
// The mean width is (100 + 150) / 2 = 125 and its middle is at 62.5. Subtracting the 50 that
// DrawBeamForces adds leaves 12.5.
void CKolmiTegneInfoVBKrefter::DrawOverlay(CTvxDrawing& d, float a, float b) { DrawBeamForces(d, a + 12.5f, b, true); }
// The strip is 200 wide with its centre at 100, hence the shift of 50. Slabs get no torsion mark.
void CKolmiTegneInfoDekKrefter::DrawOverlay(CTvxDrawing& d, float a, float b) { DrawBeamForces(d, a + 50, b, false); }
void CKolmiTegneInfoRSKrefter::DrawOverlay(CTvxDrawing& d, float a, float b) { DrawColumnForces(d, a, b, false); }
void CKolmiTegneInfoSSKrefter::DrawOverlay(CTvxDrawing& d, float a, float b) { DrawColumnForces(d, a, b, false); }
// Passing true selects the wall's width of 100; false would put the force on its right face.
void CKolmiTegneInfoVeggKrefter::DrawOverlay(CTvxDrawing& d, float a, float b) { DrawColumnForces(d, a, b, true); }

// ---- the forms' choice

std::unique_ptr<CObject> SectMakeSketch(std::span<const SectSketchByModel> choices, int model) {
  for (const SectSketchByModel& c : choices) {
    // Rows are tried in order, so a row with model 0 hides all rows after it and belongs last.
    // With rows for 3 and then 0, model 3 takes the first and model 5 the second.
    if (c.model != 0 && c.model != model) continue;
    const CRuntimeClass* cls = CRuntimeClass::FromName(c.sketch);
    // The new object passes straight to the caller's ownership. If the name is unknown or creation
    // yields null, the search stops without trying later rows, and the plain base below is
    // returned, so the result is never null.
    if (CObject* made = cls ? cls->CreateObject() : nullptr) return std::unique_ptr<CObject>(made);
    break;
  }
  return std::make_unique<CTegneInfo>();
}
