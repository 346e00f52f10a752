/*
 * Shows a stack of figures in a scrolling child window and turns mouse, wheel, key and menu input
 * into tool calls, zooming and scrolling. A left press is queued and handled from a posted
 * message, which captures the mouse and opens an undo action; the release closes that action,
 * while a cancel rolls it back. Painting goes through an off-screen bitmap and is skipped while
 * updates are suspended. The gesture, the process-wide capture pointer and the cross-hair position
 * are shared by many handlers, so the order in which they are cleared matters.
 */
#include "framework/shell/draw_view.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>

#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/app_options.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/draw_tool.h"
#include "framework/shell/output_view.h"
#include "framework/shell/ruler.h"
#include "framework/shell/view.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"
#include "platform/ui/dc.h"
#include "platform/ui/frame.h"
#include "platform/ui/modal.h"

TVX_IMPLEMENT_DYNAMIC(CTvxMouseData, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxDrawViewData, CObject)
TVX_IMPLEMENT_DYNCREATE(CTvxDrawView, CWnd)

namespace {

// Shared by all views in the process and not owning. A view clears it only when it points to
// itself, so it never wipes another view's claim.
CTvxDrawView* g_captureView = nullptr;

constexpr UINT kMenuDeleteText = IDS_TVX_ACTION_DELETE_MARKED;

// What the figure drawing needs to map a figure's units to the client.
CTvxFigureView ViewStateOf(const CTvxFigure& f, const CTvxFigureHost& host) {
  CTvxFigureView s;
  s.placementX = f.m_placementOrigin.x;
  s.placementY = f.m_placementOrigin.y;
  s.placementWidth = f.m_placementSize.width;
  s.placementHeight = f.m_placementSize.height;
  s.originX = f.m_offset.x;
  s.originY = f.m_offset.y;
  s.worldWidth = f.m_extent.width;
  s.worldHeight = f.m_extent.height;
  // The scroll position comes from the host and is the same for every figure; the other values
  // belong to the figure itself.
  s.scrollX = host.m_visible.first.x;
  s.scrollY = host.m_visible.first.y;
  s.unitsPerPixelX = f.m_fScaleX;
  s.unitsPerPixelY = f.m_fScaleY;
  return s;
}

}  // namespace

// Commands are registered here and not in OnCreate, so their handlers exist before there is a
// window.
CTvxDrawView::CTvxDrawView() { RegisterCommands(); }

// The gesture is cancelled first, while the figures and the tool still exist. The capture pointer
// is cleared here as well, because a view can be deleted without OnDestroy having run, and the
// static pointer would then dangle.
CTvxDrawView::~CTvxDrawView() {
  CancelGesture();
  if (g_captureView == this) g_captureView = nullptr;
  RemoveAllFigures();
  DeleteTool();
}

// The document is stored before Create, so code running during window creation already sees it. On
// failure false is returned and the document stays set.
bool CTvxDrawView::CreateView(CWnd* parent, const CRect& rect, UINT id, CTvxDocument* document) {
  m_pDocument = document;
  if (!Create("TvxDrawView", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, rect, parent, id)) return false;
  {
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    // LOGPIXELS is dots per inch and an inch is 25.4 mm, so 96 dpi gives about 3.78 pixels per mm.
    SetPixelsPerMm(screen.GetDeviceCaps(LOGPIXELSX) / 25.4, screen.GetDeviceCaps(LOGPIXELSY) / 25.4);
  }
  const CRect client = GetClientRect();
  SetClientSize(client.Width(), client.Height());
  SetWorldSize(m_fWorldWidth, 0, 1.0f, TVX_MM_LOWMETRIC);
  SetZoom(m_fZoom);
  return true;
}

