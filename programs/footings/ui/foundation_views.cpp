/*
 * Fills the alpha pane's input forms for a pad, a strip, the soil beneath them, their load cases
 * and the material. The geometry, soil and material hooks find their record through the document,
 * bind a layout object to it, tie controls to the layout's view columns by number, add the
 * drop-down choices and then refresh the controls. Rule methods come last because they read the
 * selected values. Later, a data-changed message runs the base handler first and then the rule for
 * the control that changed, so fields are shown or enabled to match the choice. The load case
 * forms just open on the first case.
 */
#include "programs/footings/ui/foundation_views.h"

#include "beam/concrete_ui/material_form.h"
#include "engine/concrete/national_annex.h"
#include "framework/records/framework_messages.h"
#include "framework/records/program_document.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/help_pane.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/footings_dialogs_ids.h"
#include "programs/footings/ui/geo_sketches.h"

// CBMatGeotView is DYNAMIC, without creation by class, because its constructor needs a template
// id; the others have default constructors.
TVX_IMPLEMENT_DYNCREATE(CGFundamentProblemView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CGStripeProblemView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CGJordFundView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CLastFundView, CLastGeoAlfaView)
TVX_IMPLEMENT_DYNCREATE(CLastStripeView, CLastGeoAlfaView)
TVX_IMPLEMENT_DYNAMIC(CBMatGeotView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CBMat2GeotView, CBMatGeotView)

