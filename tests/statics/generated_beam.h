#pragma once
// Continuous beams of any number of spans for the statics regression tests
// and the statics benchmark: a document with the beam run record, spans,
// supports, three load cases (self-weight G, imposed load A and wind W, as
// the EN 1990 generator reads their categories) and the generated EN 1990
// combinations, with the variable rows on every span at once (kind 1) or
// every row taken span by span (kind 2).
#include <functional>
#include <string>

#include "engine/statics/beam_loads.h"
#include "engine/statics/beam_model.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/combinations.h"
#include "framework/records/program_document.h"

namespace genbeam {

struct Options {
  int spans = 2;
  // Every combination row of kind 2: each load case solved span by span;
  // otherwise the variable rows of kind 1, each case on every span at once.
  bool bySpan = false;
  // Spans of 6, 5 and 7 m in turn instead of equal spans of 6 m.
  bool unequalSpans = false;
  // Free first and last supports: the end spans are cantilevers.
  bool cantilevers = false;
  // Rotational springs and columns below at some inner supports, the last
  // support clamped when it is not free.
  bool springsAndColumns = false;
  // Point loads, moments and a trapezoid that runs past a span end besides
  // the uniform loads.
  bool mixedLoads = false;
};

// The beam's document: its calculate command runs as a program's does, the
// input check first, then the calculation request.
class BeamDocument : public CHvnDocument {
 public:
  int RunCalculation() override {
    const int result = request ? request->RunCalculation() : 0;
    if (afterRun) afterRun();
    return result;
  }
  void AfterCalculation(int result) override { lastResult = result; }
  // As the beam programs' documents: the solver writes its section results
  // straight into the records.
  bool RunMayWriteOutsideTheJournal() override { return true; }
  CStaBjeBerRec* request = nullptr;
  // What a test has the run store besides its results, when it is set.
  std::function<void()> afterRun;
  int lastResult = 0;
};

class Beam {
 public:
  explicit Beam(const Options& options) : run(new CStatBjelkTvxRec) {
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(BEAM_MODEL_STATICS);
    Build(options);
  }
  ~Beam() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  Beam(const Beam&) = delete;
  Beam& operator=(const Beam&) = delete;

  // The run the calculate command makes: result bits, 6 when both ran.
  int Calculate() { return request->RunCalculation(); }
  // The calculate command of the document: the input check, then the run.
  int CalculateCommand() {
    doc.OnCalculate();
    return doc.lastResult;
  }

  BeamDocument doc;
  CStatBjelkTvxRec* run;
  CStaBjeBerRec* request = nullptr;

 private:
  static constexpr DWORD kTyped = TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER;

  template <class T>
  static T* Appended(CTvxRecordList* list, CTvxRecord* record = nullptr) {
    return static_cast<T*>(CTvxRecordList::GetAt(list->Append(record, 0, nullptr)));
  }
  CStavTvxElem* Span(int i) { return static_cast<CStavTvxElem*>(run->GetSpans()->GetRecord(i)); }
  CKnuteOpplKBElem* Support(int i) { return static_cast<CKnuteOpplKBElem*>(run->GetNodes()->GetRecord(i)); }

  CLastKBRec* AddCase(const char* name, int category, bool dominant) {
    auto* loadCase = Appended<CLastKBRec>(run->GetLoadCases());
    loadCase->StoreString(name, CLastTvxRec::colName);
    loadCase->StoreInt(category, BEAM_CASE_CATEGORY);
    loadCase->StoreInt(dominant ? 1 : 0, BEAM_CASE_DOMINANT);
    return loadCase;
  }
  void AddLoad(CLastKBRec* loadCase, int kind, int span, float x1, float extent, float v1, float v2 = 0) {
    auto* load = Appended<CEnkLastTvxRec>(loadCase->GetLoads(), BeamCreateLoad(kind));
    load->StorePtr(Span(span), CEnkLastTvxRec::colMember);
    load->StoreFloat(x1, CEnkLastTvxRec::colX1);
    load->StoreFloat(extent, CEnkLastTvxRec::colExtent);
    load->StoreFloat(v1, CEnkLastTvxRec::colValue1);
    load->StoreFloat(v2, CEnkLastTvxRec::colValue2);
  }

