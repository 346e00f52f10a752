/*
 * Binds the wall's input forms and the stability and bearing tables to the problem held by the
 * document's root record. Input forms first bind a descriptor to a record, then tie controls to
 * its view columns by position, and last refresh the controls. The soil form also enables its
 * fields by the chosen soil kinds and rebinds its descriptors when the wall has new soil records.
 * The tables share one setup in CGStabilStotteView; derived classes change the column list, the
 * combination type and, for the pad, the descriptor.
 */
#include "programs/footings/ui/wall_views.h"

#include <algorithm>

#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/records/program_document.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/spread_control.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/backfill.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/ui/footings_dialogs_ids.h"
#include "programs/footings/ui/geo_sketches.h"

TVX_IMPLEMENT_DYNAMIC(CLastGeoAlfaView, CObjectItemView)
TVX_IMPLEMENT_DYNCREATE(CLastStotteView, CLastGeoAlfaView)
TVX_IMPLEMENT_DYNCREATE(CGStotteProblemView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CGJordStotteView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CGStabilStotteView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CGGrunnbrStotteView, CGStabilStotteView)
TVX_IMPLEMENT_DYNCREATE(CGStabilFundamView, CGStabilStotteView)
TVX_IMPLEMENT_DYNCREATE(CGGrunnbrFundamView, CGStabilFundamView)

namespace {

constexpr UINT IDS_WALL_HELP_GEOMETRY = 3352;
constexpr UINT IDS_WALL_HELP_SOIL = 3353;
constexpr UINT IDS_WALL_HELP_LOAD_CASE = 3361;
constexpr UINT IDS_WALL_HELP_STABILITY = 3363;
constexpr UINT IDS_WALL_HELP_BEARING = 3379;
// The soil kinds' texts (1612 + kind) and the passive choice's.
constexpr UINT IDS_SOIL_KIND_FIRST = 1612;
constexpr UINT IDS_NO = 1668, IDS_YES = 1669;

// True when kind equals at least one of the listed kinds.
template <class... Kinds>
bool OneOf(int kind, Kinds... kinds) {
  return ((kind == kinds) || ...);
}

// Null without a document or when the root does not offer IGeoRunRoot. The callers pass the result
// through DynamicDowncast or test it before use.
CRarovaProblem* ProblemOf(CHvnDocument* doc) {
  auto* root = doc ? dynamic_cast<IGeoRunRoot*>(doc->GetRootRecord()) : nullptr;
  return root ? root->GetProblem() : nullptr;
}

}  // namespace

// Depends on the two kinds alone and touches no control. The factor fields serve both soils, so
// one is enabled when either soil needs it. With sand behind and rock below, the tan phi and
// attraction factors are open because of the sand and the qmax factor because of the rock, while
// the undrained and cohesion factors are closed. Controls not in the list, such as the kind boxes
// and the backfill weight, are never changed by these rules.
std::vector<std::pair<int, bool>> WallSoilFieldStates(int kb, int ku) {
  return {
      {IDC_BACKFILL_TANPHI, OneOf(kb, SOIL_SAND_JANBU, SOIL_BACKFILL_C1, SOIL_BACKFILL_C2)},
      {IDC_BACKFILL_ROUGHNESS, kb == SOIL_SAND_JANBU},
      {IDC_BACKFILL_UNDRAINED, kb == SOIL_CLAY_JANBU},
      {IDC_BACKFILL_COHESION, OneOf(kb, SOIL_BACKFILL_C1, SOIL_BACKFILL_C2)},
      {IDC_BACKFILL_WALL_FRICTION, OneOf(kb, SOIL_BACKFILL_C1, SOIL_BACKFILL_C2)},
      {IDC_SUBSOIL_WEIGHT, OneOf(ku, SOIL_SAND_JANBU, SOIL_CLAY_JANBU, SOIL_UNDRAINED_D3, SOIL_DRAINED_D4)},
      {IDC_SUBSOIL_TANPHI, OneOf(ku, SOIL_SAND_JANBU, SOIL_DRAINED_D4)},
      {IDC_SUBSOIL_ATTRACTION, ku == SOIL_SAND_JANBU},
      {IDC_SUBSOIL_ROUGHNESS, ku == SOIL_SAND_JANBU},
      {IDC_SUBSOIL_UNDRAINED, OneOf(ku, SOIL_CLAY_JANBU, SOIL_UNDRAINED_D3)},
      {IDC_SUBSOIL_COHESION, ku == SOIL_DRAINED_D4},
      {IDC_SUBSOIL_QMAX, ku == SOIL_ROCK},
      {IDC_FACTOR_WEIGHT, true},
      {IDC_FACTOR_TANPHI,
       OneOf(ku, SOIL_SAND_JANBU, SOIL_DRAINED_D4) || OneOf(kb, SOIL_SAND_JANBU, SOIL_BACKFILL_C1, SOIL_BACKFILL_C2)},
      {IDC_FACTOR_ATTRACTION, ku == SOIL_SAND_JANBU || kb == SOIL_SAND_JANBU},
      {IDC_FACTOR_UNDRAINED, OneOf(ku, SOIL_CLAY_JANBU, SOIL_UNDRAINED_D3) || kb == SOIL_CLAY_JANBU},
      {IDC_FACTOR_COHESION, ku == SOIL_DRAINED_D4 || OneOf(kb, SOIL_BACKFILL_C1, SOIL_BACKFILL_C2)},
      {IDC_FACTOR_QMAX, ku == SOIL_ROCK},
  };
}

