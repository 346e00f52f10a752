#include "programs/rcgirder/ui/rcg_sketches.h"

#include "beam/statics_ui/beam_graphics_ids.h"
#include "beam/statics_ui/beam_sketch_draw.h"
#include "framework/graphics/drawing.h"

TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoRBGeom, CRudalTegneInfoRB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoTBGeom, CRudalTegneInfoTB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoVBGeom, CRudalTegneInfoVB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoDekGeom, CRudalTegneInfoDek)
TVX_IMPLEMENT_DYNCREATE(CForskyBetTegneInfo, CForskyvningerTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CBetKrefterTegneInfo, CKrefterTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CArmeringTegneInfo, CHovedTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CStrekkArmTegneInfo, CArmeringTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CBoyleArmTegneInfo, CArmeringTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CGenArmerTegneInfo, CHovedTegneInfo)

namespace {

// Dimension lines that write their label instead of a number.
constexpr int kDimensionFlags = 35;

}  // namespace

// A height is dimensioned on the section and on the elevation.
void CRudalTegneInfoRBGeom::DrawLabels(CTvxDrawing* drawing, float x0, float y0) {
  CTvxDrawing& d = *drawing;
  CSketchPen pen(d, kSketchDimensionPen);
  CSketchTextColour text(d, kSketchDimensionText);
  {
    CSketchHighlight h(*this, d, {{RCG_SKETCH_HEIGHT, -1}});
    d.DimensionLine(x0 - 40, y0, x0 - 40, y0 + 200, 200.0f, "h", kDimensionFlags);
    d.DimensionLine(-40, 0, -40, 200, 200.0f, "h", kDimensionFlags);
  }
  CSketchHighlight h(*this, d, {{RCG_SKETCH_WIDTH, -1}});
  d.DimensionLine(x0, y0 - 40, x0 + 100, y0 - 40, 100.0f, "b", kDimensionFlags);
}

void CRudalTegneInfoTBGeom::DrawLabels(CTvxDrawing* drawing, float x0, float y0) {
  CTvxDrawing& d = *drawing;
  CSketchPen pen(d, kSketchDimensionPen);
  CSketchTextColour text(d, kSketchDimensionText);
  {
    CSketchHighlight h(*this, d, {{RCG_SKETCH_HEIGHT, -1}});
    d.DimensionLine(x0 - 80, y0, x0 - 80, y0 + 200, 200.0f, "h", kDimensionFlags);
    d.DimensionLine(-80, 0, -80, 200, 200.0f, "h", kDimensionFlags);
  }
  {
    CSketchHighlight h(*this, d, {{RCG_SKETCH_SLAB, -1}});
    d.DimensionLine(x0 - 40, y0 + 150, x0 - 40, y0 + 200, 50.0f, "t", kDimensionFlags);
    d.DimensionLine(-40, 150, -40, 200, 50.0f, "t", kDimensionFlags);
  }
  {
    CSketchHighlight h(*this, d, {{RCG_SKETCH_FLANGE_LEFT, -1}});
    d.DimensionLine(x0, y0 - 40, x0 + 100, y0 - 40, 100.0f, "bfv", kDimensionFlags);
  }
  {
    CSketchHighlight h(*this, d, {{RCG_SKETCH_WIDTH, -1}});
    d.DimensionLine(x0 + 100, y0 - 40, x0 + 200, y0 - 40, 100.0f, "b", kDimensionFlags);
  }
  CSketchHighlight h(*this, d, {{RCG_SKETCH_FLANGE_RIGHT, -1}});
  d.DimensionLine(x0 + 200, y0 - 40, x0 + 300, y0 - 40, 100.0f, "bfh", kDimensionFlags);
}

