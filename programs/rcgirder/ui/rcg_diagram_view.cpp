/*
 * Hooks the concrete beam into the shared material pane with two callbacks, one finding the
 * material behind a root record and one drawing its stress-strain diagram. Both use
 * RcgDiagramMaterial, so the pane and its drawing agree on which record is shown.
 */
#include "programs/rcgirder/ui/rcg_diagram_view.h"

#include "beam/statics_ui/beam_figure.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/model/rcg_root.h"

CBMatKBRec* RcgDiagramMaterial(CTvxRecord* root) {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(root);
  return run ? DynamicDowncast<CBMatKBRec>(run->GetMaterial()) : nullptr;
}

bool RcgHasMaterialDiagram(CTvxRecord* root) {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(root);
  return RcgDiagramMaterial(root) && run->GetGeometries() && run->GetGeometries()->GetCount() > 0;
}

void RcgSetUpMaterialDiagram() {
  ConcreteSetMaterialDiagramProgram({
      .material = [](CTvxRecord* root) -> CTvxRecord* { return RcgDiagramMaterial(root); },
      .draw =
          [](CWnd& pane, CTvxRecord& root, bool) {
            // This check must stay first, since the drawing below dereferences the material
            // without testing it.
            if (!RcgHasMaterialDiagram(&root)) return false;
            CClientDCDrawing drawing(&pane);
            RcgDiagramMaterial(&root)->DrawDiagram(drawing, 4, BeamColour);
            return true;
          },
  });
}
