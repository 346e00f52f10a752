#include "programs/footings/calculation/footing_design.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/concrete/section_checks.h"
#include "engine/slabs/column_engine.h"
#include "engine/slabs/column_geometry.h"
#include "engine/slabs/column_section.h"
#include "engine/slabs/punching_plate.h"
#include "engine/slabs/punching_records.h"
#include "framework/records/program_document.h"
#include "platform/core/services.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/calculation/footing_design_math.h"
#include "programs/footings/model/footing_kinds.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/calculation/footing_plate.h"
#include "programs/footings/calculation/footing_sections.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/model/footings_root.h"

namespace {
// Warning bits of the concrete checks (index 0 of the document's table).
constexpr unsigned kWarnMoment = 0x400, kWarnShear = 0x800, kWarnCrack = 0x1000, kWarnCrushing = 0x20;
constexpr unsigned kWarnCompressionBars = 0x20000000;
// No bar size leaves the clear distance between the bars (EN 1992-1-1 8.2(2)).
constexpr unsigned kWarnNoBuildableBars = GEO_WARN_NO_BUILDABLE_BARS;
constexpr UINT IDS_NEEDS_COMPRESSION_BARS = 20034;
// The bars' anchorage factor of a designed layer.
constexpr float kDesignAnchorage = 0.3f;

// The most starter bars the design puts on one face of a column.
constexpr int kMostColumnBars = 20;

}  // namespace

GeoStrip GeoStripOf(CBMatGeotRec& m, double d) {
  GeoStrip s;
  s.d = d;
  s.fcd = m.m_fcd;
  s.fyd = m.m_fyk / m.m_gammaS;
  s.es = m.m_es > 0 ? m.m_es : 200000.0;
  return s;
}

// The least bottom bars (mm2/m, from `area` up) of a strip 1000 wide at
// depth d whose shear resistance without shear reinforcement (6.2.2(1))
// carries `shear` (kN/m); VRd,c grows with rho_l only up to 0.02, so that is
// the most it gives: answered also when even it does not carry the shear.
double GeoShearCarryingArea(CBMatGeotRec& m, double d, double shear, double area) {
  auto resistance = [&](double as) { return BetComputeVRdc(m, 0, 0, 1000, float(d), float(as)) / 1000; };
  if (!(d > 0) || resistance(area) >= shear) return area;
  const double most = 0.02 * 1000 * d;
  if (most <= area) return area;
  if (resistance(most) < shear) return most;
  double low = area, high = most;
  while (high - low > 0.01) {
    const double mid = (low + high) / 2;
    (resistance(mid) >= shear ? high : low) = mid;
  }
  return high;
}

GeoFootingDesign::GeoFootingDesign(CTvxRarovaKjor& root) : m_root(root) {
  m_problem = root.GetProblem();
  m_material = root.GetMaterialRecord();
  if (auto* pad = DynamicDowncast<CGFundProblem>(m_problem)) {
    m_pad = true;
    m_padProblem = pad;
    m_thickness = pad->m_thickness;
    m_depth = pad->m_depth;
    m_columnX = pad->ColumnWidth();
    m_columnZ = pad->ColumnLength();
    m_formula = pad->m_punchingFormula;
    m_directions.push_back({"X", GEO_LIST_BOTTOM_BARS, pad->m_width, pad->m_length, pad->m_columnX, m_columnX});
    m_directions.push_back({"Z", GEO_LIST_BOTTOM_BARS_Z, pad->m_length, pad->m_width, pad->m_columnZ, m_columnZ});
  } else if (auto* strip = DynamicDowncast<CGStripeProblem>(m_problem)) {
    m_thickness = strip->m_thickness;
    m_depth = strip->m_depth;
    m_directions.push_back(
        {"X", GEO_LIST_BOTTOM_BARS, strip->m_width, 1000.0, strip->m_wallPosition, strip->m_wallThickness});
  }
  for (Direction& dir : m_directions) ReadBars(dir);
  // Each direction's cover says where its bars lie when the covers put one
  // layer on the other; covers that would put both in one plane (the user
  // kept them) stack the layers, the width direction's outermost.
  const bool layered =
      m_directions.size() == 2 && CGFundProblem::CoversAgree(m_directions[0].diameter, m_directions[0].cover,
                                                             m_directions[1].diameter, m_directions[1].cover);
  double below = 0;
  for (Direction& dir : m_directions) {
    dir.d = m_thickness - dir.cover - (layered ? 0 : below) - dir.diameter / 2;
    below += dir.diameter;
  }
}

void GeoFootingDesign::ReadBars(Direction& dir) const {
  auto* data = m_material ? DynamicDowncast<CKGenArmTvxRec>(m_material->GetGenArmRecord(dir.bottomList)) : nullptr;
  dir.diameter = data ? data->m_bottomDiameter : 12;
  dir.cover = data ? data->m_bottomCover : 50;
  CTvxRecordList* list = m_problem ? m_problem->GetList(dir.bottomList) : nullptr;
  const std::vector<CLArmSGeoRec*> layers = TvxRecordsOf<CLArmSGeoRec>(list);
  dir.area = 0;
  for (CLArmSGeoRec* layer : layers) {
    // A pad's layer in a band counts for its share of the length across it.
    double share = 1;
    if (auto* pad = DynamicDowncast<CLArmFGeoRec>(layer);
        pad && dir.length > 0 && pad->m_acrossEnd > pad->m_acrossStart)
      share = std::min((pad->m_acrossEnd - pad->m_acrossStart) / dir.length, 1.0);
    dir.area += share * layer->GetAreaPerMetre();
  }
  if (layers.empty()) return;
  dir.diameter = layers.front()->m_diameter;
  dir.cover = layers.front()->m_cover;
  // The mean spacing of the bars over the length: one layer's own.
  dir.spacing = dir.area > 0 ? 1000 * GeoBarArea(dir.diameter) / dir.area : layers.front()->m_spacing;
}

