// The detailing rules of the entered reinforcement: bars and stirrups
// against the beam, the covers, the spacings and the minimum and maximum
// amounts. Every unmet rule becomes an entry of the unmet-requirements list;
// none stops the calculation.
#include <algorithm>
#include <cfloat>

#include "engine/concrete/geometry.h"
#include "engine/concrete/min_values.h"
#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/concrete/section_rows.h"
#include "engine/concrete/stirrup.h"
#include "engine/statics/beam_solver.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_root.h"

namespace {

constexpr int kNoSpan = 2147483647;
constexpr float kNoValue = FLT_MAX;

CTvxRecordList* ListOf(CTvxRecord* record, int listId) {
  CTvxRecordList** slot = record ? record->GetListSlot(listId) : nullptr;
  return slot ? *slot : nullptr;
}

float NodeValue(CKnuteTvxElem* node, int column) {
  return node && node->GetColInfo(column) ? node->GetFloat(column) : 0.0f;
}

// The member's values the rules compare against.
struct MemberFrame {
  float x0 = 0, w0 = 0, x1 = 0, w1 = 0;  // supports: positions and widths
  float y0 = 0, yb = 0, length = 0;      // top and bottom levels, length
  float clearStart() const { return x0 + w0 / 2; }
  float clearEnd() const { return x1 - w1 / 2; }
  // Whether a bar reaches into the clear span between the supports.
  bool Overlaps(const CKLArmSKBRec* bar) const { return bar->m_end > clearStart() && bar->m_start < clearEnd(); }
};

MemberFrame FrameOf(CStavTvxElem* member) {
  MemberFrame f;
  f.x0 = NodeValue(member->GetStartNode(), CKnuteTvxElem::colX);
  f.w0 = NodeValue(member->GetStartNode(), CKnuteOpplKBElem::colWidth);
  f.x1 = NodeValue(member->GetEndNode(), CKnuteTvxElem::colX);
  f.w1 = NodeValue(member->GetEndNode(), CKnuteOpplKBElem::colWidth);
  f.y0 = RcgTopOffset(member);
  f.yb = f.y0 + RcgSectionHeight(member->FindSegmentAt(0, true));
  f.length = member->GetLength();
  return f;
}

// The largest utilisation of the capacity results of one face (1 bottom in
// tension, 0 top); -1 without.
float LargestUtilisation(CTvxRecord* section, int face) {
  float largest = -1;
  for (CTvxRecord* result : TvxRecordsOf<CTvxRecord>(ListOf(section, BET_LIST_CAPACITY_RESULTS))) {
    CTvxRecord* row = result->GetPtr(0);
    if (row && (row->GetInt(CTKapBDSnittRec::colKind) == 1 ? 1 : 0) == face)
      largest = std::max(largest, result->GetFloat(BET_KAP_UTILISATION));
  }
  return largest;
}

// The effective depth of a face's bars: h less the area-weighted level of
// the bottom bars, or the level of the top bars; 0 without bars.
float FaceDepth(CBTArmStrekk* list, CBetTGTvxRec* geometry, bool bottom) {
  if (!list || !geometry) return 0.0f;
  float area = 0.0f, moment = 0.0f;
  for (CBTArmSTvxRec* layer : list->EachLayer()) {
    area += layer->GetArea();
    moment += layer->GetArea() * layer->GetDepth(geometry);
  }
  if (!(area > 0.0f)) return 0.0f;
  return bottom ? geometry->GetHeight() - moment / area : moment / area;
}

float TotalArea(CTvxRecordList* list) {
  auto* layers = DynamicDowncast<CBTArmeringRec>(list);
  return layers ? layers->GetTotalArea() : 0.0f;
}

float AnchoredArea(CTvxRecordList* list) {
  auto* layers = DynamicDowncast<CBTArmeringRec>(list);
  return layers ? layers->GetTotalAnchoredArea() : 0.0f;
}

// The largest end-support shares of one member's section points: the
// bottom area each end support needs (v1 start, v2 end), the anchored bottom
// area in tension (vb) and the anchored top area in tension left and right
// of midspan.
struct AnchorageDemand {
  float v1 = 0, v2 = 0, vb = 0, vtLeft = 0, vtRight = 0;
};

// The stresses and minimum areas of the crack control of one section point.
struct CrackDemand {
  float wb = 0, wt = 0, sigmaC = 0, sigmaCLimit = 0, sigmaS = 0, sigmaSLimit = 0;
};

// The rules of one beam. Each check adds its unmet rules in the order the
// list shows them; the order of the calls is the order of the entries.
class DetailingRules {
 public:
  explicit DetailingRules(CBetBjelkeTvxRec& beam)
      : m_beam(beam),
        m_requirements(beam.GetRequirements()),
        m_material(beam.GetConcreteMaterial()),
        m_slab(beam.GetModelType() == BEAM_MODEL_CONCRETE_SLAB) {
    m_cnom = m_material ? m_material->GetNominalCover() : 0.0f;
    auto* general = DynamicDowncast<CKGenArmTvxRec>(beam.GetGeneralReinforcement());
    m_sideCover = general ? general->m_sideCover : 0.0f;
    m_beta1 = m_material ? m_material->GetEndSupportMomentShare() : 0.15f;
    m_beta2 = m_material ? m_material->GetEndSupportBottomShare() : 0.25f;
  }

