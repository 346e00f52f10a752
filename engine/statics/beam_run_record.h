#pragma once
// The run record of the continuous beam: root record of the beam programs'
// documents. It owns every list of the beam model, creates their records and
// administrators, keeps the chain of spans and supports consistent, keeps the
// self-weight case in step, and answers the model type and the national annex.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/statics/beam_loads.h"
#include "engine/statics/beam_model.h"
#include "engine/statics/run_record.h"

// ---- Clipboard formats of the beam programs ----

// The ten named formats, in the order the beam application registers them.
enum BeamClipboardFormat : int {
  BEAM_CF_MATERIAL = 0,
  BEAM_CF_MAIN_GEOMETRY = 1,
  BEAM_CF_ALL_SECTIONS = 2,
  BEAM_CF_ONE_SECTION = 3,
  BEAM_CF_ALL_COLUMNS = 4,
  BEAM_CF_ONE_COLUMN = 5,
  BEAM_CF_ALL_LOAD_CASES = 6,
  BEAM_CF_ONE_LOAD_CASE = 7,
  BEAM_CF_ALL_COMBINATIONS = 8,
  BEAM_CF_ONE_COMBINATION = 9,
  BEAM_CF_COUNT = 10,
};
// The names (UTF-8).
const std::array<const char*, BEAM_CF_COUNT>& BeamClipboardFormatNames();
// The ids the application got for them (0 until it has registered them).
void BeamSetClipboardFormatId(int format, UINT id);
UINT BeamGetClipboardFormatId(int format);

// ---- Records of the run record's own lists ----

// The calculation request (list 1211): statics and deflections wanted.
class CStaBjeBerRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CStaBjeBerRec)
 public:
  enum Column { colStatics = 0, colDeflections = 1 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  // Runs the statics and deflections asked for (beam_solver.cpp): the result
  // bits for the document's calculation state, 0 when the run stopped.
  virtual int RunCalculation();
  int m_statics = 1;
  int m_deflections = 1;
};

// A span choice of the printout (lists 1213): column 0 ticks the section
// forces of the span. The output record holds one per span for the extremes,
// each combination choice one per span for its combination.
class CFeltValgRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CFeltValgRec)
 public:
  enum Column { colPrint = 0 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  int m_print = 0;
};

// A combination choice of the printout (list 1214): the combination (column
// 0) and what is printed of it (columns 1-5), with its span choices.
class CKombValgRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CKombValgRec)
 public:
  enum Column {
    colCombination = 0,
    colSummary = 1,
    colForceCurves = 2,
    colReactions = 3,
    colDeflections = 4,
    colDeflectionCurves = 5,
  };
  enum ListId { listSpanChoices = 1213 };
  // Files up to this version hold no combination choices.
  static constexpr int kOldVersion = 610;

  CKombValgRec() = default;
  ~CKombValgRec() override;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  // A new choice (or one of an old file) gets an unticked choice per span.
  void OnUpdate(bool restoring) override;

  CKombTvxRec* GetCombination();
  CTvxRecordList* GetSpanChoices() const { return m_pSpanChoices; }
  // Appends unticked span choices until there is one per span of the beam.
  void FillSpanChoices();

  CTvxRecordPtr m_combination;
  int m_options[5] = {0, 0, 0, 0, 0};

 private:
  CTvxRecordList* m_pSpanChoices = nullptr;
  bool m_bOldFile = false;
};

