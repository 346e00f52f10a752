#pragma once
// Scroll bars for a window whose child controls lie on a surface larger than
// the window, as a form view's do. A bar shows only while the surface outgrows
// the window in its direction; scrolling moves the children, as Win32's
// ScrollWindow does, so their positions stay client coordinates; the mouse
// wheel over the window (not taken by a control) scrolls it; and a control
// that the keyboard gives the focus to (Tab, Backtab or a mnemonic) is
// scrolled into view. A mouse click that focuses a control scrolls nothing.
#include <memory>

#include "platform/ui/window.h"

class QWidget;

class CTvxChildScroller {
 public:
  // The window must exist; the scroller lives no longer than its window object.
  explicit CTvxChildScroller(CWnd& window);
  ~CTvxChildScroller();
  CTvxChildScroller(const CTvxChildScroller&) = delete;
  CTvxChildScroller& operator=(const CTvxChildScroller&) = delete;

  // The surface's size in pixels; 0 in a dimension: the surface follows the
  // window there and never scrolls that way. The bars show or hide at once
  // and the position stays within the new range.
  void SetScrollSizes(CSize total);
  CSize GetTotalSize() const;
  // The window less the bars shown.
  CSize GetClientSize() const;
  // The point of the surface at the window's top left.
  CPoint GetScrollPosition() const;
  // Scrolls so that this point of the surface is at the top left (kept within range).
  void ScrollToPosition(CPoint position);
  // Scrolls just enough that the child window shows whole; one larger than
  // the client area shows its top left corner.
  void ScrollIntoView(const CWnd& child);
  bool IsBarShown(int bar) const;

  // The scroller of a window's widget, or null.
  static CTvxChildScroller* FromWidget(const QWidget* widget);

  struct Impl;

 private:
  std::unique_ptr<Impl> m;
};
