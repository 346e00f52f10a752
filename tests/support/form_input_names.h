#pragma once
// The fields of a form that show a numeric input value the input check would
// name only by class and column: the programs' tables name every column a form
// shows (framework/records/input_names.h), and a field added to a form without
// its name fails the form's test instead of falling back silently.
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "framework/records/input_limits.h"
#include "framework/records/input_names.h"
#include "framework/records/col_info.h"
#include "framework/records/record.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/control_source.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/control_wrapper.h"
#include "framework/shell/form_data.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/tree_view.h"
#include "framework/shell/tvx_edit.h"
#include "platform/ui/spread_sheet.h"
#include "platform/ui/ui_resources.h"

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

namespace formlimits {
inline bool IsWhole(const CTvxColInfo& info) {
  const WORD type = info.GetType();
  return type == TVX_COL_BYTE || type == TVX_COL_INT || type == TVX_COL_LONG;
}
// A list's value: the lists keep their values as 16-bit words, "no type"
// (-2) as 65534.
inline int ChoiceValue(int stored) { return stored >= 32768 ? stored - 65536 : stored; }
inline std::string Where(const CTvxDataCell& cell) {
  const std::string name = TvxInputNameOf(*cell.m_pRecord, cell.m_nColumn);
  return (name.empty() ? std::string(cell.m_pRecord->GetRuntimeClass()->m_lpszClassName) : name) + " (column " +
         std::to_string(cell.m_nColumn) + ")";
}
inline std::string Range(double lower, double upper) {
  return "[" + std::to_string(lower) + ", " + std::to_string(upper) + "]";
}
// What differs between what the field of `cell` takes and what the input
// check takes, added to `out`, and a field the check's message would name
// only by class and column: a whole number chosen from a list
// (`choices`, not empty) is held by the check to limits the program set,
// which take every choice (and what the program itself writes beside them,
// an own cement class); a typed value within the field's limits passes the
// check.
inline void Compare(const CTvxDataCell& cell, const std::vector<int>& choices, std::vector<std::string>& out) {
  double lower = 0, upper = 0;
  if (!cell.m_pRecord || !TvxInputLimitsOf(cell.m_pRecord, cell.m_nColumn, lower, upper)) return;
  const CTvxColInfo* info = cell.m_pRecord->GetColInfo(cell.m_nColumn);
  if (!info) return;
  if (TvxInputNameOf(*cell.m_pRecord, cell.m_nColumn).empty()) out.push_back(Where(cell) + ": no name");
  if (!choices.empty() && IsWhole(*info)) {
    const double least = *std::min_element(choices.begin(), choices.end());
    const double largest = *std::max_element(choices.begin(), choices.end());
    if (!info->HasProgramMin() || !info->HasProgramMax() || lower > least || upper < largest)
      out.push_back(Where(cell) + ": the check takes " + Range(lower, upper) + ", the list offers " +
                    Range(least, largest));
    return;
  }
  double formLower = 0, formUpper = 0;
  const bool hasLower = TvxFormLimitOf(*info, false, formLower), hasUpper = TvxFormLimitOf(*info, true, formUpper);
  if ((hasLower && formLower < lower) || (hasUpper && formUpper > upper))
    out.push_back(Where(cell) + ": the check takes " + Range(lower, upper) + ", the field " +
                  Range(hasLower ? formLower : lower, hasUpper ? formUpper : upper));
}
}  // namespace formlimits

// What a user can change of a form: the cell a field or a grid column
// writes, and the values of its list (empty for a typed value).
using ChangeableVisit = std::function<void(const CTvxDataCell& cell, const std::vector<int>& choices)>;

// Each shown field of `form` the user can change.
inline void ForEachChangeableField(const CTvxFormData& form, const ChangeableVisit& visit) {
  CWnd* container = form.GetOwner();
  for (const auto& window : form.GetWrappers()) {
    auto* wrapper = DynamicDowncast<CTvxControlWrapper>(window.get());
    CTvxControlSource* source = wrapper ? wrapper->GetControlSource() : nullptr;
    if (!source) continue;
    const CWnd* control = container ? container->GetDlgItem(wrapper->GetDlgCtrlID()) : nullptr;
    if (control && (control->GetStyle() & WS_VISIBLE) == 0) continue;
    // A field the user cannot change (a result shown, a value the program
    // works out) takes nothing typed.
    if (!wrapper->IsWindowEnabled()) continue;
    if (auto* edit = DynamicDowncast<CTvxEdit>(wrapper); edit && edit->IsReadOnly()) continue;
    std::vector<int> choices;
    if (auto* choice = DynamicDowncast<CTvxChoiceWrapper>(wrapper); choice && choice->GetChoices())
      for (int i = 0; i < choice->GetChoices()->GetCount(); ++i)
        choices.push_back(formlimits::ChoiceValue(choice->GetChoices()->GetValueAt(i)));
    visit(source->GetCell(), choices);
  }
}

