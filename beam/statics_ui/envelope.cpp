/*
 * Draws the envelope curves of a continuous beam (largest and smallest moment, shear and
 * deflection along its spans) with value labels, title and legend, and shows the numbers of a
 * clicked section in a dialog. A figure is bound once to a run; each paint then collects the
 * section results into curves and label points before the base class draws the spans and calls
 * back for the curves. Label placement, scale and legend read what that collection left behind, so
 * it must come first. The figure builder and the dialog choose result lists and rows by matching
 * rules, so that a click shows the values that were drawn.
 */
#include "beam/statics_ui/envelope.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <cfloat>
#include <cmath>
#include <map>
#include <utility>

#include "beam/statics_ui/beam_core_ids.h"
#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_graphics.h"
#include "engine/statics/beam_layouts.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/combinations.h"
#include "engine/statics/elements.h"
#include "engine/statics/list_ids.h"
#include "framework/graphics/drawing.h"
#include "framework/records/country_settings.h"
#include "framework/records/document.h"
#include "framework/records/record_list.h"
#include "framework/shell/draw_view.h"
#include "platform/core/resources.h"
#include "platform/ui/dc.h"

TVX_IMPLEMENT_DYNAMIC(CBjelkeFigure, CTvxFigure)
TVX_IMPLEMENT_DYNAMIC(CMinMaxFigure, CBjelkeFigure)
TVX_IMPLEMENT_DYNAMIC(CMinMaxMomentFigure, CMinMaxFigure)
TVX_IMPLEMENT_DYNAMIC(CMinMaxSkjaerFigure, CMinMaxFigure)
TVX_IMPLEMENT_DYNAMIC(CMinMaxForskyFigure, CMinMaxFigure)
TVX_IMPLEMENT_DYNAMIC(CMinMaxMomentBruksFigure, CMinMaxFigure)
TVX_IMPLEMENT_DYNAMIC(CMinMaxSkjaerBruksFigure, CMinMaxFigure)
TVX_IMPLEMENT_DYNAMIC(CMinMaxTool, CTvxDrawTool)
TVX_IMPLEMENT_DYNAMIC(CMinMaxDialog, CTvxDialog)
TVX_IMPLEMENT_DYNAMIC(CStaMinMaxDialog, CMinMaxDialog)

namespace {

// Null both for a null record and for a record that has no slot for this list id, so callers need
// one test.
CTvxRecordList* OwnList(CTvxRecord* record, int listId) {
  CTvxRecordList** slot = record ? record->GetListSlot(listId) : nullptr;
  return slot ? *slot : nullptr;
}

// The sections carry their position within the span in column 0, not along the whole beam.
CTvxRecordList* SectionsOf(CTvxRecord* span) { return OwnList(span, TEK_LIST_SECTIONS); }

std::string Formatted(float value, const char* format) {
  std::string text;
  TvxCountrySettings().FormatFloat(value, text, format, false, -1);
  return text;
}

}  // namespace

// Prefers the section's own list when it has rows and otherwise takes the list of its statics
// object. If that has none either, the section's own list comes back, which may be empty or null,
// so callers must test for a missing row as well as for null.
CTvxRecordList* BeamSectionResults(CTvxRecord* section, int listId) {
  CTvxRecordList* list = OwnList(section, listId);
  if (list && list->GetCount() > 0) return list;
  auto* element = DynamicDowncast<CTvxElemData>(section);
  CTvxRecord* statics = element ? element->GetStatikkObject() : nullptr;
  CTvxRecordList* own = OwnList(statics, listId);
  return own ? own : list;
}

// ---------------------------------------------------------------------------
// CBjelkeFigure

CBjelkeFigure::CBjelkeFigure(float deviceWidth, float worldWidth, float offsetX) {
  // Ten world units to one device unit of height, with the beam axis in the middle (1500 of 3000).
  // CMinMaxFigure replaces both settings in its own constructor but keeps the ratio.
  SetPlacement(0, 0, deviceWidth, 300);
  SetExtent(worldWidth, 3000, offsetX, 1500);
}

CBjelkeFigure::~CBjelkeFigure() {
  m_bDestroying = true;
  // The spread info exists only after BindTo has succeeded. It belongs to the figure and is
  // detached from its sources before it is deleted.
  if (m_pSpanInfo) {
    m_pSpanInfo->DetachAll();
    delete m_pSpanInfo;
  }
}

