/*
 * Holds the crack load cases of a section in two parallel families, one for slabs and beams and
 * one for columns and walls. The shared list does the copying, pasting, printing and scanning for
 * extremes, and reaches the values of a row through virtual methods that the two concrete lists
 * answer. Each row points to its result record, from which stresses, limits, strains and minimum
 * areas are read. The grid classes map view columns to row and result columns. Clipboard and
 * report both go through such a grid, so the view numbers in the report tables must agree with
 * those set in Attach.
 */
#include "programs/sectlab/model/crack_rows.h"

#include <algorithm>
#include <cstdio>

#include "engine/concrete/section.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/change_view.h"
#include "framework/records/input_names.h"
#include "platform/core/resources.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_clipboard.h"

// The shared list and the grids get runtime class information without the schema number. The
// shared list has pure virtual methods, so an object of it can't exist; files hold the two
// concrete lists and their rows.
TVX_IMPLEMENT_SERIAL(CTRisBDB1SnittRec, CTRisEuroBDSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTRisSB1SnittRec, CTRisEuroSSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CTRisB1SnittList, CTvxRecordList)
TVX_IMPLEMENT_SERIAL(CTRisBDB1SnittList, CTRisB1SnittList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTRisSB1SnittList, CTRisB1SnittList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CTRisBDB1SnittInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CTRisSB1SnittInfo, CTvxSpreadInfo)

namespace {
// The crack tables ("Risskontroll") name each typed load by its column
// header, the beam's MEdG and MEdQ, the column's and wall's MEdG, MEdQ, NEdG
// and NEdQ.
constexpr UINT IDS_CRACK_TABLE = 1452;
// The text ids 1462 and 1466 are also the symbol ids of the first two entries in CrackTable, so a
// load has the same name where it is typed and where it is printed.
const TvxInputNames kBeamCrackNames(RUNTIME_CLASS(CTRisBDB1SnittRec), IDS_CRACK_TABLE,
                                    {{CTRisBDSnittRec::colLongTerm, 1462}, {CTRisBDSnittRec::colShortTerm, 1466}});
// Listed in view order, moments before axial forces, which is why record column 5 comes ahead of
// 4. The ids match the symbols of views 0 to 3 in the printed table.
const TvxInputNames kColumnCrackNames(RUNTIME_CLASS(CTRisSB1SnittRec), IDS_CRACK_TABLE,
                                      {{3, 1494}, {5, 1498}, {4, 1502}, {6, 1506}});
}  // namespace

