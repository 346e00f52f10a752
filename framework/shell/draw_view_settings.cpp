// The draw view's settings per kind of view, its options dialog, and the
// clipboard format the draw views register.
#include <string>

#include "framework/shell/app.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/graphic_dialogs.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/ruler.h"
#include "platform/core/data_object.h"
#include "platform/ui/frame.h"

namespace {

// Stays 0 until RegisterDrawViewClipboardFormat has run, and the getter returns that 0 before
// then.
UINT g_drawViewFormat = 0;

// The index the programs' main frames answer with their graphics tool bar.
constexpr int kGraphicsToolBarIndex = 1;

// Knows only the two bars of a draw frame. The graphics tool bar would come out as the status bar,
// so callers must rule it out first, as IsFrameBarShown and ShowFrameBar do.
UINT BarCommand(CTvxDrawView::FrameBar bar) {
  return bar == CTvxDrawView::kToolBoxBar ? ID_TVX_VIEW_TOOL_BOX : ID_TVX_VIEW_STATUS_BAR;
}

bool IsWindowShown(CWnd* bar) {
  if (auto* docked = DynamicDowncast<CDockBar>(bar)) return docked->IsBarVisible();
  return bar && bar->IsWindowVisible();
}

}  // namespace

// ---- the application's store

CTvxDrawViewData* CTvxWinApp::LookupDrawViewData(const std::string& kind) const {
  // The result is owned by the store and may be null: when nothing was kept for the kind, or the
  // entry is of another class.
  auto it = m_drawViewData.find(kind);
  return it == m_drawViewData.end() ? nullptr : DynamicDowncast<CTvxDrawViewData>(it->second.get());
}

void CTvxWinApp::SetDrawViewData(const std::string& kind, std::unique_ptr<CTvxDrawViewData> data) {
  // Replaces and destroys an earlier entry of the same kind, so a pointer from LookupDrawViewData
  // must not be held across this call.
  m_drawViewData[kind] = std::move(data);
}

// ---- the view

CWnd* CTvxDrawView::GetFramePane(FramePane kind) const {
  switch (kind) {
    // Only the direct parent counts as draw frame, whereas the document frame below is the nearest
    // frame at any level up that is not an MDI main frame.
    case kDrawFramePane: return DynamicDowncast<CDrawMDIChildWnd>(GetParent());
    case kDocumentFramePane:
      for (CWnd* up = GetParent(); up; up = up->GetParent())
        if (DynamicDowncast<CFrameWnd>(up) && !DynamicDowncast<CMDIFrameWnd>(up)) return up;
      return nullptr;
    case kMainFramePane: return GetMainFrame();
  }
  return nullptr;
}

CWnd* CTvxDrawView::GetFrameBar(FrameBar bar) {
  if (bar == kGraphicsToolBar) {
    auto* main = static_cast<CTvxMDIFrameWnd*>(GetFramePane(kMainFramePane));
    return main ? main->GetToolBarByIndex(kGraphicsToolBarIndex) : nullptr;
  }
  // The cast is exact, because GetFramePane has already checked the class and gives null for any
  // other parent.
  auto* frame = static_cast<CDrawMDIChildWnd*>(GetFramePane(kDrawFramePane));
  if (!frame) return nullptr;
  return bar == kToolBoxBar ? static_cast<CWnd*>(frame->GetToolBox()) : frame->GetStatusBar();
}

bool CTvxDrawView::IsFrameBarShown(FrameBar bar) {
  CWnd* window = GetFrameBar(bar);
  if (!window) return false;
  auto* frame = static_cast<CDrawMDIChildWnd*>(GetFramePane(kDrawFramePane));
  // The draw frame keeps the state of its own bars and is asked by command id. The graphics tool
  // bar belongs to the main frame and is asked as a window, even inside a draw frame.
  if (frame && bar != kGraphicsToolBar) return frame->IsBarShown(BarCommand(bar));
  return IsWindowShown(window);
}