// The bound run wins. Before binding, the root record of the document serves, which is how
// BindData finds the run to bind to.
CStatBjelkTvxRec* CBjelkeFigure::GetRun() const {
  if (m_pRun) return m_pRun;
  CTvxDocument* doc = GetDocument();
  return doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

CTvxRecordList* CBjelkeFigure::GetSpans() const {
  CStatBjelkTvxRec* run = GetRun();
  return run ? run->GetSpans() : nullptr;
}

void CBjelkeFigure::BindData() { BindTo(GetRun()); }

// Binds once: with a spread info in place a later call returns at once, even for another run. A
// null run leaves the figure unbound, so the call can be repeated when there is one.
void CBjelkeFigure::BindTo(CStatBjelkTvxRec* run) {
  if (!run || m_pSpanInfo) return;
  m_pRun = run;
  m_pSpanInfo = new CTvxSpreadInfo;
  m_pSpanInfo->AttachSource(run);
  m_pSpanInfo->SetMainSource(run->GetSpans());
  // Column 2 of a span is its length, the value that Draw adds up to place the spans.
  m_pSpanInfo->SetColumn(0, 2);
  CTvxFigure::AttachSpreadInfo(m_pSpanInfo);
  m_pSpanInfo->SetOwnDestination(new CTvxFigDestination(this, -1));
  m_pSpanInfo->SetColumnDestination(0, new CTvxFigDestination(this, 0));
  RebuildObjects();
}

// The spans and curves are painted directly in Draw, so no figure objects are kept here.
void CBjelkeFigure::RebuildObjects() { DeleteAllObjects(); }

// A change anywhere repaints the whole view: one changed length moves all the spans after it, and
// one changed value can alter the scale of the curves.
void CBjelkeFigure::OnRecordChanged(CTvxDataCell&, CTvxDataDestination*) {
  if (m_pView) m_pView->InvalidateAll(false);
}
void CBjelkeFigure::OnListChanged(CTvxRecordRow&) {
  if (m_pView) m_pView->InvalidateAll(false);
}
void CBjelkeFigure::OnListReset(CTvxRecordRange&) {
  if (m_pView) m_pView->InvalidateAll(false);
}

// Scrolls to the middle of the rectangle.
void CBjelkeFigure::EnsureVisible(const CTvxRect& rect) {
  ScrollToPoint({(rect.first.x + rect.second.x) / 2, (rect.first.y + rect.second.y) / 2}, 4);
}

// World y grows upward from the beam axis at 0. What is selected into the drawing here is restored
// in reverse order at the end, so a new early return must not come between the two.
void CBjelkeFigure::Draw(CTvxDrawing* drawing) {
  CTvxRecordList* spans = GetSpans();
  if (!drawing || !spans || spans->GetCount() == 0) return;
  const float h = m_extent.height / 2;
  drawing->SetMapMode(1, true);
  drawing->SetViewportOrg(0, 0, true);
  drawing->SelectSolidBrush(BeamColour(BEAM_COLOUR_SPAN), true);
  drawing->SelectPen(PS_SOLID, 0, BeamColour(BEAM_COLOUR_OUTLINE), true);
  // Selects and restores its own pen, so the outline pen is current again for the rectangle that
  // follows.
  auto supportLine = [&](float x) {
    drawing->SelectPen(PS_DOT, 1, BeamColour(BEAM_COLOUR_HELP_LINES), true);
    drawing->MoveTo(x, -h);
    drawing->LineTo(x, h);
    drawing->RestorePen();
  };
  float x = 0;
  for (int i = 0; i < spans->GetCount(); ++i) {
    CTvxRecord* span = spans->GetRecord(i);
    const float length = span->GetFloat(2);
    supportLine(x);
    const CTvxRect band{{x, kBandHeight / 2}, {x + length, -kBandHeight / 2}};
    drawing->Rectangle(band.first.x, band.first.y, band.second.x, band.second.y);
    // Called after the band is filled, so that a derived figure's curves lie on top of it.
    DrawSpan(drawing, span, i, band);
    x += length;
  }
  // The loop draws the line at the left end of each span; this one closes the right end of the
  // last, giving three lines for two spans.
  supportLine(x);
  drawing->RestorePen();
  drawing->RestoreBrush();
  drawing->RestoreViewportOrg();
  drawing->RestoreMapMode();
}

// Returns 1 with the position within the span when the point is on the beam, otherwise 0. With
// spans of 4000 and 5000, x = 4000 is the end of the first span (the first match wins), 4001 is 1
// into the second, and 9500 returns 0 with spanX 500, the distance past the end. Left of the beam,
// spanX equals beamX.
int CBjelkeFigure::DeviceToBeamPosition(const POINT& p, float& beamX, float& spanX) const {
  CTvxPoint f = DeviceToFigure(p);
  // Snapping comes first, so both results refer to the snapped point.
  if (m_pView) m_pView->SnapPoint(f);
  beamX = spanX = f.x;
  CTvxRecordList* spans = GetSpans();
  if (beamX < 0 || !spans || spans->GetCount() == 0) return 0;
  float start = 0;
  for (int i = 0; i < spans->GetCount(); ++i) {
    const float length = spans->GetRecord(i)->GetFloat(2);
    if (beamX >= start && beamX <= start + length) {
      spanX = beamX - start;
      return 1;
    }
    start += length;
  }
  spanX = beamX - start;
  return 0;
}

// ---------------------------------------------------------------------------
// Labels

void CMinMaxLabelRule::Feed(float x, float v, bool last, std::vector<CMinMaxPoint>& out) {
  // States: 0 nothing fed yet, 5 one section fed, 2 level, 3 rising, 4 falling, and 1 for the last
  // section, which is labelled whatever the direction. Values 0, 40, 40, 10, 0 give labels 0, 40
  // and 0: the level stretch keeps state 2 until the drop to 10, which then labels the second 40.
  // A beam with a single section goes straight to state 1 and gets one label.
  if (last) m_state = 1;
  const float p = m_previousX, w = m_previousValue;
  const bool rising = m_state == 3 || (m_state == 2 && v < w);
  const bool falling = m_state == 4 || (m_state == 2 && v >= w);
  if (m_state == 0) {
    // The start of the curve is labelled with its own value (a shear curve
    // starts at the support's reaction, a cantilever's moment curve at the
    // fixed end's moment); the first section has no direction before it, so
    // it is no turning point.
    out.push_back({x, v});
    // State 5 holds back the turning point test for one more section, since two values are needed
    // to know a direction.
    m_state = 5;
    m_previousX = x;
    m_previousValue = v;
    return;
  }
  if (m_state == 5) {
    // The second section only sets the direction.
  } else if (m_state == 1) {
    out.push_back({x, v});
  } else if (rising) {
    if (v < w && w > 0) out.push_back({p, w});  // a positive local maximum
  } else if (falling) {
    if (v > w && w < 0) out.push_back({p, w});  // a negative local minimum
  }
  // The direction just taken is what the next call tests against. Equality is exact, so the
  // smallest difference counts as rising or falling.
  m_state = v == w ? 2 : (v > w ? 3 : 4);
  m_previousX = x;
  m_previousValue = v;
}

// ---------------------------------------------------------------------------
// CMinMaxFigure

CMinMaxFigure::CMinMaxFigure(float deviceWidth, float worldWidth, float offsetX, int listId, int row, int firstColumn,
                             int secondColumn, bool signFlag, bool utilisation, UINT titleId)
    : CBjelkeFigure(deviceWidth, worldWidth, offsetX),
      m_nListId(listId),
      m_nRow(row),
      m_nFirstColumn(firstColumn),
      m_nSecondColumn(secondColumn),
      m_bSign(signFlag),
      m_bUtilisation(utilisation),
      m_nTitleId(titleId) {
  // The base class has already set a placement and extent; these replace them. A figure without a
  // second column is lower, with the axis nearer the bottom edge. A title adds 50 device and 500
  // world units, the same ratio, and since the offset stays as it was the added room is all at the
  // top.
  float device = 300, world = 3000, offsetY = 1500;
  if (secondColumn == -1) {
    offsetY = kBandHeight / 2 + 500;
    device = 205;
    world = 2050;
  }
  if (titleId) {
    device += 50;
    world += 500;
  }
  SetPlacement(0, 0, deviceWidth, device);
  SetExtent(worldWidth, world, offsetX, offsetY);
}

// Columns 5 and 2 are the ones the pick dialog shows as largest and smallest moment. The sign flag
// turns the sign of the label texts, not the drawn curve.
CMinMaxMomentFigure::CMinMaxMomentFigure(int listId, int row, UINT titleId)
    : CMinMaxFigure(5000, 50000, 500, listId, row, 5, 2, true, false, titleId) {}
// The column order is the other way round from the moment's: the pick dialog shows 8 as the
// largest shear and 11 as the smallest. The labels keep the sign of the stored value.
CMinMaxSkjaerFigure::CMinMaxSkjaerFigure(int listId, int row, UINT titleId)
    : CMinMaxFigure(5000, 50000, 500, listId, row, 11, 8, false, false, titleId) {}
CMinMaxForskyFigure::CMinMaxForskyFigure(int listId, int row, UINT titleId)
    : CMinMaxFigure(5000, 50000, 500, listId, row, 2, 1, true, false, titleId) {}
CMinMaxMomentBruksFigure::CMinMaxMomentBruksFigure(int listId, int row)
    : CMinMaxFigure(5000, 50000, 500, listId, row, 5, 2, true, false, IDS_BEAM_SLS_MOMENT_TITLE) {}
CMinMaxSkjaerBruksFigure::CMinMaxSkjaerBruksFigure(int listId, int row)
    : CMinMaxFigure(5000, 50000, 500, listId, row, 11, 8, false, false, IDS_BEAM_SLS_SHEAR_TITLE) {}

// On false the value is left untouched, so callers skip the section or start from 0. A negative
// column means that the figure does not have that curve.
bool CMinMaxFigure::ValueAt(CTvxRecord* section, int column, float& value) const {
  CTvxRecordList* list = BeamSectionResults(section, m_nListId);
  CTvxRecord* r = list ? list->GetRecord(m_nRow) : nullptr;
  if (!r || column < 0) return false;
  value = r->GetFloat(column);
  // Keeps one extreme utilisation from setting the scale and flattening the rest of the curve: 250
  // is drawn and labelled as 100.
  if (m_bUtilisation && std::fabs(value) > 100) value = 100;
  return true;
}

// Scales the largest magnitude of both curves to 1000 world units: with 250 as the largest, k is 4
// and a value of -100 is drawn at -400. With nothing but zeros k is 0, which avoids dividing by a
// vanishing number. A negative k, used for utilisation with the sign flag, turns the curves over.
float CMinMaxFigure::CurveScale() const {
  float k = m_fLargest < 1e-20f ? 0.0f : 1000.0f / m_fLargest;
  if (m_bSign && m_bUtilisation) k = -k;
  return k;
}

// Rebuilds the labels, curves, largest value and range tables that CurveScale, PlaceLabels,
// DrawSpan and LegendEntries read. One section without the wanted result row makes it return
// false, and Draw then paints nothing, so a half-calculated beam shows no partial curve.
bool CMinMaxFigure::Collect() {
  for (int c = 0; c < 2; ++c) {
    m_labels[c].clear();
    m_curves[c].clear();
  }
  m_fLargest = FLT_MIN;
  m_bInOrder = true;
  CTvxRecordList* spans = GetSpans();
  if (!spans) return false;
  // One rule per curve, kept across the spans, so turning points are found along the whole beam
  // and its two ends are the ends that get labels.
  CMinMaxLabelRule rules[2];
  const int columns[2] = {m_nFirstColumn, m_nSecondColumn};
  float x0 = 0;
  for (int i = 0; i < spans->GetCount(); ++i) {
    CTvxRecord* span = spans->GetRecord(i);
    CTvxRecordList* sections = SectionsOf(span);
    const int n = sections ? sections->GetCount() : 0;
    for (int j = 0; j < n; ++j) {
      CTvxRecord* section = sections->GetRecord(j);
      CTvxRecordList* results = BeamSectionResults(section, m_nListId);
      if (!results || results->GetCount() == 0 || !results->GetRecord(m_nRow)) return false;
      // Section positions start at 0 in each span; x0 makes them positions along the beam. With a
      // first span of 4000, a section at 1000 in the second lies at 5000.
      const float x = x0 + section->GetFloat(0);
      const bool last = i == spans->GetCount() - 1 && j == n - 1;
      for (int c = 0; c < 2; ++c) {
        float v = 0;
        if (columns[c] < 0 || !ValueAt(section, columns[c], v)) continue;
        rules[c].Feed(x, v, last, m_labels[c]);
        m_curves[c].push_back({x, v});
        m_fLargest = std::max(m_fLargest, std::fabs(v));
      }
      ExtendBounds(x, x, 0, 0, false);
    }
    x0 += span->GetFloat(2);
  }
  const auto byX = [](const CMinMaxPoint& a, const CMinMaxPoint& b) { return a.x < b.x; };
  m_bInOrder = true;
  for (int c = 0; c < 2; ++c) {
    // The binary searches in Stretch need points in order of x. Equal positions, as where two
    // spans meet at a support, still count as in order. If either curve or its labels fail the
    // test, both curves fall back to full scans.
    m_bInOrder = m_bInOrder && std::is_sorted(m_curves[c].begin(), m_curves[c].end(), byX) &&
                 std::is_sorted(m_labels[c].begin(), m_labels[c].end(), byX);
    for (int side = 0; side < 2; ++side) m_reach[c][side].Build(m_curves[c], side == 1);
  }
  return true;
}

// Level j holds, for each start, the largest magnitude over 2^j neighbouring points; points on the
// other side of the axis count as 0. Magnitudes 3, 7, 2, 5 on one side give a second level of 7,
// 7, 5 and a third of 7. Building once makes each later range query take two lookups instead of a
// scan.
void CMinMaxRangeTable::Build(const std::vector<CMinMaxPoint>& points, bool positive) {
  m_levels.assign(1, std::vector<float>(points.size(), 0.0f));
  for (size_t i = 0; i < points.size(); ++i)
    if ((points[i].value >= 0) == positive) m_levels[0][i] = std::fabs(points[i].value);
  for (size_t span = 2; span <= points.size(); span *= 2) {
    // This reference is good only until the push_back below, which may move the levels, so the new
    // level must be complete before it is added.
    const std::vector<float>& below = m_levels.back();
    std::vector<float> level(points.size() - span + 1);
    for (size_t i = 0; i < level.size(); ++i) level[i] = std::max(below[i], below[i + span / 2]);
    m_levels.push_back(std::move(level));
  }
}

// The range is half open, and an empty one gives 0. Two blocks of the largest power of two that
// fits cover it, one from each end; they may overlap, which does not matter for a maximum. For
// points 1 to 3 of 3, 7, 2, 5 the blocks give 7 and 5, so 7.
float CMinMaxRangeTable::Largest(size_t from, size_t end) const {
  if (end <= from || m_levels.empty()) return 0.0f;
  size_t j = 0;
  while ((size_t{2} << j) <= end - from) ++j;
  // The end must not exceed the number of points the table was built from, or the second lookup
  // runs past its level.
  return std::max(m_levels[j][from], m_levels[j][end - (size_t{1} << j)]);
}

// With the sign flag a stored 12 is written as -12, except for utilisation. The sign is turned
// before formatting, so the check for a rounded zero below sees the text as it will be written.
std::string CMinMaxFigure::LabelText(float value) const {
  std::string text = Formatted(m_bSign && !m_bUtilisation ? -value : value, GetLabelFormat().c_str());
  // A value that rounds to zero reads without a sign.
  if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
  return text;
}

namespace {
constexpr float kLine = 300;       // a line of text, in the units of the curves' full scale of 1000
constexpr float kCharWidth = 180;  // a character of a label (digits, sign, comma), the same units
constexpr float kGap = 40;         // between a label and what it keeps clear of
constexpr float kTitleRoom = 500;  // the band a figure's title takes at its top

// A label's box: outward from the axis on its side (d1 to d2), across x1 to x2.
struct LabelBox {
  bool positive;
  float x1, x2, d1, d2;
  // Distances are measured outward on both sides of the axis, so one comparison serves above and
  // below. Boxes that merely touch do not overlap, and boxes on opposite sides cannot.
  bool Overlaps(const LabelBox& o) const {
    return positive == o.positive && x1 < o.x2 && o.x1 < x2 && d1 < o.d2 && o.d1 < d2;
  }
};
}  // namespace

float CMinMaxFigure::LabelHeight() { return kLine; }

float CMinMaxFigure::LabelWidth(const std::string& text) { return kCharWidth * static_cast<float>(text.size()); }

// Without a surface, or when it measures nothing, the fixed estimate is used, so labels can be
// placed without a device.
float CMinMaxFigure::LabelHeight(CTvxDrawing* surface) {
  const float measured = surface ? surface->GetTextHeight() : 0.0f;
  return measured > 0 ? measured : LabelHeight();
}

float CMinMaxFigure::LabelWidth(const std::string& text, CTvxDrawing* surface) {
  // With a blank's width, half on each side: labels side by side stay apart.
  const float measured = surface ? surface->GetTextWidth((text + " ").c_str()) : 0.0f;
  return measured > 0 ? measured : LabelWidth(text);
}

namespace {
// The points of a list in order of x from the last one before x1 (whose
// segment may cross x1) to the last one at or before x2 (whose segment may
// cross x2); the whole list when it is not in order.
std::pair<size_t, size_t> Stretch(const std::vector<CMinMaxPoint>& points, float x1, float x2, bool inOrder) {
  // The pair is a half-open index range. For points at 0, 1000, 2000 and 3000 and a range of 1500
  // to 2500 it is {1, 3}: the point at 1000 comes along because its segment enters the range.
  if (!inOrder) return {0, points.size()};
  const auto byX = [](const CMinMaxPoint& p, float x) { return p.x < x; };
  const auto first = std::lower_bound(points.begin(), points.end(), x1, byX);
  const auto end =
      std::upper_bound(points.begin(), points.end(), x2, [](float x, const CMinMaxPoint& p) { return x < p.x; });
  const size_t from = static_cast<size_t>(first - points.begin());
  return {from > 0 ? from - 1 : 0, static_cast<size_t>(end - points.begin())};
}
}  // namespace

// The height the drawn curves reach between x1 and x2 on one side, as a positive distance from the
// axis. The side goes by the sign of the value, not by up or down on the page, so it holds for a
// negative k too.
float CMinMaxFigure::CurveReach(float x1, float x2, bool positive) const {
  const float k = CurveScale();
  float reach = 0;
  auto take = [&](float v) {
    if ((v >= 0) == positive) reach = std::max(reach, std::fabs(k * v));
  };
  // Where a segment crosses an edge of the range, its value there.
  auto crossing = [&](const CMinMaxPoint& a, const CMinMaxPoint& b) {
    // The strict comparisons leave out segments with no width, such as the jump at a support,
    // which would divide by zero. Edges that fall on a point are covered by the point itself.
    for (float edge : {x1, x2})
      if (b.x > a.x && edge > a.x && edge < b.x) take(a.value + (b.value - a.value) * (edge - a.x) / (b.x - a.x));
  };
  for (int c = 0; c < 2; ++c) {
    const std::vector<CMinMaxPoint>& curve = m_curves[c];
    if (!m_bInOrder) {
      for (size_t i = 0; i < curve.size(); ++i) {
        if (curve[i].x >= x1 && curve[i].x <= x2) take(curve[i].value);
        if (i + 1 < curve.size()) crossing(curve[i], curve[i + 1]);
      }
      continue;
    }
    // In order of x, the points within the range are one stretch, and only
    // the segments into it and out of it can cross its edges.
    const auto [from, end] = Stretch(curve, x1, x2, true);
    // Stretch may start one point before the range. That point must not count with its full value,
    // so it is left to the crossing test below. If the range lies between two points, the table
    // query is empty and the crossings alone give the reach.
    const size_t first = from < curve.size() && curve[from].x < x1 ? from + 1 : from;
    // |k| times the largest magnitude is the largest of |k v|: rounding keeps the order.
    reach = std::max(reach, std::fabs(k) * m_reach[c][positive ? 1 : 0].Largest(first, end));
    if (first > 0 && first < curve.size()) crossing(curve[first - 1], curve[first]);
    if (end > 0 && end < curve.size()) crossing(curve[end - 1], curve[end]);
  }
  return reach;
}

std::vector<CMinMaxLabel> CMinMaxFigure::PlaceLabels(CTvxDrawing* surface) const {
  // A label stands beyond its point, away from the axis, and beyond both
  // curves over its width (the curves' hatch fills the area to the axis).
  // Labels are placed from the largest value down; one that would cover a
  // label placed before moves a line farther out, or aside by steps of its
  // width, while the figure has room there (up to its edge, under its
  // title). Where no place is free it stands beyond its point, at least a
  // line of text beyond a smaller label of the other curve at that place.
  // A label moved aside stays over the beam and its margins. The same text
  // at the same point is written once.
  float length = 0;
  if (CTvxRecordList* spans = GetSpans())
    for (int i = 0; i < spans->GetCount(); ++i) length += spans->GetRecord(i)->GetFloat(2);
  // Labels within a twentieth of the beam's length of each other count as being at the same place
  // when the fallback distance is worked out.
  const float near = 0.05f * length;
  const float k = CurveScale();
  const float line = LabelHeight(surface);
  struct Wanted {
    float x, value;
    std::string text;
    float fallback;  // outward distance where no place is free
  };
  std::vector<Wanted> wanted;
  for (int c = 0; c < 2; ++c)
    for (const CMinMaxPoint& p : m_labels[c]) {
      const std::string text = LabelText(p.value);
      const bool positive = p.value >= 0;
      // The fallback starts at the point's own height and moves out past smaller labels of the
      // other curve nearby. With k = 2, a value of 500 beside one of 480 gets max(1000, 960 + 300)
      // = 1260 for a line height of 300.
      float distance = std::fabs(k * p.value);
      bool written = false;
      const std::vector<CMinMaxPoint>& others = m_labels[1 - c];
      const auto [from, end] = Stretch(others, p.x - near, p.x + near, m_bInOrder);
      for (size_t i = from; i < end; ++i) {
        const CMinMaxPoint& q = others[i];
        // (Zeros of either sign read alike.)
        if (c == 1 && q.x == p.x && LabelText(q.value) == text) written = true;
        // Stretch can return a point just outside the range, or the whole list when it is not in
        // order, so the distance is tested again here.
        if (std::fabs(q.x - p.x) > near || (q.value >= 0) != positive) continue;
        if (std::fabs(q.value) < std::fabs(p.value)) distance = std::max(distance, std::fabs(k * q.value) + line);
      }
      if (!written) wanted.push_back({p.x, p.value, text, distance});
    }
  // Larger values choose their places first. The stable sort leaves equal magnitudes in the order
  // of collection, so the layout is the same at every paint.
  std::stable_sort(wanted.begin(), wanted.end(),
                   [](const Wanted& a, const Wanted& b) { return std::fabs(a.value) > std::fabs(b.value); });
  // How far out each side has room: the figure's edge, under its title.
  const float roomUp = m_extent.height - m_offset.y - (m_nTitleId ? kTitleRoom : 0.0f);
  const float roomDown = m_offset.y;
  // The boxes placed so far by their left edge: a box can only overlap those
  // that start less than the widest box's width to its left (and a unit, for rounding).
  std::multimap<float, LabelBox> boxes;
  float widest = 0;
  const auto overlapsPlaced = [&](const LabelBox& box) {
    // Boxes are keyed by left edge, so the scan can stop at the first one that starts at or beyond
    // this box's right edge.
    for (auto it = boxes.lower_bound(box.x1 - widest - 1); it != boxes.end() && it->first < box.x2; ++it)
      if (it->second.Overlaps(box)) return true;
    return false;
  };
  std::vector<CMinMaxLabel> placed;
  for (const Wanted& w : wanted) {
    const bool positive = w.value >= 0;
    // On the side of the drawn point (a negative k turns the curve over).
    const bool up = (k >= 0) == positive;
    const float room = up ? roomUp : roomDown;
    const float width = LabelWidth(w.text, surface), height = line;
    const float own = std::fabs(k * w.value);
    std::optional<LabelBox> chosen;
    // Up to twenty places are tried: at four distances, each a line farther out, the label stands
    // centred, then one width right, one left, two right and two left. A sideways move is thus
    // preferred to a step outward.
    for (int outward = 0; outward < 4 && !chosen; ++outward)
      for (float step : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f}) {
        const float x = w.x + step * width;
        LabelBox box{positive, x - width / 2, x + width / 2, 0, 0};
        // Not beyond the beam's ends with their margins (the figure's width in print).
        if (step != 0 && (box.x1 < -m_offset.x || box.x2 > length + m_offset.x)) continue;
        // The box clears its own point and both curves over its width plus a gap. For the largest
        // value, at 1000, this gives 1040 to 1340 with a line of 300. In a titled two-sided figure
        // the room is 1500, so that fits, but one line farther out, to 1640, does not.
        box.d1 = std::max(own, CurveReach(box.x1 - kGap, box.x2 + kGap, positive) + kGap) + outward * height;
        box.d2 = box.d1 + height;
        if (box.d2 > room) continue;
        if (overlapsPlaced(box)) continue;
        chosen = box;
        break;
      }
    // The fallback is taken without testing for room or overlap, so that a wanted label is not
    // dropped. It is still entered among the boxes, and later labels keep clear of it.
    if (!chosen) chosen = LabelBox{positive, w.x - width / 2, w.x + width / 2, w.fallback, w.fallback + height};
    boxes.emplace(chosen->x1, *chosen);
    widest = std::max(widest, chosen->x2 - chosen->x1);
    const float side = up ? 1.0f : -1.0f;
    // The text is anchored at the box's inner edge and grows away from the axis: bottom aligned
    // above it, top aligned below. The last field keeps the x of the labelled point, which differs
    // from the label's own when it was moved aside.
    placed.push_back({(chosen->x1 + chosen->x2) / 2, side * chosen->d1,
                      static_cast<UINT>((up ? TA_BOTTOM : TA_TOP) | TA_CENTER), w.text, w.x});
  }
  return placed;
}

