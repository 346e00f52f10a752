#pragma once
// The footings document frame and tree: the three-pane frame with the
// "&Data" and "R&esultater" commands that select a chapter of the tree, the
// record tree with its pictures, context menu and the commands for new load
// cases and combinations and deleting one, and the plain child frame of
// forms opened on their own (the lower pane's graphic views and the
// print-contents dialog are in ui/).
#include <span>

#include "framework/shell/command_table.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "platform/ui/image_list.h"

class CTvxRarovaKjor;
class CRarovaProblem;

class CGeot3WaySplitter : public C3WaySplitterFrame {
  TVX_DECLARE_DYNCREATE(CGeot3WaySplitter)
 public:
  CGeot3WaySplitter();
  const CRuntimeClass* GetAlphaViewClass() override;
  const CRuntimeClass* GetGraphicViewClass() override;
  CTvxRarovaKjor* GetRootRecord() const;
  // The data source a "&Data" or "R&esultater" command shows, with the key
  // of its tree item; null when the command has nothing to show now.
  CTvxDataSource* SourceOfCommand(UINT id, int& key) const;
  static std::span<const TvxCommand<CGeot3WaySplitter>> Commands();
};

// The child frame of a form opened on its own.
class CRarovaAlfaFrame : public CTvxMDIChildWnd {
  TVX_DECLARE_DYNCREATE(CRarovaAlfaFrame)
};

// The item of a calculated combination: one child per calculated load case
// of the combination, labelled by the case's name, so that the factors the
// calculation applied can be followed case by case.
class CGeoKombItemNode : public CHvnListNode {
  TVX_DECLARE_DYNCREATE(CGeoKombItemNode)
 public:
  void OnAttached(bool create) override;
  // The combination's own name keeps its item's label; the cases' names
  // reach their own items.
  bool OnDataChanged(CTvxUpdateData& change) override;
};

class CGeotTreeControlView : public CTreeViewEx {
  TVX_DECLARE_DYNCREATE(CGeotTreeControlView)
 public:
  CGeotTreeControlView();
  // The tree lets go of its pictures before they go.
  ~CGeotTreeControlView() override;
  // The pictures, the document's tree, the first item open.
  void OnInitialUpdate() override;
  // The base's; then the graphic pane learns the selected item.
  void OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) override;
  bool LoadContextMenu(CMenu& menu) override;
  // A new load case or combination at the end of its list, one undo step
  // "Sett inn", its item selected.
  void AddCase(bool combination);
  // The selected item's record out of its list, one undo step "Klipp ut".
  void DeleteSelected();
  bool CanDeleteSelected();
  static std::span<const TvxCommand<CGeotTreeControlView>> Commands();

 private:
  CImageList m_images;
};
