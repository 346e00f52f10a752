/*
 * Sorts a child window into a TvxControlKind by its window class name and, for buttons, combo
 * boxes and statics, by the type bits of its style as well. GetControlKind compares the class name
 * and hands the style to one of three helpers; a class or style that none of them lists becomes
 * TVX_KIND_NONE. The test by run-time class name is separate and walks an object's chain of base
 * classes. Nothing is stored between calls.
 */
#include "framework/shell/control_kinds.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

bool SameClass(const std::string& name, const char* wanted) {
  // Win32 reads the class name into a 40-character buffer.
  const std::string n = name.substr(0, 39);
  // The four-iterator form also requires equal lengths, so a class whose name merely begins with
  // "ListBox" does not match.
  return std::equal(n.begin(), n.end(), wanted, wanted + std::char_traits<char>::length(wanted), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

int ButtonKind(DWORD style) {
  switch (style & BS_TYPEMASK) {
    case 0:
    case 1: return TVX_KIND_PUSH_BUTTON;
    case 11: return TVX_KIND_BITMAP_BUTTON;
    case 2:
    case 3:
    case 5:
    case 6: return TVX_KIND_CHECK_BOX;
    case 4:
    case 9: return TVX_KIND_RADIO_BUTTON;
    case 7: return TVX_KIND_GROUP_BOX;
    case 8: return TVX_KIND_USER_BUTTON;
    default: return TVX_KIND_NONE;
  }
}

int ComboKind(DWORD style) {
  // CBS_DROPDOWNLIST is 3, both type bits together, so it serves as the mask as well as a case; a
  // style with neither bit set gives TVX_KIND_NONE.
  switch (style & CBS_DROPDOWNLIST) {
    case CBS_SIMPLE: return TVX_KIND_SIMPLE_COMBO;
    case CBS_DROPDOWN: return TVX_KIND_DROP_COMBO;
    case CBS_DROPDOWNLIST: return TVX_KIND_LIST_COMBO;
    default: return TVX_KIND_NONE;
  }
}

int StaticKind(DWORD style) {
  // The mask keeps 0x20, 0x40 and 0x2000 besides the low type bits, so a style with one of those
  // matches no case: 0x2001 gives TVX_KIND_NONE, while 0x0101 is reduced to 1 and is a text.
  switch (style & 0x207F) {
    case 0:
    case 1:
    case 2:
    case 11:
    case 12: return TVX_KIND_STATIC_TEXT;
    case 3: return TVX_KIND_STATIC_ICON;
    case 14: return TVX_KIND_STATIC_BITMAP;
    case 4:
    case 5:
    case 6: return TVX_KIND_STATIC_RECT;
    case 7:
    case 8:
    case 9: return TVX_KIND_STATIC_FRAME;
    default: return TVX_KIND_NONE;
  }
}

}  // namespace

bool TvxIsKindOfName(const CObject* object, const char* className) {
  if (!object) return false;
  // Starts at the object's own class and climbs until the base pointer is null; unlike the window
  // class test, the comparison is case-sensitive.
  for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
    if (std::string_view(c->m_lpszClassName) == className) return true;
  return false;
}

int GetControlKind(CWnd* window) {
  if (!window) return TVX_KIND_NONE;
  const std::string& cls = window->GetClassName();
  const DWORD style = window->GetStyle();
  if (SameClass(cls, "Button")) return ButtonKind(style);
  if (SameClass(cls, "Edit")) return TVX_KIND_EDIT;
  if (SameClass(cls, "ComboBox")) return ComboKind(style);
  if (SameClass(cls, "ComboLBox")) return TVX_KIND_COMBO_LIST;
  if (SameClass(cls, "ListBox")) return TVX_KIND_LIST_BOX;
  if (SameClass(cls, "Static")) return StaticKind(style);
  if (SameClass(cls, "SPR32X30_SpreadSheet")) return TVX_KIND_SPREADSHEET;
  if (SameClass(cls, "msctls_updown32")) return TVX_KIND_SPIN;
  if (SameClass(cls, "SysTreeView32")) return TVX_KIND_TREE;
  if (SameClass(cls, "RICHEDIT")) return TVX_KIND_RICH_EDIT;
  if (SameClass(cls, "msctls_trackbar32")) return TVX_KIND_TRACKBAR;
  return TVX_KIND_NONE;
}
