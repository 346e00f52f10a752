// The column layouts of the beam's tables: read-only cells by support type,
// load kind and row kind, where rows go in and what an inserted support takes
// over, names typed in place of pointers, the result rows of a calculated
// beam, and what the layouts' windows hear when lists they follow change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/statics/beam_layouts.h"
#include "engine/statics/beam_solver.h"
#include "tests/statics/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using beamfix::BeamModel;

// Both sets stand for a user at work in a grid. kFromGrid goes with inserted rows; kGridStore goes
// with typed cells and also asks for validation before and after storing.
constexpr DWORD kFromGrid = TVX_SET_FROM_GRID | TVX_SET_FROM_CONTROL;
constexpr DWORD kGridStore =
    TVX_SET_FROM_GRID | TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER | TVX_SET_VALIDATE_BEFORE;

// A beam of three spans: four supports, the given types in order.
struct ThreeSpans : BeamModel {
  // The section goes in before the spans, which take it without being told: the MainGeometry test
  // reads 300x600 back from a span. Supports past the end of types keep what the builder gave
  // them, and more than four types would name supports that do not exist.
  explicit ThreeSpans(std::vector<int> types = {}) {
    CBeamBuilder b(run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    for (int i = 0; i < 3; ++i) b.AddSpan(6000);
    for (size_t i = 0; i < types.size(); ++i) b.SetSupport(static_cast<int>(i), types[i]);
  }
};

// ---- read-only cells

TEST(SupportsSheet, CellsOpenByTheSupportTypeAndThePlaceOfTheSupport) {
  struct Case {
    int type;
    int row;  // 0 first, 1 inner, 3 last
    int viewColumn;
    bool locked;
  } cases[] = {
      // x is never typed
      {BEAM_SUPPORT_FREE, 1, CKnuteOpplVKBInfo::vcX, true},
      {BEAM_SUPPORT_FREE, 1, CKnuteOpplVKBInfo::vcType, false},
      // column below: types 3 and 5; column above: 4 and 5
      {BEAM_SUPPORT_COLUMN_BELOW, 1, CKnuteOpplVKBInfo::vcColumnBelow, false},
      {BEAM_SUPPORT_COLUMNS, 1, CKnuteOpplVKBInfo::vcColumnBelow, false},
      {BEAM_SUPPORT_COLUMN_ABOVE, 1, CKnuteOpplVKBInfo::vcColumnBelow, true},
      {BEAM_SUPPORT_FREE, 1, CKnuteOpplVKBInfo::vcColumnBelow, true},
      {BEAM_SUPPORT_COLUMN_ABOVE, 1, CKnuteOpplVKBInfo::vcColumnAbove, false},
      {BEAM_SUPPORT_COLUMNS, 1, CKnuteOpplVKBInfo::vcColumnAbove, false},
      {BEAM_SUPPORT_COLUMN_BELOW, 1, CKnuteOpplVKBInfo::vcColumnAbove, true},
      // support width: not at a free end
      {BEAM_SUPPORT_CANTILEVER, 0, CKnuteOpplVKBInfo::vcWidth, true},
      {BEAM_SUPPORT_FREE, 0, CKnuteOpplVKBInfo::vcWidth, false},
      // eccentricity: first or last support with a support
      {BEAM_SUPPORT_FREE, 0, CKnuteOpplVKBInfo::vcEccentricity, false},
      {BEAM_SUPPORT_CLAMPED, 3, CKnuteOpplVKBInfo::vcEccentricity, false},
      {BEAM_SUPPORT_COLUMN_BELOW, 3, CKnuteOpplVKBInfo::vcEccentricity, false},
      {BEAM_SUPPORT_FREE, 1, CKnuteOpplVKBInfo::vcEccentricity, true},
      {BEAM_SUPPORT_SPRING, 0, CKnuteOpplVKBInfo::vcEccentricity, true},
      {BEAM_SUPPORT_CANTILEVER, 3, CKnuteOpplVKBInfo::vcEccentricity, true},
  };
  for (const Case& c : cases) {
    // The other supports are free, so the cell's state can only come from the type and place under
    // test.
    std::vector<int> types(4, BEAM_SUPPORT_FREE);
    types[static_cast<size_t>(c.row)] = c.type;
    ThreeSpans beam(types);
    // The layout is declared after the beam and so is destroyed before it, while the records it is
    // attached to still stand.
    CKnuteOpplVKBInfo info;
    info.AttachSource(beam.run);
    ASSERT_EQ(info.GetRowCount(), 4);
    EXPECT_EQ(info.SupportTypeOf(c.row), c.type);
    EXPECT_EQ(info.IsCellLocked(c.viewColumn, c.row), c.locked)
        << "type " << c.type << " row " << c.row << " column " << c.viewColumn;
  }
}

TEST(SupportsSheet, ARowWithoutANodeHasNoSupportType) {
  ThreeSpans beam;
  CKnuteOpplVKBInfo info;
  info.AttachSource(beam.run);
  // Row 9 lies past the four supports. The answer is -1 and the cell is locked, so a caller may
  // ask about a row that has no record behind it.
  EXPECT_EQ(info.SupportTypeOf(9), -1);
  EXPECT_TRUE(info.IsCellLocked(CKnuteOpplVKBInfo::vcColumnBelow, 9));
}

TEST(LoadsSheet, CellsOpenByTheLoadKindOnceTheLoadHasASpan) {
  struct Case {
    int kind;
    int viewColumn;
    bool locked;
  } cases[] = {
      {BEAM_LOAD_UNIFORM, CEnkLastKBInfo::vcX1, true},        {BEAM_LOAD_UNIFORM, CEnkLastKBInfo::vcExtent, true},
      {BEAM_LOAD_UNIFORM, CEnkLastKBInfo::vcValue2, true},    {BEAM_LOAD_UNIFORM, CEnkLastKBInfo::vcValue1, false},
      {BEAM_LOAD_UNIFORM, CEnkLastKBInfo::vcKind, false},     {BEAM_LOAD_POINT, CEnkLastKBInfo::vcX1, false},
      {BEAM_LOAD_POINT, CEnkLastKBInfo::vcExtent, true},      {BEAM_LOAD_MOMENT, CEnkLastKBInfo::vcValue2, true},
      {BEAM_LOAD_TRAPEZOID, CEnkLastKBInfo::vcExtent, false}, {BEAM_LOAD_TRAPEZOID, CEnkLastKBInfo::vcValue2, false},
      {BEAM_LOAD_TRAPEZOID, CEnkLastKBInfo::vcX1, false},
  };
  for (const Case& c : cases) {
    ThreeSpans beam;
    CLastKBRec* q = CBeamBuilder(beam.run).AddLoadCase("Q");
    // The four numbers are given for each kind, even where the kind has no use for them. The lock
    // must follow the kind and not whether a value is stored.
    CBeamBuilder::AddLoad(q, c.kind, beam.Span(1), 1000, 2000, 5, 6);
    CEnkLastKBInfo info;
    info.SetRecordByIndex(beam.run, 0);
    // Only stored loads are counted; the empty new row stands at the index equal to this count.
    ASSERT_EQ(info.GetRowCount(), 1);
    EXPECT_EQ(info.IsCellLocked(c.viewColumn, 0), c.locked) << "kind " << c.kind << " column " << c.viewColumn;
  }
}

TEST(LoadsSheet, OnlyTheSpanOpensOnTheNewRowAndOnALoadWithoutSpan) {
  ThreeSpans beam;
  CLastKBRec* q = CBeamBuilder(beam.run).AddLoadCase("Q");
  CBeamBuilder::AddLoad(q, BEAM_LOAD_TRAPEZOID, nullptr, 0, 1000, 5, 6);
  CEnkLastKBInfo info;
  info.SetRecordByIndex(beam.run, 0);
  // Row 0 is the load without a span and row 1 the new row; both must behave alike.
  for (int row : {0, 1}) {
    EXPECT_FALSE(info.IsCellLocked(CEnkLastKBInfo::vcSpan, row)) << row;
    for (int vc : {CEnkLastKBInfo::vcKind, CEnkLastKBInfo::vcX1, CEnkLastKBInfo::vcValue1, CEnkLastKBInfo::vcValue2})
      EXPECT_TRUE(info.IsCellLocked(vc, row)) << row << " " << vc;
  }
  // The span column shows and takes the span's place in the span list.
  EXPECT_TRUE(info.SetInt(2, 0, nullptr, CEnkLastKBInfo::vcSpan, 0));
  int shown = 0;
  EXPECT_TRUE(info.GetInt(shown, CEnkLastKBInfo::vcSpan, 0));
  EXPECT_EQ(shown, 2);
  // The loop above found this cell locked; the span stored since then is all that opens it, as the
  // load was a trapezoid from the start.
  EXPECT_FALSE(info.IsCellLocked(CEnkLastKBInfo::vcValue2, 0));
}

TEST(CombinationRowsSheet, PsiIsReadOnlyOnPermanentRowsAndEverythingButTheCaseOnTheNewRow) {
  ThreeSpans beam;
  CBeamBuilder b(beam.run);
  CLastKBRec* g = b.AddLoadCase("G");
  CLastKBRec* q = b.AddLoadCase("Q");
  CKombKBRec* uls = b.AddCombination(TEK_COMB_ULS, "ULS");
  CBeamBuilder::AddRow(uls, g, {.gammaMax = 1.35f, .gammaMin = 1.0f});
  CBeamBuilder::AddRow(uls, q, {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 0.7f, .kind = CEnkKombTvxRec::kindVariable});
  CEnkKombKBInfo info;
  info.ShowFirstCombination(beam.run, false);
  // Row 0 is the permanent G, row 1 the variable Q and row 2 the new row after them. G gets its
  // kind from the defaults of AddRow.
  struct Case {
    int viewColumn, row;
    bool locked;
  } cases[] = {{CEnkKombKBInfo::vcPsi, 0, true},       {CEnkKombKBInfo::vcPsi, 1, false},
               {CEnkKombKBInfo::vcGammaMax, 0, false}, {CEnkKombKBInfo::vcGammaMax, 2, true},
               {CEnkKombKBInfo::vcLoadCase, 2, false}, {CEnkKombKBInfo::vcKind, 2, true}};
  for (const Case& c : cases)
    EXPECT_EQ(info.IsCellLocked(c.viewColumn, c.row), c.locked) << c.viewColumn << "," << c.row;
  std::string name;
  ASSERT_TRUE(info.GetCellText(name, CEnkKombKBInfo::vcLoadCase, 1, 0, 0));
  EXPECT_EQ(name, "Q");
}

TEST(MainGeometry, NoRowBeforeTheFirstNodeTheLastStaysAndItsSpanCellsAreClosed) {
  ThreeSpans beam;
  CKnuteOpplKBInfo info;
  info.AttachSource(beam.run);
  ASSERT_EQ(info.GetRowCount(), 4);
  EXPECT_FALSE(info.CanInsertRow(0));
  EXPECT_TRUE(info.CanInsertRow(2));
  EXPECT_FALSE(info.CanRemoveRow(3));
  EXPECT_TRUE(info.CanRemoveRow(1));
  for (int vc : {6, 9, 10}) EXPECT_TRUE(info.IsCellLocked(vc, 1)) << vc;
  // Four supports carry only three spans, so the last row has no span of its own, and the cells
  // that are open on row 1 are closed on row 3.
  for (int vc : {7, 8}) {
    EXPECT_FALSE(info.IsCellLocked(vc, 1)) << vc;
    EXPECT_TRUE(info.IsCellLocked(vc, 3)) << vc;
  }
  // The length column shows the node's span; the section columns its cross-section.
  std::string text;
  info.GetCellText(text, 7, 1, 0, 0);
  EXPECT_EQ(text, "300x600");
  float length = 0;
  ASSERT_TRUE(info.GetFloat(length, 0, 1));
  EXPECT_FLOAT_EQ(length, 6000);
}

// ---- rows inserted

TEST(SupportsSheet, ASupportInsertedFromAGridGoesAfterItsRowAndTakesOverItsSupportData) {
  ThreeSpans beam({BEAM_SUPPORT_FREE, BEAM_SUPPORT_CLAMPED, BEAM_SUPPORT_FREE, BEAM_SUPPORT_FREE});
  // A width that is not the default shows later which support kept the data.
  beam.Node(1)->SetFloat(450, 0, nullptr, CKnuteOpplKBElem::colWidth);
  CKnuteOpplVKBInfo info;
  info.AttachSource(beam.run);
  // Read from a fresh node, so the test holds whatever the default width is.
  const float defaultWidth = CKnuteOpplKBElem().m_width;
  ASSERT_TRUE(info.InsertRow(-1, 1, kFromGrid, nullptr));
  ASSERT_EQ(beam.NodeCount(), 5);
  // The old support 1 was clamped and 450 wide. After the insertion those values stand at index 2,
  // and index 1 has a free support with the default width.
  EXPECT_EQ(beam.Node(2)->GetInt(CKnuteOpplKBElem::colType), BEAM_SUPPORT_CLAMPED);
  EXPECT_FLOAT_EQ(beam.Node(2)->GetFloat(CKnuteOpplKBElem::colWidth), 450);
  EXPECT_EQ(beam.Node(1)->GetInt(CKnuteOpplKBElem::colType), BEAM_SUPPORT_FREE);
  EXPECT_FLOAT_EQ(beam.Node(1)->GetFloat(CKnuteOpplKBElem::colWidth), defaultWidth);
}

TEST(SupportsSheet, RowsGoInAtTheRowFromTheSupportColumnsAndNowhereFromTheOthers) {
  struct Case {
    int viewColumn;
    DWORD flags;
    bool inserted;
  } cases[] = {{-1, 0, true},
               {CKnuteOpplVKBInfo::vcType, kFromGrid, true},
               {CKnuteOpplVKBInfo::vcWidth, 0, true},
               {CKnuteOpplVKBInfo::vcEccentricity, 0, true},
               {CKnuteOpplVKBInfo::vcX, kFromGrid, false},
               {CKnuteOpplVKBInfo::vcColumnBelow, kFromGrid, false}};
  for (const Case& c : cases) {
    ThreeSpans beam;
    CKnuteOpplVKBInfo info;
    info.AttachSource(beam.run);
    EXPECT_EQ(info.InsertRow(c.viewColumn, 1, c.flags, nullptr), c.inserted) << c.viewColumn;
    // The count shows that a refused insertion left the list alone, and that an accepted one added
    // a single support to the four.
    EXPECT_EQ(beam.NodeCount(), c.inserted ? 5 : 4) << c.viewColumn;
  }
}

TEST(SpansSheet, TheIdColumnOnlyAppendsAndAnInsertedSpanRebuildsTheChain) {
  ThreeSpans beam;
  CStavKBInfo info;
  info.AttachSource(beam.run);
  // In the section-name column a row may only be added after the last span. Row 1 is refused here,
  // while row 3, equal to the span count, is accepted below.
  EXPECT_FALSE(info.InsertRow(CStavKBInfo::vcSectionName, 1, kFromGrid, nullptr));
  EXPECT_FALSE(info.InsertRow(CStavKBInfo::vcArea, 1, kFromGrid, nullptr));
  EXPECT_EQ(beam.SpanCount(), 3);
  EXPECT_TRUE(info.InsertRow(CStavKBInfo::vcSectionName, 3, kFromGrid, nullptr));
  EXPECT_TRUE(info.InsertRow(CStavKBInfo::vcLength, 1, kFromGrid, nullptr));
  EXPECT_EQ(beam.SpanCount(), 5);
  // Two of the four insertions succeeded, so there are 3 + 2 = 5 spans, and a chain of five spans
  // needs six supports.
  EXPECT_EQ(beam.NodeCount(), 6);
  for (int vc : {CStavKBInfo::vcSectionType, CStavKBInfo::vcSecondMoment, CStavKBInfo::vcArea})
    EXPECT_TRUE(info.IsCellLocked(vc, 0)) << vc;
  EXPECT_FALSE(info.IsCellLocked(CStavKBInfo::vcSectionName, 0));
}

// ---- names typed in place of pointers

TEST(TypedNames, AColumnGeometryASectionAndALoadCaseAreFoundByName) {
  ThreeSpans beam({BEAM_SUPPORT_FREE, BEAM_SUPPORT_COLUMN_BELOW});
  CBeamBuilder b(beam.run);
  // The column is hung under support 2, so support 1 starts with no column and its pointer changes
  // only through the typed name.
  CSoylOpplTvxElem* c1 = b.AddColumnBelow(2, "S1", 3000, 1e9f, 30000, 1);
  CTGeomKBRec* wide = b.AddSection("400x800", 320000.0f, 1.7e10f);

  CKnuteOpplVKBInfo supports;
  supports.AttachSource(beam.run);
  EXPECT_FALSE(supports.SetString("S9", kGridStore, nullptr, CKnuteOpplVKBInfo::vcColumnBelow, 1));
  EXPECT_EQ(beam.Node(1)->GetPtr(CKnuteOpplKBElem::colColumnBelow), nullptr);
  EXPECT_TRUE(supports.SetString("S1", kGridStore, nullptr, CKnuteOpplVKBInfo::vcColumnBelow, 1));
  EXPECT_EQ(beam.Node(1)->GetPtr(CKnuteOpplKBElem::colColumnBelow), c1);
  std::string text;
  supports.GetCellText(text, CKnuteOpplVKBInfo::vcColumnBelow, 1, 0, 0);
  EXPECT_EQ(text, "S1");
  // A support without a column above shows an empty text. The variable still holds S1 from the
  // call before, so the cell must really clear it.
  supports.GetCellText(text, CKnuteOpplVKBInfo::vcColumnAbove, 1, 0, 0);
  EXPECT_EQ(text, "");

  CStavKBInfo spans;
  spans.AttachSource(beam.run);
  EXPECT_TRUE(spans.SetString("400x800", kGridStore, nullptr, CStavKBInfo::vcSectionName, 2));
  EXPECT_EQ(beam.Span(2)->FindSegmentAt(0.0f, true), wide);
  spans.GetCellText(text, CStavKBInfo::vcSectionName, 2, 0, 0);
  EXPECT_EQ(text, "400x800");
  EXPECT_EQ(wide->GetString(CTGeomTvxRec::colName), "400x800");  // the section was not renamed

  CLastKBRec* g = b.AddLoadCase("G");
  CLastKBRec* q = b.AddLoadCase("Q");
  CKombKBRec* uls = b.AddCombination(TEK_COMB_ULS, "ULS");
  CBeamBuilder::AddRow(uls, g, {});
  CEnkKombKBInfo rows;
  rows.ShowFirstCombination(beam.run, false);
  // The row starts on G, so finding q behind it shows that the typed name exchanged the pointer.
  EXPECT_TRUE(rows.SetString("Q", kGridStore, nullptr, CEnkKombKBInfo::vcLoadCase, 0));
  auto* row = static_cast<CEnkKombTvxRec*>(uls->GetRows()->GetRecord(0));
  EXPECT_EQ(row->GetPtr(CEnkKombTvxRec::colLoadCase), q);
  EXPECT_EQ(q->GetString(CLastTvxRec::colName), "Q");
}

// ---- results

TEST(ResultLayouts, TheReactionsOfTwoEqualSpansUnderAUniformLoad) {
  // Two spans of 6 m under 10 kN/m: end reactions 3/8 qL = 22.5 kN, the
  // middle one 5/4 qL = 75 kN (factors 1).
  BeamModel beam;
  CBeamBuilder(beam.run).UniformBeam(2, 6000, 10);
  auto* request = static_cast<CStaBjeBerRec*>(beam.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  ASSERT_EQ(request->RunCalculation(), 6);
  CTOpplKKreftKBInfo reactions;
  // With no combination given, the last argument chooses the extreme to show; with a combination,
  // further down, it is -1.
  reactions.Setup(beam.run, nullptr, TEK_EXTREME_ULS);
  const float expected[] = {22.5f, 75.0f, 22.5f};
  for (int row = 0; row < 3; ++row) {
    float n1 = 0;
    ASSERT_TRUE(reactions.GetFloat(n1, 0, row)) << row;
    // Only the size is compared, so the test does not depend on the sign the table gives a
    // reaction.
    EXPECT_NEAR(std::fabs(n1), expected[row], 0.01) << row;
  }
  // One combination shows the same.
  CTvxRecord* uls = beam.run->GetCombinations()->GetRecord(0);
  reactions.Setup(beam.run, uls, -1);
  float n1 = 0;
  ASSERT_TRUE(reactions.GetFloat(n1, 0, 1));
  EXPECT_NEAR(std::fabs(n1), 75.0f, 0.01);

  // The section forces of the first span: the support moment qL^2/8 = 45 kNm
  // at its end, in the least-moment column of the combination.
  CTKombKBSnittInfo sections;
  sections.Setup(beam.run, 0, uls, -1);
  // The rows run along the span, so the last one is the section at its far end; the check that x
  // is 6000 confirms it.
  const int last = sections.GetRowCount() - 1;
  ASSERT_GT(last, 0);
  float x = 0, m2 = 0, m1 = 0;
  ASSERT_TRUE(sections.GetFloat(x, 0, last));
  EXPECT_FLOAT_EQ(x, 6000);
  ASSERT_TRUE(sections.GetFloat(m2, 4, last));
  ASSERT_TRUE(sections.GetFloat(m1, 2, last));
  // With q = 10 and L = 6, 10 x 36 / 8 = 45. The larger of the two columns counts, whichever of
  // them holds the support moment.
  EXPECT_NEAR(std::max(std::fabs(m1), std::fabs(m2)), 45.0f, 0.05);
}

// ---- windows told of changed lists

class RecordingWindows : public ITvxSpreadWindowService {
 public:
  // The constructor puts this object in place of the current service and keeps the old one; the
  // destructor puts it back, so later tests find the service as it was. Objects of this class must
  // therefore be destroyed in the reverse order of their making.
  RecordingWindows() : m_previous(TvxSetSpreadWindowService(this)) {}
  ~RecordingWindows() override { TvxSetSpreadWindowService(m_previous); }
  CWnd* GetOwningWindow(CWnd* window) override { return window; }
  std::intptr_t SendMessage(CWnd*, UINT message, std::uintptr_t wParam, std::intptr_t) override {
    // For this message wParam carries the number of the changed list. Other messages are answered
    // with 0 and not recorded.
    if (message == BEAM_MSG_LAYOUT_LIST_CHANGED) lists.push_back(static_cast<int>(wParam));
    return 0;
  }
  std::vector<int> lists;

 private:
  ITvxSpreadWindowService* m_previous;
};

TEST(LayoutWindows, HearOfTheListsTheirChoicesAndRowsFollow) {
  ThreeSpans beam;
  CBeamBuilder b(beam.run);
  CLastKBRec* g = b.AddLoadCase("G");
  CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "ULS"), g, {});
  // Made after the first case and combination, so their messages are not recorded, and before the
  // layouts, so it outlives them when the test ends.
  RecordingWindows windows;
  CWnd* window = reinterpret_cast<CWnd*>(&windows);  // never dereferenced by the service
  CEnkKombKBInfo rows;
  rows.ShowFirstCombination(beam.run, false);
  rows.SetWindow(window);
  CEnkLastKBInfo loads;
  loads.SetRecordByIndex(beam.run, 0);
  loads.SetWindow(window);
  CKnuteOpplKBInfo main;
  main.AttachSource(beam.run);
  main.SetWindow(window);

  // Three layouts have a window, yet exactly one message is expected: a layout hears only of lists
  // its own rows or choices depend on.
  b.AddLoadCase("Q");
  EXPECT_EQ(windows.lists, (std::vector<int>{TEK_LIST_LOAD_CASES}));
  windows.lists.clear();
  b.AddSection("200x400", 80000.0f, 1.07e9f);
  EXPECT_EQ(windows.lists, (std::vector<int>{TEK_LIST_GEOMETRIES}));
  windows.lists.clear();
  // A new span also brings a support, so more than one list may change; the test only asks that
  // the span list is among those reported.
  b.AddSpan(4000);
  EXPECT_NE(std::find(windows.lists.begin(), windows.lists.end(), TEK_LIST_MEMBERS), windows.lists.end());
}

}  // namespace
