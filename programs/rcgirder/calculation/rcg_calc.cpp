// The calculation of a concrete beam: the choices record and the run, and
// the root record's steps that the run calls in a fixed order. Each step
// either stops the run with an error message or warns and goes on.
#include "programs/rcgirder/calculation/rcg_calc.h"

#include <algorithm>

#include "engine/concrete/geometry.h"
#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/section.h"
#include "engine/concrete/section_rows.h"
#include "framework/records/program_document.h"
#include "framework/records/record_archive.h"
#include "framework/records/run_undo.h"
#include "platform/core/archive.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/rcgirder/calculation/rcg_design.h"
#include "programs/rcgirder/model/rcg_general.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/model/rcg_root.h"

TVX_IMPLEMENT_SERIAL(CBetBjeBerRec, CStaBjeBerRec, VERSIONABLE_SCHEMA | 510)

// ---------------------------------------------------------------------------
// CBetBjeBerRec

void CBetBjeBerRec::DescribeColumns(CTvxDataExchange& dx) {
  CStaBjeBerRec::DescribeColumns(dx);
  AddBoolCol(dx, &m_minimum, colMinimum, TVX_CF_DEFAULT, 0, 1);
  AddBoolCol(dx, &m_required, colRequired, TVX_CF_DEFAULT, 0, 1);
  AddBoolCol(dx, &m_compute, colCompute, TVX_CF_DEFAULT, 0, 1);
  AddBoolCol(dx, &m_capacity, colCapacity, TVX_CF_DEFAULT, 0, 1);
  AddBoolCol(dx, &m_quantities, colQuantities, TVX_CF_DEFAULT, 0, 1);
  AddIntCol(dx, &m_mode, colMode, TVX_CF_DEFAULT, 0, "%i", 0, 0, 1, 0, 1);
  AddBoolCol(dx, &m_cracks, colCracks, TVX_CF_DEFAULT, 0, 1);
}

bool CBetBjeBerRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CStaBjeBerRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version > kOldVersion) return loadable && version <= RCG_DATA_VERSION;
  loadFlags |= TVX_LOAD_COLUMN_STORED;
  return loadable;
}

bool CBetBjeBerRec::IsColumnStored(int column) {
  if (column == colMode && GetFileVersion() <= kOldVersion) {
    m_oldFile = 1;
    return false;
  }
  return CStaBjeBerRec::IsColumnStored(column);
}

void CBetBjeBerRec::Serialize(CArchive& ar) {
  CStaBjeBerRec::Serialize(ar);
  if (ar.IsLoading() && m_oldFile) {
    // Old files only knew "compute": checking is its opposite.
    m_mode = m_compute ? 0 : 1;
    m_oldFile = 0;
  }
}

namespace {

constexpr UINT kError = MB_OK | MB_ICONERROR;
constexpr UINT kWarning = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT kCheckWarnings =
    BET_WARN_STRUT_EXCEEDED | BET_WARN_MOMENT_EXCEEDED | BET_WARN_SHEAR_EXCEEDED | BET_WARN_CRACK_EXCEEDED;

CStatikkBetStavKB* StaticsOf(CStavTvxElem* member) {
  return DynamicDowncast<CStatikkBetStavKB>(member->GetStatikkObject());
}

CBetTGTvxRec* StartGeometryOf(CStavTvxElem* member) {
  return DynamicDowncast<CBetTGTvxRec>(member->FindSegmentAt(0, true));
}

}  // namespace

namespace {

// The calculation choices of one run and the load combinations it has.
struct RunChoices {
  bool statics = false, deflections = false, minimum = false, required = false;
  bool generate = false, capacity = false, quantities = false, cracks = false;
  bool hasUls = false, hasSls = false;
  // The run only generates bars, checking none.
  bool GenerateOnly() const { return generate && !(deflections || capacity || required || cracks); }
};

// The steps of one run in the order RunCalculation calls them. A step
// answers false when the run stops there; the state bits gathered so far
// stand.
class CalcRun {
 public:
  CalcRun(CBetBjelkeTvxRec* root, const RunChoices& choices) : m_root(root), m_c(choices) {}
  int Bits() const { return m_bits; }
  void CalcMinimum();
  bool CalcStatics(int state);
  bool PlaceAndComputeForces();
  bool DesignSections();
  bool ProposeReinforcement(RcgInputBackup& backup);
  bool CheckCapacity();
  bool CheckCapacityOfProposal(bool placeFirst);
  bool Proposes() const { return m_c.generate && m_root->MakesProposal(); }
  void CheckServiceability();
  void Conclude();

