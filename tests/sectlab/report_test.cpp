// What the section's input writes into the report: the bar tables of the
// faces side by side under their titles, the stirrups as a group, the
// geometry's values.
#include <algorithm>

#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "programs/sectlab/model/bar_lists.h"
#include "programs/sectlab/model/wall_members.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

// Every test here draws through Print and checks the listed lines, so what is asserted is the
// report's recorded commands rather than pixels.
class ReportTest : public SectTest {
 protected:
  // Runs `write` between Open and Close of an in-memory report laid out for `root`, then lists the
  // closed file as one line of text per command. The checks are EXPECT, not ASSERT, because a
  // gtest ASSERT returns without a value and this method returns one.
  std::vector<std::string> Print(CKolmiru1TvxRec* root, const std::function<void(CHvnPrintFile&)>& write) {
    CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
    report.SetPageLayout(root);
    EXPECT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
    write(report);
    report.Close();
    std::vector<std::string> lines;
    CTvxPrintListingOptions options;
    options.showTime = false;
    EXPECT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
    return lines;
  }
};

// The texts written at the tabs of the report, in order.
std::vector<std::string> Texts(const std::vector<std::string>& lines) {
  std::vector<std::string> texts;
  // The prefix is 11 characters long, so the text starts at index 11 and ends at the next quote:
  // in `TextAtTab "25,0"` the closing quote is at 15, and 15 - 11 gives the four characters 25,0.
  for (const std::string& l : lines)
    if (l.rfind("TextAtTab \"", 0) == 0) texts.push_back(l.substr(11, l.find('"', 11) - 11));
  return texts;
}

