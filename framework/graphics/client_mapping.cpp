/*
 * Maps a world window of floats onto a margin-framed rectangle of device pixels and back. The
 * setters keep the inner size in step with area and margins, and the aspect functions then alter
 * area or margins so that a world unit has the same paper length in both directions. Device
 * capabilities must be set before sizes are given in tenths of a millimetre, as without them such
 * sizes become 0. The point conversions read the resulting origin, margins, inner size and world
 * window.
 */
#include "framework/graphics/client_mapping.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/records/tvx_helpers.h"
#include "platform/core/checked_int.h"

namespace {

// Sums of device values are worked in 64 bits and held inside int, so that
// far-off world points (a print file may carry any float) or huge margins
// cannot overflow.
int ClampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }
// A device point is held within the checked limit, not the int's: the
// drawing code goes on with it (a text's width added, a rectangle's edge
// moved by one), which must not overflow however far off the world point is.
int ClampToDevice(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -kTvxCheckedIntLimit, kTvxCheckedIntLimit));
}

// A margin is taken off on both sides: area 100 with margin 10 leaves 80, while area 15 would
// leave -5 and is raised to kMinInner.
int InnerSize(int area, int margin) {
  return ClampToInt(
      std::max<std::int64_t>(std::int64_t{area} - 2 * std::int64_t{margin}, CTvxClientMapping::kMinInner));
}

}  // namespace

int TvxMulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t p = static_cast<std::int64_t>(a) * b;
  const bool negative = (p < 0) != (c < 0);
  std::int64_t ap = p < 0 ? -p : p;
  const std::int64_t ac = c < 0 ? -static_cast<std::int64_t>(c) : c;
  // Rounding works on magnitudes because integer division truncates towards zero: 7 * 1 / 2 gives
  // (7 + 1) / 2 = 4, and -7 gets the same 4 before its sign returns.
  std::int64_t q = (ap + ac / 2) / ac;
  if (negative) q = -q;
  if (q > INT_MAX || q < INT_MIN) return -1;
  return static_cast<int>(q);
}

void CTvxClientMapping::SetDeviceCaps(int horzSize, int horzRes, int vertSize, int vertRes) {
  m_nHorzSize = horzSize;
  m_nHorzRes = horzRes;
  m_nVertSize = vertSize;
  m_nVertRes = vertRes;
}

bool CTvxClientMapping::HasDeviceCaps() const {
  return m_nHorzSize > 0 && m_nHorzRes > 0 && m_nVertSize > 0 && m_nVertRes > 0;
}

int CTvxClientMapping::TenthsToDeviceX(int tenths) const {
  // Ten times the millimetres is the device width in tenths: with 1600 pixels on 200 mm, 50 tenths
  // give 50 * 1600 / 2000 = 40 pixels.
  return HasDeviceCaps() ? TvxMulDiv(tenths, m_nHorzRes, m_nHorzSize * 10) : 0;
}

int CTvxClientMapping::TenthsToDeviceY(int tenths) const {
  return HasDeviceCaps() ? TvxMulDiv(tenths, m_nVertRes, m_nVertSize * 10) : 0;
}

void CTvxClientMapping::SetArea(int width, int height, bool inTenths) {
  m_nAreaWidth = inTenths ? TenthsToDeviceX(width) : width;
  m_nAreaHeight = inTenths ? TenthsToDeviceY(height) : height;
  m_nInnerWidth = InnerSize(m_nAreaWidth, m_nMarginX);
  m_nInnerHeight = InnerSize(m_nAreaHeight, m_nMarginY);
}

void CTvxClientMapping::SetOrigin(int x, int y, bool inTenths) {
  m_nOriginX = inTenths ? TenthsToDeviceX(x) : x;
  m_nOriginY = inTenths ? TenthsToDeviceY(y) : y;
}

void CTvxClientMapping::SetMarginX(int margin, bool inTenths) {
  m_nMarginX = inTenths ? TenthsToDeviceX(margin) : margin;
  m_nInnerWidth = InnerSize(m_nAreaWidth, m_nMarginX);
}

void CTvxClientMapping::SetMarginY(int margin, bool inTenths) {
  m_nMarginY = inTenths ? TenthsToDeviceY(margin) : margin;
  m_nInnerHeight = InnerSize(m_nAreaHeight, m_nMarginY);
}

void CTvxClientMapping::SetMargins(int x, int y, bool inTenths) {
  SetMarginX(x, inTenths);
  SetMarginY(y, inTenths);
}

void CTvxClientMapping::SetWorld(float x0, float y0, float width, float height) {
  m_worldOffset = CTvxPoint(x0, y0);
  m_worldSize = CTvxSize(width, height);
}

