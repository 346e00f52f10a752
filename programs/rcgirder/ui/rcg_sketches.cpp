#include "programs/rcgirder/ui/rcg_sketches.h"

#include "beam/statics_ui/beam_sketch_draw.h"
#include "framework/graphics/drawing.h"

TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoRBGeom, CRudalTegneInfoRB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoTBGeom, CRudalTegneInfoTB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoVBGeom, CRudalTegneInfoVB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoDekGeom, CRudalTegneInfoDek)
TVX_IMPLEMENT_DYNCREATE(CForskyBetTegneInfo, CForskyvningerTegneInfo)
TVX_IMPLEMENT_DYNCREATE(CBetKrefterTegneInfo, CKrefterTegneInfo)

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
      CSketchHighlight h(*this, d, {{RCG_SKETCH_CORNERS, RCG_SKETCH_CORNER_Z}, {RCG_SKETCH_CORNERS, RCG_SKETCH_CORNER_Y}});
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

// Part 0 the largest deflections, part 1 the smallest.
void CForskyBetTegneInfo::HighlightGroup(CTvxDrawing* drawing, int part) {
  if (part == 0)
    HighlightAll(*this, drawing,
                 {{kDeflection, 3728}, {kDeflection, 3732}, {kDeflection, 3736}, {kDeflection, 3744},
                  {kSpanSummary, 3568}, {kSummarySections, 3624}});
  else if (part == 1)
    HighlightAll(*this, drawing, {{kDeflection, 3740}, {kDeflection, 3748}});
}

// Part 0 the section's place, 1 the moments there, 2 the shear forces.
void CBetKrefterTegneInfo::HighlightGroup(CTvxDrawing* drawing, int part) {
  switch (part) {
    case 0:
      HighlightAll(*this, drawing,
                   {{kMoment, 3584}, {kCrack, 3584}, {kShear, 3584}, {kSpanSummary, 3548}, {kSpanSummary, 3556},
                    {kSummarySections, 3584}});
      break;
    case 1:
      HighlightAll(*this, drawing,
                   {{kMoment, 3588}, {kMoment, 3592}, {kMoment, 3612}, {kMoment, 3616}, {kMoment, 3604},
                    {kMoment, 3608}, {kCrack, 3684}, {kCrack, 3688}, {kSpanSummary, 3552}, {kSpanSummary, 3560},
                    {kSummarySections, 3588}, {kSummarySections, 3592}, {kSummarySections, 3604},
                    {kSummarySections, 3608}});
      break;
    case 2:
      HighlightAll(*this, drawing,
                   {{kShear, 3644}, {kShear, 3648}, {kSpanSummary, 3564}, {kSummarySections, 3620}});
      break;
    default: break;
  }
}

void RcgSketchesLink() {}
