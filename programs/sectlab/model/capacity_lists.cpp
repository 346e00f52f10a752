/*
 * Prints, copies and pastes the load cases of a section's capacity list, and binds the grids that
 * show them. Slabs and beams follow one path, columns and walls a parallel one. Each operation
 * attaches a local grid to the list: copy and paste bind the input columns alone, while printing
 * binds the results too. The print tables then pick their columns by the grid's view numbers, so
 * the column order set in the two Attach methods and the tables of view numbers and text ids must
 * change together. Figures read the result straight from the row, and only while it is valid.
 */
#include "programs/sectlab/model/capacity_lists.h"

#include <cstdio>
#include <vector>

#include "engine/concrete/section_rows.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/change_view.h"
#include "framework/records/input_names.h"
#include "platform/core/resources.h"
#include "programs/sectlab/model/capacity_rows.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_clipboard.h"

TVX_IMPLEMENT_SERIAL(CTKapSB1SnittRec, CTKapEuroSSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapVB1SnittRec, CTKapSB1SnittRec, VERSIONABLE_SCHEMA | 510)

namespace {
// The column's case table ("Kapasitetskontroll") names each load by its
// column header: MEdG, MEdQ, NEdG, NEdQ, Mgr, VEd, θ.
constexpr UINT IDS_CAPACITY_TABLE = 1312;
// Each pair is a column of the row and the text id of its name. The ids are the symbols of the
// printed tables: column 5 has 1370 here, and kColumnMoment gives 1370 to view 1, where the grid
// shows column 5.
const TvxInputNames kColumnCaseNames(RUNTIME_CLASS(CTKapSB1SnittRec), IDS_CAPACITY_TABLE,
                                     {{3, 1366}, {5, 1370}, {4, 1374}, {6, 1378}, {10, 2798}, {8, 1322}, {9, 2566}});
// The beam's table the same: MEdG, MEdQ, Mgr, VEd, VEd.max, VEd.red, θ.
const TvxInputNames kBeamCaseNames(RUNTIME_CLASS(CTKapBDB1SnittRec), IDS_CAPACITY_TABLE,
                                   {{3, 1366}, {9, 1370}, {4, 1362}, {6, 1322}, {7, 1326}, {8, 1330}, {11, 2566}});
// The torsion table ("Torsjonskontroll") shows each case's torsion moment: Mt.
constexpr UINT IDS_TORSION_TABLE = 1408;
const TvxInputNames kBeamTorsionNames(RUNTIME_CLASS(CTKapBDB1SnittRec), IDS_TORSION_TABLE,
                                      {{CTTorEuroBDSnittRec::colTorsion, 1414}});
}  // namespace
TVX_IMPLEMENT_SERIAL(CTKapSB1SnittList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapVB1SnittList, CTKapSB1SnittList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CTKapBB1SnittInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CTKapSB1SnittInfo, CTvxSpreadInfo)

