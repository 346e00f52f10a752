/*
 * Supplies the record classes and the document model that the record tests share. Each
 * DescribeColumns binds member variables to column numbers on the exchange object, and the hooks
 * log their calls and then answer as the test's switches say. The owner classes build their child
 * lists and choose the class of a new record. Model ties these together: its constructor gives the
 * document a root and builds the root's lists, after which Add and At work on the items list.
 */
#include "tests/records/records_fixtures.h"

namespace recfix {

TVX_IMPLEMENT_SERIAL(ItemRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(OrderRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(DerivedOrderRecord, OrderRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(KeepingList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(OwnerRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CopySourceRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(KeepStateRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CheckedRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(ShapeRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CircleRecord, ShapeRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(ShapeOwner, CTvxRecord, VERSIONABLE_SCHEMA | 510)

void ItemRecord::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddByteCol(dx, &m_byte, colByte, 0x6, 0, nullptr, 0, 2, 200, 0, 0);
  AddBoolCol(dx, &m_bool, colBool, 0x1, 0, 1);
  AddIntCol(dx, &m_int, colInt, 0x7, 0, nullptr, 0, 1, 10, 0, 0);
  AddLongCol(dx, &m_long, colLong, 0, 0, nullptr, 0, 0, 0, 0, 0);
  AddFloatCol(dx, &m_float, colFloat, 0x6, 0, "%.2f", 0, -1, 1, 0, 0);
  AddStringCol(dx, &m_string, colString, 0x1, 0, "abc");
  AddPtrCol(dx, &m_ptr, colPtr, 0);
  AddFloatCol(dx, &m_result, colResult, 0, 2, "%.2f", 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_ratio, colRatio, 0x400, 0, nullptr, 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_negated, colNegated, 0x40, 0, nullptr, 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_enum, colEnum, 0x80, 0, nullptr, 0, 0, 0, 0, 0);
  // Flag 0x200 sets this pointer column apart from colPtr, which is registered with 0.
  AddPtrCol(dx, &m_weak, colWeak, 0x200);
  AddStringCol(dx, &m_name, colName, 0, 0, nullptr);
}

// The value is read as an int only when the code has a bool, int or long type bit; for other kinds
// the log holds 0. The call is logged before the refusals are checked, so a refused change is in
// hookCalls too.
bool ItemRecord::OnFieldChanged(void* value, DWORD code, CObject*, int column) {
  int v = 0;
  if (code & (TVX_TYPE_BOOL | TVX_TYPE_INT | TVX_TYPE_LONG)) v = *static_cast<int*>(value);
  hookCalls.push_back({code, column, v});
  if (refuseBefore && (code & TVX_SET_VALIDATE_BEFORE)) return false;
  if (refuseAfter && (code & TVX_SET_VALIDATE_AFTER)) return false;
  return true;
}

// The flags are logged before the answer, so a refused removal is recorded as well.
bool ItemRecord::CanBeRemoved(int, DWORD flags, CObject*) {
  removalFlags.push_back(flags);
  return !refuseRemoval;
}

CTvxRecord* ItemRecord::ResolvePointer(int, int) { return resolveTo; }

void OrderRecord::DescribeColumns(CTvxDataExchange& dx) {
  AddIntCol(dx, &m_a, 1, 0, 0, nullptr, 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_b, 2, 0, 0, nullptr, 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_c, 3, 0, 0, nullptr, 0, 0, 0, 0, 0);
  // Column 20 is registered before column 5, so the order of registration differs from the order
  // of the numbers.
  AddIntCol(dx, &m_d, 20, 0, 0, nullptr, 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_e, 5, 0, 0, nullptr, 0, 0, 0, 0, 0);
}

void DerivedOrderRecord::DescribeColumns(CTvxDataExchange& dx) {
  // The base call comes first because it registers column 2, which the next line changes. The
  // redefinition passes no member address: the column was bound to m_b by the base.
  OrderRecord::DescribeColumns(dx);
  RedefineIntCol(dx, 2, 0x1, 0, nullptr, 7, 0, 0, 0, 0);
}

OwnerRecord::OwnerRecord() = default;
OwnerRecord::~OwnerRecord() = default;

void OwnerRecord::DescribeColumns(CTvxDataExchange& dx) { AddIntCol(dx, &m_value, 0, 0, 0, nullptr, 0, 0, 0, 0, 0); }

// m_pItems is null until this has run, so Model::items() may be used only afterwards.
void OwnerRecord::CreateChildLists() {
  m_pItems = new KeepingList;
  m_pItems->SetOwned(true);
  AddChild(m_pItems);
  CTvxRecord::CreateChildLists();
}

// The key and column are ignored, so every record made here is an ItemRecord; the casts in
// Model::Add and Model::At depend on that.
CTvxRecord* OwnerRecord::CreateRecord(CTvxRecordList*, int, int) { return new ItemRecord; }

bool OwnerRecord::OnFieldChanged(void*, DWORD code, CObject*, int) {
  ownerCodes.push_back(code);
  return !refuse;
}

void CopySourceRecord::DescribeColumns(CTvxDataExchange& dx) {
  AddByteCol(dx, &m_byte, 0, 0, 0, nullptr, 0, 0, 0, 0, 0);
  AddBoolCol(dx, &m_bool, 1, 0, 0, 0);
  AddStringCol(dx, &m_text, 2, 0, 0, nullptr);
}

void KeepStateRecord::DescribeColumns(CTvxDataExchange& dx) {
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  AddIntCol(dx, &m_value, 0, 0, 0, nullptr, 0, 0, 0, 0, 0);
}

void CheckedRecord::DescribeColumns(CTvxDataExchange& dx) {
  SetInfoFlags(dx, TVX_IF_OWNER_VALIDATES);
  AddIntCol(dx, &m_value, 0, 0, 0, nullptr, 0, 0, 0, 0, 0);
}

void ShapeRecord::DescribeColumns(CTvxDataExchange& dx) {
  AddIntCol(dx, &m_kind, 0, TVX_CF_TYPE_SELECTOR, 0, nullptr, 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_size, 1, 0, 0, nullptr, 0, 0, 0, 0, 0);
}

ShapeOwner::~ShapeOwner() = default;

void ShapeOwner::CreateChildLists() {
  m_pShapes = new CTvxRecordList;
  m_pShapes->SetOwned(true);
  AddChild(m_pShapes);
  CTvxRecord::CreateChildLists();
}

// Key 1 gives a CircleRecord; any other key, 0 included, falls back to the plain ShapeRecord.
CTvxRecord* ShapeOwner::CreateRecord(CTvxRecordList*, int key, int) {
  if (key == 1) return new CircleRecord;
  return new ShapeRecord;
}

Model::Model() : root(new OwnerRecord) {
  doc.SetRootRecord(root);
  root->CreateChildLists();
}

Model::~Model() = default;

// Append answers with a position, which GetAt turns into the record.
ItemRecord* Model::Add() {
  TvxPosition pos = items().Append(nullptr, 0, nullptr);
  return static_cast<ItemRecord*>(CTvxRecordList::GetAt(pos));
}

}  // namespace recfix
