#pragma once
// The one drawing interface of the framework. Figures draw through it in
// world coordinates (floats, y up on the device surfaces); sizes that must
// look the same on every device are ints in tenths of a millimetre. The same
// drawing code serves device surfaces and the print file, which records each
// call.
//
// Every setter whose last argument is push remembers the previous setting when
// push is true, so that the matching restore brings it back; without push the
// setting is simply replaced. Texts are UTF-8; a null text pointer is distinct
// from an empty text where the print file records it.
#include "framework/graphics/gdi_helpers.h"
#include "framework/graphics/geometry.h"
#include "platform/core/object.h"

class CDC;

// Text-alignment flags for SetTextAlign with the device's values, for code
// that does not see the device layer.
inline constexpr UINT kTvxTextAlignLeft = 0, kTvxTextAlignRight = 2, kTvxTextAlignTop = 0, kTvxTextAlignBottom = 8;

class CTvxDrawing : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxDrawing)
 public:
  static constexpr int kDefaultArrowSize = 10;
  static constexpr int kDefaultTickSize = 20;

  CTvxDrawing();
  ~CTvxDrawing() override;
  CTvxDrawing(const CTvxDrawing&) = default;
  CTvxDrawing& operator=(const CTvxDrawing&) = default;

  // Mapping between world and device; the base maps everything to 0.
  virtual int WorldToDeviceX(float x);
  virtual int WorldToDeviceY(float y);
  virtual float DeviceToWorldX(int x);
  virtual float DeviceToWorldY(int y);

  // The width of a text in the surface's current font, and the height of a
  // line of it, in world units; 0 where the surface cannot tell.
  virtual float GetTextWidth(const char* text);
  virtual float GetTextHeight();

  virtual CDC* GetDC();
  virtual void AttachDC(CDC* dc, bool owned);
  // 1 on device surfaces, 0 on the print file: screen-only work is skipped at 0.
  virtual bool IsDeviceDrawing();

  // A figure block: an area of width x height (tenths of mm) whose inner part,
  // inside the margins, shows the world window from (x0, y0) with the extent
  // worldWidth x worldHeight.
  virtual void BeginFigure(int width, int height, int marginX, int marginY, float x0, float y0, float worldWidth,
                           float worldHeight, int flags);
  virtual void EndFigure();

  virtual void SetMapMode(int mode, bool push) = 0;
  virtual void RestoreMapMode() = 0;
  virtual void SetViewportOrg(int x, int y, bool push) = 0;
  // World origin of the current figure; the base has none and returns 0.
  virtual int GetWorldOrigin(CTvxPoint& origin);
  virtual void RestoreViewportOrg() = 0;
  // `align` takes the device's text-alignment flags (TA_...); code without
  // the device layer names them by the constants below.
  virtual void SetTextAlign(UINT align, bool push) = 0;
  virtual void RestoreTextAlign() = 0;
  virtual void SetTextColor(COLORREF colour, bool push) = 0;
  virtual void RestoreTextColor() = 0;
  virtual void SetBkColor(COLORREF colour, bool push) = 0;
  virtual void RestoreBkColor() = 0;
  virtual void SetBkMode(int mode, bool push) = 0;
  virtual void RestoreBkMode() = 0;
  virtual void SetPolyFillMode(int mode, bool push) = 0;
  virtual void RestorePolyFillMode() = 0;
  // -1 selects the default (20 for ticks, 10 for arrows); others are kept as given.
  virtual void SetTickSize(int size);
  virtual void SetArrowSize(int size);

  virtual void SelectPenIndirect(const LOGPEN* pen, bool push) = 0;
  virtual void SelectPen(int style, int width, COLORREF colour, bool push) = 0;
  // Restores of GDI objects answer how many pushed objects are left.
  virtual int RestorePen() = 0;
  virtual void SelectFontIndirect(const LOGFONT* font, bool push) = 0;
  // A null face name means "Arial".
  virtual void SelectFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                          BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                          BYTE quality, BYTE pitchAndFamily, const char* faceName, bool push) = 0;
  virtual int RestoreFont() = 0;
  virtual void SelectSolidBrush(COLORREF colour, bool push) = 0;
  // Hatch -1 is a solid brush.
  virtual void SelectHatchBrush(int hatch, COLORREF colour, bool push) = 0;
  virtual int RestoreBrush() = 0;

  virtual void TextOut(float x, float y, const char* text) = 0;
  virtual void DrawText(const char* text, float x1, float y1, float x2, float y2, UINT format) = 0;
  virtual void MoveTo(float x, float y) = 0;
  virtual void LineTo(float x, float y) = 0;
  virtual void Rectangle(float x1, float y1, float x2, float y2) = 0;
  // The corner width and height go through the x and y mappings like coordinates.
  virtual void RoundRect(float x1, float y1, float x2, float y2, float w, float h) = 0;
  virtual void Ellipse(float x1, float y1, float x2, float y2) = 0;
  // An ellipse of a fixed paper size (tenths of mm) centred on a world point.
  virtual void EllipseAt(float x, float y, int width, int height) = 0;
  virtual void Arc(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) = 0;
  virtual void Chord(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) = 0;
  virtual void Pie(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) = 0;
  virtual void Polyline(const CTvxPoint* points, int count) = 0;
  virtual void Polygon(const CTvxPoint* points, int count) = 0;
  // The points of all polygons one after the other; counts[i] points each.
  virtual void PolyPolygon(const CTvxPoint* points, const int* counts, int polygonCount) = 0;
  virtual void DrawLineObject(const CTvxLine& line, COLORREF colour, int width);
  // A line in its own colour that leaves the selected pen alone; width in
  // tenths of mm, -1 the thinnest.
  virtual void ColouredLine(float x1, float y1, float x2, float y2, COLORREF colour, int width) = 0;
  // A null format means "%.0f".
  virtual void DimensionLine(float x1, float y1, float x2, float y2, float value, const char* format, int flags) = 0;
  virtual void ArrowLine(float x1, float y1, float x2, float y2, int flags) = 0;
  virtual void ArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags) = 0;
  virtual void ScaleLine(float x1, float y1, float x2, float y2, float from, float to, const char* format,
                         int flags) = 0;
  virtual void BreakMark(float x1, float y1, float x2, float y2) = 0;
  // Size in tenths of mm, -1 = 20.
  virtual void NumberCircle(float x, float y, COLORREF colour, COLORREF textColour, int size, int number,
                            int flags) = 0;
  virtual void BeginPath() = 0;
  virtual void EndPath() = 0;
  virtual void FlattenPath() = 0;
  virtual void FillPath() = 0;
  virtual void StrokePath() = 0;
  virtual void StrokeAndFillPath() = 0;
  // Surfaces also store the direction here (see StoreArcDirection).
  virtual void SetArcDirection(int direction) = 0;
  virtual void ArcTo(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) = 0;
  // Quarter-circle symbol of radius r around (x, y) in quadrant 0-3
  // (0 upper right, counter-clockwise on); outline only draws just the pie.
  virtual void QuarterCircle(float x, float y, float radius, int quadrant, bool outlineOnly);
  // The same after turning by the drawing's rotation (quarter turns 0-3).
  virtual void QuarterCircleRotated(float x, float y, float radius, int quadrant, bool outlineOnly);

  // Bounds of what was drawn since the last reset, in device units.
  void SetBoundsRect(int left, int top, int right, int bottom);
  RECT GetBounds() const;
  void ResetBounds();
  void MergeBounds(const RECT& rect);
  void MergeBoundsPoint(int x, int y);
  RECT GetLastRect() const { return m_rcLast; }

  RECT WorldToDeviceRect(const CTvxRect& rect);
  CTvxRect DeviceToWorldRect(const RECT& rect);
  void TextOutRelative(float x, float y, const char* text);

  int GetTickSize() const { return m_nTickSize; }
  int GetArrowSize() const { return m_nArrowSize; }
  int GetArcDirection() const { return m_nArcDirection; }
  int GetRotation() const { return m_nRotation; }
  void SetRotation(int quarterTurns) { m_nRotation = quarterTurns; }

  // The square of a quarter arc and its start and end points, in the order
  // that draws the quadrant with the current arc direction.
  struct QuarterArc {
    float left, top, right, bottom;
    float startX, startY, endX, endY;
  };
  QuarterArc GetQuarterArc(float x, float y, float radius, int quadrant) const;
  // Turns a point about the world origin by quarter turns 0-3.
  static CTvxPoint RotateQuarterTurns(const CTvxPoint& point, int quarterTurns);

 protected:
  void StoreArcDirection(int direction) { m_nArcDirection = direction; }

  int m_nArrowSize = kDefaultArrowSize;
  int m_nTickSize = kDefaultTickSize;
  int m_bBoundsEmpty = 1;
  RECT m_rcLast;
  RECT m_rcBounds;
  int m_nArcDirection = AD_COUNTERCLOCKWISE;
  int m_nRotation = -1;
};
