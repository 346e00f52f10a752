/*
 * Ties column ids of three record classes to string ids, so that a message about a stored value
 * can name the field as the form does. Three constant tables hold the pairs, and one function
 * hands each table to the framework together with a class and a form title. The material class
 * comes from the caller, while the other two classes are fixed here. Nothing is kept in this code
 * between calls.
 */
#include "engine/concrete/material_names.h"

#include "engine/concrete/crack_data.h"
#include "engine/concrete/material_values.h"
#include "engine/concrete/material_view.h"
#include "framework/records/input_names.h"

namespace {
using C = BetMaterialColumns;
// Each field by its symbol where the form shows one, else by its prompt.
constexpr TvxInputLabel kMaterialLabels[] = {
    {C::colStrengthClass, 28001},
    {C::colRho, 28042},
    {C::colGammaC, 28002},
    {C::colFckCube, 28003},
    {C::colFck, 28004},
    {C::colCurve, 28005},
    {C::colCementClass, 28006},
    {C::colHumidity, 28007},
    {C::colLoadingAge, 28008},
    {C::colExposure, 28009},
    {C::colStructuralClass, 28010},
    {C::colDesignLife, 28011},
    {C::colDeltaCdur, 28012},
    {C::colDmax, 28013},
    {C::colDuctilityClass, 28014},
    {C::colGammaS, 28015},
    {C::colFyk, 28016},
    {C::colFywk, 28017},
    {C::colTolerance, 28018},
    {C::colEcm, 28019},
    {C::colFcm, 28020},
    {C::colFcd, 28021},
    {C::colFctm, 28022},
    {C::colFctd, 28023},
    {C::colEpsC2, 28024},
    {C::colEpsCu2, 28025},
    {C::colEpsC1, 28026},
    {C::colEpsCu1, 28027},
    {C::colExponent, 28028},
    {C::colDuctilityRatio, 28029},
    {C::colEpsUk, 28030},
    {C::colEpsLim, 28031},
    {C::colEs, 28032},
    {C::colFtk, 28033},
    {C::colEpsUd, 28034},
};
// The record's pointer to its material and its user flag have no label here; the three numeric
// results do.
constexpr TvxInputLabel kValuesLabels[] = {
    {CBMatSniRec::colCreep, 28035}, {CBMatSniRec::colLongTermModulus, 28036}, {CBMatSniRec::colShrinkage, 28037}};
constexpr TvxInputLabel kCrackLabels[] = {{CRissdataEuroRec::colWmax, 28038},
                                          {CRissdataEuroRec::colCover, 28039},
                                          {CRissdataEuroRec::colStrengthClassName, 28040},
                                          {CRissdataEuroRec::colDurabilityClassName, 28041}};
}  // namespace

// `place` titles the material's own columns alone. A caller with another title still gets the
// creep and crack fields under IDS_BET_MATERIAL_FORM.
void BetRegisterMaterialInputNames(const CRuntimeClass* materialClass, UINT place) {
  TvxRegisterInputNames(materialClass, place, kMaterialLabels);
  TvxRegisterInputNames(RUNTIME_CLASS(CBMatSniRec), IDS_BET_MATERIAL_FORM, kValuesLabels);
  TvxRegisterInputNames(RUNTIME_CLASS(CRissdataEuroRec), IDS_BET_MATERIAL_FORM, kCrackLabels);
}
