/*
 * Carries out GDI-style drawing calls with Qt on windows, bitmaps, printers and PDF files. A
 * device context holds its mapping, attributes and selected objects in one State; a drawing call
 * first maps logical coordinates to device pixels, then has Prepare put pen, brush and raster mode
 * on the QPainter, and then paints. Text calls go through a small cache of Qt fonts and metrics
 * instead. A context starts with no kind and gets one from a Create call or from a window; a
 * printing one then needs StartDoc before StartPage, and EndDoc to finish. Handles, stock objects
 * and window surfaces live in static tables that all contexts share.
 */
#include "platform/ui/dc.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

#include "platform/core/checked_int.h"
#include "platform/ui/event_bridge.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/save_file.h"

// ---- arithmetic

int MulDiv(int a, int b, int c) {
  // A zero divisor gives -1 instead of trapping, so a caller cannot tell it from a true result of
  // -1.
  if (c == 0) return -1;
  // The product of two 32-bit values always fits in 64 bits, so nothing is lost before the
  // division.
  const long long n = static_cast<long long>(a) * b;
  const long long q = n / c, r = n % c;
  // Halves away from zero.
  const long long twice = 2 * (r < 0 ? -r : r);
  // Widened before the sign is changed: negating INT_MIN as an int would overflow.
  const long long ac = c < 0 ? -static_cast<long long>(c) : c;
  // The sign comes from the operands, since a quotient of 0 has none. MulDiv(7, 1, 2) has q = 3
  // and r = 1, twice 2 reaches 2, giving 4; MulDiv(-7, 1, 2) goes from -3 to -4.
  if (twice >= ac) return static_cast<int>(q + (((n < 0) != (c < 0)) ? -1 : 1));
  return static_cast<int>(q);
}

namespace {

// A COLORREF keeps red in the lowest byte, then green, then blue, so 0x0000FF is red.
QColor ToQColor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
COLORREF FromQColor(const QColor& c) {
  return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

// Handle number to object. The table does not own the objects: Register adds an entry and
// DeleteObject takes it out. Being a function's static, it exists as soon as the first object
// registers, even during static initialisation.
std::map<HGDIOBJ, CGdiObject*>& Handles() {
  static std::map<HGDIOBJ, CGdiObject*> handles;
  return handles;
}
// Counts upward and is not turned back, so the number of a deleted object does not come to mean a
// newer one. It starts above 0 because 0 stands for "not created".
HGDIOBJ g_nextHandle = 0x100;

// The screen's pixels: the primary screen's (800 x 600 without one).
QSize ScreenPixels() {
  // The cast gives null both without an application object and with a plain QCoreApplication, so
  // metrics can be asked for before or without a GUI.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* s = app->primaryScreen()) return s->geometry().size();
  return {800, 600};
}

// One surface per painted widget, owned here. The heap objects keep their address while the map
// changes, so a DC may hold a plain pointer for as long as the widget lives.
std::map<const QWidget*, std::unique_ptr<TvxWindowSurface>>& Surfaces() {
  static std::map<const QWidget*, std::unique_ptr<TvxWindowSurface>> surfaces;
  return surfaces;
}

}  // namespace

// ---- GDI objects

CGdiObject::~CGdiObject() { DeleteObject(); }

// Gives the object its handle, which is also its mark of being created: the Create methods refuse
// an object that has one, and SelectObject refuses a pen, brush or font without one. They call
// this last, when the object's data is in place.
void CGdiObject::Register() {
  if (m_hObject == 0) {
    m_hObject = g_nextHandle++;
    Handles()[m_hObject] = this;
  }
}

// Forgets the handle but keeps the description, so the same object can be created anew afterwards.
// Returns false for an object not created and for a stock object, which keeps its handle.
bool CGdiObject::DeleteObject() {
  if (m_hObject == 0 || m_bStock) return false;
  Handles().erase(m_hObject);
  m_hObject = 0;
  return true;
}

// Null for 0 and for the handle of a deleted object, as neither is in the table.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
  auto it = Handles().find(handle);
  return it == Handles().end() ? nullptr : it->second;
}

// Makes each stock object at its first request and hands out the same one from then on. The static
// map owns them until the program ends, so callers must not delete them. An unknown index gives
// null and leaves no entry.
CGdiObject* CGdiObject::GetStockObject(int index) {
  static std::map<int, std::unique_ptr<CGdiObject>> stock;
  auto it = stock.find(index);
  if (it != stock.end()) return it->second.get();
  std::unique_ptr<CGdiObject> made;
  switch (index) {
    case WHITE_BRUSH: made = std::make_unique<CBrush>(RGB(255, 255, 255)); break;
    case BLACK_BRUSH: made = std::make_unique<CBrush>(RGB(0, 0, 0)); break;
    // A default-constructed brush has no handle yet, which lets CreateBrushIndirect give it the
    // null style. It still needs that call: without a handle SelectObject would turn it down.
    case NULL_BRUSH: {
      auto b = std::make_unique<CBrush>();
      LOGBRUSH lb;
      lb.lbStyle = BS_NULL;
      b->CreateBrushIndirect(&lb);
      made = std::move(b);
      break;
    }
    // Width 0 means a line one pixel wide whatever the mapping, see PenWidth and MakePen.
    case WHITE_PEN: made = std::make_unique<CPen>(PS_SOLID, 0, RGB(255, 255, 255)); break;
    case BLACK_PEN: made = std::make_unique<CPen>(PS_SOLID, 0, RGB(0, 0, 0)); break;
    case NULL_PEN: made = std::make_unique<CPen>(PS_NULL, 0, 0); break;
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: {
      // The dialog font: 8 points of Arial (Liberation Sans here) on the screen.
      LOGFONT lf;
      // A point is 1/72 inch, and the negative sign asks for the em height rather than the cell
      // height. At 96 dots per inch, for example, 8 * 96 / 72 rounds to 11 pixels.
      lf.lfHeight = -MulDiv(8, kTvxScreenLogPixels, 72);
      lf.lfWeight = FW_NORMAL;
      std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "Arial");
      auto f = std::make_unique<CFont>();
      f->CreateFontIndirect(&lf);
      made = std::move(f);
      break;
    }
    default: return nullptr;
  }
  // From here on DeleteObject refuses the object, so one user's cleanup cannot take it away from
  // the other DCs that have it selected.
  made->m_bStock = true;
  CGdiObject* raw = made.get();
  stock[index] = std::move(made);
  return raw;
}

// The width goes into the x member, the one PenWidth reads; it is in logical units.
bool CPen::CreatePen(int style, int width, COLORREF colour) {
  LOGPEN lp;
  lp.lopnStyle = static_cast<UINT>(style);
  lp.lopnWidth.x = width;
  lp.lopnColor = colour;
  return CreatePenIndirect(&lp);
}

// Fails on null and on a pen that already has a handle: DeleteObject must come first to reuse it.
// The brush and font versions follow the same rule.
bool CPen::CreatePenIndirect(const LOGPEN* pen) {
  if (!pen || m_hObject) return false;
  m_log = *pen;
  Register();
  return true;
}

// Leaves the style at LOGBRUSH's default. MakeBrush paints solid for every style other than
// BS_NULL and BS_HATCHED.
bool CBrush::CreateSolidBrush(COLORREF colour) {
  LOGBRUSH lb;
  lb.lbColor = colour;
  return CreateBrushIndirect(&lb);
}

// The hatch number is stored unchecked; MakeBrush replaces one outside 0 to 5 with the first
// pattern.
bool CBrush::CreateHatchBrush(int hatch, COLORREF colour) {
  LOGBRUSH lb;
  lb.lbStyle = BS_HATCHED;
  lb.lbColor = colour;
  lb.lbHatch = hatch;
  return CreateBrushIndirect(&lb);
}

bool CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush || m_hObject) return false;
  m_log = *brush;
  Register();
  return true;
}

bool CFont::CreateFontIndirect(const LOGFONT* font) {
  if (!font || m_hObject) return false;
  m_log = *font;
  // The caller's name array may be filled to its last byte; the name is later read as a C string,
  // so it has to end inside the array.
  m_log.lfFaceName[LF_FACESIZE - 1] = 0;
  Register();
  return true;
}

// 720 is 72 points to the inch times ten tenths: 120 tenths at 600 dpi give 120 * 600 / 720 = 100,
// stored as -100 for the em height. The DC's mapping plays no part, so the size comes out right
// where one logical unit is one device pixel.
bool CFont::CreatePointFont(int tenthsOfPoint, const std::string& face, CDC* dc) {
  LOGFONT lf;
  const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : kTvxScreenLogPixels;
  lf.lfHeight = -MulDiv(tenthsOfPoint, dpi, 720);
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face.c_str());
  return CreateFontIndirect(&lf);
}

CBitmap::CBitmap() = default;
// A QPainter must not outlive the image it paints on. The DC that has this bitmap selected
// therefore ends its painter here, before the image member is destroyed.
CBitmap::~CBitmap() {
  if (m_pSelectedIn) m_pSelectedIn->ReleaseBitmap();
}

// Width and height count in the DC's own pixels; the image behind them is finer by the DC's pixel
// ratio. Without a DC the ratio is 1. Empty sizes and a bitmap already created are refused.
bool CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  if (m_hObject || width <= 0 || height <= 0) return false;
  const qreal ratio = dc ? dc->GetPixelRatio() : 1.0;
  // Rounded up so that the last column and row are covered: 101 x 50 at a ratio of 1.5 makes an
  // image of 152 x 75.
  m_pImage = std::make_unique<QImage>(static_cast<int>(std::ceil(width * ratio)),
                                      static_cast<int>(std::ceil(height * ratio)), QImage::Format_ARGB32_Premultiplied);
  m_pImage->setDevicePixelRatio(ratio);
  // A new QImage holds undefined pixels until it is filled.
  m_pImage->fill(Qt::white);
  // An inch is 254 tenths of a millimetre, so dots per metre are dpi * 10000 / 254; 96 dpi gives
  // 3780.
  m_pImage->setDotsPerMeterX(MulDiv(kTvxScreenLogPixels, 10000, 254));
  m_pImage->setDotsPerMeterY(MulDiv(kTvxScreenLogPixels, 10000, 254));
  Register();
  return true;
}

