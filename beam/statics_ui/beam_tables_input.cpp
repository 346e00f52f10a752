// The input tables of the beam: material, main geometry, the lists of
// cross-sections, column data, load cases and combinations, and the item
// views of a cross-section, a column geometry, a load case and a combination.
#include <functional>

#include "beam/statics_ui/beam_dialogs.h"
#include "beam/statics_ui/beam_sketch.h"
#include "beam/statics_ui/beam_sketch_sections.h"
#include "beam/statics_ui/beam_tables.h"
#include "beam/statics_ui/beam_tables_ids.h"
#include "beam/statics_ui/beam_tables_setup.h"
#include "engine/statics/combinations.h"
#include "engine/statics/list_ids.h"
#include "framework/records/change_view.h"
#include "framework/records/col_info.h"
#include "framework/records/country_settings.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"

// The second name in each line is the direct base, so these lines must follow the class
// declarations when a base changes. The views share one pattern: the constructor installs message
// handlers, OnInitialUpdateHook attaches info objects to the run and binds them to controls or
// grid columns, and in the item views AttachChangeView later swaps the record behind those same
// bindings.
TVX_IMPLEMENT_DYNAMIC(CBeamTableView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNAMIC(CMatKBAlfaView, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(CGenMatKBAlfaView, CMatKBAlfaView)
TVX_IMPLEMENT_DYNCREATE(CKnuteOpplKBAlfaView, CBeamTableView)
TVX_IMPLEMENT_DYNAMIC(CBeamListView, CObjectListView)
TVX_IMPLEMENT_DYNCREATE(CGenGeomListView, CBeamListView)
TVX_IMPLEMENT_DYNCREATE(CSoylGeomListView, CBeamListView)
TVX_IMPLEMENT_DYNCREATE(CLasterKBListView, CBeamListView)
TVX_IMPLEMENT_DYNCREATE(CKombinasjonerKBListView, CBeamListView)
TVX_IMPLEMENT_DYNCREATE(CKombResultKBListView, CKombinasjonerKBListView)
TVX_IMPLEMENT_DYNAMIC(CBeamItemView, CObjectItemView)
TVX_IMPLEMENT_DYNAMIC(CBasGeomView, CBeamItemView)
TVX_IMPLEMENT_DYNCREATE(CGenGeomView, CBasGeomView)
TVX_IMPLEMENT_DYNCREATE(CSoylOpplTvxView, CBeamItemView)
TVX_IMPLEMENT_DYNCREATE(CLastKBAlfaView, CBeamItemView)
TVX_IMPLEMENT_DYNCREATE(CKombKBAlfaView, CBeamItemView)

namespace {

// View keys of the combination lists under the results.
constexpr int kResultKeyFirst = 1;
// Both ends count: keys 1 and 2 are result lists, while key 0, which OnOverview passes for the
// combination list, is the ordinary input list.
constexpr int kResultKeyLast = 2;
// The graphic flag of a load case whose loads may be edited in the table.
constexpr DWORD kLoadsEditable = 0x40000;

// Gives null both when the form has no such control and when the control is of another class, so
// callers test the result before they use it.
CSpreadControl* FindGrid(CTvxFormData& form, int id) {
  return dynamic_cast<CSpreadControl*>(form.FindSpreadControl(id));
}

}  // namespace

// A null view, or a view without a document, gives null. The views therefore treat a null run as a
// normal state and still set up whatever does not depend on it.
CStatBjelkTvxRec* BeamRunOf(const CView* view) {
  CHvnDocument* doc = view ? view->GetDocument() : nullptr;
  return doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

// Builds the handler that puts a grid object on a child window while the form creates its
// controls. make chooses the class by control id, and null from it passes the message on to base.
// On success the grid's address is the message result. The two functions and the view pointer are
// copied into the handler, so the view must live as long as the handler does.
CWnd::MessageHandler BeamGridFactory(CHvnAlfaFormView* view, BeamGridMaker make, CWnd::MessageHandler base) {
  return [view, make, base](WPARAM id, LPARAM child) -> LRESULT {
    CSpreadControl* grid = make(static_cast<int>(id));
    if (!grid) return base(id, child);
    if (!grid->SubclassWindow(reinterpret_cast<CWnd*>(child))) {
      // Subclassing failed, so the pointer has not been handed to anyone and has to be released
      // here. The 0 returned tells the sender that there is no wrapper.
      delete grid;
      return 0;
    }
    // The form flag is read after make has run. CKombKBAlfaView::MakeGrid relies on this order: it
    // clears the flag, and the cleared value is what reaches its grid.
    grid->InitColumns(view->GetFormData().HasFlag(TVX_FORM_GRID_OPTION));
    return reinterpret_cast<LRESULT>(grid);
  };
}

// ---------------------------------------------------------------- CBeamTableView

template <class Base>
CBeamTableViewOf<Base>::CBeamTableViewOf(UINT templateId, UINT helpTextId, UINT helpId) : Base(templateId) {
  // Inherited members need this-> in the template because they depend on Base, and an unqualified
  // name would not be looked up there.
  this->m_nHelpTextId = helpTextId;
  this->m_nHelpId = helpId;
  this->m_pHelpObject = std::make_unique<CTegneInfo>();
  // MakeGrid runs when the message arrives, not during construction, so the finished derived view
  // decides which grids it makes.
  this->OnMessage(TVX_MSG_CREATE_WRAPPER, BeamGridFactory(
                                              this, [this](int id) { return MakeGrid(id); },
                                              [this](WPARAM w, LPARAM l) { return this->CallBaseHandler(w, l); }));
}

template <class Base>
CStatBjelkTvxRec* CBeamTableViewOf<Base>::GetRun() const {
  return BeamRunOf(this);
}

template <class Base>
CSpreadControl* CBeamTableViewOf<Base>::GetGrid(int id) const {
  // The cast gives null for a missing control or a wrapper of another class, so each use of the
  // result has to be tested.
  return dynamic_cast<CSpreadControl*>(this->m_formData.FindSpreadControl(id));
}

template <class Base>
void CBeamTableViewOf<Base>::SetTitle(const std::string& text) {
  if (CWnd* title = this->GetDlgItem(IDC_BEAM_TABLE_TITLE)) title->SetWindowText(text);
}

// The member bodies are in this source file, so other files can link only against the bases
// instantiated here. A view on a third base needs its own line, and the lines must stay below the
// member definitions to cover them.
template class CBeamTableViewOf<CHvnAlfaFormView>;
template class CBeamTableViewOf<CListOrItemView>;

// ---------------------------------------------------------------- material

CMatKBAlfaView::CMatKBAlfaView(UINT templateId)
    : CBeamTableView(templateId, IDS_BEAM_HELP_MATERIAL, TVX_HID_BASE_FORM + 4) {}

CGenMatKBAlfaView::CGenMatKBAlfaView() : CMatKBAlfaView(IDD_BEAM_MATERIAL_VIEW) {}

void CGenMatKBAlfaView::OnInitialUpdateHook() {
  m_material.AttachSource(GetRun());
  // The last argument is the column of m_material. Modulus is column 0 and density column 1, the
  // reverse of the order of their control ids.
  m_formData.BindControl(IDC_BEAM_MODULUS, &m_material, 0);
  m_formData.BindControl(IDC_BEAM_DENSITY, &m_material, 1);
}

// ---------------------------------------------------------------- main geometry

// The data rows of both main-geometry grids (points).
constexpr float kMainGeometryRowHeight = 12.5f;

CKnuteOpplKBAlfaView::CKnuteOpplKBAlfaView()
    : CBeamTableView(IDD_BEAM_MAIN_GEOMETRY_VIEW, IDS_BEAM_HELP_MAIN_GEOMETRY, TVX_HID_BASE_FORM + 5) {
  // Replaces the general help object that the base constructor made; the unique_ptr releases the
  // old one.
  m_pHelpObject = std::make_unique<CHovedGeomTegneInfo>();
  OnMessage(BEAM_MSG_LAYOUT_LIST_CHANGED, [this](WPARAM listId, LPARAM) -> LRESULT {
    // The window argument can be null because OnGridDataChanged looks at the list id alone. The
    // result is 1 for a list this view uses and 0 for others.
    return OnGridDataChanged(nullptr, static_cast<int>(listId)) ? 1 : 0;
  });
  // Moves the matching grid to a record that became current elsewhere. The sender must pass a
  // CTvxRecord pointer, since the cast from WPARAM checks nothing. Support and span records answer
  // 1 even if their grid is absent; other records answer 0.
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM) -> LRESULT {
    auto* record = reinterpret_cast<CTvxRecord*>(object);
    if (DynamicDowncast<CKnuteOpplKBElem>(record)) {
      if (CSpreadControl* grid = GetGrid(IDC_BEAM_SUPPORT_GRID)) grid->GoToRecord(record);
      return 1;
    }
    if (DynamicDowncast<CStavTvxElem>(record)) {
      if (CSpreadControl* grid = GetGrid(IDC_BEAM_SPAN_GRID)) grid->GoToRecord(record);
      return 1;
    }
    return 0;
  });
}

CKnuteOpplKBAlfaView::~CKnuteOpplKBAlfaView() = default;

// Null for an unknown id is not an error: BeamGridFactory then hands the control to the base
// handler.
CSpreadControl* CKnuteOpplKBAlfaView::MakeGrid(int id) {
  if (id == IDC_BEAM_SUPPORT_GRID) return new CKnuteOpplKBSpreadControl;
  if (id == IDC_BEAM_SPAN_GRID) return new CStavKBSpreadControl;
  return nullptr;
}

void CKnuteOpplKBAlfaView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  CStatBjelkTvxRec* run = GetRun();
  m_supports.AttachSource(run);
  m_pSpans.reset(CreateSpanInfo());
  m_pSpans->AttachSource(run);
  auto* supports = dynamic_cast<CKnuteOpplKBSpreadControl*>(GetGrid(IDC_BEAM_SUPPORT_GRID));
  auto* spans = dynamic_cast<CStavKBSpreadControl*>(GetGrid(IDC_BEAM_SPAN_GRID));
  // The grids learn of each other only when both exist, and before either is set up, so the link
  // is already in place when the first rows are shown.
  if (supports && spans) {
    supports->m_pPartner = spans;
    spans->m_pPartner = supports;
  }
  if (supports) SetupSupportGrid(supports);
  if (spans) SetupSpanGrid(spans);
  if (run) {
    // Both followers end in the same refresh methods as the layout message, so a change reported
    // either way rebuilds the choices from the current list. The list passed to the callback is
    // ignored because the refresh fetches it from the run again.
    m_columnFollower.Follow(run->GetColumnGeometries(), CSoylOpplTvxElem::colName,
                            [this](CTvxRecordList*) { RefreshColumnGeometryChoices(); });
    m_sectionFollower.Follow(run->GetGeometries(), CTGeomTvxRec::colName,
                             [this](CTvxRecordList*) { RefreshCrossSectionChoices(); });
  }
}

