// The problem base with its load cases and combinations in a document: the
// calculated cases, the per-combination records, the search over factor
// variants through the problem's steps, the input check and the split of
// old combinations.
#include <gtest/gtest.h>

#include "platform/core/resources.h"
#include "programs/footings/model/geo_layouts.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/model/single_loads.h"
#include "programs/footings/model/soil_factors.h"
#include "tests/footings/footings_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using footfix::Document;

// The document is used as the fixture leaves it, so whatever is checked here is there before a
// load case, combination or member is added.
TEST(GeoProblem, ANewProblemOwnsItsListsAndItsSoilFactors) {
  Document d;
  for (int id : std::initializer_list<int>{TEK_LIST_MEMBERS, TEK_LIST_NODES, TEK_LIST_LOAD_CASES, TEK_LIST_COMBINATIONS,
                                           GEO_LIST_SOIL_PRESSURE, GEO_LIST_CALCULATED_CASES, GEO_LIST_BEARING,
                                           GEO_LIST_STABILITY, GEO_LIST_SOIL_FACTORS})
    EXPECT_NE(d.List(id), nullptr) << id;
  ASSERT_NE(d.problem->GetSoilFactors(), nullptr);
  EXPECT_FLOAT_EQ(d.problem->GetSoilFactors()->Factor(CGJordMatFaktRec::colUndrained), 1.4f);
  // A non-null list is not enough: the cast answers null if the document made the list with
  // another class than the foundations' own.
  EXPECT_NE(DynamicDowncast<CLasterGeoList>(d.List(TEK_LIST_LOAD_CASES)), nullptr);
  EXPECT_NE(DynamicDowncast<CBeregneteLasterGeoList>(d.List(GEO_LIST_CALCULATED_CASES)), nullptr);
}

// Adding a combination is enough to get its record; no calculation runs here. The record points to
// its combination through column 0, which is how the test tells whose record it is.
TEST(GeoProblem, EachCombinationGetsItsSoilPressureRecord) {
  Document d;
  CKombGeoRec* k1 = d.AddCombination(GEO_COMBINATION_EQU, "K1");
  CKombGeoRec* k2 = d.AddCombination(GEO_COMBINATION_GEO, "K2");
  ASSERT_EQ(d.List(GEO_LIST_SOIL_PRESSURE)->GetCount(), 2);
  // A type-5 combination without its record in list 914 finds its list-911 record.
  CTvxRecord* rec = d.problem->FindCombinationRecord(k1);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->GetPtr(0), k1);
  EXPECT_EQ(d.problem->FindCombinationRecord(nullptr), nullptr);
  // Removing K1 must take its record along, or the list would keep a record pointing to a removed
  // combination. The one left has to be K2's, hence the check of the pointer as well as the count.
  d.List(TEK_LIST_COMBINATIONS)->RemoveAt(0, 0, nullptr);
  ASSERT_EQ(d.List(GEO_LIST_SOIL_PRESSURE)->GetCount(), 1);
  EXPECT_EQ(d.List(GEO_LIST_SOIL_PRESSURE)->GetRecord(0)->GetPtr(0), k2);
}

// The last argument decides what happens when the case is missing: true only looks and answers
// null, false makes the case. Once made, asking with false answers the same object, so repeated
// calls give no duplicates.
TEST(GeoProblem, CalculatedCasesAreFoundByTheirTextOrMade) {
  Document d;
  EXPECT_EQ(d.problem->FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, true), nullptr);
  EXPECT_EQ(d.problem->GetCalcLoadCaseCount(), 0);
  CLastGeoRec* made = d.problem->FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetString(CLastTvxRec::colName), "Egenvekt fundament");
  EXPECT_EQ(d.problem->FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, false), made);
  EXPECT_FALSE(made->BelongsToCombination());
  CKombGeoRec* k = d.AddCombination(GEO_COMBINATION_STR, "K");
  // A case found through a combination has that combination as owner and lies in its list of
  // calculated cases, unlike the footing weight above, which belongs to no combination.
  CLastGeoRec* ground = d.problem->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, k, false);
  ASSERT_NE(ground, nullptr);
  EXPECT_TRUE(ground->BelongsToCombination());
  EXPECT_EQ(ground->GetOwnerCombination(), k);
  EXPECT_EQ(k->GetCalculatedCases()->GetCount(), 1);
  EXPECT_TRUE(d.problem->ClearCalculatedCases());
  EXPECT_EQ(d.problem->GetCalcLoadCaseCount(), 0);
}

