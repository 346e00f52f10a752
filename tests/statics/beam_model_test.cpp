// The continuous-beam model: the chain of spans and supports and the node
// positions, the support edit rules and checks, the stiffness of spring and
// column supports, and the removal questions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "tests/statics/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

using beamfix::BeamModel;

namespace {

// Every span i runs from node i to node i + 1, every node points at the span
// to its right (the last at none), and X is the running sum of the lengths.
void ExpectChain(BeamModel& m) {
  // Stops the helper before the loop can read Node(i + 1) past the end of a chain that is too
  // short. A failed ASSERT returns only from this helper, so the calling test still runs its
  // remaining lines.
  ASSERT_EQ(m.NodeCount(), m.SpanCount() + 1);
  double x = 0.0;
  // Node i is compared before the length of span i is added, so node 0 is expected at 0. The sum
  // runs in double and is narrowed only for the comparison, which keeps rounding from piling up in
  // the expected value.
  for (int i = 0; i < m.SpanCount(); ++i) {
    EXPECT_EQ(m.Span(i)->GetStartNode(), m.Node(i)) << "span " << i;
    EXPECT_EQ(m.Span(i)->GetEndNode(), m.Node(i + 1)) << "span " << i;
    EXPECT_EQ(m.Node(i)->GetSpanRight(), m.Span(i)) << "node " << i;
    EXPECT_FLOAT_EQ(m.Node(i)->m_x, static_cast<float>(x)) << "node " << i;
    x += m.Span(i)->GetLength();
  }
  // The loop ends one node short of the last, so the last node is checked here. In a model without
  // spans this is node 0, at 0 and with no span.
  EXPECT_EQ(m.Node(m.NodeCount() - 1)->GetSpanRight(), nullptr);
  EXPECT_FLOAT_EQ(m.Node(m.NodeCount() - 1)->m_x, static_cast<float>(x));
}

// Takes the path of an edit in a control, with checks before and after the change. StoreInt is the
// other way in: it can leave a type in place that this path refuses, so tests use it to set up a
// state and this helper to try the edit rules.
void SetTypeByUser(CKnuteOpplKBElem* node, int type) {
  node->SetInt(type, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER, nullptr,
               CKnuteOpplKBElem::colType);
}

}  // namespace

// A new model starts with a lone support, so the rule of one more node than spans holds before the
// first span is added.
TEST(BeamNewModel, HasOneRequestOnePrintoutOneMaterialAndOneSupport) {
  BeamModel m;
  EXPECT_EQ(m.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetCount(), 1);
  EXPECT_NE(m.run->GetPrintoutContents(), nullptr);
  EXPECT_NE(m.run->GetMaterial(), nullptr);
  EXPECT_EQ(m.NodeCount(), 1);
  EXPECT_EQ(m.SpanCount(), 0);
  EXPECT_EQ(m.Node(0)->GetSupportType(), BEAM_SUPPORT_FREE);
}

// No node is added by hand: each appended span must bring the support at its far end, which gives
// four nodes for three spans.
TEST(BeamChain, AppendingSpansAddsEndSupportsAtTheRunningSum) {
  BeamModel m;
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  m.AppendSpan(3000);
  ExpectChain(m);
  // 0, 5000, 9000, 12000.
  EXPECT_FLOAT_EQ(m.Node(3)->m_x, 12000.0f);
}

TEST(BeamChain, InsertingASpanKeepsTheChainAndMovesTheLaterSupports) {
  BeamModel m;
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  // The pointer is kept to show that the old second span moves to index 2 as the same record and
  // is not built anew.
  CStavTvxElem* before = m.Span(1);
  TvxPosition pos = m.run->GetSpans()->InsertBeforeIndex(1, nullptr, 0, nullptr);
  auto* inserted = static_cast<CStavTvxElem*>(CTvxRecordList::GetAt(pos));
  // The length is set after the insertion, so the positions must follow twice: once for the new
  // span and once for its new length. The nodes end at 5000 + 2000 = 7000 and 7000 + 4000 = 11000.
  BeamModel::SetLength(inserted, 2000);
  ExpectChain(m);
  EXPECT_EQ(m.Span(1), inserted);
  EXPECT_EQ(m.Span(2), before);
  // 0, 5000, 7000, 11000.
  EXPECT_FLOAT_EQ(m.Node(2)->m_x, 7000.0f);
  EXPECT_FLOAT_EQ(m.Node(3)->m_x, 11000.0f);
}

