/*
 * Draws schematic help sketches in fixed figure coordinates, so the shapes show what a field means
 * and not the document's real sizes. Draw measures the window and passes a client drawing to
 * DrawSketch, which picks a tall or wide figure, draws slab, axes and loaded area, and then calls
 * the virtual DrawDetails for the rest. Pens, brushes and text settings are selected and restored
 * in nested pairs throughout, so each override must leave the drawing as it found it. Of the
 * document, only the kind of the loaded area influences the picture.
 */
#include "programs/slabpunch/ui/gjen_sketches.h"

#include <cmath>
#include <numbers>

#include "framework/graphics/drawing.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/document.h"
#include "platform/core/resources.h"
#include "platform/ui/dc.h"
#include "platform/ui/window.h"
#include "programs/slabpunch/report/report.h"
#include "programs/slabpunch/calculation/run_record.h"
#include "programs/slabpunch/ui/gjen_plan_views.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"

TVX_IMPLEMENT_DYNCREATE(CGjenTegneInfo, CTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGjenTegneInfoGeom, CGjenTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGjenTegneInfoUtsp, CGjenTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGjenTegneInfoKraf, CGjenTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGjenTegneInfoSkjarm, CGjenTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGjenTegneInfoStarm, CGjenTegneInfo)

namespace {

constexpr int kFigureFlags = 52;
constexpr int kDimensionFlags = 35;
constexpr int kArrowTextFlags = 256;
constexpr int kMomentFlags = 64;
// Any column of a grid or control.
constexpr int kAnyColumn = -1;
// Texts of the dimension lines.
constexpr UINT IDS_SKETCH_X1 = 1230, IDS_SKETCH_X2 = 1238, IDS_SKETCH_Z1 = 1246, IDS_SKETCH_Z2 = 1254;
constexpr UINT IDS_SKETCH_D = 1222, IDS_SKETCH_B = 1218, IDS_SKETCH_H = 1214;
constexpr UINT IDS_SKETCH_XU = 5082, IDS_SKETCH_ZUR = 5083, IDS_SKETCH_ZUS = 5084;

// A dimension line whose label stands in place of a value.
void Dimension(CTvxDrawing& d, float x1, float y1, float x2, float y2, UINT label) {
  // The measured value is passed as zero, because the loaded label is what the line shows.
  d.DimensionLine(x1, y1, x2, y2, 0.0f, TvxLoadString(label).c_str(), kDimensionFlags);
}

void Polyline(CTvxDrawing& d, std::initializer_list<CTvxPoint> points) {
  d.Polyline(points.begin(), static_cast<int>(points.size()));
}

}  // namespace

CTvxGjennomKjor* CGjenTegneInfo::GetRun() const {
  // The owner binds its document, or the run record itself.
  if (auto* doc = DynamicDowncast<CTvxDocument>(GetData()))
    return DynamicDowncast<CTvxGjennomKjor>(doc->GetRootRecord());
  return DynamicDowncast<CTvxGjennomKjor>(GetData());
}

int CGjenTegneInfo::GetLoadedAreaShape() const {
  CTvxGjennomKjor* run = GetRun();
  CStatGjenPlate* statics = run ? run->GetPlateStatics() : nullptr;
  CTvxLastflateEURec* area = statics ? statics->GetFirstLoadedArea() : nullptr;
  // A missing run, plate or area gives 0 as well, so the sketch falls back to the rectangle.
  return area && area->GetShapeKind() == PunSurface::kCircle ? 1 : 0;
}

void CGjenTegneInfo::Draw(CWnd* window) {
  if (!window) return;
  CRect client = window->GetClientRect();
  CClientDCDrawing drawing(window);
  DrawSketch(drawing, client.Width(), client.Height());
}

