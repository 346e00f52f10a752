// The root record's part of the calculation: the footing's concrete design,
// section check and results (GeoFootingDesign, GeoWallDesign) for the
// problem's steps. The designs ask the root for the records they work on,
// so this part sits above them.
#include "programs/footings/model/footings_root.h"

#include "platform/core/services.h"
#include "programs/footings/calculation/footing_design.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/calculation/wall_design.h"

namespace {

// What stopped a design or a check, told once it has returned.
template <class Design>
void TellFailure(const Design& design) {
  if (design.Failure()) AfxMessageBox(design.Failure(), MB_OK | MB_ICONERROR);
}

}  // namespace

bool CTvxRarovaKjor::DesignReinforcement(CRarovaProblem&) {
  if (m_model == GEO_MODEL_WALL) {
    GeoWallDesign wall(*this);
    const bool designed = wall.IsReady() && wall.DesignReinforcement();
    TellFailure(wall);
    return designed;
  }
  GeoFootingDesign design(*this);
  const bool designed = design.IsReady() && design.DesignReinforcement();
  TellFailure(design);
  return designed;
}

bool CTvxRarovaKjor::CheckSectionCapacity(CRarovaProblem&) {
  if (m_model == GEO_MODEL_WALL) {
    GeoWallDesign wall(*this);
    return wall.HasBars() && wall.UpdateMinimum() && wall.MakeSectionRows();
  }
  GeoFootingDesign design(*this);
  CRarovaBerRec* options = GetCalcOptions();
  return design.HasBars() && design.UpdateMinimum() && design.MakeSectionRows(options && options->GetColumnCheck());
}

int CTvxRarovaKjor::MakeConcreteResults(CRarovaProblem& problem) {
  CRarovaBerRec* options = GetCalcOptions();
  if (!options) return 0;
  // A check without a combination of its type has nothing to report: its
  // results would be rows of zeros shown as if computed.
  const bool uls = problem.HasCombinationOfType(GEO_COMBINATION_STR);
  const bool capacity = options->GetCapacityCheck() && uls;
  const bool crack = options->GetCrackCheck() && problem.HasCombinationOfType(GEO_COMBINATION_SLS);
  if (m_model == GEO_MODEL_WALL) {
    GeoWallDesign wall(*this);
    const int bits = wall.MakeResults(capacity, crack);
    // The sections' records again, as for the footing below.
    if (bits && wall.HasBars()) wall.MakeSectionRows();
    return bits;
  }
  GeoFootingDesign design(*this);
  const int bits =
      design.MakeResults(capacity, crack, options->GetPunchingCheck() && uls, options->GetColumnCheck() && uls);
  TellFailure(design);
  // The sections' records again: a model built in this run superposed its
  // combinations once more after the section checks.
  if (bits && design.HasBars()) design.MakeSectionRows(options->GetColumnCheck());
  return bits;
}