  void CheckBarsWithinBeam(const std::vector<CStavTvxElem*>& members);
  void CheckMemberBars(CStavTvxElem* member, int span);
  void CheckSectionPoints(CBetStavTvxElem* member, int span, bool firstSpan, bool lastSpan);

 private:
  // The section point being checked and the values its rules share.
  struct Point {
    int span = 0;
    float x = 0, halfL = 0, mp = 0, mn = 0;
    CBetongTverr* section = nullptr;
    CBetTGTvxRec* geometry = nullptr;
    CTvxRecord* minimum = nullptr;
    CBTArmStrekk* bottom = nullptr;
    CBTArmStrekk* top = nullptr;
  };

  void Add(int id, int span, float position, float value) { m_requirements->AddRequirement(id, span, position, value); }
  void Add(const Point& p, int id, float value) { Add(id, p.span, p.x, value); }

  void CheckStirrupRegions(const std::vector<CKLArmBKBRec*>& stirrups, const MemberFrame& f, int span,
                           float maxSpacing);
  void CheckBottomBarLevels(const MemberFrame& f, int span, float c, float sbmax);
  void CheckTopBarLevels(const MemberFrame& f, int span, float c, float sbmax);
  AnchorageDemand EndSupportDemand(CBetStavTvxElem* member, bool firstSpan, bool lastSpan);
  void CheckSectionPoint(Point& p, const AnchorageDemand& demand);
  void CheckBarSpacing(const Point& p, CBTArmStrekk* list, bool isBottom);
  bool CheckTopBarsPresent(const Point& p);
  void CheckMainAmount(const Point& p);
  void CheckEndAnchorage(const Point& p, const AnchorageDemand& demand);
  bool CheckStirrupMinimum(const Point& p);
  void CheckCrackControl(const Point& p);

  CBetBjelkeTvxRec& m_beam;
  CMinMangelKBListe* m_requirements;
  CBMatKBRec* m_material;
  const bool m_slab;
  float m_cnom = 0, m_sideCover = 0, m_beta1 = 0, m_beta2 = 0;
};

// Bars outside the beam: one entry per face.
void DetailingRules::CheckBarsWithinBeam(const std::vector<CStavTvxElem*>& members) {
  if (members.empty()) return;
  auto* first = DynamicDowncast<CStatikkStavKB>(members.front()->GetStatikkObject());
  auto* last = DynamicDowncast<CStatikkStavKB>(members.back()->GetStatikkObject());
  const float beamStart = first ? first->GetStartX(2 | 8) : 0.0f;
  const float beamEnd = last ? last->GetEndX(2 | 8) : 0.0f;
  const std::pair<CKLArmSKBListe*, int> faces[] = {{m_beam.GetBottomBars(), kRcgBottomBarsOutsideBeam},
                                                   {m_beam.GetTopBars(), kRcgTopBarsOutsideBeam}};
  for (const auto& [bars, id] : faces) {
    for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(bars)) {
      if (bar->m_start < beamStart || bar->m_end > beamEnd) {
        Add(id, kNoSpan, kNoValue, kNoValue);
        break;
      }
    }
  }
}