namespace {

// Bit 32 is absent from both kept masks below: 31 is 1+2+4+8+16 and 207 is 1+2+4+8+64+128. An edit
// of a row therefore drops the crack results and leaves the other listed states standing.
constexpr int kCrackBit = 0x20;
// What an edit of a row leaves valid: slab and beam documents keep 1, 2, 4,
// 8 and 16; column and wall documents 1, 2, 4, 8, 64 and 128.
constexpr int kKeptBeam = 31, kKeptColumn = 207;
// "Tøyninger for snittkrefter i tilfelle: %i"
constexpr UINT kCaseHeading = 2587;

CKolmiru1TvxRec* RootOf(CTvxDataSource* source) {
  CTvxRecord* root = source ? source->GetRootRecord() : nullptr;
  return CKolmiru1TvxRec::FromObject(root);
}

// The result of a crack row while the crack results are valid; null before.
CTvxRecord* ActiveResult(CTvxRecord* row, int pointerColumn) {
  // Column 1 of the result doubles as the validity mark: a result record may exist while that
  // column is inactive, and the figure is then drawn as if there were none.
  CTvxRecord* result = row->GetPtr(pointerColumn);
  return result && result->IsColumnActive(1) ? result : nullptr;
}

// Strains of a crack result (the same columns for both result classes).
void CrackStrains(CTvxRecord* result, SectStrainFigure& figure) {
  // The flag tells the drawing whether the strains below were filled. Without a result they keep
  // the values the figure was constructed with.
  figure.results = result != nullptr;
  if (!result) return;
  figure.ec = result->GetFloat(BET_RIS_EDGE_STRAIN);
  figure.es = result->GetFloat(BET_RIS_STEEL_STRAIN);
  figure.ecs = result->GetFloat(BET_RIS_INITIAL_STRAIN);
  figure.et = result->GetFloat(BET_RIS_TENSION_EDGE_STRAIN);
  figure.ecc = result->GetFloat(BET_RIS_CREEP_COMPRESSED);
  figure.ecct = result->GetFloat(BET_RIS_CREEP_TENSION);
  figure.dcc = result->GetFloat(BET_RIS_LONG_TERM_AXIS);
}

int DrawCase(CTvxDrawing& drawing, SectStrainFigure& figure, const SectFigureColours& colours) {
  SectDrawStrainFigure(drawing, figure, colours);
  return 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Rows

void CTRisBDB1SnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTRisEuroBDSnittRec::DescribeColumns(dx);
  AddBoolCol(dx, &m_stressOnly, colStressOnly, TVX_CF_DEFAULT, 0, 0);
}

// Files up to 622 lack the flag: they are read column by column.
bool CTRisBDB1SnittRec::IsLoadableVersion(DWORD& loadFlags) {
  // The base class answers first and gets loadFlags by reference; its verdict is then handed on
  // together with the last version that lacks the flag, 623 - 1 = 622.
  const bool loadable = CTRisEuroBDSnittRec::IsLoadableVersion(loadFlags);
  return BetRowLink::IsLoadable(this, kSectStressOnlyVersion - 1, loadable, loadFlags);
}

// Must agree with the version limit in IsLoadableVersion. In a file of version 622 column 7 counts
// as absent, so no value is expected for it; from 623 on the base class decides.
bool CTRisBDB1SnittRec::IsColumnStored(int column) {
  if (column == colStressOnly && GetFileVersion() < kSectStressOnlyVersion) return false;
  return CTRisEuroBDSnittRec::IsColumnStored(column);
}

int CTRisBDB1SnittRec::DrawFigure(CTvxDrawing& drawing, int, const SectFigureColours& colours) {
  SectStrainFigure figure;
  SectFigureSection(RootOf(this), figure);
  CrackStrains(ActiveResult(this, colResult), figure);
  // The sign of the summed moment picks the compressed edge. 40 and -50 give -10, hence false; a
  // total of exactly zero also gives false.
  figure.compressionAtZero = TotalMoment() > 0.0f;
  return DrawCase(drawing, figure, colours);
}

void CTRisSB1SnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTRisEuroSSnittRec::DescribeColumns(dx);
  AddBoolCol(dx, &m_stressOnly, colStressOnly, TVX_CF_DEFAULT, 0, 0);
}

// Column rows state the first version of each column here, where beam rows override
// IsLoadableVersion and IsColumnStored instead. Both ways rest on the same version constant.
int CTRisSB1SnittRec::ColumnVersion(int column) const {
  return column == colStressOnly ? kSectStressOnlyVersion : CTRisEuroSSnittRec::ColumnVersion(column);
}

float CTRisSB1SnittRec::GetCrackMinReinforcement(int side) {
  CTvxRecord* result = GetResult();
  if (!result) return 0.0f;
  const float total = TotalMoment();
  // The negated comparisons let a total of zero count for both sides. A total of 30 answers for
  // side 0 and gives 0 for side 1; a total of -30 does the reverse.
  const bool tension = side == 1 ? !(total > 0.0f) : !(total < 0.0f);
  return tension && result->GetFloat(BET_RIS_STEEL_STRAIN) > 0.0f ? result->GetFloat(BET_RIS_MIN_AREA) : 0.0f;
}

int CTRisSB1SnittRec::DrawFigure(CTvxDrawing& drawing, int, const SectFigureColours& colours) {
  SectStrainFigure figure;
  // Set before the section is filled in, so that SectFigureSection already receives the figure as
  // turned.
  figure.turned = true;
  SectFigureSection(RootOf(this), figure);
  CrackStrains(ActiveResult(this, colResult), figure);
  figure.compressionAtZero = TotalMoment() > 0.0f;
  return DrawCase(drawing, figure, colours);
}

