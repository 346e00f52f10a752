/*
 * Builds the reinforcement input forms: bar tables for each face and the flange, stirrup regions,
 * the proposal grids and the general data. Each form attaches its info objects to the run or one
 * of its lists, sets up columns and cell types, and shows the rows last. The bar and stirrup grids
 * also move to the record named by a current-cell message. On the proposal and general forms, tick
 * boxes decide which fields are enabled, and that state is read from the stored records, so the
 * binding has to come before it.
 */
#include "programs/rcgirder/ui/rcg_input_forms.h"

#include "beam/concrete_ui/bar_grid.h"
#include "beam/statics_ui/beam_tables_setup.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/shell_ids.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_input_ids.h"
#include "programs/rcgirder/ui/rcg_sketches.h"

TVX_IMPLEMENT_DYNAMIC(CKLArmSKBView, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(CKLArmSKBboView, CKLArmSKBView)
TVX_IMPLEMENT_DYNCREATE(CKLArmSKBbuView, CKLArmSKBView)
TVX_IMPLEMENT_DYNCREATE(CKLArmSKBdoView, CKLArmSKBView)
TVX_IMPLEMENT_DYNCREATE(CKLArmSKBduView, CKLArmSKBView)
TVX_IMPLEMENT_DYNCREATE(CKLArmSKBflView, CKLArmSKBView)
TVX_IMPLEMENT_DYNCREATE(CKLArmBKBView, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(CKArmForsKBView, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(CKGenArmKBView, CKArmForsKBView)
TVX_IMPLEMENT_DYNCREATE(CKGenArmBjeKBView, CKGenArmKBView)

namespace {

constexpr UINT IDS_RCG_HELP_BARS = 4284;
constexpr UINT IDS_RCG_HELP_STIRRUPS = 4283;
constexpr UINT IDS_RCG_HELP_GENERAL = 4286;
// Headings of the grids.
constexpr UINT IDS_MM = 3437, IDS_PIECES = 3438;
constexpr UINT IDS_HEAD_BOTTOM_DIAMETER = 3414, IDS_HEAD_BOTTOM_COUNT = 3415, IDS_HEAD_BOTTOM_SPACING = 3417;
constexpr UINT IDS_HEAD_TOP_COUNT = 3427, IDS_HEAD_TOP_DIAMETER = 3429, IDS_HEAD_TOP_SPACING = 3430;
constexpr UINT IDS_HEAD_FLANGE_DIAMETER = 3431, IDS_HEAD_FLANGE_COUNT = 3433;
constexpr UINT IDS_HEAD_COVER = 3439, IDS_HEAD_X1 = 3440, IDS_HEAD_X2 = 3441, IDS_HEAD_X3 = 3442;
constexpr UINT IDS_HEAD_F1 = 3443, IDS_HEAD_F2 = 3444;
constexpr UINT IDS_HEAD_SPAN = 3321, IDS_HEAD_DIAMETER = 3322, IDS_HEAD_LEGS = 3323, IDS_HEAD_SPACING = 3325;
constexpr UINT IDS_HEAD_STIRRUP_X1 = 3327, IDS_HEAD_STIRRUP_X2 = 3329;
constexpr UINT IDS_HEAD_FROM = 3445, IDS_HEAD_TO = 3446, IDS_HEAD_SUPPORT = 3447;
// The proposal modes the form offers (1, from the minimum, is not offered).
constexpr UINT IDS_MODE_AUTOMATIC = 4160, IDS_MODE_NONE = 4162;

// The tick box, grid, column prompts and headings of each proposal kind.
struct ProposalBlock {
  int tick, grid;
  UINT firstPrompt, secondPrompt;
  UINT firstHeading, secondHeading;
};
// Indexed by proposal kind minus 1, so kind 4, the one listed by support, is entry 3. Kinds 1 and
// 5 take a from-to pair; the others have second prompt 0, which BindProposals reads as a grid with
// a single column.
constexpr ProposalBlock kProposals[6] = {
    {IDC_RCG_PROPOSAL1_TICK, IDC_RCG_PROPOSAL1_GRID, 3954, 3956, IDS_HEAD_FROM, IDS_HEAD_TO},
    {IDC_RCG_PROPOSAL2_TICK, IDC_RCG_PROPOSAL2_GRID, 3962, 0, IDS_HEAD_SPAN, 0},
    {IDC_RCG_PROPOSAL3_TICK, IDC_RCG_PROPOSAL3_GRID, 3968, 0, IDS_HEAD_SPAN, 0},
    {IDC_RCG_PROPOSAL4_TICK, IDC_RCG_PROPOSAL4_GRID, 3974, 0, IDS_HEAD_SUPPORT, 0},
    {IDC_RCG_PROPOSAL5_TICK, IDC_RCG_PROPOSAL5_GRID, 3980, 3982, IDS_HEAD_FROM, IDS_HEAD_TO},
    {IDC_RCG_PROPOSAL6_TICK, IDC_RCG_PROPOSAL6_GRID, 3988, 0, IDS_HEAD_SPAN, 0},
};

CBetBjelkeTvxRec* RootOf(CStatBjelkTvxRec* run) { return DynamicDowncast<CBetBjelkeTvxRec>(run); }

}  // namespace

// ---------------------------------------------------------------------------
// Bar forms

CKLArmSKBView::CKLArmSKBView(UINT templateId, const Kind& kind)
    : CBeamTableView(templateId, IDS_RCG_HELP_BARS, TVX_HID_BASE_FORM + templateId), m_kind(kind) {
  // The sketch lights the part of the bar of this face that the field sets.
  m_pHelpObject = std::make_unique<CStrekkArmTegneInfo>(kind.bottom ? 1 : 0);
  // The result is 1 for a null object and for a bar this form has moved to, and 0 for a bar of
  // another face or a record that is no bar. The flange form therefore answers 0 to every bar.
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM) -> LRESULT {
    if (!object) return 1;
    auto* bar = DynamicDowncast<CKLArmSKBRec>(reinterpret_cast<CObject*>(object));
    // The flange form follows no selection; the others only their own face.
    if (!bar || m_kind.flange || bar->IsFlange() || bar->IsBottom() != m_kind.bottom) return 0;
    if (CSpreadControl* grid = GetBarGrid()) grid->GoToRecord(bar);
    return 1;
  });
}

CKLArmSKBListe* CKLArmSKBView::GetList() const {
  CBetBjelkeTvxRec* root = RootOf(GetRun());
  if (!root) return nullptr;
  // The flange test has to come before the face: the flange kind has bottom set to false and would
  // otherwise get the top bars.
  if (m_kind.flange) return root->GetFlangeBars();
  return m_kind.bottom ? root->GetBottomBars() : root->GetTopBars();
}

// Shared with the stirrup form, where the diameter is column 2 instead of 1. The choices are added
// first, then the column becomes a list, then the choices are applied to it.
void CKLArmSKBView::FillDiameterCombo(CSpreadControl& grid, int column) {
  // The items only offer texts: the cell keeps showing and storing the
  // column's own value, a float.
  ConcreteAddBarDiameterChoices(grid, column);
  grid.SetColumnCellType(SPR_TYPE_LIST, column, false);
  grid.ApplyColumnChoices(column);
}

void CKLArmSKBView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  // Without a concrete beam root GetList returns null, and the table is attached to no list.
  m_bars.AttachSource(GetList());
  CSpreadControl* grid = GetBarGrid();
  if (!grid) return;
  // The second grid column depends on the model: slabs (2) show the bar spacing from view column
  // 3, beams and flanges (1) show the number of bars from view column 1. The other grid columns
  // read the same view columns in every form, so the cover in grid column 3 comes from view column
  // 2 for slabs and beams alike.
  const int second = m_kind.model == 2 ? 3 : 1;
  BeamSetGridColumns(*grid,
                     {{1, static_cast<int>(m_kind.diameterPrompt), 0, m_kind.diameterHeading, IDS_MM},
                      {2, static_cast<int>(m_kind.secondPrompt), second, m_kind.secondHeading, m_kind.secondUnit},
                      {3, 3280, 2, IDS_HEAD_COVER, IDS_MM},
                      {4, 3284, 4, IDS_HEAD_X1, IDS_MM},
                      {5, 3288, 5, IDS_HEAD_X2, IDS_MM},
                      {6, 3292, 6, IDS_HEAD_X3, IDS_MM},
                      {7, 3296, 7, IDS_HEAD_F1},
                      {8, 3300, 8, IDS_HEAD_F2}});
  LayoutGrid(*grid);
  BeamShowRows(grid, &m_bars);
}

