/*
 * Serves a print player's page: fonts, text, rules and figure surfaces. Two DCs share the work:
 * sizes, font metrics and text widths come from the measuring DC, while text, lines and figures go
 * to the drawing DC, so switching pictures leaves the layout unchanged. Fonts are held by integer
 * handle and selected only for the length of one call. Open figure surfaces list themselves in a
 * shared set, which `SetDrawDC` walks to move them; it must therefore run while the old drawing DC
 * still exists.
 */
#include "framework/graphics/gdi/dc_print_device.h"

#include <set>

namespace {
class CTvxDCFigureSurface;
}  // namespace

// The figure surfaces of a device that are still open; shared with them, so
// that a surface that outlives its device leaves it alone.
struct CTvxDCPrintDevice::LiveSurfaces {
  // Plain pointers, not owned: a surface enters itself when constructed and leaves when destroyed,
  // so no entry outlives its surface.
  std::set<CTvxDCFigureSurface*> surfaces;
};

namespace {

// Sizes in tenths of mm follow the printer, also on a scaled picture.
void SetPrinterCaps(CClientDCDrawing& drawing, const CTvxDeviceCaps& caps) {
  // The drawing and its mapping each take the figures, so both are set; both callers do this after
  // attaching the DC.
  drawing.SetDeviceCaps(caps.horzSize, caps.horzRes, caps.vertSize, caps.vertRes);
  drawing.GetMapping().SetDeviceCaps(caps.horzSize, caps.horzRes, caps.vertSize, caps.vertRes);
}

class CTvxDCFigureSurface : public CTvxFigureSurface {
 public:
  using Live = std::shared_ptr<CTvxDCPrintDevice::LiveSurfaces>;
  CTvxDCFigureSurface(std::unique_ptr<CClientDCDrawing> drawing, Live live)
      : m_pDrawing(std::move(drawing)), m_pLive(std::move(live)) {
    m_pLive->surfaces.insert(this);
  }
  ~CTvxDCFigureSurface() override { m_pLive->surfaces.erase(this); }
  CTvxDCFigureSurface(const CTvxDCFigureSurface&) = delete;
  CTvxDCFigureSurface& operator=(const CTvxDCFigureSurface&) = delete;

  CTvxDrawing& GetDrawing() override { return *m_pDrawing; }
  CTvxClientMapping& GetMapping() override { return m_pDrawing->GetMapping(); }
  std::unique_ptr<CTvxFigureSurface> Clone() override {
    // The clone registers itself in the same set, so it also follows the device to the next DC.
    return std::make_unique<CTvxDCFigureSurface>(std::make_unique<CClientDCDrawing>(*m_pDrawing), m_pLive);
  }
  // Gives the old DC its objects back while it still stands and draws on the
  // new one, in the printer's units as before.
  void MoveTo(CDC* dc, const CTvxDeviceCaps& caps) {
    m_pDrawing->AttachDC(nullptr, false);
    // With a null DC the surface stays detached but listed, and a later `SetDrawDC` attaches it
    // again.
    if (!dc) return;
    m_pDrawing->AttachDC(dc, false);
    SetPrinterCaps(*m_pDrawing, caps);
  }

 private:
  std::unique_ptr<CClientDCDrawing> m_pDrawing;
  // Holds the set alive after the device is gone, so that the destructor can still erase its
  // entry.
  Live m_pLive;
};

}  // namespace

// Neither DC is owned; without a measuring DC the one DC does both jobs.
CTvxDCPrintDevice::CTvxDCPrintDevice(CDC* dc, CDC* measure)
    : m_pDC(dc), m_pLive(std::make_shared<LiveSurfaces>()), m_pMeasure(measure ? measure : dc) {}

void CTvxDCPrintDevice::SetDrawDC(CDC* dc) {
  if (dc == m_pDC) return;
  // Read from the measuring DC, so the figures are the same whichever picture is drawn on.
  const CTvxDeviceCaps caps = GetCaps();
  for (CTvxDCFigureSurface* surface : m_pLive->surfaces) surface->MoveTo(dc, caps);
  m_pDC = dc;
}

CTvxDCPrintDevice::~CTvxDCPrintDevice() = default;

