#pragma once
// The readable JSON form beside an example document just saved.
#include <string>

// Reads the document at `path` back as the dump tool does and writes its JSON
// to `path` + ".json", naming the document on standard output; false (with
// the reader's message on standard error) when the document does not read.
bool WriteExampleJson(const std::string& path);
