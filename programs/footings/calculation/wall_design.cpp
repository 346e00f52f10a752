#include "programs/footings/calculation/wall_design.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/concrete/section_checks.h"
#include "framework/records/program_document.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/footings/calculation/factor_variants.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/single_loads.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/calculation/wall_variant_search.h"
#include "programs/footings/model/backfill.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/calculation/footing_design.h"
#include "programs/footings/calculation/footing_design_math.h"
#include "programs/footings/model/footing_kinds.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_members.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/calculation/footing_sections.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/model/footings_root.h"

namespace {
// Warning bits of the concrete checks (index 0 of the document's table).
constexpr unsigned kWarnMoment = 0x400, kWarnShear = 0x800, kWarnCrack = 0x1000;
constexpr unsigned kWarnCompressionBars = 0x20000000;
constexpr UINT IDS_NEEDS_COMPRESSION_BARS = 20034;
constexpr UINT IDS_SLAB_TOO_SHORT_FOR_COVER = 23043, IDS_STEM_TOO_SHORT_FOR_COVER = 23044;
constexpr UINT IDS_PART_STEM = 1407;
constexpr UINT IDS_PART_SLAB = 1408;
// The anchorage factors of a designed layer: the slab's bars are anchored at
// both ends, the stem's at its foot.
constexpr float kDesignAnchorage = 0.3f;
// At most four stem levels, at least 1000 mm apart unless the stem is thicker.
constexpr int kMostStemLevels = 3;
constexpr double kStemLevelSpacing = 1000.0;

// A load along a member in the member's coordinate s (mm from its start):
// distributed from q1 at a to q2 at b (kN/m2, i.e. kN/m per metre of
// wall), a force P = q1 at a (kN) or a couple q1 at a (kNm, counter-
// clockwise seen with x towards the back and y up).
struct Piece {
  int part = 0;
  int direction = FOOTING_DIR_Y;
  int kind = FOOTING_LOAD_UNIFORM;
  double a = 0, b = 0, q1 = 0, q2 = 0;
};

// The force (kN) and its first moment about `cut` (kN mm) of the part of the
// piece on one side of the cut (side +1: s > cut, -1: s < cut), and the
// couples there (kNm).
struct Share {
  double force = 0, moment = 0, couple = 0;
};

Share ShareOf(const Piece& p, double cut, int side) {
  Share s;
  if (p.kind == FOOTING_LOAD_POINT || p.kind == FOOTING_LOAD_MOMENT) {
    if (!(side > 0 ? p.a > cut : p.a < cut)) return s;
    if (p.kind == FOOTING_LOAD_MOMENT) {
      s.couple = p.q1;
    } else {
      s.force = p.q1;
      s.moment = p.q1 * (p.a - cut);
    }
    return s;
  }
  const double lo = side > 0 ? std::max(p.a, cut) : p.a;
  const double hi = side > 0 ? p.b : std::min(p.b, cut);
  if (!(hi > lo) || !(p.b > p.a)) return s;
  // Two Gauss points integrate the linear load and its first moment exactly.
  const double half = (hi - lo) / 2, mid = (hi + lo) / 2, offset = half / std::sqrt(3.0);
  for (double x : {mid - offset, mid + offset}) {
    const double q = p.q1 + (p.q2 - p.q1) * (x - p.a) / (p.b - p.a);
    s.force += q * half / 1000;
    s.moment += q * half / 1000 * (x - cut);
  }
  return s;
}

// The whole piece: its force (kN) and first moment about the member start
// (kN mm); the cut lies just before the start so that a force there counts.
Share TotalOf(const Piece& p) { return ShareOf(p, -1e-9, 1); }
}  // namespace

GeoWallDesign::GeoWallDesign(CTvxRarovaKjor& root) : m_root(root) {
  m_wall = DynamicDowncast<CGStotteProblem>(root.GetProblem());
  m_material = root.GetMaterialRecord();
  if (!m_wall || !m_wall->IsGeometryValid() || m_wall->m_slabThickness >= m_wall->m_height) {
    m_wall = nullptr;
    return;
  }
  ReadFaces();
  BuildSections();
}

