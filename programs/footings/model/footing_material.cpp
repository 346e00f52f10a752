/*
 * Keeps the general reinforcement data of a footing's concrete material: one record per group of
 * bars, chosen by the model and a bar list id. CBMatGeotRec creates the records, finds them and
 * keeps the covers of a pad's crossing bars stacked. The descriptors lay the same records out as
 * one row of fields per model, and the clipboard code copies and pastes through those descriptors.
 * The position of a record in the list carries its meaning, so creation, lookup and the label
 * table must agree on the order.
 */
#include "programs/footings/model/footing_material.h"

#include "engine/concrete/reinforcement_data.h"
#include "framework/records/clipboard_payload.h"
#include "framework/records/input_names.h"
#include "platform/core/data_object.h"
#include "engine/slabs/punching_links.h"
#include "engine/statics/run_record.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/footings_root.h"
#include "engine/concrete/material_names.h"

TVX_IMPLEMENT_SERIAL(CGeoGenArmListe, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBMatGeotRec, CBMatEuroRec, VERSIONABLE_SCHEMA | 510)

namespace {
// The form's title: "Materialdata for betong" (the soil has its own).
constexpr UINT IDS_GEO_CONCRETE_MATERIAL_FORM = 1001;
const BetMaterialInputNames kMaterialNames(RUNTIME_CLASS(CBMatGeotRec), IDS_GEO_CONCRETE_MATERIAL_FORM);

// The general reinforcement form ("Generelle armeringsdata") shows the data
// records of the material, one per group of bars (the wall's slab and stem,
// the pad's two directions and column, the strip's slab), each column under
// the symbol of its group.
enum : UINT {
  // The values count up by one from 24701 to IDS_SL_KIND at 24724, so an entry put in the middle
  // renumbers all those after it.
  IDS_GEN_ARM_FORM = 24700,
  IDS_US_DIAMETER = 24701,
  IDS_US_COVER,
  IDS_OS_DIAMETER,
  IDS_OS_COVER,
  IDS_BM_DIAMETER,
  IDS_BM_COVER,
  IDS_FM_DIAMETER,
  IDS_FM_COVER,
  IDS_UB_DIAMETER,
  IDS_UB_COVER,
  IDS_OB_DIAMETER,
  IDS_OB_COVER,
  IDS_UL_DIAMETER,
  IDS_UL_COVER,
  IDS_OL_DIAMETER,
  IDS_OL_COVER,
  IDS_SB_DIAMETER,
  IDS_SL_DIAMETER,
  IDS_S_DIAMETER,
  IDS_S_COVER,
  IDS_SB_ANGLE,
  IDS_SL_ANGLE,
  IDS_SB_KIND,
  IDS_SL_KIND,
};
// Model, index and column together are the key. The label alone is not: the strip's first record
// shares its diameter and cover labels with the pad's first.
struct GroupLabel {
  int model;  // GEO_MODEL_*
  int index;  // of the record in the material's data list
  int column;
  UINT label;
};
constexpr GroupLabel kGroupLabels[] = {
    {GEO_MODEL_WALL, 0, CKGenArmTvxRec::colBottomDiameter, IDS_US_DIAMETER},
    {GEO_MODEL_WALL, 0, CKGenArmTvxRec::colBottomCover, IDS_US_COVER},
    {GEO_MODEL_WALL, 0, CKGenArmTvxRec::colTopDiameter, IDS_OS_DIAMETER},
    {GEO_MODEL_WALL, 0, CKGenArmTvxRec::colTopCover, IDS_OS_COVER},
    {GEO_MODEL_WALL, 1, CKGenArmTvxRec::colBottomDiameter, IDS_BM_DIAMETER},
    {GEO_MODEL_WALL, 1, CKGenArmTvxRec::colBottomCover, IDS_BM_COVER},
    {GEO_MODEL_WALL, 1, CKGenArmTvxRec::colTopDiameter, IDS_FM_DIAMETER},
    {GEO_MODEL_WALL, 1, CKGenArmTvxRec::colTopCover, IDS_FM_COVER},
    {GEO_MODEL_PAD, 0, CKGenArmTvxRec::colBottomDiameter, IDS_UB_DIAMETER},
    {GEO_MODEL_PAD, 0, CKGenArmTvxRec::colBottomCover, IDS_UB_COVER},
    {GEO_MODEL_PAD, 0, CKGenArmTvxRec::colTopDiameter, IDS_OB_DIAMETER},
    {GEO_MODEL_PAD, 0, CKGenArmTvxRec::colTopCover, IDS_OB_COVER},
    {GEO_MODEL_PAD, 0, CKGenArmSkjRec::colLinkDiameter, IDS_SB_DIAMETER},
    {GEO_MODEL_PAD, 0, CKGenArmSkjRec::colLinkAngle, IDS_SB_ANGLE},
    {GEO_MODEL_PAD, 0, CKGenArmSkjRec::colLinkOption, IDS_SB_KIND},
    {GEO_MODEL_PAD, 1, CKGenArmTvxRec::colBottomDiameter, IDS_UL_DIAMETER},
    {GEO_MODEL_PAD, 1, CKGenArmTvxRec::colBottomCover, IDS_UL_COVER},
    {GEO_MODEL_PAD, 1, CKGenArmTvxRec::colTopDiameter, IDS_OL_DIAMETER},
    {GEO_MODEL_PAD, 1, CKGenArmTvxRec::colTopCover, IDS_OL_COVER},
    {GEO_MODEL_PAD, 1, CKGenArmSkjRec::colLinkDiameter, IDS_SL_DIAMETER},
    {GEO_MODEL_PAD, 1, CKGenArmSkjRec::colLinkAngle, IDS_SL_ANGLE},
    {GEO_MODEL_PAD, 1, CKGenArmSkjRec::colLinkOption, IDS_SL_KIND},
    {GEO_MODEL_PAD, 2, CKGenArmTvxRec::colBottomDiameter, IDS_S_DIAMETER},
    {GEO_MODEL_PAD, 2, CKGenArmTvxRec::colBottomCover, IDS_S_COVER},
    {GEO_MODEL_STRIP, 0, CKGenArmTvxRec::colBottomDiameter, IDS_UB_DIAMETER},
    {GEO_MODEL_STRIP, 0, CKGenArmTvxRec::colBottomCover, IDS_UB_COVER},
    {GEO_MODEL_STRIP, 0, CKGenArmTvxRec::colTopDiameter, IDS_OB_DIAMETER},
    {GEO_MODEL_STRIP, 0, CKGenArmTvxRec::colTopCover, IDS_OB_COVER},
};

// The model by the problem that holds the material.
int ModelOf(const CBMatGeotRec& material) {
  const CTvxRecord* problem = material.GetOwnerRecord();
  if (problem && problem->IsKindOf(RUNTIME_CLASS(CGStotteProblem))) return GEO_MODEL_WALL;
  if (problem && problem->IsKindOf(RUNTIME_CLASS(CGFundProblem))) return GEO_MODEL_PAD;
  if (problem && problem->IsKindOf(RUNTIME_CLASS(CGStripeProblem))) return GEO_MODEL_STRIP;
  return -1;
}

bool GeneralDataName(const CTvxRecord& record, int column, UINT& place, UINT& label) {
  CTvxRecordList* list = record.GetParentList();
  const auto* material = list ? DynamicDowncast<CBMatGeotRec>(list->GetOwnerRecord()) : nullptr;
  // The record must lie in the material's own reinforcement data list, because its index is what
  // tells the groups apart; in another list the same index would mean something else.
  if (!material || list->GetOwnerRecord()->GetListId(list) != BET_LIST_REINFORCEMENT_DATA) return false;
  const int model = ModelOf(*material), index = record.GetIndex();
  for (const GroupLabel& g : kGroupLabels)
    if (g.model == model && g.index == index && g.column == column) {
      // The two outputs are written on a match only; a false answer leaves the caller's values as
      // they were.
      place = IDS_GEN_ARM_FORM;
      label = g.label;
      return true;
    }
  return false;
}
const TvxInputNamerEntry kGeneralDataNames(RUNTIME_CLASS(CKGenArmTvxRec), GeneralDataName);
}  // namespace
TVX_IMPLEMENT_DYNAMIC(CGeoGenArmInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGeoGenArmStoInfo, CGeoGenArmInfo)
TVX_IMPLEMENT_DYNAMIC(CGeoGenArmFunInfo, CGeoGenArmInfo)
TVX_IMPLEMENT_DYNAMIC(CGeoGenArmStriInfo, CGeoGenArmInfo)

