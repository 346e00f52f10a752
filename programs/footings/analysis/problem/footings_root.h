#pragma once
// The least of the footings root record that the analysis needs until the
// application's own root exists: the model type and national annex, the
// calculation options (list 1011) and the problem (list 1021), the list
// factory of the model's lists, and the relays of load-case, combination
// and section-force events to the problem.
#include "engine/statics/run_record.h"
#include "programs/footings/analysis/problem/calc_options.h"

class CRarovaProblem;

class CTvxRarovaKjor : public CTekKjoringRec, public IGeoRunRoot {
  TVX_DECLARE_SERIAL(CTvxRarovaKjor)
 public:
  enum Column { colModel = 14, colAnnex = 15 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  CTvxRecordList* CreateList(CTvxRecord* owner, int listId) override;
  // The single loads' formats and result masks.
  void SetColumnFormats(CTvxDataExchange& dx, int recordType) override;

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

  CRarovaProblem* GetProblem() override;
  bool BuildProblemModel() override;
  bool UpdateSectionGeometries() override { return true; }
  // The calculation: the options record's driver.
  int RunCalculation();
  CRarovaBerRec* GetCalcOptions();
  std::string GetPartName(int index);
  // Switches the EN 1990 annex and the soil factors' annex.
  void SetNationalAnnex(int annex);

  int m_model = 0;
  int m_annex = TEK_ANNEX_NORWEGIAN;

 private:
  CTvxRecordList* m_pOptions = nullptr;
  CTvxRecordList* m_pProblem = nullptr;
};
