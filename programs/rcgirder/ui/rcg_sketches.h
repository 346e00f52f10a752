#pragma once
// The help sketches of the concrete cross-sections: the beam layer's
// section and elevation views with the dimension lines of the input fields,
// the line of the field being edited highlighted.
#include "beam/statics_ui/beam_sketch.h"
#include "beam/statics_ui/beam_sketch_sections.h"

// Prompt ids of the geometry fields the lines explain (each field is its own group).
inline constexpr int RCG_SKETCH_HEIGHT = 3160;
inline constexpr int RCG_SKETCH_WIDTH = 3164;
inline constexpr int RCG_SKETCH_SLAB = 3152;
inline constexpr int RCG_SKETCH_FLANGE_LEFT = 3168;
inline constexpr int RCG_SKETCH_FLANGE_RIGHT = 3172;
// The corner table of the polygon beam and its two columns.
inline constexpr int RCG_SKETCH_CORNERS = 2053;
inline constexpr int RCG_SKETCH_CORNER_Z = 3180;
inline constexpr int RCG_SKETCH_CORNER_Y = 3184;

class CRudalTegneInfoRBGeom : public CRudalTegneInfoRB {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoRBGeom)
 public:
  void DrawLabels(CTvxDrawing* drawing, float x0, float y0) override;
};

class CRudalTegneInfoTBGeom : public CRudalTegneInfoTB {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoTBGeom)
 public:
  void DrawLabels(CTvxDrawing* drawing, float x0, float y0) override;
};

class CRudalTegneInfoVBGeom : public CRudalTegneInfoVB {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoVBGeom)
 public:
  void DrawLabels(CTvxDrawing* drawing, float x0, float y0) override;
};

class CRudalTegneInfoDekGeom : public CRudalTegneInfoDek {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoDekGeom)
 public:
  void DrawLabels(CTvxDrawing* drawing, float x0, float y0) override;
};

// The result sketches of the concrete tables: the beam layer's deflection
// and section-force sketches, their parts highlighted for the fields of the
// concrete result tables.
class CForskyBetTegneInfo : public CForskyvningerTegneInfo {
  TVX_DECLARE_DYNCREATE(CForskyBetTegneInfo)
 public:
  void HighlightGroup(CTvxDrawing* drawing, int part) override;
};

class CBetKrefterTegneInfo : public CKrefterTegneInfo {
  TVX_DECLARE_DYNCREATE(CBetKrefterTegneInfo)
 public:
  void HighlightGroup(CTvxDrawing* drawing, int part) override;
};

// Keeps the sketches linked (they are made by class name).
void RcgSketchesLink();
