#pragma once
// Bases of the result records kept in the child lists of members, sections
// and nodes. Each points at the load case or combination it belongs to
// (column 0, stored as an index into the run record's list); the programs'
// subclasses add the values and fill the operations.
#include "engine/statics/list_ids.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"

class CTvxMatrise;
class CEnkLastTvxRec;
class CEnkKombTvxRec;
class CTvxEndKreftRec;

// The record at `index` of the root record's list `listId`, or null.
CTvxRecord* TekResolveInRootList(CTvxRecord* record, int listId, int index);

// A result record of one load case or one combination: pointer column 0,
// resolved in the list given at construction.
class CTekResultRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CTekResultRec)
 public:
  explicit CTekResultRec(int ownerListId = TEK_LIST_COMBINATIONS) : m_nOwnerListId(ownerListId) {}
  void DescribeColumns(CTvxDataExchange& dx) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  CTvxRecord* GetOwner() { return GetPtr(0); }

  CTvxRecordPtr m_owner;

 private:
  int m_nOwnerListId;
};

// Section forces of one load case (list 133).
class CTLastSnittRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(CTLastSnittRec)
 public:
  CTLastSnittRec() : CTekResultRec(TEK_LIST_LOAD_CASES) {}
  virtual void AddEndForces(CTvxEndKreftRec* /*endForces*/, float /*x*/) {}
  virtual void Reset() {}
  virtual void AddActions(CEnkLastTvxRec* /*load*/, const CTvxMatrise& /*row*/) {}
  virtual void AddReduction(CEnkLastTvxRec* /*load*/, const CTvxMatrise& /*row*/) {}
};

// Section forces of one combination (list 134); column 1 is left to the programs.
class CTKombSnittRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(CTKombSnittRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  virtual void Reset() {}
  virtual int AddCombinationScaled(CTKombSnittRec* /*other*/, float /*factor*/) { return 1; }
  virtual int AddLoadCaseScaled(CTLastSnittRec* /*source*/, int /*mode*/, float /*factor*/) { return 1; }
  virtual int AddCombinationByRow(CTKombSnittRec* /*other*/, CEnkKombTvxRec* /*row*/) { return 1; }
  virtual int AddLoadCaseByRow(CTLastSnittRec* /*source*/, CEnkKombTvxRec* /*row*/) { return 1; }
  // Resets when the flag is set; TRUE.
  virtual int ResetIf(int flag);
  virtual int ProgramHookA() { return 1; }
  virtual int ProgramHookB() { return 1; }

  int m_value1 = 0;
};

// Section extremes (list 141): column 1 holds the kind (0 ULS, 1 SLS).
class CTExtrBDSnittRec : public CTKombSnittRec {
  TVX_DECLARE_SERIAL(CTExtrBDSnittRec)
 public:
  int GetKind() const { return m_value1; }
  virtual int Fold(CTKombSnittRec* /*combination*/) { return 1; }
};

// Span forces of a member (list 124): two extremes, then one per combination.
class CFeltKreftTvxRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(CFeltKreftTvxRec)
 public:
  virtual void Reset() {}
  virtual int AddSection(CTKombSnittRec* /*section*/, int /*index*/, int /*count*/, float /*x*/, int /*extremeIndex*/) {
    return 1;
  }
};

// End forces of a member for one load case (list 132).
class CTvxEndKreftRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(CTvxEndKreftRec)
 public:
  CTvxEndKreftRec() : CTekResultRec(TEK_LIST_LOAD_CASES) {}
  virtual void Reset() {}
  // The end forces as rows (0 start, 1 end); null while the record holds none.
  virtual const CTvxMatrise* GetEndForceMatrix() const { return nullptr; }
};

// Stiffness of a member (list 131, one record).
class CTvxStivhetRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CTvxStivhetRec)
};

class CStavTvxElem;

// Division of a member's sections into shown and hidden ones (list 123).
class CKSnittDelRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CKSnittDelRec)
 public:
  // Spreads the shown flags over newly placed sections.
  virtual void DistributeShownFlags(CStavTvxElem* /*member*/) {}
  // The flag DistributeShownFlags gives section `index` of `count`.
  virtual bool IsShownAt(int /*index*/, int /*count*/) { return true; }
};

// Displacement at a point for one combination (lists 144 and 147).
class CGenForskyRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(CGenForskyRec)
 public:
  virtual float GetDisplacement(int& kind) {
    kind = 0;
    return 0.0f;
  }
};

// Displacement summary of a span (list 145). Column 0 came with data version 611.
class CGenForskyFeltRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(CGenForskyFeltRec)
 public:
  static constexpr int kPointerVersion = 611;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  virtual void Reset() {}
  virtual void Fold(CGenForskyRec* /*section*/) {}
};

// Node result of one load case (list 139).
class CKnutLForskyRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(CKnutLForskyRec)
 public:
  CKnutLForskyRec() : CTekResultRec(TEK_LIST_LOAD_CASES) {}
  virtual void Reset() {}
  virtual float GetDisplacement(int /*kind*/) { return 0.0f; }
};

// Node result of one combination (list 140).
class CKnutKForskyRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(CKnutKForskyRec)
 public:
  virtual void Reset() {}
  virtual int AddCombinationScaled(CKnutKForskyRec* /*other*/, float /*factor*/) { return 1; }
  virtual int AddLoadCaseScaled(CKnutLForskyRec* /*source*/, int /*mode*/, float /*factor*/) { return 1; }
  virtual int AddCombinationByRow(CKnutKForskyRec* /*other*/, CEnkKombTvxRec* /*row*/) { return 1; }
  virtual int AddLoadCaseByRow(CKnutLForskyRec* /*source*/, CEnkKombTvxRec* /*row*/) { return 1; }
  virtual float GetDisplacement(int /*kind*/) { return 0.0f; }
};

// Node extremes (list 143: 0 ULS, 1 SLS).
class CKnutExtForskyRec : public CKnutKForskyRec {
  TVX_DECLARE_SERIAL(CKnutExtForskyRec)
 public:
  virtual int UpdateExtreme(CKnutKForskyRec* /*combination*/) { return 1; }
};

// One ultimate-limit-state row of a section of the concrete programs (list 135).
class CTKapSnittRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(CTKapSnittRec)
};

// One serviceability row of a section of the concrete programs (list 136).
class CTRisSnittRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(CTRisSnittRec)
 public:
  // A characteristic combination whose stresses alone are checked: the
  // serviceability check works out no crack width for it.
  virtual bool IsStressCheckOnly() { return false; }
};
