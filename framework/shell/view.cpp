#include "framework/shell/view.h"

#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/main_frame.h"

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

CTvxMDIChildWnd* CView::GetParentFrame() const {
  for (CWnd* up = GetParent(); up; up = up->GetParent())
    if (auto* frame = DynamicDowncast<CTvxMDIChildWnd>(up)) return frame;
  return nullptr;
}

void TvxUpdateAllViews(CHvnDocument& doc, CView* sender, std::intptr_t hint, CObject* hintObject) {
  CTvxWinApp* app = TvxGetApp();
  CTvxMultiDocTemplate* t = app ? app->FindTemplateOf(&doc) : nullptr;
  if (!t) return;
  for (CTvxMDIChildWnd* frame : t->GetFrames(&doc))
    for (CWnd* wnd : frame->GetViews())
      if (auto* view = DynamicDowncast<CView>(wnd); view && view != sender)
        view->OnUpdate(sender, hint, hintObject);
      else if (auto* draw = DynamicDowncast<CTvxDrawView>(wnd))
        draw->OnUpdate(sender, hint, hintObject);
}