namespace {

// The lists report this bit alone: an inherited state of 63 comes out as 8. The torsion bit 0x10
// is lost that way, which is why PrintTorsionTable asks the base class for the state.
constexpr int kCapacityBit = 8;
// What an edit of a row leaves valid: 1, 2, 4 and 32 for slab, beam and
// wall lists; columns also keep their N-M diagram and stiffness (64, 128).
constexpr int kKeptBeamOrWall = 39, kKeptColumn = 231;
// "Tøyninger for snittkrefter i tilfelle: %i"
constexpr UINT kCaseHeading = 2587;

// The result can be null. Attach accepts a null root: given rows of its own it still binds their
// input columns, but no results.
CKolmiru1TvxRec* RootOf(CTvxDataSource* source) {
  return CKolmiru1TvxRec::FromObject(source ? source->GetRootRecord() : nullptr);
}

// One printed column: `view` is the number of the grid's view column, not the column of the
// record, and the rest are text ids, 0 where there is no text. The order of the entries is the
// order in which the columns are added to the table.
struct TableColumn {
  int view;
  UINT explanation, symbol, unit;
};

// Tables 2588 "Kapasitetskontroll for moment" and 2589 "Kapasitetskontroll for skjærkraft".
const std::vector<TableColumn> kBeamMoment = {{0, 1364, 1366, 1367},  {1, 1368, 1370, 1371},  {2, 1360, 1362, 1363},
                                              {8, 1332, 1334, 0},     {9, 1400, 1402, 1403},  {11, 1340, 1342, 1343},
                                              {10, 1336, 1338, 1339}, {19, 1396, 1398, 1399}, {18, 1392, 1394, 1395},
                                              {20, 2552, 2554, 2555}, {21, 2556, 2558, 2559}, {23, 1488, 1490, 1491}};
const std::vector<TableColumn> kBeamShear = {{4, 1320, 1322, 1323},  {5, 1324, 1326, 1327},  {6, 1328, 1330, 1331},
                                             {7, 2564, 2566, 2567},  {12, 1344, 1346, 1347}, {25, 2788, 2790, 0},
                                             {26, 2784, 2786, 0},    {13, 1348, 1350, 0},    {14, 1352, 1354, 0},
                                             {15, 2572, 2574, 2575}, {16, 2576, 2578, 2579}, {17, 2580, 2582, 2583}};
const std::vector<TableColumn> kColumnMoment = {{0, 1364, 1366, 1367},  {1, 1368, 1370, 1371},  {2, 1372, 1374, 1375},
                                                {3, 1376, 1378, 1379},  {4, 2796, 2798, 2799},  {26, 1404, 1406, 1407},
                                                {8, 1380, 1382, 1383},  {9, 1384, 1386, 1387},  {10, 1388, 1390, 0},
                                                {11, 1392, 1394, 1395}, {12, 1396, 1398, 1399}, {19, 2552, 2554, 2555},
                                                {20, 2556, 2558, 2559}, {22, 1488, 1490, 1491}};
const std::vector<TableColumn> kColumnShear = {{5, 1320, 1322, 1323}, {6, 2564, 2566, 2567},  {13, 1344, 1346, 1347},
                                               {24, 2788, 2790, 0},   {25, 2784, 2786, 0},    {14, 1348, 1350, 0},
                                               {15, 1352, 1354, 0},   {16, 2572, 2574, 2575}, {17, 2576, 2578, 2579},
                                               {18, 2580, 2582, 2583}};

// The column's moment table without view 4 (row column 10, Mgr) and view 26 (result column 23),
// which leaves 12 of the 14 entries. The two are picked out by view number, so a new order in
// CTKapSB1SnittInfo::Attach must be followed here.
std::vector<TableColumn> WallMoment() {
  std::vector<TableColumn> columns;
  for (const TableColumn& c : kColumnMoment)
    if (c.view != 4 && c.view != 26) columns.push_back(c);
  return columns;
}

void AddTable(CHvnPrintFile& file, CTvxSpreadInfo& info, UINT title, int option,
              const std::vector<TableColumn>& columns) {
  // The file is handed the grid's address, so callers keep the grid alive until WriteTables has
  // run.
  const int table = file.AddTable(&info, title, option, 1313, 0, 0, 3);
  for (const TableColumn& c : columns) file.AddTableColumn(table, c.view, c.explanation, c.symbol, c.unit, 0, 0, 0, 0);
}

// With details, each case in list order: its heading, a line feed and its figure.
template <class Row>
void PrintCases(CHvnPrintFile& file, CTvxRecordList& list, const SectFigureColours& colours) {
  for (int i = 0; i < list.GetCount(); ++i) {
    char heading[160];
    // The loaded text serves as the format and must hold exactly one integer field. Row 0 prints
    // as case 1, and a text longer than 159 characters is cut.
    std::snprintf(heading, sizeof heading, TvxLoadString(kCaseHeading).c_str(), i + 1);
    file.WriteChapter(heading, 1);
    file.NewLines(1);
    // A row of another class keeps its heading but gets no figure. Wall rows derive from the
    // column's row class, so they pass the cast for CTKapSB1SnittRec.
    if (auto* row = DynamicDowncast<Row>(list.GetRecord(i))) row->DrawFigure(file, 1, colours);
    file.EndFigure();
  }
}

// The result of a capacity row while its results are valid (column `active` shows); null before.
CTvxRecord* ActiveResult(CTvxRecord* row, int active) {
  // Column 2 of the row points to its result, the same link through which SetResults shows the
  // result columns. The record can exist while its figures are out of date, so the pointer alone
  // is not enough: the column asked for must be active as well.
  CTvxRecord* result = row->GetPtr(2);
  return result && result->IsColumnActive(active) ? result : nullptr;
}

// A new change view of a list accepts the list's clipboard format.
void AddClipboardFormat(bool existingOnly, CTvxChangeView* view, const char* format, bool existed) {
  if (view && !existed && !existingOnly) view->AddClipboardFormat(SectFormatId(format));
}

}  // namespace

