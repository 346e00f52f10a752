#include "programs/sectlab/ui/sect_graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/material.h"
#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/stirrup.h"
#include "engine/slabs/column_geometry.h"
#include "framework/graphics/drawing.h"
#include "platform/core/checked_int.h"
#include "platform/ui/dc.h"
#include "platform/core/resources.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/wall_members.h"

namespace {

// Dimension lines with their value and a tick at each end.
constexpr int kDimensionFlags = 35;
// A figure that keeps its proportions in the window.
constexpr int kFigureFlags = 52;
// Slabs and walls are drawn as a metre of their width.
constexpr float kStrip = 1000;

COLORREF Colour(const SectColours& colours, int entry) { return colours ? colours(entry) : COLORREF(0); }

std::vector<BetPoint> PolygonOf(CBetTGTvxRec* geometry) {
  auto* polygon = DynamicDowncast<CBVBjeTGTvxRec>(geometry);
  return polygon ? polygon->GetPoints() : std::vector<BetPoint>{};
}

// A dimension line labelled with the symbol of its heading string: "h = 600".
void Dimension(CTvxDrawing& drawing, float x1, float y1, float x2, float y2, float value, UINT symbolId) {
  const std::string format = TvxLoadString(symbolId) + " = %.0f";
  drawing.DimensionLine(x1, y1, x2, y2, value, format.c_str(), kDimensionFlags);
}

// The symbols of the dimensions (strings of the geometry's headings).
enum : UINT {
  kSymbolT = 1130,
  kSymbolH = 1138,
  kSymbolB = 1142,
  kSymbolBfv = 1146,
  kSymbolBfh = 1150,
  kSymbolDy = 1178,
  kSymbolDi = 1182
};

// The outline of the geometry: polygons are closed, slabs and walls show the
// two faces with the cut ends dashed.
void DrawOutline(CTvxDrawing& drawing, CBetTGTvxRec* geometry, const SectExtent& x, const SectColours& colours) {
  drawing.SelectPen(0, 2, Colour(colours, SECT_COLOUR_OUTLINE), true);
  if (auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(geometry)) {
    const float b = tee->m_web, t = tee->m_flange, l = tee->m_left, w = x.right, h = x.top;
    const CTvxPoint outline[] = {{l, 0}, {l + b, 0}, {l + b, h - t}, {w, h - t}, {w, h},
                                 {0, h}, {0, h - t}, {l, h - t},     {l, 0}};
    drawing.Polyline(outline, 9);
  } else if (auto* circle = DynamicDowncast<CBSSoyTGTvxRec>(geometry)) {
    const float r = circle->m_diameter / 2, ri = circle->m_innerDiameter / 2;
    drawing.Ellipse(-r, r, r, -r);
    if (ri > 0) drawing.Ellipse(-ri, ri, ri, -ri);
  } else if (auto* polygon = DynamicDowncast<CBVBjeTGTvxRec>(geometry)) {
    std::vector<CTvxPoint> points;
    for (const BetPoint& p : polygon->GetPoints()) points.push_back({static_cast<float>(p.y), static_cast<float>(p.z)});
    if (!points.empty()) points.push_back(points.front());
    if (points.size() > 1) drawing.Polyline(points.data(), static_cast<int>(points.size()));
  } else if (DynamicDowncast<CBDekkTGTvxRec>(geometry) || DynamicDowncast<CBVeggTGTvxRec>(geometry)) {
    drawing.MoveTo(0, 0);
    drawing.LineTo(kStrip, 0);
    drawing.MoveTo(0, x.top);
    drawing.LineTo(kStrip, x.top);
    drawing.SelectPen(1, 0, Colour(colours, SECT_COLOUR_OUTLINE), true);
    drawing.MoveTo(0, 0);
    drawing.LineTo(0, x.top);
    drawing.MoveTo(kStrip, 0);
    drawing.LineTo(kStrip, x.top);
    drawing.RestorePen();
  } else {
    drawing.Rectangle(x.left, x.top, x.right, x.bottom);
  }
  drawing.RestorePen();
}

// The layers of a column's face list as rows of bars up its left side (face
// 0) or its right side (face 1). A layer's cover is measured to its bars, so
// their centres lie half an (equivalent) diameter further in, as the
// calculation takes them.
void AddSideLayers(std::vector<SectBar>& bars, CBTArmStrekk* list, const SectExtent& x, bool left) {
  if (!list) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* layer = DynamicDowncast<CBTArmSTvxRec>(list->GetRecord(i));
    if (!layer || layer->m_diameter <= 0) continue;
    const float edge = layer->GetEdgeDistance();
    const float y = left ? x.left + edge : x.right - edge;
    const int count = std::clamp(layer->m_count, 0, 200);
    const float from = x.bottom + edge, to = x.top - edge;
    for (int k = 0; k < count; ++k) {
      const float z = count == 1 ? (from + to) / 2 : from + (to - from) * k / (count - 1);
      bars.push_back({y, z, layer->m_diameter});
    }
  }
}