TEST(GeoLoadCases, CalculatedCasesShowWhileTheirResultsAreValid) {
  Document d;
  CLastGeoRec* user = d.AddLoadCase("G", 100, 0, 0);
  // A load case entered by the user answers false even with every state bit set; the states matter
  // for calculated cases.
  EXPECT_FALSE(user->TestMask(3, 0, ~0));
  CLastGeoRec* weight = d.problem->FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, false);
  EXPECT_TRUE(weight->TestMask(3, 0, FOOTING_STATE_CRACK));
  EXPECT_FALSE(weight->TestMask(3, 0, FOOTING_STATE_MODEL));
  CLastGeoRec* active = d.problem->FindCalculatedCase(CALC_CASE_ACTIVE_WALL, false);
  EXPECT_TRUE(active->TestMask(3, 0, FOOTING_STATE_BEARING));
  EXPECT_FALSE(active->TestMask(3, 0, FOOTING_STATE_CAPACITY));
  // A ground-pressure case shows with its combination's type: none for type 1.
  CKombGeoRec* k = d.AddCombination(GEO_COMBINATION_EQU, "K");
  CLastGeoRec* ground = d.problem->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, k, false);
  EXPECT_TRUE(ground->TestMask(3, 0, FOOTING_STATE_STABILITY));
  EXPECT_FALSE(ground->TestMask(3, 0, FOOTING_STATE_BEARING));
  // The type is changed on the combination, not on the case. The case must follow at once, so its
  // answer has to depend on its owner's current type.
  k->StoreInt(1, CKombTvxRec::colType);
  EXPECT_FALSE(ground->TestMask(3, 0, ~0));
  // Their single loads ask the case.
  CEnkLastGeoRec* load = weight->AddSingleLoad(FOOTING_LOAD_UNIFORM, nullptr, 2, 1, 0, 0, -5, 0);
  // The load has no rule of its own here: it must give the same two answers as the weight case
  // gave above for the same states.
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->TestMask(CEnkLastTvxRec::colValue1, 0x26, FOOTING_STATE_CRACK));
  EXPECT_FALSE(load->TestMask(CEnkLastTvxRec::colValue1, 0x26, FOOTING_STATE_MODEL));
}

TEST(GeoLoadCases, ASingleLoadShowsItsMembersPartNameAndTheLoadFormats) {
  Document d;
  d.AddNode(0, 0);
  CStavTvxElem* first = d.AddMember(d.AddNode(0, 0), d.AddNode(1000, 0));
  CStavTvxElem* second = d.AddMember(d.AddNode(1000, 0), d.AddNode(2000, 0));
  CLastGeoRec* c = d.AddLoadCase("G", 0, 0, 0);
  CEnkLastGeoRec* load = c->AddSingleLoad(FOOTING_LOAD_POINT, second, 2, 1, 300, 0, -5, 0);
  std::string text;
  load->GetColumnText(text, CEnkLastTvxRec::colMember, 0, 0);
  EXPECT_EQ(text, "Hæl 1");
  EXPECT_EQ(load->GetColInfo(CEnkLastTvxRec::colX1)->GetResultMask(), 0x26);
  // The single-load layout: one row per load, the member column's widths
  // from the shortest and longest part name.
  c->AddSingleLoad(FOOTING_LOAD_UNIFORM, first, 2, 1, 0, 0, -5, 0);
  CEnkLastGeoInfo info;
  // Binding comes before the queries, since the row count and the text range are those of the
  // bound case, here its two loads.
  info.BindLoadCase(d.problem, c);
  EXPECT_EQ(info.GetRowCount(), 2);
  std::string shortest, longest;
  info.GetColumnTextRange(1, shortest, longest, 0, 0);
  EXPECT_EQ(shortest, "Tå");
  EXPECT_EQ(longest, "Hæl 1");
  EXPECT_EQ(load->GetColInfo(CEnkLastTvxRec::colValue1)->GetFormat(), "%.1f");
}

