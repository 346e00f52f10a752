/*
 * Fills the alpha pane's lists of load cases and combinations, and the form of one combination,
 * from the problem behind the document's root record. The list views bind their layout to that
 * problem and hand it to a grid with one name column; the calculated variants reuse the same code
 * with another flag or help text. The form turns on ShowCombination, which runs at the first
 * update with the first combination and later, through AttachChangeView, with the change view's
 * source. It binds the name and type controls once, but the rows, columns and choices each time.
 * IsResultForm chooses between input rows and calculated rows.
 */
#include "programs/footings/ui/load_list_views.h"

#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/records/program_document.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/control_source.h"
#include "framework/shell/help_pane.h"
#include "framework/shell/spread_control.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/ui/wall_views.h"

TVX_IMPLEMENT_DYNCREATE(CLastListView, CObjectListView)
TVX_IMPLEMENT_DYNCREATE(CBerLastListView, CLastListView)
TVX_IMPLEMENT_DYNCREATE(CKombListView, CObjectListView)
TVX_IMPLEMENT_DYNCREATE(CBerKombListView, CKombListView)
TVX_IMPLEMENT_DYNCREATE(CKombGeoAlfaView, CObjectItemView)
TVX_IMPLEMENT_DYNCREATE(CKombGeoSpreadControl, CSpreadControl)
TVX_IMPLEMENT_DYNCREATE(CKombGeoResultView, CKombGeoAlfaView)

namespace {

constexpr UINT IDD_LOAD_LIST_VIEW = 236, IDD_COMBINATION_VIEW = 195, IDD_COMBINATION_RESULT_VIEW = 197;
constexpr int IDC_COMBINATION_NAME = 1552, IDC_COMBINATION_TYPE = 1580, IDC_COMBINATION_ROWS = 2003;
constexpr UINT IDS_HELP_LOAD_CASES = 23724, IDS_HELP_COMBINATIONS = 23725, IDS_HELP_CALC_CASES = 3381,
               IDS_HELP_CALC_COMBINATIONS = 23726, IDS_HELP_COMBINATION = 23727;
// The number 1552 is both the control id of the name field and the id of the text that heads the
// combination list.
constexpr UINT IDS_LOAD_CASE_NAME = 1504, IDS_COMBINATION_NAME = 1552;
// The rows' headings and the kind's texts.
constexpr UINT IDS_ROW_HEADING_FIRST = 23770, IDS_KIND_PERMANENT = 23775, IDS_KIND_VARIABLE = 23776;

// Gives null when there is no document or when its root record does not implement IGeoRunRoot, so
// the views test the result before using it.
CRarovaProblem* ProblemOf(CHvnDocument* doc) {
  auto* root = doc ? dynamic_cast<IGeoRunRoot*>(doc->GetRootRecord()) : nullptr;
  return root ? root->GetProblem() : nullptr;
}

// A grid of one name column, 30 characters wide, that keeps its own size.
void SetupNameGrid(CSpreadControl* grid, CTvxSpreadInfo* info, UINT heading) {
  if (!grid) return;
  grid->SetFillView(false);
  grid->SetLong(SPR_MAX_COLS, 1);
  grid->AttachInfo(info);
  // Grid columns count from 1 and view columns from 0, so the name in view column 0 lands in grid
  // column 1; row 0 holds the heading.
  grid->SetColumn(1, -1, 0);
  grid->SetCellTextId(heading, 1, 0);
  grid->SetColumnWidth(1, 30);
  grid->SyncRowCount();
  grid->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
  grid->RefreshData();
}

}  // namespace

// ---------------------------------------------------------------------------
// Lists

CLastListView::CLastListView() : CLastListView(IDS_HELP_LOAD_CASES, false) {}

