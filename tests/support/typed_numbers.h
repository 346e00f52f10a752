#pragma once
// What a user types into a number field of a program's own forms is the
// number stored: "7.5" and "7,5" store 7.5 (engineers type a point, the
// Norwegian decimal sign is the comma), "1e3" stores 1000 (or, in a field
// that takes no 1000, gives its limits message), and "12.5.3" is named in a
// message and stores nothing. The first field of an edit and the
// first column of a grid of the program's record tree that take those values
// are typed into as a user would, key by key.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/records/col_info.h"
#include "framework/records/input_limits.h"
#include "framework/records/record.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/control_source.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/tree_view.h"
#include "framework/shell/tvx_edit.h"
#include "tests/support/form_input_names.h"
#include "tests/support/scripted_message_box.h"

namespace tvxtest {

namespace typed {
struct Case {
  const char* text;
  double stored;  // NaN: a message, and the value kept (so too for a number the field's limits refuse)
};
inline const Case kCases[] = {{"7.5", 7.5}, {"7,5", 7.5}, {"1e3", 1000.0}, {"12.5.3", std::nan("")}};

// A float column typed with the user's sign whose field takes 7.5.
inline bool TakesTheCases(const CTvxDataCell& cell) {
  if (!cell.m_pRecord) return false;
  const CTvxColInfo* info = cell.m_pRecord->GetColInfo(cell.m_nColumn);
  double lower = 0, upper = 0;
  if (!info || info->GetType() != TVX_COL_FLOAT || (info->GetFlags() & TVX_CF_NEGATED) ||
      !TvxInputLimitsOf(cell.m_pRecord, cell.m_nColumn, lower, upper))
    return false;
  return (!info->HasMin() || info->GetFloatMin() <= 7.5f) && (!info->HasMax() || info->GetFloatMax() >= 7.5f);
}
// Whether the field of the cell takes the number as typed.
inline bool Takes(const CTvxDataCell& cell, double value) {
  const CTvxColInfo* info = cell.m_pRecord->GetColInfo(cell.m_nColumn);
  return (!info->HasMin() || info->GetFloatMin() <= value) && (!info->HasMax() || info->GetFloatMax() >= value);
}

// Types each case through `type` (which leaves the field) and compares what
// the record holds then; one line per case that differs.
inline void TypeCases(const std::string& where, const CTvxDataCell& cell, const std::function<void(const char*)>& type,
                      const std::function<void()>& leave, std::vector<std::string>& out) {
  for (const Case& c : kCases) {
    const float before = cell.m_pRecord->GetFloat(cell.m_nColumn);
    AnyMessageBox boxes;
    type(c.text);
    const float after = cell.m_pRecord->GetFloat(cell.m_nColumn);
    const bool message = !boxes.shown.empty();
    // A refused text stays in its field, which keeps the focus: Escape takes
    // it back, as a user would, before anything else is typed or chosen.
    if (message) leave();
    // A number beyond the field's limits is named by the limits message.
    const bool refused = std::isnan(c.stored) || !Takes(cell, c.stored);
    const bool right =
        refused ? message && after == before : !message && std::fabs(after - c.stored) <= 1e-6 * std::fabs(c.stored);
    if (!right)
      out.push_back(where + ": \"" + c.text + "\" stored " + std::to_string(after) +
                    (message ? " with the message " + boxes.shown.front() : " without a message"));
  }
}
}  // namespace typed

// Walks the frame's record tree to the first edit and the first grid column
// that take the cases and types them in; what differs, and in `found` how
// many fields were typed into (2 when both were found).
inline std::vector<std::string> TypedNumbersOfTree(C3WaySplitterFrame& frame, int& found) {
  std::vector<std::string> out;
  found = 0;
  CTreeViewEx* view = frame.GetTreeView();
  if (!view) return out;
  CTreeCtrl& tree = view->GetTreeCtrl();
  // The program's window in front, as the user's: a field is left, and its
  // text stored, as the focus moves on.
  QWidget* window = frame.GetWidget()->window();
  window->show();
  window->activateWindow();
  QApplication::processEvents();
  std::vector<HTREEITEM> items;
  std::function<void(HTREEITEM)> collect = [&](HTREEITEM item) {
    for (; item; item = tree.GetNextSiblingItem(item)) {
      items.push_back(item);
      collect(tree.GetChildItem(item));
    }
  };
  collect(tree.GetRootItem());
  bool edited = false, gridded = false;
  for (HTREEITEM item : items) {
    if (edited && gridded) break;
    if (!tree.SelectItem(item)) continue;
    auto* form = DynamicDowncast<CTvxFormView>(frame.GetAlphaView());
    if (!form) continue;
    const std::string label = tree.GetItemText(item);
    for (const auto& window : form->GetFormData().GetWrappers()) {
      if (edited) break;
      auto* edit = DynamicDowncast<CTvxEdit>(window.get());
      if (!edit || !edit->GetControlSource() || !edit->IsWindowVisible() || !edit->IsWindowEnabled() ||
          edit->IsReadOnly())
        continue;
      const CTvxDataCell cell = edit->GetControlSource()->GetCell();
      if (!typed::TakesTheCases(cell)) continue;
      // A field whose number the program works out again from the others
      // (a shrinkage strain) does not keep even the regional form: the next
      // field is typed into instead.
      {
        AnyMessageBox boxes;
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
        QTest::keyClicks(edit->GetWidget(), "7,5");
        QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
        if (cell.m_pRecord->GetFloat(cell.m_nColumn) != 7.5f) continue;
      }
      edited = true;
      ++found;
      typed::TypeCases(
          label + ", field " + std::to_string(edit->GetDlgCtrlID()), cell,
          [&](const char* text) {
            edit->SetFocus();
            edit->SendMessage(EM_SETSEL, 0, -1);
            QTest::keyClicks(edit->GetWidget(), text);
            QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
          },
          [&] {
            QTest::keyClick(edit->GetWidget(), Qt::Key_Escape);
            QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
          },
          out);
    }
    for (CSpreadControl* grid : gridded ? std::vector<CSpreadControl*>() : GridsOf(*form)) {
      CTvxSpreadInfo* info = grid->GetSpreadInfo();
      if (gridded || !info || (grid->GetOptions() & TVX_GRID_READ_ONLY)) continue;
      for (int index = 0; index < grid->GetColumnCount() && !gridded; ++index) {
        const CSpreadControlColData* data = grid->GetColData(index);
        if (!data || (data->m_wFlags & TVX_GRIDCOL_CHOICE) || info->IsCellLocked(data->m_nViewColumn, 0)) continue;
        grid->SetLong(SPR_COL, index + 1);
        grid->SetLong(SPR_ROW, 1);
        if (grid->GetLong(SPR_CELL_TYPE) == SPR_TYPE_STATIC) continue;
        const CTvxDataCell cell = info->GetCell(data->m_nViewColumn, 0);
        if (!typed::TakesTheCases(cell)) continue;
        gridded = true;
        ++found;
        typed::TypeCases(
            label + ", grid column " + std::to_string(index + 1), cell,
            [&](const char* text) {
              grid->SetFocus();
              grid->SetLong(SPR_COL, index + 1);
              grid->SetLong(SPR_ROW, 1);
              grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
              QTest::keyClicks(grid->GetWidget(), text);
              QTest::keyClick(grid->GetWidget(), Qt::Key_Return);
              // A refused text stays in the cell being edited.
              QTest::keyClick(grid->GetWidget(), Qt::Key_Escape);
            },
            [&] { QTest::keyClick(grid->GetWidget(), Qt::Key_Escape); }, out);
      }
    }
  }
  return out;
}

}  // namespace tvxtest
