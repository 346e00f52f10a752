/*
 * Turns the input of a wall on a strip footing into load cases and ground pressure per metre of
 * strip. The structural model has to exist first: members 0 and 1 are the footing left and right
 * of the wall's axis, member 2 is the wall, and the load methods rely on these indices.
 * MakeSelfWeightCases fills the weight cases, TransferLoadCases places the user's loads and sums
 * the cases about nodes 1 and 2, and the factored sums go into a combination's record, which
 * CalcSoilAction and CalcGroundPressure read. Lengths are in mm, eccentricities in m, and downward
 * forces are negative.
 */
#include "programs/footings/model/strip_problem.h"

#include <algorithm>
#include <cmath>

#include "engine/concrete/section.h"
#include "engine/statics/run_record.h"
#include "framework/records/input_names.h"
#include "programs/footings/model/input_name_ids.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "engine/concrete/reinforcement_data.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/single_loads.h"
#include "programs/footings/calculation/footing_parts.h"
#include "engine/geotechnics/ground_pressure.h"
#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"

TVX_IMPLEMENT_SERIAL(CLastStripeRec, CLastGeoRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBerLastStripeRec, CLastStripeRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGStripeProblem, CRarovaProblem, VERSIONABLE_SCHEMA | 510)

namespace {
// The geometry and load case forms name each field by its symbol.
using S = CGStripeProblem;
// The type, column 3, has no symbol and is left out; the other six columns of the strip have an
// entry.
const TvxInputNames kGeometryNames(RUNTIME_CLASS(CGStripeProblem), IDS_GEO_FORM_GEOMETRY,
                                   {{S::colWidth, IDS_GEO_LABEL_B},
                                    {S::colWallPosition, IDS_GEO_LABEL_BX},
                                    {S::colWallThickness, IDS_GEO_LABEL_SMALL_B},
                                    {S::colDepth, IDS_GEO_LABEL_D},
                                    {S::colWater, IDS_GEO_LABEL_DW},
                                    {S::colThickness, IDS_GEO_LABEL_T}});
const TvxInputNames kLoadCaseNames(RUNTIME_CLASS(CLastStripeRec), IDS_GEO_FORM_LOAD_CASES,
                                   {{CLastGeoRec::colVertical, IDS_GEO_LABEL_N},
                                    {CLastGeoRec::colMoment, IDS_GEO_LABEL_MZ},
                                    {CLastGeoRec::colHorizontal, IDS_GEO_LABEL_HX}});
}  // namespace

// Replaces the case's loads instead of adding to them, so a repeated run gives the same sums. The
// user's N is positive downwards while global Y points up, hence the minus: N = 100 is placed as
// -100. The result is that of SumSingleLoads, whose sums the combinations fetch later through
// GetSingleLoadSums.
bool CLastStripeRec::TransferToWallTop(CStavTvxElem* wall, CKnuteTvxElem* left, CKnuteTvxElem* right, float depth) {
  if (CTvxRecordList* loads = GetLoads()) loads->RemoveAll(0, nullptr);
  AddSingleLoad(FOOTING_LOAD_POINT, wall, FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, depth, 0, -m_vertical, 0);
  AddSingleLoad(FOOTING_LOAD_POINT, wall, FOOTING_DIR_X, FOOTING_SYSTEM_GLOBAL, depth, 0, m_horizontal, 0);
  if (auto* mz = DynamicDowncast<CMomLastGeoRec>(
          AddSingleLoad(FOOTING_LOAD_MOMENT, wall, FOOTING_DIR_Z, FOOTING_SYSTEM_GLOBAL, depth, 0, m_moment, 0)))
    mz->MarkTurningAsHx();
  return SumSingleLoads(left, right, true, false);
}

namespace {
constexpr WORD kLimits = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
}  // namespace