void CKLArmSKBView::LayoutGrid(CSpreadControl& grid) {
  BeamSetupSheet(grid, 21, 0);
  grid.SetColumnWidth(-1, 6.54f);
  grid.SetColumnWidth(0, 4.09f);
  // Column 1 is left out because FillDiameterCombo makes it a list; the seven columns after it are
  // typed in freely.
  for (int column = 2; column <= 8; ++column) grid.SetColumnCellType(SPR_TYPE_EDIT, column, false);
  FillDiameterCombo(grid, 1);
}

namespace {
using Kind = CKLArmSKBView::Kind;
// The leading values are the bottom flag, the flange flag and the model. Top and bottom forms of a
// beam share a grid id, as do those of a slab, which works because each form has its own template.
constexpr Kind kBeamTop{
    false, false, 1, IDC_RCG_BEAM_BARS_GRID, 3428, IDS_HEAD_TOP_DIAMETER, 3424, IDS_HEAD_TOP_COUNT, IDS_PIECES};
constexpr Kind kBeamBottom{
    true, false, 1, IDC_RCG_BEAM_BARS_GRID, 3412, IDS_HEAD_BOTTOM_DIAMETER, 3408, IDS_HEAD_BOTTOM_COUNT, IDS_PIECES};
constexpr Kind kSlabTop{
    false, false, 2, IDC_RCG_SLAB_BARS_GRID, 3428, IDS_HEAD_TOP_DIAMETER, 3436, IDS_HEAD_TOP_SPACING, IDS_MM};
constexpr Kind kSlabBottom{
    true, false, 2, IDC_RCG_SLAB_BARS_GRID, 3412, IDS_HEAD_BOTTOM_DIAMETER, 3420, IDS_HEAD_BOTTOM_SPACING, IDS_MM};
constexpr Kind kFlange{
    false, true, 1, IDC_RCG_BEAM_BARS_GRID, 3348, IDS_HEAD_FLANGE_DIAMETER, 3352, IDS_HEAD_FLANGE_COUNT, IDS_PIECES};
}  // namespace

