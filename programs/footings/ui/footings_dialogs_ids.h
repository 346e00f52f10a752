#pragma once
// Template and control ids of the footings calculation dialogs and forms.
#include "framework/shell/shell_ids.h"
#include "platform/core/types.h"

// The wall and strip dialog, and the rectangular foundation's with the
// column and punching choices besides.
inline constexpr UINT IDD_FOOTINGS_CALCULATION = 187;
inline constexpr UINT IDD_FOOTINGS_PAD_CALCULATION = 231;

// The reinforcement mode: design, check the entered bars, statics only.
inline constexpr UINT IDC_FOOTINGS_MODE_DESIGN = 2218;
inline constexpr UINT IDC_FOOTINGS_MODE_CHECK = 2219;
inline constexpr UINT IDC_FOOTINGS_MODE_STATICS = 2220;

// The choices (their ids are their help texts' string ids too).
inline constexpr UINT IDC_FOOTINGS_CALC_STABILITY = 1864;
inline constexpr UINT IDC_FOOTINGS_CALC_BEARING = 1884;
inline constexpr UINT IDC_FOOTINGS_CALC_CAPACITY = 1872;
inline constexpr UINT IDC_FOOTINGS_CALC_CRACK = 1888;
inline constexpr UINT IDC_FOOTINGS_CALC_COLUMN = 1876;
inline constexpr UINT IDC_FOOTINGS_CALC_PUNCHING = 1880;

// The fields left of the choices that mark what is calculated.
inline constexpr UINT IDC_FOOTINGS_MARK_STABILITY = 2124;
inline constexpr UINT IDC_FOOTINGS_MARK_BEARING = 2227;
inline constexpr UINT IDC_FOOTINGS_MARK_CAPACITY = 2126;
inline constexpr UINT IDC_FOOTINGS_PAD_MARK_CAPACITY = 2187;
inline constexpr UINT IDC_FOOTINGS_MARK_CRACK = 2128;
inline constexpr UINT IDC_FOOTINGS_MARK_COLUMN = 2127;
inline constexpr UINT IDC_FOOTINGS_MARK_PUNCHING = 2129;

// The form of one calculated load case: its name and its single loads.
inline constexpr UINT IDD_FOOTINGS_CALC_CASE_VIEW = 261;
inline constexpr int IDC_FOOTINGS_CASE_NAME = 1504;
inline constexpr int IDC_FOOTINGS_CASE_LOADS = IDC_TVX_OBJECT_GRID;
inline constexpr UINT IDS_FOOTINGS_HELP_CALC_CASE = 3381;

