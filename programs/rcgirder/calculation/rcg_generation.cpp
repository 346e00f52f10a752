// The automatic reinforcement of the concrete beam, bottom face and
// stirrups: the required areas of the section points turned into bar and
// stirrup records along the beam, shaped by the proposals; the end
// anchorage after the capacity check; and the consistency check of the
// proposals. The top and flange bars are in rcg_generation_top.cpp.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/concrete/counts.h"
#include "engine/concrete/geometry.h"
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/rebar_material.h"
#include "engine/concrete/section_rows.h"
#include "engine/concrete/stirrup.h"
#include "engine/statics/beam_model.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/rcgirder/calculation/rcg_design.h"
#include "programs/rcgirder/model/rcg_general.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"

namespace {

// Statics flags of span positions: absolute, with the nodes' eccentricities.
constexpr int kAbsolute = 2 | 8;
constexpr int kRelative = 1 | 8;
constexpr float kStep = 0.001f;

double BarArea(double d) { return std::numbers::pi / 4 * d * d; }
// Bars for an area: a fraction above 0.1 of a bar rounds up.
int BarsFor(double area, double a1) { return a1 > 0 ? static_cast<int>(std::trunc(area / a1 + 0.9)) : 0; }

CBetTGTvxRec* StartGeometry(CStavTvxElem* span) {
  return span ? DynamicDowncast<CBetTGTvxRec>(span->FindSegmentAt(0, true)) : nullptr;
}

CKLArmSKBRec* NewBar(CKLArmSKBListe* list) {
  return list ? DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr))) : nullptr;
}

CTvxRecordList* ListOf(CTvxRecord* record, int listId) {
  CTvxRecordList** slot = record ? record->GetListSlot(listId) : nullptr;
  return slot ? *slot : nullptr;
}

// Both faces at both ends of the beam, the start first:
// fn(span number, span, at start, bottom).
template <class Fn>
void ForEachEndFace(const std::vector<CStavTvxElem*>& spans, Fn fn) {
  if (spans.empty()) return;
  const int n = static_cast<int>(spans.size());
  for (bool atStart : {true, false})
    for (bool bottom : {true, false}) fn(atStart ? 1 : n, atStart ? spans.front() : spans.back(), atStart, bottom);
}

