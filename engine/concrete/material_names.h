#pragma once
// The concrete material's fields by the names its form shows (the four
// concrete programs' material forms give each column the same label): the
// input check names a stored value by them. Each program enters its own
// material class with the title its material form has.
#include "platform/core/types.h"

struct CRuntimeClass;

// The material form's default title, "Materialdata".
inline constexpr UINT IDS_BET_MATERIAL_FORM = 28000;

// Enters the labels of the material columns for `materialClass` under the
// form title `place`, and those of the material's creep values and crack data
// (records the same form shows) under the default title.
void BetRegisterMaterialInputNames(const CRuntimeClass* materialClass, UINT place);
struct BetMaterialInputNames {
  BetMaterialInputNames(const CRuntimeClass* materialClass, UINT place) {
    BetRegisterMaterialInputNames(materialClass, place);
  }
};
