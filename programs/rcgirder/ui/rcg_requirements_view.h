#pragma once
// The table of the requirements the entered reinforcement does not meet.
#include "beam/statics_ui/beam_tables.h"
#include "programs/rcgirder/model/rcg_requirements.h"

class CMinMangelKBView : public CBeamTableView {
  TVX_DECLARE_DYNCREATE(CMinMangelKBView)
 public:
  CMinMangelKBView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_requirements; }

 private:
  CMinMangelKBInfo m_requirements;
};