void CGStripeProblem::DescribeColumns(CTvxDataExchange& dx) {
  CRarovaProblem::DescribeColumns(dx);
  // The lower limit serves as both program and user minimum, while the upper one is a user
  // maximum.
  auto length = [&](float* v, int col, float initial, float lo, float hi, WORD flags = kLimits) {
    AddFloatCol(dx, v, col,
                {.flags = flags, .format = "%.0f", .initial = initial, .min = lo, .userMin = lo, .userMax = hi});
  };
  length(&m_width, colWidth, 1000, 60, 10000);
  length(&m_wallPosition, colWallPosition, 500, 30, 10000);
  AddIntCol(dx, &m_type, colType, {.flags = TVX_CF_DEFAULT, .initial = 2});
  length(&m_wallThickness, colWallThickness, 300, 60, 1000);
  length(&m_depth, colDepth, 1000, 0, 10000);
  // The level may be negative, and it is the one length here without TVX_CF_PROGRAM_MIN.
  // AddSoilWeight takes 0 and below as no uplift.
  length(&m_water, colWater, 0, -10000, 10000, TVX_CF_DEFAULT | TVX_CF_USER_MIN | TVX_CF_USER_MAX);
  length(&m_thickness, colThickness, 500, 60, 1000);
}

void CGStripeProblem::CreateChildLists() {
  CRarovaProblem::CreateChildLists();
  m_pBottomBars = CreateModelList(this, GEO_LIST_BOTTOM_BARS);
  m_pTopBars = CreateModelList(this, GEO_LIST_TOP_BARS);
  m_pSubsoil = CreateModelList(this, GEO_LIST_SUBSOIL);
}

CTvxRecord* CGStripeProblem::CreateRecord(CTvxRecordList* list, int key, int column) {
  // Without this test a null list would match a list that is not there yet, such as m_pSubsoil
  // before CreateChildLists has run, and get a record of the wrong class.
  if (!list) return CRarovaProblem::CreateRecord(list, key, column);
  if (list == GetList(TEK_LIST_MEMBERS)) return new CBDekStav;
  if (list == GetList(TEK_LIST_NODES)) return new CKnuteOpplGeoElem;
  if (list == GetList(TEK_LIST_LOAD_CASES)) return new CLastStripeRec;
  if (list == GetList(GEO_LIST_CALCULATED_CASES)) return new CBerLastStripeRec;
  if (list == m_pSubsoil) return CreateFootingSubsoil(key);
  return CRarovaProblem::CreateRecord(list, key, column);
}

CTvxRecordList** CGStripeProblem::GetListSlot(int listId) {
  switch (listId) {
    case GEO_LIST_BOTTOM_BARS: return &m_pBottomBars;
    case GEO_LIST_TOP_BARS: return &m_pTopBars;
    case GEO_LIST_SUBSOIL: return &m_pSubsoil;
    default: return CRarovaProblem::GetListSlot(listId);
  }
}

int CGStripeProblem::GetListId(CTvxRecordList* child) {
  // The null tests keep a missing child from matching a list that has not been created.
  if (child && child == m_pBottomBars) return GEO_LIST_BOTTOM_BARS;
  if (child && child == m_pTopBars) return GEO_LIST_TOP_BARS;
  if (child && child == m_pSubsoil) return GEO_LIST_SUBSOIL;
  return CRarovaProblem::GetListId(child);
}

void CGStripeProblem::OnUpdate(bool restoring) {
  // Set before the base class runs, so that its update already sees a strip. A restored or
  // replaced record keeps the model it has.
  if (!restoring && !IsBeingReplaced()) m_model = FOOTING_MODEL_STRIP;
  CRarovaProblem::OnUpdate(restoring);
  // A new strip stands on sand.
  if (!restoring && !IsBeingReplaced() && m_pSubsoil && m_pSubsoil->GetCount() == 0) {
    // One record is enough, as GetSubsoil reads the first one. A strip that already has a subsoil
    // is left as it is.
    m_pSubsoil->Append(nullptr, 0, nullptr);
    // Without a factor record GetPartialFactor falls back to 1.0, and the design values would
    // equal the input.
    if (CGJordUnderRec* soil = GetSubsoil()) soil->SetFactorRecord(GetSoilFactors());
  }
}

