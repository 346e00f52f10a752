/*
 * Supplies the shared polygon editor with this program's ids, point layout and starting polygon.
 */
#include "programs/rcgirder/ui/rcg_polygon_editor.h"

#include "programs/rcgirder/model/rcg_geometry.h"
#include "programs/rcgirder/model/rcg_root.h"

namespace {

// The first polygon geometry of the document's cross-sections.
CTvxDataSource* FirstPolygon(CTvxRecord* root) {
  // Gives null when the root is no beam run or none of its geometries is a polygon; otherwise the
  // first match in list order wins.
  auto* run = CStatBjelkTvxRec::FromObject(root);
  if (!run) return nullptr;
  for (CTvxRecord* geometry : TvxRecordsOf<CTvxRecord>(run->GetGeometries()))
    if (DynamicDowncast<CBVBjeTGTvxRec>(geometry)) return geometry;
  return nullptr;
}

}  // namespace

// The layout factory builds a new object on each call and passes its ownership to the caller.
void RcgSetUpPolygonEditor() {
  ConcreteSetPolygonEditorProgram({
      .selectCommand = ID_RCG_POLYGON_SELECT,
      .insertCommand = ID_RCG_POLYGON_INSERT,
      .pointsGridId = IDC_RCG_POLYGON_POINTS_GRID,
      .makePointLayout = [] { return std::make_unique<CBTGPunkterKBInfo>(); },
      .firstPolygon = FirstPolygon,
      .followsTreeSelection = true,
  });
}
