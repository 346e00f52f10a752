#pragma once
// Set-up helpers shared by the beam table views: grid columns with their
// prompts and two-line headings, and the refresh after a binding changed.
#include <initializer_list>

#include "framework/shell/spread_control.h"

// One grid column: the layout column it shows, its prompt, and its heading
// (name and unit; a unit of 0 gives a one-line heading).
struct BeamGridColumn {
  int column;
  int promptId;
  int viewColumn;
  UINT heading;
  UINT unit = 0;
};

void BeamSetGridColumns(CSpreadControl& grid, std::initializer_list<BeamGridColumn> columns);
// 8-point font in the grid's face, the heading row's height and the
// row-number column's title (0: none).
void BeamSetupSheet(CSpreadControl& grid, float headingHeight, UINT rowHeading);
// Every data column of the grid shows static text.
void BeamSetStaticColumns(CSpreadControl& grid);
// The grid takes the layout again and shows its rows.
void BeamShowRows(CSpreadControl* grid, CTvxSpreadInfo* info);
