// The calculation of a concrete beam: the choices record and the run, and
// the root record's steps that the run calls in a fixed order. Each step
// either stops the run with an error message or warns and goes on.
#include "programs/rcgirder/model/rcg_calc.h"

#include "engine/concrete/geometry.h"
#include "engine/concrete/section.h"
#include "framework/records/program_document.h"
#include "framework/records/record_archive.h"
#include "framework/records/run_undo.h"
#include "platform/core/archive.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/rcgirder/model/rcg_design.h"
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
  // The mode is the leading choice: 0 computes reinforcement, other values check the entered bars.
  // RunCalculation derives m_compute from it again at each run.
  AddIntCol(dx, &m_mode, colMode, TVX_CF_DEFAULT, 0, "%i", 0, 0, 1, 0, 1);
  AddBoolCol(dx, &m_cracks, colCracks, TVX_CF_DEFAULT, 0, 1);
}

// The base is asked first in both cases because it also receives loadFlags. Files newer than
// kOldVersion must in addition not exceed RCG_DATA_VERSION; older ones get the flag for
// stored-column questions, which IsColumnStored answers.
bool CBetBjeBerRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CStaBjeBerRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version > kOldVersion) return loadable && version <= RCG_DATA_VERSION;
  loadFlags |= TVX_LOAD_COLUMN_STORED;
  return loadable;
}

// Answering for the mode column has a side effect: it marks the record as read from an old file,
// and Serialize uses the mark to derive the missing mode.
bool CBetBjeBerRec::IsColumnStored(int column) {
  if (column == colMode && GetFileVersion() <= kOldVersion) {
    m_oldFile = 1;
    return false;
  }
  return CStaBjeBerRec::IsColumnStored(column);
}

void CBetBjeBerRec::Serialize(CArchive& ar) {
  CStaBjeBerRec::Serialize(ar);
  // This has to follow the base call, which reads the columns, since m_compute is the source of
  // the mode. Clearing the mark makes the conversion happen once per load.
  if (ar.IsLoading() && m_oldFile) {
    // Old files only knew "compute": checking is its opposite.
    m_mode = m_compute ? 0 : 1;
    m_oldFile = 0;
  }
}

namespace {

constexpr UINT kError = MB_OK | MB_ICONERROR;
constexpr UINT kWarning = MB_OK | MB_ICONEXCLAMATION;

// Null when the member's statics object is of another class; the root's steps count that as a
// failure of the member.
CStatikkBetStavKB* StaticsOf(CStavTvxElem* member) {
  return DynamicDowncast<CStatikkBetStavKB>(member->GetStatikkObject());
}

CBetTGTvxRec* StartGeometryOf(CStavTvxElem* member) {
  return DynamicDowncast<CBetTGTvxRec>(member->FindSegmentAt(0, true));
}

}  // namespace

