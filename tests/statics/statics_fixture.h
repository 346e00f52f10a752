#pragma once
// A small structural model for tests of the element model, the loads and the
// solvers: a run record with the model lists, three supported nodes on the X
// axis at 0, 5000 and 9000 mm, one material, one geometry and two members
// (5000 and 4000 mm) with one prismatic segment each.
#include <functional>
#include <string>

#include "engine/statics/beam_builder.h"
#include "engine/statics/elements.h"
#include "engine/statics/loads.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"

namespace staticsfix {

// A run record that keeps the model lists 111, 112, 114, 115, 117 and 119
// and makes every child list the elements and load records ask for.
class FixtureRunRecord : public CTekKjoringRec {
  TVX_DECLARE_SERIAL(FixtureRunRecord)
 public:
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  CTvxRecordList* CreateList(CTvxRecord* owner, int listId) override;
  CAppAdministrator* CreateAdministrator(int elementListId) override;

  // Hands out the administrators (null: none).
  std::function<CAppAdministrator*(int elementListId)> makeAdministrator;
  // Makes the records of the model lists; null answers fall back to the base classes.
  std::function<CTvxRecord*(int listId)> makeRecord;
  // Makes the record that replaces one whose type column became `key`.
  std::function<CTvxRecord*(int listId, int key)> makeTypedRecord;

  CTvxRecordList* members = nullptr;
  CTvxRecordList* geometries = nullptr;
  CTvxRecordList* materials = nullptr;
  CTvxRecordList* nodes = nullptr;
  CTvxRecordList* loadCases = nullptr;
  CTvxRecordList* combinations = nullptr;
};

// The document with its run record, before any model record exists; tests
// that need administrators or own record classes set them on `run` first.
struct EmptyModel {
  EmptyModel();
  ~EmptyModel();
  EmptyModel(const EmptyModel&) = delete;
  EmptyModel& operator=(const EmptyModel&) = delete;

  CKnuteOpplElem* AddNode(float x, float y = 0, float z = 0);
  CStavTvxElem* AddMember(CKnuteTvxElem* start, CKnuteTvxElem* end);
  CLastTvxRec* AddLoadCase(const std::string& name);
  CKombTvxRec* AddCombination(const std::string& name);
  CEnkKombTvxRec* AddRow(CKombTvxRec* combination, CLastTvxRec* loadCase, const BeamCombinationRow& row);

  CTvxDocument doc;
  FixtureRunRecord* run;
};

// The two-member model.
struct TwoMemberModel : EmptyModel {
  // With `build` false the caller may set factories on `run` and call Build.
  explicit TwoMemberModel(bool build = true);
  void Build();

  CKnuteOpplElem* node[3] = {nullptr, nullptr, nullptr};
  CGenMatTvxRec* material = nullptr;
  CTGeomTvxRec* geometry = nullptr;
  CStavTvxElem* member[2] = {nullptr, nullptr};
};

// Records of list `listId` of an element (0 without the list).
int CountOf(CTvxRecord* element, int listId);
// The pointer column 0 of record `index` of an element's list.
CTvxRecord* OwnerAt(CTvxRecord* element, int listId, int index);

}  // namespace staticsfix