// Prepares columns, sizes and choices first and shows the rows last, so that cells find their
// choice texts when they are filled. A concrete model has six columns; other models, or a missing
// run, stop at four.
void CKnuteOpplKBAlfaView::SetupSupportGrid(CSpreadControl* grid) {
  CStatBjelkTvxRec* run = GetRun();
  const bool concrete = run && run->IsConcreteModel();
  if (!concrete) grid->SetLong(SPR_MAX_COLS, 4);
  // In each entry the first number is the sheet column and the third the column of the info object
  // that feeds it. The two orders are independent.
  BeamSetGridColumns(*grid, {{1, 1052, CKnuteOpplVKBInfo::vcX, 1054, 1055},
                             {2, 1040, CKnuteOpplVKBInfo::vcType, 1042},
                             {3, 1096, CKnuteOpplVKBInfo::vcColumnBelow, 1098},
                             {4, 1100, CKnuteOpplVKBInfo::vcColumnAbove, 1102}});
  if (concrete)
    BeamSetGridColumns(*grid, {{5, 1056, CKnuteOpplVKBInfo::vcWidth, 1058, 1059},
                               {6, 1060, CKnuteOpplVKBInfo::vcEccentricity, 1062, 1063}});
  BeamSetupSheet(*grid, 21, IDS_BEAM_HEAD_SUPPORT);
  // The span grid's heading is half a row taller: each span shows between its two supports.
  grid->SetRowHeight(-1, kMainGeometryRowHeight);
  // Column -1 stands for all columns, so this call must come before the single widths or it would
  // overwrite them. In a concrete sheet columns 1, 3, 4 and 5 keep 6.2.
  grid->SetColumnWidth(-1, 6.2f);
  grid->SetColumnWidth(0, 4.6f);
  grid->SetColumnWidth(2, 13.3f);
  if (concrete) grid->SetColumnWidth(6, 7);
  for (int c : {2, 3, 4}) grid->SetColumnCellType(SPR_TYPE_LIST, c, false);
  // "Fjær" (2) is not offered, but a spring of a stored document shows its
  // name (the map knows it; the list, filled before, does not) in a cell
  // the layout keeps read-only.
  const std::pair<int, UINT> types[] = {{0, 1043}, {1, 1044}, {3, 1046}, {4, 1047}, {5, 1048}, {6, 1049}};
  for (const auto& [value, text] : types) grid->AddColumnChoice(2, value, text);
  grid->SetColumnChoiceMode(2, true);
  grid->ApplyColumnChoices(2);
  grid->AddColumnChoice(2, BEAM_SUPPORT_SPRING, IDS_BEAM_SUPPORT_SPRING);
  grid->SetSyncSelection(true);
  RefreshColumnGeometryChoices();
  BeamShowRows(grid, &m_supports);
}

