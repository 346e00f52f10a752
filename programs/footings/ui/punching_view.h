#pragma once
// The punching check table of the rectangular foundation: one summary per
// combination in two grids, the compression check with the common data and
// the tension check, shown only; the calculation makes them.
#include "framework/shell/alpha_views.h"
#include "programs/footings/model/footing_results.h"

class CSpreadControl;

class CBTArmSkGeoView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(CBTArmSkGeoView)
 public:
  CBTArmSkGeoView();
  void OnInitialUpdateHook() override;
  // Binds both tables to the document's root again; false without a source.
  bool AttachChangeView(CTvxChangeView* view) override;

  CSpreadControl* GetGrid(int id);

 private:
  void Attach();
  CBTArmSkGeoInfo m_compression;
  CBTArmSkGeoInfo m_tension;
};
