#pragma once
// The form of one calculated load case: its name and its single loads,
// shown only; a calculation makes them and the next one replaces them.
#include "framework/shell/list_views.h"
#include "programs/footings/model/geo_layouts.h"

class CRarovaProblem;
class CSpreadControl;

class CBerLastGeoAlfaView : public CObjectItemView {
  TVX_DECLARE_DYNCREATE(CBerLastGeoAlfaView)
 public:
  CBerLastGeoAlfaView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_case; }
  // Back to where the shown case came from (OverviewSource).
  void OnOverview() override;
  // The combination whose case is shown, else the problem's load cases;
  // null while the case has no loads.
  CTvxDataSource* OverviewSource();

  CSpreadControl* GetLoadsGrid();
  CEnkLastGeoInfo& GetLoadsInfo() { return m_loads; }

 private:
  CRarovaProblem* GetProblem() const;
  void ShowCase(CTvxRecord* loadCase);
  CLastGeoInfo m_case;
  CEnkLastGeoInfo m_loads;
};
