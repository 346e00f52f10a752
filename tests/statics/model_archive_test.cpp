// The structural model read back from its stored form: the elements find
// their lists again, result records keep their load case or combination and
// nothing registers twice.
#include <gtest/gtest.h>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "tests/support/record_archive_util.h"
#include "tests/statics/statics_fixture.h"

using namespace staticsfix;

namespace {

using VersionScope = tvxtest::DataVersionScope;
using tvxtest::StoreRecordTree;

}  // namespace

// Builds a model, stores it, reads it into a second tree and checks that tree's links. Pointers
// are compared with entries of the new tree's own lists, so a link to an equal but separate record
// would fail.
TEST(ModelArchive, TheTwoMemberModelComesBackWhole) {
  // Stays alive until the test ends, so storing and reloading both happen within it; the document
  // is given the same number.
  VersionScope version(611);
  TwoMemberModel m;
  m.doc.SetFileVersion(611);
  m.member[0]->PlaceSections(2500);
  m.member[1]->PlaceSections(1000);
  m.AddLoadCase("G");
  m.AddLoadCase("Q");
  CKombTvxRec* k = m.AddCombination("K");
  m.AddRow(k, static_cast<CLastTvxRec*>(m.run->loadCases->GetRecord(1)),
           {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 0.7f, .kind = CEnkKombTvxRec::kindVariable});
  const std::vector<BYTE> bytes = StoreRecordTree(*m.run, m.doc);

  auto* fresh = tvxtest::ReloadRecordTree<FixtureRunRecord>(m.doc, bytes);
  // The helpers of m work on the reloaded tree from here on. The pointer k was taken from the
  // first tree, so the records below are fetched anew from fresh.
  m.run = fresh;

  ASSERT_EQ(fresh->members->GetCount(), 2);
  ASSERT_EQ(fresh->nodes->GetCount(), 3);
  ASSERT_EQ(fresh->loadCases->GetCount(), 2);
  auto* member = static_cast<CStavTvxElem*>(fresh->members->GetRecord(1));
  EXPECT_FLOAT_EQ(member->GetLength(), 4000.0f);
  EXPECT_EQ(member->GetStartNode(), fresh->nodes->GetRecord(1));
  EXPECT_EQ(member->GetEndNode(), fresh->nodes->GetRecord(2));
  EXPECT_EQ(member->FindSegmentAt(0, false), fresh->geometries->GetRecord(0));
  // Sections every 1000 along 4000 give five, at 0 to 4000; index 3 is therefore the one at 3000.
  ASSERT_EQ(member->GetSections()->GetCount(), 5);
  CLastTvxRec* q = static_cast<CLastTvxRec*>(fresh->loadCases->GetRecord(1));
  EXPECT_EQ(CountOf(member, TEK_LIST_END_FORCES), 2);
  EXPECT_EQ(OwnerAt(member, TEK_LIST_END_FORCES, 1), q);
  EXPECT_EQ(CountOf(member, TEK_LIST_SPAN_FORCES), 3);
  auto* section = static_cast<CTvxTverrElem*>(member->GetSections()->GetRecord(3));
  EXPECT_FLOAT_EQ(section->GetX(), 3000.0f);
  EXPECT_EQ(section->GetMember(), member);
  EXPECT_EQ(CountOf(section, TEK_LIST_CASE_SECTION_FORCES), 2);
  EXPECT_EQ(section->FindLoadCaseRecord(q)->GetPtr(0), q);
  EXPECT_EQ(CountOf(section, TEK_LIST_SECTION_EXTREMES), 2);
  auto* node = static_cast<CKnuteOpplElem*>(fresh->nodes->GetRecord(0));
  EXPECT_EQ(node->FindReactionRecord(q)->GetPtr(0), q);
  EXPECT_EQ(CountOf(node, TEK_LIST_REACTION_EXTREMES), 2);
  auto* combination = static_cast<CKombTvxRec*>(fresh->combinations->GetRecord(0));
  ASSERT_EQ(combination->GetRows()->GetCount(), 1);
  auto* row = static_cast<CEnkKombTvxRec*>(combination->GetRows()->GetRecord(0));
  EXPECT_EQ(row->GetPtr(CEnkKombTvxRec::colLoadCase), q);
  // Exact comparison is right here, as the value is only stored and read back, not calculated.
  EXPECT_EQ(row->m_psi, 0.7f);

  // The read model works like a built one.
  CLastTvxRec* w = m.AddLoadCase("W");
  // The new load case must reach the lists of elements that were read, not built: a third entry
  // appears, at index 2 after the two stored ones.
  EXPECT_EQ(CountOf(member, TEK_LIST_END_FORCES), 3);
  EXPECT_EQ(OwnerAt(section, TEK_LIST_CASE_SECTION_FORCES, 2), w);
}
