#pragma once
// The footings document frame and tree: the three-pane frame with the
// "&Data" and "R&esultater" commands that select a chapter of the tree, the
// record tree with its pictures, context menu and the commands for new load
// cases and combinations and deleting one, the plain child frame of forms
// opened on their own, the graphic views of the lower pane and the
// print-contents dialog.
#include <memory>
#include <span>
#include <vector>

#include "framework/shell/check_tree_dialog.h"
#include "framework/shell/command_table.h"
#include "framework/shell/output_view.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "framework/shell/tvx_dialog.h"
#include "platform/ui/image_list.h"
#include "programs/footings/model/print_contents.h"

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

// The drawing of the foundation in the lower pane; each class draws its kind.
class CGeoBasGrafView : public CTvxOutputView {
  TVX_DECLARE_DYNCREATE(CGeoBasGrafView)
 public:
  CGeoBasGrafView();
  void OnInitialUpdate() override;
  void OnPaint() override;
  int GetKind() const { return m_nKind; }
  CTvxRarovaKjor* GetRoot() const;
  // The record the drawing shows results of (none: the governing).
  virtual CTvxRecord* GetDrawnRecord() const { return nullptr; }

 protected:
  int m_nKind = -1;
};

class CRarovaGrafView : public CGeoBasGrafView {
  TVX_DECLARE_DYNCREATE(CRarovaGrafView)
 public:
  CRarovaGrafView() { m_nKind = GEO_DRAW_GEOMETRY; }
};

class CRarovaGjennomGrafView : public CGeoBasGrafView {
  TVX_DECLARE_DYNCREATE(CRarovaGjennomGrafView)
 public:
  CRarovaGjennomGrafView() { m_nKind = GEO_DRAW_PUNCHING; }
};

class CRarovaResultGrafView : public CGeoBasGrafView {
  TVX_DECLARE_DYNCREATE(CRarovaResultGrafView)
 public:
  CRarovaResultGrafView() { m_nKind = GEO_DRAW_CAPACITY; }
};

class CRarovaResultRissGrafView : public CGeoBasGrafView {
  TVX_DECLARE_DYNCREATE(CRarovaResultRissGrafView)
 public:
  CRarovaResultRissGrafView() { m_nKind = GEO_DRAW_CRACK; }
};

// Stability and bearing of a chosen combination or ground-pressure case.
class CRarovaStabilResultGrafView : public CGeoBasGrafView {
  TVX_DECLARE_DYNCREATE(CRarovaStabilResultGrafView)
 public:
  CRarovaStabilResultGrafView();
  CTvxRecord* GetDrawnRecord() const override { return m_pLoadCase ? m_pLoadCase : m_pRecord; }
  bool OnCurrentRecordChanged(CTvxChangeView* node) override;
  // A grid's current row: a stability result, or a combination's result.
  void OnCurrentRow(CObject* row);
  CTvxRecord* GetChosenRecord() const { return m_pRecord; }
  CTvxRecord* GetLoadCase() const { return m_pLoadCase; }

 private:
  CTvxRecord* m_pRecord = nullptr;
  CTvxRecord* m_pLoadCase = nullptr;
};

// "Utskrift": the report's chapters as a tree of check boxes.
class CRarovaUtsDlg : public CTvxCheckTreeDialog {
  TVX_DECLARE_DYNAMIC(CRarovaUtsDlg)
 public:
  explicit CRarovaUtsDlg(CTvxRarovaKjor* root, CWnd* parent = nullptr);
  ~CRarovaUtsDlg() override;
  // Every bound item of node 0 gets `shortState`, of node 1 `detailState`.
  void SetChecks(bool shortState, bool detailState);

 protected:
  void BuildTree() override;

 private:
  CTvxRarovaKjor* m_pRoot;
  CRarovaUtsInfo m_info;
};