void CRudalTegneInfoVBGeom::DrawLabels(CTvxDrawing* drawing, float x0, float y0) {
  CTvxDrawing& d = *drawing;
  {
    CSketchPen pen(d, kSketchDimensionPen);
    CSketchTextColour text(d, kSketchDimensionText);
    {
      // The corner being edited.
      CSketchHighlight h(*this, d,
                         {{RCG_SKETCH_CORNERS, RCG_SKETCH_CORNER_Z}, {RCG_SKETCH_CORNERS, RCG_SKETCH_CORNER_Y}});
      d.Ellipse(x0 + 145, y0 + 205, x0 + 155, y0 + 195);
    }
    {
      CSketchHighlight h(*this, d, {{RCG_SKETCH_WIDTH, -1}});
      d.DimensionLine(x0, y0 - 40, x0 + 125, y0 - 40, 125.0f, "bw", kDimensionFlags);
    }
    {
      CSketchHighlight h(*this, d, {{RCG_SKETCH_CORNERS, RCG_SKETCH_CORNER_Z}});
      d.DimensionLine(x0 + 40, y0 - 80, x0 + 150, y0 - 80, 110.0f, "z", kDimensionFlags);
    }
    CSketchHighlight h(*this, d, {{RCG_SKETCH_CORNERS, RCG_SKETCH_CORNER_Y}});
    d.DimensionLine(x0 - 40, y0 + 40, x0 - 40, y0 + 200, 160.0f, "y", kDimensionFlags);
  }
  // The section's axes.
  CSketchPen pen(d, kSketchAxisPen);
  CSketchTextColour text(d, kSketchAxisPen + 1);
  d.ArrowLineText(x0 + 40, y0 + 40, x0 + 80, y0 + 40, "z", 256);
  d.ArrowLineText(x0 + 40, y0 + 40, x0 + 40, y0 + 80, "y", 256);
}

void CRudalTegneInfoDekGeom::DrawLabels(CTvxDrawing* drawing, float x0, float y0) {
  CTvxDrawing& d = *drawing;
  CSketchPen pen(d, kSketchDimensionPen);
  CSketchTextColour text(d, kSketchDimensionText);
  CSketchHighlight h(*this, d, {{RCG_SKETCH_SLAB, -1}});
  d.DimensionLine(x0 - 40, y0 + 50, x0 - 40, y0 + 150, 100.0f, "t", kDimensionFlags);
  d.DimensionLine(-40, 50, -40, 150, 100.0f, "t", kDimensionFlags);
}

namespace {

struct TableField {
  int table;
  int field;
};

void HighlightAll(CTegneInfo& sketch, CTvxDrawing* drawing, std::initializer_list<TableField> fields) {
  for (const TableField& f : fields) sketch.HighlightField(drawing, f.table, f.field, true);
}

// The result tables' grids.
constexpr int kSummarySections = 2075, kMoment = 2076, kCrack = 2078, kDeflection = 2079, kSpanSummary = 2085,
              kShear = 2086;

}  // namespace

// Group 0 the largest deflections, group 1 the smallest.
void CForskyBetTegneInfo::HighlightGroup(CTvxDrawing* drawing, int part) {
  if (part == 0)
    HighlightAll(*this, drawing,
                 {{kDeflection, 3728},
                  {kDeflection, 3732},
                  {kDeflection, 3736},
                  {kDeflection, 3744},
                  {kSpanSummary, 3568},
                  {kSummarySections, 3624}});
  else if (part == 1)
    HighlightAll(*this, drawing, {{kDeflection, 3740}, {kDeflection, 3748}});
}

