// The detailing rules of the entered reinforcement: bars and stirrups
// against the beam, the covers, the spacings and the minimum and maximum
// amounts. Every unmet rule becomes an entry of the unmet-requirements list;
// none stops the calculation.
#include <algorithm>
#include <cfloat>

#include "engine/concrete/geometry.h"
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

// Compares the entered bars and stirrups with the beam's geometry, material and calculated
// results, and records each finding with a rule number, span, position and value. The small
// helpers read lists, nodes and areas that may be missing and answer null, 0 or -1 for them. The
// rules run from the whole beam to its members and then to their section points. That last stage
// takes two loops per member: one gathers the largest demands, the next compares the sections with
// them, so the section results must exist before the call.
constexpr int kNoSpan = 2147483647;
// Stands for a missing position or value in an entry. Taken as an upper limit, as for the spacings
// or the largest amount, no finite value exceeds it, so the rule passes.
constexpr float kNoValue = FLT_MAX;

CTvxRecordList* ListOf(CTvxRecord* record, int listId) {
  CTvxRecordList** slot = record ? record->GetListSlot(listId) : nullptr;
  return slot ? *slot : nullptr;
}

// The column is looked up first because a node's class may lack it. A node without a width counts
// as a support of width 0, and the clear span then begins at the node itself.
float NodeValue(CKnuteTvxElem* node, int column) {
  return node && node->GetColInfo(column) ? node->GetFloat(column) : 0.0f;
}

// The member's values the rules compare against.
struct MemberFrame {
  float x0 = 0, w0 = 0, x1 = 0, w1 = 0;  // supports: positions and widths
  float y0 = 0, yb = 0, length = 0;      // top and bottom levels, length
  float clearStart() const { return x0 + w0 / 2; }
  float clearEnd() const { return x1 - w1 / 2; }
};

MemberFrame FrameOf(CStavTvxElem* member) {
  MemberFrame f;
  f.x0 = NodeValue(member->GetStartNode(), CKnuteTvxElem::colX);
  f.w0 = NodeValue(member->GetStartNode(), CKnuteOpplKBElem::colWidth);
  f.x1 = NodeValue(member->GetEndNode(), CKnuteTvxElem::colX);
  f.w1 = NodeValue(member->GetEndNode(), CKnuteOpplKBElem::colWidth);
  f.y0 = RcgTopOffset(member);
  // Levels grow downwards, so the bottom is the top plus the height. The height of the segment at
  // position 0 stands for the whole member in the level rules.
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
    // Kind 1 belongs to face 1 and every other kind to face 0; a result without this record is
    // passed over.
    if (row && (row->GetInt(CTKapBDSnittRec::colKind) == 1 ? 1 : 0) == face)
      largest = std::max(largest, result->GetFloat(BET_KAP_UTILISATION));
  }
  return largest;
}

float TotalArea(CTvxRecordList* list) {
  auto* layers = DynamicDowncast<CBTArmeringRec>(list);
  return layers ? layers->GetTotalArea() : 0.0f;
}

float AnchoredArea(CTvxRecordList* list) {
  auto* layers = DynamicDowncast<CBTArmeringRec>(list);
  return layers ? layers->GetTotalAnchoredArea() : 0.0f;
}

}  // namespace

