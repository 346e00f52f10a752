#pragma once
// The readable JSON form beside an example document just saved.
#include <functional>
#include <string>

class CHvnDocument;
class CTvxRecord;

// Reads the document at `path` back as the dump tool does and writes its JSON
// to `path` + ".json", naming the document on standard output; false (with
// the reader's message on standard error) when the document does not read.
bool WriteExampleJson(const std::string& path);

// Makes a plain document under `root` (which it takes), as the program's new
// document comes up: `start` gives it its model, annex and content text, then
// the undo history is cleared and the document marked unchanged, `build`
// enters the example, and the document is saved at `path` and closed. False
// when it could not be made or saved.
bool SaveExampleDocument(CTvxRecord* root, const std::string& path, const std::function<void(CHvnDocument&)>& start,
                         const std::function<void(CHvnDocument&)>& build);
