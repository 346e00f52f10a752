#pragma once
// What a form bound to controls its template does not have: such a binding
// can never show or store its value (two ids for one control, an id the
// template lost). The form tests of the programs expect none.
#include <vector>

class CTvxFormData;

// The ids the form bound that its container has no child for, in binding
// order; empty once the form data is gone.
std::vector<int> TvxUnboundControlIds(const CTvxFormData& form);
