#pragma once
// The calculation options of footings (the one record of the root's list
// 1011) and the driver of a run: the problem's steps in their fixed order,
// answering the calculation-state bits the document ORs into its state.
#include "framework/records/record.h"
#include "framework/records/spread_info.h"

class CRarovaProblem;
class CHvnDocument;

// Reinforcement modes of column 7.
enum GeoReinforcementMode : int { GEO_MODE_DESIGN = 0, GEO_MODE_CHECK = 1, GEO_MODE_STATICS_ONLY = 2 };

// Column and punching checks need valid capacity results.
inline constexpr UINT IDS_GEO_COLUMN_NEEDS_CAPACITY = 3378;

// What the driver asks of the root record besides the problem.
class IGeoRunRoot {
 public:
  virtual ~IGeoRunRoot() = default;
  virtual CRarovaProblem* GetProblem() = 0;
  virtual bool BuildProblemModel() = 0;
  virtual bool UpdateSectionGeometries() = 0;
};

class CRarovaBerRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CRarovaBerRec)
 public:
  enum Column {
    colStability = 0,
    colBearing = 1,
    colDesign = 2,
    colCapacity = 3,
    colCrack = 4,
    colColumn = 5,
    colPunching = 6,
    colMode = 7,
  };
  static constexpr int kModeVersion = 520;
  static constexpr int kNewOptionsVersion = 604;

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  void Serialize(CArchive& ar) override;

  // Runs the calculation; the result bits (0 when it failed at its start).
  virtual int RunCalculation();
  // The same against a root and a calculation state given by the caller.
  int RunCalculation(IGeoRunRoot& root, int state);

  bool GetStability() const { return m_options[colStability] != 0; }
  bool GetBearing() const { return m_options[colBearing] != 0; }
  bool GetCapacityCheck() const { return m_options[colCapacity] != 0; }
  bool GetCrackCheck() const { return m_options[colCrack] != 0; }
  bool GetColumnCheck() const { return m_options[colColumn] != 0; }
  bool GetPunchingCheck() const { return m_options[colPunching] != 0; }
  int GetMode() const { return m_mode; }

  int m_options[7] = {1, 1, 1, 1, 1, 1, 1};
  int m_mode = GEO_MODE_DESIGN;
};

// The options' columns 0-7 for the calculation dialogs, bound to the first
// record of the root's list 1011.
class CRarovaBerInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CRarovaBerInfo)
 public:
  void AttachSource(CTvxDataSource* root) override;
};
