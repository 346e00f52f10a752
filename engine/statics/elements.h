#pragma once
// The structural element model shared by every statics program: members that
// run between nodes, result sections along each member, nodes, cross-section
// geometries, materials and member segments. The elements hold their result
// records in child lists and fan the run record's load-case and combination
// events out to them; what differs by program lives in an administrator and a
// statics object.
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/statics/list_ids.h"
#include "engine/statics/results.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"

class CTekKjoringRec;
class CLastTvxRec;
class CKombTvxRec;
class CEnkKombTvxRec;
class CAppAdministrator;
class CStatikkObject;
class CStavTvxElem;
class CTvxTverrElem;
class CKnuteTvxElem;
class CTGeomTvxRec;
class COpplLKreftRec;
class COpplKKreftRec;

// The run record at the root of a record's document, or null.
CTekKjoringRec* TekGetRunRecord(CTvxRecord* record);
// Lets the run record of `record`'s document adapt the columns of a record
// type while the class describes them (nothing without a run record).
void TekAskColumnFormats(CTvxRecord* record, CTvxDataExchange& dx, int recordType);
// The list `listId` of the run record (null without run record or list).
CTvxRecordList* TekGetRootList(CTvxRecord* record, int listId);
// The first record of `list` whose pointer column 0 holds `target`, or null.
CTvxRecord* TekFindByOwner(CTvxRecordList* list, CTvxRecord* target);
// TekFindByOwner for each of `count` targets at once: out[i] is the record
// it answers for targets[i]. One walk of the list, quickest when the list
// holds its records in the targets' order.
template <class T>
void TekFindEachByOwner(CTvxRecordList* list, T* const* targets, size_t count, CTvxRecord** out);
// TekFindEachByOwner with each record found taken as class T into `field`
// of out[i] (null where the first record of the owner is no T).
template <class T, class Owner, class Out>
void TekFindEachInto(CTvxRecordList* list, Owner* const* owners, size_t count, Out* out, T* Out::*field) {
  if (count == 1) {
    out[0].*field = DynamicDowncast<T>(TekFindByOwner(list, owners[0]));
    return;
  }
  std::vector<CTvxRecord*> found(count);
  TekFindEachByOwner(list, owners, count, found.data());
  for (size_t i = 0; i < count; ++i) out[i].*field = DynamicDowncast<T>(found[i]);
}

// Base of every structural element: child lists by list id and the
// administrator that may take over what differs by program.
class CTvxElemData : public CTvxRecord {
  TVX_DECLARE_SERIAL(CTvxElemData)
 public:
  CTvxElemData() = default;
  ~CTvxElemData() override;

  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  bool IsListStored(CTvxRecordList* child) override;
  CTvxChangeView* GetChangeView(int index, bool existingOnly) override;
  int GetViewCalcState(CObject* view) override;

  // The child list of an id this element keeps, or null.
  CTvxRecordList* GetList(int listId) const;
  CAppAdministrator* GetAdministrator() const { return m_pAdministrator; }
  CTekKjoringRec* GetRunRecord() { return TekGetRunRecord(this); }
  // The first record of list 146, or null.
  CStatikkObject* GetStatikkObject() const;

  // For a walk over many elements far apart in memory, which asks for the
  // next ones' memory in stages while it works on this one: the entries of
  // the element's lists (which reads its slots: ask for the element first),
  // then the lists (which reads the entries).
  void PrefetchListEntries() const;
  void PrefetchLists() const;

 protected:
  // The ids of the child lists this element class keeps.
  virtual const std::vector<int>& GetOwnListIds() const;
  // Lists that always come from the run record, whatever the administrator.
  virtual bool IsRunRecordList(int listId) const { return listId == TEK_LIST_CAPACITY || listId == TEK_LIST_CRACK; }
  // The record class a list of this element holds (null for foreign ids).
  virtual CTvxRecord* CreateOwnRecord(int /*listId*/) { return nullptr; }
  // Asks for the administrator of the element list, then makes every own
  // child list (administrator first, else the run record) and registers it.
  void CreateElementLists(int elementListId);
  // Appends records to `listId` until it holds `count`.
  void FillList(int listId, int count);
  // The update of a kind-selecting element outside undo: puts the class's own
  // kind back into its kind column and answers whether the element stands in
  // a list and is not being replaced, so that it may fill its result lists.
  bool UpdateOwnKind(bool restoring, int kind, int ownKind, int kindColumn);
  // Appends (index -1) or inserts a record of `listId` pointing at `target`.
  CTvxRecord* AddOwnedResult(int listId, CTvxRecord* target, int index);
  // Removes the record of `listId` that points at `target` (index -1) or the one at the index.
  void RemoveOwnedResult(int listId, CTvxRecord* target, int index);
  void ClearList(int listId);
  // Registers with every load case and every combination of the run record.
  void RegisterWithCasesAndCombinations();

