#pragma once
// The document dump: a document file as readable JSON (header, calculation
// state and the record tree with classes, child lists, column ids and
// values, pointers as paths in the tree), and a document file written from
// such JSON.
//
// A path names a record by the child-list and record indexes that lead to it
// from the root: "" is the root, "/1/0" the first record of the root's second
// child list.
#include <functional>
#include <ostream>
#include <string>

// The root record's class of documents whose module has no other.
inline constexpr const char* TVX_DUMP_DEFAULT_ROOT = "CKjoringRecord";

// The root record's class of a program's documents, by the module id of the
// document header; null for a module without one of its own.
const char* TvxRootClassForModule(int moduleId);
// The module id of the document header at `path`; false when it cannot be read.
bool TvxReadModuleId(const std::string& path, int& moduleId);

// Reads the document at `path` with a root of class `rootClass` (empty: the
// class of the document's module, else TVX_DUMP_DEFAULT_ROOT). False, with a
// message in `error`, when the file cannot be read or is damaged.
bool TvxDumpDocument(const std::string& path, const std::string& rootClass, std::string& json, std::string& error);
// The same written straight to `json` as it is made.
bool TvxDumpDocument(const std::string& path, const std::string& rootClass, std::ostream& json, std::string& error);

// Reads the document as TvxDumpDocument does, runs its program's calculation
// through the document's calculate command (every message box is written to
// standard error and answered OK, or Yes to a question), and gives the
// document with its results. False, with a message in `error`, when the file
// cannot be read, its module has no calculation here, or the calculation
// gave no results or stopped before its end with an error box (`json` then
// holds the document as the run left it; `error` names the box's text).
bool TvxCalcDocument(const std::string& path, const std::string& rootClass, std::string& json, std::string& error);
bool TvxCalcDocument(const std::string& path, const std::string& rootClass, std::ostream& json, std::string& error);

// The calculation of TvxCalcDocument without the JSON and without printing
// the boxes, with a look at the record tree as the program opened it, before
// the run (`before` may change values, as a damaged file would), and after it.
class CTvxRecord;
struct TvxCalcHooks {
  std::function<void(CTvxRecord&root)> before, after;
};
bool TvxCalcDocumentWith(const std::string& path, const TvxCalcHooks& hooks, std::string& error);

// Writes the document that `json` describes to `path`. False, with a message
// in `error`, when the JSON does not describe a document of known classes or
// the file cannot be written.
bool TvxWriteDocument(const std::string& json, const std::string& path, std::string& error);
