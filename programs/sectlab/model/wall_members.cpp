/*
 * Treats a metre of wall as a slab strip for its section values, draws it as a plan figure and
 * manages the bar lists of its sections. A section creates its lists from the ids it reports,
 * marks them with their face on update and then selects the required or the provided set. That
 * selection is held in layer pointers, which the area queries read, so their answers follow the
 * last set selected. The double wall works with a top and a bottom list per set, the single wall
 * with the bottom list alone, and both suppress the stirrups of the column engine they build on.
 */
#include "programs/sectlab/model/wall_members.h"

#include <algorithm>

#include "engine/concrete/material.h"
#include "engine/statics/elements.h"
#include "framework/graphics/drawing.h"
#include "platform/core/resources.h"
#include "programs/sectlab/model/wall_minimum.h"

TVX_IMPLEMENT_SERIAL(CBVeggTGTvxRec, CBSoyTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVeggDobbGTvxRec, CBVeggTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVeggEnkGTvxRec, CBVeggTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVeggTverr, CBSoyleTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVeggDobbelTverr, CBVeggTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVeggEnkelTverr, CBVeggTverr, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVeggStav, CBSoyStavTvxElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVeggDobbelStav, CBVeggStav, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVeggEnkelStav, CBVeggStav, VERSIONABLE_SCHEMA | 510)

// ---------------------------------------------------------------------------
// Geometries

CBVeggTGTvxRec::CBVeggTGTvxRec() { m_nOwnType = SECT_WALL; }
// The base constructor has already stored SECT_WALL when this body runs, so the assignment
// replaces it with the derived type.
CBVeggDobbGTvxRec::CBVeggDobbGTvxRec() { m_nOwnType = SECT_WALL_DOUBLE; }
CBVeggEnkGTvxRec::CBVeggEnkGTvxRec() { m_nOwnType = SECT_WALL_SINGLE; }

void CBVeggTGTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CBSoyTGTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_thickness, colThickness,
              {.flags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX,
               .format = "%.0f",
               .initial = 200,
               .min = 120,
               .userMin = 120,
               .userMax = 10000});
}

// A metre of wall is a slab strip of the wall's thickness.
int CBVeggTGTvxRec::ComputeSectionValues(DWORD flags) {
  StoreSectionValues(BetSlabValues(m_thickness), flags);
  return 1;
}

int CBVeggTGTvxRec::ComputeProperties(int) {
  BetStrips strips;
  BetSlabStrips(m_thickness, strips);
  // Half the thickness is the middle plane of the strip, 100 mm for a wall of 200 mm, and 1000 is
  // the metre of wall.
  KeepProperties(strips, m_thickness / 2, 1000.0f);
  return 1;
}

int CBVeggTGTvxRec::ComputeMinimumReinforcement(CTvxRecord*) {
  auto* values = DynamicDowncast<CMinValuesRec>(GetMinimumValues());
  CTvxRecordList* materials = TekGetRootList(this, TEK_LIST_MATERIALS);
  CBMatTvxRec* material = nullptr;
  if (materials)
    for (CTvxRecord* record : materials->GetRecords())
      if ((material = DynamicDowncast<CBMatTvxRec>(record))) break;
  if (!values || !material) return 0;
  values->ComputeValues(this, material);
  return 1;
}

CTvxRecord* CBVeggDobbGTvxRec::CreateMinimumDataRecord() {
  if (IsEurocodeRun()) return new CMinArmVeggDobbEURec;
  return new CMinArmVeggDobbRec;
}

CTvxRecord* CBVeggEnkGTvxRec::CreateMinimumDataRecord() {
  if (IsEurocodeRun()) return new CMinArmVeggEnkEURec;
  return new CMinArmVeggEnkRec;
}

namespace {
// The wall's margin at the sides: a tenth of the larger of 1000 mm and t.
float SketchMargin(float t) { return 0.1f * std::max(1000.0f, t); }
constexpr int kSketchSize = 500, kSketchMargin = 40, kSketchFlags = 52;
constexpr int kWallColour = 6, kDimensionColour = 0, kDimensionTextColour = 1;
constexpr UINT kThicknessLabel = 20104;  // "t = %.0f"
constexpr int kDimensionFlags = 35;
}  // namespace

void CBVeggTGTvxRec::SetSketchWindow(CTvxDrawing& drawing, int mode) {
  const float t = m_thickness;
  const float e = SketchMargin(t);
  // For t = 200 the side margin is 0.1 * 1000 = 100, so the window is 400 wide. It is 1000 + 2 *
  // 250 = 1500 high in mode 1 and 1200 high otherwise. From t = 1000 upwards the margin grows with
  // the wall.
  const float f = mode == 1 ? 2.5f * e : e;
  drawing.BeginFigure(kSketchSize, kSketchSize, kSketchMargin, kSketchMargin, e, f, t + 2 * e, 1000.0f + 2 * f,
                      kSketchFlags);
}

