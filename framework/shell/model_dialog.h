#pragma once
// The model chooser a program shows at File New: three models as radio
// buttons and an edit with the new document's title. A click on a model puts
// its title into the edit, which the user may then change; OK reads back the
// chosen model and the edit's text, which the program takes over.
#include <array>
#include <functional>
#include <string>

#include "framework/shell/tvx_dialog.h"

class CModelDlg : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CModelDlg)
 public:
  // What OK hands the program: the chosen model and the title edit's text.
  using Chosen = std::function<void(int model, const std::string& title)>;
  // The program's template, its first model button (the other two follow
  // it), its title edit, the three models' titles and what takes the choice.
  CModelDlg(UINT templateId, UINT firstModelButton, UINT titleEdit, const std::array<std::string, 3>& titles,
            Chosen chosen, CWnd* parent = nullptr);
  // The chosen model's title in the edit (none while no model is chosen).
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;
  void OnOK() override;
  // Puts the title of the clicked model into the edit.
  void OnModelClicked(int model);

  // The chosen model, 0-2; -1 while none is.
  int m_nModel = -1;

 private:
  UINT m_nFirstModelButton;
  UINT m_nTitleEdit;
  std::array<std::string, 3> m_titles;
  Chosen m_chosen;
};
