#pragma once
// The explanatory sketches of sectlab's help pane: a symbol of the element's
// cross-section (not to scale) beside an elevation of a piece of the member,
// with the quantities of the form marked on them; the part that belongs to
// the field being edited is drawn highlighted. One class per element draws
// the symbol, one leaf per element and field group (reinforcement, geometry,
// section forces) the marks.
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "framework/graphics/geometry.h"
#include "framework/shell/sketch_info.h"

class CTvxDrawing;

// A field that highlights a part: a control, or a grid with one of its
// columns' prompt ids (-1: every column of the grid).
struct SectSketchField {
  int control;
  int column = -1;
};

class CKolmiTegneInfo : public CTegneInfo {
  TVX_DECLARE_DYNCREATE(CKolmiTegneInfo)
 public:
  // A client drawing on the pane, laid out by the pane's shape.
  void Draw(CWnd* pane) override;
  // The sketch in a pane of that size: a wide (or square) pane draws the
  // section left of the elevation, a tall one above it.
  void DrawSketch(CTvxDrawing& drawing, int width, int height);
  // The element's section at (x, y) and its elevation at the world origin.
  virtual void DrawElement(CTvxDrawing& /*drawing*/, float /*x*/, float /*y*/) {}
  // The leaf's marks over the element.
  virtual void DrawOverlay(CTvxDrawing& /*drawing*/, float /*x*/, float /*y*/) {}

 protected:
  // Ends the previous part's highlight and starts this part's when one of
  // its fields is the current one.
  void BeginPart(CTvxDrawing& drawing, std::initializer_list<SectSketchField> fields);
  // Closes any highlight still open.
  void EndParts(CTvxDrawing& drawing);
  // A beam's three bottom bars (section at (a, b)) and their layer in the
  // elevation, its three top bars at `top` and their layer, and the stirrup
  // along `stirrup`, each part highlighted by its fields.
  void BeamBars(CTvxDrawing& drawing, float a, float b, std::initializer_list<CTvxPoint> top,
                std::vector<CTvxPoint> stirrup);
};

// ---- slabs and beams

class CKolmiTegneInfoDB : public CKolmiTegneInfo {
  TVX_DECLARE_DYNCREATE(CKolmiTegneInfoDB)
 public:
  // Shear, moment and (with torsion) torsion marks on a web 100 wide at x.
  void DrawBeamForces(CTvxDrawing& drawing, float x, float y, bool torsion);
};

class CKolmiTegneInfoRB : public CKolmiTegneInfoDB {
  TVX_DECLARE_DYNCREATE(CKolmiTegneInfoRB)
 public:
  void DrawElement(CTvxDrawing& drawing, float x, float y) override;
};

class CKolmiTegneInfoTB : public CKolmiTegneInfoDB {
  TVX_DECLARE_DYNCREATE(CKolmiTegneInfoTB)
 public:
  void DrawElement(CTvxDrawing& drawing, float x, float y) override;
};

class CKolmiTegneInfoVB : public CKolmiTegneInfoDB {
  TVX_DECLARE_DYNCREATE(CKolmiTegneInfoVB)
 public:
  void DrawElement(CTvxDrawing& drawing, float x, float y) override;
};

class CKolmiTegneInfoDek : public CKolmiTegneInfoDB {
  TVX_DECLARE_DYNCREATE(CKolmiTegneInfoDek)
 public:
  void DrawElement(CTvxDrawing& drawing, float x, float y) override;
};

// ---- columns and walls

class CKolmiTegneInfoS : public CKolmiTegneInfo {
  TVX_DECLARE_DYNCREATE(CKolmiTegneInfoS)
 public:
  // Normal force and moment marks on a section centred at x + 100.
  void DrawColumnForces(CTvxDrawing& drawing, float x, float y, bool wall);
};

class CKolmiTegneInfoRS : public CKolmiTegneInfoS {
  TVX_DECLARE_DYNCREATE(CKolmiTegneInfoRS)
 public:
  void DrawElement(CTvxDrawing& drawing, float x, float y) override;
};

class CKolmiTegneInfoSS : public CKolmiTegneInfoS {
  TVX_DECLARE_DYNCREATE(CKolmiTegneInfoSS)
 public:
  void DrawElement(CTvxDrawing& drawing, float x, float y) override;
};

class CKolmiTegneInfoVegg : public CKolmiTegneInfoS {
  TVX_DECLARE_DYNCREATE(CKolmiTegneInfoVegg)
 public:
  void DrawElement(CTvxDrawing& drawing, float x, float y) override;
};

// ---- the leaves

#define SECT_SKETCH_LEAF(Name, Base)                                   \
  class Name : public Base {                                           \
    TVX_DECLARE_DYNCREATE(Name)                                        \
   public:                                                             \
    void DrawOverlay(CTvxDrawing& drawing, float x, float y) override; \
  };
SECT_SKETCH_LEAF(CKolmiTegneInfoRBArmer, CKolmiTegneInfoRB)
SECT_SKETCH_LEAF(CKolmiTegneInfoTBArmer, CKolmiTegneInfoTB)
SECT_SKETCH_LEAF(CKolmiTegneInfoVBArmer, CKolmiTegneInfoVB)
SECT_SKETCH_LEAF(CKolmiTegneInfoDekArmer, CKolmiTegneInfoDek)
SECT_SKETCH_LEAF(CKolmiTegneInfoRSArmer, CKolmiTegneInfoRS)
SECT_SKETCH_LEAF(CKolmiTegneInfoSSArmer, CKolmiTegneInfoSS)
SECT_SKETCH_LEAF(CKolmiTegneInfoDVeggArmer, CKolmiTegneInfoVegg)
SECT_SKETCH_LEAF(CKolmiTegneInfoRBGeom, CKolmiTegneInfoRB)
SECT_SKETCH_LEAF(CKolmiTegneInfoTBGeom, CKolmiTegneInfoTB)
SECT_SKETCH_LEAF(CKolmiTegneInfoVBGeom, CKolmiTegneInfoVB)
SECT_SKETCH_LEAF(CKolmiTegneInfoDekGeom, CKolmiTegneInfoDek)
SECT_SKETCH_LEAF(CKolmiTegneInfoRSGeom, CKolmiTegneInfoRS)
SECT_SKETCH_LEAF(CKolmiTegneInfoSSGeom, CKolmiTegneInfoSS)
SECT_SKETCH_LEAF(CKolmiTegneInfoVeggGeom, CKolmiTegneInfoVegg)
SECT_SKETCH_LEAF(CKolmiTegneInfoRBKrefter, CKolmiTegneInfoRB)
SECT_SKETCH_LEAF(CKolmiTegneInfoTBKrefter, CKolmiTegneInfoTB)
SECT_SKETCH_LEAF(CKolmiTegneInfoVBKrefter, CKolmiTegneInfoVB)
SECT_SKETCH_LEAF(CKolmiTegneInfoDekKrefter, CKolmiTegneInfoDek)
SECT_SKETCH_LEAF(CKolmiTegneInfoRSKrefter, CKolmiTegneInfoRS)
SECT_SKETCH_LEAF(CKolmiTegneInfoSSKrefter, CKolmiTegneInfoSS)
SECT_SKETCH_LEAF(CKolmiTegneInfoVeggKrefter, CKolmiTegneInfoVegg)
#undef SECT_SKETCH_LEAF

// The sketch a form shows for a model: the first row of that model (model 0
// stands for any); none fits, the plain sketch base, which draws nothing.
struct SectSketchByModel {
  int model;
  const char* sketch;
};
std::unique_ptr<CObject> SectMakeSketch(std::span<const SectSketchByModel> choices, int model);
