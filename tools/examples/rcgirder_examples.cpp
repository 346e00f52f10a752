// Writes the example document of rcgirder through the document's own save,
// beside its readable JSON form:
//   tvx_examples <folder> rcgirder
#include <cstdio>
#include <fstream>
#include <string>

#include "framework/records/program_document.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "platform/core/file_size_signal.h"
#include "tools/examples/example_json.h"
#include "tools/tvxdump/tvxdump.h"

void tvx_strings_shared_link();

int WriteRcgirderExamples(int argc, char** argv) {
  TvxIgnoreFileSizeSignal();
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder of the examples>\n", argv[0]);
    return 2;
  }
  tvx_strings_shared_link();
  CTvxDocumentApp app;
  app.m_nModuleId = RCG_MODULE_ID;
  app.m_nNormId = 2;
  app.m_nDataVersion = RCG_DATA_VERSION;
  app.m_strUserId = "tql";
  // The app describes the module, norm and data version to the document code, so it is installed
  // before the document is made and replaced by the previous one before it goes out of scope.
  CTvxDocumentApp* previous = TvxSetDocumentApp(&app);
  const std::string path = std::string(argv[1]) + "/rcgirder-tbjelke.tvxk";
  int result = 0;
  {
    CHvnDocument doc;
    auto* root = new CBetBjelkeTvxRec;
    doc.SetRootRecord(root);
    // The child lists are made once the root is in the document and before the new document and
    // the example beam are set up.
    root->CreateChildLists();
    root->SetModelType(1);
    if (!doc.OnNewDocument()) result = 1;
    doc.SetContentText("Eksempel: T-bjelke i tre felt, egenlast og nyttelast");
    RcgBuildExampleBeam(root);
    // A failed new document is still filled in, but the earlier result keeps it from being saved.
    if (result == 0 && !doc.OnSaveDocument(path)) result = 1;
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    // Detaches the root in closing mode, while the document still exists.
    doc.SetRootRecord(nullptr);
  }
  if (result == 0 && !WriteExampleJson(path)) result = 1;
  TvxSetDocumentApp(previous);
  return result;
}
