/*
 * Keeps the inputs of a concrete and steel material and turns them into strengths, moduli and
 * limit strains. A control edit of density or fck reaches OnFieldChanged and runs
 * ComputeDerivedValues, which writes the result columns and then lets the material values at the
 * geometries compute again. The stress and tangent methods read those columns and m_base, the
 * creep state that ApplyCreep fills, so the concrete tangent and the strain limits hold for the
 * coefficient applied last. Exposure data flows into the crack data and from there into the
 * nominal cover, so UpdateCrackData has to run before UpdateReinforcementCovers.
 */
#include "engine/concrete/material.h"

#include <algorithm>
#include <cmath>

#include "engine/concrete/crack_data.h"
#include "engine/concrete/material_values.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_list.h"

TVX_IMPLEMENT_SERIAL(CBMatTvxRec, CGenMatTvxRec, VERSIONABLE_SCHEMA | 510)

namespace {

constexpr WORD kAllLimits =
    TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
// For computed columns: they have limits but no default, because ComputeBaseLaw or
// UpdateLongTermFactor supplies the value.
constexpr WORD kLimitsOnly = kAllLimits & ~TVX_CF_DEFAULT;
constexpr DWORD kAfter = TVX_SET_VALIDATE_AFTER;
constexpr float kBaseEs = 200000.0f;

// Both bits are needed. The program's own SetFloat calls here pass kAfter alone, fail this test
// and so start no recomputation in OnFieldChanged.
bool IsUserStore(DWORD code) { return (code & kAfter) && (code & TVX_SET_FROM_CONTROL); }
bool IsUserOrPasteStore(DWORD code) {
  return (code & kAfter) && (code & (TVX_SET_FROM_CONTROL | TVX_SET_FROM_CLIPBOARD));
}

// Cube strength of the base law from a cylinder strength w.
float CubeFromCylinder(float w, bool lightweight) {
  // Straight lines between fixed strength pairs (20/25, 25/30, 30/37 and so on) that meet at each
  // break, so a change to one slope or offset must keep the neighbours joined. For w = 28 the
  // result is 1.4 * 3 + 30 = 34.2.
  if (!lightweight) {
    if (w <= 20) return 1.3f * (w - 10) + 12;
    if (w <= 25) return (w - 20) + 25;
    if (w <= 30) return 1.4f * (w - 25) + 30;
    if (w <= 35) return 1.6f * (w - 30) + 37;
    if (w <= 45) return (w - 35) + 45;
    if (w <= 55) return 1.2f * (w - 45) + 55;
    if (w <= 65) return 1.3f * (w - 55) + 67;
    if (w <= 75) return (w - 65) + 80;
    return (w - 75) + 90;
  }
  // The lightweight pairs lie lower, 20/22 and 25/28 for instance, and the cube strength stays at
  // 83 above w = 75, where the normal-weight line goes on rising.
  if (w <= 20) return 1.125f * (w - 12) + 13;
  if (w <= 25) return 1.2f * (w - 20) + 22;
  if (w <= 30) return (w - 25) + 28;
  if (w <= 35) return (w - 30) + 33;
  if (w <= 45) return 1.2f * (w - 35) + 38;
  if (w <= 55) return (w - 45) + 50;
  if (w <= 65) return 1.2f * (w - 55) + 60;
  if (w <= 75) return 1.1f * (w - 65) + 72;
  return 83;
}

// The two tensile strengths of the base law from a cylinder strength.
void CylinderTensile(float w, bool lightweight, float& first, float& second) {
  // The lightweight flag matters only from w = 75 upwards, where it holds the first strength at
  // 4.4. The reduction for low density is applied later, by etaTensile in ComputeBaseLaw.
  if (w < 20)
    first = 0.0106f * (w - 12) + 1.25f;
  else if (w < 25)
    first = 0.05f * (w - 20) + 2.1f;
  else if (w < 30)
    first = 0.06f * (w - 25) + 2.35f;
  else if (w < 35)
    first = 0.05f * (w - 30) + 2.65f;
  else if (w < 45)
    first = 0.045f * (w - 35) + 2.9f;
  else if (w < 75)
    first = 0.035f * (w - 45) + 3.35f;
  else
    first = lightweight ? 4.4f : 0.03f * (w - 75) + 4.4f;
  // These pieces join at their breaks: both sides give 1.4 at w = 20 and 2.0 at w = 35. From 75 on
  // the value is constant for either kind of concrete.
  if (w < 20)
    second = 0.0625f * (w - 12) + 0.9f;
  else if (w < 35)
    second = 0.04f * (w - 20) + 1.4f;
  else if (w < 45)
    second = 0.03f * (w - 35) + 2.0f;
  else if (w < 55)
    second = 0.025f * (w - 45) + 2.3f;
  else if (w < 65)
    second = 0.01f * (w - 55) + 2.55f;
  else if (w < 75)
    second = 0.005f * (w - 65) + 2.65f;
  else
    second = 2.7f;
}

// The two tensile strengths of the base law from a cube strength.
void CubeTensile(float w, float& first, float& second) {
  // For a cube strength of 30 the second piece gives 0.045 * 5 + 2.1 = 2.325, and the second
  // strength below comes to 0.03 * 5 + 1.4 = 1.55. Under 15 the lowest line is simply extended.
  if (w < 25)
    first = 0.055f * (w - 15) + 1.55f;
  else if (w < 35)
    first = 0.045f * (w - 25) + 2.1f;
  else if (w < 45)
    first = 0.04f * (w - 35) + 2.55f;
  else if (w < 75)
    first = 0.035f * (w - 45) + 2.95f;
  else
    first = 0.03f * (w - 75) + 4.0f;
  if (w < 25)
    second = 0.04f * (w - 15) + 1.0f;
  else if (w < 45)
    second = 0.03f * (w - 25) + 1.4f;
  else if (w < 65)
    second = 0.025f * (w - 45) + 2.0f;
  else if (w < 85)
    second = 0.01f * (w - 65) + 2.5f;
  else
    second = 2.7f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Columns and child lists

void CBMatTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CGenMatTvxRec::DescribeColumns(dx);
  AddFloatCol(
      dx, &m_gammaC, colGammaC,
      {.flags = kAllLimits, .format = "%.2f", .initial = 1.5f, .min = 0.1f, .max = 100, .userMin = 1, .userMax = 2});
  AddFloatCol(
      dx, &m_gammaS, colGammaS,
      {.flags = kAllLimits, .format = "%.2f", .initial = 1.15f, .min = 0.1f, .max = 100, .userMin = 1, .userMax = 2});
  AddFloatCol(
      dx, &m_fckCube, colFckCube,
      {.flags = kAllLimits, .format = "%.1f", .initial = 30, .min = 5, .max = 200, .userMin = 15, .userMax = 110});
  AddFloatCol(dx, &m_rho, colRho,
              {.flags = kAllLimits,
               .format = "%.0f",
               .initial = 2400,
               .min = 100,
               .max = 3000,
               .userMin = 900,
               .userMax = 2500});
  AddFloatCol(
      dx, &m_fyk, colFyk,
      {.flags = kAllLimits, .format = "%.0f", .initial = 500, .min = 100, .max = 3000, .userMin = 400, .userMax = 600});
  AddFloatCol(
      dx, &m_fywk, colFywk,
      {.flags = kAllLimits, .format = "%.0f", .initial = 500, .min = 100, .max = 3000, .userMin = 400, .userMax = 600});
  AddFloatCol(dx, &m_humidity, colHumidity,
              {.flags = kAllLimits, .format = "%.0f", .initial = 40, .max = 100, .userMax = 100});
  AddFloatCol(
      dx, &m_loadingAge, colLoadingAge,
      {.flags = kAllLimits, .format = "%.0f", .initial = 28, .min = 1, .max = 1000, .userMin = 1, .userMax = 500});
  AddIntCol(dx, &m_environment, colEnvironment, {.flags = TVX_CF_DEFAULT, .initial = 2});
  AddIntCol(dx, &m_corrosionSensitive, colCorrosionSensitive, {});
  AddIntCol(dx, &m_bondClass, colBondClass, {});
  AddFloatCol(dx, &m_longTermShare, colLongTermShare, {.flags = kAllLimits, .format = "%.3f", .max = 1, .userMax = 1});
  // From here to colFcn the columns are results of the derived-value computation. Compressive
  // strains are negative, so their minimum is the larger shortening.
  AddFloatCol(dx, &m_ec, colEc,
              {.flags = kLimitsOnly, .format = "%.0f", .min = 1000, .max = 100000, .userMin = 1000, .userMax = 40000});
  AddFloatCol(dx, &m_ecm, colEcm,
              {.flags = kLimitsOnly, .format = "%.0f", .min = 1000, .max = 100000, .userMin = 1000, .userMax = 40000});
  AddFloatCol(dx, &m_epsC0, colEpsC0,
              {.flags = kLimitsOnly, .format = "%.2f", .min = -10, .max = -0.1f, .userMin = -5, .userMax = -0.5f});
  AddFloatCol(dx, &m_epsC2, colEpsC2,
              {.flags = kLimitsOnly, .format = "%.2f", .min = -10, .max = -0.1f, .userMin = -5, .userMax = -0.5f});
  AddFloatCol(dx, &m_epsCu2, colEpsCu2,
              {.flags = kLimitsOnly, .format = "%.2f", .min = -20, .max = -0.1f, .userMin = -10, .userMax = -2});
  AddFloatCol(dx, &m_tensile1, colTensile1, {.flags = kLimitsOnly, .format = "%.2f", .max = 10, .userMax = 5});
  AddFloatCol(dx, &m_tensile2, colTensile2, {.flags = kLimitsOnly, .format = "%.2f", .max = 10, .userMax = 5});
  AddFloatCol(dx, &m_fcn, colFcn,
              {.flags = kLimitsOnly, .format = "%.2f", .min = 1, .max = 200, .userMin = 10, .userMax = 100});
  AddFloatCol(
      dx, &m_fck, colFck,
      {.flags = kAllLimits, .format = "%.1f", .initial = 25, .min = 5, .max = 200, .userMin = 12, .userMax = 95});
  // The steel's modulus: any steel lies far inside these limits, and a value
  // far beyond them (a file's 1e15 MPa) overflows the crack width's products.
  AddFloatCol(dx, &m_es, colEs,
              {.flags = TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX, .format = "%.0f", .min = 1000, .max = 1000000});
  AddFloatCol(dx, &m_epsUk, colEpsUk, {.format = "%.2f"});
  AddFloatCol(dx, &m_longTermFactor, colLongTermFactor,
              {.flags = kLimitsOnly, .format = "%.2f", .min = 0.5f, .max = 1, .userMin = 0.5f, .userMax = 1});
  // The upper bound of 50 belongs to the user range alone; no program maximum is set for this
  // column.
  AddFloatCol(dx, &m_tolerance, colTolerance,
              {.flags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX,
               .format = "%.1f",
               .initial = 10,
               .userMin = 5,
               .userMax = 50});
  AddBoolCol(dx, &m_byExposure, colByExposure, TVX_CF_DEFAULT, 0, 0);
  // The exposure classes the material forms offer.
  AddIntCol(dx, &m_exposure, colExposure,
            {.flags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX,
             .initial = BET_EXPOSURE_XC3,
             .min = BET_EXPOSURE_X0,
             .max = BET_EXPOSURE_COUNT - 1});
  AddFloatCol(
      dx, &m_designLife, colDesignLife,
      {.flags = kAllLimits, .format = "%.0f", .initial = 50, .min = 50, .max = 100, .userMin = 50, .userMax = 100});
}

void CBMatTvxRec::CreateChildLists() {
  CGenMatTvxRec::CreateChildLists();
  // Without a run record neither list is made and both pointers stay null, which is why the
  // methods below test them before use.
  CTekKjoringRec* run = TekGetRunRecord(this);
  if (!run) return;
  for (int id : {BET_LIST_REINFORCEMENT_DATA, BET_LIST_CRACK_DATA}) {
    CTvxRecordList* list = run->CreateList(this, id);
    if (!list) continue;
    // The list is owned, and its pointer goes into the member slot so that GetListId, CreateRecord
    // and IsListStored can recognise it later by comparing pointers.
    list->SetOwned(true);
    *GetListSlot(id) = list;
    AddChild(list);
  }
}

CTvxRecordList** CBMatTvxRec::GetListSlot(int listId) {
  if (listId == BET_LIST_REINFORCEMENT_DATA) return &m_pReinforcementData;
  if (listId == BET_LIST_CRACK_DATA) return &m_pCrackData;
  return CGenMatTvxRec::GetListSlot(listId);
}

int CBMatTvxRec::GetListId(CTvxRecordList* child) {
  // The null test comes first because a list that was never created is null too; a null child
  // would otherwise match it and be given its id.
  if (child && child == m_pReinforcementData) return BET_LIST_REINFORCEMENT_DATA;
  if (child && child == m_pCrackData) return BET_LIST_CRACK_DATA;
  return CGenMatTvxRec::GetListId(child);
}

CTvxRecord* CBMatTvxRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  // The reinforcement record comes from a virtual factory, so a derived material can supply its
  // own class without overriding this method.
  if (list && list == m_pReinforcementData) return CreateReinforcementDataRecord();
  if (list && list == m_pCrackData) return new CRissdataTvxRec;
  return CGenMatTvxRec::CreateRecord(list, key, column);
}

