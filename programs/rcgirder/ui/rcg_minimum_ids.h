/*
 * Ties each of the three views to its template and grid. The beam and slab reports share the main
 * table's title, the stirrup report has its own, and all three use the span text.
 */
#pragma once
// Ids of the concrete beam's minimum-reinforcement views and tables.
#include "platform/core/object.h"

inline constexpr UINT IDD_RCG_MIN_BEAM_VIEW = 312;
inline constexpr UINT IDD_RCG_MIN_SLAB_VIEW = 314;
inline constexpr UINT IDD_RCG_MIN_STIRRUP_VIEW = 315;
inline constexpr int IDC_RCG_MIN_BEAM_GRID = 2072;
inline constexpr int IDC_RCG_MIN_SLAB_GRID = 2073;
inline constexpr int IDC_RCG_MIN_STIRRUP_GRID = 2082;
inline constexpr UINT IDS_RCG_HELP_MINIMUM = 4285;
inline constexpr UINT IDS_RCG_MIN_MAIN_TABLE = 3401;
inline constexpr UINT IDS_RCG_MIN_STIRRUP_TABLE = 3402;
inline constexpr UINT IDS_RCG_MIN_SPAN = 3406;