bool Contains(const std::vector<RcgProposalRange>& ranges, int number) {
  return std::any_of(ranges.begin(), ranges.end(), [number](const RcgProposalRange& r) { return r.first == number; });
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers

std::vector<CStavTvxElem*> CKGenArmKBRec::Spans() {
  auto* run = DynamicDowncast<CStatBjelkTvxRec>(TekGetRunRecord(this));
  return run ? TvxRecordsOf<CStavTvxElem>(run->GetSpans()) : std::vector<CStavTvxElem*>{};
}

CStatikkBetStavKB* CKGenArmKBRec::StaticsOf(int span) {
  const std::vector<CStavTvxElem*> spans = Spans();
  if (span < 1 || span > static_cast<int>(spans.size())) return nullptr;
  return DynamicDowncast<CStatikkBetStavKB>(spans[static_cast<size_t>(span - 1)]->GetStatikkObject());
}

// How many bars of a diameter one layer of a span's web holds at the least
// centre distance of the detailing rules (EN 1992-1-1 8.2(2)), within the
// side covers.
int CKGenArmKBRec::LayerCapacity(CStavTvxElem* span, float diameter) {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CBetTGTvxRec* geometry = StartGeometry(span);
  CBetRebarMaterial rules(run ? run->GetMaterial() : nullptr);
  if (!geometry || !rules) return kBetMaxCount;
  const float pitch = diameter + rules->GetMinClearBarDistance(diameter, 1);
  const float room = geometry->GetWidthAtDepth(0.0f) - diameter - 2 * m_sideCover;
  if (!(pitch > 0) || !(room >= 0)) return 1;
  return static_cast<int>(std::floor(room / pitch + 1e-4f)) + 1;
}

bool CKGenArmKBRec::IsSlabModel() {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  return run && run->GetModelType() == BEAM_MODEL_CONCRETE_SLAB;
}

float CKGenArmKBRec::GetSpanLevel(int number, bool withHeight) {
  const std::vector<CStavTvxElem*> spans = Spans();
  const int n = static_cast<int>(spans.size());
  if (n == 0) return 0;
  int span = number;
  if (number > n + 1)
    span = n;
  else if (!withHeight && number > 1)
    span = number - 1;
  span = std::clamp(span, 1, n);
  CStavTvxElem* member = spans[static_cast<size_t>(span - 1)];
  float level = RcgTopOffset(member);
  if (withHeight)
    if (CBetTGTvxRec* geometry = StartGeometry(member)) level += geometry->GetSectionHeight();
  return level;
}

namespace {
// The span holding absolute position x (the last one beyond the beam).
CStavTvxElem* SpanAt(const std::vector<CStavTvxElem*>& spans, float x) {
  float end = 0;
  for (CStavTvxElem* span : spans) {
    end += span->GetLength();
    if (x <= end) return span;
  }
  return spans.empty() ? nullptr : spans.back();
}

// Bars from either side that pass each other over the support at x end
// inside it instead, the side cover short of its far face (inside = half
// the support less that cover); only the bars `takes` accepts.
template <class Takes>
void EndInsideSupport(const std::vector<CKLArmSKBRec*>& fromLeft, const std::vector<CKLArmSKBRec*>& fromRight, float x,
                      float inside, Takes takes) {
  for (CKLArmSKBRec* b : fromLeft)
    if (takes(b) && b->m_end > x + inside)
      b->SetBars(b->m_diameter, b->m_count, b->m_level, b->m_spacing, b->m_start, x + inside, b->m_row,
                 b->m_startFactor, b->m_endFactor);
  for (CKLArmSKBRec* b : fromRight)
    if (takes(b) && b->m_start < x - inside)
      b->SetBars(b->m_diameter, b->m_count, b->m_level, b->m_spacing, x - inside, b->m_end, b->m_row, b->m_startFactor,
                 b->m_endFactor);
}
}  // namespace

float CKGenArmKBRec::GetLevelAt(float x, bool withHeight) {
  CStavTvxElem* span = SpanAt(Spans(), x);
  if (!span) return 0;
  float level = RcgTopOffset(span);
  if (withHeight)
    if (CBetTGTvxRec* geometry = StartGeometry(span)) level += geometry->GetSectionHeight();
  return level;
}

float CKGenArmKBRec::GetWebWidthAt(float x) {
  CBetTGTvxRec* geometry = StartGeometry(SpanAt(Spans(), x));
  return geometry ? geometry->GetWebWidth() : 0.0f;
}

// ---------------------------------------------------------------------------
// Generation entry

bool CKGenArmKBRec::GenerateBars() {
  bool ok = GenerateBottomBars() && GenerateTopBars();
  const std::vector<CStavTvxElem*> spans = Spans();
  if (!spans.empty() && spans.front()->GetInt(CStavTvxElem::colKind) == 3) return ok;
  if (m_designFlange) ok = ok && GenerateFlangeBars();
  return ok && GenerateStirrups();
}

int CKGenArmKBRec::GetBottomZoneKind(int span, int& lastSpan) {
  const int base = Contains(GetProposalSpans(RCG_PROPOSAL_BOTTOM_CURTAILED), span) ? 4 : 1;
  for (const RcgProposalRange& run : GetProposalSpans(RCG_PROPOSAL_BOTTOM_RUN)) {
    if (run.first == span) {
      lastSpan = run.last;
      return base == 4 ? 5 : 2;
    }
    if (run.first < span && span <= run.last) {
      lastSpan = -1;
      return base == 4 ? 6 : 0;
    }
  }
  lastSpan = span;
  if (Contains(GetProposalSpans(RCG_PROPOSAL_BOTTOM_STAGGERED), span)) return 3;
  return base;
}

// ---------------------------------------------------------------------------
// Bottom bars

bool CKGenArmKBRec::GenerateBottomBars() {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CKLArmSKBListe* target = run ? run->GetBottomBars() : nullptr;
  if (!target) return false;
  const std::vector<CStavTvxElem*> spans = Spans();
  const int n = static_cast<int>(spans.size());
  const bool slab = IsSlabModel();
  const float d = m_bottomDiameter, c = m_sideCover;
  const double a1 = BarArea(d);
  const float ext = 50 * d;
  double carried = 0;
  for (int i = 1; i <= n; ++i) {
    CStatikkBetStavKB* statics = StaticsOf(i);
    if (!statics) continue;
    float xS = statics->GetStartX(kAbsolute), xE = statics->GetEndX(kAbsolute);
    const float level = GetSpanLevel(i, true);
    int last = i;
    int kind = GetBottomZoneKind(i, last);
    if (kind == 0) continue;
    float leastF = 0, largestF = 0;
    CTvxRecordList* layers = nullptr;
    if (!statics->GetRequiredBottomRange(leastF, largestF, layers)) continue;
    if (slab && layers && layers->GetCount() > 1) {
      AfxMessageBox(TvxLoadString(IDS_RCG_SLAB_LAYERS), MB_OK | MB_ICONERROR, 0);
      return false;
    }
    double aMin = leastF, aMax = largestF;
    aMin = kind == 6 ? carried : std::max(aMin, 0.5 * aMax);
    CStatikkBetStavKB* lastStatics = statics;
    if (kind == 2 || kind == 5) {
      // A run over spans i..last: the largest demand of the run decides.
      last = std::clamp(last, i, n);
      double taken = aMax;
      for (int j = i + 1; j <= last; ++j) {
        int unused = 0;
        const int kindJ = GetBottomZoneKind(j, unused);
        CStatikkBetStavKB* sj = StaticsOf(j);
        float minJ = 0, maxJ = 0;
        CTvxRecordList* listJ = nullptr;
        if (!sj || !sj->GetRequiredBottomRange(minJ, maxJ, listJ)) continue;
        const double lowJ = std::max<double>(minJ, 0.5 * maxJ);
        if (kind == 2 && maxJ > aMax && kindJ == 0) {
          layers = listJ;
          aMax = taken = maxJ;
        } else if (lowJ > taken) {
          layers = listJ;
          taken = maxJ;
        }
        aMin = std::max(aMin, lowJ);
      }
      lastStatics = StaticsOf(last);
      xE = lastStatics->GetEndX(kAbsolute);
    }
    // The base bars' ends: 50 d into a continuing neighbour, else to the
    // far face of the support less the side cover.
    float halfWidth = 0;
    bool continues = false;
    const bool endsAtStart = statics->IsBarEndAtSupport(true, true, false, halfWidth, continues) && !continues;
    const float hwStart = halfWidth;
    const float e1 = endsAtStart ? halfWidth - c : ext;
    const bool endsAtEnd = lastStatics->IsBarEndAtSupport(false, true, false, halfWidth, continues) && !continues;
    const float hwEnd = halfWidth;
    const float e2 = endsAtEnd ? halfWidth - c : ext;
    if (kind == 3) {
      GenerateStaggeredBars(i, xS, xE, static_cast<float>(aMin), static_cast<float>(aMax), layers, level, e1, e2);
      continue;
    }
    float x1 = xS, x2 = xE;
    bool extra = false;
    if (kind == 1 || kind == 2) {
      aMin = aMax;
    } else {
      float r1 = 0, r2 = 0;
      if (statics->FindBottomRegionAbove(static_cast<float>(aMin), r1, r2)) {
        const float spanStart = statics->GetStartX(kAbsolute);
        x1 = spanStart + r1;
        x2 = spanStart + r2;
        extra = true;
      } else if (kind == 6) {
        continue;
      } else {
        kind = kind == 4 ? 1 : 2;
        aMin = aMax;
      }
    }
    int row = 0;
    const auto layerLevel = [&](CTvxRecord* layer) {
      return level - layer->GetFloat(CBTArmSTvxRec::colEdgeDistance) - d / 2;
    };
    const std::vector<CTvxRecord*> layerRecords = TvxRecordsOf<CTvxRecord>(layers);
    if (slab) {
      CTvxRecord* first = layerRecords.empty() ? nullptr : layerRecords.front();
      // No demand, no bars: the spacing would be unbounded.
      if (first && kind != 6 && aMin > 0)
        if (CKLArmSKBRec* bar = NewBar(target))
          bar->SetBars(d, 0, layerLevel(first), static_cast<float>(1000 * a1 / aMin), xS - e1, xE + e2, row, 0, 0);
      ++row;
      const double s2 = aMax - aMin >= 1 ? 1000 * a1 / (aMax - aMin) : -1;
      if (extra && first && s2 >= 0) {
        const float e1x = endsAtStart ? std::min(ext, x1 - xS + hwStart - c) : ext;
        const float e2x = endsAtEnd ? std::min(ext, statics->GetEndX(kAbsolute) - x2 + hwEnd - c) : ext;
        if (CKLArmSKBRec* bar = NewBar(target))
          bar->SetBars(d, 0, layerLevel(first), static_cast<float>(s2), x1 - e1x, x2 + e2x, row, 0, 0);
      }
      carried = aMin;
      continue;
    }
    const int nBase = BarsFor(aMin, a1), nMax = BarsFor(aMax, a1);
    int left = nBase;
    size_t layer = 0;
    int usedInLayer = 0;
    for (; layer < layerRecords.size() && left > 0; ++layer) {
      const int count = layerRecords[layer]->GetInt(CBTArmSTvxRec::colCount);
      const int u = std::min(count, left);
      left -= u;
      if (kind != 6)
        if (CKLArmSKBRec* bar = NewBar(target))
          bar->SetBars(d, u, layerLevel(layerRecords[layer]), 0, xS - e1, xE + e2, row, 0, 0);
      ++row;
      if (u < count) {
        usedInLayer = u;
        break;
      }
    }
    if (extra) {
      const float e1x = endsAtStart ? std::min(ext, x1 - xS + hwStart - c) : ext;
      const float e2x = endsAtEnd ? std::min(ext, statics->GetEndX(kAbsolute) - x2 + hwEnd - c) : ext;
      int total = nBase;
      // The rest of a partly used layer first, then the following layers.
      for (size_t l = layer; l < layerRecords.size() && total < nMax; ++l) {
        const int available = layerRecords[l]->GetInt(CBTArmSTvxRec::colCount) - (l == layer ? usedInLayer : 0);
        const int count = std::min(available, nMax - total);
        if (count <= 0) continue;
        total += count;
        if (CKLArmSKBRec* bar = NewBar(target))
          bar->SetBars(d, count, layerLevel(layerRecords[l]), 0, x1 - e1x, x2 + e2x, row, 0, 0);
        ++row;
      }
    }
    carried = aMin;
  }
  if (slab)
    SeparateSlabBottomLaps(target);
  else
    SeparateBottomLaps(target);
  return true;
}

bool CKGenArmKBRec::InnerSupportRoom(const std::vector<CStavTvxElem*>& spans, size_t i, float& x, float& inside) {
  CStatikkBetStavKB* left = StaticsOf(static_cast<int>(i) + 1);
  if (!left) return false;
  x = left->GetEndX(kAbsolute);
  CKnuteTvxElem* node = spans[i]->GetEndNode();
  inside = (node ? node->GetFloat(CKnuteOpplKBElem::colWidth) : 0.0f) / 2 - m_sideCover;
  return inside > 0;
}

// A slab's bottom bars of two spans reach past each other at an inner
// support too, and there lie between each other: where the two together are
// closer than the least centre distance (8.2(2)), both end inside the
// support, the side cover short of its far face, as a beam's bars do, when
// what they pass each other by keeps the 10 diameters of 9.2.1.5(1);
// otherwise they stay (the check lists the spacing).
void CKGenArmKBRec::SeparateSlabBottomLaps(CKLArmSKBListe* bars) {
  const std::vector<CStavTvxElem*> spans = Spans();
  const std::vector<CKLArmSKBRec*> records = TvxRecordsOf<CKLArmSKBRec>(bars);
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CBetRebarMaterial rules(run ? run->GetMaterial() : nullptr);
  if (!rules) return;
  for (size_t i = 0; i + 1 < spans.size(); ++i) {
    float x = 0, inside = 0;
    if (!InnerSupportRoom(spans, i, x, inside)) continue;
    std::vector<CKLArmSKBRec*> fromLeft, fromRight;
    double perMetre = 0;
    float d = 0;
    for (CKLArmSKBRec* bar : records) {
      if (!(bar->m_start < x - inside && bar->m_end > x + inside) || !(bar->m_spacing > 0)) continue;
      (x - bar->m_start >= bar->m_end - x ? fromLeft : fromRight).push_back(bar);
      perMetre += 1000.0 / bar->m_spacing;
      d = std::max(d, bar->m_diameter);
    }
    if (fromLeft.empty() || fromRight.empty() || 2 * inside + m_sideCover < 10 * d) continue;
    if (1000.0 / perMetre >= d + rules->GetMinClearBarDistance(d, 1)) continue;
    EndInsideSupport(fromLeft, fromRight, x, inside, [](const CKLArmSKBRec*) { return true; });
  }
}

// The bars of two spans reach past each other at an inner support (50 d
// into the neighbour) and share their layer there. Where the two together
// are more bars than the layer holds, both end inside the support instead,
// the side cover short of its far face: they pass each other within the
// support, its width less the cover beyond its near face. Where that is
// less than the 10 diameters EN 1992-1-1 9.2.1.5(1) asks of straight bottom
// bars at an inner support, splice bars in the layer inside carry them over
// the support (9.2.1.5 Figure 9.4 c)): as many as the fewer of the two
// spans has there, at most what that layer holds, lapped 50 d into each
// span.
void CKGenArmKBRec::SeparateBottomLaps(CKLArmSKBListe* bars) {
  const std::vector<CStavTvxElem*> spans = Spans();
  const std::vector<CKLArmSKBRec*> records = TvxRecordsOf<CKLArmSKBRec>(bars);
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CBetRebarMaterial rules(run ? run->GetMaterial() : nullptr);
  for (size_t i = 0; i + 1 < spans.size(); ++i) {
    float x = 0, inside = 0;
    if (!InnerSupportRoom(spans, i, x, inside)) continue;
    // The bars over the support, each on the side where most of it lies.
    std::vector<CKLArmSKBRec*> fromLeft, fromRight;
    for (CKLArmSKBRec* bar : records) {
      if (!(bar->m_start < x - inside && bar->m_end > x + inside)) continue;
      (x - bar->m_start >= bar->m_end - x ? fromLeft : fromRight).push_back(bar);
    }
    std::vector<float> done;
    for (CKLArmSKBRec* a : fromLeft) {
      const float d = a->m_diameter;
      const auto sameLayer = [&](const CKLArmSKBRec* b) { return std::fabs(b->m_level - a->m_level) < d; };
      if (std::any_of(done.begin(), done.end(), [&](float level) { return std::fabs(level - a->m_level) < d; }))
        continue;
      done.push_back(a->m_level);
      int together = 0, leftCount = 0, rightCount = 0;
      for (CKLArmSKBRec* b : fromLeft)
        if (sameLayer(b)) together += b->m_count, leftCount += b->m_count;
      for (CKLArmSKBRec* b : fromRight)
        if (sameLayer(b)) together += b->m_count, rightCount += b->m_count;
      const int room = std::min(LayerCapacity(spans[i], d), LayerCapacity(spans[i + 1], d));
      if (together <= room || leftCount == 0 || rightCount == 0) continue;
      const bool spliced = 2 * inside + m_sideCover < 10 * d;
      const float level = a->m_level;
      EndInsideSupport(fromLeft, fromRight, x, inside, sameLayer);
      if (!spliced) continue;
      // The first layer inside with room beside the bars already there
      // (a span's own second layer reaching over the support).
      const float step = d + (rules ? rules->GetMinClearBarDistance(d, 0) : d);
      const float from = x - 50 * d, to = x + 50 * d;
      for (int layer = 1; layer <= 2; ++layer) {
        const float spliceLevel = level - static_cast<float>(layer) * step;
        int there = 0;
        for (CKLArmSKBRec* b : TvxRecordsOf<CKLArmSKBRec>(bars))
          if (b->m_start < to && b->m_end > from && std::fabs(b->m_level - spliceLevel) < d) there += b->m_count;
        const int count = std::min(std::min(leftCount, rightCount), room - there);
        if (count < 1) continue;
        if (CKLArmSKBRec* splice = NewBar(bars)) splice->SetBars(d, count, spliceLevel, 0, from, to, 1, 0, 0);
        break;
      }
    }
  }
}

void CKGenArmKBRec::GenerateStaggeredBars(int span, float xS, float xE, float aMin, float aMax, CTvxRecordList* layers,
                                          float level, float e1, float e2) {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CKLArmSKBListe* target = run ? run->GetBottomBars() : nullptr;
  CStatikkBetStavKB* statics = StaticsOf(span);
  if (!target || !statics) return;
  const float d = m_bottomDiameter, ext = 50 * d;
  float x1 = (xS + xE) / 2, x2 = x1;
  float r1 = 0, r2 = 0;
  if (statics->FindBottomRegionAbove(aMin, r1, r2)) {
    x1 = xS + r1;
    x2 = xS + r2;
  } else {
    aMin = aMax;
  }
  // With more than half the largest demand everywhere, every bar goes on
  // through, lapped at mid-span; otherwise half the bars at twice the spacing.
  const bool all = 2 * aMin > aMax;
  if (all) x1 = x2 = (xS + xE) / 2;
  int row = 0;
  for (CTvxRecord* layer : TvxRecordsOf<CTvxRecord>(layers)) {
    const int count = layer->GetInt(CBTArmSTvxRec::colCount);
    const float spacing = layer->GetFloat(CBTArmSTvxRec::colSpacing);
    const float barLevel = level - layer->GetFloat(CBTArmSTvxRec::colEdgeDistance) - d / 2;
    const int countA = all ? count : count / 2;
    const int countB = all ? count : count - countA;
    const float s = all ? spacing : 2 * spacing;
    if (CKLArmSKBRec* bar = NewBar(target)) bar->SetBars(d, countA, barLevel, s, xS - e1, x2 + ext, row, 0, 0);
    if (!all) ++row;
    if (CKLArmSKBRec* bar = NewBar(target)) bar->SetBars(d, countB, barLevel, s, x1 - ext, xE + e2, row, 0, 0);
    ++row;
  }
}

// ---------------------------------------------------------------------------
// Stirrups

namespace {
// Links closer than this cannot be placed and compacted around in a beam
// (75 mm, on the regions' 10 mm grid).
constexpr float kLeastLinkSpacing = 80;
// Link diameters tried after the one of the general data.
constexpr float kLinkDiameters[] = {8, 10, 12, 16};
}  // namespace

// The link that carries `demand` (Asw / s, mm2/mm) at a buildable spacing:
// the given diameter and legs first, then the link of the least area per
// link among the larger diameters and more legs the web has room for (two
// legs per 125 mm of web, at most eight), at no less than the least link
// spacing. A larger link keeps its outside where the main bars expect it:
// its cover shrinks by the growth of the diameter, never below the nominal
// cover. The spacing stays within the largest the geometry allows (EN
// 1992-1-1 9.2.2(6)). Where no link reaches it, the largest at the least
// spacing: the check then lists what is not met.
CKGenArmKBRec::Link CKGenArmKBRec::BuildableLink(CStavTvxElem* span, float diameter, int legs, float cover,
                                                 double demand) {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CBetRebarMaterial rules(run ? run->GetMaterial() : nullptr);
  const float nominal = rules ? rules->GetNominalCover() : cover;
  CBetTGTvxRec* geometry = StartGeometry(span);
  const float web = geometry ? geometry->GetWebWidth() : 0.0f;
  const int mostLegs = std::clamp(2 * static_cast<int>(web / 125), 2, 8);
  float largest = 1e9f;
  if (CTvxRecordList* minimum = geometry ? ListOf(geometry, BET_LIST_BEAM_MIN_STIRRUPS) : nullptr)
    if (minimum->GetCount() > 0 && minimum->GetRecord(0)->GetFloat(2) > 0) largest = minimum->GetRecord(0)->GetFloat(2);
  std::vector<Link> candidates{{diameter, legs, cover, 0}};
  for (float d : kLinkDiameters)
    for (int n = legs; n <= std::max(legs, mostLegs); n += 2)
      if (d >= diameter && !(d == diameter && n == legs) && cover - (d - diameter) >= nominal)
        candidates.push_back({d, n, cover - (d - diameter), 0});
  std::stable_sort(candidates.begin() + 1, candidates.end(), [](const Link& a, const Link& b) {
    return BarArea(a.diameter) * a.legs < BarArea(b.diameter) * b.legs;
  });
  for (Link& link : candidates) {
    const double asw = BarArea(link.diameter) * link.legs;
    // Down to the regions' 10 mm grid: the links carry the whole demand.
    const double spacing = demand > 0 ? std::min<double>(asw / demand, largest) : largest;
    link.spacing = static_cast<float>(10 * std::floor(spacing / 10 + 1e-6));
    if (link.spacing >= kLeastLinkSpacing) return link;
  }
  Link last = candidates.back();
  last.spacing = kLeastLinkSpacing;
  return last;
}

bool CKGenArmKBRec::GenerateStirrups() {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CKLArmBKBListe* target = run ? run->GetStirrups() : nullptr;
  if (!target) return false;
  const std::vector<CStavTvxElem*> spans = Spans();
  for (int i = 1; i <= static_cast<int>(spans.size()); ++i) {
    CStatikkBetStavKB* statics = StaticsOf(i);
    if (!statics) continue;
    const float xS = statics->GetStartX(kRelative), xE = statics->GetEndX(kRelative);
    float least = 0, start = 0, end = 0, before = 0, after = 0;
    CTvxRecord* required = nullptr;
    if (!statics->GetRequiredStirrupRange(least, required, start, end, before, after) || !required) continue;
    const float ds = required->GetFloat(CBTArmBTvxRec::colDiameter);
    const int legs = required->GetInt(CBTArmBTvxRec::colLegs);
    const float cover = required->GetFloat(CBTArmBTvxRec::colCover);
    CStavTvxElem* span = spans[static_cast<size_t>(i - 1)];
    CKLArmBKBRec* lastRegion = nullptr;
    auto region = [&](double demand, float from, float to) {
      // No demand at all gives no finite spacing: the region is not written.
      if (!(demand > 0)) return;
      auto* record = DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(target->Append(nullptr, 0, nullptr)));
      if (!record) return;
      const Link link = BuildableLink(span, ds, legs, cover, demand);
      record->SetRegion(span, link.diameter, link.legs, link.cover, link.spacing, from, to);
      lastRegion = record;
    };
    if (before > least + kStep)
      region(before, xS, start);
    else
      start = xS;
    if (end > start) region(least, start, end);
    if (after > least + kStep)
      region(after, end, xE);
    else if (lastRegion)
      lastRegion->StoreFloat(xE, CKLArmBKBRec::colEnd);
  }
  return true;
}

