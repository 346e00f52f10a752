#pragma once
// The corner points of the polygon beam section (list 221 of its geometry,
// z and y in mm) as the clipboard and the report carry them: the points
// follow the geometry's own values in a copy, and print as a table of
// corners before the effective thickness and the web width.
#include <memory>

#include "framework/records/spread_info.h"
#include "platform/core/data_object.h"

class CHvnPrintFile;
class CTvxRecord;

// The grid of the corner points: view column 0 z, 1 y.
class CBTGPunkterB1Info : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBTGPunkterB1Info)
 public:
  // Binds to list 221 of the root's geometry of `source`.
  void AttachSource(CTvxDataSource* source) override;
};

// The geometry's rows (`geometryInfo`), then the points, under `format`.
std::unique_ptr<CTvxDataObject> SectCopyPolygon(CTvxRecord* geometry, CTvxSpreadInfo& geometryInfo, const char* format);
// Both blocks read whole before either replaces its rows, in one undo action.
void SectPastePolygon(CTvxRecord* geometry, CTvxSpreadInfo& geometryInfo, const CTvxDataObject& data,
                      const char* format);
// Table 1120 "Geometri" of the corners, then h0 and bw (view columns 0 and 1
// of `geometryInfo`) in a table without heading.
void SectPrintPolygon(CTvxRecord* geometry, CTvxSpreadInfo& geometryInfo, CHvnPrintFile& file);