// The layers of a face list as rows of bars across the section.
void AddLayers(std::vector<SectBar>& bars, CBTArmStrekk* list, const SectExtent& x, bool bottom, bool perMetre) {
  if (!list) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* layer = DynamicDowncast<CBTArmSTvxRec>(list->GetRecord(i));
    if (!layer || layer->m_diameter <= 0) continue;
    const float edge = layer->GetEdgeDistance();
    const float z = bottom ? x.bottom + edge : x.top - edge;
    int count = layer->m_count;
    if (perMetre) count = layer->m_spacing > 0 ? TvxCheckedInt(std::floor(kStrip / layer->m_spacing)) : 0;
    count = std::clamp(count, 0, 200);
    if (count == 0) continue;
    const float from = perMetre ? (kStrip - (count - 1) * layer->m_spacing) / 2 : x.left + edge;
    const float to = perMetre ? from + (count - 1) * layer->m_spacing : x.right - edge;
    for (int k = 0; k < count; ++k) {
      const float y = count == 1 ? (from + to) / 2 : from + (to - from) * k / (count - 1);
      bars.push_back({y, z, layer->m_diameter});
    }
  }
}

}  // namespace

const std::array<COLORREF, SECT_COLOUR_COUNT>& SectDefaultColours() {
  static constexpr std::array<COLORREF, SECT_COLOUR_COUNT> kDefaults = {
      RGB(192, 192, 192), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(128, 128, 128),
      RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(128, 128, 128), RGB(192, 192, 192), RGB(128, 0, 128),   RGB(255, 128, 128),
      RGB(128, 64, 0),    RGB(255, 0, 0),     RGB(255, 255, 128), RGB(255, 255, 128)};
  return kDefaults;
}

bool SectSectionExtent(CKolmiru1TvxRec& root, SectExtent& x) {
  CBetTGTvxRec* geometry = root.GetGeometry();
  if (!geometry) return false;
  x = {};
  if (auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(geometry)) {
    x.right = tee->m_web + tee->m_left + tee->m_right;
    x.top = tee->m_height;
  } else if (auto* rect = DynamicDowncast<CBRBjeTGTvxRec>(geometry)) {
    x.right = rect->m_width;
    x.top = rect->m_height;
  } else if (auto* column = DynamicDowncast<CBRSoyTGTvxRec>(geometry)) {
    // The depth lies across the pane: the column's faces are its left and right sides.
    x.right = column->m_depth;
    x.top = column->m_width;
  } else if (auto* circle = DynamicDowncast<CBSSoyTGTvxRec>(geometry)) {
    x = {-circle->m_diameter / 2, -circle->m_diameter / 2, circle->m_diameter / 2, circle->m_diameter / 2};
  } else if (auto* wall = DynamicDowncast<CBVeggTGTvxRec>(geometry)) {
    x.right = kStrip;
    x.top = wall->m_thickness;
  } else if (auto* slab = DynamicDowncast<CBDekkTGTvxRec>(geometry)) {
    x.right = kStrip;
    x.top = slab->m_thickness;
  } else if (DynamicDowncast<CBVBjeTGTvxRec>(geometry)) {
    const std::vector<BetPoint> points = PolygonOf(geometry);
    if (points.empty()) return false;
    x = {1e30f, 1e30f, -1e30f, -1e30f};
    for (const BetPoint& p : points) {
      x.left = std::min(x.left, static_cast<float>(p.y));
      x.right = std::max(x.right, static_cast<float>(p.y));
      x.bottom = std::min(x.bottom, static_cast<float>(p.z));
      x.top = std::max(x.top, static_cast<float>(p.z));
    }
  } else {
    return false;
  }
  return x.right > x.left && x.top > x.bottom;
}

