/*
 * Models a wall on a slab as toe, heel and stem members and turns entered loads, self weight and
 * earth pressure into load cases for the soil checks. ValidateInput fills in defaults,
 * BuildStructuralModel makes the members, MakeSelfWeightCases builds the fixed cases and
 * TransferLoadCases sums them. Then, per combination, loads go into a stability record while
 * m_terrainLoad gathers the factored terrain load. CalcAtRestPressure builds the terrain load's
 * earth pressure from that total, so it needs the loads added first, and CalcSoilAction checks the
 * soil. ResetCombinationRecord clears the shared terrain loads before the next combination.
 */
#include "programs/footings/model/wall_problem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/concrete/section.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/input_names.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "engine/concrete/reinforcement_data.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/single_loads.h"
#include "engine/geotechnics/bearing_capacity.h"
#include "engine/geotechnics/ground_pressure.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/input_name_ids.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"

TVX_IMPLEMENT_SERIAL(CLastStotteRec, CLastGeoRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBerLastStotteRec, CLastStotteRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStotStabilGeoList, CStabilGeoList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStotGrunnbrGeoList, CStabilGeoList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStotKapasGeoList, CKapasGeoList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGStotteProblem, CRarovaProblem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CGStotteProblemInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNCREATE(CLastStotteInfo, CLastGeoInfo)

namespace {
// The geometry and load case forms name each field by its symbol.
using W = CGStotteProblem;
const TvxInputNames kGeometryNames(RUNTIME_CLASS(CGStotteProblem), IDS_GEO_FORM_GEOMETRY,
                                   {{W::colHeight, IDS_GEO_LABEL_H},
                                    {W::colTerrainFront, IDS_GEO_LABEL_D},
                                    {W::colWater, IDS_GEO_LABEL_HW},
                                    {W::colWidth, IDS_GEO_LABEL_B},
                                    {W::colToe, IDS_GEO_LABEL_SMALL_B},
                                    {W::colFootThickness, IDS_GEO_LABEL_C},
                                    {W::colTopThickness, IDS_GEO_LABEL_CT},
                                    {W::colSlabThickness, IDS_GEO_LABEL_T},
                                    {W::colSlope, IDS_GEO_LABEL_TAN_BETA}});
const TvxInputNames kLoadCaseNames(RUNTIME_CLASS(CLastStotteRec), IDS_GEO_FORM_LOAD_CASES,
                                   {{CLastGeoRec::colVertical, IDS_GEO_LABEL_N},
                                    {CLastGeoRec::colMoment, IDS_GEO_LABEL_M},
                                    {CLastGeoRec::colHorizontal, IDS_GEO_LABEL_H},
                                    {CLastStotteRec::colTerrain, IDS_GEO_LABEL_P}});
}  // namespace

namespace {
// The lengths carry a user maximum but no program maximum; the slope uses kAllLimits and has both.
constexpr WORD kLimits = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
constexpr WORD kAllLimits = kLimits | TVX_CF_PROGRAM_MAX;
// The wall's own lists in the order of the document file.
constexpr int kListIds[6] = {WALL_LIST_SLAB_BOTTOM_BARS, WALL_LIST_SLAB_TOP_BARS, WALL_LIST_BACK_BARS,
                             WALL_LIST_FRONT_BARS,       WALL_LIST_BACKFILL,      GEO_LIST_SUBSOIL};
// These index kListIds and m_pLists alike. Reordering kListIds means changing them and the literal
// slots 0 and 2 in CanCheckReinforcement as well.
constexpr int kBackfillSlot = 4;
constexpr int kSubsoilSlot = 5;
constexpr float kLimitUser = 100000.0f;
constexpr float kNoWater = -10000.0f;

// Stability combinations carry active pressure plus a correction towards at rest; pressure
// combinations carry at-rest pressure and the ground pressure under the slab. A type in neither
// family gets the footing and soil weight rows only.
bool IsStabilityType(int type) { return type == GEO_COMBINATION_EQU || type == GEO_COMBINATION_GEO; }
bool IsPressureType(int type) { return type >= 0 && type <= 3; }

// Clears a case's single loads before it is built again, so that a second build does not add to
// the first. A null case, or one without a load list, is left alone.
void Empty(CLastGeoRec* loadCase) {
  if (CTvxRecordList* loads = loadCase ? loadCase->GetLoads() : nullptr) loads->RemoveAll(0, nullptr);
}
}  // namespace

// ---------------------------------------------------------------------------
// The load case

void CLastStotteRec::DescribeColumns(CTvxDataExchange& dx) {
  CLastGeoRec::DescribeColumns(dx);
  const TvxColumnOptions<float> force{
      .flags = TVX_CF_USER_MIN | TVX_CF_USER_MAX, .format = "%.0f", .userMin = -kLimitUser, .userMax = kLimitUser};
  // Entered and shown positive when it overturns the wall (towards the front, -x).
  TvxColumnOptions<float> negated = force;
  negated.flags |= TVX_CF_NEGATED;
  RedefineFloatCol(dx, colHorizontal, negated);
  AddFloatCol(dx, &m_terrain, colTerrain, force);
}

// Puts the entered forces on the stem at `height`, which the caller gives as the wall's full
// height. The vertical force changes sign because it is entered positive downwards, while global Y
// points up. The sums are taken last, when all three loads are in place.
bool CLastStotteRec::TransferToWallTop(CStavTvxElem* stem, CKnuteTvxElem* front, CKnuteTvxElem* rear, float height) {
  Empty(this);
  AddSingleLoad(FOOTING_LOAD_POINT, stem, FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, height, 0, -m_vertical, 0);
  AddSingleLoad(FOOTING_LOAD_POINT, stem, FOOTING_DIR_X, FOOTING_SYSTEM_GLOBAL, height, 0, m_horizontal, 0);
  AddSingleLoad(FOOTING_LOAD_MOMENT, stem, FOOTING_DIR_Z, FOOTING_SYSTEM_GLOBAL, height, 0, m_moment, 0);
  // The columns stay as entered (the terrain load enters each combination by itself).
  return SumSingleLoads(front, rear, true, false);
}

int CStotGrunnbrGeoList::GetViewCalcState(CObject* view) {
  CTvxDocument* doc = GetDocument();
  if (GetCount() > 0 && doc && (doc->GetCalcState() & FOOTING_STATE_BEARING) != 0) return 1;
  return CStabilGeoList::GetViewCalcState(view);
}

// ---------------------------------------------------------------------------
// Columns and lists

void CGStotteProblem::DescribeColumns(CTvxDataExchange& dx) {
  CRarovaProblem::DescribeColumns(dx);
  // `lo` goes with the program minimum flag in kLimits. The water level passes its own flags
  // without that one, so its `lo` of 0 is not a limit in force and levels down to kNoWater can be
  // entered.
  auto length = [&](float* v, int col, float initial, float lo, float userLo, float hi, WORD flags = kLimits) {
    AddFloatCol(dx, v, col,
                {.flags = flags, .format = "%.0f", .initial = initial, .min = lo, .userMin = userLo, .userMax = hi});
  };
  length(&m_height, colHeight, 2000, 0, 0, 10000);
  length(&m_terrainFront, colTerrainFront, 500, 0, 0, 10000);
  // A level of 0 is water at the base: a new wall starts with the water as
  // deep as the form goes, below any effective width, so that it has none
  // until the user gives it some.
  length(&m_water, colWater, kNoWater, 0, kNoWater, 10000, TVX_CF_DEFAULT | TVX_CF_USER_MIN | TVX_CF_USER_MAX);
  length(&m_width, colWidth, 1000, 60, 60, 10000);
  length(&m_toe, colToe, 300, 0, 0, 10000);
  length(&m_footThickness, colFootThickness, 300, 60, 60, 1000);
  length(&m_topThickness, colTopThickness, 300, 60, 60, 1000);
  length(&m_slabThickness, colSlabThickness, 500, 60, 60, 1000);
  AddFloatCol(dx, &m_slope, colSlope,
              {.flags = kAllLimits, .format = "%.2f", .initial = 0, .min = 0, .max = 2, .userMin = 0, .userMax = 2});
}

void CGStotteProblem::CreateChildLists() {
  CRarovaProblem::CreateChildLists();
  for (int i = 0; i < 6; ++i) m_pLists[i] = CreateModelList(this, kListIds[i]);
}

CTvxRecordList* CGStotteProblem::CreateModelResultList(int listId) {
  switch (listId) {
    case GEO_LIST_SOIL_PRESSURE:
    case GEO_LIST_STABILITY: return new CStotStabilGeoList;
    case GEO_LIST_BEARING: return new CStotGrunnbrGeoList;
    case GEO_LIST_CAPACITY: return new CStotKapasGeoList;
    default: return nullptr;
  }
}

// Lists are matched by pointer, so a null list goes to the base at once: it would otherwise match
// any list that has not been created yet. The bar lists are not named here and fall through to the
// base.
CTvxRecord* CGStotteProblem::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (!list) return CRarovaProblem::CreateRecord(list, key, column);
  if (list == GetList(TEK_LIST_MEMBERS)) return new CBDekStav;
  if (list == GetList(TEK_LIST_NODES)) return new CKnuteOpplGeoElem;
  if (list == GetList(TEK_LIST_LOAD_CASES)) return new CLastStotteRec;
  if (list == GetList(GEO_LIST_CALCULATED_CASES)) return new CBerLastStotteRec;
  if (list == m_pLists[kBackfillSlot]) return CreateBackfill(key);
  if (list == m_pLists[kSubsoilSlot]) return CreateSubsoil(key);
  return CRarovaProblem::CreateRecord(list, key, column);
}