std::vector<CTvxRecord*> CBMatTvxRec::GetGeometries() {
  std::vector<CTvxRecord*> geometries;
  // The pointers are copied into a vector that owns nothing; without a root list it is empty and
  // the callers' loops do nothing.
  if (CTvxRecordList* list = TekGetRootList(this, TEK_LIST_GEOMETRIES))
    for (CTvxRecord* geometry : list->GetRecords()) geometries.push_back(geometry);
  return geometries;
}

// ---------------------------------------------------------------------------
// Life cycle

void CBMatTvxRec::OnUpdate(bool restoring) {
  CGenMatTvxRec::OnUpdate(restoring);
  if (!restoring) {
    // The search before the add keeps one values record for this material at a geometry, however
    // often the update runs. A record being replaced adds none.
    if (!IsBeingReplaced())
      for (CTvxRecord* geometry : GetGeometries())
        if (!BetFindMaterialValues(geometry, this)) BetAddMaterialValues(geometry, this);
    // An empty list gets one record, since GetReinforcementData reads index 0 and treats an empty
    // list as no data.
    if (m_pReinforcementData && m_pReinforcementData->GetCount() == 0)
      m_pReinforcementData->Append(nullptr, 0, nullptr);
  }
  // A file from before the exposure classes keeps its environment class in
  // column 11; its exposure class follows from it, whatever the run record.
  if (TvxDocumentMode == TVX_MODE_OPENING && GetFileVersion() < BET_VERSION_EXPOSURE) CarryOverEnvironmentClass();
  CTekKjoringRec* run = TekGetRunRecord(this);
  // Only outside a Eurocode run is the missing crack data record made here. It is filled at once,
  // before the covers below, because GetNominalCover takes its minimum cover from it.
  if (!(run && run->IsEurocode()) && m_pCrackData && m_pCrackData->GetCount() == 0) {
    m_pCrackData->Append(nullptr, 0, nullptr);
    m_bCoverUpdate = true;
    UpdateCrackData();
  }
  // The flag may also have been raised during loading by IsLoadableVersion. Clearing it keeps
  // later updates from recomputing covers without cause.
  if (m_bCoverUpdate) {
    UpdateReinforcementCovers();
    m_bCoverUpdate = false;
  }
  StoreFloat(m_rho, colDensity);
  StoreFloat(m_ecm, colModulus);
}

