/*
 * Keeps the reinforcement of footings and walls: layers of spaced bars for slab and stem faces,
 * and counted bar groups for a pad's column. A record takes its first diameter and cover from the
 * document's general reinforcement record, and a layer then keeps start, end and length consistent
 * whenever one of them is edited. The lists sum steel weight, exchange column bars with a section
 * object and copy or paste two related lists as one payload. The info classes bind a list to the
 * column layout that clipboard and printing share. At start-up the file also registers the names
 * by which the input check reports each column.
 */
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/calculation/footing_design_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/concrete/reinforcement_data.h"
#include "engine/slabs/column_section.h"
#include "engine/statics/run_record.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/clipboard_payload.h"
#include "framework/records/input_limits.h"
#include "framework/records/input_names.h"
#include "platform/core/data_object.h"
#include "platform/core/services.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/wall_problem.h"

TVX_IMPLEMENT_SERIAL(CLArmSGeoListe, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CLArmFGeoListe, CLArmSGeoListe, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CLArmSGeoRec, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CLArmFGeoRec, CLArmSGeoRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CSArmSGeoListe, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CSArmSGeoRec, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CSArmSGeoInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CLArmSGeoInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CLArmFGeoInfo, CLArmSGeoInfo)

namespace {
// 7850 kg/m3 divided by 1e9, because diameters, spacings and lengths are in mm; the weights
// therefore come out in kg.
constexpr double kSteelDensity = 7.85e-6;  // kg/mm3

// The general reinforcement record of bar list `listId` in the record's own document.
CKGenArmTvxRec* GenArmOf(CTvxRecord* record, int listId) {
  // Each step may fail: the run record may not be this program's root, the root may have no
  // material record, and the material may have nothing for this list. The result is then null, and
  // the callers leave the record's values as they are.
  auto* root = DynamicDowncast<CTvxRarovaKjor>(TekGetRunRecord(record));
  CBMatGeotRec* material = root ? root->GetMaterialRecord() : nullptr;
  return material ? DynamicDowncast<CKGenArmTvxRec>(material->GetGenArmRecord(listId)) : nullptr;
}

// Copy and paste of column bars both look the data up by this exact name, so changing it cuts off
// data copied under the old one.
constexpr const char* kColumnBarsFormat = "HVNW Rarova SøyleArmering";

// Titles of the column-bar tables by kind, and the columns' explanation,
// symbol and unit texts.
enum : UINT {
  IDS_GEO_COLUMN_BARS_LEFT_RIGHT = 1313,
  IDS_GEO_COLUMN_BARS_UPPER_LOWER = 1314,
  IDS_GEO_COLUMN_BARS_CIRCULAR = 1315,
  // For each of the three column texts PrintTable also reads the ids 2 and 3 above it, so 1324
  // brings in 1326 and 1327. Keep those offsets when texts are renumbered.
  IDS_GEO_COLUMN_BARS_DIAMETER = 1324,
  IDS_GEO_COLUMN_BARS_COUNT = 1332,
  IDS_GEO_COLUMN_BARS_COVER = 1336,
};

// The bar tables of the three models show one class of layer in each face's
// list, titled by the face: the input check names a layer's column by the
// table of its list and the column's heading.
enum : UINT {
  IDS_NAME_SLAB_BOTTOM = 23954,
  IDS_NAME_SLAB_TOP = 23955,
  IDS_NAME_STEM_BACK = 23956,
  IDS_NAME_STEM_FRONT = 23957,
  IDS_NAME_PAD_BOTTOM_X = 23958,
  IDS_NAME_PAD_TOP_X = 23959,
  IDS_NAME_PAD_BOTTOM_Z = 23960,
  IDS_NAME_PAD_TOP_Z = 23961,
  IDS_NAME_STRIP_BOTTOM = 23962,
  IDS_NAME_STRIP_TOP = 23963,
  IDS_NAME_DIAMETER = 23964,
  IDS_NAME_SPACING = 23965,
  IDS_NAME_COVER = 23966,
  IDS_NAME_X1 = 23967,
  IDS_NAME_X2 = 23968,
  IDS_NAME_X3 = 23969,
  IDS_NAME_Y1 = 23970,
  IDS_NAME_Y2 = 23971,
  IDS_NAME_Y3 = 23972,
  IDS_NAME_Z1 = 23973,
  IDS_NAME_Z2 = 23974,
  IDS_NAME_Z3 = 23975,
  IDS_NAME_F1 = 23976,
  IDS_NAME_F2 = 23977,
  // The column's bars: the form's title names the first list, which holds
  // the bars of the left and right sides or, in a circular column, all.
  IDS_NAME_COLUMN_BARS = 23978,
  IDS_NAME_COLUMN_BARS_UPPER_LOWER = 23979,
  IDS_NAME_COUNT = 23980,
};

// One face's table: the positions along the bars by `along` (start, end,
// length), across them (the pad's, start and end) by `across`.
void RegisterLayerTable(const CRuntimeClass* problem, int listId, UINT title, const UINT (&along)[3],
                        const UINT* across) {
  const TvxInputLabel labels[] = {
      {CLArmSGeoRec::colDiameter, IDS_NAME_DIAMETER},
      {CLArmSGeoRec::colSpacing, IDS_NAME_SPACING},
      {CLArmSGeoRec::colCover, IDS_NAME_COVER},
      {CLArmSGeoRec::colStart, along[0]},
      {CLArmSGeoRec::colEnd, along[1]},
      {CLArmSGeoRec::colLength, along[2]},
      {CLArmSGeoRec::colAnchorStart, IDS_NAME_F1},
      {CLArmSGeoRec::colAnchorEnd, IDS_NAME_F2},
  };
  TvxRegisterListInputNames(RUNTIME_CLASS(CLArmSGeoRec), problem, listId, title, labels);
  // The positions across the bars are columns of the derived record class and are registered under
  // that class. Wall and strip tables pass null here because their layers are described per metre
  // and have no such columns.
  if (across)
    TvxRegisterListInputNames(RUNTIME_CLASS(CLArmFGeoRec), problem, listId, title,
                              {{CLArmFGeoRec::colAcrossStart, across[0]}, {CLArmFGeoRec::colAcrossEnd, across[1]}});
}

// The constructor of this single constant does the registration during static initialization, so
// no other code has to call it. A new bar list needs its own line here to get names in the input
// check.
const struct LayerTableNames {
  LayerTableNames() {
    constexpr UINT x[3] = {IDS_NAME_X1, IDS_NAME_X2, IDS_NAME_X3}, y[3] = {IDS_NAME_Y1, IDS_NAME_Y2, IDS_NAME_Y3},
                   z[3] = {IDS_NAME_Z1, IDS_NAME_Z2, IDS_NAME_Z3};
    // Bars running along x are spread out along z and the other way round, so the across names are
    // those of the opposite axis: a layer in x uses X1 to X3 along and Z1, Z2 across.
    constexpr UINT acrossX[2] = {IDS_NAME_Z1, IDS_NAME_Z2}, acrossZ[2] = {IDS_NAME_X1, IDS_NAME_X2};
    const CRuntimeClass* wall = RUNTIME_CLASS(CGStotteProblem);
    RegisterLayerTable(wall, WALL_LIST_SLAB_BOTTOM_BARS, IDS_NAME_SLAB_BOTTOM, x, nullptr);
    RegisterLayerTable(wall, WALL_LIST_SLAB_TOP_BARS, IDS_NAME_SLAB_TOP, x, nullptr);
    RegisterLayerTable(wall, WALL_LIST_BACK_BARS, IDS_NAME_STEM_BACK, y, nullptr);
    RegisterLayerTable(wall, WALL_LIST_FRONT_BARS, IDS_NAME_STEM_FRONT, y, nullptr);
    const CRuntimeClass* pad = RUNTIME_CLASS(CGFundProblem);
    RegisterLayerTable(pad, GEO_LIST_BOTTOM_BARS, IDS_NAME_PAD_BOTTOM_X, x, acrossX);
    RegisterLayerTable(pad, GEO_LIST_TOP_BARS, IDS_NAME_PAD_TOP_X, x, acrossX);
    RegisterLayerTable(pad, GEO_LIST_BOTTOM_BARS_Z, IDS_NAME_PAD_BOTTOM_Z, z, acrossZ);
    RegisterLayerTable(pad, GEO_LIST_TOP_BARS_Z, IDS_NAME_PAD_TOP_Z, z, acrossZ);
    const CRuntimeClass* strip = RUNTIME_CLASS(CGStripeProblem);
    RegisterLayerTable(strip, GEO_LIST_BOTTOM_BARS, IDS_NAME_STRIP_BOTTOM, x, nullptr);
    RegisterLayerTable(strip, GEO_LIST_TOP_BARS, IDS_NAME_STRIP_TOP, x, nullptr);
    // Column bars are registered for the pad problem alone. The same three column names serve both
    // lists, and the title tells them apart.
    for (const auto& [listId, title] : {std::pair{GEO_LIST_COLUMN_BARS, IDS_NAME_COLUMN_BARS},
                                        std::pair{GEO_LIST_COLUMN_BARS_LAST, IDS_NAME_COLUMN_BARS_UPPER_LOWER}})
      TvxRegisterListInputNames(RUNTIME_CLASS(CSArmSGeoRec), pad, listId, title,
                                {{CSArmSGeoRec::colDiameter, IDS_NAME_DIAMETER},
                                 {CSArmSGeoRec::colCount, IDS_NAME_COUNT},
                                 {CSArmSGeoRec::colCover, IDS_NAME_COVER}});
  }
} kLayerTableNames;
}  // namespace