TEST(BeamChain, ChangingTheFirstLengthMovesEverySupportAfterIt) {
  BeamModel m;
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  m.AppendSpan(3000);
  // The first span grows by 1500, so every later node moves by 1500: 5000 to 6500, 9000 to 10500
  // and 12000 to 13500. Node 0 stays at 0.
  BeamModel::SetLength(m.Span(0), 6500);
  ExpectChain(m);
  EXPECT_FLOAT_EQ(m.Node(1)->m_x, 6500.0f);
  EXPECT_FLOAT_EQ(m.Node(2)->m_x, 10500.0f);
  EXPECT_FLOAT_EQ(m.Node(3)->m_x, 13500.0f);
}

TEST(BeamChain, AppendingBeyondAClampedEndMakesItSimpleAndMovesTheClampingOn) {
  BeamModel m;
  m.AppendSpan(5000);
  // Clamping is allowed while node 1 is an end. The next span turns it into an interior support,
  // where clamping is refused, so the type has to pass to the new end.
  m.Node(1)->StoreInt(BEAM_SUPPORT_CLAMPED, CKnuteOpplKBElem::colType);
  m.AppendSpan(4000);
  ExpectChain(m);
  EXPECT_EQ(m.Node(1)->GetSupportType(), BEAM_SUPPORT_FREE);
  EXPECT_EQ(m.Node(2)->GetSupportType(), BEAM_SUPPORT_CLAMPED);
}

TEST(BeamChain, AppendingBeyondACantileverEndGivesTheNewEndNoWidth) {
  BeamModel m;
  m.AppendSpan(5000);
  m.Node(1)->StoreInt(BEAM_SUPPORT_CANTILEVER, CKnuteOpplKBElem::colType);
  // Type and width are stored one by one to set up a complete cantilever end; the edit that clears
  // the width by itself has its own test further down.
  m.Node(1)->StoreFloat(0.0f, CKnuteOpplKBElem::colWidth);
  m.AppendSpan(2000);
  EXPECT_EQ(m.Node(1)->GetSupportType(), BEAM_SUPPORT_FREE);
  // The former end now carries the beam as an ordinary support, so its width must come back from 0
  // to 300, while the new end takes over both the cantilever type and the zero width.
  EXPECT_FLOAT_EQ(m.Node(1)->m_width, 300.0f);
  EXPECT_EQ(m.Node(2)->GetSupportType(), BEAM_SUPPORT_CANTILEVER);
  EXPECT_FLOAT_EQ(m.Node(2)->m_width, 0.0f);
}

TEST(BeamChain, AppendingASupportAddsASpanToIt) {
  BeamModel m;
  m.AppendSpan(5000);
  // The edit starts from the node list this time, and the span list must grow with it. Otherwise
  // there would be three nodes and one span, and the chain would be broken.
  m.run->GetNodes()->Append(nullptr, 0, nullptr);
  ASSERT_EQ(m.SpanCount(), 2);
  ExpectChain(m);
}

TEST(BeamChain, InsertingASupportAddsTheSpanEndingAtIt) {
  BeamModel m;
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  CStavTvxElem* first = m.Span(0);
  // The new node goes between nodes 0 and 1. The new span takes index 0, from node 0 to the new
  // node, and pushes the old first span to index 1.
  m.run->GetNodes()->InsertBeforeIndex(1, nullptr, 0, nullptr);
  ASSERT_EQ(m.SpanCount(), 3);
  // The new span ends at the new support; the old first span now starts there.
  EXPECT_EQ(m.Span(1), first);
  ExpectChain(m);
}

