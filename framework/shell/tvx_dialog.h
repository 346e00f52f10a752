#pragma once
// The framework's dialog base: a dialog from the program's template whose
// controls are wrapped at initialisation (form_data.h) and then talk to it
// through the framework's private messages; it shows the status-bar prompt
// and the field help of the focused control, gives tool tips from the string
// table, and commits the focused control before OK closes it.
#include <memory>

#include "framework/shell/form_data.h"
#include "platform/ui/dialog.h"

class CTvxDataSource;
class CTvxDocument;

class CTvxDialog : public CDialog {
  TVX_DECLARE_DYNAMIC(CTvxDialog)
 public:
  // The grid option (TVX_FORM_GRID_OPTION) stays set.
  CTvxDialog(UINT templateId, CWnd* parent = nullptr);
  // The grid option set or cleared.
  CTvxDialog(UINT templateId, bool gridOption, CWnd* parent);
  ~CTvxDialog() override;

  // Wraps the controls, centres the dialog over its owner (else the main
  // window) and shows the field help of the focused control.
  bool OnInitDialog() override;
  // The focused control is committed first (as a click on OK would take the
  // focus from it); when it refuses its value, the dialog stays open.
  void OnOK() override;
  void OnDestroy() override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Shows the sketch and text of a field in the main frame's help pane.
  virtual void ShowFieldHelp(CObject* helpObject, UINT templateId, UINT helpTextId, int focusedId, int extra);

  // The document of the data object, or null.
  CTvxDocument* GetDocument() const;
  CTvxFormData& GetFormData() { return m_formData; }

  // The record (or other data source) the dialog edits; not owned.
  CTvxDataSource* m_pDataObject = nullptr;
  // A string id handed to the help pane with the help object.
  UINT m_nHelpTextId = 0;
  // The explanatory sketch shown while the dialog has the focus; owned.
  std::unique_ptr<CObject> m_pHelpObject;

 protected:
  CTvxFormData m_formData;

 private:
  void InstallHandlers();
  // The id of the focused window when it is a direct child, else `otherwise`.
  int FocusedChildId(int otherwise) const;
};

// The program's hidden credits box, opened from the About box; each program
// gives its own template.
class CHiddenInfoDlg : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CHiddenInfoDlg)
 public:
  explicit CHiddenInfoDlg(UINT templateId, CWnd* parent = nullptr) : CTvxDialog(templateId, parent) {}
};

// Dialog data exchange of a number through the edit wrapper of a control: on
// loading the edit shows the value formatted by its input rules, on saving
// its text is parsed (a failure ends the exchange with the focus on the
// edit). A control that is not an edit wrapper is left alone.
void DDX_TvxFloat(CDataExchange* exchange, int id, float& value);
void DDX_TvxInt(CDataExchange* exchange, int id, int& value);
