// Load cases and combinations: superposition by rows and scaled through the
// run record to every section, the load loops over members and sections,
// the row rules and checks, and the version rules of stored columns.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/statics/matrix.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "tests/statics/statics_fixture.h"

using namespace staticsfix;

namespace loadtest {

// Section forces of a load case: one value.
class ValueCaseForces : public CTLastSnittRec {
  TVX_DECLARE_SERIAL(ValueCaseForces)
 public:
  // The base class describes its columns first, so the inherited ones are in place before value is
  // added under number 1.
  void DescribeColumns(CTvxDataExchange& dx) override {
    CTLastSnittRec::DescribeColumns(dx);
    AddFloatCol(dx, &value, 1, 0, 0, nullptr, 0, 0, 0, 0, 0);
  }
  // Clears the one field this class adds. SuperpositionModel writes the values after the load
  // cases exist, and the superposition only reads them.
  void Reset() override { value = 0; }
  float value = 0;
};
TVX_IMPLEMENT_SERIAL(ValueCaseForces, CTLastSnittRec, VERSIONABLE_SCHEMA | 510)

// Section forces of a combination: the sum with unfavourable factors
// (gamma max x psi) and the one with favourable factors (gamma min x psi).
class SumCombinationForces : public CTKombSnittRec {
  TVX_DECLARE_SERIAL(SumCombinationForces)
 public:
  // The two sums take numbers 2 and 3 after the base's columns. Two columns bound to one number
  // could not be told apart, so a new field needs a number of its own.
  void DescribeColumns(CTvxDataExchange& dx) override {
    CTKombSnittRec::DescribeColumns(dx);
    AddFloatCol(dx, &unfavourable, 2, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddFloatCol(dx, &favourable, 3, 0, 0, nullptr, 0, 0, 0, 0, 0);
  }
  void Reset() override { unfavourable = favourable = 0; }
  // Adds to what the record already holds, so the sums must be reset before a new run. psi scales
  // both sums and only the gamma differs. At x = 2000 with G = 3 and Q = 7, the rows 1.35/1.0/1.0
  // and 1.5/0.0/0.7 give 4.05 + 7.35 = 11.4 unfavourable and 3 favourable.
  int AddLoadCaseByRow(CTLastSnittRec* source, CEnkKombTvxRec* row) override {
    const float v = static_cast<ValueCaseForces*>(source)->value;
    unfavourable += row->m_gammaMax * row->m_psi * v;
    favourable += row->m_gammaMin * row->m_psi * v;
    return 1;
  }
  // The row is left unnamed because its factors are not applied: the other combination's sums are
  // taken over as they stand. Multiplying here would apply factors to sums that are already
  // combined.
  int AddCombinationByRow(CTKombSnittRec* other, CEnkKombTvxRec*) override {
    auto* from = static_cast<SumCombinationForces*>(other);
    unfavourable += from->unfavourable;
    favourable += from->favourable;
    return 1;
  }
  // Mode 0 puts the scaled value into both sums and mode 1 into the unfavourable one alone. Any
  // other mode answers 0 before either sum is touched, so a refused call leaves the record as it
  // was.
  int AddLoadCaseScaled(CTLastSnittRec* source, int mode, float factor) override {
    const float v = static_cast<ValueCaseForces*>(source)->value;
    if (mode != 0 && mode != 1) return 0;
    unfavourable += factor * v;
    if (mode == 0) favourable += factor * v;
    return 1;
  }
  // One factor scales both sums, and each stays in its own group: unfavourable never mixes with
  // favourable.
  int AddCombinationScaled(CTKombSnittRec* other, float factor) override {
    auto* from = static_cast<SumCombinationForces*>(other);
    unfavourable += factor * from->unfavourable;
    favourable += factor * from->favourable;
    return 1;
  }
  // Both sums start at zero, so a new record can be added to without a Reset first.
  float unfavourable = 0;
  float favourable = 0;
};
TVX_IMPLEMENT_SERIAL(SumCombinationForces, CTKombSnittRec, VERSIONABLE_SCHEMA | 510)

// A section extreme that keeps the greatest unfavourable sum.
class MaxExtreme : public CTExtrBDSnittRec {
  TVX_DECLARE_SERIAL(MaxExtreme)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    CTExtrBDSnittRec::DescribeColumns(dx);
    AddFloatCol(dx, &greatest, 2, 0, 0, nullptr, 0, 0, 0, 0, 0);
  }
  // Starts far below the sums used here, so the first Fold replaces it. Starting from zero would
  // hide the result when every combination folded in has a negative sum.
  void Reset() override { greatest = -1e20f; }
  // Compares the unfavourable sum only. The cast is unchecked and relies on SectionAdministrator
  // having made the combination records as SumCombinationForces.
  int Fold(CTKombSnittRec* combination) override {
    greatest = std::max(greatest, static_cast<SumCombinationForces*>(combination)->unfavourable);
    return 1;
  }
  float greatest = 0;
};
TVX_IMPLEMENT_SERIAL(MaxExtreme, CTExtrBDSnittRec, VERSIONABLE_SCHEMA | 510)

// The sections' administrator: plain lists and the value records.
class SectionAdministrator : public CAppAdministrator {
 public:
  // Every list id gets the same plain list; what tells the lists apart is the record CreateRecord
  // puts in them.
  CTvxRecordList* CreateList(CTvxRecord*, int) override { return new CTvxRecordList; }
  // The owning record names the list by its id, and the id decides the class. The static casts in
  // the value records and in SuperpositionModel depend on this mapping, so a changed class here
  // must be changed there too. Lists with other ids get no record from here.
  CTvxRecord* CreateRecord(CTvxRecord* record, CTvxRecordList* list, int, int) override {
    switch (record->GetListId(list)) {
      case TEK_LIST_CASE_SECTION_FORCES: return new ValueCaseForces;
      case TEK_LIST_COMBINATION_SECTION_FORCES: return new SumCombinationForces;
      case TEK_LIST_SECTION_EXTREMES: return new MaxExtreme;
      default: return nullptr;
    }
  }
};

// A load that records the fixed-end and section requests and can split
// itself into a piece on each member.
class RecordingLoad : public CEnkLastTvxRec {
  TVX_DECLARE_SERIAL(RecordingLoad)
 public:
  // One request as the load received it. x is -1 for a fixed-end request, which concerns the whole
  // member; section requests carry the section's own position, which starts at 0.
  struct Call {
    CStavTvxElem* member;
    int supportCode;
    float length;
    float x;
  };
  // The member is read from the owner of the end force record and not from the load, so the log
  // shows where the actions would have been written. That is what reveals a piece whose results go
  // to the wrong member.
  int GetFixedEndActions(int supportCode, float length, CTvxEndKreftRec* endForces) override {
    calls().push_back({static_cast<CStavTvxElem*>(endForces->GetOwnerRecord()), supportCode, length, -1});
    return 1;
  }
  // The length argument is ignored and the member's own length is logged. The member is reached
  // through the section's owner, so a section of another member would show up in the log.
  int GetActionsAt(int supportCode, float, float x, CTLastSnittRec* section) override {
    auto* member = static_cast<CTvxTverrElem*>(section->GetOwnerRecord())->GetMember();
    calls().push_back({member, supportCode, member->GetLength(), x});
    return 1;
  }
  // Answers 0 when splitOnto is null, and the load then acts whole. Otherwise it adds two pieces
  // to the load case's piece list, one on its own member and one on splitOnto. The pieces have no
  // splitOnto themselves, so they cannot split again. The load must already belong to a load case,
  // because the list is found through its owner.
  int SplitAtSpanEnd(float, float& firstPiece, int) override {
    if (!splitOnto) return 0;
    auto* loadCase = static_cast<CLastTvxRec*>(GetOwnerRecord());
    for (CStavTvxElem* member : {GetMember(), splitOnto}) {
      auto* piece = new RecordingLoad;
      loadCase->GetPieces()->Append(piece, 0, nullptr);
      piece->StorePtr(member, colMember);
    }
    firstPiece = 0;
    return 1;
  }
  // Answers whatever code the test has stored; 0 stands for no fault.
  int CheckInput() override { return code; }

