#pragma once
// Command, string and resource ids of the rcgirder program: its identity,
// menus, tool bars, dialogs and the commands of its document and frame.
#include "platform/core/types.h"

// Identity of the program and its documents.
inline constexpr int RCG_APP_MODULE_ID = 20;
inline constexpr int RCG_APP_NORM_ID = 2;
inline constexpr const char* RCG_REGISTRY_KEY = "TQL\\KALVX\\Daduro\\RCGIRDER_32";
// The help pane's width when the program first starts (pixels).
inline constexpr int RCG_HELP_PANE_WIDTH = 160;

// Resources.
inline constexpr UINT IDB_RCG_SPLASH = 71;
inline constexpr UINT IDR_RCG_GRAPHICS_BAR = 340;
inline constexpr UINT IDR_RCG_TREE_MENU = 339;
inline constexpr UINT IDD_RCG_MODEL = 231;
inline constexpr UINT IDD_RCG_HIDDEN_INFO = 336;
inline constexpr UINT IDW_RCG_GRAPHICS_BAR = 0xE80A;
// Templates of the windows the program registers after the beam layer's.
inline constexpr UINT IDR_RCG_REINFORCEMENT_GRAPHICS = 54;
inline constexpr UINT IDR_RCG_POLYGON_EDITOR = 58;
inline constexpr UINT IDR_RCG_UTILISATION_GRAPHICS = 60;

// The model chooser: the content edit and the three model buttons.
inline constexpr UINT IDC_RCG_MODEL_CONTENT = 23222;
inline constexpr UINT IDC_RCG_MODEL_STATICS = 2154;
inline constexpr UINT IDC_RCG_MODEL_BEAM = 2155;
inline constexpr UINT IDC_RCG_MODEL_SLAB = 2156;

// Application commands: new documents of a concrete model.
inline constexpr UINT ID_RCG_MODEL_BEAM = 32785;
inline constexpr UINT ID_RCG_MODEL_SLAB = 32786;
inline constexpr UINT ID_RCG_MODEL_DRAWINGS = 32787;

// Document commands.
inline constexpr UINT ID_RCG_BENDING_SCHEDULE = 32798;
// Tree command: a new reinforcement section.
inline constexpr UINT ID_RCG_NEW_REINFORCEMENT_SECTION = 32799;

// Frame commands of the "&Data" menu.
inline constexpr UINT ID_RCG_SHOW_GENERAL_REINFORCEMENT = 32807;
inline constexpr UINT ID_RCG_SHOW_BOTTOM_BARS = 32808;
inline constexpr UINT ID_RCG_SHOW_TOP_BARS = 32809;
inline constexpr UINT ID_RCG_SHOW_STIRRUPS = 32810;
inline constexpr UINT ID_RCG_SHOW_DRAWN_SECTIONS = 32813;
// Frame commands of the "R&esultater" menu.
inline constexpr UINT ID_RCG_SHOW_FLANGE_WIDTHS = 32816;
inline constexpr UINT ID_RCG_SHOW_REQUIRED = 32817;
inline constexpr UINT ID_RCG_SHOW_MIN_MAIN = 32819;
inline constexpr UINT ID_RCG_SHOW_MIN_STIRRUPS = 32820;
inline constexpr UINT ID_RCG_SHOW_REQUIREMENTS = 32821;
inline constexpr UINT ID_RCG_SHOW_SUMMARY = 32822;
inline constexpr UINT ID_RCG_SHOW_SECTION_SUMMARY = 32823;
inline constexpr UINT ID_RCG_SHOW_MOMENT_CHECK = 32825;
inline constexpr UINT ID_RCG_SHOW_SHEAR_CHECK = 32826;
inline constexpr UINT ID_RCG_SHOW_CRACK_CHECK = 32827;
inline constexpr UINT ID_RCG_SHOW_QUANTITIES = 32831;
// Graphic tools of the reinforcement drawing and the polygon editor.
inline constexpr UINT ID_RCG_TOOL_MAIN_BARS = 2096;
inline constexpr UINT ID_RCG_TOOL_SECTION = 2097;
inline constexpr UINT ID_RCG_TOOL_AUTO = 2098;
inline constexpr UINT ID_RCG_TOOL_NEW_POINT = 2100;

// Strings.
inline constexpr UINT IDS_RCG_TOOLBAR_TITLE = 1868;
inline constexpr UINT IDS_RCG_GRAPHICS_BAR_TITLE = 1869;
inline constexpr UINT IDS_RCG_TREE_REINFORCEMENT = 3260;
inline constexpr UINT IDS_RCG_TREE_STIRRUPS = 3262;
inline constexpr UINT IDS_RCG_TREE_BOTTOM_BARS = 3263;
inline constexpr UINT IDS_RCG_TREE_TOP_BARS = 3264;
inline constexpr UINT IDS_RCG_TREE_GENERAL = 3265;
inline constexpr UINT IDS_RCG_TREE_FLANGE_BARS = 3266;
inline constexpr UINT IDS_RCG_TREE_MIN_MAIN = 3401;
inline constexpr UINT IDS_RCG_TREE_MIN_STIRRUPS = 3402;
inline constexpr UINT IDS_RCG_TREE_ALL_SECTIONS = 1220;
inline constexpr UINT IDS_RCG_TREE_CAPACITY = 3540;
inline constexpr UINT IDS_RCG_TREE_REQUIRED = 3360;
inline constexpr UINT IDS_RCG_TREE_SUMMARY = 3541;
inline constexpr UINT IDS_RCG_TREE_MOMENT_BOTTOM = 3640;
inline constexpr UINT IDS_RCG_TREE_SHEAR = 3641;
inline constexpr UINT IDS_RCG_TREE_MOMENT_TOP = 3642;
inline constexpr UINT IDS_RCG_TREE_CRACK = 3680;
inline constexpr UINT IDS_RCG_TREE_STRESS = 3681;
inline constexpr UINT IDS_RCG_TREE_REQUIREMENTS = 3500;
inline constexpr UINT IDS_RCG_TREE_FLANGES = 3248;
inline constexpr UINT IDS_RCG_TREE_QUANTITIES = 3760;
inline constexpr UINT IDS_RCG_DEFAULT_ANNEX_WARNING = 3872;
