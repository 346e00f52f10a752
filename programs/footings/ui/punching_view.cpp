/*
 * Shows the results of the punching check in two read-only grids, one for compression and one for
 * tension. Two constant tables say which column of the shared summary layout goes where, with its
 * prompt and heading. OnInitialUpdateHook sets up columns, widths and formula texts once and then
 * calls Attach, which ties both layouts to the document's root record and refills the grids.
 * AttachChangeView calls Attach again but leaves the column set-up alone.
 */
#include "programs/footings/ui/punching_view.h"

#include "framework/records/change_view.h"
#include "framework/records/program_document.h"
#include "framework/shell/spread_control.h"
#include "programs/footings/ui/footings_dialogs_ids.h"

TVX_IMPLEMENT_DYNCREATE(CBTArmSkGeoView, CHvnAlfaFormView)

namespace {

// A grid column: view column of the summary layout, prompt, heading (symbol and unit).
struct GridColumn {
  int viewColumn;
  UINT prompt;
  const char* heading;
};

// The compression check and the common data.
constexpr GridColumn kCompression[] = {{0, 3896, "Formel"},        {2, 3904, "u\nmm"},    {3, 3908, "u*\nmm"},
                                       {4, 3912, "W1x\nmm2"},      {5, 3916, "W1z\nmm2"}, {6, 3920, "k"},
                                       {7, 3924, "Beta"},          {8, 3928, "d\nmm"},    {9, 3932, "Rho\n%"},
                                       {17, 3960, "fywd,ef\nMPa"}, {1, 3900, "u0\nmm"},   {10, 3936, "vEd,c\nMPa"},
                                       {12, 3944, "vRD,max\nMPa"}, {13, 4024, "Utn.t"}};
// The tension check.
constexpr GridColumn kTension[] = {
    {11, 3940, "vEd,t\nMPa"},       {14, 3948, "vRd,c\nMPa"},  {15, 3952, "vRd,cmax\nMPa"}, {16, 3956, "vRd,s\nMPa"},
    {18, 3964, "Asw / sr\nmm2/m2"}, {19, 3968, "sr\nmm"},      {20, 3972, "Asw,t\nmm2"},    {21, 3976, "nt,a\nst"},
    {22, 3980, "nr\nst"},           {23, 4000, "nt,m\nst"},    {24, 4004, "nr,o\nst"},      {25, 3984, "uout.ef\nmm"},
    {26, 3988, "SR\nmm"},           {27, 3992, "As.x\nmm2/m"}, {28, 3996, "As.z\nmm2/m"},   {29, 4052, "Asw,min\nmm2"}};
// The beta formulas -1 .. 3 by their texts.
constexpr UINT IDS_FORMULA_FIRST = 4016;

template <size_t N>
void SetUpGrid(CSpreadControl* grid, const GridColumn (&columns)[N]) {
  // A column's place in the table decides its place in the grid, and viewColumn only where its
  // value comes from. In kCompression the entry at index 10 becomes grid column 11 and shows view
  // column 1, u0. Moving an entry therefore shifts the column numbers used in OnInitialUpdateHook.
  for (size_t i = 0; i < N; ++i) {
    const int column = static_cast<int>(i) + 1;
    grid->SetColumn(column, static_cast<int>(columns[i].prompt), columns[i].viewColumn);
    grid->SetCellTextAt(columns[i].heading, column, 0);
  }
  grid->SetSheetFont(nullptr, 8, 0, false, false, false, false);
  grid->SetRowHeight(0, 21);
  // The general width. Callers set their special widths after this call, so that it does not
  // replace them.
  grid->SetColumnWidth(-1, 8.17f);
}

}  // namespace

CBTArmSkGeoView::CBTArmSkGeoView() : CHvnAlfaFormView(IDD_FOOTINGS_PUNCHING_VIEW) {
  m_nHelpTextId = IDS_FOOTINGS_HELP_PUNCHING;
}

CSpreadControl* CBTArmSkGeoView::GetGrid(int id) {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(id));
}

void CBTArmSkGeoView::Attach() {
  CHvnDocument* doc = GetDocument();
  // Both layouts read the same root record; without a document they are attached to null.
  CTvxDataSource* root = doc ? doc->GetRootRecord() : nullptr;
  m_compression.AttachSource(root);
  m_tension.AttachSource(root);
  const std::pair<int, CBTArmSkGeoInfo*> grids[] = {{IDC_FOOTINGS_PUNCHING_COMPRESSION, &m_compression},
                                                    {IDC_FOOTINGS_PUNCHING_TENSION, &m_tension}};
  for (const auto& [id, info] : grids)
    if (CSpreadControl* grid = GetGrid(id)) {
      grid->AttachInfo(info);
      grid->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
      grid->SyncRowCount();
      // Results only; attaching the rows sets the grid's options anew.
      grid->SetReadOnly(true);
      grid->RefreshData();
    }
}

void CBTArmSkGeoView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  if (CSpreadControl* grid = GetGrid(IDC_FOOTINGS_PUNCHING_COMPRESSION)) {
    SetUpGrid(grid, kCompression);
    // Wide enough for the longest formula text, "Biaksial ber. (6.43)".
    grid->SetColumnWidth(1, 15.0f);
    // Columns 11 to 13 are u0, vEd,c and vRD,max.
    grid->SetColumnWidth(11, 6.0f);
    grid->SetColumnWidth(12, 6.0f);
    grid->SetColumnWidth(13, 7.0f);
    // The ids start at formula -1, hence the added 1: -1 gives text 4016 and 3 gives 4020.
    for (int formula = -1; formula <= 3; ++formula) grid->AddColumnChoice(1, formula, IDS_FORMULA_FIRST + formula + 1);
    grid->SetColumnChoiceMode(1, true);
    grid->SetColumnCellType(SPR_TYPE_STATIC, 1, false);
    grid->ApplyColumnChoices(1);
  }
  if (CSpreadControl* grid = GetGrid(IDC_FOOTINGS_PUNCHING_TENSION)) {
    SetUpGrid(grid, kTension);
    // Columns 8 to 11 are the four counts nt,a, nr, nt,m and nr,o, which need little room.
    for (int column = 8; column <= 11; ++column) grid->SetColumnWidth(column, 4.5f);
  }
  Attach();
}

// The view's source is only tested for being there; the data is taken from the document's root
// record again.
bool CBTArmSkGeoView::AttachChangeView(CTvxChangeView* view) {
  if (!view || !view->GetSource()) return false;
  Attach();
  m_formData.RefreshControls();
  return true;
}
