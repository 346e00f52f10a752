// "&Slett datagruppe" on the data groups of the tree: a load case, a
// combination, a cross-section or a column geometry is deleted as one undo
// step, with what hangs on it asked about first (rows of combinations, spans
// of the section, supports on the column); Cancel keeps everything, and Undo
// brings the model back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/statics/list_ids.h"
#include "framework/records/undo.h"
#include "tests/beam_ui/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace beamtest {
namespace {

using DeleteGroupTest = BeamUiTest;

// The model as text: sections, spans with their section, supports with
// type and columns, load cases with their load count, combinations with
// their rows, the printout's combination choices.
std::vector<std::string> Outline(CStatBjelkTvxRec& run) {
  std::vector<std::string> lines;
  // A null record is written as "-", so a missing section, column or load case still takes up a
  // place in its line and the later fields keep their position.
  auto name = [](CTvxRecord* r) { return r ? r->GetString(0) : std::string("-"); };
  for (CTvxRecord* section : run.GetGeometries()->GetRecords()) lines.push_back("section " + name(section));
  for (CTvxRecord* r : run.GetSpans()->GetRecords()) {
    auto* span = DynamicDowncast<CStavTvxElem>(r);
    // Only the section at the start of the span, position 0, is read; a change of section further
    // along would not show in the outline.
    lines.push_back("span " + std::to_string(span->GetFloat(CStavTvxElem::colLength)) + " " +
                    name(span->FindSegmentAt(0.0f, true)));
  }
  for (CTvxRecord* r : run.GetNodes()->GetRecords()) {
    auto* support = DynamicDowncast<CKnuteOpplKBElem>(r);
    // Type first, then the column below, then the one above: "support 3 S1 -" has S1 below and
    // nothing above, "support 1 - -" has neither.
    lines.push_back("support " + std::to_string(support->GetInt(CKnuteOpplKBElem::colType)) + " " +
                    name(support->GetColumnBelow()) + " " + name(support->GetColumnAbove()));
  }
  for (CTvxRecord* column : run.GetColumnGeometries()->GetRecords()) lines.push_back("column " + name(column));
  for (CTvxRecord* r : run.GetLoadCases()->GetRecords()) {
    auto* loadCase = DynamicDowncast<CLastKBRec>(r);
    // A load case without a load list counts as 0, the same as one with an empty list.
    lines.push_back("case " + loadCase->GetString(CLastTvxRec::colName) + " " +
                    std::to_string(loadCase->GetLoads() ? loadCase->GetLoads()->GetCount() : 0));
  }
  for (CTvxRecord* r : run.GetCombinations()->GetRecords()) {
    auto* combination = DynamicDowncast<CKombKBRec>(r);
    std::string line = "combination " + combination->GetString(CKombTvxRec::colName) + ":";
    for (CTvxRecord* row : combination->GetRows()->GetRecords()) {
      // A row can outlive its load case. It then has a null pointer here and reads "-*1.500000"
      // instead of "Q*1.500000", which is how a row left behind is told from a row removed.
      CTvxRecord* loadCase = row->GetPtr(CEnkKombTvxRec::colLoadCase);
      line += " " + (loadCase ? loadCase->GetString(CLastTvxRec::colName) : std::string("-")) + "*" +
              std::to_string(row->GetFloat(CEnkKombTvxRec::colGammaMax));
    }
    lines.push_back(line);
  }
  // Choices that lead to no combination are skipped, so a choice line disappears both when the
  // choice is removed and when it merely loses its combination.
  for (CTvxRecord* choice : run.GetPrintoutContents()->GetCombinationChoices()->GetRecords())
    if (CKombTvxRec* combination = DynamicDowncast<CKombValgRec>(choice)->GetCombination())
      lines.push_back("choice " + combination->GetString(CKombTvxRec::colName));
  return lines;
}

// Matches by prefix, so "case Q" finds "case Q 2" whatever the load count, and "span" finds a span
// of any length. A prefix listed as gone must therefore match no remaining line, not just the one
// meant.
bool Contains(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

struct DeleteCase {
  // Also becomes the suffix of the test's name, so it has to be unique in the suite and made of
  // letters and digits.
  const char* name;
  const char* item;                                    // the tree item selected
  std::vector<std::pair<const char*, int>> questions;  // the messages asked, with the answers given
  // When false, the test also demands an unchanged outline and undo count, so gone and kept may be
  // left sparse.
  bool deleted;                                        // whether the group goes
  std::vector<std::string> gone;                       // outline lines (by their start) that go with it
  std::vector<std::string> kept;                       // outline lines (by their start) that stay
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of DeleteCase;
// without it a failure prints the parameter as raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteGroup : public BeamUiTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteGroup, DeletesAsOneUndoStepWhatTheAnswersAllow) {
  const DeleteCase& c = GetParam();
  NewDocument();
  BuildBeam(2);
  // Index 1 counts from zero: this is the support the column question calls "Opplegg: 2".
  CSoylOpplTvxElem* column = Builder().AddColumnBelow(1, "S1", 3000.0f, 6.75e8f, 30000.0f, 1.0f);
  // Announces the column's name after the builder has made it; the case for S1 looks up its tree
  // item by that label.
  column->NotifyChange(column, 0, nullptr, CSoylOpplTvxElem::colName, 0, false);
  CBjelkeDocument& doc = *ActiveDocument();
  CTvxUndoList& undo = *doc.GetUndoList();
  const std::vector<std::string> before = Outline(Beam());
  // Makes sure the column really hangs on the support first, since a "gone" line that was never
  // there would pass without proving anything.
  ASSERT_TRUE(Contains(before, "support 3 S1")) << ::testing::PrintToString(before);
  CTreeItemRef item = FindItem(Tree()->GetTreeCtrl(), c.item);
  ASSERT_FALSE(item.IsEmpty()) << c.item;
  ASSERT_TRUE(item.Select());
  CCmdUI ui;
  ui.m_nID = ID_BEAM_DELETE_GROUP;
  ActiveFrame()->UpdateCommand(ui);
  ASSERT_TRUE(ui.m_bEnabled);
  // Taken after the model is built, so that only the steps of the delete command are counted.
  const int undoBefore = undo.GetUndoCount();
  {
    // The scripted answers live only in this block, around the one command that may ask.
    tvxtest::ScriptedMessageBox boxes;
    for (const auto& [question, answer] : c.questions) boxes.ExpectText(question, answer);
    ASSERT_TRUE(ActiveFrame()->ExecuteCommand(ID_BEAM_DELETE_GROUP));
  }
  const std::vector<std::string> after = Outline(Beam());
  for (const std::string& line : c.gone) EXPECT_FALSE(Contains(after, line)) << line;
  for (const std::string& line : c.kept) EXPECT_TRUE(Contains(after, line)) << line;
  EXPECT_EQ(FindItem(Tree()->GetTreeCtrl(), c.item).IsEmpty(), c.deleted);
  if (!c.deleted) {
    EXPECT_EQ(after, before);
    EXPECT_EQ(undo.GetUndoCount(), undoBefore);
    // Cancel made no undo step, so going on to UndoCommand would take back something from building
    // the beam instead.
    return;
  }
  // An assertion rather than an expectation, because the undo below restores the earlier outline
  // only if the deletion is exactly one step.
  ASSERT_EQ(undo.GetUndoCount(), undoBefore + 1);
  doc.UndoCommand();
  // Compares the whole outline in order, so records must return to their old places with their old
  // links, including rows whose load case was cleared.
  EXPECT_EQ(Outline(Beam()), before);
  EXPECT_FALSE(FindItem(Tree()->GetTreeCtrl(), c.item).IsEmpty());
}

const char* const kRowsQuestion = "Denne lasten inngår i kombinasjoner. Skal de fjernes fra disse?";
// Each question names what it deletes: the spans of the section, the
// supports on the column, the span and its load cases.
const char* const kSpansQuestion = "Dette tverrsnitt er i bruk. Skal disse feltene slettes?\n\nFelt: 1, 2";
const char* const kColumnQuestion =
    "Denne søylegeometrien er i bruk. Skal disse oppleggene endres til Fri?\n\nOpplegg: 2";
// In the section case, span 2 is listed before span 1, after the question about the spans
// themselves.
const char* const kLoadsQuestion2 = "Dette feltet har laster. Skal disse lastene slettes?\n\nFelt 2: G, Q";
const char* const kLoadsQuestion1 = "Dette feltet har laster. Skal disse lastene slettes?\n\nFelt 1: G, Q";

// The gone and kept lines work in pairs. With Yes, "G*1.350000 Q" must vanish while the shorter
// "G*1.350000" remains, so just the Q row went. With No, the row stays as "-*1.500000". For the
// section, "case G 2" turning into "case G 0" shows that both loads went but the load case
// survived.
INSTANTIATE_TEST_SUITE_P(
    Groups, DeleteGroup,
    ::testing::Values(DeleteCase{"LoadCaseWithItsRows",
                                 "Q",
                                 {{kRowsQuestion, IDYES}},
                                 true,
                                 {"case Q", "combination 1,35 G + 1,5 Q: G*1.350000 Q"},
                                 {"case G", "combination 1,35 G + 1,5 Q: G*1.350000", "combination G + Q: G*1.000000"}},
                      DeleteCase{"LoadCaseLeavingItsRows",
                                 "Q",
                                 {{kRowsQuestion, IDNO}},
                                 true,
                                 {"case Q"},
                                 {"combination 1,35 G + 1,5 Q: G*1.350000 -*1.500000"}},
                      DeleteCase{"LoadCaseCancelled", "Q", {{kRowsQuestion, IDCANCEL}}, false, {}, {"case Q"}},
                      DeleteCase{"Combination",
                                 "G + Q",
                                 {},
                                 true,
                                 {"combination G + Q", "choice G + Q"},
                                 {"combination 1,35 G + 1,5 Q", "choice 1,35 G + 1,5 Q", "case Q"}},
                      DeleteCase{"SectionWithItsSpans",
                                 "300x600",
                                 {{kSpansQuestion, IDYES}, {kLoadsQuestion2, IDYES}, {kLoadsQuestion1, IDYES}},
                                 true,
                                 {"section 300x600", "span", "case G 2", "case Q 2"},
                                 {"case G 0", "case Q 0"}},
                      DeleteCase{
                          "SectionCancelled", "300x600", {{kSpansQuestion, IDCANCEL}}, false, {}, {"section 300x600"}},
                      DeleteCase{"ColumnFreeingItsSupport",
                                 "S1",
                                 {{kColumnQuestion, IDYES}},
                                 true,
                                 {"column S1", "support 3"},
                                 {"support 1 - -"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeleteGroupTest, ACombinationDeletedFromTheResultsTakesItsResultsAlong) {
  NewDocument();
  BuildBeam(2);
  // Calculating first is what puts the "Enkeltkombinasjoner" chapter in the tree.
  ASSERT_TRUE(Calculate());
  CTreeCtrlEx& tree = Tree()->GetTreeCtrl();
  CTreeItemRef single = FindItem(tree, "Enkeltkombinasjoner");
  ASSERT_FALSE(single.IsEmpty());
  // Searches only below the results chapter, because the combination also has an item among the
  // data groups and a search of the whole tree could return that one.
  CTreeItemRef item = single.GetChild();
  while (!item.IsEmpty() && item.GetLabel() != "G + Q") item = item.GetNextSibling();
  ASSERT_FALSE(item.IsEmpty());
  ASSERT_TRUE(item.Select());
  ASSERT_TRUE(ActiveFrame()->ExecuteCommand(ID_BEAM_DELETE_GROUP));
  EXPECT_EQ(Beam().GetCombinations()->GetCount(), 1);
  // The results were those of the model before: they go, and their chapters.
  EXPECT_EQ(ActiveDocument()->GetCalcState(), 0);
  // The whole chapter must go, although one combination is still in the model.
  EXPECT_TRUE(FindItem(tree, "Enkeltkombinasjoner").IsEmpty());
  ActiveDocument()->UndoCommand();
  // Undo is checked for the combination and its tree item only, not for the results.
  EXPECT_EQ(Beam().GetCombinations()->GetCount(), 2);
  EXPECT_FALSE(FindItem(tree, "G + Q").IsEmpty());
}

}  // namespace
}  // namespace beamtest
