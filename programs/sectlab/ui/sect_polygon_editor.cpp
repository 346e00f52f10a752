/*
 * Edits the corners of a polygon section in a grid placed on the geometry form. The base form
 * handles the two plain fields, while m_points, attached to the document's root, feeds the grid
 * its z and y columns. A current-cell message moves the grid to a point chosen elsewhere, and
 * resizing the form stretches the grid's height.
 */
#include "programs/sectlab/ui/sect_polygon_editor.h"

#include <algorithm>

#include "framework/records/framework_messages.h"
#include "platform/core/resources.h"
#include "programs/sectlab/model/root_record.h"

TVX_IMPLEMENT_DYNCREATE(CBVBjeTGB1View, CBGeomAlfaB1View)

namespace {

constexpr SectGeometryField kPolygonFields[] = {{1132, 0}, {1184, 1}};
// Headings of the corner grid: the row label, z and y.
constexpr UINT IDS_CORNER = 1152, IDS_Z_HEADING = 1154, IDS_Z_LABEL = 1156, IDS_Y_HEADING = 1158, IDS_Y_LABEL = 1160;

}  // namespace

// ---------------------------------------------------------------------------
// CBVBjeTGB1View

CBVBjeTGB1View::CBVBjeTGB1View() : CBGeomAlfaB1View(106, kPolygonFields, "CKolmiTegneInfoVBGeom") {
  // A point chosen elsewhere becomes the grid's current row.
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM) -> LRESULT {
    return ConcreteShowChosenPoint(reinterpret_cast<CTvxRecord*>(object), GetPointGrid());
  });
}

CSpreadControl* CBVBjeTGB1View::GetPointGrid() const {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(IDC_SECT_POLYGON_POINTS_GRID));
}

// Without a root or a grid the form keeps just what the base hook set up.
void CBVBjeTGB1View::OnInitialUpdateHook() {
  CBGeomAlfaB1View::OnInitialUpdateHook();
  CKolmiru1TvxRec* root = GetRoot();
  CSpreadControl* grid = GetPointGrid();
  if (!root || !grid) return;
  // The descriptor gets its root before the grid gets the descriptor.
  m_points.AttachSource(root);
  grid->AttachInfo(&m_points);
  // Grid column 0 holds the row labels, so the descriptor's columns are shifted by one: its column
  // 0 (z) appears in grid column 1 and its column 1 (y) in grid column 2.
  grid->SetColumn(1, static_cast<int>(IDS_Z_HEADING), 0);
  grid->SetColumn(2, static_cast<int>(IDS_Y_HEADING), 1);
  // Wide enough for "z (mm)" and "Hjørne" on one line.
  grid->SetColumnWidth(-1, 8.0f);
  grid->SetColumnWidth(0, 7.0f);
  grid->SetRowHeight(0, 12.5f);
  grid->SetCellTextId(IDS_CORNER, 0, 0);
  grid->SetCellTextId(IDS_Z_LABEL, 1, 0);
  grid->SetCellTextId(IDS_Y_LABEL, 2, 0);
  grid->SetSyncSelection(true);
  grid->ShowWindow(SW_SHOW);
  // The form may have its size already.
  const CRect client = GetClientRect();
  if (client.Height() > 0) OnSize(0, client.Width(), client.Height());
}

// Leaves the same gap below the grid as above it: with r.top 10 and cy 300 the height becomes 280.
// When cy is under twice the top, max keeps the height at 0 instead of negative. Minimizing leaves
// the grid's size alone.
void CBVBjeTGB1View::OnSize(UINT type, int cx, int cy) {
  CBGeomAlfaB1View::OnSize(type, cx, cy);
  CSpreadControl* grid = type == SIZE_MINIMIZED ? nullptr : GetPointGrid();
  if (!grid) return;
  const CRect r = grid->GetWindowRect();
  grid->MoveWindow(CRect(r.left, r.top, r.right, r.top + std::max(0, cy - 2 * r.top)));
}