// ---------------------------------------------------------------------------
// Lists

int CTRisB1SnittList::GetCalcState() { return CTvxRecordList::GetCalcState() & kCrackBit; }

// The edited column is ignored: whichever input changes, the group alone chooses the mask.
int CTRisB1SnittList::GetKeptCalcState(int) { return IsColumnGroup() ? kKeptColumn : kKeptBeam; }

CTvxTreeNodeLink* CTRisB1SnittList::CreateTreeNode(CTvxChangeView* view) {
  // The node class is looked up by name at run time, so this code needs no declaration of it.
  // Where the lookup yields nothing, the plain record list node is used.
  if (CTvxTreeNodeLink* node = TvxCreateTreeNodeOfClass("CHvnSnittNode")) return node;
  return CTvxRecordList::CreateTreeNode(view);
}

CTvxChangeView* CTRisB1SnittList::GetChangeView(int index, bool existingOnly) {
  // Has to be asked before the next call, which may create the view. The clipboard format is thus
  // added once, when the view comes into being, and not again on later requests.
  const bool existed = CTvxDataSource::GetChangeView(index, true) != nullptr;
  CTvxChangeView* view = CTvxRecordList::GetChangeView(index, existingOnly);
  if (view && !existed && !existingOnly)
    view->AddClipboardFormat(SectFormatId(IsColumnGroup() ? SECT_FORMAT_CRACK_COLUMN : SECT_FORMAT_CRACK_BEAM));
  return view;
}

namespace {

// The input columns of the document's crack rows, as the clipboard carries them.
std::unique_ptr<CTvxSpreadInfo> InputInfo(CTRisB1SnittList& list, bool columns) {
  CKolmiru1TvxRec* root = RootOf(&list);
  std::unique_ptr<CTvxSpreadInfo> info;
  if (columns) {
    auto own = std::make_unique<CTRisSB1SnittInfo>();
    // The list passes itself as the row source, so its own rows are carried even if the root holds
    // another crack list. The true leaves out the result columns.
    own->Attach(root, true, &list);
    info = std::move(own);
  } else {
    auto own = std::make_unique<CTRisBDB1SnittInfo>();
    own->Attach(root, true, &list);
    info = std::move(own);
  }
  return info->GetRowSource() ? std::move(info) : nullptr;
}

}  // namespace

std::unique_ptr<CTvxDataObject> CTRisB1SnittList::CreateClipboardData() {
  std::unique_ptr<CTvxSpreadInfo> info = InputInfo(*this, IsColumnGroup());
  if (!info) return nullptr;
  return SectCreatePayload(IsColumnGroup() ? SECT_FORMAT_CRACK_COLUMN : SECT_FORMAT_CRACK_BEAM, {info.get()});
}

// Uses the same grid and format as CreateClipboardData. A change to the input columns of one must
// reach the other, which sharing InputInfo ensures.
void CTRisB1SnittList::Paste(const CTvxDataObject& data) {
  std::unique_ptr<CTvxSpreadInfo> info = InputInfo(*this, IsColumnGroup());
  if (!info) return;
  SectPastePayload(this, data, IsColumnGroup() ? SECT_FORMAT_CRACK_COLUMN : SECT_FORMAT_CRACK_BEAM, {info.get()});
}

// Rows that don't apply to `side` answer 0 and so drop out of the maximum: 0, 420 and 310 give
// 420.
float CTRisB1SnittList::GetMaxCrackMinReinforcement(int side) {
  float most = 0.0f;
  for (int i = 0; i < GetCount(); ++i) most = std::max(most, RowMinReinforcement(GetRecord(i), side));
  return most;
}

