/*
 * Repaints a read-only view when its data changes and manages the column layout it draws with.
 * Document updates arrive in OnUpdate, which turns the listed hints into messages to the view
 * itself, so one set of message handlers serves both routes. A TVX_MSG_ROWS_WRITTEN hint, for
 * instance, ends in the constructor's handler and invalidates the view.
 */
#include "framework/shell/output_view.h"

#include "framework/records/framework_messages.h"

TVX_IMPLEMENT_DYNCREATE(CTvxOutputView, CView)

bool TvxIsPassedOnHint(std::intptr_t hint) {
  switch (hint) {
    case TVX_MSG_DATA_CHANGED:
    case TVX_MSG_ROWS_WRITTEN:
    case TVX_MSG_PASS_ON_HINT:
    case TVX_HINT_UNDO:
    case TVX_HINT_TREE_EDIT: return true;
    default: return false;
  }
}

CTvxOutputView::CTvxOutputView() {
  // Results that are no longer valid leave the picture at once, too.
  for (UINT m : {TVX_MSG_VALUE_CHANGED, TVX_MSG_ROWS_INSERTED, TVX_MSG_ROWS_REMOVED, TVX_MSG_ROWS_WRITTEN,
                 TVX_MSG_CALC_STATE_CHANGED})
    OnMessage(m, [this](WPARAM, LPARAM) {
      Invalidate();
      return LRESULT{0};
    });
}

void CTvxOutputView::OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) {
  if (TvxIsPassedOnHint(hint))
    SendMessage(static_cast<UINT>(hint), 1, reinterpret_cast<LPARAM>(hintObject));
  else
    CView::OnUpdate(sender, hint, hintObject);
}

CTvxOutputView::~CTvxOutputView() {
  // The window goes while the layout still exists; only then is the layout detached.
  if (IsWindow()) DestroyWindow();
  if (m_pInfo) m_pInfo->DetachAll();
}

CTvxSpreadInfo* CTvxOutputView::CreateSpreadInfo(const CRuntimeClass* infoClass, CTvxDataSource* source) {
  std::unique_ptr<CObject> made(infoClass ? infoClass->CreateObject() : nullptr);
  std::unique_ptr<CTvxSpreadInfo> info(DynamicDowncast<CTvxSpreadInfo>(made.get()));
  // On a match ownership moves from `made` to `info`, as both may not delete the object. Otherwise
  // `made` deletes the object of the wrong class and a plain layout takes its place.
  if (info)
    made.release();
  else
    info = std::make_unique<CTvxSpreadInfo>();
  if (m_pInfo) m_pInfo->DetachAll();
  m_pInfo = std::move(info);
  m_pInfo->AttachSource(source);
  // With a null source the layout's main source is not set.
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

void CTvxOutputView::RepaintOnColourChange() {
  OnMessage(TVX_MSG_COLOURS_REPAINT, [this](WPARAM, LPARAM) {
    Invalidate();
    UpdateWindow();
    return LRESULT{0};
  });
}

void CTvxOutputView::RepaintOnUndoAndTreeEdits() {
  for (UINT hint : {TVX_HINT_UNDO, TVX_HINT_TREE_EDIT})
    OnMessage(hint, [this](WPARAM w, LPARAM) {
      // OnUpdate sends wParam 1, so a hint passed on from the document does repaint.
      if (w != 0) Invalidate();
      return LRESULT{0};
    });
}
