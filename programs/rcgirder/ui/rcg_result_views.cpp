/*
 * Shows the design results in grids and forms. A section view binds one span at a time: a tree
 * item, a span index or a span record leads to Bind, which points the layout at the span, updates
 * the span number and shows the rows again. The span views list all spans and are filled once at
 * start, except that the deflections are bound again when a combination is chosen. Setup runs in a
 * fixed order: attach the layout, define the grid columns, set the common width, then the
 * exceptions, then show the rows.
 */
#include "programs/rcgirder/ui/rcg_result_views.h"

#include <algorithm>

#include "beam/statics_ui/beam_sketch.h"
#include "beam/statics_ui/beam_tables_setup.h"
#include "framework/records/change_view.h"
#include "framework/shell/alpha_views.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_requirements_view.h"
#include "programs/rcgirder/ui/rcg_sketches.h"
#include "programs/rcgirder/ui/rcg_ui_ids.h"

TVX_IMPLEMENT_DYNAMIC(CRcgSectionTableView, CTBasKBSnittAlfaView)
TVX_IMPLEMENT_DYNCREATE(CMomentKBAlfaView, CRcgSectionTableView)
TVX_IMPLEMENT_DYNCREATE(CSkjaerKBAlfaView, CRcgSectionTableView)
TVX_IMPLEMENT_DYNCREATE(CRissKBAlfaView, CRcgSectionTableView)
TVX_IMPLEMENT_DYNCREATE(CSpenKBAlfaView, CRcgSectionTableView)
TVX_IMPLEMENT_DYNCREATE(CNodvKBResultView, CRcgSectionTableView)
TVX_IMPLEMENT_DYNCREATE(CSammenSnittKBAlfaView, CRcgSectionTableView)
TVX_IMPLEMENT_DYNCREATE(CSammenFeltKBResultView, CTBasKBListAlfaView)
TVX_IMPLEMENT_DYNCREATE(CForskyFeltKBetView, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(CKFlensKBView, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(CKMengdeBjeView, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(CKMengdeDekView, CKMengdeBjeView)

namespace {

// Help ids of the forms (the help file's context numbers).
constexpr UINT kHelpBase = 0x20000;
// The heading row's height and the widths of the columns (characters).
constexpr float kHeadingHeight = 21;
constexpr float kNarrow = 6.54f;
constexpr float kWide = 8.17f;
constexpr float kRowHeader = 4.09f;

// A grid column whose prompt p has its symbol at p + 2 and its unit at
// p + 3 (a one-line heading without a unit).
BeamGridColumn Col(int gridColumn, int viewColumn, int prompt, bool unit = true) {
  // Col(2, 1, 4640) puts view column 1 in grid column 2 with heading 4640, symbol 4642 and unit
  // 4643; without a unit the last id is 0.
  return {gridColumn, prompt, viewColumn, static_cast<UINT>(prompt + 2), unit ? static_cast<UINT>(prompt + 3) : 0u};
}

// Sets the common width through column -1, so a caller must set the widths of single columns after
// this call or they are lost.
void Finish(CSpreadControl& grid, UINT rowHeading, float width) {
  BeamSetupSheet(grid, kHeadingHeight, rowHeading);
  grid.SetColumnWidth(-1, width);
  BeamSetStaticColumns(grid);
}

}  // namespace

// ---------------------------------------------------------------- one span

CRcgSectionTableView::CRcgSectionTableView(UINT templateId, UINT helpTextId, UINT helpId, int gridId)
    : CTBasKBSnittAlfaView(templateId, helpTextId, helpId), m_nGridId(gridId) {
  m_pHelpObject = std::make_unique<CBetKrefterTegneInfo>();
}

void CRcgSectionTableView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  m_formData.BindControl(IDC_RCG_SPAN_LENGTH, m_pSpan.get(), 0);
  // The grid gets its columns before SelectSpan fills it with the rows of the first span.
  if (CSpreadControl* grid = GetSheet()) SetupGrid(*grid);
  SelectSpan(0);
}

// Every way of choosing a span ends here. A null span, or one the layout refuses, leaves the view
// as it was.
void CRcgSectionTableView::Bind(CStavTvxElem* span) {
  CStatBjelkTvxRec* run = GetRun();
  if (!span || !Info().BindSpanRecord(run, span)) return;
  // Named with its class on purpose: the virtual ShowSpanRecord calls Bind, so a plain call here
  // would never end.
  CTBasKBSnittAlfaView::ShowSpanRecord(span);
  CTvxRecordList* spans = run ? run->GetSpans() : nullptr;
  // Spans are numbered from 1 on the form: the span at index 0 of the member list shows as "1".
  if (CWnd* number = GetDlgItem(IDC_RCG_SPAN_NUMBER); number && spans)
    number->SetWindowText(std::to_string(spans->IndexOf(span) + 1));
  BeamShowRows(GetSheet(), &Info());
  m_formData.RefreshControls();
}

void CRcgSectionTableView::ShowSpanRecord(CStavTvxElem* span) { Bind(span); }

// Without a run or a member list Bind gets null, and the view keeps what it shows.
void CRcgSectionTableView::SelectSpan(int index) {
  CStatBjelkTvxRec* run = GetRun();
  CTvxRecordList* spans = run ? run->GetSpans() : nullptr;
  Bind(spans ? DynamicDowncast<CStavTvxElem>(spans->GetRecord(index)) : nullptr);
}

// Accepts two kinds of source: a span, which is shown directly, or the member list of this very
// run. Any other source is refused with false.
bool CRcgSectionTableView::AttachChangeView(CTvxChangeView* view) {
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  if (!source) return false;
  if (auto* span = DynamicDowncast<CStavTvxElem>(source)) {
    // The key goes first, because the moment view picks its face from it and Bind then reads the
    // result list of that face.
    OnViewKey(view->GetViewIndex(), false);
    Bind(span);
    return true;
  }
  CStatBjelkTvxRec* run = GetRun();
  if (!run || source != run->GetSpans()) return false;
  OnViewKey(view->GetViewIndex(), true);
  // A chapter item keeps the span already chosen; a negative index, when there is none, becomes 0,
  // the first span.
  SelectSpan(std::max(0, GetSpanIndex()));
  return true;
}

void CRcgSectionTableView::OnOverview() {
  if (CStatBjelkTvxRec* run = GetRun()) ShowSource(run->GetSpans(), GetOverviewKey());
}

CMomentKBAlfaView::CMomentKBAlfaView()
    : CRcgSectionTableView(IDD_RCG_MOMENT_VIEW, 0, kHelpBase + 0x2E, IDC_RCG_MOMENT_GRID) {}

// Grid columns run from 1 and follow the reading order, not the layout's: grid column 4 shows view
// column 7 and grid column 5 view column 4. View column 11 has no place in the grid.
void CMomentKBAlfaView::SetupGrid(CSpreadControl& grid) {
  BeamSetGridColumns(
      grid, {Col(1, 0, 3584), Col(2, 1, 4640), Col(3, 2, 4644), Col(4, 7, 4648), Col(5, 4, 3612), Col(6, 3, 3616),
             Col(7, 5, 3596), Col(8, 6, 3600), Col(9, 8, 4652), Col(10, 9, 4656), Col(11, 10, 4544)});
  Finish(grid, 0, kNarrow);
  // "MEdmax/" takes more than the common width.
  grid.SetColumnWidth(5, 7.6f);
}

// Only chapter key 6 and span key 4 mean the top. Chapter key 5 gives 5 != 6, so bottom; span key
// 4 gives false, so top. Any other key falls to the bottom.
void CMomentKBAlfaView::OnViewKey(int key, bool chapter) { m_info.SetBottom(chapter ? key != 6 : key != 4); }

bool CMomentKBAlfaView::ShowSpanSide(int index, bool bottom) {
  // Set before SelectSpan, so that the rows shown there already come from the list of the chosen
  // face.
  m_info.SetBottom(bottom);
  SelectSpan(index);
  return m_info.GetSpan() != nullptr;
}

CSkjaerKBAlfaView::CSkjaerKBAlfaView()
    : CRcgSectionTableView(IDD_RCG_SHEAR_VIEW, 0, kHelpBase + 0x32, IDC_RCG_SHEAR_GRID) {}

// All view columns 0-10 are shown, but in another order: view column 3 stands at grid column 9,
// and view columns 10 and 9 at 7 and 8.
void CSkjaerKBAlfaView::SetupGrid(CSpreadControl& grid) {
  BeamSetGridColumns(
      grid, {Col(1, 0, 3584), Col(2, 1, 3644), Col(3, 2, 3648), Col(4, 5, 3652), Col(5, 6, 3656), Col(6, 4, 3660),
             Col(7, 10, 4720), Col(8, 9, 4724), Col(9, 3, 3664), Col(10, 7, 4680), Col(11, 8, 4684)});
  Finish(grid, 0, kNarrow);
  grid.SetColumnWidth(7, kWide);
  // "VRd,max" takes more than the common width.
  grid.SetColumnWidth(11, 7.6f);
}

CRissKBAlfaView::CRissKBAlfaView()
    : CRcgSectionTableView(IDD_RCG_CRACK_VIEW, 0, kHelpBase + 0x2F, IDC_RCG_CRACK_GRID) {}

// Grid column 5 is written out because its unit id 3695 lies before its heading 3696, while Col
// would take 3696 + 3 = 3699. Grid column 6 has no unit. View column 9 is in the layout but not in
// the grid.
void CRissKBAlfaView::SetupGrid(CSpreadControl& grid) {
  BeamSetGridColumns(grid, {Col(1, 0, 3584),
                            Col(2, 1, 3684),
                            Col(3, 2, 3688),
                            Col(4, 3, 3692),
                            {5, 3696, 4, 3698, 3695},
                            Col(6, 5, 3700, false),
                            Col(7, 6, 4652),
                            Col(8, 7, 4656),
                            Col(9, 8, 4544),
                            Col(10, 10, 4704)});
  Finish(grid, 0, kNarrow);
}

CSpenKBAlfaView::CSpenKBAlfaView()
    : CRcgSectionTableView(IDD_RCG_STRESS_VIEW, 0, kHelpBase + 0x3F, IDC_RCG_STRESS_GRID) {}

// From grid column 7 on, grid and view column numbers agree, because view column 6 is skipped;
// before that the view column is one lower.
void CSpenKBAlfaView::SetupGrid(CSpreadControl& grid) {
  BeamSetGridColumns(
      grid, {Col(1, 0, 3584), Col(2, 1, 3684), Col(3, 2, 3688), Col(4, 3, 4652), Col(5, 4, 4656), Col(6, 5, 4544),
             Col(7, 7, 4688), Col(8, 8, 4692), Col(9, 9, 4696), Col(10, 10, 4700), Col(11, 11, 4728)});
  Finish(grid, 0, kNarrow);
  for (int c : {8, 10, 11}) grid.SetColumnWidth(c, 7.6f);
}

// The base constructor has already set a help object; the one made here replaces it.
CNodvKBResultView::CNodvKBResultView()
    : CRcgSectionTableView(IDD_RCG_REQUIRED_VIEW, IDS_RCG_HELP_REQUIRED, kHelpBase + 0x20, IDC_RCG_REQUIRED_GRID) {
  // Its provided and required bars and stirrups light in the beam sketch.
  m_pHelpObject = std::make_unique<CBoyleArmTegneInfo>();
}

// View columns 7 and 8 are placed before 5 and 6, at grid columns 6 and 7. The x column is
// narrowed after Finish has given all columns the wide setting.
void CNodvKBResultView::SetupGrid(CSpreadControl& grid) {
  BeamSetGridColumns(grid, {Col(1, 0, 3368), Col(2, 1, 3372), Col(3, 2, 3376), Col(4, 3, 3380), Col(5, 4, 3384),
                            Col(6, 7, 3416), Col(7, 8, 3432), Col(8, 5, 3388), Col(9, 6, 3392), Col(10, 9, 3480)});
  Finish(grid, 0, kWide);
  grid.SetColumnWidth(1, kNarrow);
}

CSammenSnittKBAlfaView::CSammenSnittKBAlfaView()
    : CRcgSectionTableView(IDD_RCG_SECTION_SUMMARY_VIEW, IDS_RCG_HELP_SECTION_SUMMARY, kHelpBase + 0x31,
                           IDC_RCG_SECTION_SUMMARY_GRID) {}

// Shows a selection of the summary: view columns 3, 4, 7 and 8 have no grid column. Grid column 0
// is the row header, which gets its own width.
void CSammenSnittKBAlfaView::SetupGrid(CSpreadControl& grid) {
  BeamSetGridColumns(grid, {Col(1, 0, 3584), Col(2, 2, 3588), Col(3, 1, 3592), Col(4, 6, 3604), Col(5, 5, 3608),
                            Col(6, 9, 3620), Col(7, 10, 3652), Col(8, 11, 3624), Col(9, 12, 3628, false)});
  Finish(grid, 0, kNarrow);
  grid.SetColumnWidth(0, kRowHeader);
  for (int c : {3, 7}) grid.SetColumnWidth(c, 6.99f);
}

// ---------------------------------------------------------------- the spans

CSammenFeltKBResultView::CSammenFeltKBResultView()
    : CTBasKBListAlfaView(IDD_RCG_SPAN_SUMMARY_VIEW, IDS_RCG_HELP_SPAN_SUMMARY, kHelpBase + 0x30) {
  m_pHelpObject = std::make_unique<CBetKrefterTegneInfo>();
}

// Only the summary grid needs its own control type; null for other ids leaves the choice to the
// caller.
CSpreadControl* CSammenFeltKBResultView::MakeGrid(int id) {
  // A double-click shows the span's section points (its change view 1).
  return id == IDC_SUMMARY_GRID ? new CNodeListControlStatic(1) : nullptr;
}

void CSammenFeltKBResultView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  m_info.AttachSource(GetRun());
  CSpreadControl* grid = GetGrid(IDC_SUMMARY_GRID);
  if (!grid) return;
  // Grid and view column numbers agree here. View column 0, the span length, is in the layout but
  // not shown.
  BeamSetGridColumns(*grid, {Col(1, 1, 3548), Col(2, 2, 3552), Col(3, 3, 3556), Col(4, 4, 3560), Col(5, 5, 3564),
                             Col(6, 6, 3568), Col(7, 7, 3572, false)});
  Finish(*grid, 3546, kNarrow);
  grid->SetColumnWidth(0, kRowHeader);
  for (int c : {2, 4}) grid->SetColumnWidth(c, 8.99f);
  BeamShowRows(grid, &m_info);
}

// The row number is used as an index into the member list, so the rows must stay in the order of
// the spans. Without a span the answer is false.
bool CSammenFeltKBResultView::ShowRow(int row) {
  CStatBjelkTvxRec* run = GetRun();
  CTvxRecordList* spans = run ? run->GetSpans() : nullptr;
  CTvxRecord* span = spans ? spans->GetRecord(row) : nullptr;
  return span && ShowSource(span, 1);
}

CForskyFeltKBetView::CForskyFeltKBetView()
    : CBeamTableView(IDD_RCG_DEFLECTION_VIEW, IDS_RCG_HELP_DEFLECTIONS, kHelpBase + 0x22) {
  m_pHelpObject = std::make_unique<CForskyBetTegneInfo>();
}

void CForskyFeltKBetView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  // Null means no single combination: the view starts with all serviceability ones, as its title
  // says.
  m_info.BindSource(GetRun(), nullptr);
  SetTitle(TvxLoadString(IDS_RCG_ALL_SERVICEABILITY));
  CSpreadControl* grid = GetGrid(IDC_RCG_DEFLECTION_GRID);
  if (!grid) return;
  // Short-term and long-term values are mixed: view columns 3-5 are the short-term ones, so grid
  // columns 1 and 2 show fgk and fgl, then come fmaxk, fmink, fmaxl and fminl.
  BeamSetGridColumns(
      *grid, {Col(1, 3, 3728), Col(2, 0, 3732), Col(3, 4, 3736), Col(4, 5, 3740), Col(5, 1, 3744), Col(6, 2, 3748)});
  Finish(*grid, 3726, 7.56f);
  grid->SetColumnWidth(0, kRowHeader);
  BeamShowRows(grid, &m_info);
}

