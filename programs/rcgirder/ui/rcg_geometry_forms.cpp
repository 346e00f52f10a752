/*
 * Runs the four cross-section forms from one base class, which binds each control of a form's
 * field table to a view column of the shared geometry info. A geometry arrives through
 * AttachChangeView or the tree message, and both end in OnGeometryShown, which hands the name edit
 * to FocusDefaultName. The polygon form extends these steps with a grid of corner points that has
 * to be attached again for each geometry shown. RcgSectionFormOf picks the form class from the
 * record's type.
 */
#include "programs/rcgirder/ui/rcg_geometry_forms.h"

#include <algorithm>

#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/form_data.h"
#include "beam/concrete_ui/polygon_editor.h"
#include "beam/statics_ui/beam_tables_setup.h"
#include "framework/shell/spread_control.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/ui/rcg_sketches.h"

// The base form takes constructor arguments, so it carries only runtime type information; the four
// derived forms have default constructors and can be created from their runtime class.
TVX_IMPLEMENT_DYNAMIC(CRcgSectionForm, CBasGeomView)
TVX_IMPLEMENT_DYNCREATE(CBDekkAlfaView, CRcgSectionForm)
TVX_IMPLEMENT_DYNCREATE(CBRBjeAlfaView, CRcgSectionForm)
TVX_IMPLEMENT_DYNCREATE(CBTBjeAlfaView, CRcgSectionForm)
TVX_IMPLEMENT_DYNCREATE(CBVilkAlfaView, CRcgSectionForm)

namespace {

constexpr UINT IDS_SECTION_HELP = 4282;
// The other forms add 1 to 3 to this id, so the polygon's help id is 131130.
constexpr UINT kHelpSlab = 131127;
// Headings of the corner grid: the row label, z and y with their units.
constexpr UINT IDS_CORNER = 3176, IDS_Z = 3182, IDS_Z_UNIT = 3183, IDS_Y = 3186, IDS_Y_UNIT = 3187;
constexpr UINT IDS_Z_PROMPT = 3180, IDS_Y_PROMPT = 3184;

// View columns 0 and 8 hold the name and the default flag in all four tables, while the dimensions
// start at 9 in an order of their own. The same control can therefore have different columns: h0
// is 10 here, 11 for the rectangle, 14 for the T-beam and 9 for the polygon.
constexpr RcgSectionField kSlab[] = {
    {IDC_RCG_SECTION_NAME, 0}, {IDC_RCG_SECTION_T, 9}, {IDC_RCG_SECTION_H0, 10}, {IDC_RCG_SECTION_DEFAULT, 8}};
constexpr RcgSectionField kRectangle[] = {{IDC_RCG_SECTION_NAME, 0},
                                          {IDC_RCG_SECTION_H, 10},
                                          {IDC_RCG_SECTION_B, 9},
                                          {IDC_RCG_SECTION_H0, 11},
                                          {IDC_RCG_SECTION_DEFAULT, 8}};
constexpr RcgSectionField kTee[] = {{IDC_RCG_SECTION_NAME, 0}, {IDC_RCG_SECTION_H, 10},     {IDC_RCG_SECTION_T, 11},
                                    {IDC_RCG_SECTION_B, 9},    {IDC_RCG_SECTION_BFV, 12},   {IDC_RCG_SECTION_BFH, 13},
                                    {IDC_RCG_SECTION_H0, 14},  {IDC_RCG_SECTION_DEFAULT, 8}};
constexpr RcgSectionField kPolygon[] = {
    {IDC_RCG_SECTION_NAME, 0}, {IDC_RCG_SECTION_H0, 9}, {IDC_RCG_SECTION_B, 10}, {IDC_RCG_SECTION_DEFAULT, 8}};

}  // namespace

// The field table is held as a span, not copied, so it must outlive the form; the constexpr tables
// above do.
CRcgSectionForm::CRcgSectionForm(UINT templateId, int kind, std::span<const RcgSectionField> fields, UINT helpId)
    : CBasGeomView(templateId, IDS_SECTION_HELP, helpId), m_geometry(kind), m_fields(fields) {
  // A geometry chosen in the tree: a new one's default name is selected for typing over.
  OnMessage(TVX_MSG_TREE_ITEM_BOUND, [this](WPARAM, LPARAM) -> LRESULT {
    OnGeometryShown(DynamicDowncast<CTvxRecord>(m_geometry.GetRowSource()));
    return 0;
  });
}

void CRcgSectionForm::OnInitialUpdateHook() {
  m_geometry.AttachSource(GetRun());
  for (const RcgSectionField& f : m_fields) m_formData.BindControl(f.control, &m_geometry, f.viewColumn);
}

bool CRcgSectionForm::AttachChangeView(CTvxChangeView* view) {
  auto* record = DynamicDowncast<CTvxRecord>(view ? view->GetSource() : nullptr);
  if (!record) return false;
  // The geometry is set before the refresh so that the controls read the new record, and the focus
  // step comes last, when the name edit already shows its text.
  m_geometry.SetGeometry(record);
  m_formData.RefreshControls();
  OnGeometryShown(record);
  return true;
}

