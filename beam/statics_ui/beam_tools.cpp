/*
 * Turns mouse presses, moves and releases in the graphic input into changes to the beam figure or
 * the load figure. The handlers fetch the figure again on each event through BeamFigureOf or
 * LoadFigureOf, and a null answer makes the tool do nothing of its own. Drags carry their state
 * between events: the select tool in m_nDragMode, the trapezoid tool in m_nState and m_nRow, set
 * by the press or the first real move and reset by the release. Positions arrive in device units
 * and are converted by the figure before they are used as places along the beam.
 */
#include "beam/statics_ui/beam_tools.h"

#include <cmath>

#include "beam/statics_ui/beam_cursors_ids.h"
#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/load_figure.h"
#include "engine/statics/beam_layouts.h"
#include "engine/statics/beam_run_record.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/draw_view.h"

TVX_IMPLEMENT_DYNAMIC(CBeamSelectTool, CSelectDrawTool)
TVX_IMPLEMENT_DYNAMIC(CBeamDrawTool, CTvxDrawTool)
TVX_IMPLEMENT_DYNAMIC(CBeamTvsnTool, CTvxDrawTool)
TVX_IMPLEMENT_DYNAMIC(CLoadDrawTool, CTvxDrawTool)
TVX_IMPLEMENT_DYNAMIC(CTrapLoadDrawTool, CLoadDrawTool)

CBeamFigure* BeamFigureOf(CTvxDrawView* view) {
  return view ? dynamic_cast<CBeamFigure*>(view->GetActiveFigure()) : nullptr;
}

// The active figure wins; the search through the view's figures runs only when that figure is the
// beam, so any other active figure gives null.
CLoadFigure* LoadFigureOf(CTvxDrawView* view) {
  if (!view) return nullptr;
  if (auto* loads = dynamic_cast<CLoadFigure*>(view->GetActiveFigure())) return loads;
  // Over the beam a load tool acts on the loads at the same place along it:
  // a click on a span puts the load on that span.
  if (!BeamFigureOf(view)) return nullptr;
  for (CTvxFigure* figure : view->GetFigures())
    if (auto* loads = dynamic_cast<CLoadFigure*>(figure)) return loads;
  return nullptr;
}

// The tool's own cursor over a figure of its kind; over the other kind the
// draw tools' standard cursor when the program has one, else the view's.
static bool ShowToolCursor(CTvxDrawView* view, bool ownKind, UINT cursorId) {
  if (!view) return false;
  HCURSOR cursor = ownKind ? TvxLoadCursor(cursorId) : CTvxDrawTool::StandardCursor();
  if (!cursor) return false;
  view->SetCursor(cursor);
  return true;
}

// ---------------------------------------------------------------------------
// The select tool

void CBeamSelectTool::OnLButtonDown(UINT flags, const POINT& p) {
  CTvxFigure* figure = m_pView ? m_pView->GetActiveFigure() : nullptr;
  // A press on a figure that can't be edited ends here, before the base class could change the
  // selection.
  if (!figure || !figure->IsEditable()) return;
  if (auto* beam = dynamic_cast<CBeamFigure*>(figure)) {
    m_nDragMode = 0;
    if (beam->GetSelection().size() == 1) {
      CTvxDrawObject* selected = beam->GetSelection().front();
      const int handle = selected->HitTestHandle(p, true);
      // Handles 0 to 7 start mode 3. A press elsewhere with exactly one object selected gives mode
      // 2, and with none or several selected the mode stays 0.
      if (handle >= 0 && handle <= 7) {
        m_pView->SetCaptureView();
        m_nDragMode = 3;
        // Calls the grandparent on purpose: the selection handling of CSelectDrawTool is skipped,
        // so the object whose handle was pressed stays selected.
        CTvxDrawTool::OnLButtonDown(flags, p);
        return;
      }
      m_nDragMode = 2;
    }
  }
  CSelectDrawTool::OnLButtonDown(flags, p);
}

void CBeamSelectTool::OnMouseMove(UINT flags, const POINT& p) {
  auto* beam = BeamFigureOf(m_pView);
  // Mode 2 takes no capture in OnLButtonDown itself, so a support follows the mouse only if the
  // capture was taken by other code.
  const bool captured = m_pView && CTvxDrawView::GetCaptureView() == m_pView;
  if (beam && beam->GetObjectCount() > 0 && captured && (m_nDragMode == 3 || m_nDragMode == 2) &&
      beam->GetSelection().size() == 1) {
    CTvxDrawObject* selected = beam->GetSelection().front();
    CTvxPoint f = beam->DeviceToFigure(p);
    // SnapPoint adjusts f in place, so it must run before f.x is handed to the figure.
    m_pView->SnapPoint(f);
    if (m_nDragMode == 3) {
      // The press didn't check what the handle belongs to. If the owner is no span, nothing is
      // done here and the move falls through to the base class.
      if (auto* span = dynamic_cast<CBeamFigObj*>(selected->m_pOwner)) {
        m_pView->BeginUpdate();
        beam->SetSpanEnd(span, f.x, false);
        s_last = p;
        m_pView->EndUpdate();
        return;
      }
    } else if (auto* support = dynamic_cast<CSupportFigObj*>(selected->m_pOwner);
               support && beam->GetActiveObject() == selected && support->SupportIndex() > 0) {
      // The support at index 0 fails the test above, so this path never moves the start of the
      // beam.
      m_pView->BeginUpdate();
      m_bPending = false;
      beam->DragSupport(support, f.x);
      s_last = p;
      m_pView->EndUpdate();
      return;
    }
  }
  CSelectDrawTool::OnMouseMove(flags, p);
}

