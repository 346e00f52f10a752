#pragma once
// The form of one calculated load case: its name and its single loads,
// shown only; a calculation makes them and the next one replaces them.
#include "framework/shell/list_views.h"
#include "programs/footings/analysis/loads/geo_layouts.h"

class CRarovaProblem;
class CSpreadControl;

class CBerLastGeoAlfaView : public CObjectItemView {
  TVX_DECLARE_DYNCREATE(CBerLastGeoAlfaView)
 public:
  CBerLastGeoAlfaView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_case; }
  // Back to the load cases, or to the combination whose case this is.
  void OnOverview() override;

  CSpreadControl* GetLoadsGrid();
  CEnkLastGeoInfo& GetLoadsInfo() { return m_loads; }

 private:
  CRarovaProblem* GetProblem() const;
  void ShowCase(CTvxRecord* loadCase);
  CLastGeoInfo m_case;
  CEnkLastGeoInfo m_loads;
};
