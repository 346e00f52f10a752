#pragma once
// The device context: GDI drawing over QPainter, for the drawing surfaces,
// the print-file player and the views built on it.
//
// Devices. One CDC class draws on every device; what it is attached to
// decides where the pixels go:
//   - CPaintDC: a window, only inside its WM_PAINT handler (OnPaint);
//   - CClientDC: a window outside WM_PAINT (rubber bands, XOR cross-hairs,
//     ruler markers): Qt cannot draw on a widget outside its paint event, so
//     the window gets a persistent image of its client area; the drawing goes
//     into it and the changed rectangle is shown at once (update(rect)); from
//     then on the window's own WM_PAINT also paints into that image, so both
//     kinds of drawing meet on one surface as on a Win32 screen. Showing the
//     image again does not send WM_PAINT; InvalidateRect does;
//   - a memory DC (CreateCompatibleDC) with a CBitmap selected: an image of
//     the size asked in the compatible DC's pixels, at its device pixel
//     ratio; BitBlt copies it to another DC;
//   - a printer or PDF job (CreatePrinterDC, CreatePdfDC, StartDoc, StartPage,
//     EndPage, EndDoc): its metrics come from the page layout's paint
//     rectangle in device pixels; PHYSICALOFFSET and PHYSICALWIDTH/HEIGHT
//     give the printable area's place on the sheet (the GETPRINTINGOFFSET and
//     GETPHYSPAGESIZE escapes answer the same);
//   - a measuring DC (CreateMeasuringDC): fonts and text extents of a device
//     of the given resolution and page size, drawing nothing. Text laid out
//     for the printer must be measured on the printer's resolution (8 points
//     are 11 pixels on the screen but 133 at 1200 dpi, and text measured on
//     the screen comes out about 3 % wider).
//
// Metrics (GetDeviceCaps). The screen has 96 LOGPIXELSX/Y on every machine;
// HORZRES/VERTRES are the screen's pixels and HORZSIZE/VERTSIZE are derived
// from them at 96 per inch (the screen's reported physical size is
// nonsense offscreen and under Xvfb). Memory DCs copy their compatible DC's
// metrics. Printers: HORZRES/VERTRES the printable rectangle in device
// pixels, HORZSIZE/VERTSIZE that rectangle in millimetres, LOGPIXELS the
// printer's resolution.
//
// Mapping. Logical coordinates go to device pixels as GDI maps them: map
// mode (MM_TEXT, the metric and English modes with y upwards, MM_ISOTROPIC
// and MM_ANISOTROPIC with the window and viewport extents), window and
// viewport origins. The layer does the arithmetic itself, in integers:
//   device = MulDiv(logical - window origin, viewport extent, window extent)
//            + viewport origin
// (MulDiv rounds halves away from zero), and hands Qt device pixels only:
// the painter's transform stays the identity (a y-flipping transform would
// mirror the text).
//
// Drawing as GDI draws:
//   - rectangles (Rectangle, Ellipse, RoundRect, FillRect, FrameRect,
//     InvertRect) cover their left and top edges but not the right and
//     bottom ones;
//   - pens of width 0 are cosmetic (one pixel on every device); other widths
//     are logical units mapped through the x extents; PS_DASH and PS_DOT are
//     drawn only by pens of at most one pixel, wider ones are solid; their
//     dashes and gaps keep the screen's length on a printer (counted in
//     96ths of an inch, not in printer pixels); PS_NULL draws nothing;
//   - fonts (LOGFONT): lfHeight is in logical units and goes through the y
//     mapping; a negative height is the em height (character height without
//     internal leading), a positive one the cell height (ascent + descent),
//     0 a default cell of 16 pixels; lfWeight 0 is normal; kerning is off;
//     lfEscapement (tenths of degrees, counter-clockwise) rotates the text
//     about its reference point, the only time the painter rotates. Faces
//     are looked up through the layer's substitutions (Arial -> Liberation
//     Sans, fonts.h);
//   - text (TextOut, ExtTextOut, DrawText) by the text alignment (TA_LEFT,
//     TA_RIGHT, TA_CENTER with TA_TOP, TA_BOTTOM, TA_BASELINE; TA_UPDATECP
//     draws at and advances the current position), in the text colour, with
//     the background colour behind it in OPAQUE mode;
//   - raster operations R2_COPYPEN, R2_NOT, R2_XORPEN and R2_NOTXORPEN for
//     pens and brushes (XOR cross-hairs drawn twice vanish).
//
// GDI objects (CPen, CBrush, CFont, CBitmap) have 32-bit handles;
// CGdiObject::FromHandle finds the object of a handle (the drawing surfaces
// keep handle stacks). SelectObject answers the object selected before; a
// fresh DC holds the stock black pen, white brush and default font, which
// are never deleted. SaveDC and RestoreDC keep and bring back the whole state.
//
// Texts are UTF-8.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/gdi_types.h"
#include "platform/ui/window.h"

