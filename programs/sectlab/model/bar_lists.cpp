#include "programs/sectlab/model/bar_lists.h"

#include <memory>

#include "framework/records/change_view.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_clipboard.h"

TVX_IMPLEMENT_DYNAMIC(CBTArmSB1Info, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBTArmBB1Info, CTvxSpreadInfo)
TVX_IMPLEMENT_SERIAL(CBTArmSB1List, CBTArmStrekk, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmDekkeList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmBjelkeList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmRSoylList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmSSoylList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmFlensList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmDVeggList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmEVeggList, CBTArmSB1List, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmBB1List, CBTArmBoyleRec, VERSIONABLE_SCHEMA | 510)

namespace {
CKolmiru1TvxRec* RootOf(CTvxDataSource* source) {
  return CKolmiru1TvxRec::FromObject(source ? source->GetRootRecord() : nullptr);
}
}  // namespace

// ---------------------------------------------------------------------------
// Grids

bool CBTArmSB1Info::ShowsSpacing(int listId, int model) {
  const bool face = listId == BET_LIST_PROVIDED_BOTTOM || listId == BET_LIST_PROVIDED_TOP ||
                    listId == BET_LIST_PROVIDED_FLANGE;
  return face && SectIsSlabOrWall(model);
}

void CBTArmSB1Info::AttachBarList(int listId, int model, CKolmiru1TvxRec* root) {
  CTvxSpreadInfo::AttachSource(root);
  const bool known = listId == BET_LIST_PROVIDED_BOTTOM || listId == BET_LIST_PROVIDED_TOP ||
                     listId == BET_LIST_PROVIDED_FLANGE || listId == 256;
  CTvxRecordList* list = known && root ? root->GetSectionList(listId) : nullptr;
  if (!list) return;
  SetMainSource(list);
  SetColumn(vcDiameter, CBTArmSTvxRec::colDiameter);
  SetColumn(vcBundle, CBTArmSTvxRec::colBundle);
  SetColumn(vcCover, CBTArmSTvxRec::colEdgeDistance);
  if (ShowsSpacing(listId, model))
    SetColumn(vcSpacing, CBTArmSTvxRec::colSpacing);
  else
    SetColumn(vcCount, CBTArmSTvxRec::colCount);
}

void CBTArmBB1Info::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CKolmiru1TvxRec* root = RootOf(source);
  // The list of its one record: a paste into a section without stirrups makes the record.
  CTvxRecordList* stirrups = root ? root->GetSectionList(BET_LIST_PROVIDED_STIRRUPS) : nullptr;
  if (!stirrups) return;
  SetMainSource(stirrups);
  for (int c : {CBTArmBTvxRec::colDiameter, CBTArmBTvxRec::colCover, CBTArmBTvxRec::colSpacing}) SetColumn(c, c);
}

// ---------------------------------------------------------------------------
// Bar lists

CTvxChangeView* CBTArmSB1List::GetChangeView(int index, bool existingOnly) {
  const bool existed = CTvxDataSource::GetChangeView(index, true) != nullptr;
  CTvxChangeView* view = CBTArmStrekk::GetChangeView(index, existingOnly);
  if (!view || existed || existingOnly) return view;
  if (*GetClipboardFormat()) view->AddClipboardFormat(SectFormatId(GetClipboardFormat()));
  // The form view takes the node the tree hands over.
  if (index == 1) view->SetAlphaFlags(2, true);
  return view;
}

namespace {

// The grids of everything a copy of `list` carries, bound to its document's section.
struct BarPayload {
  std::vector<std::unique_ptr<CTvxSpreadInfo>> owned;
  std::vector<CTvxSpreadInfo*> infos;
  bool complete = true;

  explicit BarPayload(CBTArmSB1List& list) {
    CKolmiru1TvxRec* root = RootOf(&list);
    if (!root) {
      complete = false;
      return;
    }
    for (int id : list.GetCopiedLists()) {
      auto info = std::make_unique<CBTArmSB1Info>();
      info->AttachBarList(id, root->GetModelType(), root);
      if (!info->GetRowSource()) complete = false;
      infos.push_back(info.get());
      owned.push_back(std::move(info));
    }
    if (list.CopiesStirrups()) {
      auto info = std::make_unique<CBTArmBB1Info>();
      info->AttachSource(root);
      if (!info->GetRowSource()) complete = false;
      infos.push_back(info.get());
      owned.push_back(std::move(info));
    }
  }
};

}  // namespace

std::unique_ptr<CTvxDataObject> CBTArmSB1List::CreateClipboardData() {
  BarPayload payload(*this);
  if (!payload.complete || !*GetClipboardFormat()) return nullptr;
  return SectCreatePayload(GetClipboardFormat(), payload.infos);
}

void CBTArmSB1List::Paste(const CTvxDataObject& data) {
  BarPayload payload(*this);
  if (!payload.complete || !*GetClipboardFormat()) return;
  SectPastePayload(this, data, GetClipboardFormat(), payload.infos);
}
