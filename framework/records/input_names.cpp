#include "framework/records/input_names.h"

#include <utility>
#include <vector>

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "platform/core/resources.h"

namespace {
struct Entry {
  const CRuntimeClass* recordClass;
  int column;
  UINT place;
  UINT label;
  // The list the entry holds for: none for the class wherever it stands.
  const CRuntimeClass* ownerClass = nullptr;
  int listId = 0;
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

struct Namer {
  const CRuntimeClass* recordClass;
  TvxInputNamer namer;
};
std::vector<Namer>& Namers() {
  static std::vector<Namer> namers;
  return namers;
}

// The answer of the namers of the record's classes, the nearest first.
bool NamerIds(const CTvxRecord& record, int column, UINT& place, UINT& label) {
  for (const CRuntimeClass* c = record.GetRuntimeClass(); c; c = c->m_pBaseClass)
    for (const Namer& n : Namers())
      if (n.recordClass == c && n.namer(record, column, place, label)) return true;
  return false;
}

void Register(const Entry& entry) {
  // Registered at start by each program's files, in no fixed order: the
  // same class, list and column entered again is one entry, the later one.
  for (Entry& e : Entries())
    if (e.recordClass == entry.recordClass && e.column == entry.column && e.ownerClass == entry.ownerClass &&
        e.listId == entry.listId) {
      e = entry;
      return;
    }
  Entries().push_back(entry);
}
}  // namespace

void TvxRegisterInputNames(const CRuntimeClass* recordClass, UINT place, std::span<const TvxInputLabel> labels) {
  for (const TvxInputLabel& l : labels) Register({recordClass, l.column, place, l.label});
}

void TvxRegisterListInputNames(const CRuntimeClass* recordClass, const CRuntimeClass* ownerClass, int listId,
                               UINT place, std::span<const TvxInputLabel> labels) {
  for (const TvxInputLabel& l : labels) Register({recordClass, l.column, place, l.label, ownerClass, listId});
}

void TvxRegisterInputNamer(const CRuntimeClass* recordClass, TvxInputNamer namer) {
  Namers().push_back({recordClass, namer});
}

bool TvxInputNameIds(const CTvxRecord& record, int column, UINT& place, UINT& label) {
  if (NamerIds(record, column, place, label)) return true;
  // The entry of the record's list, else of the nearest class: a program's
  // own material form names a column that a shared base class's table names
  // too. Distances compare as (record class, owner class).
  CTvxRecordList* list = record.GetParentList();
  CTvxRecord* owner = list ? list->GetOwnerRecord() : nullptr;
  const CRuntimeClass* ownerClass = owner ? owner->GetRuntimeClass() : nullptr;
  int listId = 0;
  bool listIdKnown = false;
  const Entry* best = nullptr;
  std::pair<int, int> bestDistance;
  const CRuntimeClass* own = record.GetRuntimeClass();
  for (const Entry& e : Entries()) {
    if (e.column != column) continue;
    std::pair<int, int> d{Distance(own, e.recordClass), -1};
    if (d.first < 0) continue;
    if (e.ownerClass) {
      if (!ownerClass || (d.second = Distance(ownerClass, e.ownerClass)) < 0) continue;
      if (!listIdKnown) {
        listId = owner->GetListId(list);
        listIdKnown = true;
      }
      if (e.listId != listId) continue;
    }
    // An entry of the list before any of the class alone.
    const bool better =
        !best || (e.ownerClass && !best->ownerClass) || (!e.ownerClass == !best->ownerClass && d < bestDistance);
    if (better) {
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
