/*
 * Constant layout tables drive a few shared view classes that show a section document's results as
 * grids, single-case forms and minimum-reinforcement forms, beside panes that draw figures. A view
 * makes its descriptor, picks a help sketch from the document's model in OnInitialUpdate, and in
 * OnInitialUpdateHook attaches the descriptor to the root record before a grid or field is bound
 * to it. Picking another case re-attaches the same descriptor, so the bindings stay. The figure
 * panes keep no descriptor member; they link themselves to a record list and draw from the records
 * when painted. Layouts are held by reference and must outlive the views.
 */
#include "programs/sectlab/ui/sect_result_views.h"

#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/change_view.h"
#include "framework/records/program_document.h"
#include "framework/shell/control_source.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/sketch_info.h"
#include "framework/shell/spread_control.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/sectlab/ui/sect_views.h"
#include "programs/sectlab/model/capacity_lists.h"
#include "programs/sectlab/model/capacity_rows.h"
#include "programs/sectlab/model/crack_rows.h"
#include "programs/sectlab/model/minimum_results.h"
#include "programs/sectlab/model/nm_results.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"

// The classes declared DYNAMIC take constructor arguments, so they cannot be created by name; the
// concrete views made by the macros further down have default constructors and can.
TVX_IMPLEMENT_DYNAMIC(CSectResultListView, CObjectListView)
TVX_IMPLEMENT_DYNAMIC(CSectCaseView, CObjectItemView)
TVX_IMPLEMENT_DYNAMIC(CSectResultFormView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNAMIC(CSectCaseFigurePane, CTvxOutputView)
TVX_IMPLEMENT_DYNCREATE(CBNMGrafB1ResView, CTvxOutputView)
TVX_IMPLEMENT_DYNAMIC(CBMinArmB1View, CHvnAlfaFormView)

namespace {

constexpr UINT IDS_CASE_HEADING = 1313;  // "Tilf."
constexpr UINT IDS_MINIMUM_HELP = 1653;
// The message the application sends its windows when the colour table changed.
constexpr UINT kColoursChanged = 0x8015;
// The start and the end of a bulk update of the records (a calculation).
constexpr UINT kBeginBulkUpdate = 0x8022;
// A begin raises a count in the N-M pane and an end lowers it, so the two messages must come in
// pairs for the diagram to return. The case panes listen to the end only.
constexpr UINT kEndBulkUpdate = 0x8023;

// Null when the view has no document, so callers test the result before they attach or read
// anything.
CKolmiru1TvxRec* RootOfView(const CView& view) {
  CHvnDocument* doc = view.GetDocument();
  return doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

// The descriptors and how each attaches.
template <class Info>
std::unique_ptr<CTvxSpreadInfo> Make() {
  return std::make_unique<Info>();
}
// The cast is unchecked: a layout must name the same class in makeInfo and in attach, or the
// descriptor is used as a type it is not. Null rows stand for the document's own list; a single
// case passes itself as the rows.
template <class Info>
void AttachRows(CTvxSpreadInfo& info, CKolmiru1TvxRec* root, CTvxDataSource* rows) {
  static_cast<Info&>(info).Attach(root, false, rows);
}
// For descriptors that show one fixed set of rows of the document. The third argument is there
// only to fit SectInfoAttach and is ignored.
template <class Info>
void AttachRoot(CTvxSpreadInfo& info, CKolmiru1TvxRec* root, CTvxDataSource*) {
  static_cast<Info&>(info).Attach(root);
}

// ---- the grids of all cases

constexpr SectGridColumn kBeamCapacityColumns[] = {
    // "VEd.max" needs a little more than the 6.54 characters of its neighbours.
    {1364, 0, 7.76f}, {1368, 1, 7.76f}, {1360, 2, 7.76f},  {1320, 4},         {1324, 5, 7.36f}, {1328, 6},
    {2564, 7},        {1332, 8, 7.76f}, {1344, 12, 7.76f}, {1348, 13, 8.17f}, {1352, 14, 9}};
// View columns are the descriptor's, not the grid's: the eighth entry here shows view column 10.
// Renumbering the descriptor's columns means changing this table, the wall table and both field
// tables that read the same descriptor.
constexpr SectGridColumn kColumnCapacityColumns[] = {
    {1364, 0, 7.36f}, {1368, 1, 7.36f}, {1372, 2},  {1376, 3},         {2796, 4, 7.36f}, {1320, 5},
    {2564, 6},        {1388, 10, 9.4f}, {1344, 13}, {1348, 14, 8.17f}, {1352, 15, 9}};
// Walls use the column descriptor, so these five entries carry the same prompts and view columns
// as in the table above; the columns for the shear inputs and results are left out.
constexpr SectGridColumn kWallCapacityColumns[] = {
    {1364, 0, 7.36f}, {1368, 1, 7.36f}, {1372, 2}, {1376, 3}, {1388, 10, 9.4f}};
constexpr SectGridColumn kBeamCrackColumns[] = {{1460, 0, 6.95f}, {1464, 1, 6.95f}, {1476, 6}};
// The column case has four input columns against the beam's two, so the shared result sits at view
// column 8 here and at 6 for beams, under different prompts.
constexpr SectGridColumn kColumnCrackColumns[] = {{1492, 0, 7.36f}, {1496, 1, 7.36f}, {1500, 2}, {1504, 3}, {1516, 8}};

// The force sketches of the result views by the document's model.
constexpr SectSketchByModel kBeamForceSketches[] = {{SECT_MODEL_SLAB, "CKolmiTegneInfoDekKrefter"},
                                                    {SECT_MODEL_RECT_BEAM, "CKolmiTegneInfoRBKrefter"},
                                                    {SECT_MODEL_TEE_BEAM, "CKolmiTegneInfoTBKrefter"},
                                                    {SECT_MODEL_POLYGON_BEAM, "CKolmiTegneInfoVBKrefter"}};
// Walls have no entry here, since they have a table of their own. The N-M and stiffness tables use
// this one too.
constexpr SectSketchByModel kColumnForceSketches[] = {{SECT_MODEL_RECT_COLUMN, "CKolmiTegneInfoRSKrefter"},
                                                      {SECT_MODEL_CIRCLE_COLUMN, "CKolmiTegneInfoSSKrefter"}};
constexpr SectSketchByModel kWallForceSketches[] = {{SECT_MODEL_DOUBLE_WALL, "CKolmiTegneInfoVeggKrefter"},
                                                    {SECT_MODEL_SINGLE_WALL, "CKolmiTegneInfoVeggKrefter"}};
// One crack grid serves columns and walls alike, so all four models are listed, unlike the
// capacity grids, which are split between the two.
constexpr SectSketchByModel kColumnCrackSketches[] = {{SECT_MODEL_RECT_COLUMN, "CKolmiTegneInfoRSKrefter"},
                                                      {SECT_MODEL_CIRCLE_COLUMN, "CKolmiTegneInfoSSKrefter"},
                                                      {SECT_MODEL_DOUBLE_WALL, "CKolmiTegneInfoVeggKrefter"},
                                                      {SECT_MODEL_SINGLE_WALL, "CKolmiTegneInfoVeggKrefter"}};
// Slabs are left out here, though the other beam views list them.
constexpr SectSketchByModel kTorsionSketches[] = {{SECT_MODEL_RECT_BEAM, "CKolmiTegneInfoRBKrefter"},
                                                  {SECT_MODEL_TEE_BEAM, "CKolmiTegneInfoTBKrefter"},
                                                  {SECT_MODEL_POLYGON_BEAM, "CKolmiTegneInfoVBKrefter"}};
// One case's form: the same sketch for every beam, and for every column or wall.
constexpr SectSketchByModel kBeamCaseSketch[] = {{0, "CKolmiTegneInfoRBKrefter"}};
constexpr SectSketchByModel kColumnCaseSketch[] = {{0, "CKolmiTegneInfoRSKrefter"}};

const SectResultLayout kBeamCapacityList{.templateId = 117,
                                         .helpTextId = 1654,
                                         .gridId = 2004,
                                         .columns = kBeamCapacityColumns,
                                         .inputColumns = 7,
                                         .makeInfo = Make<CTKapBB1SnittInfo>,
                                         .attach = AttachRows<CTKapBB1SnittInfo>,
                                         .sketches = kBeamForceSketches};
// Seven input columns, as for beams, but at other view columns: prompt 1320 is view column 5 here
// and 4 in the beam grid.
const SectResultLayout kColumnCapacityList{.templateId = 118,
                                           .helpTextId = 1655,
                                           .gridId = 2005,
                                           .columns = kColumnCapacityColumns,
                                           .inputColumns = 7,
                                           .makeInfo = Make<CTKapSB1SnittInfo>,
                                           .attach = AttachRows<CTKapSB1SnittInfo>,
                                           .sketches = kColumnForceSketches};
// The requirements not met: what the rule asks and the value checked against.
constexpr SectGridColumn kRequirementColumns[] = {{1832, 2, 35.2f}, {1836, 3, 11.85f}};
// No inputColumns, so the whole grid is static text, and no sketches. The view columns start at 2;
// the descriptor's first two are not shown.
const SectResultLayout kRequirements{.templateId = 207,
                                     .helpTextId = 1821,
                                     .gridId = 2089,
                                     .columns = kRequirementColumns,
                                     .makeInfo = Make<CMinMangelB1Info>,
                                     .attach = AttachRoot<CMinMangelB1Info>};
// Same descriptor class and help text as the column grid, but with a template and grid id of its
// own, because only the first four columns are typed in.
const SectResultLayout kWallCapacityList{.templateId = 205,
                                         .helpTextId = 1655,
                                         .gridId = 2088,
                                         .columns = kWallCapacityColumns,
                                         .inputColumns = 4,
                                         .makeInfo = Make<CTKapSB1SnittInfo>,
                                         .attach = AttachRows<CTKapSB1SnittInfo>,
                                         .sketches = kWallForceSketches};
const SectResultLayout kBeamCrackList{.templateId = 120,
                                      .helpTextId = 1656,
                                      .gridId = 2007,
                                      .columns = kBeamCrackColumns,
                                      .inputColumns = 2,
                                      .makeInfo = Make<CTRisBDB1SnittInfo>,
                                      .attach = AttachRows<CTRisBDB1SnittInfo>,
                                      .sketches = kBeamForceSketches};
// Column 5 has prompt 1516, whose symbol would be 1516 + 2 = 1518, the same id as headingId. What
// naming the heading column changes here is therefore the unit: string 1519 is not shown under it.
const SectResultLayout kColumnCrackList{.templateId = 121,
                                        .helpTextId = 1657,
                                        .gridId = 2008,
                                        .columns = kColumnCrackColumns,
                                        .inputColumns = 4,
                                        .headingColumn = 5,
                                        .headingId = 1518,
                                        .makeInfo = Make<CTRisSB1SnittInfo>,
                                        .attach = AttachRows<CTRisSB1SnittInfo>,
                                        .sketches = kColumnCrackSketches};

// ---- the torsion, N-M and stiffness tables

constexpr SectGridColumn kTorsionColumns[] = {{1412, 0}, {1416, 1},        {1420, 2, 7.36f},  {1424, 3},
                                              {1428, 4}, {1432, 5},        {1436, 6},         {1440, 7},
                                              {1444, 8}, {1356, 9, 8.58f}, {1448, 10, 8.58f}, {1348, 11, 8.5f}};
constexpr SectGridColumn kNMColumns[] = {{1524, 0, 8.17f}, {1528, 1, 8.17f}, {1532, 2, 8.17f},
                                         {1536, 3, 8.17f}, {1540, 4, 8.17f}, {1544, 5, 8.17f}};
constexpr SectGridColumn kStiffnessColumns[] = {{1564, 0, 8.17f}, {1568, 1, 8.17f}, {1572, 2, 8.17f},
                                                {1576, 3, 8.17f}, {1580, 4, 8.17f}, {1584, 5, 8.17f}};

// The one typed column is the first, the torsion moment; columns 2 to 12 are static.
const SectResultLayout kTorsion{.templateId = 119,
                                .helpTextId = 1660,
                                .gridId = 2006,
                                .columns = kTorsionColumns,
                                .inputColumns = 1,
                                .makeInfo = Make<CTTorBDB1SnittInfo>,
                                .attach = AttachRoot<CTTorBDB1SnittInfo>,
                                .sketches = kTorsionSketches};
// inputColumns stays 0, so all six columns are static text.
const SectResultLayout kNM{.templateId = 122,
                           .helpTextId = 1658,
                           .gridId = 2009,
                           .columns = kNMColumns,
                           .makeInfo = Make<CBNMB1ResultInfo>,
                           .attach = AttachRoot<CBNMB1ResultInfo>,
                           .sketches = kColumnForceSketches};
const SectResultLayout kStiffness{.templateId = 123,
                                  .helpTextId = 1659,
                                  .gridId = 2010,
                                  .columns = kStiffnessColumns,
                                  .makeInfo = Make<CBStiB1ResultInfo>,
                                  .attach = AttachRoot<CBStiB1ResultInfo>,
                                  .sketches = kColumnForceSketches};

// ---- one case

const SectResultLayout kBeamCapacityCase{.templateId = 210,
                                         .helpTextId = 1654,
                                         .makeInfo = Make<CTKapBB1SnittInfo>,
                                         .attach = AttachRows<CTKapBB1SnittInfo>,
                                         .sketches = kBeamCaseSketch};
// The case layouts set no gridId or columns, since their fields are bound one by one from the
// tables below. They must not be given to SectFormatResultGrid or to a view that looks for a grid.
const SectResultLayout kColumnCapacityCase{.templateId = 209,
                                           .helpTextId = 1655,
                                           .makeInfo = Make<CTKapSB1SnittInfo>,
                                           .attach = AttachRows<CTKapSB1SnittInfo>,
                                           .sketches = kColumnCaseSketch};
const SectResultLayout kWallCapacityCase{.templateId = 211,
                                         .helpTextId = 1655,
                                         .makeInfo = Make<CTKapSB1SnittInfo>,
                                         .attach = AttachRows<CTKapSB1SnittInfo>,
                                         .sketches = kColumnCaseSketch};
const SectResultLayout kBeamCrackCase{.templateId = 213,
                                      .helpTextId = 1656,
                                      .makeInfo = Make<CTRisBDB1SnittInfo>,
                                      .attach = AttachRows<CTRisBDB1SnittInfo>,
                                      .sketches = kBeamCaseSketch};
const SectResultLayout kColumnCrackCase{.templateId = 214,
                                        .helpTextId = 1657,
                                        .makeInfo = Make<CTRisSB1SnittInfo>,
                                        .attach = AttachRows<CTRisSB1SnittInfo>,
                                        .sketches = kColumnCaseSketch};

// In the capacity forms a control has the same number as the grid prompt for the same value: 1332
// is view column 8 both here and in kBeamCapacityColumns. The order of the entries has no meaning,
// as each names its own view column, and view columns 3, 22 and 24 have no field.
constexpr SectFieldBinding kBeamCapacityFields[] = {
    {1364, 0},  {1368, 1},  {1360, 2},  {1320, 4},  {1324, 5},  {1328, 6},  {2564, 7},  {1332, 8},
    {1400, 9},  {1340, 11}, {1336, 10}, {1344, 12}, {1348, 13}, {1352, 14}, {2572, 15}, {2576, 16},
    {2580, 17}, {1396, 19}, {1392, 18}, {2552, 20}, {2556, 21}, {1488, 23}, {2784, 26}, {2788, 25}};
// The beam table cannot be reused, because the same control reads another view column here: 1344
// is 13 for a column and 12 for a beam.
constexpr SectFieldBinding kColumnCapacityFields[] = {
    {1364, 0},  {1368, 1},  {1372, 2},  {1376, 3},  {2796, 4},  {1320, 5},  {2564, 6},  {1404, 26},
    {1380, 8},  {1384, 9},  {1388, 10}, {1396, 12}, {1392, 11}, {1344, 13}, {1348, 14}, {1352, 15},
    {2572, 16}, {2576, 17}, {2580, 18}, {2552, 19}, {2556, 20}, {1488, 22}, {2784, 25}, {2788, 24}};
// Twelve entries of the column table with unchanged view columns, because both forms read the same
// descriptor class. Keep the two in step.
constexpr SectFieldBinding kWallCapacityFields[] = {{1364, 0},  {1368, 1},  {1372, 2},  {1376, 3},
                                                    {1380, 8},  {1384, 9},  {1388, 10}, {1396, 12},
                                                    {1392, 11}, {2552, 19}, {2556, 20}, {1488, 22}};
constexpr SectFieldBinding kBeamCrackFields[] = {{1364, 0},  {1368, 1},  {1396, 8},  {1392, 9},  {2552, 11}, {2556, 12},
                                                 {1488, 7},  {1468, 3},  {1472, 4},  {1484, 5},  {1476, 6},  {2680, 15},
                                                 {2684, 16}, {2688, 17}, {2692, 18}, {2696, 19}, {2708, 22}, {2700, 20},
                                                 {2704, 21}, {2712, 23}, {2792, 24}};
// Controls 1372 and 1376 take view columns 2 and 3, which pushes the fields shared with the beam
// form from there on up by two: 1468 goes from 3 to 5, and 2792 from 24 to 26. Only 1364 and 1368
// keep their places.
constexpr SectFieldBinding kColumnCrackFields[] = {
    {1364, 0},  {1368, 1},  {1372, 2},  {1376, 3},  {1396, 10}, {1392, 11}, {2552, 13}, {2556, 14},
    {1488, 9},  {1468, 5},  {1472, 6},  {1484, 7},  {1476, 8},  {2680, 17}, {2684, 18}, {2688, 19},
    {2692, 20}, {2696, 21}, {2708, 24}, {2700, 22}, {2704, 23}, {2712, 25}, {2792, 26}};

// The first context belongs to the IDC_THEORY button and the second, where there is one, to
// IDC_THEORY_SHEAR, so the order matters.
constexpr UINT kBeamCapacityHelp[] = {32006, 32007};
constexpr UINT kColumnCapacityHelp[] = {32005, 32007};
constexpr UINT kWallCapacityHelp[] = {32005};
constexpr UINT kCrackHelp[] = {32004};

// The theory buttons: WinHelp cannot be shown here, the box names the context.
void ShowTheory(UINT context) {
  AfxMessageBox(TvxLoadString(IDS_TVX_HELP_NOT_AVAILABLE), MB_OK | MB_ICONINFORMATION, context);
}
constexpr int IDC_THEORY = 2110;
constexpr int IDC_THEORY_SHEAR = 2111;

}  // namespace

// Turns a layout into a formatted grid. Grid columns count from 1 in the order of the layout,
// while row 0 and column 0 hold the headings. Both callers attach the descriptor to the grid
// first.
void SectFormatResultGrid(CSpreadControl& grid, const SectResultLayout& layout) {
  int column = 1;
  for (const SectGridColumn& c : layout.columns) grid.SetColumn(column++, static_cast<int>(c.prompt), c.viewColumn);
  grid.SetSheetFont(nullptr, 8, 0, false, false, false, false);
  // Column -1 means the whole sheet, so this must come before the widths of single columns; done
  // afterwards it would set a column of 7.76 back to 6.54.
  grid.SetColumnWidth(-1, 6.54f);
  column = 1;
  for (const SectGridColumn& c : layout.columns) grid.SetColumnWidth(column++, c.width);
  // The same order again: everything is made static first, then the leading columns are opened for
  // typing. With inputColumns 7 and eleven columns, 1 to 7 can be edited and 8 to 11 cannot; with
  // 0 the loop does not run.
  grid.SetColumnCellType(SPR_TYPE_STATIC, -1, false);
  for (int c = 1; c <= layout.inputColumns; ++c) grid.SetColumnCellType(SPR_TYPE_EDIT, c, false);
  grid.SetRowHeight(0, 21);
  grid.SetCellTextId(IDS_CASE_HEADING, 0, 0);
  column = 1;
  for (const SectGridColumn& c : layout.columns) {
    // The strings of a column are found by offset from its prompt: for 1364 the symbol is 1366 and
    // the unit 1367. New columns need their strings laid out the same way. headingColumn 0 matches
    // nothing, as columns start at 1.
    const UINT symbol = column == layout.headingColumn ? layout.headingId : c.prompt + 2;
    // An empty unit string means the quantity has no unit, and the heading is then a single text
    // instead of symbol and unit.
    const bool hasUnit = column != layout.headingColumn && !TvxLoadString(c.prompt + 3).empty();
    if (hasUnit)
      grid.SetCellText2Ids(symbol, c.prompt + 3, column, 0);
    else
      grid.SetCellTextId(symbol, column, 0);
    // Advances with the layout entries, also for the heading column, so the numbers stay level
    // with those given in the first loop.
    ++column;
  }
}

// ---- all cases of a list

CSectResultListView::CSectResultListView(const SectResultLayout& layout)
    : CObjectListView(layout.templateId), m_layout(layout), m_pInfo(layout.makeInfo()) {
  m_nHelpTextId = layout.helpTextId;
  SetHelpId(TVX_HID_BASE_FORM + layout.templateId);
  // A plain stand-by sketch, since the document's model is read only in OnInitialUpdate, which
  // replaces it.
  m_pHelpObject = std::make_unique<CTegneInfo>();
}

CSectResultListView::~CSectResultListView() = default;

void CSectResultListView::OnInitialUpdate() {
  CKolmiru1TvxRec* root = GetRoot();
  // The sketch is in place before the base class does its initial update. Without a root record
  // the model counts as 0.
  m_pHelpObject = SectMakeSketch(m_layout.sketches, root ? root->GetModelType() : 0);
  CObjectListView::OnInitialUpdate();
}

CKolmiru1TvxRec* CSectResultListView::GetRoot() const { return RootOfView(*this); }

// Null when the form has no such control or it is of another class.
CSpreadControl* CSectResultListView::GetGrid() const {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(m_layout.gridId));
}

void CSectResultListView::OnInitialUpdateHook() {
  CKolmiru1TvxRec* root = GetRoot();
  if (!root) return;
  // Null rows select the document's whole list. The descriptor is attached even if the grid is
  // then not found, so GetSpreadInfo still gives one that is tied to the document.
  m_layout.attach(*m_pInfo, root, nullptr);
  CSpreadControl* grid = GetGrid();
  if (!grid) return;
  // The grid keeps its own size in the pane.
  grid->SetFillView(false);
  // The grid gets a bare pointer; the view keeps ownership of the descriptor.
  grid->AttachInfo(m_pInfo.get());
  SectFormatResultGrid(*grid, m_layout);
}

#define SECT_RESULT_LIST_VIEW_IMPL(Name, layout)     \
  TVX_IMPLEMENT_DYNCREATE(Name, CSectResultListView) \
  Name::Name() : CSectResultListView(layout) {}
// Each concrete view is just a default constructor that names its layout; a new result grid needs
// a layout, a line here and a line in the header's matching list.
SECT_RESULT_LIST_VIEW_IMPL(CBKapBDB1ResView, kBeamCapacityList)
SECT_RESULT_LIST_VIEW_IMPL(CBKapSB1ResView, kColumnCapacityList)
SECT_RESULT_LIST_VIEW_IMPL(CBKapVB1ResView, kWallCapacityList)
SECT_RESULT_LIST_VIEW_IMPL(CBRisBDB1ResView, kBeamCrackList)
SECT_RESULT_LIST_VIEW_IMPL(CBRisSB1ResView, kColumnCrackList)
#undef SECT_RESULT_LIST_VIEW_IMPL

// ---- one case

CSectCaseView::CSectCaseView(const SectResultLayout& layout, std::span<const SectFieldBinding> fields, bool crack,
                             std::span<const UINT> helpContexts)
    : CObjectItemView(layout.templateId),
      m_layout(layout),
      m_fields(fields),
      m_bCrack(crack),
      m_pInfo(layout.makeInfo()) {
  m_nHelpTextId = layout.helpTextId;
  SetHelpId(TVX_HID_BASE_FORM + layout.templateId);
  m_pHelpObject = std::make_unique<CTegneInfo>();
  // Both contexts are copied into plain values that the handlers capture, so the handlers do not
  // depend on the span. Wall and crack forms pass one context, which leaves shear at 0 and the
  // second button without a handler.
  const UINT moment = helpContexts.empty() ? 0 : helpContexts[0];
  const UINT shear = helpContexts.size() > 1 ? helpContexts[1] : 0;
  OnCommand(IDC_THEORY, [moment](UINT) { ShowTheory(moment); });
  if (shear) OnCommand(IDC_THEORY_SHEAR, [shear](UINT) { ShowTheory(shear); });
}

CSectCaseView::~CSectCaseView() = default;

void CSectCaseView::OnInitialUpdate() {
  CKolmiru1TvxRec* root = GetRoot();
  m_pHelpObject = SectMakeSketch(m_layout.sketches, root ? root->GetModelType() : 0);
  CObjectItemView::OnInitialUpdate();
}

CKolmiru1TvxRec* CSectCaseView::GetRoot() const { return RootOfView(*this); }

// The row source is whatever the descriptor was last attached to, so after AttachChangeView it is
// the chosen case.
CTvxDataSource* CSectCaseView::GetCase() const { return m_pInfo ? m_pInfo->GetRowSource() : nullptr; }

void CSectCaseView::OnInitialUpdateHook() {
  CKolmiru1TvxRec* root = GetRoot();
  if (!root) return;
  // At this point no case has been chosen, so the descriptor gets null rows. The fields can be
  // bound all the same, because they hold on to the descriptor and not to a record.
  m_layout.attach(*m_pInfo, root, nullptr);
  for (const SectFieldBinding& f : m_fields) m_formData.BindControl(f.control, m_pInfo.get(), f.viewColumn);
}

// Switches the form to another case. The field bindings stay as they are; only the descriptor's
// source changes.
bool CSectCaseView::AttachChangeView(CTvxChangeView* view) {
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  // A node without a source leaves the form on the case it already shows.
  if (!source) return false;
  m_layout.attach(*m_pInfo, GetRoot(), source);
  // Needed after the new attach, so that the bound fields show the values of the new case.
  m_formData.RefreshControls();
  return true;
}

void CSectCaseView::OnUpdateNavigation(CCmdUI& ui) {
  // A case goes with its list: it is removed there, not here.
  if (ui.m_nID == ID_TVX_NAV_DELETE) {
    ui.Enable(false);
    // The base class is not asked about this command, so it cannot set the button's state again.
    return;
  }
  CObjectItemView::OnUpdateNavigation(ui);
}

void CSectCaseView::OnOverview() {
  CKolmiru1TvxRec* root = GetRoot();
  if (!root) return;
  // The crack flag picks the list the case came from; a wrong flag in the macro line would lead a
  // crack case back to the capacity grid.
  ShowSource(m_bCrack ? root->GetCrackSections() : root->GetCapacitySections(), 0);
}

#define SECT_CASE_VIEW_IMPL(Name, layout, fields, crack, help) \
  TVX_IMPLEMENT_DYNCREATE(Name, CSectCaseView)                 \
  Name::Name() : CSectCaseView(layout, fields, crack, help) {}
// The layout, field table, crack flag and help contexts of a line belong together: the field
// table's view columns are those of the descriptor that the layout makes.
SECT_CASE_VIEW_IMPL(CTKapBDSnittView, kBeamCapacityCase, kBeamCapacityFields, false, kBeamCapacityHelp)
SECT_CASE_VIEW_IMPL(CTKapSSnittView, kColumnCapacityCase, kColumnCapacityFields, false, kColumnCapacityHelp)
SECT_CASE_VIEW_IMPL(CTKapVSnittView, kWallCapacityCase, kWallCapacityFields, false, kWallCapacityHelp)
SECT_CASE_VIEW_IMPL(CTRissBDSnittView, kBeamCrackCase, kBeamCrackFields, true, kCrackHelp)
SECT_CASE_VIEW_IMPL(CTRissSSnittView, kColumnCrackCase, kColumnCrackFields, true, kCrackHelp)
#undef SECT_CASE_VIEW_IMPL

// ---- torsion, N-M and stiffness tables

CSectResultFormView::CSectResultFormView(const SectResultLayout& layout, bool rowsEditable)
    : CHvnAlfaFormView(layout.templateId), m_layout(layout), m_bRowsEditable(rowsEditable), m_pInfo(layout.makeInfo()) {
  m_nHelpTextId = layout.helpTextId;
  SetHelpId(TVX_HID_BASE_FORM + layout.templateId);
  m_pHelpObject = std::make_unique<CTegneInfo>();
}

CSectResultFormView::~CSectResultFormView() = default;

void CSectResultFormView::OnInitialUpdate() {
  CKolmiru1TvxRec* root = RootOfView(*this);
  m_pHelpObject = SectMakeSketch(m_layout.sketches, root ? root->GetModelType() : 0);
  CHvnAlfaFormView::OnInitialUpdate();
}

CSpreadControl* CSectResultFormView::GetGrid() const {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(m_layout.gridId));
}