// Returns the address of the slot, not the list, so that the caller can also fill or replace the
// pointer. GetListId is the reverse lookup, and both go to the base for lists the wall does not
// own.
CTvxRecordList** CGStotteProblem::GetListSlot(int listId) {
  for (int i = 0; i < 6; ++i)
    if (kListIds[i] == listId) return &m_pLists[i];
  return CRarovaProblem::GetListSlot(listId);
}

// The test on `child` keeps a null pointer from matching an empty slot and getting that slot's id.
int CGStotteProblem::GetListId(CTvxRecordList* child) {
  for (int i = 0; i < 6; ++i)
    if (child && child == m_pLists[i]) return kListIds[i];
  return CRarovaProblem::GetListId(child);
}

void CGStotteProblem::OnUpdate(bool restoring) {
  const bool isNew = !restoring && !IsBeingReplaced();
  // Set before the base's OnUpdate, so that the base already finds a wall when it runs.
  if (isNew) m_model = FOOTING_MODEL_WALL;
  CRarovaProblem::OnUpdate(restoring);
  // A new wall has sand behind and under it.
  if (!isNew) return;
  // A list that already has a row keeps it. The new soil record is handed the problem's soil
  // factors directly after it is appended.
  for (int slot : {kBackfillSlot, kSubsoilSlot}) {
    CTvxRecordList* list = m_pLists[slot];
    if (!list || list->GetCount() > 0) continue;
    list->Append(nullptr, SOIL_SAND_JANBU, nullptr);
    if (auto* soil = DynamicDowncast<CGJordMatRec>(list->GetRecord(0))) soil->SetFactorRecord(GetSoilFactors());
  }
}

