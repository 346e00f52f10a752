// The automatic top and flange bars of the concrete beam: continuous runs
// over the supports, ended at the beam ends, at supports where the concrete
// does not go on and at lap-splice spans, and extra bars over the supports
// the proposals name where the demand exceeds what the runs carry.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/concrete/geometry.h"
#include "engine/concrete/rebar_lists.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/rcgirder/calculation/rcg_design.h"
#include "programs/rcgirder/model/rcg_general.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"

namespace {

constexpr int kAbsolute = 2 | 8;
constexpr int kNodeAbsolute = 2 | 4;

double BarArea(double d) { return std::numbers::pi / 4 * d * d; }
// Rounds up, but forgives a shortfall of less than about a tenth of a bar: an area worth 3.05 bars
// gives 3, one worth 3.2 gives 4. A bar area of zero gives no bars rather than a division by zero.
int BarsFor(double area, double a1) { return a1 > 0 ? static_cast<int>(std::trunc(area / a1 + 0.9)) : 0; }

// Compares only the first number of each range, so a support further inside a range is not found.
bool Contains(const std::vector<RcgProposalRange>& ranges, int number) {
  return std::any_of(ranges.begin(), ranges.end(), [number](const RcgProposalRange& r) { return r.first == number; });
}

// Kinds 10 and 11 satisfy both this test and the next: a run starts at the support and extra bars
// are laid there too.
bool IsRunKind(int kind) { return kind == 7 || kind == 10 || kind == 11; }
bool IsExtraKind(int kind) { return kind >= 8 && kind <= 11; }

}  // namespace

// Spans count from 1. A number outside the beam answers false, which is also what lets callers ask
// about the missing neighbour of an end support.
bool CKGenArmKBRec::SpanHasFlange(int span) {
  const std::vector<CStavTvxElem*> spans = Spans();
  if (span < 1 || span > static_cast<int>(spans.size())) return false;
  auto* geometry = DynamicDowncast<CBetTGTvxRec>(spans[static_cast<size_t>(span - 1)]->FindSegmentAt(0, true));
  return geometry && geometry->GetFlangeArea() > 1e-19f;
}

// Classifies a support: 7 starts a run, 8 has extra bars at this support alone, 9 starts a range
// of extra bars, 10 and 11 are 8 and 9 combined with a run start, and 0 is none of these.
// endSupport receives the last support of the extra bars, or -1.
int CKGenArmKBRec::GetTopZoneKind(int support, int& endSupport, int& runEnd, bool flange) {
  const int n = static_cast<int>(Spans().size());
  int lo = 1, hi = n + 1;
  // Span i lies between supports i and i + 1, so lo and hi become the outer supports of the
  // unbroken flange around this one. With flanges on spans 2 and 3, support 3 gives lo 2 and hi 4.
  // A support touching no flanged span leaves them equal and has no zone.
  if (flange) {
    lo = support;
    while (lo > 1 && SpanHasFlange(lo - 1)) --lo;
    hi = support;
    while (hi <= n && SpanHasFlange(hi)) ++hi;
    if (lo >= hi) {
      endSupport = runEnd = -1;
      return 0;
    }
  }
  int start = support == lo ? 7 : 0;
  // A lap in span s ends one run at support s and starts the next at s + 1. With laps in spans 2
  // and 4 of five spans, the runs cover supports 1 to 2, 3 to 4 and 5 to 6. This relies on the
  // laps being in ascending order. Where no run starts, runEnd keeps the caller's value.
  if (HasActiveProposal(RCG_PROPOSAL_TOP_LAP)) {
    const std::vector<RcgProposalRange> laps = GetProposalSpans(RCG_PROPOSAL_TOP_LAP);
    for (size_t i = 0; i < laps.size(); ++i)
      if (laps[i].first == support - 1) {
        start = 7;
        runEnd = i + 1 < laps.size() ? laps[i + 1].first : hi;
        break;
      }
    if (support == lo) {
      runEnd = laps.empty() ? hi : std::max(laps.front().first, support);
      start = 7;
    }
  } else {
    runEnd = support == lo ? hi : -1;
  }
  endSupport = -1;
  if (Contains(GetProposalSpans(RCG_PROPOSAL_TOP_EXTRA), support)) {
    endSupport = support;
    return start == 7 ? 10 : 8;
  }
  for (const RcgProposalRange& r : GetProposalSpans(RCG_PROPOSAL_TOP_EXTRA_RUN))
    if (r.first == support) {
      endSupport = r.last;
      return start == 7 ? 11 : 9;
    }
  return start;
}