TEST(BeamChain, RemovingASpanTakesItsEndSupportAlong) {
  BeamModel m;
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  m.AppendSpan(3000);
  // Node 2 ends the second span. When the first span goes, node 1 goes with it, so this record
  // must turn up as node 1. Node 0 remains the start of the beam.
  CKnuteOpplKBElem* kept = m.Node(2);
  m.run->GetSpans()->RemoveAt(0, 0, nullptr);
  ASSERT_EQ(m.SpanCount(), 2);
  ExpectChain(m);
  EXPECT_EQ(m.Node(1), kept);
  // 0, 4000, 7000.
  EXPECT_FLOAT_EQ(m.Node(2)->m_x, 7000.0f);
}

TEST(BeamChain, RemovingAnInteriorSupportTakesTheSpanEndingThere) {
  BeamModel m;
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  m.AppendSpan(3000);
  CStavTvxElem* last = m.Span(2);
  // Node 2 ends the 4000 span, so that span goes and the 3000 span is joined to node 1. The nodes
  // left stand at 0, 5000 and 8000.
  m.run->GetNodes()->RemoveIndex(2, 0, nullptr);
  ASSERT_EQ(m.SpanCount(), 2);
  EXPECT_EQ(m.Span(1), last);
  ExpectChain(m);
}

TEST(BeamChain, RemovingTheFirstSupportTakesTheFirstSpan) {
  BeamModel m;
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  // No span ends at the first node, so the one starting there goes instead. The old node 1 becomes
  // the start at 0, which leaves the end of the 4000 span at 4000.
  m.run->GetNodes()->RemoveIndex(0, 0, nullptr);
  ASSERT_EQ(m.SpanCount(), 1);
  ExpectChain(m);
  EXPECT_FLOAT_EQ(m.Node(1)->m_x, 4000.0f);
}

TEST(BeamChain, FindsTheSpanAtAPosition) {
  BeamModel m;
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  float local = 0;
  // The second span starts at 5000, so 6500 lies 1500 into it. The result is the span index, and
  // the local position comes back through the second argument.
  EXPECT_EQ(m.run->GetSpans()->FindSpanAt(6500, local), 1);
  EXPECT_FLOAT_EQ(local, 1500.0f);
  // Left of the beam the index is -1, but the local position is still written, measured from the
  // start at 0. The beam ends at 9000, so 9500 finds no span either.
  EXPECT_EQ(m.run->GetSpans()->FindSpanAt(-1, local), -1);
  EXPECT_FLOAT_EQ(local, -1.0f);
  EXPECT_EQ(m.run->GetSpans()->FindSpanAt(9500, local), -1);
}

TEST(BeamSupportEdits, AnInteriorSupportRefusesCantileverAndClamping) {
  BeamModel m;
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  // The script has to be in place before the edits that raise the boxes. One text is expected for
  // each of the two refused edits, and Pending() at 0 shows that both were used up.
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_BEAM_INTERIOR_SUPPORT_REFUSED))
      .ExpectText(TvxLoadString(IDS_BEAM_INTERIOR_SUPPORT_REFUSED));
  SetTypeByUser(m.Node(1), BEAM_SUPPORT_CLAMPED);
  SetTypeByUser(m.Node(1), BEAM_SUPPORT_CANTILEVER);
  EXPECT_EQ(m.Node(1)->GetSupportType(), BEAM_SUPPORT_FREE);
  EXPECT_EQ(boxes.Pending(), 0u);
  // The ends accept both.
  SetTypeByUser(m.Node(0), BEAM_SUPPORT_CLAMPED);
  SetTypeByUser(m.Node(2), BEAM_SUPPORT_CANTILEVER);
  EXPECT_EQ(m.Node(0)->GetSupportType(), BEAM_SUPPORT_CLAMPED);
  EXPECT_EQ(m.Node(2)->GetSupportType(), BEAM_SUPPORT_CANTILEVER);
}

