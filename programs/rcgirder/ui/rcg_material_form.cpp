/*
 * Binds the material form's controls to view columns of the concrete material and keeps the
 * dependent fields in step with it. The base view fills the choice lists and binds the common
 * controls; CBetMat2View adds the further controls, a grid of values per cross-section and three
 * state rules. A stored change passes through the base handler and then reaches OnControlChanged,
 * which picks the rule or refresh by control id. Both views work on the same m_material, so the
 * base hook must attach it before the derived hook binds more controls to it.
 */
#include "programs/rcgirder/ui/rcg_material_form.h"

#include "beam/concrete_ui/material_form.h"
#include "beam/statics_ui/beam_tables_setup.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/button_wrappers.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_input_ids.h"

TVX_IMPLEMENT_DYNAMIC(CBetMatBasView, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(CBetMat2View, CBetMatBasView)

namespace {

constexpr UINT IDS_RCG_HELP_MATERIAL = 1875;
// 131103 is 0x20000 + 0x1F, the same base to which the minimum-reinforcement views add their help
// ids.
constexpr UINT kMaterialHelpContext = 131103;
constexpr int kTheoryContext = 900;
constexpr int IDC_SHOW_THEORY = 2170;
// The edit inside an editable combo box.
constexpr int IDC_COMBO_EDIT = 1001;
// Material columns the rules read.
constexpr int kColStrengthClass = 31, kColAnnex = 48;

// Controls of the base and their view columns.
constexpr std::pair<int, int> kBaseControls[] = {
    {4496, 0},  {3004, 1},  {1004, 2},  {3012, 3},  {4508, 4},  {3040, 16}, {3028, 17}, {3032, 18}, {4468, 22},
    {4560, 25}, {4492, 26}, {3048, 27}, {4504, 44}, {3056, 30}, {3008, 31}, {3020, 32}, {3024, 33}, {3100, 34}};
// Controls of the full form.
constexpr std::pair<int, int> kFurtherControls[] = {{3068, 6},  {3064, 7},  {3072, 8},  {3084, 9},  {3088, 10},
                                                    {3076, 11}, {3080, 12}, {4536, 13}, {4540, 14}, {3104, 15},
                                                    {4400, 23}, {4408, 24}, {4572, 28}, {4500, 29}, {4532, 35},
                                                    {4512, 36}, {4516, 37}, {4520, 38}, {4524, 39}, {4528, 40}};
// Editable only for a user-defined strength class.
constexpr int kDerivedEdits[] = {3012, 4508, 4536, 4540, 3076, 3080, 3104, 3068, 3064, 3072, 3084, 3088};
// Editable only for the user's own exposure class: the crack width and the cover.
constexpr int kCrackInputs[] = {4400, 4408};
// The rows of the inputs the annex may ask for.
const ConcreteShownInputRows kAnnexInputRows = {.strengthIndex = {2165, 2166, 4572},
                                                .durability = {2167, 4500},
                                                .structuralClass = {2168, 4560},
                                                .designLife = {2160, 2164, 4492}};

}  // namespace

// ---------------------------------------------------------------------------
// CBetMatBasView

CBetMatBasView::CBetMatBasView(UINT templateId)
    : CBeamTableView(templateId, IDS_RCG_HELP_MATERIAL, kMaterialHelpContext) {}

// Null when the run is not a concrete beam root, so callers have to cope with a missing material.
CBMatKBRec* CBetMatBasView::GetConcreteMaterial() const {
  auto* root = DynamicDowncast<CBetBjelkeTvxRec>(GetRun());
  return root ? root->GetConcreteMaterial() : nullptr;
}

void CBetMatBasView::OnInitialUpdateHook() {
  m_material.AttachSource(GetRun());
  CBMatKBRec* material = GetConcreteMaterial();
  // Annex 1 takes its fifteen strength class texts from 20220; another annex, or no material,
  // takes them from 20200.
  const bool norwegian = material && material->GetInt(kColAnnex) == 1;
  ConcreteFillChoiceRange(m_formData, 4496, norwegian ? 20220 : 20200, 15);
  ConcreteFillChoiceRange(m_formData, 4468, 4472, 20);
  ConcreteFillChoiceRange(m_formData, 3040, 3043, 3);
  ConcreteFillChoiceRange(m_formData, 3056, 3059, 3);
  ConcreteFillChoiceRange(m_formData, 4560, 4564, 7);
  ConcreteFillChoiceTexts(m_formData, 3028, {{0, "40"}, {1, "70"}, {2, "100"}});
  ConcreteFillChoiceTexts(m_formData, 4492, {{0, "50"}, {1, "100"}});
  // Controls that the template lacks are skipped, so this table may list more than a given form
  // holds.
  for (const auto& [id, viewColumn] : kBaseControls)
    if (GetDlgItem(id)) m_formData.BindControl(id, &m_material, viewColumn);
  // The ids lie one above the edits 3020 and 3024. An id that is absent or is not a spin button is
  // passed over.
  for (int id : {3021, 3025})
    if (auto* spin = dynamic_cast<CSpinButton*>(m_formData.FindControl(id))) spin->m_dStep = 100;
}

// ---------------------------------------------------------------------------
// CBetMat2View

CBetMat2View::CBetMat2View() : CBetMatBasView(IDD_RCG_MATERIAL) {
  // A field that stored a value runs the rules that follow it once the
  // value is in the material.
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM set, LPARAM control) -> LRESULT {
    const LRESULT answer = CallBaseHandler(set, control);
    if (set && control) {
      auto* window = reinterpret_cast<CWnd*>(control);
      int id = window->GetDlgCtrlID();
      // For an editable combo box the sender can be its inner edit, whose id 1001 does not tell
      // which field changed; the parent's id does.
      if (id == IDC_COMBO_EDIT && window->GetParent()) id = window->GetParent()->GetDlgCtrlID();
      OnControlChanged(id);
    }
    return answer;
  });
  OnCommand(IDC_SHOW_THEORY, [this](UINT) { OnShowTheory(); });
}

