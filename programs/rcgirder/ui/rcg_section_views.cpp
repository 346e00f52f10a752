/*
 * Turns one calculated point of a beam into a picture of its concrete section with bars, stirrup
 * and texts, and shows it in views, in a dialog and in print. A section record leads through
 * RcgSectionPointOf to its point, RcgLayOutSectionPoint collects the bars, stirrup and labels in
 * section coordinates, and RcgDrawSectionPoint fits them to a figure and draws them. The layout
 * knows nothing of paper or screen; FrameOf and the label placement bring in the scale. The
 * windows share this path and differ in how they pick the section, while the dialog picks the
 * point itself from span and number values not yet stored in the record. When nothing can be drawn
 * the path returns false, which the callers turn into a message.
 */
#include "programs/rcgirder/ui/rcg_section_views.h"

#include <algorithm>
#include <cmath>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_tables_setup.h"
#include "engine/concrete/geometry.h"
#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/concrete/stirrup.h"
#include "framework/shell/list_views.h"
#include "framework/graphics/drawing.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/records/undo.h"
#include "framework/shell/button_wrappers.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/spread_control.h"
#include "platform/core/checked_int.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_geometry_view.h"

TVX_IMPLEMENT_DYNCREATE(CArmSnittGraphView, CRcgRecordGraphView)
TVX_IMPLEMENT_DYNCREATE(CArmSnittListViewNy, CBeamTableView)
TVX_IMPLEMENT_DYNCREATE(CArmSnittView, CBeamItemView)
TVX_IMPLEMENT_DYNAMIC(CArmSnittPropDlg, CBeamPropertyDialog)