void CBVeggTGTvxRec::DrawSketch(CTvxDrawing& drawing, const SectColourTable& colours, bool label) {
  const float t = m_thickness;
  const float e = SketchMargin(t);
  drawing.SelectPen(PS_SOLID, 1, colours(kWallColour), true);
  for (float x : {0.0f, t}) {
    drawing.MoveTo(x, 0);
    drawing.LineTo(x, 1000);
  }
  drawing.RestorePen();
  drawing.SelectPen(PS_DASH, 1, colours(kWallColour), true);
  for (float y : {1000.0f, 0.0f}) {
    drawing.MoveTo(t + e, y);
    // The cut lines run past both faces by the same margin as the window, so they span its full
    // width. A change to the margin must reach both methods, which is why they share SketchMargin.
    drawing.LineTo(-e, y);
  }
  drawing.RestorePen();
  // Leaving here is balanced, since both pens selected so far have been restored. The label's own
  // pen and text colour are restored below in reverse order.
  if (!label) return;
  drawing.SelectPen(PS_SOLID, 1, colours(kDimensionColour), true);
  drawing.SetTextColor(colours(kDimensionTextColour), true);
  const std::string format = TvxLoadString(kThicknessLabel);
  // The line lies one side margin below the wall. For t = 200 that is y = -100: the very edge of
  // the window in its plain mode, but with 150 to spare in mode 1.
  drawing.DimensionLine(0, -e, t, -e, t, format.c_str(), kDimensionFlags);
  drawing.RestoreTextColor();
  drawing.RestorePen();
}

// ---------------------------------------------------------------------------
// Sections

void CBVeggTverr::OnUpdate(bool restoring) {
  // The column engine's update would put a stirrup into each stirrup list.
  CBetongTverr::OnUpdate(restoring);
}

int CBVeggTverr::SelectReinforcementSet(int set) {
  CBSoyleTverr::SelectReinforcementSet(set);
  // Must follow the base call, so that no stirrup list chosen by the column engine remains
  // selected for a wall.
  m_pStirrups = nullptr;
  return 1;
}

CTvxRecord* CBVeggTverr::CreateOwnRecord(int listId) {
  // Refusing the record keeps the stirrup lists empty even when something asks them to make an
  // entry of their own. Other lists are served by the column engine.
  if (listId == BET_LIST_REQUIRED_STIRRUPS || listId == BET_LIST_PROVIDED_STIRRUPS) return nullptr;
  return CBSoyleTverr::CreateOwnRecord(listId);
}

CBTMinArmTvxRec* CBVeggTverr::GetWallMinimumRecord() {
  CTvxRecordList* list = GetList(BET_LIST_MINIMUM);
  // Appending null makes the list create its own record, so this getter can change the document on
  // first use.
  if (list && list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
  return list ? DynamicDowncast<CBTMinArmTvxRec>(list->GetRecord(0)) : nullptr;
}

int CBVeggTverr::ComputeMinimumReinforcement(int signCase) {
  CBTMinArmTvxRec* minimum = GetWallMinimumRecord();
  CBetTGTvxRec* geometry = GetGeometry();
  CBMatEuroRec* material = GetMaterial();
  if (!minimum || !geometry || !material) return 0;
  // The single wall passes 0 whatever sign case the caller gives, while the other kinds pass it on
  // unchanged.
  minimum->ComputeMinimum(geometry, material, this, m_nOwnKind == SECT_WALL_SINGLE ? 0 : signCase);
  return 1;
}

namespace {
void SetFace(CTvxRecordList* list, int face) {
  // A list of another class has no face flag and is left as it is.
  if (auto* bars = DynamicDowncast<CBTArmeringRec>(list)) bars->SetFaceFlag(face);
}
void Empty(CTvxRecordList* list) {
  if (list) list->RemoveAll(0, nullptr);
}
}  // namespace

const std::vector<int>& CBVeggDobbelTverr::GetOwnListIds() const {
  // Built once, on the first call, and then shared by all sections of this class, so the ids must
  // not depend on the state of one object. The base call is qualified because a virtual call would
  // come back into this function while the list is still being built.
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBVeggTverr::GetOwnListIds();
    all.insert(all.end(),
               {BET_LIST_REQUIRED_TOP, BET_LIST_REQUIRED_BOTTOM, BET_LIST_PROVIDED_TOP, BET_LIST_PROVIDED_BOTTOM});
    return all;
  }();
  return ids;
}

CTvxRecord* CBVeggDobbelTverr::CreateOwnRecord(int listId) {
  switch (listId) {
    case BET_LIST_REQUIRED_TOP:
    case BET_LIST_REQUIRED_BOTTOM:
    case BET_LIST_PROVIDED_TOP:
    case BET_LIST_PROVIDED_BOTTOM: return new CBTArmSTvxRec;
    default: return CBVeggTverr::CreateOwnRecord(listId);
  }
}

