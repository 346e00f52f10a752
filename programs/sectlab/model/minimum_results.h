#pragma once
// The minimum-reinforcement result of a sectlab section (list 261): one
// record of the element type's class over the engine's EN minimum, which
// takes its bar diameters from the entered bars (checking) or from the
// general reinforcement data (designing, or no bars entered), columns and
// walls their axial force and vertical area from the section, and which
// keeps the provided reinforcement beside the minimum for comparison.
#include <memory>
#include <vector>

#include "engine/slabs/column_minimum.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "programs/sectlab/model/wall_minimum.h"

class CKGenArmTvxRec;
class CHvnPrintFile;
class CKolmiru1TvxRec;

// One row of the minimum report: the heading string (its symbol and unit
// follow at +2 and +3) and the record column shown.
struct SectMinimumRow {
  UINT heading;
  int column;
};

// The minimum record of the document's section, its rows in report order as
// view columns 0, 1, ...; one descriptor per element type.
class CBTMinArmB1InfoBase : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBTMinArmB1InfoBase)
 public:
  // Binds to the first record of list 261; nothing without one.
  void Attach(CKolmiru1TvxRec* root);
  virtual std::vector<SectMinimumRow> Rows() const { return {}; }
  // The descriptor of element type `model`, or null.
  static std::unique_ptr<CBTMinArmB1InfoBase> ForModel(int model);
};

#define SECT_MINIMUM_INFO(cls, base)                   \
  class cls : public base {                            \
    TVX_DECLARE_DYNAMIC(cls)                           \
   public:                                             \
    std::vector<SectMinimumRow> Rows() const override; \
  };
SECT_MINIMUM_INFO(CBTMinArmDekkeB1Info, CBTMinArmB1InfoBase)
SECT_MINIMUM_INFO(CBTMinArmBjelkeB1Info, CBTMinArmB1InfoBase)
SECT_MINIMUM_INFO(CBTMinArmT_BjeB1Info, CBTMinArmBjelkeB1Info)
SECT_MINIMUM_INFO(CBTMinArmR_SoyB1Info, CBTMinArmB1InfoBase)
SECT_MINIMUM_INFO(CBTMinArmS_SoyB1Info, CBTMinArmB1InfoBase)
SECT_MINIMUM_INFO(CBTMinArmDVeggB1Info, CBTMinArmB1InfoBase)
SECT_MINIMUM_INFO(CBTMinArmEVeggB1Info, CBTMinArmB1InfoBase)
#undef SECT_MINIMUM_INFO

// Group 1248 "Minimumsarmering" of the document's minimum record in the
// report, one row per value of the element type.
void SectPrintMinimum(CKolmiru1TvxRec* root, CHvnPrintFile& file);

// What every record of the program's minimum list adds to its engine base.
class ISectMinimumRecord {
 public:
  virtual ~ISectMinimumRecord() = default;
  // Stores the areas, bar counts and spacings of the section's current
  // reinforcement (and its stirrups) beside the minimum.
  virtual void StoreProvidedReinforcement(CBetongTverr* section) = 0;
};

// The program's minimum list creates the record of the document's element
// type; none for another type.
class CBTMinArmB1List : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CBTMinArmB1List)
 public:
  CTvxRecord* CreateRecord(int key, int column) override;
  // The record class of element type `model`, or null.
  static CTvxRecord* CreateForModel(int model);
};

// A member of the family without a computation or columns of its own.
class CBTMinArmB1Rec : public CBTMinArmTvxRec {
  TVX_DECLARE_SERIAL(CBTMinArmB1Rec)
};

// Where the inputs of the computation come from.
struct SectMinimumSources {
  // The diameter of the first layer of `list` while checking, else (or
  // without a layer) the general data's column `dataColumn`; 0 without either.
  static float BarDiameter(CTvxRecord* record, CBetongTverr* section, int listId, int dataColumn);
  // The first stirrup's diameter while checking, else the general data's.
  static float StirrupDiameter(CTvxRecord* record, CBetongTverr* section);
  static bool IsDesignMode(CTvxRecord* record);
  static CKGenArmTvxRec* Data(CBetongTverr* section);
};

// Slab: 16, 17, 18 provided area bottom, top, sum; 19, 20 spacing bottom, top.
class CBTMinArmDekkeB1Rec : public CBTMinArmDekEURec, public ISectMinimumRecord {
  TVX_DECLARE_SERIAL(CBTMinArmDekkeB1Rec)
 public:
  static constexpr int kRecordType = 463;
  void DescribeColumns(CTvxDataExchange& dx) override;
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
  void SetLinkAngle() override;
  void StoreProvidedReinforcement(CBetongTverr* section) override;