 private:
  void Stop(UINT id) { m_root->ReportCalcError(id, kError); }
  void Warn(UINT id) { m_root->ReportCalcError(id, kWarning); }

  CBetBjelkeTvxRec* m_root;
  const RunChoices m_c;
  int m_bits = 0;
};

void CalcRun::CalcMinimum() {
  if (!m_c.minimum) return;
  if (m_root->CalcMinimumReinforcement())
    m_bits = RCG_CALC_MINIMUM;
  else
    Warn(IDS_RCG_MINIMUM_FAILED);
}

// The statics when chosen or when a later step needs them; without an
// ultimate combination only a generation stops.
bool CalcRun::CalcStatics(int state) {
  const bool staticsNeeded =
      !(state & RCG_CALC_STATICS) || m_c.required || m_c.generate || m_c.capacity || m_c.deflections || m_c.cracks;
  if (m_c.statics || staticsNeeded) {
    if (!m_root->CalcStatics()) {
      Stop(IDS_RCG_STATICS_FAILED);
      return false;
    }
    m_bits |= RCG_CALC_STATICS;
    if (!m_c.hasUls) {
      if (m_c.required || m_c.generate || m_c.capacity) {
        Stop(IDS_RCG_NO_ULS);
        if (m_c.generate) return false;
      } else {
        Warn(IDS_RCG_NO_ULS_STATICS_ONLY);
      }
    }
  } else if (state & RCG_CALC_STATICS) {
    m_bits |= RCG_CALC_STATICS;
  }
  return true;
}

// Flange widths, the entered bars in the sections and the section forces
// of the ultimate and serviceability combinations.
bool CalcRun::PlaceAndComputeForces() {
  const bool serviceability = m_c.deflections || m_c.cracks;
  if ((m_c.required || m_c.generate || m_c.cracks || m_c.capacity || m_c.deflections) && !m_c.GenerateOnly() &&
      !m_root->CalcFlangeWidths())
    Warn(IDS_RCG_FLANGES_FAILED);
  if ((m_c.required || m_c.capacity || serviceability) && !m_root->PlaceReinforcement(true, 0)) {
    Stop(IDS_RCG_PLACING_FAILED);
    return false;
  }
  if ((m_c.required || m_c.generate) && !m_c.GenerateOnly()) {
    if (!m_root->CalcUlsSectionForces(nullptr, 1, 0)) {
      Stop(IDS_RCG_ULS_FORCES_FAILED);
      return false;
    }
    m_bits |= RCG_CALC_ULS_FORCES;
  }
  if (serviceability) {
    if (!m_c.hasSls) {
      Stop(IDS_RCG_NO_SLS);
    } else {
      if (!m_root->CalcSlsSectionForces(nullptr, 1)) {
        Stop(IDS_RCG_SLS_FORCES_FAILED);
        return false;
      }
      m_bits |= RCG_CALC_SLS_FORCES;
    }
  }
  return true;
}

// The required reinforcement of the section points; a generation alone
// needs only the minimum.
bool CalcRun::DesignSections() {
  if (!(m_c.required || m_c.generate)) return true;
  if (m_c.GenerateOnly()) {
    if (!m_root->CalcRequiredReinforcement(0, -2)) {
      Stop(IDS_RCG_GENERATION_FAILED);
      return false;
    }
    m_bits |= RCG_CALC_REINFORCEMENT;
  } else {
    if (!m_root->CalcRequiredReinforcement(0, 0)) {
      Stop(IDS_RCG_REQUIRED_FAILED);
      return false;
    }
    if (m_c.required) m_bits |= RCG_CALC_REQUIRED | RCG_CALC_PLACED;
  }
  return true;
}

// The generated bars, placed and, unless the run only generates, checked
// and anchored.
bool CalcRun::ProposeReinforcement(RcgInputBackup& backup) {
  if (!m_c.generate || !m_root->MakesProposal()) return true;
  if (!m_root->GenerateReinforcement() || !m_root->PlaceReinforcement(true, 0)) {
    Stop(IDS_RCG_GENERATION_FAILED);
    return false;
  }
  // The generated bars stand from here, however the run goes on.
  backup.Keep();
  if (m_c.GenerateOnly()) {
    m_bits |= RCG_CALC_REINFORCEMENT;
  } else if (!m_root->CheckCapacity(0, 0)) {
    // The generated bars could not be checked: the generation's warning.
    Warn(IDS_RCG_CAPACITY_FAILED);
  } else if (!m_root->CalcEndAnchorage()) {
    Warn(IDS_RCG_ANCHORAGE_FAILED);
  } else if (!m_root->PlaceReinforcement(true, 0)) {
    Stop(IDS_RCG_GENERATION_FAILED);
    return false;
  } else if (!m_root->CheckSectionResults()) {
    Stop(IDS_RCG_REQUIRED_FAILED);
  } else {
    m_bits |= RCG_CALC_REINFORCEMENT;
  }
  return true;
}

// The placed bars checked; the stirrups a proposal laid for the required
// bars can fall short of the placed ones (end anchorage bars lower the
// lever arm): such regions get closer stirrups and the beam is checked again.
bool CalcRun::CheckCapacityOfProposal(bool placeFirst) {
  if (placeFirst && !(m_root->PlaceReinforcement(true, 0) && m_root->CheckSectionResults())) return false;
  if (!m_root->CheckCapacity(0, 0)) return false;
  // Closer or larger links change the lever arm of nothing, but a check
  // that passes 1 only by a little may ask again: a few rounds at most.
  for (int round = 0; round < 4 && Proposes() && m_root->TightenStirrups(); ++round)
    if (!(m_root->PlaceReinforcement(true, 0) && m_root->CheckSectionResults() && m_root->CheckCapacity(0, 0)))
      return false;
  return true;
}

bool CalcRun::CheckCapacity() {
  if (!m_c.capacity) return true;
  // A proposal is checked again as its links and bars grow: the boxes wait
  // for its final state (Conclude).
  if (Proposes())
    if (auto* document = dynamic_cast<CHvnDocument*>(m_root->GetDocument())) document->MarkWarned(kCheckWarnings, 0);
  if (!m_root->CalcUlsSectionForces(nullptr, 0, 0)) {
    Stop(IDS_RCG_ULS_FORCES_FAILED);
    return false;
  }
  if (CheckCapacityOfProposal(false)) {
    m_bits |= RCG_CALC_CAPACITY | RCG_CALC_ULS_FORCES;
  } else {
    Warn(IDS_RCG_CAPACITY_FAILED);
    m_bits |= RCG_CALC_ULS_FORCES;
  }
  return true;
}

// Cracks and deflections; without the minimum reinforcement chosen their
// unmet requirements start from an empty list.
void CalcRun::CheckServiceability() {
  if (!(m_c.deflections || m_c.cracks) || !m_c.hasSls) return;
  if (!m_c.minimum) {
    if (CTvxRecordList* requirements = m_root->GetModelList(RCG_LIST_REQUIREMENTS)) requirements->RemoveAll(0, nullptr);
    m_bits |= RCG_CALC_MINIMUM;
  }
  if (m_c.cracks) {
    bool checked = m_root->CheckCracks(0, 1);
    // Bars a proposal ends at a beam end can be too short there to count
    // fully against the minimum for crack control, and its bars can leave
    // crack widths or stresses above their limits: bars are added and the
    // beam is checked again, until it holds or nothing more fits.
    for (int round = 0; checked && Proposes() && round < 6; ++round) {
      const bool ends = m_root->AddCrackEndBars() != 0;
      const bool more = m_root->AddServiceabilityBars() != 0;
      if (!ends && !more) break;
      checked = CheckCapacityOfProposal(true) && m_root->CheckCracks(0, 1);
    }
    if (checked)
      m_bits |= RCG_CALC_CRACKS;
    else
      Warn(IDS_RCG_CRACKS_FAILED);
  }
  if (m_c.deflections) {
    if (m_root->CalcDeflections())
      m_bits |= RCG_CALC_DEFLECTIONS;
    else
      Warn(IDS_RCG_DEFLECTIONS_FAILED);
  }
}

// Quantities, the detailing rules and the summary.
void CalcRun::Conclude() {
  if (m_c.quantities && m_root->CalcQuantities(m_root->GetModelType())) m_bits |= RCG_CALC_QUANTITIES;
  if ((m_c.capacity || m_c.deflections || m_c.cracks) && m_c.minimum) m_root->CheckReinforcementRules();
  if (Proposes() && (m_c.capacity || m_c.cracks)) {
    m_root->ListUnmetChecks();
    if (m_c.capacity) m_root->WarnFinalExceedances();
  }
  if (m_c.capacity && !m_root->MakeSummary()) Warn(IDS_RCG_SUMMARY_FAILED);
}

void PrepareGeometries(CBetBjelkeTvxRec* root) {
  CTvxRecord* material = root->GetConcreteMaterial();
  for (CBetTGTvxRec* geometry : TvxRecordsOf<CBetTGTvxRec>(root->GetGeometries())) {
    geometry->ComputeProperties(0);
    // The creep coefficient and shrinkage (unless typed) follow the
    // section's notional size as it is now: a shape the program stored
    // leaves them as they were, and the first run's flange widths would
    // otherwise bring them up to date halfway through, after the creep
    // curves were built from the old ones.
    geometry->RecomputeMaterialValues(false);
    geometry->RebuildCreepCurves(1, material);
    geometry->RebuildCreepCurves(2, material);
  }
}

}  // namespace

