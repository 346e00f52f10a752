#pragma once
// Bases of load cases, single loads, node loads, load combinations and their
// rows, nodes with supports and the support-reaction records. The programs
// derive their own classes; these fix the columns, the child lists and the
// operations through which the run record and the solver drive them.
#include "engine/statics/elements.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"

class CTvxMatrise;
class CTekKjoringRec;

// A single load on a member (list 118).
class CEnkLastTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CEnkLastTvxRec)
 public:
  enum Column {
    colType = 0,
    colMember = 1,
    colInt2 = 2,
    colInt3 = 3,
    colX1 = 4,
    colExtent = 5,
    colValue1 = 6,
    colValue2 = 7
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  // A load replaced by one of another type keeps its member and values.
  void CopyFrom(CTvxRecord* other) override;

  virtual int GetFixedEndActions(int /*supportCode*/, float /*length*/, CTvxEndKreftRec* /*endForces*/) { return 1; }
  virtual int GetActionsAt(int /*supportCode*/, float /*ignored*/, float /*x*/, CTLastSnittRec* /*section*/) {
    return 1;
  }
  virtual int GetActionsAtSupportFace(int /*supportCode*/, float /*ignored*/, float /*x*/,
                                      CTLastSnittRec* /*section*/) {
    return 1;
  }
  // Splits a load that runs past the member end into pieces of the load
  // case's list 151; answers whether pieces were made.
  virtual int SplitAtSpanEnd(float /*length*/, float& /*firstPiecePosition*/, int /*flag*/) { return 0; }
  virtual int CheckInput() { return 0; }

  CStavTvxElem* GetMember() { return DynamicDowncast<CStavTvxElem>(GetPtr(colMember)); }

  int m_type = 0;
  CTvxRecordPtr m_member;
  int m_int2 = 0;
  int m_int3 = 0;
  float m_x1 = 0;
  float m_extent = 0;
  float m_value1 = 0;
  float m_value2 = 0;
};

// A load on a node (list 125).
class CKnutLastTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CKnutLastTvxRec)
 public:
  enum Column { colType = 0, colNode = 1, colInt2 = 2, colInt3 = 3, colValue = 4 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  virtual int CheckInput() { return 0; }

  int m_type = 0;
  CTvxRecordPtr m_node;
  int m_int2 = 0;
  int m_int3 = 0;
  float m_value = 0;
};

// A load case (list 117).
class CLastTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CLastTvxRec)
 public:
  enum Column { colCombination = 0, colSourceCase = 1, colName = 2 };

  CLastTvxRec() = default;
  ~CLastTvxRec() override;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;

  // Adds the places of the case's loads that ask for sections of their own.
  virtual void AddLoadPoints(CStavTvxElem::LoadPoints& /*points*/) {}
  virtual int ComputeFixedEndActions();
  virtual int ComputeSectionActions();
  virtual int ComputeSupportFaceActions();
  // Every load (or piece) at every section of its member, in section order:
  // the part of ComputeSectionActions after the end forces.
  int AddActionsAtSections(bool supportFace);
  virtual int AddEndActionsToSupports() { return 0; }
  virtual int AddEndActionsToNodes();
  virtual void CopyLoadsOnSpan(CStavTvxElem* member, CLastTvxRec* target);
  virtual int CheckInput();
  virtual CTekKjoringRec* GetRunRecord() { return nullptr; }

  // Empties the pieces of split loads.
  void ClearSplitPieces();
  CTvxRecordList* GetLoads() const { return m_pLoads; }
  CTvxRecordList* GetPieces() const { return m_pPieces; }
  CTvxRecordList* GetNodeLoads() const { return m_pNodeLoads; }
  // The per-span scratch combination this case points at, or null.
  CKombTvxRec* GetCombination();

  CTvxRecordPtr m_combination;
  CTvxRecordPtr m_sourceCase;
  std::string m_name;

 private:
  // The loads to treat for one load: its pieces when splitting made some,
  // else the load itself.
  std::vector<CEnkLastTvxRec*> SplitLoad(CEnkLastTvxRec* load, float length);
  CTekKjoringRec* FindRunRecord();

  CTvxRecordList* m_pLoads = nullptr;
  CTvxRecordList* m_pPieces = nullptr;
  CTvxRecordList* m_pNodeLoads = nullptr;
};

