/*
 * Fills a run with a ready-made continuous T-beam: section, spans, loads, bars and stirrups. The
 * fixed three-span example lists its reinforcement by hand, while the long beam derives the same
 * pattern from its span lengths. In both, spans are added before loads and stirrups, which are
 * attached to them. Bars are placed along the whole beam, stirrups within their own span.
 */
#include "programs/rcgirder/model/rcg_example.h"

#include "engine/concrete/geometry_beam.h"
#include "engine/statics/beam_builder.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"

#include <vector>

void RcgAddExampleSection(CBetBjelkeTvxRec* run) {
  CTvxRecordList* geometries = run->GetGeometries();
  // The record joins the geometry list before its values are stored; Append gives a position,
  // which GetAt turns back into the record.
  CTvxRecord* tee = CTvxRecordList::GetAt(
      geometries->Append(geometries->CreateRecord(BET_GEOM_TEE, CTGeomTvxRec::colType), 0, nullptr));
  tee->StoreString("T300x600", CTGeomTvxRec::colName);
  tee->StoreFloat(600, CBTBjeTGTvxRec::colLeft);
  tee->StoreFloat(600, CBTBjeTGTvxRec::colRight);
  // Its area, second moment and notional size as opening the document works
  // them out from the shape, and the creep and shrinkage at that notional
  // size, so that the file holds what the program shows.
  if (auto* shape = DynamicDowncast<CBetTGTvxRec>(tee)) {
    // The shape comes first, because the material values depend on the notional size worked out
    // from it.
    shape->RecomputeShape();
    shape->RecomputeMaterialValues(false);
  }
}

void RcgAddExampleLoads(CBeamBuilder& b, int spans) {
  // The spans must already exist in the builder, since each load is tied to one; combinations are
  // generated last, when both load cases are filled.
  CLastKBRec* g = b.AddLoadCase("Egenlast", 1);
  CLastKBRec* q = b.AddLoadCase("Nyttelast", 2, true);
  for (int i = 0; i < spans; ++i) {
    CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 25);
    CBeamBuilder::AddLoad(q, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 15);
  }
  b.GenerateCombinations();
}

void RcgAddExampleBars(CTvxRecordList* list, int count, float level, float from, float to, float endFactor) {
  auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
  // Both ends get the same end factor: callers pass 1 for bent ends and 0 for straight ones.
  bar->SetBars(20, count, level, 0, from, to, 0, endFactor, endFactor);
}

void RcgBuildExampleBeam(CBetBjelkeTvxRec* run) {
  RcgAddExampleSection(run);
  CBeamBuilder b(run);
  const float lengths[] = {7200, 8400, 7200};
  for (float length : lengths) b.AddSpan(length);
  RcgAddExampleLoads(b, 3);
  // Covers for XC3 over 50 years: cnom = cmin,dur 25 + 10 = 35 to the
  // stirrups, so the 20 mm bars lie 35 + 10 + 10 = 55 mm from their faces.
  // The bars run through with bent ends at the end supports; the extra top
  // bars over the inner supports are straight.
  const auto bars = RcgAddExampleBars;
  // Levels count down from the top of the 600 mm section, so bars 55 mm from the bottom face lie
  // at 600 - 55 = 545. The three spans total 22800, and 22750 stops 50 mm short of the end.
  bars(run->GetBottomBars(), 4, 545, 50, 22750, 1);
  bars(run->GetTopBars(), 2, 55, 50, 22750, 1);
  // The inner supports stand at 7200 and 15600. The two groups of extra bars mirror each other
  // about mid-beam at 11400: 4500 + 18300 and 10100 + 12700 both make 22800.
  bars(run->GetTopBars(), 3, 55, 4500, 10100, 0);
  bars(run->GetTopBars(), 3, 55, 12700, 18300, 0);
  // Two-legged 10 mm stirrups, c/c 120 within about 2 m of the inner
  // supports and 200 elsewhere.
  struct Region {
    int span;
    float spacing, from, to;
  };
  // Positions restart at 0 in each span, and the regions of a span meet without gap or overlap, as
  // 0 to 5000 and 5000 to 7200 in the first.
  const Region regions[] = {{0, 200, 0, 5000},    {0, 120, 5000, 7200}, {1, 120, 0, 2000},   {1, 200, 2000, 6400},
                            {1, 120, 6400, 8400}, {2, 120, 0, 2200},    {2, 200, 2200, 7200}};
  for (const Region& r : regions) {
    auto* stirrup =
        DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(run->GetStirrups()->Append(nullptr, 0, nullptr)));
    stirrup->SetRegion(b.Span(r.span), 10, 2, 35, r.spacing, r.from, r.to);
  }
  if (auto* choices = DynamicDowncast<CBetBjeBerRec>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0)))
    choices->m_mode = 1;
}

