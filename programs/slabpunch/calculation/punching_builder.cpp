/*
 * Fills a punching document with input by writing to the records its forms show. Values that
 * others depend on are set with the flags of a form entry, so the records react as they do to a
 * user; plain row values are stored directly. The run must already have its default records,
 * because a missing one makes a call do nothing or return null.
 */
#include "programs/slabpunch/calculation/punching_builder.h"

#include "engine/concrete/geometry.h"
#include "framework/records/record_list.h"

namespace {
template <class T>
T* AppendTo(CTvxRecordList* list) {
  // The cast gives null when the list makes a record of another class, so the callers need only
  // one test.
  return list ? DynamicDowncast<T>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr))) : nullptr;
}
// As a form stores a value: validated before and after.
constexpr DWORD kUserFlags = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
}  // namespace

void CGjenBuilder::SetThickness(float h) {
  if (CBDekkTGTvxRec* slab = m_run->GetSlabGeometry())
    slab->SetFloat(h, kUserFlags, nullptr, CBDekkTGTvxRec::colThickness);
}

void CGjenBuilder::SetStrengthClass(int index) {
  if (CBMatGjenRec* material = m_run->GetMaterial())
    material->SetInt(index, kUserFlags, nullptr, CBMatEuroRec::colStrengthClass);
}

// Changes the first loaded area, which CStatGjenPlate creates for a new plate; none is added here.
void CGjenBuilder::SetLoadedArea(float bx, float hz) {
  CStatGjenPlate* statics = m_run->GetPlateStatics();
  if (CTvxLastflateEURec* area = statics ? statics->GetFirstLoadedArea() : nullptr)
    area->SetGeometry(PunSurface::kRectangle, bx, hz, 0, 0);
}

CTGPLastEURec* CGjenBuilder::AddLoad(float n, float mx, float mz, float p) {
  // The loads belong to the first loaded area, so a plate without one gives null.
  auto* load = AppendTo<CTGPLastEURec>(m_run->GetForces());
  if (!load) return nullptr;
  load->StoreFloat(n, CTGPLastRec::colN);
  load->StoreFloat(mx, CTGPLastRec::colM2);
  load->StoreFloat(mz, CTGPLastRec::colM3);
  load->StoreFloat(p, CTGPLastRec::colQ);
  return load;
}

CBTArmSGjRec* CGjenBuilder::AddBars(int direction, float diameter, float cover, float spacing, float minSpacing) {
  // Adds a layer at each call and does not replace the bars that are there. The layer goes into
  // the first top bars of the direction, which later sections copy.
  auto* layer = AppendTo<CBTArmSGjRec>(m_run->GetTensionBars(direction));
  if (!layer) return nullptr;
  layer->StoreFloat(diameter, CBTArmSTvxRec::colDiameter);
  layer->StoreFloat(cover, CBTArmSTvxRec::colEdgeDistance);
  layer->StoreFloat(spacing, CBTArmSTvxRec::colSpacing);
  layer->StoreFloat(minSpacing, CBTArmSGjRec::colMinSpacing);
  return layer;
}

CBPlateUtsparing* CGjenBuilder::AddOpening(float bx, float hz, float x, float z) {
  auto* opening = AppendTo<CBPlateUtsparing>(m_run->GetOpenings());
  if (opening) opening->SetGeometry(PunSurface::kRectangle, bx, hz, x, z);
  return opening;
}

void CGjenBuilder::SetEdge(int side, float at) {
  CStatGjenPlate* statics = m_run->GetPlateStatics();
  if (!statics) return;
  // Both arrays follow the numbering of the sides: right, over, left, under. They have to be kept
  // in step, or an edge would be ticked on one side and placed on another.
  const int has[] = {CBStatikkPlate::colHasRight, CBStatikkPlate::colHasTop, CBStatikkPlate::colHasLeft,
                     CBStatikkPlate::colHasBottom};
  const int value[] = {CBStatikkPlate::colRight, CBStatikkPlate::colTop, CBStatikkPlate::colLeft,
                       CBStatikkPlate::colBottom};
  if (side < 0 || side > 3) return;
  // As the form ticks it: the formula follows.
  statics->SetInt(1, kUserFlags, nullptr, has[side]);
  statics->StoreFloat(at, value[side]);
}

// Call it after SetEdge when the two differ: ticking an edge sets the formula again and would
// replace the one chosen here.
void CGjenBuilder::SetFormula(int formula) {
  if (CStatGjenPlate* statics = m_run->GetPlateStatics())
    statics->SetInt(formula, kUserFlags, nullptr, CBStatikkEUPlate::colFormula);
}