namespace {

enum : UINT {
  IDD_SECTION_VIEW = 364,
  IDD_SECTION_DIALOG = 367,
  IDD_SECTION_LIST_VIEW = 368,
  IDS_HELP_SECTION_LIST = 4288,
  IDS_HELP_SECTION = 4289,
  IDS_SECTION = 4454,
  IDS_SECTION_WRONG = 4459,
  IDS_HEAD_NUMBER = 4450,
  IDS_HEAD_DRAWN = 4458,
  IDS_HEAD_SPAN = 1482,
  IDS_EXPLAIN_SPAN = 1480,
  IDS_HEAD_X = 1492,
  IDS_MM = 1493,
  IDS_EXPLAIN_X = 1490,
  IDS_ALL_SECTIONS = 1220,
  IDS_YES = 27400,
  IDS_NO = 27401,
};
// Control ids and string ids are separate number spaces, so 1480 and 1490 may occur here and among
// the string ids above without a clash.
enum : int {
  IDC_PREVIEW = 2146,
  IDC_MISSING = 2147,
  IDC_NAME = 4452,
  IDC_SPAN = 1480,
  IDC_NUMBER = 4448,
  IDC_NUMBER_SPIN = 4449,
  IDC_DISTANCE = 1490,
  IDC_INCLUDE = 4456,
};
// Colour-table entries: bars and their texts as the working drawing has them.
constexpr int kColourBars = 15;
constexpr int kColourHeading = 3;
constexpr UINT kHelpBase = 0x20000;

CBetongTverr* ConcreteSection(CTvxRecord* point) { return DynamicDowncast<CBetongTverr>(point); }

// The web's left edge and width, the whole width and the height of a
// geometry in the sketch's coordinates (left edge of the section at 0).
struct Shape {
  // For a rectangle or a slab, web equals width and webLeft stays 0, so code that places bars
  // between the web's sides works for them too. The flange thickness is set for a T-section and is
  // 0 otherwise.
  float webLeft = 0, web = 0, width = 0, height = 0, flange = 0;
  bool slab = false, tee = false;
};

// Writes just the fields that the kind of geometry has, so the caller must pass a freshly made
// Shape. An unknown kind or a null geometry gives false and leaves s as it was.
bool ShapeOf(CTvxRecord* geometry, Shape& s) {
  if (auto* tee = DynamicDowncast<CBTBjeTGTvxRec>(geometry)) {
    s.tee = true;
    s.webLeft = tee->m_left;
    s.web = tee->m_web;
    s.width = tee->m_left + tee->m_web + tee->m_right;
    s.height = tee->m_height;
    s.flange = tee->m_flange;
    return true;
  }
  if (auto* rect = DynamicDowncast<CBRBjeTGTvxRec>(geometry)) {
    s.web = s.width = rect->m_width;
    s.height = rect->m_height;
    return true;
  }
  if (auto* slab = DynamicDowncast<CBDekkTGTvxRec>(geometry)) {
    s.slab = true;
    // A slab is shown as a strip 1000 wide. LayOutFace divides the same 1000 by the bar spacing,
    // so the two must change together.
    s.web = s.width = 1000;
    s.height = slab->m_thickness;
    return true;
  }
  return false;
}

// n bars (or bundles) evenly from a to b (one in the middle).
void Spread(std::vector<RcgSectionBar>& bars, int n, float a, float b, const RcgSectionBar& bar) {
  // With n = 4, a = 40 and b = 260 the step is 220 / 3, giving 40, 113.3, 186.7 and 260. A single
  // bar needs its own case because n - 1 would be a zero divisor; n = 0 adds nothing.
  for (int i = 0; i < n; ++i) {
    RcgSectionBar placed = bar;
    placed.x = n == 1 ? (a + b) / 2 : a + static_cast<float>(i) * (b - a) / static_cast<float>(n - 1);
    bars.push_back(placed);
  }
}

// The texts of a list's layer groups, each led from the group's last
// drawn bar; a group without drawn bars has no text.
void LabelFace(CBTArmeringRec* list, CBetTGTvxRec* geometry, const Shape& s, bool flangeList, size_t firstBar,
               RcgSectionLayout& out) {
  // Texts come from lists of this type alone; any other list, or none, adds bars at most and no
  // labels.
  auto* face = DynamicDowncast<CBTArmStrekk>(list);
  if (!face) return;
  for (const BetLayerLabel& label : face->GetLayerLabels(geometry)) {
    bool drawn = false;
    float from = 0;
    // The search begins at this list's own first bar, so a bar of an earlier face at the same
    // level cannot take over the leader.
    for (size_t i = firstBar; i < out.bars.size(); ++i) {
      const RcgSectionBar& bar = out.bars[i];
      // A bar belongs to the label when its level is less than one bar diameter away: with a
      // diameter of 16, a difference of 15 matches and 16 does not. Written as a negation, the
      // test also skips a level that is not a number.
      if (!(std::fabs(bar.y - label.level) < bar.diameter)) continue;
      // Keeps the largest x, so the leader starts at the rightmost matching bar whatever the order
      // in which the bars were added.
      from = drawn ? std::max(from, bar.x) : bar.x;
      drawn = true;
    }
    if (!drawn) continue;
    // Flange bars lie in both overhangs: their leader spans the whole width.
    if (flangeList && s.tee) from = s.width;
    out.labels.push_back({label.level, from, label.text});
  }
}

// Appends one entry per bar or bundle for each layer of the list, by one of three rules: spacing
// for slabs, overhangs for flange bars of a T-section, otherwise an even spread between the sides.
// A null list has no layers and no labels.
void LayOutFace(CBTArmeringRec* list, CBetTGTvxRec* geometry, const Shape& s, float cover, bool webOnly,
                bool flangeList, RcgSectionLayout& out) {
  const size_t firstBar = out.bars.size();
  for (CBTArmSTvxRec* layer : TvxRecordsOf<CBTArmSTvxRec>(list)) {
    const float d = layer->GetBarDiameter();
    const float y = layer->GetDepth(geometry);
    const bool bottom = layer->IsBottom();
    // RcgBundleBars has arrangements for one to four bars, so the count is held to that range
    // here.
    const int bundle = std::clamp(layer->GetBarsPerBundle(), 1, 4);
    // A layer without a positive diameter is left out; it could not be drawn, and LabelFace would
    // find no bar within a diameter of zero.
    if (!(d > 0)) continue;
    const RcgSectionBar bar{0, y, d, bottom, bundle};
    auto at = [&bar](float x) {
      RcgSectionBar placed = bar;
      placed.x = x;
      return placed;
    };
    if (s.slab) {
      // Per metre: at the spacing across the strip, the rest split at both ends.
      const float spacing = layer->m_spacing;
      // Keeps zero and tiny spacings out of the division below, which also holds the number of
      // bars under 1000.
      if (!(spacing > 1.0f)) continue;
      // At spacing 150 there are floor(6.67) = 6 bars; they take up 5 * 150 = 750, so the first
      // stands at 125 and the last at 875. A spacing above 1000 gives no bar at all.
      const int n = static_cast<int>(std::floor(1000.0f / spacing));
      const float first = (1000.0f - static_cast<float>(n - 1) * spacing) / 2;
      for (int i = 0; i < n; ++i) out.bars.push_back(at(first + static_cast<float>(i) * spacing));
      continue;
    }
    const int n = layer->m_count;
    if (n <= 0) continue;
    if (flangeList && s.tee) {
      // Flange bars in both overhangs, each share evenly over its overhang.
      const int left = n - n / 2, right = n / 2;
      const float rightStart = s.webLeft + s.web;
      // The overhang is cut into equal parts with a bar in the middle of each: three bars in an
      // overhang of 300 stand at 50, 150 and 250.
      for (int i = 0; i < left; ++i)
        out.bars.push_back(at(s.webLeft * (static_cast<float>(i) + 0.5f) / static_cast<float>(left)));
      const float overhang = s.width - rightStart;
      for (int i = 0; i < right; ++i)
        out.bars.push_back(at(rightStart + overhang * (static_cast<float>(i) + 0.5f) / static_cast<float>(right)));
      continue;
    }
    float a = s.webLeft, b = s.webLeft + s.web;
    // Top bars in the flange of a T-beam spread over its whole width.
    if (s.tee && !bottom && !webOnly && y > s.height - s.flange) {
      // Levels count upwards from the underside. In a T-beam 600 high with a flange of 150, a top
      // layer at 550 lies above 450 and spreads over the full width, while one at 430 stays in the
      // web.
      a = 0;
      b = s.width;
    }
    // A bundle keeps another bar diameter from the sides.
    const float inset = cover + d / 2 + (bundle > 1 ? d / 2 : 0.0f);
    // With cover 30 and diameter 16 the outermost bar centres lie 38 from the sides, and the
    // outermost bundle centres 46.
    Spread(out.bars, n, a + inset, b - inset, bar);
  }
  // Must follow the loop, because the leaders are led from the bars that it has just added.
  LabelFace(list, geometry, s, flangeList, firstBar, out);
}

// The layer texts are written in the drawing's label font of 8 points: on
// paper a line of it takes some 3.4 mm and a character at most 0.65 of the
// size. Their leaders end a little left of the outline, so that no text
// touches it.
constexpr float kPointMm = 25.4f / 72;
constexpr int kLabelPoints = 8;
constexpr float kLabelLineMm = 1.2f * kLabelPoints * kPointMm;
// About 1.83 mm for a character. FrameOf multiplies it by the longest text to reserve the label
// column before anything is drawn.
constexpr float kLabelCharMm = 0.65f * kLabelPoints * kPointMm;
constexpr float kLeaderMm = 1.5f;
// In tenths of a millimetre like the frame's paper size, so 4 mm on each side.
constexpr int kFigureMargin = 40;
constexpr int kFigureFlags = 52;
constexpr int kLabelFlags = 0x4040;  // no arrow head, right-aligned at the end, above the line
constexpr int kLabelBelow = 0x80;    // below the line
constexpr int kLabelNoLine = 0x800;
constexpr int kColourBarTexts = 16;

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. Counting
// bytes would reserve too wide a column for texts with letters outside ASCII: "ø12" is four bytes
// but three characters.
int CodePoints(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The section's figure: its paper size (tenths of mm), the room left of the
// section (world units) and the world units per paper millimetre. The
// texts take a column of their own left of the section, so the section
// keeps the scale it has without them.
struct SectionFrame {
  int width = 0, height = 0;
  float left = 0, border = 0, scale = 1;
};

// A rectangle 300 by 500 without labels gets paper 500 by 500, inner 42 mm, border 50 and scale
// 550 / 42 = 13.1. A longest label of 12 characters needs (12 * 1.834 + 1.5) * 13.1 = 308 on the
// left; 608 units then take 46.4 mm, more than 42, so the paper widens to 465 + 80 = 545 at the
// same scale.
SectionFrame FrameOf(const Shape& s, const std::vector<RcgSectionLabel>& labels) {
  SectionFrame f;
  f.width = f.height = s.tee ? 1000 : 500;
  const float inner = static_cast<float>(f.height - 2 * kFigureMargin) / 10;
  f.border = 0.1f * std::max(s.width, s.height);
  // The scale is settled before the label column is known and leaves that column out, which is
  // what keeps the section's size independent of its texts. The border counts in the height alone,
  // since the paper can grow in width but not in height.
  f.scale = std::max(s.width / inner, (s.height + f.border) / inner);
  f.left = (s.tee ? 2 : 1) * f.border;
  int widest = 0;
  for (const RcgSectionLabel& label : labels) widest = std::max(widest, CodePoints(label.text));
  if (widest > 0) f.left = std::max(f.left, (static_cast<float>(widest) * kLabelCharMm + kLeaderMm) * f.scale);
  const float needed = (s.width + f.left) / f.scale;
  if (needed > inner) f.width = TvxCheckedInt(std::ceil(needed * 10)) + 2 * kFigureMargin;
  return f;
}

// One line of label text in world units: measured on a screen, from the
// paper scale on the print file.
float LabelLineHeight(CTvxDrawing& drawing, const SectionFrame& f) {
  CDC* dc = drawing.IsDeviceDrawing() ? drawing.GetDC() : nullptr;
  if (!dc) return kLabelLineMm * f.scale;
  // Eight points times 1.2 is 9.6 points, or 96 tenths of a point, of the 720 in an inch. At 96
  // pixels per inch that is 12.8, which MulDiv rounds to 13.
  const int pixels = MulDiv(kLabelPoints * 12, dc->GetDeviceCaps(LOGPIXELSY), 720);
  // The difference of two converted positions drops the origin, and the absolute value drops the
  // sign that comes from device and world y running in opposite directions. The conversion depends
  // on the figure's mapping, so BeginFigure must have been called.
  return std::fabs(drawing.DeviceToWorldY(0) - drawing.DeviceToWorldY(pixels));
}

// The layer texts beside the section's left edge, each at the level of its
// bars. Going up, a text that would run into the one below it sends that
// one under its line when there is room, else it is lifted above it; the
// leader stays at the bars' level.
void DrawLayerLabels(CTvxDrawing& drawing, const std::vector<RcgSectionLabel>& labels, const SectionFrame& f) {
  struct Placed {
    const RcgSectionLabel* label;
    float base;
    bool below;
  };
  std::vector<const RcgSectionLabel*> order;
  // The pointers refer to the caller's vector, which must stay unchanged until the texts are
  // drawn.
  for (const RcgSectionLabel& label : labels) order.push_back(&label);
  // Sorting from the lowest level up lets each text be checked against its predecessor alone.
  // Being stable, it keeps labels of equal level in the order in which the layout added them.
  std::stable_sort(order.begin(), order.end(),
                   [](const RcgSectionLabel* a, const RcgSectionLabel* b) { return a->level < b->level; });
  const float line = LabelLineHeight(drawing, f);
  // A text under its line reaches no higher than the line itself, so the next text may start right
  // there.
  auto topOf = [line](const Placed& p) { return p.below ? p.base : p.base + line; };
  std::vector<Placed> placed;
  for (const RcgSectionLabel* label : order) {
    Placed p{label, label->level, false};
    // Take a line height of 40 and levels 50, 70 and 80. The text at 70 would run into the first,
    // which reaches 90, so the first goes under its line and 70 stays. The text at 80 then meets
    // 110; the second cannot go below, as 70 - 40 = 30 is under the 50 where the first ends, so
    // the third is lifted to 110.
    if (!placed.empty() && p.base < topOf(placed.back())) {
      Placed& previous = placed.back();
      const float floor = placed.size() > 1 ? topOf(placed[placed.size() - 2]) : -1e30f;
      // A text that has been lifted no longer sits on its leader, so it must not be moved under
      // it; comparing its base with its level rules that out. The floor is the top of the text
      // before the previous one, or unlimited when there is none.
      if (!previous.below && previous.base == previous.label->level && previous.base - line >= floor)
        previous.below = true;
      p.base = std::max(p.base, topOf(previous));
    }
    placed.push_back(p);
  }
  const float end = -kLeaderMm * f.scale;
  drawing.SetTextColor(BeamColour(kColourBarTexts), true);
  for (const Placed& p : placed) {
    const RcgSectionLabel& label = *p.label;
    const int flags = kLabelFlags | (p.below ? kLabelBelow : 0);
    // An exact comparison is enough here: the base starts as a copy of the level and differs only
    // when the text was lifted. A lifted text needs two calls, a leader at the bars' level and the
    // text alone at its own height.
    if (p.base == label.level) {
      drawing.ArrowLineText(label.from, label.level, end, label.level, label.text.c_str(), flags);
    } else {
      drawing.ArrowLine(label.from, label.level, end, label.level, flags);
      drawing.ArrowLineText(end, p.base, end, p.base, label.text.c_str(), flags | kLabelNoLine);
    }
  }
  drawing.RestoreTextColor();
}

}  // namespace

// Gives the bar centres relative to the bundle's own position. Two bars lie side by side at half a
// diameter to each side; three or four are set on a circle, shifted so that the bundle grows
// towards the inside of the section, upwards for bottom bars and downwards for top bars.
std::vector<RcgPoint> RcgBundleBars(int bundle, float diameter, bool bottom) {
  if (bundle <= 1) return {{0, 0}};
  constexpr float kPi = 3.14159265f;
  const float direction = bottom ? 1.0f : -1.0f;
  float radius = diameter / 2, first = 0, lift = 0;
  if (bundle == 3) {
    // For diameter 20 in a bottom layer the radius is 11.63 and the lift 2.91. The angles -30, 90
    // and 210 degrees give a lower pair at x = 10.07 and -10.07, y = -2.91, and a third bar above
    // them at y = 14.53. For a top layer the signs turn and the single bar points down.
    radius = 0.5813953f * diameter;
    first = -kPi / 6 * direction;
    lift = direction * 0.29069766f * diameter / 2;
  } else if (bundle >= 4) {
    // Larger counts are drawn as four. With diameter 20 the centres form a square of side 20.06,
    // slightly more than a diameter, so the circles do not overlap; in a bottom layer they lie at
    // y = -2.94 and 17.12.
    bundle = 4;
    radius = 0.7092199f * diameter;
    first = kPi / 4;
    lift = direction * 0.7092199f * diameter / 2;
  }
  std::vector<RcgPoint> bars;
  for (int i = 0; i < bundle; ++i) {
    const float angle = first + static_cast<float>(i) * 2 * kPi / static_cast<float>(bundle);
    bars.push_back({radius * std::cos(angle), lift + radius * std::sin(angle)});
  }
  return bars;
}

// The layout is cleared first, so after a false result it holds nothing from an earlier point.
// False means that the record is no concrete section, has no geometry, or has one of a kind that
// ShapeOf does not know; a section without bars still succeeds.
bool RcgLayOutSectionPoint(CTvxRecord* point, RcgSectionLayout& layout) {
  layout = RcgSectionLayout();
  CBetongTverr* section = ConcreteSection(point);
  CBetTGTvxRec* geometry = section ? section->GetGeometry() : nullptr;
  Shape s;
  if (!geometry || !ShapeOf(geometry, s)) return false;
  layout.geometry = geometry;
  CKGenArmTvxRec* data = section->GetReinforcementData();
  // Without reinforcement data the cover counts as 0 and top bars may use the whole flange.
  const float cover = data ? data->m_sideCover : 0.0f;
  const bool webOnly = data && data->TopBarsInWebOnly();
  const std::pair<int, bool> faces[] = {
      {BET_LIST_PROVIDED_BOTTOM, false}, {BET_LIST_PROVIDED_TOP, false}, {BET_LIST_PROVIDED_FLANGE, true}};
  for (const auto& [id, flange] : faces)
    LayOutFace(DynamicDowncast<CBTArmeringRec>(section->GetList(id)), geometry, s, cover, webOnly, flange, layout);
  auto* stirrups = DynamicDowncast<CBTArmBoyleRec>(section->GetList(BET_LIST_PROVIDED_STIRRUPS));
  CBTArmBTvxRec* stirrup = stirrups ? stirrups->GetStirrup() : nullptr;
  if (!s.slab && stirrup && stirrup->m_diameter > 0) {
    // The bar's centre line, half a diameter inside the outer dimensions
    // that the bending schedule lists.
    const RcgStirrupSize outer = RcgStirrupOuterSize(s.web, s.height, stirrup->m_cover);
    const float half = stirrup->m_diameter / 2;
    layout.stirrup = true;
    layout.stirrupDiameter = stirrup->m_diameter;
    // At least two legs are kept, so that the division by legs - 1 when the inner legs are drawn
    // cannot be by zero.
    layout.legs = std::max(stirrup->m_legs, 2);
    // The outer rectangle is centred in the web. With web 300, an outer width of 240 and diameter
    // 10 in a rectangle, left becomes 30 + 5 = 35 and right 35 + 240 - 10 = 265, both on the bar's
    // centre line.
    layout.left = s.webLeft + (s.web - outer.width) / 2 + half;
    layout.right = layout.left + outer.width - stirrup->m_diameter;
    layout.bottom = (s.height - outer.height) / 2 + half;
    layout.top = layout.bottom + outer.height - stirrup->m_diameter;
    // The stirrup's text is led from its left leg, a little above mid-height.
    const int kind = geometry->GetInt(CTGeomTvxRec::colType);
    layout.labels.push_back({0.5555556f * s.height, layout.left, stirrups->GetStirrupText(kind)});
  }
  return true;
}

// Null means that the section has no point to draw: no span, a state bit within 0x1E, or a number
// outside the span's points. Bit 0x01 does not stop the lookup.
CTvxRecord* RcgSectionPointOf(CArmSnittRec& section) {
  CStavTvxElem* span = section.GetSpan();
  if (!span || (section.CheckState() & 0x1E)) return nullptr;
  CTvxRecordList* points = span->GetSections();
  // The number is a zero-based index into the span's points, unlike the span numbers in the
  // dialog, which start at 1.
  const int number = section.GetInt(CArmSnittRec::colNumber);
  return points && number >= 0 && number < points->GetCount() ? points->GetRecord(number) : nullptr;
}

// Part 1 draws the concrete alone, part 2 the reinforcement with its texts and heading, and 0
// both. False is returned before BeginFigure, so a failed call leaves no half-open figure.
bool RcgDrawSectionPoint(CTvxDrawing& drawing, CTvxRecord* point, int part, const std::string& name) {
  RcgSectionLayout layout;
  if (!point || !RcgLayOutSectionPoint(point, layout)) return false;
  Shape s;
  if (!ShapeOf(layout.geometry, s)) return false;
  // Without the reinforcement no texts need their column.
  const SectionFrame f = FrameOf(s, part != 1 ? layout.labels : std::vector<RcgSectionLabel>());
  // The section's lower left corner stays at 0,0; the room for labels and heading lies at negative
  // coordinates, f.left to the left and f.border below.
  drawing.BeginFigure(f.width, f.height, kFigureMargin, kFigureMargin, f.left, f.border, s.width + f.left,
                      s.height + f.border, kFigureFlags);
  // The concrete comes first so that the reinforcement is drawn on top of it.
  if (part != 2) RcgDrawSketch(drawing, *layout.geometry, true, BeamColour);
  if (part != 1) {
    drawing.SelectPen(PS_SOLID, 0, BeamColour(kColourBars), true);
    if (layout.stirrup) {
      // The stirrup is drawn as the bar it is: its outer face at the cover
      // and its inner face a diameter further in, against which the bars
      // lie. A single line at its centre would seem to run through them.
      const float half = layout.stirrupDiameter / 2;
      for (const float face : {-half, half}) {
        // With centre lines at 35 and 265 and a diameter of 10, the pass for -half draws the outer
        // face from 30 to 270 and the pass for +half the inner face from 40 to 260.
        drawing.Rectangle(layout.left + face, layout.top - face, layout.right - face, layout.bottom + face);
        // Legs beyond two stand evenly between the outer ones.
        for (int i = 1; i + 1 < layout.legs; ++i) {
          // Four legs between 35 and 265 put the inner two at 111.7 and 188.3. Each pass draws one
          // side of the leg, and the lines end at the stirrup's inner face at top and bottom.
          const float x =
              layout.left + static_cast<float>(i) * (layout.right - layout.left) / static_cast<float>(layout.legs - 1);
          drawing.MoveTo(x + face, layout.bottom + half);
          drawing.LineTo(x + face, layout.top - half);
        }
      }
    }
    // Selected after the stirrup, whose rectangles would otherwise be filled with the bar colour.
    drawing.SelectSolidBrush(BeamColour(kColourBars), true);
    for (const RcgSectionBar& bar : layout.bars) {
      const float r = bar.diameter / 2;
      for (const RcgPoint& c : RcgBundleBars(bar.bundle, bar.diameter, bar.bottom))
        drawing.Ellipse(bar.x + c.x - r, bar.y + c.y + r, bar.x + c.x + r, bar.y + c.y - r);
    }
    DrawLayerLabels(drawing, layout.labels, f);
    drawing.RestoreBrush();
    drawing.RestorePen();
    const std::string heading = TvxLoadString(IDS_SECTION) + ": " + name;
    drawing.SetTextColor(BeamColour(kColourHeading), true);
    drawing.SetTextAlign(TA_LEFT | TA_TOP, true);
    drawing.SetBkMode(TRANSPARENT, true);
    // Just under the section, inside the border that FrameOf keeps free: for a section 500 high
    // the text starts 10 below the underside, and the border is 50.
    drawing.TextOut(0, -0.02f * std::max(s.width, s.height), heading.c_str());
    drawing.RestoreBkMode();
    drawing.RestoreTextAlign();
    drawing.RestoreTextColor();
  }
  drawing.EndFigure();
  return true;
}

// A section without a valid point passes null on, which gives false and no figure.
bool RcgDrawSection(CTvxDrawing& drawing, CArmSnittRec& section, int part) {
  return RcgDrawSectionPoint(drawing, RcgSectionPointOf(section), part, section.GetString(CArmSnittRec::colName));
}

void RcgPrintSections(CHvnPrintFile& file, CTvxDocument& document) {
  auto* root = CBetBjelkeTvxRec::FromObject(document.GetRootRecord());
  CTvxRecordList* sections = root ? root->GetReinforcementSections() : nullptr;
  // With no sections the chapter heading is left out as well.
  if (!sections || sections->GetCount() == 0) return;
  file.WriteChapterId(IDS_ALL_SECTIONS, 0);
  file.NewLines(1);
  for (auto* section : TvxRecordsOf<CArmSnittRec>(sections)) {
    // The include column decides about the print alone; the views on the screen draw a section
    // whatever its value.
    if (!section->GetInt(CArmSnittRec::colInclude)) continue;
    const std::string title = TvxLoadString(IDS_SECTION) + " " + section->GetString(CArmSnittRec::colName);
    file.WriteChapter(title.c_str(), 1);
    // Lives for one pass of the loop while the group holds its address, so WriteGroups has to run
    // before the pass ends.
    CArmSnittInfo info;
    info.BindSource(root, section);
    const int group = file.AddGroup(&info, 0, 2, 0, 0, 0, 0, 0);
    file.AddGroupColumn(group, CArmSnittListInfo::vcSpan, IDS_EXPLAIN_SPAN, IDS_HEAD_SPAN, 0, 0);
    file.AddGroupColumn(group, CArmSnittListInfo::vcDistance, IDS_EXPLAIN_X, IDS_HEAD_X, IDS_MM, 0);
    file.WriteGroups();
    if (!RcgDrawSection(file, *section, 0)) {
      file.WriteTextId(IDS_SECTION_WRONG);
      file.NewLines(1);
    }
  }
}

// ---------------------------------------------------------------- preview

bool CArmSnittPreview::CreateOver(CWnd* container, int frameId, Painter painter) {
  // Returns false when the container or the frame control is missing; no window is created then
  // and the painter is not taken over.
  CWnd* frame = container ? container->GetDlgItem(frameId) : nullptr;
  if (!frame) return false;
  // Set before Create, because the window is created visible and its first paint should already
  // find the painter.
  m_painter = std::move(painter);
  // Beside the frame, in its place: the frame itself is a label that paints nothing of ours.
  CWnd* parent = frame->GetParent() ? frame->GetParent() : container;
  return Create("TvxSectionPreview", "", WS_CHILD | WS_VISIBLE, frame->GetWindowRect(), parent, 0);
}

// The base class handles the paint message first and the figure is then drawn over the result
// through a client drawing. m_bDrawn tells whether the last paint produced a figure; without a
// painter it is false.
void CArmSnittPreview::OnPaint() {
  CWnd::OnPaint();
  ++m_nPaints;
  CClientDCDrawing drawing(this);
  m_bDrawn = m_painter && m_painter(drawing);
}

// ---------------------------------------------------------------- graphic view

void CArmSnittGraphView::OnInitialUpdate() {
  CRcgRecordGraphView::OnInitialUpdate();
  auto* root = m_pDocument ? CBetBjelkeTvxRec::FromObject(m_pDocument->GetRootRecord()) : nullptr;
  CTvxRecordList* sections = root ? root->GetReinforcementSections() : nullptr;
  if (sections && sections->GetCount() > 0) ShowRecord(sections->GetRecord(0));
}

// A record of another kind leaves the shown section in place. The result tells whether a section
// is shown now, not whether this call changed it.
bool CArmSnittGraphView::OnCurrentRecordChanged(CTvxChangeView* node) {
  if (auto* section = node ? DynamicDowncast<CArmSnittRec>(node->GetSource()) : nullptr) ShowRecord(section);
  return GetSection() != nullptr;
}

void CArmSnittGraphView::OnPaint() {
  CRcgRecordGraphView::OnPaint();
  CArmSnittRec* section = GetSection();
  // Reset before the early return, so that a view without a section does not keep the result of an
  // earlier paint.
  m_bDrawn = false;
  if (!section) return;
  CClientDCDrawing drawing(this);
  m_bDrawn = RcgDrawSection(drawing, *section, 0);
}

// ---------------------------------------------------------------- list view

namespace {

// The section grid tells its view which row became current.
class CArmSnittGrid : public CListSpreadControl {
 public:
  explicit CArmSnittGrid(CArmSnittListViewNy* view) : m_pView(view) {}
  void OnCurrentCellChanged(int column, int row) override {
    CListSpreadControl::OnCurrentCellChanged(column, row);
    // Moving between columns of the same row changes nothing for the preview, so only a new row is
    // reported. Grid rows count from 1 and records from 0, hence row - 1.
    if (row != m_nRow) {
      m_nRow = row;
      m_pView->OnRowEntered(row - 1);
    }
  }
  // Reports the row even when it is the same as before, since here the row's contents have changed
  // and not the position.
  void NotifyParent(int column, int row, CTvxDataCell& cell) override {
    CListSpreadControl::NotifyParent(column, row, cell);
    // A new span gives the row's number column the limits in that span.
    m_pView->OnRowEntered(row - 1);
  }

