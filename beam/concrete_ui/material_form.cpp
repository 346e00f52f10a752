/*
 * Fills choice lists and opens, locks, shows or hides controls, all found by their ids in the
 * form. The material record decides which strength classes are offered and which rows are visible.
 * An id the form lacks is passed over, so forms with different templates can share these helpers.
 */
#include "beam/concrete_ui/material_form.h"

#include "engine/concrete/material.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/form_data.h"
#include "platform/ui/window.h"

void ConcreteFillChoiceRange(CTvxFormData& form, int id, UINT firstText, int count) {
  CTvxChoiceWrapper* box = form.FindChoice(id);
  if (!box) return;
  box->ClearChoices();
  // With firstText 500 and count 3, values 0, 1 and 2 get strings 500, 501 and 502.
  for (int value = 0; value < count; ++value) box->AddChoiceString(value, firstText + static_cast<UINT>(value));
  box->SetIndexMode(true);
  box->FillChoices();
}

void ConcreteFillChoiceTexts(CTvxFormData& form, int id, std::initializer_list<std::pair<int, const char*>> choices) {
  CTvxChoiceWrapper* box = form.FindChoice(id);
  if (!box) return;
  for (const auto& [value, text] : choices) box->AddChoice(value, text);
  box->FillChoices();
}

bool ConcreteFillStrengthClasses(CTvxFormData& form, int id, CBMatEuroRec& material) {
  CTvxChoiceWrapper* box = form.FindChoice(id);
  // Starts as an empty range, so a record that sets neither bound ends in the false return below.
  int first = 0, last = -1;
  material.GetStrengthClassNameRange(first, last);
  if (!box || last < first) return false;
  box->ClearChoices();
  // A range of 300 to 304 gives the values 0 to 4.
  for (int text = first; text <= last; ++text) box->AddChoiceString(text - first, static_cast<UINT>(text));
  box->SetIndexMode(true);
  box->FillChoices();
  return true;
}

void ConcreteSetReadOnly(CWnd& form, std::span<const int> ids, bool readOnly) {
  for (int id : ids)
    if (CWnd* edit = form.GetDlgItem(id)) edit->SendMessage(EM_SETREADONLY, readOnly ? 1 : 0, 0);
}

void ConcreteShowAnnexInputs(CWnd& form, CBMatEuroRec& material, const ConcreteShownInputRows& rows) {
  // Zero means hidden: a flag the record leaves alone hides its row, any other value shows it.
  int strengthIndex = 0, durability = 0, structuralClass = 0, designLife = 0;
  material.GetShownMaterialInputs(strengthIndex, durability, structuralClass, designLife);
  const auto show = [&form](const std::vector<int>& ids, int shown) {
    for (int id : ids)
      if (CWnd* control = form.GetDlgItem(id)) control->ShowWindow(shown != 0 ? SW_SHOW : SW_HIDE);
  };
  show(rows.strengthIndex, strengthIndex);
  show(rows.durability, durability);
  show(rows.structuralClass, structuralClass);
  show(rows.designLife, designLife);
}
