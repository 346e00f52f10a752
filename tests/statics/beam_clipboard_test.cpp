// The beam model on the clipboard: what one beam copies arrives in another
// with its values, one record is added beside the others, a whole list
// replaces the list, a paste is one undo step, and a damaged payload changes
// nothing and says so.
#include "engine/statics/beam_clipboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include "engine/statics/beam_layouts.h"
#include "framework/records/clipboard_payload.h"
#include "framework/records/undo.h"
#include "tests/statics/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using beamfix::BeamModel;

// The application registers the formats at start; these tests have none.
const bool kFormatsRegistered = [] {
  // Initialising this constant runs the loop before any test starts, and the returned true exists
  // only to give the constant a value. The index k is both the BEAM_CF_ number and the place in
  // the name table, so the two must keep the same order.
  const auto& names = BeamClipboardFormatNames();
  for (int k = 0; k < BEAM_CF_COUNT; ++k)
    BeamSetClipboardFormatId(k, TvxRegisterClipboardFormat(names[static_cast<size_t>(k)]));
  return true;
}();

UINT Format(int format) { return BeamGetClipboardFormatId(format); }

// Every column of every record of the beam's input, pointers as the index of
// their target in its list: equal texts, equal input.
std::string Dump(CTvxRecord* record) {
  // The stream keeps its default of six significant digits, so float columns are compared to that
  // precision: a second moment of 5.4e9f is written as 5.4e+09.
  std::ostringstream out;
  for (int column = 0; column < record->GetColumnCount(); ++column) {
    switch (record->GetColumnType(column)) {
      case TVX_COL_BYTE: out << int(record->GetByte(column)); break;
      case TVX_COL_BOOL:
      case TVX_COL_INT:
      case TVX_COL_LONG: out << record->GetInt(column); break;
      case TVX_COL_FLOAT: out << record->GetFloat(column); break;
      case TVX_COL_DOUBLE: out << record->GetDouble(column); break;
      case TVX_COL_STRING: out << '"' << record->GetString(column) << '"'; break;
      case TVX_COL_PTR: {
        // An address would differ between two beams holding the same input, while an index lets
        // them be compared. A null pointer is written as @-1.
        CTvxRecord* target = record->GetPtr(column);
        out << '@' << (target ? target->GetIndex() : -1);
        break;
      }
      default: out << '?'; break;
    }
    out << ' ';
  }
  return out.str();
}

// Dump of a record writes its columns only, so the loads of a case and the rows of a combination
// are added here, indented one step deeper. The downcasts give null for records of other types,
// which lets one function serve all the lists.
std::string Dump(CTvxRecordList* list, const char* name) {
  std::string text = std::string(name) + ":\n";
  for (CTvxRecord* record : list->Records()) {
    text += "  " + Dump(record) + "\n";
    if (auto* loadCase = DynamicDowncast<CLastTvxRec>(record))
      for (CTvxRecord* load : loadCase->GetLoads()->Records()) text += "    " + Dump(load) + "\n";
    if (auto* combination = DynamicDowncast<CKombTvxRec>(record))
      for (CTvxRecord* row : combination->GetRows()->Records()) text += "    " + Dump(row) + "\n";
    // A span's cross-section is looked up at its start, x = 0, and written by name. A span without
    // a section there gets no such line.
    if (auto* span = DynamicDowncast<CStavTvxElem>(record))
      if (CTGeomTvxRec* section = span->FindSegmentAt(0.0f, true)) text += "    section " + section->m_name + "\n";
  }
  return text;
}

// The before-and-after checks in the undo and damage tests see only what is written here. A list
// left out of this sum could change without a test noticing, so a new input list belongs here as
// well.
std::string Dump(CStatBjelkTvxRec* run) {
  return Dump(run->GetMaterials(), "material") + Dump(run->GetGeometries(), "sections") +
         Dump(run->GetColumnGeometries(), "columns") + Dump(run->GetSpans(), "spans") + Dump(run->GetNodes(), "nodes") +
         Dump(run->GetLoadCases(), "cases") + Dump(run->GetCombinations(), "combinations");
}

