/*
 * Builds read-only result tables from descriptors and column lists. A concrete form supplies its
 * template, its help text and, through Grids(), the control, descriptor and columns of its tables.
 * The base class does the rest: OnInitialUpdateHook lays out the headings once, then Attach binds
 * the descriptors to the document's root record and fills the grids. AttachChangeView repeats only
 * the binding. Grids() builds a new list on every call, but its pointers lead to descriptors that
 * are members of the form, so the binding lasts.
 */
#include "programs/footings/ui/result_views.h"

#include <string>

#include "framework/records/change_view.h"
#include "framework/records/program_document.h"
#include "framework/shell/spread_control.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/geo_sketches.h"

TVX_IMPLEMENT_DYNAMIC(CGeoResultFormView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CGeoKapBDResultView, CGeoResultFormView)
TVX_IMPLEMENT_DYNCREATE(CGeoRisBDResultView, CGeoResultFormView)
TVX_IMPLEMENT_DYNCREATE(CGeoKapSResultView, CGeoResultFormView)
TVX_IMPLEMENT_DYNCREATE(CGMinArmFundamView, CGeoResultFormView)
TVX_IMPLEMENT_DYNCREATE(CGMinArmStotteView, CGMinArmFundamView)

namespace {
// The first column: the part of the wall, the direction of the others.
constexpr UINT IDS_PART_PROMPT = 1784, IDS_DIRECTION_PROMPT = 1792;
constexpr UINT IDS_HELP_MINIMUM = 3358, IDS_HELP_CAPACITY = 3364, IDS_HELP_COLUMN = 3365, IDS_HELP_CRACK = 3380;
// Prompts of the result columns without texts of their own elsewhere.
constexpr UINT IDS_RESULT_PROMPT_FIRST = 24601;
}  // namespace

// Grids() and SketchKind() are virtual and cannot reach the derived form from here, so the layout
// waits for OnInitialUpdateHook.
CGeoResultFormView::CGeoResultFormView(UINT templateId, UINT helpTextId) : CHvnAlfaFormView(templateId) {
  m_nHelpTextId = helpTextId;
}

// Null when the form has no such control or it is of another class; callers skip the grid then.
CSpreadControl* CGeoResultFormView::GetGrid(int id) {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(id));
}

// Without a document, or with a root of another class, the answer is false and the first heading
// becomes "Retning".
bool CGeoResultFormView::IsWall() const {
  CHvnDocument* doc = GetDocument();
  auto* root = doc ? dynamic_cast<CTvxRarovaKjor*>(doc->GetRootRecord()) : nullptr;
  return root && root->GetModelType() == GEO_MODEL_WALL;
}

void CGeoResultFormView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  // A negative kind means no sketch, so it must be tested before the cast to the enum.
  if (SketchKind() >= 0) GeoInstallSketch(*this, static_cast<GeoSketchKind>(SketchKind()));
  for (const Grid& g : Grids()) {
    CSpreadControl* grid = GetGrid(g.controlId);
    if (!grid) continue;
    for (size_t i = 0; i < g.columns.size(); ++i) {
      // Position in the list decides the grid column, counted from 1, while viewColumn picks the
      // value. In the moment table view column 6 is the sixth entry and stands in grid column 6,
      // but view column 5 is the seventh and stands in grid column 7.
      const int column = static_cast<int>(i) + 1;
      grid->SetColumn(column, static_cast<int>(g.columns[i].prompt), g.columns[i].viewColumn);
      grid->SetCellTextAt(g.columns[i].heading, column, 0);
    }
    grid->SetSheetFont(nullptr, 8, 0, false, false, false, false);
    // Two heading lines: symbol and unit.
    grid->SetRowHeight(0, 21);
    // The common width goes first; after the loop below it would undo the wider columns.
    grid->SetColumnWidth(-1, 8.17f);
    // Headings longer than the standard width.
    for (size_t i = 0; i < g.columns.size(); ++i)
      if (std::string(g.columns[i].heading).find(",Lim") != std::string::npos)
        grid->SetColumnWidth(static_cast<int>(i) + 1, 10.0f);
  }
  Attach();
}

