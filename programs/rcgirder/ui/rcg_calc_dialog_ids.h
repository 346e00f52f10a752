#pragma once
// Template and control ids of the concrete beam's calculation choices.
#include "platform/core/types.h"

inline constexpr UINT IDD_RCG_CALCULATION = 326;
inline constexpr int IDC_RCG_CALC_STATICS = 1664;
inline constexpr int IDC_RCG_CALC_DEFLECTIONS = 4077;
inline constexpr int IDC_RCG_CALC_MINIMUM = 4060;
inline constexpr int IDC_RCG_CALC_REQUIRED = 4064;
inline constexpr int IDC_RCG_CALC_CAPACITY = 4072;
inline constexpr int IDC_RCG_CALC_QUANTITIES = 4080;
inline constexpr int IDC_RCG_CALC_CRACKS = 4076;
inline constexpr int IDC_RCG_CALC_COMPUTE = 2112;
inline constexpr int IDC_RCG_CALC_CHECK = 2113;
// The fields before the choices that mark what the document holds.
inline constexpr int IDC_RCG_MARK_STATICS = 2158;
inline constexpr int IDC_RCG_MARK_MINIMUM = 2115;
inline constexpr int IDC_RCG_MARK_REQUIRED = 2116;
inline constexpr int IDC_RCG_MARK_CAPACITY = 2117;
inline constexpr int IDC_RCG_MARK_CRACKS = 2118;
inline constexpr int IDC_RCG_MARK_QUANTITIES = 2119;
inline constexpr int IDC_RCG_MARK_DEFLECTIONS = 2120;