// Unlike the list views, this leaves the grid's fill setting alone. The order is the same: attach
// to the root, hand the descriptor to the grid, then format.
void CSectResultFormView::OnInitialUpdateHook() {
  CKolmiru1TvxRec* root = RootOfView(*this);
  if (!root) return;
  m_layout.attach(*m_pInfo, root, nullptr);
  CSpreadControl* grid = GetGrid();
  if (!grid) return;
  grid->AttachInfo(m_pInfo.get());
  SectFormatResultGrid(*grid, m_layout);
  // Concerns adding and removing rows, not typing: in the torsion table the first column stays
  // open for input. When the flag is true the grid's own setting is left untouched.
  if (!m_bRowsEditable) grid->SetRowsEditable(false);
}

TVX_IMPLEMENT_DYNCREATE(CBTorBDB1ResView, CSectResultFormView)
// The torsion moments are typed here, one per case: the rows stay the cases'.
CBTorBDB1ResView::CBTorBDB1ResView() : CSectResultFormView(kTorsion, false) {}
TVX_IMPLEMENT_DYNCREATE(CBNMB1ResView, CSectResultFormView)
CBNMB1ResView::CBNMB1ResView() : CSectResultFormView(kNM, true) {}
TVX_IMPLEMENT_DYNCREATE(CBStivB1ResView, CSectResultFormView)
CBStivB1ResView::CBStivB1ResView() : CSectResultFormView(kStiffness, true) {}
TVX_IMPLEMENT_DYNCREATE(CMinMangelB1View, CSectResultFormView)
// The entries are the calculation's: none is added or removed here.
CMinMangelB1View::CMinMangelB1View() : CSectResultFormView(kRequirements, false) {}

