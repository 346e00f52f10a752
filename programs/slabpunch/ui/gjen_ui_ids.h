/*
 * Names the numbers by which the forms reach their dialog templates, controls, grid columns, help
 * texts and commands. They are an agreement with the resource data: the views pass them to lookups
 * such as GetDlgItem, FindChoice and BindControl, so a value changed here has to change in the
 * resource too. A lookup that misses makes little noise, because the views mostly test the
 * returned pointer and skip that part of the set-up. Some numbers are also written out in the
 * views' own tables and have to be kept equal there.
 */
#pragma once
// Resource, control, command and string ids of slabpunch's windows. Input
// controls have the id of their prompt string, so that the status bar and
// the explanatory sketches key on them.
#include "platform/core/types.h"

// Templates and menus.
inline constexpr UINT IDR_GJEN_DOCUMENT = 3;
inline constexpr UINT IDR_GJEN_GRAPHICS_DOCUMENT = 8;
inline constexpr UINT IDR_GJEN_SECOND_BAR = 51;
inline constexpr UINT IDB_GJEN_SPLASH = 50;
inline constexpr UINT IDD_GJEN_HIDDEN_INFO = 100;
inline constexpr UINT IDD_GJEN_MATERIAL1_VIEW = 101;
inline constexpr UINT IDD_GJEN_MATERIAL_VIEW = 102;
inline constexpr UINT IDD_GJEN_GEOMETRY_VIEW = 103;
inline constexpr UINT IDD_GJEN_BARS_VIEW = 107;
inline constexpr UINT IDD_GJEN_FORCES_VIEW = 108;
// Two forms are built on this template, the shear reinforcement and the EN 1992 results, so both
// find the upper grid, the lower grid and the title under the same ids.
inline constexpr UINT IDD_GJEN_RESULTS_VIEW = 110;
inline constexpr UINT IDD_GJEN_PRINT_CONTENTS = 114;
inline constexpr UINT IDR_GJEN_TREE_MENU = 199;
inline constexpr UINT IDD_GJEN_MIN_SHEAR_VIEW = 200;

// Help contexts of the forms.
inline constexpr UINT GJEN_HID_MATERIAL = 0x20005;
inline constexpr UINT GJEN_HID_GEOMETRY = 0x20006;
inline constexpr UINT GJEN_HID_BARS = 0x20009;
inline constexpr UINT GJEN_HID_FORCES = 0x2000A;
inline constexpr UINT GJEN_HID_RESULTS = 0x2000B;
inline constexpr UINT GJEN_HID_MIN_SHEAR = 0x2000D;
inline constexpr UINT GJEN_HID_OPENINGS = 104;

// Help texts.
inline constexpr UINT IDS_GJEN_HELP_MATERIAL = 1516;
inline constexpr UINT IDS_GJEN_HELP_GEOMETRY = 1517;
inline constexpr UINT IDS_GJEN_HELP_BARS = 1518;
inline constexpr UINT IDS_GJEN_HELP_FORCES = 1519;
// Serves the three result forms, while the minimum shear form still has a help context of its own.
inline constexpr UINT IDS_GJEN_HELP_RESULTS = 1520;
inline constexpr UINT IDS_GJEN_HELP_OPENINGS = 1521;

// The geometry form.
inline constexpr int IDC_GJEN_SHAPE = 1204;
inline constexpr int IDC_GJEN_HEIGHT = 1212;
inline constexpr int IDC_GJEN_WIDTH = 1216;
inline constexpr int IDC_GJEN_DIAMETER = 1220;
inline constexpr int IDC_GJEN_THICKNESS = 1224;
// Each edge has a check box and a distance field, which ApplyEdges pairs by id.
inline constexpr int IDC_GJEN_HAS_X1 = 1228;
inline constexpr int IDC_GJEN_X1 = 1232;
inline constexpr int IDC_GJEN_HAS_X2 = 1236;
inline constexpr int IDC_GJEN_X2 = 1240;
inline constexpr int IDC_GJEN_HAS_Z1 = 1244;
inline constexpr int IDC_GJEN_Z1 = 1248;
inline constexpr int IDC_GJEN_HAS_Z2 = 1252;
// Leaves the step of four that the neighbouring ids keep, so the edge fields have to be listed in
// tables and cannot be computed from the first one.
inline constexpr int IDC_GJEN_Z2 = 21260;  // 21256 is the report's label of st.o
// The two choices take their texts from the next two ids, 21801 and 21802, and store 4 and 5.
inline constexpr int IDC_GJEN_FORMULA = 21800;
inline constexpr int IDC_GJEN_OPENINGS_GRID = 2000;
// Labels and units of h, b and d, shown and hidden with their fields.
inline constexpr int IDC_GJEN_HEIGHT_LABEL = 2016;
// Hiding a field leaves the static texts beside it on screen, so these need ids of their own for
// ApplyShape to hide them as well.
inline constexpr int IDC_GJEN_HEIGHT_UNIT = 2017;
inline constexpr int IDC_GJEN_WIDTH_LABEL = 2018;
inline constexpr int IDC_GJEN_WIDTH_UNIT = 2019;
inline constexpr int IDC_GJEN_DIAMETER_LABEL = 2020;
inline constexpr int IDC_GJEN_DIAMETER_UNIT = 2021;
// Prompts of the openings grid's columns.
inline constexpr int IDS_GJEN_OPENING_SHAPE = 1260;
// A grid is a single control with a single id, so its columns carry prompts separately through
// SetColumn.
inline constexpr int IDS_GJEN_OPENING_HU = 1268;
inline constexpr int IDS_GJEN_OPENING_BU = 1272;
inline constexpr int IDS_GJEN_OPENING_DU = 1276;
inline constexpr int IDS_GJEN_OPENING_XU = 1280;
inline constexpr int IDS_GJEN_OPENING_ZU = 1284;

