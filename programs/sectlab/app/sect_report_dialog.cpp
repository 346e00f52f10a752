#include "programs/sectlab/app/sect_report_dialog.h"

#include <functional>

#include "framework/records/program_document.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "programs/sectlab/app/sect_document.h"
#include "programs/sectlab/app/sect_frames.h"
#include "programs/sectlab/app/sect_report.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"

TVX_IMPLEMENT_DYNAMIC(CBetUtsDekkInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBetUtsDial, CTvxDialog)

namespace {

constexpr DWORD kTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES;
constexpr int kNoColumn = -1;
constexpr UINT IDS_ACTION_PROPERTIES = 27443;
// The tree's texts of the parts, by column (16 has no item).
constexpr UINT kPartText[CBetUtsRec::kColumns] = {5200, 5201, 5202, 5203, 5204, 5205, 5206, 5207, 5208,
                                                  5209, 5210, 5211, 5209, 5212, 5213, 5214, 0,    5215};
constexpr UINT IDS_RESULTS_GROUP = 5216;

}  // namespace

void CBetUtsDekkInfo::AttachSource(CTvxDataSource* root) {
  CTvxSpreadInfo::AttachSource(root);
  SetMainSource(SectReportContents(CKolmiru1TvxRec::FromObject(root)));
  for (int column = 0; column < CBetUtsRec::kColumns; ++column)
    if (column != 16) SetColumn(column, column);
}

CBetUtsDial::CBetUtsDial(CHvnDocument* doc, CWnd* parent)
    : CTvxDialog(IDD_SECT_REPORT_CONTENTS, parent),
      m_pDoc(doc),
      m_pRoot(doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr) {
  OnCommand(IDC_SECT_REPORT_FULL, [this](UINT) { CheckSets(true, true); });
  OnCommand(IDC_SECT_REPORT_SMALL, [this](UINT) { CheckSets(true, false); });
  OnCommand(IDC_SECT_REPORT_NONE, [this](UINT) { CheckSets(false, false); });
}

CBetUtsDial::~CBetUtsDial() = default;

bool CBetUtsDial::InSmallReport(int column) {
  switch (column) {
    case 0: case 4: case 6: case 8: case 9: case 11: case 12: case 14: case 17: return true;
    default: return false;
  }
}

bool CBetUtsDial::OnInitDialog() {
  if (!CTvxDialog::OnInitDialog()) return false;
  CRect rect(7, 7, 207, 227);
  if (CWnd* placeholder = GetDlgItem(IDC_SECT_REPORT_TREE)) {
    rect = placeholder->GetWindowRect();
    placeholder->ShowWindow(SW_HIDE);
  }
  m_pTree = std::make_unique<CTreeCtrlEx>();
  m_pTree->Create(kTreeStyle, rect, this, IDC_SECT_REPORT_TREE);
  BuildTree();
  return true;
}

void CBetUtsDial::OnDestroy() {
  if (m_pTree) m_pTree->DeleteAllItems();
  m_bound.clear();
  CTvxDialog::OnDestroy();
}

bool CBetUtsDial::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && m_pTree && header->hwndFrom == m_pTree.get() && header->code == TVN_DELETEITEM) {
    CTreeItemRef(reinterpret_cast<NMTREEVIEW*>(lParam)->itemOld, m_pTree.get()).DeleteNode();
    return true;
  }
  return CTvxDialog::OnNotify(wParam, lParam, result);
}

HTREEITEM CBetUtsDial::AddItem(UINT textId, HTREEITEM parent, int column) {
  CTreeItemRef item = m_pTree->InsertItem(TvxLoadString(textId), 0, 0, nullptr, parent);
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
  m_bound.emplace_back(handle, column);
  return handle;
}

void CBetUtsDial::BuildTree() {
  if (!m_pTree || !m_pRoot) return;
  m_info.AttachSource(m_pRoot);
  const int model = m_pRoot->GetModelType();
  auto part = [this](int column, HTREEITEM parent) { return AddItem(kPartText[column], parent, column); };
  HTREEITEM root = AddItem(CTvxKolm1Doc::GetModelTitleId(model), TVI_ROOT, kNoColumn);
  HTREEITEM material = part(0, root);
  part(1, material);
  part(2, material);
  part(4, part(3, root));
  part(6, part(5, root));
  HTREEITEM results = AddItem(IDS_RESULTS_GROUP, root, kNoColumn);
  part(7, results);
  part(9, part(8, results));
  if (SectIsBeam(model)) part(10, results);
  part(12, part(11, results));
  part(17, results);
  if (SectIsColumn(model)) {
    part(13, results);
    part(14, results);
    part(15, results);
  }
  std::function<void(HTREEITEM)> expand = [&](HTREEITEM item) {
    for (; item; item = m_pTree->GetNextSiblingItem(item)) {
      m_pTree->Expand(item, TVE_EXPAND);
      expand(m_pTree->GetChildItem(item));
    }
  };
  expand(root);
}

void CBetUtsDial::CheckSets(bool small, bool rest) {
  if (!m_pTree) return;
  for (const auto& [item, column] : m_bound) m_pTree->SetCheck(item, (InSmallReport(column) ? small : rest) ? 1 : 0);
}

HTREEITEM CBetUtsDial::ItemOf(int column) const {
  for (const auto& [item, c] : m_bound)
    if (c == column) return item;
  return nullptr;
}

std::vector<std::string> CBetUtsDial::Labels() const {
  std::vector<std::string> labels;
  if (!m_pTree) return labels;
  std::function<void(CTreeItemRef)> walk = [&](CTreeItemRef item) {
    for (; !item.IsEmpty(); item = item.GetNextSibling()) {
      labels.push_back(item.GetLabel());
      walk(item.GetChild());
    }
  };
  walk(CTreeItemRef(m_pTree->GetRootItem(), m_pTree.get()).GetChild());
  return labels;
}

void CBetUtsDial::OnOK() {
  // Every choice stored as one action; the dialog closes only when all were taken.
  bool stored = true;
  {
    CTvxUndoActionScope action(m_pDoc ? m_pDoc->GetUndoList() : nullptr, IDS_ACTION_PROPERTIES);
    for (const auto& [item, column] : m_bound) {
      CHvnTreeNode* node = m_pTree ? m_pTree->GetNode(item) : nullptr;
      if (!node) continue;
      node->StoreData();
      CBetUtsRec* contents = SectReportContents(m_pRoot);
      if (contents && (contents->m_parts[column] != 0) != (m_pTree->GetCheck(item) != 0)) stored = false;
    }
  }
  if (stored) EndDialog(IDOK);
}

void SectRunReportContents(CKolmi3WaySplitter& frame, UINT) {
  CBetUtsDial dialog(frame.GetDocument(), &frame);
  dialog.DoModal();
}

void SectUpdateReportContents(CKolmi3WaySplitter& frame, CCmdUI& ui) {
  ui.Enable(SectReportContents(frame.GetRoot()) != nullptr);
}
