/*
 * Lets a dialog bar act as the container of wrapped controls by passing the framework's messages
 * on to its form data. The handlers are registered in the constructor, so they are ready when
 * Create wraps the controls. From then on commits, state questions, prompts and refreshes go
 * through the same form data object until OnDestroy takes the wrappers down.
 */
#include "framework/shell/dialog_bar.h"

TVX_IMPLEMENT_DYNCREATE(CTvxDialogBar, SECDialogBar)

CTvxDialogBar::CTvxDialogBar() {
  OnMessage(TVX_MSG_CREATE_WRAPPER, [this](WPARAM id, LPARAM child) {
    return reinterpret_cast<LRESULT>(m_formData.CreateWrapper(reinterpret_cast<CWnd*>(child), static_cast<int>(id)));
  });
  OnMessage(TVX_MSG_COMMIT,
            [this](WPARAM, LPARAM control) { return m_formData.CommitControl(reinterpret_cast<CWnd*>(control)); });
  OnMessage(TVX_MSG_IS_COMMITTING,
            [this](WPARAM, LPARAM) -> LRESULT { return m_formData.HasFlag(TVX_FORM_COMMITTING); });
  OnMessage(TVX_MSG_IS_CHANGED, [this](WPARAM, LPARAM) -> LRESULT { return m_formData.HasFlag(TVX_FORM_CHANGED); });
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM set, LPARAM) -> LRESULT {
    m_formData.SetFlag(TVX_FORM_CHANGED, set != 0);
    return 0;
  });
  // The 1 tells the wrapper that the key has been dealt with; an answer of 0 would make it beep as
  // well.
  OnMessage(TVX_MSG_REJECT_KEY, [](WPARAM, LPARAM) -> LRESULT {
    MessageBeep(static_cast<UINT>(-1));
    return 1;
  });
  OnMessage(TVX_MSG_CONTROL_FOCUS, [this](WPARAM id, LPARAM argument) -> LRESULT {
    m_formData.ShowControlPrompt(static_cast<int>(id), argument);
    return 0;
  });
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [this](WPARAM state, LPARAM) -> LRESULT {
    m_formData.NotifyControls(static_cast<int>(state));
    return 0;
  });
  OnMessage(TVX_MSG_RESULT_MASK, [this](WPARAM mask, LPARAM) -> LRESULT {
    // Masks add up: 1 followed by 4 leaves 5.
    m_formData.m_nResultMask |= static_cast<int>(mask);
    return 0;
  });
  OnMessage(TVX_MSG_SHOW_VALUES, [this](WPARAM, LPARAM) -> LRESULT {
    m_formData.RefreshControls();
    return 0;
  });
  OnMessage(TVX_MSG_CONNECT, [this](WPARAM, LPARAM) -> LRESULT {
    m_formData.ConnectControls();
    return 0;
  });
  // These two are answered without any effect, so the bar's bindings stay as they are.
  OnMessage(TVX_MSG_REPLACE_MAIN_SOURCE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
  OnMessage(TVX_MSG_DISCONNECT_SOURCE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
}

bool CTvxDialogBar::Create(CWnd* parent, UINT templateId, UINT id) {
  if (!SECDialogBar::Create(parent, templateId, id)) return false;
  // The child controls exist only once the base class has made the bar.
  m_formData.WrapControls(this);
  return true;
}

void CTvxDialogBar::OnDestroy() {
  // The wrappers go first, before the base class finishes with the window.
  m_formData.DestroyWrappers();
  SECDialogBar::OnDestroy();
}
