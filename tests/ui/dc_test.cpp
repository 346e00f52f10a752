// The device context: GDI's mapping in integers, its font-height rules, its
// pens and rectangles, device metrics, and drawing outside WM_PAINT.
#include <QImage>
#include <QTemporaryDir>
#include <QFile>

#include <climits>
#include <cstdlib>
#include <iterator>

#include "platform/ui/dc.h"
#include "tests/ui/ui_test_support.h"

namespace {

// A measuring DC as a 96-dpi screen of 800 x 600 pixels: 212 x 159 mm.
void MakeScreenLike(CDC& dc) { ASSERT_TRUE(dc.CreateMeasuringDC(96, 96, 800, 600)); }

TEST(DeviceContext, LPtoDPForEachMapMode) {
  struct Case {
    const char* name;
    int mode;
    CSize windowExt, viewportExt;  // only for the two free modes
    POINT windowOrg, viewportOrg;
    POINT logical, device;
  };
  // Hand values: 212 x 159 mm shown on 800 x 600 pixels; metric and English
  // modes count y upwards.
  const Case cases[] = {
      {"text", MM_TEXT, {}, {}, {}, {}, {10, 20}, {10, 20}},
      {"text with origins", MM_TEXT, {}, {}, {5, 5}, {100, 50}, {10, 20}, {105, 65}},
      {"0.1 mm", MM_LOMETRIC, {}, {}, {}, {}, {100, 100}, {38, -38}},  // 10 mm = 37.7 px
      {"0.1 mm, origin low left", MM_LOMETRIC, {}, {}, {}, {0, 600}, {100, 100}, {38, 562}},
      {"0.01 mm", MM_HIMETRIC, {}, {}, {}, {}, {1000, 1000}, {38, -38}},
      {"0.01 inch", MM_LOENGLISH, {}, {}, {}, {}, {100, 100}, {96, -96}},  // 1 inch = 96 px
      {"0.001 inch", MM_HIENGLISH, {}, {}, {}, {}, {1000, 1000}, {96, -96}},
      {"twips", MM_TWIPS, {}, {}, {}, {}, {1440, 1440}, {96, -96}},
      {"anisotropic", MM_ANISOTROPIC, {1000, 1000}, {500, -250}, {100, 0}, {10, 300}, {300, 400}, {110, 200}},
      // Isotropic: the larger scale (x) shrinks to the smaller (y).
      {"isotropic", MM_ISOTROPIC, {1000, 1000}, {500, -250}, {}, {}, {400, 400}, {100, -100}},
  };
  for (const Case& c : cases) {
    CDC dc;
    MakeScreenLike(dc);
    dc.SetMapMode(c.mode);
    dc.SetWindowExt(c.windowExt.cx, c.windowExt.cy);
    dc.SetViewportExt(c.viewportExt.cx, c.viewportExt.cy);
    dc.SetWindowOrg(c.windowOrg.x, c.windowOrg.y);
    dc.SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
    POINT p = c.logical;
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, c.device.x) << c.name;
    EXPECT_EQ(p.y, c.device.y) << c.name;
    dc.DPtoLP(&p);
    // Back within one device pixel's worth of logical units.
    EXPECT_NEAR(p.x, c.logical.x, std::max(1, c.logical.x / 30)) << c.name;
  }
}

TEST(DeviceContext, MulDivRoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(5, 3, 4), 4);  // 3.75
  EXPECT_EQ(MulDiv(5, 1, 4), 1);  // 1.25
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(DeviceContext, FontHeightsFollowTheMappingAndTheSignRule) {
  struct Case {
    const char* name;
    int dpi;
    int mode;
    LONG lfHeight;
    int emPixels;    // negative heights: the em height on the device
    int cellPixels;  // positive heights: ascent + descent on the device
  };
  const Case cases[] = {
      {"8 pt on the screen", 96, MM_TEXT, -11, 11, 0},      {"cell of 13 pixels", 96, MM_TEXT, 13, 0, 13},
      {"2.9 mm em in 0.1 mm", 96, MM_LOMETRIC, -29, 11, 0},  // 2.9 mm = 10.96 px
      {"4 mm cell in 0.1 mm", 96, MM_LOMETRIC, 40, 0, 15},   // 4 mm = 15.1 px
      {"8 pt at 1200 dpi", 1200, MM_TEXT, -133, 133, 0},
  };
  for (const Case& c : cases) {
    CDC dc;
    ASSERT_TRUE(dc.CreateMeasuringDC(c.dpi, c.dpi, 10 * c.dpi, 10 * c.dpi));
    dc.SetMapMode(c.mode);
    LOGFONT lf;
    lf.lfHeight = c.lfHeight;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "Arial");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    dc.SelectObject(&font);
    if (c.cellPixels) {
      EXPECT_NEAR(dc.GetFontPixelHeight(), c.cellPixels, 1) << c.name;
      TEXTMETRIC tm;
      dc.GetTextMetrics(&tm);
      EXPECT_NEAR(tm.tmHeight, c.lfHeight, 1 + c.lfHeight / 20) << c.name;
    } else {
      TEXTMETRIC tm;
      dc.GetTextMetrics(&tm);
      // Cell minus internal leading is the em height, in logical units.
      const int em = tm.tmHeight - tm.tmInternalLeading;
      EXPECT_NEAR(em, -c.lfHeight, 1 + (-c.lfHeight) / 20) << c.name;
      EXPECT_GT(dc.GetFontPixelHeight(), c.emPixels) << c.name;  // the cell is larger than the em
    }
  }
}

