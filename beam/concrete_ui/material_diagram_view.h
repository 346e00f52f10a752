#pragma once
// The stress-strain diagram of a concrete program's material in the graphic
// pane below the material form: the pane listens to every column of the
// material, so any change repaints it, and repaints at once when the colour
// table changes. Which record is the material and how its diagram is drawn
// the program gives once at its start (`ConcreteSetMaterialDiagramProgram`);
// the tree's change views name the pane by its class name.
#include <cstdint>
#include <functional>

#include "framework/shell/output_view.h"

class CTvxRecord;

// What a program gives the diagram pane.
struct ConcreteMaterialDiagramProgram {
  // The material the pane shows, from the document's root; null: none.
  std::function<CTvxRecord*(CTvxRecord* root)> material;
  // Draws the diagram on the pane; false when there was nothing to draw.
  // `recompute` after an undo or a redo: the material's values first.
  std::function<bool(CWnd& pane, CTvxRecord& root, bool recompute)> draw;
};

// The program's pane; set once at its start, before any pane opens.
void ConcreteSetMaterialDiagramProgram(ConcreteMaterialDiagramProgram program);

class CArbetsDiagramGrafView : public CTvxOutputView {
  TVX_DECLARE_DYNCREATE(CArbetsDiagramGrafView)
 public:
  CArbetsDiagramGrafView();
  // Listens to every column of the material.
  void OnInitialUpdate() override;
  void OnPaint() override;
  // An undo or a redo has the material recomputed before the next drawing.
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  // The material whose diagram is shown; null when the document has none.
  CTvxRecord* GetMaterial() const;
  // How many times the pane drew its diagram (tests).
  int GetDrawCount() const { return m_nDrawn; }

 private:
  bool m_bRecompute = false;
  int m_nDrawn = 0;
};
