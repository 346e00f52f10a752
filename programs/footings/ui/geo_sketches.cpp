#include "programs/footings/ui/geo_sketches.h"

#include <vector>

#include "framework/graphics/drawing.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/shell/alpha_views.h"
#include "platform/ui/window.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/report/print_contents.h"
#include "programs/footings/ui/footings_dialogs_ids.h"
#include "programs/footings/ui/geo_graphic_views.h"

TVX_IMPLEMENT_DYNAMIC(CGeoTegneInfo, CTegneInfo)
TVX_IMPLEMENT_DYNAMIC(CGStotteTegneInfo, CGeoTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStotteTegneInfoGeom, CGStotteTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStotteTegneInfoLast, CGStotteTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStotteTegneInfoStar, CGStotteTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStotteTegneInfoBerLast, CGStotteTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStotteTegneInfoGrunn, CGStotteTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStotteTegneInfoKapas, CGStotteTegneInfo)
TVX_IMPLEMENT_DYNAMIC(CGFundamTegneInfo, CGeoTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGFundamTegneInfoGeom, CGFundamTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGFundamTegneInfoLast, CGFundamTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGFundamTegneInfoStar, CGFundamTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGFundamTegneInfoBerLast, CGFundamTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGFundamTegneInfoGrunn, CGFundamTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGFundamTegneInfoKapas, CGFundamTegneInfo)
TVX_IMPLEMENT_DYNAMIC(CGStripeTegneInfo, CGeoTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStripeTegneInfoGeom, CGStripeTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStripeTegneInfoLast, CGStripeTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStripeTegneInfoStar, CGStripeTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStripeTegneInfoBerLast, CGStripeTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStripeTegneInfoGrunn, CGStripeTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGStripeTegneInfoKapas, CGStripeTegneInfo)

namespace {

constexpr int kFigureFlags = 52;
constexpr int kDimensionFlags = 35;
// Dimension labels at the line's end, or on its other side.
constexpr int kLabelShown = 1, kLabelAtStart = 4, kLabelAtEnd = 8, kLabelOtherSide = 0x10;
constexpr int kDashedPen = 1;
constexpr int kHatchDiagonal = 2;

// The fields of the forms the sketches mark (their controls, grids and the
// prompt ids their grid columns report).
namespace field {
// Wall geometry and load case.
constexpr int H = 1148, D = 1152, hw = 1156, B = 1160, b = 1164, c = 1168, ct = 1172, t = 1176, tgBeta = 1180;
constexpr int wallN = 1508, wallM = 1512, wallH = 1516, wallP = 1520;
// Pad and strip geometry and load case.
constexpr int padB = IDC_FOUNDATION_WIDTH, padL = IDC_PAD_LENGTH, padBx = IDC_PAD_COLUMN_X, stripBx = IDC_STRIP_WALL_X,
              padBz = IDC_PAD_COLUMN_Z, padColB = IDC_PAD_COLUMN_WIDTH, stripB = IDC_STRIP_WALL_WIDTH,
              padColL = IDC_PAD_COLUMN_THICKNESS, depth = IDC_FOUNDATION_DEPTH, thickness = IDC_FOUNDATION_THICKNESS,
              water = IDC_FOUNDATION_WATER;
constexpr int loadN = 1524, loadMx = 1528, loadMz = 1532, loadHx = 1536, loadHz = 1540;
// General reinforcement: diameters and covers of the wall's four faces, the
// foundation's directions, shear bars and column.
constexpr int wallDiaBottom = 3000, wallDiaTop = 3004, wallDiaBack = 3008, wallDiaFront = 3012;
constexpr int wallCoverBottom = 3016, wallCoverTop = 3020, wallCoverBack = 3024, wallCoverFront = 3028;
constexpr int diaBottomL = 3040, diaTopL = 3044, diaBottomB = 3048, diaTopB = 3052, shearDiaL = 3056, shearDiaB = 3060,
              columnDia = 3064, coverBottomL = 3068, coverTopL = 3072, coverBottomB = 3076, coverTopB = 3080,
              columnCover = 3084, shearAngleL = 3096, shearAngleB = 3100, shearKindL = 3104, shearKindB = 3108;
// Bar-layer grids.
constexpr int wallSlabBottom = 2004, wallSlabTop = 2006, wallBack = 2008, wallFront = 2010;
constexpr int stripBottom = 2004, stripTop = 2006;
constexpr int padBottomL = 2170, padTopL = 2171, padColumn = 2172, padBottomB = 2173, padColumnFaces = 2174,
              padTopB = 2175;
// The minimum grids of the wall and of the pad or strip.
constexpr int wallMinimum = 2180, padMinimum = 2181;
// The calculated case's single loads: x1 and x2.
constexpr int calcLoads = IDC_FOOTINGS_CASE_LOADS, x1 = 3172, x2 = 3184;
// Stability and bearing grids (wall forms serve every model) and their prompts.
constexpr int stability = 2158, bearing = 2225, padStability = 2157, padBearing = 2226;
constexpr int effectiveWidth = IDS_GEO_STABILITY_PROMPT_FIRST + 1, eccentricityX = IDS_GEO_STABILITY_PROMPT_FIRST + 2;
constexpr int effectiveLength = IDS_GEO_STABILITY_PROMPT_FIRST + 11,
              eccentricityZ = IDS_GEO_STABILITY_PROMPT_FIRST + 12;
// Result grids and the prompts of their moment, shear and force columns.
constexpr int momentGrid = 2182, shearGrid = 2183, crackGrid = 2231, columnGrid = 2178;
constexpr int mPlus = 24602, mMinus = 24607, shear = 24612, shearReduced = 24613, mLong = 3224, mShort = 3228;
constexpr int columnMG = 24623, columnNG = 24624, columnMQ = 24625, columnNQ = 24626;
}  // namespace field

void Polyline(CTvxDrawing& d, std::initializer_list<CTvxPoint> points) {
  d.Polyline(points.begin(), static_cast<int>(points.size()));
}

void Polygon(CTvxDrawing& d, std::initializer_list<CTvxPoint> points) {
  d.Polygon(points.begin(), static_cast<int>(points.size()));
}

// The water level's mark: a small triangle standing on the line at x.
void WaterSymbol(CTvxDrawing& d, float x, float y, float size) {
  Polyline(d, {{x + size, y + size}, {x - size, y + size}, {x, y}, {x + size, y + size}});
}

}  // namespace