// Runs both at the first update and on every later change of view, so it must stand repetition.
// Each descriptor gets its source even when its grid is missing.
void CGeoResultFormView::Attach() {
  CHvnDocument* doc = GetDocument();
  CTvxDataSource* root = doc ? doc->GetRootRecord() : nullptr;
  for (const Grid& g : Grids()) {
    // The source comes before the grid work, so that the values shown and the row count are taken
    // from the current root.
    g.info->AttachSource(root);
    if (CSpreadControl* grid = GetGrid(g.controlId)) {
      grid->AttachInfo(g.info);
      grid->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
      grid->SyncRowCount();
      // Results only; attaching the rows sets the grid's options anew.
      grid->SetReadOnly(true);
      grid->RefreshData();
    }
  }
}

// The view's source is only tested for presence; the tables bind to the document's root, not to
// that source. Columns and headings stay as first laid out.
bool CGeoResultFormView::AttachChangeView(CTvxChangeView* view) {
  if (!view || !view->GetSource()) return false;
  Attach();
  m_formData.RefreshControls();
  return true;
}

// ---- capacity

CGeoKapBDResultView::CGeoKapBDResultView() : CGeoResultFormView(IDD_FOOTINGS_CAPACITY_VIEW, IDS_HELP_CAPACITY) {}

// Both tables use the same descriptor class and repeat view columns 0 and 1. The moment table then
// takes 2 to 11 and the shear table 12 to 19, each through its own member.
std::vector<CGeoResultFormView::Grid> CGeoKapBDResultView::Grids() {
  const GeoResultColumn first =
      IsWall() ? GeoResultColumn{0, IDS_PART_PROMPT, "Del"} : GeoResultColumn{0, IDS_DIRECTION_PROMPT, "Retning"};
  // Prompts run in step with the view columns, starting at 1: view column 12 gives 24601 + 12 - 1
  // = 24612.
  auto prompt = [](int viewColumn) { return static_cast<UINT>(IDS_RESULT_PROMPT_FIRST + viewColumn - 1); };
  return {{IDC_FOOTINGS_CAPACITY_MOMENT,
           &m_moment,
           {first,
            {1, prompt(1), "Snitt\nmm"},
            {2, prompt(2), "M+\nkNm/m"},
            {3, prompt(3), "Md.u\nkNm/m"},
            {4, prompt(4), "Uu"},
            {6, prompt(6), "Eps.cu\npromille"},
            {5, prompt(5), "Eps.su\npromille"},
            {7, prompt(7), "M-\nkNm/m"},
            {8, prompt(8), "Md.o\nkNm/m"},
            {9, prompt(9), "Uo"},
            {11, prompt(11), "Eps.co\npromille"},
            {10, prompt(10), "Eps.so\npromille"}}},
          {IDC_FOOTINGS_CAPACITY_SHEAR,
           &m_shear,
           {first,
            {1, prompt(1), "Snitt\nmm"},
            {12, prompt(12), "T\nkN/m"},
            {13, prompt(13), "Tred\nkN/m"},
            {14, prompt(14), "Ab\nmm2/m"},
            {15, prompt(15), "Tred/Vd"},
            {16, prompt(16), "T/Vdt"},
            {17, prompt(17), "Vc\nkN/m"},
            {18, prompt(18), "Vs\nkN/m"},
            {19, prompt(19), "Vdt\nkN/m"}}}};
}

// ---- crack

CGeoRisBDResultView::CGeoRisBDResultView() : CGeoResultFormView(IDD_FOOTINGS_CRACK_VIEW, IDS_HELP_CRACK) {}