// Per member: stirrups, bar levels and flange bars.
void DetailingRules::CheckMemberBars(CStavTvxElem* member, int span) {
  const MemberFrame f = FrameOf(member);
  std::vector<CKLArmBKBRec*> stirrups;
  for (CKLArmBKBRec* stirrup : TvxRecordsOf<CKLArmBKBRec>(m_beam.GetStirrups()))
    if (stirrup->GetSpan() == member) stirrups.push_back(stirrup);
  float dmax = 0, sbmax = 0;
  for (CKLArmBKBRec* stirrup : stirrups) {
    dmax = std::max(dmax, stirrup->m_diameter);
    sbmax = std::max(sbmax, stirrup->m_cover + stirrup->m_diameter);
  }
  const float c = m_cnom + dmax;
  auto* geometry = DynamicDowncast<CBetTGTvxRec>(member->FindSegmentAt(0, true));
  CTvxRecord* stirrupMinimum = geometry ? geometry->GetStirrupMinimumValues() : nullptr;
  const float maxStirrupSpacing = stirrupMinimum ? stirrupMinimum->GetFloat(2) : kNoValue;

  CheckStirrupRegions(stirrups, f, span, maxStirrupSpacing);
  CheckBottomBarLevels(f, span, c, sbmax);
  CheckTopBarLevels(f, span, c, sbmax);
  if (!geometry || geometry->GetFlangeArea() < 1e-19f) {
    for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(m_beam.GetFlangeBars())) {
      if (f.Overlaps(bar)) {
        Add(kRcgFlangeBarsWithoutFlange, span, bar->m_start, kNoValue);
        break;
      }
    }
  }
}

// The first stirrup region that breaks a rule gives the member's entry.
void DetailingRules::CheckStirrupRegions(const std::vector<CKLArmBKBRec*>& stirrups, const MemberFrame& f, int span,
                                         float maxSpacing) {
  for (CKLArmBKBRec* stirrup : stirrups) {
    if (stirrup->m_start + f.x0 < f.x0 - f.w0 / 2 || stirrup->m_end + f.x0 > f.x1 + f.w1 / 2) {
      Add(kRcgStirrupsOutsideBeam, span, stirrup->m_start, kNoValue);
      return;
    }
    if (!m_slab && stirrup->m_spacing > maxSpacing) {
      Add(kRcgStirrupSpacingTooLarge, span, stirrup->m_start, maxSpacing);
      return;
    }
    if (stirrup->m_cover < m_cnom) {
      Add(kRcgStirrupCover, span, stirrup->m_start, stirrup->m_cover);
      return;
    }
  }
}

// The level of the bottom bars against the beam's underside, its cover (c)
// and the stirrups (sbmax); the first bar that breaks one gives the entry.
void DetailingRules::CheckBottomBarLevels(const MemberFrame& f, int span, float c, float sbmax) {
  for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(m_beam.GetBottomBars())) {
    if (!f.Overlaps(bar)) continue;
    const float y = bar->m_level, r = bar->m_diameter / 2;
    int id = 0;
    float value = kNoValue;
    if (y > f.yb)
      id = kRcgBottomBarsBelowBeam;
    else if (y > f.yb - c - r)
      id = kRcgBottomBarsCover, value = f.yb - c - r;
    else if (y > f.yb - sbmax - r)
      id = kRcgBottomBarsMeetStirrups, value = f.yb - sbmax - r;
    else if (y < f.yb / 2)
      id = kRcgBottomBarsInTop;
    if (id) {
      Add(id, span, bar->m_start, value);
      return;
    }
  }
}

// The top bars' counterpart of CheckBottomBarLevels, against the top face.
void DetailingRules::CheckTopBarLevels(const MemberFrame& f, int span, float c, float sbmax) {
  for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(m_beam.GetTopBars())) {
    if (!f.Overlaps(bar)) continue;
    const float y = bar->m_level, r = bar->m_diameter / 2;
    int id = 0;
    float value = kNoValue;
    if (y < f.y0)
      id = kRcgTopBarsAboveBeam;
    else if (y < f.y0 + c + r)
      id = kRcgTopBarsCover, value = f.y0 + c + r;
    else if (y < f.y0 + sbmax + r)
      id = kRcgTopBarsMeetStirrups, value = f.y0 + sbmax + r;
    else if (y > f.yb / 2)
      id = kRcgTopBarsInBottom;
    if (id) {
      Add(id, span, bar->m_start, value);
      return;
    }
  }
}

