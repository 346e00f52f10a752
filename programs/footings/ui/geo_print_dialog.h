#pragma once
// The footings print-contents dialog.
#include "framework/shell/check_tree_dialog.h"
#include "programs/footings/report/print_contents.h"

class CTvxRarovaKjor;

// The dialog's template, its buttons and the tree.
inline constexpr UINT IDD_GEO_PRINT_CONTENTS = 114;
inline constexpr int IDC_GEO_PRINT_NONE = 3;
inline constexpr int IDC_GEO_PRINT_SHORT = 4;
inline constexpr int IDC_GEO_PRINT_FULL = 5;
inline constexpr int IDC_GEO_PRINT_TREE = 2233;

// "Utskrift": the report's chapters as a tree of check boxes.
class CRarovaUtsDlg : public CTvxCheckTreeDialog {
  TVX_DECLARE_DYNAMIC(CRarovaUtsDlg)
 public:
  explicit CRarovaUtsDlg(CTvxRarovaKjor* root, CWnd* parent = nullptr);
  ~CRarovaUtsDlg() override;
  // Every bound item of node 0 gets `shortState`, of node 1 `detailState`.
  void SetChecks(bool shortState, bool detailState);

 protected:
  void BuildTree() override;

 private:
  CTvxRarovaKjor* m_pRoot;
  CRarovaUtsInfo m_info;
};