 private:
  CArmSnittListViewNy* m_pView;
  int m_nRow = -1;
};

}  // namespace

CArmSnittListViewNy::CArmSnittListViewNy()
    : CBeamTableView(IDD_SECTION_LIST_VIEW, IDS_HELP_SECTION_LIST, kHelpBase + 0x2C) {
  // A message without an object is answered with 1 and ignored, and an object that is no section
  // with 0. For a section m_pCurrent is set here directly, so the preview follows even when there
  // is no grid to move.
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM) -> LRESULT {
    if (!object) return 1;
    auto* section = DynamicDowncast<CArmSnittRec>(reinterpret_cast<CObject*>(object));
    if (!section) return 0;
    if (CSpreadControl* grid = GetGrid(IDC_TVX_OBJECT_GRID)) grid->GoToRecord(section);
    m_pCurrent = section;
    RefreshPreview();
    return 1;
  });
  // The base handler runs first, because RefreshPreview checks the current section against the
  // list as it stands after the update.
  OnMessage(TVX_MSG_END_UPDATE, [this](WPARAM w, LPARAM l) -> LRESULT {
    const LRESULT r = CallBaseHandler(w, l);
    RefreshPreview();
    return r;
  });
}

CSpreadControl* CArmSnittListViewNy::MakeGrid(int id) {
  return id == IDC_TVX_OBJECT_GRID ? new CArmSnittGrid(this) : nullptr;
}

