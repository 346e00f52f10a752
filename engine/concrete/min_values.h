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

// Base of the EN values records: float columns 0..count-1.
class CMinValuesRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CMinValuesRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  virtual void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) { (void)geometry, (void)material; }
  float Value(int column) const { return column >= 0 && column < kMaxColumns ? m_values[column] : 0.0f; }

  static constexpr int kMaxColumns = 11;

 protected:
  virtual int ColumnCount() const { return 0; }
  void Put(int column, float value) { StoreFloat(value, column); }

  float m_values[kMaxColumns] = {};
};

// EN beam (record type 492): 0 As,min bottom, 1 As,min top, 2 As,max, 3 skin reinforcement.
class CMinArmBjeEURec : public CMinValuesRec {
  TVX_DECLARE_SERIAL(CMinArmBjeEURec)
 public:
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 4; }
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
};
