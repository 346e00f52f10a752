/*
 * Keeps the link between a float world, a scrolled and zoomed client area and a stack of figures
 * lying in that world. Changes of size, zoom or scroll position end in UpdateVisibleRect, which
 * derives m_visible; DeviceToWorld and WorldToDevice read only that rectangle and the client size,
 * so it must be current before either is used. Figures added here are owned, set the world's size
 * and are stacked from the top down. Hit tests and selection walks go through the same list.
 * Window work is left to virtual operations that do nothing here.
 */
#include "framework/graphics/figure_host.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/figure.h"
#include "framework/records/document.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/checked_int.h"

CTvxFigureHost::CTvxFigureHost() = default;

// The derived part is already gone when this runs, so virtual calls made while the figures are
// deleted reach this class's versions, not the overrides.
CTvxFigureHost::~CTvxFigureHost() { RemoveAllFigures(); }

// ---------------------------------------------------------------------------
// World, zoom and scrolling

void CTvxFigureHost::SetWorldSize(float width, float height, float baseScale, int mapMode) {
  if (height == 0) height = width;
  m_fWorldWidth = width;
  m_fWorldHeight = height;
  m_fBaseScale = baseScale > 0 ? baseScale : 1.0f;
  m_nMapMode = mapMode;
  // Logical units per world unit: with zoom 1.5 and base scale 1, a world 1000 wide gets a scroll
  // width of 1500.
  double f = m_fZoom / m_fBaseScale;
  // A size that would pass the 32-bit scroll range is held at its edge.
  if (f * width > kMaxScrollSize) f = kMaxScrollSize / width;
  if (f * height > kMaxScrollSize) f = std::min(f, kMaxScrollSize / height);
  m_nTotalWidth = static_cast<int>(std::min(std::floor(width * f + 0.5), kMaxScrollSize));
  m_nTotalHeight = static_cast<int>(std::min(std::floor(height * f + 0.5), kMaxScrollSize));
  // The order matters: the clamp needs the new totals, and the visible rectangle needs the clamped
  // scroll position.
  ClampScroll();
  UpdateVisibleRect();
}

void CTvxFigureHost::GrowWorldSize(float width, float height) {
  // A stored height of 0 stands for the width, so the comparison uses the effective height.
  const float h = m_fWorldHeight == 0 ? m_fWorldWidth : m_fWorldHeight;
  if (width <= m_fWorldWidth && height <= h) return;
  SetWorldSize(std::max(width, m_fWorldWidth), std::max(height, h), m_fBaseScale, m_nMapMode);
}

void CTvxFigureHost::SetZoom(float zoom) {
  zoom = std::clamp(zoom, m_fMinZoom, m_fMaxZoom);
  // Copied before SetWorldSize, which overwrites m_visible through UpdateVisibleRect; the figures
  // and the centring below both need the rectangle from before the zoom.
  const CTvxRect old = m_visible;
  m_fZoom = zoom;
  SetWorldSize(m_fWorldWidth, m_fWorldHeight, m_fBaseScale, m_nMapMode);
  for (CTvxFigure* figure : m_figures) figure->EnsureVisible(old);
  // Each figure keeps the old rectangle in sight in its own way, and the last
  // one's choice could leave the view on another figure: the point that was
  // at the window's centre is at its centre again.
  KeepAtCentre({(old.first.x + old.second.x) / 2, (old.first.y + old.second.y) / 2});
  InvalidateAll(true);
}

void CTvxFigureHost::KeepAtCentre(const CTvxPoint& world) {
  if (m_nClientWidth <= 0 || m_nClientHeight <= 0) return;
  const POINT at = WorldToDevice(world);
  // WorldToDevice answers relative to the current scroll position, so that is added back before
  // half the client size is taken off. With scroll 100, client width 800 and the point at pixel
  // 600, the new scroll is 100 + 600 - 400 = 300. The sum is 64-bit because the device position
  // may lie near the edge of the int range.
  const long long x = static_cast<long long>(m_scrollX) + at.x - m_nClientWidth / 2;
  const long long y = static_cast<long long>(m_scrollY) + at.y - m_nClientHeight / 2;
  ScrollToDevice(TvxClampPosition(x), TvxClampPosition(y));
}