// ---------------------------------------------------------------------------
// One load case

void GeoFocusWholeText(CWnd* edit) {
  // Callers pass the result of GetDlgItem directly, which is null when the form lacks the control.
  if (!edit) return;
  edit->SetFocus();
  // From 0 to -1 selects the whole text of an edit control.
  edit->SendMessage(EM_SETSEL, 0, -1);
}

// The descriptor is normally a member of the derived form, which is constructed after this base.
// Only its address may be stored here; the handler reads through it later, when a message arrives.
CLastGeoAlfaView::CLastGeoAlfaView(UINT templateId, CLastGeoInfo* info) : CObjectItemView(templateId), m_pCase(info) {
  // The tree (or the new-case command) has bound a case: a new one has its
  // name ready to be typed over.
  OnMessage(TVX_MSG_TREE_ITEM_BOUND, [this](WPARAM, LPARAM) -> LRESULT {
    if (m_pCase && m_pCase->IsNameDefault()) GeoFocusWholeText(GetDlgItem(IDC_LOAD_CASE_NAME));
    return 1;
  });
}

CRarovaProblem* CLastGeoAlfaView::GetProblem() const { return ProblemOf(GetDocument()); }

// A null case leaves the form on the case it already shows.
void CLastGeoAlfaView::ShowCase(CTvxRecord* loadCase) {
  if (!loadCase || !m_pCase) return;
  // The descriptor must have its case before the controls are bound and refreshed, since they show
  // their values through it.
  m_pCase->BindLoadCase(loadCase);
  const std::vector<int> ids = ControlIds();
  // The position in ControlIds() is the view column, so the order of that list is part of the
  // binding.
  for (size_t v = 0; v < ids.size(); ++v) m_formData.BindControl(ids[v], m_pCase, static_cast<int>(v));
  m_formData.RefreshControls();
}

bool CLastGeoAlfaView::AttachChangeView(CTvxChangeView* view) {
  // A source of another class gives null here, and the form then keeps its present case and
  // reports false.
  auto* record = DynamicDowncast<CLastGeoRec>(view ? view->GetSource() : nullptr);
  if (!record) return false;
  ShowCase(record);
  return true;
}

CLastStotteView::CLastStotteView() : CLastGeoAlfaView(IDD_WALL_LOAD_CASE_VIEW, &m_info) {
  m_nHelpTextId = IDS_WALL_HELP_LOAD_CASE;
  m_pHelpObject = std::make_unique<CGStotteTegneInfoLast>();
}

// Ordered by the view columns of CLastStotteInfo: the name is 0 and P is 4. Moving an entry would
// tie a control to another value.
std::vector<int> CLastStotteView::ControlIds() const {
  return {IDC_LOAD_CASE_NAME, IDC_WALL_LOAD_N, IDC_WALL_LOAD_M, IDC_WALL_LOAD_H, IDC_WALL_LOAD_P};
}

