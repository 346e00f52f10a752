/*
 * Keeps three radio buttons, a title edit and m_nModel in step. A click changes the edit at once
 * but not m_nModel, which follows the buttons when OK runs the data exchange.
 */
#include "framework/shell/model_dialog.h"

#include <utility>

TVX_IMPLEMENT_DYNAMIC(CModelDlg, CTvxDialog)

CModelDlg::CModelDlg(UINT templateId, UINT firstModelButton, UINT titleEdit, const std::array<std::string, 3>& titles,
                     Chosen chosen, CWnd* parent)
    : CTvxDialog(templateId, parent),
      m_nFirstModelButton(firstModelButton),
      m_nTitleEdit(titleEdit),
      m_titles(titles),
      m_chosen(std::move(chosen)) {
  for (int model = 0; model < 3; ++model)
    OnCommand(m_nFirstModelButton + static_cast<UINT>(model), [this, model](UINT) { OnModelClicked(model); });
}

bool CModelDlg::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  // A model preset by the caller gets its title shown here; with -1 the range check in
  // OnModelClicked leaves the edit alone.
  OnModelClicked(m_nModel);
  return true;
}

void CModelDlg::DoDataExchange(CDataExchange* exchange) {
  for (int model = 0; model < 3; ++model) {
    CControlWnd* button = GetControl(m_nFirstModelButton + static_cast<UINT>(model));
    if (!button) continue;
    if (!exchange->m_bSaveAndValidate)
      button->SetCheck(model == m_nModel ? BST_CHECKED : BST_UNCHECKED);
    else if (button->GetCheck() == BST_CHECKED)
      m_nModel = model;
  }
}

void CModelDlg::OnModelClicked(int model) {
  if (model >= 0 && model < 3) SetDlgItemText(m_nTitleEdit, m_titles[static_cast<size_t>(model)]);
}

void CModelDlg::OnOK() {
  // The buttons must be read before the callback runs, or it would get the model from before the
  // user's clicks.
  UpdateData(true);
  if (m_chosen) m_chosen(m_nModel, GetDlgItemText(m_nTitleEdit));
  CTvxDialog::OnOK();
}