// Only the first row of the list counts. The result is null when the list is missing, empty or
// holds another record type, so callers must test it; GetBackfill works the same way.
CGJordUnderRec* CGStotteProblem::GetSubsoil() {
  CTvxRecordList* l = m_pLists[kSubsoilSlot];
  return l && l->GetCount() > 0 ? DynamicDowncast<CGJordUnderRec>(l->GetRecord(0)) : nullptr;
}

CGJordBakRec* CGStotteProblem::GetBackfill() {
  CTvxRecordList* l = m_pLists[kBackfillSlot];
  return l && l->GetCount() > 0 ? DynamicDowncast<CGJordBakRec>(l->GetRecord(0)) : nullptr;
}

// A snapshot by value, to be taken again after an input changes. Members 0, 1 and 2 are the toe,
// heel and stem throughout this code, node 1 is the front and node 2 the rear; they come from
// BuildStructuralModel, which must have run before the pointers are used.
WallGeometry CGStotteProblem::Geometry() {
  WallGeometry w{.H = m_height,
                 .D = m_terrainFront,
                 .hw = m_water,
                 .B = m_width,
                 .b = m_toe,
                 .c = m_footThickness,
                 .t = m_slabThickness,
                 .tanBeta = m_slope};
  w.toe = GetMember(0);
  w.heel = GetMember(1);
  w.stem = GetMember(2);
  w.front = GetNode(1);
  return w;
}

// What is left of the width behind the stem may be 0 but not negative: width 1000, toe 300 and
// stem 300 leave 400, while a toe of 800 leaves -100 and fails. A slab as thick as the wall is
// high passes here; ValidateInput refuses it with a message of its own.
bool CGStotteProblem::IsGeometryValid() const {
  return m_toe >= 0 && m_width - m_toe - m_footThickness >= 0 && m_slabThickness <= m_height;
}

// Adds the index to the first string id, so the three part names must have consecutive ids. Any
// other index gives an empty string.
std::string CGStotteProblem::GetPartName(int index) {
  return index >= 0 && index <= 2 ? TvxLoadString(IDS_WALL_PART_FIRST + index) : std::string();
}

// True on rock only. Without a subsoil record the answer is false, so the bearing check is not
// skipped.
bool CGStotteProblem::IsBearingSkipped() {
  CGJordUnderRec* soil = GetSubsoil();
  return soil && soil->GetKind() == SOIL_ROCK;
}

// Needs bars in slot 0 (slab bottom) and slot 2 (back of the stem). The slab top and front bars
// may be missing.
bool CGStotteProblem::CanCheckReinforcement() {
  CTvxRecordList* slab = m_pLists[0];
  CTvxRecordList* back = m_pLists[2];
  return slab && back && slab->GetCount() > 0 && back->GetCount() > 0;
}

// The subsoil's message goes before the backfill's, which is asked for only when the subsoil has
// none. `error` is optional and comes back false, whatever the message.
UINT CGStotteProblem::GetSoilMessage(bool* error) {
  if (error) *error = false;
  CGJordUnderRec* under = GetSubsoil();
  UINT message = under ? under->GetSoilMessage() : 0;
  if (message == 0)
    if (CGJordBakRec* back = GetBackfill()) message = back->GetSoilMessage();
  // The advice on annex D is not the wall's.
  return message == IDS_SOIL_ANNEX_D_ADVICE ? 0 : message;
}

// Checks the input and also completes it. The two geometry failures return before anything is
// changed. A failed load check does not stop the function: the reinforcement choice is still
// copied and missing combinations still made, and the failure is returned at the end.
bool CGStotteProblem::ValidateInput() {
  if (!IsGeometryValid()) {
    AfxMessageBox(IDS_WALL_OUTSIDE_SLAB, MB_OK | MB_ICONERROR);
    return false;
  }
  // A slab as thick as the wall is high leaves no stem to design or load.
  if (m_slabThickness >= m_height) {
    AfxMessageBox(IDS_WALL_NO_STEM, MB_OK | MB_ICONERROR);
    return false;
  }
  const bool ok = CheckLoadInput(true);
  // On rock no bearing (GEO) combination is computed, nor its sliding: a
  // user's combination of that type would go without a word.
  if (ok && IsBearingSkipped() && HasCombinationOfType(GEO_COMBINATION_GEO))
    if (CRarovaBerRec* options = GetCalcOptions(); options && options->GetBearing())
      AfxMessageBox(IDS_WALL_ROCK_NO_BEARING, MB_OK | MB_ICONEXCLAMATION);
  // The wall's general reinforcement follows the slab's choice of compression bars.
  CTvxRecord* slab = GetGenArmRecord(WALL_LIST_SLAB_BOTTOM_BARS);
  CTvxRecord* stem = GetGenArmRecord(WALL_LIST_BACK_BARS);
  if (slab && stem && slab != stem)
    stem->StoreInt(slab->GetInt(CKGenArmTvxRec::colCompressionBars), CKGenArmTvxRec::colCompressionBars);
  // Runs only when the user has no combinations at all. On rock the pair is EQU and STR, on other
  // soil GEO and STR, since GEO is not computed on rock.
  if (GetCombinationCount() == 0)
    if (CTvxRecordList* list = GetList(TEK_LIST_COMBINATIONS))
      for (int type : {IsBearingSkipped() ? GEO_COMBINATION_EQU : GEO_COMBINATION_GEO, GEO_COMBINATION_STR})
        if (CTvxRecord* c = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr))) {
          c->StoreInt(type, CKombTvxRec::colType);
          // Named by their type, so that the result tables say which is which.
          c->StoreString(TvxLoadString(IDS_GEO_COMBINATION_TYPE_FIRST + type), CKombTvxRec::colName);
        }
  return ok;
}

