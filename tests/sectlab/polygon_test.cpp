// The polygon beam's corner points on the clipboard and in the report.
#include <algorithm>

#include "engine/concrete/geometry.h"
#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/clipboard_payload.h"
#include "framework/records/document.h"
#include "framework/records/undo.h"
#include "programs/sectlab/model/polygon_points.h"
#include "programs/sectlab/model/sect_geometry.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

class PolygonTest : public SectTest {
 protected:
  // A polygon beam whose outline is `corners` (z, y) and whose web width is `bw`.
  std::unique_ptr<SectDocument> Polygon(std::initializer_list<std::pair<float, float>> corners, float bw) {
    auto doc = NewDocument(SECT_MODEL_POLYGON_BEAM);
    CBetTGTvxRec* geometry = doc->Root()->GetGeometry();
    CTvxRecordList* points = geometry->GetList(BET_LIST_POLYGON_POINTS);
    points->RemoveAll(0, nullptr);
    for (const auto& [z, y] : corners) {
      CTvxRecord* p = CTvxRecordList::GetAt(points->Append(nullptr, 0, nullptr));
      p->StoreFloat(z, 0);
      p->StoreFloat(y, 1);
    }
    geometry->StoreFloat(bw, 10);
    return doc;
  }
  static std::vector<std::pair<float, float>> Corners(SectDocument& doc) {
    std::vector<std::pair<float, float>> corners;
    CTvxRecordList* points = doc.Root()->GetGeometry()->GetList(BET_LIST_POLYGON_POINTS);
    for (int i = 0; i < points->GetCount(); ++i)
      corners.push_back({points->GetRecord(i)->GetFloat(0), points->GetRecord(i)->GetFloat(1)});
    return corners;
  }
};

// A copy carries the geometry's values and then its corners; the paste
// replaces both.
TEST_F(PolygonTest, CopyAndPasteCarryTheCorners) {
  auto from = Polygon({{0, 0}, {400, 0}, {400, 300}, {250, 300}, {250, 700}, {150, 700}, {150, 300}, {0, 300}}, 100);
  auto to = Polygon({{0, 0}, {300, 0}, {300, 500}}, 300);
  auto data = from->Root()->GetGeometry()->CreateClipboardData();
  ASSERT_TRUE(data);
  to->Root()->GetGeometry()->Paste(*data);
  EXPECT_EQ(Corners(*to), Corners(*from));
  EXPECT_FLOAT_EQ(to->Root()->GetGeometry()->GetFloat(10), 100.0f);
}

// A payload that ends inside the corners changes neither the values nor the corners.
TEST_F(PolygonTest, ADamagedPasteChangesNothing) {
  auto from = Polygon({{0, 0}, {400, 0}, {400, 600}, {0, 600}}, 120);
  auto to = Polygon({{0, 0}, {300, 0}, {300, 500}}, 300);
  auto data = from->Root()->GetGeometry()->CreateClipboardData();
  ASSERT_TRUE(data);
  std::string bytes;
  const UINT format = TvxRegisterClipboardFormat("HVNW Kolmir Geometri Vilk Bjelke");
  ASSERT_TRUE(data->GetData(format, bytes));
  CTvxDataObject cut;
  cut.SetData(format, bytes.substr(0, bytes.size() - 6));
  const auto before = Corners(*to);
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  to->Root()->GetGeometry()->Paste(cut);
  EXPECT_EQ(Corners(*to), before);
  EXPECT_FLOAT_EQ(to->Root()->GetGeometry()->GetFloat(10), 300.0f);
}

// The report: the corners in a table headed "Geometri", then h0 and bw.
TEST_F(PolygonTest, TheReportPrintsTheCornersThenTheValues) {
  auto doc = Polygon({{0, 0}, {400, 0}, {400, 600}, {0, 600}}, 120);
  CKolmiru1TvxRec* root = doc->Root();
  CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
  report.SetPageLayout(root);
  ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
  root->GetGeometry()->Print(&report);
  report.Close();
  std::vector<std::string> lines;
  CTvxPrintListingOptions options;
  options.showTime = false;
  ASSERT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
  auto at = [&](const std::string& text) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  for (const char* text :
       {"\"Geometri\"", "\"Hjørne\"", "\"z (mm)\"", "\"y (mm)\"", "\"400\"", "\"600\"", "\"h0\"", "\"bw\"", "\"120\""})
    EXPECT_NE(at(text), lines.end()) << text;
  EXPECT_LT(at("\"z (mm)\""), at("\"bw\"")) << "the corners come first";
}

// A polygon section without corners (or with all of them on one line) stops
// at the input check with its own message, not at the design's "Nødvendig
// armering rommes ikke"; a closed outline passes.
TEST_F(PolygonTest, ASectionWithoutCornersFailsTheInputCheck) {
  const std::string message = "Tverrsnittet har ingen hjørner. Gi inn minst tre hjørnepunkter.";
  const struct {
    std::initializer_list<std::pair<float, float>> corners;
    bool passes;
  } cases[] = {
      {{}, false},
      {{{0, 0}, {0, 300}}, false},
      {{{0, 0}, {0, 300}, {500, 300}, {500, 0}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corners.size());
    auto doc = Polygon(c.corners, 300);
    tvxtest::ScriptedMessageBox boxes;
    if (!c.passes) boxes.ExpectText(message);
    EXPECT_EQ(doc->Root()->CheckInput(), c.passes);
  }
}

}  // namespace
}  // namespace secttest
