/*
 * Asks the user which checks to run and in which mode before a calculation. SectShowCalcChoices
 * picks the dialog for the model's group, and the shared base class binds its boxes through
 * CBetBerDekkInfo to the root's choices record. Nothing is stored until OK, when all the choices
 * are written together. The marks beside the checks come from the document's calculation state and
 * are brought up to date on painting.
 */
#include "programs/sectlab/app/sect_calc_dialogs.h"

#include <string>
#include <utility>

#include "platform/core/resources.h"
#include "platform/ui/dialog.h"
#include "programs/sectlab/app/sect_document.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"

TVX_IMPLEMENT_DYNAMIC(CBetBerDekkInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBetBerDial, CTvxDialog)
TVX_IMPLEMENT_DYNAMIC(CBetBerDekkDial, CBetBerDial)
TVX_IMPLEMENT_DYNAMIC(CBetBerBjeDial, CBetBerDial)
TVX_IMPLEMENT_DYNAMIC(CBetBerSoyDial, CBetBerDial)

namespace {

// The mark a calculated check shows in its field.
constexpr const char* kCheckMark = "\u2713";

}  // namespace

// Without a root record or a choices record the layout stays without a main source and columns.
void CBetBerDekkInfo::AttachSource(CTvxDataSource* root) {
  CTvxSpreadInfo::AttachSource(root);
  CKolmiru1TvxRec* record = CKolmiru1TvxRec::FromObject(DynamicDowncast<CTvxRecord>(root));
  CBetBerRec* choices = record ? record->GetCalcChoices() : nullptr;
  if (!choices) return;
  SetMainSource(choices);
  // Each layout column gets the same number as the record column, so the dialogs can bind controls
  // with the CBetBerRec constants directly. This needs the constants from colMinimum to colMode to
  // be consecutive.
  for (int c = CBetBerRec::colMinimum; c <= CBetBerRec::colMode; ++c) SetColumn(c, c);
}

// The derived dialogs differ just in the template and the two lists they pass here. The document
// is referred to, not owned, and must outlive the dialog.
CBetBerDial::CBetBerDial(UINT templateId, CTvxKolm1Doc* document, std::vector<Choice> choices, std::vector<Mark> marks,
                         CWnd* parent)
    : CTvxDialog(templateId, true, parent),
      m_pDocument(document),
      m_choices(std::move(choices)),
      m_marks(std::move(marks)) {
  // The choices are stored together when OK is pressed, not one by one.
  m_formData.SetFlag(TVX_FORM_NO_STORE, true);
}

bool CBetBerDial::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  CKolmiru1TvxRec* root = m_pDocument ? m_pDocument->GetRoot() : nullptr;
  if (!root) return true;
  // The data object and the layout must be in place before the controls are bound, and
  // RefreshControls then shows the stored choices. The test of the check button further down
  // relies on that refreshed state.
  m_pDataObject = root;
  m_info.AttachSource(root);
  for (const Choice& choice : m_choices) m_formData.BindControl(choice.control, &m_info, choice.column);
  m_formData.BindControl(IDC_SECT_MODE_DESIGN, &m_info, CBetBerRec::colMode);
  m_formData.RefreshControls();

  // Without tension bars there is nothing to check; the dialog says what is missing.
  if (!root->HasTensionBars()) {
    if (CControlWnd* reason = GetControl(IDC_SECT_CHECK_REASON))
      reason->SetWindowText(TvxLoadString(SectCheckReasonId(root->GetModelType())));
    CControlWnd* check = GetControl(IDC_SECT_MODE_CHECK);
    // A stored check mode cannot be carried out without tension bars, so the buttons are moved to
    // design. This touches the controls alone; the record keeps its mode if the user cancels.
    if (check && check->GetCheck() == BST_CHECKED) {
      check->SetCheck(BST_UNCHECKED);
      if (CControlWnd* design = GetControl(IDC_SECT_MODE_DESIGN)) design->SetCheck(BST_CHECKED);
    }
    if (check) check->EnableWindow(false);
  }
  return true;
}

// The choices must be in the record before the dialog closes, because the document reads the mode
// from it as soon as the dialog reports OK.
void CBetBerDial::OnOK() {
  if (!m_formData.ValidateAll(false)) return;
  CDialog::OnOK();
}

void CBetBerDial::OnPaint() {
  CTvxDialog::OnPaint();
  // Each field tests its own bit of the state. If the state holds the minimum and crack bits,
  // those two fields show the mark and the others are blank; without a document all are blank.
  const int state = m_pDocument ? m_pDocument->GetCalcState() : 0;
  for (const Mark& mark : m_marks) {
    CControlWnd* field = GetControl(mark.control);
    if (!field) continue;
    // Only a change repaints the field, so that painting does not start another paint.
    const std::string text = (state & mark.stateBit) != 0 ? kCheckMark : "";
    if (field->GetWindowText() != text) field->SetWindowText(text);
  }
}

