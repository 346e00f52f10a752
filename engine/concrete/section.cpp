/*
 * Designs and checks the reinforcement of concrete sections, and drives this from the members that
 * own them. A member walks its sections, has each one select the required or provided lists, and
 * then runs design, ultimate check or serviceability check. The selection has to come first, since
 * it sets the list pointers that the solver input, the depths and the areas are read from. Inner
 * steps return a status where 0 is success, while the section and member calls return 1 to go on
 * and 0 to stop. Numbers end up in the result records of the rows, and warnings in the section and
 * its document. Strain states may be shared between sections through a cache that lives as long as
 * a StrainStateReuse scope.
 */
#include "engine/concrete/section.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <unordered_map>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/concrete/min_rules.h"
#include "engine/concrete/moment_need.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/reinforcement_input.h"
#include "engine/statics/run_record.h"
#include "framework/records/program_document.h"
#include "framework/records/record_list.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_SERIAL(CBetongTverr, CTvxTverrElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBDekBjeTverr, CBetongTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBDekkeTverr, CBDekBjeTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBBjelkeTverr, CBDekBjeTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBRBjeTverr, CBBjelkeTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTBjeTverr, CBBjelkeTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVBjeTverr, CBBjelkeTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBetStavTvxElem, CStavTvxElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBDeBjStavTvxElem, CBetStavTvxElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBDekStav, CBDeBjStavTvxElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBBjeStav, CBDeBjStavTvxElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBRBjeStav, CBBjeStav, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTBjeStav, CBBjeStav, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVBjeStav, CBBjeStav, VERSIONABLE_SCHEMA | 510)

namespace {

// Divisors and areas at or below this count as zero, which guards the divisions further down.
constexpr float kZero = 1e-19f;
// Rows and results hold moments in a unit a million times the solver's, so a row value of 150 is
// solved as 1.5e8 and the capacity is divided again before it is stored.
constexpr float kMega = 1e6f;
// The same step for shear forces, by a thousand.
constexpr float kKilo = 1e3f;
constexpr float kStrainScale = 1000.0f;  // results hold strains in per mille

// The rows of a run: a = 0 all rows, a = -1 the given row only, else none.
template <class Row>
std::vector<Row*> RowsInRange(const std::vector<Row*>& all, CTvxRecord* row, int a) {
  if (a == 0) return all;
  if (a == -1)
    if (auto* given = DynamicDowncast<Row>(row)) return {given};
  // A given row of another type, or none at all, also ends here, so the caller's row loop runs
  // zero times.
  return {};
}

void SetResult(CBTRowResult* result, int column, float value) {
  // A row may lack a result record; the value is then dropped, so callers need not test for it.
  if (result) result->SetFloat(value, TVX_SET_VALIDATE_AFTER, nullptr, column);
}

// Fills two parallel vectors: entry i of the records is the bar record behind entry i of the
// layers. StoreLayers relies on that order when it writes the stresses back. A missing list leaves
// both vectors empty.
void GatherLayers(CBTArmStrekk* list, CBetTGTvxRec* geometry, BetSolverLayers& layers,
                  std::vector<CBTArmSTvxRec*>& records) {
  layers.clear();
  records.clear();
  if (!list) return;
  // Into the vectors' kept storage: a section gathers its layers before many solves.
  for (CBTArmSTvxRec* layer : list->EachLayer()) {
    records.push_back(layer);
    layers.push_back({.level = layer->GetDepth(geometry),
                      .edgeDistance = layer->GetEdgeDistance(),
                      .area = layer->GetAnchoredArea(),
                      .storedStress = layer->GetValue(2)});
  }
}

void StoreLayers(const std::vector<CBTArmSTvxRec*>& records, const BetSolverLayers& layers) {
  // Stops at the shorter vector, so a mismatch in length never reads past either end.
  for (size_t i = 0; i < records.size() && i < layers.size(); ++i) records[i]->SetValue(2, layers[i].storedStress);
}

// Open StrainStateReuse scopes, and the pass they make: every scope's start
// and end begin another pass.
int g_strainStateReuseDepth = 0;
// Compared with the pass a section last gathered its layers in. The first scope raises it to 1, so
// the 0 kept outside scopes does not match inside one.
unsigned g_strainStatePass = 0;
// Open SolveEveryStrainState scopes.
int g_solveEveryStrainState = 0;

}  // namespace

// ---------------------------------------------------------------------------
// CBetongTverr

void CBetongTverr::OnUpdate(bool restoring) { CTvxTverrElem::OnUpdate(restoring); }

// Takes over another section. One of the same class is copied as a whole. From another class the
// columns are copied and the lists are moved across one by one, after which the source has lost
// its capacity and crack rows, so it must not be used as an intact section afterwards.
void CBetongTverr::CopyFrom(CTvxRecord* other) {
  auto* from = DynamicDowncast<CTvxTverrElem>(other);
  if (!from) return;
  if (other->GetRuntimeClass() == GetRuntimeClass()) {
    CTvxTverrElem::CopyFrom(other);
    return;
  }
  CopyColumns(from, -1, false);
  for (int id : GetOwnListIds()) {
    // The rows of these two lists are dealt with after the loop, when the result lists they point
    // into have already changed owner.
    if (id == TEK_LIST_CAPACITY || id == TEK_LIST_CRACK) continue;
    CTvxRecordList** theirs = from->GetListSlot(id);
    if (!theirs || !*theirs) continue;
    ReplaceChild(GetList(id), *theirs, &m_lists[id], from, theirs);
  }
  if (RemakesForeignCapacityRows())
    RemakeRows(from, TEK_LIST_CAPACITY);
  else
    RemoveRows(from, TEK_LIST_CAPACITY);
  // Rows that stay behind take their results (now in this section's lists) with them.
  RemoveRows(from, TEK_LIST_CRACK);
}

namespace {
// The pointer columns of a capacity row that hold its results.
std::vector<int> ResultColumnsOf(CTvxRecord* row) {
  // The torsion row also has the ordinary result column, so it is tested before the plain row; the
  // other way round its torsion result would be left out.
  if (DynamicDowncast<CTTorBDSnittRec>(row)) return {CTKapBDSnittRec::colResult, CTTorBDSnittRec::colTorsionResult};
  if (DynamicDowncast<CTKapBDSnittRec>(row)) return {CTKapBDSnittRec::colResult};
  return {};
}

void RemoveRecord(CTvxRecord* record) {
  auto* list = record ? dynamic_cast<CTvxRecordList*>(record->GetParent()) : nullptr;
  // A null record, or one whose parent is not a list, gives index -1 and nothing is removed.
  const int index = list ? list->IndexOf(record) : -1;
  if (index >= 0) list->RemoveIndex(index, 0, nullptr);
}
}  // namespace

// Makes a row of this section's own class for each row of the other section and carries the
// columns and results over. It takes row 0 until the list is empty; each turn removes one row even
// when no new one could be made, so the loop ends.
void CBetongTverr::RemakeRows(CTvxTverrElem* other, int listId) {
  CTvxRecordList* theirs = other->GetList(listId);
  CTvxRecordList* ours = GetList(listId);
  if (!theirs) return;
  while (theirs->GetCount() > 0) {
    CTvxRecord* old = theirs->GetRecord(0);
    CTvxRecord* row = ours ? CTvxRecordList::GetAt(ours->Append(nullptr, 0, nullptr)) : nullptr;
    if (row) {
      const std::vector<int> columns = ResultColumnsOf(row);
      std::vector<CTvxRecord*> fresh;
      // Appending may have given the new row results of its own. They are remembered here because
      // copying the columns overwrites the pointers to them.
      for (int column : columns) fresh.push_back(row->GetPtr(column));
      row->CopyColumns(old, -1, false);
      for (size_t i = 0; i < columns.size(); ++i) {
        CTvxRecord* kept = row->GetPtr(columns[i]);
        if (kept == fresh[i]) continue;  // the old row had no such result: the new one keeps its own
        // The row now points at the result taken over, so its own fresh one would lie unused in
        // the result list. The one taken over gets its pointer in column 0 turned to the new row.
        RemoveRecord(fresh[i]);
        if (kept) kept->StorePtr(row, 0);
      }
    }
    // The old row lets go of the results it handed over before it is removed.
    for (int column : ResultColumnsOf(old))
      if (row && row->GetPtr(column) == old->GetPtr(column)) old->StorePtr(nullptr, column);
    theirs->RemoveIndex(0, 0, nullptr);
  }
}

void CBetongTverr::RemoveRows(CTvxTverrElem* other, int listId) {
  CTvxRecordList* rows = other->GetList(listId);
  while (rows && rows->GetCount() > 0) rows->RemoveIndex(rows->GetCount() - 1, 0, nullptr);
}

// Acts in the first phase only; in later phases, or without statics, it still returns 1 so that
// the caller goes on.
int CBetongTverr::MarkCapacityWarnings() {
  IBetSectionStatics* statics = GetSectionStatics();
  if (!statics || !statics->IsFirstPhase()) return 1;
  if (auto* doc = dynamic_cast<CHvnDocument*>(GetDocument()))
    doc->MarkWarned(
        BET_WARN_STRUT_EXCEEDED | BET_WARN_MOMENT_EXCEEDED | BET_WARN_SHEAR_EXCEEDED | BET_WARN_CRACK_EXCEEDED, 0);
  return 1;
}

// These three answer success without doing anything, so a section kind that has no calculation of
// its own passes through the member loops.
int CBetongTverr::DesignReinforcement(CTvxRecord*, int) { return 1; }
int CBetongTverr::CheckUltimate(CTvxRecord*, int) { return 1; }
int CBetongTverr::CheckServiceability(CTvxRecord*, int) { return 1; }

// The material belongs to the member, so the sections of one member share it and a section without
// a member has none.
CBMatEuroRec* CBetongTverr::GetMaterial() {
  CStavTvxElem* member = GetMember();
  return member ? DynamicDowncast<CBMatEuroRec>(member->GetPtr(CStavTvxElem::colMaterial)) : nullptr;
}

CBetTGTvxRec* CBetongTverr::GetGeometry() { return DynamicDowncast<CBetTGTvxRec>(GetPtr(colGeometry)); }

CKGenArmTvxRec* CBetongTverr::GetReinforcementData() { return BetReinforcementDataOf(GetMaterial()); }

// Later code takes the first layer of a list as the outermost one, as GetEffectiveDepth does, and
// so depends on this order.
int CBetongTverr::SortFaceLists() {
  for (int face : {1, 0})
    if (CBTArmStrekk* list = GetFaceList(face)) list->SortByEdgeDistance();
  return 1;
}

// Distance from the compressed edge to the area-weighted centre of a face's bars. Levels are
// measured from the bottom edge. With h = 500 and bottom layers of 1000 at level 50 and 500 at
// level 80, the centre is 90000 / 1500 = 60 and the depth 440. For the top face the level itself
// is the depth.
float CBetongTverr::GetFaceEffectiveDepth(int face) {
  CBetTGTvxRec* geometry = GetGeometry();
  const float h = geometry ? geometry->GetHeight() : 0.0f;
  CBTArmStrekk* list = GetFaceList(face);
  // Before any bars are laid the depth is estimated as 0.9 h, so a design has something to start
  // from.
  if (!list) return 0.9f * h;
  float area = 0.0f, moment = 0.0f;
  for (CBTArmSTvxRec* layer : list->EachLayer()) {
    area += layer->GetArea();
    moment += layer->GetArea() * layer->GetDepth(geometry);
  }
  if (!(area > kZero)) return 0.9f * h;
  const float level = moment / area;
  return face ? h - level : level;
}