namespace {

constexpr UINT IDD_PAD_GEOMETRY_VIEW = 190, IDD_STRIP_GEOMETRY_VIEW = 191, IDD_PAD_LOAD_CASE_VIEW = 193,
               IDD_STRIP_LOAD_CASE_VIEW = 194, IDD_FOUNDATION_SOIL_VIEW = 201, IDD_MATERIAL_VIEW = 102;
constexpr UINT IDS_HELP_GEOMETRY = 3352, IDS_HELP_SOIL = 3353, IDS_HELP_LOAD_CASE = 3361, IDS_HELP_MATERIAL = 23723;
// A soil kind's text is this id plus the kind's own value, so the string table has to follow the
// numbering of the SOIL_ constants.
constexpr UINT IDS_SOIL_KIND_FIRST = 1612;
// Two consecutive texts each: the column kinds take 23700 and 23701, the punching formulas 23702
// and 23703, so a third column kind needs a new block.
constexpr UINT IDS_COLUMN_KIND_FIRST = 23700, IDS_PUNCHING_FORMULA_FIRST = 23702;
// These blocks touch. Three cement texts fill 23710 to 23712, three steel texts 23713 to 23715 and
// seven structural classes 23716 to 23722, right before the help text 23723.
constexpr UINT IDS_CEMENT_FIRST = 23710, IDS_STEEL_FIRST = 23713, IDS_STRUCTURAL_CLASS_FIRST = 23716;

// The pad's geometry fields by view column.
constexpr int kPadControls[CGFundProblemInfo::kViewColumns] = {
    IDC_FOUNDATION_WIDTH,    IDC_PAD_LENGTH,       IDC_PAD_COLUMN_X,         IDC_PAD_COLUMN_Z,
    IDC_PAD_COLUMN_KIND,     IDC_PAD_COLUMN_WIDTH, IDC_PAD_COLUMN_THICKNESS, IDC_PAD_COLUMN_DIAMETER,
    IDC_PAD_BUCKLING_LENGTH, IDC_FOUNDATION_DEPTH, IDC_FOUNDATION_WATER,     IDC_FOUNDATION_THICKNESS,
    IDC_PAD_FORMULA};
// The strip's (-1: the type value, not on the form).
constexpr int kStripControls[CGStripeProblemInfo::kViewColumns] = {
    IDC_FOUNDATION_WIDTH, IDC_STRIP_WALL_X,        -1, IDC_STRIP_WALL_WIDTH, IDC_FOUNDATION_DEPTH,
    IDC_FOUNDATION_WATER, IDC_FOUNDATION_THICKNESS};

constexpr int IDC_SOIL_KIND = 1672, IDC_SOIL_WEIGHT = 1676, IDC_SOIL_TANPHI = 1684, IDC_SOIL_ATTRACTION = 1688,
              IDC_SOIL_UNDRAINED = 1692, IDC_SOIL_ROUGHNESS = 1696, IDC_SOIL_COHESION = 4032;

// The material's controls and the view columns they show.
struct Binding {
  // The control's dialog id, and the view column number handed to BindControl with it.
  int control, view;
};
constexpr int IDC_MAT_CLASS = 3648, IDC_MAT_GAMMA_C = 1004, IDC_MAT_RHO = 23730, IDC_MAT_EXPOSURE = 3584,
              IDC_MAT_STRUCTURAL = 3684, IDC_MAT_LIFE = 3608, IDC_MAT_CEMENT = 3676, IDC_MAT_STEEL = 3708,
              IDC_MAT_WMAX = 23743, IDC_MAT_CDUR = 23744, IDC_MAT_CIND = 23745, IDC_MAT_DURABILITY = 23746;
// Each control and each view column occurs once. ApplyExposureRule and ApplyStrengthRule read
// columns 22 and 0 by number as well, so renumbering the layout means changing them along with
// this table.
constexpr Binding kMaterialBindings[] = {{IDC_MAT_CLASS, 0},
                                         {IDC_MAT_GAMMA_C, 1},
                                         {IDC_MAT_RHO, 2},
                                         {23731, 3},
                                         {23732, 4},
                                         {IDC_MAT_CEMENT, 16},
                                         {1028, 17},
                                         {1032, 18},
                                         {IDC_MAT_EXPOSURE, 22},
                                         {IDC_MAT_STRUCTURAL, 25},
                                         {IDC_MAT_LIFE, 26},
                                         {3696, 27},
                                         {3652, 44},
                                         {IDC_MAT_STEEL, 30},
                                         {1008, 31},
                                         {1020, 32},
                                         {1024, 33},
                                         {1112, 34},
                                         {23733, 6},
                                         {23734, 7},
                                         {23735, 8},
                                         {23736, 9},
                                         {23737, 10},
                                         {23738, 11},
                                         {23739, 12},
                                         {23740, 13},
                                         {23741, 14},
                                         {23742, 15},
                                         {IDC_MAT_WMAX, 23},
                                         {IDC_MAT_CDUR, 24},
                                         {IDC_MAT_CIND, 28},
                                         {IDC_MAT_DURABILITY, 29},
                                         {23747, 35},
                                         {23748, 36},
                                         {23749, 37},
                                         {23750, 38},
                                         {23751, 39},
                                         {23752, 40}};
// Written only for an own strength class: fck, fck,cube, the strains, n and the derived strengths.
constexpr int kStrengthDerived[] = {23731, 23732, 23740, 23741, 23738, 23739, 23742, 23733, 23734, 23735, 23736, 23737};
// Written only for the own exposure class XSA: the crack width and the cover.
constexpr int kCrackInputs[] = {IDC_MAT_WMAX, IDC_MAT_CDUR};
// The labels (and unit) of the inputs an annex may hide.
constexpr int IDC_LABEL_CIND = 23760, IDC_LABEL_DURABILITY = 23761, IDC_LABEL_STRUCTURAL = 23762,
              IDC_LABEL_LIFE = 23763, IDC_UNIT_LIFE = 23764;

// Folds over ||: OneOf(kind, A, B) is kind == A || kind == B, and an empty list gives false.
template <class... Kinds>
bool OneOf(int kind, Kinds... kinds) {
  return ((kind == kinds) || ...);
}

// Null without a document or when the root record does not implement IGeoRunRoot. The geometry
// hooks cast the result to the pad or the strip and leave the form unbound if that fails.
CRarovaProblem* ProblemOf(CHvnDocument* doc) {
  auto* root = doc ? dynamic_cast<IGeoRunRoot*>(doc->GetRootRecord()) : nullptr;
  return root ? root->GetProblem() : nullptr;
}

// The box's choices go in after its binding wrapped it.
void FillChoices(CTvxFormData& form, int id, std::initializer_list<std::pair<int, UINT>> choices) {
  CTvxChoiceWrapper* box = form.FindChoice(id);
  if (!box) return;
  // Clearing first keeps a second fill from doubling the entries.
  box->ClearChoices();
  for (const auto& [value, text] : choices) box->AddChoiceString(value, text);
  // In index mode the box exchanges the choice's value rather than its text: the formula box works
  // with 4 or 5, not with the wording shown.
  box->SetIndexMode(true);
  box->FillChoices();
}

// What the box shows wins over the stored value. A missing box or a negative selection gives the
// fallback, while zero counts as a real choice: a selection of -1 with fallback 3 gives 3, a
// selection of 0 gives 0.
int SelectedValue(const CTvxFormData& form, int id, int fallback) {
  auto* box = DynamicDowncast<CTvxComboBox>(form.FindControl(id));
  const int value = box ? box->GetSelectedValue() : -1;
  return value >= 0 ? value : fallback;
}

}  // namespace

