#pragma once
// Resource and command ids of the footings program's windows.
#include "platform/core/types.h"

// Resources.
inline constexpr UINT IDR_GEO_DOCUMENT = 3;
inline constexpr UINT IDR_GEO_TREE_MENU = 235;
inline constexpr UINT IDD_GEO_HIDDEN_INFO = 100;
inline constexpr UINT IDD_GEO_MODEL = 189;
inline constexpr UINT IDB_GEO_SPLASH = 50;

// The model chooser's radio buttons (wall, rectangular, strip) and title edit.
inline constexpr int IDC_GEO_MODEL_FIRST = 2120;
inline constexpr int IDC_GEO_MODEL_TITLE = 2123;

// Commands of the application: the model of a new document and the standard.
inline constexpr UINT ID_GEO_MODEL_WALL = 32794;
inline constexpr UINT ID_GEO_MODEL_PAD = 32795;
inline constexpr UINT ID_GEO_MODEL_STRIP = 32796;
inline constexpr UINT ID_GEO_STANDARD_EN = 32829;
inline constexpr UINT ID_GEO_STANDARD_NS = 32830;

// "&Data" and "R&esultater": each shows a chapter of the tree.
inline constexpr UINT ID_GEO_SHOW_MATERIAL = 32771;
inline constexpr UINT ID_GEO_SHOW_LOAD_CASES = 32776;
inline constexpr UINT ID_GEO_SHOW_GEOMETRY = 32797;
inline constexpr UINT ID_GEO_SHOW_GEN_ARM = 32798;
inline constexpr UINT ID_GEO_SHOW_COLUMN_BARS = 32800;
inline constexpr UINT ID_GEO_SHOW_COMBINATIONS = 32801;
inline constexpr UINT ID_GEO_SHOW_SOIL = 32802;
inline constexpr UINT ID_GEO_SHOW_MINIMUM = 32803;
inline constexpr UINT ID_GEO_SHOW_STABILITY = 32804;
inline constexpr UINT ID_GEO_SHOW_CAPACITY = 32805;
inline constexpr UINT ID_GEO_SHOW_PUNCHING = 32806;
inline constexpr UINT ID_GEO_SHOW_COLUMN = 32809;
inline constexpr UINT ID_GEO_SHOW_BARS_ACROSS = 32821;
inline constexpr UINT ID_GEO_SHOW_BARS_ALONG = 32822;
inline constexpr UINT ID_GEO_SHOW_BEARING = 32827;
inline constexpr UINT ID_GEO_SHOW_CRACK = 32828;

// The tree's commands: a new load case or combination, delete the selected one.
inline constexpr UINT ID_GEO_NEW_LOAD_CASE = 32811;
inline constexpr UINT ID_GEO_NEW_COMBINATION = 32812;
inline constexpr UINT ID_GEO_DELETE_CASE = 32813;

// Texts.
inline constexpr UINT IDS_GEO_REGISTRY_KEY = 3450;
inline constexpr UINT IDS_GEO_BAR_STATE_KEY = 3451;
inline constexpr UINT IDS_GEO_PROGRAM_TITLE = 3455;
inline constexpr UINT IDS_GEO_HELP_PANE = 3456;