void CBMatTvxRec::CarryOverEnvironmentClass() {
  // Indexed by the environment class 0 to 3, so the default class 2 becomes XD3. Any other class
  // leaves the exposure column as it is.
  static const int kExposureOfEnvironment[4] = {BET_EXPOSURE_X0, BET_EXPOSURE_XC3, BET_EXPOSURE_XD3, BET_EXPOSURE_XSA};
  // With this column at 0, ComputeBaseLaw takes the cube strength as its input and derives the
  // cylinder strength.
  StoreBool(0, colByExposure);
  if (m_environment >= 0 && m_environment < 4) StoreInt(kExposureOfEnvironment[m_environment], colExposure);
}

void CBMatTvxRec::OnDetach(bool closing) {
  // When the whole document closes, the geometries are left alone; otherwise the values records
  // made for this material in OnUpdate are removed with it.
  if (!closing)
    for (CTvxRecord* geometry : GetGeometries()) BetRemoveMaterialValues(geometry, this);
  CGenMatTvxRec::OnDetach(closing);
}

bool CBMatTvxRec::OnFieldChanged(void* value, DWORD code, CObject*, int column) {
  // The generic material's modulus and density follow this record's own.
  if (column == colEcm) StoreFloat(*static_cast<float*>(value), colModulus);
  if (column == colRho) SetFloat(*static_cast<float*>(value), kAfter, nullptr, colDensity);
  // The order of the two switches matters: a control edit of an exposure column first refreshes
  // the crack data here, and the covers computed in the second switch then build on it.
  if (IsUserStore(code)) {
    switch (column) {
      case colRho: ComputeDerivedValues(0); break;
      case colFck: ComputeDerivedValues(1); break;
      case colHumidity:
      case colLoadingAge: UpdateSectionMaterialValues(1); break;
      case colLongTermShare: UpdateLongTermFactor(); break;
      case colEnvironment:
      case colCorrosionSensitive:
      case colByExposure:
      case colExposure:
      case colDesignLife: UpdateCrackData(); break;
      default: break;
    }
  }
  // A paste skips the first switch and only recomputes covers. The tolerance appears only here
  // because the crack data does not take it; it is added on top in GetNominalCover.
  if (IsUserOrPasteStore(code)) {
    switch (column) {
      case colEnvironment:
      case colCorrosionSensitive:
      case colTolerance:
      case colByExposure:
      case colExposure:
      case colDesignLife: UpdateReinforcementCovers(); break;
      default: break;
    }
  }
  return true;
}

