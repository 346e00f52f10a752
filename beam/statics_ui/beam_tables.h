#pragma once
// The statics tables of the beam programs: the alphanumeric views of the
// three-pane frame's top right pane for the input (material, main geometry
// of supports and spans, cross-sections, column data, load cases and their
// loads, combinations and their rows) and the results (span summaries,
// section forces, deflections, support reactions), the layouts that only
// these views use, and the grids they embed. Each view is made by class name
// when the tree selects a change view that names it.
#include <functional>
#include <memory>

#include "engine/statics/beam_layouts.h"
#include "framework/shell/list_views.h"

class CStatBjelkTvxRec;

// ================================================================ layouts

// One cross-section geometry: layout column i is record column i.
class CGenGeomInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGenGeomInfo)
 public:
  // The run record: the first geometry of section type 0.
  void AttachSource(CTvxDataSource* source) override;
  // The geometry with `columns` view columns (nine for a record, eight for a form).
  void SetGeometry(CTvxRecord* geometry, int columns = 9);
  // The first geometry of list 112 whose section type equals the key.
  void SetGeometryByKey(CStatBjelkTvxRec* root, int key);
};

// The cross-section list 112 by name and (locked) section type.
class CGenGeomListInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGenGeomListInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
  bool IsCellLocked(int viewColumn, int row) override;
  // The list's type for the new record comes from the model type; a model
  // that asks the user inserts nothing here.
  bool InsertRow(int viewColumn, int index, DWORD flags, CObject* sender) override;
};

// The span summaries: one row per span; layout column 0 the span length,
// 1-7 the span-force record of the span for the shown combination (kind -1)
// or its k-th record (0 the ultimate, 1 the serviceability extremes).
class CFeltKreftKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CFeltKreftKBInfo)
 public:
  void Setup(CStatBjelkTvxRec* root, int kind, CTvxRecord* combination);
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
  int GetKind() const { return m_nKind; }
  CTvxRecord* GetCombination() const { return m_pCombination; }

 private:
  int m_nKind = 0;
  CTvxRecord* m_pCombination = nullptr;
};

// The deflections of the spans: the span's deflection record of the shown
// combination (kind -1), else its envelope; columns fg, fmax, fmin.
class CForskyFeltKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CForskyFeltKBInfo)
 public:
  void Setup(CStatBjelkTvxRec* root, int kind, CTvxRecord* combination);
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
  int GetKind() const { return m_nKind; }

 private:
  int m_nKind = 1;
  CTvxRecord* m_pCombination = nullptr;
};

// A layout that only listens: it calls back when a list of the document
// changes or when a record of its row list is renamed. The views keep
// their choice lists in step with it.
class CBeamListFollower : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBeamListFollower)
 public:
  using Callback = std::function<void(CTvxRecordList*)>;
  void Follow(CTvxRecordList* list, int nameColumn, Callback callback);
  void OnListChanged(CTvxRecordList* list, bool inserted) override;

 private:
  Callback m_callback;
};

// ================================================================ grids

// The supports grid: column geometries by name in idU and idO; scrolls the
// spans grid with it.
class CKnuteOpplKBSpreadControl : public CSpreadControl {
  TVX_DECLARE_DYNCREATE(CKnuteOpplKBSpreadControl)
 public:
  // The name cells are cells of every existing row, also while nothing is
  // named there yet: a name chosen in them gives the row its geometry.
  bool IsDataCell(int column, int row) override;
  bool StoreCellValue(CTvxDataCell& cell, int column, int row, DWORD flags, CObject* sender) override;
  bool GetCellText(std::string& text, int columnIndex, int rowIndex, CTvxDataCell& cell) override;
  void OnTopLeftChange(int oldLeft, int oldTop, int newLeft, int newTop) override;
  // A support's X follows from the span lengths: keys typed into X of the
  // new-row line make no support, and the first of them says how one is made.
  void OnSheetKeyPress(short& character) override;
  void OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) override;
  CSpreadSheet* m_pPartner = nullptr;

 private:
  bool m_bToldXFromSpans = false;
};

// The spans grid: cross-sections by name in the id column; scrolls the
// supports grid with it.
class CStavKBSpreadControl : public CSpreadControl {
  TVX_DECLARE_DYNCREATE(CStavKBSpreadControl)
 public:
  // The name cells are cells of every existing row, also while nothing is
  // named there yet: a name chosen in them gives the row its geometry.
  bool IsDataCell(int column, int row) override;
  bool StoreCellValue(CTvxDataCell& cell, int column, int row, DWORD flags, CObject* sender) override;
  bool GetCellText(std::string& text, int columnIndex, int rowIndex, CTvxDataCell& cell) override;
  void OnClick(int column, int row) override;
  void OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) override;
  void OnTopLeftChange(int oldLeft, int oldTop, int newLeft, int newTop) override;
  CSpreadSheet* m_pPartner = nullptr;

 private:
  bool m_bClicked = false;
};

