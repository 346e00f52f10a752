#include "tests/concrete/rebar_fixture.h"

namespace rebarfix {

TVX_IMPLEMENT_SERIAL(FakeConcrete, CGenMatTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(FixtureSection, CTvxTverrElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(FixtureMember, CStavTvxElem, VERSIONABLE_SCHEMA | 510)
using geomfix::FixtureRunRecord;
TVX_IMPLEMENT_SERIAL(RebarRunRecord, FixtureRunRecord, VERSIONABLE_SCHEMA | 510)

void FakeConcrete::CreateChildLists() {
  CGenMatTvxRec::CreateChildLists();
  data = new CTvxRecordList;
  data->SetOwned(true);
  AddChild(data);
}

CTvxRecordList** FakeConcrete::GetListSlot(int listId) {
  if (listId == BET_LIST_REINFORCEMENT_DATA) return &data;
  return CGenMatTvxRec::GetListSlot(listId);
}

int FakeConcrete::GetListId(CTvxRecordList* child) {
  if (child && child == data) return BET_LIST_REINFORCEMENT_DATA;
  return CGenMatTvxRec::GetListId(child);
}

CTvxRecord* FakeConcrete::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list == data) return beamData ? new CKGenArmBjeTvxRec : new CKGenArmTvxRec;
  return CGenMatTvxRec::CreateRecord(list, key, column);
}

void FakeConcrete::OnUpdate(bool restoring) {
  CGenMatTvxRec::OnUpdate(restoring);
  if (!restoring && data->GetCount() == 0) data->Append(nullptr, 0, nullptr);
}

const std::vector<int>& FixtureSection::GetOwnListIds() const {
  static const std::vector<int> ids{
      BET_LIST_REQUIRED_BOTTOM,   BET_LIST_REQUIRED_TOP,        BET_LIST_PROVIDED_BOTTOM, BET_LIST_PROVIDED_TOP,
      BET_LIST_REQUIRED_STIRRUPS, BET_LIST_PROVIDED_STIRRUPS,   BET_LIST_REQUIRED_FLANGE, BET_LIST_PROVIDED_FLANGE,
      TEK_LIST_SECTION_EXTREMES,  TEK_LIST_SECTION_DISPLACEMENT};
  return ids;
}

CTvxRecord* FixtureSection::CreateOwnRecord(int listId) {
  switch (listId) {
    case BET_LIST_REQUIRED_FLANGE:
    case BET_LIST_PROVIDED_FLANGE: return new CBTArmSFTvxRec;
    case BET_LIST_REQUIRED_STIRRUPS:
    case BET_LIST_PROVIDED_STIRRUPS: return new CBTArmBTvxRec;
    case BET_LIST_REQUIRED_BOTTOM:
    case BET_LIST_REQUIRED_TOP:
    case BET_LIST_PROVIDED_BOTTOM:
    case BET_LIST_PROVIDED_TOP: return new CBTArmSTvxRec;
    default: return CTvxTverrElem::CreateOwnRecord(listId);
  }
}

const std::vector<int>& FixtureMember::GetOwnListIds() const {
  static const std::vector<int> ids{TEK_LIST_SECTIONS, TEK_LIST_SEGMENTS, 302, 303, 301};
  return ids;
}

CTvxRecord* FixtureMember::CreateOwnRecord(int listId) {
  switch (listId) {
    case TEK_LIST_SECTIONS: return new FixtureSection;
    case 302:
    case 303: return new CKLArmSTvxRec;
    case 301: return new CKLArmBTvxRec;
    default: return CStavTvxElem::CreateOwnRecord(listId);
  }
}

CTvxRecordList* RebarRunRecord::CreateList(CTvxRecord* owner, int listId) {
  switch (listId) {
    case BET_LIST_REQUIRED_BOTTOM:
    case BET_LIST_REQUIRED_TOP:
    case BET_LIST_REQUIRED_FLANGE: {
      auto* list = new CBTArmNodvStrekk;
      list->SetFaceFlag(listId == BET_LIST_REQUIRED_BOTTOM ? 1 : 0);
      return list;
    }
    case BET_LIST_PROVIDED_BOTTOM:
    case BET_LIST_PROVIDED_TOP:
    case BET_LIST_PROVIDED_FLANGE: {
      auto* list = new CBTArmStrekk;
      list->SetFaceFlag(listId == BET_LIST_PROVIDED_BOTTOM ? 1 : 0);
      return list;
    }
    case BET_LIST_REQUIRED_STIRRUPS: return new CBTArmNodvBoyle;
    case BET_LIST_PROVIDED_STIRRUPS: return new CBTArmBoyleRec;
    case 302:
    case 303: {
      auto* list = new CKLArmSTvxListe;
      list->SetFaceFlag(listId == 302 ? 1 : 0);
      return list;
    }
    default: return geomfix::FixtureRunRecord::CreateList(owner, listId);
  }
}

Beam::Beam(CBetTGTvxRec* shape, std::vector<float> sections) : run(new RebarRunRecord) {
  doc.SetRootRecord(run);
  run->CreateChildLists();
  material = static_cast<FakeConcrete*>(CTvxRecordList::GetAt(run->materials->Append(new FakeConcrete, 0, nullptr)));
  geometry = static_cast<CBetTGTvxRec*>(
      CTvxRecordList::GetAt(run->geometries->Append(shape ? shape : new CBRBjeTGTvxRec, 0, nullptr)));
  member = static_cast<FixtureMember*>(CTvxRecordList::GetAt(run->members->Append(new FixtureMember, 0, nullptr)));
  member->StorePtr(material, CStavTvxElem::colMaterial);
  member->StoreFloat(sections.empty() ? 0.0f : sections.back(), CStavTvxElem::colLength);
  auto* segment = static_cast<CStavAvsPrismRec*>(
      CTvxRecordList::GetAt(member->GetList(TEK_LIST_SEGMENTS)->Append(nullptr, 0, nullptr)));
  segment->SetGeometry(geometry);
  for (float x : sections) member->InsertSection(x, geometry);
}

Beam::~Beam() {
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  doc.SetRootRecord(nullptr);
}

CBTArmSTvxRec* AddLayer(CTvxRecordList* list, float phi, int n, float edge) {
  auto* layer = static_cast<CBTArmSTvxRec*>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
  layer->StoreFloat(phi, CBTArmSTvxRec::colDiameter);
  layer->StoreInt(n, CBTArmSTvxRec::colCount);
  layer->StoreFloat(edge, CBTArmSTvxRec::colEdgeDistance);
  return layer;
}

}  // namespace rebarfix
