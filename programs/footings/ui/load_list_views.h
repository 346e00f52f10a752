#pragma once
// The load cases and combinations of footings in the alpha pane: the lists
// of the user's and the calculated load cases, the lists of the
// combinations (as input and as results), and the form of one combination
// with the grid of its rows.
#include <memory>
#include <string>

#include "framework/shell/list_views.h"
#include "framework/shell/spread_control.h"
#include "programs/footings/model/geo_layouts.h"

class CSpreadControl;
class CRarovaProblem;

// The names of the problem's load cases (or of its calculated cases).
class CLastListView : public CObjectListView {
  TVX_DECLARE_DYNCREATE(CLastListView)
 public:
  CLastListView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }

 protected:
  CLastListView(UINT helpTextId, bool calculated);
  CRarovaProblem* GetProblem() const;

 private:
  bool m_bCalculated;
  CLasterGeoInfo m_info;
};

class CBerLastListView : public CLastListView {
  TVX_DECLARE_DYNCREATE(CBerLastListView)
 public:
  CBerLastListView();
};

// The names of the problem's combinations.
class CKombListView : public CObjectListView {
  TVX_DECLARE_DYNCREATE(CKombListView)
 public:
  CKombListView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }

 protected:
  explicit CKombListView(UINT helpTextId);

 private:
  CKomberGeoInfo m_info;
};

class CBerKombListView : public CKombListView {
  TVX_DECLARE_DYNCREATE(CBerKombListView)
 public:
  CBerKombListView();
};

// The grid of a combination's rows: the load-case column shows the row's
// case by its name.
class CKombGeoSpreadControl : public CSpreadControl {
  TVX_DECLARE_DYNCREATE(CKombGeoSpreadControl)
 public:
  bool GetCellText(std::string& text, int columnIndex, int rowIndex, CTvxDataCell& cell) override;
};

// One combination: its name and type, and the grid of its rows (load case
// by name, kind, largest and smallest factor, psi).
class CKombGeoAlfaView : public CObjectItemView {
  TVX_DECLARE_DYNCREATE(CKombGeoAlfaView)
 public:
  CKombGeoAlfaView();
  void OnInitialUpdateHook() override;
  // True in the form of a calculated combination.
  virtual bool IsResultForm() const { return false; }
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_rows; }
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  CSpreadControl* GetGrid();
  // Binds the name, the type and the rows to the combination.
  void ShowCombination(CTvxRecord* combination);
  // The names of the problem's load cases as the grid's choices.
  void FillLoadCaseChoices();

 protected:
  CKombGeoAlfaView(UINT templateId, UINT helpTextId);

 private:
  CRarovaProblem* GetProblem() const;
  CKombGeoInfo m_combination;
  CEnkKombGeoInfo m_rows;
  size_t m_nCaseNames = 0;
  bool m_bControlsBound = false;
};

// A combination as calculated: its name and type as in the combination form,
// and the rows the calculation put together (the calculated cases among
// them); their factors may be changed, the rows neither added nor removed.
class CKombGeoResultView : public CKombGeoAlfaView {
  TVX_DECLARE_DYNCREATE(CKombGeoResultView)
 public:
  CKombGeoResultView();
  bool IsResultForm() const override { return true; }
};