class QImage;
class QPainter;
class QPaintDevice;

using HGDIOBJ = std::uint32_t;

// Map modes.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

// GetDeviceCaps indexes.
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;
inline constexpr int PHYSICALOFFSETY = 113;

// Printer escapes (Escape's output is a POINT).
inline constexpr int GETPHYSPAGESIZE = 12;
inline constexpr int GETPRINTINGOFFSET = 13;

// Text alignment.
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

// Background modes, fill modes, arc directions, raster operations.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_COPYPEN = 13;
inline constexpr DWORD SRCCOPY = 0x00CC0020;

// Pen styles beyond those of gdi_types.h.
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_INSIDEFRAME = 6;

// Brush styles and hatches.
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  LONG lbHatch = 0;
};

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Font weights, char sets, precisions, pitch and family.
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_SWISS = 0x20;

// ExtTextOut options.
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats.
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
};

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

class CDC;

class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Frees the object (its handle no longer finds it); false when there was none.
  bool DeleteObject();
  // The object of a handle, or null.
  static CGdiObject* FromHandle(HGDIOBJ handle);
  // A stock object (never deleted).
  static CGdiObject* GetStockObject(int index);

 protected:
  void Register();
  HGDIOBJ m_hObject = 0;
  bool m_bStock = false;
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  bool CreatePen(int style, int width, COLORREF colour);
  bool CreatePenIndirect(const LOGPEN* pen);
  const LOGPEN& GetLogPen() const { return m_log; }

 private:
  friend class CGdiObject;
  LOGPEN m_log;
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  bool CreateSolidBrush(COLORREF colour);
  bool CreateHatchBrush(int hatch, COLORREF colour);
  bool CreateBrushIndirect(const LOGBRUSH* brush);
  const LOGBRUSH& GetLogBrush() const { return m_log; }

 private:
  friend class CGdiObject;
  LOGBRUSH m_log;
};

class CFont : public CGdiObject {
 public:
  bool CreateFontIndirect(const LOGFONT* font);
  // A font of the size in tenths of a point on the DC's resolution (the
  // screen's without one), as the logical height -MulDiv(size, LOGPIXELSY, 720).
  bool CreatePointFont(int tenthsOfPoint, const std::string& face, CDC* dc = nullptr);
  const LOGFONT& GetLogFont() const { return m_log; }

 private:
  friend class CGdiObject;
  LOGFONT m_log;
};

// A bitmap of pixels: made compatible with a DC, drawn on through a memory DC.
class CBitmap : public CGdiObject {
 public:
  CBitmap();
  ~CBitmap() override;
  // Width and height in the DC's pixels, with as many image pixels per
  // pixel as the DC's pixel ratio (sharp on HiDPI screens).
  bool CreateCompatibleBitmap(CDC* dc, int width, int height);
  CSize GetSize() const;
  QImage* GetImage() const { return m_pImage.get(); }

 private:
  friend class CDC;
  std::unique_ptr<QImage> m_pImage;
  // The memory DC it is selected in (which stops drawing when it goes).
  CDC* m_pSelectedIn = nullptr;
};

class CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // ---- devices
  // A memory DC with the metrics of another (null: the screen); draws once a
  // bitmap is selected.
  bool CreateCompatibleDC(CDC* other);
  // A DC that measures as a device of this resolution and printable page (in
  // device pixels) would, and draws nothing.
  bool CreateMeasuringDC(int dpiX, int dpiY, int pageWidth, int pageHeight);
  // The printable page in device pixels that a PDF job of this paper (in
  // millimetres, no margins) lays out at this resolution: a page that is
  // measured to lay out a job (the print preview's) takes this size, so that
  // its lines break where the PDF's do. The PDF rounds the paper to whole
  // points, so the size differs by a few pixels from the millimetres' own.
  static CSize PdfPagePixels(double pageWidthMm, double pageHeightMm, bool landscape, int dpi);
  // Print jobs: the named printer (empty: the default one) or a PDF file;
  // the page in millimetres and orientation (landscape true); resolution in
  // dots per inch. False when the job cannot be set up. A PDF is written
  // beside the file of its name and takes its place at EndDoc, which answers
  // -1 (and leaves the earlier file as it was) when it could not be written
  // whole; AbortDoc leaves it too.
  bool CreatePrinterDC(const std::string& printerName, double pageWidthMm, double pageHeightMm, bool landscape,
                       int dpi = 600);
  bool CreatePdfDC(const std::string& path, double pageWidthMm, double pageHeightMm, bool landscape, int dpi = 1200);
  int StartDoc(const std::string& title);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();
  // Why EndDoc could not write the PDF (an errno value; ENOSPC for a full
  // disk, EIO when the system did not say), 0 when it could.
  int GetWriteError() const;
  bool IsPrinting() const;
  // Device pixels per window pixel (1, or more on a HiDPI screen).
  double GetPixelRatio() const;
  // Ends drawing and lets the device go (the destructor does it too).
  void DeleteDC();
  // Whether the DC draws somewhere (or measures).
  bool IsValid() const;

  int GetDeviceCaps(int index) const;
  // GETPRINTINGOFFSET and GETPHYSPAGESIZE; answers 1 with the point filled,
  // 0 for other escapes and for devices that are not printers.
  int Escape(int escape, POINT* out) const;

  // ---- mapping
  int SetMapMode(int mode);
  int GetMapMode() const;
  POINT SetWindowOrg(int x, int y);
  POINT GetWindowOrg() const;
  POINT SetViewportOrg(int x, int y);
  POINT OffsetViewportOrg(int dx, int dy);
  POINT GetViewportOrg() const;
  // Only in MM_ISOTROPIC and MM_ANISOTROPIC; MM_ISOTROPIC then shrinks the
  // viewport extent so that a logical unit is as long in x as in y.
  CSize SetWindowExt(int cx, int cy);
  CSize GetWindowExt() const;
  CSize SetViewportExt(int cx, int cy);
  CSize GetViewportExt() const;
  void LPtoDP(POINT* points, int count = 1) const;
  void DPtoLP(POINT* points, int count = 1) const;
  void LPtoDP(RECT* rect) const;
  void DPtoLP(RECT* rect) const;

  // ---- attributes (each answers the previous value)
  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  UINT SetTextAlign(UINT align);
  UINT GetTextAlign() const;
  int SetPolyFillMode(int mode);
  int GetPolyFillMode() const;
  int SetROP2(int mode);
  int GetROP2() const;
  int SetArcDirection(int direction);
  int GetArcDirection() const;

  // ---- objects (each answers the one selected before, or null on failure)
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  CGdiObject* SelectStockObject(int index);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;

  // Keeps the whole state; RestoreDC(-1) brings back the last kept one.
  int SaveDC();
  bool RestoreDC(int saved);

  // ---- drawing (logical coordinates)
  POINT MoveTo(int x, int y);
  bool LineTo(int x, int y);
  POINT GetCurrentPosition() const;
  bool Rectangle(int left, int top, int right, int bottom);
  bool Ellipse(int left, int top, int right, int bottom);
  bool RoundRect(int left, int top, int right, int bottom, int width, int height);
  bool Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  bool ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  bool Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  bool Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  bool Polyline(const POINT* points, int count);
  bool Polygon(const POINT* points, int count);
  bool PolyPolygon(const POINT* points, const int* counts, int polygons);
  void FillRect(const RECT& rect, CBrush* brush);
  void FillSolidRect(const RECT& rect, COLORREF colour);
  void FrameRect(const RECT& rect, CBrush* brush);
  void InvertRect(const RECT& rect);
  COLORREF SetPixel(int x, int y, COLORREF colour);
  COLORREF GetPixel(int x, int y) const;
  bool BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop = SRCCOPY);

  // Paths: the shapes drawn between BeginPath and EndPath make the path
  // instead of being drawn.
  bool BeginPath();
  bool EndPath();
  bool FillPath();
  bool StrokePath();
  bool StrokeAndFillPath();

  // Clipping to a logical rectangle (intersected with the current clip);
  // SelectClipRgn(nullptr) removes it.
  int IntersectClipRect(int left, int top, int right, int bottom);
  int SelectClipRgn(std::nullptr_t);

  // ---- text
  bool TextOut(int x, int y, const std::string& text);
  // TextOut with a rectangle: ETO_OPAQUE fills it with the background colour
  // first, ETO_CLIPPED keeps the text inside it (null: none).
  bool ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::string& text);
  // Text in a logical rectangle by the DT_ format; answers the text's height
  // in logical units. DT_CALCRECT draws nothing and widens or heightens the
  // rectangle to fit the text.
  int DrawText(const std::string& text, RECT* rect, UINT format);
  // Width and height of a text in logical units.
  CSize GetTextExtent(const std::string& text) const;
  bool GetTextMetrics(TEXTMETRIC* metrics) const;
  // The selected font's height in device pixels after the mapping (tests).
  int GetFontPixelHeight() const;

 protected:
  // Paints a widget (the paint DC) or a window's persistent image (the
  // client DC); null device: nothing.
  bool BeginOnWidget(CWnd* wnd, bool insidePaint);

 private:
  struct State;
  bool DrawArcShape(int kind, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  friend class CBitmap;
  void ReleaseBitmap();
  std::unique_ptr<State> m;
};

// The DC of a window's WM_PAINT handler: draws the parts that need painting
// (outside OnPaint it draws nothing and IsValid is false).
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  // The rectangle that needs painting, in device pixels.
  const CRect& GetPaintRect() const { return m_rcPaint; }

 private:
  CRect m_rcPaint;
};

// A DC for drawing on a window outside WM_PAINT (see the top of this file).
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
};

// The screen's metrics as GetDeviceCaps answers them.
inline constexpr int kTvxScreenLogPixels = 96;