int CBetBjelkeTvxRec::CheckReinforcementRules() {
  if (!m_pRequirements) return 0;
  // Emptied before the first rule, because the count at the end decides the return value: 1 only
  // if no rule added an entry.
  m_pRequirements->RemoveAll(0, nullptr);
  auto add = [this](int id, int span, float position, float value) {
    m_pRequirements->AddRequirement(id, span, position, value);
  };
  const std::vector<CStavTvxElem*> members = GetMembers();
  CBMatKBRec* material = GetConcreteMaterial();
  // Without a concrete material the nominal cover is 0, so the first cover limit leaves room for
  // the stirrup alone.
  const float cnom = material ? material->GetNominalCover() : 0.0f;
  auto* general = DynamicDowncast<CKGenArmTvxRec>(GetGeneralReinforcement());
  const float sideCover = general ? general->m_sideCover : 0.0f;
  const bool slab = GetModelType() == BEAM_MODEL_CONCRETE_SLAB;
  const float beta1 = material ? material->GetEndSupportMomentShare() : 0.15f;
  const float beta2 = material ? material->GetEndSupportBottomShare() : 0.25f;

  // 1. Bars outside the beam: one entry per face.
  if (!members.empty()) {
    auto* first = DynamicDowncast<CStatikkStavKB>(members.front()->GetStatikkObject());
    auto* last = DynamicDowncast<CStatikkStavKB>(members.back()->GetStatikkObject());
    const float beamStart = first ? first->GetStartX(2 | 8) : 0.0f;
    const float beamEnd = last ? last->GetEndX(2 | 8) : 0.0f;
    const std::pair<CKLArmSKBListe*, int> faces[] = {{m_pBottomBars, 3840}, {m_pTopBars, 3841}};
    for (const auto& [bars, id] : faces) {
      for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(bars)) {
        if (bar->m_start < beamStart || bar->m_end > beamEnd) {
          add(id, kNoSpan, kNoValue, kNoValue);
          break;
        }
      }
    }
  }

  // 2. Per member: stirrups, bar levels and flange bars.
  for (size_t m = 0; m < members.size(); ++m) {
    CStavTvxElem* member = members[m];
    const int span = static_cast<int>(m) + 1;
    const MemberFrame f = FrameOf(member);
    std::vector<CKLArmBKBRec*> stirrups;
    for (CKLArmBKBRec* stirrup : TvxRecordsOf<CKLArmBKBRec>(m_pStirrups))
      if (stirrup->GetSpan() == member) stirrups.push_back(stirrup);
    // The two maxima can come from different stirrups. With covers 30 and 25 and diameters 8 and
    // 12, dmax is 12, while sbmax is the larger of 38 and 37, so 38.
    float dmax = 0, sbmax = 0;
    for (CKLArmBKBRec* stirrup : stirrups) {
      dmax = std::max(dmax, stirrup->m_diameter);
      sbmax = std::max(sbmax, stirrup->m_cover + stirrup->m_diameter);
    }
    // The distance demanded between the concrete face and a bar's surface; sbmax is the distance
    // the entered stirrups take up.
    const float c = cnom + dmax;
    auto* geometry = DynamicDowncast<CBetTGTvxRec>(member->FindSegmentAt(0, true));
    CTvxRecord* stirrupMinimum = geometry ? geometry->GetStirrupMinimumValues() : nullptr;
    const float maxStirrupSpacing = stirrupMinimum ? stirrupMinimum->GetFloat(2) : kNoValue;

    // Each break leaves at most one stirrup entry per member, and the order of the tests decides
    // which rule is named.
    for (CKLArmBKBRec* stirrup : stirrups) {
      // Stirrup positions count from the member's start node and may reach half a support width
      // beyond it. With a width of 300, a start of -150 passes and -151 is reported.
      if (stirrup->m_start + f.x0 < f.x0 - f.w0 / 2 || stirrup->m_end + f.x0 > f.x1 + f.w1 / 2) {
        add(3855, span, stirrup->m_start, kNoValue);
        break;
      }
      if (!slab && stirrup->m_spacing > maxStirrupSpacing) {
        add(3851, span, stirrup->m_start, maxStirrupSpacing);
        break;
      }
      if (stirrup->m_cover < cnom) {
        add(3860, span, stirrup->m_start, stirrup->m_cover);
        break;
      }
    }
    // Bar positions run along the whole beam, so they meet the node positions directly. A bar
    // ending exactly at a support face does not overlap.
    auto overlaps = [&f](CKLArmSKBRec* bar) { return bar->m_end > f.clearStart() && bar->m_start < f.clearEnd(); };
    for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(m_pBottomBars)) {
      if (!overlaps(bar)) continue;
      const float y = bar->m_level, r = bar->m_diameter / 2;
      int id = 0;
      float value = kNoValue;
      // Tested from the outside inwards, so a bar gets one id. With yb 500, c 40, sbmax 45 and
      // diameter 20, level 455 gives 3844 with 450, level 448 gives 3861 with 445, and level 440
      // passes.
      if (y > f.yb)
        id = 3842;
      else if (y > f.yb - c - r)
        id = 3844, value = f.yb - c - r;
      else if (y > f.yb - sbmax - r)
        id = 3861, value = f.yb - sbmax - r;
      else if (y < f.yb / 2)
        id = 3870;
      if (id) {
        add(id, span, bar->m_start, value);
        break;
      }
    }
    for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(m_pTopBars)) {
      if (!overlaps(bar)) continue;
      const float y = bar->m_level, r = bar->m_diameter / 2;
      int id = 0;
      float value = kNoValue;
      // Mirrors the bottom test with levels growing from the top. With y0 0, c 40, sbmax 45 and
      // diameter 20, the limits are 50 and 55.
      if (y < f.y0)
        id = 3843;
      else if (y < f.y0 + c + r)
        id = 3845, value = f.y0 + c + r;
      else if (y < f.y0 + sbmax + r)
        id = 3862, value = f.y0 + sbmax + r;
      else if (y > f.yb / 2)
        id = 3871;
      if (id) {
        add(id, span, bar->m_start, value);
        break;
      }
    }
    if (!geometry || geometry->GetFlangeArea() < 1e-19f) {
      for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(m_pFlangeBars)) {
        if (overlaps(bar)) {
          add(3859, span, bar->m_start, kNoValue);
          break;
        }
      }
    }
  }

  // 3 and 4. Per member, the end-support values, then every section point.
  for (size_t m = 0; m < members.size(); ++m) {
    auto* member = DynamicDowncast<CBetStavTvxElem>(members[m]);
    // A member of another class is left out, but the index still advances, so the span numbers
    // keep matching the beam.
    if (!member) continue;
    const int span = static_cast<int>(m) + 1;
    const bool firstSpan = m == 0, lastSpan = m + 1 == members.size();
    const float halfL = member->GetLength() / 2;
    const std::vector<CBetongTverr*> sections = member->GetConcreteSections();
    float v1 = 0, v2 = 0, vb = 0, vtLeft = 0, vtRight = 0;
    // This pass only gathers. The demands are maxima over the whole member, so none can be
    // compared before all its sections have been read.
    for (CBetongTverr* section : sections) {
      const float x = section->GetX();
      const float ab = AnchoredArea(ListOf(section, BET_LIST_PROVIDED_BOTTOM));
      const float bottomTotal = TotalArea(ListOf(section, BET_LIST_PROVIDED_BOTTOM));
      const float at = AnchoredArea(ListOf(section, BET_LIST_PROVIDED_TOP));
      const float mp = LargestUtilisation(section, 1), mn = LargestUtilisation(section, 0);
      // The left half of the first span takes the total bottom area times beta2, other places the
      // anchored area times beta1. A total of 1000 in that half and an anchored 1200 in the right
      // half give, with shares 0.25 and 0.15, 250 and 180, so v1 is 250. The next line does the
      // same for the right half of the last span.
      v1 = std::max(v1, firstSpan && x <= halfL ? bottomTotal * beta2 : ab * beta1);
      v2 = std::max(v2, lastSpan && x >= halfL ? bottomTotal * beta2 : ab * beta1);
      if (mp > 0) vb = std::max(vb, ab * mp * beta2);
      if (mn > 0) {
        // The middle counts to the left half here, while the checks further down hold a section
        // exactly at midspan against both halves.
        if (x <= halfL)
          vtLeft = std::max(vtLeft, at * mn * beta1);
        else
          vtRight = std::max(vtRight, at * mn * beta1);
      }
    }
    auto* geometry = DynamicDowncast<CBetTGTvxRec>(member->FindSegmentAt(0, true));
    for (CBetongTverr* section : sections) {
      const float x = section->GetX();
      auto entry = [&](int id, float value) { add(id, span, x, value); };
      auto* bottom = DynamicDowncast<CBTArmStrekk>(ListOf(section, BET_LIST_PROVIDED_BOTTOM));
      auto* top = DynamicDowncast<CBTArmStrekk>(ListOf(section, BET_LIST_PROVIDED_TOP));
      const float mp = LargestUtilisation(section, 1), mn = LargestUtilisation(section, 0);
      // The section gets this one entry and its remaining rules are skipped; the code below relies
      // on bottom not being null.
      if (!bottom || bottom->GetCount() == 0) {
        entry(3857, kNoValue);
        continue;
      }
      auto* sectionGeometry = DynamicDowncast<CBetTGTvxRec>(section->GetGeometry());
      if (!sectionGeometry) sectionGeometry = geometry;
      CTvxRecord* minimum = sectionGeometry ? sectionGeometry->GetMinimumValues() : nullptr;
      // The columns of this record depend on the model. A slab has the largest amount in 1 and
      // spacings in 2 and 3; a beam has the flange minimum in 1 and the largest amount in 2.
      // Column 0 is the smallest amount in both.
      const float smain = slab && minimum ? minimum->GetFloat(2) : kNoValue;
      const float ssec = slab && minimum ? std::min(minimum->GetFloat(3), 2 * minimum->GetFloat(2)) : kNoValue;
      // The spacing rules of one face; the first failing layer ends them.
      auto spacing = [&](CBTArmStrekk* list, bool isBottom) {
        bool firstLayer = true;
        for (CBTArmSTvxRec* layer : list->GetLayers()) {
          const float s = CBTArmStrekk::GetLayerBarSpacing(list, layer, sectionGeometry, sideCover, false, isBottom);
          const float smin = layer->GetMinCentreDistance(material);
          // Returning ends only this face's spacing rules; the section's other rules still run.
          if (s < 1) return entry(isBottom ? 3842 : 3843, kNoValue);
          if (s < smin) return entry(isBottom ? 3846 : 3847, smin);
          if (slab && firstLayer) {
            // With smain 250 and ssec 500, a spacing of 300 fails only where mp is above 0 and
            // reports 250. A spacing of 550 fails either way, reporting 250 with tension and 500
            // without.
            if (isBottom && ((s > smain && mp > 0) || s > ssec)) return entry(3863, mp > 0 && s > smain ? smain : ssec);
            if (!isBottom && s > smain && mn > 0) return entry(3864, smain);
          }
          firstLayer = false;
        }
      };
      spacing(bottom, true);
      if (!top || top->GetCount() == 0) {
        // A beam needs top bars at every section that gets this far, a slab only where the top is
        // in tension. A slab can therefore go on with top null, which is why the areas below guard
        // it.
        if (!slab) {
          entry(3856, kNoValue);
          continue;
        }
        if (mn > 0) {
          entry(3856, kNoValue);
          continue;
        }
      } else {
        spacing(top, false);
      }
      const float ab = bottom->GetTotalAnchoredArea(), bottomTotal = bottom->GetTotalArea();
      const float at = top ? top->GetTotalAnchoredArea() : 0.0f, topTotal = top ? top->GetTotalArea() : 0.0f;
      const float flangeTotal = TotalArea(ListOf(section, BET_LIST_PROVIDED_FLANGE));
      const bool tee = sectionGeometry && sectionGeometry->GetInt(CTGeomTvxRec::colType) == 6;
      const float amin = minimum ? minimum->GetFloat(0) : 0.0f;
      const float aminFlange = minimum && !slab && tee ? minimum->GetFloat(1) : amin;
      const float amax = minimum ? minimum->GetFloat(slab ? 1 : 2) : kNoValue;
      // At most one amount entry per section. With top tension the flange bars count too: 200
      // flange, 300 top and 400 bottom make 900 and fail a minimum of 1000. The maximum leaves the
      // flange bars out.
      if (mn > 0 && flangeTotal + topTotal + bottomTotal < aminFlange)
        entry(3865, aminFlange);
      else if (mp > 0 && topTotal + bottomTotal < amin)
        entry(3865, amin);
      else if (topTotal + bottomTotal > amax)
        entry(3866, amax);
      if (bottomTotal < v1 && x <= halfL) entry(3852, v1);
      if (bottomTotal < v2 && x >= halfL) entry(3852, v2);
      if (mp > 0 && ab < vb) entry(3853, vb);
      float t = 0;
      if (mn > 0 && at < vtLeft && x <= halfL) entry(3854, vtLeft), t = std::max(t, vtLeft);
      if (mn > 0 && at < vtRight && x >= halfL) entry(3854, vtRight), t = std::max(t, vtRight);
      // Both faces are designed at an end of the whole beam.
      auto* statics = dynamic_cast<IBetSectionStatics*>(section->GetStatikkObject());
      if (((statics && statics->IsAtMemberEnd()) || mn > 0) && at < t) entry(3849, t);
      if (!slab) {
        auto* stirrupList = DynamicDowncast<CBTArmBoyleRec>(ListOf(section, BET_LIST_PROVIDED_STIRRUPS));
        // Without a stirrup list a beam section skips the crack and stress rules below as well.
        if (!stirrupList) {
          entry(3858, kNoValue);
          continue;
        }
        CTvxRecord* stirrupMinimum = sectionGeometry ? sectionGeometry->GetStirrupMinimumValues() : nullptr;
        const float aswMin = stirrupMinimum ? stirrupMinimum->GetFloat(1) : 0.0f;
        if (stirrupList->GetAreaPerLength() * 1000 < aswMin) entry(3850, aswMin);
      }
      float wb = 0, wt = 0, sigmaC = 0, sigmaCLimit = 0, sigmaS = 0, sigmaSLimit = 0;
      for (auto* row : TvxRecordsOf<CTRisEuroBDSnittRec>(ListOf(section, TEK_LIST_CRACK))) {
        const float total = row->GetFloat(CTRisBDSnittRec::colLongTerm) + row->GetFloat(CTRisBDSnittRec::colShortTerm);
        // The sign of the total picks the face: negative the bottom, positive the top. A total of
        // 0 counts for both.
        if (total <= 0) wb = std::max(wb, row->GetCrackMinimumArea(true));
        if (total >= 0) wt = std::max(wt, row->GetCrackMinimumArea(false));
        float limit = 0;
        const float concrete = row->GetConcreteStress(limit, true);
        // Both extremes start at 0, so a concrete value is kept only if negative and a steel value
        // only if positive. The limit is taken from the same row as the extreme it is reported
        // for.
        if (concrete < sigmaC) sigmaC = concrete, sigmaCLimit = limit;
        const float steel = row->GetSteelStress(limit, true);
        if (steel > sigmaS) sigmaS = steel, sigmaSLimit = limit;
      }
      if (ab < wb) entry(3867, wb);
      if (at < wt) entry(3867, wt);
      if (sigmaC < 0) entry(3868, sigmaCLimit);
      if (sigmaS > 0) entry(3869, sigmaSLimit);
    }
  }
  return m_pRequirements->GetCount() == 0 ? 1 : 0;
}
