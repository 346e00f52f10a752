// The geometry records: section values in their columns, the kept strips,
// recomputation after user edits, the T-beam's input check, the polygon's
// corner points, the material-values invariant and the stored form.
#include <gtest/gtest.h>

#include "engine/concrete/material.h"
#include "tests/concrete/geometry_fixture.h"
#include "tests/support/record_archive_util.h"

using namespace geomfix;

namespace {

// Stands in for the section material values: a pointer to the material in
// column 3 and a count of computations.
class FakeMaterialValues : public CTvxRecord {
  TVX_DECLARE_SERIAL(FakeMaterialValues)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    CTvxRecord::DescribeColumns(dx);
    // Column 3 holds the material because the test reads it back with GetPtr(3), so the index here
    // and in the test must change together.
    AddPtrCol(dx, &m_material, 3, 0);
  }
  CTvxRecordPtr m_material;
  int computed = 0;
};
TVX_IMPLEMENT_SERIAL(FakeMaterialValues, CTvxRecord, VERSIONABLE_SCHEMA | 510)

class RectangleWithValues : public CBRBjeTGTvxRec {
  TVX_DECLARE_SERIAL(RectangleWithValues)
 protected:
  // The values records of this geometry are made here, which is what makes the static_cast in
  // ComputeMaterialValues and in the tests valid.
  CTvxRecord* CreateMaterialValuesRecord() override { return new FakeMaterialValues; }
  void ComputeMaterialValues(CTvxRecord* values, bool) override {
    static_cast<FakeMaterialValues*>(values)->computed++;
  }
};
TVX_IMPLEMENT_SERIAL(RectangleWithValues, CBRBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)

CBTGPunktTvxRec* AddPoint(CBVBjeTGTvxRec* polygon, float y, float z) {
  auto* point =
      static_cast<CBTGPunktTvxRec*>(CTvxRecordList::GetAt(polygon->GetPointList()->Append(nullptr, 0, nullptr)));
  // StoreFloat writes the column without the follow-up of a user edit, so the polygon keeps its
  // former section until Recompute runs or the tree is loaded again.
  point->StoreFloat(y, CBTGPunktTvxRec::colY);
  point->StoreFloat(z, CBTGPunktTvxRec::colZ);
  return point;
}

// Runs the two computation steps by hand, section values first, for shapes filled with StoreFloat.
// The asserts sit in a void helper, so a failure ends this function and not the calling test. Both
// calls must answer true even for a polygon with two points, as PolygonFromItsCornerPoints
// expects.
void Recompute(CBetTGTvxRec* geometry) {
  ASSERT_TRUE(geometry->ComputeSectionValues(0));
  ASSERT_TRUE(geometry->ComputeProperties(0));
}

}  // namespace

TEST(ConcreteGeometry, SlabOfThickness250) {
  Document d;
  auto* slab = d.AddGeometry<CBDekkTGTvxRec>();
  // The slab is taken 1000 mm wide, so a thickness of 250 gives A = 1000 x 250 = 250000, I = 1000
  // x 250^3 / 12 = 1.30208e9 and a notional size 2A/u = 500000 / 2000 = 250, with just the top and
  // bottom faces counted in u.
  ASSERT_TRUE(UserSetFloat(slab, CBDekkTGTvxRec::colThickness, 250));
  EXPECT_EQ(slab->GetInt(CTGeomTvxRec::colType), BET_GEOM_SLAB);
  EXPECT_FLOAT_EQ(slab->GetFloat(CBetTGTvxRec::colArea), 250000.0f);
  // Dividing by the expected value turns the tolerance into a relative one; an absolute 1e-5 would
  // be far below what a float near 1e9 can resolve.
  EXPECT_NEAR(slab->GetFloat(CBetTGTvxRec::colSecondMoment) / 1.30208e9, 1.0, 1e-5);
  EXPECT_FLOAT_EQ(slab->GetFloat(CBetTGTvxRec::colNotionalSize), 250.0f);
  EXPECT_FLOAT_EQ(slab->GetHeight(), 250.0f);
  EXPECT_FLOAT_EQ(slab->GetDepth(), 250.0f);
  EXPECT_FLOAT_EQ(slab->GetCentroidDepth(), 125.0f);
  EXPECT_FLOAT_EQ(slab->GetArea(), 250000.0f);
  EXPECT_FLOAT_EQ(slab->GetWebWidth(), 1000.0f);
  for (int i = 0; i < kBetStripCount; ++i) EXPECT_FLOAT_EQ(slab->GetStripArea(i), 6250.0f);
  EXPECT_FLOAT_EQ(slab->GetAreaBetween(0, 250), 250000.0f);
  EXPECT_FLOAT_EQ(slab->GetEdgeWidth(true), 1000.0f);
  // The two-way slab is a slab of its own type.
  auto* twoWay = d.AddGeometry<CBToveisTGTvxRec>();
  EXPECT_EQ(twoWay->GetInt(CTGeomTvxRec::colType), BET_GEOM_TWO_WAY_SLAB);
  EXPECT_FLOAT_EQ(twoWay->GetArea(), 200000.0f);
}