int CTvxDrawView::OnCreate() {
  OnMessage(TVX_MSG_DRAW_DEFERRED, [this](WPARAM, LPARAM) {
    OnDeferredPress();
    return 0;
  });
  OnMessage(WM_HSCROLL, [this](WPARAM w, LPARAM) {
    OnScroll(SB_HORZ, static_cast<UINT>(w & 0xFFFF));
    return 0;
  });
  OnMessage(WM_VSCROLL, [this](WPARAM w, LPARAM) {
    OnScroll(SB_VERT, static_cast<UINT>(w & 0xFFFF));
    return 0;
  });
  OnMessage(WM_MOUSEWHEEL, [this](WPARAM w, LPARAM) {
    // The high word goes through short to keep its sign: 0xFF88 becomes -120, a notch towards the
    // user.
    OnWheel(static_cast<UINT>(w & 0xFFFF), static_cast<short>((w >> 16) & 0xFFFF));
    return 0;
  });
  OnMessage(WM_CANCELMODE, [this](WPARAM, LPARAM) {
    CancelGesture();
    ReleaseCaptureView();
    return 0;
  });
  OnMessage(WM_SETCURSOR, [this](WPARAM w, LPARAM l) {
    // WM_SETCURSOR carries no coordinates, so the tool is asked about the last point a mouse
    // handler stored. Returning 1 ends the processing; otherwise the base handler picks the
    // cursor.
    if (m_pTool && m_pTool->SetCursor(m_lastMouse)) return LRESULT{1};
    return CallBaseHandler(w, l);
  });
  // Over the scroll bars or border the client gets no more WM_MOUSEMOVE, so the cross-hair and
  // ruler markers would stay behind at their last place.
  OnMessage(WM_NCMOUSEMOVE, [this](WPARAM w, LPARAM l) {
    HideTrackingMarks();
    return CallBaseHandler(w, l);
  });
  for (UINT m : {TVX_MSG_COLOURS_CHANGED, TVX_MSG_COLOURS_REPAINT})
    OnMessage(m, [this](WPARAM, LPARAM) {
      InvalidateAll(true);
      RepaintNow();
      return 0;
    });
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [this](WPARAM w, LPARAM) {
    for (CTvxFigure* f : GetFigures()) f->OnCalcStateChanged(static_cast<int>(w));
    return 0;
  });
  OnMessage(TVX_MSG_ROWS_WRITTEN, [this](WPARAM, LPARAM) {
    RebuildFigures();
    InvalidateAll(true);
    return 0;
  });
  OnMessage(TVX_MSG_BEGIN_UPDATE, [this](WPARAM, LPARAM) {
    BeginUpdate();
    return 0;
  });
  OnMessage(TVX_MSG_END_UPDATE, [this](WPARAM, LPARAM) {
    EndUpdate();
    return 0;
  });
  OnMessage(TVX_MSG_BEGIN_BULK, [this](WPARAM, LPARAM l) {
    // Painting is suspended only for lParam 0 or when bit 4 is set: 4 and 12 suspend, 8 does not.
    // The end handler below must keep the same test, or the suspend count would no longer balance
    // and OnPaint would keep returning early.
    if (l == 0 || (l & 4)) BeginUpdate();
    return 0;
  });
  OnMessage(TVX_MSG_END_BULK, [this](WPARAM, LPARAM l) {
    if (l == 0 || (l & 4)) EndUpdate();
    return 0;
  });
  return CWnd::OnCreate();
}

