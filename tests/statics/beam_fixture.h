#pragma once
// A continuous-beam document for tests: the beam run record at the root of a
// document, set up as a new statics model (one calculation request, one
// printout-contents record, one material and the first support).
#include <vector>

#include "engine/statics/beam_builder.h"
#include "engine/statics/beam_run_record.h"
#include "framework/records/document.h"

namespace beamfix {

struct BeamModel {
  BeamModel() : run(new CStatBjelkTvxRec) {
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(BEAM_MODEL_STATICS);
  }
  ~BeamModel() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  BeamModel(const BeamModel&) = delete;
  BeamModel& operator=(const BeamModel&) = delete;

  // Appends a span and gives it its length as typed by the user.
  CStavTvxElem* AppendSpan(float length) { return CBeamBuilder(run).AddSpan(length); }
  static void SetLength(CStavTvxElem* span, float length) {
    span->SetFloat(length, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CStavTvxElem::colLength);
  }
  CTGeomKBRec* AppendGeometry() {
    return static_cast<CTGeomKBRec*>(CTvxRecordList::GetAt(run->GetGeometries()->Append(nullptr, 0, nullptr)));
  }
  CSoylOpplTvxElem* AppendColumn() {
    return static_cast<CSoylOpplTvxElem*>(
        CTvxRecordList::GetAt(run->GetColumnGeometries()->Append(nullptr, 0, nullptr)));
  }
  CLastKBRec* AppendLoadCase() {
    return static_cast<CLastKBRec*>(CTvxRecordList::GetAt(run->GetLoadCases()->Append(nullptr, 0, nullptr)));
  }
  // A load of a kind on a span.
  static CEnkLastKBRec* AppendLoad(CLastKBRec* loadCase, int kind, CStavTvxElem* span, float x1, float extent, float v1,
                                   float v2 = 0) {
    return CBeamBuilder::AddLoad(loadCase, kind, span, x1, extent, v1, v2);
  }

  CKnuteOpplKBElem* Node(int i) { return static_cast<CKnuteOpplKBElem*>(run->GetNodes()->GetRecord(i)); }
  CStavTvxElem* Span(int i) { return static_cast<CStavTvxElem*>(run->GetSpans()->GetRecord(i)); }
  int NodeCount() { return run->GetNodes()->GetCount(); }
  int SpanCount() { return run->GetSpans()->GetCount(); }

  CTvxDocument doc;
  CStatBjelkTvxRec* run;
};

}  // namespace beamfix
