/*
 * Fills the reinforcement forms: general bar data, the bar layers of walls, strips and pads in two
 * grids each, and the column's starter bars. The concrete classes mostly pass tables of ids to a
 * base whose hook finds the root and binds controls or grids by position in those tables. Without
 * a root the shared hooks leave the form unbound. A grid gets its list first, then its layout and
 * columns, then the format, and its rows and data at the end.
 */
#include "programs/footings/ui/geo_reinforcement_views.h"

#include <string>

#include "beam/concrete_ui/bar_grid.h"
#include "framework/records/record_list.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/spread_control.h"
#include "platform/core/resources.h"
#include "platform/ui/dialog.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/geo_sketches.h"

// The DYNAMIC classes are bases whose constructors take arguments; the DYNCREATE ones are the
// forms themselves.
TVX_IMPLEMENT_DYNAMIC(CGGenArmView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CGStotArmView, CGGenArmView)
TVX_IMPLEMENT_DYNCREATE(CGFundArmView, CGGenArmView)
TVX_IMPLEMENT_DYNCREATE(CGStriArmView, CGGenArmView)
TVX_IMPLEMENT_DYNAMIC(CLArmSGeoView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNAMIC(CLArmSGeoFundView, CLArmSGeoView)
TVX_IMPLEMENT_DYNCREATE(CLArmSGeoStotSalView, CLArmSGeoView)
TVX_IMPLEMENT_DYNCREATE(CLArmSGeoStotMurView, CLArmSGeoView)
TVX_IMPLEMENT_DYNCREATE(CLArmSGeoStriView, CLArmSGeoView)
TVX_IMPLEMENT_DYNCREATE(CLArmSGeoFundBreView, CLArmSGeoFundView)
TVX_IMPLEMENT_DYNCREATE(CLArmSGeoFundLenView, CLArmSGeoFundView)
TVX_IMPLEMENT_DYNCREATE(CSArmSGeoView, CHvnAlfaFormView)

namespace {

// Help texts of the forms.
enum : UINT {
  IDS_GEO_HELP_GEN_ARM = 3354,
  IDS_GEO_HELP_BARS = 3355,
  IDS_GEO_HELP_COLUMN_BARS = 3356,
  IDS_GEO_HELP_PAD_BARS = 3357
};
// Two-line headings of the bar grids.
enum : UINT {
  IDS_GEO_HEAD_DIAMETER = 22700,
  IDS_GEO_HEAD_SPACING = 22701,
  IDS_GEO_HEAD_COVER = 22702,
  IDS_GEO_HEAD_MM = 22703,
  IDS_GEO_HEAD_F1 = 22704,
  IDS_GEO_HEAD_F2 = 22705,
  IDS_GEO_HEAD_X1 = 1342,
  IDS_GEO_HEAD_Y1 = 1343,
  IDS_GEO_HEAD_X2 = 1346,
  IDS_GEO_HEAD_Y2 = 1347,
  IDS_GEO_HEAD_X3 = 1350,
  IDS_GEO_HEAD_Y3 = 1351,
  IDS_GEO_HEAD_Z1 = 1354,
  IDS_GEO_HEAD_Z2 = 1358,
  IDS_GEO_HEAD_Z3 = 1359,
};
// The column bars' prompts and their headings: symbol over unit.
enum : UINT {
  IDS_GEO_COLUMN_DIAMETER = 1324,
  IDS_GEO_COLUMN_DIAMETER_SYMBOL = 1326,
  IDS_GEO_COLUMN_DIAMETER_UNIT = 1327,
  IDS_GEO_COLUMN_COUNT = 1332,
  IDS_GEO_COLUMN_COUNT_SYMBOL = 1334,
  IDS_GEO_COLUMN_COUNT_UNIT = 1335,
  IDS_GEO_COLUMN_COVER = 1336,
  IDS_GEO_COLUMN_COVER_SYMBOL = 1338,
  IDS_GEO_COLUMN_COVER_UNIT = 1339,
};
// The shear reinforcement kinds of the foundation's type boxes.
enum : UINT { IDS_GEO_SHEAR_LINKS = 22706, IDS_GEO_SHEAR_BENT_BARS = 22707 };

// What every bar grid shares: the font, the widths (8.17 characters, the row
// numbers 4.09) and the bar diameters as the first column's drop-down list
// (the cell keeps showing and storing its float).
void FormatBarColumns(CSpreadControl* grid) {
  grid->SetSheetFont(nullptr, 8, 0, false, false, false, false);
  grid->SetRowHeight(0, 21);
  // Column -1 means all columns, so the narrower row-number column has to be set after it.
  grid->SetColumnWidth(-1, 8.17f);
  grid->SetColumnWidth(0, 4.09f);
  // The diameters are registered for column 1 before it becomes a list column and takes them over.
  ConcreteAddBarDiameterChoices(*grid, 1);
  grid->SetColumnCellType(SPR_TYPE_LIST, 1, false);
  grid->ApplyColumnChoices(1);
}

}  // namespace

// ---------------------------------------------------------------- general reinforcement

CGGenArmView::CGGenArmView(UINT templateId, CGeoGenArmInfo* info, std::vector<int> controls, std::vector<int> diameters)
    : CHvnAlfaFormView(templateId), m_pInfo(info), m_controls(std::move(controls)), m_diameters(std::move(diameters)) {
  m_nHelpTextId = IDS_GEO_HELP_GEN_ARM;
}

// Emptied first, so filling again does not double the list. The entries are the bare numbers as
// text, without a unit; a control that is missing or of another class is skipped.
void CGGenArmView::FillDiameterChoices(int controlId) {
  auto* box = dynamic_cast<CControlWnd*>(GetDlgItem(controlId));
  if (!box) return;
  box->SendMessage(CB_RESETCONTENT);
  for (int diameter : CONCRETE_BAR_DIAMETERS) box->AddString(std::to_string(diameter));
}

void CGGenArmView::OnInitialUpdateHook() {
  CTvxRarovaKjor* root = GeoRootOf(GetDocument());
  if (!root) return;
  GeoInstallSketch(*this, GEO_SKETCH_STAR);
  m_pInfo->AttachSource(root);
  for (int id : m_diameters) FillDiameterChoices(id);
  // The position in m_controls is the view column, so the lists given by the derived constructors
  // must follow the layout's order.
  for (size_t view = 0; view < m_controls.size(); ++view)
    m_formData.BindControl(m_controls[view], m_pInfo, static_cast<int>(view));
  m_formData.RefreshControls();
}

// The first list gives the control of each view column: 3776 is column 0, 3000 column 1, 3016
// column 2. The second names those among them that offer the bar diameters, so an id in it should
// stand in the first as well.
CGStotArmView::CGStotArmView()
    : CGGenArmView(206, &m_info, {3776, 3000, 3016, 3004, 3020, 3008, 3024, 3012, 3028}, {3000, 3004, 3008, 3012}) {}

// Seventeen controls for view columns 0 to 16. The last two, 3108 and 3104, are the shear
// reinforcement kinds, which is why they are missing from the diameter list.
CGFundArmView::CGFundArmView()
    : CGGenArmView(
          207, &m_info,
          {3776, 3048, 3076, 3052, 3080, 3040, 3068, 3044, 3072, 3060, 3056, 3064, 3084, 3100, 3096, 3108, 3104},
          {3040, 3044, 3048, 3052, 3060, 3056, 3064}) {}

void CGFundArmView::OnInitialUpdateHook() {
  // The kinds are stored as 0 (links) and 1 (bent bars) and shown by name:
  // the bound box writes the chosen value, not its text.
  for (int id : {3108, 3104})
    if (auto* box = m_formData.FindChoice(id)) {
      box->AddChoiceString(0, IDS_GEO_SHEAR_LINKS);
      box->AddChoiceString(1, IDS_GEO_SHEAR_BENT_BARS);
      box->SetIndexMode(true);
      box->FillChoices();
    }
  CGGenArmView::OnInitialUpdateHook();
}

// The same five ids that begin the pad's list, on the strip's own template.
CGStriArmView::CGStriArmView() : CGGenArmView(208, &m_info, {3776, 3048, 3076, 3052, 3080}, {3048, 3052}) {}

// ---------------------------------------------------------------- bar layers

CLArmSGeoView::CLArmSGeoView(const Setup& setup, CLArmSGeoInfo* first, CLArmSGeoInfo* second)
    : CHvnAlfaFormView(setup.templateId), m_setup(setup), m_pInfos{first, second} {
  m_nHelpTextId = setup.foundation ? IDS_GEO_HELP_PAD_BARS : IDS_GEO_HELP_BARS;
}

// Index 0 or 1 selects one of the form's two grids. Null when the control is absent or no spread
// grid; the hook then skips that grid and goes on with the other.
CSpreadControl* CLArmSGeoView::GetGrid(int index) {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(m_setup.grids[index]));
}

