#pragma once
// The check rows of a concrete section and their results. Every capacity
// row (list 135) and crack row (list 136) holds the section forces of one
// combination or extreme and owns one result record in the section's result
// list (275 capacity, 276 cracks): the row makes its result when it is
// created, points at it (column 2) and is pointed back at (result column 0);
// removing the row for good removes its result. The engine writes the
// results (section.h). Moments kNm, shear forces kN, strains per mille.
#include "engine/statics/results.h"

// The list `listId` of the section that owns `record`'s list; null while the
// section is being destroyed. Rows and results of every section shape find
// their partners through it.
CTvxRecordList* BetSectionList(CTvxRecord* record, int listId);
// The record at `index` of `list`; null for no list or an index outside it.
CTvxRecord* BetListRecordAt(CTvxRecordList* list, int index);

// Section lists of the check results.
enum BetResultListId : int {
  BET_LIST_MINIMUM = 261,
  BET_LIST_CAPACITY_RESULTS = 275,
  BET_LIST_CRACK_RESULTS = 276,
  BET_LIST_TORSION_RESULTS = 277,
};

// Capacity result columns.
enum BetCapacityResultColumn : int {
  BET_KAP_UTILISATION = 1,
  BET_KAP_STEEL_STRAIN = 2,
  BET_KAP_EDGE_STRAIN = 3,
  BET_KAP_REQUIRED_ASW = 4,
  BET_KAP_SHEAR_UTILISATION = 5,
  BET_KAP_STRUT_UTILISATION = 6,
  BET_KAP_VRDC = 7,
  BET_KAP_MRD = 8,
  BET_KAP_MED = 9,
  BET_KAP_STATE_EDGE_STRAIN = 11,
  BET_KAP_VRDMAX = 12,
  BET_KAP_STATE_STEEL_STRAIN = 13,
  BET_KAP_INITIAL_STRAIN = 15,
  BET_KAP_VRDS = 16,
  BET_KAP_CREEP_COMPRESSED = 17,
  BET_KAP_CREEP_TENSION = 18,
  BET_KAP_LONG_TERM_AXIS = 19,
  BET_KAP_TENSION_EDGE_STRAIN = 20,
  BET_KAP_RATIO_C = 21,
  BET_KAP_RATIO_S = 22,
};

// Crack result columns.
enum BetCrackResultColumn : int {
  BET_RIS_SPACING = 1,
  BET_RIS_WIDTH = 2,
  BET_RIS_WIDTH_RATIO = 3,
  BET_RIS_WIDTH_LIMIT = 5,
  BET_RIS_INITIAL_STRAIN = 6,
  BET_RIS_EDGE_STRAIN = 8,
  BET_RIS_STEEL_STRAIN = 9,
  BET_RIS_CREEP_COMPRESSED = 11,
  BET_RIS_CREEP_TENSION = 12,
  BET_RIS_LONG_TERM_AXIS = 13,
  BET_RIS_TENSION_EDGE_STRAIN = 14,
  BET_RIS_STEEL_STRESS = 15,
  BET_RIS_STEEL_LIMIT = 16,
  BET_RIS_CONCRETE_STRESS = 17,
  BET_RIS_CONCRETE_LIMIT = 18,
  BET_RIS_MIN_AREA = 19,
  BET_RIS_KC_WEB = 20,
  BET_RIS_KC_FLANGE = 21,
  BET_RIS_EFFECTIVE_AREA = 22,
  BET_RIS_K2 = 23,
};