// The size in the DC's pixels, not the image's. Rounding undoes the rounding up at creation: 152 /
// 1.5 = 101.3 gives 101 again. A bitmap without an image gives the default size.
CSize CBitmap::GetSize() const {
  if (!m_pImage) return {};
  const QSizeF s = m_pImage->deviceIndependentSize();
  return {static_cast<int>(std::lround(s.width())), static_cast<int>(std::lround(s.height()))};
}

// ---- window surfaces

bool TvxWindowSurface::Fit(const QWidget& target) {
  // Makes the image match the widget's size and pixel ratio and returns true if it had to be
  // replaced. Both are compared, since 200 pixels may be a width of 200 at ratio 1 or of 100 at
  // ratio 2. Call it before opening a painter on the image, as BeginOnWidget does.
  const qreal dpr = target.devicePixelRatioF();
  const QSize want = target.size() * dpr;
  if (image.size() == want && qFuzzyCompare(image.devicePixelRatio(), dpr)) return false;
  QImage next(want, QImage::Format_ARGB32_Premultiplied);
  next.setDevicePixelRatio(dpr);
  // The background shows in the area that a grown window adds; the old picture is then laid over
  // it from the top left corner.
  next.fill(target.palette().color(target.backgroundRole()));
  if (!image.isNull()) {
    // This painter ends with the block, as it must before the image under it is moved.
    QPainter p(&next);
    p.drawImage(0, 0, image);
  }
  image = std::move(next);
  return true;
}

// Looks up without creating: null means that nothing has asked for a surface of this widget yet.
TvxWindowSurface* TvxFindSurface(const QWidget* target) {
  auto it = Surfaces().find(target);
  return it == Surfaces().end() ? nullptr : it->second.get();
}

// The widget's surface, made at the first request. The pointer must not be null.
TvxWindowSurface& TvxSurfaceOf(QWidget* target) {
  if (TvxWindowSurface* s = TvxFindSurface(target)) return *s;
  auto surface = std::make_unique<TvxWindowSurface>();
  // It starts as what the window shows now.
  surface->image = target->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The grabbed picture may differ from the widget in size or pixel ratio; this brings it in line
  // and does nothing if they agree.
  surface->Fit(*target);
  TvxWindowSurface* raw = surface.get();
  // Entered after the grab on purpose: grabbing makes the widget paint itself, and during that
  // paint TvxFindSurface must still find nothing, so that a paint DC draws on the widget directly.
  Surfaces()[target] = std::move(surface);
  // The entry goes with the widget. Otherwise a later widget at the same address would take over
  // the old one's pixels.
  QObject::connect(target, &QObject::destroyed, [target]() { Surfaces().erase(target); });
  return *raw;
}

// A scroll area shows its contents on its viewport, a separate child widget, so painting and
// cursors belong there. Other widgets are returned as they are, and null stays null.
QWidget* TvxPaintTarget(QWidget* widget) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
  return widget;
}

// ---- the device context

struct CDC::State {
  // The Create methods work from none alone; DeleteDC goes back to it. Several methods choose
  // their image, metrics or return value by this kind.
  enum Kind { none, widget, memory, printer, measuring };
  Kind kind = none;
  // Declared before the devices it paints on and so destroyed after them, which is why DeleteDC
  // has to end and drop it first.
  std::unique_ptr<QPainter> painter;
  // Turns null by itself when the window is destroyed while the DC still exists.
  QPointer<QWidget> target;
  // Belongs to the table of surfaces and disappears with the target widget, so check target before
  // using it at the end of the DC's life.
  TvxWindowSurface* surface = nullptr;
  bool clientDC = false;
  std::unique_ptr<QPrinter> qprinter;
  // The PDF is written beside its name and takes it only when written whole
  // (declared first: the writer goes before its file).
  std::unique_ptr<QSaveFile> pdfFile;
  std::unique_ptr<QPdfWriter> pdf;
  // Not owned: points to the QPrinter or the PDF writer, so that page handling is the same for
  // both.
  QPagedPaintDevice* paged = nullptr;
  // True from StartDoc to EndDoc. While pagesStarted is 0 there is no painter yet.
  bool docStarted = false;
  int pagesStarted = 0;
  int writeError = 0;  // errno-style, of a PDF that could not be written
  // Not owned. The bitmap points back at the DC, and ReleaseBitmap clears both directions
  // together.
  CBitmap* bitmap = nullptr;
  QImage measureImage;

  // metrics
  int logPixX = kTvxScreenLogPixels, logPixY = kTvxScreenLogPixels;
  // Resolution in pixels and size in millimetres: 800 pixels at 96 dpi are 211.7 mm, hence 212.
  // The constructor of CDC replaces these with the screen's values at once.
  int horzRes = 800, vertRes = 600, horzSize = 212, vertSize = 159;
  int physW = 0, physH = 0, offX = 0, offY = 0;
  // Device pixels per pixel of the window (HiDPI screens); bitmaps made
  // compatible with the DC are that much finer.
  qreal pixelRatio = 1.0;

  // mapping
  int mapMode = MM_TEXT;
  // A device coordinate is (logical - wOrg) * vExt / wExt + vOrg, for x and y apart. The extents
  // are never meant to be 0, as they serve as divisors in both directions.
  POINT wOrg, vOrg;
  CSize wExt{1, 1}, vExt{1, 1};
  // Device pixels to the bitmap's pixels, beneath the mapping: a memory DC
  // compatible with a measuring DC draws that device's page scaled.
  bool pageOfDevice = false;
  // Stay at 1 except on a page of a measuring DC's device. They act through the painter's
  // transform, so the integer mapping and the map mode know nothing of them.
  double scaleX = 1.0, scaleY = 1.0;
  void ApplyDeviceScale() {
    if (painter && painter->isActive()) painter->setWorldTransform(QTransform::fromScale(scaleX, scaleY));
  }

  // attributes
  COLORREF textColour = 0, bkColour = RGB(255, 255, 255);
  int bkMode = OPAQUE, polyFill = ALTERNATE, rop2 = R2_COPYPEN, arcDir = AD_COUNTERCLOCKWISE;
  UINT align = 0;
  // Plain pointers to objects owned elsewhere. They start as stock objects and SelectObject
  // refuses null, so the drawing code uses them unchecked; a selected object has to live as long
  // as it is selected.
  CPen* pen = nullptr;
  CBrush* brush = nullptr;
  CFont* font = nullptr;
  // In logical units, so a change of mapping moves its place on the device. The path and the clip
  // rectangle below are in device pixels and stay where they are.
  POINT cur;
  bool inPath = false;
  QPainterPath path;
  bool clipOn = false;
  QRect clip;

  // What SaveDC keeps. SaveDC fills it by position, so a member added or moved here has to be
  // added or moved in that list too, and read back in RestoreDC. The selected bitmap and the path
  // are not part of it.
  struct Saved {
    int mapMode;
    POINT wOrg, vOrg;
    CSize wExt, vExt;
    COLORREF textColour, bkColour;
    int bkMode, polyFill, rop2, arcDir;
    UINT align;
    CPen* pen;
    CBrush* brush;
    CFont* font;
    POINT cur;
    bool clipOn;
    QRect clip;
  };
  std::vector<Saved> saved;

  State() {
    pen = static_cast<CPen*>(CGdiObject::GetStockObject(BLACK_PEN));
    brush = static_cast<CBrush*>(CGdiObject::GetStockObject(WHITE_BRUSH));
    font = static_cast<CFont*>(CGdiObject::GetStockObject(DEFAULT_GUI_FONT));
  }

  // Sizes in millimetres follow from pixels and resolution: 1920 pixels at 96 dpi are 1920 * 254 /
  // 960 = 508.
  void ScreenMetrics() {
    const QSize s = ScreenPixels();
    logPixX = logPixY = kTvxScreenLogPixels;
    horzRes = s.width();
    vertRes = s.height();
    horzSize = MulDiv(horzRes, 254, logPixX * 10);
    vertSize = MulDiv(vertRes, 254, logPixY * 10);
    physW = horzRes;
    physH = vertRes;
    offX = offY = 0;
  }