void CMinMaxFigure::DrawSpan(CTvxDrawing* drawing, CTvxRecord* span, int, const CTvxRect& band) {
  // The same threshold as in CurveScale and LegendEntries, so a beam whose results are all zero
  // gets neither curves nor legend entries.
  if (m_fLargest < 1e-20f) return;
  CTvxRecordList* sections = SectionsOf(span);
  if (!sections) return;
  const float k = CurveScale(), x0 = band.first.x;
  for (auto [column, colour] : {std::pair{MaxColumn(), BEAM_COLOUR_MAX_CURVE}, {MinColumn(), BEAM_COLOUR_MIN_CURVE}}) {
    if (column < 0) continue;
    drawing->SelectPen(PS_SOLID, 0, BeamColour(colour), true);
    float px = 0, pv = 0;
    for (int j = 0; j < sections->GetCount(); ++j) {
      CTvxRecord* section = sections->GetRecord(j);
      float v = 0;
      if (!ValueAt(section, column, v)) continue;
      const float x = x0 + section->GetFloat(0);
      // The first section has no predecessor, so it serves as its own: the segment has no length,
      // and just its line to the axis shows. This also keeps a curve from being joined to the span
      // before.
      if (j == 0) {
        px = x;
        pv = v;
      }
      // Utilisation above 1 is filled between the curve and the limit, which lies at height k
      // since the value there is 1. The fill comes before the lines so that the curve stays
      // visible on top.
      if (m_bUtilisation && (std::fabs(v) >= 1.0f || std::fabs(pv) >= 1.0f)) {
        drawing->SelectSolidBrush(BeamColour(BEAM_COLOUR_EXCEEDED), true);
        if (std::fabs(v) >= 1.0f && std::fabs(pv) >= 1.0f) {
          const CTvxPoint q[4] = {{px, k}, {px, k * pv}, {x, k * v}, {x, k}};
          drawing->Polygon(q, 4);
        } else {
          // Linear interpolation for where the curve passes 1. From 0.8 at x = 0 to 1.2 at x =
          // 1000 it is 0.2 / 0.4 * 1000 = 500. The divisor is not zero here, because one end is
          // below 1 in magnitude and the other is not.
          const float cross = px + (1 - pv) / (v - pv) * (x - px);
          const CTvxPoint t[3] = {std::fabs(v) >= 1.0f ? CTvxPoint{x, k * v} : CTvxPoint{px, k * pv},
                                  {cross, k},
                                  std::fabs(v) >= 1.0f ? CTvxPoint{x, k} : CTvxPoint{px, k}};
          drawing->Polygon(t, 3);
        }
        drawing->RestoreBrush();
      }
      drawing->MoveTo(px, k * pv);
      drawing->LineTo(x, k * v);
      // The line down to the axis at each section makes the hatch under the curve.
      drawing->LineTo(x, 0);
      px = x;
      pv = v;
    }
    drawing->RestorePen();
  }
}