// Whether a load is made depends on the values its kind uses. The uniform load and the trapezoid
// get the same arguments, 0 and 5, but the uniform load ignores the second value and so counts as
// zero.
TEST(GeoLoadCases, SingleLoadsBelowTheThresholdAreNotMade) {
  Document d;
  CLastGeoRec* c = d.AddLoadCase("G", 0, 0, 0);
  EXPECT_EQ(c->AddSingleLoad(FOOTING_LOAD_UNIFORM, nullptr, 2, 1, 100, 200, 0.0f, 5), nullptr);
  // A trapezoid counts when its far end has a value.
  CEnkLastGeoRec* trap = c->AddSingleLoad(FOOTING_LOAD_TRAPEZOID, nullptr, 2, 1, 100, 200, 0.0f, 5);
  ASSERT_NE(trap, nullptr);
  EXPECT_NE(DynamicDowncast<CTrapLastGeoRec>(trap), nullptr);
  EXPECT_FLOAT_EQ(trap->m_value2, 5);
  // A point load drops x2 and q2; a uniform load also x1.
  CEnkLastGeoRec* point = c->AddSingleLoad(FOOTING_LOAD_POINT, nullptr, 2, 1, 100, 200, -7, 5);
  ASSERT_NE(DynamicDowncast<CPunktLastGeoRec>(point), nullptr);
  // The x2 argument (200 here) ends up in m_extent, so zero there shows that it was dropped.
  EXPECT_EQ(point->m_extent, 0.0f);
  EXPECT_EQ(point->m_value2, 0.0f);
  EXPECT_EQ(point->m_x1, 100.0f);
  CEnkLastGeoRec* uniform = c->AddSingleLoad(FOOTING_LOAD_UNIFORM, nullptr, 2, 1, 100, 200, -7, 5);
  EXPECT_EQ(uniform->m_x1, 0.0f);
  // Four loads were asked for and three made: the refused one must leave nothing in the case's
  // list.
  EXPECT_EQ(c->GetLoads()->GetCount(), 3);
}

TEST(GeoLoadCases, GlobalLoadsOnAnInclinedMemberAndTheirSums) {
  Document d;
  // A member from (0, 0) to (3000, 4000): 5000 mm, axis (0.6, 0.8).
  CKnuteTvxElem* a = d.AddNode(0, 0);
  CStavTvxElem* member = d.AddMember(a, d.AddNode(3000, 4000));
  ASSERT_NEAR(member->GetLength(), 5000.0f, 1e-3);
  CLastGeoRec* c = d.AddLoadCase("G", 0, 0, 0);
  // Start and extent are both 0, which for a uniform load means the whole member: -10 kN/m over 5
  // m gives the -50 kN below.
  CEnkLastGeoRec* load =
      c->AddSingleLoad(FOOTING_LOAD_UNIFORM, member, FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, 0, 0, -10, 0);
  ASSERT_NE(load, nullptr);
  // -10 kN/m along global Y: -8 along the member, -6 across it.
  double v[3];
  // The components are projections on the member's axes: -10 x 0.8 = -8 along (0.6, 0.8) and -10 x
  // 0.6 = -6 along the normal (-0.8, 0.6).
  load->GetLocalLoad(CEnkLastTvxRec::colValue1, v);
  EXPECT_NEAR(v[0], -8.0, 1e-9);
  EXPECT_NEAR(v[1], -6.0, 1e-9);
  // Resultant -50 kN at the midpoint (1500, 2000); its moment about A is
  // -50 x 1.5 = -75 kNm; the vertical column takes +50 (downward positive).
  double x, y, z, force;
  int direction;
  ASSERT_TRUE(load->GetResultant(x, y, z, force, direction));
  EXPECT_NEAR(x, 1500, 1e-6);
  EXPECT_NEAR(y, 2000, 1e-6);
  EXPECT_NEAR(force, -50, 1e-9);
  // Only edge A is given; B is null. The moment arm is the horizontal distance from A, 1.5 m, not
  // the 2.5 m along the member, because the force is vertical.
  ASSERT_TRUE(c->SumSingleLoads(a, nullptr, true, true));
  const CLastGeoRec::Sums s = c->GetSingleLoadSums();
  EXPECT_NEAR(s.momentMinusA, -75, 1e-9);
  EXPECT_EQ(s.momentPlusA, 0.0);
  EXPECT_FLOAT_EQ(c->m_vertical, 50.0f);
  EXPECT_NEAR(s.vertical, -50, 1e-9);
  // The rectangular foundation's second scale halves the force and its moment.
  load->SetScale2(0.5f);
  // The new scale shows after summing again. The sums must start from zero each time: adding to
  // the earlier result would give 75 instead of 25.
  c->SumSingleLoads(a, nullptr, true, true);
  EXPECT_FLOAT_EQ(c->m_vertical, 25.0f);
  EXPECT_NEAR(c->GetSingleLoadSums().momentMinusA, -37.5, 1e-9);
}