// Reads back the text OnPaint wrote, so a change of the calculation state shows here after the
// next paint.
bool CBetBerDial::HasCheckMark(int control) const {
  CControlWnd* field = GetControl(control);
  return field && field->GetWindowText() == kCheckMark;
}

// A check needs a row in both lists: the first ties its box to a column of the choices record, the
// second ties its mark field to a result bit.
CBetBerDekkDial::CBetBerDekkDial(CTvxKolm1Doc* document, CWnd* parent)
    : CBetBerDial(IDD_SECT_CALC_SLAB, document,
                  {{IDC_SECT_CALC_MINIMUM, CBetBerRec::colMinimum},
                   {IDC_SECT_CALC_CAPACITY, CBetBerRec::colCapacity},
                   {IDC_SECT_CALC_CRACK, CBetBerRec::colCrack}},
                  {{IDC_SECT_MARK_MINIMUM, SECT_RESULT_MINIMUM},
                   {IDC_SECT_MARK_CAPACITY, SECT_RESULT_CAPACITY},
                   {IDC_SECT_MARK_CRACK, SECT_RESULT_CRACK}},
                  parent) {}

CBetBerBjeDial::CBetBerBjeDial(CTvxKolm1Doc* document, CWnd* parent)
    : CBetBerDial(IDD_SECT_CALC_BEAM, document,
                  {{IDC_SECT_CALC_MINIMUM, CBetBerRec::colMinimum},
                   {IDC_SECT_CALC_CAPACITY, CBetBerRec::colCapacity},
                   {IDC_SECT_CALC_TORSION, CBetBerRec::colTorsion},
                   {IDC_SECT_CALC_CRACK, CBetBerRec::colCrack}},
                  {{IDC_SECT_MARK_MINIMUM, SECT_RESULT_MINIMUM},
                   {IDC_SECT_MARK_CAPACITY, SECT_RESULT_CAPACITY},
                   {IDC_SECT_MARK_TORSION, SECT_RESULT_TORSION},
                   {IDC_SECT_MARK_CRACK, SECT_RESULT_CRACK}},
                  parent) {}

// Columns have no torsion check, but add the N-M diagram and the stiffness.
CBetBerSoyDial::CBetBerSoyDial(CTvxKolm1Doc* document, CWnd* parent)
    : CBetBerDial(IDD_SECT_CALC_COLUMN, document,
                  {{IDC_SECT_CALC_MINIMUM, CBetBerRec::colMinimum},
                   {IDC_SECT_CALC_CAPACITY, CBetBerRec::colCapacity},
                   {IDC_SECT_CALC_CRACK, CBetBerRec::colCrack},
                   {IDC_SECT_CALC_NM, CBetBerRec::colNMDiagram},
                   {IDC_SECT_CALC_STIFFNESS, CBetBerRec::colStiffness}},
                  {{IDC_SECT_MARK_MINIMUM, SECT_RESULT_MINIMUM},
                   {IDC_SECT_MARK_CAPACITY, SECT_RESULT_CAPACITY},
                   {IDC_SECT_MARK_CRACK, SECT_RESULT_CRACK},
                   {IDC_SECT_MARK_NM, SECT_RESULT_NM},
                   {IDC_SECT_MARK_STIFFNESS, SECT_RESULT_STIFFNESS}},
                  parent) {}

// Beams are sorted out first. Any model that neither test catches, such as the slab or the
// circular column, gets the general text.
UINT SectCheckReasonId(int model) {
  if (SectIsBeam(model)) return IDS_SECT_CHECK_NEEDS_FACE_BARS;
  if (model == SECT_MODEL_RECT_COLUMN || model == SECT_MODEL_DOUBLE_WALL) return IDS_SECT_CHECK_NEEDS_BOTH_FACES;
  return IDS_SECT_CHECK_NEEDS_BARS;
}

// The application installs this function as the document's choice dialog. Cancel and a model
// outside the three groups both return false, which stops the calculation before it starts.
bool SectShowCalcChoices(CTvxKolm1Doc& document, int model) {
  if (SectIsSlabOrWall(model)) {
    CBetBerDekkDial dialog(&document);
    return dialog.DoModal() == IDOK;
  }
  if (SectIsBeam(model)) {
    CBetBerBjeDial dialog(&document);
    return dialog.DoModal() == IDOK;
  }
  if (SectIsColumn(model)) {
    CBetBerSoyDial dialog(&document);
    return dialog.DoModal() == IDOK;
  }
  return false;
}
