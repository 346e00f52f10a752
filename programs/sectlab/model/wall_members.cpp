#include "programs/sectlab/model/wall_members.h"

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
  KeepProperties(strips, m_thickness / 2, 1000.0f);
  return 1;
}

// ---------------------------------------------------------------------------
// Sections

void CBVeggTverr::OnUpdate(bool restoring) {
  // The column engine's update would put a stirrup into each stirrup list.
  CBetongTverr::OnUpdate(restoring);
}

int CBVeggTverr::SelectReinforcementSet(int set) {
  CBSoyleTverr::SelectReinforcementSet(set);
  m_pStirrups = nullptr;
  return 1;
}

CTvxRecord* CBVeggTverr::CreateOwnRecord(int listId) {
  if (listId == BET_LIST_REQUIRED_STIRRUPS || listId == BET_LIST_PROVIDED_STIRRUPS) return nullptr;
  return CBSoyleTverr::CreateOwnRecord(listId);
}

namespace {
void SetFace(CTvxRecordList* list, int face) {
  if (auto* bars = DynamicDowncast<CBTArmeringRec>(list)) bars->SetFaceFlag(face);
}
void Empty(CTvxRecordList* list) {
  if (list) list->RemoveAll(0, nullptr);
}
}  // namespace

const std::vector<int>& CBVeggDobbelTverr::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBVeggTverr::GetOwnListIds();
    all.insert(all.end(), {BET_LIST_REQUIRED_TOP, BET_LIST_REQUIRED_BOTTOM, BET_LIST_PROVIDED_TOP,
                           BET_LIST_PROVIDED_BOTTOM});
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
  if (!m_pLayer1) SelectReinforcementSet(BET_SET_REQUIRED);
}

int CBVeggDobbelTverr::SelectReinforcementSet(int set) {
  const bool required = set == BET_SET_REQUIRED;
  m_pLayer1 = DynamicDowncast<CBTArmStrekk>(GetList(required ? BET_LIST_REQUIRED_TOP : BET_LIST_PROVIDED_TOP));
  m_pLayer2 = DynamicDowncast<CBTArmStrekk>(GetList(required ? BET_LIST_REQUIRED_BOTTOM : BET_LIST_PROVIDED_BOTTOM));
  return CBVeggTverr::SelectReinforcementSet(set);
}

int CBVeggDobbelTverr::ClearRequiredReinforcement() {
  Empty(GetList(BET_LIST_REQUIRED_TOP));
  Empty(GetList(BET_LIST_REQUIRED_BOTTOM));
  return 1;
}

int CBVeggDobbelTverr::CopyProvidedToRequired() {
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_BOTTOM), GetList(BET_LIST_REQUIRED_BOTTOM));
  BetCopyReinforcementList(GetList(BET_LIST_PROVIDED_TOP), GetList(BET_LIST_REQUIRED_TOP));
  return 1;
}

int CBVeggDobbelTverr::CopyRequiredToProvided() {
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_BOTTOM), GetList(BET_LIST_PROVIDED_BOTTOM));
  BetCopyReinforcementList(GetList(BET_LIST_REQUIRED_TOP), GetList(BET_LIST_PROVIDED_TOP));
  return 1;
}

float CBVeggDobbelTverr::GetReinforcementArea(int face) { return BetListArea(GetFaceList(face)); }

const std::vector<int>& CBVeggEnkelTverr::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBVeggTverr::GetOwnListIds();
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
  SetFace(GetList(BET_LIST_REQUIRED_BOTTOM), 1);
  SetFace(GetList(BET_LIST_PROVIDED_BOTTOM), 1);
  if (!m_pLayer) SelectReinforcementSet(BET_SET_REQUIRED);
}

int CBVeggEnkelTverr::SelectReinforcementSet(int set) {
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

float CBVeggEnkelTverr::GetReinforcementArea(int) { return BetListArea(m_pLayer); }
