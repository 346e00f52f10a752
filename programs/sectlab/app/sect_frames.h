#pragma once
// The windows of a sectlab document: the three-pane frame with the "&Data"
// and "R&esultater" commands that select their chapter in the tree, the tree
// view with the program's pictures and context menu, the tree node that
// numbers section-force rows, and the choice of the views each tree item
// shows, by the views' class names.
#include <span>
#include <string>

#include "framework/shell/command_table.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"

class CKolmiru1TvxRec;
class CImageList;
class CTvxChangeView;
class CTvxDataSource;

class CKolmi3WaySplitter : public C3WaySplitterFrame {
  TVX_DECLARE_DYNCREATE(CKolmi3WaySplitter)
 public:
  CKolmi3WaySplitter();
  // The material form first, the section below it.
  const CRuntimeClass* GetAlphaViewClass() override;
  const CRuntimeClass* GetGraphicViewClass() override;
  CKolmiru1TvxRec* GetRoot() const;
  // The data source a "Show" command selects, or null when the document has none.
  CTvxDataSource* TargetOf(UINT id) const;
  // The tree key of that source's node.
  static int KeyOf(UINT id);
  static std::span<const TvxCommand<CKolmi3WaySplitter>> Commands();
};

class CKolmiTreeControlView : public CTreeViewEx {
  TVX_DECLARE_DYNCREATE(CKolmiTreeControlView)
 public:
  CKolmiTreeControlView();
  ~CKolmiTreeControlView() override;
  // The pictures, the styles, the document's items, the root item opened.
  void OnInitialUpdate() override;
  void OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) override;
  bool LoadContextMenu(CMenu& menu) override;

 private:
  std::unique_ptr<CImageList> m_pImages;
};

// The node of a section-force list: its rows are "Snittkrefter: 1", "2", ...
class CHvnSnittNode : public CHvnListNode {
  TVX_DECLARE_DYNCREATE(CHvnSnittNode)
 public:
  bool ForwardToInfo(std::string& text, int column, int row) override;
  void OnRecordInserted(CTvxRecordRow& row) override;
  void OnRecordsRemoved(CTvxRecordRange& range) override;
  // "Snittkrefter: %i" for a 0-based row.
  static std::string Label(int row);

 private:
  void Renumber();
};

// Gives a change view the views of its source and key, named by class; a
// name the program does not link gives the empty view, and a change view
// that has its views keeps them.
void SectChooseViews(CTvxChangeView& view);
struct SectViewChoice {
  const char* alpha = nullptr;
  const char* graphic = nullptr;
  bool graphicIsFrame = false;
  DWORD alphaFlags = 0;
  DWORD extraFlags = 0;
};
SectViewChoice SectViewsOf(CTvxDataSource* source, int key);
// Fills an image list with the tree's pictures (normal and selected by pairs).
void SectLoadTreeImages(CImageList& images);
