#pragma once
// The retaining wall's forms in the alpha pane: its geometry, the soil
// behind and under it (with the fields each soil kind uses), one of its
// load cases (the base of every model's load-case form), and the
// stability and bearing tables of the combinations.
#include <utility>
#include <vector>

#include "framework/shell/alpha_views.h"
#include "framework/shell/list_views.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/soil_clipboard.h"
#include "programs/footings/model/stability_records.h"

class CSpreadControl;

// Which fields of the wall's soil form take input for a backfill kind and a
// subsoil kind (control id, enabled); a disabled field keeps its value.
std::vector<std::pair<int, bool>> WallSoilFieldStates(int backfillKind, int subsoilKind);

// Gives the edit the focus with its whole text selected, ready to be typed
// over (the name of a new load case or combination).
void GeoFocusWholeText(CWnd* edit);

// The form of one load case: its layout bound to the case the tree hands
// over; a case with its default name puts the cursor on the name.
class CLastGeoAlfaView : public CObjectItemView {
  TVX_DECLARE_DYNAMIC(CLastGeoAlfaView)
 public:
  CLastGeoAlfaView(UINT templateId, CLastGeoInfo* info);
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return m_pCase; }
  // Binds the layout to the case and the form's controls to its columns.
  void ShowCase(CTvxRecord* loadCase);

 protected:
  // The controls of the layout's view columns 0, 1, ...
  virtual std::vector<int> ControlIds() const = 0;
  CRarovaProblem* GetProblem() const;
  CLastGeoInfo* m_pCase;
};

class CLastStotteView : public CLastGeoAlfaView {
  TVX_DECLARE_DYNCREATE(CLastStotteView)
 public:
  CLastStotteView();
  void OnInitialUpdateHook() override;

 protected:
  std::vector<int> ControlIds() const override;

 private:
  CLastStotteInfo m_info;
};

class CGStotteProblemView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(CGStotteProblemView)
 public:
  CGStotteProblemView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }

 private:
  CGStotteProblemInfo m_info;
};

class CGJordStotteView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(CGJordStotteView)
 public:
  CGJordStotteView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_backfill; }
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  // Enables the fields of the kinds the two boxes show.
  void ApplyFieldRules();

 private:
  // A kind change puts a record of the new kind's class in its list: the
  // layouts follow it (true when one moved).
  bool FollowSoilRecords();
  int SelectedKind(int boxId, int fallback) const;
  CGStotteProblem* GetWall() const;
  CGJordBakInfo m_backfill;
  CGJordUnderInfo m_subsoil;
};

// The table of the combinations' stability (EQU) or bearing (GEO) results.
class CGStabilStotteView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(CGStabilStotteView)
 public:
  CGStabilStotteView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &Info(); }
  CSpreadControl* GetGrid();

 protected:
  CGStabilStotteView(UINT templateId, UINT helpTextId, int gridId, int type);
  // Grid column, info column, heading and unit string ids (0 none).
  struct Column {
    int grid, info;
    UINT heading, unit;
  };
  virtual std::vector<Column> Columns(bool rock) const;
  // The layout of the table: one-way here, two-way for the pad.
  virtual CStabilEnveisInfo& Info() { return m_info; }
  int m_nGridId;
  int m_nType;
  CStabilEnveisInfo m_info;
};

class CGGrunnbrStotteView : public CGStabilStotteView {
  TVX_DECLARE_DYNCREATE(CGGrunnbrStotteView)
 public:
  CGGrunnbrStotteView();

 protected:
  std::vector<Column> Columns(bool rock) const override;
};

// The rectangular foundation's tables: both directions (L0, EksZ, Svl, and
// overturning about X with its moments) beside the wall's columns.
class CGStabilFundamView : public CGStabilStotteView {
  TVX_DECLARE_DYNCREATE(CGStabilFundamView)
 public:
  CGStabilFundamView();

 protected:
  CGStabilFundamView(UINT templateId, UINT helpTextId, int gridId, int type);
  std::vector<Column> Columns(bool rock) const override;
  CStabilEnveisInfo& Info() override { return m_twoWay; }
  CStabilToveisInfo m_twoWay;
};

class CGGrunnbrFundamView : public CGStabilFundamView {
  TVX_DECLARE_DYNCREATE(CGGrunnbrFundamView)
 public:
  CGGrunnbrFundamView();

 protected:
  std::vector<Column> Columns(bool rock) const override;
};