float CTvxFigureHost::ZoomInValue() const {
  // From 0.8 the step would give 1.2 and is held at 1; from 1 it gives 1.5. The result may pass
  // the maximum, as SetZoom does the clamping.
  const float z = m_fZoom * 1.5f;
  return (m_fZoom < 1.0f && z > 1.0f) ? 1.0f : z;
}

float CTvxFigureHost::ZoomOutValue() const {
  const float z = m_fZoom / 1.5f;
  return (m_fZoom > 1.0f && z < 1.0f) ? 1.0f : z;
}

bool CTvxFigureHost::CanZoomIn() const {
  // Tests a full step of 1.5 against the scroll limit, but only the present zoom against the
  // maximum. At zoom 3 with maximum 4 the answer can still be true, and SetZoom then stops at 4.
  const double f = 1.5 * m_fZoom / m_fBaseScale;
  const float h = m_fWorldHeight == 0 ? m_fWorldWidth : m_fWorldHeight;
  return f * m_fWorldWidth <= kMaxScrollSize && f * h <= kMaxScrollSize && m_fZoom < m_fMaxZoom;
}

bool CTvxFigureHost::CanZoomOut() const { return m_fZoom > m_fMinZoom; }

double CTvxFigureHost::LogicalToPixelsX(double v) const {
  // Metric logical units are tenths of a millimetre, hence the 10: at 96 / 25.4 pixels per
  // millimetre, 254 units make 96 pixels.
  return m_nMapMode == TVX_MM_TEXT ? v : v * m_pixelsPerMmX / 10.0;
}

double CTvxFigureHost::LogicalToPixelsY(double v) const {
  return m_nMapMode == TVX_MM_TEXT ? v : v * m_pixelsPerMmY / 10.0;
}

void CTvxFigureHost::GetClientSizeInLogical(double& width, double& height) const {
  width = m_nMapMode == TVX_MM_TEXT ? m_nClientWidth : m_nClientWidth * 10.0 / m_pixelsPerMmX;
  height = m_nMapMode == TVX_MM_TEXT ? m_nClientHeight : m_nClientHeight * 10.0 / m_pixelsPerMmY;
}

int CTvxFigureHost::GetTotalPixelWidth() const {
  return static_cast<int>(std::lround(LogicalToPixelsX(m_nTotalWidth)));
}
int CTvxFigureHost::GetTotalPixelHeight() const {
  return static_cast<int>(std::lround(LogicalToPixelsY(m_nTotalHeight)));
}

void CTvxFigureHost::UpdateVisibleRect() {
  // The client rectangle at the scroll position, in logical units (y negative
  // downwards in the metric modes), then in world units.
  double left = m_scrollX, right = m_scrollX + m_nClientWidth;
  double top = m_scrollY, bottom = m_scrollY + m_nClientHeight;
  if (m_nMapMode != TVX_MM_TEXT) {
    left = left * 10.0 / m_pixelsPerMmX;
    right = right * 10.0 / m_pixelsPerMmX;
    top = -top * 10.0 / m_pixelsPerMmY;
    bottom = -bottom * 10.0 / m_pixelsPerMmY;
  }
  // World units per logical unit, the inverse of the factor that SetWorldSize applies to the
  // scroll sizes.
  const double c = m_fBaseScale / m_fZoom;
  m_visible.first.x = static_cast<float>(c * left - m_worldOrigin.x);
  m_visible.second.x = static_cast<float>(c * right - m_worldOrigin.x);
  m_visible.first.y = static_cast<float>(c * top - m_worldOrigin.y);
  m_visible.second.y = static_cast<float>(c * bottom - m_worldOrigin.y);
  if (m_nMapMode != TVX_MM_TEXT) {
    // Metric logical y is 0 at the top and negative below, so adding the world height puts the top
    // of the world at the top of the scroll range. With height 1000, scale 1, no scrolling, origin
    // 0 and a client 96 pixels high at the default resolution, the visible y runs from 1000 down
    // to 746.
    const float h = m_fWorldHeight == 0 ? m_fWorldWidth : m_fWorldHeight;
    m_visible.first.y += h;
    m_visible.second.y += h;
  }
  OnVisibleRectChanged();
}

