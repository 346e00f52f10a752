/*
 * Prints the minimum reinforcement of a section as one group of rows chosen by the model type. A
 * constant table per section kind pairs a heading id with a column of the minimum record, and the
 * small info classes differ only in the table they return. SectPrintMinimum creates the info for
 * the model, attaches it to the root, and then adds the headings in the same row order as the
 * attached columns before writing the group.
 */
#include "framework/graphics/report_writer.h"
#include "programs/sectlab/model/minimum_results.h"
#include "programs/sectlab/model/root_record.h"

TVX_IMPLEMENT_DYNAMIC(CBTMinArmB1InfoBase, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBTMinArmDekkeB1Info, CBTMinArmB1InfoBase)
TVX_IMPLEMENT_DYNAMIC(CBTMinArmBjelkeB1Info, CBTMinArmB1InfoBase)
TVX_IMPLEMENT_DYNAMIC(CBTMinArmT_BjeB1Info, CBTMinArmBjelkeB1Info)
TVX_IMPLEMENT_DYNAMIC(CBTMinArmR_SoyB1Info, CBTMinArmB1InfoBase)
TVX_IMPLEMENT_DYNAMIC(CBTMinArmS_SoyB1Info, CBTMinArmB1InfoBase)
TVX_IMPLEMENT_DYNAMIC(CBTMinArmDVeggB1Info, CBTMinArmB1InfoBase)
TVX_IMPLEMENT_DYNAMIC(CBTMinArmEVeggB1Info, CBTMinArmB1InfoBase)

namespace {
// Required values first, then the values of the design, then the entered bars.
constexpr SectMinimumRow kSlabRows[] = {
    {1292, 5}, {2592, 4}, {1756, 8}, {1760, 9}, {1764, 10}, {2596, 11}, {2620, 12}, {2624, 13}, {1252, 6}, {1260, 1},
    {1264, 0}, {1268, 7}, {1276, 3}, {1280, 2}, {2612, 19}, {2600, 16}, {2616, 20}, {2604, 17}, {2608, 18}};
constexpr SectMinimumRow kBeamRows[] = {
    {1292, 5},  {2592, 4},  {2716, 11}, {2620, 12}, {2624, 8},  {1296, 13}, {2652, 14}, {2656, 15}, {2668, 16},
    {1256, 6},  {1260, 1},  {1264, 0},  {1272, 7},  {1276, 3},  {1280, 2},  {2660, 9},  {1300, 10}, {1304, 12},
    {2636, 21}, {2600, 18}, {2640, 22}, {2604, 19}, {2608, 20}, {2648, 24}, {2644, 23}};
// Holds the beam's headings in the same order plus five of its own: 1768, 1772, 1776, 2676 and
// 2672. The bar columns that start at 18 for the beam start at 23 here.
constexpr SectMinimumRow kTeeBeamRows[] = {{1292, 5},  {2592, 4},  {2716, 11}, {2620, 12}, {2624, 8},  {1296, 13},
                                           {2652, 14}, {2656, 15}, {2668, 16}, {1768, 18}, {1772, 19}, {1256, 6},
                                           {1260, 1},  {1264, 0},  {1272, 7},  {1276, 3},  {1280, 2},  {2660, 9},
                                           {1300, 10}, {1304, 12}, {1776, 20}, {2636, 26}, {2600, 23}, {2640, 27},
                                           {2604, 24}, {2608, 25}, {2648, 29}, {2644, 28}, {2676, 30}, {2672, 31}};
constexpr SectMinimumRow kRectColumnRows[] = {{1292, 12}, {2592, 13}, {2720, 11}, {2724, 15}, {2668, 16}, {2728, 17},
                                              {1732, 5},  {1736, 4},  {1740, 3},  {1744, 8},  {1748, 7},  {1752, 6},
                                              {2660, 1},  {1300, 2},  {1304, 0},  {2736, 21}, {2744, 18}, {2608, 20},
                                              {2732, 22}, {2740, 19}, {2648, 24}, {2644, 23}};
// Has the trio of columns 5, 4, 3 but not the second trio 8, 7, 6 of the rectangular column, so
// the six leading rows point four columns lower than there.
constexpr SectMinimumRow kCircleColumnRows[] = {{1292, 8},  {2592, 9},  {2720, 7},  {2724, 11}, {2668, 12}, {2728, 13},
                                                {1284, 5},  {1288, 4},  {2752, 3},  {2660, 1},  {1300, 2},  {1304, 0},
                                                {2748, 15}, {2608, 14}, {2648, 17}, {2644, 16}};
// Columns 12 to 17 are the Eurocode values of the double wall's result, and 1, 2, 0 and 4, 5, 3
// are spacing, diameter and area of face 1 and face 2. Renumbering those enums means changing this
// table too.
constexpr SectMinimumRow kDoubleWallRows[] = {{1292, 12}, {2592, 17}, {1792, 13}, {1812, 16}, {2756, 14}, {2760, 15},
                                              {1784, 1},  {1736, 2},  {1740, 0},  {1788, 4},  {1748, 5},  {1752, 3},
                                              {2768, 22}, {2744, 19}, {2764, 23}, {2740, 20}, {2608, 21}};
// The same arrangement for the one layer: columns 6 to 11 hold the Eurocode values and 1, 2, 0
// spacing, diameter and area.
constexpr SectMinimumRow kSingleWallRows[] = {{1292, 6}, {2592, 11}, {1792, 7}, {1812, 10}, {2757, 8}, {2761, 9},
                                              {1792, 1}, {1288, 2},  {1292, 0}, {2772, 14}, {2608, 13}};

constexpr UINT kMinimumTitle = 1248;

template <size_t N>
std::vector<SectMinimumRow> RowsOf(const SectMinimumRow (&rows)[N]) {
  // N is deduced from the array, so a row can be added to a table without keeping a count.
  return {rows, rows + N};
}
}  // namespace

