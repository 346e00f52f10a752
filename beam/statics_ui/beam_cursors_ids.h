#pragma once
// Cursors of the graphic input's tools: one per support type, the
// cross-section tool and one per load type.
#include "platform/core/types.h"

inline constexpr UINT IDC_BEAM_CURSOR_CANTILEVER = 150;    // support type 0
inline constexpr UINT IDC_BEAM_CURSOR_SIMPLE = 151;        // type 1
inline constexpr UINT IDC_BEAM_CURSOR_CLAMPED = 152;       // type 6
inline constexpr UINT IDC_BEAM_CURSOR_COLUMN_BELOW = 153;  // type 3
inline constexpr UINT IDC_BEAM_CURSOR_COLUMN_ABOVE = 154;  // type 4
inline constexpr UINT IDC_BEAM_CURSOR_COLUMNS = 155;       // type 5
inline constexpr UINT IDC_BEAM_CURSOR_POINT_LOAD = 161;
inline constexpr UINT IDC_BEAM_CURSOR_MOMENT_LOAD = 162;
inline constexpr UINT IDC_BEAM_CURSOR_UNIFORM_LOAD = 163;
inline constexpr UINT IDC_BEAM_CURSOR_TRAPEZOID_LOAD = 164;
inline constexpr UINT IDC_BEAM_CURSOR_SECTION = 165;