int CBetBjeBerRec::RunCalculation() {
  auto* root = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  if (!root) return 0;
  CTvxDocument* document = root->GetDocument();
  const int state = document ? document->GetCalcState() : 0;
  if (root->IsConcreteModel()) PrepareGeometries(root);
  m_compute = m_mode ? 0 : 1;
  RunChoices choices;
  choices.statics = m_statics != 0;
  choices.deflections = m_deflections != 0;
  choices.minimum = m_minimum != 0;
  choices.required = m_required != 0;
  choices.generate = m_compute != 0;
  choices.capacity = m_capacity != 0;
  choices.quantities = m_quantities != 0;
  choices.cracks = m_cracks != 0;
  choices.hasUls = root->HasUlsCombination();
  choices.hasSls = root->HasSlsCombination();
  const bool needBars = choices.deflections || choices.capacity || choices.quantities;
  const bool generating = choices.generate && choices.hasUls;

  // Entered bars that the input check removes for a generation come back
  // when the run stops before its end.
  RcgInputBackup backup;
  struct BackupScope {
    CBetBjelkeTvxRec* root;
    ~BackupScope() { root->SetInputBackup(nullptr); }
  } backupScope{root};
  root->SetInputBackup(&backup);
  if (!root->CheckReinforcementInput(needBars, generating, 0, 0)) return 0;
  TvxForgetUndoForRun(document);
  root->BeginCalcPhase(0);
  // The calculation phase goes back to 1 however the run ends.
  struct PhaseScope {
    ~PhaseScope() { RcgSetCalcPhase(1); }
  } phaseScope;

  CalcRun run(root, choices);
  run.CalcMinimum();
  if (!run.CalcStatics(state)) return run.Bits();
  // The design's intermediate checks stay quiet also on the sections that
  // the statics has only now laid; the final check warns.
  root->MarkFirstPhaseWarnings();
  if (!run.PlaceAndComputeForces() || !run.DesignSections() || !run.ProposeReinforcement(backup)) return run.Bits();
  root->BeginCalcPhase(1);
  if (!run.CheckCapacity()) return run.Bits();
  run.CheckServiceability();
  run.Conclude();
  backup.Keep();
  return run.Bits();
}

