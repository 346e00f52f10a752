/*
 * Shows one RcgErrorInfo in a modal dialog. The values go into m_info before DoModal, because
 * OnInitDialog turns them into texts and writes them to the edits.
 */
#include "programs/rcgirder/ui/rcg_error_dialog.h"

#include "programs/rcgirder/ui/rcg_ui_ids.h"

TVX_IMPLEMENT_DYNAMIC(CFeilDialogRudal, CTvxDialog)

CFeilDialogRudal::CFeilDialogRudal(CWnd* parent) : CTvxDialog(IDD_RCG_ERROR_INFO, parent) {}

void CFeilDialogRudal::SetValues(int span, float distance, float bottomArea, float bottomCover, float topArea,
                                 float topCover) {
  m_info = RcgErrorInfo{span, distance, bottomArea, bottomCover, topArea, topCover};
}

bool CFeilDialogRudal::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  // The model formats the values, so the printout and the dialog agree.
  static constexpr UINT kEdits[] = {IDC_RCG_ERROR_SPAN,         IDC_RCG_ERROR_DISTANCE, IDC_RCG_ERROR_BOTTOM_AREA,
                                    IDC_RCG_ERROR_BOTTOM_COVER, IDC_RCG_ERROR_TOP_AREA, IDC_RCG_ERROR_TOP_COVER};
  const std::vector<std::string> texts = m_info.Texts();
  // Texts and edits are paired by position, so Texts() has to keep the order of kEdits and return
  // at most six entries; a seventh would read past the array.
  for (size_t i = 0; i < texts.size(); ++i) SetDlgItemText(static_cast<int>(kEdits[i]), texts[i]);
  return true;
}

int RcgShowErrorInfo(const RcgErrorInfo& info) {
  CFeilDialogRudal dialog;
  dialog.m_info = info;
  return dialog.DoModal();
}
