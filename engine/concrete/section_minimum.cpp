// The sections' minimum reinforcement (list 261): the result record each
// section class makes, its computing from the reinforcement data's
// diameters, and the design's start from it. The minimum results read the
// section's depths, so this part of the sections sits above them while the
// rest (section.cpp) sits below.
#include "engine/concrete/material.h"
#include "engine/concrete/min_results.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"

// The record type chosen here steers later steps: ComputeMinimumReinforcement sets a stirrup
// diameter only when the record downcasts to CBTMinArmBjelkeRec.
CTvxRecord* CBDekBjeTverr::CreateMinimumRecord() { return new CBTMinArmDekEURec; }
CTvxRecord* CBBjelkeTverr::CreateMinimumRecord() { return new CBTMinArmBjelkeEURec; }
CTvxRecord* CBTBjeTverr::CreateMinimumRecord() { return new CBTMinArmT_BjeEURec; }

// Only the first record of list 261 counts; the answer is null when the list is absent or empty or
// holds another type.
CBTMinArmTvxRec* CBDekBjeTverr::GetMinimumRecord() {
  CTvxRecordList* list = GetList(BET_LIST_MINIMUM);
  return list && list->GetCount() > 0 ? DynamicDowncast<CBTMinArmTvxRec>(list->GetRecord(0)) : nullptr;
}

// Returns 1 when the minimum was computed and 0 when material, geometry or record is absent, the
// reverse of the status codes below, where 0 is success. Without reinforcement data the record
// keeps the diameters it has.
int CBDekBjeTverr::ComputeMinimumReinforcement(int signCase) {
  CBMatEuroRec* material = GetMaterial();
  CBetTGTvxRec* geometry = GetGeometry();
  CKGenArmTvxRec* data = GetReinforcementData();
  CBTMinArmTvxRec* minimum = GetMinimumRecord();
  if (!material || !geometry || !minimum) return 0;
  // The diameters the minimum counts with: the reinforcement data's.
  if (data) {
    minimum->SetBottomDiameter(data->GetFloat(CKGenArmTvxRec::colBottomDiameter));
    minimum->SetTopDiameter(data->GetFloat(CKGenArmTvxRec::colTopDiameter));
    if (auto* beam = DynamicDowncast<CBTMinArmBjelkeRec>(minimum))
      beam->SetStirrupDiameter(data->GetFloat(CKGenArmTvxRec::colStirrupDiameter));
    if (auto* beamData = DynamicDowncast<CKGenArmBjeTvxRec>(data))
      minimum->SetFlangeDiameter(beamData->m_flangeDiameter);
  }
  // Runs after the diameters are set, because the minimum is worked out from them.
  minimum->ComputeMinimum(geometry, material, this, signCase);
  return 1;
}