void CMinMangelB1View::OnInitialUpdateHook() {
  // Must run first, because the base class writes the case heading into the corner cell that is
  // cleared next.
  CSectResultFormView::OnInitialUpdateHook();
  // The rows are rules, not cases: the row headings only number them.
  if (CSpreadControl* grid = GetGrid()) grid->SetCellTextAt("", 0, 0);
}

// ---- the case figures

CSectCaseFigurePane::CSectCaseFigurePane(const char* recordClass, bool crack)
    : m_recordClass(recordClass), m_bCrack(crack) {
  auto repaint = [this](WPARAM, LPARAM) {
    Invalidate();
    return LRESULT{0};
  };
  OnMessage(kColoursChanged, repaint);
  // Records may have been recalculated without the selection changing, so the end of a bulk update
  // repaints even though no new record arrives.
  OnMessage(kEndBulkUpdate, repaint);
}

void CSectCaseFigurePane::OnInitialUpdate() {
  CTvxOutputView::OnInitialUpdate();
  CKolmiru1TvxRec* root = RootOfView(*this);
  // The list must be of the same kind as the pane's record class, which is why the macro lines
  // give both together.
  CTvxRecordList* list = root ? (m_bCrack ? root->GetCrackSections() : root->GetCapacitySections()) : nullptr;
  if (!list) return;
  CTvxSpreadInfo* info = CreateSpreadInfo(nullptr, list);
  // Ties all columns of the list to this window as one destination, rather than linking single
  // values as the forms do.
  SetColumnInfo(0, TVX_ALL_COLUMNS);
  info->SetColumnDestination(0, new CTvxWndDestination(this, -1));
}

