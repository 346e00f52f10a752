#pragma once
// A footings document of one model as a new document makes it, with the
// program's identity for the document layer.
#include <utility>

#include "engine/concrete/reinforcement_data.h"
#include "framework/records/document.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_document.h"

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
        {CGFundProblem::colWidth, 2000},          {CGFundProblem::colLength, 3000},
        {CGFundProblem::colColumnX, 1000},        {CGFundProblem::colColumnZ, 1500},
        {CGFundProblem::colColumnWidth, 400},     {CGFundProblem::colColumnThickness, 400},
        {CGFundProblem::colThickness, thickness}, {CGFundProblem::colDepth, 1000}};
    for (const auto& [column, value] : geometry) Pad()->StoreFloat(value, column);
  }
  // Bottom bars 16 mm at `spacing` both ways: across the width (X) at 50 mm
  // cover and along the length (Z) on them at 66 mm; with `generalData` the
  // parts' general data say the same.
  void AddTestBottomBars(float spacing = 170, bool generalData = true) {
    const struct {
      int list;
      float cover, width, length;
    } layers[] = {{GEO_LIST_BOTTOM_BARS, 50, 2000, 3000}, {GEO_LIST_BOTTOM_BARS_Z, 66, 3000, 2000}};
    for (const auto& l : layers) {
      if (generalData) {
        auto* data = DynamicDowncast<CKGenArmTvxRec>(Root()->GetMaterialRecord()->GetGenArmRecord(l.list));
        data->StoreFloat(16, CKGenArmTvxRec::colBottomDiameter);
        data->StoreFloat(l.cover, CKGenArmTvxRec::colBottomCover);
      }
      auto* r = DynamicDowncast<CLArmFGeoRec>(CTvxRecordList::GetAt(List(l.list)->Append(nullptr, 0, nullptr)));
      r->SetValues(16, 0, l.cover, spacing, 0, l.width, 0, 0.3f, 0.3f, 0, l.length);
    }
  }
  // A load case "Last" of N (kN) and M (kNm) at the column top in a
  // combination of `type` ("STR" or "SLS") with all factors 1.
  CKombGeoRec* AddTestCombination(int type, float n, float moment = 0) {
    auto* c =
        DynamicDowncast<CLastFundRec>(CTvxRecordList::GetAt(List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("Last", CLastTvxRec::colName);
    c->StoreFloat(n, CLastGeoRec::colVertical);
    if (moment != 0) c->StoreFloat(moment, CLastGeoRec::colMoment);
    auto* k =
        DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
    k->StoreInt(type, CKombTvxRec::colType);
    k->StoreString(type == GEO_COMBINATION_SLS ? "SLS" : "STR", CKombTvxRec::colName);
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(k->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(c, CEnkKombTvxRec::colLoadCase);
    for (int col : {CEnkKombTvxRec::colGammaMax, CEnkKombTvxRec::colGammaMin, CEnkKombTvxRec::colPsi})
      row->StoreFloat(1.0f, col);
    return k;
  }

  CTvxHemsyDocumentApp app;
  CTvxDocumentApp* previous;
  CTvxHemsyDoc doc;
};

}  // namespace designfix
