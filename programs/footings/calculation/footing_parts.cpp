/*
 * Builds the geometry of a wall on its footing and carries the ground pressure of each load
 * combination into the calculation. A combination first gets its pressure case, then rows for the
 * weight cases and that pressure case; the iteration afterwards computes the pressure and runs it
 * through the envelope. The steps share no state of their own: they find each other's work through
 * the problem's case lookup, so the pressure case must exist before it is added or iterated. Small
 * helpers supply concrete weight, water uplift and soil warnings.
 */
#include "programs/footings/calculation/footing_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/statics/run_record.h"
#include "framework/records/program_document.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/footing_kinds.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/single_loads.h"
#include "engine/geotechnics/ground_pressure.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/subsoil.h"

TVX_IMPLEMENT_SERIAL(CKnuteOpplGeoElem, CKnuteTvxElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnuteOpplGeo2Elem, CKnuteOpplGeoElem, VERSIONABLE_SCHEMA | 510)

void CKnuteOpplGeo2Elem::DescribeColumns(CTvxDataExchange& dx) {
  CKnuteOpplGeoElem::DescribeColumns(dx);
  AddFloatCol(dx, &m_halfLength, colHalfLength, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
}

CGJordUnderRec* CreateFootingSubsoil(int kind) {
  switch (kind) {
    case SOIL_CLAY_JANBU:
    case SOIL_UNDRAINED_D3:
    case SOIL_DRAINED_D4: return CreateSubsoil(kind);
    default: return CreateSubsoil(SOIL_SAND_JANBU);
  }
}

CTvxRecordList* CreateModelList(CTvxRecord* owner, int listId) {
  CTekKjoringRec* run = TekGetRunRecord(owner);
  CTvxRecordList* list = run ? run->CreateList(owner, listId) : nullptr;
  if (!list) return nullptr;
  list->SetOwned(true);
  owner->AddChild(list);
  return list;
}

// With g taken as 10 m/s2, 1e-5 turns kg/m3 into kN/m2 per mm: 2400 + 100 gives 0.025, so a 500 mm
// slab weighs 12.5 kN/m2.
double FootingConcreteWeight(CRarovaProblem& problem) {
  CTvxRecordList* materials = problem.GetList(TEK_LIST_MATERIALS);
  const double density = materials && materials->GetCount() > 0 ? materials->GetRecord(0)->GetFloat(6) + 100.0 : 2500.0;
  return density * 1e-5;
}

// Water 800 mm above the base of a 500 mm high footing gives 5 kN/m2, and water below the base
// gives 0. Raising a negative `top` to 0 keeps the bounds of the clamp in order, which std::clamp
// requires.
double FootingUplift(double water, double top) { return 0.01 * std::clamp(water, 0.0, std::max(top, 0.0)); }

bool ReportSoilWarnings(CTvxRecord* record, int warnings, bool ok) {
  if (warnings == 0) return ok;
  // A step that failed stops the run: its box says so with the error icon.
  const bool error = warnings < 0x100 || !ok;
  // Only the twelve bits up to 0x800 are shown, each in a message of its own.
  for (int bit = 1; bit <= 0x800; bit <<= 1)
    if (warnings & bit) WarnSoilOnce(record, bit, error);
  return error ? false : ok;
}

void CKnuteOpplGeoElem::DescribeColumns(CTvxDataExchange& dx) {
  CKnuteTvxElem::DescribeColumns(dx);
  AddIntCol(dx, &m_support, colSupport, {.flags = TVX_CF_DEFAULT});
  AddFloatCol(dx, &m_halfWidth, colHalfWidth, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
  AddFloatCol(dx, &m_depth, colDepth, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
}

void WarnSoilOnce(CTvxRecord* record, int bit, bool error) {
  // Without a record, or in a document of another class, nothing is shown.
  if (auto* doc = record ? dynamic_cast<CHvnDocument*>(record->GetDocument()) : nullptr)
    doc->WarnOnce(static_cast<UINT>(bit), error, GEO_WARNINGS_SOIL);
}

namespace {
bool UsesGroundPressure(int type) { return type >= 0 && type <= 3; }
}  // namespace

// Calling this again for types 0 to 3 changes nothing, so a case already there keeps its results.
void PrepareFootingGroundPressureCase(CRarovaProblem& problem, CKombGeoRec* combination, int type) {
  if (!combination) return;
  const bool has = problem.FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true) != nullptr;
  if (UsesGroundPressure(type)) {
    if (has) return;
    // The lists are cleared before the case is made; the other branch uses the same call to drop a
    // case, so clearing afterwards would lose the new one.
    combination->ClearCalculatedLists();
    problem.FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, false);
  } else if (has) {
    combination->ClearCalculatedLists();
  }
}

bool AddFootingCombinationLoads(CRarovaProblem& problem, CKombGeoRec* combination, int type) {
  if (!combination) return false;
  float gammaMax = 1, gammaMin = 1;
  // Without a run record both factors stay 1.
  if (CTekKjoringRec* run = TekGetRunRecord(&problem)) run->GetPartialFactors(type, 1, 0, gammaMax, gammaMin);
  for (int kind : {CALC_CASE_FOOTING_WEIGHT, CALC_CASE_SOIL_WEIGHT})
    if (CLastGeoRec* c = problem.FindCalculatedCase(kind, true))
      combination->AddCalculatedRow(c, gammaMax, gammaMin, 1.0f);
  // The pressure is calculated for this very combination, so its row is not factored again.
  if (UsesGroundPressure(type))
    if (CLastGeoRec* c = problem.FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true))
      combination->AddCalculatedRow(c, 1.0f, 1.0f, 1.0f);
  return true;
}