// Returns whether the pane now has a record to show. A null view changes nothing, but a view on a
// record of another class clears the pane.
bool CSectCaseFigurePane::OnCurrentRecordChanged(CTvxChangeView* view) {
  if (!view) return false;
  const CRuntimeClass* accepted = CRuntimeClass::FromName(m_recordClass);
  auto* record = DynamicDowncast<CTvxRecord>(view->GetSource());
  // IsKindOf also accepts classes derived from the named one. An unknown class name gives a null
  // class, and then no record is accepted.
  CTvxRecord* kept = record && accepted && record->IsKindOf(accepted) ? record : nullptr;
  // Repaints only on a real change. Going from a record to none counts as one, so the old figure
  // is wiped.
  if (kept != m_pRecord) {
    m_pRecord = kept;
    Invalidate();
  }
  return m_pRecord != nullptr;
}

// Checks the class again because it is public and can be called with any record and any drawing,
// without going through the selection.
bool CSectCaseFigurePane::DrawRecord(CTvxDrawing& drawing, CTvxRecord* record) {
  const CRuntimeClass* accepted = CRuntimeClass::FromName(m_recordClass);
  if (!record || !accepted || !record->IsKindOf(accepted)) return false;
  const SectFigureColours colours = SectColourOf;
  // DrawFigure is called on the concrete type, so each kind has its branch. A pane class with no
  // branch of its own, such as CTKapVB1SnittRec, is drawn when it derives from one of these four.
  if (auto* beam = DynamicDowncast<CTKapBDB1SnittRec>(record))
    beam->DrawFigure(drawing, 0, colours);
  else if (auto* column = DynamicDowncast<CTKapSB1SnittRec>(record))
    column->DrawFigure(drawing, 0, colours);
  else if (auto* beamCrack = DynamicDowncast<CTRisBDB1SnittRec>(record))
    beamCrack->DrawFigure(drawing, 0, colours);
  else if (auto* columnCrack = DynamicDowncast<CTRisSB1SnittRec>(record))
    columnCrack->DrawFigure(drawing, 0, colours);
  else
    return false;
  // Reached only after a figure was drawn; the paths that return false leave the drawing
  // unfinished and the draw count unchanged.
  drawing.EndFigure();
  return true;
}

