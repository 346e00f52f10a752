/*
 * Ties the cells of the material record to the controls of the material form and keeps the form in
 * step with the user's choices. The base class attaches the root record to m_info, binds the input
 * fields and fills the lists; the derived form adds the computed fields and applies three rules
 * that lock, unlock, show or hide controls. The rules read the stored cells, so they run once
 * after binding and again when a field they depend on has stored a new value. Separately,
 * SectMaterialViewsLink hands the shared material diagram its material and its drawing routine.
 */
#include "programs/sectlab/app/sect_material_view.h"

#include <algorithm>
#include <cmath>

#include "engine/concrete/material.h"
#include "beam/concrete_ui/material_diagram_view.h"
#include "framework/graphics/drawing.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/button_wrappers.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/control_source.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/sketch_info.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"
#include "programs/sectlab/ui/sect_graphics.h"
#include "programs/sectlab/model/root_record.h"

// The base is registered for type tests only; CBUtvMatB1View is the one that can be created from
// its runtime class.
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

// Exposure class XSA, whose crack limit and cover the user gives.
constexpr int kExposureXSA = 19;

// Reads row 0 of a view column. A cell without a record reads as 0, which the callers take as
// strength class 0, an exposure other than XSA, or a material without "B" names.
int ViewInt(CTvxSpreadInfo& info, int viewColumn) {
  CTvxDataCell cell = info.GetCell(viewColumn, 0);
  return cell.m_pRecord ? cell.m_pRecord->GetInt(cell.m_nColumn) : 0;
}

}  // namespace