bool CBMatTvxRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CGenMatTvxRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version <= BET_VERSION_TOLERANCE) {
    loadFlags |= TVX_LOAD_COLUMN_STORED;
    // The placement tolerance comes in at its initial value: covers follow.
    if (TvxDocumentMode == TVX_MODE_OPENING) m_bCoverUpdate = true;
  }
  if (version < BET_VERSION_CRACK_DATA) loadFlags |= 0x10;
  if (version > BET_VERSION_TOLERANCE && version < BET_VERSION_EXPOSURE) loadFlags |= TVX_LOAD_COLUMN_STORED;
  // A version newer than the application's own data version is refused even where the generic
  // material would accept it.
  if (version >= BET_VERSION_EXPOSURE && version > TvxDocumentApp().GetDataVersion()) return false;
  return loadable;
}

bool CBMatTvxRec::IsColumnStored(int column) {
  const int version = GetFileVersion();
  if (column == colTolerance && version <= BET_VERSION_TOLERANCE) return false;
  // A range test, so the column ids from colByExposure to colDesignLife must stay together with no
  // unrelated column between them.
  if (column >= colByExposure && column <= colDesignLife && version < BET_VERSION_EXPOSURE) return false;
  return CGenMatTvxRec::IsColumnStored(column);
}

bool CBMatTvxRec::IsListStored(CTvxRecordList* child) {
  if (child && child == m_pCrackData && GetFileVersion() < BET_VERSION_CRACK_DATA) return false;
  return CGenMatTvxRec::IsListStored(child);
}

