/*
 * Finds a section point from a span and a running index and reports its position and limits. The
 * step functions first move into the neighbouring span when the index lies past an end, then hand
 * over to the clamp, which settles the index and fills in the step. Callers number spans from 1,
 * while the list itself counts from 0.
 */
#include "programs/rcgirder/model/rcg_span_list.h"

#include <algorithm>

#include "engine/statics/elements.h"

TVX_IMPLEMENT_SERIAL(CBetStavKBList, CStavKBList, VERSIONABLE_SCHEMA | 510)

namespace {

int PointCount(CStavTvxElem* span) {
  CTvxRecordList* sections = span ? span->GetSections() : nullptr;
  return sections ? sections->GetCount() : 0;
}

}  // namespace

CStatikkObject* CBetStavKBList::GetMemberStatics(int number, bool previous) {
  // Number 3 gives index 2, or 1 for the span before it. Number 1 has no span before it, so the
  // index is -1 and the result null.
  const int index = number - (previous ? 2 : 1);
  if (number < 1 || index < 0 || number > GetCount()) return nullptr;
  auto* span = DynamicDowncast<CStavTvxElem>(GetRecord(index));
  return span ? span->GetStatikkObject() : nullptr;
}

bool CBetStavKBList::ClampSectionNr(CStavTvxElem* span, int& index, SectionStep& step) {
  const int n = PointCount(span);
  // Leaves index and step untouched, and keeps the upper bound of the clamp below from becoming
  // -1.
  if (n == 0) return false;
  const int at = IndexOf(span);
  const bool last = at == GetCount() - 1;
  step.count = last ? n - 1 : n;
  step.lowest = at == 0 ? 0 : -1;
  index = std::clamp(index, 0, n - 1);
  step.position = static_cast<CTvxTverrElem*>(span->GetSections()->GetRecord(index))->GetX();
  return true;
}

bool CBetStavKBList::ClampSectionNrOfSpan(int number, int& index, SectionStep& step) {
  if (number < 1 || number > GetCount()) return false;
  return ClampSectionNr(DynamicDowncast<CStavTvxElem>(GetRecord(number - 1)), index, step);
}

// With 11 points in an inner span, index 11 leads to point 0 of the next. On false, index and span
// may already have been changed, so callers must not go on with them.
bool CBetStavKBList::StepSectionNr(int& index, CStavTvxElem*& span, SectionStep& step) {
  const int at = IndexOf(span);
  if (at < 0) return false;
  const int n = PointCount(span);
  const bool last = at == GetCount() - 1;
  const int count = last ? n - 1 : n;
  if (index >= count) {
    if (last) {
      index = n - 1;
    } else {
      span = DynamicDowncast<CStavTvxElem>(GetRecord(at + 1));
      index = 0;
    }
  } else if (index < 0) {
    if (at == 0) {
      index = 0;
    } else {
      span = DynamicDowncast<CStavTvxElem>(GetRecord(at - 1));
      index = PointCount(span) - 1;
    }
  }
  return ClampSectionNr(span, index, step);
}

bool CBetStavKBList::StepSectionNrOfSpan(int& index, int& number, SectionStep& step) {
  if (number < 1 || number > GetCount()) return false;
  auto* span = DynamicDowncast<CStavTvxElem>(GetRecord(number - 1));
  if (!StepSectionNr(index, span, step)) return false;
  number = IndexOf(span) + 1;
  return true;
}
