// The beam's loads as records: the self-weight case and its undo steps, load
// kinds replaced through the type column, the split of a trapezoid during a
// pass, the input checks, and the removal of a span's loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/statics/beam_results.h"
#include "engine/statics/support_results.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "tests/statics/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

using beamfix::BeamModel;

namespace {

// Gives null when the record found is of another class, so callers assert on the result before
// they read its matrix.
CTvxKEndKreftRec* EndForces(CStavTvxElem* span, CLastTvxRec* loadCase) {
  return DynamicDowncast<CTvxKEndKreftRec>(span->FindEndForces(loadCase));
}

}  // namespace

// Both spans take their section from the one geometry appended first, so the two loads must be
// equal although the spans are 5000 and 4000 long: the load is an intensity per metre and does not
// depend on length.
TEST(BeamSelfWeight, OfA300By600SectionAt2500KgPerCubicMetreIs4Point5PerSpan) {
  BeamModel m;
  m.AppendGeometry();  // 180000 mm2
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  ASSERT_FLOAT_EQ(m.run->GetMaterial()->m_density, 2500.0f);
  // The return value is 1 when a case was made and 0 when nothing was done, as the second call at
  // the end of the test shows.
  ASSERT_EQ(m.run->GetLoadCases()->CreateSelfWeightCase(), 1);
  CEgenLastKBRec* selfWeight = m.run->GetLoadCases()->FindSelfWeightCase();
  ASSERT_NE(selfWeight, nullptr);
  EXPECT_EQ(selfWeight->m_name, "Beregnet egenvekt");
  ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* load = static_cast<CEnkLastKBRec*>(selfWeight->GetLoads()->GetRecord(i));
    EXPECT_EQ(load->GetKind(), BEAM_LOAD_UNIFORM);
    // Load i belongs to span i. The tests below that look loads up by index lean on this order.
    EXPECT_EQ(load->GetMember(), m.Span(i));
    // 2500 * 180000 * 1e-8 = 4.5 kN/m.
    EXPECT_NEAR(load->m_value1, 4.5f, 1e-6);
  }
  // A second case is not made.
  EXPECT_EQ(m.run->GetLoadCases()->CreateSelfWeightCase(), 0);
}

// Each change must leave a named undo step. The name is held as a string resource id, so both the
// id and the text it loads are compared.
TEST(BeamSelfWeight, CreatingIsTheUndoActionInsertAndRemovingIsDelete) {
  BeamModel m;
  m.AppendGeometry();
  m.AppendSpan(5000);
  CTvxUndoList* undo = m.doc.GetUndoList();
  ASSERT_EQ(m.run->GetLoadCases()->CreateSelfWeightCase(), 1);
  EXPECT_EQ(undo->GetUndoNameId(), 27440u);
  EXPECT_EQ(TvxLoadString(undo->GetUndoNameId()), "Sett inn");
  ASSERT_EQ(m.run->GetLoadCases()->RemoveSelfWeightCase(), 1);
  EXPECT_EQ(undo->GetUndoNameId(), 27441u);
  EXPECT_EQ(TvxLoadString(undo->GetUndoNameId()), "Slett");
  EXPECT_FALSE(m.run->GetLoadCases()->HasSelfWeightCase());
  // With no self-weight case left, removal changes nothing and returns 0. The undo that follows
  // therefore still finds the real removal as the latest step.
  EXPECT_EQ(m.run->GetLoadCases()->RemoveSelfWeightCase(), 0);
  // Undoing the removal brings the case back.
  undo->Undo();
  EXPECT_TRUE(m.run->GetLoadCases()->HasSelfWeightCase());
}

