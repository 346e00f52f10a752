/*
 * Sets up a read-only grid of four columns over the requirement entries of the run, which is
 * attached before the rows are shown.
 */
#include "programs/rcgirder/ui/rcg_requirements_view.h"

#include "beam/statics_ui/beam_tables_setup.h"
#include "framework/shell/shell_ids.h"
#include "programs/rcgirder/ui/rcg_ui_ids.h"

TVX_IMPLEMENT_DYNCREATE(CMinMangelKBView, CBeamTableView)

namespace {
constexpr UINT IDS_RCG_HELP_REQUIREMENTS = 3500;
}  // namespace

CMinMangelKBView::CMinMangelKBView()
    : CBeamTableView(IDD_RCG_REQUIREMENTS_VIEW, IDS_RCG_HELP_REQUIREMENTS, TVX_HID_BASE_FORM + 0x2A) {}

void CMinMangelKBView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  m_requirements.AttachSource(GetRun());
  CSpreadControl* grid = GetGrid(IDC_RCG_REQUIREMENTS_GRID);
  if (!grid) return;
  // The calculation writes the entries; the user only reads them.
  grid->SetRowsEditable(false);
  // An entry gives grid column, heading, view column, symbol and, where there is one, unit: {2,
  // 3808, 1, 3810, 3811} puts view column 1 in grid column 2.
  BeamSetGridColumns(*grid, {{1, 3804, 0, 3806}, {2, 3808, 1, 3810, 3811}, {3, 3812, 2, 3814}, {4, 3816, 3, 3818}});
  BeamSetupSheet(*grid, 21, 0);
  // Column -1 sets the common width, so the widths of columns 3 and 4 must follow it.
  grid->SetColumnWidth(-1, 6.54f);
  grid->SetColumnWidth(3, 32.29f);
  grid->SetColumnWidth(4, 11.85f);
  BeamSetStaticColumns(*grid);
  BeamShowRows(grid, &m_requirements);
}
