// The drawing surfaces on a device context: GDI objects pushed and restored
// without deleting the DC's own, the client mapping, line angles, coloured
// line widths, scale ticks and the page device's text on a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/graphics/gdi/dc_print_device.h"
#include "framework/records/country_settings.h"
#include "platform/core/checked_int.h"
#include "platform/core/inifile_backend.h"
#include "platform/core/profile.h"
#include "tests/graphics/tick_label_recorder.h"

namespace {

// A white picture of w x h pixels at the screen's 96 dpi.
struct Picture {
  Picture(int w, int h) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    dc.SelectObject(&bitmap);
  }
  bool Black(int x, int y) const { return dc.GetPixel(x, y) == RGB(0, 0, 0); }
  // Smoothed text is dark grey at its edges.
  bool Dark(int x, int y) const { return (dc.GetPixel(x, y) & 0xFF) < 128; }
  CDC dc;
  CBitmap bitmap;
};

// A client surface over the picture whose world units are its pixels, y up.
void MapPixels(CClientDCDrawing& d, int w, int h) {
  d.SetArea(w, h, false);
  d.GetMapping().SetWorld(0, 0, static_cast<float>(w), static_cast<float>(h));
}

TEST(DCDrawing, PushedPenIsRestoredAndOnlyTheSurfacesPensGo) {
  Picture p(50, 50);
  CPen* own = p.dc.GetCurrentPen();
  {
    CClientDCDrawing d;
    d.AttachDC(&p.dc, false);
    d.SelectPen(PS_SOLID, 3, RGB(255, 0, 0), true);
    EXPECT_NE(p.dc.GetCurrentPen(), own);
    EXPECT_EQ(p.dc.GetCurrentPen()->GetLogPen().lopnWidth.x, 3);
    d.SelectPen(PS_SOLID, 1, RGB(0, 255, 0), true);
    EXPECT_EQ(d.RestorePen(), 1);
    EXPECT_EQ(p.dc.GetCurrentPen()->GetLogPen().lopnColor, RGB(255, 0, 0));
    EXPECT_EQ(d.RestorePen(), 0);
    EXPECT_EQ(p.dc.GetCurrentPen(), own);
    // A restore with nothing pushed changes nothing.
    EXPECT_EQ(d.RestorePen(), 0);
    EXPECT_EQ(p.dc.GetCurrentPen(), own);
    // Without push the second pen replaces (and deletes) the first; the DC's
    // own pen comes back when the surface lets go.
    d.SelectPen(PS_SOLID, 2, 0, false);
    d.SelectPen(PS_SOLID, 4, 0, false);
    EXPECT_EQ(p.dc.GetCurrentPen()->GetLogPen().lopnWidth.x, 4);
  }
  EXPECT_EQ(p.dc.GetCurrentPen(), own);
}

// A pen selected without a push and then pushed under another is the
// surface's own: it is deleted when restored over or when the surface goes.
TEST(DCDrawing, APushedPenOfTheSurfaceIsDeletedInTheEnd) {
  Picture p(50, 50);
  CPen* own = p.dc.GetCurrentPen();
  HGDIOBJ first = 0;
  {
    CClientDCDrawing d;
    d.AttachDC(&p.dc, false);
    d.SelectPen(PS_SOLID, 2, 0, false);
    first = p.dc.GetCurrentPen()->GetSafeHandle();
    d.SelectPen(PS_SOLID, 3, 0, true);
    EXPECT_EQ(d.RestorePen(), 0);
    EXPECT_EQ(p.dc.GetCurrentPen()->GetSafeHandle(), first);
    // Replaced without a push: the first pen goes now.
    d.SelectPen(PS_SOLID, 4, 0, false);
    EXPECT_EQ(CGdiObject::FromHandle(first), nullptr);
    first = p.dc.GetCurrentPen()->GetSafeHandle();
    d.SelectPen(PS_SOLID, 5, 0, true);
  }
  // Still pushed when the surface let go.
  EXPECT_EQ(CGdiObject::FromHandle(first), nullptr);
  EXPECT_EQ(p.dc.GetCurrentPen(), own);
}

