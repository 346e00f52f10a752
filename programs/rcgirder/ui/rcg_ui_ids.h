#pragma once
// Template and control ids of the concrete beam program's windows.
#include "platform/core/types.h"

// Where a section-engine error arose and the section's reinforcement there.
inline constexpr UINT IDD_RCG_ERROR_INFO = 363;
inline constexpr UINT IDC_RCG_ERROR_SPAN = 1480;
inline constexpr UINT IDC_RCG_ERROR_DISTANCE = 1490;
inline constexpr UINT IDC_RCG_ERROR_BOTTOM_AREA = 3372;
inline constexpr UINT IDC_RCG_ERROR_BOTTOM_COVER = 3932;
inline constexpr UINT IDC_RCG_ERROR_TOP_AREA = 3376;
inline constexpr UINT IDC_RCG_ERROR_TOP_COVER = 3936;

// The unmet-requirements list: one display-only grid.
inline constexpr UINT IDD_RCG_REQUIREMENTS_VIEW = 316;
inline constexpr int IDC_RCG_REQUIREMENTS_GRID = 2083;

// The result views of the concrete design: templates and grids.
inline constexpr UINT IDD_RCG_REQUIRED_VIEW = 310;
inline constexpr UINT IDD_RCG_SPAN_SUMMARY_VIEW = 317;
inline constexpr UINT IDD_RCG_SECTION_SUMMARY_VIEW = 318;
inline constexpr UINT IDD_RCG_MOMENT_VIEW = 319;
inline constexpr UINT IDD_RCG_SHEAR_VIEW = 320;
inline constexpr UINT IDD_RCG_CRACK_VIEW = 321;
inline constexpr UINT IDD_RCG_DEFLECTION_VIEW = 322;
inline constexpr UINT IDD_RCG_SLAB_QUANTITIES_VIEW = 323;
inline constexpr UINT IDD_RCG_BEAM_QUANTITIES_VIEW = 324;
inline constexpr UINT IDD_RCG_FLANGE_VIEW = 335;
inline constexpr UINT IDD_RCG_STRESS_VIEW = 369;
inline constexpr int IDC_RCG_SECTION_SUMMARY_GRID = 2075;
inline constexpr int IDC_RCG_MOMENT_GRID = 2076;
inline constexpr int IDC_RCG_CRACK_GRID = 2078;
inline constexpr int IDC_RCG_DEFLECTION_GRID = 2079;
inline constexpr int IDC_RCG_REQUIRED_GRID = 2084;
inline constexpr int IDC_RCG_SPAN_SUMMARY_GRID = 2085;
inline constexpr int IDC_RCG_SHEAR_GRID = 2086;
inline constexpr int IDC_RCG_FLANGE_GRID = 2102;
inline constexpr int IDC_RCG_STRESS_GRID = 2174;
// Fields of the result views: span number and length, the title line, the
// quantities.
inline constexpr int IDC_RCG_SPAN_NUMBER = 1032;
inline constexpr int IDC_RCG_SPAN_LENGTH = 1036;
inline constexpr int IDC_RCG_TABLE_TITLE = 1141;
inline constexpr int IDC_RCG_CONCRETE_VOLUME = 3764;
inline constexpr int IDC_RCG_WEB_VOLUME = 3770;
inline constexpr int IDC_RCG_FLANGE_VOLUME = 3776;
inline constexpr int IDC_RCG_MAIN_STEEL = 3782;
inline constexpr int IDC_RCG_STIRRUP_STEEL = 3788;
// Help texts of the result views.
inline constexpr UINT IDS_RCG_HELP_DEFLECTIONS = 4276;
inline constexpr UINT IDS_RCG_HELP_SPAN_SUMMARY = 4280;
inline constexpr UINT IDS_RCG_HELP_SECTION_SUMMARY = 4281;
inline constexpr UINT IDS_RCG_HELP_REQUIRED = 4287;
inline constexpr UINT IDS_RCG_HELP_QUANTITIES = 3760;
inline constexpr UINT IDS_RCG_HELP_FLANGES = 3248;
inline constexpr UINT IDS_RCG_ALL_SERVICEABILITY = 1314;
