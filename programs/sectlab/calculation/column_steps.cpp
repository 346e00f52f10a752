/*
 * Adds the N-M diagram and the stiffness to a column's finished checks, setting a step's bit only
 * once its result is made.
 */
#include "programs/sectlab/calculation/column_steps.h"

#include "engine/slabs/column_section.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/sect_records.h"

int SectRunColumnSteps(CKolmiru1TvxRec& root, int bits) {
  CBetBerRec* choices = root.GetCalcChoices();
  auto* column = DynamicDowncast<CBSoyleTverr>(root.GetSection());
  // Other sections pass through with `bits` unchanged.
  if (!choices || !column || !SectIsColumn(root.GetModelType())) return bits;
  // Both steps look at the bars entered (or designed) and the first face must have bars.
  auto prepare = [&] {
    column->SelectReinforcementSet(BET_SET_PROVIDED);
    return column->GetFaceList(1) != nullptr;
  };
  if (choices->m_checks[CBetBerRec::colNMDiagram]) {
    if (!prepare() || !column->BuildNMDiagram()) return bits;
    // Capacity alone, 8, becomes 0x48.
    bits |= SECT_RESULT_NM;
  }
  if (choices->m_checks[CBetBerRec::colStiffness]) {
    if (!prepare()) return bits;
    // A failed stiffness only leaves its bit unset; the earlier bits stand.
    if (column->CalcNominalStiffness()) bits |= SECT_RESULT_STIFFNESS;
  }
  return bits;
}
