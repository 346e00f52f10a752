// The section geometries of the eight element types: their values against
// the closed forms of each shape, the copy of the shared columns when a model
// change replaces the record, the gates of older files and the clipboard.
#include <cmath>

#include "programs/sectlab/model/sect_clipboard.h"
#include "programs/sectlab/model/sect_geometry.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kUserEdit = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

struct Dimension {
  int column;
  float value;
};

struct ShapeCase {
  int model;
  std::vector<Dimension> dimensions;
  double area, secondMoment, centroid, height, notionalSize;
};

// Hand values: A, I about the centroid, centroid above the underside, h and h0.
const ShapeCase kShapes[] = {
    // Slab strip 1000 wide, t = 250: I = 1000 t^3 / 12, h0 = t.
    {3, {{10, 250}}, 250000, 1000.0 * 250 * 250 * 250 / 12, 125, 250, 250},
    // Rectangle 300 x 600: h0 = 2A/u = 180000 / 900.
    {5, {{10, 300}, {11, 600}}, 180000, 300.0 * 600 * 600 * 600 / 12, 300, 600, 200},
    // T-beam: web 300 x 600, flange 200 thick with overhangs 400 and 500:
    // A = 180000 + 200 * 900; centroid (180000 * 300 + 180000 * 500) / 360000 = 400;
    // I = 300 * 600^3/12 + 180000 * 100^2 + 900 * 200^3/12 + 180000 * 100^2.
    {6, {{10, 300}, {11, 600}, {12, 200}, {13, 400}, {14, 500}}, 360000, 5.4e9 + 1.8e9 + 0.6e9 + 1.8e9, 400, 600, -1},
    // Rectangular column b = 400, h = 300: I = b h^3 / 12, h0 = b h / (b + h).
    {9, {{10, 400}, {11, 300}}, 120000, 400.0 * 300 * 300 * 300 / 12, 150, 300, 120000.0 / 700},
    // Ring D = 400, Di = 200: A = pi/4 (D^2 - Di^2), I = pi/64 (D^4 - Di^4), h0 = (D - Di) / 2.
    {10, {{10, 400}, {11, 200}}, kPi / 4 * (160000 - 40000), kPi / 64 * (2.56e10 - 1.6e9), 200, 400, 100},
    // Solid circle D = 500.
    {10, {{10, 500}, {11, 0}}, kPi / 4 * 250000, kPi / 64 * 6.25e10, 250, 500, 250},
    // Walls: a metre strip of the wall's thickness.
    {13, {{10, 250}}, 250000, 1000.0 * 250 * 250 * 250 / 12, 125, 250, 250},
    {14, {{10, 180}}, 180000, 1000.0 * 180 * 180 * 180 / 12, 90, 180, 180},
};

void ExpectNear(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-4 + 1e-3) << what;
}

using GeometryTest = SectTest;

TEST_F(GeometryTest, EachShapeGivesTheValuesOfItsClosedForm) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.model);
    auto doc = NewDocument(c.model);
    CBetTGTvxRec* geometry = doc->Root()->GetGeometry();
    for (const Dimension& d : c.dimensions) ASSERT_TRUE(geometry->SetFloat(d.value, kUserEdit, nullptr, d.column));
    ExpectNear(geometry->GetArea(), c.area, "A");
    ExpectNear(geometry->GetFloat(CBetTGTvxRec::colArea), c.area, "A column");
    ExpectNear(geometry->GetSecondMoment(), c.secondMoment, "I");
    ExpectNear(geometry->GetCentroidDepth(), c.centroid, "centroid");
    ExpectNear(geometry->GetHeight(), c.height, "h");
    if (c.notionalSize >= 0) ExpectNear(geometry->GetNotionalSize(), c.notionalSize, "h0");
    // The strips hold the area.
    double strips = 0;
    for (int i = 0; i < kBetStripCount; ++i) strips += geometry->GetStripArea(i);
    ExpectNear(strips, c.area, "strips");
  }
}

// A new T-beam has a flange: 400 mm on each side of its 300 mm web, 200 mm
// thick, so A = 300 x 600 + 200 x 800 = 340000 mm² with its centroid at
// (180000 x 300 + 160000 x 500) / 340000 = 394.1 mm above the underside.
TEST_F(GeometryTest, ANewTeeBeamHasAFlange) {
  auto doc = NewDocument(SECT_MODEL_TEE_BEAM);
  CBetTGTvxRec* geometry = doc->Root()->GetGeometry();
  EXPECT_FLOAT_EQ(geometry->GetFloat(13), 400);
  EXPECT_FLOAT_EQ(geometry->GetFloat(14), 400);
  ExpectNear(geometry->GetFloat(CBetTGTvxRec::colArea), 340000, "A");
  ExpectNear(geometry->GetCentroidDepth(), 134.0e6 / 340000, "centroid");
}