  float m_provided[5] = {};
};

// Rectangular and polygon beam: 18, 19, 20 areas; 21, 22 bar counts; 23
// stirrup area per metre, 24 stirrup spacing.
class CBTMinArmBjelkeB1Rec : public CBTMinArmBjelkeEURec, public ISectMinimumRecord {
  TVX_DECLARE_SERIAL(CBTMinArmBjelkeB1Rec)
 public:
  static constexpr int kRecordType = 464;
  void DescribeColumns(CTvxDataExchange& dx) override;
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
  void TakeStirrupDiameter(CBetongTverr* section) override;
  void StoreProvidedReinforcement(CBetongTverr* section) override;

  float m_areas[3] = {}, m_stirrups[2] = {};
  int m_bars[2] = {};
};

// T-beam: 23, 24, 25 areas (the sum with the flange bars); 26, 27 counts;
// 28, 29 stirrups; 30 flange area, 31 flange spacing.
class CBTMinArmT_BjeB1Rec : public CBTMinArmT_BjeEURec, public ISectMinimumRecord {
  TVX_DECLARE_SERIAL(CBTMinArmT_BjeB1Rec)
 public:
  static constexpr int kRecordType = 465;
  void DescribeColumns(CTvxDataExchange& dx) override;
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int faces) override;
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
  void TakeStirrupDiameter(CBetongTverr* section) override;
  void StoreProvidedReinforcement(CBetongTverr* section) override;

  float m_areas[3] = {}, m_stirrups[2] = {}, m_flange[2] = {};
  int m_bars[2] = {};
};

// Rectangular column: 18, 19, 20 areas left, right, sum; 21, 22 counts; 23,
// 24 stirrups. NEd (column 14) is the section's largest compression.
class CBTMinArmR_SoyB1Rec : public CBTMinArmR_SoyEURec, public ISectMinimumRecord {
  TVX_DECLARE_SERIAL(CBTMinArmR_SoyB1Rec)
 public:
  static constexpr int kRecordType = 467;
  void DescribeColumns(CTvxDataExchange& dx) override;
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int faces) override;
  using CBTMinArmR_SoyEURec::ComputeMinimum;
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
  void TakeStirrupDiameter(CBetongTverr* section) override;
  void StoreProvidedReinforcement(CBetongTverr* section) override;

  float m_areas[3] = {}, m_stirrups[2] = {};
  int m_bars[2] = {};
};

// Circular column: 14 area, 15 count, 16, 17 stirrups; NEd in column 10.
class CBTMinArmS_SoyB1Rec : public CBTMinArmS_SoyEURec, public ISectMinimumRecord {
  TVX_DECLARE_SERIAL(CBTMinArmS_SoyB1Rec)
 public:
  static constexpr int kRecordType = 468;
  void DescribeColumns(CTvxDataExchange& dx) override;
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int faces) override;
  using CBTMinArmS_SoyEURec::ComputeMinimum;
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeStirrupDiameter(CBetongTverr* section) override;
  void StoreProvidedReinforcement(CBetongTverr* section) override;

  float m_area = 0, m_stirrups[2] = {};
  int m_bars = 0;
};

// Double wall: 19, 20, 21 areas left, right, sum; 22, 23 spacings left, right.
class CBTMinArmDVeggB1Rec : public CBTMinArmVeggDobbelEURec, public ISectMinimumRecord {
  TVX_DECLARE_SERIAL(CBTMinArmDVeggB1Rec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
  void TakeVerticalArea(CBetongTverr* section) override;
  void StoreProvidedReinforcement(CBetongTverr* section) override;

  float m_provided[5] = {};
};

// Single wall: 13 area, 14 spacing.
class CBTMinArmEVeggB1Rec : public CBTMinArmVeggEnkelEURec, public ISectMinimumRecord {
  TVX_DECLARE_SERIAL(CBTMinArmEVeggB1Rec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeVerticalArea(CBetongTverr* section) override;
  void StoreProvidedReinforcement(CBetongTverr* section) override;

  float m_provided[2] = {};
};

// The largest compressive axial force of the section's capacity rows (N,
// positive): of each row the long-term and the total force; 0 without rows
// or compression.
float SectMaxCompression(CBetongTverr* section);