// The two depths overlap by the distance between the bar centres. With h = 500, 440 for the bottom
// and 460 for the top give 400, which is level 460 less level 60.
float CBetongTverr::GetLayerDistance() {
  CBetTGTvxRec* geometry = GetGeometry();
  return GetFaceEffectiveDepth(1) + GetFaceEffectiveDepth(0) - (geometry ? geometry->GetHeight() : 0.0f);
}

float CBetongTverr::ComputeVRdc(CBMatEuroRec* material, float nEd, float bw, float d, float asl) {
  CBetTGTvxRec* geometry = GetGeometry();
  // Without a material there is no shear capacity to count on, so 0 is returned; without a
  // geometry the concrete area goes in as 0.
  return material ? BetComputeVRdc(*material, nEd, geometry ? geometry->GetArea() : 0.0f, bw, d, asl) : 0.0f;
}

// Reports through the run record and returns its answer, or 0 when the section belongs to no run.
int CBetongTverr::ReportMessage(int message, UINT flags) {
  CTekKjoringRec* run = GetRunRecord();
  if (!run) return 0;
  // The reinforcement the message was reached with, where it was reached.
  TekSectionMessage values{.valueCount = 4, .position = GetFloat(colX)};
  // The values go in pairs of area and smallest edge distance: places 0 and 1 for the bottom, 2
  // and 3 for the top. A face without a list gives zeros.
  for (int face : {1, 0}) {
    CBTArmStrekk* list = GetFaceList(face);
    values.values[face ? 0 : 2] = list ? list->GetTotalAnchoredArea() : 0.0f;
    values.values[face ? 1 : 3] = list ? list->GetMinEdgeDistance() : 0.0f;
  }
  // Member numbers in messages count from 1, the index from 0.
  if (CStavTvxElem* member = GetMember()) values.member = member->GetIndex() + 1;
  return run->ReportCalcError(static_cast<UINT>(message), flags, this, 0, &values);
}

// The bit is kept on the section for good and also passed to the document, which is told through
// WarnOnce, so repeated calls for one bit are expected.
void CBetongTverr::Warn(unsigned bit) {
  m_warnings |= bit;
  if (auto* doc = dynamic_cast<CHvnDocument*>(GetDocument())) doc->WarnOnce(bit, false, 0);
}

// Decides whether a run goes on after a failed strain state: 1 to go on, 0 to stop. The solver is
// released in either case, so its results must not be read afterwards. The status is left as it
// was, so the caller has to go by the return value.
int CBetongTverr::HandleStrainError(int& status) {
  m_solver.Release();
  if (status != BET_STATUS_SMALL_SINGULAR && status != BET_STATUS_SMALL_NO_CONVERGENCE) {
    ReportMessage(status, kBetReportFlags);
    return 0;
  }
  // Small forces: the user is asked once. Cancel stops the run; OK goes on,
  // with the section entered among the requirements not met where the run
  // keeps such a list.
  if (AfxMessageBox(static_cast<UINT>(status), MB_OKCANCEL) != IDOK) return 0;
  if (CTekKjoringRec* run = GetRunRecord()) run->AddUnfulfilledRequirement(static_cast<UINT>(status), this);
  return 1;
}

// ---------------------------------------------------------------------------
// CBDekBjeTverr: lists and sets

const std::vector<int>& CBDekBjeTverr::GetOwnListIds() const {
  // Built on the first call and then shared by the objects of the class, so the ids must not
  // depend on the state of one object. Each class that adds lists needs a static of its own,
  // started from its base's ids.
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBetongTverr::GetOwnListIds();
    all.insert(all.end(), {BET_LIST_MINIMUM, BET_LIST_REQUIRED_BOTTOM, BET_LIST_REQUIRED_TOP, BET_LIST_PROVIDED_BOTTOM,
                           BET_LIST_PROVIDED_TOP, BET_LIST_CAPACITY_RESULTS, BET_LIST_CRACK_RESULTS});
    return all;
  }();
  return ids;
}

// Decides the record class of each list. An id added in GetOwnListIds needs a case here too, or
// the request goes on to the base class.
CTvxRecord* CBDekBjeTverr::CreateOwnRecord(int listId) {
  switch (listId) {
    case BET_LIST_REQUIRED_BOTTOM:
    case BET_LIST_REQUIRED_TOP:
    case BET_LIST_PROVIDED_BOTTOM:
    case BET_LIST_PROVIDED_TOP: return new CBTArmSTvxRec;
    case BET_LIST_MINIMUM: return CreateMinimumRecord();
    case BET_LIST_CAPACITY_RESULTS: return new CBTKapEUBDResult;
    case BET_LIST_CRACK_RESULTS: return new CBTRisEUBDResult;
    // Eurocode rows are the default here; beams replace the capacity row when their run follows
    // another code.
    case TEK_LIST_CAPACITY: return new CTKapEuroBDSnittRec;
    case TEK_LIST_CRACK: return new CTRisEuroBDSnittRec;
    default: return CBetongTverr::CreateOwnRecord(listId);
  }
}

void CBDekBjeTverr::OnUpdate(bool restoring) {
  CBetongTverr::OnUpdate(restoring);
  // When the section is being restored, the minimum list is left as it was read.
  if (!restoring) FillList(BET_LIST_MINIMUM, 1);
  SetFaceFlags();
  // A section has the required set selected until someone chooses, so the face pointers can be
  // used right after an update. A choice already made is kept.
  if (!m_pBottom) SelectReinforcementSet(BET_SET_REQUIRED);
}

// Flag 1 is the bottom and 0 the top, the same numbers as the face arguments throughout.
void CBDekBjeTverr::SetFaceFlags() {
  for (int id : {BET_LIST_REQUIRED_BOTTOM, BET_LIST_PROVIDED_BOTTOM})
    if (auto* list = DynamicDowncast<CBTArmeringRec>(GetList(id))) list->SetFaceFlag(1);
  for (int id : {BET_LIST_REQUIRED_TOP, BET_LIST_PROVIDED_TOP})
    if (auto* list = DynamicDowncast<CBTArmeringRec>(GetList(id))) list->SetFaceFlag(0);
}

// Points the section at one of its two sets of bars; a value other than BET_SET_REQUIRED gives the
// provided set. The pointers do not own the lists. It returns the 1 of SortFaceLists, which the
// member loops need in order to go on to the calculation.
int CBDekBjeTverr::SelectReinforcementSet(int set) {
  const bool required = set == BET_SET_REQUIRED;
  m_pBottom = DynamicDowncast<CBTArmStrekk>(GetList(required ? BET_LIST_REQUIRED_BOTTOM : BET_LIST_PROVIDED_BOTTOM));
  m_pTop = DynamicDowncast<CBTArmStrekk>(GetList(required ? BET_LIST_REQUIRED_TOP : BET_LIST_PROVIDED_TOP));
  // The material's creep curves are those of this section's geometry.
  CBetTGTvxRec* geometry = GetGeometry();
  CBMatEuroRec* material = GetMaterial();
  // Sections of one member share the material, so another geometry may have lent it curves since
  // this section was last selected.
  if (geometry && material && !geometry->HasLentCreepCurves(material)) geometry->LendCreepCurves(material);
  return SortFaceLists();
}

int CBDekBjeTverr::ClearRequiredReinforcement() {
  for (int id : {BET_LIST_REQUIRED_BOTTOM, BET_LIST_REQUIRED_TOP})
    if (CTvxRecordList* list = GetList(id)) list->RemoveAll(0, nullptr);
  // The provided lists are left alone, and emptying keeps the list objects, so the selected face
  // pointers stay valid.
  return 1;
}

int CBDekBjeTverr::CopyProvidedToRequired() {
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_TOP), GetList(BET_LIST_REQUIRED_TOP));
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_BOTTOM), GetList(BET_LIST_REQUIRED_BOTTOM));
  return 1;
}

int CBDekBjeTverr::CopyRequiredToProvided() {
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_TOP), GetList(BET_LIST_PROVIDED_TOP));
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_BOTTOM), GetList(BET_LIST_PROVIDED_BOTTOM));
  return 1;
}

float CBDekBjeTverr::GetReinforcementArea(int face) { return BetListArea(GetFaceList(face)); }

// Unlike GetFaceEffectiveDepth this looks at the first bottom layer alone. Layers at levels 50 and
// 80 with h = 500 give 450 here, whatever area the second one has.
float CBDekBjeTverr::GetEffectiveDepth() {
  CBetTGTvxRec* geometry = GetGeometry();
  const float h = geometry ? geometry->GetHeight() : 0.0f;
  if (!m_pBottom || m_pBottom->GetCount() == 0) return 0.9f * h;
  std::vector<CBTArmSTvxRec*> layers = m_pBottom->GetLayers();
  return layers.empty() ? 0.9f * h : h - layers.front()->GetDepth(geometry);
}

template <class Row>
std::vector<Row*> CBDekBjeTverr::RowsOf(int listId) {
  return TvxRecordsOf<Row>(GetList(listId));
}

std::vector<CTKapBDSnittRec*> CBDekBjeTverr::GetCapacityRows() { return RowsOf<CTKapBDSnittRec>(TEK_LIST_CAPACITY); }
std::vector<CTRisBDSnittRec*> CBDekBjeTverr::GetCrackRows() { return RowsOf<CTRisBDSnittRec>(TEK_LIST_CRACK); }

// ---------------------------------------------------------------------------
// Solver runs

BetSolverBinding CBDekBjeTverr::GatherBinding(bool withExtra) {
  CBetTGTvxRec* geometry = GetGeometry();
  BetMaterialLaws* laws = Laws();
  if (!geometry || !laws) return {};
  // The shape is read again on every call, also when the layers are held, because a T-beam's
  // flange width can change while the geometry record stays the same.
  m_section.strips = geometry->GetStrips();
  m_section.centroidLevel = geometry->GetCentroidDepth();
  m_section.area = geometry->GetArea();
  m_section.secondMoment = geometry->GetSecondMoment();
  m_section.geometryType = geometry->GetInt(1);
  CBTArmStrekk* extra = withExtra ? GetExtraLayerList() : nullptr;
  // Layers are kept for two reasons: a LayerHold on this section, or an open reuse pass in which
  // they were already gathered. Neither notices a changed bar, so no reinforcement may be altered
  // while one of them is in force.
  const bool holding = m_layersHeld || (g_strainStateReuseDepth > 0 && m_heldPass == g_strainStatePass);
  // Held layers count only for the same three lists. Selecting the other set, or asking for the
  // flange bars where they were left out before, gathers again.
  const bool held = holding && m_heldLists[0] == m_pBottom && m_heldLists[1] == m_pTop && m_heldLists[2] == extra;
  if (!held) {
    GatherLayers(m_pBottom, geometry, m_bottomLayers, m_layerRecords[0]);
    GatherLayers(m_pTop, geometry, m_topLayers, m_layerRecords[1]);
    GatherLayers(extra, geometry, m_extraLayers, m_layerRecords[2]);
    // Without an open hold the layers serve this run only and the next call reads the bars afresh.
    m_layersHeld = m_layerHolds > 0;
    m_heldPass = g_strainStateReuseDepth > 0 ? g_strainStatePass : 0;
    m_heldLists[0] = m_pBottom;
    m_heldLists[1] = m_pTop;
    m_heldLists[2] = extra;
  }
  // The bottom is always bound, empty if there is no list, while the top and the extra layers are
  // bound only where their list exists.
  return {.laws = laws,
          .section = &m_section,
          .bottom = &m_bottomLayers,
          .top = m_pTop ? &m_topLayers : nullptr,
          .extra = extra ? &m_extraLayers : nullptr};
}

