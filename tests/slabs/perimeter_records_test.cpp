// Control perimeters kept as records: built around the loaded area of the
// plate that owns them (EN with quarter arcs, base with sharp corners), cut
// where an opening shadows them, the crossings of segments and arcs with a
// line, the properties the EN check reads, and openings widened for a check
// and put back after it. Lengths are worked out by hand from the geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/slabs/perimeter_records.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/record_list.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A plate stand-in: the loaded areas, openings and perimeter lists of one slab.
class HostPlate : public CTvxElemData, public IPunPerimeterHost {
  TVX_DECLARE_SERIAL(HostPlate)
 public:
  void CreateChildLists() override { CreateElementLists(0); }
  CTvxFlateRec* GetPerimeterArea() override {
    CTvxRecordList* areas = GetList(PUN_LIST_LOAD_AREAS);
    return areas && areas->GetCount() ? static_cast<CTvxFlateRec*>(areas->GetRecord(0)) : nullptr;
  }
  PunSlabEdges GetPerimeterSlabEdges() override { return slab; }
  float GetPerimeterDepth() override { return depth; }

  CBGjenLinjeEUList* En() { return static_cast<CBGjenLinjeEUList*>(GetList(PUN_LIST_KEPT)); }
  CBGjenLinjeList* Base() { return static_cast<CBGjenLinjeList*>(GetList(PUN_LIST_WORKING)); }

  PunSlabEdges slab;
  float depth = 200;

 protected:
  const std::vector<int>& GetOwnListIds() const override {
    static const std::vector<int> ids{PUN_LIST_LOAD_AREAS, PUN_LIST_OPENINGS, PUN_LIST_WORKING, PUN_LIST_KEPT};
    return ids;
  }
  CTvxRecord* CreateOwnRecord(int listId) override {
    if (listId == PUN_LIST_LOAD_AREAS) return new CTvxLastflateEURec;
    if (listId == PUN_LIST_OPENINGS) return new CBPlateUtsparing;
    return nullptr;
  }
};
TVX_IMPLEMENT_SERIAL(HostPlate, CTvxElemData, VERSIONABLE_SCHEMA | 510)

class PerimeterRun : public CTekKjoringRec {
  TVX_DECLARE_SERIAL(PerimeterRun)
 public:
  void CreateChildLists() override {
    CTekKjoringRec::CreateChildLists();
    plates = new CTvxRecordList;
    plates->SetOwned(true);
    AddChild(plates);
  }
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override {
    if (list && list == plates) return new HostPlate;
    return CTekKjoringRec::CreateRecord(list, key, column);
  }
  CTvxRecordList* CreateList(CTvxRecord*, int listId) override {
    if (listId == PUN_LIST_KEPT) return new CBGjenLinjeEUList;
    if (listId == PUN_LIST_WORKING) return new CBGjenLinjeList;
    return new CTvxRecordList;
  }
  CTvxRecordList* plates = nullptr;
};
TVX_IMPLEMENT_SERIAL(PerimeterRun, CTekKjoringRec, VERSIONABLE_SCHEMA | 510)

struct Slab {
  Slab() : run(new PerimeterRun) {
    doc.SetRootRecord(run);
    run->CreateChildLists();
    plate = static_cast<HostPlate*>(CTvxRecordList::GetAt(run->plates->Append(nullptr, 0, nullptr)));
    area = static_cast<CTvxLastflateEURec*>(
        CTvxRecordList::GetAt(plate->GetList(PUN_LIST_LOAD_AREAS)->Append(nullptr, 0, nullptr)));
    area->SetGeometry(PunSurface::kRectangle, 400, 400, 0, 0);
  }
  ~Slab() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  Slab(const Slab&) = delete;
  Slab& operator=(const Slab&) = delete;

  CBPlateUtsparing* AddOpening(float sx, float sz, float x, float z) {
    auto* o = static_cast<CBPlateUtsparing*>(
        CTvxRecordList::GetAt(plate->GetList(PUN_LIST_OPENINGS)->Append(nullptr, 0, nullptr)));
    o->SetGeometry(PunSurface::kRectangle, sx, sz, x, z);
    return o;
  }
  int CountArcs(CBGjenLinjeList* list) {
    int n = 0;
    for (CBGjenLinjeRec* s : list->GetSegments()) n += s->IsKindOf(RUNTIME_CLASS(CBGjenBueEURec)) ? 1 : 0;
    return n;
  }

  CTvxDocument doc;
  PerimeterRun* run;
  HostPlate* plate = nullptr;
  CTvxLastflateEURec* area = nullptr;
};

// ---------------------------------------------------------------------------
// Building

