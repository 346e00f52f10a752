/*
 * Lays out one row or one column of child windows in a Qt splitter that fills the host window.
 * CreateStatic comes first, since it sizes the arrays and makes the splitter; before it the
 * setters have no pane to write to. They just record numbers, and RecalcLayout then puts the pane
 * windows in and applies the sizes. The ideal sizes are the shared state: setters, a dragged bar
 * and a proportional resize write them, ApplySizes reads them.
 */
#include "platform/ui/splitter.h"
#include "platform/ui/handler_guard.h"

#include <QSplitter>
#include <QWidget>
#include <algorithm>
#include <cmath>

TVX_IMPLEMENT_DYNCREATE(CSplitterWnd, CWnd)

bool CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
  if (rows < 1 || cols < 1 || (rows > 1 && cols > 1) || !parent || !parent->GetWidget()) return false;
  m_nRows = rows;
  m_nCols = cols;
  m_ideal.assign(static_cast<size_t>(PaneCount()), 0);
  m_minimum.assign(static_cast<size_t>(PaneCount()), 0);
  if (!Create("AfxSplitterWnd", "", style | WS_CHILD, CRect{0, 0, 0, 0}, parent, id)) return false;
  m_pSplitter = new QSplitter(IsHorizontal() ? Qt::Horizontal : Qt::Vertical, GetWidget());
  m_pSplitter->setChildrenCollapsible(false);
  m_pSplitter->setHandleWidth(5);
  m_pSplitter->setGeometry(0, 0, GetWidget()->width(), GetWidget()->height());
  m_pSplitter->show();
  QObject::connect(m_pSplitter, &QSplitter::splitterMoved, TvxGuardedSlot([this](int, int) {
                     // A dragged bar makes the new sizes the ideal ones.
                     const QList<int> sizes = m_pSplitter->sizes();
                     for (int i = 0; i < sizes.size() && i < PaneCount(); ++i)
                       m_ideal[static_cast<size_t>(i)] = sizes[i];
                   }));
  return true;
}

void CSplitterWnd::SetInfo(int index, int ideal, int minimum) {
  if (index < 0 || index >= PaneCount()) return;
  m_ideal[static_cast<size_t>(index)] = std::max(0, ideal);
  m_minimum[static_cast<size_t>(index)] = std::max(0, minimum);
}

void CSplitterWnd::GetInfo(int index, int& current, int& minimum) const {
  current = minimum = 0;
  if (index < 0 || index >= PaneCount()) return;
  minimum = m_minimum[static_cast<size_t>(index)];
  current = m_ideal[static_cast<size_t>(index)];
  // Until all the panes are in and the splitter has an extent, Qt's sizes say nothing useful, so
  // the ideal size stands.
  if (m_pSplitter && m_pSplitter->count() == PaneCount() && m_pSplitter->width() > 0 && m_pSplitter->height() > 0)
    current = m_pSplitter->sizes().value(index, current);
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum) {
  if (IsHorizontal()) SetInfo(col, ideal, minimum);
}
void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum) {
  // A single pane counts as horizontal, yet takes row sizes too; both setters then write entry 0
  // and the later call wins.
  if (!IsHorizontal() || PaneCount() == 1) SetInfo(row, ideal, minimum);
}
void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const {
  if (IsHorizontal()) GetInfo(col, current, minimum);
}
void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const {
  if (!IsHorizontal() || PaneCount() == 1) GetInfo(row, current, minimum);
}

void CSplitterWnd::RecalcLayout() {
  if (!m_pSplitter) return;
  QWidget* host = GetWidget();
  for (int i = 0; i < PaneCount(); ++i) {
    CWnd* pane = IsHorizontal() ? GetPane(0, i) : GetPane(i, 0);
    QWidget* w = pane ? pane->GetWidget() : nullptr;
    if (!w || m_pSplitter->widget(i) == w) continue;
    // A window that already sits at another index is left there; inserting it again would shift
    // its neighbours.
    if (m_pSplitter->indexOf(w) >= 0) continue;
    if (i < m_pSplitter->count()) {
      // The window that gave up the pane stays a hidden child of the
      // splitter until its owner destroys it.
      QWidget* old = m_pSplitter->replaceWidget(i, w);
      if (old) {
        old->hide();
        // replaceWidget hands the old window back without a parent, so it is given to the host
        // again.
        old->setParent(host);
      }
    } else {
      m_pSplitter->insertWidget(i, w);
    }
    w->show();
  }
  for (int i = 0; i < m_pSplitter->count(); ++i) m_pSplitter->setStretchFactor(i, i + 1 == PaneCount() ? 1 : 0);
  ApplySizes();
}

void CSplitterWnd::ApplySizes() {
  if (!m_pSplitter || m_bApplying) return;
  m_bApplying = true;
  // The panes before the last keep their ideal sizes; the last takes the rest.
  const int total = IsHorizontal() ? m_pSplitter->width() : m_pSplitter->height();
  const int bars = m_pSplitter->handleWidth() * std::max(0, m_pSplitter->count() - 1);
  QList<int> sizes;
  int used = 0;
  for (int i = 0; i < m_pSplitter->count(); ++i) {
    int size = std::max(m_ideal[static_cast<size_t>(i)], m_minimum[static_cast<size_t>(i)]);
    // With 300 pixels, a bar of 5 and a first pane of 100, the last pane gets 300 - 5 - 100 = 195.
    // A splitter with no extent yet keeps the last pane's own size.
    if (i + 1 == m_pSplitter->count() && total > 0)
      size = std::max(m_minimum[static_cast<size_t>(i)], total - bars - used);
    sizes.append(size);
    used += size;
  }
  m_pSplitter->setSizes(sizes);
  m_bApplying = false;
}

int CSplitterWnd::GetBarWidth() const { return m_pSplitter ? m_pSplitter->handleWidth() : 0; }

void CSplitterWnd::SetRedraw(bool redraw) {
  if (QWidget* w = GetWidget()) w->setUpdatesEnabled(redraw);
}

CWnd* CSplitterWnd::GetActivePane() {
  CWnd* focus = CWnd::GetFocus();
  // Climbs from the focus window to the direct child of the splitter, so focus deep inside a pane
  // still finds that pane.
  for (CWnd* up = focus; up; up = up->GetParent())
    if (up->GetParent() == this) return up;
  return nullptr;
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_pSplitter) return;
  // Read before setGeometry below, while the splitter still has its old size. Growing from 405 to
  // 805 with a bar of 5 gives a scale of 800 / 400 = 2, so a first pane of 100 becomes 200 and
  // ApplySizes works out the last one.
  const int before = IsHorizontal() ? m_pSplitter->width() : m_pSplitter->height();
  const int after = IsHorizontal() ? cx : cy;
  const int bars = m_pSplitter->handleWidth() * std::max(0, m_pSplitter->count() - 1);
  // Sizes before the splitter was first shown are those of its making.
  m_bShownOnce = m_bShownOnce || GetWidget()->isVisible();
  if (m_bKeepProportions && m_bShownOnce && m_pSplitter->count() == PaneCount() && before - bars > 0 &&
      after - bars > 0 && after != before) {
    // The panes as they show now (a dragged bar included), scaled.
    const QList<int> sizes = m_pSplitter->sizes();
    const double scale = static_cast<double>(after - bars) / (before - bars);
    for (int i = 0; i + 1 < PaneCount() && i < sizes.size(); ++i)
      m_ideal[static_cast<size_t>(i)] = static_cast<int>(std::lround(sizes[i] * scale));
  }
  m_pSplitter->setGeometry(0, 0, cx, cy);
  ApplySizes();
}