TEST(BeamSupportEdits, ACantileverEndHasNoWidthOrEccentricityAndASupportGetsItsWidthBack) {
  BeamModel m;
  m.AppendSpan(5000);
  // A value other than 0 is stored first, so that the 0 found after the edit proves that the edit
  // cleared it.
  m.Node(1)->StoreFloat(40.0f, CKnuteOpplKBElem::colEccentricity);
  SetTypeByUser(m.Node(1), BEAM_SUPPORT_CANTILEVER);
  EXPECT_FLOAT_EQ(m.Node(1)->m_width, 0.0f);
  EXPECT_FLOAT_EQ(m.Node(1)->m_eccentricity, 0.0f);
  // Going back to a free support must not leave the cantilever's zero width behind; the width
  // returns to 300.
  SetTypeByUser(m.Node(1), BEAM_SUPPORT_FREE);
  EXPECT_FLOAT_EQ(m.Node(1)->m_width, 300.0f);
}

TEST(BeamSupportEdits, FromBothColumnsToBelowKeepsOnlyTheColumnBelow) {
  BeamModel m;
  m.AppendSpan(5000);
  CSoylOpplTvxElem* below = m.AppendColumn();
  CSoylOpplTvxElem* above = m.AppendColumn();
  above->StoreString("over", CSoylOpplTvxElem::colName);
  CKnuteOpplKBElem* node = m.Node(0);
  // The starting state is stored field by field, so the only step that goes through the edit rules
  // is the change of type below. That change must clear the pointer the new type has no use for
  // and leave the other one alone.
  node->StoreInt(BEAM_SUPPORT_COLUMNS, CKnuteOpplKBElem::colType);
  node->StorePtr(below, CKnuteOpplKBElem::colColumnBelow);
  node->StorePtr(above, CKnuteOpplKBElem::colColumnAbove);
  SetTypeByUser(node, BEAM_SUPPORT_COLUMN_BELOW);
  EXPECT_EQ(node->GetColumnBelow(), below);
  EXPECT_EQ(node->GetColumnAbove(), nullptr);
}

TEST(BeamSupportChecks, ReportMissingSpansAndColumns) {
  BeamModel m;
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  // CheckInput returns 0 when the support is in order, and otherwise the resource id of the
  // message that tells what is wrong.
  EXPECT_EQ(m.Node(0)->CheckInput(), 0);
  // StoreInt puts the clamping on an interior support without the refusal an edit would meet, so
  // the check has to catch the state afterwards.
  m.Node(1)->StoreInt(BEAM_SUPPORT_CLAMPED, CKnuteOpplKBElem::colType);
  EXPECT_EQ(m.Node(1)->CheckInput(), static_cast<int>(IDS_BEAM_INTERIOR_SUPPORT_REFUSED));
  m.Node(1)->StoreInt(BEAM_SUPPORT_COLUMN_ABOVE, CKnuteOpplKBElem::colType);
  EXPECT_EQ(m.Node(1)->CheckInput(), static_cast<int>(IDS_BEAM_COLUMN_SUPPORT_WITHOUT_ID));
  // A missing right span is an error only where a span should follow. The same null pointer on the
  // first node is reported and on the last node accepted.
  m.Node(0)->StorePtr(nullptr, CKnuteOpplKBElem::colSpanRight);
  EXPECT_EQ(m.Node(0)->CheckInput(), static_cast<int>(IDS_BEAM_NODE_WITHOUT_SPAN));
  // The last node has no span to its right by nature.
  EXPECT_EQ(m.Node(2)->CheckInput(), 0);
}

TEST(BeamColumnStiffness, PinnedFarEndGivesThreeEIOverL) {
  // 3 * 20000 * 6.75e8 / 2500 = 1.62e10 Nmm/rad.
  BeamModel m;
  CSoylOpplTvxElem* column = m.AppendColumn();
  // The tolerance of 1e3 is about 6e-8 of the value, roughly the relative rounding of a float, so
  // it allows for rounding and nothing more.
  EXPECT_NEAR(column->GetRotationalStiffness(), 1.62e10, 1e3);
  // Clamped far end: 4 EI / L = 2.16e10.
  EXPECT_NEAR(BeamColumnRotationalStiffness(1.0, 20000, 6.75e8, 2500), 2.16e10, 1e3);
}