AnchorageDemand DetailingRules::EndSupportDemand(CBetStavTvxElem* member, bool firstSpan, bool lastSpan) {
  AnchorageDemand d;
  const float halfL = member->GetLength() / 2;
  for (CBetongTverr* section : member->GetConcreteSections()) {
    const float x = section->GetX();
    const float ab = AnchoredArea(ListOf(section, BET_LIST_PROVIDED_BOTTOM));
    const float bottomTotal = TotalArea(ListOf(section, BET_LIST_PROVIDED_BOTTOM));
    const float at = AnchoredArea(ListOf(section, BET_LIST_PROVIDED_TOP));
    const float mp = LargestUtilisation(section, 1), mn = LargestUtilisation(section, 0);
    d.v1 = std::max(d.v1, firstSpan && x <= halfL ? bottomTotal * m_beta2 : ab * m_beta1);
    d.v2 = std::max(d.v2, lastSpan && x >= halfL ? bottomTotal * m_beta2 : ab * m_beta1);
    if (mp > 0) d.vb = std::max(d.vb, ab * mp * m_beta2);
    if (mn > 0) {
      if (x <= halfL)
        d.vtLeft = std::max(d.vtLeft, at * mn * m_beta1);
      else
        d.vtRight = std::max(d.vtRight, at * mn * m_beta1);
    }
  }
  return d;
}

// Per member, the end-support values, then every section point.
void DetailingRules::CheckSectionPoints(CBetStavTvxElem* member, int span, bool firstSpan, bool lastSpan) {
  const AnchorageDemand demand = EndSupportDemand(member, firstSpan, lastSpan);
  auto* geometry = DynamicDowncast<CBetTGTvxRec>(member->FindSegmentAt(0, true));
  for (CBetongTverr* section : member->GetConcreteSections()) {
    Point p;
    p.span = span;
    p.x = section->GetX();
    p.halfL = member->GetLength() / 2;
    p.section = section;
    p.bottom = DynamicDowncast<CBTArmStrekk>(ListOf(section, BET_LIST_PROVIDED_BOTTOM));
    p.top = DynamicDowncast<CBTArmStrekk>(ListOf(section, BET_LIST_PROVIDED_TOP));
    p.mp = LargestUtilisation(section, 1);
    p.mn = LargestUtilisation(section, 0);
    p.geometry = DynamicDowncast<CBetTGTvxRec>(section->GetGeometry());
    if (!p.geometry) p.geometry = geometry;
    CheckSectionPoint(p, demand);
  }
}

// A missing face or missing stirrups end the point's rules: the ones after
// them compare against what is not there.
void DetailingRules::CheckSectionPoint(Point& p, const AnchorageDemand& demand) {
  if (!p.bottom || p.bottom->GetCount() == 0) return Add(p, kRcgBottomBarsMissing, kNoValue);
  p.minimum = p.geometry ? p.geometry->GetMinimumValues() : nullptr;
  CheckBarSpacing(p, p.bottom, true);
  if (!CheckTopBarsPresent(p)) return;
  CheckMainAmount(p);
  CheckEndAnchorage(p, demand);
  if (!CheckStirrupMinimum(p)) return;
  CheckCrackControl(p);
}

