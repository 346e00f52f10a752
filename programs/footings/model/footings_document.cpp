/*
 * Ties the footing model to the document's life: creation, loading, calculation and the choice of
 * result window. The constructor sets up the root record, OnNewDocument gives it the chosen model
 * and standard, and RunCalculation merges the outcome into the calculation state. AfterCalculation
 * then reports a failure or opens the window picked by ChooseResultWindow. The dialogs and
 * commands are reached through replaceable hooks, so the class also works when none are set.
 */
#include "programs/footings/model/footings_document.h"

#include <map>

#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/services.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/problem.h"

CTvxHemsyDocumentApp::CTvxHemsyDocumentApp() {
  m_nModuleId = GEO_MODULE_ID;
  m_nNormId = GEO_NORM_ID;
  m_nDataVersion = GEO_DATA_VERSION;
}

CTvxHemsyDoc::CTvxHemsyDoc() {
  auto* root = new CTvxRarovaKjor;
  SetRootRecord(root);
  // Comes after SetRootRecord, so the lists are created under a root that already belongs to its
  // document.
  root->CreateChildLists();
}

CTvxHemsyDoc::~CTvxHemsyDoc() {
  // Declared first so that the closing mode is in force while the root is let go. Leaving that to
  // the base destructor would be too late, because this scope has ended by then.
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  SetRootRecord(nullptr);
}

CTvxRarovaKjor* CTvxHemsyDoc::GetRoot() const { return DynamicDowncast<CTvxRarovaKjor>(GetRootRecord()); }

CRarovaProblem* CTvxHemsyDoc::GetProblem() const {
  CTvxRarovaKjor* root = GetRoot();
  return root ? root->GetProblem() : nullptr;
}

bool CTvxHemsyDoc::OnNewDocument() {
  if (!CHvnDocument::OnNewDocument()) return false;
  CTvxRarovaKjor* root = GetRoot();
  if (!root) return false;
  // Model and standard are set before CreateFrame, so that the views open on a root of the chosen
  // kind.
  root->SetModelType(m_newModel);
  root->SetStandard(m_newStandard, 0);
  if (!m_title.empty()) {
    SetContentText(m_title.c_str());
    root->StoreString(m_title, 10);
  }
  return CreateFrame();
}

void CTvxHemsyDoc::Serialize(CArchive& ar) {
  CHvnDocument::Serialize(ar);
  // Results of files from before the calculated cases are not shown.
  if (ar.IsLoading() && GetFileVersion() <= 603) SetCalcState(0);
}

bool CTvxHemsyDoc::ChooseCalculation() {
  // Without a hook nobody can refuse, so the calculation goes ahead.
  if (!chooseCalculation) return true;
  CTvxUndoList* undo = GetUndoList();
  if (!undo) return chooseCalculation(*this);
  // Holds the undo list locked while the hook runs and releases it once the answer is known.
  CTvxUndoLock lock(undo);
  return chooseCalculation(*this);
}

int CTvxHemsyDoc::RunCalculation() {
  CTvxRarovaKjor* root = GetRoot();
  if (!root) return 0;
  // The run lets the undo history go once its input check has passed.
  const int before = GetCalcState();
  const int result = root->RunCalculation();
  // Bits from earlier calculations are kept: 0x4 before and 0x1 now make 0x5. `before` is read
  // ahead of the run so that nothing the run does to the state can lose them. The caller gets just
  // this run's bits.
  SetCalcState(result | before);
  return result;
}

void CTvxHemsyDoc::AfterCalculation(int result) {
  if (result == 0) {
    AfxMessageBox(IDS_GEO_CALCULATION_FAILED, MB_OK);
    return;
  }
  // Remembered even when no command hook is set; a failed run leaves the earlier choice untouched.
  m_lastResultCommand = ChooseResultWindow();
  if (sendCommand) sendCommand(m_lastResultCommand);
}

// The kind of problem decides what counts as input. A strip must pass its wall check and then
// still needs a load case and a combination, whereas a wall is settled by its geometry alone and
// never reaches the counts.
bool GeoHasInput(CTvxRarovaKjor* root) {
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  if (!problem) return false;
  // The load cases and combinations say nothing of their own completeness
  // yet: the calculation needs at least one of each, and the strip its wall
  // on the footing.
  if (auto* strip = DynamicDowncast<CGStripeProblem>(problem); strip && !strip->IsWallOnFooting()) return false;
  // A wall carries its earth pressure without a load case of the user's, and
  // its check makes the combinations it needs.
  if (auto* wall = DynamicDowncast<CGStotteProblem>(problem)) return wall->IsGeometryValid();
  return problem->GetLoadCaseCount() > 0 && problem->GetCombinationCount() > 0;
}