bool SectBeginSection(CTvxDrawing& drawing, CKolmiru1TvxRec& root) {
  SectExtent x;
  if (!SectSectionExtent(root, x)) return false;
  const float e = 0.12f * std::max(x.right - x.left, x.top - x.bottom);
  // Room for two rows of dimension lines left of and below the section.
  // The world's offset moves its lower left corner (dimension lines included) to the figure's.
  drawing.BeginFigure(600, 600, 30, 30, 2.5f * e - x.left, 2.5f * e - x.bottom, x.right - x.left + 3.5f * e,
                      x.top - x.bottom + 3.5f * e, kFigureFlags);
  return true;
}

void SectDrawGeometry(CTvxDrawing& drawing, CKolmiru1TvxRec& root, const SectColours& colours) {
  SectExtent x;
  CBetTGTvxRec* geometry = root.GetGeometry();
  if (!geometry || !SectSectionExtent(root, x)) return;
  DrawOutline(drawing, geometry, x, colours);
  const float e = 0.12f * std::max(x.right - x.left, x.top - x.bottom);
  drawing.SelectPen(0, 0, Colour(colours, SECT_COLOUR_DIMENSION_LINE), true);
  drawing.SetTextColor(Colour(colours, SECT_COLOUR_DIMENSION_TEXT), true);
  if (auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(geometry)) {
    const float b = tee->m_web, t = tee->m_flange, l = tee->m_left, h = x.top;
    Dimension(drawing, x.left - 2 * e, 0, x.left - 2 * e, h, h, kSymbolH);
    Dimension(drawing, x.left - e, h - t, x.left - e, h, t, kSymbolT);
    if (l > 0) Dimension(drawing, 0, -e, l, -e, l, kSymbolBfv);
    Dimension(drawing, l, -e, l + b, -e, b, kSymbolB);
    if (tee->m_right > 0) Dimension(drawing, l + b, -e, x.right, -e, tee->m_right, kSymbolBfh);
  } else if (auto* circle = DynamicDowncast<CBSSoyTGTvxRec>(geometry)) {
    Dimension(drawing, x.left, x.bottom - e, x.right, x.bottom - e, circle->m_diameter, kSymbolDy);
    if (circle->m_innerDiameter > 0) {
      const float ri = circle->m_innerDiameter / 2;
      Dimension(drawing, -ri, x.bottom - 2 * e, ri, x.bottom - 2 * e, circle->m_innerDiameter, kSymbolDi);
    }
  } else if (DynamicDowncast<CBVBjeTGTvxRec>(geometry)) {
    // The corners numbered as the points grid lists them.
    int n = 0;
    for (const BetPoint& p : PolygonOf(geometry)) {
      char label[16];
      std::snprintf(label, sizeof label, "%d", ++n);
      drawing.TextOut(static_cast<float>(p.y), static_cast<float>(p.z), label);
    }
    Dimension(drawing, x.left - e, x.bottom, x.left - e, x.top, x.top - x.bottom, kSymbolH);
    Dimension(drawing, x.left, x.bottom - e, x.right, x.bottom - e, x.right - x.left, kSymbolB);
  } else if (DynamicDowncast<CBDekkTGTvxRec>(geometry) || DynamicDowncast<CBVeggTGTvxRec>(geometry)) {
    Dimension(drawing, x.left - e, 0, x.left - e, x.top, x.top, kSymbolT);
  } else if (DynamicDowncast<CBRSoyTGTvxRec>(geometry)) {
    Dimension(drawing, x.left, x.bottom - e, x.right, x.bottom - e, x.right - x.left, kSymbolH);
    Dimension(drawing, x.left - e, x.bottom, x.left - e, x.top, x.top - x.bottom, kSymbolB);
  } else {
    Dimension(drawing, x.left - e, x.bottom, x.left - e, x.top, x.top - x.bottom, kSymbolH);
    Dimension(drawing, x.left, x.bottom - e, x.right, x.bottom - e, x.right - x.left, kSymbolB);
  }
  drawing.RestoreTextColor();
  drawing.RestorePen();
}