  std::map<int, CTvxRecordList*> m_lists;
  CAppAdministrator* m_pAdministrator = nullptr;

 private:
  // The entries of m_lists side by side in the element itself, for a lookup
  // without a tree walk or a further block of memory; made anew when m_lists
  // gained an entry (entries are never erased, and the map's entries stay
  // where they are). An element of more lists looks in the map.
  static constexpr size_t kListSlots = 8;
  mutable size_t m_nListSlots = 0;
  mutable int m_listSlotIds[kListSlots] = {};
  mutable CTvxRecordList* const* m_listSlots[kListSlots] = {};
};

// The program strategy bound to one element: makes its child lists and
// records and may adapt columns, versions and views. Not a record.
class CAppAdministrator : public CObject {
  TVX_DECLARE_DYNAMIC(CAppAdministrator)
 public:
  CAppAdministrator() = default;
  ~CAppAdministrator() override = default;

  CTvxRecord* GetRecord() const { return m_pRecord; }
  void SetRecord(CTvxRecord* record) { m_pRecord = record; }

  virtual void OnRecordUpdate(CTvxRecord* record, bool restoring);
  virtual void OnRecordRemove(CTvxRecord* /*record*/, bool /*closing*/) {}
  virtual CTvxRecord* CreateChild(CTvxRecord* /*record*/, int /*listId*/) { return nullptr; }
  virtual void DescribeColumns(CTvxRecord* /*record*/, CTvxDataExchange& /*dx*/) {}
  virtual CTvxRecord* CreateRecord(CTvxRecord* /*record*/, CTvxRecordList* /*list*/, int /*key*/, int /*column*/) {
    return nullptr;
  }
  virtual CTvxRecordList* CreateList(CTvxRecord* /*record*/, int /*listId*/) { return nullptr; }
  virtual int OnFieldChanged(CTvxRecord* /*record*/, void* /*value*/, DWORD /*code*/, CObject* /*sender*/,
                             int /*column*/) {
    return 0;
  }
  virtual bool IsLoadableVersion(CTvxRecord* /*record*/, DWORD& /*loadFlags*/) { return true; }
  virtual bool IsColumnStored(CTvxRecord* /*record*/, int /*column*/) { return true; }
  virtual bool IsListStored(CTvxRecord* /*record*/, CTvxRecordList* /*child*/) { return true; }
  virtual void BindViews(CTvxRecord* /*record*/, CTvxChangeView* /*view*/) {}
  virtual CObject* CreateTreeNode(CTvxRecord* /*record*/, CObject* /*parent*/) { return nullptr; }
  virtual int HasTreeChildren(CTvxRecord* record, CObject* view);
  virtual CTvxRecord* GetRootRecord(CTvxRecord* record);
  virtual void OnMaterialChildUpdate(CTvxRecord* /*record*/, CTvxRecordList* /*child*/) {}
  virtual void MaterialHookA(CTvxRecord* /*record*/) {}
  virtual void MaterialHookB(CTvxRecord* /*record*/) {}
  virtual void MaterialHookC(CTvxRecord* /*record*/) {}
  virtual bool CanCopyData(CTvxRecord*) { return false; }
  virtual bool CanCutData(CTvxRecord*) { return false; }
  virtual CObject* CreateClipboardData(CTvxRecord* /*record*/) { return nullptr; }
  virtual void Paste(CTvxRecord* /*record*/, CObject* /*data*/) {}

 private:
  CTvxRecord* m_pRecord = nullptr;
};