// The spacing rules of one face; the first failing layer ends them.
void DetailingRules::CheckBarSpacing(const Point& p, CBTArmStrekk* list, bool isBottom) {
  const float smain = m_slab && p.minimum ? p.minimum->GetFloat(2) : kNoValue;
  const float ssec = m_slab && p.minimum ? std::min(p.minimum->GetFloat(3), 2 * p.minimum->GetFloat(2)) : kNoValue;
  bool firstLayer = true;
  for (CBTArmSTvxRec* layer : list->GetLayers()) {
    const float s = CBTArmStrekk::GetLayerBarSpacing(list, layer, p.geometry, m_sideCover, false, isBottom);
    const float smin = layer->GetMinCentreDistance(m_material);
    if (s < 1) return Add(p, isBottom ? kRcgBottomBarsBelowBeam : kRcgTopBarsAboveBeam, kNoValue);
    if (s < smin) return Add(p, isBottom ? kRcgBottomSpacingTooSmall : kRcgTopSpacingTooSmall, smin);
    if (m_slab && firstLayer) {
      if (isBottom && ((s > smain && p.mp > 0) || s > ssec))
        return Add(p, kRcgBottomSpacingTooLarge, p.mp > 0 && s > smain ? smain : ssec);
      if (!isBottom && s > smain && p.mn > 0) return Add(p, kRcgTopSpacingTooLarge, smain);
    }
    firstLayer = false;
  }
}

// A beam needs top bars everywhere, a slab only where the top is in
// tension; false when they are missing there.
bool DetailingRules::CheckTopBarsPresent(const Point& p) {
  if (p.top && p.top->GetCount() != 0) {
    CheckBarSpacing(p, p.top, false);
    return true;
  }
  if (!m_slab || p.mn > 0) {
    Add(p, kRcgTopBarsMissing, kNoValue);
    return false;
  }
  return true;
}

// The main reinforcement against the minimum (with the flange bars when the
// top is in tension) and the maximum of the section's geometry.
void DetailingRules::CheckMainAmount(const Point& p) {
  const float bottomTotal = p.bottom->GetTotalArea();
  const float topTotal = p.top ? p.top->GetTotalArea() : 0.0f;
  const float flangeTotal = TotalArea(ListOf(p.section, BET_LIST_PROVIDED_FLANGE));
  const bool tee = p.geometry && p.geometry->GetInt(CTGeomTvxRec::colType) == 6;
  // The geometry's minimum areas are worked out at d = 0.9 h, all a shape
  // without bars can take; As,min = max(0.26 fctm / fyk, 0.0013) bt d grows
  // with d, and here the bars of the tension face give it.
  const bool byDepth = DynamicDowncast<CMinArmBjeEURec>(p.minimum) || DynamicDowncast<CMinArmDekEURec>(p.minimum);
  const float h = p.geometry ? p.geometry->GetHeight() : 0.0f;
  auto atDepth = [&](float area, CBTArmStrekk* face, bool bottom) {
    const float d = FaceDepth(face, p.geometry, bottom);
    return byDepth && d > 0.0f && h > 0.0f ? area * d / (0.9f * h) : area;
  };
  const float aminGeometry = p.minimum ? p.minimum->GetFloat(0) : 0.0f;
  const float amin = atDepth(aminGeometry, p.bottom, true);
  const float aminFlange = atDepth(p.minimum && !m_slab && tee ? p.minimum->GetFloat(1) : aminGeometry, p.top, false);
  const float amax = p.minimum ? p.minimum->GetFloat(m_slab ? 1 : 2) : kNoValue;
  if (p.mn > 0 && flangeTotal + topTotal + bottomTotal < aminFlange)
    Add(p, kRcgMainBelowMinimum, aminFlange);
  else if (p.mp > 0 && topTotal + bottomTotal < amin)
    Add(p, kRcgMainBelowMinimum, amin);
  else if (topTotal + bottomTotal > amax)
    Add(p, kRcgMainAboveMaximum, amax);
}

// The bars carried to the end supports and through the tension zones.
void DetailingRules::CheckEndAnchorage(const Point& p, const AnchorageDemand& d) {
  const float ab = p.bottom->GetTotalAnchoredArea(), bottomTotal = p.bottom->GetTotalArea();
  const float at = p.top ? p.top->GetTotalAnchoredArea() : 0.0f;
  if (bottomTotal < d.v1 && p.x <= p.halfL) Add(p, kRcgBottomAtSupportTooSmall, d.v1);
  if (bottomTotal < d.v2 && p.x >= p.halfL) Add(p, kRcgBottomAtSupportTooSmall, d.v2);
  if (p.mp > 0 && ab < d.vb) Add(p, kRcgBottomInTensionTooSmall, d.vb);
  float t = 0;
  if (p.mn > 0 && at < d.vtLeft && p.x <= p.halfL)
    Add(p, kRcgTopInTensionTooSmall, d.vtLeft), t = std::max(t, d.vtLeft);
  if (p.mn > 0 && at < d.vtRight && p.x >= p.halfL)
    Add(p, kRcgTopInTensionTooSmall, d.vtRight), t = std::max(t, d.vtRight);
  // Both faces are designed at an end of the whole beam.
  auto* statics = dynamic_cast<IBetSectionStatics*>(p.section->GetStatikkObject());
  if (((statics && statics->IsAtMemberEnd()) || p.mn > 0) && at < t) Add(p, kRcgTopBelowEndMinimum, t);
}

