/*
 * Draws and runs a grid of cells on a plain Qt widget and reports the user's actions to a window
 * object through virtual handlers. The program reads and writes it by numbered properties that act
 * on an access cell or block, kept apart from the active cell. Rows are asked for when they are
 * painted or copied, so that the handler can fill them in. Keys and clicks lead to moves; a move
 * ends the edit, asks the leave handlers and then changes the active cell. A handler may close the
 * window, hence the checks after such calls.
 */
#include "platform/ui/spread_sheet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/ui/clipboard_formats.h"
#include "platform/ui/event_bridge.h"
#include "platform/ui/handler_guard.h"

TVX_IMPLEMENT_DYNAMIC(CSpreadSheet, CWnd)

namespace {

using Items = std::shared_ptr<const std::vector<std::string>>;

// The attributes a cell takes from itself, else its column, else the sheet.
struct Props {
  // An empty optional means that this level has no say and the next one is asked. The sheet's own
  // Props gets a value in each field in the constructor, and WriteProp resets only cells and
  // columns, so the last level can be read unchecked.
  std::optional<int> type;
  std::optional<int> setting;
  std::optional<bool> lock;
  std::optional<COLORREF> back;
  std::optional<COLORREF> fore;
  // The list is shared and constant, so one copy serves a whole column; new items replace the
  // pointer, not the contents.
  std::optional<Items> items;
};

// Made only when something is written to the cell, so an untouched cell takes no room. A listIndex
// of -1 means that no item has been chosen.
struct Cell {
  Props props;
  std::string text;
  int listIndex = -1;
};

// A negative col or row spans all columns or rows; a negative col2 or row2 reaches to the last
// one. A click on the heading of column 4 gives {4, -1, 4, -1}, the whole column.
struct Block {
  int col, row, col2, row2;
};

// A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red and the bytes must be picked
// out in this order.
QColor Qc(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Empty parts are kept: "a", tab, tab, "b" gives three items with an empty one in the middle, and
// a trailing tab adds an empty last item. Empty text gives no items at all, not one empty item.
std::vector<std::string> SplitTabs(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t tab = text.find('\t', start);
    out.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return out;
}

// Relies on the numbers of the text types lying side by side; a type numbered between these two
// counts as text and can be typed in.
bool IsTextType(int type) { return type >= SPR_TYPE_EDIT && type <= SPR_TYPE_TEXT_LONG; }

}  // namespace

// The control itself: its cells, the rows it has fetched, the active cell,
// the selection, the in-cell editor and the painting.
class TvxSpreadWidget : public QWidget {
 public:
  // Entry 0 of the per-column arrays belongs to the row headings, hence the one extra entry. The
  // sheet's properties are all filled here because Attr reads them without a test, and LayoutBars
  // comes last since it needs the bars, the widths and the font.
  TvxSpreadWidget(QWidget* parent, int columns) : QWidget(parent), m_maxCols(std::max(1, columns)) {
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle itself, so Qt need not erase first; a part left
    // unpainted there would show old pixels.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    // The bars take no focus, so scrolling with the mouse does not count as leaving the cell being
    // edited.
    for (QScrollBar* bar : {m_vbar, m_hbar}) bar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_vbar, &QScrollBar::valueChanged, TvxGuardedSlot([this](int v) {
                       // Noted before the move, while m_top still holds the old row; the next
                       // paint hands the direction on to the fetch handler.
                       m_fetchDirection = v >= m_top ? SPR_FETCH_DOWN : SPR_FETCH_UP;
                       MoveTopLeft(m_left, std::max(1, v));
                     }));
    QObject::connect(m_hbar, &QScrollBar::valueChanged,
                     TvxGuardedSlot([this](int v) { MoveTopLeft(std::max(1, v), m_top); }));
    m_colWidth.assign(static_cast<size_t>(m_maxCols) + 1, kDefaultWidth);
    m_colWidth[0] = kDefaultHeadingWidth;
    m_cells.resize(static_cast<size_t>(m_maxCols) + 1);
    m_colProps.resize(static_cast<size_t>(m_maxCols) + 1);
    m_sheet.type = SPR_TYPE_EDIT;
    m_sheet.setting = 0;
    m_sheet.lock = false;
    m_sheet.back = 0xFFFFFF;
    m_sheet.fore = 0x000000;
    m_sheet.items = std::make_shared<const std::vector<std::string>>();
    m_font = QApplication::font();
    LayoutBars();
  }

  // Null when no such window object stands behind the widget; callers then go on without a
  // listener.
  CSpreadSheet* Sink() const { return dynamic_cast<CSpreadSheet*>(CWnd::FromWidget(this)); }

  // ---- properties
  long GetLong(int id) const;
  void SetLong(int id, long value);
  double GetDouble(int id) const;
  void SetDouble(int id, double value);
  std::string GetText(int id) const;
  void SetText(int id, const std::string& value);

  // A negative column sets every width, that of the row headings included. Widths count average
  // characters, and a negative width becomes 0.
  void SetColWidth(int col, double width) {
    ForColumns(
        col, [&](int c) { m_colWidth[static_cast<size_t>(c)] = std::max(0.0, width); }, true);
    LayoutBars();
    update();
  }
  double GetColWidth(int col) const { return ValidCol(col, true) ? m_colWidth[static_cast<size_t>(col)] : 0; }
  void SetRowHeight(int row, double height) {
    // A negative row sets the height of the rows that have none of their own. Heights are in
    // points, and a value of 0 or less makes RowPx use the font's height.
    if (row < 0)
      m_defaultRowHeight = height;
    else
      m_rowHeight[row] = height;
    LayoutBars();
    update();
  }

  void ChooseListItem(int col, int row, int item);
  // Counts the marks, so after a refresh it starts again from 0 while the cells' texts are still
  // there.
  int FetchedRowCount() const { return static_cast<int>(std::count(m_loaded.begin(), m_loaded.end(), 1)); }
  // An empty sheet gives 0 and -1, so a loop from first to last does not run.
  void ShownRows(int& first, int& last) const {
    first = m_rowCount > 0 ? m_top : 0;
    last = m_rowCount > 0 ? LastShownRow() : -1;
  }
  // The bar's signal does the actual move. The bar also limits the row to its own range: with 100
  // rows and 10 fully shown, the top row stops at 91.
  void ScrollToRow(int row) { m_vbar->setValue(std::clamp(row, 1, std::max(1, m_rowCount))); }
  QRect ShownCellRect(int col, int row) const { return CellRect(col, row); }
  // The smallest size that shows the headings, one cell and both bars.
  QSize LeastSize() const {
    const int ext = m_vbar->sizeHint().width();
    return {ColPx(0) + ColPx(1) + ext, RowPx(0) + RowPx(1) + ext};
  }
  int TopRow() const { return m_top; }
  // The new first column and row shown, then the top-left-change event.
  void MoveTopLeft(int left, int top) {
    const int oldLeft = m_left, oldTop = m_top;
    m_left = left;
    m_top = top;
    update();
    // The event comes only for a real move, and after the members are set, so the handler reads
    // the new position.
    if (oldLeft == left && oldTop == top) return;
    if (CSpreadSheet* s = Sink()) s->OnTopLeftChange(oldLeft, oldTop, left, top);
  }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override { LayoutBars(); }
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override {
    // A notch is 120 units, so a delta of 240 is two notches and scrolls six rows up.
    const int notches = e->angleDelta().y() / 120;
    m_vbar->setValue(m_vbar->value() - 3 * notches);
  }
  bool event(QEvent* e) override;
  bool HandleEvent(QEvent* e);
  // The focus leaving the sheet while a cell is being edited (Tab past the
  // last cell, Shift+Tab before the first, or a click on another control)
  // stores the cell as a move would, so that typed text is not lost; a
  // refused value keeps the focus in the sheet.
  bool focusNextPrevChild(bool next) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool LeaveCellForFocus();

 public:
  // The active cell holds what the user typed or chose and has not left yet.
  bool HasCellInput() const { return m_editing || m_cellChanged; }
  // Leaves the active cell as a focus change does; false when it was kept.
  bool FinishCellInput();

 protected:
 private:
  static constexpr double kDefaultWidth = 9.0;
  static constexpr double kDefaultHeadingWidth = 4.0;

