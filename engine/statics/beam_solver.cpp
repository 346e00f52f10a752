#include "engine/statics/beam_solver.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "engine/statics/beam_results.h"
#include "engine/statics/beam_loads.h"
#include "engine/statics/beam_statics_math.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/combinations.h"
#include "engine/statics/section_results.h"
#include "engine/statics/support_results.h"
#include "framework/records/document.h"
#include "framework/records/run_undo.h"
#include "platform/core/archive.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_SERIAL(CTvxKStivhetRec, CTvxStivhetRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKSnittDelKBRec, CKSnittDelRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStatikkStavKB, CStatikkStav, VERSIONABLE_SCHEMA | 510)

namespace {

float SecondMomentAt(CStavTvxElem* member) {
  CTGeomTvxRec* geometry = member->FindSegmentAt(0.0f, true);
  return geometry ? geometry->GetFloat(4) : 0.0f;
}

float ModulusOf(CStavTvxElem* member) {
  CTvxRecord* material = member->GetPtr(CStavTvxElem::colMaterial);
  return material ? material->GetFloat(CGenMatTvxRec::colModulus) : 0.0f;
}

std::vector<CKombTvxRec*> SlsCombinations(CTvxRecord* anyRecord) {
  std::vector<CKombTvxRec*> out;
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(TekGetRootList(anyRecord, TEK_LIST_COMBINATIONS)))
    if (TekIsServiceabilityType(combination->GetType())) out.push_back(combination);
  return out;
}

CTverrForskyKBRec* DisplacementOf(CTvxTverrElem* section, CKombTvxRec* combination) {
  return DynamicDowncast<CTverrForskyKBRec>(TekFindByOwner(section->GetList(TEK_LIST_SLS_DISPLACEMENTS), combination));
}

CTverrForskyExtKBRec* EnvelopeOf(CTvxTverrElem* section) {
  CTvxRecordList* list = section->GetList(TEK_LIST_SECTION_DISPLACEMENT);
  return list ? DynamicDowncast<CTverrForskyExtKBRec>(list->GetRecord(0)) : nullptr;
}

// The kind whose curvature sits in the other place on a cantilever.
// The other extreme of a kind: 1 and 3, and the short-term 4 and 6 of the
// concrete records.
int ExchangedKind(int kind) {
  switch (kind) {
    case 1: return 3;
    case 3: return 1;
    case 4: return 6;
    case 6: return 4;
    default: return kind;
  }
}

// The records a statics run found for each span's deflections, handed to
// the deflection step of the same calculation so that it need not look
// them up again. Only a calculation that runs both steps one after the
// other, with nothing in between, hands them over.
struct DeflectionHandover {
  CStatBjelkTvxRec* run = nullptr;
  bool ready = false;
  std::vector<CStavTvxElem*> members;
  std::vector<CStatikkStavKB::DeflectionRecords> records;
  // Per member, its kept sections whose displacement records the statics run
  // left as they were (null where there are none): the deflection step resets
  // each member's just before it writes them, while they are at hand, and
  // the calculation resets whatever is left when it ends.
  std::vector<const CStavTvxElem::KeptSections*> unreset;
  void ResetDisplacements(size_t m) {
    if (const CStavTvxElem::KeptSections* kept = Take(m)) CStavTvxElem::ResetKeptDisplacements(*kept);
  }
  // Member m's kept sections left unreset (null where none are), from now
  // on the caller's to reset.
  const CStavTvxElem::KeptSections* Take(size_t m) {
    if (m >= unreset.size()) return nullptr;
    return std::exchange(unreset[m], nullptr);
  }
  void ResetAllDisplacements() {
    for (size_t m = 0; m < unreset.size(); ++m) ResetDisplacements(m);
    unreset.clear();
  }
};
DeflectionHandover* g_handover = nullptr;

// How many sections ahead a walk over the beam's records asks for them.
constexpr size_t kAhead = 3;

// Both ends of a record of the beam's own class `Own` (its class and first
// columns; its own columns) asked into the cache. A record of another class
// is asked for as far as the beam's would reach.
template <class Own>
void PrefetchRecord(const void* record) {
  if (!record) return;
  __builtin_prefetch(record);
  __builtin_prefetch(static_cast<const char*>(record) + sizeof(Own) - 1);
}

// A walk over the members, at member m, asks for member m + 3's record,
// m + 2's list entries and m + 1's lists: each stage reads what the one
// before brought in, so that the member's own lookups find their lists in
// the cache instead of waiting on three reads from far memory in a row.
void PrefetchMembersAhead(const std::vector<CStavTvxElem*>& members, size_t m) {
  if (m + 3 < members.size())
    for (size_t line = 0; line < sizeof(CStavTvxElem); line += 64)
      __builtin_prefetch(reinterpret_cast<const char*>(members[m + 3]) + line);
  if (m + 2 < members.size()) members[m + 2]->PrefetchListEntries();
  if (m + 1 < members.size()) members[m + 1]->PrefetchLists();
}

// A section's place and shown flag, which the walks over the sections read.
void PrefetchSection(const CTvxTverrElem* section) {
  if (section) __builtin_prefetch(&section->m_x);
}

// The initial values of the displacement records' columns (1 to 9) and of
// the envelopes' (1 and 2), as a new record takes them, read once for a
// deflection step.
class InitialDisplacements {
 public:
  // The span's displacement records and envelopes, of the beam's own
  // classes, as new ones; false (and nothing reset) where the span has none
  // to read the values from.
  bool Reset(const CStatikkStavKB::DeflectionRecords& r) {
    if (!m_ready) {
      if (r.displacements.empty() || r.envelopes.empty()) return false;
      for (int column = 1; column <= 9; ++column)
        m_values[column - 1] = r.displacements.front()->GetRecordInfo()->GetFloatInitialValue(column);
      for (int column = 1; column <= 2; ++column)
        m_envelope[column - 1] = r.envelopes.front()->GetRecordInfo()->GetFloatInitialValue(column);
      m_ready = true;
    }
    for (CTverrForskyKBRec* record : r.displacements) {
      record->m_max = m_values[0];
      record->m_min = m_values[1];
      record->m_curvature1 = m_values[2];
      record->m_slope1 = m_values[3];
      record->m_curvature2 = m_values[4];
      record->m_slope2 = m_values[5];
      record->m_deflection2 = m_values[6];
      record->m_curvature3 = m_values[7];
      record->m_slope3 = m_values[8];
    }
    for (CTverrForskyExtKBRec* envelope : r.envelopes) {
      envelope->m_max = m_envelope[0];
      envelope->m_min = m_envelope[1];
    }
    return true;
  }

 private:
  bool m_ready = false;
  float m_values[9] = {};
  float m_envelope[2] = {};
};

class HandoverScope {
 public:
  explicit HandoverScope(DeflectionHandover* handover) : m_previous(g_handover) { g_handover = handover; }
  ~HandoverScope() { g_handover = m_previous; }
  HandoverScope(const HandoverScope&) = delete;
  HandoverScope& operator=(const HandoverScope&) = delete;

 private:
  DeflectionHandover* m_previous;
};

}  // namespace

CTvxRecord* BeamCreateResultRecord(int listId) {
  switch (listId) {
    case TEK_LIST_SECTION_DIVISION: return new CKSnittDelKBRec;
    case TEK_LIST_SPAN_FORCES: return new CFeltKreftKBRec;
    case TEK_LIST_STIFFNESS: return new CTvxKStivhetRec;
    case TEK_LIST_SPAN_DEFLECTIONS: return new CForskyFeltKBRec;
    case TEK_LIST_STATICS_OBJECT: return new CStatikkStavKB;
    default: return nullptr;
  }
}

CTvxRecord* BeamCreateSectionResultRecord(int listId) {
  switch (listId) {
    case TEK_LIST_COMBINATION_SECTION_FORCES: return new CTKombKBSnittRec;
    case TEK_LIST_SECTION_EXTREMES: return new CTExtrKBSnittRec;
    case TEK_LIST_SLS_DISPLACEMENTS: return new CTverrForskyKBRec;
    case TEK_LIST_SECTION_DISPLACEMENT: return new CTverrForskyExtKBRec;
    default: return nullptr;
  }
}

CTvxRecord* CKnuteOpplKBElem::CreateOwnRecord(int listId) {
  switch (listId) {
    case TEK_LIST_CASE_REACTIONS: return new COpplLKreftKBRec;
    case TEK_LIST_COMBINATION_REACTIONS: return new COpplKKreftKBRec;
    case TEK_LIST_REACTION_EXTREMES: return new COpplExtKreftKBRec;
    case TEK_LIST_CASE_NODE_RESULTS: return new CKnutLForskyKBRec;
    case TEK_LIST_COMBINATION_NODE_RESULTS: return new CKnutKForskyKBRec;
    case TEK_LIST_NODE_EXTREMES: return new CKnutExtForskyKBRec;
    default: return CKnuteOpplElem::CreateOwnRecord(listId);
  }
}

// ---------------------------------------------------------------------------
// The run record's statics operations

int CStaBjeBerRec::RunCalculation() {
  auto* run = DynamicDowncast<CStatBjelkTvxRec>(TekGetRunRecord(this));
  return run ? CBeamStatics(run).RunCalculation(this) : 0;
}

int CStatBjelkTvxRec::Validate(int part, int index) { return CBeamStatics(this).Validate(part, index); }
int CStatBjelkTvxRec::CalcStatics() { return CBeamStatics(this).CalcStatics(); }
BeamRunMemory& CStatBjelkTvxRec::GetRunMemory() {
  if (!m_runMemory) m_runMemory = std::make_unique<BeamRunMemory>();
  return *m_runMemory;
}
BeamRunIndex& CStatBjelkTvxRec::GetRunIndex() {
  if (!m_runIndex) m_runIndex = std::make_unique<BeamRunIndex>();
  return *m_runIndex;
}
int CStatBjelkTvxRec::CalcDeflections() { return CBeamStatics(this).CalcDeflections(); }
int CStatBjelkTvxRec::CollectExtremes() { return CBeamStatics(this).CollectExtremes(); }
void CStatBjelkTvxRec::ReportMatrixError(int code) {
  ReportCalcError(code == 1 ? IDS_SOLVER_PIVOT_ZERO : IDS_SOLVER_NEARLY_SINGULAR, MB_OK | MB_ICONERROR);
}
bool CStatBjelkTvxRec::HasUlsCombination() { return CBeamStatics(this).HasUlsCombination(); }
bool CStatBjelkTvxRec::HasSlsCombination() { return CBeamStatics(this).HasSlsCombination(); }

// ---------------------------------------------------------------------------
// CTvxKStivhetRec

CTvxKStivhetRec::CTvxKStivhetRec() : m_flexibility(2, 2), m_stiffness(2, 2) {}

void CTvxKStivhetRec::Serialize(CArchive& ar) {
  CTvxStivhetRec::Serialize(ar);
  m_flexibility.Serialize(ar);
  m_stiffness.Serialize(ar);
}

int CTvxKStivhetRec::SetFromSection(float length, float secondMoment, float modulus) {
  const float f11 = length / (3.0f * modulus * secondMoment);
  const float f12 = -f11 / 2.0f;
  m_flexibility.SetSize(2, 2);
  m_flexibility.Element(0, 0) = m_flexibility.Element(1, 1) = f11;
  m_flexibility.Element(0, 1) = m_flexibility.Element(1, 0) = f12;
  m_stiffness.SetSize(2, 2);
  m_nInversionCode = m_flexibility.InvertTridiagonal(m_stiffness);
  return m_nInversionCode == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// CKSnittDelKBRec

void CKSnittDelKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CKSnittDelRec::DescribeColumns(dx);
  AddIntCol(dx, &m_mode, colMode, {.flags = TVX_CF_DEFAULT});
}

void CKSnittDelKBRec::ApplyToSections(CStavTvxElem* member) {
  if (!member) return;
  std::vector<CTvxTverrElem*> sections = TvxRecordsOf<CTvxTverrElem>(member->GetSections());
  const int count = static_cast<int>(sections.size());
  for (int i = 0; i < count; ++i) sections[i]->StoreBool(IsShownAt(i, count) ? 1 : 0, CTvxTverrElem::colShown);
}

bool CKSnittDelKBRec::IsShownAt(int i, int count) {
  if (m_mode == 1) return i % 2 == 0;
  if (m_mode == 2) return !(i % 2 != 0 && i > 3 && i <= count - 5);
  return true;
}

bool CKSnittDelKBRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (column == colMode && (code & TVX_SET_VALIDATE_AFTER) && !(code & TVX_SET_RESTORING)) {
    auto* member = DynamicDowncast<CStavTvxElem>(GetOwnerRecord());
    ApplyToSections(member);
    // The spans after this one follow.
    bool after = false;
    for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(TekGetRootList(this, TEK_LIST_MEMBERS))) {
      if (span == member) {
        after = true;
        continue;
      }
      if (!after) continue;
      CTvxRecordList* division = span->GetList(TEK_LIST_SECTION_DIVISION);
      if (auto* theirs = division ? DynamicDowncast<CKSnittDelKBRec>(division->GetRecord(0)) : nullptr) {
        theirs->StoreInt(m_mode, colMode);
        theirs->ApplyToSections(span);
      }
    }
  }
  return CKSnittDelRec::OnFieldChanged(value, code, sender, column);
}

// ---------------------------------------------------------------------------
// CStatikkStavKB

void CStatikkStavKB::DescribeColumns(CTvxDataExchange& dx) {
  CStatikkStav::DescribeColumns(dx);
  AddFloatCol(dx, &m_value, colValue,
              {.flags = TVX_CF_DEFAULT | TVX_CF_USER_MIN | TVX_CF_USER_MAX,
               .format = "%.0f",
               .userMin = -10000,
               .userMax = 10000});
}