// A figure's copy draws on its original's DC with pens and brushes of its
// own: when it goes, the DC holds none of them, nor anything else deleted.
TEST(DCDrawing, ACopyLeavesTheDCNoObjectItDeleted) {
  Picture p(50, 50);
  CGdiObject* stockPen = CGdiObject::GetStockObject(BLACK_PEN);
  CGdiObject* stockBrush = CGdiObject::GetStockObject(WHITE_BRUSH);
  CClientDCDrawing d;
  d.AttachDC(&p.dc, false);
  d.SelectPen(PS_SOLID, 3, RGB(255, 0, 0), false);
  d.SelectSolidBrush(RGB(0, 255, 0), false);
  CPen* first = p.dc.GetCurrentPen();
  CBrush* firstBrush = p.dc.GetCurrentBrush();
  {
    CClientDCDrawing copy(d);
    copy.SelectPen(PS_SOLID, 5, 0, true);
    copy.SelectPen(PS_SOLID, 6, 0, false);
    copy.SelectSolidBrush(RGB(0, 0, 255), false);
  }
  // What the DC held when the copy was made is back.
  EXPECT_EQ(p.dc.GetCurrentPen(), first);
  EXPECT_EQ(p.dc.GetCurrentBrush(), firstBrush);
  {
    CClientDCDrawing copy(d);
    copy.SelectPen(PS_SOLID, 5, 0, false);
    // The original moves on while the copy still draws: its new pen stays.
    d.SelectPen(PS_SOLID, 1, RGB(0, 0, 255), false);
  }
  EXPECT_EQ(p.dc.GetCurrentPen()->GetLogPen().lopnWidth.x, 1);
  {
    CClientDCDrawing copy(d);
    // The pen the copy would give back is deleted before the copy goes: the
    // DC gets its default, not the freed pen.
    d.SelectPen(PS_SOLID, 2, 0, false);
    d.SelectSolidBrush(RGB(9, 9, 9), false);
    copy.SelectPen(PS_SOLID, 7, 0, false);
    copy.SelectSolidBrush(RGB(0, 0, 255), false);
  }
  EXPECT_EQ(p.dc.GetCurrentPen(), stockPen);
  EXPECT_EQ(p.dc.GetCurrentBrush(), stockBrush);
  // A later surface takes what the DC holds as the DC's own and gives it back.
  d.AttachDC(nullptr, false);
  {
    CClientDCDrawing later;
    later.AttachDC(&p.dc, false);
    later.SelectPen(PS_SOLID, 4, 0, false);
  }
  EXPECT_EQ(p.dc.GetCurrentPen(), stockPen);
}

TEST(DCDrawing, ClientSurfaceOnPixelsPutsTheWorldOriginBottomLeft) {
  Picture p(200, 100);
  CClientDCDrawing d;
  d.AttachDC(&p.dc, false);
  MapPixels(d, 200, 100);
  EXPECT_EQ(d.WorldToDeviceX(0), 0);
  EXPECT_EQ(d.WorldToDeviceY(0), 99);
  EXPECT_EQ(d.WorldToDeviceX(200), 200);
  EXPECT_EQ(d.WorldToDeviceY(100), -1);
}

// A figure's world point maps to its pixel (placement 100 x 50 pixels of a
// 1000 x 500 world, scrolled by 10 and 20): x 500 is (500 / 10) - 10 = 40,
// y 250 is 20 - 250 / 10 = -5. A point far beyond (a span of 1e30) comes out
// at the checked limit, so that a label's width or an edge added to it cannot
// overflow; so does an infinite one.
TEST(DCDrawing, AFiguresPointsAreHeldWithinTheCheckedLimit) {
  CTvxFigureView view;
  view.placementWidth = 100;
  view.placementHeight = 50;
  view.worldWidth = 1000;
  view.worldHeight = 500;
  view.scrollX = 10;
  view.scrollY = 20;
  CFigureDCDrawing d;
  d.SetFigure(&view);
  EXPECT_EQ(d.WorldToDeviceX(500), 40);
  EXPECT_EQ(d.WorldToDeviceY(250), -5);
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float world;
    int device;
  } far[] = {{1e30f, kTvxCheckedIntLimit},
             {-1e30f, -kTvxCheckedIntLimit},
             {3.4e38f, kTvxCheckedIntLimit},
             {inf, kTvxCheckedIntLimit},
             {-inf, -kTvxCheckedIntLimit}};
  for (const auto& f : far) {
    EXPECT_EQ(d.WorldToDeviceX(f.world), f.device) << f.world;
    EXPECT_EQ(d.WorldToDeviceY(f.world), -f.device) << f.world;
  }
}