// Two spans, two sections, a column under the middle support, a permanent
// and a variable case with three kinds of load, and one combination.
struct SourceBeam : BeamModel {
  // The order matters: spans must exist before b.Span, SetSpanGeometry and the supports can refer
  // to them, and both cases must exist before the combination's rows take g and q.
  SourceBeam() {
    CBeamBuilder b(run);
    b.SetMaterial(32000, 2500);
    b.AddSection("300x600", 180000, 5.4e9f);
    CTGeomKBRec* narrow = b.AddSection("300x500", 150000, 3.125e9f);
    b.AddSpan(6000);
    b.AddSpan(4500);
    run->GetSpans()->SetSpanGeometry(1, narrow);
    b.SetSupport(0, BEAM_SUPPORT_CLAMPED);
    // Support 1 gets no SetSupport call: hanging the column under it also makes it
    // BEAM_SUPPORT_COLUMN_BELOW, which the geometry test reads back.
    b.AddColumnBelow(1, "S1", 3000, 2.7e9f, 30000, 1);
    g = b.AddLoadCase("G", 1);
    CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(0), 0, 0, 10);
    q = b.AddLoadCase("Q", 2, true);
    CBeamBuilder::AddLoad(q, BEAM_LOAD_POINT, b.Span(1), 1500, 0, 50);
    CBeamBuilder::AddLoad(q, BEAM_LOAD_TRAPEZOID, b.Span(0), 1000, 2000, 5, 15);
    uls = b.AddCombination(TEK_COMB_ULS, "Brudd");
    CBeamBuilder::AddRow(uls, g, {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f});
    CBeamBuilder::AddRow(uls, q,
                         {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 0.7f, .kind = CEnkKombTvxRec::kindVariable});
  }
  CLastKBRec* g;
  CLastKBRec* q;
  CKombKBRec* uls;
};

// A beam of two spans without loads or combinations.
struct TargetBeam : BeamModel {
  // Two spans are needed because the pasted loads name spans 0 and 1 by index. The length 5000 is
  // neither of the source's 6000 and 4500, so pasting the geometry leaves a visible change.
  TargetBeam() {
    CBeamBuilder b(run);
    b.AddSection("Standard", 100000, 1e9f);
    b.AddSpan(5000);
    b.AddSpan(5000);
  }
};

// ASSERT_TRUE needs a function returning void, so a failed copy is only recorded here and the null
// pointer goes back to the caller. Paste tests for null before it dereferences and counts it as a
// failed paste.
std::unique_ptr<CTvxDataObject> Copy(CTvxDataSource* source) {
  std::unique_ptr<CTvxDataObject> data = BeamCreateClipboardData(source);
  EXPECT_TRUE(data);
  return data;
}

bool Paste(CTvxDataSource* target, const CTvxDataObject* data) { return data && BeamPasteClipboardData(target, *data); }

// The single loads of a case: kind, span index, x1, extent, q1, q2.
std::vector<std::string> Loads(CLastTvxRec* loadCase) {
  // A point load of 50 at 1500 on the second span reads "1 span 1 1500 0 50 0": kind 1, span index
  // 1, x1, no extent, then the two values. A load without a span gets index -1. Comparing whole
  // lists of these lines checks the order of the loads too.
  std::vector<std::string> loads;
  for (CTvxRecord* load : loadCase->GetLoads()->Records()) {
    std::ostringstream out;
    CTvxRecord* span = load->GetPtr(CEnkLastTvxRec::colMember);
    out << load->GetInt(CEnkLastTvxRec::colType) << " span " << (span ? span->GetIndex() : -1) << " "
        << load->GetFloat(CEnkLastTvxRec::colX1) << " " << load->GetFloat(CEnkLastTvxRec::colExtent) << " "
        << load->GetFloat(CEnkLastTvxRec::colValue1) << " " << load->GetFloat(CEnkLastTvxRec::colValue2);
    loads.push_back(out.str());
  }
  return loads;
}

// ---- what travels

