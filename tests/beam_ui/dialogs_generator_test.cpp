// The combination generator's dialog: the grid's categories and dominant
// flags and the generated EN 1990 combinations are one undo step, and a
// refused value or Cancel leaves nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beam/statics_ui/beam_dialogs.h"
#include "engine/statics/combinations.h"
#include "framework/shell/spread_control.h"
#include "platform/core/resources.h"
#include "tests/beam_ui/dialogs_fixture.h"
#include "tests/support/scripted_message_box.h"

using beamdlg::BeamDocument;
using beamdlg::DialogScript;

namespace {

constexpr int kCategorySelfWeight = 1;
constexpr int kCategoryOffices = 3;  // B: offices, psi 0.7 / 0.5 / 0.3

struct Row {
  const char* loadCase;
  float gammaMax, gammaMin, psi;
  int kind;
};
struct Expected {
  const char* name;
  int type;
  std::vector<Row> rows;
};

class GeneratorDialog : public beamdlg::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    doc.builder.AddSection("300x600", 180000.0f, 5.4e9f);
    doc.builder.AddSpan(6000.0f);
    doc.builder.AddSpan(6000.0f);
    g = doc.builder.AddLoadCase("G", kCategorySelfWeight);
    q = doc.builder.AddLoadCase("Q", kCategoryOffices);
    doc.GetUndoList()->Clear();
  }
  CTvxRecordList* Combinations() const { return doc.run->GetCombinations(); }
  // Runs the dialog: ticks, then `edit` on the dialog, then OK (Cancel when refused).
  int Run(bool uls, bool sls, const std::function<void(CKombGenererDial&)>& edit = {}, bool ok = true) {
    DialogScript script([&](CDialog& d) {
      auto& dialog = dynamic_cast<CKombGenererDial&>(d);
      // Shown, so that the grid fetches its rows as the user sees them.
      d.GetWidget()->show();
      FlushUiEvents();
      beamdlg::SetTicked(d, IDC_BEAM_GEN_ULS, uls);
      beamdlg::SetTicked(d, IDC_BEAM_GEN_SLS, sls);
      if (edit) edit(dialog);
      if (!ok) {
        d.PressButton(IDCANCEL);
        return d.GetResult();
      }
      return beamdlg::PressOkElseCancel(d);
    });
    return BeamGenerateCombinations(doc);
  }
  // Q made dominant in the grid, as the user chooses "Ja" in its row.
  static void MakeQDominant(CKombGenererDial& dialog) {
    CSpreadControl* grid = dialog.GetGrid();
    ASSERT_NE(grid, nullptr);
    grid->SetCellTextAt("Ja", 3, 2);
  }
  void ExpectCombinations(const std::vector<Expected>& expected) {
    ASSERT_EQ(Combinations()->GetCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
      auto* c = DynamicDowncast<CKombKBRec>(Combinations()->GetRecord(static_cast<int>(i)));
      ASSERT_NE(c, nullptr);
      SCOPED_TRACE(expected[i].name);
      EXPECT_EQ(c->GetString(CKombTvxRec::colName), expected[i].name);
      EXPECT_EQ(c->GetType(), expected[i].type);
      EXPECT_TRUE(c->IsGenerated());
      ASSERT_EQ(c->GetRows()->GetCount(), static_cast<int>(expected[i].rows.size()));
      for (size_t r = 0; r < expected[i].rows.size(); ++r) {
        const Row& want = expected[i].rows[r];
        CTvxRecord* row = c->GetRows()->GetRecord(static_cast<int>(r));
        EXPECT_EQ(row->GetPtr(CEnkKombTvxRec::colLoadCase)->GetString(CLastTvxRec::colName), want.loadCase);
        EXPECT_NEAR(row->GetFloat(CEnkKombTvxRec::colGammaMax), want.gammaMax, 0.002) << want.loadCase;
        EXPECT_NEAR(row->GetFloat(CEnkKombTvxRec::colGammaMin), want.gammaMin, 0.002) << want.loadCase;
        EXPECT_NEAR(row->GetFloat(CEnkKombTvxRec::colPsi), want.psi, 0.002) << want.loadCase;
        EXPECT_EQ(row->GetInt(CEnkKombTvxRec::colKind), want.kind) << want.loadCase;
      }
    }
  }
  BeamDocument doc;
  CLastKBRec* g = nullptr;
  CLastKBRec* q = nullptr;
};

