#pragma once
// The concrete beam's polygon cross-section editor (the shared editor of
// beam/concrete_ui): its command ids, the corner grid of the polygon's form,
// and the polygon it shows, the first of the document's sections at the
// start and then the one chosen in the tree.
#include "beam/concrete_ui/polygon_editor.h"
#include "platform/core/gdi_types.h"

// Command ids of the editor.
inline constexpr UINT ID_RCG_POLYGON_SELECT = 2016;
inline constexpr UINT ID_RCG_POLYGON_INSERT = 2100;
// The corner-point grid of the polygon's form.
inline constexpr int IDC_RCG_POLYGON_POINTS_GRID = 2053;

// Gives the shared editor what is rcgirder's; called at the program's start.
void RcgSetUpPolygonEditor();