// ---------------------------------------------------------------------------
// The structural model and the self weight

bool CGStotteProblem::BuildStructuralModel() {
  // Nodes and members must exist before they are placed, and a failure in any step stops the rest.
  // The stem stands on its centre line: a toe of 300 and a stem of 300 put it 450 from the front
  // edge.
  if (!CRarovaProblem::BuildStructuralModel() || !CreateNodes(4) || !CreateMembers(3)) return false;
  return PlaceWallOnFooting(*this, m_toe + m_footThickness / 2, m_width, m_height, m_footThickness / 2,
                            m_slabThickness);
}

// The stem's load starts at the top of the slab, so that concrete within the slab is counted once,
// with the toe and heel. With height 2000 and slab 500 it covers 1500, and it tapers from the foot
// thickness to the top thickness. Returns 0 only for a null case.
int CGStotteProblem::AddFootingSelfWeight(CLastGeoRec* loadCase) {
  if (!loadCase) return 0;
  Empty(loadCase);
  const double g = FootingConcreteWeight(*this);
  loadCase->AddSingleLoad(FOOTING_LOAD_TRAPEZOID, GetMember(2), FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, m_slabThickness,
                          m_height - m_slabThickness, static_cast<float>(-m_footThickness * g),
                          static_cast<float>(-m_topThickness * g));
  for (int i : {0, 1})
    loadCase->AddSingleLoad(FOOTING_LOAD_UNIFORM, GetMember(i), FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, 0, 0,
                            static_cast<float>(-m_slabThickness * g), 0);
  return 1;
}

// ---------------------------------------------------------------------------
// The calculated cases

bool CGStotteProblem::MakeSelfWeightCases() {
  // The order matters: the soil weight is worked out with the active case as an argument, so the
  // active pressure is built first. Each `ok &&` skips the later builds once one has failed. Soil
  // errors are gathered and reported together at the end; they do not by themselves make the
  // result false.
  CGJordBakRec* backfill = GetBackfill();
  if (!backfill) return false;
  const WallGeometry w = Geometry();
  int errors = 0;
  CLastGeoRec* footing = FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, false);
  bool ok = AddFootingSelfWeight(footing) != 0;
  CLastGeoRec* active = FindCalculatedCase(CALC_CASE_ACTIVE_WALL, false);
  ok = ok && backfill->AddActivePressure(active, w, false, errors);
  CLastGeoRec* soil = FindCalculatedCase(CALC_CASE_SOIL_WEIGHT, false);
  ok = ok && backfill->AddSoilWeight(soil, active, w, false);
  CLastGeoRec* atRest = FindCalculatedCase(CALC_CASE_AT_REST_WALL, false);
  ok = ok && backfill->AddAtRestPressure(atRest, w, false);
  CLastGeoRec* corrected = FindCalculatedCase(CALC_CASE_CORRECTED, false);
  if (ok && corrected) {
    // At rest minus active: the loads of the active and soil cases negated, then the at-rest ones.
    ok = backfill->AddActivePressure(corrected, w, true, errors) &&
         backfill->AddSoilWeight(corrected, active, w, true) && backfill->AddAtRestPressure(corrected, w, true);
  }
  if (errors) WarnSoilOnce(this, errors & 0x7F, true);
  return ok && corrected;
}

// All cases are summed about the same two nodes, front and rear, so that their moments can be
// added in one record. The calculated cases are only looked up here, and a missing one fails the
// transfer, so MakeSelfWeightCases has to come first.
bool CGStotteProblem::TransferLoadCases() {
  CStavTvxElem* stem = GetMember(2);
  CKnuteTvxElem* front = GetNode(1);
  CKnuteTvxElem* rear = GetNode(2);
  for (CLastStotteRec* c : TvxRecordsOf<CLastStotteRec>(GetLoadCaseList()))
    if (!c->TransferToWallTop(stem, front, rear, m_height)) return false;
  for (int kind : {CALC_CASE_FOOTING_WEIGHT, CALC_CASE_ACTIVE_WALL, CALC_CASE_SOIL_WEIGHT, CALC_CASE_AT_REST_WALL,
                   CALC_CASE_CORRECTED}) {
    CLastGeoRec* c = FindCalculatedCase(kind, true);
    if (!c || !c->SumSingleLoads(front, rear, true, true)) return false;
  }
  return true;
}

// One case serves as the mark of each family: the active one for stability, the at-rest one for
// ground pressure. If the other family's mark is found, the lists are cleared before the new cases
// are requested, since clearing afterwards would remove them too. A type in neither family leaves
// the combination as it is.
void CGStotteProblem::PrepareGroundPressureCase(CKombGeoRec* combination, int type) {
  if (!combination) return;
  // A combination that changed between the two families loses the other family's cases.
  auto has = [&](int kind) { return FindCombinationCase(kind, combination, true) != nullptr; };
  if (IsPressureType(type)) {
    if (has(CALC_CASE_ACTIVE_COMBINATION)) combination->ClearCalculatedLists();
    // Called for its effect: with false as the last argument the case is made if it is not there,
    // while true, as in `has`, only looks it up.
    FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, false);
    FindCombinationCase(CALC_CASE_AT_REST_COMBINATION, combination, false);
  } else if (IsStabilityType(type)) {
    if (has(CALC_CASE_AT_REST_COMBINATION)) combination->ClearCalculatedLists();
    FindCombinationCase(CALC_CASE_ACTIVE_COMBINATION, combination, false);
    FindCombinationCase(CALC_CASE_CORRECTED_COMBINATION, combination, false);
  }
}

