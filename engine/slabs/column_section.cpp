/*
 * Runs the checks and the design of rectangular and circular column sections. PrepareEngine copies
 * the geometry, the selected bars and the shrinkage into m_column, the engine works on that in N
 * and mm, and the outcome is written to the result records in kN, kNm and per mille.
 * SelectReinforcementSet decides whether the required or the provided lists are read and changed,
 * so it has to come before a check or design. The design starts from the minimum reinforcement,
 * adds bars until each row can be solved, and settles the minimum again; the shape classes supply
 * the gathering and the fitting of bars.
 */
#include "engine/slabs/column_section.h"

#include <algorithm>
#include <cmath>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/stirrup.h"
#include "engine/statics/run_record.h"
#include "framework/records/record_list.h"

TVX_IMPLEMENT_SERIAL(CBSoyleTverr, CBetongTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBRSoylTverr, CBSoyleTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBSSoylTverr, CBSoyleTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBSoyStavTvxElem, CBetStavTvxElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBRSoyStav, CBSoyStavTvxElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBSSoyStav, CBSoyStavTvxElem, VERSIONABLE_SCHEMA | 510)

namespace {

constexpr float kKilo = 1e3f;
constexpr UINT kColumnWarningFlags = 64;
// Turns kNm into Nmm; also brings curvatures in 1/mm to the stored unit of 10^-6 per mm.
constexpr float kMega = 1e6f;
constexpr float kPerMille = 1000.0f;
// Bar additions of 50 mm² per face one row's design may make before it gives up.
constexpr int kMaxDesignAdditions = 200;

// The rows of a pass: a = 0 every row, a = -1 the given row only, else none.
template <class Row>
std::vector<Row*> RowsInRange(CTvxRecordList* list, CTvxRecord* row, int a) {
  if (a == 0) return TvxRecordsOf<Row>(list);
  // A given record of another row type yields an empty pass, which the callers finish as a
  // success.
  if (a == -1)
    if (auto* given = DynamicDowncast<Row>(row)) return {given};
  return {};
}

// A row that has no result record yet is computed all the same; its values are just not stored.
void Set(CTvxRecord* result, int column, float value) {
  if (result) result->SetFloat(value, TVX_SET_VALIDATE_AFTER, nullptr, column);
}

// Strains per mille, keeping "not computed".
float PerMille(float strain) { return strain >= kBetNotComputed ? kBetNotComputed : strain * kPerMille; }
// The marker passes through unchanged, since dividing it would make it look like a real figure. A
// unit below 1 multiplies: 0.5 mm²/mm with the unit 1/1000 becomes 500 mm²/m.
float Scaled(float value, float unit) { return value >= kBetNotComputed ? kBetNotComputed : value / unit; }

void GatherFace(CBTArmStrekk* list, CBetTGTvxRec* geometry, BetSolverLayers& layers) {
  // Rebuilt from nothing on each call, so a missing list means a face without steel and not the
  // layers of the previous call.
  layers.clear();
  if (!list) return;
  for (CBTArmSTvxRec* layer : list->GetLayers())
    layers.push_back({.level = layer->GetDepth(geometry),
                      .edgeDistance = layer->GetEdgeDistance(),
                      .area = layer->GetAnchoredArea()});
}

// The bars of the ring layers where they are, in both symmetric orientations
// (a bar at the underside's extreme fibre, and turned half a pitch from
// there), one solver layer per bar or bundle. A ring spread evenly round the
// circle would put steel at the extreme fibres that a ring of few bars does
// not have. A layer without bars keeps a bar place of no area at each extreme
// fibre, where the design starts adding bars.
void GatherRing(CBTArmStrekk* list, CBetTGTvxRec* geometry, BetSolverLayers& bars, BetSolverLayers& turned) {
  bars.clear();
  turned.clear();
  if (!list) return;
  const float h = geometry->GetHeight();
  for (CBTArmSTvxRec* layer : list->GetLayers()) {
    const int n = layer->GetBarCount(false);
    const float edge = layer->GetEdgeDistance();
    // With h = 400 and an edge distance of 50 the empty places lie at levels 50 and 350, in both
    // orientations.
    if (n <= 0) {
      for (BetSolverLayers* set : {&bars, &turned}) {
        set->push_back({.level = edge, .edgeDistance = edge, .area = 0.0f});
        set->push_back({.level = h - edge, .edgeDistance = edge, .area = 0.0f});
      }
      continue;
    }
    // The layer's area is shared equally: 8 bars of together 2512 mm² give 314 mm² each. The last
    // argument below is the turn in pitches, so for 8 bars the second set is turned by half of 45
    // degrees.
    const float area = layer->GetAnchoredArea() / static_cast<float>(n);
    for (const BetSolverLayer& bar : BetRingBars(h, edge, n, area, 0.0f)) bars.push_back(bar);
    for (const BetSolverLayer& bar : BetRingBars(h, edge, n, area, 0.5f)) turned.push_back(bar);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// CBSoyleTverr: lists and sets

const std::vector<int>& CBSoyleTverr::GetOwnListIds() const {
  // Built once, on the first call, and shared by all sections; this holds only as long as the ids
  // do not depend on the instance. The qualified call to the base keeps the virtual function from
  // calling itself.
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBetongTverr::GetOwnListIds();
    all.insert(all.end(), {BET_LIST_REQUIRED_STIRRUPS, BET_LIST_PROVIDED_STIRRUPS, BET_LIST_MINIMUM, BET_LIST_COLUMN_NM,
                           BET_LIST_COLUMN_STIFFNESS, BET_LIST_COLUMN_CAPACITY_RESULTS, BET_LIST_COLUMN_CRACK_RESULTS});
    return all;
  }();
  return ids;
}

CTvxRecord* CBSoyleTverr::CreateOwnRecord(int listId) {
  switch (listId) {
    case BET_LIST_REQUIRED_STIRRUPS:
    case BET_LIST_PROVIDED_STIRRUPS: return new CBTArmBTvxRec;
    // This is the base kind, whose minimum areas and limits stay 0. A section that keeps it gets
    // no bars or links from the minimum rules.
    case BET_LIST_MINIMUM: return new CBTMinArmSoyleRec;
    case BET_LIST_COLUMN_NM: return new CBNMResult;
    case BET_LIST_COLUMN_STIFFNESS: return new CBStiResult;
    case BET_LIST_COLUMN_CAPACITY_RESULTS: return new CBTKapEUSResult;
    case BET_LIST_COLUMN_CRACK_RESULTS: return new CBTRisEUSResult;
    case TEK_LIST_CAPACITY: return new CTKapEuroSSnittRec;
    case TEK_LIST_CRACK: return new CTRisEuroSSnittRec;
    default: return CBetongTverr::CreateOwnRecord(listId);
  }
}

void CBSoyleTverr::OnUpdate(bool restoring) {
  CBetongTverr::OnUpdate(restoring);
  // A restored section gets its stirrup records back from storage, so the empty lists are filled
  // only on an ordinary update.
  if (!restoring)
    for (int id : {BET_LIST_REQUIRED_STIRRUPS, BET_LIST_PROVIDED_STIRRUPS})
      if (CTvxRecordList* list = GetList(id); list && list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
  // The qualified call selects the stirrups alone. The shapes select their bars in their own
  // OnUpdate, after this one has returned.
  if (!m_pStirrups) CBSoyleTverr::SelectReinforcementSet(BET_SET_REQUIRED);
}

// Redirects the stirrup pointer; the overrides redirect the bar pointers first and then come here.
// Later checks and bar changes act on whatever was selected last. The result is 1 even when a list
// is missing.
int CBSoyleTverr::SelectReinforcementSet(int set) {
  m_pStirrups = DynamicDowncast<CBTArmBoyleRec>(
      GetList(set == BET_SET_REQUIRED ? BET_LIST_REQUIRED_STIRRUPS : BET_LIST_PROVIDED_STIRRUPS));
  CBetTGTvxRec* geometry = GetGeometry();
  CBMatEuroRec* material = GetMaterial();
  // GetCreep and PrepareEngine read creep and shrinkage from this record and fall back to 0
  // without it, so it is added as soon as geometry and material are known.
  if (geometry && material && !BetFindMaterialValues(geometry, material)) BetAddMaterialValues(geometry, material);
  return 1;
}

int CBSoyleTverr::CopyProvidedToRequired() {
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_STIRRUPS), GetList(BET_LIST_REQUIRED_STIRRUPS));
  return 1;
}

int CBSoyleTverr::CopyRequiredToProvided() {
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_STIRRUPS), GetList(BET_LIST_PROVIDED_STIRRUPS));
  return 1;
}