std::string GeoWallDesign::PartName(int part) {
  return TvxLoadString(part == PART_STEM ? IDS_PART_STEM : IDS_PART_SLAB);
}

void GeoWallDesign::ReadFaces() {
  const int lists[4] = {WALL_LIST_SLAB_BOTTOM_BARS, WALL_LIST_SLAB_TOP_BARS, WALL_LIST_BACK_BARS, WALL_LIST_FRONT_BARS};
  for (int i = 0; i < 4; ++i) {
    Face& f = m_faces[i];
    f = Face{};
    f.list = lists[i];
    const bool first = i % 2 == 0;  // the bottom and back faces take the general data's bottom values
    if (auto* data = m_material ? DynamicDowncast<CKGenArmTvxRec>(m_material->GetGenArmRecord(f.list)) : nullptr) {
      f.diameter = first ? data->m_bottomDiameter : data->m_topDiameter;
      f.cover = first ? data->m_bottomCover : data->m_topCover;
    }
    const std::vector<CLArmSGeoRec*> layers = TvxRecordsOf<CLArmSGeoRec>(m_wall->GetList(f.list));
    for (CLArmSGeoRec* layer : layers) f.area += layer->GetAreaPerMetre();
    if (layers.empty()) continue;
    f.diameter = layers.front()->m_diameter;
    f.cover = layers.front()->m_cover;
    f.spacing = layers.front()->m_spacing;
  }
}

void GeoWallDesign::BuildSections() {
  m_sections.clear();
  const CGStotteProblem& w = *m_wall;
  const double H = w.m_height, t = w.m_slabThickness, B = w.m_width, b = w.m_toe, c = w.m_footThickness;
  const double axis = b + c / 2;
  // The slab: at the stem's faces, where a section lies beyond the bars' cover.
  const double ks = std::max(m_faces[0].cover, m_faces[1].cover);
  if (b > ks) m_sections.push_back({PART_TOE, b, t, b});
  if (B - axis - ks > c / 2) m_sections.push_back({PART_HEEL, c / 2, t, b + c});
  // The stem: levels from its foot up, thinning towards the top.
  const double stem = H - t;
  const int n = std::min(int(stem / std::max(c, kStemLevelSpacing)), kMostStemLevels);
  const double step = (c - w.m_topThickness) / (n + 1);
  const double kw = std::max(m_faces[2].cover, m_faces[3].cover);
  for (int i = 0; i <= n; ++i) {
    const double y = t + i * stem / (n + 1);
    if (!(y > kw && H - kw > y)) continue;
    // A taper of a millimetre or less keeps the thickness of the level below.
    double thickness = c - i * step;
    if (!(std::fabs(step) > 1.0) && !m_sections.empty() && m_sections.back().part == PART_STEM)
      thickness = m_sections.back().thickness;
    m_sections.push_back({PART_STEM, y, thickness, y});
  }
}

bool GeoWallDesign::HasBars() const { return IsReady() && m_faces[0].area > 0 && m_faces[2].area > 0; }

void GeoWallDesign::Warn(unsigned bit) const {
  if (auto* doc = dynamic_cast<CHvnDocument*>(m_root.GetDocument())) doc->WarnOnce(bit, false, GEO_WARNINGS_CONCRETE);
}

// ---------------------------------------------------------------------------
// Section forces