// Positive and negative moments are kept in separate sums, so 12 and -5 do not become 7. A pure
// moment has no lever arm, which is why both edges can be null.
TEST(GeoLoadCases, SumsOfMomentLoadsHoldOnlyTheirMoments) {
  Document d;
  CLastGeoRec* c = d.AddLoadCase("M", 0, 0, 0);
  c->AddSingleLoad(FOOTING_LOAD_MOMENT, nullptr, 3, 1, 0, 0, 12, 0);
  c->AddSingleLoad(FOOTING_LOAD_MOMENT, nullptr, 3, 1, 0, 0, -5, 0);
  ASSERT_TRUE(c->SumSingleLoads(nullptr, nullptr, true, true));
  const CLastGeoRec::Sums s = c->GetSingleLoadSums();
  EXPECT_DOUBLE_EQ(s.momentPlusA, 12.0);
  EXPECT_DOUBLE_EQ(s.momentMinusA, -5.0);
  EXPECT_DOUBLE_EQ(s.vertical, 0.0);
  EXPECT_DOUBLE_EQ(s.horizontal, 0.0);
}

TEST(GeoCombinations, CalculatedRowsAreAddedOnceAndAnswerWhetherTheyWere) {
  Document d;
  CKombGeoRec* k = d.AddCombination(GEO_COMBINATION_GEO, "K");
  CLastGeoRec* ground = d.problem->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, k, false);
  EXPECT_TRUE(k->AddCalculatedRow(ground, 1.0f, 1.0f, 1.0f));
  // The second call differs in its factors but names the same case, so it is refused and the first
  // row stays as it was: the maximum read below is still 1.0, not 1.5. Changing factors goes
  // through SetCalculatedRowFactors.
  EXPECT_FALSE(k->AddCalculatedRow(ground, 1.5f, 0.0f, 1.0f));
  float gmax = 0, gmin = 0, psi = 0;
  ASSERT_TRUE(k->GetCalculatedRowFactors(ground, gmax, gmin, psi));
  EXPECT_FLOAT_EQ(gmax, 1.0f);
  EXPECT_TRUE(k->SetCalculatedRowFactors(ground, 1.35f, 1.0f, 1.0f));
  ASSERT_TRUE(k->GetCalculatedRowFactors(ground, gmax, gmin, psi));
  EXPECT_FLOAT_EQ(gmax, 1.35f);
  EXPECT_FALSE(k->SetCalculatedRowFactors(nullptr, 1, 1, 1));
  EXPECT_TRUE(k->ClearCalculatedLists());
  EXPECT_EQ(k->GetCalculatedRows()->GetCount(), 0);
  EXPECT_EQ(k->GetCalculatedCases()->GetCount(), 0);
}

