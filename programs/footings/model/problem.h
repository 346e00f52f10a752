#pragma once
// The geotechnical problem base: the one record of the root's list 1021
// that owns the whole foundation model (material, members, nodes, section
// geometries, load cases, combinations, calculated cases, soil factors) and
// the per-combination result lists. It fixes the steps a calculation runs,
// each with a default that the three models (wall, rectangular and strip
// foundation) override, and the machinery the models share.
#include <unordered_map>
#include <vector>

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "programs/footings/model/geo_host.h"
#include "programs/footings/model/geo_list_ids.h"

class CStavTvxElem;
class CKnuteTvxElem;
class CKombTvxRec;
class CLastTvxRec;
class CEnkKombTvxRec;
class CGJordMatFaktRec;
class CStabilEnveisRec;
class CRarovaBerRec;
class CKombSnittGeoRec;
class CLastSnittGeoRec;

// Messages of the input check.
inline constexpr UINT IDS_GEO_NO_LOAD_CASES = 3409;
inline constexpr UINT IDS_GEO_NO_COMBINATIONS = 3410;

class CRarovaProblem;

// The concrete design of a model, which the program's root record offers;
// the problem's concrete steps ask it when the model has no design of its own.
class IGeoConcreteDesign {
 public:
  virtual ~IGeoConcreteDesign() = default;
  virtual bool DesignReinforcement(CRarovaProblem& problem) = 0;
  virtual bool CheckSectionCapacity(CRarovaProblem& problem) = 0;
  // Result bits 0x20 capacity, 0x40 crack, 0x80 column, 0x100 punching.
  virtual int MakeConcreteResults(CRarovaProblem& problem) = 0;
  // The general-reinforcement record the material keeps for a bar-layer list id (null: none).
  virtual CTvxRecord* GetGenArmRecord(int listId) {
    (void)listId;
    return nullptr;
  }
};

class CRarovaProblem : public CTvxRecord, public IGeoProblemHost {
  TVX_DECLARE_SERIAL(CRarovaProblem)
 public:
  enum { colModel = 0 };

  CRarovaProblem() = default;
  ~CRarovaProblem() override;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsListStored(CTvxRecordList* child) override;
  void OnUpdate(bool restoring) override;