// e and h are the inner sizes in tenths of a millimetre. Aspects are compared on paper, not in
// pixels, since the two resolutions may differ.
bool CTvxClientMapping::Aspects(double& world, double& paper, double& e, double& h) const {
  const double a = m_worldSize.width;
  const double b = m_worldSize.height;
  if (!HasDeviceCaps() || a == 0.0 || b == 0.0) return false;
  e = static_cast<double>(m_nInnerWidth) * m_nHorzSize * 10.0 / m_nHorzRes;
  h = static_cast<double>(m_nInnerHeight) * m_nVertSize * 10.0 / m_nVertRes;
  if (h == 0.0) return false;
  world = a / b;
  paper = e / h;
  return true;
}

// The side that is too long for the world is cut. With equal resolutions, a 2 x 1 world in a 100 x
// 100 inner area keeps the width and gets height 50, plus both margins for the area.
void CTvxClientMapping::FitAreaToAspect() {
  double world, paper, e, h;
  if (!Aspects(world, paper, e, h)) return;
  const double a = m_worldSize.width;
  const double b = m_worldSize.height;
  if (world > paper) {
    m_nInnerHeight = TvxRound(m_nVertRes * (b * e / a) / (m_nVertSize * 10.0));
    m_nAreaHeight = ClampToInt(std::int64_t{m_nInnerHeight} + 2 * std::int64_t{m_nMarginY});
  } else if (world < paper) {
    m_nInnerWidth = TvxRound(m_nHorzRes * (a * h / b) / (m_nHorzSize * 10.0));
    m_nAreaWidth = ClampToInt(std::int64_t{m_nInnerWidth} + 2 * std::int64_t{m_nMarginX});
  }
}

void CTvxClientMapping::CenterToAspect() {
  double world, paper, e, h;
  if (!Aspects(world, paper, e, h)) return;
  const double a = m_worldSize.width;
  const double b = m_worldSize.height;
  if (world > paper) {
    const int inner = TvxRound(m_nVertRes * (b * e / a) / (m_nVertSize * 10.0));
    m_nMarginY = ClampToInt((std::int64_t{m_nAreaHeight} - inner) / 2);
    // The inner height is taken again from the halved margin so that the parts add up to the area:
    // 121 high with 50 wanted gives margin 35 and inner height 51.
    m_nInnerHeight = ClampToInt(std::int64_t{m_nAreaHeight} - 2 * std::int64_t{m_nMarginY});
  } else if (world < paper) {
    const int inner = TvxRound(m_nHorzRes * (a * h / b) / (m_nHorzSize * 10.0));
    m_nMarginX = ClampToInt((std::int64_t{m_nAreaWidth} - inner) / 2);
    m_nInnerWidth = ClampToInt(std::int64_t{m_nAreaWidth} - 2 * std::int64_t{m_nMarginX});
  }
}

// The area must already be set. Setting the margins first discards the widening left by an earlier
// figure, and centring comes last because it needs the new margins and world.
void CTvxClientMapping::BeginFigure(int marginX, int marginY, float x0, float y0, float worldWidth, float worldHeight) {
  SetMargins(marginX, marginY, true);
  SetWorld(x0, y0, worldWidth == 0.0f ? 1.0f : worldWidth, worldHeight == 0.0f ? 1.0f : worldHeight);
  CenterToAspect();
}

// The mapping is worked in single precision, as the world coordinates are.
int CTvxClientMapping::WorldToDeviceX(float x) const {
  const float w = m_worldSize.width;
  const float scaled = w == 0.0f ? 0.0f : (x + m_worldOffset.x) * m_nInnerWidth / w;
  return ClampToDevice(std::int64_t{TvxRound(scaled)} + m_nMarginX + m_nOriginX);
}

int CTvxClientMapping::WorldToDeviceY(float y) const {
  const float h = m_worldSize.height;
  const float scaled = h == 0.0f ? 0.0f : (y + m_worldOffset.y) * m_nInnerHeight / h;
  // Device y grows downwards, so the scaled value is subtracted. With origin 0, margin 10 and
  // inner height 100, the world's lower edge lands on row 109, the last inner row.
  return ClampToDevice(std::int64_t{m_nOriginY} + m_nMarginY + m_nInnerHeight - TvxRound(scaled) - 1);
}

float CTvxClientMapping::DeviceToWorldX(int x) const {
  return static_cast<float>(std::int64_t{x} - m_nMarginX - m_nOriginX) * m_worldSize.width / m_nInnerWidth -
         m_worldOffset.x;
}

// Inverts WorldToDeviceY, including its -1, so row 109 of that example returns the lower edge.
float CTvxClientMapping::DeviceToWorldY(int y) const {
  return static_cast<float>(std::int64_t{m_nOriginY} + m_nMarginY + m_nInnerHeight - y - 1) * m_worldSize.height /
             m_nInnerHeight -
         m_worldOffset.y;
}