// A region's links made stronger where a section of it lacks shear
// resistance: VRd,s = Asw / s z fywd cot theta grows with Asw / s, so the
// region needs its Asw / s times the worst utilisation, at a buildable
// spacing (a larger link or more legs where the spacing would fall below
// it). True when a region changed.
bool CKGenArmKBRec::TightenStirrups() {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  bool changed = false;
  for (CKLArmBKBRec* region : TvxRecordsOf<CKLArmBKBRec>(run ? run->GetStirrups() : nullptr)) {
    CStavTvxElem* span = region->GetSpan();
    if (!span || !(region->m_spacing > 0)) continue;
    float worst = 0;
    for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(span->GetSections())) {
      const float x = section->GetFloat(0);
      if (x < region->m_start || x > region->m_end) continue;
      for (CTvxRecord* result : TvxRecordsOf<CTvxRecord>(ListOf(section, BET_LIST_CAPACITY_RESULTS)))
        worst = std::max(worst, result->GetFloat(BET_KAP_SHEAR_UTILISATION));
    }
    if (!(worst > 1.0f)) continue;
    const double now = BarArea(region->m_diameter) * region->m_legs / region->m_spacing;
    const Link link = BuildableLink(span, region->m_diameter, region->m_legs, region->m_cover, now * worst);
    const double then = BarArea(link.diameter) * link.legs / link.spacing;
    if (!(then > now * 1.0001)) continue;
    region->SetRegion(span, link.diameter, link.legs, link.cover, link.spacing, region->m_start, region->m_end);
    changed = true;
  }
  return changed;
}