// Rounds to a whole ten, with k deciding where it tips over: a last digit of about 10 - 10k or
// more goes up. With k = 0.2, 47 gives trunc(4.9) = 4, so 40, while 49 gives trunc(5.1) = 5, so
// 50. With k = 0.8, 43 already gives 50. Truncation is toward zero, so negative values behave
// differently: -43 with k = 0.2 gives -40.
float GeoRoundTen(float value, float k) { return std::trunc(value * 0.1f + k) * 10.0f; }

// ---------------------------------------------------------------------------
// Lists

CLArmSGeoListe::CLArmSGeoListe(int listId) : m_listId(listId) {
  // Side 1 marks the faces that take the bottom values of the general reinforcement record in
  // CLArmSGeoRec::OnUpdate. The back of a wall's stem counts as such a face; a list not named here
  // gets side 0 and the top values.
  m_side = (listId == GEO_LIST_BOTTOM_BARS || listId == GEO_LIST_BOTTOM_BARS_Z || listId == GEO_LIST_WALL_SLAB_BOTTOM ||
            listId == GEO_LIST_WALL_STEM_BACK)
               ? 1
               : 0;
}

double CLArmSGeoListe::GetSteelWeight() {
  double sum = 0;
  for (CLArmSGeoRec* layer : TvxRecordsOf<CLArmSGeoRec>(this)) sum += layer->GetSteelWeight();
  return sum;
}

