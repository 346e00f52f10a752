#include "framework/records/document.h"

#include "framework/records/record.h"
#include "framework/records/undo.h"

TVX_IMPLEMENT_DYNCREATE(CTvxDocument, CObject)

CTvxDocument::CTvxDocument() : m_pUndoList(std::make_unique<CTvxUndoList>()) { m_pUndoList->SetDocument(this); }

CTvxDocument::~CTvxDocument() {
  // Kept records of the undo items go before the tree they came from.
  m_pUndoList.reset();
  delete m_pRootRecord;
  m_pRootRecord = nullptr;
}

void CTvxDocument::SetCalcState(int state) {
  if (state == m_nCalcState) return;
  m_nCalcState = state;
  SendToViews(TVX_MSG_CALC_STATE_CHANGED, static_cast<std::uintptr_t>(static_cast<unsigned>(state)), 0);
  SendToViews(TVX_MSG_LIST_CHANGED, 1, 0);
}

std::intptr_t CTvxDocument::SendToViews(UINT, std::uintptr_t, std::intptr_t, CObject*) { return 0; }

bool CTvxDocument::IsLoadableVersion(DWORD& loadFlags) {
  if (m_nDataVersion == 0) loadFlags |= 0x1;
  return true;
}

void CTvxDocument::SetRootRecord(CTvxRecord* root) {
  if (root == m_pRootRecord) return;
  delete m_pRootRecord;
  m_pRootRecord = root;
  if (root) root->SetDocument(this);
}
