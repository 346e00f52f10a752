#include "programs/sectlab/report/strain_figure.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/records/country_settings.h"
#include "programs/sectlab/model/root_record.h"

namespace {

// GDI values the figure uses (the drawing keeps the GDI meaning).
constexpr int kHatchHorizontal = 0, kHatchVertical = 1, kTransparent = 1;
constexpr int kFigureFlags = 52;
// Arrow-line flags of the labels: above, below, left and right of the section.
constexpr int kLabelAbove = 0x4810, kLabelBelow = 0x4890, kLabelLeft = 0x48C0, kLabelRight = 0x48A0;

// With the regional decimal sign, as the result tables show the strains.
std::string Format(float value) {
  std::string text;
  TvxCountrySettings().FormatDouble(value, text, "%.2f", false, 2);
  return text;
}

// Draws in the figure's own frame: s along the strains, t along the depth;
// a turned figure swaps them on the drawing.
class Frame {
 public:
  Frame(CTvxDrawing& drawing, const SectStrainFigure& figure) : m_d(drawing), m_f(figure) {}

  void Line(float s1, float t1, float s2, float t2) {
    m_d.MoveTo(X(s1, t1), Y(s1, t1));
    m_d.LineTo(X(s2, t2), Y(s2, t2));
  }
  void Polygon(std::initializer_list<std::pair<float, float>> corners) {
    std::vector<CTvxPoint> points;
    for (const auto& [s, t] : corners) points.push_back(CTvxPoint(X(s, t), Y(s, t)));
    m_d.Polygon(points.data(), static_cast<int>(points.size()));
  }
  // A label of a strain at depth level t: beside the edge on the slab and
  // beam figure, outside the edge at t = 0 or h on a turned figure.
  void Label(float s, float t, float value) {
    const float h = m_f.h;
    const std::string text = Format(value);
    if (m_f.turned) {
      if (t <= 0.0f)
        m_d.ArrowLineText(-0.3f * h, s, 0.0f, s, text.c_str(), kLabelLeft);
      else
        m_d.ArrowLineText(h, s, 1.3f * h, s, text.c_str(), kLabelRight);
      return;
    }
    m_d.ArrowLineText(s - 0.1f * h, t, s + 0.1f * h, t, text.c_str(), t >= h ? kLabelAbove : kLabelBelow);
  }

