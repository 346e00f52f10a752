// Writes the example document of spanframe through the program's own save:
//   spanframe_example <path>
#include <cstdio>

#include "framework/shell/doc_template.h"
#include "platform/ui/application.h"
#include "programs/spanframe/span_app.h"
#include "programs/spanframe/span_document.h"
#include "programs/spanframe/span_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <path of the document to write>\n", argv[0]);
    // Status 2 stands for wrong arguments, status 1 for a document that could not be made or
    // saved.
    return 2;
  }
  // Must come before OnNewDocument, which loads the model's title from the string tables.
  SpanLinkResources();
  TvxEnsureUiApplication();
  CSpanframeApp app;
  app.m_strUserId = "tql";
  CSpanDocument doc;
  if (!doc.OnNewDocument()) return 1;
  doc.SetContentText("Eksempel: fritt opplagt bjelke, 6 m, 10 kN/m");
  // Lengths are in mm, so the 6 m of the title is 6000 here.
  doc.GetSpanRoot()->m_length = 6000.0f;
  doc.GetSpanRoot()->m_load = 10.0f;
  if (!doc.OnSaveDocument(argv[1])) return 1;
  std::printf("%s\n", argv[1]);
  return 0;
}