int CBMatGeotRec::Model() {
  auto* root = DynamicDowncast<CTvxRarovaKjor>(TekGetRunRecord(this));
  return root ? root->GetModelType() : GEO_MODEL_NONE;
}

// Pads and strips get the record class with the link columns (diameter, angle and option), which
// the label table uses for a pad's two directions. The pad's third record, the column's, has that
// class too, though its link columns have no labels.
CTvxRecord* CBMatGeotRec::CreateReinforcementDataRecord() {
  const int model = Model();
  if (model == GEO_MODEL_PAD || model == GEO_MODEL_STRIP) return new CKGenArmSkjRec;
  return new CKGenArmTvxRec;
}

// Fills an empty data list once, before the base update, then sets the new records' defaults after
// it. A list that is being restored or replaced, or that already has rows, keeps its values.
void CBMatGeotRec::OnUpdate(bool restoring) {
  CTvxRecordList* data = GetList334();
  // Decided before anything is appended: afterwards the count is no longer zero, and the flag must
  // still tell whether the defaults below are due.
  const bool fresh = !restoring && !IsBeingReplaced() && data && data->GetCount() == 0;
  // One record per concrete part (the base then appends none).
  if (fresh)
    for (int i = 0; i < (Model() == GEO_MODEL_PAD ? 3 : 2); ++i) data->Append(nullptr, 0, nullptr);
  CBMatEuroRec::OnUpdate(restoring);
  if (!fresh) return;
  // Records 0 and 1 are slab parts in this sense, the wall's stem included; only a pad's third
  // record, the column, gets 0.
  for (int i = 0; i < data->GetCount(); ++i)
    if (auto* record = DynamicDowncast<CKGenArmTvxRec>(data->GetRecord(i))) record->SetSlabKind(i < 2 ? 1 : 0);
  StackPadDirections();
}