 private:
  float X(float s, float t) const { return m_f.turned ? t : s; }
  float Y(float s, float t) const { return m_f.turned ? s : t; }
  CTvxDrawing& m_d;
  const SectStrainFigure& m_f;
};

void BeginFigure(CTvxDrawing& drawing, const SectStrainFigure& f) {
  const float h = f.h;
  if (f.turned) {
    drawing.BeginFigure(500, 500, 40, 40, 0.3f * h, h, 1.6f * h, 2.0f * h, kFigureFlags);
    return;
  }
  const int size = drawing.IsDeviceDrawing() ? 500 : 1000;
  drawing.BeginFigure(size, size, 40, 40, h, 0.2f * h, 2.0f * h, 1.4f * h, kFigureFlags);
}

void DrawSection(Frame& frame, CTvxDrawing& drawing, const SectStrainFigure& f, const SectFigureColours& colours) {
  const float h = f.h;
  drawing.SelectPen(PS_SOLID, 0, colours(SECT_COLOUR_OUTLINE), true);
  frame.Line(-h, 0, h, 0);
  frame.Line(-h, h, h, h);
  drawing.RestorePen();
  drawing.SelectPen(PS_DASH, 0, colours(SECT_COLOUR_OUTLINE), true);
  frame.Line(-h, -0.05f * h, -h, 1.05f * h);
  frame.Line(h, -0.05f * h, h, 1.05f * h);
  drawing.RestorePen();
  drawing.SelectPen(PS_SOLID, 1, colours(SECT_COLOUR_CURVE), true);
  frame.Line(0, 0, 0, h);
  drawing.RestorePen();
  if (!f.bars) return;
  drawing.SelectPen(PS_SOLID, 2, colours(SECT_COLOUR_BARS), true);
  frame.Line(-h, f.d1, h, f.d1);
  if (f.d0 != 0.0f) frame.Line(-h, h - f.d0, h, h - f.d0);
  drawing.RestorePen();
}

void DrawStrains(Frame& frame, CTvxDrawing& drawing, const SectStrainFigure& f, float scale,
                 const SectFigureColours& colours) {
  const float h = f.h, S = scale;
  const float compressed = f.compressionAtZero ? 0.0f : h, tension = h - compressed;
  const float outward = f.compressionAtZero ? -1.0f : 1.0f;  // from the compressed edge away from the section
  // The level of zero creep strain, measured from the compressed edge.
  const float zeroCreep = f.compressionAtZero ? f.dcc : h - f.dcc;
  float as, at, bs, bt;  // the creep profile from A to B
  if (f.ecct < 0.0f) {
    as = S * (f.ecc + f.ecs);
    at = f.ecc < 0.0f ? compressed : zeroCreep;
    bs = S * (f.ecct + f.ecs);
    bt = tension;
  } else {
    as = S * (f.ecc + f.ecs);
    at = compressed;
    bs = S * f.ecs;
    bt = zeroCreep;
  }

  drawing.SelectPen(PS_SOLID, 2, colours(SECT_COLOUR_CURVE), true);
  frame.Line(S * f.ecs, 0, S * f.ecs, h);
  frame.Line(S * f.ec, compressed, S * f.et, tension);
  frame.Line(as, at, bs, bt);
  drawing.RestorePen();

  drawing.SetTextColor(colours(SECT_COLOUR_DIMENSION_TEXT), true);
  // Above the section; on a turned figure always beside the edge x = 0, away
  // from the steel strain beside the other edge (the two met there).
  frame.Label(S * f.ecs, f.turned ? 0.0f : h, f.ecs);
  frame.Label(S * f.ec, compressed, f.ec);
  frame.Label(S * (f.ecc + f.ecs), compressed + outward * 0.1f * h, f.ecc + f.ecs);
  frame.Label(S * f.es, tension, f.es);
  if (f.ecct < 0.0f) frame.Label(S * (f.ecct + f.ecs), tension - outward * 0.1f * h, f.ecct + f.ecs);

  drawing.SelectPen(PS_NULL, 0, 0, true);
  drawing.SetBkMode(kTransparent, true);
  // Hatches run across the depth (the shrinkage part) and along it (the creep part).
  const int across = f.turned ? kHatchHorizontal : kHatchVertical;
  const int along = f.turned ? kHatchVertical : kHatchHorizontal;
  if (f.ecs > f.ec) {
    float level = tension, end = f.ecs;
    if (f.et > f.ecs) {
      const float toLevel = h * (f.ecs - f.ec) / (f.et - f.ec);
      level = f.compressionAtZero ? toLevel : h - toLevel;
    } else {
      end = f.et;
    }
    drawing.SelectHatchBrush(across, colours(SECT_COLOUR_CURVE), true);
    frame.Polygon({{S * f.ec, compressed}, {S * f.ecs, compressed}, {S * f.ecs, level}, {S * end, level}});
    drawing.RestoreBrush();
  }
  drawing.SelectHatchBrush(along, colours(SECT_COLOUR_CURVE), true);
  frame.Polygon({{as, at}, {S * f.ecs, at}, {S * f.ecs, bt}, {S * (f.ecct + f.ecs), bt}});
  drawing.RestoreBrush();
  drawing.RestoreBkMode();
  drawing.RestorePen();
  drawing.RestoreTextColor();
}

}  // namespace

float SectStrainScale(const SectStrainFigure& f) {
  if (!f.results || f.es > kSectStrainLimit) return 0.0f;
  const float range = std::fabs(std::max(f.es, 0.0f) - std::min({0.0f, f.ec, f.ecs}));
  return range > 0.0f ? f.h / (1.5f * range) : 0.0f;
}

bool SectDrawStrainFigure(CTvxDrawing& drawing, const SectStrainFigure& figure, const SectFigureColours& colours) {
  if (!(figure.h > 0.0f)) return false;
  BeginFigure(drawing, figure);
  Frame frame(drawing, figure);
  DrawSection(frame, drawing, figure, colours);
  const float scale = SectStrainScale(figure);
  if (scale > 0.0f) DrawStrains(frame, drawing, figure, scale, colours);
  return true;
}

void SectFigureSection(CKolmiru1TvxRec* root, SectStrainFigure& figure) {
  CBetTGTvxRec* geometry = root ? root->GetGeometry() : nullptr;
  CBetongTverr* section = root ? root->GetSection() : nullptr;
  figure.h = geometry ? geometry->GetHeight() : 0.0f;
  // The figure shows the bars the section was checked with.
  if (section) section->SelectReinforcementSet(BET_SET_PROVIDED);
  CBTArmStrekk* face1 = section ? section->GetFaceList(1) : nullptr;
  CBTArmStrekk* face0 = section ? section->GetFaceList(0) : nullptr;
  figure.bars = face1 && face0;
  if (!figure.bars) return;
  figure.d1 = face1->GetOuterLayerCentreDistance();
  figure.d0 = root->GetModelType() == SECT_MODEL_SINGLE_WALL ? 0.0f : face0->GetOuterLayerCentreDistance();
}