// Compares whole texts, so "n" is not found in "n/b", and "CC " needs its trailing space.
bool HasText(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Appends an empty layer and fills its columns. Beams pass a count with spacing 0, slabs and walls
// a spacing with count 0; that choice decides which column the tests expect.
CTvxRecord* AddLayer(CBTArmStrekk* list, float diameter, float cover, float spacing, int count) {
  CTvxRecord* layer = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
  layer->StoreFloat(diameter, CBTArmSTvxRec::colDiameter);
  layer->StoreFloat(cover, CBTArmSTvxRec::colEdgeDistance);
  layer->StoreFloat(spacing, CBTArmSTvxRec::colSpacing);
  layer->StoreInt(count, CBTArmSTvxRec::colCount);
  return layer;
}

TEST_F(ReportTest, ABeamPrintsBothFacesTheStirrupsAndItsGeometry) {
  auto doc = NewDocument(5);
  CKolmiru1TvxRec* root = doc->Root();
  AddLayer(root->GetTensionBars(0), 25, 45, 0, 4);
  AddLayer(root->GetTensionBars(1), 16, 40, 0, 3);
  CBTArmBoyleRec* stirrups = root->GetStirrups();
  // GetStirrup is dereferenced next, so the list must hold a stirrup by then.
  if (stirrups->GetCount() == 0) stirrups->Append(nullptr, 0, nullptr);
  stirrups->GetStirrup()->StoreFloat(12, CBTArmBTvxRec::colDiameter);
  stirrups->GetStirrup()->StoreFloat(175, CBTArmBTvxRec::colSpacing);
  const auto texts = Texts(Print(root, [&](CHvnPrintFile& file) {
    CBTArmSB1Info bottom, top;
    // The bottom face (254) goes before the top face (255), each with its own info, and the order
    // checks at the end rely on this sequence.
    CBTArmSB1List::PrintTable(254, 5, file, bottom);
    CBTArmSB1List::PrintTable(255, 5, file, top);
    static_cast<CBTArmBB1List*>(stirrups)->PrintGroup(5, file);
    root->GetGeometry()->Print(&file);
  }));
  for (const char* text : {"Bjelkearmering i underkant",
                           "Bjelkearmering i overkant",
                           "Arm.grp.",
                           "Ø",
                           "n",
                           "n/b",
                           "c",
                           "25,0",
                           "16,0",
                           "4",
                           "3",
                           "Bøylearmering",
                           "Diameter for bøyler",
                           "Øb",
                           "175",
                           "Geometri",
                           "Bjelkehøyde",
                           "Bjelkebredde",
                           "Effektiv tverrsnittstykkelse",
                           "600",
                           "300",
                           "200"})
    EXPECT_TRUE(HasText(texts, text)) << text;
  EXPECT_FALSE(HasText(texts, "CC ")) << "beams count their bars";
  // The two faces print side by side: both titles before the first row.
  const auto first = std::find(texts.begin(), texts.end(), "Bjelkearmering i underkant");
  const auto second = std::find(texts.begin(), texts.end(), "Bjelkearmering i overkant");
  const auto row = std::find(texts.begin(), texts.end(), "25,0");
  // Iterators into one vector compare by position. The loop above has to establish that the texts
  // exist, since a missing row would be end() and still compare as later.
  EXPECT_LT(first, second);
  EXPECT_LT(second, row);
}

// Only face 254 is printed, so models 3 and 13 must show no title yet, while model 14 shows its
// whole table with the spacing column in place of the bar count.
TEST_F(ReportTest, SlabsAndWallsPrintTheSpacing) {
  const struct {
    int model;
    const char* title;
  } cases[] = {
      {3, "Dekkearmering i underkant"}, {13, "Veggarmering i venstre kant"}, {14, "Veggarmering i senter vegg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    auto doc = NewDocument(c.model);
    CKolmiru1TvxRec* root = doc->Root();
    AddLayer(root->GetTensionBars(0), 12, 94, 150, 0);
    // The single wall's one face prints at once; the others wait for the second face.
    const auto texts = Texts(Print(root, [&](CHvnPrintFile& file) {
      CBTArmSB1Info info;
      CBTArmSB1List::PrintTable(254, c.model, file, info);
    }));
    // One comparison covers both outcomes: the title has to be there for model 14 and absent for
    // the other two.
    EXPECT_EQ(HasText(texts, c.title), c.model == 14);
    if (c.model == 14) {
      EXPECT_TRUE(HasText(texts, "CC "));
      EXPECT_TRUE(HasText(texts, "150"));
      EXPECT_FALSE(HasText(texts, "n"));
    }
  }
}

// Thousands are grouped by the regional settings' space.
TEST_F(ReportTest, AColumnsGeometryPrintsItsBucklingLength) {
  auto doc = NewDocument(10);
  // The length is above a thousand so that its printed form, "3 600", shows the grouping as well
  // as the value.
  doc->Root()->GetMember()->StoreFloat(3600, CStavTvxElem::colLength);
  const auto texts = Texts(Print(doc->Root(), [&](CHvnPrintFile& file) { doc->Root()->GetGeometry()->Print(&file); }));
  for (const char* text : {"Geometri", "Ytre søylediameter", "dy", "Indre søylediameter", "Knekklengde", "lk", "3 600"})
    EXPECT_TRUE(HasText(texts, text)) << text;
}

// A metre of wall in plan: the window by the larger of 1000 mm and t, the
// faces solid, the cut lines dashed, and the thickness dimensioned below.
TEST_F(ReportTest, AWallSketchesAMetreOfItselfInPlan) {
  // The last four window numbers are the margins, then the width and height. With t = 200 the
  // margin is 0.1 x 1000 = 100, giving 200 + 2 x 100 = 400 by 1000 + 2 x 100 = 1200. Mode 1 has
  // 250 above and below, so the height is 1500. With t = 1200 the margin is 120, giving 1440 by
  // 1240.
  const struct {
    float t;
    int mode;
    bool label;
    const char* window;
  } cases[] = {
      {200, 0, true, "BeginFigure 500 500 40 40 100 100 400 1200"},
      {200, 1, true, "BeginFigure 500 500 40 40 100 250 400 1500"},
      {1200, 0, false, "BeginFigure 500 500 40 40 120 120 1440 1240"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    auto doc = NewDocument(13);
    auto* wall = static_cast<CBVeggTGTvxRec*>(doc->Root()->GetGeometry());
    // Set with the validating flags of an edit from a control; a refused thickness ends the test
    // here, before the sketch is compared with the wrong numbers.
    ASSERT_TRUE(wall->SetFloat(c.t, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                               CBVeggTGTvxRec::colThickness));
    const auto lines = Print(doc->Root(), [&](CHvnPrintFile& file) {
      wall->SetSketchWindow(file, c.mode);
      wall->DrawSketch(
          file, [](int entry) { return static_cast<COLORREF>(0x10 + entry); }, c.label);
      file.EndFigure();
    });
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // Only the start of the line is compared, so anything listed after the window's size is left
    // open.
    const bool window =
        std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(c.window, 0) == 0; });
    EXPECT_TRUE(window) << c.window;
    const std::string t = std::to_string(static_cast<int>(c.t));
    // The margin e, a tenth of the larger of 1000 and t, is also how far the cut lines run outside
    // the face at 0.
    const std::string e = std::to_string(static_cast<int>(0.1f * std::max(1000.0f, c.t)));
    // Faces in colour-table entry 6, solid, then the cut lines dashed.
    EXPECT_TRUE(has("SelectPen 0 1 22 1"));
    EXPECT_TRUE(has("MoveTo " + t + " 0") && has("LineTo " + t + " 1000"));
    EXPECT_TRUE(has("SelectPen 1 1 22 1"));
    EXPECT_TRUE(has("LineTo -" + e + " 1000") && has("LineTo -" + e + " 0"));
    // The dimension line lies e below the wall, from 0 to t, and must be missing when no label is
    // asked for. The listing keeps the format string and its value apart, hence the unformatted
    // %.0f.
    EXPECT_EQ(has("DimensionLine 0 -" + e + " " + t + " -" + e + " " + t + " \"t = %.0f\" 35"), c.label);
  }
}

}  // namespace
}  // namespace secttest