CTvxKStivhetRec* CStatikkStavKB::GetStiffnessRecord() {
  CStavTvxElem* member = GetMember();
  CTvxRecordList* list = member ? member->GetList(TEK_LIST_STIFFNESS) : nullptr;
  if (!list) return nullptr;
  if (list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
  return DynamicDowncast<CTvxKStivhetRec>(list->GetRecord(0));
}

int CStatikkStavKB::CalcStiffness() {
  CStavTvxElem* member = GetMember();
  CTvxKStivhetRec* stiffness = GetStiffnessRecord();
  if (!member || !stiffness) return 0;
  return stiffness->SetFromSection(member->GetLength(), SecondMomentAt(member), ModulusOf(member));
}

int CStatikkStavKB::CheckInput() {
  CStavTvxElem* member = GetMember();
  if (!member) return 0;
  if (!member->GetStartNode() || !member->GetEndNode()) return IDS_SOLVER_MEMBER_WITHOUT_NODE;
  // A modulus, second moment or length that is not a positive number (a file
  // may carry one) would make the stiffness and every result meaningless.
  CTvxRecord* material = member->GetPtr(CStavTvxElem::colMaterial);
  if (!material || !BeamIsPositiveValue(material, CGenMatTvxRec::colModulus)) return IDS_SOLVER_MEMBER_WITHOUT_MATERIAL;
  CTGeomTvxRec* geometry = member->FindSegmentAt(0.0f, true);
  if (!geometry || !BeamIsPositiveValue(geometry, CTGeomKBRec::colSecondMoment))
    return IDS_SOLVER_MEMBER_WITHOUT_SECTION;
  // Its supports stand on one another.
  if (!BeamIsPositiveValue(member, CStavTvxElem::colLength)) return IDS_SOLVER_SUPPORTS_OVERLAP;
  return 0;
}

void CStatikkStavKB::DeflectionRecords::FindMemberObjects(CStavTvxElem* member) {
  statics = DynamicDowncast<CStatikkStavKB>(member->GetStatikkObject());
  spanDeflections = member->GetList(TEK_LIST_SPAN_DEFLECTIONS);
}

void CStatikkStavKB::GatherDeflectionRecords(CStavTvxElem* member, const std::vector<CKombTvxRec*>& combinations,
                                             DeflectionRecords& out) {
  out.sections = TvxRecordsOf<CTvxTverrElem>(member->GetSections());
  out.combinations = combinations;
  const size_t n = out.sections.size();
  const size_t count = combinations.size();
  out.displacements.assign(n * count, nullptr);
  out.forces.assign(n * count, nullptr);
  out.envelopes.assign(n, nullptr);
  out.FindMemberObjects(member);
  out.ownClassKept = false;
  out.momentsHeld.clear();
  out.moments = nullptr;
  // Each section's lists walked once for all the combinations.
  std::vector<CTvxRecord*> found(count);
  for (size_t s = 0; s < n; ++s) {
    CTvxTverrElem* section = out.sections[s];
    TekFindEachByOwner(section->GetList(TEK_LIST_SLS_DISPLACEMENTS), combinations.data(), count, found.data());
    for (size_t c = 0; c < count; ++c) out.displacements[c * n + s] = DynamicDowncast<CTverrForskyKBRec>(found[c]);
    TekFindEachByOwner(section->GetList(TEK_LIST_COMBINATION_SECTION_FORCES), combinations.data(), count, found.data());
    for (size_t c = 0; c < count; ++c) out.forces[c * n + s] = DynamicDowncast<CTKombSnittRec>(found[c]);
    out.envelopes[s] = EnvelopeOf(section);
  }
}

int CStatikkStavKB::CalcDeflectionCurve() {
  CStavTvxElem* member = GetMember();
  if (!member) return 0;
  DeflectionRecords records;
  GatherDeflectionRecords(member, SlsCombinations(member), records);
  return CalcDeflectionCurve(records);
}

int CStatikkStavKB::CalcDeflectionCurve(const DeflectionRecords& r) {
  CStavTvxElem* member = GetMember();
  if (!member) return 0;
  const float modulus = ModulusOf(member);
  const double length = member->GetLength();
  const size_t n = r.sections.size();
  if (n == 0) return 1;
  std::vector<double> x;
  for (CTvxTverrElem* section : r.sections) x.push_back(section->GetX());
  std::vector<float> curvatures(n), deflections;
  const int support = member->GetSupportCode();
  const bool cantilever = support % 256 == 0 || support / 256 == 0;
  // A section's stiffness EI, read once for all its records of the beam's
  // own class (0 where it has none); the records of other classes work out
  // their curvatures themselves.
  std::vector<float> stiffness(n, -1.0f);
  for (size_t c = 0; c < r.combinations.size(); ++c) {
    const bool held = r.MomentsHeld(c);
    for (size_t s = 0; s < n; ++s) {
      CTverrForskyKBRec* record = r.Displacement(c, s);
      if (!record) return 0;
      record->Reset();
      auto* forces = held ? nullptr : DynamicDowncast<CTKombKBSnittRec>(r.forces[c * n + s]);
      if ((held || forces) && record->GetRuntimeClass() == RUNTIME_CLASS(CTverrForskyKBRec)) {
        // Below 0 where not yet read (a stiffness read is above 0, or the curve ends here).
        if (stiffness[s] < 0.0f) {
          CTGeomTvxRec* geometry = r.sections[s]->GetGeometry();
          stiffness[s] = geometry ? modulus * geometry->GetFloat(4) : 0.0f;
        }
        if (!(stiffness[s] > 0.0f)) return 0;
        if (held)
          record->SetCurvatures(&r.moments[c * r.momentStride + s * 3], stiffness[s], cantilever);
        else
          record->SetCurvatures(*forces, stiffness[s], cantilever);
        continue;
      }
      int code = 0;
      record->ComputeCurvaturesFrom(r.sections[s], r.forces[c * n + s], cantilever, modulus, code);
      if (code > 0 && code < 20040) return 0;
    }
    for (int kind = 1; kind <= GetIterationCount(); ++kind) {
      for (size_t s = 0; s < n; ++s) curvatures[s] = r.Displacement(c, s)->GetValue(256 + kind);
      double a = 0, b = 0;
      BeamConjugateDeflections(length, x, curvatures, deflections, a, b);
      // Each record's deflection of the kind is still the zero of its reset.
      for (size_t s = 0; s < n; ++s) r.Displacement(c, s)->AddValue(deflections[s], kind);
      r.Displacement(c, 0)->AddValue(static_cast<float>(a), -kind);
      r.Displacement(c, n - 1)->AddValue(static_cast<float>(b), -kind);
    }
  }
  return 1;
}

void CStatikkStavKB::SetDeflectionEndCondition(CStavTvxElem* member, bool firstEnd) {
  if (!member) return;
  const int code = member->GetSupportCode();
  if (firstEnd ? BeamStartSupported(code) : BeamEndSupported(code)) return;
  CTekKjoringRec* run = TekGetRunRecord(member);
  std::vector<CStavTvxElem*> members = TvxRecordsOf<CStavTvxElem>(TekGetRootList(member, TEK_LIST_MEMBERS));
  CStavTvxElem* adjacent = nullptr;
  if (firstEnd) {
    adjacent = run ? run->GetNextMember(member) : nullptr;
  } else {
    auto it = std::find(members.begin(), members.end(), member);
    if (it != members.end() && it != members.begin()) adjacent = *(it - 1);
  }
  std::vector<CTvxTverrElem*> own = TvxRecordsOf<CTvxTverrElem>(member->GetSections());
  if (own.empty()) return;
  std::vector<CTvxTverrElem*> theirs =
      adjacent ? TvxRecordsOf<CTvxTverrElem>(adjacent->GetSections()) : std::vector<CTvxTverrElem*>{};
  const double length = member->GetLength();
  for (CKombTvxRec* combination : SlsCombinations(member)) {
    CTvxTverrElem* ownSupport = firstEnd ? own.back() : own.front();
    CTverrForskyKBRec* ownRecord = DisplacementOf(ownSupport, combination);
    CTverrForskyKBRec* theirRecord = nullptr;
    if (!theirs.empty()) theirRecord = DisplacementOf(firstEnd ? theirs.front() : theirs.back(), combination);
    if (!ownRecord) continue;
    for (int kind = 1; kind <= GetIterationCount(); ++kind) {
      const double s = theirRecord ? -theirRecord->GetValue(-ExchangedKind(kind)) : 0.0;
      const double t = ownRecord->GetValue(-kind);
      for (CTvxTverrElem* section : own)
        if (CTverrForskyKBRec* record = DisplacementOf(section, combination)) {
          const double x = section->GetX();
          record->AddValue(static_cast<float>((s - t) * (firstEnd ? length - x : x)), kind);
        }
    }
  }
}

int CStatikkStavKB::CollectDeflections() {
  CStavTvxElem* member = GetMember();
  if (!member) return 0;
  DeflectionRecords records;
  GatherDeflectionRecords(member, SlsCombinations(member), records);
  return CollectDeflections(records);
}

int CStatikkStavKB::CollectDeflections(const DeflectionRecords& r) {
  CStavTvxElem* member = GetMember();
  CTvxRecordList* spanList = r.spanDeflections && r.spanDeflections->GetOwnerRecord() == member ? r.spanDeflections
                             : member ? member->GetList(TEK_LIST_SPAN_DEFLECTIONS)
                                      : nullptr;
  if (!member || !spanList) return 0;
  // The envelope, then one record per combination. A list that holds them
  // already keeps them (each is reset below), so that a calculation again
  // changes no list.
  std::vector<CForskyFeltKBRec*> kept;
  for (CTvxRecord* record : spanList->Records())
    if (auto* typed = DynamicDowncast<CForskyFeltKBRec>(record)) kept.push_back(typed);
  if (kept.size() != r.combinations.size() + 1 || kept.size() != static_cast<size_t>(spanList->GetCount()) ||
      kept.front()->GetPtr(0) != nullptr) {
    kept.clear();
    spanList->RemoveAll(0, nullptr);
  }
  auto next = [&](size_t i) -> CForskyFeltKBRec* {
    if (i < kept.size()) return kept[i];
    TvxPosition at = spanList->Append(nullptr, 0, nullptr);
    return at ? DynamicDowncast<CForskyFeltKBRec>(CTvxRecordList::GetAt(at)) : nullptr;
  };
  CForskyFeltKBRec* envelope = next(0);
  if (!envelope) return 0;
  envelope->Reset();
  for (CTverrForskyExtKBRec* sectionEnvelope : r.envelopes)
    if (sectionEnvelope) sectionEnvelope->Reset();
  for (size_t c = 0; c < r.combinations.size(); ++c) {
    CForskyFeltKBRec* span = next(c + 1);
    if (!span) return 0;
    // A kept record lets events through as the store into a new one does.
    if (span->GetPtr(0) != r.combinations[c])
      span->StorePtr(r.combinations[c], 0);
    else
      TvxKeepProgressAlive();
    span->Reset();
    for (size_t s = 0; s < r.sections.size(); ++s) {
      CTverrForskyKBRec* record = r.Displacement(c, s);
      if (!record) continue;
      span->Fold(record);
      envelope->Fold(record);
      if (r.envelopes[s]) r.envelopes[s]->Fold(record);
    }
  }
  return 1;
}

float CStatikkStavKB::GetStartX(int flags) {
  CStavTvxElem* member = GetMember();
  CKnuteTvxElem* node = member ? member->GetStartNode() : nullptr;
  if (!node) return 0.0f;
  float x = 0.0f;
  const float width = node->GetColInfo(CKnuteOpplKBElem::colWidth) ? node->GetFloat(CKnuteOpplKBElem::colWidth) : 0.0f;
  if (flags & 8)
    x += node->GetColInfo(CKnuteOpplKBElem::colEccentricity) ? node->GetFloat(CKnuteOpplKBElem::colEccentricity) : 0.0f;
  else if (flags & 0x10)
    x -= width / 2;
  else if (flags & 0x20)
    x += width / 2;
  if (flags & 2) x += node->GetFloat(CKnuteTvxElem::colX);
  return x;
}

float CStatikkStavKB::GetEndX(int flags) {
  CStavTvxElem* member = GetMember();
  CKnuteTvxElem* node = member ? member->GetEndNode() : nullptr;
  CKnuteTvxElem* start = member ? member->GetStartNode() : nullptr;
  if (!node) return 0.0f;
  float x = 0.0f;
  const float width = node->GetColInfo(CKnuteOpplKBElem::colWidth) ? node->GetFloat(CKnuteOpplKBElem::colWidth) : 0.0f;
  if (flags & 8)
    x += node->GetColInfo(CKnuteOpplKBElem::colEccentricity) ? node->GetFloat(CKnuteOpplKBElem::colEccentricity) : 0.0f;
  else if (flags & 0x10)
    x += width / 2;
  else if (flags & 0x20)
    x -= width / 2;
  if (flags & 2)
    x += node->GetFloat(CKnuteTvxElem::colX);
  else
    x += node->GetFloat(CKnuteTvxElem::colX) - (start ? start->GetFloat(CKnuteTvxElem::colX) : 0.0f);
  return x;
}

// ---------------------------------------------------------------------------
// CBeamStatics

std::vector<CStavTvxElem*> CBeamStatics::Members() { return TvxRecordsOf<CStavTvxElem>(m_pRun->GetSpans()); }
std::vector<CKnuteTvxElem*> CBeamStatics::Nodes() { return TvxRecordsOf<CKnuteTvxElem>(m_pRun->GetNodes()); }

bool CBeamStatics::HasUlsCombination() {
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(m_pRun->GetCombinations()))
    if (combination->GetType() == TEK_COMB_ULS) return true;
  return false;
}

bool CBeamStatics::HasSlsCombination() {
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(m_pRun->GetCombinations()))
    if (TekIsServiceabilityType(combination->GetType())) return true;
  return false;
}

void CBeamStatics::ReportMatrixError(int code) { m_pRun->ReportMatrixError(code); }

