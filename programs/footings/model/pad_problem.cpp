/*
 * Models a rectangular footing with one column as five members and carries its loads through to
 * the ground pressure on the footing strips. BuildStructuralModel fixes the node and member
 * numbers that the load code relies on. MakeSelfWeightCases must fill the two weight cases before
 * TransferLoadCases sums them, and those sums then go with their factors into a combination's
 * CStabilToveisRec. CalcSoilAction works on that record, and CalcGroundPressure turns its
 * resultant back into loads on the strips. Lengths are in mm, so the load formulas divide by 1000
 * where they need metres.
 */
#include "programs/footings/model/pad_problem.h"

#include <algorithm>
#include <numbers>

#include "engine/concrete/section.h"
#include "engine/slabs/column_section.h"
#include "engine/statics/run_record.h"
#include "framework/records/input_names.h"
#include "programs/footings/model/input_name_ids.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "engine/concrete/reinforcement_data.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/single_loads.h"
#include "programs/footings/calculation/footing_parts.h"
#include "engine/geotechnics/ground_pressure.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"

TVX_IMPLEMENT_SERIAL(CGFundProblem, CRarovaProblem, VERSIONABLE_SCHEMA | 510)

namespace {
// The geometry form names each field by its symbol, a choice by its prompt.
using P = CGFundProblem;
const TvxInputNames kGeometryNames(RUNTIME_CLASS(CGFundProblem), IDS_GEO_FORM_GEOMETRY,
                                   {{P::colWidth, IDS_GEO_LABEL_B},
                                    {P::colLength, IDS_GEO_LABEL_L},
                                    {P::colColumnX, IDS_GEO_LABEL_BX},
                                    {P::colColumnZ, IDS_GEO_LABEL_BZ},
                                    {P::colColumnKind, IDS_GEO_LABEL_COLUMN_KIND},
                                    {P::colColumnWidth, IDS_GEO_LABEL_SMALL_B},
                                    {P::colColumnThickness, IDS_GEO_LABEL_SMALL_L},
                                    {P::colDiameter, IDS_GEO_LABEL_SMALL_D},
                                    {P::colBucklingLength, IDS_GEO_LABEL_LK},
                                    {P::colDepth, IDS_GEO_LABEL_D},
                                    {P::colWater, IDS_GEO_LABEL_DW},
                                    {P::colThickness, IDS_GEO_LABEL_T},
                                    {P::colPunchingFormula, IDS_GEO_LABEL_PUNCHING_FORMULA}});
}  // namespace

namespace {
constexpr WORD kLimits = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
// The model's own lists in the order of the document file.
constexpr int kListIds[9] = {GEO_LIST_BOTTOM_BARS, GEO_LIST_TOP_BARS,       GEO_LIST_BOTTOM_BARS_Z,
                             GEO_LIST_TOP_BARS_Z,  GEO_LIST_COLUMN_BARS,    GEO_LIST_COLUMN_BARS_LAST,
                             GEO_LIST_SUBSOIL,     GEO_LIST_COLUMN_RESULTS, GEO_LIST_PUNCHING_RESULTS};
// Must stay the position of GEO_LIST_SUBSOIL in kListIds, counted from 0, because m_pLists is
// filled in that order.
constexpr int kSubsoilSlot = 6;
}  // namespace