// Creates the record on first use. The result is null when the section has no such list or its
// first record is of another kind, and callers have to test for that.
CBTMinArmSoyleRec* CBSoyleTverr::GetMinimumRecord() {
  CTvxRecordList* list = GetList(BET_LIST_MINIMUM);
  if (list && list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
  return list && list->GetCount() > 0 ? DynamicDowncast<CBTMinArmSoyleRec>(list->GetRecord(0)) : nullptr;
}

// Brings the selected stirrups up to `required` (mm²/mm) and then caps their spacing; a maxSpacing
// of 0 means no cap. Returns 0 or the status of the failed addition. Capping last does not undo
// the first step, because closer links only raise the area per length.
int CBSoyleTverr::SelectStirrups(float required, float maxSpacing) {
  int status = 0;
  if (GetStirrupValue() < required) {
    auto* stirrups = DynamicDowncast<CBTArmNodvBoyle>(m_pStirrups);
    status = stirrups ? stirrups->AddStirrups(required) : BET_STATUS_BARS_DO_NOT_FIT;
  }
  CBTArmBTvxRec* stirrup = m_pStirrups ? m_pStirrups->GetStirrup() : nullptr;
  // A spacing of 1000 with a maximum of 300 becomes 300; one already at 200 stays.
  if (stirrup && maxSpacing > 0.0f && maxSpacing < stirrup->GetFloat(CBTArmBTvxRec::colSpacing))
    stirrup->StoreFloat(maxSpacing, CBTArmBTvxRec::colSpacing);
  return status;
}

// With reset the link goes back to a sparse start before the minimum is applied; without it the
// existing links are kept and only strengthened where the minimum asks for more. Returns a status,
// 0 for success, also when there is no minimum record.
int CBSoyleTverr::SetupStirrups(bool reset) {
  CBTArmBTvxRec* stirrup = m_pStirrups ? m_pStirrups->GetStirrup() : nullptr;
  if (reset && stirrup) {
    CKGenArmTvxRec* data = GetReinforcementData();
    float phi = data ? data->GetFloat(CKGenArmTvxRec::colStirrupDiameter) : 0.0f;
    // A diameter of 1 or less counts as not given, and the material's minimum takes its place. The
    // negated comparison catches a NaN too.
    if (!(phi > 1.0f))
      if (CBMatEuroRec* material = GetMaterial()) phi = material->GetMinColumnBarDiameter(0);
    stirrup->StoreFloat(phi, CBTArmBTvxRec::colDiameter);
    if (data) stirrup->StoreFloat(data->GetFloat(CKGenArmTvxRec::colSideCover), CBTArmBTvxRec::colCover);
    // A wide start, one link per metre, from which SelectStirrups works towards the minimum area
    // and spacing.
    stirrup->StoreFloat(1000.0f, CBTArmBTvxRec::colSpacing);
    // A column link has two legs in the direction of the shear.
    if (stirrup->GetInt(CBTArmBTvxRec::colLegs) < 2) stirrup->StoreInt(2, CBTArmBTvxRec::colLegs);
  }
  CBTMinArmSoyleRec* minimum = GetMinimumRecord();
  if (!minimum) return 0;
  const float asw = minimum->GetFloat(CBTMinArmSoyleRec::colAswMin);
  // The record holds mm²/m while the stirrups are compared in mm²/mm, so 500 becomes 0.5. A
  // minimum that was not computed asks for nothing.
  return SelectStirrups(asw < kBetNotComputed ? asw / 1000.0f : 0.0f,
                        minimum->GetFloat(CBTMinArmSoyleRec::colMaxSpacing));
}

// ---------------------------------------------------------------------------
// Bars and results the foundation program exchanges with a column section

int CBSoyleTverr::SetProvidedBarGroups(bool circular, const std::vector<BetColumnBarGroup>& groups) {
  // A rectangle gets the same groups on both faces, so a group's count is per face and not for the
  // whole section.
  const std::vector<int> ids = circular ? std::vector<int>{BET_LIST_COLUMN_RING_PROVIDED}
                                        : std::vector<int>{BET_LIST_PROVIDED_BOTTOM, BET_LIST_PROVIDED_TOP};
  int all = 1;
  // A missing list or a layer that cannot be made turns the answer to 0, but the remaining lists
  // and groups are still written.
  for (int id : ids) {
    CTvxRecordList* list = GetList(id);
    if (!list) {
      all = 0;
      continue;
    }
    // The groups replace what was there; an empty vector leaves the list empty.
    list->RemoveAll(0, nullptr);
    for (const BetColumnBarGroup& group : groups) {
      CTvxRecord* layer = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
      if (!layer) {
        all = 0;
        continue;
      }
      layer->StoreFloat(group.diameter, CBTArmSTvxRec::colDiameter);
      layer->StoreFloat(group.cover, CBTArmSTvxRec::colEdgeDistance);
      layer->StoreInt(group.count, CBTArmSTvxRec::colCount);
    }
  }
  return all;
}

std::vector<BetColumnBarGroup> CBSoyleTverr::GetProvidedBarGroups(bool circular) {
  std::vector<BetColumnBarGroup> groups;
  // For a rectangle the bottom list speaks for both faces, matching SetProvidedBarGroups, which
  // writes the same groups to each.
  CTvxRecordList* list = GetList(circular ? int{BET_LIST_COLUMN_RING_PROVIDED} : int{BET_LIST_PROVIDED_BOTTOM});
  if (!list) return groups;
  for (CTvxRecord* layer : list->GetRecords())
    groups.push_back({.diameter = layer->GetFloat(CBTArmSTvxRec::colDiameter),
                      .count = layer->GetInt(CBTArmSTvxRec::colCount),
                      .cover = layer->GetFloat(CBTArmSTvxRec::colEdgeDistance)});
  return groups;
}

BetColumnGoverningRow CBSoyleTverr::GetGoverningCapacityRow() {
  BetColumnGoverningRow g;
  for (CTKapSSnittRec* row : TvxRecordsOf<CTKapSSnittRec>(GetList(TEK_LIST_CAPACITY))) {
    CTvxRecord* result = row->GetResult();
    if (!result) continue;
    const float u = result->GetFloat(CBTKapSResult::colUtilisation);
    // The strict comparison keeps the earlier of two equal rows, and its negation skips a
    // utilisation that is NaN.
    if (!(u > g.utilisation)) continue;
    g = {.found = true,
         .mg = row->m_mg,
         .ng = row->m_ng,
         .mq = row->m_mq,
         .nq = row->m_nq,
         .me = result->GetFloat(CBTKapSResult::colMe0),
         .mt = result->GetFloat(CBTKapSResult::colM2),
         .utilisation = u};
  }
  return g;
}

float CBSoyleTverr::GetEffectiveLength() {
  CStavTvxElem* member = GetMember();
  // The length times the member's first factor: 3000 with 0.7 gives 2100. A section without a
  // member has the length 0.
  return member ? member->GetFloat(CStavTvxElem::colLength) * member->GetFloat(CStavTvxElem::colFactor1) : 0.0f;
}

float CBSoyleTverr::GetCreep() {
  CBMatSniRec* values = BetFindMaterialValues(GetGeometry(), GetMaterial());
  return values ? values->GetFloat(CBMatSniRec::colCreep) : 0.0f;
}

float CBSoyleTverr::GetStirrupValue() { return m_pStirrups ? m_pStirrups->GetAreaPerLength() : 0.0f; }

float CBSoyleTverr::GetStirrupDiameter() {
  CBTArmBTvxRec* stirrup = m_pStirrups ? m_pStirrups->GetStirrup() : nullptr;
  return stirrup ? stirrup->GetFloat(0) : 0.0f;
}

// Refreshes m_column from the geometry and the selected bars. The laws and the engine are built
// once and kept; the engine is made over m_column. Call it again after any change of bars, as the
// design loop does. Returns null without a geometry or a material.
BetColumnEngine* CBSoyleTverr::PrepareEngine() {
  CBetTGTvxRec* geometry = GetGeometry();
  CBMatEuroRec* material = GetMaterial();
  if (!geometry || !material) return nullptr;
  if (!m_pColumnLaws) m_pColumnLaws = std::make_unique<BetMaterialLaws>(*material);
  m_column.section.strips = geometry->GetStrips();
  m_column.section.area = geometry->GetArea();
  m_column.section.secondMoment = geometry->GetSecondMoment();
  m_column.section.centroidLevel = geometry->GetCentroidDepth();
  m_column.webWidth = geometry->GetWebWidth();
  m_column.l0 = GetEffectiveLength();
  CBMatSniRec* values = BetFindMaterialValues(geometry, material);
  // Stored per mille, used as a plain strain: 0.3 becomes 0.0003.
  m_column.shrinkage = values ? values->GetFloat(CBMatSniRec::colShrinkage) / 1000.0f : 0.0f;
  GatherSection(m_column);
  if (!m_pEngine) m_pEngine = std::make_unique<BetColumnEngine>(*material, *m_pColumnLaws, m_column);
  return m_pEngine.get();
}

// Has the solver release its state and reports the status. The callers then end with 0, so rows
// after the failing one are not computed.
void CBSoyleTverr::Fail(int status) {
  if (m_pEngine) m_pEngine->GetSolver().Release();
  ReportMessage(status, kBetReportFlags);
}

// ---------------------------------------------------------------------------
// Design moment of a row

float CBSoyleTverr::ShiftedMoment(CTKapSSnittRec* row, BetColumnLoads& loads) {
  // Converts the row's forces to N and Nmm, works out the design moment with the shift from shear
  // and the row's limit, and distributes it over loads.mg and loads.mq for the engine. The row
  // itself is not changed. m_column must be current, because the effective depth and the tension
  // area are read from it.
  loads = {row->m_mg * kMega, row->m_ng * kKilo, row->m_mq * kMega, row->m_nq * kKilo};
  auto* euro = DynamicDowncast<CTKapEuroSSnittRec>(row);
  // Limits from 1e18 up mean none and are replaced before scaling, since the float maximum times
  // 1e6 would overflow to infinity. A row that is not of the EN kind gets cot theta 1 and no
  // limit.
  BetColumnRowMoment in{.loads = loads,
                        .vEd = std::fabs(row->m_value8) * kKilo,
                        .cotTheta = euro ? euro->m_cotTheta : 1.0f,
                        .limit = euro && std::fabs(euro->m_limit) < 1e18f ? euro->m_limit * kMega : 3.4e38f};
  // The sign of the total moment picks the face in tension, and with it the depth and the steel
  // area behind VRd,c.
  const bool positive = loads.mg + loads.mq > 0.0f;
  in.d = m_column.EffectiveDepth(positive);
  if (CBMatEuroRec* material = GetMaterial())
    in.vrdc = BetComputeVRdc(*material, loads.ng + loads.nq, m_column.section.area, m_column.webWidth, in.d,
                             m_column.TensionArea(positive));
  unsigned warnings = 0;
  const float m = BetColumnShiftedDesignMoment(in, warnings);
  for (unsigned bit : {BET_COLUMN_WARN_LIMIT_SIGN, BET_COLUMN_WARN_LIMIT_SMALLER, BET_COLUMN_WARN_OPPOSITE_LOADS})
    if (warnings & bit) Warn(bit);
  // Done last, because the calculation above needs the row's own split between long-term and
  // short-term moment.
  BetColumnDistributeMoment(m, loads.mg, loads.mq);
  return m;
}

// ---------------------------------------------------------------------------
// Ultimate check

int CBSoyleTverr::CheckUltimate(CTvxRecord* row, int a) {
  // Checks the chosen capacity rows against the selected bars, one by one, with the shifted
  // moment. Results of rows finished before a failure stay in their records.
  BetColumnEngine* engine = PrepareEngine();
  if (!engine) return 0;
  const float phi = GetCreep();
  for (CTKapSSnittRec* r : RowsInRange<CTKapSSnittRec>(GetList(TEK_LIST_CAPACITY), row, a)) {
    BetColumnLoads loads;
    const float m = ShiftedMoment(r, loads);
    const BetColumnCapacityResult c = engine->CheckCapacity(loads, phi);
    if (c.status && c.status < 20040) {
      Fail(c.status);
      return 0;
    }
    // Statuses from 20040 on only inform; the pass goes on.
    if (c.status) ReportMessage(c.status, kColumnWarningFlags);
    for (unsigned bit : {BET_COLUMN_WARN_MOMENT, BET_COLUMN_WARN_OPPOSITE_LOADS, BET_COLUMN_WARN_COMPRESSION_SIDE})
      if (c.warnings & bit) Warn(bit);
    CTvxRecord* result = r->GetResult();
    Set(result, CBTKapSResult::colDesignMoment, m / kMega);
    Set(result, CBTKapSResult::colUtilisation, c.utilisation);
    Set(result, CBTKapSResult::colMe0, Scaled(c.me0, kMega));
    Set(result, CBTKapSResult::colM2, Scaled(c.m2, kMega));
    Set(result, CBTKapSResult::colSteelStrain, PerMille(c.steelStrain));
    Set(result, CBTKapSResult::colEdgeStrain, PerMille(c.edgeStrain));
    // These describe the strain state of a row within its capacity; above a utilisation of 1 the
    // columns are left untouched.
    if (c.utilisation <= 1.0f) {
      Set(result, CBTKapSResult::colInitialStrain, PerMille(c.initialStrain));
      Set(result, CBTKapSResult::colCreepCompressed, PerMille(c.creepCompressed));
      Set(result, CBTKapSResult::colCreepTension, PerMille(c.creepTension));
      Set(result, CBTKapSResult::colNeutralAxis, c.neutralAxis);
      Set(result, CBTKapSResult::colTensionEdgeStrain, PerMille(c.tensionEdgeStrain));
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Shear

int CBSoyleTverr::ShearRows(CTvxRecord* row, int a, int mode) {
  // Checks shear for the chosen capacity rows with the row's own moments, not the shifted ones.
  // Mode 1 also strengthens the selected stirrups.
  BetColumnEngine* engine = PrepareEngine();
  if (!engine) return 0;
  for (CTKapSSnittRec* r : RowsInRange<CTKapSSnittRec>(GetList(TEK_LIST_CAPACITY), row, a)) {
    auto* euro = DynamicDowncast<CTKapEuroSSnittRec>(r);
    const BetColumnShearResult s =
        engine->CheckShear({.loads = {r->m_mg * kMega, r->m_ng * kKilo, r->m_mq * kMega, r->m_nq * kKilo},
                            .vEd = std::fabs(r->m_value8) * kKilo,
                            .cotTheta = euro ? euro->m_cotTheta : 1.0f,
                            .providedAsw = GetStirrupValue(),
                            .mode = mode});
    CTvxRecord* result = r->GetResult();
    Set(result, CBTKapSResult::colRequiredAsw, Scaled(s.requiredAsw, 1.0f / kKilo));
    // The links grow from row to row and are never reduced: needs of 0.4, 0.7 and 0.5 mm²/mm make
    // the first two rows ask for more, while the third finds enough. A requirement marked as not
    // computed is skipped, as no links could meet it.
    if (mode == 1 && s.requiredAsw > GetStirrupValue() && s.requiredAsw < kBetNotComputed) {
      if (const int status = SelectStirrups(s.requiredAsw, 0.0f)) {
        Fail(status);
        return 0;
      }
    }
    for (unsigned bit : {BET_COLUMN_WARN_STRUT, BET_COLUMN_WARN_SHEAR})
      if (s.warnings & bit) Warn(bit);
    Set(result, CBTKapSResult::colVRdmax, s.vrdmax / kKilo);
    Set(result, CBTKapSResult::colStrutUtilisation, s.strutUtilisation);
    Set(result, CBTKapSResult::colShearUtilisation, s.utilisation);
    Set(result, CBTKapSResult::colVRdc, s.vrdc / kKilo);
    Set(result, CBTKapSResult::colVRds, s.vrds / kKilo);
    Set(result, CBTKapSResult::colRatioC, s.ratioC);
    Set(result, CBTKapSResult::colRatioS, s.ratioS);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Serviceability

float CBSoyleTverr::GetCrackBarDiameter(CBTArmStrekk* bars) {
  const std::vector<CBTArmSTvxRec*> layers = bars ? bars->GetLayers() : std::vector<CBTArmSTvxRec*>{};
  // The first layer stands for the whole list; no layers give 0.
  return layers.empty() ? 0.0f : layers.front()->GetBarDiameter();
}

int CBSoyleTverr::CheckServiceability(CTvxRecord* row, int mode) {
  BetColumnEngine* engine = PrepareEngine();
  CBMatEuroRec* material = GetMaterial();
  if (!engine || !material) return 0;
  // Mode 1 covers all crack rows just as mode 0 does; -1 takes the given row.
  const int a = mode == 1 ? 0 : mode;
  const float phi = GetCreep();
  bool anyCrackRow = false;
  for (CTRisSSnittRec* r : RowsInRange<CTRisSSnittRec>(GetList(TEK_LIST_CRACK), row, a)) {
    CTvxRecord* combination = r->GetPtr(0);
    // A row without a combination is checked for cracks unless it is marked for stresses only;
    // with one, the material decides by the combination's number.
    const bool check =
        !r->IsStressCheckOnly() && (!combination || material->IsCrackCheckCombination(combination->GetInt(0)));
    anyCrackRow = anyCrackRow || check;
    BetColumnCrackInput in{.loads = {r->m_mg * kMega, r->m_ng * kKilo, r->m_mq * kMega, r->m_nq * kKilo},
                           .crackCheck = check,
                           .longTerm = BetIsLongTermCase(r->m_mg, r->m_ng, combination ? combination->GetInt(0) : -1)};
    // As in the capacity check, the sign of the total moment decides which bars are in tension.
    // Without a bar list the diameter, spacing and cover keep their defaults.
    const bool positive = in.loads.mg + in.loads.mq > 0.0f;
    if (CBTArmStrekk* bars = GetTensionBarList(positive)) {
      in.phi = GetCrackBarDiameter(bars);
      const float edge = bars->GetMinEdgeDistance();
      in.spacing = CBTArmStrekk::GetLayerBarSpacing(bars, nullptr, GetGeometry(), edge, false, !positive);
      // The edge distance less the link: 45 with a link of 8 gives 37. The crack width limit below
      // depends on this cover, so it must be set first.
      in.cover = edge - GetStirrupDiameter();
    }
    CTvxRecord* crackData = material->GetCrackData();
    in.wLimit = material->AdjustMaxCrackWidth(crackData ? crackData->GetFloat(0) : 0.0f,
                                              crackData ? crackData->GetFloat(1) : 0.0f, in.cover);
    const BetColumnCrackResult c = engine->CalcCrackWidth(in, phi);
    if (c.status) {
      Fail(c.status);
      return 0;
    }
    if (c.warnings & BET_COLUMN_WARN_CRACK) Warn(BET_COLUMN_WARN_CRACK);
    CTvxRecord* result = r->GetResult();
    Set(result, CBTRisSResult::colConcreteStress, c.minConcreteStress);
    // Concrete compression is negative in the engine's results, so the limit is negated to be
    // comparable with the smallest stress.
    Set(result, CBTRisSResult::colConcreteLimit, -material->GetConcreteStressLimit());
    Set(result, CBTRisSResult::colSteelStress, c.maxSteelStress);
    Set(result, CBTRisSResult::colSteelLimit, material->GetSteelStressLimit());
    Set(result, CBTRisSResult::colCrackInitialStrain, PerMille(c.initialStrain));
    Set(result, CBTRisSResult::colCrackTensionEdgeStrain, PerMille(c.tensionEdgeStrain));
    Set(result, CBTRisSResult::colCrackSteelStrain, PerMille(c.steelStrain));
    Set(result, CBTRisSResult::colCrackEdgeStrain, PerMille(c.edgeStrain));
    // From here on a row without a crack check gets zeros, which clears figures of an earlier run.
    // Its stresses and strains above are still real results.
    Set(result, CBTRisSResult::colWLimit, check ? in.wLimit : 0.0f);
    Set(result, CBTRisSResult::colAcEff, check ? c.acEff : 0.0f);
    Set(result, CBTRisSResult::colSrMax, check ? c.srMax : 0.0f);
    Set(result, CBTRisSResult::colWk, check ? c.wk : 0.0f);
    Set(result, CBTRisSResult::colWkRatio, check ? c.ratio : 0.0f);
    Set(result, CBTRisSResult::colK2, check ? c.k2 : 0.0f);
    Set(result, CBTRisSResult::colKc, check ? c.kc : 0.0f);
    Set(result, CBTRisSResult::colAsMin, check ? c.asMin : 0.0f);
    Set(result, CBTRisSResult::colColumn21, 0.0f);
  }
  // Given once for the whole pass, and also when the pass had no rows at all.
  if (!anyCrackRow) Warn(BET_COLUMN_WARN_NO_CRACK_ROWS);
  return 1;
}

// ---------------------------------------------------------------------------
// Design

int CBSoyleTverr::DesignForRow(CTKapSSnittRec* row) {
  // Adds bars until the row's strain state can be solved, and returns 0 or the status that stopped
  // it. Existing bars are never taken away here, so what earlier rows needed remains in place.
  if (!PrepareEngine()) return BET_STATUS_SINGULAR;
  const float phi = GetCreep();
  BetColumnLoads loads;
  ShiftedMoment(row, loads);
  // The minimum again for this row's bars before its own design.
  if (const int status = SetupBarLists(loads.mg > 0.0f ? 1 : 0, false)) return status;
  // Gathered again, because setting up the minimum may have added bars since the first call.
  BetColumnEngine* engine = PrepareEngine();
  for (int addition = 0;; ++addition) {
    // New bars change the effective depth and the tension area, hence VRd,c and the shift, so the
    // loads are worked out afresh from the row.
    if (addition > 0) ShiftedMoment(row, loads);
    const int status = engine->SolveStrainState(true, false, loads.mg, loads.ng, loads.mq, loads.nq, phi, true);
    if (!status) return 0;
    // A lack of tension steel is returned at once. For other statuses the loop ends after 200
    // additions of 50 mm², which is 10000 mm² per face.
    if (status == BET_STATUS_NO_TENSION_STEEL || addition >= kMaxDesignAdditions) return status;
    for (int face : {1, 0}) {
      // A circle has a single ring, reached as face 0; without this skip it would get the addition
      // twice in a round.
      if (m_column.circle && face == 1) continue;
      if (const int fit = FitBars(50.0f, face)) return fit;
    }
    // The return value is not needed: the engine is the same object, and only m_column has to
    // follow the new bars.
    PrepareEngine();
  }
}

int CBSoyleTverr::DesignReinforcement(CTvxRecord* row, int a) {
  // Also needed for the height that the sign classification below reads from m_column.
  if (!PrepareEngine()) return 0;
  // The minimum record hears which faces the rows put in tension.
  std::vector<BetColumnLoads> rows;
  // The faces in tension are judged from all capacity rows, even when only one row is to be
  // designed.
  for (CTKapSSnittRec* r : TvxRecordsOf<CTKapSSnittRec>(GetList(TEK_LIST_CAPACITY)))
    rows.push_back({r->m_mg, r->m_ng, r->m_mq, r->m_nq});
  const int classes = BetColumnClassifyMomentSigns(rows, m_column.Height());
  // Reset throws away the selected bars and links and starts from the minimum. The rows then only
  // add to it.
  if (const int status = SetupBarLists(classes, true)) {
    Fail(status);
    return 0;
  }
  for (CTKapSSnittRec* r : RowsInRange<CTKapSSnittRec>(GetList(TEK_LIST_CAPACITY), row, a))
    if (const int status = DesignForRow(r)) {
      Fail(status);
      return 0;
    }
  // Each row's design recomputed the shared minimum record for its own sign alone. This pass
  // restores the figures for all rows and adds what the final bars still lack.
  if (const int status = SetupBarLists(classes, false)) {
    Fail(status);
    return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// N-M diagram and stiffness curve

int CBSoyleTverr::BuildNMDiagram() {
  BetColumnEngine* engine = PrepareEngine();
  CTvxRecordList* list = GetList(BET_LIST_COLUMN_NM);
  if (!engine || !list) return 0;
  std::vector<BetColumnNMPoint> points;
  // The diagram's strips take the creep as the engine's inline law does
  // (the parabola stretched by phi_ef), not through the fitted creep curve,
  // whose iteration per strip would cost most of the diagram's time.
  struct CreepParabolaScope {
    BetMaterialLaws& laws;
    // The destructor switches the parabola off on every way out of the function. The checks use
    // the same laws object and would otherwise go on with the diagram's creep.
    explicit CreepParabolaScope(BetMaterialLaws& l) : laws(l) { laws.SetCreepParabola(true); }
    ~CreepParabolaScope() { laws.SetCreepParabola(false); }
  } scope(*m_pColumnLaws);
  const int built = engine->BuildNMDiagram(GetCreep(), points);
  // The old points go before the outcome is tested, so a failed build leaves an empty diagram and
  // not an outdated one.
  list->RemoveAll(0, nullptr);
  if (!built) return 0;
  for (const BetColumnNMPoint& p : points) {
    CTvxRecord* record = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
    // The order is the column order of the record. A curvature of 5e-6 per mm is stored as 5.
    const float values[] = {p.n / kKilo,  p.mrd / kMega,          p.me0 / kMega,
                            p.m2 / kMega, p.designMoment / kMega, p.curvature * kMega};
    for (int column = 0; column < 6; ++column) record->StoreFloat(values[column], column);
  }
  return 1;
}

int CBSoyleTverr::CalcNominalStiffness() {
  BetColumnEngine* engine = PrepareEngine();
  CTvxRecordList* list = GetList(BET_LIST_COLUMN_STIFFNESS);
  if (!engine || !list) return 0;
  std::vector<BetColumnStiffnessPoint> points;
  const int built = engine->CalcNominalStiffness(GetCreep(), points);
  list->RemoveAll(0, nullptr);
  if (!built) return 0;
  for (const BetColumnStiffnessPoint& p : points) {
    CTvxRecord* record = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
    // EI goes from Nmm² to kNm², 1 kNm² being 1e9 Nmm²: 2e13 becomes 20000.
    const float values[] = {p.n / kKilo,         p.m / kMega, p.steelStrain * kPerMille, p.edgeStrain * kPerMille,
                            p.curvature * kMega, p.ei / 1e9f};
    for (int column = 0; column < 6; ++column) record->StoreFloat(values[column], column);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Rectangle

const std::vector<int>& CBRSoylTverr::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBSoyleTverr::GetOwnListIds();
    all.insert(all.end(),
               {BET_LIST_REQUIRED_BOTTOM, BET_LIST_REQUIRED_TOP, BET_LIST_PROVIDED_BOTTOM, BET_LIST_PROVIDED_TOP});
    return all;
  }();
  return ids;
}

CTvxRecord* CBRSoylTverr::CreateOwnRecord(int listId) {
  switch (listId) {
    case BET_LIST_REQUIRED_BOTTOM:
    case BET_LIST_REQUIRED_TOP:
    case BET_LIST_PROVIDED_BOTTOM:
    case BET_LIST_PROVIDED_TOP: return new CBTArmSTvxRec;
    default: return CBSoyleTverr::CreateOwnRecord(listId);
  }
}

void CBRSoylTverr::OnUpdate(bool restoring) {
  // Face A lists are face 0, face B lists face 1.
  for (int id : {BET_LIST_REQUIRED_TOP, BET_LIST_PROVIDED_TOP})
    if (auto* list = DynamicDowncast<CBTArmeringRec>(GetList(id))) list->SetFaceFlag(0);
  for (int id : {BET_LIST_REQUIRED_BOTTOM, BET_LIST_PROVIDED_BOTTOM})
    if (auto* list = DynamicDowncast<CBTArmeringRec>(GetList(id))) list->SetFaceFlag(1);
  // The base comes after the face flags are set, and the bars are selected last. A set chosen
  // earlier survives the update, as the selection runs only while face A has none.
  CBSoyleTverr::OnUpdate(restoring);
  if (!m_pFaceA) SelectReinforcementSet(BET_SET_REQUIRED);
}

int CBRSoylTverr::SelectReinforcementSet(int set) {
  const bool required = set == BET_SET_REQUIRED;
  // The top lists are face A and the bottom lists face B, for both sets.
  m_pFaceA = DynamicDowncast<CBTArmStrekk>(GetList(required ? BET_LIST_REQUIRED_TOP : BET_LIST_PROVIDED_TOP));
  m_pFaceB = DynamicDowncast<CBTArmStrekk>(GetList(required ? BET_LIST_REQUIRED_BOTTOM : BET_LIST_PROVIDED_BOTTOM));
  return CBSoyleTverr::SelectReinforcementSet(set);
}

int CBRSoylTverr::ClearRequiredReinforcement() {
  // Removes the bars only; the required stirrups stay until a design resets them.
  for (int id : {BET_LIST_REQUIRED_TOP, BET_LIST_REQUIRED_BOTTOM})
    if (CTvxRecordList* list = GetList(id)) list->RemoveAll(0, nullptr);
  return 1;
}

int CBRSoylTverr::CopyProvidedToRequired() {
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_TOP), GetList(BET_LIST_REQUIRED_TOP));
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_BOTTOM), GetList(BET_LIST_REQUIRED_BOTTOM));
  return CBSoyleTverr::CopyProvidedToRequired();
}

int CBRSoylTverr::CopyRequiredToProvided() {
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_TOP), GetList(BET_LIST_PROVIDED_TOP));
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_BOTTOM), GetList(BET_LIST_PROVIDED_BOTTOM));
  return CBSoyleTverr::CopyRequiredToProvided();
}

