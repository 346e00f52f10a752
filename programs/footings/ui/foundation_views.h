#pragma once
// The input forms of the rectangular and the strip foundation in the alpha
// pane: their geometry, the soil under them (with the fields each soil kind
// uses), one of their load cases, and the concrete and steel material that
// every model shares.
#include <utility>
#include <vector>

#include "programs/footings/model/foundation_layouts.h"
#include "programs/footings/model/soil_clipboard.h"
#include "programs/footings/model/material_layout.h"
#include "programs/footings/ui/wall_views.h"

class CGJordUnderRec;
class CBMatGeotRec;

// Which fields of the foundation's soil form take input for a subsoil kind
// (control id, enabled); a disabled field keeps its value.
std::vector<std::pair<int, bool>> FoundationSoilFieldStates(int kind);

// Which of the pad's column fields are shown for a column kind (control id,
// shown): b and l for a rectangular column, d for a circular one.
std::vector<std::pair<int, bool>> PadColumnFieldStates(int kind);

class CGFundamentProblemView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(CGFundamentProblemView)
 public:
  CGFundamentProblemView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }
  // Shows the fields of the column kind the box holds.
  void ApplyColumnKind();

 private:
  CGFundProblemInfo m_info;
};

class CGStripeProblemView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(CGStripeProblemView)
 public:
  CGStripeProblemView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }

 private:
  CGStripeProblemInfo m_info;
};

// The soil under a pad or a strip: one subsoil and its partial factors.
class CGJordFundView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(CGJordFundView)
 public:
  CGJordFundView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_subsoil; }
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  // Enables the fields of the kind the box shows.
  void ApplyFieldRules();

 private:
  // A kind change puts a record of the kind's class in the list: the layout
  // follows it (true when it moved).
  bool FollowSubsoil();
  CGJordUnderRec* GetSubsoil() const;
  CGJordUnderInfo m_subsoil;
};

class CLastFundView : public CLastGeoAlfaView {
  TVX_DECLARE_DYNCREATE(CLastFundView)
 public:
  CLastFundView();
  void OnInitialUpdateHook() override;

 protected:
  std::vector<int> ControlIds() const override;

 private:
  CLastFundInfo m_info;
};

class CLastStripeView : public CLastGeoAlfaView {
  TVX_DECLARE_DYNCREATE(CLastStripeView)
 public:
  CLastStripeView();
  void OnInitialUpdateHook() override;

 protected:
  std::vector<int> ControlIds() const override;

 private:
  CLastStripeInfo m_info;
};

class CBMatGeotView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNAMIC(CBMatGeotView)
 public:
  explicit CBMatGeotView(UINT templateId);
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }

 protected:
  CBMatGeotRec* GetMaterial() const;
  CBMatGeotInfo m_info;
};

class CBMat2GeotView : public CBMatGeotView {
  TVX_DECLARE_DYNCREATE(CBMat2GeotView)
 public:
  CBMat2GeotView();
  void OnInitialUpdateHook() override;
  // The strength classes of the material's annex, the selection kept.
  void FillClassList();
  // The inputs the annex shows (Cind, M, S, Lvt with their labels).
  void ApplyShownInputs();
  // wmax and cdur are written only for the exposure class XSA.
  void ApplyExposureRule();
  // The derived concrete values are written only for an own class (0).
  void ApplyStrengthRule();
};