void SectMaterialViewsLink() {
  ConcreteSetMaterialDiagramProgram({
      .material = [](CTvxRecord* root) -> CTvxRecord* {
        // The callbacks receive a plain record, so both check that it is this program's root and
        // answer null or false when it is not.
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

// Null without a document or with a root of another kind. GetMaterial passes the null on, so
// callers have to test both.
CKolmiru1TvxRec* CBMatDataB1View::GetRoot() const {
  CHvnDocument* doc = GetDocument();
  return doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

CBMatEuroRec* CBMatDataB1View::GetMaterial() const {
  CKolmiru1TvxRec* root = GetRoot();
  return root ? root->GetMaterial() : nullptr;
}

void CBMatDataB1View::OnInitialUpdate() {
  // The descriptor is on the document before the controls are bound.
  if (CKolmiru1TvxRec* root = GetRoot()) m_info.AttachSource(root);
  CHvnAlfaFormView::OnInitialUpdate();
}

// The strings from first to last must be consecutive, for the stored value is the offset from
// first: with 20200 to 20214 the values run from 0 to 14. The list is cleared because the annex
// rule fills it again later. A reversed range leaves the old list standing.
void CBMatDataB1View::FillStrengthClasses(UINT first, UINT last) {
  CTvxChoiceWrapper* classes = m_formData.FindChoice(1972);
  if (!classes || last < first) return;
  classes->ClearChoices();
  for (UINT id = first; id <= last; ++id) classes->AddChoiceString(static_cast<int>(id - first), id);
  classes->FillChoices();
  // The list shows the name of the class the cell holds.
  classes->SetIndexMode(true);
}

void CBMatDataB1View::OnInitialUpdateHook() {
  for (const SectGeometryField& f : kInputs) m_formData.BindControl(f.control, &m_info, f.viewColumn);
  // Each spin button works on the edit field numbered one below it, 1021 on 1020 and 1025 on 1024,
  // in steps of 100. Renumbering one of a pair breaks the link.
  for (int id : {1021, 1025})
    if (auto* spin = DynamicDowncast<CSpinButton>(m_formData.FindControl(id))) {
      spin->SetBuddyById(id - 1);
      spin->m_dStep = 100;
    }
  // Strength classes named "B" in older materials.
  const bool bNames = ViewInt(m_info, 43) == 1;
  // Both ranges hold 15 names in parallel, so a stored class keeps its value under either naming:
  // 2 is string 20202 or 20222.
  FillStrengthClasses(bNames ? 20220 : 20200, bNames ? 20234 : 20214);
  // The lists of classes show the name of the value the cell holds.
  for (int id : {1040, 1056, 1944, 1712})
    if (CTvxChoiceWrapper* box = m_formData.FindChoice(id)) box->SetIndexMode(true);
  // Appends without clearing first, so a second call for the same box would add its choices again.
  auto fill = [this](int id, std::initializer_list<std::pair<int, UINT>> items) {
    if (CTvxChoiceWrapper* box = m_formData.FindChoice(id)) {
      for (const auto& [value, text] : items) box->AddChoiceString(value, text);
      box->FillChoices();
    }
  };
  fill(1040, {{0, 1043}, {1, 1044}, {2, 1045}});
  fill(1056, {{0, 1059}, {1, 1060}, {2, 1061}});
  if (CTvxChoiceWrapper* exposure = m_formData.FindChoice(1944)) {
    // The value is the offset from string 1948, so the last one, 19, is string 1967 and must stay
    // the class that kExposureXSA names.
    for (int i = 0; i < 20; ++i) exposure->AddChoiceString(i, 1948 + static_cast<UINT>(i));
    exposure->FillChoices();
  }
  if (CTvxChoiceWrapper* structural = m_formData.FindChoice(1712)) {
    for (int i = 0; i < 7; ++i) structural->AddChoiceString(i, 1715 + static_cast<UINT>(i));
    structural->FillChoices();
  }
  auto texts = [this](int id, std::initializer_list<std::pair<int, const char*>> items) {
    if (CTvxChoiceWrapper* box = m_formData.FindChoice(id)) {
      for (const auto& [value, text] : items) box->AddChoice(value, text);
      box->FillChoices();
    }
  };
  // These boxes store the number itself, 40 as 40, and not a place in a list; they are therefore
  // absent from the index-mode loop above.
  texts(1028, {{40, "40"}, {70, "70"}, {100, "100"}});
  texts(1036, {{1, "1"}, {2, "2"}});
  texts(1968, {{50, "50"}, {100, "100"}});
}

// ---- the material form

CBUtvMatB1View::CBUtvMatB1View() : CBMatDataB1View(IDD_MATERIAL) {
  m_nHelpTextId = IDS_MATERIAL_HELP;
  SetHelpId(TVX_HID_BASE_FORM + IDD_MATERIAL);
  m_pHelpObject = std::make_unique<CTegneInfo>();
  // A field that stored a value runs the rules that follow it.
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    // The base handler goes first so that the cell holds the new value when the rules below read
    // it. Its answer is kept and returned whatever rule ran.
    const LRESULT answer = CallBaseHandler(w, l);
    auto* control = reinterpret_cast<CWnd*>(l);
    // A message without a control gives 0, which matches no case.
    switch (control ? control->GetDlgCtrlID() : 0) {
      case 1004: ApplyAnnexAndCurveRules(); break;
      case 1016:
      case 1944: ApplyCrackDataRule(); break;
      case 1972:
        // The class gives fck and the values derived from it: shown at once.
        m_formData.RefreshControls();
        ApplyReadOnlyRule();
        break;
      default: break;
    }
    return answer;
  });
}

void CBUtvMatB1View::OnInitialUpdateHook() {
  CBMatDataB1View::OnInitialUpdateHook();
  for (const SectGeometryField& f : kComputed) m_formData.BindControl(f.control, &m_info, f.viewColumn);
  if (CWnd* density = GetDlgItem(1016)) density->ShowWindow(SW_HIDE);
  // The rules follow the binding because they read cells and change bound controls. The annex rule
  // may also replace the class list that the base has just filled.
  ApplyCrackDataRule();
  ApplyAnnexAndCurveRules();
  ApplyReadOnlyRule();
}

// Prefers the control the form data knows and falls back to the plain dialog item; an id found in
// neither place is ignored.
void CBUtvMatB1View::SetReadOnly(int id, bool readOnly) {
  CWnd* control = m_formData.FindControl(id);
  if (!control) control = GetDlgItem(id);
  if (control) control->SendMessage(EM_SETREADONLY, readOnly ? 1 : 0, 0);
}

bool CBUtvMatB1View::IsFieldReadOnly(int id) const {
  // A field may be several windows subclassed over each other, and a read-only style on one of
  // them is enough. The edit wrapper's own state is asked last.
  for (const CWnd* w = GetDlgItem(id); w; w = w->GetSubclassed())
    if (w->GetStyle() & ES_READONLY) return true;
  if (auto* edit = DynamicDowncast<CTvxEdit>(m_formData.FindControl(id))) return edit->IsReadOnly();
  return false;
}

bool CBUtvMatB1View::IsFieldShown(int id) const {
  const CWnd* control = GetDlgItem(id);
  // Tests the control's own style bit, so the answer does not depend on whether the form around it
  // is visible.
  return control && (control->GetStyle() & WS_VISIBLE) != 0;
}

void CBUtvMatB1View::ShowRow(std::initializer_list<int> ids, bool show) {
  for (int id : ids)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CBUtvMatB1View::ApplyReadOnlyRule() {
  // View column 0 is the strength class, and class 0 is a material of its own. Class 3, for
  // example, locks the derived values, while going back to 0 opens them for typing.
  const bool own = ViewInt(m_info, 0) == 0;
  for (int id : kDerivedConcrete) SetReadOnly(id, !own);
}

void CBUtvMatB1View::ApplyCrackDataRule() {
  // View column 22 is the exposure class. With value 19 the fields 1700 and 1708 can be typed in;
  // with any other they are locked.
  const bool typed = ViewInt(m_info, 22) == kExposureXSA;
  SetReadOnly(1700, !typed);
  SetReadOnly(1708, !typed);
}

void CBUtvMatB1View::ApplyAnnexAndCurveRules() {
  CBMatEuroRec* material = GetMaterial();
  if (material) {
    int first = 0, last = 0;
    // Without a valid range from the material, the class list filled earlier stays in use.
    if (material->GetStrengthClassNameRange(first, last) && last >= first)
      FillStrengthClasses(static_cast<UINT>(first), static_cast<UINT>(last));
    // The flags start at 1, so an input the material says nothing about stays shown.
    int strength = 1, durability = 1, structural = 1, life = 1;
    material->GetShownMaterialInputs(strength, durability, structural, life);
    ShowRow({2071, 2072, 1704}, strength != 0);
    ShowRow({2073, 1976}, durability != 0);
    ShowRow({2074, 1712}, structural != 0);
    ShowRow({2076, 2077, 1968}, life != 0);
  }
  ShowRow({2111, 1036}, m_info.IsColumn());
  // Comes last so that the controls, including a class list that was just rebuilt, show the values
  // of their cells again.
  m_formData.RefreshControls();
}