TEST(ConcreteGeometry, RectangleFollowsItsDimensions) {
  Document d;
  auto* rect = d.AddGeometry<CBRBjeTGTvxRec>();
  // A new rectangle is 300 x 600: A = 180000, I = 300 x 600^3 / 12 = 5.4e9, h0 = 2A/u = 360000 /
  // 1800 = 200, and one of the 40 strips, 600 / 40 = 15 mm high, holds 15 x 300 = 4500.
  EXPECT_FLOAT_EQ(rect->GetFloat(CBetTGTvxRec::colArea), 180000.0f);
  EXPECT_NEAR(rect->GetFloat(CBetTGTvxRec::colSecondMoment) / 5.4e9, 1.0, 1e-6);
  EXPECT_FLOAT_EQ(rect->GetFloat(CBetTGTvxRec::colNotionalSize), 200.0f);
  EXPECT_FLOAT_EQ(rect->GetStripArea(17), 4500.0f);

  ASSERT_TRUE(UserSetFloat(rect, CBRBjeTGTvxRec::colWidth, 400));
  EXPECT_FLOAT_EQ(rect->GetArea(), 240000.0f);
  EXPECT_FLOAT_EQ(rect->GetWebWidth(), 400.0f);
  EXPECT_FLOAT_EQ(rect->GetWidthAtDepth(300), 400.0f);
  // A value stored by the program itself does not recompute.
  rect->StoreFloat(500, CBRBjeTGTvxRec::colHeight);
  // GetHeight answers from the kept section of the last computation, not from the column, which
  // already holds 500.
  EXPECT_FLOAT_EQ(rect->GetHeight(), 600.0f);
}

// A new T-beam has flanges: each overhang as wide as the web (300 mm), so
// that it is not a rectangle under another name until the user finds the fields.
TEST(ConcreteGeometry, ANewTeeBeamHasFlangesAsWideAsTheWeb) {
  Document d;
  auto* tee = d.AddGeometry<CBTBjeTGTvxRec>();
  EXPECT_FLOAT_EQ(tee->GetFloat(CBTBjeTGTvxRec::colWeb), 300.0f);
  EXPECT_FLOAT_EQ(tee->GetFloat(CBTBjeTGTvxRec::colLeft), 300.0f);
  EXPECT_FLOAT_EQ(tee->GetFloat(CBTBjeTGTvxRec::colRight), 300.0f);
  // t (bfv + bfh) = 200 (300 + 300).
  EXPECT_FLOAT_EQ(tee->GetFlangeArea(), 120000.0f);
  EXPECT_FLOAT_EQ(tee->GetFlangeThickness(), 200.0f);
}