void CBeamSelectTool::OnLButtonUp(UINT flags, const POINT& p) {
  // Runs on every release over a beam, and before the mode is reset and the base class ends its
  // own handling.
  if (CBeamFigure* beam = BeamFigureOf(m_pView)) beam->CommitPendingDrag();
  if (m_nDragMode == 3 && m_pView && CTvxDrawView::GetCaptureView() == m_pView) m_pView->ReleaseCaptureView();
  m_nDragMode = 0;
  CSelectDrawTool::OnLButtonUp(flags, p);
}

// ---------------------------------------------------------------------------
// Support and cross-section tools

void CBeamDrawTool::OnLButtonDown(UINT, const POINT& p) {
  CBeamFigure* beam = BeamFigureOf(m_pView);
  if (!beam) return;
  CTvxPoint f = beam->DeviceToFigure(p);
  // A press on an existing object never adds a span: a support takes the tool's type, anything
  // else is left alone.
  if (CTvxDrawObject* hit = beam->HitTest(p)) {
    if (auto* support = dynamic_cast<CSupportFigObj*>(hit->m_pOwner)) beam->SetSupportType(support, m_nType, true);
    return;
  }
  if (f.x <= 0) {
    TvxMessageBoxId(true, IDS_BEAM_POSITIVE_AXIS);
    return;
  }
  if (!beam->CanAddSpan(f.x, m_nType)) return;
  m_pView->BeginUpdate();
  m_pView->SnapPoint(f);
  beam->AddSpanAt(f.x, m_nType);
  m_pView->EndUpdate();
}

bool CBeamDrawTool::SetCursor(const POINT&) {
  UINT id = 0;
  switch (m_nType) {
    case BEAM_SUPPORT_CANTILEVER: id = IDC_BEAM_CURSOR_CANTILEVER; break;
    case BEAM_SUPPORT_FREE: id = IDC_BEAM_CURSOR_SIMPLE; break;
    case BEAM_SUPPORT_CLAMPED: id = IDC_BEAM_CURSOR_CLAMPED; break;
    case BEAM_SUPPORT_COLUMN_BELOW: id = IDC_BEAM_CURSOR_COLUMN_BELOW; break;
    case BEAM_SUPPORT_COLUMN_ABOVE: id = IDC_BEAM_CURSOR_COLUMN_ABOVE; break;
    case BEAM_SUPPORT_COLUMNS: id = IDC_BEAM_CURSOR_COLUMNS; break;
    default: break;
  }
  return ShowToolCursor(m_pView, BeamFigureOf(m_pView) != nullptr, id);
}

// No beam, no hit and a hit on something other than a span all end as a null span, so the press is
// ignored.
void CBeamTvsnTool::OnLButtonDown(UINT, const POINT& p) {
  CBeamFigure* beam = BeamFigureOf(m_pView);
  CTvxDrawObject* hit = beam ? beam->HitTest(p) : nullptr;
  if (auto* span = hit ? dynamic_cast<CBeamFigObj*>(hit->m_pOwner) : nullptr)
    beam->AssignDefaultSection(span->SpanIndex());
}

bool CBeamTvsnTool::SetCursor(const POINT&) {
  return ShowToolCursor(m_pView, BeamFigureOf(m_pView) != nullptr, IDC_BEAM_CURSOR_SECTION);
}

// ---------------------------------------------------------------------------
// Load tools

bool CLoadDrawTool::SetCursor(const POINT&) {
  UINT id = 0;
  switch (m_nType) {
    case BEAM_LOAD_UNIFORM: id = IDC_BEAM_CURSOR_UNIFORM_LOAD; break;
    case BEAM_LOAD_POINT: id = IDC_BEAM_CURSOR_POINT_LOAD; break;
    case BEAM_LOAD_MOMENT: id = IDC_BEAM_CURSOR_MOMENT_LOAD; break;
    case BEAM_LOAD_TRAPEZOID: id = IDC_BEAM_CURSOR_TRAPEZOID_LOAD; break;
    default: break;
  }
  // LoadFigureOf also answers while the beam is active, so the load cursor shows over the beam
  // too.
  return ShowToolCursor(m_pView, LoadFigureOf(m_pView) != nullptr, id);
}

