#pragma once
// slabpunch's alphanumeric forms of the three-pane frame's top right pane:
// the geometry of loaded area, slab edges and openings, the material, the
// tension bars and shear links, the loads, the shear reinforcement by
// section and side, the EN 1992 results and the minimum shear
// reinforcement. Each form binds its controls and grids to presentations of
// the document's run record and hands its sketch to the help pane.
#include <initializer_list>

#include "framework/shell/alpha_views.h"
#include "framework/shell/spread_control.h"
#include "programs/slabpunch/model/input_records.h"
#include "programs/slabpunch/model/result_infos.h"

class CTvxGjennomKjor;

// One grid column: sheet column, prompt id, view column, heading and unit
// (0: a one-line heading).
struct GjenGridColumn {
  int column;
  int promptId;
  int viewColumn;
  UINT heading;
  UINT unit = 0;
};

// What the forms share: the run record, the grids by id, their set-up with
// the 8-point sheet font, a heading row 21 high and two-line headings.
class CGjenFormView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CGjenFormView)
 public:
  CGjenFormView(UINT templateId, UINT helpTextId, UINT helpId);
  CTvxGjennomKjor* GetRun() const;
  CSpreadControl* GetGrid(int id) const;
  // The presentations are bound to the run record, then the framework's update.
  void OnInitialUpdate() override;

 protected:
  // Columns, font, heading row and width (characters); result grids take no typing.
  static void SetupGrid(CSpreadControl& grid, std::initializer_list<GjenGridColumn> columns, bool results,
                        float width = 8.17f);
  static void ShowRows(CSpreadControl* grid, CTvxSpreadInfo* info);
  // Binds each presentation to the run record (before the controls are).
  virtual void AttachInfos() {}
};

class CGGeomAlfaView : public CGjenFormView {
  TVX_DECLARE_DYNCREATE(CGGeomAlfaView)
 public:
  CGGeomAlfaView();
  void OnInitialUpdateHook() override;
  void AttachInfos() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_plate; }
  // h and b for a rectangle, d for a circle, none of them otherwise.
  void ApplyShape();
  // Each edge distance only while its edge is checked.
  void ApplyEdges();
  // The fields again from the records, then both rules.
  void Reread();
  // The openings grid's sketch and text while it has the focus, else the geometry's.
  void ShowFieldHelp(CObject* helpObject, UINT templateId, UINT helpTextId, int focusedId, int parameter) override;
  CStatGjenPlateInfo& GetPlateInfo() { return m_plate; }
  CbGjenUtsparInfo& GetOpeningsInfo() { return m_openings; }

 private:
  CStatGjenPlateInfo m_plate;
  CbGjenUtsparInfo m_openings;
  std::unique_ptr<CObject> m_pOpeningsSketch;
};

// The material form; the class list and the read-only rule in CBMat2GjenView.
class CBMatGjenView : public CGjenFormView {
  TVX_DECLARE_DYNAMIC(CBMatGjenView)
 public:
  CBMatGjenView(UINT templateId, UINT helpTextId, UINT helpId);
  void OnInitialUpdateHook() override;
  void AttachInfos() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_material; }

 protected:
  CBMatGjenInfo m_material;
};

class CBMat2GjenView : public CBMatGjenView {
  TVX_DECLARE_DYNCREATE(CBMat2GjenView)
 public:
  CBMat2GjenView();
  void OnInitialUpdateHook() override;
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  // The concrete classes of the material's class table, the selection kept.
  void FillClassList();
  // The derived fields are written only while the class is "own" (0).
  void ApplyReadOnly();
};

class CGjenStrekkArmView : public CGjenFormView {
  TVX_DECLARE_DYNCREATE(CGjenStrekkArmView)
 public:
  CGjenStrekkArmView();
  void OnInitialUpdateHook() override;
  void AttachInfos() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_barsX; }

 private:
  CBTArmSGjenInfo m_barsX{0};
  CBTArmSGjenInfo m_barsZ{3};
  CGjenSkjArmInfo m_links;
};

class CGjenKrefterView : public CGjenFormView {
  TVX_DECLARE_DYNCREATE(CGjenKrefterView)
 public:
  CGjenKrefterView();
  void OnInitialUpdateHook() override;
  void AttachInfos() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_loads; }

 private:
  CTGjenSnittInfo m_loads;
};

// The shear reinforcement of one kind (0 X, 3 Z, 4 oblique): the side
// summaries above, the section lines below.
class CGjenSkjaerArmView : public CGjenFormView {
  TVX_DECLARE_DYNCREATE(CGjenSkjaerArmView)
 public:
  CGjenSkjaerArmView();
  void OnInitialUpdateHook() override;
  void AttachInfos() override;
  // The tree's item decides the kind; false without an item.
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_summaries; }
  int GetKind() const { return m_nKind; }
  void ShowKind(int kind);

 private:
  CBTArmSkGjFellInfo m_summaries;
  CBTArmSkGjInfo m_sections;
  int m_nKind = 0;
};

class CGjenEUResultView : public CGjenFormView {
  TVX_DECLARE_DYNCREATE(CGjenEUResultView)
 public:
  CGjenEUResultView();
  void OnInitialUpdateHook() override;
  void AttachInfos() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_upper; }

 private:
  CGjenEUResultInfo m_upper;
  CGjenEUResultInfo m_lower;
};

class CGjenMinArmView : public CGjenFormView {
  TVX_DECLARE_DYNCREATE(CGjenMinArmView)
 public:
  CGjenMinArmView();
  void OnInitialUpdateHook() override;
  void AttachInfos() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_minimum; }

 private:
  CBTMinArmSkGjInfo m_minimum;
};
