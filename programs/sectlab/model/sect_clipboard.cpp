/*
 * Turns grid descriptors into the bytes of one named clipboard format and feeds such bytes back
 * into descriptors, so a copy and its paste need matching descriptors in the same order.
 */
#include "programs/sectlab/model/sect_clipboard.h"

#include "framework/records/data_source.h"
#include "framework/records/document.h"
#include "framework/records/action_names.h"
#include "framework/records/undo.h"

UINT SectFormatId(const char* formatName) { return TvxRegisterClipboardFormat(formatName); }

std::unique_ptr<CTvxDataObject> SectCreatePayload(const char* formatName, const std::vector<CTvxSpreadInfo*>& infos) {
  std::vector<BYTE> bytes = TvxCreateDataGroupFile(infos)->GetBytes();
  auto data = std::make_unique<CTvxDataObject>();
  data->SetData(SectFormatId(formatName), std::string(bytes.begin(), bytes.end()));
  return data;
}

bool SectPastePayload(CTvxDataSource* target, const CTvxDataObject& data, const char* formatName,
                      const std::vector<CTvxSpreadInfo*>& infos) {
  std::string bytes;
  if (!data.GetData(SectFormatId(formatName), bytes)) return false;
  std::vector<CTvxPasteBlock> blocks;
  for (CTvxSpreadInfo* info : infos) blocks.push_back({info, TVX_PASTE_REPLACE_ALL});
  CTvxDocument* doc = target ? target->GetDocument() : nullptr;
  // The scope is a named local so that it lasts until the paste has returned. Without a target or
  // a document it gets a null undo list, and the paste still goes ahead.
  CTvxUndoActionScope action(doc ? doc->GetUndoList() : nullptr, IDS_TVX_ACTION_PASTE);
  return TvxPastePayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), blocks);
}
