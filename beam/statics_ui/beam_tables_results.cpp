// The result tables of the beam: span summaries, section forces along a
// span, deflections and support reactions, each for the ultimate or the
// serviceability extremes or for one combination.
#include <algorithm>

#include "beam/statics_ui/beam_sketch.h"
#include "beam/statics_ui/beam_tables.h"
#include "beam/statics_ui/beam_tables_ids.h"
#include "beam/statics_ui/beam_tables_setup.h"
#include "engine/statics/list_ids.h"
#include "framework/records/change_view.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "platform/core/resources.h"

// Presents the beam's results in grids and moves between them. Each view sets up its layout and
// columns in OnInitialUpdateHook, starting with extremes, and AttachChangeView later switches the
// same layout to what the change view brings. In the span summary and the section forces,
// m_pCombination is the shared state: when set, the title, the lookup and the navigation follow
// that combination, otherwise they follow the extremes. Navigation finds a neighbouring record or
// row and hands it to ShowSource or to the grid.
TVX_IMPLEMENT_DYNAMIC(CBeamNavigationView, CListOrItemView)
TVX_IMPLEMENT_DYNAMIC(CTBasKBListAlfaView, CBeamNavigationView)
TVX_IMPLEMENT_DYNCREATE(CFeltKreftKBAlfaView, CTBasKBListAlfaView)
TVX_IMPLEMENT_DYNAMIC(CTBasKBSnittAlfaView, CBeamNavigationView)
TVX_IMPLEMENT_DYNCREATE(CTKombKBSnittAlfaView, CTBasKBSnittAlfaView)
TVX_IMPLEMENT_DYNCREATE(CForskyFeltKBAlfaView, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(COpplKKreftKBAlfaView, CBeamTableView)

namespace {

// View keys of the reactions view: the extremes, or one combination.
constexpr int kReactionKeyUls = 1;
constexpr int kReactionKeySls = 2;
constexpr int kReactionKeyCombination = 5;

// The name of a combination (its column 1).
std::string NameOf(CTvxRecord* combination) { return combination ? combination->GetString(1) : std::string(); }

// Id 0, which BeamShownExtreme gives for a run without combinations, becomes an empty title.
std::string TitleText(UINT id) { return id ? TvxLoadString(id) : std::string(); }

// The span list's layout: one span, its length in column 0.
class CSpanRecordInfo : public CTvxSpreadInfo {
 public:
  void ShowSpan(CTvxRecord* span) {
    // The column is laid down once; after that only the span is exchanged.
    if (!HasColumns()) SetColumn(0, CStavTvxElem::colLength);
    SetMainSource(span);
  }
};

// The record `step` places before (-1) or after (1) a record in its list, or null.
CTvxRecord* Neighbour(CTvxRecord* record, int step) {
  // Null covers a missing record, one outside its list and a step past either end. In a list of
  // three, index 2 with step 1 gives 3 >= 3 and so null. The update handlers use this to enable
  // the buttons.
  CTvxRecordList* list = record ? record->GetParentList() : nullptr;
  const int i = list ? list->IndexOf(record) : -1;
  if (i < 0 || i + step < 0 || i + step >= list->GetCount()) return nullptr;
  return list->GetRecord(i + step);
}

}  // namespace

// ---------------------------------------------------------------- navigation

int CTBasKBListAlfaView::GetCurrentRow() const {
  CSpreadControl* grid = GetRowGrid();
  // Counts from 0, with -1 when there is no grid, so callers must check the range before using it.
  return grid ? grid->GetActiveRowIndex() : -1;
}

void CTBasKBListAlfaView::OnUpdateNavigation(CCmdUI& ui) {
  CTvxSpreadInfo* info = GetSpreadInfo();
  // With three rows, row 0 allows only Next and Edit, and row 2 only Previous and Edit. A row of
  // -1 turns all three off.
  const int n = info ? info->GetRowCount() : 0, r = GetCurrentRow();
  switch (ui.m_nID) {
    case ID_TVX_NAV_PREVIOUS: ui.Enable(n > 0 && r > 0); break;
    case ID_TVX_NAV_EDIT: ui.Enable(r >= 0 && r < n); break;
    case ID_TVX_NAV_NEXT: ui.Enable(r >= 0 && r < n - 1); break;
    default: ui.Enable(false); break;
  }
}

void CTBasKBListAlfaView::OnPrevious() { TvxMoveActiveRow(GetRowGrid(), -1); }

void CTBasKBListAlfaView::OnNext() { TvxMoveActiveRow(GetRowGrid(), 1); }

void CTBasKBListAlfaView::OnEdit() { ShowRow(GetCurrentRow()); }

bool CTBasKBListAlfaView::ShowRow(int row) {
  CTvxSpreadInfo* info = GetSpreadInfo();
  auto* list = info ? DynamicDowncast<CTvxRecordList>(info->GetRowSource()) : nullptr;
  // The range test stands before GetRecord, so a current row of -1 or one past the last record
  // shows nothing and gives false.
  return list && row >= 0 && row < list->GetCount() && ShowSource(list->GetRecord(row), 0);
}

// ---------------------------------------------------------------- span summary

CFeltKreftKBAlfaView::CFeltKreftKBAlfaView()
    : CTBasKBListAlfaView(IDD_BEAM_SPAN_FORCE_VIEW, IDS_BEAM_HELP_SPAN_FORCES, TVX_HID_BASE_FORM + 0x11) {
  m_pHelpObject = std::make_unique<CKrefterTegneInfo>();
}

CSpreadControl* CFeltKreftKBAlfaView::MakeGrid(int id) {
  // This grid class is what makes a double click open the forces of a span.
  return id == IDC_BEAM_SPAN_FORCE_GRID ? new CNodeListControlFeltKreft : nullptr;
}

void CFeltKreftKBAlfaView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  CStatBjelkTvxRec* run = GetRun();
  UINT title = 0;
  // BeamShownExtreme fills title during this call, so the title can only be set afterwards. The
  // kind it returns is the position of the extreme in each span's result list.
  m_forces.Setup(run, BeamShownExtreme(run, title), nullptr);
  SetTitle(TitleText(title));
  CSpreadControl* grid = GetGrid(IDC_BEAM_SPAN_FORCE_GRID);
  if (!grid) return;
  // The sheet order differs from the layout's: sheet columns 3 and 4 show view columns 4 and 3,
  // and 5 and 6 show 6 and 5. The last column has a heading but no unit.
  BeamSetGridColumns(*grid, {{1, 1424, 1, 1426, 1427},
                             {2, 1428, 2, 1430, 1431},
                             {3, 1432, 4, 1434, 1435},
                             {4, 1436, 3, 1438, 1439},
                             {5, 1440, 6, 1442, 1443},
                             {6, 1444, 5, 1446, 1447},
                             {7, 1448, 7, 1450}});
  BeamSetupSheet(*grid, 21, IDS_BEAM_HEAD_FORCE_SPAN);
  // Column -1 sets the common width, so it has to come before the single columns that differ.
  grid->SetColumnWidth(-1, 6.54f);
  grid->SetColumnWidth(0, 3.27f);
  grid->SetColumnWidth(7, 7.76f);
  BeamSetStaticColumns(*grid);
  BeamShowRows(grid, &m_forces);
}

