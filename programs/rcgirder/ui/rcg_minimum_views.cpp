/*
 * Shows the minimum reinforcement in a grid and prints it as a report table, both driven by the
 * same prompt arrays. CMinArKBView does the common set-up, while each subclass owns its layout and
 * supplies the grid columns. The print functions need no view: each makes a layout of its own and
 * hands it to PrintTable with the matching prompts. A changed prompt therefore shows both on
 * screen and in the report.
 */
#include "programs/rcgirder/ui/rcg_minimum_views.h"

#include <iterator>

#include "beam/statics_ui/beam_tables_setup.h"
#include "framework/graphics/report_writer.h"
#include "framework/shell/spread_control.h"
#include "programs/rcgirder/ui/rcg_minimum_ids.h"
#include "programs/rcgirder/ui/rcg_sketches.h"

TVX_IMPLEMENT_DYNAMIC(CMinArKBView, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(CMinArBjeKBView, CMinArKBView)
TVX_IMPLEMENT_DYNCREATE(CMinArBoyKBView, CMinArKBView)
TVX_IMPLEMENT_DYNCREATE(CMinArDekKBView, CMinArKBView)

namespace {

// The view's help id is added to this: the beam view's 0x2B gives 0x2002B.
constexpr UINT kHelpBase = 0x20000;
constexpr float kHeadingHeight = 21;
// A little wider than the 7.36 characters of the old font, so that
// "Aswb,min" is not cut.
constexpr float kColumnWidth = 8.17f;
constexpr float kRowHeader = 4.09f;

// The prompts of the three layouts by view column; each prompt p has its
// symbol at p + 2 and its unit at p + 3.
constexpr int kBeamPrompts[] = {4580, 4708, 4584, 4612, 4632, 4636};
constexpr int kStirrupPrompts[] = {4604, 4608, 4616, 4620, 4624, 4628};
// An entry's position is its view column, both in the grid and in print, so entries cannot be
// reordered without the layout. The last two prompts are also the stirrup table's first two.
constexpr int kSlabPrompts[] = {4580, 4584, 4588, 4592, 4596, 4600, 4604, 4608};

// Grid column n + 1 shows view column n under its prompt's symbol and unit.
BeamGridColumn Col(int view, const int* prompts) {
  // For view column 1 of the beam the prompt is 4708, which gives grid column 2, symbol 4710 and
  // unit 4711. The index is not checked against the array's length.
  const int prompt = prompts[view];
  return {view + 1, prompt, view, static_cast<UINT>(prompt + 2), static_cast<UINT>(prompt + 3)};
}

// N comes from the prompt array, so the array's length alone sets how many columns are printed.
template <size_t N>
void PrintTable(CHvnPrintFile& file, CStatBjelkTvxRec& root, CMinArKBInfo& info, UINT title, const int (&prompts)[N]) {
  info.AttachSource(&root);
  const int table = file.AddTable(&info, title, 1, IDS_RCG_MIN_SPAN, 0, 0,
                                  CHvnPrintFile::kNumberedHeading | CHvnPrintFile::kRowNumbers);
  for (size_t i = 0; i < N; ++i)
    file.AddTableColumn(table, static_cast<int>(i), static_cast<UINT>(prompts[i]), static_cast<UINT>(prompts[i] + 2),
                        static_cast<UINT>(prompts[i] + 3), 0, 0, 0, 0);
  // The table was given the address of a layout that is local to the calling function, so it is
  // written here, while that layout still exists.
  file.WriteTables();
}

}  // namespace

// The info refers to the subclass's m_layout, which is constructed only after this constructor has
// finished. It may be stored here but not used; the run is attached later, in the hook.
CMinArKBView::CMinArKBView(UINT templateId, int gridId, CMinArKBInfo& info, UINT helpId, bool slabSketch)
    : CBeamTableView(templateId, IDS_RCG_HELP_MINIMUM, kHelpBase + helpId), m_nGridId(gridId), m_info(info) {
  m_pHelpObject = std::make_unique<CBoyleArmTegneInfo>(0, slabSketch);
}

void CMinArKBView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  m_info.AttachSource(GetRun());
  CSpreadControl* grid = GetGrid(m_nGridId);
  if (!grid) return;
  // A virtual call that reaches the subclass because the hook runs on the finished object; from
  // the base constructor it would not.
  SetColumns(*grid);
  BeamSetupSheet(*grid, kHeadingHeight, RowHeading());
  grid->SetColumnWidth(-1, kColumnWidth);
  grid->SetColumnWidth(0, kRowHeader);
  BeamSetStaticColumns(*grid);
  BeamShowRows(grid, &m_info);
}

CMinArBjeKBView::CMinArBjeKBView()
    : CMinArKBView(IDD_RCG_MIN_BEAM_VIEW, IDC_RCG_MIN_BEAM_GRID, m_layout, 0x2B, false) {}
void CMinArBjeKBView::SetColumns(CSpreadControl& grid) {
  const int* p = kBeamPrompts;
  BeamSetGridColumns(grid, {Col(0, p), Col(1, p), Col(2, p), Col(3, p), Col(4, p), Col(5, p)});
}

CMinArBoyKBView::CMinArBoyKBView()
    : CMinArKBView(IDD_RCG_MIN_STIRRUP_VIEW, IDC_RCG_MIN_STIRRUP_GRID, m_layout, 0x2C, false) {}
void CMinArBoyKBView::SetColumns(CSpreadControl& grid) {
  const int* p = kStirrupPrompts;
  BeamSetGridColumns(grid, {Col(0, p), Col(1, p), Col(2, p), Col(3, p), Col(4, p), Col(5, p)});
}

// The only one of the three views that asks for the slab sketch as its help drawing.
CMinArDekKBView::CMinArDekKBView() : CMinArKBView(IDD_RCG_MIN_SLAB_VIEW, IDC_RCG_MIN_SLAB_GRID, m_layout, 0x2D, true) {}
void CMinArDekKBView::SetColumns(CSpreadControl& grid) {
  const int* p = kSlabPrompts;
  BeamSetGridColumns(grid, {Col(0, p), Col(1, p), Col(2, p), Col(3, p), Col(4, p), Col(5, p), Col(6, p), Col(7, p)});
}

void RcgPrintMinimumReinforcementBeam(CHvnPrintFile& file, CStatBjelkTvxRec& root) {
  CMinArBjeKBInfo info;
  PrintTable(file, root, info, IDS_RCG_MIN_MAIN_TABLE, kBeamPrompts);
}

void RcgPrintMinimumReinforcementSlab(CHvnPrintFile& file, CStatBjelkTvxRec& root) {
  CMinArDekKBInfo info;
  PrintTable(file, root, info, IDS_RCG_MIN_MAIN_TABLE, kSlabPrompts);
}

void RcgPrintMinimumStirrups(CHvnPrintFile& file, CStatBjelkTvxRec& root) {
  CMinArBoyKBInfo info;
  PrintTable(file, root, info, IDS_RCG_MIN_STIRRUP_TABLE, kStirrupPrompts);
}
