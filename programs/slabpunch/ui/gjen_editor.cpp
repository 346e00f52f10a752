/*
 * Runs the interactive plan editor for a slab around its loaded area: a frame with rulers and
 * status panes, a scrolling view that owns one figure, and mouse tools that change that figure. A
 * tool command reaches the frame, which looks it up in one table, hands a new tool to the view and
 * remembers the mode number. A press then goes through the tool to the figure, which takes the
 * change, while edits made in forms and grids come back as messages or update hints that make the
 * figure read again. Figure y runs upwards and plan Z downwards, so y is negated wherever a
 * position is shown or stored as Z.
 */
#include "programs/slabpunch/ui/gjen_editor.h"

#include <cmath>
#include <string>

#include "framework/records/framework_messages.h"
#include "framework/shell/ruler.h"
#include "platform/core/resources.h"
#include "programs/slabpunch/report/gjen_figure.h"
#include "programs/slabpunch/ui/gjen_plan_views.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"

TVX_IMPLEMENT_DYNAMIC(CGjennomGraphicsView, CTvxDrawView)
TVX_IMPLEMENT_DYNCREATE(CGjenGrafiskView, CGjennomGraphicsView)
TVX_IMPLEMENT_DYNAMIC(CGjennomGraphicsFrame, CDrawMDIChildWnd)
TVX_IMPLEMENT_DYNCREATE(CGjenGrafiskFrame, CGjennomGraphicsFrame)
TVX_IMPLEMENT_DYNAMIC(CGjenDrawTool, CTvxDrawTool)
TVX_IMPLEMENT_DYNAMIC(CLastflateDrawTool, CGjenDrawTool)
TVX_IMPLEMENT_DYNAMIC(CUtsparingDrawTool, CGjenDrawTool)
TVX_IMPLEMENT_DYNAMIC(CPlatekantDrawTool, CGjenDrawTool)

namespace {

// The editor's world: 2000 mm square with the loaded area's centre in its middle.
constexpr float kWorldSize = 2000.0f;
constexpr float kWorldOrigin = 1000.0f;
// All six view options: grids, snapping and cross-hairs on both axes.
constexpr int kAllViewOptions = 63;
// A new opening's sizes (mm).
constexpr float kNewOpeningSize = 200.0f;

// One row per tool: the command id, the mode number the frame keeps to check the right button, and
// a function that makes a new tool. Mode 0 must stay unused, since the frame reads it as no tool
// chosen yet.
struct ToolCommand {
  UINT id;
  int mode;
  CTvxDrawTool* (*make)();
};

const ToolCommand kTools[] = {
    {ID_GJEN_TOOL_SELECT, 1, []() -> CTvxDrawTool* { return new CSelectDrawTool; }},
    {ID_GJEN_TOOL_EDGE_Z, 2, []() -> CTvxDrawTool* { return new CPlatekantDrawTool(0); }},
    {ID_GJEN_TOOL_EDGE_X, 3, []() -> CTvxDrawTool* { return new CPlatekantDrawTool(1); }},
    {ID_GJEN_TOOL_RECT_COLUMN, 4, []() -> CTvxDrawTool* { return new CLastflateDrawTool(0); }},
    {ID_GJEN_TOOL_CIRCLE_COLUMN, 5, []() -> CTvxDrawTool* { return new CLastflateDrawTool(1); }},
    {ID_GJEN_TOOL_RECT_OPENING, 6, []() -> CTvxDrawTool* { return new CUtsparingDrawTool(0); }},
    {ID_GJEN_TOOL_CIRCLE_OPENING, 7, []() -> CTvxDrawTool* { return new CUtsparingDrawTool(1); }},
};

// Null means the command is no tool, which the frame takes as the sign to pass it to its base
// class.
const ToolCommand* FindTool(UINT id) {
  for (const ToolCommand& t : kTools)
    if (t.id == id) return &t;
  return nullptr;
}

// Relies on the four pane ids being consecutive, 5024 to 5027.
bool IsPane(UINT id) { return id >= ID_GJEN_PANE_X_LABEL && id <= ID_GJEN_PANE_Z_VALUE; }

}  // namespace

// ---------------------------------------------------------------------------
// The view

