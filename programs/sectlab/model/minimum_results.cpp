/*
 * Feeds the engine's minimum-reinforcement calculation and keeps the provided bars next to its
 * result. The list reads the element type from the root record and creates the matching record.
 * The Take overrides draw diameters and areas from the section, mostly through SectMinimumSources,
 * which chooses between entered bars and general data by calculation mode. Provided values go into
 * columns added after the engine base's, so a store method and its DescribeColumns must agree on
 * the indexes.
 */
#include "programs/sectlab/model/minimum_results.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/slabs/column_section.h"
#include "engine/statics/elements.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"

TVX_IMPLEMENT_SERIAL(CBTMinArmB1List, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmB1Rec, CBTMinArmTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmDekkeB1Rec, CBTMinArmDekEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmBjelkeB1Rec, CBTMinArmBjelkeEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmT_BjeB1Rec, CBTMinArmT_BjeEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmR_SoyB1Rec, CBTMinArmR_SoyEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmS_SoyB1Rec, CBTMinArmS_SoyEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmDVeggB1Rec, CBTMinArmVeggDobbelEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmEVeggB1Rec, CBTMinArmVeggEnkelEURec, VERSIONABLE_SCHEMA | 510)

namespace {

constexpr int kStirrupList = BET_LIST_PROVIDED_STIRRUPS;
// Stored as the top spacing of a slab without top bars: it compares as wider than any real
// spacing, where 0 would read as bars lying close together.
constexpr float kNoSpacing = std::numeric_limits<float>::max();

CBTArmStrekk* ProvidedList(CBetongTverr* section, int listId) {
  return section ? DynamicDowncast<CBTArmStrekk>(section->GetList(listId)) : nullptr;
}

int BarCount(CBTArmStrekk* list) { return list ? list->GetTotalBarCount(false) : 0; }

// The bar spacing of the list's first layer at the geometry, beside the
// list's own cover; 0 without a list.
float Spacing(CBTArmStrekk* list, CBetongTverr* section) {
  if (!list || !section) return 0.0f;
  return CBTArmStrekk::GetLayerBarSpacing(list, nullptr, section->GetGeometry(), list->GetMinEdgeDistance(), false,
                                          false);
}

// Stirrup area per metre and spacing of the section's current stirrups; 0 without.
void StoreStirrups(CTvxRecord* record, CBetongTverr* section, int first) {
  // Writes two adjacent columns, area at `first` and spacing at `first` + 1. Both become 0 without
  // stirrups, so values from an earlier calculation do not stay behind.
  CBTArmBoyleRec* stirrups = section ? section->GetStirrupList() : nullptr;
  record->StoreFloat(stirrups ? stirrups->GetAreaPerLength() * 1000.0f : 0.0f, first);
  record->StoreFloat(stirrups ? stirrups->GetSpacing() : 0.0f, first + 1);
}

// Areas of face 1 (the face-flag-1 list) and face 2 of the current set.
struct FaceLists {
  CBTArmStrekk* face1;
  CBTArmStrekk* face2;
  // Face 1 comes from flag 1 and face 2 from flag 0; swapping them would exchange bottom and top
  // in the slab's columns.
  explicit FaceLists(CBetongTverr* section)
      : face1(section ? section->GetFaceList(1) : nullptr), face2(section ? section->GetFaceList(0) : nullptr) {}
  float Area1() const { return BetListArea(face1); }
  float Area2() const { return BetListArea(face2); }
};

// A beam's or column's provided bars from column `first` on: the two faces'
// areas, their sum with `extraArea` (a flange's), the faces' bar counts, then
// the stirrups.
void StoreTwoFaceBars(CTvxRecord* record, CBetongTverr* section, int first, float extraArea = 0.0f) {
  // Fills seven columns, `first` to `first` + 6: with 18 the areas land in 18 to 20, the counts in
  // 21 and 22, the stirrups in 23 and 24. The caller's DescribeColumns must use the same order and
  // types, since counts are stored as integers.
  const FaceLists faces(section);
  record->StoreFloat(faces.Area1(), first);
  record->StoreFloat(faces.Area2(), first + 1);
  // Only the sum takes in `extraArea`: faces of 600 and 200 with a flange of 300 store 600, 200
  // and 1100.
  record->StoreFloat(faces.Area1() + faces.Area2() + extraArea, first + 2);
  record->StoreInt(BarCount(faces.face1), first + 3);
  record->StoreInt(BarCount(faces.face2), first + 4);
  StoreStirrups(record, section, first + 5);
}

}  // namespace

