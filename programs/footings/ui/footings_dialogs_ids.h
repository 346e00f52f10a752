#pragma once
// Template and control ids of the footings calculation dialogs and forms.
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
inline constexpr int IDC_FOOTINGS_CASE_LOADS = 23235;
inline constexpr UINT IDS_FOOTINGS_HELP_CALC_CASE = 3381;

// The punching check table of the rectangular foundation: the compression
// check with the common data, and the tension check.
inline constexpr UINT IDD_FOOTINGS_PUNCHING_VIEW = 229;
inline constexpr int IDC_FOOTINGS_PUNCHING_COMPRESSION = 2185;
inline constexpr int IDC_FOOTINGS_PUNCHING_TENSION = 2184;
inline constexpr UINT IDS_FOOTINGS_HELP_PUNCHING = 3366;