void CMinMaxFigure::Draw(CTvxDrawing* drawing) {
  // Collect must run before the base class draws, because DrawSpan takes its scale from it. If it
  // fails, not even the beam itself is painted.
  if (!drawing || !Collect()) {
    m_pDrawing = nullptr;
    return;
  }
  CBjelkeFigure::Draw(drawing);
  drawing->SetTextColor(BeamColour(BEAM_COLOUR_OTHER_TEXT), true);
  drawing->SetBkMode(TRANSPARENT, true);
  // Placed and written after all spans are drawn, so the labels lie over the curves. The same
  // drawing is used for measuring and for writing, so the boxes match the text.
  for (const CMinMaxLabel& label : PlaceLabels(drawing)) {
    drawing->SetTextAlign(label.align, true);
    drawing->TextOut(label.x, label.y, label.text.c_str());
    drawing->RestoreTextAlign();
  }
  drawing->RestoreBkMode();
  drawing->RestoreTextColor();
  if (m_nTitleId)
    BeamDrawTitleAndLegend(drawing, -m_offset.x, m_extent.height - m_offset.y, TvxLoadString(m_nTitleId),
                           LegendEntries());
  m_pDrawing = nullptr;
}

// Depends on the last Collect for the largest value. For utilisation the curves share one text,
// and a filled entry for the exceeded area is added.
std::vector<BeamLegendEntry> CMinMaxFigure::LegendEntries() const {
  std::vector<BeamLegendEntry> entries;
  if (m_fLargest < 1e-20f) return entries;  // no curves drawn
  for (auto [column, colour, text] : {std::tuple{MaxColumn(), BEAM_COLOUR_MAX_CURVE, IDS_BEAM_LEGEND_LARGEST},
                                      {MinColumn(), BEAM_COLOUR_MIN_CURVE, IDS_BEAM_LEGEND_SMALLEST}}) {
    if (column < 0) continue;
    entries.push_back({colour, TvxLoadString(m_bUtilisation ? IDS_BEAM_LEGEND_UTILISATION : text)});
  }
  if (m_bUtilisation)
    entries.push_back({BEAM_COLOUR_EXCEEDED, TvxLoadString(IDS_BEAM_COLOUR_NAME_FIRST + BEAM_COLOUR_EXCEEDED), true});
  return entries;
}

