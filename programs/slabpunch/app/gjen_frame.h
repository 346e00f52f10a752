#pragma once
// slabpunch's document frame and tree: the three-pane frame with the "&Data"
// and "R&esultater" commands that select a chapter of the tree and the
// graphic tools passed on to an embedded graphic editor, and the record tree
// with its pictures and context menu (the graphic pane's plan views are in
// ui/gjen_plan_views.h).
#include <span>

#include "framework/shell/command_table.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "platform/ui/image_list.h"

class CTvxGjennomKjor;

class CGjen3WaySplitter : public C3WaySplitterFrame {
  TVX_DECLARE_DYNCREATE(CGjen3WaySplitter)
 public:
  CGjen3WaySplitter();
  CTvxGjennomKjor* GetRun() const;
  // The embedded graphic editor frame, null while none is shown.
  CWnd* GetGraphicEditorFrame() const;
  static std::span<const TvxCommand<CGjen3WaySplitter>> Commands();
};

// A plain document frame; no template uses it.
class CGjennomAlfaFrame : public CTvxMDIChildWnd {
  TVX_DECLARE_DYNCREATE(CGjennomAlfaFrame)
};

class CGjenTreeControlView : public CTreeViewEx {
  TVX_DECLARE_DYNCREATE(CGjenTreeControlView)
 public:
  CGjenTreeControlView();
  // The tree lets go of its pictures before they go.
  ~CGjenTreeControlView() override;
  // The pictures, the document's tree, the first item open.
  void OnInitialUpdate() override;
  // The base's; then the slab plan learns the selected item.
  void OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) override;
  bool LoadContextMenu(CMenu& menu) override;

 private:
  CImageList m_images;
};