TEST_F(GeneratorDialog, MakesTheEn1990SetsWithTheAnnexFactorsInOneUndoStep) {
  EXPECT_EQ(Run(true, true, MakeQDominant), 2 + 3);
  EXPECT_EQ(q->GetInt(BEAM_CASE_DOMINANT), 1);
  // EN 1990 Table A1.2(B) with the Norwegian annex: 6.10a gamma G 1.35 and
  // gamma Q 1.5 with psi0; 6.10b xi gamma G = 0.89 x 1.35 = 1.20 with the
  // leading variable load at psi 1; favourable G 1.0, favourable Q 0.
  // Serviceability (Table A1.4): all factors 1, B offices psi1 0.5, psi2 0.3.
  // The variable rows take the spans one by one (pattern loading).
  const int permanent = CEnkKombTvxRec::kindPermanent, variable = CEnkKombTvxRec::kindVariableBySpan;
  ExpectCombinations({
      {"Ingen dominerende", TEK_COMB_ULS, {{"G", 1.35f, 1.0f, 1.0f, permanent}, {"Q", 1.5f, 0.0f, 0.7f, variable}}},
      {"Q er dominerende", TEK_COMB_ULS, {{"G", 1.20f, 1.0f, 1.0f, permanent}, {"Q", 1.5f, 0.0f, 1.0f, variable}}},
      {"Tilnærmet permanent",
       TEK_COMB_QUASI_PERMANENT,
       {{"G", 1.0f, 1.0f, 1.0f, permanent}, {"Q", 1.0f, 0.0f, 0.3f, variable}}},
      {"Q er dominerende. Karakteristisk",
       TEK_COMB_CHARACTERISTIC,
       {{"G", 1.0f, 1.0f, 1.0f, permanent}, {"Q", 1.0f, 0.0f, 1.0f, variable}}},
      {"Q er dominerende. Ofte forekommende.",
       TEK_COMB_FREQUENT,
       {{"G", 1.0f, 1.0f, 1.0f, permanent}, {"Q", 1.0f, 0.0f, 0.5f, variable}}},
  });
  CTvxUndoList* undo = doc.GetUndoList();
  ASSERT_EQ(undo->GetUndoCount(), 1);
  // The undo menu names the step as the command that made it.
  EXPECT_EQ(undo->GetUndoNameId(), IDS_BEAM_ACTION_GENERATE);
  EXPECT_EQ(TvxLoadString(undo->GetUndoNameId()), "Generer kombinasjoner");
  EXPECT_TRUE(doc.UndoIsIdle());
  // One Undo takes back the combinations and the grid's edit together.
  undo->Undo();
  EXPECT_EQ(Combinations()->GetCount(), 0);
  EXPECT_EQ(q->GetInt(BEAM_CASE_DOMINANT), 0);
}

TEST_F(GeneratorDialog, OnlyTheTickedSetIsMade) {
  struct Case {
    bool uls, sls;
    int made;
    std::vector<int> types;
  };
  const Case cases[] = {
      {true, false, 1, {TEK_COMB_ULS}},
      {false, true, 1, {TEK_COMB_QUASI_PERMANENT}},
      {false, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.uls << c.sls);
    EXPECT_EQ(Run(c.uls, c.sls), c.made);
    std::vector<int> types;
    for (int i = 0; i < Combinations()->GetCount(); ++i)
      types.push_back(DynamicDowncast<CKombTvxRec>(Combinations()->GetRecord(i))->GetType());
    EXPECT_EQ(types, c.types);
    EXPECT_TRUE(doc.UndoIsIdle());
    while (doc.GetUndoList()->CanUndo()) doc.GetUndoList()->Undo();
  }
}

TEST_F(GeneratorDialog, CancelChangesNothing) {
  EXPECT_EQ(Run(true, true, MakeQDominant, false), 0);
  EXPECT_EQ(Combinations()->GetCount(), 0);
  EXPECT_EQ(q->GetInt(BEAM_CASE_DOMINANT), 0);
  EXPECT_FALSE(doc.GetUndoList()->CanUndo());
  EXPECT_TRUE(doc.UndoIsIdle());
}

TEST_F(GeneratorDialog, ARefusedReliabilityClassThenCancelLeavesNoActionOpen) {
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect(IDNO);  // the class is outside 1 to 4
  auto edit = [](CKombGenererDial& dialog) {
    MakeQDominant(dialog);
    dialog.SetDlgItemText(IDC_BEAM_GEN_RELIABILITY, "9");
  };
  EXPECT_EQ(Run(true, true, edit), 0);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(doc.run->GetInt(CStatBjelkTvxRec::colSetting), 3);
  EXPECT_EQ(q->GetInt(BEAM_CASE_DOMINANT), 0);
  EXPECT_EQ(Combinations()->GetCount(), 0);
  EXPECT_FALSE(doc.GetUndoList()->CanUndo());
  EXPECT_TRUE(doc.UndoIsIdle());
}

TEST_F(GeneratorDialog, TheReliabilityClassIsStoredWithTheStep) {
  auto edit = [](CKombGenererDial& dialog) { dialog.SetDlgItemText(IDC_BEAM_GEN_RELIABILITY, "2"); };
  Run(false, false, edit);
  EXPECT_EQ(doc.run->GetInt(CStatBjelkTvxRec::colSetting), 2);
  ASSERT_EQ(doc.GetUndoList()->GetUndoCount(), 1);
  doc.GetUndoList()->Undo();
  EXPECT_EQ(doc.run->GetInt(CStatBjelkTvxRec::colSetting), 3);
}

}  // namespace
