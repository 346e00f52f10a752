/*
 * Finds a container's child control, takes it over and keeps a way to talk back to the container.
 * Attaching notes the container's kind before the subclassing, and later reports and refused keys
 * all pass through SendToContainer, which copes with a missing container.
 */
#include "framework/shell/control_wrapper.h"

#include "framework/shell/control_kinds.h"
#include "platform/ui/dialog.h"

TVX_IMPLEMENT_DYNAMIC(CTvxControlWrapper, CWnd)

std::string TvxFirstTextField(const std::string& text) {
  size_t end = text.size();
  // The nearer separator wins, and one at position 0 is passed over: tab, ab, CR-LF, cd gives the
  // tab and ab.
  const size_t tab = text.find('\t');
  if (tab != std::string::npos && tab != 0) end = tab;
  const size_t lineEnd = text.find("\r\n", 1);
  if (lineEnd != std::string::npos && lineEnd < end) end = lineEnd;
  return text.substr(0, end);
}

int TvxContainerKindOf(CWnd* container) {
  if (!container) return 0;
  if (DynamicDowncast<CDialog>(container)) return TVX_CONTAINER_DIALOG;
  if (TvxIsKindOfName(container, "CView")) return TVX_CONTAINER_VIEW;
  if (TvxIsKindOfName(container, "SECDialogBar")) return TVX_CONTAINER_DIALOG_BAR;
  return 0;
}

bool CTvxControlWrapper::AttachControl(int id, CWnd* container) {
  // The children are listed with the window's own object, beneath any wrapper
  // that has taken the container over (a combo box's edit part).
  for (CWnd* owner = container; owner; owner = owner->GetSubclassed())
    for (CWnd* child : owner->GetChildren())
      if (child->GetDlgCtrlID() == id) return AttachWindow(child->GetPermanent(), container);
  return false;
}

bool CTvxControlWrapper::AttachWindow(CWnd* child, CWnd* container) {
  // Replaces just the low three bits, so the wrapper's own bits survive: 0x12 in a dialog becomes
  // 0x11.
  m_nFlags = (m_nFlags & ~TVX_CONTAINER_KIND_MASK) | TvxContainerKindOf(container);
  return SubclassWindow(child);
}

LRESULT CTvxControlWrapper::SendToContainer(UINT message, WPARAM wParam, LPARAM lParam) const {
  CWnd* container = GetContainer();
  return container ? container->SendMessage(message, wParam, lParam) : 0;
}

void CTvxControlWrapper::ReportFocus(LPARAM argument) {
  SendToContainer(TVX_MSG_CONTROL_FOCUS, static_cast<WPARAM>(GetReportedId()), argument);
}

void CTvxControlWrapper::RejectKey() {
  // An answer of 0 also covers a missing container, so the user hears a beep then too.
  if (SendToContainer(TVX_MSG_REJECT_KEY) == 0) MessageBeep(static_cast<UINT>(-1));
}