TEST_F(GeometryTest, APolygonTakesItsValuesFromItsPoints) {
  auto doc = NewDocument(7);
  auto* geometry = DynamicDowncast<CBVBjeTGTvxRec>(doc->Root()->GetGeometry());
  ASSERT_NE(geometry, nullptr);
  // An L: 400 x 100 foot under a 100 x 300 stem at the left.
  const BetPoint outline[] = {{0, 0}, {400, 0}, {400, 100}, {100, 100}, {100, 400}, {0, 400}};
  for (const BetPoint& p : outline) {
    CTvxRecord* point = CTvxRecordList::GetAt(geometry->GetPointList()->Append(nullptr, 0, nullptr));
    point->StoreFloat(static_cast<float>(p.y), CBTGPunktTvxRec::colY);
    point->StoreFloat(static_cast<float>(p.z), CBTGPunktTvxRec::colZ);
  }
  geometry->ComputeSectionValues(0);
  geometry->ComputeProperties(0);
  // A = 40000 + 30000; centroid (40000 * 50 + 30000 * 250) / 70000.
  const double centroid = (40000.0 * 50 + 30000.0 * 250) / 70000;
  const double i =
      400.0 * 1e6 / 12 + 40000 * std::pow(centroid - 50, 2) + 100.0 * 2.7e7 / 12 + 30000 * std::pow(250 - centroid, 2);
  ExpectNear(geometry->GetArea(), 70000, "A");
  ExpectNear(geometry->GetSecondMoment(), i, "I");
  ExpectNear(geometry->GetHeight(), 400, "h");
}

TEST_F(GeometryTest, AModelChangeCarriesTheSharedColumnsAndRecomputes) {
  auto doc = NewDocument(6);
  CKolmiru1TvxRec* root = doc->Root();
  CBetTGTvxRec* tee = root->GetGeometry();
  ASSERT_TRUE(tee->SetFloat(350, kUserEdit, nullptr, CBTBjeTGTvxRec::colWeb));
  ASSERT_TRUE(tee->SetFloat(700, kUserEdit, nullptr, CBTBjeTGTvxRec::colHeight));
  // T-beam to rectangle: width and height come along.
  root->SetModelType(5);
  CBetTGTvxRec* rect = root->GetGeometry();
  ASSERT_TRUE(rect->IsKindOf(RUNTIME_CLASS(CBRBjeTGB1Rec)));
  EXPECT_FLOAT_EQ(rect->GetFloat(CBRBjeTGTvxRec::colWidth), 350);
  EXPECT_FLOAT_EQ(rect->GetFloat(CBRBjeTGTvxRec::colHeight), 700);
  ExpectNear(rect->GetArea(), 350.0 * 700, "A after the change");
  // Rectangle to slab: only the first ten columns; the slab keeps its own thickness.
  root->SetModelType(3);
  CBetTGTvxRec* slab = root->GetGeometry();
  ASSERT_TRUE(slab->IsKindOf(RUNTIME_CLASS(CBDekkTGB1Rec)));
  EXPECT_FLOAT_EQ(slab->GetFloat(CBDekkTGTvxRec::colThickness), 200);
  ExpectNear(slab->GetArea(), 200000, "slab A");
}

TEST_F(GeometryTest, AGeometryCopiesThroughTheClipboardOfItsShape) {
  auto from = NewDocument(9);
  CBetTGTvxRec* source = from->Root()->GetGeometry();
  ASSERT_TRUE(source->SetFloat(450, kUserEdit, nullptr, CBRSoyTGTvxRec::colWidth));
  ASSERT_TRUE(source->SetFloat(350, kUserEdit, nullptr, CBRSoyTGTvxRec::colDepth));
  from->Root()->GetMember()->StoreFloat(4200, CStavTvxElem::colLength);
  std::unique_ptr<CTvxDataObject> data = source->CreateClipboardData();
  ASSERT_NE(data, nullptr);

  auto to = NewDocument(9);
  to->Root()->GetGeometry()->Paste(*data);
  CBetTGTvxRec* target = to->Root()->GetGeometry();
  EXPECT_FLOAT_EQ(target->GetFloat(CBRSoyTGTvxRec::colWidth), 450);
  EXPECT_FLOAT_EQ(target->GetFloat(CBRSoyTGTvxRec::colDepth), 350);
  EXPECT_FLOAT_EQ(to->Root()->GetMember()->GetFloat(CStavTvxElem::colLength), 4200) << "the buckling length";
  ExpectNear(target->GetArea(), 450.0 * 350, "pasted A");

  // A slab takes no column's geometry: the format differs.
  auto slab = NewDocument(3);
  slab->Root()->GetGeometry()->Paste(*data);
  EXPECT_FLOAT_EQ(slab->Root()->GetGeometry()->GetFloat(CBDekkTGTvxRec::colThickness), 200);
}

}  // namespace
}  // namespace secttest
