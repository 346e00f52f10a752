#include "beam/statics_ui/beam_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_tools.h"
#include "beam/statics_ui/envelope.h"
#include "engine/statics/beam_loads.h"
#include "engine/statics/beam_model.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/combinations.h"
#include "engine/statics/section_results.h"
#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/app.h"
#include "framework/shell/ruler.h"
#include "platform/core/checked_int.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_DYNAMIC(CBjelkeGraphicsView, CTvxDrawView)
TVX_IMPLEMENT_DYNAMIC(CKnuteOpplKBGrafView, CBjelkeGraphicsView)
TVX_IMPLEMENT_DYNAMIC(CTKombKBSnittGrafView, CBjelkeGraphicsView)
TVX_IMPLEMENT_DYNAMIC(CBjelkeGraphicsFrame, CDrawMDIChildWnd)
TVX_IMPLEMENT_DYNCREATE(CKnuteOpplKBGrafFrame, CBjelkeGraphicsFrame)
TVX_IMPLEMENT_DYNCREATE(CTKombKBSnittGrafFrame, CBjelkeGraphicsFrame)

namespace {

// Grids that tell the graphic input their current record.
constexpr int kSupportGrid = 2000;
constexpr int kSpanGrid = 2001;
constexpr int kLoadGrid = 2012;

struct ToolCommand {
  UINT id;
  int mode;
  bool load;  // a load tool (else a beam tool)
  CTvxDrawTool* (*make)();
};

const ToolCommand kInputTools[] = {
    {ID_BEAM_TOOL_CANTILEVER, 2, false, []() -> CTvxDrawTool* { return new CBeamDrawTool(BEAM_SUPPORT_CANTILEVER); }},
    {ID_BEAM_TOOL_SIMPLE, 3, false, []() -> CTvxDrawTool* { return new CBeamDrawTool(BEAM_SUPPORT_FREE); }},
    {ID_BEAM_TOOL_FIXED, 4, false, []() -> CTvxDrawTool* { return new CBeamDrawTool(BEAM_SUPPORT_CLAMPED); }},
    {ID_BEAM_TOOL_COLUMN_BELOW, 5, false,
     []() -> CTvxDrawTool* { return new CBeamDrawTool(BEAM_SUPPORT_COLUMN_BELOW); }},
    {ID_BEAM_TOOL_COLUMN_ABOVE, 6, false,
     []() -> CTvxDrawTool* { return new CBeamDrawTool(BEAM_SUPPORT_COLUMN_ABOVE); }},
    {ID_BEAM_TOOL_COLUMN_BOTH, 7, false, []() -> CTvxDrawTool* { return new CBeamDrawTool(BEAM_SUPPORT_COLUMNS); }},
    {ID_BEAM_TOOL_SECTION, 8, false, []() -> CTvxDrawTool* { return new CBeamTvsnTool(0); }},
    {ID_BEAM_TOOL_POINT_LOAD, 9, true, []() -> CTvxDrawTool* { return new CLoadDrawTool(BEAM_LOAD_POINT); }},
    {ID_BEAM_TOOL_MOMENT_LOAD, 10, true, []() -> CTvxDrawTool* { return new CLoadDrawTool(BEAM_LOAD_MOMENT); }},
    {ID_BEAM_TOOL_UNIFORM_LOAD, 11, true, []() -> CTvxDrawTool* { return new CLoadDrawTool(BEAM_LOAD_UNIFORM); }},
    {ID_BEAM_TOOL_TRAPEZOID_LOAD, 12, true, []() -> CTvxDrawTool* { return new CTrapLoadDrawTool; }},
};

const ToolCommand* FindTool(UINT id) {
  for (const ToolCommand& t : kInputTools)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Views

void CBjelkeGraphicsView::OnActivateView(bool activate) {
  m_bActive = activate;
  if (CBjelkeGraphicsFrame* frame = GetGraphicsFrame()) frame->OnViewActivated(activate);
}

void CBjelkeGraphicsView::OnSetFocus(CWnd* oldWnd) {
  CTvxDrawView::OnSetFocus(oldWnd);
  OnActivateView(true);
}

void CBjelkeGraphicsView::OnKillFocus(CWnd* newWnd) {
  CTvxDrawView::OnKillFocus(newWnd);
  OnActivateView(false);
}

CKnuteOpplKBGrafView::CKnuteOpplKBGrafView() {
  m_fGridSpacing = 50;
  m_bSnap = true;
  m_bGrid = false;
  m_fRulerMajor = 1000;
  m_fRulerMinor = 1000;
  m_nHelpId = IDH_BEAM_GRAPHIC_INPUT;
  m_nOptions |= TVX_VIEW_VERT_GRID;
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM w, LPARAM l) -> LRESULT {
    return SelectGridRecord(reinterpret_cast<CTvxRecord*>(w), static_cast<int>(l));
  });
  // Spans typed in the grid: the beam is fitted anew until the user zooms.
  OnMessage(BEAM_HINT_GEOMETRY_REBUILT, [this](WPARAM w, LPARAM l) -> LRESULT {
    const LRESULT answer = CallBaseHandler(w, l);
    if (FollowsBeam()) {
      const bool placed = m_nPlacedScrollY >= 0 && GetScrollY() == m_nPlacedScrollY;
      FitBeam();
      if (placed)
        PositionContent();
      else
        InvalidateAll(false);
    }
    return answer;
  });
}