int CBetBjeBerRec::RunChecksAgain() {
  auto* root = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CTvxDocument* document = root ? root->GetDocument() : nullptr;
  if (!document) return 0;
  const int state = document->GetCalcState();
  const bool c1 = m_deflections != 0, c2 = m_minimum != 0, c5 = m_capacity != 0, c6 = m_quantities != 0;
  const bool c8 = m_cracks != 0;
  int bits = 0;
  if (c5 && root->HasUlsCombination()) {
    const bool forces = (state & RCG_CALC_ULS_FORCES) || root->CalcUlsSectionForces(nullptr, 0, 0);
    if (forces) bits |= RCG_CALC_ULS_FORCES;
    if (forces && root->CheckCapacity(0, 0)) bits |= RCG_CALC_CAPACITY;
  }
  if ((c1 || c8) && root->HasSlsCombination() &&
      ((state & RCG_CALC_SLS_FORCES) || root->CalcSlsSectionForces(nullptr, 1))) {
    bits |= RCG_CALC_SLS_FORCES;
    if (!c2)
      if (CTvxRecordList* requirements = root->GetModelList(RCG_LIST_REQUIREMENTS)) requirements->RemoveAll(0, nullptr);
    if (c8 && root->CheckCracks(0, 1)) bits |= RCG_CALC_CRACKS;
    if (c1 && root->CalcDeflections()) bits |= RCG_CALC_DEFLECTIONS;
  }
  if (c6 && root->CalcQuantities(root->GetModelType())) bits |= RCG_CALC_QUANTITIES;
  if ((c5 || c1 || c8) && c2) root->CheckReinforcementRules();
  if ((bits & RCG_CALC_CAPACITY) && !root->MakeSummary()) bits &= ~RCG_CALC_CAPACITY;
  return bits;
}

// ---------------------------------------------------------------------------
// RcgInputBackup

RcgInputBackup::~RcgInputBackup() {
  if (!m_kept) Restore();
  for (Saved& saved : m_saved)
    for (CTvxRecord* record : saved.records) delete record;
}

