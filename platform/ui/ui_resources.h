#pragma once
// Menus, accelerators, tool bars, dialog templates and icons of a program,
// written as text files under resources/ and compiled into the program
// (tvx_ui_resources in cmake/TvxHelpers.cmake). One format for all kinds:
//
//   # comment
//   MENU 2
//     POPUP "&Fil"
//       ITEM 57600 "&Ny\tCtrl+N"
//       SEPARATOR
//     END
//   END
//   ACCELERATORS 2
//     57600 "Ctrl+N"
//   END
//   TOOLBAR 2
//     57600 "document-new"
//     SEPARATOR
//   END
//   DIALOG 900 0 0 220 100 "Om %s"
//     CONTROL 1 "Button" 0x50010001 "OK" 160 80 50 14
//   END
//   ICON 2 "spanframe.xpm"
//   CURSOR 150 "cursor_support.xpm"
//
// A cursor's picture is an XPM file whose values line carries the hot spot
// after the colour count and characters per pixel ("32 32 3 1 15 15").
//
// Texts are double-quoted with C escapes; numbers are decimal or 0x hex;
// control rectangles are in dialog units. Later definitions of the same kind
// and id replace earlier ones, so a program can override a shared resource.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

struct TvxMenuItem {
  enum Kind { item, separator, popup };
  Kind kind = item;
  UINT id = 0;
  std::string text;
  std::vector<TvxMenuItem> items;  // of a popup
};

struct TvxMenuResource {
  UINT id = 0;
  std::vector<TvxMenuItem> items;
};

struct TvxAccelerator {
  UINT command = 0;
  std::string keys;  // "Ctrl+N", "F1", "Ctrl+Shift+S"
};

struct TvxAcceleratorTable {
  UINT id = 0;
  std::vector<TvxAccelerator> entries;
};

struct TvxToolBarResource {
  UINT id = 0;
  std::vector<UINT> buttons;  // 0 is a separator
  // Per button: the freedesktop icon name of its picture (from the desktop's
  // icon theme), the name of one of the program's XPM files ("name.xpm"), or
  // empty for a button that shows its tool tip as text.
  std::vector<std::string> icons;
};

struct TvxDialogControl {
  int id = 0;
  std::string className;  // Win32 window class: "Button", "Edit", "Static", "ComboBox", "ListBox"
  DWORD style = 0;
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct TvxDialogTemplate {
  UINT id = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::vector<TvxDialogControl> controls;
  const TvxDialogControl* FindControl(int id) const;
};

struct TvxIconResource {
  UINT id = 0;
  std::string file;  // name of an embedded file (XPM text)
};

struct TvxResourceSet {
  std::vector<TvxMenuResource> menus;
  std::vector<TvxAcceleratorTable> accelerators;
  std::vector<TvxToolBarResource> toolBars;
  std::vector<TvxDialogTemplate> dialogs;
  std::vector<TvxIconResource> icons;
  std::vector<TvxIconResource> cursors;  // id and picture file, as icons
};

// Parses one resource text. False with a message naming the line on the
// first error; `out` then holds what came before it.
bool TvxParseResources(std::string_view text, TvxResourceSet& out, std::string& error);

// Adds the resources of a text to the program's; a text that does not parse
// is reported on standard error and adds nothing.
bool TvxRegisterResourceText(std::string_view text);
// Adds an embedded file (an icon's XPM text) under its name.
void TvxRegisterResourceFile(const std::string& name, std::string_view contents);

// Lookups: null when the program has no resource of that kind and id.
const TvxMenuResource* TvxFindMenu(UINT id);
const TvxAcceleratorTable* TvxFindAccelerators(UINT id);
const TvxToolBarResource* TvxFindToolBar(UINT id);
const TvxDialogTemplate* TvxFindDialogTemplate(UINT id);
const TvxIconResource* TvxFindIcon(UINT id);
const TvxIconResource* TvxFindCursorResource(UINT id);
const std::string* TvxFindResourceFile(const std::string& name);

// Every dialog template of the program, in id order.
std::vector<const TvxDialogTemplate*> TvxAllDialogTemplates();

// Dialog units to pixels for the dialog font of the layer (fonts.h).
int TvxDialogUnitsToPixelsX(int units);
int TvxDialogUnitsToPixelsY(int units);