CBjelkeGraphicsFrame* CKnuteOpplKBGrafView::GetGraphicsFrame() {
  return dynamic_cast<CBjelkeGraphicsFrame*>(GetParent());
}

namespace {
// The kept settings of a draw view's kind, or null.
CTvxDrawViewData* KeptSettings(const CTvxDrawView& view) {
  CTvxWinApp* app = TvxGetApp();
  return app ? app->LookupDrawViewData(view.GetSettingsKind()) : nullptr;
}
}  // namespace

void CKnuteOpplKBGrafView::OnInitialUpdate() {
  m_pLoadFigure = new CLoadFigure(5000, 50000, 500);
  m_pBeamFigure = new CBeamFigure(5000, 50000, 500, false);
  AddFigure(m_pLoadFigure);
  AddFigure(m_pBeamFigure);
  m_pBeamFigure->BindData();
  m_pBeamFigure->RebuildObjects();
  m_pLoadFigure->BindData();
  m_pLoadFigure->RebuildObjects();
  // A window fits its beam unless the last one of its kind ended at a zoom
  // the user chose, which this one keeps.
  const CTvxDrawViewData* kept = KeptSettings(*this);
  m_bFitBeam = !kept || kept->m_fZoom <= 0;
  // The world size, and the zoom, grid and bars kept for this kind of view.
  CTvxDrawView::OnInitialUpdate();
  m_pLoadFigure->SetExtentPane(GetGraphicsFrame());
  m_pBeamFigure->SetLoadFigure(m_pLoadFigure);
  m_pBeamFigure->UpdateExtents();
  m_pLoadFigure->UpdateExtents();
  SetActiveFigure(m_pBeamFigure);
  if (m_bFitBeam) FitBeam();
  // Without spans nothing was fitted: the zoom the view starts at is the one
  // a user's zoom differs from.
  if (m_bFitBeam && m_fFittedZoom == 0) m_fFittedZoom = m_fZoom;
  PositionContent();
}

bool CKnuteOpplKBGrafView::FollowsBeam() const {
  return m_bFitBeam && m_pBeamFigure && (m_fFittedZoom == 0 || m_fZoom == m_fFittedZoom);
}

