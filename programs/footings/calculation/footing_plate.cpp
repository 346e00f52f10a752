/*
 * Checks a pad's footing slab for punching around its column and condenses the results per load
 * combination. GeoCheckPadPunching drives it: it finds or makes the plate, writes edges, loaded
 * area, bars and loads, runs DesignSections and then summarises. The perimeter check varies
 * m_distanceFactor, and OnControlPerimeter leaves the current extents for GetPunchingForce, which
 * lets the soil pressure inside them relieve the column force. The edges must be stored before the
 * loads, because each pressure is the force spread over the area between them. Lengths are in mm
 * and pressures per m2, hence the divisions by 1e6.
 */
#include "programs/footings/calculation/footing_plate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"
#include "framework/records/program_document.h"
#include "platform/core/services.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_kinds.h"
#include "programs/footings/model/footings_root.h"

TVX_IMPLEMENT_SERIAL(CGeoEUPlate, CBEUPlate, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CGeoPlateStatikk, CBStatikkEUPlate, VERSIONABLE_SCHEMA | 1)

namespace {
// The test for a positive vRdc also guards the division vEd / vRdc in CheckControlPerimeters,
// which uses only results that pass here.
bool IsComputed(const PunEnResult& r) { return r.vEd != kPunNotComputed && r.vRdc != kPunNotComputed && r.vRdc > 0; }

// A record that does not belong to a CHvnDocument drops its warning silently, so callers need no
// test of their own.
void Warn(CTvxRecord* record, unsigned bit, bool error, int index = GEO_WARNINGS_CONCRETE) {
  if (auto* doc = dynamic_cast<CHvnDocument*>(record->GetDocument())) doc->WarnOnce(bit, error, index);
}

// The column's first section: its foot.
CTvxTverrElem* ColumnSection(CGFundProblem* pad) {
  // Each link from pad to section may be missing. The null is handed on, and AddUlsCombination
  // then reports failure for the combination.
  CStavTvxElem* column = pad ? pad->GetColumnMember() : nullptr;
  CTvxRecordList* sections = column ? column->GetSections() : nullptr;
  return sections && sections->GetCount() > 0 ? DynamicDowncast<CTvxTverrElem>(sections->GetRecord(0)) : nullptr;
}

// InitSection and InitObliqueSection give this geometry to the first section of a list; it is null
// when the pad has none.
CTvxRecord* FirstGeometry(CGFundProblem* pad) {
  CTvxRecordList* geometries = pad ? pad->GetList(TEK_LIST_GEOMETRIES) : nullptr;
  return geometries && geometries->GetCount() > 0 ? geometries->GetRecord(0) : nullptr;
}

// Removes from the end, so the section at index 0 is the one that survives. A null or empty list
// is left as it is.
void CutToOne(CTvxRecordList* sections) {
  while (sections && sections->GetCount() > 1) sections->RemoveAt(sections->GetCount() - 1, 0, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// CGeoEUPlate

CGFundProblem* CGeoEUPlate::GetPad() const {
  // FindProblem takes a non-const record, hence the cast. The result is null when the plate
  // belongs to another kind of problem, and callers must allow for that.
  return DynamicDowncast<CGFundProblem>(FindProblem(const_cast<CGeoEUPlate*>(this)));
}

CKGenArmTvxRec* CGeoEUPlate::GetGenArmRecord() {
  auto* material = DynamicDowncast<CBMatGeotRec>(GetPtr(colMaterial));
  return material ? DynamicDowncast<CKGenArmTvxRec>(material->GetGenArmRecord(GEO_LIST_BOTTOM_BARS)) : nullptr;
}

// The pad's own field decides; the base class answers only for a plate outside a pad.
// GeoCheckPadPunching stores the same field in the statics object, so both sources agree during
// the check.
int CGeoEUPlate::GetPunchingFormula() {
  CGFundProblem* pad = GetPad();
  return pad ? pad->m_punchingFormula : CBEUPlate::GetPunchingFormula();
}

// With a mean depth of 400 mm and a factor of 0.5 the distance from the face is 200 mm.
// CheckAtFactor sets the factor, so the same call gives another distance at each step of the
// check.
float CGeoEUPlate::GetControlPerimeterDistance(int flag, int side) {
  float distance = m_distanceFactor * GetMeanDepth();
  if (flag && GetCurrentLoadArea()) distance += GetCurrentLoadArea()->GetEdgeCoordinate(side, kPunTrueSize);
  return distance;
}

// Flag 0 leaves out the edge coordinate, because GetPunchingForce needs the distance from the face
// as the radius of the rounded corners.
void CGeoEUPlate::OnControlPerimeter(double extentX, double extentZ) {
  SetCurrentPerimeter(extentX, extentZ, GetControlPerimeterDistance(0, -1));
}

void CGeoEUPlate::SetCurrentPerimeter(double extentX, double extentZ, double distance) {
  m_extentX = extentX;
  m_extentZ = extentZ;
  m_perimeterDistance = distance;
}

// The column force is negative in compression and the soil pressure positive, so adding them
// reduces the force. With N = -1000 kN, 200 kN/m2, extents of 1400 x 1400 mm and a = 500 mm, the
// area is 1,960,000 - 214,602 = 1,745,398 mm2, the soil takes about 349 kN and -651 kN is left.
float CGeoEUPlate::GetPunchingForce(CTGPLastRec* load) {
  if (!load) return 0.0f;
  // A perimeter at a rounds its four corners by a: the square a x a of each
  // less its quarter circle lies outside.
  const double a = m_perimeterDistance;
  const double corners = (4 - std::numbers::pi) * a * a;
  // The lower limit of 0 covers a rounding larger than the extents. With no current perimeter all
  // three values are 0 and the full column force is returned.
  const double inside = std::max(m_extentX * m_extentZ - corners, 0.0);
  const double v = double(load->m_n) + double(load->m_q) * inside / 1e6;
  // A product below 0 means the soil inside the perimeter carries more than the column brings, so
  // nothing is left to punch.
  return v * load->m_n < 0 ? 0.0f : static_cast<float>(v);
}

// With d = 400 mm a perimeter at a = 200 mm gives 4 and one at 400 mm gives 2. At 800 mm both
// branches meet at 1, so there is no jump. A distance of 0 also gives 1, which avoids the
// division.
float CGeoEUPlate::GetEnhancementFactor(float a, float d) { return a > 0 && a < 2 * d ? 2 * d / a : 1.0f; }

float CGeoEUPlate::GetKeptPerimeterDistance() const {
  CBGjenLinjeList* kept = GetKeptList();
  CTvxFlateRec* area = GetCurrentLoadArea();
  // Outside a running check no loaded area may be current, so the first one in the statics object
  // stands in.
  if (!area)
    if (CBStatikkPlate* statics = GetStatics(); statics && statics->GetAreas() && statics->GetAreas()->GetCount())
      area = DynamicDowncast<CTvxFlateRec>(statics->GetAreas()->GetRecord(0));
  if (!kept || !area || kept->GetCount() == 0) return 0.0f;
  const PunSurface s = area->ToSurface();
  const PunPerimeter p = kept->ToPerimeter();
  // Each side and arc lies at a from the column's face; a perimeter open to
  // the footing's edges runs along them farther than a, so the pieces' ends
  // do not tell.
  const double hx = PunWidthX(s) / 2, hz = PunWidthZ(s) / 2;
  // Starting at 0 and taking the largest value means that a piece inside the face cannot make the
  // distance negative. For a column 400 mm wide centred at x = 0, a right side at x1 = 600 gives
  // 600 - 0 - 200 = 400 mm.
  double a = 0;
  for (const PunPiece& piece : p.pieces) {
    switch (piece.side) {
      case kPunRight: a = std::max(a, piece.x1 - s.x - hx); break;
      case kPunLeft: a = std::max(a, s.x - hx - piece.x1); break;
      case kPunUnder: a = std::max(a, piece.z1 - s.z - hz); break;
      case kPunOver: a = std::max(a, s.z - hz - piece.z1); break;
      // Round a rectangular column the arc's radius is itself the distance. Round a circular one
      // the column's radius comes off: r = 600 mm and a diameter of 400 mm give 400 mm.
      case kPunArc: a = std::max(a, piece.r - (s.IsCircle() ? hx : 0.0)); break;
      default: break;
    }
  }
  return static_cast<float>(a);
}

// Runs one check with the factor set for its duration and then put back. The outcome carries a
// message instead of results when no suitable loaded area is current.
PunEnOutcome CGeoEUPlate::CheckAtFactor(float factor) {
  PunEnOutcome out;
  auto* area = DynamicDowncast<CTvxLastflateEURec>(GetCurrentLoadArea());
  if (!area) {
    out.message = PUN_MSG_NO_PUNCHING;
    return out;
  }
  PunEnInput in = GatherInput();
  // Every formula choice except the edge or corner one asks for the closed perimeter where it fits
  // on the footing.
  in.closedWhereItFits = in.formula != kPunFormulaEdgeOrCorner;
  // The footing's bars stand as they were laid in or designed for bending.
  in.reachableX = in.reachableZ = 0;
  in.area = area->ToSurface();
  // The gathered loads are replaced by those of the current area. Each gets its position in
  // `loads` as index, and the rules object receives that same vector, so an index leads back to
  // its record.
  in.loads.clear();
  std::vector<CTGPLastRec*> loads;
  for (CTGPLastRec* load : TvxRecordsOf<CTGPLastRec>(area->GetLoads())) {
    loads.push_back(load);
    in.loads.push_back(load->ToLoad());
    in.loads.back().index = static_cast<int>(loads.size()) - 1;
  }
  const CBEUPlateRules rules(this, loads);
  const float kept = m_distanceFactor;
  // GetControlPerimeterDistance reads this member, so it must be set before PunCheckEn runs and
  // restored after it; otherwise later calls would measure from the last factor tried.
  m_distanceFactor = factor;
  out = PunCheckEn(in, PunEnMaterialOf(DynamicDowncast<CBMatEuroRec>(GetPtr(colMaterial))), rules);
  m_distanceFactor = kept;
  // Clears the extents so that a force asked for after the check is not reduced by the soil inside
  // an old perimeter.
  SetCurrentPerimeter(0, 0, 0);
  return out;
}

// Runs CheckAtFactor over all factors, remembers the worst result per load and the worst perimeter
// overall, and only then stores results, swaps in the perimeter and shows messages. The three
// parameters are unused, since the distances come from the factor constants.
int CGeoEUPlate::CheckControlPerimeters(int, float, int) {
  auto* area = DynamicDowncast<CTvxLastflateEURec>(GetCurrentLoadArea());
  if (!area) return 0;
  const std::vector<CTGPLastEURec*> loads = TvxRecordsOf<CTGPLastEURec>(area->GetLoads());
  // Per load the perimeter of the lowest resistance (the highest vEd /
  // vRd,c) governs; a load no perimeter computes shows the one at d.
  std::vector<PunEnResult> best(loads.size()), atD(loads.size());
  // Starts below any real utilisation, so that a load with vEd = 0 still counts as computed. A
  // value left at -1 marks a load that no perimeter could compute.
  std::vector<double> worst(loads.size(), -1.0);
  PunPerimeter kept;
  PunEdgeFlags keptFlags;
  double keptUse = -1;
  bool checked = false;
  int message = 0;
  // (2.0 - 0.5) / 0.05 gives 30 steps, so 31 perimeters, and the factor 1.0 falls at step 10.
  // Rounding matters because the float quotient may land just under the whole number.
  const int steps = static_cast<int>(std::lround((kLastFactor - kFirstFactor) / kFactorStep));
  const int stepAtD = static_cast<int>(std::lround((1.0f - kFirstFactor) / kFactorStep));
  for (int i = 0; i <= steps; ++i) {
    const PunEnOutcome out = CheckAtFactor(kFirstFactor + i * kFactorStep);
    if (out.message) {
      message = out.message;
      // One factor that fails does not end the check. Its message is returned only when every
      // factor fails, and then the last message wins.
      continue;
    }
    // The first perimeter that could be checked is the fallback, used when no load gets a computed
    // result at any distance.
    if (!checked) {
      kept = out.kept;
      keptFlags = out.flags;
    }
    checked = true;
    // Result k belongs to load k by position alone, so CheckAtFactor must collect the loads in the
    // same order as this method does.
    for (size_t k = 0; k < loads.size() && k < out.results.size(); ++k) {
      const PunEnResult& r = out.results[k];
      if (i == stepAtD) atD[k] = r;
      if (!IsComputed(r)) continue;
      const double use = r.vEd / r.vRdc;
      // The strict comparison keeps the perimeter nearest the column when two distances give the
      // same utilisation.
      if (use > worst[k]) {
        worst[k] = use;
        best[k] = r;
      }
      if (use > keptUse) {
        keptUse = use;
        kept = out.kept;
        keptFlags = out.flags;
      }
    }
  }
  // Returning here leaves the stored results and the kept perimeter untouched.
  if (!checked) return message ? message : PUN_MSG_NO_PUNCHING;
  unsigned warnings = 0;
  // The governing perimeter tells whether the column was checked as the
  // formula field says.
  std::vector<int> notes;
  if (const int note = PunFormulaNote(GetPunchingFormula(), keptFlags)) notes.push_back(note);
  for (size_t k = 0; k < loads.size(); ++k) {
    // When the check at d itself ended in a message, the fallback is a default-constructed result.
    const PunEnResult& r = worst[k] >= 0 ? best[k] : atD[k];
    if (CTGPResultEURec* result = loads[k]->GetResult()) result->StoreResult(r);
    warnings |= r.warnings;
    // The margin is one float step above 1 (2^-23, about 1.2e-7), so a ratio that is 1 apart from
    // rounding does not warn.
    if (r.crushingRatio != kPunNotComputed && r.crushingRatio > 1 + std::ldexp(1.0, -23)) warnings |= PUN_WARN_CRUSHING;
    if (r.message && std::find(notes.begin(), notes.end(), r.message) == notes.end()) notes.push_back(r.message);
  }
  // The perimeter goes into the working list first, and the swap then exchanges the two lists'
  // roles. The roles are stored last, so that the record holds the state after the swap.
  if (CBGjenLinjeList* working = GetWorkingList()) {
    working->SetPerimeter(kept);
    SwapPerimeterLists();
    StoreInt(EncodeRoles(), colRoles);
  }
  if (warnings & PUN_WARN_THIN_LINKS) Warn(this, PUN_WARN_THIN_LINKS, true);
  if (warnings & PUN_WARN_LARGE_BETA) Warn(this, PUN_WARN_LARGE_BETA, false);
  if (warnings & PUN_WARN_CRUSHING) Warn(this, PUN_WARN_CRUSHING, false);
  // Equal notes were merged above, so several loads with the same note give one box. Notes and
  // warnings do not make the check fail: the return value stays 0.
  for (int note : notes)
    AfxMessageBox(static_cast<UINT>(note), MB_OK | (PunNoteIsInformation(note) ? MB_ICONINFORMATION : MB_ICONERROR));
  return 0;
}

// ---------------------------------------------------------------------------
// CGeoPlateStatikk

CGFundProblem* CGeoPlateStatikk::GetPad() const {
  return DynamicDowncast<CGFundProblem>(FindProblem(const_cast<CGeoPlateStatikk*>(this)));
}

void CGeoPlateStatikk::OnUpdate(bool restoring) {
  // SetLoadArea and GetPunchingLoadList work on the first loaded area and do nothing without it,
  // so an empty list gets one here. While restoring or being replaced the list is left alone.
  if (!restoring && !IsBeingReplaced())
    if (CTvxRecordList* areas = GetAreas(); areas && areas->GetCount() == 0) areas->Append(nullptr, 0, nullptr);
  CBStatikkEUPlate::OnUpdate(restoring);
}

void CGeoPlateStatikk::SetLoadArea(int kind, float size1, float size2, float x, float z) {
  if (CTvxLastflateEURec* area = GetLoadArea()) area->SetGeometry(kind, size1, size2, x, z);
}

CTvxLastflateEURec* CGeoPlateStatikk::GetLoadArea() const {
  CTvxRecordList* areas = GetAreas();
  return areas && areas->GetCount() > 0 ? DynamicDowncast<CTvxLastflateEURec>(areas->GetRecord(0)) : nullptr;
}

CTvxRecordList* CGeoPlateStatikk::GetPunchingLoadList() const {
  CTvxLastflateEURec* area = GetLoadArea();
  return area ? area->GetLoads() : nullptr;
}

// An absent loaded area counts as already cleared, so the answer is true in that case too.
bool CGeoPlateStatikk::ClearUlsRows() {
  if (CTvxRecordList* loads = GetPunchingLoadList()) loads->RemoveAll(0, nullptr);
  // A load removed by the program leaves its result: the results go with them.
  if (CTvxLastflateEURec* area = GetLoadArea())
    if (CTvxRecordList* results = area->GetResults()) results->RemoveAll(0, nullptr);
  return true;
}

CBPlateTverr* CGeoPlateStatikk::InsertSectionAt(float x, CTvxRecord* geometry) {
  CTvxRecordList* sections = GetSections();
  if (!sections) return nullptr;
  // Without a section beyond x the new one goes last. A section at exactly x stays in front: with
  // sections at 0, 500 and 1000, a new one at 500 lands at index 2.
  int at = sections->GetCount();
  for (int i = 0; i < sections->GetCount(); ++i)
    if (sections->GetRecord(i)->GetFloat(CTvxTverrElem::colX) > x) {
      at = i;
      break;
    }
  CTvxRecord* made = CreateRecord(sections, 0, 0);
  auto* section = DynamicDowncast<CBPlateTverr>(
      CTvxRecordList::GetAt(at < sections->GetCount() ? sections->InsertBeforeIndex(at, made, 0, nullptr)
                                                      : sections->Append(made, 0, nullptr)));
  if (!section) return nullptr;
  // The position is stored only after insertion, so the place in the list comes from the search
  // above and not from the record.
  section->StoreFloat(x, CTvxTverrElem::colX);
  section->StorePtr(geometry, CTvxTverrElem::colGeometry);
  return section;
}

bool CGeoPlateStatikk::AddPunchingLoad(float n, float m1, float m2, float p, CKombTvxRec* combination) {
  CTvxRecordList* loads = GetPunchingLoadList();
  if (!loads) return false;
  if (n > 0) {
    // A column in tension does not punch; the formulas do not hold.
    Warn(this, GEO_WARN_COLUMN_TENSION, false, 1);
    // True, because a tension case is left out rather than failed; AddUlsCombination goes on with
    // its remaining loads.
    return true;
  }
  auto* load = DynamicDowncast<CTGPLastEURec>(CTvxRecordList::GetAt(loads->Append(nullptr, 0, nullptr)));
  if (!load) return false;
  load->StorePtr(combination, 0);
  load->StoreFloat(n, CTGPLastRec::colN);
  load->StoreFloat(m1, CTGPLastRec::colM2);
  load->StoreFloat(m2, CTGPLastRec::colM3);
  load->StoreFloat(p, CTGPLastRec::colQ);
  return true;
}

// Turns the two extremes each of normal force and both moments into every distinct combination of
// them, up to eight loads. False when the column's foot has no record for the combination or the
// plate has no area.
bool CGeoPlateStatikk::AddUlsCombination(CKombTvxRec* combination) {
  CTvxTverrElem* section = ColumnSection(GetPad());
  CTvxRecord* record = section ? section->FindCombinationRecord(combination) : nullptr;
  if (!record) return false;
  // Edges in mm give an area in m2: 2000 x 3000 mm is 6 m2. Written as a negated comparison, the
  // test below also turns away an area that is not a number.
  const double area = double(m_right - m_left) * (m_bottom - m_top) / 1e6;
  if (!(area > 0)) return false;
  // The section holds normal forces with compression positive.
  auto value = [&](int column) { return record->GetFloat(column); };
  // The sign turns here, because AddPunchingLoad treats a positive force as tension.
  const float n[2] = {-value(11), -value(13)};
  const float m1[2] = {value(15), value(17)};
  const float m2[2] = {-value(1), -value(4)};
  auto differs = [](float a, float b) { return std::fabs(a - b) > kDifferent; };
  for (int i = 0; i < 2; ++i) {
    // Equal extremes would only repeat the same loads. If only the m1 pair differs, two loads
    // result; if all three pairs differ, eight.
    if (i == 1 && !differs(n[1], n[0])) break;
    // The uniform soil pressure that balances the column force: -900 kN on 6 m2 gives 150 kN/m2,
    // positive upwards against the negative force.
    const float p = static_cast<float>(-n[i] / area);
    bool ok = AddPunchingLoad(n[i], m1[0], m2[0], p, combination);
    if (ok && differs(m2[1], m2[0])) ok = AddPunchingLoad(n[i], m1[0], m2[1], p, combination);
    if (ok && differs(m1[1], m1[0])) {
      ok = AddPunchingLoad(n[i], m1[1], m2[0], p, combination);
      if (ok && differs(m2[1], m2[0])) ok = AddPunchingLoad(n[i], m1[1], m2[1], p, combination);
    }
    if (!ok) break;
  }
  return true;
}

void CGeoPlateStatikk::InitSection(CBPlateTverr* section, float position) {
  CTvxRecordList* list = section ? section->GetParentList() : nullptr;
  if (!list) return;
  auto* first = DynamicDowncast<CBPlateTverr>(list->GetRecord(0));
  // The first section of a list has nothing to copy from, so it gets position 0 and the pad's
  // geometry; its bars come later from CopyReinforcement. Later sections take theirs from the
  // first, which must therefore be filled before them.
  if (first == section) {
    section->StoreFloat(0, CTvxTverrElem::colX);
    section->StorePtr(FirstGeometry(GetPad()), CTvxTverrElem::colGeometry);
    return;
  }
  section->TakeReinforcementFrom(first, position);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
}

void CGeoPlateStatikk::InitObliqueSection(CBPlateTverr* section, float position, float angle) {
  CTvxRecordList* list = section ? section->GetParentList() : nullptr;
  if (!list) return;
  auto* first = DynamicDowncast<CBPlateTverr>(list->GetRecord(0));
  if (first != section) {
    section->TakeReinforcementFrom(first, position);
    if (CBTArmSkjaer* links = section->GetShearList(PUN_LIST_PROVIDED_LINKS); links && links->GetCount() > 0)
      links->GetRecord(links->GetCount() - 1)->StoreInt(0, 3);
    section->CopyProvidedToRequired();
    return;
  }
  section->StoreFloat(0, CTvxTverrElem::colX);
  section->StorePtr(FirstGeometry(GetPad()), CTvxTverrElem::colGeometry);
  // The X sections hang on the plate member and the Z sections on this statics object. The first
  // of each supplies the bar area for its direction.
  auto* plate = DynamicDowncast<CBPlate>(GetMember());
  CTvxRecordList* xs = plate ? plate->GetList(TEK_LIST_SECTIONS) : nullptr;
  CTvxRecordList* zs = GetSections();
  auto* sx = xs && xs->GetCount() ? DynamicDowncast<CBPlateTverr>(xs->GetRecord(0)) : nullptr;
  auto* sz = zs && zs->GetCount() ? DynamicDowncast<CBPlateTverr>(zs->GetRecord(0)) : nullptr;
  if (!sx || !sz) return;
  // The footing's tension bars are its bottom ones.
  const int layer = GetDepthLayerIndex();
  const float ax = sx->GetTensionArea(layer), az = sz->GetTensionArea(layer);
  // The bars of the weaker direction, raised to what the angle takes of both.
  section->TakeReinforcementFrom(ax >= az ? sz : sx, position);
  section->SelectReinforcementSet(BET_SET_REQUIRED);
  // The provided bars must be in the required lists before the extra area is added to one of them
  // below.
  section->CopyProvidedToRequired();
  const float s2 = std::sin(angle) * std::sin(angle), c2 = std::cos(angle) * std::cos(angle);
  // The angle is in radians. With ax = 1000, az = 600 and 30 degrees the section needs 1000 x 0.25
  // + 600 x 0.75 = 700; it already has the weaker 600, so 100 is added. The weighted mean is never
  // below the smaller area, so apart from rounding nothing is taken away.
  section->AddAreaToFace(
      ax * s2 + az * c2 - std::min(ax, az),
      DynamicDowncast<CBTArmStrekk>(section->GetList(layer == 0 ? BET_LIST_REQUIRED_TOP : BET_LIST_REQUIRED_BOTTOM)));
}

bool CGeoPlateStatikk::CopyReinforcement(CStavTvxElem* memberX, CStavTvxElem* memberZ) {
  auto* plate = DynamicDowncast<CBPlate>(GetMember());
  CTvxRecordList* xs = plate ? plate->GetList(TEK_LIST_SECTIONS) : nullptr;
  CTvxRecordList* zs = GetSections();
  // The cut comes before the members are tested, so even a false return leaves at most one section
  // in each list.
  CutToOne(xs);
  CutToOne(zs);
  auto last = [](CStavTvxElem* member) -> CTvxTverrElem* {
    CTvxRecordList* sections = member ? member->GetSections() : nullptr;
    return sections && sections->GetCount() > 0
               ? DynamicDowncast<CTvxTverrElem>(sections->GetRecord(sections->GetCount() - 1))
               : nullptr;
  };
  auto first = [](CTvxRecordList* sections) {
    return sections && sections->GetCount() > 0 ? DynamicDowncast<CTvxTverrElem>(sections->GetRecord(0)) : nullptr;
  };
  CTvxTverrElem *fromX = last(memberX), *fromZ = last(memberZ), *toX = first(xs), *toZ = first(zs);
  if (!fromX || !fromZ || !toX || !toZ) return false;
  // Only the bottom lists are copied, matching GetDepthLayerIndex, which makes the bottom layer
  // the one that counts.
  BetCopyReinforcementList(fromX->GetList(BET_LIST_PROVIDED_BOTTOM), toX->GetList(BET_LIST_PROVIDED_BOTTOM));
  BetCopyReinforcementList(fromZ->GetList(BET_LIST_PROVIDED_BOTTOM), toZ->GetList(BET_LIST_PROVIDED_BOTTOM));
  return true;
}

// Walks the results once and opens a new summary whenever the combination changes. Results of one
// combination must therefore stand together, as they do when the loads are added combination by
// combination; A, B, A would give three summaries.
bool CGeoPlateStatikk::SummarizePunchingResults(CTvxRecordList* summaries) {
  CTvxLastflateEURec* area = GetLoadArea();
  CTvxRecordList* results = area ? area->GetResults() : nullptr;
  if (!summaries || !results) return false;
  CTvxRecord* combination = nullptr;
  CTGPResultEURec* summary = nullptr;
  float crushing = -1, shear = -1;
  for (CTGPResultEURec* r : TvxRecordsOf<CTGPResultEURec>(results)) {
    CTvxRecord* load = r->GetPtr(0);
    CTvxRecord* own = load ? load->GetPtr(0) : nullptr;
    if (!summary || own != combination) {
      summary =
          DynamicDowncast<CTGPResultEURec>(CTvxRecordList::GetAt(summaries->Append(new CTGPResultEURec, 0, nullptr)));
      if (!summary) return false;
      combination = own;
      for (int c : {9, 10, 18}) summary->StoreFloat(r->GetFloat(c), c);
      // Both maxima start again below 0, so the first result of a combination fills its summary
      // even with a ratio of 0.
      crushing = shear = -1;
    }
    const float crushingRatio = r->GetFloat(14);
    if (crushingRatio > crushing) {
      crushing = crushingRatio;
      // Crushing and shear are ranked apart, so one summary may hold values from two different
      // loads.
      for (int c : {2, 13, 11, 8, 14}) summary->StoreFloat(r->GetFloat(c), c);
    }
    // The load of the lowest resistance: vEd against vRd,c of its own perimeter.
    const float vRdc = r->GetFloat(15);
    // Without a usable vRd,c there is no ratio to form, and column 12 is ranked as it stands.
    const float use = vRdc > 0 && vRdc < FLT_MAX ? r->GetFloat(12) / vRdc : r->GetFloat(12);
    if (use > shear) {
      shear = use;
      summary->StoreInt(r->GetInt(1), 1);
      for (int c = 3; c <= 7; ++c) summary->StoreFloat(r->GetFloat(c), c);
      // Column 8 is shared by both rankings: the crushing load has filled it, and the shear load
      // replaces it only when its utilisation is the higher one.
      if (use > crushing) summary->StoreFloat(r->GetFloat(8), 8);
      for (int c : {15, 16, 17, 19, 20, 21, 26, 27, 28, 29, 31}) summary->StoreFloat(r->GetFloat(c), c);
      for (int c = 22; c <= 25; ++c) summary->StoreInt(r->GetInt(c), c);
      summary->StoreFloat(r->GetFloat(12), 12);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// The pad's punching road

CGeoEUPlate* GeoPadPlate(CGFundProblem* pad, bool make) {
  CTvxRecordList* members = pad ? pad->GetList(TEK_LIST_MEMBERS) : nullptr;
  if (!members) return nullptr;
  // Returns the first plate found, so repeated checks reuse the same member.
  for (CGeoEUPlate* plate : TvxRecordsOf<CGeoEUPlate>(members)) return plate;
  // Without a column member there is nothing to punch through the slab, so no plate is made.
  if (!make || !pad->GetColumnMember()) return nullptr;
  auto* plate = DynamicDowncast<CGeoEUPlate>(CTvxRecordList::GetAt(members->Append(new CGeoEUPlate, 0, nullptr)));
  if (!plate) return nullptr;
  // Its statics object was made before the member knew its kind.
  plate->StoreInt(GEO_KIND_PLATE, CStavTvxElem::colKind);
  CTvxRecordList* statics = plate->GetList(TEK_LIST_STATICS_OBJECT);
  if (statics && !DynamicDowncast<CGeoPlateStatikk>(plate->GetStatikkObject())) {
    statics->RemoveAll(0, nullptr);
    // The kind is stored before this, so the new statics object is made for a member that already
    // knows what it is.
    statics->Append(nullptr, 0, nullptr);
  }
  return plate;
}

bool GeoCheckPadPunching(CTvxRarovaKjor& root, CGFundProblem* pad, const std::vector<CKombTvxRec*>& combinations,
                         CTvxRecordList* summaries) {
  CGeoEUPlate* plate = GeoPadPlate(pad, true);
  auto* statics = plate ? DynamicDowncast<CGeoPlateStatikk>(plate->GetStatikkObject()) : nullptr;
  if (!statics || !summaries) return false;
  plate->StorePtr(root.GetMaterialRecord(), CStavTvxElem::colMaterial);
  // The footing's edges from the column's centre. A perimeter never runs
  // beyond them: the inner formula keeps the closed perimeter where it fits
  // on the footing, and the footing's edges decide where it does not.
  const int edges = 1;
  // With a width of 2000 mm and the column at 800 mm the edges lie at -800 and 1200, which keeps
  // their distance equal to the footing's width for the soil pressure.
  const std::pair<int, float> values[] = {{CBStatikkPlate::colLeft, -pad->m_columnX},
                                          {CBStatikkPlate::colRight, pad->m_width - pad->m_columnX},
                                          {CBStatikkPlate::colTop, -pad->m_columnZ},
                                          {CBStatikkPlate::colBottom, pad->m_length - pad->m_columnZ}};
  for (const auto& [column, value] : values) statics->StoreFloat(value, column);
  // Relies on the four edge columns having consecutive numbers from colHasLeft to colHasBottom.
  for (int c = CBStatikkPlate::colHasLeft; c <= CBStatikkPlate::colHasBottom; ++c) statics->StoreInt(edges, c);
  statics->StoreInt(pad->m_punchingFormula, CBStatikkEUPlate::colFormula);
  const bool circle = pad->m_columnKind == CGFundProblem::COLUMN_CIRCULAR;
  statics->SetLoadArea(circle ? PunSurface::kCircle : PunSurface::kRectangle, pad->ColumnWidth(), pad->ColumnLength(),
                       0, 0);
  // One section each way, with the bars of the footing members.
  for (CTvxRecordList* sections : {plate->GetList(TEK_LIST_SECTIONS), statics->GetSections()}) {
    if (!sections) return false;
    if (sections->GetCount() == 0) {
      auto* made = DynamicDowncast<CBPlateTverr>(CTvxRecordList::GetAt(sections->Append(nullptr, 0, nullptr)));
      if (!made) return false;
      // The section is appended before this call, so InitSection finds it as the first of its own
      // list and gives it position 0 and the pad's geometry.
      statics->InitSection(made, 0);
    }
  }
  if (!statics->CopyReinforcement(pad->GetMember(1), pad->GetMember(3))) return false;
  // The plate is reused between checks, so old loads and results must go before new ones are
  // added, or they would enter the summaries again.
  statics->ClearUlsRows();
  for (CKombTvxRec* c : combinations)
    if (!statics->AddUlsCombination(c)) return false;
  // A failure after this point leaves the summaries empty, while an earlier return leaves the
  // previous ones in place.
  summaries->RemoveAll(0, nullptr);
  if (!plate->DesignSections(0, 0)) return false;
  // Reads the results that the perimeter check stored on the loads, so it has to follow
  // DesignSections.
  return statics->SummarizePunchingResults(summaries);
}
