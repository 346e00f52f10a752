/*
 * Sets up the bar forms from tables: each concrete form hands its template, grids, stirrup flag
 * and layout model to one shared base that does the work. OnInitialUpdate chooses the sketch from
 * the document's model type, and OnInitialUpdateHook puts an info object between each grid control
 * and its bar list under the root record. The view owns the info objects and the controls get
 * plain pointers to them. Without a root record nothing is bound.
 */
#include "programs/sectlab/ui/sect_bar_views.h"

#include <string>

#include "beam/concrete_ui/bar_grid.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/sketch_info.h"
#include "framework/shell/spread_control.h"
#include "programs/sectlab/model/root_record.h"

TVX_IMPLEMENT_DYNAMIC(CBArmB1View, CHvnAlfaFormView)

namespace {

constexpr UINT IDS_BARS_HELP = 1652;
// Prompts of the grid columns; the symbol and unit strings follow each by 2 and 3.
constexpr UINT kPromptBundle = 1212, kPromptDiameter = 1216, kPromptSpacing = 1220, kPromptCount = 1224,
               kPromptCover = 1228;
constexpr int kStirrupDiameters[] = {6, 8, 10, 12, 14, 16, 20, 25, 32};

// Each row pairs a grid control with the list it shows, in the order of the view's two info slots;
// a third row would be ignored. Control ids belong to the template: 2002 shows list 255 on the
// slab form but 254 on the beam form.
constexpr SectBarGrid kSlab[] = {{2001, 254}, {2002, 255}};
constexpr SectBarGrid kBeam[] = {{2002, 254}, {2003, 255}};
constexpr SectBarGrid kRectColumn[] = {{2056, 254}, {2057, 255}};
constexpr SectBarGrid kCircleColumn[] = {{2058, 256}};
constexpr SectBarGrid kFlange[] = {{2069, 260}};
constexpr SectBarGrid kDoubleWall[] = {{2001, 254}, {2002, 255}};
constexpr SectBarGrid kSingleWall[] = {{2001, 254}};

constexpr SectSketchByModel kSlabSketch[] = {{0, "CKolmiTegneInfoDekArmer"}};
constexpr SectSketchByModel kBeamSketch[] = {{SECT_MODEL_RECT_BEAM, "CKolmiTegneInfoRBArmer"},
                                             {SECT_MODEL_TEE_BEAM, "CKolmiTegneInfoTBArmer"},
                                             {SECT_MODEL_POLYGON_BEAM, "CKolmiTegneInfoVBArmer"}};
constexpr SectSketchByModel kRectColumnSketch[] = {{0, "CKolmiTegneInfoRSArmer"}};
constexpr SectSketchByModel kCircleColumnSketch[] = {{0, "CKolmiTegneInfoSSArmer"}};
constexpr SectSketchByModel kFlangeSketch[] = {{0, "CKolmiTegneInfoTBArmer"}};
constexpr SectSketchByModel kDoubleWallSketch[] = {{0, "CKolmiTegneInfoDVeggArmer"}};

}  // namespace

// The view keeps a span, not a copy, so the grid table must outlive it, as the constexpr arrays
// above do. Derived constructors fill m_sketches only in their bodies, so a plain CTegneInfo
// stands in until OnInitialUpdate.
CBArmB1View::CBArmB1View(UINT templateId, std::span<const SectBarGrid> grids, bool stirrups, int layoutModel)
    : CHvnAlfaFormView(templateId), m_grids(grids), m_bStirrups(stirrups), m_nLayoutModel(layoutModel) {
  m_nHelpTextId = IDS_BARS_HELP;
  SetHelpId(TVX_HID_BASE_FORM + templateId);
  m_pHelpObject = std::make_unique<CTegneInfo>();
}

CBArmB1View::~CBArmB1View() = default;

void CBArmB1View::OnInitialUpdate() {
  CKolmiru1TvxRec* root = GetRoot();
  m_pHelpObject = SectMakeSketch(m_sketches, root ? root->GetModelType() : 0);
  CHvnAlfaFormView::OnInitialUpdate();
}

