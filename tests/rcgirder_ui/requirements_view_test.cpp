// The unmet-requirements view: a display-only table of the calculation's
// entries that follows the list as entries are added.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>

#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/ui/rcg_requirements_view.h"
#include "programs/rcgirder/ui/rcg_ui_ids.h"
#include "tests/beam_ui/tables_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"

namespace {

using RequirementsView = rcgui::WindowTest;
using tablestest::Number;
constexpr int kGrid = IDC_RCG_REQUIREMENTS_GRID;

TEST_F(RequirementsView, HeadingsNameTheFourColumns) {
  rcgui::Girder g;
  tablestest::Shown<CMinMangelKBView> shown(g);
  // Text takes the column before the row: columns count from 1, and row 0 is the heading row.
  EXPECT_EQ(shown.Text(kGrid, 1, 0), "Felt");
  EXPECT_EQ(shown.Text(kGrid, 2, 0), "Avstand\nmm");
  EXPECT_EQ(shown.Text(kGrid, 3, 0), "Hva");
  EXPECT_EQ(shown.Text(kGrid, 4, 0), "Verdi");
}

TEST_F(RequirementsView, AnEmptyListShowsNoRowsAndANewEntryComesAtTheEnd) {
  rcgui::Girder g;
  tablestest::Shown<CMinMangelKBView> shown(g);
  // The heading row is not counted, so an empty list gives 0 although row 0 has text.
  EXPECT_EQ(shown.view->GetSpreadInfo()->GetRowCount(), 0);
  EXPECT_EQ(shown.Text(kGrid, 3, 1), "");

  CMinMangelKBListe* list = g.run->GetRequirements();
  ASSERT_NE(list, nullptr);
  // The arguments after the code land in columns 1, 2 and 4; the code itself appears in column 3
  // as its message, here 3856 as the text on missing reinforcement.
  list->AddRequirement(3856, 2, 1500.0f, 402.0f);
  list->AddRequirement(kRcgDefaultRequirement, 3, 250.0f, 150.0f);
  // The entries went straight into the list, so the view is painted again before its rows and
  // cells are read.
  shown.Paint();
  ASSERT_EQ(shown.view->GetSpreadInfo()->GetRowCount(), 2);
  EXPECT_EQ(shown.Text(kGrid, 1, 1), "2");
  // Compared as a number, so the check does not hang on how the cell formats 1500.
  EXPECT_DOUBLE_EQ(Number(shown.Text(kGrid, 2, 1)), 1500.0);
  EXPECT_EQ(shown.Text(kGrid, 3, 1), "Det mangler armering i overkant.");
  EXPECT_DOUBLE_EQ(Number(shown.Text(kGrid, 4, 1)), 402.0);
  EXPECT_EQ(shown.Text(kGrid, 1, 2), "3");
  EXPECT_DOUBLE_EQ(Number(shown.Text(kGrid, 4, 2)), 150.0);
  // Optional picture for looking at by eye; without the variable nothing is written, and no check
  // depends on it.
  if (const char* pictures = std::getenv("TVX_DIALOG_PICTURES"))
    shown.view->GetWidget()->grab().save(QDir(QString::fromUtf8(pictures)).filePath("rcg-requirements.png"));
}

}  // namespace