void CTvxDrawView::OnDestroy() {
  // Settings are read while the window still stands, since the state of the bars and rulers is
  // asked from the frames around it.
  SaveViewSettings();
  // A gesture never outlives its window.
  CancelGesture();
  ReleaseCaptureView();
  ReleaseMouse();
  CWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Tools and capture

void CTvxDrawView::SetTool(CTvxDrawTool* tool, bool owned) {
  // Setting the current tool again changes only its ownership. Without this test DeleteTool would
  // destroy an owned tool just before it was stored again.
  if (tool == m_pTool) {
    m_bToolOwned = owned;
    return;
  }
  DeleteTool();
  m_pTool = tool;
  m_bToolOwned = owned;
  // The tool points back to its view. A null tool is allowed, and the input handlers test for it.
  if (tool) tool->m_pView = this;
}

// Only an owned tool is deleted; one set with owned false stays with its owner and is just
// forgotten.
void CTvxDrawView::DeleteTool() {
  if (m_bToolOwned) delete m_pTool;
  m_pTool = nullptr;
  m_bToolOwned = false;
}

CTvxDrawView* CTvxDrawView::GetCaptureView() { return g_captureView; }

void CTvxDrawView::SetCaptureView() {
  // The pointer is set before SetCapture. If another view held the mouse, its OnCaptureChanged
  // runs during that call, finds that the pointer is no longer its own and leaves it alone.
  g_captureView = this;
  SetCapture();
}

void CTvxDrawView::ReleaseCaptureView() {
  // The mouse itself stays captured until the gesture has ended.
  if (g_captureView == this) g_captureView = nullptr;
}

void CTvxDrawView::ReleaseMouse() {
  // Releasing leads to OnCaptureChanged, which cancels an open gesture. A gesture that is to be
  // kept must therefore be closed before this is called.
  if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
}

void CTvxDrawView::CancelGesture() {
  if (!m_pGesture) return;
  NotifyDocument(TVX_MSG_END_BULK, 1, 8, false);
  // The scope is moved to a local first, so IsGestureActive is already false during the rollback
  // and a nested CancelGesture returns at once.
  std::unique_ptr<CTvxUndoActionScope> gesture = std::move(m_pGesture);
  gesture->Cancel();
}

// ---------------------------------------------------------------------------
// Window work of the figures

void CTvxDrawView::InvalidateDeviceRect(const RECT& r, bool) {
  // Figures may ask for a repaint before the window exists or after it has gone, hence the test
  // here and in the methods below. The erase flag is not needed, because OnPaint fills the whole
  // background itself.
  if (!IsWindow()) return;
  CRect rect{r.left, r.top, r.right, r.bottom};
  InvalidateRect(&rect);
}

void CTvxDrawView::InvalidateAll(bool) {
  if (IsWindow()) Invalidate();
}

void CTvxDrawView::RepaintNow() {
  if (IsWindow()) UpdateWindow();
}

void CTvxDrawView::SendLButtonUp(const POINT& p) {
  if (IsWindow()) SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

void CTvxDrawView::DrawFocusRect(const RECT& r) {
  if (!IsWindow()) return;
  CClientDC dc(this);
  CPen pen(PS_DOT, 1, 0);
  // R2_NOT inverts the pixels and ignores the pen colour, so a second call with the same rectangle
  // removes the frame. The null brush leaves the inside untouched.
  dc.SetROP2(R2_NOT);
  CPen* oldPen = dc.SelectObject(&pen);
  CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(r.left, r.top, r.right, r.bottom);
  dc.SelectObject(oldPen);
  if (oldBrush) dc.SelectObject(oldBrush);
}

void CTvxDrawView::DrawGridLines(CTvxDrawing* drawing, const std::vector<int>& xs, const std::vector<int>& ys) {
  CDC* dc = drawing ? drawing->GetDC() : nullptr;
  if (!dc) return;
  CPen pen(PS_DOT, 1, TvxPrimaryColour());
  CPen* old = dc->SelectObject(&pen);
  // The positions are client pixels, and each line runs across the whole client area.
  for (int x : xs) {
    dc->MoveTo(x, 0);
    dc->LineTo(x, GetClientHeight());
  }
  for (int y : ys) {
    dc->MoveTo(0, y);
    dc->LineTo(GetClientWidth(), y);
  }
  dc->SelectObject(old);
}

void CTvxDrawView::DrawTracker(CTvxDrawing* drawing, const CTvxDrawObject& object, bool active) {
  CDC* dc = drawing ? drawing->GetDC() : nullptr;
  if (!dc) return;
  const COLORREF colour = active ? RGB(0, 0, 128) : RGB(192, 192, 192);
  const int s = TvxHandleSize();
  CPen dotted(PS_DOT, 1, colour);
  CPen* oldPen = dc->SelectObject(&dotted);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  // A band of dotted rectangles, handle size - 2 wide, from 2 pixels outside.
  const RECT& r = object.m_rect;
  // With a handle size of 6 this draws four rectangles, 2, 3, 4 and 5 pixels outside the object.
  // The maximum keeps at least one for sizes of 3 or less.
  for (int i = 0; i < std::max(s - 2, 1); ++i)
    dc->Rectangle(r.left - 2 - i, r.top - 2 - i, r.right + 2 + i, r.bottom + 2 + i);
  CPen solid(PS_SOLID, 1, colour);
  dc->SelectObject(&solid);
  CBrush filled(colour), white(RGB(255, 255, 255));
  for (int h = 0; h < 8; ++h) {
    const RECT hr = object.GetHandleRect(h);
    // A filled handle is one the active object really has. The others, and all eight of an
    // inactive object, are drawn white.
    dc->SelectObject(active && object.HasHandle(h) ? &filled : &white);
    dc->Rectangle(hr.left, hr.top, hr.right, hr.bottom);
  }
  // The old pen and brush go back before the local ones are destroyed, since a GDI object must not
  // be deleted while it is selected in a DC.
  dc->SelectObject(oldPen);
  if (oldBrush) dc->SelectObject(oldBrush);
}

void CTvxDrawView::OnVisibleRectChanged() {
  if (IsWindow()) UpdateScrollBars();
  for (CTvxRuler* r : {m_pHorzRuler, m_pVertRuler})
    if (r && r->IsWindow()) r->Invalidate();
}

void CTvxDrawView::SetRulers(CTvxRuler* horizontal, CTvxRuler* vertical) {
  m_pHorzRuler = horizontal;
  m_pVertRuler = vertical;
}

void CTvxDrawView::OnUpdate(CView*, std::intptr_t hint, CObject* hintObject) {
  // Passed-on hints are tested first and sent synchronously as messages, so their handlers have
  // finished when this returns.
  if (TvxIsPassedOnHint(hint)) {
    SendMessage(static_cast<UINT>(hint), 1, reinterpret_cast<LPARAM>(hintObject));
    return;
  }
  switch (hint) {
    case 0: InvalidateAll(true); break;
    case 1:
      // A hint object of another class gives null in the downcast and is ignored.
      if (auto* object = DynamicDowncast<CTvxDrawObject>(hintObject)) object->Invalidate();
      break;
    case 2:
      if (GetSuspendCount() == 0) {
        InvalidateAll(true);
        RepaintNow();
      }
      break;
    default: break;
  }
}

CTvxRecord* CTvxDrawView::GetDocumentRoot() const { return m_pDocument ? m_pDocument->GetRootRecord() : nullptr; }

void CTvxDrawView::HideTrackingMarks() {
  // The point -1, -1 stands for no cross-hair: the old lines are inverted away, no new ones are
  // drawn, and the stored position becomes -1.
  if (m_bCrossHair) DrawCrossHair({-1, -1}, true);
  for (CTvxRuler* r : {m_pHorzRuler, m_pVertRuler})
    if (r) r->HideMarker();
}

// ---------------------------------------------------------------------------
// Size, scrolling and painting

void CTvxDrawView::OnSize(UINT, int cx, int cy) { SetClientSize(cx, cy); }

void CTvxDrawView::UpdateScrollBars() {
  // Windows stops the thumb at maximum - page + 1. With 1000 pixels in total and 400 visible the
  // range is 0 to 999 and the last position 600, where the content's end meets the window's edge.
  SetScrollRange(SB_HORZ, 0, std::max(0, GetTotalPixelWidth() - 1));
  SetScrollPage(SB_HORZ, GetClientWidth());
  SetScrollPos(SB_HORZ, GetScrollX());
  SetScrollRange(SB_VERT, 0, std::max(0, GetTotalPixelHeight() - 1));
  SetScrollPage(SB_VERT, GetClientHeight());
  SetScrollPos(SB_VERT, GetScrollY());
}

int CTvxDrawView::GetScrollLine(int bar) const {
  // A tenth of the window, as a scroll view's line is a tenth of its page.
  const int page = bar == SB_HORZ ? GetClientWidth() : GetClientHeight();
  // A page of 300 pixels gives a line of 30; a page of 100 would give 10 and is raised to 16.
  return std::max(kMinScrollLine, page / 10);
}

void CTvxDrawView::OnWheel(UINT keys, int delta) {
  // Notches of 120; Ctrl zooms (in when turned away from the user), Shift
  // scrolls sideways, otherwise three lines a notch up or down.
  const int notches = delta / kWheelDelta;
  if (notches == 0) return;
  if (keys & MK_CONTROL) {
    for (int i = 0; i < std::abs(notches); ++i) {
      // The limit is tested again for each notch, because every SetZoom may reach it.
      if (notches > 0 ? !CanZoomIn() : !CanZoomOut()) break;
      SetZoom(notches > 0 ? ZoomInValue() : ZoomOutValue());
    }
    return;
  }
  const int bar = (keys & MK_SHIFT) ? SB_HORZ : SB_VERT;
  // Turning away from the user moves towards the start, hence the minus sign. In a window 400
  // pixels high a line is 40, so one notch gives -1 * 3 * 40 = -120 pixels.
  const int step = -notches * kWheelLines * GetScrollLine(bar);
  if (bar == SB_HORZ)
    ScrollToDevice(GetScrollX() + step, GetScrollY());
  else
    ScrollToDevice(GetScrollX(), GetScrollY() + step);
  Invalidate();
}

// The new position is worked out from the scroll code and handed to ScrollToDevice with the other
// axis unchanged. It is not limited here: a line up at position 0 passes on a negative value. The
// horizontal codes share their values with the vertical ones, so SB_LINEUP also means a line left.
// Codes not listed, such as SB_ENDSCROLL, return without a repaint.
void CTvxDrawView::OnScroll(int bar, UINT code) {
  const int line = GetScrollLine(bar);
  const int page = bar == SB_HORZ ? GetClientWidth() : GetClientHeight();
  int pos = bar == SB_HORZ ? GetScrollX() : GetScrollY();
  switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = bar == SB_HORZ ? GetTotalPixelWidth() : GetTotalPixelHeight(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = GetScrollPos(bar); break;
    default: return;
  }
  if (bar == SB_HORZ)
    ScrollToDevice(pos, GetScrollY());
  else
    ScrollToDevice(GetScrollX(), pos);
  Invalidate();
}

void CTvxDrawView::OnPaint() {
  // The paint DC is made before the early return, since BeginPaint is what validates the update
  // region; without it Windows would keep sending WM_PAINT while updates are suspended.
  CPaintDC dc(this);
  if (GetSuspendCount() > 0 || GetClientWidth() <= 0 || GetClientHeight() <= 0) return;
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, GetClientWidth(), GetClientHeight())) return;
  CBitmap* oldBitmap = mem.SelectObject(&bitmap);
  mem.FillSolidRect({0, 0, GetClientWidth(), GetClientHeight()}, TvxWindowColour());
  CFigureDCDrawing drawing;
  drawing.AttachDC(&mem, false);
  // Figures are drawn in list order, so later ones cover earlier ones. Each figure's trackers
  // follow its own drawing and lie on top of it.
  for (CTvxFigure* f : GetFigures()) {
    CTvxFigureView state = ViewStateOf(*f, *this);
    drawing.SetFigure(&state);
    f->BeginDraw(&drawing);
    // The assignment reuses the variable whose address SetFigure was given, so the drawing's
    // pointer stays valid and no second SetFigure is needed.
    state = ViewStateOf(*f, *this);  // the scales are taken at the drawing start
    f->Draw(&drawing);
    for (CTvxDrawObject* o : f->GetSelection()) DrawTracker(&drawing, *o, o == f->GetActive());
    // The state ends with this pass of the loop, so the drawing must let go of its address first.
    drawing.SetFigure(nullptr);
  }
  // The cross-hair is drawn on the finished picture, so that drawing it again erases it.
  dc.BitBlt(0, 0, GetClientWidth(), GetClientHeight(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(oldBitmap);
  if (m_bCrossHair && m_crossHair.x >= 0) {
    const POINT at = m_crossHair;
    // The copied picture has already wiped the old lines. Without this reset DrawCrossHair would
    // invert them once as old and once as new, and nothing would show.
    m_crossHair = {-1, -1};
    DrawCrossHair(at, true);
  }
}

// Moves the cross-hair by inverting the old line and then the new one, separately for each axis.
// Going from x 50 to x 60 at the same y inverts the vertical lines at 50 and 60 and leaves the
// horizontal one alone. The member m_crossHair must always match what is on the screen, or an
// inversion would draw a line instead of erasing one. An axis whose option is off is skipped and
// its coordinate kept.
void CTvxDrawView::DrawCrossHair(const POINT& p, bool force) {
  if (!IsWindow()) return;
  CClientDC dc(this);
  CPen pen(PS_SOLID, 1, 0);
  CPen* old = dc.SelectObject(&pen);
  dc.SetROP2(R2_NOT);
  if ((m_nOptions & TVX_VIEW_VERT_CROSS) && (force || p.x != m_crossHair.x)) {
    if (m_crossHair.x != -1) {
      dc.MoveTo(m_crossHair.x, 0);
      dc.LineTo(m_crossHair.x, GetClientHeight());
    }
    if (p.x != -1) {
      dc.MoveTo(p.x, 0);
      dc.LineTo(p.x, GetClientHeight());
    }
    m_crossHair.x = p.x;
  }
  if ((m_nOptions & TVX_VIEW_HORZ_CROSS) && (force || p.y != m_crossHair.y)) {
    if (m_crossHair.y != -1) {
      dc.MoveTo(0, m_crossHair.y);
      dc.LineTo(GetClientWidth(), m_crossHair.y);
    }
    if (p.y != -1) {
      dc.MoveTo(0, p.y);
      dc.LineTo(GetClientWidth(), p.y);
    }
    m_crossHair.y = p.y;
  }
  dc.SelectObject(old);
}

// ---------------------------------------------------------------------------
// Mouse and keys

void CTvxDrawView::OnLButtonDown(UINT flags, CPoint point) {
  // The press is handled once the message queue reaches it.
  m_presses.emplace_back(flags, point.x, point.y);
  // The message carries no data; flags and point wait in the queue. OnLButtonUp may empty the
  // queue before the message arrives, and OnDeferredPress then finds nothing and returns.
  PostMessage(TVX_MSG_DRAW_DEFERRED, 0, 0);
}

void CTvxDrawView::OnDeferredPress() {
  if (m_presses.empty()) return;
  const CTvxMouseData press = m_presses.front();
  // The press is copied and removed before it is handled, so a nested call cannot handle it twice.
  m_presses.pop_front();
  const POINT p{press.m_x, press.m_y};
  m_lastMouse = p;
  CancelGesture();  // a press never nests in another gesture
  ActivateFigureAt(p);
  // The capture is taken before the undo action is opened. If another view loses the mouse here,
  // its own gesture is cancelled first and the two do not overlap.
  SetCaptureView();
  m_pGesture = std::make_unique<CTvxUndoActionScope>(m_pDocument ? m_pDocument->GetUndoList() : nullptr,
                                                     IDS_TVX_ACTION_GRAPHIC_EDIT);
  // Must be matched by one TVX_MSG_END_BULK with the same arguments, sent either by OnLButtonUp or
  // by CancelGesture.
  NotifyDocument(TVX_MSG_BEGIN_BULK, 1, 8, false);
  // Only the figure under the press may keep a selection. The active figure has been chosen above,
  // so the others are cleared here.
  if (GetFigures().size() > 1)
    for (CTvxFigure* f : GetFigures())
      if (f != GetActiveFigure() && !f->GetSelection().empty()) f->Deselect(nullptr);
  if (CDrawMDIChildWnd* frame = DynamicDowncast<CDrawMDIChildWnd>(GetParent()))
    frame->OnViewLButtonDown(press.m_nFlags, p.x, p.y);
  if (m_pTool) m_pTool->OnLButtonDown(press.m_nFlags, p);
}

void CTvxDrawView::OnMouseMove(UINT flags, CPoint point) {
  const POINT p{point.x, point.y};
  m_lastMouse = p;
  // During a gesture the active figure stays fixed, so a drag that passes over another figure does
  // not switch to it.
  if (!IsGestureActive()) ActivateFigureAt(p);
  if (m_bCrossHair) DrawCrossHair(p, false);
  if (CDrawMDIChildWnd* frame = DynamicDowncast<CDrawMDIChildWnd>(GetParent()))
    frame->UpdateRulers(flags, p.x, p.y);
  else
    for (CTvxRuler* r : {m_pHorzRuler, m_pVertRuler})
      if (r) r->ShowPosition(flags, p.x, p.y);
  if (m_pTool) m_pTool->OnMouseMove(flags, p);
}

void CTvxDrawView::OnLButtonUp(UINT flags, CPoint point) {
  const POINT p{point.x, point.y};
  // A quick click may bring its release before the deferred press: the
  // press is handled first, or its capture and gesture would outlive it.
  while (!m_presses.empty()) OnDeferredPress();
  // The tool finishes while the undo action is still open, so changes it makes on release belong
  // to the same action as the drag.
  if (m_pTool) m_pTool->OnLButtonUp(flags, p);
  // There is no gesture for the release that follows a double-click or an Esc; only the capture is
  // then given up.
  if (m_pGesture) {
    NotifyDocument(TVX_MSG_END_BULK, 1, 8, false);
    m_pGesture.reset();  // ends the action
  }
  ReleaseCaptureView();
  // Comes after the gesture is closed: OnCaptureChanged would otherwise cancel it and roll the
  // finished edit back.
  ReleaseMouse();
}

void CTvxDrawView::OnLButtonDblClk(UINT flags, CPoint point) {
  CancelGesture();
  if (m_pTool) m_pTool->OnLButtonDblClk(flags, {point.x, point.y});
}

void CTvxDrawView::OnCaptureChanged(CWnd* newCapture) {
  // Covers the mouse being taken by another window or released. When this view captures again
  // while holding the mouse, the gesture goes on.
  if (newCapture != this) {
    CancelGesture();
    if (g_captureView == this) g_captureView = nullptr;
  }
  CWnd::OnCaptureChanged(newCapture);
}

void CTvxDrawView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_ESCAPE && m_pGesture) {
    // The tool drops its own state before the undo action is rolled back. Without a gesture, Esc
    // goes to the tool like any other key.
    if (m_pTool) m_pTool->OnCancel();
    CancelGesture();
    ReleaseCaptureView();
    ReleaseMouse();
    Invalidate();
    return;
  }
  if (m_pTool)
    m_pTool->OnKeyDown(key, repeat, flags);
  else
    CWnd::OnKeyDown(key, repeat, flags);
}