bool CForskyFeltKBetView::AttachChangeView(CTvxChangeView* view) {
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  if (!source) return false;
  CStatBjelkTvxRec* run = GetRun();
  // A record other than the root is taken as a combination, with its column 1 as the title; the
  // root or a source that is no record brings back all serviceability ones. IsRecord must be
  // tested first, since the cast below is unchecked.
  if (source->IsRecord() && !CStatBjelkTvxRec::FromObject(source)) {
    auto* combination = static_cast<CTvxRecord*>(source);
    m_info.BindSource(run, combination);
    SetTitle(combination->GetString(1));
  } else {
    m_info.BindSource(run, nullptr);
    SetTitle(TvxLoadString(IDS_RCG_ALL_SERVICEABILITY));
  }
  BeamShowRows(GetGrid(IDC_RCG_DEFLECTION_GRID), &m_info);
  return true;
}

CKFlensKBView::CKFlensKBView() : CBeamTableView(IDD_RCG_FLANGE_VIEW, IDS_RCG_HELP_FLANGES, kHelpBase + 0x3B) {}

void CKFlensKBView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  m_info.AttachSource(GetRun());
  CSpreadControl* grid = GetGrid(IDC_RCG_FLANGE_GRID);
  if (!grid) return;
  // View column 0 of the flange record is not shown; view columns 1-4 keep their numbers in the
  // grid.
  BeamSetGridColumns(*grid, {Col(1, 1, 3252), Col(2, 2, 3256), Col(3, 3, 4712), Col(4, 4, 4716)});
  Finish(*grid, 3366, kWide);
  grid->SetColumnWidth(0, kRowHeader);
  BeamShowRows(grid, &m_info);
}

