#pragma once
// The wrappers of choice controls: combo boxes (drop-down lists, and the
// editable kinds that bind through their edit part) and list boxes. A choice
// list shows and writes its bound cell as the selected item's text, its
// index, or the mapped choice value of the item (CTvxStringMap), each write
// one undo action "Skrive data" (control_source.h).
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "framework/shell/control_source.h"
#include "framework/shell/control_wrapper.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/collections.h"

// Flags of the choice wrappers above the container bits (1 dialog, 2 view).
inline constexpr int TVX_CHOICE_MAPPED = 4;      // the box has a choice map
inline constexpr int TVX_CHOICE_INDEX_MODE = 8;  // the bound value is the index (or mapped value), not the text

// Set flags of a value written by a selection: validated before and after
// storing, from a control, and the bit of the kind of choice control.
inline constexpr DWORD TVX_COMBO_SET_FLAGS = 0x23800;
inline constexpr DWORD TVX_LIST_SET_FLAGS = 0x43800;

// The choices of a combo box or a grid column: 16-bit choice values, each
// with a text, kept in the order in which the values were first added.
class CTvxStringMap : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxStringMap)
 public:
  CTvxStringMap() : m_texts(10) {}

  // A new value is appended; an existing one takes the new text and keeps
  // its place (an equal text changes nothing). Marks the map for a refill.
  void SetChoice(int value, const std::string& text);
  void RemoveAll();
  // Position of the value in the order; INT_MIN when absent.
  int IndexOfValue(int value) const;
  // The value (0 to 65535) whose text equals the text, searched in the map's
  // own order; INT_MIN when none has it or the text is empty.
  int ValueOfText(const std::string& text) const;
  // The value's text, empty when absent; the text of the value at a position.
  std::string TextOfValue(int value) const;
  std::string GetTextAt(int position) const;
  // The value at a position of the order, INT_MIN outside it.
  int GetValueAt(int position) const;
  int GetCount() const { return static_cast<int>(m_order.size()); }

  // Set by every change, cleared when a combo box has refilled its list.
  bool NeedsRefill() const { return m_nRefill != 0; }
  void ClearRefill() { m_nRefill = 0; }

 private:
  CTvxWordMap<std::string> m_texts;
  std::vector<UINT> m_order;
  int m_nRefill = 0;
};

// The Win32 messages of one kind of choice list (combo box or list box).
struct TvxChoiceMessages {
  UINT addString, resetContent, setCurSel, getCurSel, getText, getCount, findStringExact;
  UINT selChange;
  DWORD setFlags;
  // The combo box writes a nonzero index to a column that is not int as 1.
  bool boolIndex;
};

// What combo and list boxes share: the choice map, index mode, filling the
// list and showing and storing the bound value by item.
class CTvxChoiceWrapper : public CTvxControlWrapper {
  TVX_DECLARE_DYNAMIC(CTvxChoiceWrapper)
 public:
  // Takes over the container's child of that id (container kind bits 1 and 2).
  bool Attach(int id, CWnd* container);

  // Adds a choice (the map is made on first use) and marks the box mapped.
  void AddChoice(int value, const std::string& text);
  void AddChoiceString(int value, UINT stringId);
  // Refills the list from the map in its order, keeping the selected text.
  void FillChoices();
  // Deletes the map; neither mapped nor in index mode.
  void ClearChoices();
  void SetIndexMode(bool on);
  // The choice value of the window text, -1 without a map.
  int GetSelectedValue() const;
  // Adds the strings first .. first + count - 1 to the list.
  void AddStrings(UINT firstStringId, int count);
  CTvxStringMap* GetChoices() const { return m_pChoices.get(); }

  // Writes the selection to the bound cell (one undo action).
  void StoreSelection();
  // The selected item's text to the clipboard (nothing for no text); the
  // clipboard text's first field selects the item of exactly that text,
  // which is stored unless the container commits without storing.
  void Copy();
  void Paste();
  // Selects what the cell holds: by index or mapped value in index mode,
  // else the item of the cell's display text (added when missing).
  void ShowValue(const CTvxDataCell& cell);