void CArmSnittListViewNy::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  auto* root = CBetBjelkeTvxRec::FromObject(GetRun());
  // Attached before the grid is filled, since the rows and the first current section are both
  // taken from m_sections.
  m_sections.AttachSource(root ? root->GetReinforcementSections() : nullptr);
  CTvxRecordList* sections = m_sections.GetSections();
  m_pCurrent = sections && sections->GetCount() > 0 ? DynamicDowncast<CArmSnittRec>(sections->GetRecord(0)) : nullptr;
  if (CSpreadControl* grid = GetGrid(IDC_TVX_OBJECT_GRID)) {
    BeamSetGridColumns(*grid, {{1, IDC_NAME, CArmSnittListInfo::vcName, IDS_SECTION},
                               {2, IDC_SPAN, CArmSnittListInfo::vcSpan, IDS_HEAD_SPAN},
                               {3, IDC_NUMBER, CArmSnittListInfo::vcNumber, IDS_HEAD_NUMBER},
                               {4, IDC_DISTANCE, CArmSnittListInfo::vcDistance, IDS_HEAD_X, IDS_MM},
                               {5, IDC_INCLUDE, CArmSnittListInfo::vcInclude, IDS_HEAD_DRAWN}});
    BeamSetupSheet(*grid, 21, 0);
    grid->SetColumnWidth(-1, 4.5f);
    grid->SetColumnWidth(5, 7.0f);
    // The stored values 1 and 0 are shown as yes and no. The texts must be added before
    // ApplyColumnChoices puts them to use.
    grid->AddColumnChoiceText(5, 1, TvxLoadString(IDS_YES));
    grid->AddColumnChoiceText(5, 0, TvxLoadString(IDS_NO));
    grid->SetColumnCellType(SPR_TYPE_LIST, 5, false);
    grid->ApplyColumnChoices(5);
    BeamShowRows(grid, &m_sections);
  }
  // The painter keeps a pointer to this view, which holds because m_preview is a member and does
  // not outlive it.
  m_preview.CreateOver(this, IDC_PREVIEW, [this](CTvxDrawing& drawing) { return PaintPreview(drawing); });
  RefreshPreview();
}

