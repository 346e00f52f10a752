/*
 * Fills the list of unmet requirements, declares the span print choices as five boolean columns,
 * and connects both to their spread views. Each view looks its list up from whatever source it is
 * attached to and then binds list columns to view columns by equal number, so the column order is
 * shared between record and view.
 */
#include "programs/rcgirder/model/rcg_requirements.h"

#include <cstdio>

#include "engine/statics/elements.h"
#include "programs/rcgirder/model/rcg_ids.h"

TVX_IMPLEMENT_SERIAL(CMinMangelKBListe, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CMinMangelKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_SERIAL(CDimFeltValgRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CDimFeltValgInfo, CTvxSpreadInfo)

int CMinMangelKBListe::AddRequirement(int requirement, int span, float position, float value) {
  TvxPosition at = Append(nullptr, 0, nullptr);
  CTvxRecord* entry = at ? GetAt(at) : nullptr;
  if (!entry) return 0;
  entry->StoreInt(span, CEnkMinRec::colSpan);
  entry->StoreInt(requirement, CEnkMinRec::colRequirement);
  entry->StoreFloat(position, CEnkMinRec::colPosition);
  // The value goes last, through the validating setter, so the row's span, requirement and
  // position are already in place when validation runs.
  entry->SetFloat(value, TVX_SET_VALIDATE_AFTER, nullptr, CEnkMinRec::colValue);
  return 1;
}

void CMinMangelKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* record = DynamicDowncast<CTvxRecord>(source);
  CTvxRecordList* list = record ? TekGetRootList(record, RCG_LIST_REQUIREMENTS) : nullptr;
  // The source may also be the list itself, which the record lookup above does not find.
  if (!list) list = DynamicDowncast<CMinMangelKBListe>(source);
  if (!list) return;
  SetMainSource(list);
  for (int column = 0; column < 4; ++column) SetColumn(column, column);
}

void CDimFeltValgRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  SetInfoFlags(dx, 2);
  // Each flag is stored at its own column number, so renumbering a column also moves its place in
  // the array.
  AddBoolCol(dx, &m_choices[colRequired], colRequired, 1, 0, 1);
  AddBoolCol(dx, &m_choices[colSummary], colSummary, 1, 0, 1);
  AddBoolCol(dx, &m_choices[colMoment], colMoment, 1, 0, 0);
  AddBoolCol(dx, &m_choices[colShear], colShear, 1, 0, 0);
  AddBoolCol(dx, &m_choices[colCrack], colCrack, 1, 0, 0);
}

void CDimFeltValgInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* record = DynamicDowncast<CTvxRecord>(source);
  CTvxRecordList* contents = record ? TekGetRootList(record, TEK_LIST_OUTPUT_CONTENTS) : nullptr;
  CTvxRecord* first = contents && contents->GetCount() > 0 ? contents->GetRecord(0) : nullptr;
  CTvxRecordList** slot = first ? first->GetListSlot(RCG_LIST_SPAN_PRINT_CHOICES) : nullptr;
  // Without a first contents record holding this list, the view keeps no main source from here.
  if (!slot || !*slot) return;
  SetMainSource(*slot);
  for (int column = 0; column < 5; ++column) SetColumn(column, column);
}

std::vector<std::string> RcgErrorInfo::Texts() const {
  // Rounds to whole numbers, so 1249.6 gives "1250"; text beyond 63 characters is cut.
  auto format = [](const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return std::string(text);
  };
  return {std::to_string(span),        format("%.0f", distance), format("%.0f", bottomArea),
          format("%.0f", bottomCover), format("%.0f", topArea),  format("%.0f", topCover)};
}