// Each column `grid` lets the user change, by its first row: a column whose
// cells store a choice of its list, and a typed column.
inline void ForEachChangeableGridColumn(CSpreadControl& grid, const ChangeableVisit& visit) {
  CTvxSpreadInfo* info = grid.GetSpreadInfo();
  if (!info) return;
  if (grid.GetOptions() & TVX_GRID_READ_ONLY) return;
  for (int index = 0; index < grid.GetColumnCount(); ++index) {
    const CSpreadControlColData* data = grid.GetColData(index);
    if (!data || info->IsCellLocked(data->m_nViewColumn, 0)) continue;
    // A column that shows what the program works out takes nothing typed.
    grid.SetLong(SPR_COL, index + 1);
    grid.SetLong(SPR_ROW, 1);
    if (grid.GetLong(SPR_CELL_TYPE) == SPR_TYPE_STATIC) continue;
    std::vector<int> choices;
    if ((data->m_wFlags & TVX_GRIDCOL_CHOICE) && data->m_pChoices)
      for (int i = 0; i < data->m_pChoices->GetCount(); ++i)
        choices.push_back(formlimits::ChoiceValue(data->m_pChoices->GetValueAt(i)));
    visit(info->GetCell(data->m_nViewColumn, 0), choices);
  }
}

// For each shown field of `form` the user can change, bound to a numeric
// input column that has no name or whose limits in the input check are not the field's: a field's choice list
// spans the check's limits exactly (a file's kind of 9 is refused), and
// every value a typed field takes passes the check.
inline std::vector<std::string> FieldLimitMismatches(const CTvxFormData& form) {
  std::vector<std::string> out;
  ForEachChangeableField(form, [&](const CTvxDataCell& cell, const std::vector<int>& choices) {
    formlimits::Compare(cell, choices, out);
  });
  return out;
}

// The same for each numeric input column `grid` lets the user change.
inline std::vector<std::string> GridLimitMismatches(CSpreadControl& grid) {
  std::vector<std::string> out;
  ForEachChangeableGridColumn(grid, [&](const CTvxDataCell& cell, const std::vector<int>& choices) {
    formlimits::Compare(cell, choices, out);
  });
  return out;
}

// The grids of a form: the spreadsheet controls of its template.
inline std::vector<CSpreadControl*> GridsOf(CTvxFormView& form) {
  std::vector<CSpreadControl*> grids;
  if (const TvxDialogTemplate* t = TvxFindDialogTemplate(form.GetTemplateId()))
    for (const TvxDialogControl& c : t->controls)
      if (c.className == TVX_SPREAD_CLASS)
        if (auto* grid = dynamic_cast<CSpreadControl*>(form.GetFormData().FindSpreadControl(c.id)))
          grids.push_back(grid);
  return grids;
}

// Each field and grid column the user can change of the form the view
// shows.
inline void ForEachChangeableCell(CWnd& view, const ChangeableVisit& visit) {
  auto* form = DynamicDowncast<CTvxFormView>(&view);
  if (!form) return;
  ForEachChangeableField(form->GetFormData(), visit);
  for (CSpreadControl* grid : GridsOf(*form)) ForEachChangeableGridColumn(*grid, visit);
}

// The mismatches of the form the view shows and of every grid in it.
inline std::vector<std::string> ViewLimitMismatches(CWnd& view) {
  std::vector<std::string> out;
  ForEachChangeableCell(view, [&](const CTvxDataCell& cell, const std::vector<int>& choices) {
    formlimits::Compare(cell, choices, out);
  });
  return out;
}

// Every item of the frame's record tree selected in turn, as a click would,
// and what the top right pane then shows handed to `visit` with the item's
// label. Returns how many items showed a view.
inline int ForEachTreeView(C3WaySplitterFrame& frame, const std::function<void(const std::string&, CView&)>& visit) {
  int items = 0;
  CTreeViewEx* view = frame.GetTreeView();
  if (!view) return items;
  CTreeCtrl& tree = view->GetTreeCtrl();
  // Each item by its path of sibling places: a selection may fill the tree
  // anew.
  std::vector<std::vector<int>> paths;
  std::function<void(HTREEITEM, std::vector<int>)> collect = [&](HTREEITEM item, std::vector<int> path) {
    for (int place = 0; item; item = tree.GetNextSiblingItem(item), ++place) {
      path.push_back(place);
      paths.push_back(path);
      collect(tree.GetChildItem(item), path);
      path.pop_back();
    }
  };
  collect(tree.GetRootItem(), {});
  const auto find = [&](const std::vector<int>& path) {
    HTREEITEM item = tree.GetRootItem();
    for (size_t depth = 0; depth < path.size() && item; ++depth) {
      if (depth > 0) item = tree.GetChildItem(item);
      for (int place = 0; item && place < path[depth]; ++place) item = tree.GetNextSiblingItem(item);
    }
    return item;
  };
  for (const std::vector<int>& path : paths) {
    HTREEITEM item = find(path);
    if (!item || !tree.SelectItem(item)) continue;
    CView* shown = frame.GetAlphaView();
    if (!shown) continue;
    ++items;
    visit(tree.GetItemText(item), *shown);
  }
  return items;
}

// Every item of the frame's record tree selected in turn, as a click would,
// and the mismatches of what the top right pane then shows, each once, as
// "item: mismatch". `items` counts the items shown.
inline std::vector<std::string> TreeLimitMismatches(C3WaySplitterFrame& frame, int& items) {
  std::vector<std::string> out;
  items = ForEachTreeView(frame, [&](const std::string& label, CView& shown) {
    for (const std::string& found : ViewLimitMismatches(shown)) {
      const std::string line = label + ": " + found;
      if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
    }
  });
  return out;
}

}  // namespace tvxtest
