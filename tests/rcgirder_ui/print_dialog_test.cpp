// The concrete beam's print-contents dialog: the concrete items stand where
// the statics tree leaves room for them, each tick reaches its column (the
// output record's own, a span's choice or a reinforcement section's), and the
// report played to PDF leaves out what was unticked in the dialog.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_printout.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/ui/rcg_print_dialog.h"
#include "programs/rcgirder/report/rcg_report.h"
#include "tests/beam_ui/printout_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"
#include "tests/support/test_env.h"

namespace {

using R = CBetBjeUtsRec;

// Each test starts from the example beam and the run's print-contents record. Open builds the
// dialog on that run, Find and Tick work its tree as a user would, and the tests then read the
// columns of the records behind the items. ReportText runs the calculation and plays the report
// from the same document, so a tick can be followed from the tree through the record to the
// printed text. What a test adds to the run goes in before Open.
class RcgPrintDialog : public rcgui::WindowTest {
 protected:
  void SetUp() override {
    rcgui::WindowTest::SetUp();
    g.run->LoadPageDefaults();
    RcgBuildExampleBeam(g.run);
    // A borrowed pointer into the run's data. The tests read it after a tick to see what the
    // dialog wrote.
    contents = DynamicDowncast<CBetBjeUtsRec>(g.run->GetPrintoutContents());
    ASSERT_NE(contents, nullptr);
  }
  void TearDown() override {
    // The report test closes and releases the dialog itself, so the pointer may be null here.
    if (dialog) dialog->DestroyWindow();
    dialog.reset();
    rcgui::WindowTest::TearDown();
  }
  CBetBjeUtsDial& Open() {
    dialog = std::make_unique<CBetBjeUtsDial>(g.run);
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this method
    // returns a reference.
    EXPECT_TRUE(dialog->Create(nullptr));
    return *dialog;
  }
  // The first item of that text, depth first below `under` (any item when null).
  HTREEITEM Find(const std::string& text, HTREEITEM under = nullptr) {
    CTreeCtrlEx* tree = dialog->GetTree();
    HTREEITEM found = nullptr;
    // A std::function, so that the lambda can call itself. Once an item is found, the loop
    // condition ends the walk at every level, and a null child ends it at once.
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
      for (; item && !found; item = tree->GetNextSiblingItem(item)) {
        if (tree->GetItemText(item) == text) found = item;
        walk(tree->GetChildItem(item));
      }
    };
    // With `under` given, the search starts at its children, so the item itself is never the
    // result.
    walk(under ? tree->GetChildItem(under) : tree->GetRootItem());
    return found;
  }
  // As the user clicks the check box.
  void Tick(HTREEITEM item, bool on) {
    ASSERT_NE(item, nullptr);
    // Sets the state on the Qt item itself, so the dialog has to notice the change and write the
    // column. Nothing here touches the record.
    CTreeCtrl::ItemOf(item)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  }
  std::string Parent(HTREEITEM item) {
    CTreeCtrlEx* tree = dialog->GetTree();
    // A missing item and a top-level item both give an empty string, so a failed Find shows up as
    // a failed comparison of names.
    HTREEITEM parent = item ? tree->GetParentItem(item) : nullptr;
    return parent ? tree->GetItemText(parent) : std::string();
  }
  // The report as pdftotext reads it; empty on failure.
  std::string ReportText(const std::string& name) {
    auto* request = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    // The result of the calculation must be stored as the document's state before the report is
    // printed from that document.
    g.doc.SetCalcState(request->RunCalculation());
    return rcgui::PlayedReportText(g.doc, tvxtest::MakeTempDir("rcgprintdialog"), name, true);
  }

  rcgui::Girder g{1};
  CBetBjeUtsRec* contents = nullptr;
  // Declared after the girder, so it is destroyed before the run it was built on.
  std::unique_ptr<CBetBjeUtsDial> dialog;
};