namespace {
// A list has no document of its own to ask, so the root is found through the record that owns it.
// Null when the list has no owner or the owner belongs to another kind of root; callers must
// check.
CTvxRarovaKjor* RootOfList(CTvxRecordList* list) {
  CTvxRecord* owner = list->GetOwnerRecord();
  return owner ? DynamicDowncast<CTvxRarovaKjor>(TekGetRunRecord(owner)) : nullptr;
}
}  // namespace

// Names the two lists that are copied together and the clipboard format they travel under. The
// model has to be checked as well as the list id, since pad and strip share the ids of their
// bottom and top lists. For a strip either list yields the pair, for a wall just the first of the
// two. Otherwise the format is null, which means the list can be neither copied nor pasted.
CLArmSGeoListe::Pair CLArmSGeoListe::GetPair() {
  CTvxRarovaKjor* root = RootOfList(this);
  const int model = root ? root->GetModelType() : GEO_MODEL_NONE;
  if (model == GEO_MODEL_STRIP && (m_listId == GEO_LIST_BOTTOM_BARS || m_listId == GEO_LIST_TOP_BARS))
    return {"HVNW Rarova StrekkArmering Stripe", GEO_LIST_BOTTOM_BARS, GEO_LIST_TOP_BARS};
  if (model == GEO_MODEL_WALL && m_listId == GEO_LIST_WALL_SLAB_BOTTOM)
    return {"HVNW Rarova StrekkArmering StøttemurSal", GEO_LIST_WALL_SLAB_BOTTOM, GEO_LIST_WALL_SLAB_TOP};
  if (model == GEO_MODEL_WALL && m_listId == GEO_LIST_WALL_STEM_BACK)
    return {"HVNW Rarova StrekkArmering StøttemurMur", GEO_LIST_WALL_STEM_BACK, GEO_LIST_WALL_STEM_FRONT};
  return {};
}