// ---------------------------------------------------------------------------
// Slab and beam list

int CTKapBDB1SnittList::GetCalcState() { return CTvxRecordList::GetCalcState() & kCapacityBit; }
// The kept mask 39 is 1 + 2 + 4 + 32. It lacks 8 and 16, so an edited row drops both the capacity
// and the torsion results.
int CTKapBDB1SnittList::GetKeptCalcState(int) { return kKeptBeamOrWall; }

CTvxChangeView* CTKapBDB1SnittList::GetChangeView(int index, bool existingOnly) {
  // Must be asked before the base call below, which may create the view: afterwards a new view and
  // an old one look the same, and the format would be added again at every call.
  const bool existed = CTvxDataSource::GetChangeView(index, true) != nullptr;
  CTvxChangeView* view = CTvxRecordList::GetChangeView(index, existingOnly);
  AddClipboardFormat(existingOnly, view, SECT_FORMAT_CAPACITY_BEAM, existed);
  return view;
}

std::unique_ptr<CTvxDataObject> CTKapBDB1SnittList::CreateClipboardData() {
  CTKapBB1SnittInfo info;
  // Input only: the results belong to the calculation and stay out of the copy.
  info.Attach(RootOf(this), true, this);
  if (!info.GetRowSource()) return nullptr;
  return SectCreatePayload(SECT_FORMAT_CAPACITY_BEAM, {&info});
}

void CTKapBDB1SnittList::Paste(const CTvxDataObject& data) {
  CTKapBB1SnittInfo info;
  // Bound just as in CreateClipboardData, so that both sides see the same eight input columns in
  // the same order.
  info.Attach(RootOf(this), true, this);
  if (info.GetRowSource()) SectPastePayload(this, data, SECT_FORMAT_CAPACITY_BEAM, {&info});
}

void CTKapBDB1SnittList::PrintTables(CHvnPrintFile& file, bool details, const SectFigureColours& colours) {
  CTKapBB1SnittInfo info;
  info.Attach(RootOf(this), false, this);
  if (!info.GetRowSource()) return;
  file.NewLines(1);
  // One table after the other: side by side they run off the page.
  AddTable(file, info, 2588, 0, kBeamMoment);
  file.WriteTables();
  AddTable(file, info, 2589, 1, kBeamShear);
  file.WriteTables();
  if (details) PrintCases<CTKapBDB1SnittRec>(file, *this, colours);
}

