#pragma once
// The force rows of a column section and their results. Every capacity row
// (the section's list 135) and crack row (list 136) holds the long-term (G)
// and short-term (Q) forces of one combination and, once updated, owns one
// result record in the section's list 273 (capacity) or 274 (cracks): the row
// points at it (column 2) and is pointed back at (result column 0). The N-M
// diagram (list 271) and the stiffness curve (list 272) hold six values a
// point. Rows in kN and kNm; results in kN, kNm, per mille, N/mm², mm.
#include "engine/statics/results.h"

enum ColumnResultListId : int {
  BET_LIST_COLUMN_NM = 271,
  BET_LIST_COLUMN_STIFFNESS = 272,
  BET_LIST_COLUMN_CAPACITY_RESULTS = 273,
  BET_LIST_COLUMN_CRACK_RESULTS = 274,
};

// File versions that brought columns of the rows and results.
inline constexpr int kColumnRatioVersion = 607;
inline constexpr int kColumnShearVersion = 613;
inline constexpr int kColumnRatiosOfShearVersion = 623;
inline constexpr int kColumnLimitVersion = 624;

// A row or result of a column section: the version gate of its columns.
class ColumnVersionedColumns {
 public:
  virtual ~ColumnVersionedColumns() = default;
  // The file version from which `column` is stored; 0 for always.
  virtual int ColumnVersion(int /*column*/) const { return 0; }
};

// Result of a capacity row (list 273): column 0 points at the row, float
// columns 1-9 (6-9 from version 613).
class CBTKapSResult : public CTvxRecord, public ColumnVersionedColumns {
  TVX_DECLARE_SERIAL(CBTKapSResult)
 public:
  // The record type whose column formats a program sets (the program tells
  // the result classes apart by the record info's class).
  static constexpr int kRecordType = 273;
  enum Column {
    colRow = 0,
    colMe0 = 1,
    colM2 = 2,
    colUtilisation = 3,
    colSteelStrain = 4,
    colEdgeStrain = 5,
    colRequiredAsw = 6,
    colShearUtilisation = 7,
    colStrutUtilisation = 8,
    colVRdc = 9,
    colVRdmax = 12,
    colInitialStrain = 15,
    colVRds = 16,
    colCreepCompressed = 17,
    colCreepTension = 18,
    colNeutralAxis = 19,
    colTensionEdgeStrain = 20,
    colRatioC = 21,
    colRatioS = 22,
    colDesignMoment = 23,
  };
  static constexpr int kMaxColumns = 23;

  void DescribeColumns(CTvxDataExchange& dx) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  int ColumnVersion(int column) const override;
  // Kind 0 with an index: the row at that index of the section's list 135.
  virtual CTvxRecord* GetLinkedRecord(int kind, int index);

  CTvxRecordPtr m_row;
  float m_values[kMaxColumns] = {};

 protected:
  virtual int ColumnCount() const { return 9; }
  virtual int RowListId() const { return TEK_LIST_CAPACITY; }
};

class CBTKapEUSResult : public CBTKapSResult {
  TVX_DECLARE_SERIAL(CBTKapEUSResult)
 public:
  int ColumnVersion(int column) const override;

 protected:
  int ColumnCount() const override { return 23; }
};

// Result of a crack row (list 274): column 0 the row, floats 1-7; the EN kind 8-23.
class CBTRisSResult : public CBTKapSResult {
  TVX_DECLARE_SERIAL(CBTRisSResult)
 public:
  enum CrackColumn {
    colSrMax = 1,
    colWk = 2,
    colWkRatio = 3,
    colWLimit = 5,
    colCrackInitialStrain = 6,
    colCrackEdgeStrain = 8,
    colCrackSteelStrain = 9,
    colCrackCreepCompressed = 11,
    colCrackCreepTension = 12,
    colCrackNeutralAxis = 13,
    colCrackTensionEdgeStrain = 14,
    colSteelStress = 15,
    colSteelLimit = 16,
    colConcreteStress = 17,
    colConcreteLimit = 18,
    colAsMin = 19,
    colKc = 20,
    colColumn21 = 21,
    colAcEff = 22,
    colK2 = 23,
  };
  int ColumnVersion(int /*column*/) const override { return 0; }