// A record that is not the run is taken as a combination. Any other source, such as the run
// itself, brings back the extremes, and no source at all is refused. The layout, the title and
// m_pCombination change together, because the navigation relies on the last.
bool CFeltKreftKBAlfaView::AttachChangeView(CTvxChangeView* view) {
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  CStatBjelkTvxRec* run = GetRun();
  if (source && source->IsRecord() && !CStatBjelkTvxRec::FromObject(source)) {
    m_pCombination = static_cast<CTvxRecord*>(source);
    m_forces.Setup(run, -1, m_pCombination);
    SetTitle(NameOf(m_pCombination));
  } else if (source) {
    m_pCombination = nullptr;
    UINT title = 0;
    m_forces.Setup(run, BeamShownExtreme(run, title), nullptr);
    SetTitle(TitleText(title));
  } else {
    return false;
  }
  // The rows are still the same spans, so it is enough to read the cells again.
  if (CSpreadControl* grid = GetGrid(IDC_BEAM_SPAN_FORCE_GRID)) grid->RefreshData();
  return true;
}

CSpreadControl* CFeltKreftKBAlfaView::GetRowGrid() const { return GetGrid(IDC_BEAM_SPAN_FORCE_GRID); }

// The rows here are spans, but what opens is the force record of the shown extreme or combination,
// which the base class would not find.
bool CFeltKreftKBAlfaView::ShowRow(int row) { return BeamShowSpanForcesRow(this, &m_forces, row); }