// The two bar directions of a pad lie on each other, so the inner layer's cover is the outer
// layer's cover plus its diameter, at the bottom and at the top. With outer bars of 12 mm and a
// cover of 35 mm the inner cover becomes 47 mm. Only the outer record is read, so repeated calls
// don't add up, but a cover entered for the inner direction is overwritten.
void CBMatGeotRec::StackPadDirections() {
  CTvxRecordList* data = GetList334();
  if (Model() != GEO_MODEL_PAD || !data || data->GetCount() < 2) return;
  auto* root = DynamicDowncast<CTvxRarovaKjor>(TekGetRunRecord(this));
  auto* pad = root ? DynamicDowncast<CGFundProblem>(root->GetProblem()) : nullptr;
  // Record 0 is the inner one only when the width is strictly less than the length. A square pad,
  // or a root whose problem is not a pad, makes record 1 the inner one.
  const bool xInside = pad && pad->m_width < pad->m_length;
  CTvxRecord* inner = data->GetRecord(xInside ? 0 : 1);
  CTvxRecord* outer = data->GetRecord(xInside ? 1 : 0);
  auto* innerData = DynamicDowncast<CKGenArmTvxRec>(inner);
  auto* outerData = DynamicDowncast<CKGenArmTvxRec>(outer);
  if (!innerData || !outerData) return;
  innerData->StoreFloat(outerData->m_bottomDiameter + outerData->m_bottomCover, CKGenArmTvxRec::colBottomCover);
  innerData->StoreFloat(outerData->m_topDiameter + outerData->m_topCover, CKGenArmTvxRec::colTopCover);
}