  // ---- mapping
  // A coordinate of any int (a figure's point far off the page) maps without
  // overflow: the shift is worked in 64 bits and held within int.
  static int Map(int v, int from, int numerator, int denominator, int to) {
    const auto held = [](long long n) { return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX)); };
    return held(static_cast<long long>(MulDiv(held(static_cast<long long>(v) - from), numerator, denominator)) + to);
  }
  // With wOrg 100, vOrg 10, a window extent of 2 and a viewport extent of 3, x = 150 gives 50 * 3
  // / 2 + 10 = 85.
  int Dx(int x) const { return Map(x, wOrg.x, vExt.cx, wExt.cx, vOrg.x); }
  int Dy(int y) const { return Map(y, wOrg.y, vExt.cy, wExt.cy, vOrg.y); }
  // The same formula with the origins and extents exchanged: the 85 above gives 75 * 2 / 3 + 100 =
  // 150. Where one pixel covers several logical units the way there and back may end a little off,
  // because of rounding.
  int Lx(int x) const { return Map(x, vOrg.x, wExt.cx, vExt.cx, wOrg.x); }
  int Ly(int y) const { return Map(y, vOrg.y, wExt.cy, vExt.cy, wOrg.y); }
  QPoint D(int x, int y) const { return {Dx(x), Dy(y)}; }
  // Lengths ignore the origins and lose their sign, so a flipped axis still gives a positive pen
  // width or font height.
  int LenX(int n) const { return std::abs(MulDiv(n, vExt.cx, wExt.cx)); }
  int LenY(int n) const { return std::abs(MulDiv(n, vExt.cy, wExt.cy)); }
  int LogLenX(int n) const { return std::abs(MulDiv(n, wExt.cx, vExt.cx)); }
  int LogLenY(int n) const { return std::abs(MulDiv(n, wExt.cy, vExt.cy)); }
  // True when exactly one of the y extents is negative, as in the metric modes, where y grows
  // upward on the page.
  bool YFlipped() const { return (vExt.cy < 0) != (wExt.cy < 0); }
  // The device rectangle [left, right) x [top, bottom) of two logical corners.
  // The corners are held within the checked limit, so that the edge moved in
  // by one and the rectangle's own width and height cannot overflow however
  // far off a corner lies.
  QRect DRect(int l, int t, int r, int b) const {
    const auto held = [](int v) { return std::clamp(v, -kTvxCheckedIntLimit, kTvxCheckedIntLimit); };
    const int x1 = held(Dx(l)), x2 = held(Dx(r)), y1 = held(Dy(t)), y2 = held(Dy(b));
    // The corners are put in order first, as a flipped y or a caller may swap them. A QRect made
    // of two points includes both, hence the -1: logical 10 to 20 in MM_TEXT covers pixels 10 to
    // 19, a width of 10, and 10 to 10 has width 0.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  }

  void SetMetricExtents() {
    // Logical units per millimetre x 10 for each metric mode.
    auto set = [&](int numerator, int denominator) {
      // The window extent is the page in logical units and the viewport extent the page in pixels.
      // With 212 mm on 800 pixels MM_LOMETRIC gets 2120 to 800, so x = 100, which is 10 mm, lands
      // on pixel 38.
      wExt = {MulDiv(horzSize, numerator, denominator), MulDiv(vertSize, numerator, denominator)};
      // The negative height makes y grow upward: with the origin at the top, the page lies at
      // negative y.
      vExt = {horzRes, -vertRes};
    };
    switch (mapMode) {
      case MM_LOMETRIC: set(10, 1); break;
      case MM_HIMETRIC: set(100, 1); break;
      case MM_LOENGLISH: set(1000, 254); break;
      case MM_HIENGLISH: set(10000, 254); break;
      // 1440 units to the inch, written as 14400 to 254 tenths of a millimetre.
      case MM_TWIPS: set(14400, 254); break;
      case MM_TEXT:
        wExt = {1, 1};
        vExt = {1, 1};
        break;
      // The isotropic and anisotropic modes keep the extents that are there until the caller sets
      // others.
      default: break;
    }
  }

  void FixIsotropic() {
    if (mapMode != MM_ISOTROPIC || wExt.cx == 0 || wExt.cy == 0) return;
    // Device units per logical unit must match in x and y: the larger scale shrinks.
    const double sx = std::abs(static_cast<double>(vExt.cx) / wExt.cx) / logPixX;
    // Each scale is divided by its resolution, so that lengths on paper are compared and not
    // pixels, which matters on devices with unequal resolutions.
    const double sy = std::abs(static_cast<double>(vExt.cy) / wExt.cy) / logPixY;
    // With a window of 100 x 100, a viewport of 400 x 200 and equal resolutions, x has 4 pixels
    // per unit and y has 2, so the viewport width becomes 2 * 100 = 200. The sign of the extent is
    // kept, and with it the direction of the axis.
    if (sx > sy) {
      const int cx = static_cast<int>(std::lround(sy * logPixX * std::abs(wExt.cx)));
      vExt.cx = vExt.cx < 0 ? -cx : cx;
    } else if (sy > sx) {
      const int cy = static_cast<int>(std::lround(sx * logPixY * std::abs(wExt.cy)));
      vExt.cy = vExt.cy < 0 ? -cy : cy;
    }
  }

  // ---- painting helpers
  QPaintDevice* MeasureDevice() {
    // The device whose resolution text is measured for. The painter's own device comes first; a
    // printer before its first page and a measuring DC have no painter and are found further down.
    // Null makes the callers fall back on Qt's default metrics.
    if (painter && painter->device()) return painter->device();
    if (kind == printer && paged) return paged;
    if (kind == memory && bitmap) return bitmap->GetImage();
    if (!measureImage.isNull()) return &measureImage;
    return nullptr;
  }

  // Width in device pixels: 0 for a hairline, otherwise at least 1, so that a thin pen does not
  // vanish when the mapping shrinks it.
  int PenWidth() const {
    const LOGPEN& lp = pen->GetLogPen();
    return lp.lopnWidth.x <= 0 ? 0 : std::max(1, LenX(lp.lopnWidth.x));
  }

  // Qt's dash patterns count in pixels of the pen's width: a printer's
  // pixel is a twelfth of the screen's at 1200 dpi, where dots of one pixel
  // run together and the line prints solid. The pattern is kept at the
  // screen's size on every device.
  void SetDashes(QPen& p, UINT style) const {
    QList<qreal> pattern;
    switch (style) {
      case PS_DASH: pattern = {4, 2}; break;
      case PS_DOT: pattern = {1, 2}; break;
      case PS_DASHDOT: pattern = {4, 2, 1, 2}; break;
      case PS_DASHDOTDOT: pattern = {4, 2, 1, 2, 1, 2}; break;
      // Any other style leaves the pen solid.
      default: return;
    }
    // A scaled page (the preview) shows the printer's pixels smaller.
    const qreal scale =
        std::max<qreal>(1.0, static_cast<qreal>(logPixX) / kTvxScreenLogPixels * std::min(scaleX, scaleY));
    // With a 96 dpi screen a 600 dpi printer has a factor of 6.25, which turns dashes of 4 and 2
    // into 25 and 12.5 pixels. On a preview at scale 0.2 the factor is 1.25. It does not go below
    // 1.
    for (qreal& dash : pattern) dash *= scale;
    p.setDashPattern(pattern);
  }

  QPen MakePen() const {
    const LOGPEN& lp = pen->GetLogPen();
    if (lp.lopnStyle == PS_NULL) return QPen(Qt::NoPen);
    int w = PenWidth();
    // On a scaled page no line gets thinner than a pixel of it, as none does
    // on the printer.
    if (w > 1 && w * std::min(scaleX, scaleY) < 1.0) w = 1;
    QPen p(ToQColor(lp.lopnColor));
    p.setWidth(w);
    // A cosmetic pen ignores the painter's transform, so it stays one pixel wide on a scaled page
    // as well. A pen of 4 pixels at scale 0.1 would come to 0.4 and has just been set to 1 for
    // this.
    p.setCosmetic(w <= 1);
    if (w <= 1) {
      SetDashes(p, lp.lopnStyle);
      // A square cap, Qt's default, would lengthen every dash at both ends and eat into the gaps.
      p.setCapStyle(Qt::FlatCap);
    } else {
      // Geometric pens have round ends and joins.
      p.setCapStyle(Qt::RoundCap);
      p.setJoinStyle(Qt::RoundJoin);
    }
    return p;
  }

  QBrush MakeBrush() const {
    const LOGBRUSH& lb = brush->GetLogBrush();
    if (lb.lbStyle == BS_NULL) return QBrush(Qt::NoBrush);
    if (lb.lbStyle == BS_HATCHED) {
      static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                               Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      // The hatch number serves as an index into the table, so one out of range falls back to the
      // first pattern instead of reading past the end.
      const int h = lb.lbHatch >= 0 && lb.lbHatch < 6 ? lb.lbHatch : 0;
      return QBrush(ToQColor(lb.lbColor), hatches[h]);
    }
    return QBrush(ToQColor(lb.lbColor));
  }

  // Puts the DC's current attributes on the painter; the setters merely store them. Needs an
  // active painter, so callers test CanDraw first. It sets everything anew each time, because text
  // and fill calls change the painter in between.
  void Prepare(bool withPen = true, bool withBrush = true) {
    QPainter& p = *painter;
    p.setPen(withPen ? MakePen() : QPen(Qt::NoPen));
    p.setBrush(withBrush ? MakeBrush() : QBrush(Qt::NoBrush));
    p.setBackgroundMode(bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(ToQColor(bkColour));
    // A raster operation other than the three below paints as a plain copy.
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (rop2 == R2_NOT)
      mode = QPainter::RasterOp_NotDestination;
    else if (rop2 == R2_XORPEN)
      mode = QPainter::RasterOp_SourceXorDestination;
    else if (rop2 == R2_NOTXORPEN)
      mode = QPainter::RasterOp_NotSourceXorDestination;
    p.setCompositionMode(mode);
  }

  QFont MakeFont() {
    const LOGFONT& lf = font->GetLogFont();
    QFont f(QString::fromUtf8(lf.lfFaceName[0] ? lf.lfFaceName : "Arial"));
    f.setKerning(false);
    // Weight 0 means "don't care" and is taken as normal; other values are held to 100 to 900
    // before they become a Qt weight.
    f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // LenY drops the sign, so whether em or cell height is meant is read from lfHeight again
    // further down. Height 0 gets a default of 16 pixels.
    const int h = lf.lfHeight == 0 ? 16 : LenY(lf.lfHeight);
    QPaintDevice* dev = MeasureDevice();
    // The probe for the largest size costs an extra font measurement, so ordinary sizes skip it.
    const int largest = h > kSurelyDrawnPixelSize ? LargestPixelSize(f, dev) : INT_MAX;
    const int first = std::clamp(h, 1, largest);
    f.setPixelSize(first);
    // Negative: the em height.
    if (lf.lfHeight < 0) return f;
    // The cell height: ascent + descent come to h.
    const QFontMetricsF fm = dev ? QFontMetricsF(f, dev) : QFontMetricsF(f);
    // Measures the font with h as its em height and scales by the result: for h = 100 and a cell
    // of 115 the size becomes 100 * 100 / 115, rounded to 87, whose cell is about 100.
    const double cell = fm.ascent() + fm.descent();
    // In doubles: a damaged file's font may be near 2^31 units high.
    if (cell > 0)
      f.setPixelSize(static_cast<int>(std::clamp(std::round(double(h) * first / cell), 1.0, double(largest))));
    return f;
  }

  // The font engine keeps a font's ascent and descent in 16 bits: from 2^14
  // pixels on they wrap round (a cell asked of 50000 pixels measured 5788),
  // and from 2^16 pixels the size itself does (120000 measured 32). Sizes
  // up to this one stay clear of that for fonts no taller than twice their em.
  static constexpr int kSurelyDrawnPixelSize = 8000;
  static constexpr double kLargestMetricPixels = 16000;

  // The largest pixel size of the font whose ascent and descent stay below
  // the wrap, from its proportions at a size measured right.
  static int LargestPixelSize(QFont f, QPaintDevice* dev) {
    constexpr int reference = 1000;
    f.setPixelSize(reference);
    const QFontMetricsF fm = dev ? QFontMetricsF(f, dev) : QFontMetricsF(f);
    // The 1.0 keeps the division below from meeting zero if the font reports no height. An ascent
    // of 905 at size 1000 gives 0.905 and so a largest size of 16000 / 0.905 = 17679 pixels.
    const double tallest = std::max({fm.ascent(), fm.descent(), 1.0}) / reference;
    return std::max(1, static_cast<int>(kLargestMetricPixels / tallest));
  }

  QFontMetricsF Metrics(const QFont& f) {
    QPaintDevice* dev = MeasureDevice();
    return dev ? QFontMetricsF(f, dev) : QFontMetricsF(f);
  }

  // The Qt font and its metrics of each font selected for text, kept while
  // the font's LOGFONT, its height in device units and the measuring device
  // stay what they were made for, so that text does not build them again.
  struct MadeFont {
    LOGFONT log;
    int height = 0;
    QPaintDevice* device = nullptr;
    int dpiX = 0, dpiY = 0;
    QFont font;
    QFontMetricsF metrics{QFont()};
  };
  // Keyed by address without ever following the pointer. If a new font takes the address of a
  // deleted one, the comparison of the LOGFONT notices it.
  std::map<const CFont*, MadeFont> madeFonts;

  // Finds or builds the Qt font of the selected CFont. The reference is good until a later call
  // rebuilds the entry or clears the cache, so use it within one drawing call and do not keep it.
  const MadeFont& SelectedFont() {
    const LOGFONT& lf = font->GetLogFont();
    const int height = LenY(lf.lfHeight);
    QPaintDevice* device = MeasureDevice();
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    auto it = madeFonts.find(font);
    if (it != madeFonts.end() && it->second.height == height && it->second.device == device &&
        it->second.dpiX == dpiX && it->second.dpiY == dpiY && std::memcmp(&it->second.log, &lf, sizeof lf) == 0)
      return it->second;
    // A DC that sees many passing fonts keeps only the recent ones.
    if (it == madeFonts.end() && madeFonts.size() >= 32) madeFonts.clear();
    MadeFont& made = madeFonts[font];
    // Copied byte by byte because the test above compares byte by byte: an assignment need not
    // copy padding, and the entry might then never match.
    std::memcpy(&made.log, &lf, sizeof lf);
    made.height = height;
    made.device = device;
    made.dpiX = dpiX;
    made.dpiY = dpiY;
    made.font = MakeFont();
    made.metrics = Metrics(made.font);
    return made;
  }

  // False for a measuring DC, a memory DC without a bitmap and a printer before its first page.
  // Recording a path and moving the current position work without it.
  bool CanDraw() const { return painter && painter->isActive(); }
};

CDC::CDC() : m(std::make_unique<State>()) { m->ScreenMetrics(); }

CDC::~CDC() { DeleteDC(); }

// The order matters: ReleaseBitmap still needs the kind, EndDoc needs the painter and its device,
// and the window is asked to repaint when the painter on its surface has ended. A second call
// finds nothing left to do.
void CDC::DeleteDC() {
  if (!m) return;
  ReleaseBitmap();
  if (m->docStarted) EndDoc();
  if (m->painter && m->painter->isActive()) m->painter->end();
  m->painter.reset();
  // If the window died first, its surface is gone too and the pointer to it dangles; target, null
  // by then, is tested before it.
  if (m->clientDC && m->target && m->surface) {
    // What was drawn shows at once, without WM_PAINT.
    m->surface->blitOnly += m->target->rect();
    m->target->update();
  }
  m->clientDC = false;
  m->surface = nullptr;
  m->kind = State::none;
  m->madeFonts.clear();
}

// A measuring DC counts as valid although it never has a painter. A memory DC becomes valid with
// its first bitmap, a printer DC with its first page.
bool CDC::IsValid() const { return m->CanDraw() || m->kind == State::measuring; }

// Copies the other DC's metrics but not its mapping, attributes or objects. Without another DC the
// screen metrics from the constructor stay. Nothing can be drawn until a bitmap is selected.
bool CDC::CreateCompatibleDC(CDC* other) {
  if (m->kind != State::none) return false;
  m->kind = State::memory;
  // Compatible with a measuring DC, the memory DC shows that device's page
  // (the print preview): see SelectObject(CBitmap*).
  m->pageOfDevice = other && other->m->kind == State::measuring;
  if (other) {
    m->logPixX = other->m->logPixX;
    m->logPixY = other->m->logPixY;
    m->horzRes = other->m->horzRes;
    m->vertRes = other->m->vertRes;
    m->horzSize = other->m->horzSize;
    m->vertSize = other->m->vertSize;
    m->physW = other->m->physW;
    m->physH = other->m->physH;
    m->pixelRatio = other->m->pixelRatio;
  }
  return true;
}

bool CDC::CreateMeasuringDC(int dpiX, int dpiY, int pageWidth, int pageHeight) {
  if (m->kind != State::none || dpiX <= 0 || dpiY <= 0) return false;
  m->kind = State::measuring;
  // One pixel is enough: the image is there for its resolution, by which fonts are measured, and
  // is not drawn on.
  m->measureImage = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
  m->measureImage.setDotsPerMeterX(MulDiv(dpiX, 10000, 254));
  m->measureImage.setDotsPerMeterY(MulDiv(dpiY, 10000, 254));
  m->logPixX = dpiX;
  m->logPixY = dpiY;
  m->horzRes = m->physW = pageWidth;
  m->vertRes = m->physH = pageHeight;
  // For example 4960 pixels at 600 dpi: 4960 * 254 / 6000 gives 210 mm.
  m->horzSize = MulDiv(pageWidth, 254, dpiX * 10);
  m->vertSize = MulDiv(pageHeight, 254, dpiY * 10);
  return true;
}

namespace {
QPageSize PaperSize(double w, double h) { return QPageSize(QSizeF(w, h), QPageSize::Millimeter); }

// Width and height are those of the upright sheet; the orientation turns it, so callers must not
// swap them for landscape.
void SetUpPage(QPagedPaintDevice& dev, double w, double h, bool landscape) {
  dev.setPageSize(PaperSize(w, h));
  dev.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}
}  // namespace

CSize CDC::PdfPagePixels(double pageWidthMm, double pageHeightMm, bool landscape, int dpi) {
  // Written as "not greater than 0" so that a NaN is refused as well.
  if (dpi <= 0 || !(pageWidthMm > 0) || !(pageHeightMm > 0)) return CSize{0, 0};
  const QPageLayout layout(PaperSize(pageWidthMm, pageHeightMm),
                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                           QPageLayout::Millimeter);
  // Same paper and zero margins as in CreatePdfDC, so the page can be laid out in pixels before
  // any file is opened.
  const QRect paint = layout.paintRectPixels(dpi);
  return CSize{paint.width(), paint.height()};
}

bool CDC::CreatePrinterDC(const std::string& printerName, double pageWidthMm, double pageHeightMm, bool landscape,
                          int dpi) {
  if (m->kind != State::none) return false;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!printerName.empty()) printer->setPrinterName(QString::fromStdString(printerName));
  // QPrinter may settle on PDF output when it has no printer to use. This DC is for a real
  // printer, so anything but the native format is refused.
  if (!printer->isValid() || printer->outputFormat() != QPrinter::NativeFormat) return false;
  printer->setResolution(dpi);
  SetUpPage(*printer, pageWidthMm, pageHeightMm, landscape);
  m->qprinter = std::move(printer);
  m->paged = m->qprinter.get();
  m->kind = State::printer;
  return true;
}