// Returns the RCG_CALC_ bits of the results that this run reached or could keep. A stop in the
// middle returns the bits collected so far, and 0 means that there was no beam or that the input
// was refused. The order matters: placing, section forces, design and checks each build on what
// the earlier steps left in the model.
int CBetBjeBerRec::RunCalculation() {
  auto* root = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  if (!root) return 0;
  CTvxDocument* document = root->GetDocument();
  const int state = document ? document->GetCalcState() : 0;
  CTvxRecord* material = root->GetConcreteMaterial();
  auto stop = [root](UINT id) { root->ReportCalcError(id, kError); };
  auto warn = [root](UINT id) { root->ReportCalcError(id, kWarning); };

  // The properties and both creep curves are refreshed before any step runs, because ForEachMember
  // later lends these curves to the material.
  if (root->IsConcreteModel()) {
    for (CBetTGTvxRec* geometry : TvxRecordsOf<CBetTGTvxRec>(root->GetGeometries())) {
      geometry->ComputeProperties(0);
      geometry->RebuildCreepCurves(1, material);
      geometry->RebuildCreepCurves(2, material);
    }
  }
  m_compute = m_mode ? 0 : 1;
  const bool c0 = m_statics != 0, c1 = m_deflections != 0, c2 = m_minimum != 0, c3 = m_required != 0;
  const bool c4 = m_compute != 0, c5 = m_capacity != 0, c6 = m_quantities != 0, c8 = m_cracks != 0;
  const bool needBars = c1 || c5 || c6;
  // Computing alone, or with just the minimum, statics or quantities, takes the short way: no
  // flange widths, no ULS section forces, and the design called with mode -2. Adding the capacity
  // check, for example, brings the full way back.
  const bool generateOnly = c4 && !(c1 || c5 || c3 || c8);
  const bool hasUls = root->HasUlsCombination();
  const bool hasSls = root->HasSlsCombination();
  // Without a ULS combination the run ends after the statics when computing, so the input check is
  // not told to clear the entered bars.
  const bool generating = c4 && hasUls;

  // Entered bars that the input check removes for a generation come back
  // when the run stops before its end.
  RcgInputBackup backup;
  // Declared after the backup and therefore destroyed before it: the root drops its pointer while
  // the backup still exists.
  struct BackupScope {
    CBetBjelkeTvxRec* root;
    ~BackupScope() { root->SetInputBackup(nullptr); }
  } backupScope{root};
  root->SetInputBackup(&backup);
  // A refusal here comes before the undo history is dropped. If bars were already removed, the
  // backup's destructor puts them back.
  if (!root->CheckReinforcementInput(needBars, generating, 0, 0)) return 0;
  TvxForgetUndoForRun(document);
  root->BeginCalcPhase(0);
  // The calculation phase goes back to 1 however the run ends.
  struct PhaseScope {
    ~PhaseScope() { RcgSetCalcPhase(1); }
  } phaseScope;

  int bits = 0;
  // Any step that builds on the statics forces it to be calculated again, even when the document's
  // state says that it is done. A run for just the minimum or the quantities keeps existing
  // statics.
  const bool staticsNeeded = !(state & RCG_CALC_STATICS) || c3 || c4 || c5 || c1 || c8;
  if (c2) {
    if (root->CalcMinimumReinforcement())
      bits = RCG_CALC_MINIMUM;
    else
      warn(IDS_RCG_MINIMUM_FAILED);
  }
  if (c0 || staticsNeeded) {
    if (!root->CalcStatics()) {
      stop(IDS_RCG_STATICS_FAILED);
      return bits;
    }
    bits |= RCG_CALC_STATICS;
    // The message is shown for all three choices, but it ends the run just when reinforcement is
    // to be computed; otherwise the later steps still get their turn.
    if (!hasUls) {
      if (c3 || c4 || c5) {
        stop(IDS_RCG_NO_ULS);
        if (c4) return bits;
      } else {
        warn(IDS_RCG_NO_ULS_STATICS_ONLY);
      }
    }
  } else if (state & RCG_CALC_STATICS) {
    // The earlier statics still hold, so their bit is carried over into the answer.
    bits |= RCG_CALC_STATICS;
  }
  // The design's intermediate checks stay quiet also on the sections that
  // the statics has only now laid; the final check warns.
  root->MarkFirstPhaseWarnings();
  if ((c3 || c4 || c8 || c5 || c1) && !generateOnly && !root->CalcFlangeWidths()) warn(IDS_RCG_FLANGES_FAILED);
  // Computing alone is not placed here; its bars are placed once GenerateReinforcement has made
  // them.
  if ((c3 || c5 || c1 || c8) && !root->PlaceReinforcement(true, 0)) {
    stop(IDS_RCG_PLACING_FAILED);
    return bits;
  }
  if ((c3 || c4) && !generateOnly) {
    if (!root->CalcUlsSectionForces(nullptr, 1, 0)) {
      stop(IDS_RCG_ULS_FORCES_FAILED);
      return bits;
    }
    bits |= RCG_CALC_ULS_FORCES;
  }
  if (c1 || c8) {
    // A missing SLS combination does not end the run: the ULS work goes on, and the test of hasSls
    // further down skips cracks and deflections.
    if (!hasSls) {
      stop(IDS_RCG_NO_SLS);
    } else {
      if (!root->CalcSlsSectionForces(nullptr, 1)) {
        stop(IDS_RCG_SLS_FORCES_FAILED);
        return bits;
      }
      bits |= RCG_CALC_SLS_FORCES;
    }
  }
  if (c3 || c4) {
    if (generateOnly) {
      if (!root->CalcRequiredReinforcement(0, -2)) {
        stop(IDS_RCG_GENERATION_FAILED);
        return bits;
      }
      bits |= RCG_CALC_REINFORCEMENT;
    } else {
      if (!root->CalcRequiredReinforcement(0, 0)) {
        stop(IDS_RCG_REQUIRED_FAILED);
        return bits;
      }
      // The computing choice gets no bit here on the full way; RCG_CALC_REINFORCEMENT waits until
      // the generated bars have passed the chain below.
      if (c3) bits |= RCG_CALC_REQUIRED | RCG_CALC_PLACED;
    }
  }
  // With another proposal mode nothing is generated and the entered bars stay, matching the same
  // test in CheckReinforcementInput.
  if (c4 && root->MakesProposal()) {
    if (!root->GenerateReinforcement() || !root->PlaceReinforcement(true, 0)) {
      stop(IDS_RCG_GENERATION_FAILED);
      return bits;
    }
    // The generated bars stand from here, however the run goes on.
    backup.Keep();
    // On the full way the new bars go through capacity, end anchorage, a second placing, since the
    // anchorage step can change what was placed, and storing of the results. The first failure
    // ends the chain, and the reinforcement bit is set only when all four succeed.
    if (generateOnly) {
      bits |= RCG_CALC_REINFORCEMENT;
    } else if (!root->CheckCapacity(0, 0)) {
      // The generated bars could not be checked: the generation's warning.
      warn(IDS_RCG_CAPACITY_FAILED);
    } else if (!root->CalcEndAnchorage()) {
      warn(IDS_RCG_ANCHORAGE_FAILED);
    } else if (!root->PlaceReinforcement(true, 0)) {
      stop(IDS_RCG_GENERATION_FAILED);
      return bits;
    } else if (!root->CheckSectionResults()) {
      stop(IDS_RCG_REQUIRED_FAILED);
    } else {
      bits |= RCG_CALC_REINFORCEMENT;
    }
  }
  // Warnings remembered from the intermediate checks are forgotten here, so the final checks start
  // with none.
  root->BeginCalcPhase(1);
  if (c5) {
    // Calculated again with list mode 0, where the design used 1. If the capacity check then
    // fails, the forces keep their bit.
    if (!root->CalcUlsSectionForces(nullptr, 0, 0)) {
      stop(IDS_RCG_ULS_FORCES_FAILED);
      return bits;
    }
    if (root->CheckCapacity(0, 0)) {
      bits |= RCG_CALC_CAPACITY | RCG_CALC_ULS_FORCES;
    } else {
      warn(IDS_RCG_CAPACITY_FAILED);
      bits |= RCG_CALC_ULS_FORCES;
    }
  }
  if ((c1 || c8) && hasSls) {
    // CheckReinforcementRules empties the requirements list itself, but without the minimum choice
    // it is not called, so entries of an earlier run are removed here.
    if (!c2) {
      if (CTvxRecordList* requirements = root->GetModelList(RCG_LIST_REQUIREMENTS)) requirements->RemoveAll(0, nullptr);
      bits |= RCG_CALC_MINIMUM;
    }
    if (c8) {
      if (root->CheckCracks(0, 1))
        bits |= RCG_CALC_CRACKS;
      else
        warn(IDS_RCG_CRACKS_FAILED);
    }
    if (c1) {
      if (root->CalcDeflections())
        bits |= RCG_CALC_DEFLECTIONS;
      else
        warn(IDS_RCG_DEFLECTIONS_FAILED);
    }
  }
  if (c6 && root->CalcQuantities(root->GetModelType())) bits |= RCG_CALC_QUANTITIES;
  // Comes after capacity and cracks because the rules read the results of both. Its answer is not
  // used: unmet rules show in the list and do not change the bits.
  if ((c5 || c1 || c8) && c2) root->CheckReinforcementRules();
  if (c5 && !root->MakeSummary()) warn(IDS_RCG_SUMMARY_FAILED);
  // Reaching the end keeps the changed bars, even if some steps warned on the way.
  backup.Keep();
  return bits;
}

