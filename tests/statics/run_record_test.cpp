// The run record: the national-annex object it owns, factor queries through
// it, message reports and the broadcasts to members and nodes.
#include <gtest/gtest.h>

#include "tests/statics/statics_fixture.h"
#include "tests/support/scripted_message_box.h"

using namespace staticsfix;

namespace runtest {
// A node that counts the superposition requests it gets.
class CountingNode : public CKnuteOpplElem {
  TVX_DECLARE_SERIAL(CountingNode)
 public:
  // Counts before passing the request on, so a refused request is counted too. The base class
  // still gives the answer, which keeps the broadcast's course the same as with plain nodes.
  int AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument) override {
    ++calls;
    return CKnuteOpplElem::AddLoadCaseScaled(target, source, mode, factor, argument);
  }
  int calls = 0;
};
TVX_IMPLEMENT_SERIAL(CountingNode, CKnuteOpplElem, VERSIONABLE_SCHEMA | 510)

class NotCalculated : public CKombTvxRec {
  TVX_DECLARE_SERIAL(NotCalculated)
 public:
  // The base class registers the columns first, as the type column must exist before it can be
  // redefined. Its new initial value makes a combination uncalculated from its creation, before
  // the model registers it with the sections.
  void DescribeColumns(CTvxDataExchange& dx) override {
    CKombTvxRec::DescribeColumns(dx);
    RedefineIntCol(dx, colType, TVX_CF_DEFAULT, 0, nullptr, TEK_COMB_NOT_CALCULATED, 0, 0, 0, 0);
  }
};
TVX_IMPLEMENT_SERIAL(NotCalculated, CKombTvxRec, VERSIONABLE_SCHEMA | 510)
}  // namespace runtest

using namespace runtest;

// ---- the annex object

struct AnnexCase {
  // Passed as it is to SetNationalAnnexObject; the cases include values outside the known choices,
  // such as 7 and -1.
  int choice;
  bool norwegian;
};

class AnnexSwitching : public ::testing::TestWithParam<AnnexCase> {};

TEST_P(AnnexSwitching, ChoosesTheObjectAndLinksItBack) {
  const AnnexCase& c = GetParam();
  CTekKjoringRec run;
  // Starting from the Norwegian object makes the next call a real switch: if it did nothing, every
  // case that expects another class would fail.
  run.SetNationalAnnexObject(TEK_ANNEX_NORWEGIAN);
  run.SetNationalAnnexObject(c.choice);
  CTekNasjonalDefault* annex = run.GetNationalAnnexObject();
  ASSERT_NE(annex, nullptr);
  EXPECT_EQ(annex->IsKindOf(RUNTIME_CLASS(CTekNasjonalNorwegian)), c.norwegian);
  EXPECT_EQ(annex->GetRunRecord(), &run);
}

// The prefix puts these cases in the suite Choices/AnnexSwitching, apart from the plain TEST of
// the same name below. GoogleTest fails a suite whose tests use different fixture classes.
INSTANTIATE_TEST_SUITE_P(Choices, AnnexSwitching,
                         ::testing::Values(AnnexCase{0, false}, AnnexCase{1, true},
                                           AnnexCase{2, false},  // the Swedish choice: recommended values
                                           AnnexCase{7, false}, AnnexCase{-1, false}));

TEST(AnnexSwitching, ANewRunRecordHasTheRecommendedValues) {
  CTekKjoringRec run;
  ASSERT_NE(run.GetNationalAnnexObject(), nullptr);
  EXPECT_FALSE(run.GetNationalAnnexObject()->IsKindOf(RUNTIME_CLASS(CTekNasjonalNorwegian)));
  EXPECT_EQ(run.GetNationalAnnexObject()->GetRunRecord(), &run);
}

