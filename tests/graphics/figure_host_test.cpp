// The headless half of the draw view: zoom steps and limits, snapping, the
// world-to-pixel mapping, scroll sizes held inside 32 bits, which of
// several stacked figures answers a point, and a zoom keeping a stack's centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/core/checked_int.h"
#include "tests/graphics/figure_fixture.h"

using namespace figfix;

namespace {

TEST(DrawViewZoom, StepsPassOneExactlyAndStayInsideTheLimits) {
  Fixture fx;
  CTvxFigureHost& v = *fx.view;
  struct Case {
    float from, in, out;
  } cases[] = {{0.8f, 1.0f, 0.8f / 1.5f}, {1.0f, 1.5f, 1.0f / 1.5f}, {1.2f, 1.8f, 1.0f}, {2.0f, 3.0f, 2.0f / 1.5f}};
  for (const Case& c : cases) {
    v.SetZoom(c.from);
    EXPECT_FLOAT_EQ(v.ZoomInValue(), c.in) << c.from;
    EXPECT_FLOAT_EQ(v.ZoomOutValue(), c.out) << c.from;
  }
  v.SetZoom(9.0f);
  EXPECT_FLOAT_EQ(v.m_fZoom, 4.0f);
  EXPECT_FALSE(v.CanZoomIn());
  v.SetZoom(0.1f);
  EXPECT_FLOAT_EQ(v.m_fZoom, 0.25f);
  EXPECT_FALSE(v.CanZoomOut());
}

TEST(DrawViewZoom, ZoomScalesTheVisibleWorld) {
  Fixture fx;
  CTvxFigureHost& v = *fx.view;
  v.SetZoom(2.0f);
  EXPECT_EQ(v.GetTotalWidth(), 2000);
  EXPECT_FLOAT_EQ(v.m_visible.second.x - v.m_visible.first.x, 250);
  const CTvxPoint w = v.DeviceToWorld({100, 100});
  const POINT back = v.WorldToDevice(w);
  EXPECT_EQ(back.x, 100);
  EXPECT_EQ(back.y, 100);
}

// A point of a figure far off (an area of 1e30 mm, or not a number) maps to a
// device point held where an edge + 1 and the width between two still fit.
TEST(DrawViewZoom, FarOffPointsMapInsideTheRoomOfADeviceRectangle) {
  Fixture fx;
  CTvxFigureHost& v = *fx.view;
  const POINT far = v.WorldToDevice({1e30f, -1e30f});
  const POINT near = v.WorldToDevice({-1e30f, 1e30f});
  EXPECT_EQ(far.x, kTvxCheckedIntLimit);
  EXPECT_EQ(far.y, kTvxCheckedIntLimit);
  EXPECT_EQ(near.x, -kTvxCheckedIntLimit);
  EXPECT_EQ(near.y, -kTvxCheckedIntLimit);
  // What a draw object's refresh does with them.
  const RECT r = {std::min(far.x, near.x), std::min(far.y, near.y), std::max(far.x, near.x) + 1,
                  std::max(far.y, near.y) + 1};
  EXPECT_EQ(static_cast<long long>(r.right) - r.left, 2LL * kTvxCheckedIntLimit + 1);
  const POINT nan = v.WorldToDevice({std::numeric_limits<float>::quiet_NaN(), 0.0f});
  EXPECT_EQ(nan.x, 0);
}

TEST(DrawViewZoom, HugeWorldsKeepTheScrollSizeInside32Bits) {
  Fixture fx;
  fx.view->SetWorldSize(3e9f, 1000, 1, TVX_MM_LOWMETRIC);
  EXPECT_GT(fx.view->GetTotalWidth(), 0);
  EXPECT_LE(fx.view->GetTotalWidth(), 2147483647);
  EXPECT_FALSE(fx.view->CanZoomIn());
}

TEST(DrawViewSnap, NearerMultipleWithTiesUpwards) {
  Fixture fx;
  CTvxFigureHost& v = *fx.view;
  v.m_fGridSpacing = 100;
  struct Case {
    float in, out;
  } cases[] = {{150, 200}, {149, 100}, {-150, -100}, {-151, -200}, {0, 0}, {250.5f, 300}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(v.SnapValue(c.in), c.out) << c.in;
  CTvxPoint p(149, 151);
  v.m_nOptions = TVX_VIEW_VERT_GRID;
  v.SnapPoint(p);
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_FLOAT_EQ(p.y, 151);  // y snaps only with horizontal grid lines
  v.m_bSnap = false;
  CTvxPoint q(149, 151);
  v.SnapPoint(q);
  EXPECT_FLOAT_EQ(q.x, 149);
}

TEST(DrawViewFigures, AppendedFiguresGoBelowAndEachAnswersItsBand) {
  Fixture fx;
  auto* upper = new CTvxFigure;
  auto* lower = new CTvxFigure;
  lower->SetPlacement(0, 0, 1000, 400);
  fx.view->AddFigure(upper);
  fx.view->AddFigure(lower);
  EXPECT_FLOAT_EQ(lower->m_placementOrigin.y, 0);
  EXPECT_FLOAT_EQ(upper->m_placementOrigin.y, 400);
  EXPECT_FLOAT_EQ(fx.view->m_fWorldHeight, 1400);
  // The view shows world y 1400 at the top: the first 1000 pixels are the first figure.
  EXPECT_EQ(fx.view->FigureAtPoint({10, 100}), upper);
  EXPECT_EQ(fx.view->FigureAtPoint({10, 1100}), lower);
  EXPECT_EQ(fx.view->GetFirstFigure(), upper);
}

// Keeps the centre of the visible world in the middle, as the coordinate figure does.
class CentringFigure : public CTvxFigure {
 public:
  void EnsureVisible(const CTvxRect& world) override {
    const CTvxPoint centre((world.first.x + world.second.x) / 2, (world.first.y + world.second.y) / 2);
    ScrollToPoint(WorldToFigure(centre), 4);
  }
};

TEST(DrawViewFigures, AZoomKeepsTheCentreOfAStackedView) {
  Fixture fx;
  auto* upper = new CentringFigure;
  auto* lower = new CentringFigure;
  lower->SetPlacement(0, 0, 1000, 400);
  fx.view->AddFigure(upper);
  fx.view->AddFigure(lower);
  auto centre = [&] {
    const CTvxRect& r = fx.view->m_visible;
    return CTvxPoint((r.first.x + r.second.x) / 2, (r.first.y + r.second.y) / 2);
  };
  // Scrolled into the upper and into the lower band; each figure in turn
  // scrolls the view to the old centre.
  for (int scrollY : {300, 700}) {
    fx.view->SetZoom(1.0f);
    fx.view->ScrollToDevice(100, scrollY);
    const CTvxPoint before = centre();
    for (float zoom : {1.0f, 2.0f, 1.0f}) {
      fx.view->SetZoom(zoom);
      EXPECT_NEAR(centre().x, before.x, 1) << scrollY << " zoom " << zoom;
      EXPECT_NEAR(centre().y, before.y, 1) << scrollY << " zoom " << zoom;
    }
  }
}

TEST(DrawViewFigures, PaintingResumesOnlyAtTheLastEnd) {
  Fixture fx;
  fx.view->BeginUpdate();
  fx.view->BeginUpdate();
  fx.view->EndUpdate();
  EXPECT_EQ(fx.view->repaints, 0);
  fx.view->EndUpdate();
  EXPECT_EQ(fx.view->repaints, 1);
  fx.view->EndUpdate();  // not below 0
  EXPECT_EQ(fx.view->GetSuspendCount(), 0);
}

}  // namespace