// RowStress gives 0 for a row within its limit, so only rows beyond theirs can move `worst`. Steel
// at 310 against 300 governs with limit 300; a following row at 290 against 320 yields 0 and
// leaves that limit in place. The largest stress governs, not the largest ratio to its limit. With
// an empty list `limit` is left untouched and the answer is false.
bool CTRisB1SnittList::FindStressLimitExceeded(int kind, float& limit) {
  float worst = 0.0f;
  bool found = false;
  for (int i = 0; i < GetCount(); ++i) {
    float rowLimit = 0.0f;
    const float stress = RowStress(GetRecord(i), kind, rowLimit);
    // Steel: the largest stress beyond its limit; concrete (negative): the smallest.
    const bool governs = kind == 1 ? stress > worst : stress < worst;
    if (governs) {
      worst = stress;
      limit = rowLimit;
      found = true;
    } else if (!found) {
      limit = rowLimit;
    }
  }
  return kind == 1 ? worst > 0.0f : worst < 0.0f;
}

CTvxRecord* CTRisBDB1SnittList::CreateRecord(int, int) { return new CTRisBDB1SnittRec; }
CTvxRecord* CTRisSB1SnittList::CreateRecord(int, int) { return new CTRisSB1SnittRec; }

// The cast goes to the base row class, which supplies the area itself, so rows of that base class
// are accepted too. Column rows use their own GetCrackMinReinforcement.
float CTRisBDB1SnittList::RowMinReinforcement(CTvxRecord* row, int side) {
  auto* r = DynamicDowncast<CTRisEuroBDSnittRec>(row);
  return r ? r->GetCrackMinimumArea(side == 1) : 0.0f;
}

float CTRisSB1SnittList::RowMinReinforcement(CTvxRecord* row, int side) {
  auto* r = DynamicDowncast<CTRisSB1SnittRec>(row);
  return r ? r->GetCrackMinReinforcement(side) : 0.0f;
}

namespace {

// The stress of a result when it is beyond its limit, else 0; `limit` the row's limit.
float StressBeyond(CTvxRecord* result, int kind, float& limit) {
  // Sets the limit and the returned stress to 0 together, so a row without a result can't govern.
  if (!result) return limit = 0.0f;
  const float stress = result->GetFloat(kind == 1 ? BET_RIS_STEEL_STRESS : BET_RIS_CONCRETE_STRESS);
  limit = result->GetFloat(kind == 1 ? BET_RIS_STEEL_LIMIT : BET_RIS_CONCRETE_LIMIT);
  // A stress equal to its limit is still within it. Concrete compares the other way round because
  // its values are negative: -18 against -15 is beyond, -12 is not.
  const bool beyond = kind == 1 ? limit < stress : stress < limit;
  return beyond ? stress : 0.0f;
}

}  // namespace

float CTRisBDB1SnittList::RowStress(CTvxRecord* row, int kind, float& limit) {
  return StressBeyond(row ? row->GetPtr(CTRisBDSnittRec::colResult) : nullptr, kind, limit);
}

float CTRisSB1SnittList::RowStress(CTvxRecord* row, int kind, float& limit) {
  return StressBeyond(row ? row->GetPtr(CTRisSB1SnittRec::colResult) : nullptr, kind, limit);
}

int CTRisBDB1SnittList::DrawRowFigure(CTvxRecord* row, CTvxDrawing& drawing, const SectFigureColours& colours) {
  auto* r = DynamicDowncast<CTRisBDB1SnittRec>(row);
  return r ? r->DrawFigure(drawing, 1, colours) : 0;
}

int CTRisSB1SnittList::DrawRowFigure(CTvxRecord* row, CTvxDrawing& drawing, const SectFigureColours& colours) {
  auto* r = DynamicDowncast<CTRisSB1SnittRec>(row);
  return r ? r->DrawFigure(drawing, 1, colours) : 0;
}

// ---------------------------------------------------------------------------
// Report

