#include "programs/spanframe/span_document.h"

#include "framework/records/tvx_helpers.h"
#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"
#include "platform/core/exceptions.h"
#include "programs/spanframe/span_record.h"

TVX_IMPLEMENT_DYNCREATE(CSpanDocument, CHvnDocument)

CSpanDocument::CSpanDocument() { SetRootRecord(new CSpanKjoringRec); }

CSpanKjoringRec* CSpanDocument::GetSpanRoot() const { return DynamicDowncast<CSpanKjoringRec>(GetRootRecord()); }

bool CSpanDocument::OnNewDocument() { return CHvnDocument::OnNewDocument() && CreateFrame(); }

bool CSpanDocument::CreateFrame() { return TvxCreateDocumentFrame(*this); }

bool CSpanDocument::PromptForSaveName(std::string& path) { return TvxPromptForSaveName(*this, path); }

std::intptr_t CSpanDocument::SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t lParam, CObject*) {
  return TvxSendToDocumentViews(*this, message, wParam, lParam);
}

void CSpanDocument::SetTitle(const std::string& title) {
  CHvnDocument::SetTitle(title);
  TvxDocumentTitleChanged(*this);
}

void CSpanDocument::SetPathName(const std::string& path, bool addToRecent) {
  CHvnDocument::SetPathName(path, false);
  if (addToRecent)
    if (CTvxWinApp* app = TvxGetApp()) app->AddToRecentFileList(path);
}

bool CSpanDocument::IsLoadableVersion(DWORD& loadFlags) { return CHvnDocument::IsLoadableVersion(loadFlags); }

int CSpanDocument::GetResultStateMask() { return SPAN_STATE_STATICS | SPAN_STATE_DEFLECTIONS; }

int CSpanDocument::RunCalculation() {
  CSpanKjoringRec* root = GetSpanRoot();
  if (!root) return 0;
  if (!(root->m_length > 0.0f)) {
    TvxMessageBoxId(true, IDS_SPAN_BAD_INPUT);
    throw CUserException();
  }
  const double q = root->m_load;    // N/mm
  const double L = root->m_length;  // mm
  const double moment = q * L * L / 8.0 / 1.0e6;
  const double deflection = 5.0 * q * L * L * L * L / (384.0 * kStiffness);
  root->SetFloat(static_cast<float>(moment), 0, nullptr, CSpanKjoringRec::colMoment);
  root->SetFloat(static_cast<float>(deflection), 0, nullptr, CSpanKjoringRec::colDeflection);
  const int result = SPAN_STATE_STATICS | SPAN_STATE_DEFLECTIONS;
  AddCalcState(result);
  return result;
}