// The pad has separate formats for its two bar directions, so layers copied from one direction are
// not found when pasting into the other.
CLArmSGeoListe::Pair CLArmFGeoListe::GetPair() {
  if (GetListId() == GEO_LIST_BOTTOM_BARS)
    return {"HVNW Rarova StrekkArmering FundamentBre", GEO_LIST_BOTTOM_BARS, GEO_LIST_TOP_BARS};
  if (GetListId() == GEO_LIST_BOTTOM_BARS_Z)
    return {"HVNW Rarova StrekkArmering FundamentLen", GEO_LIST_BOTTOM_BARS_Z, GEO_LIST_TOP_BARS_Z};
  return {};
}

// Virtual construction of the matching info: the shared copy and paste code calls this so that the
// pad's lists also carry their two across columns.
std::unique_ptr<CLArmSGeoInfo> CLArmSGeoListe::MakeInfo() { return std::make_unique<CLArmSGeoInfo>(); }

std::unique_ptr<CLArmSGeoInfo> CLArmFGeoListe::MakeInfo() { return std::make_unique<CLArmFGeoInfo>(); }

std::unique_ptr<CTvxDataObject> CLArmSGeoListe::CreateClipboardData() {
  const Pair pair = GetPair();
  CTvxRarovaKjor* root = RootOfList(this);
  if (!pair.format || !root) return nullptr;
  // The order first, second is part of the payload's layout; Paste binds its infos in the same
  // order, so the two must be changed together.
  std::unique_ptr<CLArmSGeoInfo> first = MakeInfo(), second = MakeInfo();
  first->BindList(root, pair.first);
  second->BindList(root, pair.second);
  const std::vector<BYTE> bytes = TvxCreateDataGroupFile({first.get(), second.get()})->GetBytes();
  auto data = std::make_unique<CTvxDataObject>();
  // The string is built from a begin and end pointer pair, so zero bytes inside the binary payload
  // are kept.
  data->SetData(TvxRegisterClipboardFormat(pair.format), std::string(bytes.begin(), bytes.end()));
  return data;
}

void CLArmSGeoListe::Paste(const CTvxDataObject& data) {
  const Pair pair = GetPair();
  CTvxRarovaKjor* root = RootOfList(this);
  std::string bytes;
  // The null format is tested before it is used to register a clipboard format. On any of these
  // failures both lists stay untouched; otherwise the payload replaces the contents of the pair,
  // not just of the list that was asked.
  if (!pair.format || !root || !data.GetData(TvxRegisterClipboardFormat(pair.format), bytes)) return;
  std::unique_ptr<CLArmSGeoInfo> first = MakeInfo(), second = MakeInfo();
  first->BindList(root, pair.first);
  second->BindList(root, pair.second);
  TvxPastePayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(),
                  {{first.get(), TVX_PASTE_REPLACE_ALL}, {second.get(), TVX_PASTE_REPLACE_ALL}});
}

// Accepts the root as source and looks the list up in its current problem. If the source is
// something else or there is no problem, a null list is bound. The qualified AttachSource call
// goes to the base class version whatever a derived class overrides.
void CLArmSGeoInfo::BindList(CTvxDataSource* source, int listId) {
  auto* root = DynamicDowncast<CTvxRarovaKjor>(source);
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  CTvxRecordList* list = problem ? problem->GetList(listId) : nullptr;
  CTvxSpreadInfo::AttachSource(list);
  SetMainSource(list);
  for (int column : {0, 2, 3, 4, 5, 6, 7, 8, 9}) SetColumn(column, column);
}

// The base binding has to come first, since it attaches the list that these two further columns
// refer to.
void CLArmFGeoInfo::BindList(CTvxDataSource* source, int listId) {
  CLArmSGeoInfo::BindList(source, listId);
  SetColumn(10, CLArmFGeoRec::colAcrossStart);
  SetColumn(11, CLArmFGeoRec::colAcrossEnd);
}