void CTvxDrawView::OnRButtonDown(UINT, CPoint point) {
  m_lastMouse = {point.x, point.y};
  // The figure under the pointer becomes active before the menu opens, since the insert and
  // properties commands work on the active figure.
  ActivateFigureAt(m_lastMouse);
  if (CDrawMDIChildWnd* frame = DynamicDowncast<CDrawMDIChildWnd>(GetParent()))
    frame->OnViewRButtonDown(0, point.x, point.y);
  ShowContextMenu(m_lastMouse);
}

void CTvxDrawView::ShowContextMenu(const POINT& p) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, ID_TVX_DELETE_MARKED, TvxLoadString(kMenuDeleteText));
  menu.AppendMenu(MF_STRING, ID_TVX_INSERT_OBJECT, "Sett inn");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_TVX_GRAPHIC_OPTIONS, "Alternativer...");
  menu.AppendMenu(MF_STRING, ID_TVX_GRAPHIC_COLOURS, "Farger...");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_TVX_PROPERTIES, "Egenskaper...");
  // At the cursor: the client point on the screen.
  const CPoint at = ClientToScreen({p.x, p.y});
  // The view is the menu's owner, so a choice comes back as a command to the handlers set in
  // RegisterCommands.
  menu.TrackPopupMenu(TPM_LEFTALIGN, at.x, at.y, this);
}

