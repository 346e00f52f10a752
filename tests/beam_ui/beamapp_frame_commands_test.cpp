// The "&Data" and "R&esultater" commands of the beam's document frame: each
// is enabled only once what it shows is there, and shows its own table.
#include <gtest/gtest.h>

#include <string>

#include "beam/statics_ui/beam_core_ids.h"
#include "tests/beam_ui/beam_fixture.h"

namespace {

using FrameCommands = beamtest::BeamUiTest;

bool Enabled(CFrameWnd& frame, UINT id) {
  CCmdUI ui;
  ui.m_nID = id;
  frame.UpdateCommand(ui);
  return ui.m_bEnabled;
}

std::string Shown(CStatBjelk3WaySplitter& frame) {
  CView* view = frame.GetAlphaView();
  return view ? view->GetRuntimeClass()->m_lpszClassName : "";
}

// The table a command shows; empty: the command opens a dialog.
struct Command {
  UINT id;
  const char* view;
  int from;  // the first stage it is enabled in
};

enum Stage { kEmpty, kBuilt, kCalculated };

TEST_F(FrameCommands, EachIsEnabledOnceItsDataIsThereAndShowsItsTable) {
  const Command commands[] = {
      {ID_BEAM_SHOW_MATERIAL, "CGenMatKBAlfaView", kEmpty},
      {ID_BEAM_SHOW_MAIN_GEOMETRY, "CKnuteOpplKBAlfaView", kEmpty},
      {ID_BEAM_SHOW_SECTIONS, "CGenGeomListView", kEmpty},
      {ID_BEAM_SHOW_COLUMNS, "CSoylGeomListView", kEmpty},
      // Load cases need a span, combinations a load case, the division a span.
      {ID_BEAM_SHOW_LOAD_CASES, "CLasterKBListView", kBuilt},
      {ID_BEAM_SHOW_COMBINATIONS, "CKombinasjonerKBListView", kBuilt},
      {ID_BEAM_SECTION_DIVISION, "", kBuilt},
      // The results once calculated.
      {ID_BEAM_SHOW_SECTION_FORCES, "CFeltKreftKBAlfaView", kCalculated},
      {ID_BEAM_SHOW_DEFLECTIONS, "CForskyFeltKBAlfaView", kCalculated},
      {ID_BEAM_SHOW_REACTIONS, "COpplKKreftKBAlfaView", kCalculated},
      {ID_BEAM_SHOW_MOMENT_SHEAR, "CTKombKBSnittAlfaView", kCalculated},
  };
  NewDocument();
  for (int stage : {kEmpty, kBuilt, kCalculated}) {
    if (stage == kBuilt) BuildBeam(2);
    if (stage == kCalculated) {
      ASSERT_TRUE(Calculate());
    }
    for (const Command& c : commands) {
      SCOPED_TRACE(std::to_string(stage) + " " + std::to_string(c.id));
      const bool on = Enabled(*ActiveFrame(), c.id);
      EXPECT_EQ(on, stage >= c.from);
      if (!on || !*c.view) continue;
      ASSERT_TRUE(ActiveFrame()->ExecuteCommand(c.id));
      EXPECT_EQ(Shown(*ActiveFrame()), c.view);
    }
  }
}

}  // namespace
