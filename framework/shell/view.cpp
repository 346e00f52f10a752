/*
 * Turns the first-show message into the virtual OnInitialUpdate call, and gives views a plain
 * child window and access to their document frame.
 */
#include "framework/shell/view.h"

#include "framework/shell/main_window.h"

TVX_IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() {
  OnMessage(WM_INITIALUPDATE, [this](WPARAM, LPARAM) {
    OnInitialUpdate();
    return LRESULT{0};
  });
}

bool CView::CreateView(CWnd* parent, UINT id, const CRect& rect) {
  return Create("AfxView", "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

CTvxMDIChildWnd* CView::GetParentFrame() const { return TvxDocumentFrameOf(this); }