TEST(BeamClipboard, LoadCasesAndCombinationsArriveInAnotherBeam) {
  SourceBeam a;
  TargetBeam b;
  auto cases = Copy(a.run->GetLoadCases());
  auto combinations = Copy(a.run->GetCombinations());
  ASSERT_TRUE(Paste(b.run->GetLoadCases(), cases.get()));
  // The cases go in first, because each combination row finds its case by place in the target's
  // list. Pasted the other way round, the target would hold no cases for the rows to name.
  ASSERT_TRUE(Paste(b.run->GetCombinations(), combinations.get()));

  CTvxRecordList* pasted = b.run->GetLoadCases();
  ASSERT_EQ(pasted->GetCount(), 2);
  auto* g = static_cast<CLastTvxRec*>(pasted->GetRecord(0));
  auto* q = static_cast<CLastTvxRec*>(pasted->GetRecord(1));
  EXPECT_EQ(g->GetString(CLastTvxRec::colName), "G");
  EXPECT_EQ(q->GetString(CLastTvxRec::colName), "Q");
  // Spans by their place: the loads lie on the target's spans of the same number.
  EXPECT_EQ(Loads(g), (std::vector<std::string>{"0 span 0 0 0 10 0"}));
  EXPECT_EQ(Loads(q), (std::vector<std::string>{"1 span 1 1500 0 50 0", "3 span 0 1000 2000 5 15"}));
  // Point and trapezoidal loads have record classes of their own. The texts above would also match
  // if the paste had stored the right kind number in a record of the wrong class.
  EXPECT_TRUE(DynamicDowncast<CPunktLastKBRec>(q->GetLoads()->GetRecord(0)));
  EXPECT_TRUE(DynamicDowncast<CTrapesLastKBRec>(q->GetLoads()->GetRecord(1)));

  ASSERT_EQ(b.run->GetCombinations()->GetCount(), 1);
  auto* uls = static_cast<CKombTvxRec*>(b.run->GetCombinations()->GetRecord(0));
  EXPECT_EQ(uls->GetString(CKombTvxRec::colName), "Brudd");
  EXPECT_EQ(uls->GetType(), TEK_COMB_ULS);
  ASSERT_EQ(uls->GetRows()->GetCount(), 2);
  CTvxRecord* rowG = uls->GetRows()->GetRecord(0);
  CTvxRecord* rowQ = uls->GetRows()->GetRecord(1);
  // The rows point at the target's own cases, found by their place in the list.
  EXPECT_EQ(rowG->GetPtr(CEnkKombTvxRec::colLoadCase), g);
  EXPECT_EQ(rowQ->GetPtr(CEnkKombTvxRec::colLoadCase), q);
  EXPECT_FLOAT_EQ(rowG->GetFloat(CEnkKombTvxRec::colGammaMax), 1.35f);
  EXPECT_EQ(rowQ->GetInt(CEnkKombTvxRec::colKind), CEnkKombTvxRec::kindVariable);
  EXPECT_FLOAT_EQ(rowQ->GetFloat(CEnkKombTvxRec::colGammaMax), 1.5f);
  EXPECT_FLOAT_EQ(rowQ->GetFloat(CEnkKombTvxRec::colGammaMin), 0.0f);
  // A pasted row keeps its own psi, whatever the kind rule would set.
  EXPECT_FLOAT_EQ(rowQ->GetFloat(CEnkKombTvxRec::colPsi), 0.7f);
}

TEST(BeamClipboard, TheGeometryAndTheMaterialArriveInAnEmptyBeam) {
  SourceBeam a;
  // A bare model already has one material, so the material is pasted onto that record, while
  // sections and columns arrive as whole lists.
  BeamModel b;
  // Sections and columns first: the main geometry names them by their place.
  const std::pair<CTvxDataSource*, CTvxDataSource*> pastes[] = {
      {a.run->GetMaterials()->GetRecord(0), b.run->GetMaterials()->GetRecord(0)},
      {a.run->GetGeometries(), b.run->GetGeometries()},
      {a.run->GetColumnGeometries(), b.run->GetColumnGeometries()},
  };
  for (const auto& [from, to] : pastes) {
    auto data = Copy(from);
    ASSERT_TRUE(Paste(to, data.get()));
  }
  // The node list stands for the main geometry: its payload brings the spans along, so the beam
  // goes from no spans to two and from one support to three.
  auto geometry = Copy(a.run->GetNodes());
  ASSERT_TRUE(Paste(b.run->GetNodes(), geometry.get()));

  CTvxRecord* material = b.run->GetMaterials()->GetRecord(0);
  EXPECT_FLOAT_EQ(material->GetFloat(CGenMatTvxRec::colModulus), 32000);
  EXPECT_FLOAT_EQ(material->GetFloat(CGenMatTvxRec::colDensity), 2500);
  ASSERT_EQ(b.run->GetGeometries()->GetCount(), 2);
  auto* narrow = static_cast<CTGeomKBRec*>(b.run->GetGeometries()->GetRecord(1));
  EXPECT_EQ(narrow->m_name, "300x500");
  EXPECT_FLOAT_EQ(narrow->GetArea(), 150000);
  EXPECT_FLOAT_EQ(narrow->GetSecondMoment(), 3.125e9f);
  ASSERT_EQ(b.run->GetColumnGeometries()->GetCount(), 1);
  CTvxRecord* column = b.run->GetColumnGeometries()->GetRecord(0);
  EXPECT_EQ(Dump(column), Dump(a.run->GetColumnGeometries()->GetRecord(0)));

  ASSERT_EQ(b.SpanCount(), 2);
  EXPECT_FLOAT_EQ(b.Span(0)->GetFloat(CStavTvxElem::colLength), 6000);
  EXPECT_FLOAT_EQ(b.Span(1)->GetFloat(CStavTvxElem::colLength), 4500);
  EXPECT_EQ(b.Span(0)->FindSegmentAt(0.0f, true)->m_name, "300x600");
  EXPECT_EQ(b.Span(1)->FindSegmentAt(0.0f, true), narrow);
  ASSERT_EQ(b.NodeCount(), 3);
  EXPECT_EQ(b.Node(0)->GetSupportType(), BEAM_SUPPORT_CLAMPED);
  EXPECT_EQ(b.Node(1)->GetSupportType(), BEAM_SUPPORT_COLUMN_BELOW);
  EXPECT_EQ(b.Node(1)->GetColumnBelow(), column);
  // The x of the last support is the sum of the spans, 6000 + 4500 = 10500.
  EXPECT_FLOAT_EQ(b.Node(2)->GetFloat(CKnuteTvxElem::colX), 10500);
}

