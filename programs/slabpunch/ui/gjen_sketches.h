#pragma once
// The explanatory sketches of slabpunch's help pane: a slab with its X and Z
// axes and the loaded area (round or rectangular as the document's is), and
// per kind the dimension lines, forces or bars of the fields being edited,
// the current one highlighted.
#include "framework/shell/sketch_info.h"

class CTvxDrawing;
class CTvxGjennomKjor;

class CGjenTegneInfo : public CTegneInfo {
  TVX_DECLARE_DYNCREATE(CGjenTegneInfo)
 public:
  // The common part on the window, then the kind's details.
  void Draw(CWnd* window) override;
  // The whole sketch on a drawing whose window is `width` by `height`
  // pixels (the figure follows the window's shape).
  void DrawSketch(CTvxDrawing& drawing, int width, int height);
  virtual void DrawDetails(CTvxDrawing& /*drawing*/, float /*worldWidth*/, float /*worldHeight*/) {}
  // 1 when the document's loaded area is circular; 0 without a document.
  int GetLoadedAreaShape() const;
  CTvxGjennomKjor* GetRun() const;
};

class CGjenTegneInfoGeom : public CGjenTegneInfo {
  TVX_DECLARE_DYNCREATE(CGjenTegneInfoGeom)
 public:
  void DrawDetails(CTvxDrawing& drawing, float worldWidth, float worldHeight) override;
};

class CGjenTegneInfoUtsp : public CGjenTegneInfo {
  TVX_DECLARE_DYNCREATE(CGjenTegneInfoUtsp)
 public:
  void DrawDetails(CTvxDrawing& drawing, float worldWidth, float worldHeight) override;
};

class CGjenTegneInfoKraf : public CGjenTegneInfo {
  TVX_DECLARE_DYNCREATE(CGjenTegneInfoKraf)
 public:
  void DrawDetails(CTvxDrawing& drawing, float worldWidth, float worldHeight) override;
  // Where the side view stands: beside the plan in a wide window, beyond it in a tall one.
  static void SideViewPlace(float worldWidth, float worldHeight, float& f, float& g);
};

class CGjenTegneInfoSkjarm : public CGjenTegneInfo {
  TVX_DECLARE_DYNCREATE(CGjenTegneInfoSkjarm)
 public:
  void DrawDetails(CTvxDrawing& drawing, float worldWidth, float worldHeight) override;
  // 1: the shear reinforcement in X; 0: in Z or along the oblique line.
  int m_nXFlag = 1;
};

class CGjenTegneInfoStarm : public CGjenTegneInfo {
  TVX_DECLARE_DYNCREATE(CGjenTegneInfoStarm)
 public:
  void DrawDetails(CTvxDrawing& drawing, float worldWidth, float worldHeight) override;
};