void RcgInputBackup::Save(CTvxRecordList* list) {
  if (!list) return;
  Saved saved{list, {}};
  for (CTvxRecord* record : TvxRecordsOf<CTvxRecord>(list)) {
    CTvxRecord* copy = list->CreateRecord(-1, -1);
    if (!copy) continue;
    copy->CopyColumns(record, -1, false);
    saved.records.push_back(copy);
  }
  m_saved.push_back(std::move(saved));
}

void RcgInputBackup::Restore() {
  for (Saved& saved : m_saved) {
    saved.list->RemoveAll(0, nullptr);
    // A record takes its defaults when it joins the list: the saved
    // columns go in after that.
    for (CTvxRecord* record : saved.records) {
      TvxPosition at = saved.list->Append(nullptr, 0, nullptr);
      if (CTvxRecord* restored = at ? CTvxRecordList::GetAt(at) : nullptr) restored->CopyColumns(record, -1, false);
      delete record;
    }
    saved.records.clear();
  }
  m_saved.clear();
}

// ---------------------------------------------------------------------------
// The root's steps

namespace {

// Runs `step` on every member in list order, the AND of the answers; after
// the first failure the step is not run again. With `lend`, every member's
// start geometry first lends its creep curves to the material.
template <class Step>
int ForEachMember(const std::vector<CStavTvxElem*>& members, CTvxRecord* material, bool lend, Step step) {
  int ok = 1;
  for (CStavTvxElem* member : members) {
    if (lend)
      if (CBetTGTvxRec* geometry = StartGeometryOf(member)) geometry->LendCreepCurves(material);
    if (ok) ok = step(member) ? 1 : 0;
  }
  return ok;
}

}  // namespace

namespace {
int (*g_errorInfoDialog)(const RcgErrorInfo&) = nullptr;
constexpr UINT IDS_RCG_MORE_INFO = 4157;
}  // namespace

void RcgSetErrorInfoDialog(int (*dialog)(const RcgErrorInfo& info)) { g_errorInfoDialog = dialog; }

int CBetBjelkeTvxRec::ReportCalcError(UINT messageId, UINT style, CTvxRecord* record, int value,
                                      const TekSectionMessage* section) {
  // The answer a box would give when closed at once (No to "more info").
  if (m_bQuietChecks) return (style & 0xF) == MB_YESNO && (messageId < 20000 || messageId > 20019) ? IDNO : 1;
  if (messageId < 20000 || messageId > 20019)
    return CStatBjelkTvxRec::ReportCalcError(messageId, style, record, value, section);
  const std::string text = TvxLoadString(messageId) + TvxLoadString(IDS_RCG_MORE_INFO);
  if (AfxMessageBox(text, MB_YESNO | MB_ICONERROR, 0) != IDYES || !g_errorInfoDialog) return 1;
  RcgErrorInfo info;
  if (section) {
    info.span = section->member;
    info.distance = section->position;
    info.bottomArea = section->values[0];
    info.bottomCover = section->values[1];
    info.topArea = section->values[2];
    info.topCover = section->values[3];
  }
  return g_errorInfoDialog(info);
}

int CBetBjelkeTvxRec::BeginCalcPhase(int phase) {
  if (auto* document = dynamic_cast<CHvnDocument*>(GetDocument()))
    if (!document->GetWarningFlags().empty()) document->ForgetWarnings();
  RcgSetCalcPhase(phase);
  return MarkFirstPhaseWarnings();
}

int CBetBjelkeTvxRec::MarkFirstPhaseWarnings() {
  const std::vector<CStavTvxElem*> members = GetMembers();
  if (members.empty()) return 1;
  auto* first = DynamicDowncast<CBetStavTvxElem>(members.front());
  return first ? first->MarkCapacityWarnings() : 1;
}

int CBetBjelkeTvxRec::CalcUlsSectionForces(CKombTvxRec* combination, int listMode, int index) {
  return ForEachMember(GetMembers(), nullptr, false, [&](CStavTvxElem* member) {
    CStatikkBetStavKB* statics = StaticsOf(member);
    return statics && statics->CalcUlsSectionForces(combination, listMode, index);
  });
}

int CBetBjelkeTvxRec::CalcSlsSectionForces(CKombTvxRec* combination, int mode) {
  return ForEachMember(GetMembers(), nullptr, false, [&](CStavTvxElem* member) {
    CStatikkBetStavKB* statics = StaticsOf(member);
    return statics && statics->CalcSlsSectionForces(combination, mode);
  });
}

