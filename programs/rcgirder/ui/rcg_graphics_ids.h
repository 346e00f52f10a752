#pragma once
// Template, control, string and cursor ids of the concrete beam's drawings:
// the utilisation curves and their pick dialog, the reinforcement window
// with its bar, stirrup and section figures and their property dialogs.
#include "platform/core/types.h"

// The pick dialog of the utilisation curves.
inline constexpr UINT IDD_RCG_UTILISATION_PICK = 327;
inline constexpr int IDC_RCG_PICK_BOTTOM_UTILISATION = 3588;
inline constexpr int IDC_RCG_PICK_TOP_UTILISATION = 3604;
inline constexpr int IDC_RCG_PICK_SHEAR_UTILISATION = 3620;
inline constexpr int IDC_RCG_PICK_CRACK_UTILISATION = 3628;

// Titles of the utilisation figures.
inline constexpr UINT IDS_RCG_TITLE_BOTTOM_MOMENT = 4272;
inline constexpr UINT IDS_RCG_TITLE_TOP_MOMENT = 4273;
inline constexpr UINT IDS_RCG_TITLE_SHEAR = 4274;
inline constexpr UINT IDS_RCG_TITLE_CRACK = 4275;
inline constexpr UINT IDS_RCG_TITLE_STRESS = 4259;

// The reinforcement window: titles, status panes, tool commands and cursors.
inline constexpr UINT IDS_RCG_TITLE_MAIN_BARS = 3261;
inline constexpr UINT IDS_RCG_TITLE_STIRRUPS = 3262;
inline constexpr UINT ID_RCG_ARM_PANE_SPAN_LABEL = 5136;
inline constexpr UINT ID_RCG_ARM_PANE_SPAN_VALUE = 5137;
inline constexpr UINT ID_RCG_ARM_PANE_BEAM_LABEL = 5138;
inline constexpr UINT ID_RCG_ARM_PANE_BEAM_VALUE = 5139;
inline constexpr UINT ID_RCG_ARM_PANE_EXTENT_LABEL = 5140;
inline constexpr UINT ID_RCG_ARM_PANE_EXTENT_VALUE = 5141;
inline constexpr UINT IDC_RCG_CURSOR_MAIN_BAR = 69;
inline constexpr UINT IDC_RCG_CURSOR_SECTION = 366;

// The bar property dialog.
inline constexpr UINT IDD_RCG_BAR_PROPERTIES = 330;
inline constexpr int IDC_RCG_BAR_DIAMETER = 3268;
inline constexpr int IDC_RCG_BAR_COUNT = 3272;
inline constexpr int IDC_RCG_BAR_COUNT_LABEL = 3273;
inline constexpr int IDC_RCG_BAR_AXIS = 3280;
inline constexpr int IDC_RCG_BAR_START = 3284;
inline constexpr int IDC_RCG_BAR_LENGTH = 3292;
inline constexpr int IDC_RCG_BAR_FACTOR1 = 3296;
inline constexpr int IDC_RCG_BAR_FACTOR2 = 3300;
inline constexpr UINT IDS_RCG_BAR_COUNT_LABEL = 3304;
inline constexpr UINT IDS_RCG_BAR_COUNT_HELP = 3276;

// The stirrup property dialog.
inline constexpr UINT IDD_RCG_STIRRUP_PROPERTIES = 331;
inline constexpr int IDC_RCG_STIRRUP_PROP_DIAMETER = 3320;
inline constexpr int IDC_RCG_STIRRUP_LEGS = 3328;
inline constexpr int IDC_RCG_STIRRUP_SPACING = 3332;
inline constexpr int IDC_RCG_STIRRUP_COVER = 3336;
inline constexpr int IDC_RCG_STIRRUP_START = 3340;
inline constexpr int IDC_RCG_STIRRUP_END = 3344;

// The commands of the graphic tool bar that the reinforcement window runs.
inline constexpr UINT ID_RCG_ARM_TOOL_MAIN_BARS = 2096;
inline constexpr UINT ID_RCG_ARM_TOOL_SECTION = 2097;
inline constexpr UINT ID_RCG_ARM_TOOL_AUTO = 2098;

// The bending-schedule settings dialog.
inline constexpr UINT IDD_RCG_SCHEDULE_SETTINGS = 342;
inline constexpr int IDC_RCG_SCHEDULE_STIRRUP_FIRST = 2118;  // six kinds
inline constexpr int IDC_RCG_SCHEDULE_MAIN_FIRST = 2125;     // three kinds
inline constexpr int IDC_RCG_SCHEDULE_HAIRPIN_FIRST = 2128;  // four kinds
inline constexpr int IDC_RCG_SCHEDULE_WIDTH_LABEL = 2141;
inline constexpr int IDC_RCG_SCHEDULE_STIRRUP_GRADE = 4320;
inline constexpr int IDC_RCG_SCHEDULE_MAIN_GRADE = 4324;
inline constexpr int IDC_RCG_SCHEDULE_HAIRPIN_GRADE = 4328;
inline constexpr int IDC_RCG_SCHEDULE_LIMIT = 4344;
inline constexpr int IDC_RCG_SCHEDULE_WIDTH = 4348;
inline constexpr int IDC_RCG_SCHEDULE_FETCH = 3;
inline constexpr int IDC_RCG_SCHEDULE_STORE = 4;
inline constexpr UINT IDS_RCG_STEEL_GRADE_FIRST = 4300;  // four grades
