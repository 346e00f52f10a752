// The punching records: surfaces and their geometry kinds, loads with their
// EN results created and removed together (also through undo), the load check
// and the stored form of the results.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/slabs/punching_records.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"

namespace {

// A run record holding the loaded areas (list 320) and openings (312).
class PunchingRun : public CTekKjoringRec {
  TVX_DECLARE_SERIAL(PunchingRun)
 public:
  void CreateChildLists() override {
    // The base class makes its own lists first; the two added below come after them.
    CTekKjoringRec::CreateChildLists();
    // The loop goes over the addresses of the two members, so each new list is written back into
    // its member as well as joined to the run.
    for (CTvxRecordList** slot : {&areas, &openings}) {
      *slot = new CTvxRecordList;
      (*slot)->SetOwned(true);
      AddChild(*slot);
    }
  }
  // The list's identity decides the record type, so the static casts in AddArea and in the tests
  // rely on this choice. Before CreateChildLists both members are null; without the null test a
  // call with no list would match them and get a loaded area instead of reaching the base class.
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override {
    if (list && list == areas) return new CTvxLastflateEURec;
    if (list && list == openings) return new CTvxFlateRec;
    return CTekKjoringRec::CreateRecord(list, key, column);
  }
  CTvxRecordList* CreateList(CTvxRecord*, int) override { return new CTvxRecordList; }
  bool IsEurocode() override { return true; }