namespace {

// What a variant's loads need of the wall: its members, their starts along
// x, the slab's width and the stem's axis, K0 and the heights the terrain
// load at rest acts over.
struct WallFrame {
  CStavTvxElem* members[3] = {nullptr, nullptr, nullptr};
  double origin[3] = {0, 0, 0};
  double width = 0, axis = 0, k0 = 0, slab = 0, height = 0, foot = 0;
};

// The pieces of a row's loads at factor f; its terrain load (kN/m2) is added to `terrain`.
void AddRowPieces(const WallFrame& w, CLastGeoRec* loadCase, double f, std::vector<Piece>& pieces, double& terrain) {
  if (f == 0) return;
  if (auto* user = DynamicDowncast<CLastStotteRec>(loadCase); user && loadCase->GetKind() == CALC_CASE_NONE)
    terrain += f * user->m_terrain;
  for (CEnkLastGeoRec* load : TvxRecordsOf<CEnkLastGeoRec>(loadCase->GetLoads())) {
    CStavTvxElem* member = load->GetMember();
    const int part = int(std::find(w.members, w.members + 3, member) - w.members);
    if (part >= 3 || !member) continue;
    Piece p;
    p.part = part;
    p.direction = load->m_int2;
    p.kind = load->GetKind();
    p.a = load->m_x1;
    p.b = p.kind == FOOTING_LOAD_TRAPEZOID ? double(load->m_x1) + load->m_extent : p.a;
    if (p.kind == FOOTING_LOAD_UNIFORM) {
      p.a = 0;
      p.b = member->GetLength();
    }
    p.q1 = f * load->m_value1;
    p.q2 = f * (p.kind == FOOTING_LOAD_UNIFORM ? load->m_value1 : load->m_value2);
    pieces.push_back(p);
  }
}

// The terrain load at rest on the stem, and on the heel from the stem's back face.
void AddTerrainPieces(const WallFrame& w, double terrain, std::vector<Piece>& pieces) {
  if (terrain == 0) return;
  pieces.push_back({GeoWallDesign::PART_STEM, FOOTING_DIR_X, FOOTING_LOAD_TRAPEZOID, w.slab, w.height, -w.k0 * terrain,
                    -w.k0 * terrain});
  if (CStavTvxElem* heel = w.members[GeoWallDesign::PART_HEEL])
    pieces.push_back({GeoWallDesign::PART_HEEL, FOOTING_DIR_Y, FOOTING_LOAD_TRAPEZOID, w.foot / 2, heel->GetLength(),
                      -terrain, -terrain});
}

// The loads' vertical sum (kN) and their moment about the front edge (kN mm, counter-clockwise).
void LoadResultant(const WallFrame& w, const std::vector<Piece>& pieces, double& vertical, double& moment) {
  vertical = 0, moment = 0;
  for (const Piece& p : pieces) {
    const Share s = TotalOf(p);
    moment += s.couple * 1000;
    if (p.direction == FOOTING_DIR_Y) {
      vertical += s.force;
      moment += w.origin[p.part] * s.force + (p.part == GeoWallDesign::PART_STEM ? 0.0 : s.moment);
    } else if (p.direction == FOOTING_DIR_X && p.part == GeoWallDesign::PART_STEM) {
      moment -= s.moment;
    }
  }
}

// The ground's linear pressure of the reaction n (kN/m) at e as pieces on
// the toe and the heel, split at the stem's axis and the kink.
void AddGroundPieces(const WallFrame& w, double n, double e, std::vector<Piece>& pieces) {
  const double B = w.width, axis = w.axis;
  std::vector<double> cuts = {0, std::min(axis, B), B};
  if (std::fabs(e) > B / 6 && std::fabs(e) < B / 2) {
    const double contact = 3 * (B / 2 - std::fabs(e));
    cuts.push_back(e > 0 ? B - contact : contact);
  }
  std::sort(cuts.begin(), cuts.end());
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double u = cuts[i], v = cuts[i + 1];
    if (!(v > u)) continue;
    const bool toe = v <= axis + 1e-9;
    pieces.push_back({toe ? GeoWallDesign::PART_TOE : GeoWallDesign::PART_HEEL, FOOTING_DIR_Y, FOOTING_LOAD_TRAPEZOID,
                      u - (toe ? 0 : axis), v - (toe ? 0 : axis), GeoContactPressure(n, e, B, 1000, u),
                      GeoContactPressure(n, e, B, 1000, v)});
  }
}

