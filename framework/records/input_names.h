#pragma once
// The names a user knows an input column by, for the messages that speak of
// a stored value (the input check's refusal above all): the form or table
// that shows the column and the field's label or the column's header, as
// "Materialdata: fcd". The forms bind their controls to columns only once
// they are made, and a document is checked without any form (a calculation
// started before a form was opened, `tvxdump`); so each program enters, beside
// its record classes, a table of the columns its forms and tables show, by
// string id. The window layer's tests hold the tables to the forms.
#include <initializer_list>
#include <span>
#include <string>

#include "platform/core/types.h"

class CTvxRecord;
struct CRuntimeClass;

// One column of a form or table and the string id of its label or header.
struct TvxInputLabel {
  int column = -1;
  UINT label = 0;
};

// Enters the columns of `recordClass` (and of its subclasses) that the form or
// table titled by string `place` shows. A subclass's own entry goes before
// its base's; an entry made later for the same class and column replaces an
// earlier one.
void TvxRegisterInputNames(const CRuntimeClass* recordClass, UINT place, std::span<const TvxInputLabel> labels);
inline void TvxRegisterInputNames(const CRuntimeClass* recordClass, UINT place,
                                  std::initializer_list<TvxInputLabel> labels) {
  TvxRegisterInputNames(recordClass, place, std::span<const TvxInputLabel>(labels.begin(), labels.size()));
}
struct TvxInputNames {
  TvxInputNames(const CRuntimeClass* recordClass, UINT place, std::initializer_list<TvxInputLabel> labels) {
    TvxRegisterInputNames(recordClass, place, labels);
  }
};

// Enters the columns of `recordClass` (and of its subclasses) as the form or
// table titled `place` shows them for the records of the list `listId` of a
// record of `ownerClass` (or of its subclasses). A class the programs keep in
// several lists (bars, forces) is shown by a table or form of each list: the
// record is named by the list it stands in, before any entry of its class
// alone; among the entries of its list the nearest record class, then the
// nearest owner class.
void TvxRegisterListInputNames(const CRuntimeClass* recordClass, const CRuntimeClass* ownerClass, int listId,
                               UINT place, std::span<const TvxInputLabel> labels);
inline void TvxRegisterListInputNames(const CRuntimeClass* recordClass, const CRuntimeClass* ownerClass, int listId,
                                      UINT place, std::initializer_list<TvxInputLabel> labels) {
  TvxRegisterListInputNames(recordClass, ownerClass, listId, place,
                            std::span<const TvxInputLabel>(labels.begin(), labels.size()));
}
struct TvxListInputNames {
  TvxListInputNames(const CRuntimeClass* recordClass, const CRuntimeClass* ownerClass, int listId, UINT place,
                    std::initializer_list<TvxInputLabel> labels) {
    TvxRegisterListInputNames(recordClass, ownerClass, listId, place, labels);
  }
};

// A form that shows several records of one class from one list, each under
// labels of its own (the general reinforcement data: one record per group of
// bars), is named by the program itself: the string ids of the form's title
// and the field's label of `column` of `record`, or false where the program
// has none. Asked before any table, the namer of the nearest class first.
using TvxInputNamer = bool (*)(const CTvxRecord& record, int column, UINT& place, UINT& label);
void TvxRegisterInputNamer(const CRuntimeClass* recordClass, TvxInputNamer namer);
struct TvxInputNamerEntry {
  TvxInputNamerEntry(const CRuntimeClass* recordClass, TvxInputNamer namer) {
    TvxRegisterInputNamer(recordClass, namer);
  }
};

// The string ids of the name of `column` of `record`: false when no form or
// table shows it by the tables entered.
bool TvxInputNameIds(const CTvxRecord& record, int column, UINT& place, UINT& label);
// The column's name as "place: label" in the program's texts; empty when the
// tables give it none.
std::string TvxInputNameOf(const CTvxRecord& record, int column);