void CKnuteOpplKBAlfaView::SetupSpanGrid(CSpreadControl* grid) {
  BeamSetGridColumns(*grid, {{1, 1036, CStavKBInfo::vcLength, 1038, 1039},
                             {2, 1084, CStavKBInfo::vcAxis, 1086, 1087},
                             {3, 1080, CStavKBInfo::vcSectionName, 1082},
                             {4, 1068, CStavKBInfo::vcSectionType, 1070}});
  // 27.25 is the support grid's 21 plus 6.25, half of the 12.5 point row. Changing the row height
  // or either heading alone would shift the spans away from the gaps between their supports.
  BeamSetupSheet(*grid, 27.25f, IDS_BEAM_HEAD_SPAN);
  grid->SetRowHeight(-1, kMainGeometryRowHeight);
  grid->SetColumnWidth(-1, 6.54f);
  grid->SetColumnWidth(0, 3.27f);
  grid->SetColumnWidth(3, 8.17f);
  grid->SetColumnWidth(4, 8.17f);
  grid->SetColumnCellType(SPR_TYPE_LIST, 3, false);
  grid->SetColumnCellType(SPR_TYPE_LIST, 4, false);
  // The kinds come from the run, so the list follows the model. Without a run column 4 stays
  // without choices, but the rest of the sheet is still prepared.
  if (CStatBjelkTvxRec* run = GetRun()) {
    std::vector<std::pair<int, std::string>> kinds;
    run->FillSectionKinds(kinds);
    for (const auto& [value, text] : kinds) grid->AddColumnChoiceText(4, value, text);
  }
  grid->SetColumnChoiceMode(4, true);
  grid->ApplyColumnChoices(4);
  grid->SetSyncSelection(true);
  RefreshCrossSectionChoices();
  BeamShowRows(grid, m_pSpans.get());
}

// A list column of names: the records' names in list order, as items 1 to n.
static void FillNameChoices(CSpreadControl* grid, int column, CTvxRecordList* list, int nameColumn) {
  // Items are numbered by position, not by any id of the record: the names A, B, B become 1, 2 and
  // 3, so equal names stay apart. Adding, removing or moving a record renumbers those after it,
  // and that is why the column is cleared and filled afresh. An empty list leaves the column
  // without choices.
  if (!grid || !list) return;
  grid->ClearColumnChoices(column);
  int value = 1;
  for (CTvxRecord* record : list->Records()) grid->AddColumnChoiceText(column, value++, record->GetString(nameColumn));
  grid->ApplyColumnChoices(column);
}

void CKnuteOpplKBAlfaView::RefreshColumnGeometryChoices() {
  CStatBjelkTvxRec* run = GetRun();
  CSpreadControl* grid = GetGrid(IDC_BEAM_SUPPORT_GRID);
  if (!run || !grid) return;
  // Columns 3 and 4, below and above the support, choose from the same column geometries and must
  // be refilled together, or the same number could mean different geometries in the two.
  FillNameChoices(grid, 3, run->GetColumnGeometries(), CSoylOpplTvxElem::colName);
  FillNameChoices(grid, 4, run->GetColumnGeometries(), CSoylOpplTvxElem::colName);
  grid->RefreshData();
}

void CKnuteOpplKBAlfaView::RefreshCrossSectionChoices() {
  CStatBjelkTvxRec* run = GetRun();
  CSpreadControl* grid = GetGrid(IDC_BEAM_SPAN_GRID);
  if (!run || !grid) return;
  FillNameChoices(grid, 3, run->GetGeometries(), CTGeomTvxRec::colName);
  // The cells hold their old text until they are read again, so a renamed cross-section would not
  // show in the rows without this call.
  grid->RefreshData();
}