CKLArmSKBboView::CKLArmSKBboView() : CKLArmSKBView(IDD_RCG_BEAM_TOP_BARS, kBeamTop) {}
CKLArmSKBbuView::CKLArmSKBbuView() : CKLArmSKBView(IDD_RCG_BEAM_BOTTOM_BARS, kBeamBottom) {}
CKLArmSKBdoView::CKLArmSKBdoView() : CKLArmSKBView(IDD_RCG_SLAB_TOP_BARS, kSlabTop) {}
CKLArmSKBduView::CKLArmSKBduView() : CKLArmSKBView(IDD_RCG_SLAB_BOTTOM_BARS, kSlabBottom) {}
CKLArmSKBflView::CKLArmSKBflView() : CKLArmSKBView(IDD_RCG_FLANGE_BARS, kFlange) {}

// ---------------------------------------------------------------------------
// Stirrups

CKLArmBKBView::CKLArmBKBView()
    : CBeamTableView(IDD_RCG_STIRRUPS, IDS_RCG_HELP_STIRRUPS, TVX_HID_BASE_FORM + IDD_RCG_STIRRUPS) {
  m_pHelpObject = std::make_unique<CBoyleArmTegneInfo>(1);
  // Works like the bar forms' handler but without a filter on the face: any stirrup region is
  // taken, and only a record of another type gives 0.
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM) -> LRESULT {
    if (!object) return 1;
    auto* region = DynamicDowncast<CKLArmBKBRec>(reinterpret_cast<CObject*>(object));
    if (!region) return 0;
    if (CSpreadControl* grid = GetGrid(IDC_RCG_STIRRUPS_GRID)) grid->GoToRecord(region);
    return 1;
  });
}

void CKLArmBKBView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  CBetBjelkeTvxRec* root = RootOf(GetRun());
  m_stirrups.AttachSource(root ? root->GetStirrups() : nullptr);
  CSpreadControl* grid = GetGrid(IDC_RCG_STIRRUPS_GRID);
  if (!grid) return;
  BeamSetGridColumns(*grid, {{1, 3324, 0, IDS_HEAD_SPAN},
                             {2, 3320, 1, IDS_HEAD_DIAMETER, IDS_MM},
                             {3, 3328, 2, IDS_HEAD_LEGS, IDS_PIECES},
                             {4, 3332, 3, IDS_HEAD_SPACING, IDS_MM},
                             {5, 3336, 4, IDS_HEAD_COVER, IDS_MM},
                             {6, 3340, 5, IDS_HEAD_STIRRUP_X1, IDS_MM},
                             {7, 3344, 6, IDS_HEAD_STIRRUP_X2, IDS_MM}});
  BeamSetupSheet(*grid, 21, 0);
  grid->SetColumnWidth(-1, 6.54f);
  grid->SetColumnWidth(0, 4.09f);
  CKLArmSKBView::FillDiameterCombo(*grid, 2);
  // The number of legs is offered as 2, 4, 6 or 8, in the same steps as the diameter list: add the
  // choices, make the column a list, apply them.
  for (int legs : {2, 4, 6, 8}) grid->AddColumnChoiceText(3, legs, std::to_string(legs));
  grid->SetColumnCellType(SPR_TYPE_LIST, 3, false);
  grid->ApplyColumnChoices(3);
  for (int column = 4; column <= 7; ++column) grid->SetColumnCellType(SPR_TYPE_EDIT, column, false);
  BeamShowRows(grid, &m_stirrups);
}

