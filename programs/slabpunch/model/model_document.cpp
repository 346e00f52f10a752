/*
 * Gives slabpunch a document that works without a window: its root is the run record, and the
 * input check, the calculation and the stored state all go through that root. The constructor sets
 * the run as root before it creates the child lists, OnNewDocument then adds the default records,
 * and RunCalculation goes on to the calculation only when loads and bars have been found ready.
 */
#include "programs/slabpunch/model/model_document.h"

#include "framework/records/undo.h"

CGjenDocumentApp::CGjenDocumentApp() {
  m_nModuleId = kGjenModuleId;
  m_nNormId = kGjenNormId;
  m_nDataVersion = kGjenDataVersion;
}

bool GjenHasInput(CTvxGjennomKjor* run) {
  if (!run) return false;
  CTGjenSnittList* loads = run->GetForces();
  CBTArmStrekk* bars = run->GetTensionBars(0);
  return loads && loads->GetCalcState() && bars && bars->GetCalcState();
}

int GjenRunCalculation(CHvnDocument& doc) {
  auto* run = DynamicDowncast<CTvxGjennomKjor>(doc.GetRootRecord());
  if (!run) return 0;
  // The run lets the undo history go once its input check has passed.
  if (auto* own = dynamic_cast<CGjenModelDocument*>(&doc)) own->ForgetWarnings();
  // The state goes into the document as well as back to the caller, so a run that fails replaces
  // an earlier valid state with 0.
  const int result = run->Calculate() ? kGjenResultsValid : 0;
  doc.SetCalcState(result);
  return result;
}

CGjenModelDocument::CGjenModelDocument() {
  auto* run = new CTvxGjennomKjor;
  SetRootRecord(run);
  run->CreateChildLists();
}

CGjenModelDocument::~CGjenModelDocument() {
  // The scope comes first so that the closing mode is still in force while the root record is
  // released below.
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  SetRootRecord(nullptr);
}

CTvxGjennomKjor* CGjenModelDocument::GetRun() const { return DynamicDowncast<CTvxGjennomKjor>(GetRootRecord()); }

bool CGjenModelDocument::OnNewDocument() {
  if (!CHvnDocument::OnNewDocument()) return false;
  if (CTvxGjennomKjor* run = GetRun()) run->EnsureDefaultRecords();
  return true;
}

bool CGjenModelDocument::HasInput() { return GjenHasInput(GetRun()); }

int CGjenModelDocument::RunCalculation() {
  if (!HasInput()) return 0;
  return GjenRunCalculation(*this);
}

UINT CGjenModelDocument::GetWarningMessageId(UINT bit, int) {
  switch (bit) {
    case PUN_WARN_CRUSHING: return PUN_MSG_FACE_CRUSHING;
    case PUN_WARN_THIN_LINKS: return 20061;
    case PUN_WARN_LARGE_BETA: return 20063;
    default: return 0;
  }
}

UINT GjenWarningMessageId(UINT bit, int index) {
  if (index != 0) return 0;
  switch (bit) {
    case 32: return 20021;
    case 1024: return 20022;
    case 2048: return 20023;
    case 4096: return 20024;
    case 0x200000: return 20026;
    case 0x8000000: return 20061;
    case 0x10000000: return 20063;
    default: return 0;
  }
}
