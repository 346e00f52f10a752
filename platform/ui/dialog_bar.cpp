#include "platform/ui/dialog_bar.h"

#include <QWidget>

#include "platform/ui/fonts.h"

TVX_IMPLEMENT_DYNAMIC(SECDialogBar, CWnd)

SECDialogBar::~SECDialogBar() {
  // The bar's window goes before its controls' objects, as a dialog's does.
  if (IsWindow()) DestroyWindow();
}

bool SECDialogBar::Create(CWnd* parent, UINT templateId, UINT id) {
  const TvxDialogTemplate* t = TvxFindDialogTemplate(templateId);
  if (!t || IsWindow()) return false;
  const CRect rect{0, 0, TvxDialogUnitsToPixelsX(t->cx), TvxDialogUnitsToPixelsY(t->cy)};
  if (!CWnd::Create("SECDialogBar", t->caption, WS_CHILD, rect, parent, id)) return false;
  GetWidget()->setFont(TvxDialogFont());
  m_nTemplateId = templateId;
  for (const auto& c : t->controls) m_controls.push_back(std::make_unique<CControlWnd>(this, c));
  TvxLinkTemplateControls(*this, m_controls);
  // Shown once its controls are in it, so that they show with it.
  ShowWindow(SW_SHOW);
  return true;
}

CControlWnd* SECDialogBar::GetControl(int id) const {
  for (const auto& c : m_controls)
    if (c->GetDlgCtrlID() == id) return c.get();
  return nullptr;
}