int CBetBjelkeTvxRec::CalcFlangeWidths() {
  return ForEachMember(GetMembers(), nullptr, false, [](CStavTvxElem* member) {
    CTvxRecordList** slot = member->GetListSlot(BET_LIST_MEMBER_FLANGES);
    auto* flanges = slot && *slot ? DynamicDowncast<CKFlensKBRec>((*slot)->GetRecord(0)) : nullptr;
    return flanges && flanges->ComputeStabilityLengths() && flanges->ComputeEffectiveWidths();
  });
}

int CBetBjelkeTvxRec::CalcMinimumReinforcement() {
  CTvxRecord* material = GetConcreteMaterial();
  int ok = 1;
  for (CBetTGTvxRec* geometry : TvxRecordsOf<CBetTGTvxRec>(GetGeometries()))
    if (!geometry->ComputeMinimumReinforcement(material)) ok = 0;
  return ok;
}

int CBetBjelkeTvxRec::CalcRequiredReinforcement(int a, int mode) {
  return ForEachMember(GetMembers(), GetConcreteMaterial(), true, [&](CStavTvxElem* member) {
    auto* concrete = DynamicDowncast<CBetStavTvxElem>(member);
    CStatikkBetStavKB* statics = StaticsOf(member);
    return concrete && statics && concrete->DesignSections(a, mode) && statics->StoreSectionResults();
  });
}

int CBetBjelkeTvxRec::CheckSectionResults() {
  const int ok = ForEachMember(GetMembers(), nullptr, false, [](CStavTvxElem* member) {
    CStatikkBetStavKB* statics = StaticsOf(member);
    return statics && statics->StoreSectionResults();
  });
  if (ok)
    if (CTvxDocument* document = GetDocument()) document->AddCalcState(RCG_CALC_PLACED);
  return ok;
}

int CBetBjelkeTvxRec::CalcSectionStresses(float from, float to, int kind) {
  const int ok = ForEachMember(GetMembers(), nullptr, false, [&](CStavTvxElem* member) {
    CStatikkBetStavKB* statics = StaticsOf(member);
    return statics && statics->UpdateSectionsInRange(from, to, kind);
  });
  if (ok)
    if (CTvxDocument* document = GetDocument()) document->AddCalcState(RCG_CALC_PLACED);
  return ok;
}

int CBetBjelkeTvxRec::GetProposalMode() {
  auto* generator = DynamicDowncast<CKGenArmKBRec>(GetGeneralReinforcement());
  return generator ? generator->GetProposalMode() : 2;
}

bool CBetBjelkeTvxRec::MakesProposal() {
  // "Forslag ut fra min.arm." is the automatic proposal: the design starts
  // from the minimum reinforcement and adds only what the section forces need.
  const int mode = GetProposalMode();
  return mode == 0 || mode == 1;
}

namespace {
// A step of the general reinforcement record: 1 when it succeeds.
int GeneratorStep(CTvxRecord* general, bool (CKGenArmKBRec::*step)()) {
  auto* generator = DynamicDowncast<CKGenArmKBRec>(general);
  return generator && (generator->*step)() ? 1 : 0;
}
}  // namespace

int CBetBjelkeTvxRec::GenerateReinforcement() {
  return GeneratorStep(GetGeneralReinforcement(), &CKGenArmKBRec::GenerateBars);
}

int CBetBjelkeTvxRec::CalcEndAnchorage() {
  return GeneratorStep(GetGeneralReinforcement(), &CKGenArmKBRec::GenerateEndAnchorage);
}

int CBetBjelkeTvxRec::TightenStirrups() {
  return GeneratorStep(GetGeneralReinforcement(), &CKGenArmKBRec::TightenStirrups);
}

int CBetBjelkeTvxRec::AddCrackEndBars() {
  return GeneratorStep(GetGeneralReinforcement(), &CKGenArmKBRec::AddCrackEndBars);
}

int CBetBjelkeTvxRec::AddServiceabilityBars() {
  return GeneratorStep(GetGeneralReinforcement(), &CKGenArmKBRec::AddServiceabilityBars);
}