// ---------------------------------------------------------------- common

void CGeoTegneInfo::Draw(CWnd* window) {
  if (!window) return;
  const CRect client = window->GetClientRect();
  CClientDCDrawing drawing(window);
  DrawSketch(drawing, client.Width(), client.Height());
}

void CGeoTegneInfo::Dimension(CTvxDrawing& d, float x1, float y1, float x2, float y2, const char* label,
                              std::initializer_list<GeoSketchField> fields, int where) {
  Element(d, fields, [&] { d.DimensionLine(x1, y1, x2, y2, 0.0f, label, kDimensionFlags | where); });
}

void CGeoTegneInfo::MomentArc(CTvxDrawing& d, float x, float y, float radius, const char* label) {
  MomentArc(d, x, y, radius, label, CTvxPoint(x + radius, y + radius));
}

void CGeoTegneInfo::MomentArc(CTvxDrawing& d, float x, float y, float radius, const char* label, CTvxPoint at) {
  // A three-quarter arc, ending in an arrow at its top.
  d.Arc(x - radius, y + radius, x + radius, y - radius, x, y + radius, x + radius, y);
  d.ArrowLine(x - radius / 3, y + radius, x, y + radius, 0);
  d.TextOut(at.x, at.y, label);
}

void CGeoTegneInfo::LoadArrow(CTvxDrawing& d, float x1, float y1, float x2, float y2, const char* label, CTvxPoint at) {
  d.ArrowLine(x1, y1, x2, y2, 0);
  d.TextOut(at.x, at.y, label);
}

// ---------------------------------------------------------------- retaining wall

void CGStotteTegneInfo::DrawSketch(CTvxDrawing& d, int, int) {
  // Room left of the slab for D and below it for b, c and B.
  const float worldWidth = 4937, worldHeight = 4482;
  d.BeginFigure(1000, 1000, 40, 40, 600, 800, worldWidth, worldHeight, kFigureFlags);
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_CONCRETE_OUTLINE), true);
  d.SelectSolidBrush(GeoColour(GEO_COLOUR_CUT_CONCRETE), true);
  Polygon(d, {{0, 0}, {3000, 0}, {3000, 500}, {1250, 500}, {1250, 3000}, {950, 3000}, {750, 500}, {0, 500}, {0, 0}});
  d.RestoreBrush();
  d.RestorePen();
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_SOIL_OUTLINE), true);
  d.MoveTo(790, 1000);
  d.LineTo(-550, 1000);
  d.MoveTo(1250, 3000);
  d.LineTo(3000, 3350);
  d.MoveTo(1250, 1500);
  d.LineTo(3000, 1500);
  WaterSymbol(d, 2600, 1500, 80);
  d.RestorePen();
  EndWithLabels(d, worldWidth, worldHeight);
}