// Repeats the checks on the model as it stands, without statics, placing or generation. A step
// that fails shows no message from here and just leaves its bit out of the answer.
int CBetBjeBerRec::RunChecksAgain() {
  auto* root = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CTvxDocument* document = root ? root->GetDocument() : nullptr;
  if (!document) return 0;
  const int state = document->GetCalcState();
  const bool c1 = m_deflections != 0, c2 = m_minimum != 0, c5 = m_capacity != 0, c6 = m_quantities != 0;
  const bool c8 = m_cracks != 0;
  int bits = 0;
  if (c5 && root->HasUlsCombination()) {
    // Forces that the document already holds are reused; they are calculated only when their bit
    // is absent from the state.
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
  // Capacity does not count as done without its summary, whereas RunCalculation warns and keeps
  // the bit.
  if ((bits & RCG_CALC_CAPACITY) && !root->MakeSummary()) bits &= ~RCG_CALC_CAPACITY;
  return bits;
}

// ---------------------------------------------------------------------------
// RcgInputBackup

RcgInputBackup::~RcgInputBackup() {
  // Restore deletes the copies and clears m_saved, so the loop below finds records only when the
  // bars were kept and no copy is deleted twice.
  if (!m_kept) Restore();
  for (Saved& saved : m_saved)
    for (CTvxRecord* record : saved.records) delete record;
}

// Must be called before the list is emptied. The backup owns the copies but not the list, which
// has to outlive it. An empty list is saved too, so that Restore can clear whatever was generated
// into it.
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
      // The copy has done its work once its columns are transferred, and it goes also when the
      // list refused the new record.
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
  // Starts at 1, so a beam without members counts as a success. If the second of three members
  // fails, the third is not run, yet its curves are still lent. The lending precedes the member's
  // own step, which then finds that member's curves in the material.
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
// Stays null until a dialog is registered; ReportCalcError then ends after the message box.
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
  // The four values are read in a fixed order: bottom area and cover, then top area and cover.
  // Without section data the dialog opens with what RcgErrorInfo starts with.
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

// Old warnings are forgotten before the phase changes, and the capacity warnings are then marked
// anew for the new phase.
int CBetBjelkeTvxRec::BeginCalcPhase(int phase) {
  if (auto* document = dynamic_cast<CHvnDocument*>(GetDocument()))
    if (!document->GetWarningFlags().empty()) document->ForgetWarnings();
  RcgSetCalcPhase(phase);
  return MarkFirstPhaseWarnings();
}

// Only the first member is asked. No members, or a first member that is not a concrete one, counts
// as success.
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
    // Uses the single record that the span administrator adds to this list. The stability lengths
    // are computed first, and the effective widths are skipped if they fail.
    CTvxRecordList** slot = member->GetListSlot(BET_LIST_MEMBER_FLANGES);
    auto* flanges = slot && *slot ? DynamicDowncast<CKFlensKBRec>((*slot)->GetRecord(0)) : nullptr;
    return flanges && flanges->ComputeStabilityLengths() && flanges->ComputeEffectiveWidths();
  });
}