// ---------------------------------------------------------------------------
// Commands

void CTvxDrawView::RegisterCommands() {
  OnCommand(ID_TVX_ZOOM_IN, [this](UINT) { SetZoom(ZoomInValue()); });
  OnUpdate(ID_TVX_ZOOM_IN, [this](CCmdUI& ui) { ui.Enable(CanZoomIn()); });
  OnCommand(ID_TVX_ZOOM_OUT, [this](UINT) { SetZoom(ZoomOutValue()); });
  OnUpdate(ID_TVX_ZOOM_OUT, [this](CCmdUI& ui) { ui.Enable(CanZoomOut()); });
  OnCommand(ID_TVX_GRID, [this](UINT) {
    m_bGrid = !m_bGrid;
    Invalidate();
  });
  OnUpdate(ID_TVX_GRID, [this](CCmdUI& ui) {
    // The item is enabled when the view offers a grid in at least one direction. The flag itself
    // is kept even when the item is disabled.
    ui.Enable((m_nOptions & (TVX_VIEW_HORZ_GRID | TVX_VIEW_VERT_GRID)) != 0);
    ui.SetCheck(m_bGrid ? 1 : 0);
  });
  OnCommand(ID_TVX_SNAP, [this](UINT) { m_bSnap = !m_bSnap; });
  OnUpdate(ID_TVX_SNAP, [this](CCmdUI& ui) {
    ui.Enable((m_nOptions & (TVX_VIEW_HORZ_GRID | TVX_VIEW_VERT_GRID)) != 0);
    ui.SetCheck(m_bSnap ? 1 : 0);
  });
  OnCommand(ID_TVX_CROSS_HAIR, [this](UINT) {
    // Switching off erases the lines at once. Switching on draws nothing yet; the next mouse move
    // does.
    if (m_bCrossHair) DrawCrossHair({-1, -1}, true);
    m_bCrossHair = !m_bCrossHair;
  });
  OnUpdate(ID_TVX_CROSS_HAIR, [this](CCmdUI& ui) {
    ui.Enable((m_nOptions & (TVX_VIEW_HORZ_CROSS | TVX_VIEW_VERT_CROSS)) != 0);
    ui.SetCheck(m_bCrossHair ? 1 : 0);
  });
  OnCommand(ID_TVX_GRAPHIC_OPTIONS, [this](UINT) { OnOptions(); });
  OnMessage(WM_INITIALUPDATE, [this](WPARAM, LPARAM) -> LRESULT {
    // The call is virtual, so a derived view's own OnInitialUpdate runs.
    OnInitialUpdate();
    return 0;
  });
  OnMessage(WM_HELPHITTEST, [this](WPARAM, LPARAM) -> LRESULT { return m_nHelpId; });
  OnCommand(ID_TVX_GRAPHIC_COLOURS, [](UINT) { TvxEditColours(); });
  OnCommand(ID_TVX_SELECT_TOOL, [](UINT) {});
  OnUpdate(ID_TVX_SELECT_TOOL, [](CCmdUI& ui) { ui.SetCheck(1); });
  OnCommand(ID_TVX_INSERT_OBJECT, [this](UINT) {
    if (CTvxFigure* f = GetActiveFigure()) f->InsertObject();
  });
  OnUpdate(ID_TVX_INSERT_OBJECT, [this](CCmdUI& ui) {
    CTvxFigure* f = GetActiveFigure();
    ui.Enable(f && !f->GetSelection().empty() && f->CanInsertObject());
  });
  OnCommand(ID_TVX_PROPERTIES, [this](UINT) {
    if (CTvxFigure* f = GetActiveFigure()) f->ShowProperties();
  });
  OnUpdate(ID_TVX_PROPERTIES, [this](CCmdUI& ui) {
    CTvxFigure* f = GetActiveFigure();
    ui.Enable(f && f->CanShowProperties());
  });
  // Stops after the first figure that has an active object, so one command deletes from one figure
  // only.
  auto deleteMarked = [this](UINT) {
    for (CTvxFigure* f : GetFigures())
      if (f->GetActive()) {
        f->DeleteSelected();
        return;
      }
  };
  auto canDelete = [this](CCmdUI& ui) {
    CTvxFigure* f = GetActiveFigure();
    ui.Enable(f && f->CanDelete(-1));
  };
  OnCommand(ID_TVX_DELETE_MARKED, deleteMarked);
  OnUpdate(ID_TVX_DELETE_MARKED, canDelete);
  // Cut shares the handlers of the delete command, while copy and paste are always disabled in
  // this view.
  OnCommand(ID_EDIT_CUT, deleteMarked);
  OnUpdate(ID_EDIT_CUT, canDelete);
  OnUpdate(ID_EDIT_COPY, [](CCmdUI& ui) { ui.Enable(false); });
  OnUpdate(ID_EDIT_PASTE, [](CCmdUI& ui) { ui.Enable(false); });
}
