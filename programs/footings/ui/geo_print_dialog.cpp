/*
 * Lets the user tick the chapters of the footings report in a tree. The constructor takes the
 * first print-contents record as the data object and ties three buttons to SetChecks. BuildTree
 * binds each box to a column of the layout, and SetChecks later decides by that column.
 */
#include "programs/footings/ui/geo_print_dialog.h"

#include <optional>

#include "framework/records/record_list.h"
#include "programs/footings/model/footings_root.h"

TVX_IMPLEMENT_DYNAMIC(CRarovaUtsDlg, CTvxCheckTreeDialog)

CRarovaUtsDlg::CRarovaUtsDlg(CTvxRarovaKjor* root, CWnd* parent)
    : CTvxCheckTreeDialog(IDD_GEO_PRINT_CONTENTS, IDC_GEO_PRINT_TREE, parent), m_pRoot(root) {
  CTvxRecordList* list = root ? *root->GetListSlot(GEO_LIST_PRINT_CONTENTS) : nullptr;
  // Null when there is no root, no list or an empty one.
  m_pDataObject = list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
  // Full ticks both levels, short ticks node 0 and clears the rest, and none clears both.
  OnCommand(IDC_GEO_PRINT_FULL, [this](UINT) { SetChecks(true, true); });
  OnCommand(IDC_GEO_PRINT_SHORT, [this](UINT) { SetChecks(true, false); });
  OnCommand(IDC_GEO_PRINT_NONE, [this](UINT) { SetChecks(false, false); });
}

CRarovaUtsDlg::~CRarovaUtsDlg() = default;

void CRarovaUtsDlg::BuildTree() {
  if (!m_pRoot) return;
  m_info.AttachSource(m_pRoot);
  using R = CRarovaUtsRec;
  // Returns the new item's handle, so a chapter can serve as parent of its details.
  auto item = [this](UINT textId, int image, HTREEITEM parent, int column) {
    return AddCheck(textId, parent, &m_info, column, {.image = image});
  };
  HTREEITEM root = AddGroup(GeoModelNameId(m_pRoot->GetModelType()), TVI_ROOT, 0);
  HTREEITEM material = item(IDS_GEO_PRINT_MATERIAL_INPUT, 9, root, R::colMaterialInput);
  item(IDS_GEO_PRINT_MATERIAL_COMPUTED, 9, material, R::colMaterialComputed);
  item(IDS_GEO_PRINT_SOIL, 39, material, R::colSoil);
  HTREEITEM geometry = item(IDS_GEO_PRINT_GEOMETRY_DRAWING, 12, root, R::colGeometryDrawing);
  item(IDS_GEO_PRINT_GEOMETRY_TEXT, 12, geometry, R::colGeometryText);
  item(IDS_GEO_PRINT_REINFORCEMENT, 18, root, R::colReinforcement);
  HTREEITEM loads = item(IDS_GEO_PRINT_LOADS, 33, root, R::colLoads);
  item(IDS_GEO_PRINT_CALCULATED_LOADS, 27, loads, R::colCalculatedLoads);
  // A group has no column, so it carries no print setting of its own.
  HTREEITEM results = AddGroup(3349, root, 3);
  item(IDS_GEO_PRINT_MINIMUM, 18, results, R::colMinimum);
  item(IDS_GEO_PRINT_STABILITY, 42, results, R::colStability);
  item(IDS_GEO_PRINT_BEARING, 42, results, R::colBearing);
  HTREEITEM capacity = item(IDS_GEO_PRINT_CAPACITY_DRAWING, 45, results, R::colCapacityDrawing);
  item(IDS_GEO_PRINT_CAPACITY_TABLES, 45, capacity, R::colCapacityTables);
  // Column and punching chapters belong to the pad; other models get no boxes for them.
  if (m_pRoot->GetModelType() == GEO_MODEL_PAD) {
    item(IDS_GEO_PRINT_COLUMN, 48, results, R::colColumn);
    HTREEITEM punching = item(IDS_GEO_PRINT_PUNCHING_DRAWING, 51, results, R::colPunchingDrawing);
    item(IDS_GEO_PRINT_PUNCHING_RESULTS, 51, punching, R::colPunchingResults);
  }
  item(IDS_GEO_PRINT_CRACK, 45, results, R::colCrack);
}

// Each bound item gets a definite state: SetChecks(true, false) ticks the geometry drawing if its
// column is in node 0, and clears every item of another node.
void CRarovaUtsDlg::SetChecks(bool shortState, bool detailState) {
  CheckBoundItems([=](const BoundItem& bound) {
    return std::optional<bool>(CRarovaUtsRec::NodeOf(bound.column) == 0 ? shortState : detailState);
  });
}