TEST(ConcreteGeometry, TeeBeamValuesBoundaryStripAndInputCheck) {
  Document d;
  auto* tee = d.AddGeometry<CBTBjeTGTvxRec>();
  // Depths are measured from the lower edge, with the flange on top: the web 300 x 600 = 180000
  // has its centroid at 300, the overhangs 200 x 1000 = 200000 at 500, so A = 380000 and the
  // centroid lies at (54e6 + 100e6) / 380000 = 405.26.
  ASSERT_TRUE(UserSetFloat(tee, CBTBjeTGTvxRec::colLeft, 500));
  ASSERT_TRUE(UserSetFloat(tee, CBTBjeTGTvxRec::colRight, 500));
  EXPECT_FLOAT_EQ(tee->GetFloat(CBetTGTvxRec::colArea), 380000.0f);
  EXPECT_NEAR(tee->GetCentroidDepth(), 405.3f, 0.05f);
  EXPECT_FLOAT_EQ(tee->GetWebWidth(), 300.0f);
  // y = 400 lies in the boundary strip 390..405: 10 mm of web, 5 mm of 1300.
  EXPECT_NEAR(tee->GetWidthAtDepth(400), (10 * 300 + 5 * 1300) / 15.0f, 0.01f);
  EXPECT_FLOAT_EQ(tee->GetWidthAtDepth(300), 300.0f);
  // The argument picks the edge: false is the upper one, here the full flange of 500 + 300 + 500 =
  // 1300.
  EXPECT_FLOAT_EQ(tee->GetEdgeWidth(false), 1300.0f);
  EXPECT_FLOAT_EQ(tee->GetFlangeArea(), 200000.0f);
  EXPECT_FLOAT_EQ(tee->GetFlangeThickness(), 200.0f);
  EXPECT_FLOAT_EQ(tee->GetHeightOrNarrowFlange(true), 600.0f);
  EXPECT_FLOAT_EQ(tee->GetHeightOrNarrowFlange(false), 500.0f);
  EXPECT_EQ(tee->CheckInput(), 0);

  ASSERT_TRUE(UserSetFloat(tee, CBTBjeTGTvxRec::colHeight, 150));
  EXPECT_EQ(tee->CheckInput(), 20060);
}

TEST(ConcreteGeometry, TeeWithoutOverhangsHasNoFlange) {
  Document d;
  auto* tee = d.AddGeometry<CBTBjeTGTvxRec>();
  ASSERT_TRUE(UserSetFloat(tee, CBTBjeTGTvxRec::colLeft, 0));
  ASSERT_TRUE(UserSetFloat(tee, CBTBjeTGTvxRec::colRight, 0));
  EXPECT_FLOAT_EQ(tee->GetArea(), 180000.0f);
  // The thickness column still holds 200; the getter answers 0 since no overhang is left. The
  // notional size goes on using the column: 180000 / (300 + 0 + 0 + 600 - 200) = 257.1.
  EXPECT_FLOAT_EQ(tee->GetFlangeThickness(), 0.0f);
  EXPECT_NEAR(tee->GetFloat(CBetTGTvxRec::colNotionalSize), 180000.0f / 700.0f, 0.01f);
}

TEST(ConcreteGeometry, PolygonFromItsCornerPoints) {
  Document d;
  auto* polygon = d.AddGeometry<CBVBjeTGTvxRec>();
  // Fewer than three points: nothing is computed and the section stays empty.
  AddPoint(polygon, 0, 0);
  AddPoint(polygon, 300, 0);
  Recompute(polygon);
  EXPECT_FLOAT_EQ(polygon->GetFloat(CBetTGTvxRec::colArea), 0.0f);
  EXPECT_EQ(polygon->HasOutline(), 0);

  CBTGPunktTvxRec* corner = AddPoint(polygon, 300, 600);
  AddPoint(polygon, 0, 600);
  Recompute(polygon);
  EXPECT_FLOAT_EQ(polygon->GetArea(), 180000.0f);
  EXPECT_NEAR(polygon->GetSecondMoment() / 5.4e9, 1.0, 1e-6);
  EXPECT_FLOAT_EQ(polygon->GetFloat(CBetTGTvxRec::colNotionalSize), 200.0f);
  EXPECT_FLOAT_EQ(polygon->GetHeight(), 600.0f);
  EXPECT_NEAR(polygon->GetStripArea(0), 4500.0f, 0.01f);
  EXPECT_EQ(polygon->HasOutline(), 1);

  // A corner edit in a form reaches the polygon through the owner chain:
  // the top right corner moves out to a trapezoid 300 wide at the bottom, 600 at the top.
  ASSERT_TRUE(UserSetFloat(corner, CBTGPunktTvxRec::colY, 600));
  EXPECT_FLOAT_EQ(polygon->GetArea(), 0.5f * (300 + 600) * 600);
  // The edge width is the mean over the outermost strip, not the width at the very edge: the
  // section widens by 300 / 40 = 7.5 per strip, so the top strip averages 600 - 3.75 = 596.25.
  EXPECT_NEAR(polygon->GetEdgeWidth(false), 600 - 300 * 0.5f / 40, 0.5f);
}