// ---- where a paste goes

TEST(BeamClipboard, OneRecordIsAddedToItsListAndOverwritesNone) {
  struct Case {
    const char* name;
    std::function<CTvxRecordList*(CStatBjelkTvxRec*)> list;
    int nameColumn;
    int copied;  // index of the record copied in the source
  } cases[] = {
      {"section", [](CStatBjelkTvxRec* r) -> CTvxRecordList* { return r->GetGeometries(); }, CTGeomTvxRec::colName, 1},
      {"column", [](CStatBjelkTvxRec* r) -> CTvxRecordList* { return r->GetColumnGeometries(); },
       CSoylOpplTvxElem::colName, 0},
      {"load case", [](CStatBjelkTvxRec* r) -> CTvxRecordList* { return r->GetLoadCases(); }, CLastTvxRec::colName, 1},
      {"combination", [](CStatBjelkTvxRec* r) -> CTvxRecordList* { return r->GetCombinations(); }, CKombTvxRec::colName,
       0},
  };
  for (const Case& c : cases)
    for (bool onList : {false, true}) {
      // Each pass pastes into a beam of its own. The target is a full SourceBeam, so its lists
      // already hold records that the paste could wrongly overwrite.
      SourceBeam a;
      SourceBeam b;
      CTvxRecordList* target = c.list(b.run);
      // Names of their own, so that a section's name stays unique.
      for (int i = 0; i < target->GetCount(); ++i)
        target->GetRecord(i)->StoreString("Kept" + std::to_string(i), c.nameColumn);
      const std::string kept = Dump(target->GetRecord(0));
      const int before = target->GetCount();
      CTvxRecord* copied = c.list(a.run)->GetRecord(c.copied);
      auto data = Copy(copied);
      const std::string what = std::string(c.name) + (onList ? " on the list" : " on a record");
      ASSERT_TRUE(Paste(onList ? static_cast<CTvxDataSource*>(target) : target->GetRecord(0), data.get())) << what;
      ASSERT_EQ(target->GetCount(), before + 1) << what;
      EXPECT_EQ(Dump(target->GetRecord(0)), kept) << what;
      // The old count is the index of the new last record: with two sections before the paste, the
      // added one stands at index 2.
      EXPECT_EQ(target->GetRecord(before)->GetString(c.nameColumn), copied->GetString(c.nameColumn)) << what;
    }
}

TEST(BeamClipboard, AWholeListReplacesTheRecordsOfTheList) {
  SourceBeam a;
  TargetBeam b;
  // This case must be gone afterwards. If the paste added to the list instead, the names would
  // read Gammel, G, Q.
  CBeamBuilder(b.run).AddLoadCase("Gammel");
  auto cases = Copy(a.run->GetLoadCases());
  ASSERT_TRUE(Paste(b.run->GetLoadCases(), cases.get()));
  std::vector<std::string> names;
  for (CTvxRecord* loadCase : b.run->GetLoadCases()->Records())
    names.push_back(loadCase->GetString(CLastTvxRec::colName));
  EXPECT_EQ(names, (std::vector<std::string>{"G", "Q"}));
}

