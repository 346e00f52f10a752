#pragma once
// The wrappers of buttons and of the other controls a container wraps: push
// buttons, check boxes (a bound check box writes 0 or 1; the third state
// writes nothing), radio groups (the group's first button holds the binding
// and the group writes the index of its checked button), owner-drawn buttons
// with pictures, rich edits, sliders, and the up-down control that steps the
// number in its buddy edit within the edit's limits.
#include <memory>

#include "framework/shell/control_source.h"
#include "framework/shell/control_wrapper.h"

class CTvxEdit;

// Set flags of a value written by a check box and by a radio group.
inline constexpr DWORD TVX_CHECK_SET_FLAGS = 0x7800;
inline constexpr DWORD TVX_RADIO_SET_FLAGS = 0xB800;

// The button wrappers' base: binding and the focus report.
class CTvxButton : public CTvxControlWrapper {
  TVX_DECLARE_DYNAMIC(CTvxButton)
 public:
  CTvxButton();
  // Records the container kind and takes over the container's child of that id.
  bool Attach(int id, CWnd* container);
  CTvxControlSource* GetControlSource() const override { return m_pSource.get(); }

 protected:
  void OnSetFocus(CWnd* oldWnd) override;
  std::unique_ptr<CTvxControlSource> m_pSource;
};

class CPushButton : public CTvxButton {
  TVX_DECLARE_DYNCREATE(CPushButton)
};

class CCheckBox : public CTvxButton {
  TVX_DECLARE_DYNCREATE(CCheckBox)
 public:
  CCheckBox();
  // Writes the check state 0 or 1 (one undo action); the third state writes nothing.
  void StoreValue();
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CRadioButton : public CTvxButton {
  TVX_DECLARE_DYNCREATE(CRadioButton)
 public:
  CRadioButton();
  // Finds its index and the group's first button (the nearest window before
  // it, itself included, with WS_GROUP), then takes over the child.
  bool Attach(int id, CWnd* container);
  // Writes this button's index through the first button's binding when it is checked.
  void StoreValue();
  // The first button checks the group's button of that index and clears the
  // others; any other button sets only its own check.
  void ShowValue(int value);
  // Checks the button of the group with that index, clears the others.
  void SetGroupValue(int index);
  // The index of the checked button of the group, -1 when none is.
  int GetGroupValue() const;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  int GetIndex() const { return m_nIndex; }
  CRadioButton* GetFirstButton() const { return m_pFirst; }

 private:
  // The group's windows from its first button on, with their indexes.
  std::vector<CWnd*> GroupWindows() const;
  CTvxControlSource* GroupSource() const { return m_pFirst ? m_pFirst->GetControlSource() : nullptr; }
  int m_nIndex = -1;
  CRadioButton* m_pFirst = nullptr;  // not owned
};

// An owner-drawn button showing pictures; not bindable.
class CTvxBitmapButton : public CTvxControlWrapper {
  TVX_DECLARE_DYNCREATE(CTvxBitmapButton)
 public:
  // Takes over the child; with `loadPictures` it shows the pictures named by its caption.
  bool Attach(int id, CWnd* container, bool loadPictures);

 protected:
  void OnSetFocus(CWnd* oldWnd) override;
};

class CTvxRichEditCtrl : public CTvxControlWrapper {
  TVX_DECLARE_DYNCREATE(CTvxRichEditCtrl)
 public:
  int OnCreate() override;
};

class CSliderCtrl : public CTvxControlWrapper {
  TVX_DECLARE_DYNCREATE(CSliderCtrl)
};

// Options of the up-down wrapper.
inline constexpr int TVX_SPIN_NO_SNAP = 1;  // step from the value, not to the step grid
inline constexpr int TVX_SPIN_WRAP = 2;     // past one limit to the other
inline constexpr int TVX_SPIN_COMMIT = 4;   // commit the buddy after each step

// Steps the number in its buddy edit by its step, within the edit's limits.
class CSpinButton : public CTvxControlWrapper {
  TVX_DECLARE_DYNCREATE(CSpinButton)
 public:
  virtual bool Attach(int id, CWnd* container, int options);
  // The buddy is the container's child of that id (its edit wrapper).
  void SetBuddyById(int id);
  // One step of the buddy's value up or down.
  void Step(bool up);
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CTvxEdit* GetBuddy() const { return m_pBuddy; }
  double m_dStep = 1.0;
  int m_nOptions = TVX_SPIN_NO_SNAP | TVX_SPIN_WRAP;

 private:
  CWnd* m_pContainer = nullptr;
  CTvxEdit* m_pBuddy = nullptr;  // not owned
};