float CBRSoylTverr::GetReinforcementArea(int face) { return BetListArea(GetFaceList(face)); }

int CBRSoylTverr::GatherSection(BetColumnSection& section) {
  CBetTGTvxRec* geometry = GetGeometry();
  if (!geometry) return 0;
  section.circle = false;
  GatherFace(m_pFaceA, geometry, section.faceA);
  GatherFace(m_pFaceB, geometry, section.faceB);
  return 1;
}

int CBRSoylTverr::FitBars(float area, int face) {
  // Here 1 means face A and 0 face B, as in the minimum record. The flags OnUpdate gives the lists
  // run the other way round.
  CBTArmStrekk* list = face ? m_pFaceA : m_pFaceB;
  // A missing list is reported as bars that do not fit, so the design stops instead of repeating
  // without effect.
  if (!list) return BET_STATUS_BARS_DO_NOT_FIT;
  return list->AddArea(area, GetGeometry(), true, GetMaterial(), true);
}

int CBRSoylTverr::SetupBarLists(int classes, bool reset) {
  CBTMinArmSoyleRec* minimum = GetMinimumRecord();
  CBetTGTvxRec* geometry = GetGeometry();
  CBMatEuroRec* material = GetMaterial();
  // Returns 0, the status for success, and leaves the bars alone when there is nothing to compute
  // a minimum from.
  if (!minimum || !geometry || !material) return 0;
  // Has to run before the diameters and areas below are read from the record. `classes` tells it
  // which faces are in tension.
  minimum->ComputeMinimum(geometry, material, this, classes);
  CKGenArmTvxRec* data = GetReinforcementData();
  // Face B first (minimum face 0), then face A (face 1).
  for (int face : {0, 1}) {
    CBTArmStrekk* list = face ? m_pFaceA : m_pFaceB;
    if (reset) {
      CBTArmSTvxRec* layer = BetKeepOneLayer(list);
      if (!layer) return BET_STATUS_BARS_DO_NOT_FIT;
      const float phi = minimum->GetFloat(face ? CBTMinArmSoyleRec::colDiameterA : CBTMinArmSoyleRec::colDiameterB);
      // A diameter of 1 or less counts as not set, and the layer keeps its own.
      if (phi > 1.0f) layer->StoreFloat(phi, CBTArmSTvxRec::colDiameter);
      // No bars means no area, so the step below fits the whole minimum from zero.
      layer->StoreInt(0, CBTArmSTvxRec::colCount);
      layer->StoreInt(1, CBTArmSTvxRec::colBundle);
      if (data) layer->StoreFloat(data->GetFloat(face ? 4 : 3), CBTArmSTvxRec::colEdgeDistance);
    }
    // Only the shortfall is added: a minimum of 804 mm² with 603 in place asks for 201. More steel
    // than the minimum is left as it is.
    const float missing = minimum->GetMinimumArea(face) - BetListArea(list);
    if (missing > 0.0f)
      if (const int status = FitBars(missing, face)) return status;
  }
  // The stirrups come last and take their minimum from the record computed above.
  return SetupStirrups(reset);
}