// Takes a zero-based record index. When no section stands at that index, the previous one stays
// current and in the preview.
void CArmSnittListViewNy::OnRowEntered(int row) {
  CTvxRecordList* sections = m_sections.GetSections();
  auto* section = sections ? DynamicDowncast<CArmSnittRec>(sections->GetRecord(row)) : nullptr;
  if (section) m_pCurrent = section;
  RefreshPreview();
}

bool CArmSnittListViewNy::PaintPreview(CTvxDrawing& drawing) {
  const bool drawn = m_pCurrent && RcgDrawSection(drawing, *m_pCurrent, 0);
  // Corrects the message from the actual drawing. RefreshPreview can only tell that a point
  // exists, whereas a point whose geometry cannot be drawn shows up here.
  if (CWnd* missing = GetDlgItem(IDC_MISSING)) missing->ShowWindow(drawn ? SW_HIDE : SW_SHOW);
  return drawn;
}

void CArmSnittListViewNy::RefreshPreview() {
  // The check against the list comes before RcgSectionPointOf, which reads through m_pCurrent and
  // must not be given a removed section.
  CTvxRecordList* sections = m_sections.GetSections();
  // A removed section is no longer previewed.
  if (m_pCurrent && (!sections || sections->IndexOf(m_pCurrent) < 0)) m_pCurrent = nullptr;
  const bool drawable = m_pCurrent && RcgSectionPointOf(*m_pCurrent);
  if (CWnd* missing = GetDlgItem(IDC_MISSING)) missing->ShowWindow(drawable ? SW_HIDE : SW_SHOW);
  m_preview.Invalidate();
}