bool CKGenArmKBRec::GetTopDemandAtSupport(int support, SupportDemand& out, bool flange) {
  out = {};
  float leastL = 0, beforeL = 0, afterL = 0, leastR = 0, beforeR = 0, afterR = 0;
  CTvxRecordList *listBL = nullptr, *listAL = nullptr, *listBR = nullptr, *listAR = nullptr;
  CStatikkBetStavKB* left = StaticsOf(support - 1);
  CStatikkBetStavKB* right = StaticsOf(support);
  const bool hasLeft = left && left->GetRequiredTopRange(leastL, beforeL, listBL, afterL, listAL, flange);
  const bool hasRight = right && right->GetRequiredTopRange(leastR, beforeR, listBR, afterR, listAR, flange);
  if (!hasLeft && !hasRight) return false;
  // The base must satisfy both neighbouring spans, so the larger of their least demands counts.
  out.base = std::max(hasLeft ? leastL : 0.0f, hasRight ? leastR : 0.0f);
  if (hasLeft) out.peak = afterL, out.layers = listAL;
  // Peak and layers are replaced together, so the layers always belong to the side that gave the
  // peak. On a tie the left span's stay.
  if (hasRight && (!hasLeft || beforeR > afterL)) out.peak = beforeR, out.layers = listBR;
  return true;
}

// Finds the stretch around a support where the demand exceeds the threshold: from the end of the
// low region in the left span to the start of the low region in the right one. At an outer support
// the missing side is replaced by the end of the span that exists. Without either span x1 and x2
// are left untouched.
bool CKGenArmKBRec::GetTopZoneAtSupport(int support, float threshold, float& x1, float& x2, bool flange) {
  CStatikkBetStavKB* left = StaticsOf(support - 1);
  CStatikkBetStavKB* right = StaticsOf(support);
  if (!left && !right) return false;
  float start = 0, end = 0;
  if (left) {
    // Without a low zone the extra bars reach over the whole neighbouring span.
    const float origin = left->GetStartX(kNodeAbsolute);
    x1 = left->FindTopRegionBelow(threshold, start, end, flange) ? origin + end : origin;
  } else {
    x1 = right->GetStartX(kAbsolute);
  }
  if (right) {
    const float origin = right->GetStartX(kNodeAbsolute);
    x2 = right->FindTopRegionBelow(threshold, start, end, flange) ? origin + start : right->GetEndX(kNodeAbsolute);
  } else {
    x2 = left->GetEndX(kAbsolute);
  }
  return true;
}

// Returns the middle of the low region found in the span, or midspan if there is none. A region
// from 1000 to 3000 in a span starting at 5000 gives 7000. Runs on both sides of a lap use this
// same point, so their ends meet there.
float CKGenArmKBRec::GetLapPoint(int span, bool flange) {
  CStatikkBetStavKB* statics = StaticsOf(span);
  if (!statics) return 0;
  const float xS = statics->GetStartX(kAbsolute), xE = statics->GetEndX(kAbsolute);
  float least = 0, largest = 0, start = 0, end = 0;
  CTvxRecordList* unused = nullptr;
  statics->GetRequiredBottomRange(least, largest, unused);
  if (statics->FindTopRegionBelow(least, start, end, flange)) return xS + (start + end) / 2;
  return (xS + xE) / 2;
}