void CKnuteOpplKBGrafView::FitBeam() {
  // The beam with the figure's margin before it and after it across the
  // window; a document without spans keeps the zoom it has. A low window
  // takes less, so that the loads shown and the beam under them still fit.
  const float length = m_pBeamFigure ? m_pBeamFigure->GetTotalLength() : 0.0f;
  if (length <= 0 || GetClientWidth() <= 0 || GetClientHeight() <= 0) return;
  const float margin = m_pBeamFigure->m_offset.x;
  const int left = m_pBeamFigure->FigureToDevice({-margin, 0.0f}).x;
  const int right = m_pBeamFigure->FigureToDevice({length + margin, 0.0f}).x;
  if (right <= left) return;
  float factor = static_cast<float>(GetClientWidth()) / static_cast<float>(right - left);
  const bool loads = m_pLoadFigure && m_pLoadFigure->GetLoadCount() > 0;
  const int upper = loads ? m_pLoadFigure->FigureToDevice({0.0f, m_pLoadFigure->GetLayout().totalHeight}).y
                          : m_pBeamFigure->FigureToDevice({0.0f, kBeamTopY}).y;
  const int lower = m_pBeamFigure->FigureToDevice({0.0f, kBeamBottomY}).y;
  if (lower > upper) factor = std::min(factor, 0.9f * static_cast<float>(GetClientHeight()) / (lower - upper));
  SetZoom(m_fZoom * factor);
  m_fFittedZoom = m_fZoom;
}

void CKnuteOpplKBGrafView::SaveViewSettings() {
  CBjelkeGraphicsView::SaveViewSettings();
  // A fitted zoom was this beam's, not the user's: none is kept (0), so the
  // next window fits its own beam.
  if (m_bFitBeam && m_fZoom == m_fFittedZoom)
    if (CTvxDrawViewData* kept = KeptSettings(*this)) kept->m_fZoom = 0;
}

void CKnuteOpplKBGrafView::PositionContent() {
  // From the left edge of the world (a margin before the beam start) down to
  // the beam figure, the lowest of the stack. When that leaves the loads of
  // the shown case cut at the top, their top (labels included) comes first,
  // as long as the beam itself, down to its underside, stays in sight.
  int y = GetTotalPixelHeight();  // clamped to the last page
  if (m_pLoadFigure && m_pBeamFigure && m_pLoadFigure->GetLoadCount() > 0) {
    const int scroll = GetScrollY();
    const int bottom = GetTotalPixelHeight() - GetClientHeight();
    const int loadsTop = scroll + m_pLoadFigure->FigureToDevice({0.0f, m_pLoadFigure->GetLayout().totalHeight}).y;
    const int underside = scroll + m_pBeamFigure->FigureToDevice({0.0f, kBeamBottomY}).y;
    if (loadsTop < bottom) y = std::max(loadsTop, underside - GetClientHeight());
  }
  ScrollToDevice(0, y);
  OnVisibleRectChanged();  // the scroll bars and rulers follow
  m_nPlacedScrollY = GetScrollY();
  InvalidateAll(true);
}

void CKnuteOpplKBGrafView::OnSize(UINT type, int cx, int cy) {
  const bool placed = m_nPlacedScrollY >= 0 && GetScrollY() == m_nPlacedScrollY;
  CTvxDrawView::OnSize(type, cx, cy);
  if (!placed) return;
  // Until the user zooms, the beam stays fitted as the window takes its size.
  if (FollowsBeam()) FitBeam();
  PositionContent();
}

bool CKnuteOpplKBGrafView::OnCurrentRecordChanged(CTvxChangeView* view) {
  const bool shown = view && ShowRecord(DynamicDowncast<CTvxRecord>(view->GetSource()));
  if (auto* frame = dynamic_cast<CKnuteOpplKBGrafFrame*>(GetGraphicsFrame())) frame->RefreshTools();
  return shown;
}

bool CKnuteOpplKBGrafView::ShowRecord(CTvxRecord* record) {
  if (!DynamicDowncast<CLastKBRec>(record) || !m_pLoadFigure) return false;
  const bool placed = m_nPlacedScrollY >= 0 && GetScrollY() == m_nPlacedScrollY;
  m_pLoadFigure->ShowLoadCase(record);
  // Another case has other bands: placed anew unless the user has scrolled.
  if (placed)
    PositionContent();
  else
    InvalidateAll(false);
  return true;
}