// ---------------------------------------------------------------- item view

CArmSnittView::CArmSnittView() : CBeamItemView(IDD_SECTION_VIEW, IDS_HELP_SECTION, kHelpBase + 0x2D) {
  // In both handlers the base class takes in the change first, so that UpdateFields sees the new
  // state of the section.
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    const LRESULT r = CallBaseHandler(w, l);
    UpdateFields();
    return r;
  });
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    const LRESULT r = CallBaseHandler(w, l);
    UpdateFields();
    return r;
  });
}

void CArmSnittView::OnInitialUpdateHook() {
  auto* root = CBetBjelkeTvxRec::FromObject(GetRun());
  CTvxRecordList* sections = root ? root->GetReinforcementSections() : nullptr;
  auto* first = sections && sections->GetCount() > 0 ? DynamicDowncast<CArmSnittRec>(sections->GetRecord(0)) : nullptr;
  // The source is bound before the controls, which read and write through m_section. With an empty
  // list the section is null and UpdateFields disables the fields.
  m_section.BindSource(root, first);
  m_formData.BindControl(IDC_NAME, &m_section, CArmSnittListInfo::vcName);
  m_formData.BindControl(IDC_SPAN, &m_section, CArmSnittListInfo::vcSpan);
  m_formData.BindControl(IDC_NUMBER, &m_section, CArmSnittListInfo::vcNumber);
  m_formData.BindControl(IDC_DISTANCE, &m_section, CArmSnittListInfo::vcDistance);
  m_formData.BindControl(IDC_INCLUDE, &m_section, CArmSnittListInfo::vcInclude);
  if (auto* spin = dynamic_cast<CSpinButton*>(m_formData.FindControl(IDC_NUMBER_SPIN))) spin->m_dStep = 1;
  UpdateFields();
}