// ---------------------------------------------------------------------------
// Circle

const std::vector<int>& CBSSoylTverr::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBSoyleTverr::GetOwnListIds();
    all.insert(all.end(), {BET_LIST_COLUMN_RING_REQUIRED, BET_LIST_COLUMN_RING_PROVIDED});
    return all;
  }();
  return ids;
}

CTvxRecord* CBSSoylTverr::CreateOwnRecord(int listId) {
  if (listId == BET_LIST_COLUMN_RING_REQUIRED || listId == BET_LIST_COLUMN_RING_PROVIDED) return new CBTArmSSTvxRec;
  return CBSoyleTverr::CreateOwnRecord(listId);
}

void CBSSoylTverr::OnUpdate(bool restoring) {
  for (int id : {BET_LIST_COLUMN_RING_REQUIRED, BET_LIST_COLUMN_RING_PROVIDED})
    if (auto* list = DynamicDowncast<CBTArmeringRec>(GetList(id))) list->SetFaceFlag(1);
  CBSoyleTverr::OnUpdate(restoring);
  // Selected only while there is no ring, so a set chosen earlier is kept.
  if (!m_pRing) SelectReinforcementSet(BET_SET_REQUIRED);
}

int CBSSoylTverr::SelectReinforcementSet(int set) {
  m_pRing = DynamicDowncast<CBTArmStrekk>(
      GetList(set == BET_SET_REQUIRED ? BET_LIST_COLUMN_RING_REQUIRED : BET_LIST_COLUMN_RING_PROVIDED));
  return CBSoyleTverr::SelectReinforcementSet(set);
}

