#pragma once
// The concrete beam's minimum reinforcement: the records of the minimum
// values of each cross-section geometry, the minimum result of each section
// point, whose bar diameters come from the reinforcement entered at that
// section (else from the general reinforcement data), and the layouts that
// show the minimum values span by span.
#include "engine/concrete/min_results.h"
#include "engine/concrete/min_values.h"
#include "framework/records/spread_info.h"

// Geometry level.
class CMinArBjeKBRec : public CMinArmBjeEURec {
  TVX_DECLARE_SERIAL(CMinArBjeKBRec)

 protected:
  // Areas and spacings show in whole mm2 and mm.
  const char* ColumnFormat(int) const override { return "%.0f"; }
};

class CMinArTBjeKBRec : public CMinArmT_BjeEURec {
  TVX_DECLARE_SERIAL(CMinArTBjeKBRec)

 protected:
  // Areas and spacings show in whole mm2 and mm.
  const char* ColumnFormat(int) const override { return "%.0f"; }
};

class CMinArDekKBRec : public CMinArmDekEURec {
  TVX_DECLARE_SERIAL(CMinArDekKBRec)

 protected:
  // Areas and spacings show in whole mm2 and mm.
  const char* ColumnFormat(int) const override { return "%.0f"; }
};

// The stirrup values: the compression-bar diameter is the smaller of the
// first entered bottom and top bars (else the general data's diameters).
class CMinArBoyKBRec : public CMinArmBoyEURec {
  TVX_DECLARE_SERIAL(CMinArBoyKBRec)
 public:
  void SetDefaultCompressionBar() override;

 protected:
  const char* ColumnFormat(int) const override { return "%.0f"; }
};

// Section level (list 261 of a section point).
class CBTMinArmKBRec : public CBTMinArmTvxRec {
  TVX_DECLARE_SERIAL(CBTMinArmKBRec)
};

class CBTMinArmDekkeKBRec : public CBTMinArmDekEURec {
  TVX_DECLARE_SERIAL(CBTMinArmDekkeKBRec)
 public:
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
  void SetLinkAngle() override;
};

class CBTMinArmBjelkeKBRec : public CBTMinArmBjelkeEURec {
  TVX_DECLARE_SERIAL(CBTMinArmBjelkeKBRec)
 public:
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
  void TakeStirrupDiameter(CBetongTverr* section) override;
  void SetLinkAngle() override;
};

class CBTMinArmT_BjeKBRec : public CBTMinArmT_BjeEURec {
  TVX_DECLARE_SERIAL(CBTMinArmT_BjeKBRec)
 public:
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
  void TakeStirrupDiameter(CBetongTverr* section) override;
  void SetLinkAngle() override;
  // The flange diameter first (0 when the general data ask for no flange
  // distribution bars), then the EN T-beam minimum.
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;
};

// The minimum values of the geometry each span starts with, one row per span.
class CMinArKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CMinArKBInfo)
 public:
  enum Kind { kindBeam = 0, kindStirrups = 1, kindSlab = 2 };
  explicit CMinArKBInfo(int kind = kindBeam) : m_nKind(kind) {}
  void AttachSource(CTvxDataSource* source) override;
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
  // The rows changed: the cached record may belong to a span that is gone.
  void OnListChanged(CTvxRecordList* list, bool inserted) override;

 private:
  CTvxRecord* FindRecord(CTvxRecord* span);
  int m_nKind;
  // One-entry cache, keyed by the span's index and the span itself, so that
  // it never answers for a span removed or replaced since.
  int m_nCachedIndex = -1;
  CTvxRecord* m_pCachedSpan = nullptr;
  CTvxRecord* m_pCachedRecord = nullptr;
};

class CMinArBjeKBInfo : public CMinArKBInfo {
  TVX_DECLARE_DYNAMIC(CMinArBjeKBInfo)
 public:
  CMinArBjeKBInfo() : CMinArKBInfo(kindBeam) {}
};
class CMinArBoyKBInfo : public CMinArKBInfo {
  TVX_DECLARE_DYNAMIC(CMinArBoyKBInfo)
 public:
  CMinArBoyKBInfo() : CMinArKBInfo(kindStirrups) {}
};
class CMinArDekKBInfo : public CMinArKBInfo {
  TVX_DECLARE_DYNAMIC(CMinArDekKBInfo)
 public:
  CMinArDekKBInfo() : CMinArKBInfo(kindSlab) {}
};