// A section's moment (tension at face 0 positive) and its shear at d from
// the face with the depth of either face, from the pieces.
WallSectionTerms TermsAt(const std::vector<Piece>& pieces, const GeoWallDesign::Section& sec, const double depth[2]) {
  // Upward (toe, heel) or backward (stem) forces beyond the section.
  const int side = sec.part == GeoWallDesign::PART_TOE ? -1 : 1;
  const int direction = sec.part == GeoWallDesign::PART_STEM ? FOOTING_DIR_X : FOOTING_DIR_Y;
  WallSectionTerms t;
  double couple = 0;
  for (const Piece& p : pieces) {
    if (p.part != sec.part) continue;
    const Share s = ShareOf(p, sec.position, side);
    couple += s.couple;
    if (p.direction == direction) t.moment += s.moment / 1000;
  }
  // Tension at the slab's bottom or the stem's back: the toe's upward
  // forces, the heel's upward ones, the stem's pressure towards the front.
  if (sec.part == GeoWallDesign::PART_TOE) t.moment = -t.moment;
  if (sec.part == GeoWallDesign::PART_STEM) t.moment = -t.moment + couple;
  for (int face : {0, 1}) {
    const double at = sec.position + side * depth[face];
    for (const Piece& p : pieces)
      if (p.part == sec.part && p.direction == direction) t.shear[face] += ShareOf(p, at, side).force;
  }
  return t;
}

}  // namespace

std::vector<GeoWallDesign::Actions> GeoWallDesign::GetActions(int type, bool variants) const {
  std::vector<Actions> all;
  if (!IsReady()) return all;
  CGStotteProblem& w = *m_wall;
  WallFrame frame;
  for (int part : {PART_TOE, PART_HEEL, PART_STEM}) frame.members[part] = w.GetMember(part);
  frame.width = w.m_width;
  frame.axis = w.m_toe + w.m_footThickness / 2;
  frame.origin[PART_HEEL] = frame.origin[PART_STEM] = frame.axis;  // the members' starts along x
  CGJordBakRec* backfill = w.GetBackfill();
  frame.k0 = backfill ? backfill->GetAtRestCoefficient(w.m_slope) : 0;
  frame.slab = w.m_slabThickness, frame.height = w.m_height, frame.foot = w.m_footThickness;
  // Each section's depth to the bars of either face.
  std::vector<std::array<double, 2>> depths;
  for (const Section& sec : m_sections)
    depths.push_back({sec.Depth(GetFace(sec.part, 0)), sec.Depth(GetFace(sec.part, 1))});
  for (CKombGeoRec* c : TvxRecordsOf<CKombGeoRec>(w.GetList(TEK_LIST_COMBINATIONS))) {
    if (c->GetType() != type) continue;
    // The user's rows and the rows of the calculated cases (weights and earth pressure).
    std::vector<CLastGeoRec*> cases;
    WallVariantProblem problem;
    std::vector<CEnkKombTvxRec*> records = TvxRecordsOf<CEnkKombTvxRec>(c->GetRows());
    for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(c->GetCalculatedRows())) records.push_back(row);
    for (CEnkKombTvxRec* row : records) {
      auto* loadCase = DynamicDowncast<CLastGeoRec>(row->GetPtr(CEnkKombTvxRec::colLoadCase));
      if (!loadCase) continue;
      // The ground pressure and the terrain load at rest of the combination
      // are made again below from this combination's own factors.
      const int kind = loadCase->GetKind();
      if (kind == CALC_CASE_GROUND_PRESSURE || kind == CALC_CASE_AT_REST_COMBINATION) continue;
      cases.push_back(loadCase);
      problem.unfavourable.push_back(double(row->m_gammaMax) * row->m_psi);
      problem.favourable.push_back(double(row->m_gammaMin) * row->m_psi);
      if (variants && std::fabs(problem.unfavourable.back() - problem.favourable.back()) >= kFactorVariantTolerance)
        problem.differing.push_back(cases.size() - 1);
    }
    // The actions of one variant: its loads and the ground's reaction that holds them.
    auto actionsOf = [&](const std::vector<double>& factors) {
      std::vector<Piece> pieces;
      double terrain = 0;
      for (size_t i = 0; i < cases.size(); ++i) AddRowPieces(frame, cases[i], factors[i], pieces, terrain);
      AddTerrainPieces(frame, terrain, pieces);
      double vertical = 0, moment = 0;
      LoadResultant(frame, pieces, vertical, moment);
      Actions a;
      a.combination = c;
      a.n = -vertical;
      a.e = a.n > 0 ? -moment / a.n - frame.width / 2 : 0;
      AddGroundPieces(frame, a.n, a.e, pieces);
      for (size_t s = 0; s < m_sections.size(); ++s) {
        const WallSectionTerms t = TermsAt(pieces, m_sections[s], depths[s].data());
        a.at.push_back({t.moment, t.shear[t.moment >= 0 ? 0 : 1]});
      }
      return a;
    };
    if (problem.differing.empty()) {
      // Every row at its largest factor.
      all.push_back(actionsOf(problem.unfavourable));
      continue;
    }
    // Each row's loads alone at factor 1, and the ground's reaction per kN.
    problem.width = frame.width;
    for (CLastGeoRec* loadCase : cases) {
      std::vector<Piece> pieces;
      double terrain = 0;
      AddRowPieces(frame, loadCase, 1.0, pieces, terrain);
      AddTerrainPieces(frame, terrain, pieces);
      double vertical = 0, moment = 0;
      LoadResultant(frame, pieces, vertical, moment);
      problem.vertical.push_back(vertical);
      problem.moment.push_back(moment);
      std::vector<WallSectionTerms> terms;
      for (size_t s = 0; s < m_sections.size(); ++s) terms.push_back(TermsAt(pieces, m_sections[s], depths[s].data()));
      problem.terms.push_back(std::move(terms));
    }
    for (const Section& sec : m_sections) problem.grounded.push_back(sec.part != PART_STEM);
    problem.unitGround = [&](double e) {
      std::vector<Piece> pieces;
      AddGroundPieces(frame, 1.0, e, pieces);
      std::vector<WallSectionTerms> terms;
      for (size_t s = 0; s < m_sections.size(); ++s) terms.push_back(TermsAt(pieces, m_sections[s], depths[s].data()));
      return terms;
    };
    problem.evaluate = [&](const std::vector<double>& factors) {
      const Actions a = actionsOf(factors);
      std::vector<WallSectionForces> forces;
      for (const Forces& f : a.at) forces.push_back({f.moment, f.shear});
      return forces;
    };
    for (const std::vector<double>& factors : WallDesignVariants(problem, !IsFactorVariantPruning()))
      all.push_back(actionsOf(factors));
  }
  return all;
}

