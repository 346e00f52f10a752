/*
 * Works out where a reinforcement section stands in the beam and sets up the grids in which
 * sections are edited. The free functions clamp or step a running number against the members'
 * point lists, counting spans from 1 and points from 0. The grid classes bind to a section list or
 * to one section, show the span through the members list, and combine the list's state with the
 * section's own to decide which cells are locked. Binding must come first, because it sets the
 * pointers the lock test reads.
 */
#include "programs/rcgirder/model/rcg_sections.h"

#include <algorithm>

#include "engine/statics/elements.h"
#include "framework/records/document.h"
#include "framework/records/input_names.h"

TVX_IMPLEMENT_DYNAMIC(CArmSnittListInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CArmSnittInfo, CArmSnittListInfo)

namespace {
// The form of a reinforcement section, titled by the list it stands in,
// names the section's place by its labels.
enum : UINT { IDS_SECTIONS_FORM = 23173, IDS_LABEL_NUMBER = 23174, IDS_LABEL_DISTANCE = 23175 };
const TvxInputNames kSectionNames(RUNTIME_CLASS(CArmSnittRec), IDS_SECTIONS_FORM,
                                  {{CArmSnittRec::colNumber, IDS_LABEL_NUMBER},
                                   {CArmSnittRec::colDistance, IDS_LABEL_DISTANCE}});
}  // namespace

namespace {

int PointCount(CTvxRecord* span) {
  auto* member = DynamicDowncast<CStavTvxElem>(span);
  CTvxRecordList* points = member ? member->GetSections() : nullptr;
  return points ? points->GetCount() : 0;
}

float PointPosition(CTvxRecord* span, int number) {
  auto* member = DynamicDowncast<CStavTvxElem>(span);
  CTvxRecordList* points = member ? member->GetSections() : nullptr;
  CTvxRecord* point = points ? points->GetRecord(number) : nullptr;
  return point ? point->GetFloat(0) : 0.0f;
}

// With three spans of 11 points each, the limits are 0 to 11, -1 to 11 and -1 to 10. The value
// past an end can thus be entered, and a step turns it into a point of the neighbour.
void LimitsOf(CTvxRecordList* spans, int span, RcgSectionPlace& place) {
  const int count = spans ? spans->GetCount() : 0;
  place.min = span > 1 ? -1 : 0;
  place.max = PointCount(spans && span >= 1 && span <= count ? spans->GetRecord(span - 1) : nullptr);
  if (span >= count) place.max = std::max(place.max - 1, 0);
}

}  // namespace

RcgSectionPlace RcgClampSectionNr(CTvxRecordList* spans, int span, int number) {
  RcgSectionPlace place;
  place.span = span;
  place.number = number;
  const int count = spans ? spans->GetCount() : 0;
  if (span < 1 || span > count) return place;
  CTvxRecord* member = spans->GetRecord(span - 1);
  const int points = PointCount(member);
  // The inner max keeps the upper bound from falling below 0 in a span without points, since
  // std::clamp needs ordered bounds. Such a span gives number 0 with valid false.
  place.number = std::clamp(number, 0, std::max(points - 1, 0));
  place.position = PointPosition(member, place.number);
  place.valid = points > 0;
  LimitsOf(spans, span, place);
  return place;
}

// Moves by one span at most, whatever the overshoot. With 11 points in span 1, both 11 and 50 lead
// to point 0 of span 2, and -1 in span 2 leads back to point 10 of span 1.
RcgSectionPlace RcgStepSectionNr(CTvxRecordList* spans, int span, int number) {
  const int count = spans ? spans->GetCount() : 0;
  if (span < 1 || span > count) return RcgClampSectionNr(spans, span, number);
  const int points = PointCount(spans->GetRecord(span - 1));
  if (number >= points && span < count) return RcgClampSectionNr(spans, span + 1, 0);
  if (number < 0 && span > 1) return RcgClampSectionNr(spans, span - 1, PointCount(spans->GetRecord(span - 2)) - 1);
  return RcgClampSectionNr(spans, span, number);
}

