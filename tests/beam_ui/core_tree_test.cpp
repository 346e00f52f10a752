// The record tree of a beam document: the input chapters of a new document,
// the result chapters that a calculation adds and an edit takes away, the
// numbered spans and the data-group commands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/statics/beam_solver.h"
#include "engine/statics/list_ids.h"
#include "framework/records/undo.h"
#include "tests/beam_ui/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace beamtest {
namespace {

using Lines = std::vector<std::string>;

// The outline has one line per item, with two more spaces for each level, and is compared line by
// line, so order and nesting count as well as the labels. BuildBeam adds its section, load cases
// and combinations below these nine lines.
const Lines kInputTree = {
    "Statikk for kontinuerlig bjelke",
    "  Materialdata",
    "  Geometri",
    "    Hovedgeometri",
    "    Tverrsnittsgeometrier",
    "    Søylegeometrier",
    "  Laster",
    "    Lasttilfelle",
    "    Lastkombinasjon",
};

using TreeTest = BeamUiTest;

TEST_F(TreeTest, ANewDocumentShowsTheInputChaptersOnly) {
  NewDocument();
  ASSERT_NE(Tree(), nullptr);
  EXPECT_EQ(TreeOutline(Tree()->GetTreeCtrl()), kInputTree);
  // The tree keeps a separate reference to the root of the results; it must be null as long as
  // there are none.
  EXPECT_EQ(Tree()->GetResultRootItem(), nullptr);
}

TEST_F(TreeTest, ACalculationAddsTheResultChaptersAndAnEditRemovesThem) {
  NewDocument();
  BuildBeam(2);
  ASSERT_TRUE(Calculate());
  // The beam has one section, two load cases, two combinations and two spans. "1,35 G + 1,5 Q"
  // gets no "Forskyvning" of its own while "G + Q" does, and the two reaction chapters under
  // "Ekstremverdier" are there because the beam has both kinds of combination.
  const Lines expected = {
      "Statikk for kontinuerlig bjelke",
      "  Materialdata",
      "  Geometri",
      "    Hovedgeometri",
      "    Tverrsnittsgeometrier",
      "      300x600",
      "    Søylegeometrier",
      "  Laster",
      "    Lasttilfelle",
      "      G",
      "      Q",
      "    Lastkombinasjon",
      "      1,35 G + 1,5 Q",
      "      G + Q",
      "  Statikkresultater",
      "    Ekstremverdier",
      "      Snittkrefter",
      "        Feltnummer: 1",
      "        Feltnummer: 2",
      "      Forskyvning",
      "      Oppleggskrefter Bruddkombinasjoner",
      "      Oppleggskrefter Brukskombinasjoner",
      "    Enkeltkombinasjoner",
      "      1,35 G + 1,5 Q",
      "        Snittkrefter",
      "          Feltnummer: 1",
      "          Feltnummer: 2",
      "        Oppleggskrefter",
      "      G + Q",
      "        Snittkrefter",
      "          Feltnummer: 1",
      "          Feltnummer: 2",
      "        Forskyvning",
      "        Oppleggskrefter",
  };
  EXPECT_EQ(TreeOutline(Tree()->GetTreeCtrl()), expected);
  EXPECT_NE(Tree()->GetResultRootItem(), nullptr);
  CTreeItemRef single = FindItem(Tree()->GetTreeCtrl(), "Enkeltkombinasjoner");
  EXPECT_EQ(single.GetCheck(), 1);

  // A changed span length makes the results invalid: the chapters go.
  ASSERT_TRUE(EditSpanLength(0, 5000.0f));
  // The edit must reset the calculation state to 0 as well as clear the chapters.
  EXPECT_EQ(ActiveDocument()->GetCalcState(), 0);
  // Nine lines of an empty document, plus one section, two load cases and two combinations, make
  // 14.
  EXPECT_EQ(TreeOutline(Tree()->GetTreeCtrl()).size(), 14u);
  EXPECT_TRUE(FindItem(Tree()->GetTreeCtrl(), "Statikkresultater").IsEmpty());
  // A reference kept here would point to an item that the tree has already removed.
  EXPECT_EQ(Tree()->GetResultRootItem(), nullptr);
}

// Which reaction and deflection chapters a calculation shows, by the kinds
// of combination the beam has.
struct ResultCase {
  const char* name;
  // The first two flags choose which combinations the test builds; the three after them are the
  // chapters expected in return.
  bool uls;
  bool sls;
  bool displacements;
  bool ulsReactions;
  bool slsReactions;
  // The warning of the missing kind, or null.
  const char* warning;
};

class ResultChapters : public BeamUiTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultChapters, FollowTheCombinationKinds) {
  const ResultCase& c = GetParam();
  NewDocument();
  // Built by hand and not with BuildBeam, which brings both kinds of combination; here either kind
  // must be possible to leave out.
  CBeamBuilder b = Builder();
  b.AddSection("300x600", 180000.0f, 5.4e9f);
  b.AddSpan(6000.0f);
  CLastKBRec* g = b.AddLoadCase("G", 1);
  CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(0), 0, 0, 10.0f);
  if (c.uls) CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), g, {});
  if (c.sls) CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks"), g, {});
  tvxtest::ScriptedMessageBox boxes;
  // The script has to be in place before the calculation, which shows the warning while it runs.
  // With both kinds present no message is expected.
  if (c.warning) boxes.ExpectText(c.warning);
  // A missing kind gives a warning, not a failure: the calculation must still succeed.
  ASSERT_TRUE(Calculate());
  const Lines extremes = ChildLabels(FindItem(Tree()->GetTreeCtrl(), "Ekstremverdier"));
  // Counting to exactly one catches a chapter listed twice as well as a missing one.
  auto has = [&](const std::string& label) { return std::count(extremes.begin(), extremes.end(), label) == 1; };
  EXPECT_TRUE(has("Snittkrefter"));
  EXPECT_EQ(has("Forskyvning"), c.displacements);
  EXPECT_EQ(has("Oppleggskrefter Bruddkombinasjoner"), c.ulsReactions);
  EXPECT_EQ(has("Oppleggskrefter Brukskombinasjoner"), c.slsReactions);
}