// CheckRows answers 0 when the rows are in order, otherwise the string id of the message to show.
TEST(GeoCombinations, CheckRowsAnswersTheMessageOfADeletedLoadCase) {
  Document d;
  CKombGeoRec* k = d.AddCombination(GEO_COMBINATION_GEO, "K");
  CLastGeoRec* g = d.AddLoadCase("G", 100, 0, 0);
  d.AddRow(k, g, 1.0f, 1.0f);
  EXPECT_EQ(k->CheckRows(), 0u);
  EXPECT_TRUE(k->IsInputComplete());
  // A row with a null load case stands for one whose load case has been deleted.
  d.AddRow(k, nullptr, 1.0f, 1.0f);
  EXPECT_EQ(k->CheckRows(), IDS_GEO_DELETED_LOAD_CASES);
  EXPECT_FALSE(k->IsInputComplete());
  // Without rows a foundation's combination is incomplete, a wall's is not.
  CKombGeoRec* empty = d.AddCombination(GEO_COMBINATION_EQU, "E");
  EXPECT_FALSE(empty->IsInputComplete());
  // The model is stored on the problem, and the same untouched combination then answers
  // differently, so completeness must be asked again after a change of model.
  d.problem->StoreInt(FOOTING_MODEL_WALL, CRarovaProblem::colModel);
  EXPECT_TRUE(empty->IsInputComplete());
}

TEST(GeoCombinations, GroundAndCorrectedPressureAreNotAppliedWhereTheyBelong) {
  Document d;
  CKombGeoRec* str = d.AddCombination(GEO_COMBINATION_STR, "STR");
  CKombGeoRec* geo = d.AddCombination(GEO_COMBINATION_GEO, "GEO");
  CLastGeoRec* ground = d.problem->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, str, false);
  CLastGeoRec* corrected = d.problem->FindCalculatedCase(CALC_CASE_CORRECTED, false);
  CLastGeoRec* user = d.AddLoadCase("G", 1, 0, 0);
  // With 6 as first argument the two calculated cases are opposites: STR leaves out the ground
  // pressure and takes the corrected one, GEO the reverse. With 1, STR takes the ground pressure
  // too.
  EXPECT_FALSE(str->IncludesLoadCase(6, ground));
  EXPECT_TRUE(geo->IncludesLoadCase(6, ground));
  EXPECT_FALSE(geo->IncludesLoadCase(6, corrected));
  EXPECT_TRUE(str->IncludesLoadCase(6, corrected));
  EXPECT_TRUE(str->IncludesLoadCase(1, ground));
  EXPECT_TRUE(geo->IncludesLoadCase(6, user));
}

TEST(GeoCombinations, TheSearchTriesEveryVariantThroughTheProblem) {
  Document d;
  CKombGeoRec* k = d.AddCombination(GEO_COMBINATION_GEO, "GEO");
  // Self weight 300 kN/m (0.9 / 1.1), a variable load with a moment (0 / 1.5),
  // a horizontal load (0 / 1.5); footing 2 m wide, capacity 400 kN/m2.
  d.AddRow(k, d.AddLoadCase("G", 300, 0, 0), 0.9f, 1.1f);
  d.AddRow(k, d.AddLoadCase("Q", 100, 40, 0), 0.0f, 1.5f);
  d.AddRow(k, d.AddLoadCase("H", 0, 0, 20), 0.0f, 1.5f);
  CTvxRecord* rec = d.problem->FindCombinationRecord(k);
  auto* stability = DynamicDowncast<CStabilEnveisRec>(rec);
  ASSERT_NE(stability, nullptr);
  stability->Reset();
  ASSERT_TRUE(k->CalcFactorVariants(d.problem, rec));
  // Three rows with two different factors each give 2 x 2 x 2 = 8 variants.
  EXPECT_EQ(d.problem->variants, 8);
  // Governing: N = 330 + 150 = 480, e = 60/480 = 0.125 m, B' = 1750 mm,
  // qv = 480 / 1.75 = 274.29, u = 0.6857.
  EXPECT_NEAR(stability->Value(CStabilEnveisRec::colBearing), 480.0 / 1.75 / 400.0, 1e-4);
  // This is the width of the variant that governs bearing, not the smallest one found. With G at
  // 0.9, N = 420 and e = 0.143 m give B' = 1714 mm, but qv is then only 245 and the utilisation
  // 0.61.
  EXPECT_NEAR(stability->Value(CStabilEnveisRec::colEffectiveWidth), 1750.0, 1e-2);
  // Sliding: |H| = 30 against 0.4 x 270 (the smallest N with the largest H).
  EXPECT_NEAR(stability->Value(CStabilEnveisRec::colSliding), 30.0 / (0.4 * 270.0), 1e-4);
  // Every load taken in was taken out again.
  double n = 1, h = 1;
  // Both start at 1 so that a GetForces that wrote nothing would fail the checks.
  stability->GetForces(n, h);
  EXPECT_NEAR(n, 0.0, 1e-9);
  EXPECT_NEAR(h, 0.0, 1e-9);
}

