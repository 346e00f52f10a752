#include "programs/sectlab/calculation/calc_driver.h"

#include "engine/slabs/column_section.h"
#include "framework/records/program_document.h"
#include "framework/records/run_undo.h"
#include "programs/sectlab/calculation/column_steps.h"
#include "programs/sectlab/model/minimum_results.h"
#include "programs/sectlab/model/sect_records.h"
#include "programs/sectlab/model/wall_members.h"

namespace {

// Points the section at a reinforcement set; FALSE when the set has no
// bottom face list to work on.
bool PrepareSet(CBetongTverr& section, int set) {
  section.SelectReinforcementSet(set);
  return section.GetFaceList(1) != nullptr;
}

// Which faces the capacity rows' moments put in tension (0 without rows,
// 1 top, 2 bottom, 3 both); columns and walls by the edge forces N +- 6 M / h
// of the rows' total state; other sections count as both.
int TensionFaces(CBetongTverr& section) {
  if (auto* faces = DynamicDowncast<CBDekBjeTverr>(&section)) return faces->ClassifyMomentSigns();
  if (DynamicDowncast<CBSoyleTverr>(&section)) {
    std::vector<BetColumnLoads> rows;
    for (CTKapSSnittRec* r : TvxRecordsOf<CTKapSSnittRec>(section.GetList(TEK_LIST_CAPACITY)))
      rows.push_back({r->m_mg, r->m_ng, r->m_mq, r->m_nq});
    CBetTGTvxRec* geometry = section.GetGeometry();
    return BetColumnClassifyMomentSigns(rows, geometry ? geometry->GetHeight() : 0.0f);
  }
  return 3;
}

CTvxRecord* MinimumRecord(CBetongTverr& section) {
  CTvxRecordList* list = section.GetList(SECT_LIST_MINIMUM);
  if (list && list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
  return list ? list->GetRecord(0) : nullptr;
}

// The section's minimum for the faces in tension. Column sections leave it
// to their design; here their minimum record computes it directly.
int ComputeMinimum(CBetongTverr& section, int faces) {
  if (DynamicDowncast<CBSoyleTverr>(&section) && !DynamicDowncast<CBVeggTverr>(&section)) {
    auto* minimum = DynamicDowncast<CBTMinArmTvxRec>(MinimumRecord(section));
    CBetTGTvxRec* geometry = section.GetGeometry();
    CBMatEuroRec* material = section.GetMaterial();
    if (!minimum || !geometry || !material) return 0;
    minimum->ComputeMinimum(geometry, material, &section, faces);
    return 1;
  }
  return section.ComputeMinimumReinforcement(faces);
}

// The provided reinforcement beside the minimum.
void RecordProvidedReinforcement(CBetongTverr& section) {
  if (auto* minimum = dynamic_cast<ISectMinimumRecord*>(MinimumRecord(section)))
    minimum->StoreProvidedReinforcement(&section);
}

}  // namespace

int SectRunCalculation(CKolmiru1TvxRec& root) {
  if (!root.CheckInput()) return 0;
  TvxForgetUndoForRun(root.GetDocument());
  CBetBerRec* choices = root.GetCalcChoices();
  CBetongTverr* section = root.GetSection();
  CBetTGTvxRec* geometry = root.GetGeometry();
  CBMatEuroRec* material = root.GetMaterial();
  if (!choices || !section || !geometry || !material) return 0;

  // The section values and the creep curves of both value sets.
  root.PrepareCalculation();
  const bool minimumWanted = choices->m_checks[CBetBerRec::colMinimum] != 0;
  const bool capacityWanted = choices->m_checks[CBetBerRec::colCapacity] != 0;
  const bool design = !choices->m_mode;
  choices->StoreBool(design ? 1 : 0, CBetBerRec::colDesign);

  // A new run shows its once-per-calculation warnings again.
  if (auto* doc = dynamic_cast<CHvnDocument*>(root.GetDocument())) doc->ForgetWarnings();
  section->ClearWarnings();
  if (CTvxRecordList* requirements = root.GetRequirementsList()) requirements->RemoveAll(0, nullptr);

  int bits = 0;
  if (minimumWanted) {
    geometry->ComputeMinimumReinforcement(material);
    if (!PrepareSet(*section, design ? BET_SET_REQUIRED : BET_SET_PROVIDED)) return 0;
    if (!ComputeMinimum(*section, TensionFaces(*section))) return 0;
    bits = SECT_RESULT_MINIMUM;
  }

  // Design starts from the entered bars and leaves the designed ones as the
  // provided reinforcement, which the checks below then look at.
  if (design) {
    section->CopyProvidedToRequired();
    if (!PrepareSet(*section, BET_SET_REQUIRED)) return bits;
    if (!section->DesignReinforcement(nullptr, 0)) return bits;
    section->CopyRequiredToProvided();
  }
  if (capacityWanted) {
    if (!PrepareSet(*section, BET_SET_PROVIDED)) return bits;
    if (!section->CheckUltimate(nullptr, 0)) return bits;
  }
  if (design) bits |= SECT_RESULT_DESIGN;
  if (capacityWanted) bits |= SECT_RESULT_CAPACITY;
  if (minimumWanted) {
    if (!PrepareSet(*section, BET_SET_PROVIDED)) return bits;
    RecordProvidedReinforcement(*section);
  }

  if (choices->m_checks[CBetBerRec::colTorsion])
    if (auto* beam = DynamicDowncast<CBBjelkeTverr>(section)) {
      if (!PrepareSet(*section, BET_SET_PROVIDED)) return bits;
      if (!beam->CheckTorsion(nullptr, 0)) return bits;
      bits |= SECT_RESULT_TORSION;
    }

  if (choices->m_checks[CBetBerRec::colCrack]) {
    if (!PrepareSet(*section, BET_SET_PROVIDED)) return bits;
    if (!section->CheckServiceability(nullptr, 1)) return bits;
    bits |= SECT_RESULT_CRACK;
  }

  // The detailing compares the entered bars with the minimum just made.
  if ((capacityWanted || choices->m_checks[CBetBerRec::colCrack]) && minimumWanted) root.CheckDetailing();
  return SectRunColumnSteps(root, bits);
}
