// The rectangular foundation's load case: the five column-top loads and
// their moments about the four footing edges, worked by hand for a
// 2000 x 3000 footing with the column at its centre (tolerance 1e-3 kNm).
#include <gtest/gtest.h>

#include "programs/footings/model/single_loads.h"
#include "programs/footings/model/pad_load_case.h"
#include "tests/footings/footings_fixture.h"

namespace {

struct Pad {
  Pad() {
    auto node = [&](float x, float y, float z) {
      CKnuteTvxElem* n = d.AddNode(x, y);
      n->StoreFloat(z, CKnuteTvxElem::colZ);
      return n;
    };
    foot = node(1000, 0, 1500);
    top = node(1000, 1000, 1500);
    x0 = node(0, 0, 1500);
    xB = node(2000, 0, 1500);
    z0 = node(1000, 0, 0);
    zL = node(1000, 0, 3000);
    column = d.AddMember(foot, top);
    loadCase = DynamicDowncast<CLastFundRec>(
        CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(new CLastFundRec, 0, nullptr)));
  }
  footfix::Document d;
  CKnuteTvxElem *foot, *top, *x0, *xB, *z0, *zL;
  CStavTvxElem* column;
  CLastFundRec* loadCase;
};

TEST(PadLoadCase, OnlyNMakesOneLoadAndItsEdgeMoments) {
  Pad p;
  p.loadCase->StoreFloat(1000, CLastGeoRec::colVertical);
  ASSERT_TRUE(p.loadCase->TransferToColumn(p.column, p.x0, p.xB, p.z0, p.zL, 1000));
  ASSERT_EQ(p.loadCase->GetLoads()->GetCount(), 1);
  const CLastFundRec::FundSums s = p.loadCase->GetSums();
  // N = 1000 kN down at 1.0 m from x = 0 and x = B, 1.5 m from z = 0 and z = L.
  EXPECT_NEAR(s.x.momentMinusA, -1000, 1e-3);
  EXPECT_NEAR(s.x.momentPlusB, 1000, 1e-3);
  EXPECT_NEAR(s.plusZ0, 1500, 1e-3);
  EXPECT_NEAR(s.minusZL, -1500, 1e-3);
  EXPECT_NEAR(s.minusZ0, 0, 1e-9);
  EXPECT_NEAR(s.plusZL, 0, 1e-9);
  EXPECT_NEAR(s.x.vertical, -1000, 1e-3);
}

TEST(PadLoadCase, MomentsAndHorizontalForcesAtTheColumnTop) {
  Pad p;
  p.loadCase->StoreFloat(1000, CLastGeoRec::colVertical);
  p.loadCase->StoreFloat(30, CLastFundRec::colMomentX);
  p.loadCase->StoreFloat(50, CLastFundRec::colHorizontalZ);
  p.loadCase->StoreFloat(20, CLastGeoRec::colMoment);
  p.loadCase->StoreFloat(40, CLastGeoRec::colHorizontal);
  ASSERT_TRUE(p.loadCase->TransferToColumn(p.column, p.x0, p.xB, p.z0, p.zL, 1000));
  ASSERT_EQ(p.loadCase->GetLoads()->GetCount(), 5);
  const CLastFundRec::FundSums s = p.loadCase->GetSums();
  // About z = 0 and z = L: N gives +1500 and -1500, Hz 50 kN at 1.0 m
  // above the underside +50 about both, Mx +30 about both.
  EXPECT_NEAR(s.plusZ0, 1500 + 50 + 30, 1e-3);
  EXPECT_NEAR(s.minusZ0, 0, 1e-9);
  EXPECT_NEAR(s.plusZL, 50 + 30, 1e-3);
  EXPECT_NEAR(s.minusZL, -1500, 1e-3);
  // About x = 0 and x = B: N -1000 and +1000, Hx 40 at 1.0 m gives -40;
  // Mz turns as Hx does (towards x = B, the load sketch's sense): -20.
  EXPECT_NEAR(s.x.momentPlusA + s.x.momentMinusA, -1000 - 40 - 20, 1e-3);
  EXPECT_NEAR(s.x.momentPlusB + s.x.momentMinusB, 1000 - 40 - 20, 1e-3);
  EXPECT_NEAR(s.horizontalZ, 50, 1e-6);

  // Summed with forces (as the calculated cases are), Hz comes from the loads.
  p.loadCase->StoreFloat(0, CLastFundRec::colHorizontalZ);
  ASSERT_TRUE(p.loadCase->SumLoads(p.x0, p.xB, p.z0, p.zL, true, true));
  EXPECT_NEAR(p.loadCase->GetSums().horizontalZ, 50, 1e-3);
}

}  // namespace