void CGStotteTegneInfoGeom::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  // Behind the wall t, hw and H, each label at its own height (H's at its
  // top); D in front, where its terrain is. In a narrow pane the labels are
  // about as wide as the gaps between the lines, so no two share a height.
  Dimension(d, 3400, 0, 3400, 500, "t", {{t}});
  Dimension(d, -200, 0, -200, 1000, "D", {{D}});
  Dimension(d, 3750, 0, 3750, 1500, "hw", {{hw}});
  Dimension(d, 4100, 0, 4100, 3000, "H", {{H}}, kLabelAtEnd);
  // b and c labelled below their line, clear of the slab; B below them,
  // labelled above its line at its far end.
  Dimension(d, 0, -650, 3000, -650, "B", {{B}}, kLabelAtEnd);
  Dimension(d, 0, -250, 750, -250, "b", {{b}}, kLabelOtherSide);
  Dimension(d, 750, -250, 1250, -250, "c", {{c}}, kLabelOtherSide);
  Dimension(d, 950, 3250, 1250, 3250, "ct", {{ct}});
  // The rise of the backfill over the wall top, its label level beside the
  // backfill's end (upright it stood above the figure).
  Element(d, {{tgBeta}}, [&] {
    d.DimensionLine(2750, 3000, 2750, 3300, 0.0f, "", kDimensionFlags & ~kLabelShown);
    d.TextOut(3050, 3500, "tg beta");
  });
}

void CGStotteTegneInfoLast::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_FORCES), true);
  // The loads at the wall top, each label at its arrow's tail: N right of
  // it, H above it, M up left, p beyond the backfill's end.
  Element(d, {{wallN}}, [&] { LoadArrow(d, 1100, 3550, 1100, 3000, "N", {1200, 3600}); });
  Element(d, {{wallH}}, [&] { LoadArrow(d, 150, 2900, 950, 2900, "H", {150, 3250}); });
  Element(d, {{wallM}}, [&] { MomentArc(d, 1100, 3000, 250, "M", {600, 3600}); });
  Element(d, {{wallP}}, [&] {
    // A row of arrows 300 apart on the terrain behind the wall, clear of M.
    for (int i = 0; i < 5; ++i) {
      const float x = 1700 + 300.0f * static_cast<float>(i), ground = 3000 + (x - 1250) * 0.2f;
      d.ArrowLine(x, ground + 300, x, ground, 0);
    }
    d.TextOut(3050, 3600, "p");
  });
  d.RestorePen();
}

void CGStotteTegneInfoStar::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  d.SelectPen(PS_SOLID, 2, GeoColour(GEO_COLOUR_BARS), true);
  Element(d,
          {{wallSlabBottom},
           {wallDiaBottom},
           {wallCoverBottom},
           {wallMinimum, 1424},
           {wallMinimum, 1440},
           {wallMinimum, 1456}},
          [&] {
            Polyline(d, {{75, 175}, {75, 75}, {2925, 75}, {2925, 175}});
          });
  Element(d,
          {{wallSlabTop}, {wallDiaTop}, {wallCoverTop}, {wallMinimum, 1428}, {wallMinimum, 1444}, {wallMinimum, 1460}},
          [&] {
            Polyline(d, {{75, 325}, {75, 425}, {2925, 425}, {2925, 325}});
          });
  Element(d,
          {{wallBack}, {wallDiaBack}, {wallCoverBack}, {wallMinimum, 1424}, {wallMinimum, 1440}, {wallMinimum, 1456}},
          [&] {
            Polyline(d, {{1650, 125}, {1175, 125}, {1175, 2925}});
          });
  Element(
      d, {{wallFront}, {wallDiaFront}, {wallCoverFront}, {wallMinimum, 1428}, {wallMinimum, 1444}, {wallMinimum, 1460}},
      [&] {
        Polyline(d, {{400, 125}, {825, 125}, {1025, 2925}});
      });
  d.RestorePen();
}

