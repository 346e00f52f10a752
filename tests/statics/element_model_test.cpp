// Structural elements: member length from its nodes, result sections along a
// member and their refinement at point loads, and the result records that
// load cases and combinations give every member, section and node.
#include <gtest/gtest.h>

#include <vector>

#include "framework/records/undo.h"
#include "tests/statics/statics_fixture.h"

using namespace staticsfix;

namespace {

// The positions come in list order and are not sorted, so comparing them also checks that the
// sections are stored in order.
std::vector<float> Positions(CStavTvxElem* member) {
  std::vector<float> out;
  for (CTvxRecord* record : member->GetSections()->GetRecords())
    out.push_back(static_cast<CTvxTverrElem*>(record)->GetX());
  return out;
}

void ExpectPositions(CStavTvxElem* member, const std::vector<float>& expected) {
  const std::vector<float> actual = Positions(member);
  // A wrong count ends this helper before the loop can index past the end of the shorter vector.
  // It does not end the calling test.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << "section " << i;
}

}  // namespace

namespace elemtest {
// A geometry whose depth sets the section spacing.
class DeepGeometry : public CTGeomTvxRec {
  TVX_DECLARE_SERIAL(DeepGeometry)
 public:
  // With no spacing given, placement uses 0.7 of this depth: 0.7 * 1000 = 700 mm.
  float GetDepth() override { return 1000.0f; }
};
TVX_IMPLEMENT_SERIAL(DeepGeometry, CTGeomTvxRec, VERSIONABLE_SCHEMA | 510)

// A node with a chosen support type.
class TypedNode : public CKnuteOpplElem {
  TVX_DECLARE_SERIAL(TypedNode)
 public:
  int type = 0;
  // The type is read at each call, so a test may set it after the node has joined the list.
  int GetSupportType() override { return type; }
};
TVX_IMPLEMENT_SERIAL(TypedNode, CKnuteOpplElem, VERSIONABLE_SCHEMA | 510)

// A combination that is not calculated until its type is chosen.
class UncalculatedCombination : public CKombTvxRec {
  TVX_DECLARE_SERIAL(UncalculatedCombination)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    CKombTvxRec::DescribeColumns(dx);
    // The base class must describe its columns first, because this replaces the default of a
    // column it has described. A new record then has the uncalculated type from the start, before
    // it is registered with the elements.
    RedefineIntCol(dx, colType, TVX_CF_DEFAULT, 0, nullptr, TEK_COMB_NOT_CALCULATED, 0, 0, 0, 0);
  }
};
TVX_IMPLEMENT_SERIAL(UncalculatedCombination, CKombTvxRec, VERSIONABLE_SCHEMA | 510)
// A member of kind 1.
class KindOneMember : public CStavTvxElem {
  TVX_DECLARE_SERIAL(KindOneMember)
 public:
  // The kind matches the key for which the replacement test makes this class, so the new record
  // and the requested kind agree.
  KindOneMember() { m_nOwnKind = 1; }
};
TVX_IMPLEMENT_SERIAL(KindOneMember, CStavTvxElem, VERSIONABLE_SCHEMA | 510)
// An administrator that answers the version questions and counts itself.
class ProbeAdministrator : public CAppAdministrator {
 public:
  ProbeAdministrator() { ++alive; }
  ~ProbeAdministrator() override { --alive; }
  bool IsLoadableVersion(CTvxRecord*, DWORD& loadFlags) override {
    // The bit is added with OR, which keeps flags that other version rules have set. It is set
    // even when the version is then refused.
    loadFlags |= 0x40;
    return !refuse;
  }
  bool IsColumnStored(CTvxRecord*, int column) override { return column != CStavTvxElem::colFactor3; }
  // Returning nullptr for the other ids leaves those list slots empty, so code that walks the
  // member's lists has to cope with missing ones.
  CTvxRecordList* CreateList(CTvxRecord*, int listId) override {
    return listId == TEK_LIST_SECTIONS || listId == TEK_LIST_END_FORCES ? new CTvxRecordList : nullptr;
  }
  // Both values are static and outlive a test, so the test that uses them sets them to a known
  // state first.
  static inline int alive = 0;
  static inline bool refuse = false;
};
}  // namespace elemtest

using namespace elemtest;

// ---- member length

TEST(MemberLength, IsTheDistanceBetweenItsNodes) {
  EmptyModel m;
  CKnuteOpplElem* a = m.AddNode(0, 0, 0);
  CKnuteOpplElem* b = m.AddNode(3000, 4000, 0);
  CKnuteOpplElem* c = m.AddNode(3000, 4000, 12000);
  // The lengths follow from right triangles: 3000 and 4000 give 5000, and 5000 with 12000 along z
  // gives 13000. The third member therefore needs all three coordinates.
  EXPECT_FLOAT_EQ(m.AddMember(a, b)->GetLength(), 5000.0f);
  EXPECT_FLOAT_EQ(m.AddMember(b, c)->GetLength(), 12000.0f);
  EXPECT_FLOAT_EQ(m.AddMember(a, c)->GetLength(), 13000.0f);
}

