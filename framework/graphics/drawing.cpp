/*
 * Gives a drawing surface its default behaviour and the helpers that are built on its virtual
 * primitives. The mapping, text and figure-block defaults are neutral, so a surface overrides what
 * it supports. Quarter circles are composed from Rectangle and Pie calls with pen and brush pushed
 * around them. Device bounds gather separately through the merge functions until ResetBounds,
 * which lets a caller measure a single shape by resetting before it is drawn.
 */
#include "framework/graphics/drawing.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

TVX_IMPLEMENT_DYNAMIC(CTvxDrawing, CObject)

CTvxDrawing::CTvxDrawing() { ResetBounds(); }

CTvxDrawing::~CTvxDrawing() = default;

int CTvxDrawing::WorldToDeviceX(float) { return 0; }
int CTvxDrawing::WorldToDeviceY(float) { return 0; }
float CTvxDrawing::DeviceToWorldX(int) { return 0.0f; }
float CTvxDrawing::DeviceToWorldY(int) { return 0.0f; }

float CTvxDrawing::GetTextWidth(const char*) { return 0.0f; }
float CTvxDrawing::GetTextHeight() { return 0.0f; }
CDC* CTvxDrawing::GetDC() { return nullptr; }
void CTvxDrawing::AttachDC(CDC*, bool) {}
bool CTvxDrawing::IsDeviceDrawing() { return false; }

void CTvxDrawing::BeginFigure(int, int, int, int, float, float, float, float, int) {}
void CTvxDrawing::EndFigure() {}

// The zeroed origin matters to TextOutRelative, which ignores the return value and subtracts
// whatever is left in origin.
int CTvxDrawing::GetWorldOrigin(CTvxPoint& origin) {
  origin.x = 0.0f;
  origin.y = 0.0f;
  return 0;
}

void CTvxDrawing::SetTickSize(int size) { m_nTickSize = size == -1 ? kDefaultTickSize : size; }

void CTvxDrawing::SetArrowSize(int size) { m_nArrowSize = size == -1 ? kDefaultArrowSize : size; }

void CTvxDrawing::DrawLineObject(const CTvxLine& line, COLORREF colour, int width) {
  ColouredLine(line.first.x, line.first.y, line.second.x, line.second.y, colour, width);
}

CTvxDrawing::QuarterArc CTvxDrawing::GetQuarterArc(float x, float y, float r, int quadrant) const {
  // World y grows upwards, so the top of the square is y + r. Around (0, 0) with r = 1, quadrant 0
  // runs counter-clockwise from (1, 0) to (0, 1).
  QuarterArc a{x - r, y + r, x + r, y - r, 0, 0, 0, 0};
  switch (quadrant) {
    case 0:
      a.startX = x + r;
      a.startY = y;
      a.endX = x;
      a.endY = y + r;
      break;
    case 1:
      a.startX = x;
      a.startY = y + r;
      a.endX = x - r;
      a.endY = y;
      break;
    case 2:
      a.startX = x - r;
      a.startY = y;
      a.endX = x;
      a.endY = y - r;
      break;
    case 3:
      a.startX = x;
      a.startY = y - r;
      a.endX = x + r;
      a.endY = y;
      break;
    default:
      a.startX = x - r;
      a.startY = y + r;
      a.endX = x + r;
      a.endY = y - r;
      break;
  }
  // The ends trade places for a clockwise device, which would otherwise sweep the other three
  // quarters of the circle.
  if (m_nArcDirection == AD_CLOCKWISE) {
    std::swap(a.startX, a.endX);
    std::swap(a.startY, a.endY);
  }
  return a;
}

// Outline mode draws the pie with the caller's pen and brush. Otherwise the quarter's square is
// filled first and the pie then covers its round part, so the order of the two shapes matters.
void CTvxDrawing::QuarterCircle(float x, float y, float r, int quadrant, bool outlineOnly) {
  const QuarterArc a = GetQuarterArc(x, y, r, quadrant);
  if (outlineOnly) {
    Pie(a.left, a.top, a.right, a.bottom, a.startX, a.startY, a.endX, a.endY);
    return;
  }
  switch (quadrant) {
    case 0: Rectangle(x, y + r, x + r, y); break;
    case 1: Rectangle(x - r, y + r, x, y); break;
    case 2: Rectangle(x - r, y, x, y - r); break;
    case 3: Rectangle(x, y, x + r, y - r); break;
    default: Rectangle(a.left, a.top, a.right, a.bottom); break;
  }
  // The pie in the window colour leaves only the corner outside the quarter
  // circle in the caller's brush.
  const COLORREF window = TvxGetSysColor(COLOR_WINDOW);
  // Pen and brush are both pushed, so the two restores below hand the caller's own back. The pen
  // has the window colour too, or the pie's edge would show.
  SelectPen(PS_SOLID, -1, window, true);
  SelectSolidBrush(window, true);
  Pie(a.left, a.top, a.right, a.bottom, a.startX, a.startY, a.endX, a.endY);
  RestoreBrush();
  RestorePen();
}