CGjenGrafiskView::CGjenGrafiskView() {
  m_nOptions = kAllViewOptions;
  m_fGridSpacing = 50.0f;
  m_bSnap = true;
  m_bGrid = false;
  m_fRulerMajor = 500.0f;
  m_fRulerMinor = 100.0f;
  m_fWorldWidth = kWorldSize;
  m_fWorldHeight = kWorldSize;
  m_nHelpId = GJEN_HID_GRAPHIC_EDITOR;
  // Undo, tree edits: the objects are built anew from the records.
  for (UINT hint : {TVX_HINT_UNDO, TVX_HINT_TREE_EDIT})
    OnMessage(hint, [this](WPARAM w, LPARAM) {
      // A zero WPARAM is ignored, and so is a message that comes before OnInitialUpdate has made
      // the figure.
      if (w != 0 && m_pFigure) {
        BeginUpdate();
        m_pFigure->Rebind();
        EndUpdate();
      }
      return LRESULT{0};
    });
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM w, LPARAM l) {
    if (w != 0) RefreshControl(reinterpret_cast<CObject*>(l));
    return LRESULT{0};
  });
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM sender) -> LRESULT {
    return SelectGridRecord(reinterpret_cast<CTvxRecord*>(object), static_cast<int>(sender));
  });
}

// 0 leaves messages from other grids unanswered. The openings grid gets 1 even when there is no
// figure yet to select in.
int CGjenGrafiskView::SelectGridRecord(CTvxRecord* record, int gridId) {
  if (gridId != IDC_GJEN_OPENINGS_GRID) return 0;
  // Past the last row (the new row) nothing is selected.
  if (m_pFigure) m_pFigure->SelectRecord(record);
  return 1;
}

void CGjenGrafiskView::OnInitialUpdate() {
  m_pFigure = new CGjenFigure(kWorldSize, kWorldSize, kWorldOrigin);
  m_pFigure->SetColours(GjenColour);
  AddFigure(m_pFigure);
  // The document is set before AttachDocument, and the first objects exist before the base class
  // runs its own initial update.
  m_pFigure->m_pDocument = m_pDocument;
  m_pFigure->AttachDocument();
  m_pFigure->RebuildObjects();
  CGjennomGraphicsView::OnInitialUpdate();
  m_pFigure->UpdateExtents();
  SetActiveFigure(m_pFigure);
  m_pFigure->RebuildObjects();
  PositionContent();
}

void CGjenGrafiskView::PositionContent() {
  if (!m_pFigure) return;
  // Built first: the objects may widen the figure, which moves the scroll range.
  m_pFigure->RebuildObjects();
  // A window wider than the figure gets a figure as wide, so that the
  // centre can come to its middle.
  const CTvxPoint a = m_pFigure->DeviceToFigure({0, 0});
  const CTvxPoint b = m_pFigure->DeviceToFigure({GetClientWidth(), GetClientHeight()});
  // The absolute value is needed because device y and figure y run in opposite directions. A
  // window spanning 3000 by 1600 mm gives halves of 1500 and 800, so the bounds asked for are
  // -1500 to 1500 and -800 to 800 around the centre at 0, 0.
  const float halfX = std::fabs(b.x - a.x) / 2, halfY = std::fabs(b.y - a.y) / 2;
  m_pFigure->ExtendBounds(-halfX, halfX, -halfY, halfY, false);
  m_pFigure->UpdateExtents();
  m_pFigure->ScrollToPoint({0, 0}, 4);
  OnVisibleRectChanged();
  m_pFigure->RebuildObjects();
  // Read back after scrolling, so it holds the position actually reached; OnSize compares against
  // it.
  m_placed = {GetScrollX(), GetScrollY()};
  InvalidateAll(true);
}

void CGjenGrafiskView::OnSize(UINT type, int cx, int cy) {
  // Until the user scrolls, the loaded area stays in the middle as the window takes its size.
  const bool placed = m_placed.x == GetScrollX() && m_placed.y == GetScrollY();
  CGjennomGraphicsView::OnSize(type, cx, cy);
  if (placed && m_pFigure) PositionContent();
}

void CGjenGrafiskView::OnSetFocus(CWnd* oldWnd) {
  CGjennomGraphicsView::OnSetFocus(oldWnd);
  m_bActive = true;
}

void CGjenGrafiskView::RefreshControl(CObject* hintObject) {
  // The hint object is the changed control, and its dialog id decides what is read again. Anything
  // that is not a window is ignored. A new shape rebinds the whole figure, while a size refreshes
  // just its own value.
  auto* control = DynamicDowncast<CWnd>(hintObject);
  if (!control || !m_pFigure) return;
  BeginUpdate();
  switch (control->GetDlgCtrlID()) {
    case IDC_GJEN_SHAPE: m_pFigure->Rebind(); break;
    case IDC_GJEN_HEIGHT: m_pFigure->RefreshFromRecord(GJEN_CODE_HEIGHT, 0); break;
    case IDC_GJEN_WIDTH: m_pFigure->RefreshFromRecord(GJEN_CODE_WIDTH, 0); break;
    case IDC_GJEN_DIAMETER: m_pFigure->RefreshFromRecord(GJEN_CODE_DIAMETER, 0); break;
    // The openings grid: its rows are the figure's openings.
    case IDC_GJEN_OPENINGS_GRID: m_pFigure->RebuildObjects(); break;
    default: break;
  }
  EndUpdate();
}