  // ---- the steps of a calculation (the models override them)
  virtual bool BuildCalculatedLoads();
  virtual bool MakeSelfWeightCases() { return false; }
  virtual void PrepareGroundPressureCase(CKombGeoRec*, int) {}
  virtual bool TransferLoadCases() { return false; }
  virtual bool ApplyLoadsToElements();
  virtual bool AddCombinationLoads(CKombGeoRec*, int) { return false; }
  virtual int ResetCombinationRecord(CTvxRecord*) { return 0; }
  bool AddLoadToCombinationRecord(CLastGeoRec*, double, CTvxRecord*) override { return false; }
  // The one-way models' (strip and wall): the uplift's sums into the record.
  bool AddUpliftToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* rec) override;
  virtual bool AddCalculatedLoad(int, double, CTvxRecord*, int) { return true; }
  bool CalcSoilAction(CTvxRecord*, CKombGeoRec*) override { return false; }
  bool CalcAtRestPressure(CKombGeoRec*) override { return true; }
  virtual bool CalcCombinationForces();
  bool IterateGroundPressure(CTvxRecord*, CKombGeoRec*) override { return true; }
  virtual bool CalcGroundPressure(CTvxRecord*, CKombGeoRec*, int) { return true; }
  // After a combination's search: the cases a variant builds for itself
  // hold what its governing variant built, not what the variant tried last.
  virtual bool KeepGoverningCases(CKombGeoRec*) { return true; }
  virtual bool DesignReinforcement();
  // Result bits 0x20 capacity, 0x40 crack, 0x80 column, 0x100 punching.
  virtual int MakeConcreteResults();
  virtual void EndCalculation() {}
  virtual bool BuildStructuralModel();
  virtual int AddFootingSelfWeight(CLastGeoRec*) { return 0; }
  virtual bool CheckSectionCapacity();
  std::string GetPartName(int) override { return {}; }
  virtual bool ValidateInput() { return true; }
  // A message about the soil (0: none); the model may set the error flag.
  virtual UINT GetSoilMessage(bool* error) {
    (void)error;
    return 0;
  }
  bool IsBearingSkipped() override { return false; }
  virtual bool CanCheckReinforcement() { return false; }
  // Every member updates its first section (the models' concrete members); the driver ignores the answer.
  virtual bool CheckMembers() { return true; }
  // The general-reinforcement record of a bar-layer list (its diameters and
  // covers), which the design's material holds; null without one.
  virtual CTvxRecord* GetGenArmRecord(int listId);
  CTvxRecord* GetGenArmRecordForList(CTvxRecordList* list);
  // A result list of the model's own class for a list id (null: the root's list factory decides).
  virtual CTvxRecordList* CreateModelResultList(int) { return nullptr; }
  virtual bool CreateNodes(int count);
  virtual bool CreateMembers(int count);

  // ---- the relays of the section forces, over every member
  virtual void CalcSectionForces(CLastTvxRec* loadCase);
  virtual void ResetEndForces(CLastTvxRec* loadCase);
  virtual void ResetSectionForces(CLastTvxRec* loadCase);
  virtual void ResetCombination(CKombTvxRec* combination, int index);
  virtual int AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument);
  virtual int AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument);
  virtual int AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument);
  virtual int AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int argument);
  bool ResetEnvelope(CKombGeoRec* combination, int flag) override;
  bool AddToEnvelopeSums(CKombGeoRec* combination, CLastGeoRec* loadCase, double factor) override;
  bool UpdateEnvelope(CKombGeoRec* combination) override;
  void EndEnvelope(CKombGeoRec* combination) override;

  // ---- what the loads ask of the problem
  int GetModelType() override { return m_model; }
  CTvxRecord* CreateCalculatedCase(CTvxRecordList* list, int key, int column) override;

  // For a model's bound of the search, over the searched combination's
  // section records: the records, the member (0-4) of each (-1: none), and a
  // load case's values (M, V, N, M2 in kNm and kN per record, with factor 1).
  std::vector<CKombSnittGeoRec*> SearchedSectionRecords();
  std::vector<int> SearchedSectionMembers();
  std::vector<double> SearchedSectionValues(CLastGeoRec* loadCase);

  // The design the root record offers, or null.
  IGeoConcreteDesign* GetConcreteDesign();

  // ---- shared machinery
  bool IsCombinationTypeNeeded(int type);
  bool HasCombinationOfType(int type);
  bool BuildStabilityLists();
  CTvxRecord* FindCombinationRecord(CKombTvxRec* combination);
  CLastGeoRec* FindCalculatedCase(int textId, bool doNotCreate);
  CLastGeoRec* FindCombinationCase(int textId, CKombGeoRec* combination, bool doNotCreate);
  bool ClearCalculatedCases();
  bool CheckLoadInput(bool allowEmpty);
  CKnuteTvxElem* GetNode(int index);
  CStavTvxElem* GetMember(int index);
  CGJordMatFaktRec* GetSoilFactors();
  CRarovaBerRec* GetCalcOptions();
  int GetLoadCaseCount() const { return m_pLoadCases ? m_pLoadCases->GetCount() : 0; }
  CTvxRecordList* GetLoadCaseList() const { return m_pLoadCases; }
  int GetCalcLoadCaseCount() const { return m_pCalcCases ? m_pCalcCases->GetCount() : 0; }
  int GetCombinationCount() const { return m_pCombinations ? m_pCombinations->GetCount() : 0; }
  CTvxRecordList* GetList(int listId) { return *GetListSlot(listId); }

  // Events of the root record: members and nodes first, then the
  // per-combination records.
  void AddLoadCase(CLastTvxRec* loadCase, int index);
  void RemoveLoadCase(CLastTvxRec* loadCase, int index);
  void ClearLoadCases();
  void AddCombination(CKombTvxRec* combination, int index);
  void RemoveCombination(CKombTvxRec* combination, int index);
  void ClearCombinations();
  void UpgradeOldFile();

  int m_model = -1;

 protected:
  // The record class of the model's soil-pressure records (one-way).
  virtual CTvxRecord* CreateSoilPressureRecord();
  std::vector<CStavTvxElem*> Members();
  std::vector<CKnuteTvxElem*> Nodes();
  // Every member in order until one answers 0; 1 for none.
  template <class Call>
  int AndOverMembers(Call call) {
    for (CStavTvxElem* m : Members())
      if (!call(m)) return 0;
    return 1;
  }
  // Every section's record of the combination (with its section) until one fails.
  template <class Call>
  bool AndOverSections(CKombGeoRec* combination, Call call);

 private:
  struct ListSlot {
    int id;
    CTvxRecordList* CRarovaProblem::*member;
  };
  static const std::vector<ListSlot>& Slots();

  CTvxRecordList* m_pMaterials = nullptr;
  CTvxRecordList* m_pMembers = nullptr;
  CTvxRecordList* m_pNodes = nullptr;
  CTvxRecordList* m_pGeometries = nullptr;
  CTvxRecordList* m_pLoadCases = nullptr;
  CTvxRecordList* m_pCombinations = nullptr;
  CTvxRecordList* m_pSoilPressure = nullptr;
  CTvxRecordList* m_pCapacity = nullptr;
  CTvxRecordList* m_pCalcCases = nullptr;
  CTvxRecordList* m_pBearing = nullptr;
  CTvxRecordList* m_pStability = nullptr;
  CTvxRecordList* m_pCrack = nullptr;
  CTvxRecordList* m_pSoilFactors = nullptr;
  bool m_soilAdviceShown = false;

  // The envelope road of the combination being searched: its section
  // records in the walk's order and, per load case, that case's record of
  // each of those sections (null where it has none). Found once per search
  // instead of by a scan of every section's lists at every step of every
  // variant; any change of the members, load cases or combinations lets it go.
  struct EnvelopeIndex {
    CKombGeoRec* combination = nullptr;
    std::vector<CTvxRecord*> sections;
    std::vector<CKombSnittGeoRec*> records;
    std::unordered_map<CLastGeoRec*, std::vector<CLastSnittGeoRec*>> cases;
  };
  EnvelopeIndex m_envelope;

 protected:
  // The searched combination's section records (in the walk's order, with
  // their sections) and a load case's record of each of those sections
  // (null where it has none); empty outside a search.
  const std::vector<CKombSnittGeoRec*>& EnvelopeRecords() const { return m_envelope.records; }
  const std::vector<CTvxRecord*>& EnvelopeSections() const { return m_envelope.sections; }
  const std::vector<CLastSnittGeoRec*>& EnvelopeCaseRecords(CLastGeoRec* loadCase);
};

// Result-list bases of the models.
class CStabilGeoList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CStabilGeoList)
 public:
  int GetViewCalcState(CObject* view) override;
};

class CKapasGeoList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CKapasGeoList)
 public:
  int GetViewCalcState(CObject* view) override;
};

class CRisskonGeoList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CRisskonGeoList)
 public:
  int GetViewCalcState(CObject* view) override;
};

// The problem of a record's tree (the first record of the root's list 1021).
CRarovaProblem* FindProblem(CTvxRecord* record);