// Shows the first load case until another is handed over through AttachChangeView. With no problem
// or an empty list nothing is bound.
void CLastStotteView::OnInitialUpdateHook() {
  CRarovaProblem* problem = GetProblem();
  CTvxRecordList* cases = problem ? problem->GetLoadCaseList() : nullptr;
  if (cases && cases->GetCount() > 0) ShowCase(cases->GetRecord(0));
}

// ---------------------------------------------------------------------------
// Geometry

CGStotteProblemView::CGStotteProblemView() : CHvnAlfaFormView(IDD_WALL_GEOMETRY_VIEW) {
  m_nHelpTextId = IDS_WALL_HELP_GEOMETRY;
  m_pHelpObject = std::make_unique<CGStotteTegneInfoGeom>();
}

void CGStotteProblemView::OnInitialUpdateHook() {
  // Any other kind of problem gives null, and the form stays unbound.
  auto* wall = DynamicDowncast<CGStotteProblem>(ProblemOf(GetDocument()));
  if (!wall) return;
  m_info.BindWall(wall);
  // The nine controls have ids spaced 4 apart, in view column order: column 0 is IDC_WALL_HEIGHT
  // and column 8 is IDC_WALL_HEIGHT + 32. New ids must keep this spacing.
  for (int v = 0; v < 9; ++v) m_formData.BindControl(IDC_WALL_HEIGHT + 4 * v, &m_info, v);
  m_formData.RefreshControls();
}

// ---------------------------------------------------------------------------
// Soil

CGJordStotteView::CGJordStotteView() : CHvnAlfaFormView(IDD_WALL_SOIL_VIEW) {
  m_nHelpTextId = IDS_WALL_HELP_SOIL;
  // A kind chosen in either box changes which fields take input.
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM set, LPARAM control) -> LRESULT {
    // This handler keeps the form's changed flag itself: a nonzero set raises it, zero clears it.
    m_formData.SetFlag(TVX_FORM_CHANGED, set != 0);
    auto* box = reinterpret_cast<CWnd*>(control);
    const int id = box ? box->GetDlgCtrlID() : 0;
    // Only a real change in one of the two kind boxes alters the rules; other fields leave the
    // enabled states alone.
    if (set != 0 && (id == IDC_BACKFILL_KIND || id == IDC_SUBSOIL_KIND)) ApplyFieldRules();
    return 0;
  });
}

CGStotteProblem* CGJordStotteView::GetWall() const {
  return DynamicDowncast<CGStotteProblem>(ProblemOf(GetDocument()));
}

