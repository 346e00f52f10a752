#pragma once
// A concrete beam document for tests: the rcgirder root record at the root
// of a document, made a model of the given kind, with helpers that build
// spans and cross-sections as the input views do.
#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/section.h"
#include "engine/statics/beam_builder.h"
#include "framework/records/document.h"
#include "framework/records/record_archive.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_clipboard.h"
#include "programs/rcgirder/model/rcg_geometry.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "tests/support/record_archive_util.h"

namespace rcgfix {

// The document class is the views' program document in the window tests.
template <class Document = CTvxDocument>
struct GirderOf {
  explicit GirderOf(int kind = 1) : version(RCG_DATA_VERSION), run(new CBetBjelkeTvxRec) {
    doc.SetFileVersion(RCG_DATA_VERSION);
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(kind);
  }
  ~GirderOf() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  GirderOf(const GirderOf&) = delete;
  GirderOf& operator=(const GirderOf&) = delete;

  // A cross-section of a kind, appended to list 112.
  template <class T = CTGeomTvxRec>
  T* AddSection(int kind) {
    CTvxRecordList* list = run->GetGeometries();
    CTvxRecord* record = list->CreateRecord(kind, CTGeomTvxRec::colType);
    return DynamicDowncast<T>(CTvxRecordList::GetAt(list->Append(record, 0, nullptr)));
  }
  CStavTvxElem* AddSpan(float length) { return CBeamBuilder(run).AddSpan(length); }
  CStavTvxElem* Span(int i) { return static_cast<CStavTvxElem*>(run->GetSpans()->GetRecord(i)); }
  CKnuteOpplKBElem* Node(int i) { return static_cast<CKnuteOpplKBElem*>(run->GetNodes()->GetRecord(i)); }
  // Runs the statics alone ("Kontrollere" with no design or check step
  // ticked); the result bits.
  int CalculateStatics() {
    auto* choices = DynamicDowncast<CBetBjeBerRec>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    if (!choices) return 0;
    choices->m_statics = 1;
    choices->m_mode = 1;
    for (int* tick : {&choices->m_deflections, &choices->m_minimum, &choices->m_required, &choices->m_capacity,
                      &choices->m_quantities, &choices->m_cracks})
      *tick = 0;
    return choices->RunCalculation();
  }
  // Stores and reads the document back; the root is new afterwards.
  void Reload() {
    const std::vector<BYTE> bytes = tvxtest::StoreRecordTree(*run, doc);
    run = tvxtest::ReloadRecordTree<CBetBjelkeTvxRec>(doc, bytes);
  }

  tvxtest::DataVersionScope version;
  Document doc;
  CBetBjelkeTvxRec* run;
};
using Girder = GirderOf<>;

}  // namespace rcgfix