  // ---- geometry
  int CharWidth() const { return std::max(1, QFontMetrics(m_font).averageCharWidth()); }
  // The 6 pixels are the text margins, 3 on each side. Nine characters of 7 pixels give 9 * 7 + 6
  // = 69.
  int ColPx(int c) const { return static_cast<int>(std::lround(m_colWidth[static_cast<size_t>(c)] * CharWidth())) + 6; }
  // A point is 1/72 inch: 12 points at 96 dots per inch make 16 pixels. At least 4 pixels remain,
  // so a very low row can still be hit with the mouse.
  int RowPx(int r) const {
    auto it = m_rowHeight.find(r);
    double points = it != m_rowHeight.end() ? it->second : m_defaultRowHeight;
    if (points <= 0) return QFontMetrics(m_font).height() + 6;
    return std::max(4, static_cast<int>(std::lround(points * logicalDpiY() / 72.0)));
  }
  // Asks isHidden, not isVisible: before the sheet itself is shown its bars are not visible
  // either, and their room would be left out of the sum.
  int DataWidth() const { return width() - (!m_vbar->isHidden() ? m_vbar->width() : 0); }
  int DataHeight() const { return height() - (!m_hbar->isHidden() ? m_hbar->height() : 0); }
  // Counts a row that is cut by the lower edge as shown, so it is fetched and painted too. With no
  // rows the result is 0.
  int LastShownRow() const {
    int y = RowPx(0), r = m_top;
    while (r <= m_rowCount && y < DataHeight()) y += RowPx(r++);
    return std::min(r - 1, m_rowCount);
  }
  // Leaves out a row cut by the edge. The answer is at least 1, so Page Down and the bar's page
  // step move on even in a window lower than one row.
  int FullyShownRows() const {
    int y = RowPx(0), r = m_top, n = 0;
    while (r <= m_rowCount && y + RowPx(r) <= DataHeight()) {
      y += RowPx(r++);
      ++n;
    }
    return std::max(1, n);
  }
  void LayoutBars() {
    const int ext = m_vbar->sizeHint().width();
    int total = ColPx(0);
    for (int c = 1; c <= m_maxCols; ++c) total += ColPx(c);
    // The horizontal bar is settled first, because it takes height from the data area and so
    // decides how many rows fit and whether the vertical bar is needed.
    m_hbar->setVisible(total > width());
    m_vbar->setVisible(m_rowCount > FullyShownRows());
    const int right = !m_vbar->isHidden() ? ext : 0, bottom = !m_hbar->isHidden() ? ext : 0;
    m_vbar->setGeometry(width() - ext, 0, ext, height() - bottom);
    m_hbar->setGeometry(0, height() - ext, width() - right, ext);
    // The last top row is the one that brings the final row fully into view: 100 rows with 10
    // shown give 1 to 91. Narrowing the range can change the bar's value, which then scrolls the
    // sheet through the bar's signal.
    m_vbar->setRange(1, std::max(1, m_rowCount - FullyShownRows() + 1));
    m_vbar->setPageStep(FullyShownRows());
    // This bar counts columns, not pixels; its value is the first column shown.
    m_hbar->setRange(1, m_maxCols);
  }
  bool HitCell(QPoint p, int& col, int& row) const;
  // Works on the open-ended blocks as they are stored: {-1, 3, -1, 3} holds for any column of row
  // 3, because a negative first column skips the column test.
  bool InBlock(int c, int r) const {
    for (const Block& b : m_blocks) {
      const int c2 = b.col2 < 0 ? m_maxCols : b.col2, r2 = b.row2 < 0 ? m_rowCount : b.row2;
      if ((b.col < 0 || (c >= b.col && c <= c2)) && (b.row < 0 || (r >= b.row && r <= r2))) return true;
    }
    return false;
  }
  QRect CellRect(int col, int row) const;
  void EnsureVisible(int col, int row);

  // ---- cells
  bool ValidCol(int c, bool heading) const { return c >= (heading ? 0 : 1) && c <= m_maxCols; }
  // Null means that the cell was never written, and looking does not create it. Headings are found
  // as well; a row out of range is simply not in the map.
  Cell* FindCell(int c, int r) {
    if (!ValidCol(c, true)) return nullptr;
    auto& column = m_cells[static_cast<size_t>(c)];
    auto it = column.find(r);
    return it == column.end() ? nullptr : &it->second;
  }
  const Cell* FindCell(int c, int r) const { return const_cast<TvxSpreadWidget*>(this)->FindCell(c, r); }
  // Creates the cell when it is missing. The column is not checked here, so the caller must pass
  // one from 0 to m_maxCols.
  Cell& MakeCell(int c, int r) { return m_cells[static_cast<size_t>(c)][r]; }
  template <class F>
  auto Attr(int c, int r, F get) const {
    // The nearest level with a value wins: the cell, then its column, then the sheet.
    if (const Cell* cell = FindCell(c, r))
      if (auto v = get(cell->props)) return *v;
    if (ValidCol(c, true))
      if (auto v = get(m_colProps[static_cast<size_t>(c)])) return *v;
    return *get(m_sheet);
  }
  int TypeOf(int c, int r) const {
    return Attr(c, r, [](const Props& p) { return p.type; });
  }
  int SettingOf(int c, int r) const {
    return Attr(c, r, [](const Props& p) { return p.setting; });
  }
  bool LockOf(int c, int r) const {
    return Attr(c, r, [](const Props& p) { return p.lock; });
  }
  COLORREF BackOf(int c, int r) const {
    return Attr(c, r, [](const Props& p) { return p.back; });
  }
  COLORREF ForeOf(int c, int r) const {
    return Attr(c, r, [](const Props& p) { return p.fore; });
  }
  // The list is kept alive by the Props that holds it, so the reference lasts until those items
  // are replaced.
  const std::vector<std::string>& ItemsOf(int c, int r) const {
    return *Attr(c, r, [](const Props& p) { return p.items; });
  }
  bool ListEditable(int c, int r) const { return (SettingOf(c, r) & SPR_LIST_SETTING_EDITABLE) != 0; }
  // The row test matters because the active row stays at 1 even when the sheet has no rows. A list
  // cell can be typed in only if its setting says so; otherwise its items are chosen.
  bool Editable(int c, int r) const {
    if (c < 1 || r < 1 || r > m_rowCount || LockOf(c, r)) return false;
    const int t = TypeOf(c, r);
    return IsTextType(t) || (t == SPR_TYPE_LIST && ListEditable(c, r));
  }
  std::string CellText(int c, int r) const {
    // While the cell is edited the typed text stands before the stored one, so the program's reads
    // and a copy see what the user sees.
    if (m_editing && c == m_activeCol && r == m_activeRow) return m_editText.toStdString();
    const Cell* cell = FindCell(c, r);
    return cell ? cell->text : std::string();
  }

  // Writes an attribute to the access cell or block, by the numbering rules.
  template <class T>
  void WriteProp(std::optional<T> Props::*member, T value);
  // A fetch runs inside paintEvent, and its handler writes cells; asking for a repaint at each
  // write would lead from one paint straight to the next.
  void Repaint() {
    if (!m_fetching) update();
  }
  template <class F>
  void ForCells(F f);
  template <class F>
  void ForColumns(int col, F f, bool heading) {
    if (col < 0) {
      for (int c = heading ? 0 : 1; c <= m_maxCols; ++c) f(c);
    } else if (ValidCol(col, heading)) {
      f(col);
    }
  }
  void SetRowCount(int count);
  void SetMaxCols(int count);

  // ---- fetching
  void Fetch(int first, int last, short direction);
  void FetchShown() { Fetch(m_top, LastShownRow(), m_fetchDirection); }

  // ---- moving and editing
  // Leaves the active cell (the leave-cell event, unless `told` says it was
  // fired already) and makes (col, row) active.
  bool MoveActive(int col, int row, bool told = false);
  void StartEdit(const QString& text);
  void EndEdit();
  void CancelEdit();
  void TypeText(const QString& text);
  void EditKey(QKeyEvent* e);
  bool EditClipboardKey(QKeyEvent* e);
  void SelectBlock(Block b, bool add);
  void CopyToClipboard();
  void OpenList();
  void Advance(bool next);
  // Enter or Down on the last row.
  void LeaveLastRow();
  // Tab or Shift+Tab: the next or previous cell along the rows.
  void TabToCell(bool forward);

  int m_maxCols;
  int m_rowCount = 0;
  std::vector<char> m_loaded;                          // per data row (index row - 1)
  std::vector<std::unordered_map<int, Cell>> m_cells;  // per column, by row
  std::vector<Props> m_colProps;
  Props m_sheet;
  std::vector<double> m_colWidth;
  std::map<int, double> m_rowHeight;
  double m_defaultRowHeight = 0;  // 0: from the font
  QFont m_font;
  // Numbers that SetLong has no case for are kept as given, so that GetLong can hand them back.
  std::map<int, long> m_misc;

  // The access cell and its far corner, which the numbered properties work on. They are separate
  // from the active cell, and the far corner counts only in block mode.
  int m_col = 1, m_row = 1, m_col2 = -1, m_row2 = -1;
  bool m_blockMode = false;
  bool m_fetchGate = false;
  long m_decimal = ',';
  int m_listItemIndex = 0;

  // Counted from 1 and kept at 1 even in an empty sheet, so code that uses the active cell must
  // still test the row against m_rowCount.
  int m_activeCol = 1, m_activeRow = 1;
  // The last block is the one that the keyboard extends and that a copy takes.
  std::vector<Block> m_blocks;
  // An edit has changed some cell since the active row was entered; the leave-row event passes it
  // on.
  bool m_rowDirty = false;
  // The active cell's text was changed since it became active.
  bool m_cellChanged = false;

  bool m_editing = false;
  // Something was typed in this edit. Without it EndEdit stores nothing and fires no change event.
  bool m_editChanged = false;
  QString m_editText;
  // Positions in m_editText. The selected text lies between the two; equal values mean no
  // selection.
  int m_caret = 0, m_anchor = 0;

  int m_top = 1, m_left = 1;
  short m_fetchDirection = 0;
  // Keeps a handler that leads to another fetch from starting one inside the first.
  bool m_fetching = false;
  bool m_dragging = false;
  // The fixed corner of a selection, set by a mouse press and also used when Shift and the arrow
  // keys extend it.
  int m_dragCol = 0, m_dragRow = 0;
  QScrollBar* m_vbar;
  QScrollBar* m_hbar;
};

// ---------------------------------------------------------------- properties