namespace {

// A calculated load under a slab from x0: a trapezoid from x1 over x2 with
// its two dimension lines below it.
void CalculatedLoad(CTvxDrawing& d, float x0, float x1, float x2, float depth) {
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_FORCES), true);
  Polygon(d, {{x0 + x1, 0}, {x0 + x1, -depth * 0.6f}, {x0 + x1 + x2, -depth}, {x0 + x1 + x2, 0}, {x0 + x1, 0}});
  d.RestorePen();
}

}  // namespace

void CGeoTegneInfo::EndWithLabels(CTvxDrawing& d, float worldWidth, float worldHeight) {
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_DIMENSION_LINES), true);
  d.SetTextColor(GeoColour(GEO_COLOUR_DIMENSION_TEXT), true);
  DrawLabels(d, worldWidth, worldHeight);
  d.RestoreTextColor();
  d.RestorePen();
  d.EndFigure();
}

void CGeoTegneInfo::SlabCalculatedLoad(CTvxDrawing& d, float x0, float x1, float x2, float depth) {
  using namespace field;
  CalculatedLoad(d, x0, x1, x2, depth);
  Dimension(d, x0, -450, x0 + x1, -450, "x1", {{calcLoads, field::x1}});
  Dimension(d, x0 + x1, -450, x0 + x1 + x2, -450, "x2", {{calcLoads, field::x2}});
}

void CGeoTegneInfo::SlabBearing(CTvxDrawing& d, float width, float widthY, CTvxPoint eccentricity,
                                float eccentricityEnd) {
  using namespace field;
  d.SelectHatchBrush(kHatchDiagonal, GeoColour(GEO_COLOUR_FORCES), true);
  d.Rectangle(0, 0, width, -200);
  d.RestoreBrush();
  // B0 labelled below its start, clear of the pressure above and of EksX.
  Dimension(d, 0, widthY, width, widthY, "B0", {{bearing, effectiveWidth}, {stability, effectiveWidth}},
            kLabelOtherSide | kLabelAtStart);
  Dimension(d, eccentricity.x, eccentricity.y, eccentricityEnd, eccentricity.y, "EksX", {{bearing, eccentricityX}});
}

void CGeoTegneInfo::SlabCapacity(CTvxDrawing& d, float x, float top, CTvxPoint moment, float radius,
                                 CTvxPoint shearTail, CTvxPoint shearHead, CTvxPoint shearLabel) {
  using namespace field;
  d.SelectPen(kDashedPen, -1, GeoColour(GEO_COLOUR_CHECK_SECTIONS), true);
  d.MoveTo(x, -150);
  d.LineTo(x, top);
  d.RestorePen();
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_FORCES), true);
  Element(d, {{momentGrid, mPlus}, {momentGrid, mMinus}, {crackGrid, mLong}, {crackGrid, mShort}},
          [&] { MomentArc(d, moment.x, moment.y, radius, "M+"); });
  Element(d, {{shearGrid, shear}, {shearGrid, shearReduced}},
          [&] { LoadArrow(d, shearTail.x, shearTail.y, shearHead.x, shearHead.y, "T", shearLabel); });
  d.RestorePen();
}

void CGStotteTegneInfoBerLast::DrawLabels(CTvxDrawing& d, float, float) { SlabCalculatedLoad(d, 1250, 350, 1200, 300); }

void CGStotteTegneInfoGrunn::DrawLabels(CTvxDrawing& d, float, float) {
  SlabBearing(d, 2200, -300, {1100, -650}, 1500);
}

void CGStotteTegneInfoKapas::DrawLabels(CTvxDrawing& d, float, float) {
  SlabCapacity(d, 1250, 650, {1250, 250}, 350, {1450, 1100}, {1450, 550}, {1550, 1250});
}

// ---------------------------------------------------------------- rectangular foundation

