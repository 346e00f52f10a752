#pragma once
// A Eurocode document for the tests of the concrete materials: a run record
// with the geometry list (112) and the material list (114), geometries that
// carry a notional size (column 9) and the material values of every material
// (list 242), and EN materials.
#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/record_list.h"

namespace matfix {

class MaterialRunRecord : public CTekKjoringRec {
  TVX_DECLARE_SERIAL(MaterialRunRecord)
 public:
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  CTvxRecordList* CreateList(CTvxRecord*, int) override { return new CTvxRecordList; }
  bool IsEurocode() override { return eurocode; }

  bool eurocode = true;
  // The class of a new material (list 114).
  bool plainMaterials = false;
  CTvxRecordList* geometries = nullptr;
  CTvxRecordList* materials = nullptr;
};

// A geometry with a notional size and the material-values list.
class SectionGeometry : public CTGeomTvxRec {
  TVX_DECLARE_SERIAL(SectionGeometry)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;

  float m_notionalSize = 200;
  CTvxRecordList* m_pValues = nullptr;
};

// The document, its run record and helpers to add records.
struct MaterialDocument {
  MaterialDocument();
  ~MaterialDocument();
  MaterialDocument(const MaterialDocument&) = delete;
  MaterialDocument& operator=(const MaterialDocument&) = delete;

  // A new EN material of a strength class under an annex, its values worked out.
  CBMatEuroRec* AddMaterial(int strengthClass = 5, int annex = BET_ANNEX_RECOMMENDED);
  SectionGeometry* AddGeometry(float notionalSize);

  CTvxDocument doc;
  MaterialRunRecord* run;
};

// The values record of a material at a geometry (fails the test when absent).
CBMatEUSnittRec* ValuesOf(SectionGeometry* geometry, CBMatTvxRec* material);

}  // namespace matfix