std::vector<SectBar> SectBarsOfFace(CKolmiru1TvxRec& root, int face) {
  std::vector<SectBar> bars;
  SectExtent x;
  if (!SectSectionExtent(root, x)) return bars;
  const int model = root.GetModelType();
  CBTArmStrekk* list = root.GetTensionBars(face);
  if (model == SECT_MODEL_CIRCLE_COLUMN) {
    // One ring of bars at the edge distance of the first layer.
    if (face != 0 || !list) return bars;
    for (int i = 0; i < list->GetCount(); ++i) {
      auto* layer = DynamicDowncast<CBTArmSTvxRec>(list->GetRecord(i));
      if (!layer || layer->m_diameter <= 0 || layer->m_count <= 0) continue;
      const float r = x.right - layer->GetEdgeDistance();
      const int count = std::min(layer->m_count, 200);
      for (int k = 0; k < count; ++k) {
        const double a = 2 * std::numbers::pi * k / count;
        bars.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), layer->m_diameter});
      }
    }
    return bars;
  }
  if (model == SECT_MODEL_RECT_COLUMN) {
    AddSideLayers(bars, list, x, face == 0);
  } else {
    // A T-beam's bottom bars lie in its web.
    if (auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(root.GetGeometry()); tee && face == 0) {
      x.left = tee->m_left;
      x.right = tee->m_left + tee->m_web;
    }
    AddLayers(bars, list, x, face == 0, SectIsSlabOrWall(model));
  }
  return bars;
}

void SectDrawSectionWithBars(CTvxDrawing& drawing, CKolmiru1TvxRec& root, const SectColours& colours) {
  SectExtent x;
  CBetTGTvxRec* geometry = root.GetGeometry();
  if (!geometry || !SectSectionExtent(root, x)) return;
  DrawOutline(drawing, geometry, x, colours);
  const COLORREF steel = Colour(colours, SECT_COLOUR_REINFORCEMENT);
  // The stirrup inside the cover of beams and rectangular columns (in the web of a T-beam).
  CBTArmBoyleRec* stirrups = root.GetStirrups();
  CBTArmBTvxRec* stirrup = stirrups ? stirrups->GetStirrup() : nullptr;
  const bool boxed = !DynamicDowncast<CBSSoyTGTvxRec>(geometry) && !DynamicDowncast<CBVBjeTGTvxRec>(geometry);
  if (stirrup && stirrup->m_diameter > 0 && boxed) {
    float left = x.left, right = x.right;
    if (auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(geometry)) {
      left = tee->m_left;
      right = tee->m_left + tee->m_web;
    }
    const float c = stirrup->m_cover + stirrup->m_diameter / 2;
    drawing.SelectPen(0, 1, steel, true);
    drawing.MoveTo(left + c, x.bottom + c);
    drawing.LineTo(right - c, x.bottom + c);
    drawing.LineTo(right - c, x.top - c);
    drawing.LineTo(left + c, x.top - c);
    drawing.LineTo(left + c, x.bottom + c);
    drawing.RestorePen();
  }
  drawing.SelectPen(0, 0, steel, true);
  drawing.SelectSolidBrush(steel, true);
  for (int face : {0, 1})
    for (const SectBar& bar : SectBarsOfFace(root, face)) {
      const float r = bar.diameter / 2;
      drawing.Ellipse(bar.y - r, bar.z + r, bar.y + r, bar.z - r);
    }
  drawing.RestoreBrush();
  drawing.RestorePen();
}

// ---- the stress-strain diagram