void CLArmSGeoView::OnInitialUpdateHook() {
  // The grids stretch with the pane.
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  CTvxRarovaKjor* root = GeoRootOf(GetDocument());
  if (!root) return;
  GeoInstallSketch(*this, GEO_SKETCH_STAR);
  // Grid column, prompt, view column.
  struct Column {
    int grid, prompt, view;
  };
  // The view numbers do not run in grid order: grid column 2 shows view 3 and grid column 3 shows
  // view 2.
  std::vector<Column> columns = {{1, 1324, 0}, {2, 1328, 3}, {3, 1336, 2}, {4, 1340, 4}, {5, 1344, 5}, {6, 1348, 6}};
  if (m_setup.foundation) {
    // The pad has two more positions, views 10 and 11, so the last two columns move from 7 and 8
    // to 9 and 10. FormatGrid repeats this split for the headings and has to change with it.
    columns.insert(columns.end(), {{7, 1352, 10}, {8, 1356, 11}, {9, 1368, 7}, {10, 1372, 8}});
  } else {
    columns.insert(columns.end(), {{7, 1368, 7}, {8, 1372, 8}});
  }
  for (int i = 0; i < 2; ++i) {
    // Each grid shows its own list through its own layout, bound before the grid is attached to
    // it.
    m_pInfos[i]->BindList(root, m_setup.lists[i]);
    CSpreadControl* grid = GetGrid(i);
    if (!grid) continue;
    // Eight columns, or ten for a pad.
    grid->SetLong(SPR_MAX_COLS, static_cast<long>(columns.size()));
    grid->AttachInfo(m_pInfos[i]);
    for (const Column& c : columns) grid->SetColumn(c.grid, c.prompt, c.view);
    FormatGrid(grid);
    // The number of rows follows the list before the cells are filled from it.
    grid->SyncRowCount();
    grid->RefreshData();
  }
}

