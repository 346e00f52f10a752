#pragma once
// The framework's private window messages, 0x8000 to 0x8037, in one table.
// Containers (dialogs, form views, tool bars, dialog bars, property pages) and
// the control wrappers they hold talk to each other only through these; the
// same numbers serve as update hints of a document's broadcast to its views.
// All are sent, not posted, unless the line says posted. "Answer" is the
// LRESULT; where none is named the answer is 0. Programs number their own
// messages from TVX_MSG_PROGRAM_FIRST upward.
//
// The record model sends some of them (calculation state, bulk changes, the
// spread info's replace and disconnect notices), so the table lives below the
// window layer: the numbers are plain constants and need no window type.
#include "platform/core/types.h"

// ---- binding and showing values
// Bind the control to a view column of a spread info: wParam the view column,
// lParam the CTvxSpreadInfo. A wrapper answers 1 once it has attached.
inline constexpr UINT TVX_MSG_BIND = 0x8000;
// Unbind the control; a wrapper answers 1.
inline constexpr UINT TVX_MSG_UNBIND = 0x8001;
// Reconnect: every wrapper attaches again to its data and limits. Containers
// pass it to their wrappers. A wrapper answers 1, 0 when unbound.
inline constexpr UINT TVX_MSG_CONNECT = 0x8002;
// Show the bound values again (containers pass it on; also the document's
// message after a calculation and the tree's after a selection). A wrapper
// answers 1, 0 when unbound.
inline constexpr UINT TVX_MSG_SHOW_VALUES = 0x8003;
// A bound value changed: lParam the change data (CTvxUpdateData) that a
// window destination built for the call.
inline constexpr UINT TVX_MSG_VALUE_CHANGED = 0x8004;
// Validate and store. Answer 0 accepted, nonzero refused.
inline constexpr UINT TVX_MSG_VALIDATE_STORE = 0x8005;
// Records were inserted into, removed from, or selected in a bound list:
// lParam the notice. The selection's answer is TRUE.
inline constexpr UINT TVX_MSG_ROWS_INSERTED = 0x8007;
inline constexpr UINT TVX_MSG_ROWS_REMOVED = 0x8008;
inline constexpr UINT TVX_MSG_ROWS_SELECTED = 0x8009;
// The form view was resized: wParam the size type (0 restored, 2 maximised),
// lParam the new width (low word) and height (high word), 0 where the view
// does not stretch.
inline constexpr UINT TVX_MSG_FORM_RESIZED = 0x800A;

// ---- wrapping, committing and the container's flags
// To the container: create the wrapper of a child, wParam its control id,
// lParam the child window. Answer the wrapper (a CWnd*) or 0.
inline constexpr UINT TVX_MSG_CREATE_WRAPPER = 0x800B;
// Commit. To a container: commit the control in lParam. To a control:
// validate and store, wParam 1 to commit without storing. Answer 0 stored.
inline constexpr UINT TVX_MSG_COMMIT = 0x800C;
// Questions to the container, answered 0 or 1 from its form data's flags:
// is a commit running, are controls committed without storing, is the
// validation silent, has the data changed.
inline constexpr UINT TVX_MSG_IS_COMMITTING = 0x800D;
inline constexpr UINT TVX_MSG_IS_COMMIT_WITHOUT_STORE = 0x800E;
inline constexpr UINT TVX_MSG_IS_SILENT_VALIDATION = 0x800F;
inline constexpr UINT TVX_MSG_IS_CHANGED = 0x8010;
// The data of a control changed: wParam 1 sets, 0 clears the container's
// changed flag; lParam the control. Also a view hint of the same meaning.
inline constexpr UINT TVX_MSG_DATA_CHANGED = 0x8011;
// A key was refused: the container beeps and answers 1 (0: nobody beeped, the
// wrapper beeps itself).
inline constexpr UINT TVX_MSG_REJECT_KEY = 0x8012;
// A wrapped control got the focus: wParam its control id, lParam 1 (0 from a
// bitmap button). The container shows its help and status-bar prompt.
inline constexpr UINT TVX_MSG_CONTROL_FOCUS = 0x8013;
// Colours changed (answer 1); colours changed, repaint (answer 1).
inline constexpr UINT TVX_MSG_COLOURS_CHANGED = 0x8014;
inline constexpr UINT TVX_MSG_COLOURS_REPAINT = 0x8015;
// The calculation state changed: wParam the new state word. Containers pass
// it to their wrappers when some control announced a result mask.
inline constexpr UINT TVX_MSG_CALC_STATE_CHANGED = 0x8016;
// A control announces its column's result mask (wParam); containers OR it
// into their form data's result mask.
inline constexpr UINT TVX_MSG_RESULT_MASK = 0x8017;