void CKnuteOpplKBGrafView::OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) {
  if (hint == CStatBjelkTvxRec::kMsgDefaultSectionApplied)
    InvalidateAll(false);
  else
    CTvxDrawView::OnUpdate(sender, hint, hintObject);
}

int CKnuteOpplKBGrafView::SelectGridRecord(CTvxRecord* record, int gridId) {
  auto* frame = dynamic_cast<CKnuteOpplKBGrafFrame*>(GetGraphicsFrame());
  const bool loadsEditable = frame ? frame->AreLoadsEditable() : (m_nOptions & BEAM_VIEW_LOADS_EDITABLE) != 0;
  CTvxFigure* figure = nullptr;
  if (loadsEditable) {
    if (gridId != kLoadGrid) return 1;
    if (record && !DynamicDowncast<CEnkLastTvxRec>(record)) return 0;
    figure = m_pLoadFigure;
  } else {
    if (gridId != kSupportGrid && gridId != kSpanGrid) return 1;
    if (record && !DynamicDowncast<CKnuteOpplKBElem>(record) && !DynamicDowncast<CStavTvxElem>(record)) return 0;
    figure = m_pBeamFigure;
  }
  if (!figure) return 0;
  figure->SelectRecord(record);
  return figure->GetSelection().empty() ? 0 : 1;
}

CTKombKBSnittGrafView::CTKombKBSnittGrafView() {
  m_nHelpId = IDH_BEAM_CURVES;
  m_nOptions |= TVX_VIEW_VERT_GRID;
}

int CTKombKBSnittGrafView::OnCreate() {
  const int answer = CBjelkeGraphicsView::OnCreate();
  // The end of a calculation (or of any bulk update) builds the curves anew,
  // then the draw view ends its update. Added after the draw view's own
  // entry, so that it runs first.
  OnMessage(TVX_MSG_END_UPDATE, [this](WPARAM w, LPARAM l) -> LRESULT {
    RenewFigures(true);
    return CallBaseHandler(w, l);
  });
  // An edit that makes the results invalid takes their curves away at once,
  // not when another item is chosen.
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    const LRESULT result = CallBaseHandler(w, l);
    if ((static_cast<int>(w) & BEAM_RESULT_STATICS) == 0 && !GetFigures().empty()) RenewFigures(true);
    return result;
  });
  return answer;
}

bool CTKombKBSnittGrafView::OnCurrentRecordChanged(CTvxChangeView* view) {
  ShowCombination(view ? DynamicDowncast<CTvxRecord>(view->GetSource()) : nullptr);
  return m_pCombination != nullptr;
}

CBjelkeGraphicsFrame* CTKombKBSnittGrafView::GetGraphicsFrame() {
  return dynamic_cast<CBjelkeGraphicsFrame*>(GetParent());
}

void CTKombKBSnittGrafView::ShowCombination(CTvxRecord* selection) {
  CKombTvxRec* shown = m_pCombination;
  m_pCombination = DynamicDowncast<CKombKBRec>(selection);
  if (auto* spanForces = DynamicDowncast<CFeltKreftKBRec>(selection))
    m_pCombination = DynamicDowncast<CKombTvxRec>(spanForces->GetPtr(0));
  RenewFigures(m_pCombination == shown);
}

void CTKombKBSnittGrafView::BuildFigures() {
  RemoveAllFigures();
  m_fGridSpacing = 50;
  m_bSnap = true;
  m_bGrid = false;
  m_fRulerMajor = 1000;
  m_fRulerMinor = 1000;
  CTvxDocument* doc = GetFigureDocument();
  CStatBjelkTvxRec* run = doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
  m_fWorldHeight = 0;
  for (CMinMaxFigure* figure : BeamBuildCurveFigures(run, m_pCombination, doc ? doc->GetCalcState() : 0)) {
    AddFigure(figure);
    figure->BindData();
  }
  CTvxDrawView::OnInitialUpdate();
  PositionContent();
}