int CBSSoylTverr::ClearRequiredReinforcement() {
  if (CTvxRecordList* list = GetList(BET_LIST_COLUMN_RING_REQUIRED)) list->RemoveAll(0, nullptr);
  return 1;
}

int CBSSoylTverr::CopyProvidedToRequired() {
  BetCopyReinforcementList(GetList(BET_LIST_COLUMN_RING_PROVIDED), GetList(BET_LIST_COLUMN_RING_REQUIRED));
  return CBSoyleTverr::CopyProvidedToRequired();
}

int CBSSoylTverr::CopyRequiredToProvided() {
  BetCopyReinforcementList(GetList(BET_LIST_COLUMN_RING_REQUIRED), GetList(BET_LIST_COLUMN_RING_PROVIDED));
  return CBSoyleTverr::CopyRequiredToProvided();
}

// Half the ring counts for either face, whichever is asked for.
float CBSSoylTverr::GetReinforcementArea(int) { return BetListArea(m_pRing) / 2.0f; }

int CBSSoylTverr::GatherSection(BetColumnSection& section) {
  CBetTGTvxRec* geometry = GetGeometry();
  if (!geometry) return 0;
  section.circle = true;
  // The ring goes into faceB, with its turned orientation beside it. Face A is emptied so that no
  // steel is counted there.
  section.faceA.clear();
  GatherRing(m_pRing, geometry, section.faceB, section.ringTurned);
  return 1;
}