TEST(MemberLength, MissingOrSharedEndsLeaveItUnchanged) {
  TwoMemberModel m;
  CStavTvxElem* member = m.member[0];
  // Both ends are now node 0. The distance would be zero, so the update returns 0 and keeps the
  // old 5000.
  member->StorePtr(m.node[0], CStavTvxElem::colEndNode);
  EXPECT_EQ(member->UpdateLengthFromNodes(), 0);
  EXPECT_FLOAT_EQ(member->GetLength(), 5000.0f);
  member->StorePtr(nullptr, CStavTvxElem::colEndNode);
  EXPECT_EQ(member->UpdateLengthFromNodes(), 0);
  // The update from the ends must also tolerate the missing end node and report that nothing was
  // changed.
  EXPECT_EQ(member->UpdateLengthFromEnds(), 0);
  EXPECT_FLOAT_EQ(member->GetLength(), 5000.0f);
}

TEST(MemberLength, FollowsATypedNodeCoordinate) {
  TwoMemberModel m;
  // Node 1 is the end of member 0 and the start of member 1.
  ASSERT_TRUE(
      m.node[1]->SetFloat(6000.0f, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CKnuteTvxElem::colX));
  // The nodes start at x = 0, 5000 and 9000. Moving the middle one to 6000 changes both members
  // that share it: 6000 - 0 and 9000 - 6000.
  EXPECT_FLOAT_EQ(m.member[0]->GetLength(), 6000.0f);
  EXPECT_FLOAT_EQ(m.member[1]->GetLength(), 3000.0f);
  // A value set by the program itself is not a user change.
  m.node[2]->SetFloat(10000.0f, TVX_SET_VALIDATE_AFTER, nullptr, CKnuteTvxElem::colX);
  // Following the node would have given 10000 - 6000 = 4000. Without TVX_SET_FROM_CONTROL the
  // length stays at 3000.
  EXPECT_FLOAT_EQ(m.member[1]->GetLength(), 3000.0f);
}

TEST(MemberLength, FollowsATypedEndNode) {
  TwoMemberModel m;
  ASSERT_TRUE(m.member[1]->SetPtr(m.node[0], TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr,
                                  CStavTvxElem::colStartNode));
  // The start moves from x = 5000 to x = 0 while the end stays at 9000, so the length grows from
  // 4000 to 9000.
  EXPECT_FLOAT_EQ(m.member[1]->GetLength(), 9000.0f);
}

TEST(MemberLength, FromEndsWithoutStaticsObjectUsesTheNodesAndRefusesZero) {
  TwoMemberModel m;
  CStavTvxElem* member = m.member[0];
  // A deliberately wrong length is stored first; finding 5000 afterwards proves that the update
  // computed it anew.
  member->StoreFloat(1.0f, CStavTvxElem::colLength);
  // The member's statics object (list 146) is empty in the base model.
  ASSERT_EQ(member->GetStatikkObject(), nullptr);
  EXPECT_EQ(member->UpdateLengthFromEnds(), 1);
  EXPECT_FLOAT_EQ(member->GetLength(), 5000.0f);
  // Node 1 now coincides with node 0. The computed length is zero, which is refused with a return
  // of 0, and the last good length remains.
  m.node[1]->StoreFloat(0.0f, CKnuteTvxElem::colX);
  EXPECT_EQ(member->UpdateLengthFromEnds(), 0);
  EXPECT_FLOAT_EQ(member->GetLength(), 5000.0f);
}

TEST(MemberSupportCode, IsStartTypePlus256TimesEndType) {
  EmptyModel m;
  auto* a = new TypedNode;
  auto* b = new TypedNode;
  m.run->nodes->Append(a, 0, nullptr);
  m.run->nodes->Append(b, 0, nullptr);
  a->type = 2;
  b->type = 3;
  // The end type sits above the low eight bits: 2 + 256 * 3 = 770. Two different types are used so
  // that swapping the ends would show.
  EXPECT_EQ(m.AddMember(a, b)->GetSupportCode(), 2 + 256 * 3);
}

// ---- section placement

struct PlacementCase {
  float length;
  float spacing;
  int count;
};

class SectionPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SectionPlacement, GivesAnOddCountAtEqualSpacing) {
  const PlacementCase& c = GetParam();
  EmptyModel m;
  CStavTvxElem* member = m.AddMember(m.AddNode(0), m.AddNode(c.length));
  member->PlaceSections(c.spacing);
  std::vector<float> expected;
  // Position i is L * i / (count - 1), which puts the first section at 0 and the last at L. For
  // 5000 and 7 sections the step is 833.33, a little closer than the 1000 asked for.
  for (int i = 0; i < c.count; ++i)
    expected.push_back(c.length * static_cast<float>(i) / static_cast<float>(c.count - 1));
  ExpectPositions(member, expected);
  for (CTvxRecord* record : member->GetSections()->GetRecords()) {
    EXPECT_EQ(record->GetInt(CTvxTverrElem::colShown), 1);
    // Each section must point back to the member it was placed on.
    EXPECT_EQ(static_cast<CTvxTverrElem*>(record)->GetMember(), member);
  }
}