  // One log shared by all loads of the test program, since pieces are created during the run and a
  // test has no pointer to them. It outlives each test, so clear it just before the run to be
  // measured.
  static std::vector<Call>& calls() {
    static std::vector<Call> all;
    return all;
  }
  CStavTvxElem* splitOnto = nullptr;
  int code = 0;
};
TVX_IMPLEMENT_SERIAL(RecordingLoad, CEnkLastTvxRec, VERSIONABLE_SCHEMA | 510)

class CodedNodeLoad : public CKnutLastTvxRec {
  TVX_DECLARE_SERIAL(CodedNodeLoad)
 public:
  // A fixed code that no other load in these tests uses, so an answer of 77 can only come from the
  // node load.
  int CheckInput() override { return 77; }
};
TVX_IMPLEMENT_SERIAL(CodedNodeLoad, CKnutLastTvxRec, VERSIONABLE_SCHEMA | 510)

class TypedNode : public CKnuteOpplElem {
  TVX_DECLARE_SERIAL(TypedNode)
 public:
  // Gives nodes 0, 1 and 2 the types 1, 2 and 3. Since no two nodes share a type, a support code
  // with its ends swapped or taken from the wrong member gives a different number.
  int GetSupportType() override { return 1 + GetIndex(); }
};
TVX_IMPLEMENT_SERIAL(TypedNode, CKnuteOpplElem, VERSIONABLE_SCHEMA | 510)

// End forces held as a 2 x 3 matrix.
class MatrixEndForces : public CTvxEndKreftRec {
  TVX_DECLARE_SERIAL(MatrixEndForces)
 public:
  // Hands out the address of the record's own matrix, so the pointer is good only as long as the
  // record lives.
  const CTvxMatrise* GetEndForceMatrix() const override { return &ends; }
  // Row 0 belongs to the member's first end and row 1 to its second, with three force components
  // in the columns.
  CTvxMatrise ends{2, 3};
};
TVX_IMPLEMENT_SERIAL(MatrixEndForces, CTvxEndKreftRec, VERSIONABLE_SCHEMA | 510)

class MatrixMember : public CStavTvxElem {
  TVX_DECLARE_SERIAL(MatrixMember)
 protected:
  // Replaces only the end force record and leaves the other lists to the base class. The end
  // action test casts what FindEndForces returns to MatrixEndForces, which holds only because of
  // this override.
  CTvxRecord* CreateOwnRecord(int listId) override {
    if (listId == TEK_LIST_END_FORCES) return new MatrixEndForces;
    return CStavTvxElem::CreateOwnRecord(listId);
  }
};
TVX_IMPLEMENT_SERIAL(MatrixMember, CStavTvxElem, VERSIONABLE_SCHEMA | 510)

// Support reactions that sum what the members hand them.
class SumReaction : public COpplLKreftRec {
  TVX_DECLARE_SERIAL(SumReaction)
 public:
  // Multiplies the actions by the factors and adds the first count columns of row 0 to the running
  // sums. count may be at most 3, the size of sum, and the product must have at least that many
  // columns.
  int AddEndAction(int count, const CTvxMatrise& actions, const CTvxMatrise& factors) override {
    CTvxMatrise scaled = actions * factors;
    for (int c = 0; c < count; ++c) sum[c] += scaled.Element(0, c);
    return 1;
  }
  double sum[3] = {0, 0, 0};
};
TVX_IMPLEMENT_SERIAL(SumReaction, COpplLKreftRec, VERSIONABLE_SCHEMA | 510)

class SumNode : public CKnuteOpplElem {
  TVX_DECLARE_SERIAL(SumNode)
 protected:
  // Only the load case reactions become SumReaction, so the test can read the sums back through
  // FindReactionRecord.
  CTvxRecord* CreateOwnRecord(int listId) override {
    if (listId == TEK_LIST_CASE_REACTIONS) return new SumReaction;
    return CKnuteOpplElem::CreateOwnRecord(listId);
  }
};
TVX_IMPLEMENT_SERIAL(SumNode, CKnuteOpplElem, VERSIONABLE_SCHEMA | 510)
}  // namespace loadtest