int CBSSoylTverr::FitBars(float area, int) {
  if (!m_pRing) return BET_STATUS_BARS_DO_NOT_FIT;
  return m_pRing->AddArea(area, GetGeometry(), true, GetMaterial(), true);
}

int CBSSoylTverr::SetupBarLists(int classes, bool reset) {
  CBTMinArmSoyleRec* minimum = GetMinimumRecord();
  CBetTGTvxRec* geometry = GetGeometry();
  CBMatEuroRec* material = GetMaterial();
  if (!minimum || !geometry || !material) return 0;
  minimum->ComputeMinimum(geometry, material, this, classes);
  if (reset) {
    CBTArmSTvxRec* layer = BetKeepOneLayer(m_pRing);
    if (!layer) return BET_STATUS_BARS_DO_NOT_FIT;
    // The circle's record keeps the ring diameter in the column that a rectangle uses for face B.
    const float phi = minimum->GetFloat(CBTMinArmSoyleRec::colDiameterB);
    if (phi > 1.0f) layer->StoreFloat(phi, CBTArmSTvxRec::colDiameter);
    layer->StoreInt(0, CBTArmSTvxRec::colCount);
    layer->StoreInt(1, CBTArmSTvxRec::colBundle);
    if (CKGenArmTvxRec* data = GetReinforcementData())
      layer->StoreFloat(data->GetFloat(3), CBTArmSTvxRec::colEdgeDistance);
  }
  // The minimum applies to the full ring, so the whole list area is compared here and not the half
  // that GetReinforcementArea returns.
  const float missing = minimum->GetMinimumArea(0) - BetListArea(m_pRing);
  if (missing > 0.0f)
    if (const int status = FitBars(missing, 0)) return status;
  return SetupStirrups(reset);
}

// ---------------------------------------------------------------------------
// Members

int CBSoyStavTvxElem::AllSectionsPass(int set) {
  // Selects the set in every section of the member and stops with 0 at the first that refuses;
  // those before it have already switched. A member without a section list passes.
  CTvxRecordList* sections = GetSections();
  if (!sections) return 1;
  for (CBetongTverr* section : TvxRecordsOf<CBetongTverr>(sections))
    if (!section->SelectReinforcementSet(set)) return 0;
  return 1;
}
