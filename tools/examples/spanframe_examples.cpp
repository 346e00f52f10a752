// Writes the example documents of spanframe through the document's own save,
// each beside its readable JSON form:
//   tvx_examples <folder> spanframe
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "engine/statics/beam_model.h"
#include "engine/statics/loads.h"
#include "framework/records/program_document.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/beam_builder.h"
#include "beam/statics_ui/beam_core_ids.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "platform/core/file_size_signal.h"
#include "tools/examples/example_json.h"
#include "tools/tvxdump/tvxdump.h"

void tvx_strings_shared_link();
void tvx_strings_beam_link();

namespace {

struct Example {
  const char* file;
  const char* content;
  std::function<void(CBeamBuilder&)> build;
};

// Two equal spans of 6 m under 10 kN/m: over the middle support
// M = qL^2/8 = 45 kNm, reactions 3/8, 10/8 and 3/8 qL = 22.5, 75 and 22.5 kN.
void TwoSpans(CBeamBuilder& b) { b.UniformBeam(2, 6000.0f, 10.0f); }

// Spans of 5 m and 6 m and a 1.5 m cantilever; a rotational spring at the
// left end and a column below the first inner support.
void CantileverSpringColumn(CBeamBuilder& b) {
  b.AddSection("300x600", 180000.0f, 5.4e9f);
  b.AddSpan(5000.0f);
  b.AddSpan(6000.0f);
  b.AddSpan(1500.0f);
  b.SetSupport(0, BEAM_SUPPORT_SPRING, 2.0e10f);
  b.AddColumnBelow(1, "Søyle 300x300", 3000.0f, 6.75e8f, 20000.0f, 1.0f);
  b.SetSupport(3, BEAM_SUPPORT_CANTILEVER);
  CLastKBRec* g = b.AddLoadCase("Egenlast", 1);
  for (int i = 0; i < 3; ++i) b.AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 8.0f);
  CLastKBRec* q = b.AddLoadCase("Nyttelast", 2, true);
  b.AddLoad(q, BEAM_LOAD_UNIFORM, b.Span(1), 0, 0, 5.0f);
  b.AddLoad(q, BEAM_LOAD_POINT, b.Span(2), 1500.0f, 0, 10.0f);
  CKombKBRec* uls = b.AddCombination(TEK_COMB_ULS, "1,35 G + 1,5 Q");
  b.AddRow(uls, g, {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  b.AddRow(uls, q, {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable});
  CKombKBRec* sls = b.AddCombination(TEK_COMB_CHARACTERISTIC, "G + Q");
  b.AddRow(sls, g, {.gammaMax = 1.0f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  b.AddRow(sls, q, {.gammaMax = 1.0f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable});
}

// Spans of 4 m and 5 m with a point load, a moment and a trapezoidal load,
// and the EN 1990 combinations generated from the load categories.
void PointMomentTrapezoid(CBeamBuilder& b) {
  b.AddSection("300x500", 150000.0f, 3.125e9f);
  b.AddSpan(4000.0f);
  b.AddSpan(5000.0f);
  CLastKBRec* g = b.AddLoadCase("Egenlast", 1);
  b.AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(0), 0, 0, 6.0f);
  b.AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(1), 0, 0, 6.0f);
  CLastKBRec* a = b.AddLoadCase("Nyttelast bolig", 2, true);
  b.AddLoad(a, BEAM_LOAD_POINT, b.Span(0), 2000.0f, 0, 20.0f);
  b.AddLoad(a, BEAM_LOAD_TRAPEZOID, b.Span(1), 1000.0f, 3000.0f, 5.0f, 15.0f);
  CLastKBRec* m = b.AddLoadCase("Moment fra konsoll", 2);
  b.AddLoad(m, BEAM_LOAD_MOMENT, b.Span(1), 1500.0f, 0, 10.0f);
  b.GenerateCombinations();
}

const Example kExamples[] = {
    {"spanframe-eksempel.tvxj", "Eksempel: to like felt, 6 m, 10 kN/m", &TwoSpans},
    {"spanframe-utkrager.tvxj", "Eksempel: tre felt med utkrager, fjær og søyle", &CantileverSpringColumn},
    {"spanframe-laster.tvxj", "Eksempel: punktlast, moment og trapeslast, EN 1990-kombinasjoner",
     &PointMomentTrapezoid},
};

}  // namespace

int WriteSpanframeExamples(int argc, char** argv) {
  TvxIgnoreFileSizeSignal();
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder of the examples>\n", argv[0]);
    return 2;
  }
  tvx_strings_shared_link();
  tvx_strings_beam_link();
  // spanframe's identity in its documents (module 19, norm 2, data version 623).
  CTvxDocumentApp app;
  app.m_nModuleId = 19;
  app.m_nNormId = 2;
  app.m_nDataVersion = 623;
  app.m_strUserId = "tql";
  CTvxDocumentApp* previous = TvxSetDocumentApp(&app);
  const std::string folder = argv[1];
  int status = 0;
  for (const Example& example : kExamples) {
    const std::string path = folder + "/" + example.file;
    auto* run = new CStatBjelkTvxRec;
    const bool written = SaveExampleDocument(
        run, path,
        [&](CHvnDocument& doc) {
          // What the program's new document does: the statics model, the
          // Norwegian annex and the model's title as the content text.
          run->SetModelType(BEAM_MODEL_STATICS);
          run->SetNationalAnnex(TEK_ANNEX_NORWEGIAN, 0);
          const std::string title = TvxLoadString(IDS_BEAM_MODEL_TITLE_FIRST);
          doc.SetContentText(title.c_str());
          run->StoreString(title, CKjoringRecord::colHeaderDocumentText);
        },
        [&](CHvnDocument& doc) {
          doc.SetContentText(example.content);
          CBeamBuilder builder(run);
          example.build(builder);
        });
    if (!written) status = 1;
    if (status != 0) break;
    if (!WriteExampleJson(path)) {
      status = 1;
      break;
    }
  }
  TvxSetDocumentApp(previous);
  return status;
}