TEST(ConcreteGeometry, EveryGeometryHoldsOneMaterialValuesRecordPerMaterial) {
  Document d;
  // The materials come before the geometries, so the two records per geometry checked below arise
  // while the geometry is added; BetAddMaterialToGeometries is not called for these two.
  CTvxRecord* steel = d.Append(d.run->materials, new CGenMatTvxRec);
  CTvxRecord* concrete = d.Append(d.run->materials, new CGenMatTvxRec);
  RectangleWithValues* geometries[3] = {d.AddGeometry<RectangleWithValues>(), d.AddGeometry<RectangleWithValues>(),
                                        d.AddGeometry<RectangleWithValues>()};
  for (RectangleWithValues* g : geometries) {
    ASSERT_EQ(g->GetMaterialValuesList()->GetCount(), 2);
    EXPECT_EQ(g->FindMaterialValues(steel)->GetPtr(3), steel);
    EXPECT_EQ(static_cast<FakeMaterialValues*>(g->FindMaterialValues(concrete))->computed, 1);
  }

  // A new material: one more record in every geometry, computed at once.
  CTvxRecord* third = d.Append(d.run->materials, new CGenMatTvxRec);
  BetAddMaterialToGeometries(third);
  BetAddMaterialToGeometries(third);  // a second call adds nothing
  for (RectangleWithValues* g : geometries) {
    ASSERT_EQ(g->GetMaterialValuesList()->GetCount(), 3);
    // Still 1 after two calls: the repeat does not compute the existing record again either.
    EXPECT_EQ(static_cast<FakeMaterialValues*>(g->FindMaterialValues(third))->computed, 1);
  }

  // A shape edit lets every record compute again.
  ASSERT_TRUE(UserSetFloat(geometries[0], CBRBjeTGTvxRec::colHeight, 500));
  EXPECT_EQ(static_cast<FakeMaterialValues*>(geometries[0]->FindMaterialValues(steel))->computed, 2);

  BetRemoveMaterialFromGeometries(steel);
  for (RectangleWithValues* g : geometries) {
    EXPECT_EQ(g->GetMaterialValuesList()->GetCount(), 2);
    EXPECT_EQ(g->FindMaterialValues(steel), nullptr);
    EXPECT_EQ(g->RemoveMaterialValues(steel), 0);
  }
}