void CTvxFigureHost::SetClientSize(int width, int height) {
  m_nClientWidth = std::max(width, 0);
  m_nClientHeight = std::max(height, 0);
  ClampScroll();
  UpdateVisibleRect();
}

void CTvxFigureHost::SetPixelsPerMm(double x, double y) {
  // Values of 0 or less leave that axis as it was, since both numbers are used as divisors.
  if (x > 0) m_pixelsPerMmX = x;
  if (y > 0) m_pixelsPerMmY = y;
  UpdateVisibleRect();
}

void CTvxFigureHost::ClampScroll() {
  // The inner max keeps the upper bound at 0 when the content is smaller than the client;
  // std::clamp requires bounds in order, and the scroll position then becomes 0.
  m_scrollX = std::clamp(m_scrollX, 0, std::max(0, GetTotalPixelWidth() - m_nClientWidth));
  m_scrollY = std::clamp(m_scrollY, 0, std::max(0, GetTotalPixelHeight() - m_nClientHeight));
}

void CTvxFigureHost::ScrollToDevice(int x, int y) {
  m_scrollX = x;
  m_scrollY = y;
  ClampScroll();
  UpdateVisibleRect();
}

void CTvxFigureHost::ScrollToLogical(double x, double y) {
  // The y sign is turned in the metric modes because logical y falls downwards while scroll
  // positions grow downwards.
  ScrollToDevice(static_cast<int>(std::lround(LogicalToPixelsX(x))),
                 static_cast<int>(std::lround(LogicalToPixelsY(m_nMapMode == TVX_MM_TEXT ? y : -y))));
}

// ---------------------------------------------------------------------------
// Mapping

CTvxPoint CTvxFigureHost::DeviceToWorld(const POINT& p) const {
  // At least 1, so that a client area still without a size does not divide by zero.
  const float w = static_cast<float>(std::max(m_nClientWidth, 1));
  const float h = static_cast<float>(std::max(m_nClientHeight, 1));
  return {m_visible.first.x + std::fabs(m_visible.second.x - m_visible.first.x) * p.x / w,
          m_visible.first.y - std::fabs(m_visible.second.y - m_visible.first.y) * p.y / h};
}

POINT CTvxFigureHost::WorldToDevice(const CTvxPoint& p) const {
  // The visible span counts as at least one world unit, which keeps the division defined when the
  // client size is 0.
  const double w = std::max(std::fabs(m_visible.second.x - m_visible.first.x), 1.0f);
  const double h = std::max(std::fabs(m_visible.second.y - m_visible.first.y), 1.0f);
  POINT out;
  // Held where a rectangle's edge + 1 or the width between two still fits: a
  // figure may hold an area of 1e30 mm.
  out.x = TvxCheckedInt((p.x - m_visible.first.x) / w * m_nClientWidth, TvxIntRounding::Round);
  out.y = TvxCheckedInt((m_visible.first.y - p.y) / h * m_nClientHeight, TvxIntRounding::Round);
  return out;
}

float CTvxFigureHost::SnapValue(float v) const {
  if (m_fGridSpacing <= 0) return v;
  const float low = std::floor(v / m_fGridSpacing) * m_fGridSpacing;
  const float high = std::ceil(v / m_fGridSpacing) * m_fGridSpacing;
  // With spacing 100, 140 goes to 100 and 150 to 200: a tie takes the higher line, also below
  // zero, where -150 goes to -100. A value on a line has low equal to high and stays.
  return (v - low) < (high - v) ? low : high;
}

