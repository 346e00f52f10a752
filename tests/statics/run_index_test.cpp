// A run of a beam calculated before takes the records of its nodes, spans
// and sections from what the last run found. Whatever happened in between
// (nothing, an edit of a support, a load or the material, a regeneration of
// the combinations and its undo), every stored value must be what a fresh
// document with the same input stores.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/statics/section_results.h"
#include "framework/records/undo.h"
#include "platform/core/services.h"
#include "tests/statics/generated_beam.h"
#include "tests/statics/result_snapshot.h"

namespace {

constexpr int kBoth = BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS;
constexpr DWORD kTyped = TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER;

// A document's values compared with another's: the same input summed in the
// same order stores the same numbers.
void ExpectSameValues(CTvxRecord* expected, CTvxRecord* actual, const std::string& what) {
  const std::vector<std::string> differences =
      snapshot::Compare(snapshot::Take(expected), snapshot::Take(actual), 1e-12, 0.0);
  EXPECT_TRUE(differences.empty()) << what << ": " << (differences.empty() ? "" : differences.front());
}

CKnuteOpplKBElem* Support(genbeam::Beam& beam, int i) {
  return static_cast<CKnuteOpplKBElem*>(beam.run->GetNodes()->GetRecord(i));
}

// An inner support (the first when there is none) made a spring of `spring`.
void MakeSpring(genbeam::Beam& beam, float spring) {
  const int count = beam.run->GetNodes()->GetCount();
  CKnuteOpplKBElem* support = Support(beam, count > 2 ? 1 : 0);
  support->SetInt(BEAM_SUPPORT_SPRING, kTyped, nullptr, CKnuteOpplKBElem::colType);
  support->SetFloat(spring, kTyped, nullptr, CKnuteOpplKBElem::colSpring);
}

// The beam's material given a modulus half as large again: every span's
// stiffness changes, no list and no support does.
void MakeStiffer(genbeam::Beam& beam) {
  CTvxRecord* material = beam.run->GetMaterials()->GetRecord(0);
  const float modulus = material->GetFloat(CGenMatTvxRec::colModulus);
  material->SetFloat(1.5f * modulus, kTyped, nullptr, CGenMatTvxRec::colModulus);
}

// The first load of the last case given another value.
void ChangeLoad(genbeam::Beam& beam, float value) {
  CTvxRecordList* cases = beam.run->GetLoadCases();
  auto* loadCase = static_cast<CLastTvxRec*>(cases->GetRecord(cases->GetCount() - 1));
  loadCase->GetLoads()->GetRecord(0)->SetFloat(value, kTyped, nullptr, CEnkLastTvxRec::colValue1);
}

genbeam::Options Draw(std::mt19937& random) {
  genbeam::Options o;
  o.spans = std::uniform_int_distribution<int>(1, 9)(random);
  auto coin = [&] { return std::uniform_int_distribution<int>(0, 1)(random) == 1; };
  o.bySpan = coin();
  o.unequalSpans = coin();
  o.cantilevers = o.spans > 2 && coin();
  o.springsAndColumns = coin();
  o.mixedLoads = coin();
  return o;
}

std::string Describe(const genbeam::Options& o) {
  return std::to_string(o.spans) + " spans" + (o.bySpan ? ", by span" : "") + (o.unequalSpans ? ", unequal" : "") +
         (o.cantilevers ? ", cantilevers" : "") + (o.springsAndColumns ? ", springs" : "") +
         (o.mixedLoads ? ", mixed loads" : "");
}

TEST(RunIndex, ARunAfterAnotherStoresWhatAFreshDocumentStores) {
  std::mt19937 random(20261218);
  for (int round = 0; round < 10; ++round) {
    const genbeam::Options o = Draw(random);
    const std::string name = Describe(o);
    SCOPED_TRACE(name);
    genbeam::Beam fresh(o);
    ASSERT_EQ(fresh.CalculateCommand(), kBoth);

    // Nothing changed in between.
    genbeam::Beam again(o);
    ASSERT_EQ(again.CalculateCommand(), kBoth);
    ASSERT_EQ(again.CalculateCommand(), kBoth);
    ExpectSameValues(fresh.run, again.run, "second run");
    // From the third run on nothing is walked again: the index and the
    // deflection records found by the run before are taken over.
    for (const char* run : {"third run", "fourth run"}) {
      ASSERT_EQ(again.CalculateCommand(), kBoth);
      ExpectSameValues(fresh.run, again.run, run);
    }

    // A support and a load edited after a run, against a fresh document
    // with the same edits; the spring's value leaves every list as it was.
    genbeam::Beam edited(o);
    for (int run = 0; run < 3; ++run) ASSERT_EQ(edited.CalculateCommand(), kBoth);
    MakeSpring(edited, 3.0e10f);
    ASSERT_EQ(edited.CalculateCommand(), kBoth);
    MakeSpring(edited, 7.0e9f);
    ChangeLoad(edited, 9.0f);
    ASSERT_EQ(edited.CalculateCommand(), kBoth);
    genbeam::Beam freshEdited(o);
    MakeSpring(freshEdited, 7.0e9f);
    ChangeLoad(freshEdited, 9.0f);
    ASSERT_EQ(freshEdited.CalculateCommand(), kBoth);
    ExpectSameValues(freshEdited.run, edited.run, "after edits");

    // The material made stiffer after a run: the stiffness and its inverse
    // are formed anew although no list changed.
    genbeam::Beam stiffened(o);
    for (int run = 0; run < 3; ++run) ASSERT_EQ(stiffened.CalculateCommand(), kBoth);
    MakeStiffer(stiffened);
    ASSERT_EQ(stiffened.CalculateCommand(), kBoth);
    genbeam::Beam freshStiffened(o);
    MakeStiffer(freshStiffened);
    ASSERT_EQ(freshStiffened.CalculateCommand(), kBoth);
    ExpectSameValues(freshStiffened.run, stiffened.run, "after the material was made stiffer");

    // The combinations made anew by the generator, a run, and that undone:
    // the first combinations are back, their rows as the generator made
    // them, which is what a fresh document with its combinations made anew
    // holds.
    genbeam::Beam regenerated(o);
    auto* regeneratedCombinations = DynamicDowncast<CKombinasjonerKBList>(regenerated.run->GetCombinations());
    ASSERT_NE(regeneratedCombinations, nullptr);
    ASSERT_GT(regeneratedCombinations->Generate(true, true), 0);
    ASSERT_EQ(regenerated.CalculateCommand(), kBoth);
    genbeam::Beam undone(o);
    ASSERT_EQ(undone.CalculateCommand(), kBoth);
    CTvxUndoList* undo = undone.run->GetUndoList();
    ASSERT_NE(undo, nullptr);
    auto* combinations = DynamicDowncast<CKombinasjonerKBList>(undone.run->GetCombinations());
    ASSERT_NE(combinations, nullptr);
    const int before = undo->GetUndoCount();
    ASSERT_GT(combinations->Generate(true, true), 0);
    ASSERT_EQ(undo->GetUndoCount(), before + 1);
    ASSERT_EQ(undone.CalculateCommand(), kBoth);
    ExpectSameValues(regenerated.run, undone.run, "combinations made anew");
    undo->Undo();
    ASSERT_EQ(undone.CalculateCommand(), kBoth);
    ExpectSameValues(regenerated.run, undone.run, "after an undo");
  }
}

// The displacement records of the sections (each SLS combination's and the
// envelope), as a snapshot's lines.
std::vector<snapshot::Line> Displacements(CTvxRecord* root) {
  std::vector<snapshot::Line> out;
  for (snapshot::Line& line : snapshot::Take(root))
    if (line.cls == "CTverrForskyKBRec" || line.cls == "CTverrForskyExtKBRec") out.push_back(std::move(line));
  return out;
}

// A calculation's deflection step takes the serviceability combinations'
// moments from the statics run just before it; the deflection step on its
// own reads them from the combinations' records. Both store the same
// values, after a first run, repeated runs and a load edited in between.
TEST(RunIndex, TheCalculationsDeflectionsAreThoseOfTheStepOnItsOwn) {
  std::mt19937 random(20261220);
  for (int round = 0; round < 8; ++round) {
    const genbeam::Options o = Draw(random);
    SCOPED_TRACE(Describe(o));
    genbeam::Beam beam(o);
    for (int run = 0; run < 4; ++run) {
      if (run == 2) ChangeLoad(beam, 11.0f);
      ASSERT_EQ(beam.CalculateCommand(), kBoth);
      const std::vector<snapshot::Line> calculated = snapshot::Take(beam.run);
      ASSERT_TRUE(beam.run->CalcDeflections());
      for (const std::string& difference : snapshot::Compare(calculated, snapshot::Take(beam.run), 0.0, 0.0))
        ADD_FAILURE() << "run " << run << ": " << difference;
    }
  }
}

// A run that does not go on to the deflections, after runs that did, leaves
// every section's displacement records as new sections have them, as in a
// document calculated only so; the next run with the deflections stores
// them all again.
TEST(RunIndex, ARunWithoutTheDeflectionsLeavesTheDisplacementsAsNew) {
  std::mt19937 random(20261219);
  for (int round = 0; round < 6; ++round) {
    const genbeam::Options o = Draw(random);
    SCOPED_TRACE(Describe(o));
    genbeam::Beam staticsOnly(o);
    staticsOnly.request->StoreBool(false, CStaBjeBerRec::colDeflections);
    ASSERT_EQ(staticsOnly.CalculateCommand(), BEAM_RESULT_STATICS);
    genbeam::Beam repeated(o), fresh(o);
    ASSERT_EQ(fresh.CalculateCommand(), kBoth);
    for (int run = 0; run < 3; ++run) ASSERT_EQ(repeated.CalculateCommand(), kBoth);
    repeated.request->StoreBool(false, CStaBjeBerRec::colDeflections);
    ASSERT_EQ(repeated.CalculateCommand(), BEAM_RESULT_STATICS);
    const std::vector<snapshot::Line> expected = Displacements(staticsOnly.run);
    ASSERT_FALSE(expected.empty());
    for (const std::string& difference : snapshot::Compare(expected, Displacements(repeated.run), 0.0, 0.0))
      ADD_FAILURE() << difference;
    repeated.request->StoreBool(true, CStaBjeBerRec::colDeflections);
    ASSERT_EQ(repeated.CalculateCommand(), kBoth);
    ExpectSameValues(fresh.run, repeated.run, "with the deflections again");
  }
}

// A section's displacement list may hold more than its envelope. The kept
// sections' records a run does not write (the extra ones) are left as new
// records have them, on every span, the beam's ends and its inner spans
// alike; the others hold what a fresh document holds.
TEST(RunIndex, KeptDisplacementRecordsTheRunDoesNotWriteAreLeftAsNew) {
  struct Case {
    genbeam::Options options;
    int section;  // the section of each span given an extra record
  };
  auto options = [](int spans, bool bySpan, bool cantilevers) {
    genbeam::Options o;
    o.spans = spans;
    o.bySpan = bySpan;
    o.cantilevers = cantilevers;
    return o;
  };
  const Case cases[] = {{options(4, true, false), 3}, {options(5, false, true), 0}, {options(3, true, true), 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.options));
    genbeam::Beam beam(c.options);
    ASSERT_EQ(beam.CalculateCommand(), kBoth);
    std::vector<CTverrForskyExtKBRec*> extra;
    for (CStavTvxElem* member : TvxRecordsOf<CStavTvxElem>(beam.run->GetSpans())) {
      auto* section = static_cast<CTvxTverrElem*>(member->GetSections()->GetRecord(c.section));
      ASSERT_NE(section, nullptr);
      CTvxRecordList* list = section->GetList(TEK_LIST_SECTION_DISPLACEMENT);
      ASSERT_EQ(list->GetCount(), 1);
      auto* record = DynamicDowncast<CTverrForskyExtKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
      ASSERT_NE(record, nullptr);
      extra.push_back(record);
    }
    // Runs that walk the lists anew, then runs that take the last one's
    // records over, each after the extra records were given values.
    for (int run = 0; run < 3; ++run) {
      for (CTverrForskyExtKBRec* record : extra) {
        record->m_max = 5.0f;
        record->m_min = -5.0f;
      }
      ASSERT_EQ(beam.CalculateCommand(), kBoth);
      for (CTverrForskyExtKBRec* record : extra) {
        EXPECT_EQ(record->m_max, record->GetRecordInfo()->GetFloatInitialValue(CTverrForskyExtKBRec::colMax));
        EXPECT_EQ(record->m_min, record->GetRecordInfo()->GetFloatInitialValue(CTverrForskyExtKBRec::colMin));
      }
    }
    // Without the extra records the document is a fresh one's.
    for (CTverrForskyExtKBRec* record : extra) {
      CTvxRecordList* list =
          static_cast<CTvxTverrElem*>(record->GetOwnerRecord())->GetList(TEK_LIST_SECTION_DISPLACEMENT);
      list->RemoveAt(1, 0, nullptr);
    }
    ASSERT_EQ(beam.CalculateCommand(), kBoth);
    ASSERT_EQ(beam.CalculateCommand(), kBoth);
    genbeam::Beam fresh(c.options);
    ASSERT_EQ(fresh.CalculateCommand(), kBoth);
    ExpectSameValues(fresh.run, beam.run, "the extra records removed");
  }
}

}  // namespace