// Maps a bar list id to a record by its position. Id 0 asks for the first record whatever the
// model. The result is null when the list is missing or too short, so callers must test it.
CTvxRecord* CBMatGeotRec::GetGenArmRecord(int listId) {
  CTvxRecordList* data = GetList334();
  if (!data) return nullptr;
  int index = -1;
  if (listId == 0) {
    index = 0;
  } else {
    switch (Model()) {
      // The wall names its four lists, and any other id leaves the index at -1 and gives null. The
      // pad and the default branch have no such refusal.
      case GEO_MODEL_WALL:
        if (listId == GEO_LIST_WALL_SLAB_BOTTOM || listId == GEO_LIST_WALL_SLAB_TOP) index = 0;
        if (listId == GEO_LIST_WALL_STEM_BACK || listId == GEO_LIST_WALL_STEM_FRONT) index = 1;
        break;
      case GEO_MODEL_PAD:
        // Ids outside the two directions' lists all fall to record 2, the column's, so an
        // unrelated id also gets the column's data.
        index = (listId == GEO_LIST_BOTTOM_BARS || listId == GEO_LIST_TOP_BARS)       ? 0
                : (listId == GEO_LIST_BOTTOM_BARS_Z || listId == GEO_LIST_TOP_BARS_Z) ? 1
                                                                                      : 2;
        break;
      default: index = (listId == GEO_LIST_BOTTOM_BARS || listId == GEO_LIST_TOP_BARS) ? 0 : 1; break;
    }
  }
  return index >= 0 && index < data->GetCount() ? data->GetRecord(index) : nullptr;
}

// The pad's column has one diameter and one cover to enter, held in the bottom fields. They are
// copied to the top, and the cover to the side as well: 16 and 35 at the bottom give 16 and 35 at
// the top and 35 at the side.
void CBMatGeotRec::SyncFoundationCovers() {
  if (Model() != GEO_MODEL_PAD) return;
  auto* column = DynamicDowncast<CKGenArmTvxRec>(GetGenArmRecord(GEO_LIST_COLUMN_BARS));
  if (!column) return;
  column->StoreFloat(column->m_bottomDiameter, CKGenArmTvxRec::colTopDiameter);
  column->StoreFloat(column->m_bottomCover, CKGenArmTvxRec::colTopCover);
  column->StoreFloat(column->m_bottomCover, CKGenArmTvxRec::colSideCover);
}

void CBMatGeotRec::UpdateReinforcementCovers() {
  CTvxRecordList* data = GetList334();
  if (!data) return;
  for (CTvxRecord* record : data->GetRecords()) ComputeReinforcementCovers(record);
  // Must follow the loop: each record's covers have just been worked out on their own, which knows
  // nothing of the crossing bars.
  StackPadDirections();
}

// The first record speaks for the whole material; without one the answer is no.
bool CBMatGeotRec::AllowsCompressionReinforcement() {
  auto* first = DynamicDowncast<CKGenArmTvxRec>(GetGenArmRecord(0));
  return first && first->AllowsCompressionReinforcement();
}

// ---------------------------------------------------------------------------
// Descriptors of the general reinforcement data

void CGeoGenArmInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* root = DynamicDowncast<CTvxRarovaKjor>(source);
  // The main source is the list as a whole; AddFields then ties single view columns to single
  // records, so the derived descriptors must call this first.
  SetMainSource(root ? root->GetGenArmList() : nullptr);
}

void CGeoGenArmInfo::AddFields(CTvxDataSource* source, const std::vector<Field>& fields) {
  auto* root = DynamicDowncast<CTvxRarovaKjor>(source);
  CBMatGeotRec* material = root ? root->GetMaterialRecord() : nullptr;
  if (!material) return;
  // The view column is the position in `fields`. A missing record leaves its column unset and the
  // later ones keep their numbers.
  for (size_t view = 0; view < fields.size(); ++view)
    if (CTvxRecord* record = material->GetGenArmRecord(fields[view].listId))
      SetColumnOfSource(static_cast<int>(view), fields[view].column, record);
}

void CGeoGenArmStoInfo::AttachSource(CTvxDataSource* root) {
  CGeoGenArmInfo::AttachSource(root);
  // Each pair is a bar list id and a record column. Either list of a slab or stem would do, since
  // both faces share one record; 1047 and 1049 stand for the two records.
  AddFields(root, {{1047, 7}, {1047, 0}, {1047, 3}, {1047, 1}, {1047, 4}, {1049, 0}, {1049, 3}, {1049, 1}, {1049, 4}});
}

void CGeoGenArmFunInfo::AttachSource(CTvxDataSource* root) {
  CGeoGenArmInfo::AttachSource(root);
  AddFields(root, {{1041, 7},
                   {1041, 0},
                   {1041, 3},
                   {1041, 1},
                   {1041, 4},
                   {1043, 0},
                   {1043, 3},
                   {1043, 1},
                   {1043, 4},
                   {1041, 8},
                   {1043, 8},
                   {1052, 0},
                   {1052, 3},
                   {1041, 9},
                   {1043, 9},
                   {1041, 10},
                   {1043, 10}});
}