// Fonts far beyond any page (a damaged print file's) come out as the
// largest font whose ascent and descent the font engine still measures
// right: a cell of 50000 pixels measured 5788 before, one of 120000 only 32.
// Liberation Sans (Arial) has an ascent of 0.905 em and a cell of 1.117 em,
// so the largest em is 16000 / 0.905 = 17673 pixels, its cell 19745.
TEST(DeviceContext, HugeFontsComeOutAsTheLargestMeasuredRight) {
  CDC dc;
  MakeScreenLike(dc);
  auto metrics = [&dc](LONG height) {
    LOGFONT lf;
    lf.lfHeight = height;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "Arial");
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&lf));
    dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const LONG width = dc.GetTextExtent("H").cx;
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    return std::pair{tm, width};
  };
  const auto [normal, normalWidth] = metrics(1000);
  for (const LONG cell : {LONG{30000}, LONG{50000}, LONG{120000}, LONG{2000000000}, LONG{-50000}, LONG{-120000}}) {
    const auto [tm, width] = metrics(cell);
    EXPECT_NEAR(tm.tmHeight, 19745, 200) << cell;
    EXPECT_GT(tm.tmAscent, 0) << cell;
    // The proportions of a normal size: ascent to descent, width to height.
    EXPECT_NEAR(double(tm.tmAscent) / tm.tmDescent, double(normal.tmAscent) / normal.tmDescent, 0.05) << cell;
    EXPECT_NEAR(double(width) / tm.tmHeight, double(normalWidth) / normal.tmHeight, 0.01) << cell;
  }
  // Below the limit a cell is what was asked.
  EXPECT_NEAR(metrics(19000).first.tmHeight, 19000, 100);
}

TEST(DeviceContext, TextMeasuredAtPrinterResolutionScalesWithIt) {
  // The same 8-point text is 12.5 times wider at 1200 dpi than at 96, within
  // hinting: measuring must be done on the device that prints.
  CDC screen, printer;
  ASSERT_TRUE(screen.CreateMeasuringDC(96, 96, 800, 600));
  ASSERT_TRUE(printer.CreateMeasuringDC(1200, 1200, 9921, 14031));
  CFont small, large;
  small.CreatePointFont(80, "Arial", &screen);
  large.CreatePointFont(80, "Arial", &printer);
  screen.SelectObject(&small);
  printer.SelectObject(&large);
  const std::string text = "Bjelke med tre felt, lastkombinasjon 1";
  const double ratio = static_cast<double>(printer.GetTextExtent(text).cx) / screen.GetTextExtent(text).cx;
  EXPECT_NEAR(ratio, 12.5, 0.7);
}

