#pragma once
// The calculation of a concrete beam: the choices of list 1211 and the run
// they start, from the beam statics through the design of the sections,
// the generation of reinforcement, the checks, deflections and quantities.
// The root record's step operations live in rcg_calc.cpp beside it.
#include <vector>

#include "engine/statics/beam_run_record.h"

// Calculation-state bits that a run returns.
enum RcgCalcBit : int {
  RCG_CALC_STATICS = 0x2,
  RCG_CALC_DEFLECTIONS = 0x4,
  RCG_CALC_MINIMUM = 0x8,
  RCG_CALC_REQUIRED = 0x10,
  RCG_CALC_REINFORCEMENT = 0x20,
  RCG_CALC_CAPACITY = 0x40,
  RCG_CALC_QUANTITIES = 0x80,
  RCG_CALC_CRACKS = 0x100,
  RCG_CALC_PLACED = 0x200,
  RCG_CALC_ULS_FORCES = 0x400,
  RCG_CALC_SLS_FORCES = 0x800,
};

// Messages of the run.
enum RcgCalcMessage : unsigned {
  IDS_RCG_NO_ULS_STATICS_ONLY = 1854,
  IDS_RCG_NO_SLS = 1855,
  IDS_RCG_STATICS_FAILED = 4220,
  IDS_RCG_FLANGES_FAILED = 4221,
  IDS_RCG_PLACING_FAILED = 4222,
  IDS_RCG_ULS_FORCES_FAILED = 4223,
  IDS_RCG_SLS_FORCES_FAILED = 4224,
  IDS_RCG_REQUIRED_FAILED = 4225,
  IDS_RCG_GENERATION_FAILED = 4226,
  IDS_RCG_MINIMUM_FAILED = 4227,
  IDS_RCG_ANCHORAGE_FAILED = 4228,
  IDS_RCG_CAPACITY_FAILED = 4229,
  IDS_RCG_CRACKS_FAILED = 4230,
  IDS_RCG_DEFLECTIONS_FAILED = 4231,
  IDS_RCG_SUMMARY_FAILED = 4232,
  IDS_RCG_CRACK_PROBLEMS = 4233,
  IDS_RCG_DEFLECTION_PROBLEMS = 4234,
  IDS_RCG_NO_ULS = 4235,
  IDS_RCG_NO_STIRRUPS = 4241,
  IDS_RCG_NO_BARS = 4242,
};

// The calculation choices (the record of list 1211).
class CBetBjeBerRec : public CStaBjeBerRec {
  TVX_DECLARE_SERIAL(CBetBjeBerRec)
 public:
  enum Column {
    colMinimum = 2,
    colRequired = 3,
    colCompute = 4,
    colCapacity = 5,
    colQuantities = 6,
    colMode = 7,
    colCracks = 8,
  };
  // Files up to this version have no mode column: it follows column 4.
  static constexpr int kOldVersion = 601;

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  void Serialize(CArchive& ar) override;
  // The whole run; the result bits, 0 when the input check refuses.
  int RunCalculation() override;
  // After an edit of the entered reinforcement with automatic recalculation
  // on, the sections hold the new bars: the checks these choices select run
  // again as the run does them after placing the reinforcement (forces that
  // the state still holds are kept). The state bits of the checks done.
  int RunChecksAgain();

  int m_minimum = 1;
  int m_required = 1;
  int m_compute = 1;
  int m_capacity = 1;
  int m_quantities = 1;
  int m_mode = 0;  // 0 compute the reinforcement, 1 check the entered one
  int m_cracks = 1;

 private:
  int m_oldFile = 0;
};

// Copies of the entered bars and stirrups that a generating run removed:
// put back when the run stops before it ends (or is cancelled), dropped
// when it is kept.
class RcgInputBackup {
 public:
  RcgInputBackup() = default;
  ~RcgInputBackup();
  RcgInputBackup(const RcgInputBackup&) = delete;
  RcgInputBackup& operator=(const RcgInputBackup&) = delete;

  // Copies every record of the list.
  void Save(CTvxRecordList* list);
  // The lists get their copies back in place of what they hold now.
  void Restore();
  // The run ended: nothing to put back.
  void Keep() { m_kept = true; }

 private:
  struct Saved {
    CTvxRecordList* list;
    std::vector<CTvxRecord*> records;
  };
  std::vector<Saved> m_saved;
  bool m_kept = false;
};