// ---------------------------------------------------------------------------
// Bar layer

void CLArmSGeoRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  constexpr WORD kLimits = TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
  AddFloatCol(dx, &m_diameter, colDiameter,
              {.flags = kLimits, .format = "%.1f", .initial = 12, .min = 1, .userMin = 3, .userMax = 40});
  AddIntCol(dx, &m_count, colCount,
            {.flags = TVX_CF_DEFAULT | kLimits, .format = "%i", .initial = 0, .min = 1, .userMin = 1, .userMax = 20});
  AddFloatCol(dx, &m_cover, colCover,
              {.flags = kLimits, .format = "%.0f", .initial = 0, .min = 0, .userMin = 5, .userMax = 1000});
  AddFloatCol(
      dx, &m_spacing, colSpacing,
      {.flags = TVX_CF_DEFAULT | kLimits, .format = "%.0f", .initial = 0, .min = 10, .userMin = 50, .userMax = 1000});
  // Positions may be negative, as a start can lie up to 500 mm before the origin. Start and end
  // have no upper limit of their own; what bounds them is the length derived from them.
  AddFloatCol(dx, &m_start, colStart, {.flags = TVX_CF_USER_MIN, .format = "%.0f", .userMin = -500});
  AddFloatCol(dx, &m_end, colEnd, {.flags = TVX_CF_USER_MIN, .format = "%.0f", .userMin = 0});
  // OnFieldChanged also tests a typed start or end against these limits, through the length it
  // would produce, so changing them changes which positions can be entered.
  AddFloatCol(dx, &m_length, colLength,
              {.flags = kLimits, .format = "%.0f", .initial = 0, .min = 50, .userMin = 100, .userMax = 15000});
  constexpr WORD kFactor = TVX_CF_DEFAULT | kLimits | TVX_CF_PROGRAM_MAX;
  // Both factors share one description with the range 0 to 1; the field's address decides which
  // column it is given.
  for (float* f : {&m_anchorStart, &m_anchorEnd})
    AddFloatCol(dx, f, f == &m_anchorStart ? colAnchorStart : colAnchorEnd,
                {.flags = kFactor, .format = "%.2f", .initial = 0, .min = 0, .max = 1, .userMin = 0, .userMax = 1});
  AddIntCol(dx, &m_origin, colOrigin,
            {.flags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN,
             .format = "%i",
             .initial = -1,
             .min = -1,
             .userMin = -1});
  AddPtrCol(dx, &m_link, colLink, 0);
}

void CLArmSGeoRec::OnUpdate(bool restoring) {
  CTvxElemData::OnUpdate(restoring);
  // A record being restored or replaced must keep the values it has, so the defaults are applied
  // in the remaining cases alone.
  if (restoring || IsBeingReplaced()) return;
  auto* list = dynamic_cast<CLArmSGeoListe*>(GetParent());
  CKGenArmTvxRec* data = list ? GenArmOf(this, list->GetListId()) : nullptr;
  if (!data) return;
  const bool bottom = list->GetSide() == 1;
  // The members are assigned directly instead of through StoreFloat, so setting the defaults does
  // not pass through OnFieldChanged.
  m_diameter = bottom ? data->m_bottomDiameter : data->m_topDiameter;
  m_cover = bottom ? data->m_bottomCover : data->m_topCover;
}