void BeamDrawTitleAndLegend(CTvxDrawing* drawing, float left, float top, const std::string& title,
                            const std::vector<BeamLegendEntry>& entries) {
  drawing->SetTextColor(BeamColour(BEAM_COLOUR_OTHER_TEXT), true);
  drawing->SetTextAlign(TA_TOP | TA_LEFT, true);
  drawing->SetBkMode(TRANSPARENT, true);
  drawing->TextOut(left, top, title.c_str());
  // Each entry: a stroke as long as three digits, a blank, its text, and
  // three blanks before the next; the first after three blanks past the title.
  const float line = CMinMaxFigure::LabelHeight(drawing);
  const float sample = CMinMaxFigure::LabelWidth("000", drawing);
  // LabelWidth adds a blank to what it measures, so a single blank is the difference of two
  // widths. For the same reason the two blanks appended to the title and to the entry texts come
  // out as three.
  const float blank = std::max(CMinMaxFigure::LabelWidth(" ", drawing) - CMinMaxFigure::LabelWidth("", drawing), 0.0f);
  float x = left + CMinMaxFigure::LabelWidth(title + "  ", drawing);
  const float middle = top - line / 2;
  for (const BeamLegendEntry& entry : entries) {
    const COLORREF colour = BeamColour(entry.colour);
    if (entry.filled) {
      drawing->SelectPen(PS_SOLID, 0, colour, true);
      drawing->SelectSolidBrush(colour, true);
      // A filled entry is a bar half a line high, centred on the height where the other entries
      // have their stroke.
      drawing->Rectangle(x, middle + line / 4, x + sample, middle - line / 4);
      drawing->RestoreBrush();
      drawing->RestorePen();
    } else {
      drawing->SelectPen(PS_SOLID, 0, colour, true);
      drawing->MoveTo(x, middle);
      drawing->LineTo(x + sample, middle);
      drawing->RestorePen();
    }
    x += sample + blank;
    drawing->TextOut(x, top, entry.text.c_str());
    x += CMinMaxFigure::LabelWidth(entry.text + "  ", drawing);
  }
  drawing->RestoreBkMode();
  drawing->RestoreTextAlign();
  drawing->RestoreTextColor();
}