int CBeamStatics::RunCalculation(CStaBjeBerRec* request) {
  if (!request) return 0;
  const bool hasUls = HasUlsCombination();
  const bool hasSls = HasSlsCombination();
  CTvxDocument* document = m_pRun->GetDocument();
  const int state = document ? document->GetCalcState() : 0;
  if (!m_pRun->Validate(BEAM_VALIDATE_SHOW, -1)) return 0;
  TvxForgetUndoForRun(document);
  int bits = 0;
  DeflectionHandover handover;
  handover.run = m_pRun;
  HandoverScope scope(&handover);
  // The lists the records are handed over in take the last calculation's
  // storage and leave theirs to the next.
  std::vector<CStatikkStavKB::DeflectionRecords>& storage = m_pRun->GetRunIndex().deflectionStorage;
  handover.records.swap(storage);
  struct KeepStorage {
    std::vector<CStatikkStavKB::DeflectionRecords>& from;
    std::vector<CStatikkStavKB::DeflectionRecords>& to;
    ~KeepStorage() { from.swap(to); }
  } keep{handover.records, storage};
  // However the calculation ends, no displacement record is left unreset.
  struct ResetLeft {
    DeflectionHandover& handover;
    ~ResetLeft() { handover.ResetAllDisplacements(); }
  } resetLeft{handover};
  if (request->GetInt(CStaBjeBerRec::colStatics)) {
    if (!m_pRun->CalcStatics()) return 0;
    if (!hasUls && !m_pRun->SuppressMissingUlsWarning()) {
      // While the message shows, nothing of the run's is held.
      handover.ResetAllDisplacements();
      handover.ready = false;
      handover.records.clear();
      m_pRun->ReportCalcError(IDS_SOLVER_NO_ULS, MB_OK | MB_ICONEXCLAMATION);
    }
    bits = BEAM_RESULT_STATICS;
  } else {
    bits = state & BEAM_RESULT_STATICS;
  }
  if (request->GetInt(CStaBjeBerRec::colDeflections)) {
    if (!hasSls) {
      m_pRun->ReportCalcError(IDS_SOLVER_NO_SLS, MB_OK | MB_ICONERROR);
      return bits;
    }
    if (!(bits & BEAM_RESULT_STATICS)) {
      m_pRun->ReportCalcError(IDS_SOLVER_STATICS_OUTDATED, MB_OK | MB_ICONERROR);
      return bits;
    }
    if (m_pRun->CalcDeflections()) bits |= BEAM_RESULT_DEFLECTIONS;
  } else {
    bits |= state & BEAM_RESULT_DEFLECTIONS;
  }
  return bits;
}

void CBeamStatics::ValidateGeometry() {
  std::vector<CStavTvxElem*> members = Members();
  std::vector<CKnuteTvxElem*> nodes = Nodes();
  // One fault found by two checks (a span's and the walk's) is told once.
  const size_t first = m_messages.size();
  auto add = [&](UINT id) {
    if (std::find(m_messages.begin() + static_cast<std::ptrdiff_t>(first), m_messages.end(), id) == m_messages.end())
      m_messages.push_back(id);
  };
  UINT memberFault = 0;
  for (size_t m = 0; m < members.size(); ++m) {
    PrefetchMembersAhead(members, m);
    if (int answer = members[m]->CheckInput()) {
      memberFault = static_cast<UINT>(answer);
      break;
    }
  }
  if (members.empty()) memberFault = IDS_SOLVER_NO_GEOMETRY;
  if (memberFault) add(memberFault);
  if (nodes.empty() && memberFault != IDS_SOLVER_NO_GEOMETRY) add(IDS_SOLVER_NO_GEOMETRY);
  int restraints = 0;
  double previous = -100000.0;
  double previousHalfWidth = 0.0;
  for (CKnuteTvxElem* node : nodes) {
    if (int answer = node->CheckInput()) {
      add(static_cast<UINT>(answer));
      break;
    }
    const int type = node->GetSupportType();
    restraints += type == BEAM_SUPPORT_CLAMPED ? 2 : type != BEAM_SUPPORT_CANTILEVER ? 1 : 0;
    const double x = node->GetFloat(CKnuteTvxElem::colX);
    const double width =
        node->GetColInfo(CKnuteOpplKBElem::colWidth) ? node->GetFloat(CKnuteOpplKBElem::colWidth) : 0.0;
    if (width / 2 + previousHalfWidth > x - previous) {
      add(IDS_SOLVER_SUPPORTS_OVERLAP);
      break;
    }
    previous = x;
    previousHalfWidth = width / 2;
  }
  if (restraints < 2) add(IDS_SOLVER_NOT_STABLE);
}

// The first input fault of the records (of record `only` alone when it is not
// -1), or `emptyMessage` when there are none.
template <class Rec>
void CBeamStatics::CheckEach(const std::vector<Rec*>& records, UINT emptyMessage, int only) {
  if (records.empty()) {
    m_messages.push_back(emptyMessage);
    return;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    if (only >= 0 && static_cast<int>(i) != only) continue;
    if (int answer = records[i]->CheckInput()) {
      m_messages.push_back(static_cast<UINT>(answer));
      if (answer == IDS_BEAM_VALUE_OUTSIDE_LIMITS) FindLimitsFault(records[i]);
      return;
    }
  }
}

void CBeamStatics::FindLimitsFault(CTvxRecord* loadCase) {
  auto* loads = DynamicDowncast<CLastTvxRec>(loadCase);
  if (!loads) return;
  for (CEnkLastKBRec* load : TvxRecordsOf<CEnkLastKBRec>(loads->GetLoads()))
    if (const int column = load->ColumnOutsideLimits(); column >= 0) {
      m_pLimitsRecord = load;
      m_nLimitsColumn = column;
      return;
    }
}

int CBeamStatics::Validate(int part, int index) {
  m_messages.clear();
  m_pLimitsRecord = nullptr;
  m_nLimitsColumn = -1;
  auto in = [part](std::initializer_list<int> parts) {
    return std::find(parts.begin(), parts.end(), part) != parts.end();
  };
  if (in({0, 2, 11})) {
    if (!m_pRun->GetMaterials() || m_pRun->GetMaterials()->GetCount() == 0)
      m_messages.push_back(IDS_SOLVER_NO_MATERIAL);
  }
  if (in({0, 2, 17, 20})) {
    CheckEach(TvxRecordsOf<CTGeomTvxRec>(m_pRun->GetGeometries()), IDS_SOLVER_NO_SECTION, part == 20 ? index : -1);
  }
  if (in({0, 2, 14})) ValidateGeometry();
  if (in({0, 2, 29, 32})) {
    CheckEach(TvxRecordsOf<CLastTvxRec>(m_pRun->GetLoadCases()), IDS_SOLVER_NO_LOAD_CASE, part == 32 ? index : -1);
  }
  if (in({0, 2, 35, 38})) {
    std::vector<CKombTvxRec*> combinations = TvxRecordsOf<CKombTvxRec>(m_pRun->GetCombinations());
    if (combinations.empty()) {
      m_messages.push_back(IDS_SOLVER_NO_COMBINATION);
    } else {
      for (size_t i = 0; i < combinations.size(); ++i) {
        if (part == 38 && static_cast<int>(i) != index) continue;
        if (combinations[i]->CheckInput()) {
          m_messages.push_back(IDS_SOLVER_COMBINATION_FAULT);
          break;
        }
      }
    }
  }
  if (part == BEAM_VALIDATE_SHOW)
    for (UINT id : m_messages) {
      const bool limits = id == IDS_BEAM_VALUE_OUTSIDE_LIMITS;
      m_pRun->ReportCalcError(id, MB_OK | MB_ICONERROR, limits ? m_pLimitsRecord : nullptr,
                              limits ? m_nLimitsColumn : 0);
    }
  return m_messages.empty() ? 1 : 0;
}

int CBeamStatics::CalcStatics() {
  try {
    return CalcStaticsSteps();
  } catch (...) {
    DropScratchWork();
    throw;
  }
}

void CBeamStatics::DropScratchWork() {
  // The stores below must not end in the same Cancel again.
  CWnd* const progress = TvxProgressWindow;
  TvxProgressWindow = nullptr;
  for (CLastTvxRec* loadCase : TvxRecordsOf<CLastTvxRec>(m_pRun->GetLoadCases())) {
    if (loadCase->GetCombination()) loadCase->StorePtr(nullptr, CLastTvxRec::colCombination);
    loadCase->ClearSplitPieces();
  }
  for (int id : {TEK_LIST_SCRATCH_LOAD_CASES, TEK_LIST_SCRATCH_COMBINATIONS})
    if (CTvxRecordList* scratch = m_pRun->GetModelList(id)) scratch->RemoveAll(0, nullptr);
  TvxProgressWindow = progress;
}

// What one statics run keeps between its steps: the beam as the arithmetic
// takes it, the inverse stiffness, and the load cases taken span by span with
// their superpositions by row factors.
struct CBeamStatics::RunFrame {
  explicit RunFrame(BeamRunMemory& memory) : inverse(memory.inverse), slsMoments(memory.slsMoments) {}
  std::vector<CStavTvxElem*> members;
  std::vector<CKnuteTvxElem*> nodes;
  std::vector<CLastTvxRec*> cases;
  std::vector<CKombTvxRec*> combinations;
  BeamLayout model;
  CTvxMatrise& inverse;
  // Sections of the beam in span order, as model.sections has them; the
  // sections of member m are firstSection[m] to firstSection[m + 1].
  std::vector<CTvxTverrElem*> sections;
  std::vector<size_t> firstSection;
  // Per member the records of its sections when placing kept them.
  std::vector<CStavTvxElem::KeptSections> kept;
  std::vector<char> isKept;
  // Each section's result records, found once for the run (null where a
  // section has none): of each of `combinations` [section][combination], of
  // each of `cases` [section][case], and its extremes by kind and by their
  // place in its list [section][2].
  std::vector<CTKombSnittRec*> combinationRecords;
  std::vector<CTLastSnittRec*> caseRecords;
  std::vector<CTExtrBDSnittRec*> extremesByKind;
  std::vector<CTKombSnittRec*> extremesByPlace;
  // Per combination: every section has its record, of the beam's own
  // class; per case: each section's record, where it has one, is of the
  // beam's own class. Their rows take the plain sums.
  std::vector<char> plainCombinations;
  std::vector<char> plainCases;
  // Every section has both extremes by kind, of the beam's own class.
  bool plainExtremes = false;
  // Each node's records of each of `cases` [node][case], of each of
  // `combinations` [node][combination] and of the two extremes [node][2];
  // each member's end-force record of each case [member][case]. Null where
  // an element has none.
  std::vector<CKnuteTvxElem::CaseRecords> nodeCases;
  std::vector<CKnuteTvxElem::CombinationRecords> nodeCombinations;
  std::vector<CKnuteTvxElem::CombinationRecords> nodeExtremes;
  std::vector<CTvxEndKreftRec*> endForces;
  // Each member's list of span summaries (null where it has none), its
  // first summary of each of `combinations` [member][combination] and of
  // the two extremes [member][2] (null where it has none).
  std::vector<CTvxRecordList*> summaryLists;
  std::vector<CTvxRecord*> summaries;
  std::vector<CTvxRecord*> extremeSummaries;
  // Each case taken span by span superposed with each set of factors (the
  // sums live in the run memory). Their node sums are made at once, their
  // section sums span by span where the plain combinations take them
  // (AddSectionSums), over the whole beam only where another road asks.
  std::map<BySpanKey, const BeamSpanCombination*> bySpan;
  // Per sums (by their place in the run memory): the place of their case
  // among those solved span by span and of their set of factors.
  std::vector<std::pair<size_t, size_t>> sumsSource;
  std::vector<char> sectionSumsMade;  // per case solved span by span
  // Set where the walk of the combinations' section sums also found the
  // extremes (with their answer) and the span summaries of the combinations
  // marked in `summarized` (with the answer of them all).
  bool sectionsCollected = false;
  int extremesAnswer = 1;
  int summariesAnswer = 1;
  std::vector<char> summarized;
  // The last run's index was taken over (no list changed since, the same
  // beam), and with it the deflection records it handed over, where
  // `deflectionRecordsHeld`; set where this run handed them over.
  bool indexTakenOver = false;
  bool deflectionRecordsHeld = false;
  bool deflectionRecordsHandedOver = false;
  // The serviceability combinations in list order, each one's place among
  // `combinations` (none where a combination is not calculated), and the
  // three moments of each one's section records of the beam's own class
  // [serviceability combination][section][3] where the walk of the section
  // sums wrote them all (`slsMomentsHeld`).
  std::vector<CKombTvxRec*> slsCombinations;
  std::vector<size_t> slsPlace;
  std::vector<float>& slsMoments;
  std::vector<char> slsMomentsHeld;

  CTvxRecord* Summary(size_t member, size_t combination) const {
    return summaries[member * combinations.size() + combination];
  }
  CTKombSnittRec* CombinationRecord(size_t section, size_t combination) const {
    return combinationRecords[section * combinations.size() + combination];
  }
  const CKnuteTvxElem::CaseRecords& NodeCase(size_t node, size_t k) const { return nodeCases[node * cases.size() + k]; }
  const CKnuteTvxElem::CombinationRecords& NodeCombination(size_t node, size_t c) const {
    return nodeCombinations[node * combinations.size() + c];
  }
  const CKnuteTvxElem::CombinationRecords& NodeExtreme(size_t node, int index) const {
    return nodeExtremes[node * 2 + static_cast<size_t>(index)];
  }
  size_t IndexOf(CKombTvxRec* combination) const {
    return static_cast<size_t>(std::find(combinations.begin(), combinations.end(), combination) - combinations.begin());
  }
};