void CGFundamTegneInfo::DrawSketch(CTvxDrawing& d, int width, int height) {
  m_bWide = width > height;
  const float worldWidth = m_bWide ? 5600 : 2800, worldHeight = m_bWide ? 3800 : 7600;
  d.BeginFigure(m_bWide ? 2000 : 1000, m_bWide ? 1000 : 2000, 40, 40, 600, 0, worldWidth, worldHeight, kFigureFlags);
  m_xo = m_bWide ? 2400 : 0;
  m_yo = m_bWide ? 0 : 4000;
  const float xo = m_xo, yo = m_yo;
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_CONCRETE_OUTLINE), true);
  // The plan.
  d.SelectSolidBrush(GeoColour(GEO_COLOUR_CONCRETE_BEYOND), true);
  d.Rectangle(0, 3000, 2000, 0);
  d.RestoreBrush();
  d.SelectSolidBrush(GeoColour(GEO_COLOUR_CUT_CONCRETE), true);
  d.Rectangle(600, 2150, 900, 1850);
  d.RestoreBrush();
  // The section: the column behind, the footing over it.
  d.SelectSolidBrush(GeoColour(GEO_COLOUR_CONCRETE_BEYOND), true);
  d.Rectangle(xo + 600, yo + 300, xo + 900, yo + 2000);
  d.RestoreBrush();
  d.SelectSolidBrush(GeoColour(GEO_COLOUR_CUT_CONCRETE), true);
  d.Rectangle(xo, yo, xo + 2000, yo + 500);
  d.RestoreBrush();
  d.RestorePen();
  // Ground and water, broken by the column.
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_SOIL_OUTLINE), true);
  for (float y : {yo + 1500, yo + 1000}) {
    d.MoveTo(xo, y);
    d.LineTo(xo + 600, y);
    d.MoveTo(xo + 900, y);
    d.LineTo(xo + 2000, y);
  }
  Polyline(d, {{xo + 1300, yo + 1050}, {xo + 1050, yo + 1050}, {xo + 1100, yo + 1000}, {xo + 1150, yo + 1050}});
  d.RestorePen();
  EndWithLabels(d, worldWidth, worldHeight);
}

void CGFundamTegneInfoGeom::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  const float xo = m_xo, yo = m_yo;
  // A label is about as wide as the gap between two lines in a narrow pane:
  // each stands where no neighbouring line runs past it.
  // The plan: l, bz and L on its left, each labelled on its inner side (L at
  // its low end, below the others); bx, b and B above it.
  Dimension(d, -500, 0, -500, 3000, "L", {{padL}}, kLabelOtherSide | kLabelAtStart);
  Dimension(d, -200, 1850, -200, 2150, "l", {{padColL}}, kLabelOtherSide);
  Dimension(d, -350, 2000, -350, 3000, "bz", {{padBz}}, kLabelOtherSide | kLabelAtEnd);
  Dimension(d, 0, 3550, 2000, 3550, "B", {{padB}});
  Dimension(d, 600, 3300, 900, 3300, "b", {{padColB}});
  Dimension(d, 0, 3150, 750, 3150, "bx", {{padBx}});
  // The section: t, Dw and D beside it (right in a wide pane, left in a tall
  // one), each labelled on its inner side above the lines inside it; B, b and
  // bx above the column.
  const float side = m_bWide ? 1 : -1, edge = m_bWide ? xo + 2000 : xo;
  const int inner = m_bWide ? 0 : kLabelOtherSide;
  Dimension(d, edge + side * 200, yo, edge + side * 200, yo + 500, "t", {{thickness}}, inner);
  Dimension(d, edge + side * 350, yo, edge + side * 350, yo + 1000, "Dw", {{water}}, inner | kLabelAtEnd);
  Dimension(d, edge + side * 500, yo, edge + side * 500, yo + 1500, "D", {{depth}}, inner | kLabelAtEnd);
  Dimension(d, xo, yo + 2650, xo + 2000, yo + 2650, "B", {{padB}});
  Dimension(d, xo + 600, yo + 2400, xo + 900, yo + 2400, "b", {{padColB}});
  Dimension(d, xo, yo + 2200, xo + 750, yo + 2200, "bx", {{padBx}});
}