int CTKapBDB1SnittRec::DrawFigure(CTvxDrawing& drawing, int, const SectFigureColours& colours) {
  SectStrainFigure figure;
  SectFigureSection(RootOf(this), figure);
  // Without a valid result the figure shows the section alone, with `results` left unset.
  if (CTvxRecord* r = ActiveResult(this, BET_KAP_MED)) {
    figure.results = true;
    figure.ec = r->GetFloat(BET_KAP_STATE_EDGE_STRAIN);
    figure.es = r->GetFloat(BET_KAP_STATE_STEEL_STRAIN);
    figure.ecs = r->GetFloat(BET_KAP_INITIAL_STRAIN);
    figure.et = r->GetFloat(BET_KAP_TENSION_EDGE_STRAIN);
    figure.ecc = r->GetFloat(BET_KAP_CREEP_COMPRESSED);
    figure.ecct = r->GetFloat(BET_KAP_CREEP_TENSION);
    figure.dcc = r->GetFloat(BET_KAP_LONG_TERM_AXIS);
    figure.compressionAtZero = r->GetFloat(BET_KAP_MED) > 0.0f;
  }
  SectDrawStrainFigure(drawing, figure, colours);
  return 1;
}

// ---------------------------------------------------------------------------
// Column and wall lists

int CTKapSB1SnittRec::DrawFigure(CTvxDrawing& drawing, int, const SectFigureColours& colours) {
  SectStrainFigure figure;
  figure.turned = true;
  SectFigureSection(RootOf(this), figure);
  if (CTvxRecord* r = ActiveResult(this, CBTKapSResult::colMe0)) {
    figure.results = true;
    figure.ec = r->GetFloat(CBTKapSResult::colEdgeStrain);
    figure.es = r->GetFloat(CBTKapSResult::colSteelStrain);
    figure.ecs = r->GetFloat(CBTKapSResult::colInitialStrain);
    figure.et = r->GetFloat(CBTKapSResult::colTensionEdgeStrain);
    figure.ecc = r->GetFloat(CBTKapSResult::colCreepCompressed);
    figure.ecct = r->GetFloat(CBTKapSResult::colCreepTension);
    figure.dcc = r->GetFloat(CBTKapSResult::colNeutralAxis);
  }
  // Unlike the beam's, this is set from the entered moments even when there is no valid result.
  // Moments of 80 and -100 add up to -20 and give false, as does a sum of zero.
  figure.compressionAtZero = TotalMoment() > 0.0f;
  SectDrawStrainFigure(drawing, figure, colours);
  return 1;
}

CTvxRecord* CTKapSB1SnittList::CreateRecord(int, int) { return new CTKapSB1SnittRec; }

// The rows show in the tree numbered, as the beam's do: their column 0 holds no label.
CTvxTreeNodeLink* CTKapSB1SnittList::CreateTreeNode(CTvxChangeView* view) {
  // The node is made by class name; if none comes back, the list's ordinary node is used.
  if (CTvxTreeNodeLink* node = TvxCreateTreeNodeOfClass("CHvnSnittNode")) return node;
  return CTvxRecordList::CreateTreeNode(view);
}
// Wall lists must make wall rows, or new rows would get the inherited column class.
CTvxRecord* CTKapVB1SnittList::CreateRecord(int, int) { return new CTKapVB1SnittRec; }

int CTKapSB1SnittList::GetCalcState() { return CTvxRecordList::GetCalcState() & kCapacityBit; }
// 231 is 39 + 64 + 128. An edited case of a column leaves the N-M diagram and stiffness standing,
// as they are kept apart from the cases' capacity results.
int CTKapSB1SnittList::GetKeptCalcState(int) { return IsWallList() ? kKeptBeamOrWall : kKeptColumn; }

CTvxChangeView* CTKapSB1SnittList::GetChangeView(int index, bool existingOnly) {
  const bool existed = CTvxDataSource::GetChangeView(index, true) != nullptr;
  CTvxChangeView* view = CTvxRecordList::GetChangeView(index, existingOnly);
  AddClipboardFormat(existingOnly, view, SECT_FORMAT_CAPACITY_COLUMN, existed);
  return view;
}

std::unique_ptr<CTvxDataObject> CTKapSB1SnittList::CreateClipboardData() {
  CTKapSB1SnittInfo info;
  info.Attach(RootOf(this), true, this);
  if (!info.GetRowSource()) return nullptr;
  return SectCreatePayload(SECT_FORMAT_CAPACITY_COLUMN, {&info});
}

