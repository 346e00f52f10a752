#pragma once
// The property dialogs that the graphic input opens on a selected load, span
// or support. Each shows one record through a layout of its own; OK stores
// the fields inside one undo action "Egenskaper..." with the undo list
// locked, so that everything OK changes is one step. When several objects
// are selected the action stays open after OK until the caller has copied
// the edited values to the others and closes it (or the dialog goes).
#include <functional>
#include <optional>

#include "beam/statics_ui/beam_dialogs.h"

class CEnkLastTvxRec;
class CStavTvxElem;
class CKnuteOpplKBElem;
class CTvxComboBox;

// A layout over one record whose view columns the dialog names.
class CBeamPropertyInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBeamPropertyInfo)
};

class CBeamPropertyDialog : public CBjelkeDialog {
  TVX_DECLARE_DYNAMIC(CBeamPropertyDialog)
 public:
  CBeamPropertyDialog(UINT templateId, CTvxRecord* record, bool multiple, CWnd* parent);
  // Closes an action and a lock that are still open.
  ~CBeamPropertyDialog() override;

  void OnOK() override;

  // Lowers the lock and ends the action OK left open (nothing when none is).
  void CloseUndoAction();
  bool IsUndoActionOpen() const { return m_action.has_value(); }

  CTvxRecord* GetRecord() const { return m_pRecord; }
  bool IsMultiple() const { return m_bMultiple; }
  CBeamPropertyInfo& GetInfo() { return m_info; }

 protected:
  // What OK does before the bound fields are stored; false keeps the dialog open.
  virtual bool BeforeStore() { return true; }
  // What OK does after the bound fields were stored.
  virtual void AfterStore() {}
  // Enables the fields by the current choices and the selection.
  virtual void UpdateEnabling() {}
  void Enable(int id, bool enable);
  CTvxComboBox* Combo(int id) const;
  CStatBjelkTvxRec* Run() const;

  CTvxRecord* m_pRecord;
  bool m_bMultiple;
  CBeamPropertyInfo m_info;

 private:
  // Validates and stores the bound fields; false when one refused.
  bool StoreFields();
  // Puts back what this OK stored and closes the action.
  void RollBack();
  std::optional<CTvxUndoActionScope> m_action;
  std::optional<CTvxUndoLock> m_lock;
};

// A single load (228).
class CEnkLastKBProp : public CBeamPropertyDialog {
  TVX_DECLARE_DYNAMIC(CEnkLastKBProp)
 public:
  enum ViewColumn { vcType = 0, vcDistance = 2, vcExtent = 3, vcIntensity1 = 4, vcIntensity2 = 5 };
  CEnkLastKBProp(CTvxRecord* load, bool multiple, CWnd* parent = nullptr);

  void InitControls() override;
  // A changed type changes which fields are open.
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  bool BeforeStore() override;
  void AfterStore() override;
  void UpdateEnabling() override;

 private:
  int SelectedType() const;
  // The type chosen, stored after the other fields.
  int m_nNewType = -1;
};

// A span (229).
class CStavTvxProp : public CBeamPropertyDialog {
  TVX_DECLARE_DYNAMIC(CStavTvxProp)
 public:
  enum ViewColumn { vcLength = 0, vcAxis = 1, vcMaterial = 2 };
  CStavTvxProp(CTvxRecord* span, bool multiple, CWnd* parent = nullptr);

  void InitControls() override;

  // The span's statics object (its list 146) and its cross-section (the
  // first segment's pointer), or null.
  static CTvxRecord* StaticsObjectOf(CTvxRecord* span);
  static CTvxRecord* SectionOf(CTvxRecord* span);

 protected:
  void AfterStore() override;
};

// A support (230).
class CKnuteOpplKBProp : public CBeamPropertyDialog {
  TVX_DECLARE_DYNAMIC(CKnuteOpplKBProp)
 public:
  enum ViewColumn { vcType = 0, vcColumnBelow = 1, vcColumnAbove = 2, vcWidth = 3, vcEccentricity = 4 };
  CKnuteOpplKBProp(CTvxRecord* support, bool multiple, CWnd* parent = nullptr);

  void InitControls() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  void AfterStore() override;
  void UpdateEnabling() override;

 private:
  int SelectedType() const;
  bool IsEndSupport() const;
};

// The property dialog of a load, span or support record: true after OK.
// With several objects selected, `copy` writes the edited values to the
// others inside the dialog's undo action before it is closed.
bool BeamRunPropertyDialog(CTvxRecord* record, bool severalSelected, const std::function<void()>& copy);
