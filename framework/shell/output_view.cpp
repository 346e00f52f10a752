#include "framework/shell/output_view.h"

TVX_IMPLEMENT_DYNCREATE(CTvxOutputView, CView)

CTvxOutputView::CTvxOutputView() = default;

CTvxOutputView::~CTvxOutputView() {
  if (IsWindow()) DestroyWindow();
  if (m_pInfo) m_pInfo->DetachAll();
}

CTvxSpreadInfo* CTvxOutputView::CreateSpreadInfo(const CRuntimeClass* infoClass, CTvxDataSource* source) {
  std::unique_ptr<CObject> made(infoClass ? infoClass->CreateObject() : nullptr);
  std::unique_ptr<CTvxSpreadInfo> info(DynamicDowncast<CTvxSpreadInfo>(made.get()));
  if (info)
    made.release();
  else
    info = std::make_unique<CTvxSpreadInfo>();
  if (m_pInfo) m_pInfo->DetachAll();
  m_pInfo = std::move(info);
  m_pInfo->AttachSource(source);
  if (source) m_pInfo->SetMainSource(source);
  return m_pInfo.get();
}

void CTvxOutputView::SetDataSource(CTvxDataSource* source) {
  if (!m_pInfo) return;
  m_pInfo->AttachSource(source);
  if (source) m_pInfo->SetMainSource(source);
}

void CTvxOutputView::SetColumnInfo(int column, int recordColumn) {
  if (m_pInfo) m_pInfo->SetColumn(column, recordColumn);
}