// The order matters: descriptors get their records, controls get their descriptors, the boxes get
// their choices, and only then are values shown and the field rules applied.
void CGJordStotteView::OnInitialUpdateHook() {
  CGStotteProblem* wall = GetWall();
  if (!wall) return;
  m_backfill.BindSoil(wall->GetBackfill());
  m_subsoil.BindSoil(wall->GetSubsoil());
  // The index is the view column of m_backfill, not the order on the form; roughness is column 4
  // and passive is column 5.
  const int backfillIds[8] = {IDC_BACKFILL_KIND,      IDC_BACKFILL_WEIGHT,       IDC_BACKFILL_TANPHI,
                              IDC_BACKFILL_UNDRAINED, IDC_BACKFILL_ROUGHNESS,    IDC_BACKFILL_PASSIVE,
                              IDC_BACKFILL_COHESION,  IDC_BACKFILL_WALL_FRICTION};
  // The material factors belong to the subsoil descriptor, as view columns 8 to 13, though the
  // field rules open them for the backfill as well. Array length and loop limit must change
  // together.
  const int subsoilIds[14] = {
      IDC_SUBSOIL_KIND,      IDC_SUBSOIL_WEIGHT,   IDC_SUBSOIL_TANPHI,    IDC_SUBSOIL_ATTRACTION, IDC_SUBSOIL_UNDRAINED,
      IDC_SUBSOIL_ROUGHNESS, IDC_SUBSOIL_COHESION, IDC_SUBSOIL_QMAX,      IDC_FACTOR_WEIGHT,      IDC_FACTOR_TANPHI,
      IDC_FACTOR_COHESION,   IDC_FACTOR_UNDRAINED, IDC_FACTOR_ATTRACTION, IDC_FACTOR_QMAX};
  for (int v = 0; v < 8; ++v) m_formData.BindControl(backfillIds[v], &m_backfill, v);
  for (int v = 0; v < 14; ++v) m_formData.BindControl(subsoilIds[v], &m_subsoil, v);
  // The boxes are wrapped by their binding: their choices go in after it.
  auto fill = [&](int id, std::initializer_list<int> kinds) {
    auto* box = DynamicDowncast<CTvxComboBox>(m_formData.FindControl(id));
    if (!box) return;
    // Each choice has the soil kind as its value and text 1612 + kind, so SelectedKind gets back a
    // kind and not a list position.
    for (int kind : kinds) box->AddChoiceString(kind, IDS_SOIL_KIND_FIRST + kind);
    box->SetIndexMode(true);
    box->FillChoices();
  };
  // The two boxes offer different kinds: rock, for example, can be chosen only for the subsoil.
  fill(IDC_BACKFILL_KIND, {SOIL_SAND_JANBU, SOIL_CLAY_JANBU, SOIL_BACKFILL_C1});
  fill(IDC_SUBSOIL_KIND, {SOIL_SAND_JANBU, SOIL_CLAY_JANBU, SOIL_ROCK, SOIL_UNDRAINED_D3, SOIL_DRAINED_D4});
  if (auto* passive = DynamicDowncast<CTvxComboBox>(m_formData.FindControl(IDC_BACKFILL_PASSIVE))) {
    passive->AddChoiceString(0, IDS_NO);
    passive->AddChoiceString(1, IDS_YES);
    passive->SetIndexMode(true);
    passive->FillChoices();
  }
  // Comes after the choices are filled, so that the boxes can show the bound values;
  // ApplyFieldRules then reads the kinds from those boxes.
  m_formData.RefreshControls();
  ApplyFieldRules();
}

// What the box shows goes before the caller's fallback. The fallback counts when the box is
// missing or its value is negative, as with nothing selected.
int CGJordStotteView::SelectedKind(int boxId, int fallback) const {
  auto* box = DynamicDowncast<CTvxComboBox>(m_formData.FindControl(boxId));
  const int value = box ? box->GetSelectedValue() : -1;
  return value >= 0 ? value : fallback;
}

// Compares record addresses, so a layout moves only when the wall holds a different record. A
// missing record leaves its layout where it was. Only the layouts are rebound; the caller must
// refresh the controls when the result is true.
bool CGJordStotteView::FollowSoilRecords() {
  CGStotteProblem* wall = GetWall();
  CGJordBakRec* backfill = wall ? wall->GetBackfill() : nullptr;
  CGJordUnderRec* subsoil = wall ? wall->GetSubsoil() : nullptr;
  bool moved = false;
  if (backfill && m_backfill.GetSource() != backfill) {
    m_backfill.BindSoil(backfill);
    moved = true;
  }
  if (subsoil && m_subsoil.GetSource() != subsoil) {
    m_subsoil.BindSoil(subsoil);
    moved = true;
  }
  return moved;
}

void CGJordStotteView::OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) {
  // Before the controls show values: never through a replaced record.
  const bool moved = FollowSoilRecords();
  CHvnAlfaFormView::OnUpdate(sender, hint, hintObject);
  // The result is kept from before the base update, because a second call to FollowSoilRecords
  // would find the layouts already moved. The new records may be of other kinds, so both values
  // and enabled states are renewed.
  if (moved) {
    m_formData.RefreshControls();
    ApplyFieldRules();
  }
}

void CGJordStotteView::ApplyFieldRules() {
  // A chosen kind may already have replaced the record when this is called from the message
  // handler, so the layouts are moved before anything is read.
  if (FollowSoilRecords()) m_formData.RefreshControls();
  CGStotteProblem* wall = GetWall();
  CGJordBakRec* backfill = wall ? wall->GetBackfill() : nullptr;
  CGJordUnderRec* subsoil = wall ? wall->GetSubsoil() : nullptr;
  // The record's kind is only the fallback for a box without a selection, and sand stands in when
  // there is no record either, so the rules always have two kinds to work with.
  const int kb = SelectedKind(IDC_BACKFILL_KIND, backfill ? backfill->GetKind() : SOIL_SAND_JANBU);
  const int ku = SelectedKind(IDC_SUBSOIL_KIND, subsoil ? subsoil->GetKind() : SOIL_SAND_JANBU);
  // Applies every state in the list, also the unchanged ones, and passes over controls the form
  // lacks.
  for (const auto& [id, enabled] : WallSoilFieldStates(kb, ku))
    if (CWnd* field = GetDlgItem(id)) field->EnableWindow(enabled);
}