// Null when the list is missing or empty, or when its first record is of another class, so callers
// have to test the result.
CGJordUnderRec* CGStripeProblem::GetSubsoil() {
  return m_pSubsoil && m_pSubsoil->GetCount() > 0 ? DynamicDowncast<CGJordUnderRec>(m_pSubsoil->GetRecord(0)) : nullptr;
}

// Each side of the wall needs 0 mm of footing or more, so a wall flush with the edge passes. With
// B = 1000, bx = 500 and b = 300 both sides have 500 - 150 = 350 mm; with bx = 140 the left side
// has 140 - 150 = -10 mm and the test fails.
bool CGStripeProblem::IsWallOnFooting() const {
  return m_wallPosition - m_wallThickness / 2 >= 0 && m_width - m_wallPosition - m_wallThickness / 2 >= 0;
}

// The names are consecutive strings, so index 2 loads 3153. An index outside 0 to 2 gives an empty
// name.
std::string CGStripeProblem::GetPartName(int index) {
  return index >= 0 && index <= 2 ? TvxLoadString(IDS_STRIP_PART_FIRST + index) : std::string();
}

bool CGStripeProblem::BuildStructuralModel() {
  // The base class's part comes first, then the four nodes and three members that
  // PlaceWallOnFooting positions; the first failure ends the build.
  if (!CRarovaProblem::BuildStructuralModel() || !CreateNodes(4) || !CreateMembers(3)) return false;
  return PlaceWallOnFooting(*this, m_wallPosition, m_width, m_depth, m_wallThickness / 2, m_thickness);
}

// The wall's load starts at the top of the slab, x = t on the wall member, because the slab loads
// already cover the full width below it. With D = 1000 and t = 500 it starts at 500 and runs 500
// mm. The result is 0 for a missing load case, which MakeSelfWeightCases reads as failure.
int CGStripeProblem::AddFootingSelfWeight(CLastGeoRec* loadCase) {
  if (!loadCase) return 0;
  if (CTvxRecordList* loads = loadCase->GetLoads()) loads->RemoveAll(0, nullptr);
  const double g = FootingConcreteWeight(*this);
  const auto wall = static_cast<float>(-g * m_wallThickness);
  loadCase->AddSingleLoad(FOOTING_LOAD_TRAPEZOID, GetMember(2), FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, m_thickness,
                          m_depth - m_thickness, wall, wall);
  for (int i : {0, 1})
    loadCase->AddSingleLoad(FOOTING_LOAD_UNIFORM, GetMember(i), FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, 0, 0,
                            static_cast<float>(-g * m_thickness), 0);
  return 1;
}

// The soil stands D - t high and weighs what was entered, without a partial factor: 20 kN/m3 over
// 1000 - 500 mm gives 20 * 500 / 1000 = 10 kN/m2, placed as -10. Without a subsoil record the
// weight is 0, and the loads are still placed with that value.
bool CGStripeProblem::AddSoilWeight(CLastGeoRec* loadCase, CStavTvxElem* left, CStavTvxElem* right) {
  if (!loadCase) return false;
  if (CTvxRecordList* loads = loadCase->GetLoads()) loads->RemoveAll(0, nullptr);
  CGJordUnderRec* soil = GetSubsoil();
  const double weight = soil ? soil->m_weight : 0.0;
  const auto ps = static_cast<float>(-(weight * (m_depth - m_thickness) / 1000.0));
  const float half = m_wallThickness / 2;
  // A trapezoid load takes its start and its length along the member. The left one runs from the
  // footing's edge to the wall's face. The right member begins at the wall's axis, so its load
  // starts half a wall thickness out. The default sizes give start 0 and length 350 mm on the
  // left, 150 and 350 mm on the right.
  loadCase->AddSingleLoad(FOOTING_LOAD_TRAPEZOID, left, FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, 0, m_wallPosition - half,
                          ps, ps);
  loadCase->AddSingleLoad(FOOTING_LOAD_TRAPEZOID, right, FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, half,
                          m_width - m_wallPosition - half, ps, ps);
  // The water presses on the underside of a footing in drained soil.
  const int kind = soil ? soil->GetKind() : -1;
  if (m_water > 0 && (kind == SOIL_SAND_JANBU || kind == SOIL_DRAINED_D4)) {
    const auto uplift = static_cast<float>(FootingUplift(m_water, std::max(m_depth, m_thickness)));
    // Both footing parts carry the uplift over their full length, also below the wall. The mark
    // tells these loads from the soil's in the same case.
    for (CStavTvxElem* m : {left, right})
      if (CEnkLastGeoRec* load =
              loadCase->AddSingleLoad(FOOTING_LOAD_UNIFORM, m, FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, 0, 0, uplift, 0))
        load->MarkAsUplift();
  }
  return true;
}

