/*
 * Passes load-case and combination events from the run record on to its elements, walking the
 * member list first and then, where nodes take part, the node list. Plain events expect no answer;
 * the superpositions share one helper that checks each answer and stops at the first 0. Factor
 * queries go to an annex object that the record owns and replaces as a whole. Calculation messages
 * gain extra text from the members or from a column's limits before the box is shown.
 */
#include "engine/statics/run_record.h"

#include "engine/statics/beam_solver.h"
#include "engine/statics/elements.h"
#include "engine/statics/loads.h"
#include "framework/records/country_settings.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_SERIAL(CTekKjoringRec, CKjoringRecord, VERSIONABLE_SCHEMA | 510)

namespace {}  // namespace

CTekKjoringRec::CTekKjoringRec() { SetNationalAnnexObject(TEK_ANNEX_RECOMMENDED); }

// The body runs before the members and the base record are destroyed, so the flag is already set
// while those go.
CTekKjoringRec::~CTekKjoringRec() {
  // From here on the elements that leave with the tree broadcast nothing.
  SetStateFlags(stateDestroying);
}

// Destroys the old object first, so a pointer taken earlier from GetNationalAnnexObject is
// dangling afterwards. TEK_ANNEX_SWEDISH has no branch of its own and takes the default one.
void CTekKjoringRec::SetNationalAnnexObject(int choice) {
  m_pAnnex.reset();
  if (choice == TEK_ANNEX_NORWEGIAN)
    m_pAnnex = std::make_unique<CTekNasjonalNorwegian>();
  else
    m_pAnnex = std::make_unique<CTekNasjonalDefault>();
  m_pAnnex->SetRunRecord(this);
}

int CTekKjoringRec::GetPartialFactors(int type, int category, int dominant, float& gammaMax, float& gammaMin) {
  return m_pAnnex ? m_pAnnex->GetPartialFactors(type, category, dominant, gammaMax, gammaMin) : 0;
}

int CTekKjoringRec::GetPsiFactor(int type, int category, int dominant, float& psi) {
  return m_pAnnex ? m_pAnnex->GetPsiFactor(type, category, dominant, psi) : 0;
}

namespace {

// "Gjelder felt nr. %s.": the spans a member's input fault was found in.
constexpr UINT IDS_SOLVER_FAULTY_SPANS = 1816;

// For a member's input fault (a span without nodes, material or section):
// the line naming the spans that have it; empty for other messages.
std::string FaultySpansText(const std::vector<CStavTvxElem*>& members, UINT messageId) {
  // For these three the message id is also the fault code compared with CheckInput; other messages
  // skip the walk over the members.
  if (messageId != IDS_SOLVER_MEMBER_WITHOUT_NODE && messageId != IDS_SOLVER_MEMBER_WITHOUT_MATERIAL &&
      messageId != IDS_SOLVER_MEMBER_WITHOUT_SECTION)
    return {};
  std::string numbers;
  // Spans are numbered from 1: faults in members[0] and members[2] give "1, 3".
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i]->CheckInput() == static_cast<int>(messageId))
      numbers += (numbers.empty() ? "" : ", ") + std::to_string(i + 1);
  return numbers.empty() ? std::string() : TvxFormatC(TvxLoadString(IDS_SOLVER_FAULTY_SPANS).c_str(), numbers.c_str());
}

}  // namespace

int CTekKjoringRec::ReportCalcError(UINT messageId, UINT style, CTvxRecord* record, int value,
                                    const TekSectionMessage*) {
  std::string text = TvxLoadString(messageId);
  // "Noen staver ..." says which: the user finds the spans without searching.
  if (const std::string spans = FaultySpansText(GetMembers(), messageId); !spans.empty()) text += "\n" + spans;
  // The limits message names the limits of the record's column `value`, in its format.
  const CTvxColInfo* info = record && text.find("%s") != std::string::npos ? record->GetColInfo(value) : nullptr;
  // Both limits are required because the message is formatted with the pair; otherwise the text
  // stays as it is.
  if (info && info->HasMin() && info->HasMax()) {
    const std::string format = info->GetFormat().empty() ? "%g" : info->GetFormat();
    std::string lower, upper;
    TvxCountrySettings().FormatFloat(info->GetFloatMin(), lower, format.c_str(), false, 0);
    TvxCountrySettings().FormatFloat(info->GetFloatMax(), upper, format.c_str(), false, 0);
    text = TvxFormatC(text.c_str(), lower.c_str(), upper.c_str());
  }
  return AfxMessageBox(text, style, 0);
}

// The vector is built anew on each call and holds bare pointers that the caller does not own. Its
// order gives the span numbers in FaultySpansText.
std::vector<CStavTvxElem*> CTekKjoringRec::GetMembers() {
  return TvxRecordsOf<CStavTvxElem>(GetModelList(TEK_LIST_MEMBERS));
}
std::vector<CKnuteTvxElem*> CTekKjoringRec::GetNodes() {
  return TvxRecordsOf<CKnuteTvxElem>(GetModelList(TEK_LIST_NODES));
}

// Writing `i + 1 < size()` avoids `size() - 1`, which would wrap around to a huge number for an
// empty list. With three members the loop looks at 0 and 1, so the last one falls through to null.
CStavTvxElem* CTekKjoringRec::GetNextMember(CStavTvxElem* member) {
  std::vector<CStavTvxElem*> members = GetMembers();
  for (size_t i = 0; i + 1 < members.size(); ++i)
    if (members[i] == member) return members[i + 1];
  return nullptr;
}