void CTvxDrawView::ShowFrameBar(FrameBar bar, bool show) {
  CWnd* window = GetFrameBar(bar);
  if (!window) return;
  auto* frame = static_cast<CDrawMDIChildWnd*>(GetFramePane(kDrawFramePane));
  if (frame && bar != kGraphicsToolBar) {
    frame->ShowBar(BarCommand(bar), show);
    return;
  }
  // Nothing is done when the bar already has the wanted state, which spares the main frame a
  // needless call.
  if (IsWindowShown(window) == show) return;
  if (auto* main = static_cast<CTvxMDIFrameWnd*>(GetFramePane(kMainFramePane)))
    main->ShowControlBar(window, show);
  else
    window->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CTvxDrawView::AreRulersShown() const {
  // In a draw frame one command stands for both rulers. Elsewhere one visible ruler is enough for
  // true.
  if (auto* frame = static_cast<CDrawMDIChildWnd*>(GetFramePane(kDrawFramePane)))
    return frame->IsBarShown(ID_TVX_VIEW_RULERS);
  return IsWindowShown(m_pHorzRuler) || IsWindowShown(m_pVertRuler);
}

void CTvxDrawView::ShowRulers(bool show) {
  if (auto* frame = static_cast<CDrawMDIChildWnd*>(GetFramePane(kDrawFramePane))) {
    frame->ShowBar(ID_TVX_VIEW_RULERS, show);
    return;
  }
  for (CTvxRuler* r : {m_pHorzRuler, m_pVertRuler})
    if (r && r->IsWindowVisible() != show) r->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

std::string CTvxDrawView::GetSettingsKind() const {
  const CWnd* frame = GetFramePane(kDocumentFramePane);
  const CRuntimeClass* frameClass = frame ? frame->GetRuntimeClass() : nullptr;
  // A plain view in a draw frame gets "CDrawMDIChildWnd|CTvxDrawView"; without a frame the part
  // before the bar is empty. The class is looked up at run time, so each derived view class
  // declared with its own runtime class has its own settings. Saving and loading must build the
  // same key, so the view has to sit in the same kind of frame both times.
  return std::string(frameClass ? frameClass->m_lpszClassName : "") + "|" + GetRuntimeClass()->m_lpszClassName;
}

void CTvxDrawView::OnInitialUpdate() {
  SetWorldSize(m_fWorldWidth, m_fWorldHeight, 1.0f, TVX_MM_LOWMETRIC);
  CTvxWinApp* app = TvxGetApp();
  if (const CTvxDrawViewData* data = app ? app->LookupDrawViewData(GetSettingsKind()) : nullptr) {
    // A zoom of 0 is a fitted view's (fitted to its own content): the next
    // view starts at its own zoom, not clamped to the smallest one.
    if (data->m_fZoom > 0) m_fZoom = data->m_fZoom;
    m_fGridSpacing = data->m_fGridSpacing;
    m_bSnap = data->m_bSnap;
    m_bGrid = data->m_bGrid;
    // The kept cross-hair is taken over only if this view offers one; otherwise the view's own
    // flag stands.
    if (m_nOptions & (TVX_VIEW_HORZ_CROSS | TVX_VIEW_VERT_CROSS)) m_bCrossHair = data->m_bCrossHair;
    ShowFrameBar(kToolBoxBar, data->m_bToolBox);
    ShowFrameBar(kGraphicsToolBar, data->m_bToolBar);
    ShowFrameBar(kStatusBar, data->m_bStatusBar);
    ShowRulers(data->m_bRulers);
  }
  // Runs with or without kept settings. It comes last because showing or hiding bars may have
  // changed the client size.
  SetZoom(m_fZoom);
}

// Collects the state from the view and the bars around it, so it must run while those windows
// exist; OnDestroy calls it first. Of several views of one kind, the last one closed decides what
// the next one starts with.
void CTvxDrawView::SaveViewSettings() {
  CTvxWinApp* app = TvxGetApp();
  if (!app) return;
  for (CTvxFigure* f : GetFigures()) f->SaveSettings();
  auto data = std::make_unique<CTvxDrawViewData>();
  data->m_fZoom = m_fZoom;
  data->m_fGridSpacing = m_fGridSpacing;
  data->m_bSnap = m_bSnap;
  data->m_bGrid = m_bGrid;
  data->m_bCrossHair = m_bCrossHair;
  data->m_bToolBox = IsFrameBarShown(kToolBoxBar);
  data->m_bToolBar = IsFrameBarShown(kGraphicsToolBar);
  data->m_bStatusBar = IsFrameBarShown(kStatusBar);
  data->m_bRulers = AreRulersShown();
  app->SetDrawViewData(GetSettingsKind(), std::move(data));
}

// The dialog works on copies, so leaving it with anything but OK changes nothing. Bars, rulers and
// marks this view does not have are disabled in it.
void CTvxDrawView::OnOptions() {
  CGrafikkOpsjonerDialog d(this);
  using D = CGrafikkOpsjonerDialog;
  d.m_bToolBox = IsFrameBarShown(kToolBoxBar);
  d.m_bToolBar = IsFrameBarShown(kGraphicsToolBar);
  d.m_bStatusBar = IsFrameBarShown(kStatusBar);
  d.m_bRulers = AreRulersShown();
  d.m_bCrossHair = m_bCrossHair;
  d.m_bGrid = m_bGrid;
  d.m_bSnap = m_bSnap;
  d.m_fGridSpacing = m_fGridSpacing;
  d.m_fGridSpacingMin = 1.0f;
  d.m_fGridSpacingMax = 9999.0f;
  // The dialog shows percent and the view keeps a factor: 1.5 is shown as 150 and divided by 100
  // again after OK. The limits are scaled the same way.
  d.m_fZoom = m_fZoom * 100.0f;
  d.m_fZoomMin = m_fMinZoom * 100.0f;
  d.m_fZoomMax = m_fMaxZoom * 100.0f;
  const bool gridOptions = (m_nOptions & (TVX_VIEW_HORZ_GRID | TVX_VIEW_VERT_GRID)) != 0;
  d.m_bEnabled[D::kToolBox] = GetFrameBar(kToolBoxBar) != nullptr;
  d.m_bEnabled[D::kToolBar] = GetFrameBar(kGraphicsToolBar) != nullptr;
  d.m_bEnabled[D::kStatusBar] = GetFrameBar(kStatusBar) != nullptr;
  d.m_bEnabled[D::kRulers] = m_pHorzRuler || m_pVertRuler;
  d.m_bEnabled[D::kCrossHair] = (m_nOptions & (TVX_VIEW_HORZ_CROSS | TVX_VIEW_VERT_CROSS)) != 0;
  d.m_bEnabled[D::kGrid] = d.m_bEnabled[D::kSnap] = d.m_bEnabled[D::kGridSpacing] = gridOptions;
  d.m_bEnabled[D::kZoom] = true;
  if (d.DoModal() != IDOK) return;
  m_fGridSpacing = d.m_fGridSpacing;
  m_bGrid = d.m_bGrid;
  m_bSnap = d.m_bSnap;
  // Lines still on the screen are erased when the cross-hair is switched off, since mouse moves
  // will no longer touch them.
  if (m_bCrossHair && !d.m_bCrossHair) DrawCrossHair({-1, -1}, true);
  m_bCrossHair = d.m_bCrossHair;
  ShowFrameBar(kToolBoxBar, d.m_bToolBox);
  ShowFrameBar(kGraphicsToolBar, d.m_bToolBar);
  ShowFrameBar(kStatusBar, d.m_bStatusBar);
  ShowRulers(d.m_bRulers);
  SetZoom(d.m_fZoom / 100.0f);
  Invalidate();
}

// ---- the clipboard format

UINT CTvxDrawView::RegisterDrawViewClipboardFormat() {
  g_drawViewFormat = TvxRegisterClipboardFormat("HVNW DrawView");
  return g_drawViewFormat;
}

UINT CTvxDrawView::GetDrawViewClipboardFormat() { return g_drawViewFormat; }
