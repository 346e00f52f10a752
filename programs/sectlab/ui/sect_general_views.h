#pragma once
// The general reinforcement forms of a sectlab document: the diameters and
// covers a design chooses from, one form per element type; the T-beam's adds
// the flange bars, whose diameter and cover are open only while the flange
// has bars of its own.
#include <span>

#include "programs/sectlab/ui/sect_bar_views.h"
#include "programs/sectlab/model/sect_materials.h"

// A field of a general reinforcement form: its control and the view column.
struct SectGeneralField {
  int control;
  int viewColumn;
  bool diameter;
};

class CSectGeneralDataView : public CBArmB1View {
  TVX_DECLARE_DYNAMIC(CSectGeneralDataView)
 public:
  CSectGeneralDataView(UINT templateId, std::span<const SectGeneralField> fields, bool flange);
  void OnInitialUpdateHook() override;
  CKGenArmB1Info& GetInfo() { return *m_info; }

 private:
  // "ØF:" and "CF:" follow "Flensarmering?".
  void ApplyFlangeRule();

  std::span<const SectGeneralField> m_fields;
  bool m_bFlange;
  std::unique_ptr<CKGenArmB1Info> m_info;
};

#define SECT_GENERAL_VIEW(Name)              \
  class Name : public CSectGeneralDataView { \
    TVX_DECLARE_DYNCREATE(Name)              \
   public:                                   \
    Name();                                  \
  };
SECT_GENERAL_VIEW(CDekkGenArmView)
SECT_GENERAL_VIEW(CBjelkGenArmView)
SECT_GENERAL_VIEW(CBjelkGenArmTBjeView)
SECT_GENERAL_VIEW(CRSoylGenArmView)
SECT_GENERAL_VIEW(CSSoylGenArmView)
SECT_GENERAL_VIEW(CDVeggGenArmView)
SECT_GENERAL_VIEW(CEVeggGenArmView)
#undef SECT_GENERAL_VIEW