TEST(AnnexFactors, TheRunRecordAnswersThroughItsAnnex) {
  CTekKjoringRec run;
  float gammaMax = 0, gammaMin = 0;
  ASSERT_EQ(run.GetPartialFactors(0, 1, 1, gammaMax, gammaMin), 1);
  // Compared exactly, so the annex must form the same single-precision product: 1.35 x 0.85 =
  // 1.1475 here, and 1.35 x 0.89 = 1.2015 after the switch to the Norwegian annex.
  EXPECT_EQ(gammaMax, 1.35f * 0.85f);
  EXPECT_EQ(gammaMin, 1.0f);
  run.SetNationalAnnexObject(TEK_ANNEX_NORWEGIAN);
  ASSERT_EQ(run.GetPartialFactors(0, 1, 1, gammaMax, gammaMin), 1);
  EXPECT_EQ(gammaMax, 1.35f * 0.89f);
  ASSERT_EQ(run.GetPartialFactors(5, 1, 0, gammaMax, gammaMin), 1);
  EXPECT_EQ(gammaMax, 1.2f);
  EXPECT_EQ(gammaMin, 0.9f);
  // The same query gave 1.2 just before; 1.1 below shows that the factors now come from the new
  // object.
  run.SetNationalAnnexObject(TEK_ANNEX_SWEDISH);
  ASSERT_EQ(run.GetPartialFactors(5, 1, 0, gammaMax, gammaMin), 1);
  EXPECT_EQ(gammaMax, 1.1f);
}

TEST(AnnexFactors, TypesWithoutFactorsLeaveTheOutputsAlone) {
  CTekKjoringRec run;
  // Start values that differ from the factors expected in these tests, so an output that was
  // written to can be told from one left alone.
  float gammaMax = 7, gammaMin = 8, psi = 9;
  EXPECT_EQ(run.GetPartialFactors(4, 2, 0, gammaMax, gammaMin), 0);
  EXPECT_EQ(run.GetPartialFactors(8, 2, 0, gammaMax, gammaMin), 0);
  EXPECT_EQ(gammaMax, 7);
  EXPECT_EQ(gammaMin, 8);
  EXPECT_EQ(run.GetPsiFactor(4, 2, 0, psi), 0);
  EXPECT_EQ(psi, 9);
  // The permanent category has psi 1.0 whatever the type.
  EXPECT_EQ(run.GetPsiFactor(8, 1, 0, psi), 1);
  EXPECT_EQ(psi, 1.0f);
  // Wind in a quasi-permanent combination: psi2 = 0.
  EXPECT_EQ(run.GetPsiFactor(3, 11, 1, psi), 1);
  // The query before left 1.0 in psi, so 0 here was written by this call.
  EXPECT_EQ(psi, 0.0f);
}

// ---- message reports

TEST(CalcErrorReport, ShowsTheStringInABoxOfTheGivenStyle) {
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Skrive data", IDNO);
  CTekKjoringRec run;
  // IDNO is not the default button of a Yes/No box, so getting it back shows that the user's
  // answer is handed through unchanged.
  EXPECT_EQ(run.ReportCalcError(27446, MB_YESNO | MB_ICONQUESTION), IDNO);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes.Shown()[0].helpId, 0u);
}

// ---- base answers and broadcasts