// The laws are made at first need and kept by the section. The material is asked for first, so
// without one the answer is null even if laws were made earlier.
BetMaterialLaws* CBDekBjeTverr::Laws() {
  CBMatEuroRec* material = GetMaterial();
  if (!material) return nullptr;
  if (!m_pLaws) m_pLaws = std::make_unique<BetMaterialLaws>(*material);
  return m_pLaws.get();
}

// The records are those the layers were gathered from: every solve gathers
// them first (or holds them while no bar changes).
void CBDekBjeTverr::StoreLayerStresses() {
  StoreLayers(m_layerRecords[0], m_bottomLayers);
  StoreLayers(m_layerRecords[1], m_topLayers);
  StoreLayers(m_layerRecords[2], m_extraLayers);
}

namespace {

// A strain state solved under a StrainStateReuse: the solver as the run left
// it, and the layers' stored stresses, bottom, top, extra.
struct KeptStrainState {
  CBTToynTvxRec solver;
  std::vector<float> stresses;
};

// Everything a strain state's run reads, as bit patterns: the moments, the
// design flag, the creep number and initial strain, the section the solver
// integrates (its 40 strips, height, centroid level, area, second moment and
// type, as the binding holds them: a T-beam's one geometry takes the
// effective flange width of each span in turn within a pass, so its pointer
// alone does not say which shape was solved), the material (its concrete
// elastic or not) and the creep curves it lends, and each bound layer list
// (its size, or ~0 when not bound) with its layers' levels, edge distances
// and areas. Sections of one shape with equal bars and moments (the like
// spans of a long beam) have the same key, and the same run. The words'
// hash is worked out once, as the key is made: a key that finds no kept
// state is looked up again to keep the new one.
using StrainStateWords = std::vector<std::uint32_t>;

struct StrainStateKey {
  StrainStateWords words;
  size_t hash = 0;
  // Comparing the hash first settles most unequal keys cheaply; the words decide when two keys
  // share a hash.
  bool operator==(const StrainStateKey& other) const { return hash == other.hash && words == other.words; }
};

struct StrainStateKeyHash {
  size_t operator()(const StrainStateKey& key) const { return key.hash; }
};

// Two words a step: a key holds a section's 40 strips besides its bars.
size_t HashOf(const StrainStateWords& words) {
  // The constants are those of FNV-1a, applied to 64 bits at a time instead of single bytes.
  std::uint64_t hash = 14695981039346656037ull;
  size_t i = 0;
  for (; i + 1 < words.size(); i += 2)
    hash = (hash ^ (words[i] | static_cast<std::uint64_t>(words[i + 1]) << 32)) * 1099511628211ull;
  // With an odd number of words the last one has no partner and is mixed in alone.
  if (i < words.size()) hash = (hash ^ words[i]) * 1099511628211ull;
  // Multiplication carries upwards only, so the upper half is folded into the lower bits that pick
  // a bucket.
  return static_cast<size_t>(hash ^ hash >> 32);
}

// The strain states solved under open StrainStateReuse scopes; a scope's
// start and end forget every kept one.
std::unordered_map<StrainStateKey, KeptStrainState, StrainStateKeyHash> g_keptStrainStates;

// Equality is by bits: 0 and -0 make different keys, which costs one more solve but never gives a
// wrong match.
void AddBits(StrainStateWords& key, float value) { key.push_back(std::bit_cast<std::uint32_t>(value)); }

// An address takes two words whatever the platform's pointer size. It stands for the object's
// identity and not its contents, so the kept states have to go before the object changes.
void AddPointer(StrainStateWords& key, const void* pointer) {
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));
  key.push_back(static_cast<std::uint32_t>(bits));
  key.push_back(static_cast<std::uint32_t>(bits >> 32));
}

void AddSection(StrainStateWords& key, const BetSolverSection& section) {
  // The strips in one copy: the key is built for every solve of a pass.
  const size_t at = key.size();
  // Growing the vector may move its storage, so the target address is worked out after this from
  // the remembered offset.
  key.resize(at + kBetStripCount);
  static_assert(sizeof(float) == sizeof(std::uint32_t));
  std::memcpy(key.data() + at, section.strips.area.data(), kBetStripCount * sizeof(float));
  AddBits(key, section.strips.height);
  AddBits(key, section.centroidLevel);
  AddBits(key, section.area);
  AddBits(key, section.secondMoment);
  key.push_back(static_cast<std::uint32_t>(section.geometryType));
}

// The size goes in front so that lists cannot run into each other: one layer at the bottom and
// none at the top differs from the reverse. A list that is bound but empty gives 0, one not bound
// gives ~0.
void AddLayers(StrainStateWords& key, const BetSolverLayers* layers) {
  if (!layers) {
    key.push_back(~0u);
    return;
  }
  key.push_back(static_cast<std::uint32_t>(layers->size()));
  for (const BetSolverLayer& layer : *layers) {
    AddBits(key, layer.level);
    AddBits(key, layer.edgeDistance);
    AddBits(key, layer.area);
  }
}

// `layers` is the number of bound layers, for the key's size.
StrainStateKey KeyOf(const BetSolverBinding& binding, size_t layers, const CBMatEuroRec* material,
                     std::array<float, 4> values, bool design) {
  StrainStateKey key;
  StrainStateWords& words = key.words;
  // Room enough to avoid growing. With 40 strips and 4 layers 73 words are reserved and 69 used: 4
  // values, 1 flag word, 45 for the section, 4 for two pointers, 3 sizes and 12 for the layers.
  words.reserve(16 + kBetStripCount + 5 + 3 * layers);
  for (float value : values) AddBits(words, value);
  // Bit 0 is the design flag and bit 1 elastic concrete, so an elastic state is never handed out
  // for a run with the ordinary concrete law.
  words.push_back((design ? 1u : 0u) | (binding.laws->IsElasticConcrete() ? 2u : 0u));
  AddSection(words, *binding.section);
  AddPointer(words, material);
  AddPointer(words, material ? material->GetCreepCurveProvider() : nullptr);
  AddLayers(words, binding.bottom);
  AddLayers(words, binding.top);
  AddLayers(words, binding.extra);
  key.hash = HashOf(words);
  return key;
}

}  // namespace

// Begins a new pass, so neither layers held nor states kept before the scope are used within it.
// Bars must stay unchanged while the scope is open.
CBDekBjeTverr::StrainStateReuse::StrainStateReuse() {
  ++g_strainStateReuseDepth;
  ++g_strainStatePass;
  g_keptStrainStates.clear();
}

// Closing an inner scope also drops the states of the outer one, which costs some new solves and
// nothing else.
CBDekBjeTverr::StrainStateReuse::~StrainStateReuse() {
  --g_strainStateReuseDepth;
  ++g_strainStatePass;
  g_keptStrainStates.clear();
}

// Counted so that scopes may nest. While one is open, ComputeStrainState neither looks up a kept
// state nor keeps a new one.
CBDekBjeTverr::SolveEveryStrainState::SolveEveryStrainState() { ++g_solveEveryStrainState; }

CBDekBjeTverr::SolveEveryStrainState::~SolveEveryStrainState() { --g_solveEveryStrainState; }

// Solves the section for two moment parts with creep number phi and leaves the state in m_solver,
// from which the callers read strains and stresses. In a reuse scope an equal earlier run is taken
// over, with the same effects on the solver, the bars and the material laws. Returns a status,
// BET_STATUS_OK on success.
int CBDekBjeTverr::ComputeStrainState(float m1, float m2, bool design, float phi, bool withInitial) {
  CBMatEuroRec* material = GetMaterial();
  float initial = 0.0f;
  // The initial strain is stored in per mille: 0.3 is used as 0.0003. Without material values it
  // stays 0.
  if (withInitial)
    if (CBMatSniRec* values = BetFindMaterialValues(GetGeometry(), material)) initial = values->GetFloat(2) / 1000.0f;
  CKGenArmTvxRec* data = GetReinforcementData();
  // A design asks for the flange bars in any case, a plain strain state only when the flange
  // counts as part of the section. GetExtraLayerList can still answer that there are none.
  const bool withExtra = design || (data && data->FlangeCountsInSection());
  const BetSolverBinding binding = GatherBinding(withExtra);
  // A missing material or geometry is told with the same status as missing tension steel.
  if (!binding.laws) return BET_STATUS_NO_TENSION_STEEL;
  BetSolverLayers* layers[3] = {&m_bottomLayers, &m_topLayers, &m_extraLayers};
  size_t count = 0;
  for (const BetSolverLayers* list : layers) count += list->size();
  StrainStateKey key;
  // The key stays empty when reuse is off, and the empty key later tells that the solved state is
  // not to be kept.
  if (g_strainStateReuseDepth > 0 && g_solveEveryStrainState == 0) {
    key = KeyOf(binding, count, material, {m1, m2, phi, initial}, design);
    // The stored stresses are handed out one per layer below, so their number has to agree with
    // the layers gathered now.
    if (auto kept = g_keptStrainStates.find(key);
        kept != g_keptStrainStates.end() && kept->second.stresses.size() == count) {
      // The run's state, its stresses written back to the bars, and the
      // laws as its last (short-term) part left them.
      m_solver.TakeRunOf(kept->second.solver, binding);
      // One iterator runs through bottom, top and extra layers, the order in which they were
      // saved.
      auto stress = kept->second.stresses.begin();
      for (BetSolverLayers* list : layers)
        for (BetSolverLayer& layer : *list) layer.storedStress = *stress++;
      StoreLayerStresses();
      binding.laws->ApplyCreep(0.0f, design, initial);
      return BET_STATUS_OK;
    }
  }
  const int status = BetComputeStrainState(m_solver, binding, m1, m2, design, phi, initial);
  // The stresses go back to the bar records before the status is looked at, so a failed run
  // changes them too.
  StoreLayerStresses();
  // Failed runs are not kept, so an equal section solves again and gets its own status.
  if (status == BET_STATUS_OK && !key.words.empty()) {
    KeptStrainState& kept = g_keptStrainStates.try_emplace(std::move(key)).first->second;
    // The kept solver gets an empty binding, as this section's vectors may change or go away;
    // whoever takes the state over supplies its own.
    kept.solver.TakeRunOf(m_solver, {});
    kept.stresses.reserve(count);
    for (const BetSolverLayers* list : layers)
      for (const BetSolverLayer& layer : *list) kept.stresses.push_back(layer.storedStress);
  }
  return status;
}

// Solves with elastic concrete. The scope object sets the laws back on every way out, and the laws
// it changes are the ones ComputeStrainState uses, since both come from Laws().
int CBDekBjeTverr::ComputeStrainStateShort(float m1, float m2, float phi) {
  BetMaterialLaws* laws = Laws();
  if (!laws) return BET_STATUS_NO_TENSION_STEEL;
  const BetElasticConcreteScope elastic(*laws);
  return ComputeStrainState(m1, m2, false, phi, true);
}

