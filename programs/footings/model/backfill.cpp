/*
 * Turns the backfill behind a retaining wall into loads on its stem, heel and toe: earth pressure
 * at rest, active and passive, soil weight, water and the terrain load. The base class supplies
 * the soil columns and the at-rest pressure, while sand and clay add their own active pressure and
 * weight. Weights are in kN/m3 and lengths in mm, hence the divisions by 1000 to reach kN/m2. With
 * `corrected` set, active pressure is added with reversed sign so that at-rest pressure can take
 * its place. Sand's active case must be filled before its soil weight, which takes the wall
 * friction from it.
 */
#include "programs/footings/model/backfill.h"

#include <algorithm>
#include <cmath>

#include "framework/records/input_names.h"
#include "programs/footings/model/input_name_ids.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/single_loads.h"

TVX_IMPLEMENT_SERIAL(CGJordBakRec, CGJordMatRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGSandBakRec, CGJordBakRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGLeireBakRec, CGJordBakRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGDiagramBakRec, CGSandBakRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGNumeriskBakRec, CGSandBakRec, VERSIONABLE_SCHEMA | 510)

namespace {
// The wall's soil form names each value of the backfill by its prompt.
const TvxInputNames kBackfillNames(RUNTIME_CLASS(CGJordBakRec), IDS_GEO_FORM_SOIL,
                                   {{CGJordMatRec::colKind, IDS_GEO_LABEL_BACK_KIND},
                                    {CGJordMatRec::colWeight, IDS_GEO_LABEL_BACK_WEIGHT},
                                    {CGJordMatRec::colTanPhi, IDS_GEO_LABEL_BACK_TANPHI},
                                    {CGJordMatRec::colUndrained, IDS_GEO_LABEL_BACK_UNDRAINED},
                                    {CGJordBakRec::colRoughness, IDS_GEO_LABEL_BACK_ROUGHNESS},
                                    {CGJordMatRec::colCohesion, IDS_GEO_LABEL_BACK_COHESION},
                                    {CGJordBakRec::colPassive, IDS_GEO_LABEL_PASSIVE},
                                    {CGJordBakRec::colWallFriction, IDS_GEO_LABEL_WALL_FRICTION}});
}  // namespace

namespace {
constexpr WORD kAllLimits =
    TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
// The stored single-precision constants of the at-rest coefficients.
constexpr double kSandAtRest = 0.45f;
constexpr double kClayAtRest = 0.55f;

double SlopeFactor(double tanBeta) { return 1.0 + std::sin(std::atan(tanBeta)); }
constexpr double kWater = 10.0;  // kN/m3

// The case itself must not be null; the callers test it first. A case without a load list is left
// as it is.
void Empty(CLastGeoRec* loadCase) {
  if (CTvxRecordList* loads = loadCase->GetLoads()) loads->RemoveAll(0, nullptr);
}

// A trapezoid on a member (horizontal loads push towards the back for
// positive values, vertical ones upward); none over a length of nothing.
CEnkLastGeoRec* Trapezoid(CLastGeoRec* loadCase, CStavTvxElem* member, int direction, double x1, double extent,
                          double q1, double q2) {
  // q1 acts at x1 and q2 at x1 + extent. Callers that use the returned load have to allow for
  // null.
  if (extent <= 0) return nullptr;
  return loadCase->AddSingleLoad(FOOTING_LOAD_TRAPEZOID, member, direction, FOOTING_SYSTEM_GLOBAL,
                                 static_cast<float>(x1), static_cast<float>(extent), static_cast<float>(q1),
                                 static_cast<float>(q2));
}

void Uniform(CLastGeoRec* loadCase, CStavTvxElem* member, int direction, double q) {
  loadCase->AddSingleLoad(FOOTING_LOAD_UNIFORM, member, direction, FOOTING_SYSTEM_GLOBAL, 0, 0, static_cast<float>(q),
                          0);
}

// The case's moments about the slab's front edge: the overturning (positive) and the stabilising (negative) sum.
void FrontEdgeMoments(CLastGeoRec* loadCase, const WallGeometry& wall, double& plus, double& minus) {
  // Sums the loads present at this moment, so the active pressure must already be in the case and
  // the passive pressure not yet.
  loadCase->SumSingleLoads(wall.front, nullptr, true, false);
  const CLastGeoRec::Sums sums = loadCase->GetSingleLoadSums();
  plus = sums.momentPlusA;
  minus = sums.momentMinusA;
}
}  // namespace

