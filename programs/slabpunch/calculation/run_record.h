#pragma once
// The root (run) record of every slabpunch document: the four top lists
// (print contents, material, slab geometry, plate), the document's annex
// choice, the list, record and administrator factories of the whole tree,
// the column formats of the shared punching records, and the punching
// calculation in two design passes over the plate.
#include "engine/slabs/punching_plate.h"
#include "engine/statics/run_record.h"
#include "programs/slabpunch/model/input_records.h"
#include "programs/slabpunch/calculation/plate_results.h"

class CTvxGjennomKjor : public CTekKjoringRec {
  TVX_DECLARE_SERIAL(CTvxGjennomKjor)
 public:
  enum Column { colAnnex = 14 };

  CTvxGjennomKjor();
  ~CTvxGjennomKjor() override;

  void OnUndo(CTvxUndoItem* item, int size) override;
  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  void OnUpdate(bool restoring) override;
  bool IsEurocode() override { return true; }
  void SetColumnFormats(CTvxDataExchange& dx, int recordType) override;
  CTvxRecordList* CreateList(CTvxRecord* owner, int listId) override;
  CAppAdministrator* CreateAdministrator(int elementListId) override;

  // The standard the annex choice names (the text after its first line).
  std::string GetStandardName();
  // The printed cover names that standard.
  void GetNormDisplayName(std::string& out) override { out = GetStandardName(); }

  // The default records of a new document.
  void EnsureDefaultRecords(int unused = 0);
  // The punching calculation: 1 when it ran through.
  int Calculate();
  // 1 when the loads and the plate's geometry and bars pass their checks
  // (both checks always run).
  int CheckInput();

  CTvxRecord* GetPrintContents() const;
  CBMatGjenRec* GetMaterial() const;
  CBEUPlate* GetPlate() const;
  CBDekkTGTvxRec* GetSlabGeometry() const;
  CTvxRecord* GetSectionMaterialValues() const;
  CStatGjenPlate* GetPlateStatics() const;
  CTvxRecordList* GetOpenings() const;
  // List 255 of the X section (direction 0) or the Z section (any other)
  // nearest the loaded area's centre.
  CBTArmStrekk* GetTensionBars(int direction) const;
  CTGjenSnittList* GetForces() const;
  CTvxRecordList* GetResults() const;
  // Per-section shear lists: kind 0 X (325), 3 Z (1013), 4 oblique (1014, none).
  CTvxRecordList* GetSectionShearList(int kind) const;
  static int GetShearListKind(int listId);
  // Summaries: kind 0 X (1015), 3 Z (1016), 4 oblique (1017, none).
  CTvxRecordList* GetShearSummaryList(int kind) const;
  CTvxRecordList* GetMinShearReinforcement() const;
  bool UsesStirrups() const;
  // Stores the annex choice (undoable); with flags 0 the material follows at once.
  void SetAnnex(int value, DWORD flags);
  int GetAnnex() const { return m_annex; }

 private:
  // Cuts both section lists back to their first record.
  void CutSectionsToFirst();
  // Hands the annex to the run record's EN 1990 object and the material.
  void ApplyAnnex(int annex, DWORD flags);

  int m_annex = 1;
  CTvxRecordList* m_pPrintContents = nullptr;
  CTvxRecordList* m_pMaterials = nullptr;
  CTvxRecordList* m_pGeometries = nullptr;
  CTvxRecordList* m_pPlates = nullptr;
};

// The administrator of the plate (list 111): the material into the plate's
// pointer column 0 and the plate's statics object.
class CAAStavGjen : public CAppAdministrator {
  TVX_DECLARE_DYNAMIC(CAAStavGjen)
 public:
  void OnRecordUpdate(CTvxRecord* record, bool restoring) override;
  CTvxRecord* CreateRecord(CTvxRecord* record, CTvxRecordList* list, int key, int column) override;
  CTvxRecordList* CreateList(CTvxRecord* record, int listId) override;
};