// Refills both weight cases from the present geometry. It has to run before TransferLoadCases,
// which sums the loads placed here.
bool CGStripeProblem::MakeSelfWeightCases() {
  CLastGeoRec* footing = FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, false);
  const bool ok = AddFootingSelfWeight(footing) != 0;
  CLastGeoRec* soil = FindCalculatedCase(CALC_CASE_SOIL_WEIGHT, false);
  if (!ok) return false;
  return AddSoilWeight(soil, GetMember(0), GetMember(1));
}

void CGStripeProblem::PrepareGroundPressureCase(CKombGeoRec* combination, int type) {
  PrepareFootingGroundPressureCase(*this, combination, type);
}

bool CGStripeProblem::AddCombinationLoads(CKombGeoRec* combination, int type) {
  return AddFootingCombinationLoads(*this, combination, type);
}

int CGStripeProblem::ResetCombinationRecord(CTvxRecord* record) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  return r && r->Reset() ? 1 : 0;
}

// Brings the sums of the user's cases and the two weight cases up to date. The first user case
// that fails ends the transfer, and the cases after it are then not updated.
bool CGStripeProblem::TransferLoadCases() {
  CStavTvxElem* wall = GetMember(2);
  CKnuteTvxElem* left = GetNode(1);
  CKnuteTvxElem* right = GetNode(2);
  for (CLastStripeRec* c : TvxRecordsOf<CLastStripeRec>(GetLoadCaseList()))
    if (!c->TransferToWallTop(wall, left, right, m_depth)) return false;
  CLastGeoRec* footing = FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, true);
  CLastGeoRec* soil = FindCalculatedCase(CALC_CASE_SOIL_WEIGHT, true);
  if (!footing || !soil) return false;
  return footing->SumSingleLoads(left, right, true, true) && soil->SumSingleLoads(left, right, true, true);
}

// Adds the case's stored sums, scaled by the factor, to the record. Nothing is worked out from the
// single loads here, so TransferLoadCases must have run since they last changed.
bool CGStripeProblem::AddLoadToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* record) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  if (!r || !loadCase) return false;
  const CLastGeoRec::Sums s = loadCase->GetSingleLoadSums();
  return r->AddLoads(s.momentPlusA, s.momentMinusA, s.momentMinusB, s.momentPlusB, s.vertical, s.horizontal, factor);
}

bool CGStripeProblem::CalcSoilAction(CTvxRecord* record, CKombGeoRec* combination) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  CGJordUnderRec* soil = GetSubsoil();
  if (!r || !soil || !combination) return false;
  // Starts at 0 because CalcSoilActionOneWay adds its codes to what it is handed and stops on an
  // earlier error too. The correction below belongs to a retaining wall and is dropped for a
  // strip.
  int warnings = 0;
  double correction = 0;
  const bool ok =
      soil->CalcSoilActionOneWay(m_depth, m_width, m_water, r, combination->GetType(), warnings, correction);
  return ReportSoilWarnings(this, warnings, ok);
}

