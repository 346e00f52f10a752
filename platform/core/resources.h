#pragma once
// The string table: every text shown to the user is looked up by id.
// Tables are text files under resources/, compiled into each program; a line
// holds an id and a quoted text with C escapes (\" \\ \n \t):
//   27400 "Ja"
// Blank lines and lines starting with '#' are ignored.
#include <string>
#include <string_view>

#include "platform/core/types.h"

namespace tvx {
// Parses a table text and adds its strings; later tables override earlier
// ones id by id, so a program's own table can replace a shared text.
void RegisterStringTable(std::string_view tableText);
// Adds or replaces one string (tests and run-time overrides).
void SetString(UINT id, std::string text);
}  // namespace tvx

// The text of a string id, or an empty text when the id has none.
std::string TvxLoadString(UINT id);
// Whether the id has a text.
bool TvxHasString(UINT id);

// The yes and no texts that check boxes, yes/no columns and message boxes share.
inline constexpr UINT IDS_TVX_YES = 27400;
inline constexpr UINT IDS_TVX_NO = 27401;
