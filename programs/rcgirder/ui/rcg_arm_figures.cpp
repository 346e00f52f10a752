// The drawing of the reinforcement window and of its printout: the beam
// band, the result curves, the bars, the stirrup regions with their labels
// and the section marks.
#include "programs/rcgirder/ui/rcg_arm_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "beam/statics_ui/beam_core_ids.h"
#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/envelope.h"
#include "engine/statics/elements.h"
#include "framework/shell/list_views.h"
#include "framework/graphics/drawing.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/records/record_list.h"
#include "framework/shell/draw_view.h"
#include "platform/core/checked_int.h"
#include "platform/core/resources.h"
#include "platform/ui/dc.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_curves.h"
#include "programs/rcgirder/ui/rcg_graphics_ids.h"
#include "programs/rcgirder/ui/rcg_arm_layout.h"
#include "programs/rcgirder/ui/rcg_section_views.h"
#include "programs/rcgirder/ui/rcg_sketches.h"

namespace {

// Calculation-state bits the drawing follows.
constexpr int kStateRequired = 0x10;
constexpr int kStatePlaced = 0x200;

// Colour-table entries of the drawing.
constexpr int kColourBars = 15;
constexpr int kColourBarText = 16;
constexpr int kColourCapacity = 17;
constexpr int kColourRequired = 18;

// A bar is a band of the bar symbol's size with its ends bent over 120 units.
constexpr float kBarHalf = 30.0f;
constexpr float kBarBend = 120.0f;
constexpr float kBarRise = 72.0f;

// The text is cut at 47 characters, the size of the buffer less its end mark.
std::string Formatted(const char* format, float value) {
  char text[48];
  std::snprintf(text, sizeof text, format, static_cast<double>(value));
  return text;
}

}  // namespace

// x adds up the span lengths while the dotted support lines are drawn, so after the loop it is the
// beam's full length. Spans of 5000 and 4000 give lines at 0, 5000 and 9000 and a band from 0 to
// 9000. y is the middle of the band, which is 100 units high.
void CArmFigure::DrawBeam(CTvxDrawing* drawing, float y) {
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  if (!spans || spans->GetCount() == 0) return;
  const float top = m_extent.height - m_offset.y;
  drawing->SelectPen(PS_DOT, 1, BeamColour(BEAM_COLOUR_HELP_LINES), true);
  float x = 0;
  drawing->MoveTo(x, -kRcgArmHalfHeight);
  drawing->LineTo(x, top);
  for (int i = 0; i < spans->GetCount(); ++i) {
    x += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
    drawing->MoveTo(x, -kRcgArmHalfHeight);
    drawing->LineTo(x, top);
  }
  drawing->RestorePen();
  drawing->SelectSolidBrush(BeamColour(BEAM_COLOUR_SPAN), true);
  drawing->SelectPen(PS_SOLID, 0, BeamColour(BEAM_COLOUR_OUTLINE), true);
  drawing->Rectangle(0, y + 50, x, y - 50);
  drawing->RestorePen();
  drawing->RestoreBrush();
}

// Draws one unbroken line with the caller's pen, from the base line at 0 through the sections'
// results and back to the base line at the beam's end. column selects the result value; a negative
// scale turns the curve downward.
void CArmFigure::DrawResultCurve(CTvxDrawing* drawing, float scale, float baseY, int column) {
  CBetBjelkeTvxRec* root = GetRoot();
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  if (!spans) return;
  drawing->MoveTo(0, baseY);
  float start = 0;
  for (int i = 0; i < spans->GetCount(); ++i) {
    auto* span = DynamicDowncast<CStavTvxElem>(spans->GetRecord(i));
    CTvxRecordList* sections = span ? span->GetSections() : nullptr;
    for (int j = 0; sections && j < sections->GetCount(); ++j) {
      CTvxRecord* section = sections->GetRecord(j);
      CTvxRecordList* results = BeamSectionResults(section, RCG_LIST_REQUIRED_RESULT);
      CTvxRecord* r = results ? results->GetRecord(0) : nullptr;
      // A section without a result adds no point, so the line runs straight on to the next one
      // that has one.
      if (!r) continue;
      // A section's first column is its distance within the span, so the lengths of the spans
      // before it are added. In a span starting at 5000, a section at 1000 with the value 200 and
      // scale 2 lies at x = 6000, 400 above the base line.
      drawing->LineTo(start + section->GetFloat(0), baseY + scale * r->GetFloat(column));
    }
    start += spans->GetRecord(i)->GetFloat(CStavTvxElem::colLength);
  }
  drawing->LineTo(start, baseY);
}

