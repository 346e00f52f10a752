/*
 * Asks the user, in a modal dialog, what the next calculation shall cover, and reports whether OK
 * ended it. The table from Choices() ties a check box to its mark field, its options column and
 * its calculation-state bit; OnInitDialog binds by it, FollowMode enables by it and OnPaint marks
 * by it. The pad's dialog therefore only has to override that table. Edits stay in the controls
 * until OnOK, while the marks come from the document's calculation state and not from the boxes.
 */
#include "programs/footings/ui/calc_dialogs.h"

#include "framework/records/document.h"
#include "framework/records/undo.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/problem.h"
#include "platform/ui/dialog.h"

TVX_IMPLEMENT_DYNAMIC(CRarovaBerDial, CTvxDialog)
TVX_IMPLEMENT_DYNAMIC(CRarovaFundBerDial, CRarovaBerDial)

namespace {

// The check mark a calculated choice shows in its field.
constexpr const char* kCheckMark = "\u2713";

// Stability and bearing are the two choices that need no concrete design, so they stay available
// in the statics mode. A column added later counts as concrete unless it is named here.
bool IsConcreteColumn(int column) {
  return column != CRarovaBerRec::colStability && column != CRarovaBerRec::colBearing;
}

}  // namespace

CRarovaBerDial::CRarovaBerDial(CTvxDocument* document, CWnd* parent)
    : CRarovaBerDial(IDD_FOOTINGS_CALCULATION, document, parent) {}

CRarovaBerDial::CRarovaBerDial(UINT templateId, CTvxDocument* document, CWnd* parent)
    : CTvxDialog(templateId, true, parent), m_pDocument(document) {
  // The choices are stored together when OK is pressed, not one by one.
  m_formData.SetFlag(TVX_FORM_NO_STORE, true);
}

// The order matters: the pad's override changes the capacity entry by its index, 2.
std::vector<CRarovaBerDial::Choice> CRarovaBerDial::Choices() const {
  return {
      {IDC_FOOTINGS_CALC_STABILITY, IDC_FOOTINGS_MARK_STABILITY, CRarovaBerRec::colStability, FOOTING_STATE_STABILITY},
      {IDC_FOOTINGS_CALC_BEARING, IDC_FOOTINGS_MARK_BEARING, CRarovaBerRec::colBearing, FOOTING_STATE_BEARING},
      {IDC_FOOTINGS_CALC_CAPACITY, IDC_FOOTINGS_MARK_CAPACITY, CRarovaBerRec::colCapacity, FOOTING_STATE_CAPACITY},
      {IDC_FOOTINGS_CALC_CRACK, IDC_FOOTINGS_MARK_CRACK, CRarovaBerRec::colCrack, FOOTING_STATE_CRACK},
  };
}

bool CRarovaBerDial::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  CTvxRecord* root = m_pDocument ? m_pDocument->GetRootRecord() : nullptr;
  if (!root) return true;
  m_pDataObject = root;
  m_info.AttachSource(root);
  for (const Choice& choice : Choices()) m_formData.BindControl(choice.controlId, &m_info, choice.column);
  // The mode column is bound at the design button alone; the check and statics buttons have no
  // binding here.
  m_formData.BindControl(IDC_FOOTINGS_MODE_DESIGN, &m_info, CRarovaBerRec::colMode);
  m_formData.RefreshControls();

  // Without bottom bars there is nothing to check; the stored mode changes
  // only when the user presses OK.
  auto* runRoot = dynamic_cast<IGeoRunRoot*>(root);
  CRarovaProblem* problem = runRoot ? runRoot->GetProblem() : nullptr;
  // A missing problem counts as having no bars to check.
  if (!problem || !problem->CanCheckReinforcement()) {
    CControlWnd* check = GetControl(IDC_FOOTINGS_MODE_CHECK);
    if (check && check->GetCheck() == BST_CHECKED) {
      // SetCheck does not clear the other buttons of a group, so both are set by hand. FollowMode
      // treats design and check alike, so the concrete choices need no change here.
      check->SetCheck(BST_UNCHECKED);
      if (CControlWnd* design = GetControl(IDC_FOOTINGS_MODE_DESIGN)) design->SetCheck(BST_CHECKED);
    }
    if (check) check->EnableWindow(false);
  }
  return true;
}