// The rows of one combination: load cases by name in the first column.
class CKombKBSpreadControl : public CSpreadControl {
  TVX_DECLARE_DYNCREATE(CKombKBSpreadControl)
 public:
  bool StoreCellValue(CTvxDataCell& cell, int column, int row, DWORD flags, CObject* sender) override;
  bool GetCellText(std::string& text, int columnIndex, int rowIndex, CTvxDataCell& cell) override;
  bool IsDataCell(int column, int row) override;
};

// The cross-section list: names and section types, shown only.
class CNodeListControlGeom : public CNodeListControlStatic {
  TVX_DECLARE_DYNCREATE(CNodeListControlGeom)
 protected:
  void ApplyFixedLayout() override;
};

// The span summary: a double-click shows the row's span forces, else the span.
class CNodeListControlFeltKreft : public CNodeListControlStatic {
  TVX_DECLARE_DYNCREATE(CNodeListControlFeltKreft)
 public:
  void OnDblClick(int column, int row) override;
};

// ================================================================ views

// What every beam table view shares, over the form view it stands on: the
// run record of its document, the grids it makes in place of the
// framework's for its own ids, its title and the beam's help sketch. Made
// for the plain table views and for the results views with a navigation bar.
template <class Base>
class CBeamTableViewOf : public Base {
 public:
  CBeamTableViewOf(UINT templateId, UINT helpTextId, UINT helpId);
  CStatBjelkTvxRec* GetRun() const;
  CSpreadControl* GetGrid(int id) const;
  void SetTitle(const std::string& text);

 protected:
  // The grid class for a grid id; null: the framework's grid.
  virtual CSpreadControl* MakeGrid(int /*id*/) { return nullptr; }
};

class CBeamTableView : public CBeamTableViewOf<CHvnAlfaFormView> {
  TVX_DECLARE_DYNAMIC(CBeamTableView)
 public:
  using CBeamTableViewOf::CBeamTableViewOf;
};

class CMatKBAlfaView : public CBeamTableView {
  TVX_DECLARE_DYNAMIC(CMatKBAlfaView)
 public:
  explicit CMatKBAlfaView(UINT templateId);
};

class CGenMatKBAlfaView : public CMatKBAlfaView {
  TVX_DECLARE_DYNCREATE(CGenMatKBAlfaView)
 public:
  CGenMatKBAlfaView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_material; }

 private:
  CGenMatKBInfo m_material;
};

// Supports over spans, two grids that scroll together.
class CKnuteOpplKBAlfaView : public CBeamTableView {
  TVX_DECLARE_DYNCREATE(CKnuteOpplKBAlfaView)
 public:
  CKnuteOpplKBAlfaView();
  ~CKnuteOpplKBAlfaView() override;
  void OnInitialUpdateHook() override;
  bool OnGridDataChanged(CWnd* grid, int listId) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_supports; }
  void RefreshColumnGeometryChoices();
  void RefreshCrossSectionChoices();
  CKnuteOpplVKBInfo& GetSupportInfo() { return m_supports; }
  CStavKBInfo& GetSpanInfo() { return *m_pSpans; }

 protected:
  virtual CStavKBInfo* CreateSpanInfo() { return new CStavKBInfo; }
  CSpreadControl* MakeGrid(int id) override;

 private:
  void SetupSupportGrid(CSpreadControl* grid);
  void SetupSpanGrid(CSpreadControl* grid);
  CKnuteOpplVKBInfo m_supports;
  std::unique_ptr<CStavKBInfo> m_pSpans;
  CBeamListFollower m_columnFollower;
  CBeamListFollower m_sectionFollower;
};

// A list view of the beam with its grid (IDC_TVX_OBJECT_GRID) over one name layout.
class CBeamListView : public CObjectListView {
  TVX_DECLARE_DYNAMIC(CBeamListView)
 public:
  CBeamListView(UINT templateId, UINT helpTextId, UINT helpId);
  CStatBjelkTvxRec* GetRun() const;
  CTvxSpreadInfo* GetSpreadInfo() override { return m_pInfo.get(); }

 protected:
  // Binds the layout to the run record and sets up the grid's name column.
  void SetupNameGrid(UINT promptId, float width);
  std::unique_ptr<CTvxSpreadInfo> m_pInfo;
};