namespace {

// `view` is a view column of the grid set up in Attach, the rest are text ids; a unit of 0 marks a
// quantity without one.
struct TableColumn {
  int view;
  UINT explanation, symbol, unit;
};

// Table 1452 "Risskontroll" and 1453 "Spenninger fra risskontrollen" by group.
const std::vector<TableColumn>& CrackTable(bool columns) {
  static const std::vector<TableColumn> beam = {{0, 1460, 1462, 1463},  {1, 1464, 1466, 1467},  {3, 1468, 1470, 1471},
                                                {4, 1472, 1474, 1475},  {5, 1484, 1486, 1487},  {6, 1476, 1478, 0},
                                                {19, 2696, 2698, 2699}, {22, 2708, 2710, 2711}, {20, 2700, 2702, 0},
                                                {21, 2704, 2706, 0},    {23, 2712, 2714, 0}};
  // Result views lie two above those of the beam table, with the same texts: 3 becomes 5 and 19
  // becomes 21. The four loads have texts of their own. The ratio in view 4 is not printed, nor is
  // the beam's share in view 2.
  static const std::vector<TableColumn> column = {{0, 1492, 1494, 1495},  {1, 1496, 1498, 1499}, {2, 1500, 1502, 1503},
                                                  {3, 1504, 1506, 1507},  {5, 1468, 1470, 1471}, {6, 1472, 1474, 1475},
                                                  {7, 1484, 1486, 1487},  {8, 1476, 1478, 0},    {21, 2696, 2698, 2699},
                                                  {24, 2708, 2710, 2711}, {22, 2700, 2702, 0},   {23, 2704, 2706, 0},
                                                  {25, 2712, 2714, 0}};
  return columns ? column : beam;
}

const std::vector<TableColumn>& StressTable(bool columns) {
  static const std::vector<TableColumn> beam = {{15, 2680, 2682, 2683}, {16, 2684, 2686, 2687}, {17, 2688, 2690, 2691},
                                                {18, 2692, 2694, 2695}, {8, 1396, 1398, 1399},  {9, 1392, 1394, 1395},
                                                {11, 2552, 2554, 2555}, {12, 2556, 2558, 2559}, {7, 1488, 1490, 1491}};
  // Derived from `beam`, which must stay declared first so that it is filled when copied. The
  // shift of 2 is the difference between five and three leading input views: 15 becomes 17.
  static std::vector<TableColumn> column = [] {
    std::vector<TableColumn> shifted = beam;
    for (TableColumn& c : shifted) c.view += 2;
    return shifted;
  }();
  return columns ? column : beam;
}

void AddColumns(CHvnPrintFile& file, int table, const std::vector<TableColumn>& columns) {
  for (const TableColumn& c : columns) file.AddTableColumn(table, c.view, c.explanation, c.symbol, c.unit, 0, 0, 0, 0);
}

}  // namespace

void CTRisB1SnittList::PrintTables(CHvnPrintFile& file, bool details, const SectFigureColours& colours) {
  // The grid is built with its result columns this time. The tables receive a plain pointer to it,
  // so `info` has to stay alive until both have been written.
  CKolmiru1TvxRec* root = RootOf(this);
  std::unique_ptr<CTvxSpreadInfo> info;
  if (IsColumnGroup()) {
    auto own = std::make_unique<CTRisSB1SnittInfo>();
    own->Attach(root, false, this);
    info = std::move(own);
  } else {
    auto own = std::make_unique<CTRisBDB1SnittInfo>();
    own->Attach(root, false, this);
    info = std::move(own);
  }
  if (!info->GetRowSource()) return;
  file.NewLines(1);
  // One table after the other: side by side they run off the page.
  AddColumns(file, file.AddTable(info.get(), 1452, 0, 1313, 0, 0, 3), CrackTable(IsColumnGroup()));
  file.WriteTables();
  AddColumns(file, file.AddTable(info.get(), 1453, 1, 1313, 0, 0, 3), StressTable(IsColumnGroup()));
  file.WriteTables();
  if (!details) return;
  for (int i = 0; i < GetCount(); ++i) {
    char heading[160];
    // The loaded text is itself the format string, so a changed or translated text must keep
    // exactly one integer placeholder. Cases are numbered from 1, and a heading is cut at 159
    // characters.
    std::snprintf(heading, sizeof heading, TvxLoadString(kCaseHeading).c_str(), i + 1);
    file.WriteChapter(heading, 1);
    file.NewLines(1);
    // The report file serves as the drawing target, so each figure lands under its own heading
    // before EndFigure closes it.
    DrawRowFigure(GetRecord(i), file, colours);
    file.EndFigure();
  }
}