// Finds the capacity in the direction of m and returns it in mrd. The solver keeps the state at
// capacity, from which CheckUltimate reads the strains.
int CBDekBjeTverr::ComputeMomentCapacity(float& mrd, float m) {
  const BetSolverBinding binding = GatherBinding(true);
  if (!binding.laws) return BET_STATUS_NO_TENSION_STEEL;
  unsigned warnings = 0;
  const int status = BetComputeMomentCapacity(m_solver, binding, m, mrd, warnings);
  if (warnings) Warn(warnings);
  return status;
}

// Curvature under the two moment parts, with creep and initial strain if asked for. On failure it
// returns 0 and handled tells whether to go on: after an accepted small-force message handled is 1
// and status still holds the error, so a curvature of 0 alone proves nothing.
float CBDekBjeTverr::ComputeCurvature(float m1, float m2, bool withShrinkage, int& handled, int& status) {
  float phi = 0.0f;
  if (withShrinkage)
    if (CBMatSniRec* values = BetFindMaterialValues(GetGeometry(), GetMaterial())) phi = values->GetFloat(0);
  // Without a creep number the initial strain is left out as well.
  const bool withInitial = withShrinkage && phi >= kZero;
  status = ComputeStrainState(m1, m2, false, phi, withInitial);
  if (status) {
    handled = HandleStrainError(status);
    return 0.0f;
  }
  handled = 1;
  return m_solver.GetCurvature();
}

// ---------------------------------------------------------------------------
// The moment need of a face

namespace {
// Needs noted per section, bottom at index 1 and top at 0. The addresses serve as keys and are not
// followed.
std::unordered_map<const CBetongTverr*, std::array<float, 2>>& MomentNeeds() {
  static std::unordered_map<const CBetongTverr*, std::array<float, 2>> needs;
  return needs;
}
}  // namespace

// -1 means that nothing was noted for the face, while 0 is a noted need of no bars.
float BetMomentNeed(const CBetongTverr* section, int face) {
  const auto found = MomentNeeds().find(section);
  return found == MomentNeeds().end() ? -1.0f : found->second[face ? 1 : 0];
}

void BetNoteMomentNeed(const CBetongTverr* section, int face, float area) {
  // The first note for a section makes the entry with both faces at -1, so the other face still
  // reads as not noted.
  MomentNeeds().try_emplace(section, std::array<float, 2>{-1.0f, -1.0f}).first->second[face ? 1 : 0] = area;
}

// Through the origin and the design's last two states (the area before and
// after its last addition) M(A) = a A - c A^2 gives a and c; with one state
// (the bars laid for the minimum already carried MEd) c is the one given.
// The area where M(A) meets m.
float BetAreaForMomentNeed(float m, const BetMomentStates& s, float c) {
  float a = 0.0f;
  if (s.added && s.areaBefore > kZero && s.areaAfter > s.areaBefore && s.mBefore > 0.0f) {
    const float det = s.areaAfter * s.areaBefore * (s.areaAfter - s.areaBefore);
    // Solves the two equations for a and c. Moments 190 at area 1000 and 360 at 2000 give det =
    // 2e9, a = 0.2 and c = 1e-5; put back, 200 - 10 = 190 and 400 - 40 = 360.
    a = (s.mBefore * s.areaAfter * s.areaAfter - s.mAfter * s.areaBefore * s.areaBefore) / det;
    c = (s.mBefore * s.areaAfter - s.mAfter * s.areaBefore) / det;
  } else if (s.areaAfter > kZero) {
    // With a single state the curve is laid through it with the given c, so a is the only unknown.
    a = (s.mAfter + c * s.areaAfter * s.areaAfter) / s.areaAfter;
  }
  // Without a rising curve nothing can be concluded and the area already laid is the answer.
  // Written as a negation so that a NaN ends here too.
  if (!(a > 0.0f)) return s.areaAfter;
  // Without curvature the relation is a straight line through the origin.
  if (!(c > 0.0f)) return m / a;
  const float disc = a * a - 4 * c * m;
  // The smaller root is the one on the rising branch, before the top of the curve at a / (2c).
  // With a = 0.2, c = 1e-5 and m = 300 the discriminant is 0.028 and the area about 1633. A
  // negative discriminant means the curve never reaches m.
  return disc >= 0.0f ? (a - std::sqrt(disc)) / (2 * c) : s.areaAfter;
}

// ---------------------------------------------------------------------------
// Design moment and shear

float CBDekBjeTverr::ComputeDesignMoment(CTKapBDSnittRec* row) {
  const float moment = row->GetDesignMoment();
  const int face = moment > 0.0f ? 0 : 1;
  const float d = GetFaceEffectiveDepth(face);
  CBetTGTvxRec* geometry = GetGeometry();
  CBMatEuroRec* material = GetMaterial();
  CBTArmStrekk* tension = GetFaceList(face);
  const float vrdc = geometry ? ComputeVRdc(material, 0.0f, geometry->GetWebWidth(), d,
                                            tension ? tension->GetTotalAnchoredArea() : 0.0f)
                              : 0.0f;
  // Other rows carry neither a second moment nor a strut angle; 0 and a cotangent of 1 are used
  // for them.
  auto* euro = DynamicDowncast<CTKapEuroBDSnittRec>(row);
  BetDesignMomentInput in{.m1 = row->m_values[0] * kMega,
                          .m2 = euro ? euro->m_secondMoment * kMega : 0.0f,
                          .limit = row->m_values[1] * kMega,
                          .extra = row->m_values[2] * kMega,
                          .vShift = row->m_values[3] * kKilo,
                          .vEd = row->m_values[5] * kKilo,
                          .cotTheta = euro ? euro->m_cotTheta : 1.0f,
                          .vrdc = vrdc,
                          .z = 0.9f * d};
  unsigned warnings = 0;
  const float med = BetDesignMoment(in, warnings);
  // Just these three are passed on as warnings, one at a time, so each is entered once in the
  // document.
  for (unsigned bit : {BET_WARN_LIMIT_WRONG_SIGN, BET_WARN_LIMIT_EXCEEDED, BET_WARN_OPPOSITE_PARTS})
    if (warnings & bit) Warn(bit);
  return med;
}

// Shear check of one row. Mode 1 is used in design and lays missing stirrups, mode 2 is used in
// the ultimate check and lays none; mode 0 also leaves the required area out of the results. The
// requirement is worked out first, then the stirrups are laid, and the resistances come last so
// that they count the stirrups now present.
int CBDekBjeTverr::CheckShearEC2(CTKapBDSnittRec* row, CBTRowResult* result, int mode) {
  CBMatEuroRec* material = GetMaterial();
  CBetTGTvxRec* geometry = GetGeometry();
  if (!material || !geometry) return BET_STATUS_NO_TENSION_STEEL;
  const int face = row->GetDesignMoment() > 0.0f ? 0 : 1;
  CBTArmStrekk* tension = GetFaceList(face);
  auto* euro = DynamicDowncast<CTKapEuroBDSnittRec>(row);
  const float bw = geometry->GetWebWidth();
  const float d = GetFaceEffectiveDepth(face);
  const BetShearInput in{.vStrut = std::fabs(row->m_values[4]) * kKilo,
                         .vEd = std::fabs(row->m_values[5]) * kKilo,
                         .bw = bw,
                         .d = d,
                         .vrdc = ComputeVRdc(material, 0.0f, bw, d, tension ? tension->GetTotalAnchoredArea() : 0.0f),
                         .cotTheta = euro ? euro->m_cotTheta : 1.0f,
                         .plainNu = row->UsesPlainStrutFactor()};
  BetShearResult r;
  if (const int status = BetShearRequirement(*material, in, r)) return status;
  int status = 0;
  bool noStirrups = false;
  // Stirrups laid for an earlier row are kept when they suffice, so the heaviest row decides.
  if (mode == 1 && GetStirrupAreaPerLength() < r.requiredAsw) {
    status = SetRequiredStirrups(r.requiredAsw, 0.0f);
    // If the stirrups could not be laid, the row still gets its results, figured without stirrups,
    // and the status is returned at the end.
    noStirrups = status != 0;
  }
  BetShearResistances(*material, in, noStirrups ? 0.0f : GetStirrupAreaPerLength(), r);
  // From area per unit length to area per thousand units: 0.8 is stored as 800.
  if (mode != 0) SetResult(result, BET_KAP_REQUIRED_ASW, r.requiredAsw * 1000.0f);
  SetResult(result, BET_KAP_VRDMAX, r.vrdmax / kKilo);
  SetResult(result, BET_KAP_STRUT_UTILISATION, r.strutUtilisation);
  SetResult(result, BET_KAP_SHEAR_UTILISATION, r.utilisation);
  SetResult(result, BET_KAP_VRDC, r.vrdc / kKilo);
  SetResult(result, BET_KAP_VRDS, r.vrds / kKilo);
  SetResult(result, BET_KAP_RATIO_C, r.ratioC);
  SetResult(result, BET_KAP_RATIO_S, r.ratioS);
  if (r.strutExceeded) Warn(BET_WARN_STRUT_EXCEEDED);
  if (r.shearExceeded) Warn(BET_WARN_SHEAR_EXCEEDED);
  return status;
}

// This level has no stirrup list, so a request for stirrups ends with a message number; beams
// override it.
int CBDekBjeTverr::SetRequiredStirrups(float, float) { return 20005; }

// ---------------------------------------------------------------------------
// Design

int CBDekBjeTverr::AddAreaToFace(float area, CBTArmStrekk* list) {
  // Only the two selected face lists may be filled. A null list, or one from the set not selected,
  // is refused.
  if (!list || (list != m_pBottom && list != m_pTop)) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
  // Nothing to add is a success.
  if (!(area > 0.0f)) return 0;
  CBTArmBoyleRec* stirrups = GetStirrupList();
  return list->AddArea(area, GetGeometry(), stirrups && stirrups->GetCount() > 0, GetMaterial(), IsBeamSection());
}

// Lays bars for the moment dM that is still missing, called back from the design loop. The sign of
// dM picks the tension face. Where the tension steel is strained too little, the concrete in
// compression is what governs, and the other face gets the same area as well.
int CBDekBjeTverr::AddRequiredReinforcement(float dM, float steelStrain) {
  CBMatEuroRec* material = GetMaterial();
  CBetTGTvxRec* geometry = GetGeometry();
  if (!material || !geometry) return BET_STATUS_NO_TENSION_STEEL;
  const float as = BetAreaForMoment(dM, geometry->GetHeight(), material->m_fyk);
  // The small addend makes a strain that lies right at the limit count as too low despite
  // rounding.
  const bool compression = steelStrain < 1.25f * material->GetTwiceYieldStrain() + 1e-5f;
  if (compression && !material->AllowsCompressionReinforcement())
    return 20034;  // "Tverrsnittet må regnes med trykkarmering."
  CBTArmStrekk* tension = dM > 0.0f ? m_pTop : m_pBottom;
  CBTArmStrekk* compressed = dM > 0.0f ? m_pBottom : m_pTop;
  // The compressed face comes first; if its bars do not fit, the tension face is left unchanged.
  if (compression)
    if (const int status = AddAreaToFace(as, compressed)) return status;
  return AddAreaToFace(as, tension);
}

