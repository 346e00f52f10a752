#pragma once
// The static splitter: a fixed grid of one row of panes or one column of
// panes, each pane the child window that carries the pane's id, with bars
// the user drags. A pane's window is swapped by giving the new window the
// pane id (and the old one another id) and laying the splitter out again.
// Sizes are pixels; the last pane takes what the others leave.
#include <vector>

#include "platform/ui/window.h"

class QSplitter;

// The id of the first pane; pane (row, col) has this + row * 16 + col.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CSplitterWnd : public CWnd {
  TVX_DECLARE_DYNCREATE(CSplitterWnd)
 public:
  CSplitterWnd() = default;
  // One of rows and cols must be 1. False when both are above 1 or the
  // parent has no window.
  bool CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id);
  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  int IdFromRowCol(int row, int col) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col; }
  // The child that carries the pane's id, or null.
  CWnd* GetPane(int row, int col) const { return GetDlgItem(IdFromRowCol(row, col)); }

  // Ideal sizes, applied by the next RecalcLayout.
  void SetColumnInfo(int col, int ideal, int minimum);
  void SetRowInfo(int row, int ideal, int minimum);
  // The current size (the ideal one while the splitter has not been laid out).
  void GetColumnInfo(int col, int& current, int& minimum) const;
  void GetRowInfo(int row, int& current, int& minimum) const;
  // Puts each pane's window in its place and gives the panes their ideal sizes.
  void RecalcLayout();
  // The width of a bar between two panes.
  int GetBarWidth() const;
  // Switches repainting off and on around a swap of panes.
  void SetRedraw(bool redraw);
  // The pane that has the focus or was active last; here the focus window
  // when it is one of the panes (derived splitters ask their frame).
  virtual CWnd* GetActivePane();

  // While the splitter shows, a change of its size (the frame maximised or
  // restored) scales every pane by the same factor instead of giving the
  // whole change to the last pane.
  void SetKeepProportions(bool keep) { m_bKeepProportions = keep; }

  void OnSize(UINT nType, int cx, int cy) override;

 private:
  int PaneCount() const { return m_nRows * m_nCols; }
  bool IsHorizontal() const { return m_nRows == 1; }
  void SetInfo(int index, int ideal, int minimum);
  void GetInfo(int index, int& current, int& minimum) const;
  void ApplySizes();

  QSplitter* m_pSplitter = nullptr;
  int m_nRows = 0, m_nCols = 0;
  std::vector<int> m_ideal, m_minimum;
  bool m_bApplying = false;
  bool m_bKeepProportions = false;
  bool m_bShownOnce = false;
};
