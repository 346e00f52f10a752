#pragma once
// The explanatory sketches of cross-sections and columns: a cross-section
// beside a side view with the cut line and a marker, for a rectangular beam,
// a T-beam, a polygon beam, a slab strip, a rectangular column and a circular
// column. A wide window shows the section left of the side view, a tall one
// above it. The column-geometry sketches add the labels of their fields,
// each field being its own highlight group (the field's prompt id, see
// beam_sketch_ids.h); the concrete program labels the beam and slab ones.
#include "framework/shell/sketch_info.h"
#include "platform/core/types.h"

class CTvxDrawing;
struct CRect;

class CRudalTegneInfo : public CTegneInfo {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfo)
 public:
  void Draw(CWnd* view) override;
  // The figure block for a window of that size, then the shape at the
  // section origin it chooses.
  void DrawSketch(CTvxDrawing& drawing, int windowWidth, int windowHeight);
  // The outlines with the cross-section at (x, y); they call DrawLabels.
  virtual void DrawShape(CTvxDrawing*, float, float) {}
  virtual void DrawLabels(CTvxDrawing*, float, float) {}
};

class CRudalTegneInfoDB : public CRudalTegneInfo {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoDB)
};

class CRudalTegneInfoRB : public CRudalTegneInfoDB {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoRB)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
};

class CRudalTegneInfoTB : public CRudalTegneInfoDB {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoTB)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
};

class CRudalTegneInfoVB : public CRudalTegneInfoDB {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoVB)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
};

class CRudalTegneInfoDek : public CRudalTegneInfoDB {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoDek)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
};

class CRudalTegneInfoS : public CRudalTegneInfo {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoS)
};

class CRudalTegneInfoRS : public CRudalTegneInfoS {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoRS)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
};

// The rectangular column with its width "b" and height "h".
class CRudalTegneInfoRSGeom : public CRudalTegneInfoRS {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoRSGeom)
 public:
  void DrawLabels(CTvxDrawing* drawing, float x, float y) override;
};

class CRudalTegneInfoSS : public CRudalTegneInfoS {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoSS)
 public:
  void DrawShape(CTvxDrawing* drawing, float x, float y) override;
};

// The circular column with its outer and inner diameters "dy" and "di".
class CRudalTegneInfoSSGeom : public CRudalTegneInfoSS {
  TVX_DECLARE_DYNCREATE(CRudalTegneInfoSSGeom)
 public:
  void DrawLabels(CTvxDrawing* drawing, float x, float y) override;
};