template <class T>
void TvxSpreadWidget::WriteProp(std::optional<T> Props::*member, T value) {
  // A column's value holds for every row of it: the cells' own values go.
  auto column = [&](int c) {
    m_colProps[static_cast<size_t>(c)].*member = value;
    for (auto& entry : m_cells[static_cast<size_t>(c)]) (entry.second.props.*member).reset();
  };
  const int c1 = m_col, r1 = m_row;
  const int c2 = m_blockMode ? m_col2 : m_col, r2 = m_blockMode ? m_row2 : m_row;
  // A block from row 1 to row -1 is taken as whole columns, so the value also holds for rows added
  // later. A block from row 3 to -1 is written into the cells from row 3 to the present last row.
  const bool allRows = r1 < 0 || (m_blockMode && r1 <= 1 && r2 < 0);
  const bool allCols = c1 < 0 || (m_blockMode && c1 <= 1 && c2 < 0);
  // Starts at 1, so the row headings keep their attributes; with the access column at 0 alone the
  // loops do not run.
  const int cFrom = std::max(1, c1), cTo = (c1 < 0 || c2 < 0) ? m_maxCols : std::min(std::max(c1, c2), m_maxCols);
  if (allRows) {
    if (allCols) {
      m_sheet.*member = value;
      // The columns' and cells' own values must go, or they would still come before the new one
      // for the sheet.
      for (auto& props : m_colProps) (props.*member).reset();
      for (auto& col : m_cells)
        for (auto& entry : col) (entry.second.props.*member).reset();
      return;
    }
    for (int c = cFrom; c <= cTo; ++c) column(c);
    return;
  }
  const int rTo = r2 < 0 ? m_rowCount : std::max(r1, r2);
  for (int c = cFrom; c <= cTo; ++c)
    for (int r = std::max(1, r1); r <= rTo; ++r) MakeCell(c, r).props.*member = value;
}

// Calls f(column, row) for every cell of the access cell or block (headings included).
template <class F>
void TvxSpreadWidget::ForCells(F f) {
  // Unlike WriteProp this reaches the headings when row 0 or column 0 is named, which is how
  // heading texts are set. A negative access row or column starts at 1 and so leaves them out.
  const int c2 = m_blockMode ? m_col2 : m_col, r2 = m_blockMode ? m_row2 : m_row;
  const int cFrom = m_col < 0 ? 1 : m_col, cTo = (m_col < 0 || c2 < 0) ? m_maxCols : std::max(m_col, c2);
  const int rFrom = m_row < 0 ? 1 : m_row, rTo = (m_row < 0 || r2 < 0) ? m_rowCount : std::max(m_row, r2);
  for (int c = std::max(0, cFrom); c <= std::min(cTo, m_maxCols); ++c)
    for (int r = std::max(0, rFrom); r <= rTo; ++r) f(c, r);
}

// Cell properties are read from the access cell alone, in block mode too. A number never set gives
// 0.
long TvxSpreadWidget::GetLong(int id) const {
  const int c = m_col, r = m_row;
  switch (id) {
    case SPR_ACTIVE_COL: return m_activeCol;
    case SPR_ACTIVE_ROW: return m_activeRow;
    case SPR_BLOCK_MODE: return m_blockMode;
    case SPR_CELL_TYPE: return TypeOf(c, r);
    case SPR_COL: return m_col;
    case SPR_COL2: return m_col2;
    case SPR_ROW: return m_row;
    case SPR_ROW2: return m_row2;
    case SPR_FETCH_GATE: return m_fetchGate;
    case SPR_DECIMAL_CHAR: return m_decimal;
    case SPR_BLOCK_SELECTED: return !m_blocks.empty();
    case SPR_LOCK: return LockOf(c, r);
    case SPR_MAX_COLS: return m_maxCols;
    case SPR_TOP_ROW: return m_top;
    case SPR_SEL_BLOCK_COUNT: return static_cast<long>(m_blocks.size());
    case SPR_EDIT_SEL_LENGTH: return m_editing ? std::abs(m_caret - m_anchor) : 0;
    case SPR_EDIT_SEL_START: return m_editing ? std::min(m_caret, m_anchor) : 0;
    case SPR_LIST_COUNT: return static_cast<long>(ItemsOf(c, r).size());
    case SPR_LIST_INDEX: {
      const Cell* cell = FindCell(c, r);
      return cell ? cell->listIndex : -1;
    }
    case SPR_LIST_EDITABLE: return TypeOf(c, r) == SPR_TYPE_LIST && ListEditable(c, r);
    case SPR_TYPE_SETTING: return SettingOf(c, r);
    case SPR_ROW_COUNT: return m_rowCount;
    case SPR_FONT_BOLD: return m_font.bold();
    case SPR_FONT_ITALIC: return m_font.italic();
    case SPR_FONT_STRIKE: return m_font.strikeOut();
    case SPR_FONT_UNDERLINE: return m_font.underline();
    case SPR_BACK_COLOR: return static_cast<long>(BackOf(c, r));
    case SPR_FORE_COLOR: return static_cast<long>(ForeOf(c, r));
    default: {
      auto it = m_misc.find(id);
      return it == m_misc.end() ? 0 : it->second;
    }
  }
}

// Cases that change the picture break out to the repaint at the end. Those that just set the
// access position return at once, so a program that walks over many cells does not ask for a
// repaint at each step.
void TvxSpreadWidget::SetLong(int id, long value) {
  const int v = static_cast<int>(value);
  switch (id) {
    case SPR_ACTION:
      switch (v) {
        case SPR_ACTION_ACTIVE_CELL:
          if (m_col >= 1 && m_col <= m_maxCols && m_row >= 1) {
            // The edit is ended while the old cell is still active, so its text is stored there. A
            // move by the program fires no leave-cell, leave-row or enter-row event.
            if (m_editing) EndEdit();
            m_activeCol = m_col;
            m_activeRow = m_row;
            m_cellChanged = false;
            EnsureVisible(m_activeCol, m_activeRow);
          }
          break;
        case SPR_ACTION_SELECT_BLOCK: {
          // A far corner before the near one is pulled up to it, so a block does not run
          // backwards: column 4 with far column 2 gives 4 to 4. The value -1 is kept, as it means
          // up to the end.
          Block b{m_col, m_row, m_col2 < m_col && m_col2 != -1 ? m_col : m_col2,
                  m_row2 < m_row && m_row2 != -1 ? m_row : m_row2};
          m_blocks = {b};
          break;
        }
        case SPR_ACTION_DESELECT: m_blocks.clear(); break;
        case SPR_ACTION_CLIPBOARD_COPY: CopyToClipboard(); break;
        // Only the marks are cleared; the old texts stay on show until the next paint asks the
        // handler for the rows again.
        case SPR_ACTION_REFRESH: std::fill(m_loaded.begin(), m_loaded.end(), 0); break;
        default: break;
      }
      Repaint();
      return;
    case SPR_ACTIVE_ROW:
      if (v >= 1) {
        if (m_editing) EndEdit();
        m_activeRow = v;
        m_cellChanged = false;
        EnsureVisible(m_activeCol, m_activeRow);
        update();
      }
      return;
    case SPR_BLOCK_MODE: m_blockMode = v != 0; return;
    case SPR_CELL_TYPE:
      WriteProp(&Props::type, v);
      WriteProp(&Props::setting, 0);  // a change of type resets the type's setting
      break;
    case SPR_COL: m_col = v; return;
    case SPR_COL2: m_col2 = v; return;
    case SPR_ROW: m_row = v; return;
    case SPR_ROW2: m_row2 = v; return;
    case SPR_FETCH_GATE: m_fetchGate = v != 0; return;
    case SPR_DECIMAL_CHAR: m_decimal = value; return;
    case SPR_LOCK: WriteProp(&Props::lock, v != 0); break;
    case SPR_MAX_COLS:
      SetMaxCols(v);
      LayoutBars();
      break;
    case SPR_TOP_ROW: ScrollToRow(v); return;
    case SPR_SEL_BLOCK_INDEX:
      // Copies the chosen block into the access position, where the program reads its corners; an
      // index out of range leaves the position as it was.
      if (v >= 0 && v < static_cast<int>(m_blocks.size())) {
        const Block& b = m_blocks[static_cast<size_t>(v)];
        m_col = b.col;
        m_row = b.row;
        m_col2 = b.col2;
        m_row2 = b.row2;
      }
      return;
    case SPR_LOCK_CHANGED: break;
    case SPR_LIST_INDEX:
      ForCells([&](int c, int r) {
        if (c < 1 || r < 1) return;
        Cell& cell = MakeCell(c, r);
        const auto& items = ItemsOf(c, r);
        // An index outside the list clears the choice but leaves the cell's text. A valid one
        // writes the item's text as well, so text and index agree.
        cell.listIndex = (v >= 0 && v < static_cast<int>(items.size())) ? v : -1;
        if (cell.listIndex >= 0) cell.text = items[static_cast<size_t>(v)];
      });
      break;
    case SPR_LIST_ITEM_INDEX: m_listItemIndex = v; return;
    case SPR_TYPE_SETTING: WriteProp(&Props::setting, v); break;
    case SPR_ROW_COUNT:
      SetRowCount(v);
      LayoutBars();
      break;
    case SPR_FONT_BOLD:
      m_font.setBold(v != 0);
      // Bold type can be wider, and widths are counted in characters, so the bars must be worked
      // out again.
      LayoutBars();
      break;
    case SPR_FONT_ITALIC: m_font.setItalic(v != 0); break;
    case SPR_FONT_STRIKE: m_font.setStrikeOut(v != 0); break;
    case SPR_FONT_UNDERLINE: m_font.setUnderline(v != 0); break;
    case SPR_BACK_COLOR: WriteProp(&Props::back, static_cast<COLORREF>(value)); break;
    case SPR_FORE_COLOR: WriteProp(&Props::fore, static_cast<COLORREF>(value)); break;
    default: m_misc[id] = value; return;
  }
  Repaint();
}

double TvxSpreadWidget::GetDouble(int id) const {
  if (id == SPR_FONT_SIZE) return m_font.pointSizeF();
  return static_cast<double>(GetLong(id));
}

void TvxSpreadWidget::SetDouble(int id, double value) {
  if (id == SPR_FONT_SIZE) {
    if (value > 0) m_font.setPointSizeF(value);
    LayoutBars();
    update();
    return;
  }
  // Other numbers go through the whole-number path, with halves rounded away from zero: 2.5 is
  // stored as 3.
  SetLong(id, static_cast<long>(std::lround(value)));
}

