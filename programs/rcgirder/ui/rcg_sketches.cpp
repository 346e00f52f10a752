#include "programs/rcgirder/ui/rcg_sketches.h"

#include "beam/statics_ui/beam_sketch_draw.h"
#include "framework/graphics/drawing.h"

TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoRBGeom, CRudalTegneInfoRB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoTBGeom, CRudalTegneInfoTB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoVBGeom, CRudalTegneInfoVB)
TVX_IMPLEMENT_DYNCREATE(CRudalTegneInfoDekGeom, CRudalTegneInfoDek)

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

void RcgSketchesLink() {}