void CSectCaseFigurePane::OnPaint() {
  // The base class paints first, and the figure then goes on top through a drawing on the client
  // area.
  CTvxOutputView::OnPaint();
  // The record may have gone with an undo or a new calculation.
  if (!m_pRecord) return;
  CClientDCDrawing drawing(this);
  if (DrawRecord(drawing, m_pRecord)) ++m_nDrawn;
}

#define SECT_CASE_PANE_IMPL(Name, recordClass, crack) \
  TVX_IMPLEMENT_DYNCREATE(Name, CSectCaseFigurePane)  \
  Name::Name() : CSectCaseFigurePane(recordClass, crack) {}
// The flag is true exactly for the two crack record classes.
SECT_CASE_PANE_IMPL(CBjelkeToyningerGrafView, "CTKapBDB1SnittRec", false)
SECT_CASE_PANE_IMPL(CSoyleToyningerGrafView, "CTKapSB1SnittRec", false)
SECT_CASE_PANE_IMPL(CVeggToyningerGrafView, "CTKapVB1SnittRec", false)
SECT_CASE_PANE_IMPL(CBjelkeRissningerGrafView, "CTRisBDB1SnittRec", true)
SECT_CASE_PANE_IMPL(CSoyleRissningerGrafView, "CTRisSB1SnittRec", true)
#undef SECT_CASE_PANE_IMPL