void CGjenGrafiskView::OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) {
  // This hint is dealt with here and does not reach the base class.
  if (hint == TVX_MSG_SHOW_VALUES) {
    RefreshControl(hintObject);
    return;
  }
  CGjennomGraphicsView::OnUpdate(sender, hint, hintObject);
}

// ---------------------------------------------------------------------------
// The frame

CGjenGrafiskFrame::CGjenGrafiskFrame() {
  // The form beside the editor tells its grid's current row to the panes.
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM sender) -> LRESULT {
    CGjenGrafiskView* view = GetEditorView();
    // Without a view the answer is 0, the same as for a grid the view does not handle.
    return view ? view->SelectGridRecord(reinterpret_cast<CTvxRecord*>(object), static_cast<int>(sender)) : 0;
  });
}

// GetEditorView casts the frame's view statically to this class, so a view of another type here
// would break it.
CTvxDrawView* CGjenGrafiskFrame::CreateClientView() { return new CGjenGrafiskView; }

int CGjenGrafiskFrame::OnCreate() {
  if (CGjennomGraphicsFrame::OnCreate() != 0 || !m_pView) return -1;
  // The order of the indicators fixes the pane indexes used below and in UpdateRulers: 0 and 2 are
  // the labels, 1 and 3 the X and Z values.
  CStatusBar* bar = CreateStatusBar();
  if (!bar ||
      !bar->SetIndicators({ID_GJEN_PANE_X_LABEL, ID_GJEN_PANE_X_VALUE, ID_GJEN_PANE_Z_LABEL, ID_GJEN_PANE_Z_VALUE}))
    return -1;
  // The labels without borders; the zeros only size the value panes.
  bar->SetPaneBorder(0, false);
  bar->SetPaneBorder(2, false);
  bar->SetPaneText(1, "");
  bar->SetPaneText(3, "");
  if (!CreateHorzRuler() || !CreateVertRuler()) return -1;
  // The plan's Z runs down the screen, against the figure's y: the side
  // ruler reads Z as the status pane does.
  GetVertRuler()->m_bNegate = true;
  // Chosen through the command, so that the view's tool and the stored mode are set together.
  OnCmdMsg(ID_GJEN_TOOL_SELECT);
  return 0;
}

void CGjenGrafiskFrame::InitialUpdateFrame(DWORD viewOptions) {
  CGjennomGraphicsFrame::InitialUpdateFrame(viewOptions);
  if (m_nToolMode == 0) OnCmdMsg(ID_GJEN_TOOL_SELECT);
  // The layout comes first because PositionContent measures the view's client area.
  RecalcLayout();
  if (m_pView) m_pView->PositionContent();
}

void CGjenGrafiskFrame::OnShowWindow(bool show, UINT status) {
  CGjennomGraphicsFrame::OnShowWindow(show, status);
  // Showing the frame centres the loaded area again, even if the user had scrolled away.
  if (show && m_pView) m_pView->PositionContent();
}

std::string CGjenGrafiskFrame::GetPaneText(int pane) const {
  return m_pStatusBar ? m_pStatusBar->GetPaneText(pane) : std::string();
}

void CGjenGrafiskFrame::UpdateRulers(UINT flags, int x, int y) {
  CGjennomGraphicsFrame::UpdateRulers(flags, x, y);
  if (!m_pStatusBar || !IsBarShown(ID_TVX_VIEW_STATUS_BAR)) return;
  CGjenFigure* figure = GetEditorView() ? GetEditorView()->GetFigure() : nullptr;
  if (!figure) return;
  // The panes show the position without snapping, so they can differ slightly from the point where
  // a tool places something.
  const CTvxPoint at = figure->DeviceToFigure({x, y});
  m_pStatusBar->SetPaneText(1, TvxPositionText(at.x));
  // A mouse at figure y -250 reads as Z 250.
  m_pStatusBar->SetPaneText(3, TvxPositionText(-at.y));
}

bool CGjenGrafiskFrame::OnCmdMsg(UINT id) {
  const ToolCommand* tool = FindTool(id);
  if (!tool) return CGjennomGraphicsFrame::OnCmdMsg(id);
  // The command counts as handled, but the mode stays as it was because no tool was set.
  if (!m_pView) return true;
  m_pView->SetTool(tool->make(), true);
  m_nToolMode = tool->mode;
  return true;
}