bool CTvxHemsyDoc::HasInput() { return GeoHasInput(GetRoot()); }

UINT CTvxHemsyDoc::ChooseResultWindow() {
  // The result view in front keeps its kind of result.
  static const std::map<int, UINT> kByDialog = {
      {102, GEO_CMD_CAPACITY},  {206, GEO_CMD_CAPACITY}, {207, GEO_CMD_CAPACITY}, {208, GEO_CMD_CAPACITY},
      {209, GEO_CMD_CAPACITY},  {211, GEO_CMD_CAPACITY}, {213, GEO_CMD_CAPACITY}, {225, GEO_CMD_CAPACITY},
      {227, GEO_CMD_CAPACITY},  {237, GEO_CMD_CAPACITY}, {238, GEO_CMD_CAPACITY}, {202, GEO_CMD_STABILITY},
      {204, GEO_CMD_STABILITY}, {215, GEO_CMD_COLUMN},   {219, GEO_CMD_COLUMN},   {221, GEO_CMD_MINIMUM},
      {223, GEO_CMD_MINIMUM},   {229, GEO_CMD_PUNCHING}, {268, GEO_CMD_CRACK}};
  if (activeViewDialog) {
    // A dialog missing from the table falls through to the options. GEO_CMD_MINIMUM can be reached
    // here alone, as no calculation option below leads to it.
    const auto it = kByDialog.find(activeViewDialog());
    if (it != kByDialog.end()) return it->second;
  }
  CTvxRarovaKjor* root = GetRoot();
  CRarovaBerRec* options = root ? root->GetCalcOptions() : nullptr;
  if (!options) return GEO_CMD_STABILITY;
  // The order is the priority: with both capacity and crack switched on, the capacity window
  // opens. Stability is the answer when no option is set.
  const std::pair<int, UINT> order[] = {
      {CRarovaBerRec::colBearing, GEO_CMD_BEARING},   {CRarovaBerRec::colStability, GEO_CMD_STABILITY},
      {CRarovaBerRec::colCapacity, GEO_CMD_CAPACITY}, {CRarovaBerRec::colCrack, GEO_CMD_CRACK},
      {CRarovaBerRec::colColumn, GEO_CMD_COLUMN},     {CRarovaBerRec::colPunching, GEO_CMD_PUNCHING}};
  for (const auto& [column, command] : order)
    if (options->m_options[column] != 0) return command;
  return GEO_CMD_STABILITY;
}

UINT CTvxHemsyDoc::GetWarningMessageId(UINT bit, int kind) { return GeoWarningMessageId(bit, kind); }

// Expects a single bit; a combination such as 0x3 isn't in the tables and gives 0. The kind is
// needed because the same bit has different messages: 0x400 is 3423 for soil but 20022 for
// concrete.
UINT GeoWarningMessageId(UINT bit, int kind) {
  static const std::map<UINT, UINT> kSoil = {{0x1, 3401},   {0x2, 3402},   {0x4, 3403},   {0x8, 3404},
                                             {0x10, 3405},  {0x100, 3421}, {0x200, 3422}, {0x400, 3423},
                                             {0x800, 3424}, {0x1000, 3426}};
  static const std::map<UINT, UINT> kConcrete = {
      {0x20, 20021},       {0x400, 20022},      {0x800, 20023},     {0x1000, 20024},    {0x8000, 20043},
      {0x400000, 20027},   {0x2000000, 20058},  {0x4000000, 20033}, {0x8000000, 20061}, {0x10000000, 20063},
      {0x20000000, 20034}, {0x40000000, 20035}, {0x80000, 23040},   {0x100000, 23041},  {0x200000, 23042}};
  const std::map<UINT, UINT>* table = kind == GEO_WARNINGS_SOIL       ? &kSoil
                                      : kind == GEO_WARNINGS_CONCRETE ? &kConcrete
                                                                      : nullptr;
  // An unknown kind gives 0, the same answer as a bit without a message.
  if (!table) return 0;
  const auto it = table->find(bit);
  return it == table->end() ? 0 : it->second;
}