std::string TvxSpreadWidget::GetText(int id) const {
  switch (id) {
    case SPR_TEXT: return CellText(m_col, m_row);
    case SPR_FONT_NAME: return m_font.family().toStdString();
    case SPR_LIST_ITEM_TEXT: {
      const auto& items = ItemsOf(m_col, m_row);
      return (m_listItemIndex >= 0 && m_listItemIndex < static_cast<int>(items.size()))
                 ? items[static_cast<size_t>(m_listItemIndex)]
                 : std::string();
    }
    default: return std::to_string(GetLong(id));
  }
}

void TvxSpreadWidget::SetText(int id, const std::string& value) {
  switch (id) {
    case SPR_TEXT:
      ForCells([&](int c, int r) {
        // Painting shows the edit text, so the program's new text must replace that as well as the
        // stored one, with the caret put at its end.
        if (m_editing && c == m_activeCol && r == m_activeRow) {
          m_editText = QString::fromStdString(value);
          m_caret = m_anchor = static_cast<int>(m_editText.size());
        }
        if (value.empty()) {
          // Clearing does not create cells, so blanking a large block of untouched cells takes no
          // memory.
          if (Cell* cell = FindCell(c, r)) cell->text.clear();
        } else {
          MakeCell(c, r).text = value;
        }
      });
      break;
    case SPR_FONT_NAME:
      m_font.setFamily(QString::fromStdString(value));
      LayoutBars();
      break;
    case SPR_LIST_ITEMS: {
      auto items = std::make_shared<const std::vector<std::string>>(SplitTabs(value));
      WriteProp(&Props::items, Items(items));
      break;
    }
    // Numbers may be given as text; text that does not begin with a number counts as 0.
    default: SetLong(id, std::atol(value.c_str())); return;
  }
  Repaint();
}

// Rows cut off lose their cells and marks, so if the count grows again they come back empty and
// are fetched anew. Row 0 stays, and with it the column headings.
void TvxSpreadWidget::SetRowCount(int count) {
  m_rowCount = std::max(0, count);
  m_loaded.resize(static_cast<size_t>(m_rowCount), 0);
  for (auto& column : m_cells)
    for (auto it = column.begin(); it != column.end();) it = it->first > m_rowCount ? column.erase(it) : std::next(it);
  // Both positions stay at 1 or above, also when the count is 0, because the geometry starts
  // counting from them.
  if (m_activeRow > std::max(1, m_rowCount)) m_activeRow = std::max(1, m_rowCount);
  if (m_top > std::max(1, m_rowCount)) m_top = std::max(1, m_rowCount);
}

// The three per-column arrays must change size together, since a single column check guards the
// access to them all.
void TvxSpreadWidget::SetMaxCols(int count) {
  m_maxCols = std::max(1, count);
  m_colWidth.resize(static_cast<size_t>(m_maxCols) + 1, kDefaultWidth);
  m_cells.resize(static_cast<size_t>(m_maxCols) + 1);
  m_colProps.resize(static_cast<size_t>(m_maxCols) + 1);
  m_activeCol = std::min(m_activeCol, m_maxCols);
}

// ---------------------------------------------------------------- fetching

void TvxSpreadWidget::Fetch(int first, int last, short direction) {
  CSpreadSheet* sink = Sink();
  if (!sink || m_fetching) return;
  m_fetching = true;
  first = std::max(first, 1);
  last = std::min(last, m_rowCount);
  int r = first;
  while (r <= last) {
    if (m_loaded[static_cast<size_t>(r - 1)]) {
      ++r;
      continue;
    }
    int end = r;
    while (end + 1 <= last && !m_loaded[static_cast<size_t>(end)]) ++end;
    int loaded = 0;
    bool atTop = false, atBottom = false;
    sink->OnFetchRows(r, end - r + 1, loaded, direction, atTop, atBottom);
    if (!CWnd::FromWidget(this)) break;  // the handler closed the window
    // Only the rows the handler says it delivered are marked; the others are asked for again at
    // the next paint. The row count is read afresh, as the handler may have changed it.
    const int upTo = std::min(r + std::max(0, loaded), m_rowCount + 1);
    for (int k = r; k < upTo; ++k) m_loaded[static_cast<size_t>(k - 1)] = 1;
    r = end + 1;
  }
  m_fetching = false;
}

// ---------------------------------------------------------------- geometry

bool TvxSpreadWidget::HitCell(QPoint p, int& col, int& row) const {
  // The strips beside and below the data belong to the bars and hit no cell.
  if (p.x() >= DataWidth() || p.y() >= DataHeight()) return false;
  int x = ColPx(0);
  col = 0;
  if (p.x() >= x) {
    // Walks from the first shown column. With headings of 40 pixels, columns of 60 and column 3
    // leftmost, x = 110 passes column 3, which ends at 100, and lands in column 4. Column 0 and
    // row 0 stand for the headings.
    for (col = m_left; col <= m_maxCols; ++col) {
      x += ColPx(col);
      if (p.x() < x) break;
    }
    if (col > m_maxCols) return false;
  }
  int y = RowPx(0);
  row = 0;
  if (p.y() >= y) {
    for (row = m_top; row <= m_rowCount; ++row) {
      y += RowPx(row);
      if (p.y() < y) break;
    }
    if (row > m_rowCount) return false;
  }
  return true;
}

// Adds up sizes from the first shown row and column, so the place is right for cells at or after
// those; paintEvent tests for this before it frames the active cell.
QRect TvxSpreadWidget::CellRect(int col, int row) const {
  int x = 0;
  if (col > 0) {
    x = ColPx(0);
    for (int c = m_left; c < col; ++c) x += ColPx(c);
  }
  int y = 0;
  if (row > 0) {
    y = RowPx(0);
    for (int r = m_top; r < row; ++r) y += RowPx(r);
  }
  return QRect(x, y, ColPx(col), RowPx(row));
}

// Scrolls through the bars, so their signals set the position, the fetch direction and the event.
// With top row 1 and 10 rows fully shown, going to row 11 sets the top to 11 - 10 + 1 = 2.
void TvxSpreadWidget::EnsureVisible(int col, int row) {
  if (row >= 1 && row <= m_rowCount) {
    if (row < m_top)
      m_vbar->setValue(row);
    else if (row >= m_top + FullyShownRows())
      m_vbar->setValue(row - FullyShownRows() + 1);
  }
  if (col >= 1 && col < m_left)
    m_hbar->setValue(col);
  else if (col > m_left) {
    int x = ColPx(0);
    for (int c = m_left; c <= col; ++c) x += ColPx(c);
    if (x > DataWidth()) m_hbar->setValue(std::min(col, m_left + 1));
  }
}

// ---------------------------------------------------------------- painting

void TvxSpreadWidget::paintEvent(QPaintEvent*) {
  // Comes before anything is drawn or measured, so the rows delivered now, and a changed row
  // count, are in this same picture.
  FetchShown();
  QPainter p(this);
  p.setFont(m_font);
  const QColor grid(192, 192, 192), headBack = palette().color(QPalette::Button);
  const QColor headText = palette().color(QPalette::ButtonText);
  p.fillRect(rect(), palette().color(QPalette::Window));
  const int lastRow = LastShownRow(), dataW = DataWidth(), dataH = DataHeight();
  // A cell at the edge is drawn at full size; the clip keeps it out of the strips that belong to
  // the bars.
  p.setClipRect(0, 0, dataW, dataH);
  auto inBlock = [&](int c, int r) { return InBlock(c, r); };
  auto drawText = [&](const QRect& cell, const QString& text, Qt::Alignment align) {
    p.drawText(cell.adjusted(3, 1, -3, -1), static_cast<int>(align | Qt::AlignVCenter) | Qt::TextWordWrap, text);
  };
  // A data cell's text wraps only where its row holds the lines; otherwise
  // it keeps to one line, cut with an ellipsis, rather than show parts of two.
  auto drawCellText = [&](const QRect& cell, const QString& text) {
    const QRect inner = cell.adjusted(3, 1, -3, -1);
    const QFontMetrics fm(m_font);
    const int flags = static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    if (fm.boundingRect(inner, flags | Qt::TextWordWrap, text).height() <= inner.height()) {
      p.drawText(inner, flags | Qt::TextWordWrap, text);
      return;
    }
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    p.drawText(inner, flags, fm.elidedText(line, Qt::ElideRight, inner.width()));
  };
  // Headings.
  int x = ColPx(0);
  for (int c = m_left; c <= m_maxCols && x < dataW; ++c) {
    const QRect cell(x, 0, ColPx(c), RowPx(0));
    p.fillRect(cell, headBack);
    p.setPen(headText);
    const Cell* h = FindCell(c, 0);
    // A column without a heading cell gets a letter, and the letters start over after Z: column 27
    // is A again. A heading cell with empty text stays blank.
    drawText(cell, QString::fromStdString(h ? h->text : std::string(1, static_cast<char>('A' + (c - 1) % 26))),
             Qt::AlignHCenter);
    p.setPen(grid);
    // drawRect's outline reaches one pixel past the given width and height, so the rectangle is
    // made smaller to keep the line inside the cell.
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    x += cell.width();
  }
  {
    const QRect corner(0, 0, ColPx(0), RowPx(0));
    p.fillRect(corner, headBack);
    p.setPen(headText);
    if (const Cell* h = FindCell(0, 0)) drawText(corner, QString::fromStdString(h->text), Qt::AlignHCenter);
    p.setPen(grid);
    p.drawRect(corner.adjusted(0, 0, -1, -1));
  }
  int y = RowPx(0);
  for (int r = m_top; r <= lastRow; ++r) {
    const int h = RowPx(r);
    const QRect head(0, y, ColPx(0), h);
    p.fillRect(head, headBack);
    p.setPen(headText);
    const Cell* rh = FindCell(0, r);
    drawText(head, rh && !rh->text.empty() ? QString::fromStdString(rh->text) : QString::number(r), Qt::AlignHCenter);
    p.setPen(grid);
    p.drawRect(head.adjusted(0, 0, -1, -1));
    x = ColPx(0);
    for (int c = m_left; c <= m_maxCols && x < dataW; ++c) {
      const QRect cell(x, y, ColPx(c), h);
      QColor back = Qc(BackOf(c, r));
      // The active cell is left unshaded, so that it stands out within a selection.
      if (inBlock(c, r) && !(c == m_activeCol && r == m_activeRow)) back = back.darker(115);
      p.fillRect(cell, back);
      p.setPen(Qc(ForeOf(c, r)));
      if (m_editing && c == m_activeCol && r == m_activeRow) {
        const QRect inner = cell.adjusted(3, 1, -3, -1);
        const QFontMetrics fm(m_font);
        const int s = std::min(m_caret, m_anchor), e = std::max(m_caret, m_anchor);
        const int x0 = inner.left();
        if (e > s) {
          // The marked stretch is measured by the width of the text before each end: with caret 2
          // and anchor 5 it runs from the width of two characters to that of five.
          const int sx = x0 + fm.horizontalAdvance(m_editText.left(s));
          const int ex = x0 + fm.horizontalAdvance(m_editText.left(e));
          p.fillRect(QRect(sx, inner.top(), ex - sx, inner.height()), palette().color(QPalette::Highlight));
        }
        p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, m_editText);
        const int cx = x0 + fm.horizontalAdvance(m_editText.left(m_caret));
        p.drawLine(cx, inner.top() + 1, cx, inner.bottom() - 1);
      } else {
        const Cell* data = FindCell(c, r);
        if (data && !data->text.empty()) drawCellText(cell, QString::fromStdString(data->text));
      }
      if (TypeOf(c, r) == SPR_TYPE_LIST && c == m_activeCol && r == m_activeRow) {
        // The 12 pixels from the right edge are also what mousePressEvent tests for a click on the
        // arrow; the two must be changed together.
        const QRect arrow(cell.right() - 12, cell.top() + 2, 10, cell.height() - 4);
        p.fillRect(arrow, headBack);
        p.setPen(headText);
        p.drawText(arrow, Qt::AlignCenter, QStringLiteral("\u25BE"));
      }
      p.setPen(grid);
      p.drawRect(cell.adjusted(0, 0, -1, -1));
      x += cell.width();
    }
    y += h;
  }
  // Drawn last, so that the neighbours' grid lines do not cover the frame, and only when the
  // active cell has not been scrolled off.
  if (m_rowCount > 0 && m_activeRow >= m_top && m_activeRow <= lastRow && m_activeCol >= m_left) {
    QPen pen(palette().color(QPalette::Text));
    pen.setWidth(2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(CellRect(m_activeCol, m_activeRow).adjusted(1, 1, -1, -1));
  }
}