bool CGStotteProblem::AddCombinationLoads(CKombGeoRec* combination, int type) {
  if (!combination) return false;
  // Without a run record both factors stay 1 and the rows enter unfactored.
  float gammaMax = 1, gammaMin = 1;
  if (CTekKjoringRec* run = TekGetRunRecord(this)) run->GetPartialFactors(type, 1, 0, gammaMax, gammaMin);
  auto add = [&](CLastGeoRec* c, float max, float min) {
    if (c) combination->AddCalculatedRow(c, max, min, 1.0f);
  };
  add(FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, true), gammaMax, gammaMin);
  add(FindCalculatedCase(CALC_CASE_SOIL_WEIGHT, true), gammaMax, gammaMin);
  // A row the calculation owns takes the factors it must have, also where a
  // stored combination brought it with others.
  auto set = [&](CLastGeoRec* c, float max, float min) {
    if (!c) return;
    float oldMax = 0, oldMin = 0, psi = 1;
    if (combination->GetCalculatedRowFactors(c, oldMax, oldMin, psi))
      combination->SetCalculatedRowFactors(c, max, min, 1.0f);
    else
      add(c, max, min);
  };
  if (IsStabilityType(type)) {
    // The wall's own active pressure comes from unfactored soil weight, so unlike the terrain
    // load's pressure below it takes the partial factors here.
    add(FindCalculatedCase(CALC_CASE_ACTIVE_WALL, true), gammaMax, gammaMin);
    // The terrain load's pressure is made from the user's rows' terrain
    // loads, each with its row's factor: it is factored already.
    set(FindCombinationCase(CALC_CASE_ACTIVE_COMBINATION, combination, true), 1, 1);
    // The corrections start unused; the governing variant writes its fraction.
    set(FindCombinationCase(CALC_CASE_CORRECTED_COMBINATION, combination, true), 0, 0);
    set(FindCalculatedCase(CALC_CASE_CORRECTED, true), 0, 0);
  } else if (IsPressureType(type)) {
    add(FindCalculatedCase(CALC_CASE_AT_REST_WALL, true), gammaMax, gammaMin);
    // The ground pressure balances loads that are already factored, and the at-rest terrain case
    // is built from m_terrainLoad, which is factored too. A terrain load of 10 with a row factor
    // of 1.5 gives 15 there, and any factor but 1 would count twice.
    add(FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true), 1, 1);
    add(FindCombinationCase(CALC_CASE_AT_REST_COMBINATION, combination, true), 1, 1);
  }
  return true;
}

// The terrain load is a running sum, so it must go back to 0 together with the record. NaN means
// that no variant has governed yet, which KeepGoverningCases tests for. Both are reset even if the
// record turns out to be of another type.
int CGStotteProblem::ResetCombinationRecord(CTvxRecord* record) {
  m_terrainLoad = 0;
  m_governingTerrainLoad = std::numeric_limits<double>::quiet_NaN();
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  return r && r->Reset() ? 1 : 0;
}

// Adds one case to the record and, for a wall load case, its terrain load to m_terrainLoad. A
// negative factor takes the same case out again: 1.5 times 10 adds 15, and -1.5 brings the sum
// back to 0. Every addition meant to be temporary needs its counterpart with the same factor.
bool CGStotteProblem::AddLoadToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* record) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  if (!r || !loadCase) return false;
  if (auto* c = DynamicDowncast<CLastStotteRec>(loadCase)) m_terrainLoad += factor * c->m_terrain;
  const CLastGeoRec::Sums s = loadCase->GetSingleLoadSums();
  return r->AddLoads(s.momentPlusA, s.momentMinusA, s.momentMinusB, s.momentPlusB, s.vertical, s.horizontal, factor);
}

bool CGStotteProblem::AddCalculatedLoad(int textId, double factor, CTvxRecord* record, int) {
  // The nullptr selects the overload that takes a combination. A plain 0 would match the int
  // parameter and make this function call itself without end.
  return AddCalculatedLoad(textId, factor, record, nullptr);
}

// With a combination the case is looked up among that combination's cases, without one among the
// problem's own. Unlike AddLoadToCombinationRecord it passes on neither the horizontal force nor
// the moments about B, and it leaves m_terrainLoad alone.
bool CGStotteProblem::AddCalculatedLoad(int textId, double factor, CTvxRecord* record, CKombGeoRec* combination) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  CLastGeoRec* c = combination ? FindCombinationCase(textId, combination, true) : FindCalculatedCase(textId, true);
  if (!r || !c) return false;
  const CLastGeoRec::Sums s = c->GetSingleLoadSums();
  return r->AddCorrectionLoads(s.momentPlusA, s.momentMinusA, s.vertical, factor);
}