// ---------------------------------------------------------------------------
// List and sources

CTvxRecord* CBTMinArmB1List::CreateForModel(int model) {
  // Rectangular and polygon beams share one class. An unlisted type gives null, which CreateRecord
  // passes on.
  switch (model) {
    case SECT_MODEL_SLAB: return new CBTMinArmDekkeB1Rec;
    case SECT_MODEL_RECT_BEAM:
    case SECT_MODEL_POLYGON_BEAM: return new CBTMinArmBjelkeB1Rec;
    case SECT_MODEL_TEE_BEAM: return new CBTMinArmT_BjeB1Rec;
    case SECT_MODEL_RECT_COLUMN: return new CBTMinArmR_SoyB1Rec;
    case SECT_MODEL_CIRCLE_COLUMN: return new CBTMinArmS_SoyB1Rec;
    case SECT_MODEL_DOUBLE_WALL: return new CBTMinArmDVeggB1Rec;
    case SECT_MODEL_SINGLE_WALL: return new CBTMinArmEVeggB1Rec;
    default: return nullptr;
  }
}

// Both arguments are ignored: the class depends on the element type of the root record reached
// from the list's owner, and without a root there is no record.
CTvxRecord* CBTMinArmB1List::CreateRecord(int, int) {
  auto* root = CKolmiru1TvxRec::FromObject(TekGetRunRecord(GetOwnerRecord()));
  return root ? CreateForModel(root->GetModelType()) : nullptr;
}

// Designing is the default: without a root or without calculation choices the answer is true, and
// the diameters then come from the general data.
bool SectMinimumSources::IsDesignMode(CTvxRecord* record) {
  auto* root = CKolmiru1TvxRec::FromObject(TekGetRunRecord(record));
  CBetBerRec* choices = root ? root->GetCalcChoices() : nullptr;
  return !choices || choices->IsDesignMode();
}

CKGenArmTvxRec* SectMinimumSources::Data(CBetongTverr* section) {
  return section ? section->GetReinforcementData() : nullptr;
}

// While checking, the first layer alone decides: with layers of 16 and 25 the result is 16. A
// missing list or a first record of another class falls through to the general data, but a
// diameter entered as 0 is returned as it is.
float SectMinimumSources::BarDiameter(CTvxRecord* record, CBetongTverr* section, int listId, int dataColumn) {
  if (!IsDesignMode(record))
    if (CBTArmStrekk* list = ProvidedList(section, listId))
      if (auto* first = DynamicDowncast<CBTArmSTvxRec>(list->GetRecord(0))) return first->GetBarDiameter();
  // `dataColumn` must belong to the same bar position as `listId`; nothing here ties the two
  // together.
  CKGenArmTvxRec* data = Data(section);
  return data ? data->GetFloat(dataColumn) : 0.0f;
}

// Same choice of source as BarDiameter, but the stirrup list and its records have classes of their
// own.
float SectMinimumSources::StirrupDiameter(CTvxRecord* record, CBetongTverr* section) {
  if (!IsDesignMode(record) && section)
    if (auto* list = DynamicDowncast<CBTArmBoyleRec>(section->GetList(kStirrupList)))
      if (CBTArmBTvxRec* first = list->GetStirrup()) return first->GetFloat(CBTArmBTvxRec::colDiameter);
  CKGenArmTvxRec* data = Data(section);
  return data ? data->GetFloat(CKGenArmTvxRec::colStirrupDiameter) : 0.0f;
}

float SectMaxCompression(CBetongTverr* section) {
  // Summed in double and held to a float: a force of 1e36 kN times 1000 is no
  // float, and an infinite force would make the minimum reinforcement infinite.
  double largest = 0.0;
  CTvxRecordList* rows = section ? section->GetList(TEK_LIST_CAPACITY) : nullptr;
  if (!rows) return 0.0f;
  for (CTvxRecord* row : rows->GetRecords()) {
    // Column 4 is the long-term force and column 6 the part added for the total, in kN with
    // compression negative. Both are tested because the added part can be tension: -200 with +500
    // gives 200000 N from the long-term force, -200 with -300 gives 500000 N from the total.
    const float longTerm = row->GetFloat(4), total = longTerm + row->GetFloat(6);
    largest = std::max({largest, -1000.0 * longTerm, -1000.0 * total});
  }
  return static_cast<float>(std::min(largest, static_cast<double>(std::numeric_limits<float>::max())));
}

using Src = SectMinimumSources;

