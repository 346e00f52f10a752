// Writes the example documents of slabpunch through the document's own save,
// each beside its readable JSON form:
//   tvx_examples <folder> slabpunch
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "programs/slabpunch/model/model_document.h"
#include "programs/slabpunch/calculation/punching_builder.h"
#include "platform/core/file_size_signal.h"
#include "tools/examples/example_json.h"
#include "tools/tvxdump/tvxdump.h"

void tvx_strings_shared_link();

namespace {

struct Example {
  const char* file;
  const char* content;
  std::function<void(CGjenBuilder&)> build;
};

// What every example shares: C30/37, a slab 300 thick, bars phi 16 at 150
// in both directions (the Z layer under the X layer, mean d = 250), a
// column 400 x 400.
void Slab(CGjenBuilder& b, float minSpacing) {
  b.SetStrengthClass(5);
  b.SetThickness(300);
  b.SetLoadedArea(400, 400);
  b.AddBars(0, 16, 34, 150, minSpacing);
  b.AddBars(3, 16, 50, 150, minSpacing);
}

// An inner column with a moment and an opening 700 mm from its face; the
// bars may close to 50 mm, to which the first pass raises them.
void Inner(CGjenBuilder& b) {
  Slab(b, 50);
  b.AddOpening(200, 200, -1000, 0);
  b.AddLoad(-800, 80);
  b.AddLoad(-600, 0, 40);
}

// An edge column flush with the slab edge, loaded towards the slab, an
// opening in front of its inner face; links are needed.
void Edge(CGjenBuilder& b) {
  Slab(b, 0);
  b.SetEdge(kPunRight, 200);
  b.SetFormula(kGjenFormulaEdgeOrCorner);
  b.AddOpening(200, 200, -900, 0);
  b.AddLoad(-400, 0, -40);
}

// A corner column in the corner of two slab edges, an opening beside it,
// carrying the corner bay of a 6 x 6 m grid: 3 x 3 m at about 15 kPa is
// 135 kN, taken as 150 kN. Its u0 = 3d = 750 bounds the crushing capacity,
// which twice this force would exceed.
void Corner(CGjenBuilder& b) {
  Slab(b, 0);
  b.SetEdge(kPunRight, 200);
  b.SetEdge(kPunUnder, 200);
  b.SetFormula(kGjenFormulaEdgeOrCorner);
  b.AddOpening(200, 200, 0, -900);
  b.AddLoad(-150, 15, -15);
}

const Example kExamples[] = {
    {"slabpunch-innersoyle.tvxo", "Eksempel: innersøyle 400 x 400 ved utsparing, d = 250", &Inner},
    {"slabpunch-kantsoyle.tvxo", "Eksempel: kantsøyle 400 x 400 ved utsparing", &Edge},
    {"slabpunch-hjornesoyle.tvxo", "Eksempel: hjørnesøyle 400 x 400 ved utsparing", &Corner},
};

}  // namespace

int WriteSlabpunchExamples(int argc, char** argv) {
  TvxIgnoreFileSizeSignal();
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder of the examples>\n", argv[0]);
    return 2;
  }
  tvx_strings_shared_link();
  CGjenDocumentApp app;
  app.m_strUserId = "tql";
  CTvxDocumentApp* previous = TvxSetDocumentApp(&app);
  const std::string folder = argv[1];
  int status = 0;
  for (const Example& example : kExamples) {
    const std::string path = folder + "/" + example.file;
    {
      CGjenModelDocument doc;
      if (!doc.OnNewDocument()) return 1;
      doc.SetContentText(example.content);
      doc.GetRun()->SetAnnex(TEK_ANNEX_NORWEGIAN, 0);
      CGjenBuilder builder(doc.GetRun());
      example.build(builder);
      if (!doc.OnSaveDocument(path)) return 1;
    }
    if (!WriteExampleJson(path)) {
      status = 1;
      break;
    }
  }
  TvxSetDocumentApp(previous);
  return status;
}
