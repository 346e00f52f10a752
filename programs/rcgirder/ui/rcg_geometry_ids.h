#pragma once
// Ids of the cross-section forms (templates in resources/rcgirder_ui/geometry_forms.rct).
#include "platform/core/types.h"

// Template ids of the four forms and their controls (the control ids are the
// prompts' string ids).
inline constexpr UINT IDD_RCG_SLAB_SECTION = 204;
inline constexpr UINT IDD_RCG_RECT_SECTION = 205;
inline constexpr UINT IDD_RCG_TEE_SECTION = 206;
inline constexpr UINT IDD_RCG_POLYGON_SECTION = 332;
inline constexpr int IDC_RCG_SECTION_NAME = 1871;
inline constexpr int IDC_RCG_SECTION_DEFAULT = 1772;
inline constexpr int IDC_RCG_SECTION_T = 3152;
inline constexpr int IDC_RCG_SECTION_H0 = 3156;
inline constexpr int IDC_RCG_SECTION_H = 3160;
inline constexpr int IDC_RCG_SECTION_B = 3164;
inline constexpr int IDC_RCG_SECTION_BFV = 3168;
inline constexpr int IDC_RCG_SECTION_BFH = 3172;
inline constexpr int IDC_RCG_SECTION_CORNERS = 2053;