bool GeoFootingDesign::HasBars() const {
  for (const Direction& dir : m_directions)
    if (!(dir.area > 0)) return false;
  return IsReady();
}

double GeoFootingDesign::MeanDepth() const {
  double sum = 0;
  for (const Direction& dir : m_directions) sum += dir.d;
  return m_directions.empty() ? 0 : sum / m_directions.size();
}

std::vector<GeoFootingDesign::Actions> GeoFootingDesign::GetActions(int type) const {
  std::vector<Actions> all;
  CTvxRecordList* combinations = m_problem ? m_problem->GetList(TEK_LIST_COMBINATIONS) : nullptr;
  auto* soil = m_pad ? DynamicDowncast<CGFundProblem>(m_problem)->GetSubsoil()
                     : DynamicDowncast<CGStripeProblem>(m_problem)->GetSubsoil();
  // The footing and the soil on it weigh with the type's unfavourable factor.
  const double concrete = m_problem ? FootingConcreteWeight(*m_problem) : 0.025;
  const double weight =
      m_thickness * concrete + std::max(m_depth - m_thickness, 0.0) * (soil ? soil->m_weight : 20.0) / 1000;
  for (CKombGeoRec* c : TvxRecordsOf<CKombGeoRec>(combinations)) {
    if (c->GetType() != type) continue;
    Actions a;
    a.combination = c;
    double hx = 0, hz = 0;
    for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(c->GetRows())) {
      auto* loadCase = DynamicDowncast<CLastGeoRec>(row->GetPtr(CEnkKombTvxRec::colLoadCase));
      if (!loadCase) continue;
      const double f = double(row->m_gammaMax) * row->m_psi;
      a.n += f * loadCase->m_vertical;
      a.mz += f * loadCase->m_moment;
      hx += f * loadCase->m_horizontal;
      if (auto* pad = DynamicDowncast<CLastFundRec>(loadCase)) {
        a.mx += f * pad->m_momentX;
        hz += f * pad->m_horizontalZ;
      }
    }
    // The horizontal forces act at the column top, at ground level.
    a.mz += hx * m_depth / 1000;
    a.mx += hz * m_depth / 1000;
    float gammaMax = 1, gammaMin = 1;
    m_root.GetPartialFactors(type, 1, 0, gammaMax, gammaMin);
    a.w = gammaMax * weight;
    double plan = 1;
    for (const Direction& dir : m_directions) plan *= m_pad ? dir.width / 1000 : 1;
    if (!m_pad) plan = m_directions.empty() ? 0 : m_directions[0].width / 1000;
    a.total = a.n + a.w * plan;
    for (size_t i = 0; i < m_directions.size() && i < 2; ++i) {
      const Direction& dir = m_directions[i];
      const double moment = i == 0 ? a.mz : a.mx;
      a.e[i] = a.total > 0 ? (a.n * (dir.centre - dir.width / 2) + moment * 1000) / a.total : 0;
    }
    all.push_back(a);
  }
  return all;
}

GeoFootingDesign::Face GeoFootingDesign::FaceActions(const Actions& a, int i, bool high) const {
  const Direction& dir = m_directions[i];
  const double face = high ? dir.centre + dir.extent / 2 : dir.centre - dir.extent / 2;
  const double edge = high ? dir.width : 0;
  const GeoFaceActions f = GeoCantileverActions(a.total, a.e[i], dir.width, dir.length, edge, face, dir.d, a.w);
  return {f.moment, f.shear};
}

void GeoFootingDesign::Warn(unsigned bit) const {
  if (auto* doc = dynamic_cast<CHvnDocument*>(m_root.GetDocument())) doc->WarnOnce(bit, false, GEO_WARNINGS_CONCRETE);
}

// ---------------------------------------------------------------------------
// Design

bool GeoFootingDesign::DesignReinforcement() {
  if (!IsReady()) return false;
  // A larger bar lies deeper in the slab: the design runs again on the
  // depths its own bars give until they stay (stacked layers move each other).
  for (int pass = 0; pass < 4; ++pass) {
    if (!DesignBottomBars()) return false;
    const GeoFootingDesign placed(m_root);
    bool settled = placed.m_directions.size() == m_directions.size();
    for (size_t i = 0; settled && i < m_directions.size(); ++i)
      settled = placed.m_directions[i].d >= m_directions[i].d - 0.01;
    m_directions = placed.m_directions;
    if (settled) break;
  }
  // The column check designs its starter bars too, in the column's sections,
  // which come with the model (a run builds it before the design).
  CRarovaBerRec* options = m_root.GetCalcOptions();
  if (m_pad && options && options->GetColumnCheck() && m_padProblem->GetMember(4)) return DesignColumnBars();
  return true;
}

