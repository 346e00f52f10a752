#pragma once
// Command, string and resource ids of the sectlab program's windows.
#include "platform/core/types.h"

// Resources: the frame's menu without documents is 2, the document menu the
// document template's (3); the polygon editor's template is 13.
inline constexpr UINT IDR_SECT_DOCUMENT = 3;
inline constexpr UINT IDR_SECT_POLYGON = 13;
inline constexpr UINT IDR_SECT_GRAPHICS_BAR = 50;
inline constexpr UINT IDB_SECT_SPLASH = 51;
inline constexpr UINT IDR_SECT_TREE_MENU = 178;
inline constexpr UINT IDD_SECT_HIDDEN_INFO = 100;
inline constexpr UINT IDD_SECT_NEW_DOCUMENT = 131;
inline constexpr UINT IDW_SECT_HELP_PANE = 16660;
// The help pane starts this wide (pixels).
inline constexpr int SECT_HELP_PANE_WIDTH = 260;

// The model chooser: the eight radio buttons in model order and the contents text.
inline constexpr int IDC_SECT_MODEL_FIRST = 2080;
inline constexpr int IDC_SECT_MODEL_LAST = 2087;
inline constexpr int IDC_SECT_CONTENTS = 23222;

// Model commands, in the chooser's order.
inline constexpr UINT ID_SECT_MODEL_SLAB = 32771;
inline constexpr UINT ID_SECT_MODEL_RECT_BEAM = 32772;
inline constexpr UINT ID_SECT_MODEL_TEE_BEAM = 32773;
inline constexpr UINT ID_SECT_MODEL_POLYGON_BEAM = 32774;
inline constexpr UINT ID_SECT_MODEL_RECT_COLUMN = 32775;
inline constexpr UINT ID_SECT_MODEL_CIRCLE_COLUMN = 32776;
inline constexpr UINT ID_SECT_MODEL_DOUBLE_WALL = 32794;
inline constexpr UINT ID_SECT_MODEL_SINGLE_WALL = 32795;
// National annex of new documents and of the active one.
inline constexpr UINT ID_SECT_ANNEX_DEFAULT = 32799;
inline constexpr UINT ID_SECT_ANNEX_NORWEGIAN = 32800;
// The "&Data" and "R&esultater" commands of the document frame.
inline constexpr UINT ID_SECT_SHOW_MATERIAL = 32778;
inline constexpr UINT ID_SECT_SHOW_GEOMETRY = 32779;
inline constexpr UINT ID_SECT_SHOW_BARS = 32793;
inline constexpr UINT ID_SECT_SHOW_CAPACITY = 32784;
inline constexpr UINT ID_SECT_SHOW_TORSION = 32785;
inline constexpr UINT ID_SECT_SHOW_CRACK = 32786;
inline constexpr UINT ID_SECT_SHOW_MINIMUM = 32788;
inline constexpr UINT ID_SECT_SHOW_NM = 32789;
inline constexpr UINT ID_SECT_SHOW_STIFFNESS = 32791;
inline constexpr UINT ID_SECT_SHOW_REQUIREMENTS = 32797;
// The polygon editor's tools on the second bar.
inline constexpr UINT ID_SECT_TOOL_SELECT = 2064;
inline constexpr UINT ID_SECT_TOOL_POINT = 2065;

// Strings.
inline constexpr UINT IDS_SECT_BARS = 1244;
inline constexpr UINT IDS_SECT_FLANGE_BARS = 1245;
inline constexpr UINT IDS_SECT_MINIMUM = 1248;
inline constexpr UINT IDS_SECT_CAPACITY = 1312;
inline constexpr UINT IDS_SECT_TORSION = 1408;
inline constexpr UINT IDS_SECT_CRACK = 1452;
inline constexpr UINT IDS_SECT_NM = 1520;
inline constexpr UINT IDS_SECT_STIFFNESS = 1560;
inline constexpr UINT IDS_SECT_REGISTRY_KEY = 1590;
inline constexpr UINT IDS_SECT_TOOLBAR_STATE_KEY = 1591;
inline constexpr UINT IDS_SECT_COLUMN_RESULTS = 1592;
inline constexpr UINT IDS_SECT_GENERAL_DATA = 1593;
inline constexpr UINT IDS_SECT_GRAPHICS_BAR_TITLE = 1662;
inline constexpr UINT IDS_SECT_REQUIREMENTS = 1821;
inline constexpr UINT IDS_SECT_SECTION_FORCES_ROW = 2568;
inline constexpr UINT IDS_SECT_CALC_FAILED = 5058;
inline constexpr UINT IDS_SECT_ASK_REPLACE_BARS = 5123;
inline constexpr UINT IDS_SECT_ACTION_DESIGN = 5124;
inline constexpr UINT IDS_SECT_COLOUR_NAME_FIRST = 5088;
inline constexpr UINT IDS_SECT_HELP_PANE = 27966;