 protected:
  explicit CTvxChoiceWrapper(const TvxChoiceMessages& messages);
  // The binding messages and the value notices of a wrapper with a source of its own.
  void InstallBindingMessages();
  LRESULT OnValueChanged(const CTvxUpdateData* data);
  std::string SelectedText();

  const TvxChoiceMessages& m_messages;
  std::unique_ptr<CTvxStringMap> m_pChoices;
  std::unique_ptr<CTvxControlSource> m_pSource;
};

// The combo-box wrappers' base.
class CTvxComboBox : public CTvxChoiceWrapper {
  TVX_DECLARE_DYNAMIC(CTvxComboBox)
 public:
  CTvxControlSource* GetControlSource() const override = 0;
  virtual void Bind(CTvxSpreadInfo* info, int viewColumn, int row) = 0;
  virtual void Unbind() = 0;
  virtual CTvxSpreadInfo* GetSpreadInfo() const = 0;
  // Refills the list when the map changed since the last fill.
  virtual void OnDropDown();

  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  CTvxComboBox();
};

// A drop-down list: binds and writes its selection itself.
class CListComboBox : public CTvxComboBox {
  TVX_DECLARE_DYNCREATE(CListComboBox)
 public:
  CListComboBox();
  CTvxControlSource* GetControlSource() const override { return m_pSource.get(); }
  void Bind(CTvxSpreadInfo* info, int viewColumn, int row) override;
  void Unbind() override;
  CTvxSpreadInfo* GetSpreadInfo() const override { return m_pSource ? m_pSource->GetSpreadInfo() : nullptr; }
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

// An editable combo box: bound, shown and written through its edit part.
class CEditComboBox : public CTvxComboBox, public CTvxComboEditHost {
  TVX_DECLARE_DYNAMIC(CEditComboBox)
 public:
  // Takes over the box, then its edit part with the value kind and character
  // mask; false when either is missing.
  bool Attach(int id, CWnd* container, BYTE kind, BYTE mask);
  CTvxControlSource* GetControlSource() const override;
  void Bind(CTvxSpreadInfo* info, int viewColumn, int row) override;
  void Unbind() override;
  CTvxSpreadInfo* GetSpreadInfo() const override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  CComboEdit* GetEditPart() const { return m_pEdit.get(); }

  // The edit part's events come here first; 0 lets the edit handle them.
  virtual LRESULT OnEditSetFocus(CComboEdit*) override { return 0; }
  virtual LRESULT OnEditKillFocus(CComboEdit*) override { return 0; }
  virtual LRESULT OnEditKeyDown(CComboEdit*, UINT) override { return 0; }
  virtual LRESULT OnEditChar(CComboEdit*, UINT) override { return 0; }
  virtual LRESULT OnEditCommit(CComboEdit*) override { return 0; }
  virtual LRESULT OnEditStore(CComboEdit*) override { return 0; }

  // Notification states: a selection change seen, a selection confirmed.
  static constexpr BYTE stateChanged = 1;
  static constexpr BYTE stateConfirmed = 2;
  BYTE GetState() const { return m_nState; }

 protected:
  CEditComboBox();

 private:
  BYTE m_nState = 0;
  std::unique_ptr<CComboEdit> m_pEdit;
};

class CDropComboBox : public CEditComboBox {
  TVX_DECLARE_DYNCREATE(CDropComboBox)
};

class CSimpleComboBox : public CEditComboBox {
  TVX_DECLARE_DYNCREATE(CSimpleComboBox)
};

// A list box: binds and writes its selection itself.
class CTvxListBox : public CTvxChoiceWrapper {
  TVX_DECLARE_DYNCREATE(CTvxListBox)
 public:
  CTvxListBox();
  CTvxControlSource* GetControlSource() const override { return m_pSource.get(); }
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  void OnSetFocus(CWnd* oldWnd) override;
};