// A beam's stirrups against the geometry's minimum (slabs have none); false
// when the point has no stirrups.
bool DetailingRules::CheckStirrupMinimum(const Point& p) {
  if (m_slab) return true;
  auto* stirrupList = DynamicDowncast<CBTArmBoyleRec>(ListOf(p.section, BET_LIST_PROVIDED_STIRRUPS));
  if (!stirrupList) {
    Add(p, kRcgStirrupsMissing, kNoValue);
    return false;
  }
  CTvxRecord* stirrupMinimum = p.geometry ? p.geometry->GetStirrupMinimumValues() : nullptr;
  const float aswMin = stirrupMinimum ? stirrupMinimum->GetFloat(1) : 0.0f;
  if (stirrupList->GetAreaPerLength() * 1000 < aswMin) Add(p, kRcgStirrupsBelowMinimum, aswMin);
  return true;
}

CrackDemand CrackDemandOf(CBetongTverr* section) {
  CrackDemand d;
  for (auto* row : TvxRecordsOf<CTRisEuroBDSnittRec>(ListOf(section, TEK_LIST_CRACK))) {
    const float total = row->GetFloat(CTRisBDSnittRec::colLongTerm) + row->GetFloat(CTRisBDSnittRec::colShortTerm);
    if (total <= 0) d.wb = std::max(d.wb, row->GetCrackMinimumArea(true));
    if (total >= 0) d.wt = std::max(d.wt, row->GetCrackMinimumArea(false));
    float limit = 0;
    const float concrete = row->GetConcreteStress(limit, true);
    if (concrete < d.sigmaC) d.sigmaC = concrete, d.sigmaCLimit = limit;
    const float steel = row->GetSteelStress(limit, true);
    if (steel > d.sigmaS) d.sigmaS = steel, d.sigmaSLimit = limit;
  }
  return d;
}

// The crack control's minimum areas and stress limits.
void DetailingRules::CheckCrackControl(const Point& p) {
  const float ab = p.bottom->GetTotalAnchoredArea();
  const float at = p.top ? p.top->GetTotalAnchoredArea() : 0.0f;
  const CrackDemand d = CrackDemandOf(p.section);
  if (ab < d.wb) Add(p, kRcgBelowCrackMinimum, d.wb);
  if (at < d.wt) Add(p, kRcgBelowCrackMinimum, d.wt);
  if (d.sigmaC < 0) Add(p, kRcgCrackConcreteStress, d.sigmaCLimit);
  if (d.sigmaS > 0) Add(p, kRcgCrackSteelStress, d.sigmaSLimit);
}

}  // namespace

int CBetBjelkeTvxRec::CheckReinforcementRules() {
  if (!m_pRequirements) return 0;
  m_pRequirements->RemoveAll(0, nullptr);
  const std::vector<CStavTvxElem*> members = GetMembers();
  // The rules read the bars and change none of them.
  const CBTArmSTvxRec::AnchorageHold anchorage;
  DetailingRules rules(*this);
  rules.CheckBarsWithinBeam(members);
  for (size_t m = 0; m < members.size(); ++m) rules.CheckMemberBars(members[m], static_cast<int>(m) + 1);
  for (size_t m = 0; m < members.size(); ++m) {
    if (auto* member = DynamicDowncast<CBetStavTvxElem>(members[m]))
      rules.CheckSectionPoints(member, static_cast<int>(m) + 1, m == 0, m + 1 == members.size());
  }
  return m_pRequirements->GetCount() == 0 ? 1 : 0;
}
