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

// A schematic beam on three supports with bars and stirrups, for the
// reinforcement input; the mode says which table the sheet shows.
class CArmeringTegneInfo : public CHovedTegneInfo {
  TVX_DECLARE_DYNCREATE(CArmeringTegneInfo)
 public:
  explicit CArmeringTegneInfo(int mode = 0) : m_nMode(mode) {}
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
  // A bar from x1 to x2 at y with its ends bent towards the beam.
  static void DrawBarSymbol(CTvxDrawing* drawing, float x1, float x2, float y, bool bottom);
  int m_nMode;
};

// The tension-bar tables: mode 1 the bottom bars (2066), 0 the top bars (2067).
class CStrekkArmTegneInfo : public CArmeringTegneInfo {
  TVX_DECLARE_DYNCREATE(CStrekkArmTegneInfo)
 public:
  explicit CStrekkArmTegneInfo(int mode = 1) : CArmeringTegneInfo(mode) {}
  void DrawLabels(CTvxDrawing* drawing, float x, float y) override;
};

// Stirrups with the bars: mode 1 the stirrup table (2087) with the span and
// its dimensions, 0 the general data and proposal tables.
class CBoyleArmTegneInfo : public CArmeringTegneInfo {
  TVX_DECLARE_DYNCREATE(CBoyleArmTegneInfo)
 public:
  explicit CBoyleArmTegneInfo(int mode = 0, bool showStirrups = true)
      : CArmeringTegneInfo(mode), m_bShowStirrups(showStirrups) {}
  void DrawLabels(CTvxDrawing* drawing, float x, float y) override;
  bool m_bShowStirrups;
};

// The general reinforcement data of the proposal: supports, spans and the
// kinds of bar runs, each lit by the field that asks for it.
class CGenArmerTegneInfo : public CHovedTegneInfo {
  TVX_DECLARE_DYNCREATE(CGenArmerTegneInfo)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
  void DrawLabels(CTvxDrawing* drawing, float x, float y) override;
};