  void Build(const Options& o) {
    auto* geometry = Appended<CTGeomKBRec>(run->GetGeometries());
    geometry->StoreString("300x600", CTGeomTvxRec::colName);
    static const float kLengths[] = {6000.0f, 5000.0f, 7000.0f};
    for (int i = 0; i < o.spans; ++i) {
      auto* span = Appended<CStavTvxElem>(run->GetSpans());
      span->SetFloat(o.unequalSpans ? kLengths[i % 3] : 6000.0f, kTyped, nullptr, CStavTvxElem::colLength);
    }
    const int last = run->GetNodes()->GetCount() - 1;
    if (o.springsAndColumns) {
      auto* column = Appended<CSoylOpplTvxElem>(run->GetColumnGeometries());
      column->StoreString("S1", CSoylOpplTvxElem::colName);
      column->SetFloat(3000.0f, kTyped, nullptr, CSoylOpplTvxElem::colLength);
      column->SetFloat(6.75e8f, kTyped, nullptr, CSoylOpplTvxElem::colSecondMoment);
      column->SetFloat(20000.0f, kTyped, nullptr, CSoylOpplTvxElem::colModulus);
      column->SetFloat(1.0f, kTyped, nullptr, CSoylOpplTvxElem::colFixity);
      for (int i = 1; i < last; ++i) {
        if (i % 3 == 1) {
          Support(i)->SetInt(BEAM_SUPPORT_SPRING, kTyped, nullptr, CKnuteOpplKBElem::colType);
          Support(i)->SetFloat(2.0e10f, kTyped, nullptr, CKnuteOpplKBElem::colSpring);
        } else if (i % 3 == 2) {
          Support(i)->SetInt(BEAM_SUPPORT_COLUMN_BELOW, kTyped, nullptr, CKnuteOpplKBElem::colType);
          Support(i)->SetPtr(column, kTyped, nullptr, CKnuteOpplKBElem::colColumnBelow);
        }
      }
      Support(0)->SetInt(BEAM_SUPPORT_SPRING, kTyped, nullptr, CKnuteOpplKBElem::colType);
      Support(0)->SetFloat(5.0e9f, kTyped, nullptr, CKnuteOpplKBElem::colSpring);
      if (!o.cantilevers) Support(last)->SetInt(BEAM_SUPPORT_CLAMPED, kTyped, nullptr, CKnuteOpplKBElem::colType);
    }
    if (o.cantilevers) {
      Support(0)->SetInt(BEAM_SUPPORT_CANTILEVER, kTyped, nullptr, CKnuteOpplKBElem::colType);
      Support(last)->SetInt(BEAM_SUPPORT_CANTILEVER, kTyped, nullptr, CKnuteOpplKBElem::colType);
    }
    CLastKBRec* g = AddCase("G", BEAM_CATEGORY_SELF_WEIGHT, false);
    CLastKBRec* a = AddCase("A", 2, true);
    CLastKBRec* w = AddCase("W", 11, true);
    for (int i = 0; i < o.spans; ++i) {
      AddLoad(g, BEAM_LOAD_UNIFORM, i, 0, 0, 10.0f);
      AddLoad(a, BEAM_LOAD_UNIFORM, i, 0, 0, i % 2 == 0 ? 5.0f : 4.0f);
      AddLoad(w, BEAM_LOAD_UNIFORM, i, 0, 0, 2.0f);
      if (!o.mixedLoads) continue;
      if (i % 2 == 0) AddLoad(a, BEAM_LOAD_POINT, i, 2000.0f, 0, 20.0f);
      if (i % 3 == 1) AddLoad(w, BEAM_LOAD_MOMENT, i, 1500.0f, 0, 10.0f);
      if (i % 4 == 2 && i + 1 < o.spans) AddLoad(g, BEAM_LOAD_TRAPEZOID, i, 3000.0f, 4500.0f, 5.0f, 15.0f);
    }
    DynamicDowncast<CKombinasjonerKBList>(run->GetCombinations())->Generate(true, true);
    // The generator gives variable rows kind 2; the whole variant loads every
    // span of a variable case at once (kind 1), the span variant every case.
    for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(run->GetCombinations()))
      for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(combination->GetRows()))
        if (o.bySpan)
          row->StoreInt(CEnkKombTvxRec::kindVariableBySpan, CEnkKombTvxRec::colKind);
        else if (row->GetInt(CEnkKombTvxRec::colKind) == CEnkKombTvxRec::kindVariableBySpan)
          row->StoreInt(CEnkKombTvxRec::kindVariable, CEnkKombTvxRec::colKind);
    request = static_cast<CStaBjeBerRec*>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    doc.request = request;
  }
};

}  // namespace genbeam
