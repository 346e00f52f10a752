#pragma once
// The registry of control wrappers that every dialog, form view, tool bar,
// dialog bar and property page embeds: at the container's first display each
// child control is classified by its window class and style and wrapped; the
// container then reaches its controls only through the framework's private
// messages (framework_messages.h): refresh, reconnect, validate, commit, the
// calculation state. It also shows the status-bar prompt of a focused control.
#include <functional>
#include <memory>
#include <vector>

#include "framework/records/framework_messages.h"
#include "framework/shell/control_kinds.h"
#include "platform/core/collections.h"
#include "platform/core/object.h"
#include "platform/ui/window.h"

// Form-data flags (CTvxFormData::m_nFlags).
inline constexpr int TVX_FORM_WRAP_PENDING = 0x1;      // wrapping still to do
inline constexpr int TVX_FORM_CHANGED = 0x2;           // the data of a control changed
inline constexpr int TVX_FORM_COMMITTING = 0x4;        // a commit is running
inline constexpr int TVX_FORM_GRID_OPTION = 0x8;       // grids get option 16 when wrapped
inline constexpr int TVX_FORM_SINGLE_GRID = 0x10;      // a form view filled by its one grid
inline constexpr int TVX_FORM_NO_STORE = 0x20;         // commits validate without storing
inline constexpr int TVX_FORM_SILENT = 0x40;           // silent validation
inline constexpr int TVX_FORM_STRETCH_WIDTH = 0x80;    // form view: scroll width follows the window
inline constexpr int TVX_FORM_STRETCH_HEIGHT = 0x100;  // form view: scroll height follows the window

// The run-time class name of the grid wrapper that the spreadsheet map holds.
inline constexpr const char* TVX_SPREAD_CONTROL_CLASS = "CSpreadControl";

class CTvxFormData : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxFormData)
 public:
  CTvxFormData();
  ~CTvxFormData() override;
  CTvxFormData(const CTvxFormData&) = delete;
  CTvxFormData& operator=(const CTvxFormData&) = delete;

  // Wraps the container's children once per display (while
  // TVX_FORM_WRAP_PENDING is set): each child with an id gets
  // TVX_MSG_CREATE_WRAPPER sent to the container, whose answer is kept.
  bool WrapControls(CWnd* container);
  // The container's answer to TVX_MSG_CREATE_WRAPPER: the new wrapper of the
  // child (owned by the caller until WrapControls keeps it), or null.
  CWnd* CreateWrapper(CWnd* child, int id);
  // Destroys and deletes every wrapper (on the container's WM_DESTROY), so
  // that the next display wraps again.
  void DestroyWrappers();

  // The wrapper of a direct child with that id, or null; the grid of that id, or null.
  CWnd* FindControl(int id) const;
  CWnd* FindSpreadControl(int id) const;
  // The choice box (combo or list box) of that id, or null when the child of
  // that id is no choice box: the forms fill and read their boxes through it.
  class CTvxChoiceWrapper* FindChoice(int id) const;
  // Binds the child of that id to a view column of a spread info (TVX_MSG_BIND).
  void BindControl(int id, class CTvxSpreadInfo* info, int viewColumn);
  // Validates and stores one control; 1 at once while a commit runs.
  LRESULT CommitControl(CWnd* control);
  // The status-bar prompt of a control (when the application's prompt option is on).
  void ShowControlPrompt(int id, LPARAM promptArgument);
  // To the focused control, or to the grid that holds it.
  LRESULT SendToFocused(UINT message, WPARAM wParam, LPARAM lParam);
  // To every wrapper, then every grid; the sum of the answers.
  LRESULT SendToWrappers(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT RefreshControls() { return SendToWrappers(TVX_MSG_SHOW_VALUES, 0, 0); }
  LRESULT ConnectControls() { return SendToWrappers(TVX_MSG_CONNECT, 0, 0); }
  // Validates and stores every control; true when none refused. Silent sets
  // TVX_FORM_SILENT for the duration.
  bool ValidateAll(bool silent);
  // Passes a new calculation state to the wrappers when a control announced a result mask.
  void NotifyControls(int state);

  // The drop-down lists of combo boxes that a form view's controls leave as
  // top-level windows: listed before wrapping, collected after it, destroyed
  // with the wrappers.
  void SnapshotPopupLists();
  void CollectPopupLists();
  void DestroyPopupLists();

  bool HasFlag(int flag) const { return (m_nFlags & flag) != 0; }
  void SetFlag(int flag, bool on) { m_nFlags = on ? (m_nFlags | flag) : (m_nFlags & ~flag); }
  CWnd* GetOwner() const { return m_pOwner; }
  const std::vector<std::unique_ptr<CWnd>>& GetWrappers() const { return m_wrappers; }
  size_t GetSpreadControlCount() const { return m_spreads.GetCount(); }

  int m_nFlags = TVX_FORM_WRAP_PENDING | TVX_FORM_GRID_OPTION;
  int m_nResultMask = 0;
  // The key of the change view the container shows; -1 none.
  int m_nViewKey = -1;

 private:
  CWnd* m_pOwner = nullptr;
  std::vector<std::unique_ptr<CWnd>> m_wrappers;
  CTvxWordMap<CWnd*> m_spreads;  // owned
  bool m_bHasSnapshot = false;
  std::vector<CWnd*> m_snapshot;
  std::vector<CWnd*> m_popupLists;
};

// Installs on a dialog or property page the framework messages its form data
// answers (connect, show, wrappers, commit, flags, calculation state, result mask).
// `install` enters one handler in the container's message map.
using TvxMessageInstaller = std::function<void(UINT, CWnd::MessageHandler)>;
void TvxInstallFormMessages(CTvxFormData& form, const TvxMessageInstaller& install);