// ---------------------------------------------------------------------------
// Material operations of the base law

int CBMatTvxRec::ValidateStrength() {
  if (m_rho < 2200.0f) {
    // The permitted strength falls with the square of the density. At 1760 the ratio is 0.8 and
    // the limit 94 * 0.64 = 60.2, so an fck of 65 returns the message. From 2200 up nothing is
    // checked.
    const float ratio = m_rho / 2200.0f;
    if (m_fck > 94.0f * ratio * ratio) return BET_MSG_LIGHTWEIGHT_STRENGTH;
  }
  return 0;
}

CTvxRecord* CBMatTvxRec::GetReinforcementData() {
  return m_pReinforcementData && m_pReinforcementData->GetCount() > 0 ? m_pReinforcementData->GetRecord(0) : nullptr;
}

CTvxRecord* CBMatTvxRec::GetCrackData() {
  return m_pCrackData && m_pCrackData->GetCount() > 0 ? m_pCrackData->GetRecord(0) : nullptr;
}

// The virtual entry point that OnFieldChanged calls; a derived material replaces the whole law by
// overriding it.
void CBMatTvxRec::ComputeDerivedValues(int force) { ComputeBaseLaw(force); }

void CBMatTvxRec::ComputeBaseLaw(int force) {
  const bool lightweight = m_rho < 2200.0f;
  // Both reduction factors reach 1 at 2200, so crossing the lightweight limit causes no noticeable
  // jump. At 1100 they are about 0.575 and 0.25.
  const float etaTensile = lightweight ? 0.15f + 0.00038636f * m_rho : 1.0f;
  const float etaModulus = lightweight ? (m_rho / 2200.0f) * (m_rho / 2200.0f) : 1.0f;
  float fck = 0, fckCube = 0, fcn = 0, first = 0, second = 0;
  // This flag decides which strength is the input: the cylinder strength when set, otherwise the
  // cube strength. The other one is derived.
  if (m_byExposure) {
    const float w = m_fck;
    fck = w;
    fckCube = CubeFromCylinder(w, lightweight);
    fcn = w < 20 ? (w - 12) * 0.85f + 10 : w < 46 ? (w - 20) * 0.7f + 16.8f : (w - 55) * 0.56f + 39.8f;
    // 51 is what the last line gives at w = 75, so lightweight concrete gains nothing above that
    // strength.
    if (lightweight) fcn = std::min(fcn, 51.0f);
    CylinderTensile(w, lightweight, first, second);
  } else {
    const float w = m_fckCube;
    fckCube = w;
    // A cube strength of 30 gives fck = 24 and, on the next line, fcn = 15 * 0.56 + 11.2 = 19.6.
    // The two pieces meet at 55, where both give 44.
    fck = w <= 55 ? 0.8f * w : w - 55 + 44;
    fcn = (w - 15) * 0.56f + 11.2f;
    CubeTensile(w, first, second);
  }
  first *= etaTensile;
  second *= etaTensile;
  // The powers need positive strengths. At the column minimum of 5, fcn is still 5.6 from a cube
  // and 4.05 from a cylinder. Normal concrete with fck 24 and fcn 19.6 gets about 24650 here and
  // 24420 for ecm.
  const float ec = 9500.0f * std::pow(fck, 0.3f) * etaModulus;
  const float ecm = 10000.0f * std::pow(fcn, 0.3f) * etaModulus;
  StoreFloat(ec, colEc);
  StoreFloat(ec, colModulus);
  StoreFloat(ecm, colEcm);
  // In per mille. With fcn 19.6 and ecm 24420, epsC0 is about -0.80, epsC2 is -1.98 and the
  // ultimate strain is 2.5 * -1.98 + 1.5 * 0.80 = -3.74.
  const float epsC0 = -1000.0f * fcn / ecm;
  const float epsC2 = -1.9f - 0.004f * fcn;
  StoreFloat(epsC0, colEpsC0);
  StoreFloat(epsC2, colEpsC2);
  StoreFloat(2.5f * epsC2 - 1.5f * epsC0, colEpsCu2);
  StoreFloat(first, colTensile1);
  StoreFloat(second, colTensile2);
  StoreFloat(fcn, colFcn);
  // Only the derived strength is written back; the one the user entered is left untouched.
  if (m_byExposure)
    StoreFloat(fckCube, colFckCube);
  else
    StoreFloat(fck, colFck);
  StoreFloat(kBaseEs, colEs);
  SetFloat(10.0f, kAfter, nullptr, colEpsUk);
  // The shifted strains follow the new column strains.
  if (m_base.applied >= 0.0f) ApplyCreep(m_base.applied, 0);
  UpdateSectionMaterialValues(force);
}