CTvxDeviceCaps CTvxDCPrintDevice::GetCaps() {
  CTvxDeviceCaps caps;
  caps.horzSize = m_pMeasure->GetDeviceCaps(HORZSIZE);
  caps.vertSize = m_pMeasure->GetDeviceCaps(VERTSIZE);
  caps.horzRes = m_pMeasure->GetDeviceCaps(HORZRES);
  caps.vertRes = m_pMeasure->GetDeviceCaps(VERTRES);
  caps.logPixelsX = m_pMeasure->GetDeviceCaps(LOGPIXELSX);
  caps.logPixelsY = m_pMeasure->GetDeviceCaps(LOGPIXELSY);
  POINT offset, physical;
  // When an escape reports failure, its fields keep the defaults of `CTvxDeviceCaps`.
  if (m_pMeasure->Escape(GETPRINTINGOFFSET, &offset)) {
    caps.offsetX = offset.x;
    caps.offsetY = offset.y;
  }
  if (m_pMeasure->Escape(GETPHYSPAGESIZE, &physical)) {
    caps.physWidth = physical.x;
    caps.physHeight = physical.y;
  }
  return caps;
}

CFont* CTvxDCPrintDevice::Font(int font) {
  auto it = m_fonts.find(font);
  return it == m_fonts.end() ? nullptr : it->second.get();
}

int CTvxDCPrintDevice::CreateFont(const LOGFONT& font) {
  auto f = std::make_unique<CFont>();
  // 0 means failure and uses up no number: the first font made gets 1, the next 2, and no handle
  // is given out twice.
  if (!f->CreateFontIndirect(&font)) return 0;
  const int handle = m_nNextFont++;
  m_fonts[handle] = std::move(f);
  return handle;
}

// An unknown handle gives default metrics; otherwise the values are in the measuring DC's units.
CTvxFontMetrics CTvxDCPrintDevice::GetFontMetrics(int font) {
  CTvxFontMetrics out;
  CFont* f = Font(font);
  if (!f) return out;
  CFont* old = m_pMeasure->SelectObject(f);
  TEXTMETRIC tm;
  if (m_pMeasure->GetTextMetrics(&tm)) {
    out.tmHeight = tm.tmHeight;
    out.tmAscent = tm.tmAscent;
    out.tmDescent = tm.tmDescent;
    out.tmInternalLeading = tm.tmInternalLeading;
    out.tmExternalLeading = tm.tmExternalLeading;
    out.tmAveCharWidth = tm.tmAveCharWidth;
  }
  // The font goes back out of the DC because the device owns it and deletes it later, which GDI
  // does not allow while it is selected.
  if (old) m_pMeasure->SelectObject(old);
  return out;
}

int CTvxDCPrintDevice::GetTextWidth(int font, const std::string& utf8) {
  CFont* f = Font(font);
  if (!f) return 0;
  CFont* old = m_pMeasure->SelectObject(f);
  const int width = m_pMeasure->GetTextExtent(utf8).cx;
  if (old) m_pMeasure->SelectObject(old);
  return width;
}

void CTvxDCPrintDevice::TextOut(int x, int baselineY, int font, COLORREF colour, const std::string& utf8) {
  CFont* f = Font(font);
  if (!f) return;
  CFont* old = m_pDC->SelectObject(f);
  // `baselineY` is where the letters stand, not their top, so text of different sizes lines up on
  // one y.
  const UINT oldAlign = m_pDC->SetTextAlign(TA_BASELINE | TA_LEFT);
  const COLORREF oldColour = m_pDC->SetTextColor(colour);
  const int oldMode = m_pDC->SetBkMode(TRANSPARENT);
  m_pDC->TextOut(x, baselineY, utf8);
  m_pDC->SetBkMode(oldMode);
  m_pDC->SetTextColor(oldColour);
  m_pDC->SetTextAlign(oldAlign);
  if (old) m_pDC->SelectObject(old);
}

void CTvxDCPrintDevice::Line(int x1, int y1, int x2, int y2, int width, COLORREF colour) {
  CPen pen(PS_SOLID, width, colour);
  CPen* old = m_pDC->SelectObject(&pen);
  m_pDC->MoveTo(x1, y1);
  m_pDC->LineTo(x2, y2);
  // The pen is a local object and has to leave the DC before it is destroyed at the end of this
  // function.
  if (old) m_pDC->SelectObject(old);
}

std::unique_ptr<CTvxFigureSurface> CTvxDCPrintDevice::CreateFigureSurface() {
  auto drawing = std::make_unique<CClientDCDrawing>();
  drawing->AttachDC(m_pDC, false);
  SetPrinterCaps(*drawing, GetCaps());
  return std::make_unique<CTvxDCFigureSurface>(std::move(drawing), m_pLive);
}

void CTvxDCPrintDevice::BeginWait() {
  if (!m_pWait) m_pWait = std::make_unique<CWaitCursor>();
}

void CTvxDCPrintDevice::EndWait() { m_pWait.reset(); }
