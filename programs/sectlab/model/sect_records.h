#pragma once
// The small records of a sectlab document: the calculation choices (list
// 1011), the report contents (list 1012) and a requirement not met with its
// list (331). The calculation itself and the report are worked out elsewhere;
// these hold what the user chose and what the checks found.
#include "engine/concrete/min_results.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"

// The calculation choices: which checks run and whether the reinforcement is
// designed (mode 0) or only checked (mode 1). Changing a choice leaves the
// document's results alone.
class CBetBerRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBetBerRec)
 public:
  enum Column {
    colMinimum = 0,
    colDesign = 1,
    colCapacity = 2,
    colTorsion = 3,
    colCrack = 4,
    colNMDiagram = 5,
    colStiffness = 6,
    colMode = 7,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Serialize(CArchive& ar) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;

  bool IsDesignMode() const { return m_mode == 0; }
  // Clears the checks the element type has not: torsion outside the beams,
  // N-M diagram and stiffness outside the columns. Written directly, without
  // undo or notification.
  void ResetChecksForModel(int model);

  int m_checks[7] = {1, 1, 1, 1, 1, 1, 1};
  int m_mode = 0;

 private:
  // Column 7 was not in the file being read; it follows from column 1 then.
  bool m_bModeMissing = false;
};

// The parts of the report the user chose: 18 switches, all on at first.
class CBetUtsRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBetUtsRec)
 public:
  static constexpr int kColumns = 18;
  enum Column { colGraphicReinforcement = 6, colRequirements = 17 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;

  int m_parts[kColumns] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

class CHvnPrintFile;
class CKolmiru1TvxRec;

// The requirements not met (list 331), filled by the checks of a calculation.
class CMinMangelB1Liste : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CMinMangelB1Liste)
 public:
  static constexpr int kNoSpan = 0x7fffffff;
  // Appends an entry: the message naming the rule, the span and section
  // distance (kNoSpan and the float maximum for none) and the value the
  // section was checked against; TRUE.
  int AddEntry(int message, int span, float distance, float value);
  // Table 1820 of the entries in the report.
  void PrintTable(CHvnPrintFile& file);
  // 1 (nothing to show) while the list is empty, else 0.
  int GetViewCalcState(CObject* view) override;
};

// The entries of the root's list 331, view columns 0 to 3 the record's columns.
class CMinMangelB1Info : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CMinMangelB1Info)
 public:
  void Attach(CKolmiru1TvxRec* root);
};