// Adds bars until the section carries the row's design moment, then works out how much of the
// tension area that moment really needs. The bars come in whole steps, so the area laid may be
// larger than the need, which is noted for the section and face.
int CBDekBjeTverr::DesignBendingRow(CTKapBDSnittRec* row) {
  const float med = ComputeDesignMoment(row);
  BetDesignRowResult result;
  BetSolverBinding binding = GatherBinding(true);
  if (!binding.laws) return BET_STATUS_NO_TENSION_STEEL;
  // A positive moment puts the top in tension.
  const int face = med > 0.0f ? 0 : 1;
  CBTArmStrekk* tension = GetFaceList(face);
  // The face's area and capacity before the last addition of bars.
  float areaBefore = 0.0f, mrdBefore = 0.0f;
  // The first callback gathers the layers again after bars were added. The binding points at the
  // same vectors, so the solver sees the new bars without a new binding.
  const int status = BetDesignBendingRow(
      m_solver, binding, med, [this] { GatherBinding(true); },
      [&](float dM, float strain) {
        // Overwritten at each addition, so after the loop they describe the state before the last
        // one. With med = 300 and 40 missing, the capacity before was 260.
        areaBefore = BetListArea(tension);
        mrdBefore = med - dM;
        return AddRequiredReinforcement(dM, strain);
      },
      result);
  if (result.warnings) Warn(result.warnings);
  // A row without moment needs no bars and leaves the noted need as it is.
  if (status || med == 0.0f) return status;
  const float areaAfter = BetListArea(tension);
  // A yielding bar area A carries nearly M(A) = a A - c A^2 (the compression
  // zone deepens with A, EN 1992-1-1 3.1.7(3)): c = fyd^2 / (2 fcd b), b the
  // compressed edge's width (the top's when the bottom is in tension).
  float c = 0.0f;
  CBMatEuroRec* material = GetMaterial();
  CBetTGTvxRec* geometry = GetGeometry();
  if (material && geometry && material->m_fcd > 0.0f && material->m_gammaS > 0.0f) {
    // The width is read one unit inside the compressed edge and not on the edge itself.
    const float b = geometry->GetWidthAtDepth(face ? geometry->GetHeight() - 1.0f : 1.0f);
    const float fyd = material->m_fyk / material->m_gammaS;
    // With fyd = 435, fcd = 20 and b = 300, c = 189225 / 12000 = 15.77.
    if (b > 0.0f) c = fyd * fyd / (2 * material->m_fcd * b);
  }
  const BetMomentStates states{.areaBefore = areaBefore,
                               .mBefore = std::fabs(mrdBefore),
                               .areaAfter = areaAfter,
                               .mAfter = std::fabs(result.mrd),
                               .added = result.additions > 0};
  // Keeps the need between nothing and the bars laid, however poorly the curve fits the two
  // states.
  const float needed = std::clamp(BetAreaForMomentNeed(std::fabs(med), states, c), 0.0f, areaAfter);
  // The largest need over the rows stands, since the bars of a face serve them together.
  BetNoteMomentNeed(this, face, std::max(BetMomentNeed(this, face), needed));
  return status;
}

IBetSectionStatics* CBetongTverr::GetSectionStatics() { return dynamic_cast<IBetSectionStatics*>(GetStatikkObject()); }

// At a member end both faces are designed whatever the signs of the moments; without statics the
// rows decide.
bool CBDekBjeTverr::IsDesignBothFaces() {
  IBetSectionStatics* statics = GetSectionStatics();
  return statics && statics->IsAtMemberEnd();
}

// Tells which faces the rows put in tension: 0 without rows, 1 for negative moments only, 2 for
// positive only and 3 for both. A zero moment counts as both, so moments of 50 and 0 give 3.
int CBDekBjeTverr::ClassifyMomentSigns() {
  if (IsDesignBothFaces()) return 3;
  bool positive = false, negative = false, zero = false;
  for (CTKapBDSnittRec* row : GetCapacityRows()) {
    const float m = row->GetDesignMoment();
    positive |= m > 0.0f;
    negative |= m < 0.0f;
    zero |= m == 0.0f;
  }
  if (!positive && !negative && !zero) return 0;
  if (positive && negative) return 3;
  if (zero) return 3;
  return positive ? 2 : 1;
}

// Lays the required bars and stirrups for the rows. It begins with the minimum reinforcement, adds
// what each row lacks, and finishes with the minimum rules once more. An error releases the
// solver, is reported and ends the design with 0; bars laid so far remain.
int CBDekBjeTverr::DesignReinforcement(CTvxRecord* row, int a) {
  const std::vector<CTKapBDSnittRec*> rows = RowsInRange(GetCapacityRows(), row, a);
  // Looks at the section's full set of rows, also when just one of them is to be designed.
  const int signCase = ClassifyMomentSigns();
  auto fail = [this](int status) {
    m_solver.Release();
    ReportMessage(status, kBetReportFlags);
    return 0;
  };
  if (const int status = StartFromMinimum(signCase, true, true)) return fail(status);
  const int passes = IsBeamSection() ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    // The second pass designs the bars again with the stirrups known (they change the shift).
    if (pass == 1)
      if (const int status = StartFromMinimum(signCase, true, false)) return fail(status);
    // Set to zero in each pass, so the needs of a first pass do not linger after the bars have
    // been laid anew.
    for (int face : {0, 1}) BetNoteMomentNeed(this, face, 0.0f);
    // Rows build on each other: each one starts from the bars laid for those before it and adds
    // only what it still lacks.
    for (CTKapBDSnittRec* capacityRow : rows) {
      if (const int status = DesignBendingRow(capacityRow)) return fail(status);
      if (IsBeamSection())
        if (const int status = CheckShearEC2(capacityRow, capacityRow->GetResult(), 1)) return fail(status);
    }
  }
  if (const int status = StartFromMinimum(signCase, false, true)) return fail(status);
  return 1;
}

// ---------------------------------------------------------------------------
// Ultimate check

void CBDekBjeTverr::ClearRowStrains(CBTRowResult* result) {
  // The columns are exactly those WriteRowStrains fills; a column added there belongs here too, or
  // an old value would remain.
  for (int column :
       {BET_KAP_STATE_EDGE_STRAIN, BET_KAP_STATE_STEEL_STRAIN, BET_KAP_INITIAL_STRAIN, BET_KAP_CREEP_COMPRESSED,
        BET_KAP_CREEP_TENSION, BET_KAP_LONG_TERM_AXIS, BET_KAP_TENSION_EDGE_STRAIN})
    SetResult(result, column, kBetNotComputed);
}

// Solves the strain state at the row's design moment and writes it to the result. The design
// moment has to be split on the two parts of the row first, since they enter the solver
// separately. On failure nothing is written, so the caller has to clear the columns.
int CBDekBjeTverr::WriteRowStrains(CTKapBDSnittRec* row, CBTRowResult* result, float factor) {
  const float m = ComputeDesignMoment(row);
  auto* euro = DynamicDowncast<CTKapEuroBDSnittRec>(row);
  float m1 = row->m_values[0] * kMega;
  float m2 = euro ? euro->m_secondMoment * kMega : 0.0f;
  if (m1 * m2 >= 0.0f) {
    const float sum = m1 + m2;
    // Parts of equal sign are scaled alike but never down. For 60 and 40 with a design moment of
    // 120, r is 1.2 and the parts become 72 and 48; a design moment of 80 leaves them at 60 and
    // 40. Parts that are both zero get ratio 1.
    const float r = std::max(std::fabs(sum) <= kZero ? 1.0f : m / sum, 1.0f);
    m1 *= r * factor;
    m2 *= r * factor;
  } else if (std::fabs(m1) >= std::fabs(m2)) {
    // With opposite signs scaling could blow up both parts, so the larger one takes the whole
    // difference: 100 and -30 with a design moment of 90 become 120 and -30.
    m1 += m - (m1 + m2);
  } else {
    m2 += m - (m1 + m2);
  }
  float phi = 0.0f;
  if (CBMatSniRec* values = BetFindMaterialValues(GetGeometry(), GetMaterial())) phi = values->GetFloat(0);
  if (const int status = ComputeStrainState(m1, m2, true, phi, true)) {
    m_solver.Release();
    return status;
  }
  // Strains are stored in per mille: 0.002 becomes 2.
  SetResult(result, BET_KAP_CREEP_COMPRESSED, m_solver.GetCreepStrainAtCompressedEdge() * kStrainScale);
  SetResult(result, BET_KAP_CREEP_TENSION, m_solver.GetCreepStrainAtTensionEdge() * kStrainScale);
  SetResult(result, BET_KAP_LONG_TERM_AXIS, m_solver.GetLongTermNeutralAxisDepth());
  SetResult(result, BET_KAP_INITIAL_STRAIN, m_solver.GetInitialStrain() * kStrainScale);
  SetResult(result, BET_KAP_TENSION_EDGE_STRAIN, m_solver.GetTensionEdgeStrain(false) * kStrainScale);
  SetResult(result, BET_KAP_STATE_STEEL_STRAIN, m_solver.GetTensionSteelStrain(false) * kStrainScale);
  SetResult(result, BET_KAP_STATE_EDGE_STRAIN, m_solver.GetCompressionEdgeStrain(false) * kStrainScale);
  return 0;
}

int CBDekBjeTverr::ComputeRowStrains(CTKapBDSnittRec* row, CBTRowResult* result) {
  int status = 0;
  float factor = 1.0f;
  // A state that cannot be found right at the limit may exist just below it. Parts of equal sign
  // are tried at 1, 0.997 and so on down to 0.997^4, about 98.8 percent.
  for (int attempt = 0; attempt < 5; ++attempt, factor *= 0.997f) {
    status = WriteRowStrains(row, result, factor);
    if (!status) break;
  }
  return status;
}

