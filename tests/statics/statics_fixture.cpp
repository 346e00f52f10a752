/*
 * Builds small structural models in memory for tests, on a document whose root is a run record.
 * The run record owns the slots of six model lists and maps between list ids, slots and record
 * classes, leaving other ids to its base class. The model's Add functions append a null record, so
 * that the list has its record made, and then fill in the columns. Factories set on the run record
 * take precedence over the built-in classes, so they must be in place before the first record is
 * added.
 */
#include "tests/statics/statics_fixture.h"

namespace staticsfix {

TVX_IMPLEMENT_SERIAL(FixtureRunRecord, CTekKjoringRec, VERSIONABLE_SCHEMA | 510)

namespace {
// Sets the list owned before anyone sees it, unlike the plain lists that CreateList hands out.
CTvxRecordList* NewOwnedList() {
  auto* list = new CTvxRecordList;
  list->SetOwned(true);
  return list;
}
}  // namespace

void FixtureRunRecord::CreateChildLists() {
  // The base class makes its own lists first; the order in the braces below is then the order in
  // which the six are added as children.
  CTekKjoringRec::CreateChildLists();
  for (CTvxRecordList** slot : {&geometries, &materials, &nodes, &members, &loadCases, &combinations}) {
    *slot = NewOwnedList();
    AddChild(*slot);
  }
}

// Answers the address of the member, not the list, so a slot can be reached while it is still
// empty.
CTvxRecordList** FixtureRunRecord::GetListSlot(int listId) {
  switch (listId) {
    case TEK_LIST_MEMBERS: return &members;
    case TEK_LIST_GEOMETRIES: return &geometries;
    case TEK_LIST_MATERIALS: return &materials;
    case TEK_LIST_NODES: return &nodes;
    case TEK_LIST_LOAD_CASES: return &loadCases;
    case TEK_LIST_COMBINATIONS: return &combinations;
    default: return CTekKjoringRec::GetListSlot(listId);
  }
}

int FixtureRunRecord::GetListId(CTvxRecordList* child) {
  // Searches through GetListSlot, so a new list needs its id both there and here. The test for
  // null matters: before the lists exist, a null child would equal the first empty slot and pass
  // as the members list.
  for (int id : {TEK_LIST_MEMBERS, TEK_LIST_GEOMETRIES, TEK_LIST_MATERIALS, TEK_LIST_NODES, TEK_LIST_LOAD_CASES,
                 TEK_LIST_COMBINATIONS})
    if (child && *GetListSlot(id) == child) return id;
  return CTekKjoringRec::GetListId(child);
}

// Three sources are tried in turn: the typed factory, only for a key of 0 or more, then the
// general factory, then the class fixed for the list. A null answer moves on to the next. The
// factories are asked for lists outside the six as well. What they make for a model list must
// derive from the class the Add functions cast to, such as CKnuteOpplElem for nodes.
CTvxRecord* FixtureRunRecord::CreateRecord(CTvxRecordList* list, int key, int column) {
  const int id = GetListId(list);
  if (key >= 0 && makeTypedRecord)
    if (CTvxRecord* record = makeTypedRecord(id, key)) return record;
  if (makeRecord)
    if (CTvxRecord* record = makeRecord(id)) return record;
  switch (id) {
    case TEK_LIST_MEMBERS: return new CStavTvxElem;
    case TEK_LIST_GEOMETRIES: return new CTGeomTvxRec;
    case TEK_LIST_MATERIALS: return new CGenMatTvxRec;
    case TEK_LIST_NODES: return new CKnuteOpplElem;
    case TEK_LIST_LOAD_CASES: return new CLastTvxRec;
    case TEK_LIST_COMBINATIONS: return new CKombTvxRec;
    default: return CTekKjoringRec::CreateRecord(list, key, column);
  }
}

CTvxRecordList* FixtureRunRecord::CreateList(CTvxRecord*, int) { return new CTvxRecordList; }

CAppAdministrator* FixtureRunRecord::CreateAdministrator(int elementListId) {
  // Calling an empty std::function would throw, so an unset factory answers null.
  return makeAdministrator ? makeAdministrator(elementListId) : nullptr;
}

EmptyModel::EmptyModel() : run(new FixtureRunRecord) {
  doc.SetRootRecord(run);
  run->CreateChildLists();
}

EmptyModel::~EmptyModel() {
  // The model goes as a closing document goes: no unregistering on the way.
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  // The root is let go here, while the closing mode holds: the scope object ends with this body,
  // before the member `doc` is destroyed.
  doc.SetRootRecord(nullptr);
}

CKnuteOpplElem* EmptyModel::AddNode(float x, float y, float z) {
  auto* node = static_cast<CKnuteOpplElem*>(CTvxRecordList::GetAt(run->nodes->Append(nullptr, 0, nullptr)));
  node->StoreFloat(x, CKnuteTvxElem::colX);
  node->StoreFloat(y, CKnuteTvxElem::colY);
  node->StoreFloat(z, CKnuteTvxElem::colZ);
  return node;
}

CStavTvxElem* EmptyModel::AddMember(CKnuteTvxElem* start, CKnuteTvxElem* end) {
  auto* member = static_cast<CStavTvxElem*>(CTvxRecordList::GetAt(run->members->Append(nullptr, 0, nullptr)));
  member->StorePtr(start, CStavTvxElem::colStartNode);
  member->StorePtr(end, CStavTvxElem::colEndNode);
  // Comes after both ends are stored, since the length is taken from them: nodes at 0 and 5000
  // give 5000.
  member->UpdateLengthFromNodes();
  return member;
}

CLastTvxRec* EmptyModel::AddLoadCase(const std::string& name) {
  auto* loadCase = static_cast<CLastTvxRec*>(CTvxRecordList::GetAt(run->loadCases->Append(nullptr, 0, nullptr)));
  loadCase->StoreString(name, CLastTvxRec::colName);
  return loadCase;
}

CKombTvxRec* EmptyModel::AddCombination(const std::string& name) {
  auto* combination = static_cast<CKombTvxRec*>(CTvxRecordList::GetAt(run->combinations->Append(nullptr, 0, nullptr)));
  combination->StoreString(name, CKombTvxRec::colName);
  return combination;
}

CEnkKombTvxRec* EmptyModel::AddRow(CKombTvxRec* combination, CLastTvxRec* loadCase, const BeamCombinationRow& row) {
  return CBeamBuilder::AddRow(combination, loadCase, row);
}

TwoMemberModel::TwoMemberModel(bool build) {
  if (build) Build();
}

// Nodes, material and geometry come first because the members point to them. Member i runs from
// node i to node i + 1, so the two share node[1] and measure 5000 and 9000 - 5000 = 4000. A second
// call would append another full set and leave the pointers on the new one.
void TwoMemberModel::Build() {
  node[0] = AddNode(0);
  node[1] = AddNode(5000);
  node[2] = AddNode(9000);
  material = static_cast<CGenMatTvxRec*>(CTvxRecordList::GetAt(run->materials->Append(nullptr, 0, nullptr)));
  material->StoreString("C30", CGenMatTvxRec::colName);
  geometry = static_cast<CTGeomTvxRec*>(CTvxRecordList::GetAt(run->geometries->Append(nullptr, 0, nullptr)));
  geometry->StoreString("300x500", CTGeomTvxRec::colName);
  for (int i = 0; i < 2; ++i) {
    member[i] = AddMember(node[i], node[i + 1]);
    member[i]->StorePtr(material, CStavTvxElem::colMaterial);
    member[i]->SetPrismaticSection(geometry, 0);
  }
}

int CountOf(CTvxRecord* element, int listId) {
  // A null element and an empty slot both count as 0.
  CTvxRecordList* list = element ? *element->GetListSlot(listId) : nullptr;
  return list ? list->GetCount() : 0;
}

CTvxRecord* OwnerAt(CTvxRecord* element, int listId, int index) {
  CTvxRecordList* list = element ? *element->GetListSlot(listId) : nullptr;
  CTvxRecord* record = list ? list->GetRecord(index) : nullptr;
  // Null can mean no element, no list, no record or an empty pointer column; a test that needs to
  // tell them apart checks CountOf first.
  return record ? record->GetPtr(0) : nullptr;
}

}  // namespace staticsfix
