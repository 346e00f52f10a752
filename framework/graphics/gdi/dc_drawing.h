#pragma once
// The drawing interface on a device context: `CDCDrawing` keeps the GDI
// object and attribute stacks, draws the shapes, the engineering symbols
// (dimension lines, ticks, arrows, scales, break marks, number circles) and
// the label font; its subclasses map world coordinates to the device:
// `CClientDCDrawing` into a rectangle with margins and a kept aspect (sketches
// in views, figures on the printed page), `CFigureDCDrawing` through the zoom
// and scroll of a figure in a draw view.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/attribute_stack.h"
#include "framework/graphics/client_mapping.h"
#include "framework/graphics/drawing.h"
#include "platform/ui/dc.h"

class CWnd;

// A stack of GDI handles (0 for none) that the restores pop, each marked
// whether the surface made the object (and so deletes it) or found it in the DC.
class CTvxHandleStack : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxHandleStack)
 public:
  void Push(CGdiObject* object, bool owned) { m_entries.push_back({object ? object->GetSafeHandle() : 0, owned}); }
  // The object of the last handle (null when none, deleted since or empty),
  // removed; `owned` tells whether the surface made it.
  CGdiObject* Pop(bool* owned = nullptr);
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  bool IsEmpty() const { return m_entries.empty(); }

 private:
  struct Entry {
    HGDIOBJ handle;
    bool owned;
  };
  std::vector<Entry> m_entries;
};

// A tick label as a scale writes it: text, reference point and alignment, and
// the box it covers in the DC's logical units.
struct CTvxTickLabel {
  std::string text;
  POINT at{};
  UINT align = 0;
  RECT box{};
};

class CDCDrawing : public CTvxDrawing {
  TVX_DECLARE_DYNAMIC(CDCDrawing)
 public:
  CDCDrawing();
  ~CDCDrawing() override;
  CDCDrawing& operator=(const CDCDrawing&) = delete;

  CDC* GetDC() override { return m_pDC; }
  // Null detaches; the first DC attached gets the label font selected.
  void AttachDC(CDC* dc, bool owned) override;
  void Detach();
  bool IsDeviceDrawing() override { return true; }
  // Device figures in place of the DC's own (the preview draws in the
  // printer's units on a smaller image).
  void SetDeviceCaps(int horzSize, int horzRes, int vertSize, int vertRes);

  void SetMapMode(int mode, bool push) override;
  void RestoreMapMode() override;
  void SetViewportOrg(int x, int y, bool push) override;
  void RestoreViewportOrg() override;
  void SetTextAlign(UINT align, bool push) override;
  void RestoreTextAlign() override;
  void SetTextColor(COLORREF colour, bool push) override;
  void RestoreTextColor() override;
  void SetBkColor(COLORREF colour, bool push) override;
  void RestoreBkColor() override;
  void SetBkMode(int mode, bool push) override;
  void RestoreBkMode() override;
  void SetPolyFillMode(int mode, bool push) override;
  void RestorePolyFillMode() override;

