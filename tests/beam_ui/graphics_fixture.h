#pragma once
// A beam document for the graphic tests: the statics run record at the root
// of a document, new as the program makes it, and a headless view (one world
// unit per pixel) that a figure can be placed in.
#include "engine/statics/beam_builder.h"
#include "engine/statics/beam_run_record.h"
#include "framework/graphics/figure_host.h"
#include "framework/records/document.h"
#include "framework/records/record_list.h"

void tvx_strings_beam_link();

namespace beamgfx {

struct BeamDocument {
  BeamDocument() : run(new CStatBjelkTvxRec) {
    tvx_strings_beam_link();
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(BEAM_MODEL_STATICS);
  }
  ~BeamDocument() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  BeamDocument(const BeamDocument&) = delete;
  BeamDocument& operator=(const BeamDocument&) = delete;

  CKnuteOpplKBElem* Node(int i) { return static_cast<CKnuteOpplKBElem*>(run->GetNodes()->GetRecord(i)); }
  CStavTvxElem* Span(int i) { return static_cast<CStavTvxElem*>(run->GetSpans()->GetRecord(i)); }
  int NodeCount() { return run->GetNodes()->GetCount(); }
  int SpanCount() { return run->GetSpans()->GetCount(); }
  float Length(int i) { return Span(i)->GetFloat(2); }
  int Type(int i) { return Node(i)->GetInt(CKnuteOpplKBElem::colType); }
  float TotalLength() {
    float sum = 0;
    for (int i = 0; i < SpanCount(); ++i) sum += Length(i);
    return sum;
  }

  CTvxDocument doc;
  CStatBjelkTvxRec* run;
};

// A host without a window: figures placed in it map and snap as in a view.
class HeadlessHost : public CTvxFigureHost {
 public:
  explicit HeadlessHost(CTvxDocument* doc) : m_pDoc(doc) {
    m_nMapMode = TVX_MM_TEXT;
    SetClientSize(1000, 800);
  }
  CTvxDocument* GetFigureDocument() const override { return m_pDoc; }

 private:
  CTvxDocument* m_pDoc;
};

}  // namespace beamgfx
