// The reinforcement input forms: the bar grids of each face and model kind,
// the stirrup grid, and the general reinforcement data whose flange fields
// and proposal grids follow their tick boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/records/input_limits.h"
#include "framework/records/input_names.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/ui/rcg_input_forms.h"
#include "programs/rcgirder/ui/rcg_input_ids.h"
#include "tests/beam_ui/tables_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"
#include "tests/support/form_input_names.h"

namespace {

using InputForms = rcgui::WindowTest;
using tablestest::Number;
using tablestest::Shown;

// Writes a picture of the form only when TVX_DIALOG_PICTURES names a directory. The result of
// saving is ignored, so a failed write does not fail the test.
template <class View>
void SavePicture(Shown<View>& shown, const char* name) {
  if (const char* pictures = std::getenv("TVX_DIALOG_PICTURES"))
    shown.view->GetWidget()->grab().save(QDir(QString::fromUtf8(pictures)).filePath(QString::fromUtf8(name)));
}

// Append gets no record, so the list supplies the new bar, and the list chosen by the caller
// decides the face. Beam callers give a count and spacing 0; slab callers give count 0 and a
// spacing.
CKLArmSKBRec* AddBar(CTvxRecordList* list, float diameter, int count, float spacing) {
  auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
  // The 6000 comes back as X2, column 5 of the bar grids. It is the same for every bar, whatever
  // the length of the span.
  bar->SetBars(diameter, count, 40, spacing, 0, 6000, 0, 1, 1);
  return bar;
}

// A click on a tick box's indicator, where a user ticks it.
void Tick(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Gives null when the form has no control with this id, so a caller can assert on it before use.
QWidget* Widget(CWnd* view, int id) {
  CWnd* control = view->GetDlgItem(id);
  return control ? control->GetWidget() : nullptr;
}

// Beam and slab forms show the same record class, but column 2 holds the count in a beam form and
// the spacing in a slab form. Cells are addressed by column, then row; row 0 holds the headings
// and row 1 the first bar.
TEST_F(InputForms, TheBeamBarFormsShowCountsAndTheSlabFormsSpacings) {
  rcgui::Girder beam(1);
  beam.AddSection(BET_GEOM_RECTANGLE);
  beam.AddSpan(6000);
  AddBar(beam.run->GetBottomBars(), 20, 4, 0);
  AddBar(beam.run->GetTopBars(), 16, 3, 0);
  {
    // The block closes this form before the next one opens on the same girder.
    Shown<CKLArmSKBbuView> shown(beam);
    const int grid = IDC_RCG_BEAM_BARS_GRID;
    EXPECT_EQ(shown.Text(grid, 1, 0), "ØU\nmm");
    EXPECT_EQ(shown.Text(grid, 2, 0), "nU\nstk");
    EXPECT_EQ(shown.Text(grid, 3, 0), "c\nmm");
    EXPECT_EQ(shown.Text(grid, 7, 0), "F1");
    EXPECT_EQ(shown.Text(grid, 1, 1), "20,0");
    EXPECT_EQ(shown.Text(grid, 2, 1), "4");
    // Read as a number, so the check does not depend on how the cell formats thousands and
    // decimals. The diameter above is compared as text, which pins its decimal comma.
    EXPECT_DOUBLE_EQ(Number(shown.Text(grid, 5, 1)), 6000.0);
    SavePicture(shown, "rcg-bottom-bars.png");
  }
  {
    Shown<CKLArmSKBboView> shown(beam);
    EXPECT_EQ(shown.Text(IDC_RCG_BEAM_BARS_GRID, 1, 0), "ØO\nmm");
    EXPECT_EQ(shown.Text(IDC_RCG_BEAM_BARS_GRID, 2, 1), "3");
  }
  rcgui::Girder slab(2);
  slab.AddSection(BET_GEOM_SLAB);
  slab.AddSpan(5000);
  AddBar(slab.run->GetBottomBars(), 12, 0, 150);
  Shown<CKLArmSKBduView> shown(slab);
  EXPECT_EQ(shown.Text(IDC_RCG_SLAB_BARS_GRID, 2, 0), "ccU\nmm");
  EXPECT_DOUBLE_EQ(Number(shown.Text(IDC_RCG_SLAB_BARS_GRID, 2, 1)), 150.0);
}

// The names and headings of the numeric columns of a bar form's grid.
template <class View>
std::vector<std::string> NamesAndHeadings(rcgui::Girder& girder, int gridId) {
  Shown<View> shown(girder);
  CSpreadControl* grid = shown.Grid(gridId);
  // ASSERT_NE cannot be used in a function that returns a value. A missing grid is therefore
  // reported here and gives an empty list, which also fails the caller's comparison.
  EXPECT_NE(grid, nullptr);
  return grid ? tvxtest::GridNamesAndHeadings(*grid) : std::vector<std::string>();
}

// The input check names a bar's refused value as the user finds it: by the
// title of its face's form in the tree and the column's heading. The bars of
// the three faces are one class, told apart by their list.
TEST_F(InputForms, TheInputCheckNamesABarsValueByItsFacesFormAndTheColumnsHeading) {
  rcgui::Girder beam(1);
  beam.AddSection(BET_GEOM_TEE);
  beam.AddSpan(6000);
  AddBar(beam.run->GetBottomBars(), 20, 4, 0);
  AddBar(beam.run->GetTopBars(), 16, 3, 0);
  AddBar(beam.run->GetFlangeBars(), 10, 6, 0);
  RcgBuildExampleBeam(beam.run);
  // Each entry pairs the name from the input check with the column's heading, for example
  // "Armering i underkant: ØU = ØU". A column that is renamed in only one of the two places breaks
  // the match.
  const auto expected = [](const std::string& form, std::initializer_list<const char*> headings) {
    std::vector<std::string> out;
    for (const char* heading : headings) out.push_back(form + ": " + heading + " = " + heading);
    return out;
  };
  EXPECT_EQ(NamesAndHeadings<CKLArmSKBbuView>(beam, IDC_RCG_BEAM_BARS_GRID),
            expected("Armering i underkant", {"ØU", "nU", "c", "X1", "X2", "X3", "F1", "F2"}));
  EXPECT_EQ(NamesAndHeadings<CKLArmSKBboView>(beam, IDC_RCG_BEAM_BARS_GRID),
            expected("Armering i overkant", {"ØO", "nO", "c", "X1", "X2", "X3", "F1", "F2"}));
  EXPECT_EQ(NamesAndHeadings<CKLArmSKBflView>(beam, IDC_RCG_BEAM_BARS_GRID),
            expected("Fordelingsarmering i flensen", {"Øf", "nf", "c", "X1", "X2", "X3", "F1", "F2"}));
  // Stirrups have their own grid with six numeric columns; the span column "Felt" is not among the
  // names.
  EXPECT_EQ(NamesAndHeadings<CKLArmBKBView>(beam, IDC_RCG_STIRRUPS_GRID),
            expected("Bøylearmering", {"Ø", "ns", "cc", "c", "x1", "x2"}));
  rcgui::Girder slab(2);
  slab.AddSection(BET_GEOM_SLAB);
  slab.AddSpan(5000);
  AddBar(slab.run->GetBottomBars(), 12, 0, 150);
  AddBar(slab.run->GetTopBars(), 10, 0, 200);
  EXPECT_EQ(NamesAndHeadings<CKLArmSKBduView>(slab, IDC_RCG_SLAB_BARS_GRID),
            expected("Armering i underkant", {"ØU", "ccU", "c", "X1", "X2", "X3", "F1", "F2"}));
  EXPECT_EQ(NamesAndHeadings<CKLArmSKBdoView>(slab, IDC_RCG_SLAB_BARS_GRID),
            expected("Armering i overkant", {"ØO", "ccO", "c", "X1", "X2", "X3", "F1", "F2"}));
}

TEST_F(InputForms, ABarSelectedElsewhereBecomesCurrentOnlyInTheFormOfItsFace) {
  rcgui::Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  AddBar(g.run->GetBottomBars(), 20, 4, 0);
  // Two bottom bars are needed: selecting the second must move the current row to 2, which a form
  // resting on its first row would not show.
  CKLArmSKBRec* second = AddBar(g.run->GetBottomBars(), 16, 2, 0);
  CKLArmSKBRec* top = AddBar(g.run->GetTopBars(), 16, 3, 0);
  Shown<CKLArmSKBbuView> shown(g);
  CSpreadControl* grid = shown.Grid(IDC_RCG_BEAM_BARS_GRID);
  ASSERT_NE(grid, nullptr);
  // The answer tells whether the form took the selection: 0 for the top bar, which is not in this
  // form's list, and 1 for a bottom bar.
  EXPECT_EQ(shown.view->SendMessage(TVX_MSG_CURRENT_CELL, reinterpret_cast<WPARAM>(top), 0), 0);
  EXPECT_EQ(shown.view->SendMessage(TVX_MSG_CURRENT_CELL, reinterpret_cast<WPARAM>(second), 0), 1);
  EXPECT_EQ(grid->GetActiveRow(), 2);
  // Nothing passed: answered.
  EXPECT_EQ(shown.view->SendMessage(TVX_MSG_CURRENT_CELL, 0, 0), 1);
}

TEST_F(InputForms, TheStirrupFormShowsTheRegionsSpanBySpan) {
  rcgui::Girder g(1);
  RcgBuildExampleBeam(g.run);
  Shown<CKLArmBKBView> shown(g);
  const int grid = IDC_RCG_STIRRUPS_GRID;
  const char* headings[] = {"Felt", "Ø\nmm", "ns\nstk", "cc\nmm", "c\nmm", "x1\nmm", "x2\nmm"};
  // Grid columns count from 1 and the array from 0, hence the shift by one.
  for (int column = 1; column <= 7; ++column) EXPECT_EQ(shown.Text(grid, column, 0), headings[column - 1]) << column;
  // The example's seven regions: two in span 1, three in span 2, two in span 3.
  EXPECT_EQ(shown.view->GetSpreadInfo()->GetRowCount(), 7);
  EXPECT_EQ(shown.Text(grid, 2, 1), "10");
  EXPECT_EQ(shown.Text(grid, 3, 1), "2");
  EXPECT_DOUBLE_EQ(Number(shown.Text(grid, 4, 1)), 200.0);
  // The rows run on through the spans: 1 and 2 are span 1, 3 to 5 span 2, and 6 and 7 span 3. Row
  // 4 below is thus the second region of span 2.
  EXPECT_DOUBLE_EQ(Number(shown.Text(grid, 4, 2)), 120.0);
  EXPECT_DOUBLE_EQ(Number(shown.Text(grid, 7, 2)), 7200.0);
  EXPECT_DOUBLE_EQ(Number(shown.Text(grid, 7, 4)), 6400.0);
  SavePicture(shown, "rcg-stirrups.png");
}

TEST_F(InputForms, TheFlangeFieldsFollowTheirTickBox) {
  rcgui::Girder g(1);
  RcgBuildExampleBeam(g.run);
  Shown<CKGenArmBjeKBView> shown(g, 900, 700);
  auto* general = DynamicDowncast<CKGenArmKBRec>(g.run->GetGeneralReinforcement());
  ASSERT_NE(general, nullptr);
  // The example must start with the flange design off. Otherwise the disabled fields below would
  // prove nothing and the first click would untick the box.
  ASSERT_EQ(general->m_designFlange, 0);
  QWidget* diameter = Widget(shown.view.get(), IDC_RCG_FLANGE_DIAMETER);
  QWidget* cover = Widget(shown.view.get(), IDC_RCG_FLANGE_COVER);
  auto* tick = qobject_cast<QAbstractButton*>(Widget(shown.view.get(), IDC_RCG_FLANGE_BARS));
  // The cast gives null for a control that is missing or is no button, so this stops the test
  // before the pointers are used.
  ASSERT_TRUE(diameter && cover && tick);
  EXPECT_FALSE(diameter->isEnabled());
  EXPECT_FALSE(cover->isEnabled());
  // One click must both store the tick in the record and enable the fields at once; the second
  // click must undo both.
  Tick(tick);
  EXPECT_EQ(general->m_designFlange, 1);
  EXPECT_TRUE(diameter->isEnabled());
  EXPECT_TRUE(cover->isEnabled());
  Tick(tick);
  EXPECT_EQ(general->m_designFlange, 0);
  EXPECT_FALSE(diameter->isEnabled());
  // The diameter lists hold the ten diameters as the columns show them.
  auto* bottom = qobject_cast<QComboBox*>(Widget(shown.view.get(), IDC_RCG_BOTTOM_DIAMETER));
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->count(), 10);
  // The current entry is compared as displayed text, with a decimal comma.
  EXPECT_EQ(bottom->currentText().toStdString(), "16,0");
  auto* mode = qobject_cast<QComboBox*>(Widget(shown.view.get(), IDC_RCG_PROPOSAL_MODE));
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->count(), 2);
  EXPECT_EQ(mode->currentText().toStdString(), "Aut. armeringsforslag");
  SavePicture(shown, "rcg-general-beam.png");
}

