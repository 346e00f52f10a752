#pragma once
// The record-navigation views of the top right pane: a form view with a bar
// of navigation buttons (previous, overview, new, edit, delete, next), the
// list view that shows a list in its grid and the item view that shows one
// record, and the node-list grid whose double-click opens the view of a
// row's record.
#include <memory>

#include "framework/shell/alpha_views.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/spread_control.h"

class CToolBar;
class C3WaySplitterFrame;
class CTvxRecordList;
class CTvxRecord;

// The navigation bar: its tool-bar resource, its window id, the group box
// that marks its place in a template, and its commands in button order.
inline constexpr UINT IDR_TVX_NAVIGATION = 99;
inline constexpr UINT ID_TVX_NAVIGATION_BAR = 59401;
inline constexpr int IDC_TVX_NAVIGATION_PLACE = 23234;
inline constexpr UINT ID_TVX_NAV_PREVIOUS = 26040;
inline constexpr UINT ID_TVX_NAV_OVERVIEW = 26041;
inline constexpr UINT ID_TVX_NAV_NEW = 26042;
inline constexpr UINT ID_TVX_NAV_EDIT = 26043;
inline constexpr UINT ID_TVX_NAV_DELETE = 26044;
inline constexpr UINT ID_TVX_NAV_NEXT = 26045;
inline constexpr UINT ID_TVX_NAV_USE = 26046;
// Set flags of a record appended or removed from a navigation view.
inline constexpr DWORD TVX_NAV_APPEND_FLAGS = 0x12000;
inline constexpr DWORD TVX_NAV_LIST_REMOVE_FLAGS = 0x82000;

class CListOrItemView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CListOrItemView)
 public:
  explicit CListOrItemView(UINT templateId);
  ~CListOrItemView() override;

  void OnInitialUpdate() override;
  void OnSize(UINT nType, int cx, int cy) override;
  virtual int GetNavigationButtonCount() { return 6; }
  virtual void OnOverview() {}
  virtual void OnPrevious() {}
  virtual void OnNew() {}
  virtual void OnEdit() {}
  virtual void OnDelete() {}
  virtual void OnNext() {}

  // The bar, or null when the template has no place for it.
  CToolBar* GetNavigationBar() const { return m_pNavigationBar.get(); }
  // The three-pane frame the view is in, or null.
  C3WaySplitterFrame* GetSplitterFrame() const;
  // The frame selects the source's change view of the key; false without frame.
  bool ShowSource(CTvxDataSource* source, int viewKey);

 private:
  void CreateNavigationBar();
  // A grid the form lays over the bar (one that fills the view) ends at the
  // bar's edge, so that the bar never covers its headings or its last rows.
  void KeepGridsOffNavigationBar();
  std::unique_ptr<CToolBar> m_pNavigationBar;
};

// A list in the grid IDC_TVX_OBJECT_GRID: the row source of GetSpreadInfo.
class CObjectListView : public CListOrItemView {
  TVX_DECLARE_DYNAMIC(CObjectListView)
 public:
  using CListOrItemView::CListOrItemView;
  virtual CSpreadControl* GetGrid() const;
  void OnUpdateNavigation(CCmdUI& ui) override;
  void OnPrevious() override;
  void OnNext() override;
  void OnNew() override;
  void OnEdit() override;
  void OnDelete() override;

 protected:
  CTvxRecordList* GetList();
  int GetActiveRowIndex() const;
};

// One record of a list: the row source of GetSpreadInfo.
class CObjectItemView : public CListOrItemView {
  TVX_DECLARE_DYNAMIC(CObjectItemView)
 public:
  using CListOrItemView::CListOrItemView;
  void OnUpdateNavigation(CCmdUI& ui) override;
  void OnPrevious() override;
  void OnNext() override;
  void OnNew() override;
  void OnDelete() override;

 protected:
  CTvxRecord* GetRecord();
  CTvxRecordList* GetList();
};

// A list grid whose double-click shows the record of a row in its change
// view of the grid's view key (its row kind).
class CNodeListControlStatic : public CListSpreadControl {
  TVX_DECLARE_DYNCREATE(CNodeListControlStatic)
 public:
  explicit CNodeListControlStatic(int viewKey = 0);
  void SetupSheet() override;
  void OnDblClick(int column, int row) override;
  int GetViewKey() const { return m_nViewKey; }
  void SetViewKey(int key) { m_nViewKey = key; }

 protected:
  // The fixed layout after the standard set-up; nothing in the base.
  virtual void ApplyFixedLayout() {}
  // Shows the record of a data row; false when there is none or no frame.
  bool ShowRowRecord(int column, int row);

 private:
  int m_nViewKey;
  int m_nOptions1 = 1;
  int m_nOptions2 = 1;
};

// A list grid with an insert row after the last record: a double-click there
// inserts a record, on a record row it shows that record's view (key 0).
// Every second click opens the sheet's fetch gate, so that its data is read
// again; a key pressed before that starts the count over.
class CNodeListControlDynic : public CListSpreadControl {
  TVX_DECLARE_DYNCREATE(CNodeListControlDynic)
 public:
  void OnDblClick(int column, int row) override;
  void OnClick(int column, int row) override;
  // Clears the view key, then the usual row reports.
  void OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) override;
  void OnSheetKeyPress(short& character) override;
  int GetViewKey() const { return m_nViewKey; }
  void SetViewKey(int key) { m_nViewKey = key; }

 private:
  int m_nViewKey = 0;
  int m_nClicks = 0;
};

// The grid's active cell one row up (-1) or down (1), as the arrow key
// moves it; nothing past the first or last row.
void TvxMoveActiveRow(CSpreadControl* grid, int step);

// The three-pane frame a window is in, or null.
C3WaySplitterFrame* TvxSplitterFrameOf(CWnd* window);
