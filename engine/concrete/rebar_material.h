#pragma once
// What the reinforcement records ask of the concrete material (the material
// record of the member, list 114): covers, bar distances and the values of the
// anchorage length. A narrow view, so that the reinforcement records depend
// on these few answers and not on the whole material. The concrete material
// offers the view itself, as may any other record (IBetRebarMaterial).
#include "framework/records/record.h"

class CKGenArmTvxRec;

class IBetRebarMaterial {
 public:
  virtual ~IBetRebarMaterial() = default;
  // Nominal cover cnom (mm).
  virtual float GetNominalCover() = 0;
  // Cover a bar of diameter phi needs for bond (mm).
  virtual float GetBondCover(float phi) = 0;
  // Minimum clear distance for bars of diameter phi: side by side (paired
  // flag 1) or between layers (0).
  virtual float GetMinClearBarDistance(float phi, int paired) = 0;
  // fctd for the bond strength (capped at the C60/75 value); 0 when the
  // material has no EN bond strength.
  virtual float GetBondTensileStrength() = 0;
  // fyd = fyk / gamma_s of the longitudinal bars.
  virtual float GetDesignYieldStrength() = 0;
};

// The view of a material record, null for a record that does not offer it.
class CBetRebarMaterial {
 public:
  explicit CBetRebarMaterial(CTvxRecord* material);
  explicit operator bool() const { return m_pView != nullptr; }
  IBetRebarMaterial* operator->() const { return m_pView; }

 private:
  IBetRebarMaterial* m_pView = nullptr;
};

// The general reinforcement data of a material (the first record of its
// list 334), or null.
CKGenArmTvxRec* BetReinforcementDataOf(CTvxRecord* material);