// Turns counter-clockwise with y up by swapping coordinates, which adds no rounding: one turn
// takes (2, 1) to (-1, 2).
CTvxPoint CTvxDrawing::RotateQuarterTurns(const CTvxPoint& p, int quarterTurns) {
  switch (quarterTurns) {
    case 1: return CTvxPoint(-p.y, p.x);
    case 2: return CTvxPoint(-p.x, -p.y);
    case 3: return CTvxPoint(p.y, -p.x);
    default: return p;
  }
}

void CTvxDrawing::QuarterCircleRotated(float x, float y, float r, int quadrant, bool outlineOnly) {
  // Without a rotation (the default -1, or anything outside 0-3) the symbol
  // is drawn as given rather than in a quadrant shifted by a meaningless turn.
  if (m_nRotation < 0 || m_nRotation > 3) {
    QuarterCircle(x, y, r, quadrant, outlineOnly);
    return;
  }
  // The centre moves around the world origin and the quadrant turns along with it: rotation 1
  // makes quadrant 3 into quadrant 0.
  const CTvxPoint c = RotateQuarterTurns(CTvxPoint(x, y), m_nRotation);
  // A quadrant outside 0-3 folds by the remainder too; a negative remainder
  // leaves the whole square. 64 bits, so that no quadrant overflows the sum.
  const int turned = static_cast<int>((std::int64_t{m_nRotation} + quadrant) % 4);
  QuarterCircle(c.x, c.y, r, turned, outlineOnly);
}

void CTvxDrawing::SetBoundsRect(int left, int top, int right, int bottom) {
  m_rcLast = RECT{left, top, right, bottom};
  MergeBounds(m_rcLast);
}

RECT CTvxDrawing::GetBounds() const { return m_bBoundsEmpty ? RECT{} : m_rcBounds; }

void CTvxDrawing::ResetBounds() {
  // The inverted extremes let MergeBoundsPoint take over its first point by plain min and max.
  // MergeBounds goes by the flag instead, so both are set together.
  m_rcBounds = RECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  m_bBoundsEmpty = 1;
}

void CTvxDrawing::MergeBounds(const RECT& rect) {
  if (m_bBoundsEmpty) {
    m_rcBounds = rect;
    m_bBoundsEmpty = 0;
  } else {
    m_rcBounds = TvxUnionRect(m_rcBounds, rect);
  }
}

// Right and bottom are exclusive: the first point (5, 7) gives the rectangle 5, 7, 6, 8.
void CTvxDrawing::MergeBoundsPoint(int x, int y) {
  // x + 1 and y + 1 saturate so that a point at INT_MAX cannot overflow.
  const int right = x == INT_MAX ? x : x + 1;
  const int bottom = y == INT_MAX ? y : y + 1;
  m_rcBounds.left = std::min(m_rcBounds.left, x);
  m_rcBounds.right = std::max(m_rcBounds.right, right);
  m_rcBounds.top = std::min(m_rcBounds.top, y);
  m_rcBounds.bottom = std::max(m_rcBounds.bottom, bottom);
  m_bBoundsEmpty = 0;
}

// Corners are mapped one by one without sorting, so on a surface with y up a lower first corner
// yields top greater than bottom.
RECT CTvxDrawing::WorldToDeviceRect(const CTvxRect& rect) {
  return RECT{WorldToDeviceX(rect.first.x), WorldToDeviceY(rect.first.y), WorldToDeviceX(rect.second.x),
              WorldToDeviceY(rect.second.y)};
}

CTvxRect CTvxDrawing::DeviceToWorldRect(const RECT& rect) {
  return CTvxRect(DeviceToWorldX(rect.left), DeviceToWorldY(rect.top), DeviceToWorldX(rect.right),
                  DeviceToWorldY(rect.bottom));
}

void CTvxDrawing::TextOutRelative(float x, float y, const char* text) {
  CTvxPoint origin;
  GetWorldOrigin(origin);
  TextOut(x - origin.x, y - origin.y, text);
}