// For a capacity combination the results are read from the sections, not from the combination's
// record. Each section has only one kind of force here, so a mix-up between sections or between M
// and V would show.
TEST(GeoCombinations, TheSearchKeepsEverySectionsEnvelopeOfACapacityCombination) {
  Document d;
  CStavTvxElem* member = d.AddMember(d.AddNode(0, 0), d.AddNode(2000, 0));
  footfix::TestSection* sections[2] = {d.AddSection(member, 500), d.AddSection(member, 1500)};
  CLastGeoRec* g = d.AddLoadCase("G", 300, 0, 0);
  CLastGeoRec* q = d.AddLoadCase("Q", 100, 0, 0);
  CKombGeoRec* k = d.AddCombination(GEO_COMBINATION_STR, "STR");
  d.AddRow(k, g, 1.0f, 1.35f);
  d.AddRow(k, q, 0.0f, 1.5f);
  // Section forces of the cases (N and Nmm): M 20 and -8 kNm at the first
  // section, V 12 and 30 kN at the second.
  auto caseRecord = [&](footfix::TestSection* s, CLastGeoRec* c) {
    for (CTvxRecord* r : s->GetList(TEK_LIST_CASE_SECTION_FORCES)->GetRecords())
      if (auto* f = DynamicDowncast<CLastSnittGeoRec>(r); f && f->GetOwner() == c) return f;
    // The cast gives both return statements the same pointer type, which the lambda's deduced
    // return type requires.
    return static_cast<CLastSnittGeoRec*>(nullptr);
  };
  ASSERT_NE(caseRecord(sections[0], g), nullptr);
  // Case forces are stored in N and Nmm while the envelope is read in kN and kNm: 20e6 here counts
  // as 20 below.
  caseRecord(sections[0], g)->SetValue(CLastSnittGeoRec::colM, 20e6f);
  caseRecord(sections[0], q)->SetValue(CLastSnittGeoRec::colM, -8e6f);
  caseRecord(sections[1], g)->SetValue(CLastSnittGeoRec::colV, 12e3f);
  caseRecord(sections[1], q)->SetValue(CLastSnittGeoRec::colV, 30e3f);
  CTvxRecord* rec = d.problem->FindCombinationRecord(k);
  ASSERT_TRUE(k->CalcFactorVariants(d.problem, rec));
  EXPECT_EQ(d.problem->variants, 4);
  auto envelope = [&](footfix::TestSection* s) {
    // Record 0 will do since there is one combination. Values 1 and 4 are the largest and smallest
    // M, 7 and 9 the largest and smallest V.
    return DynamicDowncast<CKombSnittGeoRec>(s->GetList(TEK_LIST_COMBINATION_SECTION_FORCES)->GetRecord(0));
  };
  // First section: M max 1.35 x 20 = 27, M min 1.0 x 20 - 1.5 x 8 = 8.
  EXPECT_NEAR(envelope(sections[0])->Value(1), 27.0, 1e-4);
  EXPECT_NEAR(envelope(sections[0])->Value(4), 8.0, 1e-4);
  // Second section: V max 1.35 x 12 + 1.5 x 30 = 61.2, V min 12.
  EXPECT_NEAR(envelope(sections[1])->Value(7), 61.2, 1e-4);
  // Both shears are positive, so the minimum takes G at 1.0 and leaves Q out: 12 + 0 x 30.
  EXPECT_NEAR(envelope(sections[1])->Value(9), 12.0, 1e-4);
}