// ---------------------------------------------------------------------------
// Proposals

CKArmForsKBView::CKArmForsKBView() : CKArmForsKBView(IDD_RCG_PROPOSALS, IDS_RCG_HELP_GENERAL) {}

// Derived forms pass their own template and reuse the proposal blocks, so a template has to use
// the control ids of kProposals for its proposals to be bound.
CKArmForsKBView::CKArmForsKBView(UINT templateId, UINT helpTextId)
    : CBeamTableView(templateId, helpTextId, TVX_HID_BASE_FORM + templateId) {
  OnMessage(WM_COMMAND, [this](WPARAM w, LPARAM l) -> LRESULT {
    // The base handler runs before OnButtonClicked because the follow-up reads the stored record,
    // not the button; in the opposite order it could still see the value from before the click.
    // OnButtonClicked is called through the object when the message arrives, so an override in a
    // derived form is reached too.
    const LRESULT r = CallBaseHandler(w, l);
    if (HIWORD(w) == BN_CLICKED) OnButtonClicked(static_cast<int>(LOWORD(w)));
    return r;
  });
}

void CKArmForsKBView::OnButtonClicked(int id) {
  for (int kind = 1; kind <= 6; ++kind)
    if (id == kProposals[kind - 1].tick) FollowTick(kind);
}

void CKArmForsKBView::OnInitialUpdateHook() { BindProposals(); }

void CKArmForsKBView::BindProposals() {
  CStatBjelkTvxRec* run = GetRun();
  for (int kind = 1; kind <= 6; ++kind) {
    const ProposalBlock& block = kProposals[kind - 1];
    CKArmForsKBInfo& tick = m_ticks[static_cast<size_t>(kind - 1)];
    CKArmFeltKBInfo& numbers = m_numbers[static_cast<size_t>(kind - 1)];
    // The tick box and the grid use separate infos, both attached to the same run and kind: the
    // tick info carries the proposal record with its active flag, the other the rows of numbers.
    tick.AttachSource(run, kind);
    numbers.AttachSource(run, kind);
    m_formData.BindControl(block.tick, &tick, 0);
    CSpreadControl* grid = GetGrid(block.grid);
    // Only the grid's setup is skipped here; the tick box of this kind is already bound.
    if (!grid) continue;
    if (block.secondPrompt)
      BeamSetGridColumns(*grid, {{1, static_cast<int>(block.firstPrompt), 0, block.firstHeading},
                                 {2, static_cast<int>(block.secondPrompt), 1, block.secondHeading}});
    else
      BeamSetGridColumns(*grid, {{1, static_cast<int>(block.firstPrompt), 0, block.firstHeading}});
    BeamSetupSheet(*grid, 12.5f, 0);
    grid->SetColumnWidth(-1, 6.54f);
    // "Opplegg" needs a little more than the others.
    if (block.firstHeading == IDS_HEAD_SUPPORT) grid->SetColumnWidth(1, 8.0f);
    BeamShowRows(grid, &numbers);
  }
  // The grids follow the stored ticks.
  for (int kind = 1; kind <= 6; ++kind) FollowTick(kind);
}

void CKArmForsKBView::FollowTick(int kind) {
  // The kind counts from 1 and indexes both arrays as kind minus 1, so 0 or 7 would reach outside
  // them.
  if (kind < 1 || kind > 6) return;
  auto* proposal = DynamicDowncast<CKArmForsKBRec>(m_ticks[static_cast<size_t>(kind - 1)].GetRowSource());
  // The grid is enabled only while the proposal exists and its active flag is set. A missing
  // proposal record disables it, so numbers cannot be typed in with nothing to hold them.
  if (CWnd* grid = GetDlgItem(kProposals[kind - 1].grid)) grid->EnableWindow(proposal && proposal->m_active != 0);
}