// A figure without a title gets no legend either. The conditions for an entry are those under
// which the figures' Draw methods draw the curve, and they must change together.
void CArmFigure::DrawTitle(CTvxDrawing* drawing) {
  if (!m_nTitleId) return;
  // The legend names the curves the figure draws: the capacity of the
  // placed reinforcement and the capacity the design needs.
  std::vector<BeamLegendEntry> legend;
  const int state = GetCalcState();
  // The name's string id is the first id plus the colour's index, so the strings must stand in the
  // same order as the colour table.
  for (auto [bit, colour] : {std::pair{kStatePlaced, kColourCapacity}, {kStateRequired, kColourRequired}})
    if (m_bCurves && (state & bit)) legend.push_back({colour, TvxLoadString(IDS_BEAM_COLOUR_NAME_FIRST + colour)});
  BeamDrawTitleAndLegend(drawing, -m_offset.x, m_extent.height - m_offset.y, TvxLoadString(m_nTitleId), legend);
}

// The derived figures draw the band and the curves before calling this, so the title and the bars
// or regions lie on top.
void CArmFigure::Draw(CTvxDrawing* drawing) {
  DrawTitle(drawing);
  CTvxFigure::Draw(drawing);
}

// a is the height of the bent ends and b that of the straight part, which lies further from the
// beam on both faces. With a level step of 100, a top bar at level 0 gets a = 100 and b = 172, a
// bottom bar a = -28 and b = -100.
void CLArmDrawObject::BandY(float& a, float& b) const {
  // A bar that never got a level lies on the beam band.
  const float y = static_cast<float>(m_level + 1) * LevelStep();
  if (IsBottom()) {
    a = kBarRise - y;
    b = -y;
  } else {
    a = y;
    b = y + kBarRise;
  }
}

// Pen, brush, text colour and alignment are not set here; CLArmFigure::Draw sets them once for all
// bars. The label stands above the straight part, centred on the bar.
void CLArmDrawObject::DrawShape(CTvxDrawing* drawing) {
  float a = 0, b = 0;
  BandY(a, b);
  // The points run along the lower edge from left to right and back along the upper edge, so that
  // the outline does not cross itself.
  const CTvxPoint points[8] = {{m_start, a - kBarHalf},
                               {m_start + kBarBend, b - kBarHalf},
                               {m_end - kBarBend, b - kBarHalf},
                               {m_end, a - kBarHalf},
                               {m_end, a + kBarHalf},
                               {m_end - kBarBend, b + kBarHalf},
                               {m_start + kBarBend, b + kBarHalf},
                               {m_start, a + kBarHalf}};
  drawing->Polygon(points, 8);
  auto* figure = dynamic_cast<CLArmFigure*>(GetFigure());
  const bool beam = figure && figure->GetRoot() && figure->GetRoot()->GetModelType() == BEAM_MODEL_CONCRETE_BEAM;
  char label[40];
  // A beam's bars are counted, as in "3 ø16"; otherwise the spacing is given, as in "ø12 c200". A
  // bar without a figure or root gets the second form.
  if (beam)
    std::snprintf(label, sizeof label, "%i ø%.0f", m_count, static_cast<double>(m_diameter));
  else
    std::snprintf(label, sizeof label, "ø%.0f c%.0f", static_cast<double>(m_diameter), static_cast<double>(m_spacing));
  drawing->TextOut((m_start + m_end) / 2, b + kBarHalf, label);
}

// Never below 0, also for a face without bars or with bars that have no level.
int CLArmFigObj::HighestLevel() const {
  int highest = 0;
  for (int i = 0; i < GetDrawObjectCount(); ++i)
    if (auto* bar = dynamic_cast<CLArmDrawObject*>(GetDrawObject(i))) highest = std::max(highest, bar->m_level);
  return highest;
}

// Found anew before each drawing, so that the value is right even if levels changed other than
// through WriteColumn.
void CLArmFigObj::Draw(CTvxDrawing* drawing) {
  m_nMaxLevel = HighestLevel();
  CTvxFigureObject::Draw(drawing);
}