namespace {

// Each element's place in a list of them, found by its address in a table
// sorted once; an element named twice takes its last place, and one not in
// the list answers -1.
template <class T>
class PlaceTable {
 public:
  explicit PlaceTable(const std::vector<T*>& elements) {
    places_.reserve(elements.size());
    for (size_t k = 0; k < elements.size(); ++k) places_.emplace_back(elements[k], static_cast<int>(k));
    std::stable_sort(places_.begin(), places_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  int operator()(const T* element) const {
    if (!element) return -1;
    auto it = std::upper_bound(places_.begin(), places_.end(), element,
                               [](const T* a, const auto& b) { return a < b.first; });
    return it == places_.begin() || std::prev(it)->first != element ? -1 : std::prev(it)->second;
  }

 private:
  std::vector<std::pair<const T*, int>> places_;
};

// The spans and nodes of the beam as the arithmetic takes them.
void GatherModel(const std::vector<CStavTvxElem*>& members, const std::vector<CKnuteTvxElem*>& nodes,
                 BeamLayout& model) {
  model.nodes.clear();
  model.spans.clear();
  const PlaceTable<CKnuteTvxElem> index(nodes);
  for (CKnuteTvxElem* node : nodes) {
    BeamNode plain;
    plain.type = node->GetSupportType();
    if (auto* support = DynamicDowncast<CKnuteOpplKBElem>(node)) {
      plain.spring = support->GetSpringStiffness();
      support->GetStiffnessShares(plain.springShare, plain.belowShare, plain.aboveShare);
    }
    model.nodes.push_back(plain);
  }
  for (CStavTvxElem* member : members) {
    BeamSpan span;
    span.supportCode = member->GetSupportCode();
    span.length = member->GetLength();
    span.startNode = index(member->GetStartNode());
    span.endNode = index(member->GetEndNode());
    auto* statics = DynamicDowncast<CStatikkStavKB>(member->GetStatikkObject());
    if (CTvxKStivhetRec* stiffness = statics ? statics->GetStiffnessRecord() : nullptr) {
      span.hasStiffness = true;
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) span.k[r][c] = stiffness->GetMatrix().Element(r, c);
    }
    model.spans.push_back(span);
  }
}

}  // namespace

// The run's steps: results reset, stiffness formed and inverted, load cases
// solved, combinations superposed, then extremes and span summaries.
int CBeamStatics::CalcStaticsSteps() {
  RunFrame frame(m_pRun->GetRunMemory());
  // A run that ends before it keeps its index (on Cancel) resets the
  // displacement records it left while the frame still holds their places.
  struct ResetIfEnded {
    DeflectionHandover* handover;
    bool kept = false;
    ~ResetIfEnded() {
      if (handover && !kept) handover->ResetAllDisplacements();
    }
  } resetIfEnded{g_handover && g_handover->run == m_pRun ? g_handover : nullptr};
  frame.members = Members();
  frame.nodes = Nodes();
  ResetResults(frame);
  int ok = FormStiffness(frame);
  ok = SolveLoadCases(frame, ok);
  SolveCombinations(frame, ok);
  const int result = CollectResults(frame) && ok;
  HandOverDeflectionRecords(frame);
  KeepIndex(frame);
  resetIfEnded.kept = true;
  return result;
}

namespace {

// A span's summary record `summary` (null where the span has none) from its
// sections' records, in section order.
int SummarizeInto(CFeltKreftKBRec* summary, CKombTvxRec* combination, int extremeIndex,
                  const std::vector<CTKombSnittRec*>& records, CTvxTverrElem* const* sections) {
  if (!summary) return combination && combination->GetType() == TEK_COMB_NOT_CALCULATED ? 1 : 0;
  summary->Reset();
  if (combination && combination->GetType() == TEK_COMB_NOT_CALCULATED) return 1;
  const int count = static_cast<int>(records.size());
  int answer = 1;
  for (int i = 0; i < count; ++i) {
    CTKombSnittRec* record = records[static_cast<size_t>(i)];
    if (!record) {
      answer = 0;
      continue;
    }
    answer = summary->AddSection(record, i, count, sections[i]->GetX(), extremeIndex) && answer;
  }
  return answer;
}

// The extreme a combination of `type` is folded into, or -1.
int ExtremeIndexOf(int type) {
  if (type == TEK_COMB_ULS || type == 8) return TEK_EXTREME_ULS;
  if (TekIsServiceabilityType(type)) return TEK_EXTREME_SLS;
  return -1;
}

std::vector<int> TypesOf(const std::vector<CKombTvxRec*>& combinations) {
  std::vector<int> types;
  types.reserve(combinations.size());
  for (CKombTvxRec* combination : combinations) types.push_back(combination->GetType());
  return types;
}

}  // namespace

void CBeamStatics::KeepIndex(RunFrame& frame) {
  BeamRunIndex& index = m_pRun->GetRunIndex();
  index.members = std::move(frame.members);
  index.nodes = std::move(frame.nodes);
  index.cases = std::move(frame.cases);
  index.types = TypesOf(frame.combinations);
  index.combinations = std::move(frame.combinations);
  index.kept = std::move(frame.kept);
  index.sections = std::move(frame.sections);
  index.firstSection = std::move(frame.firstSection);
  index.places = std::move(frame.model.sections);
  index.combinationRecords = std::move(frame.combinationRecords);
  index.caseRecords = std::move(frame.caseRecords);
  index.extremesByKind = std::move(frame.extremesByKind);
  index.extremesByPlace = std::move(frame.extremesByPlace);
  index.plainCombinations = std::move(frame.plainCombinations);
  index.plainCases = std::move(frame.plainCases);
  index.plainExtremes = frame.plainExtremes;
  index.nodeCases = std::move(frame.nodeCases);
  index.nodeCombinations = std::move(frame.nodeCombinations);
  index.nodeExtremes = std::move(frame.nodeExtremes);
  index.endForces = std::move(frame.endForces);
  index.summaryLists = std::move(frame.summaryLists);
  index.summaries = std::move(frame.summaries);
  index.extremeSummaries = std::move(frame.extremeSummaries);
  index.changes = CTvxRecordList::ProgramChanges();
  index.deflectionRecordsHeld = frame.deflectionRecordsHandedOver;
  index.valid = true;
}

void CBeamStatics::HandOverDeflectionRecords(RunFrame& frame) {
  if (!g_handover || g_handover->run != m_pRun) return;
  DeflectionHandover& handover = *g_handover;
  handover.ready = false;
  // The displacement records the run left are reset now where the
  // deflection step will not be handed the records.
  struct ResetUnlessReady {
    DeflectionHandover& handover;
    ~ResetUnlessReady() {
      if (!handover.ready) handover.ResetAllDisplacements();
    }
  } resetUnlessReady{handover};
  if (frame.members.empty()) return;
  // Unchanged lists keep every record where the last run found it: what it
  // handed over holds again, and no record is walked for it.
  if (frame.deflectionRecordsHeld && handover.records.size() == frame.members.size()) {
    handover.members = frame.members;
    HandOverMoments(frame);
    handover.ready = true;
    frame.deflectionRecordsHandedOver = true;
    return;
  }
  const std::vector<CKombTvxRec*> combinations = SlsCombinations(frame.members.front());
  std::vector<size_t> index;
  for (CKombTvxRec* combination : combinations) {
    index.push_back(frame.IndexOf(combination));
    if (index.back() == frame.combinations.size()) return;
  }
  const size_t count = combinations.size();
  handover.members = frame.members;
  handover.records.resize(frame.members.size());
  std::vector<CTvxRecord*> found(count);
  std::vector<size_t> place(count);
  for (size_t m = 0; m < frame.members.size(); ++m) {
    CStatikkStavKB::DeflectionRecords& r = handover.records[m];
    const size_t first = frame.firstSection[m];
    const size_t n = frame.firstSection[m + 1] - first;
    r.sections.assign(frame.sections.begin() + static_cast<std::ptrdiff_t>(first),
                      frame.sections.begin() + static_cast<std::ptrdiff_t>(first + n));
    r.combinations = combinations;
    r.displacements.assign(n * count, nullptr);
    r.forces.assign(n * count, nullptr);
    r.envelopes.assign(n, nullptr);
    r.FindMemberObjects(frame.members[m]);
    // Kept sections' displacement records stand where the check met them.
    const CStavTvxElem::KeptSections& kept = frame.kept[m];
    const bool useKept = frame.isKept[m] && kept.records.size() == n * kept.PerSection();
    place.assign(count, kept.PerSection());
    if (useKept)
      for (size_t c = 0; c < count; ++c)
        for (size_t i = kept.caseCount + kept.combinationCount; i < kept.PerSection(); ++i)
          if (kept.owners[i] == combinations[c]) place[c] = i;
    // Each kept displacement record is one combination's, and each section
    // holds its envelope alone (the records' classes are checked below).
    r.ownClassKept = useKept && kept.serviceabilityCount == count && kept.displacementFrom.size() == n + 1 &&
                     std::all_of(place.begin(), place.end(), [&](size_t i) { return i < kept.PerSection(); });
    if (r.ownClassKept) {
      std::vector<size_t> distinct = place;
      std::sort(distinct.begin(), distinct.end());
      r.ownClassKept = std::adjacent_find(distinct.begin(), distinct.end()) == distinct.end();
    }
    for (size_t s = 0; s < n; ++s) {
      CTvxTverrElem* section = r.sections[s];
      if (useKept) {
        for (size_t c = 0; c < count; ++c)
          found[c] = place[c] < kept.PerSection() ? kept.records[s * kept.PerSection() + place[c]] : nullptr;
      } else {
        TekFindEachByOwner(section->GetList(TEK_LIST_SLS_DISPLACEMENTS), combinations.data(), count, found.data());
      }
      for (size_t c = 0; c < count; ++c) {
        r.displacements[c * n + s] = DynamicDowncast<CTverrForskyKBRec>(found[c]);
        r.forces[c * n + s] = frame.CombinationRecord(first + s, index[c]);
      }
      // A kept section's envelope is the first of the displacement records
      // the check met.
      if (useKept && kept.displacementFrom.size() == n + 1)
        r.envelopes[s] = kept.displacementFrom[s] < kept.displacementFrom[s + 1]
                             ? DynamicDowncast<CTverrForskyExtKBRec>(kept.displacements[kept.displacementFrom[s]])
                             : nullptr;
      else
        r.envelopes[s] = EnvelopeOf(section);
      if (r.ownClassKept) {
        bool plain = kept.displacementFrom[s + 1] == kept.displacementFrom[s] + 1 && r.envelopes[s] &&
                     r.envelopes[s]->GetRuntimeClass() == RUNTIME_CLASS(CTverrForskyExtKBRec);
        for (size_t c = 0; c < count && plain; ++c)
          plain = r.displacements[c * n + s] &&
                  r.displacements[c * n + s]->GetRuntimeClass() == RUNTIME_CLASS(CTverrForskyKBRec);
        r.ownClassKept = plain;
      }
    }
  }
  HandOverMoments(frame);
  handover.ready = true;
  frame.deflectionRecordsHandedOver = true;
}

void CBeamStatics::HandOverMoments(const RunFrame& frame) {
  const size_t count = frame.slsCombinations.size();
  const size_t sectionCount = frame.sections.size();
  const bool held = frame.slsMoments.size() == count * sectionCount * 3;
  for (size_t m = 0; m < g_handover->records.size(); ++m) {
    CStatikkStavKB::DeflectionRecords& r = g_handover->records[m];
    r.momentsHeld.clear();
    r.moments = nullptr;
    const size_t first = frame.firstSection[m];
    const size_t n = frame.firstSection[m + 1] - first;
    if (!held || r.combinations != frame.slsCombinations || r.sections.size() != n) continue;
    r.momentsHeld = frame.slsMomentsHeld;
    r.moments = frame.slsMoments.data() + first * 3;
    r.momentStride = sectionCount * 3;
  }
}

void CBeamStatics::ResetResults(RunFrame& frame) {
  // What the last run found still holds while no list changed since.
  BeamRunIndex& last = m_pRun->GetRunIndex();
  const bool unchanged = last.valid && last.changes == CTvxRecordList::ProgramChanges();
  last.valid = false;
  CTvxRecordList* scratch = m_pRun->GetModelList(TEK_LIST_SCRATCH_COMBINATIONS);
  if (scratch) scratch->RemoveAll(0, nullptr);
  frame.cases = TvxRecordsOf<CLastTvxRec>(m_pRun->GetLoadCases());
  frame.combinations = TvxRecordsOf<CKombTvxRec>(m_pRun->GetCombinations());
  const bool sameBeam = unchanged && last.members == frame.members && last.nodes == frame.nodes &&
                        last.cases == frame.cases && last.combinations == frame.combinations &&
                        last.types == TypesOf(frame.combinations) && last.kept.size() == frame.members.size();
  if (sameBeam) frame.kept = std::move(last.kept);
  frame.kept.resize(frame.members.size());
  frame.isKept.assign(frame.members.size(), 0);
  // Where every member keeps its sections no list changes, and the last
  // run's index of them holds.
  const unsigned long long before = CTvxRecordList::ProgramChanges();
  const CStavTvxElem::LoadPoints points = CStavTvxElem::GatherLoadPoints(m_pRun->GetModelList(TEK_LIST_LOAD_CASES));
  // In a calculation that goes on to the deflections, the kept sections'
  // displacement records are reset where the deflection step writes them,
  // not in a walk of their own over the whole beam.
  DeflectionHandover* handover = g_handover && g_handover->run == m_pRun ? g_handover : nullptr;
  if (handover) handover->ResetAllDisplacements();
  for (size_t m = 0; m < frame.members.size(); ++m) {
    PrefetchMembersAhead(frame.members, m);
    // The same beam's next span's sections, as the last run found them, are
    // asked for while this span's are placed or kept.
    if (sameBeam && m + 2 < last.firstSection.size())
      for (size_t g = last.firstSection[m + 1]; g < last.firstSection[m + 2] && g < last.sections.size(); ++g)
        PrefetchSection(last.sections[g]);
    frame.isKept[m] = frame.members[m]->PlaceOrKeepSections(0.0f, &frame.kept[m], sameBeam, &points, handover) ? 1 : 0;
  }
  if (handover) {
    handover->unreset.assign(frame.members.size(), nullptr);
    for (size_t m = 0; m < frame.members.size(); ++m)
      if (frame.isKept[m]) handover->unreset[m] = &frame.kept[m];
  }
  BeamRunIndex* kept = sameBeam && before == CTvxRecordList::ProgramChanges() ? &last : nullptr;
  frame.indexTakenOver = kept != nullptr;
  frame.deflectionRecordsHeld = kept && last.deflectionRecordsHeld;
  last.deflectionRecordsHeld = false;
  IndexSections(frame, kept);
  IndexElements(frame, kept);
  // The cases' section records are reset where the cases are solved.
  for (CTvxEndKreftRec* record : frame.endForces)
    if (record) record->Reset();
  for (const CKnuteTvxElem::CaseRecords& records : frame.nodeCases) CKnuteTvxElem::ResetRecords(records);
  // A calculated combination is reset where its rows are added up.
  for (size_t c = 0; c < frame.combinations.size(); ++c)
    if (frame.combinations[c]->GetType() == TEK_COMB_NOT_CALCULATED) ResetCombination(frame, c);
}

void CBeamStatics::ResetCombination(RunFrame& frame, size_t c) {
  for (size_t g = 0; g < frame.sections.size(); ++g)
    if (CTKombSnittRec* record = frame.CombinationRecord(g, c)) record->Reset();
  for (size_t k = 0; k < frame.nodes.size(); ++k) CKnuteTvxElem::ResetRecords(frame.NodeCombination(k, c));
}

void CBeamStatics::IndexElements(RunFrame& frame, BeamRunIndex* last) {
  if (last) {
    frame.nodeCases = std::move(last->nodeCases);
    frame.nodeCombinations = std::move(last->nodeCombinations);
    frame.nodeExtremes = std::move(last->nodeExtremes);
    frame.endForces = std::move(last->endForces);
    frame.summaryLists = std::move(last->summaryLists);
    frame.summaries = std::move(last->summaries);
    frame.extremeSummaries = std::move(last->extremeSummaries);
    return;
  }
  const size_t caseCount = frame.cases.size();
  const size_t combinationCount = frame.combinations.size();
  frame.nodeCases.assign(frame.nodes.size() * caseCount, {});
  frame.nodeCombinations.assign(frame.nodes.size() * combinationCount, {});
  frame.nodeExtremes.assign(frame.nodes.size() * 2, {});
  for (size_t k = 0; k < frame.nodes.size(); ++k) {
    CKnuteTvxElem* node = frame.nodes[k];
    node->FindCaseRecords(frame.cases.data(), caseCount, frame.nodeCases.data() + k * caseCount);
    node->FindCombinationRecords(frame.combinations.data(), combinationCount,
                                 frame.nodeCombinations.data() + k * combinationCount);
    for (int index : {TEK_EXTREME_ULS, TEK_EXTREME_SLS})
      frame.nodeExtremes[k * 2 + static_cast<size_t>(index)] = node->FindExtremeRecords(index);
  }
  struct EndForces {
    CTvxEndKreftRec* record = nullptr;
  };
  std::vector<EndForces> found(caseCount);
  frame.endForces.assign(frame.members.size() * caseCount, nullptr);
  for (size_t m = 0; m < frame.members.size(); ++m) {
    TekFindEachInto(frame.members[m]->GetList(TEK_LIST_END_FORCES), frame.cases.data(), caseCount, found.data(),
                    &EndForces::record);
    for (size_t k = 0; k < caseCount; ++k) frame.endForces[m * caseCount + k] = found[k].record;
  }
  frame.summaryLists.assign(frame.members.size(), nullptr);
  frame.summaries.assign(frame.members.size() * combinationCount, nullptr);
  frame.extremeSummaries.assign(frame.members.size() * 2, nullptr);
  for (size_t m = 0; m < frame.members.size(); ++m) {
    CTvxRecordList* list = frame.members[m]->GetList(TEK_LIST_SPAN_FORCES);
    frame.summaryLists[m] = list;
    TekFindEachByOwner(list, frame.combinations.data(), combinationCount, &frame.summaries[m * combinationCount]);
    for (int index : {TEK_EXTREME_ULS, TEK_EXTREME_SLS})
      if (list && index < list->GetCount())
        frame.extremeSummaries[m * 2 + static_cast<size_t>(index)] = list->GetRecord(index);
  }
}

void CBeamStatics::IndexSections(RunFrame& frame, BeamRunIndex* last) {
  if (last) {
    frame.sections = std::move(last->sections);
    frame.firstSection = std::move(last->firstSection);
    frame.model.sections = std::move(last->places);
    frame.combinationRecords = std::move(last->combinationRecords);
    frame.caseRecords = std::move(last->caseRecords);
    frame.extremesByKind = std::move(last->extremesByKind);
    frame.extremesByPlace = std::move(last->extremesByPlace);
    frame.plainCombinations = std::move(last->plainCombinations);
    frame.plainCases = std::move(last->plainCases);
    frame.plainExtremes = last->plainExtremes;
    return;
  }
  frame.sections.clear();
  frame.model.sections.clear();
  frame.firstSection.assign(1, 0);
  for (size_t m = 0; m < frame.members.size(); ++m) {
    for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(frame.members[m]->GetSections())) {
      frame.model.sections.push_back({static_cast<int>(m), section->GetX()});
      frame.sections.push_back(section);
    }
    frame.firstSection.push_back(frame.sections.size());
  }
  // Each section's lists walked once: its records of the cases and the
  // combinations found by owner, its extremes by kind and by place.
  const size_t caseCount = frame.cases.size();
  const size_t combinationCount = frame.combinations.size();
  frame.combinationRecords.assign(frame.sections.size() * combinationCount, nullptr);
  frame.caseRecords.assign(frame.sections.size() * caseCount, nullptr);
  frame.extremesByKind.assign(frame.sections.size() * 2, nullptr);
  frame.extremesByPlace.assign(frame.sections.size() * 2, nullptr);
  std::vector<CTvxRecord*> found(std::max(caseCount, combinationCount));
  // Where a member's sections were kept, the place of each case's and
  // combination's record among a section's kept records.
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<size_t> casePlace(caseCount), combinationPlace(combinationCount);
  auto placeOf = [](const CStavTvxElem::KeptSections& kept, CTvxRecord* owner, size_t first, size_t count) {
    for (size_t i = first; i < first + count; ++i)
      if (kept.owners[i] == owner) return i;
    return kNone;
  };
  for (size_t m = 0; m < frame.members.size(); ++m) {
    const CStavTvxElem::KeptSections& kept = frame.kept[m];
    const bool useKept = frame.isKept[m] &&
                         kept.records.size() == (frame.firstSection[m + 1] - frame.firstSection[m]) * kept.PerSection();
    if (useKept) {
      for (size_t k = 0; k < caseCount; ++k) casePlace[k] = placeOf(kept, frame.cases[k], 0, kept.caseCount);
      for (size_t c = 0; c < combinationCount; ++c)
        combinationPlace[c] = placeOf(kept, frame.combinations[c], kept.caseCount, kept.combinationCount);
    }
    for (size_t g = frame.firstSection[m]; g < frame.firstSection[m + 1]; ++g) {
      CTvxTverrElem* section = frame.sections[g];
      if (useKept) {
        CTvxRecord* const* records = &kept.records[(g - frame.firstSection[m]) * kept.PerSection()];
        for (size_t k = 0; k < caseCount; ++k)
          frame.caseRecords[g * caseCount + k] =
              casePlace[k] == kNone ? nullptr : static_cast<CTLastSnittRec*>(records[casePlace[k]]);
        for (size_t c = 0; c < combinationCount; ++c)
          frame.combinationRecords[g * combinationCount + c] =
              combinationPlace[c] == kNone ? nullptr : static_cast<CTKombSnittRec*>(records[combinationPlace[c]]);
      } else {
        TekFindEachByOwner(section->GetList(TEK_LIST_COMBINATION_SECTION_FORCES), frame.combinations.data(),
                           combinationCount, found.data());
        for (size_t c = 0; c < combinationCount; ++c)
          frame.combinationRecords[g * combinationCount + c] = DynamicDowncast<CTKombSnittRec>(found[c]);
        TekFindEachByOwner(section->GetList(TEK_LIST_CASE_SECTION_FORCES), frame.cases.data(), caseCount, found.data());
        for (size_t k = 0; k < caseCount; ++k)
          frame.caseRecords[g * caseCount + k] = DynamicDowncast<CTLastSnittRec>(found[k]);
      }
      int place = 0;
      for (CTvxRecord* record : TvxEachOf<CTvxRecord>(section->GetList(TEK_LIST_SECTION_EXTREMES))) {
        if (place < 2)
          frame.extremesByPlace[g * 2 + static_cast<size_t>(place)] = DynamicDowncast<CTKombSnittRec>(record);
        ++place;
        // The first extreme record of each kind.
        auto* extreme = DynamicDowncast<CTExtrBDSnittRec>(record);
        const int kind = extreme ? extreme->GetKind() : -1;
        if ((kind == TEK_EXTREME_ULS || kind == TEK_EXTREME_SLS) &&
            !frame.extremesByKind[g * 2 + static_cast<size_t>(kind)])
          frame.extremesByKind[g * 2 + static_cast<size_t>(kind)] = extreme;
      }
    }
  }
  frame.plainCombinations.assign(combinationCount, 1);
  frame.plainCases.assign(caseCount, 1);
  for (size_t g = 0; g < frame.sections.size(); ++g) {
    for (size_t c = 0; c < combinationCount; ++c) {
      const CTKombSnittRec* record = frame.combinationRecords[g * combinationCount + c];
      if (!record || record->GetRuntimeClass() != RUNTIME_CLASS(CTKombKBSnittRec)) frame.plainCombinations[c] = 0;
    }
    for (size_t k = 0; k < caseCount; ++k) {
      const CTLastSnittRec* record = frame.caseRecords[g * caseCount + k];
      if (record && record->GetRuntimeClass() != RUNTIME_CLASS(CTLastKBSnittRec)) frame.plainCases[k] = 0;
    }
  }
  frame.plainExtremes =
      std::all_of(frame.extremesByKind.begin(), frame.extremesByKind.end(), [](const CTExtrBDSnittRec* extreme) {
        return extreme && extreme->GetRuntimeClass() == RUNTIME_CLASS(CTExtrKBSnittRec);
      });
}