void CRcgSectionForm::OnGeometryShown(CTvxRecord* geometry) {
  FocusDefaultName(geometry, CTGeomTvxRec::colName, IDC_RCG_SECTION_NAME);
}

CBDekkAlfaView::CBDekkAlfaView() : CRcgSectionForm(IDD_RCG_SLAB_SECTION, BET_GEOM_SLAB, kSlab, kHelpSlab) {
  m_pHelpObject = std::make_unique<CRudalTegneInfoDekGeom>();
}

CBRBjeAlfaView::CBRBjeAlfaView()
    : CRcgSectionForm(IDD_RCG_RECT_SECTION, BET_GEOM_RECTANGLE, kRectangle, kHelpSlab + 1) {
  m_pHelpObject = std::make_unique<CRudalTegneInfoRBGeom>();
}

CBTBjeAlfaView::CBTBjeAlfaView() : CRcgSectionForm(IDD_RCG_TEE_SECTION, BET_GEOM_TEE, kTee, kHelpSlab + 2) {
  m_pHelpObject = std::make_unique<CRudalTegneInfoTBGeom>();
}

CBVilkAlfaView::CBVilkAlfaView() : CRcgSectionForm(IDD_RCG_POLYGON_SECTION, BET_GEOM_POLYGON, kPolygon, kHelpSlab + 3) {
  m_pHelpObject = std::make_unique<CRudalTegneInfoVBGeom>();
  // A point chosen in the editor becomes the grid's current row; no other record is taken.
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM) -> LRESULT {
    return ConcreteShowChosenPoint(reinterpret_cast<CTvxRecord*>(object), GetPointGrid());
  });
}

CSpreadControl* CBVilkAlfaView::GetPointGrid() const {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(IDC_RCG_SECTION_CORNERS));
}

void CBVilkAlfaView::OnInitialUpdateHook() {
  CRcgSectionForm::OnInitialUpdateHook();
  // A form without the corner grid still works as a plain section form, because the base class has
  // already bound its fields.
  CSpreadControl* grid = GetPointGrid();
  if (!grid) return;
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  m_points.AttachSource(GetGeometryInfo().GetRowSource());
  grid->AttachInfo(&m_points);
  BeamSetupSheet(*grid, 21.0f, IDS_CORNER);
  BeamSetGridColumns(*grid, {{1, static_cast<int>(IDS_Z_PROMPT), 0, IDS_Z, IDS_Z_UNIT},
                             {2, static_cast<int>(IDS_Y_PROMPT), 1, IDS_Y, IDS_Y_UNIT}});
  grid->SetColumnWidth(-1, 12.28f);
  grid->SetColumnWidth(0, 4.09f);
  grid->SetSyncSelection(true);
  grid->ShowWindow(SW_SHOW);
  const CRect client = GetClientRect();
  // Fits the grid to the pane as it is now instead of waiting for the next size change; a pane
  // without height yet is left to a later OnSize.
  if (client.Height() > 0) OnSize(0, client.Width(), client.Height());
}

void CBVilkAlfaView::OnGeometryShown(CTvxRecord* geometry) {
  if (CSpreadControl* grid = GetPointGrid()) {
    // The corner source has to follow the geometry, or the grid would go on showing the previous
    // polygon's points.
    m_points.AttachSource(geometry);
    grid->AttachInfo(&m_points);
  }
  CRcgSectionForm::OnGeometryShown(geometry);
}

// The corner grid keeps its top-left corner and reaches the pane's right and bottom edges.
void CBVilkAlfaView::OnSize(UINT type, int cx, int cy) {
  CRcgSectionForm::OnSize(type, cx, cy);
  CSpreadControl* grid = type == SIZE_MINIMIZED ? nullptr : GetPointGrid();
  if (!grid) return;
  const CRect r = grid->GetWindowRect();
  // A margin of 4 is left at the right and bottom. With the grid's corner at 10, 120 a pane of 400
  // by 300 gives the edges 396 and 296; in a pane only 100 high, max keeps the bottom at 120, so
  // the grid shrinks to nothing rather than turning inside out.
  grid->MoveWindow(CRect(r.left, r.top, std::max(r.left, cx - 4), std::max(r.top, cy - 4)));
}

const CRuntimeClass* RcgSectionFormOf(CTvxRecord* geometry) {
  // The type column is read only after the cast has confirmed a geometry record, since another
  // record's column of that number could mean something else.
  if (!DynamicDowncast<CTGeomTvxRec>(geometry)) return nullptr;
  switch (geometry->GetInt(CTGeomTvxRec::colType)) {
    case BET_GEOM_SLAB: return RUNTIME_CLASS(CBDekkAlfaView);
    case BET_GEOM_RECTANGLE: return RUNTIME_CLASS(CBRBjeAlfaView);
    case BET_GEOM_TEE: return RUNTIME_CLASS(CBTBjeAlfaView);
    case BET_GEOM_POLYGON: return RUNTIME_CLASS(CBVilkAlfaView);
    default: return nullptr;
  }
}