// True means that the list id concerns this view, not that a grid was changed: the refresh methods
// return quietly when the run or the grid is missing.
bool CKnuteOpplKBAlfaView::OnGridDataChanged(CWnd*, int listId) {
  if (listId == TEK_LIST_GEOMETRIES) {
    RefreshCrossSectionChoices();
    return true;
  }
  if (listId == TEK_LIST_COLUMN_SUPPORTS) {
    RefreshColumnGeometryChoices();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- list views

CBeamListView::CBeamListView(UINT templateId, UINT helpTextId, UINT helpId) : CObjectListView(templateId) {
  m_nHelpTextId = helpTextId;
  m_nHelpId = helpId;
  m_pHelpObject = std::make_unique<CTegneInfo>();
}

CStatBjelkTvxRec* CBeamListView::GetRun() const { return BeamRunOf(this); }

// The derived constructor must have set m_pInfo, which is used here without a test. Sheet column 1
// shows column 0 of that info object. If the grid is missing the info object is still attached to
// the run, and nothing else happens.
void CBeamListView::SetupNameGrid(UINT promptId, float width) {
  m_pInfo->AttachSource(GetRun());
  CSpreadControl* grid = GetGrid();
  if (!grid) return;
  BeamSetGridColumns(*grid, {{1, static_cast<int>(promptId), 0, promptId}});
  grid->SetColumnWidth(1, width);
  BeamShowRows(grid, m_pInfo.get());
}

CGenGeomListView::CGenGeomListView()
    : CBeamListView(IDD_BEAM_SECTION_LIST_VIEW, IDS_BEAM_HELP_SECTION_LIST, TVX_HID_BASE_FORM + 0x15) {
  m_pInfo = std::make_unique<CGenGeomListInfo>();
  // Does the same work as BeamGridFactory, but for the list's own grid alone; other control ids go
  // to the base handler. A grid that cannot be attached is deleted here, since its address is not
  // passed on.
  OnMessage(TVX_MSG_CREATE_WRAPPER, [this](WPARAM id, LPARAM child) -> LRESULT {
    if (static_cast<int>(id) != IDC_TVX_OBJECT_GRID) return CallBaseHandler(id, child);
    auto* grid = new CNodeListControlGeom;
    if (!grid->SubclassWindow(reinterpret_cast<CWnd*>(child))) {
      delete grid;
      return 0;
    }
    grid->InitColumns(m_formData.HasFlag(TVX_FORM_GRID_OPTION));
    return reinterpret_cast<LRESULT>(grid);
  });
}

void CGenGeomListView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  SetupNameGrid(1871, 30);
  CSpreadControl* grid = GetGrid();
  CStatBjelkTvxRec* run = GetRun();
  if (!grid || !run) return;
  // SetupNameGrid has already shown the rows with just the name column. The kind column is added
  // afterwards, which is why the values are asked for once more at the end.
  BeamSetGridColumns(*grid, {{2, 1068, 1, 1070}});
  grid->SetColumnWidth(2, 12);
  std::vector<std::pair<int, std::string>> kinds;
  run->FillSectionKinds(kinds);
  for (const auto& [value, text] : kinds) grid->AddColumnChoiceText(2, value, text);
  grid->SetColumnChoiceMode(2, true);
  grid->ApplyColumnChoices(2);
  grid->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
}

CSoylGeomListView::CSoylGeomListView()
    : CBeamListView(IDD_BEAM_COLUMN_LIST_VIEW, IDS_BEAM_HELP_COLUMN_LIST, TVX_HID_BASE_FORM + 0x16) {
  m_pInfo = std::make_unique<CSoyleGeomListInfo>();
}

void CSoylGeomListView::OnInitialUpdateHook() { SetupNameGrid(1870, 30); }

CLasterKBListView::CLasterKBListView()
    : CBeamListView(IDD_BEAM_LOAD_CASE_LIST_VIEW, IDS_BEAM_HELP_LOAD_CASE_LIST, TVX_HID_BASE_FORM + 0x17) {
  m_pInfo = std::make_unique<CLasterKBListInfo>();
  OnCommand(IDC_BEAM_SELF_WEIGHT, [this](UINT) { OnSelfWeightButton(); });
  // The control is compared by its id, not by its address. The self-weight button of another view
  // of the same type therefore counts as well, and its press updates the text here. The base
  // handler is called in either case.
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    auto* control = reinterpret_cast<CWnd*>(l);
    if (control && control->GetDlgCtrlID() == IDC_BEAM_SELF_WEIGHT) UpdateSelfWeightText();
    return CallBaseHandler(w, l);
  });
}

void CLasterKBListView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  SetupNameGrid(1108, 30);
  UpdateSelfWeightText();
}

// The text names what the next press will do, so it is read from the load case list each time and
// no state is kept in the view.
void CLasterKBListView::UpdateSelfWeightText() {
  CStatBjelkTvxRec* run = GetRun();
  CWnd* button = GetDlgItem(IDC_BEAM_SELF_WEIGHT);
  if (!run || !button) return;
  const bool has = run->GetLoadCases()->HasSelfWeightCase();
  button->SetWindowText(TvxLoadString(has ? IDS_BEAM_DELETE_SELF_WEIGHT : IDS_BEAM_CREATE_SELF_WEIGHT));
}

// One button both creates and removes. If the case exists it is removed and the text turns to the
// create text; the next press does the opposite.
void CLasterKBListView::OnSelfWeightButton() {
  CStatBjelkTvxRec* run = GetRun();
  if (!run) return;
  CLasterKBList* cases = run->GetLoadCases();
  if (cases->HasSelfWeightCase())
    cases->RemoveSelfWeightCase();
  else
    cases->CreateSelfWeightCase();
  // Must come after the list was changed, because the text is chosen from its new state. The
  // message that follows carries this button, which the DATA_CHANGED handler recognises by id.
  UpdateSelfWeightText();
  if (CHvnDocument* doc = GetDocument())
    doc->SendToViews(TVX_MSG_DATA_CHANGED, 1, reinterpret_cast<LPARAM>(GetDlgItem(IDC_BEAM_SELF_WEIGHT)));
}