void CLoadDrawTool::OnLButtonDown(UINT, const POINT& p) {
  CLoadFigure* loads = LoadFigureOf(m_pView);
  if (!loads) return;
  if (auto* hit = dynamic_cast<CLoadDrawObject*>(loads->HitTest(p))) {
    loads->ChangeLoadType(hit, m_nType);
    return;
  }
  // The -1 stands where the trapezoid tool passes the second position of its drag.
  loads->AddLoadAt(m_nType, loads->DeviceToFigure(p).x, -1);
}

CTrapLoadDrawTool::CTrapLoadDrawTool() : CLoadDrawTool(BEAM_LOAD_TRAPEZOID) {}

float CTrapLoadDrawTool::MinimumExtent() const { return m_pView && m_pView->m_bSnap ? m_pView->m_fGridSpacing : 50.0f; }

void CTrapLoadDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  // Reset before any early return, so that the moves and release following a press that changed a
  // type are ignored.
  m_nState = 0;
  CLoadFigure* loads = LoadFigureOf(m_pView);
  if (!loads) return;
  if (auto* hit = dynamic_cast<CLoadDrawObject*>(loads->HitTest(p))) {
    loads->ChangeLoadType(hit, BEAM_LOAD_TRAPEZOID);
    return;
  }
  // The later handlers measure from s_press, which this class reads but doesn't set, so the base
  // press must run before state 1 is entered.
  CTvxDrawTool::OnLButtonDown(flags, p);
  m_nState = 1;
}

// With a minimum of 50, a drag right from 1000 to 1200 writes extent 200, and one to 1030 writes
// 50. A drag left from 1000 to 700 moves the load's start to 700 and writes 300. Without a row
// from OnMouseMove nothing is written.
void CTrapLoadDrawTool::Stretch(float pressX, float x) {
  CLoadFigure* loads = LoadFigureOf(m_pView);
  if (!loads || m_nRow < 0) return;
  const float m = MinimumExtent();
  float extent = m;
  if (m_nState == 3) {
    extent = DraggedExtent(x - pressX, m);
  } else if (pressX - x >= m) {
    float local = 0;
    const int span = loads->FindSpan(x, local);
    if (span >= 0) {
      loads->WriteSpan(m_nRow, span);
      loads->WriteValue(m_nRow, CEnkLastKBInfo::vcX1, local);
    }
    extent = pressX - x;
  }
  loads->WriteValue(m_nRow, CEnkLastKBInfo::vcExtent, extent);
  if (IBeamExtentPane* pane = loads->GetExtentPane()) pane->ShowLoadExtent(extent);
}

void CTrapLoadDrawTool::OnMouseMove(UINT flags, const POINT& p) {
  if (m_nState == 0) return;
  CLoadFigure* loads = LoadFigureOf(m_pView);
  if (!loads) return;
  const float pressX = loads->DeviceToFigure(s_press).x;
  const float x = loads->DeviceToFigure(p).x;
  // The press must move more than one device unit sideways: from 200, 201 is still a click, 202
  // starts a right drag and 198 a left one. The direction is then fixed until release.
  if (m_nState == 1 && std::abs(p.x - s_press.x) > 1) {
    m_nState = p.x < s_press.x ? 2 : 3;
    m_pView->SetCaptureView();
    // The new load is taken to be the last row, but only if the count grew; otherwise m_nRow stays
    // -1 and Stretch does nothing.
    const int before = loads->GetLoadCount();
    if (loads->AddLoadAt(BEAM_LOAD_TRAPEZOID, pressX, x) && loads->GetLoadCount() > before)
      m_nRow = loads->GetLoadCount() - 1;
  }
  if ((m_nState == 2 || m_nState == 3) && CTvxDrawView::GetCaptureView() == m_pView) Stretch(pressX, x);
  CTvxDrawTool::OnMouseMove(flags, p);
}

void CTrapLoadDrawTool::OnLButtonUp(UINT flags, const POINT& p) {
  if (m_nState == 0) return;
  if (CLoadFigure* loads = LoadFigureOf(m_pView)) {
    const float pressX = loads->DeviceToFigure(s_press).x;
    const float x = loads->DeviceToFigure(p).x;
    // A click without a drag adds the load here, since no move has added one.
    if (m_nState == 1) {
      loads->AddLoadAt(BEAM_LOAD_TRAPEZOID, pressX, x);
    } else if (CTvxDrawView::GetCaptureView() == m_pView) {
      // Moves stretch with unsnapped positions; the release writes the final values with both ends
      // snapped.
      Stretch(loads->SnapX(pressX), loads->SnapX(x));
      m_pView->ReleaseCaptureView();
    }
    if (IBeamExtentPane* pane = loads->GetExtentPane()) pane->ClearLoadExtent();
  }
  CTvxDrawTool::OnLButtonUp(flags, p);
  m_nState = 0;
  m_nRow = -1;
}
