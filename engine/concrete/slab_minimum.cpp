// The slab geometry's minimum values (list 293): which values record it makes
// under the run record's rules, and its computing and reading them. The
// values records compute from the geometry, so this part of the slab sits
// above them while the rest of the geometry (geometry.cpp) sits below.
#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/concrete/min_values.h"
#include "engine/statics/run_record.h"

CTvxRecord* CBDekkTGTvxRec::CreateMinimumRecord() {
  CTekKjoringRec* run = GetRunRecord();
  if (run && run->IsEurocode()) return new CMinArmDekEURec;
  return new CMinArmDekRec;
}

int CBDekkTGTvxRec::ComputeMinimumReinforcement(CTvxRecord* material) {
  CTvxRecordList* list = GetList(BET_LIST_SLAB_MIN);
  if (!list || list->GetCount() == 0) return 0;
  if (auto* values = DynamicDowncast<CMinValuesRec>(list->GetRecord(0)))
    values->ComputeValues(this, DynamicDowncast<CBMatTvxRec>(material));
  m_bMinimumComputed = true;
  return 1;
}

CTvxRecord* CBDekkTGTvxRec::GetMinimumValues() {
  CTvxRecordList* list = GetList(BET_LIST_SLAB_MIN);
  if (!m_bMinimumComputed || !list || list->GetCount() == 0) return nullptr;
  return list->GetRecord(0);
}