TEST_F(RcgPrintDialog, TheConcreteItemsStandBetweenTheCombinationsAndTheResults) {
  CBetBjeUtsDial& dlg = Open();
  const std::vector<std::string> labels = dlg.Labels();
  auto at = [&](const std::string& text) {
    // The index of the first label with that text, or the number of labels when there is none. The
    // checks below use that value to tell a missing item.
    return static_cast<int>(std::find(labels.begin(), labels.end(), text) - labels.begin());
  };
  // A selection of the items and not the whole tree: span 2 is passed over between "Nødv. armering
  // felt 1" and "felt 3", for example. Other items may stand between two entries, but the entries
  // must keep this order.
  const std::vector<std::string> order = {"Materialdata",
                                          "Alle data.",
                                          "Tegne arbeidsdiagram",
                                          "Armering tekst.",
                                          "Armering grafisk",
                                          "Kapasitetskontroll",
                                          "Armeringsoversikt.",
                                          "Nødv. armering felt 1",
                                          "Nødv. armering felt 3",
                                          "Minimumsarmering.",
                                          "Minimumsarmering ikke oppfylt.",
                                          "Kapasitetsutnyttelser feltvis",
                                          "Kapasitetsutnyttelser snittvis",
                                          "Sammendrag felt 1",
                                          "Momentutnyttelser",
                                          "Kurver for momentutnyttelser",
                                          "Moment felt 1",
                                          "Skjærutnyttelser",
                                          "Kurver for skjærutnyttelser",
                                          "Skjær felt 3",
                                          "Rissutnyttelser",
                                          "Kurver for rissutnyttelser",
                                          "Riss felt 2",
                                          "Mengder."};
  for (size_t i = 0; i < order.size(); ++i) {
    // A missing text would get the highest index and could pass the order check as the later of a
    // pair, so presence is checked first.
    ASSERT_LT(at(order[i]), static_cast<int>(labels.size())) << order[i];
    if (i > 0) {
      EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
    }
  }
  // The concrete items come before the statics results and after the combinations.
  EXPECT_LT(at("Utskrift Kombinasjoner"), at("Armering tekst."));
  EXPECT_LT(at("Mengder."), at("Statikkresultater"));
  // The example beam has three spans, so the label for a fourth must be missing, which `at`
  // reports as the label count.
  EXPECT_EQ(at("Nødv. armering felt 4"), static_cast<int>(labels.size())) << "three spans";
  // The list of labels is flat and shows order only; the nesting is checked through the parents.
  EXPECT_EQ(Parent(Find("Alle data.")), "Materialdata");
  EXPECT_EQ(Parent(Find("Armering grafisk")), "Armering tekst.");
  EXPECT_EQ(Parent(Find("Mengder.")), "Kapasitetskontroll");
  EXPECT_EQ(Parent(Find("Momentutnyttelser")), "Kapasitetsutnyttelser feltvis");
  // The groups have no check box; every concrete option starts ticked.
  EXPECT_EQ(dlg.FindBound(Find("Kapasitetskontroll")), nullptr);
  EXPECT_EQ(dlg.GetTree()->GetCheck(Find("Mengder.")), 1);
}

TEST_F(RcgPrintDialog, TicksReachTheirColumns) {
  CBetBjeUtsDial& dlg = Open();
  Tick(Find("Mengder."), false);
  // The column is read straight after the tick: the dialog writes it at once, with no confirming
  // step.
  EXPECT_EQ(contents->GetInt(R::colQuantities), 0);
  Tick(Find("Tegne arbeidsdiagram"), false);
  EXPECT_EQ(contents->GetInt(R::colDiagrams), 0);
  EXPECT_EQ(contents->GetInt(R::colAllData), 1);
  // A span item ticks its own span's choice and no other.
  CTvxRecordList* spans = contents->GetConcreteSpanChoices();
  // Labels count spans from 1 and records from 0, so "Moment felt 2" belongs to record 1. Records
  // 0 and 2 must still hold 0.
  Tick(Find("Moment felt 2"), true);
  EXPECT_EQ(spans->GetRecord(1)->GetInt(CDimFeltValgRec::colMoment), 1);
  EXPECT_EQ(spans->GetRecord(0)->GetInt(CDimFeltValgRec::colMoment), 0);
  EXPECT_EQ(spans->GetRecord(2)->GetInt(CDimFeltValgRec::colMoment), 0);
  // The opposite direction: this choice starts ticked, so clearing span 3 puts 0 in record 2 while
  // record 1 keeps its 1.
  Tick(Find("Nødv. armering felt 3"), false);
  EXPECT_EQ(spans->GetRecord(2)->GetInt(CDimFeltValgRec::colRequired), 0);
  EXPECT_EQ(spans->GetRecord(1)->GetInt(CDimFeltValgRec::colRequired), 1);
  // The preset "none" of the statics tree leaves the concrete choices alone.
  dlg.SetItemChecks(BEAM_PRINT_GROUP_SMALL, false);
  EXPECT_EQ(contents->GetInt(R::colAllData), 1);
}