TEST_F(InputForms, AProposalGridIsEnabledOnlyWhileItsBoxIsTicked) {
  rcgui::Girder g(1);
  RcgBuildExampleBeam(g.run);
  auto* general = DynamicDowncast<CKGenArmKBRec>(g.run->GetGeneralReinforcement());
  // The tick and its number are stored before the form opens, because the form takes its first
  // state from the record. This proposal belongs to the grid and tick box numbered 6, and the
  // bottom run used further down to number 1.
  general->GetProposal(RCG_PROPOSAL_TOP_LAP)->m_active = 1;
  general->GetProposal(RCG_PROPOSAL_TOP_LAP)->AddNumber(2);
  Shown<CKGenArmBjeKBView> shown(g, 900, 700);
  // The stored ticks decide at first.
  EXPECT_TRUE(Widget(shown.view.get(), IDC_RCG_PROPOSAL6_GRID)->isEnabled());
  EXPECT_FALSE(Widget(shown.view.get(), IDC_RCG_PROPOSAL1_GRID)->isEnabled());
  // The stored number 2 appears in the first column of the first row.
  EXPECT_EQ(shown.Text(IDC_RCG_PROPOSAL6_GRID, 1, 1), "2");
  EXPECT_EQ(shown.Text(IDC_RCG_PROPOSAL1_GRID, 1, 0), "Fra");
  EXPECT_EQ(shown.Text(IDC_RCG_PROPOSAL1_GRID, 2, 0), "Til");
  auto* tick = qobject_cast<QAbstractButton*>(Widget(shown.view.get(), IDC_RCG_PROPOSAL1_TICK));
  Tick(tick);
  // Clicking goes the other way, from form to record: the box sets m_active, and its grid opens
  // without the form being shown again.
  EXPECT_EQ(general->GetProposal(RCG_PROPOSAL_BOTTOM_RUN)->m_active, 1);
  EXPECT_TRUE(Widget(shown.view.get(), IDC_RCG_PROPOSAL1_GRID)->isEnabled());
  // Unticking keeps the numbers; the generation ignores them.
  auto* lapTick = qobject_cast<QAbstractButton*>(Widget(shown.view.get(), IDC_RCG_PROPOSAL6_TICK));
  Tick(lapTick);
  EXPECT_FALSE(Widget(shown.view.get(), IDC_RCG_PROPOSAL6_GRID)->isEnabled());
  // The number list still holds its one entry, while GetProposalSpans gives nothing for an
  // inactive proposal. Code that needs the spans in force must ask for the latter, not read the
  // raw numbers.
  EXPECT_EQ(general->GetProposal(RCG_PROPOSAL_TOP_LAP)->GetNumbers()->GetCount(), 1);
  EXPECT_TRUE(general->GetProposalSpans(RCG_PROPOSAL_TOP_LAP).empty());
}

}  // namespace