// A rounded rectangle's corners are sizes in world units. On a surface whose
// world is its pixels with y up, a 80 x 80 box with 20 x 20 corners keeps
// straight sides between y = 20 and y = 80 of the picture; corners taken as
// places (the device y of world 20 is 80) would round the whole side.
TEST(DCDrawing, RoundedCornersAreSizesNotPlaces) {
  Picture p(100, 100);
  CClientDCDrawing d;
  d.AttachDC(&p.dc, false);
  MapPixels(d, 100, 100);
  d.RoundRect(10, 10, 90, 90, 20, 20);
  for (int y : {25, 50, 75}) {
    EXPECT_TRUE(p.Black(10, y)) << "left side at y " << y;
    EXPECT_TRUE(p.Black(89, y)) << "right side at y " << y;
  }
  // The corner itself is cut off.
  EXPECT_FALSE(p.Black(10, 10));
}

TEST(DCDrawing, LineAngleInTenthsOfDegrees) {
  struct Case {
    float x1, y1, x2, y2;
    int angle;
  };
  const Case cases[] = {{0, 0, 10, 0, 0},    {0, 0, 0, 10, 900},     {0, 10, 0, 0, 900},
                        {0, 0, 10, 10, 450}, {0, 0, -10, -10, 2250}, {0, 0, 10, -10, 3150}};
  for (const Case& c : cases) EXPECT_EQ(CDCDrawing::LineAngle(c.x1, c.y1, c.x2, c.y2), c.angle) << c.x2 << "," << c.y2;
}

TEST(DCDrawing, ScaleFromZeroTo250HasMajorTicksAt0_100_200) {
  Picture p(300, 60);
  CClientDCDrawing d;
  d.AttachDC(&p.dc, false);
  MapPixels(d, 300, 60);
  d.SelectPen(PS_SOLID, 0, 0, true);
  // 250 world units over 250 pixels; ticks of 2 mm are about 8 pixels at 96 dpi.
  d.ScaleLine(10, 30, 260, 30, 0, 250, nullptr, 4);
  d.RestorePen();
  for (int x : {10, 110, 210}) EXPECT_TRUE(p.Black(x, 29)) << x;
  for (int x : {60, 160, 260}) EXPECT_FALSE(p.Black(x, 29)) << x;
}

// The labels of a scale: a decade starting at a negative value shows 0, not
// -0; a decade label that would overprint an end label (or an earlier one) is
// left out, and kept where the axis is long enough for both.
TEST(DCDrawing, ScaleLabelsShowNoNegativeZeroAndNeverOverprintTheEndLabels) {
  struct Case {
    float from, to;
    int pixels;
    bool vertical;
    int flags;
    std::vector<std::string> shown, leftOut;
  };
  const Case cases[] = {
      // An N axis of the N-M diagram: 2000 lies 67 of 2590 units below the end, 5 pixels on 180.
      {-523, 2067, 180, true, 110, {"0", "1000", "2067"}, {"-0", "2000"}},
      {-523, 2067, 900, true, 110, {"0", "1000", "2000", "2067"}, {"-0"}},
      // A moment axis with a negative start: 300 is 10 pixels left of 312.
      {-40, 312, 300, false, 127, {"-40", "0", "100", "200", "312"}, {"-0", "300"}},
      {-40, 312, 900, false, 127, {"-40", "0", "100", "200", "300", "312"}, {"-0"}},
  };
  for (const Case& c : cases) {
    Picture p(1000, 1000);
    ticktest::TickLabelRecorder d;
    d.AttachDC(&p.dc, false);
    MapPixels(d, 1000, 1000);
    const float start = 50, end = start + static_cast<float>(c.pixels);
    if (c.vertical)
      d.ScaleLine(100, start, 100, end, c.from, c.to, nullptr, c.flags);
    else
      d.ScaleLine(start, 100, end, 100, c.from, c.to, nullptr, c.flags);
    const std::vector<std::string> texts = d.Texts();
    const std::string where = std::to_string(c.from) + ".." + std::to_string(c.to) + " on " + std::to_string(c.pixels);
    for (const std::string& t : c.shown) EXPECT_EQ(std::count(texts.begin(), texts.end(), t), 1) << t << ", " << where;
    for (const std::string& t : c.leftOut)
      EXPECT_EQ(std::count(texts.begin(), texts.end(), t), 0) << t << ", " << where;
    EXPECT_EQ(d.FirstOverlap(), "") << where;
  }
}

