#pragma once
// The player's page device on a device context: fonts, text and rules on the
// DC, figures as client-mapped drawing surfaces on the same DC. A second,
// measuring DC may stand for the printer while the drawing goes to a smaller
// picture whose mapping scales the printer's units (the preview and page
// pictures), so that every page is laid out exactly as it is printed.
#include <map>
#include <memory>

#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/graphics/print_device.h"

class CTvxDCPrintDevice : public CTvxPrintDevice {
 public:
  explicit CTvxDCPrintDevice(CDC* dc, CDC* measure = nullptr);
  ~CTvxDCPrintDevice() override;
  // Another DC to draw on (the next page's picture); fonts stay valid. Figure
  // surfaces still open (a damaged file ends inside a figure, a column keeps
  // a copy of one) move to it, so that none is left on a DC that goes.
  void SetDrawDC(CDC* dc);

  CTvxDeviceCaps GetCaps() override;
  int CreateFont(const LOGFONT& font) override;
  CTvxFontMetrics GetFontMetrics(int font) override;
  int GetTextWidth(int font, const std::string& utf8) override;
  void TextOut(int x, int baselineY, int font, COLORREF colour, const std::string& utf8) override;
  void Line(int x1, int y1, int x2, int y2, int width, COLORREF colour) override;
  std::unique_ptr<CTvxFigureSurface> CreateFigureSurface() override;
  // A wait cursor while the player skips pages: one however often skipping
  // starts again, ended when the target page is reached or the device goes.
  void BeginWait() override;
  void EndWait() override;
  bool IsWaiting() const { return m_pWait != nullptr; }

  // The figure surfaces still open, shared with them (defined with them).
  struct LiveSurfaces;

 private:
  CFont* Font(int font);
  CDC* m_pDC;
  std::shared_ptr<LiveSurfaces> m_pLive;
  CDC* m_pMeasure;
  std::map<int, std::unique_ptr<CFont>> m_fonts;
  int m_nNextFont = 1;
  std::unique_ptr<CWaitCursor> m_pWait;
};