int CBeamStatics::FormStiffness(RunFrame& frame) {
  int ok = 1;
  // A span whose stiffness cannot be formed stops the run; its inversion's
  // code says why.
  for (size_t m = 0; m < frame.members.size(); ++m) {
    CStavTvxElem* member = frame.members[m];
    PrefetchMembersAhead(frame.members, m);
    if (member->CalcStiffness()) continue;
    ok = 0;
    auto* statics = DynamicDowncast<CStatikkStavKB>(member->GetStatikkObject());
    CTvxKStivhetRec* stiffness = statics ? statics->GetStiffnessRecord() : nullptr;
    if (stiffness && stiffness->GetInversionCode() != 0) ReportMatrixError(stiffness->GetInversionCode());
  }
  GatherModel(frame.members, frame.nodes, frame.model);
  // A beam whose spans and supports stiffen it as in the last run keeps
  // that run's inverse: forming it again, a step that grows with the square
  // of the supports, gives the same numbers. An edit of loads or
  // combinations, the most common before a calculation again, changes
  // neither.
  BeamRunMemory& memory = m_pRun->GetRunMemory();
  int code = 0;
  if (!memory.inverted || !BeamSameSpans(memory.invertedSpans, frame.model.spans) ||
      !BeamSameNodes(memory.invertedNodes, frame.model.nodes)) {
    memory.inverted = false;
    code = BeamInvertStiffness(frame.model.spans, frame.model.nodes, frame.inverse, memory.inversion);
    if (code == 0) {
      memory.invertedSpans = frame.model.spans;
      memory.invertedNodes = frame.model.nodes;
      memory.inverted = true;
    }
  }
  if (code != 0) {
    ReportMatrixError(code);
    ok = 0;
  }
  return ok;
}

struct CBeamStatics::CaseWalk {
  size_t k = 0;
  CLastTvxRec* loadCase = nullptr;
  std::vector<CTvxEndKreftRec*> endForces;  // per member
  // The case's loads in span order, each span's in load order: those of
  // member m are loads[from[m]] up to loads[from[m + 1]].
  std::vector<CEnkLastKBRec*> loads;
  std::vector<size_t> from;
};

int CBeamStatics::SolveLoadCases(RunFrame& frame, int ok) {
  const int n = BeamDofCount(frame.model.nodes);
  const size_t caseCount = frame.cases.size();
  // However the step ends, every case's records are reset: those of a case
  // not solved (or whose walk did not come) here.
  struct ResetLeft {
    CBeamStatics& statics;
    const RunFrame& frame;
    std::vector<char> reset;
    ~ResetLeft() {
      for (size_t k = 0; k < reset.size(); ++k)
        if (!reset[k]) statics.ResetCaseSections(frame, k);
    }
  } left{*this, frame, std::vector<char>(caseCount, 0)};
  std::vector<CaseWalk> walks;
  for (size_t k = 0; k < caseCount; ++k) {
    CLastTvxRec* loadCase = frame.cases[k];
    loadCase->StorePtr(nullptr, CLastTvxRec::colSourceCase);
    loadCase->StorePtr(nullptr, CLastTvxRec::colCombination);
    if (!ok) continue;
    const size_t planned = walks.size();
    ok = SolveLoadCase(loadCase, n, frame.inverse, &frame, k, &walks);
    if (walks.size() == planned) left.reset[k] = 1;
  }
  WalkCaseSections(frame, walks);
  for (const CaseWalk& walk : walks) left.reset[walk.k] = 1;
  return ok;
}

void CBeamStatics::SolveCombinations(RunFrame& frame, int ok) {
  // The first row of a case taken span by span gives its factors to the
  // combination's other such rows of the case.
  std::vector<std::map<CLastTvxRec*, BySpanKey>> rowsBySpan(frame.combinations.size());
  for (size_t c = 0; c < frame.combinations.size(); ++c) {
    CKombTvxRec* combination = frame.combinations[c];
    if (!ok || combination->GetType() == TEK_COMB_NOT_CALCULATED) continue;
    for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(combination->GetRows())) {
      if (row->GetInt(CEnkKombTvxRec::colKind) != CEnkKombTvxRec::kindVariableBySpan) continue;
      auto* loadCase = DynamicDowncast<CLastTvxRec>(row->GetPtr(CEnkKombTvxRec::colLoadCase));
      if (!loadCase || rowsBySpan[c].count(loadCase)) continue;
      rowsBySpan[c][loadCase] =
          BySpanKey{loadCase, row->GetFloat(CEnkKombTvxRec::colGammaMax), row->GetFloat(CEnkKombTvxRec::colGammaMin),
                    row->GetFloat(CEnkKombTvxRec::colPsi)};
    }
  }
  SolveCasesPerSpan(frame, rowsBySpan);
  // Each combination touches its own records alone, so the plain ones' section
  // sums may wait for one walk of the sections after the others.
  std::vector<PlainSums> plain;
  for (size_t c = 0; c < frame.combinations.size(); ++c) {
    CKombTvxRec* combination = frame.combinations[c];
    if (combination->GetType() == TEK_COMB_NOT_CALCULATED) continue;
    std::map<CLastTvxRec*, const BeamSpanCombination*> bySpan;
    for (const auto& [loadCase, key] : rowsBySpan[c]) bySpan[loadCase] = frame.bySpan.at(key);
    SuperposeByRows(frame, combination, bySpan, plain);
  }
  AddSectionSums(frame, plain);
}

