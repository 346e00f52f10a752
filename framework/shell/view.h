#pragma once
// The view base of the panes of a document frame: a window that shows one
// document, made by run-time class, told once when it is first shown
// (WM_INITIALUPDATE, OnInitialUpdate) and again on every update the
// document broadcasts (OnUpdate with a hint).
#include "framework/records/program_document.h"
#include "platform/ui/window.h"

inline constexpr UINT WM_INITIALUPDATE = 0x0364;
// Context help: the help id of a window (WM_HELPHITTEST answers it) and the
// request to show it (WM_COMMANDHELP answers whether it was shown).
inline constexpr UINT WM_COMMANDHELP = 0x0365;
inline constexpr UINT WM_HELPHITTEST = 0x0366;

class CTvxMDIChildWnd;

class CView : public CWnd {
  TVX_DECLARE_DYNAMIC(CView)
 public:
  CView();
  CHvnDocument* GetDocument() const { return m_pDocument; }
  void SetDocument(CHvnDocument* doc) { m_pDocument = doc; }
  // Makes the view's window as a child of the parent with the id; views
  // that are controls make their own widget.
  virtual bool CreateView(CWnd* parent, UINT id, const CRect& rect);
  virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
  virtual void OnUpdate(CView* /*sender*/, std::intptr_t /*hint*/, CObject* /*hintObject*/) { Invalidate(); }
  // The document frame the view is in, or null.
  CTvxMDIChildWnd* GetParentFrame() const;

 protected:
  CHvnDocument* m_pDocument = nullptr;
};
