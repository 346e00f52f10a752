#pragma once
// The document dump: a document file as readable JSON (header, calculation
// state and the record tree with classes, child lists, column ids and
// values, pointers as paths in the tree), and a document file written from
// such JSON.
//
// A path names a record by the child-list and record indexes that lead to it
// from the root: "" is the root, "/1/0" the first record of the root's second
// child list.
#include <string>

// The root record's class of documents whose module has no other.
inline constexpr const char* TVX_DUMP_DEFAULT_ROOT = "CKjoringRecord";

// Reads the document at `path` with a root of class `rootClass`. False, with
// a message in `error`, when the file cannot be read or is damaged.
bool TvxDumpDocument(const std::string& path, const std::string& rootClass, std::string& json, std::string& error);

// Writes the document that `json` describes to `path`. False, with a message
// in `error`, when the JSON does not describe a document of known classes or
// the file cannot be written.
bool TvxWriteDocument(const std::string& json, const std::string& path, std::string& error);