int CBetBjelkeTvxRec::CalcMinimumReinforcement() {
  CTvxRecord* material = GetConcreteMaterial();
  // Unlike the member steps, this goes on after a failure, so the remaining geometries still get
  // their minimum values although the answer is 0.
  int ok = 1;
  for (CBetTGTvxRec* geometry : TvxRecordsOf<CBetTGTvxRec>(GetGeometries()))
    if (!geometry->ComputeMinimumReinforcement(material)) ok = 0;
  return ok;
}

// Results are stored member by member, directly after that member's design succeeded. The mode is
// passed through unchanged: 0 for the full design, -2 when only generating.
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
  // The placed bit goes straight into the document's state here, and is not part of the bits that
  // RunCalculation returns for this step.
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
  // Without a generator the mode is 2, which MakesProposal answers with false, so no entered bars
  // are removed.
  return generator ? generator->GetProposalMode() : 2;
}

bool CBetBjelkeTvxRec::MakesProposal() {
  // "Forslag ut fra min.arm." is the automatic proposal: the design starts
  // from the minimum reinforcement and adds only what the section forces need.
  const int mode = GetProposalMode();
  return mode == 0 || mode == 1;
}

int CBetBjelkeTvxRec::GenerateReinforcement() {
  auto* generator = DynamicDowncast<CKGenArmKBRec>(GetGeneralReinforcement());
  return generator && generator->GenerateBars() ? 1 : 0;
}

int CBetBjelkeTvxRec::CalcEndAnchorage() {
  auto* generator = DynamicDowncast<CKGenArmKBRec>(GetGeneralReinforcement());
  return generator && generator->GenerateEndAnchorage() ? 1 : 0;
}

int CBetBjelkeTvxRec::CheckCapacity(int a, int b) {
  return ForEachMember(GetMembers(), GetConcreteMaterial(), true, [&](CStavTvxElem* member) {
    auto* concrete = DynamicDowncast<CBetStavTvxElem>(member);
    return concrete && concrete->CheckSectionsUltimate(a, b);
  });
}

