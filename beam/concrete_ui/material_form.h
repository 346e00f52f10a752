#pragma once
// What the concrete programs' material forms share: the choice lists of the
// concrete material record (the strength classes named by the material's
// national annex, the exposure, cement, steel and structural classes), and
// the rules that open and close the form's fields: the values derived from
// the strength class are typed only for a material of the user's own (class
// 0), the crack width and the cover of durability only for the user's own
// exposure class ("XSA"), and the rows of the inputs the annex asks for are
// shown, the others hidden. Each program's form keeps its template, its
// bindings and the moments it runs the rules; it names its controls here.
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/gdi_types.h"

class CBMatEuroRec;
class CTvxFormData;
class CWnd;

// The exposure class whose crack width and cover the user gives ("XSA").
inline constexpr int CONCRETE_EXPOSURE_OWN = 19;

// A choice list of `count` texts from string `firstText` on (replacing what
// it held), valued by their index, the value's text shown (index mode).
void ConcreteFillChoiceRange(CTvxFormData& form, int id, UINT firstText, int count);
// A choice list of fixed texts with their values.
void ConcreteFillChoiceTexts(CTvxFormData& form, int id, std::initializer_list<std::pair<int, const char*>> choices);
// The strength classes the material's annex names (its string range, first
// valued 0) in the list, in index mode; false, the list untouched, when the
// material has no range.
bool ConcreteFillStrengthClasses(CTvxFormData& form, int id, CBMatEuroRec& material);

// The edits of `ids` read-only or open (EM_SETREADONLY to each control of the form).
void ConcreteSetReadOnly(CWnd& form, std::span<const int> ids, bool readOnly);
// The values derived from the strength class: typed only for class 0.
inline void ConcreteApplyDerivedFields(CWnd& form, std::span<const int> ids, int strengthClass) {
  ConcreteSetReadOnly(form, ids, strengthClass != 0);
}
// The crack width and cover of durability: typed only for the own exposure class.
inline void ConcreteApplyCrackInputs(CWnd& form, std::span<const int> ids, int exposure) {
  ConcreteSetReadOnly(form, ids, exposure != CONCRETE_EXPOSURE_OWN);
}

// The controls (field, label, unit) of the inputs an annex may ask for.
struct ConcreteShownInputRows {
  std::vector<int> strengthIndex;
  std::vector<int> durability;
  std::vector<int> structuralClass;
  std::vector<int> designLife;
};
// Shows the rows the material's annex asks for and hides the others.
void ConcreteShowAnnexInputs(CWnd& form, CBMatEuroRec& material, const ConcreteShownInputRows& rows);