// Deflections and service reactions follow the service combinations, and the ultimate reactions
// follow the ultimate ones. With "SlsOnly" the section forces are still there, taken from the
// service combinations as the warning says.
INSTANTIATE_TEST_SUITE_P(Kinds, ResultChapters,
                         ::testing::Values(ResultCase{"UlsOnly", true, false, false, true, false,
                                                      "Ingen bruksgrensekombinasjoner er definert. Nedbøyninger kan "
                                                      "ikke beregnes."},
                                           ResultCase{"SlsOnly", false, true, true, false, true,
                                                      "Ingen bruddgrensekombinasjoner er definert. Statikkresultater "
                                                      "bruker bruksgrensekombinasjoner."},
                                           ResultCase{"Both", true, true, true, true, true, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a span deleted and brought back by Undo, or a span added, a new
// calculation lists every span under the section forces, as the table does.
struct SpanEditCase {
  const char* name;
  // Runs between the two calculations. It returns void, which the ASSERT macros need in the
  // function that uses them.
  std::function<void(BeamUiTest&, CStatBjelkTvxRec&)> edit;
};

class SpansAfterAnEdit : public BeamUiTest, public ::testing::WithParamInterface<SpanEditCase> {};

TEST_P(SpansAfterAnEdit, EachSpanHasItsItemAfterTheNextCalculation) {
  NewDocument();
  BuildBeam(3);
  ASSERT_TRUE(Calculate());
  GetParam().edit(*this, Beam());
  ASSERT_TRUE(Calculate());
  // Counted after the edit: 3 when the deleted span came back, 4 when one was added.
  const int spans = Beam().GetSpans()->GetCount();
  Lines expected;
  for (int i = 1; i <= spans; ++i) expected.push_back("Feltnummer: " + std::to_string(i));
  CTreeCtrlEx& tree = Tree()->GetTreeCtrl();
  // The first child of "Ekstremverdier" is its "Snittkrefter" item. It is reached by position
  // because the same label occurs again under the single combinations.
  EXPECT_EQ(ChildLabels(FindItem(tree, "Ekstremverdier").GetChild()), expected);
  for (const char* combination : {"1,35 G + 1,5 Q", "G + Q"}) {
    // The combinations' names also stand under "Lastkombinasjon" among the input, so the search
    // goes through the children of "Enkeltkombinasjoner" and not through the whole tree.
    CTreeItemRef single = FindItem(tree, "Enkeltkombinasjoner").GetChild();
    while (!single.IsEmpty() && single.GetLabel() != combination) single = single.GetNextSibling();
    ASSERT_FALSE(single.IsEmpty()) << combination;
    EXPECT_EQ(ChildLabels(single.GetChild()), expected) << combination;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SpansAfterAnEdit,
    ::testing::Values(SpanEditCase{"DeletedAndUndone",
                                   [](BeamUiTest&, CStatBjelkTvxRec& beam) {
                                     CBjelkeDocument* doc = DynamicDowncast<CBjelkeDocument>(beam.GetDocument());
                                     ASSERT_NE(doc, nullptr);
                                     {
                                       // The block ends the undo action before UndoCommand is
                                       // called below, and keeps the scripted answer alive while
                                       // the removal asks its question.
                                       tvxtest::ScriptedMessageBox boxes;
                                       boxes.ExpectText(
                                           "Dette feltet har laster. Skal disse lastene slettes?\n\nFelt 2: G, Q",
                                           IDYES);
                                       // Gathers the removal of the span and of its loads into one
                                       // action, so that the single Undo below brings the span
                                       // back.
                                       CTvxUndoActionScope action(doc->GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
                                       // Index 1 is the second span, which is why the question
                                       // names "Felt 2".
                                       beam.GetSpans()->RemoveAt(1, 0, nullptr);
                                     }
                                     ASSERT_EQ(beam.GetSpans()->GetCount(), 2);
                                     doc->UndoCommand();
                                     ASSERT_EQ(beam.GetSpans()->GetCount(), 3);
                                   }},
                      SpanEditCase{"Added",
                                   [](BeamUiTest&, CStatBjelkTvxRec& beam) {
                                     // One more than the three spans from BuildBeam. No loads are
                                     // put on it, yet it must get its item too.
                                     CBeamBuilder(&beam).AddSpan(4000.0f);
                                     ASSERT_EQ(beam.GetSpans()->GetCount(), 4);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeTest, AStateWithoutStaticsBuildsNoResultChapters) {
  CBjelkeDocument& doc = NewDocument();
  BuildBeam(1);
  // The state is set directly, with no calculation behind it, to get deflections without the
  // statics that the result chapters depend on.
  doc.SetCalcState(BEAM_RESULT_DEFLECTIONS);
  EXPECT_TRUE(FindItem(Tree()->GetTreeCtrl(), "Statikkresultater").IsEmpty());
  // Asking for the result tree directly must add nothing either, and say so with 0.
  EXPECT_EQ(doc.BuildResultTree(Tree()->GetTreeCtrl()), 0);
}

// The numbered span items of a span list node, whatever the results.
TEST_F(TreeTest, InsertedAndRemovedSpansAreNumberedInOrder) {
  NewDocument();
  BuildBeam(3);
  CTreeCtrlEx& tree = Tree()->GetTreeCtrl();
  CStavKBList* spans = Beam().GetSpans();
  // Outside a document's tree nobody owns the list's change view: the test
  // does, with the span items' views below it.
  std::unique_ptr<CTvxChangeView> owner(spans->GetChangeView(1, false));
  owner->SetTreeOwner(true);
  // Inserted at the root, next to the document's own items, so the numbering is tested apart from
  // the result chapters.
  CTreeItemRef item = tree.InsertItem("Snittkrefter", 40, 41, owner.get(), TVI_ROOT, TVI_LAST);
  auto* node = DynamicDowncast<CHvnFeltNode>(item.GetNode());
  ASSERT_NE(node, nullptr);
  // The list and the label column are set before Attach, after which the span items must be there
  // without a further call.
  node->CreateSpreadInfo(spans);
  node->SetLabelColumn(BEAM_SPAN_LABEL_COLUMN, 0);
  node->Attach(41, true, 0, BEAM_ITEMS_RESULT);
  EXPECT_EQ(ChildLabels(item), (Lines{"Feltnummer: 1", "Feltnummer: 2", "Feltnummer: 3"}));
  // Kept to recognise the second span later. The labels are only running numbers and cannot show
  // which span an item stands for; the view can, and after the insertion it has to be found on the
  // third item.
  const CTvxChangeView* secondBefore = item.GetChild().GetNextSibling().GetChangeView();

  // A span inserted before the second: the old second is now number 3.
  spans->InsertAt(1, true, 0, nullptr);
  EXPECT_EQ(ChildLabels(item), (Lines{"Feltnummer: 1", "Feltnummer: 2", "Feltnummer: 3", "Feltnummer: 4"}));
  EXPECT_EQ(item.GetChild().GetNextSibling().GetNextSibling().GetChangeView(), secondBefore);

  // The first two removed (their loads too): the rest close up from number 1.
  tvxtest::ScriptedMessageBox boxes;
  // Only span 1 is named although two are removed: the other is the one just inserted, which has
  // no loads.
  boxes.ExpectText("Dette feltet har laster. Skal disse lastene slettes?\n\nFelt 1: G, Q", IDYES);
  // Takes the old first span and the inserted one. The old second and third remain and must now be
  // called 1 and 2.
  spans->RemoveRange(0, 2, 0, nullptr);
  EXPECT_EQ(ChildLabels(item), (Lines{"Feltnummer: 1", "Feltnummer: 2"}));
}

TEST_F(TreeTest, NewColumnAddsTheFirstColumnAndEditsItsLabel) {
  NewDocument();
  // The list has to be empty at the start, so that the item found below is the new column and the
  // undo leads back to 0.
  ASSERT_EQ(Beam().GetColumnGeometries()->GetCount(), 0);
  ASSERT_TRUE(ActiveFrame()->ExecuteCommand(ID_BEAM_NEW_COLUMN));
  ASSERT_EQ(Beam().GetColumnGeometries()->GetCount(), 1);
  CTreeItemRef columns = FindItem(Tree()->GetTreeCtrl(), "Søylegeometrier");
  CTreeItemRef first = columns.GetChild();
  ASSERT_FALSE(first.IsEmpty());
  // The new item must be selected and its label open for editing, so that the user can type a name
  // at once.
  EXPECT_EQ(CTreeItemRef(Tree()->GetTreeCtrl().GetSelectedItem(), &Tree()->GetTreeCtrl()), first);
  EXPECT_TRUE(Tree()->GetTreeCtrl().IsEditingLabel());
  // The label edit is closed before the undo removes the item it belongs to.
  Tree()->GetTreeCtrl().EndEditLabelNow(true);
  // One undo step takes it away again.
  ActiveDocument()->UndoCommand();
  EXPECT_EQ(Beam().GetColumnGeometries()->GetCount(), 0);
}

// Each "new" command appends to its list and selects the new item.
struct NewCase {
  const char* name;
  // The command, the list it appends to and the chapter that shows that list belong together; a
  // row that mixes them fails on the count of the list or of the chapter.
  UINT command;
  int listId;
  const char* chapter;
};

class NewGroup : public BeamUiTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(NewGroup, AppendsOneRecordAsOneUndoStep) {
  const NewCase& c = GetParam();
  NewDocument();
  CTvxRecordList* list = Beam().GetModelList(c.listId);
  // Both counts are taken first and compared as differences, so the test does not depend on what a
  // new document already holds.
  const int before = list->GetCount();
  const int undoBefore = ActiveDocument()->GetUndoList()->GetUndoCount();
  ASSERT_TRUE(ActiveFrame()->ExecuteCommand(c.command));
  EXPECT_EQ(list->GetCount(), before + 1);
  EXPECT_EQ(ActiveDocument()->GetUndoList()->GetUndoCount(), undoBefore + 1);
  CTreeItemRef chapter = FindItem(Tree()->GetTreeCtrl(), c.chapter);
  // The chapter must have as many children as the list has records, so the tree has followed the
  // command without being rebuilt by the test.
  EXPECT_EQ(static_cast<int>(ChildLabels(chapter).size()), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NewGroup,
    ::testing::Values(NewCase{"Section", ID_BEAM_NEW_SECTION, TEK_LIST_GEOMETRIES, "Tverrsnittsgeometrier"},
                      NewCase{"Column", ID_BEAM_NEW_COLUMN, TEK_LIST_COLUMN_SUPPORTS, "Søylegeometrier"},
                      NewCase{"LoadCase", ID_BEAM_NEW_LOAD_CASE, TEK_LIST_LOAD_CASES, "Lasttilfelle"},
                      NewCase{"Combination", ID_BEAM_NEW_COMBINATION, TEK_LIST_COMBINATIONS, "Lastkombinasjon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeTest, DeleteGroupIsDisabledOnAChapterThatCannotBeCut) {
  NewDocument();
  // The delete command goes by the selected item. "Geometri" merely groups other chapters and
  // holds no record that could be cut.
  ASSERT_TRUE(FindItem(Tree()->GetTreeCtrl(), "Geometri").Select());
  CCmdUI ui;
  ui.m_nID = ID_BEAM_DELETE_GROUP;
  ActiveFrame()->UpdateCommand(ui);
  EXPECT_FALSE(ui.m_bEnabled);
}

}  // namespace
}  // namespace beamtest
