#pragma once
// A new slabpunch document without windows, with the program's identity
// installed, and the input a test gives it through the builder.
#include "programs/slabpunch/model/model_document.h"
#include "programs/slabpunch/calculation/punching_builder.h"

namespace gjenfix {

struct Document {
  Document() : previous(TvxSetDocumentApp(&app)) { doc.OnNewDocument(); }
  ~Document() { TvxSetDocumentApp(previous); }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  CTvxGjennomKjor* Run() const { return doc.GetRun(); }
  CGjenBuilder Builder() const { return CGjenBuilder(Run()); }
  CTGPResultEURec* Result(int i = 0) const {
    CTvxRecordList* results = Run()->GetResults();
    return results && i < results->GetCount() ? DynamicDowncast<CTGPResultEURec>(results->GetRecord(i)) : nullptr;
  }
  CBTArmSGjRec* Layer(int direction) const {
    CBTArmStrekk* bars = Run()->GetTensionBars(direction);
    return bars && bars->GetCount() ? DynamicDowncast<CBTArmSGjRec>(bars->GetRecord(0)) : nullptr;
  }

  CGjenDocumentApp app;
  CTvxDocumentApp* previous;
  CGjenModelDocument doc;
};

// C30/37 under the recommended values, a slab 300 thick with bars phi 16 at
// 150 in both directions: the X layer outside (cover 34, d = 258), the Z
// layer under it (cover 50, d = 242), so that the mean d is 250; a column
// 400 x 400.
inline void SlabWithBars(Document& d, float minSpacing = 0) {
  d.Run()->SetAnnex(TEK_ANNEX_RECOMMENDED, 0);
  CGjenBuilder b = d.Builder();
  b.SetStrengthClass(5);
  b.SetThickness(300);
  b.SetLoadedArea(400, 400);
  b.AddBars(0, 16, 34, 150, minSpacing);
  b.AddBars(3, 16, 50, 150, minSpacing);
}

}  // namespace gjenfix