// The minimum for crack control (EN 1992-1-1 7.3.2) counts the anchored
// bars: near a beam end the bars a proposal ends at the side cover count
// only in part. Where the crack check found a section within the reach of
// the end anchorage bars short of it, anchorage bars make up the largest
// shortfall of each face. True when bars were added.
bool CKGenArmKBRec::AddCrackEndBars() {
  bool added = false;
  ForEachEndFace(Spans(), [&](int number, CStavTvxElem* span, bool atStart, bool bottom) {
    CBetTGTvxRec* geometry = StartGeometry(span);
    const float h = geometry ? geometry->GetSectionHeight() : 0.0f;
    // The anchorage bars reach max(80 d, 2 h) from the side cover.
    const float reach = m_sideCover + std::max(80 * (bottom ? m_bottomDiameter : m_topDiameter), 2 * h);
    float shortfall = 0;
    for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(span->GetSections())) {
      const float x = section->GetFloat(0);
      if ((atStart ? x : span->GetLength() - x) > reach) continue;
      float minimum = 0;
      for (auto* row : TvxRecordsOf<CTRisEuroBDSnittRec>(ListOf(section, TEK_LIST_CRACK)))
        minimum = std::max(minimum, row->GetCrackMinimumArea(bottom));
      auto* provided =
          DynamicDowncast<CBTArmeringRec>(ListOf(section, bottom ? BET_LIST_PROVIDED_BOTTOM : BET_LIST_PROVIDED_TOP));
      shortfall = std::max(shortfall, minimum - (provided ? provided->GetTotalAnchoredArea() : 0.0f));
    }
    if (!(shortfall > 0.5f)) return;
    AddEndAnchorageBars(number, shortfall, bottom, atStart);
    added = true;
  });
  return added;
}