void CGFundamTegneInfoLast::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  const float xo = m_xo, yo = m_yo;
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_FORCES), true);
  // Each label at its arrow's tail, clear of the moment's label at the arc.
  Element(d, {{loadN}}, [&] { LoadArrow(d, xo + 750, yo + 2700, xo + 750, yo + 2000, "N", {xo + 850, yo + 2800}); });
  Element(d, {{loadHx}}, [&] { LoadArrow(d, xo - 300, yo + 1800, xo + 600, yo + 1800, "Hx", {xo - 300, yo + 2150}); });
  Element(d, {{loadMz}}, [&] { MomentArc(d, xo + 750, yo + 2000, 300, "Mz"); });
  Element(d, {{loadHz}}, [&] { LoadArrow(d, 750, 2800, 750, 2150, "Hz", {850, 2950}); });
  Element(d, {{loadMx}}, [&] { MomentArc(d, 750, 2000, 400, "Mx"); });
  d.RestorePen();
}

void CGFundamTegneInfoStar::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  const float xo = m_xo, yo = m_yo;
  d.SelectPen(PS_SOLID, 2, GeoColour(GEO_COLOUR_BARS), true);
  Element(d,
          {{padTopB},
           {diaTopB},
           {coverTopB},
           {shearAngleB},
           {shearDiaB},
           {shearKindB},
           {padMinimum, 1436},
           {padMinimum, 1452},
           {padMinimum, 1468}},
          [&] {
            Polyline(d, {{75, 900}, {75, 800}, {1925, 800}, {1925, 900}});
            Polyline(d, {{xo + 75, yo + 325}, {xo + 75, yo + 425}, {xo + 1925, yo + 425}, {xo + 1925, yo + 325}});
          });
  Element(d,
          {{padBottomB},
           {diaBottomB},
           {coverBottomB},
           {shearAngleB},
           {shearDiaB},
           {shearKindB},
           {padMinimum, 1432},
           {padMinimum, 1448},
           {padMinimum, 1464}},
          [&] {
            Polyline(d, {{75, 500}, {75, 400}, {1925, 400}, {1925, 500}});
            Polyline(d, {{xo + 75, yo + 175}, {xo + 75, yo + 75}, {xo + 1925, yo + 75}, {xo + 1925, yo + 175}});
          });
  Element(d,
          {{padTopL},
           {diaTopL},
           {coverTopL},
           {shearAngleL},
           {shearDiaL},
           {shearKindL},
           {padMinimum, 1436},
           {padMinimum, 1452},
           {padMinimum, 1468}},
          [&] {
            Polyline(d, {{400, 75}, {400, 2925}});
          });
  Element(d,
          {{padBottomL},
           {diaBottomL},
           {coverBottomL},
           {shearAngleL},
           {shearDiaL},
           {shearKindL},
           {padMinimum, 1432},
           {padMinimum, 1448},
           {padMinimum, 1464}},
          [&] {
            Polyline(d, {{800, 75}, {800, 2925}});
          });
  Element(d, {{padColumn}, {padColumnFaces}, {columnDia}, {columnCover}}, [&] {
    Polyline(d, {{xo + 450, yo + 125}, {xo + 650, yo + 125}, {xo + 650, yo + 2000}});
    Polyline(d, {{xo + 1050, yo + 125}, {xo + 850, yo + 125}, {xo + 850, yo + 2000}});
  });
  d.RestorePen();
}

void CGFundamTegneInfoBerLast::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  const float xo = m_xo, yo = m_yo;
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_FORCES), true);
  Polygon(d, {{xo + 900, yo}, {xo + 900, yo - 150}, {xo + 1800, yo - 300}, {xo + 1800, yo}, {xo + 900, yo}});
  d.RestorePen();
  // Below the section in a tall pane, above the footing beside the column in a wide one.
  const float y = m_bWide ? yo + 700 : yo - 500;
  Dimension(d, xo + 900, y, xo + 1200, y, "x1", {{calcLoads, x1}});
  Dimension(d, xo + 1200, y, xo + 1800, y, "x2", {{calcLoads, x2}});
}

void CGFundamTegneInfoGrunn::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  d.SelectHatchBrush(kHatchDiagonal, GeoColour(GEO_COLOUR_FORCES), true);
  d.Rectangle(0, 3000, 1600, 600);
  d.RestoreBrush();
  // B0 and L0 labelled at their starts, clear of the eccentricities beside
  // their middles; EksZ labelled on its inner side.
  Dimension(d, 0, 3150, 1600, 3150, "B0",
            {{padBearing, effectiveWidth},
             {padStability, effectiveWidth},
             {bearing, effectiveWidth},
             {stability, effectiveWidth}},
            kLabelAtStart);
  Dimension(d, -450, 600, -450, 3000, "L0",
            {{padBearing, effectiveLength},
             {padStability, effectiveLength},
             {bearing, effectiveLength},
             {stability, effectiveLength}},
            kLabelOtherSide | kLabelAtStart);
  Dimension(d, 800, 3400, 1000, 3400, "EksX", {{padBearing, eccentricityX}, {bearing, eccentricityX}});
  Dimension(d, -250, 1500, -250, 1800, "EksZ", {{padBearing, eccentricityZ}, {bearing, eccentricityZ}},
            kLabelOtherSide);
}