bool CDC::CreatePdfDC(const std::string& path, double pageWidthMm, double pageHeightMm, bool landscape, int dpi) {
  if (m->kind != State::none || path.empty()) return false;
  auto file = std::make_unique<QSaveFile>(QString::fromStdString(path));
  // Opened at once, so a path that cannot be written fails here and not after the pages are drawn.
  if (!file->open(QIODevice::WriteOnly)) return false;
  auto pdf = std::make_unique<QPdfWriter>(file.get());
  pdf->setResolution(dpi);
  SetUpPage(*pdf, pageWidthMm, pageHeightMm, landscape);
  // Without margins the printable rectangle is the whole sheet and the physical offsets come out
  // as 0.
  pdf->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  m->pdfFile = std::move(file);
  m->pdf = std::move(pdf);
  m->paged = m->pdf.get();
  m->kind = State::printer;
  return true;
}

// Takes the metrics from the page layout; until this call the DC still reports those of the screen
// that its constructor set. Layout that depends on GetDeviceCaps therefore belongs after it.
// Returns -1 if the DC does not print or a document is already open.
int CDC::StartDoc(const std::string& title) {
  if (m->kind != State::printer || m->docStarted) return -1;
  if (m->qprinter) m->qprinter->setDocName(QString::fromStdString(title));
  if (m->pdf) m->pdf->setTitle(QString::fromStdString(title));
  // The printable rectangle in device pixels decides the metrics.
  const QPageLayout layout = m->paged->pageLayout();
  const int dpi = m->qprinter ? m->qprinter->resolution() : m->pdf->resolution();
  const QRect paint = layout.paintRectPixels(dpi);
  const QRect full = layout.fullRectPixels(dpi);
  const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);
  m->logPixX = m->logPixY = dpi;
  m->horzRes = paint.width();
  m->vertRes = paint.height();
  m->horzSize = static_cast<int>(std::lround(paintMm.width()));
  m->vertSize = static_cast<int>(std::lround(paintMm.height()));
  m->physW = full.width();
  m->physH = full.height();
  // The distance from the sheet's edge to the printable area, in pixels. Logical drawing starts at
  // the printable area.
  m->offX = paint.left() - full.left();
  m->offY = paint.top() - full.top();
  // A metric mode chosen before StartDoc had extents worked out from the screen, so they are
  // computed again for the page.
  m->SetMetricExtents();
  m->docStarted = true;
  m->pagesStarted = 0;
  return 1;
}