// Finds the section nearest to a position along the beam. A position on an inner support belongs
// to the span on its left. The span index stays -1 whenever null is returned, also for a span
// without sections.
CTvxRecord* CMinMaxFigure::PickAt(float x, int& spanIndex) const {
  spanIndex = -1;
  CTvxRecordList* spans = GetSpans();
  if (!spans || x < 0) return nullptr;
  float start = 0;
  for (int i = 0; i < spans->GetCount(); ++i) {
    CTvxRecord* span = spans->GetRecord(i);
    const float length = span->GetFloat(2);
    if (x < start || x > start + length) {
      start += length;
      continue;
    }
    CTvxRecordList* sections = SectionsOf(span);
    if (!sections || sections->GetCount() == 0) return nullptr;
    const float local = x - start;
    const int n = sections->GetCount();
    int right = 0;
    while (right < n && sections->GetRecord(right)->GetFloat(0) < local) ++right;
    CTvxRecord* found = nullptr;
    if (right == n) {
      found = sections->GetRecord(n - 1);
    } else if (right == 0) {
      const float first = sections->GetRecord(0)->GetFloat(0);
      // Before the first section the click counts for it unless it is nearer to the span's start.
      // With the first section at 1000, a click at 600 finds it and one at 400 finds nothing.
      if (!(local < first && local < first - local)) found = sections->GetRecord(0);
    } else {
      const float a = sections->GetRecord(right - 1)->GetFloat(0), b = sections->GetRecord(right)->GetFloat(0);
      // Midway between two sections the right one is taken: with sections at 1000 and 1500, a
      // click at 1250 gives 1500.
      found = sections->GetRecord(local - a < b - local ? right - 1 : right);
    }
    if (found) spanIndex = i;
    return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// The figures of the curves window

std::vector<CMinMaxFigure*> BeamBuildCurveFigures(CStatBjelkTvxRec* run, CKombTvxRec* combination, int calcState) {
  // The figures are created with new and handed over unbound; the caller takes them over and must
  // bind them to a run.
  std::vector<CMinMaxFigure*> figures;
  if (!run) return figures;
  const bool statics = (calcState & BEAM_RESULT_STATICS) != 0;
  const bool deflections = (calcState & BEAM_RESULT_DEFLECTIONS) != 0;
  if (combination) {
    auto* list = DynamicDowncast<CKombinasjonerKBList>(run->GetCombinations());
    const int type = combination->GetInt(CKombTvxRec::colType);
    if (type == -2 || !statics || !list) return figures;
    // The row is the combination's place among the calculated ones, not in the full list. The
    // displacement list is counted separately, through IndexOfSls, so the two rows must not be
    // interchanged.
    const int row = list->IndexOfCalculated(combination);
    figures.push_back(
        new CMinMaxMomentFigure(TEK_LIST_COMBINATION_SECTION_FORCES, row, IDS_BEAM_COMBINATION_MOMENT_TITLE));
    figures.push_back(
        new CMinMaxSkjaerFigure(TEK_LIST_COMBINATION_SECTION_FORCES, row, IDS_BEAM_COMBINATION_SHEAR_TITLE));
    if (deflections && type >= 1 && type <= 3)
      figures.push_back(new CMinMaxForskyFigure(TEK_LIST_SLS_DISPLACEMENTS, list->IndexOfSls(combination),
                                                IDS_BEAM_COMBINATION_DISPLACEMENT_TITLE));
    return figures;
  }
  // Row 0 of the extremes is drawn when there is a ULS combination; otherwise row 1 takes its
  // place, under SLS titles. The pick dialog reads the same rows for kinds 0 and 1.
  if (statics && run->HasUlsCombination()) {
    figures.push_back(new CMinMaxMomentFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_MOMENT_TITLE));
    figures.push_back(new CMinMaxSkjaerFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_SHEAR_TITLE));
  } else if (statics) {
    figures.push_back(new CMinMaxMomentBruksFigure(TEK_LIST_SECTION_EXTREMES, 1));
    figures.push_back(new CMinMaxSkjaerBruksFigure(TEK_LIST_SECTION_EXTREMES, 1));
  }
  if (deflections && run->HasSlsCombination())
    figures.push_back(new CMinMaxForskyFigure(TEK_LIST_SECTION_DISPLACEMENT, 0, IDS_BEAM_SLS_DISPLACEMENT_TITLE));
  return figures;
}

