// The default printout font and the point-to-pixel conversion.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/graphics/gdi_helpers.h"

TEST(DefaultLogFont, ArialWithNormalWeightProofQualitySwissFamily) {
  LOGFONT font;
  // Values that differ from the defaults, so the checks show that they are overwritten. The long
  // face name would leave a tail behind if the new one were not terminated.
  font.lfHeight = 99;
  font.lfItalic = 1;
  std::strcpy(font.lfFaceName, "Something longer than Arial");
  TvxDefaultLogFont(font);
  EXPECT_EQ(font.lfHeight, 0);
  EXPECT_EQ(font.lfWidth, 0);
  EXPECT_EQ(font.lfEscapement, 0);
  EXPECT_EQ(font.lfOrientation, 0);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfItalic, 0);
  EXPECT_EQ(font.lfUnderline, 0);
  EXPECT_EQ(font.lfStrikeOut, 0);
  EXPECT_EQ(font.lfCharSet, 0);
  EXPECT_EQ(font.lfOutPrecision, 0);
  EXPECT_EQ(font.lfClipPrecision, 0);
  EXPECT_EQ(font.lfQuality, 2);
  EXPECT_EQ(font.lfPitchAndFamily, 34);  // variable pitch (2) | Swiss family (32)
  EXPECT_STREQ(font.lfFaceName, "Arial");
}

TEST(PointsToPixels, ScalesByTheScreenResolutionAndRounds) {
  struct Case {
    int dpi;
    int points;
    int pixels;
  };
  // points x dpi / 72, rounded to the nearest pixel.
  const Case cases[] = {{96, 12, 16}, {96, 10, 13}, {96, 9, 12}, {120, 10, 17}, {72, 11, 11}, {96, 0, 0}};
  // Static, so the lambda can read it without a capture and still convert to a plain function
  // pointer.
  static int dpi = 96;
  TvxSetScreenPixelsPerInch([] { return dpi; });
  // At 96 dpi 10 points are 13.33 pixels and give 13; at 120 dpi they are 16.67 and give 17.
  for (const Case& c : cases) {
    dpi = c.dpi;
    EXPECT_EQ(TvxPointsToPixels(c.points), c.pixels) << c.dpi << " dpi, " << c.points << " pt";
  }
  // Also puts back the shared setting, so later tests do not see this function.
  TvxSetScreenPixelsPerInch(nullptr);
  EXPECT_EQ(TvxPointsToPixels(12), 16);  // headless default of 96 per inch
}
