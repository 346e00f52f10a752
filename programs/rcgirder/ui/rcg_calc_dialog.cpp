/*
 * Lets the user choose the steps of the next calculation. InitControls attaches the column map to
 * the run record of the document and binds the controls to its columns; from then on the ticks
 * decide whether the two mode radios are enabled. Painting is independent of the choices: it marks
 * steps from the calculation state of the document.
 */
#include "programs/rcgirder/ui/rcg_calc_dialog.h"

#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "platform/ui/dialog.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/ui/rcg_calc_dialog_ids.h"

TVX_IMPLEMENT_DYNAMIC(CBetBjeBerInfo, CStaBjeBerInfo)
TVX_IMPLEMENT_DYNAMIC(CBetBjeBerDial, CBjeBerDial)

void CBetBjeBerInfo::AttachSource(CTvxDataSource* source) {
  // The base goes first; columns 0 and 1 are not set here and stay as it leaves them.
  CStaBjeBerInfo::AttachSource(source);
  SetColumn(2, CBetBjeBerRec::colMinimum);
  SetColumn(3, CBetBjeBerRec::colRequired);
  SetColumn(4, CBetBjeBerRec::colCapacity);
  SetColumn(5, CBetBjeBerRec::colQuantities);
  SetColumn(6, CBetBjeBerRec::colMode);
  SetColumn(7, CBetBjeBerRec::colCracks);
}

CBetBjeBerDial::CBetBjeBerDial(CTvxDocument* document, CWnd* parent)
    : CBjeBerDial(IDD_RCG_CALCULATION, parent), m_pDocument(document) {}

void CBetBjeBerDial::InitControls() {
  CStatBjelkTvxRec* run = RunOf(m_pDocument);
  if (!run) return;
  m_pDataObject = run;
  m_info.AttachSource(run);
  // The second number is a column of m_info, not of the record: the capacity box goes to 4, which
  // AttachSource maps to colCapacity.
  const struct {
    int control, column;
  } bindings[] = {{IDC_RCG_CALC_STATICS, 0},  {IDC_RCG_CALC_COMPUTE, 6},   {IDC_RCG_CALC_MINIMUM, 2},
                  {IDC_RCG_CALC_REQUIRED, 3}, {IDC_RCG_CALC_CAPACITY, 4},  {IDC_RCG_CALC_DEFLECTIONS, 1},
                  {IDC_RCG_CALC_CRACKS, 7},   {IDC_RCG_CALC_QUANTITIES, 5}};
  for (const auto& b : bindings) m_formData.BindControl(b.control, &m_info, b.column);
  // The boxes must show their stored values before UpdateModeButtons reads the ticks.
  m_formData.RefreshControls();
  UpdateModeButtons();
}

void CBetBjeBerDial::UpdateModeButtons() {
  bool any = false;
  // A box that the dialog lacks counts as not ticked.
  for (int id : {IDC_RCG_CALC_MINIMUM, IDC_RCG_CALC_REQUIRED, IDC_RCG_CALC_CAPACITY})
    if (CControlWnd* box = GetControl(id); box && box->GetCheck() == BST_CHECKED) any = true;
  for (int id : {IDC_RCG_CALC_COMPUTE, IDC_RCG_CALC_CHECK})
    if (CControlWnd* radio = GetControl(id)) radio->EnableWindow(any);
}

LRESULT CBetBjeBerDial::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Runs before the base handles the commit, so the radios already match the ticks by then.
  if (message == TVX_MSG_IS_COMMIT_WITHOUT_STORE) UpdateModeButtons();
  return CBjeBerDial::WindowProc(message, wParam, lParam);
}

void CBetBjeBerDial::OnPaint() {
  CBjeBerDial::OnPaint();
  const int state = m_pDocument ? m_pDocument->GetCalcState() : 0;
  const struct {
    int control, bit;
  } marks[] = {{IDC_RCG_MARK_STATICS, RCG_CALC_STATICS},         {IDC_RCG_MARK_MINIMUM, RCG_CALC_MINIMUM},
               {IDC_RCG_MARK_REQUIRED, RCG_CALC_REQUIRED},       {IDC_RCG_MARK_CAPACITY, RCG_CALC_CAPACITY},
               {IDC_RCG_MARK_DEFLECTIONS, RCG_CALC_DEFLECTIONS}, {IDC_RCG_MARK_CRACKS, RCG_CALC_CRACKS},
               {IDC_RCG_MARK_QUANTITIES, RCG_CALC_QUANTITIES}};
  for (const auto& m : marks) DrawCheckMark(m.control, (state & m.bit) != 0);
}

bool RcgChooseCalculation(CTvxDocument& document) {
  CBetBjeBerDial dialog(&document);
  return dialog.DoModal() == IDOK;
}
