#pragma once
// Names of undo actions that the framework's own commands give and that the
// programs' record code gives for the same action: one id each, with its text
// in the shared string tables, so an action reads alike in every program.
#include "platform/core/types.h"

inline constexpr UINT IDS_TVX_ACTION_INSERT = 27440;      // "Sett inn"
inline constexpr UINT IDS_TVX_ACTION_DELETE = 27441;      // "Slett"
inline constexpr UINT IDS_TVX_ACTION_PROPERTIES = 27443;  // "Egenskaper..."
inline constexpr UINT IDS_TVX_ACTION_PASTE = 27455;       // "Lim inn"
inline constexpr UINT IDS_TVX_ACTION_CUT = 27458;         // "Klipp ut"