// Writes the headings into row 0, entry i into column i + 1. Their order has to match the columns
// set up in the hook, since nothing else links a heading to its column.
void CLArmSGeoView::FormatGrid(CSpreadControl* grid) {
  FormatBarColumns(grid);
  // Symbol over unit.
  std::vector<std::pair<UINT, UINT>> headings = {
      {IDS_GEO_HEAD_DIAMETER, IDS_GEO_HEAD_MM}, {IDS_GEO_HEAD_SPACING, IDS_GEO_HEAD_MM},
      {IDS_GEO_HEAD_COVER, IDS_GEO_HEAD_MM},    {m_setup.headings[0], IDS_GEO_HEAD_MM},
      {m_setup.headings[1], IDS_GEO_HEAD_MM},   {m_setup.headings[2], IDS_GEO_HEAD_MM}};
  if (m_setup.foundation)
    headings.insert(headings.end(), {{m_setup.headings[3], IDS_GEO_HEAD_MM}, {m_setup.headings[4], IDS_GEO_HEAD_MM}});
  for (size_t i = 0; i < headings.size(); ++i)
    grid->SetCellText2Ids(headings[i].first, headings[i].second, static_cast<int>(i) + 1, 0);
  // The last two headings follow the others: six give columns 7 and 8, a pad's eight give 9 and
  // 10, the places the hook gave to views 7 and 8.
  const int f1 = static_cast<int>(headings.size()) + 1;
  grid->SetCellTextId(IDS_GEO_HEAD_F1, f1, 0);
  grid->SetCellTextId(IDS_GEO_HEAD_F2, f1 + 1, 0);
}

// The two trailing zeros fill the heading places that are read just for a foundation, which is
// false here.
CLArmSGeoStotSalView::CLArmSGeoStotSalView()
    : CLArmSGeoView({238, {1047, 1048}, {2004, 2006}, false, {IDS_GEO_HEAD_X1, IDS_GEO_HEAD_X2, IDS_GEO_HEAD_X3, 0, 0}},
                    &m_infos[0], &m_infos[1]) {}

CLArmSGeoStotMurView::CLArmSGeoStotMurView()
    : CLArmSGeoView({209, {1049, 1050}, {2008, 2010}, false, {IDS_GEO_HEAD_Y1, IDS_GEO_HEAD_Y2, IDS_GEO_HEAD_Y3, 0, 0}},
                    &m_infos[0], &m_infos[1]) {}