int CDC::StartPage() {
  if (!m->docStarted) return -1;
  // Beginning a QPainter on a paged device opens its first page, so newPage is needed from the
  // second page on. One painter serves the whole document.
  if (m->pagesStarted == 0) {
    m->painter = std::make_unique<QPainter>();
    if (!m->painter->begin(m->paged)) {
      m->painter.reset();
      return -1;
    }
  } else if (!m->paged->newPage()) {
    return -1;
  }
  ++m->pagesStarted;
  return 1;
}

// Nothing has to be done here: a page closes when the next one starts or the document ends.
int CDC::EndPage() { return m->docStarted ? 1 : -1; }

int CDC::EndDoc() {
  if (!m->docStarted) return -1;
  // Cleared first, so that a failed ending is not tried again by DeleteDC.
  m->docStarted = false;
  bool ended = true;
  // Must come before the file is committed, since ending the painter is what completes the PDF
  // data.
  if (m->painter && m->painter->isActive()) ended = m->painter->end();
  m->painter.reset();
  // A PDF that could not be written whole (disk full, file-size limit)
  // leaves the file of that name as it was.
  if (m->pdfFile && m->pdfFile->isOpen()) {
    // A non-zero result is kept for GetWriteError and makes EndDoc return -1.
    m->writeError = ended ? TvxCommitSaveFile(*m->pdfFile) : TvxDiscardSaveFile(*m->pdfFile);
    if (m->writeError) return -1;
  }
  return ended ? 1 : -1;
}

int CDC::AbortDoc() {
  if (!m->docStarted) return -1;
  if (m->qprinter) m->qprinter->abort();
  // Cancelled before EndDoc runs: a QSaveFile that was cancelled does not replace the file of that
  // name when committed. The result of EndDoc is of no interest then.
  if (m->pdfFile) m->pdfFile->cancelWriting();
  EndDoc();
  return 1;
}

bool CDC::IsPrinting() const { return m->kind == State::printer; }

int CDC::GetWriteError() const { return m->writeError; }

double CDC::GetPixelRatio() const { return m->pixelRatio; }

int CDC::GetDeviceCaps(int index) const {
  switch (index) {
    case HORZSIZE: return m->horzSize;
    case VERTSIZE: return m->vertSize;
    case HORZRES: return m->horzRes;
    case VERTRES: return m->vertRes;
    case BITSPIXEL: return 32;
    case LOGPIXELSX: return m->logPixX;
    case LOGPIXELSY: return m->logPixY;
    // The physical values are reported by printing DCs only, although a memory DC may carry copies
    // of them.
    case PHYSICALWIDTH: return m->kind == State::printer ? m->physW : 0;
    case PHYSICALHEIGHT: return m->kind == State::printer ? m->physH : 0;
    case PHYSICALOFFSETX: return m->kind == State::printer ? m->offX : 0;
    case PHYSICALOFFSETY: return m->kind == State::printer ? m->offY : 0;
    default: return 0;
  }
}

// Answers two queries, the printable area's offset and the sheet's size, both in pixels. 0 means
// not supported, not a printing DC or no place for the answer.
int CDC::Escape(int escape, POINT* out) const {
  if (m->kind != State::printer || !out) return 0;
  if (escape == GETPRINTINGOFFSET) {
    out->x = m->offX;
    out->y = m->offY;
    return 1;
  }
  if (escape == GETPHYSPAGESIZE) {
    out->x = m->physW;
    out->y = m->physH;
    return 1;
  }
  return 0;
}

// ---- mapping

int CDC::SetMapMode(int mode) {
  const int old = m->mapMode;
  // An unknown mode changes nothing and returns 0; otherwise the former mode is returned.
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  m->mapMode = mode;
  m->SetMetricExtents();
  // Entering the isotropic mode keeps the extents of the mode before, so they have to be evened
  // out at once.
  m->FixIsotropic();
  return old;
}
int CDC::GetMapMode() const { return m->mapMode; }

POINT CDC::SetWindowOrg(int x, int y) {
  const POINT old = m->wOrg;
  m->wOrg = {x, y};
  return old;
}
POINT CDC::GetWindowOrg() const { return m->wOrg; }

POINT CDC::SetViewportOrg(int x, int y) {
  const POINT old = m->vOrg;
  m->vOrg = {x, y};
  return old;
}
POINT CDC::OffsetViewportOrg(int dx, int dy) {
  const POINT old = m->vOrg;
  m->vOrg = {old.x + dx, old.y + dy};
  return old;
}
POINT CDC::GetViewportOrg() const { return m->vOrg; }

CSize CDC::SetWindowExt(int cx, int cy) {
  const CSize old = m->wExt;
  // The fixed modes own their extents, so the call is ignored there. A zero is ignored too, as the
  // extents are divisors.
  if ((m->mapMode != MM_ISOTROPIC && m->mapMode != MM_ANISOTROPIC) || cx == 0 || cy == 0) return old;
  m->wExt = {cx, cy};
  m->FixIsotropic();
  return old;
}
CSize CDC::GetWindowExt() const { return m->wExt; }

// In isotropic mode set the window extent first, because each call shrinks the viewport to fit.
// From 1 x 1, with equal resolutions, window 200 x 100 and then viewport 400 x 200 keeps 400 x
// 200; in the other order the viewport is cut to 200 x 200 and then to 200 x 100.
CSize CDC::SetViewportExt(int cx, int cy) {
  const CSize old = m->vExt;
  if ((m->mapMode != MM_ISOTROPIC && m->mapMode != MM_ANISOTROPIC) || cx == 0 || cy == 0) return old;
  m->vExt = {cx, cy};
  m->FixIsotropic();
  return old;
}
CSize CDC::GetViewportExt() const { return m->vExt; }

void CDC::LPtoDP(POINT* points, int count) const {
  for (int i = 0; i < count; ++i) points[i] = {m->Dx(points[i].x), m->Dy(points[i].y)};
}

void CDC::DPtoLP(POINT* points, int count) const {
  for (int i = 0; i < count; ++i) points[i] = {m->Lx(points[i].x), m->Ly(points[i].y)};
}

// Converts the two corners as points and does not put them in order, unlike DRect: where y is
// flipped, top may come out greater than bottom.
void CDC::LPtoDP(RECT* r) const {
  POINT p[2] = {{r->left, r->top}, {r->right, r->bottom}};
  LPtoDP(p, 2);
  *r = {p[0].x, p[0].y, p[1].x, p[1].y};
}

void CDC::DPtoLP(RECT* r) const {
  POINT p[2] = {{r->left, r->top}, {r->right, r->bottom}};
  DPtoLP(p, 2);
  *r = {p[0].x, p[0].y, p[1].x, p[1].y};
}

// ---- attributes

COLORREF CDC::SetTextColor(COLORREF c) { return std::exchange(m->textColour, c); }
COLORREF CDC::GetTextColor() const { return m->textColour; }
// These setters store the value unchecked and return the old one; the painter learns of it at the
// next Prepare or text call.
COLORREF CDC::SetBkColor(COLORREF c) { return std::exchange(m->bkColour, c); }
COLORREF CDC::GetBkColor() const { return m->bkColour; }
int CDC::SetBkMode(int mode) { return std::exchange(m->bkMode, mode); }
int CDC::GetBkMode() const { return m->bkMode; }
UINT CDC::SetTextAlign(UINT align) { return std::exchange(m->align, align); }
UINT CDC::GetTextAlign() const { return m->align; }
int CDC::SetPolyFillMode(int mode) { return std::exchange(m->polyFill, mode); }
int CDC::GetPolyFillMode() const { return m->polyFill; }
int CDC::SetROP2(int mode) { return std::exchange(m->rop2, mode); }
int CDC::GetROP2() const { return m->rop2; }
int CDC::SetArcDirection(int direction) { return std::exchange(m->arcDir, direction); }
int CDC::GetArcDirection() const { return m->arcDir; }

// ---- objects