// The order gives the layers: the band, then the curves, then the bars. The drawing settings for
// the bars are made here and taken back in reverse order.
void CLArmFigure::Draw(CTvxDrawing* drawing) {
  if (!drawing) return;
  DrawBeam(drawing, 0);
  const int state = GetCalcState();
  if (m_bCurves) {
    if (state & kStatePlaced) {
      drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourCapacity), true);
      // Each state has a pair of curves, one for each face: columns 1 and 3 are drawn upward, and
      // columns 0 and 2 downward by the negated scale.
      DrawResultCurve(drawing, m_fCurveScale, 0, 1);
      DrawResultCurve(drawing, -m_fCurveScale, 0, 0);
      drawing->RestorePen();
    }
    if (state & kStateRequired) {
      drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourRequired), true);
      DrawResultCurve(drawing, m_fCurveScale, 0, 3);
      DrawResultCurve(drawing, -m_fCurveScale, 0, 2);
      drawing->RestorePen();
    }
  }
  drawing->SelectSolidBrush(BeamColour(kColourBars), true);
  drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourBars), true);
  drawing->SetTextColor(BeamColour(kColourBarText), true);
  drawing->SetTextAlign(TA_BOTTOM | TA_CENTER, true);
  drawing->SetBkMode(TRANSPARENT, true);
  CArmFigure::Draw(drawing);
  drawing->RestoreBkMode();
  drawing->RestoreTextAlign();
  drawing->RestoreTextColor();
  drawing->RestorePen();
  drawing->RestoreBrush();
}

// The remainder is shared equally between both ends: from 0 to 1000 at 300 there are 3 whole
// spacings and 100 left over, giving 50, 350, 650 and 950. A position on the end itself is left
// out, so 0 to 900 gives 0, 300 and 600.
std::vector<float> CBArmDrawObject::StirrupPositions(float start, float end, float spacing) {
  std::vector<float> xs;
  // Keeps out a spacing of 0, which would divide by zero and never advance the loop, and spacings
  // too small to draw.
  if (spacing <= 1.0f) return xs;
  const float length = end - start;
  const float n = std::floor(length / spacing);
  for (float x = start + (length - n * spacing) / 2; x < end; x += spacing) xs.push_back(x);
  return xs;
}

// Draws the region as a frame hanging from y = 0 down to its depth, with edges 50 thick, and one
// line for each stirrup. PlaceLabels must have run before, as the label's row and line distance
// come from there.
void CBArmDrawObject::DrawShape(CTvxDrawing* drawing) {
  drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourBars), true);
  drawing->SelectSolidBrush(BeamColour(kColourBars), true);
  drawing->SetTextColor(BeamColour(kColourBarText), true);
  drawing->SetTextAlign(TA_BOTTOM | TA_CENTER, true);
  drawing->SetBkMode(TRANSPARENT, true);
  const float d = m_depth;
  drawing->Rectangle(m_start, 0, m_end, -50);
  drawing->Rectangle(m_start, -d, m_end, -d - 50);
  drawing->Rectangle(m_start, 0, m_start + 50, -d);
  drawing->Rectangle(m_end - 50, 0, m_end, -d);
  const float middle = (m_start + m_end) / 2;
  // Each label row takes two lines, spacing above diameter. With depth 200 and a line distance of
  // 500, row 0 has its texts at -700 and -1200, and row 1 at -1700 and -2200.
  const float first = -d - 500 - 2 * m_labelLine * static_cast<float>(m_labelRow);
  drawing->TextOut(middle, first, SpacingLabel().c_str());
  drawing->TextOut(middle, first - m_labelLine, DiameterLabel().c_str());
  for (float x : StirrupPositions(m_start, m_end, m_spacing)) {
    drawing->MoveTo(x, 0);
    drawing->LineTo(x, -d);
  }
  drawing->RestoreBkMode();
  drawing->RestoreTextAlign();
  drawing->RestoreTextColor();
  drawing->RestoreBrush();
  drawing->RestorePen();
}

// Cut to 9 characters, so that an extreme value cannot make the label ever wider.
std::string CBArmDrawObject::SpacingLabel() const { return Formatted("cc %.0f", m_spacing).substr(0, 9); }

std::string CBArmDrawObject::DiameterLabel() const {
  // At most 9 characters; "ø" is one character of two bytes.
  return Formatted("ø%.0f", m_diameter).substr(0, 10);
}

