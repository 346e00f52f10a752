/*
 * Saves a document filled in by callbacks, and makes JSON of a saved file by reading it back from
 * disk, so that the JSON shows what was stored rather than what stood in memory.
 */
#include "tools/examples/example_json.h"

#include <cstdio>
#include <fstream>

#include "framework/records/data_source.h"
#include "framework/records/program_document.h"
#include "framework/records/record.h"
#include "framework/records/undo.h"
#include "tools/tvxdump/tvxdump.h"

bool WriteExampleJson(const std::string& path) {
  std::string json, error;
  if (!TvxDumpDocument(path, "", json, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  std::ofstream(path + ".json", std::ios::binary) << json;
  std::printf("%s\n", path.c_str());
  return true;
}

bool SaveExampleDocument(CTvxRecord* root, const std::string& path, const std::function<void(CHvnDocument&)>& start,
                         const std::function<void(CHvnDocument&)>& build) {
  CHvnDocument doc;
  doc.SetRootRecord(root);
  root->CreateChildLists();
  bool written = doc.OnNewDocument();
  if (written) {
    start(doc);
    if (CTvxUndoList* undo = doc.GetUndoList()) undo->Clear();
    doc.SetModifiedFlag(false);
    build(doc);
    written = doc.OnSaveDocument(path);
  }
  // Reached after a failed creation or save too. The closing mode covers the detaching of the root
  // and ends before doc is destroyed, being declared after it.
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  doc.SetRootRecord(nullptr);
  return written;
}
