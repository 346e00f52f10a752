// The options record's calculation driver: the problem's steps in the order
// the options choose, from the input check to the concrete results. It runs
// the problem, which reads the options, so it sits above both.
#include "framework/records/program_document.h"
#include "framework/records/run_undo.h"
#include "platform/core/services.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/problem.h"

namespace {

// The footings root seen by the driver.
class RootOfRecord : public IGeoRunRoot {
 public:
  explicit RootOfRecord(CTvxRecord* record) : m_record(record) {}
  CRarovaProblem* GetProblem() override { return FindProblem(m_record); }
  bool BuildProblemModel() override {
    CRarovaProblem* p = GetProblem();
    return p && p->BuildStructuralModel();
  }
  bool UpdateSectionGeometries() override { return true; }

 private:
  CTvxRecord* m_record;
};

}  // namespace

int CRarovaBerRec::RunCalculation() {
  CTvxDocument* doc = GetDocument();
  IGeoRunRoot* root = dynamic_cast<IGeoRunRoot*>(GetRootRecord());
  RootOfRecord fallback(this);
  return RunCalculation(root ? *root : fallback, doc ? doc->GetCalcState() : 0);
}

int CRarovaBerRec::RunCalculation(IGeoRunRoot& root, int state) {
  CRarovaProblem* problem = root.GetProblem();
  if (!problem) return 0;
  if (auto* doc = dynamic_cast<CHvnDocument*>(GetDocument())) doc->ForgetWarnings();
  StoreBool(m_mode == GEO_MODE_DESIGN ? 1 : 0, colDesign);
  if (!problem->ValidateInput()) return 0;
  TvxForgetUndoForRun(GetDocument());

  // Only the rectangular foundation has a column and a slab to punch; the
  // wall and the strip never take that road.
  const bool hasColumn = problem->GetModelType() == FOOTING_MODEL_RECTANGULAR;
  auto on = [&](int c) { return m_options[c] != 0 && (hasColumn || (c != colColumn && c != colPunching)); };
  bool anyOption = false;
  for (int c = colStability; c <= colPunching; ++c) anyOption = anyOption || on(c);
  auto concreteOption = [&] {
    return on(colDesign) || on(colCapacity) || on(colCrack) || on(colColumn) || on(colPunching);
  };
  int result = 0;
  bool rebuilt = false;

  if (anyOption) {
    if (!(state & FOOTING_STATE_MODEL)) {
      if (!root.BuildProblemModel()) return 0;
      rebuilt = true;
    }
    result = FOOTING_STATE_MODEL;
    if (!root.UpdateSectionGeometries()) {
      problem->EndCalculation();
      return result;
    }
  }
  if (on(colStability) || on(colBearing) || on(colDesign) || on(colCapacity) || on(colCrack)) {
    // A design needs the capacity combinations' ground pressure.
    const int capacity = m_options[colCapacity];
    if (on(colDesign)) m_options[colCapacity] = 1;
    const bool built = problem->BuildCalculatedLoads();
    m_options[colCapacity] = capacity;
    if (!built) {
      problem->EndCalculation();
      return result;
    }
  }
  if (on(colStability) || (state & FOOTING_STATE_STABILITY)) result |= FOOTING_STATE_STABILITY;
  if ((on(colBearing) || (state & FOOTING_STATE_BEARING)) && !problem->IsBearingSkipped())
    result |= FOOTING_STATE_BEARING;
  problem->CheckMembers();
  if (concreteOption() && !problem->CalcCombinationForces()) {
    problem->EndCalculation();
    return result;
  }
  if (on(colDesign)) {
    // Earlier concrete results no longer count.
    state = 0;
    if (!problem->DesignReinforcement()) {
      problem->EndCalculation();
      return result;
    }
    result |= FOOTING_STATE_DESIGNED;
  } else if (state & FOOTING_STATE_DESIGNED) {
    result |= FOOTING_STATE_DESIGNED;
  }
  if (concreteOption()) {
    if ((state & FOOTING_STATE_SECTION_CHECK) && !on(colDesign)) {
      result |= FOOTING_STATE_SECTION_CHECK;
    } else {
      if (!problem->CheckSectionCapacity()) {
        problem->EndCalculation();
        return result;
      }
      result |= FOOTING_STATE_SECTION_CHECK;
    }
  }
  if ((on(colColumn) || on(colPunching)) && !on(colCapacity) && !(state & FOOTING_STATE_CAPACITY)) {
    AfxMessageBox(IDS_GEO_COLUMN_NEEDS_CAPACITY, MB_OK);
    StoreBool(0, colColumn);
    StoreBool(0, colPunching);
  }
  int bits = 0;
  if (on(colCapacity) || on(colCrack) || on(colColumn) || on(colPunching)) {
    bits = problem->MakeConcreteResults();
    if (bits == 0) {
      problem->EndCalculation();
      return result;
    }
    if (rebuilt) {
      // A model built in this run gets the concrete road once more.
      if (!problem->BuildCalculatedLoads() || !problem->CalcCombinationForces() ||
          (bits = problem->MakeConcreteResults()) == 0) {
        problem->EndCalculation();
        return result;
      }
    }
  }
  for (int bit : {FOOTING_STATE_CAPACITY, FOOTING_STATE_CRACK, FOOTING_STATE_COLUMN, FOOTING_STATE_PUNCHING})
    if ((bits | state) & bit) result |= bit;
  problem->EndCalculation();
  return result;
}
