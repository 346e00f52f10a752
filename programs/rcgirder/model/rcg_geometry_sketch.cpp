/*
 * Works out how large a concrete section is drawn and puts its outline and dimension lines on a
 * drawing. RcgBeginSketch opens the figure with room around the section, and RcgDrawSketch then
 * draws into it with the section's lower left corner at the origin and y upwards. Both get their
 * measures from ExtentOf, so the margins and the dimension lines rest on the same border. A record
 * that is no T-beam, rectangle or slab draws nothing.
 */
#include <algorithm>

#include "engine/concrete/geometry.h"
#include "engine/concrete/geometry_beam.h"
#include "framework/graphics/drawing.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/model/rcg_geometry.h"

namespace {

enum : UINT {
  IDS_RCG_DIM_H = 20102,
  IDS_RCG_DIM_B = 20103,
  IDS_RCG_DIM_T = 20104,
  IDS_RCG_DIM_BFV = 20105,
  IDS_RCG_DIM_BFH = 20106
};
enum : int { kDimensionFlags = 35, kFigureFlags = 52 };

// The section's extent: width, height and the room m left of it.
struct Extent {
  float width = 0, height = 0, border = 0, left = 0;
};

// The border is a tenth of the larger side. A T-beam with web 300 and flange parts 200 and 500 is
// 1000 wide; at height 600 its border is 100 and its left room 200, or 250 in mode 1.
bool ExtentOf(CTvxRecord& geometry, int mode, Extent& x) {
  if (auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(&geometry)) {
    x.width = tee->m_web + tee->m_left + tee->m_right;
    x.height = tee->m_height;
    x.border = 0.1f * std::max(x.width, x.height);
    x.left = mode == 1 ? 2.5f * x.border : 2 * x.border;
    return true;
  }
  if (auto* rect = DynamicDowncast<CBRBjeTGTvxRec>(&geometry)) {
    x.width = rect->m_width;
    x.height = rect->m_height;
  } else if (auto* slab = DynamicDowncast<CBDekkTGTvxRec>(&geometry)) {
    // A metre strip of the slab.
    x.width = 1000;
    x.height = slab->m_thickness;
  } else {
    return false;
  }
  x.border = 0.1f * std::max(x.width, x.height);
  x.left = mode == 1 ? 2.5f * x.border : x.border;
  return true;
}

}  // namespace

bool RcgBeginSketch(CTvxDrawing& drawing, CTvxRecord& geometry, int mode) {
  Extent x;
  if (!ExtentOf(geometry, mode, x)) return false;
  const int size = DynamicDowncast<CBTBjeTGTvxRec>(&geometry) ? 1000 : 500;
  drawing.BeginFigure(size, size, 40, 40, x.left, x.border, x.width + x.left, x.height + x.border, kFigureFlags);
  return true;
}

void RcgDrawSketch(CTvxDrawing& drawing, CTvxRecord& geometry, bool bare, const std::function<COLORREF(int)>& colours) {
  auto colour = [&colours](int entry) { return colours ? colours(entry) : COLORREF(0); };
  Extent x;
  // Mode 0 will do here whatever mode began the figure, since only the left room depends on it and
  // that is not used below.
  if (!ExtentOf(geometry, 0, x)) return;
  const float e = x.border;
  auto dimension = [&](float x1, float y1, float x2, float y2, float value, UINT format) {
    drawing.DimensionLine(x1, y1, x2, y2, value, TvxLoadString(format).c_str(), kDimensionFlags);
  };
  drawing.SelectPen(0, -1, colour(6), true);
  auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(&geometry);
  auto* slab = DynamicDowncast<CBDekkTGTvxRec>(&geometry);
  const float h = x.height;
  if (tee) {
    const float b = tee->m_web, t = tee->m_flange, bfv = tee->m_left, w = x.width;
    // Runs from the web's lower left corner round the flange and repeats the first point to close
    // the figure. With h 600 and t 150 the web ends and the flange begins at y = 450.
    const CTvxPoint outline[] = {{bfv, 0}, {bfv + b, 0}, {bfv + b, h - t}, {w, h - t}, {w, h},
                                 {0, h},   {0, h - t},   {bfv, h - t},     {bfv, 0}};
    drawing.Polyline(outline, 9);
  } else if (slab) {
    // The faces solid, the ends of the strip dashed: the slab goes on.
    drawing.MoveTo(0, 0);
    drawing.LineTo(1000, 0);
    drawing.MoveTo(0, h);
    drawing.LineTo(1000, h);
    drawing.SelectPen(1, -1, colour(6), true);
    drawing.MoveTo(1000, h + e);
    drawing.LineTo(1000, -e);
    drawing.MoveTo(0, h + e);
    drawing.LineTo(0, -e);
    drawing.RestorePen();
  } else {
    drawing.Rectangle(0, h, x.width, 0);
  }
  drawing.RestorePen();
  if (bare) return;
  drawing.SelectPen(0, -1, colour(0), true);
  drawing.SetTextColor(colour(1), true);
  if (tee) {
    const float b = tee->m_web, t = tee->m_flange, bfv = tee->m_left;
    // The height stands two borders out and the flange thickness one, so they do not overlap; this
    // is why a T-beam gets at least two borders of room at the left.
    dimension(-2 * e, 0, -2 * e, h, h, IDS_RCG_DIM_H);
    dimension(-e, h - t, -e, h, t, IDS_RCG_DIM_T);
    dimension(0, -e, bfv, -e, bfv, IDS_RCG_DIM_BFV);
    dimension(bfv, -e, bfv + b, -e, b, IDS_RCG_DIM_B);
    dimension(bfv + b, -e, x.width, -e, tee->m_right, IDS_RCG_DIM_BFH);
  } else if (slab) {
    dimension(-e, 0, -e, h, h, IDS_RCG_DIM_T);
  } else {
    dimension(-e, 0, -e, h, h, IDS_RCG_DIM_H);
    dimension(0, -e, x.width, -e, x.width, IDS_RCG_DIM_B);
  }
  drawing.RestoreTextColor();
  drawing.RestorePen();
}
