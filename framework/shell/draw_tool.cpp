/*
 * Turns mouse and key input on a draw view into selections, moves, handle drags and commands. The
 * base class records the points of a gesture in static members shared by all tools, and the
 * selection tool measures its drags from them. The press selects and sets a pending flag, the
 * first move picks the mode and captures the mouse, later moves give feedback, and the release
 * hands the result to the figure.
 */
#include "framework/shell/draw_tool.h"

#include <algorithm>

#include "framework/graphics/figure.h"
#include "framework/shell/draw_view.h"

TVX_IMPLEMENT_DYNAMIC(CTvxDrawTool, CObject)
TVX_IMPLEMENT_DYNAMIC(CSelectDrawTool, CTvxDrawTool)

UINT CTvxDrawTool::s_keyFlags = 0;
POINT CTvxDrawTool::s_press;
POINT CTvxDrawTool::s_last;
POINT CTvxDrawTool::s_release;

namespace {

// The high bit of GetKeyState means the key is held; the low bit is only its toggle state.
bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Orders the corners so that a drag in any direction gives a proper rectangle: (50, 40) and (10,
// 90) give left 10, top 40, right 50, bottom 90.
RECT Band(const POINT& a, const POINT& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

HCURSOR CTvxDrawTool::StandardCursor() { return TvxLoadCursor(IDC_TVX_DRAW_TOOL); }

UINT TvxStandardCursor(int handleCursor) {
  switch (handleCursor) {
    case TVX_CURSOR_SIZE_NWSE: return IDC_SIZENWSE;
    case TVX_CURSOR_SIZE_NS: return IDC_SIZENS;
    case TVX_CURSOR_SIZE_NESW: return IDC_SIZENESW;
    case TVX_CURSOR_SIZE_WE: return IDC_SIZEWE;
    case TVX_CURSOR_MOVE: return IDC_SIZEALL;
    default: return IDC_ARROW;
  }
}

bool CTvxDrawTool::NoModifierKeys() { return !Down(VK_CONTROL) && !Down(VK_SHIFT) && !Down(VK_MENU); }
bool CTvxDrawTool::OnlyShiftKey() { return Down(VK_SHIFT) && !Down(VK_CONTROL) && !Down(VK_MENU); }

void CTvxDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  s_keyFlags = flags;
  s_press = p;
  s_last = p;
}

void CTvxDrawTool::OnMouseMove(UINT, const POINT& p) { s_last = p; }

void CTvxDrawTool::OnLButtonUp(UINT, const POINT& p) {
  s_release = p;
  s_last = p;
}

void CTvxDrawTool::OnLButtonDblClk(UINT flags, const POINT&) {
  // With Shift or Ctrl held nothing is opened, which leaves those double-clicks to derived tools.
  if (m_pView && !(flags & (MK_SHIFT | MK_CONTROL))) m_pView->ExecuteCommand(ID_TVX_PROPERTIES);
}

void CTvxDrawTool::OnKeyDown(UINT key, UINT, UINT) {
  if (!m_pView || !NoModifierKeys()) return;
  switch (key) {
    case VK_RETURN: m_pView->ExecuteCommand(ID_TVX_PROPERTIES); break;
    case VK_INSERT: m_pView->ExecuteCommand(ID_TVX_INSERT_OBJECT); break;
    case VK_DELETE: m_pView->ExecuteCommand(ID_TVX_DELETE_MARKED); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// CSelectDrawTool

void CSelectDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  // The press does not start a drag; a click without a move ends with no mode set.
  m_bPending = true;
  CTvxFigure* figure = m_pView ? m_pView->GetActiveFigure() : nullptr;
  if (figure) {
    CTvxDrawObject* active = figure->GetActive();
    const bool onActive = active && active->HitTestHandle(p, true) >= 0;
    // A press on the active object leaves the selection alone, so that several selected objects
    // can be dragged together. Elsewhere a selectable object is selected in its own figure, and a
    // press on nothing selectable clears the selection unless Ctrl is held.
    if (!onActive) {
      CTvxDrawObject* hit = m_pView->HitTest(p);
      if (hit && (hit->m_nFlags & TVX_DRAW_SELECTABLE))
        hit->GetFigure()->Select(hit, (flags & MK_CONTROL) != 0, true);
      else if (!(flags & MK_CONTROL))
        figure->Select(nullptr, false, true);
    }
  }
  CTvxDrawTool::OnLButtonDown(flags, p);
}

void CSelectDrawTool::OnMouseMove(UINT flags, const POINT& p) {
  CTvxFigure* figure = m_pView ? m_pView->GetActiveFigure() : nullptr;
  if (figure && m_bPending) {
    m_bPending = false;
    m_pView->SetCaptureView();
    const std::vector<CTvxDrawObject*>& selection = figure->GetSelection();
    // Tested at the press point, because the mouse has already moved away from it by now.
    CTvxDrawObject* pressed = m_pView->HitTest(s_press);
    m_nHandle = -1;
    if (selection.size() == 1) {
      const int h = selection.front()->HitTestHandle(s_press, true);
      // Handles are dragged only when a single object is selected; values from TVX_HANDLE_MOVE up
      // are left to the move test below.
      if (h >= 0 && h < TVX_HANDLE_MOVE) m_nHandle = h;
    }
    if (m_nHandle >= 0) {
      m_nMode = modeHandle;
      const POINT hp = selection.front()->GetHandlePoint(m_nHandle);
      // Keeps the handle from jumping to the mouse. With the handle at (100, 100) and the press at
      // (103, 98) the offset is (-3, 2), so a mouse at (120, 110) puts the handle at (117, 112).
      m_handleOffset = {hp.x - s_press.x, hp.y - s_press.y};
      figure->BeginHandleDrag(selection.front());
    } else if (pressed && (pressed->m_nFlags & TVX_DRAW_SELECTABLE) && (pressed->m_nFlags & TVX_DRAW_MOVABLE) &&
               pressed->GetFigure() == figure && figure->IsSelected(pressed)) {
      m_nMode = modeMove;
      figure->BeginDragFeedback(pressed, (s_keyFlags & MK_CONTROL) != 0);
      m_pView->SetCursor(TvxStandardCursor(pressed->GetHandleCursor(TVX_HANDLE_MOVE)));
    } else {
      m_nMode = modeRubberBand;
      figure->OnActivate((s_keyFlags & MK_CONTROL) != 0);
      m_band = Band(s_press, s_press);
      m_pView->DrawFocusRect(m_band);
    }
    // Kept until the release, so the drag stays with this figure even if the view's active one
    // changes.
    m_pFigure = figure;
  }
  // Once the view has lost the capture, moves give no feedback and the release commits nothing.
  if (m_pFigure && CTvxDrawView::GetCaptureView() == m_pView) {
    CTvxDrawObject* active = m_pFigure->GetActive();
    switch (m_nMode) {
      case modeRubberBand:
        // Drawing the old band a second time inverts it away before the new one is drawn.
        m_pView->DrawFocusRect(m_band);
        m_band = Band(s_press, p);
        m_pView->DrawFocusRect(m_band);
        break;
      // Feedback takes the step since the last move, while EndDrag gets the whole distance. From a
      // press at (10, 10), moves to (14, 10) and (20, 13) give steps (4, 0) and (6, 3), and a
      // release there gives (10, 3).
      case modeMove: m_pFigure->DragFeedback(active, {p.x - s_last.x, p.y - s_last.y}); break;
      case modeHandle:
        m_pFigure->HandleDragFeedback(active, m_nHandle, {p.x + m_handleOffset.x, p.y + m_handleOffset.y});
        if (active) m_pView->SetCursor(TvxStandardCursor(active->GetHandleCursor(m_nHandle)));
        break;
      default: break;
    }
  }
  // Comes last, because it overwrites s_last, which the step above is measured from.
  CTvxDrawTool::OnMouseMove(flags, p);
}

void CSelectDrawTool::OnLButtonUp(UINT flags, const POINT& p) {
  m_bPending = false;
  if (m_pFigure && CTvxDrawView::GetCaptureView() == m_pView) {
    CTvxDrawObject* active = m_pFigure->GetActive();
    switch (m_nMode) {
      case modeRubberBand:
        // Erases the band before the selection changes what is drawn.
        m_pView->DrawFocusRect(m_band);
        m_pFigure->SelectInRect(m_band);
        break;
      case modeMove: m_pFigure->EndDrag(active, {p.x - s_press.x, p.y - s_press.y}); break;
      case modeHandle:
        m_pFigure->OnObjectMoved(active, m_nHandle, {p.x + m_handleOffset.x, p.y + m_handleOffset.y});
        break;
      default: break;
    }
  }
  // Reset on every release, also when the capture was lost, so the next gesture starts clean.
  m_nMode = modeNone;
  m_pFigure = nullptr;
  if (m_pView) m_pView->ReleaseCaptureView();
  CTvxDrawTool::OnLButtonUp(flags, p);
}

void CSelectDrawTool::OnLButtonDblClk(UINT flags, const POINT& p) {
  if ((flags & MK_SHIFT) && !(flags & MK_CONTROL) && m_pView)
    if (CTvxDrawObject* hit = m_pView->HitTest(p)) hit->GetFigure()->RemoveObjectFromSelection(hit);
  // The base ignores double-clicks with Shift, so removing an object from the selection does not
  // also open its properties.
  CTvxDrawTool::OnLButtonDblClk(flags, p);
}

void CSelectDrawTool::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_TAB && m_pView) {
    if (NoModifierKeys()) {
      m_pView->SelectNextObject();
      return;
    }
    if (OnlyShiftKey()) {
      m_pView->SelectPreviousObject();
      return;
    }
  }
  // Tab with Ctrl or Alt ends up here too, and the base does nothing with it.
  CTvxDrawTool::OnKeyDown(key, repeat, flags);
}

bool CSelectDrawTool::SetCursor(const POINT& p) {
  CTvxFigure* figure = m_pView ? m_pView->GetActiveFigure() : nullptr;
  CTvxDrawObject* active = figure ? figure->GetActive() : nullptr;
  if (!active) return false;
  // Only the active object's handles change the cursor; anywhere else the answer is false and no
  // cursor is set.
  const int h = active->HitTestHandle(p, true);
  if (h < 0) return false;
  m_pView->SetCursor(TvxStandardCursor(active->GetHandleCursor(h)));
  return true;
}
