#pragma once
// The record tree of spanframe: the beam layer's tree view with the
// program's images and its context menu "Tremenu".
#include "beam/statics_ui/beam_tree.h"

class CTvxStatBjelkeTreeCView : public CStatBjelkeTreeControlView {
  TVX_DECLARE_DYNCREATE(CTvxStatBjelkeTreeCView)
 public:
  // The clipboard commands and the five data-group commands.
  bool LoadContextMenu(CMenu& menu) override;
};
