#pragma once
// Inside platform/ui only: the persistent image of a window that is drawn on
// outside WM_PAINT (CClientDC). Its paint events either show the image again
// (when only such drawing asked for them) or run WM_PAINT into the image.
#include <QImage>
#include <QRegion>

class QWidget;

struct TvxWindowSurface {
  QImage image;
  // Parts asked for by drawing outside WM_PAINT: shown from the image only.
  QRegion blitOnly;
  // Parts invalidated by the program: WM_PAINT repaints them.
  QRegion invalid;
  // Set while WM_PAINT paints into the image.
  bool painting = false;
  // Matches the image to the widget's size and pixel ratio (content kept
  // where it fits); answers whether it changed.
  bool Fit(const QWidget& target);
};

// The surface of a widget (a window's widget or a scroll area's viewport),
// or null when it has none; TvxSurfaceOf makes one from what the widget
// shows now.
TvxWindowSurface* TvxFindSurface(const QWidget* target);
TvxWindowSurface& TvxSurfaceOf(QWidget* target);
// The widget that a window paints on (its widget, or a scroll area's viewport).
QWidget* TvxPaintTarget(QWidget* widget);
