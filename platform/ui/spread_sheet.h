#pragma once
// The spreadsheet control of the record grids, drawn and edited by this layer:
// a sheet of text, static and list cells whose rows the container feeds on
// demand (virtual mode: the control asks only for the rows it shows), read
// and written through numbered properties as the grid code addresses them
// (a property-access cell or block, then a property), and answering with
// numbered events through virtual handlers.
//
// Numbering: columns and rows from 1; row 0 holds the column headings and
// column 0 the row headings. A property written while block mode (12) is off
// goes to the access cell (22, 102), where -1 means every column or every
// row; with block mode on it goes to the block (22, 102) to (23, 103), where
// an end of -1 runs to the last column or row. The headings take only texts.
//
// The sheet has one font. Column widths are in characters of that font, row
// heights in points. A list cell (type 8) keeps its items (148, tab
// separated), the selected item (145) and its type setting (168): bit 1 lets
// it take typed text (146). A locked cell (64) cannot be edited. The control
// never changes the fetch gate (47) itself: it belongs to the container.
//
// Events, in the order a user's move from one cell to another raises them:
// edit mode off (15) and change (4) when the cell was being edited, leave
// cell (17, which may cancel: the cell stays, in edit mode again), leave row
// (18) and enter row (16) when the row changes. Rows come in through the
// fetch event (21) before they are painted or copied.
#include <string>
#include <vector>

#include "platform/ui/window.h"

// The control's window class in the dialog templates.
inline constexpr const char* TVX_SPREAD_CLASS = "SPR32X30_SpreadSheet";

// Dispatch ids of the properties and methods.
enum TvxSpreadDispId : int {
  SPR_ACTION = 1,      // put: SPR_ACTION_...
  SPR_ACTIVE_COL = 2,  // get
  SPR_ACTIVE_ROW = 3,  // get, put (moves the active cell without events)
  SPR_SETUP = 6,
  SPR_BLOCK_MODE = 12,
  SPR_CELL_TYPE = 18,  // SPR_TYPE_...
  SPR_COL = 22,
  SPR_COL2 = 23,
  SPR_FETCH_GATE = 47,
  SPR_DECIMAL_CHAR = 52,
  SPR_BLOCK_SELECTED = 62,  // get: a block is selected
  SPR_LOCK = 64,
  SPR_MAX_COLS = 67,
  SPR_SEL_BLOCK_COUNT = 72,  // get
  SPR_SEL_BLOCK_INDEX = 73,  // put: that block's corners into 22, 23, 102, 103
  SPR_LOCK_CHANGED = 97,     // put: repaints the access cell
  SPR_ROW = 102,
  SPR_ROW2 = 103,
  SPR_SCROLL_BARS = 110,      // SPR_SCROLL_BARS_...: kept for the container (the sheet shows
                              // each bar whenever its cells outgrow the window)
  SPR_EDIT_SEL_LENGTH = 117,  // get
  SPR_EDIT_SEL_START = 121,   // get
  SPR_LIST_COUNT = 144,       // get
  SPR_LIST_INDEX = 145,       // -1: none
  SPR_LIST_EDITABLE = 146,    // get
  SPR_LIST_ITEM_INDEX = 147,  // put
  SPR_LIST_ITEMS = 148,       // put
  SPR_LIST_ITEM_TEXT = 149,   // get: item 147
  SPR_TYPE_SETTING = 168,
  SPR_ROW_COUNT = 198,
  SPR_FONT_BOLD = 207,
  SPR_FONT_ITALIC = 208,
  SPR_FONT_NAME = 209,
  SPR_FONT_SIZE = 210,
  SPR_FONT_STRIKE = 211,
  SPR_FONT_UNDERLINE = 212,
  SPR_BACK_COLOR = -501,
  SPR_FORE_COLOR = -513,
  SPR_TEXT = -517,
  SPR_METHOD_SET_COL_WIDTH = 217,
  SPR_METHOD_GET_COL_WIDTH = 218,
  SPR_METHOD_SET_ROW_HEIGHT = 220,
  SPR_TOP_ROW = 280,  // the first data row shown; put scrolls there
};

// Action codes (property 1).
enum TvxSpreadAction : int {
  SPR_ACTION_ACTIVE_CELL = 0,      // the access cell becomes the active cell
  SPR_ACTION_SELECT_BLOCK = 2,     // the access block becomes the selection
  SPR_ACTION_DESELECT = 14,        // no block selected
  SPR_ACTION_GET_SELECTION = 18,   // the selection as 72 and 73 then report it
  SPR_ACTION_CLIPBOARD_COPY = 22,  // the selection (or the active cell) to the clipboard as text
  SPR_ACTION_REFRESH = 30,         // every row fetched again and repainted
};

// Scroll-bar setting (property 110) of a grid that fills its form view.
inline constexpr long SPR_SCROLL_BARS_BOTH = 3;

// Cell types (property 18).
enum TvxSpreadCellType : int {
  SPR_TYPE_EDIT = 1,
  SPR_TYPE_TEXT = 2,
  SPR_TYPE_TEXT_LONG = 3,
  SPR_TYPE_STATIC = 5,
  SPR_TYPE_LIST = 8,
};
// Type setting of a list cell: typed text is taken.
inline constexpr int SPR_LIST_SETTING_EDITABLE = 0x1;