namespace {

CTvxRecordList* SectionListOf(CTvxRecord* record, int listId) {
  CTvxRecordList** slot = record ? record->GetListSlot(listId) : nullptr;
  return slot ? *slot : nullptr;
}

// The checks of a section's results above their limits: per kind the
// utilisation (above 1) and the check's text.
struct Exceedance {
  int text;
  unsigned warning;
  float value;
};

std::vector<Exceedance> ExceedancesOf(CTvxRecord* section) {
  std::vector<Exceedance> out;
  const auto add = [&](int text, unsigned warning, float u) {
    if (u > 1.0f) out.push_back({text, warning, u});
  };
  for (CTvxRecord* r : TvxRecordsOf<CTvxRecord>(SectionListOf(section, BET_LIST_CAPACITY_RESULTS))) {
    add(20022, BET_WARN_MOMENT_EXCEEDED, r->GetFloat(BET_KAP_UTILISATION));
    add(20023, BET_WARN_SHEAR_EXCEEDED, r->GetFloat(BET_KAP_SHEAR_UTILISATION));
    add(20021, BET_WARN_STRUT_EXCEEDED, r->GetFloat(BET_KAP_STRUT_UTILISATION));
  }
  for (CTvxRecord* r : TvxRecordsOf<CTvxRecord>(SectionListOf(section, BET_LIST_CRACK_RESULTS))) {
    add(20024, BET_WARN_CRACK_EXCEEDED, r->GetFloat(BET_RIS_WIDTH_RATIO));
    const float sc = r->GetFloat(BET_RIS_CONCRETE_STRESS), scLimit = r->GetFloat(BET_RIS_CONCRETE_LIMIT);
    if (scLimit < 0) add(kRcgCrackConcreteStress, 0, sc / scLimit);
    const float ss = r->GetFloat(BET_RIS_STEEL_STRESS), ssLimit = r->GetFloat(BET_RIS_STEEL_LIMIT);
    if (ssLimit > 0) add(kRcgCrackSteelStress, 0, ss / ssLimit);
  }
  return out;
}

}  // namespace

// Per span and kind the worst section, unless the detailing rules listed
// that kind for the span already; the value is the utilisation.
void CBetBjelkeTvxRec::ListUnmetChecks() {
  if (!m_pRequirements) return;
  const std::vector<CStavTvxElem*> members = GetMembers();
  for (size_t i = 0; i < members.size(); ++i) {
    const int span = static_cast<int>(i) + 1;
    std::vector<std::pair<Exceedance, float>> worst;
    for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(members[i]->GetSections()))
      for (const Exceedance& e : ExceedancesOf(section)) {
        auto it = std::find_if(worst.begin(), worst.end(), [&](const auto& w) { return w.first.text == e.text; });
        if (it == worst.end())
          worst.push_back({e, section->GetFloat(0)});
        else if (e.value > it->first.value)
          *it = {e, section->GetFloat(0)};
      }
    const std::vector<CEnkMinRec*> entries = TvxRecordsOf<CEnkMinRec>(m_pRequirements);
    for (const auto& [e, x] : worst) {
      const bool listed = std::any_of(entries.begin(), entries.end(), [&](CEnkMinRec* entry) {
        return entry->m_requirement == e.text && entry->m_span == span;
      });
      if (!listed) m_pRequirements->AddRequirement(e.text, span, x, e.value);
    }
  }
}

void CBetBjelkeTvxRec::WarnFinalExceedances() {
  auto* document = dynamic_cast<CHvnDocument*>(GetDocument());
  if (!document) return;
  unsigned bits = 0;
  for (CStavTvxElem* member : GetMembers())
    for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(member->GetSections()))
      for (const Exceedance& e : ExceedancesOf(section)) bits |= e.warning;
  document->ForgetWarnings();
  for (unsigned bit :
       {BET_WARN_STRUT_EXCEEDED, BET_WARN_MOMENT_EXCEEDED, BET_WARN_SHEAR_EXCEEDED, BET_WARN_CRACK_EXCEEDED})
    if (bits & bit) document->WarnOnce(bit, false, 0);
}

int CBetBjelkeTvxRec::CheckCapacity(int a, int b) {
  // The long-term states of the capacity rows: a row of a section like one
  // checked before (like spans of a long beam) takes that row's state.
  const CBDekBjeTverr::StrainStateReuse reuse;
  const CBTArmSTvxRec::AnchorageHold anchorage;
  return ForEachMember(GetMembers(), GetConcreteMaterial(), true, [&](CStavTvxElem* member) {
    auto* concrete = DynamicDowncast<CBetStavTvxElem>(member);
    return concrete && concrete->CheckSectionsUltimate(a, b);
  });
}

int CBetBjelkeTvxRec::CheckCracks(int a, int b) {
  m_requirementCount = 0;
  // The bars stay as they are through the crack rows: a crack row of a
  // section like one checked before (like spans of a long beam) takes that
  // row's strain state.
  const CBDekBjeTverr::StrainStateReuse reuse;
  const CBTArmSTvxRec::AnchorageHold anchorage;
  const int ok = ForEachMember(GetMembers(), GetConcreteMaterial(), true, [&](CStavTvxElem* member) {
    auto* concrete = DynamicDowncast<CBetStavTvxElem>(member);
    CStatikkBetStavKB* statics = StaticsOf(member);
    return concrete && statics && concrete->CheckSectionsServiceability(a, b) && statics->StoreCrackResults();
  });
  if (m_requirementCount > 0) ReportCalcError(IDS_RCG_CRACK_PROBLEMS, kWarning);
  return ok;
}