// A field and its partial factor share one condition, so they switch together; the roughness has
// no factor. For SOIL_CLAY_JANBU the weight, the undrained strength and their two factors are
// enabled and the other seven controls disabled. A kind not named here leaves just the weight and
// its factor enabled.
std::vector<std::pair<int, bool>> FoundationSoilFieldStates(int kind) {
  return {
      {IDC_SOIL_WEIGHT, true},
      {IDC_SOIL_TANPHI, OneOf(kind, SOIL_SAND_JANBU, SOIL_DRAINED_D4)},
      {IDC_SOIL_ATTRACTION, kind == SOIL_SAND_JANBU},
      {IDC_SOIL_ROUGHNESS, kind == SOIL_SAND_JANBU},
      {IDC_SOIL_UNDRAINED, OneOf(kind, SOIL_CLAY_JANBU, SOIL_UNDRAINED_D3)},
      {IDC_SOIL_COHESION, kind == SOIL_DRAINED_D4},
      {IDC_FACTOR_WEIGHT, true},
      {IDC_FACTOR_TANPHI, OneOf(kind, SOIL_SAND_JANBU, SOIL_DRAINED_D4)},
      {IDC_FACTOR_ATTRACTION, kind == SOIL_SAND_JANBU},
      {IDC_FACTOR_UNDRAINED, OneOf(kind, SOIL_CLAY_JANBU, SOIL_UNDRAINED_D3)},
      {IDC_FACTOR_COHESION, kind == SOIL_DRAINED_D4},
  };
}

// Each size has four controls (field, symbol, unit and label) that must switch together, or a
// label would stay behind without its field. A kind that is neither rectangular nor circular hides
// all twelve.
std::vector<std::pair<int, bool>> PadColumnFieldStates(int kind) {
  const bool rectangular = kind == CGFundProblem::COLUMN_RECTANGULAR;
  const bool circular = kind == CGFundProblem::COLUMN_CIRCULAR;
  return {{IDC_PAD_COLUMN_WIDTH, rectangular},          {IDC_PAD_COLUMN_WIDTH_SYMBOL, rectangular},
          {IDC_PAD_COLUMN_WIDTH_UNIT, rectangular},     {IDC_PAD_COLUMN_WIDTH_LABEL, rectangular},
          {IDC_PAD_COLUMN_THICKNESS, rectangular},      {IDC_PAD_COLUMN_THICKNESS_SYMBOL, rectangular},
          {IDC_PAD_COLUMN_THICKNESS_UNIT, rectangular}, {IDC_PAD_COLUMN_THICKNESS_LABEL, rectangular},
          {IDC_PAD_COLUMN_DIAMETER, circular},          {IDC_PAD_COLUMN_DIAMETER_SYMBOL, circular},
          {IDC_PAD_COLUMN_DIAMETER_UNIT, circular},     {IDC_PAD_COLUMN_DIAMETER_LABEL, circular}};
}

// ---------------------------------------------------------------------------
// Geometry

CGFundamentProblemView::CGFundamentProblemView() : CHvnAlfaFormView(IDD_PAD_GEOMETRY_VIEW) {
  m_nHelpTextId = IDS_HELP_GEOMETRY;
  m_pHelpObject = std::make_unique<CGFundamTegneInfoGeom>();
  // Another column kind shows its own size fields.
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM set, LPARAM control) -> LRESULT {
    // The base handler's answer is what the message returns; the column rule only adds to it.
    const LRESULT answer = CallBaseHandler(set, control);
    auto* box = reinterpret_cast<CWnd*>(control);
    // A zero `set`, a null window or a change in another control leaves the size fields as they
    // are.
    if (set != 0 && box && box->GetDlgCtrlID() == IDC_PAD_COLUMN_KIND) ApplyColumnKind();
    return answer;
  });
}

