#pragma once
// The headless half of a draw view: the float world and its mapping to the
// client pixels with zoom and scrolling, snapping, the stack of figures, the
// painting suspension and the walks over the figures' selections. The draw
// view on screen (framework/shell) derives from it and does the window work
// in the virtual operations; tests use it without a window.
//
// World y grows upwards; device y grows downwards. Scroll positions are kept
// in device pixels, scroll sizes in logical units of the map mode (MM_TEXT:
// pixels; MM_LOWMETRIC: tenths of a millimetre).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/geometry.h"
#include "platform/core/gdi_types.h"

class CObject;
class CWnd;
class CTvxDocument;
class CTvxDrawing;
class CTvxDrawObject;
class CTvxFigure;
class CTvxRecord;

inline constexpr int TVX_MM_TEXT = 1;
inline constexpr int TVX_MM_LOWMETRIC = 2;

// Options of a kind of view.
inline constexpr int TVX_VIEW_HORZ_GRID = 0x1;  // horizontal grid lines, y snapping
inline constexpr int TVX_VIEW_VERT_GRID = 0x2;  // vertical grid lines, x snapping
inline constexpr int TVX_VIEW_HORZ_CROSS = 0x10;
inline constexpr int TVX_VIEW_VERT_CROSS = 0x20;

class CTvxFigureHost {
 public:
  // The largest scroll size that the view's 32-bit positions can hold.
  static constexpr double kMaxScrollSize = 2147483647.0;

  CTvxFigureHost();
  virtual ~CTvxFigureHost();
  CTvxFigureHost(const CTvxFigureHost&) = delete;
  CTvxFigureHost& operator=(const CTvxFigureHost&) = delete;

  // ---- world, zoom, scrolling
  // A height of 0 means as wide as high.
  void SetWorldSize(float width, float height, float baseScale, int mapMode);
  // Each dimension only grows.
  void GrowWorldSize(float width, float height);
  // Clamped to [minimum, maximum]; keeps the visible world rectangle in view,
  // the point at the window's centre staying there (as far as the scroll
  // range allows).
  void SetZoom(float zoom);
  // Scrolls so that a world point is at the window's centre.
  void KeepAtCentre(const CTvxPoint& world);
  // The zoom steps of the zoom commands: x 1.5 or / 1.5, passing 1 exactly.
  float ZoomInValue() const;
  float ZoomOutValue() const;
  bool CanZoomIn() const;
  bool CanZoomOut() const;
  void UpdateVisibleRect();
  // The client size in pixels (the window tells it at every resize).
  void SetClientSize(int width, int height);
  // Device pixels per millimetre of the screen (for the metric map modes).
  void SetPixelsPerMm(double x, double y);
  // Scrolls to a position in pixels, kept inside the scroll range.
  void ScrollToDevice(int x, int y);
  // Scrolls so that the logical point is at the top-left (y is negative
  // downwards in the metric map modes).
  void ScrollToLogical(double x, double y);
  void ScrollBy(int dx, int dy) { ScrollToDevice(m_scrollX + dx, m_scrollY + dy); }
  // The client size in logical units of the map mode.
  void GetClientSizeInLogical(double& width, double& height) const;
  double LogicalToPixelsX(double v) const;
  double LogicalToPixelsY(double v) const;

  // ---- mapping between client pixels and the world
  CTvxPoint DeviceToWorld(const POINT& p) const;
  POINT WorldToDevice(const CTvxPoint& p) const;
  float SnapValue(float v) const;
  void SnapPoint(CTvxPoint& p) const;

  // ---- figures (owned)
  void AddFigure(CTvxFigure* figure);
  void RemoveAllFigures();
  void RebuildFigures();
  // The figure whose band of the world holds the point; the last one drawn
  // wins where bands meet, as it is the one on top.
  CTvxFigure* FigureAtPoint(const POINT& p) const;
  void ActivateFigureAt(const POINT& p);
  CTvxDrawObject* HitTest(const POINT& p) const;
  bool IsSelected(const CTvxDrawObject* object) const;
  CTvxDrawObject* SelectNextObject();
  CTvxDrawObject* SelectPreviousObject();
  const std::vector<CTvxFigure*>& GetFigures() const { return m_figures; }
  CTvxFigure* GetFirstFigure() const { return m_pFirstFigure; }
  CTvxFigure* GetActiveFigure() const { return m_pActiveFigure; }
  void SetActiveFigure(CTvxFigure* figure) { m_pActiveFigure = figure; }