// Row kind 0 is the default; a derived list can choose another through the constructor below.
CKombinasjonerKBListView::CKombinasjonerKBListView() : CKombinasjonerKBListView(0) {}

CKombinasjonerKBListView::CKombinasjonerKBListView(int rowKind)
    : CBeamListView(IDD_BEAM_COMBINATION_LIST_VIEW, IDS_BEAM_HELP_COMBINATION_LIST, TVX_HID_BASE_FORM + 0x18),
      m_nRowKind(rowKind) {
  m_pInfo = std::make_unique<CKombinasjonerKBListInfo>();
  OnCommand(IDC_BEAM_GENERATE_COMBINATIONS, [this](UINT) { OnGenerate(); });
  OnMessage(TVX_MSG_CREATE_WRAPPER, [this](WPARAM id, LPARAM child) -> LRESULT {
    if (static_cast<int>(id) != IDC_TVX_OBJECT_GRID) return CallBaseHandler(id, child);
    // m_nRowKind is read when the grid is created, after the constructor has stored it, so one
    // handler serves all row kinds.
    auto* grid = new CNodeListControlStatic(m_nRowKind);
    if (!grid->SubclassWindow(reinterpret_cast<CWnd*>(child))) {
      delete grid;
      return 0;
    }
    grid->InitColumns(m_formData.HasFlag(TVX_FORM_GRID_OPTION));
    return reinterpret_cast<LRESULT>(grid);
  });
}

void CKombinasjonerKBListView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  SetupNameGrid(1160, 30);
}

void CKombinasjonerKBListView::OnUpdateNavigation(CCmdUI& ui) {
  const int key = GetViewKey();
  // New and Delete are switched off for the result lists. The early return matters, since the base
  // method would otherwise decide on the same command again. With key 0 the test fails and the
  // base method decides.
  if ((ui.m_nID == ID_TVX_NAV_NEW || ui.m_nID == ID_TVX_NAV_DELETE) && key >= kResultKeyFirst &&
      key <= kResultKeyLast) {
    ui.Enable(false);
    return;
  }
  CBeamListView::OnUpdateNavigation(ui);
}

void CKombinasjonerKBListView::OnGenerate() {
  // The dialog is built on the document, so without one the button does nothing.
  if (!GetDocument()) return;
  CKombGenererDial dialog(GetDocument(), this);
  dialog.DoModal();
}

// ---------------------------------------------------------------- item views

CBeamItemView::CBeamItemView(UINT templateId, UINT helpTextId, UINT helpId) : CObjectItemView(templateId) {
  m_nHelpTextId = helpTextId;
  m_nHelpId = helpId;
  m_pHelpObject = std::make_unique<CTegneInfo>();
}

CStatBjelkTvxRec* CBeamItemView::GetRun() const { return BeamRunOf(this); }

// Puts the cursor in the name edit when the record still has the name it was created with. That
// name is the column's default or, if the default is empty, its initial value. With a default of
// "Case", a record named "Case" gets the focus and "Case 2" does not, so a name the user has
// chosen is left alone.
void CBeamItemView::FocusDefaultName(CTvxRecord* record, int nameColumn, int editId) {
  if (!record) return;
  CTvxColInfo* info = record->GetColInfo(nameColumn);
  if (!info) return;
  std::string initial = info->GetStringDefault();
  if (initial.empty()) initial = info->GetStringInitialValue();
  if (record->GetString(nameColumn) != initial) return;
  if (CWnd* edit = GetDlgItem(editId)) {
    edit->SetFocus();
    // The range 0 to -1 selects the whole text, so the first key typed replaces the default name.
    edit->SendMessage(EM_SETSEL, 0, -1);
  }
}

void CBasGeomView::OnOverview() {
  if (CStatBjelkTvxRec* run = GetRun()) ShowSource(run->GetGeometries(), 0);
}

void CBasGeomView::OnNew() {
  CStatBjelkTvxRec* run = GetRun();
  if (!run) return;
  // Focus leaves the current edit before the geometry is created and the view moves on to it.
  ReleaseFocus();
  // The new geometry is shown under the current view key. If none was created the view stays on
  // the old one.
  if (CTGeomTvxRec* geometry = run->GetGeometries()->NewGeometry()) ShowSource(geometry, GetViewKey());
}

CGenGeomView::CGenGeomView() : CBasGeomView(IDD_BEAM_SECTION_VIEW, IDS_BEAM_HELP_SECTION, TVX_HID_BASE_FORM + 0x14) {}

void CGenGeomView::OnInitialUpdateHook() {
  m_geometry.AttachSource(GetRun());
  m_formData.BindControl(IDC_BEAM_SECTION_NAME, &m_geometry, CTGeomTvxRec::colName);
  m_formData.BindControl(IDC_BEAM_SECTION_I, &m_geometry, 4);
  m_formData.BindControl(IDC_BEAM_SECTION_A, &m_geometry, 2);
  m_formData.BindControl(IDC_BEAM_SECTION_DEFAULT, &m_geometry, CTGeomTvxRec::colDefault);
}

bool CGenGeomView::AttachChangeView(CTvxChangeView* view) {
  // A null view, or a source that is not a record, leaves the shown geometry as it was; the result
  // is true in both cases.
  if (auto* record = DynamicDowncast<CTvxRecord>(view ? view->GetSource() : nullptr)) {
    m_geometry.SetGeometry(record);
    m_formData.RefreshControls();
  }
  return true;
}

CSoylOpplTvxView::CSoylOpplTvxView()
    : CBeamItemView(IDD_BEAM_COLUMN_VIEW, IDS_BEAM_HELP_COLUMN, TVX_HID_BASE_FORM + 7) {
  OnMessage(WM_COMMAND, [this](WPARAM w, LPARAM l) -> LRESULT {
    // The base handler must run first. ApplyColumnType reads the shape from the record, not from
    // the box, so the new choice has to be stored before the call.
    const LRESULT r = CallBaseHandler(w, l);
    if (LOWORD(w) == IDC_BEAM_COLUMN_TYPE && HIWORD(w) == CBN_SELCHANGE) ApplyColumnType();
    return r;
  });
}

