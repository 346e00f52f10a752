/*
 * Builds a document window from two nested splitters: the tree fills the left column, and the
 * inner splitter stacks an alphanumeric view over a graphic view or an embedded draw frame.
 * OnCreateClient makes the panes and RestoreSplit sizes them; SaveSettings reads the sizes back
 * when DestroyWindow starts, before DestroyPanes takes the panes apart. ShowAlphaView and
 * ShowGraphicView build a replacement under a temporary id and hand it to SwapPane, which puts it
 * in place and deletes the old one. Commands and their update queries first let FollowFocus set
 * the active view and then run through the same chain of receivers.
 */
#include "framework/shell/splitter_frame.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "framework/records/change_view.h"
#include "framework/records/ini_file.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/list_views.h"
#include "framework/shell/main_window.h"
#include "framework/shell/tree_view.h"

TVX_IMPLEMENT_DYNCREATE(CViewExSplitWnd, CSplitterWnd)
TVX_IMPLEMENT_DYNCREATE(C3WaySplitterFrame, CTvxMDIChildWnd)

namespace {

// The id a new view takes until it replaces the old one.
constexpr int kTemporaryIdOffset = 9999;
// Lower bound for pane sizes: it is handed to the splitters as their minimum and also clamps the
// sizes computed here, so a stored or derived size of zero or less still gives a pane that can be
// seen.
constexpr int kMinimumPane = 10;
// Shared by all frames of the process. The first ActivateFrame of the first new frame sets it, and
// from then on no frame takes the saved maximised state until ResetFirstFrameShown clears it.
bool g_firstFrameShown = false;

// The value is four numbers in a fixed order: tree width, right-hand width, top height, bottom
// height. SaveSettings writes that order and RestoreSplit reads it by index, so a change to one
// needs the same change in the other.
const char kSplitKey[] = "Deling";

// Four or more integers separated by "," or ";".
bool ParseSplit(const std::string& text, int values[4]) {
  std::string s = text;
  // Both separators become commas, so the loop below splits on one character: "200;800;300,250"
  // reads as 200, 800, 300 and 250.
  std::replace(s.begin(), s.end(), ';', ',');
  std::stringstream in(s);
  std::string part;
  int n = 0;
  // Stops after four parts, so further text is ignored.
  while (n < 4 && std::getline(in, part, ',')) {
    char* end = nullptr;
    const long v = std::strtol(part.c_str(), &end, 10);
    // strtol leaves end at the start when it finds no digits, so an empty part as in
    // "200,,300,250" refuses the whole text. Trailing characters are tolerated: "12x" reads as 12.
    if (end == part.c_str()) return false;
    values[n++] = static_cast<int>(v);
  }
  // A text with fewer than four parts is refused, though the parts read so far are already in
  // values; use the array only on true.
  return n == 4;
}

bool ReadPlacement(int kind, WINDOWPLACEMENT& wp) {
  CAppUserFile settings;
  return settings.ReadWindowPlacement(kind, kind, wp);
}

}  // namespace

// ---- the splitter

CWnd* CViewExSplitWnd::GetActivePane() {
  if (CTvxMDIChildWnd* frame = TvxDocumentFrameOf(this))
    if (CView* view = frame->GetActiveView()) return view;
  return CWnd::GetFocus();
}

// ---- the frame

C3WaySplitterFrame::C3WaySplitterFrame() {
  static const UINT keys[] = {ID_TVX_TREE_PAGE_UP, ID_TVX_TREE_PAGE_DOWN, ID_TVX_TREE_END,   ID_TVX_TREE_HOME,
                              ID_TVX_TREE_LEFT,    ID_TVX_TREE_UP,        ID_TVX_TREE_RIGHT, ID_TVX_TREE_DOWN};
  for (UINT id : keys) {
    // The handler is given the command id, so one function serves all the tree keys and RunTreeKey
    // works out which key is meant.
    OnCommand(id, [this](UINT command) { RunTreeKey(command); });
    OnUpdate(id, [](CCmdUI& ui) { ui.Enable(true); });
  }
}

// Deletes no pane itself: DestroyWindow has to run first, since DestroyPanes is what frees the
// views and the inner splitter.
C3WaySplitterFrame::~C3WaySplitterFrame() = default;

