#pragma once
// Mapping of a float world window into a rectangle of a device, with margins
// and an inner area of at least 10 device units, y growing upwards. The
// client-area surfaces (sketches in views, figures replayed on the printer)
// map through it.
#include "framework/graphics/geometry.h"

// Win32 MulDiv: a * b / c with a 64-bit product, rounded half away from zero;
// -1 when c is 0 or the result does not fit.
int TvxMulDiv(int a, int b, int c);

class CTvxClientMapping {
 public:
  static constexpr int kMinInner = 10;

  // Device capabilities: HORZSIZE/VERTSIZE in mm, HORZRES/VERTRES in pixels.
  void SetDeviceCaps(int horzSize, int horzRes, int vertSize, int vertRes);
  // Tenths of a millimetre to device units.
  int TenthsToDeviceX(int tenths) const;
  int TenthsToDeviceY(int tenths) const;

  void SetArea(int width, int height, bool inTenths);
  void SetOrigin(int x, int y, bool inTenths);
  void SetMarginX(int margin, bool inTenths);
  void SetMarginY(int margin, bool inTenths);
  void SetMargins(int x, int y, bool inTenths);
  void SetWorld(float x0, float y0, float width, float height);

  // Shrinks the area so that its inner part has the world's aspect; the
  // origin stays.
  void FitAreaToAspect();
  // Keeps the area and widens the margins of the long side instead.
  void CenterToAspect();
  // A figure block: margins in tenths of mm, the world window (an extent of
  // exactly 0 counts as 1), then the inner area centred to the aspect.
  void BeginFigure(int marginX, int marginY, float x0, float y0, float worldWidth, float worldHeight);

  int WorldToDeviceX(float x) const;
  int WorldToDeviceY(float y) const;
  float DeviceToWorldX(int x) const;
  float DeviceToWorldY(int y) const;

  int GetAreaWidth() const { return m_nAreaWidth; }
  int GetAreaHeight() const { return m_nAreaHeight; }
  int GetInnerWidth() const { return m_nInnerWidth; }
  int GetInnerHeight() const { return m_nInnerHeight; }
  int GetOriginX() const { return m_nOriginX; }
  int GetOriginY() const { return m_nOriginY; }
  int GetMarginX() const { return m_nMarginX; }
  int GetMarginY() const { return m_nMarginY; }
  const CTvxSize& GetWorldSize() const { return m_worldSize; }
  const CTvxPoint& GetWorldOffset() const { return m_worldOffset; }

 private:
  bool HasDeviceCaps() const;
  // Aspect of the world (a / b) and of the inner area on paper (e / h); false
  // when either is undefined.
  bool Aspects(double& world, double& paper, double& e, double& h) const;

  int m_nHorzSize = 0;
  int m_nHorzRes = 0;
  int m_nVertSize = 0;
  int m_nVertRes = 0;

  int m_nAreaWidth = 0;
  int m_nAreaHeight = 0;
  int m_nInnerWidth = kMinInner;
  int m_nInnerHeight = kMinInner;
  int m_nOriginX = 0;
  int m_nOriginY = 0;
  int m_nMarginX = 0;
  int m_nMarginY = 0;
  CTvxSize m_worldSize;
  CTvxPoint m_worldOffset;
};
