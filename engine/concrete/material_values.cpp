/*
 * Works out creep, long-term modulus and shrinkage for one material at one geometry and keeps them
 * in a record in the geometry's list. Adding a record forces a computation, while an update asks
 * for one that spares typed values. Both Compute versions check their inputs against the column
 * limits, evaluate their formulas and pass the results to StoreValues, where the user flag decides
 * whether they are stored. A value typed in a control sets that flag through OnFieldChanged. The
 * creep curves are built from the stored creep coefficient, so that must be in place first.
 */
#include "engine/concrete/material_values.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/concrete/material_view.h"
#include "engine/statics/results.h"
#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_list.h"

TVX_IMPLEMENT_SERIAL(CBMatSniRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBMatEUSnittRec, CBMatSniRec, VERSIONABLE_SCHEMA | 510)

namespace {

constexpr WORD kLimitsOnly = TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
constexpr DWORD kAfter = TVX_SET_VALIDATE_AFTER;
// The set flags of a change code, without the type bits.
constexpr DWORD kSetFlagMask = ~DWORD{0x7ff};
// The limit checks and GetNotionalSize must read the same geometry column, so both go through this
// constant.
constexpr int kGeometryNotionalSizeColumn = 9;

// Both flags are needed. The record's own stores pass kAfter alone, so a computed result is not
// mistaken for a typed one and does not set the user flag.
bool IsUserStore(DWORD code) { return (code & kAfter) && (code & TVX_SET_FROM_CONTROL); }

// The section's values are worked out from the material and the geometry
// also as a document opens, before any calculation checks its input: a value
// outside its column's limits (a loading age of -0.44 days from a damaged
// file) would give NaN, which a save stores as the unset marker. Nothing is
// worked out from such a value; the calculation's input check names it.
bool AreWithinLimits(CTvxRecord* record, std::initializer_list<int> columns) {
  // Stops at the first column outside its limits, so one bad input is enough to hold back the
  // whole computation.
  for (int column : columns)
    if (!TvxIsValueWithinLimits(record, column)) return false;
  return true;
}

// The density factor of the base creep rule.
float DensityFactor(float rho) {
  // The squared ratio is 1 at 2200, and the branches meet without a jump: the extra factor is 1.0
  // at 1800 and 1.3 at 1500. A density of 1600 gives 0.529 * 1.2, about 0.63.
  const float ratio = (rho / 2200.0f) * (rho / 2200.0f);
  if (rho > 2200.0f) return 1.0f;
  if (rho > 1800.0f) return ratio;
  if (rho > 1500.0f) return ratio * (1.0f + (1800.0f - rho) / 1000.0f);
  return ratio * 1.3f;
}

// The place of a creep curve among the four kept ones; any curve but 1 counts as 2.
int CurveIndex(int curve, int design) {
  // The result indexes m_curves, so it must follow the order of the CreepCurve enum. Curve 3 with
  // design 0 gives curve2Characteristic, index 3.
  return design ? (curve == 1 ? BetMaterialColumns::curve1Design : BetMaterialColumns::curve2Design)
                : (curve == 1 ? BetMaterialColumns::curve1Characteristic : BetMaterialColumns::curve2Characteristic);
}

// The result can be null, for a null geometry or an empty slot, and the callers test for it.
CTvxRecordList* MaterialValuesList(CTvxRecord* geometry) {
  return geometry ? *geometry->GetListSlot(BET_LIST_SECTION_MATERIAL_VALUES) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Finding the record of a material at a geometry

CBMatSniRec* BetFindMaterialValues(CTvxRecord* geometry, CTvxRecord* material) {
  CTvxRecordList* list = MaterialValuesList(geometry);
  if (!list || !material) return nullptr;
  // Materials are matched by record identity, not by content, and the first match wins.
  for (CBMatSniRec* values : TvxEachOf<CBMatSniRec>(list))
    if (values->GetPtr(CBMatSniRec::colMaterial) == material) return values;
  return nullptr;
}

// No search for an existing record is made here. A caller that wants one record per material asks
// BetFindMaterialValues first.
int BetAddMaterialValues(CTvxRecord* geometry, CTvxRecord* material) {
  CTvxRecordList* list = MaterialValuesList(geometry);
  if (!list || !material) return 0;
  TvxPosition position = list->Append(nullptr, 0, nullptr);
  if (!position) return 0;
  auto* values = DynamicDowncast<CBMatSniRec>(CTvxRecordList::GetAt(position));
  if (!values) return 0;
  // The material must be set before Compute, which reads its inputs through this pointer and gives
  // up without it.
  values->SetPtr(material, kAfter, nullptr, CBMatSniRec::colMaterial);
  // The result is not passed on: a return of 1 means that the record was added, even if an input
  // outside its limits kept the values from being worked out.
  values->Compute(1);
  return 1;
}

int BetRemoveMaterialValues(CTvxRecord* geometry, CTvxRecord* material) {
  CTvxRecordList* list = MaterialValuesList(geometry);
  CBMatSniRec* values = BetFindMaterialValues(geometry, material);
  if (!list || !values) return 0;
  list->RemoveIndex(list->IndexOf(values), 0, nullptr);
  return 1;
}

// ---------------------------------------------------------------------------
// CBMatSniRec

void CBMatSniRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  SetInfoFlags(dx, 0);
  AddFloatCol(dx, &m_creep, colCreep, {.flags = kLimitsOnly, .format = "%.2f", .max = 10, .userMax = 10});
  // The run works the long-term modulus out as Ecm / (1 + creep): from the
  // least Ecm the material takes (1000) and the largest creep (10) it is 91,
  // and what the run stores the next calculation's check must take.
  AddFloatCol(dx, &m_longTermModulus, colLongTermModulus,
              {.flags = kLimitsOnly, .format = "%.0f", .min = 90, .max = 100000, .userMin = 1000, .userMax = 40000});
  // Shortening counts as negative in the shrinkage formulas, and this column carries no limit
  // flags.
  AddFloatCol(dx, &m_shrinkage, colShrinkage, {.format = "%.2f"});
  AddPtrCol(dx, &m_material, colMaterial, 0);
  AddBoolCol(dx, &m_userValues, colUserValues, TVX_CF_DEFAULT, 0, 0);
}

void CBMatSniRec::OnUpdate(bool restoring) {
  CTvxRecord::OnUpdate(restoring);
  // Unforced, so values the user typed survive an update.
  Compute(0);
}

CTvxRecord* CBMatSniRec::GetMaterial() {
  CTvxRecord* material = GetPtr(colMaterial);
  // The cast only tests that the record offers the material view. The record itself is returned
  // because callers read its columns by id.
  return dynamic_cast<IBetConcreteMaterial*>(material) ? material : nullptr;
}

IBetEuroMaterial* CBMatSniRec::GetEuroMaterial() { return dynamic_cast<IBetEuroMaterial*>(GetMaterial()); }

float CBMatSniRec::GetNotionalSize() const {
  CTvxRecord* geometry = GetGeometry();
  // The floor of 1 keeps the cube root of h0, a divisor in the creep formulas, away from zero.
  return geometry ? std::max(geometry->GetFloat(kGeometryNotionalSizeColumn), 1.0f) : 1.0f;
}

void CBMatSniRec::StoreValues(float phi, float ec, float shrinkage, int force) {
  // The values the user typed (φ, EcL or εcs) stay together until forced.
  if (!force && m_userValues) return;
  SetFloat(phi, kAfter, nullptr, colCreep);
  // With Ec 30000 and creep 2 the modulus becomes 10000. A creep of exactly -1 would divide by
  // zero and stores 0 instead.
  SetFloat(1.0f + phi != 0.0f ? ec / (1.0f + phi) : 0.0f, kAfter, nullptr, colLongTermModulus);
  // Reached only when forced or when nothing was typed. Clearing the flag lets later unforced
  // computations refresh the values again.
  StoreBool(0, colUserValues);
  SetFloat(shrinkage, kAfter, nullptr, colShrinkage);
}

int CBMatSniRec::Compute(int force) {
  using Col = BetMaterialColumns;
  CTvxRecord* material = GetMaterial();
  if (!material || !GetGeometry()) return 0;
  // These are the material columns the formulas below read; a new input must be added here too. On
  // failure the stored values stay as they were.
  if (!AreWithinLimits(material, {Col::colHumidity, Col::colLoadingAge, Col::colFck, Col::colRho, Col::colEc}) ||
      !AreWithinLimits(GetGeometry(), {kGeometryNotionalSizeColumn}))
    return 0;
  const float rh = material->GetFloat(Col::colHumidity) / 100.0f;
  const float h0 = GetNotionalSize();
  const float t0 = material->GetFloat(Col::colLoadingAge);
  // Humidity 50, h0 1000, loading age 28, fck 25 and density 2400 give 1.625 * 2.4 / 1.92 * 8.3 /
  // 8, about 2.11.
  const float phi = (1.0f + (1.0f - rh) / (0.08f * std::cbrt(h0))) * 2.4f / (std::pow(t0, 0.18f) + 0.1f) * 8.3f /
                    (std::sqrt(material->GetFloat(Col::colFck)) + 3.0f) *
                    DensityFactor(material->GetFloat(Col::colRho));
  // The result is per mille. Humidity 50 and h0 1000 give -0.55 * 0.875 * 0.649, about -0.31; at
  // humidity 100 it is zero.
  const float shrinkage = -0.55f * (1.0f - rh * rh * rh) * std::sqrt(25500.0f / (0.035f * h0 * h0 + 25500.0f));
  StoreValues(phi, material->GetFloat(Col::colEc), shrinkage, force);
  return 1;
}

bool CBMatSniRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (IsUserStore(code)) {
    if (column == colCreep) {
      StoreBool(1, colUserValues);
      CTvxRecord* material = GetMaterial();
      const float ec = material ? material->GetFloat(BetMaterialColumns::colEc) : 0.0f;
      // A typed creep carries the modulus with it, but a typed modulus leaves the creep alone.
      // Without a material the modulus becomes 0.
      SetFloat(ec / (1.0f + m_creep), kAfter, nullptr, colLongTermModulus);
    } else if (column == colLongTermModulus || column == colShrinkage) {
      StoreBool(1, colUserValues);
    }
  }
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

CTvxRecord* CBMatSniRec::ResolvePointer(int column, int storedIndex) {
  // The file holds the material as an index, which is looked up in the document's root list of
  // materials.
  if (column == colMaterial) return TekResolveInRootList(this, TEK_LIST_MATERIALS, storedIndex);
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

bool CBMatSniRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // Goes together with IsColumnStored: a file of version 620 has no user flag column, one of 621
  // has. Files newer than the program's data version are refused.
  if (version < BET_VERSION_USER_CREEP)
    loadFlags |= TVX_LOAD_COLUMN_STORED;
  else if (version > TvxDocumentApp().GetDataVersion())
    return false;
  return loadable;
}

bool CBMatSniRec::IsColumnStored(int column) {
  if (column == colUserValues && GetFileVersion() < BET_VERSION_USER_CREEP) return false;
  return CTvxRecord::IsColumnStored(column);
}

// ---------------------------------------------------------------------------
// CBMatEUSnittRec: EN 1992-1-1 Annex B and 3.1.4

float CBMatEUSnittRec::ShrinkageKh(float h0) {
  // Straight lines through 1.0 at 100, 0.85 at 200, 0.75 at 300 and 0.7 at 500, constant outside.
  // An h0 of 250 gives 0.80.
  if (h0 < 100.0f) return 1.0f;
  if (h0 <= 200.0f) return 1.0f - 0.0015f * (h0 - 100.0f);
  if (h0 <= 300.0f) return 0.85f - 0.001f * (h0 - 200.0f);
  if (h0 <= 500.0f) return 0.75f - 0.00025f * (h0 - 300.0f);
  return 0.7f;
}

float CBMatEUSnittRec::CreepCoefficient(float humidity, float h0, float fcm, float t0) {
  // Both strength corrections equal 1 at fcm 35, so the switch makes no jump.
  const bool strong = fcm > 35.0f;
  const float alpha1 = strong ? std::pow(35.0f / fcm, 0.7f) : 1.0f;
  const float alpha2 = strong ? std::pow(35.0f / fcm, 0.2f) : 1.0f;
  const float phiRh = (1.0f + (1.0f - humidity / 100.0f) / (0.1f * std::cbrt(h0)) * alpha1) * alpha2;
  // Humidity 50, h0 1000, fcm 25 and t0 28 give 1.5 * 3.36 / 2.05, about 2.46. fcm must be above
  // zero.
  return phiRh * 16.8f / std::sqrt(fcm) / (0.1f + std::pow(t0, 0.2f));
}

float CBMatEUSnittRec::ShrinkageStrain(float humidity, float h0, float fck, float fcm, float alphaDs1, float alphaDs2) {
  const float rh = humidity / 100.0f;
  const float betaRh = 1.55f * (1.0f - rh * rh * rh);
  const float drying =
      ShrinkageKh(h0) * std::exp(-alphaDs2 * fcm / 10.0f) * (-betaRh) * (220.0f + 110.0f * alphaDs1) * 0.85e-6f;
  const float autogenous = 2.5e-6f * (fck - 10.0f);
  // Drying is already negative and the autogenous part positive, so subtracting adds up the
  // shortening. Humidity 50, h0 100, fck 30, fcm 38 and alphas 4 and 0.12 give -0.482 - 0.050,
  // about -0.53 per mille.
  return 1000.0f * (drying - autogenous);
}

int CBMatEUSnittRec::Compute(int force) {
  using Col = BetMaterialColumns;
  // Two views of the same object: the record for its columns, the interface for its factors.
  CTvxRecord* record = GetMaterial();
  IBetEuroMaterial* material = GetEuroMaterial();
  if (!material || !GetGeometry()) return 0;
  if (!AreWithinLimits(record, {Col::colHumidity, Col::colLoadingAge, Col::colFck, Col::colFcm, Col::colEc}) ||
      !AreWithinLimits(GetGeometry(), {kGeometryNotionalSizeColumn}))
    return 0;
  const float h0 = GetNotionalSize();
  const float humidity = record->GetFloat(Col::colHumidity);
  const float fcm = record->GetFloat(Col::colFcm);
  const float phi =
      material->GetLightweightCreepFactor() * CreepCoefficient(humidity, h0, fcm, record->GetFloat(Col::colLoadingAge));
  const float shrinkage = material->GetLightweightShrinkageFactor() *
                          ShrinkageStrain(humidity, h0, record->GetFloat(Col::colFck), fcm,
                                          material->GetShrinkageAlpha1(), material->GetShrinkageAlpha2());
  StoreValues(phi, record->GetFloat(Col::colEc), shrinkage, force);
  return 1;
}

bool CBMatEUSnittRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // The base goes first, so that the flag and the modulus that follows a typed creep are stored
  // before the material recalculates.
  const bool accepted = CBMatSniRec::OnFieldChanged(value, code, sender, column);
  if (IsUserStore(code) && (column == colCreep || column == colLongTermModulus))
    // Storing the material's own γc again makes it work its concrete values
    // out and rebuild its creep curves with the new coefficient.
    if (CTvxRecord* material = GetMaterial())
      material->SetFloat(material->GetFloat(BetMaterialColumns::colGammaC), code & kSetFlagMask, sender,
                         BetMaterialColumns::colGammaC);
  return accepted;
}