// A density of 0 gives no weight, so creation has to back out completely: no empty case in the
// list, no undo step for the user to step through, and no action left open.
TEST(BeamSelfWeight, WithoutDensityNoCaseAndNoUndoStepRemain) {
  BeamModel m;
  m.AppendGeometry();
  m.AppendSpan(5000);
  m.run->GetMaterial()->StoreFloat(0.0f, CGenMatTvxRec::colDensity);
  CTvxUndoList* undo = m.doc.GetUndoList();
  // Counted after the geometry, span and density are in place, so that a difference later can only
  // come from the attempt to create the case.
  const int before = undo->GetUndoCount();
  EXPECT_EQ(m.run->GetLoadCases()->CreateSelfWeightCase(), 0);
  EXPECT_EQ(m.run->GetLoadCases()->GetCount(), 0);
  EXPECT_EQ(undo->GetUndoCount(), before);
  // An action left open here would take in whatever the user changes next.
  EXPECT_EQ(undo->GetCurrentAction(), nullptr);
}

// Once made, the case keeps itself up to date: changes of area and density, and spans that come or
// go, reach the loads without a new call to create it.
TEST(BeamSelfWeight, FollowsAreaDensityAndSpans) {
  BeamModel m;
  CTGeomKBRec* geometry = m.AppendGeometry();
  m.AppendSpan(5000);
  ASSERT_EQ(m.run->GetLoadCases()->CreateSelfWeightCase(), 1);
  CEgenLastKBRec* selfWeight = m.run->GetLoadCases()->FindSelfWeightCase();
  // Fetches the record from the list on every call, because the list changes during the test and a
  // kept pointer or index could mean another load.
  auto loadOf = [&](int i) { return static_cast<CEnkLastKBRec*>(selfWeight->GetLoads()->GetRecord(i)); };
  // 2500 * 240000 * 1e-8 = 6.0.
  geometry->SetFloat(240000.0f, TVX_SET_VALIDATE_AFTER, nullptr, CTGeomKBRec::colArea);
  EXPECT_NEAR(loadOf(0)->m_value1, 6.0f, 1e-6);
  // 2000 * 240000 * 1e-8 = 4.8.
  m.run->GetMaterial()->SetFloat(2000.0f, TVX_SET_VALIDATE_AFTER, nullptr, CGenMatTvxRec::colDensity);
  EXPECT_NEAR(loadOf(0)->m_value1, 4.8f, 1e-6);
  m.AppendSpan(4000);
  ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 2);
  EXPECT_EQ(loadOf(1)->GetMember(), m.Span(1));
  // The new span starts from the present area and density, 4.8, and not from the 4.5 the case was
  // created with.
  EXPECT_NEAR(loadOf(1)->m_value1, 4.8f, 1e-6);
  // The first span goes and takes its load with it. The 4000 span moves to index 0 in both lists,
  // so the load left must point to the new Span(0).
  m.run->GetSpans()->RemoveAt(0, 0, nullptr);
  ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 1);
  EXPECT_EQ(loadOf(0)->GetMember(), m.Span(0));
}

// The weight depends on which geometry the span's segment points to, so swapping that pointer must
// change the load just as editing the area does, and undo must restore pointer and load together.
TEST(BeamSelfWeight, FollowsTheSpansSegmentAlsoOnUndo) {
  BeamModel m;
  CTGeomKBRec* first = m.AppendGeometry();  // 180000 mm2: 4.5 kN/m
  CTGeomKBRec* second = m.AppendGeometry();
  second->SetFloat(240000.0f, TVX_SET_VALIDATE_AFTER, nullptr, CTGeomKBRec::colArea);  // 6.0 kN/m
  CStavTvxElem* span = m.AppendSpan(5000);
  // Confirms the starting point: the span uses the first geometry although a second one already
  // exists. Without this the later change to the second could pass without changing anything.
  ASSERT_EQ(span->FindSegmentAt(0.0f, true), first);
  // The beam's segment class, under its own name in the files.
  CTvxRecord* segment = span->GetList(TEK_LIST_SEGMENTS)->GetRecord(0);
  EXPECT_STREQ(segment->GetRuntimeClass()->m_lpszClassName, "CStavAvsPrismKBRec");
  ASSERT_EQ(m.run->GetLoadCases()->CreateSelfWeightCase(), 1);
  CEgenLastKBRec* selfWeight = m.run->GetLoadCases()->FindSelfWeightCase();
  ASSERT_NE(selfWeight, nullptr);
  // Looked up anew each time, so the test holds whether a change updates the load record or puts
  // another in its place.
  auto load = [&] { return static_cast<CEnkLastKBRec*>(selfWeight->GetLoads()->GetRecord(0)); };
  // A new geometry given to the segment as the user picks it.
  CTvxUndoList* undo = m.doc.GetUndoList();
  ASSERT_TRUE(undo->BeginAction(27446));
  // The change is made inside an open action, so that the pointer and the load that follows from
  // it form one step and a single Undo takes back both.
  segment->SetPtr(second, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr, 0);
  undo->EndAction();
  // The count must stay at 1: the load for the new geometry takes the place of the old one and is
  // not added beside it.
  ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 1);
  EXPECT_NEAR(load()->m_value1, 6.0f, 1e-6);
  // Undoing the choice puts the load of the old geometry back with it.
  undo->Undo();
  ASSERT_EQ(span->FindSegmentAt(0.0f, true), first);
  ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 1);
  EXPECT_NEAR(load()->m_value1, 4.5f, 1e-6);
  // A span appended later gets one load of its own, not two.
  m.AppendSpan(4000);
  ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 2);
  EXPECT_EQ(load()->GetMember(), span);
  EXPECT_EQ(static_cast<CEnkLastKBRec*>(selfWeight->GetLoads()->GetRecord(1))->GetMember(), m.Span(1));
}

