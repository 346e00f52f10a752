#pragma once
// The minimum reinforcement of a concrete beam on screen and in the report:
// one row per span with the minimum values of the cross-section the span
// starts with (main bars of a beam, stirrups, main bars of a slab), as a
// read-only grid and as a numbered table.
#include "beam/statics_ui/beam_tables.h"
#include "programs/rcgirder/model/rcg_minimum.h"

class CHvnPrintFile;
class CStatBjelkTvxRec;

// The grid of one of the three layouts; the subclass names it.
class CMinArKBView : public CBeamTableView {
  TVX_DECLARE_DYNAMIC(CMinArKBView)
 public:
  CMinArKBView(UINT templateId, int gridId, CMinArKBInfo& info, UINT helpId, bool slabSketch);
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }
  CMinArKBInfo& GetInfo() { return m_info; }

 protected:
  // The grid's columns and its row heading (0: the grid's own).
  virtual void SetColumns(CSpreadControl& grid) = 0;
  virtual UINT RowHeading() const { return IDS_FIRST_COLUMN; }
  static constexpr UINT IDS_FIRST_COLUMN = 3366;

 private:
  int m_nGridId;
  CMinArKBInfo& m_info;
};

class CMinArBjeKBView : public CMinArKBView {
  TVX_DECLARE_DYNCREATE(CMinArBjeKBView)
 public:
  CMinArBjeKBView();

 protected:
  void SetColumns(CSpreadControl& grid) override;

 private:
  CMinArBjeKBInfo m_layout;
};

class CMinArBoyKBView : public CMinArKBView {
  TVX_DECLARE_DYNCREATE(CMinArBoyKBView)
 public:
  CMinArBoyKBView();

 protected:
  void SetColumns(CSpreadControl& grid) override;
  UINT RowHeading() const override { return 0; }

 private:
  CMinArBoyKBInfo m_layout;
};

class CMinArDekKBView : public CMinArKBView {
  TVX_DECLARE_DYNCREATE(CMinArDekKBView)
 public:
  CMinArDekKBView();

 protected:
  void SetColumns(CSpreadControl& grid) override;

 private:
  CMinArDekKBInfo m_layout;
};

// The report's tables "Minimumsarmering, lengderetning" (beam or slab form)
// and "Minimumsarmering, bøyler", a numbered row per span.
void RcgPrintMinimumReinforcementBeam(CHvnPrintFile& file, CStatBjelkTvxRec& root);
void RcgPrintMinimumReinforcementSlab(CHvnPrintFile& file, CStatBjelkTvxRec& root);
void RcgPrintMinimumStirrups(CHvnPrintFile& file, CStatBjelkTvxRec& root);