void CSoylOpplTvxView::OnInitialUpdateHook() {
  CStatBjelkTvxRec* run = GetRun();
  m_column.SetRecordByIndex(run, 0);
  // The position in this array is the column of m_column: the name is 0, the type 1, the length 2
  // and so on up to 9. A new control must be placed at its column's position, and the loop count
  // of 10 below must follow.
  const int ids[] = {IDC_BEAM_COLUMN_NAME,   IDC_BEAM_COLUMN_TYPE,    IDC_BEAM_COLUMN_LENGTH, IDC_BEAM_SECTION_I,
                     IDC_BEAM_COLUMN_FIXITY, IDC_BEAM_COLUMN_MODULUS, IDC_BEAM_COLUMN_WIDTH,  IDC_BEAM_COLUMN_HEIGHT,
                     IDC_BEAM_COLUMN_OUTER,  IDC_BEAM_COLUMN_INNER};
  if (CTvxChoiceWrapper* type = m_formData.FindChoice(IDC_BEAM_COLUMN_TYPE)) {
    const int model = run ? run->GetModelType() : 0;
    // The choices depend on the model: value 3 is offered in all of them, 0 and 1 in concrete
    // models, and 2 in model type 2 alone. They are filled before the controls are bound, so the
    // stored type finds its text.
    if (model == 2) type->AddChoiceString(2, 1703);
    if (run && run->IsConcreteModel()) {
      type->AddChoiceString(0, 1701);
      type->AddChoiceString(1, 1702);
    }
    type->AddChoiceString(3, 1704);
    type->SetIndexMode(true);
    type->FillChoices();
  }
  for (int i = 0; i < 10; ++i) m_formData.BindControl(ids[i], &m_column, i);
  ApplyColumnType();
}

void CSoylOpplTvxView::ApplyColumnType() {
  auto* record = DynamicDowncast<CTvxRecord>(m_column.GetRowSource());
  const int type = record ? record->GetInt(CSoylOpplTvxElem::colShape) : 3;
  CStatBjelkTvxRec* run = GetRun();
  // A slab stands on walls, not columns.
  const bool wall = run && run->GetModelType() == BEAM_MODEL_CONCRETE_SLAB;
  const auto show = [this](int id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  if (CWnd* is = GetDlgItem(IDC_BEAM_SECTION_I)) is->EnableWindow(type == 3);
  if (type == 0)
    m_pHelpObject = std::make_unique<CRudalTegneInfoRSGeom>();
  else if (type == 1)
    m_pHelpObject = std::make_unique<CRudalTegneInfoSSGeom>();
  else
    m_pHelpObject = std::make_unique<CTegneInfo>();
  show(IDC_BEAM_COLUMN_HEIGHT, type == 0 || type == 2);
  show(IDC_BEAM_COLUMN_WIDTH, type == 0);
  show(IDC_BEAM_COLUMN_OUTER, type == 1);
  show(IDC_BEAM_COLUMN_INNER, type == 1);
  // For a wall the width is locked, not hidden: type 0 still shows the value.
  if (CWnd* b = GetDlgItem(IDC_BEAM_COLUMN_WIDTH)) b->EnableWindow(!wall);
}

bool CSoylOpplTvxView::AttachChangeView(CTvxChangeView* view) {
  if (auto* record = DynamicDowncast<CTvxRecord>(view ? view->GetSource() : nullptr)) {
    m_column.SetRecord(GetRun(), record);
    // The controls are refreshed from the new record before the form is fitted to its shape, since
    // the previous column may have had another type and other visible fields.
    m_formData.RefreshControls();
    ApplyColumnType();
  }
  return true;
}

void CSoylOpplTvxView::OnOverview() {
  if (CStatBjelkTvxRec* run = GetRun()) ShowSource(run->GetColumnGeometries(), 0);
}

// ---------------------------------------------------------------- load case

CLastKBAlfaView::CLastKBAlfaView()
    : CBeamItemView(IDD_BEAM_LOAD_CASE_VIEW, IDS_BEAM_HELP_LOAD_CASE, TVX_HID_BASE_FORM + 0xA) {
  m_pHelpObject = std::make_unique<CHovedLastTegneInfo>();
  OnMessage(TVX_MSG_TREE_ITEM_BOUND, [this](WPARAM, LPARAM) -> LRESULT {
    FocusDefaultName(DynamicDowncast<CTvxRecord>(m_case.GetRowSource()), BEAM_CASE_NAME, IDC_BEAM_LOAD_CASE_NAME);
    return 1;
  });
  // A changed span list changes what the loads may point at.
  OnMessage(BEAM_MSG_LAYOUT_LIST_CHANGED, [this](WPARAM, LPARAM) -> LRESULT {
    // Brings the number of rows back in step with the loads, without setting up the columns again.
    if (CSpreadControl* grid = FindGrid(m_formData, IDC_BEAM_LOAD_GRID)) grid->SyncRowCount();
    return 1;
  });
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM) -> LRESULT {
    auto* record = reinterpret_cast<CTvxRecord*>(object);
    // Null is answered with 1 before the type test. A record that is not a load gets 0, which
    // tells the sender that this view did not take it.
    if (!record) return 1;
    if (!DynamicDowncast<CEnkLastTvxRec>(record)) return 0;
    if (CSpreadControl* grid = FindGrid(m_formData, IDC_BEAM_LOAD_GRID)) grid->GoToRecord(record);
    return 1;
  });
}