TEST(RunRecordBase, WithoutModelListsTheBroadcastsDoNothing) {
  CTekKjoringRec run;
  EXPECT_EQ(run.GetModelList(TEK_LIST_MEMBERS), nullptr);
  // With no elements to ask, the answer is 0, the same as for a refusal; a caller cannot tell the
  // two apart.
  EXPECT_EQ(run.AddLoadCaseScaled(nullptr, nullptr, 0, 1.0f, 0), 0);
  EXPECT_EQ(run.AddCombinationByRow(nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(run.CreateList(&run, TEK_LIST_SECTIONS), nullptr);
  EXPECT_EQ(run.CreateAdministrator(TEK_LIST_MEMBERS), nullptr);
  EXPECT_EQ(run.IsEurocode(), 0);
  EXPECT_EQ(run.ProgramHook(nullptr, 1), 0);
  EXPECT_EQ(run.ProgramQuery(nullptr), 0);
  run.AddLoadCase(nullptr, -1);  // nothing to tell
  EXPECT_EQ(run.GetNextMember(nullptr), nullptr);
}

TEST(RunRecordBase, NextMemberFollowsTheListOrder) {
  TwoMemberModel m;
  EXPECT_EQ(m.run->GetNextMember(m.member[0]), m.member[1]);
  EXPECT_EQ(m.run->GetNextMember(m.member[1]), nullptr);
  // A member outside the list gets the same null as the last member, so null does not prove that
  // the list has ended.
  CStavTvxElem stranger;
  EXPECT_EQ(m.run->GetNextMember(&stranger), nullptr);
}

TEST(RunRecordBroadcast, SuperpositionStopsAtTheFirstRefusal) {
  TwoMemberModel m(false);
  // Set before Build, which creates the records. The casts to CountingNode further down hold only
  // because the node list gets its records from here.
  m.run->makeRecord = [](int id) -> CTvxRecord* {
    if (id == TEK_LIST_NODES) return new CountingNode;
    if (id == TEK_LIST_COMBINATIONS) return new NotCalculated;
    return nullptr;
  };
  m.Build();
  m.member[0]->PlaceSections(1000);
  CLastTvxRec* g = m.AddLoadCase("G");
  CKombTvxRec* scratch = m.AddCombination("scratch");
  // The sections keep no record of an uncalculated combination: member 0
  // refuses, and no node is asked.
  EXPECT_EQ(m.run->AddLoadCaseScaled(scratch, g, 0, 1.0f, 0), 0);
  for (CKnuteOpplElem* node : m.node) EXPECT_EQ(static_cast<CountingNode*>(node)->calls, 0);

  // Set the way a user's edit is, with validation after it, so that the record's reaction to a new
  // type runs as well.
  ASSERT_TRUE(
      scratch->SetInt(TEK_COMB_ULS, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CKombTvxRec::colType));
  // Still no section record: only serviceability records follow a new type.
  EXPECT_EQ(m.run->AddLoadCaseScaled(scratch, g, 0, 1.0f, 0), 0);
  // Registered again, the combination gets its records and every element answers.
  m.run->RemoveCombination(scratch, -1);
  // The type is ULS by now, so this registration gives the sections the records they did not keep
  // for the uncalculated combination.
  m.run->AddCombination(scratch, -1);
  EXPECT_EQ(m.run->AddLoadCaseScaled(scratch, g, 0, 1.0f, 0), 1);
  // The counters are never reset: exactly 1 means that the two refused broadcasts reached no node
  // and the accepted one asked each node once.
  for (CKnuteOpplElem* node : m.node) EXPECT_EQ(static_cast<CountingNode*>(node)->calls, 1);
}

TEST(RunRecordBroadcast, ClearingEmptiesEveryElementsRecordsOfCasesAndCombinations) {
  TwoMemberModel m;
  // Sections are placed before the case and the combination are added, so that there are sections
  // to hold their records when the clearing starts.
  m.member[0]->PlaceSections(1000);
  m.AddLoadCase("G");
  m.AddCombination("K");
  m.run->ClearLoadCases();
  m.run->ClearCombinations();
  EXPECT_EQ(CountOf(m.member[0], TEK_LIST_END_FORCES), 0);
  // This list holds records of combinations beside the extremes, so clearing thins it out and does
  // not empty it.
  EXPECT_EQ(CountOf(m.member[0], TEK_LIST_SPAN_FORCES), 2);  // the extremes stay
  CTvxRecord* section = m.member[0]->GetSections()->GetRecord(1);
  EXPECT_EQ(CountOf(section, TEK_LIST_CASE_SECTION_FORCES), 0);
  EXPECT_EQ(CountOf(section, TEK_LIST_COMBINATION_SECTION_FORCES), 0);
  for (CKnuteOpplElem* node : m.node) {
    EXPECT_EQ(CountOf(node, TEK_LIST_CASE_NODE_RESULTS), 0);
    EXPECT_EQ(CountOf(node, TEK_LIST_CASE_REACTIONS), 0);
    EXPECT_EQ(CountOf(node, TEK_LIST_COMBINATION_NODE_RESULTS), 0);
    EXPECT_EQ(CountOf(node, TEK_LIST_COMBINATION_REACTIONS), 0);
  }
}