int CBetBjelkeTvxRec::CalcDeflections() {
  m_requirementCount = 0;
  // The bars stay as they are through the deflections: a curvature asked
  // again of a like section with the same moments is the one solved before.
  const CBDekBjeTverr::StrainStateReuse reuse;
  const CBTArmSTvxRec::AnchorageHold anchorage;
  const int ok = CStatBjelkTvxRec::CalcDeflections();
  if (m_requirementCount > 0) ReportCalcError(IDS_RCG_DEFLECTION_PROBLEMS, kWarning);
  return ok;
}

int CBetBjelkeTvxRec::MakeSummary() {
  return ForEachMember(GetMembers(), nullptr, false, [](CStavTvxElem* member) {
    CStatikkBetStavKB* statics = StaticsOf(member);
    return statics && statics->MakeSpanSummary();
  });
}

int CBetBjelkeTvxRec::CalcQuantities(int modelKind) {
  EnsureQuantities();
  CKMengdeKBRec* quantities = GetQuantities();
  if (!quantities) return 0;
  quantities->Clear();
  for (CKLArmSKBListe* bars : {m_pBottomBars, m_pTopBars})
    for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(bars)) quantities->AddTo(bar->GetWeight(modelKind), 3);
  if (modelKind != 2)
    for (CKLArmBKBRec* stirrup : TvxRecordsOf<CKLArmBKBRec>(m_pStirrups)) quantities->AddTo(stirrup->GetWeight(), 4);
  for (CStavTvxElem* member : GetMembers()) {
    CBetTGTvxRec* geometry = StartGeometryOf(member);
    if (!geometry) continue;
    const float length = member->GetLength();
    const float area = geometry->GetArea();
    const float flange = geometry->GetFlangeArea();
    // mm2 times mm to m3.
    quantities->AddTo(area * length / 1e9f, 0);
    quantities->AddTo(flange * length / 1e9f, 2);
    quantities->AddTo((area - flange) * length / 1e9f, 1);
  }
  return 1;
}

int CBetBjelkeTvxRec::CheckReinforcementInput(bool needBars, bool generating, int part, int mode) {
  const bool beam = GetModelType() == BEAM_MODEL_CONCRETE_BEAM;
  const auto empty = [](CTvxRecordList* list) { return !list || list->GetCount() == 0; };
  int code = 0;
  if (part == 0) {
    if (generating) {
      auto* generator = DynamicDowncast<CKGenArmKBRec>(GetGeneralReinforcement());
      code = generator ? generator->CheckProposal() : 0;
      // The entered bars go only when the generation will replace them.
      if (code == 0 && MakesProposal()) {
        for (CTvxRecordList* list :
             {static_cast<CTvxRecordList*>(m_pBottomBars), static_cast<CTvxRecordList*>(m_pTopBars),
              static_cast<CTvxRecordList*>(m_pFlangeBars), static_cast<CTvxRecordList*>(m_pStirrups)})
          if (list) {
            if (m_pInputBackup) m_pInputBackup->Save(list);
            list->RemoveAll(0, nullptr);
          }
      }
    } else if (needBars) {
      if (empty(m_pBottomBars) || empty(m_pTopBars)) code = IDS_RCG_NO_BARS;
      if (m_pBottomBars && !empty(m_pBottomBars)) m_pBottomBars->SortByStart();
      if (m_pTopBars && !empty(m_pTopBars)) m_pTopBars->SortByStart();
      if (beam) {
        if (empty(m_pStirrups))
          code = IDS_RCG_NO_STIRRUPS;
        else if (!m_pStirrups->CheckCoverage())
          code = IDS_RCG_PLACING_FAILED;
      }
    }
    if (code) ReportCalcError(static_cast<UINT>(code), kError);
  } else if (part == 2 || part == 65) {
    if ((part == 2 || mode == 1) && empty(m_pBottomBars)) code = IDS_RCG_NO_BARS;
    if ((part == 2 || mode == 0) && empty(m_pTopBars)) code = IDS_RCG_NO_BARS;
  } else if (part == 68) {
    if (beam && empty(m_pStirrups)) code = IDS_RCG_NO_STIRRUPS;
  } else if (part == 62) {
    auto* generator = DynamicDowncast<CKGenArmKBRec>(GetGeneralReinforcement());
    code = generator ? generator->CheckProposal() : 0;
  }
  const int valid = Validate(part, mode);
  return valid && code == 0 ? 1 : 0;
}