TEST(GeoCombinations, OldCombinationsAreSplitIntoCapacityAndGeotechnics) {
  for (bool onRock : {false, true}) {
    footfix::LinkStrings();
    Document d;
    d.problem->bearingSkipped = onRock;
    CKombGeoRec* k1 = d.AddCombination(GEO_COMBINATION_STR, "K1");
    d.AddRow(k1, d.AddLoadCase("G", 100, 0, 0), 1.0f, 1.35f);
    auto* list = DynamicDowncast<CKomberGeoList>(d.List(TEK_LIST_COMBINATIONS));
    ASSERT_TRUE(list->UpgradeOldCombinations());
    // The old combination is kept as the same object, renamed for capacity, and the new one goes
    // in before it, at index 0. On rock, where bearing is skipped, the new one is for stability
    // instead.
    ASSERT_EQ(list->GetCount(), 2);
    auto* first = DynamicDowncast<CKombGeoRec>(list->GetRecord(0));
    EXPECT_EQ(first->GetType(), onRock ? GEO_COMBINATION_EQU : GEO_COMBINATION_GEO);
    EXPECT_EQ(first->m_name, onRock ? "K1: Stabilitet" : "K1: Grunnbrudd");
    EXPECT_EQ(first->GetRows()->GetCount(), 1);
    EXPECT_EQ(k1->m_name, "K1: Kapasitet");
    EXPECT_EQ(k1->GetType(), GEO_COMBINATION_STR);
    // The new combination has its soil-pressure record too.
    EXPECT_NE(d.problem->FindCombinationRecord(first), nullptr);
  }
}

TEST(GeoProblem, TheInputCheckNamesWhatIsMissing) {
  Document d;
  {
    tvxtest::ScriptedMessageBox boxes;
    // Both messages come from one call: missing load cases must not end the check before the
    // combinations are looked at.
    boxes.ExpectText(TvxLoadString(IDS_GEO_NO_LOAD_CASES)).ExpectText(TvxLoadString(IDS_GEO_NO_COMBINATIONS));
    EXPECT_FALSE(d.problem->CheckLoadInput(false));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, MB_ICONERROR);
  }
  // The document still has neither load cases nor combinations, so true must leave out those two
  // checks.
  EXPECT_TRUE(d.problem->CheckLoadInput(true));
  // The drained-soil advice is a warning shown once; the run goes on.
  d.problem->soilMessage = 3425;
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();
    EXPECT_TRUE(d.problem->CheckLoadInput(true));
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  }
  {
    // The soil message is still set, but no box is scripted: the problem has to remember that the
    // advice was given.
    tvxtest::ScriptedMessageBox none;
    EXPECT_TRUE(d.problem->CheckLoadInput(true));
  }
  // A soil message the model marks as an error stops the run.
  d.problem->soilError = true;
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  // The message is the one already shown as advice. As an error it must appear again, and the run
  // stops.
  EXPECT_FALSE(d.problem->CheckLoadInput(true));
}

TEST(GeoProblem, TheCalculatedLoadsStepRunsTheNeededCombinations) {
  Document d;
  CKombGeoRec* geo = d.AddCombination(GEO_COMBINATION_GEO, "GEO");
  d.AddCombination(1, "unused");
  d.AddRow(geo, d.AddLoadCase("G", 300, 0, 0), 1.0f, 1.0f);
  ASSERT_TRUE(d.problem->BuildCalculatedLoads());
  EXPECT_EQ(d.problem->Count("combination loads"), 1);
  // The row's two factors are equal, so there is nothing to vary and one variant is enough; the
  // type 1 combination adds none.
  EXPECT_EQ(d.problem->variants, 1);
  EXPECT_EQ(d.List(GEO_LIST_BEARING)->GetCount(), 1);
  EXPECT_EQ(d.List(GEO_LIST_STABILITY)->GetCount(), 0);
  // On rock the bearing combinations get no record in list 913.
  d.problem->bearingSkipped = true;
  // The step is run again on the same document, so it must also drop the bearing record left by
  // the first run.
  ASSERT_TRUE(d.problem->BuildCalculatedLoads());
  EXPECT_EQ(d.List(GEO_LIST_BEARING)->GetCount(), 0);
}

}  // namespace