void CGFundProblem::DescribeColumns(CTvxDataExchange& dx) {
  CRarovaProblem::DescribeColumns(dx);
  // The lower limit serves both as the program's minimum and as the user's, while the upper one is
  // a user limit only.
  auto length = [&](float* v, int col, float initial, float lo, float hi, WORD flags = kLimits) {
    AddFloatCol(dx, v, col,
                {.flags = flags, .format = "%.0f", .initial = initial, .min = lo, .userMin = lo, .userMax = hi});
  };
  length(&m_width, colWidth, 1000, 60, 10000);
  length(&m_length, colLength, 1000, 60, 10000);
  length(&m_columnX, colColumnX, 500, 30, 10000);
  length(&m_columnZ, colColumnZ, 500, 30, 10000);
  constexpr WORD choice = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX;
  AddIntCol(dx, &m_columnKind, colColumnKind,
            {.flags = choice, .initial = COLUMN_RECTANGULAR, .min = COLUMN_RECTANGULAR, .max = COLUMN_CIRCULAR});
  length(&m_columnWidth, colColumnWidth, 300, 60, 1000);
  length(&m_columnThickness, colColumnThickness, 300, 60, 1000);
  length(&m_diameter, colDiameter, 300, 60, 1000);
  length(&m_bucklingLength, colBucklingLength, 0, 0, 10000);
  length(&m_depth, colDepth, 1000, 0, 10000);
  // The water level leaves out TVX_CF_PROGRAM_MIN, so its lower limit is a user limit only, and
  // negative levels can be entered.
  length(&m_water, colWater, 0, -10000, 10000, TVX_CF_DEFAULT | TVX_CF_USER_MIN | TVX_CF_USER_MAX);
  length(&m_thickness, colThickness, 500, 60, 1000);
  // The two punching formulas the geometry form offers.
  AddIntCol(dx, &m_punchingFormula, colPunchingFormula,
            {.flags = choice, .format = "%s", .initial = 4, .min = 4, .max = 5});
}

void CGFundProblem::CreateChildLists() {
  CRarovaProblem::CreateChildLists();
  // Slot i holds the list with id kListIds[i]. GetListSlot and GetListId search the same table, so
  // changing its order moves all three together, but kSubsoilSlot has to follow by hand.
  for (int i = 0; i < 9; ++i) m_pLists[i] = CreateModelList(this, kListIds[i]);
}

CTvxRecordList** CGFundProblem::GetListSlot(int listId) {
  for (int i = 0; i < 9; ++i)
    if (kListIds[i] == listId) return &m_pLists[i];
  return CRarovaProblem::GetListSlot(listId);
}

int CGFundProblem::GetListId(CTvxRecordList* child) {
  // The test for null matters: a slot that is still empty would otherwise match a null child and
  // return its id.
  for (int i = 0; i < 9; ++i)
    if (child && m_pLists[i] == child) return kListIds[i];
  return CRarovaProblem::GetListId(child);
}

CTvxRecord* CGFundProblem::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (!list) return CRarovaProblem::CreateRecord(list, key, column);
  // The key picks the member's class: 9 is the rectangular column and 10 the circular one, the
  // same numbers BuildStructuralModel passes. Other keys give a footing strip.
  if (list == GetList(TEK_LIST_MEMBERS)) {
    if (key == 9) return new CBRSoyStav;
    if (key == 10) return new CBSSoyStav;
    return new CBDekStav;
  }
  if (list == GetList(TEK_LIST_NODES)) return new CKnuteOpplGeo2Elem;
  if (list == GetList(TEK_LIST_LOAD_CASES)) return new CLastFundRec;
  if (list == GetList(GEO_LIST_CALCULATED_CASES)) return new CBerLastFundRec;
  if (list == m_pLists[kSubsoilSlot]) return CreateFootingSubsoil(key);
  return CRarovaProblem::CreateRecord(list, key, column);
}

CTvxRecord* CGFundProblem::CreateSoilPressureRecord() { return new CStabilToveisRec; }

void CGFundProblem::OnUpdate(bool restoring) {
  // The model type is set before the base class updates. A record that is being restored or
  // replaced keeps the type it has.
  if (!restoring && !IsBeingReplaced()) m_model = FOOTING_MODEL_RECTANGULAR;
  CRarovaProblem::OnUpdate(restoring);
  CTvxRecordList* soils = m_pLists[kSubsoilSlot];
  // A footing gets its one subsoil here, linked to the soil factors. The count test keeps a later
  // update from appending another, and restored or replaced data brings its own list.
  if (!restoring && !IsBeingReplaced() && soils && soils->GetCount() == 0) {
    soils->Append(nullptr, 0, nullptr);
    if (CGJordUnderRec* soil = GetSubsoil()) soil->SetFactorRecord(GetSoilFactors());
  }
}

CGJordUnderRec* CGFundProblem::GetSubsoil() {
  // Only the first record of the list is used. The result is null when the list is missing or
  // empty or holds another type, so callers have to test it.
  CTvxRecordList* soils = m_pLists[kSubsoilSlot];
  return soils && soils->GetCount() > 0 ? DynamicDowncast<CGJordUnderRec>(soils->GetRecord(0)) : nullptr;
}