namespace {

// Steel strain (per mille) below which a section's tension bars have not
// yielded at its moment capacity: fyd / Es of B500 (434.8 / 200 000).
constexpr float kYieldStrain = 2.17f;

// How far a section of a proposal is from holding its limits on one face
// in tension: the factor its tension area should grow by (`tension`), and
// the factor for the area of the bars on the other face in compression
// (`compression`). The crack width falls faster than the area grows
// (sigma_s and sr,max both fall, and closer bars bring sr,max from
// 1.3 (h - x) down to (7.11)), the steel stress of 7.2 as the area. The
// concrete stress of 7.2 falls only as the square root of the tension area
// (a deeper compression zone) but about as the compression bars beside the
// concrete grow: with creep each carries about alpha_e = Es / Ec,eff times
// the concrete's stress. A beam answers it with compression bars, a slab
// with tension bars. A moment above the capacity asks for tension bars
// where they yield, else for compression bars (the concrete crushes
// first).
struct Shortfall {
  float tension = 1, compression = 1;
};

Shortfall ServiceabilityShortfall(CTvxRecord* section, bool bottom, bool slab) {
  Shortfall out;
  for (auto* row : TvxRecordsOf<CTRisBDSnittRec>(ListOf(section, TEK_LIST_CRACK))) {
    if ((row->m_longTerm + row->m_shortTerm >= 0) == bottom) continue;
    CTvxRecord* result = row->GetPtr(CTRisBDSnittRec::colResult);
    if (!result) continue;
    const float width = result->GetFloat(BET_RIS_WIDTH_RATIO);
    if (width > 1) out.tension = std::max(out.tension, std::pow(width, 0.6f));
    const float steel = result->GetFloat(BET_RIS_STEEL_STRESS), steelLimit = result->GetFloat(BET_RIS_STEEL_LIMIT);
    if (steelLimit > 0 && steel > steelLimit) out.tension = std::max(out.tension, steel / steelLimit);
    const float concrete = result->GetFloat(BET_RIS_CONCRETE_STRESS);
    const float concreteLimit = result->GetFloat(BET_RIS_CONCRETE_LIMIT);
    if (concreteLimit < 0 && concrete < concreteLimit) {
      float& factor = slab ? out.tension : out.compression;
      factor = std::max(factor, (concrete / concreteLimit) * (concrete / concreteLimit));
    }
  }
  if (slab) return out;
  for (CTvxRecord* result : TvxRecordsOf<CTvxRecord>(ListOf(section, BET_LIST_CAPACITY_RESULTS))) {
    CTvxRecord* row = result->GetPtr(0);
    const float u = result->GetFloat(BET_KAP_UTILISATION);
    if (!row || (row->GetInt(CTKapBDSnittRec::colKind) == 1) != bottom || !(u > 1) || u > 100) continue;
    float& factor = std::fabs(result->GetFloat(BET_KAP_STEEL_STRAIN)) < kYieldStrain ? out.compression : out.tension;
    factor = std::max(factor, u * u);
  }
  return out;
}

}  // namespace