// A result of a row: column 0 points back at the row, then `count` floats.
class CBTRowResult : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBTRowResult)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  CTvxRecord* GetRow() { return GetPtr(0); }
  float Value(int column) const { return column > 0 && column <= kMaxColumns ? m_values[column - 1] : 0.0f; }
  int Count(int column) const { return column > 0 && column <= kMaxColumns ? m_counts[column - 1] : 0; }

  static constexpr int kMaxColumns = 23;
  // The record type whose column formats a program sets (the program tells
  // the result classes apart by the record info's class).
  static constexpr int kRecordType = 275;
  CTvxRecordPtr m_row;
  float m_values[kMaxColumns] = {};
  int m_counts[kMaxColumns] = {};

 protected:
  // Columns 1..count (floats, except the bar counts) and the section list holding the rows.
  virtual int ColumnCount() const { return 0; }
  virtual bool IsCountColumn(int /*column*/) const { return false; }
  virtual int RowListId() const { return 0; }
  // The last version whose files are loaded column by column, and the first
  // version that stores `column`.
  virtual int VersionGate() const { return 0; }
  virtual int FirstVersionOf(int /*column*/) const { return 0; }
};

class CBTKapBDResult : public CBTRowResult {
  TVX_DECLARE_SERIAL(CBTKapBDResult)
 protected:
  int ColumnCount() const override { return 9; }
  int RowListId() const override { return 135; }
  int VersionGate() const override { return 611; }
  int FirstVersionOf(int column) const override { return column == 9 ? 612 : 0; }
};

class CBTKapEUBDResult : public CBTKapBDResult {
  TVX_DECLARE_SERIAL(CBTKapEUBDResult)
 protected:
  int ColumnCount() const override { return 22; }
  int VersionGate() const override { return 622; }
  int FirstVersionOf(int column) const override {
    return column == 21 || column == 22 ? 623 : CBTKapBDResult::FirstVersionOf(column);
  }
};

// The result of a capacity row with torsion: 1 a utilisation, then three
// pairs of an area and its bar count (2/3, 4/5, 6/7), 8-11 floats. Column 10
// is absent in files before version 610.
enum BetTorsionResultColumn : int {
  BET_TOR_CRUSHING = 1,   // TEd/TRd,max + VEd/VRd,max
  BET_TOR_SIDE_AREA = 2,  // longitudinal torsion bars per vertical side, mm²
  BET_TOR_SIDE_BARS = 3,
  BET_TOR_BOTTOM_AREA = 4,  // in the bottom chord
  BET_TOR_BOTTOM_BARS = 5,
  BET_TOR_TOP_AREA = 6,  // in the top chord
  BET_TOR_TOP_BARS = 7,
  BET_TOR_LINKS = 8,              // torsion links of one wall, mm²/m
  BET_TOR_LINK_SPACING = 9,       // spacing of the stirrup's leg for them
  BET_TOR_MAX_SPACING = 10,       // largest link spacing
  BET_TOR_LINK_UTILISATION = 11,  // shear and torsion on the links
};
class CBTTorResult : public CBTRowResult {
  TVX_DECLARE_SERIAL(CBTTorResult)
 protected:
  int ColumnCount() const override { return 11; }
  bool IsCountColumn(int column) const override { return column == 3 || column == 5 || column == 7; }
  int RowListId() const override { return 135; }
  int VersionGate() const override { return 609; }
  int FirstVersionOf(int column) const override { return column == 10 ? 610 : 0; }
};

class CBTRisBDResult : public CBTRowResult {
  TVX_DECLARE_SERIAL(CBTRisBDResult)
 protected:
  int ColumnCount() const override { return 7; }
  int RowListId() const override { return 136; }
  int VersionGate() const override { return 606; }
  int FirstVersionOf(int column) const override { return column >= 4 && column <= 7 ? 607 : 0; }
};

class CBTRisEUBDResult : public CBTRisBDResult {
  TVX_DECLARE_SERIAL(CBTRisEUBDResult)
 protected:
  int ColumnCount() const override { return 23; }
};

// What both kinds of row share: the row kind (column 1), the result link
// (column 2) and its life cycle.
class BetRowLink {
 public:
  // Files up to `gate` are read column by column; newer files of a newer program are refused.
  static bool IsLoadable(CTvxRecord* record, int gate, bool loadable, DWORD& loadFlags);
  // Makes the result of `row` in the section's list when the row has none
  // (its pointer column `column`).
  static void CreateResult(CTvxRecord* row, int resultListId, int column = 2);
  // Removes the result of a row removed for good.
  static void RemoveResult(CTvxRecord* row, bool closing, int column = 2);
  static CTvxRecord* ResolveResult(CTvxRecord* row, int resultListId, int storedIndex);
};

