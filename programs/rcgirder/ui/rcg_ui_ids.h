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