// ---------------------------------------------------------------------------
// The pick tool and dialog

void CMinMaxTool::OnLButtonDown(UINT flags, const POINT& p) {
  auto* view = dynamic_cast<CTKombKBSnittGrafView*>(m_pView);
  auto* figure = view ? dynamic_cast<CMinMaxFigure*>(view->GetActiveFigure()) : nullptr;
  // A click that finds no figure, section or dialog goes straight to the base tool, which also
  // gets the click after a dialog has closed. The dialog is modal and is deleted here.
  if (figure) {
    int span = -1;
    if (CTvxRecord* section = figure->PickAt(figure->DeviceToFigure(p).x, span)) {
      if (CMinMaxDialog* dialog = view->CreatePickDialog(section, span)) {
        dialog->DoModal();
        delete dialog;
      }
    }
  }
  CTvxDrawTool::OnLButtonDown(flags, p);
}

CMinMaxDialog::CMinMaxDialog(UINT templateId, CTvxRecord* section, int spanIndex, int kind, CKombTvxRec* combination)
    : CTvxDialog(templateId), m_pSection(section), m_nSpan(spanIndex), m_nKind(kind), m_pCombination(combination) {
  if (section) m_fPosition = section->GetFloat(0);
}

// Builds the control ids and texts apart from the window, so they can be had without showing the
// dialog. A missing record gives an empty text rather than a zero.
std::vector<std::pair<UINT, std::string>> CMinMaxDialog::Texts() const {
  std::vector<std::pair<UINT, std::string>> texts;
  texts.emplace_back(IDC_BEAM_PICK_SPAN, std::to_string(m_nSpan + 1));
  texts.emplace_back(IDC_BEAM_PICK_POSITION, Formatted(m_fPosition, "%.0f"));
  CStatBjelkTvxRec* run = CStatBjelkTvxRec::FromObject(TekGetRunRecord(m_pSection));
  auto* combinations = run ? DynamicDowncast<CKombinasjonerKBList>(run->GetCombinations()) : nullptr;
  // Kinds 0 and 1 are themselves the rows of the extremes list. For other kinds the combination
  // decides both lists and rows, and without one the rows are -1, which leaves the force and
  // displacement texts empty.
  int forceList = TEK_LIST_SECTION_EXTREMES, forceRow = m_nKind;
  int displacementList = TEK_LIST_SECTION_DISPLACEMENT, displacementRow = 0;
  if (m_nKind != 0 && m_nKind != 1) {
    forceList = TEK_LIST_COMBINATION_SECTION_FORCES;
    forceRow = combinations && m_pCombination ? combinations->IndexOfCalculated(m_pCombination) : -1;
    displacementList = TEK_LIST_SLS_DISPLACEMENTS;
    displacementRow = combinations && m_pCombination ? combinations->IndexOfSls(m_pCombination) : -1;
  }
  // The section's own lists, as the figures would find them.
  CTvxRecordList* forces = BeamSectionResults(m_pSection, forceList);
  CTvxRecordList* displacements = BeamSectionResults(m_pSection, displacementList);
  CTvxRecord* f = forces && forceRow >= 0 ? forces->GetRecord(forceRow) : nullptr;
  CTvxRecord* d = displacements && displacementRow >= 0 ? displacements->GetRecord(displacementRow) : nullptr;
  // Shown as the result tables show them, through the record's own display
  // (moments with the top in tension and deflections upward negative).
  auto value = [](CTvxRecord* r, int column) {
    std::string text;
    if (r) r->FormatFloatValue(r->GetFloat(column), text, column, false);
    return text;
  };
  texts.emplace_back(IDC_BEAM_PICK_MAX_MOMENT, value(f, 5));
  texts.emplace_back(IDC_BEAM_PICK_MIN_MOMENT, value(f, 2));
  // For shear the largest value is in the lower column, 8, the opposite of the moment's 5 and 2.
  texts.emplace_back(IDC_BEAM_PICK_MAX_SHEAR, value(f, 8));
  texts.emplace_back(IDC_BEAM_PICK_MIN_SHEAR, value(f, 11));
  texts.emplace_back(IDC_BEAM_PICK_MAX_DISPLACEMENT, value(d, 2));
  texts.emplace_back(IDC_BEAM_PICK_MIN_DISPLACEMENT, value(d, 1));
  return texts;
}

bool CMinMaxDialog::OnInitDialog() {
  // The base class comes first, so that the controls exist when their texts are set.
  const bool result = CTvxDialog::OnInitDialog();
  for (const auto& [id, text] : Texts()) SetDlgItemText(static_cast<int>(id), text);
  return result;
}