// One row of a combination (list 120). Columns 3 and 4 came with data
// version 604; rows of files before 607 may lack columns.
class CEnkKombTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CEnkKombTvxRec)
 public:
  enum Column { colLoadCase = 0, colGammaMax = 1, colKind = 2, colGammaMin = 3, colPsi = 4 };
  enum Kind { kindPermanent = 0, kindVariable = 1, kindVariableBySpan = 2 };
  static constexpr int kFactorColumnsVersion = 604;
  static constexpr int kCompleteVersion = 607;

  void DescribeColumns(CTvxDataExchange& dx) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  void AfterColumnRead(int column, CArchive& ar) override;

  // -1 without load case, -2 when gamma min exceeds gamma max, else 0.
  virtual int CheckRow();
  // The load case, with the row's gamma max and kind.
  CLastTvxRec* GetRowData(float& gammaMax, int& kind);
  // Holds the kind column of the rows being described to the kinds from
  // kindPermanent to `lastKind`, those the program's combination table
  // offers: a file's kind of 9 is no kind any form can show or the run
  // knows.
  static void LimitKinds(CTvxDataExchange& dx, Kind lastKind);

  CTvxRecordPtr m_loadCase;
  float m_gammaMax = 0;
  int m_kind = 0;
  float m_gammaMin = 0;
  float m_psi = 0;
};

// A load combination (list 119).
class CKombTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CKombTvxRec)
 public:
  enum Column { colType = 0, colName = 1 };

  CKombTvxRec() = default;
  ~CKombTvxRec() override;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  virtual int SuperposeScaled(int argument);
  virtual int SuperposeByRows(int argument);
  virtual void Reset();
  virtual int AddCombinationScaled(CKombTvxRec* source, float factor, int argument);
  virtual int AddLoadCaseScaled(CLastTvxRec* source, int mode, float factor, int argument);
  virtual int AddCombinationByRow(CKombTvxRec* source, CEnkKombTvxRec* row, int argument);
  virtual int AddLoadCaseByRow(CLastTvxRec* source, CEnkKombTvxRec* row, int argument);
  virtual int ForwardHook(int argument);
  virtual int ForwardHookEx(int a, int b, int c);
  virtual int ForwardQuery();
  virtual int CheckInput();

  int GetType() const { return m_type; }
  int GetPassedType() const { return m_nPassedType; }
  CTvxRecordList* GetRows() const { return m_pRows; }

  int m_type = 0;
  std::string m_name;

 private:
  CTvxRecordList* m_pRows = nullptr;
  int m_nPassedType = -1;  // the type last passed to the run record
};

// Support reactions of one load case (list 137).
class COpplLKreftRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(COpplLKreftRec)
 public:
  COpplLKreftRec() : CTekResultRec(TEK_LIST_LOAD_CASES) {}
  virtual void Reset() {}
  virtual int AddEndAction(int /*count*/, const CTvxMatrise& /*actions*/, const CTvxMatrise& /*factors*/) { return 1; }
};

// Support reactions of one combination (list 138).
class COpplKKreftRec : public CTekResultRec {
  TVX_DECLARE_SERIAL(COpplKKreftRec)
 public:
  virtual void Reset() {}
  virtual int AddCombinationScaled(COpplKKreftRec* /*other*/, float /*factor*/) { return 1; }
  virtual int AddLoadCaseScaled(COpplLKreftRec* /*source*/, int /*mode*/, float /*factor*/) { return 1; }
  virtual int AddCombinationByRow(COpplKKreftRec* /*other*/, CEnkKombTvxRec* /*row*/) { return 1; }
  virtual int AddLoadCaseByRow(COpplLKreftRec* /*source*/, CEnkKombTvxRec* /*row*/) { return 1; }
};

// Support-reaction extremes (list 142: 0 ULS, 1 SLS).
class COpplExtKreftRec : public COpplKKreftRec {
  TVX_DECLARE_SERIAL(COpplExtKreftRec)
 public:
  virtual int UpdateExtreme(COpplKKreftRec* /*combination*/) { return 1; }
};

// A node with a support.
class CKnuteOpplElem : public CKnuteTvxElem {
  TVX_DECLARE_SERIAL(CKnuteOpplElem)
 public:
  void CreateChildLists() override;
  void OnUpdate(bool restoring) override;

  void AddLoadCase(CLastTvxRec* loadCase, int index) override;
  void RemoveLoadCase(CLastTvxRec* loadCase, int index) override;
  void ClearLoadCases() override;
  void AddCombination(CKombTvxRec* combination, int index) override;
  void RemoveCombination(CKombTvxRec* combination, int index) override;
  void ClearCombinations() override;
  int AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument) override;
  int AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument) override;
  int AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument) override;
  void FindCaseRecords(CLastTvxRec* const* cases, size_t count, CaseRecords* out) override;
  void FindCombinationRecords(CKombTvxRec* const* combinations, size_t count, CombinationRecords* out) override;
  CombinationRecords FindExtremeRecords(int index) override;
  int AddCaseRecordsByRow(const CombinationRecords& to, const CaseRecords& from, CEnkKombTvxRec* row) override;
  int FoldExtremeRecords(const CombinationRecords& extreme, const CombinationRecords& combination) override;

  virtual void ResetLoadCaseReactions(CLastTvxRec* loadCase);
  COpplLKreftRec* FindReactionRecord(CLastTvxRec* loadCase);
  COpplKKreftRec* FindCombinationReactionRecord(CKombTvxRec* combination);

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
};