// n = L / s + 1 truncated, clamped to 3..21; an even n keeps n intervals,
// an odd one n - 1; no spacing gives 21 sections.
INSTANTIATE_TEST_SUITE_P(Cases, SectionPlacement,
                         ::testing::Values(PlacementCase{5000, 1000, 7},    // n = 6: 6 intervals
                                           PlacementCase{4000, 1000, 5},    // n = 5: 4 intervals
                                           PlacementCase{5000, 0, 21},      // no spacing: L / 20
                                           PlacementCase{1000, 2000, 3},    // n = 1 clamped to 3
                                           PlacementCase{50000, 1000, 21},  // n = 51 clamped to 21
                                           PlacementCase{3500, 1000, 5}));  // n = 4.5 -> 4: 4 intervals

TEST(SectionPlacementEdges, AMemberOfLengthZeroGetsNoSections) {
  EmptyModel m;
  CKnuteOpplElem* a = m.AddNode(0);
  // Both nodes lie at x = 0, so there is no length to divide and the section list stays empty.
  CStavTvxElem* member = m.AddMember(a, m.AddNode(0));
  member->PlaceSections(1000);
  EXPECT_EQ(member->GetSections()->GetCount(), 0);
}

TEST(SectionPlacementEdges, NoSpacingTakesSevenTenthsOfTheDepthAtTheStart) {
  EmptyModel m;
  // The hook has to be in place before the Append below, which passes no record and so has the run
  // make one.
  m.run->makeRecord = [](int id) -> CTvxRecord* { return id == TEK_LIST_GEOMETRIES ? new DeepGeometry : nullptr; };
  auto* deep = static_cast<CTGeomTvxRec*>(CTvxRecordList::GetAt(m.run->geometries->Append(nullptr, 0, nullptr)));
  CStavTvxElem* member = m.AddMember(m.AddNode(0), m.AddNode(2800));
  // The geometry must be set before placing, since the spacing is taken from the depth at the
  // member's start.
  member->SetPrismaticSection(deep, 0);
  member->PlaceSections(0);
  // s = 700: n = 2800 / 700 + 1 = 5, four intervals of 700.
  ExpectPositions(member, {0, 700, 1400, 2100, 2800});
  for (CTvxRecord* record : member->GetSections()->GetRecords())
    EXPECT_EQ(static_cast<CTvxTverrElem*>(record)->GetGeometry(), deep);
}

TEST(SectionPlacementEdges, PlacingAgainReplacesTheSections) {
  TwoMemberModel m;
  m.member[1]->PlaceSections(1000);
  // The first call leaves five sections. If the second only added its three, the list would hold
  // eight.
  m.member[1]->PlaceSections(2000);
  // n = 3: two intervals.
  ExpectPositions(m.member[1], {0, 2000, 4000});
}

TEST(SectionInsertion, KeepsTheSectionsOrderedByPosition) {
  TwoMemberModel m;
  CStavTvxElem* member = m.member[1];
  member->PlaceSections(1000);
  CTvxTverrElem* inserted = member->InsertSection(2500, nullptr);
  ASSERT_NE(inserted, nullptr);
  // Neither a position outside the member nor one already taken is refused: -10 goes in front of
  // the start section, and 4000 then occurs twice.
  member->InsertSection(-10, nullptr);
  member->InsertSection(4000, nullptr);
  ExpectPositions(member, {-10, 0, 1000, 2000, 2500, 3000, 4000, 4000});
  // Without a geometry the section takes that of the segment at x.
  EXPECT_EQ(inserted->GetGeometry(), m.geometry);
}

// ---- refinement at a point load (member 1: 4000 mm, sections every 1000)

struct RefineCase {
  const char* name;
  float x;
  std::vector<float> positions;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const RefineCase& c, std::ostream* os) { *os << c.name; }

class SectionRefinement : public ::testing::TestWithParam<RefineCase> {};

TEST_P(SectionRefinement, BracketsThePointWithin0Point3) {
  const RefineCase& c = GetParam();
  TwoMemberModel m;
  CStavTvxElem* member = m.member[1];
  member->PlaceSections(1000);
  // The tolerance the placement uses: spacing / 7.
  member->AddSectionsAtPoint(c.x, 1000.0f * CStavTvxElem::kRefineTolerance, nullptr);
  ExpectPositions(member, c.positions);
}