// ---------------------------------------------------------------------------
// Grids

namespace {

// Result views: slab/beam 3 R1, 4 R2, 5 R5, 6 R3, 7 R6, then 8-23 = R8-R23;
// columns and walls the same two columns further on.
void SetResultColumns(CTvxSpreadInfo& info, int first, CTvxDataSource* results) {
  // These five are out of numeric order, so they are listed one by one; the loop after them can
  // rely on consecutive numbers.
  const int leading[] = {BET_RIS_SPACING, BET_RIS_WIDTH, BET_RIS_WIDTH_LIMIT, BET_RIS_WIDTH_RATIO,
                         BET_RIS_INITIAL_STRAIN};
  for (int i = 0; i < 5; ++i) info.SetColumn(first + i, CTRisBDSnittRec::colResult, leading[i], results);
  // With first = 5, result column 15 goes to view 5 + 5 + 15 - 8 = 17, the view that the column
  // stress table prints. With first = 3 the view equals the column number.
  for (int column = BET_RIS_EDGE_STRAIN; column <= BET_RIS_K2; ++column)
    info.SetColumn(first + 5 + column - BET_RIS_EDGE_STRAIN, CTRisBDSnittRec::colResult, column, results);
}

CTvxDataSource* RowsOf(CKolmiru1TvxRec* root, CTvxDataSource* rows) {
  if (rows) return rows;
  return root ? root->GetCrackSections() : nullptr;
}

}  // namespace

// Without rows from either the caller or the root, no main source is set, and callers find that
// out through GetRowSource. Missing results merely leave the result views unset.
void CTRisBDB1SnittInfo::Attach(CKolmiru1TvxRec* root, bool inputOnly, CTvxDataSource* rows) {
  CTvxSpreadInfo::AttachSource(root);
  CTvxDataSource* source = RowsOf(root, rows);
  CTvxRecordList* results = root ? root->GetSectionList(BET_LIST_CRACK_RESULTS) : nullptr;
  if (!source) return;
  SetMainSource(source);
  SetColumn(0, CTRisBDSnittRec::colLongTerm);
  SetColumn(1, CTRisBDSnittRec::colShortTerm);
  SetColumn(2, CTRisBDSnittRec::colShare);
  // The flag keeps view 24 even with `inputOnly`, so view numbers don't depend on the mode; the
  // clipboard grid has views 0 to 2 and 24 with a gap between.
  SetColumn(kStressOnlyView, CTRisBDB1SnittRec::colStressOnly);
  if (!inputOnly && results) SetResultColumns(*this, 3, results);
}

void CTRisSB1SnittInfo::Attach(CKolmiru1TvxRec* root, bool inputOnly, CTvxDataSource* rows) {
  CTvxSpreadInfo::AttachSource(root);
  CTvxDataSource* source = RowsOf(root, rows);
  CTvxRecordList* results = root ? root->GetSectionList(BET_LIST_COLUMN_CRACK_RESULTS) : nullptr;
  if (!source) return;
  SetMainSource(source);
  SetColumn(0, CTRisSB1SnittRec::colMG);
  SetColumn(1, CTRisSB1SnittRec::colMQ);
  SetColumn(2, CTRisSB1SnittRec::colNG);
  SetColumn(3, CTRisSB1SnittRec::colNQ);
  SetColumn(4, CTRisSB1SnittRec::colRatio);
  SetColumn(kStressOnlyView, CTRisSB1SnittRec::colStressOnly);
  // Results begin at 5, after the five inputs. This start and the shift of 2 in StressTable belong
  // together: adding an input view means changing both, along with the views in CrackTable.
  if (!inputOnly && results) SetResultColumns(*this, 5, results);
}
