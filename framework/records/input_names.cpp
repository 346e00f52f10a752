#include "framework/records/input_names.h"

#include <vector>

#include "framework/records/record.h"
#include "platform/core/resources.h"

namespace {
struct Entry {
  const CRuntimeClass* recordClass;
  int column;
  UINT place;
  UINT label;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// How far `derived` lies below `base` in the class tree; -1 when it is no
// kind of it.
int Distance(const CRuntimeClass* derived, const CRuntimeClass* base) {
  int steps = 0;
  for (const CRuntimeClass* c = derived; c; c = c->m_pBaseClass, ++steps)
    if (c == base) return steps;
  return -1;
}
}  // namespace

void TvxRegisterInputNames(const CRuntimeClass* recordClass, UINT place, std::span<const TvxInputLabel> labels) {
  for (const TvxInputLabel& l : labels) {
    // Registered at start by each program's files, in no fixed order: the
    // same class and column entered again is one entry, the later one.
    bool replaced = false;
    for (Entry& e : Entries())
      if (e.recordClass == recordClass && e.column == l.column) {
        e = {recordClass, l.column, place, l.label};
        replaced = true;
      }
    if (!replaced) Entries().push_back({recordClass, l.column, place, l.label});
  }
}

bool TvxInputNameIds(const CTvxRecord& record, int column, UINT& place, UINT& label) {
  // The entry of the nearest class: a program's own material form names a
  // column that a shared base class's table names too.
  const Entry* best = nullptr;
  int bestDistance = -1;
  const CRuntimeClass* own = record.GetRuntimeClass();
  for (const Entry& e : Entries()) {
    if (e.column != column) continue;
    const int d = Distance(own, e.recordClass);
    if (d >= 0 && (!best || d < bestDistance)) {
      best = &e;
      bestDistance = d;
    }
  }
  if (!best) return false;
  place = best->place;
  label = best->label;
  return true;
}

std::string TvxInputNameOf(const CTvxRecord& record, int column) {
  UINT place = 0, label = 0;
  if (!TvxInputNameIds(record, column, place, label)) return {};
  const std::string placeText = TvxLoadString(place), labelText = TvxLoadString(label);
  if (placeText.empty() || labelText.empty()) return {};
  return placeText + ": " + labelText;
}