// View column 10 is left out, so from there on the grid column equals the view column: 11 stands
// in grid column 11. The two ",Lim" headings get the wider columns in OnInitialUpdateHook.
std::vector<CGeoResultFormView::Grid> CGeoRisBDResultView::Grids() {
  const GeoResultColumn first =
      IsWall() ? GeoResultColumn{0, IDS_PART_PROMPT, "Del"} : GeoResultColumn{0, IDS_DIRECTION_PROMPT, "Retning"};
  return {{IDC_FOOTINGS_CRACK_GRID,
           &m_info,
           {first,
            {1, IDS_RESULT_PROMPT_FIRST, "Snitt\nmm"},
            {2, 3224, "MEdG\nkNm"},
            {3, 3228, "MEdQ\nkNm"},
            {4, 3504, "srk\nmm"},
            {5, 3508, "wk\nmm"},
            {6, 3512, "wk/wtil"},
            {7, 3232, "Eps.c\npromille"},
            {8, 3236, "Eps.s\npromille"},
            {9, 3516, "Eps.cc\npromille"},
            {11, 3520, "SigmaS\nMPa"},
            {12, 3524, "SigmaS,Lim\nMPa"},
            {13, 3528, "SigmaC\nMPa"},
            {14, 3532, "SigmaC,Lim\nMPa"},
            {15, 3536, "As,min\nmm"}}}};
}

// ---- column

CGeoKapSResultView::CGeoKapSResultView() : CGeoResultFormView(IDD_FOOTINGS_COLUMN_VIEW, IDS_HELP_COLUMN) {}

std::vector<CGeoResultFormView::Grid> CGeoKapSResultView::Grids() {
  // The offset of 20 starts these prompts at 24621, clear of the capacity prompts, which end at
  // 24619. Here the view column is added directly, so view column 4 has 24625.
  constexpr UINT kFirst = IDS_RESULT_PROMPT_FIRST + 20;
  return {{IDC_FOOTINGS_COLUMN_GRID,
           &m_info,
           {{0, kFirst, "Retning"},
            {2, kFirst + 2, "MEdG\nkNm"},
            {4, kFirst + 4, "MEdQ\nkNm"},
            {3, kFirst + 3, "NEdG\nkN"},
            {5, kFirst + 5, "NEdQ)\nkN"},
            {6, kFirst + 6, "Me\nkNm"},
            {7, kFirst + 7, "Mt\nkNm"},
            {8, kFirst + 8, "Us"}}}};
}

// ---- minimum

CGMinArmFundamView::CGMinArmFundamView() : CGMinArmFundamView(IDD_FOOTINGS_MINIMUM_VIEW) {}
// Lets the wall's form bring its own template while sharing the help text, the sketch and m_info.
CGMinArmFundamView::CGMinArmFundamView(UINT templateId) : CGeoResultFormView(templateId, IDS_HELP_MINIMUM) {}

namespace {
// The columns common to both minimum tables. They start at view column 2, since 0 and 1 are for
// the caller to place in front. Prompts go up by 4 per view column, from 3780 at 2 to 3808 at 9.
std::vector<GeoResultColumn> MinimumValueColumns() {
  return {{2, 3780, "As\nmm2"}, {3, 3784, "As,max\nmm2"}, {4, 3788, "ccs\nmm"},      {5, 3792, "cca\nmm"},
          {6, 3796, "cct\nmm"}, {7, 3800, "ccta\nmm"},    {8, 3804, "Asw,min\nmm2"}, {9, 3808, "Aswb,min\nmm2"}};
}
}  // namespace

// View column 1, the section distance, is not shown here; only the wall's table has it.
std::vector<CGeoResultFormView::Grid> CGMinArmFundamView::Grids() {
  std::vector<GeoResultColumn> columns{{0, 1412, "Retning"}};
  for (const GeoResultColumn& c : MinimumValueColumns()) columns.push_back(c);
  return {{IDC_FOOTINGS_MINIMUM_GRID, &m_info, columns}};
}

CGMinArmStotteView::CGMinArmStotteView() : CGMinArmFundamView(IDD_WALL_MINIMUM_VIEW) {}

std::vector<CGeoResultFormView::Grid> CGMinArmStotteView::Grids() {
  std::vector<GeoResultColumn> columns{{0, 1404, "Del"}, {1, 1420, "Snitt\nmm"}};
  for (const GeoResultColumn& c : MinimumValueColumns()) columns.push_back(c);
  return {{IDC_WALL_MINIMUM_GRID, &m_info, columns}};
}
