/*
 * Builds a small document for the concrete material tests, in which the lists have their records
 * made by their owner. On an Append without a record, CreateRecord chooses the class by comparing
 * list pointers, while GetListSlot and GetListId translate between those pointers and the list
 * numbers. MaterialDocument hands the run record to the document, then AddMaterial and AddGeometry
 * fill it. Materials should be added first, as AddGeometry gives a geometry values records for the
 * materials present at that moment.
 */
#include "tests/concrete/material_fixture.h"

#include <gtest/gtest.h>

namespace matfix {

TVX_IMPLEMENT_SERIAL(MaterialRunRecord, CTekKjoringRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(SectionGeometry, CTGeomTvxRec, VERSIONABLE_SCHEMA | 510)

void MaterialRunRecord::CreateChildLists() {
  CTekKjoringRec::CreateChildLists();
  for (CTvxRecordList** slot : {&geometries, &materials}) {
    *slot = new CTvxRecordList;
    (*slot)->SetOwned(true);
    AddChild(*slot);
  }
}

CTvxRecordList** MaterialRunRecord::GetListSlot(int listId) {
  if (listId == TEK_LIST_GEOMETRIES) return &geometries;
  if (listId == TEK_LIST_MATERIALS) return &materials;
  return CTekKjoringRec::GetListSlot(listId);
}

int MaterialRunRecord::GetListId(CTvxRecordList* child) {
  // The null test is needed because both members are null until CreateChildLists has run, and a
  // null child would otherwise match.
  if (child && child == geometries) return TEK_LIST_GEOMETRIES;
  if (child && child == materials) return TEK_LIST_MATERIALS;
  return CTekKjoringRec::GetListId(child);
}

CTvxRecord* MaterialRunRecord::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list && list == geometries) return new SectionGeometry;
  if (list && list == materials) return plainMaterials ? new CBMatTvxRec : new CBMatEuroRec;
  return CTekKjoringRec::CreateRecord(list, key, column);
}

void SectionGeometry::DescribeColumns(CTvxDataExchange& dx) {
  CTGeomTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_notionalSize, 9, TVX_CF_DEFAULT, 0, "%.0f", 200, 0, 0, 0, 0);
}

void SectionGeometry::CreateChildLists() {
  CTGeomTvxRec::CreateChildLists();
  m_pValues = new CTvxRecordList;
  m_pValues->SetOwned(true);
  AddChild(m_pValues);
}

CTvxRecord* SectionGeometry::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list && list == m_pValues) return new CBMatEUSnittRec;
  return CTGeomTvxRec::CreateRecord(list, key, column);
}

CTvxRecordList** SectionGeometry::GetListSlot(int listId) {
  if (listId == BET_LIST_SECTION_MATERIAL_VALUES) return &m_pValues;
  return CTGeomTvxRec::GetListSlot(listId);
}

int SectionGeometry::GetListId(CTvxRecordList* child) {
  if (child && child == m_pValues) return BET_LIST_SECTION_MATERIAL_VALUES;
  return CTGeomTvxRec::GetListId(child);
}

MaterialDocument::MaterialDocument() : run(new MaterialRunRecord) {
  doc.SetRootRecord(run);
  run->CreateChildLists();
}

MaterialDocument::~MaterialDocument() {
  // The closing mode has to be in force while the root record is dropped, so the scope object
  // stands before that call.
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  doc.SetRootRecord(nullptr);
}

CBMatEuroRec* MaterialDocument::AddMaterial(int strengthClass, int annex) {
  auto* material = static_cast<CBMatEuroRec*>(CTvxRecordList::GetAt(run->materials->Append(nullptr, 0, nullptr)));
  material->StoreInt(strengthClass, CBMatEuroRec::colStrengthClass);
  // StoreInt alone computes nothing; SetNationalAnnex works out the values, so the strength class
  // must be stored before it.
  material->SetNationalAnnex(annex, 0);
  return material;
}

SectionGeometry* MaterialDocument::AddGeometry(float notionalSize) {
  auto* geometry = static_cast<SectionGeometry*>(CTvxRecordList::GetAt(run->geometries->Append(nullptr, 0, nullptr)));
  geometry->StoreFloat(notionalSize, 9);
  // A geometry made after the materials takes their values as the concrete geometries do.
  for (CTvxRecord* material : run->materials->GetRecords())
    if (!BetFindMaterialValues(geometry, material)) BetAddMaterialValues(geometry, material);
  return geometry;
}

CBMatEUSnittRec* ValuesOf(SectionGeometry* geometry, CBMatTvxRec* material) {
  auto* values = DynamicDowncast<CBMatEUSnittRec>(BetFindMaterialValues(geometry, material));
  // EXPECT is used since ASSERT cannot stand in a function that returns a value; callers still
  // receive null after the failure.
  EXPECT_NE(values, nullptr);
  return values;
}

}  // namespace matfix
