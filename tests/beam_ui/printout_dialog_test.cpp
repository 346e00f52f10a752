// The output-contents dialog: the four presets tick exactly their groups of
// the tree and the bound columns follow, a check the user toggles reaches the
// record and a record change reaches the check, the per-span and
// per-combination choices stay in step with the model, and a model without
// serviceability combinations offers no serviceability branch.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QTreeWidgetItem>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "beam/statics_ui/beam_printout_dialog.h"
#include "beam/statics_ui/beam_printout_ids.h"
#include "tests/beam_ui/printout_fixture.h"

void tvx_resources_beam_link();

namespace {

using beamprint::PrintoutDocument;
using R = CStaBjeUtsRec;

// Two spans, G and Q, one ULS and one SLS combination (the generator's
// sets would do as well; two rows keep the tree short).
void BuildTwoSpanBeam(PrintoutDocument& d, bool withSls) {
  d.build.AddSection("300x600", 1.8e5f, 5.4e9f);
  d.build.AddSpan(6000.0f);
  d.build.AddSpan(4000.0f);
  CLastKBRec* g = d.build.AddLoadCase("G");
  CLastKBRec* q = d.build.AddLoadCase("Q");
  CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, d.build.Span(0), 0, 0, 10.0f);
  CBeamBuilder::AddLoad(q, BEAM_LOAD_UNIFORM, d.build.Span(1), 0, 0, 5.0f);
  CKombKBRec* uls = d.build.AddCombination(0, "Brudd");
  CBeamBuilder::AddRow(uls, g, {.gammaMax = 1.35f, .gammaMin = 1.0f});
  CBeamBuilder::AddRow(uls, q, {.gammaMax = 1.5f, .gammaMin = 0.0f, .kind = CEnkKombTvxRec::kindVariable});
  if (withSls) {
    CKombKBRec* sls = d.build.AddCombination(1, "Bruks");
    CBeamBuilder::AddRow(sls, g, {});
    CBeamBuilder::AddRow(sls, q, {.gammaMin = 0.0f, .kind = CEnkKombTvxRec::kindVariable});
  }
}

class PrintoutDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    tvx_resources_beam_link();
    BuildTwoSpanBeam(d, true);
  }
  void TearDown() override {
    if (dialog) dialog->DestroyWindow();
    dialog.reset();
  }
  CStaBjeUtsDial& Open() {
    dialog = std::make_unique<CStaBjeUtsDial>(d.run);
    EXPECT_TRUE(dialog->Create(nullptr));
    return *dialog;
  }
  // Every item of the tree, depth first.
  std::vector<HTREEITEM> Items() {
    std::vector<HTREEITEM> items;
    CTreeCtrlEx* tree = dialog->GetTree();
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
      for (; item; item = tree->GetNextSiblingItem(item)) {
        items.push_back(item);
        walk(tree->GetChildItem(item));
      }
    };
    walk(tree->GetRootItem());
    return items;
  }
  HTREEITEM FindItem(const std::string& text, HTREEITEM under = nullptr) {
    CTreeCtrlEx* tree = dialog->GetTree();
    for (HTREEITEM item : Items()) {
      if (tree->GetItemText(item) != text) continue;
      if (!under) return item;
      for (HTREEITEM p = tree->GetParentItem(item); p; p = tree->GetParentItem(p))
        if (p == under) return item;
    }
    return nullptr;
  }
  CKombValgRec* Choice(int i) {
    return DynamicDowncast<CKombValgRec>(d.Contents()->GetCombinationChoices()->GetRecord(i));
  }

  PrintoutDocument d;
  std::unique_ptr<CStaBjeUtsDial> dialog;
};

// What each preset leaves in the output record: the ticked columns, the
// extremes' span ticks and whether the combination choices are all ticked.
struct PresetCase {
  UINT button;
  const char* name;
  std::set<int> columns;
  bool spans;
  bool combinations;
};

const std::set<int> kSmall = {
    R::colMaterial,     R::colGeometryFigure, R::colLoadFigures,  R::colCombinationTables, R::colUlsSummary,
    R::colUlsReactions, R::colUlsForceCurves, R::colSlsReactions, R::colSlsDeflections,    R::colSlsDeflectionCurves};
std::set<int> With(std::set<int> set, std::initializer_list<int> more) {
  set.insert(more);
  return set;
}
const std::set<int> kFull =
    With(kSmall, {R::colGeometryTables, R::colLoadTables, R::colSlsSummary, R::colSlsForceCurves});

