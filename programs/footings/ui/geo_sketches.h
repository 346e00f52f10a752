#pragma once
// The explanatory sketches of the footings forms, drawn in the help pane
// beside the form: a fixed sample of the model (retaining wall, rectangular
// foundation, strip foundation) and, per kind, the dimensions, loads, bars or
// results that the form's fields hold; the element of the field being edited
// is drawn highlighted.
#include <initializer_list>
#include <memory>

#include "framework/graphics/geometry.h"
#include "framework/shell/sketch_info.h"

class CTvxDrawing;

// One field that marks an element: a control (column -1), or a grid control
// and the prompt id of one of its columns.
struct GeoSketchField {
  int control;
  int column = -1;
};

// What the three sample sketches share: the client drawing on the pane, the
// colour table and the highlight bracket around an element.
class CGeoTegneInfo : public CTegneInfo {
  TVX_DECLARE_DYNAMIC(CGeoTegneInfo)
 public:
  void Draw(CWnd* window) override;
  // The whole sketch on a drawing whose window is `width` by `height` pixels.
  virtual void DrawSketch(CTvxDrawing& drawing, int width, int height) = 0;
  // The labels of the sketch's kind (dimensions, loads, results) over the drawing.
  virtual void DrawLabels(CTvxDrawing& drawing, float worldWidth, float worldHeight) = 0;

 protected:
  // The labels in the dimension pen and text colour, and the figure ended.
  void EndWithLabels(CTvxDrawing& d, float worldWidth, float worldHeight);
  // Highlights what `draw` strokes while any of `fields` is being edited.
  template <class F>
  void Element(CTvxDrawing& d, std::initializer_list<GeoSketchField> fields, F draw) {
    for (const GeoSketchField& f : fields) HighlightField(&d, f.control, f.column, true);
    draw();
    if (m_bHighlighting) HighlightField(&d, -1, -1, false);
  }
  // A dimension line whose label stands in place of its value.
  // `where` adds the label's placement bits to the dimension flags (the
  // label at the line's start or end, or on its other side).
  void Dimension(CTvxDrawing& d, float x1, float y1, float x2, float y2, const char* label,
                 std::initializer_list<GeoSketchField> fields, int where = 0);
  // An arc of a moment about (x, y) with its label beside it (by default at
  // the arc's upper right).
  static void MomentArc(CTvxDrawing& d, float x, float y, float radius, const char* label);
  static void MomentArc(CTvxDrawing& d, float x, float y, float radius, const char* label, CTvxPoint at);
  // A load arrow to (x2, y2) whose label stands at `at` (hanging down to the
  // right of it), clear of the other loads' labels.
  static void LoadArrow(CTvxDrawing& d, float x1, float y1, float x2, float y2, const char* label, CTvxPoint at);
  // What the wall's and the strip's slab sketches share: a calculated load
  // under the slab from x0 (a trapezoid from x0 + x1 over x2) with its two
  // dimensions; the effective width B0 of a slab `width` wide with the
  // eccentricity from `eccentricity.x` to `eccentricityEnd`; the check
  // section at x up to `top` with the moment and shear that act there.
  void SlabCalculatedLoad(CTvxDrawing& d, float x0, float x1, float x2, float depth);
  void SlabBearing(CTvxDrawing& d, float width, float widthY, CTvxPoint eccentricity, float eccentricityEnd);
  void SlabCapacity(CTvxDrawing& d, float x, float top, CTvxPoint moment, float radius, CTvxPoint shearTail,
                    CTvxPoint shearHead, CTvxPoint shearLabel);
};

// ---- retaining wall: B 3000, t 500, b 750, c 500, ct 300, H 3000

class CGStotteTegneInfo : public CGeoTegneInfo {
  TVX_DECLARE_DYNAMIC(CGStotteTegneInfo)
 public:
  void DrawSketch(CTvxDrawing& drawing, int width, int height) override;
};

#define GEO_SKETCH_CLASS(Name, Base)                                                     \
  class Name : public Base {                                                             \
    TVX_DECLARE_DYNCREATE(Name)                                                          \
   public:                                                                               \
    void DrawLabels(CTvxDrawing& drawing, float worldWidth, float worldHeight) override; \
  };