// Each case starts from 0, 1000, 2000, 3000, 4000. For x = 1950 the next section, 2000, is only 50
// away and moves to 1950.3, while the previous one, 1000, is 950 away, so a new section comes at
// 1949.7. Moving a neighbour rather than adding beside it avoids two sections almost on top of
// each other.
INSTANTIATE_TEST_SUITE_P(Cases, SectionRefinement,
                         ::testing::Values(
                             // Both neighbours farther than 142.86: two new sections.
                             RefineCase{"between", 1500, {0, 1000, 1499.7f, 1500.3f, 2000, 3000, 4000}},
                             // On a section: it moves to x - 0.3 and a new one comes at x + 0.3.
                             RefineCase{"on a section", 2000, {0, 1000, 1999.7f, 2000.3f, 3000, 4000}},
                             // The next section lies within the tolerance: it moves to x + 0.3.
                             RefineCase{"next close", 1950, {0, 1000, 1949.7f, 1950.3f, 3000, 4000}},
                             // The previous section lies within the tolerance: it moves to x - 0.3.
                             RefineCase{"previous close", 1050, {0, 1049.7f, 1050.3f, 2000, 3000, 4000}},
                             // The end sections keep their places: new sections go beside them.
                             RefineCase{"near the start", 50, {0, 49.7f, 50.3f, 1000, 2000, 3000, 4000}},
                             RefineCase{"at the start", 0, {0, 0.3f, 1000, 2000, 3000, 4000}},
                             RefineCase{"near the end", 3950, {0, 1000, 2000, 3000, 3949.7f, 3950.3f, 4000}},
                             // Within 0.4 of the last section, which also counts as the next one.
                             RefineCase{"at the end", 4000.1f, {0, 1000, 2000, 3000, 4000}}));

TEST(SectionRefinementEdges, APointAlreadyBracketedChangesNothing) {
  TwoMemberModel m;
  CStavTvxElem* member = m.member[1];
  member->PlaceSections(1000);
  member->AddSectionsAtPoint(1500, 142.85715f, nullptr);
  // After the first call the neighbours lie 0.3 from the point on either side, so the second call
  // has nothing to move or add. Two loads at the same place therefore do not pile up sections.
  member->AddSectionsAtPoint(1500, 142.85715f, nullptr);
  ExpectPositions(member, {0, 1000, 1499.7f, 1500.3f, 2000, 3000, 4000});
}

// ---- result records of load cases and combinations

TEST(LoadCaseRegistration, EveryElementGetsOneRecordPointingAtTheCase) {
  TwoMemberModel m;
  // The sections are placed before any load case exists, so the cases have to reach sections that
  // are already there.
  m.member[0]->PlaceSections(1000);  // 7 sections
  m.member[1]->PlaceSections(1000);  // 5 sections
  CLastTvxRec* g = m.AddLoadCase("G");
  CLastTvxRec* q = m.AddLoadCase("Q");
  for (CStavTvxElem* member : m.member) {
    // The count is asserted before indexing. The records stand in the order in which the cases
    // were added.
    ASSERT_EQ(CountOf(member, TEK_LIST_END_FORCES), 2);
    EXPECT_EQ(OwnerAt(member, TEK_LIST_END_FORCES, 0), g);
    EXPECT_EQ(OwnerAt(member, TEK_LIST_END_FORCES, 1), q);
    for (CTvxRecord* section : member->GetSections()->GetRecords()) {
      ASSERT_EQ(CountOf(section, TEK_LIST_CASE_SECTION_FORCES), 2);
      EXPECT_EQ(OwnerAt(section, TEK_LIST_CASE_SECTION_FORCES, 0), g);
      EXPECT_EQ(OwnerAt(section, TEK_LIST_CASE_SECTION_FORCES, 1), q);
    }
  }
  for (CKnuteOpplElem* node : m.node) {
    EXPECT_EQ(CountOf(node, TEK_LIST_CASE_NODE_RESULTS), 2);
    ASSERT_EQ(CountOf(node, TEK_LIST_CASE_REACTIONS), 2);
    // The lookup goes by owner, and pointer column 0 of the found record holds that owner, the
    // load case.
    EXPECT_EQ(node->FindReactionRecord(q)->GetPtr(0), q);
  }
}