// The flag is only stored here. It takes effect in OnInitialUpdateHook, where it picks the user's
// or the calculated cases for the layout.
CLastListView::CLastListView(UINT helpTextId, bool calculated)
    : CObjectListView(IDD_LOAD_LIST_VIEW), m_bCalculated(calculated) {
  m_nHelpTextId = helpTextId;
  m_pHelpObject = std::make_unique<CTegneInfo>();
}

CRarovaProblem* CLastListView::GetProblem() const { return ProblemOf(GetDocument()); }

void CLastListView::OnInitialUpdateHook() {
  CRarovaProblem* problem = GetProblem();
  if (!problem) return;
  m_info.BindLoadCaseList(problem, m_bCalculated);
  SetupNameGrid(GetGrid(), &m_info, IDS_LOAD_CASE_NAME);
}

CBerLastListView::CBerLastListView() : CLastListView(IDS_HELP_CALC_CASES, true) {}

CKombListView::CKombListView() : CKombListView(IDS_HELP_COMBINATIONS) {}

CKombListView::CKombListView(UINT helpTextId) : CObjectListView(IDD_LOAD_LIST_VIEW) {
  m_nHelpTextId = helpTextId;
  m_pHelpObject = std::make_unique<CTegneInfo>();
}

void CKombListView::OnInitialUpdateHook() {
  CRarovaProblem* problem = ProblemOf(GetDocument());
  if (!problem) return;
  m_info.BindCombinationList(problem);
  SetupNameGrid(GetGrid(), &m_info, IDS_COMBINATION_NAME);
}

// Differs from its base in the help text only. The names come from the same binding, since input
// and calculated rows hang on the same combination record.
CBerKombListView::CBerKombListView() : CKombListView(IDS_HELP_CALC_COMBINATIONS) {}

// ---------------------------------------------------------------------------
// One combination

bool CKombGeoSpreadControl::GetCellText(std::string& text, int columnIndex, int rowIndex, CTvxDataCell& cell) {
  // The first column of the grid (index 0) is the load case.
  if (columnIndex != 0) return CSpreadControl::GetCellText(text, columnIndex, rowIndex, cell);
  text.clear();
  // The cell's record is either the load case itself or a row of the combination; for a row the
  // case is reached through its colLoadCase pointer. With neither, the text stays empty instead of
  // keeping what the caller passed in.
  CTvxRecord* loadCase = DynamicDowncast<CLastGeoRec>(cell.m_pRecord);
  if (!loadCase && cell.m_pRecord) loadCase = cell.m_pRecord->GetPtr(CEnkKombTvxRec::colLoadCase);
  if (loadCase) text = loadCase->GetString(CLastTvxRec::colName);
  return false;
}

CKombGeoAlfaView::CKombGeoAlfaView() : CKombGeoAlfaView(IDD_COMBINATION_VIEW, IDS_HELP_COMBINATION) {}

CKombGeoResultView::CKombGeoResultView() : CKombGeoAlfaView(IDD_COMBINATION_RESULT_VIEW, IDS_HELP_CALC_COMBINATIONS) {}

CKombGeoAlfaView::CKombGeoAlfaView(UINT templateId, UINT helpTextId) : CObjectItemView(templateId) {
  m_nHelpTextId = helpTextId;
  m_pHelpObject = std::make_unique<CTegneInfo>();
  // The tree (or the new-combination command) has bound a combination: a
  // new one has its name ready to be typed over.
  OnMessage(TVX_MSG_TREE_ITEM_BOUND, [this](WPARAM, LPARAM) -> LRESULT {
    // A name still equal to the column's initial value counts as new, so a renamed combination
    // does not take the focus. IsResultForm is asked when the message arrives, not while
    // constructing, where the virtual call would still reach this class's version and give false.
    auto* combination = DynamicDowncast<CTvxRecord>(m_combination.GetRowSource());
    if (combination && !IsResultForm() &&
        combination->GetString(CKombTvxRec::colName) == combination->GetStringInitialValue(CKombTvxRec::colName))
      GeoFocusWholeText(GetDlgItem(IDC_COMBINATION_NAME));
    return 1;
  });
  OnMessage(TVX_MSG_CREATE_WRAPPER, [this](WPARAM id, LPARAM child) -> LRESULT {
    // Only the rows' grid needs the class that shows load cases by name; the other controls get
    // their wrapper from the base handler.
    if (static_cast<int>(id) != IDC_COMBINATION_ROWS) return CallBaseHandler(id, child);
    auto* grid = new CKombGeoSpreadControl;
    // The new grid is handed to the sender of the message as the result. If it cannot take over
    // the window it is deleted here, and 0 is returned so that no dangling pointer leaves the
    // handler.
    if (!grid->SubclassWindow(reinterpret_cast<CWnd*>(child))) {
      delete grid;
      return 0;
    }
    grid->InitColumns(m_formData.HasFlag(TVX_FORM_GRID_OPTION));
    return reinterpret_cast<LRESULT>(grid);
  });
}