// A scale's labels carry the regional decimal sign, as the grids and the
// report tables do (a strain axis of 0 to 13.5 per mille showed "13.5" beside
// tables that read "13,5"), and follow a change of the regional settings.
TEST(DCDrawing, ScaleLabelsUseTheRegionalDecimalSign) {
  struct Case {
    const char* regional;
    const char* format;
    float from, to;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {",", "%.1f", 0, 13.5f, {"0,0", "10,0", "13,5"}},
      {".", "%.1f", 0, 13.5f, {"0.0", "10.0", "13.5"}},
      {",", "%.2f", -0.004f, 2.25f, {"0,00", "1,00", "2,25"}},
      // Whole numbers have no sign to change.
      {",", nullptr, -40, 312, {"-40", "0", "100", "312"}},
  };
  const std::string previous = TvxCountrySettings().GetDecimalSeparator();
  for (const Case& c : cases) {
    ASSERT_TRUE(tvx::IniWriteValue(TvxWinIniPath(), "Intl", "sDecimal", c.regional, tvx::IniFlavour::Store));
    TvxCountrySettings().ReadIntlSettings();
    Picture p(1000, 200);
    ticktest::TickLabelRecorder d;
    d.AttachDC(&p.dc, false);
    MapPixels(d, 1000, 200);
    d.ScaleLine(50, 100, 950, 100, c.from, c.to, c.format, 0x77);
    const std::vector<std::string> texts = d.Texts();
    for (const std::string& t : c.shown)
      EXPECT_EQ(std::count(texts.begin(), texts.end(), t), 1) << t << " with \"" << c.regional << "\"";
  }
  ASSERT_TRUE(tvx::IniWriteValue(TvxWinIniPath(), "Intl", "sDecimal", previous, tvx::IniFlavour::Store));
  TvxCountrySettings().ReadIntlSettings();
}

TEST(DCDrawing, ColouredLineWidthIsInTenthsOfMillimetres) {
  Picture p(200, 100);
  CClientDCDrawing d;
  d.AttachDC(&p.dc, false);
  MapPixels(d, 200, 100);
  // 5 tenths of mm at 96 dpi: 1.9 pixels; 50 tenths 18.9; -1 one pixel.
  d.ColouredLine(10, 50, 190, 50, RGB(0, 0, 0), 5);
  int thick = 0;
  for (int y = 40; y < 60; ++y) thick += p.Black(100, y) ? 1 : 0;
  EXPECT_EQ(thick, 2);
  d.ColouredLine(60, 5, 60, 95, RGB(0, 0, 0), 50);
  int wide = 0;
  for (int x = 40; x < 80; ++x) wide += p.Black(x, 10) ? 1 : 0;
  EXPECT_GE(wide, 18);
  EXPECT_LE(wide, 20);
  d.ColouredLine(10, 20, 190, 20, RGB(0, 0, 0), -1);
  int thin = 0;
  for (int y = 74; y < 86; ++y) thin += p.Black(100, y) ? 1 : 0;
  EXPECT_EQ(thin, 1);
}

TEST(DCPrintDevice, TextOnThePrinterLayoutLandsScaledOnThePicture) {
  // Laid out at 600 dpi, drawn on a 150 dpi picture: a quarter of the units.
  CDC measure;
  ASSERT_TRUE(measure.CreateMeasuringDC(600, 600, 4960, 7015));
  Picture p(1240, 1754);
  p.dc.SetMapMode(MM_ANISOTROPIC);
  p.dc.SetWindowExt(4960, 7015);
  p.dc.SetViewportExt(1240, 1754);
  CTvxDCPrintDevice device(&p.dc, &measure);
  const CTvxDeviceCaps caps = device.GetCaps();
  EXPECT_EQ(caps.logPixelsY, 600);
  LOGFONT lf;
  lf.lfHeight = 100;  // cell height of 100 printer units
  strcpy(lf.lfFaceName, "Arial");
  const int font = device.CreateFont(lf);
  ASSERT_NE(font, 0);
  const CTvxFontMetrics tm = device.GetFontMetrics(font);
  EXPECT_NEAR(tm.tmHeight, 100, 1);
  const int width = device.GetTextWidth(font, "MMMM");
  EXPECT_GT(width, 200);
  device.TextOut(400, 800, font, RGB(0, 0, 0), "MMMM");
  p.dc.SetMapMode(MM_TEXT);  // pixels are read in device units
  int black = 0;
  for (int x = 95; x < 105 + width / 4; ++x)
    for (int y = 180; y < 201; ++y) black += p.Dark(x, y) ? 1 : 0;
  EXPECT_GT(black, 50);
  // Nothing above the text's cell.
  int above = 0;
  for (int x = 95; x < 105 + width / 4; ++x)
    for (int y = 150; y < 170; ++y) above += p.Dark(x, y) ? 1 : 0;
  EXPECT_EQ(above, 0);
}

}  // namespace