// ---------------------------------------------------------------------------
// Slab

void CBTMinArmDekkeB1Rec::DescribeColumns(CTvxDataExchange& dx) {
  // The base describes its own columns first; these five follow at 16 to 20 and are the ones
  // StoreProvidedReinforcement writes.
  CBTMinArmDekEURec::DescribeColumns(dx);
  for (int i = 0; i < 5; ++i) AddFloatCol(dx, &(m_provided)[i], 16 + i, {.format = "%.0f"});
}

void CBTMinArmDekkeB1Rec::TakeBottomDiameter(CBetongTverr* section) {
  SetBottomDiameter(Src::BarDiameter(this, section, BET_LIST_PROVIDED_BOTTOM, CKGenArmTvxRec::colBottomDiameter));
}

void CBTMinArmDekkeB1Rec::TakeTopDiameter(CBetongTverr* section) {
  SetTopDiameter(Src::BarDiameter(this, section, BET_LIST_PROVIDED_TOP, CKGenArmTvxRec::colTopDiameter));
}

void CBTMinArmDekkeB1Rec::SetLinkAngle() {
  CBTMinArmDekEURec::SetLinkAngle();
  // Stored after the base call so that column 15 ends up as 1 whatever the base put there.
  StoreFloat(1.0f, 15);
}

void CBTMinArmDekkeB1Rec::StoreProvidedReinforcement(CBetongTverr* section) {
  const FaceLists faces(section);
  const float bottom = faces.Area1(), top = faces.Area2();
  StoreFloat(bottom, 16);
  StoreFloat(top, 17);
  StoreFloat(bottom + top, 18);
  StoreFloat(Spacing(faces.face1, section), 19);
  // Top bars count only from an area of 1 upwards: 0.4 stores kNoSpacing, while 393 stores the
  // spacing of the first layer.
  StoreFloat(top >= 1.0f ? Spacing(faces.face2, section) : kNoSpacing, 20);
}

// ---------------------------------------------------------------------------
// Beams

void CBTMinArmBjelkeB1Rec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmBjelkeEURec::DescribeColumns(dx);
  for (int i = 0; i < 3; ++i) AddFloatCol(dx, &(m_areas)[i], 18 + i, {.format = "%.0f"});
  for (int i = 0; i < 2; ++i) AddIntCol(dx, &(m_bars)[i], 21 + i, {.format = "%i"});
  for (int i = 0; i < 2; ++i) AddFloatCol(dx, &(m_stirrups)[i], 23 + i, {.format = "%.0f"});
}

void CBTMinArmBjelkeB1Rec::TakeBottomDiameter(CBetongTverr* section) {
  SetBottomDiameter(Src::BarDiameter(this, section, BET_LIST_PROVIDED_BOTTOM, CKGenArmTvxRec::colBottomDiameter));
}

void CBTMinArmBjelkeB1Rec::TakeTopDiameter(CBetongTverr* section) {
  SetTopDiameter(Src::BarDiameter(this, section, BET_LIST_PROVIDED_TOP, CKGenArmTvxRec::colTopDiameter));
}

void CBTMinArmBjelkeB1Rec::TakeStirrupDiameter(CBetongTverr* section) {
  SetStirrupDiameter(Src::StirrupDiameter(this, section));
}

void CBTMinArmBjelkeB1Rec::StoreProvidedReinforcement(CBetongTverr* section) { StoreTwoFaceBars(this, section, 18); }

void CBTMinArmT_BjeB1Rec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmT_BjeEURec::DescribeColumns(dx);
  for (int i = 0; i < 3; ++i) AddFloatCol(dx, &(m_areas)[i], 23 + i, {.format = "%.0f"});
  for (int i = 0; i < 2; ++i) AddIntCol(dx, &(m_bars)[i], 26 + i, {.format = "%i"});
  for (int i = 0; i < 2; ++i) AddFloatCol(dx, &(m_stirrups)[i], 28 + i, {.format = "%.0f"});
  for (int i = 0; i < 2; ++i) AddFloatCol(dx, &(m_flange)[i], 30 + i, {.format = "%.0f"});
}

