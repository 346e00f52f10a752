#pragma once
// The layouts of the concrete design's results: one span's section points
// with a result record of each point's statics object (moment, shear,
// crack and stress checks, required reinforcement, section summary), the
// spans with a record of each span (capacity summary, flange widths,
// deflections) and the quantities record.
#include "beam/statics_ui/beam_tables.h"
#include "programs/rcgirder/model/rcg_root.h"

// The first record of a result list of an element's statics object (or,
// without a statics object list of that id, of the element itself); null
// when there is none.
CTvxRecord* RcgResultOf(CTvxRecord* element, int listId);

// One span's section points: view column 0 the point's distance x from the
// span's left support, the others columns of its result record.
class CRcgSpanSectionsInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CRcgSpanSectionsInfo)
 public:
  // The span at an index of the member list (false when there is none).
  bool BindSpan(CStatBjelkTvxRec* root, int index);
  bool BindSpanRecord(CStatBjelkTvxRec* root, CStavTvxElem* span);
  CStavTvxElem* GetSpan() const { return m_pSpan; }
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
  virtual int GetResultList() const = 0;

 protected:
  // View column -> record column of the result, view columns from 1.
  virtual void DefineColumns() = 0;

 private:
  CStavTvxElem* m_pSpan = nullptr;
};

class CMomentKBResultInfo : public CRcgSpanSectionsInfo {
  TVX_DECLARE_DYNAMIC(CMomentKBResultInfo)
 public:
  bool BindSpan(CStatBjelkTvxRec* root, int index, bool bottom);
  void SetBottom(bool bottom) { m_bBottom = bottom; }
  bool IsBottom() const { return m_bBottom; }
  int GetResultList() const override;

 protected:
  void DefineColumns() override;

 private:
  bool m_bBottom = true;
};

#define RCG_SECTIONS_INFO(cls)              \
  class cls : public CRcgSpanSectionsInfo { \
    TVX_DECLARE_DYNAMIC(cls)                \
   public:                                  \
    int GetResultList() const override;     \
                                            \
   protected:                               \
    void DefineColumns() override;          \
  };

RCG_SECTIONS_INFO(CSkjaerKBResultInfo)
RCG_SECTIONS_INFO(CRissKBResultInfo)
RCG_SECTIONS_INFO(CSpenKBResultInfo)
RCG_SECTIONS_INFO(CNodvKBResultInfo)
RCG_SECTIONS_INFO(CSammenSnittKBResultInfo)
#undef RCG_SECTIONS_INFO

// The spans: view column 0 the span length, 1-7 the span summary.
class CSammenFeltKBResultInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CSammenFeltKBResultInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
};

// The spans: view columns 0-4 the flange-width record of the span.
class CKFlensKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKFlensKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
};

// The quantities record: view columns 0-4 its columns.
class CKMengdeKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKMengdeKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The spans' deflections of a combination or of all serviceability ones:
// the statics' fgl, fmaxl, fminl (0-2) and the short-term fgk, fmaxk,
// fmink (3-5).
class CForskyFeltKBetInfo : public CForskyFeltKBInfo {
  TVX_DECLARE_DYNAMIC(CForskyFeltKBetInfo)
 public:
  void BindSource(CStatBjelkTvxRec* root, CTvxRecord* combination);
};
