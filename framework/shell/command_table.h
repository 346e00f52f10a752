#pragma once
// Command tables: each command target declares its commands once, as rows of
// {command id, handler, enabled rule}, instead of one switch that runs a
// command and another that enables it. A window target enters its rows into
// its command and update maps when it is made; the document's rows are looked
// up as the main frame routes a command to the active document.
#include <span>

#include "platform/ui/window.h"

template <class Target>
struct TvxCommand {
  UINT id = 0;
  // Runs the command; gets the id, which tells a range's commands apart.
  void (*run)(Target& target, UINT id) = nullptr;
  // Sets the item's state (enabled, text, check); null: enabled while the
  // command is there.
  void (*update)(Target& target, CCmdUI& ui) = nullptr;
  // Last id of a range of commands that share the row; 0 for one command.
  UINT lastId = 0;

  UINT Last() const { return lastId ? lastId : id; }
  bool Covers(UINT command) const { return command >= id && command <= Last(); }
};

template <class Target>
const TvxCommand<Target>* TvxFindCommand(std::span<const TvxCommand<Target>> table, UINT id) {
  for (const TvxCommand<Target>& row : table)
    if (row.Covers(id)) return &row;
  return nullptr;
}