void CTKapSB1SnittList::Paste(const CTvxDataObject& data) {
  CTKapSB1SnittInfo info;
  info.Attach(RootOf(this), true, this);
  if (info.GetRowSource()) SectPastePayload(this, data, SECT_FORMAT_CAPACITY_COLUMN, {&info});
}

void CTKapSB1SnittList::PrintTables(CHvnPrintFile& file, bool details, const SectFigureColours& colours) {
  CTKapSB1SnittInfo info;
  info.Attach(RootOf(this), false, this);
  if (!info.GetRowSource()) return;
  file.NewLines(1);
  // Either choice yields a temporary vector that lasts for this call only, which is enough as
  // AddTable reads it before returning.
  AddTable(file, info, 2588, 0, IsWallList() ? WallMoment() : kColumnMoment);
  file.WriteTables();
  if (!IsWallList()) {
    AddTable(file, info, 2589, 1, kColumnShear);
    file.WriteTables();
  }
  if (details) PrintCases<CTKapSB1SnittRec>(file, *this, colours);
}

// ---------------------------------------------------------------------------
// Grids

namespace {

// Rows given by the caller win over the document's capacity list. The result is null only when
// both the rows and the root's list are missing.
CTvxDataSource* RowsOf(CKolmiru1TvxRec* root, CTvxDataSource* rows) {
  if (rows) return rows;
  return root ? root->GetCapacitySections() : nullptr;
}

// View columns from `first` on show the result columns `columns` in turn.
void SetResults(CTvxSpreadInfo& info, int first, std::initializer_list<int> columns, CTvxDataSource* results) {
  // The 2 is the row's pointer column: each view reads `column` from the result that the row
  // points to.
  for (int column : columns) info.SetColumn(first++, 2, column, results);
}

}  // namespace

void CTKapBB1SnittInfo::Attach(CKolmiru1TvxRec* root, bool inputOnly, CTvxDataSource* rows) {
  CTvxSpreadInfo::AttachSource(root);
  CTvxDataSource* source = RowsOf(root, rows);
  if (!source) return;
  SetMainSource(source);
  int view = 0;
  // The place in this list is the view number: column 9 lands on view 1, column 11 on view 7. All
  // eight views must be filled, since the results start at view 8.
  for (int column : {3, 9, 4, 10, 6, 7, 8, 11}) SetColumn(view++, column);
  CTvxRecordList* results = root ? root->GetSectionList(BET_LIST_CAPACITY_RESULTS) : nullptr;
  if (inputOnly || !results) return;
  // The 19 columns fill views 8 to 26, so result column 2 shows at view 10 and column 15 at view
  // 23. A column inserted in the middle would shift the later views and put wrong figures under
  // the headings of kBeamMoment and kBeamShear.
  SetResults(*this, 8, {1, 9, 2, 3, 4, 5, 6, 7, 16, 12, 13, 11, 17, 18, 19, 15, 20, 21, 22}, results);
}

void CTKapSB1SnittInfo::Attach(CKolmiru1TvxRec* root, bool inputOnly, CTvxDataSource* rows) {
  CTvxSpreadInfo::AttachSource(root);
  CTvxDataSource* source = RowsOf(root, rows);
  if (!source) return;
  SetMainSource(source);
  int view = 0;
  for (int column : {3, 5, 4, 6, 10, 8, 9, 7}) SetColumn(view++, column);
  CTvxRecordList* results = root ? root->GetSectionList(BET_LIST_COLUMN_CAPACITY_RESULTS) : nullptr;
  if (inputOnly || !results) return;
  // The order differs from the beam's: result column 2 is at view 9 here, and column 15 at view
  // 22. The view numbers of one grid's tables therefore do not fit the other.
  SetResults(*this, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 12, 17, 18, 19, 15, 20, 21, 22, 23}, results);
}