// ---------------------------------------------------------------------------
// Design

bool GeoWallDesign::DesignReinforcement() {
  if (!IsReady()) return false;
  const std::vector<Actions> uls = GetActions(GEO_COMBINATION_STR, true);
  const std::vector<Actions> sls = GetActions(GEO_COMBINATION_SLS, true);
  for (int i = 0; i < 4; ++i) {
    Face& face = m_faces[i];
    const bool stem = i >= 2;
    const int side = i % 2;
    bool compression = false;
    // The face's bars with their depth moved by `shift` (a larger bar lies
    // deeper): the largest requirement of the part's sections, by the stress
    // block, at least 9.2.1.1's minimum, and, where this face is in tension
    // under the largest shear, enough to carry it without shear
    // reinforcement (6.2.2(1)) as the capacity check then asks.
    double thickness = 0;
    bool any = false;
    auto areaAt = [&](double shift) {
      double required = -1;
      for (size_t s = 0; s < m_sections.size(); ++s) {
        const Section& sec = m_sections[s];
        if ((sec.part == PART_STEM) != stem) continue;
        const double d = sec.Depth(face) + shift;
        const GeoStrip strip = GeoStripOf(*m_material, d);
        double area = GeoMinimumArea(d, m_material->m_fctm, m_material->m_fyk);
        double shear = 0, shearMoment = 0;
        for (const Actions& a : uls) {
          const double moment = side == 0 ? a.at[s].moment : -a.at[s].moment;
          const double need = GeoRequiredArea(strip, moment);
          if (need < 0) compression = true;
          area = std::max(area, need);
          if (std::fabs(a.at[s].shear) > std::fabs(shear)) {
            shear = a.at[s].shear;
            shearMoment = a.at[s].moment;
          }
        }
        if ((shearMoment >= 0 ? 0 : 1) == side) area = GeoShearCarryingArea(*m_material, d, std::fabs(shear), area);
        if (area > required) {
          required = area;
          thickness = sec.thickness;
          any = true;
        }
      }
      return required;
    };
    const double required = areaAt(0);
    if (compression) {
      Warn(kWarnCompressionBars);
      m_failure = IDS_NEEDS_COMPRESSION_BARS;
      return false;
    }
    // The stem must have a section; the slab may lack one only where no bearing is checked.
    if (!any && (stem || !m_wall->IsBearingSkipped())) return false;
    CTvxRecordList* list = m_wall->GetList(face.list);
    if (!list) return false;
    list->RemoveAll(0, nullptr);
    if (required <= 0) continue;
    // 9.3.1.1(3): at most 2h and 250 mm; whole 10 mm below what carries the
    // moment; a larger bar where the spacing leaves no clear distance of 8.2(2).
    const double largest = std::min(2 * thickness, 250.0);
    const double placed = face.diameter;
    auto shiftOf = [&](double size) { return (placed - size) / 2; };
    GeoBarChoice bars = GeoChooseBars(GeneralDiameter(i), largest, m_material->m_dmax, 1.0, shiftOf, areaAt);
    // The crack check after the design asks wk <= wmax (7.3.4): more bars
    // until it passes, or said.
    double more = 1;
    while (bars.buildable && CrackUtilisation(sls, i, bars.diameter, bars.spacing) > 1 && more < 4) {
      more *= 1.1;
      bars = GeoChooseBars(bars.diameter, largest, m_material->m_dmax, 1.0, shiftOf,
                           [&](double shift) { return more * areaAt(shift); });
    }
    if (CrackUtilisation(sls, i, bars.diameter, bars.spacing) > 1) Warn(GEO_WARN_DESIGN_CRACK);
    if (!bars.buildable) Warn(GEO_WARN_NO_BUILDABLE_BARS);
    // Where even rho_l = 0.02 does not carry the shear the capacity check warns.
    const double length = stem ? m_wall->m_height : m_wall->m_width;
    auto* layer = DynamicDowncast<CLArmSGeoRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
    if (!layer) return false;
    // The bars keep the face's cover from both ends: a slab or stem no
    // longer than that leaves no layer the bar tables take.
    if (length - 2 * face.cover < layer->LeastLength()) {
      list->RemoveAll(0, nullptr);
      m_failure = stem ? IDS_STEM_TOO_SHORT_FOR_COVER : IDS_SLAB_TOO_SHORT_FOR_COVER;
      return false;
    }
    layer->SetValues(float(bars.diameter), 0, float(face.cover), float(bars.spacing), float(face.cover),
                     float(length - face.cover), 0, kDesignAnchorage, stem ? 0.0f : kDesignAnchorage);
  }
  ReadFaces();
  return true;
}