 protected:
  int ColumnCount() const override { return 7; }
  int RowListId() const override { return TEK_LIST_CRACK; }
};

class CBTRisEUSResult : public CBTRisSResult {
  TVX_DECLARE_SERIAL(CBTRisEUSResult)
 protected:
  int ColumnCount() const override { return 23; }
};

// One point of the N-M diagram (271: N, MRd, Me0, M2, design moment, curvature x 10^6)
// or of the stiffness curve (272: N, M, steel strain, edge strain, curvature x 10^6, EI).
class CBNMResult : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBNMResult)
 public:
  // The record type whose column formats a program sets (272 for the stiffness rows).
  static constexpr int kRecordType = 271;
  void DescribeColumns(CTvxDataExchange& dx) override;
  float m_values[6] = {};
};

class CBStiResult : public CBNMResult {
  TVX_DECLARE_SERIAL(CBStiResult)
};

// What the capacity and the crack row share: 1 an integer, 2 the result,
// 3 MG, 4 NG, 5 MQ, 6 NQ, 7 a ratio (from 607), 8 the row's own value; the
// result made and linked on update, removed with the row.
template <class Base>
class ColumnRow : public Base, public ColumnVersionedColumns {
 public:
  // The record types whose column formats a program sets.
  static constexpr int kCapacityRecordType = 281, kCrackRecordType = 282, kEuroRecordType = 481;
  enum Column {
    colCombination = 0,
    colKind = 1,
    colResult = 2,
    colMG = 3,
    colNG = 4,
    colMQ = 5,
    colNQ = 6,
    colRatio = 7,
    colValue8 = 8,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  // Kind 2 with an index: the result at that index of the section's result list.
  virtual CTvxRecord* GetLinkedRecord(int kind, int index);
  CTvxRecord* GetResult() { return this->GetPtr(colResult); }

  int m_kind = 0;
  CTvxRecordPtr m_result;
  float m_mg = 0, m_ng = 0, m_mq = 0, m_nq = 0, m_ratio = 0, m_value8 = 0;

 protected:
  virtual int ResultListId() const = 0;
};

// Capacity row (list 135): column 8 VEd (kN, from 613).
class CTKapSSnittRec : public ColumnRow<CTKapSnittRec> {
  TVX_DECLARE_SERIAL(CTKapSSnittRec)
 public:
  enum CapacityColumn { colShear = 8, colCotTheta = 9, colLimit = 10 };
  int ColumnVersion(int column) const override;

 protected:
  int ResultListId() const override { return BET_LIST_COLUMN_CAPACITY_RESULTS; }
};

// Adds 9 cot theta of the shear check and 10 the limit of the design moment
// (kNm, from 624; the float maximum: none).
class CTKapEuroSSnittRec : public CTKapSSnittRec {
  TVX_DECLARE_SERIAL(CTKapEuroSSnittRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  int ColumnVersion(int column) const override;

  float m_cotTheta = 1.0f;
  float m_limit = 3.4028235e38f;
};

// Crack row (list 136): column 8 = max(0.4 + 0.6 x column 7, 0.5) (from 607).
class CTRisSSnittRec : public ColumnRow<CTRisSnittRec> {
  TVX_DECLARE_SERIAL(CTRisSSnittRec)
 public:
  enum CrackColumn { colFactor = 8 };

  CTRisSSnittRec() { m_value8 = 0.5f; }
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  int ColumnVersion(int column) const override;

 protected:
  int ResultListId() const override { return BET_LIST_COLUMN_CRACK_RESULTS; }
};

class CTRisEuroSSnittRec : public CTRisSSnittRec {
  TVX_DECLARE_SERIAL(CTRisEuroSSnittRec)
};