// Bars are added where a proposal's crack width (EN 1992-1-1 7.3.4),
// stresses (7.2) or moment capacity fall short, as the design adds bars for
// the moment: each stretch of sections of a face short of a limit gets
// bars over it and 50 d beyond (the extension of the design's extra bars,
// within the beam), enough for the largest shortfall and at least one:
// bars of the face's diameter in tension, and where the concrete's stress
// or strain decides, bars of the other face's diameter there, in
// compression, reaching 50 d past the stretch so that they are anchored
// where they work. They lie beside the face's outer bars while the web has
// room there, then in the layers inside at the least distance between
// layers (8.2(2)). True when bars were added.
bool CKGenArmKBRec::AddServiceabilityBars() {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  const std::vector<CStavTvxElem*> spans = Spans();
  if (!run || spans.empty()) return false;
  const bool slab = IsSlabModel();
  CBetRebarMaterial rules(run->GetMaterial());
  CStatikkBetStavKB* first = StaticsOf(1);
  CStatikkBetStavKB* last = StaticsOf(static_cast<int>(spans.size()));
  if (!first || !last || !rules) return false;
  const float beamStart = first->GetStartX(kAbsolute) + m_sideCover;
  const float beamEnd = last->GetEndX(kAbsolute) - m_sideCover;
  struct Point {
    float x;
    Shortfall factor;
    float area;
    CStavTvxElem* span;
  };
  // Bars of a face for an area over [from, to] (a slab: an area per metre)
  // beside its outer bars, then inside. Answers the share of the area that
  // found no room (1 where none was laid).
  const auto lay = [&](bool bottom, float from, float to, double area, CStavTvxElem* span) -> double {
    const float d = bottom ? m_bottomDiameter : m_topDiameter;
    CKLArmSKBListe* target = bottom ? run->GetBottomBars() : run->GetTopBars();
    if (!target || !(d > 0)) return 1;
    const double a1 = BarArea(d);
    const int wanted = std::max(1, static_cast<int>(std::ceil(area / a1 - 1e-3)));
    int left = wanted;
    // The outer level of the face's bars over the stretch.
    const std::vector<CKLArmSKBRec*> bars = TvxRecordsOf<CKLArmSKBRec>(target);
    float outer = 0, outerSpacing = 0;
    bool any = false;
    for (CKLArmSKBRec* bar : bars) {
      if (!(bar->m_start < to && bar->m_end > from) || (slab ? bar->m_spacing <= 0 : bar->m_count <= 0)) continue;
      if (!any || (bottom ? bar->m_level > outer : bar->m_level < outer))
        outer = bar->m_level, outerSpacing = bar->m_spacing;
      any = true;
    }
    if (!any) return 1;
    if (slab) {
      // A slab's bars are an area per metre: the added ones lie between
      // the outer bars at the spacing that gives the area (down to the
      // 10 mm grid), never wider than those.
      const double spacing = std::min<double>(10 * std::floor(1000 * a1 / std::max(area, 1.0) / 10), outerSpacing);
      if (spacing < 10) return 1;
      CKLArmSKBRec* bar = NewBar(target);
      if (!bar) return 1;
      bar->SetBars(d, 0, outer, static_cast<float>(spacing), from, to, 1, 0, 0);
      return 0;
    }
    const float step = d + rules->GetMinClearBarDistance(d, 0);
    const int capacity = LayerCapacity(span, d);
    CBetTGTvxRec* geometry = StartGeometry(span);
    const float middle = RcgTopOffset(span) + (geometry ? geometry->GetSectionHeight() : 0.0f) / 2;
    // Where the count of a level can change over the stretch: its ends and
    // the ends of the bars within it (bars that pass each other inside a
    // support meet between two section points).
    std::vector<float> probes{from, to};
    for (CKLArmSKBRec* bar : bars)
      for (float x : {bar->m_start, bar->m_end})
        if (x >= from && x <= to) probes.push_back(x);
    for (int layer = 0; layer < 8 && left > 0; ++layer) {
      const float level = outer + (bottom ? -1.0f : 1.0f) * static_cast<float>(layer) * step;
      // Within the face's half of the section.
      if (bottom ? level - d / 2 < middle : level + d / 2 > middle) break;
      int used = 0;
      for (float x : probes) {
        int here = 0;
        for (CKLArmSKBRec* bar : bars)
          if (bar->m_start <= x && bar->m_end >= x && std::fabs(bar->m_level - level) < d / 2) here += bar->m_count;
        used = std::max(used, here);
      }
      const int count = std::min(left, capacity - used);
      if (count <= 0) continue;
      CKLArmSKBRec* bar = NewBar(target);
      if (!bar) break;
      bar->SetBars(d, count, level, 0, from, to, 1, 0, 0);
      left -= count;
    }
    return static_cast<double>(left) / wanted;
  };
  bool added = false;
  for (bool bottom : {true, false}) {
    // The sections of the beam in order, absolute, with the face's area.
    std::vector<Point> points;
    for (int i = 1; i <= static_cast<int>(spans.size()); ++i) {
      CStatikkBetStavKB* statics = StaticsOf(i);
      if (!statics) continue;
      const float origin = statics->GetStartX(kAbsolute);
      for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(spans[static_cast<size_t>(i - 1)]->GetSections())) {
        auto* provided =
            DynamicDowncast<CBTArmeringRec>(ListOf(section, bottom ? BET_LIST_PROVIDED_BOTTOM : BET_LIST_PROVIDED_TOP));
        points.push_back({origin + section->GetFloat(0), ServiceabilityShortfall(section, bottom, slab),
                          provided ? provided->GetTotalArea() : 0.0f, spans[static_cast<size_t>(i - 1)]});
      }
    }
    // Tension bars on the face, then compression bars on the other one.
    for (bool compression : {false, true}) {
      const auto factorOf = [&](const Point& point) {
        return compression ? point.factor.compression : point.factor.tension;
      };
      const float d = (bottom != compression) ? m_bottomDiameter : m_topDiameter;
      for (size_t p = 0; p < points.size();) {
        if (!(factorOf(points[p]) > 1.0001f)) {
          ++p;
          continue;
        }
        // One stretch of neighbouring sections short of a limit.
        size_t q = p;
        double needed = 0;
        while (q < points.size() && factorOf(points[q]) > 1.0001f) {
          needed = std::max(needed, static_cast<double>(points[q].area) * (factorOf(points[q]) - 1));
          ++q;
        }
        const float from = std::max(points[p].x - 50 * d, beamStart);
        const float to = std::min(points[q - 1].x + 50 * d, beamEnd);
        CStavTvxElem* span = points[(p + q - 1) / 2].span;
        p = q;
        const double unplaced = lay(bottom != compression, from, to, needed, span);
        if (unplaced < 1) added = true;
        // Where the other face has no more room the concrete's share goes
        // to the tension face after all, as its area deepens the
        // compression zone.
        if (compression && unplaced > 0) {
          const float dt = bottom ? m_bottomDiameter : m_topDiameter;
          if (lay(bottom, std::max(from + 50 * (d - dt), beamStart), std::min(to - 50 * (d - dt), beamEnd),
                  needed * unplaced, span) < 1)
            added = true;
        }
      }
    }
  }
  return added;
}