// Describes the bar at a support as seen from the span on one side; left selects the span before
// it. nearX and farX bound the piece around the support, at a lap point where it passes on and at
// the span end where it stops. False means there is no span on the asked side; stop is then set,
// and the positions come from the other span if there is one.
bool CKGenArmKBRec::GetRunEnd(int support, bool left, bool flange, RunEnd& out) {
  out = {};
  auto* run = DynamicDowncast<CStatBjelkTvxRec>(TekGetRunRecord(this));
  const std::vector<CKnuteTvxElem*> nodes =
      run ? TvxRecordsOf<CKnuteTvxElem>(run->GetNodes()) : std::vector<CKnuteTvxElem*>{};
  // The half width has to be read before the calls to IsBarEndAtSupport below, which take it as an
  // argument.
  if (support >= 1 && support <= static_cast<int>(nodes.size())) {
    CKnuteTvxElem* node = nodes[static_cast<size_t>(support - 1)];
    if (node->GetColInfo(CKnuteOpplKBElem::colWidth)) out.halfWidth = node->GetFloat(CKnuteOpplKBElem::colWidth) / 2;
  }
  const int n = static_cast<int>(Spans().size());
  const bool hasLeft = support - 1 >= 1 && support - 1 <= n && (!flange || SpanHasFlange(support - 1));
  const bool hasRight = support >= 1 && support <= n && (!flange || SpanHasFlange(support));
  CStatikkBetStavKB* leftSpan = hasLeft ? StaticsOf(support - 1) : nullptr;
  CStatikkBetStavKB* rightSpan = hasRight ? StaticsOf(support) : nullptr;
  bool continues = false;
  if (left) {
    if (!leftSpan) {
      out.stop = true;
      out.continuous = false;
      if (rightSpan) {
        out.nearX = rightSpan->GetStartX(kAbsolute);
        out.farX = GetLapPoint(support, flange);
      }
      return false;
    }
    out.nearX = GetLapPoint(support - 1, flange);
    out.stop = leftSpan->IsBarEndAtSupport(false, false, flange, out.halfWidth, continues);
    out.continuous = continues;
    out.farX = out.stop || !rightSpan ? leftSpan->GetEndX(kAbsolute) : GetLapPoint(support, flange);
    return true;
  }
  if (!rightSpan) {
    out.stop = true;
    out.continuous = false;
    if (leftSpan) {
      out.nearX = GetLapPoint(support - 1, flange);
      out.farX = leftSpan->GetEndX(kAbsolute);
    }
    return false;
  }
  out.farX = GetLapPoint(support, flange);
  out.stop = rightSpan->IsBarEndAtSupport(true, false, flange, out.halfWidth, continues);
  out.continuous = continues;
  out.nearX = out.stop || !leftSpan ? rightSpan->GetStartX(kAbsolute) : GetLapPoint(support - 1, flange);
  return true;
}

// Writes one piece of reinforcement between from and to. In base mode it lays what base requires
// and advances the caller's row past the rows used; otherwise it lays only what total needs beyond
// base, numbering from row but leaving it unchanged. Slab bars are written with a spacing and a
// zero count, beam bars with a count and a zero spacing.
void CKGenArmKBRec::LayTopBars(int& row, float base, float total, float from, float to, float levelBase, bool slab,
                               bool baseMode, CTvxRecordList* layers, CKLArmSKBListe* target, bool flange) {
  if (!layers || !target) return;
  const float d = flange ? m_flangeDiameter : m_topDiameter;
  const double a1 = BarArea(d);
  const std::vector<CTvxRecord*> records = TvxRecordsOf<CTvxRecord>(layers);
  if (records.empty()) return;
  const auto levelOf = [&](CTvxRecord* layer) {
    return levelBase + layer->GetFloat(CBTArmSTvxRec::colEdgeDistance) + d / 2;
  };
  const auto write = [&](int count, float level, double spacing, int barRow) {
    auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(target->Append(nullptr, 0, nullptr)));
    if (bar) bar->SetBars(d, count, level, static_cast<float>(spacing), from, to, barRow, 0, 0);
  };
  if (baseMode) {
    if (base < 1.0f) return;
    if (slab) {
      // The spacing makes the bar area over a width of 1000 equal the demand: 12 mm bars of about
      // 113 mm² against a base of 565 give roughly 200.
      write(0, levelOf(records.front()), 1000 * a1 / base, row++);
      return;
    }
    int left = BarsFor(base, a1);
    // Fills the layers in list order, each up to its own count, until the base bars are used up.
    for (CTvxRecord* layer : records) {
      if (left <= 0) break;
      const int count = std::min(layer->GetInt(CBTArmSTvxRec::colCount), left);
      left -= count;
      write(count, levelOf(layer), 0, row++);
    }
    return;
  }
  if (slab) {
    if (total > base) write(0, levelOf(records.front()), 1000 * a1 / (total - base), row);
    return;
  }
  const int nB = BarsFor(base, a1), nT = BarsFor(total, a1);
  int passed = 0, barRow = row;
  for (CTvxRecord* layer : records) {
    const int count = layer->GetInt(CBTArmSTvxRec::colCount);
    // Layers wholly taken by the base bars are skipped, as the run has already filled them.
    if (passed + count <= nB) {
      passed += count;
      continue;
    }
    if (passed >= nT) break;
    // The layer the base bars only partly fill gets its remaining places. With layers of 4 and 4,
    // 5 base bars and 7 in total, the first layer is skipped and the second gets 4 + 4 - 5 = 3.
    // The total only decides whether a layer is started; a started layer is filled.
    const int bars = passed < nB ? passed + count - nB : count;
    write(bars, levelOf(layer), 0, barRow++);
    passed += count;
  }
}