std::string CGFundProblem::GetPartName(int index) {
  return index >= 0 && index <= 5 ? TvxLoadString(IDS_PAD_PART_FIRST + index) : std::string();
}

bool CGFundProblem::BuildStructuralModel() {
  // Four strips are created here and the column is appended after them, which makes it member 4,
  // the index GetColumnMember uses.
  if (!CRarovaProblem::BuildStructuralModel() || !CreateNodes(6) || !CreateMembers(4)) return false;
  // The punching plate of the footing slab comes with the concrete design.
  const int kind = m_columnKind == COLUMN_CIRCULAR ? 10 : 9;
  CTvxRecordList* members = GetList(TEK_LIST_MEMBERS);
  if (!members->Append(CreateRecord(members, kind, CStavTvxElem::colKind), 0, nullptr)) return false;
  // A buckling length of 0 is a valid input, so a small height stands in for it and keeps the
  // column's two nodes apart.
  const float top = m_bucklingLength < 1e-19f ? 0.3f : m_bucklingLength;
  // Node 0 is the column foot and node 1 its top. Nodes 2 and 3 lie on the edges x = 0 and x = B,
  // nodes 4 and 5 on z = 0 and z = L. TransferLoadCases fetches the edge nodes by these numbers.
  const float at[6][3] = {{m_columnX, 0, m_columnZ}, {m_columnX, top, m_columnZ}, {0, 0, m_columnZ},
                          {m_width, 0, m_columnZ},   {m_columnX, 0, 0},           {m_columnX, 0, m_length}};
  for (int i = 0; i < 6; ++i) {
    CKnuteTvxElem* node = GetNode(i);
    if (!node) return false;
    node->StoreFloat(at[i][0], CKnuteTvxElem::colX);
    node->StoreFloat(at[i][1], CKnuteTvxElem::colY);
    node->StoreFloat(at[i][2], CKnuteTvxElem::colZ);
  }
  // The foot node carries half the column's extent in each direction. For a circular column both
  // come from the diameter, so 300 gives 150 and 150.
  if (auto* foot = DynamicDowncast<CKnuteOpplGeo2Elem>(GetNode(0))) {
    foot->StoreInt(6, CKnuteOpplGeoElem::colSupport);
    foot->StoreFloat(ColumnWidth() / 2, CKnuteOpplGeoElem::colHalfWidth);
    foot->StoreFloat(m_thickness, CKnuteOpplGeoElem::colDepth);
    foot->StoreFloat(ColumnLength() / 2, CKnuteOpplGeo2Elem::colHalfLength);
  }
  CTvxRecordList* materials = GetList(TEK_LIST_MATERIALS);
  CTvxRecord* material = materials && materials->GetCount() > 0 ? materials->GetRecord(0) : nullptr;
  // Start and end node of each member: strips 0 and 1 run along x through the foot, 2 and 3 along
  // z, and 4 is the column. ScaleStripLoad and ApplyGroundPressure count on this order.
  const int ends[5][2] = {{2, 0}, {0, 3}, {4, 0}, {0, 5}, {0, 1}};
  for (int i = 0; i < 5; ++i) {
    CStavTvxElem* member = GetMember(i);
    if (!member) return false;
    if (material) member->StorePtr(material, CStavTvxElem::colMaterial);
    member->StorePtr(GetNode(ends[i][0]), CStavTvxElem::colStartNode);
    member->StorePtr(GetNode(ends[i][1]), CStavTvxElem::colEndNode);
    // The length can only be taken once both end nodes are linked and placed. ApplyGroundPressure
    // later splits the pressure by these strip lengths.
    member->UpdateLengthFromNodes();
  }
  return true;
}

void CGFundProblem::ScaleStripLoad(CEnkLastGeoRec* load, int member) {
  if (!load) return;
  // With B = 2000 and L = 3000 the x strips get the scales 0 and 3, the z strips 2 and 0. One of
  // the two is 0 on every strip.
  const bool alongX = member < 2;
  load->SetScale1(alongX ? 0.0f : m_width / 1000);
  load->SetScale2(alongX ? m_length / 1000 : 0.0f);
}