namespace {

// World positions a damaged print file puts beyond the int range of device
// units: the shapes' boxes are held at the end of the range instead of
// overflowing, and the picture is left as it was.
TEST(DCDrawing, ShapesFarOutsideTheIntRangeKeepTheirBoxesInOrder) {
  Picture p(50, 50);
  CClientDCDrawing d;
  d.AttachDC(&p.dc, false);
  MapPixels(d, 50, 50);
  const float far = 1e12f;
  d.Rectangle(0, 0, far, -far);
  RECT r = d.GetLastRect();
  EXPECT_LT(r.left, r.right);
  EXPECT_LT(r.top, r.bottom);
  d.EllipseAt(far, -far, 20, 20);
  r = d.GetLastRect();
  EXPECT_LT(r.left, r.right);
  EXPECT_LT(r.top, r.bottom);
  d.NumberCircle(far, -far, RGB(0, 0, 0), RGB(255, 255, 255), 20, 7, 4 | 8);
  EXPECT_FALSE(p.Black(25, 25));
}

// A scale far outside the int range (a figure of a damaged print file) has
// its ticks at the edge of the range: the labels' boxes stop there, in order.
TEST(DCDrawing, ScaleLabelsAtTheEdgeOfTheIntRangeKeepTheirBoxesInOrder) {
  const float far = 1e12f;
  struct Case {
    float x1, y1, x2, y2;
    int flags;
  };
  const Case cases[] = {
      {far, 10, far, 40, 110},    // vertical, beyond the right edge
      {10, far, 40, far, 127},    // horizontal, beyond the top (device y downward)
      {10, -far, 40, -far, 127},  // horizontal, beyond the bottom
      {-far, 10, -far, 40, 110},  // vertical, beyond the left edge
  };
  for (const Case& c : cases) {
    Picture p(50, 50);
    ticktest::TickLabelRecorder d;
    d.AttachDC(&p.dc, false);
    MapPixels(d, 50, 50);
    d.ScaleLine(c.x1, c.y1, c.x2, c.y2, 0, 250, nullptr, c.flags);
    EXPECT_FALSE(d.labels.empty());
    for (const CTvxTickLabel& l : d.labels) {
      EXPECT_LE(l.box.left, l.box.right) << l.text;
      EXPECT_LE(l.box.top, l.box.bottom) << l.text;
    }
  }
}

// A dimension's format read from a damaged print file: a conversion that
// writes (%n) or reads a pointer (%s) never reaches printf; the value is
// written with the plain format, as for a missing one.
TEST(DCDrawing, DimensionFormatFromAFileIsCheckedBeforePrintf) {
  auto draw = [](const char* format) {
    Picture p(200, 60);
    CClientDCDrawing d;
    d.AttachDC(&p.dc, false);
    MapPixels(d, 200, 60);
    d.DimensionLine(20, 30, 180, 30, 1234.0f, format, 1);
    std::string dark;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x) dark += p.Dark(x, y) ? '1' : '0';
    return dark;
  };
  const std::string plain = draw("%.0f"), none = draw(nullptr);
  ASSERT_EQ(plain, none);
  for (const char* hostile : {"%n", "%.0n", "%s", "%.0f %s", "%.0f%n"}) EXPECT_EQ(draw(hostile), plain) << hostile;
  // A sound format of the file's own is kept, and a label without a
  // conversion (a sketch's "H") is written in place of the value.
  EXPECT_NE(draw("%.2f"), plain);
  EXPECT_NE(draw("H"), plain);
}

// A font's escapement from a damaged print file at the end of the int range:
// the text is turned without negating the int (undefined behaviour).
TEST(DCDrawing, TextWithTheLeastEscapementIsDrawnTurned) {
  Picture p(100, 100);
  LOGFONT lf{};
  lf.lfHeight = -20;
  lf.lfEscapement = std::numeric_limits<LONG>::min();
  std::strcpy(lf.lfFaceName, "Arial");
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  CFont* old = p.dc.SelectObject(&font);
  EXPECT_TRUE(p.dc.TextOut(50, 50, std::string("MMMM")));
  p.dc.SelectObject(old);
}

}  // namespace