namespace {

constexpr int kTablePoints = 21;
constexpr UINT IDS_STRAIN_AXIS = 5108, IDS_STRESS_AXIS = 5109;
// "Eps.c2", "Eps.cu2", "Eps.c1", "Eps.cu1", "Eps.ud".
constexpr UINT IDS_EPS_C2 = 1086, IDS_EPS_CU2 = 1090, IDS_EPS_C1 = 2524, IDS_EPS_CU1 = 2528, IDS_EPS_UD = 2518;
// Scales: end ticks and decades, labelled below and beside the axes; the
// stress axes labelled above their tips; marks: the line without a head, its
// label centred above.
constexpr int kScaleFlags = 110, kTipLabel = 0x100, kMarkFlags = 0x4100;

// A strain axis: the arrow, its label right-aligned above the arrow's end,
// lifted clear of the ticks that cross the axis.
void StrainAxis(CTvxDrawing& drawing, float x0, float x1, float lift) {
  drawing.ArrowLine(x0, 0, x1, 0, 0);
  drawing.SetTextAlign(TA_RIGHT | TA_BOTTOM, true);
  drawing.SetBkMode(TRANSPARENT, true);
  drawing.TextOut(x1, lift, TvxLoadString(IDS_STRAIN_AXIS).c_str());
  drawing.RestoreBkMode();
  drawing.RestoreTextAlign();
}

// A dotted vertical mark of a strain from above the strain axis's label
// (which it would cross) up to `top`, labelled there.
void StrainMark(CTvxDrawing& drawing, float x, float fcm, float top, UINT label, COLORREF colour) {
  drawing.SelectPen(PS_DOT, 0, colour, true);
  drawing.ArrowLineText(x, 0.12f * fcm, x, top, TvxLoadString(label).c_str(), kMarkFlags);
  drawing.RestorePen();
}

struct DiagramTable {
  float strain[kTablePoints] = {}, plain[kTablePoints] = {}, crept[kTablePoints] = {}, shifted[kTablePoints] = {};
};

// The table of Part's diagram: per mille strains (compression positive) and MPa.
DiagramTable ComputeTable(CBMatEuroRec& material, float phi) {
  DiagramTable t;
  const int curve = material.GetInt(CBMatEuroRec::colCurve) == 1 ? 1 : 2;
  // Stored as compression, negative.
  const float ecu = std::fabs(material.GetFloat(curve == 1 ? 44 : 19));
  const float step = ecu * 0.05f;
  for (int i = 0; i < kTablePoints; ++i) {
    const float eps = -i * step / 1000.0f;
    float creepStrain = 0, stress = 0;
    int error = 0;
    t.strain[i] = -1000 * eps;
    t.plain[i] = -material.ConcreteStress(eps, 0, 0, 0, creepStrain, stress, error, curve, 0);
    creepStrain = 0;
    stress = 0;
    t.crept[i] = -material.ConcreteStress(eps, phi, 0, 0, creepStrain, stress, error, curve, 0);
    t.shifted[i] = t.strain[i] * (1 + phi);
  }
  return t;
}

}  // namespace