void C3WaySplitterFrame::ResetFirstFrameShown() { g_firstFrameShown = false; }

const CRuntimeClass* C3WaySplitterFrame::GetAlphaViewClass() { return RUNTIME_CLASS(CTvxEmptyView); }
// OnClose also shows this class with flags 0 to get rid of an embedded frame. An override must
// therefore name a class derived from CView, because MakeView turns down anything else.
const CRuntimeClass* C3WaySplitterFrame::GetGraphicViewClass() { return RUNTIME_CLASS(CTvxEmptyView); }

bool C3WaySplitterFrame::GetInitialSize(CREATESTRUCT& cs) {
  WINDOWPLACEMENT wp;
  if (ReadPlacement(m_nFrameKind, wp)) {
    // Only the size is taken from the saved rectangle; the position in cs is left as it came.
    cs.cx = wp.rcNormalPosition.right - wp.rcNormalPosition.left;
    cs.cy = wp.rcNormalPosition.bottom - wp.rcNormalPosition.top;
    return true;
  }
  CTvxMDIFrameWnd* main = GetMainFrame();
  const CRect r = main ? main->GetWindowRect() : CRect{0, 0, 1000, 800};
  cs.cx = std::min(870, static_cast<int>(0.8 * r.Width()));
  cs.cy = std::min(500, static_cast<int>(0.8 * r.Height()));
  return true;
}

bool C3WaySplitterFrame::PreCreateWindow(CREATESTRUCT& cs) { return GetInitialSize(cs); }

// Returns null, with nothing left allocated, for a null class, a class that is no CView or a
// window that cannot be created. A view that is returned belongs to this frame, and SwapPane or
// DestroyPanes deletes it.
CView* C3WaySplitterFrame::MakeView(const CRuntimeClass* viewClass, CWnd* parent, UINT id, const CRect& rect) {
  CObject* made = viewClass ? viewClass->CreateObject() : nullptr;
  auto* view = DynamicDowncast<CView>(made);
  if (!view) {
    delete made;
    return nullptr;
  }
  // The document is set before the window exists, so handlers that run during creation can already
  // reach it.
  view->SetDocument(GetDocument());
  if (!view->CreateView(parent, id, rect)) {
    delete view;
    return nullptr;
  }
  return view;
}