void CGjenTegneInfo::DrawSketch(CTvxDrawing& d, int width, int height) {
  // A square window counts as wide. A window of 300 by 500 pixels is tall and gets a world of 2000
  // by 4000; one of 500 by 300 gets 4000 by 2000.
  const bool tall = height > width;
  const float worldWidth = tall ? 2000.0f : 4000.0f, worldHeight = tall ? 4000.0f : 2000.0f;
  d.BeginFigure(tall ? 500 : 1000, tall ? 1000 : 500, 40, 40, 1000, 1000, worldWidth, worldHeight, kFigureFlags);
  // The slab.
  d.SelectPen(0, -1, GjenColour(GJEN_COLOUR_OUTLINE), true);
  d.SelectSolidBrush(GjenColour(GJEN_COLOUR_SLAB), true);
  // The slab runs from -800 to 650 in both directions, 1450 units a side, with the origin at the
  // loaded area. The first point is repeated to close the outline, and the details of the derived
  // sketches rely on these limits.
  const CTvxPoint slab[] = {{-800, -800}, {-800, 650}, {650, 650}, {650, -800}, {-800, -800}};
  d.Polygon(slab, 5);
  // The axes.
  d.SelectPen(0, -1, GjenColour(GJEN_COLOUR_AXIS_LINES), true);
  d.SetTextColor(GjenColour(GJEN_COLOUR_AXIS_TEXT), true);
  d.ArrowLineText(0, 0, 650, 0, "X", kArrowTextFlags);
  // The Z arrow points towards negative y, so positive Z lies on the negative side of the figure's
  // y axis.
  d.ArrowLineText(0, 0, 0, -650, "Z", kArrowTextFlags);
  d.RestoreTextColor();
  // This brings back the outline pen selected before the axes, which then stays current for the
  // loaded area and at the start of DrawDetails.
  d.RestorePen();
  // The loaded area with the slab's pen.
  d.SelectSolidBrush(GjenColour(GJEN_COLOUR_LOADED_AREA), true);
  if (GetLoadedAreaShape() == 1)
    d.Ellipse(-100, 100, 100, -100);
  else
    d.Rectangle(-75, 100, 75, -100);
  d.RestoreBrush();
  // The details start with the outline pen and the slab brush current. An override that forgets a
  // restore would make the two restores below take off the wrong object.
  DrawDetails(d, worldWidth, worldHeight);
  d.RestoreBrush();
  d.RestorePen();
  d.EndFigure();
}

// ---- the geometry

void CGjenTegneInfoGeom::DrawDetails(CTvxDrawing& d, float, float) {
  d.SelectPen(0, -1, GjenColour(GJEN_COLOUR_DIMENSION_LINES), true);
  d.SetTextColor(GjenColour(GJEN_COLOUR_DIMENSION_TEXT), true);
  struct Line {
    UINT label;
    int control;
    float x1, y1, x2, y2;
  };
  // The four lines split the slab at the origin: 800 and 650 units along X, then 650 and 800 along
  // Z. Z1 lies on the positive y side, which is opposite the Z arrow, just as X1 lies opposite the
  // X arrow.
  const Line lines[] = {{IDS_SKETCH_X1, IDC_GJEN_X1, -800, -950, 0, -950},
                        {IDS_SKETCH_X2, IDC_GJEN_X2, 0, -950, 650, -950},
                        {IDS_SKETCH_Z1, IDC_GJEN_Z1, 800, 650, 800, 0},
                        {IDS_SKETCH_Z2, IDC_GJEN_Z2, 800, 0, 800, -800}};
  for (const Line& l : lines) {
    HighlightField(&d, l.control, kAnyColumn, true);
    Dimension(d, l.x1, l.y1, l.x2, l.y2, l.label);
    // The highlight is switched off after each line; otherwise it would carry over to the next
    // one.
    HighlightField(&d, -1, -1, false);
  }
  // Only the sizes that apply to the current shape are drawn: the diameter for a circle, width and
  // height for a rectangle.
  if (GetLoadedAreaShape() == 1) {
    HighlightField(&d, IDC_GJEN_DIAMETER, kAnyColumn, true);
    Dimension(d, 250, -100, 250, 100, IDS_SKETCH_D);
    HighlightField(&d, -1, -1, false);
  } else {
    HighlightField(&d, IDC_GJEN_WIDTH, kAnyColumn, true);
    Dimension(d, -75, -250, 75, -250, IDS_SKETCH_B);
    HighlightField(&d, -1, -1, false);
    HighlightField(&d, IDC_GJEN_HEIGHT, kAnyColumn, true);
    Dimension(d, 225, 100, 225, -100, IDS_SKETCH_H);
    HighlightField(&d, -1, -1, false);
  }
  d.RestoreTextColor();
  d.RestorePen();
}