class CGenGeomListView : public CBeamListView {
  TVX_DECLARE_DYNCREATE(CGenGeomListView)
 public:
  CGenGeomListView();
  void OnInitialUpdateHook() override;
};

class CSoylGeomListView : public CBeamListView {
  TVX_DECLARE_DYNCREATE(CSoylGeomListView)
 public:
  CSoylGeomListView();
  void OnInitialUpdateHook() override;
};

class CLasterKBListView : public CBeamListView {
  TVX_DECLARE_DYNCREATE(CLasterKBListView)
 public:
  CLasterKBListView();
  void OnInitialUpdateHook() override;
  // Creates the self-weight case, or removes it when there is one.
  void OnSelfWeightButton();
  void UpdateSelfWeightText();
};

class CKombinasjonerKBListView : public CBeamListView {
  TVX_DECLARE_DYNCREATE(CKombinasjonerKBListView)
 public:
  CKombinasjonerKBListView();
  void OnInitialUpdateHook() override;
  void OnUpdateNavigation(CCmdUI& ui) override;
  // Opens the combination generator (dialog 180) for the view's document.
  void OnGenerate();

 protected:
  explicit CKombinasjonerKBListView(int rowKind);
  int m_nRowKind;
};

// The combinations among the results: a double-click opens a combination's
// span summary.
class CKombResultKBListView : public CKombinasjonerKBListView {
  TVX_DECLARE_DYNCREATE(CKombResultKBListView)
 public:
  CKombResultKBListView() : CKombinasjonerKBListView(3) {}
};

// One record of a list, with the navigation bar.
class CBeamItemView : public CObjectItemView {
  TVX_DECLARE_DYNAMIC(CBeamItemView)
 public:
  CBeamItemView(UINT templateId, UINT helpTextId, UINT helpId);
  CStatBjelkTvxRec* GetRun() const;

 protected:
  // When the record's name still is its column default, the name edit takes
  // the focus with its text selected.
  void FocusDefaultName(CTvxRecord* record, int nameColumn, int editId);
};

class CBasGeomView : public CBeamItemView {
  TVX_DECLARE_DYNAMIC(CBasGeomView)
 public:
  using CBeamItemView::CBeamItemView;
  void OnOverview() override;
  void OnNew() override;
};

class CGenGeomView : public CBasGeomView {
  TVX_DECLARE_DYNCREATE(CGenGeomView)
 public:
  CGenGeomView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_geometry; }

 private:
  CGenGeomInfo m_geometry;
};

class CSoylOpplTvxView : public CBeamItemView {
  TVX_DECLARE_DYNCREATE(CSoylOpplTvxView)
 public:
  CSoylOpplTvxView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_column; }
  void OnOverview() override;
  // Shows the fields of the column type and enables "Is" for the general type.
  void ApplyColumnType();

 private:
  CSoylOpplTvxInfo m_column;
};

// One load case and its loads.
class CLastKBAlfaView : public CBeamItemView {
  TVX_DECLARE_DYNCREATE(CLastKBAlfaView)
 public:
  CLastKBAlfaView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_case; }
  void OnOverview() override;
  CEnkLastKBInfo& GetLoadsInfo() { return m_loads; }

 private:
  void ApplyKindChoices();
  CLastKBInfo m_case;
  CEnkLastKBInfo m_loads;
  bool m_bReadOnly = false;
};

// One combination and its rows.
class CKombKBAlfaView : public CBeamItemView {
  TVX_DECLARE_DYNCREATE(CKombKBAlfaView)
 public:
  CKombKBAlfaView();
  ~CKombKBAlfaView() override;
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  bool OnGridDataChanged(CWnd* grid, int listId) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return m_pCombination.get(); }
  void OnOverview() override;
  CEnkKombKBInfo& GetRowsInfo() { return m_rows; }
  void RefreshLoadCaseChoices();

 protected:
  CSpreadControl* MakeGrid(int id);

 private:
  std::unique_ptr<CKombKBInfo> m_pCombination;
  CEnkKombKBInfo m_rows;
  CLasterKBListInfo m_loadCases;
  CBeamListFollower m_caseNames;
};

// ---- results

// A results view with the navigation bar of the list and item views (placed
// on its template's group box 23234); it reaches the run record, its grids
// and its title as the other table views do.
class CBeamNavigationView : public CBeamTableViewOf<CListOrItemView> {
  TVX_DECLARE_DYNAMIC(CBeamNavigationView)
 public:
  using CBeamTableViewOf::CBeamTableViewOf;
};