double GeoWallDesign::GeneralDiameter(int faceIndex) const {
  const Face& f = m_faces[faceIndex];
  auto* data = m_material ? DynamicDowncast<CKGenArmTvxRec>(m_material->GetGenArmRecord(f.list)) : nullptr;
  if (!data) return f.diameter;
  // The bottom and back faces take the general data's bottom values.
  return faceIndex % 2 == 0 ? data->m_bottomDiameter : data->m_topDiameter;
}

double GeoWallDesign::CrackUtilisation(const std::vector<Actions>& sls, int faceIndex, double diameter,
                                       double spacing) const {
  if (sls.empty() || !(spacing > 0)) return 0;
  float wmax = 0, minCover = 0, factor = 0, bond = 0;
  m_material->GetCrackParameters(wmax, minCover, factor, bond);
  if (!(wmax > 0)) wmax = 0.3f;
  const Face& face = m_faces[faceIndex];
  const bool stem = faceIndex >= 2;
  const int side = faceIndex % 2;
  const double area = 1000 * GeoBarArea(diameter) / spacing;
  double governing = -1;
  for (size_t s = 0; s < m_sections.size(); ++s) {
    const Section& sec = m_sections[s];
    if ((sec.part == PART_STEM) != stem) continue;
    CGeoRissBDResult probe;
    probe.StoreLimits(*m_material, sec.thickness);
    const double d = sec.thickness - face.cover - diameter / 2;
    for (const Actions& a : sls) {
      const double moment = a.at[s].moment;
      if ((moment >= 0 ? 0 : 1) != side) continue;
      probe.StoreIfGoverning(*m_material, std::fabs(moment), -moment,
                             {sec.thickness, d, face.cover, spacing, diameter, area}, wmax, governing);
    }
  }
  return governing;
}

