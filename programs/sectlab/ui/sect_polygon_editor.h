#pragma once
// The polygon beam's geometry form with its corner grid, which the shared
// polygon editor of beam/concrete_ui keeps in step with its figure (the
// application gives the editor the grid's id, its tool commands and the
// points of the document's one geometry).
#include "beam/concrete_ui/polygon_editor.h"
#include "framework/shell/spread_control.h"
#include "programs/sectlab/ui/sect_views.h"
#include "programs/sectlab/model/polygon_points.h"

// The corner grid of the polygon beam's geometry form.
inline constexpr int IDC_SECT_POLYGON_POINTS_GRID = 2000;

// The polygon beam's geometry form: h0 and bw, and the corner grid that
// fills the form's height.
class CBVBjeTGB1View : public CBGeomAlfaB1View {
  TVX_DECLARE_DYNCREATE(CBVBjeTGB1View)
 public:
  CBVBjeTGB1View();
  // The fields, then the corner grid over the points.
  void OnInitialUpdateHook() override;
  // The grid keeps its left, top and width and takes the height less twice its top.
  void OnSize(UINT type, int cx, int cy) override;
  CSpreadControl* GetPointGrid() const;
  CBTGPunkterB1Info& GetPointInfo() { return m_points; }

 private:
  CBTGPunkterB1Info m_points;
};