// ---------------------------------------------------------------------------
// Stability and bearing tables

CGStabilStotteView::CGStabilStotteView()
    : CGStabilStotteView(IDD_WALL_STABILITY_VIEW, IDS_WALL_HELP_STABILITY, IDC_WALL_STABILITY_GRID,
                         GEO_COMBINATION_EQU) {}

// Stores the grid and combination type for OnInitialUpdateHook. Columns() and Info() are virtual
// and would not reach a derived class from here.
CGStabilStotteView::CGStabilStotteView(UINT templateId, UINT helpTextId, int gridId, int type)
    : CHvnAlfaFormView(templateId), m_nGridId(gridId), m_nType(type) {
  m_nHelpTextId = helpTextId;
}

// Null when the control is missing or of another class; the setup then does nothing.
CSpreadControl* CGStabilStotteView::GetGrid() {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(m_nGridId));
}

// Each entry gives grid column, info column, heading id and unit id. The grid columns must run
// from 1 without gaps, as the size of the list becomes the grid's column count: 6 normally, 7 on
// rock.
std::vector<CGStabilStotteView::Column> CGStabilStotteView::Columns(bool rock) const {
  std::vector<Column> c = {{1, 0, 1726, 0}, {2, 1, 1730, 1731}, {3, 3, 1738, 1739},
                           {4, 5, 1754, 0}, {5, 9, 1774, 1775}, {6, 10, 1778, 1779}};
  // On rock the bolt force that keeps the contact.
  if (rock) c.push_back({7, 8, 1766, 1767});
  return c;
}

// The same columns whether on rock or not. Info columns 6 and 7 stand in reverse order at the end.
std::vector<CGStabilStotteView::Column> CGGrunnbrStotteView::Columns(bool) const {
  return {{1, 0, 1726, 0},    {2, 1, 1730, 1731}, {3, 2, 1770, 1771}, {4, 3, 1738, 1739},
          {5, 4, 1750, 1751}, {6, 7, 1762, 0},    {7, 6, 1758, 0}};
}

CGGrunnbrStotteView::CGGrunnbrStotteView()
    : CGStabilStotteView(IDD_WALL_BEARING_VIEW, IDS_WALL_HELP_BEARING, IDC_WALL_BEARING_GRID, GEO_COMBINATION_GEO) {}

// Symbols and units of the two-way columns (L0, EksZ, Svl, SmX, MvX, MsX).
enum : UINT {
  // The unit text has the id after its symbol, so L0 is 23820 with its unit at 23821; the column
  // lists rely on this by writing the symbol + 1. SmX is listed with unit 0 and gets a heading of
  // one line.
  IDS_PAD_SYMBOL_L0 = 23820,
  IDS_PAD_SYMBOL_EKSZ = 23822,
  IDS_PAD_SYMBOL_SVL = 23824,
  IDS_PAD_SYMBOL_SMX = 23826,
  IDS_PAD_SYMBOL_MVX = 23828,
  IDS_PAD_SYMBOL_MSX = 23830,
  IDS_PAD_SYMBOL_SVB = 23832,
};

CGStabilFundamView::CGStabilFundamView()
    : CGStabilFundamView(IDD_PAD_STABILITY_VIEW, IDS_WALL_HELP_STABILITY, IDC_PAD_STABILITY_GRID, GEO_COMBINATION_EQU) {
}

CGStabilFundamView::CGStabilFundamView(UINT templateId, UINT helpTextId, int gridId, int type)
    : CGStabilStotteView(templateId, helpTextId, gridId, type) {}