  // ---- painting suspension
  void BeginUpdate() { ++m_nSuspend; }
  // Lowers the count (not below 0); at 0 the view repaints at once.
  void EndUpdate();
  int GetSuspendCount() const { return m_nSuspend; }

  // ---- window work (nothing headless)
  virtual void InvalidateDeviceRect(const RECT& rect, bool erase);
  virtual void InvalidateAll(bool erase);
  // Paints what is invalid now.
  virtual void RepaintNow();
  // A left-button release at the point, to end the pending mouse gesture.
  virtual void SendLButtonUp(const POINT& p);
  // Tells the panes around the view that a record was selected here.
  virtual void NotifyRecordSelected(CTvxRecord* record, CTvxDrawObject* object);
  // Draws (or, drawn twice, erases) a focus rectangle on the client area.
  virtual void DrawFocusRect(const RECT& rect);
  // Grid lines at the pixel positions, and the tracker of a selected object.
  virtual void DrawGridLines(CTvxDrawing* drawing, const std::vector<int>& xs, const std::vector<int>& ys);
  virtual void DrawTracker(CTvxDrawing* drawing, const CTvxDrawObject& object, bool active);
  virtual CTvxDocument* GetFigureDocument() const { return nullptr; }
  // The view as a document knows it (to skip it when telling the others).
  virtual CObject* GetViewObject() { return nullptr; }
  // The window a figure's spread info reports to when it has none.
  virtual CWnd* GetSpreadWindow() { return nullptr; }
  virtual bool IsActiveView() const { return m_bActive; }
  // Called after the scroll position or the visible rectangle changed.
  virtual void OnVisibleRectChanged() {}
  // The document's views hear the message; this one only when includeSelf.
  void NotifyDocument(UINT message, std::uintptr_t wParam, std::intptr_t lParam, bool includeSelf);

  // ---- values
  int m_nOptions = 0;
  int m_nMapMode = TVX_MM_LOWMETRIC;
  float m_fBaseScale = 1.0f;
  float m_fZoom = 1.0f;
  float m_fMinZoom = 0.25f;
  float m_fMaxZoom = 4.0f;
  float m_fGridSpacing = 100.0f;
  bool m_bSnap = true;
  bool m_bGrid = false;
  bool m_bCrossHair = false;
  bool m_bActive = false;
  POINT m_lastMouse;
  float m_fWorldWidth = 1000.0f;
  float m_fWorldHeight = 0.0f;
  CTvxPoint m_worldOrigin;
  // Visible world rectangle: first = (left, top), second = (right, bottom).
  CTvxRect m_visible;
  float m_fRulerMajor = 100.0f;
  float m_fRulerMinor = 50.0f;
  // printf format of the ruler labels (the program's own, never the user's).
  std::string m_rulerFormat = "%.0f";

  int GetClientWidth() const { return m_nClientWidth; }
  int GetClientHeight() const { return m_nClientHeight; }
  int GetScrollX() const { return m_scrollX; }
  int GetScrollY() const { return m_scrollY; }
  // Scroll sizes in logical units.
  int GetTotalWidth() const { return m_nTotalWidth; }
  int GetTotalHeight() const { return m_nTotalHeight; }
  // The scroll range in pixels.
  int GetTotalPixelWidth() const;
  int GetTotalPixelHeight() const;

 private:
  // The figure after (or before) the given one, wrapping round.
  int IndexOfFigure(const CTvxFigure* figure) const;
  CTvxDrawObject* SelectAcross(bool forward);
  void StackFigures();
  void ClampScroll();

  std::vector<CTvxFigure*> m_figures;
  CTvxFigure* m_pFirstFigure = nullptr;
  CTvxFigure* m_pActiveFigure = nullptr;
  int m_nSuspend = 0;
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  int m_scrollX = 0;
  int m_scrollY = 0;
  int m_nTotalWidth = 0;
  int m_nTotalHeight = 0;
  double m_pixelsPerMmX = 96.0 / 25.4;
  double m_pixelsPerMmY = 96.0 / 25.4;
};