bool CGStotteProblem::BuildAtRestTerrainCase(CKombGeoRec* combination, double terrain) {
  CGJordBakRec* backfill = GetBackfill();
  auto* c = DynamicDowncast<CLastStotteRec>(FindCombinationCase(CALC_CASE_AT_REST_COMBINATION, combination, true));
  if (!backfill || !c) return false;
  Empty(c);
  c->m_terrain = static_cast<float>(terrain);
  bool ok = backfill->AddTerrainLoadAtRest(c, terrain, Geometry(), false) &&
            c->SumSingleLoads(GetNode(1), GetNode(2), true, true);
  // Back to 0, so that adding this case to a record through AddLoadToCombinationRecord would not
  // raise m_terrainLoad by the same load again.
  c->m_terrain = 0;
  // The members' statics carry the case into the concrete design.
  ok = ok && c->ComputeFixedEndActions() != 0;
  ok = ok && c->ComputeSectionActions() != 0;
  ok = ok && c->ComputeSupportFaceActions() != 0;
  return ok;
}

// The larger partial factor for the combination's type, or 1 when there is no run record or no
// combination. The active and the corrected terrain cases must use the same one, since the second
// takes away what the first put in.
double CGStotteProblem::SoilPressureFactor(CKombGeoRec* combination) {
  float gammaMax = 1, gammaMin = 1;
  if (CTekKjoringRec* run = TekGetRunRecord(this); run && combination)
    run->GetPartialFactors(combination->GetType(), 1, 0, gammaMax, gammaMin);
  return gammaMax;
}

// Gives no warning itself: the errors go back to the caller, which decides whether to show them.
// Any error makes the build fail, and the case is then not summed.
bool CGStotteProblem::BuildActiveTerrainCase(CKombGeoRec* combination, double terrain, int& errors) {
  CGJordBakRec* backfill = GetBackfill();
  CLastGeoRec* active = FindCombinationCase(CALC_CASE_ACTIVE_COMBINATION, combination, true);
  if (!backfill || !active) return false;
  const WallGeometry w = Geometry();
  const bool ok = backfill->AddCombinationPressure(active, terrain, w.VirtualHeight(), w, false, errors,
                                                   SoilPressureFactor(combination));
  return ok && errors == 0 && active->SumSingleLoads(GetNode(1), GetNode(2), true, true);
}

// Section values for a resultant of size 1 at the eccentricity e. A negative e is refused, because
// CalcGroundPressure loads the wall in another way when the resultant lies behind the centre. The
// combination's ground pressure case is used as the work space, so its former loads are lost;
// `values` is written only on success.
bool CGStotteProblem::UnitPressureSections(CKombGeoRec* combination, double e, std::vector<double>& values) {
  CLastGeoRec* pressureCase = FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true);
  CStavTvxElem* toe = GetMember(0);
  CStavTvxElem* heel = GetMember(1);
  if (!pressureCase || !toe || !heel || e < 0) return false;
  Empty(pressureCase);
  // The variant's own road builds the case again before it is used.
  const GroundPressure p = SplitGroundPressure(toe->GetLength(), heel->GetLength(), e, -1.0);
  if (p.Failed()) return false;
  AddGroundPressureLoads(pressureCase, p, toe, heel);
  if (pressureCase->ComputeFixedEndActions() == 0 || pressureCase->ComputeSectionActions() == 0) return false;
  values = SearchedSectionValues(pressureCase);
  return true;
}

// Builds the earth pressure that belongs to the current m_terrainLoad, so the combination's loads
// must all have been added before. Pressure types get the at-rest case; stability types get the
// active case and then its correction; other types need nothing and succeed.
bool CGStotteProblem::CalcAtRestPressure(CKombGeoRec* combination) {
  CGJordBakRec* backfill = GetBackfill();
  if (!combination || !backfill) return false;
  const int type = combination->GetType();
  if (IsPressureType(type)) return BuildAtRestTerrainCase(combination, m_terrainLoad);
  if (!IsStabilityType(type)) return true;
  CLastGeoRec* active = FindCombinationCase(CALC_CASE_ACTIVE_COMBINATION, combination, true);
  if (!active ||
      !DynamicDowncast<CLastStotteRec>(FindCombinationCase(CALC_CASE_CORRECTED_COMBINATION, combination, true)))
    return false;
  int errors = 0;
  const bool ok = BuildActiveTerrainCase(combination, m_terrainLoad, errors);
  if (errors) {
    WarnSoilOnce(this, errors & 0x7F, true);
    return false;
  }
  return ok && BuildCorrectedTerrainCase(combination, m_terrainLoad);
}

double CGStotteProblem::PassiveStemLimit(double terrain, bool& limited) {
  CGJordBakRec* backfill = GetBackfill();
  CStavTvxElem* stem = GetMember(2);
  int err = 0;
  const double kp = backfill ? backfill->GetPassiveCoefficient(err) : 0.0;
  const double weight = backfill ? backfill->m_weight : 0.0;
  limited = err == 0;
  // Passive pressure at mid-height of the stem. Dividing by 2000 turns the length in mm into half
  // of it in metres: kp 3, weight 18, length 2000 and terrain load 10 give 3 * (18 + 10) = 84.
  // `limited` is false when the coefficient came with an error, and the caller then does not apply
  // the limit.
  return kp * (weight * (stem ? stem->GetLength() : 0.0) / 2000.0 + terrain);
}