// cnom = cmin + Δcdev, cmin never below its 10 mm (the EN material's and the
// older rules' alike).
float CBMatTvxRec::GetNominalCover() { return BetLeastMinCover(BetCrackDataMinCover(GetCrackData())) + m_tolerance; }

// The bar diameter sets the minimum here: a 16 mm bar with a tolerance of 10 needs 26 mm.
float CBMatTvxRec::GetBondCover(float phi) { return phi + m_tolerance; }

float CBMatTvxRec::GetDesignYieldStrength() { return m_gammaS > 0.0f ? m_fyk / m_gammaS : 0.0f; }

// Paired bars need twice the diameter but at least 40 mm: 50 for a 25 mm bar, 40 for a 16 mm bar.
// Otherwise the distance is 25 mm whatever the diameter.
float CBMatTvxRec::GetMinClearBarDistance(float phi, int pairedBars) {
  return pairedBars ? std::max(2.0f * phi, 40.0f) : 25.0f;
}

// These limits come from m_base, which is zero until ApplyCreep has run; before that only the
// strain shift is returned.
float CBMatTvxRec::GetConcreteStrainLimit(int, int) { return m_base.epsCu + m_strainShift; }
float CBMatTvxRec::GetMeanStrainLimit(int, int) { return m_base.epsCu + m_base.epsC + m_strainShift; }
float CBMatTvxRec::GetSteelStrainLimit(int) { return m_epsUk / 1000.0f; }

void CBMatTvxRec::ApplyCreep(float phi, int) {
  m_base.applied = phi;
  // The creep strain at stress fcn, added to all three strains alike. With fcn 19.6, ec 24650 and
  // phi 2 it is -0.00159, which moves epsC0 from -0.00080 to -0.00239. The initial stiffness e0
  // therefore falls from about 24420 to 8190, and r moves closer to 1.
  const float epsCc = m_ec != 0.0f ? -(m_fcn / m_ec) * phi : 0.0f;
  m_base.epsC0 = m_epsC0 / 1000.0f + epsCc;
  m_base.epsC = m_epsC2 / 1000.0f + epsCc;
  m_base.epsCu = m_epsCu2 / 1000.0f + epsCc;
  m_base.e0 = m_base.epsC0 != 0.0f ? -m_fcn / m_base.epsC0 : 0.0f;
  m_base.r = m_base.epsC0 != 0.0f ? m_base.epsC / m_base.epsC0 : 0.0f;
}