// The printout contents of the beam programs (the single record of list
// 1212): what the statics report holds, with the span choices of the
// extremes (list 1213) and one choice per combination (list 1214) kept in
// step with the model. Its changes leave the calculation state alone.
class CStaBjeUtsRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CStaBjeUtsRec)
 public:
  enum Column {
    colMaterial = 0,
    colGeometryTables = 1,
    colGeometryFigure = 2,
    colLoadTables = 3,
    colLoadFigures = 4,
    colCombinationTables = 5,
    colCombinationFigures = 6,
    colSlsDeflections = 7,
    colSlsDeflectionCurves = 8,
    colUlsSummary = 9,
    colSlsSummary = 10,
    colStored11 = 11,
    colStoredCombination = 12,
    colStored13 = 13,
    colSlsForceCurves = 14,
    colUlsForceCurves = 15,
    colUlsReactions = 16,
    colSlsReactions = 17,
    kColumnCount = 18,
  };
  enum ListId { listSpanChoices = 1213, listCombinationChoices = 1214 };
  static constexpr int kOldVersion = CKombValgRec::kOldVersion;

  CStaBjeUtsRec() = default;
  ~CStaBjeUtsRec() override;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsListStored(CTvxRecordList* child) override;
  // After an old file: one combination choice per combination.
  void OnUpdate(bool restoring) override;

  // The model's span upkeep: a span appended is ticked for the extremes and
  // unticked for each combination; one inserted is ticked in both.
  virtual int OnSpanAppended(CStavTvxElem* span);
  virtual int OnSpanInserted(CStavTvxElem* span, int index);
  virtual int OnSpanRemoved(int index);

  // Combination choices (index -1 appends); without the list these do nothing.
  void AddCombinationChoice(CKombTvxRec* combination, int index);
  // By the combination's pointer, or at the index when it is null.
  void RemoveCombinationChoice(CKombTvxRec* combination, int index);
  void ClearCombinationChoices();
  // The choice of a combination, or null.
  CKombValgRec* FindCombinationChoice(CKombTvxRec* combination);

  bool GetOption(int column) { return GetInt(column) != 0; }
  bool HasInputFigures() {
    return GetOption(colCombinationFigures) || GetOption(colLoadFigures) || GetOption(colGeometryFigure);
  }
  bool HasResultFigures() { return true; }
  // Whether the choice of combination i asks for section-force or deflection curves.
  bool HasCombinationFigures(int i);

  CTvxRecordList* GetSpanChoices() const { return m_pSpanChoices; }
  CTvxRecordList* GetCombinationChoices() const { return m_pCombinationChoices; }

  int m_options[kColumnCount] = {};
  CTvxRecordPtr m_storedCombination;

 private:
  CTvxRecordList* m_pSpanChoices = nullptr;
  CTvxRecordList* m_pCombinationChoices = nullptr;
  bool m_bOldFile = false;
};

// The span choices of a list that are ticked, by span index.
std::vector<bool> BeamTickedSpans(CTvxRecordList* spanChoices);

// ---- The run record ----

struct BeamRunMemory;
struct BeamRunIndex;

class CStatBjelkTvxRec : public CTekKjoringRec {
  TVX_DECLARE_SERIAL(CStatBjelkTvxRec)
 public:
  enum Column { colModelType = 14, colSetting = 15, colNationalAnnex = 16 };
  static constexpr int kAllColumnsVersion = 616;
  static constexpr int kSettingVersion = 617;
  // Message to the views after a span got the default section.
  static constexpr UINT kMsgDefaultSectionApplied = 32871;

  CStatBjelkTvxRec();
  ~CStatBjelkTvxRec() override;

  // The object when it is a beam run record, else null.
  static CStatBjelkTvxRec* FromObject(CObject* object) { return DynamicDowncast<CStatBjelkTvxRec>(object); }

  // Record operations.
  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  void OnUpdate(bool restoring) override;
  void OnUndo(CTvxUndoItem* item, int kind) override;
  void GetNormDisplayName(std::string& out) override;
  // Tree image by view: 0 the silent full check, 1 the load cases and
  // combinations, 2 the calculated state (bits 2 and 4).
  int GetViewCalcState(CObject* view) override;

  // Run-record operations.
  void SetColumnFormats(CTvxDataExchange& dx, int recordType) override;
  // The beam's formats and limits of record types 112, 118 and 120, redefined
  // in place; the beam's record classes apply them whether attached or not.
  static void ApplyColumnFormats(CTvxRecord* record, CTvxDataExchange& dx, int recordType);
  CTvxRecordList* CreateList(CTvxRecord* owner, int listId) override;
  CAppAdministrator* CreateAdministrator(int elementListId) override;
  void AddCombination(CKombTvxRec* combination, int index) override;
  void RemoveCombination(CKombTvxRec* combination, int index) override;
  void ClearCombinations() override;
  bool IsEurocode() override { return true; }

  // The beam's own operations.
  virtual void SetModelType(int type);
  virtual void SetNationalAnnex(int value, DWORD flags);
  virtual bool IsConcreteModel() { return false; }
  virtual bool IsConcreteModelEx() { return false; }
  virtual int SuppressMissingUlsWarning() { return 0; }
  // The statics run (beam_solver.cpp).
  virtual int Validate(int part, int index);
  virtual int CalcStatics();
  virtual int CalcDeflections();
  virtual int CollectExtremes();
  // Envelopes a program keeps beside the statics' two, made after those were
  // collected in a run; 1 (none) here.
  virtual int CollectFurtherExtremes() { return 1; }
  virtual void ReportMatrixError(int code);
  // Working memory of the run's plain-number steps, kept from one run to the
  // next so that a calculation again finds it allocated.
  BeamRunMemory& GetRunMemory();
  // What the last statics run found in the beam's lists (beam_solver.h).
  BeamRunIndex& GetRunIndex();
  bool HasUlsCombination();
  // Whether the beam can be calculated: it has supports, spans,
  // cross-sections, load cases and combinations.
  bool HasCalculationInput();
  bool HasSlsCombination();
  // The extremes that views and printouts show: the ultimate ones, or the
  // serviceability ones when no combination enters the ultimate extremes
  // (the statics then use serviceability combinations, as 1854 says). The
  // stored ultimate extremes stay empty; design never reads these.
  int GetShownExtreme();
  virtual bool HasQuasiPermanentCombination() { return false; }
  virtual int GetMemberSectionKind(CStavTvxElem* /*member*/) { return 0; }
  virtual UINT GetClipboardFormat();
  virtual UINT GetColumnClipboardFormat();
  // Adds the section-kind choices of a grid column: 0 "Generell".
  virtual void FillSectionKinds(std::vector<std::pair<int, std::string>>& choices);
  virtual int RemoveSpansWithSection(CTGeomTvxRec* geometry);
  virtual int RemoveLoadsOnSpan(CStavTvxElem* span);
  virtual int RemoveRowsOfLoadCase(CLastTvxRec* loadCase);
  virtual int FreeSupportsWithColumn(CSoylOpplTvxElem* column);

