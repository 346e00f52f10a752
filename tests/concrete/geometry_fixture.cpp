/*
 * Backs a small test document whose run record owns three model lists and makes the records
 * appended to them. CreateChildLists fills the list pointers, GetListSlot and GetListId translate
 * between a list and its id, and CreateRecord picks the class by that id. The run becomes the
 * document's root before its lists are made.
 */
#include "tests/concrete/geometry_fixture.h"

namespace geomfix {

TVX_IMPLEMENT_SERIAL(FixtureRunRecord, CTekKjoringRec, VERSIONABLE_SCHEMA | 510)

void FixtureRunRecord::CreateChildLists() {
  CTekKjoringRec::CreateChildLists();
  for (CTvxRecordList** slot : {&geometries, &materials, &members}) {
    *slot = new CTvxRecordList;
    (*slot)->SetOwned(true);
    AddChild(*slot);
  }
}

CTvxRecordList** FixtureRunRecord::GetListSlot(int listId) {
  switch (listId) {
    case TEK_LIST_MEMBERS: return &members;
    case TEK_LIST_GEOMETRIES: return &geometries;
    case TEK_LIST_MATERIALS: return &materials;
    default: return CTekKjoringRec::GetListSlot(listId);
  }
}

int FixtureRunRecord::GetListId(CTvxRecordList* child) {
  // The null check keeps a null child from matching a slot whose list is not made yet.
  for (int id : {TEK_LIST_MEMBERS, TEK_LIST_GEOMETRIES, TEK_LIST_MATERIALS})
    if (child && *GetListSlot(id) == child) return id;
  return CTekKjoringRec::GetListId(child);
}

CTvxRecord* FixtureRunRecord::CreateRecord(CTvxRecordList* list, int key, int column) {
  const int id = GetListId(list);
  // A null answer from makeRecord falls through to the plain classes.
  if (makeRecord)
    if (CTvxRecord* record = makeRecord(id)) return record;
  switch (id) {
    case TEK_LIST_MEMBERS: return new CStavTvxElem;
    case TEK_LIST_GEOMETRIES: return new CBRBjeTGTvxRec;
    case TEK_LIST_MATERIALS: return new CGenMatTvxRec;
    default: return CTekKjoringRec::CreateRecord(list, key, column);
  }
}

Document::Document() : run(new FixtureRunRecord) {
  doc.SetRootRecord(run);
  run->CreateChildLists();
}

Document::~Document() {
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  doc.SetRootRecord(nullptr);
}

}  // namespace geomfix
