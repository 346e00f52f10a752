/*
 * Shows the single row of the material grid in a form's edits and combo boxes and lets the values
 * in that row decide which fields can be typed in and which are shown. The descriptor m_info is
 * attached to the document's root first; the base form then binds the input controls to its view
 * columns, and the derived form adds the computed ones. After a control stores a value, a message
 * handler picks the rule that depends on it, and the rule reads the row again. The shared diagram
 * pane is served separately, through two callbacks registered at start.
 */
#include "programs/sectlab/ui/sect_material_view.h"

#include "engine/concrete/material.h"
#include "beam/concrete_ui/material_diagram_view.h"
#include "beam/concrete_ui/material_form.h"
#include "framework/graphics/drawing.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/button_wrappers.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/sketch_info.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"
#include "programs/sectlab/ui/sect_graphics.h"
#include "programs/sectlab/model/root_record.h"

TVX_IMPLEMENT_DYNAMIC(CBMatDataB1View, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CBUtvMatB1View, CBMatDataB1View)

namespace {

constexpr UINT IDD_MATERIAL = 102;
constexpr UINT IDS_MATERIAL_HELP = 1650;

// Input fields and their view columns of the material grid.
constexpr SectGeometryField kInputs[] = {{1972, 0},  {1004, 1},  {1016, 2},  {1012, 3},  {1992, 4},
                                         {1036, 41}, {1040, 16}, {1028, 17}, {1032, 18}, {1944, 22},
                                         {1712, 25}, {1968, 26}, {1048, 27}, {1980, 44}, {1056, 30},
                                         {1008, 31}, {1020, 32}, {1024, 33}, {1112, 34}};
// Computed fields.
constexpr SectGeometryField kComputed[] = {{1072, 6},  {1068, 7},  {1080, 8},  {1092, 9},  {1096, 10}, {1084, 11},
                                           {1088, 12}, {2523, 13}, {2526, 14}, {2780, 15}, {1104, 19}, {1076, 20},
                                           {1488, 42}, {1700, 23}, {1708, 24}, {1704, 28}, {1976, 29}, {2520, 35},
                                           {2500, 36}, {2504, 37}, {2508, 38}, {2512, 39}, {2516, 40}};
// The derived concrete values that only a material of its own lets the user type.
constexpr int kDerivedConcrete[] = {1012, 1992, 2523, 2526, 1084, 1088, 2780, 1072, 1068, 1080, 1092, 1096};

// The crack limit and the cover, which the user gives for exposure class XSA.
constexpr int kCrackInputs[] = {1700, 1708};
// The rows of the inputs the annex may ask for.
const ConcreteShownInputRows kAnnexInputRows = {.strengthIndex = {2071, 2072, 1704},
                                                .durability = {2073, 1976},
                                                .structuralClass = {2074, 1712},
                                                .designLife = {2076, 2077, 1968}};

// Reads row 0 of the view column through the record and column the cell points at. A cell without
// a record gives 0, so a caller cannot tell it from a stored 0.
int ViewInt(CTvxSpreadInfo& info, int viewColumn) {
  CTvxDataCell cell = info.GetCell(viewColumn, 0);
  return cell.m_pRecord ? cell.m_pRecord->GetInt(cell.m_nColumn) : 0;
}

}  // namespace

// Both callbacks receive a general record and convert it to this program's root type. A root that
// does not convert gives a null material or false, so nothing is drawn for it.
void SectSetUpMaterialDiagram() {
  ConcreteSetMaterialDiagramProgram({
      .material = [](CTvxRecord* root) -> CTvxRecord* {
        CKolmiru1TvxRec* run = CKolmiru1TvxRec::FromObject(root);
        return run ? run->GetMaterial() : nullptr;
      },
      .draw =
          [](CWnd& pane, CTvxRecord& root, bool recompute) {
            CKolmiru1TvxRec* run = CKolmiru1TvxRec::FromObject(&root);
            if (!run) return false;
            CClientDCDrawing drawing(&pane);
            return SectDrawMaterialDiagram(drawing, *run, recompute, false, SectColourOf);
          },
  });
}

// ---- the form's base

CBMatDataB1View::CBMatDataB1View(UINT templateId) : CHvnAlfaFormView(templateId) {}

