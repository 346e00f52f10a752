/*
 * Records unmet requirements as rows of a list, and binds that list to a grid which serves the
 * printed table as well.
 */
#include <limits>

#include "framework/graphics/report_writer.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"

TVX_IMPLEMENT_DYNAMIC(CMinMangelB1Info, CTvxSpreadInfo)

int CMinMangelB1Liste::AddEntry(int message, int span, float distance, float value) {
  // Appending a null record leaves the making of the row to the root's CreateRecord; if that
  // fails, 0 is returned and nothing is written.
  TvxPosition position = Append(nullptr, 0, nullptr);
  CTvxRecord* entry = position ? GetAt(position) : nullptr;
  if (!entry) return 0;
  entry->SetInt(span, 0, nullptr, CEnkMinRec::colSpan);
  entry->SetFloat(distance, 0, nullptr, CEnkMinRec::colPosition);
  entry->StoreInt(message, CEnkMinRec::colRequirement);
  // Written last, since only this call carries the validation flag: the other three columns are
  // then already filled.
  entry->SetFloat(value, TVX_SET_VALIDATE_AFTER, nullptr, CEnkMinRec::colValue);
  return 1;
}

// An empty list answers 1, a list with rows 0.
int CMinMangelB1Liste::GetViewCalcState(CObject*) { return GetCount() == 0 ? 1 : 0; }

void CMinMangelB1Info::Attach(CKolmiru1TvxRec* root) {
  CTvxSpreadInfo::AttachSource(root);
  CTvxRecordList* list = root ? root->GetRequirementsList() : nullptr;
  if (!list) return;
  SetMainSource(list);
  // Relies on the column numbers from colSpan to colValue being consecutive.
  for (int column = CEnkMinRec::colSpan; column <= CEnkMinRec::colValue; ++column) SetColumn(column, column);
}

void CMinMangelB1Liste::PrintTable(CHvnPrintFile& file) {
  CMinMangelB1Info info;
  info.Attach(CKolmiru1TvxRec::FromObject(file.GetPageLayout()));
  if (!info.GetRowSource()) return;
  const int table = file.AddTable(&info, 1820, 0, 0, 0, 0, 0);
  // Explanation and heading of each column.
  static constexpr UINT kTexts[4][2] = {{1824, 1826}, {1828, 1830}, {1832, 1834}, {1836, 1838}};
  for (int column = 0; column < 4; ++column)
    file.AddTableColumn(table, column, kTexts[column][0], kTexts[column][1], 0, 0, 0, 0, 0);
  file.WriteTables();
}