// Any kind not listed becomes sand, so the result is never null. The caller receives a new object.
CGJordBakRec* CreateBackfill(int kind) {
  switch (kind) {
    case SOIL_CLAY_JANBU: return new CGLeireBakRec;
    case SOIL_BACKFILL_C1: return new CGDiagramBakRec;
    case SOIL_BACKFILL_C2: return new CGNumeriskBakRec;
    default: return new CGSandBakRec;
  }
}

void CGJordBakRec::DescribeColumns(CTvxDataExchange& dx) {
  CGJordMatRec::DescribeColumns(dx);
  // The kinds the wall's soil form offers behind the wall (sand, clay and
  // the earth-pressure diagram), and the passive pressure's no or yes.
  AddIntCol(dx, &m_kind, colKind,
            {.flags = TVX_CF_DEFAULT | TVX_CF_TYPE_SELECTOR | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX,
             .min = SOIL_SAND_JANBU,
             .max = SOIL_BACKFILL_C1});
  AddIntCol(dx, &m_passive, colPassive,
            {.flags = TVX_CF_DEFAULT | TVX_CF_ENUM_TEXT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX,
             .initial = 0,
             .min = 0,
             .max = 1});
  // The program accepts a wider range than the user limits: up to 10 against 1 here, and against 2
  // for the wall friction below.
  AddFloatCol(dx, &m_roughness, colRoughness,
              {.flags = kAllLimits, .format = "%.2f", .min = 0.0f, .max = 10.0f, .userMin = 0.0f, .userMax = 1.0f});
  AddFloatCol(dx, &m_wallFriction, colWallFriction,
              {.flags = kAllLimits, .format = "%.2f", .min = 0.0f, .max = 10.0f, .userMin = 0.0f, .userMax = 2.0f});
}

double CGJordBakRec::GetPassiveCoefficient(int& errors) {
  // A soil without a passive coefficient reports it through the error bits. The clay does not need
  // one, as it works its passive pressure from the undrained strength.
  errors |= BACKFILL_ERR_NO_PASSIVE;
  return 0.0;
}

double CGJordBakRec::GetAtRestCoefficient(double) { return 0.0; }

double CGSandBakRec::GetPassiveCoefficient(int&) {
  return PassiveEarthPressureCoefficient(GetDesignValue(colTanPhi, true));
}

double CGSandBakRec::GetAtRestCoefficient(double tanBeta) { return kSandAtRest * SlopeFactor(tanBeta); }

double CGSandBakRec::ActiveRoughness() { return m_roughness; }

double CGSandBakRec::GetActiveCoefficient(double tanBeta, int& errors) {
  return ActiveEarthPressureCoefficient(GetDesignValue(colTanPhi, true), ActiveRoughness(), tanBeta, errors);
}

double CGLeireBakRec::GetAtRestCoefficient(double tanBeta) { return kClayAtRest * SlopeFactor(tanBeta); }

double CGDiagramBakRec::ActiveRoughness() {
  const double t = GetDesignValue(colTanPhi, true);
  // Expresses the wall friction as a share of the soil's design friction, at most 1: 0.3 against a
  // tan phi of 0.6 gives 0.5. Without soil friction the division is avoided and 1 is used.
  return t > 0 ? std::min(double(m_wallFriction) / t, 1.0) : 1.0;
}

double CGDiagramBakRec::GetAtRestCoefficient(double tanBeta) {
  // The usual 1 - sin(phi) instead of a fixed constant: a design tan phi of 0.75 gives sin(phi) =
  // 0.6 and thus 0.4 on level ground.
  return (1.0 - std::sin(std::atan(GetDesignValue(colTanPhi, true)))) * SlopeFactor(tanBeta);
}

// ---------------------------------------------------------------------------
// The loads on the wall

bool CGJordBakRec::AddActivePressure(CLastGeoRec*, const WallGeometry&, bool, int&) { return false; }

bool CGJordBakRec::AddCombinationPressure(CLastGeoRec*, double, double, const WallGeometry&, bool, int&, double) {
  return false;
}

bool CGJordBakRec::AddSoilColumns(CLastGeoRec* c, const WallGeometry& w) {
  // Clears the case so that a repeated build does not double the loads. Anything else for the same
  // case, such as the uplift, has to be added afterwards.
  Empty(c);
  const double g = m_weight / 1000.0;
  const double heel = w.HeelLength();
  // The wedge under the sloping surface, from nothing at the stem to its full height at the heel's
  // end: 18 kN/m3, a heel of 2000 and a slope of 0.1 give 3.6 kN/m2 downwards. The next line adds
  // the even layer below it.
  Trapezoid(c, w.heel, FOOTING_DIR_Y, w.c / 2, heel, 0, -g * heel * w.tanBeta);
  Trapezoid(c, w.heel, FOOTING_DIR_Y, w.c / 2, heel, -g * (w.H - w.t), -g * (w.H - w.t));
  // Terrain below the top of the slab leaves no soil on the toe (never a load lifting it).
  if (w.D > w.t) Trapezoid(c, w.toe, FOOTING_DIR_Y, 0, w.b, -g * (w.D - w.t), -g * (w.D - w.t));
  return true;
}

