#pragma once
// The window classes of the beam programs' document layer: the main frame
// base with its help pane and the printout of a beam document, and the
// three-pane document frame with the "&Data" and "R&esultater" commands that
// show the model's chapters, the graphic tools passed to the graphic input
// frame, and the tree commands passed to the tree view.
#include <memory>
#include <span>
#include <string>

#include "beam/statics_ui/beam_core_ids.h"
#include "framework/shell/command_table.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/program_main_frame.h"
#include "framework/shell/splitter_frame.h"

class CBjelkeDocument;
class CHvnPrintFile;
class CStatBjelkTvxRec;
class CStatBjelkeTreeControlView;

// The programs' shared main frame with the beam layer's help pane; a
// program's frame (one that named its graphic-input bar) adds that bar, the
// bars' titles, the status bar's key-state panes, the bars as the user left
// them (under "MainToolBar") and the document menu while a document is open.
class CBjelkeMainFrame : public CMainFrame {
  TVX_DECLARE_DYNCREATE(CBjelkeMainFrame)
 public:
  CBjelkeMainFrame();
  ~CBjelkeMainFrame() override;

  bool LoadFrame(UINT resourceId, CWnd* parent = nullptr) override;
  // The main bar, and at index 1 a program's graphic-input bar.
  CWnd* GetToolBarByIndex(int index) override;
  CTvxToolBar& GetGraphicsBar() { return GetSecondBar(); }

  // ---- the printout: the request is the document to print (the active one
  // when null); its report is written by WriteReport.
  bool CanPrint() const override;
  // The report of a beam document in a closed print file, or null; the base
  // writes the statics report.
  virtual std::unique_ptr<CHvnPrintFile> WriteReport(CBjelkeDocument& doc);

 protected:
  // How wide the help pane starts; each program sets its own.
  virtual int GetHelpPaneWidth() const { return CDockBar::kDefaultWidth; }
  // A program's frame names its graphic-input bar (window and tool-bar
  // resource) in its constructor.
  void SetGraphicsBar(UINT windowId, UINT resourceId);
  bool IsProgramFrame() const { return m_setup.secondBarId != 0; }
};

class CStatBjelk3WaySplitter : public C3WaySplitterFrame {
  TVX_DECLARE_DYNCREATE(CStatBjelk3WaySplitter)
 public:
  CStatBjelk3WaySplitter();
  // The material view first; the empty view below it.
  const CRuntimeClass* GetAlphaViewClass() override;
  const CRuntimeClass* GetGraphicViewClass() override;

  // The beam run record of the frame's document, or null.
  CStatBjelkTvxRec* GetStatBjelkRec() const;
  CStatBjelkeTreeControlView* GetBeamTree() const;

  // Shows a source's change view; false when the tree has none.
  bool Show(CTvxDataSource* source, int key);
  void UpdateShow(CCmdUI& ui, CTvxDataSource* source, int key);
  void ShowLoadCaseList();
  void ShowCombinationList();
  // The section-division dialog of the frame's document.
  virtual void OnSectionDivision();

  // The embedded graphic input frame, when the bottom pane holds one.
  CWnd* GetGraphicInputFrame() const;

  static std::span<const TvxCommand<CStatBjelk3WaySplitter>> Commands();
};