void CGeoGenArmStriInfo::AttachSource(CTvxDataSource* root) {
  CGeoGenArmInfo::AttachSource(root);
  // For a strip 1049 is not one of the first record's lists, so it leads to record 1 by the
  // lookup's default branch.
  AddFields(root, {{1041, 7}, {1041, 0}, {1041, 3}, {1041, 1}, {1041, 4}, {1049, 0}, {1049, 3}, {1041, 8}});
}

// ---------------------------------------------------------------------------
// The general reinforcement data on the clipboard

namespace {
// The root of the list's material, the model's descriptor bound to it and its format.
struct GenArmLayout {
  std::unique_ptr<CGeoGenArmInfo> info;
  const char* format = nullptr;
};

// Picks descriptor and format together, so copying and pasting agree on the field order. Each
// model has its own format, which keeps one model's data from being pasted into another. Without a
// root or a known model `info` is null, and both callers stop there.
GenArmLayout LayoutOf(CTvxRecordList* list) {
  CTvxRecord* owner = list->GetOwnerRecord();
  auto* root = owner ? DynamicDowncast<CTvxRarovaKjor>(TekGetRunRecord(owner)) : nullptr;
  GenArmLayout layout;
  switch (root ? root->GetModelType() : GEO_MODEL_NONE) {
    case GEO_MODEL_WALL:
      layout = {std::make_unique<CGeoGenArmStoInfo>(), "HVNW-EU Rarova Generell Armering Støttemur"};
      break;
    case GEO_MODEL_PAD:
      layout = {std::make_unique<CGeoGenArmFunInfo>(), "HVNW-EU Rarova Generell Armering Fundament"};
      break;
    case GEO_MODEL_STRIP:
      layout = {std::make_unique<CGeoGenArmStriInfo>(), "HVNW-EU Rarova Generell Armering Stripe"};
      break;
    default: return {};
  }
  layout.info->AttachSource(root);
  return layout;
}
}  // namespace

std::unique_ptr<CTvxDataObject> CGeoGenArmListe::CreateClipboardData() {
  const GenArmLayout layout = LayoutOf(this);
  if (!layout.info) return nullptr;
  const std::vector<BYTE> bytes = TvxCopyRowsToPayload(*layout.info);
  auto data = std::make_unique<CTvxDataObject>();
  // Built from the byte range, not from a C string, so zero bytes in the payload don't cut it
  // short.
  data->SetData(TvxRegisterClipboardFormat(layout.format), std::string(bytes.begin(), bytes.end()));
  return data;
}

void CGeoGenArmListe::Paste(const CTvxDataObject& data) {
  const GenArmLayout layout = LayoutOf(this);
  std::string bytes;
  if (!layout.info || !data.GetData(TvxRegisterClipboardFormat(layout.format), bytes)) return;
  CTvxDataGroup group;
  // Nothing has been written up to here, so an absent format or an unreadable payload leaves the
  // records as they are.
  if (!TvxReadRowsPayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), *layout.info, group)) return;
  // Every row holds the same fixed fields: written over the rows there are,
  // so that the list keeps the records the descriptor's fields belong to
  // (replacing the rows would put the values into records just removed).
  TvxApplyRowsAt(*layout.info, group, 0);
  // A diameter set works its record's covers out anew; the covers copied
  // (entered, or a pad's directions stacked) are set once more after.
  const std::vector<int> order = layout.info->GetColumnOrder();
  for (std::vector<CTvxDataGroup::Value>& row : group.m_rows)
    for (size_t i = 0; i < row.size(); ++i) {
      // A row's values stand in the descriptor's column order, so position i goes through `order`
      // to the view column and from there to the record column. A value beyond the order gets -1
      // and is dropped like the other non-covers.
      const int column = i < order.size() ? layout.info->GetRecordColumn(order[i]) : -1;
      if (column != CKGenArmTvxRec::colBottomCover && column != CKGenArmTvxRec::colTopCover &&
          column != CKGenArmTvxRec::colSideCover)
        row[i].kind = -1;
    }
  TvxApplyRowsAt(*layout.info, group, 0);
}