bool C3WaySplitterFrame::OnCreateClient(CHvnDocument* doc, const CRuntimeClass* viewClass) {
  SetDocument(doc);
  auto outer = std::make_unique<CViewExSplitWnd>();
  if (!outer->CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return false;
  // The raw pointer is kept for layout work only. Ownership moves to the frame's content in the
  // next step, which is why DestroyPanes does not list the outer splitter.
  m_pOuter = outer.get();
  SetContent(outer.release());
  // The tree has no member of its own: GetTreeView looks it up at row 0, column 0 of the outer
  // splitter, so it must be created with exactly that pane's id.
  CView* tree = MakeView(viewClass, m_pOuter, m_pOuter->IdFromRowCol(0, 0), CRect{0, 0, 200, 400});
  if (!tree) return false;
  m_pInner = new CViewExSplitWnd;
  // The inner splitter takes the id of the outer one's second pane, and that is what makes it the
  // right-hand column.
  if (!m_pInner->CreateStatic(m_pOuter, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER, m_pOuter->IdFromRowCol(0, 1))) {
    delete m_pInner;
    m_pInner = nullptr;
    return false;
  }
  // A frame maximised or restored later keeps the share of the form over the
  // drawing (the tree keeps its width, fitted to its labels).
  m_pInner->SetKeepProportions(true);
  const int height = std::max(20, GetWindowRect().Height() - 70);
  m_pAlphaView = MakeView(GetAlphaViewClass(), m_pInner, m_pInner->IdFromRowCol(0, 0), CRect{0, 0, 100, height});
  m_pGraphicView = MakeView(GetGraphicViewClass(), m_pInner, m_pInner->IdFromRowCol(1, 0), CRect{0, 0, 100, height});
  if (!m_pAlphaView || !m_pGraphicView) return false;
  // Arms the one-time part of ActivateFrame, which runs when the new frame is first shown.
  m_bFirstShow = true;
  RestoreSplit();
  return true;
}

void C3WaySplitterFrame::InitialUpdate() {
  // GetViews puts the tree last. Whatever its initial update does to the right-hand panes, the
  // loop then has no older view pointer left to follow.
  for (CWnd* view : GetViews())
    if (view) view->SendMessage(WM_INITIALUPDATE);
  // Done after the updates because the width is measured on the labels of the filled tree. A split
  // the user has stored is left alone.
  if (!m_bSplitStored) FitTreePane();
  OnUpdateFrameTitle();
}

void C3WaySplitterFrame::FitTreePane() {
  CTreeViewEx* tree = GetTreeView();
  if (!tree || !m_pOuter) return;
  int w0 = 0, w1 = 0, minimum = 0;
  m_pOuter->GetColumnInfo(0, w0, minimum);
  m_pOuter->GetColumnInfo(1, w1, minimum);
  // Every label of the filled tree (of closed branches too, so that opening
  // one scrolls nothing), but never more than two fifths of the frame.
  const int wanted = std::min(tree->GetTreeCtrl().GetIdealWidth(), (w0 + w1) * 2 / 5);
  // The pane is only ever widened here, never narrowed.
  if (wanted <= w0) return;
  // The right column gives up what the tree gains. With columns of 200 and 800, an ideal width of
  // 350 gives 350 and 650, while an ideal width of 600 is held to 400 and leaves 600.
  m_pOuter->SetColumnInfo(0, wanted, kMinimumPane);
  m_pOuter->SetColumnInfo(1, std::max(kMinimumPane, w0 + w1 - wanted), kMinimumPane);
  m_pOuter->RecalcLayout();
}

// The list is built anew on each call, so it holds the views shown now. It must not be kept across
// a pane swap, which deletes the view it replaces.
std::vector<CWnd*> C3WaySplitterFrame::GetViews() {
  std::vector<CWnd*> views;
  if (m_pAlphaView) views.push_back(m_pAlphaView);
  if (m_pGraphicView) views.push_back(m_pGraphicView);
  // An embedded frame's view hears the document as a pane's view does.
  if (CTvxDrawView* embedded = m_pEmbeddedFrame ? m_pEmbeddedFrame->GetDrawView() : nullptr) views.push_back(embedded);
  if (CTreeViewEx* tree = GetTreeView()) views.push_back(tree);
  return views;
}

CTreeViewEx* C3WaySplitterFrame::GetTreeView() const {
  return m_pOuter ? DynamicDowncast<CTreeViewEx>(m_pOuter->GetPane(0, 0)) : nullptr;
}

CHvnDocument* C3WaySplitterFrame::GetTreeDocument() const {
  CTreeViewEx* tree = GetTreeView();
  return tree ? tree->GetDocument() : nullptr;
}

void C3WaySplitterFrame::RestoreSplit() {
  if (!m_pOuter || !m_pInner) return;
  const CRect r = GetWindowRect();
  int w0 = 0, w1 = 0, h0 = 0, h1 = 0;
  CAppUserFile settings;
  std::string text;
  settings.ReadString(TvxSetupSection(m_nFrameKind), kSplitKey, "", text);
  int values[4] = {0, 0, 0, 0};
  // Remembered beyond this call: InitialUpdate skips FitTreePane when it is set, and ActivateFrame
  // applies the split again after maximising.
  m_bSplitStored = ParseSplit(text, values);
  if (m_bSplitStored) {
    w0 = values[0];
    // The right column gets at most what the tree leaves. A stored 200 and 900 in a frame 1000
    // wide becomes 200 and 800.
    w1 = std::min(values[1], r.Width() - w0);
    h0 = values[2];
    h1 = std::min(values[3], r.Height() - h0);
  } else {
    // Defaults are shares of the frame: 1000 by 600 gives columns of 200 and 800 and two rows of
    // 300.
    w0 = static_cast<int>(0.2 * r.Width());
    w1 = static_cast<int>(0.8 * r.Width());
    h0 = h1 = static_cast<int>(0.5 * r.Height());
  }
  // The clamp also catches negative results, which arise when the stored tree width exceeds the
  // present frame width.
  m_pOuter->SetColumnInfo(0, std::max(kMinimumPane, w0), kMinimumPane);
  m_pOuter->SetColumnInfo(1, std::max(kMinimumPane, w1), kMinimumPane);
  m_pInner->SetRowInfo(0, std::max(kMinimumPane, h0), kMinimumPane);
  m_pInner->SetRowInfo(1, std::max(kMinimumPane, h1), kMinimumPane);
  // The outer splitter is laid out first, because its right column decides the space the inner one
  // divides.
  m_pOuter->RecalcLayout();
  m_pInner->RecalcLayout();
}

void C3WaySplitterFrame::SaveSettings() {
  CAppUserFile settings;
  TvxWindowPlacement placement;
  // Needs a live window, so DestroyWindow calls this before anything is taken down.
  if (GetWindowPlacement(placement)) {
    WINDOWPLACEMENT wp;
    wp.flags = placement.flags;
    wp.showCmd = static_cast<UINT>(placement.showCmd);
    wp.ptMinPosition = {-1, -1};
    wp.ptMaxPosition = {-1, -1};
    // The normal rectangle is saved along with the show state, so a frame closed while maximised
    // still gives GetInitialSize its restored size next time.
    wp.rcNormalPosition = {placement.normal.left, placement.normal.top, placement.normal.right,
                           placement.normal.bottom};
    settings.WriteWindowPlacement(m_nFrameKind, m_nFrameKind, wp);
  }
  // Without both splitters the placement above is still written, and the stored split stays as it
  // was.
  if (!m_pOuter || !m_pInner) return;
  int w0 = 0, w1 = 0, h0 = 0, h1 = 0, minimum = 0;
  m_pOuter->GetColumnInfo(0, w0, minimum);
  m_pOuter->GetColumnInfo(1, w1, minimum);
  m_pInner->GetRowInfo(0, h0, minimum);
  m_pInner->GetRowInfo(1, h1, minimum);
  settings.WriteString(
      TvxSetupSection(m_nFrameKind), kSplitKey,
      std::to_string(w0) + "," + std::to_string(w1) + "," + std::to_string(h0) + "," + std::to_string(h1));
}

void C3WaySplitterFrame::ActivateFrame(int showCommand) {
  bool maximisedFromSettings = false;
  if (m_bFirstShow) {
    m_bFirstShow = false;
    // Only the first three-pane frame since the start takes the saved show
    // state (maximised); later ones open normal.
    WINDOWPLACEMENT wp;
    // A negative showCommand is the default and means the caller asked for no particular state; an
    // explicit one is respected.
    if (!g_firstFrameShown && showCommand < 0 && ReadPlacement(m_nFrameKind, wp) &&
        static_cast<int>(wp.showCmd) == SW_SHOWMAXIMIZED) {
      showCommand = SW_SHOWMAXIMIZED;
      maximisedFromSettings = true;
    }
    // Set even when no saved state was used, so a later frame cannot take over the role of the
    // first one.
    g_firstFrameShown = true;
  }
  CTvxMDIChildWnd::ActivateFrame(showCommand);
  // The split kept was measured in the maximised frame: it applies to that
  // size, not to the normal one it was first cut to.
  if (maximisedFromSettings && m_bSplitStored) RestoreSplit();
}

void C3WaySplitterFrame::OnClose() {
  if (m_pAlphaView) {
    // Focus and active view move to the top pane first, so neither refers to a bottom pane that is
    // about to be replaced.
    m_pAlphaView->SetFocus();
    SetActiveView(m_pAlphaView);
  }
  // An embedded graphic frame goes before the document frame.
  ShowGraphicView(GetGraphicViewClass(), 0, false);
  CTvxMDIChildWnd::OnClose();
}

void C3WaySplitterFrame::DestroyWindow() {
  // Has to come before DestroyPanes, which clears m_pInner and the sizes with it. The second test
  // keeps a call made during destruction from saving again.
  if (IsWindow() && !IsBeingDestroyed()) SaveSettings();
  // The base class must not hold on to an active view that the next step deletes.
  SetActiveView(nullptr);
  DestroyPanes();
  m_pAlphaView = m_pGraphicView = nullptr;
  m_pEmbeddedFrame = nullptr;
  // Once m_pOuter is null GetTreeView answers null, so calls made while the base class destroys
  // the window do not reach into a splitter that is going away.
  m_pOuter = m_pInner = nullptr;
  CTvxMDIChildWnd::DestroyWindow();
}

void C3WaySplitterFrame::ShowHelpInPane() {
  if (auto* form = DynamicDowncast<CTvxFormView>(m_pAlphaView)) form->ShowHelp();
}

void C3WaySplitterFrame::OnUpdateFrameTitle() {
  std::string title = GetWindowText();
  const size_t cut = title.find(" - ");
  // The label added last time is cut off before the current one is appended: "Plan - Walls"
  // becomes "Plan" and then "Plan - Roofs". Otherwise the labels would pile up.
  if (cut != std::string::npos) title.resize(cut);
  std::string label;
  if (CTreeViewEx* tree = GetTreeView(); tree && tree->GetSelectedLabel(label)) title += " - " + label;
  SetWindowText(title);
}

// ---- commands: the active view first (the tree or a right-hand view)

void C3WaySplitterFrame::FollowFocus() {
  // Walks from the focus window up to this frame. Focus outside the frame, or on none of its
  // panes, leaves the active view unchanged.
  for (CWnd* w = CWnd::GetFocus(); w && w != this; w = w->GetParent()) {
    if (w == m_pAlphaView || w == m_pGraphicView || (w == m_pEmbeddedFrame && m_pGraphicView)) {
      SetActiveView(w == m_pAlphaView ? m_pAlphaView : m_pGraphicView);
      return;
    }
    if (CTreeViewEx* tree = GetTreeView(); tree && w == tree) {
      SetActiveView(tree);
      return;
    }
  }
}

bool C3WaySplitterFrame::EmbeddedFrameTakes(UINT id, bool first) {
  if (!m_pEmbeddedFrame || !m_pEmbeddedFrame->IsWindow() || !m_pEmbeddedFrame->HasCommandHandler(id)) return false;
  // While its view is the active one the embedded graphic frame has the
  // first word; otherwise it takes what no other pane, the document or the
  // frame handles (its own bars' commands).
  const bool active = m_pGraphicView && GetActiveView() == m_pGraphicView;
  // For a given active view one of the two calls, first or last, answers true. The embedded frame
  // is thus offered a command at one place in the route only.
  return first == active;
}

void C3WaySplitterFrame::OnIdleUpdate() {
  if (auto* view = DynamicDowncast<CListOrItemView>(m_pAlphaView))
    if (CToolBar* bar = view->GetNavigationBar()) bar->UpdateButtons();
}

// The order is the embedded frame if it goes first, the active view, the base class, and then the
// embedded frame if it goes last. The first to return true ends the search.
bool C3WaySplitterFrame::OnCmdMsg(UINT id) {
  FollowFocus();
  if (EmbeddedFrameTakes(id, true) && m_pEmbeddedFrame->OnCmdMsg(id)) return true;
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(id)) return true;
  if (CTvxMDIChildWnd::OnCmdMsg(id)) return true;
  return EmbeddedFrameTakes(id, false) && m_pEmbeddedFrame->OnCmdMsg(id);
}