// Checks the selected bars against each row: moment, shear, and then the strain state under the
// design moment. Exceeding a capacity gives a warning and the check goes on, while a calculation
// error is reported and stops it with 0.
int CBDekBjeTverr::CheckUltimate(CTvxRecord* row, int a) {
  // The check changes no bars, so the layers gathered for the first solve serve the rest of them.
  const LayerHold hold(*this);
  for (CTKapBDSnittRec* capacityRow : RowsInRange(GetCapacityRows(), row, a)) {
    CBTRowResult* result = capacityRow->GetResult();
    auto fail = [this](int status) {
      m_solver.Release();
      ReportMessage(status, kBetReportFlags);
      return 0;
    };
    const float med = ComputeDesignMoment(capacityRow);
    float mrd = 0.0f;
    if (const int status = ComputeMomentCapacity(mrd, med)) return fail(status);
    // The strains at capacity are read now, because ComputeRowStrains solves with the same solver
    // and replaces the state.
    const float steel = m_solver.GetTensionSteelStrain(false);
    const float edge = m_solver.GetCompressionEdgeStrain(false);
    // A section without capacity gets the marker for not computed instead of a division by zero.
    const float u = std::fabs(mrd) > kZero ? med / mrd : kBetNotComputed;
    SetResult(result, BET_KAP_UTILISATION, u);
    SetResult(result, BET_KAP_MED, med / kMega);
    SetResult(result, BET_KAP_MRD, mrd / kMega);
    SetResult(result, BET_KAP_STEEL_STRAIN, steel * kStrainScale);
    SetResult(result, BET_KAP_EDGE_STRAIN, edge * kStrainScale);
    if (u > 1.0f) Warn(BET_WARN_MOMENT_EXCEEDED);
    if (const int status = CheckShearEC2(capacityRow, result, 2)) return fail(status);
    if (u > 1.0f) {
      // Beyond its capacity the section has no equilibrium to find, so old strains are cleared and
      // the next row follows.
      ClearRowStrains(result);
      continue;
    }
    const int status = ComputeRowStrains(capacityRow, result);
    // The long-term state at MEd is a further look at a section whose MRd
    // already carries MEd. Near u = 1 creep alone can push it past a strain
    // limit (the steel on its plateau, the concrete softened by creep needs
    // the strains of a shallower zone), which says nothing against the
    // capacity: the row keeps its result without that state.
    const bool strainLimit =
        status == BET_STATUS_CONCRETE_STRAIN || status == BET_STATUS_STEEL_STRAIN || status == BET_STATUS_MEAN_STRAIN;
    if (strainLimit) {
      ClearRowStrains(result);
      continue;
    }
    // A slab that is hardly loaded, say u = 0.005, may do without the strain state. A beam, or a
    // slab above one percent, stops with the error.
    if (status && (IsBeamSection() || u > 0.01f)) return fail(status);
    if (status) ClearRowStrains(result);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Serviceability check

int CBDekBjeTverr::CheckServiceabilityRowEC2(CTRisBDSnittRec* row, CBTRowResult* result, bool withCrackWidth) {
  CBMatEuroRec* material = GetMaterial();
  CBetTGTvxRec* geometry = GetGeometry();
  if (!material || !geometry) return BET_STATUS_NO_TENSION_STEEL;
  const float m1 = row->m_longTerm * kMega, m2 = row->m_shortTerm * kMega;
  float phi = 0.0f;
  if (CBMatSniRec* values = BetFindMaterialValues(geometry, material)) phi = values->GetFloat(0);
  if (const int status = ComputeStrainStateShort(m1, m2, phi)) return status;
  const float h = geometry->GetHeight();
  SetResult(result, BET_RIS_CONCRETE_STRESS, m_solver.GetMinConcreteStress());
  // Compression is negative in the solver, so the limit is stored negative to match the smallest
  // concrete stress.
  SetResult(result, BET_RIS_CONCRETE_LIMIT, -material->GetConcreteStressLimit());
  SetResult(result, BET_RIS_STEEL_STRESS, m_solver.GetMaxSteelStress());
  SetResult(result, BET_RIS_STEEL_LIMIT, material->GetSteelStressLimit());
  SetResult(result, BET_RIS_CREEP_COMPRESSED, m_solver.GetCreepStrainAtCompressedEdge() * kStrainScale);
  SetResult(result, BET_RIS_CREEP_TENSION, m_solver.GetCreepStrainAtTensionEdge() * kStrainScale);
  SetResult(result, BET_RIS_LONG_TERM_AXIS, m_solver.GetLongTermNeutralAxisDepth());
  SetResult(result, BET_RIS_INITIAL_STRAIN, m_solver.GetInitialStrain() * kStrainScale);
  SetResult(result, BET_RIS_TENSION_EDGE_STRAIN, m_solver.GetTensionEdgeStrain(false) * kStrainScale);
  SetResult(result, BET_RIS_STEEL_STRAIN, m_solver.GetTensionSteelStrain(false) * kStrainScale);
  SetResult(result, BET_RIS_EDGE_STRAIN, m_solver.GetCompressionEdgeStrain(false) * kStrainScale);
  const int crackColumns[] = {BET_RIS_SPACING, BET_RIS_WIDTH,     BET_RIS_WIDTH_RATIO,    BET_RIS_WIDTH_LIMIT,
                              BET_RIS_KC_WEB,  BET_RIS_KC_FLANGE, BET_RIS_EFFECTIVE_AREA, BET_RIS_K2};
  if (!withCrackWidth) {
    // The columns are set to zero so that the widths of an earlier check do not remain.
    for (int column : crackColumns) SetResult(result, column, 0.0f);
    return 0;
  }

  // A zero sum counts as tension at the top here, whereas ComputeDesignMoment puts a zero moment
  // at the bottom.
  const int face = m1 + m2 >= 0.0f ? 0 : 1;
  CTvxRecord* combination = row->GetPtr(CTRisBDSnittRec::colCombination);
  CBTArmStrekk* tension = GetFaceList(face);
  CBTArmStrekk* compressed = GetFaceList(1 - face);
  const float c = tension ? tension->GetMinEdgeDistance() : 0.0f;
  const float cw = c - GetStirrupDiameter();
  // Without a tension list the spacing is made practically infinite and not zero.
  const float s = tension ? GetBarSpacingOnFace(geometry, c, face) : 1e19f;
  const float phiBar = tension ? tension->GetMeanBarDiameter(!IsBeamSection()) : 0.0f;
  const float as = GetReinforcementArea(face);
  const float d = GetFaceEffectiveDepth(face);
  CTvxRecord* crackData = material->GetCrackData();
  const float wmax = material->AdjustMaxCrackWidth(crackData ? crackData->GetFloat(0) : 0.0f,
                                                   crackData ? crackData->GetFloat(1) : 0.0f, cw);

  // Minimum reinforcement for crack control on the transformed section.
  const BetTransformedSection t = ComputeTransformedSection();
  const bool bottom = face == 1;
  // The concrete between the tension edge and the centroid of the transformed section: from 0 up
  // to the level for the bottom, from the level up to h for the top.
  const float act = bottom ? CrackAreaBetween(t.centroidLevel, true) : CrackAreaBetween(t.centroidLevel, false);
  const float b = CrackWidthAt(bottom ? c : h - c, bottom);
  // Distance from the tension edge to that centroid. With h = 500 and the centroid at level 230 it
  // is 230 for the bottom and 270 for the top.
  const float x = bottom ? t.centroidLevel : h - t.centroidLevel;
  const float flange = !bottom && IncludesFlangeInCrackCheck() ? geometry->GetFlangeThickness() : 0.0f;
  const float k = BetCrackSizeFactor(CrackSizeHeight());
  const float kc = BetCrackKc(x, flange);
  const float fyk = material->m_fyk;
  // The minimum area of EN 1992-1-1 7.3.2 with the steel at fyk: kc = 0.4, k = 1, fctm = 2.9, an
  // area of 75000 and fyk = 500 give 174.
  SetResult(result, BET_RIS_MIN_AREA, fyk > kZero ? kc * k * material->m_fctm * act / fyk : 0.0f);

  // The initial strain is taken off both edges, so the crack width follows from the strains the
  // load causes.
  const float initial = m_solver.GetInitialStrain();
  const BetCrackInput in{.h = h,
                         .ec = m_solver.GetCompressionEdgeStrain(false) - initial,
                         .et = m_solver.GetTensionEdgeStrain(false) - initial,
                         .sigmaS = m_solver.GetMaxSteelStress(),
                         .c = c,
                         .s = s,
                         .phi = phiBar,
                         .as = as,
                         .d = d,
                         .b = b,
                         .c2 = compressed ? compressed->GetOuterLayerCentreDistance() : 0.0f,
                         .longTerm = BetIsLongTermCase(m1, 0.0f, combination ? combination->GetInt(0) : -1)};
  const BetCrackResult crack = BetCrackWidth(*material, in);
  // Without a width limit the ratio is 0 and no warning is given.
  const float ratio = wmax > kZero ? crack.wk / wmax : 0.0f;
  if (ratio > 1.0f) Warn(BET_WARN_CRACK_EXCEEDED);
  SetResult(result, BET_RIS_WIDTH_LIMIT, wmax);
  SetResult(result, BET_RIS_EFFECTIVE_AREA, crack.acEff);
  SetResult(result, BET_RIS_SPACING, crack.srMax);
  SetResult(result, BET_RIS_WIDTH, crack.wk);
  SetResult(result, BET_RIS_WIDTH_RATIO, ratio);
  SetResult(result, BET_RIS_K2, crack.k2);
  // One kc was worked out; it goes to the flange column when the flange was counted in and
  // otherwise to the web column, and the other gets 0.
  SetResult(result, BET_RIS_KC_WEB, flange > 0.0f ? 0.0f : kc);
  SetResult(result, BET_RIS_KC_FLANGE, flange > 0.0f ? kc : 0.0f);
  return 0;
}

bool CBDekBjeTverr::IncludesFlangeInCrackCheck() {
  CKGenArmTvxRec* data = GetReinforcementData();
  return data && data->FlangeCountsInSection();
}

// The face makes no difference for a plain section. The T-beam override needs it to tell the web
// from the flange.
float CBDekBjeTverr::CrackWidthAt(float y, bool) {
  CBetTGTvxRec* geometry = GetGeometry();
  return geometry ? geometry->GetWidthAtDepth(y) : 0.0f;
}

float CBDekBjeTverr::CrackAreaBetween(float y, bool fromBottom) {
  CBetTGTvxRec* geometry = GetGeometry();
  if (!geometry) return 0.0f;
  return fromBottom ? geometry->GetAreaBetween(0.0f, y) : geometry->GetAreaBetween(y, geometry->GetHeight());
}

float CBDekBjeTverr::CrackSizeHeight() {
  CBetTGTvxRec* geometry = GetGeometry();
  return geometry ? geometry->GetHeight() : 0.0f;
}

// Takes the full bar areas, whereas the layers for the solver use the anchored ones.
void CBDekBjeTverr::CollectTransformedBars(std::vector<BetBar>& bars) {
  CBetTGTvxRec* geometry = GetGeometry();
  for (CBTArmStrekk* list : {m_pBottom, m_pTop})
    if (list)
      for (CBTArmSTvxRec* layer : list->GetLayers()) bars.push_back({layer->GetDepth(geometry), layer->GetArea()});
}

BetTransformedSection CBDekBjeTverr::TransformConcrete(float area, float centroid, float secondMoment) {
  CBMatEuroRec* material = GetMaterial();
  const float ec = material ? material->m_ec : 0.0f;
  // The ratio by which steel counts as concrete: 200000 / 33000 is about 6.06. Without a concrete
  // modulus it is 0.
  const float n = ec > kZero ? material->m_es / ec : 0.0f;
  std::vector<BetBar> bars;
  CollectTransformedBars(bars);
  return BetTransformSection(area, centroid, secondMoment, bars, n);
}

BetTransformedSection CBDekBjeTverr::ComputeTransformedSection() {
  CBetTGTvxRec* geometry = GetGeometry();
  if (!geometry) return {};
  return TransformConcrete(geometry->GetArea(), geometry->GetCentroidDepth(), geometry->GetSecondMoment());
}

// Runs through the rows to the end even after an error, so later rows still get their results.
// Returns 0 once an error has stopped the run.
int CBDekBjeTverr::CheckServiceability(CTvxRecord* row, int mode) {
  CBMatEuroRec* material = GetMaterial();
  int result = 1;
  bool anyCrackWidth = false;
  const LayerHold hold(*this);
  // Mode 1 means the same as 0 here, every row; -1 is the given row.
  for (CTRisBDSnittRec* crackRow : RowsInRange(GetCrackRows(), row, mode == 1 ? 0 : mode)) {
    // The crack width is left out for rows that check stresses only, and for combinations the
    // material does not name for crack checks. A row without a combination is checked.
    bool withCrackWidth = !crackRow->IsStressCheckOnly();
    if (CTvxRecord* combination = crackRow->GetPtr(CTRisBDSnittRec::colCombination))
      withCrackWidth = withCrackWidth && material && material->IsCrackCheckCombination(combination->GetInt(0));
    anyCrackWidth |= withCrackWidth;
    int status = CheckServiceabilityRowEC2(crackRow, crackRow->GetResult(), withCrackWidth);
    // Once an error was declined, later ones are no longer handled.
    if (status && result) result = HandleStrainError(status);
  }
  // Also given when there were no rows at all.
  if (!anyCrackWidth) Warn(BET_WARN_NO_CRACK_ROWS);
  return result;
}

// ---------------------------------------------------------------------------
// Beams

const std::vector<int>& CBBjelkeTverr::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBDekBjeTverr::GetOwnListIds();
    all.insert(all.end(), {BET_LIST_REQUIRED_STIRRUPS, BET_LIST_PROVIDED_STIRRUPS, BET_LIST_TORSION_RESULTS});
    return all;
  }();
  return ids;
}

