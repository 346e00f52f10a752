#pragma once
// The edit wrapper: an edit field of a dialog, form view, tool bar or dialog
// bar bound to one cell. It shows the cell's display text, filters what is
// typed by its input rules (edit_data.h), and when it loses the focus after a
// change it asks its container to validate it, then writes the value as one
// undoable action. It hears of changes made anywhere else through its window
// destination. The combo-box variant is the edit part of an editable combo box.
#include <memory>
#include <string>

#include "framework/shell/control_source.h"
#include "framework/shell/control_wrapper.h"
#include "framework/shell/edit_data.h"

// Commands an edit answers.
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_TVX_EDIT_LIMITS = 26018;

// The edit's own flag above the container bits: changed by the user since
// it was last stored or shown.
inline constexpr int TVX_EDIT_MODIFIED = 8;

// Set flags of a value written from an edit: validated before and after
// storing, from a control; the bit above them names the kind of control.
inline constexpr DWORD TVX_EDIT_SET_FLAGS = 0x13800;

class CTvxEdit : public CTvxControlWrapper {
  TVX_DECLARE_DYNCREATE(CTvxEdit)
 public:
  CTvxEdit();
  ~CTvxEdit() override;

  virtual int GetControlId() const { return GetDlgCtrlID(); }
  // Takes over the container's edit of that id with a value kind and a
  // character mask; false when there is no such edit.
  virtual bool Attach(int id, CWnd* container, BYTE kind, BYTE mask);
  // Writes the text as the value of its kind; true when written.
  virtual bool StoreValue();
  // The container validates the edit, then the value is stored unless the
  // container commits without storing. 0 stored (or nothing to store), else refused.
  virtual LRESULT Commit();
  // Gives the focus to the parent when the edit has it.
  virtual void LeaveFocus();
  // Parses the text and tests its limits (the range message may move them);
  // an accepted number is shown formatted when `reformat` is set or the edit
  // is unbound. A refusal puts the focus back on the edit.
  bool Validate(const std::string& text, bool reformat);

  // The text read as a value of the type (the conversion message on failure).
  bool GetIntValue(int& value);
  bool GetLongValue(LONG& value);
  bool GetFloatValue(float& value);
  bool GetDoubleValue(double& value);
  // The value formatted by the input rules becomes the text.
  void SetIntText(int value);
  void SetLongText(LONG value);
  void SetFloatValue(float value);
  void SetDoubleText(double value);
  // False, and nothing shown, when the value lies outside the limits and the
  // user does not widen them.
  bool SetFloatValueChecked(float value);
  // The first 40 characters as a decimal integer; the decimal form of a value.
  int GetTextAsInt() const;
  void SetTextFromInt(int value);

  // The read-only colours: the marked background when the bound value
  // exceeds its ratio, else the read-only background; 0 for an edit that is
  // not read-only.
  LRESULT GetReadOnlyColours(CTvxCtlColor& colours) override;
  CTvxControlSource* GetControlSource() const override { return m_pSource.get(); }
  int GetReportedId() const override { return GetControlId(); }

  // The limits dialog of the bound cell (nothing when unbound or without record).
  void OpenLimitsDialog();
  // The first field of the clipboard's text into the selection; kept only
  // when it validates.
  void Paste();

  // Every message as a window procedure takes it: an exception that ends a
  // handler (no time or date entry) is reported to the user, and the value
  // stays as it was (a commit or store answers refused).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool IsReadOnly() const;
  bool IsModified() const { return (m_nFlags & TVX_EDIT_MODIFIED) != 0; }
  void SetModified(bool modified);
  CTvxEditData& GetEditData() { return m_editData; }
  std::string GetText() const { return GetWindowText(); }
  void SetText(const std::string& text) { SetWindowText(text); }

 protected:
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  // The edit's own handling of each (the combo-box variant offers them to its combo box first).
  void EditSetFocus();
  void EditKillFocus();
  void EditKeyDown(UINT nChar);
  void EditChar(UINT nChar);
  LRESULT EditCommit();
  bool EditStoreValue();

  LRESULT OnBind(WPARAM viewColumn, LPARAM info);
  LRESULT OnValueChanged(const CTvxUpdateData* data);
  // A pointer shown as an index takes 1 up to the list's count, and 0 clears it.
  void FitIndexLimits();

  std::unique_ptr<CTvxControlSource> m_pSource;
  CTvxEditData m_editData;
  // The last commit was refused: the text is still the user's edit when the
  // focus comes back from the message that refused it.
  bool m_bRefused = false;
};

// The host an edit part talks to first: an editable combo box. Each answer
// other than 0 stops the edit's own handling.
class CTvxComboEditHost {
 public:
  virtual ~CTvxComboEditHost() = default;
  virtual LRESULT OnEditSetFocus(class CComboEdit*) { return 0; }
  virtual LRESULT OnEditKillFocus(CComboEdit*) { return 0; }
  virtual LRESULT OnEditKeyDown(CComboEdit*, UINT) { return 0; }
  virtual LRESULT OnEditChar(CComboEdit*, UINT) { return 0; }
  virtual LRESULT OnEditCommit(CComboEdit*) { return 0; }
  virtual LRESULT OnEditStore(CComboEdit*) { return 0; }
};

class CComboEdit : public CTvxEdit {
  TVX_DECLARE_DYNCREATE(CComboEdit)
 public:
  CComboEdit() = default;
  // Takes over the combo box's edit part; the combo box's parent is owner and
  // container. `host` is the combo box's wrapper (may be null).
  bool AttachToCombo(CWnd* comboBox, CTvxComboEditHost* host);
  int GetControlId() const override;
  bool StoreValue() override;
  LRESULT Commit() override;
  void LeaveFocus() override;

 protected:
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  CWnd* m_pCombo = nullptr;
  CTvxComboEditHost* m_pHost = nullptr;
};
