// Stepping through the section points of a concrete beam span by span, and
// the statics object of a span by number.
#include <gtest/gtest.h>

#include "programs/rcgirder/model/rcg_span_list.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;

namespace {

// Three spans of 5 m, 6 m and 5 m on a rectangle, the statics calculated.
struct ThreeSpans {
  ThreeSpans() {
    g.AddSection(BET_GEOM_RECTANGLE);
    CBeamBuilder b(g.run);
    for (float length : {5000.0f, 6000.0f, 5000.0f}) b.AddSpan(length);
    CLastKBRec* load = b.AddLoadCase("G");
    for (int i = 0; i < 3; ++i) CBeamBuilder::AddLoad(load, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 20);
    CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), load, {});
    CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks"), load, {});
    tvxtest::ScriptedMessageBox boxes;
    EXPECT_NE(g.CalculateStatics(), 0);
  }
  CBetStavKBList* List() { return DynamicDowncast<CBetStavKBList>(g.run->GetSpans()); }
  int Points(int span) { return g.Span(span)->GetSections()->GetCount(); }
  float X(int span, int point) {
    return static_cast<CTvxTverrElem*>(g.Span(span)->GetSections()->GetRecord(point))->GetX();
  }
  Girder g{1};
};

}  // namespace

TEST(RcgSpanList, TheConcreteBeamsSpanListStepsThroughItsSections) {
  ThreeSpans t;
  CBetStavKBList* list = t.List();
  ASSERT_NE(list, nullptr);
  const int n1 = t.Points(0), n2 = t.Points(1), n3 = t.Points(2);
  ASSERT_GE(n1, 3);
  ASSERT_GE(n3, 3);
  struct Case {
    const char* name;
    int span, index;  // 1-based span, index before the step
    int spanAfter, indexAfter;
    int count, lowest;
  };
  const Case cases[] = {
      {"inside a span", 2, 1, 2, 1, n2, -1},
      {"past the end of span 1 into span 2", 1, n1, 2, 0, n2, -1},
      {"back from point 0 of span 2 to the last point of span 1", 2, -1, 1, n1 - 1, n1, 0},
      {"back from point 0 of span 1 stays", 1, -1, 1, 0, n1, 0},
      {"forward from the last point of the last span stays", 3, n3 - 1, 3, n3 - 1, n3 - 1, -1},
      {"forward past the last point of the last span stays", 3, n3, 3, n3 - 1, n3 - 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int index = c.index, number = c.span;
    CBetStavKBList::SectionStep step;
    ASSERT_TRUE(list->StepSectionNrOfSpan(index, number, step));
    EXPECT_EQ(number, c.spanAfter);
    EXPECT_EQ(index, c.indexAfter);
    EXPECT_EQ(step.count, c.count);
    EXPECT_EQ(step.lowest, c.lowest);
    EXPECT_FLOAT_EQ(step.position, t.X(c.spanAfter - 1, c.indexAfter));
  }
  // Clamping alone keeps the span; numbers outside the beam are refused.
  int index = 99;
  CBetStavKBList::SectionStep step;
  ASSERT_TRUE(list->ClampSectionNrOfSpan(2, index, step));
  EXPECT_EQ(index, n2 - 1);
  index = -5;
  ASSERT_TRUE(list->ClampSectionNrOfSpan(2, index, step));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(list->ClampSectionNrOfSpan(0, index, step));
  EXPECT_FALSE(list->ClampSectionNrOfSpan(4, index, step));
}

TEST(RcgSpanList, TheStaticsObjectOfASpanByNumber) {
  ThreeSpans t;
  CBetStavKBList* list = t.List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetMemberStatics(0, false), nullptr);
  EXPECT_EQ(list->GetMemberStatics(1, true), nullptr);
  EXPECT_EQ(list->GetMemberStatics(4, false), nullptr);
  EXPECT_EQ(list->GetMemberStatics(1, false), t.g.Span(0)->GetStatikkObject());
  EXPECT_EQ(list->GetMemberStatics(3, true), t.g.Span(1)->GetStatikkObject());
  EXPECT_NE(list->GetMemberStatics(3, false), nullptr);
}

TEST(RcgSpanList, AStoredBeamReadsItsSpansBackIntoTheConcreteList) {
  ThreeSpans t;
  t.g.Reload();
  auto* list = DynamicDowncast<CBetStavKBList>(t.g.run->GetSpans());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 3);
}
