#pragma once
// The footing parts as members of the structural model: the administrators
// through which members (list 111) and their sections (list 113) make their
// child records, the member end forces of a load case, and the statics
// objects that turn the section forces of each combination (list 134) into
// the rows the section engine checks: one ultimate row list (135) and one
// serviceability row list (136) per section. A footing or wall member keeps
// the largest and the smallest moment of a section as two rows and lets the
// support at its column (wall) end decide how the companion shear is
// reduced; a column member joins its normal forces and the moments of its
// two axes into a bending row and an axial row.
#include "engine/statics/elements.h"
#include "engine/statics/matrix.h"
#include "programs/footings/model/footing_kinds.h"

class CKombTvxRec;
class CKombSnittGeoRec;

// Member end forces of one load case: 2 rows (start, end) by n actions,
// stored after the record.
class CGeoEndKreftRec : public CTvxEndKreftRec {
  TVX_DECLARE_SERIAL(CGeoEndKreftRec)
 public:
  void Serialize(CArchive& ar) override;
  void Reset() override;
  const CTvxMatrise* GetEndForceMatrix() const override { return &m_forces; }
  // Adds a 2-row matrix of as many columns as the record has actions; any
  // other width changes nothing.
  virtual bool AddEndForces(int width, const CTvxMatrise& forces);
  const CTvxMatrise& GetMatrix() const { return m_forces; }
  int ActionCount() const { return m_forces.GetColumns(); }

 protected:
  explicit CGeoEndKreftRec(int actions = 4) : m_forces(2, actions) {}
  CTvxMatrise m_forces;
};

// Footing and wall members: 4 actions; a 6-wide matrix gives its first four.
class CGeoEndKreft1Rec : public CGeoEndKreftRec {
  TVX_DECLARE_SERIAL(CGeoEndKreft1Rec)
 public:
  CGeoEndKreft1Rec() : CGeoEndKreftRec(4) {}
  bool AddEndForces(int width, const CTvxMatrise& forces) override;
};

// Columns of the rectangular foundation (bending both ways): 6 actions; a
// 4-wide matrix adds with actions 5 and 6 zero.
class CGeoEndKreft2Rec : public CGeoEndKreftRec {
  TVX_DECLARE_SERIAL(CGeoEndKreft2Rec)
 public:
  CGeoEndKreft2Rec() : CGeoEndKreftRec(6) {}
  bool AddEndForces(int width, const CTvxMatrise& forces) override;
};

// The statics object of a footing or wall member (list 146).
class CStatikkStavGeo : public CStatikkStav {
  TVX_DECLARE_SERIAL(CStatikkStavGeo)
 public:
  // Flags of GetStartNodeLocal and GetEndNodeLocal.
  enum NodeFlag : int { kWithPosition = 0x2, kNoOffset = 0x8, kOffsetInward = 0x10, kOffsetOutward = 0x20 };

  // The rotations between global and member axes (3 x 3, a position as a row
  // vector); null when the member has no direction.
  const CTvxMatrise* GetLocalToGlobal();
  const CTvxMatrise* GetGlobalToLocal();
  virtual bool ClearUlsRows();
  virtual bool ClearSlsRows();
  // The rows of one combination in every section's list 135 (136).
  virtual bool AddUlsCombination(CKombTvxRec* combination);
  virtual bool AddSlsCombination(CKombTvxRec* combination);

  bool ComputeTransformation();
  // The start (end) node on the member axis with its support offset by the flags.
  float GetStartNodeLocal(int flags);
  float GetEndNodeLocal(int flags);
  // The largest column 1 and smallest column 4 of the member's sections'
  // records of the combination, each with its section's position.
  struct MomentExtremes {
    float largest = -1e19f, largestAt = 0;
    float smallest = 1e19f, smallestAt = 0;
  };
  MomentExtremes GetMomentExtremes(CKombTvxRec* combination);

 protected:
  // The sections of the member in list order.
  std::vector<CTvxTverrElem*> Sections();
  static CKombSnittGeoRec* CombinationRecord(CTvxTverrElem* section, CKombTvxRec* combination);
  // Appends a row to the section's list `listId` (135 or 136): combination, kind, float columns.
  static CTvxRecord* AppendRow(CTvxTverrElem* section, int listId, CKombTvxRec* combination, int kind,
                               std::initializer_list<std::pair<int, float>> values);

 private:
  float NodeLocal(CKnuteTvxElem* node, int flags, bool start);

  CTvxMatrise m_localToGlobal{3, 3}, m_globalToLocal{3, 3};
  bool m_transformed = false;
};

// The statics object of a column member.
class CStatikkSoyleGeo : public CStatikkStavGeo {
  TVX_DECLARE_SERIAL(CStatikkSoyleGeo)
 public:
  bool AddUlsCombination(CKombTvxRec* combination) override;
  bool AddSlsCombination(CKombTvxRec* combination) override;
  // Two values of opposite signs that nearly cancel or differ a hundredfold
  // are joined; false when a value changed.
  static bool CombineOppositeParts(float& a, float& b);

 private:
  bool AddColumnRows(CKombTvxRec* combination, int listId);
};

// The administrator of the footing members (list 111).
class CAAStavGeo : public CAppAdministrator {
  TVX_DECLARE_DYNAMIC(CAAStavGeo)
 public:
  void OnRecordUpdate(CTvxRecord* record, bool restoring) override;
  CTvxRecord* CreateRecord(CTvxRecord* record, CTvxRecordList* list, int key, int column) override;
  CTvxRecordList* CreateList(CTvxRecord* record, int listId) override;
};

// The administrator of the members' sections (list 113).
class CAATverrGeo : public CAppAdministrator {
  TVX_DECLARE_DYNAMIC(CAATverrGeo)
 public:
  void OnRecordUpdate(CTvxRecord* record, bool restoring) override;
  CTvxRecord* CreateRecord(CTvxRecord* record, CTvxRecordList* list, int key, int column) override;
  CTvxRecordList* CreateList(CTvxRecord* record, int listId) override;
  bool IsLoadableVersion(CTvxRecord* record, DWORD& loadFlags) override;
  bool IsListStored(CTvxRecord* record, CTvxRecordList* child) override;
};

// Whether an element of `kind` is a column of the rectangular foundation.
bool GeoIsPadColumn(CTvxRecord* element, int kind);
// The member's statics object, made again when its class does not fit the
// member: a column's made while the member was not yet in its problem is a
// footing member's. Null without one.
CStatikkStavGeo* GeoMemberStatics(CStavTvxElem* member);