// ---- the openings

void CGjenTegneInfoUtsp::DrawDetails(CTvxDrawing& d, float, float) {
  d.SelectSolidBrush(GjenColour(GJEN_COLOUR_OPENINGS), true);
  d.Rectangle(250, 425, 400, 225);
  // The two diagonals cross out the rectangle to mark it as a hole. They use the outline pen,
  // since the dimension pen is selected only further down.
  d.MoveTo(250, 425);
  d.LineTo(400, 225);
  d.MoveTo(250, 225);
  d.LineTo(400, 425);
  d.Ellipse(225, -300, 425, -500);
  // The cross in the round opening ends on the circle itself. With centre (325, -400) and radius
  // 100, s is about 70.7, so the first stroke starts near (254.3, -329.3).
  const float s = 100 * static_cast<float>(std::sin(std::numbers::pi / 4));
  d.MoveTo(325 - s, -400 + s);
  d.LineTo(325 + s, -400 - s);
  d.MoveTo(325 + s, -400 + s);
  d.LineTo(325 - s, -400 - s);
  d.RestoreBrush();
  d.SelectPen(0, -1, GjenColour(GJEN_COLOUR_DIMENSION_LINES), true);
  d.SetTextColor(GjenColour(GJEN_COLOUR_DIMENSION_TEXT), true);
  const int grid = IDC_GJEN_OPENINGS_GRID;
  HighlightField(&d, grid, IDS_GJEN_OPENING_HU, true);
  Dimension(d, 100, 225, 100, 425, IDS_SKETCH_H);
  HighlightField(&d, -1, -1, false);
  HighlightField(&d, grid, IDS_GJEN_OPENING_BU, true);
  Dimension(d, 250, 0, 400, 0, IDS_SKETCH_B);
  HighlightField(&d, -1, -1, false);
  HighlightField(&d, grid, IDS_GJEN_OPENING_DU, true);
  Dimension(d, 250, -725, 400, -725, IDS_SKETCH_D);
  HighlightField(&d, -1, -1, false);
  HighlightField(&d, grid, IDS_GJEN_OPENING_XU, true);
  // Both openings have their centre at x = 325, so one line from the axis serves the two of them.
  Dimension(d, 0, -950, 325, -950, IDS_SKETCH_XU);
  HighlightField(&d, -1, -1, false);
  HighlightField(&d, grid, IDS_GJEN_OPENING_ZU, true);
  // One grid column holds the Z position of either kind, so both lines share one highlight: the
  // first reaches the round opening's centre at -400, the second the rectangular one's at 325.
  Dimension(d, 800, -400, 800, 0, IDS_SKETCH_ZUS);
  Dimension(d, 800, 0, 800, 325, IDS_SKETCH_ZUR);
  HighlightField(&d, -1, -1, false);
  d.RestoreTextColor();
  d.RestorePen();
}

// ---- the forces

void CGjenTegneInfoKraf::SideViewPlace(float worldWidth, float worldHeight, float& f, float& g) {
  if (worldHeight > worldWidth) {
    f = 0;
    g = 1000;
  } else {
    f = 1650;
    g = -800;
  }
}