// The flange bars are the T-beam's only when the data lay bars in the flange.
void CBTMinArmT_BjeB1Rec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                         int faces) {
  // Stays 0 unless the general data ask for flange bars, in checking too: flange bars entered in
  // the section do not count while that flag is off.
  float phi = 0.0f;
  CKGenArmTvxRec* data = Src::Data(section);
  if (data && data->GetInt(CKGenArmBjeTvxRec::colDesignFlange))
    phi = Src::BarDiameter(this, section, BET_LIST_PROVIDED_FLANGE, CKGenArmBjeTvxRec::colFlangeDiameter);
  // Set on every call, 0 included, so that an earlier diameter does not survive, and before the
  // base call, which does the computation.
  SetFlangeDiameter(phi);
  CBTMinArmT_BjeEURec::ComputeMinimum(geometry, material, section, faces);
}

void CBTMinArmT_BjeB1Rec::TakeBottomDiameter(CBetongTverr* section) {
  SetBottomDiameter(Src::BarDiameter(this, section, BET_LIST_PROVIDED_BOTTOM, CKGenArmTvxRec::colBottomDiameter));
}

void CBTMinArmT_BjeB1Rec::TakeTopDiameter(CBetongTverr* section) {
  SetTopDiameter(Src::BarDiameter(this, section, BET_LIST_PROVIDED_TOP, CKGenArmTvxRec::colTopDiameter));
}

void CBTMinArmT_BjeB1Rec::TakeStirrupDiameter(CBetongTverr* section) {
  SetStirrupDiameter(Src::StirrupDiameter(this, section));
}

void CBTMinArmT_BjeB1Rec::StoreProvidedReinforcement(CBetongTverr* section) {
  CBTArmStrekk* flange = section ? section->GetExtraLayerList() : nullptr;
  const float flangeArea = BetListArea(flange);
  // Covers 23 to 29. The flange area enters the sum in 25 and is also kept alone in 30.
  StoreTwoFaceBars(this, section, 23, flangeArea);
  StoreFloat(flangeArea, 30);
  if (flangeArea > 1.0f)
    StoreFloat(CBTArmStrekk::GetLayerBarSpacing(flange, nullptr, section->GetGeometry(), 0.0f, true, false), 31);
}

// ---------------------------------------------------------------------------
// Columns

void CBTMinArmR_SoyB1Rec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmR_SoyEURec::DescribeColumns(dx);
  for (int i = 0; i < 3; ++i) AddFloatCol(dx, &(m_areas)[i], 18 + i, {.format = "%.0f"});
  for (int i = 0; i < 2; ++i) AddIntCol(dx, &(m_bars)[i], 21 + i, {.format = "%i"});
  for (int i = 0; i < 2; ++i) AddFloatCol(dx, &(m_stirrups)[i], 23 + i, {.format = "%.0f"});
}

void CBTMinArmR_SoyB1Rec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                         int faces) {
  // The axial force must be in its column before the base runs, since a column's minimum depends
  // on it; a section without compression gives 0.
  StoreFloat(SectMaxCompression(section), colNEd);
  // Names CBTMinArmSoyleRec and not the direct base, so a version of this overload in
  // CBTMinArmR_SoyEURec would be passed over.
  CBTMinArmSoyleRec::ComputeMinimum(geometry, material, section, faces);
}

void CBTMinArmR_SoyB1Rec::TakeBottomDiameter(CBetongTverr* section) {
  // Columns name their faces A and B: the bottom list feeds face B, and the top list feeds face A
  // in TakeTopDiameter.
  SetFaceBDiameter(Src::BarDiameter(this, section, BET_LIST_PROVIDED_BOTTOM, CKGenArmTvxRec::colBottomDiameter));
}

void CBTMinArmR_SoyB1Rec::TakeTopDiameter(CBetongTverr* section) {
  SetFaceADiameter(Src::BarDiameter(this, section, BET_LIST_PROVIDED_TOP, CKGenArmTvxRec::colTopDiameter));
}

void CBTMinArmR_SoyB1Rec::TakeStirrupDiameter(CBetongTverr* section) {
  SetStirrupDiameter(Src::StirrupDiameter(this, section));
}

void CBTMinArmR_SoyB1Rec::StoreProvidedReinforcement(CBetongTverr* section) { StoreTwoFaceBars(this, section, 18); }

void CBTMinArmS_SoyB1Rec::DescribeColumns(CTvxDataExchange& dx) {
  // One ring instead of two faces means one area and one count, so StoreTwoFaceBars does not fit
  // this layout.
  CBTMinArmS_SoyEURec::DescribeColumns(dx);
  AddFloatCol(dx, &m_area, 14, {.format = "%.0f"});
  AddIntCol(dx, &m_bars, 15, {.format = "%i"});
  for (int i = 0; i < 2; ++i) AddFloatCol(dx, &(m_stirrups)[i], 16 + i, {.format = "%.0f"});
}