GEO_SKETCH_CLASS(CGStotteTegneInfoGeom, CGStotteTegneInfo)
GEO_SKETCH_CLASS(CGStotteTegneInfoLast, CGStotteTegneInfo)
GEO_SKETCH_CLASS(CGStotteTegneInfoStar, CGStotteTegneInfo)
GEO_SKETCH_CLASS(CGStotteTegneInfoBerLast, CGStotteTegneInfo)
GEO_SKETCH_CLASS(CGStotteTegneInfoGrunn, CGStotteTegneInfo)
GEO_SKETCH_CLASS(CGStotteTegneInfoKapas, CGStotteTegneInfo)

// ---- rectangular foundation: B 2000, L 3000, a 300 x 300 column at bx 750,
// bz 1000, t 500, D 1500, Dw 1000; plan and section side by side in a wide
// pane, the section above the plan in a tall one.

class CGFundamTegneInfo : public CGeoTegneInfo {
  TVX_DECLARE_DYNAMIC(CGFundamTegneInfo)
 public:
  void DrawSketch(CTvxDrawing& drawing, int width, int height) override;

 protected:
  // The section's origin and whether the pane is wider than high.
  float m_xo = 0, m_yo = 0;
  bool m_bWide = true;
};

GEO_SKETCH_CLASS(CGFundamTegneInfoGeom, CGFundamTegneInfo)
GEO_SKETCH_CLASS(CGFundamTegneInfoLast, CGFundamTegneInfo)
GEO_SKETCH_CLASS(CGFundamTegneInfoStar, CGFundamTegneInfo)
GEO_SKETCH_CLASS(CGFundamTegneInfoBerLast, CGFundamTegneInfo)
GEO_SKETCH_CLASS(CGFundamTegneInfoGrunn, CGFundamTegneInfo)
GEO_SKETCH_CLASS(CGFundamTegneInfoKapas, CGFundamTegneInfo)

// ---- strip foundation: B 2000, a 300 wall at bx 1000, t 400, D 1000, Dw 600

class CGStripeTegneInfo : public CGeoTegneInfo {
  TVX_DECLARE_DYNAMIC(CGStripeTegneInfo)
 public:
  void DrawSketch(CTvxDrawing& drawing, int width, int height) override;
};

GEO_SKETCH_CLASS(CGStripeTegneInfoGeom, CGStripeTegneInfo)
GEO_SKETCH_CLASS(CGStripeTegneInfoLast, CGStripeTegneInfo)
GEO_SKETCH_CLASS(CGStripeTegneInfoStar, CGStripeTegneInfo)
GEO_SKETCH_CLASS(CGStripeTegneInfoBerLast, CGStripeTegneInfo)
GEO_SKETCH_CLASS(CGStripeTegneInfoGrunn, CGStripeTegneInfo)
GEO_SKETCH_CLASS(CGStripeTegneInfoKapas, CGStripeTegneInfo)

#undef GEO_SKETCH_CLASS

// The kinds of sketch a form asks for by model.
enum GeoSketchKind {
  GEO_SKETCH_GEOM,
  GEO_SKETCH_LAST,
  GEO_SKETCH_STAR,
  GEO_SKETCH_BERLAST,
  GEO_SKETCH_GRUNN,
  GEO_SKETCH_KAPAS
};
class CTvxFormView;
// Gives the view the sketch of `kind` for its document's model and shows it
// in the help pane (for forms that serve every model).
void GeoInstallSketch(CTvxFormView& view, GeoSketchKind kind);

// The sketch of `kind` for the model (wall 0, pad 1, strip 2); a plain
// sketch without a drawing for any other model.
std::unique_ptr<CTegneInfo> GeoMakeSketch(int model, GeoSketchKind kind);

// The prompts of the stability and bearing grids' columns: the first id
// plus the view column of the stability record.
inline constexpr int IDS_GEO_STABILITY_PROMPT_FIRST = 23800;