void CGFundamTegneInfoKapas::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  d.SelectPen(kDashedPen, -1, GeoColour(GEO_COLOUR_CHECK_SECTIONS), true);
  d.MoveTo(600, -100);
  d.LineTo(600, 3100);
  d.MoveTo(-100, 2150);
  d.LineTo(2100, 2150);
  d.RestorePen();
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_FORCES), true);
  Element(d, {{momentGrid, mPlus}, {momentGrid, mMinus}, {crackGrid, mLong}, {crackGrid, mShort}}, [&] {
    MomentArc(d, 600, 1000, 250, "M+");
    MomentArc(d, 1400, 2150, 250, "M+");
  });
  Element(d, {{shearGrid, shear}, {shearGrid, shearReduced}}, [&] {
    // Each shear labelled at its arrow's tail, clear of the moments' labels.
    LoadArrow(d, 300, 1300, 300, 900, "T", {100, 1650});
    LoadArrow(d, 1700, 2550, 1700, 2150, "T", {1800, 2850});
  });
  const float xo = m_xo, yo = m_yo;
  Element(d, {{columnGrid, columnMG}, {columnGrid, columnMQ}}, [&] { MomentArc(d, xo + 750, yo + 2000, 300, "M+"); });
  Element(d, {{columnGrid, columnNG}, {columnGrid, columnNQ}}, [&] {
    LoadArrow(d, xo + 750, yo + 2700, xo + 750, yo + 2000, "NEdG", {xo + 850, yo + 2850});
  });
  d.RestorePen();
}

// ---------------------------------------------------------------- strip foundation

void CGStripeTegneInfo::DrawSketch(CTvxDrawing& d, int, int) {
  const float worldWidth = 3400, worldHeight = 3400;
  d.BeginFigure(1000, 1000, 40, 40, 600, 900, worldWidth, worldHeight, kFigureFlags);
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_CONCRETE_OUTLINE), true);
  d.SelectSolidBrush(GeoColour(GEO_COLOUR_CUT_CONCRETE), true);
  Polygon(d, {{0, 0}, {2000, 0}, {2000, 400}, {1150, 400}, {1150, 1500}, {850, 1500}, {850, 400}, {0, 400}, {0, 0}});
  d.RestoreBrush();
  d.RestorePen();
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_SOIL_OUTLINE), true);
  for (float y : {1000.0f, 600.0f}) {
    d.MoveTo(-285, y);
    d.LineTo(850, y);
    d.MoveTo(1150, y);
    d.LineTo(2285, y);
  }
  WaterSymbol(d, 1435, 600, 70);
  d.RestorePen();
  EndWithLabels(d, worldWidth, worldHeight);
}

void CGStripeTegneInfoGeom::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  // Each label left of its line where the lines inside it end (Dw and D at
  // their tops).
  Dimension(d, 2300, 0, 2300, 400, "t", {{thickness}});
  Dimension(d, 2550, 0, 2550, 600, "Dw", {{water}}, kLabelAtEnd);
  Dimension(d, 2750, 0, 2750, 1000, "D", {{depth}}, kLabelAtEnd);
  Dimension(d, 0, -500, 2000, -500, "B", {{padB}});
  Dimension(d, 0, -250, 1000, -250, "bx", {{stripBx}});
  Dimension(d, 850, 1700, 1150, 1700, "b", {{stripB}});
}

void CGStripeTegneInfoLast::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  d.SelectPen(PS_SOLID, -1, GeoColour(GEO_COLOUR_FORCES), true);
  Element(d, {{loadN}}, [&] { LoadArrow(d, 1000, 2200, 1000, 1500, "N", {1100, 2300}); });
  Element(d, {{loadHx}}, [&] { LoadArrow(d, -100, 1300, 850, 1300, "Hx", {-100, 1650}); });
  Element(d, {{loadMz}}, [&] { MomentArc(d, 1000, 1500, 300, "Mz"); });
  d.RestorePen();
}