// A document whose problem is not a pad leaves the form unbound and its lists empty.
void CGFundamentProblemView::OnInitialUpdateHook() {
  auto* pad = DynamicDowncast<CGFundProblem>(ProblemOf(GetDocument()));
  if (!pad) return;
  m_info.BindPad(pad);
  // The index into kPadControls is the view column itself, so the table has to keep the layout's
  // column order.
  for (int v = 0; v < CGFundProblemInfo::kViewColumns; ++v) m_formData.BindControl(kPadControls[v], &m_info, v);
  FillChoices(m_formData, IDC_PAD_COLUMN_KIND,
              {{CGFundProblem::COLUMN_RECTANGULAR, IDS_COLUMN_KIND_FIRST},
               {CGFundProblem::COLUMN_CIRCULAR, IDS_COLUMN_KIND_FIRST + 1}});
  // The stored formula values are 4 and 5, not 0 and 1, so the texts are paired with them
  // explicitly.
  FillChoices(m_formData, IDC_PAD_FORMULA, {{4, IDS_PUNCHING_FORMULA_FIRST}, {5, IDS_PUNCHING_FORMULA_FIRST + 1}});
  m_formData.RefreshControls();
  // Runs after the refresh, when the kind box already shows the stored value.
  ApplyColumnKind();
}

// Takes the kind from the box, else from the pad's record, else rectangular when the document has
// no pad. A circular column then shows the four diameter controls and hides the eight for width
// and thickness.
void CGFundamentProblemView::ApplyColumnKind() {
  auto* pad = DynamicDowncast<CGFundProblem>(ProblemOf(GetDocument()));
  const int stored = pad ? pad->GetInt(CGFundProblem::colColumnKind) : CGFundProblem::COLUMN_RECTANGULAR;
  const int kind = SelectedValue(m_formData, IDC_PAD_COLUMN_KIND, stored);
  for (const auto& [id, shown] : PadColumnFieldStates(kind))
    if (CWnd* field = GetDlgItem(id)) field->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// No field of the strip's form depends on a choice, so unlike the pad's view this one handles no
// data-changed message.
CGStripeProblemView::CGStripeProblemView() : CHvnAlfaFormView(IDD_STRIP_GEOMETRY_VIEW) {
  m_nHelpTextId = IDS_HELP_GEOMETRY;
  m_pHelpObject = std::make_unique<CGStripeTegneInfoGeom>();
}

void CGStripeProblemView::OnInitialUpdateHook() {
  auto* strip = DynamicDowncast<CGStripeProblem>(ProblemOf(GetDocument()));
  if (!strip) return;
  m_info.BindStrip(strip);
  // The -1 entry is skipped but still uses up its number: the wall width stays view column 3,
  // after the type value at 2.
  for (int v = 0; v < CGStripeProblemInfo::kViewColumns; ++v)
    if (kStripControls[v] >= 0) m_formData.BindControl(kStripControls[v], &m_info, v);
  m_formData.RefreshControls();
}

// ---------------------------------------------------------------------------
// Soil

CGJordFundView::CGJordFundView() : CHvnAlfaFormView(IDD_FOUNDATION_SOIL_VIEW) {
  m_nHelpTextId = IDS_HELP_SOIL;
  m_pHelpObject = std::make_unique<CTegneInfo>();
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM set, LPARAM control) -> LRESULT {
    // Has to come before the rule: storing a new kind can put another soil record in the list, and
    // ApplyFieldRules then moves the layout over to it.
    const LRESULT answer = CallBaseHandler(set, control);
    auto* box = reinterpret_cast<CWnd*>(control);
    if (set != 0 && box && box->GetDlgCtrlID() == IDC_SOIL_KIND) ApplyFieldRules();
    return answer;
  });
}

// Asks the root on each call instead of keeping the pointer, because a kind change replaces the
// record. Null without a root or when the soil record is of another class.
CGJordUnderRec* CGJordFundView::GetSubsoil() const {
  CTvxRarovaKjor* root = GeoRootOf(GetDocument());
  return root ? DynamicDowncast<CGJordUnderRec>(root->GetSoilRecord()) : nullptr;
}

void CGJordFundView::OnInitialUpdateHook() {
  CGJordUnderRec* soil = GetSubsoil();
  if (!soil) return;
  m_subsoil.BindSoil(soil);
  // The position is the view column, and column 7 has no control here. The factors do not follow
  // the order of the fields above them (cohesion comes before undrained strength and attraction),
  // so the list must not be sorted to match.
  const int ids[13] = {IDC_SOIL_KIND,        IDC_SOIL_WEIGHT,    IDC_SOIL_TANPHI,     IDC_SOIL_ATTRACTION,
                       IDC_SOIL_UNDRAINED,   IDC_SOIL_ROUGHNESS, IDC_SOIL_COHESION,   -1,
                       IDC_FACTOR_WEIGHT,    IDC_FACTOR_TANPHI,  IDC_FACTOR_COHESION, IDC_FACTOR_UNDRAINED,
                       IDC_FACTOR_ATTRACTION};
  for (int v = 0; v < 13; ++v)
    if (ids[v] >= 0) m_formData.BindControl(ids[v], &m_subsoil, v);
  // Rock and the backfill kinds do not carry a pad or a strip.
  FillChoices(m_formData, IDC_SOIL_KIND,
              {{SOIL_SAND_JANBU, IDS_SOIL_KIND_FIRST + SOIL_SAND_JANBU},
               {SOIL_CLAY_JANBU, IDS_SOIL_KIND_FIRST + SOIL_CLAY_JANBU},
               {SOIL_UNDRAINED_D3, IDS_SOIL_KIND_FIRST + SOIL_UNDRAINED_D3},
               {SOIL_DRAINED_D4, IDS_SOIL_KIND_FIRST + SOIL_DRAINED_D4}});
  // The choices are in the box by now, so the refresh can show the stored kind and the rules below
  // can read it.
  m_formData.RefreshControls();
  ApplyFieldRules();
}

