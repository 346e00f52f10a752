#pragma once
// Command, string and resource ids of the application shell.
#include "platform/core/types.h"

// The grid of a form that shows one list: list views, the load cases of a
// calculation case, the generated combinations. One id, so that a form's
// template and its code find the grid alike.
inline constexpr int IDC_TVX_OBJECT_GRID = 23235;

// Application commands.
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_MRU_FILE1 = 57616;
inline constexpr UINT ID_FILE_MRU_FILE4 = 57619;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_TVX_COMPANY_DATA = 26005;
inline constexpr UINT ID_TVX_COLOURS = 26074;

// Main-frame commands.
inline constexpr UINT ID_WINDOW_ARRANGE = 57649;
inline constexpr UINT ID_WINDOW_CASCADE = 57650;
inline constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
inline constexpr UINT ID_WINDOW_TILE_VERT = 57652;
inline constexpr UINT ID_TVX_HELP_WINDOW = 26020;
inline constexpr UINT ID_TVX_HELP_SEARCH = 26048;
inline constexpr UINT ID_TVX_HELP_CONTEXT0 = 26050;
inline constexpr UINT ID_TVX_HELP_FAMILY = 26051;
inline constexpr UINT ID_HELP_INDEX = 57666;
// F1: help on what has the focus.
inline constexpr UINT ID_HELP = 57670;

// Help contexts of commands are this plus the command id.
inline constexpr UINT TVX_HID_BASE_COMMAND = 0x10000;
// Help contexts of windows (a pane view's form, a frame) are this plus their
// template or resource id.
inline constexpr UINT TVX_HID_BASE_FORM = 0x20000;

// Strings of the shell.
inline constexpr UINT IDS_TVX_IDENT_LINE = 27008;
inline constexpr UINT IDS_TVX_IDENT_NAME = 27009;
inline constexpr UINT IDS_TVX_IDENT_DESCRIPTION = 27010;
inline constexpr UINT IDS_TVX_IDENT_EXTRA = 27011;
inline constexpr UINT IDS_TVX_NORM_TEXT = 27013;
inline constexpr UINT IDS_TVX_MODULE_NUMBER = 27014;
inline constexpr UINT IDS_TVX_DEFAULT_DOC_NAME = 27017;
inline constexpr UINT IDS_TVX_DOC_TYPE_NAME = 27018;
inline constexpr UINT IDS_TVX_NO_START_DIR = 27104;
inline constexpr UINT IDS_TVX_NO_MODULE_DIR = 27105;
inline constexpr UINT IDS_TVX_CALC_CANCEL_QUESTION = 27460;
inline constexpr UINT IDS_TVX_HELP_NOT_AVAILABLE = 27950;
inline constexpr UINT IDS_TVX_NO_RECENT_FILE_LIST = 27951;
inline constexpr UINT IDS_APP_TITLE = 57344;
inline constexpr UINT IDS_TVX_IDLE_PROMPT = 57345;
// Status-bar prompts of the standard dialog buttons IDOK (1) .. IDNO (7), in
// button order from this one.
inline constexpr UINT IDS_TVX_PROMPT_OK = 27062;
inline constexpr UINT IDS_UNTITLED = 61443;
inline constexpr UINT IDS_TVX_FAILED_TO_CREATE_DOC = 61700;
inline constexpr UINT IDS_TVX_OUT_OF_MEMORY = 61706;

// Dialog templates and their controls.
inline constexpr UINT IDD_TVX_ABOUT = 900;
inline constexpr UINT IDD_TVX_DOCUMENT_INFO = 913;
inline constexpr UINT IDD_TVX_CALC = 917;
inline constexpr UINT IDD_TVX_COMPANY_DATA = 920;
// The About box's static texts, in the order they are filled.
inline constexpr int IDC_TVX_ABOUT_LINE1 = 9001;
inline constexpr int IDC_TVX_ABOUT_LINE_COUNT = 7;
inline constexpr int IDC_TVX_COMPANY_NAME = 23138;
inline constexpr int IDC_TVX_COMPANY_ADDRESS = 23139;
inline constexpr int IDC_TVX_COMPANY_PLACE = 23140;
inline constexpr int IDC_TVX_COMPANY_PHONE = 23141;
inline constexpr int IDC_TVX_COMPANY_FAX = 23142;
inline constexpr int IDC_TVX_CALC_TEXT = 23248;
inline constexpr int IDC_TVX_DOC_CONTENT = 23222;
inline constexpr int IDC_TVX_DOC_MODULE = 23224;
inline constexpr int IDC_TVX_DOC_CREATED = 23225;
inline constexpr int IDC_TVX_DOC_SAVED = 23226;
inline constexpr int IDC_TVX_DOC_LANGUAGE = 23227;
inline constexpr int IDC_TVX_DOC_NORM = 23228;

// The main frame's resource (menu, accelerators, tool bar, icon).
inline constexpr UINT IDR_MAINFRAME = 2;
// How long the splash window stays.
inline constexpr UINT TVX_SPLASH_MILLISECONDS = 2500;