// Called both before and after a value is stored. Before, a value that would give an invalid
// length is turned down; after, the other two of start, end and length are brought into line.
// While m_coupling is set, calls go straight to the base class, so the stores made here do not set
// off a further round of coupling.
bool CLArmSGeoRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // A start or end typed beyond the other end, or beyond the longest layer,
  // would leave the coupled length below outside what its field takes (a
  // layer of no length the next calculation refuses): refused before it is
  // stored, by the length's own limits message.
  if ((code & TVX_SET_VALIDATE_BEFORE) && !(code & TVX_SET_VALIDATE_AFTER) && (code & TVX_TYPE_FLOAT) && !m_coupling &&
      (column == colStart || column == colEnd || column == colLength)) {
    // The new value is not in its member yet, so the length is worked out from the typed value and
    // the stored opposite end. With an end of 1000, a typed start of 300 gives 700. A start of
    // 1200 would give -200, which is raised to 0 so that the message never shows a negative
    // length.
    const double typed = *static_cast<const float*>(value);
    double length = typed;
    if (column == colStart) length = std::max(0.0, m_end - typed);
    if (column == colEnd) length = std::max(0.0, typed - m_start);
    if (const CTvxColInfo* info = GetColInfo(colLength); info && !info->IsValidFloat(static_cast<float>(length))) {
      AfxMessageBox(TvxLimitsTextFor(this, colLength, length), MB_OK | MB_ICONERROR, 0);
      return false;
    }
  }
  // Anything but a finished, outermost store is left to the base class; a finished one is dealt
  // with completely below and does not reach it.
  if (!(code & TVX_SET_VALIDATE_AFTER) || m_coupling) return CTvxElemData::OnFieldChanged(value, code, sender, column);
  m_coupling = true;
  switch (column) {
    // A changed start keeps the end: start 300 and end 1000 give length 700. If the start has
    // passed the end, the end is moved along to it, and the length becomes 0 rather than negative.
    case colStart:
      if (m_start > m_end) StoreFloat(m_start, colEnd);
      StoreFloat(m_end - m_start, colLength);
      break;
    case colEnd:
      if (m_start > m_end) StoreFloat(m_end, colStart);
      StoreFloat(m_end - m_start, colLength);
      break;
    // A changed length keeps the start and moves the end: start 300 and length 500 give end 800.
    case colLength: StoreFloat(m_start + m_length, colEnd); break;
    default: break;
  }
  m_coupling = false;
  return true;
}

// Fills a whole layer at once, as a calculation does. Coupling is off meanwhile, because storing
// the new start while the old end is still in place would otherwise move that end or derive a
// length from it.
void CLArmSGeoRec::SetValues(float diameter, int count, float cover, float spacing, float start, float end, int origin,
                             float anchorStart, float anchorEnd) {
  m_coupling = true;
  StoreFloat(diameter, colDiameter);
  StoreFloat(cover, colCover);
  StoreInt(count, colCount);
  // With 0.08 the spacing is practically rounded down, which puts in more steel rather than less:
  // 148 becomes 140, and 149.5 still becomes 150.
  StoreFloat(GeoRoundTen(spacing, 0.08f), colSpacing);
  // Positive starts tend downward and ends upward, so rounding mostly lengthens a layer: 123 to
  // 1874 becomes 120 to 1880.
  StoreFloat(GeoRoundTen(start, 0.2f), colStart);
  StoreFloat(GeoRoundTen(end, 0.8f), colEnd);
  // Taken from the rounded members, not the arguments, so that start + length = end holds exactly
  // as in an edited layer; the example above gives 1760.
  StoreFloat(m_end - m_start, colLength);
  StoreFloat(anchorStart, colAnchorStart);
  StoreFloat(anchorEnd, colAnchorEnd);
  StoreInt(origin, colOrigin);
  m_coupling = false;
}

// The smallest length the column description permits, or 0 if it sets no minimum, so the limit is
// kept in one place.
double CLArmSGeoRec::LeastLength() {
  const CTvxColInfo* info = GetColInfo(colLength);
  return info && info->HasMin() ? info->GetFloatMin() : 0.0;
}

// Steel area per metre across the bars: a spacing of 200 gives 5 bars per metre, each with the
// area of its diameter. A layer whose spacing is not set yet counts as no steel, which also avoids
// dividing by zero.
float CLArmSGeoRec::GetAreaPerMetre() const {
  return m_spacing > 0 ? static_cast<float>(1000.0 / m_spacing * GeoBarArea(m_diameter)) : 0.0f;
}

// Weight in kg for one metre of wall or strip. For 12 mm bars at 200 with a length of 2000, 5 bars
// of about 113 mm2 give roughly 8.9 kg.
float CLArmSGeoRec::GetSteelWeight() {
  if (m_spacing <= 0) return 0.0f;
  return static_cast<float>(1000.0 / m_spacing * GeoBarArea(m_diameter) * m_length * kSteelDensity);
}

void CLArmFGeoRec::DescribeColumns(CTvxDataExchange& dx) {
  CLArmSGeoRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_acrossStart, colAcrossStart, {.flags = TVX_CF_USER_MIN, .format = "%.0f", .userMin = -500});
  AddFloatCol(dx, &m_acrossEnd, colAcrossEnd, {.flags = TVX_CF_USER_MIN, .format = "%.0f", .userMin = 0});
}

