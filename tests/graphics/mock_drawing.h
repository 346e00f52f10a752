/*
 * Lets a test run drawing code without a device behind it. A call lands in a gmock method, which
 * checks it against the test's expectations and answers as scripted, or with zero where a number
 * is returned and nothing is scripted. Expectations have to be set before the calls they are meant
 * for. SelectFont and SetArcDirection are written by hand instead, so gmock sees no calls to them,
 * while BaseWorldOrigin steps past the mocked GetWorldOrigin to the inherited one.
 */
#pragma once
// A drawing surface whose operations are gmock methods, to see what the
// operations implemented in the drawing base call.
#include <gmock/gmock.h>

#include "framework/graphics/drawing.h"

class MockDrawing : public CTvxDrawing {
 public:
  // Without an ON_CALL the four conversions answer 0 for any input, so a test that depends on
  // positions has to script them first, as TestFigure does for LineTo.
  MOCK_METHOD(int, WorldToDeviceX, (float), (override));
  MOCK_METHOD(int, WorldToDeviceY, (float), (override));
  MOCK_METHOD(float, DeviceToWorldX, (int), (override));
  MOCK_METHOD(float, DeviceToWorldY, (int), (override));
  MOCK_METHOD(void, SetMapMode, (int, bool), (override));
  MOCK_METHOD(void, RestoreMapMode, (), (override));
  MOCK_METHOD(void, SetViewportOrg, (int, int, bool), (override));
  // Unscripted, this answers 0 and leaves the point as it was; a test can delegate to
  // BaseWorldOrigin to have it filled in by the base.
  MOCK_METHOD(int, GetWorldOrigin, (CTvxPoint&), (override));
  MOCK_METHOD(void, RestoreViewportOrg, (), (override));
  MOCK_METHOD(void, SetTextAlign, (UINT, bool), (override));
  MOCK_METHOD(void, RestoreTextAlign, (), (override));
  MOCK_METHOD(void, SetTextColor, (COLORREF, bool), (override));
  MOCK_METHOD(void, RestoreTextColor, (), (override));
  MOCK_METHOD(void, SetBkColor, (COLORREF, bool), (override));
  MOCK_METHOD(void, RestoreBkColor, (), (override));
  MOCK_METHOD(void, SetBkMode, (int, bool), (override));
  MOCK_METHOD(void, RestoreBkMode, (), (override));
  MOCK_METHOD(void, SetPolyFillMode, (int, bool), (override));
  MOCK_METHOD(void, RestorePolyFillMode, (), (override));
  MOCK_METHOD(void, SelectPenIndirect, (const LOGPEN*, bool), (override));
  MOCK_METHOD(void, SelectPen, (int, int, COLORREF, bool), (override));
  MOCK_METHOD(int, RestorePen, (), (override));
  MOCK_METHOD(void, SelectFontIndirect, (const LOGFONT*, bool), (override));
  // An empty body takes the fifteen arguments and drops them: a font chosen this way leaves no
  // trace, and EXPECT_CALL cannot be used on it.
  void SelectFont(int, int, int, int, int, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, const char*, bool) override {
  }
  MOCK_METHOD(int, RestoreFont, (), (override));
  MOCK_METHOD(void, SelectSolidBrush, (COLORREF, bool), (override));
  MOCK_METHOD(void, SelectHatchBrush, (int, COLORREF, bool), (override));
  MOCK_METHOD(int, RestoreBrush, (), (override));
  // The text is a char pointer, which gmock compares by address when given a plain value; match
  // the characters with StrEq.
  MOCK_METHOD(void, TextOut, (float, float, const char*), (override));
  MOCK_METHOD(void, DrawText, (const char*, float, float, float, float, UINT), (override));
  MOCK_METHOD(void, MoveTo, (float, float), (override));
  MOCK_METHOD(void, LineTo, (float, float), (override));
  MOCK_METHOD(void, Rectangle, (float, float, float, float), (override));
  MOCK_METHOD(void, RoundRect, (float, float, float, float, float, float), (override));
  MOCK_METHOD(void, Ellipse, (float, float, float, float), (override));
  MOCK_METHOD(void, EllipseAt, (float, float, int, int), (override));
  MOCK_METHOD(void, Arc, (float, float, float, float, float, float, float, float), (override));
  MOCK_METHOD(void, Chord, (float, float, float, float, float, float, float, float), (override));
  MOCK_METHOD(void, Pie, (float, float, float, float, float, float, float, float), (override));
  // Only the pointer and the count reach gmock, so the points themselves have to be examined while
  // the call runs.
  MOCK_METHOD(void, Polyline, (const CTvxPoint*, int), (override));
  MOCK_METHOD(void, Polygon, (const CTvxPoint*, int), (override));
  MOCK_METHOD(void, PolyPolygon, (const CTvxPoint*, const int*, int), (override));
  MOCK_METHOD(void, ColouredLine, (float, float, float, float, COLORREF, int), (override));
  MOCK_METHOD(void, DimensionLine, (float, float, float, float, float, const char*, int), (override));
  MOCK_METHOD(void, ArrowLine, (float, float, float, float, int), (override));
  MOCK_METHOD(void, ArrowLineText, (float, float, float, float, const char*, int), (override));
  MOCK_METHOD(void, ScaleLine, (float, float, float, float, float, float, const char*, int), (override));
  MOCK_METHOD(void, BreakMark, (float, float, float, float), (override));
  MOCK_METHOD(void, NumberCircle, (float, float, COLORREF, COLORREF, int, int, int), (override));
  MOCK_METHOD(void, BeginPath, (), (override));
  MOCK_METHOD(void, EndPath, (), (override));
  MOCK_METHOD(void, FlattenPath, (), (override));
  MOCK_METHOD(void, FillPath, (), (override));
  MOCK_METHOD(void, StrokePath, (), (override));
  MOCK_METHOD(void, StrokeAndFillPath, (), (override));
  // Passes the value to the base's StoreArcDirection, so the state kept there follows the call
  // even in a test that scripts nothing.
  void SetArcDirection(int direction) override { StoreArcDirection(direction); }
  MOCK_METHOD(void, ArcTo, (float, float, float, float, float, float, float, float), (override));

  // The base's own answer, for tests that do not script the origin.
  int BaseWorldOrigin(CTvxPoint& p) { return CTvxDrawing::GetWorldOrigin(p); }
};