void CTvxFigureHost::SnapPoint(CTvxPoint& p) const {
  if (!m_bSnap) return;
  if (m_nOptions & TVX_VIEW_VERT_GRID) p.x = SnapValue(p.x);
  if (m_nOptions & TVX_VIEW_HORZ_GRID) p.y = SnapValue(p.y);
}

// ---------------------------------------------------------------------------
// Figures

void CTvxFigureHost::AddFigure(CTvxFigure* figure) {
  if (!figure) return;
  m_figures.push_back(figure);
  figure->SetView(this);
  if (!m_pFirstFigure) m_pFirstFigure = figure;
  if (!m_pActiveFigure) m_pActiveFigure = figure;
  float width = 0;
  for (CTvxFigure* f : m_figures) width = std::max(width, f->m_placementSize.width);
  // The figure is already in the list, so a size of 1 means it is the first: its height replaces
  // the world's former height, while later figures add theirs. The width is that of the widest
  // figure.
  float height = m_figures.size() == 1 ? 0.0f : (m_fWorldHeight == 0 ? m_fWorldWidth : m_fWorldHeight);
  height += figure->m_placementSize.height;
  m_fWorldWidth = width;
  m_fWorldHeight = height;
  StackFigures();
  SetWorldSize(m_fWorldWidth, m_fWorldHeight, m_fBaseScale, m_nMapMode);
}

void CTvxFigureHost::StackFigures() {
  // Appended figures go below: the first one takes the top of the world
  // (world y grows upwards).
  float top = 0;
  // The total comes first, then each height is taken off it in list order. Heights 300 and 200
  // give origins 200 and 0, so the last figure always rests at y 0. Only y is set; x stays as the
  // figure has it.
  for (CTvxFigure* f : m_figures) top += f->m_placementSize.height;
  for (CTvxFigure* f : m_figures) {
    top -= f->m_placementSize.height;
    f->m_placementOrigin.y = top;
  }
}

void CTvxFigureHost::RemoveAllFigures() {
  std::vector<CTvxFigure*> figures;
  // The list is emptied and both pointers are cleared before the first delete, so the host never
  // refers to a figure that is being destroyed.
  figures.swap(m_figures);
  m_pFirstFigure = m_pActiveFigure = nullptr;
  for (CTvxFigure* f : figures) delete f;
}

void CTvxFigureHost::RebuildFigures() {
  for (CTvxFigure* f : m_figures) f->RebuildObjects();
}

CTvxFigure* CTvxFigureHost::FigureAtPoint(const POINT& p) const {
  if (m_figures.empty()) return nullptr;
  // With one figure no band is tested, and the answer is whatever the active pointer holds.
  if (m_figures.size() == 1) return m_pActiveFigure;
  // The bands counted from the bottom (the last figure): where two meet the
  // lower one, drawn after the upper, answers.
  const float y = DeviceToWorld(p).y;
  float reach = 0;
  for (auto it = m_figures.rbegin(); it != m_figures.rend(); ++it) {
    reach += (*it)->m_placementSize.height;
    // With heights 300 above 200, y 200 gives the lower figure and y 201 the upper. A point below
    // the world gives the last figure, and one above it falls through to the first.
    if (y <= reach) return *it;
  }
  return m_figures.front();
}

void CTvxFigureHost::ActivateFigureAt(const POINT& p) {
  if (CTvxFigure* f = FigureAtPoint(p)) m_pActiveFigure = f;
}

CTvxDrawObject* CTvxFigureHost::HitTest(const POINT& p) const {
  // Figures are asked in list order, the uppermost first, and the first hit ends the search.
  for (CTvxFigure* f : m_figures)
    if (CTvxDrawObject* o = f->HitTest(p)) return o;
  return nullptr;
}