// Curves the material has borrowed from another section's record are left alone. The check runs
// before the base detach, while this record is still attached.
void CBMatEUSnittRec::OnDetach(bool closing) {
  // The material must not keep curves that leave with this record.
  if (!closing)
    if (IBetEuroMaterial* material = GetEuroMaterial())
      if (material->HasCreepCurves(this)) material->ForgetCreepCurves();
  CBMatSniRec::OnDetach(closing);
}

// The spline stays owned by this record, and the pointer is never null here. It is usable only
// after BuildCreepCurve returned 1 for the same curve and design.
const CTvxSpline* CBMatEUSnittRec::GetCreepCurve(int curve, int design) { return &m_curves[CurveIndex(curve, design)]; }

int CBMatEUSnittRec::BuildCreepCurve(int curve, int design) {
  CTvxRecord* record = GetMaterial();
  IBetEuroMaterial* material = GetEuroMaterial();
  if (!material) return 0;
  CTvxSpline& spline = m_curves[CurveIndex(curve, design)];
  // Six entries: a start slope, four points and an end slope. Any failure from here on returns 0
  // and leaves the spline unsolved.
  if (spline.Init(6) != CTvxSpline::kDone) return 0;
  const int diagramCurve = curve == 1 ? 1 : 2;
  const float peak =
      record->GetFloat(diagramCurve == 1 ? int{BetMaterialColumns::colEpsC1} : int{BetMaterialColumns::colEpsC2});
  // The strain columns are per mille. A peak of 2.1 gives a step of 0.7 and points at strains 0,
  // 0.0007, 0.0014 and 0.0021.
  const float step = peak / 3.0f;
  const float phi = m_creep;
  int error = 0;
  float creep = 0.0f;
  const float first = material->ConcreteStressDiagram(-1e-6f, phi, design, creep, error, diagramCurve);
  // The start slope is taken from a tiny strain next to zero, as stress over elastic plus creep
  // strain, because at zero itself the quotient would be undefined.
  if (error || spline.AddSlope(0.0f, first / (creep - 1e-6f)) != CTvxSpline::kDone) return 0;
  float total = 0.0f;
  for (int i = 0; i <= 3; ++i) {
    const float eps = static_cast<float>(i) * step / 1000.0f;
    const float sigma = material->ConcreteStressDiagram(eps, phi, design, creep, error, diagramCurve);
    // The curve runs over total strain, so creep stretches it sideways while the stresses stay
    // those of the diagram.
    total = eps + creep;
    if (error || spline.AddValue(total, sigma) != CTvxSpline::kDone) return 0;
  }
  // The zero slope at the last total strain makes the curve level out at its peak.
  if (spline.AddSlope(total, 0.0f) != CTvxSpline::kDone) return 0;
  return spline.Solve() == CTvxSpline::kDone ? 1 : 0;
}
