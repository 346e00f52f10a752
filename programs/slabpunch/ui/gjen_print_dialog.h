#pragma once
// The print-contents dialog "Utskrift" of slabpunch: the report's chapters
// as a tree of check boxes bound to the print-contents record, with the
// buttons that tick all of them or none.
#include <memory>
#include <vector>

#include "framework/shell/tree_view.h"
#include "framework/shell/tvx_dialog.h"
#include "programs/slabpunch/model/report.h"

class CTvxGjennomKjor;

inline constexpr int IDC_GJEN_PRINT_ALL = 3;
inline constexpr int IDC_GJEN_PRINT_NONE = 4;

class CGjenUtsDlg : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CGjenUtsDlg)
 public:
  explicit CGjenUtsDlg(CTvxGjennomKjor* run, CWnd* parent = nullptr);
  ~CGjenUtsDlg() override;
  bool OnInitDialog() override;
  void OnDestroy() override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Every bound item gets the state and its column follows.
  void SetAllChecks(bool state);
  CTreeCtrlEx* GetTree() const { return m_pTree.get(); }
  void BuildTree();

 private:
  HTREEITEM AddItem(UINT textId, int image, HTREEITEM parent, int column);
  CTvxGjennomKjor* m_pRun;
  CGjenUtsInfo m_info;
  std::unique_ptr<CTreeCtrlEx> m_pTree;
  std::vector<HTREEITEM> m_bound;
};
