#pragma once
// The fields of a form that show a numeric input value the input check would
// name only by class and column: the programs' tables name every column a form
// shows (framework/records/input_names.h), and a field added to a form without
// its name fails the form's test instead of falling back silently.
#include <string>
#include <vector>

#include "framework/records/input_limits.h"
#include "framework/records/input_names.h"
#include "framework/shell/control_source.h"
#include "framework/shell/control_wrapper.h"
#include "framework/shell/form_data.h"
#include "framework/shell/spread_control.h"

namespace tvxtest {

// "control id: class column n" for each shown field of `form` bound to a
// numeric input column that has no name.
inline std::vector<std::string> UnnamedInputFields(const CTvxFormData& form) {
  std::vector<std::string> unnamed;
  CWnd* container = form.GetOwner();
  for (const auto& window : form.GetWrappers()) {
    auto* wrapper = DynamicDowncast<CTvxControlWrapper>(window.get());
    CTvxControlSource* source = wrapper ? wrapper->GetControlSource() : nullptr;
    if (!source) continue;
    const int id = wrapper->GetDlgCtrlID();
    const CWnd* control = container ? container->GetDlgItem(id) : nullptr;
    if (control && (control->GetStyle() & WS_VISIBLE) == 0) continue;
    CTvxDataCell cell = source->GetCell();
    double lower = 0, upper = 0;
    if (!cell.m_pRecord || !TvxInputLimitsOf(cell.m_pRecord, cell.m_nColumn, lower, upper)) continue;
    if (TvxInputNameOf(*cell.m_pRecord, cell.m_nColumn).empty())
      unnamed.push_back(std::to_string(id) + ": " + cell.m_pRecord->GetRuntimeClass()->m_lpszClassName + " column " +
                        std::to_string(cell.m_nColumn));
  }
  return unnamed;
}

// For each numeric input column `grid` shows: the name the input check gives
// the value in its first row and the column's heading (its first line), as
// "name = heading".
inline std::vector<std::string> GridNamesAndHeadings(CSpreadControl& grid) {
  std::vector<std::string> out;
  CTvxSpreadInfo* info = grid.GetSpreadInfo();
  if (!info) return out;
  for (int index = 0; index < grid.GetColumnCount(); ++index) {
    const CTvxDataCell cell = info->GetCell(grid.GetColData(index)->m_nViewColumn, 0);
    double lower = 0, upper = 0;
    if (!cell.m_pRecord || !TvxInputLimitsOf(cell.m_pRecord, cell.m_nColumn, lower, upper)) continue;
    grid.SetLong(SPR_COL, index + 1);
    grid.SetLong(SPR_ROW, 0);
    const std::string heading = grid.GetText(SPR_TEXT);
    out.push_back(TvxInputNameOf(*cell.m_pRecord, cell.m_nColumn) + " = " + heading.substr(0, heading.find('\n')));
  }
  return out;
}

}  // namespace tvxtest