void CFeltKreftKBAlfaView::OnUpdateNavigation(CCmdUI& ui) {
  // The extremes are navigated by their rows.
  if (!m_pCombination || m_forces.GetRowCount() == 0) {
    CTBasKBListAlfaView::OnUpdateNavigation(ui);
    return;
  }
  switch (ui.m_nID) {
    // With a combination shown, Previous and Next step through the combinations and not through
    // the spans, so the buttons depend on its neighbours in the list.
    case ID_TVX_NAV_PREVIOUS: ui.Enable(Neighbour(m_pCombination, -1) != nullptr); break;
    case ID_TVX_NAV_OVERVIEW:
    case ID_TVX_NAV_EDIT: ui.Enable(true); break;
    case ID_TVX_NAV_NEXT: ui.Enable(Neighbour(m_pCombination, 1) != nullptr); break;
    default: ui.Enable(false); break;
  }
}

void CFeltKreftKBAlfaView::OnOverview() {
  // Leads from one combination back to the list that holds it. The extremes have no such list, and
  // nothing happens for them.
  if (m_pCombination) ShowSource(m_pCombination->GetParentList(), 1);
}

void CFeltKreftKBAlfaView::OnPrevious() {
  // Must make the same choice as OnUpdateNavigation, so that the enabled button and the step refer
  // to the same list. The view key is passed on unchanged.
  if (m_pCombination)
    ShowSource(Neighbour(m_pCombination, -1), GetViewKey());
  else
    CTBasKBListAlfaView::OnPrevious();
}

void CFeltKreftKBAlfaView::OnNext() {
  if (m_pCombination)
    ShowSource(Neighbour(m_pCombination, 1), GetViewKey());
  else
    CTBasKBListAlfaView::OnNext();
}

void CFeltKreftKBAlfaView::OnEdit() {
  // A combination's summary always has a row to show: the first when none is current.
  if (m_pCombination)
    ShowRow(std::max(0, GetCurrentRow()));
  else
    CTBasKBListAlfaView::OnEdit();
}

// ---------------------------------------------------------------- section forces

CTBasKBSnittAlfaView::CTBasKBSnittAlfaView(UINT templateId, UINT helpTextId, UINT helpId)
    : CBeamNavigationView(templateId, helpTextId, helpId), m_pSpan(std::make_unique<CSpanRecordInfo>()) {}

CTBasKBSnittAlfaView::~CTBasKBSnittAlfaView() = default;

void CTBasKBSnittAlfaView::ShowSpan(int index) {
  CStatBjelkTvxRec* run = GetRun();
  // An index without a span leaves the view as it is.
  if (auto* span = run ? DynamicDowncast<CStavTvxElem>(run->GetSpans()->GetRecord(index)) : nullptr)
    ShowSpanRecord(span);
}

void CTBasKBSnittAlfaView::ShowSpanRecord(CStavTvxElem* span) {
  // The cast holds because the constructor puts a CSpanRecordInfo into m_pSpan.
  static_cast<CSpanRecordInfo*>(m_pSpan.get())->ShowSpan(span);
}

int CTBasKBSnittAlfaView::GetSpanIndex() const {
  // The shown span is not stored separately; the row source of m_pSpan is the record of it, here
  // and in the navigation. The result is -1 before a span has been shown.
  auto* span = DynamicDowncast<CTvxRecord>(m_pSpan->GetRowSource());
  CTvxRecordList* list = span ? span->GetParentList() : nullptr;
  return list ? list->IndexOf(span) : -1;
}