TEST(BeamColumnStiffness, SecondMomentsOfTheShapes) {
  // 300 x 600: 300 * 600^3 / 12 = 5.4e9; D 300: pi 300^4 / 64; wall h 200: 1000 * 200^3 / 12.
  EXPECT_NEAR(BeamColumnSecondMoment(BEAM_COLUMN_RECTANGULAR, 300, 600, 0, 0, 0), 5.4e9, 1);
  // 300^4 is 8.1e9, which gives about 3.98e8. The width and height are passed as 0 because a
  // circle takes only its diameter.
  EXPECT_NEAR(BeamColumnSecondMoment(BEAM_COLUMN_CIRCULAR, 0, 0, 300, 0, 0), std::numbers::pi * 8.1e9 / 64.0, 1e-3);
  // A wall is counted per 1000 of its length, so the width passed as 0 does not matter: 1000 * 8e6
  // / 12 is about 6.67e8.
  EXPECT_NEAR(BeamColumnSecondMoment(BEAM_COLUMN_WALL, 0, 200, 0, 0, 0), 1000.0 * 8e6 / 12.0, 1e-3);
  // The general shape returns the given second moment unchanged. The other arguments are 1 and not
  // 0, so any use of them would show in the result.
  EXPECT_DOUBLE_EQ(BeamColumnSecondMoment(BEAM_COLUMN_GENERAL, 1, 1, 1, 1, 1234.5), 1234.5);
}

TEST(BeamColumnStiffness, ACircularColumnComputesItsSecondMomentInAConcreteModel) {
  BeamModel m;
  // The model type must be stored before the shape is edited, since the statics model turns any
  // such edit back to the general shape, as the next test shows.
  m.run->StoreInt(BEAM_MODEL_CONCRETE_BEAM, CStatBjelkTvxRec::colModelType);
  CSoylOpplTvxElem* column = m.AppendColumn();
  column->SetInt(BEAM_COLUMN_CIRCULAR, TVX_SET_VALIDATE_AFTER, nullptr, CSoylOpplTvxElem::colShape);
  EXPECT_NEAR(column->m_secondMoment, std::numbers::pi * 8.1e9 / 64.0, 1e3);
}

TEST(BeamColumnStiffness, TheStaticsModelKeepsColumnsGeneral) {
  BeamModel m;
  CSoylOpplTvxElem* column = m.AppendColumn();
  // The same kind of edit in a model left at its starting type: the shape falls back to general,
  // and the stored second moment is not replaced by one computed from a rectangle.
  column->SetInt(BEAM_COLUMN_RECTANGULAR, TVX_SET_VALIDATE_AFTER, nullptr, CSoylOpplTvxElem::colShape);
  EXPECT_EQ(column->m_shape, BEAM_COLUMN_GENERAL);
  EXPECT_FLOAT_EQ(column->m_secondMoment, 6.75e8f);
}