void CBetMat2View::OnInitialUpdateHook() {
  m_values.AttachSource(GetRun());
  CBetMatBasView::OnInitialUpdateHook();
  for (const auto& [id, viewColumn] : kFurtherControls)
    if (GetDlgItem(id)) m_formData.BindControl(id, &m_material, viewColumn);
  if (CSpreadControl* grid = GetGrid(IDC_RCG_MATERIAL_VALUES)) {
    grid->SetRowsEditable(false);
    // Each entry gives grid column, prompt, view column, symbol and, where there is one, unit. The
    // order differs from the layout's: grid column 2 shows view column 2, while grid column 3
    // shows view column 1.
    BeamSetGridColumns(*grid,
                       {{1, 3120, 0, 3122}, {2, 3124, 2, 3126, 3127}, {3, 3128, 1, 3130}, {4, 4556, 3, 4558, 4559}});
    BeamSetupSheet(*grid, 21, 0);
    grid->SetColumnWidth(-1, 6.2f);
    grid->SetColumnWidth(0, 3.7f);
    grid->SetColumnCellType(SPR_TYPE_STATIC, 1, false);
    for (int column = 2; column <= 4; ++column) grid->SetColumnCellType(SPR_TYPE_EDIT, column, false);
    BeamShowRows(grid, &m_values);
  }
  // The rules come last because they act on controls that must already be filled and bound.
  ApplyCrackInputs();
  ApplyClassList();
  ApplyDerivedFields();
}

void CBetMat2View::ApplyCrackInputs() {
  int exposure = 0;
  // Exposure falls back to 0 without a material or when view column 22, the one bound to control
  // 4468, gives no value.
  if (!GetConcreteMaterial() || !m_material.GetInt(exposure, 22, 0)) exposure = 0;
  ConcreteApplyCrackInputs(*this, kCrackInputs, exposure);
}

void CBetMat2View::ApplyClassList() {
  CBMatKBRec* material = GetConcreteMaterial();
  if (!material) return;
  // The bound controls are refreshed only when the fill returns true; the annex inputs are updated
  // either way.
  if (ConcreteFillStrengthClasses(m_formData, 4496, *material)) m_formData.RefreshControls();
  ConcreteShowAnnexInputs(*this, *material, kAnnexInputRows);
}

void CBetMat2View::ApplyDerivedFields() {
  CBMatKBRec* material = GetConcreteMaterial();
  // Without a material, class 1 is passed, so the edits still get a defined state.
  ConcreteApplyDerivedFields(*this, kDerivedEdits, material ? material->GetInt(kColStrengthClass) : 1);
}

void CBetMat2View::OnControlChanged(int id) {
  switch (id) {
    case 1004:
    case 4468: ApplyCrackInputs(); break;
    case 3004: ApplyClassList(); break;
    case 3012:
    case 3028:
    case 3032:
      // Only the grid is read again here; the form's other controls and the edit states stay as
      // they are.
      if (CSpreadControl* grid = GetGrid(IDC_RCG_MATERIAL_VALUES)) grid->RefreshData();
      break;
    case 3056:
      // The steel class gives k = (ft/fy)k, eps_uk and eps_ud: shown at once.
      m_formData.RefreshControls();
      break;
    case 4496:
      // The class gives fck and every value derived from it: shown at once.
      m_formData.RefreshControls();
      if (CSpreadControl* grid = GetGrid(IDC_RCG_MATERIAL_VALUES)) grid->RefreshData();
      // Moving to or from the user-defined class changes which edits accept input, so the rule
      // runs on each class change.
      ApplyDerivedFields();
      break;
    default: break;
  }
}

// The help file cannot be shown here: the box says so and carries the
// theory's context.
void CBetMat2View::OnShowTheory() {
  AfxMessageBox(TvxLoadString(IDS_TVX_HELP_NOT_AVAILABLE), MB_OK | MB_ICONINFORMATION, kTheoryContext);
}