// Text is measured with the font selected as it stands now: another font,
// the same font object made anew with another height, another mapping; the
// current position moves by the text's width whichever way it is aligned.
TEST(DeviceContext, TextFollowsTheSelectedFontAsItChanges) {
  CDC dc;
  ASSERT_TRUE(dc.CreateMeasuringDC(300, 300, 2480, 3508));
  auto make = [](CFont& font, LONG height, LONG weight = FW_NORMAL) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "Arial");
    return font.CreateFontIndirect(&lf);
  };
  CFont small, large;
  ASSERT_TRUE(make(small, -20));
  ASSERT_TRUE(make(large, -40));
  const std::string text = "Felt 1: M = 123,4 kNm";
  dc.SelectObject(&small);
  const LONG narrow = dc.GetTextExtent(text).cx;
  dc.SelectObject(&large);
  const LONG wide = dc.GetTextExtent(text).cx;
  EXPECT_NEAR(static_cast<double>(wide) / narrow, 2.0, 0.15);
  dc.SelectObject(&small);
  EXPECT_EQ(dc.GetTextExtent(text).cx, narrow);
  // The same object made anew: bold, then twice as high.
  small.DeleteObject();
  ASSERT_TRUE(make(small, -20, FW_BOLD));
  dc.SelectObject(&small);
  EXPECT_GT(dc.GetTextExtent(text).cx, narrow);
  small.DeleteObject();
  ASSERT_TRUE(make(small, -40));
  dc.SelectObject(&small);
  EXPECT_EQ(dc.GetTextExtent(text).cx, wide);
  // 40 tenths of a millimetre are 47 pixels at 300 dpi, not 40.
  dc.SetMapMode(MM_LOMETRIC);
  const LONG metric = dc.GetTextExtent(text).cx;
  EXPECT_NEAR(static_cast<double>(metric) * 300 / 254, 47.0 / 40.0 * wide, 0.06 * wide);
  dc.SetMapMode(MM_TEXT);
  for (const UINT align : {UINT{TA_LEFT}, UINT{TA_RIGHT}}) {
    dc.SetTextAlign(align | TA_UPDATECP);
    dc.MoveTo(1000, 500);
    dc.TextOut(0, 0, text);
    EXPECT_NEAR(dc.GetCurrentPosition().x, align == TA_RIGHT ? 1000 - wide : 1000 + wide, 1) << align;
  }
}

// A white 20 x 20 memory image.
struct Canvas {
  CDC dc;
  CBitmap bitmap;
  Canvas() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 20, 20);
    dc.SelectObject(&bitmap);
  }
  bool Black(int x, int y) const { return dc.GetPixel(x, y) == RGB(0, 0, 0); }
};

TEST(DeviceContext, RectanglesLeaveOutTheirRightAndBottomEdges) {
  Canvas c;
  c.dc.Rectangle(2, 2, 6, 6);
  const struct {
    int x, y;
    bool black;
  } pixels[] = {{2, 2, true},  {5, 2, true},  {2, 5, true},  {5, 5, true},
                {6, 2, false}, {2, 6, false}, {6, 6, false}, {3, 3, false}};
  for (const auto& p : pixels) EXPECT_EQ(c.Black(p.x, p.y), p.black) << p.x << "," << p.y;
  CBrush black(RGB(0, 0, 0));
  c.dc.FillRect({10, 10, 14, 14}, &black);
  EXPECT_TRUE(c.Black(10, 10));
  EXPECT_TRUE(c.Black(13, 13));
  EXPECT_FALSE(c.Black(14, 13));
  EXPECT_FALSE(c.Black(13, 14));
}

// A rectangle or an ellipse with a corner at the ends of the int range (a
// figure's point far off the page) is drawn over what it covers of the page,
// without its edges or size overflowing.
TEST(DeviceContext, ShapesWithCornersAtTheEndsOfTheIntRangeCoverThePage) {
  Canvas c;
  CBrush black(RGB(0, 0, 0));
  c.dc.SelectObject(&black);
  c.dc.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_TRUE(c.Black(10, 10));
  Canvas e;
  e.dc.Rectangle(INT_MIN, 4, 8, INT_MAX);
  EXPECT_TRUE(e.Black(7, 4)) << "the edge at the right";
  EXPECT_FALSE(e.Black(8, 10)) << "beyond the right edge";
  e.dc.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
}