void RcgBuildLongBeam(CBetBjelkeTvxRec* run, int spans) {
  RcgAddExampleSection(run);
  CBeamBuilder b(run);
  // End spans are 7200 and inner ones 8400, so three spans repeat the lengths of the example beam.
  for (int i = 0; i < spans; ++i) b.AddSpan((i == 0 || i == spans - 1) ? 7200.f : 8400.f);
  RcgAddExampleLoads(b, spans);
  // Must follow the adding of spans, whose lengths decide where bars and stirrups go.
  RcgReinforceLongBeam(run);
  if (auto* choices = DynamicDowncast<CBetBjeBerRec>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0)))
    choices->m_mode = 1;
}

void RcgReinforceLongBeam(CBetBjelkeTvxRec* run) {
  // Clearing the three lists first lets this run on a beam that is already reinforced without
  // doubling its bars.
  for (CTvxRecordList* list :
       {static_cast<CTvxRecordList*>(run->GetBottomBars()), static_cast<CTvxRecordList*>(run->GetTopBars()),
        static_cast<CTvxRecordList*>(run->GetStirrups())})
    list->RemoveAll(0, nullptr);
  const std::vector<CStavTvxElem*> spans = TvxRecordsOf<CStavTvxElem>(run->GetSpans());
  std::vector<float> supports{0};
  // Running sum of the support positions, one more than there are spans: 7200, 8400 and 7200 give
  // 0, 7200, 15600 and 22800.
  for (CStavTvxElem* span : spans) supports.push_back(supports.back() + span->GetLength());
  const auto bars = RcgAddExampleBars;
  const float end = supports.back();
  bars(run->GetBottomBars(), 4, 545, 50, end - 50, 1);
  bars(run->GetTopBars(), 2, 55, 50, end - 50, 1);
  // Starts at 1 and stops before the last position, so only inner supports get extra bars: the one
  // at 7200 gets 4400 to 10000, and a single span gets none.
  for (size_t i = 1; i < spans.size(); ++i) bars(run->GetTopBars(), 3, 55, supports[i] - 2800, supports[i] + 2800, 0);
  auto stirrups = [&](size_t span, float spacing, float from, float to) {
    auto* stirrup =
        DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(run->GetStirrups()->Append(nullptr, 0, nullptr)));
    stirrup->SetRegion(spans[span], 10, 2, 35, spacing, from, to);
  };
  for (size_t i = 0; i < spans.size(); ++i) {
    const float length = supports[i + 1] - supports[i];
    // The close spacing covers 2000 mm on each side of an inner support; outer ends keep 200. A
    // first span of 7200 gives 200 from 0 to 5200 and 120 from there on, an inner span of 8400
    // gives 200 from 2000 to 6400. An inner span must exceed 4000 for its middle region to have
    // any length.
    const float from = i == 0 ? 0.f : 2000.f, to = i + 1 == spans.size() ? length : length - 2000.f;
    if (from > 0) stirrups(i, 120, 0, from);
    stirrups(i, 200, from, to);
    if (to < length) stirrups(i, 120, to, length);
  }
}