// The punching check table of the rectangular foundation: the compression
// check with the common data, and the tension check.
inline constexpr UINT IDD_FOOTINGS_PUNCHING_VIEW = 229;
inline constexpr int IDC_FOOTINGS_PUNCHING_COMPRESSION = 2185;
inline constexpr int IDC_FOOTINGS_PUNCHING_TENSION = 2184;
inline constexpr UINT IDS_FOOTINGS_HELP_PUNCHING = 3366;
// The retaining wall's forms: geometry, soil, load case, stability and bearing.
inline constexpr UINT IDD_WALL_GEOMETRY_VIEW = 103;
inline constexpr UINT IDD_WALL_SOIL_VIEW = 200;
inline constexpr UINT IDD_WALL_LOAD_CASE_VIEW = 192;
inline constexpr UINT IDD_WALL_STABILITY_VIEW = 202;
inline constexpr UINT IDD_WALL_BEARING_VIEW = 264;
// The geometry's edits, H to tg beta, 4 apart (their labels' string ids).
inline constexpr int IDC_WALL_HEIGHT = 1148;
inline constexpr int IDC_WALL_SLOPE = 1180;
// The soil form: the backfill, the subsoil and the partial factors.
inline constexpr int IDC_BACKFILL_KIND = 1604;
inline constexpr int IDC_BACKFILL_WEIGHT = 1620;
inline constexpr int IDC_BACKFILL_TANPHI = 1628;
inline constexpr int IDC_BACKFILL_UNDRAINED = 1632;
inline constexpr int IDC_BACKFILL_ROUGHNESS = 1636;
inline constexpr int IDC_BACKFILL_PASSIVE = 1664;
inline constexpr int IDC_BACKFILL_COHESION = 4028;
inline constexpr int IDC_BACKFILL_WALL_FRICTION = 4036;
inline constexpr int IDC_SUBSOIL_KIND = 1608;
inline constexpr int IDC_SUBSOIL_WEIGHT = 1640;
inline constexpr int IDC_SUBSOIL_TANPHI = 1648;
inline constexpr int IDC_SUBSOIL_ATTRACTION = 1652;
inline constexpr int IDC_SUBSOIL_UNDRAINED = 1656;
inline constexpr int IDC_SUBSOIL_ROUGHNESS = 1660;
inline constexpr int IDC_SUBSOIL_COHESION = 4032;
inline constexpr int IDC_SUBSOIL_QMAX = 4040;
inline constexpr int IDC_FACTOR_WEIGHT = 1624;
inline constexpr int IDC_FACTOR_TANPHI = 1644;
inline constexpr int IDC_FACTOR_COHESION = 1680;
inline constexpr int IDC_FACTOR_UNDRAINED = 1700;
inline constexpr int IDC_FACTOR_ATTRACTION = 4044;
inline constexpr int IDC_FACTOR_QMAX = 4048;
// The wall's load case: name, N, M, H, p.
inline constexpr int IDC_LOAD_CASE_NAME = 1504;
inline constexpr int IDC_WALL_LOAD_N = 1508;
inline constexpr int IDC_WALL_LOAD_M = 1512;
inline constexpr int IDC_WALL_LOAD_H = 1516;
inline constexpr int IDC_WALL_LOAD_P = 1520;
// The grids of the stability and the bearing form.
inline constexpr int IDC_WALL_STABILITY_GRID = 2158;
inline constexpr int IDC_WALL_BEARING_GRID = 2225;
// The rectangular foundation's two-way stability and bearing tables.
inline constexpr UINT IDD_PAD_STABILITY_VIEW = 204;
inline constexpr UINT IDD_PAD_BEARING_VIEW = 265;
inline constexpr int IDC_PAD_STABILITY_GRID = 2157;
inline constexpr int IDC_PAD_BEARING_GRID = 2226;
// The pad's and the strip's geometry forms: the fields both have, then each
// one's own.
inline constexpr int IDC_FOUNDATION_WIDTH = 1200;
inline constexpr int IDC_FOUNDATION_DEPTH = 1244;
inline constexpr int IDC_FOUNDATION_THICKNESS = 1248;
inline constexpr int IDC_FOUNDATION_WATER = 1252;
inline constexpr int IDC_PAD_LENGTH = 1204;
inline constexpr int IDC_PAD_COLUMN_X = 1208;
inline constexpr int IDC_PAD_COLUMN_Z = 1216;
inline constexpr int IDC_PAD_COLUMN_KIND = 1220;
inline constexpr int IDC_PAD_COLUMN_WIDTH = 1224;
inline constexpr int IDC_PAD_COLUMN_THICKNESS = 1232;
inline constexpr int IDC_PAD_COLUMN_DIAMETER = 1236;
inline constexpr int IDC_PAD_BUCKLING_LENGTH = 1240;
inline constexpr int IDC_PAD_FORMULA = 4012;
inline constexpr int IDC_STRIP_WALL_X = 1212;
inline constexpr int IDC_STRIP_WALL_WIDTH = 1228;
// The labels, symbols and units of the pad's column sizes, shown with the
// column kind that has them.
inline constexpr int IDC_PAD_COLUMN_WIDTH_LABEL = 23765;
inline constexpr int IDC_PAD_COLUMN_WIDTH_SYMBOL = 2130;
inline constexpr int IDC_PAD_COLUMN_WIDTH_UNIT = 2131;
inline constexpr int IDC_PAD_COLUMN_THICKNESS_LABEL = 23766;
inline constexpr int IDC_PAD_COLUMN_THICKNESS_SYMBOL = 2132;
inline constexpr int IDC_PAD_COLUMN_THICKNESS_UNIT = 2133;
inline constexpr int IDC_PAD_COLUMN_DIAMETER_LABEL = 23767;
inline constexpr int IDC_PAD_COLUMN_DIAMETER_SYMBOL = 2134;
inline constexpr int IDC_PAD_COLUMN_DIAMETER_UNIT = 2135;
