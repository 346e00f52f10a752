// Every stored result of generated beams (with whole-case rows and with rows
// taken span by span; cantilevers, springs, columns, a clamped end, point
// loads, moments and a trapezoid over a span end) stays what the reference
// run stored: within 1e-6 relative, so that only the last bit of a float may
// move when sums are formed in another order, or within 1e-6 of the record's
// largest value, which a superposition span by span that leaves out the
// pieces far from a span may move a small sum by. The references under
// tests/data/statics were captured from the record-by-record solver before
// it was made fast; TVX_WRITE_STATICS_REFERENCE=<folder> writes them anew
// into that folder instead of comparing. A calculation of a hundred spans
// lets events through for its progress dialog and ends on Cancel.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/statics/beam_results.h"
#include "engine/statics/section_results.h"
#include "framework/records/record.h"
#include "platform/core/exceptions.h"
#include "platform/core/services.h"
#include "tests/statics/generated_beam.h"
#include "tests/statics/result_snapshot.h"
#include "tests/support/test_env.h"

namespace {

struct RegressionCase {
  const char* name;
  genbeam::Options options;
};

void PrintTo(const RegressionCase& c, std::ostream* os) { *os << c.name; }

class StaticsRegression : public ::testing::TestWithParam<RegressionCase> {};

TEST_P(StaticsRegression, EveryStoredResultIsTheReferenceValue) {
  const RegressionCase& c = GetParam();
  genbeam::Beam beam(c.options);
  ASSERT_EQ(beam.Calculate(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
  // A second run over the same input must store the same again.
  ASSERT_EQ(beam.Calculate(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
  const std::vector<snapshot::Line> actual = snapshot::Take(beam.run);
  const std::string file = std::string(c.name) + ".ref";
  if (const char* folder = std::getenv("TVX_WRITE_STATICS_REFERENCE")) {
    std::ofstream(std::filesystem::path(folder) / file, std::ios::binary) << snapshot::Write(actual);
    GTEST_SKIP() << "reference written";
  }
  std::vector<snapshot::Line> expected;
  ASSERT_TRUE(snapshot::Read(tvxtest::ReadTestData("statics/" + file), expected));
  ASSERT_FALSE(expected.empty());
  for (const std::string& difference : snapshot::Compare(expected, actual, 1e-6, 1e-9, 20, 1e-6))
    ADD_FAILURE() << difference;
}

genbeam::Options Make(int spans, bool bySpan, bool varied) {
  genbeam::Options o;
  o.spans = spans;
  o.bySpan = bySpan;
  o.unequalSpans = o.mixedLoads = varied;
  return o;
}

genbeam::Options WithEnds(genbeam::Options o, bool cantilevers, bool springsAndColumns) {
  o.cantilevers = cantilevers;
  o.springsAndColumns = springsAndColumns;
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    GeneratedBeams, StaticsRegression,
    ::testing::Values(RegressionCase{"beam2_whole", Make(2, false, false)},
                      RegressionCase{"beam2_by_span", Make(2, true, false)},
                      RegressionCase{"beam3_by_span_cantilevers", WithEnds(Make(3, true, true), true, false)},
                      RegressionCase{"beam7_whole_varied", WithEnds(Make(7, false, true), true, true)},
                      RegressionCase{"beam7_by_span_varied", WithEnds(Make(7, true, true), true, true)},
                      RegressionCase{"beam8_by_span_clamped", WithEnds(Make(8, true, true), false, true)}),
    [](const ::testing::TestParamInfo<RegressionCase>& info) { return std::string(info.param.name); });

// Larger beams for a comparison by hand before and after a change of the
// solver (their references are not kept: write them with the old code into a
// folder, then run the new code with TVX_TEST_DATA at its parent):
//   TVX_WRITE_STATICS_REFERENCE=/tmp/ref/statics test_statics --gtest_also_run_disabled_tests
//     --gtest_filter='*LargeBeams*'
INSTANTIATE_TEST_SUITE_P(
    DISABLED_LargeBeams, StaticsRegression,
    ::testing::Values(RegressionCase{"beam12_by_span_varied", WithEnds(Make(12, true, true), true, true)},
                      RegressionCase{"beam10_whole", Make(10, false, false)},
                      RegressionCase{"beam10_by_span", Make(10, true, false)},
                      RegressionCase{"beam30_whole_varied", WithEnds(Make(30, false, true), true, true)},
                      RegressionCase{"beam30_by_span_varied", WithEnds(Make(30, true, true), true, true)},
                      RegressionCase{"beam100_whole", Make(100, false, false)},
                      RegressionCase{"beam100_by_span_varied", WithEnds(Make(100, true, true), true, true)}),
    [](const ::testing::TestParamInfo<RegressionCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A beam calculated again keeps what the last run found in its lists (its
// sections and their result records) until a list changes; an edit between
// two runs must still be seen. Each edit is made to a beam whose runs already
// take that over (calculated three times) and to one calculated once: the
// next run of each stores the same.

using Edit = void (*)(genbeam::Beam&);
constexpr DWORD kTyped = TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER;

CEnkLastTvxRec* FirstLoad(genbeam::Beam& beam, int loadCase) {
  auto* c = static_cast<CLastTvxRec*>(beam.run->GetLoadCases()->GetRecord(loadCase));
  return static_cast<CEnkLastTvxRec*>(c->GetLoads()->GetRecord(0));
}
CKombTvxRec* Combination(genbeam::Beam& beam, int index) {
  return static_cast<CKombTvxRec*>(beam.run->GetCombinations()->GetRecord(index));
}

TEST(RepeatedCalculation, AnEditBetweenRunsIsSeenAsAfterTheFirstRun) {
  struct Case {
    const char* name;
    Edit edit;
  };
  const Case cases[] = {
      {"a point load moved",
       [](genbeam::Beam& b) { FirstLoad(b, 1)->SetFloat(3500.0f, kTyped, nullptr, CEnkLastTvxRec::colX1); }},
      {"a load's value changed",
       [](genbeam::Beam& b) { FirstLoad(b, 0)->SetFloat(7.5f, kTyped, nullptr, CEnkLastTvxRec::colValue1); }},
      {"a span made longer",
       [](genbeam::Beam& b) {
         static_cast<CStavTvxElem*>(b.run->GetSpans()->GetRecord(1))
             ->SetFloat(6500.0f, kTyped, nullptr, CStavTvxElem::colLength);
       }},
      {"a load removed", [](genbeam::Beam& b) { FirstLoad(b, 2)->GetParentList()->RemoveIndex(0, 0, nullptr); }},
      {"a combination no longer calculated",
       [](genbeam::Beam& b) {
         Combination(b, 1)->SetInt(TEK_COMB_NOT_CALCULATED, kTyped, nullptr, CKombTvxRec::colType);
       }},
      {"an ultimate combination made characteristic",
       [](genbeam::Beam& b) {
         Combination(b, 0)->SetInt(TEK_COMB_CHARACTERISTIC, kTyped, nullptr, CKombTvxRec::colType);
       }},
      {"a combination removed", [](genbeam::Beam& b) { b.run->GetCombinations()->RemoveIndex(4, 0, nullptr); }},
  };
  genbeam::Options o = WithEnds(Make(5, true, true), false, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr int kDone = BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS;
    genbeam::Beam again(o), once(o);
    for (int run = 0; run < 3; ++run) ASSERT_EQ(again.Calculate(), kDone);
    ASSERT_EQ(once.Calculate(), kDone);
    c.edit(again);
    c.edit(once);
    ASSERT_EQ(again.Calculate(), once.Calculate());
    const std::vector<snapshot::Line> expected = snapshot::Take(once.run);
    for (const std::string& difference : snapshot::Compare(expected, snapshot::Take(again.run), 0.0, 0.0))
      ADD_FAILURE() << difference;
  }
}

// ---------------------------------------------------------------------------
// A combination one of whose section records is of a class of its own (as a
// program may derive one) takes the records' road: each row added to each
// record in turn, a case taken span by span from its sums over the whole
// beam. Its records hold the same sums as where the same beam takes the
// plain road, which sums every plain combination span by span at once.

class DerivedCombinationRecord : public CTKombKBSnittRec {
  TVX_DECLARE_SERIAL(DerivedCombinationRecord)
};
TVX_IMPLEMENT_SERIAL(DerivedCombinationRecord, CTKombKBSnittRec, VERSIONABLE_SCHEMA | 510)

// `record` in place of the record at `index` of `list`, owned by `owner`.
void PutInPlace(CTvxRecordList* list, int index, CTvxRecord* record, CTvxRecord* owner) {
  list->RemoveIndex(index, 0, nullptr);
  if (index < list->GetCount())
    list->InsertBeforeIndex(index, record, 0, nullptr);
  else
    list->Append(record, 0, nullptr);
  record->StorePtr(owner, 0);
}

std::vector<CTvxTverrElem*> SectionsOf(genbeam::Beam& beam) {
  std::vector<CTvxTverrElem*> out;
  for (CStavTvxElem* member : TvxRecordsOf<CStavTvxElem>(beam.run->GetSpans()))
    for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(member->GetSections())) out.push_back(section);
  return out;
}

TEST(RecordRoad, ACombinationOfARecordOfItsOwnClassSumsAsThePlainRoad) {
  const genbeam::Options options[] = {WithEnds(Make(6, true, true), true, true), Make(5, true, false),
                                      WithEnds(Make(4, false, true), false, true)};
  for (const genbeam::Options& o : options) {
    SCOPED_TRACE(o.spans);
    genbeam::Beam plain(o), derived(o);
    ASSERT_EQ(plain.Calculate(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
    ASSERT_EQ(derived.Calculate(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
    // Each combination in turn takes the records' road in the other beam,
    // through a record of a middle span.
    for (int c = 0; c < plain.run->GetCombinations()->GetCount(); ++c) {
      SCOPED_TRACE(c);
      CKombTvxRec* combination = Combination(derived, c);
      const std::vector<CTvxTverrElem*> sections = SectionsOf(derived);
      CTvxRecordList* records = sections[sections.size() / 2]->GetList(TEK_LIST_COMBINATION_SECTION_FORCES);
      int at = 0;
      while (at < records->GetCount() && records->GetRecord(at)->GetPtr(0) != combination) ++at;
      ASSERT_LT(at, records->GetCount());
      PutInPlace(records, at, new DerivedCombinationRecord, combination);
      ASSERT_EQ(plain.Calculate(), derived.Calculate());
      const std::vector<CTvxTverrElem*> expected = SectionsOf(plain);
      ASSERT_EQ(expected.size(), sections.size());
      for (size_t g = 0; g < sections.size(); ++g) {
        auto* want = DynamicDowncast<CTKombKBSnittRec>(expected[g]->FindCombinationRecord(Combination(plain, c)));
        auto* got = DynamicDowncast<CTKombKBSnittRec>(sections[g]->FindCombinationRecord(combination));
        ASSERT_NE(want, nullptr);
        ASSERT_NE(got, nullptr);
        for (int q = 0; q < CTKombKBSnittRec::kValueCount; ++q)
          ASSERT_EQ(want->m_values[q], got->m_values[q]) << "section " << g << " value " << q;
      }
      // The beam's own record back for the next combination.
      PutInPlace(records, at, new CTKombKBSnittRec, combination);
    }
  }
}

// ---------------------------------------------------------------------------
// A load case's section records take its end forces and the actions of its
// loads span by span, each span's sections all at once; where a load runs
// past a span end (a trapezoid divided into pieces) the case walks its loads
// one after another instead. Either way each record holds what the records'
// own road stores: the end forces added at every section, then each load's
// actions over its span's sections, load after load.

// Each case section record's moment, shear and reduction, in tree order.
std::vector<float> CaseSectionValues(genbeam::Beam& beam) {
  std::vector<float> out;
  for (CTvxTverrElem* section : SectionsOf(beam))
    for (CTLastKBSnittRec* record : TvxEachOf<CTLastKBSnittRec>(section->GetList(TEK_LIST_CASE_SECTION_FORCES)))
      out.insert(out.end(), {record->m_moment, record->m_shear, record->m_reduction});
  return out;
}

// A load of `kind` added to a case on `span`, as the load table enters one.
void AddLoad(genbeam::Beam& beam, CLastTvxRec* loadCase, int kind, int span, float x1, float extent, float v1,
             float v2) {
  auto* load = static_cast<CEnkLastTvxRec*>(
      CTvxRecordList::GetAt(loadCase->GetLoads()->Append(BeamCreateLoad(kind), 0, nullptr)));
  load->StorePtr(beam.run->GetSpans()->GetRecord(span), CEnkLastTvxRec::colMember);
  load->StoreFloat(x1, CEnkLastTvxRec::colX1);
  load->StoreFloat(extent, CEnkLastTvxRec::colExtent);
  load->StoreFloat(v1, CEnkLastTvxRec::colValue1);
  load->StoreFloat(v2, CEnkLastTvxRec::colValue2);
}

TEST(RecordRoad, ACaseSectionActionsSpanBySpanAreThoseOfTheWalkOverItsLoads) {
  std::mt19937 random(20261220);
  auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  for (int round = 0; round < 12; ++round) {
    genbeam::Options o;
    o.spans = std::uniform_int_distribution<int>(1, 8)(random);
    o.bySpan = round % 2 == 0;
    o.unequalSpans = round % 3 == 0;
    o.cantilevers = o.spans > 2 && round % 4 == 1;
    o.springsAndColumns = round % 5 == 2;
    o.mixedLoads = round % 3 == 1;
    SCOPED_TRACE(round);
    genbeam::Beam beam(o);
    // Loads of every kind at drawn places on drawn spans, several on one
    // span and in no order of place; a trapezoid may run past its span end
    // onto the next span.
    const int cases = beam.run->GetLoadCases()->GetCount();
    for (int i = 0; i < 6; ++i) {
      auto* loadCase = static_cast<CLastTvxRec*>(
          beam.run->GetLoadCases()->GetRecord(std::uniform_int_distribution<int>(0, cases - 1)(random)));
      const int span = std::uniform_int_distribution<int>(0, o.spans - 1)(random);
      const int kind = std::uniform_int_distribution<int>(BEAM_LOAD_UNIFORM, BEAM_LOAD_TRAPEZOID)(random);
      const float length = beam.run->GetSpans()->GetRecord(span)->GetFloat(CStavTvxElem::colLength);
      const float x1 = uniform(0.0f, 0.9f * length);
      const float reach = span + 1 < o.spans ? 1.2f : 1.0f;
      const float extent = kind == BEAM_LOAD_TRAPEZOID ? uniform(0.05f, reach) * (length - x1) : 0.0f;
      AddLoad(beam, loadCase, kind, span, kind == BEAM_LOAD_UNIFORM ? 0.0f : x1, extent, uniform(-20.0f, 30.0f),
              uniform(-20.0f, 30.0f));
    }
    ASSERT_EQ(beam.Calculate(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
    const std::vector<float> calculated = CaseSectionValues(beam);
    ASSERT_FALSE(calculated.empty());
    // The records' road over the same end forces: every case's section
    // records reset, given the end forces of their spans and then the
    // actions of each load in turn.
    for (CLastTvxRec* loadCase : TvxRecordsOf<CLastTvxRec>(beam.run->GetLoadCases()))
      ASSERT_TRUE(loadCase->ComputeSectionActions());
    const std::vector<float> expected = CaseSectionValues(beam);
    ASSERT_EQ(expected.size(), calculated.size());
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(std::bit_cast<uint32_t>(expected[i]), std::bit_cast<uint32_t>(calculated[i]))
          << "value " << i << ": " << expected[i] << " and " << calculated[i];
  }
}

// ---------------------------------------------------------------------------
// A long calculation lets events through, so that its progress dialog stays
// alive, and ends when Cancel is pressed.

int g_pumps = 0;
int g_cancelAt = 0;
void CountingPump() {
  if (++g_pumps == g_cancelAt) TvxCancelRequested = true;
}

// The calculate command's progress service for one run: a progress window
// and an event pump that presses Cancel at pump `cancelAt` (0: never).
struct ProgressShown {
  explicit ProgressShown(int cancelAt) {
    g_pumps = 0;
    g_cancelAt = cancelAt;
    TvxSetEventPump(&CountingPump);
    TvxSetProgressWindow(reinterpret_cast<CWnd*>(&g_pumps));
  }
  ~ProgressShown() {
    TvxSetProgressWindow(nullptr);
    TvxSetEventPump(nullptr);
    g_cancelAt = 0;
  }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;
};

TEST(LongCalculation, AHundredSpansBySpanLetEventsThroughAndCancelEndsTheRun) {
  genbeam::Options o;
  o.spans = 100;
  o.bySpan = true;
  genbeam::Beam beam(o);
  constexpr int kDone = BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS;
  ASSERT_EQ(beam.Calculate(), kDone);
  const std::vector<snapshot::Line> calculated = snapshot::Take(beam.run);

  int pumps = 0;
  {
    ProgressShown progress(0);
    ASSERT_EQ(beam.Calculate(), kDone);
    pumps = g_pumps;
  }
  // Events all through the run, several per span.
  EXPECT_GT(pumps, 4 * o.spans);
  // Cancel half-way and at the last event (in the deflections): each ends the run.
  for (int at : {pumps / 2, pumps}) {
    SCOPED_TRACE(at);
    ProgressShown progress(at);
    EXPECT_THROW(beam.Calculate(), CUserException);
    EXPECT_EQ(g_pumps, at);  // nothing ran on after Cancel
  }
  // The next run is whole again and stores what the first one did.
  ASSERT_EQ(beam.Calculate(), kDone);
  for (const std::string& difference : snapshot::Compare(calculated, snapshot::Take(beam.run), 0.0, 0.0))
    ADD_FAILURE() << difference;
}

}  // namespace