bool GeoFootingDesign::DesignBottomBars() {
  const std::vector<Actions> uls = GetActions(GEO_COMBINATION_STR);
  for (size_t i = 0; i < m_directions.size(); ++i) {
    Direction& dir = m_directions[i];
    double shear = 0;
    bool compression = false;
    // The bottom bars at depth d: bending by the stress block, at least the
    // minimum of 9.2.1.1, and, the slab having no shear reinforcement, more
    // bars to raise its shear resistance at d from the faces (6.2.2(1)).
    // What bending and the minimum need, before shear adds its part.
    auto bendingAt = [&](double d) {
      const GeoStrip strip = GeoStripOf(*m_material, d);
      double required = GeoMinimumArea(d, m_material->m_fctm, m_material->m_fyk);
      for (const Actions& a : uls)
        for (bool high : {false, true}) {
          const Face f = FaceActions(a, int(i), high);
          const double area = GeoRequiredArea(strip, f.moment);
          if (area < 0) compression = true;
          required = std::max(required, area);
          shear = std::max(shear, std::fabs(f.shear));
        }
      return required;
    };
    auto areaAt = [&](double d) { return GeoShearCarryingArea(*m_material, d, shear, bendingAt(d)); };
    // A pad more than five column sizes long across its bars (W > 5 k) gets
    // its bars at 1.5 times the spacing over the whole length W and again in
    // a band [p/2, (W + p)/2] under the column at p: the same steel in all,
    // two thirds of it in the middle half, where the bars lie 0.75 times the
    // spacing apart. The band is this record's own.
    const Direction* other = m_pad && m_directions.size() == 2 ? &m_directions[1 - i] : nullptr;
    const bool wide = other && dir.length > 5 * other->extent;
    // 9.3.1.1(3): at most 2h and 250 mm where the moments are largest.
    const double largest = std::min(2 * m_thickness, 250.0);
    const double placedDiameter = dir.diameter, placedDepth = dir.d;
    auto depthOf = [&](double size) { return placedDepth + (placedDiameter - size) / 2; };
    GeoBarChoice bars =
        GeoChooseBars(GeneralDiameter(dir), largest, m_material->m_dmax, wide ? 0.75 : 1.0, depthOf, areaAt);
    // The crack check after the design asks wk <= wmax (7.3.4) of the
    // quasi-permanent combinations: more bars until it passes, or said.
    double more = 1;
    while (bars.buildable && CrackUtilisation(int(i), bars.diameter, bars.spacing, depthOf(bars.diameter)) > 1) {
      more *= 1.1;
      bars = GeoChooseBars(bars.diameter, largest, m_material->m_dmax, wide ? 0.75 : 1.0, depthOf,
                           [&](double depth) { return more * areaAt(depth); });
      if (more > 4) break;
    }
    if (CrackUtilisation(int(i), bars.diameter, bars.spacing, depthOf(bars.diameter)) > 1) Warn(GEO_WARN_DESIGN_CRACK);
    if (compression) {
      Warn(kWarnCompressionBars);
      m_failure = IDS_NEEDS_COMPRESSION_BARS;
      return false;
    }
    const double d = depthOf(bars.diameter);
    const double required = areaAt(d);
    // Where even rho_l = 0.02 does not carry the shear, or no bar size leaves
    // room for the concrete between the bars, the slab needs more thickness
    // or shear reinforcement: said, not passed as designed.
    if (BetComputeVRdc(*m_material, 0, 0, 1000, float(d), float(required)) / 1000 < shear)
      Warn(kWarnShear);
    else if (required > 1.001 * bendingAt(d))
      // Bars raised above what bending needs only to carry the shear without
      // links: a thicker slab is the usual answer, so the user is told.
      Warn(GEO_WARN_DESIGN_SHEAR);
    if (!bars.buildable) Warn(kWarnNoBuildableBars);
    dir.diameter = bars.diameter;
    dir.d = d;  // as designed; the caller compares it with where the bars lie
    double spacing = bars.spacing;
    CTvxRecordList* list = m_problem->GetList(dir.bottomList);
    if (!list) return false;
    list->RemoveAll(0, nullptr);
    if (wide) spacing *= 1.5;
    std::vector<std::pair<double, double>> bands = {{0, dir.length}};
    if (wide) bands.emplace_back(other->centre / 2, dir.length - (dir.length - other->centre) / 2);
    for (const auto& [from, to] : bands) {
      CTvxRecord* record = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
      if (auto* pad = DynamicDowncast<CLArmFGeoRec>(record))
        pad->SetValues(float(dir.diameter), 0, float(dir.cover), float(spacing), 0, float(dir.width), 0,
                       kDesignAnchorage, kDesignAnchorage, float(from), float(to));
      else if (auto* layer = DynamicDowncast<CLArmSGeoRec>(record))
        layer->SetValues(float(dir.diameter), 0, float(dir.cover), float(spacing), 0, float(dir.width), 0,
                         kDesignAnchorage, kDesignAnchorage);
      else
        return false;
    }
    ReadBars(dir);
  }
  return true;
}

double GeoFootingDesign::CrackUtilisation(int direction, double diameter, double spacing, double d) const {
  const std::vector<Actions> sls = GetActions(GEO_COMBINATION_SLS);
  if (sls.empty() || !(spacing > 0)) return 0;
  float wmax = 0, minCover = 0, factor = 0, bond = 0;
  m_material->GetCrackParameters(wmax, minCover, factor, bond);
  if (!(wmax > 0)) wmax = 0.3f;
  const double area = 1000 * GeoBarArea(diameter) / spacing;
  const CGeoRissBDResult::Strip strip{m_thickness, d, m_thickness - d - diameter / 2, spacing, diameter, area};
  CGeoRissBDResult probe;
  probe.StoreLimits(*m_material, m_thickness);
  double governing = -1;
  for (bool high : {false, true})
    for (const Actions& a : sls) {
      const double moment = FaceActions(a, direction, high).moment;
      probe.StoreIfGoverning(*m_material, moment, -moment, strip, wmax, governing);
    }
  return governing;
}

