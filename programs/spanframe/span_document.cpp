/*
 * Ties the beam run record to the document's life: it is made at construction, set up as a statics
 * model for a new document, calculated on request and released in closing mode. Frame, save dialog
 * and view messages go on to shared helper functions. A calculation passes from RunCalculation
 * through SpanRunBeamCalculation to the first request record, and its result bits end up in the
 * document's calculation state.
 */
#include "programs/spanframe/span_document.h"

#include "engine/statics/beam_solver.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"
#include "platform/core/archive.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/spanframe/span_tree.h"

TVX_IMPLEMENT_DYNCREATE(CSpanDocument, CHvnDocument)

namespace {
// The model type is added to this id: type 0 gives 5073, type 2 gives 5075.
constexpr UINT IDS_BEAM_MODEL_TITLE_FIRST = 5073;
}

CSpanDocument::CSpanDocument() {
  auto* run = new CStatBjelkTvxRec;
  SetRootRecord(run);
  run->CreateChildLists();
}

CSpanDocument::~CSpanDocument() {
  // The scope has to be alive while the root record is released below, so that the records go in
  // closing mode.
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  SetRootRecord(nullptr);
}

bool CSpanDocument::OnNewDocument() {
  if (!CHvnDocument::OnNewDocument()) return false;
  if (CStatBjelkTvxRec* run = GetBeam()) {
    run->SetModelType(BEAM_MODEL_STATICS);
    run->SetNationalAnnex(TEK_ANNEX_NORWEGIAN, 0);
    const std::string title = TvxLoadString(IDS_BEAM_MODEL_TITLE_FIRST + BEAM_MODEL_STATICS);
    SetContentText(title.c_str());
    run->StoreString(title, CKjoringRecord::colHeaderDocumentText);
  }
  // Setting up the model is no edit of the user's.
  if (CTvxUndoList* undo = GetUndoList()) undo->Clear();
  // Undo list and modified flag are reset before the frame is made, so the views open on an
  // unchanged document.
  SetModifiedFlag(false);
  return CreateFrame();
}

void CSpanDocument::Serialize(CArchive& ar) {
  CHvnDocument::Serialize(ar);
  if (ar.IsLoading() && GetFileVersion() < SPAN_RESULTS_VERSION && GetCalcState() != 0) SetCalcState(0);
}

bool CSpanDocument::CreateFrame() { return TvxCreateDocumentFrame(*this); }

bool CSpanDocument::PromptForSaveName(std::string& path) { return TvxPromptForSaveName(*this, path); }

std::intptr_t CSpanDocument::SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t lParam,
                                         CObject* skipView) {
  return TvxSendToDocumentViews(*this, message, wParam, lParam, skipView);
}

void CSpanDocument::SetTitle(const std::string& title) {
  CHvnDocument::SetTitle(title);
  TvxDocumentTitleChanged(*this);
}

void CSpanDocument::SetPathName(const std::string& path, bool addToRecent) {
  // The base gets false whatever the caller asked for; the recent list is served below through the
  // application, if there is one.
  CHvnDocument::SetPathName(path, false);
  if (addToRecent)
    if (CTvxWinApp* app = TvxGetApp()) app->AddToRecentFileList(path);
}

bool CSpanDocument::IsLoadableVersion(DWORD& loadFlags) { return CHvnDocument::IsLoadableVersion(loadFlags); }

int CSpanDocument::GetResultStateMask() { return BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS; }

UINT CSpanDocument::GetWarningMessageId(UINT, int) { return 0; }

void CSpanDocument::BuildInputTree(CObject* tree) {
  if (auto* control = DynamicDowncast<CTreeCtrlEx>(tree)) SpanBuildInputTree(*this, *control);
}

bool CSpanDocument::HasInput() {
  CStatBjelkTvxRec* run = GetBeam();
  return run && run->HasCalculationInput();
}

int SpanRunBeamCalculation(CTvxDocument& doc) {
  CStatBjelkTvxRec* run = CStatBjelkTvxRec::FromObject(doc.GetRootRecord());
  CTvxRecordList* requests = run ? run->GetModelList(TEK_LIST_CALC_REQUEST) : nullptr;
  // Only the first request in the list is run; a missing run record, list or request gives 0.
  auto* request = requests ? DynamicDowncast<CStaBjeBerRec>(requests->GetRecord(0)) : nullptr;
  if (!request) return 0;
  const int result = request->RunCalculation();
  doc.AddCalcState(result);
  return result;
}

int CSpanDocument::RunCalculation() {
  // Missing input answers 0, the value that AfterCalculation reports as a failed run.
  if (!HasInput()) return 0;
  // The run rewrites the result records; no undo step may lead back into it.
  if (CTvxUndoList* undo = GetUndoList()) undo->Clear();
  return SpanRunBeamCalculation(*this);
}

void CSpanDocument::AfterCalculation(int result) {
  if (result == 0) AfxMessageBox(IDS_SPAN_CALC_FAILED, MB_OK);
}