  int GetModelType() const { return m_modelType; }
  int GetNationalAnnex() const { return m_annex; }
  // The second line of the standard's text for the chosen annex.
  std::string GetStandardName();

  // The first material: the statics material, or a program's own material class.
  CGenMatTvxRec* GetMaterial();
  CTGeomTvxRec* GetDefaultSection();
  void SetDefaultSection(CTGeomTvxRec* geometry);
  void ApplyDefaultSection(int spanIndex);
  void PassToSpanGeometry(int spanIndex, CObject* data);
  CStaBjeUtsRec* GetPrintoutContents();

  // Chain of spans and supports. Each answers 0 when entered again while the
  // chain is being changed.
  int UpdateNodePositions(CStavTvxElem* span, DWORD flags);
  int OnSpanInserted(CStavTvxElem* span, DWORD flags);
  int OnNodeInserted(CKnuteOpplKBElem* node, DWORD flags);
  int OnSpanRemoved(CStavTvxElem* span);
  int OnNodeRemoved(CKnuteOpplKBElem* node);
  bool IsUpdatingChain() const { return m_nSpanGuard != 0 || m_nNodeGuard != 0; }
  // Keeps the chain upkeep out while a span is replaced by one of another kind.
  void LockChain(bool lock) { m_nSpanGuard += lock ? 1 : -1; }

  // Self-weight upkeep; 0 while suspended.
  int RecomputeSelfWeight();
  int OnGeometryChanged(CTGeomTvxRec* geometry);
  int OnSpanChanged(CStavTvxElem* span);
  int OnSpanAddedOrRemoved(CStavTvxElem* span, int added);
  void SuspendSelfWeight(bool suspend) { m_nSuspendSelfWeight += suspend ? 1 : -1; }

  CStavKBList* GetSpans() const { return DynamicDowncast<CStavKBList>(m_pSpans); }
  CKnuteOpplKBList* GetNodes() const { return DynamicDowncast<CKnuteOpplKBList>(m_pNodes); }
  CTverrGeomKBList* GetGeometries() const { return DynamicDowncast<CTverrGeomKBList>(m_pGeometries); }
  CSoyleGeomKBList* GetColumnGeometries() const { return DynamicDowncast<CSoyleGeomKBList>(m_pColumns); }
  CLasterKBList* GetLoadCases() const { return DynamicDowncast<CLasterKBList>(m_pLoadCases); }
  CTvxRecordList* GetMaterials() const { return m_pMaterials; }
  CTvxRecordList* GetCombinations() const { return m_pCombinations; }

  int m_modelType = BEAM_MODEL_STATICS;
  int m_setting = 3;
  int m_annex = TEK_ANNEX_NORWEGIAN;

 private:
  void FollowAnnexColumn();

  CTvxRecordList* m_pCalcRequest = nullptr;
  CTvxRecordList* m_pPrintout = nullptr;
  CTvxRecordList* m_pMaterials = nullptr;
  CTvxRecordList* m_pGeometries = nullptr;
  CTvxRecordList* m_pSpans = nullptr;
  CTvxRecordList* m_pNodes = nullptr;
  CTvxRecordList* m_pColumns = nullptr;
  CTvxRecordList* m_pLoadCases = nullptr;
  CTvxRecordList* m_pCombinations = nullptr;
  CTvxRecordList* m_pScratchCases = nullptr;
  CTvxRecordList* m_pScratchCombinations = nullptr;

  int m_nSpanGuard = 0;
  int m_nNodeGuard = 0;
  int m_nSuspendSelfWeight = 0;
  std::unique_ptr<BeamRunMemory> m_runMemory;
  std::unique_ptr<BeamRunIndex> m_runIndex;
};
