#pragma once
// Column layouts of the foundation models' loads: one load case, the single
// loads of a case, the load-case lists, one combination, its rows and the
// combination list. The clipboard, the printouts and the grids use them.
#include <string>

#include "framework/records/spread_info.h"

class CTvxRecordList;

// The layout of one load case: view column 0 its name. The models' layouts
// add their load columns.
class CLastGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CLastGeoInfo)
 public:
  virtual void BindLoadCase(CTvxRecord* loadCase);
  // Whether the shown case still has its column's default name.
  bool IsNameDefault();
};

// The layout of one combination: view columns 0 type, 1 name.
class CKombGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKombGeoInfo)
 public:
  // False without a combination.
  bool BindCombination(CTvxRecord* combination);
};

// The rows of one combination: 0 load case (as its index in the load-case
// list), 1 gamma max, 2 kind, 3 gamma min, 4 psi. `rows` is the row source:
// the combination's list 120, or one row record while a payload is read.
class CEnkKombGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CEnkKombGeoInfo)
 public:
  void BindRows(CTvxDataSource* rows, CTvxRecordList* loadCases);
  // The load case is never locked; the factors are beyond the last row and
  // where the combination leaves the row's case out of its search, psi also
  // for a permanent row.
  bool IsCellLocked(int viewColumn, int row) override;
};

// The single loads of one case: 0 type, 1 member (by its index among the
// members), 2 direction, 3 x1, 4 x2, 5 q1, 6 q2.
class CEnkLastGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CEnkLastGeoInfo)
 public:
  // `problem` is the record that holds the members (list 111).
  void BindLoadCase(CTvxRecord* problem, CTvxRecord* loadCase);
  // The calculated case at the index of the problem's list 1029.
  void BindCalcLoadCaseAt(CTvxRecord* problem, int index);
  // For the member column the shortest and the longest part name of the rows.
  void GetColumnTextRange(int viewColumn, std::string& minText, std::string& maxText, int flags,
                          int stringBase) override;
};

// The problem's load cases (or its calculated cases): view column 0 the name.
class CLasterGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CLasterGeoInfo)
 public:
  void BindLoadCaseList(CTvxRecord* problem, bool calculated);
};

// The problem's combinations: view column 0 the name.
class CKomberGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKomberGeoInfo)
 public:
  void BindCombinationList(CTvxRecord* problem);
};