bool CGJordBakRec::AddSoilWeight(CLastGeoRec* c, CLastGeoRec*, const WallGeometry& w, bool corrected) {
  if (!c || corrected) return false;
  return AddSoilColumns(c, w);
}

void CGJordBakRec::AddWaterUplift(CLastGeoRec* c, const WallGeometry& w) {
  if (w.hw <= 0 || w.B <= 0) return;
  const double full = kWater * w.hw / 1000.0;
  // The uplift grows linearly from zero at the front edge to its full value at the back. It is
  // split at the stem's axis because toe and heel are separate members: a full value of 20 with
  // the axis at a quarter of the width gives 5 there.
  const double atAxis = full * w.AxisX() / w.B;
  for (CEnkLastGeoRec* load : {Trapezoid(c, w.toe, FOOTING_DIR_Y, 0, w.AxisX(), 0, atAxis),
                               Trapezoid(c, w.heel, FOOTING_DIR_Y, 0, w.B - w.AxisX(), atAxis, full)})
    if (load) load->MarkAsUplift();
}

bool CGJordBakRec::AddAtRestPressure(CLastGeoRec* c, const WallGeometry& w, bool corrected) {
  if (!c) return false;
  // Leaves before the case is emptied, so the virtual back's loads join those already in it, and a
  // second call would add them again.
  if (corrected) return AddAtRestOnVirtualBack(c, w);
  Empty(c);
  const double k0 = GetAtRestCoefficient(w.tanBeta);
  const double g = m_weight / 1000.0;
  // The dry part starts at the water level or at w.t, whichever is higher. With k0 0.45, 18 kN/m3
  // and 3000 mm above that point, the pressure at its foot is 24.3 kN/m2.
  const double from = std::max(w.hw, w.t);
  const double dry = k0 * g * (w.H - from);
  Trapezoid(c, w.stem, FOOTING_DIR_X, from, w.H - from, -dry, 0);
  if (w.hw > w.t) {
    const double wet = w.hw - w.t;
    // Below the water three parts add up: the dry soil's pressure carried down unchanged, the
    // growing pressure of the soil at its buoyant weight, and the water in full, without k0.
    Trapezoid(c, w.stem, FOOTING_DIR_X, w.t, wet, -dry, -dry);
    Trapezoid(c, w.stem, FOOTING_DIR_X, w.t, wet, -k0 * (m_weight - kWater) * wet / 1000.0, 0);
    Trapezoid(c, w.stem, FOOTING_DIR_X, w.t, wet, -kWater * wet / 1000.0, 0);
  }
  // The soil in front pushes the other way, hence the positive sign. With w.D at or below w.t the
  // length is not positive and no load is made.
  if (IsPassiveUsed()) Trapezoid(c, w.stem, FOOTING_DIR_X, w.t, w.D - w.t, k0 * g * (w.D - w.t), 0);
  return true;
}

bool CGJordBakRec::AddAtRestOnVirtualBack(CLastGeoRec* c, const WallGeometry& w) {
  // The wall held against the whole backfill: the at-rest pressure stands
  // where the active pressure it replaces stands, on the virtual back from
  // the slab's underside up to the backfill's surface, the water as there.
  const double k0 = GetAtRestCoefficient(w.tanBeta);
  // A negative water level counts as none, so the dry part then reaches down to the underside.
  const double water = std::max(w.hw, 0.0);
  const double dryHeight = w.VirtualHeight() - water;
  const double q0 = k0 * m_weight * dryHeight / 1000.0;
  Trapezoid(c, w.stem, FOOTING_DIR_X, water, dryHeight, -q0, 0);
  if (w.hw > 0) {
    Trapezoid(c, w.stem, FOOTING_DIR_X, 0, w.hw, -q0, -q0);
    Trapezoid(c, w.stem, FOOTING_DIR_X, 0, w.hw, -k0 * (m_weight - kWater) * w.hw / 1000.0, 0);
    Trapezoid(c, w.stem, FOOTING_DIR_X, 0, w.hw, -kWater * w.hw / 1000.0, 0);
  }
  // In front, as the passive pressure there, from the underside up to the terrain.
  if (IsPassiveUsed() && w.D > 0) Trapezoid(c, w.stem, FOOTING_DIR_X, 0, w.D, k0 * m_weight * w.D / 1000.0, 0);
  return true;
}