// ---------------------------------------------------------------------------
// General reinforcement data

CKGenArmKBView::CKGenArmKBView() : CKGenArmKBView(IDD_RCG_GENERAL_SLAB) {}

CKGenArmKBView::CKGenArmKBView(UINT templateId) : CKArmForsKBView(templateId, IDS_RCG_HELP_GENERAL) {
  m_pHelpObject = std::make_unique<CGenArmerTegneInfo>();
}

void CKGenArmKBView::OnInitialUpdateHook() {
  // The source is attached first because the row source fetched next supplies the formatting of
  // the diameter texts.
  m_general.AttachSource(GetRun());
  auto* record = DynamicDowncast<CTvxRecord>(m_general.GetRowSource());
  // The diameter lists show each diameter as its column displays it.
  const std::pair<int, int> diameters[] = {{IDC_RCG_BOTTOM_DIAMETER, 0},
                                           {IDC_RCG_TOP_DIAMETER, 1},
                                           {IDC_RCG_STIRRUP_DIAMETER, 2},
                                           {IDC_RCG_FLANGE_DIAMETER, 8}};
  for (const auto& [id, column] : diameters) {
    CTvxChoiceWrapper* box = m_formData.FindChoice(id);
    // Skips a list that this template lacks. Without a record all four stay unfilled, since there
    // is nothing to format the texts with.
    if (!box || !record) continue;
    for (int diameter : CONCRETE_BAR_DIAMETERS) {
      std::string text;
      record->FormatFloatValue(static_cast<float>(diameter), text, column, false);
      box->AddChoice(diameter, text);
    }
    box->FillChoices();
  }
  if (CTvxChoiceWrapper* mode = m_formData.FindChoice(IDC_RCG_PROPOSAL_MODE)) {
    mode->AddChoiceString(0, IDS_MODE_AUTOMATIC);
    mode->AddChoiceString(2, IDS_MODE_NONE);
    mode->SetIndexMode(true);
    mode->FillChoices();
  }
  const std::pair<int, int> bindings[] = {
      {IDC_RCG_BOTTOM_DIAMETER, 0}, {IDC_RCG_TOP_DIAMETER, 1},      {IDC_RCG_STIRRUP_DIAMETER, 2},
      {IDC_RCG_BOTTOM_COVER, 3},    {IDC_RCG_TOP_COVER, 4},         {IDC_RCG_SIDE_COVER, 5},
      {IDC_RCG_FLANGE_DIAMETER, 6}, {IDC_RCG_FLANGE_COVER, 7},      {IDC_RCG_TOP_IN_FLANGE, 8},
      {IDC_RCG_FLANGE_BARS, 9},     {IDC_RCG_FLANGE_IN_CRACKS, 10}, {IDC_RCG_COMPRESSION_BARS, 11},
      {IDC_RCG_PROPOSAL_MODE, 12}};
  // The slab and beam templates go through the same table, so a control the loaded template does
  // not have is passed over. The lists were filled above, before their values are bound.
  for (const auto& [id, viewColumn] : bindings)
    if (GetDlgItem(id)) m_formData.BindControl(id, &m_general, viewColumn);
  // This hook does not call the base class's hook, so the proposal blocks are bound here; leaving
  // this out would leave the ticks and grids without a source.
  BindProposals();
}

CKGenArmBjeKBView::CKGenArmBjeKBView() : CKGenArmKBView(IDD_RCG_GENERAL_BEAM) {}

void CKGenArmBjeKBView::OnButtonClicked(int id) {
  // The base call keeps the proposal ticks working, as this override replaces the method that
  // follows them.
  CKGenArmKBView::OnButtonClicked(id);
  if (id == IDC_RCG_FLANGE_BARS) FollowFlangeTick();
}

void CKGenArmBjeKBView::OnInitialUpdateHook() {
  CKGenArmKBView::OnInitialUpdateHook();
  // Sets the first state of the flange fields; it has to follow the base hook, which attaches
  // m_general, or there would be no record to ask.
  FollowFlangeTick();
}

void CKGenArmBjeKBView::FollowFlangeTick() {
  auto* general = DynamicDowncast<CKGenArmKBRec>(m_general.GetRowSource());
  // The diameter and cover of the flange bars can be edited only when the general record says that
  // flange reinforcement is designed; without a record both are disabled.
  const bool on = general && general->DesignsFlangeReinforcement();
  for (int id : {IDC_RCG_FLANGE_DIAMETER, IDC_RCG_FLANGE_COVER})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}