int CBetBjelkeTvxRec::CheckCracks(int a, int b) {
  // Reset before the members are checked, so that one warning covers the whole beam however many
  // problems are counted. The return value tells whether the steps ran, not whether problems were
  // found.
  m_requirementCount = 0;
  const int ok = ForEachMember(GetMembers(), GetConcreteMaterial(), true, [&](CStavTvxElem* member) {
    auto* concrete = DynamicDowncast<CBetStavTvxElem>(member);
    CStatikkBetStavKB* statics = StaticsOf(member);
    return concrete && statics && concrete->CheckSectionsServiceability(a, b) && statics->StoreCrackResults();
  });
  if (m_requirementCount > 0) ReportCalcError(IDS_RCG_CRACK_PROBLEMS, kWarning);
  return ok;
}

int CBetBjelkeTvxRec::CalcDeflections() {
  // Same counting as in CheckCracks, around the base class's deflection calculation.
  m_requirementCount = 0;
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
  // The amounts below are added up, so without clearing, a second run would double them.
  quantities->Clear();
  for (CKLArmSKBListe* bars : {m_pBottomBars, m_pTopBars})
    for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(bars)) quantities->AddTo(bar->GetWeight(modelKind), 3);
  if (modelKind != 2)
    for (CKLArmBKBRec* stirrup : TvxRecordsOf<CKLArmBKBRec>(m_pStirrups)) quantities->AddTo(stirrup->GetWeight(), 4);
  for (CStavTvxElem* member : GetMembers()) {
    // The geometry at the member's start stands for its whole length; a member without one adds no
    // volume.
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

// Part 0 is the check before a run: it may empty or sort the lists, and it reports its own error.
// The other parts test single inputs and answer without a message from here.
int CBetBjelkeTvxRec::CheckReinforcementInput(bool needBars, bool generating, int part, int mode) {
  const bool beam = GetModelType() == BEAM_MODEL_CONCRETE_BEAM;
  const auto empty = [](CTvxRecordList* list) { return !list || list->GetCount() == 0; };
  int code = 0;
  if (part == 0) {
    if (generating) {
      auto* generator = DynamicDowncast<CKGenArmKBRec>(GetGeneralReinforcement());
      // CheckProposal answers with a message id, 0 for no objection; a missing generator also
      // counts as none.
      code = generator ? generator->CheckProposal() : 0;
      // The entered bars go only when the generation will replace them.
      if (code == 0 && MakesProposal()) {
        for (CTvxRecordList* list :
             {static_cast<CTvxRecordList*>(m_pBottomBars), static_cast<CTvxRecordList*>(m_pTopBars),
              static_cast<CTvxRecordList*>(m_pFlangeBars), static_cast<CTvxRecordList*>(m_pStirrups)})
          if (list) {
            // The copy has to be taken before RemoveAll. Outside a run no backup is set, and the
            // bars are then removed without one.
            if (m_pInputBackup) m_pInputBackup->Save(list);
            list->RemoveAll(0, nullptr);
          }
      }
    } else if (needBars) {
      if (empty(m_pBottomBars) || empty(m_pTopBars)) code = IDS_RCG_NO_BARS;
      if (m_pBottomBars && !empty(m_pBottomBars)) m_pBottomBars->SortByStart();
      if (m_pTopBars && !empty(m_pTopBars)) m_pTopBars->SortByStart();
      // Just one message is shown, and a stirrup problem replaces a bar problem: with all lists of
      // a beam empty, the user is told about the stirrups.
      if (beam) {
        if (empty(m_pStirrups))
          code = IDS_RCG_NO_STIRRUPS;
        else if (!m_pStirrups->CheckCoverage())
          code = IDS_RCG_PLACING_FAILED;
      }
    }
    if (code) ReportCalcError(static_cast<UINT>(code), kError);
  } else if (part == 2 || part == 65) {
    // Part 2 needs both faces; part 65 needs one, the bottom with mode 1 and the top with mode 0.
    if ((part == 2 || mode == 1) && empty(m_pBottomBars)) code = IDS_RCG_NO_BARS;
    if ((part == 2 || mode == 0) && empty(m_pTopBars)) code = IDS_RCG_NO_BARS;
  } else if (part == 68) {
    if (beam && empty(m_pStirrups)) code = IDS_RCG_NO_STIRRUPS;
  } else if (part == 62) {
    auto* generator = DynamicDowncast<CKGenArmKBRec>(GetGeneralReinforcement());
    code = generator ? generator->CheckProposal() : 0;
  }
  // Validate runs even when a code is already set, and both must pass for the answer 1.
  const int valid = Validate(part, mode);
  return valid && code == 0 ? 1 : 0;
}
