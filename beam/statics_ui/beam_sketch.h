#pragma once
// The explanatory sketches of the beam sheets: main geometry (supports and
// spans), single loads, section forces, displacements and support reactions.
// Each draws fixed geometry in fixed sketch coordinates (y up, the figure
// block keeping its aspect in the window); only the highlight of the field
// being edited changes. The sheet or dialog that owns one tells it the
// current field through the help pane (group = the grid's control id, field
// = the column's prompt id, see beam_sketch_ids.h).
#include "framework/shell/sketch_info.h"

class CTvxDrawing;

class CHovedTegneInfo : public CTegneInfo {
  TVX_DECLARE_DYNCREATE(CHovedTegneInfo)
 public:
  // A client drawing on the window with the figure block of the sketch.
  void Draw(CWnd* view) override;
  // The figure block and the shape with its labels on any drawing.
  void DrawSketch(CTvxDrawing& drawing);
  // The shapes at the sketch origin (x, y); they call DrawLabels.
  virtual void DrawShape(CTvxDrawing*, float, float) {}
  // Dimension lines and arrows, each with its highlight.
  virtual void DrawLabels(CTvxDrawing*, float, float) {}
};

class CHovedGeomTegneInfo : public CHovedTegneInfo {
  TVX_DECLARE_DYNCREATE(CHovedGeomTegneInfo)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
  void DrawLabels(CTvxDrawing* drawing, float x, float y) override;
};

class CHovedLastTegneInfo : public CHovedTegneInfo {
  TVX_DECLARE_DYNCREATE(CHovedLastTegneInfo)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
  void DrawLabels(CTvxDrawing* drawing, float x, float y) override;
};

// Section forces and span forces. Parts 0 (the section's place), 1 (the
// moments at the section) and 2 (the shear forces at the section) ask
// HighlightGroup for a derived sketch's own columns.
class CKrefterTegneInfo : public CHovedTegneInfo {
  TVX_DECLARE_DYNCREATE(CKrefterTegneInfo)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
  void DrawLabels(CTvxDrawing* drawing, float x, float y) override;
};

// Displacements; parts 0 (largest) and 1 (smallest) ask HighlightGroup.
class CForskyvningerTegneInfo : public CHovedTegneInfo {
  TVX_DECLARE_DYNCREATE(CForskyvningerTegneInfo)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
  void DrawLabels(CTvxDrawing* drawing, float x, float y) override;
};

class COpplKrefterTegneInfo : public CHovedTegneInfo {
  TVX_DECLARE_DYNCREATE(COpplKrefterTegneInfo)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
  void DrawLabels(CTvxDrawing* drawing, float x, float y) override;
};