int CGFundProblem::AddFootingSelfWeight(CLastGeoRec* loadCase) {
  if (!loadCase) return 0;
  // The case is rebuilt from nothing, so repeated runs do not pile up weight.
  if (CTvxRecordList* loads = loadCase->GetLoads()) loads->RemoveAll(0, nullptr);
  const double g = FootingConcreteWeight(*this);
  for (int i = 0; i < 4; ++i)
    ScaleStripLoad(loadCase->AddSingleLoad(FOOTING_LOAD_UNIFORM, GetMember(i), FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, 0,
                                           0, static_cast<float>(-m_thickness * g), 0),
                   i);
  // The column below ground weighs less the soil it displaces.
  CGJordUnderRec* soil = GetSubsoil();
  // The soil's weight is divided by 1000 to match the scale of g. A 300 by 300 column with g =
  // 0.024 and soil of 18 gives 90000 * (0.024 - 0.018) / 1000 = 0.54, stored as -0.54 because it
  // acts down. Without a subsoil nothing is deducted.
  const double area = m_columnKind == COLUMN_CIRCULAR ? std::numbers::pi * m_diameter * m_diameter / 4
                                                      : double(m_columnWidth) * m_columnThickness;
  const auto q = static_cast<float>(-area * (g - (soil ? soil->m_weight : 0.0) / 1000) / 1000);
  // The load starts at the footing's top and covers the column up to the ground: depth 1000 and
  // thickness 500 place it from 500 over a length of 500.
  loadCase->AddSingleLoad(FOOTING_LOAD_TRAPEZOID, GetColumnMember(), FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, m_thickness,
                          m_depth - m_thickness, q, q);
  return 1;
}

bool CGFundProblem::AddSoilWeight(CLastGeoRec* loadCase) {
  if (!loadCase) return false;
  if (CTvxRecordList* loads = loadCase->GetLoads()) loads->RemoveAll(0, nullptr);
  CGJordUnderRec* soil = GetSubsoil();
  // Soil lies on the footing only when the base is deeper than the footing is thick. Depth 1000,
  // thickness 500 and a weight of 18 give -18 * 500 / 1000 = -9.
  if (m_depth > m_thickness) {
    const auto q = static_cast<float>(-(soil ? soil->m_weight : 0.0) * (m_depth - m_thickness) / 1000);
    for (int i = 0; i < 4; ++i)
      ScaleStripLoad(
          loadCase->AddSingleLoad(FOOTING_LOAD_UNIFORM, GetMember(i), FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, 0, 0, q, 0),
          i);
  }
  const int kind = soil ? soil->GetKind() : -1;
  // Water is counted only for a positive m_water and these two kinds of soil. Without a subsoil
  // the kind is -1 and no uplift is added.
  if (m_water > 0 && (kind == SOIL_SAND_JANBU || kind == SOIL_DRAINED_D4)) {
    const auto uplift = static_cast<float>(FootingUplift(m_water, std::max(m_depth, m_thickness)));
    for (int i = 0; i < 4; ++i)
      if (CEnkLastGeoRec* load = loadCase->AddSingleLoad(FOOTING_LOAD_UNIFORM, GetMember(i), FOOTING_DIR_Y,
                                                         FOOTING_SYSTEM_GLOBAL, 0, 0, uplift, 0)) {
        ScaleStripLoad(load, i);
        // The mark lets CLastFundRec::SumLoads keep these loads in the uplift sums as well, which
        // AddUpliftToCombinationRecord reads.
        load->MarkAsUplift();
      }
  }
  return true;
}

bool CGFundProblem::MakeSelfWeightCases() {
  // Both results are stored before they are combined, so the soil case is still filled when the
  // footing case fails. Both functions refuse a null case.
  const bool footing = AddFootingSelfWeight(FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, false)) != 0;
  const bool soil = AddSoilWeight(FindCalculatedCase(CALC_CASE_SOIL_WEIGHT, false));
  return footing && soil;
}

void CGFundProblem::PrepareGroundPressureCase(CKombGeoRec* combination, int type) {
  PrepareFootingGroundPressureCase(*this, combination, type);
}

bool CGFundProblem::AddCombinationLoads(CKombGeoRec* combination, int type) {
  return AddFootingCombinationLoads(*this, combination, type);
}