// Compares the bound source with the root's present record by address and rebinds on a difference.
// True tells the caller that the controls still show the former record's values and need a
// refresh; a second call right after it gives false.
bool CGJordFundView::FollowSubsoil() {
  CGJordUnderRec* soil = GetSubsoil();
  if (!soil || m_subsoil.GetSource() == soil) return false;
  m_subsoil.BindSoil(soil);
  return true;
}

void CGJordFundView::OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) {
  // Before the controls show values: never through a replaced record.
  const bool moved = FollowSubsoil();
  CHvnAlfaFormView::OnUpdate(sender, hint, hintObject);
  // The controls are filled again from the new record, and its kind may enable other fields.
  // ApplyFieldRules finds the layout already moved, so it does not refresh a second time.
  if (moved) {
    m_formData.RefreshControls();
    ApplyFieldRules();
  }
}

void CGJordFundView::ApplyFieldRules() {
  // The kind box's message comes here directly, without passing OnUpdate, so the layout has to
  // catch up with a replaced record here too.
  if (FollowSubsoil()) m_formData.RefreshControls();
  CGJordUnderRec* soil = GetSubsoil();
  // The box decides, then the record's kind, and sand when there is no subsoil.
  const int kind = SelectedValue(m_formData, IDC_SOIL_KIND, soil ? soil->GetKind() : SOIL_SAND_JANBU);
  for (const auto& [id, enabled] : FoundationSoilFieldStates(kind))
    if (CWnd* field = GetDlgItem(id)) field->EnableWindow(enabled);
}

// ---------------------------------------------------------------------------
// Load cases

CLastFundView::CLastFundView() : CLastGeoAlfaView(IDD_PAD_LOAD_CASE_VIEW, &m_info) {
  m_nHelpTextId = IDS_HELP_LOAD_CASE;
  m_pHelpObject = std::make_unique<CGFundamTegneInfoLast>();
}

std::vector<int> CLastFundView::ControlIds() const { return {1504, 1524, 1528, 1532, 1536, 1540}; }

// Opens the form on the first load case. The count is tested before record 0 is fetched, so a
// missing or empty list shows no case.
void CLastFundView::OnInitialUpdateHook() {
  CRarovaProblem* problem = GetProblem();
  CTvxRecordList* cases = problem ? problem->GetLoadCaseList() : nullptr;
  if (cases && cases->GetCount() > 0) ShowCase(cases->GetRecord(0));
}

// The base gets the address of m_info before that member is constructed, so the base constructor
// may keep the pointer but must not read through it.
CLastStripeView::CLastStripeView() : CLastGeoAlfaView(IDD_STRIP_LOAD_CASE_VIEW, &m_info) {
  m_nHelpTextId = IDS_HELP_LOAD_CASE;
  m_pHelpObject = std::make_unique<CGStripeTegneInfoLast>();
}

// The pad's list without 1528 and 1540; the controls both forms share keep their ids.
std::vector<int> CLastStripeView::ControlIds() const { return {1504, 1524, 1532, 1536}; }

void CLastStripeView::OnInitialUpdateHook() {
  CRarovaProblem* problem = GetProblem();
  CTvxRecordList* cases = problem ? problem->GetLoadCaseList() : nullptr;
  if (cases && cases->GetCount() > 0) ShowCase(cases->GetRecord(0));
}

// ---------------------------------------------------------------------------
// Material

CBMatGeotView::CBMatGeotView(UINT templateId) : CHvnAlfaFormView(templateId) {
  m_nHelpTextId = IDS_HELP_MATERIAL;
  // The help pane shows the form's text.
  m_pHelpObject = std::make_unique<CTegneInfo>();
}

