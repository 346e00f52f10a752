#pragma once
// A footings document of one model as a new document makes it, with the
// program's identity for the document layer.
#include <utility>

#include "framework/records/document.h"
#include "programs/footings/analysis/models/pad_problem.h"
#include "programs/footings/design/footings_document.h"

void tvx_strings_footings_link();

namespace designfix {

struct Document {
  explicit Document(int model = GEO_MODEL_PAD, int standard = GEO_STANDARD_NS) : previous(TvxSetDocumentApp(&app)) {
    tvx_strings_footings_link();
    doc.m_newModel = model;
    doc.m_newStandard = standard;
    doc.OnNewDocument();
  }
  ~Document() { TvxSetDocumentApp(previous); }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  CTvxRarovaKjor* Root() { return doc.GetRoot(); }
  CRarovaProblem* Problem() { return doc.GetProblem(); }
  CGFundProblem* Pad() { return DynamicDowncast<CGFundProblem>(Problem()); }
  CTvxRecordList* List(int id) { return Problem() ? Problem()->GetList(id) : nullptr; }

  // The pad most design tests take: 2000 x 3000 x `thickness` at 1000 mm
  // depth under a centric 400 x 400 column.
  void SetTestPad(float thickness = 500) {
    const std::pair<int, float> geometry[] = {
        {CGFundProblem::colWidth, 2000},      {CGFundProblem::colLength, 3000},
        {CGFundProblem::colColumnX, 1000},    {CGFundProblem::colColumnZ, 1500},
        {CGFundProblem::colColumnWidth, 400}, {CGFundProblem::colColumnThickness, 400},
        {CGFundProblem::colThickness, thickness}, {CGFundProblem::colDepth, 1000}};
    for (const auto& [column, value] : geometry) Pad()->StoreFloat(value, column);
  }

  CTvxHemsyDocumentApp app;
  CTvxDocumentApp* previous;
  CTvxHemsyDoc doc;
};

}  // namespace designfix
