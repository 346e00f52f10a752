/*
 * Keeps a stirrup record in step with its section and turns it into area per length for the shear
 * design. On update the record takes its diameter and cover from the member's general
 * reinforcement data and works out its legs from the web width; user edits and the Reapply calls
 * carry diameter and cover the other way. The lists work on their first record: the base list
 * reads it, the required list also rewrites its spacing to meet a demand.
 */
#include "engine/concrete/stirrup.h"

#include <cmath>

#include "engine/concrete/counts.h"
#include "engine/concrete/material.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/statics/run_record.h"
#include "framework/records/input_limits.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_SERIAL(CBTArmBTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmBoyleRec, CBTArmeringRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmNodvBoyle, CBTArmBoyleRec, VERSIONABLE_SCHEMA | 510)

// A column's links have no legs to count: 0.
static const TvxZeroForNone kNoLegs(RUNTIME_CLASS(CBTArmBTvxRec), CBTArmBTvxRec::colLegs);

namespace {

constexpr double kPi = 3.14159265358979323846;

// The leg spacing limit the minimum stirrup values give (column 4, st,max).
constexpr int kMinimumLegSpacingColumn = 4;

CKGenArmTvxRec* SectionReinforcementData(CTvxTverrElem* section) {
  CStavTvxElem* member = section ? section->GetMember() : nullptr;
  return BetReinforcementDataOf(member ? member->GetPtr(CStavTvxElem::colMaterial) : nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// CBTArmBTvxRec

void CBTArmBTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddFloatCol(dx, &m_diameter, colDiameter, {.format = "%.0f"});
  AddFloatCol(dx, &m_cover, colCover, {.format = "%.0f"});
  AddFloatCol(dx, &m_spacing, colSpacing, {.format = "%.0f"});
  AddIntCol(dx, &m_legs, colLegs, {.format = "%i"});
  TekAskColumnFormats(this, dx, BET_LIST_PROVIDED_STIRRUPS);
}

// As a layer's: a value outside its limits is left where it was entered.
bool CBTArmBTvxRec::ReapplyDiameter() {
  CKGenArmTvxRec* data = SectionReinforcementData(GetSection());
  // Without general data, or with a value outside its limits, there is nothing to store, and that
  // counts as success.
  if (!data || !TvxIsValueWithinLimits(this, colDiameter)) return true;
  return data->SetFloat(m_diameter, TVX_SET_VALIDATE_AFTER, nullptr, CKGenArmTvxRec::colStirrupDiameter);
}

bool CBTArmBTvxRec::ReapplyCover() {
  CKGenArmTvxRec* data = SectionReinforcementData(GetSection());
  if (!data || !TvxIsValueWithinLimits(this, colCover) || !TvxIsValueWithinLimits(this, colDiameter)) return true;
  bool ok = true;
  // The general covers include the stirrup: a cover of 25 with a diameter of 8 gives 33, so a
  // general cover of 30 is raised and one of 40 stays. The diameter is read from the general data,
  // so ReapplyDiameter has to come first.
  const float cover = m_cover + data->m_stirrupDiameter;
  // The store stands before `&& ok`, so one failed cover does not keep the next from being tried.
  for (int c : {CKGenArmTvxRec::colBottomCover, CKGenArmTvxRec::colTopCover, CKGenArmTvxRec::colSideCover})
    if (data->GetFloat(c) < cover) ok = data->SetFloat(cover, TVX_SET_VALIDATE_AFTER, nullptr, c) && ok;
  return ok;
}

int CBTArmBTvxRec::LegsFor(float freeWidth, float legSpacingLimit) {
  // A limit that is zero, negative or not a number ends here too, which keeps the division below
  // defined.
  if (legSpacingLimit >= freeWidth || !(legSpacingLimit > 0.0f)) return 2;
  // A limit far below the width (or a width of no size) asks for more legs than a count can hold.
  const int pairs = BetClampedCount(std::trunc(freeWidth / legSpacingLimit + 1) / 2, 0, kBetMaxCount / 2 - 1);
  // A free width of 300 with a limit of 200 gives trunc(2.5) = 2, one pair, and so 4 legs.
  return 2 * pairs + 2;
}

float CBTArmBTvxRec::GetLegArea() const { return static_cast<float>(m_legs * kPi / 4 * m_diameter * m_diameter); }

void CBTArmBTvxRec::OnUpdate(bool restoring) {
  CTvxRecord::OnUpdate(restoring);
  if (restoring) return;
  CTvxTverrElem* section = GetSection();
  if (CKGenArmTvxRec* data = SectionReinforcementData(section)) {
    // Both stores come before the leg count, whose free width reads m_cover and m_diameter. The
    // cover reverses the sum in ReapplyCover: 33 less a diameter of 8 gives 25.
    StoreFloat(data->m_stirrupDiameter, colDiameter);
    StoreFloat(data->m_bottomCover - data->m_stirrupDiameter, colCover);
  }
  auto* geometry = section ? DynamicDowncast<CBetTGTvxRec>(section->GetGeometry()) : nullptr;
  int legs = 0;
  if (geometry && geometry->GetInt(CTGeomTvxRec::colType) == BET_GEOM_POLYGON) {
    legs = 2;
  } else if (geometry) {
    // Distance between the centres of the outer legs: a web of 300 with cover 25 and diameter 8
    // leaves 300 - 50 - 8 = 242. The section height is the spacing limit unless a Eurocode run
    // finds a positive one in the minimum values.
    const float freeWidth = geometry->GetWebWidth() - 2 * m_cover - m_diameter;
    float limit = geometry->GetHeight();
    CTekKjoringRec* run = TekGetRunRecord(this);
    if (run && run->IsEurocode()) {
      CTvxRecord* minimum = geometry->GetStirrupMinimumValues();
      // A stirrup made before the run has worked out the geometry's minimum
      // values works them out for the member's EN material.
      CStavTvxElem* member = section->GetMember();
      if (!minimum && member && DynamicDowncast<CBMatEuroRec>(member->GetPtr(CStavTvxElem::colMaterial)) &&
          geometry->ComputeMinimumReinforcement(member->GetPtr(CStavTvxElem::colMaterial)))
        minimum = geometry->GetStirrupMinimumValues();
      if (minimum && minimum->GetFloat(kMinimumLegSpacingColumn) > 0.0f)
        limit = minimum->GetFloat(kMinimumLegSpacingColumn);
    }
    legs = LegsFor(freeWidth, limit);
  }
  StoreInt(legs, colLegs);
}

// Edits of the stirrup become the defaults of the general reinforcement data.
bool CBTArmBTvxRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (!CTvxRecord::OnFieldChanged(value, code, sender, column)) return false;
  // A change without these flags, such as one made by code, stops here and does not reach the
  // general data.
  if (!(code & TVX_SET_VALIDATE_AFTER) || !(code & (TVX_SET_FROM_CONTROL | TVX_SET_FROM_CLIPBOARD))) return true;
  CKGenArmTvxRec* data = SectionReinforcementData(GetSection());
  if (!data || !data->PropagatesLayerEdits()) return true;
  if (column == colDiameter) {
    data->SetFloat(m_diameter, TVX_SET_VALIDATE_AFTER, nullptr, CKGenArmTvxRec::colStirrupDiameter);
  } else if (column == colCover) {
    // Unlike ReapplyCover this replaces the three covers outright, so an edit can lower them as
    // well.
    const float w = data->m_stirrupDiameter + m_cover;
    for (int c : {CKGenArmTvxRec::colBottomCover, CKGenArmTvxRec::colTopCover, CKGenArmTvxRec::colSideCover})
      data->StoreFloat(w, c);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Stirrup lists

CTvxRecord* CBTArmBoyleRec::CreateRecord(int key, int column) {
  // The base list answers first; a stirrup is made when it has no record for the key.
  if (CTvxRecord* record = CBTArmeringRec::CreateRecord(key, column)) return record;
  return new CBTArmBTvxRec;
}

CBTArmBTvxRec* CBTArmBoyleRec::GetStirrup() const {
  return GetCount() > 0 ? DynamicDowncast<CBTArmBTvxRec>(const_cast<CBTArmBoyleRec*>(this)->GetRecord(0)) : nullptr;
}

std::string CBTArmBoyleRec::GetStirrupText(int kind) const {
  CBTArmBTvxRec* s = GetStirrup();
  if (!s) return {};
  // Three legs or more are labelled by pairs: 4 legs print as 2.
  if (s->m_legs >= 3)
    return TvxFormatC(TvxLoadString(IDS_BET_LABEL_STIRRUP_LEGS).c_str(), s->m_legs / 2, double(s->m_diameter),
                      double(s->m_spacing));
  if (kind == 9 || kind == 10)
    return TvxFormatC(TvxLoadString(IDS_BET_LABEL_COLUMN_STIRRUP).c_str(), double(s->m_diameter));
  return TvxFormatC(TvxLoadString(IDS_BET_LABEL_STIRRUP).c_str(), double(s->m_diameter), double(s->m_spacing));
}

float CBTArmBoyleRec::GetStirrupAreaPerLength(CBTArmBTvxRec* record, float length) {
  // No spacing counts as no stirrups. Two 8 mm legs (100.5 mm²) at 200 mm give 0.50 mm²/mm.
  if (!record || !(record->m_spacing > 0.0f)) return 0.0f;
  return record->GetLegArea() * length / record->m_spacing;
}

float CBTArmBoyleRec::GetAreaPerLength() { return GetStirrupAreaPerLength(GetStirrup(), 1.0f); }

float CBTArmBoyleRec::GetSpacing() {
  CBTArmBTvxRec* stirrup = GetStirrup();
  return stirrup ? stirrup->m_spacing : 0.0f;
}

float CBTArmBoyleRec::GetCover() {
  CBTArmBTvxRec* stirrup = GetStirrup();
  return stirrup && GetCount() == 1 ? stirrup->m_cover : 0.0f;
}

int CBTArmBoyleRec::CopyFrom(CBTArmeringRec* other) {
  auto* from = DynamicDowncast<CBTArmBoyleRec>(other);
  CBTArmBTvxRec* to = GetStirrup();
  if (from && to && from->GetStirrup()) to->CopyColumns(from->GetStirrup(), -1, true);
  return 1;
}

int CBTArmNodvBoyle::AddStirrups(float areaPerLength) {
  CBTArmBTvxRec* stirrup = GetStirrup();
  if (!stirrup) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
  // A stirrup without spacing has area 0 here, so the first positive demand sets its spacing.
  if (GetAreaPerLength() >= areaPerLength) return 0;
  const float legArea = stirrup->GetLegArea();
  if (!(legArea > 0.0f)) return IDS_BET_STIRRUP_WITHOUT_DIAMETER;
  // Solves leg area / spacing = demand: 100.5 mm² for 0.67 mm²/mm gives 150 mm. The check above
  // lets through demands beyond the present area, so an existing spacing gets shorter.
  stirrup->StoreFloat(legArea / areaPerLength, CBTArmBTvxRec::colSpacing);
  return 0;
}
