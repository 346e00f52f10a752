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

UINT g_drawViewFormat = 0;

CFrameWnd* FrameOf(const CWnd* view) {
  for (CWnd* up = view->GetParent(); up; up = up->GetParent())
    if (auto* frame = DynamicDowncast<CFrameWnd>(up)) return frame;
  return nullptr;
}

bool IsShown(const CWnd* bar) { return bar && bar->IsWindowVisible(); }

void Show(CWnd* bar, bool show) {
  if (bar && bar->IsWindowVisible() != show) bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

}  // namespace

// ---- the application's store

CTvxDrawViewData* CTvxWinApp::LookupDrawViewData(const std::string& kind) const {
  auto it = m_drawViewData.find(kind);
  return it == m_drawViewData.end() ? nullptr : DynamicDowncast<CTvxDrawViewData>(it->second.get());
}

void CTvxWinApp::SetDrawViewData(const std::string& kind, std::unique_ptr<CTvxDrawViewData> data) {
  m_drawViewData[kind] = std::move(data);
}

// ---- the view

CWnd* CTvxDrawView::GetFrameBar(FrameBar bar) {
  auto* frame = DynamicDowncast<CDrawMDIChildWnd>(GetParent());
  return frame && bar == kStatusBar ? frame->GetStatusBar() : nullptr;
}

std::string CTvxDrawView::GetSettingsKind() const {
  const CFrameWnd* frame = FrameOf(this);
  const CRuntimeClass* frameClass = frame ? frame->GetRuntimeClass() : nullptr;
  return std::string(frameClass ? frameClass->m_lpszClassName : "") + "|" + GetRuntimeClass()->m_lpszClassName;
}

void CTvxDrawView::OnInitialUpdate() {
  SetWorldSize(m_fWorldWidth, m_fWorldHeight, 1.0f, TVX_MM_LOWMETRIC);
  CTvxWinApp* app = TvxGetApp();
  if (const CTvxDrawViewData* data = app ? app->LookupDrawViewData(GetSettingsKind()) : nullptr) {
    m_fZoom = data->m_fZoom;
    m_fGridSpacing = data->m_fGridSpacing;
    m_bSnap = data->m_bSnap;
    m_bGrid = data->m_bGrid;
    if (m_nOptions & (TVX_VIEW_HORZ_CROSS | TVX_VIEW_VERT_CROSS)) m_bCrossHair = data->m_bCrossHair;
    Show(GetFrameBar(kToolBoxBar), data->m_bToolBox);
    Show(GetFrameBar(kGraphicsToolBar), data->m_bToolBar);
    Show(GetFrameBar(kStatusBar), data->m_bStatusBar);
    Show(m_pHorzRuler, data->m_bRulers);
    Show(m_pVertRuler, data->m_bRulers);
  }
  SetZoom(m_fZoom);
}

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
  data->m_bToolBox = IsShown(GetFrameBar(kToolBoxBar));
  data->m_bToolBar = IsShown(GetFrameBar(kGraphicsToolBar));
  data->m_bStatusBar = IsShown(GetFrameBar(kStatusBar));
  data->m_bRulers = IsShown(m_pHorzRuler) || IsShown(m_pVertRuler);
  app->SetDrawViewData(GetSettingsKind(), std::move(data));
}

void CTvxDrawView::OnOptions() {
  CGrafikkOpsjonerDialog d(this);
  using D = CGrafikkOpsjonerDialog;
  CWnd* bars[] = {GetFrameBar(kToolBoxBar), GetFrameBar(kGraphicsToolBar), GetFrameBar(kStatusBar)};
  d.m_bToolBox = IsShown(bars[0]);
  d.m_bToolBar = IsShown(bars[1]);
  d.m_bStatusBar = IsShown(bars[2]);
  d.m_bRulers = IsShown(m_pHorzRuler) || IsShown(m_pVertRuler);
  d.m_bCrossHair = m_bCrossHair;
  d.m_bGrid = m_bGrid;
  d.m_bSnap = m_bSnap;
  d.m_fGridSpacing = m_fGridSpacing;
  d.m_fGridSpacingMin = 1.0f;
  d.m_fGridSpacingMax = 9999.0f;
  d.m_fZoom = m_fZoom * 100.0f;
  d.m_fZoomMin = m_fMinZoom * 100.0f;
  d.m_fZoomMax = m_fMaxZoom * 100.0f;
  const bool gridOptions = (m_nOptions & (TVX_VIEW_HORZ_GRID | TVX_VIEW_VERT_GRID)) != 0;
  d.m_bEnabled[D::kToolBox] = bars[0] != nullptr;
  d.m_bEnabled[D::kToolBar] = bars[1] != nullptr;
  d.m_bEnabled[D::kStatusBar] = bars[2] != nullptr;
  d.m_bEnabled[D::kRulers] = m_pHorzRuler || m_pVertRuler;
  d.m_bEnabled[D::kCrossHair] = (m_nOptions & (TVX_VIEW_HORZ_CROSS | TVX_VIEW_VERT_CROSS)) != 0;
  d.m_bEnabled[D::kGrid] = d.m_bEnabled[D::kSnap] = d.m_bEnabled[D::kGridSpacing] = gridOptions;
  d.m_bEnabled[D::kZoom] = true;
  if (d.DoModal() != IDOK) return;
  m_fGridSpacing = d.m_fGridSpacing;
  m_bGrid = d.m_bGrid;
  m_bSnap = d.m_bSnap;
  if (m_bCrossHair && !d.m_bCrossHair) DrawCrossHair({-1, -1}, true);
  m_bCrossHair = d.m_bCrossHair;
  Show(bars[0], d.m_bToolBox);
  Show(bars[1], d.m_bToolBar);
  Show(bars[2], d.m_bStatusBar);
  Show(m_pHorzRuler, d.m_bRulers);
  Show(m_pVertRuler, d.m_bRulers);
  SetZoom(d.m_fZoom / 100.0f);
  Invalidate();
}

// ---- the clipboard format

UINT CTvxDrawView::RegisterDrawViewClipboardFormat() {
  g_drawViewFormat = TvxRegisterClipboardFormat("HVNW DrawView");
  return g_drawViewFormat;
}

UINT CTvxDrawView::GetDrawViewClipboardFormat() { return g_drawViewFormat; }
