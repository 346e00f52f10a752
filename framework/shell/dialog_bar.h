#pragma once
// The framework's dialog bar: a bar from a dialog template whose controls are
// wrapped and bound to record columns like a dialog's. It always stores what
// its controls commit and always shows changes (it has no "commit without
// storing" or silent validation of its own).
#include "framework/shell/form_data.h"
#include "platform/ui/dialog_bar.h"

class CTvxDialogBar : public SECDialogBar {
  TVX_DECLARE_DYNCREATE(CTvxDialogBar)
 public:
  CTvxDialogBar();
  // Makes the bar and wraps its controls.
  bool Create(CWnd* parent, UINT templateId, UINT id) override;
  CTvxFormData& GetFormData() { return m_formData; }

 protected:
  void OnDestroy() override;

 private:
  CTvxFormData m_formData;
};
