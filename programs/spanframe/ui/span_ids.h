#pragma once
// Command, string and resource ids of spanframe.
#include "platform/core/types.h"

// Identity of the program and its documents.
inline constexpr int SPAN_MODULE_ID = 19;
inline constexpr int SPAN_NORM_ID = 2;
inline constexpr int SPAN_DATA_VERSION = 623;
inline constexpr const char* SPAN_REGISTRY_KEY = "TQL\\KALVX\\Daduro\\SPANFRAM_32";
// The help pane's width when the program first starts (pixels).
inline constexpr int SPAN_HELP_PANE_WIDTH = 160;
// Documents stored before this file version carry no valid results.
inline constexpr int SPAN_RESULTS_VERSION = 611;

// Resources: the menu of the main window without documents is the frame's
// (2), the document menu is the document template's (3).
inline constexpr UINT IDB_SPAN_SPLASH = 4;
inline constexpr UINT IDR_SPAN_GRAPHICS_BAR = 100;
inline constexpr UINT IDR_SPAN_TREE_MENU = 172;
inline constexpr UINT IDD_SPAN_HIDDEN_INFO = 500;
inline constexpr UINT IDW_SPAN_GRAPHICS_BAR = 0xE801;

// Strings.
inline constexpr UINT IDS_SPAN_TOOLBAR_TITLE = 1868;
inline constexpr UINT IDS_SPAN_GRAPHICS_BAR_TITLE = 1869;
inline constexpr UINT IDS_SPAN_PRINTER_CHOSEN = 27992;