TEST(BeamClipboard, APasteIsOneUndoStep) {
  SourceBeam a;
  TargetBeam b;
  CBeamBuilder(b.run).AddLoadCase("Gammel");
  CTvxUndoList* undo = b.doc.GetUndoList();
  ASSERT_TRUE(undo);
  undo->Clear();
  // Three kinds of paste are tried: a list that is replaced, the main geometry, and one case added
  // to the list. Each is undone again, so each starts from the same beam.
  for (CTvxDataSource* source :
       {static_cast<CTvxDataSource*>(a.run->GetLoadCases()), static_cast<CTvxDataSource*>(a.run->GetNodes()),
        static_cast<CTvxDataSource*>(a.run->GetLoadCases()->GetRecord(1))}) {
    const std::string before = Dump(b.run);
    auto data = Copy(source);
    CTvxDataSource* target =
        source == a.run->GetNodes() ? static_cast<CTvxDataSource*>(b.run->GetNodes()) : b.run->GetLoadCases();
    ASSERT_TRUE(Paste(target, data.get()));
    // A paste that reported success but did nothing would leave the same text after Undo as well,
    // so a change is demanded first.
    ASSERT_NE(Dump(b.run), before);
    ASSERT_EQ(undo->GetUndoCount(), 1);
    undo->Undo();
    EXPECT_EQ(Dump(b.run), before);
    undo->Clear();
  }
}

// ---- damaged payloads

struct Target {
  int format;
  // Picks the object that belongs to the format, and serves both ways: as what is copied in one
  // beam and as what is pasted onto in the other.
  std::function<CTvxDataSource*(CStatBjelkTvxRec*)> source;
};

const Target kTargets[] = {
    {BEAM_CF_MATERIAL, [](CStatBjelkTvxRec* r) -> CTvxDataSource* { return r->GetMaterials()->GetRecord(0); }},
    {BEAM_CF_MAIN_GEOMETRY, [](CStatBjelkTvxRec* r) -> CTvxDataSource* { return r->GetNodes(); }},
    {BEAM_CF_ALL_SECTIONS, [](CStatBjelkTvxRec* r) -> CTvxDataSource* { return r->GetGeometries(); }},
    {BEAM_CF_ONE_SECTION, [](CStatBjelkTvxRec* r) -> CTvxDataSource* { return r->GetGeometries()->GetRecord(1); }},
    {BEAM_CF_ALL_COLUMNS, [](CStatBjelkTvxRec* r) -> CTvxDataSource* { return r->GetColumnGeometries(); }},
    {BEAM_CF_ONE_COLUMN, [](CStatBjelkTvxRec* r) -> CTvxDataSource* { return r->GetColumnGeometries()->GetRecord(0); }},
    {BEAM_CF_ALL_LOAD_CASES, [](CStatBjelkTvxRec* r) -> CTvxDataSource* { return r->GetLoadCases(); }},
    {BEAM_CF_ONE_LOAD_CASE, [](CStatBjelkTvxRec* r) -> CTvxDataSource* { return r->GetLoadCases()->GetRecord(1); }},
    {BEAM_CF_ALL_COMBINATIONS, [](CStatBjelkTvxRec* r) -> CTvxDataSource* { return r->GetCombinations(); }},
    {BEAM_CF_ONE_COMBINATION,
     [](CStatBjelkTvxRec* r) -> CTvxDataSource* { return r->GetCombinations()->GetRecord(0); }},
};

// Pastes bytes under a format and expects the refusal and an unchanged beam.
void ExpectRefused(CStatBjelkTvxRec* run, CTvxDataSource* target, int format, const std::string& bytes,
                   const std::string& what) {
  const std::string before = Dump(run);
  const int undoSteps = run->GetDocument()->GetUndoList()->GetUndoCount();
  CTvxDataObject data;
  data.SetData(Format(format), bytes);
  // The box has to be in place before the paste to receive its message. Pending is 0 once the
  // expected text has been shown, so a silent refusal fails too.
  tvxtest::ScriptedMessageBox box;
  box.ExpectText(TVX_PASTE_FAILED_TEXT);
  EXPECT_FALSE(BeamPasteClipboardData(target, data)) << what;
  EXPECT_EQ(box.Pending(), 0u) << what;
  EXPECT_EQ(Dump(run), before) << what;
  EXPECT_EQ(run->GetDocument()->GetUndoList()->GetUndoCount(), undoSteps) << what;
}