// A member between two nodes (list 111).
class CStavTvxElem : public CTvxElemData {
  TVX_DECLARE_SERIAL(CStavTvxElem)
 public:
  enum Column {
    colMaterial = 0,
    colKind = 1,
    colLength = 2,
    colFactor1 = 3,
    colFactor2 = 4,
    colFactor3 = 5,
    colStartNode = 6,
    colEndNode = 7,
  };
  // Fraction of the section spacing within which a load refines the sections.
  static constexpr float kRefineTolerance = 0.14285715f;

  CStavTvxElem() = default;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  void CopyFrom(CTvxRecord* other) override;

  virtual int UpdateLengthFromEnds();
  virtual int UpdateLengthFromNodes();
  virtual void PlaceSections(float spacing);
  // A section as placing puts it: position, geometry and shown flag.
  struct SectionPlace {
    float x = 0;
    CTGeomTvxRec* geometry = nullptr;
    bool shown = true;
  };
  // The result records of sections that placing kept, as the check of the
  // sections met them: per section `perSection` records, those of the load
  // cases, then of the calculated combinations, then of the serviceability
  // combinations, each in the order of `owners`. The first two kinds are
  // held as CTLastSnittRec and CTKombSnittRec (null for a record of another
  // class).
  struct KeptSections {
    std::vector<CTvxRecord*> owners;
    size_t caseCount = 0, combinationCount = 0, serviceabilityCount = 0;
    std::vector<CTvxRecord*> records;
    // The records of each section's displacement list (list 144): those of
    // section i are displacements[displacementFrom[i]] up to
    // displacementFrom[i + 1].
    std::vector<CTvxRecord*> displacements;
    std::vector<size_t> displacementFrom;
    // The places the sections were checked against, and the sections.
    std::vector<SectionPlace> plan;
    std::vector<CTvxTverrElem*> sections;
    size_t PerSection() const { return caseCount + combinationCount + serviceabilityCount; }
  };
  // The places at which the loads of a beam ask for sections of their own
  // (point loads and moments), per member, in the order of the load cases
  // and of their loads. A run gathers them once for every member it places,
  // so that no member walks every load of the beam.
  using LoadPoints = std::unordered_map<const CStavTvxElem*, std::vector<float>>;
  static LoadPoints GatherLoadPoints(CTvxRecordList* loadCases);
  // PlaceSections that answers whether the sections were kept; `kept` (when
  // given) then holds their records. A caller that holds `kept` from the
  // last call and knows that no list changed since (`listsUnchanged`) keeps
  // the sections without walking their records again when the places are
  // still those of `kept.plan`. `points` (when given) are the beam's load
  // points gathered for this run. With `leaveDisplacements` the kept
  // sections' displacement records keep their values, for a caller that
  // resets them with ResetKeptDisplacements before anything reads them.
  bool PlaceOrKeepSections(float spacing, KeptSections* kept, bool listsUnchanged = false,
                           const LoadPoints* points = nullptr, bool leaveDisplacements = false);
  // The displacement records of sections kept as `seen` holds them, as new
  // sections have them.
  static void ResetKeptDisplacements(const KeptSections& seen);
  virtual CTvxTverrElem* InsertSection(float x, CTGeomTvxRec* geometry);
  virtual int CalcStiffness();
  virtual void SetPrismaticSection(CTGeomTvxRec* geometry, int flag);
  virtual void AddLoadCase(CLastTvxRec* loadCase, int index);
  virtual void RemoveLoadCase(CLastTvxRec* loadCase, int index);
  virtual void ClearLoadCases();
  virtual void AddCombination(CKombTvxRec* combination, int index);
  virtual void SetCombinationType(CKombTvxRec* combination, int type, int index);
  virtual void RemoveCombination(CKombTvxRec* combination, int index);
  virtual void ClearCombinations();
  virtual int AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument);
  virtual int AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument);
  virtual int AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument);
  virtual int AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int argument);
  virtual int UpdateExtreme(int kind, CKombTvxRec* combination);
  virtual int ResetCombinationResults() { return 1; }
  virtual int ForwardLoadCaseToCombinations(CLastTvxRec* /*loadCase*/) { return 1; }
  virtual int FinishCombinations() { return 1; }
  // Design and checks of the member's sections (the concrete members fill them in).
  virtual int DesignSections(int /*a*/, int /*b*/) { return 1; }
  virtual int CheckSectionsUltimate(int /*a*/, int /*b*/) { return 1; }
  virtual int CheckSectionsServiceability(int /*a*/, int /*b*/) { return 1; }
  virtual int CalcDeflectionCurve();
  virtual int CollectDeflections();
  virtual int CheckInput();
  virtual int PassToStatikkObject(int what);

  // Refines the sections around a point load or moment at x.
  void AddSectionsAtPoint(float x, float tolerance, CTGeomTvxRec* geometry);
  // The geometry of the first segment covering x (or of the next one when it
  // also covers x and `preferNext` is set).
  CTGeomTvxRec* FindSegmentAt(float x, bool preferNext);
  // Start-node support type + 256 x end-node support type.
  int GetSupportCode();
  // The member's result operations used by the solver.
  void ResetEndForces(CLastTvxRec* loadCase);
  void ResetLoadCaseSections(CLastTvxRec* loadCase);
  void ResetCombination(CKombTvxRec* combination, int extremeIndex);
  void AddEndForcesToSections(CLastTvxRec* loadCase);
  CTvxEndKreftRec* FindEndForces(CLastTvxRec* loadCase);

  float GetLength() const { return m_length; }
  CKnuteTvxElem* GetStartNode();
  CKnuteTvxElem* GetEndNode();
  CTvxRecordList* GetSections() const { return GetList(TEK_LIST_SECTIONS); }

  CTvxRecordPtr m_material;
  int m_kind = 0;
  float m_length = 0;
  float m_factor1 = 1.0f;
  float m_factor2 = 1.0f;
  float m_factor3 = 1.0f;
  CTvxRecordPtr m_startNode;
  CTvxRecordPtr m_endNode;

 protected:
  const std::vector<int>& GetOwnListIds() const override;

  CTvxRecord* CreateOwnRecord(int listId) override;
  // The kind a member of this class has (column 1).
  int m_nOwnKind = 0;

 private:
  int StoreLengthBetween(const float start[3], const float end[3], bool onlyPositive);
  // The sections placing would make, worked out without records.
  std::vector<SectionPlace> PlanSections(float spacing, const LoadPoints& points);
  // Refines the places (or, while no plan is made, the sections) at each of
  // the member's load points.
  void RefineAtLoadPoints(const LoadPoints& points, float tolerance);
  // Whether the sections are those of the plan, each holding one result
  // record per load case and combination in list order, as new ones would.
  // Their result records go to `seen`.
  bool SectionsFollowPlan(const std::vector<SectionPlace>& plan, KeptSections& seen);
  // Kept sections: the shown flags of the plan, and the displacement records
  // as new sections have them (where `displacements`).
  void ResetKeptSections(const std::vector<SectionPlace>& plan, const KeptSections& seen, bool displacements);
  void InsertPlace(std::vector<SectionPlace>& plan, float x, CTGeomTvxRec* geometry);

  // While planning: the plan that refinements at loads change instead of the sections.
  std::vector<SectionPlace>* m_pPlan = nullptr;
};