TEST(DeviceContext, ExtTextOutFillsAndClipsToItsRectangle) {
  Canvas c;
  c.dc.SetBkColor(RGB(0, 0, 0));
  c.dc.SetTextColor(RGB(0, 0, 0));
  const RECT box{0, 0, 8, 8};
  c.dc.ExtTextOut(0, 0, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWWWW");
  EXPECT_TRUE(c.Black(7, 7));   // filled
  EXPECT_FALSE(c.Black(8, 3));  // nothing right of the rectangle
  EXPECT_FALSE(c.Black(12, 12));
}

TEST(DeviceContext, AZeroWidthPenIsOnePixelInEveryMapMode) {
  Canvas c;
  c.dc.SetMapMode(MM_LOMETRIC);
  c.dc.SetViewportOrg(0, 20);
  CPen hairline(PS_SOLID, 0, RGB(0, 0, 0));
  c.dc.SelectObject(&hairline);
  c.dc.MoveTo(0, 26);  // 2.6 mm up = 10 px
  c.dc.LineTo(50, 26);
  auto rowsAt = [&c](int x) {
    c.dc.SaveDC();
    c.dc.SetMapMode(MM_TEXT);
    c.dc.SetViewportOrg(0, 0);
    int rows = 0;
    for (int y = 0; y < 20; ++y) rows += c.Black(x, y) ? 1 : 0;
    c.dc.RestoreDC(-1);
    return rows;
  };
  EXPECT_EQ(rowsAt(5), 1);
  // A pen of 1 mm is about 4 pixels wide in the same mode.
  CPen wide(PS_SOLID, 10, RGB(0, 0, 0));
  c.dc.SelectObject(&wide);
  c.dc.MoveTo(26, 0);  // 10 px across
  c.dc.LineTo(26, 50);
  c.dc.SetMapMode(MM_TEXT);
  c.dc.SetViewportOrg(0, 0);
  int columns = 0;
  for (int x = 0; x < 20; ++x) columns += c.Black(x, 15) ? 1 : 0;
  EXPECT_NEAR(columns, 4, 1);
}

// Dotted and dashed pens print as they show on the screen: each style draws
// a line of 150 mm on a 1200-dpi PDF page, which pdftoppm renders back at
// 150 dpi, and the dark runs along each line are counted. A dash pattern of
// printer pixels (a dot of 1/1200 inch) ran together into a solid line.
TEST(DeviceContext, DottedAndDashedPensKeepTheirPatternInAPdf) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  struct Case {
    int style;
    const char* name;
    int runs;  // 150 mm = 567 screen pixels over the pattern's period
  };
  const Case cases[] = {
      {PS_SOLID, "solid", 1},
      {PS_DOT, "dot", 189},           // 1 on, 2 off: 567 / 3
      {PS_DASH, "dash", 95},          // 4 on, 2 off: 567 / 6
      {PS_DASHDOT, "dash-dot", 142},  // two runs in 8 pixels
  };
  QTemporaryDir dir;
  const std::string path = (dir.path() + "/pens.pdf").toStdString();
  {
    CDC pdf;
    ASSERT_TRUE(pdf.CreatePdfDC(path, 210, 297, false, 1200));
    ASSERT_GT(pdf.StartDoc("Pens"), 0);
    ASSERT_GT(pdf.StartPage(), 0);
    pdf.SetMapMode(MM_LOMETRIC);
    int y = -200;
    for (const Case& c : cases) {
      CPen pen(c.style, 0, RGB(0, 0, 0));
      CPen* old = pdf.SelectObject(&pen);
      pdf.MoveTo(200, y);  // from 20 to 170 mm, 20 mm apart
      pdf.LineTo(1700, y);
      pdf.SelectObject(old);
      y -= 200;
    }
    pdf.EndPage();
    pdf.EndDoc();
  }
  const std::string out = (dir.path() + "/page").toStdString();
  ASSERT_EQ(std::system(("pdftoppm -r 150 -gray -png '" + path + "' '" + out + "'").c_str()), 0);
  QImage page(QString::fromStdString(out + "-1.png"));
  ASSERT_FALSE(page.isNull());
  auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 160; };
  const int from = 20 * 150 * 10 / 254 + 3, to = 170 * 150 * 10 / 254 - 3;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int centre = static_cast<int>((20 + 20 * i) * 150 * 10 / 254);
    // The row of the line: the one with the most dark pixels near it.
    int row = centre, most = -1;
    for (int y = centre - 3; y <= centre + 3; ++y) {
      int n = 0;
      for (int x = from; x < to; ++x) n += dark(x, y) ? 1 : 0;
      if (n > most) most = n, row = y;
    }
    int runs = 0;
    for (int x = from; x < to; ++x) runs += dark(x, row) && (x == from || !dark(x - 1, row)) ? 1 : 0;
    // The measured stretch starts and ends a little inside the line.
    EXPECT_NEAR(runs, cases[i].runs, cases[i].runs / 8) << cases[i].name;
  }
}

TEST(DeviceContext, SelectAnswersThePreviousObjectAndHandlesFindTheirObjects) {
  CDC dc;
  MakeScreenLike(dc);
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* stock = dc.SelectObject(&red);
  EXPECT_EQ(stock, CGdiObject::GetStockObject(BLACK_PEN));
  EXPECT_EQ(CGdiObject::FromHandle(red.GetSafeHandle()), &red);
  EXPECT_EQ(dc.SelectObject(stock), &red);
  const HGDIOBJ h = red.GetSafeHandle();
  red.DeleteObject();
  EXPECT_EQ(CGdiObject::FromHandle(h), nullptr);
  EXPECT_FALSE(stock->DeleteObject());  // stock objects stay
}