// The kind number picks the record class, and the stored record reports the same number through
// its type column. A number outside 0 to 3 falls back to the uniform load.
TEST(BeamLoadKinds, ANewLoadIsMadeByKindAndWritesItsKind) {
  BeamModel m;
  m.AppendSpan(5000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  // Indexed by kind: 0 uniform, 1 point, 2 moment, 3 trapezoid. The last entry is for the unknown
  // kind 4, which is expected to give a uniform load.
  const CRuntimeClass* expected[] = {RUNTIME_CLASS(CJevnLastKBRec), RUNTIME_CLASS(CPunktLastKBRec),
                                     RUNTIME_CLASS(CMomentLastKBRec), RUNTIME_CLASS(CTrapesLastKBRec),
                                     RUNTIME_CLASS(CJevnLastKBRec)};
  for (int kind = 0; kind < 5; ++kind) {
    CTvxRecord* record = loadCase->CreateRecord(loadCase->GetLoads(), kind, CEnkLastTvxRec::colType);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetRuntimeClass(), expected[kind]) << kind;
    TvxPosition pos = loadCase->GetLoads()->Append(record, 0, nullptr);
    // Read back through the position that Append returned. Kind 4 reads as 0, so the fallback load
    // carries the uniform kind and not the number asked for.
    EXPECT_EQ(CTvxRecordList::GetAt(pos)->GetInt(CEnkLastTvxRec::colType), kind == 4 ? 0 : kind);
  }
}

// Goes from trapezoid to point to uniform. At each step the values the new kind has a use for are
// carried over and the others become 0.
TEST(BeamLoadKinds, ChangingTheKindKeepsWhatTheNewKindUses) {
  BeamModel m;
  CStavTvxElem* span = m.AppendSpan(5000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_TRAPEZOID, span, 1000, 2000, 10, 20);
  auto* trapezoid = static_cast<CEnkLastKBRec*>(loadCase->GetLoads()->GetRecord(0));
  // An object cannot change its class, so setting the type column puts a new record in the list.
  // The old pointer must not be used after this, which is why record 0 is fetched again after each
  // change.
  trapezoid->SetInt(BEAM_LOAD_POINT, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr, CEnkLastTvxRec::colType);
  auto* point = DynamicDowncast<CPunktLastKBRec>(loadCase->GetLoads()->GetRecord(0));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetMember(), span);
  EXPECT_FLOAT_EQ(point->m_x1, 1000.0f);
  EXPECT_FLOAT_EQ(point->m_value1, 10.0f);
  // A point load has only a position and one value, so the length 2000 and the end value 20 are
  // dropped.
  EXPECT_FLOAT_EQ(point->m_extent, 0.0f);
  EXPECT_FLOAT_EQ(point->m_value2, 0.0f);
  point->SetInt(BEAM_LOAD_UNIFORM, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr, CEnkLastTvxRec::colType);
  auto* uniform = DynamicDowncast<CJevnLastKBRec>(loadCase->GetLoads()->GetRecord(0));
  ASSERT_NE(uniform, nullptr);
  // A uniform load covers the whole span and has no position, so 1000 becomes 0, while the value
  // 10 has survived both changes.
  EXPECT_FLOAT_EQ(uniform->m_x1, 0.0f);
  EXPECT_FLOAT_EQ(uniform->m_value1, 10.0f);
}