void CGjenTegneInfoKraf::DrawDetails(CTvxDrawing& d, float worldWidth, float worldHeight) {
  float f = 0, g = 0;
  SideViewPlace(worldWidth, worldHeight, f, g);
  d.SelectSolidBrush(GjenColour(GJEN_COLOUR_SLAB), true);
  // The outline is a T: a column 150 wide and 1300 long that meets a slab 150 thick and 1450 wide,
  // the same width as in the plan.
  const CTvxPoint side[] = {{f - 75, g},         {f + 75, g},         {f + 75, g + 1300},  {f + 650, g + 1300},
                            {f + 650, g + 1450}, {f - 800, g + 1450}, {f - 800, g + 1300}, {f - 75, g + 1300}};
  d.Polygon(side, 8);
  d.RestoreBrush();
  d.SelectPen(0, -1, GjenColour(GJEN_COLOUR_FORCES), true);
  d.SetTextColor(GjenColour(GJEN_COLOUR_FORCES), true);
  const int grid = IDC_GJEN_FORCES_GRID;
  HighlightField(&d, grid, IDS_GJEN_FORCE_MX, true);
  // A shorter arrow on the same line puts a second head behind the first, the usual double arrow
  // for a moment vector. Mz below is drawn the same way.
  d.ArrowLine(0, 0, 375, 0, 0);
  d.ArrowLineText(0, 0, 450, 0, "Mx", kMomentFlags);
  HighlightField(&d, -1, -1, false);
  HighlightField(&d, grid, IDS_GJEN_FORCE_MZ, true);
  d.ArrowLine(0, 0, 0, -375, 0);
  d.ArrowLineText(0, 0, 0, -450, "Mz", kMomentFlags);
  HighlightField(&d, -1, -1, false);
  HighlightField(&d, grid, IDS_GJEN_FORCE_N, true);
  d.ArrowLine(f, g + 200, f, g + 1300, 0);
  d.SetBkMode(TRANSPARENT, true);
  d.SetTextAlign(TA_CENTER | TA_TOP, true);
  d.TextOut(f, g + 200, "N");
  d.RestoreTextAlign();
  HighlightField(&d, -1, -1, false);
  HighlightField(&d, grid, IDS_GJEN_FORCE_P, true);
  // Eight arrows at intervals of 1450 / 7, about 207 units, cover the slab's width: i = 0 gives f
  // - 800 and i = 7 gives f + 650, so the outer arrows stand at its edges. The line drawn after
  // the loop joins their tails.
  for (int i = 0; i <= 7; ++i) {
    const float x = f - 800 + static_cast<float>(i) * 1450.0f / 7.0f;
    d.ArrowLine(x, g + 1600, x, g + 1450, 0);
  }
  d.MoveTo(f - 800, g + 1600);
  d.LineTo(f + 650, g + 1600);
  d.SetTextAlign(TA_CENTER | TA_BOTTOM, true);
  d.TextOut(f, g + 1600, "p");
  d.RestoreTextAlign();
  d.RestoreBkMode();
  HighlightField(&d, -1, -1, false);
  d.RestoreTextColor();
  d.RestorePen();
}

// ---- the bars

void CGjenTegneInfoSkjarm::DrawDetails(CTvxDrawing& d, float, float) {
  d.SelectPen(0, 2, GjenColour(GJEN_COLOUR_BARS), true);
  auto barX = [&d] {
    Polyline(d, {{-800, -25}, {-750, -50}, {-150, -50}, {-100, 0}, {100, 0}, {150, -50}, {600, -50}, {650, -25}});
  };
  auto barZ = [&d] {
    Polyline(d, {{25, -800}, {50, -750}, {50, -125}, {0, -75}, {0, 75}, {50, 125}, {50, 600}, {25, 650}});
  };
  // The bar of the shown direction is the one being edited in either grid.
  auto highlighted = [&](const auto& bar, bool shown) {
    if (shown) {
      HighlightField(&d, IDC_GJEN_UPPER_GRID, kAnyColumn, true);
      HighlightField(&d, IDC_GJEN_LOWER_GRID, kAnyColumn, true);
    }
    bar();
    if (shown) HighlightField(&d, -1, -1, false);
  };
  // The two conditions exclude each other, so exactly one bar is highlighted; a flag other than 1
  // selects the Z bar.
  highlighted(barX, m_nXFlag == 1);
  highlighted(barZ, m_nXFlag != 1);
  d.RestorePen();
}

void CGjenTegneInfoStarm::DrawDetails(CTvxDrawing& d, float, float) {
  d.SelectPen(0, 2, GjenColour(GJEN_COLOUR_BARS), true);
  // Each direction has its own grid here, so both bars are drawn alike and the grid being edited
  // decides which one is highlighted.
  HighlightField(&d, IDC_GJEN_BARS_X_GRID, kAnyColumn, true);
  Polyline(d, {{-800, 175}, {-750, 200}, {600, 200}, {650, 175}});
  HighlightField(&d, -1, -1, false);
  HighlightField(&d, IDC_GJEN_BARS_Z_GRID, kAnyColumn, true);
  Polyline(d, {{-175, -800}, {-200, -750}, {-200, 600}, {-175, 650}});
  HighlightField(&d, -1, -1, false);
  d.RestorePen();
}