void CBVeggDobbelTverr::OnUpdate(bool restoring) {
  CBVeggTverr::OnUpdate(restoring);
  SetFace(GetList(BET_LIST_REQUIRED_TOP), 0);
  SetFace(GetList(BET_LIST_REQUIRED_BOTTOM), 1);
  SetFace(GetList(BET_LIST_PROVIDED_TOP), 0);
  SetFace(GetList(BET_LIST_PROVIDED_BOTTOM), 1);
  // An update keeps a set that is already selected. Only a section without a selected first layer
  // falls back to the required set.
  if (!m_pLayer1) SelectReinforcementSet(BET_SET_REQUIRED);
}

int CBVeggDobbelTverr::SelectReinforcementSet(int set) {
  // Any value other than BET_SET_REQUIRED selects the provided lists. Both layers switch together,
  // so the two faces do not mix sets.
  const bool required = set == BET_SET_REQUIRED;
  m_pLayer1 = DynamicDowncast<CBTArmStrekk>(GetList(required ? BET_LIST_REQUIRED_TOP : BET_LIST_PROVIDED_TOP));
  m_pLayer2 = DynamicDowncast<CBTArmStrekk>(GetList(required ? BET_LIST_REQUIRED_BOTTOM : BET_LIST_PROVIDED_BOTTOM));
  return CBVeggTverr::SelectReinforcementSet(set);
}

int CBVeggDobbelTverr::ClearRequiredReinforcement() {
  // Only the entries go, not the lists, so layer pointers to the required set stay usable and the
  // provided bars are untouched.
  Empty(GetList(BET_LIST_REQUIRED_TOP));
  Empty(GetList(BET_LIST_REQUIRED_BOTTOM));
  return 1;
}

int CBVeggDobbelTverr::CopyProvidedToRequired() {
  // The source list comes first and the target second. The method below is the same pair of copies
  // with the arguments swapped.
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_BOTTOM), GetList(BET_LIST_REQUIRED_BOTTOM));
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_TOP), GetList(BET_LIST_REQUIRED_TOP));
  return 1;
}

int CBVeggDobbelTverr::CopyRequiredToProvided() {
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_BOTTOM), GetList(BET_LIST_PROVIDED_BOTTOM));
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_TOP), GetList(BET_LIST_PROVIDED_TOP));
  return 1;
}

// The area belongs to the selected set: face 0 reads the top list, any other value the bottom
// list.
float CBVeggDobbelTverr::GetReinforcementArea(int face) { return BetListArea(GetFaceList(face)); }

const std::vector<int>& CBVeggEnkelTverr::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBVeggTverr::GetOwnListIds();
    // The single layer uses the bottom ids alone. The top lists are not added, so code meant for
    // both walls must not count on them.
    all.insert(all.end(), {BET_LIST_REQUIRED_BOTTOM, BET_LIST_PROVIDED_BOTTOM});
    return all;
  }();
  return ids;
}

CTvxRecord* CBVeggEnkelTverr::CreateOwnRecord(int listId) {
  if (listId == BET_LIST_REQUIRED_BOTTOM || listId == BET_LIST_PROVIDED_BOTTOM) return new CBTArmSTvxRec;
  return CBVeggTverr::CreateOwnRecord(listId);
}

void CBVeggEnkelTverr::OnUpdate(bool restoring) {
  CBVeggTverr::OnUpdate(restoring);
  // The central layer carries face flag 1, in keeping with the bottom lists of the double wall.
  SetFace(GetList(BET_LIST_REQUIRED_BOTTOM), 1);
  SetFace(GetList(BET_LIST_PROVIDED_BOTTOM), 1);
  if (!m_pLayer) SelectReinforcementSet(BET_SET_REQUIRED);
}

int CBVeggEnkelTverr::SelectReinforcementSet(int set) {
  // The pointer refers to the list and not to a copy, so later edits of the bars show in the area
  // without selecting again.
  m_pLayer = DynamicDowncast<CBTArmStrekk>(
      GetList(set == BET_SET_REQUIRED ? BET_LIST_REQUIRED_BOTTOM : BET_LIST_PROVIDED_BOTTOM));
  return CBVeggTverr::SelectReinforcementSet(set);
}

int CBVeggEnkelTverr::ClearRequiredReinforcement() {
  Empty(GetList(BET_LIST_REQUIRED_BOTTOM));
  return 1;
}

int CBVeggEnkelTverr::CopyProvidedToRequired() {
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_BOTTOM), GetList(BET_LIST_REQUIRED_BOTTOM));
  return 1;
}

int CBVeggEnkelTverr::CopyRequiredToProvided() {
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_BOTTOM), GetList(BET_LIST_PROVIDED_BOTTOM));
  return 1;
}

// The face is ignored because one layer serves both. A caller that adds the areas of face 0 and
// face 1 would count the same bars twice.
float CBVeggEnkelTverr::GetReinforcementArea(int) { return BetListArea(m_pLayer); }