// The computation works on temporary pieces. The load the user entered must come out unchanged and
// the pieces must be gone when the pass returns.
TEST(BeamTrapezoidSplit, APassSplitsAtTheSpanEndAndLeavesTheStoredLoad) {
  BeamModel m;
  m.AppendGeometry();
  CStavTvxElem* first = m.AppendSpan(6000);
  CStavTvxElem* second = m.AppendSpan(6000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  CEnkLastKBRec* load = BeamModel::AppendLoad(loadCase, BEAM_LOAD_TRAPEZOID, first, 4000, 4000, 10, 30);
  ASSERT_EQ(loadCase->ComputeFixedEndActions(), 1);
  // Stored load as entered, no pieces left.
  EXPECT_EQ(loadCase->GetLoads()->GetCount(), 1);
  EXPECT_EQ(load->GetMember(), first);
  EXPECT_FLOAT_EQ(load->m_x1, 4000.0f);
  EXPECT_FLOAT_EQ(load->m_extent, 4000.0f);
  // Cutting the stored load itself would have left 20 here, the intensity at the joint, and 2000
  // as the extent.
  EXPECT_FLOAT_EQ(load->m_value2, 30.0f);
  EXPECT_EQ(loadCase->GetPieces()->GetCount(), 0);
  // Span 1 carries 10 -> 20 over its last 2000 mm: (10 + 20) / 2 * 2000 = 30000 N;
  // span 2 carries 20 -> 30 over its first 2000 mm: 50000 N.
  CTvxKEndKreftRec* e1 = EndForces(first, loadCase);
  CTvxKEndKreftRec* e2 = EndForces(second, loadCase);
  ASSERT_NE(e1, nullptr);
  ASSERT_NE(e2, nullptr);
  // Column 1 holds the shears, row 0 for the start and row 1 for the end. Their sum is the whole
  // load on the span however it is shared between the supports, so the check does not depend on
  // the end moments.
  EXPECT_NEAR(e1->GetMatrix().Element(0, 1) + e1->GetMatrix().Element(1, 1), 30000.0, 1e-6);
  EXPECT_NEAR(e2->GetMatrix().Element(0, 1) + e2->GetMatrix().Element(1, 1), 50000.0, 1e-6);
  // Of span 1's load the centroid lies at 4000 + 2000 * (10 + 2 * 20) / (3 * 30) = 5111.1 mm,
  // so the far support takes 30000 * 5111.1 / 6000 less the moment difference; the near
  // support is the lighter one.
  EXPECT_GT(e1->GetMatrix().Element(1, 1), e1->GetMatrix().Element(0, 1));
  // The second span is loaded only over its first 2000 mm, so here the start support takes the
  // larger part.
  EXPECT_GT(e2->GetMatrix().Element(0, 1), e2->GetMatrix().Element(1, 1));
}

// Calls the split directly, without the pass around it, so that the pieces stay in the list and
// can be looked at.
TEST(BeamTrapezoidSplit, APieceOnALaterSpanGetsTheIntensityAtTheJoint) {
  BeamModel m;
  m.AppendGeometry();
  CStavTvxElem* first = m.AppendSpan(6000);
  CStavTvxElem* second = m.AppendSpan(6000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  CEnkLastKBRec* load = BeamModel::AppendLoad(loadCase, BEAM_LOAD_TRAPEZOID, first, 4000, 4000, 10, 30);
  float position = 0;
  ASSERT_EQ(load->SplitAtSpanEnd(6000, position, 1), 1);
  // Both parts are pieces, the one on the load's own span too, which is how the stored load can
  // stay as it is.
  ASSERT_EQ(loadCase->GetPieces()->GetCount(), 2);
  auto* a = static_cast<CEnkLastKBRec*>(loadCase->GetPieces()->GetRecord(0));
  auto* b = static_cast<CEnkLastKBRec*>(loadCase->GetPieces()->GetRecord(1));
  EXPECT_EQ(a->GetMember(), first);
  EXPECT_FLOAT_EQ(a->m_extent, 2000.0f);
  EXPECT_FLOAT_EQ(a->m_value2, 20.0f);
  EXPECT_EQ(b->GetMember(), second);
  // Positions count from the start of the piece's own span, so the rest begins at 0 on the second
  // span and not at 6000.
  EXPECT_FLOAT_EQ(b->m_x1, 0.0f);
  EXPECT_FLOAT_EQ(b->m_value1, 20.0f);
  EXPECT_FLOAT_EQ(b->m_value2, 30.0f);
  // After a direct split the pieces remain until they are cleared. The pass in the test above
  // leaves none behind.
  loadCase->ClearSplitPieces();
  EXPECT_EQ(loadCase->GetPieces()->GetCount(), 0);
}

TEST(BeamLoadActions, AUniformLoadAddsItsMomentAndShearAtASection) {
  BeamModel m;
  CStavTvxElem* span = m.AppendSpan(6000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  CEnkLastKBRec* load = BeamModel::AppendLoad(loadCase, BEAM_LOAD_UNIFORM, span, 0, 0, 10);
  // A fresh section record, so the values read back come from this one load.
  CTLastKBSnittRec section;
  load->GetActionsAt(span->GetSupportCode(), 0.0f, 2000.0f, &section);
  // q x^2 / 2 = 20e6, -q x = -20000.
  EXPECT_FLOAT_EQ(section.m_moment, 20e6f);
  EXPECT_FLOAT_EQ(section.m_shear, -20000.0f);
  EXPECT_FLOAT_EQ(section.m_reduction, 0.0f);
}

// CheckInput returns 0 for a good load and otherwise the id of the message to show, which is why
// the string ids are compared as integers.
TEST(BeamLoadChecks, ReportLoadsOffTheirSpanOrPastTheBeam) {
  BeamModel m;
  CStavTvxElem* first = m.AppendSpan(5000);
  m.AppendSpan(4000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  CEnkLastKBRec* point = BeamModel::AppendLoad(loadCase, BEAM_LOAD_POINT, first, 2000, 0, 10);
  EXPECT_EQ(point->CheckInput(), 0);
  point->StoreFloat(5500.0f, CEnkLastTvxRec::colX1);
  // A point load is held against its own span: 5500 is past the 5000 span and is refused, although
  // the beam goes on to 9000.
  EXPECT_EQ(point->CheckInput(), static_cast<int>(IDS_BEAM_LOAD_OUTSIDE_SPAN));
  point->StorePtr(nullptr, CEnkLastTvxRec::colMember);
  // The position is still 5500, so both faults are present now. The lost span is the one reported,
  // since a position means nothing without a span.
  EXPECT_EQ(point->CheckInput(), static_cast<int>(IDS_BEAM_LOAD_ON_REMOVED_SPAN));
  // Beam end at 9000: 3000 + 0 + 5000 = 8000 fits, 3000 + 6500 does not.
  CEnkLastKBRec* trapezoid = BeamModel::AppendLoad(loadCase, BEAM_LOAD_TRAPEZOID, first, 3000, 5000, 10, 10);
  // A trapezoid may run past its own span, here from 3000 to 8000 over the joint at 5000. Only the
  // end of the beam limits it.
  EXPECT_EQ(trapezoid->CheckInput(), 0);
  trapezoid->StoreFloat(6500.0f, CEnkLastTvxRec::colExtent);
  EXPECT_EQ(trapezoid->CheckInput(), static_cast<int>(IDS_BEAM_TRAPEZOID_PAST_BEAM_END));
  EXPECT_EQ(TvxLoadString(IDS_BEAM_TRAPEZOID_PAST_BEAM_END), "Noen trapeslaster slutter utenfor bjelkeslutt.");
}

TEST(BeamLoadChecks, ACaseShowsResultsPresentOnlyWhileItsLoadsPass) {
  BeamModel m;
  CStavTvxElem* span = m.AppendSpan(5000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  CEnkLastKBRec* point = BeamModel::AppendLoad(loadCase, BEAM_LOAD_POINT, span, 2000, 0, 10);
  // No calculation has been run in this test; the state follows from the input checks alone, and
  // so it drops to 0 as soon as the point load is moved off its span.
  EXPECT_EQ(loadCase->GetCalcState(), 1);
  point->StoreFloat(6000.0f, CEnkLastTvxRec::colX1);
  EXPECT_EQ(loadCase->CheckInput(), static_cast<int>(IDS_BEAM_LOAD_OUTSIDE_SPAN));
  EXPECT_EQ(loadCase->GetCalcState(), 0);
}

// The parameter is the button pressed: Yes removes the loads with the span, No removes the span
// only, and Cancel keeps both.
class SpanLoadRemoval : public ::testing::TestWithParam<int> {};

TEST_P(SpanLoadRemoval, AsksOnceForAllCasesAndObeys) {
  const int answer = GetParam();
  BeamModel m;
  m.AppendSpan(5000);
  CStavTvxElem* second = m.AppendSpan(4000);
  CLastKBRec* a = m.AppendLoadCase();
  CLastKBRec* b = m.AppendLoadCase();
  // The first case keeps its default name and the second gets its own, so the expected text shows
  // that both are listed, in the order of the cases.
  b->StoreString("B", CLastTvxRec::colName);
  BeamModel::AppendLoad(a, BEAM_LOAD_UNIFORM, second, 0, 0, 5);
  BeamModel::AppendLoad(a, BEAM_LOAD_POINT, second, 1000, 0, 5);
  BeamModel::AppendLoad(b, BEAM_LOAD_UNIFORM, second, 0, 0, 5);
  // This load lies on the span that stays. It must survive the answer Yes, so case b goes from 2
  // loads to 1 while case a is emptied.
  BeamModel::AppendLoad(b, BEAM_LOAD_UNIFORM, m.Span(0), 0, 0, 5);
  tvxtest::ScriptedMessageBox boxes;
  // One question names the span and every load case that has loads on it.
  boxes.ExpectText(TvxLoadString(IDS_BEAM_SPAN_HAS_LOADS) + "\n\nFelt 2: Navn på lasttilfelle, B", answer);
  // Index 1 counts from 0 and is the span that the question calls number 2.
  m.run->GetSpans()->RemoveAt(1, 0, nullptr);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(m.SpanCount(), answer == IDCANCEL ? 2 : 1);
  // Only Yes touches the loads. With No the span is gone but its loads remain in their cases.
  EXPECT_EQ(a->GetLoads()->GetCount(), answer == IDYES ? 0 : 2);
  EXPECT_EQ(b->GetLoads()->GetCount(), answer == IDYES ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, SpanLoadRemoval, ::testing::Values(IDYES, IDNO, IDCANCEL));

// Several spans removed at once (a selection of rows) ask about each span's
// loads as one at a time would; Cancel keeps the remaining spans.
class SpanRangeLoadRemoval : public ::testing::TestWithParam<int> {};

TEST_P(SpanRangeLoadRemoval, AsksBeforeTheSpansGo) {
  const int answer = GetParam();
  BeamModel m;
  m.AppendSpan(5000);
  CStavTvxElem* second = m.AppendSpan(4000);
  m.AppendSpan(3000);
  CLastKBRec* a = m.AppendLoadCase();
  BeamModel::AppendLoad(a, BEAM_LOAD_UNIFORM, second, 0, 0, 5);
  BeamModel::AppendLoad(a, BEAM_LOAD_UNIFORM, m.Span(0), 0, 0, 5);
  tvxtest::ScriptedMessageBox boxes;
  // Only span 2 has loads; span 3 goes without a question.
  boxes.ExpectText(TvxLoadString(IDS_BEAM_SPAN_HAS_LOADS) + "\n\nFelt 2: " + a->m_name, answer);
  // Takes out the second and third span in one call. Cancel must save the third one as well,
  // although it has no loads and brings no question of its own.
  m.run->GetSpans()->RemoveRange(1, 2, 0, nullptr);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(m.SpanCount(), answer == IDCANCEL ? 3 : 1);
  // Spans share the nodes between them, so there is one node more than spans. Removing spans must
  // remove nodes too, whichever button was pressed.
  EXPECT_EQ(m.NodeCount(), m.SpanCount() + 1);
  EXPECT_EQ(a->GetLoads()->GetCount(), answer == IDYES ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, SpanRangeLoadRemoval, ::testing::Values(IDYES, IDNO, IDCANCEL));

// Which columns a file holds depends on its version. 612 has none of the three, 613 adds the
// integer column, and 617 adds category and dominant flag.
TEST(BeamLoadCases, CategoryAndDominantFlagCameWithVersion617) {
  BeamModel m;
  CLastKBRec* loadCase = m.AppendLoadCase();
  EXPECT_EQ(loadCase->m_name, "Navn på lasttilfelle");
  struct Row {
    int version;
    bool int3, category, dominant, mayLackColumns;
  };
  for (const Row& r :
       {Row{612, false, false, false, true}, Row{613, true, false, false, true}, Row{617, true, true, true, false}}) {
    m.doc.SetFileVersion(r.version);
    EXPECT_EQ(loadCase->IsColumnStored(CLastKBRec::colInt3), r.int3) << r.version;
    EXPECT_EQ(loadCase->IsColumnStored(CLastKBRec::colCategory), r.category) << r.version;
    EXPECT_EQ(loadCase->IsColumnStored(CLastKBRec::colDominant), r.dominant) << r.version;
    DWORD flags = 0;
    // The data version of the program, which must be at least that of the file for loading to be
    // allowed. It belongs to the application object and not to this document, so it is set back to
    // 0 at the end.
    TvxDocumentApp().m_nDataVersion = 620;
    EXPECT_TRUE(loadCase->IsLoadableVersion(flags)) << r.version;
    // Bit 0x2 tells the loader that columns may be missing. It is set for 612 and 613 and clear
    // for 617, the version where all three columns are stored.
    EXPECT_EQ((flags & 0x2) != 0, r.mayLackColumns) << r.version;
  }
  // A newer file than the program is refused.
  m.doc.SetFileVersion(621);
  DWORD flags = 0;
  EXPECT_FALSE(loadCase->IsLoadableVersion(flags));
  TvxDocumentApp().m_nDataVersion = 0;
}

// The parameter is again the button: Yes removes the case and the combination rows that use it, No
// removes the case only, and Cancel keeps everything.
class LoadCaseRemoval : public ::testing::TestWithParam<int> {};

TEST_P(LoadCaseRemoval, AsksAboutCombinationRowsFirst) {
  const int answer = GetParam();
  BeamModel m;
  m.AppendSpan(5000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  TvxPosition pos = m.run->GetCombinations()->Append(nullptr, 0, nullptr);
  auto* combination = static_cast<CKombTvxRec*>(CTvxRecordList::GetAt(pos));
  TvxPosition rowPos = combination->GetRows()->Append(nullptr, 0, nullptr);
  // The question arises from this link: the row points to the load case that is about to be
  // removed.
  CTvxRecordList::GetAt(rowPos)->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
  tvxtest::ScriptedMessageBox boxes;
  // Only the answer is scripted here; the wording of the question is not compared.
  boxes.Expect(answer);
  m.run->GetLoadCases()->RemoveIndex(0, 0, nullptr);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(m.run->GetLoadCases()->GetCount(), answer == IDCANCEL ? 1 : 0);
  EXPECT_EQ(combination->GetRows()->GetCount(), answer == IDYES ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, LoadCaseRemoval, ::testing::Values(IDYES, IDNO, IDCANCEL));

// Two equal spans with equal loads, so the moments from the two sides cancel at the shared node 1
// while the shears add up.
TEST(BeamLoadActions, EndActionsReachTheSupportsOfBothSpans) {
  BeamModel m;
  m.AppendGeometry();
  CStavTvxElem* a = m.AppendSpan(5000);
  CStavTvxElem* b = m.AppendSpan(5000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_UNIFORM, a, 0, 0, 10);
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_UNIFORM, b, 0, 0, 10);
  ASSERT_EQ(loadCase->ComputeFixedEndActions(), 1);
  // Must follow ComputeFixedEndActions, whose results it adds to the reaction records of the
  // nodes.
  ASSERT_EQ(loadCase->AddEndActionsToSupports(), 1);
  auto reaction = [&](int node) {
    return DynamicDowncast<COpplLKreftKBRec>(m.Node(node)->FindReactionRecord(loadCase));
  };
  ASSERT_NE(reaction(0), nullptr);
  ASSERT_NE(reaction(1), nullptr);
  // q L^2 / 12 = 10 * 25e6 / 12 and q L / 2 = 25000 at the end supports; the
  // middle one gets -qL^2/12 + qL^2/12 = 0 and 2 * 25000.
  EXPECT_NEAR(reaction(0)->m_values[0], 250e6 / 12.0, 1.0);
  EXPECT_NEAR(reaction(0)->m_values[1], 25000.0, 1e-3);
  EXPECT_NEAR(reaction(1)->m_values[0], 0.0, 1.0);
  EXPECT_NEAR(reaction(1)->m_values[1], 50000.0, 1e-3);
  EXPECT_NEAR(reaction(2)->m_values[0], -250e6 / 12.0, 1.0);
  EXPECT_NEAR(reaction(2)->m_values[1], 25000.0, 1e-3);
}

TEST(BeamLoadActions, PointAndMomentLoadsRefineTheSectionsOfTheirSpan) {
  BeamModel m;
  m.AppendGeometry();
  CStavTvxElem* span = m.AppendSpan(6000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  // 21 sections at 300 mm; a point load at 1000 lies between 900 and 1200.
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_POINT, span, 1000, 0, 10);
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_UNIFORM, span, 0, 0, 10);
  // Comes after the loads are appended, since the placing reads them to find where extra sections
  // are needed.
  span->PlaceSections(0);
  std::vector<float> xs;
  for (CTvxRecord* record : span->GetSections()->GetRecords())
    xs.push_back(static_cast<CTvxTverrElem*>(record)->GetX());
  // 6000 / 300 + 1 = 21 even sections, and 2 more around the point load. The uniform load adds
  // none.
  EXPECT_EQ(xs.size(), 23u);
  // The extra sections lie 0.3 mm to each side of the load, so that the jump in shear at 1000
  // falls between them. The positions are floats and are compared with a tolerance.
  EXPECT_NE(std::find_if(xs.begin(), xs.end(), [](float x) { return std::abs(x - 999.7f) < 1e-2; }), xs.end());
  EXPECT_NE(std::find_if(xs.begin(), xs.end(), [](float x) { return std::abs(x - 1000.3f) < 1e-2; }), xs.end());
}

TEST(BeamLoadActions, TheStaticsModelHasNoSupportFaceReduction) {
  BeamModel m;
  m.AppendGeometry();
  CStavTvxElem* span = m.AppendSpan(6000);
  CLastKBRec* loadCase = m.AppendLoadCase();
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_UNIFORM, span, 0, 0, 10);
  // Close to the start support, where a reduction would show if this model made one.
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_POINT, span, 200, 0, 10);
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_TRAPEZOID, span, 0, 1000, 10, 20);
  span->PlaceSections(0);
  // Needs the sections from PlaceSections, as the actions are stored in a record for the load case
  // on each section.
  ASSERT_EQ(loadCase->ComputeSupportFaceActions(), 1);
  int checked = 0;
  for (CTvxRecord* record : span->GetSections()->GetRecords()) {
    auto* forces = DynamicDowncast<CTLastKBSnittRec>(static_cast<CTvxTverrElem*>(record)->FindLoadCaseRecord(loadCase));
    ASSERT_NE(forces, nullptr);
    EXPECT_EQ(forces->m_reduction, 0.0f);
    ++checked;
  }
  // Guards against an empty section list, for which the loop would pass without checking anything.
  // The even division alone gives 21 sections.
  EXPECT_GT(checked, 20);
}
