#pragma once
// Load combinations of the foundation models: the calculation type, the
// user's rows (list 120), the calculated cases that belong to the
// combination (list 1030) with their rows (list 1031), the search over
// factor variants that the geotechnical checks run per combination, and the
// combination list with the split of old combinations.
#include <memory>

#include "engine/statics/loads.h"
#include "platform/core/data_object.h"
#include "programs/footings/model/geo_host.h"

class CLastGeoRec;

// Calculation types of column 0 (texts from string 1583).
enum GeoCombinationType : int {
  GEO_COMBINATION_STR = 0,
  GEO_COMBINATION_SLS = 3,
  GEO_COMBINATION_EQU = 5,
  GEO_COMBINATION_GEO = 6,
};

// List ids of the combination's calculated cases and rows.
inline constexpr int GEO_LIST_COMBINATION_CASES = 1030;
inline constexpr int GEO_LIST_CALCULATED_ROWS = 1031;

// Messages and name suffixes.
inline constexpr UINT IDS_GEO_DELETED_LOAD_CASES = 3411;
inline constexpr UINT IDS_GEO_SUFFIX_BEARING = 3376;
inline constexpr UINT IDS_GEO_SUFFIX_CAPACITY = 3377;
inline constexpr UINT IDS_GEO_SUFFIX_STABILITY = 3383;
inline constexpr UINT IDS_GEO_COMBINATION_TYPE_FIRST = 1583;

class CKombGeoRec : public CKombTvxRec {
  TVX_DECLARE_SERIAL(CKombGeoRec)
 public:
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsListStored(CTvxRecordList* child) override;
  void GetColumnText(std::string& text, int column, int flags, int stringBase) override;
  bool CanCopyData() override { return true; }
  bool CanCutData() override { return true; }
  // Under the calculated combinations (change view 1) the item expands into
  // the combination's calculated cases.
  CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view) override;
  // This combination under the one-combination format; a paste of that
  // format appends the pasted combination to the list.
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  // The base's walk over the user's rows, then over the calculated rows.
  int SuperposeByRows(int argument) override;

  // Empties the calculated cases and rows.
  bool ClearCalculatedLists();
  // Appends a calculated row for the case; true when it appended, false when
  // the case had a row already (which stays as it was).
  bool AddCalculatedRow(CLastGeoRec* loadCase, float gammaMax, float gammaMin, float psi);
  bool SetCalculatedRowFactors(CLastGeoRec* loadCase, float gammaMax, float gammaMin, float psi);
  bool GetCalculatedRowFactors(CLastGeoRec* loadCase, float& gammaMax, float& gammaMin, float& psi);
  // Whether the search applies the case in this combination (purpose 6):
  // a ground-pressure case is not applied again in the combinations whose
  // ground pressure it is, nor a corrected earth pressure in EQU and GEO.
  virtual bool IncludesLoadCase(int purpose, CLastGeoRec* loadCase);
  // 3411 when a user row lacks its load case or has gamma min above gamma
  // max, else 0.
  virtual UINT CheckRows();
  virtual bool IsInputComplete();
  // Tries every favourable and unfavourable factor of the rows that differ,
  // summing each variant into the soil-pressure record and evaluating it.
  bool CalcFactorVariants(IGeoProblemHost* problem, CTvxRecord* record);
  // Makes `added` the geotechnical half of an old combination that served
  // capacity and geotechnics together; this one keeps the capacity half.
  void SplitOldCombination(CKombGeoRec* added);

  CTvxRecordList* GetCalculatedCases() const { return m_pCases; }
  CTvxRecordList* GetCalculatedRows() const { return m_pCalcRows; }

 private:
  CEnkKombTvxRec* FindCalculatedRow(CLastGeoRec* loadCase);

  CTvxRecordList* m_pCases = nullptr;
  CTvxRecordList* m_pCalcRows = nullptr;
};

class CKomberGeoList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CKomberGeoList)
 public:
  bool CanRemoveIndex(int index) override;
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  // Appends the one combination of a one-combination payload.
  bool PasteRecord(const std::string& bytes);
  // At least one load case (or the wall) and every combination complete.
  virtual bool IsInputComplete();
  // Splits each combination of a file of version 603 or older in two.
  bool UpgradeOldCombinations();
};