using namespace loadtest;

namespace {

// The two-member model with value records in every section; member 1 has
// sections at 0, 1000, .., 4000 and member 0 at 0, 2500, 5000.
struct SuperpositionModel : TwoMemberModel {
  // The base is told not to build yet, because the administrator hook must be in place before the
  // sections are created. The sections come next, then the load cases, and the values last, since
  // they are written into records that belong to one section and one load case.
  SuperpositionModel() : TwoMemberModel(false) {
    run->makeAdministrator = [](int id) -> CAppAdministrator* {
      return id == TEK_LIST_SECTIONS ? new SectionAdministrator : nullptr;
    };
    Build();
    member[0]->PlaceSections(2500);
    member[1]->PlaceSections(1000);
    g = AddLoadCase("G");
    q = AddLoadCase("Q");
    // Per section: G = 1 + x / 1000, Q = 3 + 2 x / 1000.
    for (CStavTvxElem* m : member)
      for (CTvxRecord* record : m->GetSections()->GetRecords()) {
        auto* section = static_cast<CTvxTverrElem*>(record);
        // The position in metres. The values grow along the member, so a sum taken from the wrong
        // section differs from the expected one: x = 2000 gives k = 2, G = 3 and Q = 7.
        const float k = section->GetX() / 1000.0f;
        static_cast<ValueCaseForces*>(section->FindLoadCaseRecord(g))->value = 1 + k;
        static_cast<ValueCaseForces*>(section->FindLoadCaseRecord(q))->value = 3 + 2 * k;
      }
  }
  // Returns the live record of the section, not a copy, so a test can also write sums through it,
  // as the span by span test does.
  SumCombinationForces* At(CKombTvxRec* combination, int memberIndex, int sectionIndex) {
    auto* section = static_cast<CTvxTverrElem*>(member[memberIndex]->GetSections()->GetRecord(sectionIndex));
    return static_cast<SumCombinationForces*>(section->FindCombinationRecord(combination));
  }
  CLastTvxRec* g;
  CLastTvxRec* q;
};

}  // namespace

// ---- superposition