// The results views show the ultimate extremes, the serviceability
// extremes or one combination. Their rows are navigated as a list's: the
// grid's current row steps up and down, and "Editere" shows its record.
class CTBasKBListAlfaView : public CBeamNavigationView {
  TVX_DECLARE_DYNAMIC(CTBasKBListAlfaView)
 public:
  using CBeamNavigationView::CBeamNavigationView;
  CTvxRecord* GetCombination() const { return m_pCombination; }
  void OnUpdateNavigation(CCmdUI& ui) override;
  void OnPrevious() override;
  void OnNext() override;
  void OnEdit() override;

 protected:
  // The grid of the rows; null in the base.
  virtual CSpreadControl* GetRowGrid() const { return nullptr; }
  // The current row (0-based), -1 when the grid has none.
  int GetCurrentRow() const;
  // Shows the record of a row through the frame; the base shows the row
  // source's record in its first change view.
  virtual bool ShowRow(int row);
  CTvxRecord* m_pCombination = nullptr;
};

// With one combination shown, "Forrige" and "Neste" step through the
// combinations and "Oversikt" shows their list; with the extremes, the rows.
class CFeltKreftKBAlfaView : public CTBasKBListAlfaView {
  TVX_DECLARE_DYNCREATE(CFeltKreftKBAlfaView)
 public:
  CFeltKreftKBAlfaView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_forces; }
  CFeltKreftKBInfo& GetForcesInfo() { return m_forces; }
  void OnUpdateNavigation(CCmdUI& ui) override;
  void OnOverview() override;
  void OnPrevious() override;
  void OnNext() override;
  void OnEdit() override;

 protected:
  CSpreadControl* MakeGrid(int id) override;
  CSpreadControl* GetRowGrid() const override;
  bool ShowRow(int row) override;

 private:
  CFeltKreftKBInfo m_forces;
};

// One span's sections; the navigation steps from span to span.
class CTBasKBSnittAlfaView : public CBeamNavigationView {
  TVX_DECLARE_DYNAMIC(CTBasKBSnittAlfaView)
 public:
  CTBasKBSnittAlfaView(UINT templateId, UINT helpTextId, UINT helpId);
  ~CTBasKBSnittAlfaView() override;
  virtual void ShowSpan(int index);
  virtual void ShowSpanRecord(CStavTvxElem* span);
  int GetSpanIndex() const;
  CTvxRecord* GetCombination() const { return m_pCombination; }
  void OnUpdateNavigation(CCmdUI& ui) override;
  // The span before or after through the frame: the span itself with the
  // extremes, its record of the combination shown otherwise.
  void OnPrevious() override;
  void OnNext() override;

 protected:
  void ShowNeighbour(int step);
  std::unique_ptr<CTvxSpreadInfo> m_pSpan;
  CTvxRecord* m_pCombination = nullptr;
  // Set by programs that show no overview from here.
  bool m_bHideOverview = false;
};

class CTKombKBSnittAlfaView : public CTBasKBSnittAlfaView {
  TVX_DECLARE_DYNCREATE(CTKombKBSnittAlfaView)
 public:
  CTKombKBSnittAlfaView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  void ShowSpanRecord(CStavTvxElem* span) override;
  // Binds span i with the extremes the model shows; answers the grid.
  virtual CSpreadControl* ShowSpanIndex(int index);
  // The combination's span summary, else the extremes' summary.
  void OnOverview() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_sections; }
  CTKombKBSnittInfo& GetSectionsInfo() { return m_sections; }

 private:
  void Bind(CStavTvxElem* span, CTvxRecord* combination);
  CTKombKBSnittInfo m_sections;
};

class CForskyFeltKBAlfaView : public CBeamTableView {
  TVX_DECLARE_DYNCREATE(CForskyFeltKBAlfaView)
 public:
  CForskyFeltKBAlfaView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_deflections; }
  CForskyFeltKBInfo& GetDeflectionsInfo() { return m_deflections; }

 private:
  CForskyFeltKBInfo m_deflections;
};

// The support reactions of the extremes or of one combination.
class COpplKKreftKBAlfaView : public CBeamTableView {
  TVX_DECLARE_DYNCREATE(COpplKKreftKBAlfaView)
 public:
  COpplKKreftKBAlfaView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_reactions; }
  CTOpplKKreftKBInfo& GetReactionsInfo() { return m_reactions; }

 private:
  CTOpplKKreftKBInfo m_reactions;
};

// The extremes a results view shows by default: the ultimate ones when the
// model has an ultimate combination, else the serviceability ones; with
// the title text that goes with them (0 when the model has neither).
int BeamShownExtreme(CStatBjelkTvxRec* run, UINT& titleId);