// ---- the N-M diagram

CBNMGrafB1ResView::CBNMGrafB1ResView() {
  auto repaint = [this](WPARAM, LPARAM) {
    Invalidate();
    return LRESULT{0};
  };
  OnMessage(kColoursChanged, repaint);
  // While a calculation runs the table beside stands blank, and the curve
  // of the results it replaces goes with it; it comes back with the new ones.
  OnMessage(kBeginBulkUpdate, [this](WPARAM, LPARAM) {
    // A count rather than a flag, so overlapping updates work: after two begins and one end it is
    // 1 and the pane stays blank until the second end.
    ++m_nUpdating;
    Invalidate();
    return LRESULT{0};
  });
  OnMessage(kEndBulkUpdate, [this](WPARAM, LPARAM) {
    // An end without a begin leaves the count at 0; a negative count would let a later calculation
    // show its half-finished curve.
    if (m_nUpdating > 0) --m_nUpdating;
    Invalidate();
    return LRESULT{0};
  });
}

void CBNMGrafB1ResView::OnInitialUpdate() {
  CTvxOutputView::OnInitialUpdate();
  CKolmiru1TvxRec* root = RootOfView(*this);
  CTvxRecordList* list = root ? root->GetNMResults() : nullptr;
  if (!list) return;
  CTvxSpreadInfo* info = CreateSpreadInfo(nullptr, list);
  SetColumnInfo(0, TVX_ALL_COLUMNS);
  info->SetColumnDestination(0, new CTvxWndDestination(this, -1));
}