// Info columns 11 and up belong to the two-way layout, which Info() supplies for the pad. The rest
// use the same info columns as the wall's table, and the rock flag has no effect.
std::vector<CGStabilStotteView::Column> CGStabilFundamView::Columns(bool) const {
  return {{1, 0, 1726, 0},
          {2, 1, 1730, 1731},
          {3, 11, IDS_PAD_SYMBOL_L0, IDS_PAD_SYMBOL_L0 + 1},
          {4, 3, 1738, 1739},
          {5, 5, 1754, 0},
          {6, 14, IDS_PAD_SYMBOL_SMX, 0},
          {7, 9, 1774, 1775},
          {8, 10, 1778, 1779},
          {9, 15, IDS_PAD_SYMBOL_MVX, IDS_PAD_SYMBOL_MVX + 1},
          {10, 16, IDS_PAD_SYMBOL_MSX, IDS_PAD_SYMBOL_MSX + 1}};
}

CGGrunnbrFundamView::CGGrunnbrFundamView()
    : CGStabilFundamView(IDD_PAD_BEARING_VIEW, IDS_WALL_HELP_BEARING, IDC_PAD_BEARING_GRID, GEO_COMBINATION_GEO) {}

// Info column 4 is shown here under the SVB symbol, where the wall's bearing table uses heading
// 1750, since SVL stands beside it for the other direction.
std::vector<CGStabilStotteView::Column> CGGrunnbrFundamView::Columns(bool) const {
  return {{1, 0, 1726, 0},
          {2, 1, 1730, 1731},
          {3, 11, IDS_PAD_SYMBOL_L0, IDS_PAD_SYMBOL_L0 + 1},
          {4, 2, 1770, 1771},
          {5, 12, IDS_PAD_SYMBOL_EKSZ, IDS_PAD_SYMBOL_EKSZ + 1},
          {6, 3, 1738, 1739},
          {7, 4, IDS_PAD_SYMBOL_SVB, IDS_PAD_SYMBOL_SVB + 1},
          {8, 13, IDS_PAD_SYMBOL_SVL, IDS_PAD_SYMBOL_SVL + 1},
          {9, 7, 1762, 0},
          {10, 6, 1758, 0}};
}

// One setup for all four tables. It leaves the form untouched, without even the sketch, when the
// problem or the grid is missing.
void CGStabilStotteView::OnInitialUpdateHook() {
  CRarovaProblem* problem = ProblemOf(GetDocument());
  CSpreadControl* grid = GetGrid();
  if (!problem || !grid) return;
  GeoInstallSketch(*this, GEO_SKETCH_GRUNN);
  // Goes through the virtual call and not m_info, so that the pad's tables use m_twoWay.
  CStabilEnveisInfo& info = Info();
  // The type given to the constructor, EQU for stability and GEO for bearing, is what separates
  // the two uses of the same descriptor class.
  info.AttachByType(problem, m_nType);
  // A problem that skips the bearing check counts as standing on rock, which adds the bolt force
  // column to the wall's stability table.
  const std::vector<Column> columns = Columns(problem->IsBearingSkipped());
  grid->SetLong(SPR_MAX_COLS, static_cast<long>(columns.size()));
  grid->AttachInfo(&info);
  for (const Column& c : columns) {
    // The prompt follows the info column, not the grid column, so the same result has the same
    // prompt wherever a table places it.
    grid->SetColumn(c.grid, IDS_GEO_STABILITY_PROMPT_FIRST + c.info, c.info);
    // A unit id of 0 means a heading without a unit line.
    if (c.unit)
      grid->SetCellText2Ids(c.heading, c.unit, c.grid, 0);
    else
      grid->SetCellTextId(c.heading, c.grid, 0);
    // The first column gets twice the common width: 16.34 against 8.17.
    grid->SetColumnWidth(c.grid, c.grid == 1 ? 16.34f : 8.17f);
  }
  // Two-line headings: symbol and unit.
  grid->SetSheetFont(nullptr, 8, 0, false, false, false, false);
  grid->SetRowHeight(0, 21);
  grid->SetReadOnly(true);
  grid->SetRowsEditable(false);
  // Rows are counted and filled last, when the descriptor is attached and the columns are in
  // place.
  grid->SyncRowCount();
  grid->RefreshData();
}
