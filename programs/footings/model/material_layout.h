#pragma once
// The material of a footings document as one row of view columns: the
// material form binds its controls to it, and the material's copy and paste
// carry that row under the format "HVNW-EU Rarova Materialdata".
#include "framework/records/spread_info.h"

class CBMatGeotRec;

inline constexpr const char* GEO_MATERIAL_FORMAT = "HVNW-EU Rarova Materialdata";

// The material's view columns: the strength class, its partial factors,
// the concrete's derived values, creep, exposure and durability data (some
// from the material's crack data) and the steel.
class CBMatGeotInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBMatGeotInfo)
 public:
  static constexpr int kViewColumns = 45;
  // The material column a view column shows (-1 none; -2 - k the crack
  // data's column k).
  static int MaterialColumnOf(int viewColumn);
  void BindMaterial(CBMatGeotRec* material);
};