void CTBasKBSnittAlfaView::OnUpdateNavigation(CCmdUI& ui) {
  auto* span = DynamicDowncast<CTvxRecord>(m_pSpan->GetRowSource());
  switch (ui.m_nID) {
    case ID_TVX_NAV_PREVIOUS: ui.Enable(Neighbour(span, -1) != nullptr); break;
    case ID_TVX_NAV_OVERVIEW: ui.Enable(!m_bHideOverview); break;
    case ID_TVX_NAV_NEXT: ui.Enable(Neighbour(span, 1) != nullptr); break;
    default: ui.Enable(false); break;
  }
}

void CTBasKBSnittAlfaView::OnPrevious() { ShowNeighbour(-1); }

void CTBasKBSnittAlfaView::OnNext() { ShowNeighbour(1); }

// Steps to the next span first, then looks up that span's force record for the same combination.
// From span 2 with step 1 this is the record in span 3 that points to m_pCombination, and
// AttachChangeView recovers both span and combination from it. For the extremes the span itself is
// passed.
void CTBasKBSnittAlfaView::ShowNeighbour(int step) {
  CTvxRecord* span = Neighbour(DynamicDowncast<CTvxRecord>(m_pSpan->GetRowSource()), step);
  CTvxRecord* shown = m_pCombination ? BeamSpanResult(span, TEK_LIST_SPAN_FORCES, -1, m_pCombination) : span;
  ShowSource(shown, GetViewKey());
}

CTKombKBSnittAlfaView::CTKombKBSnittAlfaView()
    : CTBasKBSnittAlfaView(IDD_BEAM_SECTION_FORCE_VIEW, IDS_BEAM_HELP_SECTION_FORCES, TVX_HID_BASE_FORM + 0x12) {
  m_pHelpObject = std::make_unique<CKrefterTegneInfo>();
}

void CTKombKBSnittAlfaView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  // Ties the length field to column 0 of the span layout; Bind refreshes it when the span changes.
  m_formData.BindControl(IDC_BEAM_TABLE_SPAN_LENGTH, m_pSpan.get(), 0);
  CSpreadControl* grid = GetGrid(IDC_BEAM_SECTION_FORCE_GRID);
  if (grid) {
    for (int i = 1; i <= 9; ++i) {
      // Four text ids belong to each column. For i = 3 the prompt is 1498, the heading 1500 and
      // the unit 1501, with view column 2.
      const int prompt = 1490 + 4 * (i - 1);
      BeamSetGridColumns(*grid, {{i, prompt, i - 1, static_cast<UINT>(prompt + 2), static_cast<UINT>(prompt + 3)}});
    }
    BeamSetupSheet(*grid, 21, 0);
    grid->SetColumnWidth(-1, 6.54f);
    BeamSetStaticColumns(*grid);
  }
  CStatBjelkTvxRec* run = GetRun();
  UINT title = 0;
  BeamShownExtreme(run, title);
  // Only the title tells whether extremes exist, since the returned kind is 0 in either case.
  // Without them no span is bound at this point.
  if (title) ShowSpanIndex(0);
}

// Switches to the extremes of a span, dropping a combination shown before; ShowSpanRecord keeps
// it. The grid is returned even when the index has no span.
CSpreadControl* CTKombKBSnittAlfaView::ShowSpanIndex(int index) {
  CStatBjelkTvxRec* run = GetRun();
  auto* span = run ? DynamicDowncast<CStavTvxElem>(run->GetSpans()->GetRecord(index)) : nullptr;
  if (span) Bind(span, nullptr);
  return GetGrid(IDC_BEAM_SECTION_FORCE_GRID);
}

void CTKombKBSnittAlfaView::ShowSpanRecord(CStavTvxElem* span) { Bind(span, m_pCombination); }

void CTKombKBSnittAlfaView::OnOverview() {
  // Goes back to where the shown data belongs: the combination with key 3, or the span list with
  // key 1 for the extremes.
  CStatBjelkTvxRec* run = GetRun();
  if (m_pCombination)
    ShowSource(m_pCombination, 3);
  else if (run)
    ShowSource(run->GetSpans(), 1);
}