bool CBNMGrafB1ResView::DrawDiagram(CTvxDrawing& drawing) {
  CKolmiru1TvxRec* root = RootOfView(*this);
  auto* list = root ? DynamicDowncast<CBNMB1ResultList>(root->GetNMResults()) : nullptr;
  // SetupDiagram has to succeed before anything is drawn; when it returns false there is no
  // diagram and EndFigure is not called.
  if (!list || !list->SetupDiagram(drawing)) return false;
  list->DrawDiagram(drawing, SectColourOf);
  drawing.EndFigure();
  return true;
}

void CBNMGrafB1ResView::OnPaint() {
  CTvxOutputView::OnPaint();
  // Only painting waits for the calculation. DrawDiagram itself does not look at the count, so a
  // direct caller gets the diagram from the list as it stands.
  if (m_nUpdating > 0) return;
  CClientDCDrawing drawing(this);
  if (DrawDiagram(drawing)) ++m_nDrawn;
}

// ---- minimum reinforcement

CBMinArmB1View::CBMinArmB1View(UINT templateId, int model, UINT helpContext,
                               std::span<const SectSketchByModel> sketches)
    : CHvnAlfaFormView(templateId), m_nModel(model), m_sketches(sketches) {
  m_nHelpTextId = IDS_MINIMUM_HELP;
  SetHelpId(TVX_HID_BASE_FORM + templateId);
  m_pHelpObject = std::make_unique<CTegneInfo>();
  OnCommand(IDC_THEORY, [helpContext](UINT) { ShowTheory(helpContext); });
}