bool CTvxFigureHost::IsSelected(const CTvxDrawObject* object) const {
  for (CTvxFigure* f : m_figures)
    if (f->IsSelected(object)) return true;
  return false;
}

int CTvxFigureHost::IndexOfFigure(const CTvxFigure* figure) const {
  for (size_t i = 0; i < m_figures.size(); ++i)
    if (m_figures[i] == figure) return static_cast<int>(i);
  return -1;
}

CTvxDrawObject* CTvxFigureHost::SelectAcross(bool forward) {
  if (m_figures.empty()) return nullptr;
  CTvxFigure* active = m_pActiveFigure ? m_pActiveFigure : m_figures.front();
  // An active figure that is not in the list gives -1, and the walk then starts at the first
  // figure.
  const int start = std::max(IndexOfFigure(active), 0);
  const int n = static_cast<int>(m_figures.size());
  // The active figure from its active object, the others whole, then the
  // active figure again from its beginning (or end) up to where it started.
  for (int step = 0; step <= n; ++step) {
    // Adding n before the second remainder keeps the backward index from going negative. With
    // three figures and start 0, the backward visits are 0, 2, 1, 0.
    const int i = forward ? (start + step) % n : ((start - step) % n + n) % n;
    CTvxFigure* f = m_figures[static_cast<size_t>(i)];
    CTvxDrawObject* from = step == 0 ? f->GetActive() : nullptr;
    CTvxDrawObject* stop = step == n ? active->GetActive() : nullptr;
    CTvxDrawObject* found = forward ? f->NextObject(from, stop, false) : f->PreviousObject(from, stop, false);
    if (!found) continue;
    // The active figure changes only when the object lies in another one; if no step finds
    // anything, it stays as it was.
    if (f != active) {
      active->Deselect(nullptr);
      m_pActiveFigure = f;
    }
    return found;
  }
  return nullptr;
}

CTvxDrawObject* CTvxFigureHost::SelectNextObject() { return SelectAcross(true); }
CTvxDrawObject* CTvxFigureHost::SelectPreviousObject() { return SelectAcross(false); }

// ---------------------------------------------------------------------------
// Painting and window work

void CTvxFigureHost::EndUpdate() {
  // Calls nest: after two BeginUpdate calls the first EndUpdate only lowers the count, and the
  // second repaints. A surplus call at 0 leaves the count alone but still repaints.
  if (m_nSuspend > 0) --m_nSuspend;
  if (m_nSuspend == 0) {
    InvalidateAll(false);
    RepaintNow();
  }
}

// Empty bodies rather than pure virtuals let SetZoom and EndUpdate run on a host that has no
// window.
void CTvxFigureHost::InvalidateDeviceRect(const RECT&, bool) {}
void CTvxFigureHost::InvalidateAll(bool) {}
void CTvxFigureHost::RepaintNow() {}
void CTvxFigureHost::SendLButtonUp(const POINT&) {}
void CTvxFigureHost::NotifyRecordSelected(CTvxRecord*, CTvxDrawObject*) {}
void CTvxFigureHost::DrawFocusRect(const RECT&) {}
void CTvxFigureHost::DrawGridLines(CTvxDrawing*, const std::vector<int>&, const std::vector<int>&) {}
void CTvxFigureHost::DrawTracker(CTvxDrawing*, const CTvxDrawObject&, bool) {}

void CTvxFigureHost::NotifyDocument(UINT message, std::uintptr_t wParam, std::intptr_t lParam, bool includeSelf) {
  // Without a document, which is what the base GetFigureDocument reports, nothing is sent. The
  // last argument names the view to skip, and null skips none.
  if (CTvxDocument* doc = GetFigureDocument())
    doc->SendToViews(message, wParam, lParam, includeSelf ? nullptr : GetViewObject());
}