// Shift state of the key-down event.
inline constexpr short SPR_SHIFT = 1;
inline constexpr short SPR_CTRL = 2;
inline constexpr short SPR_ALT = 4;

// Scroll direction of the fetch event.
inline constexpr short SPR_FETCH_DOWN = 1;
inline constexpr short SPR_FETCH_UP = -1;

class CSpreadSheet : public CWnd {
  TVX_DECLARE_DYNAMIC(CSpreadSheet)
 public:
  CSpreadSheet();
  ~CSpreadSheet() override;

  // Makes the control as a child window with `columns` columns.
  bool CreateSheet(DWORD style, const CRect& rect, CWnd* parent, UINT id, int columns);

  // ---- properties by dispatch id (bool, short, int and colours as numbers)
  long GetLong(int id) const;
  void SetLong(int id, long value);
  bool GetBool(int id) const { return GetLong(id) != 0; }
  void SetBool(int id, bool value) { SetLong(id, value ? 1 : 0); }
  double GetDouble(int id) const;
  void SetDouble(int id, double value);
  std::string GetText(int id) const;
  void SetText(int id, const std::string& value);

  // ---- methods
  void SetColWidth(int column, double width);
  double GetColWidth(int column) const;
  void SetRowHeight(int row, double height);

  // Leaves the active cell as a focus change does when it holds what the
  // user typed or chose (edit mode off, change, leave cell toward no cell);
  // false when the leave-cell handler kept it.
  bool FinishCellInput();

  // What a user's choice of item in a list cell does (the item's text into
  // the cell, edit mode on and off with a change, the change event).
  void ChooseListItem(int column, int row, int item);

  // ---- events (the base does nothing; out arguments keep their values)
  // 1: the user moved on beyond the last row (TRUE) or above the first.
  virtual void OnAdvance(bool advanceNext);
  // 2: the user selected a block (-1 for whole rows or columns).
  virtual void OnBlockSelected(int column, int row, int endColumn, int endRow);
  // 4: a cell's text was changed by the user.
  virtual void OnChange(int column, int row);
  // 5: a left click on a cell (headings included).
  virtual void OnClick(int column, int row);
  // 11: a double click on a cell (headings included).
  virtual void OnDblClick(int column, int row);
  // 15: edit mode on (1) or off (0), and whether the text was changed.
  virtual void OnEditMode(int column, int row, short mode, bool changeMade);
  // 16: a row was entered.
  virtual void OnEnterRow(int row, int rowIsLast);
  // 17: the active cell is about to move; cancel keeps it.
  virtual void OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel);
  // 18: the active row is about to change; cancel keeps it.
  virtual void OnLeaveRow(int row, bool rowWasLast, bool rowChanged, bool allCellsHaveData, int newRow,
                          int newRowIsLast, bool& cancel);
  // 20: the first column or row shown changed (scrolling).
  virtual void OnTopLeftChange(int oldLeft, int oldTop, int newLeft, int newTop);
  // 21: rows first.. first + needed - 1 are wanted; the handler writes their
  // cells and answers how many it loaded and whether it reached either end.
  virtual void OnFetchRows(int firstRow, int rowsNeeded, int& rowsLoaded, short direction, bool& atTop, bool& atBottom);
  // 22: the right button on a cell (kind 1), at the mouse position in the window.
  virtual void OnContextMenu(short clickKind, int column, int row, int x, int y);
  // 32: the mouse rests on a cell; the handler answers the tip.
  virtual void OnTextTip(int column, int row, short& multiLine, int& tipWidth, std::string& tipText, bool& showTip);
  // -602: a key goes down (virtual key, SPR_SHIFT | SPR_CTRL | SPR_ALT);
  // setting the key to 0 swallows it.
  virtual void OnSheetKeyDown(short& keyCode, short shift);
  // -603: a character is typed; setting it to 0 discards it.
  virtual void OnSheetKeyPress(short& character);

  // The smallest size at which the control still shows its column headings
  // and a row (with room for both scroll bars); a form keeps its grids so large.
  CSize GetLeastSize() const;

  // ---- for tests and benchmarks: what the control holds and has asked for
  // The rows fetched so far (a row counts once until the next refresh).
  int GetFetchedRowCount() const;
  // The rows shown now (first and last data row; 0, -1 without rows).
  void GetShownRows(int& first, int& last) const;
  // Scrolls so that the data row is the top row shown.
  void ScrollToRow(int row);
  // Where a cell is drawn now, in the control's client coordinates.
  CRect GetCellRect(int column, int row) const;
};

// The control's widget for a dialog's SPR32X30_SpreadSheet control (made
// with the column count of the template's text, 1 when that is no number).
QWidget* TvxCreateSpreadWidget(QWidget* parent, int columns);

// A menu, an accelerator or a tool-bar button runs a command while the focus
// stays in the sheet, and closing a window takes no focus at all: so that
// what the user typed or chose in the active cell is not lost, the sheet
// with the keyboard focus (inside `within`, when given) leaves the cell as a
// focus change would (edit mode off, change, leave cell toward no cell).
// Commands the sheet's window handles itself (command 0: none, a close) find
// the cell as it is. False when the leave-cell handler kept the cell (the
// command or the close must not go on).
bool TvxFinishFocusedSheetInput(const CWnd* within, UINT command);
