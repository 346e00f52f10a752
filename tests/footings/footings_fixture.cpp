/*
 * Builds a small footings document in memory and supplies the problem and section classes that
 * tests run calculations on. Document sets up the root, options and problem, and its Add methods
 * then append load cases, combinations, nodes, members and sections to that tree. During a
 * calculation, combination records are reset, filled with factored load cases and then checked in
 * the soil step, which updates their envelope. TestProblem keeps counters and flags along the way
 * for tests to read.
 */
#include "tests/footings/footings_fixture.h"

#include <algorithm>

#include "framework/records/data_source.h"
#include "programs/footings/calculation/section_forces.h"

// Declared at global scope because the same line inside footfix would name a different function.
void tvx_strings_footings_link();

namespace footfix {

TVX_IMPLEMENT_SERIAL(TestProblem, CRarovaProblem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(TestSection, CTvxTverrElem, VERSIONABLE_SCHEMA | 510)

CTvxRecord* TestSection::CreateOwnRecord(int listId) {
  // Only these two lists get footing record types; other list ids fall through to the base class.
  if (listId == TEK_LIST_CASE_SECTION_FORCES) return new CLastSnittGeoRec;
  if (listId == TEK_LIST_COMBINATION_SECTION_FORCES) return new CKombSnittGeoRec;
  return CTvxTverrElem::CreateOwnRecord(listId);
}

void LinkStrings() { tvx_strings_footings_link(); }

// Matches the whole step text and sees only steps passed to Log. Soil checks are not logged, so
// they are counted in variants instead.
int TestProblem::Count(const std::string& step) const {
  return static_cast<int>(std::count(steps.begin(), steps.end(), step));
}

int TestProblem::ResetCombinationRecord(CTvxRecord* rec) {
  auto* stability = DynamicDowncast<CStabilEnveisRec>(rec);
  // Samples the option on each reset, so the flag holds the value from the latest one; without
  // options it keeps its earlier value.
  if (GetCalcOptions()) capacityOptionDuringLoads = GetCalcOptions()->GetCapacityCheck();
  return stability && stability->Reset() ? 1 : 0;
}

bool TestProblem::AddLoadToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* rec) {
  auto* stability = DynamicDowncast<CStabilEnveisRec>(rec);
  if (!stability || !loadCase) return false;
  // The resultant about the first edge: N downward at the centre plus the moment.
  const double n = -loadCase->m_vertical;
  // Half the width is the lever arm, with a factor 1000 for units. With width 2000, vertical 100
  // and moment 20, n = -100 and m = -100 + 20 = -80, which goes into the second argument below
  // while the first gets 0.
  const double m = n * width / 2000.0 + loadCase->m_moment;
  return stability->AddLoads(m > 0 ? m : 0, m > 0 ? 0 : m, 0, 0, n, loadCase->m_horizontal, factor);
}

bool TestProblem::CalcSoilAction(CTvxRecord* rec, CKombGeoRec* combination) {
  // Counted before the checks, so calls that return false are included.
  ++variants;
  auto* stability = DynamicDowncast<CStabilEnveisRec>(rec);
  if (!stability) return false;
  double eff = 0, e = 0, n = 0, h = 0;
  int code = 0;
  if (!stability->CalcEccentricity(width, eff, e, n, h, code)) return false;
  int warning = 0;
  // The sign turns because downward n is negative: n = -100 gives 40. The capacity is the test's
  // fixed value, whatever the effective width.
  return stability->UpdateEnvelope(eff, e, 0, capacity, 0.4 * -n, 0, combination->GetType(), warning);
}

Document::Document() {
  LinkStrings();
  root = new CTvxRarovaKjor;
  doc.SetRootRecord(root);
  // The child lists must exist before GetModelList is used to append to them.
  root->CreateChildLists();
  options = DynamicDowncast<CRarovaBerRec>(
      CTvxRecordList::GetAt(root->GetModelList(GEO_LIST_CALC_OPTIONS)->Append(nullptr, 0, nullptr)));
  problem = DynamicDowncast<TestProblem>(
      CTvxRecordList::GetAt(root->GetModelList(GEO_LIST_PROBLEM)->Append(new TestProblem, 0, nullptr)));
  problem->StoreInt(FOOTING_MODEL_RECTANGULAR, CRarovaProblem::colModel);
}

Document::~Document() {
  // Closing mode lasts until the end of this body, so it covers the release of the root but has
  // ended when the doc member is destroyed.
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  doc.SetRootRecord(nullptr);
}

CLastGeoRec* Document::AddLoadCase(const std::string& name, float vertical, float moment, float horizontal) {
  auto* c = DynamicDowncast<CLastGeoRec>(CTvxRecordList::GetAt(List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
  c->StoreString(name, CLastTvxRec::colName);
  c->StoreFloat(vertical, CLastGeoRec::colVertical);
  c->StoreFloat(moment, CLastGeoRec::colMoment);
  c->StoreFloat(horizontal, CLastGeoRec::colHorizontal);
  return c;
}

CKombGeoRec* Document::AddCombination(int type, const std::string& name) {
  auto* c =
      DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  c->StoreInt(type, CKombTvxRec::colType);
  c->StoreString(name, CKombTvxRec::colName);
  return c;
}

CEnkKombTvxRec* Document::AddRow(CKombGeoRec* combination, CLastGeoRec* loadCase, float gammaMin, float gammaMax,
                                 float psi) {
  auto* row =
      DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(combination->GetRows()->Append(nullptr, 0, nullptr)));
  row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
  row->StoreFloat(gammaMax, CEnkKombTvxRec::colGammaMax);
  row->StoreFloat(gammaMin, CEnkKombTvxRec::colGammaMin);
  row->StoreFloat(psi, CEnkKombTvxRec::colPsi);
  return row;
}

CKnuteTvxElem* Document::AddNode(float x, float y) {
  auto* node = DynamicDowncast<CKnuteTvxElem>(
      CTvxRecordList::GetAt(List(TEK_LIST_NODES)->Append(new CKnuteTvxElem, 0, nullptr)));
  node->StoreFloat(x, CKnuteTvxElem::colX);
  node->StoreFloat(y, CKnuteTvxElem::colY);
  return node;
}

CStavTvxElem* Document::AddMember(CKnuteTvxElem* start, CKnuteTvxElem* end) {
  auto* member = DynamicDowncast<CStavTvxElem>(
      CTvxRecordList::GetAt(List(TEK_LIST_MEMBERS)->Append(new CStavTvxElem, 0, nullptr)));
  member->StorePtr(start, CStavTvxElem::colStartNode);
  member->StorePtr(end, CStavTvxElem::colEndNode);
  // Comes after both nodes are stored, since the length is taken from them.
  member->UpdateLengthFromNodes();
  return member;
}

TestSection* Document::AddSection(CStavTvxElem* member, float x) {
  // Sections go in the member's own list, not the problem's. Passing a TestSection is what makes
  // CreateOwnRecord above supply the footing records.
  auto* section =
      DynamicDowncast<TestSection>(CTvxRecordList::GetAt(member->GetSections()->Append(new TestSection, 0, nullptr)));
  section->StoreFloat(x, CTvxTverrElem::colX);
  return section;
}

}  // namespace footfix
