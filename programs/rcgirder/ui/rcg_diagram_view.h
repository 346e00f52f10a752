#pragma once
// The stress-strain diagram of the concrete beam's material in the graphic
// pane (the shared pane of beam/concrete_ui): drawn once the document has a
// cross-section.
#include "beam/concrete_ui/material_diagram_view.h"

class CBMatKBRec;

// The document's concrete material; null when it has none.
CBMatKBRec* RcgDiagramMaterial(CTvxRecord* root);
// Whether there is a diagram to draw: a material and a cross-section.
bool RcgHasMaterialDiagram(CTvxRecord* root);
// Gives the shared pane what is rcgirder's; called at the program's start.
void RcgSetUpMaterialDiagram();