bool CGJordBakRec::AddTerrainLoadAtRest(CLastGeoRec* c, double p, const WallGeometry& w, bool corrected) {
  if (!c) return false;
  const double k0 = GetAtRestCoefficient(w.tanBeta);
  if (corrected) {
    // Over the whole stem, as the terrain load's active pressure it replaces.
    Uniform(c, w.stem, FOOTING_DIR_X, -k0 * p);
    return true;
  }
  // Neither path empties the case. Here the pressure acts from w.t upwards, and the terrain load
  // itself also presses on the heel behind the stem.
  Trapezoid(c, w.stem, FOOTING_DIR_X, w.t, w.H - w.t, -k0 * p, -k0 * p);
  if (w.heel) Trapezoid(c, w.heel, FOOTING_DIR_Y, w.c / 2, w.heel->GetLength() - w.c / 2, -p, -p);
  return true;
}

bool CGSandBakRec::AddActivePressure(CLastGeoRec* c, const WallGeometry& w, bool corrected, int& errors) {
  if (!c) return false;
  Empty(c);
  // A separate variable, so that errors already reported by earlier steps do not stop this one. On
  // failure the case stays emptied.
  int err = 0;
  const double ka = GetActiveCoefficient(w.tanBeta, err);
  if (err) {
    errors |= err;
    return false;
  }
  // Reversing the sign makes the loads cancel an active pressure of the same size.
  const double s = corrected ? -1.0 : 1.0;
  const double water = std::max(w.hw, 0.0);
  const double dryHeight = w.VirtualHeight() - water;
  const double qa = ka * m_weight * dryHeight / 1000.0;
  // The order of these loads matters: AddSoilWeight takes the soil's share from the first one, or
  // the first three with water, so the water must come fourth and the passive pressure last. With
  // ka 0.3, 18 kN/m3 and 4000 mm of dry height, qa is 21.6 kN/m2.
  Trapezoid(c, w.stem, FOOTING_DIR_X, water, dryHeight, -s * qa, 0);
  if (w.hw > 0) {
    Trapezoid(c, w.stem, FOOTING_DIR_X, 0, w.hw, -s * qa, -s * qa);
    Trapezoid(c, w.stem, FOOTING_DIR_X, 0, w.hw, -s * ka * (m_weight - kWater) * w.hw / 1000.0, 0);
    Trapezoid(c, w.stem, FOOTING_DIR_X, 0, w.hw, -s * kWater * w.hw / 1000.0, 0);
  }
  if (IsPassiveUsed() && w.D > 0) {
    int unused = 0;
    double passive = s * m_weight * GetPassiveCoefficient(unused) * w.D / 1000.0;
    double plus = 0, minus = 0;
    FrontEdgeMoments(c, w, plus, minus);
    // Only as much passive pressure as balances the active pressure's overturning.
    const double mp = passive * w.D * w.D / 6e6;
    if (!corrected && mp > plus) passive *= plus / mp;
    if (corrected && mp < minus) passive *= minus / mp;
    Trapezoid(c, w.stem, FOOTING_DIR_X, 0, w.D, passive, 0);
  }
  return true;
}

bool CGSandBakRec::AddSoilWeight(CLastGeoRec* c, CLastGeoRec* activeCase, const WallGeometry& w, bool corrected) {
  if (!c) return false;
  // The corrected case gets no soil columns or uplift, as these do not depend on the kind of earth
  // pressure; only the friction is added. The kept friction values are reset first, so they stay
  // zero when the next test returns early.
  if (!corrected) {
    m_friction = m_frictionHeel = 0;
    AddSoilColumns(c, w);
    AddWaterUplift(c, w);
  }
  if (m_roughness <= 0 || !activeCase || !activeCase->GetLoads()) return true;
  // The soil's own pressure (not the water's) rubs on the virtual back.
  const int count = w.hw > 0 ? 3 : 1;
  double r = 0;
  bool ok = true;
  int i = 0;
  for (CEnkLastGeoRec* load : TvxRecordsOf<CEnkLastGeoRec>(activeCase->GetLoads())) {
    if (i++ >= count) break;
    double x, y, z, force;
    int direction;
    ok = load->GetResultant(x, y, z, force, direction) && ok;
    r += force;
  }
  // Resultant times design tan phi times roughness: 21.6 kN/m2 over 4 m gives 43.2 kN, and with
  // 0.6 and 0.5 the friction is 12.96 kN in size. It acts at the heel's far end.
  double f = r * GetDesignValue(colTanPhi, true) * m_roughness;
  const double heel = w.heel ? w.heel->GetLength() : 0.0;
  if (corrected) {
    f = -f;
  } else {
    // Only the uncorrected run stores the friction and its place; the corrected one applies the
    // opposite force and leaves them alone.
    m_friction = f;
    m_frictionHeel = heel;
  }
  c->AddSingleLoad(FOOTING_LOAD_POINT, w.heel, FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, static_cast<float>(heel), 0,
                   static_cast<float>(f), 0);
  return ok;
}