// ---------------------------------------------------------------- editing

void TvxSpreadWidget::StartEdit(const QString& text) {
  m_editing = true;
  m_editChanged = false;
  m_editText = text;
  m_caret = m_anchor = static_cast<int>(text.size());
  if (CSpreadSheet* s = Sink()) s->OnEditMode(m_activeCol, m_activeRow, 1, false);
  update();
}

void TvxSpreadWidget::EndEdit() {
  if (!m_editing) return;
  const int c = m_activeCol, r = m_activeRow;
  const bool changed = m_editChanged;
  const std::string text = m_editText.toStdString();
  // Editing ends before the text is stored and the events fire, so a handler that reads the cell
  // gets the stored text, and one that leads back here finds no edit to end. The cell's position
  // was copied above because a handler may move the active cell.
  m_editing = false;
  if (changed) {
    MakeCell(c, r).text = text;
    m_rowDirty = true;
    m_cellChanged = true;
  }
  if (CSpreadSheet* s = Sink()) {
    s->OnEditMode(c, r, 0, changed);
    if (changed) s->OnChange(c, r);
  }
  update();
}

// Drops the typed text by not storing it; the handler hears that the edit ended unchanged, and no
// change event follows.
void TvxSpreadWidget::CancelEdit() {
  if (!m_editing) return;
  m_editing = false;
  if (CSpreadSheet* s = Sink()) s->OnEditMode(m_activeCol, m_activeRow, 0, false);
  update();
}

void TvxSpreadWidget::TypeText(const QString& text) {
  const int s = std::min(m_caret, m_anchor), e = std::max(m_caret, m_anchor);
  // Replaces the selection, or inserts at the caret when there is none. In "hello" with caret 1
  // and anchor 3, typing X gives "hXlo" and puts the caret at 2.
  m_editText = m_editText.left(s) + text + m_editText.mid(e);
  m_caret = m_anchor = s + static_cast<int>(text.size());
  m_editChanged = true;
  update();
}

void TvxSpreadWidget::EditKey(QKeyEvent* e) {
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const int len = static_cast<int>(m_editText.size());
  auto moveTo = [&](int pos) {
    m_caret = std::clamp(pos, 0, len);
    // With Shift held the anchor stays behind, and that is what makes the selection grow.
    if (!shift) m_anchor = m_caret;
  };
  switch (e->key()) {
    case Qt::Key_Left: moveTo(m_caret - 1); break;
    case Qt::Key_Right: moveTo(m_caret + 1); break;
    case Qt::Key_Home: moveTo(0); break;
    case Qt::Key_End: moveTo(len); break;
    case Qt::Key_Backspace:
      // Without a selection, the character before the caret is selected first; typing nothing over
      // it then removes it.
      if (m_caret == m_anchor && m_caret > 0) m_anchor = m_caret - 1;
      TypeText(QString());
      break;
    case Qt::Key_Delete:
      if (m_caret == m_anchor && m_caret < len) m_anchor = m_caret + 1;
      TypeText(QString());
      break;
    default: break;
  }
  update();
}

// The clipboard keys inside the cell being edited act on its text, as in an
// edit field; what is pasted is typed, so the key filter sees each character.
bool TvxSpreadWidget::EditClipboardKey(QKeyEvent* e) {
  // The keypad modifier is masked out, so Insert and Delete on the keypad work like the others.
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = e->key();
  const bool ctrl = mods == Qt::ControlModifier, shift = mods == Qt::ShiftModifier;
  const bool copy = ctrl && (key == Qt::Key_C || key == Qt::Key_Insert);
  const bool cut = (ctrl && key == Qt::Key_X) || (shift && key == Qt::Key_Delete);
  const bool paste = (ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert);
  if (!copy && !cut && !paste) return false;
  const int s = std::min(m_caret, m_anchor), n = std::abs(m_caret - m_anchor);
  // With nothing selected the clipboard keeps its contents, but the key still counts as used and
  // does not go on to the sheet.
  if ((copy || cut) && n > 0) {
    CTvxDataObject data;
    data.SetData(CF_TEXT, m_editText.mid(s, n).toStdString());
    TvxSetClipboardData(data);
    if (cut) TypeText(QString());
  }
  CTvxDataObject data;
  std::string text;
  if (paste && TvxGetClipboardData(data) && data.GetData(CF_TEXT, text)) {
    // One cell takes one line.
    const QString line = QString::fromStdString(text).section(QRegularExpression(QStringLiteral("[\\t\\r\\n]")), 0, 0);
    for (QChar ch : line) {
      short code = static_cast<short>(ch.unicode());
      if (CSpreadSheet* sink = Sink()) {
        // The handler gets the code by reference and can swap the character for another, or set 0
        // to drop it.
        sink->OnSheetKeyPress(code);
        if (!CWnd::FromWidget(this)) return true;
      }
      if (code != 0) TypeText(QString(QChar(static_cast<char16_t>(code))));
    }
  }
  update();
  return true;
}

// Runs through an edit even where the user cannot type, so the handler gets the same edit-mode and
// change events as for typed text. The lock is not looked at here; OpenList and the letter keys
// test it beforehand.
void TvxSpreadWidget::ChooseListItem(int col, int row, int item) {
  const auto& items = ItemsOf(col, row);
  if (item < 0 || item >= static_cast<int>(items.size())) return;
  if (col != m_activeCol || row != m_activeRow) {
    // If the move to the cell is refused, nothing is chosen.
    if (!MoveActive(col, row)) return;
  }
  if (!m_editing) StartEdit(QString::fromStdString(CellText(col, row)));
  m_editText = QString::fromStdString(items[static_cast<size_t>(item)]);
  m_caret = m_anchor = static_cast<int>(m_editText.size());
  // Set by hand, so that EndEdit stores the item; the list index goes in before it, so that the
  // change handler already finds it.
  m_editChanged = true;
  MakeCell(col, row).listIndex = item;
  EndEdit();
}

namespace {

// The items of a list cell dropped down as a combo box drops its list: Escape
// closes it unchanged, as a click outside it does (it is a popup).
class TvxChoicePopup : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QListWidget::keyPressEvent(e);
  }
  // A popup gets the presses outside itself; a list view would leave them to
  // its viewport, which never hears them.
  bool event(QEvent* e) override {
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
        !rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
      close();
      return true;
    }
    return QListWidget::event(e);
  }
};

}  // namespace

