#pragma once
// The record grid: the sheet control (platform/ui/spread_sheet.h) over a
// spread info's rows. It fetches the cells of the rows the sheet shows,
// validates and stores what the user types with the columns' input rules
// (one undo action "Skrive data" per stored cell, a new record when the user
// leaves the empty last row), marks cells the layout locks, follows every
// change of the records, and answers the framework's edit commands: paste of
// tab-separated text, copy, cut, deletion and insertion of rows, each one
// undo action, and a context menu with these five. CListSpreadControl tells
// its list view which row was entered and left.
//
// Columns and rows are 1-based where the sheet's numbering is meant (a
// column, a row) and 0-based where records and column data are meant (an
// index; the row index is the record's index in the row list).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/records/action_names.h"
#include "framework/records/framework_messages.h"
#include "framework/records/spread_info.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/edit_data.h"
#include "framework/shell/tvx_edit.h"
#include "platform/ui/spread_sheet.h"

class CTvxDocument;
class CTvxUndoList;

// Strings of the grid (its insert, delete, cut and paste actions are the
// shared action names).
inline constexpr UINT IDS_TVX_GRID_COPY = 27454;  // "Kopier"

// Commands the grid answers besides cut, copy, paste and the limits
// (tvx_edit.h): deletion of rows and insertion of a row.
inline constexpr UINT ID_TVX_DELETE_ROWS = 26016;
inline constexpr UINT ID_TVX_INSERT_ROW = 26017;

// Options of a grid.
enum TvxGridOption : int {
  TVX_GRID_FILL_VIEW = 1,          // follows the size messages of its form view
  TVX_GRID_ROWS_EDITABLE = 4,      // rows may be inserted and deleted
  TVX_GRID_READ_ONLY = 8,          // no typing, cutting, pasting, inserting, deleting
  TVX_GRID_CONTAINER_OPTION = 16,  // the container's grid option
  TVX_GRID_SYNC_SELECTION = 32,    // the current cell is announced to the other panes
};

// Flags of a grid column.
enum TvxGridColumnFlag : WORD {
  TVX_GRIDCOL_HAS_CHOICES = 1,
  TVX_GRIDCOL_CHOICE = 2,      // the cells show a list and store the choice
  TVX_GRIDCOL_UNFILTERED = 4,  // typed keys pass unfiltered
};

// One column of the grid: its prompt, the view column it shows, its flags,
// its input rules and its choices.
class CSpreadControlColData : public CObject {
  TVX_DECLARE_DYNAMIC(CSpreadControlColData)
 public:
  int m_nPromptId = -1;
  int m_nViewColumn = -1;
  WORD m_wFlags = 0;
  CTvxEditData m_editData;
  std::unique_ptr<CTvxStringMap> m_pChoices;
};

class CSpreadControl : public CSpreadSheet {
  TVX_DECLARE_DYNCREATE(CSpreadControl)
 public:
  CSpreadControl();
  ~CSpreadControl() override;

  // ---- set-up, in the order the containers and views call it
  // Option 16 from the container, one column data per sheet column, the
  // regional decimal sign, SetupSheet.
  void InitColumns(bool containerOption);
  virtual void SetupSheet();
  // Keeps the spread info, gives it a destination of the grid's own and
  // becomes its owner window when it has none.
  void AttachInfo(CTvxSpreadInfo* info);
  void SetColumn(int column, int promptId, int viewColumn);
  void SetColumnCellType(int cellType, int column, bool keepSetting);
  void SetCellTextId(UINT stringId, int column, int row);
  void SetCellText2Ids(UINT firstId, UINT secondId, int column, int row);
  void SetCellTextAt(const std::string& text, int column, int row);
  void SetSheetFont(const char* faceName, float size, COLORREF colour, bool bold, bool italic, bool strikeOut,
                    bool underline);
  // Width in characters; a negative width multiplies the current width by 1.2.
  void SetColumnWidth(int column, float width);
  void SetRowHeight(int row, float height);
  void SetColumnChoiceMode(int column, bool on);
  void SetColumnReadOnly(int column, bool on);
  void AddColumnChoice(int column, int value, UINT stringId);
  void AddColumnChoiceText(int column, int value, const std::string& text);
  void ApplyColumnChoices(int column);
  void ClearColumnChoices(int column);
  void SetFillView(bool on) { SetOption(TVX_GRID_FILL_VIEW, on); }
  void SetRowsEditable(bool on) { SetOption(TVX_GRID_ROWS_EDITABLE, on); }
  void SetReadOnly(bool on) { SetOption(TVX_GRID_READ_ONLY, on); }
  void SetSyncSelection(bool on) { SetOption(TVX_GRID_SYNC_SELECTION, on); }
  int GetOptions() const { return m_nOptions; }

