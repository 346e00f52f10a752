#pragma once
// The concrete beam's material form: the concrete, steel, creep and crack
// groups bound to the material's layout, the material values at every
// cross-section in a grid, and the rules that keep the derived and the
// annex-dependent fields read-only or hidden.
#include "beam/statics_ui/beam_tables.h"
#include "programs/rcgirder/model/rcg_material.h"

class CBetMatBasView : public CBeamTableView {
  TVX_DECLARE_DYNAMIC(CBetMatBasView)
 public:
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_material; }

 protected:
  explicit CBetMatBasView(UINT templateId);
  CBMatKBRec* GetConcreteMaterial() const;
  CBMatKBInfo m_material;
};

class CBetMat2View : public CBetMatBasView {
  TVX_DECLARE_DYNCREATE(CBetMat2View)
 public:
  CBetMat2View();
  void OnInitialUpdateHook() override;

  // The three state rules.
  void ApplyCrackInputs();
  void ApplyClassList();
  void ApplyDerivedFields();
  // A bound control stored a change.
  void OnControlChanged(int id);
  void OnShowTheory();

 private:
  CBSniMatKBInfo m_values;
};
