#pragma once
// The concrete beam's reinforcement input forms: one grid of bars along the
// beam for each face and model kind, the stirrup regions, and the general
// reinforcement data with the six proposals of the automatic reinforcement.
#include <array>
#include <memory>

#include "beam/statics_ui/beam_tables.h"
#include "programs/rcgirder/model/rcg_general.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"

// The five bar forms share the grid, its layout and the record selection.
class CKLArmSKBView : public CBeamTableView {
  TVX_DECLARE_DYNAMIC(CKLArmSKBView)
 public:
  // What a bar form shows: face, flange, model kind, the grid's id and the
  // prompts and headings of its first two columns.
  struct Kind {
    bool bottom;
    bool flange;
    int model;  // 1 beam, 2 slab
    int gridId;
    UINT diameterPrompt, diameterHeading;
    UINT secondPrompt, secondHeading, secondUnit;
  };
  CKLArmSKBView(UINT templateId, const Kind& kind);
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_bars; }
  CSpreadControl* GetBarGrid() const { return GetGrid(m_kind.gridId); }
  const Kind& GetKind() const { return m_kind; }

  // The column becomes a list cell of the ten bar diameters.
  static void FillDiameterCombo(CSpreadControl& grid, int column);

 private:
  CKLArmSKBListe* GetList() const;
  void LayoutGrid(CSpreadControl& grid);
  Kind m_kind;
  CKLArmSKBInfo m_bars;
};

class CKLArmSKBboView : public CKLArmSKBView {
  TVX_DECLARE_DYNCREATE(CKLArmSKBboView)
 public:
  CKLArmSKBboView();
};
class CKLArmSKBbuView : public CKLArmSKBView {
  TVX_DECLARE_DYNCREATE(CKLArmSKBbuView)
 public:
  CKLArmSKBbuView();
};
class CKLArmSKBdoView : public CKLArmSKBView {
  TVX_DECLARE_DYNCREATE(CKLArmSKBdoView)
 public:
  CKLArmSKBdoView();
};
class CKLArmSKBduView : public CKLArmSKBView {
  TVX_DECLARE_DYNCREATE(CKLArmSKBduView)
 public:
  CKLArmSKBduView();
};
class CKLArmSKBflView : public CKLArmSKBView {
  TVX_DECLARE_DYNCREATE(CKLArmSKBflView)
 public:
  CKLArmSKBflView();
};

// The stirrup regions, span by span.
class CKLArmBKBView : public CBeamTableView {
  TVX_DECLARE_DYNCREATE(CKLArmBKBView)
 public:
  CKLArmBKBView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_stirrups; }

 private:
  CKLArmBKBInfo m_stirrups;
};

// The six proposal blocks: a tick box "Ja" and a grid of numbers each; a
// grid is enabled only while its box is ticked.
class CKArmForsKBView : public CBeamTableView {
  TVX_DECLARE_DYNCREATE(CKArmForsKBView)
 public:
  CKArmForsKBView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return nullptr; }
  // Enables the grid of a kind (1-6) as its proposal's tick says.
  void FollowTick(int kind);

 protected:
  CKArmForsKBView(UINT templateId, UINT helpTextId);
  // Binds the six blocks (the general forms call it from their hooks).
  void BindProposals();
  // A button of the form was clicked (after its wrapper stored the tick).
  virtual void OnButtonClicked(int id);

 private:
  std::array<CKArmForsKBInfo, 6> m_ticks;
  std::array<CKArmFeltKBInfo, 6> m_numbers;
};

// "Generelle armeringsdata" of a slab.
class CKGenArmKBView : public CKArmForsKBView {
  TVX_DECLARE_DYNCREATE(CKGenArmKBView)
 public:
  CKGenArmKBView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_general; }

 protected:
  CKGenArmKBView(UINT templateId);
  CKGenArmKBInfo m_general;
};

// "Generelle armeringsdata" of a beam: stirrups, side cover and the flange
// group, whose diameter and cover follow "Flensarmering?".
class CKGenArmBjeKBView : public CKGenArmKBView {
  TVX_DECLARE_DYNCREATE(CKGenArmBjeKBView)
 public:
  CKGenArmBjeKBView();
  void OnInitialUpdateHook() override;
  void FollowFlangeTick();

 protected:
  void OnButtonClicked(int id) override;
};