// Puts each label in the first row whose last label ends at or before its left edge. The extents
// must come from left to right, as only the last end of each row is remembered. (0, 1000), (800,
// 1800) and (1100, 2100) give rows 0, 1 and 0.
std::vector<int> CBArmDrawObject::LabelRows(const std::vector<std::pair<float, float>>& extents, int rows) {
  std::vector<int> placed;
  std::vector<float> rowEnds;  // the right end of the last label of each row
  for (const auto& [left, right] : extents) {
    size_t row = 0;
    while (row < rowEnds.size() && rowEnds[row] > left) ++row;
    if (row == rowEnds.size()) {
      // A new row is opened only while the limit allows, and there is at least one. When all are
      // taken, the row that ends furthest left is used, where the overlap is smallest.
      if (static_cast<int>(rowEnds.size()) < std::max(rows, 1))
        rowEnds.push_back(right);
      else
        row = static_cast<size_t>(std::min_element(rowEnds.begin(), rowEnds.end()) - rowEnds.begin());
    }
    // A label forced into a full row may end before the one already there, so the greater end is
    // kept.
    rowEnds[row] = std::max(rowEnds[row], right);
    placed.push_back(static_cast<int>(row));
  }
  return placed;
}

void CBArmFigure::Draw(CTvxDrawing* drawing) {
  if (!drawing) return;
  const float m = GetMaxResult(false);
  // A result of m is drawn about 2045 units above the base line, so m = 100 gives a scale of about
  // 20.45. Without results the scale is 1, which avoids dividing by zero.
  m_fCurveScale = m >= 1e-20f ? (5000.0f - 500.0f) * 0.45454544f / m : 1.0f;
  // Band and curves are based at y = 500, clear of the stirrup frames, which hang down from 0.
  DrawBeam(drawing, 500);
  const int state = GetCalcState();
  if (m_bCurves) {
    if (state & kStatePlaced) {
      drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourCapacity), true);
      DrawResultCurve(drawing, m_fCurveScale, 500, 4);
      drawing->RestorePen();
    }
    if (state & kStateRequired) {
      drawing->SelectPen(PS_SOLID, 0, BeamColour(kColourRequired), true);
      DrawResultCurve(drawing, m_fCurveScale, 500, 5);
      drawing->RestorePen();
    }
  }
  // Must come before the regions are drawn, as their DrawShape reads the rows set here.
  PlaceLabels(drawing);
  CArmFigure::Draw(drawing);
}

void CBArmFigure::PlaceLabels(CTvxDrawing* drawing) {
  // Short regions side by side have labels wider than themselves, which
  // would run together ("cc 200cc 200"): a region's labels go to a row
  // further down where they would cover the labels of the region before.
  // The texts are measured with the surface's font, as the curves' labels
  // are; a surface that cannot measure gives an estimate of the label font.
  CBArmFigObj* holder = Object();
  if (!holder) return;
  std::vector<CBArmDrawObject*> regions;
  for (int i = 0; i < holder->GetDrawObjectCount(); ++i)
    if (auto* o = dynamic_cast<CBArmDrawObject*>(holder->GetDrawObject(i))) regions.push_back(o);
  // Sorted by the sum of the ends, which is twice the middle, because the labels are centred
  // there. LabelRows relies on this order; regions with the same middle keep their order in the
  // list.
  std::stable_sort(regions.begin(), regions.end(), [](const CBArmDrawObject* a, const CBArmDrawObject* b) {
    return a->m_start + a->m_end < b->m_start + b->m_end;
  });
  constexpr float kLine = 500.0f;  // the lines' distance the drawing is laid out for
  constexpr float kChar = 180.0f;  // an estimated character, in the same units
  constexpr float kGap = 40.0f;    // between two lines of text
  const float measuredHeight = drawing->GetTextHeight();
  // A small font still gets the layout's 500; a measured height of 600 gives 640.
  const float line = std::max(kLine, measuredHeight + kGap);
  const auto width = [&](const std::string& text) {
    // With a blank's width, half on each side: labels side by side stay apart.
    const float measured = drawing->GetTextWidth((text + " ").c_str());
    // The estimate counts bytes and one blank: "cc 200" gives 7 times 180, which is 1260.
    return measured > 0 ? measured : kChar * static_cast<float>(text.size() + 1);
  };
  std::vector<std::pair<float, float>> extents;
  for (const CBArmDrawObject* o : regions) {
    // Both texts of a region share a row, so the wider one decides the room it needs.
    const float w = std::max(width(o->SpacingLabel()), width(o->DiameterLabel()));
    const float middle = (o->m_start + o->m_end) / 2;
    extents.emplace_back(middle - w / 2, middle + w / 2);
  }
  // As many rows as fit between the frame (its depth 200 and bar 50) and the
  // figure's lower edge.
  const int rows = std::max(1, static_cast<int>((kRcgArmHalfHeight - 250.0f - 2 * kGap) / (2 * line)));
  const std::vector<int> placed = CBArmDrawObject::LabelRows(extents, rows);
  // extents was filled in the order of regions, so the same index fits both. Row and line distance
  // stay with the region until the next drawing.
  for (size_t i = 0; i < regions.size(); ++i) {
    regions[i]->m_labelRow = placed[i];
    regions[i]->m_labelLine = line;
  }
}

