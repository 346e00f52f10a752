#pragma once
// The print-contents dialog "Utskrift" of slabpunch: the report's chapters
// as a tree of check boxes bound to the print-contents record, with the
// buttons that tick all of them or none.
#include "framework/shell/check_tree_dialog.h"
#include "programs/slabpunch/report/report.h"

class CTvxGjennomKjor;

inline constexpr int IDC_GJEN_PRINT_ALL = 3;
inline constexpr int IDC_GJEN_PRINT_NONE = 4;

class CGjenUtsDlg : public CTvxCheckTreeDialog {
  TVX_DECLARE_DYNAMIC(CGjenUtsDlg)
 public:
  explicit CGjenUtsDlg(CTvxGjennomKjor* run, CWnd* parent = nullptr);
  ~CGjenUtsDlg() override;
  // Every bound item gets the state and its column follows.
  void SetAllChecks(bool state);

 protected:
  void BuildTree() override;

 private:
  CTvxGjennomKjor* m_pRun;
  CGjenUtsInfo m_info;
};