int CBeamStatics::CollectResults(RunFrame& frame) {
  int result = frame.sectionsCollected ? frame.extremesAnswer : CollectExtremes(frame);
  result = m_pRun->CollectFurtherExtremes() && result;
  if (frame.sectionsCollected) result = frame.summariesAnswer && result;
  std::vector<CTKombSnittRec*> records;
  for (size_t m = 0; m < frame.members.size(); ++m) {
    const size_t first = frame.firstSection[m];
    const size_t end = frame.firstSection[m + 1];
    CTvxTverrElem* const* sections = frame.sections.data() + first;
    // The next span's sections and extremes are asked for while this span
    // is summarized.
    if (m + 1 < frame.members.size())
      for (size_t g = end; g < frame.firstSection[m + 2]; ++g) {
        PrefetchSection(frame.sections[g]);
        for (size_t index = 0; index < 2; ++index)
          PrefetchRecord<CTExtrKBSnittRec>(frame.extremesByKind[g * 2 + index]);
      }
    for (int index : {TEK_EXTREME_ULS, TEK_EXTREME_SLS}) {
      records.clear();
      for (size_t g = first; g < end; ++g) records.push_back(frame.extremesByKind[g * 2 + static_cast<size_t>(index)]);
      // As SummarizeSpan, with the summaries the index found.
      result =
          frame.summaryLists[m] &&
          SummarizeInto(DynamicDowncast<CFeltKreftKBRec>(frame.extremeSummaries[m * 2 + static_cast<size_t>(index)]),
                        nullptr, index, records, sections) &&
          result;
    }
    for (size_t c = 0; c < frame.combinations.size(); ++c) {
      if (frame.sectionsCollected && frame.summarized[c]) continue;
      records.clear();
      for (size_t g = first; g < end; ++g) records.push_back(frame.CombinationRecord(g, c));
      result = frame.summaryLists[m] &&
               SummarizeInto(DynamicDowncast<CFeltKreftKBRec>(frame.Summary(m, c)), frame.combinations[c], -1, records,
                             sections) &&
               result;
    }
  }
  return result;
}

int CBeamStatics::SolveLoadCase(CLastTvxRec* loadCase, int, int dofCount, const CTvxMatrise& inverse) {
  return SolveLoadCase(loadCase, dofCount, inverse, nullptr, 0, nullptr);
}

int CBeamStatics::SolveLoadCase(CLastTvxRec* loadCase, int dofCount, const CTvxMatrise& inverse, const RunFrame* frame,
                                size_t k, std::vector<CaseWalk>* walks) {
  std::vector<CStavTvxElem*> members = Members();
  std::vector<CKnuteTvxElem*> nodes = Nodes();
  loadCase->ComputeFixedEndActions();
  std::vector<BeamSpanEnds> ends(members.size());
  std::vector<CTvxEndKreftRec*> endForces(members.size(), nullptr);
  std::vector<CTvxKEndKreftRec*> records(members.size(), nullptr);
  // The run's index holds the case's records where the beam is the frame's,
  // and the frame its model, gathered once the spans' stiffness was formed.
  const bool indexed = frame && frame->members == members && frame->nodes == nodes;
  BeamLayout own;
  if (!indexed) GatherModel(members, nodes, own);
  const BeamLayout& model = indexed ? frame->model : own;
  const size_t caseCount = frame ? frame->cases.size() : 0;
  for (size_t m = 0; m < members.size(); ++m) {
    endForces[m] = indexed ? frame->endForces[m * caseCount + k] : members[m]->FindEndForces(loadCase);
    records[m] = DynamicDowncast<CTvxKEndKreftRec>(endForces[m]);
    const CTvxMatrise* e = records[m] ? &records[m]->GetMatrix() : nullptr;
    if (!e || e->GetRows() < 2 || e->GetColumns() < 3) continue;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) ends[m].e[r][c] = e->Element(r, c);
  }
  std::vector<double> f, theta;
  BeamLoadVector(model.spans, model.nodes, ends, f);
  BeamRotations(inverse, f, theta);
  int s = 0;
  for (size_t n = 0; n < nodes.size(); ++n) {
    CKnuteTvxElem* node = nodes[n];
    if (node->GetSupportType() == BEAM_SUPPORT_CANTILEVER) continue;
    if (s < dofCount && s < static_cast<int>(theta.size())) {
      CTvxRecord* record =
          indexed ? frame->NodeCase(n, k).node : TekFindByOwner(node->GetList(TEK_LIST_CASE_NODE_RESULTS), loadCase);
      if (record && record->GetColInfo(CKnutLForskyKBRec::colRotation))
        record->StoreFloat(static_cast<float>(theta[static_cast<size_t>(s)]), CKnutLForskyKBRec::colRotation);
    }
    ++s;
  }
  BeamCorrectEndActions(model.spans, theta, ends);
  for (size_t m = 0; m < members.size(); ++m) {
    if (!model.spans[m].IsInternal() || !model.spans[m].hasStiffness || !records[m]) continue;
    CTvxMatrise e(2, 3);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) e.Element(r, c) = ends[m].e[r][c];
    records[m]->Reset();
    records[m]->AddActions(CTvxKEndKreftRec::kFixedEndActions, e);
  }
  if (frame && frame->members == members) {
    // As ComputeSectionActions, with the case's section records from the
    // run's index, which only this case writes. Span by span, each section
    // takes its end forces and the actions of the loads on its span while
    // it is at hand, in one walk for every case: a walk over the loads after
    // one over the sections, or a walk per case, reads every record of a
    // long beam again from far memory. A case whose walk over the loads
    // divides a load takes that walk, each section handed its record before
    // it (the sections' own search walks their lists once per section and
    // load).
    CaseWalk walk;
    if (walks && PlanCaseWalk(*frame, loadCase, k, endForces, walk)) {
      walks->push_back(std::move(walk));
    } else {
      ResetCaseSections(*frame, k);
      AddSectionActionsByLoad(*frame, loadCase, k, endForces);
    }
  } else {
    if (frame) ResetCaseSections(*frame, k);
    loadCase->ComputeSectionActions();
  }
  auto* beamCase = DynamicDowncast<CLastKBRec>(loadCase);
  if (indexed && beamCase && beamCase->GetRunRecord() == m_pRun &&
      m_pRun->GetModelList(TEK_LIST_MEMBERS) == m_pRun->GetSpans()) {
    // As AddEndActionsToSupports, with the reaction records from the index.
    for (size_t m = 0; m < members.size(); ++m) {
      COpplLKreftRec* reactions[2] = {nullptr, nullptr};
      const BeamNode* nodes[2] = {nullptr, nullptr};
      const int ends[2] = {model.spans[m].startNode, model.spans[m].endNode};
      for (int end = 0; end < 2; ++end) {
        if (ends[end] >= 0) {
          // The index found the record in the node's own list: the node is its owner.
          reactions[end] = frame->NodeCase(static_cast<size_t>(ends[end]), k).reaction;
          nodes[end] = &model.nodes[static_cast<size_t>(ends[end])];
        } else if (auto* support = DynamicDowncast<CKnuteOpplElem>(end == 0 ? members[m]->GetStartNode()
                                                                            : members[m]->GetEndNode())) {
          reactions[end] = support->FindReactionRecord(loadCase);
        }
      }
      CLastKBRec::AddEndActions(endForces[m], reactions, nodes);
    }
  } else {
    loadCase->AddEndActionsToSupports();
  }
  return 1;
}

void CBeamStatics::AddSectionActionsByLoad(const RunFrame& frame, CLastTvxRec* loadCase, size_t k,
                                           const std::vector<CTvxEndKreftRec*>& endForces) {
  const size_t caseCount = frame.cases.size();
  for (size_t m = 0; m < frame.members.size(); ++m)
    for (size_t g = frame.firstSection[m]; g < frame.firstSection[m + 1]; ++g)
      if (CTLastSnittRec* record = frame.caseRecords[g * caseCount + k]) {
        frame.sections[g]->RememberLoadCaseRecord(loadCase, record);
        if (endForces[m]) record->AddEndForces(endForces[m], frame.sections[g]->GetX());
      }
  loadCase->AddActionsAtSections(false);
}

void CBeamStatics::ResetCaseSections(const RunFrame& frame, size_t k) {
  const size_t caseCount = frame.cases.size();
  for (size_t g = 0; g < frame.sections.size(); ++g)
    if (CTLastSnittRec* record = frame.caseRecords[g * caseCount + k]) record->Reset();
}