// Brings each face up to its minimum by adding only the difference: a minimum of 400 with 250
// present asks for 150. With `reset` the faces are first cut to one layer; without it the existing
// bars count as they are.
int CBDekBjeTverr::StartFromMinimum(int signCase, bool reset, bool withStirrups) {
  CKGenArmTvxRec* data = GetReinforcementData();
  // Success here also proves that the minimum record exists, so `minimum` is used below without a
  // null check.
  if (!ComputeMinimumReinforcement(signCase)) return BET_STATUS_NO_TENSION_STEEL;
  CBTMinArmTvxRec* minimum = GetMinimumRecord();
  if (reset) {
    struct Face {
      CBTArmStrekk* list;
      float phi;
      int coverColumn;
    };
    for (const Face& face : {Face{m_pBottom, minimum->GetFloat(1), CKGenArmTvxRec::colBottomCover},
                             Face{m_pTop, minimum->GetFloat(3), CKGenArmTvxRec::colTopCover}}) {
      // A section that is not a beam loses its top steel in sign case 1; the count test further
      // down then skips the top face.
      if (!IsBeamSection() && face.list == m_pTop && signCase == 1) {
        if (m_pTop) m_pTop->RemoveAll(0, nullptr);
        continue;
      }
      CBTArmSTvxRec* layer = BetKeepOneLayer(face.list);
      if (!layer) continue;
      // A diameter of 1 or less counts as not given, and the layer keeps its own.
      if (face.phi > 1.0f) layer->StoreFloat(face.phi, CBTArmSTvxRec::colDiameter);
      layer->StoreInt(0, CBTArmSTvxRec::colCount);
      layer->StoreFloat(1000.0f, CBTArmSTvxRec::colSpacing);
      layer->StoreInt(1, CBTArmSTvxRec::colBundle);
      if (data) layer->StoreFloat(data->GetFloat(face.coverColumn), CBTArmSTvxRec::colEdgeDistance);
    }
  }
  const int kind = IsBeamSection() ? 4 : 3;
  // A failing addition ends the start before the top face and the stirrups are filled, though a
  // reset has by then already changed both faces.
  if (const int status = AddAreaToFace(minimum->GetMinimumArea(kind, false) - BetListArea(m_pBottom), m_pBottom))
    return status;
  if (m_pTop && m_pTop->GetCount() > 0)
    if (const int status = AddAreaToFace(minimum->GetMinimumArea(kind, true) - BetListArea(m_pTop), m_pTop))
      return status;
  if (!IsBeamSection() || !withStirrups) return 0;

  // Minimum stirrups: a first record with the data's diameter and cover.
  CBTArmBoyleRec* stirrups = GetStirrupList();
  if (!stirrups) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
  // Trimming from the end keeps record 0, the one filled in below; an empty list gets a new record
  // first.
  if (reset) {
    while (stirrups->GetCount() > 1) stirrups->RemoveIndex(stirrups->GetCount() - 1, 0, nullptr);
    if (stirrups->GetCount() == 0 && !stirrups->Append(nullptr, 0, nullptr)) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
    CTvxRecord* stirrup = stirrups->GetRecord(0);
    stirrup->StoreFloat(1000.0f, CBTArmBTvxRec::colSpacing);
    if (data) {
      stirrup->StoreFloat(data->GetStirrupCover(), CBTArmBTvxRec::colCover);
      stirrup->StoreFloat(data->GetFloat(CKGenArmTvxRec::colStirrupDiameter), CBTArmBTvxRec::colDiameter);
    }
  }
  return SetRequiredStirrups(minimum->GetFloat(12) / 1000.0f, minimum->GetFloat(9));
}

// The base call comes first because it computes the minimum that the flange reads. Its status does
// not stop the flange step and is returned at the end, unless adding flange steel fails and
// returns its own.
int CBTBjeTverr::StartFromMinimum(int signCase, bool reset, bool withStirrups) {
  const int status = CBBjelkeTverr::StartFromMinimum(signCase, reset, withStirrups);
  CBTMinArmTvxRec* minimum = GetMinimumRecord();
  if (!m_pFlange || !minimum) return status;
  auto* data = DynamicDowncast<CKGenArmBjeTvxRec>(GetReinforcementData());
  if (reset) {
    if (CBTArmSTvxRec* layer = BetKeepOneLayer(m_pFlange)) {
      const float phi = minimum->GetFlangeDiameter();
      if (phi > 1.0f) layer->StoreFloat(phi, CBTArmSTvxRec::colDiameter);
      layer->StoreInt(0, CBTArmSTvxRec::colCount);
      layer->StoreInt(1, CBTArmSTvxRec::colBundle);
      if (data) layer->StoreFloat(data->GetFloat(CKGenArmBjeTvxRec::colFlangeCover), CBTArmSTvxRec::colEdgeDistance);
    }
  }
  const float area = minimum->GetFlangeMinimumArea();
  // Flange steel is designed only when the data asks for it and the minimum is above zero;
  // otherwise the flange list is emptied, even without `reset`.
  if (data && data->DesignsFlangeReinforcement() && area >= 1e-19f) {
    CBTArmBoyleRec* stirrups = GetStirrupList();
    if (const int flangeStatus = m_pFlange->AddArea(area - m_pFlange->GetTotalArea(), GetGeometry(),
                                                    stirrups && stirrups->GetCount() > 0, GetMaterial(), true))
      return flangeStatus;
  } else {
    m_pFlange->RemoveAll(0, nullptr);
  }
  return status;
}
