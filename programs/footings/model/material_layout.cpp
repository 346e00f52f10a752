/*
 * Lays a footing material, together with its crack data, out as one row of view columns and moves
 * that row to and from the clipboard. Copy and paste each bind a fresh CBMatGeotInfo to the
 * material first, so both directions go through the same column map.
 */
#include "programs/footings/model/material_layout.h"

#include <string>
#include <vector>

#include "framework/records/clipboard_payload.h"
#include "platform/core/data_object.h"
#include "programs/footings/model/footing_material.h"

TVX_IMPLEMENT_DYNAMIC(CBMatGeotInfo, CTvxSpreadInfo)

int CBMatGeotInfo::MaterialColumnOf(int viewColumn) {
  // The position is the view column and the value its source: view column 0 shows material column
  // 31, while -6 at view column 28 becomes crack data column -2 - (-6) = 4.
  static const int kMap[kViewColumns] = {31, 3,  6, 23, 5,  14, 16, 32, 33, 34, 35, 18, 19, 43, 44,
                                         36, 37, 9, 10, -1, -1, 26, 29, -2, -3, 46, 30, 47, -6, -7,
                                         38, 4,  7, 8,  27, 39, 25, 40, 24, 41, 42, 45, -1, 48, 49};
  return viewColumn >= 0 && viewColumn < kViewColumns ? kMap[viewColumn] : -1;
}

void CBMatGeotInfo::BindMaterial(CBMatGeotRec* material) {
  if (!material) return;
  if (GetSource() != material) AttachSource(material);
  SetMainSource(material);
  CTvxRecord* crack = material->GetCrackData();
  // View columns mapped to -1 are left unbound, and so are the crack data's columns when the
  // material has no crack data.
  for (int v = 0; v < kViewColumns; ++v) {
    const int column = MaterialColumnOf(v);
    if (column >= 0)
      SetColumn(v, column);
    else if (column <= -2 && crack)
      SetColumnOfSource(v, -2 - column, crack);
  }
}

std::unique_ptr<CTvxDataObject> CBMatGeotRec::CreateClipboardData() {
  CBMatGeotInfo info;
  info.BindMaterial(this);
  const std::vector<BYTE> bytes = TvxCopyRowsToPayload(info);
  auto data = std::make_unique<CTvxDataObject>();
  data->SetData(TvxRegisterClipboardFormat(GEO_MATERIAL_FORMAT), std::string(bytes.begin(), bytes.end()));
  return data;
}

// The payload is read whole before the material changes: a damaged one
// changes nothing and tells the user.
void CBMatGeotRec::Paste(const CTvxDataObject& data) {
  std::string bytes;
  if (!data.GetData(TvxRegisterClipboardFormat(GEO_MATERIAL_FORMAT), bytes)) return;
  CBMatGeotInfo info;
  info.BindMaterial(this);
  TvxPastePayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), info, TVX_PASTE_REPLACE_ALL);
}