bool CGjenGrafiskFrame::OnUpdateCmdUI(CCmdUI& ui) {
  if (IsPane(ui.m_nID)) {
    ui.Enable(true);
    return true;
  }
  if (const ToolCommand* tool = FindTool(ui.m_nID)) {
    ui.Enable(true);
    // After the rectangular opening command the mode is 6, so that command alone among the tools
    // is checked.
    ui.SetCheck(m_nToolMode == tool->mode ? 1 : 0);
    return true;
  }
  return CGjennomGraphicsFrame::OnUpdateCmdUI(ui);
}

bool CGjenGrafiskFrame::HasCommandHandler(UINT id) {
  return FindTool(id) || CGjennomGraphicsFrame::HasCommandHandler(id);
}

// ---------------------------------------------------------------------------
// The tools

CGjenFigure* CGjenDrawTool::Figure() const {
  // Gives null for a missing view as well as for one of another type, so a figure returned here
  // also proves that m_pView is set.
  auto* view = dynamic_cast<CGjenGrafiskView*>(m_pView);
  return view ? view->GetFigure() : nullptr;
}

// On false, x and y are left untouched. The y returned is still the figure's, and callers negate
// it to get plan Z.
bool CGjenDrawTool::SnappedPoint(const POINT& p, float& x, float& y) const {
  CGjenFigure* figure = Figure();
  if (!figure) return false;
  const CTvxPoint at = figure->DeviceToFigure(p);
  x = figure->SnapX(at.x);
  y = figure->SnapY(at.y);
  return true;
}

bool CGjenDrawTool::ShowCursor(UINT id) const {
  // The view and figure are tested before the cursor is loaded, so a cursor in hand means m_pView
  // can be used below.
  HCURSOR cursor = m_pView && Figure() ? TvxLoadCursor(id) : nullptr;
  if (!cursor) return false;
  m_pView->SetCursor(cursor);
  return true;
}

void CLastflateDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  CGjenDrawTool::OnLButtonDown(flags, p);
  CGjenFigure* figure = Figure();
  CTvxDrawObject* hit = figure ? m_pView->HitTest(p) : nullptr;
  // Only the loaded area itself: there is always exactly one.
  if (!hit || hit != figure->GetLoadedArea()) return;
  // The new form is stored first and then read back by the refresh; in the other order the figure
  // would show the old form.
  figure->SetPlateValue(GJEN_CODE_FORM, static_cast<float>(m_nVariant));
  figure->RefreshFromRecord(GJEN_CODE_FORM, 0);
}

bool CLastflateDrawTool::SetCursor(const POINT&) {
  return ShowCursor(m_nVariant == 0 ? IDC_GJEN_CURSOR_RECT_COLUMN : IDC_GJEN_CURSOR_CIRCLE_COLUMN);
}

void CUtsparingDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  CGjenDrawTool::OnLButtonDown(flags, p);
  CGjenFigure* figure = Figure();
  if (!figure) return;
  // A press on an existing opening turns its form and returns, so no second opening is added on
  // top of it.
  if (auto* opening = dynamic_cast<CUtsparingDrawObject*>(m_pView->HitTest(p))) {
    const int row = opening->GetIndex();
    figure->SetOpeningValue(GJEN_CODE_OPENING_FORM, row, static_cast<float>(m_nVariant));
    figure->RefreshFromRecord(GJEN_CODE_OPENING_FORM, row);
    return;
  }
  float x = 0, y = 0;
  // All three sizes are 200 mm whichever form is chosen. A snapped press at x 300, y -450 gives an
  // opening at X 300, Z 450.
  if (SnappedPoint(p, x, y)) figure->AddOpening(m_nVariant, kNewOpeningSize, kNewOpeningSize, kNewOpeningSize, x, -y);
}

bool CUtsparingDrawTool::SetCursor(const POINT&) {
  return ShowCursor(m_nVariant == 0 ? IDC_GJEN_CURSOR_RECT_OPENING : IDC_GJEN_CURSOR_CIRCLE_OPENING);
}

void CPlatekantDrawTool::OnLButtonDown(UINT flags, const POINT& p) {
  CGjenDrawTool::OnLButtonDown(flags, p);
  CGjenFigure* figure = Figure();
  float x = 0, y = 0;
  // No hit test is made, so a press on top of an object also places the edge. The flag is true for
  // an edge parallel to X.
  if (figure && SnappedPoint(p, x, y)) figure->PlaceEdge(m_nVariant == 1, x, -y);
}

bool CPlatekantDrawTool::SetCursor(const POINT&) {
  // The cursor ids run against the variants, 155 for variant 0 and 154 for variant 1, so the
  // variant cannot simply be added to a base id.
  return ShowCursor(m_nVariant == 0 ? IDC_GJEN_CURSOR_EDGE_Z : IDC_GJEN_CURSOR_EDGE_X);
}
