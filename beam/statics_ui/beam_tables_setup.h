#pragma once
// Set-up helpers shared by the beam table views: grid columns with their
// prompts and two-line headings, and the refresh after a binding changed.
#include <functional>
#include <initializer_list>

#include "framework/shell/spread_control.h"

class CHvnAlfaFormView;
class CStatBjelkTvxRec;
class CView;

// The record of a span's result list at an index (kind >= 0), or the first
// that points at the combination (kind -1); null when there is none.
CTvxRecord* BeamSpanResult(CTvxRecord* span, int listId, int kind, CTvxRecord* combination);

// Shows a span summary's row through the three-pane frame `window` is in:
// the row's span-force record, else its span (each in change view 0).
bool BeamShowSpanForcesRow(CWnd* window, CTvxSpreadInfo* info, int row);

// The beam run record of a view's document, or null.
CStatBjelkTvxRec* BeamRunOf(const CView* view);

// The grids of a view are made by its own classes for its own ids: the
// answer to the wrapper message, else the framework's (`base`).
using BeamGridMaker = std::function<CSpreadControl*(int)>;
CWnd::MessageHandler BeamGridFactory(CHvnAlfaFormView* view, BeamGridMaker make, CWnd::MessageHandler base);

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