void CLArmFGeoRec::SetValues(float diameter, int count, float cover, float spacing, float start, float end, int origin,
                             float anchorStart, float anchorEnd, float acrossStart, float acrossEnd) {
  // The base call switches coupling off again before it returns. The across positions can be
  // stored after it without protection, as OnFieldChanged has no case that links them to another
  // column.
  CLArmSGeoRec::SetValues(diameter, count, cover, spacing, start, end, origin, anchorStart, anchorEnd);
  StoreFloat(GeoRoundTen(acrossStart, 0.2f), colAcrossStart);
  StoreFloat(GeoRoundTen(acrossEnd, 0.8f), colAcrossEnd);
}

// The whole pad layer rather than one metre of it: the width covered, divided by the spacing,
// replaces the 1000 mm. The number of bars is not rounded, so 1900 mm at 200 counts as 9.5 bars.
float CLArmFGeoRec::GetSteelWeight() {
  if (m_spacing <= 0) return 0.0f;
  return static_cast<float>((m_acrossEnd - m_acrossStart) / m_spacing * GeoBarArea(m_diameter) * m_length *
                            kSteelDensity);
}

// ---------------------------------------------------------------------------
// Column starter bars

void CSArmSGeoRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  constexpr WORD kLimits = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
  AddFloatCol(dx, &m_diameter, colDiameter,
              {.flags = kLimits, .format = "%.1f", .initial = 16, .min = 1, .userMin = 3, .userMax = 55});
  // The count starts at 0, so a new group adds no area until someone enters its bars, even though
  // diameter and cover already have values.
  AddIntCol(dx, &m_count, colCount,
            {.flags = kLimits, .format = "%i", .initial = 0, .min = 1, .userMin = 1, .userMax = 20});
  AddFloatCol(dx, &m_cover, colCover,
              {.flags = kLimits, .format = "%.0f", .initial = 35, .min = 10, .userMin = 15, .userMax = 500});
}

void CSArmSGeoRec::OnUpdate(bool restoring) {
  CTvxElemData::OnUpdate(restoring);
  if (restoring || IsBeingReplaced()) return;
  // Groups in either column list take the bottom values stored for the first one; the general
  // record is not asked about the second list.
  if (CKGenArmTvxRec* data = GenArmOf(this, GEO_LIST_COLUMN_BARS)) {
    m_diameter = data->m_bottomDiameter;
    m_cover = data->m_bottomCover;
  }
}

double CSArmSGeoRec::GetArea() const { return m_count * GeoBarArea(m_diameter); }

// Hands the groups over in list order and reports whether the section accepted them. An empty list
// is passed on as an empty set of groups, not skipped.
bool CSArmSGeoListe::CopyToSection(bool circular, CBSoyleTverr* section) {
  if (!section) return false;
  std::vector<BetColumnBarGroup> groups;
  for (CSArmSGeoRec* g : TvxRecordsOf<CSArmSGeoRec>(this))
    groups.push_back({.diameter = g->m_diameter, .count = g->m_count, .cover = g->m_cover});
  return section->SetProvidedBarGroups(circular, groups) != 0;
}

bool CSArmSGeoListe::CopyFromSection(bool circular, CBSoyleTverr* section) {
  if (!section) return false;
  // The old groups go before the new ones are read, so a failed append leaves the list partly
  // filled, not restored. The remaining groups are still copied, and false tells the caller that
  // at least one is missing. A null section is refused earlier and leaves the list as it was.
  RemoveAll(0, nullptr);
  bool all = true;
  for (const BetColumnBarGroup& layer : section->GetProvidedBarGroups(circular)) {
    auto* group = DynamicDowncast<CSArmSGeoRec>(CTvxRecordList::GetAt(Append(nullptr, 0, nullptr)));
    if (!group) {
      all = false;
      continue;
    }
    // Stored after the record has been appended, so the section's values take the place of any
    // defaults it received.
    group->StoreFloat(layer.diameter, CSArmSGeoRec::colDiameter);
    group->StoreFloat(layer.cover, CSArmSGeoRec::colCover);
    group->StoreInt(layer.count, CSArmSGeoRec::colCount);
  }
  return all;
}