void CArmSnittDrawObject::DrawShape(CTvxDrawing* drawing) {
  auto* section = DynamicDowncast<CArmSnittRec>(GetRecord());
  if (!section || !section->GetSpan()) return;
  // Drawn where its distance says, typed or snapped.
  const float x = BeamX(), h = 500.0f;
  drawing->SelectPen(PS_SOLID, 0, BeamColour(m_pen), true);
  drawing->ArrowLine(x, h, x, 0, 0x4000);
  drawing->ArrowLine(x, h, x + h / 2, h, 0x1000);
  drawing->SetTextColor(BeamColour(BEAM_COLOUR_OTHER_TEXT), true);
  drawing->SetTextAlign(TA_BOTTOM | TA_CENTER, true);
  drawing->SetBkMode(TRANSPARENT, true);
  drawing->TextOut(x + h / 2, 0, m_name.c_str());
  drawing->RestoreBkMode();
  drawing->RestoreTextAlign();
  drawing->RestoreTextColor();
  drawing->RestorePen();
}

void CArmSnittFigure::Draw(CTvxDrawing* drawing) {
  if (!drawing || !m_pSpreadInfo) return;
  CTvxFigure::Draw(drawing);
}

// Builds both figures only for the printout and draws them with the same code as the window.
// Stirrups are printed only for a beam model.
void RcgPrintReinforcementDrawings(CHvnPrintFile& file, CTvxDocument& document) {
  CBetBjelkeTvxRec* root = CBetBjelkeTvxRec::FromObject(document.GetRootRecord());
  if (!root) return;
  // As the window draws them, the same frames; upward 0.0125 mm per unit.
  constexpr int kWidth = 1700, kMargin = 20;
  constexpr float kTenthsPerUnitUp = 0.125f;
  constexpr int kFlags = 0x20 | CHvnPrintFile::kDeferredFigure | 0x40;
  CLArmFigure bars(5000.0f, 50000.0f, 500.0f, true);
  CBArmFigure stirrups(5000.0f, 50000.0f, 500.0f, true);
  const bool beam = root->GetModelType() == BEAM_MODEL_CONCRETE_BEAM;
  for (CArmFigure* figure : {static_cast<CArmFigure*>(&bars), static_cast<CArmFigure*>(&stirrups)}) {
    if (figure == &stirrups && !beam) continue;
    // The document must be set before Attach and RebuildObjects, which prepare the figure to be
    // drawn.
    figure->m_pDocument = &document;
    figure->Attach();
    figure->RebuildObjects();
    const float length = figure->GetBeamEnd();
    // A beam without length ends the whole printout here, before a figure is begun, so none is
    // left open.
    if (length < 1.0f) return;
    const float bottom = -figure->m_offset.y, height = figure->m_extent.height;
    // Sizes on paper are in tenths of a millimetre: a figure 10000 units high takes 1250, and with
    // both margins 1290, which is 129 mm.
    const int tenths = TvxCheckedInt(height * kTenthsPerUnitUp, TvxIntRounding::Round) + 2 * kMargin;
    // The width covers the beam plus a twentieth of its length on each side: a beam of 20000 gets
    // 22000 with its start 1000 in.
    file.BeginFigure(kWidth, tenths, kMargin, kMargin, 0.05f * length, -bottom, 1.1f * length, height, kFlags);
    figure->Draw(&file);
    file.EndFigure();
  }
}