// Group 0 the section's place, 1 the moments there, 2 the shear forces.
void CBetKrefterTegneInfo::HighlightGroup(CTvxDrawing* drawing, int part) {
  switch (part) {
    case 0:
      HighlightAll(*this, drawing,
                   {{kMoment, 3584},
                    {kCrack, 3584},
                    {kShear, 3584},
                    {kSpanSummary, 3548},
                    {kSpanSummary, 3556},
                    {kSummarySections, 3584}});
      break;
    case 1:
      HighlightAll(*this, drawing,
                   {{kMoment, 3588},
                    {kMoment, 3592},
                    {kMoment, 3612},
                    {kMoment, 3616},
                    {kMoment, 3604},
                    {kMoment, 3608},
                    {kCrack, 3684},
                    {kCrack, 3688},
                    {kSpanSummary, 3552},
                    {kSpanSummary, 3560},
                    {kSummarySections, 3588},
                    {kSummarySections, 3592},
                    {kSummarySections, 3604},
                    {kSummarySections, 3608}});
      break;
    case 2:
      HighlightAll(*this, drawing, {{kShear, 3644}, {kShear, 3648}, {kSpanSummary, 3564}, {kSummarySections, 3620}});
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Reinforcement sketches

namespace {

constexpr int kBarPen = 15;
constexpr int kBarText = 16;
constexpr int kWhiteBrush = 0;

// A pen of a width in a colour entry, restored at the end of the scope.
class WidePen {
 public:
  WidePen(CTvxDrawing& d, int entry, int width) : m_d(d) {
    d.SelectPen(PS_SOLID, width, BeamSketchColour(entry), true);
  }
  ~WidePen() { m_d.RestorePen(); }
  WidePen(const WidePen&) = delete;
  WidePen& operator=(const WidePen&) = delete;

 private:
  CTvxDrawing& m_d;
};

}  // namespace

void CArmeringTegneInfo::DrawBarSymbol(CTvxDrawing* drawing, float x1, float x2, float y, bool bottom) {
  const float end = bottom ? y + 10 : y - 10;
  const CTvxPoint points[4] = {{x1, end}, {x1 + 20, y}, {x2 - 20, y}, {x2, end}};
  drawing->Polyline(points, 4);
}

void CArmeringTegneInfo::DrawShape(CTvxDrawing* drawing, float x, float y) {
  CTvxDrawing& d = *drawing;
  {
    CSketchPen pen(d, kSketchOutlinePen);
    {
      CSketchBrush supports(d, kSketchSupportBrush);
      for (float s : {0.0f, 200.0f, 780.0f}) {
        const CTvxPoint triangle[3] = {{x + s, y + 200}, {x + s - 25, y + 160}, {x + s + 25, y + 160}};
        d.Polygon(triangle, 3);
      }
    }
    CSketchBrush beam(d, kWhiteBrush);
    d.Rectangle(x, y + 450, x + 950, y + 200);
  }
  DrawLabels(drawing, x, y);
}

void CStrekkArmTegneInfo::DrawLabels(CTvxDrawing* drawing, float x, float y) {
  CTvxDrawing& d = *drawing;
  // The bar tables: the lower bar's parts for the bottom table in mode 1,
  // the upper bar's for the top table in mode 0.
  const int lowerTable = m_nMode == 1 ? 2066 : -2;
  const int upperTable = m_nMode == 1 ? -2 : 2067;
  {
    WidePen pen(d, kBarPen, 3);
    CSketchTextColour text(d, kBarText);
    DrawBarSymbol(drawing, x + 350, x + 820, y + 225, true);
    DrawBarSymbol(drawing, x + 580, x + 880, y + 425, false);
  }
  CSketchPen pen(d, kSketchDimensionPen);
  CSketchTextColour text(d, kSketchDimensionText);
  struct Line {
    int field;
    const char* label;
    float x1, y1, x2, y2, value;
  };
  const Line lower[] = {{3280, "c", 275, 225, 275, 450, 225},
                        {3284, "X1", 0, 125, 350, 125, 350},
                        {3288, "X2", 0, 50, 820, 50, 820},
                        {3292, "X3", 350, 125, 820, 125, 470}};
  const Line upper[] = {{3280, "c", 955, 425, 955, 450, 25},
                        {3284, "X1", 0, 525, 580, 525, 580},
                        {3288, "X2", 0, 600, 880, 600, 880},
                        {3292, "X3", 580, 525, 880, 525, 300}};
  for (const auto& [lines, table] : {std::pair{lower, lowerTable}, std::pair{upper, upperTable}})
    for (int i = 0; i < 4; ++i) {
      const Line& l = lines[i];
      CSketchHighlight h(*this, d, {{table, l.field}});
      d.DimensionLine(x + l.x1, y + l.y1, x + l.x2, y + l.y2, l.value, l.label, kDimensionFlags);
    }
}

void CBoyleArmTegneInfo::DrawLabels(CTvxDrawing* drawing, float x, float y) {
  CTvxDrawing& d = *drawing;
  {
    WidePen pen(d, kBarPen, 3);
    CSketchTextColour text(d, kBarText);
    if (m_bShowStirrups) {
      auto stirrups = [&](std::initializer_list<float> xs) {
        for (float s : xs) {
          d.MoveTo(x + s, y + 225);
          d.LineTo(x + s, y + 425);
        }
      };
      if (m_nMode == 0) {
        CSketchHighlight h(*this, d, {{3928, -1}, {3940, -1}, {2082, -1}, {2084, 3388}, {2084, 3392}});
        stirrups({200, 250, 300});
      } else {
        // The stirrup table's fields without a part of their own: the span,
        // x1, x2 and the spacing light only theirs.
        CSketchHighlight h(*this, d, {{2087, 3320}, {2087, 3328}, {2087, 3336}});
        stirrups({350, 450, 550, 650, 750});
      }
    }
    {
      CSketchHighlight h(*this, d,
                         {{3920, -1},
                          {3932, -1},
                          {2072, 3408},
                          {2072, 3412},
                          {2072, 3416},
                          {2073, 3420},
                          {2073, 3412},
                          {2073, 3416},
                          {2084, 3372},
                          {2084, 3380}});
      DrawBarSymbol(drawing, x, x + 950, y + 225, true);
    }
    CSketchHighlight h(*this, d,
                       {{3924, -1},
                        {3936, -1},
                        {2072, 3424},
                        {2072, 3428},
                        {2072, 3432},
                        {2073, 3436},
                        {2073, 3428},
                        {2073, 3432},
                        {2084, 3376},
                        {2084, 3384}});
    DrawBarSymbol(drawing, x, x + 950, y + 425, false);
  }
  if (m_nMode != 1) return;
  {
    CSketchPen pen(d, kSketchOutlinePen);
    CSketchHighlight h(*this, d, {{2087, 3324}});
    const CTvxPoint outline[5] = {
        {x + 200, y + 450}, {x + 780, y + 450}, {x + 780, y + 200}, {x + 200, y + 200}, {x + 200, y + 450}};
    d.Polyline(outline, 5);
  }
  CSketchPen pen(d, kSketchDimensionPen);
  CSketchTextColour text(d, kSketchDimensionText);
  {
    CSketchHighlight h(*this, d, {{2087, 3340}});
    d.DimensionLine(x + 200, y + 125, x + 350, y + 125, 150, "x1", kDimensionFlags);
  }
  {
    CSketchHighlight h(*this, d, {{2087, 3344}});
    d.DimensionLine(x + 200, y + 50, x + 780, y + 50, 580, "x2", kDimensionFlags);
  }
  CSketchHighlight h(*this, d, {{2087, 3332}});
  d.DimensionLine(x + 350, y + 125, x + 450, y + 125, 100, "cc", kDimensionFlags);
}

void CGenArmerTegneInfo::DrawShape(CTvxDrawing* drawing, float x, float y) {
  CTvxDrawing& d = *drawing;
  {
    CSketchPen pen(d, kSketchOutlinePen);
    CSketchTextColour text(d, BEAM_COLOUR_OTHER_TEXT);
    {
      CSketchBrush supports(d, kSketchSupportBrush);
      const std::pair<float, SketchField> triangles[] = {
          {0.0f, {2065, 3980}}, {300.0f, {2068, 3974}}, {780.0f, {2065, 3982}}};
      for (const auto& [s, field] : triangles) {
        CSketchHighlight h(*this, d, {field});
        const CTvxPoint triangle[3] = {{x + s, y + 400}, {x + s - 25, y + 360}, {x + s + 25, y + 360}};
        d.Polygon(triangle, 3);
      }
    }
    CSketchBrush spans(d, kWhiteBrush);
    {
      CSketchHighlight h(*this, d, {{2077, 3954}, {2071, 3962}});
      d.Rectangle(x, y + 450, x + 300, y + 400);
    }
    {
      CSketchHighlight h(*this, d, {{2077, 3956}, {2080, 3988}, {2074, 3968}});
      d.Rectangle(x + 300, y + 450, x + 780, y + 400);
    }
    d.Rectangle(x + 780, y + 450, x + 950, y + 400);
  }
  DrawLabels(drawing, x, y);
}

void CGenArmerTegneInfo::DrawLabels(CTvxDrawing* drawing, float x, float y) {
  CTvxDrawing& d = *drawing;
  WidePen pen(d, kBarPen, 3);
  CSketchTextColour text(d, kBarText);
  struct Run {
    SketchField field;
    float x1, x2, y;
    bool bottom;
  };
  const Run runs[] = {{{2077, 3950}, 0, 780, 325, true},    {{2071, 3958}, 80, 220, 250, true},
                      {{2074, 3964}, 300, 700, 250, true},  {{2074, 3964}, 380, 780, 225, true},
                      {{2065, 3976}, 140, 940, 600, false}, {{2068, 3970}, 140, 460, 675, false},
                      {{2080, 3984}, 0, 540, 525, false},   {{2080, 3984}, 460, 950, 550, false}};
  for (const Run& r : runs) {
    CSketchHighlight h(*this, d, {r.field});
    CArmeringTegneInfo::DrawBarSymbol(drawing, x + r.x1, x + r.x2, y + r.y, r.bottom);
  }
}