// The terrain load's counterpart to the corrected wall case: its active pressure negated, then its
// at-rest pressure. Adding a fraction of this case to the active one moves the pressure that far
// towards at rest.
bool CGStotteProblem::BuildCorrectedTerrainCase(CKombGeoRec* combination, double terrain) {
  CGJordBakRec* backfill = GetBackfill();
  auto* corrected =
      DynamicDowncast<CLastStotteRec>(FindCombinationCase(CALC_CASE_CORRECTED_COMBINATION, combination, true));
  if (!backfill || !corrected) return false;
  const WallGeometry w = Geometry();
  // The backfill's errors were asked of the active pressure's case.
  int errors = 0;
  bool ok = backfill->AddCombinationPressure(corrected, terrain, w.VirtualHeight(), w, true, errors,
                                             SoilPressureFactor(combination));
  // The terrain load stays on this case, unlike in BuildAtRestTerrainCase, so adding the case to a
  // record also changes m_terrainLoad; CalcSoilAction allows for that.
  corrected->m_terrain = static_cast<float>(terrain);
  ok = ok && backfill->AddTerrainLoadAtRest(corrected, terrain, w, true);
  return ok && corrected->SumSingleLoads(GetNode(1), GetNode(2), true, true);
}

namespace {
// What the record shows of the pass that governs its ground pressure and
// its ratios (the sliding ratio may come from another pass).
using ShownPass = std::array<float, 8>;
ShownPass ShownPassOf(const CStabilEnveisRec& r) {
  using R = CStabilEnveisRec;
  ShownPass v{};
  int i = 0;
  // The array's size must follow this list of columns, because the index is not checked against
  // it.
  for (int column : {R::colEffectiveWidth, R::colEccentricity, R::colPressure, R::colCapacity, R::colOverturning,
                     R::colBearing, R::colDestabilising, R::colStabilising})
    v[static_cast<size_t>(i++)] = r.Value(column);
  return v;
}
}  // namespace

// Checks the soil with active pressure first. If that run returns a positive ratio, the
// corrections are added by that fraction and the soil is checked again. On success the loads added
// here are taken out again at the end, so that the record holds the same loads as before and only
// its results have changed.
bool CGStotteProblem::CalcSoilAction(CTvxRecord* record, CKombGeoRec* combination) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  CGJordUnderRec* soil = GetSubsoil();
  if (!r || !soil || !combination) return false;
  const int type = combination->GetType();
  const bool stability = IsStabilityType(type);
  CLastGeoRec* c74 = FindCalculatedCase(CALC_CASE_CORRECTED, true);
  CLastGeoRec* c75 = FindCombinationCase(CALC_CASE_CORRECTED_COMBINATION, combination, true);
  const ShownPass shownBefore = ShownPassOf(*r);
  // Read before the corrections go in, because the corrected terrain case carries its own terrain
  // load. With 15 and a fraction of 0.4, m_terrainLoad stands at 21 until the correction is taken
  // out, and that value must not be kept as the governing one.
  const double terrain = m_terrainLoad;
  bool ok = true;
  if (stability) ok = AddCalculatedLoad(CALC_CASE_CORRECTED_COMBINATION, 1.0, r, combination);
  int warnings = 0;
  double ratio = 0, fraction = 0;
  // The wall's groundwater acts through its loads (pressure and uplift, which
  // is 0 at the toe: the water in front stands at the base). The soil below
  // the base weighs gamma - 10 once the water reaches the base (less within
  // the base's width below it); the overburden in front stays dry.
  const double water = std::min(double(m_water), 0.0);
  if (ok) ok = soil->CalcSoilActionOneWay(m_terrainFront, m_width, water, r, type, warnings, ratio);
  if (ratio > 0) {
    // The earth pressure raised towards at rest by the fraction that centres the resultant, at most all of it.
    fraction = std::min(ratio, 1.0);
    if (ok) {
      const bool added =
          c74 && c75 && AddLoadToCombinationRecord(c74, fraction, r) && AddLoadToCombinationRecord(c75, fraction, r);
      // The first run's warnings concern loads that no longer apply, so only those of the second
      // run are reported.
      warnings = 0;
      if (added)
        ok = soil->CalcSoilActionOneWay(m_terrainFront, m_width, water, r, type, warnings, ratio);
      else
        ok = false;
    }
  }
  if (warnings) ReportSoilWarnings(this, warnings, ok);
  // The combination shows the correction of its governing variant, 0 where
  // that variant needs none. A variant governs where it changed what the
  // record shows: one that beats the kept ratio by less than the stored
  // float's rounding changes nothing there, and a search that passes over
  // it (it cannot change the record) must show what one that tries it shows.
  if (stability && ShownPassOf(*r) != shownBefore) {
    m_governingTerrainLoad = terrain;
    for (CLastGeoRec* c : {c75, c74}) {
      float max = 0, min = 0, psi = 1;
      if (c && combination->GetCalculatedRowFactors(c, max, min, psi))
        combination->SetCalculatedRowFactors(c, static_cast<float>(fraction), static_cast<float>(fraction), psi);
    }
  }
  if (fraction > 0)
    ok = ok && AddLoadToCombinationRecord(c74, -fraction, r) && AddLoadToCombinationRecord(c75, -fraction, r);
  // The call stands before `&& ok`, so that it runs and takes the case out even when an earlier
  // step has failed.
  if (stability) ok = AddCalculatedLoad(CALC_CASE_CORRECTED_COMBINATION, -1.0, r, combination) && ok;
  return ok;
}

// Rebuilds the stability cases for the terrain load of the variant that governs, so that the cases
// left behind match the record. If no variant changed the record there is nothing to restore, and
// that counts as success.
bool CGStotteProblem::KeepGoverningCases(CKombGeoRec* combination) {
  // The earth pressure of the terrain load and its correction are built
  // for each variant's terrain load; the search leaves those of the last
  // variant it tried, which the full search and a bounded one choose
  // differently.
  if (!combination || !IsStabilityType(combination->GetType()) || std::isnan(m_governingTerrainLoad)) return true;
  m_terrainLoad = m_governingTerrainLoad;
  return CalcAtRestPressure(combination);
}