TEST(LoadCaseRegistration, LeavingRemovesTheRecordsOfThatCaseOnly) {
  TwoMemberModel m;
  m.member[0]->PlaceSections(1000);
  CLastTvxRec* g = m.AddLoadCase("G");
  m.AddLoadCase("Q");
  // Index 1 is Q, so the records that remain must all belong to G and move up to position 0.
  m.run->loadCases->RemoveIndex(1, 0, nullptr);
  EXPECT_EQ(CountOf(m.member[0], TEK_LIST_END_FORCES), 1);
  EXPECT_EQ(OwnerAt(m.member[0], TEK_LIST_END_FORCES, 0), g);
  for (CTvxRecord* section : m.member[0]->GetSections()->GetRecords()) {
    ASSERT_EQ(CountOf(section, TEK_LIST_CASE_SECTION_FORCES), 1);
    EXPECT_EQ(OwnerAt(section, TEK_LIST_CASE_SECTION_FORCES, 0), g);
  }
  for (CKnuteOpplElem* node : m.node) {
    EXPECT_EQ(CountOf(node, TEK_LIST_CASE_NODE_RESULTS), 1);
    EXPECT_EQ(CountOf(node, TEK_LIST_CASE_REACTIONS), 1);
  }
  // With the last case gone the lists are empty, but they still exist and can be counted.
  m.run->loadCases->RemoveIndex(0, 0, nullptr);
  EXPECT_EQ(CountOf(m.member[1], TEK_LIST_END_FORCES), 0);
  EXPECT_EQ(CountOf(m.node[2], TEK_LIST_CASE_REACTIONS), 0);
}

TEST(LoadCaseRegistration, ElementsAddedLaterJoinTheExistingCases) {
  TwoMemberModel m;
  CLastTvxRec* g = m.AddLoadCase("G");
  // The case comes first here and the elements later, the reverse of the usual order. A node, a
  // member and then its sections must each pick up G on joining the model.
  CKnuteOpplElem* extra = m.AddNode(12000);
  CStavTvxElem* member = m.AddMember(m.node[2], extra);
  EXPECT_EQ(CountOf(member, TEK_LIST_END_FORCES), 1);
  EXPECT_EQ(OwnerAt(extra, TEK_LIST_CASE_NODE_RESULTS, 0), g);
  member->PlaceSections(1000);
  for (CTvxRecord* section : member->GetSections()->GetRecords())
    EXPECT_EQ(OwnerAt(section, TEK_LIST_CASE_SECTION_FORCES, 0), g);
}

TEST(NewElements, StartWithTheirOwnResultRecords) {
  TwoMemberModel m;
  m.AddLoadCase("G");
  CStavTvxElem* member = m.member[0];
  EXPECT_EQ(CountOf(member, TEK_LIST_STIFFNESS), 1);
  // These two span records are the extremes. They exist whether or not there are combinations,
  // whose own records follow them.
  EXPECT_EQ(CountOf(member, TEK_LIST_SPAN_FORCES), 2);
  EXPECT_EQ(CountOf(member, TEK_LIST_SPAN_DEFLECTIONS), 1);
  member->PlaceSections(1000);
  // The 5000 mm member gets seven sections at this spacing, so index 3 is the one in the middle.
  auto* section = static_cast<CTvxTverrElem*>(member->GetSections()->GetRecord(3));
  EXPECT_EQ(CountOf(section, TEK_LIST_SECTION_EXTREMES), 2);
  EXPECT_EQ(CountOf(section, TEK_LIST_SECTION_DISPLACEMENT), 1);
  for (CKnuteOpplElem* node : m.node) {
    EXPECT_EQ(CountOf(node, TEK_LIST_NODE_EXTREMES), 2);
    // A node attached in a model with load cases: two extreme reactions.
    EXPECT_EQ(CountOf(node, TEK_LIST_REACTION_EXTREMES), 2);
  }
}

TEST(CombinationRegistration, ServiceabilityCombinationsAlsoGetDisplacementRecords) {
  TwoMemberModel m;
  m.member[1]->PlaceSections(1000);
  CKombTvxRec* uls = m.AddCombination("ULS");
  CKombTvxRec* sls = m.AddCombination("SLS");
  // StoreInt writes the column without passing the change on, so the sections still hold records
  // for the type the combination was attached with until it is registered again.
  sls->StoreInt(2, CKombTvxRec::colType);
  // The type as stored before attaching counts: re-register the second.
  m.run->RemoveCombination(sls, -1);
  m.run->AddCombination(sls, -1);
  for (CTvxRecord* section : m.member[1]->GetSections()->GetRecords()) {
    ASSERT_EQ(CountOf(section, TEK_LIST_COMBINATION_SECTION_FORCES), 2);
    EXPECT_EQ(OwnerAt(section, TEK_LIST_COMBINATION_SECTION_FORCES, 0), uls);
    ASSERT_EQ(CountOf(section, TEK_LIST_SLS_DISPLACEMENTS), 1);
    EXPECT_EQ(OwnerAt(section, TEK_LIST_SLS_DISPLACEMENTS, 0), sls);
  }
  // Span forces: the two extremes, then one per combination.
  ASSERT_EQ(CountOf(m.member[1], TEK_LIST_SPAN_FORCES), 4);
  // The extremes belong to no combination, so their owner is null; the combinations' records start
  // at index 2.
  EXPECT_EQ(OwnerAt(m.member[1], TEK_LIST_SPAN_FORCES, 0), nullptr);
  EXPECT_EQ(OwnerAt(m.member[1], TEK_LIST_SPAN_FORCES, 2), uls);
  EXPECT_EQ(OwnerAt(m.member[1], TEK_LIST_SPAN_FORCES, 3), sls);
  EXPECT_EQ(CountOf(m.node[0], TEK_LIST_COMBINATION_NODE_RESULTS), 2);
  EXPECT_EQ(CountOf(m.node[0], TEK_LIST_COMBINATION_REACTIONS), 2);

  // Removing the serviceability combination must take its displacement records along with its
  // forces. Span forces go from four to three: two extremes and the ULS record.
  m.run->combinations->RemoveIndex(1, 0, nullptr);
  for (CTvxRecord* section : m.member[1]->GetSections()->GetRecords()) {
    EXPECT_EQ(CountOf(section, TEK_LIST_COMBINATION_SECTION_FORCES), 1);
    EXPECT_EQ(CountOf(section, TEK_LIST_SLS_DISPLACEMENTS), 0);
  }
  EXPECT_EQ(CountOf(m.member[1], TEK_LIST_SPAN_FORCES), 3);
  EXPECT_EQ(CountOf(m.node[0], TEK_LIST_COMBINATION_REACTIONS), 1);
}