// ---------------------------------------------------------------------------
// Column starter bars: binding, clipboard and table

void CSArmSGeoInfo::BindList(CTvxDataSource* source, int kind) {
  auto* root = DynamicDowncast<CTvxRarovaKjor>(source);
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  // Any kind other than upper and lower reads the first list, so a circular column uses the same
  // list as the left and right sides.
  CTvxRecordList* list =
      problem ? problem->GetList(kind == kindUpperLower ? GEO_LIST_COLUMN_BARS_LAST : GEO_LIST_COLUMN_BARS) : nullptr;
  CTvxSpreadInfo::AttachSource(list);
  SetMainSource(list);
  for (int column : {CSArmSGeoRec::colDiameter, CSArmSGeoRec::colCount, CSArmSGeoRec::colCover})
    SetColumn(column, column);
}

std::unique_ptr<CTvxDataObject> CSArmSGeoListe::CreateClipboardData() {
  CTvxRarovaKjor* root = RootOfList(this);
  if (!root) return nullptr;
  // Both lists are copied whichever of them was asked, sides first and faces second; Paste relies
  // on that order.
  CSArmSGeoInfo sides, faces;
  sides.BindList(root, CSArmSGeoInfo::kindLeftRight);
  faces.BindList(root, CSArmSGeoInfo::kindUpperLower);
  const std::unique_ptr<CSharedFile> file = TvxCreateDataGroupFile({&sides, &faces});
  const std::vector<BYTE> bytes = file->GetBytes();
  auto data = std::make_unique<CTvxDataObject>();
  data->SetData(TvxRegisterClipboardFormat(kColumnBarsFormat), std::string(bytes.begin(), bytes.end()));
  return data;
}

void CSArmSGeoListe::Paste(const CTvxDataObject& data) {
  std::string bytes;
  // Without data in this format, or without a root, nothing is changed. Otherwise both column
  // lists are replaced, including one that was empty when copied.
  if (!data.GetData(TvxRegisterClipboardFormat(kColumnBarsFormat), bytes)) return;
  CTvxRarovaKjor* root = RootOfList(this);
  if (!root) return;
  CSArmSGeoInfo sides, faces;
  sides.BindList(root, CSArmSGeoInfo::kindLeftRight);
  faces.BindList(root, CSArmSGeoInfo::kindUpperLower);
  TvxPastePayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(),
                  {{&sides, TVX_PASTE_REPLACE_ALL}, {&faces, TVX_PASTE_REPLACE_ALL}});
}

void CSArmSGeoListe::PrintTable(CHvnPrintFile& file, int kind, bool title) {
  CTvxRarovaKjor* root = RootOfList(this);
  if (!root) return;
  CSArmSGeoInfo info;
  info.BindList(root, kind);
  const UINT titleId = kind == CSArmSGeoInfo::kindLeftRight    ? IDS_GEO_COLUMN_BARS_LEFT_RIGHT
                       : kind == CSArmSGeoInfo::kindUpperLower ? IDS_GEO_COLUMN_BARS_UPPER_LOWER
                                                               : IDS_GEO_COLUMN_BARS_CIRCULAR;
  // The kind selects the heading here as well as the list in BindList. When title is false the
  // table keeps its numbered heading but drops the explanations, as for a repeat of columns
  // already explained.
  const int table = file.AddTable(
      &info, titleId, 1, 0, 0, 0,
      title ? CHvnPrintFile::kNumberedHeading : CHvnPrintFile::kNumberedHeading | CHvnPrintFile::kNoExplanations);
  // Explanation, symbol and unit follow each other.
  for (auto [view, text] : {std::pair{CSArmSGeoRec::colDiameter, IDS_GEO_COLUMN_BARS_DIAMETER},
                            {CSArmSGeoRec::colCount, IDS_GEO_COLUMN_BARS_COUNT},
                            {CSArmSGeoRec::colCover, IDS_GEO_COLUMN_BARS_COVER}})
    file.AddTableColumn(table, view, text, text + 2, text + 3, 0, 0, 0, 0);
  // The table refers to the local info by pointer, so it has to be written before this method
  // returns.
  file.WriteTables();
}