CPen* CDC::SelectObject(CPen* pen) {
  // An object that was not created is refused and the current one stays. Otherwise the former
  // object is returned, so that the caller can select it back before its own goes away.
  if (!pen || !pen->GetSafeHandle()) return nullptr;
  return std::exchange(m->pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (!brush || !brush->GetSafeHandle()) return nullptr;
  return std::exchange(m->brush, brush);
}

CFont* CDC::SelectObject(CFont* font) {
  if (!font || !font->GetSafeHandle()) return nullptr;
  return std::exchange(m->font, font);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  // Null is returned both on refusal and when no bitmap was selected before.
  if (m->kind != State::memory || !bitmap || !bitmap->GetImage()) return nullptr;
  CBitmap* old = m->bitmap;
  // The old painter has to end before a new one opens, also when the same bitmap is selected
  // again.
  ReleaseBitmap();
  m->bitmap = bitmap;
  // Lets the bitmap's destructor find this DC and have it let go of the image.
  bitmap->m_pSelectedIn = this;
  m->painter = std::make_unique<QPainter>(bitmap->GetImage());
  // A page of a measuring DC's device is drawn in that device's pixels (its
  // HORZRES x VERTRES) and scaled onto the bitmap beneath the mapping: a
  // figure that switches the map mode (which resets the extents) keeps the
  // page's scale, as a printer's page keeps its pixels.
  if (m->pageOfDevice && m->horzRes > 0 && m->vertRes > 0) {
    const CSize size = bitmap->GetSize();
    // A page 4960 pixels wide on a bitmap 496 wide gives a scale of 0.1.
    m->scaleX = static_cast<double>(size.cx) / m->horzRes;
    m->scaleY = static_cast<double>(size.cy) / m->vertRes;
  }
  // A new painter starts without a transform, so the scale is applied for each bitmap.
  m->ApplyDeviceScale();
  return old;
}

void CDC::ReleaseBitmap() {
  // DeleteDC calls this for every kind of DC, so the painter is touched for a memory DC alone; a
  // window's or printer's painter has to go on until its own end.
  if (m->painter && m->painter->isActive() && m->kind == State::memory) m->painter->end();
  if (m->kind == State::memory) m->painter.reset();
  if (m->bitmap) m->bitmap->m_pSelectedIn = nullptr;
  m->bitmap = nullptr;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (auto* p = dynamic_cast<CPen*>(object)) return SelectObject(p);
  if (auto* b = dynamic_cast<CBrush*>(object)) return SelectObject(b);
  if (auto* f = dynamic_cast<CFont*>(object)) return SelectObject(f);
  if (auto* bm = dynamic_cast<CBitmap*>(object)) return SelectObject(bm);
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(CGdiObject::GetStockObject(index)); }
CPen* CDC::GetCurrentPen() const { return m->pen; }
CBrush* CDC::GetCurrentBrush() const { return m->brush; }
CFont* CDC::GetCurrentFont() const { return m->font; }

// Returns the depth after saving, counted from 1, which is the number RestoreDC takes to come back
// to this state.
int CDC::SaveDC() {
  State& s = *m;
  s.saved.push_back({s.mapMode, s.wOrg, s.vOrg, s.wExt, s.vExt, s.textColour, s.bkColour, s.bkMode, s.polyFill, s.rop2,
                     s.arcDir, s.align, s.pen, s.brush, s.font, s.cur, s.clipOn, s.clip});
  return static_cast<int>(s.saved.size());
}

bool CDC::RestoreDC(int saved) {
  State& s = *m;
  const int n = static_cast<int>(s.saved.size());
  // A negative number counts back from the latest, a positive one is a depth. With three states
  // saved, -1 gives index 2, and 1 gives index 0.
  const int index = saved < 0 ? n + saved : saved - 1;
  if (index < 0 || index >= n) return false;
  // Copied out, because the next line removes this state and all those saved after it.
  const State::Saved v = s.saved[static_cast<size_t>(index)];
  s.saved.resize(static_cast<size_t>(index));
  s.mapMode = v.mapMode;
  s.wOrg = v.wOrg;
  s.vOrg = v.vOrg;
  s.wExt = v.wExt;
  s.vExt = v.vExt;
  s.textColour = v.textColour;
  s.bkColour = v.bkColour;
  s.bkMode = v.bkMode;
  s.polyFill = v.polyFill;
  s.rop2 = v.rop2;
  s.arcDir = v.arcDir;
  s.align = v.align;
  s.pen = v.pen;
  s.brush = v.brush;
  s.font = v.font;
  s.cur = v.cur;
  s.clipOn = v.clipOn;
  s.clip = v.clip;
  // Other attributes reach the painter through Prepare or the text calls, but the clip is set on
  // it directly and has to be put back here.
  if (s.CanDraw()) {
    if (s.clipOn)
      s.painter->setClipRect(s.clip);
    else
      s.painter->setClipping(false);
  }
  return true;
}

// ---- drawing

POINT CDC::MoveTo(int x, int y) {
  const POINT old = m->cur;
  m->cur = {x, y};
  // Points enter the path in device pixels, so a later change of mapping does not move them.
  if (m->inPath) m->path.moveTo(m->D(x, y));
  return old;
}

bool CDC::LineTo(int x, int y) {
  // The start is worked out before the current position is overwritten. The position moves even if
  // nothing can be drawn.
  const QPoint from = m->D(m->cur.x, m->cur.y), to = m->D(x, y);
  m->cur = {x, y};
  if (m->inPath) {
    // Without a MoveTo since BeginPath the figure starts at the DC's current position.
    if (m->path.elementCount() == 0) m->path.moveTo(from);
    m->path.lineTo(to);
    return true;
  }
  if (!m->CanDraw()) return false;
  m->Prepare(true, false);
  m->painter->drawLine(from, to);
  return true;
}

POINT CDC::GetCurrentPosition() const { return m->cur; }

bool CDC::Rectangle(int l, int t, int r, int b) {
  const QRect d = m->DRect(l, t, r, b);
  if (m->inPath) {
    m->path.addRect(QRectF(d.left(), d.top(), d.width(), d.height()));
    return true;
  }
  if (!m->CanDraw()) return false;
  // The brush fills the inside, the pen draws the edge on the outermost
  // pixels: nothing on the right and bottom coordinates themselves.
  m->Prepare(false, true);
  m->painter->fillRect(d, m->painter->brush());
  if (m->pen->GetLogPen().lopnStyle != PS_NULL) {
    m->Prepare(true, false);
    // Qt's outline of a rectangle covers one pixel more than its width, so it is drawn one
    // smaller: pixels 10 to 19 have width 10 and are outlined with width 9.
    m->painter->drawRect(QRect(d.left(), d.top(), d.width() - 1, d.height() - 1));
  }
  return true;
}

bool CDC::Ellipse(int l, int t, int r, int b) {
  const QRect d = m->DRect(l, t, r, b);
  if (m->inPath) {
    m->path.addEllipse(QRectF(d.left(), d.top(), d.width(), d.height()));
    return true;
  }
  if (!m->CanDraw()) return false;
  m->Prepare();
  // One smaller in each direction, as the outline adds a pixel; the curve then stays inside the
  // box.
  m->painter->drawEllipse(QRectF(d.left(), d.top(), d.width() - 1, d.height() - 1));
  return true;
}

bool CDC::RoundRect(int l, int t, int r, int b, int w, int h) {
  const QRect d = m->DRect(l, t, r, b);
  if (!m->CanDraw()) return false;
  m->Prepare();
  // The caller gives the full width and height of the corner's ellipse and Qt takes radii: 20
  // pixels become 10.
  m->painter->drawRoundedRect(QRectF(d.left(), d.top(), d.width() - 1, d.height() - 1), m->LenX(w) / 2.0,
                              m->LenY(h) / 2.0);
  return true;
}

namespace {
enum class ArcKind { arc, arcTo, chord, pie };

// Start angle and sweep (degrees, Qt's counter-clockwise on the device) of an
// arc of a box from the radial through (x1, y1) to the one through (x2, y2).
void ArcAngles(const QRectF& box, QPointF p1, QPointF p2, bool clockwiseOnDevice, double& start, double& sweep) {
  const QPointF c = box.center();
  // The device's y grows downward and Qt's angles go counter-clockwise, hence the minus: a point
  // right of the centre is at 0 degrees, one above it at 90.
  auto angle = [&](QPointF p) { return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180.0 / std::numbers::pi; };
  start = angle(p1);
  double end = angle(p2);
  // From 0 to 90 degrees the sweep is 90 counter-clockwise and 90 - 360 = -270 clockwise. Two
  // equal radials give a whole turn and not an empty arc.
  sweep = end - start;
  if (clockwiseOnDevice) {
    while (sweep >= 0) sweep -= 360;
  } else {
    while (sweep <= 0) sweep += 360;
  }
}
}  // namespace

bool CDC::DrawArcShape(int shape, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  State& s = *m;
  const auto kind = static_cast<ArcKind>(shape);
  const QRect d = s.DRect(l, t, r, b);
  const QRectF box(d.left(), d.top(), d.width() - 1, d.height() - 1);
  // The direction holds in logical space; a flipped y turns it round on the device.
  const bool clockwise = (s.arcDir == AD_CLOCKWISE) != s.YFlipped();
  double start = 0, sweep = 0;
  ArcAngles(box, s.D(x1, y1), s.D(x2, y2), clockwise, start, sweep);
  QPainterPath path;
  if (kind == ArcKind::pie) path.moveTo(box.center());
  path.arcMoveTo(box, start);
  const QPointF arcStart = path.currentPosition();
  if (kind == ArcKind::arcTo) {
    // Starts the path anew at the DC's current position and joins it to the arc by a straight
    // line.
    path = QPainterPath(s.D(s.cur.x, s.cur.y));
    path.lineTo(arcStart);
  }
  path.arcTo(box, start, sweep);
  if (kind == ArcKind::chord || kind == ArcKind::pie) path.closeSubpath();
  if (kind == ArcKind::arcTo) {
    const QPointF end = path.currentPosition();
    // The arc's end becomes the current position, turned back into logical units, so that a
    // following LineTo goes on from there. This happens also inside a path or without a painter.
    s.cur = {s.Lx(static_cast<int>(std::lround(end.x()))), s.Ly(static_cast<int>(std::lround(end.y())))};
  }
  if (s.inPath) {
    s.path.addPath(path);
    return true;
  }
  if (!s.CanDraw()) return false;
  const bool filled = kind == ArcKind::chord || kind == ArcKind::pie;
  s.Prepare(true, filled);
  s.painter->drawPath(path);
  return true;
}

bool CDC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return DrawArcShape(static_cast<int>(ArcKind::arc), l, t, r, b, x1, y1, x2, y2);
}
bool CDC::ArcTo(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return DrawArcShape(static_cast<int>(ArcKind::arcTo), l, t, r, b, x1, y1, x2, y2);
}
bool CDC::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return DrawArcShape(static_cast<int>(ArcKind::chord), l, t, r, b, x1, y1, x2, y2);
}
bool CDC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return DrawArcShape(static_cast<int>(ArcKind::pie), l, t, r, b, x1, y1, x2, y2);
}