// For a record that is no section the binding stays as it was and false is returned; the fields
// are still brought up to date.
bool CArmSnittView::AttachChangeView(CTvxChangeView* view) {
  auto* section = view ? DynamicDowncast<CArmSnittRec>(view->GetSource()) : nullptr;
  if (!section) {
    UpdateFields();
    return false;
  }
  m_section.BindSource(GetRun(), section);
  m_formData.RefreshControls();
  UpdateFields();
  return true;
}

void CArmSnittView::OnOverview() {
  auto* root = CBetBjelkeTvxRec::FromObject(GetRun());
  if (root) ShowSource(root->GetReinforcementSections(), 0);
}

void CArmSnittView::UpdateFields() {
  CArmSnittRec* section = m_section.GetSection();
  // The section's own state is joined with bits 0x11 of its list, so a condition on the whole list
  // blocks the section too. No section counts as 0x11, which disables everything.
  const int state = section ? section->CheckState() | (RcgSectionListState(section->GetParentList()) & 0x11) : 0x11;
  const bool any = !(state & 0x11);
  // Bits 2 and 4 block the point but not the span: with state 2, name and span stay open, so the
  // user can choose another span, while number, distance and include are disabled and the message
  // is shown.
  const bool placed = any && !(state & 6);
  for (int id : {IDC_NAME, IDC_SPAN})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(any);
  for (int id : {IDC_NUMBER, IDC_NUMBER_SPIN, IDC_DISTANCE, IDC_INCLUDE})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(placed);
  if (CWnd* missing = GetDlgItem(IDC_MISSING)) missing->ShowWindow(placed ? SW_HIDE : SW_SHOW);
}

// ---------------------------------------------------------------- dialog

