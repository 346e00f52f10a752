#pragma once
// The material form of a sectlab document (the stress-strain diagram below
// it is the shared pane of beam/concrete_ui): the form shows the material grid's row in edits and combo boxes
// and switches fields between typed and computed, and rows between shown and
// hidden, by the strength class, the exposure class, the national annex and
// the section type.
#include "framework/shell/alpha_views.h"
#include "programs/sectlab/ui/sect_views.h"
#include "programs/sectlab/model/sect_materials.h"

class CBMatEuroRec;

class CBMatDataB1View : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CBMatDataB1View)
 public:
  explicit CBMatDataB1View(UINT templateId);
  void OnInitialUpdate() override;
  // The input fields bound, the spin buttons and the choice lists filled.
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }
  CKolmiru1TvxRec* GetRoot() const;
  CBMatEuroRec* GetMaterial() const;

 protected:
  CBMatB1Info m_info;
};

class CBUtvMatB1View : public CBMatDataB1View {
  TVX_DECLARE_DYNCREATE(CBUtvMatB1View)
 public:
  CBUtvMatB1View();
  void OnInitialUpdateHook() override;
  // The rules of the form, each also run after the fields they follow stored a value.
  void ApplyReadOnlyRule();
  void ApplyCrackDataRule();
  void ApplyAnnexAndCurveRules();
  // Whether a field is read-only or a row's control shown now (tests).
  bool IsFieldReadOnly(int id) const;
  bool IsFieldShown(int id) const;

 private:
  void ShowRow(std::initializer_list<int> ids, bool show);
};

// Gives the shared diagram pane of beam/concrete_ui what is sectlab's;
// called at the program's start.
void SectSetUpMaterialDiagram();
