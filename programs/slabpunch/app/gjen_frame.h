#pragma once
// slabpunch's document frame and tree: the three-pane frame with the "&Data"
// and "R&esultater" commands that select a chapter of the tree and the
// graphic tools passed on to an embedded graphic editor, the record tree
// with its pictures and context menu, and the read-only plan views of the
// slab that the graphic pane shows.
#include <span>

#include "framework/shell/command_table.h"
#include "framework/shell/output_view.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "platform/ui/image_list.h"

class CTvxDrawing;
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

// The slab in plan as the report draws it: edges, loaded area, openings and,
// with results, the critical perimeter (the oblique one in the oblique
// variant or while the oblique shear reinforcement is selected).
class CGjennomDekkGrafView : public CTvxOutputView {
  TVX_DECLARE_DYNCREATE(CGjennomDekkGrafView)
 public:
  CGjennomDekkGrafView();
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  void OnPaint() override;
  // The plan on a drawing: what a paint of the view draws.
  void DrawPlan(CTvxDrawing& drawing);
  bool OnCurrentRecordChanged(CTvxChangeView* node) override;
  int GetObliqueFlag() const { return m_nOblique; }
  CTvxGjennomKjor* GetRun() const;

 protected:
  int m_nOblique = 0;
};

class CGjennomDekkGrafSkraaView : public CGjennomDekkGrafView {
  TVX_DECLARE_DYNCREATE(CGjennomDekkGrafSkraaView)
 public:
  CGjennomDekkGrafSkraaView() { m_nOblique = 1; }
};

// The current colour of an entry of the program's table.
COLORREF GjenColour(int entry);