TEST(CombinationRegistration, AnUncalculatedCombinationGetsNoSectionRecordsUntilTyped) {
  TwoMemberModel m;
  m.member[0]->PlaceSections(1000);
  // The hook must be set before AddCombination, so that the record already has the uncalculated
  // type when the elements register it.
  m.run->makeRecord = [](int id) -> CTvxRecord* {
    return id == TEK_LIST_COMBINATIONS ? new UncalculatedCombination : nullptr;
  };
  CKombTvxRec* combination = m.AddCombination("scratch");
  ASSERT_EQ(combination->GetType(), TEK_COMB_NOT_CALCULATED);
  auto* section = m.member[0]->GetSections()->GetRecord(2);
  EXPECT_EQ(CountOf(section, TEK_LIST_COMBINATION_SECTION_FORCES), 0);
  EXPECT_EQ(CountOf(section, TEK_LIST_SLS_DISPLACEMENTS), 0);
  // Only the section records depend on the type. The member still gets a span record for the
  // uncalculated combination: two extremes plus one.
  EXPECT_EQ(CountOf(m.member[0], TEK_LIST_SPAN_FORCES), 3);

  // Typed to frequent: a displacement record only.
  ASSERT_TRUE(combination->SetInt(TEK_COMB_FREQUENT, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr,
                                  CKombTvxRec::colType));
  // The passed type is the last one handed on to the elements.
  EXPECT_EQ(combination->GetPassedType(), TEK_COMB_FREQUENT);
  // A type change adds the displacement record but no force record. Registering a combination that
  // is already frequent gives both, as the test before this one shows.
  EXPECT_EQ(CountOf(section, TEK_LIST_COMBINATION_SECTION_FORCES), 0);
  ASSERT_EQ(CountOf(section, TEK_LIST_SLS_DISPLACEMENTS), 1);
  // Another serviceability type keeps the one record; ULS drops it.
  combination->SetInt(TEK_COMB_CHARACTERISTIC, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr,
                      CKombTvxRec::colType);
  EXPECT_EQ(CountOf(section, TEK_LIST_SLS_DISPLACEMENTS), 1);
  combination->SetInt(TEK_COMB_ULS, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CKombTvxRec::colType);
  EXPECT_EQ(CountOf(section, TEK_LIST_SLS_DISPLACEMENTS), 0);
}

TEST(CombinationRegistration, ATypeSetByTheProgramIsNotPassedOn) {
  TwoMemberModel m;
  m.member[0]->PlaceSections(1000);
  CKombTvxRec* combination = m.AddCombination("K");
  // TVX_SET_FROM_CONTROL is left out, so the column changes but the elements are not told. The
  // passed type keeps its initial -1.
  combination->SetInt(TEK_COMB_FREQUENT, TVX_SET_VALIDATE_AFTER, nullptr, CKombTvxRec::colType);
  EXPECT_EQ(combination->GetPassedType(), -1);
  EXPECT_EQ(CountOf(m.member[0]->GetSections()->GetRecord(0), TEK_LIST_SLS_DISPLACEMENTS), 0);
}