// Needs at least two points. Unlike LineTo it neither starts from the current position nor moves
// it.
bool CDC::Polyline(const POINT* points, int count) {
  if (!points || count < 2) return false;
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << m->D(points[i].x, points[i].y);
  if (m->inPath) {
    m->path.addPolygon(QPolygonF(poly));
    return true;
  }
  if (!m->CanDraw()) return false;
  m->Prepare(true, false);
  m->painter->drawPolyline(poly);
  return true;
}

bool CDC::Polygon(const POINT* points, int count) {
  if (!points || count < 2) return false;
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << m->D(points[i].x, points[i].y);
  if (m->inPath) {
    m->path.addPolygon(QPolygonF(poly));
    m->path.closeSubpath();
    return true;
  }
  if (!m->CanDraw()) return false;
  m->Prepare();
  // The fill mode decides where the outline crosses itself: winding fills the overlap, alternate
  // leaves it out.
  m->painter->drawPolygon(poly, m->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  return true;
}

// The points of all polygons follow one another, counts[k] of them for polygon k: counts of 4 and
// 3 use points 0 to 3 and 4 to 6. The array must hold the sum of the counts.
bool CDC::PolyPolygon(const POINT* points, const int* counts, int polygons) {
  if (!points || !counts || polygons <= 0) return false;
  QPainterPath path;
  // All polygons share one path, so the fill rule works across them; with alternate filling a
  // polygon inside another becomes a hole.
  path.setFillRule(m->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  int at = 0;
  for (int k = 0; k < polygons; ++k) {
    QPolygonF poly;
    for (int i = 0; i < counts[k]; ++i, ++at) poly << m->D(points[at].x, points[at].y);
    path.addPolygon(poly);
    path.closeSubpath();
  }
  if (m->inPath) {
    m->path.addPath(path);
    return true;
  }
  if (!m->CanDraw()) return false;
  m->Prepare();
  m->painter->drawPath(path);
  return true;
}

void CDC::FillRect(const RECT& r, CBrush* brush) {
  if (!m->CanDraw() || !brush) return;
  // Borrowed for the length of the call so that Prepare builds it. The selected brush is put back
  // at the end, so no early return may come between.
  CBrush* old = std::exchange(m->brush, brush);
  m->Prepare(false, true);
  m->painter->fillRect(m->DRect(r.left, r.top, r.right, r.bottom), m->painter->brush());
  m->brush = old;
}

void CDC::FillSolidRect(const RECT& r, COLORREF colour) {
  if (!m->CanDraw()) return;
  // An earlier Prepare may have left a raster operation on the painter, so the copy mode is set
  // explicitly. The DC's background colour is not changed.
  m->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  m->painter->fillRect(m->DRect(r.left, r.top, r.right, r.bottom), ToQColor(colour));
}

void CDC::FrameRect(const RECT& r, CBrush* brush) {
  if (!m->CanDraw() || !brush) return;
  const QRect d = m->DRect(r.left, r.top, r.right, r.bottom);
  CBrush* old = std::exchange(m->brush, brush);
  m->Prepare(false, true);
  const QBrush b = m->painter->brush();
  // The frame is one device pixel thick whatever the mapping. The right and bottom of a QRect are
  // its last pixels, so all four strips lie inside the rectangle.
  m->painter->fillRect(QRect(d.left(), d.top(), d.width(), 1), b);
  m->painter->fillRect(QRect(d.left(), d.bottom(), d.width(), 1), b);
  m->painter->fillRect(QRect(d.left(), d.top(), 1, d.height()), b);
  m->painter->fillRect(QRect(d.right(), d.top(), 1, d.height()), b);
  m->brush = old;
}

void CDC::InvertRect(const RECT& r) {
  if (!m->CanDraw()) return;
  // The operation negates what is there and ignores the colour given. Inverting the same rectangle
  // twice brings the first picture back.
  m->painter->setCompositionMode(QPainter::RasterOp_NotDestination);
  m->painter->fillRect(m->DRect(r.left, r.top, r.right, r.bottom), Qt::black);
  m->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
  if (!m->CanDraw()) return static_cast<COLORREF>(-1);
  m->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Paints one device pixel, even where a logical unit covers several.
  m->painter->fillRect(QRect(m->D(x, y), QSize(1, 1)), ToQColor(colour));
  return colour;
}

COLORREF CDC::GetPixel(int x, int y) const {
  // Pixels can be read from a memory DC's bitmap or from a window's surface. Printers, measuring
  // DCs and a paint DC that draws straight on its widget have no image to read and give the value
  // -1.
  QImage* image = m->kind == State::memory && m->bitmap ? m->bitmap->GetImage()
                  : m->surface                          ? &m->surface->image
                                                        : nullptr;
  if (!image) return static_cast<COLORREF>(-1);
  const qreal dpr = image->devicePixelRatio();
  // The image is finer than the DC by its pixel ratio: at ratio 2 the point (10, 5) is read at
  // (20, 10).
  const QPoint d = m->D(x, y) * dpr;
  if (!image->rect().contains(d)) return static_cast<COLORREF>(-1);
  return FromQColor(image->pixelColor(d));
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD) {
  // The source must be a memory DC with a bitmap in it; window contents cannot be copied this way.
  if (!m->CanDraw() || !source || source->m->kind != State::memory || !source->m->bitmap) return false;
  // Each DC maps the rectangle with its own mapping, so the picture is stretched if the two scales
  // differ.
  const QRect target = m->DRect(x, y, x + width, y + height);
  const QRect from = source->m->DRect(sx, sy, sx + width, sy + height);
  const QImage& image = *source->m->bitmap->GetImage();
  const qreal dpr = image.devicePixelRatio();
  m->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The source rectangle of drawImage counts in the image's own pixels, hence the factor; the
  // target counts in those of the painter.
  m->painter->drawImage(target, image,
                        QRectF(from.left() * dpr, from.top() * dpr, from.width() * dpr, from.height() * dpr));
  return true;
}

// Discards any path not yet used. Until EndPath, lines, shapes and polygons are collected instead
// of drawn.
bool CDC::BeginPath() {
  m->inPath = true;
  m->path = QPainterPath();
  return true;
}

// Stops collecting but keeps the path for FillPath, StrokePath or StrokeAndFillPath, which use it
// up. If these cannot draw, they return false and leave it in place.
bool CDC::EndPath() {
  m->inPath = false;
  return true;
}

bool CDC::FillPath() {
  if (!m->CanDraw()) return false;
  m->Prepare(false, true);
  // The fill mode is read now, so it may still be set after the path was recorded.
  m->path.setFillRule(m->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  m->painter->drawPath(m->path);
  m->path = QPainterPath();
  return true;
}

bool CDC::StrokePath() {
  if (!m->CanDraw()) return false;
  m->Prepare(true, false);
  m->painter->drawPath(m->path);
  m->path = QPainterPath();
  return true;
}

bool CDC::StrokeAndFillPath() {
  if (!m->CanDraw()) return false;
  m->Prepare(true, true);
  m->path.setFillRule(m->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  m->painter->drawPath(m->path);
  m->path = QPainterPath();
  return true;
}

int CDC::IntersectClipRect(int l, int t, int r, int b) {
  const QRect d = m->DRect(l, t, r, b);
  // Kept in device pixels, so later changes of mapping leave it alone. The first call sets the
  // clip, later ones can only make it smaller; to widen it again use RestoreDC or SelectClipRgn.
  m->clip = m->clipOn ? (m->clip & d) : d;
  m->clipOn = true;
  if (m->CanDraw()) m->painter->setClipRect(m->clip);
  // 1 stands for an empty clip, 2 for a rectangle.
  return m->clip.isEmpty() ? 1 : 2;
}

int CDC::SelectClipRgn(std::nullptr_t) {
  // Removes the whole clip, also the one that CPaintDC put round the area to repaint.
  m->clipOn = false;
  if (m->CanDraw()) m->painter->setClipping(false);
  return 1;
}

// ---- text

bool CDC::TextOut(int x, int y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  const State::MadeFont& made = m->SelectedFont();
  const QFont& font = made.font;
  const QFontMetricsF& fm = made.metrics;
  const bool update = (m->align & TA_UPDATECP) != 0;
  // Horizontal and vertical alignment share one word with the flags; each mask cuts out one field,
  // so that it can be compared as a whole.
  const UINT h = m->align & 6, v = m->align & 24;
  // Measured only where the alignment, the current position or an opaque
  // background needs the width.
  const bool measure = h != TA_LEFT || update || m->bkMode == OPAQUE;
  const double width = measure ? fm.horizontalAdvance(s) : 0.0;
  // With TA_UPDATECP the text goes to the current position, and x and y are ignored.
  const QPoint ref = update ? m->D(m->cur.x, m->cur.y) : m->D(x, y);
  // Offsets from the reference point: text 60 pixels wide starts at -30 when centred and at -60
  // when aligned right.
  const double x0 = h == TA_RIGHT ? -width : h == TA_CENTER ? -width / 2 : 0;
  // Qt places text by its baseline. For top alignment that lies an ascent below the reference
  // point, for bottom alignment a descent above it.
  const double base = v == TA_BASELINE ? 0 : v == TA_BOTTOM ? -fm.descent() : fm.ascent();
  // The position moves on past the text for left alignment, back for right alignment, and stays
  // for centred text.
  if (update && h == TA_LEFT) m->cur.x = m->Lx(ref.x() + static_cast<int>(std::lround(width)));
  if (update && h == TA_RIGHT) m->cur.x = m->Lx(ref.x() - static_cast<int>(std::lround(width)));
  // A measuring DC reports success with the position moved, so the same drawing code can run on it
  // to find out its layout.
  if (!m->CanDraw()) return m->kind == State::measuring;
  QPainter& p = *m->painter;
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The origin moves to the reference point first, so that the rotation turns the text about that
  // point.
  p.translate(ref);
  // Tenths of a degree counter-clockwise, while Qt rotates clockwise: 900 becomes a turn of -90
  // degrees.
  const LONG esc = m->font->GetLogFont().lfEscapement;
  // In double: a damaged print file may give the int range's end.
  if (esc != 0) p.rotate(-static_cast<double>(esc) / 10.0);
  p.setFont(font);
  if (m->bkMode == OPAQUE)
    p.fillRect(QRectF(x0, base - fm.ascent(), width, fm.ascent() + fm.descent()), ToQColor(m->bkColour));
  p.setPen(ToQColor(m->textColour));
  p.drawText(QPointF(x0, base), s);
  p.restore();
  return true;
}

bool CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::string& text) {
  // Goes on to TextOut even without a painter, since that still moves the current position and
  // gives the measuring DC's answer.
  if (!rect || !m->CanDraw()) return TextOut(x, y, text);
  const QRect d = m->DRect(rect->left, rect->top, rect->right, rect->bottom);
  if (options & ETO_OPAQUE) {
    m->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m->painter->fillRect(d, ToQColor(m->bkColour));
  }
  if (!(options & ETO_CLIPPED)) return TextOut(x, y, text);
  m->painter->save();
  // Narrows the DC's clip if there is one and otherwise sets the rectangle alone. The save and
  // restore around it bring the former clip back.
  m->painter->setClipRect(d, m->clipOn ? Qt::IntersectClip : Qt::ReplaceClip);
  const bool done = TextOut(x, y, text);
  m->painter->restore();
  return done;
}

int CDC::DrawText(const std::string& text, RECT* rect, UINT format) {
  if (!rect) return 0;
  QString s = QString::fromStdString(text);
  const State::MadeFont& made = m->SelectedFont();
  const QFont& font = made.font;
  const QFontMetricsF& fm = made.metrics;
  const QRect d = m->DRect(rect->left, rect->top, rect->right, rect->bottom);
  // Centre wins over right if both are given. Vertical centring and bottom alignment count for
  // single lines only; other text starts at the top.
  int flags = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
    flags |= Qt::AlignVCenter;
  else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
    flags |= Qt::AlignBottom;
  else
    flags |= Qt::AlignTop;
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
  // Unless DT_NOPREFIX is given, an ampersand underlines the next letter and is not printed
  // itself.
  if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  if (format & DT_NOCLIP) flags |= Qt::TextDontClip;
  // Measured in a huge box aligned to the top left, so that neither the box nor the alignment
  // limits or shifts the result. With word wrap the width has to be the real one, as it decides
  // the number of lines.
  const QRectF bound =
      fm.boundingRect(QRectF(d.left(), d.top(), (format & DT_WORDBREAK) ? d.width() : 1e6, 1e6),
                      (flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom)) |
                          Qt::AlignLeft | Qt::AlignTop,
                      s);
  const int height = static_cast<int>(std::ceil(bound.height()));
  // Only measures: the left and top edges stay, right and bottom are moved to fit the text, and
  // nothing is drawn.
  if (format & DT_CALCRECT) {
    const int w = static_cast<int>(std::ceil(bound.width()));
    rect->right = m->Lx(d.left() + w);
    rect->bottom = m->Ly(d.top() + height);
    // With y growing upward the bottom lies below the top at a smaller value: top 0 and a height
    // of 40 give -40.
    if (m->YFlipped()) rect->bottom = rect->top - m->LogLenY(height);
    return m->LogLenY(height);
  }
  // The height is returned even if nothing can be drawn, so that a layout can go on.
  if (!m->CanDraw()) return m->LogLenY(height);
  QPainter& p = *m->painter;
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setFont(font);
  p.setPen(ToQColor(m->textColour));
  if (m->bkMode == OPAQUE) {
    QRectF filled = QStyle::alignedRect(Qt::LeftToRight, Qt::Alignment(flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                                        bound.size().toSize(), d);
    p.fillRect(filled, ToQColor(m->bkColour));
  }
  p.drawText(d, flags, s);
  p.restore();
  return m->LogLenY(height);
}

// In logical units and without regard to the font's rotation. An empty text has width 0 but the
// full height of a line.
CSize CDC::GetTextExtent(const std::string& text) const {
  const State::MadeFont& made = m->SelectedFont();
  const QFontMetricsF& fm = made.metrics;
  const int w = static_cast<int>(std::lround(fm.horizontalAdvance(QString::fromStdString(text))));
  const int h = static_cast<int>(std::lround(fm.ascent() + fm.descent()));
  return {m->LogLenX(w), m->LogLenY(h)};
}

bool CDC::GetTextMetrics(TEXTMETRIC* tm) const {
  if (!tm) return false;
  const State::MadeFont& made = m->SelectedFont();
  const QFont& font = made.font;
  const QFontMetricsF& fm = made.metrics;
  const int ascent = static_cast<int>(std::lround(fm.ascent()));
  const int descent = static_cast<int>(std::lround(fm.descent()));
  tm->tmAscent = m->LogLenY(ascent);
  tm->tmDescent = m->LogLenY(descent);
  // Converted from the sum in pixels, so rounding may set it apart from tmAscent plus tmDescent.
  // At two pixels per unit an ascent of 3 and a descent of 1 give 2 and 1, but a height of 2.
  tm->tmHeight = m->LogLenY(ascent + descent);
  // The part of the cell beyond the em size: a cell of 115 pixels for a font of 100 leaves 15.
  tm->tmInternalLeading = m->LogLenY(std::max(0, ascent + descent - font.pixelSize()));
  tm->tmExternalLeading = m->LogLenY(static_cast<int>(std::lround(fm.leading())));
  tm->tmAveCharWidth = m->LogLenX(static_cast<int>(std::lround(fm.averageCharWidth())));
  tm->tmMaxCharWidth = m->LogLenX(static_cast<int>(std::lround(fm.maxWidth())));
  tm->tmWeight = m->font->GetLogFont().lfWeight == 0 ? FW_NORMAL : m->font->GetLogFont().lfWeight;
  return true;
}

// In device pixels, not in logical units as GetTextExtent gives.
int CDC::GetFontPixelHeight() const {
  const State::MadeFont& made = m->SelectedFont();
  const QFontMetricsF& fm = made.metrics;
  return static_cast<int>(std::lround(fm.ascent() + fm.descent()));
}

// ---- windows

bool CDC::BeginOnWidget(CWnd* wnd, bool insidePaint) {
  // Attaches the DC to a window. Without a widget it fails and the DC keeps no kind.
  QWidget* w = wnd ? wnd->GetWidget() : nullptr;
  if (!w) return false;
  QWidget* target = TvxPaintTarget(w);
  m->target = target;
  m->kind = State::widget;
  m->ScreenMetrics();
  m->pixelRatio = target->devicePixelRatioF();
  // Outside a paint event Qt does not allow painting on a widget, so drawing goes to the window's
  // surface; DeleteDC then asks for the update that shows it.
  if (!insidePaint) {
    m->clientDC = true;
    m->surface = &TvxSurfaceOf(target);
    // Brings the surface to the window's present size before the painter opens on its image, which
    // could not be replaced afterwards.
    m->surface->Fit(*target);
    m->painter = std::make_unique<QPainter>(&m->surface->image);
    return true;
  }
  // While the surface itself is being painted, the drawing goes into its image; otherwise it goes
  // straight to the widget.
  if (TvxWindowSurface* s = TvxFindSurface(target); s && s->painting) {
    m->surface = s;
    m->painter = std::make_unique<QPainter>(&s->image);
  } else {
    m->painter = std::make_unique<QPainter>(target);
  }
  return m->painter->isActive();
}

CPaintDC::CPaintDC(CWnd* wnd) {
  TvxMessageContext* ctx = TvxCurrentMessage();
  // Only inside the window's WM_PAINT: Qt paints a widget nowhere else.
  if (!ctx || ctx->message != WM_PAINT || !ctx->event || !wnd || ctx->wnd != wnd->GetPermanent()) return;
  const QRect r = static_cast<QPaintEvent*>(ctx->event)->rect();
  // Right and bottom are exclusive here, whereas QRect's right() is the last pixel inside, hence
  // left plus width.
  m_rcPaint = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  // The new DC is still in MM_TEXT with its origins at 0, so the device rectangle of the event can
  // be passed as logical coordinates.
  if (BeginOnWidget(wnd, true)) IntersectClipRect(m_rcPaint.left, m_rcPaint.top, m_rcPaint.right, m_rcPaint.bottom);
}

CClientDC::CClientDC(CWnd* wnd) {
  TvxMessageContext* ctx = TvxCurrentMessage();
  if (ctx && ctx->message == WM_PAINT && wnd && ctx->wnd == wnd->GetPermanent()) {
    // Inside WM_PAINT a client DC paints as the paint DC does.
    BeginOnWidget(wnd, true);
    return;
  }
  // Everywhere else the client DC draws on the window's surface, and the result reaches the window
  // when the DC is deleted.
  BeginOnWidget(wnd, false);
}
