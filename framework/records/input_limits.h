#pragma once
// The input check every calculation starts with: each numeric input value of
// the document's record tree is held to the limits its form allows, before any
// engine sees it. A value from a file never passed a form: a damaged or
// hand-made document can hold a negative strength, a diameter of 1e-30 or a
// moment of 1e36, which the engines would turn into NaN, infinity or a loop
// that never ends. Columns the forms leave without a limit on a side are held
// to +-TVX_UNLIMITED_INPUT_BOUND there, so that every column has its limits:
// far beyond any member, load or material in the programs' units (a second
// moment of area of a 10 m deep section is about 1e15 mm4), far below what
// the engines' float arithmetic overflows with. The markers the programs
// themselves store for "not set" (the unset value, the start values of
// extremes and envelopes, the ends of the int range) pass only in a column
// that takes "not set": one that starts out so, or one registered for it.
#include <cstddef>
#include <string>

class CTvxColInfo;
class CTvxRecord;
struct CRuntimeClass;

inline constexpr double TVX_UNLIMITED_INPUT_BOUND = 1e15;
// A side the program leaves open of a float column that is described with
// user limits (most lengths, diameters, moduli and loads of the forms) is held
// to this many times the larger of them: a form that takes spans up to 100 m
// holds a file's span to 10 km.
inline constexpr double TVX_DESCRIBED_EXTENT_FACTOR = 100;
// The same for whole numbers (counts, choices, colours): a count of 2^31 - 1
// bars overflows the first product it enters.
inline constexpr double TVX_UNLIMITED_COUNT_BOUND = 1e9;

// The size of a column's quantity as the column was described: the larger
// magnitude of its user limits as registered (the user's own, read from the
// profile, may differ later); 0 for a column described without user limits.
double TvxDescribedExtent(const CTvxColInfo* column);
// A float column whose user limits a program set on its descriptor itself
// (not through the record's define functions) is described with them from
// now on.
void TvxKeepDescribedFloatLimits(const CTvxColInfo* column);

// A value outside its column's limits: the record and the column id.
struct TvxLimitsFault {
  CTvxRecord* record = nullptr;
  int column = -1;
  explicit operator bool() const { return record != nullptr; }
};

// Records of `recordClass` (and of its subclasses) take 0 for "none" in
// `column` beside its limits (no stirrups: a diameter of 0); the check lets it
// pass. Registered by the record class's own file at start.
void TvxRegisterZeroForNone(const CRuntimeClass* recordClass, int column);
struct TvxZeroForNone {
  TvxZeroForNone(const CRuntimeClass* recordClass, int column) { TvxRegisterZeroForNone(recordClass, column); }
};

// Records of `recordClass` (and of its subclasses) take the unset marker for
// "not set" in `column` (a section that lies on no beam has no position); the
// check lets the marker pass there, as in a column that starts out not set.
void TvxRegisterUnsetForNone(const CRuntimeClass* recordClass, int column);
struct TvxUnsetForNone {
  TvxUnsetForNone(const CRuntimeClass* recordClass, int column) { TvxRegisterUnsetForNone(recordClass, column); }
};

// Records of `recordClass` (and of its subclasses) hold in `column` a value
// the program works out from their other input values each time before any
// engine reads it (a section's second moment from its dimensions): the
// check holds it to +-`bound`, what the dimensions the check takes can give,
// instead of the column's own limits, which are those of a value typed
// into the field (a statics section's second moment).
void TvxRegisterComputedBound(const CRuntimeClass* recordClass, int column, double bound);
struct TvxComputedBound {
  TvxComputedBound(const CRuntimeClass* recordClass, int column, double bound) {
    TvxRegisterComputedBound(recordClass, column, bound);
  }
};

// Whether the value of `column` of `record` lies within its limits (a column
// with a result mask, a text, time or pointer column is no input and passes).
bool TvxIsValueWithinLimits(CTvxRecord* record, int column);
// The limits the check holds a numeric input column of `record` to; false for
// a column that is no numeric input.
bool TvxInputLimitsOf(CTvxRecord* record, int column, double& lower, double& upper);
// A limit the column's form enforces where it has one (the user's, else the
// program's), as a double; false on a side it leaves open.
bool TvxFormLimitOf(const CTvxColInfo& info, bool upper, double& value);
// The first input value of the tree under `root` (itself included) that lies
// outside its limits; none when every one is within.
TvxLimitsFault TvxFindValueOutsideLimits(CTvxRecord* root);
// The same for the calculate command's check: a tree the last such call
// found clean is not walked again while nothing that can bring a value in
// changed since (no list took or lost a record, no record a child list, no
// input value was stored, copied or read through the records' own functions,
// no record went); the records a calculation stored input values in are
// looked at alone. A member written directly is not seen: every edit takes
// those functions.
TvxLimitsFault TvxFindValueOutsideLimitsSinceClean(CTvxRecord* root);
// The limits message of the fault: the limits in the column's format, and the
// field with the value it holds.
std::string TvxLimitsFaultText(const TvxLimitsFault& fault);
// The same message for `value` in `column` of `record`: a value a change
// would leave there, refused before it is stored.
std::string TvxLimitsTextFor(CTvxRecord* record, int column, double value);
// The input check of a calculation: true when every value is within its
// limits; else the limits message as an error box, and false.
bool TvxCheckInputLimits(CTvxRecord* root);

// A record took, replaced or let go of a child list: the tree below it
// changed as when records come into or leave a list, and what the check
// found of the lists below no longer holds.
void TvxChildListsChanged();
// An input value was stored, copied or read into a record, or a record went:
// a tree the check found clean is walked again.
void TvxInputValuesChanged();
// An input value of `record` changed through its store functions: while its
// document calculates, the record alone is looked at by the next check of a
// tree found clean (what a run stores is no edit, and it stores in many
// result records' input columns); else as TvxInputValuesChanged.
void TvxInputValueStored(CTvxRecord* record);
// How many records the next check of a tree found clean looks at alone: each
// record a calculation stored input values in, once however often it stored.
size_t TvxRecordsStoredByRun();
