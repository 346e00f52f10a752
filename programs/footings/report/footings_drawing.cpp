// The foundation drawn for the graphic panes and the report (GeoDrawProblem
// of print_contents.h): world units are millimetres, y upwards.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "framework/graphics/drawing.h"
#include "framework/graphics/geometry.h"
#include "framework/records/country_settings.h"
#include "framework/records/record_list.h"
#include "platform/core/checked_int.h"
#include "platform/core/resources.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/calculation/footing_design.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/report/print_contents.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"

namespace {

// Dimension lines with their value and a tick at each end.
constexpr int kDimensionFlags = 35;
// A figure that keeps its proportions in the window.
constexpr int kFigureFlags = 52;
constexpr int kDashedPen = 1;

enum : UINT {
  IDS_GEO_DRAW_MAX_UTILISATION = 22600,
  IDS_GEO_DRAW_GROUND_PRESSURE = 22601,
  IDS_GEO_DRAW_PLAN = 22602,
  IDS_GEO_DRAW_SECTION = 22603,
  IDS_GEO_DRAW_NO_RESULTS = 22604,
  IDS_GEO_DRAW_CONTROL_PERIMETER = 22605,
};

COLORREF ColourOf(const GeoColourQuery& colours, int entry) {
  if (colours) return colours(entry);
  const auto& defaults = GeoDefaultColours();
  return entry >= 0 && entry < GEO_COLOUR_COUNT ? defaults[static_cast<size_t>(entry)] : 0;
}

// With the regional decimal sign, as the result tables show the values.
std::string Format(const char* format, double value) {
  std::string text;
  TvxCountrySettings().FormatDouble(value, text, format, false, 0);
  return text;
}

struct Box {
  float left = 0, right = 0, bottom = 0, top = 0;
};

// The section outline of the concrete as closed polygons, and the box around the whole figure.
struct Section {
  std::vector<std::vector<CTvxPoint>> concrete;
  float groundLeft = 0, groundRight = 0, ground = 0;  // terrain in front (the wall: behind at `behind`)
  float behind = 0;
  bool hasWater = false;
  float water = 0;
  Box box;
};

std::vector<CTvxPoint> Rect(float x1, float y1, float x2, float y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

// The outline at distance r around the rectangle (x1, y1) .. (x2, y2): its
// sides moved out by r joined by quarter circles, closed.
std::vector<CTvxPoint> RoundedOutline(float x1, float y1, float x2, float y2, float r) {
  constexpr int kSteps = 8;
  const struct { float x, y, from; } corners[] = {{x2, y2, 0}, {x1, y2, 90}, {x1, y1, 180}, {x2, y1, 270}};
  std::vector<CTvxPoint> points;
  for (const auto& c : corners)
    for (int i = 0; i <= kSteps; ++i) {
      const double a = (c.from + 90.0 * i / kSteps) * std::numbers::pi / 180.0;
      points.push_back({c.x + r * static_cast<float>(std::cos(a)), c.y + r * static_cast<float>(std::sin(a))});
    }
  points.push_back(points.front());
  return points;
}

void Dimension(CTvxDrawing& drawing, float x1, float y1, float x2, float y2, float value) {
  drawing.DimensionLine(x1, y1, x2, y2, value, "%.0f", kDimensionFlags);
}

// The governing utilisation of a result list's columns.
float MaxOf(CTvxRecordList* list, std::initializer_list<int> columns) {
  float most = 0;
  for (int i = 0; list && i < list->GetCount(); ++i)
    if (CTvxRecord* record = list->GetRecord(i))
      for (int column : columns) most = std::max(most, std::fabs(record->GetFloat(column)));
  return most;
}

// The calculation-state bit that makes a soil-pressure result valid: its
// combination's check, or for the other combinations the model's run.
int ResultStateBit(CStabilEnveisRec* result) {
  auto* combination = DynamicDowncast<CKombTvxRec>(result->GetPtr(CStabilEnveisRec::colCombination));
  const int type = combination ? combination->GetType() : -1;
  return type == GEO_COMBINATION_EQU   ? FOOTING_STATE_STABILITY
         : type == GEO_COMBINATION_GEO ? FOOTING_STATE_BEARING
                                       : FOOTING_STATE_MODEL;
}

void DrawText(CTvxDrawing& drawing, float x, float y, const std::string& text, COLORREF colour) {
  drawing.SetTextColor(colour, true);
  drawing.TextOut(x, y, text.c_str());
  drawing.RestoreTextColor();
}

// The section of the footing and where its parts lie: the footing spans
// footingLeft .. footingRight with its underside at `base` (the wall's at 0,
// a pad's or strip's at `underside`, minus its depth); `m` is the figure's
// margin, and `planTop` the top edge of the pad's plan below the section.
struct Figure {
  Section s;
  float footingLeft = 0, footingRight = 0, underside = 0;
  float columnCentre = 0, columnWidth = 0;
  float thickness = 0;
  float base = 0;
  bool plan = false;
  float planTop = 0;
  float m = 0;
};

// The wall's section: the base slab and the stem, the terrain in front and
// behind, and the water.
void WallSection(const CGStotteProblem& wall, Figure& f) {
  Section& s = f.s;
  const float B = wall.m_width, b = wall.m_toe, c = wall.m_footThickness, ct = wall.m_topThickness;
  const float H = std::max(wall.m_height, wall.m_slabThickness), t = wall.m_slabThickness;
  s.concrete.push_back(Rect(0, 0, B, t));
  s.concrete.push_back({{b, t}, {b + c, t}, {b + ct, H}, {b, H}, {b, t}});
  s.groundLeft = -0.3f * B;
  s.groundRight = b;
  s.ground = wall.m_terrainFront;
  s.behind = H;
  // The water the calculation takes: from the base up it weighs on the
  // soil below, and it lightens the soil down to a width below the base.
  s.hasWater = wall.m_water > -B;
  s.water = wall.m_water;
  s.box = {-0.3f * B, 1.3f * B, s.hasWater ? std::min(0.0f, s.water) : 0.0f, H};
  f.footingRight = B;
  f.thickness = t;
}

// The pad's or strip's section: the footing at its depth below the terrain
// with the column or wall standing on it, and the water.
void FootingSection(CGFundProblem* pad, CGStripeProblem* strip, Figure& f) {
  Section& s = f.s;
  const float B = pad ? pad->m_width : strip->m_width;
  const float depth = pad ? pad->m_depth : strip->m_depth, t = pad ? pad->m_thickness : strip->m_thickness;
  f.columnCentre = pad ? pad->m_columnX : strip->m_wallPosition;
  f.columnWidth = pad ? pad->ColumnWidth() : strip->m_wallThickness;
  f.underside = -depth;
  s.concrete.push_back(Rect(0, -depth, B, -depth + t));
  const float top = std::max(0.0f, -depth + t) + 0.3f * std::max(depth, t);
  s.concrete.push_back(Rect(f.columnCentre - f.columnWidth / 2, -depth + t, f.columnCentre + f.columnWidth / 2, top));
  s.groundLeft = -0.25f * B;
  s.groundRight = 1.25f * B;
  s.ground = 0;
  const float water = pad ? pad->m_water : strip->m_water;
  // The level is given above the footing's underside.
  s.hasWater = water > 0;
  s.water = -depth + water;
  s.box = {-0.25f * B, 1.25f * B, -depth, top};
  f.footingRight = B;
  f.thickness = t;
}

// Room for the pad's plan below the section, and the figure begun around
// the whole with its margins.
void BeginFigure(CTvxDrawing& drawing, CGFundProblem* pad, Figure& f) {
  Section& s = f.s;
  const float planGap = f.plan ? 0.3f * (s.box.right - s.box.left) : 0;
  f.planTop = f.underside - planGap;
  const float planLength = f.plan ? pad->m_length : 0;
  if (f.plan) s.box.bottom = std::min(s.box.bottom, f.underside - planGap - planLength);
  const float w = s.box.right - s.box.left, h = s.box.top - s.box.bottom;
  const float m = 0.18f * std::max(w, h);
  f.m = m;
  const float worldW = w + 2 * m, worldH = h + 3.1f * m;
  const int figureW = 1200;
  const int figureH = std::clamp(TvxCheckedInt(figureW * worldH / worldW), 400, 1600);
  drawing.BeginFigure(figureW, figureH, 30, 30, m - s.box.left, 1.8f * m - s.box.bottom, worldW, worldH, kFigureFlags);
}

// The terrain, the soil outline and the water level.
void DrawSoilAndWater(CTvxDrawing& drawing, const Figure& f, CGStotteProblem* wall, const GeoColourQuery& colours) {
  const Section& s = f.s;
  drawing.SelectPen(0, 3, ColourOf(colours, GEO_COLOUR_SOIL_OUTLINE), true);
  drawing.MoveTo(s.groundLeft, s.ground);
  drawing.LineTo(s.groundRight, s.ground);
  if (wall) {
    drawing.MoveTo(wall->m_toe + wall->m_topThickness, s.behind);
    drawing.LineTo(1.3f * wall->m_width, s.behind + (1.3f * wall->m_width - wall->m_toe) * wall->m_slope);
  }
  drawing.RestorePen();
  if (s.hasWater) {
    drawing.SelectPen(kDashedPen, -1, ColourOf(colours, GEO_COLOUR_LOADED_AREAS), true);
    drawing.MoveTo(s.box.left, s.water);
    drawing.LineTo(s.box.right, s.water);
    drawing.RestorePen();
  }
}

// The concrete, cut.
void DrawConcrete(CTvxDrawing& drawing, const Figure& f, const GeoColourQuery& colours) {
  drawing.SelectPen(0, 3, ColourOf(colours, GEO_COLOUR_CONCRETE_OUTLINE), true);
  drawing.SelectSolidBrush(ColourOf(colours, GEO_COLOUR_CUT_CONCRETE), true);
  for (const auto& polygon : f.s.concrete) drawing.Polygon(polygon.data(), static_cast<int>(polygon.size()));
  drawing.RestoreBrush();
  drawing.RestorePen();
}

// Dimensions: the width below, the thickness at the right, the heights at the left.
void DrawDimensions(CTvxDrawing& drawing, const Figure& f, CGStotteProblem* wall, const GeoColourQuery& colours) {
  const float m = f.m;
  drawing.SelectPen(0, -1, ColourOf(colours, GEO_COLOUR_DIMENSION_LINES), true);
  drawing.SetTextColor(ColourOf(colours, GEO_COLOUR_DIMENSION_TEXT), true);
  // Below the room the ground pressure takes.
  const float below = (wall ? 0.0f : f.underside) - 0.75f * m;
  Dimension(drawing, f.footingLeft, below, f.footingRight, below, f.footingRight - f.footingLeft);
  // Far enough out that the values, which keep their size in a small pane,
  // stay clear of the concrete and of the width's line.
  Dimension(drawing, f.footingRight + 0.7f * m, f.base, f.footingRight + 0.7f * m, f.base + f.thickness, f.thickness);
  if (wall) {
    Dimension(drawing, -0.45f * m, 0, -0.45f * m, std::max(wall->m_height, wall->m_slabThickness), wall->m_height);
    if (wall->m_toe > 0) Dimension(drawing, 0, below - 0.7f * m, wall->m_toe, below - 0.7f * m, wall->m_toe);
  } else {
    Dimension(drawing, f.s.box.left + 0.2f * m, f.underside, f.s.box.left + 0.2f * m, 0, -f.underside);
    Dimension(drawing, f.columnCentre - f.columnWidth / 2, f.s.box.top + 0.25f * m, f.columnCentre + f.columnWidth / 2,
              f.s.box.top + 0.25f * m, f.columnWidth);
  }
  drawing.RestoreTextColor();
  drawing.RestorePen();
}

// The distance of the control perimeter the punching check took (the one of
// the highest vEd / vRd,c within 2d, EN 1992-1-1 6.4.4 (2)); before any
// punching results the basic one at 2d (6.4.2), d the mean effective depth;
// 0 where none is drawn.
float ControlPerimeterDistance(CTvxRarovaKjor* root, CRarovaProblem* problem, int kind) {
  auto hasLayers = [&](int listId) {
    CTvxRecordList* bars = problem->GetList(listId);
    return bars && bars->GetCount() > 0;
  };
  float r = 0;
  if (kind == GEO_DRAW_PUNCHING && hasLayers(GEO_LIST_PAD_BOTTOM_X) && hasLayers(GEO_LIST_PAD_BOTTOM_Z)) {
    const GeoFootingDesign design(*root);
    CTvxRecordList* results = root->GetPunchingList();
    if (results && results->GetCount() > 0) r = static_cast<float>(design.GoverningPunchingDistance());
    if (!(r > 0)) r = static_cast<float>(2 * design.MeanDepth());
  }
  return r;
}

// The pad in plan below its section, with the column and its control perimeter.
void DrawPlan(CTvxDrawing& drawing, CTvxRarovaKjor* root, CGFundProblem& pad, int kind, const Figure& f,
              const GeoColourQuery& colours) {
  const float top = f.planTop;
  const float B = pad.m_width, L = pad.m_length;
  drawing.SelectPen(0, 3, ColourOf(colours, GEO_COLOUR_CONCRETE_OUTLINE), true);
  auto outline = Rect(0, top - L, B, top);
  drawing.Polyline(outline.data(), static_cast<int>(outline.size()));
  const float cx = pad.m_columnX, cz = top - pad.m_columnZ;
  const float bx = pad.ColumnWidth() / 2, bz = pad.ColumnLength() / 2;
  auto column = Rect(cx - bx, cz - bz, cx + bx, cz + bz);
  drawing.SelectSolidBrush(ColourOf(colours, GEO_COLOUR_CUT_CONCRETE), true);
  drawing.Polygon(column.data(), static_cast<int>(column.size()));
  drawing.RestoreBrush();
  drawing.RestorePen();
  if (const float r = ControlPerimeterDistance(root, &pad, kind); r > 0) {
    // An outline only: a filled round rectangle hid the column.
    drawing.SelectPen(kDashedPen, -1, ColourOf(colours, GEO_COLOUR_CHECK_SECTIONS), true);
    const std::vector<CTvxPoint> perimeter = RoundedOutline(cx - bx, cz - bz, cx + bx, cz + bz, r);
    drawing.Polyline(perimeter.data(), static_cast<int>(perimeter.size()));
    drawing.RestorePen();
  }
  // Left of the outline's top corner, clear of the section's dimensions
  // above whatever the scale.
  drawing.SetTextAlign(kTvxTextAlignRight | kTvxTextAlignTop, true);
  DrawText(drawing, -0.1f * f.m, top, TvxLoadString(IDS_GEO_DRAW_PLAN), ColourOf(colours, GEO_COLOUR_AXIS_TEXT));
  drawing.RestoreTextAlign();
}

// The soil-pressure result the stability drawing shows: the chosen one (a
// combination, or a combination's calculated case, stands for the
// combination's result), else the governing bearing result; null where
// none is valid.
CStabilEnveisRec* ShownPressureResult(CRarovaProblem* problem, CTvxRecord* record, int state) {
  auto valid = [state](int bit) { return (state & bit) != 0; };
  auto* result = DynamicDowncast<CStabilEnveisRec>(record);
  CTvxRecord* combination = DynamicDowncast<CKombTvxRec>(record);
  if (auto* loadCase = DynamicDowncast<CLastGeoRec>(record))
    combination = loadCase->GetPtr(CLastGeoRec::colOwnerCombination);
  if (auto* owner = DynamicDowncast<CKombTvxRec>(combination); owner && !result)
    result = DynamicDowncast<CStabilEnveisRec>(problem->FindCombinationRecord(owner));
  if (!result && valid(FOOTING_STATE_BEARING)) {
    CTvxRecordList* list = problem->GetList(GEO_LIST_BEARING);
    float most = -1;
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (auto* r = DynamicDowncast<CStabilEnveisRec>(list->GetRecord(i)))
        if (r->GetFloat(CStabilEnveisRec::colPressure) > most) {
          most = r->GetFloat(CStabilEnveisRec::colPressure);
          result = r;
        }
  }
  if (result && !valid(ResultStateBit(result))) result = nullptr;
  return result;
}

// The uniform ground pressure over the effective width below the footing,
// and in the pad's plan over the effective area, with its value above.
void DrawGroundPressure(CTvxDrawing& drawing, CStabilEnveisRec& result, CGFundProblem* pad, const Figure& f,
                        float textY, const GeoColourQuery& colours) {
  const float q = result.GetFloat(CStabilEnveisRec::colPressure);
  const float width = std::clamp(result.GetFloat(CStabilEnveisRec::colEffectiveWidth), 0.0f, f.footingRight);
  // The compressed width B' lies on the side the resultant leans to: from
  // the left edge for an eccentricity of 0 or more, else up to the right.
  const bool fromLeft = result.GetFloat(CStabilEnveisRec::colEccentricity) >= 0;
  const float x1 = fromLeft ? 0.0f : f.footingRight - width, x2 = fromLeft ? width : f.footingRight;
  // Drawn 0.35 m high.
  const float depth = 0.35f * f.m;
  drawing.SelectPen(0, -1, ColourOf(colours, GEO_COLOUR_FORCES), true);
  drawing.SelectHatchBrush(2, ColourOf(colours, GEO_COLOUR_FORCES), true);
  auto block = Rect(x1, f.base - depth, x2, f.base);
  drawing.Polygon(block.data(), static_cast<int>(block.size()));
  // The effective area B' x L' in the plan (z downwards from its top edge),
  // at the end of the length the eccentricity along Z leans to.
  if (f.plan && DynamicDowncast<CStabilToveisRec>(&result)) {
    const float L = pad->m_length;
    const float length = std::clamp(result.GetFloat(CStabilToveisRec::colEffectiveLength), 0.0f, L);
    const bool fromTop = result.GetFloat(CStabilToveisRec::colEccentricityZ) > 0;
    const float z1 = fromTop ? 0.0f : L - length, z2 = fromTop ? length : L;
    auto area = Rect(x1, f.planTop - z2, x2, f.planTop - z1);
    drawing.Polygon(area.data(), static_cast<int>(area.size()));
  }
  drawing.RestoreBrush();
  drawing.RestorePen();
  DrawText(drawing, f.s.box.left, textY, TvxLoadString(IDS_GEO_DRAW_GROUND_PRESSURE) + " " + Format("%.1f", q),
           ColourOf(colours, GEO_COLOUR_FORCES));
}

// The results of the kind: the governing utilisation above the figure.
// High in the figure's top margin: the texts keep their size in a small pane.
// Results an edit has made invalid are not drawn: their lists keep the
// records until the next run, but not their values' meaning.
void DrawResults(CTvxDrawing& drawing, CTvxRarovaKjor* root, CRarovaProblem* problem, CGFundProblem* pad, int kind,
                 CTvxRecord* record, const Figure& f, const GeoColourQuery& colours) {
  const int state = root->GetViewCalcState(nullptr);
  auto valid = [state](int bit) { return (state & bit) != 0; };
  const float textY = f.s.box.top + 1.2f * f.m;
  auto text = [&](const std::string& shown, int entry) {
    DrawText(drawing, f.s.box.left, textY, shown, ColourOf(colours, entry));
  };
  auto utilisation = [&](float value, bool any) {
    text(any ? TvxLoadString(IDS_GEO_DRAW_MAX_UTILISATION) + " " + Format("%.2f", value)
             : TvxLoadString(IDS_GEO_DRAW_NO_RESULTS),
         value > 1 ? GEO_COLOUR_OVERRUN : GEO_COLOUR_AXIS_TEXT);
  };
  if (kind == GEO_DRAW_CAPACITY) {
    CTvxRecordList* list = root->GetConcreteResultList(GEO_COMBINATION_STR);
    const bool any = valid(FOOTING_STATE_CAPACITY) && list && list->GetCount() > 0;
    utilisation(
        any ? MaxOf(list, {CGeoKapBDResult::colUtilBottom, CGeoKapBDResult::colUtilTop, CGeoKapBDResult::colShearUtil})
            : 0.0f,
        any);
  } else if (kind == GEO_DRAW_CRACK) {
    CTvxRecordList* list = root->GetConcreteResultList(GEO_COMBINATION_SLS);
    const bool any = valid(FOOTING_STATE_CRACK) && list && list->GetCount() > 0;
    utilisation(any ? MaxOf(list, {CGeoRissBDResult::colUtil}) : 0.0f, any);
  } else if (kind == GEO_DRAW_PUNCHING) {
    CTvxRecordList* list = root->GetPunchingList();
    const bool any = valid(FOOTING_STATE_PUNCHING) && list && list->GetCount() > 0;
    text(TvxLoadString(any ? IDS_GEO_DRAW_CONTROL_PERIMETER : IDS_GEO_DRAW_NO_RESULTS), GEO_COLOUR_AXIS_TEXT);
  } else if (kind == GEO_DRAW_STABILITY) {
    if (CStabilEnveisRec* result = ShownPressureResult(problem, record, state))
      DrawGroundPressure(drawing, *result, pad, f, textY, colours);
    else
      text(TvxLoadString(IDS_GEO_DRAW_NO_RESULTS), GEO_COLOUR_AXIS_TEXT);
  }
}

}  // namespace

void GeoDrawProblem(CTvxRarovaKjor* root, CTvxDrawing& drawing, int kind, CTvxRecord* record,
                    const GeoColourQuery& colours) {
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  if (!problem) return;
  auto* wall = DynamicDowncast<CGStotteProblem>(problem);
  auto* pad = DynamicDowncast<CGFundProblem>(problem);
  auto* strip = DynamicDowncast<CGStripeProblem>(problem);
  Figure f;
  if (wall)
    WallSection(*wall, f);
  else if (pad || strip)
    FootingSection(pad, strip, f);
  else
    return;
  f.base = wall ? 0.0f : f.underside;
  // The pad's plan shows the control perimeter and the effective area.
  f.plan = pad && (kind == GEO_DRAW_PUNCHING || kind == GEO_DRAW_STABILITY);
  BeginFigure(drawing, pad, f);
  DrawSoilAndWater(drawing, f, wall, colours);
  DrawConcrete(drawing, f, colours);
  DrawDimensions(drawing, f, wall, colours);
  if (f.plan) DrawPlan(drawing, root, *pad, kind, f, colours);
  DrawResults(drawing, root, problem, pad, kind, record, f, colours);
  drawing.EndFigure();
}