TEST(BeamColumnStiffness, ASupportWithBothColumnsSumsSpringAndColumns) {
  BeamModel m;
  m.AppendSpan(5000);
  CSoylOpplTvxElem* below = m.AppendColumn();
  CSoylOpplTvxElem* above = m.AppendColumn();
  above->StoreString("over", CSoylOpplTvxElem::colName);
  // Twice the 2500 of the column below, and therefore half its stiffness of 1.62e10.
  above->StoreFloat(5000.0f, CSoylOpplTvxElem::colLength);  // 3 EI / L = 0.81e10
  CKnuteOpplKBElem* node = m.Node(0);
  node->StoreInt(BEAM_SUPPORT_COLUMNS, CKnuteOpplKBElem::colType);
  node->StoreFloat(1e9f, CKnuteOpplKBElem::colSpring);
  node->StorePtr(below, CKnuteOpplKBElem::colColumnBelow);
  node->StorePtr(above, CKnuteOpplKBElem::colColumnAbove);
  // 1e9 + 1.62e10 + 0.81e10 = 2.53e10.
  double spring, shareBelow, shareAbove;
  // The return value is the total, and the three arguments receive fractions of it: about 0.040
  // for the spring, 0.640 below and 0.320 above. Together they make 1.
  EXPECT_NEAR(node->GetStiffnessShares(spring, shareBelow, shareAbove), 2.53e10, 1e3);
  EXPECT_NEAR(spring, 1e9 / 2.53e10, 1e-9);
  EXPECT_NEAR(shareBelow, 1.62e10 / 2.53e10, 1e-9);
  EXPECT_NEAR(shareAbove, 0.81e10 / 2.53e10, 1e-9);
  // Only the spring counts for a spring support; nothing at all gives 0, 1, 0.
  node->StoreInt(BEAM_SUPPORT_SPRING, CKnuteOpplKBElem::colType);
  // Both column pointers are still set, but the support type decides what counts, so only the 1e9
  // of the spring is left.
  EXPECT_NEAR(node->GetSpringStiffness(), 1e9, 1e-3);
  node->StoreInt(BEAM_SUPPORT_FREE, CKnuteOpplKBElem::colType);
  node->StoreFloat(0.0f, CKnuteOpplKBElem::colSpring);
  // A total of 0 cannot be divided into shares, so fixed ones are given, and they still add up to
  // 1.
  EXPECT_EQ(node->GetStiffnessShares(spring, shareBelow, shareAbove), 0.0);
  EXPECT_EQ(spring, 0.0);
  EXPECT_EQ(shareBelow, 1.0);
  EXPECT_EQ(shareAbove, 0.0);
}

// The parameter is the button pressed in the question, so the test body runs once each for Yes, No
// and Cancel.
class SectionRemoval : public ::testing::TestWithParam<int> {};

TEST_P(SectionRemoval, AsksOnceAndObeysTheAnswer) {
  const int answer = GetParam();
  BeamModel m;
  CTGeomKBRec* used = m.AppendGeometry();
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  // A precondition for the question: both spans must really use the geometry, or the expected list
  // of spans would be wrong. The geometry is added before the spans so that they pick it up.
  ASSERT_EQ(m.Span(0)->FindSegmentAt(0.0f, true), used);
  ASSERT_EQ(m.Span(1)->FindSegmentAt(0.0f, true), used);
  tvxtest::ScriptedMessageBox boxes;
  // The question names the spans that would go with the geometry.
  boxes.ExpectText(TvxLoadString(IDS_BEAM_SECTION_IN_USE) + "\n\nFelt: 1, 2", answer);
  m.run->GetGeometries()->RemoveIndex(0, 0, nullptr);
  EXPECT_EQ(boxes.Pending(), 0u);
  // Yes removes the geometry and both spans, No removes the geometry alone, and Cancel leaves
  // everything. After Yes a single support remains, as in a new model.
  EXPECT_EQ(m.run->GetGeometries()->GetCount(), answer == IDCANCEL ? 1 : 0);
  EXPECT_EQ(m.SpanCount(), answer == IDYES ? 0 : 2);
  EXPECT_EQ(m.NodeCount(), m.SpanCount() + 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, SectionRemoval, ::testing::Values(IDYES, IDNO, IDCANCEL));

// A span that stays because its loads were kept by Cancel still uses the
// geometry, so the geometry stays too.
TEST(SectionRemovalWithLoads, CancellingTheLoadQuestionKeepsTheGeometry) {
  BeamModel m;
  m.AppendGeometry();
  m.AppendSpan(5000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  // The load makes the removal of the span raise a question of its own, on top of the one about
  // the geometry.
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_UNIFORM, m.Span(0), 0, 0, 5);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_BEAM_SECTION_IN_USE) + "\n\nFelt: 1", IDYES);
  // The order of the two texts matters: the geometry question is answered with Yes first, and only
  // the removal of the span that follows leads to this one.
  boxes.ExpectText(TvxLoadString(IDS_BEAM_SPAN_HAS_LOADS) + "\n\nFelt 1: " + loadCase->m_name, IDCANCEL);
  m.run->GetGeometries()->RemoveIndex(0, 0, nullptr);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(m.SpanCount(), 1);
  ASSERT_EQ(m.run->GetGeometries()->GetCount(), 1);
  // The span must still point at a geometry that is in the list, not at a removed record.
  EXPECT_EQ(m.Span(0)->FindSegmentAt(0.0f, true), m.run->GetGeometries()->GetRecord(0));
  EXPECT_EQ(loadCase->GetLoads()->GetCount(), 1);
}