void CTKombKBSnittGrafView::RenewFigures(bool keepPlace) {
  // The place in pixels at zoom 1, which the curves are built anew with.
  const bool placed = m_nPlacedScrollY >= 0 && GetScrollY() == m_nPlacedScrollY;
  const float zoom = m_fZoom > 0 ? m_fZoom : 1.0f;
  const int x = TvxCheckedInt(GetScrollX() / zoom, TvxIntRounding::Round);
  const int y = TvxCheckedInt(GetScrollY() / zoom, TvxIntRounding::Round);
  BuildFigures();
  SetZoom(1.0f);
  PositionContent();
  if (!keepPlace || placed) return;
  ScrollToDevice(x, y);
  OnVisibleRectChanged();  // the scroll bars and rulers follow
}

void CTKombKBSnittGrafView::PositionContent() {
  ScrollToDevice(0, 0);
  OnVisibleRectChanged();  // the scroll bars and rulers follow
  m_nPlacedScrollY = GetScrollY();
  InvalidateAll(true);
}

void CTKombKBSnittGrafView::OnSize(UINT type, int cx, int cy) {
  const bool placed = m_nPlacedScrollY >= 0 && GetScrollY() == m_nPlacedScrollY;
  CTvxDrawView::OnSize(type, cx, cy);
  if (placed) PositionContent();
}

CMinMaxDialog* CTKombKBSnittGrafView::CreatePickDialog(CTvxRecord* section, int spanIndex) {
  if (m_pCombination) return new CStaMinMaxDialog(section, spanIndex, 2, m_pCombination);
  CTvxDocument* doc = GetFigureDocument();
  CStatBjelkTvxRec* run = doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
  return new CStaMinMaxDialog(section, spanIndex, run && run->HasUlsCombination() ? 0 : 1, nullptr);
}

// ---------------------------------------------------------------------------
// Frames

bool CBjelkeGraphicsFrame::CreateFrame(CWnd* parent, const CRect& rect, UINT id, CTvxDocument* document,
                                       DWORD viewOptions) {
  if (!LoadFrame(document, parent, id, rect)) return false;
  InitialUpdateFrame(viewOptions);
  return true;
}

CTvxDrawView* CBjelkeGraphicsFrame::CreateClientView() { return MakeView(); }

int CBjelkeGraphicsFrame::OnCreate() {
  if (CDrawMDIChildWnd::OnCreate() != 0 || !m_pView) return -1;
  CStatusBar* bar = CreateStatusBar();
  if (!bar || !bar->SetIndicators(PaneIds()) || !CreateHorzRuler()) return -1;
  for (int pane = 0; pane < bar->GetPaneCount(); ++pane) {
    if (pane % 2 == 0)
      bar->SetPaneBorder(pane, false);
    else
      SetPaneText(pane, "");
  }
  for (size_t pane = 0; pane < m_panes.size() && pane < PaneIds().size(); pane += 2)
    m_panes[pane] = TvxLoadString(PaneIds()[pane]);
  OnCmdMsg(ID_BEAM_TOOL_SELECT);
  return 0;
}

void CBjelkeGraphicsFrame::InitialUpdateFrame(DWORD viewOptions) {
  CDrawMDIChildWnd::InitialUpdateFrame(viewOptions);
  // The tool chosen before the editing bits were known may not stay.
  OnCmdMsg(ID_BEAM_TOOL_SELECT);
  RecalcLayout();
}

void CBjelkeGraphicsFrame::UpdateRulers(UINT flags, int x, int y) {
  CDrawMDIChildWnd::UpdateRulers(flags, x, y);
  if (!m_pStatusBar || IsBarShown(ID_TVX_VIEW_STATUS_BAR)) UpdatePositions({x, y});
}

std::string CBjelkeGraphicsFrame::GetPaneText(int pane) const { return m_panes[static_cast<size_t>(pane)]; }

void CBjelkeGraphicsFrame::SetPaneText(int pane, const std::string& text) {
  m_panes[static_cast<size_t>(pane)] = text;
  if (m_pStatusBar) m_pStatusBar->SetPaneText(pane, text);
}

