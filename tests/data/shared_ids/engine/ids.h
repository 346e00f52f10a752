#pragma once
// A second shared header: the framework's name again is the same definition
// reached from another place; a name of its own for a shared id is not.
inline constexpr UINT IDS_TVX_GRID_INSERT = 27440;
inline constexpr UINT IDS_ENGINE_UNDO_DELETE = 27441;
