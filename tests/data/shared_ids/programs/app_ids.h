#pragma once
// Again under the program's names: the shared string and the standard command.
inline constexpr UINT IDS_APP_ACTION_INSERT = 27440;
#define ID_APP_FILE_PRINT_SETUP 57606
// The program's own: a text the framework does not name, and a control of one
// of its dialogs that happens to share a framework control's number.
inline constexpr UINT IDS_APP_OWN_TEXT = 27442;
inline constexpr UINT IDC_APP_OWN_CONTROL = 1000;