TEST(ElementLists, EachElementAnswersOnlyItsOwnListIds) {
  TwoMemberModel m;
  m.member[0]->PlaceSections(1000);
  CTvxRecord* section = m.member[0]->GetSections()->GetRecord(0);
  EXPECT_NE(*m.member[0]->GetListSlot(TEK_LIST_SECTIONS), nullptr);
  // An id that the element does not own still gives a slot that can be dereferenced; the slot just
  // holds nullptr.
  EXPECT_EQ(*m.member[0]->GetListSlot(TEK_LIST_CASE_SECTION_FORCES), nullptr);
  EXPECT_NE(*section->GetListSlot(TEK_LIST_CRACK), nullptr);
  EXPECT_EQ(*section->GetListSlot(TEK_LIST_SECTIONS), nullptr);
  CTvxRecordList* crack = *section->GetListSlot(TEK_LIST_CRACK);
  // This is the reverse lookup, from a list back to its id.
  EXPECT_EQ(section->GetListId(crack), TEK_LIST_CRACK);
  // The concrete programs' row bases come from the section's own factory.
  crack->Append(nullptr, 0, nullptr);
  EXPECT_NE(DynamicDowncast<CTRisSnittRec>(crack->GetRecord(0)), nullptr);
  // A row appended by hand belongs to no load case or combination, so its owner column is null.
  EXPECT_EQ(crack->GetRecord(0)->GetPtr(0), nullptr);
  CTvxRecordList* capacity = *section->GetListSlot(TEK_LIST_CAPACITY);
  capacity->Append(nullptr, 0, nullptr);
  EXPECT_NE(DynamicDowncast<CTKapSnittRec>(capacity->GetRecord(0)), nullptr);
}

TEST(PrismaticSection, KeepsExactlyOneSegment) {
  TwoMemberModel m;
  CStavTvxElem* member = m.member[0];
  CTvxRecordList* segments = *member->GetListSlot(TEK_LIST_SEGMENTS);
  // A second segment is added on purpose, so that setting a prismatic section has one to remove.
  segments->Append(nullptr, 0, nullptr);
  ASSERT_EQ(segments->GetCount(), 2);
  auto* other = static_cast<CTGeomTvxRec*>(CTvxRecordList::GetAt(m.run->geometries->Append(nullptr, 0, nullptr)));
  member->SetPrismaticSection(other, 0);
  ASSERT_EQ(segments->GetCount(), 1);
  // The geometry must be found at both ends, which shows that the one remaining segment covers the
  // whole length.
  EXPECT_EQ(member->FindSegmentAt(0, false), other);
  EXPECT_EQ(member->FindSegmentAt(5000, true), other);
}

TEST(LoadCaseRegistration, UndoOfARemovalBringsTheResultRecordsBack) {
  TwoMemberModel m;
  m.member[1]->PlaceSections(1000);
  m.AddLoadCase("G");
  CLastTvxRec* q = m.AddLoadCase("Q");
  CTvxUndoList* undo = m.doc.GetUndoList();
  undo->BeginAction(27441);
  m.run->loadCases->RemoveIndex(1, 0, nullptr);
  undo->EndAction();
  // This makes sure the removal really took the records away; otherwise the checks after the undo
  // would prove nothing.
  ASSERT_EQ(CountOf(m.member[1], TEK_LIST_END_FORCES), 1);
  undo->Undo();
  ASSERT_EQ(m.run->loadCases->GetCount(), 2);
  // The very same record returns at its old index, so pointers to the load case, such as q and the
  // owner columns, stay valid.
  EXPECT_EQ(m.run->loadCases->GetRecord(1), q);
  ASSERT_EQ(CountOf(m.member[1], TEK_LIST_END_FORCES), 2);
  // The restored record also has to regain its place after G, since the records follow the order
  // of the cases.
  EXPECT_EQ(OwnerAt(m.member[1], TEK_LIST_END_FORCES, 1), q);
  for (CTvxRecord* section : m.member[1]->GetSections()->GetRecords()) {
    ASSERT_EQ(CountOf(section, TEK_LIST_CASE_SECTION_FORCES), 2);
    EXPECT_EQ(OwnerAt(section, TEK_LIST_CASE_SECTION_FORCES, 1), q);
  }
  EXPECT_EQ(CountOf(m.node[1], TEK_LIST_CASE_REACTIONS), 2);
}

TEST(MemberReplacement, ANewKindTakesOverTheColumnsAndResultListsButNotTheSections) {
  TwoMemberModel m;
  // This hook is asked with the kind as key, so changing a member's kind can choose another class
  // for it.
  m.run->makeTypedRecord = [](int id, int key) -> CTvxRecord* {
    return id == TEK_LIST_MEMBERS && key == 1 ? new KindOneMember : nullptr;
  };
  m.member[0]->PlaceSections(1000);
  CLastTvxRec* g = m.AddLoadCase("G");
  // The list's address is kept in order to show later that the list itself moves to the new member
  // and is not copied.
  CTvxRecordList* endForces = *m.member[0]->GetListSlot(TEK_LIST_END_FORCES);
  // Setting the kind as a user change puts a new record in the member's place in the list. From
  // here on the test reads index 0 again and no longer uses m.member[0].
  ASSERT_TRUE(m.member[0]->SetInt(1, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CStavTvxElem::colKind));
  auto* replaced = DynamicDowncast<KindOneMember>(m.run->members->GetRecord(0));
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->m_kind, 1);
  EXPECT_FLOAT_EQ(replaced->GetLength(), 5000.0f);
  EXPECT_EQ(replaced->GetStartNode(), m.node[0]);
  EXPECT_EQ(replaced->GetEndNode(), m.node[1]);
  // The result lists moved over with their records.
  EXPECT_EQ(*replaced->GetListSlot(TEK_LIST_END_FORCES), endForces);
  EXPECT_EQ(OwnerAt(replaced, TEK_LIST_END_FORCES, 0), g);
  EXPECT_EQ(CountOf(replaced, TEK_LIST_SPAN_FORCES), 2);
  EXPECT_EQ(CountOf(replaced, TEK_LIST_STIFFNESS), 1);
  // The seven sections placed above are not carried over, so a caller that needs them must place
  // sections again on the new member.
  EXPECT_EQ(CountOf(replaced, TEK_LIST_SECTIONS), 0);
  // The moved list must name the new member as its owner, or it would still refer to the replaced
  // record.
  EXPECT_EQ(endForces->GetOwnerRecord(), replaced);
}

