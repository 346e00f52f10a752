/*
 * Adds just the context menu to the beam layer's tree; the rest is inherited.
 */
#include "programs/spanframe/app/span_tree.h"

#include "platform/ui/frame.h"
#include "programs/spanframe/ui/span_ids.h"

TVX_IMPLEMENT_DYNCREATE(CTvxStatBjelkeTreeCView, CStatBjelkeTreeControlView)

bool CTvxStatBjelkeTreeCView::LoadContextMenu(CMenu& menu) { return menu.LoadMenu(IDR_SPAN_TREE_MENU); }
