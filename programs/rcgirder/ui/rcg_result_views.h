#pragma once
// The result views of the concrete design: one span's section points
// (moment, shear, crack and stress checks, required reinforcement, section
// summary) with the navigation from span to span, the spans (capacity
// summary, deflections, flange widths) and the quantities of a beam or a
// slab; each made by class name when the tree selects its chapter.
#include "beam/statics_ui/beam_tables.h"
#include "programs/rcgirder/ui/rcg_result_infos.h"

class CBetBjelkeTvxRec;

// A table of one span's section points over a layout of them.
class CRcgSectionTableView : public CTBasKBSnittAlfaView {
  TVX_DECLARE_DYNAMIC(CRcgSectionTableView)
 public:
  CRcgSectionTableView(UINT templateId, UINT helpTextId, UINT helpId, int gridId);
  void OnInitialUpdateHook() override;
  // A span item of a chapter shows that span; the chapter's own item the first.
  bool AttachChangeView(CTvxChangeView* view) override;
  void ShowSpanRecord(CStavTvxElem* span) override;
  // The span of an index of the member list, the grid shown again.
  virtual void SelectSpan(int index);
  // "Oversikt": the chapter of the spans.
  void OnOverview() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &Info(); }
  virtual CRcgSpanSectionsInfo& Info() = 0;
  CSpreadControl* GetSheet() const { return GetGrid(m_nGridId); }

 protected:
  // The grid's columns, headings and widths.
  virtual void SetupGrid(CSpreadControl& grid) = 0;
  // A change view of the member list (its chapter) or of a span: its key.
  virtual void OnViewKey(int /*key*/, bool /*chapter*/) {}
  // The member list's change view the overview shows.
  virtual int GetOverviewKey() const { return 3; }
  void Bind(CStavTvxElem* span);
  int m_nGridId;
};

#define RCG_SECTION_VIEW(cls, infoClass)                     \
  class cls : public CRcgSectionTableView {                  \
    TVX_DECLARE_DYNCREATE(cls)                               \
   public:                                                   \
    cls();                                                   \
    CRcgSpanSectionsInfo& Info() override { return m_info; } \
    infoClass& GetInfo() { return m_info; }                  \
                                                             \
   protected:                                                \
    void SetupGrid(CSpreadControl& grid) override;           \
                                                             \
   private:                                                  \
    infoClass m_info;                                        \
  };

RCG_SECTION_VIEW(CSkjaerKBAlfaView, CSkjaerKBResultInfo)
RCG_SECTION_VIEW(CRissKBAlfaView, CRissKBResultInfo)
RCG_SECTION_VIEW(CSpenKBAlfaView, CSpenKBResultInfo)
RCG_SECTION_VIEW(CNodvKBResultView, CNodvKBResultInfo)
RCG_SECTION_VIEW(CSammenSnittKBAlfaView, CSammenSnittKBResultInfo)
#undef RCG_SECTION_VIEW

// The moment checks: tension at the bottom (span view 3, chapter 5) or at
// the top (span view 4, chapter 6).
class CMomentKBAlfaView : public CRcgSectionTableView {
  TVX_DECLARE_DYNCREATE(CMomentKBAlfaView)
 public:
  CMomentKBAlfaView();
  CRcgSpanSectionsInfo& Info() override { return m_info; }
  CMomentKBResultInfo& GetInfo() { return m_info; }
  // The span of an index with the face given; answers whether it showed.
  bool ShowSpanSide(int index, bool bottom);

 protected:
  void SetupGrid(CSpreadControl& grid) override;
  void OnViewKey(int key, bool chapter) override;

 private:
  CMomentKBResultInfo m_info;
};

// The capacity summary of every span; a double-click shows a span's points.
class CSammenFeltKBResultView : public CTBasKBListAlfaView {
  TVX_DECLARE_DYNCREATE(CSammenFeltKBResultView)
 public:
  CSammenFeltKBResultView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }
  CSammenFeltKBResultInfo& GetInfo() { return m_info; }

 protected:
  CSpreadControl* MakeGrid(int id) override;
  CSpreadControl* GetRowGrid() const override { return GetGrid(IDC_SUMMARY_GRID); }
  // A row's span with its section summary.
  bool ShowRow(int row) override;

 private:
  static constexpr int IDC_SUMMARY_GRID = 2085;
  CSammenFeltKBResultInfo m_info;
};

// The spans' deflections, long-term and short-term.
class CForskyFeltKBetView : public CBeamTableView {
  TVX_DECLARE_DYNCREATE(CForskyFeltKBetView)
 public:
  CForskyFeltKBetView();
  void OnInitialUpdateHook() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }
  CForskyFeltKBetInfo& GetInfo() { return m_info; }

 private:
  CForskyFeltKBetInfo m_info;
};

// The effective flange widths and unbraced lengths of the spans.
class CKFlensKBView : public CBeamTableView {
  TVX_DECLARE_DYNCREATE(CKFlensKBView)
 public:
  CKFlensKBView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }
  CKFlensKBInfo& GetInfo() { return m_info; }

 private:
  CKFlensKBInfo m_info;
};

// The quantities of a beam (web and flange volumes) or a slab (the whole
// volume).
class CKMengdeBjeView : public CBeamTableView {
  TVX_DECLARE_DYNCREATE(CKMengdeBjeView)
 public:
  CKMengdeBjeView();
  void OnInitialUpdateHook() override;
  CTvxSpreadInfo* GetSpreadInfo() override { return &m_info; }

 protected:
  CKMengdeBjeView(UINT templateId);
  CKMengdeKBInfo m_info;
};

class CKMengdeDekView : public CKMengdeBjeView {
  TVX_DECLARE_DYNCREATE(CKMengdeDekView)
 public:
  CKMengdeDekView();
  void OnInitialUpdateHook() override;
};