void TvxSpreadWidget::OpenList() {
  const int c = m_activeCol, r = m_activeRow;
  // The row test stops a list from opening in an empty sheet, where the active row is still 1.
  if (TypeOf(c, r) != SPR_TYPE_LIST || LockOf(c, r) || r > m_rowCount) return;
  auto* list = new TvxChoicePopup(this);
  list->setWindowFlags(Qt::Popup);
  // The popup deletes itself on closing, whether by a choice, by Escape or by a press outside.
  list->setAttribute(Qt::WA_DeleteOnClose);
  list->setFont(m_font);
  for (const auto& item : ItemsOf(c, r)) list->addItem(QString::fromStdString(item));
  // The cell's item is the current one, also when the program wrote its text.
  const Cell* cell = FindCell(c, r);
  int current = cell ? cell->listIndex : -1;
  const QString shown = QString::fromStdString(CellText(c, r));
  for (int i = 0; current < 0 && i < list->count(); ++i)
    if (list->item(i)->text() == shown) current = i;
  if (current >= 0) list->setCurrentRow(current);
  const QRect at = CellRect(c, r);
  list->move(mapToGlobal(at.bottomLeft()));
  // Rows of 18 pixels and 5 items give 4 + 18 * 6 = 112; with 20 items the sum is 382, so the list
  // stops at 200 and scrolls.
  const int height = std::min(200, 4 + list->sizeHintForRow(0) * (list->count() + 1));
  // As wide as the widest item, with room for the bar when the list scrolls.
  int widest = list->sizeHintForColumn(0);
  for (int i = 0; i < list->count(); ++i)
    widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()) + 8);
  const bool scrolls = height < 4 + list->sizeHintForRow(0) * (list->count() + 1);
  const int bar = scrolls ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
  list->resize(std::max({at.width(), 80, widest + 2 * list->frameWidth() + bar}), height);
  QPointer<TvxSpreadWidget> self(this);
  // A click chooses, as in a combo box's list; Enter too.
  const auto choose = [self, list, c, r](QListWidgetItem* item) {
    // One click can send both the clicked and the activated signal. The first closes the list, and
    // the second then finds it hidden and does nothing.
    if (!list->isVisible()) return;
    const int index = list->row(item);
    list->close();
    // The list is closed before the choice is made, so a handler that opens a window does not meet
    // an open popup. The cell is the one the list was opened for.
    if (self) self->ChooseListItem(c, r, index);
  };
  QObject::connect(list, &QListWidget::itemActivated, list, TvxGuardedSlot(choose));
  QObject::connect(list, &QListWidget::itemClicked, list, TvxGuardedSlot(choose));
  list->show();
  list->setFocus();
}

// ---------------------------------------------------------------- moving

bool TvxSpreadWidget::MoveActive(int col, int row, bool told) {
  // A target outside the sheet is pulled back to its edge. If that is the active cell already, the
  // move counts as done and fires nothing, and a running edit goes on.
  col = std::clamp(col, 1, m_maxCols);
  row = std::clamp(row, 1, std::max(1, m_rowCount));
  if (col == m_activeCol && row == m_activeRow) return true;
  CSpreadSheet* sink = Sink();
  const int oldCol = m_activeCol, oldRow = m_activeRow;
  // The edit ends first, so that the leave-cell handler judges the stored text.
  if (m_editing) EndEdit();
  bool cancel = false;
  if (sink && !told) sink->OnLeaveCell(oldCol, oldRow, col, row, cancel);
  if (!CWnd::FromWidget(this)) return false;
  if (cancel) {
    // Refused: the old cell is made active again, even if the handler moved away, and is opened
    // with the text it now holds for the user to correct.
    m_activeCol = oldCol;
    m_activeRow = oldRow;
    if (Editable(oldCol, oldRow)) StartEdit(QString::fromStdString(CellText(oldCol, oldRow)));
    return false;
  }
  // The leave-cell handler may have moved the active cell itself.
  if (m_activeCol != oldCol || m_activeRow != oldRow) return true;
  if (row != oldRow && sink) {
    bool allData = true;
    // True only if every column of the row being left holds some text.
    for (int c = 1; c <= m_maxCols; ++c) allData = allData && !CellText(c, oldRow).empty();
    sink->OnLeaveRow(oldRow, oldRow == m_rowCount, m_rowDirty, allData, row, row == m_rowCount, cancel);
    // A refusal for the row also keeps the old cell active, but the edit is not opened again.
    if (cancel) return false;
  }
  m_activeCol = col;
  m_activeRow = row;
  // The marks are cleared only once the move has gone through; the one for the row lasts as long
  // as the moves stay within that row.
  m_cellChanged = false;
  EnsureVisible(col, row);
  if (row != oldRow) {
    m_rowDirty = false;
    if (sink) sink->OnEnterRow(row, row == m_rowCount);
  }
  update();
  return true;
}

bool TvxSpreadWidget::focusNextPrevChild(bool next) {
  // Answering true tells Qt that the focus change has been dealt with, so a refused value keeps
  // the focus here.
  if (m_editing && !LeaveCellForFocus()) return true;
  return QWidget::focusNextPrevChild(next);
}

void TvxSpreadWidget::focusOutEvent(QFocusEvent* e) {
  // Not for the sheet's own list, a menu (opened by the mouse or by Alt on
  // the menu bar; the command chosen there finishes the cell first) or a
  // message box it may raise itself. A cell whose list item was chosen is
  // no longer in edit mode but is left the same way.
  const Qt::FocusReason reason = e->reason();
  if (HasCellInput() && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
      reason != Qt::ActiveWindowFocusReason)
    LeaveCellForFocus();
  QWidget::focusOutEvent(e);
}

bool TvxSpreadWidget::LeaveCellForFocus() {
  const int c = m_activeCol, r = m_activeRow;
  EndEdit();
  bool cancel = false;
  // The target -1, -1 tells the handler that the focus goes elsewhere and no other cell becomes
  // active. No leave-row event is sent, and the active cell stays where it is.
  if (CSpreadSheet* sink = Sink()) sink->OnLeaveCell(c, r, -1, -1, cancel);
  if (!CWnd::FromWidget(this)) return false;
  if (cancel) {
    if (Editable(c, r)) StartEdit(QString::fromStdString(CellText(c, r)));
    return false;
  }
  m_cellChanged = false;
  return true;
}

// With nothing typed or chosen no handler is called, and the answer is true.
bool TvxSpreadWidget::FinishCellInput() { return !HasCellInput() || LeaveCellForFocus(); }

void TvxSpreadWidget::Advance(bool next) {
  if (m_editing) EndEdit();
  // True stands for going past the end, false for going before the first row; what follows is left
  // to the handler.
  if (CSpreadSheet* s = Sink()) s->OnAdvance(next);
}

// A cell changed on the last row is left downward, as on any other row: the
// leave-cell handler may add the row below (a grid's new-row line becomes a
// record), which then becomes active. An unchanged cell advances beyond the end.
void TvxSpreadWidget::LeaveLastRow() {
  const int c = m_activeCol, r = m_activeRow;
  if (m_editing) EndEdit();
  CSpreadSheet* sink = Sink();
  if (!m_cellChanged || !sink) {
    Advance(true);
    return;
  }
  bool cancel = false;
  // The handler is told a row that does not exist yet: from row 5 of 5 the target is 6.
  sink->OnLeaveCell(c, r, c, r + 1, cancel);
  if (!CWnd::FromWidget(this)) return;
  if (cancel) {
    if (Editable(c, r)) StartEdit(QString::fromStdString(CellText(c, r)));
    return;
  }
  m_cellChanged = false;
  // Moves on only if the handler did add the row and did not move the active cell itself. The true
  // argument keeps the leave-cell event from firing twice.
  if (m_rowCount > r && m_activeCol == c && m_activeRow == r) MoveActive(c, r + 1, true);
}

// Tab walks the cells row by row, as typing a row of values cell after cell
// wants: each move stores the cell left. A changed last cell is left toward
// the row below (a new-row line becomes a record and Tab goes on into the
// next one); otherwise Tab past the last cell, or Shift+Tab before the
// first, takes the focus on to the form's next or previous control.
void TvxSpreadWidget::TabToCell(bool forward) {
  const int c = m_activeCol, r = m_activeRow, rows = std::max(1, m_rowCount);
  // Tab drops the selection, even if the move is then refused.
  m_blocks.clear();
  if (forward && c < m_maxCols) {
    MoveActive(c + 1, r);
    return;
  }
  if (forward && r < rows) {
    // With three columns, Tab in column 3 of row 2 goes to column 1 of row 3, and Shift+Tab from
    // there goes back.
    MoveActive(1, r + 1);
    return;
  }
  if (!forward && c > 1) {
    MoveActive(c - 1, r);
    return;
  }
  if (!forward && r > 1) {
    MoveActive(m_maxCols, r - 1);
    return;
  }
  if (forward) {
    if (m_editing) EndEdit();
    if (m_cellChanged) {
      CSpreadSheet* sink = Sink();
      bool cancel = false;
      if (sink) sink->OnLeaveCell(c, r, 1, r + 1, cancel);
      if (!CWnd::FromWidget(this)) return;
      if (cancel) {
        if (Editable(c, r)) StartEdit(QString::fromStdString(CellText(c, r)));
        return;
      }
      m_cellChanged = false;
      // The handler has already chosen the next cell, so neither a move nor a change of focus is
      // due.
      if (m_activeCol != c || m_activeRow != r) return;
      if (m_rowCount > r) {
        MoveActive(1, r + 1, true);
        return;
      }
    }
  }
  if (m_editing && !LeaveCellForFocus()) return;
  // Calls Qt's own version, because the override would try to leave the cell once more.
  QWidget::focusNextPrevChild(forward);
}

void TvxSpreadWidget::SelectBlock(Block b, bool add) {
  if (!add) m_blocks.clear();
  m_blocks.push_back(b);
  // The block also becomes the access block, so the handler and the program can read its corners
  // by the properties.
  m_col = b.col;
  m_row = b.row;
  m_col2 = b.col2;
  m_row2 = b.row2;
  update();
  if (CSpreadSheet* s = Sink()) s->OnBlockSelected(b.col, b.row, b.col2, b.row2);
}