// ---------------------------------------------------------------------------
// End anchorage

namespace {

// The largest utilisation of a section's capacity results of one face.
float FaceUtilisation(CTvxRecord* section, bool bottom) {
  float u = -1;
  for (CTvxRecord* result : TvxRecordsOf<CTvxRecord>(ListOf(section, BET_LIST_CAPACITY_RESULTS))) {
    CTvxRecord* row = result->GetPtr(0);
    if (row && (row->GetInt(CTKapBDSnittRec::colKind) == 1) == bottom)
      u = std::max(u, result->GetFloat(BET_KAP_UTILISATION));
  }
  return u;
}

float AnchoredBottomArea(CTvxRecord* section) {
  auto* provided = DynamicDowncast<CBTArmeringRec>(ListOf(section, BET_LIST_PROVIDED_BOTTOM));
  return provided ? provided->GetTotalAnchoredArea() : 0.0f;
}

// EN 1992-1-1 9.2.1.4(1): at an end support at least beta2 of the span's
// bottom steel in tension is anchored. The rules read it as: every section
// of the span with sagging keeps an anchored bottom area of beta2 times the
// largest anchored area times its utilisation. Near the beam end the bars
// the proposal ends at the side cover count only in part; the shortfall
// there, within `reach` of the end.
float EndSupportBottomShortfall(CStavTvxElem* span, bool atStart, float beta2, float reach) {
  const std::vector<CTvxRecord*> sections = TvxRecordsOf<CTvxRecord>(span->GetSections());
  float needed = 0;
  for (CTvxRecord* section : sections) {
    const float u = FaceUtilisation(section, true);
    if (u > 0) needed = std::max(needed, AnchoredBottomArea(section) * u * beta2);
  }
  float shortfall = 0;
  for (CTvxRecord* section : sections) {
    const float x = section->GetFloat(0);
    if ((atStart ? x : span->GetLength() - x) > reach || !(FaceUtilisation(section, true) > 0)) continue;
    shortfall = std::max(shortfall, needed - AnchoredBottomArea(section));
  }
  return shortfall;
}

}  // namespace

bool CKGenArmKBRec::GenerateEndAnchorage() {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CBMatKBRec* material = run ? run->GetConcreteMaterial() : nullptr;
  const float beta2 = material ? material->GetEndSupportBottomShare() : 0.25f;
  ForEachEndFace(Spans(), [&](int number, CStavTvxElem* span, bool atStart, bool bottom) {
    CTvxRecordList* sections = span->GetSections();
    if (!sections || sections->GetCount() == 0) return;
    CTvxRecord* section = sections->GetRecord(atStart ? 0 : sections->GetCount() - 1);
    float u = -1;
    for (CTvxRecord* result : TvxRecordsOf<CTvxRecord>(ListOf(section, BET_LIST_CAPACITY_RESULTS))) {
      CTvxRecord* row = result->GetPtr(0);
      if (row && (row->GetInt(CTKapBDSnittRec::colKind) == 1) == bottom)
        u = std::max(u, result->GetFloat(BET_KAP_UTILISATION));
    }
    auto* provided =
        DynamicDowncast<CBTArmeringRec>(ListOf(section, bottom ? BET_LIST_PROVIDED_BOTTOM : BET_LIST_PROVIDED_TOP));
    const double as = provided ? provided->GetTotalArea() : 0.0;
    const double a1 = BarArea(bottom ? m_bottomDiameter : m_topDiameter);
    CBetTGTvxRec* geometry = StartGeometry(span);
    const float h = geometry ? geometry->GetSectionHeight() : 0.0f;
    const float reach = m_sideCover + std::max(80 * (bottom ? m_bottomDiameter : m_topDiameter), 2 * h);
    const float share = bottom && !IsSlabModel() ? EndSupportBottomShortfall(span, atStart, beta2, reach) : 0.0f;
    if (u > 1.0f || share > 0.5f)
      AddEndAnchorageBars(number, std::max(static_cast<float>((u - 1) * as), share), bottom, atStart);
    else if (as < 1.0)
      AddEndAnchorageBars(number, static_cast<float>(a1 / 0.3), bottom, atStart);
  });
  return true;
}