CArmSnittPropDlg::CArmSnittPropDlg(CArmSnittRec* section, CWnd* parent)
    : CBeamPropertyDialog(IDD_SECTION_DIALOG, section, false, parent) {
  // Span and number are placed before the field is validated: a span the
  // beam does not have becomes span 1 rather than a range message.
  OnMessage(TVX_MSG_COMMIT, [this](WPARAM w, LPARAM l) -> LRESULT {
    if (auto* control = reinterpret_cast<CWnd*>(l)) OnFieldCommitted(control->GetDlgCtrlID());
    return CallBaseHandler(w, l);
  });
}

void CArmSnittPropDlg::InitControls() {
  auto* section = DynamicDowncast<CArmSnittRec>(GetRecord());
  CTvxRecord* root = section ? section->GetRootRecord() : nullptr;
  m_section.BindSource(root, section);
  m_pSpans = m_section.GetSpans();
  m_formData.BindControl(IDC_NAME, &m_section, CArmSnittListInfo::vcName);
  m_formData.BindControl(IDC_SPAN, &m_section, CArmSnittListInfo::vcSpan);
  m_formData.BindControl(IDC_NUMBER, &m_section, CArmSnittListInfo::vcNumber);
  m_formData.BindControl(IDC_DISTANCE, &m_section, CArmSnittListInfo::vcDistance);
  m_formData.BindControl(IDC_INCLUDE, &m_section, CArmSnittListInfo::vcInclude);
  if (auto* spin = dynamic_cast<CSpinButton*>(m_formData.FindControl(IDC_NUMBER_SPIN))) spin->m_dStep = 1;
  if (section) {
    // Spans count from 1 here. A missing span gives index -1 and so m_nSpan = 0.
    const int index = m_pSpans && section->GetSpan() ? m_pSpans->IndexOf(section->GetSpan()) : -1;
    m_nSpan = index + 1;
    m_nNumber = section->GetInt(CArmSnittRec::colNumber);
  }
  const int state = section ? section->CheckState() | (RcgSectionListState(section->GetParentList()) & 0x11) : 0x11;
  for (int id : {IDC_NAME, IDC_SPAN})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!(state & 0x11));
  // 0x17 joins the 0x11 that blocks every field with the 6 that blocks the point, the same rule as
  // in CArmSnittView::UpdateFields.
  EnableFields(!(state & 0x17));
  m_preview.CreateOver(this, IDC_PREVIEW, [this](CTvxDrawing& drawing) { return PaintPreview(drawing); });
}

// std::stoi reads the leading number, so "12 mm" gives 12. An empty or non-numeric text, a number
// too large for int or a missing control gives 0.
int CArmSnittPropDlg::ReadInt(int id) const {
  CWnd* field = GetDlgItem(id);
  const std::string text = field ? field->GetWindowText() : std::string();
  try {
    return std::stoi(text);
  } catch (...) {
    return 0;
  }
}

// Members and fields are set together because PaintPreview goes by the members and not by the
// texts of the span and number fields. The record itself is not written here.
void CArmSnittPropDlg::ShowPlace(const RcgSectionPlace& place) {
  m_nSpan = place.span;
  m_nNumber = place.number;
  if (CWnd* w = GetDlgItem(IDC_SPAN)) w->SetWindowText(std::to_string(place.span));
  if (CWnd* w = GetDlgItem(IDC_NUMBER)) w->SetWindowText(std::to_string(place.number));
  if (CWnd* w = GetDlgItem(IDC_DISTANCE))
    w->SetWindowText(std::to_string(TvxCheckedInt(place.position, TvxIntRounding::Round)));
}

void CArmSnittPropDlg::EnableFields(bool placed) {
  for (int id : {IDC_NUMBER, IDC_NUMBER_SPIN, IDC_DISTANCE, IDC_INCLUDE})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(placed);
  if (CWnd* missing = GetDlgItem(IDC_MISSING)) missing->ShowWindow(placed ? SW_HIDE : SW_SHOW);
}

void CArmSnittPropDlg::OnFieldCommitted(int controlId) {
  // Other fields do not move the section, and leaving here also keeps the preview from being
  // redrawn for them.
  if (controlId != IDC_SPAN && controlId != IDC_NUMBER) return;
  RcgSectionPlace place;
  if (controlId == IDC_SPAN) {
    // The current number is carried over to the new span and fitted to it there, so changing the
    // span need not reset the point.
    place = RcgClampSectionNr(m_pSpans, ReadInt(IDC_SPAN), m_nNumber);
    // A span the beam does not have goes back to the first span's first point.
    if (!place.valid) place = RcgClampSectionNr(m_pSpans, 1, 0);
  } else {
    // The typed number is taken relative to the current span, and both span and number are then
    // shown from the place that comes back.
    place = RcgStepSectionNr(m_pSpans, m_nSpan, ReadInt(IDC_NUMBER));
  }
  ShowPlace(place);
  EnableFields(place.valid);
  m_preview.Invalidate();
}

bool CArmSnittPropDlg::PaintPreview(CTvxDrawing& drawing) {
  // Drawn from the dialog's current span and number instead of the record's, so the preview shows
  // a choice before it is stored.
  const RcgSectionPlace place = RcgClampSectionNr(m_pSpans, m_nSpan, m_nNumber);
  auto* section = DynamicDowncast<CArmSnittRec>(GetRecord());
  if (!place.valid || !section || (section->CheckState() & 0x10)) return false;
  // Reached only with a valid place. The span number counts from 1 and is lowered for the list,
  // while the point number below is used as it is.
  auto* span = DynamicDowncast<CStavTvxElem>(m_pSpans->GetRecord(place.span - 1));
  CTvxRecordList* points = span ? span->GetSections() : nullptr;
  CWnd* name = GetDlgItem(IDC_NAME);
  // The heading uses the text now in the name field, so a name being edited shows at the next
  // paint. A missing point is passed as null and gives false.
  return RcgDrawSectionPoint(drawing, points ? points->GetRecord(place.number) : nullptr, 0,
                             name ? name->GetWindowText() : std::string());
}