// A result section along a member (list 113).
class CTvxTverrElem : public CTvxElemData {
  TVX_DECLARE_SERIAL(CTvxTverrElem)
 public:
  enum Column { colX = 0, colShown = 1, colKind = 2, colGeometry = 3 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  void OnUpdate(bool restoring) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  void CopyFrom(CTvxRecord* other) override;

  virtual CStavTvxElem* GetMember();
  virtual float GetEffectiveDepth() { return 0.0f; }
  virtual void AddLoadCase(CLastTvxRec* loadCase, int index);
  virtual void RemoveLoadCase(CLastTvxRec* loadCase, int index);
  virtual void ClearLoadCases();
  virtual void AddCombination(CKombTvxRec* combination, int index);
  virtual void SetCombinationType(CKombTvxRec* combination, int type, int index);
  virtual void RemoveCombination(CKombTvxRec* combination, int index);
  virtual void ClearCombinations();
  virtual int AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument);
  virtual int AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument);
  virtual int AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument);
  virtual int AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int argument);
  virtual int UpdateExtreme(int kind, CKombTvxRec* combination);
  virtual int ResetCombinationResult() { return 1; }
  virtual int ForwardLoadCaseToCombination(CLastTvxRec* /*loadCase*/) { return 1; }
  virtual int FinishCombination() { return 1; }
  // Design and checks of the section for one row or all rows (the concrete sections fill them in).
  virtual int DesignReinforcement(CTvxRecord* /*row*/, int /*a*/) { return 1; }
  virtual int CheckUltimate(CTvxRecord* /*row*/, int /*a*/) { return 1; }
  virtual int CheckServiceability(CTvxRecord* /*row*/, int /*mode*/) { return 1; }

  CTLastSnittRec* FindLoadCaseRecord(CLastTvxRec* loadCase);
  // The run, which found the section's record of a case for itself, hands it
  // over as FindLoadCaseRecord's next answer (it holds as that one's does).
  void RememberLoadCaseRecord(CLastTvxRec* loadCase, CTLastSnittRec* record) {
    m_foundCase = {loadCase, CTvxRecordList::ProgramChanges(), record};
  }
  CTKombSnittRec* FindCombinationRecord(CKombTvxRec* combination);
  // The extreme record whose kind column holds `kind`.
  CTExtrBDSnittRec* FindExtremeRecord(int kind);

  float GetX() const { return m_x; }
  CTGeomTvxRec* GetGeometry();

  float m_x = 0;
  int m_shown = 0;
  int m_kind = 0;
  CTvxRecordPtr m_geometry;

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  int m_nOwnKind = 0;

 private:
  // A run asks each section for one load case's record several times in a
  // row (reset, end forces, the actions of each load): the last answer holds
  // while no list of the program changed and the record still names the case.
  struct FoundCase {
    const CLastTvxRec* loadCase = nullptr;
    unsigned long long changes = 0;  // CTvxRecordList::ProgramChanges() then
    CTLastSnittRec* record = nullptr;
  };
  FoundCase m_foundCase;
};