CLArmSGeoStriView::CLArmSGeoStriView()
    : CLArmSGeoView({213, {1041, 1042}, {2004, 2006}, false, {IDS_GEO_HEAD_X1, IDS_GEO_HEAD_X2, IDS_GEO_HEAD_X3, 0, 0}},
                    &m_infos[0], &m_infos[1]) {}

// With foundation set, all five headings are used: three X positions, then two Z positions.
CLArmSGeoFundBreView::CLArmSGeoFundBreView()
    : CLArmSGeoFundView({211,
                         {1041, 1042},
                         {2173, 2175},
                         true,
                         {IDS_GEO_HEAD_X1, IDS_GEO_HEAD_X2, IDS_GEO_HEAD_X3, IDS_GEO_HEAD_Z1, IDS_GEO_HEAD_Z2}},
                        &m_infos[0], &m_infos[1]) {}

// The counterpart of the view above with the axes exchanged: three Z positions, then two X. Both
// share the ten-column arrangement.
CLArmSGeoFundLenView::CLArmSGeoFundLenView()
    : CLArmSGeoFundView({237,
                         {1043, 1044},
                         {2170, 2171},
                         true,
                         {IDS_GEO_HEAD_Z1, IDS_GEO_HEAD_Z2, IDS_GEO_HEAD_Z3, IDS_GEO_HEAD_X1, IDS_GEO_HEAD_X2}},
                        &m_infos[0], &m_infos[1]) {}

// ---------------------------------------------------------------- column starter bars

CSArmSGeoView::CSArmSGeoView() : CHvnAlfaFormView(215) { m_nHelpTextId = IDS_GEO_HELP_COLUMN_BARS; }

// Index 0 is the sides' grid, any other index the faces' grid.
CSpreadControl* CSArmSGeoView::GetGrid(int index) {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(index == 0 ? gridSides : gridFaces));
}

void CSArmSGeoView::OnInitialUpdateHook() {
  CTvxRarovaKjor* root = GeoRootOf(GetDocument());
  if (!root) return;
  GeoInstallSketch(*this, GEO_SKETCH_STAR);
  // The order must agree with GetGrid: left and right bars go to the sides' grid, upper and lower
  // bars to the faces' grid.
  const int kinds[2] = {CSArmSGeoInfo::kindLeftRight, CSArmSGeoInfo::kindUpperLower};
  for (int i = 0; i < 2; ++i) {
    m_infos[i].BindList(root, kinds[i]);
    CSpreadControl* grid = GetGrid(i);
    if (!grid) continue;
    // Diameter, count and cover, in that order; the headings below use the same column numbers.
    grid->SetLong(SPR_MAX_COLS, 3);
    grid->AttachInfo(&m_infos[i]);
    grid->SetColumn(1, IDS_GEO_COLUMN_DIAMETER, CSArmSGeoRec::colDiameter);
    grid->SetColumn(2, IDS_GEO_COLUMN_COUNT, CSArmSGeoRec::colCount);
    grid->SetColumn(3, IDS_GEO_COLUMN_COVER, CSArmSGeoRec::colCover);
    FormatBarColumns(grid);
    grid->SetCellText2Ids(IDS_GEO_COLUMN_DIAMETER_SYMBOL, IDS_GEO_COLUMN_DIAMETER_UNIT, 1, 0);
    grid->SetCellText2Ids(IDS_GEO_COLUMN_COUNT_SYMBOL, IDS_GEO_COLUMN_COUNT_UNIT, 2, 0);
    grid->SetCellText2Ids(IDS_GEO_COLUMN_COVER_SYMBOL, IDS_GEO_COLUMN_COVER_UNIT, 3, 0);
    grid->SyncRowCount();
    grid->RefreshData();
  }
  auto* pad = DynamicDowncast<CGFundProblem>(root->GetProblem());
  // A problem that is not a pad passes -1, which matches no shape and hides all the controls that
  // depend on it.
  ShowForColumnShape(pad ? pad->m_columnKind : -1);
}

// The sides' grid is not in the table, so it stays as it is for each shape. A rectangle shows both
// labels and the faces' grid; a circle hides those three and shows its own label, leaving one grid
// for its bars.
void CSArmSGeoView::ShowForColumnShape(int shape) {
  const bool rectangle = shape == CGFundProblem::COLUMN_RECTANGULAR, circle = shape == CGFundProblem::COLUMN_CIRCULAR;
  for (auto [id, shown] : {std::pair{int{labelSides}, rectangle},
                           {int{labelFaces}, rectangle},
                           {int{gridFaces}, rectangle},
                           {int{labelCircle}, circle}})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}