bool CGStotteProblem::IterateGroundPressure(CTvxRecord* record, CKombGeoRec* combination) {
  return IterateFootingGroundPressure(*this, record, combination);
}

// Replaces the combination's ground pressure case. With fromRecord 0 the eccentricity is worked
// out from the record's loads; otherwise the stored results are read back, which gives the same
// kind of values without a new calculation.
bool CGStotteProblem::CalcGroundPressure(CTvxRecord* record, CKombGeoRec* combination, int fromRecord) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  if (!r) return false;
  double effWidth = 0, e = 0, n = 0, h = 0, bolt = 0;
  bool ok = true;
  if (fromRecord == 0) {
    int code = 0;
    ok = IsBearingSkipped() ? r->CalcEccentricityWithBoltForce(m_width, effWidth, e, n, h, code)
                            : r->CalcEccentricity(m_width, effWidth, e, n, h, code);
    bolt = r->Value(CStabilEnveisRec::colBoltForce);
  } else {
    effWidth = r->Value(CStabilEnveisRec::colEffectiveWidth);
    e = r->Value(CStabilEnveisRec::colEccentricity) / 1000.0;
    bolt = r->Value(CStabilEnveisRec::colBoltForce);
    // Pressure times effective width gives the resultant back, negative as compression: 200 over
    // 600 mm gives -120. The eccentricity above goes from mm to m.
    n = -(r->Value(CStabilEnveisRec::colPressure) * effWidth / 1000.0);
  }
  CLastGeoRec* pressureCase = FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true);
  if (!pressureCase) return false;
  // Emptied before the result is tested, so that a failed calculation leaves no old pressure in
  // the case.
  Empty(pressureCase);
  if (!ok) return false;
  CStavTvxElem* toe = GetMember(0);
  CStavTvxElem* heel = GetMember(1);
  CStavTvxElem* stem = GetMember(2);
  if (!toe || !heel || !stem) return false;
  // The small margin lets a rounding remainder just below 0 count as centred and take the front
  // branch.
  const bool behind = e < -1e-19;
  if (behind) {
    // Behind the centre: the pressure spread over the whole slab.
    const auto q = static_cast<float>(-1000.0 * n / m_width);
    for (CStavTvxElem* m : {toe, heel})
      pressureCase->AddSingleLoad(FOOTING_LOAD_UNIFORM, m, FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, 0, 0, q, 0);
  } else {
    // The largest pressure is at the front edge; at the edge itself there is no contact left.
    const GroundPressure p = SplitGroundPressure(toe->GetLength(), heel->GetLength(), e, n);
    if (p.warnings) WarnSoilOnce(this, p.warnings, p.Failed());
    if (p.Failed()) return false;
    AddGroundPressureLoads(pressureCase, p, toe, heel);
  }
  const double heelLength = heel->GetLength();
  // The bolt force pulls down 100 mm before the end of the heel, and a heel of 100 mm or less gets
  // no such load.
  if (bolt > 0 && heelLength - 100 > 0)
    pressureCase->AddSingleLoad(FOOTING_LOAD_POINT, heel, FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL,
                                static_cast<float>(heelLength - 100), 0, static_cast<float>(-bolt), 0);
  if (behind) {
    // The horizontal pressure on the stem whose moment about its foot moves the resultant to the centre.
    const double q = effWidth > 0 ? -1000.0 * n / effWidth : 0.0;
    const double stemLength = stem->GetLength();
    // A uniform load w on a stem of length L gives w * L * L / 2 at its foot, which is solved here
    // for w. With n -120, effective width 800, e -0.1, terrain load 10 and L 2000, q is 150 and w
    // is -6.4. It takes the sign of e, hence the absolute value in the comparison with the limit.
    const double w = stemLength > 0 ? 2 * (q + m_terrainLoad) * effWidth * e * 1000.0 / (stemLength * stemLength) : 0.0;
    bool limited = false;
    if (const double limit = PassiveStemLimit(m_terrainLoad, limited); limited && std::fabs(w) > limit) {
      WarnSoilOnce(this, 4, true);
      return false;
    }
    pressureCase->AddSingleLoad(FOOTING_LOAD_UNIFORM, stem, FOOTING_DIR_X, FOOTING_SYSTEM_GLOBAL, 0, 0,
                                static_cast<float>(w), 0);
  }
  return ok;
}

// ---------------------------------------------------------------------------
// Layouts

void CGStotteProblemInfo::BindWall(CGStotteProblem* wall) {
  // A null wall changes nothing. The loop relies on the nine geometry columns being numbered
  // consecutively from colHeight.
  if (!wall) return;
  if (GetSource() != wall) AttachSource(wall);
  SetMainSource(wall);
  for (int v = 0; v < 9; ++v) SetColumn(v, CGStotteProblem::colHeight + v);
}

void CLastStotteInfo::BindLoadCase(CTvxRecord* loadCase) {
  // The base is called for a null load case too; only the column setup is skipped then. The wall's
  // columns go to positions 1 to 4, and position 0 is not touched here.
  CLastGeoInfo::BindLoadCase(loadCase);
  if (!loadCase) return;
  const int columns[4] = {CLastGeoRec::colVertical, CLastGeoRec::colMoment, CLastGeoRec::colHorizontal,
                          CLastStotteRec::colTerrain};
  for (int v = 0; v < 4; ++v) SetColumn(v + 1, columns[v]);
}