// ---------------------------------------------------------------------------
// The sections in the member road

bool GeoWallDesign::UpdateMinimum() {
  if (!IsReady()) return false;
  return GeoUpdateMinimum(
      m_root, {{PartName(PART_TOE), m_wall->m_slabThickness, 0}, {PartName(PART_STEM), m_wall->m_footThickness, 0}});
}

bool GeoWallDesign::MakeSectionRows() {
  if (!IsReady()) return false;
  CTvxRecordList* geometries = m_wall->GetList(TEK_LIST_GEOMETRIES);
  const std::vector<Actions> uls = GetActions(GEO_COMBINATION_STR);
  const std::vector<Actions> sls = GetActions(GEO_COMBINATION_SLS);
  const std::vector<CKombTvxRec*> ulsCombinations = GeoCombinationsOf(uls), slsCombinations = GeoCombinationsOf(sls);
  for (int part : {PART_TOE, PART_HEEL, PART_STEM}) {
    CStavTvxElem* member = m_wall->GetMember(part);
    CTvxRecordList* placed = member ? member->GetSections() : nullptr;
    if (!placed) return false;
    // The part's first section: the toe and the heel at the stem's faces,
    // the stem at its foot on the slab. A wall without a toe (heel) has none.
    size_t s = 0;
    while (s < m_sections.size() && m_sections[s].part != part) ++s;
    if (s == m_sections.size() ||
        (part == PART_STEM && std::fabs(m_sections[s].position - m_wall->m_slabThickness) > 1e-3)) {
      placed->RemoveAll(0, nullptr);
      continue;
    }
    const Section& sec = m_sections[s];
    CTGeomTvxRec* geometry = GeoPartGeometry(geometries, PartName(part));
    // Face 0 (the slab's bottom, the stem's back) is the section's bottom.
    auto barsOf = [](const Face& f) {
      return GeoSectionBars{float(f.diameter), float(f.cover + f.diameter / 2), float(f.area > 0 ? f.spacing : 0)};
    };
    CBDekkeTverr* section =
        GeoPlaceSlabSection(member, float(sec.position), geometry, barsOf(GetFace(part, 0)), barsOf(GetFace(part, 1)));
    if (!section) return false;
    int tension = 0;
    for (const std::vector<Actions>* group : {&uls, &sls})
      for (const Actions& a : *group) {
        const Forces& f = a.at[s];
        // Tension at face 0 is the negative moment of the section tables.
        const GeoSectionForce force{a.combination, float(-f.moment), float(-f.moment), float(f.shear), float(f.shear)};
        if (!GeoStoreSectionForce(section, force)) return false;
        if (group == &uls) tension |= f.moment > 0 ? 1 : f.moment < 0 ? 2 : 0;
      }
    if (!GeoMakeMemberRows(member, ulsCombinations, slsCombinations)) return false;
    if (!GeoComputeSectionMinimum(section, m_material, tension ? tension : 1)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Results

int GeoWallDesign::MakeResults(bool capacity, bool crack) {
  if (!IsReady()) return 0;
  int bits = 0;
  if (capacity && MakeCapacity(m_root.GetConcreteResultList(0))) bits |= FOOTING_STATE_CAPACITY;
  if (crack && MakeCrack(m_root.GetConcreteResultList(3))) bits |= FOOTING_STATE_CRACK;
  return bits;
}

bool GeoWallDesign::MakeCapacity(CTvxRecordList* list) {
  if (!list) return false;
  list->RemoveAll(0, nullptr);
  // The extremes over the factor variants: a combination gives its sagging
  // and its hogging moment.
  const std::vector<Actions> uls = GetActions(GEO_COMBINATION_STR, true);
  for (size_t s = 0; s < m_sections.size(); ++s) {
    const Section& sec = m_sections[s];
    auto* r = DynamicDowncast<CGeoKapBDResult>(CTvxRecordList::GetAt(list->Append(new CGeoKapBDResult, 0, nullptr)));
    if (!r) return false;
    r->StoreString(PartName(sec.part), CGeoKapBDResult::colPart);
    r->StoreFloat(float(sec.distance), CGeoKapBDResult::colDistance);
    // The section tables' sign: negative for tension at the bottom (back).
    double smallest = 0, largest = 0, shear = 0, shearMoment = 0;
    for (size_t k = 0; k < uls.size(); ++k) {
      const double m = -uls[k].at[s].moment;
      if (k == 0 || m < smallest) smallest = m;
      if (k == 0 || m > largest) largest = m;
      if (std::fabs(uls[k].at[s].shear) > std::fabs(shear)) {
        shear = uls[k].at[s].shear;
        shearMoment = uls[k].at[s].moment;
      }
    }
    r->StoreFloat(float(smallest), CGeoKapBDResult::colMomentPlus);
    r->StoreFloat(float(largest), CGeoKapBDResult::colMomentMinus);
    for (int side : {0, 1}) {
      const Face& face = GetFace(sec.part, side);
      const GeoMomentCapacity cap = GeoCapacity(GeoStripOf(*m_material, sec.Depth(face)), face.area);
      const double moment = side == 0 ? -smallest : largest;
      const double use = !(moment > 0) ? 0 : cap.moment > 0 ? moment / cap.moment : 1e3;
      const int first = side == 0 ? CGeoKapBDResult::colCapacityBottom : CGeoKapBDResult::colCapacityTop;
      r->StoreFloat(float(side == 0 ? -cap.moment : cap.moment), first);
      if (moment > 0) {
        r->StoreFloat(float(use), first + 1);
        r->StoreFloat(float(cap.epsS), first + 2);
        r->StoreFloat(float(cap.epsC), first + 3);
      }
      if (use > 1) Warn(kWarnMoment);
    }
    // One-way shear at d (6.2.2 (6.2)) with the bars of the face in tension.
    const Face& tension = GetFace(sec.part, shearMoment >= 0 ? 0 : 1);
    const double vrdc = BetComputeVRdc(*m_material, 0, 0, 1000, float(sec.Depth(tension)), float(tension.area)) / 1000;
    const double shearUse = vrdc > 0 ? std::fabs(shear) / vrdc : 0;
    r->StoreFloat(float(shear), CGeoKapBDResult::colShear);
    r->StoreFloat(float(shear), CGeoKapBDResult::colShearReduced);
    r->StoreFloat(float(shearUse), CGeoKapBDResult::colShearUtil);
    r->StoreFloat(float(vrdc), CGeoKapBDResult::colShearCapacity);
    if (shearUse > 1) Warn(kWarnShear);
  }
  return true;
}

bool GeoWallDesign::MakeCrack(CTvxRecordList* list) {
  if (!list) return false;
  list->RemoveAll(0, nullptr);
  const std::vector<Actions> sls = GetActions(GEO_COMBINATION_SLS, true);
  float wmax = 0, minCover = 0, factor = 0, bond = 0;
  m_material->GetCrackParameters(wmax, minCover, factor, bond);
  // Table 7.1N for reinforced members under quasi-permanent loads.
  if (!(wmax > 0)) wmax = 0.3f;
  for (size_t s = 0; s < m_sections.size(); ++s) {
    const Section& sec = m_sections[s];
    auto* r = DynamicDowncast<CGeoRissBDResult>(CTvxRecordList::GetAt(list->Append(new CGeoRissBDResult, 0, nullptr)));
    if (!r) return false;
    r->StoreString(PartName(sec.part), CGeoRissBDResult::colPart);
    r->StoreFloat(float(sec.distance), CGeoRissBDResult::colDistance);
    r->StoreLimits(*m_material, sec.thickness);
    double governing = -1;
    for (const Actions& a : sls) {
      const double moment = a.at[s].moment;
      const Face& face = GetFace(sec.part, moment >= 0 ? 0 : 1);
      const double d = sec.Depth(face);
      r->StoreIfGoverning(*m_material, std::fabs(moment), -moment,
                          {sec.thickness, d, face.cover, face.spacing, face.diameter, face.area}, wmax, governing);
    }
    if (governing > 1) Warn(kWarnCrack);
  }
  return true;
}
