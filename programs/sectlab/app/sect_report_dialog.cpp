/*
 * Lets the user choose the report's parts in a check tree and writes the choices to the report
 * contents record. BuildTree binds each part's item to a column through m_info, and the three set
 * buttons then change checks only. Storing waits for OnOK, because the constructor turns off
 * storing on each check.
 */
#include "programs/sectlab/app/sect_report_dialog.h"

#include "framework/records/program_document.h"
#include "framework/records/action_names.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "programs/sectlab/app/sect_document.h"
#include "programs/sectlab/app/sect_frames.h"
#include "programs/sectlab/report/sect_report.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"

TVX_IMPLEMENT_DYNAMIC(CBetUtsDekkInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBetUtsDial, CTvxCheckTreeDialog)

namespace {

// The tree's texts of the parts, by column (16 has no item).
constexpr UINT kPartText[CBetUtsRec::kColumns] = {5200, 5201, 5202, 5203, 5204, 5205, 5206, 5207, 5208,
                                                  5209, 5210, 5211, 5209, 5212, 5213, 5214, 0,    5215};
constexpr UINT IDS_RESULTS_GROUP = 5216;

}  // namespace

void CBetUtsDekkInfo::AttachSource(CTvxDataSource* root) {
  CTvxSpreadInfo::AttachSource(root);
  // The columns read the report contents record, not the root that the base class was given.
  SetMainSource(SectReportContents(CKolmiru1TvxRec::FromObject(root)));
  for (int column = 0; column < CBetUtsRec::kColumns; ++column)
    if (column != 16) SetColumn(column, column);
}

CBetUtsDial::CBetUtsDial(CHvnDocument* doc, CWnd* parent)
    : CTvxCheckTreeDialog(IDD_SECT_REPORT_CONTENTS, IDC_SECT_REPORT_TREE, parent),
      m_pDoc(doc),
      m_pRoot(doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr) {
  // The choices are stored on OK, as one action.
  m_bStoreOnCheck = false;
  m_nSelectedImageOffset = 0;
  OnCommand(IDC_SECT_REPORT_FULL, [this](UINT) { CheckSets(true, true); });
  OnCommand(IDC_SECT_REPORT_SMALL, [this](UINT) { CheckSets(true, false); });
  OnCommand(IDC_SECT_REPORT_NONE, [this](UINT) { CheckSets(false, false); });
}

CBetUtsDial::~CBetUtsDial() = default;

bool CBetUtsDial::InSmallReport(int column) {
  // Any number not listed, 16 included, belongs to the rest.
  switch (column) {
    case 0:
    case 4:
    case 6:
    case 8:
    case 9:
    case 11:
    case 12:
    case 14:
    case 17: return true;
    default: return false;
  }
}

void CBetUtsDial::BuildTree() {
  if (!m_pRoot) return;
  m_info.AttachSource(m_pRoot);
  const int model = m_pRoot->GetModelType();
  // One number picks both the text and the bound column, so they cannot drift apart.
  auto part = [this](int column, HTREEITEM parent) { return AddCheck(kPartText[column], parent, &m_info, column); };
  HTREEITEM root = AddGroup(CTvxKolm1Doc::GetModelTitleId(model), TVI_ROOT);
  HTREEITEM material = part(0, root);
  part(1, material);
  part(2, material);
  // The inner call runs first and gives the parent: part 4 hangs under part 3.
  part(4, part(3, root));
  part(6, part(5, root));
  HTREEITEM results = AddGroup(IDS_RESULTS_GROUP, root);
  part(7, results);
  part(9, part(8, results));
  // A part left out for this model gets no item, so OnOK leaves its stored value alone.
  if (SectIsBeam(model)) part(10, results);
  part(12, part(11, results));
  part(17, results);
  if (SectIsColumn(model)) {
    part(13, results);
    part(14, results);
    part(15, results);
  }
}

void CBetUtsDial::CheckSets(bool small, bool rest) {
  // The small report passes (true, false): column 0 is checked and column 1 cleared.
  CheckBoundItems(
      [=](const BoundItem& bound) { return std::optional<bool>(InSmallReport(bound.column) ? small : rest); });
}

void CBetUtsDial::OnOK() {
  // Every choice stored as one action; the dialog closes only when all were taken.
  bool stored = true;
  {
    // The inner block closes the action before EndDialog is reached.
    CTvxUndoActionScope action(m_pDoc ? m_pDoc->GetUndoList() : nullptr, IDS_TVX_ACTION_PROPERTIES);
    for (const BoundItem& bound : GetBoundItems()) {
      CHvnTreeNode* node = GetTree() ? GetTree()->GetNode(bound.item) : nullptr;
      if (!node) continue;
      node->StoreData();
      CBetUtsRec* contents = SectReportContents(m_pRoot);
      // Reads the record back after storing: a part that differs from its check was not taken.
      // Both sides are reduced to zero or nonzero first. One mismatch keeps the dialog open,
      // though the loop still goes through the other items.
      if (contents && (contents->m_parts[bound.column] != 0) != (GetTree()->GetCheck(bound.item) != 0)) stored = false;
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
