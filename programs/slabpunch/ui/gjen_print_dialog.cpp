/*
 * Builds a check tree whose bound boxes stand for columns of the run's print contents. The
 * constructor picks that record as the data object and wires the two buttons to SetAllChecks, and
 * BuildTree attaches the presentation to the run before adding the checks that refer to it.
 * Without a run the tree stays empty.
 */
#include "programs/slabpunch/ui/gjen_print_dialog.h"

#include "framework/records/framework_messages.h"
#include "platform/core/resources.h"
#include "programs/slabpunch/calculation/run_record.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"

TVX_IMPLEMENT_DYNAMIC(CGjenUtsDlg, CTvxCheckTreeDialog)

CGjenUtsDlg::CGjenUtsDlg(CTvxGjennomKjor* run, CWnd* parent)
    : CTvxCheckTreeDialog(IDD_GJEN_PRINT_CONTENTS, IDC_GJEN_PRINT_TREE, parent), m_pRun(run) {
  m_pDataObject = run ? run->GetPrintContents() : nullptr;
  OnCommand(IDC_GJEN_PRINT_ALL, [this](UINT) { SetAllChecks(true); });
  OnCommand(IDC_GJEN_PRINT_NONE, [this](UINT) { SetAllChecks(false); });
}

CGjenUtsDlg::~CGjenUtsDlg() = default;

void CGjenUtsDlg::BuildTree() {
  if (!m_pRun) return;
  m_info.AttachSource(m_pRun);
  using R = CGjenUtsRec;
  auto item = [this](UINT textId, int image, HTREEITEM parent, int column) {
    return AddCheck(textId, parent, &m_info, column, {.image = image});
  };
  HTREEITEM root = AddGroup(IDS_GJEN_TITLE, TVI_ROOT, 0);
  // A returned item serves as parent of the next level, so material and geometry are checks with
  // children, while the root and the results are groups without a column.
  HTREEITEM material = item(1390, 9, root, R::colMaterialInput);
  item(1386, 9, material, R::colMaterialComputed);
  HTREEITEM geometry = item(1394, 12, root, R::colGeometryText);
  item(IDS_GJEN_GEOMETRY_DRAWING, 12, geometry, R::colGeometryDrawing);
  item(1402, 18, root, R::colTensionBars);
  item(1406, 21, root, R::colLoads);
  HTREEITEM results = AddGroup(1512, root, 3);
  item(IDS_GJEN_MIN_SHEAR, 6, results, R::colMinShear);
  item(IDS_GJEN_RESULTS, 6, results, R::colResults);
}

void CGjenUtsDlg::SetAllChecks(bool state) {
  CheckBoundItems([state](const BoundItem&) { return std::optional<bool>(state); });
}
