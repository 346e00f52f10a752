#pragma once
// The page device the print-file player lays its pages out on: what it asks
// of a printer, a PDF writer, the preview or a measuring stand-in. The player
// measures and writes text, draws rules and frames, and opens figure surfaces
// through it, so that its layout runs the same with or without a window
// system; the platform's device context supplies the real one.
#include <memory>
#include <string>

#include "framework/graphics/client_mapping.h"
#include "framework/graphics/drawing.h"
#include "framework/graphics/gdi_helpers.h"

// The device figures of the page: sizes in mm (HORZSIZE, VERTSIZE), the
// printable area in device units (HORZRES, VERTRES), device units per inch,
// and the unprintable border (offset of the printable area on the sheet and
// the sheet's size, both in device units; 0 where the device cannot tell).
struct CTvxDeviceCaps {
  int horzSize = 0;
  int vertSize = 0;
  int horzRes = 0;
  int vertRes = 0;
  int logPixelsX = 0;
  int logPixelsY = 0;
  int offsetX = 0;
  int offsetY = 0;
  int physWidth = 0;
  int physHeight = 0;
};

// Metrics of a font on the device, as GDI's TEXTMETRIC gives them.
struct CTvxFontMetrics {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
};

// A figure placed on the page: a drawing surface with a client mapping whose
// area the player sets (origin, size, margins, world window).
class CTvxFigureSurface {
 public:
  virtual ~CTvxFigureSurface() = default;
  virtual CTvxDrawing& GetDrawing() = 0;
  virtual CTvxClientMapping& GetMapping() = 0;
  // A copy that measures with the same mapping and attributes; it shares the
  // device and owns nothing of the original.
  virtual std::unique_ptr<CTvxFigureSurface> Clone() = 0;
};

class CTvxPrintDevice {
 public:
  virtual ~CTvxPrintDevice() = default;

  virtual CTvxDeviceCaps GetCaps() = 0;

  // Fonts are handles of the device (0 = none could be made), kept until the
  // device goes; a positive lfHeight is the cell height, a negative one the
  // character height.
  virtual int CreateFont(const LOGFONT& font) = 0;
  virtual CTvxFontMetrics GetFontMetrics(int font) = 0;
  // Advance width of a UTF-8 text in the font, kerning off.
  virtual int GetTextWidth(int font, const std::string& utf8) = 0;
  // A text with its baseline at y, starting at x.
  virtual void TextOut(int x, int baselineY, int font, COLORREF colour, const std::string& utf8) = 0;
  // A solid line; width in device units, 0 the thinnest the device draws.
  virtual void Line(int x1, int y1, int x2, int y2, int width, COLORREF colour) = 0;
  // A new figure surface drawing on this device.
  virtual std::unique_ptr<CTvxFigureSurface> CreateFigureSurface() = 0;

  // While pages are skipped the player may take a while: the device shows
  // that it is busy (a wait cursor on screen).
  virtual void BeginWait() {}
  virtual void EndWait() {}
};

// The print job's state shared by the print loop and the player: the page to
// play, the page range and whether printing goes on.
struct CPrintInfo {
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  bool m_bContinuePrinting = true;
  bool m_bPreview = false;
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = 0xFFFF;
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }
  void SetMinPage(UINT page) { m_nMinPage = page; }
  void SetMaxPage(UINT page) { m_nMaxPage = page; }
};