void CLastKBAlfaView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  CStatBjelkTvxRec* run = GetRun();
  // Starts on the first load case so that the controls have something to bind to; AttachChangeView
  // puts the chosen case in its place.
  m_case.SetRecordByIndex(run, 0);
  m_formData.BindControl(IDC_BEAM_LOAD_CASE_NAME, &m_case, 0);
  m_loads.SetRecordByIndex(run, 0);
  CSpreadControl* grid = FindGrid(m_formData, IDC_BEAM_LOAD_GRID);
  // The name is already bound at this point, so the form still works for it when there is no load
  // grid.
  if (!grid) return;
  m_loads.SetWindow(grid);
  BeamSetGridColumns(*grid, {{1, 1120, CEnkLastKBInfo::vcSpan, 1122},
                             {2, 1124, CEnkLastKBInfo::vcKind, 1126},
                             {3, 1132, CEnkLastKBInfo::vcX1, 1134, 1135},
                             {4, 1136, CEnkLastKBInfo::vcValue1, 1138, 1143},
                             {5, 1144, CEnkLastKBInfo::vcExtent, 1146, 1147},
                             {6, 1148, CEnkLastKBInfo::vcValue2, 1150, 1151}});
  BeamSetupSheet(*grid, 21, 0);
  grid->SetColumnWidth(-1, 6.54f);
  grid->SetColumnWidth(0, 3.27f);
  grid->SetColumnWidth(2, 9.4f);
  // Wide enough for its unit line "kN/m, kN, kNm" in one line.
  grid->SetColumnWidth(4, 13.5f);
  // The kind texts are consecutive resources: kind 0 has the first number and kind 3 the first
  // plus 3. A text inserted between them would shift the kinds after it.
  for (int kind = 0; kind < 4; ++kind)
    grid->AddColumnChoice(2, kind, static_cast<UINT>(IDS_BEAM_LOAD_KIND_FIRST + kind));
  grid->SetColumnChoiceMode(2, true);
  ApplyKindChoices();
  grid->SetSyncSelection(true);
  BeamShowRows(grid, &m_loads);
}

void CLastKBAlfaView::ApplyKindChoices() {
  CSpreadControl* grid = FindGrid(m_formData, IDC_BEAM_LOAD_GRID);
  if (!grid) return;
  grid->SetReadOnly(m_bReadOnly);
  // A read-only grid shows the kind as plain text and an editable one as a list. The choices are
  // applied again after the cell type is changed, so they reach the new kind of cell.
  grid->SetColumnCellType(m_bReadOnly ? SPR_TYPE_STATIC : SPR_TYPE_LIST, 2, false);
  grid->ApplyColumnChoices(2);
}

bool CLastKBAlfaView::AttachChangeView(CTvxChangeView* view) {
  auto* record = DynamicDowncast<CTvxRecord>(view ? view->GetSource() : nullptr);
  if (!record) return true;
  CStatBjelkTvxRec* run = GetRun();
  m_case.SetRecord(run, record);
  m_loads.SetRecord(run, record);
  // The view is editable when the flag is set: flags 0x40000 give a nonzero result and read-only
  // false, while flags 0 give read-only true. The state belongs to the change view, so it is
  // worked out again for each one attached.
  m_bReadOnly = (view->GetGraphicFlags() & kLoadsEditable) == 0;
  // The columns are prepared for the new rows first; read-only is decided after.
  CSpreadControl* grid = FindGrid(m_formData, IDC_BEAM_LOAD_GRID);
  BeamShowRows(grid, &m_loads);
  ApplyKindChoices();
  if (grid) grid->RefreshData();
  m_formData.RefreshControls();
  return true;
}

void CLastKBAlfaView::OnOverview() {
  // The overview of load cases is opened from the run itself with key 1; the other item views pass
  // their list with key 0.
  if (CStatBjelkTvxRec* run = GetRun()) ShowSource(run, 1);
}

// ---------------------------------------------------------------- combination

CKombKBAlfaView::CKombKBAlfaView()
    : CBeamItemView(IDD_BEAM_COMBINATION_VIEW, IDS_BEAM_HELP_COMBINATION, TVX_HID_BASE_FORM + 0xC) {
  OnMessage(TVX_MSG_CREATE_WRAPPER, BeamGridFactory(
                                        this, [this](int id) { return MakeGrid(id); },
                                        [this](WPARAM w, LPARAM l) { return CallBaseHandler(w, l); }));
  OnMessage(BEAM_MSG_LAYOUT_LIST_CHANGED, [this](WPARAM listId, LPARAM) -> LRESULT {
    return OnGridDataChanged(GetDlgItem(IDC_BEAM_COMBINATION_GRID), static_cast<int>(listId)) ? 1 : 0;
  });
  OnMessage(TVX_MSG_TREE_ITEM_BOUND, [this](WPARAM, LPARAM) -> LRESULT {
    // m_pCombination is null until OnInitialUpdateHook has made it, and the message is then
    // answered without moving the focus.
    FocusDefaultName(DynamicDowncast<CTvxRecord>(m_pCombination ? m_pCombination->GetRowSource() : nullptr), 1,
                     IDC_BEAM_COMBINATION_NAME);
    return 1;
  });
}

CKombKBAlfaView::~CKombKBAlfaView() = default;

CSpreadControl* CKombKBAlfaView::MakeGrid(int id) {
  if (id != IDC_BEAM_COMBINATION_GRID) return nullptr;
  // Clears the grid option before the grid exists. BeamGridFactory reads the flag right after this
  // method returns, so clearing it later would come too late for InitColumns.
  m_formData.SetFlag(TVX_FORM_GRID_OPTION, false);
  return new CKombKBSpreadControl;
}