bool CBeamStatics::PlanCaseWalk(const RunFrame& frame, CLastTvxRec* loadCase, size_t k,
                                const std::vector<CTvxEndKreftRec*>& endForces, CaseWalk& walk) {
  // A load divided at a span end acts through pieces made for the walk over
  // the loads, and a load of another class may divide itself: those cases
  // take that walk.
  if (CTvxRecordList* pieces = loadCase->GetPieces(); pieces && pieces->GetCount() > 0) return false;
  const PlaceTable<CStavTvxElem> spanOf(frame.members);
  std::vector<std::pair<int, CEnkLastKBRec*>> loads;
  for (CEnkLastTvxRec* record : TvxEachOf<CEnkLastTvxRec>(loadCase->GetLoads())) {
    auto* load = DynamicDowncast<CEnkLastKBRec>(record);
    if (!load) return false;
    CStavTvxElem* member = load->GetMember();
    if (!member) continue;
    const int span = spanOf(member);
    if (span < 0) return false;
    if (load->GetKind() == BEAM_LOAD_TRAPEZOID) {
      BeamLoadValues first, rest;
      if (BeamSplitTrapezoid(member->GetLength(), load->GetValues(), first, rest) != BEAM_SPLIT_NONE) return false;
    }
    loads.emplace_back(span, load);
  }
  // Each span's loads in load order, so that every record adds its end
  // forces and then the loads on its span in the order the walk over the
  // loads adds them.
  std::stable_sort(loads.begin(), loads.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  walk.k = k;
  walk.loadCase = loadCase;
  walk.endForces = endForces;
  walk.loads.clear();
  walk.from.assign(1, 0);
  size_t next = 0;
  for (size_t m = 0; m < frame.members.size(); ++m) {
    for (; next < loads.size() && static_cast<size_t>(loads[next].first) == m; ++next)
      walk.loads.push_back(loads[next].second);
    walk.from.push_back(walk.loads.size());
  }
  return true;
}

void CBeamStatics::WalkCaseSections(const RunFrame& frame, const std::vector<CaseWalk>& walks) {
  if (walks.empty()) return;
  const size_t caseCount = frame.cases.size();
  for (size_t m = 0; m < frame.members.size(); ++m) {
    const bool loaded =
        std::any_of(walks.begin(), walks.end(), [m](const CaseWalk& walk) { return walk.from[m] < walk.from[m + 1]; });
    const int code = loaded ? frame.members[m]->GetSupportCode() : 0;
    for (size_t g = frame.firstSection[m]; g < frame.firstSection[m + 1]; ++g) {
      // The records a few sections ahead are asked for now, so that on a
      // long beam their reads from far memory overlap this section's work.
      if (g + kAhead < frame.sections.size()) {
        PrefetchSection(frame.sections[g + kAhead]);
        for (const CaseWalk& walk : walks)
          PrefetchRecord<CTLastKBSnittRec>(frame.caseRecords[(g + kAhead) * caseCount + walk.k]);
      }
      CTvxTverrElem* section = frame.sections[g];
      const float x = section->GetX();
      for (const CaseWalk& walk : walks) {
        CTLastSnittRec* record = frame.caseRecords[g * caseCount + walk.k];
        if (!record) continue;
        record->Reset();
        section->RememberLoadCaseRecord(walk.loadCase, record);
        if (walk.endForces[m]) record->AddEndForces(walk.endForces[m], x);
        for (size_t q = walk.from[m]; q < walk.from[m + 1]; ++q) walk.loads[q]->GetActionsAt(code, 0.0f, x, record);
      }
    }
  }
}

void CBeamStatics::SolveCasesPerSpan(RunFrame& frame, const std::vector<std::map<CLastTvxRec*, BySpanKey>>& rows) {
  // Each case's sets of factors, in the order the combinations first name them.
  std::map<CLastTvxRec*, std::vector<BySpanKey>> keysOf;
  std::vector<CLastTvxRec*> cases;
  for (const auto& combinationRows : rows)
    for (const auto& [loadCase, key] : combinationRows) {
      std::vector<BySpanKey>& keys = keysOf[loadCase];
      if (keys.empty()) cases.push_back(loadCase);
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
  if (cases.empty()) return;
  const PlaceTable<CStavTvxElem> spanOf(frame.members);
  BeamRunMemory& memory = m_pRun->GetRunMemory();
  size_t setCount = 0;
  for (const auto& [loadCase, keys] : keysOf) setCount += keys.size();
  if (memory.sums.size() < setCount) memory.sums.resize(setCount);
  // Each case keeps its pieces until its section sums are made.
  if (memory.casePieces.size() < cases.size()) memory.casePieces.resize(cases.size());
  memory.caseFactors.resize(std::max(memory.caseFactors.size(), cases.size()));
  frame.sumsSource.assign(setCount, {0, 0});
  frame.sectionSumsMade.assign(cases.size(), 0);
  BeamSpanCombination* sums = memory.sums.data();
  for (size_t ci = 0; ci < cases.size(); ++ci) {
    CLastTvxRec* loadCase = cases[ci];
    // The case's loads as they lie on the spans, in load order.
    std::vector<BeamPlacedLoad> placed;
    for (CEnkLastKBRec* load : TvxRecordsOf<CEnkLastKBRec>(loadCase->GetLoads())) {
      const int span = spanOf(load->GetMember());
      if (span < 0) continue;
      BeamPlaceLoad({span, load->GetKind(), load->GetValues()}, frame.model.spans, placed);
    }
    TvxKeepProgressAlive();
    BeamSolvePieces(frame.model, frame.inverse, placed, memory.casePieces[ci]);
    TvxKeepProgressAlive();
    const std::vector<BySpanKey>& keys = keysOf[loadCase];
    std::vector<BeamRowFactors>& factors = memory.caseFactors[ci];
    factors.clear();
    for (const BySpanKey& key : keys) {
      const double psi = key.psi;
      factors.push_back({key.gammaMax * psi, key.gammaMin * psi});
    }
    BeamSuperposeNodes(frame.model, memory.casePieces[ci], factors, sums);
    for (size_t k = 0; k < keys.size(); ++k) {
      frame.sumsSource[static_cast<size_t>(sums - memory.sums.data())] = {ci, k};
      frame.bySpan[keys[k]] = sums++;
    }
  }
}

const BeamSpanCombination& CBeamStatics::WithSectionSums(RunFrame& frame, const BeamSpanCombination& sums) {
  BeamRunMemory& memory = m_pRun->GetRunMemory();
  const size_t at = static_cast<size_t>(&sums - memory.sums.data());
  const auto [ci, set] = frame.sumsSource[at];
  if (!frame.sectionSumsMade[ci]) {
    // Every set of the case, whose sums stand one after another.
    BeamSuperposeSections(frame.model, memory.casePieces[ci], memory.caseFactors[ci], &memory.sums[at - set]);
    frame.sectionSumsMade[ci] = 1;
  }
  return sums;
}

struct CBeamStatics::PlainSums {
  size_t c = 0;
  // The rows the sums take: the nodes' sums ended after the first that failed.
  size_t taken = 0;
  std::vector<const BeamSpanCombination*> sums;
  // Per row not taken span by span: its case's place in the frame and its
  // unfavourable and favourable factors.
  std::vector<size_t> caseOf;
  std::vector<std::array<double, 2>> factors;
};

int CBeamStatics::SuperposeByRows(RunFrame& frame, CKombTvxRec* combination,
                                  const std::map<CLastTvxRec*, const BeamSpanCombination*>& bySpan,
                                  std::vector<PlainSums>& plain) {
  const size_t c = frame.IndexOf(combination);
  std::vector<CEnkKombTvxRec*> rows;
  std::vector<const BeamSpanCombination*> sums;
  for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(combination->GetRows())) {
    float gammaMax = 0.0f;
    int kind = 0;
    CLastTvxRec* loadCase = row->GetRowData(gammaMax, kind);
    auto it = kind == CEnkKombTvxRec::kindVariableBySpan && loadCase ? bySpan.find(loadCase) : bySpan.end();
    rows.push_back(row);
    sums.push_back(it != bySpan.end() ? it->second : nullptr);
  }
  PlainSums prepared;
  if (PrepareSectionSums(frame, c, rows, sums, prepared)) {
    const int answer = prepared.taken == rows.size() ? 1 : 0;
    plain.push_back(std::move(prepared));
    return answer;
  }
  ResetCombination(frame, c);
  for (size_t i = 0; i < rows.size(); ++i) {
    float gammaMax = 0.0f;
    int kind = 0;
    CLastTvxRec* loadCase = rows[i]->GetRowData(gammaMax, kind);
    const int answer = sums[i] ? AddBySpan(frame, c, *sums[i]) : AddCaseByRow(frame, c, loadCase, rows[i]);
    if (!answer) return 0;
  }
  return 1;
}

// The nodes come first, so that a node that fails ends the sums after the
// same row as the record road ends them.
bool CBeamStatics::PrepareSectionSums(RunFrame& frame, size_t c, const std::vector<CEnkKombTvxRec*>& rows,
                                      const std::vector<const BeamSpanCombination*>& sums, PlainSums& out) {
  if (c >= frame.plainCombinations.size() || !frame.plainCombinations[c] || !m_pRun->GetModelList(TEK_LIST_MEMBERS))
    return false;
  out.c = c;
  out.sums = sums;
  out.caseOf.assign(rows.size(), 0);
  out.factors.assign(rows.size(), {0.0, 0.0});
  for (size_t i = 0; i < rows.size(); ++i) {
    if (sums[i]) continue;
    float gammaMax = 0.0f;
    int kind = 0;
    CLastTvxRec* loadCase = rows[i]->GetRowData(gammaMax, kind);
    const auto at = std::find(frame.cases.begin(), frame.cases.end(), loadCase);
    if (!loadCase || at == frame.cases.end()) return false;
    out.caseOf[i] = static_cast<size_t>(at - frame.cases.begin());
    if (out.caseOf[i] >= frame.plainCases.size() || !frame.plainCases[out.caseOf[i]]) return false;
    BeamCaseRowFactors(rows[i], out.factors[i][0], out.factors[i][1]);
  }
  for (size_t k = 0; k < frame.nodes.size(); ++k) CKnuteTvxElem::ResetRecords(frame.NodeCombination(k, c));
  out.taken = rows.size();
  for (size_t i = 0; i < rows.size(); ++i) {
    float gammaMax = 0.0f;
    int kind = 0;
    CLastTvxRec* loadCase = rows[i]->GetRowData(gammaMax, kind);
    const int answer =
        sums[i] ? AddBySpanToNodes(frame, c, *sums[i]) : AddCaseByRowToNodes(frame, c, loadCase, rows[i]);
    if (!answer) {
      out.taken = i + 1;
      break;
    }
  }
  return true;
}

bool CBeamStatics::CanCollectInWalk(const RunFrame& frame, const std::vector<PlainSums>& plain) const {
  if (!frame.plainExtremes) return false;
  std::vector<char> prepared(frame.combinations.size(), 0);
  for (const PlainSums& p : plain) prepared[p.c] = 1;
  for (size_t c = 0; c < frame.combinations.size(); ++c)
    if (ExtremeIndexOf(frame.combinations[c]->GetType()) >= 0 && !prepared[c]) return false;
  return true;
}

// On a long beam the section records no longer stay in the cache from one
// combination's walk to the next: walking the sections once, each record
// given every row in turn, adds the same numbers in the same order to each
// record. The extremes fold each combination in the same order as
// CollectExtremes, and a span's summaries read its records while they are at
// hand; each record is written by one step alone, so the order of records
// does not change a value.
void CBeamStatics::AddSectionSums(RunFrame& frame, const std::vector<PlainSums>& plain) {
  frame.sectionsCollected = CanCollectInWalk(frame, plain);
  // Where the extremes are folded in the walk, the nodes' part of
  // CollectExtremes comes first: a node that fails ends the folds after that
  // combination, as it ends CollectExtremes (no section of the beam's own
  // class fails).
  size_t foldsUpTo = frame.combinations.size();
  if (frame.sectionsCollected) {
    for (int index : {TEK_EXTREME_ULS, TEK_EXTREME_SLS})
      for (size_t k = 0; k < frame.nodes.size(); ++k) CKnuteTvxElem::ResetRecords(frame.NodeExtreme(k, index));
    for (size_t c = 0; c < frame.combinations.size() && foldsUpTo == frame.combinations.size(); ++c) {
      const int index = ExtremeIndexOf(frame.combinations[c]->GetType());
      if (index < 0) continue;
      if (!FoldNodeExtremes(frame, c, index)) {
        foldsUpTo = c + 1;
        frame.extremesAnswer = 0;
      }
    }
    frame.summarized.assign(frame.combinations.size(), 0);
    for (const PlainSums& p : plain) frame.summarized[p.c] = 1;
  }
  std::vector<int> extremeOf;
  for (const PlainSums& p : plain)
    extremeOf.push_back(p.c < foldsUpTo ? ExtremeIndexOf(frame.combinations[p.c]->GetType()) : -1);
  // In a calculation that goes on to the deflections, the serviceability
  // combinations' moments are kept as their records are summed, for the
  // curvatures to take without reading the records again.
  const size_t none = frame.combinations.size();
  std::vector<size_t> slsOf(plain.size(), none);
  frame.slsCombinations.clear();
  frame.slsMomentsHeld.clear();
  if (g_handover && g_handover->run == m_pRun && !frame.members.empty()) {
    frame.slsCombinations = SlsCombinations(frame.members.front());
    frame.slsMomentsHeld.assign(frame.slsCombinations.size(), 0);
    frame.slsMoments.resize(frame.slsCombinations.size() * frame.sections.size() * 3);
    for (size_t p = 0; p < plain.size(); ++p) {
      const auto at =
          std::find(frame.slsCombinations.begin(), frame.slsCombinations.end(), frame.combinations[plain[p].c]);
      if (at == frame.slsCombinations.end()) continue;
      slsOf[p] = static_cast<size_t>(at - frame.slsCombinations.begin());
      frame.slsMomentsHeld[slsOf[p]] = 1;
    }
  }
  const size_t caseCount = frame.cases.size();
  std::vector<CTKombSnittRec*> records;
  std::vector<CKombTvxRec*> owners;
  for (const PlainSums& p : plain) owners.push_back(frame.combinations[p.c]);
  // The cases whose own section records the rows read.
  std::vector<size_t> rowCases;
  for (const PlainSums& p : plain)
    for (size_t i = 0; i < p.taken; ++i)
      if (!p.sums[i] && std::find(rowCases.begin(), rowCases.end(), p.caseOf[i]) == rowCases.end())
        rowCases.push_back(p.caseOf[i]);
  // The cases' section sums the prepared combinations take, span by span
  // into a span's worth of values per case and set: [case][set][section][14].
  BeamRunMemory& memory = m_pRun->GetRunMemory();
  constexpr size_t kWidth = CTKombKBSnittRec::kValueCount;
  const size_t spanCaseCount = frame.sectionSumsMade.size();
  std::vector<char> taken(spanCaseCount, 0);
  for (const PlainSums& p : plain)
    for (size_t i = 0; i < p.taken; ++i)
      if (p.sums[i]) taken[frame.sumsSource[static_cast<size_t>(p.sums[i] - memory.sums.data())].first] = 1;
  if (memory.superpositions.size() < spanCaseCount) memory.superpositions.resize(spanCaseCount);
  size_t longestSpan = 0;
  for (size_t m = 0; m < frame.members.size(); ++m)
    longestSpan = std::max(longestSpan, frame.firstSection[m + 1] - frame.firstSection[m]);
  std::vector<std::vector<float>> spanSums(spanCaseCount);
  std::vector<float*> to;
  for (size_t ci = 0; ci < spanCaseCount; ++ci)
    if (taken[ci]) {
      memory.superpositions[ci].Begin(frame.model, memory.casePieces[ci], memory.caseFactors[ci]);
      spanSums[ci].resize(memory.caseFactors[ci].size() * longestSpan * kWidth);
    }
  for (size_t m = 0; m < frame.members.size(); ++m) {
    const size_t first = frame.firstSection[m];
    const size_t end = frame.firstSection[m + 1];
    // The next span's records are asked for while this span's sums are
    // worked out, a few at a time between its steps, so that on a long beam
    // their reads from far memory overlap the arithmetic.
    const size_t nextFirst = end;
    const size_t nextEnd = m + 1 < frame.members.size() ? frame.firstSection[m + 2] : end;
    for (size_t g = nextFirst; g < nextEnd; ++g) {
      PrefetchSection(frame.sections[g]);
      for (size_t k : rowCases) PrefetchRecord<CTLastKBSnittRec>(frame.caseRecords[g * caseCount + k]);
    }
    for (size_t ci = 0; ci < spanCaseCount && end > first; ++ci) {
      if (!taken[ci]) continue;
      to.resize(memory.caseFactors[ci].size());
      for (size_t k = 0; k < to.size(); ++k) to[k] = &spanSums[ci][k * (end - first) * kWidth];
      memory.superpositions[ci].Span(first, end, to.data());
    }
    // A combination's terms are added over the span's sections one term at a
    // time, so that each term's sums are read in memory order; each record
    // still adds its terms in their order, and the extremes fold the
    // combinations of a section in their order once all are summed.
    for (size_t p = 0; p < plain.size(); ++p) {
      const PlainSums& combination = plain[p];
      for (size_t g = nextFirst; g < nextEnd; ++g)
        PrefetchRecord<CTKombKBSnittRec>(frame.CombinationRecord(g, combination.c));
      for (size_t g = first; g < end; ++g) frame.CombinationRecord(g, combination.c)->Reset();
      for (size_t i = 0; i < combination.taken; ++i) {
        if (const BeamSpanCombination* sums = combination.sums[i]) {
          const auto [ci, k] = frame.sumsSource[static_cast<size_t>(sums - memory.sums.data())];
          const float* values = &spanSums[ci][k * (end - first) * kWidth];
          for (size_t g = first; g < end; ++g)
            BeamCombinationAddCombinationByRow(
                static_cast<CTKombKBSnittRec*>(frame.CombinationRecord(g, combination.c))->m_values,
                &values[(g - first) * kWidth], 1.0, 1.0);
          continue;
        }
        for (size_t g = first; g < end; ++g)
          if (const auto* from =
                  static_cast<CTLastKBSnittRec*>(frame.caseRecords[g * caseCount + combination.caseOf[i]]))
            BeamCombinationAddCaseByRow(
                static_cast<CTKombKBSnittRec*>(frame.CombinationRecord(g, combination.c))->m_values, from->m_moment,
                from->m_shear, from->m_reduction, combination.factors[i][0], combination.factors[i][1]);
      }
      if (slsOf[p] == none) continue;
      float* moments = &frame.slsMoments[(slsOf[p] * frame.sections.size() + first) * 3];
      for (size_t g = first; g < end; ++g, moments += 3) {
        const auto* record = static_cast<const CTKombKBSnittRec*>(frame.CombinationRecord(g, combination.c));
        moments[0] = record->m_values[BEAM_GROUP_A];
        moments[1] = record->m_values[BEAM_GROUP_B];
        moments[2] = record->GetPermanentMoment();
      }
    }
    if (frame.sectionsCollected) {
      for (size_t g = nextFirst; g < nextEnd; ++g)
        for (size_t index = 0; index < 2; ++index)
          PrefetchRecord<CTExtrKBSnittRec>(frame.extremesByPlace[g * 2 + index]);
      if (m + 1 < frame.members.size() && frame.summaryLists[m + 1])
        for (const PlainSums& p : plain) PrefetchRecord<CFeltKreftKBRec>(frame.Summary(m + 1, p.c));
    }
    // The extremes and the combinations' records are of the beam's own
    // classes here: their values are read and written without asking a
    // record its class, which would bring each record's head into the cache
    // for nothing.
    if (frame.sectionsCollected)
      for (size_t g = first; g < end; ++g) {
        for (size_t index = 0; index < 2; ++index)
          if (CTKombSnittRec* record = frame.extremesByPlace[g * 2 + index])
            static_cast<CTExtrKBSnittRec*>(record)->CTExtrKBSnittRec::Reset();
        for (size_t p = 0; p < plain.size(); ++p)
          if (extremeOf[p] >= 0)
            static_cast<CTExtrKBSnittRec*>(frame.extremesByKind[g * 2 + static_cast<size_t>(extremeOf[p])])
                ->FoldGroups(static_cast<CTKombKBSnittRec*>(frame.CombinationRecord(g, plain[p].c))->m_values);
      }
    if (!frame.sectionsCollected) continue;
    // The span's summaries of the combinations, as the index found them.
    if (!frame.summaryLists[m]) {
      if (!plain.empty()) frame.summariesAnswer = 0;
      continue;
    }
    for (size_t p = 0; p < plain.size(); ++p) {
      auto* summary = DynamicDowncast<CFeltKreftKBRec>(frame.Summary(m, plain[p].c));
      if (summary && summary->GetRuntimeClass() == RUNTIME_CLASS(CFeltKreftKBRec)) {
        // Found by its combination, and every record of the beam's own class.
        summary->ResetFor(owners[p]);
        for (size_t g = first; g < end; ++g)
          summary->AddGroups(static_cast<CTKombKBSnittRec*>(frame.CombinationRecord(g, plain[p].c))->m_values,
                             static_cast<int>(g - first), static_cast<int>(end - first), frame.sections[g]->GetX());
        continue;
      }
      records.clear();
      for (size_t g = first; g < end; ++g) records.push_back(frame.CombinationRecord(g, plain[p].c));
      frame.summariesAnswer =
          SummarizeInto(summary, owners[p], -1, records, frame.sections.data() + first) && frame.summariesAnswer;
    }
  }
}

int CBeamStatics::AddCaseByRow(RunFrame& frame, size_t c, CLastTvxRec* loadCase, CEnkKombTvxRec* row) {
  CKombTvxRec* combination = frame.combinations[c];
  const size_t k =
      static_cast<size_t>(std::find(frame.cases.begin(), frame.cases.end(), loadCase) - frame.cases.begin());
  if (!loadCase || k == frame.cases.size() || !m_pRun->GetModelList(TEK_LIST_MEMBERS))
    return combination->AddLoadCaseByRow(loadCase, row, 0);
  // The row's factors read once; the beam's own section records add them
  // as their AddLoadCaseByRow does, other records through it.
  double unfavourable = 0, favourable = 0;
  if (row) BeamCaseRowFactors(row, unfavourable, favourable);
  // As the record road runs: member by member (each section), then the
  // nodes; the first element that fails ends it.
  for (size_t m = 0; m < frame.members.size(); ++m) {
    int answer = 1;
    for (size_t g = frame.firstSection[m]; g < frame.firstSection[m + 1]; ++g) {
      CTKombSnittRec* to = frame.CombinationRecord(g, c);
      if (!to) {
        answer = 0;
        continue;
      }
      CTLastSnittRec* from = frame.caseRecords[g * frame.cases.size() + k];
      if (!from) continue;
      if (row && to->GetRuntimeClass() == RUNTIME_CLASS(CTKombKBSnittRec) &&
          from->GetRuntimeClass() == RUNTIME_CLASS(CTLastKBSnittRec)) {
        const auto* source = static_cast<CTLastKBSnittRec*>(from);
        BeamCombinationAddCaseByRow(static_cast<CTKombKBSnittRec*>(to)->m_values, source->m_moment, source->m_shear,
                                    source->m_reduction, unfavourable, favourable);
        continue;
      }
      answer = to->AddLoadCaseByRow(from, row) && answer;
    }
    if (!answer) return 0;
  }
  return AddCaseByRowToNodes(frame, c, loadCase, row);
}

int CBeamStatics::AddCaseByRowToNodes(RunFrame& frame, size_t c, CLastTvxRec* loadCase, CEnkKombTvxRec* row) {
  const size_t k =
      static_cast<size_t>(std::find(frame.cases.begin(), frame.cases.end(), loadCase) - frame.cases.begin());
  for (size_t n = 0; n < frame.nodes.size(); ++n) {
    CKnuteTvxElem* node = frame.nodes[n];
    const int answer = k < frame.cases.size()
                           ? node->AddCaseRecordsByRow(frame.NodeCombination(n, c), frame.NodeCase(n, k), row)
                           : node->AddLoadCaseByRow(frame.combinations[c], loadCase, row, 0);
    if (!answer) return 0;
  }
  return 1;
}

int CBeamStatics::FoldNodeExtremes(RunFrame& frame, size_t c, int index) {
  for (size_t k = 0; k < frame.nodes.size(); ++k)
    if (!frame.nodes[k]->FoldExtremeRecords(frame.NodeExtreme(k, index), frame.NodeCombination(k, c))) return 0;
  return 1;
}

int CBeamStatics::AddBySpan(RunFrame& frame, size_t c, const BeamSpanCombination& sums) {
  const BeamSpanCombination& bySpan = WithSectionSums(frame, sums);
  // As a combination's by-row sum runs: span by span (each section), then
  // the nodes; the first element that fails ends it.
  for (size_t m = 0; m < frame.members.size(); ++m) {
    int answer = 1;
    for (size_t g = frame.firstSection[m]; g < frame.firstSection[m + 1]; ++g) {
      if (auto* target = DynamicDowncast<CTKombKBSnittRec>(frame.CombinationRecord(g, c)))
        BeamCombinationAddCombinationByRow(target->m_values, &bySpan.sections[g * CTKombKBSnittRec::kValueCount], 1.0,
                                           1.0);
      else
        answer = 0;
    }
    if (!answer) return 0;
  }
  return AddBySpanToNodes(frame, c, bySpan);
}

int CBeamStatics::AddBySpanToNodes(RunFrame& frame, size_t c, const BeamSpanCombination& bySpan) {
  for (size_t k = 0; k < frame.nodes.size(); ++k) {
    const CKnuteTvxElem::CombinationRecords& records = frame.NodeCombination(k, c);
    auto* node = DynamicDowncast<CKnutKForskyKBRec>(records.node);
    auto* reactions = DynamicDowncast<COpplKKreftKBRec>(records.reaction);
    if (!node || !reactions) return 0;
    BeamNodeAddCombinationByRow(node->m_values, &bySpan.nodes[k * CKnutKForskyKBRec::kValueCount], 1.0, 1.0);
    BeamReactionsAddCombinationByRow(reactions->m_values, &bySpan.reactions[k * COpplKKreftKBRec::kValueCount], 1.0,
                                     1.0);
  }
  return 1;
}

int CBeamStatics::CollectExtremes(RunFrame& frame) {
  // As the record road runs: each extreme reset, then each combination
  // folded in, member by member (each section) and then the nodes; the first
  // element that fails ends it.
  for (int index : {TEK_EXTREME_ULS, TEK_EXTREME_SLS}) {
    for (size_t g = 0; g < frame.sections.size(); ++g)
      if (CTKombSnittRec* record = frame.extremesByPlace[g * 2 + static_cast<size_t>(index)]) record->Reset();
    for (size_t k = 0; k < frame.nodes.size(); ++k) CKnuteTvxElem::ResetRecords(frame.NodeExtreme(k, index));
  }
  for (size_t c = 0; c < frame.combinations.size(); ++c) {
    CKombTvxRec* combination = frame.combinations[c];
    const int index = ExtremeIndexOf(combination->GetType());
    if (index < 0) continue;
    for (size_t m = 0; m < frame.members.size(); ++m) {
      int answer = 1;
      for (size_t g = frame.firstSection[m]; g < frame.firstSection[m + 1]; ++g) {
        CTExtrBDSnittRec* extreme = frame.extremesByKind[g * 2 + static_cast<size_t>(index)];
        CTKombSnittRec* record = frame.CombinationRecord(g, c);
        answer = (extreme && record ? extreme->Fold(record) : 0) && answer;
      }
      if (!answer) return 0;
    }
    if (!FoldNodeExtremes(frame, c, index)) return 0;
  }
  return 1;
}

int CBeamStatics::CollectExtremes() {
  m_pRun->ResetCombination(nullptr, TEK_EXTREME_ULS);
  m_pRun->ResetCombination(nullptr, TEK_EXTREME_SLS);
  std::vector<CStavTvxElem*> members = Members();
  std::vector<CKnuteTvxElem*> nodes = Nodes();
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(m_pRun->GetCombinations())) {
    const int index = ExtremeIndexOf(combination->GetType());
    if (index < 0) continue;
    for (CStavTvxElem* member : members)
      if (!member->UpdateExtreme(index, combination)) return 0;
    for (CKnuteTvxElem* node : nodes)
      if (!node->UpdateExtreme(index, combination)) return 0;
  }
  return 1;
}

