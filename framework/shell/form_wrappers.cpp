// The wrapper the form data makes for each kind of child control: it knows
// every wrapper class, down to the record tree's control, so it sits above
// them while the rest of the form data sits below.
#include <memory>

#include "framework/shell/button_wrappers.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/form_data.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/tree_view.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"
#include "platform/ui/dialog.h"

namespace {

// A wrapper of the class over the container's child; null when it cannot take it.
template <class T>
CWnd* Wrap(int id, CWnd* child) {
  auto wrapper = std::make_unique<T>();
  bool attached = false;
  if constexpr (requires { wrapper->Attach(id, child); })
    attached = wrapper->Attach(id, child->GetParent());
  else
    attached = wrapper->AttachControl(id, child->GetParent());
  return attached ? wrapper.release() : nullptr;
}

}  // namespace

CWnd* CTvxFormData::CreateWrapper(CWnd* child, int id) {
  if (!child) return nullptr;
  switch (GetControlKind(child)) {
    case TVX_KIND_SPREADSHEET: return TvxCreateSpreadControl(child, HasFlag(TVX_FORM_GRID_OPTION));
    case TVX_KIND_STATIC_TEXT:
      // A static text shows the string of its control id, when there is one.
      if (id > 0 && TvxHasString(static_cast<UINT>(id))) child->SetWindowText(TvxLoadString(static_cast<UINT>(id)));
      return nullptr;
    case TVX_KIND_EDIT: {
      // A text field taking every character until a binding or the container sets its rules.
      auto edit = std::make_unique<CTvxEdit>();
      if (!edit->Attach(id, child->GetParent(), TVX_VALUE_TEXT, TVX_CHARS_ALL)) return nullptr;
      if (!edit->IsReadOnly()) edit->SetModified(false);
      return edit.release();
    }
    case TVX_KIND_PUSH_BUTTON: return Wrap<CPushButton>(id, child);
    case TVX_KIND_CHECK_BOX: return Wrap<CCheckBox>(id, child);
    case TVX_KIND_RADIO_BUTTON: return Wrap<CRadioButton>(id, child);
    case TVX_KIND_LIST_COMBO: return Wrap<CListComboBox>(id, child);
    case TVX_KIND_LIST_BOX: return Wrap<CTvxListBox>(id, child);
    case TVX_KIND_RICH_EDIT: return Wrap<CTvxRichEditCtrl>(id, child);
    case TVX_KIND_TREE: {
      // The record tree's control over the template's tree.
      auto tree = std::make_unique<CTreeCtrlEx>();
      return tree->SubclassWindow(child) ? tree.release() : nullptr;
    }
    case TVX_KIND_TRACKBAR: return Wrap<CSliderCtrl>(id, child);
    case TVX_KIND_BITMAP_BUTTON: {
      auto button = std::make_unique<CTvxBitmapButton>();
      return button->Attach(id, child->GetParent(), true) ? button.release() : nullptr;
    }
    case TVX_KIND_SIMPLE_COMBO:
    case TVX_KIND_DROP_COMBO: {
      std::unique_ptr<CEditComboBox> combo;
      if (GetControlKind(child) == TVX_KIND_SIMPLE_COMBO)
        combo = std::make_unique<CSimpleComboBox>();
      else
        combo = std::make_unique<CDropComboBox>();
      // A box whose edit part cannot be found stays without one.
      if (!combo->Attach(id, child->GetParent(), TVX_VALUE_TEXT, TVX_CHARS_ALL) && !combo->GetSubclassed())
        return nullptr;
      return combo.release();
    }
    case TVX_KIND_SPIN: {
      auto spin = std::make_unique<CSpinButton>();
      if (!spin->Attach(id, child->GetParent(), TVX_SPIN_NO_SNAP)) return nullptr;
      // The buddy the control names (with UDS_AUTOBUDDY the control before it).
      for (CWnd* w = spin.get(); w; w = w->GetSubclassed())
        if (auto* control = DynamicDowncast<CControlWnd>(w); control && control->GetBuddy())
          spin->SetBuddyById(control->GetBuddy()->GetDlgCtrlID());
      return spin.release();
    }
    default: return nullptr;
  }
}