void CKombKBAlfaView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  CStatBjelkTvxRec* run = GetRun();
  m_pCombination = std::make_unique<CKombKBInfo>();
  m_pCombination->SetRecordByIndex(run, 0);
  m_formData.BindControl(IDC_BEAM_COMBINATION_NAME, m_pCombination.get(), 1);
  if (CTvxChoiceWrapper* type = m_formData.FindChoice(IDC_BEAM_COMBINATION_TYPE)) {
    // The order here is the order in the box, while the first number is the value stored. Type -2
    // therefore stands third, and moving entries does not change what stored combinations mean.
    const std::pair<int, UINT> types[] = {{0, 1170}, {1, 1171}, {-2, 1169}, {2, 1172}, {3, 1173}};
    for (const auto& [value, text] : types) type->AddChoiceString(value, text);
    type->SetIndexMode(true);
    type->FillChoices();
  }
  // Bound after the choices are filled, so that the stored type can be matched to a text at once.
  m_formData.BindControl(IDC_BEAM_COMBINATION_TYPE, m_pCombination.get(), 0);
  CSpreadControl* grid = FindGrid(m_formData, IDC_BEAM_COMBINATION_GRID);
  m_rows.SetCombinationByIndex(run, 0, false);
  m_rows.SetWindow(this);
  m_loadCases.AttachSource(run);
  if (!grid) return;
  grid->SetLong(SPR_MAX_COLS, 5);
  BeamSetGridColumns(*grid, {{1, 1192, CEnkKombKBInfo::vcLoadCase, 1194},
                             {2, 1196, CEnkKombKBInfo::vcKind, 1198},
                             {3, 1200, CEnkKombKBInfo::vcGammaMax, 1202},
                             {4, 1204, CEnkKombKBInfo::vcGammaMin, 1206},
                             {5, 1208, CEnkKombKBInfo::vcPsi, 1210}});
  BeamSetupSheet(*grid, 21, 0);
  grid->SetColumnWidth(-1, 6.54f);
  grid->SetColumnWidth(0, 3.27f);
  grid->SetColumnWidth(1, 19.62f);
  // Wide enough for the longest kind, "Variabel feltvis", with its arrow.
  grid->SetColumnWidth(2, 16.0f);
  for (int c = 1; c <= 5; ++c) {
    grid->SetColumnCellType(SPR_TYPE_LIST, c, false);
    if (c >= 3) {
      // Cell settings apply to the column and row selected beforehand, and row -1 covers the whole
      // column. This makes the factor lists in columns 3 to 5 editable, so a factor that is not
      // listed can be typed.
      grid->SetLong(SPR_COL, c);
      grid->SetLong(SPR_ROW, -1);
      grid->SetLong(SPR_TYPE_SETTING, SPR_LIST_SETTING_EDITABLE);
    }
  }
  // Listed in the order 0, 2, 1, with text 5152 plus the value. The value, not the place in the
  // list, says which kind a row has.
  const std::pair<int, UINT> kinds[] = {{0, 5152}, {2, 5154}, {1, 5153}};
  for (const auto& [value, text] : kinds) grid->AddColumnChoice(2, value, text);
  grid->SetColumnChoiceMode(2, true);
  grid->ApplyColumnChoices(2);
  // Both arrays need six entries, because one loop fills the two gamma columns and the psi column.
  // Items count from 1: gamma 1.35 at index 4 becomes item 5, beside psi 0.9 in column 5.
  const double gammas[] = {0, 0.9, 1.0, 1.2, 1.35, 1.5};
  const double psis[] = {0.4, 0.5, 0.6, 0.7, 0.9, 1.0};
  const auto text = [](double v) {
    std::string t;
    // The number is formatted through the country settings, so the listed factors use the decimal
    // sign set there.
    TvxCountrySettings().FormatDouble(v, t, "%.2f", false, 2);
    return t;
  };
  for (int i = 0; i < 6; ++i) {
    grid->AddColumnChoiceText(3, i + 1, text(gammas[i]));
    grid->AddColumnChoiceText(4, i + 1, text(gammas[i]));
    grid->AddColumnChoiceText(5, i + 1, text(psis[i]));
  }
  for (int c = 3; c <= 5; ++c) grid->ApplyColumnChoices(c);
  RefreshLoadCaseChoices();
  if (run)
    m_caseNames.Follow(run->GetLoadCases(), BEAM_CASE_NAME,
                       [this](CTvxRecordList*) { OnGridDataChanged(nullptr, TEK_LIST_LOAD_CASES); });
  BeamShowRows(grid, &m_rows);
  m_formData.BindControl(IDC_BEAM_COMBINATION_GRID, &m_rows, 0);
}

void CKombKBAlfaView::RefreshLoadCaseChoices() {
  CStatBjelkTvxRec* run = GetRun();
  CSpreadControl* grid = FindGrid(m_formData, IDC_BEAM_COMBINATION_GRID);
  if (!run || !grid) return;
  // Load cases are offered by their position in the list, so this must run again whenever that
  // list changes.
  FillNameChoices(grid, 1, run->GetLoadCases(), BEAM_CASE_NAME);
}

bool CKombKBAlfaView::OnGridDataChanged(CWnd*, int listId) {
  // The load case list is the one list the rows depend on, so other ids are reported as not
  // handled.
  if (listId != TEK_LIST_LOAD_CASES) return false;
  RefreshLoadCaseChoices();
  if (CSpreadControl* grid = FindGrid(m_formData, IDC_BEAM_COMBINATION_GRID)) grid->RefreshData();
  return true;
}

bool CKombKBAlfaView::AttachChangeView(CTvxChangeView* view) {
  auto* record = DynamicDowncast<CTvxRecord>(view ? view->GetSource() : nullptr);
  // The info object is made in OnInitialUpdateHook. A change view attached before that is accepted
  // without effect, as is one without a record.
  if (!record || !m_pCombination) return true;
  CStatBjelkTvxRec* run = GetRun();
  m_pCombination->SetRecord(run, record);
  // The heading fields and the rows use separate info objects, so both must be moved to the new
  // combination before anything is shown; otherwise the name of one would stand above the rows of
  // another.
  m_rows.SetCombination(run, record, false);
  BeamShowRows(FindGrid(m_formData, IDC_BEAM_COMBINATION_GRID), &m_rows);
  m_formData.RefreshControls();
  return true;
}

void CKombKBAlfaView::OnOverview() {
  // Key 0 opens the input list, where New and Delete are left to the base class.
  if (CStatBjelkTvxRec* run = GetRun()) ShowSource(run->GetCombinations(), 0);
}