int CBeamStatics::CalcSpanForces(CStavTvxElem* member, CKombTvxRec* combination, int extremeIndex) {
  std::vector<CTKombSnittRec*> records;
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(member->GetSections()))
    records.push_back(combination ? section->FindCombinationRecord(combination)
                                  : static_cast<CTKombSnittRec*>(section->FindExtremeRecord(extremeIndex)));
  return SummarizeSpan(member, combination, extremeIndex, records);
}

int CBeamStatics::SummarizeSpan(CStavTvxElem* member, CKombTvxRec* combination, int extremeIndex,
                                const std::vector<CTKombSnittRec*>& records) {
  const std::vector<CTvxTverrElem*> sections = TvxRecordsOf<CTvxTverrElem>(member->GetSections());
  if (sections.size() != records.size()) return 0;
  return SummarizeSpan(member, combination, extremeIndex, records, sections.data());
}

int CBeamStatics::SummarizeSpan(CStavTvxElem* member, CKombTvxRec* combination, int extremeIndex,
                                const std::vector<CTKombSnittRec*>& records, CTvxTverrElem* const* sections) {
  CTvxRecordList* list = member->GetList(TEK_LIST_SPAN_FORCES);
  if (!list) return 0;
  CFeltKreftKBRec* summary = nullptr;
  if (combination)
    summary = DynamicDowncast<CFeltKreftKBRec>(TekFindByOwner(list, combination));
  else if (extremeIndex >= 0 && extremeIndex < list->GetCount())
    summary = DynamicDowncast<CFeltKreftKBRec>(list->GetRecord(extremeIndex));
  return SummarizeInto(summary, combination, extremeIndex, records, sections);
}

int CBeamStatics::CalcDeflections() {
  std::vector<CStavTvxElem*> members = Members();
  if (members.empty()) return 0;
  // Each span's records found once for both of its steps, or taken from
  // the statics run just before.
  const bool handedOver =
      g_handover && g_handover->run == m_pRun && g_handover->ready && g_handover->members == members;
  std::vector<CStatikkStavKB::DeflectionRecords> records;
  if (handedOver) {
    records.swap(g_handover->records);
    g_handover->ready = false;
  }
  // What was handed over goes back for its storage, however the step ends.
  struct GiveBack {
    std::vector<CStatikkStavKB::DeflectionRecords>& records;
    std::vector<CStatikkStavKB::DeflectionRecords>* to;
    ~GiveBack() {
      if (to) to->swap(records);
    }
  } giveBack{records, handedOver ? &g_handover->records : nullptr};
  records.resize(members.size());
  const std::vector<CKombTvxRec*> combinations =
      handedOver ? std::vector<CKombTvxRec*>{} : SlsCombinations(members.front());
  if (!handedOver && g_handover && g_handover->run == m_pRun) g_handover->ResetAllDisplacements();
  std::vector<CStatikkStavKB*> statics(members.size(), nullptr);
  // A span's envelopes are collected right after its curves, while its
  // records are at hand, except at the beam's ends, whose curves the end
  // conditions change once every span has its own (and a span of another
  // class, which collects its own after them).
  auto collectedEarly = [&](size_t m) { return statics[m] && m != 0 && m + 1 != members.size(); };
  InitialDisplacements initial;
  for (size_t m = 0; m < members.size(); ++m) {
    PrefetchMembersAhead(members, m);
    // The statics object found with the records handed over, while it is
    // still the member's.
    CStatikkStavKB* found = handedOver ? records[m].statics : nullptr;
    statics[m] = found && found->GetMember() == members[m]
                     ? found
                     : DynamicDowncast<CStatikkStavKB>(members[m]->GetStatikkObject());
    if (!statics[m]) {
      if (handedOver) g_handover->ResetDisplacements(m);
      if (!members[m]->CalcDeflectionCurve()) return 0;
      continue;
    }
    if (!handedOver) CStatikkStavKB::GatherDeflectionRecords(members[m], combinations, records[m]);
    // The next span's records, handed over, are asked for while this span's
    // curves are worked out.
    if (handedOver && m + 1 < members.size()) {
      const CStatikkStavKB::DeflectionRecords& next = records[m + 1];
      for (CTverrForskyKBRec* record : next.displacements) PrefetchRecord<CTverrForskyKBRec>(record);
      // The combinations' records only where the curvatures read them: the
      // moments handed over stand in their place.
      if (!next.AllMomentsHeld())
        for (CTKombSnittRec* record : next.forces) PrefetchRecord<CTKombKBSnittRec>(record);
      for (CTverrForskyExtKBRec* record : next.envelopes) PrefetchRecord<CTverrForskyExtKBRec>(record);
      for (CTvxTverrElem* section : next.sections) PrefetchSection(section);
    }
    // The kept sections' records are reset just before the curves write
    // them; those of the beam's own classes directly, not column by column.
    if (const CStavTvxElem::KeptSections* unreset = handedOver ? g_handover->Take(m) : nullptr) {
      if (!records[m].ownClassKept || !initial.Reset(records[m])) CStavTvxElem::ResetKeptDisplacements(*unreset);
    }
    if (!statics[m]->CalcDeflectionCurve(records[m])) return 0;
    if (collectedEarly(m) && !statics[m]->CollectDeflections(records[m])) return 0;
  }
  if (statics.front()) statics.front()->SetDeflectionEndCondition(members.front(), true);
  if (statics.back()) statics.back()->SetDeflectionEndCondition(members.back(), false);
  for (size_t m = 0; m < members.size(); ++m)
    if (!collectedEarly(m) &&
        !(statics[m] ? statics[m]->CollectDeflections(records[m]) : members[m]->CollectDeflections()))
      return 0;
  return 1;
}