std::vector<SectMinimumRow> CBTMinArmDekkeB1Info::Rows() const { return RowsOf(kSlabRows); }
std::vector<SectMinimumRow> CBTMinArmBjelkeB1Info::Rows() const { return RowsOf(kBeamRows); }
std::vector<SectMinimumRow> CBTMinArmT_BjeB1Info::Rows() const { return RowsOf(kTeeBeamRows); }
std::vector<SectMinimumRow> CBTMinArmR_SoyB1Info::Rows() const { return RowsOf(kRectColumnRows); }
std::vector<SectMinimumRow> CBTMinArmS_SoyB1Info::Rows() const { return RowsOf(kCircleColumnRows); }
std::vector<SectMinimumRow> CBTMinArmDVeggB1Info::Rows() const { return RowsOf(kDoubleWallRows); }
std::vector<SectMinimumRow> CBTMinArmEVeggB1Info::Rows() const { return RowsOf(kSingleWallRows); }

std::unique_ptr<CBTMinArmB1InfoBase> CBTMinArmB1InfoBase::ForModel(int model) {
  switch (model) {
    case SECT_MODEL_SLAB: return std::make_unique<CBTMinArmDekkeB1Info>();
    case SECT_MODEL_RECT_BEAM:
    case SECT_MODEL_POLYGON_BEAM: return std::make_unique<CBTMinArmBjelkeB1Info>();
    case SECT_MODEL_TEE_BEAM: return std::make_unique<CBTMinArmT_BjeB1Info>();
    case SECT_MODEL_RECT_COLUMN: return std::make_unique<CBTMinArmR_SoyB1Info>();
    case SECT_MODEL_CIRCLE_COLUMN: return std::make_unique<CBTMinArmS_SoyB1Info>();
    case SECT_MODEL_DOUBLE_WALL: return std::make_unique<CBTMinArmDVeggB1Info>();
    case SECT_MODEL_SINGLE_WALL: return std::make_unique<CBTMinArmEVeggB1Info>();
    // A model without a table gets no info, and SectPrintMinimum then leaves the file untouched.
    default: return nullptr;
  }
}

void CBTMinArmB1InfoBase::Attach(CKolmiru1TvxRec* root) {
  CTvxSpreadInfo::AttachSource(root);
  CTvxRecord* minimum = root ? root->GetMinReinforcement() : nullptr;
  if (!minimum) return;
  SetMainSource(minimum);
  const std::vector<SectMinimumRow> rows = Rows();
  // The position in the table becomes the printed row and the table supplies the record column:
  // the first slab row ties position 0 to column 5. SectPrintMinimum numbers its headings by the
  // same index, so both must use the same Rows.
  for (size_t i = 0; i < rows.size(); ++i) SetColumn(static_cast<int>(i), rows[i].column);
}

void SectPrintMinimum(CKolmiru1TvxRec* root, CHvnPrintFile& file) {
  std::unique_ptr<CBTMinArmB1InfoBase> info = CBTMinArmB1InfoBase::ForModel(root ? root->GetModelType() : 0);
  if (!info) return;
  info->Attach(root);
  // Checked before AddGroup, so that without a row source not even the title is added.
  if (!info->GetRowSource()) return;
  // The file gets a plain pointer to the info, which therefore has to live until WriteGroups has
  // run at the end.
  const int group = file.AddGroup(info.get(), kMinimumTitle, 1, 0, 0, 0, 0, 0);
  const std::vector<SectMinimumRow> rows = info->Rows();
  // One table entry stands for three text ids: heading 1292 uses 1292, 1294 and 1295. A new
  // heading needs texts at all three offsets.
  for (size_t i = 0; i < rows.size(); ++i)
    file.AddGroupColumn(group, static_cast<int>(i), rows[i].heading, rows[i].heading + 2, rows[i].heading + 3, 0);
  file.WriteGroups();
}