// The common route for changing what the view shows. It keeps span, combination, title, span
// number and rows in step, so a change to one of them belongs here.
void CTKombKBSnittAlfaView::Bind(CStavTvxElem* span, CTvxRecord* combination) {
  CStatBjelkTvxRec* run = GetRun();
  CTvxRecordList* spans = run ? run->GetSpans() : nullptr;
  const int index = spans ? spans->IndexOf(span) : -1;
  // A span outside the run's list is turned away before anything is altered, so the earlier
  // contents stay whole.
  if (index < 0) return;
  m_pCombination = combination;
  if (combination) {
    m_sections.Setup(run, index, combination, -1);
    SetTitle(NameOf(combination));
  } else {
    UINT title = 0;
    m_sections.Setup(run, index, nullptr, BeamShownExtreme(run, title));
    SetTitle(TitleText(title));
  }
  // The base version is named on purpose: an unqualified call would land in this class's
  // ShowSpanRecord and from there in Bind again.
  CTBasKBSnittAlfaView::ShowSpanRecord(span);
  // The user sees spans counted from 1, so index 0 is shown as 1.
  if (CWnd* number = GetDlgItem(IDC_BEAM_SPAN_NUMBER)) number->SetWindowText(std::to_string(index + 1));
  BeamShowRows(GetGrid(IDC_BEAM_SECTION_FORCE_GRID), &m_sections);
  // Comes last, when m_pSpan already holds the new span, so that the length field shows the new
  // value.
  m_formData.RefreshControls();
}

bool CTKombKBSnittAlfaView::AttachChangeView(CTvxChangeView* view) {
  auto* record = DynamicDowncast<CTvxRecord>(view ? view->GetSource() : nullptr);
  if (!record) return false;
  // A span as source means its extremes.
  if (auto* span = DynamicDowncast<CStavTvxElem>(record)) {
    Bind(span, nullptr);
    return true;
  }
  // Other records are taken as results: the owner of their list must be a span, and column 0
  // points to the combination, the same link that BeamSpanResult searches by. If that pointer is
  // null, Bind shows the extremes.
  CTvxRecordList* list = record->GetParentList();
  auto* span = list ? DynamicDowncast<CStavTvxElem>(list->GetOwnerRecord()) : nullptr;
  if (!span) return false;
  Bind(span, record->GetPtr(0));
  return true;
}

// ---------------------------------------------------------------- deflections

CForskyFeltKBAlfaView::CForskyFeltKBAlfaView()
    : CBeamTableView(IDD_BEAM_DEFLECTION_VIEW, IDS_BEAM_HELP_DEFLECTIONS, TVX_HID_BASE_FORM + 0xF) {
  m_pHelpObject = std::make_unique<CForskyvningerTegneInfo>();
}

void CForskyFeltKBAlfaView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  // The 1 stands for the serviceability extremes; the layout itself reads them from position 0 of
  // each span's deflection list.
  m_deflections.Setup(GetRun(), 1, nullptr);
  SetTitle(TvxLoadString(IDS_BEAM_TITLE_SLS_EXTREMES));
  CSpreadControl* grid = GetGrid(IDC_BEAM_DEFLECTION_GRID);
  if (!grid) return;
  // Sheet column 1 starts at view column 0, because this layout has no span length in front.
  BeamSetGridColumns(*grid, {{1, 1260, 0, 1262, 1263}, {2, 1264, 1, 1266, 1267}, {3, 1268, 2, 1270, 1273}});
  BeamSetupSheet(*grid, 21, IDS_BEAM_HEAD_DEFLECTION_SPAN);
  grid->SetColumnWidth(-1, 6.54f);
  grid->SetColumnWidth(0, 3.27f);
  BeamSetStaticColumns(*grid);
  BeamShowRows(grid, &m_deflections);
}

