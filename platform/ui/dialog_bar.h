#pragma once
// A control bar whose controls come from a dialog template: a child window of
// a frame that holds the template's controls, as a dialog would, but docked
// in the frame instead of floating over it.
#include <memory>
#include <vector>

#include "platform/ui/dialog.h"

class SECDialogBar : public CWnd {
  TVX_DECLARE_DYNAMIC(SECDialogBar)
 public:
  SECDialogBar() = default;
  ~SECDialogBar() override;

  // Makes the bar inside the parent with the template's size and controls;
  // false when the template is missing or the bar exists.
  virtual bool Create(CWnd* parent, UINT templateId, UINT id);
  CControlWnd* GetControl(int id) const;
  UINT GetTemplateId() const { return m_nTemplateId; }

 private:
  using CWnd::Create;
  UINT m_nTemplateId = 0;
  std::vector<std::unique_ptr<CControlWnd>> m_controls;
};