// A node (list 115).
class CKnuteTvxElem : public CTvxElemData {
  TVX_DECLARE_SERIAL(CKnuteTvxElem)
 public:
  enum Column { colX = 0, colY = 1, colZ = 2 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  virtual int GetSupportType() { return 0; }
  virtual void AddLoadCase(CLastTvxRec* loadCase, int index);
  virtual void RemoveLoadCase(CLastTvxRec* loadCase, int index);
  virtual void ClearLoadCases();
  virtual void AddCombination(CKombTvxRec* combination, int index);
  virtual void RemoveCombination(CKombTvxRec* combination, int index);
  virtual void ClearCombinations();
  virtual void ResetLoadCase(CLastTvxRec* loadCase);
  virtual void ResetCombination(CKombTvxRec* combination, int extremeIndex);
  virtual int AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument);
  virtual int AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument);
  virtual int AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument);
  virtual int AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int argument);
  virtual int UpdateExtreme(int index, CKombTvxRec* combination);
  virtual int CheckInput() { return 0; }

  // The node's result records of one load case or one combination, with the
  // reaction record where the node has a support; null where it has none. A
  // run finds them once and hands them to the operations below.
  struct CaseRecords {
    CKnutLForskyRec* node = nullptr;
    COpplLKreftRec* reaction = nullptr;
  };
  struct CombinationRecords {
    CKnutKForskyRec* node = nullptr;
    COpplKKreftRec* reaction = nullptr;
  };
  // The records of each of `count` cases or combinations, in one walk of
  // each list.
  virtual void FindCaseRecords(CLastTvxRec* const* cases, size_t count, CaseRecords* out);
  virtual void FindCombinationRecords(CKombTvxRec* const* combinations, size_t count, CombinationRecords* out);
  // The records of extreme `index` (by place in the extremes' lists).
  virtual CombinationRecords FindExtremeRecords(int index);
  // Either kind of records (the node's and the support's are reset alike).
  template <class Records>
  static void ResetRecords(const Records& records) {
    if (records.node) records.node->Reset();
    if (records.reaction) records.reaction->Reset();
  }
  // AddLoadCaseByRow and UpdateExtreme on records found before.
  virtual int AddCaseRecordsByRow(const CombinationRecords& to, const CaseRecords& from, CEnkKombTvxRec* row);
  virtual int FoldExtremeRecords(const CombinationRecords& extreme, const CombinationRecords& combination);

  void GetCoordinates(float xyz[3]) const {
    xyz[0] = m_x;
    xyz[1] = m_y;
    xyz[2] = m_z;
  }

  float m_x = 0;
  float m_y = 0;
  float m_z = 0;

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
};

