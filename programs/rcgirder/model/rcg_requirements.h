#pragma once
// The unmet requirements of a calculation (list 331 of the root) and the
// per-span print choices of the concrete report (list 1314).
#include <string>
#include <vector>

#include "engine/concrete/min_results.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"

// The requirement text a new entry shows until the check writes its own.
inline constexpr int kRcgDefaultRequirement = 4156;

// The detailing rules of the entered reinforcement, by the string id of the
// text their entry shows.
enum RcgRequirement : int {
  kRcgBottomBarsOutsideBeam = 3840,
  kRcgTopBarsOutsideBeam = 3841,
  kRcgBottomBarsBelowBeam = 3842,
  kRcgTopBarsAboveBeam = 3843,
  kRcgBottomBarsCover = 3844,
  kRcgTopBarsCover = 3845,
  kRcgBottomSpacingTooSmall = 3846,
  kRcgTopSpacingTooSmall = 3847,
  kRcgTopBelowEndMinimum = 3849,
  kRcgStirrupsBelowMinimum = 3850,
  kRcgStirrupSpacingTooLarge = 3851,
  kRcgBottomAtSupportTooSmall = 3852,
  kRcgBottomInTensionTooSmall = 3853,
  kRcgTopInTensionTooSmall = 3854,
  kRcgStirrupsOutsideBeam = 3855,
  kRcgTopBarsMissing = 3856,
  kRcgBottomBarsMissing = 3857,
  kRcgStirrupsMissing = 3858,
  kRcgFlangeBarsWithoutFlange = 3859,
  kRcgStirrupCover = 3860,
  kRcgBottomBarsMeetStirrups = 3861,
  kRcgTopBarsMeetStirrups = 3862,
  kRcgBottomSpacingTooLarge = 3863,
  kRcgTopSpacingTooLarge = 3864,
  kRcgMainBelowMinimum = 3865,
  kRcgMainAboveMaximum = 3866,
  kRcgBelowCrackMinimum = 3867,
  kRcgCrackConcreteStress = 3868,
  kRcgCrackSteelStress = 3869,
  kRcgBottomBarsInTop = 3870,
  kRcgTopBarsInBottom = 3871,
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