TEST(SuperposeByRows, AddsEveryRowWithItsFactorsToEverySection) {
  SuperpositionModel m;
  CKombTvxRec* k = m.AddCombination("ULS");
  m.AddRow(k, m.g, {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  m.AddRow(k, m.q, {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 0.7f, .kind = CEnkKombTvxRec::kindVariable});
  ASSERT_EQ(k->SuperposeByRows(0), 1);
  // unfavourable 1.35 G + 1.5 x 0.7 Q, favourable 1.0 G + 0 Q
  const float unfavourable[5] = {4.5f, 7.95f, 11.4f, 14.85f, 18.3f};
  // Section i lies at x = 1000 i. At i = 0, G = 1 and Q = 3 give 1.35 + 3.15 = 4.5; at i = 4, G =
  // 5 and Q = 11 give 6.75 + 11.55 = 18.3.
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(m.At(k, 1, i)->unfavourable, unfavourable[i], 1e-5) << i;
    EXPECT_NEAR(m.At(k, 1, i)->favourable, 1.0f + i, 1e-5) << i;
  }
  // Member 0 at x = 2500: G = 3.5, Q = 8: 4.725 + 8.4.
  EXPECT_NEAR(m.At(k, 0, 1)->unfavourable, 13.125f, 1e-5);
  EXPECT_NEAR(m.At(k, 0, 1)->favourable, 3.5f, 1e-5);
  // Each run starts from zero.
  ASSERT_EQ(k->SuperposeByRows(0), 1);
  // Without the reset, the second run would have doubled the sum to 22.8.
  EXPECT_NEAR(m.At(k, 1, 2)->unfavourable, 11.4f, 1e-5);
}

// The sums of the scratch combination are written by hand, so the test needs no solver run and the
// expected values depend on the superposition alone.
TEST(SuperposeByRows, ASpanBySpanRowAddsTheCasesScratchCombination) {
  SuperpositionModel m;
  CKombTvxRec* perSpan = m.AddCombination("scratch");
  for (int i = 0; i < 5; ++i) {
    m.At(perSpan, 1, i)->unfavourable = 100.0f;
    m.At(perSpan, 1, i)->favourable = 50.0f;
  }
  // This link is how a span by span row finds the sums to add. Q's own values in the sections, 9
  // at x = 3000, must then stay out of the result.
  m.q->StorePtr(perSpan, CLastTvxRec::colCombination);
  CKombTvxRec* k = m.AddCombination("ULS");
  m.AddRow(k, m.g, {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  // The factors are chosen to show up if they were applied: they would turn 100 into 150 and 50
  // into 0.
  m.AddRow(k, m.q, {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariableBySpan});
  ASSERT_EQ(k->SuperposeByRows(0), 1);
  // x = 3000: 1.35 x 4 + 100 and 4 + 50.
  EXPECT_NEAR(m.At(k, 1, 3)->unfavourable, 105.4f, 1e-4);
  EXPECT_NEAR(m.At(k, 1, 3)->favourable, 54.0f, 1e-5);
}

TEST(SuperposeScaled, PermanentRowsEnterBothGroupsVariableRowsOne) {
  SuperpositionModel m;
  CKombTvxRec* k = m.AddCombination("ULS");
  m.AddRow(k, m.g, {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  // In this path gamma min plays no part either. The permanent row enters the favourable sum with
  // 1.35 and not with 1.0, which is why 4.05 is expected there and not 3.
  m.AddRow(k, m.q, {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 0.7f, .kind = CEnkKombTvxRec::kindVariable});
  ASSERT_EQ(k->SuperposeScaled(0), 1);
  // x = 2000: G = 3, Q = 7: 1.35 x 3 + 1.5 x 7 and 1.35 x 3 (psi plays no part).
  EXPECT_NEAR(m.At(k, 1, 2)->unfavourable, 14.55f, 1e-5);
  EXPECT_NEAR(m.At(k, 1, 2)->favourable, 4.05f, 1e-5);
}

TEST(SuperposeScaled, AnUnknownModeEndsTheRunWithZero) {
  SuperpositionModel m;
  CKombTvxRec* k = m.AddCombination("ULS");
  m.AddRow(k, m.g, {.gammaMax = 1.0f, .gammaMin = 0.0f, .psi = 1.0f, .kind = 5});
  // Had this row run, the first section, where G = 1, would hold 1.0 and not 0.
  m.AddRow(k, m.q, {.gammaMax = 1.0f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  EXPECT_EQ(k->SuperposeScaled(0), 0);
  // The second row never ran.
  EXPECT_EQ(m.At(k, 1, 0)->unfavourable, 0.0f);
}

TEST(Extremes, ResetByPositionAndFoldedByKind) {
  SuperpositionModel m;
  CKombTvxRec* k1 = m.AddCombination("K1");
  m.AddRow(k1, m.g, {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  CKombTvxRec* k2 = m.AddCombination("K2");
  m.AddRow(k2, m.g, {.gammaMax = 1.0f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  m.AddRow(k2, m.q, {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable});
  // Both combinations must be superposed before the extremes are updated, because Fold reads the
  // sums stored in the sections and computes nothing itself.
  ASSERT_EQ(k1->SuperposeByRows(0), 1);
  ASSERT_EQ(k2->SuperposeByRows(0), 1);
  auto* section = static_cast<CTvxTverrElem*>(m.member[1]->GetSections()->GetRecord(2));
  CTvxRecordList* extremes = section->GetList(TEK_LIST_SECTION_EXTREMES);
  ASSERT_EQ(extremes->GetCount(), 2);
  // The programs' administrators give the second extreme its kind.
  for (CStavTvxElem* member : m.member)
    for (CTvxRecord* record : member->GetSections()->GetRecords())
      static_cast<CTvxTverrElem*>(record)->GetList(TEK_LIST_SECTION_EXTREMES)->GetRecord(1)->StoreInt(1, 1);
  auto* uls = static_cast<MaxExtreme*>(extremes->GetRecord(0));
  auto* sls = static_cast<MaxExtreme*>(extremes->GetRecord(1));
  // A marker value: if the reset or an update for the ultimate limit state touched this record, it
  // would no longer read 5.
  sls->greatest = 5.0f;
  // No combination is given here, only the kind of extreme, so the sums of K1 and K2 stay as they
  // are for the updates below.
  m.run->ResetCombination(nullptr, TEK_EXTREME_ULS);
  EXPECT_EQ(uls->greatest, -1e20f);
  EXPECT_EQ(sls->greatest, 5.0f);
  // K1 goes in first with the smaller sum and K2 after it with the larger, so the extreme must
  // rise on the second update.
  ASSERT_EQ(m.member[1]->UpdateExtreme(TEK_EXTREME_ULS, k1), 1);
  ASSERT_EQ(m.member[1]->UpdateExtreme(TEK_EXTREME_ULS, k2), 1);
  // x = 2000: K1 = 1.35 x 3 = 4.05, K2 = 3 + 1.5 x 7 = 13.5.
  EXPECT_NEAR(uls->greatest, 13.5f, 1e-5);
  EXPECT_EQ(sls->greatest, 5.0f);
  // Resetting a combination clears its own records only.
  k2->Reset();
  EXPECT_EQ(m.At(k2, 1, 2)->unfavourable, 0.0f);
  EXPECT_NEAR(m.At(k1, 1, 2)->unfavourable, 4.05f, 1e-5);
}

// ---- the load loops

TEST(LoadLoops, FixedEndActionsGoToTheMemberOfEachPiece) {
  TwoMemberModel m(false);
  // The hook has to be set before Build, which creates the nodes; the model is therefore
  // constructed with false.
  m.run->makeRecord = [](int id) -> CTvxRecord* { return id == TEK_LIST_NODES ? new TypedNode : nullptr; };
  m.Build();
  CLastTvxRec* g = m.AddLoadCase("G");
  auto* whole = new RecordingLoad;
  g->GetLoads()->Append(whole, 0, nullptr);
  whole->StorePtr(m.member[1], CEnkLastTvxRec::colMember);
  auto* split = new RecordingLoad;
  g->GetLoads()->Append(split, 0, nullptr);
  split->StorePtr(m.member[0], CEnkLastTvxRec::colMember);
  split->splitOnto = m.member[1];
  // The log may still hold calls from an earlier test, and the checks below count and index from
  // its start.
  RecordingLoad::calls().clear();
  ASSERT_EQ(g->ComputeFixedEndActions(), 1);
  const auto& calls = RecordingLoad::calls();
  // One call for the whole load and one for each of the two pieces. The split load itself is not
  // asked, which would have made a fourth.
  ASSERT_EQ(calls.size(), 3u);
  // Support types 1, 2, 3 by node index: codes 2 + 256 x 3 and 1 + 256 x 2.
  EXPECT_EQ(calls[0].member, m.member[1]);
  EXPECT_EQ(calls[0].supportCode, 2 + 256 * 3);
  EXPECT_EQ(calls[0].length, 4000.0f);
  EXPECT_EQ(calls[1].member, m.member[0]);
  EXPECT_EQ(calls[1].supportCode, 1 + 256 * 2);
  EXPECT_EQ(calls[1].length, 5000.0f);
  EXPECT_EQ(calls[2].member, m.member[1]);
  // The pieces are gone again.
  EXPECT_EQ(g->GetPieces()->GetCount(), 0);
}

TEST(LoadLoops, SectionActionsVisitEverySectionOfTheLoadsMemberInOrder) {
  TwoMemberModel m;
  m.member[1]->PlaceSections(1000);
  // The other member gets three sections as well, so a loop that visited both members would log
  // eight calls and not five.
  m.member[0]->PlaceSections(2500);
  CLastTvxRec* g = m.AddLoadCase("G");
  auto* load = new RecordingLoad;
  g->GetLoads()->Append(load, 0, nullptr);
  load->StorePtr(m.member[1], CEnkLastTvxRec::colMember);
  RecordingLoad::calls().clear();
  ASSERT_EQ(g->ComputeSectionActions(), 1);
  const auto& calls = RecordingLoad::calls();
  ASSERT_EQ(calls.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(calls[static_cast<size_t>(i)].member, m.member[1]);
    EXPECT_EQ(calls[static_cast<size_t>(i)].x, 1000.0f * static_cast<float>(i));
  }
}

TEST(LoadLoops, EndActionsGoToTheNodesAtTheMemberEnds) {
  TwoMemberModel m(false);
  // Both record classes are swapped: the members must hold matrices to hand out and the nodes must
  // sum what arrives.
  m.run->makeRecord = [](int id) -> CTvxRecord* {
    if (id == TEK_LIST_MEMBERS) return new MatrixMember;
    if (id == TEK_LIST_NODES) return new SumNode;
    return nullptr;
  };
  m.Build();
  CLastTvxRec* g = m.AddLoadCase("G");
  // References to the matrices inside the records, filled by hand below in place of a solved load
  // case.
  CTvxMatrise& first = static_cast<MatrixEndForces*>(m.member[0]->FindEndForces(g))->ends;
  CTvxMatrise& second = static_cast<MatrixEndForces*>(m.member[1]->FindEndForces(g))->ends;
  for (int c = 0; c < 3; ++c) {
    first.Element(0, c) = 1 + c;
    first.Element(1, c) = 4 + c;
    // Member 1 gets ten times the values of member 0, so each member's share can be read from the
    // digits of a sum.
    second.Element(0, c) = 10 * (1 + c);
    second.Element(1, c) = 10 * (4 + c);
  }
  ASSERT_EQ(g->AddEndActionsToNodes(), 1);
  // The middle node takes the second end of member 0 and the first end of member 1: 4 + 10, 5 + 20
  // and 6 + 30. The outer nodes receive one member end each.
  const double expected[3][3] = {{1, 2, 3}, {14, 25, 36}, {40, 50, 60}};
  for (int n = 0; n < 3; ++n) {
    auto* reaction = static_cast<SumReaction*>(m.node[n]->FindReactionRecord(g));
    for (int c = 0; c < 3; ++c) EXPECT_EQ(reaction->sum[c], expected[n][c]) << "node " << n << " column " << c;
  }
}

TEST(LoadLoops, CopyLoadsOnSpanTakesTheLoadsOfOneMember) {
  TwoMemberModel m;
  CLastTvxRec* source = m.AddLoadCase("G");
  CLastTvxRec* target = m.AddLoadCase("G, span 2");
  for (int i = 0; i < 3; ++i) {
    CTvxRecord* load = CTvxRecordList::GetAt(source->GetLoads()->Append(nullptr, 0, nullptr));
    // Loads 0 and 2 go on member 1 and load 1 on member 0, so the copy has to skip one in the
    // middle and keep the order of the others: 10 and 30.
    load->StorePtr(m.member[i == 1 ? 0 : 1], CEnkLastTvxRec::colMember);
    load->StoreFloat(10.0f * static_cast<float>(i + 1), CEnkLastTvxRec::colValue1);
  }
  target->GetLoads()->Append(nullptr, 0, nullptr);  // replaced by the copy
  source->CopyLoadsOnSpan(m.member[1], target);
  ASSERT_EQ(target->GetLoads()->GetCount(), 2);
  EXPECT_EQ(target->GetLoads()->GetRecord(0)->GetFloat(CEnkLastTvxRec::colValue1), 10.0f);
  EXPECT_EQ(target->GetLoads()->GetRecord(1)->GetFloat(CEnkLastTvxRec::colValue1), 30.0f);
  // The copied load points to the same member as its source; the member itself is not copied.
  EXPECT_EQ(target->GetLoads()->GetRecord(1)->GetPtr(CEnkLastTvxRec::colMember), m.member[1]);
  EXPECT_EQ(target->GetPtr(CLastTvxRec::colSourceCase), source);
}

TEST(LoadChecks, TheFirstCodeOfTheLoadsThenOfTheNodeLoads) {
  TwoMemberModel m;
  CLastTvxRec* g = m.AddLoadCase("G");
  EXPECT_EQ(g->CheckInput(), 0);
  // The node load is added before any member load, yet the loads' codes win below. The order of
  // checking follows the lists and not the order of entry.
  g->GetNodeLoads()->Append(new CodedNodeLoad, 0, nullptr);
  EXPECT_EQ(g->CheckInput(), 77);
  auto* first = new RecordingLoad;
  auto* second = new RecordingLoad;
  g->GetLoads()->Append(first, 0, nullptr);
  g->GetLoads()->Append(second, 0, nullptr);
  second->code = 1811;
  // The first load has code 0 and is passed over, so the search goes on until it finds a code
  // other than 0.
  EXPECT_EQ(g->CheckInput(), 1811);
  first->code = 1810;
  EXPECT_EQ(g->CheckInput(), 1810);
}

TEST(LoadCaseLists, NewRecordsOfTheLoadLists) {
  TwoMemberModel m;
  CLastTvxRec* g = m.AddLoadCase("G");
  EXPECT_EQ(g->GetListId(g->GetLoads()), TEK_LIST_LOADS);
  EXPECT_EQ(g->GetListId(g->GetPieces()), TEK_LIST_LOAD_PIECES);
  // Appending a null record leaves it to the load case to create one of the class that belongs in
  // the list.
  g->GetLoads()->Append(nullptr, 0, nullptr);
  g->GetNodeLoads()->Append(nullptr, 0, nullptr);
  EXPECT_NE(DynamicDowncast<CEnkLastTvxRec>(g->GetLoads()->GetRecord(0)), nullptr);
  EXPECT_NE(DynamicDowncast<CKnutLastTvxRec>(g->GetNodeLoads()->GetRecord(0)), nullptr);
  CKombTvxRec* k = m.AddCombination("K");
  k->GetRows()->Append(nullptr, 0, nullptr);
  EXPECT_NE(DynamicDowncast<CEnkKombTvxRec>(k->GetRows()->GetRecord(0)), nullptr);
}

TEST(LoadCaseLists, ALoadOfANewTypeKeepsItsMemberAndValues) {
  TwoMemberModel m;
  CLastTvxRec* g = m.AddLoadCase("G");
  CTvxRecord* load = CTvxRecordList::GetAt(g->GetLoads()->Append(nullptr, 0, nullptr));
  load->StorePtr(m.member[1], CEnkLastTvxRec::colMember);
  load->StoreFloat(1200.0f, CEnkLastTvxRec::colX1);
  load->StoreFloat(-25.0f, CEnkLastTvxRec::colValue1);
  // Sent as a typed entry with the check after the store, because a change of type has
  // consequences beyond the one column.
  ASSERT_TRUE(load->SetInt(2, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CEnkLastTvxRec::colType));
  ASSERT_EQ(g->GetLoads()->GetCount(), 1);
  // Fetched from the list again and not read through load, so the test does not depend on the same
  // object still standing there.
  CTvxRecord* now = g->GetLoads()->GetRecord(0);
  EXPECT_EQ(now->GetInt(CEnkLastTvxRec::colType), 2);
  EXPECT_EQ(now->GetPtr(CEnkLastTvxRec::colMember), m.member[1]);
  EXPECT_EQ(now->GetFloat(CEnkLastTvxRec::colX1), 1200.0f);
  EXPECT_EQ(now->GetFloat(CEnkLastTvxRec::colValue1), -25.0f);
}

// ---- row rules and checks

struct RowCheckCase {
  bool withCase;
  float gammaMax;
  float gammaMin;
  // 0 for a sound row, -1 when the load case is missing and -2 when gamma min is greater than
  // gamma max.
  int answer;
};

class RowCheck : public ::testing::TestWithParam<RowCheckCase> {};

TEST_P(RowCheck, AnswersTheFirstFault) {
  const RowCheckCase& c = GetParam();
  TwoMemberModel m;
  CLastTvxRec* g = m.AddLoadCase("G");
  CKombTvxRec* k = m.AddCombination("K");
  CEnkKombTvxRec* row =
      m.AddRow(k, c.withCase ? g : nullptr,
               {.gammaMax = c.gammaMax, .gammaMin = c.gammaMin, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  EXPECT_EQ(row->CheckRow(), c.answer);
  // With a single row in it, the combination must answer the same code as the row.
  EXPECT_EQ(k->CheckInput(), c.answer);
}

// Equal gammas pass, so only a strictly greater gamma min is a fault. The last case has both
// faults and answers -1: the missing load case is looked at first.
INSTANTIATE_TEST_SUITE_P(Cases, RowCheck,
                         ::testing::Values(RowCheckCase{true, 1.35f, 1.0f, 0}, RowCheckCase{true, 1.35f, 1.35f, 0},
                                           RowCheckCase{true, 1.35f, 1.5f, -2}, RowCheckCase{false, 1.35f, 1.0f, -1},
                                           RowCheckCase{false, 1.0f, 1.5f, -1}));

TEST(RowCheck, TheCombinationAnswersItsFirstFaultyRow) {
  TwoMemberModel m;
  CLastTvxRec* g = m.AddLoadCase("G");
  CKombTvxRec* k = m.AddCombination("K");
  m.AddRow(k, g, {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  // The second row answers -2 and the third would answer -1. The combination stops at the first
  // faulty row, so the position decides and not the code.
  m.AddRow(k, g, {.gammaMax = 1.0f, .gammaMin = 2.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  m.AddRow(k, nullptr, {.gammaMax = 1.0f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  EXPECT_EQ(k->CheckInput(), -2);
}

struct KindCase {
  int kind;
  DWORD flags;
  // The factors expected after the store; each row starts with gamma min 0.4 and psi 0.6.
  float gammaMin;
  float psi;
};

class RowKindRule : public ::testing::TestWithParam<KindCase> {};

TEST_P(RowKindRule, SetsTheFactorsOfATypedKind) {
  const KindCase& c = GetParam();
  TwoMemberModel m;
  CLastTvxRec* g = m.AddLoadCase("G");
  CKombTvxRec* k = m.AddCombination("K");
  // Starts from kind 3, which none of the cases uses, so each store really changes the kind.
  CEnkKombTvxRec* row = m.AddRow(k, g, {.gammaMax = 1.5f, .gammaMin = 0.4f, .psi = 0.6f, .kind = 3});
  ASSERT_TRUE(row->SetInt(c.kind, c.flags, nullptr, CEnkKombTvxRec::colKind));
  EXPECT_EQ(row->m_kind, c.kind);
  EXPECT_EQ(row->m_gammaMin, c.gammaMin);
  EXPECT_EQ(row->m_psi, c.psi);
  // No kind touches gamma max, whatever the flags.
  EXPECT_EQ(row->m_gammaMax, 1.5f);
}

// Kind 0 sets gamma min and psi to 1. Kinds 1 and 2 set gamma min to 0 and leave psi at 0.6. The
// third case shows that the flag for the check after the store is enough without the one for a
// control.
INSTANTIATE_TEST_SUITE_P(Cases, RowKindRule,
                         ::testing::Values(KindCase{0, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, 1.0f, 1.0f},
                                           KindCase{1, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, 0.0f, 0.6f},
                                           KindCase{2, TVX_SET_VALIDATE_AFTER, 0.0f, 0.6f},
                                           // A paste keeps the pasted factors.
                                           KindCase{0, TVX_SET_FROM_CLIPBOARD | TVX_SET_VALIDATE_AFTER, 0.4f, 0.6f},
                                           // Without the after-store check nothing follows.
                                           KindCase{0, TVX_SET_FROM_CONTROL, 0.4f, 0.6f}));

TEST(RowData, AnswersTheCaseWithGammaMaxAndKind) {
  TwoMemberModel m;
  CLastTvxRec* g = m.AddLoadCase("G");
  CEnkKombTvxRec* row =
      m.AddRow(m.AddCombination("K"), g,
               {.gammaMax = 1.35f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariableBySpan});
  // Both start at values other than the expected ones, so the checks fail if the call leaves
  // either of them unwritten.
  float gammaMax = 0;
  int kind = 0;
  EXPECT_EQ(row->GetRowData(gammaMax, kind), g);
  EXPECT_EQ(gammaMax, 1.35f);
  EXPECT_EQ(kind, 2);
}

// ---- version rules

namespace {
// The data version belongs to the application object and is shared by all tests. The destructor
// puts the old one back even when an assertion leaves the test early, so no later test runs with a
// changed version.
class DataVersionScope {
 public:
  explicit DataVersionScope(int version) : m_previous(TvxDocumentApp().m_nDataVersion) {
    TvxDocumentApp().m_nDataVersion = version;
  }
  ~DataVersionScope() { TvxDocumentApp().m_nDataVersion = m_previous; }

 private:
  int m_previous;
};
}  // namespace

struct VersionCase {
  int fileVersion;
  bool loadable;
  // Whether bit 0x2 is expected in the flags: set for a file older than the program's version,
  // clear for one of the same version.
  bool absentFlag;
  bool factorsStored;
};

class RowVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(RowVersions, FollowTheFactorColumnsAndTheProgramsVersion) {
  const VersionCase& c = GetParam();
  // Fixes the program's version at 607, so the cases lie on both sides of it and do not shift when
  // the application's own version moves on.
  DataVersionScope program(607);
  TwoMemberModel m;
  CEnkKombTvxRec* row =
      m.AddRow(m.AddCombination("K"), m.AddLoadCase("G"),
               {.gammaMax = 1.5f, .gammaMin = 0.5f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable});
  m.doc.SetFileVersion(c.fileVersion);
  DWORD flags = 0;
  EXPECT_EQ(row->IsLoadableVersion(flags), c.loadable);
  EXPECT_EQ((flags & 0x2) != 0, c.absentFlag);
  EXPECT_EQ(row->IsColumnStored(CEnkKombTvxRec::colGammaMin), c.factorsStored);
  EXPECT_EQ(row->IsColumnStored(CEnkKombTvxRec::colPsi), c.factorsStored);
  EXPECT_TRUE(row->IsColumnStored(CEnkKombTvxRec::colKind));
}

// The factor columns begin with 604, so 603 is the only case without them. A 608 file is newer
// than the program and is refused, though the factors still count as stored: the two questions are
// answered separately.
INSTANTIATE_TEST_SUITE_P(Cases, RowVersions,
                         ::testing::Values(VersionCase{603, true, true, false}, VersionCase{604, true, true, true},
                                           VersionCase{606, true, true, true}, VersionCase{607, true, false, true},
                                           VersionCase{608, false, false, true}));

TEST(RowVersions, AnOldVariableRowHasNoGammaMin) {
  TwoMemberModel m;
  CLastTvxRec* g = m.AddLoadCase("G");
  CKombTvxRec* k = m.AddCombination("K");
  CEnkKombTvxRec* variable =
      m.AddRow(k, g, {.gammaMax = 1.5f, .gammaMin = 0.7f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable});
  CEnkKombTvxRec* bySpan =
      m.AddRow(k, g, {.gammaMax = 1.5f, .gammaMin = 0.7f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariableBySpan});
  CEnkKombTvxRec* permanent =
      m.AddRow(k, g, {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  CMemFile file;
  // The call needs an archive, but the file behind it is empty. What happens to gamma min
  // therefore follows from the row's kind and the document's file version.
  CArchive ar(&file, CArchive::load);
  m.doc.SetFileVersion(603);
  // The rule hangs on the kind column, since only a row whose kind is known can be given the right
  // gamma min. The two variable kinds go to 0 and the permanent row keeps its 1.0.
  for (CEnkKombTvxRec* row : {variable, bySpan, permanent}) row->AfterColumnRead(CEnkKombTvxRec::colKind, ar);
  EXPECT_EQ(variable->m_gammaMin, 0.0f);
  EXPECT_EQ(bySpan->m_gammaMin, 0.0f);
  EXPECT_EQ(permanent->m_gammaMin, 1.0f);
  // A file with the column keeps what it holds.
  variable->m_gammaMin = 0.7f;
  m.doc.SetFileVersion(604);
  variable->AfterColumnRead(CEnkKombTvxRec::colKind, ar);
  EXPECT_EQ(variable->m_gammaMin, 0.7f);
}

TEST(ElementVersions, GeometryDefaultFlagCameWith602) {
  TwoMemberModel m;
  DWORD flags = 0;
  m.doc.SetFileVersion(601);
  EXPECT_TRUE(m.geometry->IsLoadableVersion(flags));
  EXPECT_NE(flags & 0x2, 0u);
  EXPECT_FALSE(m.geometry->IsColumnStored(CTGeomTvxRec::colDefault));
  EXPECT_TRUE(m.geometry->IsColumnStored(CTGeomTvxRec::colType));
  // Cleared because the first call left bit 0x2 set, which would make the check for the newer file
  // fail.
  flags = 0;
  m.doc.SetFileVersion(602);
  EXPECT_TRUE(m.geometry->IsLoadableVersion(flags));
  EXPECT_EQ(flags & 0x2, 0u);
  EXPECT_TRUE(m.geometry->IsColumnStored(CTGeomTvxRec::colDefault));
}

TEST(ElementVersions, SpanDeflectionPointerCameAfter610) {
  DataVersionScope program(611);
  TwoMemberModel m;
  // GetListSlot gives the address of the member's list pointer, hence the extra dereference.
  CTvxRecordList* list = *m.member[0]->GetListSlot(TEK_LIST_SPAN_DEFLECTIONS);
  ASSERT_EQ(list->GetCount(), 1);
  CTvxRecord* record = list->GetRecord(0);
  DWORD flags = 0;
  m.doc.SetFileVersion(610);
  EXPECT_TRUE(record->IsLoadableVersion(flags));
  EXPECT_NE(flags & 0x2, 0u);
  EXPECT_FALSE(record->IsColumnStored(0));
  flags = 0;
  m.doc.SetFileVersion(611);
  EXPECT_TRUE(record->IsLoadableVersion(flags));
  EXPECT_TRUE(record->IsColumnStored(0));
  // One version beyond the program's 611, so the record must refuse to load.
  m.doc.SetFileVersion(612);
  EXPECT_FALSE(record->IsLoadableVersion(flags));
}

TEST(ElementTypes, TheGeometryTypeColumnIsTheClasssType) {
  TwoMemberModel m;
  m.geometry->StoreInt(5, CTGeomTvxRec::colType);
  // The update puts the class's own type, 0, back over the stored 5, so a stray value in this
  // column does not survive.
  m.geometry->OnUpdate(false);
  EXPECT_EQ(m.geometry->m_type, 0);
  EXPECT_EQ(m.geometry->IsDefault(), 0);
  m.geometry->SetDefault(1);
  EXPECT_EQ(m.geometry->IsDefault(), 1);
}

TEST(ElementTypes, MaterialDefaultsAndLimits) {
  TwoMemberModel m;
  EXPECT_EQ(m.material->GetStiffnessModulus(), 20000.0f);
  EXPECT_EQ(m.material->m_density, 2500.0f);
  CTvxColInfo* modulus = m.material->GetColInfo(CGenMatTvxRec::colModulus);
  EXPECT_EQ(modulus->GetFloatProgramMin(), 0.1f);
  EXPECT_EQ(modulus->GetFloatMin(), 1.0f);  // the user limits apply
  EXPECT_EQ(modulus->GetFloatMax(), 1000000.0f);
  // 0.5 lies between the program's minimum of 0.1 and the user's of 1.0, so its refusal shows that
  // the narrower user limit is the one in force.
  EXPECT_FALSE(modulus->IsValidFloat(0.5f));
  EXPECT_TRUE(modulus->IsValidFloat(30000.0f));
  CTvxColInfo* density = m.material->GetColInfo(CGenMatTvxRec::colDensity);
  // The three densities bracket the limits: 99 is too low, 9500 too high, and 7850 lies within.
  EXPECT_FALSE(density->IsValidFloat(9500.0f));
  EXPECT_FALSE(density->IsValidFloat(99.0f));
  EXPECT_TRUE(density->IsValidFloat(7850.0f));
  CTvxColInfo* length = m.member[0]->GetColInfo(CStavTvxElem::colLength);
  EXPECT_FALSE(length->IsValidFloat(100001.0f));
  // Lengths are shown without decimals.
  EXPECT_EQ(m.member[0]->GetColumnFormat(CStavTvxElem::colLength), "%.0f");
  EXPECT_EQ(m.member[0]->m_factor1, 1.0f);
  EXPECT_EQ(m.member[0]->m_factor3, 1.0f);
}