void CKGenArmKBRec::AddEndAnchorageBars(int span, float area, bool bottom, bool atStart) {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CStatikkBetStavKB* statics = StaticsOf(span);
  const std::vector<CStavTvxElem*> spans = Spans();
  if (!run || !statics || span < 1 || span > static_cast<int>(spans.size())) return;
  CStavTvxElem* member = spans[static_cast<size_t>(span - 1)];
  CBetTGTvxRec* geometry = StartGeometry(member);
  const float h = geometry ? geometry->GetSectionHeight() : 0.0f;
  const float faceDiameter = bottom ? m_bottomDiameter : m_topDiameter;
  const float length = std::max(80 * faceDiameter, 2 * h);
  const bool slab = IsSlabModel();
  const float e = slab ? faceDiameter : m_stirrupDiameter;
  const double ae = BarArea(e);
  float spacing = 0;
  int count = 0;
  if (slab) {
    if (!(area > 0)) return;
    // Down to the bar records' 10 mm grid, so that the bars give at least
    // the area.
    spacing = static_cast<float>(std::clamp(10.0 * std::floor(1000 * ae / (10.0 * area) + 1e-6), 10.0, 300.0));
  } else {
    count = 2 * static_cast<int>(std::trunc(area / (2 * ae) + 1));
    if (count < 1) return;
  }
  const float offset = RcgTopOffset(member);
  const float c = m_sideCover;
  const float from = atStart ? statics->GetStartX(kAbsolute) + c : statics->GetEndX(kAbsolute) - c - length;
  CKLArmSKBListe* target = bottom ? run->GetBottomBars() : run->GetTopBars();
  // A beam's anchorage bars lie in layers of their own inside the face's
  // bars, one clear distance (EN 1992-1-1 8.2(2)) in from the innermost bar
  // the face already has over their length: in a layer of the span bars
  // they would leave those too little room. A layer takes what the web holds
  // at the least spacing; the rest go one more clear distance in.
  float inward = 0, step = 0;
  int perLayer = count;
  if (!slab) {
    CBetRebarMaterial rules(run->GetMaterial());
    const float faceCover = bottom ? m_bottomCover : m_topCover;
    float innerEdge = faceCover + faceDiameter, innerDiameter = faceDiameter;
    const float faceLevel = bottom ? offset + h : offset;
    for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(target)) {
      if (!(bar->m_end > from && bar->m_start < from + length)) continue;
      const float edge = std::fabs(bar->m_level - faceLevel) + bar->m_diameter / 2;
      if (edge > innerEdge) innerEdge = edge, innerDiameter = bar->m_diameter;
    }
    const float clear = rules ? rules->GetMinClearBarDistance(std::max(innerDiameter, e), 0) : innerDiameter;
    inward = innerEdge + clear - faceCover;
    step = e + clear;
    perLayer = std::max(LayerCapacity(member, e), 1);
  }
  for (int left = slab ? 1 : count, layer = 0; left > 0; ++layer) {
    const int n = slab ? 0 : std::min(left, perLayer);
    left -= slab ? 1 : n;
    const float cover = (bottom ? m_bottomCover : m_topCover) + inward + static_cast<float>(layer) * step;
    // A face's bars stay in its half of the section: beyond it they would
    // work against the face they are to anchor (the check lists the rest).
    if (!slab && cover + e > h / 2) return;
    const float level = bottom ? offset + h - cover - e / 2 : cover + offset + e / 2;
    CKLArmSKBRec* bar = NewBar(target);
    if (!bar) return;
    bar->SetBars(e, n, level, spacing, from, from + length, 1, 0, 0);
    bar->StoreFloat(1.0f, atStart ? CKLArmSKBRec::colStartFactor : CKLArmSKBRec::colEndFactor);
  }
}

// ---------------------------------------------------------------------------
// Proposal check

int CKGenArmKBRec::CheckProposal() {
  if (m_proposalMode == 2) return IDS_RCG_PROPOSAL_BOTH;
  const int n = static_cast<int>(Spans().size());
  const std::vector<RcgProposalRange> runs = GetProposalSpans(RCG_PROPOSAL_BOTTOM_RUN);
  const std::vector<RcgProposalRange> curtailed = GetProposalSpans(RCG_PROPOSAL_BOTTOM_CURTAILED);
  const std::vector<RcgProposalRange> staggered = GetProposalSpans(RCG_PROPOSAL_BOTTOM_STAGGERED);
  const std::vector<RcgProposalRange> extra = GetProposalSpans(RCG_PROPOSAL_TOP_EXTRA);
  const std::vector<RcgProposalRange> extraRuns = GetProposalSpans(RCG_PROPOSAL_TOP_EXTRA_RUN);
  const std::vector<RcgProposalRange> laps = GetProposalSpans(RCG_PROPOSAL_TOP_LAP);
  for (const RcgProposalRange& s : staggered) {
    if (s.first > n) return IDS_RCG_PROPOSAL_TOO_LARGE;
    for (const RcgProposalRange& c : curtailed) {
      if (c.first > n) return IDS_RCG_PROPOSAL_TOO_LARGE;
      if (c.first == s.first) return IDS_RCG_PROPOSAL_CONFLICT;
    }
    for (const RcgProposalRange& r : runs) {
      if (r.last > n) return IDS_RCG_PROPOSAL_TOO_LARGE;
      if (r.first <= s.first && s.first <= r.last) return IDS_RCG_PROPOSAL_CONFLICT;
    }
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].last > n) return IDS_RCG_PROPOSAL_TOO_LARGE;
    for (size_t j = 0; j < runs.size(); ++j)
      if (j != i && runs[i].first <= runs[j].last && runs[j].first <= runs[i].last) return IDS_RCG_PROPOSAL_CONFLICT;
  }
  for (const RcgProposalRange& lap : laps)
    if (lap.first > n) return IDS_RCG_PROPOSAL_TOO_LARGE;
  for (size_t i = 0; i < extraRuns.size(); ++i) {
    const RcgProposalRange& r = extraRuns[i];
    if (r.last > n + 1) return IDS_RCG_PROPOSAL_TOO_LARGE;
    for (size_t j = 0; j < extraRuns.size(); ++j)
      if (j != i && r.first <= extraRuns[j].last && extraRuns[j].first <= r.last) return IDS_RCG_PROPOSAL_CONFLICT;
    for (const RcgProposalRange& s : extra) {
      if (s.first > n + 1) return IDS_RCG_PROPOSAL_TOO_LARGE;
      if (r.first <= s.first && s.first <= r.last) return IDS_RCG_PROPOSAL_CONFLICT;
    }
  }
  for (const RcgProposalRange& r : runs)
    for (int span = r.first + 1; span <= r.last; ++span) {
      CStatikkBetStavKB* statics = StaticsOf(span);
      float halfWidth = 0;
      bool continues = false;
      if (!statics || statics->IsBarEndAtSupport(true, true, false, halfWidth, continues))
        return IDS_RCG_PROPOSAL_GEOMETRY;
    }
  for (const RcgProposalRange& r : extraRuns)
    for (int support = r.first; support <= r.last; ++support) {
      if (support <= 1 || support > n) continue;
      CStatikkBetStavKB* left = StaticsOf(support - 1);
      CStatikkBetStavKB* right = StaticsOf(support);
      float halfWidth = 0;
      bool leftContinues = false, rightContinues = false;
      if (left) left->IsBarEndAtSupport(false, false, false, halfWidth, leftContinues);
      if (right) right->IsBarEndAtSupport(true, false, false, halfWidth, rightContinues);
      if (!leftContinues || !rightContinues) return IDS_RCG_PROPOSAL_GEOMETRY;
    }
  return 0;
}