double GeoFootingDesign::GeneralDiameter(const Direction& dir) const {
  auto* data = m_material ? DynamicDowncast<CKGenArmTvxRec>(m_material->GetGenArmRecord(dir.bottomList)) : nullptr;
  return data ? data->m_bottomDiameter : 12;
}

bool GeoFootingDesign::UpdateMinimum() {
  std::vector<GeoPart> parts;
  for (const Direction& dir : m_directions) parts.push_back({dir.name, m_thickness, 0});
  return IsReady() && GeoUpdateMinimum(m_root, parts);
}

bool GeoFootingDesign::MakeSectionRows(bool column) {
  if (!IsReady() || !MakeColumnSections(column)) return false;
  CTvxRecordList* geometries = m_problem->GetList(TEK_LIST_GEOMETRIES);
  const std::vector<Actions> uls = GetActions(GEO_COMBINATION_STR);
  const std::vector<Actions> sls = GetActions(GEO_COMBINATION_SLS);
  const std::vector<CKombTvxRec*> ulsCombinations = GeoCombinationsOf(uls), slsCombinations = GeoCombinationsOf(sls);
  for (size_t i = 0; i < m_directions.size(); ++i) {
    const Direction& dir = m_directions[i];
    CTGeomTvxRec* geometry = GeoPartGeometry(geometries, dir.name);
    const GeoSectionBars bars{float(dir.diameter), float(m_thickness - dir.d), float(dir.spacing)};
    // The members from the low edge to the column (wall) and from there to the high edge.
    for (bool high : {false, true}) {
      CStavTvxElem* member = m_problem->GetMember(int(2 * i) + (high ? 1 : 0));
      const float x = float(high ? dir.extent / 2 : dir.centre - dir.extent / 2);
      CBDekkeTverr* section = GeoPlaceSlabSection(member, x, geometry, bars);
      if (!section) return false;
      for (const std::vector<Actions>* group : {&uls, &sls})
        for (const Actions& a : *group) {
          const Face f = FaceActions(a, int(i), high);
          // Tension at the bottom is the negative moment of the section tables.
          const GeoSectionForce force{a.combination, float(-f.moment), float(-f.moment), float(f.shear),
                                      float(f.shear)};
          if (!GeoStoreSectionForce(section, force)) return false;
        }
      if (!GeoMakeMemberRows(member, ulsCombinations, slsCombinations)) return false;
      if (!GeoComputeSectionMinimum(section, m_material, 1)) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Results

int GeoFootingDesign::MakeResults(bool capacity, bool crack, bool punching, bool column) {
  if (!IsReady()) return 0;
  int bits = 0;
  if (column && m_pad && MakeColumn(m_root.GetColumnResultList())) bits |= FOOTING_STATE_COLUMN;
  if (capacity && MakeCapacity(m_root.GetConcreteResultList(0))) bits |= FOOTING_STATE_CAPACITY;
  if (crack && MakeCrack(m_root.GetConcreteResultList(3))) bits |= FOOTING_STATE_CRACK;
  if (punching && m_pad && MakePunching(m_root.GetPunchingList())) bits |= FOOTING_STATE_PUNCHING;
  return bits;
}

bool GeoFootingDesign::MakeCapacity(CTvxRecordList* list) {
  if (!list) return false;
  list->RemoveAll(0, nullptr);
  const std::vector<Actions> uls = GetActions(GEO_COMBINATION_STR);
  for (size_t i = 0; i < m_directions.size(); ++i) {
    const Direction& dir = m_directions[i];
    const GeoStrip strip = GeoStripOf(*m_material, dir.d);
    const GeoMomentCapacity cap = GeoCapacity(strip, dir.area);
    const double vrdc = BetComputeVRdc(*m_material, 0, 0, 1000, float(dir.d), float(dir.area)) / 1000;
    for (bool high : {false, true}) {
      auto* r = DynamicDowncast<CGeoKapBDResult>(CTvxRecordList::GetAt(list->Append(new CGeoKapBDResult, 0, nullptr)));
      if (!r) return false;
      double moment = 0, shear = 0;
      for (const Actions& a : uls) {
        const Face f = FaceActions(a, int(i), high);
        moment = std::max(moment, f.moment);
        if (std::fabs(f.shear) > std::fabs(shear)) shear = f.shear;
      }
      const double utilisation = cap.moment > 0 ? moment / cap.moment : (moment > 0 ? 1e3 : 0);
      const double shearUse = vrdc > 0 ? std::fabs(shear) / vrdc : 0;
      r->StoreString(dir.name, CGeoKapBDResult::colPart);
      const std::pair<int, double> values[] = {
          {CGeoKapBDResult::colDistance, high ? dir.centre + dir.extent / 2 : dir.centre - dir.extent / 2},
          // Tension at the bottom is the negative moment of the section tables.
          {CGeoKapBDResult::colMomentPlus, -moment},
          {CGeoKapBDResult::colCapacityBottom, -cap.moment},
          {CGeoKapBDResult::colUtilBottom, utilisation},
          {CGeoKapBDResult::colSteelStrainBottom, cap.epsS},
          {CGeoKapBDResult::colConcreteStrainBottom, cap.epsC},
          {CGeoKapBDResult::colShear, shear},
          {CGeoKapBDResult::colShearReduced, shear},
          {CGeoKapBDResult::colShearUtil, shearUse},
          {CGeoKapBDResult::colShearCapacity, vrdc}};
      for (const auto& [column, value] : values) r->StoreFloat(float(value), column);
      if (utilisation > 1) Warn(kWarnMoment);
      if (shearUse > 1) Warn(kWarnShear);
    }
  }
  return true;
}

bool GeoFootingDesign::MakeCrack(CTvxRecordList* list) {
  if (!list) return false;
  list->RemoveAll(0, nullptr);
  const std::vector<Actions> sls = GetActions(GEO_COMBINATION_SLS);
  float wmax = 0, minCover = 0, factor = 0, bond = 0;
  m_material->GetCrackParameters(wmax, minCover, factor, bond);
  // Table 7.1N for reinforced members under quasi-permanent loads.
  if (!(wmax > 0)) wmax = 0.3f;
  for (size_t i = 0; i < m_directions.size(); ++i) {
    const Direction& dir = m_directions[i];
    // The cover of the bars themselves (a layer stacked on another lies deeper).
    const CGeoRissBDResult::Strip strip{m_thickness, dir.d,        m_thickness - dir.d - dir.diameter / 2,
                                        dir.spacing, dir.diameter, dir.area};
    for (bool high : {false, true}) {
      auto* r =
          DynamicDowncast<CGeoRissBDResult>(CTvxRecordList::GetAt(list->Append(new CGeoRissBDResult, 0, nullptr)));
      if (!r) return false;
      r->StoreString(dir.name, CGeoRissBDResult::colPart);
      r->StoreFloat(float(high ? dir.centre + dir.extent / 2 : dir.centre - dir.extent / 2),
                    CGeoRissBDResult::colDistance);
      r->StoreLimits(*m_material, m_thickness);
      double governing = -1;
      for (const Actions& a : sls) {
        const double moment = FaceActions(a, int(i), high).moment;
        r->StoreIfGoverning(*m_material, moment, -moment, strip, wmax, governing);
      }
      if (governing > 1) Warn(kWarnCrack);
    }
  }
  return true;
}

double GeoFootingDesign::GoverningPunchingDistance() const {
  CGeoEUPlate* plate = GeoPadPlate(m_padProblem, false);
  return plate ? plate->GetKeptPerimeterDistance() : 0.0;
}

bool GeoFootingDesign::MakePunching(CTvxRecordList* list) {
  if (!list || !m_padProblem) return false;
  // The punching loads come from the column's sections and the plate's bars
  // from the footing members' ones: a model not built yet is built first,
  // and every section is placed anew with this run's actions (the column's
  // stay only with the column check).
  if (!m_padProblem->GetColumnMember() && !m_padProblem->BuildStructuralModel()) return false;
  if (!UpdateMinimum() || !MakeSectionRows(true)) return false;
  std::vector<CKombTvxRec*> combinations;
  for (const ColumnActions& a : GetColumnActions(GEO_COMBINATION_STR)) combinations.push_back(a.combination);
  if (!GeoCheckPadPunching(m_root, m_padProblem, combinations, list)) return false;
  for (CTGPResultEURec* r : TvxRecordsOf<CTGPResultEURec>(list)) {
    const float vEd = r->GetFloat(12), vRdc = r->GetFloat(15), crushing = r->GetFloat(14);
    if (vEd != kPunNotComputed && vRdc != kPunNotComputed && vEd > vRdc) Warn(kWarnShear);
    if (crushing != kPunNotComputed && crushing > 1) Warn(kWarnCrushing);
  }
  return true;
}

// ---------------------------------------------------------------------------
// The column

namespace {
constexpr float kKilo = 1e3f, kMega = 1e6f;
// The names of the bending directions in the column results.
const char* const kColumnDirectionNames[] = {"om Z", "om X", "X + Z"};
}  // namespace

std::vector<int> GeoFootingDesign::ColumnDirections() const {
  if (!m_padProblem) return {};
  if (m_padProblem->m_columnKind == CGFundProblem::COLUMN_CIRCULAR) return {2};
  return {0, 1};
}

std::vector<GeoFootingDesign::ColumnActions> GeoFootingDesign::GetColumnActions(int type) const {
  std::vector<ColumnActions> all;
  if (!m_padProblem) return all;
  CTvxRecordList* combinations = m_problem->GetList(TEK_LIST_COMBINATIONS);
  // The loads act at the column top at ground level; the foot lies on the
  // footing, D - t below it.
  const double lever = std::max(m_depth - m_thickness, 0.0) / 1000;
  const double plan = m_padProblem->m_columnKind == CGFundProblem::COLUMN_CIRCULAR
                          ? std::numbers::pi / 4 * m_columnX * m_columnX / 1e6
                          : m_columnX * m_columnZ / 1e6;
  const double weight = plan * lever * 1000 * FootingConcreteWeight(*m_problem);
  for (CKombGeoRec* c : TvxRecordsOf<CKombGeoRec>(combinations)) {
    if (c->GetType() != type) continue;
    ColumnActions a;
    a.combination = c;
    float gammaMax = 1, gammaMin = 1;
    m_root.GetPartialFactors(type, 1, 0, gammaMax, gammaMin);
    a.ng = gammaMax * weight;
    for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(c->GetRows())) {
      auto* loadCase = DynamicDowncast<CLastGeoRec>(row->GetPtr(CEnkKombTvxRec::colLoadCase));
      if (!loadCase) continue;
      const double f = double(row->m_gammaMax) * row->m_psi;
      const bool permanent = row->m_kind == CEnkKombTvxRec::kindPermanent;
      double hz = 0, mx = 0;
      if (auto* pad = DynamicDowncast<CLastFundRec>(loadCase)) {
        hz = pad->m_horizontalZ;
        mx = pad->m_momentX;
      }
      const double n = f * loadCase->m_vertical;
      const double m[2] = {f * (loadCase->m_moment + loadCase->m_horizontal * lever), f * (mx + hz * lever)};
      (permanent ? a.ng : a.nq) += n;
      for (int i = 0; i < 2; ++i) (permanent ? a.mg : a.mq)[i] += m[i];
      a.h[0] += f * loadCase->m_horizontal;
      a.h[1] += f * hz;
    }
    all.push_back(a);
  }
  return all;
}

bool GeoFootingDesign::CheckColumn(int direction, std::vector<GeoColumnRow>& rows, bool quiet) const {
  rows.clear();
  if (!m_padProblem || direction < 0 || direction > 2) return false;
  // The starter bars: the left and right faces bend about z, the upper and
  // lower about x; a circular column has all its bars in the first list.
  std::vector<BetColumnBarGroup> groups;
  CTvxRecordList* bars = m_problem->GetList(direction == 1 ? GEO_LIST_COLUMN_BARS_LAST : GEO_LIST_COLUMN_BARS);
  for (CSArmSGeoRec* g : TvxRecordsOf<CSArmSGeoRec>(bars))
    groups.push_back({.diameter = g->m_diameter, .count = g->m_count, .cover = g->m_cover});
  return CheckColumnBars(direction, groups, rows, quiet);
}

bool GeoFootingDesign::CheckColumnBars(int direction, const std::vector<BetColumnBarGroup>& groups,
                                       std::vector<GeoColumnRow>& rows, bool quiet) const {
  rows.clear();
  if (!m_padProblem || !m_material || direction < 0 || direction > 2) return false;
  const bool circle = direction == 2;
  BetColumnSection section;
  section.circle = circle;
  section.kind = circle ? 10 : 9;
  // l0 of a column held by the footing; a column without a buckling length
  // is checked without second-order effects.
  section.l0 = m_padProblem->m_bucklingLength;
  if (circle) {
    const float d = m_padProblem->m_diameter;
    BetCircleStrips(d, 0, section.section.strips);
    const BetSectionValues v = BetCircleValues(d, 0);
    section.section.area = v.area;
    section.section.secondMoment = v.secondMoment;
    section.section.centroidLevel = v.centroidLevel;
    section.webWidth = v.area / d;
    for (const BetColumnBarGroup& g : groups)
      if (g.count > 0) {
        const BetSolverLayers ring = BetRingLayers(d, g.cover, g.count, g.diameter);
        section.faceB.insert(section.faceB.end(), ring.begin(), ring.end());
      }
  } else {
    // The section's height lies in the plane of bending.
    const float h = float(direction == 0 ? m_columnX : m_columnZ);
    const float b = float(direction == 0 ? m_columnZ : m_columnX);
    BetRectangleStrips(b, h, section.section.strips);
    const BetSectionValues v = BetRectangleValues(b, h);
    section.section.area = v.area;
    section.section.secondMoment = v.secondMoment;
    section.section.centroidLevel = v.centroidLevel;
    section.webWidth = b;
    // Each bar group lies on both faces alike.
    for (const BetColumnBarGroup& g : groups)
      if (g.count > 0) {
        section.faceB.push_back(BetFaceLayer(h, g.cover, g.count, g.diameter, true));
        section.faceA.push_back(BetFaceLayer(h, g.cover, g.count, g.diameter, false));
      }
  }
  BetMaterialLaws laws(*m_material);
  BetColumnEngine engine(*m_material, laws, section);
  for (const ColumnActions& a : GetColumnActions()) {
    double mg = 0, mq = 0, h = 0;
    if (circle) {
      // The resultant of both axes, with the sign of the larger part.
      mg = std::hypot(a.mg[0], a.mg[1]);
      mq = std::hypot(a.mq[0], a.mq[1]);
      h = std::hypot(a.h[0], a.h[1]);
    } else {
      mg = a.mg[direction];
      mq = a.mq[direction];
      h = a.h[direction];
    }
    // The engine's signs: compression negative, N and N mm.
    BetColumnLoads loads{float(mg) * kMega, -float(a.ng) * kKilo, float(mq) * kMega, -float(a.nq) * kKilo};
    BetColumnRowMoment in{.loads = loads, .vEd = float(std::fabs(h)) * kKilo};
    const bool positive = loads.mg + loads.mq > 0.0f;
    in.d = section.EffectiveDepth(positive);
    in.vrdc = BetComputeVRdc(*m_material, loads.ng + loads.nq, section.section.area, section.webWidth, in.d,
                             section.TensionArea(positive));
    unsigned warnings = 0;
    const float m = BetColumnShiftedDesignMoment(in, warnings);
    BetColumnDistributeMoment(m, loads.mg, loads.mq);
    // EN 1992-1-1 6.1 (4): a compressed section takes at least the moment of
    // e0 = max(h/30, 20 mm); the engine adds it only to a column with a
    // buckling length, so a short column at the foot gets it here.
    float minimum = 0;
    const float nTotal = loads.ng + loads.nq;
    if (!(section.l0 > 0) && nTotal < 0) {
      minimum = -nTotal * std::max(section.Height() / 30.0f, 20.0f);
      const float total = loads.mg + loads.mq;
      if (std::fabs(total) < minimum) {
        // The sign rule of the engine: no moment counts as negative.
        const float target = total > 0 ? minimum : -minimum;
        if (std::fabs(total) > 1.0f)
          BetColumnDistributeMoment(target, loads.mg, loads.mq);
        else
          loads.mg = target;
      }
    }
    const BetColumnCapacityResult r = engine.CheckCapacity(loads, 0.0f);
    warnings |= r.warnings;
    if (r.status && r.status < 20040) {
      if (!quiet) m_failure = UINT(r.status);
      return false;
    }
    if (!quiet && (warnings & BET_COLUMN_WARN_MOMENT)) Warn(BET_COLUMN_WARN_MOMENT);
    if (!quiet && (warnings & BET_COLUMN_WARN_OPPOSITE_LOADS)) Warn(BET_COLUMN_WARN_OPPOSITE_LOADS);
    GeoColumnRow row;
    row.mEdG = float(mg);
    row.nEdG = -float(a.ng);
    row.mEdQ = float(mq);
    row.nEdQ = -float(a.nq);
    row.me = r.me0 == kBetNotComputed || r.me0 == 0.0f ? minimum / kMega : r.me0 / kMega;
    row.mt = r.m2 == kBetNotComputed ? 0.0f : r.m2 / kMega;
    row.utilisation = r.utilisation;
    if (!quiet && row.utilisation > 1) Warn(BET_COLUMN_WARN_MOMENT);
    rows.push_back(row);
  }
  return true;
}

bool GeoFootingDesign::DesignColumnBars() {
  if (!m_padProblem || !m_material) return false;
  // The design works in the column's sections at its foot: their provided
  // layers take each trial's bars, the check reads them there, and the
  // starter bar lists are read back from the sections at the end. The
  // sections also give each face's minimum.
  CStavTvxElem* member = m_padProblem->GetMember(4);
  if (!member || !MakeColumnSections(true)) return false;
  const std::vector<CBSoyleTverr*> sections = TvxRecordsOf<CBSoyleTverr>(member->GetSections());
  const std::vector<int> directions = ColumnDirections();
  if (sections.size() != directions.size()) return false;
  const bool circle = m_padProblem->m_columnKind == CGFundProblem::COLUMN_CIRCULAR;
  auto* data = DynamicDowncast<CKGenArmTvxRec>(m_material->GetGenArmRecord(GEO_LIST_COLUMN_BARS));
  BetColumnBarGroup group{
      .diameter = data ? data->m_bottomDiameter : 16.0f, .count = 0, .cover = data ? data->m_bottomCover : 35.0f};
  // At least two bars on a face, six around a circle (9.5.2 (4)).
  const int fewest = circle ? 6 : 2, most = circle ? kMostColumnBars * 2 : kMostColumnBars;
  for (size_t k = 0; k < directions.size(); ++k) {
    CBSoyleTverr* section = sections[k];
    // The whole section's As,min of 9.5.2 (2); a rectangle's group lies on both faces.
    double minimum = 0;
    CBTMinArmSoyleRec* m = section->GetMinimumRecord();
    if (auto* rect = DynamicDowncast<CBTMinArmR_SoyEURec>(m)) minimum = rect->m_euro.asMin / 2;
    if (auto* ring = DynamicDowncast<CBTMinArmS_SoyEURec>(m)) minimum = ring->m_euro.asMin;
    bool carried = false;
    for (int n = fewest; n <= most && !carried; ++n) {
      group.count = n;
      // The section holds the last bars tried: the most that fit the rule
      // when none carry, and the check shows what is left over.
      if (!section->SetProvidedBarGroups(circle, {group})) return false;
      if (n * GeoBarArea(group.diameter) < minimum) continue;
      std::vector<GeoColumnRow> rows;
      if (!CheckColumnBars(directions[k], section->GetProvidedBarGroups(circle), rows, true)) continue;
      carried = std::all_of(rows.begin(), rows.end(), [](const GeoColumnRow& r) { return r.utilisation <= 1; });
    }
    if (!carried) Warn(BET_COLUMN_WARN_MOMENT);
  }
  return CopyColumnBarsFromSections();
}

bool GeoFootingDesign::CopyColumnBarsFromSections() {
  CStavTvxElem* member = m_padProblem ? m_padProblem->GetMember(4) : nullptr;
  if (!member) return false;
  // The sections in list order: a rectangle's last gives the upper and
  // lower faces (1053), every other the left and right (1052); each of a
  // circle gives all its bars.
  const bool circle = m_padProblem->m_columnKind == CGFundProblem::COLUMN_CIRCULAR;
  const std::vector<CBSoyleTverr*> sections = TvxRecordsOf<CBSoyleTverr>(member->GetSections());
  for (size_t i = 0; i < sections.size(); ++i) {
    const bool last = !circle && i + 1 == sections.size();
    auto* bars =
        DynamicDowncast<CSArmSGeoListe>(m_problem->GetList(last ? GEO_LIST_COLUMN_BARS_LAST : GEO_LIST_COLUMN_BARS));
    if (!bars || !bars->CopyFromSection(circle, sections[i])) return false;
  }
  return true;
}

bool GeoFootingDesign::MakeColumnSections(bool wanted) {
  if (!m_padProblem) return true;
  CStavTvxElem* member = m_padProblem->GetMember(4);
  CTvxRecordList* sections = member ? member->GetSections() : nullptr;
  CTvxRecordList* geometries = m_problem->GetList(TEK_LIST_GEOMETRIES);
  if (!sections || !geometries) return false;
  sections->RemoveAll(0, nullptr);
  for (int i = geometries->GetCount() - 1; i >= 0; --i)
    if (DynamicDowncast<CBSoyTGTvxRec>(geometries->GetRecord(i))) geometries->RemoveAt(i, 0, nullptr);
  if (!wanted) return true;
  const bool circle = m_padProblem->m_columnKind == CGFundProblem::COLUMN_CIRCULAR;
  std::vector<CBSoyleTverr*> placed;
  for (int direction : ColumnDirections()) {
    CTvxRecord* made = circle ? static_cast<CTvxRecord*>(new CBSSoyTGTvxRec) : new CBRSoyTGTvxRec;
    auto* geometry = DynamicDowncast<CBSoyTGTvxRec>(CTvxRecordList::GetAt(geometries->Append(made, 0, nullptr)));
    if (!geometry) return false;
    geometry->StoreString(kColumnDirectionNames[direction], CTGeomTvxRec::colName);
    if (circle) {
      geometry->StoreFloat(m_padProblem->m_diameter, CBSSoyTGTvxRec::colDiameter);
    } else {
      // The section's depth lies in the plane of bending.
      geometry->StoreFloat(float(direction == 0 ? m_columnZ : m_columnX), CBRSoyTGTvxRec::colWidth);
      geometry->StoreFloat(float(direction == 0 ? m_columnX : m_columnZ), CBRSoyTGTvxRec::colDepth);
    }
    // Its sizes came after the append: the shape and the material's creep
    // and shrinkage at it are worked out again.
    geometry->RecomputeShape();
    geometry->RecomputeMaterialValues(false);
    made = circle ? static_cast<CTvxRecord*>(new CBSSoylTverr) : new CBRSoylTverr;
    auto* section = DynamicDowncast<CBSoyleTverr>(CTvxRecordList::GetAt(sections->Append(made, 0, nullptr)));
    if (!section) return false;
    section->StoreFloat(0, CTvxTverrElem::colX);
    section->StorePtr(geometry, CTvxTverrElem::colGeometry);
    // A rectangle's last section takes the upper and lower faces' bars.
    auto* bars = DynamicDowncast<CSArmSGeoListe>(
        m_problem->GetList(direction == 1 ? GEO_LIST_COLUMN_BARS_LAST : GEO_LIST_COLUMN_BARS));
    if (!bars || !bars->CopyToSection(circle, section)) return false;
    section->SelectReinforcementSet(BET_SET_PROVIDED);
    placed.push_back(section);
  }
  // The foot actions of each combination in every section's record: one
  // variant, so each extreme is the combination's value. Normal forces are
  // kept with compression positive (the rows read them negated), the moment
  // about z first, about x in the two-way columns.
  std::vector<CKombTvxRec*> combinations[2];
  for (int k = 0; k < 2; ++k)
    for (const ColumnActions& a : GetColumnActions(k == 0 ? GEO_COMBINATION_STR : GEO_COMBINATION_SLS)) {
      combinations[k].push_back(a.combination);
      const float n = float(a.ng + a.nq), mz = float(a.mg[0] + a.mq[0]), mx = float(a.mg[1] + a.mq[1]);
      const float hz = float(a.h[0]);
      for (CBSoyleTverr* section : placed) {
        auto* r = DynamicDowncast<CKombSnittGeoRec>(section->FindCombinationRecord(a.combination));
        if (!r) return false;
        r->InitEnvelope();
        const std::pair<int, float> values[] = {{1, mz},  {2, hz},  {3, n},   {4, mz},  {5, hz},  {6, n},
                                                {7, hz},  {8, 0},   {9, hz},  {10, 0},  {11, n},  {12, mz},
                                                {13, n},  {14, mz}, {15, mx}, {16, n},  {17, mx}, {18, n},
                                                {19, mx}, {20, mx}, {21, mx}, {22, mx}, {23, mz}, {24, mz}};
        for (const auto& [column, value] : values)
          if (column <= r->ValueCount()) r->StoreFloat(value, column);
      }
    }
  if (!GeoMakeMemberRows(member, combinations[0], combinations[1])) return false;
  for (CBSoyleTverr* section : placed) {
    CBTMinArmSoyleRec* minimum = section->GetMinimumRecord();
    if (!minimum) return false;
    minimum->ComputeMinimum(section->GetGeometry(), m_material, section, 1);
  }
  return true;
}

bool GeoFootingDesign::MakeColumn(CTvxRecordList* list) {
  if (!list) return false;
  list->RemoveAll(0, nullptr);
  for (int direction : ColumnDirections()) {
    std::vector<GeoColumnRow> rows;
    if (!CheckColumn(direction, rows)) return false;
    auto* r = DynamicDowncast<CGeoKapSResult>(CTvxRecordList::GetAt(list->Append(new CGeoKapSResult, 0, nullptr)));
    if (!r || !r->FillFromRows(kColumnDirectionNames[direction], 0, rows, 0)) return false;
  }
  return true;
}