CKMengdeBjeView::CKMengdeBjeView() : CKMengdeBjeView(IDD_RCG_BEAM_QUANTITIES_VIEW) {}

// The template decides the help page too: 0x35 for the beam form, 0x34 for any other, here the
// slab form.
CKMengdeBjeView::CKMengdeBjeView(UINT templateId)
    : CBeamTableView(templateId, IDS_RCG_HELP_QUANTITIES,
                     kHelpBase + (templateId == IDD_RCG_BEAM_QUANTITIES_VIEW ? 0x35 : 0x34)) {}

void CKMengdeBjeView::OnInitialUpdateHook() {
  m_info.AttachSource(GetRun());
  const std::pair<int, int> fields[] = {
      {IDC_RCG_WEB_VOLUME, 1}, {IDC_RCG_FLANGE_VOLUME, 2}, {IDC_RCG_MAIN_STEEL, 3}, {IDC_RCG_STIRRUP_STEEL, 4}};
  // Each control is bound to a column of the layout, not of the record; the two agree because the
  // layout maps columns 0-4 to themselves.
  for (auto [control, column] : fields) m_formData.BindControl(control, &m_info, column);
}

CKMengdeDekView::CKMengdeDekView() : CKMengdeBjeView(IDD_RCG_SLAB_QUANTITIES_VIEW) {}

// Replaces the beam's setup without calling it, since the slab form binds the whole volume (column
// 0) in place of the web and flange volumes (1 and 2).
void CKMengdeDekView::OnInitialUpdateHook() {
  m_info.AttachSource(GetRun());
  const std::pair<int, int> fields[] = {
      {IDC_RCG_CONCRETE_VOLUME, 0}, {IDC_RCG_MAIN_STEEL, 3}, {IDC_RCG_STIRRUP_STEEL, 4}};
  for (auto [control, column] : fields) m_formData.BindControl(control, &m_info, column);
}