bool CRarovaBerDial::OnCommand(WPARAM wParam, LPARAM lParam) {
  const bool handled = CTvxDialog::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED &&
      (id == IDC_FOOTINGS_MODE_DESIGN || id == IDC_FOOTINGS_MODE_CHECK || id == IDC_FOOTINGS_MODE_STATICS))
    FollowMode(id);
  return handled;
}

// Clearing is not undone: after a click on statics and then on design, the capacity and crack
// boxes are enabled again but stay unchecked until the user ticks them.
void CRarovaBerDial::FollowMode(UINT modeId) {
  const bool concrete = modeId != IDC_FOOTINGS_MODE_STATICS;
  for (const Choice& choice : Choices()) {
    if (!IsConcreteColumn(choice.column)) continue;
    CControlWnd* box = GetControl(choice.controlId);
    if (!box) continue;
    if (!concrete) box->SetCheck(BST_UNCHECKED);
    box->EnableWindow(concrete);
  }
}

void CRarovaBerDial::OnOK() {
  // A refused field ends the method here, so the dialog stays open with the entries in place.
  if (!m_formData.ValidateAll(false)) return;
  CDialog::OnOK();
}

void CRarovaBerDial::OnPaint() {
  CTvxDialog::OnPaint();
  // The state is read at each paint; without a document it is 0, which empties the mark fields.
  const int state = m_pDocument ? m_pDocument->GetCalcState() : 0;
  for (const Choice& choice : Choices()) DrawCheckMark(choice.markId, (state & choice.stateBit) != 0);
}

void CRarovaBerDial::DrawCheckMark(UINT fieldId, bool flag) {
  CControlWnd* field = GetControl(fieldId);
  if (!field) return;
  // Only a change repaints the field, so that painting the dialog does not
  // start another paint.
  const std::string text = flag ? kCheckMark : "";
  if (field->GetWindowText() != text) field->SetWindowText(text);
}

bool CRarovaBerDial::HasCheckMark(int fieldId) const {
  CControlWnd* field = GetControl(fieldId);
  return field && field->GetWindowText() == kCheckMark;
}

CRarovaFundBerDial::CRarovaFundBerDial(CTvxDocument* document, CWnd* parent)
    : CRarovaBerDial(IDD_FOOTINGS_PAD_CALCULATION, document, parent) {}

std::vector<CRarovaBerDial::Choice> CRarovaFundBerDial::Choices() const {
  std::vector<Choice> choices = CRarovaBerDial::Choices();
  // Index 2 is the capacity entry of the base table. This template has its own mark field for it,
  // 2187 in place of 2126; the box, column and state bit stay the same.
  choices[2].markId = IDC_FOOTINGS_PAD_MARK_CAPACITY;
  choices.push_back(
      {IDC_FOOTINGS_CALC_COLUMN, IDC_FOOTINGS_MARK_COLUMN, CRarovaBerRec::colColumn, FOOTING_STATE_COLUMN});
  choices.push_back(
      {IDC_FOOTINGS_CALC_PUNCHING, IDC_FOOTINGS_MARK_PUNCHING, CRarovaBerRec::colPunching, FOOTING_STATE_PUNCHING});
  return choices;
}

bool FootingsChooseCalculation(CTvxDocument& document, int model, CWnd* parent) {
  CTvxUndoList* undo = document.GetUndoList();
  // Both guards live until the function returns, so they also cover what OnOK stores while DoModal
  // runs. The dialog is declared after them and is thus destroyed first.
  CTvxUndoLock lock(undo);
  CTvxUndoSuppression suppression(undo);
  if (model == FOOTING_MODEL_RECTANGULAR) {
    CRarovaFundBerDial dialog(&document, parent);
    return dialog.DoModal() == IDOK;
  }
  CRarovaBerDial dialog(&document, parent);
  return dialog.DoModal() == IDOK;
}
