/*
 * Connects the presentations to the run record: each AttachSource takes the list or record it
 * shows from the run as its main source and then maps view columns to record columns. A source
 * that is no run gives a null main source. The column maps are position tables, so a change to a
 * view's column order has to be made here as well.
 */
#include "programs/slabpunch/model/result_infos.h"

#include "engine/concrete/geometry.h"
#include "programs/slabpunch/calculation/run_record.h"

TVX_IMPLEMENT_DYNAMIC(CStatGjenPlateInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBTArmSkGjInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBTArmSkGjFellInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBTMinArmSkGjInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGjenEUResultInfo, CTvxSpreadInfo)

namespace {
CTvxGjennomKjor* RunOf(CTvxDataSource* source) { return DynamicDowncast<CTvxGjennomKjor>(source); }
}  // namespace

void CStatGjenPlateInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CTvxGjennomKjor* run = RunOf(source);
  CStatGjenPlate* statics = run ? run->GetPlateStatics() : nullptr;
  SetMainSource(statics);
  if (!statics) return;
  CTvxLastflateEURec* area = statics->GetFirstLoadedArea();
  CTvxGeoFlate* shape = area ? area->GetGeometry() : nullptr;
  // View columns 0 to 3 are also the shape record's column numbers, so one number serves for both.
  if (shape)
    for (int view = vcShape; view <= vcDiameter; ++view) SetColumnOfSource(view, view, shape);
  if (CBDekkTGTvxRec* slab = run->GetSlabGeometry()) SetColumnOfSource(vcThickness, CBDekkTGTvxRec::colThickness, slab);
  // The statics' columns follow from view column 5 on: column 4 of the statics lands on view
  // column 9, which is vcX1.
  for (int column = 0; column <= CBStatikkEUPlate::colFormula; ++column) SetColumn(vcHasX1 + column, column);
}

void CBTArmSkGjInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CTvxGjennomKjor* run = RunOf(source);
  // The kind is read here, so a later SetKind shows only after the source has been attached again.
  SetMainSource(run ? run->GetSectionShearList(m_kind) : nullptr);
  static constexpr int kColumns[] = {CBTArmSkGjRec::colPosition,  CBTArmSkGjRec::colName,
                                     CBTArmSkGjRec::colCount,     CBTArmSkGjRec::colArea,
                                     CBTArmSkGjRec::colForce,     CBTArmSkGjRec::colUtilisation,
                                     CBTArmSkGjRec::colPerimeter, CBTArmSkGjRec::colAreaPerLength};
  for (int view = 0; view < 8; ++view) SetColumn(view, kColumns[view]);
}

void CBTArmSkGjFellInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CTvxGjennomKjor* run = RunOf(source);
  SetMainSource(run ? run->GetShearSummaryList(m_kind) : nullptr);
  static constexpr int kColumns[] = {15, 1, 2, 8, 9, 10, 7, 6, 11, 12};
  for (int view = 0; view < 10; ++view) SetColumn(view, kColumns[view]);
}

void CBTMinArmSkGjInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CTvxGjennomKjor* run = RunOf(source);
  SetMainSource(run ? run->GetMinShearReinforcement() : nullptr);
  for (int view = 0; view < 10; ++view) SetColumn(view, view);
}

void CGjenEUResultInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CTvxGjennomKjor* run = RunOf(source);
  SetMainSource(run ? run->GetResults() : nullptr);
  // Views 0 to 28 show columns 1 to 29; the last view, 29, then takes column 31, so column 30 is
  // not shown.
  for (int view = 0; view < kViewColumns - 1; ++view) SetColumn(view, view + 1);
  SetColumn(kViewColumns - 1, 31);
}
