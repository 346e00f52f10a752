#include "programs/slabpunch/ui/gjen_print_dialog.h"

#include <functional>

#include "framework/records/framework_messages.h"
#include "platform/core/resources.h"
#include "programs/slabpunch/model/run_record.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"

TVX_IMPLEMENT_DYNAMIC(CGjenUtsDlg, CTvxDialog)

namespace {

constexpr DWORD kTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES;
constexpr int kNoColumn = -1;

}  // namespace

CGjenUtsDlg::CGjenUtsDlg(CTvxGjennomKjor* run, CWnd* parent)
    : CTvxDialog(IDD_GJEN_PRINT_CONTENTS, parent), m_pRun(run) {
  m_pDataObject = run ? run->GetPrintContents() : nullptr;
  OnCommand(IDC_GJEN_PRINT_ALL, [this](UINT) { SetAllChecks(true); });
  OnCommand(IDC_GJEN_PRINT_NONE, [this](UINT) { SetAllChecks(false); });
}

CGjenUtsDlg::~CGjenUtsDlg() = default;

bool CGjenUtsDlg::OnInitDialog() {
  if (!CTvxDialog::OnInitDialog()) return false;
  CRect rect(7, 7, 207, 227);
  if (CWnd* placeholder = GetDlgItem(IDC_GJEN_PRINT_TREE)) {
    rect = placeholder->GetWindowRect();
    placeholder->ShowWindow(SW_HIDE);
  }
  m_pTree = std::make_unique<CTreeCtrlEx>();
  m_pTree->Create(kTreeStyle, rect, this, IDC_GJEN_PRINT_TREE);
  BuildTree();
  return true;
}

void CGjenUtsDlg::OnDestroy() {
  if (m_pTree) m_pTree->DeleteAllItems();
  m_bound.clear();
  CTvxDialog::OnDestroy();
}

bool CGjenUtsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && m_pTree && header->hwndFrom == m_pTree.get()) {
    auto& nm = *reinterpret_cast<NMTREEVIEW*>(lParam);
    if (header->code == TVN_ITEMCHANGED) {
      if (CHvnTreeNode* node = m_pTree->GetNode(nm.itemNew)) node->StoreData();
      return true;
    }
    if (header->code == TVN_DELETEITEM) {
      CTreeItemRef(nm.itemOld, m_pTree.get()).DeleteNode();
      return true;
    }
  }
  return CTvxDialog::OnNotify(wParam, lParam, result);
}

HTREEITEM CGjenUtsDlg::AddItem(UINT textId, int image, HTREEITEM parent, int column) {
  CTreeItemRef item = m_pTree->InsertItem(TvxLoadString(textId), image, image + 2, nullptr, parent);
  HTREEITEM handle = item.GetHandle();
  if (!handle) return nullptr;
  m_pTree->SetCheck(handle, 0);
  if (column == kNoColumn) {
    m_pTree->RemoveCheckBox(handle);
    return handle;
  }
  if (CHvnTreeNode* node = m_pTree->GetNode(handle)) {
    node->BindColumn(&m_info, column, 0);
    node->ShowData();
  }
  m_bound.push_back(handle);
  return handle;
}

void CGjenUtsDlg::BuildTree() {
  if (!m_pTree || !m_pRun) return;
  m_info.AttachSource(m_pRun);
  using R = CGjenUtsRec;
  HTREEITEM root = AddItem(IDS_GJEN_TITLE, 0, TVI_ROOT, kNoColumn);
  HTREEITEM material = AddItem(1390, 9, root, R::colMaterialInput);
  AddItem(1386, 9, material, R::colMaterialComputed);
  HTREEITEM geometry = AddItem(1394, 12, root, R::colGeometryText);
  AddItem(IDS_GJEN_GEOMETRY_DRAWING, 12, geometry, R::colGeometryDrawing);
  AddItem(1402, 18, root, R::colTensionBars);
  AddItem(1406, 21, root, R::colLoads);
  HTREEITEM results = AddItem(1512, 3, root, kNoColumn);
  AddItem(IDS_GJEN_MIN_SHEAR, 6, results, R::colMinShear);
  AddItem(IDS_GJEN_RESULTS, 6, results, R::colResults);
  std::function<void(HTREEITEM)> expand = [&](HTREEITEM item) {
    for (; item; item = m_pTree->GetNextSiblingItem(item)) {
      m_pTree->Expand(item, TVE_EXPAND);
      expand(m_pTree->GetChildItem(item));
    }
  };
  expand(root);
}

void CGjenUtsDlg::SetAllChecks(bool state) {
  if (!m_pTree) return;
  for (HTREEITEM item : m_bound) {
    m_pTree->SetCheck(item, state ? 1 : 0);
    if (CHvnTreeNode* node = m_pTree->GetNode(item)) node->StoreData();
  }
}