TEST_F(RcgPrintDialog, EachReinforcementSectionHasItsItem) {
  CTvxRecordList* sections = g.run->GetReinforcementSections();
  ASSERT_NE(sections, nullptr);
  for (const char* name : {"A", "B"}) {
    // Append gives a position, GetAt the record there, and the cast the section type. The name
    // stored below becomes the end of the item's label, "Snitt A" or "Snitt B".
    auto* section = DynamicDowncast<CArmSnittRec>(CTvxRecordList::GetAt(sections->Append(nullptr, 0, nullptr)));
    ASSERT_NE(section, nullptr);
    section->StoreString(name, CArmSnittRec::colName);
  }
  // Opened only now, with both sections already in the run for the tree to list.
  Open();
  HTREEITEM b = Find("Snitt B");
  EXPECT_EQ(Parent(b), "Armering grafisk");
  Tick(b, false);
  EXPECT_EQ(sections->GetRecord(1)->GetInt(CArmSnittRec::colInclude), 0);
  // Section A was not touched and still holds 1, so a new section starts as included.
  EXPECT_EQ(sections->GetRecord(0)->GetInt(CArmSnittRec::colInclude), 1);
}

TEST_F(RcgPrintDialog, TheReportLeavesOutWhatWasUnticked) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  Open();
  // Nothing of "Kapasitetskontroll" nor the quantities; of "Armering" only
  // the minimum reinforcement.
  for (const char* item :
       {"Armering tekst.", "Armering grafisk", "Minimumsarmering ikke oppfylt.", "Kapasitetsutnyttelser feltvis",
        "Mengder.", "Nødv. armering felt 1", "Nødv. armering felt 2", "Nødv. armering felt 3", "Sammendrag felt 1",
        "Sammendrag felt 2", "Sammendrag felt 3"})
    Tick(Find(item), false);
  // The window is gone before the report is made, so the choices can reach it only through the
  // records.
  dialog->DestroyWindow();
  dialog.reset();
  const std::string text = ReportText("rcg-valg");
  // An empty text would pass every check for an absent phrase below, so a failed print has to stop
  // the test here.
  ASSERT_FALSE(text.empty());
  for (const char* absent : {"Armering i underkant", "Bøylearmering", "Minimumskrav som ikke er oppfylt",
                             "Nødvendig armeringsareal", "Kapasitetskontroll", "Mengder"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  // The minimum reinforcement was left ticked and must still print, which shows that the options
  // act one by one.
  EXPECT_NE(text.find("Minimumsarmering, lengderetning"), std::string::npos);
}

}  // namespace

namespace {

using RcgStaticsPrintDialog = rcgui::WindowTest;

// The girder is created with 0 here and with 1 in the tests above. "Materialdata" is in both
// trees, so finding it shows that the tree was filled and that the concrete items are missing for
// the right reason.
TEST_F(RcgStaticsPrintDialog, AStaticsModelKeepsTheStaticsTree) {
  rcgui::Girder g(0);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(5000);
  CBetBjeUtsDial dialog(g.run);
  ASSERT_TRUE(dialog.Create(nullptr));
  const std::vector<std::string> labels = dialog.Labels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Materialdata"), labels.end());
  for (const char* concrete : {"Alle data.", "Armering tekst.", "Kapasitetskontroll", "Mengder."})
    EXPECT_EQ(std::find(labels.begin(), labels.end(), concrete), labels.end()) << concrete;
  dialog.DestroyWindow();
}

}  // namespace