int CGFundProblem::ResetCombinationRecord(CTvxRecord* record) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(record);
  return r && r->Reset() ? 1 : 0;
}

bool CGFundProblem::TransferLoadCases() {
  // The loads act at the ground, or at the footing's top when that is higher.
  const float height = std::max(m_depth, m_thickness);
  CKnuteTvxElem *x0 = GetNode(2), *xB = GetNode(3), *z0 = GetNode(4), *zL = GetNode(5);
  // The entered cases sum moments only and keep their own Hz. The first case that fails ends the
  // transfer.
  for (CLastFundRec* c : TvxRecordsOf<CLastFundRec>(GetLoadCaseList()))
    if (!c->TransferToColumn(GetColumnMember(), x0, xB, z0, zL, height)) return false;
  auto* footing = DynamicDowncast<CLastFundRec>(FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, true));
  auto* soil = DynamicDowncast<CLastFundRec>(FindCalculatedCase(CALC_CASE_SOIL_WEIGHT, true));
  if (!footing || !soil) return false;
  // SumLoads adds up only the loads already in the cases, so the weights must be in place by now.
  // Here the force sums are taken too, as nobody enters forces for these cases.
  return footing->SumLoads(x0, xB, z0, zL, true, true) && soil->SumLoads(x0, xB, z0, zL, true, true);
}

namespace {
// Adds one of a load case's sums (all its loads, or its uplift alone) to a
// combination's record.
bool AddFundSums(CLastGeoRec* loadCase, CLastFundRec::FundSums (CLastFundRec::*sums)() const, double factor,
                 CTvxRecord* record) {
  auto* r = DynamicDowncast<CStabilToveisRec>(record);
  auto* c = DynamicDowncast<CLastFundRec>(loadCase);
  if (!r || !c) return false;
  const CLastFundRec::FundSums s = (c->*sums)();
  // The arguments go by position and their order is uneven: edge B passes its minus sum before its
  // plus sum, while both z edges pass plus first. Hz changes sign on the way.
  return r->AddLoads2D(s.x.momentPlusA, s.x.momentMinusA, s.x.momentMinusB, s.x.momentPlusB, s.x.vertical,
                       s.x.horizontal, s.plusZ0, s.minusZ0, s.plusZL, s.minusZL, -s.horizontalZ, factor);
}
}  // namespace

bool CGFundProblem::AddLoadToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* record) {
  // These sums already include the moments of loads marked as uplift. AddUpliftToCombinationRecord
  // passes that share by itself, with a factor of its own.
  return AddFundSums(loadCase, &CLastFundRec::GetSums, factor, record);
}

bool CGFundProblem::AddUpliftToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* record) {
  return AddFundSums(loadCase, &CLastFundRec::GetUpliftSums, factor, record);
}

bool CGFundProblem::CalcSoilAction(CTvxRecord* record, CKombGeoRec* combination) {
  auto* r = DynamicDowncast<CStabilToveisRec>(record);
  CGJordUnderRec* soil = GetSubsoil();
  if (!r || !soil || !combination) return false;
  int warnings = 0;
  const bool ok = soil->CalcSoilActionTwoWay(m_depth, m_width, m_length, m_water, r, combination->GetType(), warnings);
  // The soil calculation gathers its warnings in one number, and the result returned is the one
  // ReportSoilWarnings makes of it and ok.
  return ReportSoilWarnings(this, warnings, ok);
}

bool CGFundProblem::IterateGroundPressure(CTvxRecord* record, CKombGeoRec* combination) {
  return IterateFootingGroundPressure(*this, record, combination);
}

