/*
 * Keeps the input that is current for a sketch and uses it to choose texts and strokes. SetCurrent
 * stores the ids, and HighlightField compares them with those the drawing code passes.
 * m_bHighlighting carries the state from the opening call to the closing one.
 */
#include "framework/shell/sketch_info.h"

#include "framework/graphics/drawing.h"
#include "framework/shell/app_options.h"
#include "platform/core/resources.h"
#include "platform/ui/window.h"

TVX_IMPLEMENT_DYNCREATE(CTegneInfo, CObject)

CTegneInfo::~CTegneInfo() {
  // The pane may show another sketch by now, and that one must stay.
  if (m_pPane && m_pPane->GetHelpObject() == this) m_pPane->ForgetHelpObject();
}

void CTegneInfo::SetCurrent(CTvxSketchPane* pane, UINT titleId, int groupId, int fieldId) {
  m_pPane = pane;
  m_nTitleId = titleId;
  m_nGroupId = groupId;
  m_nFieldId = fieldId;
}

void CTegneInfo::SetTitleText(CWnd* window) {
  if (window) window->SetWindowText(TvxLoadString(m_nTitleId));
}

void CTegneInfo::SetExplanationText(CWnd* window) {
  if (!window) return;
  const int id = m_nFieldId == -1 ? m_nGroupId : m_nFieldId;
  window->SetWindowText(TvxLoadString(static_cast<UINT>(id)));
}

bool CTegneInfo::Matches(int group, int field) const {
  if (group == m_nGroupId && (field < 0 || field == m_nFieldId)) return true;
  // When both current ids are equal, the field matches under any group: with 7/7 current, (3,7)
  // matches.
  return m_nGroupId == m_nFieldId && field == m_nFieldId;
}

void CTegneInfo::HighlightField(CTvxDrawing* drawing, int group, int field, bool begin) {
  if (!drawing) return;
  // While a highlight is open, another begin is ignored and any end closes it, so pen and colour
  // are restored once.
  if (m_bHighlighting) {
    if (begin) return;
    drawing->RestorePen();
    drawing->RestoreTextColor();
    m_bHighlighting = false;
    return;
  }
  if (!Matches(group, field)) return;
  const COLORREF alert = TvxAlertColour();
  drawing->SelectPen(PS_SOLID, 2, alert, true);
  drawing->SetTextColor(alert, true);
  m_bHighlighting = true;
}