TEST(PerimeterRecords, EnPerimeterOfAnInnerColumnHasFourSidesAndFourQuarterArcs) {
  Slab s;
  CBGjenLinjeEUList* en = s.plate->En();
  const float length = en->BuildPerimeter(400, 1200, 0, 0, 0, 0, 0);
  EXPECT_NEAR(length, 1600 + 2 * kPi * 400, 0.05);
  EXPECT_EQ(en->GetCount(), 8);
  EXPECT_EQ(s.CountArcs(en), 4);
  for (CBGjenLinjeRec* seg : en->GetSegments())
    if (auto* arc = DynamicDowncast<CBGjenBueEURec>(seg)) {
      EXPECT_FLOAT_EQ(arc->m_r, 400);
      EXPECT_EQ(arc->m_side, kPunArc);
      EXPECT_NEAR(arc->GetLength(), kPi / 2 * 400, 0.01);
    }
  EXPECT_NEAR(en->GetExtentX(), 1200, 0.01);
  EXPECT_NEAR(en->GetExtentZ(), 1200, 0.01);
}

TEST(PerimeterRecords, CircularAreaGivesOneCircleOfFourArcs) {
  Slab s;
  s.area->SetGeometry(PunSurface::kCircle, 400, 0, 0, 0);
  CBGjenLinjeEUList* en = s.plate->En();
  EXPECT_NEAR(en->BuildPerimeter(400, 1200, 0, 0, 0, 0, 0), 2 * kPi * 600, 0.1);
  EXPECT_EQ(en->GetCount(), 4);
  EXPECT_EQ(s.CountArcs(en), 4);
}