CRarovaProblem* CKombGeoAlfaView::GetProblem() const { return ProblemOf(GetDocument()); }

CSpreadControl* CKombGeoAlfaView::GetGrid() {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(IDC_COMBINATION_ROWS));
}

// With an empty list, or no problem, nothing is bound here and the controls wait for the first
// combination that AttachChangeView brings.
void CKombGeoAlfaView::OnInitialUpdateHook() {
  CRarovaProblem* problem = GetProblem();
  CTvxRecordList* combinations = problem ? problem->GetList(TEK_LIST_COMBINATIONS) : nullptr;
  if (combinations && combinations->GetCount() > 0) ShowCombination(combinations->GetRecord(0));
}

// A source that is not a combination leaves the form as it was and gives false.
bool CKombGeoAlfaView::AttachChangeView(CTvxChangeView* view) {
  auto* combination = DynamicDowncast<CKombGeoRec>(view ? view->GetSource() : nullptr);
  if (!combination) return false;
  ShowCombination(combination);
  return true;
}

// Runs again for each combination shown. The two layouts are bound to the new record first, then
// the grid that reads them is set up. The final RefreshControls matters because the name and type
// controls are not bound again after the first call and must still take up the new values.
void CKombGeoAlfaView::ShowCombination(CTvxRecord* record) {
  auto* combination = DynamicDowncast<CKombGeoRec>(record);
  CRarovaProblem* problem = GetProblem();
  if (!combination || !problem) return;
  m_combination.BindCombination(combination);
  const bool result = IsResultForm();
  m_rows.BindRows(result ? combination->GetCalculatedRows() : combination->GetRows(), problem->GetLoadCaseList());
  // Bound once: the layout follows the combination shown, and binding a
  // control again would end its old source, which takes the layout's column
  // with it (the type then showed the combination shown before).
  if (!m_bControlsBound) {
    m_formData.BindControl(IDC_COMBINATION_TYPE, &m_combination, 0);
    m_formData.BindControl(IDC_COMBINATION_NAME, &m_combination, 1);
    m_bControlsBound = true;
  }
  // Types 1, 2 and 4 do not belong to footings.
  if (auto* type = m_formData.FindChoice(IDC_COMBINATION_TYPE)) {
    // Emptied first, or each further combination shown would add the same four types once more.
    type->ClearChoices();
    // The text id is 1583 plus the type's number, so the enumeration's values and the string ids
    // must keep in step.
    for (int t : {GEO_COMBINATION_STR, GEO_COMBINATION_SLS, GEO_COMBINATION_EQU, GEO_COMBINATION_GEO})
      type->AddChoiceString(t, 1583 + static_cast<UINT>(t));
    type->SetIndexMode(true);
    type->FillChoices();
    // The list has just been rebuilt, so the type held by the bound source is shown again.
    if (CTvxControlSource* source = type->GetControlSource()) type->ShowValue(source->GetCell());
  }
  if (CSpreadControl* grid = GetGrid()) {
    grid->SetFillView(false);
    grid->SetLong(SPR_MAX_COLS, 5);
    grid->AttachInfo(&m_rows);
    // Grid column: view column, width in characters (the factors wide enough
    // for "Max gamma" on one line of the heading, the kind for "Variabel
    // total").
    const struct {
      int grid, view;
      float width;
    } columns[] = {{1, 0, 19.62f}, {2, 2, 14.0f}, {3, 1, 13.0f}, {4, 3, 13.0f}, {5, 4, 6.54f}};
    grid->SetColumnWidth(0, 3.27f);
    // Grid columns 2 and 3 are crossed: grid column 2 shows view column 2 (the kind) and grid
    // column 3 shows view column 1. The others are one apart, such as grid column 5 and view
    // column 4. Cell types and choices below go by the grid number.
    for (const auto& c : columns) {
      grid->SetColumn(c.grid, -1, c.view);
      grid->SetColumnWidth(c.grid, c.width);
    }
    // Headings follow the grid order, not the view order: grid column 2 takes headings[1], which
    // is text 23771.
    const UINT headings[5] = {IDS_ROW_HEADING_FIRST, IDS_ROW_HEADING_FIRST + 1, IDS_ROW_HEADING_FIRST + 2,
                              IDS_ROW_HEADING_FIRST + 3, IDS_ROW_HEADING_FIRST + 4};
    for (int g = 1; g <= 5; ++g) grid->SetCellTextId(headings[g - 1], g, 0);
    // The kind is chosen from a list in the input form and only displayed in the result form. Both
    // forms need the choices below, which turn the values 0 and 1 into words.
    grid->SetColumnCellType(result ? SPR_TYPE_STATIC : SPR_TYPE_LIST, 2, false);
    grid->AddColumnChoice(2, 0, IDS_KIND_PERMANENT);
    grid->AddColumnChoice(2, 1, IDS_KIND_VARIABLE);
    grid->SetColumnChoiceMode(2, true);
    grid->ApplyColumnChoices(2);
    m_nCaseNames = 0;
    if (result) {
      // Which cases take part is the calculation's: the case and its kind
      // are shown only, and no row comes or goes.
      grid->SetColumnCellType(SPR_TYPE_STATIC, 1, false);
      grid->SetRowsEditable(false);
    } else {
      FillLoadCaseChoices();
    }
    grid->SyncRowCount();
    grid->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
    grid->RefreshData();
  }
  m_formData.RefreshControls();
}