bool CForskyFeltKBAlfaView::AttachChangeView(CTvxChangeView* view) {
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  if (!source) return false;
  // The run is a record too and has to be ruled out before the cast; it stands for the extremes
  // and not for a combination.
  if (source->IsRecord() && !CStatBjelkTvxRec::FromObject(source)) {
    auto* combination = static_cast<CTvxRecord*>(source);
    m_deflections.Setup(GetRun(), -1, combination);
    SetTitle(NameOf(combination));
  } else {
    m_deflections.Setup(GetRun(), 1, nullptr);
    SetTitle(TvxLoadString(IDS_BEAM_TITLE_SLS_EXTREMES));
  }
  // Setup has changed only which result each span gives, so the cells are read again and the rows
  // stay.
  if (CSpreadControl* grid = GetGrid(IDC_BEAM_DEFLECTION_GRID)) grid->RefreshData();
  return true;
}

// ---------------------------------------------------------------- support reactions

COpplKKreftKBAlfaView::COpplKKreftKBAlfaView()
    : CBeamTableView(IDD_BEAM_REACTION_VIEW, IDS_BEAM_HELP_REACTIONS, TVX_HID_BASE_FORM + 0x10) {
  m_pHelpObject = std::make_unique<COpplKrefterTegneInfo>();
}

void COpplKKreftKBAlfaView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  // Opens with the ultimate extremes, kind 0; AttachChangeView uses 1 for serviceability and -1
  // for a combination.
  m_reactions.Setup(GetRun(), nullptr, 0);
  SetTitle(TvxLoadString(IDS_BEAM_TITLE_ULS_EXTREMES));
  CSpreadControl* grid = GetGrid(IDC_BEAM_REACTION_GRID);
  if (!grid) return;
  // Sheet columns 7 to 9 show layout columns 9 to 11, and sheet columns 10 to 12 show 6 to 8. For
  // i = 7 the prompt is 1356, the heading 1358, the unit 1359 and the layout column 9. The order
  // must match the heading ids.
  const int layoutColumns[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 6, 7, 8};
  for (int i = 1; i <= 12; ++i) {
    const int prompt = 1332 + 4 * (i - 1);
    BeamSetGridColumns(*grid, {{i, prompt, layoutColumns[i - 1], static_cast<UINT>(1334 + 4 * (i - 1)),
                                static_cast<UINT>(1335 + 4 * (i - 1))}});
  }
  BeamSetupSheet(*grid, 21, IDS_BEAM_HEAD_REACTION_SUPPORT);
  grid->SetColumnWidth(-1, 5.52f);
  grid->SetColumnWidth(0, 4.09f);
  BeamSetStaticColumns(*grid);
  BeamShowRows(grid, &m_reactions);
}

bool COpplKKreftKBAlfaView::AttachChangeView(CTvxChangeView* view) {
  if (!view) return false;
  CStatBjelkTvxRec* run = GetRun();
  // Here the view index decides what is shown, and the source is looked at only for a combination.
  // Other keys are refused without changing the view.
  const int key = view->GetViewIndex();
  if (key == kReactionKeyUls || key == kReactionKeySls) {
    // Serviceability is chosen when asked for and present, and also whenever there is no ultimate
    // combination. Asking for serviceability in a run that has only ultimate combinations thus
    // shows the ultimate extremes, and the title below follows the same choice.
    const bool sls = (key == kReactionKeySls && run && run->HasSlsCombination()) || !(run && run->HasUlsCombination());
    m_reactions.Setup(run, nullptr, sls ? 1 : 0);
    SetTitle(TvxLoadString(sls ? IDS_BEAM_TITLE_SLS_EXTREMES : IDS_BEAM_TITLE_ULS_EXTREMES));
  } else if (key == kReactionKeyCombination) {
    auto* combination = DynamicDowncast<CTvxRecord>(view->GetSource());
    m_reactions.Setup(run, combination, -1);
    SetTitle(NameOf(combination));
  } else {
    return false;
  }
  // Attaches the layout again and matches the row count, where the span tables only read their
  // cells anew.
  BeamShowRows(GetGrid(IDC_BEAM_REACTION_GRID), &m_reactions);
  return true;
}
