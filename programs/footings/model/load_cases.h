#pragma once
// Load cases of the foundation models: the user's cases (list 117) and the
// cases a calculation makes (lists 1029 and 1030), each with its resultant
// columns (vertical force, moment, horizontal force) and its single loads on
// the members (list 118), the helpers that convert between the two, and the
// load-case lists.
#include <memory>

#include "engine/statics/loads.h"
#include "platform/core/data_object.h"
#include "programs/footings/model/geo_host.h"

class CEnkLastGeoRec;
class CLastGeoInfo;
class CKnuteTvxElem;

// Text ids of the calculated cases (column 6); -1 is a case of the user.
enum CalculatedCaseKind : int {
  CALC_CASE_NONE = -1,
  CALC_CASE_FOOTING_WEIGHT = 3367,
  CALC_CASE_SOIL_WEIGHT = 3368,
  CALC_CASE_GROUND_PRESSURE = 3369,
  CALC_CASE_ACTIVE_WALL = 3370,
  CALC_CASE_AT_REST_WALL = 3371,
  CALC_CASE_ACTIVE_COMBINATION = 3372,
  CALC_CASE_AT_REST_COMBINATION = 3373,
  CALC_CASE_CORRECTED = 3374,
  CALC_CASE_CORRECTED_COMBINATION = 3375,
};

// Calculation-state bits of footings.
enum FootingCalcState : int {
  FOOTING_STATE_MODEL = 0x1,
  FOOTING_STATE_STABILITY = 0x2,
  FOOTING_STATE_BEARING = 0x4,
  FOOTING_STATE_DESIGNED = 0x8,
  FOOTING_STATE_SECTION_CHECK = 0x10,
  FOOTING_STATE_CAPACITY = 0x20,
  FOOTING_STATE_CRACK = 0x40,
  FOOTING_STATE_COLUMN = 0x80,
  FOOTING_STATE_PUNCHING = 0x100,
};

// The calculation-state bit that shows the results of a combination type (0 none).
int FootingStateOfCombinationType(int type);

class CLastGeoRec : public CLastTvxRec {
  TVX_DECLARE_SERIAL(CLastGeoRec)
 public:
  enum Column { colVertical = 3, colMoment = 4, colHorizontal = 5, colKind = 6, colOwnerCombination = 7 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  bool TestMask(int column, WORD mask, int state) override;
  // A user's case that combinations use asks first (2578): Yes removes
  // their rows of it, No keeps them, Cancel keeps the case.
  bool CanBeRemoved(int index, DWORD flags, CObject* sender) override;
  bool OnFieldChanged(void*, DWORD, CObject*, int) override { return true; }

  // A new single load on the member; null for a load below 1e-19 (a
  // trapezoid counts when either end is not).
  CEnkLastGeoRec* AddSingleLoad(int type, CStavTvxElem* member, int direction, int system, float x1, float x2, float q1,
                                float q2);
  // Sums the single loads: moments about A (and B) into the accumulators,
  // forces into columns 3 and 5.
  bool SumSingleLoads(CKnuteTvxElem* pointA, CKnuteTvxElem* pointB, bool moments, bool forces);
  // The accumulators, and minus columns 3 and 5 (the vertical sum positive upward).
  struct Sums {
    double momentPlusA = 0, momentMinusA = 0, momentMinusB = 0, momentPlusB = 0;
    double vertical = 0, horizontal = 0;
  };
  Sums GetSingleLoadSums() const;
  // The share of the sums that the case's uplift loads make, and the sums
  // without it (what a factor of static equilibrium takes for the rest of
  // the case, the uplift taking its destabilising factor by itself).
  Sums GetUpliftSums() const { return m_uplift; }
  Sums GetSumsWithoutUplift() const;
  bool HasUplift() const { return m_hasUplift; }
  // A calculated case of one combination.
  bool BelongsToCombination();
  int GetKind() const { return m_kind; }
  CKombGeoRec* GetOwnerCombination();

  float m_vertical = 0;
  float m_moment = 0;
  float m_horizontal = 0;
  int m_kind = CALC_CASE_NONE;
  CTvxRecordPtr m_ownerCombination;

 private:
  double m_plusA = 0, m_minusA = 0, m_plusB = 0, m_minusB = 0;
  Sums m_uplift;
  bool m_hasUplift = false;
};

// The load-case list (117).
class CLasterGeoList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CLasterGeoList)
 public:
  bool CanRemoveIndex(int index) override;
  bool CanCopyData() override { return true; }
  // The whole list under the model's list format; a paste takes the list
  // format (replacing the list) or the one-case format (appending one).
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  // A new layout of one of the list's load cases (the models give theirs).
  virtual CLastGeoInfo* CreateCaseInfo();
  // The wall needs no load case; the foundations at least one.
  virtual bool IsInputComplete();
};

// The calculated-case lists (1029 and 1030): their views show whatever
// result is valid.
class CBeregneteLasterGeoList : public CLasterGeoList {
  TVX_DECLARE_SERIAL(CBeregneteLasterGeoList)
 public:
  int GetViewCalcState(CObject* view) override;
};
