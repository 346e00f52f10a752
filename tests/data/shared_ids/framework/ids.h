/*
 * Fixes the shared ids as inline constants, so several sources can include them.
 */
#pragma once
inline constexpr UINT IDS_TVX_GRID_INSERT = 27440;
inline constexpr UINT IDS_TVX_GRID_DELETE = 27441;
inline constexpr UINT ID_FRAME_PRINT_SETUP = 57606;
inline constexpr UINT IDC_TVX_NAME = 1000;