void CBjelkeGraphicsFrame::SelectTool(CTvxDrawTool* tool, int mode) {
  if (!m_pView) {
    delete tool;
    return;
  }
  if (tool)
    m_pView->SetTool(tool, true);
  else
    m_pView->DeleteTool();
  m_nToolMode = mode;
  CTvxFigure* figure = m_pView->GetActiveFigure();
  if (mode != 1 && figure && figure->GetObjectCount() > 0) figure->Select(nullptr, false, false);
}

void CBjelkeGraphicsFrame::OnViewActivated(bool active) {
  const bool editable = IsBeamEditable() || AreLoadsEditable();
  if (editable && active && m_nToolMode == 0)
    OnCmdMsg(ID_BEAM_TOOL_SELECT);
  else if (!editable && m_nToolMode != 0 && dynamic_cast<CKnuteOpplKBGrafFrame*>(this))
    SelectTool(nullptr, 0);
}

void CBjelkeGraphicsFrame::ShowPositions(float beamX, float spanX) {
  SetPaneText(1, TvxPositionText(beamX));
  SetPaneText(3, TvxPositionText(spanX));
}

void CBjelkeGraphicsFrame::ShowLoadExtent(float value) {
  if (!m_pStatusBar || IsBarShown(ID_TVX_VIEW_STATUS_BAR)) SetPaneText(5, TvxPositionText(value));
}
void CBjelkeGraphicsFrame::ClearLoadExtent() { SetPaneText(5, ""); }

bool CBjelkeGraphicsFrame::OnCmdMsg(UINT id) { return RunToolCommand(id) || CDrawMDIChildWnd::OnCmdMsg(id); }

bool CBjelkeGraphicsFrame::OnUpdateCmdUI(CCmdUI& ui) {
  // The frame's own status panes; the curves frame has no extent pane.
  const std::vector<UINT> panes = PaneIds();
  if (std::find(panes.begin(), panes.end(), ui.m_nID) != panes.end()) {
    ui.Enable(true);
    return true;
  }
  return UpdateToolCommand(ui) || CDrawMDIChildWnd::OnUpdateCmdUI(ui);
}

bool CBjelkeGraphicsFrame::HasCommandHandler(UINT id) {
  return id == ID_BEAM_TOOL_SELECT || FindTool(id) || CDrawMDIChildWnd::HasCommandHandler(id);
}

CBjelkeGraphicsView* CKnuteOpplKBGrafFrame::MakeView() { return new CKnuteOpplKBGrafView; }

int CKnuteOpplKBGrafFrame::OnCreate() {
  if (CBjelkeGraphicsFrame::OnCreate() != 0) return -1;
  // The tools in a box of their own above the ruler; a program without the
  // resource works from its menus and tool bars.
  auto box = std::make_unique<CToolBar>();
  if (box->CreateChild(this, this, IDR_BEAM_INPUT_TOOLS) && box->LoadToolBar(IDR_BEAM_INPUT_TOOLS))
    m_pToolBox = std::move(box);
  return 0;
}

void CKnuteOpplKBGrafFrame::RefreshTools() {
  CCmdUI ui;
  ui.m_nID = ID_BEAM_TOOL_SELECT;
  UpdateToolCommand(ui);  // drops a tool that may no longer be used
  OnViewActivated(true);  // and takes the select tool when editing is allowed
  if (m_pToolBox) m_pToolBox->UpdateButtons();
}

void CKnuteOpplKBGrafFrame::InitialUpdateFrame(DWORD viewOptions) {
  CBjelkeGraphicsFrame::InitialUpdateFrame(viewOptions);
  if (m_pToolBox) m_pToolBox->UpdateButtons();
}

bool CKnuteOpplKBGrafFrame::OnCmdMsg(UINT id) {
  const bool done = CBjelkeGraphicsFrame::OnCmdMsg(id);
  if (done && m_pToolBox) m_pToolBox->UpdateButtons();
  return done;
}