TEST(PerimeterRecords, AssumedEdgeLeavesTheSideAndItsArcsOut) {
  Slab s;
  s.plate->slab.right = 300;
  CBGjenLinjeEUList* en = s.plate->En();
  // Left side 400, two left arcs 2 x (pi/2) 400, top and bottom from x = 300 to -200.
  EXPECT_NEAR(en->BuildPerimeter(400, 1200, 0, 0, 1, 0, 0), 400 + kPi * 400 + 2 * 500, 0.05);
  EXPECT_EQ(s.CountArcs(en), 2);
  EXPECT_FLOAT_EQ(en->GetSideLength(kPunRight), 0);
  EXPECT_FLOAT_EQ(en->GetSideLength(kPunOver), 500);
  // Without the edge assumed, 300 leaves less than 60 mm outside the perimeter's right side.
  EXPECT_FLOAT_EQ(en->BuildPerimeter(400, 1200, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(en->GetCount(), 0);
}

TEST(PerimeterRecords, BasePerimeterHasSharpCornersAndSidePositions) {
  Slab s;
  CBGjenLinjeList* base = s.plate->Base();
  EXPECT_FLOAT_EQ(base->BuildPerimeter(300, 1000, 0, 0, 0, 0, 0), 4000);
  EXPECT_EQ(base->GetCount(), 4);
  EXPECT_EQ(s.CountArcs(base), 0);
  const struct {
    int side;
    float position, angle;
  } sides[] = {{kPunRight, 500, static_cast<float>(kPi / 2)},
               {kPunOver, -500, static_cast<float>(kPi)},
               {kPunLeft, -500, static_cast<float>(-kPi / 2)},
               {kPunUnder, 500, 0}};
  for (const auto& c : sides) {
    SCOPED_TRACE(c.side);
    EXPECT_FLOAT_EQ(base->GetSideLength(c.side), 1000);
    EXPECT_FLOAT_EQ(base->GetSidePosition(c.side), c.position);
    EXPECT_NEAR(std::cos(base->GetSideAngle(c.side)), std::cos(c.angle), 1e-6);
    EXPECT_NEAR(std::sin(base->GetSideAngle(c.side)), std::sin(c.angle), 1e-6);
    float lo = 0, hi = 0;
    ASSERT_TRUE(base->GetSideExtent(c.side, lo, hi));
    EXPECT_FLOAT_EQ(lo, -500);
    EXPECT_FLOAT_EQ(hi, 500);
  }
  EXPECT_FLOAT_EQ(base->GetSumDX(), 2000);
  EXPECT_FLOAT_EQ(base->GetSumDZ(), 2000);
}

TEST(PerimeterRecords, SegmentKeepsSlopeInterceptAndVerticalFlag) {
  CBGjenLinjeRec seg;
  seg.Init(kPunOblique, 0, 100, 200, 0);
  EXPECT_FLOAT_EQ(seg.m_slope, -0.5f);
  EXPECT_FLOAT_EQ(seg.m_intercept, 100);
  EXPECT_EQ(seg.m_vertical, 0);
  EXPECT_NEAR(seg.GetLength(), std::hypot(200.0, 100.0), 1e-3);
  seg.Init(kPunRight, 50, -10, 50, 30);
  EXPECT_EQ(seg.m_vertical, 1);
  EXPECT_FLOAT_EQ(seg.m_intercept, 50);
}

// ---------------------------------------------------------------------------
// Openings

TEST(PerimeterRecords, OpeningAboveTheColumnCutsTheTopSideInTwo) {
  Slab s;
  CBGjenLinjeEUList* en = s.plate->En();
  const float whole = en->BuildPerimeter(400, 1200, 0, 0, 0, 0, 0);
  // Opening 200 x 200 centred 800 above: the tangent lines run through its
  // lower corners (+-100, -700), z = -+7 x; at the top side (z = -600) the
  // shadow is |x| < 600 / 7.
  CBPlateUtsparing* opening = s.AddOpening(200, 200, 0, -800);
  en->CutAtOpening(opening);
  EXPECT_NEAR(en->GetTotalLength(), whole - 2 * 600.0 / 7, 0.05);
  EXPECT_EQ(en->GetCount(), 9);
  int topPieces = 0;
  for (CBGjenLinjeRec* seg : en->GetSegments()) topPieces += seg->IsSide(kPunOver) ? 1 : 0;
  EXPECT_EQ(topPieces, 2);
  EXPECT_NEAR(en->GetSideLength(kPunOver), 400 - 2 * 600.0 / 7, 0.01);
}

TEST(PerimeterRecords, OpeningBeyondTheReachCutsNothing) {
  Slab s;
  CBGjenLinjeEUList* en = s.plate->En();
  const float whole = en->BuildPerimeter(400, 1200, 0, 0, 0, 0, 0);
  // Clear distance 1500 - 100 - 200 = 1200 + 200 > 6 d.
  en->CutAtOpening(s.AddOpening(200, 200, 0, -1700));
  EXPECT_FLOAT_EQ(en->GetTotalLength(), whole);
  // The base list reaches 5 d only: an opening 1100 away is ignored there but cut by the EN list.
  CBPlateUtsparing* mid = s.AddOpening(200, 200, 0, -1400);
  CBGjenLinjeList* base = s.plate->Base();
  const float baseWhole = base->BuildPerimeter(400, 1000, 0, 0, 0, 0, 0);
  base->CutAtOpening(mid);
  EXPECT_FLOAT_EQ(base->GetTotalLength(), baseWhole);
  en->CutAtOpening(mid);
  EXPECT_LT(en->GetTotalLength(), whole - 1);
}

TEST(PerimeterRecords, ElongatedOpeningIsWidenedForTheCheckAndPutBackAfter) {
  Slab s;
  // 2000 long in X beside the centre, 200 wide: the width counts as
  // sqrt(200 x the length within the reach of 1200).
  CBPlateUtsparing* o = s.AddOpening(2000, 200, 1000, 0);
  ASSERT_TRUE(o->PrepareForCheck(1200, 0, 0));
  EXPECT_NEAR(o->GetGeometry()->m_sizeZ, std::sqrt(200.0 * 1200), 0.01);  // 489.9
  EXPECT_FLOAT_EQ(o->GetGeometry()->m_sizeX, 2000);
  o->RestoreSize();
  EXPECT_FLOAT_EQ(o->GetGeometry()->m_sizeZ, 200);
  EXPECT_FALSE(o->IsResized());

  // To the left, its near end 300 away: 900 of it lies within the reach.
  CBPlateUtsparing* left = s.AddOpening(2000, 200, -1300, 0);
  ASSERT_TRUE(left->PrepareForCheck(1200, 0, 0));
  EXPECT_NEAR(left->GetGeometry()->m_sizeZ, std::sqrt(200.0 * 900), 0.01);
  left->RestoreSize();
}

TEST(PerimeterRecords, OpeningsThatAreNotElongatedTowardsTheAreaStayAsEntered) {
  Slab s;
  const struct {
    const char* what;
    int kind;
    float sx, sz, x, z;
  } cases[] = {
      {"straight above, long across", PunSurface::kRectangle, 2000, 200, 0, -1000},
      {"diagonally beside", PunSurface::kRectangle, 2000, 200, 1500, -500},
      {"beside, short towards the area", PunSurface::kRectangle, 200, 2000, 1000, 0},
      {"circle", PunSurface::kCircle, 400, 0, 1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* o = s.AddOpening(100, 100, 0, 0);
    o->SetGeometry(c.kind, c.sx, c.sz, c.x, c.z);
    EXPECT_FALSE(o->PrepareForCheck(1200, 0, 0));
    EXPECT_FALSE(o->IsResized());
    if (c.kind == PunSurface::kRectangle) {
      EXPECT_FLOAT_EQ(o->GetGeometry()->m_sizeZ, c.sz);
    }
  }
}

TEST(PerimeterRecords, OpeningKeepsTheTangentPointsSeenFromTheArea) {
  Slab s;
  CBPlateUtsparing* o = s.AddOpening(200, 200, 0, -800);
  o->SetAreaPosition(0, 0);
  float x1 = 0, z1 = 0, x2 = 0, z2 = 0;
  o->GetTangentPoint(1, x1, z1);
  o->GetTangentPoint(0, x2, z2);
  EXPECT_FLOAT_EQ(z1, -700);
  EXPECT_FLOAT_EQ(z2, -700);
  EXPECT_FLOAT_EQ(std::fabs(x1), 100);
  EXPECT_FLOAT_EQ(x1 + x2, 0);
}

// ---------------------------------------------------------------------------
// Crossings

TEST(PerimeterRecords, SegmentTellsWhereALineCrossesIt) {
  CBGjenLinjeRec seg;
  seg.Init(kPunUnder, 0, 0, 100, 0);
  const struct {
    float a, b, c, d;
    int where, onLine;
    float x;
  } cases[] = {
      {50, -10, 50, 10, CBGjenLinjeRec::kWithin, CBGjenLinjeRec::kWithin, 50},
      {150, -10, 150, 10, CBGjenLinjeRec::kBeyond, CBGjenLinjeRec::kWithin, 150},
      {-50, 10, -50, 20, CBGjenLinjeRec::kBefore, CBGjenLinjeRec::kBefore, -50},
      {0, -20, 40, -10, CBGjenLinjeRec::kWithin, CBGjenLinjeRec::kBeyond, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    float x = 0, z = 0;
    int onLine = 99;
    EXPECT_EQ(seg.IntersectLine(c.a, c.b, c.c, c.d, x, z, onLine), c.where);
    EXPECT_EQ(onLine, c.onLine);
    EXPECT_NEAR(x, c.x, 1e-3);
    EXPECT_NEAR(z, 0, 1e-3);
  }
  float x = 0, z = 0;
  int onLine = 0;
  EXPECT_EQ(seg.IntersectLine(0, 5, 100, 5, x, z, onLine), CBGjenLinjeRec::kParallel);
  CBGjenLinjeRec vertical;
  vertical.Init(kPunRight, 10, 0, 10, 100);
  EXPECT_EQ(vertical.IntersectLine(20, 0, 20, 50, x, z, onLine), CBGjenLinjeRec::kParallel);
  EXPECT_EQ(vertical.IntersectLine(0, 40, 30, 40, x, z, onLine), CBGjenLinjeRec::kWithin);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(z, 40);
}

TEST(PerimeterRecords, ArcCrossingsComeFromTheCircleEquation) {
  CBGjenBueEURec arc;
  arc.InitArc(0, 0, 100, 0, static_cast<float>(-kPi / 2));  // the upper right quarter
  float x1 = 0, z1 = 0, x2 = 0, z2 = 0;
  ASSERT_EQ(arc.IntersectCircleLine(0, 0, 1, -1, x1, z1, x2, z2), 2);
  EXPECT_NEAR(std::fabs(x1), 100 / std::sqrt(2.0), 1e-3);
  EXPECT_NEAR(x1 + x2, 0, 1e-3);
  EXPECT_EQ(arc.IntersectCircleLine(0, 200, 1, 200, x1, z1, x2, z2), 0);
  float x = 0, z = 0;
  int onLine = 0;
  EXPECT_EQ(arc.IntersectLine(0, 0, 1, -1, x, z, onLine), CBGjenLinjeRec::kWithin);
  EXPECT_NEAR(x, 70.711, 1e-2);
  EXPECT_NEAR(z, -70.711, 1e-2);
  EXPECT_EQ(onLine, CBGjenLinjeRec::kBeyond);
}

TEST(PerimeterRecords, ArcQuadrantFollowsItsMeanAngle) {
  const struct {
    double start, end;
    int quadrant;
  } cases[] = {{0, -kPi / 2, 3}, {-kPi / 2, -kPi, 2}, {kPi, kPi / 2, 1}, {kPi / 2, 0, 0}, {0, 0, -1}};
  for (const auto& c : cases) {
    CBGjenBueEURec arc;
    arc.m_r = 100;
    arc.m_start = static_cast<float>(c.start);
    arc.m_end = static_cast<float>(c.end);
    EXPECT_EQ(arc.GetQuadrant(), c.quadrant) << c.start;
  }
}

// ---------------------------------------------------------------------------
// What the EN check reads

TEST(PerimeterRecords, W1OfAnInnerRectangularColumnMatchesTheClosedForm) {
  Slab s;
  CBGjenLinjeEUList* en = s.plate->En();
  en->BuildPerimeter(400, 1200, 0, 0, 0, 0, 0);
  // EN 1992-1-1 (6.41), c1 = c2 = 400, d = 200.
  const double c1 = 400, c2 = 400, d = 200;
  const double w1 = c1 * c1 / 2 + c1 * c2 + 4 * c2 * d + 16 * d * d + 2 * kPi * d * c1;
  EXPECT_NEAR(en->GetW1ForZ(0, 0), w1, 5e-4 * w1);
  EXPECT_NEAR(en->GetW1ForX(0, 0), w1, 5e-4 * w1);
  float before = 0, after = 0;
  EXPECT_TRUE(en->SplitLengthByZ(0, 0, 0, before, after));
  EXPECT_NEAR(before, after, 0.01);
  EXPECT_NEAR(before + after, en->GetTotalLength(), 0.01);
}

TEST(PerimeterRecords, ReducedLengthsKeepTheInnerSideOfTheCentreLines) {
  Slab s;
  s.plate->slab.right = 300;
  CBGjenLinjeEUList* en = s.plate->En();
  // Edge right: left of x = 0 lie the left side 400, two arcs pi 400 / 2
  // each, and 200 of the top and the bottom sides.
  en->BuildPerimeter(400, 1200, 0, 0, 1, 0, 0);
  EXPECT_NEAR(en->GetEdgeReducedLength(0, 0, kPunRight, -1), 800 + kPi * 400, 0.05);
  // Corner right-under: the left side from z = -200 to 300 and the top from x = 300 to -200,
  // joined by one arc; on the inner side of both lines the halves nearer the corner are left out.
  s.plate->slab.bottom = 300;
  en->BuildPerimeter(400, 1200, 0, 0, 1, 0, 1);
  EXPECT_NEAR(en->GetTotalLength(), 500 + 500 + kPi / 2 * 400, 0.05);
  // Inner sides: x < 0 and z < 0: the left side above z = 0 (200), the top left of x = 0 (200), the arc.
  EXPECT_NEAR(en->GetCornerReducedLength(0, 0, kPunRight, kPunUnder), 200 + 200 + kPi / 2 * 400, 0.05);
}

// ---------------------------------------------------------------------------
// Drawing

// Records what a perimeter draws.
struct RecordingDrawing : IPunPerimeterDrawing {
  void MoveTo(float x, float y) override { calls.push_back({'M', {x, y}}); }
  void LineTo(float x, float y) override { calls.push_back({'L', {x, y}}); }
  void Arc(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override {
    calls.push_back({'A', {x1, y1, x2, y2, x3, y3, x4, y4}});
  }
  struct Call {
    char kind;
    std::vector<float> values;
  };
  std::vector<Call> calls;
};

TEST(PerimeterRecords, DrawsMovedWithZTurnedUpwards) {
  Slab s;
  CBGjenLinjeList* base = s.plate->Base();
  base->BuildPerimeter(300, 1000, 0, 0, 0, 0, 0);
  RecordingDrawing drawing;
  base->Draw(&drawing, 1000, 2000);
  ASSERT_EQ(drawing.calls.size(), 8u);
  // Side 0 runs from (500, 500) to (500, -500): y = -z - 2000.
  EXPECT_EQ(drawing.calls[0].kind, 'M');
  EXPECT_EQ(drawing.calls[0].values, (std::vector<float>{1500, -2500}));
  EXPECT_EQ(drawing.calls[1].kind, 'L');
  EXPECT_EQ(drawing.calls[1].values, (std::vector<float>{1500, -1500}));

  CBGjenLinjeEUList* en = s.plate->En();
  en->BuildPerimeter(400, 1200, 0, 0, 0, 0, 0);
  RecordingDrawing arcs;
  en->Draw(&arcs, 0, 0);
  // The second piece is the upper right arc: centre (200, -200), radius 400,
  // from (600, -200) to (200, -600), drawn in its square with y upwards.
  ASSERT_GE(arcs.calls.size(), 3u);
  EXPECT_EQ(arcs.calls[2].kind, 'A');
  const std::vector<float> expected{-200, 600, 600, -200, 600, 200, 200, 600};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(arcs.calls[2].values[i], expected[i], 1e-3) << i;
}

}  // namespace
