#pragma once
// A small document for the concrete geometry and reinforcement tests: a run
// record with the member, geometry and material lists that makes every child
// list the records ask for, and helpers that append records to its lists.
#include <functional>

#include "engine/concrete/geometry_beam.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"

namespace geomfix {

class FixtureRunRecord : public CTekKjoringRec {
  TVX_DECLARE_SERIAL(FixtureRunRecord)
 public:
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  CTvxRecordList* CreateList(CTvxRecord*, int) override { return new CTvxRecordList; }
  bool IsEurocode() override { return eurocode; }

  bool eurocode = true;

  // Makes the records of the model lists (null: the plain statics classes).
  std::function<CTvxRecord*(int listId)> makeRecord;

  CTvxRecordList* members = nullptr;
  CTvxRecordList* geometries = nullptr;
  CTvxRecordList* materials = nullptr;
};

struct Document {
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Appends `record` to a model list and answers it with its own type.
  template <class T>
  T* Append(CTvxRecordList* list, T* record) {
    return static_cast<T*>(CTvxRecordList::GetAt(list->Append(record, 0, nullptr)));
  }
  template <class T>
  T* AddGeometry() {
    return Append(run->geometries, new T);
  }

  CTvxDocument doc;
  FixtureRunRecord* run;
};

// Sets a column as the user does in a form: validated, from a control.
inline bool UserSetFloat(CTvxRecord* record, int column, float value) {
  return record->SetFloat(value, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                          column);
}

}  // namespace geomfix