TEST(ConcreteGeometry, GeometriesComeBackFromTheirStoredForm) {
  tvxtest::DataVersionScope version(622);
  Document d;
  d.doc.SetFileVersion(622);
  auto* slab = d.AddGeometry<CBDekkTGTvxRec>();
  // Stored without a recomputation, so the kept area is still that of the default slab when the
  // tree is written; the 250000 checked after loading has to come from the load itself.
  slab->StoreFloat(250, CBDekkTGTvxRec::colThickness);
  auto* tee = d.AddGeometry<CBTBjeTGTvxRec>();
  tee->StoreFloat(500, CBTBjeTGTvxRec::colLeft);
  tee->StoreFloat(500, CBTBjeTGTvxRec::colRight);
  auto* polygon = d.AddGeometry<CBVBjeTGTvxRec>();
  // A triangle 400 wide at the bottom and 300 high: A = 400 x 300 / 2 = 60000, centroid at 300 / 3
  // = 100.
  for (BetPoint p : {BetPoint{0, 0}, BetPoint{400, 0}, BetPoint{200, 300}}) AddPoint(polygon, float(p.y), float(p.z));
  const std::vector<BYTE> bytes = tvxtest::StoreRecordTree(*d.run, d.doc);

  auto* fresh = tvxtest::ReloadRecordTree<FixtureRunRecord>(d.doc, bytes);
  // The reload deletes the stored tree, so run must point to the new one, and slab, tee and
  // polygon must not be used any more.
  d.run = fresh;
  ASSERT_EQ(fresh->geometries->GetCount(), 3);
  auto* slab2 = DynamicDowncast<CBDekkTGTvxRec>(fresh->geometries->GetRecord(0));
  auto* tee2 = DynamicDowncast<CBTBjeTGTvxRec>(fresh->geometries->GetRecord(1));
  auto* polygon2 = DynamicDowncast<CBVBjeTGTvxRec>(fresh->geometries->GetRecord(2));
  ASSERT_TRUE(slab2 && tee2 && polygon2);
  // The kept values are not stored: they are there again after loading.
  EXPECT_FLOAT_EQ(slab2->GetArea(), 250000.0f);
  EXPECT_FLOAT_EQ(slab2->GetStripArea(39), 6250.0f);
  EXPECT_FLOAT_EQ(tee2->GetArea(), 380000.0f);
  EXPECT_NEAR(tee2->GetCentroidDepth(), 405.26f, 0.01f);
  EXPECT_EQ(polygon2->GetPointList()->GetCount(), 3);
  EXPECT_FLOAT_EQ(polygon2->GetArea(), 60000.0f);
  EXPECT_FLOAT_EQ(polygon2->GetHeight(), 300.0f);
  EXPECT_NEAR(polygon2->GetCentroidDepth(), 100.0f, 1e-3f);
}

TEST(ConcreteGeometry, ATeeFromANewerProgramIsRefused) {
  tvxtest::DataVersionScope version(622);
  Document d;
  auto* tee = d.AddGeometry<CBTBjeTGTvxRec>();
  DWORD flags = 0;
  d.doc.SetFileVersion(612);
  EXPECT_TRUE(tee->IsLoadableVersion(flags));
  EXPECT_TRUE(flags & 0x40);
  flags = 0;
  d.doc.SetFileVersion(623);
  EXPECT_FALSE(tee->IsLoadableVersion(flags));
}

TEST(ConcreteGeometry, DisplayTextsFollowTheRegionalFormatting) {
  Document d;
  auto* tee = d.AddGeometry<CBTBjeTGTvxRec>();
  std::string text;
  // h0 = A / (b + bfv + bfh + h - t) = 300000 / (300 + 300 + 300 + 600 - 200) = 230.8.
  tee->GetColumnText(text, CBetTGTvxRec::colNotionalSize, 0, 0);
  EXPECT_EQ(text, "231");
  tee->GetColumnText(text, CBTBjeTGTvxRec::colHeight, 0, 0);
  EXPECT_EQ(text, "600");
}

TEST(ConcreteGeometry, CreepCurvesOfAMaterialAtTheGeometry) {
  Document d;
  auto* material = d.Append(d.run->materials, new CBMatEuroRec);
  auto* first = d.AddGeometry<CBRBjeTGTvxRec>();
  auto* second = d.AddGeometry<CBDekkTGTvxRec>();
  ASSERT_NE(first->FindMaterialValues(material), nullptr);
  EXPECT_EQ(first->RebuildCreepCurves(1, material), 1);
  EXPECT_EQ(first->RebuildCreepCurves(2, material), 1);
  // Rebuilding the curves does not lend them; that takes the separate call below, and it counts
  // for this geometry alone.
  EXPECT_EQ(first->HasLentCreepCurves(material), 0);
  EXPECT_EQ(first->LendCreepCurves(material), 1);
  EXPECT_EQ(first->HasLentCreepCurves(material), 1);
  EXPECT_EQ(second->HasLentCreepCurves(material), 0);
  // A material that is not a concrete material has no curves to take.
  CTvxRecord* plain = d.Append(d.run->materials, new CGenMatTvxRec);
  EXPECT_EQ(first->LendCreepCurves(plain), 0);
  EXPECT_EQ(first->RebuildCreepCurves(1, plain), 0);
}