bool CKGenArmKBRec::GenerateTopBars() { return GenerateTopOrFlange(false); }
bool CKGenArmKBRec::GenerateFlangeBars() { return GenerateTopOrFlange(true); }

// Walks the supports from left to right, laying a run where one starts and then the extra bars at
// the same support. The order matters: the extra bars are measured against the base the run
// settled on and take the row number it left behind.
bool CKGenArmKBRec::GenerateTopOrFlange(bool flange) {
  auto* root = DynamicDowncast<CBetBjelkeTvxRec>(TekGetRunRecord(this));
  CKLArmSKBListe* target = root ? (flange ? root->GetFlangeBars() : root->GetTopBars()) : nullptr;
  if (!target) return false;
  const int n = static_cast<int>(Spans().size());
  const bool slab = IsSlabModel();
  // Each piece reaches 50 diameters past its lap point, so two runs meeting there overlap by 100
  // diameters: 2000 for 20 mm bars.
  const float d = flange ? m_flangeDiameter : m_topDiameter, c = m_sideCover, ext = 50 * d;
  float base = 0, peak = 0;
  CTvxRecordList* layers = nullptr;
  int runEnd = -1, extraEnd = -1, row = 0;
  for (int k = 1; k <= n + 1; ++k) {
    SupportDemand demand;
    if (!GetTopDemandAtSupport(k, demand, flange)) continue;
    // Within a run the base stays at what the run carries, so that extra bars make up only the
    // difference.
    if (k > runEnd) base = demand.base;
    peak = demand.peak;
    layers = demand.layers;
    // Slab bars are written at the level of the first layer only, so a demand spread over several
    // layers cannot be laid and generation ends with a message.
    if (slab && layers && layers->GetCount() > 1) {
      AfxMessageBox(TvxLoadString(IDS_RCG_SLAB_LAYERS), MB_OK | MB_ICONERROR, 0);
      return false;
    }
    int endSupport = -1;
    const int kind = GetTopZoneKind(k, endSupport, runEnd, flange);
    if (IsRunKind(kind)) {
      float level = GetSpanLevel(k, false);
      // With no extra bars at this support, the run alone has to carry the full peak.
      if (kind == 7 && k > extraEnd) base = demand.peak;
      float e1 = ext, runStart = 0;
      for (int j = k; j <= runEnd; ++j) {
        float e2 = ext;
        RunEnd leftEnd;
        const bool answered = GetRunEnd(j, true, flange, leftEnd);
        if (j == k) {
          runStart = leftEnd.nearX;
          // At the beam's start the run begins the side cover inside it, as
          // the bottom bars do.
          if (!answered) e1 = -c;
        }
        if (answered && !leftEnd.continuous) e2 = leftEnd.halfWidth - c;
        SupportDemand dj;
        if (!GetTopDemandAtSupport(j, dj, flange)) break;
        // Scratch variables, because GetTopZoneKind writes to both arguments and would otherwise
        // overwrite the limits this loop and the extra bars depend on.
        int unusedEnd = -1, unusedRun = runEnd;
        const int kindJ = GetTopZoneKind(j, unusedEnd, unusedRun, flange);
        // A support without extra bars of its own, and beyond the last extra range, must have its
        // peak covered by the run. Elsewhere the run needs only the base demand, and extraEnd
        // remembers how far a range relieves the supports that follow.
        if ((kindJ == 7 || (kindJ == 0 && (kind == 7 || kind == 10))) && j > extraEnd) {
          base = std::max(base, dj.peak);
        } else {
          base = std::max(base, dj.base);
          if (kindJ == 9 || kindJ == 11) extraEnd = unusedEnd;
        }
        // Has to come before the next line, which may raise peak to this same value and make the
        // comparison false.
        if (dj.peak > peak) layers = dj.layers;
        if (j <= endSupport || kind == 7) peak = std::max(peak, dj.peak);
        // A piece is written at the end of the run or wherever the concrete stops it; until then
        // the loop only gathers the demand. Base and peak are not reset at a stop, so later pieces
        // carry the greatest demand met so far.
        if (j == runEnd || leftEnd.stop) {
          if (answered) {
            row = 0;
            LayTopBars(row, base, peak, runStart - e1, leftEnd.farX + e2, level, slab, true, layers, target, flange);
          }
          if (leftEnd.stop) {
            level = GetSpanLevel(j + 1, false);
            e1 = ext;
            RunEnd rightEnd;
            const bool rightAnswered = GetRunEnd(j, false, flange, rightEnd);
            runStart = rightEnd.nearX;
            if (!rightEnd.continuous) e1 = rightEnd.halfWidth - c;
            // When the stop falls on the last support of the run no later pass would write the
            // piece to its right, so it is laid here, provided a span exists there.
            if (j == runEnd && rightAnswered) {
              row = 0;
              LayTopBars(row, base, peak, runStart - e1, rightEnd.farX + e2, level, slab, true, layers, target, flange);
            }
          }
        }
      }
    }
    if (IsExtraKind(kind)) {
      float level = GetSpanLevel(k, false);
      float e1 = ext, extraStart = 0, extraStop = 0;
      for (int i = k; i <= endSupport; ++i) {
        float x1 = 0, x2 = 0;
        // The base is the threshold, so the extra bars cover the stretch where the run is not
        // enough. Over a range the start comes from the first support and the stop moves on with
        // each one.
        GetTopZoneAtSupport(i, base, x1, x2, flange);
        if (i == k) extraStart = x1;
        extraStop = x2;
        RunEnd leftEnd;
        const bool answered = GetRunEnd(i, true, flange, leftEnd);
        float e2 = ext;
        // Where the bars do not continue, they end the side cover short of the half width past
        // farX: a 400 wide column and a cover of 30 give 170.
        if (answered && !leftEnd.continuous) {
          e2 = leftEnd.halfWidth - c;
          extraStop = std::min(extraStop, leftEnd.farX);
        }
        if (answered && leftEnd.stop) extraStop = std::min(extraStop, leftEnd.farX);
        SupportDemand di;
        if (!GetTopDemandAtSupport(i, di, flange)) break;
        if (di.peak > peak) peak = di.peak, layers = di.layers;
        if (i == endSupport || leftEnd.stop) {
          if (answered)
            LayTopBars(row, base, peak, extraStart - e1, extraStop + e2, level, slab, false, layers, target, flange);
          if (leftEnd.stop) {
            level = GetSpanLevel(i + 1, false);
            e1 = ext;
            // The bars right of a stop need fresh limits. The start is then held at or after
            // nearX, so that the zone in the left span does not pull them back across the stop.
            GetTopZoneAtSupport(i, base, extraStart, extraStop, flange);
            RunEnd rightEnd;
            const bool rightAnswered = GetRunEnd(i, false, flange, rightEnd);
            if (!rightEnd.continuous) e1 = rightEnd.halfWidth - c;
            extraStart = std::max(extraStart, rightEnd.nearX);
            if (i == endSupport && rightAnswered)
              LayTopBars(row, base, peak, extraStart - e1, extraStop + e2, level, slab, false, layers, target, flange);
          }
        }
      }
    }
  }
  return true;
}