void CGStripeTegneInfoStar::DrawLabels(CTvxDrawing& d, float, float) {
  using namespace field;
  d.SelectPen(PS_SOLID, 2, GeoColour(GEO_COLOUR_BARS), true);
  Element(d, {{stripBottom}, {diaBottomB}, {coverBottomB}, {padMinimum, 1432}, {padMinimum, 1448}, {padMinimum, 1464}},
          [&] {
            Polyline(d, {{75, 175}, {75, 75}, {1925, 75}, {1925, 175}});
          });
  Element(d, {{stripTop}, {diaTopB}, {coverTopB}, {padMinimum, 1436}, {padMinimum, 1452}, {padMinimum, 1468}}, [&] {
    Polyline(d, {{75, 225}, {75, 325}, {1925, 325}, {1925, 225}});
  });
  d.RestorePen();
}

void CGStripeTegneInfoBerLast::DrawLabels(CTvxDrawing& d, float, float) { SlabCalculatedLoad(d, 1000, 300, 700, 300); }

void CGStripeTegneInfoGrunn::DrawLabels(CTvxDrawing& d, float, float) { SlabBearing(d, 1500, -350, {750, -600}, 1000); }

void CGStripeTegneInfoKapas::DrawLabels(CTvxDrawing& d, float, float) {
  SlabCapacity(d, 850, 550, {850, 200}, 300, {500, 900}, {500, 400}, {580, 1050});
}

// ---------------------------------------------------------------- by model

std::unique_ptr<CTegneInfo> GeoMakeSketch(int model, GeoSketchKind kind) {
  switch (model * 10 + static_cast<int>(kind)) {
    case 0 + GEO_SKETCH_GEOM: return std::make_unique<CGStotteTegneInfoGeom>();
    case 0 + GEO_SKETCH_LAST: return std::make_unique<CGStotteTegneInfoLast>();
    case 0 + GEO_SKETCH_STAR: return std::make_unique<CGStotteTegneInfoStar>();
    case 0 + GEO_SKETCH_BERLAST: return std::make_unique<CGStotteTegneInfoBerLast>();
    case 0 + GEO_SKETCH_GRUNN: return std::make_unique<CGStotteTegneInfoGrunn>();
    case 0 + GEO_SKETCH_KAPAS: return std::make_unique<CGStotteTegneInfoKapas>();
    case 10 + GEO_SKETCH_GEOM: return std::make_unique<CGFundamTegneInfoGeom>();
    case 10 + GEO_SKETCH_LAST: return std::make_unique<CGFundamTegneInfoLast>();
    case 10 + GEO_SKETCH_STAR: return std::make_unique<CGFundamTegneInfoStar>();
    case 10 + GEO_SKETCH_BERLAST: return std::make_unique<CGFundamTegneInfoBerLast>();
    case 10 + GEO_SKETCH_GRUNN: return std::make_unique<CGFundamTegneInfoGrunn>();
    case 10 + GEO_SKETCH_KAPAS: return std::make_unique<CGFundamTegneInfoKapas>();
    case 20 + GEO_SKETCH_GEOM: return std::make_unique<CGStripeTegneInfoGeom>();
    case 20 + GEO_SKETCH_LAST: return std::make_unique<CGStripeTegneInfoLast>();
    case 20 + GEO_SKETCH_STAR: return std::make_unique<CGStripeTegneInfoStar>();
    case 20 + GEO_SKETCH_BERLAST: return std::make_unique<CGStripeTegneInfoBerLast>();
    case 20 + GEO_SKETCH_GRUNN: return std::make_unique<CGStripeTegneInfoGrunn>();
    case 20 + GEO_SKETCH_KAPAS: return std::make_unique<CGStripeTegneInfoKapas>();
    default: return std::make_unique<CTegneInfo>();
  }
}

void GeoInstallSketch(CTvxFormView& view, GeoSketchKind kind) {
  CHvnDocument* doc = view.GetDocument();
  CTvxRarovaKjor* root = GeoRootOf(doc);
  std::unique_ptr<CTegneInfo> sketch = GeoMakeSketch(root ? root->GetModelType() : -1, kind);
  sketch->BindData(doc);
  view.m_pHelpObject = std::move(sketch);
  view.ShowHelp();
}