// Members and nodes get the same index. Each list is fetched once, before its loop, so the loop
// runs over a snapshot of the pointers.
void CTekKjoringRec::AddLoadCase(CLastTvxRec* loadCase, int index) {
  for (CStavTvxElem* member : GetMembers()) member->AddLoadCase(loadCase, index);
  for (CKnuteTvxElem* node : GetNodes()) node->AddLoadCase(loadCase, index);
}

void CTekKjoringRec::RemoveLoadCase(CLastTvxRec* loadCase, int index) {
  for (CStavTvxElem* member : GetMembers()) member->RemoveLoadCase(loadCase, index);
  for (CKnuteTvxElem* node : GetNodes()) node->RemoveLoadCase(loadCase, index);
}

void CTekKjoringRec::ClearLoadCases() {
  for (CStavTvxElem* member : GetMembers()) member->ClearLoadCases();
  for (CKnuteTvxElem* node : GetNodes()) node->ClearLoadCases();
}

void CTekKjoringRec::AddCombination(CKombTvxRec* combination, int index) {
  for (CStavTvxElem* member : GetMembers()) member->AddCombination(combination, index);
  for (CKnuteTvxElem* node : GetNodes()) node->AddCombination(combination, index);
}

void CTekKjoringRec::SetCombinationType(CKombTvxRec* combination, int type, int index) {
  for (CStavTvxElem* member : GetMembers()) member->SetCombinationType(combination, type, index);
}

void CTekKjoringRec::RemoveCombination(CKombTvxRec* combination, int index) {
  for (CStavTvxElem* member : GetMembers()) member->RemoveCombination(combination, index);
  for (CKnuteTvxElem* node : GetNodes()) node->RemoveCombination(combination, index);
}

void CTekKjoringRec::ClearCombinations() {
  for (CStavTvxElem* member : GetMembers()) member->ClearCombinations();
  for (CKnuteTvxElem* node : GetNodes()) node->ClearCombinations();
}

void CTekKjoringRec::CalcSectionForces(CLastTvxRec* loadCase) {
  for (CStavTvxElem* member : GetMembers()) member->AddEndForcesToSections(loadCase);
}

void CTekKjoringRec::ResetEndForces(CLastTvxRec* loadCase) {
  for (CStavTvxElem* member : GetMembers()) member->ResetEndForces(loadCase);
}

void CTekKjoringRec::ResetSectionForces(CLastTvxRec* loadCase) {
  for (CStavTvxElem* member : GetMembers()) member->ResetLoadCaseSections(loadCase);
}

void CTekKjoringRec::ResetCombination(CKombTvxRec* combination, int extremeIndex) {
  for (CStavTvxElem* member : GetMembers()) member->ResetCombination(combination, extremeIndex);
  for (CKnuteTvxElem* node : GetNodes()) node->ResetCombination(combination, extremeIndex);
}

namespace {
// Members, then nodes, until one answers 0.
template <class MemberCall, class NodeCall>
int AndOverElements(CTekKjoringRec* run, const std::vector<CStavTvxElem*>& members,
                    const std::vector<CKnuteTvxElem*>& nodes, MemberCall onMember, NodeCall onNode) {
  // Without this test a missing member list would look like an empty one: the member loop would do
  // nothing and the answer could be 1. A list that exists but is empty does answer 1 if the nodes
  // agree.
  if (!run->GetModelList(TEK_LIST_MEMBERS)) return 0;
  // Nothing is rolled back: when the third member answers 0, the first two have already been
  // called, so after a 0 the target may be partly filled.
  for (CStavTvxElem* member : members)
    if (!onMember(member)) return 0;
  for (CKnuteTvxElem* node : nodes)
    if (!onNode(node)) return 0;
  return 1;
}
}  // namespace

// The lists are passed in because GetMembers and GetNodes are protected and the helper is a free
// function. Capturing by reference holds because the helper calls the lambdas before it returns.
int CTekKjoringRec::AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument) {
  return AndOverElements(
      this, GetMembers(), GetNodes(),
      [&](CStavTvxElem* m) { return m->AddCombinationScaled(target, source, factor, argument); },
      [&](CKnuteTvxElem* n) { return n->AddCombinationScaled(target, source, factor, argument); });
}

int CTekKjoringRec::AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument) {
  return AndOverElements(
      this, GetMembers(), GetNodes(),
      [&](CStavTvxElem* m) { return m->AddLoadCaseScaled(target, source, mode, factor, argument); },
      [&](CKnuteTvxElem* n) { return n->AddLoadCaseScaled(target, source, mode, factor, argument); });
}

int CTekKjoringRec::AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument) {
  return AndOverElements(
      this, GetMembers(), GetNodes(),
      [&](CStavTvxElem* m) { return m->AddCombinationByRow(target, source, row, argument); },
      [&](CKnuteTvxElem* n) { return n->AddCombinationByRow(target, source, row, argument); });
}

// The factors come from `row` instead of the caller. In CTKombKBSnittRec the sign of each leading
// value then decides which of the row's two factors applies.
int CTekKjoringRec::AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int argument) {
  return AndOverElements(
      this, GetMembers(), GetNodes(),
      [&](CStavTvxElem* m) { return m->AddLoadCaseByRow(target, source, row, argument); },
      [&](CKnuteTvxElem* n) { return n->AddLoadCaseByRow(target, source, row, argument); });
}