bool CGFundProblem::CalcGroundPressure(CTvxRecord* record, CKombGeoRec* combination, int fromRecord) {
  auto* r = DynamicDowncast<CStabilToveisRec>(record);
  if (!r) return false;
  double effB = 0, effL = 0, eB = 0, eL = 0, n = 0;
  bool ok = true;
  // With 0 the effective sizes and eccentricities are worked out from the record's loads; any
  // other value reads back what the record already stores, with eccentricities turned from mm into
  // metres.
  if (fromRecord == 0) {
    double h = 0, hz = 0;
    int code = 0;
    ok = r->CalcEccentricity(m_width, effB, eB, n, h, code) && r->CalcEccentricityZ(m_length, effL, eL, hz, code);
  } else {
    effB = r->Value(CStabilEnveisRec::colEffectiveWidth);
    eB = r->Value(CStabilEnveisRec::colEccentricity) / 1000.0;
    effL = r->Value(CStabilToveisRec::colEffectiveLength);
    eL = r->Value(CStabilToveisRec::colEccentricityZ) / 1000.0;
    // The force is rebuilt from pressure and effective area, negative because it acts down: 200 on
    // 1500 by 2000 gives -(200 * 1.5 * 2) = -600.
    n = -(r->Value(CStabilEnveisRec::colPressure) * effB / 1000.0 * effL / 1000.0);
  }
  CLastGeoRec* pressureCase = FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true);
  if (!pressureCase) return false;
  // The old loads are removed before the result is tested, so a combination that fails leaves an
  // empty case and not the pressure of an earlier run.
  if (CTvxRecordList* loads = pressureCase->GetLoads()) loads->RemoveAll(0, nullptr);
  // This also protects the divisions below from an effective size of 0.
  if (!ok || effB <= 0 || effL <= 0) return false;
  // Per metre of the effective extent across the direction.
  return ApplyGroundPressure(pressureCase, eB, 1000 * n / effL, eL, 1000 * n / effB, static_cast<float>(effL),
                             static_cast<float>(effB), true);
}

bool CGFundProblem::ApplyGroundPressure(CLastGeoRec* pressureCase, double eB, double nB, double eL, double nL,
                                        float scaleX, float scaleZ, bool warn) {
  struct Direction {
    int first;
    double e, n;
    float scale1, scale2;
  };
  // Each row names the first of its two strips, 0 for x and 2 for z. The zero scale sits in the
  // same place as in ScaleStripLoad.
  const Direction directions[2] = {{0, eB, nB, 0.0f, scaleX}, {2, eL, nL, scaleZ, 0.0f}};
  for (const Direction& d : directions) {
    CStavTvxElem* first = GetMember(d.first);
    CStavTvxElem* second = GetMember(d.first + 1);
    if (!first || !second) return false;
    const GroundPressure p = SplitGroundPressure(first->GetLength(), second->GetLength(), d.e, d.n);
    // The flag silences only the message; a failed pressure still returns false. The x direction
    // is added first, so its loads are already in the case when the z direction fails.
    if (p.warnings && warn) WarnSoilOnce(this, p.warnings, p.Failed());
    if (p.Failed()) return false;
    AddGroundPressureLoads(pressureCase, p, first, second, d.scale1, d.scale2);
  }
  return true;
}

bool CGFundProblem::ValidateInput() {
  const float w = ColumnWidth(), l = ColumnLength();
  // The column may touch an edge but not pass it: at x = 500 in a width of 1000, a 300 wide column
  // leaves 350 on each side. A thickness under 100 is refused with the same message.
  if (m_columnX - w / 2 < 0 || m_width - m_columnX - w / 2 < 0 || m_columnZ - l / 2 < 0 ||
      m_length - m_columnZ - l / 2 < 0 || m_thickness < 100) {
    AfxMessageBox(IDS_PAD_COLUMN_OUTSIDE, MB_OK | MB_ICONERROR);
    return false;
  }
  // This is only a warning and the check goes on. TransferLoadCases allows for it by taking the
  // larger of depth and thickness as the loads' height.
  if (m_depth < m_thickness) AfxMessageBox(IDS_PAD_TOP_ABOVE_GROUND, MB_OK | MB_ICONEXCLAMATION);
  // The result is held back so that the cover checks below run even when the load input is
  // refused. They do not change it.
  const bool ok = CheckLoadInput(false);
  CTvxRecord* genX = GetGenArmRecord(GEO_LIST_BOTTOM_BARS);
  CTvxRecord* genZ = GetGenArmRecord(GEO_LIST_BOTTOM_BARS_Z);
  // The setting is entered for x alone, so it is copied to z before the run to keep both
  // directions alike.
  if (genX && genZ)
    genZ->StoreInt(genX->GetInt(CKGenArmTvxRec::colCompressionBars), CKGenArmTvxRec::colCompressionBars);
  CRarovaBerRec* options = GetCalcOptions();
  // Design may change the covers after asking, while a capacity check works on the entered layers
  // and only warns. With neither option no cover is looked at.
  if (options && options->m_options[CRarovaBerRec::colDesign] != 0)
    CheckDesignCovers(genX, genZ);
  else if (options && options->GetCapacityCheck())
    CheckLayerCovers();
  return ok;
}