TEST(LoadCaseRegistration, AnotherUpdateOfTheTreeRegistersNothingTwice) {
  TwoMemberModel m;
  // On 5000 mm this gives n = 3, with sections at 0, 2500 and 5000; index 1 below is the middle
  // one.
  m.member[0]->PlaceSections(2500);
  m.AddLoadCase("G");
  m.AddCombination("K");
  // The update visits elements that already have their records. Registration has to find the
  // existing ones, or each count below would grow with every update.
  m.run->OnUpdateTree();
  EXPECT_EQ(CountOf(m.member[0], TEK_LIST_END_FORCES), 1);
  EXPECT_EQ(CountOf(m.member[0], TEK_LIST_SPAN_FORCES), 3);
  CTvxRecord* section = m.member[0]->GetSections()->GetRecord(1);
  EXPECT_EQ(CountOf(section, TEK_LIST_CASE_SECTION_FORCES), 1);
  EXPECT_EQ(CountOf(section, TEK_LIST_COMBINATION_SECTION_FORCES), 1);
  EXPECT_EQ(CountOf(section, TEK_LIST_SECTION_EXTREMES), 2);
  EXPECT_EQ(CountOf(m.node[0], TEK_LIST_CASE_REACTIONS), 1);
  EXPECT_EQ(CountOf(m.node[0], TEK_LIST_COMBINATION_NODE_RESULTS), 1);
  EXPECT_EQ(CountOf(m.node[0], TEK_LIST_REACTION_EXTREMES), 2);
}

TEST(Administrators, MakeTheListsAndHaveTheirSayInTheVersionRules) {
  ProbeAdministrator::alive = 0;
  ProbeAdministrator::refuse = false;
  {
    // Passing false puts off building the model until Build(), so the administrator hook is in
    // place before the members are made.
    TwoMemberModel m(false);
    m.run->makeAdministrator = [](int id) -> CAppAdministrator* {
      return id == TEK_LIST_MEMBERS ? new ProbeAdministrator : nullptr;
    };
    m.Build();
    // The model has two members, and each gets an administrator of its own.
    EXPECT_EQ(ProbeAdministrator::alive, 2);
    CStavTvxElem* member = m.member[0];
    ASSERT_NE(member->GetAdministrator(), nullptr);
    EXPECT_EQ(member->GetAdministrator()->GetRecord(), member);
    // Only the lists the administrator makes exist.
    EXPECT_NE(*member->GetListSlot(TEK_LIST_SECTIONS), nullptr);
    EXPECT_EQ(*member->GetListSlot(TEK_LIST_SPAN_FORCES), nullptr);
    EXPECT_EQ(*member->GetListSlot(TEK_LIST_SEGMENTS), nullptr);
    // The administrator's answer reaches the caller through the member, and it concerns factor 3
    // alone; factor 2 is still stored.
    EXPECT_FALSE(member->IsColumnStored(CStavTvxElem::colFactor3));
    EXPECT_TRUE(member->IsColumnStored(CStavTvxElem::colFactor2));
    DWORD flags = 0;
    EXPECT_TRUE(member->IsLoadableVersion(flags));
    // The bit set by the administrator must survive in the flags that the member hands back.
    EXPECT_NE(flags & 0x40, 0u);
    ProbeAdministrator::refuse = true;
    EXPECT_FALSE(member->IsLoadableVersion(flags));
    ProbeAdministrator::refuse = false;
    // A load case still reaches the member through the lists it has.
    m.AddLoadCase("G");
    // The lists the administrator did not make are skipped, while the end forces still get their
    // record.
    EXPECT_EQ(CountOf(member, TEK_LIST_END_FORCES), 1);
    m.run->members->RemoveIndex(0, 0, nullptr);
    // Removing a member also destroys its administrator, which leaves the one of the other member.
    EXPECT_EQ(ProbeAdministrator::alive, 1);
  }
  // The inner block has ended and the model is gone, so the last administrator must have been
  // destroyed with it. Checked inside the block, the count would still be 1.
  EXPECT_EQ(ProbeAdministrator::alive, 0);
}