// The material form.
inline constexpr int IDC_GJEN_CONCRETE_CLASS = 1600;
// The material form's binding table holds this id and the class list's as plain 1004 and 1600;
// change both places together.
inline constexpr int IDC_GJEN_CONCRETE_FACTOR = 1004;

// The bars form.
inline constexpr int IDC_GJEN_BARS_X_GRID = 2002;
// The X and Z grids share the four column prompts below and differ in their rows.
inline constexpr int IDC_GJEN_BARS_Z_GRID = 2003;
inline constexpr int IDC_GJEN_LINK_DIAMETER = 1308;
inline constexpr int IDC_GJEN_LINK_ANGLE = 1332;
inline constexpr int IDC_GJEN_LINK_KIND = 1356;
inline constexpr int IDC_GJEN_LINK_PLACEMENT = 1480;
inline constexpr int IDS_GJEN_BAR_DIAMETER = 1310;
inline constexpr int IDS_GJEN_BAR_SPACING = 1314;
inline constexpr int IDS_GJEN_BAR_COVER = 1318;
inline constexpr int IDS_GJEN_BAR_MIN_SPACING = 1322;

// The forces form.
inline constexpr int IDC_GJEN_FORCES_GRID = 2006;
inline constexpr int IDS_GJEN_FORCE_N = 1364;
inline constexpr int IDS_GJEN_FORCE_MX = 1368;
inline constexpr int IDS_GJEN_FORCE_MZ = 1372;
inline constexpr int IDS_GJEN_FORCE_P = 1376;

// The result forms.
inline constexpr int IDC_GJEN_UPPER_GRID = 2004;
inline constexpr int IDC_GJEN_LOWER_GRID = 2005;
inline constexpr int IDC_GJEN_GRID_TITLE = 2131;
inline constexpr int IDC_GJEN_MIN_SHEAR_GRID = 2132;
inline constexpr int IDC_GJEN_PRINT_TREE = 2133;

// Commands.
inline constexpr UINT ID_GJEN_SHOW_MATERIAL = 32771;
inline constexpr UINT ID_GJEN_SHOW_GEOMETRY = 32772;
inline constexpr UINT ID_GJEN_SHOW_BARS = 32775;
inline constexpr UINT ID_GJEN_SHOW_FORCES = 32776;
inline constexpr UINT ID_GJEN_SHOW_MIN_SHEAR = 32781;
inline constexpr UINT ID_GJEN_ANNEX_DEFAULT = 32782;
inline constexpr UINT ID_GJEN_ANNEX_NORWEGIAN = 32783;
inline constexpr UINT ID_GJEN_SHOW_RESULTS = 32784;
inline constexpr UINT ID_GJEN_TOOL_FIRST = 2032;
// With both ends counted the range holds seven ids, 2032 to 2038, in the midst of the control ids;
// a new control needs a number outside it.
inline constexpr UINT ID_GJEN_TOOL_LAST = 2038;

// Texts of the frame and the tree.
inline constexpr UINT IDS_GJEN_REGISTRY_KEY = 1513;
inline constexpr UINT IDS_GJEN_BAR_STATE_KEY = 1514;
inline constexpr UINT IDS_GJEN_MAIN_BAR = 1522;
inline constexpr UINT IDS_GJEN_SECOND_BAR = 1523;
inline constexpr UINT IDS_GJEN_HELP_PANE = 1524;
inline constexpr UINT IDS_GJEN_TREE_BARS = 1402;
inline constexpr UINT IDS_GJEN_TREE_RESULTS = 1512;
inline constexpr UINT IDS_GJEN_CALC_FAILED = 5042;
inline constexpr UINT IDS_GJEN_NO_RESULTS_GRID_TEXT = 1525;