CKolmiru1TvxRec* CBMatDataB1View::GetRoot() const {
  CHvnDocument* doc = GetDocument();
  return doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

CBMatEuroRec* CBMatDataB1View::GetMaterial() const {
  CKolmiru1TvxRec* root = GetRoot();
  return root ? root->GetMaterial() : nullptr;
}

// Without a root the base update still runs, with m_info left unattached.
void CBMatDataB1View::OnInitialUpdate() {
  // The descriptor is on the document before the controls are bound.
  if (CKolmiru1TvxRec* root = GetRoot()) m_info.AttachSource(root);
  CHvnAlfaFormView::OnInitialUpdate();
}

void CBMatDataB1View::OnInitialUpdateHook() {
  for (const SectGeometryField& f : kInputs) m_formData.BindControl(f.control, &m_info, f.viewColumn);
  // Each spin button's id is one above that of the edit it steps: 1021 drives 1020 and 1025 drives
  // 1024. One click changes the value by 100.
  for (int id : {1021, 1025})
    if (auto* spin = DynamicDowncast<CSpinButton>(m_formData.FindControl(id))) {
      spin->SetBuddyById(id - 1);
      spin->m_dStep = 100;
    }
  // The 15 strength classes, named "B" in older materials.
  const bool bNames = ViewInt(m_info, 43) == 1;
  // View column 43 equal to 1 selects the texts from 20220, any other value those from 20200. The
  // two starts are 20 apart, so 15 entries from one cannot run into the other.
  ConcreteFillChoiceRange(m_formData, 1972, bNames ? 20220 : 20200, 15);
  // The lists of classes show the name of the value the cell holds.
  ConcreteFillChoiceRange(m_formData, 1040, 1043, 3);
  ConcreteFillChoiceRange(m_formData, 1056, 1059, 3);
  ConcreteFillChoiceRange(m_formData, 1944, 1948, 20);
  ConcreteFillChoiceRange(m_formData, 1712, 1715, 7);
  // These three lists pair each text with the number itself, not with a position in the list: a
  // cell holding 70 shows "70".
  ConcreteFillChoiceTexts(m_formData, 1028, {{40, "40"}, {70, "70"}, {100, "100"}});
  ConcreteFillChoiceTexts(m_formData, 1036, {{1, "1"}, {2, "2"}});
  ConcreteFillChoiceTexts(m_formData, 1968, {{50, "50"}, {100, "100"}});
}

// ---- the material form

CBUtvMatB1View::CBUtvMatB1View() : CBMatDataB1View(IDD_MATERIAL) {
  m_nHelpTextId = IDS_MATERIAL_HELP;
  SetHelpId(TVX_HID_BASE_FORM + IDD_MATERIAL);
  m_pHelpObject = std::make_unique<CTegneInfo>();
  // A field that stored a value runs the rules that follow it.
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    // The base handler goes first and its answer is what the sender gets back. The rules below run
    // after it, as they read the row again. A message without a control gives id 0, which matches
    // no case.
    const LRESULT answer = CallBaseHandler(w, l);
    auto* control = reinterpret_cast<CWnd*>(l);
    switch (control ? control->GetDlgCtrlID() : 0) {
      case 1004: ApplyAnnexAndCurveRules(); break;
      case 1016:
      case 1944: ApplyCrackDataRule(); break;
      case 1972:
        // The class gives fck and the values derived from it: shown at once.
        m_formData.RefreshControls();
        // Control 1972 is bound to view column 0, the value this rule reads, so a new choice there
        // can switch the derived fields between typed and computed.
        ApplyReadOnlyRule();
        break;
      default: break;
    }
    return answer;
  });
}

// The base hook binds the inputs and fills the lists; the computed fields are bound here. The
// three rules then run once, so the form opens in the state its stored values call for, without
// waiting for a change.
void CBUtvMatB1View::OnInitialUpdateHook() {
  CBMatDataB1View::OnInitialUpdateHook();
  for (const SectGeometryField& f : kComputed) m_formData.BindControl(f.control, &m_info, f.viewColumn);
  if (CWnd* density = GetDlgItem(1016)) density->ShowWindow(SW_HIDE);
  ApplyCrackDataRule();
  ApplyAnnexAndCurveRules();
  ApplyReadOnlyRule();
}

// Looks for the read-only style on the control's window and on each window it subclasses, then
// asks the edit object itself. An id with no control counts as not read-only.
bool CBUtvMatB1View::IsFieldReadOnly(int id) const {
  for (const CWnd* w = GetDlgItem(id); w; w = w->GetSubclassed())
    if (w->GetStyle() & ES_READONLY) return true;
  if (auto* edit = DynamicDowncast<CTvxEdit>(m_formData.FindControl(id))) return edit->IsReadOnly();
  return false;
}

// Tests the control's own style bit. Unlike IsWindowVisible, this still answers true for a shown
// control while its parent window is hidden.
bool CBUtvMatB1View::IsFieldShown(int id) const {
  const CWnd* control = GetDlgItem(id);
  return control && (control->GetStyle() & WS_VISIBLE) != 0;
}

void CBUtvMatB1View::ShowRow(std::initializer_list<int> ids, bool show) {
  for (int id : ids)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CBUtvMatB1View::ApplyReadOnlyRule() { ConcreteApplyDerivedFields(*this, kDerivedConcrete, ViewInt(m_info, 0)); }

// View column 22 is the one control 1944 edits, which is why a change there runs this rule again.
void CBUtvMatB1View::ApplyCrackDataRule() { ConcreteApplyCrackInputs(*this, kCrackInputs, ViewInt(m_info, 22)); }

// Without a material the class list and the annex rows stay as they are, but row 2111/1036 is
// still shown or hidden. The refresh comes last so that the controls show the stored values after
// the list has been filled again.
void CBUtvMatB1View::ApplyAnnexAndCurveRules() {
  if (CBMatEuroRec* material = GetMaterial()) {
    ConcreteFillStrengthClasses(m_formData, 1972, *material);
    ConcreteShowAnnexInputs(*this, *material, kAnnexInputRows);
  }
  ShowRow({2111, 1036}, m_info.IsColumn());
  m_formData.RefreshControls();
}