  CTvxRecordList* areas = nullptr;
  CTvxRecordList* openings = nullptr;
};
TVX_IMPLEMENT_SERIAL(PunchingRun, CTekKjoringRec, VERSIONABLE_SCHEMA | 510)

struct PunchingDocument {
  // The run becomes the root before its lists are created, so they are built under a record that
  // already belongs to the document.
  PunchingDocument() : run(new PunchingRun) {
    doc.SetRootRecord(run);
    run->CreateChildLists();
  }
  ~PunchingDocument() {
    // The scope object lives to the end of the destructor body, so the root is released in closing
    // mode, and the mode scope ends before the member doc is destroyed.
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  // A copy would share the run pointer, and both destructors would then act on the same run.
  PunchingDocument(const PunchingDocument&) = delete;
  PunchingDocument& operator=(const PunchingDocument&) = delete;

  CTvxLastflateEURec* AddArea() {
    // Append is given no record, so the list obtains one through CreateRecord; it returns a
    // position, which GetAt turns into the record.
    return static_cast<CTvxLastflateEURec*>(CTvxRecordList::GetAt(run->areas->Append(nullptr, 0, nullptr)));
  }
  CTGPLastEURec* AddLoad(CTvxLastflateEURec* area) {
    return static_cast<CTGPLastEURec*>(CTvxRecordList::GetAt(area->GetLoads()->Append(nullptr, 0, nullptr)));
  }

  CTvxDocument doc;
  PunchingRun* run;
};

TEST(PunchingRecords, SurfaceGetsItsGeometryAndChangesKind) {
  PunchingDocument d;
  CTvxLastflateEURec* area = d.AddArea();
  ASSERT_NE(area->GetGeometry(), nullptr);
  // A new area already has a rectangle, before any SetGeometry call.
  EXPECT_TRUE(area->GetGeometry()->IsKindOf(RUNTIME_CLASS(CTvxGeoflateRekt)));
  area->SetGeometry(PunSurface::kRectangle, 400, 600, 0, 0);
  EXPECT_FLOAT_EQ(area->GetEdgeCoordinate(kPunRight, kPunTrueSize), 200);
  EXPECT_FLOAT_EQ(area->GetEdgeCoordinate(kPunUnder, kPunTrueSize), 300);
  // The second size is 0 because a circle needs only its diameter. The change of kind replaces the
  // geometry object, so it is fetched again below.
  area->SetGeometry(PunSurface::kCircle, 400, 0, 100, 0);
  ASSERT_NE(area->GetGeometry(), nullptr);
  EXPECT_TRUE(area->GetGeometry()->IsKindOf(RUNTIME_CLASS(CTvxGeoflateSirk)));
  EXPECT_EQ(area->GetShapeKind(), PunSurface::kCircle);
  // The centre's x is added to half the side of the square of equal area: 100 + 354.49 / 2 =
  // 277.245.
  EXPECT_NEAR(area->GetEdgeCoordinate(kPunRight, kPunEqualSquare), 100 + 177.245, 0.001);
  float x = 0, z = 0;
  area->GetPosition(x, z);
  EXPECT_FLOAT_EQ(x, 100);
  // u0 of the inner circle of 400: pi x 400.
  EXPECT_NEAR(area->GetLoadedPerimeter(kPunInner, 0, 200), 1256.64, 0.01);
}

TEST(PunchingRecords, SurfaceDistanceBetweenRecords) {
  PunchingDocument d;
  CTvxLastflateEURec* column = d.AddArea();
  column->SetGeometry(PunSurface::kRectangle, 400, 400, 0, 0);
  auto* opening = static_cast<CTvxFlateRec*>(CTvxRecordList::GetAt(d.run->openings->Append(nullptr, 0, nullptr)));
  opening->SetGeometry(PunSurface::kCircle, 400, 0, 1000, 0);
  // Centre distance less half the column and the radius: 1000 - 200 - 200 = 600.
  EXPECT_FLOAT_EQ(column->GetDistance(opening), 600);
}

TEST(PunchingRecords, LoadCheckOfTheSigns) {
  CTGPLastRec load;
  struct Case {
    float n, q;
    int expected;
  } cases[] = {{100, 10, PUN_MSG_SAME_SIGN}, {-100, 10, 0}, {0.001f, 1.0f, 0}, {-100, -10, PUN_MSG_SAME_SIGN}};
  for (const Case& c : cases) {
    load.m_n = c.n;
    load.m_q = c.q;
    EXPECT_EQ(load.CheckLoad(), c.expected) << c.n << " " << c.q;
  }
}

TEST(PunchingRecords, EachLoadOwnsOneResult) {
  PunchingDocument d;
  CTvxLastflateEURec* area = d.AddArea();
  CTGPLastEURec* first = d.AddLoad(area);
  CTGPLastEURec* second = d.AddLoad(area);
  ASSERT_EQ(area->GetResults()->GetCount(), 2);
  EXPECT_EQ(first->GetResult(), area->GetResults()->GetRecord(0));
  EXPECT_EQ(second->GetResult(), area->GetResults()->GetRecord(1));
  EXPECT_EQ(first->GetResult()->GetPtr(0), first);
  // Not computed: the maxima.
  EXPECT_EQ(first->GetResult()->GetFloat(3), FLT_MAX);
  EXPECT_EQ(first->GetResult()->GetInt(1), INT_MAX);
  // Only the load is removed here; its result must go with it, which moves the second load's
  // result to index 0.
  area->GetLoads()->RemoveIndex(0, 0, nullptr);
  ASSERT_EQ(area->GetResults()->GetCount(), 1);
  EXPECT_EQ(area->GetResults()->GetRecord(0), second->GetResult());
}

TEST(PunchingRecords, UndoRemovesAndRestoresLoadAndResultTogether) {
  PunchingDocument d;
  CTvxLastflateEURec* area = d.AddArea();
  CTvxUndoList* undo = d.doc.GetUndoList();
  ASSERT_TRUE(undo->BeginAction(27440));
  // The load and its result are both created inside this one action, so a single Undo takes back
  // the pair.
  CTGPLastEURec* load = d.AddLoad(area);
  undo->EndAction();
  ASSERT_EQ(area->GetResults()->GetCount(), 1);
  undo->Undo();
  EXPECT_EQ(area->GetLoads()->GetCount(), 0);
  EXPECT_EQ(area->GetResults()->GetCount(), 0);
  undo->Redo();
  ASSERT_EQ(area->GetLoads()->GetCount(), 1);
  EXPECT_EQ(area->GetResults()->GetCount(), 1);
  // The record is fetched anew, since the pointer from before the undo need not be the one now in
  // the list.
  load = static_cast<CTGPLastEURec*>(area->GetLoads()->GetRecord(0));
  EXPECT_EQ(load->GetResult(), area->GetResults()->GetRecord(0));
  // Deleting the load deletes its result; undoing brings both back, once.
  ASSERT_TRUE(undo->BeginAction(27441));
  area->GetLoads()->RemoveIndex(0, 0, nullptr);
  undo->EndAction();
  EXPECT_EQ(area->GetResults()->GetCount(), 0);
  undo->Undo();
  ASSERT_EQ(area->GetLoads()->GetCount(), 1);
  ASSERT_EQ(area->GetResults()->GetCount(), 1);
  load = static_cast<CTGPLastEURec*>(area->GetLoads()->GetRecord(0));
  EXPECT_EQ(load->GetResult(), area->GetResults()->GetRecord(0));
  // The link back from result to load must be restored too, not just the load's link to its
  // result.
  EXPECT_EQ(load->GetResult()->GetPtr(0), load);
}

TEST(PunchingRecords, ResultStoresTheCheckValues) {
  PunchingDocument d;
  CTvxLastflateEURec* area = d.AddArea();
  CTGPLastEURec* load = d.AddLoad(area);
  PunEnResult r;
  r.caseKind = kPunEdge;
  r.u1 = 2656.6;
  r.beta = 1.29;
  r.legs = 14;
  load->GetResult()->StoreResult(r);
  EXPECT_EQ(load->GetResult()->GetInt(1), kPunEdge);
  EXPECT_FLOAT_EQ(load->GetResult()->GetFloat(3), 2656.6f);
  EXPECT_FLOAT_EQ(load->GetResult()->GetFloat(8), 1.29f);
  EXPECT_EQ(load->GetResult()->GetInt(24), 14);
  // Values never set in r come out as the maxima, FLT_MAX for floats and INT_MAX for integers, as
  // in a result not yet computed.
  EXPECT_EQ(load->GetResult()->GetFloat(26), FLT_MAX);
  EXPECT_EQ(load->GetResult()->GetInt(23), INT_MAX);
  // What a float cannot hold, or what is no number, is stored as not computed.
  r.beta = std::nan("");
  r.vEd = HUGE_VAL;
  r.vs = -HUGE_VAL;
  r.uOut = 1e300;
  r.asXMax = -1e300;
  // The same record is stored again, so column 8, which held 1.29, must be overwritten and not
  // merely left. 1e300 is finite as a double but beyond a float's range of about 3.4e38; the
  // negative values also become plus FLT_MAX.
  load->GetResult()->StoreResult(r);
  for (int column : {8, 12, 17, 26, 28}) EXPECT_EQ(load->GetResult()->GetFloat(column), FLT_MAX) << column;
  // u1 was not changed in r, so the unusable values beside it must not disturb its column.
  EXPECT_FLOAT_EQ(load->GetResult()->GetFloat(3), 2656.6f);
}
}  // namespace
