/*
 * Presents one calculated load case for reading, with its name in a field and its single loads in
 * a grid. OnInitialUpdateHook binds the name, lays out the grid and passes the first case of the
 * calculated list to ShowCase; AttachChangeView sends a newly chosen record through the same
 * method. ShowCase rebinds m_case and m_loads together, so the name and the loads belong to the
 * same case. OverviewSource later reads both to find where the way back leads.
 */
#include "programs/footings/ui/calc_case_view.h"

#include "framework/records/change_view.h"
#include "framework/records/program_document.h"
#include "framework/shell/spread_control.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/ui/footings_dialogs_ids.h"
#include "programs/footings/ui/geo_sketches.h"

TVX_IMPLEMENT_DYNCREATE(CBerLastGeoAlfaView, CObjectItemView)

namespace {

// The grid's columns: grid column, prompt, view column of the single-load
// layout, heading, unit (0 none).
struct GridColumn {
  int column;
  UINT prompt;
  int viewColumn;
  UINT heading, unit;
};
// Grid order differs from view order: grid columns 1 and 2 take view columns 1 and 0, and grid
// columns 5 and 6 take 5 and 4. The row for grid column 4 reads view column 3 under heading 3174
// with unit 3175.
constexpr GridColumn kColumns[] = {
    {1, 3120, 1, 3122, 0},    {2, 3124, 0, 3126, 0},    {3, 3132, 2, 3134, 0},    {4, 3172, 3, 3174, 3175},
    {5, 3176, 5, 3178, 3179}, {6, 3184, 4, 3186, 3187}, {7, 3188, 6, 3190, 3191},
};
// The value texts of the load kinds (grid column 2) and directions (3).
constexpr UINT IDS_LOAD_KIND_FIRST = 3127, IDS_DIRECTION_FIRST = 3134;
constexpr int kKindCount = 4, kDirectionCount = 4;

}  // namespace

CBerLastGeoAlfaView::CBerLastGeoAlfaView() : CObjectItemView(IDD_FOOTINGS_CALC_CASE_VIEW) {
  m_nHelpTextId = IDS_FOOTINGS_HELP_CALC_CASE;
}

// Null without a document, or when its root record does not implement IGeoRunRoot.
CRarovaProblem* CBerLastGeoAlfaView::GetProblem() const {
  CHvnDocument* doc = GetDocument();
  auto* root = doc ? dynamic_cast<IGeoRunRoot*>(doc->GetRootRecord()) : nullptr;
  return root ? root->GetProblem() : nullptr;
}

CSpreadControl* CBerLastGeoAlfaView::GetLoadsGrid() {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(IDC_FOOTINGS_CASE_LOADS));
}

void CBerLastGeoAlfaView::OnInitialUpdateHook() {
  GeoInstallSketch(*this, GEO_SKETCH_BERLAST);
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  CRarovaProblem* problem = GetProblem();
  CTvxRecordList* cases = problem ? problem->GetList(GEO_LIST_CALCULATED_CASES) : nullptr;
  CTvxRecord* first = cases && cases->GetCount() > 0 ? cases->GetRecord(0) : nullptr;
  if (first) m_case.BindLoadCase(first);
  m_formData.BindControl(IDC_FOOTINGS_CASE_NAME, &m_case, 0);
  CSpreadControl* grid = GetLoadsGrid();
  if (!grid) return;
  for (const GridColumn& c : kColumns) {
    grid->SetColumn(c.column, static_cast<int>(c.prompt), c.viewColumn);
    if (c.unit)
      grid->SetCellText2Ids(c.heading, c.unit, c.column, 0);
    else
      grid->SetCellTextId(c.heading, c.column, 0);
  }
  grid->SetSheetFont(nullptr, 8, 0, false, false, false, false);
  grid->SetRowHeight(0, 21);
  grid->SetColumnWidth(-1, 6.54f);
  grid->SetColumnWidth(0, 3.27f);
  grid->SetColumnWidth(1, 9.4f);
  grid->SetColumnWidth(2, 9.4f);
  // Wide enough for its unit line "kN/m, kN, kNm" in one line.
  grid->SetColumnWidth(5, 13.5f);
  // The stored number is the offset into the texts: kinds 0 to 3 show strings 3127 to 3130, and
  // directions 0 to 3 show 3134 to 3137.
  for (int kind = 0; kind < kKindCount; ++kind) grid->AddColumnChoice(2, kind, IDS_LOAD_KIND_FIRST + kind);
  for (int direction = 0; direction < kDirectionCount; ++direction)
    grid->AddColumnChoice(3, direction, IDS_DIRECTION_FIRST + direction);
  for (int column : {2, 3}) {
    grid->SetColumnChoiceMode(column, true);
    grid->SetColumnCellType(SPR_TYPE_STATIC, column, false);
    grid->ApplyColumnChoices(column);
  }
  ShowCase(first);
}

// A null case leaves the form as it stands. Both infos are bound before the grid and the controls
// refresh, since those read their values through them.
void CBerLastGeoAlfaView::ShowCase(CTvxRecord* loadCase) {
  if (!loadCase) return;
  m_case.BindLoadCase(loadCase);
  m_loads.BindLoadCase(GetProblem(), loadCase);
  if (CSpreadControl* grid = GetLoadsGrid()) {
    grid->AttachInfo(&m_loads);
    grid->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
    grid->SyncRowCount();
    // Nothing here can be changed; attaching the rows sets the grid's
    // options anew, so this comes after.
    grid->SetReadOnly(true);
    grid->RefreshData();
  }
  m_formData.RefreshControls();
}

// Refuses a null view or a source of another class with false, and the case already shown stays.
bool CBerLastGeoAlfaView::AttachChangeView(CTvxChangeView* view) {
  auto* record = DynamicDowncast<CLastGeoRec>(view ? view->GetSource() : nullptr);
  if (!record) return false;
  ShowCase(record);
  return true;
}

void CBerLastGeoAlfaView::OnOverview() {
  if (CTvxDataSource* source = OverviewSource()) ShowSource(source, 0);
}

// The loads are counted first, so an empty table gives null whatever m_case holds. A case from a
// combination returns that combination with no fallback to the load case list.
CTvxDataSource* CBerLastGeoAlfaView::OverviewSource() {
  if (m_loads.GetRowCount() <= 0) return nullptr;
  auto* loadCase = DynamicDowncast<CLastGeoRec>(m_case.GetRowSource());
  if (loadCase && loadCase->BelongsToCombination()) return loadCase->GetOwnerCombination();
  CRarovaProblem* problem = GetProblem();
  return problem ? problem->GetList(TEK_LIST_LOAD_CASES) : nullptr;
}