int RcgSectionNrLimits(CArmSnittRec& section, int& min, int& max) {
  CTvxRecordList* spans = TekGetRootList(&section, TEK_LIST_MEMBERS);
  const int index = spans && section.GetSpan() ? spans->IndexOf(section.GetSpan()) : -1;
  // Without a span in the list the field gets the range -1 to 100, yet the result is 0, so here
  // the result is not the max.
  if (index < 0) {
    min = -1;
    max = 100;
    return 0;
  }
  RcgSectionPlace place;
  LimitsOf(spans, index + 1, place);
  min = place.min;
  max = place.max;
  return max;
}

int RcgSectionListState(CTvxRecordList* sections) {
  CTvxRecord* owner = sections ? sections->GetOwnerRecord() : nullptr;
  CTvxDocument* doc = owner ? owner->GetDocument() : nullptr;
  // A null section list ends up as 0x11, since neither document nor spans can be reached through
  // it.
  int state = doc && (doc->GetCalcState() & 0x200) ? 0 : 0x10;
  CTvxRecordList* spans = owner ? TekGetRootList(owner, TEK_LIST_MEMBERS) : nullptr;
  if (!spans || spans->GetCount() == 0) state |= 1;
  for (int i = 0; sections && i < sections->GetCount(); ++i)
    if (auto* section = DynamicDowncast<CArmSnittRec>(sections->GetRecord(i))) state |= section->CheckState();
  return state;
}

// ---------------------------------------------------------------- layouts

void CArmSnittListInfo::SetColumns(CTvxRecordList* spans) {
  m_pSpans = spans;
  SetColumn(vcSpan, CArmSnittRec::colSpan, TVX_SUB_POINTER_INDEX, spans);
  // From vcNumber on, the view columns double as the record's column numbers, so renumbering
  // either side alone would show the wrong fields.
  for (int column = vcNumber; column <= vcInclude; ++column) SetColumn(column, column);
}

void CArmSnittListInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* list = DynamicDowncast<CArmSnittList>(source);
  if (!list)
    if (auto* root = DynamicDowncast<CTvxRecord>(source))
      for (CTvxRecordList* child : root->GetChildLists())
        if ((list = DynamicDowncast<CArmSnittList>(child))) break;
  if (!list) return;
  m_pSections = list;
  SetMainSource(list);
  CTvxRecord* owner = list->GetOwnerRecord();
  SetColumns(owner ? TekGetRootList(owner, TEK_LIST_MEMBERS) : nullptr);
}

bool CArmSnittListInfo::IsCellLocked(int viewColumn, int row) {
  CTvxRecordList* sections = m_pSections;
  const int listState = RcgSectionListState(sections);
  auto* section = sections ? DynamicDowncast<CArmSnittRec>(sections->GetRecord(row)) : nullptr;
  // The single-section grid has only row 0, and its section need not be record 0 of the list.
  if (auto* one = dynamic_cast<CArmSnittInfo*>(this)) section = row == 0 ? one->GetSection() : nullptr;
  if (!section) return (listState & 0x11) != 0;
  if (listState & 0x11) return true;
  const int state = section->CheckState();
  // Span and name stay open under the section's own state, so a section whose number does not fit
  // its span can still be given another span.
  if (viewColumn == vcSpan || viewColumn == vcName) return false;
  return (state & 6) != 0;
}

void CArmSnittInfo::BindSource(CTvxDataSource* root, CArmSnittRec* section) {
  m_pSection = section;
  auto* record = DynamicDowncast<CTvxRecord>(root);
  CTvxRecordList* sections = section ? section->GetParentList() : nullptr;
  m_pSections = sections;
  // Calls the base directly, because the inherited override would make the whole list the main
  // source instead of this one section.
  CTvxSpreadInfo::AttachSource(root);
  // The columns are set up once; later bindings only change the record.
  const bool first = !HasColumns();
  SetMainSource(section);
  if (first) SetColumns(record ? TekGetRootList(record, TEK_LIST_MEMBERS) : nullptr);
}