CTvxRecord* CBBjelkeTverr::CreateOwnRecord(int listId) {
  if (listId == BET_LIST_REQUIRED_STIRRUPS || listId == BET_LIST_PROVIDED_STIRRUPS) return new CBTArmBTvxRec;
  if (listId == BET_LIST_TORSION_RESULTS) return new CBTTorResult;
  if (listId == TEK_LIST_CAPACITY) {
    // The kind of capacity row follows the run's code, so a beam that belongs to no run gets the
    // plain torsion row.
    CTekKjoringRec* run = GetRunRecord();
    if (!run || !run->IsEurocode()) return new CTTorBDSnittRec;
  }
  return CBDekBjeTverr::CreateOwnRecord(listId);
}

int CBBjelkeTverr::SelectReinforcementSet(int set) {
  // Bars and stirrups have to come from the same set, so each level selects its own list and
  // passes the set on to its base.
  m_pStirrups = DynamicDowncast<CBTArmBoyleRec>(
      GetList(set == BET_SET_REQUIRED ? BET_LIST_REQUIRED_STIRRUPS : BET_LIST_PROVIDED_STIRRUPS));
  return CBDekBjeTverr::SelectReinforcementSet(set);
}

int CBBjelkeTverr::CopyProvidedToRequired() {
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_STIRRUPS), GetList(BET_LIST_REQUIRED_STIRRUPS));
  return CBDekBjeTverr::CopyProvidedToRequired();
}

int CBBjelkeTverr::CopyRequiredToProvided() {
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_STIRRUPS), GetList(BET_LIST_PROVIDED_STIRRUPS));
  return CBDekBjeTverr::CopyRequiredToProvided();
}

float CBBjelkeTverr::GetStirrupAreaPerLength() { return m_pStirrups ? m_pStirrups->GetAreaPerLength() : 0.0f; }

float CBBjelkeTverr::GetStirrupDiameter() {
  CBTArmBTvxRec* stirrup = m_pStirrups ? m_pStirrups->GetStirrup() : nullptr;
  return stirrup ? stirrup->GetFloat(0) : 0.0f;
}

// Raises the stirrups to the area asked for and never lowers them. If they already suffice nothing
// changes, the spacing included. A maxSpacing of 0 sets no limit.
int CBBjelkeTverr::SetRequiredStirrups(float areaPerLength, float maxSpacing) {
  if (!m_pStirrups) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
  if (m_pStirrups->GetAreaPerLength() >= areaPerLength) return 0;
  const int status = m_pStirrups->AddStirrups(areaPerLength);
  // The spacing limit is applied even when AddStirrups reports an error; its status is returned
  // afterwards.
  if (CBTArmBTvxRec* stirrup = m_pStirrups->GetStirrup())
    if (maxSpacing > 0.0f && maxSpacing < stirrup->GetFloat(2)) stirrup->StoreFloat(maxSpacing, 2);
  return status;
}

// Checks torsion together with the moment and shear already found. It reads the design moment,
// utilisations and capacities from each row's ordinary result, so CheckUltimate must have filled
// them first. Exceeded limits give warnings and the return value is 1.
int CBBjelkeTverr::CheckTorsion(CTvxRecord* row, int mode) {
  CBMatEuroRec* material = GetMaterial();
  CBetTGTvxRec* geometry = GetGeometry();
  if (!material || !geometry) return 1;
  // Section values, once: the outermost bar centres and the link.
  float edgeCentre = 0.0f;
  for (int face : {1, 0})
    if (CBTArmStrekk* list = GetFaceList(face); list && list->GetCount() > 0) {
      const float c = list->GetOuterLayerCentreDistance();
      // The smaller distance of the two faces counts, 45 out of 45 and 50; zero means that no face
      // has given one yet.
      edgeCentre = edgeCentre > 0.0f ? std::min(edgeCentre, c) : c;
    }
  CBTArmBTvxRec* stirrup = m_pStirrups ? m_pStirrups->GetStirrup() : nullptr;
  auto firstBar = [this](int face) {
    CBTArmStrekk* list = GetFaceList(face);
    std::vector<CBTArmSTvxRec*> layers = list ? list->GetLayers() : std::vector<CBTArmSTvxRec*>{};
    // The outermost layer's bar stands for the face, and a face without layers gives 0.
    return layers.empty() ? 0.0f : layers.front()->GetEquivalentDiameter();
  };
  for (CTKapBDSnittRec* capacityRow : RowsInRange(GetCapacityRows(), row, mode)) {
    CBTRowResult* torsion = capacityRow->GetTorsionResult();
    CBTRowResult* shear = capacityRow->GetResult();
    if (!torsion || !shear) continue;
    auto* euro = DynamicDowncast<CTKapEuroBDSnittRec>(capacityRow);
    // The stored moment was divided by a million, so it is brought back to solver units.
    const float mEd = shear->Value(BET_KAP_MED) * kMega;
    const bool topTension = mEd > kZero;
    const BetTorsionInput in{.tEd = capacityRow->GetTorsionMoment() * kMega,
                             .vEd = capacityRow->m_values[5] * kKilo,
                             .cotTheta = euro ? euro->m_cotTheta : 1.0f,
                             .h = geometry->GetHeight(),
                             .bw = geometry->GetWebWidth(),
                             .edgeCentre = edgeCentre,
                             .z = GetLayerDistance(),
                             .mEd = mEd,
                             .shearUtilisation = shear->Value(BET_KAP_SHEAR_UTILISATION),
                             .strutUtilisation = shear->Value(BET_KAP_STRUT_UTILISATION),
                             .vrdc = shear->Value(BET_KAP_VRDC) * kKilo,
                             .vrds = shear->Value(BET_KAP_VRDS) * kKilo,
                             .linkDiameter = stirrup ? stirrup->m_diameter : 0.0f,
                             .linkSpacing = stirrup ? stirrup->m_spacing : 0.0f,
                             .tensionBar = firstBar(topTension ? 0 : 1),
                             .compressionBar = firstBar(topTension ? 1 : 0)};
    const BetTorsionResult r = BetTorsionCheck(*material, in);
    auto setCount = [torsion](int column, int value) {
      torsion->SetInt(value, TVX_SET_VALIDATE_AFTER, nullptr, column);
    };
    SetResult(torsion, BET_TOR_CRUSHING, r.crushing);
    SetResult(torsion, BET_TOR_SIDE_AREA, r.sideArea);
    setCount(BET_TOR_SIDE_BARS, r.sideBars);
    // The check speaks of tension and compression sides while the result has bottom and top, so
    // the pairs are swapped according to which side is in tension.
    SetResult(torsion, BET_TOR_BOTTOM_AREA, r.topInTension ? r.compressionArea : r.tensionArea);
    setCount(BET_TOR_BOTTOM_BARS, r.topInTension ? r.compressionBars : r.tensionBars);
    SetResult(torsion, BET_TOR_TOP_AREA, r.topInTension ? r.tensionArea : r.compressionArea);
    setCount(BET_TOR_TOP_BARS, r.topInTension ? r.tensionBars : r.compressionBars);
    SetResult(torsion, BET_TOR_LINKS, r.aswPerMetre);
    SetResult(torsion, BET_TOR_LINK_SPACING, r.spacing);
    SetResult(torsion, BET_TOR_MAX_SPACING, r.maxSpacing);
    SetResult(torsion, BET_TOR_LINK_UTILISATION, r.linkUtilisation);
    // Torsion uses the same warning bits as shear, because both load the same struts and links.
    if (r.crushingExceeded) Warn(BET_WARN_STRUT_EXCEEDED);
    if (r.linksExceeded) Warn(BET_WARN_SHEAR_EXCEEDED);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// T-beams

const std::vector<int>& CBTBjeTverr::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBBjelkeTverr::GetOwnListIds();
    all.insert(all.end(), {BET_LIST_REQUIRED_FLANGE, BET_LIST_PROVIDED_FLANGE});
    return all;
  }();
  return ids;
}

CTvxRecord* CBTBjeTverr::CreateOwnRecord(int listId) {
  if (listId == BET_LIST_REQUIRED_FLANGE || listId == BET_LIST_PROVIDED_FLANGE) return new CBTArmSFTvxRec;
  return CBBjelkeTverr::CreateOwnRecord(listId);
}

int CBTBjeTverr::SelectReinforcementSet(int set) {
  m_pFlange = DynamicDowncast<CBTArmStrekk>(
      GetList(set == BET_SET_REQUIRED ? BET_LIST_REQUIRED_FLANGE : BET_LIST_PROVIDED_FLANGE));
  // Flange bars lie at the top and so carry the flag of the top face.
  if (m_pFlange) m_pFlange->SetFaceFlag(0);
  return CBBjelkeTverr::SelectReinforcementSet(set);
}

int CBTBjeTverr::ClearRequiredReinforcement() {
  if (CTvxRecordList* list = GetList(BET_LIST_REQUIRED_FLANGE)) list->RemoveAll(0, nullptr);
  return CBBjelkeTverr::ClearRequiredReinforcement();
}

// The flange bars belong to the top face's area, but only where the flange counts in the crack
// check.
float CBTBjeTverr::GetReinforcementArea(int face) {
  const float area = CBBjelkeTverr::GetReinforcementArea(face);
  return face == 0 && IncludesFlangeInCrackCheck() && m_pFlange ? area + m_pFlange->GetTotalArea() : area;
}

float CBTBjeTverr::WebWidth() {
  CBetTGTvxRec* geometry = GetGeometry();
  return geometry ? geometry->GetFloat(CBTBjeTGTvxRec::colWeb) : 0.0f;
}

// With the flange left out, the top face is as wide as the web. The bottom face keeps the true
// width at the given level.
float CBTBjeTverr::CrackWidthAt(float y, bool bottomFace) {
  if (!IncludesFlangeInCrackCheck() && !bottomFace) return WebWidth();
  return CBBjelkeTverr::CrackWidthAt(y, bottomFace);
}

float CBTBjeTverr::CrackAreaBetween(float y, bool fromBottom) {
  CBetTGTvxRec* geometry = GetGeometry();
  // Without the flange the area above y is a rectangle: h = 500, y = 230 and a web of 300 give
  // 81000.
  if (!IncludesFlangeInCrackCheck() && !fromBottom && geometry) return (geometry->GetHeight() - y) * WebWidth();
  return CBBjelkeTverr::CrackAreaBetween(y, fromBottom);
}

float CBTBjeTverr::CrackSizeHeight() {
  CBetTGTvxRec* geometry = GetGeometry();
  if (geometry && IncludesFlangeInCrackCheck()) return geometry->GetHeightOrNarrowFlange(false);
  return CBBjelkeTverr::CrackSizeHeight();
}

