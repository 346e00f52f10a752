#pragma once
// What a child window of a dialog or form is, by window class and style, and
// whether an object is of a class by the class's name: the questions the
// form data asks as it wraps a container's children, and the wrappers ask of
// the windows around them.
#include "platform/core/object.h"
#include "platform/ui/window.h"

// What a child window of a container is, by window class and style.
enum TvxControlKind : int {
  TVX_KIND_NONE = 0,            // any class or style not below
  TVX_KIND_PUSH_BUTTON = 1,     // "Button", push or default push
  TVX_KIND_BITMAP_BUTTON = 2,   // "Button", owner-draw
  TVX_KIND_CHECK_BOX = 3,       // "Button", check and three-state boxes
  TVX_KIND_RADIO_BUTTON = 4,    // "Button", radio buttons
  TVX_KIND_GROUP_BOX = 5,       // "Button", group box
  TVX_KIND_USER_BUTTON = 6,     // "Button", user button
  TVX_KIND_EDIT = 8,            // "Edit"
  TVX_KIND_SIMPLE_COMBO = 9,    // "ComboBox", simple
  TVX_KIND_DROP_COMBO = 10,     // "ComboBox", drop-down
  TVX_KIND_LIST_COMBO = 11,     // "ComboBox", drop-down list
  TVX_KIND_COMBO_LIST = 12,     // "ComboLBox", the list of a combo box
  TVX_KIND_LIST_BOX = 13,       // "ListBox"
  TVX_KIND_STATIC_TEXT = 14,    // "Static" texts
  TVX_KIND_STATIC_ICON = 15,    // "Static" icon
  TVX_KIND_STATIC_BITMAP = 16,  // "Static" bitmap
  TVX_KIND_STATIC_RECT = 17,    // "Static" filled rectangles
  TVX_KIND_STATIC_FRAME = 18,   // "Static" frames
  TVX_KIND_SPREADSHEET = 19,    // "SPR32X30_SpreadSheet"
  TVX_KIND_SPIN = 20,           // "msctls_updown32"
  TVX_KIND_TREE = 21,           // "SysTreeView32"
  TVX_KIND_RICH_EDIT = 22,      // "RICHEDIT"
  TVX_KIND_TRACKBAR = 23,       // "msctls_trackbar32"
};

// The kind of a child window (class names compare without regard to case).
int GetControlKind(CWnd* window);

// Whether the object's run-time class is, or derives from, the class of that name.
bool TvxIsKindOfName(const CObject* object, const char* className);