bool SectDrawMaterialDiagram(CTvxDrawing& drawing, CKolmiru1TvxRec& root, bool recompute, bool print,
                             const SectColours& colours) {
  CBMatEuroRec* material = root.GetMaterial();
  if (!material) return false;
  // Not by force: a creep number, long-term modulus or shrinkage strain the
  // user typed stays; the values the program works out follow the material.
  if (recompute) material->ComputeDerivedValues(0);
  CBetTGTvxRec* geometry = root.GetGeometry();
  CTvxRecordList* values = geometry ? geometry->GetMaterialValuesList() : nullptr;
  CTvxRecord* sectionValues = values && values->GetCount() > 0 ? values->GetRecord(0) : nullptr;
  const float phi = sectionValues ? std::max(0.0f, sectionValues->GetFloat(0)) : 0.0f;
  const DiagramTable t = ComputeTable(*material, phi);
  float e = 0;
  for (int i = 0; i < kTablePoints; ++i) e = std::max({e, t.strain[i], t.shifted[i]});
  const float fcm = material->GetFloat(CBMatEuroRec::colFcm);
  if (e < 0.01f || fcm <= 0) return false;
  const float s = fcm / e, m = 0.1f * fcm;
  drawing.BeginFigure(print ? 1500 : 1000, print ? 750 : 500, 40, 40, m, m, 3 * fcm, 1.3f * fcm, kFigureFlags);
  auto curve = [&](const float* x, const float* y, int style, int width, COLORREF colour) {
    CTvxPoint points[kTablePoints];
    for (int i = 0; i < kTablePoints; ++i) points[i] = {x[i] * s, y[i]};
    drawing.SelectPen(style, width, colour, true);
    drawing.Polyline(points, kTablePoints);
    drawing.RestorePen();
  };
  const COLORREF line = Colour(colours, SECT_COLOUR_OUTLINE), curveColour = Colour(colours, 10);
  curve(t.strain, t.plain, 2, 0, line);
  curve(t.strain, t.crept, 0, 2, curveColour);
  curve(t.shifted, t.crept, 0, 2, Colour(colours, SECT_COLOUR_REINFORCEMENT));
  // Axes of the concrete, their scales, and its strains at the peak stress
  // and at rupture (labelled at two heights above the curves, so that they
  // stay apart when creep crowds them together).
  drawing.SelectPen(0, 0, line, true);
  drawing.SetTextColor(Colour(colours, SECT_COLOUR_DIMENSION_TEXT), true);
  StrainAxis(drawing, 0, e * s * 1.1f, 0.04f * fcm);
  drawing.ArrowLineText(0, 0, 0, fcm * 1.15f, TvxLoadString(IDS_STRESS_AXIS).c_str(), kTipLabel);
  drawing.ScaleLine(0, 0, e * s, 0, 0, e, "%.1f", kScaleFlags);
  drawing.ScaleLine(0, 0, 0, fcm, 0, fcm, "%.0f", kScaleFlags);
  const bool curve1 = material->GetInt(CBMatEuroRec::colCurve) == 1;
  const float ec = std::fabs(material->GetFloat(curve1 ? int{CBMatEuroRec::colEpsC1} : int{CBMatEuroRec::colEpsC2}));
  const float ecu = std::fabs(material->GetFloat(curve1 ? int{CBMatEuroRec::colEpsCu1} : int{CBMatEuroRec::colEpsCu2}));
  StrainMark(drawing, ec * s, fcm, 0.86f * fcm, curve1 ? IDS_EPS_C1 : IDS_EPS_C2, line);
  StrainMark(drawing, ecu * s, fcm, 0.98f * fcm, curve1 ? IDS_EPS_CU1 : IDS_EPS_CU2, line);
  // The steel to the right, its rupture strain across e and its tensile strength up to fcm.
  const float fyk = material->GetFloat(CBMatEuroRec::colFyk), es = material->GetFloat(CBMatEuroRec::colEs);
  const float euk = material->GetFloat(CBMatEuroRec::colEpsUk), ftk = material->GetFloat(CBMatEuroRec::colFtk);
  const float gammaS = material->GetFloat(CBMatEuroRec::colGammaS);
  if (es > 0 && euk > 0 && ftk > 0 && gammaS > 0) {
    const float x0 = e * s + 6 * (0.1f * std::max(e, fcm));
    const float sx = e * s / euk, sy = fcm / ftk, eyk = fyk / es * 1000;
    const CTvxPoint characteristic[] = {{x0, 0}, {x0 + eyk * sx, fyk * sy}, {x0 + euk * sx, ftk * sy}};
    const CTvxPoint design[] = {
        {x0, 0}, {x0 + eyk / gammaS * sx, fyk / gammaS * sy}, {x0 + euk * sx, ftk / gammaS * sy}};
    drawing.SelectPen(0, 2, curveColour, true);
    drawing.Polyline(characteristic, 3);
    drawing.RestorePen();
    drawing.SelectPen(2, 0, curveColour, true);
    drawing.Polyline(design, 3);
    drawing.RestorePen();
    StrainAxis(drawing, x0, x0 + e * s * 1.1f, 0.04f * fcm);
    drawing.ArrowLineText(x0, 0, x0, fcm * 1.15f, TvxLoadString(IDS_STRESS_AXIS).c_str(), kTipLabel);
    drawing.ScaleLine(x0, 0, x0 + euk * sx, 0, 0, euk, "%.1f", kScaleFlags);
    drawing.ScaleLine(x0, 0, x0, ftk * sy, 0, ftk, "%.0f", kScaleFlags);
    // Below the yield plateau, where the steel's lines leave the room free.
    const float eud = material->GetFloat(CBMatEuroRec::colEpsUd);
    if (eud > 0) StrainMark(drawing, x0 + std::min(eud, euk) * sx, fcm, 0.5f * fcm, IDS_EPS_UD, line);
  }
  drawing.RestoreTextColor();
  drawing.RestorePen();
  drawing.EndFigure();
  return true;
}
