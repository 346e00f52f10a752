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
#include "framework/shell/splitter_frame.h"

class CBjelkeDocument;
class CHelpDockingWnd;
class CHvnPrintFile;
class CStatBjelkTvxRec;
class CStatBjelkeTreeControlView;

class CBjelkeMainFrame : public CTvxMDIFrameWnd {
  TVX_DECLARE_DYNCREATE(CBjelkeMainFrame)
 public:
  CBjelkeMainFrame();
  ~CBjelkeMainFrame() override;

  // The framework's frame with the help pane docked at its right; in a
  // program's frame (one that named its graphic-input bar) also that bar
  // beside the main one, the bars' titles, the status bar's key-state panes
  // and the bars as the user left them.
  bool LoadFrame(UINT resourceId, CWnd* parent = nullptr) override;
  CWnd* GetHelpBar() override;
  CWnd* GetToolBarByIndex(int index) override;
  // The bars' places are kept under "MainToolBar" before the framework's
  // close (placement, documents, window).
  void OnClose() override;
  CTvxToolBar& GetGraphicsBar() { return m_graphicsBar; }
  // A program's frame: the graphic bar's buttons, and the document menu
  // while a document is open, the frame's menu without.
  void OnIdleUpdate() override;
  void UpdateMenuForDocument();

  // ---- commands of the programs' menus
  void OnNewWindow();
  void OnPrintSetup();
  void OnToggleBar(UINT id);
  static std::span<const TvxCommand<CBjelkeMainFrame>> Commands();

  // ---- the printout: the request is the document to print (the active one
  // when null); its report is written by WriteReport.
  bool CanPrint() const override;
  bool CreatePrintFile(void* request, std::unique_ptr<CTvxPrintFile>& file) override;
  // The report of a beam document in a closed print file, or null; the base
  // writes none.
  virtual std::unique_ptr<CHvnPrintFile> WriteReport(CBjelkeDocument& doc);

 protected:
  // How wide the help pane starts; each program sets its own.
  virtual int GetHelpPaneWidth() const { return CDockBar::kDefaultWidth; }
  // A program's frame names its graphic-input bar (window and tool-bar
  // resource) in its constructor.
  void SetGraphicsBar(UINT windowId, UINT resourceId) {
    m_nGraphicsBarWindow = windowId;
    m_nGraphicsBarResource = resourceId;
  }
  bool IsProgramFrame() const { return m_nGraphicsBarResource != 0; }

  std::unique_ptr<CHelpDockingWnd> m_pHelpPane;

 private:
  CTvxToolBar m_graphicsBar;
  UINT m_nGraphicsBarWindow = 0;
  UINT m_nGraphicsBarResource = 0;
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