// Must keep the same order as OnCmdMsg, so that the state shown for a command comes from the
// receiver that would carry it out.
bool C3WaySplitterFrame::OnUpdateCmdUI(CCmdUI& ui) {
  FollowFocus();
  if (EmbeddedFrameTakes(ui.m_nID, true) && m_pEmbeddedFrame->OnUpdateCmdUI(ui)) return true;
  if (CView* view = GetActiveView(); view && view->OnUpdateCmdUI(ui)) return true;
  if (CTvxMDIChildWnd::OnUpdateCmdUI(ui)) return true;
  return EmbeddedFrameTakes(ui.m_nID, false) && m_pEmbeddedFrame->OnUpdateCmdUI(ui);
}

bool C3WaySplitterFrame::HasCommandHandler(UINT id) {
  FollowFocus();
  // Order does not matter for a yes or no, so the embedded frame is asked directly instead of
  // through EmbeddedFrameTakes.
  if (m_pEmbeddedFrame && m_pEmbeddedFrame->IsWindow() && m_pEmbeddedFrame->HasCommandHandler(id)) return true;
  if (CView* view = GetActiveView(); view && view->HasCommandHandler(id)) return true;
  return CTvxMDIChildWnd::HasCommandHandler(id);
}

void C3WaySplitterFrame::RunTreeKey(UINT id) {
  // Indexed by the distance from ID_TVX_TREE_PAGE_UP, so it must follow the order of the ids:
  // ID_TVX_TREE_UP is 26037 - 26032 = 5, which picks VK_UP. The range test below keeps the index
  // inside the table.
  static const UINT keys[] = {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
  CTreeViewEx* tree = GetTreeView();
  if (!tree || id < ID_TVX_TREE_PAGE_UP || id > ID_TVX_TREE_DOWN) return;
  const UINT key = keys[id - ID_TVX_TREE_PAGE_UP];
  // Sent straight to the tree control, down and up as a pair, so the tree moves without having the
  // focus.
  tree->GetTreeCtrl().SendMessage(WM_KEYDOWN, key, 0x1000001);
  tree->GetTreeCtrl().SendMessage(WM_KEYUP, key, 0x1000001);
}

// ---- swapping the right-hand views

void C3WaySplitterFrame::DestroyPanes() {
  // The panes are this frame's, as a swapped-out view is: the tree frees its
  // nodes (and the change views, windows and infos they hold) as its items go.
  std::vector<CWnd*> panes;
  // Panes are collected before their splitter, so the children go first. The tree is found through
  // m_pOuter, which therefore must still be set here.
  if (m_pEmbeddedFrame) panes.push_back(m_pEmbeddedFrame);
  if (m_pGraphicView) panes.push_back(m_pGraphicView);
  if (m_pAlphaView) panes.push_back(m_pAlphaView);
  if (CTreeViewEx* tree = GetTreeView()) panes.push_back(tree);
  if (m_pInner) panes.push_back(m_pInner);
  // Cleared before the first pane is destroyed: a handler that runs during the destruction then
  // finds null and not a deleted view.
  m_pEmbeddedFrame = nullptr;
  m_pAlphaView = m_pGraphicView = nullptr;
  m_pInner = nullptr;
  for (CWnd* pane : panes) {
    pane->DestroyWindow();
    delete pane;
  }
}

void C3WaySplitterFrame::SwapPane(CWnd* oldView, CWnd* newView, int paneId) {
  // Drawing is off until both views have changed places, so no half-swapped state is painted.
  m_pInner->SetRedraw(false);
  if (oldView) {
    // The old view gives up the pane's id before the new one takes it. The splitter finds its
    // panes by id, and two children must not share one during the layout below.
    oldView->SetDlgCtrlID(paneId + kTemporaryIdOffset);
    oldView->ShowWindow(SW_HIDE);
  }
  newView->SetDlgCtrlID(paneId);
  newView->ShowWindow(SW_SHOW);
  m_pInner->RecalcLayout();
  // The old view goes only after the new one holds the pane, so the layout above does not meet an
  // empty pane.
  if (oldView) {
    oldView->DestroyWindow();
    delete oldView;
  }
  m_pInner->SetRedraw(true);
  m_pInner->RecalcLayout();
}

bool C3WaySplitterFrame::ShowAlphaView(const CRuntimeClass* viewClass, bool force) {
  if (!m_pInner || !viewClass) return false;
  CView* active = GetActiveView();
  // The alphanumeric view commits what is being typed before it may go.
  if (active && active == m_pAlphaView) {
    CWnd* focus = CWnd::GetFocus();
    for (CWnd* up = focus; up; up = up->GetParent())
      if (up == m_pAlphaView && focus != m_pAlphaView) {
        // Moving the focus from a child control to the view itself makes the control lose it, and
        // that triggers the commit of its text.
        m_pAlphaView->SetFocus();
        break;
      }
  }
  // The view is kept, but the selection that led here may have a new label, so the title is still
  // refreshed.
  if (m_pAlphaView && m_pAlphaView->GetRuntimeClass() == viewClass && !force) {
    OnUpdateFrameTitle();
    return true;
  }
  const bool wasActive = active && active == m_pAlphaView;
  // The active view is moved off the pane before its view is replaced, so it cannot be left
  // pointing at a deleted one.
  if (wasActive) SetActiveView(m_pGraphicView);
  const int paneId = m_pInner->IdFromRowCol(0, 0);
  const CRect rect = m_pAlphaView ? m_pAlphaView->GetClientRect() : CRect{0, 0, 100, 100};
  // Built under a temporary id beside the old view. If this fails, the old view is still in place
  // and only the active view has to be put back.
  CView* view = MakeView(viewClass, m_pInner, static_cast<UINT>(paneId + kTemporaryIdOffset), rect);
  if (!view) {
    if (wasActive) SetActiveView(m_pAlphaView);
    return false;
  }
  view->SendMessage(WM_INITIALUPDATE);
  CView* old = m_pAlphaView;
  // The member changes before the swap, so messages handled during it already reach the new view.
  m_pAlphaView = view;
  SwapPane(old, view, paneId);
  // A new view inherits the active state of the one it replaces. Otherwise the earlier active view
  // is set again if the swap disturbed it, except when it is the view just deleted.
  if (wasActive)
    SetActiveView(view);
  else if (GetActiveView() != active && active != old)
    SetActiveView(active);
  Invalidate();
  UpdateWindow();
  return true;
}

bool C3WaySplitterFrame::ShowGraphicView(const CRuntimeClass* viewClass, DWORD flags, bool force) {
  if (!m_pInner || !viewClass) return false;
  // The options word goes to the draw view shown: its own grid and cross-hair bits stay.
  if (CTvxDrawView* drawView = GetGraphicDrawView())
    drawView->m_nOptions = (drawView->m_nOptions & 0xFFFF) | static_cast<int>(flags);
  // This one flag decides whether viewClass is created as an embedded frame or as a plain view;
  // the two tests below compare only with what is shown of the same sort.
  const bool frame = (flags & TVX_GRAPHIC_FRAME) != 0;
  if (frame && m_pEmbeddedFrame && m_pEmbeddedFrame->GetRuntimeClass() == viewClass && !force) return true;
  if (!frame && !m_pEmbeddedFrame && m_pGraphicView && m_pGraphicView->GetRuntimeClass() == viewClass && !force)
    return true;
  CView* active = GetActiveView();
  const bool wasActive = active && active == m_pGraphicView;
  if (wasActive) SetActiveView(m_pAlphaView);
  const int paneId = m_pInner->IdFromRowCol(1, 0);
  // Either an embedded frame or a plain view occupies the pane, so whichever is there is the
  // window to replace.
  CWnd* old = m_pEmbeddedFrame ? static_cast<CWnd*>(m_pEmbeddedFrame) : m_pGraphicView;
  const CRect rect = old ? old->GetClientRect() : CRect{0, 0, 100, 100};
  CWnd* made = nullptr;
  if (frame) {
    made = MakeEmbeddedFrame(viewClass, static_cast<UINT>(paneId + kTemporaryIdOffset), rect, flags);
  } else {
    CView* view = MakeView(viewClass, m_pInner, static_cast<UINT>(paneId + kTemporaryIdOffset), rect);
    if (view) {
      // Stays hidden during its initial update; SwapPane shows it. MakeEmbeddedFrame does the same
      // for a frame.
      view->ShowWindow(SW_HIDE);
      view->SendMessage(WM_INITIALUPDATE);
    }
    made = view;
  }
  if (!made) {
    if (wasActive) SetActiveView(m_pGraphicView);
    return false;
  }
  // One of the two members is set and the other cleared, and the rest of the class relies on that
  // to tell which kind of pane is shown. The casts hold because each branch above made exactly
  // that type.
  m_pEmbeddedFrame = frame ? static_cast<CDrawMDIChildWnd*>(made) : nullptr;
  m_pGraphicView = frame ? nullptr : static_cast<CView*>(made);
  SwapPane(old, made, paneId);
  if (frame) {
    made->Invalidate();
    made->UpdateWindow();
  }
  if (wasActive && m_pGraphicView)
    SetActiveView(m_pGraphicView);
  else if (GetActiveView() != active && active != old)
    SetActiveView(active);
  return true;
}

CDrawMDIChildWnd* C3WaySplitterFrame::MakeEmbeddedFrame(const CRuntimeClass* frameClass, UINT id, const CRect& rect,
                                                        DWORD flags) {
  CObject* made = frameClass->CreateObject();
  auto* frame = DynamicDowncast<CDrawMDIChildWnd>(made);
  if (!frame) {
    delete made;
    return nullptr;
  }
  if (!frame->LoadFrame(GetTreeDocument(), m_pInner, id, rect)) {
    // LoadFrame may have failed after creating the window, so the window is destroyed before the
    // object is deleted.
    frame->DestroyWindow();
    delete frame;
    return nullptr;
  }
  frame->ShowWindow(SW_HIDE);
  // The frame gets the tree's document and its flags while still hidden, so it is complete when
  // SwapPane shows it.
  frame->InitialUpdateFrame(flags);
  return frame;
}

CTvxDrawView* C3WaySplitterFrame::GetGraphicDrawView() const {
  if (m_pEmbeddedFrame) return m_pEmbeddedFrame->GetDrawView();
  return DynamicDowncast<CTvxDrawView>(m_pGraphicView);
}

// ---- data sources

bool C3WaySplitterFrame::ShowDataSource(CTvxDataSource* source, int viewKey) {
  CTreeViewEx* tree = GetTreeView();
  return tree && source && tree->SelectDataSource(source, viewKey);
}

void C3WaySplitterFrame::OnUpdateShowDataSource(CCmdUI& ui, CTvxDataSource* source, int viewKey) {
  if (!source) {
    ui.Enable(false);
    ui.SetCheck(0);
    return;
  }
  CTvxChangeView* view = source->GetChangeView(viewKey, true);
  ui.Enable(view != nullptr);
  CTreeViewEx* tree = GetTreeView();
  // Checked when the tree's current selection is this very change view, compared by pointer.
  ui.SetCheck(view && tree && tree->GetSelectedChangeView() == view ? 1 : 0);
}

LRESULT C3WaySplitterFrame::SendToPanes(UINT message, WPARAM wParam, LPARAM lParam, CWnd* sender) {
  if (m_pAlphaView && m_pAlphaView != sender) m_pAlphaView->SendMessage(message, wParam, lParam);
  if (m_pGraphicView && m_pGraphicView != sender) m_pGraphicView->SendMessage(message, wParam, lParam);
  if (CTvxDrawView* drawView = m_pEmbeddedFrame ? m_pEmbeddedFrame->GetDrawView() : nullptr;
      drawView && drawView != sender)
    drawView->SendMessage(message, wParam, lParam);
  CTreeViewEx* tree = GetTreeView();
  // Answers 0 when there is no tree or when the tree is the sender itself.
  return tree && tree != sender ? tree->SendMessage(message, wParam, lParam) : 0;
}

C3WaySplitterFrame* TvxFindDocumentFrame(const CTvxDocument* doc) {
  CTvxMDIFrameWnd* main = GetMainFrame();
  auto* frame = main ? DynamicDowncast<C3WaySplitterFrame>(main->MDIGetActive()) : nullptr;
  return frame && doc && frame->GetDocument() == doc ? frame : nullptr;
}

CTreeViewEx* TvxGetFrameTreeView(CWnd* frame) {
  auto* splitter = DynamicDowncast<C3WaySplitterFrame>(frame);
  return splitter ? splitter->GetTreeView() : nullptr;
}

void C3WaySplitterFrame::PassToAlphaView(UINT id) {
  if (CView* alpha = GetAlphaView()) alpha->OnCmdMsg(id);
}

void C3WaySplitterFrame::UpdateFromAlphaView(CCmdUI& ui) {
  CView* alpha = GetAlphaView();
  if (!alpha || !alpha->OnUpdateCmdUI(ui)) ui.Enable(false);
}

CWnd* C3WaySplitterFrame::GetBottomPane() const {
  if (CWnd* embedded = GetEmbeddedFrame(); embedded && embedded->IsWindow()) return embedded;
  return GetGraphicView();
}

void C3WaySplitterFrame::PassToBottomPane(UINT id) {
  if (CWnd* pane = GetBottomPane()) pane->OnCmdMsg(id);
}

void C3WaySplitterFrame::UpdateFromBottomPane(CCmdUI& ui) {
  CWnd* pane = GetBottomPane();
  // A pane may have a handler but no update function for the command; having the handler is then
  // enough to enable it. The top view's version above disables the command in that case.
  if (!pane || !pane->OnUpdateCmdUI(ui)) ui.Enable(pane && pane->HasCommandHandler(ui.m_nID));
}
