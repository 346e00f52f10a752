#include "programs/rcgirder/model/rcg_geometry.h"

#include "engine/statics/beam_run_record.h"
#include "programs/rcgirder/model/rcg_minimum.h"

TVX_IMPLEMENT_SERIAL(CBDekkTGKBRec, CBDekkTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBRBjeTGKBRec, CBRBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTBjeTGKBRec, CBTBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVBjeTGKBRec, CBVBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)

bool RcgGeometryReactions::Handle(CTGeomTvxRec* geometry, void* value, DWORD code, int column, bool& accepted) {
  CStatBjelkTvxRec* run = BeamGetRunRecord(geometry);
  if (column == CTGeomTvxRec::colDefault) {
    const bool on = value ? *static_cast<int*>(value) != 0 : geometry->IsDefault();
    if (on && run) run->SetDefaultSection(geometry);
    accepted = true;
    return true;
  }
  if (column == CTGeomTvxRec::colValue1 && (code & TVX_SET_VALIDATE_AFTER)) {
    if (run) run->OnGeometryChanged(geometry);
    accepted = true;
    return true;
  }
  return false;
}

#define RCG_GEOMETRY_REACTIONS(Class, Base)                                                \
  void Class::OnUpdate(bool restoring) {                                                   \
    Base::OnUpdate(restoring);                                                             \
    if (!restoring && !IsBeingReplaced()) RecomputeMaterialValues(false);                  \
  }                                                                                        \
  bool Class::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {      \
    bool accepted = true;                                                                  \
    if (RcgGeometryReactions::Handle(this, value, code, column, accepted)) return accepted; \
    return Base::OnFieldChanged(value, code, sender, column);                              \
  }

RCG_GEOMETRY_REACTIONS(CBDekkTGKBRec, CBDekkTGTvxRec)
RCG_GEOMETRY_REACTIONS(CBRBjeTGKBRec, CBRBjeTGTvxRec)
RCG_GEOMETRY_REACTIONS(CBTBjeTGKBRec, CBTBjeTGTvxRec)
RCG_GEOMETRY_REACTIONS(CBVBjeTGKBRec, CBVBjeTGTvxRec)
#undef RCG_GEOMETRY_REACTIONS

CTvxRecord* CBDekkTGKBRec::CreateMinimumRecord() { return new CMinArDekKBRec; }

namespace {
CTvxRecord* BeamMinimumRecord(int listId, bool tee) {
  if (listId == BET_LIST_BEAM_MIN_STIRRUPS) return new CMinArBoyKBRec;
  if (tee) return new CMinArTBjeKBRec;
  return new CMinArBjeKBRec;
}
}  // namespace

CTvxRecord* CBRBjeTGKBRec::CreateMinimumRecord(int listId) { return BeamMinimumRecord(listId, false); }
CTvxRecord* CBTBjeTGKBRec::CreateMinimumRecord(int listId) { return BeamMinimumRecord(listId, true); }
CTvxRecord* CBVBjeTGKBRec::CreateMinimumRecord(int listId) { return BeamMinimumRecord(listId, false); }