  // ---- queries and actions
  bool HasRecordList() const;
  CTvxSpreadInfo* GetSpreadInfo() const { return m_pInfo; }
  int GetActiveCol() const { return static_cast<int>(GetLong(SPR_ACTIVE_COL)); }
  int GetActiveRow() const { return static_cast<int>(GetLong(SPR_ACTIVE_ROW)); }
  int GetActiveColIndex() const { return GetActiveCol() - 1; }
  int GetActiveRowIndex() const { return GetActiveRow() - 1; }
  std::string GetActiveCellText();
  void RefreshData() { SetLong(SPR_ACTION, SPR_ACTION_REFRESH); }
  void SyncRowCount();
  void Resync();
  void StoreCell(int column, int row);
  CSpreadControlColData* GetColData(int index) const;
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }

  // ---- virtual operations
  virtual bool IsDataCell(int column, int row);
  virtual void GoToRecord(CTvxRecord* record);
  virtual bool StoreCellValue(CTvxDataCell& cell, int column, int row, DWORD flags, CObject* sender);
  virtual void NotifyParent(int column, int row, CTvxDataCell& cell);
  virtual void OnCurrentCellChanged(int column, int row);
  virtual void UnmarkCell(int column, int row);
  virtual void MarkCell(int column, int row);
  virtual void OnRowChanged(int rowLeft);
  virtual void OnColChanged(int rowEntered);
  virtual bool GetCellText(std::string& text, int columnIndex, int rowIndex, CTvxDataCell& cell);

  // ---- the sheet's events
  void OnAdvance(bool advanceNext) override;
  void OnBlockSelected(int column, int row, int endColumn, int endRow) override;
  void OnChange(int column, int row) override;
  void OnClick(int column, int row) override;
  void OnEditMode(int column, int row, short mode, bool changeMade) override;
  void OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) override;
  void OnFetchRows(int firstRow, int rowsNeeded, int& rowsLoaded, short direction, bool& atTop,
                   bool& atBottom) override;
  void OnContextMenu(short clickKind, int column, int row, int x, int y) override;
  void OnTextTip(int column, int row, short& multiLine, int& tipWidth, std::string& tipText, bool& showTip) override;
  void OnSheetKeyDown(short& keyCode, short shift) override { OnKeyDown(keyCode, shift); }
  void OnSheetKeyPress(short& character) override { OnKeyPress(character); }
  using CWnd::OnKeyDown;
  void OnKeyDown(short& keyCode, short shift);
  void OnKeyPress(short& character);

  // ---- commands
  void OnPaste();
  void OnCopy();
  void OnCut();
  void OnDeleteRows();
  void OnInsertRow();
  void OpenLimitsDialog();

  bool CanInsertAt(int rowIndex) const;
  bool CanDeleteAt(int rowIndex) const;
  bool CanCut();
  bool CanDelete();
  bool CanPaste();
  bool CanChangeLimits();
  // Validates the active cell's text; a refused value puts the focus on the grid.
  bool ValidateActiveCell(bool reformat);
  bool InsertRowAt(int column, int row);
  int GetShownRowCount() const;
  bool IsChanged() const { return m_bChanged; }

 protected:
  void SetOption(int option, bool on) { m_nOptions = on ? (m_nOptions | option) : (m_nOptions & ~option); }
  bool IsReadOnly() const { return (m_nOptions & TVX_GRID_READ_ONLY) != 0; }
  // The line after the last record, where a new record is typed (1-based row).
  bool IsNewRowLine(int row) const;
  CTvxDocument* GetDocument() const;
  CTvxUndoList* GetUndoList() const;
  // To the document's views (not to this grid's).
  void SendToViews(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT SendToContainer(UINT message, WPARAM wParam, LPARAM lParam);
  // The hints after stored cells: 0x8003 when a sub-record was supplied, 0x8011.
  void SendStoredHints();

  CTvxSpreadInfo* m_pInfo = nullptr;
  std::weak_ptr<const char> m_infoLifetime;  // of m_pInfo
  std::vector<std::unique_ptr<CSpreadControlColData>> m_columns;
  int m_nOptions = TVX_GRID_ROWS_EDITABLE;
  int m_nBulkDepth = 0;
  int m_nEditCol = -1, m_nEditRow = -1;
  int m_nMarkedCol = -1, m_nMarkedRow = -1;
  COLORREF m_markedBack;
  int m_nResultMask = 0;
  bool m_bChanged = false;
  bool m_bNeedsPrepare = true;
  bool m_bInserting = false;
  bool m_bInLeaveCell = false;
  bool m_bAnnouncing = false;
  bool m_bForcedFetch = false;

 private:
  void InstallHandlers();
  void PrepareColumns();
  void ApplyColumnColours();
  void SetCellTextAndColour(const std::string& text, int columnIndex, int rowIndex, bool exceeded);
  void SetCellText(const std::string& text, int column, int row);
  void MoveActiveCell(int column, int row);
  void AnnounceFocus(int column);
  LRESULT OnDataChanged(LPARAM lParam);
  LRESULT OnResize(LPARAM lParam);
  bool ParentHandlesListChange(CTvxDataSource* list);
  // Whether a cell's type takes text (1 to 3, or a list that takes typing).
  bool TakesText(int column, int row);
  bool IsWholeRowBlock(int column, int endColumn) const;
  void RestoreAccess(long column, long row);
  // An access block whose end column or row lies before its start (-1: to
  // the end) ends at its start instead.
  void EndAccessBlockAtItsStart();
  // Esc: the active cell shows its stored value again and counts as unchanged.
  void RestoreActiveCell();
  // The active cell of the new-row line, left empty, holds nothing to convert
  // or store: it counts as unchanged, so that leaving it asks nothing and makes
  // no record. False (and nothing done) for any other cell.
  bool DropEmptyNewRowCell();
  // Whether the layout leaves a cell open to input (a list cell takes the
  // letters that pick its items).
  bool IsCellOpen(int column, int row);
  // The active cell, a locked cell of the new-row line (where an undo may
  // leave it, its other cells locked until the first value is in), goes to
  // the line's first open cell. False (and nothing done) for any other cell.
  bool GoToNewRowInputCell();
  // A paste goes to the selection when there is one (the user marked the
  // rows to paste into by their headings while the active cell stayed
  // elsewhere): its first cell becomes the active cell. False when the
  // active cell's own input was refused.
  bool GoToPasteTarget();
  void PasteText(const std::string& text);
  // A payload of rows ("CF_TVX_DATAGROUP") from the active row on, as one
  // "Skrive data" action.
  void PasteRows(const std::string& bytes);
  // The records of the grid rows `row` to `row2` (1-based, -1 to the end) go
  // onto the clipboard beside the text of the copy.
  void AddRowsToClipboard(int row, int row2);
  // Puts a field into the cell at (column, row) as a paste does.
  enum class PasteResult { stored, skipped, noRow, refused };
  PasteResult PasteField(const std::string& field, int column, int row);
};

// Row changes of a grid over a whole list, reported to its list view.
class CListSpreadControl : public CSpreadControl {
  TVX_DECLARE_DYNCREATE(CListSpreadControl)
 public:
  void SetupSheet() override;
  void NotifyParent(int column, int row, CTvxDataCell& cell) override;
  void OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) override;
  void OnEnterRow(int row, int rowIsLast) override;
  void OnLeaveRow(int row, bool rowWasLast, bool rowChanged, bool allCellsHaveData, int newRow, int newRowIsLast,
                  bool& cancel) override;
};

// The wrapper of a container's sheet control: a grid that subclasses it and
// prepares its columns with or without the container's option 16.
CSpreadControl* TvxCreateSpreadControl(CWnd* child, bool containerOption);