CKolmiru1TvxRec* CBArmB1View::GetRoot() const {
  CHvnDocument* doc = GetDocument();
  return doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

// Null for an index other than 0 or 1, and also for a slot whose grid was not set up.
CTvxSpreadInfo* CBArmB1View::GetBarInfo(int index) const {
  return index >= 0 && index < 2 ? m_infos[index].get() : nullptr;
}

void CBArmB1View::FillStirrupDiameterCombo(int id) {
  auto* box = m_formData.FindChoice(id);
  if (!box) return;
  for (int d : kStirrupDiameters) box->AddChoice(d, std::to_string(d));
  box->FillChoices();
}

void CBArmB1View::SetupBarGrid(CSpreadControl& grid, bool spacing) {
  grid.SetSheetFont(nullptr, 8, 0, false, false, false, false);
  grid.SetRowHeight(0, 21);
  grid.SetColumnWidth(-1, 6.13f);
  grid.SetColumnWidth(0, 7);
  grid.SetCellTextAt("Arm.grp.", 0, 0);
  const UINT second = spacing ? kPromptSpacing : kPromptCount;
  // Same order as the columns 1 to 4 assigned in OnInitialUpdateHook; change both together. The
  // diameter's prompt 1216, for example, puts strings 1218 and 1219 at the head of column 1.
  const UINT headings[] = {kPromptDiameter, second, kPromptBundle, kPromptCover};
  for (int c = 0; c < 4; ++c) grid.SetCellText2Ids(headings[c] + 2, headings[c] + 3, c + 1, 0);
  ConcreteAddBarDiameterChoices(grid, 1);
  grid.ApplyColumnChoices(1);
}

void CBArmB1View::OnInitialUpdateHook() {
  CKolmiru1TvxRec* root = GetRoot();
  if (!root) return;
  for (size_t i = 0; i < m_grids.size() && i < 2; ++i) {
    auto* grid = dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(m_grids[i].control));
    // A control missing from the template leaves its slot null, and the other grid is still set
    // up.
    if (!grid) continue;
    m_infos[i] = std::make_unique<CBTArmSB1Info>();
    m_infos[i]->AttachBarList(m_grids[i].listId, m_nLayoutModel, root);
    grid->AttachInfo(m_infos[i].get());
    // This one answer decides the prompt, the view column and, through SetupBarGrid, the heading
    // of column 2, so the three agree.
    const bool spacing = CBTArmSB1Info::ShowsSpacing(m_grids[i].listId, m_nLayoutModel);
    grid->SetColumn(1, static_cast<int>(kPromptDiameter), CBTArmSB1Info::vcDiameter);
    grid->SetColumn(2, static_cast<int>(spacing ? kPromptSpacing : kPromptCount),
                    spacing ? CBTArmSB1Info::vcSpacing : CBTArmSB1Info::vcCount);
    grid->SetColumn(3, static_cast<int>(kPromptBundle), CBTArmSB1Info::vcBundle);
    grid->SetColumn(4, static_cast<int>(kPromptCover), CBTArmSB1Info::vcCover);
    SetupBarGrid(*grid, spacing);
  }
  // Column 0 is the diameter, so only its control 1232 gets the list of sizes.
  if (m_bStirrups) {
    m_stirrupInfo.AttachSource(root);
    m_formData.BindControl(1232, &m_stirrupInfo, 0);
    m_formData.BindControl(1236, &m_stirrupInfo, 1);
    m_formData.BindControl(1240, &m_stirrupInfo, 2);
    FillStirrupDiameterCombo(1232);
  }
}

// The model argument is the layout model that helps choose between spacing and count, not the
// document's model type, which selects the sketch.
#define SECT_BAR_VIEW_IMPL(Name, templateId, grids, stirrups, model, sketches) \
  TVX_IMPLEMENT_DYNCREATE(Name, CBArmB1View)                                   \
  Name::Name() : CBArmB1View(templateId, grids, stirrups, model) { m_sketches = sketches; }
SECT_BAR_VIEW_IMPL(CBTArmDekkOB1View, 109, kSlab, false, 3, kSlabSketch)
SECT_BAR_VIEW_IMPL(CBTArmBjeOB1View, 112, kBeam, true, 5, kBeamSketch)
SECT_BAR_VIEW_IMPL(CBTArmRSoyOB1View, 180, kRectColumn, true, 5, kRectColumnSketch)
SECT_BAR_VIEW_IMPL(CBTArmSSoyLB1View, 182, kCircleColumn, true, 10, kCircleColumnSketch)
SECT_BAR_VIEW_IMPL(CBTArmBjeFB1View, 194, kFlange, false, 6, kFlangeSketch)
SECT_BAR_VIEW_IMPL(CBTArmDobbVeggView, 199, kDoubleWall, false, 3, kDoubleWallSketch)
// The single wall has no sketch of its own.
SECT_BAR_VIEW_IMPL(CBTArmEnkVeggView, 201, kSingleWall, false, 3, {})
#undef SECT_BAR_VIEW_IMPL