void CBTBjeTverr::CollectTransformedBars(std::vector<BetBar>& bars) {
  CBBjelkeTverr::CollectTransformedBars(bars);
  // Flange bars are counted under the same condition as the flange's concrete, so steel and
  // concrete describe the same section.
  if (!IncludesFlangeInCrackCheck() || !m_pFlange) return;
  CBetTGTvxRec* geometry = GetGeometry();
  for (CBTArmSTvxRec* layer : m_pFlange->GetLayers()) bars.push_back({layer->GetDepth(geometry), layer->GetArea()});
}

BetTransformedSection CBTBjeTverr::ComputeTransformedSection() {
  if (IncludesFlangeInCrackCheck()) return CBBjelkeTverr::ComputeTransformedSection();
  // Without the flange the concrete is the web b x h.
  CBetTGTvxRec* geometry = GetGeometry();
  const float h = geometry ? geometry->GetHeight() : 0.0f;
  const float b = WebWidth();
  // A web of 300 by 500 gives area 150000, centroid 250 and second moment 3.125e9. The centroid is
  // measured from the bottom edge, like the bar levels.
  return TransformConcrete(b * h, h / 2.0f, b * h * h * h / 12.0f);
}

CBTArmStrekk* CBTBjeTverr::GetExtraLayerList() {
  CKGenArmTvxRec* data = GetReinforcementData();
  // A null answer makes GatherBinding leave the extra layers out of the run.
  return data && data->DesignsFlangeReinforcement() ? m_pFlange : nullptr;
}

// ---------------------------------------------------------------------------
// Members

const std::vector<int>& CBetStavTvxElem::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CStavTvxElem::GetOwnListIds();
    all.push_back(BET_LIST_MEMBER_FLANGES);
    return all;
  }();
  return ids;
}

// The reinforcement entered along a member belongs to the member kinds that
// carry it (slabs and beams the bars, beams the stirrups, T-beams the flange
// bars), so the plates and columns built on the concrete member keep their
// stored form.
const std::vector<int>& CBDeBjStavTvxElem::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBetStavTvxElem::GetOwnListIds();
    all.insert(all.end(), {BET_LIST_MEMBER_TOP_BARS, BET_LIST_MEMBER_BOTTOM_BARS});
    return all;
  }();
  return ids;
}

const std::vector<int>& CBBjeStav::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBDeBjStavTvxElem::GetOwnListIds();
    all.push_back(BET_LIST_MEMBER_STIRRUPS);
    return all;
  }();
  return ids;
}

const std::vector<int>& CBTBjeStav::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBBjeStav::GetOwnListIds();
    all.push_back(BET_LIST_MEMBER_FLANGE_BARS);
    return all;
  }();
  return ids;
}

CTvxRecord* CBetStavTvxElem::CreateOwnRecord(int listId) {
  // Each member kind supplies its own section class through CreateSection.
  if (listId == TEK_LIST_SECTIONS) return CreateSection();
  if (listId == BET_LIST_MEMBER_FLANGES) return new CKFlensTvxRec;
  return CStavTvxElem::CreateOwnRecord(listId);
}

std::vector<CBetongTverr*> CBetStavTvxElem::GetConcreteSections() { return TvxRecordsOf<CBetongTverr>(GetSections()); }

// Design works on the required set and the two checks below on the provided one, so designed bars
// are seen by a check only after they have been copied over. The selection must succeed before the
// calculation starts, and the first section that answers 0 ends the walk.
int CBetStavTvxElem::DesignSections(int a, int) {
  return BetForEachSectionUntilFailure(GetConcreteSections(), [a](CBetongTverr* section) {
    return section->SelectReinforcementSet(BET_SET_REQUIRED) && section->DesignReinforcement(nullptr, a);
  });
}

int CBetStavTvxElem::CheckSectionsUltimate(int a, int) {
  return BetForEachSectionUntilFailure(GetConcreteSections(), [a](CBetongTverr* section) {
    return section->SelectReinforcementSet(BET_SET_PROVIDED) && section->CheckUltimate(nullptr, a);
  });
}

int CBetStavTvxElem::CheckSectionsServiceability(int a, int) {
  return BetForEachSectionUntilFailure(GetConcreteSections(), [a](CBetongTverr* section) {
    return section->SelectReinforcementSet(BET_SET_PROVIDED) && section->CheckServiceability(nullptr, a);
  });
}

// The warnings are marked on the document, so asking the first section is enough. A member without
// sections answers 0.
int CBetStavTvxElem::MarkCapacityWarnings() {
  const std::vector<CBetongTverr*> sections = GetConcreteSections();
  return sections.empty() ? 0 : sections.front()->MarkCapacityWarnings();
}

// Goes on past a failure so that the remaining sections are cleared too, and tells about it in the
// return value.
int CBetStavTvxElem::ClearRequiredReinforcement() {
  int result = 1;
  for (CBetongTverr* section : GetConcreteSections())
    if (!section->ClearRequiredReinforcement()) result = 0;
  return result;
}

// Puts the effective width on the geometry for the life of the scope, half on each side: 1200
// becomes 600 and 600. The member's own widths are read before they are overwritten. Without a
// geometry the scope does nothing.
BetFlangeWidthScope::BetFlangeWidthScope(CTvxRecord* geometry, float effectiveWidth) : m_pGeometry(geometry) {
  if (!m_pGeometry) return;
  m_left = m_pGeometry->GetFloat(CBTBjeTGTvxRec::colLeft);
  m_right = m_pGeometry->GetFloat(CBTBjeTGTvxRec::colRight);
  Set(effectiveWidth / 2.0f, effectiveWidth / 2.0f);
}

// Goes through the same Set, so the strips and section values follow the original widths again.
BetFlangeWidthScope::~BetFlangeWidthScope() {
  if (m_pGeometry) Set(m_left, m_right);
}

void BetFlangeWidthScope::Set(float left, float right) {
  m_pGeometry->StoreFloat(left, CBTBjeTGTvxRec::colLeft);
  m_pGeometry->StoreFloat(right, CBTBjeTGTvxRec::colRight);
  // The geometry works out its strips and section values again.
  m_pGeometry->OnFieldChanged(&right, 0x3000, nullptr, CBTBjeTGTvxRec::colRight);
}

float CBTBjeStav::GetEffectiveFlangeWidth() {
  CTvxRecordList* flanges = GetList(BET_LIST_MEMBER_FLANGES);
  // Negative means that no effective width exists; a stored 0 is a width and is used.
  if (!flanges || flanges->GetCount() == 0) return -1.0f;
  return flanges->GetRecord(0)->GetFloat(CKFlensTvxRec::colEffectiveWidth);
}

// Runs a step with the flange at its effective width. The sections are solved through the geometry
// record, so the change reaches them without their being told.
template <class Step>
int CBTBjeStav::WithEffectiveFlange(Step step) {
  const float width = GetEffectiveFlangeWidth();
  if (width < 0.0f) return step();
  // The scope ends after the step has delivered its result, so the widths are restored on each way
  // out, also when the step fails.
  BetFlangeWidthScope scope(FindSegmentAt(0.0f, true), width);
  return step();
}

int CBTBjeStav::DesignSections(int a, int b) {
  return WithEffectiveFlange([&] { return CBBjeStav::DesignSections(a, b); });
}

int CBTBjeStav::CheckSectionsUltimate(int a, int b) {
  return WithEffectiveFlange([&] { return CBBjeStav::CheckSectionsUltimate(a, b); });
}

int CBTBjeStav::CheckSectionsServiceability(int a, int b) {
  return WithEffectiveFlange([&] { return CBBjeStav::CheckSectionsServiceability(a, b); });
}

// ---------------------------------------------------------------------------
// Covers, spacings and bond of the faces

float CBDekBjeTverr::GetBarSpacingOnFace(CBetTGTvxRec* geometry, float sideCover, int face) {
  return CBTArmStrekk::GetLayerBarSpacing(GetFaceList(face), nullptr, geometry, sideCover, false, face == 1);
}

float CBDekkeTverr::GetFaceCover(int face) {
  CBTArmStrekk* list = GetFaceList(face);
  // The smallest distance from the edge to the bars is the cover here, as no stirrup record is
  // looked at.
  return list ? list->GetMinEdgeDistance() : 0.0f;
}

// An offset given by the statics goes before the cover of the stirrups. Without either the answer
// is 0.
float CBBjelkeTverr::GetFaceCover(int face) {
  if (IBetSectionStatics* statics = GetSectionStatics()) {
    const float offset = statics->GetOffset(face, this);
    if (offset > 0.0f) return offset;
  }
  CBTArmBoyleRec* stirrups = GetStirrupList();
  CTvxRecord* stirrup = stirrups && stirrups->GetCount() > 0 ? stirrups->GetRecord(0) : nullptr;
  return stirrup ? stirrup->GetFloat(CBTArmBTvxRec::colCover) : 0.0f;
}

float CBBjelkeTverr::GetBondPerimeter(int face) {
  CBTArmStrekk* list = GetFaceList(face);
  return list ? list->GetTotalPerimeter() : 0.0f;
}

float CBBjelkeTverr::CountBarsNearDepth(CBTArmStrekk* list, float level, float tolerance) {
  return CBTArmStrekk::CountBarsNearDepth(list, GetGeometry(), level, tolerance, false);
}

float CBTBjeTverr::GetBarSpacingOnFace(CBetTGTvxRec* geometry, float sideCover, int face) {
  if (face == 1) return CBBjelkeTverr::GetBarSpacingOnFace(geometry, sideCover, face);
  // The top bars share the web's width at the bottom edge.
  float s = CBTArmStrekk::GetLayerBarSpacing(m_pTop, nullptr, geometry, sideCover, false, true);
  CKGenArmTvxRec* data = GetReinforcementData();
  // Where top bars may also lie outside the web, the spacing is not taken smaller than the first
  // layer's least centre distance.
  if (data && !data->TopBarsInWebOnly() && m_pTop)
    s = std::max(s, m_pTop->GetFirstLayerMinCentreDistance(GetMaterial()));
  if (IncludesFlangeInCrackCheck() && m_pFlange && m_pFlange->GetCount() > 0) {
    const float f = CBTArmStrekk::GetLayerBarSpacing(m_pFlange, nullptr, geometry, sideCover, true, false);
    // Bars per unit width add up, not the spacings: 100 for one group and 150 for the other give 1
    // / (0.01 + 0.00667) = 60.
    if (f > 0.0f && s > 0.0f) s = 1.0f / (1.0f / f + 1.0f / s);
  }
  return s;
}

float CBTBjeTverr::GetBondPerimeter(int face) {
  float perimeter = CBBjelkeTverr::GetBondPerimeter(face);
  if (face == 0 && IncludesFlangeInCrackCheck() && m_pFlange) perimeter += m_pFlange->GetTotalPerimeter();
  return perimeter;
}

float CBTBjeTverr::CountBarsNearDepth(CBTArmStrekk* list, float level, float tolerance) {
  float bars = CBBjelkeTverr::CountBarsNearDepth(list, level, tolerance);
  // Flange bars are added for any list but the bottom one, under the same condition as in the area
  // and the perimeter.
  if (list != m_pBottom && IncludesFlangeInCrackCheck() && m_pFlange)
    bars += CBTArmStrekk::CountBarsNearDepth(m_pFlange, GetGeometry(), level, tolerance, false);
  return bars;
}