  void SelectPenIndirect(const LOGPEN* pen, bool push) override;
  void SelectPen(int style, int width, COLORREF colour, bool push) override;
  int RestorePen() override;
  void SelectFontIndirect(const LOGFONT* font, bool push) override;
  void SelectFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, const char* faceName, bool push) override;
  int RestoreFont() override;
  void SelectSolidBrush(COLORREF colour, bool push) override;
  void SelectHatchBrush(int hatch, COLORREF colour, bool push) override;
  int RestoreBrush() override;

  void TextOut(float x, float y, const char* text) override;
  float GetTextWidth(const char* text) override;
  float GetTextHeight() override;
  void DrawText(const char* text, float x1, float y1, float x2, float y2, UINT format) override;
  void MoveTo(float x, float y) override;
  void LineTo(float x, float y) override;
  void Rectangle(float x1, float y1, float x2, float y2) override;
  void RoundRect(float x1, float y1, float x2, float y2, float w, float h) override;
  void Ellipse(float x1, float y1, float x2, float y2) override;
  void EllipseAt(float x, float y, int width, int height) override;
  void Arc(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override;
  void Chord(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override;
  void Pie(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override;
  void Polyline(const CTvxPoint* points, int count) override;
  void Polygon(const CTvxPoint* points, int count) override;
  void PolyPolygon(const CTvxPoint* points, const int* counts, int polygonCount) override;
  void ColouredLine(float x1, float y1, float x2, float y2, COLORREF colour, int width) override;
  void DimensionLine(float x1, float y1, float x2, float y2, float value, const char* format, int flags) override;
  void ArrowLine(float x1, float y1, float x2, float y2, int flags) override;
  void ArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags) override;
  void ScaleLine(float x1, float y1, float x2, float y2, float from, float to, const char* format, int flags) override;
  void BreakMark(float x1, float y1, float x2, float y2) override;
  void NumberCircle(float x, float y, COLORREF colour, COLORREF textColour, int size, int number, int flags) override;
  void BeginPath() override;
  void EndPath() override;
  void FlattenPath() override;
  void FillPath() override;
  void StrokePath() override;
  void StrokeAndFillPath() override;
  void SetArcDirection(int direction) override;
  void ArcTo(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override;

  // Tenths of a millimetre to device units.
  int TenthsToDeviceX(int tenths) const;
  int TenthsToDeviceY(int tenths) const;
  // The piece of paper length `length` (tenths of mm) of a world line, at its
  // end (where 1), centred (2) or at its start (otherwise), in device units.
  void GetDeviceSubSegment(const CTvxLine& line, int length, int where, POINT& a, POINT& b);
  // Tenths of degrees of a line, for label fonts: 0 horizontal, 900 vertical.
  static int LineAngle(float x1, float y1, float x2, float y2);
  // The 8-point Arial label font turned by the escapement (tenths of degrees).
  void CreateLabelFont(int escapement);
  std::unique_ptr<CFont> NewLabelFont(int escapement) const;
  // With `keepClear`, a label whose box meets one of those boxes is left out
  // (the tick stays); a label written adds its box there.
  void DrawTick(const CTvxLine& line, const CTvxPoint& point, bool label, float value, const char* format,
                std::vector<RECT>* keepClear = nullptr);
  int GetHorzRes() const { return m_nHorzRes; }

 protected:
  CDCDrawing(const CDCDrawing& other);  // the measuring copy of a figure
  // Writes a tick label in the label font already selected.
  virtual void TickLabelOut(const CTvxTickLabel& label);

 private:
  template <class T>
  void Select(std::unique_ptr<T> object, bool created, bool push, T*& current, CTvxHandleStack& stack);
  template <class T>
  int Restore(T*& current, CTvxHandleStack& stack, int stockIndex);
  void Bounds(int x1, int y1, int x2, int y2);
  POINT Device(float x, float y) { return POINT{WorldToDeviceX(x), WorldToDeviceY(y)}; }
  void DrawArrowHead(const CTvxLine& line, int flags, POINT& base);
  // Both ends of the tick across the line at the point, in device units.
  void TickEnds(const CTvxLine& line, const CTvxPoint& point, POINT& a, POINT& b);
  // Where the label of a tick goes and what it covers (measured in its font).
  CTvxTickLabel LayoutTickLabel(const CTvxLine& line, POINT a, POINT b, float value, const char* format);
  std::unique_ptr<CFont> TickLabelFont(const CTvxLine& line, POINT a, POINT b) const;
  void DrawDottedFrame(const RECT& box);

  CDC* m_pDC = nullptr;
  int m_bOwned = 0;
  CPen* m_pPen = nullptr;
  CFont* m_pFont = nullptr;
  CBrush* m_pBrush = nullptr;
  std::unique_ptr<CFont> m_pLabelFont;
  // What the DC had selected when it was attached (for a copy: when it was
  // made), given back at detach in place of this surface's own. Kept as
  // handles: another surface on the DC may have deleted the object since.
  HGDIOBJ m_hDCPen = 0;
  HGDIOBJ m_hDCBrush = 0;
  HGDIOBJ m_hPreviousFont = 0;
  int m_nHorzSize = 0;
  int m_nHorzRes = 0;
  int m_nVertSize = 0;
  int m_nVertRes = 0;
  CTvxHandleStack m_penStack;
  CTvxHandleStack m_fontStack;
  CTvxHandleStack m_brushStack;
  CTvxAttributeStacks m_attributes;
};

class CClientDCDrawing : public CDCDrawing {
  TVX_DECLARE_DYNAMIC(CClientDCDrawing)
 public:
  CClientDCDrawing();
  // A new client DC of the window (owned); world units are its pixels, y up.
  explicit CClientDCDrawing(CWnd* view);
  // Mapping, DC (not owned) and attributes; not the GDI objects.
  CClientDCDrawing(const CClientDCDrawing& other);

  void AttachDC(CDC* dc, bool owned) override;
  void SetArea(int width, int height, bool inTenths) { m_map.SetArea(width, height, inTenths); }
  void SetOrigin(int x, int y, bool inTenths) { m_map.SetOrigin(x, y, inTenths); }
  void SetMarginX(int margin, bool inTenths) { m_map.SetMarginX(margin, inTenths); }
  void SetMarginY(int margin, bool inTenths) { m_map.SetMarginY(margin, inTenths); }
  void SetMargins(int x, int y, bool inTenths) { m_map.SetMargins(x, y, inTenths); }
  void FitAreaToAspect() { m_map.FitAreaToAspect(); }
  void CenterToAspect() { m_map.CenterToAspect(); }
  CTvxClientMapping& GetMapping() { return m_map; }

  int WorldToDeviceX(float x) override { return m_map.WorldToDeviceX(x); }
  int WorldToDeviceY(float y) override { return m_map.WorldToDeviceY(y); }
  float DeviceToWorldX(int x) override { return m_map.DeviceToWorldX(x); }
  float DeviceToWorldY(int y) override { return m_map.DeviceToWorldY(y); }
  int GetWorldOrigin(CTvxPoint& origin) override;
  void BeginFigure(int width, int height, int marginX, int marginY, float x0, float y0, float worldWidth,
                   float worldHeight, int flags) override;

 private:
  CTvxClientMapping m_map;
};

// Where a figure of a draw view sits and what it shows: its placement in the
// view's world units, its own world window, and the view's scroll position
// and world units per pixel.
struct CTvxFigureView {
  float placementX = 0, placementY = 0, placementWidth = 1, placementHeight = 1;
  float originX = 0, originY = 0, worldWidth = 1, worldHeight = 1;
  float scrollX = 0, scrollY = 0;
  float unitsPerPixelX = 1, unitsPerPixelY = 1;
};

class CFigureDCDrawing : public CDCDrawing {
  TVX_DECLARE_DYNAMIC(CFigureDCDrawing)
 public:
  // The figure sets its view state before it draws (not owned).
  void SetFigure(const CTvxFigureView* figure) { m_pFigure = figure; }
  int WorldToDeviceX(float x) override;
  int WorldToDeviceY(float y) override;
  float DeviceToWorldX(int x) override;
  float DeviceToWorldY(int y) override;

 private:
  const CTvxFigureView* m_pFigure = nullptr;
};
