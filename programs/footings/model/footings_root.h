#pragma once
// The root (run) record of every footings document: the model type and the
// national standard, the calculation options (list 1011), the print contents
// (list 1012) and the problem (list 1021). It is the list, record and
// administrator factory of the whole document tree, adapts the shared
// records' column formats to the program, relays the load-case, combination
// and section-force broadcasts to the problem and starts a calculation
// through the options record's driver.
#include <string>

#include "engine/statics/run_record.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/problem.h"

class CRarovaProblem;
class CBMatGeotRec;
class CGJordMatFaktRec;

// Model types of column 14 (-1: none chosen yet).
enum GeoModelType : int { GEO_MODEL_NONE = -1, GEO_MODEL_WALL = 0, GEO_MODEL_PAD = 1, GEO_MODEL_STRIP = 2 };
// National standards of column 15; the Swedish one computes as recommended values.
enum GeoStandard : int { GEO_STANDARD_EN = 0, GEO_STANDARD_NS = 1, GEO_STANDARD_SS = 2 };

// Bar-layer and result list ids the root hands out by model.
enum GeoDesignListId : int {
  GEO_LIST_PAD_BOTTOM_X = 1041,
  GEO_LIST_PAD_BOTTOM_Z = 1043,
  GEO_LIST_WALL_SLAB_BOTTOM = 1047,
  GEO_LIST_WALL_SLAB_TOP = 1048,
  GEO_LIST_WALL_STEM_BACK = 1049,
  GEO_LIST_WALL_STEM_FRONT = 1050,
  GEO_LIST_PAD_COLUMN_RESULTS = 1028,
  GEO_LIST_PUNCHING = 1027,
};

class CTvxRarovaKjor : public CTekKjoringRec, public IGeoRunRoot, public IGeoConcreteDesign {
  TVX_DECLARE_SERIAL(CTvxRarovaKjor)
 public:
  enum Column { colModel = 14, colAnnex = 15 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  void OnUndo(CTvxUndoItem* item, int kind) override;
  void OnUpdate(bool restoring) override;
  CTvxRecordList* CreateList(CTvxRecord* owner, int listId) override;
  CAppAdministrator* CreateAdministrator(int elementListId) override;
  void SetColumnFormats(CTvxDataExchange& dx, int recordType) override;
  int GetViewCalcState(CObject* view) override;
  // Node 2, the minimum values, is a CGeoChangeViewMinArm.
  CTvxChangeView* GetChangeView(int index, bool existingOnly) override;

  void AddLoadCase(CLastTvxRec* loadCase, int index) override;
  void RemoveLoadCase(CLastTvxRec* loadCase, int index) override;
  void ClearLoadCases() override;
  void AddCombination(CKombTvxRec* combination, int index) override;
  void RemoveCombination(CKombTvxRec* combination, int index) override;
  void ClearCombinations() override;
  void CalcSectionForces(CLastTvxRec* loadCase) override;
  void ResetEndForces(CLastTvxRec* loadCase) override;
  void ResetSectionForces(CLastTvxRec* loadCase) override;
  void ResetCombination(CKombTvxRec* combination, int extremeIndex) override;
  int AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument) override;
  int AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument) override;
  int AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument) override;
  int AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int argument) override;
  // "part: message", the part named by the section's member number (1 the first).
  int ReportCalcError(UINT messageId, UINT style, CTvxRecord* record = nullptr, int value = 0,
                      const TekSectionMessage* section = nullptr) override;
  int AddUnfulfilledRequirement(UINT, CTvxRecord*) override { return 0; }
  bool IsEurocode() override { return true; }

  // The footing's concrete design (GeoFootingDesign) for the problem's steps.
  bool DesignReinforcement(CRarovaProblem& problem) override;
  bool CheckSectionCapacity(CRarovaProblem& problem) override;
  int MakeConcreteResults(CRarovaProblem& problem) override;
  CTvxRecord* GetGenArmRecord(int listId) override;

  CRarovaProblem* GetProblem() override;
  bool BuildProblemModel() override;
  bool UpdateSectionGeometries() override { return true; }
  // The calculation: the options record's driver, its bits unchanged.
  int RunCalculation();
  // The file-open hook: files of 603 and older are converted by the problem.
  void OnOpenDocument(const std::string& path) override;

  // Makes the lists hold their one record each; another model replaces the
  // problem and with it the whole model.
  void SetModelType(int model);
  // Stores the standard; with flags 0 it hands it to the annex objects itself.
  void SetStandard(int standard, DWORD flags);
  int GetModelType() const { return m_model; }
  int GetStandard() const { return m_annex; }
  // The standard's name: the text after the first line break of its string.
  std::string GetProgramName() const;
  // The printed cover names the standard of the document's annex.
  void GetNormDisplayName(std::string& out) override { out = GetProgramName(); }

  CRarovaBerRec* GetCalcOptions();
  CBMatGeotRec* GetMaterialRecord();
  CTvxRecord* GetSoilRecord(int model = -1);
  CGJordMatFaktRec* GetSoilFactorRecord();
  CTvxRecordList* GetGenArmList();
  CTvxRecordList* GetMainBarList(bool first);
  CTvxRecordList* GetColumnOrWallBarList();
  CTvxRecordList* GetCombinationResultList(int combinationType);
  CTvxRecordList* GetConcreteResultList(int kind);
  CTvxRecordList* GetColumnResultList();
  CTvxRecordList* GetPunchingList();
  std::string GetPartName(int index);
  // The analysis tests' name for switching the standard.
  void SetNationalAnnex(int annex) { SetStandard(annex, 0); }

  int m_model = GEO_MODEL_NONE;
  int m_annex = GEO_STANDARD_NS;

 private:
  void PassStandardOn(int standard, DWORD flags);
  CTvxRecordList* ProblemList(int listId);

  CTvxRecordList* m_pOptions = nullptr;
  CTvxRecordList* m_pPrint = nullptr;
  CTvxRecordList* m_pProblem = nullptr;
};

class CTvxDocument;
// The document's footings root, null without a document or another root.
CTvxRarovaKjor* GeoRootOf(CTvxDocument* doc);