TEST(DeviceContext, ScreenAndPdfMetrics) {
  CDC screen;
  MakeScreenLike(screen);
  EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSX), 96);
  EXPECT_EQ(screen.GetDeviceCaps(HORZSIZE), 212);
  EXPECT_EQ(screen.GetDeviceCaps(VERTSIZE), 159);

  QTemporaryDir dir;
  const std::string path = (dir.path() + "/side.pdf").toStdString();
  CDC pdf;
  ASSERT_TRUE(pdf.CreatePdfDC(path, 210, 297, false, 1200));
  ASSERT_GT(pdf.StartDoc("Prøve"), 0);
  EXPECT_EQ(pdf.GetDeviceCaps(LOGPIXELSX), 1200);
  // 210 x 297 mm at 1200 dpi (A4 is laid out in whole points: 595 x 842).
  EXPECT_NEAR(pdf.GetDeviceCaps(HORZRES), 9921, 5);
  EXPECT_NEAR(pdf.GetDeviceCaps(VERTRES), 14031, 5);
  EXPECT_EQ(pdf.GetDeviceCaps(HORZSIZE), 210);
  POINT offset, page;
  EXPECT_EQ(pdf.Escape(GETPRINTINGOFFSET, &offset), 1);
  EXPECT_EQ(pdf.Escape(GETPHYSPAGESIZE, &page), 1);
  EXPECT_EQ(offset.x, 0);
  EXPECT_NEAR(page.x, 9921, 5);
  ASSERT_GT(pdf.StartPage(), 0);
  pdf.SetMapMode(MM_LOMETRIC);
  pdf.TextOut(100, -100, "Side 1");
  pdf.EndPage();
  ASSERT_GT(pdf.StartPage(), 0);
  pdf.EndPage();
  pdf.EndDoc();
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

// A window whose WM_PAINT fills it white and counts.
class Canvas96 : public CWnd {
 public:
  void OnPaint() override {
    ++paints;
    CPaintDC dc(this);
    EXPECT_TRUE(dc.IsValid());
    // The screen: 96 pixels per inch, its size in millimetres derived from that.
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), MulDiv(dc.GetDeviceCaps(HORZRES), 254, 960));
    dc.FillSolidRect({0, 0, 100, 100}, RGB(255, 255, 255));
  }
  int paints = 0;
};

TEST(DeviceContext, DrawingOutsidePaintGoesThroughThePersistentImage) {
  Canvas96 wnd;
  ASSERT_TRUE(wnd.Create("TvxCanvas", "", WS_VISIBLE, {0, 0, 100, 100}, nullptr, 0));
  ShowActive(wnd);
  wnd.UpdateWindow();
  ASSERT_TRUE(RunLoopUntil([&] { return wnd.paints > 0; }));
  FlushUiEvents();
  // Outside WM_PAINT a paint DC draws nothing.
  CPaintDC outside(&wnd);
  EXPECT_FALSE(outside.IsValid());
  auto crossHair = [&wnd] {
    CClientDC dc(&wnd);
    dc.SetROP2(R2_NOT);
    dc.MoveTo(50, 0);
    dc.LineTo(50, 100);
  };
  auto pixel = [&wnd] {
    CClientDC dc(&wnd);
    return dc.GetPixel(50, 30);
  };
  // The first client DC makes the window's image from a paint of it.
  EXPECT_EQ(pixel(), RGB(255, 255, 255));
  FlushUiEvents();
  const int paintsBefore = wnd.paints;
  crossHair();
  FlushUiEvents();
  EXPECT_EQ(pixel(), RGB(0, 0, 0));
  crossHair();  // drawn again, it goes
  FlushUiEvents();
  EXPECT_EQ(pixel(), RGB(255, 255, 255));
  crossHair();
  FlushUiEvents();
  // Showing what was drawn is no WM_PAINT; invalidating is, and it paints
  // over the cross-hair as a Win32 repaint does.
  EXPECT_EQ(wnd.paints, paintsBefore);
  wnd.Invalidate();
  FlushUiEvents();
  EXPECT_GT(wnd.paints, paintsBefore);
  EXPECT_EQ(pixel(), RGB(255, 255, 255));
  wnd.DestroyWindow();
}

}  // namespace