float CBMatTvxRec::BaseStress(float eps) const {
  const float fcn = m_fcn;
  const float r = m_base.r;
  // Compression is negative, so "greater than" means less strained. The law is linear up to 0.6 of
  // epsC0, where the stress is -0.6 fcn.
  if (eps > 0.6f * m_base.epsC0) return m_base.e0 * eps;
  if (eps > m_base.epsC) {
    const float linear = m_base.e0 * eps;
    // The ratio runs from 0 at the end of the linear part to 1 at epsC, so the curve starts at
    // -0.6 fcn and ends at -fcn without a step. Rounding could make it slightly negative, and
    // std::pow would then return NaN, hence the clamp.
    const float ratio = (0.6f * fcn + linear) / (fcn * (0.6f - r));
    return linear + fcn * (r - 1.0f) * std::pow(std::max(ratio, 0.0f), (r - 0.6f) / (r - 1.0f));
  }
  return -fcn;
}

float CBMatTvxRec::ConcreteStress(float eps, float phi, int design, int incremental, float& creepStrain, float& stress,
                                  int& error, int, int) {
  const float gamma = design ? m_gammaC : 1.0f;
  error = 0;
  // The shifted strains are kept between calls and renewed only when the coefficient changes, so
  // loops under one phi do not repeat the work.
  if (phi != m_base.applied) ApplyCreep(phi, design);
  if (incremental) eps -= creepStrain;
  float sigma = 0.0f;
  if (eps <= 0.0f) {
    sigma = BaseStress(eps);
    // Past the ultimate strain the plateau stress is still returned and only the error is set; the
    // 1e-7 margin absorbs rounding at the limit itself.
    if (eps <= m_base.epsC && eps <= m_base.epsCu - 1e-7f) error = BET_MSG_CONCRETE_STRAIN;
  }
  const float result = gamma != 0.0f ? sigma / gamma : 0.0f;
  // An incremental call returns here and leaves creepStrain and stress as they were, so the
  // reference state survives repeated trials.
  if (incremental) return result - stress;
  stress = result;
  // Creep follows from the stress before the partial factor is divided out, so design and
  // characteristic calls at the same strain store the same creep strain.
  creepStrain = m_ec != 0.0f ? phi * sigma / m_ec : 0.0f;
  return result;
}

// Takes no creep coefficient and works with the strains shifted last, so ConcreteStress or
// ApplyCreep must have been called with the intended phi beforehand.
float CBMatTvxRec::ConcreteTangentModulus(float eps, int design, int incremental, float reference, int& error, int) {
  const float gamma = design ? m_gammaC : 1.0f;
  error = 0;
  if (incremental) eps -= reference;
  if (eps > 0.0f || gamma == 0.0f) return 0.0f;
  if (eps > 0.6f * m_base.epsC0) return m_base.e0 / gamma;
  if (eps > m_base.epsC) {
    const float r = m_base.r;
    // The derivative of the curved part of BaseStress: its exponent less one is 0.4 / (r - 1). The
    // slope equals e0 where the linear part ends and falls to zero at epsC.
    const float h = std::pow(std::max((0.6f - eps / m_base.epsC0) / (0.6f - r), 0.0f), 0.4f / (r - 1.0f));
    return -(m_fcn / (gamma * m_base.epsC0)) * (1.0f - h);
  }
  if (eps <= m_base.epsCu - 1e-7f) error = BET_MSG_CONCRETE_STRAIN;
  return 0.0f;
}

float CBMatTvxRec::SteelStress(float eps, int design, int& error) {
  const float gamma = design ? m_gammaS : 1.0f;
  error = 0;
  const float epsY = m_es != 0.0f ? m_fyk / m_es : 0.0f;
  // Yielding is judged on the strain fyk / Es, 0.0025 for 500 and 200000, and both branches are
  // divided by the same factor, so they meet there. A design strain of 0.001 gives 200 / 1.15 =
  // 173.9; copysign keeps compression negative.
  float sigma = std::fabs(eps) <= epsY ? m_es * eps / gamma : std::copysign(m_fyk / gamma, eps);
  if (std::fabs(eps) > m_epsUk / 1000.0f + 1e-7f) error = BET_MSG_STEEL_STRAIN;
  return sigma;
}