TEST(ConcreteGeometry, APolygonRecordGivesTheSameSectionInEitherOrientation) {
  // An L: 400 wide at the bottom, 150 wide above 200, 500 high.
  const BetPoint outline[] = {{0, 0}, {400, 0}, {400, 200}, {150, 200}, {150, 500}, {0, 500}};
  Document d;
  auto* anticlockwise = d.AddGeometry<CBVBjeTGTvxRec>();
  auto* clockwise = d.AddGeometry<CBVBjeTGTvxRec>();
  for (int i = 0; i < 6; ++i) {
    AddPoint(anticlockwise, float(outline[i].y), float(outline[i].z));
    // The same six corners from the last to the first. This order reverses the sign of a polygon
    // area summed along its edges, yet both records must show equal, positive values.
    AddPoint(clockwise, float(outline[5 - i].y), float(outline[5 - i].z));
  }
  Recompute(anticlockwise);
  Recompute(clockwise);
  // A = 400 * 200 + 150 * 300 = 125000; zc = (80000 * 100 + 45000 * 350) / 125000 = 190
  EXPECT_FLOAT_EQ(anticlockwise->GetArea(), 125000.0f);
  EXPECT_NEAR(anticlockwise->GetCentroidDepth(), 190.0f, 1e-3f);
  for (int column : {CBetTGTvxRec::colArea, CBetTGTvxRec::colSecondMoment, CBetTGTvxRec::colNotionalSize})
    EXPECT_FLOAT_EQ(clockwise->GetFloat(column), anticlockwise->GetFloat(column)) << "column " << column;
  EXPECT_FLOAT_EQ(clockwise->GetCentroidDepth(), anticlockwise->GetCentroidDepth());
  for (int i = 0; i < kBetStripCount; ++i)
    EXPECT_NEAR(clockwise->GetStripArea(i), anticlockwise->GetStripArea(i), 1e-2);
  EXPECT_FLOAT_EQ(clockwise->GetEdgeWidth(true), 400.0f);
  // The 400 wide part reaches above the centroid (strip 187.5..200).
  EXPECT_NEAR(clockwise->GetEdgeWidth(false), 400.0f, 1e-3f);
}

TEST(ConcreteGeometry, RemovedCornersRecomputeThePolygonUntilTwoAreLeft) {
  Document d;
  auto* polygon = d.AddGeometry<CBVBjeTGTvxRec>();
  for (BetPoint p : {BetPoint{0, 0}, BetPoint{300, 0}, BetPoint{300, 600}, BetPoint{0, 600}})
    AddPoint(polygon, float(p.y), float(p.z));
  Recompute(polygon);
  ASSERT_FLOAT_EQ(polygon->GetArea(), 180000.0f);
  // No Recompute follows the removals below, so a changed area proves that the removal itself,
  // made with the flags of a form edit, set off the computation.
  const DWORD byUser = TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
  // A corner removed in a form reaches the polygon through the owner chain.
  polygon->GetPointList()->RemoveIndex(3, byUser, nullptr);
  // Without the corner (0, 600) the triangle (0, 0), (300, 0), (300, 600) is left: 300 x 600 / 2 =
  // 90000.
  EXPECT_FLOAT_EQ(polygon->GetFloat(CBetTGTvxRec::colArea), 90000.0f);
  EXPECT_FLOAT_EQ(polygon->GetArea(), 90000.0f);
  // With two points left nothing can be worked out: the section stays.
  polygon->GetPointList()->RemoveIndex(2, byUser, nullptr);
  EXPECT_EQ(polygon->GetPointList()->GetCount(), 2);
  // Unlike a polygon that never had three points and shows 0, this one keeps the triangle's
  // values, its height of 600 included.
  EXPECT_FLOAT_EQ(polygon->GetFloat(CBetTGTvxRec::colArea), 90000.0f);
  EXPECT_FLOAT_EQ(polygon->GetArea(), 90000.0f);
  EXPECT_FLOAT_EQ(polygon->GetHeight(), 600.0f);
}