void TvxSpreadWidget::CopyToClipboard() {
  // Without a selection the active cell alone is copied; of several blocks only the last one is.
  Block b = m_blocks.empty() ? Block{m_activeCol, m_activeRow, m_activeCol, m_activeRow} : m_blocks.back();
  const int c1 = b.col < 1 ? 1 : b.col, c2 = b.col2 < 0 || b.col < 1 ? m_maxCols : std::min(b.col2, m_maxCols);
  const int r1 = b.row < 1 ? 1 : b.row, r2 = b.row2 < 0 || b.row < 1 ? m_rowCount : std::min(b.row2, m_rowCount);
  if (r1 > r2 || c1 > c2) return;
  // Rows the user has not scrolled to may still be empty, so they are fetched before their texts
  // are read.
  Fetch(r1, r2, 0);
  std::string text;
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      // Tabs go between cells and a line end after each row, the last included: two rows of two
      // cells give "a", tab, "b", CR LF, "c", tab, "d", CR LF. Headings are left out.
      if (c > c1) text += '\t';
      text += CellText(c, r);
    }
    text += "\r\n";
  }
  CTvxDataObject data;
  data.SetData(CF_TEXT, text);
  TvxSetClipboardData(data);
}

// ---------------------------------------------------------------- input

void TvxSpreadWidget::keyPressEvent(QKeyEvent* e) {
  CSpreadSheet* sink = Sink();
  const Qt::KeyboardModifiers mods = e->modifiers();
  short shift = 0;
  if (mods & Qt::ShiftModifier) shift |= SPR_SHIFT;
  if (mods & Qt::ControlModifier) shift |= SPR_CTRL;
  if (mods & Qt::AltModifier) shift |= SPR_ALT;
  // Qt reports Shift+Tab as a key of its own; the handler gets the Tab key with the shift flag
  // instead.
  const UINT vk = e->key() == Qt::Key_Backtab ? VK_TAB : TvxVkFromQtKey(e->key(), (mods & Qt::KeypadModifier) != 0);
  if (vk != 0 && sink) {
    short key = static_cast<short>(vk);
    sink->OnSheetKeyDown(key, shift);
    // The handler can set the key to 0 to keep it from the sheet.
    if (key == 0 || !CWnd::FromWidget(this)) return;
  }
  // Read after the key-down handler, which may have moved the active cell.
  const int c = m_activeCol, r = m_activeRow;
  const bool extend = (mods & Qt::ShiftModifier) != 0;
  auto moveOrExtend = [&](int nc, int nr) {
    // During an edit Shift does not extend the selection; the key moves on as usual and ends the
    // edit.
    if (!extend || m_editing) {
      if (MoveActive(nc, nr)) m_blocks.clear();
      return;
    }
    if (m_blocks.empty()) {
      m_dragCol = c;
      m_dragRow = r;
    }
    nc = std::clamp(nc, 1, m_maxCols);
    nr = std::clamp(nr, 1, std::max(1, m_rowCount));
    const Block& last = m_blocks.empty() ? Block{c, r, c, r} : m_blocks.back();
    // Finds the corner that moves, the one opposite the fixed corner. With the fixed column 5 and
    // a block from 3 to 5 it is 3, so Shift+Left makes the block 2 to 5. The active cell itself
    // stays in place.
    const int ec = last.col2 == m_dragCol && last.col != m_dragCol ? last.col : last.col2;
    const int er = last.row2 == m_dragRow && last.row != m_dragRow ? last.row : last.row2;
    const int tc = std::clamp(ec + (nc - c), 1, m_maxCols), tr = std::clamp(er + (nr - r), 1, std::max(1, m_rowCount));
    SelectBlock({std::min(m_dragCol, tc), std::min(m_dragRow, tr), std::max(m_dragCol, tc), std::max(m_dragRow, tr)},
                false);
  };
  if (m_editing && EditClipboardKey(e)) return;
  switch (e->key()) {
    case Qt::Key_Escape:
      // The edit ends without storing (the key-down handler may have put the
      // stored text back); the cell counts as unchanged again.
      CancelEdit();
      m_cellChanged = false;
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (r >= m_rowCount)
        LeaveLastRow();
      else
        moveOrExtend(c, r + 1);
      return;
    case Qt::Key_Down:
      if ((mods & Qt::AltModifier)) {
        OpenList();
        return;
      }
      if (r >= m_rowCount && !extend)
        LeaveLastRow();
      else
        moveOrExtend(c, r + 1);
      return;
    case Qt::Key_Up:
      if (r <= 1 && !extend)
        Advance(false);
      else
        moveOrExtend(c, r - 1);
      return;
    case Qt::Key_PageDown: moveOrExtend(c, r + FullyShownRows()); return;
    case Qt::Key_PageUp: moveOrExtend(c, r - FullyShownRows()); return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: TabToCell(e->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier)); return;
    case Qt::Key_F4: OpenList(); return;
    case Qt::Key_F2:
      if (!m_editing && Editable(c, r)) StartEdit(QString::fromStdString(CellText(c, r)));
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      if (m_editing) {
        EditKey(e);
      } else {
        const int nc = e->key() == Qt::Key_Left    ? c - 1
                       : e->key() == Qt::Key_Right ? c + 1
                       : e->key() == Qt::Key_Home  ? 1
                                                   : m_maxCols;
        moveOrExtend(nc, r);
      }
      return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      if (!m_editing) {
        if (!Editable(c, r)) return;
        // Opens an empty edit and marks it as changed, so leaving the cell stores the blank while
        // Escape brings the old text back.
        StartEdit(QString());
        m_editChanged = true;
        return;
      }
      EditKey(e);
      return;
    default: break;
  }
  const QString text = e->text();
  // Control characters and combinations with Ctrl or Alt are not typed text.
  if (text.isEmpty() || (mods & (Qt::ControlModifier | Qt::AltModifier)) || text.at(0).unicode() < 0x20) return;
  for (QChar ch : text) {
    short code = static_cast<short>(ch.unicode());
    if (sink) {
      sink->OnSheetKeyPress(code);
      if (!CWnd::FromWidget(this)) return;
    }
    if (code == 0) continue;
    const QString typed(QChar(static_cast<char16_t>(code)));
    // Read again for each character, because the handler before it may have moved the active cell.
    const int ac = m_activeCol, ar = m_activeRow;
    if (TypeOf(ac, ar) == SPR_TYPE_LIST && !ListEditable(ac, ar)) {
      if (ar > m_rowCount || LockOf(ac, ar)) continue;
      // A letter picks the next item that starts with it.
      const auto& items = ItemsOf(ac, ar);
      const Cell* cell = FindCell(ac, ar);
      const int n = static_cast<int>(items.size()), from = cell ? cell->listIndex : -1;
      for (int k = 1; k <= n; ++k) {
        // Starts after the current item and wraps round: with 5 items and item 4 current, the
        // first one tried is (4 + 1 + 5) % 5 = 0. With none chosen, -1 also leads to item 0.
        // Adding n keeps the sum from being negative.
        const int i = (from + k + n) % n;
        if (QString::fromStdString(items[static_cast<size_t>(i)]).startsWith(typed, Qt::CaseInsensitive)) {
          ChooseListItem(ac, ar, i);
          break;
        }
      }
      continue;
    }
    if (!Editable(ac, ar)) continue;
    // Typing on a cell that is not being edited starts from empty text and so replaces what it
    // held.
    if (!m_editing) StartEdit(QString());
    TypeText(typed);
  }
}

void TvxSpreadWidget::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  int c = 0, r = 0;
  if (!HitCell(e->pos(), c, r)) return;
  CSpreadSheet* sink = Sink();
  // A right click asks for the sheet's menu (the right-click event, at the
  // client point of the press); a data cell outside the selection becomes
  // the active cell first, so that the menu's commands act on what was
  // clicked.
  if (e->button() == Qt::RightButton) {
    if (c >= 1 && r >= 1 && !InBlock(c, r) && (c != m_activeCol || r != m_activeRow)) {
      if (!MoveActive(c, r)) return;
      m_blocks.clear();
      update();
    }
    if (sink) sink->OnContextMenu(1, c, r, e->pos().x(), e->pos().y());
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  if (sink) {
    sink->OnClick(c, r);
    if (!CWnd::FromWidget(this)) return;
  }
  const bool add = e->modifiers() & Qt::ControlModifier, extend = e->modifiers() & Qt::ShiftModifier;
  if (r == 0 && c == 0) {
    SelectBlock({-1, -1, -1, -1}, false);
  } else if (c == 0) {
    const Block* last = m_blocks.empty() ? nullptr : &m_blocks.back();
    // A Shift+click extends from the earlier row block: row 2 selected and row 5 clicked gives 2
    // to 5. The old block is then removed, so the new one takes its place, and its row has to be
    // read before that.
    const int from = extend && last && last->col < 0 && last->row > 0 ? last->row : r;
    if (extend && last && !m_blocks.empty()) m_blocks.pop_back();
    SelectBlock({-1, std::min(from, r), -1, std::max(from, r)}, add || extend);
    m_dragRow = r;
  } else if (r == 0) {
    SelectBlock({c, -1, c, -1}, add);
  } else if (m_editing && c == m_activeCol && r == m_activeRow) {
    const QFontMetrics fm(m_font);
    // The 3 pixels are the margin the text is painted with. The caret goes behind the last
    // character that ends at or before the click.
    const int x = e->pos().x() - CellRect(c, r).left() - 3;
    int pos = 0;
    while (pos < m_editText.size() && fm.horizontalAdvance(m_editText.left(pos + 1)) <= x) ++pos;
    m_caret = m_anchor = pos;
    update();
  } else {
    // Taken before the move, because making the cell active may scroll the sheet, and the test for
    // the arrow needs the place that was clicked.
    const QRect cell = CellRect(c, r);
    if (MoveActive(c, r)) {
      m_blocks.clear();
      m_dragging = true;
      m_dragCol = c;
      m_dragRow = r;
      if (TypeOf(c, r) == SPR_TYPE_LIST && e->pos().x() >= cell.right() - 12) OpenList();
    }
    update();
  }
}

void TvxSpreadWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!m_dragging || !(e->buttons() & Qt::LeftButton)) return;
  int c = 0, r = 0;
  if (!HitCell(e->pos(), c, r) || c < 1 || r < 1) return;
  if (c == m_dragCol && r == m_dragRow) {
    // Back on the cell where the drag began there is no block, so a small slip of the mouse
    // selects nothing.
    m_blocks.clear();
  } else {
    m_blocks = {{std::min(c, m_dragCol), std::min(r, m_dragRow), std::max(c, m_dragCol), std::max(r, m_dragRow)}};
  }
  update();
}

void TvxSpreadWidget::mouseReleaseEvent(QMouseEvent*) {
  if (!m_dragging) return;
  m_dragging = false;
  if (m_blocks.empty()) return;
  const Block b = m_blocks.back();
  // While dragging, the blocks change silently; this sends the event once, when the button is let
  // go, and sets the access block.
  SelectBlock(b, false);
}

void TvxSpreadWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  int c = 0, r = 0;
  if (!HitCell(e->pos(), c, r)) return;
  if (CSpreadSheet* s = Sink()) {
    // The handler may destroy the widget itself, so a guarded pointer is tested before any member
    // is used.
    QPointer<TvxSpreadWidget> alive(this);
    s->OnDblClick(c, r);
    if (!alive) return;
  }
  // The first press has normally made this cell active; if that move was refused, the double click
  // must not open an edit in another cell.
  if (c != m_activeCol || r != m_activeRow || m_editing) return;
  if (Editable(c, r))
    StartEdit(QString::fromStdString(CellText(c, r)));
  else if (TypeOf(c, r) == SPR_TYPE_LIST)
    OpenList();
}

// Every event the sheet handles itself runs inside the guard.
bool TvxSpreadWidget::event(QEvent* e) {
  return TvxGuardHandler([&] { return HandleEvent(e); }, true);
}

bool TvxSpreadWidget::HandleEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    int c = 0, r = 0;
    CSpreadSheet* sink = Sink();
    // Where there is no cell the event still counts as handled, so it is not passed on to the
    // parent widget.
    if (!sink || !HitCell(help->pos(), c, r)) return true;
    short multi = 0;
    int width = 0;
    std::string text;
    bool show = false;
    sink->OnTextTip(c, r, multi, width, text, show);
    if (show && !text.empty())
      QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
    else
      QToolTip::hideText();
    return true;
  }
  if (e->type() == QEvent::ShortcutOverride) {
    // The keys the sheet uses itself are not taken by the window's shortcuts.
    auto* key = static_cast<QKeyEvent*>(e);
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) e->accept();
  }
  if (e->type() == QEvent::KeyPress) {
    // Tab and Shift+Tab move between the cells (keyPressEvent), not at once
    // to the next control as Qt's own handling would.
    auto* key = static_cast<QKeyEvent*>(e);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::event(e);
}

// ---------------------------------------------------------------- the window object

namespace {
// Null while no sheet widget stands behind the object; the methods below then do nothing or return
// 0, empty text or an empty rectangle.
TvxSpreadWidget* SheetOf(const CSpreadSheet* sheet) { return dynamic_cast<TvxSpreadWidget*>(sheet->GetWidget()); }
}  // namespace

CSpreadSheet::CSpreadSheet() {
  // The sheet takes every key, Tab included, before the dialog's navigation.
  OnMessage(WM_GETDLGCODE,
            [](WPARAM, LPARAM) -> LRESULT { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; });
}

CSpreadSheet::~CSpreadSheet() = default;

bool CSpreadSheet::CreateSheet(DWORD style, const CRect& rect, CWnd* parent, UINT id, int columns) {
  // The object takes one widget only; a second call changes nothing.
  if (GetWidget()) return false;
  auto* w = new TvxSpreadWidget(parent ? parent->GetWidget() : nullptr, columns);
  w->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  // Attached before it is shown, so that Sink finds the window object when the first paint asks
  // for rows.
  Attach(w, TVX_SPREAD_CLASS, style, static_cast<int>(id));
  SetParent(parent);
  if (style & WS_VISIBLE) w->show();
  return true;
}

QWidget* TvxCreateSpreadWidget(QWidget* parent, int columns) { return new TvxSpreadWidget(parent, columns); }

// False when the focused sheet did not let its cell go, as when the leave-cell handler refuses the
// value. No sheet in focus, nothing typed, or a sheet outside `within` all count as done. With
// `within` null any focused sheet is asked, and command 0 skips the test for the sheet's own
// commands.
bool TvxFinishFocusedSheetInput(const CWnd* within, UINT command) {
  auto* sheet = dynamic_cast<TvxSpreadWidget*>(QApplication::focusWidget());
  if (!sheet || !sheet->HasCellInput()) return true;
  const QWidget* area = within ? within->GetWidget() : nullptr;
  if (within && (!area || !area->isAncestorOf(sheet))) return true;
  // The sheet's own commands (the grid's clipboard and row commands) work
  // on the cell as it stands.
  if (CWnd* owner = CWnd::FromWidget(sheet); command != 0 && owner && owner->HasCommandHandler(command)) return true;
  return sheet->FinishCellInput();
}

long CSpreadSheet::GetLong(int id) const {
  const TvxSpreadWidget* w = SheetOf(this);
  return w ? w->GetLong(id) : 0;
}
void CSpreadSheet::SetLong(int id, long value) {
  if (TvxSpreadWidget* w = SheetOf(this)) w->SetLong(id, value);
}
double CSpreadSheet::GetDouble(int id) const {
  const TvxSpreadWidget* w = SheetOf(this);
  return w ? w->GetDouble(id) : 0;
}
void CSpreadSheet::SetDouble(int id, double value) {
  if (TvxSpreadWidget* w = SheetOf(this)) w->SetDouble(id, value);
}
std::string CSpreadSheet::GetText(int id) const {
  const TvxSpreadWidget* w = SheetOf(this);
  return w ? w->GetText(id) : std::string();
}
void CSpreadSheet::SetText(int id, const std::string& value) {
  if (TvxSpreadWidget* w = SheetOf(this)) w->SetText(id, value);
}
void CSpreadSheet::SetColWidth(int column, double width) {
  if (TvxSpreadWidget* w = SheetOf(this)) w->SetColWidth(column, width);
}
double CSpreadSheet::GetColWidth(int column) const {
  const TvxSpreadWidget* w = SheetOf(this);
  return w ? w->GetColWidth(column) : 0;
}
void CSpreadSheet::SetRowHeight(int row, double height) {
  if (TvxSpreadWidget* w = SheetOf(this)) w->SetRowHeight(row, height);
}
bool CSpreadSheet::FinishCellInput() {
  TvxSpreadWidget* w = SheetOf(this);
  // Without a widget there is no input to finish, so the answer is true.
  return !w || w->FinishCellInput();
}

void CSpreadSheet::ChooseListItem(int column, int row, int item) {
  if (TvxSpreadWidget* w = SheetOf(this)) w->ChooseListItem(column, row, item);
}
int CSpreadSheet::GetFetchedRowCount() const {
  const TvxSpreadWidget* w = SheetOf(this);
  return w ? w->FetchedRowCount() : 0;
}
void CSpreadSheet::GetShownRows(int& first, int& last) const {
  // Set first, so that without a widget the answer is the same as for an empty sheet.
  first = 0;
  last = -1;
  if (const TvxSpreadWidget* w = SheetOf(this)) w->ShownRows(first, last);
}
void CSpreadSheet::ScrollToRow(int row) {
  if (TvxSpreadWidget* w = SheetOf(this)) w->ScrollToRow(row);
}

CSize CSpreadSheet::GetLeastSize() const {
  const TvxSpreadWidget* w = SheetOf(this);
  if (!w) return {};
  const QSize least = w->LeastSize();
  return {least.width(), least.height()};
}

CRect CSpreadSheet::GetCellRect(int column, int row) const {
  const TvxSpreadWidget* w = SheetOf(this);
  if (!w) return {};
  const QRect r = w->ShownCellRect(column, row);
  // QRect::right() is left + width - 1, so the edges are added up here instead: left 40 and width
  // 69 give 109, and the rectangle's Width() is 69 again.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CSpreadSheet::OnAdvance(bool) {}
void CSpreadSheet::OnBlockSelected(int, int, int, int) {}
void CSpreadSheet::OnChange(int, int) {}
void CSpreadSheet::OnClick(int, int) {}
void CSpreadSheet::OnDblClick(int, int) {}
void CSpreadSheet::OnTopLeftChange(int, int, int, int) {}
void CSpreadSheet::OnEditMode(int, int, short, bool) {}
void CSpreadSheet::OnEnterRow(int, int) {}
// Leaves the refusal flag as it came, which is false, so the move goes ahead unless a derived
// sheet says otherwise.
void CSpreadSheet::OnLeaveCell(int, int, int, int, bool&) {}
void CSpreadSheet::OnLeaveRow(int, bool, bool, bool, int, int, bool&) {}
// Reports no rows delivered, so they stay unmarked and are asked for again at the next paint.
void CSpreadSheet::OnFetchRows(int, int, int&, short, bool&, bool&) {}
void CSpreadSheet::OnContextMenu(short, int, int, int, int) {}
void CSpreadSheet::OnTextTip(int, int, short&, int&, std::string&, bool&) {}
// The key is left unchanged, so the sheet goes on to handle it itself; the same holds for a typed
// character below.
void CSpreadSheet::OnSheetKeyDown(short&, short) {}
void CSpreadSheet::OnSheetKeyPress(short&) {}