// Fetched from the root at each use; null without a root, and the callers then leave the form
// unchanged.
CBMatGeotRec* CBMatGeotView::GetMaterial() const {
  CTvxRarovaKjor* root = GeoRootOf(GetDocument());
  return root ? root->GetMaterialRecord() : nullptr;
}

CBMat2GeotView::CBMat2GeotView() : CBMatGeotView(IDD_MATERIAL_VIEW) {
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM set, LPARAM control) -> LRESULT {
    const LRESULT answer = CallBaseHandler(set, control);
    auto* field = reinterpret_cast<CWnd*>(control);
    // Zero stands for "nothing to do": none of the branches below tests for it.
    const int id = set != 0 && field ? field->GetDlgCtrlID() : 0;
    // This field affects both which inputs are shown and which strength classes are offered, so
    // both are renewed.
    if (id == IDC_MAT_GAMMA_C) {
      ApplyShownInputs();
      FillClassList();
    }
    // Either field can alter the crack inputs, so both lead to the same rule.
    if (id == IDC_MAT_RHO || id == IDC_MAT_EXPOSURE) ApplyExposureRule();
    if (id == IDC_MAT_CLASS) {
      // The class gives fck and the values derived from it: shown at once.
      m_formData.RefreshControls();
      ApplyStrengthRule();
    }
    return answer;
  });
}

// The order matters: bind the record, bind the controls, fill the lists, refresh, then apply the
// rules. The lists need bound controls, and the rules read selections that exist once the refresh
// has run.
void CBMat2GeotView::OnInitialUpdateHook() {
  CBMatGeotRec* material = GetMaterial();
  if (!material) return;
  m_info.BindMaterial(material);
  for (const Binding& b : kMaterialBindings) m_formData.BindControl(b.control, &m_info, b.view);
  FillClassList();
  ConcreteFillChoiceRange(m_formData, IDC_MAT_EXPOSURE, IDS_BET_EXPOSURE_FIRST, 20);
  ConcreteFillChoiceRange(m_formData, IDC_MAT_CEMENT, IDS_CEMENT_FIRST, 3);
  ConcreteFillChoiceRange(m_formData, IDC_MAT_STEEL, IDS_STEEL_FIRST, 3);
  ConcreteFillChoiceRange(m_formData, IDC_MAT_STRUCTURAL, IDS_STRUCTURAL_CLASS_FIRST, 7);
  m_formData.RefreshControls();
  ApplyShownInputs();
  ApplyExposureRule();
  ApplyStrengthRule();
}

void CBMat2GeotView::FillClassList() {
  if (CBMatGeotRec* material = GetMaterial()) ConcreteFillStrengthClasses(m_formData, IDC_MAT_CLASS, *material);
}

// Each group names an input with its label, the design life also with its unit, so that a hidden
// input takes its texts with it.
void CBMat2GeotView::ApplyShownInputs() {
  if (CBMatGeotRec* material = GetMaterial())
    ConcreteShowAnnexInputs(*this, *material,
                            {.strengthIndex = {IDC_MAT_CIND, IDC_LABEL_CIND},
                             .durability = {IDC_MAT_DURABILITY, IDC_LABEL_DURABILITY},
                             .structuralClass = {IDC_MAT_STRUCTURAL, IDC_LABEL_STRUCTURAL},
                             .designLife = {IDC_MAT_LIFE, IDC_LABEL_LIFE, IDC_UNIT_LIFE}});
}

// Reads the exposure class from view column 22, with 0 if that fails, and lets the box's selection
// override it. The result decides whether the two controls of kCrackInputs take input.
void CBMat2GeotView::ApplyExposureRule() {
  int exposure = 0;
  if (!m_info.GetInt(exposure, 22, 0)) exposure = 0;
  exposure = SelectedValue(m_formData, IDC_MAT_EXPOSURE, exposure);
  ConcreteApplyCrackInputs(*this, kCrackInputs, exposure);
}

// Same pattern for view column 0. Class 0 is the own class, so if neither the record nor the box
// gives a value, the derived fields are treated as the user's own input.
void CBMat2GeotView::ApplyStrengthRule() {
  int strengthClass = 0;
  if (!m_info.GetInt(strengthClass, 0, 0)) strengthClass = 0;
  strengthClass = SelectedValue(m_formData, IDC_MAT_CLASS, strengthClass);
  ConcreteApplyDerivedFields(*this, kStrengthDerived, strengthClass);
}