CBMinArmB1View::~CBMinArmB1View() = default;

void CBMinArmB1View::OnInitialUpdate() {
  CKolmiru1TvxRec* root = RootOfView(*this);
  // The sketch follows the document's model, while the rows follow m_nModel, which is fixed for
  // each form.
  m_pHelpObject = SectMakeSketch(m_sketches, root ? root->GetModelType() : 0);
  CHvnAlfaFormView::OnInitialUpdate();
}

// By default a row's heading id is also the id of its control, so the form's controls must be
// numbered after the headings.
int CBMinArmB1View::ControlOfRow(int, UINT heading) const { return static_cast<int>(heading); }

void CBMinArmB1View::OnInitialUpdateHook() {
  CKolmiru1TvxRec* root = RootOfView(*this);
  std::unique_ptr<CBTMinArmB1InfoBase> info = CBTMinArmB1InfoBase::ForModel(m_nModel);
  if (!root || !info) return;
  info->Attach(root);
  // Rows are read after the attach and before the move, which leaves info null. If there is no
  // root or no descriptor for the model, this is not reached and GetSpreadInfo stays null.
  const std::vector<SectMinimumRow> rows = info->Rows();
  // Moved into the member before binding, because the controls are given m_pInfo's pointer. The
  // row's index then serves as its view column: the third row binds view column 2.
  m_pInfo = std::move(info);
  for (size_t i = 0; i < rows.size(); ++i)
    m_formData.BindControl(ControlOfRow(static_cast<int>(i), rows[i].heading), m_pInfo.get(), static_cast<int>(i));
}

constexpr SectSketchByModel kSlabBars[] = {{0, "CKolmiTegneInfoDekArmer"}};
// With a polygon beam document the form picks the second sketch here, while its rows still come
// from the rectangular beam's descriptor.
constexpr SectSketchByModel kBeamBars[] = {{SECT_MODEL_RECT_BEAM, "CKolmiTegneInfoRBArmer"},
                                           {SECT_MODEL_POLYGON_BEAM, "CKolmiTegneInfoVBArmer"}};
constexpr SectSketchByModel kTeeBeamBars[] = {{0, "CKolmiTegneInfoTBArmer"}};
constexpr SectSketchByModel kRectColumnBars[] = {{0, "CKolmiTegneInfoRSArmer"}};
constexpr SectSketchByModel kCircleColumnBars[] = {{0, "CKolmiTegneInfoSSArmer"}};
constexpr SectSketchByModel kDoubleWallBars[] = {{0, "CKolmiTegneInfoDVeggArmer"}};

#define SECT_MINIMUM_VIEW_IMPL(Name, templateId, model, help, sketches) \
  TVX_IMPLEMENT_DYNCREATE(Name, CBMinArmB1View)                         \
  Name::Name() : CBMinArmB1View(templateId, model, help, sketches) {}
SECT_MINIMUM_VIEW_IMPL(CBTMinArmDekkB1View, 114, SECT_MODEL_SLAB, 32001, kSlabBars)
SECT_MINIMUM_VIEW_IMPL(CBTMinArmBjeB1View, 115, SECT_MODEL_RECT_BEAM, 32002, kBeamBars)
SECT_MINIMUM_VIEW_IMPL(CBTMinArmTBjeB1View, 193, SECT_MODEL_TEE_BEAM, 32002, kTeeBeamBars)
SECT_MINIMUM_VIEW_IMPL(CBTMinArmRSoyB1View, 192, SECT_MODEL_RECT_COLUMN, 32003, kRectColumnBars)
SECT_MINIMUM_VIEW_IMPL(CBTMinArmSSoyB1View, 116, SECT_MODEL_CIRCLE_COLUMN, 32003, kCircleColumnBars)
SECT_MINIMUM_VIEW_IMPL(CBTMinArmDVeggB1View, 203, SECT_MODEL_DOUBLE_WALL, 32010, kDoubleWallBars)
// The single wall has no sketch of its own.
SECT_MINIMUM_VIEW_IMPL(CBTMinArmEVeggB1View, 204, SECT_MODEL_SINGLE_WALL, 32010, {})
#undef SECT_MINIMUM_VIEW_IMPL

// The two design rows the report labels like the required ones have controls of their own.
int CBTMinArmEVeggB1View::ControlOfRow(int row, UINT heading) const {
  // Without these two cases the design row and the required row with the same heading would be
  // bound to one control. The numbers 6 and 8 are positions in the descriptor's Rows(), so a row
  // inserted before them there must be followed here.
  if (row == 8) return 2752;
  if (row == 6) return 2776;
  return static_cast<int>(heading);
}