bool IterateFootingGroundPressure(CRarovaProblem& problem, CTvxRecord* record, CKombGeoRec* combination) {
  bool ok = problem.CalcGroundPressure(record, combination, 0);
  CLastGeoRec* pressure = problem.FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true);
  if (!pressure) return false;
  ok = ok && pressure->ComputeFixedEndActions() != 0;
  // Each step needs the one before it, and the first failure skips the rest.
  ok = ok && pressure->ComputeSectionActions() != 0;
  ok = ok && pressure->ComputeSupportFaceActions() != 0;
  float gammaMax = 1, gammaMin = 1, psi = 1;
  combination->GetCalculatedRowFactors(pressure, gammaMax, gammaMin, psi);
  const double f1 = double(gammaMax) * psi, f2 = double(gammaMin) * psi;
  // Equal factors would give the same envelope twice: 1.0 and 1.0 take one pass, 1.2 and 1.0 take
  // two.
  const int passes = std::fabs(f1 - f2) >= 0.005 ? 2 : 1;
  for (int pass = 0; pass < passes && ok; ++pass) {
    // The pressure is taken out of the sums again after the envelope is updated; otherwise the
    // second pass would hold f1 + f2.
    const double f = pass == 0 ? f1 : f2;
    ok = problem.AddToEnvelopeSums(combination, pressure, f) && problem.UpdateEnvelope(combination) &&
         problem.AddToEnvelopeSums(combination, pressure, -f);
  }
  return ok;
}

void AddGroundPressureLoads(CLastGeoRec* loadCase, const GroundPressure& pressure, CStavTvxElem* first,
                            CStavTvxElem* second, float scale1, float scale2) {
  if (!loadCase) return;
  for (const GroundPressureLoad& l : pressure.loads)
    if (CEnkLastGeoRec* load =
            loadCase->AddSingleLoad(FOOTING_LOAD_TRAPEZOID, l.member == 0 ? first : second, FOOTING_DIR_Y,
                                    FOOTING_SYSTEM_GLOBAL, static_cast<float>(l.x1), static_cast<float>(l.extent),
                                    static_cast<float>(l.q1), static_cast<float>(l.q2))) {
      load->SetScale1(scale1);
      load->SetScale2(scale2);
    }
}

bool PlaceWallOnFooting(CRarovaProblem& problem, float wallX, float width, float wallTop, float halfWall,
                        float footingDepth) {
  // Node 0 is the joint at the wall, 1 and 2 the footing's ends, 3 the wall's top.
  const float at[4][2] = {{wallX, 0}, {0, 0}, {width, 0}, {wallX, wallTop}};
  for (int i = 0; i < 4; ++i) {
    CKnuteTvxElem* node = problem.GetNode(i);
    if (!node) return false;
    node->StoreFloat(at[i][0], CKnuteTvxElem::colX);
    node->StoreFloat(at[i][1], CKnuteTvxElem::colY);
  }
  // The wall's joint with the footing holds the footing parts.
  if (auto* joint = DynamicDowncast<CKnuteOpplGeoElem>(problem.GetNode(0))) {
    joint->StoreInt(6, CKnuteOpplGeoElem::colSupport);
    joint->StoreFloat(halfWall, CKnuteOpplGeoElem::colHalfWidth);
    joint->StoreFloat(footingDepth, CKnuteOpplGeoElem::colDepth);
  }
  CTvxRecordList* materials = problem.GetList(TEK_LIST_MATERIALS);
  CTvxRecord* material = materials && materials->GetCount() > 0 ? materials->GetRecord(0) : nullptr;
  // Both footing members run towards increasing x, from the left end to the joint and on to the
  // right end; the third rises up the wall.
  const int ends[3][2] = {{1, 0}, {0, 2}, {0, 3}};
  for (int i = 0; i < 3; ++i) {
    CStavTvxElem* member = problem.GetMember(i);
    if (!member) return false;
    if (material) member->StorePtr(material, CStavTvxElem::colMaterial);
    member->StorePtr(problem.GetNode(ends[i][0]), CStavTvxElem::colStartNode);
    member->StorePtr(problem.GetNode(ends[i][1]), CStavTvxElem::colEndNode);
    // The length comes from the end nodes, so they must be placed and assigned first.
    member->UpdateLengthFromNodes();
  }
  return true;
}
