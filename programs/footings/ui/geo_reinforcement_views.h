#pragma once
// The reinforcement forms of footings: the general reinforcement data of each
// model (one record per concrete part of list 334, shown as fixed fields) and
// the bar-layer forms with two grids each, one per face of a concrete part.
#include <vector>

#include "framework/records/spread_info.h"
#include "framework/shell/alpha_views.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"

class CSpreadControl;
class CTvxRarovaKjor;

// The form of general reinforcement data: its fields bound to the model's
// descriptor, the diameter boxes filled.
class CGGenArmView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CGGenArmView)
 public:
  CGGenArmView(UINT templateId, CGeoGenArmInfo* info, std::vector<int> controls, std::vector<int> diameters);
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return m_pInfo; }
  // The bar diameters 6 to 40 as the box's choices.
  void FillDiameterChoices(int controlId);

 protected:
  CGeoGenArmInfo* m_pInfo;
  std::vector<int> m_controls;   // the control of view column 0, 1, ...
  std::vector<int> m_diameters;  // the diameter boxes
};

class CGStotArmView : public CGGenArmView {
  TVX_DECLARE_DYNCREATE(CGStotArmView)
 public:
  CGStotArmView();

 private:
  CGeoGenArmStoInfo m_info;
};

class CGFundArmView : public CGGenArmView {
  TVX_DECLARE_DYNCREATE(CGFundArmView)
 public:
  CGFundArmView();
  void OnInitialUpdateHook() override;

 private:
  CGeoGenArmFunInfo m_info;
};

class CGStriArmView : public CGGenArmView {
  TVX_DECLARE_DYNCREATE(CGStriArmView)
 public:
  CGStriArmView();

 private:
  CGeoGenArmStriInfo m_info;
};

// A form of two bar-layer grids (the two faces of a part).
class CLArmSGeoView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CLArmSGeoView)
 public:
  struct Setup {
    UINT templateId;
    int lists[2];
    int grids[2];
    bool foundation;   // the across start and end as well
    UINT headings[5];  // start, end, length, across start, across end
  };
  CLArmSGeoView(const Setup& setup, CLArmSGeoInfo* first, CLArmSGeoInfo* second);
  void OnInitialUpdateHook() override;
  // Widths, the diameter choices and the two-line headings of a grid.
  void FormatGrid(CSpreadControl* grid);
  CSpreadControl* GetGrid(int index);
  const Setup& GetSetup() const { return m_setup; }

 private:
  Setup m_setup;
  CLArmSGeoInfo* m_pInfos[2];
};

class CLArmSGeoFundView : public CLArmSGeoView {
  TVX_DECLARE_DYNAMIC(CLArmSGeoFundView)
 public:
  CLArmSGeoFundView(const Setup& setup, CLArmFGeoInfo* first, CLArmFGeoInfo* second)
      : CLArmSGeoView(setup, first, second) {}
};

class CLArmSGeoStotSalView : public CLArmSGeoView {
  TVX_DECLARE_DYNCREATE(CLArmSGeoStotSalView)
 public:
  CLArmSGeoStotSalView();

 private:
  CLArmSGeoInfo m_infos[2];
};

class CLArmSGeoStotMurView : public CLArmSGeoView {
  TVX_DECLARE_DYNCREATE(CLArmSGeoStotMurView)
 public:
  CLArmSGeoStotMurView();

 private:
  CLArmSGeoInfo m_infos[2];
};

class CLArmSGeoStriView : public CLArmSGeoView {
  TVX_DECLARE_DYNCREATE(CLArmSGeoStriView)
 public:
  CLArmSGeoStriView();

 private:
  CLArmSGeoInfo m_infos[2];
};

class CLArmSGeoFundBreView : public CLArmSGeoFundView {
  TVX_DECLARE_DYNCREATE(CLArmSGeoFundBreView)
 public:
  CLArmSGeoFundBreView();

 private:
  CLArmFGeoInfo m_infos[2];
};

class CLArmSGeoFundLenView : public CLArmSGeoFundView {
  TVX_DECLARE_DYNCREATE(CLArmSGeoFundLenView)
 public:
  CLArmSGeoFundLenView();

 private:
  CLArmFGeoInfo m_infos[2];
};

// The column's starter bars: the left and right faces (or the ring of a
// circular column) in one grid, the upper and lower faces in the other; the
// labels and the second grid follow the column's shape.
class CSArmSGeoView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(CSArmSGeoView)
 public:
  enum : int { gridSides = 2172, gridFaces = 2174, labelSides = 2176, labelFaces = 2177, labelCircle = 2179 };
  CSArmSGeoView();
  void OnInitialUpdateHook() override;
  // 0 the grid of list 1052, 1 that of list 1053.
  CSpreadControl* GetGrid(int index);

 private:
  // Shows the labels and the second grid of the column's shape.
  void ShowForColumnShape(int shape);

  CSArmSGeoInfo m_infos[2];
};