float CBMatTvxRec::SteelTangentModulus(float eps, int design, int& error) {
  const float gamma = design ? m_gammaS : 1.0f;
  error = 0;
  const float epsY = m_es != 0.0f ? m_fyk / m_es : 0.0f;
  // Unlike SteelStress, which still returns the yield stress beyond the limit strain, the tangent
  // drops to zero together with the error.
  if (std::fabs(eps) > m_epsUk / 1000.0f + 1e-7f) {
    error = BET_MSG_STEEL_STRAIN;
    return 0.0f;
  }
  return std::fabs(eps) <= epsY ? m_es / gamma : 0.0f;
}

int CBMatTvxRec::UpdateSectionMaterialValues(int force) {
  int result = 1;
  for (CTvxRecord* geometry : GetGeometries()) {
    CBMatSniRec* values = BetFindMaterialValues(geometry, this);
    // A geometry without a values record counts as 0, and the loop goes on so that the remaining
    // geometries are still computed.
    result = values ? values->Compute(force) : 0;
  }
  return result;
}

CTvxRecord* CBMatTvxRec::CreateReinforcementDataRecord() { return new CKGenArmTvxRec; }

void CBMatTvxRec::ComputeReinforcementCovers(CTvxRecord* data) {
  // Data of another class is passed over silently; a material whose factory makes such records has
  // to override this method as well.
  if (auto* general = DynamicDowncast<CKGenArmTvxRec>(data)) general->ComputeCovers(this);
}

void CBMatTvxRec::UpdateReinforcementCovers() {
  if (CTvxRecord* data = GetReinforcementData()) ComputeReinforcementCovers(data);
}

int CBMatTvxRec::GetLongTermLoadShare(float& share, float& factor) {
  share = m_longTermShare;
  factor = m_longTermFactor;
  return 1;
}

bool CBMatTvxRec::AllowsCompressionReinforcement() {
  CTvxRecord* data = GetReinforcementData();
  return data && data->GetInt(kReinforcementCompressionColumn) != 0;
}

int CBMatTvxRec::UpdateCrackData() {
  auto* crack = DynamicDowncast<CRissdataTvxRec>(GetCrackData());
  if (!crack) return 0;
  // An answer of 0 can mean either that there is no crack data or that SetByExposureClass returned
  // false.
  return crack->SetByExposureClass(m_byExposure, m_environment, m_exposure, m_corrosionSensitive, m_designLife) ? 1 : 0;
}

void CBMatTvxRec::UpdateLongTermFactor() {
  // A share of 0.5 gives 0.7 and a share of 1 gives 1. Below about 0.17 the floor of 0.5 applies,
  // which is also the column's minimum.
  SetFloat(std::max(0.4f + 0.6f * m_longTermShare, 0.5f), kAfter, nullptr, colLongTermFactor);
}

int CBMatTvxRec::GetCrackParameters(float& wk, float& cover, float& factor, float& bond) {
  wk = cover = factor = 0.0f;
  if (auto* crack = DynamicDowncast<CRissdataTvxRec>(GetCrackData())) crack->GetValues(wk, cover, factor);
  // The tolerance is added even when no crack data was found, so the cover is then the tolerance
  // alone, with a crack width and factor of 0.
  cover += m_tolerance;
  switch (m_bondClass) {
    case 0: bond = 0.75f; break;
    case 1:
    case 3: bond = 1.15f; break;
    case 2: bond = 1.5f; break;
    default: bond = 0.0f; break;
  }
  return 1;
}

float CBMatTvxRec::GetBondFactor() {
  // A different scale from the bond value in GetCrackParameters: class 0 gives 1.4 here and 0.75
  // there, so the two cannot be exchanged. An unknown class gives 0 in both.
  switch (m_bondClass) {
    case 0: return 1.4f;
    case 1: return 1.2f;
    case 2: return 0.9f;
    case 3: return 0.5f;
    default: return 0.0f;
  }
}

// With covers of 35 and bars of 16 at both faces the sum is 35 + 8 + 35 + 8 = 86, the part of the
// section height that does not separate the two bar layers.
float CBMatTvxRec::GetFaceCentreDistanceSum() {
  CTvxRecord* data = GetReinforcementData();
  if (!data) return 0.0f;
  // Bottom cover + half the bottom bar, top cover + half the top bar.
  return data->GetFloat(3) + data->GetFloat(0) / 2.0f + data->GetFloat(4) + data->GetFloat(1) / 2.0f;
}

// Uses the design yield strain: 2 * 500 / (1.15 * 200000) is about 0.00435. A zero factor or
// modulus gives 0 and avoids the division.
float CBMatTvxRec::GetTwiceYieldStrain() {
  const float denominator = m_gammaS * m_es;
  return denominator != 0.0f ? 2.0f * m_fyk / denominator : 0.0f;
}