bool CGStripeProblem::IterateGroundPressure(CTvxRecord* record, CKombGeoRec* combination) {
  return IterateFootingGroundPressure(*this, record, combination);
}

// Rebuilds the combination's ground pressure case from its resultant. With fromRecord 0 the
// resultant comes from the record's load sums. Otherwise it is worked back from the values the
// record keeps: a pressure of 150 kN/m2 on B' = 800 mm gives n = -(150 * 800 / 1000) = -120 kN/m.
bool CGStripeProblem::CalcGroundPressure(CTvxRecord* record, CKombGeoRec* combination, int fromRecord) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  if (!r) return false;
  double effWidth = 0, e = 0, n = 0, h = 0;
  bool ok = true;
  if (fromRecord == 0) {
    int code = 0;
    ok = r->CalcEccentricity(m_width, effWidth, e, n, h, code);
  } else {
    effWidth = r->Value(CStabilEnveisRec::colEffectiveWidth);
    // The record keeps the eccentricity in mm, while the split below takes it in metres, as
    // CalcEccentricity gives it.
    e = r->Value(CStabilEnveisRec::colEccentricity) / 1000.0;
    n = -(r->Value(CStabilEnveisRec::colPressure) * effWidth / 1000.0);
  }
  CLastGeoRec* pressureCase = FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true);
  if (!pressureCase) return false;
  // Emptied before the failure test below, so a combination without a valid eccentricity keeps no
  // pressure from an earlier run.
  if (CTvxRecordList* loads = pressureCase->GetLoads()) loads->RemoveAll(0, nullptr);
  if (!ok) return false;
  CStavTvxElem* left = GetMember(0);
  CStavTvxElem* right = GetMember(1);
  if (!left || !right) return false;
  // The pressure is divided at the wall's axis, where the two footing members meet, so that each
  // member gets its own loads.
  const GroundPressure p = SplitGroundPressure(left->GetLength(), right->GetLength(), e, n);
  if (p.warnings) WarnSoilOnce(this, p.warnings, p.Failed());
  if (p.Failed()) return false;
  AddGroundPressureLoads(pressureCase, p, left, right);
  return ok;
}

// Besides checking, this may change the wall's reinforcement record. A wall outside the footing
// ends it before that, with a message to the user.
bool CGStripeProblem::ValidateInput() {
  if (!IsWallOnFooting()) {
    AfxMessageBox(IDS_STRIP_WALL_OUTSIDE, MB_OK | MB_ICONERROR);
    return false;
  }
  // The wall's general reinforcement (the record of list 1049) follows the footing's choice of
  // compression bars (column 7).
  CTvxRecord* footing = GetGenArmRecord(GEO_LIST_BOTTOM_BARS);
  CTvxRecord* wall = GetGenArmRecord(1049);
  if (footing && wall && footing != wall)
    wall->StoreInt(footing->GetInt(CKGenArmTvxRec::colCompressionBars), CKGenArmTvxRec::colCompressionBars);
  return CheckLoadInput(false);
}

// The error pointer may be null. It is set to true for rock and false otherwise, so advice fetched
// from the soil record does not count as an error.
UINT CGStripeProblem::GetSoilMessage(bool* error) {
  CGJordUnderRec* soil = GetSubsoil();
  // Rock's soil action is the wall's (a bolt at its heel, no bearing
  // check): a strip on it would end with nothing.
  if (error) *error = soil && soil->GetKind() == SOIL_ROCK;
  if (soil && soil->GetKind() == SOIL_ROCK) return IDS_SOIL_ROCK_UNDER_FOOTING;
  const UINT message = soil ? soil->GetSoilMessage() : 0;
  // The advice against annex D under the Norwegian annex is not the strip's.
  return message == IDS_SOIL_ANNEX_D_ADVICE ? 0 : message;
}

// The bottom bars alone decide; a footing with top bars and no bottom bars is not checked.
bool CGStripeProblem::CanCheckReinforcement() { return m_pBottomBars && m_pBottomBars->GetCount() > 0; }