void CGFundProblem::CheckDesignCovers(CTvxRecord* genX, CTvxRecord* genZ) {
  if (!genX || !genZ) return;
  auto agree = [&](int diameter, int cover) {
    return CoversAgree(genX->GetFloat(diameter), genX->GetFloat(cover), genZ->GetFloat(diameter),
                       genZ->GetFloat(cover));
  };
  if (agree(CKGenArmTvxRec::colBottomDiameter, CKGenArmTvxRec::colBottomCover) &&
      agree(CKGenArmTvxRec::colTopDiameter, CKGenArmTvxRec::colTopCover))
    return;
  if (AfxMessageBox(IDS_PAD_COVERS_DISAGREE, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The shorter direction's bars lie on the longer direction's.
  CTvxRecord* inner = m_width < m_length ? genX : genZ;
  CTvxRecord* outer = inner == genX ? genZ : genX;
  // The inner cover is the outer bars' cover plus their diameter: 35 and 12 give 47. Bottom and
  // top are both rewritten, even when only one of them disagreed.
  inner->StoreFloat(
      outer->GetFloat(CKGenArmTvxRec::colBottomDiameter) + outer->GetFloat(CKGenArmTvxRec::colBottomCover),
      CKGenArmTvxRec::colBottomCover);
  inner->StoreFloat(outer->GetFloat(CKGenArmTvxRec::colTopDiameter) + outer->GetFloat(CKGenArmTvxRec::colTopCover),
                    CKGenArmTvxRec::colTopCover);
}

void CGFundProblem::CheckLayerCovers() {
  // The first layer's diameter and edge distance; 0 and 0 for an empty list.
  auto first = [&](int listId, double& diameter, double& cover) {
    CTvxRecordList* list = GetList(listId);
    CTvxRecord* layer = list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
    diameter = layer ? layer->GetFloat(CLArmSGeoRec::colDiameter) : 0.0;
    cover = layer ? layer->GetFloat(CLArmSGeoRec::colCover) : 0.0;
  };
  double d1 = 0, c1 = 0, d2 = 0, c2 = 0, d3 = 0, c3 = 0, d4 = 0, c4 = 0;
  first(GEO_LIST_BOTTOM_BARS, d1, c1);
  first(GEO_LIST_BOTTOM_BARS_Z, d2, c2);
  first(GEO_LIST_TOP_BARS, d3, c3);
  first(GEO_LIST_TOP_BARS_Z, d4, c4);
  // Layers are compared in pairs, x with z at the bottom and x with z at the top, and one message
  // covers both pairs.
  if (!CoversAgree(d1, c1, d2, c2) || !CoversAgree(d3, c3, d4, c4))
    AfxMessageBox(IDS_PAD_LAYERS_COVERS_DISAGREE, MB_OK | MB_ICONEXCLAMATION);
}

UINT CGFundProblem::GetSoilMessage(bool* error) {
  CGJordUnderRec* soil = GetSubsoil();
  // Rock has no soil action of two directions: the run would end with nothing.
  if (error) *error = soil && soil->GetKind() == SOIL_ROCK;
  if (soil && soil->GetKind() == SOIL_ROCK) return IDS_SOIL_ROCK_UNDER_FOOTING;
  // A missing subsoil gives 0, meaning no message.
  return soil ? soil->GetSoilMessage() : 0;
}

bool CGFundProblem::CanCheckReinforcement() {
  // Top bars are not required; one direction without bottom bars is enough to refuse the check.
  for (int id : {GEO_LIST_BOTTOM_BARS, GEO_LIST_BOTTOM_BARS_Z}) {
    CTvxRecordList* bars = GetList(id);
    if (!bars || bars->GetCount() == 0) return false;
  }
  return true;
}