// ---- edit questions and commands of the focused control (TRUE or FALSE)
inline constexpr UINT TVX_MSG_CAN_UNDO = 0x8018;
inline constexpr UINT TVX_MSG_CAN_CUT = 0x8019;
inline constexpr UINT TVX_MSG_CAN_COPY = 0x801A;
inline constexpr UINT TVX_MSG_CAN_PASTE = 0x801B;
inline constexpr UINT TVX_MSG_CAN_INSERT_ROW = 0x801C;
inline constexpr UINT TVX_MSG_CAN_DELETE = 0x801D;
inline constexpr UINT TVX_MSG_CAN_CHANGE_LIMITS = 0x801E;

// ---- grids and views
// A grid row was entered or left: wParam the row, lParam the grid. Answer
// the parent's.
inline constexpr UINT TVX_MSG_GRID_ROW_ENTERED = 0x8020;
inline constexpr UINT TVX_MSG_GRID_ROW_LEFT = 0x8021;
// A calculation begins and ends (the document to its views, the form view to
// its wrappers).
inline constexpr UINT TVX_MSG_BEGIN_UPDATE = 0x8022;
inline constexpr UINT TVX_MSG_END_UPDATE = 0x8023;
// A shown record was replaced (lParam CTvxReplaceMainSourceData; nonzero:
// handled), a source of a shown column is going away (lParam
// CTvxDisconnectSourceData). Sent by a spread info to its owner window;
// containers answer 0.
inline constexpr UINT TVX_MSG_REPLACE_MAIN_SOURCE = 0x8024;
inline constexpr UINT TVX_MSG_DISCONNECT_SOURCE = 0x8025;
// The row order of a bound list changed: lParam the notice.
inline constexpr UINT TVX_MSG_ROWS_SORTED = 0x8026;
// Hint: a control's value was stored, lParam the control.
inline constexpr UINT TVX_MSG_VALUE_STORED = 0x8027;
// Hint after rows were written by a grid paste or a program dialog: wParam
// 1, lParam the sender.
inline constexpr UINT TVX_MSG_ROWS_WRITTEN = 0x8029;
// A hint that form, output and draw views pass on to themselves as a
// message: wParam 1, lParam the sender.
inline constexpr UINT TVX_MSG_PASS_ON_HINT = 0x802A;
// End and begin of a bulk change: wParam 0 or 1, lParam 0 or flags (8 a
// list change, 12 grid rows).
inline constexpr UINT TVX_MSG_END_BULK = 0x802B;
inline constexpr UINT TVX_MSG_BEGIN_BULK = 0x802C;
// A tree item to refresh or re-select: wParam 1, lParam the item, 0 for all.
inline constexpr UINT TVX_MSG_LIST_CHANGED = 0x802D;
// The view was bound to a new tree item (first and second notice).
inline constexpr UINT TVX_MSG_TREE_ITEM_BOUND = 0x802E;
inline constexpr UINT TVX_MSG_TREE_ITEM_BOUND_AGAIN = 0x8033;
// Deferred draw-view work (posted to itself; lParam the data).
inline constexpr UINT TVX_MSG_DRAW_DEFERRED = 0x802F;
// Select a tree node (posted to itself; wParam the node).
inline constexpr UINT TVX_MSG_SELECT_TREE_NODE = 0x8030;
// Hint after undo or redo (wParam 1).
inline constexpr UINT TVX_HINT_UNDO = 0x8031;
// Hint after a tree cut, paste or drop: wParam 1, lParam the tree view.
inline constexpr UINT TVX_HINT_TREE_EDIT = 0x8032;
// Undo and redo in the focused control; nonzero when done.
inline constexpr UINT TVX_MSG_UNDO_IN_CONTROL = 0x8034;
inline constexpr UINT TVX_MSG_REDO_IN_CONTROL = 0x8035;
// A list grid's event of the third kind to its parent: wParam the event
// value, lParam the grid. Answer the parent's.
inline constexpr UINT TVX_MSG_GRID_EVENT = 0x8036;
// The current grid cell or selected object, to the other panes: wParam the
// cell data or object, lParam the grid's control id or the sender.
inline constexpr UINT TVX_MSG_CURRENT_CELL = 0x8037;

// The first message number a program may use for its own messages.
inline constexpr UINT TVX_MSG_PROGRAM_FIRST = 0x8066;