// Crack row of a slab or beam (record type 284).
class CTRisBDSnittRec : public CTRisSnittRec {
  TVX_DECLARE_SERIAL(CTRisBDSnittRec)
 public:
  enum Column {
    colCombination = 0,
    colKind = 1,
    colResult = 2,
    colLongTerm = 3,
    colShortTerm = 4,
    colShare = 5,
    colFactor = 6
  };
  // The record type whose column formats a program sets.
  static constexpr int kRecordType = 284;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;

  CBTRowResult* GetResult() { return DynamicDowncast<CBTRowResult>(GetPtr(colResult)); }
  static constexpr int kVersionGate = 606;

  int m_kind = 0;
  CTvxRecordPtr m_result;
  float m_longTerm = 0, m_shortTerm = 0, m_share = 0, m_factor = 0.5f;
};

class CTRisEuroBDSnittRec : public CTRisBDSnittRec {
  TVX_DECLARE_SERIAL(CTRisEuroBDSnittRec)
 public:
  // The minimum area for crack control when `bottom` (or the top) is the tension face; else 0.
  float GetCrackMinimumArea(bool bottom);
  // The most compressive concrete stress and its limit; 0 when only exceedances are asked and there is none.
  float GetConcreteStress(float& limit, bool onlyExceedances);
  float GetSteelStress(float& limit, bool onlyExceedances);
};

// Capacity row of a slab or beam (record type 283).
class CTKapBDSnittRec : public CTKapSnittRec {
  TVX_DECLARE_SERIAL(CTKapBDSnittRec)
 public:
  // The record types whose column formats a program sets.
  static constexpr int kRecordType = 283, kEuroRecordType = 483;
  enum Column {
    colCombination = 0,
    colKind = 1,
    colResult = 2,
    colMoment = 3,
    colLimit = 4,
    colExtra = 5,
    colShiftShear = 6,
    colStrutShear = 7,
    colShear = 8,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;

  virtual float GetDesignMoment() { return m_values[0]; }
  // The torsion moment (kNm) and the torsion result of a row with torsion;
  // 0 and null for a row without.
  virtual float GetTorsionMoment() { return 0.0f; }
  virtual CBTRowResult* GetTorsionResult() { return nullptr; }
  // Whether VRd,max takes the plain nu: FALSE for these rows.
  virtual bool UsesPlainStrutFactor() { return false; }
  CBTRowResult* GetResult() { return DynamicDowncast<CBTRowResult>(GetPtr(colResult)); }

  int m_kind = 0;
  CTvxRecordPtr m_result;
  float m_values[6] = {0, 0, 0, 0, 0, 0};  // columns 3-8
};

class CTKapEuroBDSnittRec : public CTKapBDSnittRec {
  TVX_DECLARE_SERIAL(CTKapEuroBDSnittRec)
 public:
  enum EuroColumn { colSecondMoment = 9, colValue10 = 10, colCotTheta = 11 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  float GetDesignMoment() override { return m_values[0] + m_secondMoment; }

  float m_secondMoment = 0, m_value10 = 0, m_cotTheta = 1.0f;
};

// Capacity row with torsion (record type 285): column 9 points at its
// torsion result (list 277), column 10 the torsion moment (kNm). The section
// makes it in place of the EN row under a run record that is not Eurocode.
class CTTorBDSnittRec : public CTKapBDSnittRec {
  TVX_DECLARE_SERIAL(CTTorBDSnittRec)
 public:
  enum TorsionColumn { colTorsionResult = 9, colTorsion = 10 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;

  float GetTorsionMoment() override { return m_torsion; }
  CBTRowResult* GetTorsionResult() override { return DynamicDowncast<CBTRowResult>(GetPtr(colTorsionResult)); }

  CTvxRecordPtr m_torsionResult;
  float m_torsion = 0;
};
