/*
 * Shows the dimensions of a concrete section in a form and draws the section in a pane, both
 * working from the CKolmiru1TvxRec at the root of the document. A form attaches that record to its
 * descriptor and ties controls to view columns from a small table. A pane registers itself as a
 * destination on the geometry, and the bar pane also on the bar lists, so that changes there lead
 * to a new OnPaint. Where the root is null, nothing is bound, listened to or drawn.
 */
#include "programs/sectlab/ui/sect_views.h"

#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/change_view.h"
#include "framework/records/data_source.h"
#include "framework/shell/control_source.h"
#include "framework/shell/app.h"
#include "programs/sectlab/ui/sect_graphics.h"
#include "programs/sectlab/ui/sect_sketches.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_ids.h"

TVX_IMPLEMENT_DYNAMIC(CBGeomAlfaB1View, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNAMIC(CSectSectionPane, CTvxOutputView)
TVX_IMPLEMENT_DYNCREATE(CBDekkTGB1GrafView, CSectSectionPane)
TVX_IMPLEMENT_DYNCREATE(CBArmTGB1GrafView, CSectSectionPane)

namespace {

// The help pane's text of every geometry form.
constexpr UINT IDS_GEOMETRY_HELP = 1651;
// The message the application sends its windows when the colour table changed.
constexpr UINT kColoursChanged = 0x8015;

// Each pair is a control id and the view column it shows. A control id has no fixed column: 1132
// is column 1 for the slab, 2 for the rectangular beam and 5 for the tee beam. The forms keep a
// span over these tables, not a copy, so they must have static storage.
constexpr SectGeometryField kSlab[] = {{1128, 0}, {1132, 1}};
constexpr SectGeometryField kRectBeam[] = {{1140, 0}, {1136, 1}, {1132, 2}};
constexpr SectGeometryField kTeeBeam[] = {{1140, 0}, {1136, 1}, {1128, 2}, {1144, 3}, {1148, 4}, {1132, 5}};
constexpr SectGeometryField kRectColumn[] = {{1168, 0}, {1164, 1}, {1172, 2}, {1132, 3}};
constexpr SectGeometryField kCircleColumn[] = {{1176, 0}, {1180, 1}, {1172, 2}, {1132, 3}};
constexpr SectGeometryField kWall[] = {{1188, 0}, {1172, 1}, {1132, 2}};

}  // namespace

COLORREF SectColourOf(int entry) {
  // Only sectlab's application holds sectlab's table; without it (a test's
  // drawing) every entry is black.
  CHvnWinApp* app = HvnGetApp();
  return app && app->IsModule(SECT_MODULE_ID) ? app->TableColour(entry, SectDefaultColours()) : 0;
}

// ---- the geometry forms

CBGeomAlfaB1View::CBGeomAlfaB1View(UINT templateId, std::span<const SectGeometryField> fields, const char* sketch)
    : CHvnAlfaFormView(templateId), m_fields(fields) {
  m_nHelpTextId = IDS_GEOMETRY_HELP;
  SetHelpId(TVX_HID_BASE_FORM + templateId);
  // The single entry has key 0 and the call asks for 0, so each form has one sketch whatever its
  // record holds.
  const SectSketchByModel choice[] = {{0, sketch}};
  m_pHelpObject = SectMakeSketch(choice, 0);
}

CKolmiru1TvxRec* CBGeomAlfaB1View::GetRoot() const {
  CHvnDocument* doc = GetDocument();
  return doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

void CBGeomAlfaB1View::OnInitialUpdateHook() {
  CKolmiru1TvxRec* root = GetRoot();
  if (!root) return;
  // The controls are bound to the address of the member m_info, not to the record itself. In the
  // slab form control 1128 then shows column 0 and control 1132 column 1.
  m_info.AttachSource(root);
  for (const SectGeometryField& f : m_fields) m_formData.BindControl(f.control, &m_info, f.viewColumn);
}

// The base constructor takes arguments, but creation through the runtime class needs a default
// constructor, so the macro supplies one with the form's own template, table and sketch.
#define SECT_GEOMETRY_VIEW_IMPL(Name, templateId, fields, sketch) \
  TVX_IMPLEMENT_DYNCREATE(Name, CBGeomAlfaB1View)                 \
  Name::Name() : CBGeomAlfaB1View(templateId, fields, sketch) {}
SECT_GEOMETRY_VIEW_IMPL(CBDekkTGB1View, 103, kSlab, "CKolmiTegneInfoDekGeom")
SECT_GEOMETRY_VIEW_IMPL(CBRBjeTGB1View, 104, kRectBeam, "CKolmiTegneInfoRBGeom")
SECT_GEOMETRY_VIEW_IMPL(CBTBjeTGB1View, 105, kTeeBeam, "CKolmiTegneInfoTBGeom")
SECT_GEOMETRY_VIEW_IMPL(CBRSoyTGB1View, 107, kRectColumn, "CKolmiTegneInfoRSGeom")
SECT_GEOMETRY_VIEW_IMPL(CBSSoyTGB1View, 108, kCircleColumn, "CKolmiTegneInfoSSGeom")
SECT_GEOMETRY_VIEW_IMPL(CBVeggTGB1View, 196, kWall, "CKolmiTegneInfoVeggGeom")
#undef SECT_GEOMETRY_VIEW_IMPL

// ---- the section panes

CSectSectionPane::CSectSectionPane() {
  OnMessage(kColoursChanged, [this](WPARAM, LPARAM) {
    // Invalidate alone would leave the repaint until the message queue gets round to it;
    // UpdateWindow sends the paint message straight away.
    Invalidate();
    UpdateWindow();
    return LRESULT{0};
  });
}

CKolmiru1TvxRec* CSectSectionPane::GetRoot() const {
  CHvnDocument* doc = GetDocument();
  return doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

void CSectSectionPane::OnInitialUpdate() {
  CTvxOutputView::OnInitialUpdate();
  CKolmiru1TvxRec* root = GetRoot();
  CBetTGTvxRec* geometry = root ? root->GetGeometry() : nullptr;
  // Without a geometry there is nothing to listen to, and the pane goes on without a destination.
  if (!geometry) return;
  CTvxSpreadInfo* info = CreateSpreadInfo(nullptr, geometry);
  SetColumnInfo(0, TVX_ALL_COLUMNS);
  info->SetColumnDestination(0, new CTvxWndDestination(this, -1));
}

// The base paints first and the section is drawn on top through a client drawing. The counter
// rises just when SectBeginSection has succeeded, so a paint without a root or a started section
// is not counted.
void CBDekkTGB1GrafView::OnPaint() {
  CSectSectionPane::OnPaint();
  CKolmiru1TvxRec* root = GetRoot();
  if (!root) return;
  CClientDCDrawing drawing(this);
  if (!SectBeginSection(drawing, *root)) return;
  SectDrawGeometry(drawing, *root, SectColourOf);
  ++m_nDrawn;
}

void CBArmTGB1GrafView::OnInitialUpdate() {
  CSectSectionPane::OnInitialUpdate();
  CKolmiru1TvxRec* root = GetRoot();
  if (!root) return;
  // Both faces (one list for the circular column), the stirrups and the flange bars.
  std::vector<CTvxRecordList*> lists = {root->GetTensionBars(0)};
  // Both faces can return the same list. Adding it twice would register the pane twice on the same
  // rows, so the second face joins when it is non-null and differs from the first.
  if (CTvxRecordList* top = root->GetTensionBars(1); top && top != lists[0]) lists.push_back(top);
  lists.push_back(root->GetStirrups());
  lists.push_back(root->GetFlangeBars());
  for (CTvxRecordList* list : lists) {
    // The first face, the stirrups and the flange bars were added untested, so null lists are
    // dropped here.
    if (!list) continue;
    auto info = std::make_unique<CTvxSpreadInfo>();
    info->SetMainSource(list);
    info->SetColumn(0, TVX_ALL_COLUMNS);
    info->SetColumnDestination(0, new CTvxWndDestination(this, -1));
    // The pane owns these layouts, and they last as long as it does; a layout left local would be
    // destroyed at the end of the pass.
    m_lists.push_back(std::move(info));
  }
}

void CBArmTGB1GrafView::OnPaint() {
  CSectSectionPane::OnPaint();
  CKolmiru1TvxRec* root = GetRoot();
  if (!root) return;
  CClientDCDrawing drawing(this);
  if (!SectBeginSection(drawing, *root)) return;
  SectDrawSectionWithBars(drawing, *root, SectColourOf);
  ++m_nDrawn;
}