void CKombGeoAlfaView::FillLoadCaseChoices() {
  // OnUpdate calls this for both forms. Without this test the result form's fixed case column
  // would be turned back into a list.
  if (IsResultForm()) return;
  CSpreadControl* grid = GetGrid();
  CRarovaProblem* problem = GetProblem();
  CTvxRecordList* cases = problem ? problem->GetLoadCaseList() : nullptr;
  if (!grid || !cases) return;
  grid->SetColumnCellType(SPR_TYPE_LIST, 1, false);
  // The old names go first, or deleted and renamed cases would linger among the choices. With two
  // cases the list then holds values 1 and 2; 0 has no entry.
  grid->ClearColumnChoices(1);
  // The case column holds the case's place in the list (1 the first, 0
  // none): its name is shown.
  for (int i = 0; i < cases->GetCount(); ++i)
    grid->AddColumnChoiceText(1, i + 1, cases->GetRecord(i)->GetString(CLastTvxRec::colName));
  grid->SetColumnChoiceMode(1, true);
  grid->ApplyColumnChoices(1);
  m_nCaseNames = static_cast<size_t>(cases->GetCount());
}

// The hint is not examined here, so the choices are rebuilt at each update, whatever changed.
void CKombGeoAlfaView::OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) {
  CObjectItemView::OnUpdate(sender, hint, hintObject);
  // A renamed, new or deleted load case: the choices follow.
  FillLoadCaseChoices();
  // The rows show their cases' names afresh.
  if (CSpreadControl* grid = GetGrid()) grid->Resync();
}
