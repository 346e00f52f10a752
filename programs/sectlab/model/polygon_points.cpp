/*
 * Ties a grid to the corner list of a document's geometry and hands it, paired with the caller's
 * geometry grid, to the clipboard and report helpers. Copy, paste and print each build their own
 * short-lived corner grid and do nothing unless both grids have a row source. Copy and paste must
 * name the two grids in the same order, geometry first, because that order is the layout of the
 * payload.
 */
#include "programs/sectlab/model/polygon_points.h"

#include "engine/concrete/geometry.h"
#include "framework/graphics/report_writer.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_clipboard.h"

TVX_IMPLEMENT_DYNAMIC(CBTGPunkterB1Info, CTvxSpreadInfo)

namespace {
// Texts of the report: the title, the corners' row label, z and y; h0 and bw.
constexpr UINT kTitle = 1120, kCorner = 1152;
constexpr UINT kZText = 1154, kZLabel = 1156, kYText = 1158, kYLabel = 1160;
constexpr UINT kNotionalSize = 1132, kWebWidth = 1184;
}  // namespace

// The base is attached even for a null source. If the root is of another class, or has no geometry
// or corner list, no main source or column is set, which is why the functions below test
// GetRowSource first.
void CBTGPunkterB1Info::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CKolmiru1TvxRec* root = CKolmiru1TvxRec::FromObject(source ? source->GetRootRecord() : nullptr);
  CBetTGTvxRec* geometry = root ? root->GetGeometry() : nullptr;
  CTvxRecordList* points = geometry ? geometry->GetList(BET_LIST_POLYGON_POINTS) : nullptr;
  if (!points) return;
  SetMainSource(points);
  SetColumn(0, 0);
  SetColumn(1, 1);
}

std::unique_ptr<CTvxDataObject> SectCopyPolygon(CTvxRecord* geometry, CTvxSpreadInfo& geometryInfo,
                                                const char* format) {
  CBTGPunkterB1Info points;
  points.AttachSource(geometry);
  if (!geometryInfo.GetRowSource() || !points.GetRowSource()) return nullptr;
  return SectCreatePayload(format, {&geometryInfo, &points});
}

void SectPastePolygon(CTvxRecord* geometry, CTvxSpreadInfo& geometryInfo, const CTvxDataObject& data,
                      const char* format) {
  CBTGPunkterB1Info points;
  points.AttachSource(geometry);
  if (!geometryInfo.GetRowSource() || !points.GetRowSource()) return;
  SectPastePayload(geometry, data, format, {&geometryInfo, &points});
}

void SectPrintPolygon(CTvxRecord* geometry, CTvxSpreadInfo& geometryInfo, CHvnPrintFile& file) {
  CBTGPunkterB1Info points;
  points.AttachSource(geometry);
  if (!points.GetRowSource() || !geometryInfo.GetRowSource()) return;
  const int corners = file.AddTable(&points, kTitle, 1, kCorner, 0, 0, 3);
  file.AddTableColumn(corners, 0, kZText, kZLabel, 0, 0, 0, 0, 0);
  file.AddTableColumn(corners, 1, kYText, kYLabel, 0, 0, 0, 0, 0);
  file.WriteTables();
  const int values = file.AddTable(&geometryInfo, 0, 1, 0, 0, 0, 3);
  // The other two texts sit at fixed offsets from the first: 1134 and 1135 for 1132, 1186 and 1187
  // for 1184.
  file.AddTableColumn(values, 0, kNotionalSize, kNotionalSize + 2, kNotionalSize + 3, 0, 0, 0, 0);
  file.AddTableColumn(values, 1, kWebWidth, kWebWidth + 2, kWebWidth + 3, 0, 0, 0, 0);
  file.WriteTables();
}