std::vector<UINT> CKnuteOpplKBGrafFrame::PaneIds() const {
  return {ID_BEAM_PANE_BEAM_LABEL, ID_BEAM_PANE_BEAM_VALUE,   ID_BEAM_PANE_SPAN_LABEL,
          ID_BEAM_PANE_SPAN_VALUE, ID_BEAM_PANE_EXTENT_LABEL, ID_BEAM_PANE_EXTENT_VALUE};
}

bool CKnuteOpplKBGrafFrame::IsBeamEditable() const {
  return m_pView && (m_pView->m_nOptions & BEAM_VIEW_BEAM_EDITABLE);
}

bool CKnuteOpplKBGrafFrame::AreLoadsEditable() const {
  CLoadFigure* loads = m_pView ? GetInputView()->GetLoadFigure() : nullptr;
  return loads && loads->HasLoadCase() && (m_pView->m_nOptions & BEAM_VIEW_LOADS_EDITABLE);
}

void CKnuteOpplKBGrafFrame::UpdatePositions(const POINT& p) {
  CBeamFigure* beam = m_pView ? GetInputView()->GetBeamFigure() : nullptr;
  if (!beam) return;
  float beamX = 0, spanX = 0;
  beam->DeviceToBeamPosition(p, beamX, spanX);
  ShowPositions(beamX, spanX);
}

bool CKnuteOpplKBGrafFrame::RunToolCommand(UINT id) {
  if (id == ID_BEAM_TOOL_SELECT) {
    if (!IsBeamEditable() && !AreLoadsEditable()) return true;
    SelectTool(new CBeamSelectTool, 1);
    return true;
  }
  const ToolCommand* tool = FindTool(id);
  if (!tool) return false;
  if (tool->load ? AreLoadsEditable() : IsBeamEditable()) SelectTool(tool->make(), tool->mode);
  return true;
}

bool CKnuteOpplKBGrafFrame::UpdateToolCommand(CCmdUI& ui) {
  if (ui.m_nID == ID_BEAM_TOOL_SELECT) {
    const bool editable = IsBeamEditable() || AreLoadsEditable();
    if (!editable && m_nToolMode != 0) SelectTool(nullptr, 0);
    ui.Enable(editable);
    ui.SetCheck(m_nToolMode == 1 ? 1 : 0);
    return true;
  }
  const ToolCommand* tool = FindTool(ui.m_nID);
  if (!tool) return false;
  ui.Enable(tool->load ? AreLoadsEditable() : IsBeamEditable());
  ui.SetCheck(m_nToolMode == tool->mode ? 1 : 0);
  return true;
}

CBjelkeGraphicsView* CTKombKBSnittGrafFrame::MakeView() { return new CTKombKBSnittGrafView; }

std::vector<UINT> CTKombKBSnittGrafFrame::PaneIds() const {
  return {ID_BEAM_PANE_BEAM_LABEL, ID_BEAM_PANE_BEAM_VALUE, ID_BEAM_PANE_SPAN_LABEL, ID_BEAM_PANE_SPAN_VALUE};
}

void CTKombKBSnittGrafFrame::UpdatePositions(const POINT& p) {
  auto* figure = m_pView ? dynamic_cast<CBjelkeFigure*>(m_pView->GetActiveFigure()) : nullptr;
  if (!figure) return;
  float beamX = 0, spanX = 0;
  figure->DeviceToBeamPosition(p, beamX, spanX);
  ShowPositions(beamX, spanX);
}

bool CTKombKBSnittGrafFrame::RunToolCommand(UINT id) {
  if (id != ID_BEAM_TOOL_SELECT) return false;
  SelectTool(new CMinMaxTool, 1);
  return true;
}

bool CTKombKBSnittGrafFrame::UpdateToolCommand(CCmdUI& ui) {
  if (ui.m_nID != ID_BEAM_TOOL_SELECT) return false;
  ui.Enable(true);
  ui.SetCheck(m_nToolMode == 1 ? 1 : 0);
  return true;
}