void CBTMinArmS_SoyB1Rec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                         int faces) {
  StoreFloat(SectMaxCompression(section), colNEd);
  CBTMinArmSoyleRec::ComputeMinimum(geometry, material, section, faces);
}

void CBTMinArmS_SoyB1Rec::TakeBottomDiameter(CBetongTverr* section) {
  // The ring has its own list of entered bars, but its general diameter sits in the bottom bars'
  // column, and the result is kept as the face B diameter.
  SetFaceBDiameter(Src::BarDiameter(this, section, BET_LIST_COLUMN_RING_PROVIDED, CKGenArmTvxRec::colBottomDiameter));
}

void CBTMinArmS_SoyB1Rec::TakeStirrupDiameter(CBetongTverr* section) {
  SetStirrupDiameter(Src::StirrupDiameter(this, section));
}

void CBTMinArmS_SoyB1Rec::StoreProvidedReinforcement(CBetongTverr* section) {
  CBTArmStrekk* ring = section ? section->GetFaceList(1) : nullptr;
  StoreFloat(BetListArea(ring), 14);
  StoreInt(BarCount(ring), 15);
  StoreStirrups(this, section, 16);
}

// ---------------------------------------------------------------------------
// Walls

void CBTMinArmDVeggB1Rec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmVeggDobbelEURec::DescribeColumns(dx);
  for (int i = 0; i < 5; ++i) AddFloatCol(dx, &(m_provided)[i], 19 + i, {.format = "%.0f"});
}

void CBTMinArmDVeggB1Rec::TakeBottomDiameter(CBetongTverr* section) {
  SetFloat(Src::BarDiameter(this, section, BET_LIST_PROVIDED_BOTTOM, CKGenArmTvxRec::colBottomDiameter),
           TVX_SET_VALIDATE_AFTER, nullptr, colDiameter1);
}

void CBTMinArmDVeggB1Rec::TakeTopDiameter(CBetongTverr* section) {
  SetFloat(Src::BarDiameter(this, section, BET_LIST_PROVIDED_TOP, CKGenArmTvxRec::colTopDiameter),
           TVX_SET_VALIDATE_AFTER, nullptr, colDiameter2);
}

void CBTMinArmDVeggB1Rec::TakeVerticalArea(CBetongTverr* section) {
  // The wall's vertical reinforcement is both faces together: 393 on each gives 786, the same sum
  // that StoreProvidedReinforcement puts in 21.
  const FaceLists faces(section);
  SetFloat(faces.Area1() + faces.Area2(), TVX_SET_VALIDATE_AFTER, nullptr, colVerticalArea);
}

void CBTMinArmDVeggB1Rec::StoreProvidedReinforcement(CBetongTverr* section) {
  const FaceLists faces(section);
  StoreFloat(faces.Area1(), 19);
  StoreFloat(faces.Area2(), 20);
  StoreFloat(faces.Area1() + faces.Area2(), 21);
  StoreFloat(Spacing(faces.face1, section), 22);
  // A face without a list gets 0 here, not the slab's kNoSpacing, so read a spacing only together
  // with its area in 19 or 20.
  StoreFloat(Spacing(faces.face2, section), 23);
}

void CBTMinArmEVeggB1Rec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmVeggEnkelEURec::DescribeColumns(dx);
  for (int i = 0; i < 2; ++i) AddFloatCol(dx, &(m_provided)[i], 13 + i, {.format = "%.0f"});
}

void CBTMinArmEVeggB1Rec::TakeBottomDiameter(CBetongTverr* section) {
  SetFloat(Src::BarDiameter(this, section, BET_LIST_PROVIDED_BOTTOM, CKGenArmTvxRec::colBottomDiameter),
           TVX_SET_VALIDATE_AFTER, nullptr, colDiameter);
}

void CBTMinArmEVeggB1Rec::TakeVerticalArea(CBetongTverr* section) {
  // The single layer is the list under face flag 1, so its area is the whole vertical area.
  SetFloat(BetListArea(section ? section->GetFaceList(1) : nullptr), TVX_SET_VALIDATE_AFTER, nullptr, colVerticalArea);
}

void CBTMinArmEVeggB1Rec::StoreProvidedReinforcement(CBetongTverr* section) {
  CBTArmStrekk* layer = section ? section->GetFaceList(1) : nullptr;
  StoreFloat(BetListArea(layer), 13);
  StoreFloat(Spacing(layer, section), 14);
}
