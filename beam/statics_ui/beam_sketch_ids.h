#pragma once
// Ids the explanatory sketches of the beam programs highlight by: the input
// groups (the grids of the beam sheets) and the prompt string ids of their
// columns, and the column-geometry form's fields. The prompt texts are in
// resources/beam/sketches.str (the grids that bind the columns use the same
// ids and texts).
#include "platform/core/types.h"

// ---- input groups: the grid controls of the beam sheets
inline constexpr int IDC_SKETCH_SUPPORT_GRID = 2000;
inline constexpr int IDC_SKETCH_SPAN_GRID = 2001;
inline constexpr int IDC_SKETCH_DISPLACEMENT_GRID = 2003;
inline constexpr int IDC_SKETCH_REACTION_GRID = 2004;
inline constexpr int IDC_SKETCH_SPAN_FORCE_GRID = 2005;
inline constexpr int IDC_SKETCH_SECTION_FORCE_GRID = 2006;
inline constexpr int IDC_SKETCH_LOAD_GRID = 2012;

// ---- main geometry: supports and spans
inline constexpr UINT IDS_SKETCH_SUPPORT_TYPE = 1040;
inline constexpr UINT IDS_SKETCH_SUPPORT_POSITION = 1052;
inline constexpr UINT IDS_SKETCH_SUPPORT_WIDTH = 1056;
inline constexpr UINT IDS_SKETCH_SUPPORT_OFFSET = 1060;
inline constexpr UINT IDS_SKETCH_COLUMN_BELOW = 1096;
inline constexpr UINT IDS_SKETCH_COLUMN_ABOVE = 1100;
inline constexpr UINT IDS_SKETCH_SPAN_LENGTH = 1036;
inline constexpr UINT IDS_SKETCH_SECTION_KIND = 1068;
inline constexpr UINT IDS_SKETCH_SECTION_NAME = 1080;
inline constexpr UINT IDS_SKETCH_AXIS_DISTANCE = 1084;
inline constexpr UINT IDS_SKETCH_SECTION_DATA = 1694;

// ---- single loads
inline constexpr UINT IDS_SKETCH_LOAD_SPAN = 1120;
inline constexpr UINT IDS_SKETCH_LOAD_KIND = 1124;
inline constexpr UINT IDS_SKETCH_LOAD_START = 1132;
inline constexpr UINT IDS_SKETCH_LOAD_LEFT_VALUE = 1136;
inline constexpr UINT IDS_SKETCH_LOAD_EXTENT = 1144;
inline constexpr UINT IDS_SKETCH_LOAD_RIGHT_VALUE = 1148;

// ---- displacements
inline constexpr UINT IDS_SKETCH_DISPLACEMENT_PERMANENT = 1260;
inline constexpr UINT IDS_SKETCH_DISPLACEMENT_MAX = 1264;
inline constexpr UINT IDS_SKETCH_DISPLACEMENT_MIN = 1268;

// ---- support reactions
inline constexpr UINT IDS_SKETCH_REACTION_MAX = 1332;
inline constexpr UINT IDS_SKETCH_MOMENT_BELOW_AT_MAX = 1336;
inline constexpr UINT IDS_SKETCH_MOMENT_ABOVE_AT_MAX = 1340;
inline constexpr UINT IDS_SKETCH_REACTION_MIN = 1344;
inline constexpr UINT IDS_SKETCH_MOMENT_BELOW_AT_MIN = 1348;
inline constexpr UINT IDS_SKETCH_MOMENT_ABOVE_AT_MIN = 1352;
inline constexpr UINT IDS_SKETCH_REACTION_AT_MAX_MOMENT = 1356;
inline constexpr UINT IDS_SKETCH_MOMENT_BELOW_AT_MAX_MOMENT = 1360;
inline constexpr UINT IDS_SKETCH_MOMENT_ABOVE_AT_MAX_MOMENT = 1364;
inline constexpr UINT IDS_SKETCH_REACTION_AT_MIN_MOMENT = 1368;
inline constexpr UINT IDS_SKETCH_MOMENT_BELOW_AT_MIN_MOMENT = 1372;
inline constexpr UINT IDS_SKETCH_MOMENT_ABOVE_AT_MIN_MOMENT = 1376;

// ---- span forces
inline constexpr UINT IDS_SKETCH_SPAN_MAX_MOMENT_AT = 1424;
inline constexpr UINT IDS_SKETCH_SPAN_MAX_MOMENT = 1428;
inline constexpr UINT IDS_SKETCH_SPAN_LEFT_SHEAR = 1432;
inline constexpr UINT IDS_SKETCH_SPAN_LEFT_MOMENT = 1436;
inline constexpr UINT IDS_SKETCH_SPAN_RIGHT_SHEAR = 1440;
inline constexpr UINT IDS_SKETCH_SPAN_RIGHT_MOMENT = 1444;

// ---- section forces
inline constexpr UINT IDS_SKETCH_SECTION_AT = 1490;
inline constexpr UINT IDS_SKETCH_SHEAR_AT_MAX_MOMENT = 1494;
inline constexpr UINT IDS_SKETCH_MAX_MOMENT = 1498;
inline constexpr UINT IDS_SKETCH_SHEAR_AT_MIN_MOMENT = 1502;
inline constexpr UINT IDS_SKETCH_MIN_MOMENT = 1506;
inline constexpr UINT IDS_SKETCH_MAX_SHEAR = 1510;
inline constexpr UINT IDS_SKETCH_MOMENT_AT_MAX_SHEAR = 1514;
inline constexpr UINT IDS_SKETCH_MIN_SHEAR = 1518;
inline constexpr UINT IDS_SKETCH_MOMENT_AT_MIN_SHEAR = 1522;

// ---- column geometry form: the fields are their own groups
inline constexpr int IDS_SKETCH_COLUMN_HEIGHT = 1718;
inline constexpr int IDS_SKETCH_COLUMN_WIDTH = 1722;
inline constexpr int IDS_SKETCH_COLUMN_OUTER_DIAMETER = 1730;
inline constexpr int IDS_SKETCH_COLUMN_INNER_DIAMETER = 1734;