bool CGSandBakRec::AddCombinationPressure(CLastGeoRec* c, double p, double, const WallGeometry& w, bool corrected,
                                          int& errors, double) {
  if (!c) return false;
  Empty(c);
  const double ka = GetActiveCoefficient(w.tanBeta, errors);
  // The terrain load gives an even pressure over the stem: 10 kN/m2 with ka 0.3 gives 3, towards
  // the front unless corrected.
  Uniform(c, w.stem, FOOTING_DIR_X, -(corrected ? -1.0 : 1.0) * ka * p);
  return true;
}

bool CGLeireBakRec::AddActivePressure(CLastGeoRec* c, const WallGeometry&, bool, int&) {
  if (!c) return false;
  // Clay's pressure cannot be separated from the terrain load, since both decide where tension
  // begins. The case is only cleared here, and AddCombinationPressure works out the whole
  // pressure.
  Empty(c);
  return true;
}

bool CGLeireBakRec::AddSoilWeight(CLastGeoRec* c, CLastGeoRec*, const WallGeometry& w, bool corrected) {
  if (!c) return false;
  // Clay adds no wall friction, so there is nothing to reverse.
  if (corrected) return true;
  AddSoilColumns(c, w);
  AddWaterUplift(c, w);
  return true;
}

bool CGLeireBakRec::AddCombinationPressure(CLastGeoRec* c, double p, double h, const WallGeometry& w, bool corrected,
                                           int&, double soilFactor) {
  if (!c) return false;
  Empty(c);
  // The undrained pressure f (gamma z - 2 cu) + p: the soil's part (the
  // water in the crack with it) takes its factor f, the terrain load p,
  // factored already, counts once. Worked as f times the pressure of p / f.
  const double f = soilFactor > 0 ? soilFactor : 1.0;
  const double s = corrected ? -f : f;
  const double cu = GetDesignValue(colUndrained, true);
  // Net pressure at the surface before the factor: p 12, f 1.2 and cu 20 give 10 - 40 = -30, so
  // the upper part is in tension.
  const double pe = p / f - 2 * cu;
  const double g = m_weight / 1000.0;
  if (pe >= 0) {
    Trapezoid(c, w.stem, FOOTING_DIR_X, 0, h, -s * g * h, 0);
    Uniform(c, w.stem, FOOTING_DIR_X, -s * pe);
  } else {
    // Above z the clay stands in tension: a crack that fills with water.
    double z = m_weight > 0 ? h + 1000.0 * pe / m_weight : 0.0;
    if (z > 0)
      Trapezoid(c, w.stem, FOOTING_DIR_X, 0, z, -s * (g * h + pe), 0);
    else
      z = 0;
    Trapezoid(c, w.stem, FOOTING_DIR_X, z, h - z, -s * kWater * (h - z) / 1000.0, 0);
  }
  if (IsPassiveUsed() && w.D > 0) {
    double pc = 2 * s * cu, pg = s * g * w.D;
    double plus = 0, minus = 0;
    FrontEdgeMoments(c, w, plus, minus);
    // The triangle pg has its arm at a third of the height and the even part pc at half: 20 and 40
    // kN/m2 over 1000 mm give 3.33 + 20 = 23.33 kNm.
    const double m = w.D * w.D * pg / 6e6 + w.D * w.D * pc / 2e6;
    // Both parts take the same scale, so the passive pressure keeps its shape while its moment is
    // held to what the active side demands: an overturning sum of 14 against 23.33 gives 0.6,
    // hence 24 and 12 kN/m2.
    const double scale = !corrected && m > plus ? plus / m : corrected && m < minus ? minus / m : 1.0;
    pc *= scale;
    pg *= scale;
    Trapezoid(c, w.stem, FOOTING_DIR_X, 0, w.D, pc, pc);
    Trapezoid(c, w.stem, FOOTING_DIR_X, 0, w.D, pg, 0);
  }
  return true;
}