// A cross-section geometry (list 112). Column 8 came with data version 602.
class CTGeomTvxRec : public CTvxElemData {
  TVX_DECLARE_SERIAL(CTGeomTvxRec)
 public:
  enum Column { colName = 0, colType = 1, colValue1 = 2, colDefault = 8 };
  static constexpr int kDefaultFlagVersion = 602;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  void OnUpdate(bool restoring) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;

  virtual void CopyToArchive(CArchive& /*ar*/) {}
  virtual void PasteFromArchive(CArchive& /*ar*/) {}
  virtual float GetDepth() { return 0.0f; }
  virtual int HookA() { return 1; }
  virtual int HookB() { return 1; }
  virtual void Print(CObject* /*printFile*/) {}
  virtual void HookC() {}
  virtual void HookD() {}
  virtual void TakeSpanData(CObject* /*data*/) {}
  virtual int CheckInput() { return 0; }
  virtual bool IsDefault() { return m_default != 0; }
  virtual void SetDefault(int on);
  virtual int FurtherOperation() { return 0; }

  int GetGeometryType() const { return m_nOwnType; }

  std::string m_name;
  int m_type = 0;
  float m_values[6] = {0, 0, 0, 0, 0, 0};
  int m_default = 0;

 protected:
  // The geometry type of this class (column 1).
  int m_nOwnType = 0;
};

// A member segment.
class CStavAvsnittRec : public CTvxElemData {
  TVX_DECLARE_SERIAL(CStavAvsnittRec)
};

// A prismatic segment: one geometry for the whole member (list 121).
class CStavAvsPrismRec : public CStavAvsnittRec {
  TVX_DECLARE_SERIAL(CStavAvsPrismRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;

  virtual int Hook() { return 0; }
  virtual void SetGeometry(CTGeomTvxRec* geometry);
  virtual CTGeomTvxRec* GetGeometryAt(float x);
  // Whether the segment covers x; a prismatic segment covers the whole member.
  bool Covers(float /*x*/) const { return true; }

  CTvxRecordPtr m_geometry;
};

// A material (list 114).
class CGenMatTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CGenMatTvxRec)
 public:
  enum Column { colName = 0, colModulus = 1, colDensity = 2 };
  CGenMatTvxRec() = default;
  ~CGenMatTvxRec() override;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  void OnChildUpdate(CTvxRecordList* child) override;
  bool CanCopyData() override;
  bool CanCutData() override;

  virtual float GetStiffnessModulus() { return m_modulus; }
  virtual void MaterialOperationA();
  virtual void MaterialOperationB();
  virtual void MaterialOperationC();
  CAppAdministrator* GetAdministrator() const { return m_pAdministrator; }

  std::string m_name;
  float m_modulus = 20000.0f;
  float m_density = 2500.0f;

 private:
  CAppAdministrator* m_pAdministrator = nullptr;
};

// Statics objects: the program's statics work for one element, kept as the
// single record of the element's list 146.
class CStatikkObject : public CTvxRecord {
  TVX_DECLARE_SERIAL(CStatikkObject)
};

class CStatikkStav : public CStatikkObject {
  TVX_DECLARE_SERIAL(CStatikkStav)
 public:
  // Coordinates of the member's start or end node; false without that node.
  virtual bool GetStartPoint(float xyz[3]);
  virtual bool GetEndPoint(float xyz[3]);
  virtual void OnSectionsPlaced() {}
  virtual int CalcStiffness() { return 0; }
  virtual int CalcDeflectionCurve() { return 0; }
  virtual int CollectDeflections() { return 0; }
  virtual int CheckInput() { return 0; }
  virtual int Forward(int /*what*/) { return 0; }
  // Size of the factor matrix that carries k end actions to a node.
  virtual int GetEndActionFactorSize(int k) { return k; }

  CStavTvxElem* GetMember();
};

class CStatikkTverr : public CStatikkObject {
  TVX_DECLARE_SERIAL(CStatikkTverr)
};