namespace {

// Minimum records of a beam: a plain one, and the T-beam's own.
class PlainMinimum : public CTvxRecord {
  TVX_DECLARE_SERIAL(PlainMinimum)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    CTvxRecord::DescribeColumns(dx);
    AddFloatCol(dx, &m_value, 0, 0, 0, nullptr, 0, 0, 0, 0, 0);
  }
  float m_value = 0;
};
TVX_IMPLEMENT_SERIAL(PlainMinimum, CTvxRecord, VERSIONABLE_SCHEMA | 510)

class TeeMinimum : public PlainMinimum {
  // Adds no column of its own, so a value from a PlainMinimum fits into it under the same column
  // 0; the class alone tells the two apart.
  TVX_DECLARE_SERIAL(TeeMinimum)
};
TVX_IMPLEMENT_SERIAL(TeeMinimum, PlainMinimum, VERSIONABLE_SCHEMA | 510)

// A T-beam whose minimum record of list 291 is plain while `plain` is set,
// as in the files of older programs.
class TeeWithMinimum : public CBTBjeTGTvxRec {
  TVX_DECLARE_SERIAL(TeeWithMinimum)
 public:
  // Static because the factory has to know the choice while AddGeometry or the reload builds the
  // object, before a test holds a pointer to set it on. It is shared by all objects of the class,
  // so it must be set before each of these steps.
  static inline bool plain = false;

 protected:
  CTvxRecord* CreateMinimumRecord(int listId) override {
    if (listId != BET_LIST_BEAM_MIN_MAIN) return new PlainMinimum;
    return plain ? new PlainMinimum : new TeeMinimum;
  }
};
TVX_IMPLEMENT_SERIAL(TeeWithMinimum, CBTBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)

}  // namespace

TEST(ConcreteGeometry, AnOldTeeTakesItsOwnMinimumRecordWithTheStoredValues) {
  tvxtest::DataVersionScope version(612);
  Document d;
  d.doc.SetFileVersion(612);
  TeeWithMinimum::plain = true;
  auto* tee = d.AddGeometry<TeeWithMinimum>();
  CTvxRecordList* main = *tee->GetListSlot(BET_LIST_BEAM_MIN_MAIN);
  ASSERT_EQ(main->GetCount(), 1);
  main->GetRecord(0)->StoreFloat(123, 0);
  const std::vector<BYTE> bytes = tvxtest::StoreRecordTree(*d.run, d.doc);
  // Must be switched before the reload: the stored tree holds a PlainMinimum, and the loaded tee
  // has to get a TeeMinimum from its factory in its place.
  TeeWithMinimum::plain = false;

  auto* fresh = tvxtest::ReloadRecordTree<FixtureRunRecord>(d.doc, bytes);
  d.run = fresh;
  auto* loaded = DynamicDowncast<TeeWithMinimum>(fresh->geometries->GetRecord(0));
  ASSERT_NE(loaded, nullptr);
  CTvxRecordList* loadedMain = *loaded->GetListSlot(BET_LIST_BEAM_MIN_MAIN);
  ASSERT_EQ(loadedMain->GetCount(), 1);
  auto* minimum = DynamicDowncast<TeeMinimum>(loadedMain->GetRecord(0));
  ASSERT_NE(minimum, nullptr);
  // A fresh TeeMinimum starts at 0, so 123 shows that the value was carried over from the plain
  // record.
  EXPECT_FLOAT_EQ(minimum->m_value, 123.0f);
}
