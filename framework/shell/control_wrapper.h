#pragma once
// The base of every control wrapper: the framework's window object that takes
// over (subclasses) a child control of a container (dialog, form view, tool
// bar, dialog bar, property page) when the container is first shown. It
// records what kind of container it found and talks to that container
// through the framework's private messages (framework_messages.h): focus
// reports, refused keys, and the container's questions whether a commit is
// running, whether values are committed without storing and whether the
// validation is silent.
#include <string>

#include "framework/records/framework_messages.h"
#include "platform/ui/window.h"

class CTvxControlSource;
struct CTvxCtlColor;

// Container kinds in the low bits of a wrapper's flags.
inline constexpr int TVX_CONTAINER_DIALOG = 1;
inline constexpr int TVX_CONTAINER_VIEW = 2;
inline constexpr int TVX_CONTAINER_DIALOG_BAR = 4;
inline constexpr int TVX_CONTAINER_KIND_MASK = 7;

// The kind of a container window: a dialog, a view or a dialog bar (by their
// run-time classes "CDialog", "CView" and "SECDialogBar"), 0 for any other.
int TvxContainerKindOf(CWnd* container);

// The first field of a clipboard text as a control takes it: up to the first
// tab (unless the text starts with one), or to a CR-LF found after the first
// character when that comes sooner.
std::string TvxFirstTextField(const std::string& text);

class CTvxControlWrapper : public CWnd {
  TVX_DECLARE_DYNAMIC(CTvxControlWrapper)
 public:
  CTvxControlWrapper() = default;

  // Records the container's kind in the flags and takes over the container's
  // child of that id; false when there is no such child or it is taken.
  bool AttachControl(int id, CWnd* container);
  // The same for a child window the caller found.
  bool AttachWindow(CWnd* child, CWnd* container);

  // The container: the window recorded as owner (a combo box's edit part
  // records the combo box's parent), else the nearest parent.
  CWnd* GetContainer() const { return m_pOwner ? m_pOwner : GetParent(); }
  void SetOwnerWindow(CWnd* owner) { m_pOwner = owner; }
  // Sends to the container; 0 without one.
  LRESULT SendToContainer(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  // The container's answers to TVX_MSG_IS_COMMITTING, _IS_COMMIT_WITHOUT_STORE
  // and _IS_SILENT_VALIDATION.
  bool IsCommitRunning() const { return SendToContainer(TVX_MSG_IS_COMMITTING) != 0; }
  bool IsCommitWithoutStore() const { return SendToContainer(TVX_MSG_IS_COMMIT_WITHOUT_STORE) != 0; }
  bool IsSilentValidation() const { return SendToContainer(TVX_MSG_IS_SILENT_VALIDATION) != 0; }
  // TVX_MSG_CONTROL_FOCUS (control id, argument) to the container.
  void ReportFocus(LPARAM argument = 1);
  // A refused key: the container beeps; when it does not answer, the wrapper does.
  void RejectKey();

  // The binding of a bindable wrapper, null otherwise.
  virtual CTvxControlSource* GetControlSource() const { return nullptr; }
  // The control id the wrapper reports to its container.
  virtual int GetReportedId() const { return GetDlgCtrlID(); }
  // The colours of a read-only or disabled control that the container asks
  // for (WM_CTLCOLORSTATIC); nonzero when the wrapper set them.
  virtual LRESULT GetReadOnlyColours(CTvxCtlColor& /*colours*/) { return 0; }

  int GetContainerKind() const { return m_nFlags & TVX_CONTAINER_KIND_MASK; }
  // Container kind bits (low three) and the wrapper class's own bits above.
  int m_nFlags = 0;

 private:
  CWnd* m_pOwner = nullptr;
};
