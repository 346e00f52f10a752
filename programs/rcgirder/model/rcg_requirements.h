#pragma once
// The unmet requirements of a calculation (list 331 of the root) and the
// per-span print choices of the concrete report (list 1314).
#include <string>
#include <vector>

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"

// One unmet requirement: span number, position, the requirement's text id
// and the value compared against.
class CEnkMinRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CEnkMinRec)
 public:
  enum Column { colSpan = 0, colPosition = 1, colRequirement = 2, colValue = 3 };
  static constexpr int kDefaultRequirement = 4156;
  void DescribeColumns(CTvxDataExchange& dx) override;

  int m_span = 0;
  float m_position = 0;
  int m_requirement = kDefaultRequirement;
  float m_value = 0;
};

class CMinMangelKBListe : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CMinMangelKBListe)
 public:
  // Appends an entry (undoable); the value is set with notification. 1.
  int AddRequirement(int requirement, int span, float position, float value);
  // The tree shows one image while the list is empty and the other after.
  int GetViewCalcState(CObject*) override { return GetCount() == 0 ? 1 : 0; }
};

class CMinMangelKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CMinMangelKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The print choices of one span.
class CDimFeltValgRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CDimFeltValgRec)
 public:
  enum Column { colRequired = 0, colSummary = 1, colMoment = 2, colShear = 3, colCrack = 4 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  int m_choices[5] = {1, 1, 0, 0, 0};
};

// Rows: list 1314 of the output-contents record of the source's root.
class CDimFeltValgInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CDimFeltValgInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The values that the error-information dialog shows after a section-engine
// error: where it arose and the section's reinforcement there, as the
// dialog's texts.
struct RcgErrorInfo {
  int span = 0;
  float distance = 0;
  float bottomArea = 0;
  float bottomCover = 0;
  float topArea = 0;
  float topCover = 0;
  // The six texts in the order of the dialog's edits.
  std::vector<std::string> Texts() const;
};