class ColumnRemoval : public ::testing::TestWithParam<int> {};

TEST_P(ColumnRemoval, AsksOnceAndFreesTheSupportsOnYes) {
  const int answer = GetParam();
  BeamModel m;
  m.AppendSpan(5000);
  CSoylOpplTvxElem* column = m.AppendColumn();
  // One column is used in both ways, below node 0 and above node 1, so a single removal has to
  // find and clear both kinds of pointer.
  for (int i : {0, 1}) {
    m.Node(i)->StoreInt(i == 0 ? BEAM_SUPPORT_COLUMN_BELOW : BEAM_SUPPORT_COLUMN_ABOVE, CKnuteOpplKBElem::colType);
    m.Node(i)->StorePtr(column, i == 0 ? CKnuteOpplKBElem::colColumnBelow : CKnuteOpplKBElem::colColumnAbove);
  }
  tvxtest::ScriptedMessageBox boxes;
  // The question names the supports that would lose the column.
  boxes.ExpectText(TvxLoadString(IDS_BEAM_COLUMN_IN_USE) + "\n\nOpplegg: 1, 2", answer);
  m.run->GetColumnGeometries()->RemoveIndex(0, 0, nullptr);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(m.run->GetColumnGeometries()->GetCount(), answer == IDCANCEL ? 1 : 0);
  // After Yes, both the type and the pointer must change, so that no support refers to the removed
  // column. No also removes the column, but the supports keep their column types.
  if (answer == IDYES) {
    EXPECT_EQ(m.Node(0)->GetSupportType(), BEAM_SUPPORT_FREE);
    EXPECT_EQ(m.Node(1)->GetSupportType(), BEAM_SUPPORT_FREE);
    EXPECT_EQ(m.Node(0)->GetColumnBelow(), nullptr);
    EXPECT_EQ(m.Node(1)->GetColumnAbove(), nullptr);
  } else {
    EXPECT_EQ(m.Node(0)->GetSupportType(), BEAM_SUPPORT_COLUMN_BELOW);
    EXPECT_EQ(m.Node(1)->GetSupportType(), BEAM_SUPPORT_COLUMN_ABOVE);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ColumnRemoval, ::testing::Values(IDYES, IDNO, IDCANCEL));

TEST(BeamGeometries, TheDefaultFlagIsKeptOnOneGeometry) {
  BeamModel m;
  CTGeomKBRec* a = m.AppendGeometry();
  CTGeomKBRec* b = m.AppendGeometry();
  b->StoreString("B", CTGeomTvxRec::colName);
  // Before the test sets a flag, the first geometry serves as the default.
  EXPECT_EQ(m.run->GetDefaultSection(), a);
  a->SetInt(1, TVX_SET_VALIDATE_AFTER, nullptr, CTGeomTvxRec::colDefault);
  // Setting the flag on one geometry must clear it on the other, so that the default stays
  // unambiguous.
  b->SetInt(1, TVX_SET_VALIDATE_AFTER, nullptr, CTGeomTvxRec::colDefault);
  EXPECT_EQ(a->IsDefault(), 0);
  EXPECT_EQ(b->IsDefault(), 1);
  EXPECT_EQ(m.run->GetDefaultSection(), b);
}

TEST(BeamGeometries, ANewGeometryIsA300By600RectangleWithItsDefaultName) {
  BeamModel m;
  CTGeomKBRec* geometry = m.AppendGeometry();
  EXPECT_EQ(geometry->m_name, "Navn på tverrsnittsgeometri");
  // 300 * 600 = 180000 for the area and 300 * 600^3 / 12 = 5.4e9 for the second moment. With the
  // format below, the area reads 1.80e+05.
  EXPECT_FLOAT_EQ(geometry->GetArea(), 180000.0f);
  EXPECT_FLOAT_EQ(geometry->GetSecondMoment(), 5.4e9f);
  EXPECT_EQ(geometry->GetColumnFormat(CTGeomKBRec::colArea), "%.2e");
}

TEST(BeamGeometries, ADuplicateNameIsRefused) {
  BeamModel m;
  m.AppendGeometry()->StoreString("A", CTGeomTvxRec::colName);
  CTGeomKBRec* second = m.AppendGeometry();
  tvxtest::ScriptedMessageBox boxes;
  // No text is given, so the test requires that a box appears but leaves its wording open.
  boxes.Expect();
  // The check before the change refuses the name, so SetString returns false and the record keeps
  // the name it had.
  EXPECT_FALSE(second->SetString("A", TVX_SET_VALIDATE_BEFORE | TVX_SET_FROM_CONTROL, nullptr, CTGeomTvxRec::colName));
  EXPECT_NE(second->m_name, "A");
}

TEST(BeamGeometries, ANewGeometryIsOneUndoStepInsert) {
  BeamModel m;
  // The count is taken as a starting point, because building the model may already have left steps
  // in the list. NewGeometry must add exactly one, so that a single undo takes the geometry back.
  const int before = m.doc.GetUndoList()->GetUndoCount();
  ASSERT_NE(m.run->GetGeometries()->NewGeometry(), nullptr);
  EXPECT_EQ(m.doc.GetUndoList()->GetUndoCount(), before + 1);
  EXPECT_EQ(m.doc.GetUndoList()->GetUndoNameId(), IDS_TVX_ACTION_INSERT);
}

TEST(BeamGeometries, GivingASpanAGeometryUpdatesItsSelfWeight) {
  BeamModel m;
  m.AppendGeometry();
  CTGeomKBRec* heavy = m.AppendGeometry();
  heavy->StoreString("Tung", CTGeomTvxRec::colName);
  heavy->StoreFloat(400000.0f, CTGeomKBRec::colArea);
  m.AppendSpan(5000);
  // The self-weight case has to exist before the span changes geometry, since the test is about an
  // existing load being updated. With the 180000 area of a new geometry the load would be 4.5
  // kN/m, so 10 shows that the change reached it.
  ASSERT_EQ(m.run->GetLoadCases()->CreateSelfWeightCase(), 1);
  m.run->GetSpans()->SetSpanGeometry(0, heavy);
  EXPECT_EQ(m.Span(0)->FindSegmentAt(0.0f, true), heavy);
  // 2500 * 400000 * 1e-8 = 10 kN/m.
  auto* load = static_cast<CEnkLastKBRec*>(m.run->GetLoadCases()->FindSelfWeightCase()->GetLoads()->GetRecord(0));
  EXPECT_NEAR(load->m_value1, 10.0f, 1e-5);
  // The default geometry goes to a span on request.
  m.AppendGeometry()->StoreString("C", CTGeomTvxRec::colName);
  CTGeomKBRec* third = static_cast<CTGeomKBRec*>(m.run->GetGeometries()->GetRecord(2));
  third->SetInt(1, TVX_SET_VALIDATE_AFTER, nullptr, CTGeomTvxRec::colDefault);
  // Setting the default flag is a separate step from giving the geometry to a span; this call does
  // the latter for span 0.
  m.run->ApplyDefaultSection(0);
  EXPECT_EQ(m.Span(0)->FindSegmentAt(0.0f, true), third);
}

TEST(BeamGeometries, ColumnGeometriesAlwaysShowResultsPresent) {
  BeamModel m;
  // The list is empty here, and the state is still 1.
  EXPECT_EQ(m.run->GetColumnGeometries()->GetCalcState(), 1);
}
