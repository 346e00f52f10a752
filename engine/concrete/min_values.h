#pragma once
// The minimum-reinforcement values of a cross-section geometry for its
// material, independent of any load: minimum and maximum tension
// reinforcement, bar spacings, minimum stirrups and stirrup spacings, flange
// bars of T-beams. Beam geometries keep them in lists 291 (main values) and
// 292 (stirrups), slabs in list 293; a program's geometries choose the record
// classes. The EN records compute with the EN rules of min_rules.h, the
// base-law records with the base rules.
#include "framework/records/record.h"

class CBetTGTvxRec;
class CBMatTvxRec;

// Base of the values records: columns 0..count-1, floats except the bar counts.
class CMinValuesRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CMinValuesRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  virtual void ComputeValues(CBetTGTvxRec* /*geometry*/, CBMatTvxRec* /*material*/) {}
  float Value(int column) const { return column >= 0 && column < kMaxColumns ? m_values[column] : 0.0f; }
  int Count(int column) const { return column >= 0 && column < kMaxColumns ? m_counts[column] : 0; }

  static constexpr int kMaxColumns = 14;

 protected:
  virtual int ColumnCount() const { return 0; }
  virtual bool IsCountColumn(int /*column*/) const { return false; }
  virtual const char* ColumnFormat(int /*column*/) const { return nullptr; }
  void Put(int column, float value) { StoreFloat(value, column); }
  void PutCount(int column, int value) { StoreInt(value, column); }

  float m_values[kMaxColumns] = {};
  int m_counts[kMaxColumns] = {};
};

// Base-law beam (record type 291): 0 As,min bottom, 1 bar diameter (input),
// 2 bars bottom, 3 As,min top (half the whole minimum), 5 bars top, 6 web
// side reinforcement; 4, 7 and 8 are not computed here.
class CMinArmBjeRec : public CMinValuesRec {
  TVX_DECLARE_SERIAL(CMinArmBjeRec)
 public:
  // Files up to this version are read column by column; older than the next
  // one hold two more values behind column 5.
  static constexpr int kVersionGate = 612;

  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  void AfterColumnRead(int column, CArchive& ar) override;

 protected:
  int ColumnCount() const override { return 9; }
  bool IsCountColumn(int column) const override { return column == 2 || column == 5; }
  const char* ColumnFormat(int column) const override { return column == 7 || column == 8 ? "%.0f" : nullptr; }
};

// Base-law T-beam (type 294): adds 9 and 10 the flange areas 0.25 t (bfv + bfh)
// ft/fyk and t (bfv + bfh) ft/fyk, 11 the flange bar diameter (input), 12 and
// 13 the bars for 9 and 10.
class CMinArmT_BjeRec : public CMinArmBjeRec {
  TVX_DECLARE_SERIAL(CMinArmT_BjeRec)
 public:
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 14; }
  bool IsCountColumn(int column) const override {
    return column == 12 || column == 13 || CMinArmBjeRec::IsCountColumn(column);
  }
};

// Base-law stirrups (type 292): 0 Asw,min (mm²/m), 1 largest stirrup spacing,
// 2 section height, 3 stirrup diameter (input), 4 spacing for that diameter.
class CMinArmBoyRec : public CMinValuesRec {
  TVX_DECLARE_SERIAL(CMinArmBoyRec)
 public:
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 5; }
};

// Base-law slab (type 293): 0 As,min bottom, 1 spacing for the bottom
// diameter, 2 bottom diameter (input), 3 As,min top (half), 4 spacing for the
// top diameter, 5 top diameter (input), 6 main spacing with concentrated
// loads, 7 without, 8 secondary spacing without; 9 and 10 stay 0.
class CMinArmDekRec : public CMinValuesRec {
  TVX_DECLARE_SERIAL(CMinArmDekRec)
 public:
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 11; }
  const char* ColumnFormat(int column) const override { return column >= 9 ? "%.0f" : nullptr; }
};

// EN beam (record type 492): 0 As,min bottom, 1 As,min top, 2 As,max, 3 skin reinforcement.
class CMinArmBjeEURec : public CMinValuesRec {
  TVX_DECLARE_SERIAL(CMinArmBjeEURec)
 public:
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 4; }
  const char* ColumnFormat(int column) const override { return column == 3 ? "%.0f" : nullptr; }
};

// EN T-beam (type 494): adds 4 and 5, the flange bar spacings without and with concentrated loads.
class CMinArmT_BjeEURec : public CMinArmBjeEURec {
  TVX_DECLARE_SERIAL(CMinArmT_BjeEURec)
 public:
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 6; }
};

// EN stirrups (type 493): 0 Asw,min (mm²/m), 1 links share, 2 sl,max, 3 sb,max,
// 4 st,max, 5 link spacing around compression bars, 6 angle alpha, 7 compression bar diameter.
class CMinArmBoyEURec : public CMinValuesRec {
  TVX_DECLARE_SERIAL(CMinArmBoyEURec)
 public:
  virtual void SetDefaultAngle();
  virtual void SetDefaultCompressionBar();
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 8; }
  const char* ColumnFormat(int column) const override { return column >= 6 ? "%.0f" : nullptr; }
};

// EN slab (type 491): 0 As,min, 1 As,max, 2-5 main and secondary spacings with
// and without concentrated loads, 6 Asw,min (mm²/m²), 7 links share, 8 angle alpha.
class CMinArmDekEURec : public CMinValuesRec {
  TVX_DECLARE_SERIAL(CMinArmDekEURec)
 public:
  virtual void SetDefaultAngle();
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 9; }
  const char* ColumnFormat(int column) const override { return column >= 6 ? "%.0f" : nullptr; }
};