TEST_F(PrintoutDialog, PresetsTickTheirGroupsAndTheColumnsFollow) {
  const PresetCase cases[] = {
      {IDC_UTS_SMALL, "Liten", kSmall, false, false},
      {IDC_UTS_FULL, "Full", kFull, true, false},
      {IDC_UTS_HUGE, "Enorm", With(kFull, {R::colCombinationFigures}), true, true},
      {IDC_UTS_NONE, "Ingen", {}, false, false},
  };
  CStaBjeUtsDial& dlg = Open();
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    dlg.PressButton(c.button);
    // TVX_DIALOG_PICTURES=<folder> keeps a picture of the dialog per preset, to look at.
    if (const char* folder = std::getenv("TVX_DIALOG_PICTURES"))
      dlg.GetWidget()->grab().save(QString::fromStdString(std::string(folder) + "/utskrift-" + c.name + ".png"));
    for (int column = 0; column < R::kColumnCount; ++column) {
      if (column == R::colStored11 || column == R::colStoredCombination || column == R::colStored13) continue;
      EXPECT_EQ(d.Contents()->GetInt(column), c.columns.count(column) ? 1 : 0) << "column " << column;
    }
    EXPECT_EQ(BeamTickedSpans(d.Contents()->GetSpanChoices()), std::vector<bool>(2, c.spans));
    for (int i = 0; i < 2; ++i) {
      for (int column = CKombValgRec::colSummary; column <= CKombValgRec::colDeflectionCurves; ++column) {
        const bool offered = column < CKombValgRec::colDeflections || Choice(i)->GetCombination()->GetType() != 0;
        EXPECT_EQ(Choice(i)->GetInt(column), c.combinations && offered ? 1 : 0)
            << "choice " << i << " column " << column;
      }
      EXPECT_EQ(BeamTickedSpans(Choice(i)->GetSpanChoices()), std::vector<bool>(2, c.combinations));
    }
    // The check boxes show what the record holds.
    for (HTREEITEM item : Items()) {
      const int group = dlg.GetItemGroup(item);
      if (group < 0) continue;
      const bool ticked = c.button == IDC_UTS_HUGE || (c.button == IDC_UTS_FULL && group < 2) ||
                          (c.button == IDC_UTS_SMALL && group == 0);
      EXPECT_EQ(dlg.GetTree()->GetCheck(item), ticked ? 1 : 0) << dlg.GetTree()->GetItemText(item);
    }
  }
}

TEST_F(PrintoutDialog, ChecksAndChoicesStayInStep) {
  CStaBjeUtsDial& dlg = Open();
  CTreeCtrlEx* tree = dlg.GetTree();
  // The extremes' second span, ticked by default, unticked by the user.
  HTREEITEM uls = FindItem(TvxLoadString(IDS_UTS_ULS_EXTREMES));
  ASSERT_NE(uls, nullptr);
  HTREEITEM span2 = FindItem("Snittkrefter felt 2", uls);
  ASSERT_NE(span2, nullptr);
  EXPECT_EQ(tree->GetCheck(span2), 1);
  CTreeCtrl::ItemOf(span2)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(BeamTickedSpans(d.Contents()->GetSpanChoices()), (std::vector<bool>{true, false}));
  // The first span of combination "Bruks", ticked by the user.
  HTREEITEM bruks = FindItem("Kombinasjon: Bruks");
  ASSERT_NE(bruks, nullptr);
  HTREEITEM bruksSpan1 = FindItem("Snittkrefter felt 1", bruks);
  ASSERT_NE(bruksSpan1, nullptr);
  CTreeCtrl::ItemOf(bruksSpan1)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(BeamTickedSpans(Choice(1)->GetSpanChoices()), (std::vector<bool>{true, false}));
  EXPECT_EQ(BeamTickedSpans(Choice(0)->GetSpanChoices()), (std::vector<bool>{false, false}));
  // A value written to the record shows in its check box.
  HTREEITEM material = FindItem(TvxLoadString(IDS_UTS_MATERIAL));
  ASSERT_NE(material, nullptr);
  d.Contents()->SetInt(0, 0, nullptr, R::colMaterial);
  EXPECT_EQ(tree->GetCheck(material), 0);
}

TEST(PrintoutDialogTree, AModelWithoutServiceabilityCombinationsHasNoServiceabilityBranch) {
  tvx_resources_beam_link();
  PrintoutDocument d;
  BuildTwoSpanBeam(d, false);
  CStaBjeUtsDial dialog(d.run);
  ASSERT_TRUE(dialog.Create(nullptr));
  CTreeCtrlEx* tree = dialog.GetTree();
  std::set<std::string> texts;
  std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
    for (; item; item = tree->GetNextSiblingItem(item)) {
      texts.insert(tree->GetItemText(item));
      walk(tree->GetChildItem(item));
    }
  };
  walk(tree->GetRootItem());
  EXPECT_TRUE(texts.count(TvxLoadString(IDS_UTS_ULS_EXTREMES)));
  EXPECT_FALSE(texts.count(TvxLoadString(IDS_UTS_SLS_EXTREMES)));
  // An ultimate combination offers no deflections.
  EXPECT_FALSE(texts.count(TvxLoadString(IDS_UTS_DEFLECTIONS)));
  dialog.DestroyWindow();
}

}  // namespace