TEST(BeamClipboard, ACutShortPayloadOfAnyFormatChangesNothing) {
  SourceBeam a;
  SourceBeam b;
  for (const Target& t : kTargets) {
    auto data = Copy(t.source(a.run));
    std::string bytes;
    ASSERT_TRUE(data->GetData(Format(t.format), bytes)) << t.format;
    // With no bytes the loop below would not run and the test would pass without trying anything.
    ASSERT_FALSE(bytes.empty());
    // Lengths 0 to size - 1 cover each proper prefix; the full length is left out because it is a
    // valid payload. The same target beam serves for them all, since ExpectRefused checks that it
    // stays as it was.
    for (size_t length = 0; length < bytes.size(); ++length)
      ExpectRefused(b.run, t.source(b.run), t.format, bytes.substr(0, length),
                    "format " + std::to_string(t.format) + " cut at " + std::to_string(length));
  }
}

std::string Int32(std::int32_t value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

TEST(BeamClipboard, CountsFlagsAndTypesThatDoNotFitChangeNothing) {
  SourceBeam a;
  SourceBeam b;
  auto bytesOf = [&](CTvxDataSource* source, int format) {
    std::string bytes;
    Copy(source)->GetData(Format(format), bytes);
    return bytes;
  };
  const std::string oneCase = bytesOf(a.g, BEAM_CF_ONE_LOAD_CASE);
  const std::string oneSection = bytesOf(a.run->GetGeometries()->GetRecord(0), BEAM_CF_ONE_SECTION);
  const std::string allCases = bytesOf(a.run->GetLoadCases(), BEAM_CF_ALL_LOAD_CASES);
  const std::string geometry = bytesOf(a.run->GetNodes(), BEAM_CF_MAIN_GEOMETRY);
  // The first five rows swap the leading four bytes for a number that cannot hold and keep the
  // rest, so a single field is wrong. The last puts three 0xFF bytes in after byte eight and
  // shifts what follows.
  struct Case {
    const char* what;
    int format;
    std::string bytes;
  } cases[] = {
      {"a self-weight flag that is neither 0 nor 1", BEAM_CF_ONE_LOAD_CASE, Int32(7) + oneCase.substr(4)},
      {"a cross-section type this model does not make", BEAM_CF_ONE_SECTION, Int32(99) + oneSection.substr(4)},
      {"a negative number of load cases", BEAM_CF_ALL_LOAD_CASES, Int32(-1) + allCases.substr(4)},
      {"more load cases than the data holds", BEAM_CF_ALL_LOAD_CASES, Int32(0x7fffffff) + allCases.substr(4)},
      {"more spans than the data holds", BEAM_CF_MAIN_GEOMETRY, Int32(1000000) + geometry.substr(4)},
      {"a text longer than the data", BEAM_CF_ONE_LOAD_CASE, oneCase.substr(0, 8) + "\xff\xff\xff" + oneCase.substr(8)},
  };
  for (const Case& c : cases) {
    CTvxDataSource* target = nullptr;
    for (const Target& t : kTargets)
      if (t.format == c.format) target = t.source(b.run);
    ExpectRefused(b.run, target, c.format, c.bytes, c.what);
  }
}

TEST(BeamClipboard, ObjectsThatAreNotModelInputCopyNothing) {
  SourceBeam a;
  EXPECT_FALSE(BeamCanCopy(a.run));
  // Spans are copied with the main geometry through the node list, and a combination row with its
  // combination, so neither can be copied alone.
  EXPECT_FALSE(BeamCanCopy(a.run->GetSpans()));
  EXPECT_FALSE(BeamCanCopy(a.uls->GetRows()->GetRecord(0)));
  EXPECT_FALSE(BeamCreateClipboardData(a.run->GetSpans()));
  EXPECT_TRUE(BeamAcceptedClipboardFormats(a.run).empty());
  // The vector comparison fixes the order too: a list names the whole-list format before the
  // single one. A record, below, takes only the single format.
  EXPECT_EQ(BeamAcceptedClipboardFormats(a.run->GetLoadCases()),
            (std::vector<UINT>{Format(BEAM_CF_ALL_LOAD_CASES), Format(BEAM_CF_ONE_LOAD_CASE)}));
  EXPECT_EQ(BeamAcceptedClipboardFormats(a.g), (std::vector<UINT>{Format(BEAM_CF_ONE_LOAD_CASE)}));
}

}  // namespace
