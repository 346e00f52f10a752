/*
 * Keeps the control perimeters of a plate as records and hands the arithmetic to the functions on
 * `PunPerimeter`. A list asks its owning plate for the loaded area and slab edges, has the pieces
 * built, stores each as a line or arc record, and turns the records back into a `PunPerimeter`
 * whenever a value is asked for. Lengths and forces therefore follow whatever openings have cut
 * away. The order matters: build, cut at openings, compute the line properties, then the stress
 * plane, then read side forces or keep the plane. Openings may be widened for the duration of a
 * check and are then restored.
 */
#include "engine/slabs/perimeter_records.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "framework/records/record_archive.h"
#include "platform/core/archive.h"
#include "framework/records/record_list.h"

// The perimeter classes carry the same number as `PUN_VERSION_PERIMETERS`, which `IsColumnStored`
// and `Serialize` compare with the file version.
TVX_IMPLEMENT_SERIAL(CBGjenLinjeRec, CTvxElemData, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBGjenLinjeEURec, CBGjenLinjeRec, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBGjenBueEURec, CBGjenLinjeEURec, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBGjenLinjeList, CTvxRecordList, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBGjenLinjeEUList, CBGjenLinjeList, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBPlateUtsparing, CTvxFlateRec, VERSIONABLE_SCHEMA | 510)

namespace {
// For coordinates of ordinary size a float difference is either zero or far larger than this, so
// the comparisons below amount to tests for equality.
constexpr double kTiny = 1e-19;

// Wraps one piece so that a single record can use the functions written for whole perimeters. The
// box (left, right, top, bottom) is left at its defaults.
PunPerimeter OnePiece(const PunPiece& piece) {
  PunPerimeter p;
  p.pieces.push_back(piece);
  return p;
}

// Where a parameter lies on a piece running from 0 to 1.
int WhereOnPiece(double t) {
  if (t < 0) return CBGjenLinjeRec::kBefore;
  if (t > 1) return CBGjenLinjeRec::kBeyond;
  return CBGjenLinjeRec::kWithin;
}
}  // namespace

// ---------------------------------------------------------------------------
// CBGjenLinjeRec

void CBGjenLinjeRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  AddIntCol(dx, &m_side, colSide, {.format = "%i"});
  AddFloatCol(dx, &m_x1, colX1, {.format = "%.0f"});
  AddFloatCol(dx, &m_z1, colZ1, {.format = "%.0f"});
  AddFloatCol(dx, &m_x2, colX2, {.format = "%.0f"});
  AddFloatCol(dx, &m_z2, colZ2, {.format = "%.0f"});
  AddFloatCol(dx, &m_slope, colSlope, {.format = "%.3f"});
  AddFloatCol(dx, &m_intercept, colIntercept, {.format = "%.0f"});
  AddBoolCol(dx, &m_vertical, colVertical, 0, 0, 0);
}

// In files older than the perimeter columns no column is present, inherited ones included, so none
// may be read.
bool CBGjenLinjeRec::IsColumnStored(int column) {
  if (GetFileVersion() < PUN_VERSION_PERIMETERS) return false;
  return CTvxElemData::IsColumnStored(column);
}

// Slope, intercept and the vertical flag are derived from the ends here, so ends changed without
// `Init` leave `IntersectLine` working on stale values. Example: (0, 10) to (20, 50) gives slope
// -40 / -20 = 2 and intercept 10 - 0 * 2 = 10.
void CBGjenLinjeRec::Init(int side, float x1, float z1, float x2, float z2) {
  m_side = side;
  m_x1 = x1, m_z1 = z1, m_x2 = x2, m_z2 = z2;
  m_vertical = std::fabs(x1 - x2) < kTiny ? 1 : 0;
  if (m_vertical) {
    m_slope = 0;
    // A vertical piece has no z intercept, so the field holds its x instead; `IntersectLine`
    // relies on this.
    m_intercept = x1;
  } else {
    m_slope = (z1 - z2) / (x1 - x2);
    m_intercept = z1 - x1 * m_slope;
  }
}

// Radians. dz is negated because z runs downwards, so a piece from (0, 0) to (0, -5) gives +pi/2.
// A piece running exactly towards smaller x gives -pi, since the negated zero dz is -0.
float CBGjenLinjeRec::GetAngle() const {
  const float dx = m_x2 - m_x1, dz = m_z2 - m_z1;
  // A piece without length has no direction; it answers 0, the same as a piece running towards
  // larger x.
  if (std::fabs(dx) <= 0 && std::fabs(dz) <= 0) return 0.0f;
  return std::atan2(-dz, dx);
}

void CBGjenLinjeRec::GetEnds(float& x1, float& z1, float& x2, float& z2) const {
  x1 = m_x1, z1 = m_z1, x2 = m_x2, z2 = m_z2;
}

PunPiece CBGjenLinjeRec::ToPiece() const { return PunPiece::Line(m_side, m_x1, m_z1, m_x2, m_z2); }

// Narrows to float and goes through `Init`, so the derived fields always match the stored ends.
void CBGjenLinjeRec::FromPiece(const PunPiece& piece) {
  Init(piece.side, static_cast<float>(piece.x1), static_cast<float>(piece.z1), static_cast<float>(piece.x2),
       static_cast<float>(piece.z2));
}

float CBGjenLinjeRec::GetLength() { return static_cast<float>(ToPiece().Length()); }
// These four look at the end points only. That also bounds an arc staying inside one quadrant,
// where x and z each run in one direction.
float CBGjenLinjeRec::GetMinX() { return std::min(m_x1, m_x2); }
float CBGjenLinjeRec::GetMaxX() { return std::max(m_x1, m_x2); }
float CBGjenLinjeRec::GetMinZ() { return std::min(m_z1, m_z2); }
float CBGjenLinjeRec::GetMaxZ() { return std::max(m_z1, m_z2); }

// The piece is changed in place. On 0 the record is left as it was and still in its list; the
// caller has to remove it, as `CutAtOpening` does.
int CBGjenLinjeRec::TrimByLine(CBPlateUtsparing* opening, float x, float z) {
  if (!opening) return 1;
  // The shadow seen from the centre alone: the caller has decided that the
  // opening is near enough.
  PunPerimeter p = OnePiece(ToPiece());
  // A circle of radius 0 stands for the centre, and the huge reach switches off the distance limit
  // inside the cut.
  PunCutAtOpening(p, PunSurface::Circle(0, x, z), opening->ToSurface(), 1e30);
  if (p.pieces.empty()) return 0;
  FromPiece(p.pieces[0]);
  if (p.pieces.size() > 1) {
    CTvxRecordList* list = GetParentList();
    auto* owner = dynamic_cast<CBGjenLinjeList*>(list);
    // Creating through the runtime class keeps the kind of piece, so the far part of an arc is
    // again an arc.
    if (owner) {
      // A new record takes its initial values as it enters the list.
      auto* far = static_cast<CBGjenLinjeRec*>(GetRuntimeClass()->CreateObject());
      owner->InsertAfterIndex(owner->IndexOf(this), far, 0, nullptr);
      far->FromPiece(p.pieces[1]);
    }
  }
  return 1;
}

// Puts the line z = e + k x against the segment's z = intercept + slope x, with verticals handled
// apart. Example: segment (0, 0)-(10, 10) and line (0, 10)-(10, 0) give k = -1, e = 10, x = (10 -
// 0) / (1 + 1) = 5 and z = 5, within both. On the early parallel returns x and z are not written.
int CBGjenLinjeRec::IntersectLine(float a, float b, float c, float d, float& x, float& z, int& onLine) {
  onLine = kParallel;
  const bool lineVertical = std::fabs(a - c) < kTiny;
  if (m_vertical && lineVertical) return kParallel;
  // The 0 for a vertical line is a placeholder that is never used: two verticals have already
  // returned, and the middle branch below does without k.
  const double k = lineVertical ? 0.0 : (static_cast<double>(b) - d) / (static_cast<double>(a) - c);
  if (!m_vertical && !lineVertical && std::fabs(k - m_slope) < kTiny) return kParallel;
  double px = 0, pz = 0;
  if (m_vertical) {
    px = m_intercept;
    pz = b + k * (px - a);
  } else if (lineVertical) {
    px = a;
    pz = m_intercept + m_slope * px;
  } else {
    const double e = b - k * a;
    px = (e - m_intercept) / (m_slope - k);
    pz = m_intercept + m_slope * px;
  }
  x = static_cast<float>(px), z = static_cast<float>(pz);
  // Parameters along the segment and the line, measured on the longer axis.
  auto param = [](double p0, double q0, double p1, double q1, double px, double pz) {
    // Dividing by the longer extent avoids a zero divisor for horizontal and vertical pieces.
    return std::fabs(p1 - p0) >= std::fabs(q1 - q0) ? (px - p0) / (p1 - p0) : (pz - q0) / (q1 - q0);
  };
  onLine = WhereOnPiece(param(a, b, c, d, px, pz));
  // Without length there is no parameter to compute, so the division below must not be reached. x,
  // z and `onLine` have been set by then.
  if (std::fabs(m_x2 - m_x1) < kTiny && std::fabs(m_z2 - m_z1) < kTiny) return kParallel;
  return WhereOnPiece(param(m_x1, m_z1, m_x2, m_z2, px, pz));
}

void CBGjenLinjeRec::Draw(IPunPerimeterDrawing* drawing, float x0, float z0) {
  if (!drawing) return;
  drawing->MoveTo(x0 + m_x1, -m_z1 - z0);
  drawing->LineTo(x0 + m_x2, -m_z2 - z0);
}

int CBGjenLinjeRec::SplitLengthByX(float, float, float, float& before, float& after) {
  before = after = 0;
  return 0;
}

int CBGjenLinjeRec::SplitLengthByZ(float, float, float, float& before, float& after) {
  before = after = 0;
  return 0;
}

float CBGjenLinjeRec::IntegrateAbsDistZ(float, float, float, float) { return 0.0f; }
float CBGjenLinjeRec::IntegrateAbsDistX(float, float, float, float) { return 0.0f; }

// ---------------------------------------------------------------------------
// EN pieces

int CBGjenLinjeEURec::SplitLengthByX(float, float, float line, float& before, float& after) {
  double b = 0, a = 0;
  PunSplitLengthByX(OnePiece(ToPiece()), line, b, a);
  before = static_cast<float>(b), after = static_cast<float>(a);
  return 1;
}

int CBGjenLinjeEURec::SplitLengthByZ(float, float, float line, float& before, float& after) {
  double b = 0, a = 0;
  PunSplitLengthByZ(OnePiece(ToPiece()), line, b, a);
  before = static_cast<float>(b), after = static_cast<float>(a);
  return 1;
}

// Only z0 is used here, and only x0 in the x variant; the other arguments belong to the shared
// signature.
float CBGjenLinjeEURec::IntegrateAbsDistZ(float, float, float, float z0) {
  return static_cast<float>(PunIntegrateAbsDistZ(OnePiece(ToPiece()), z0));
}

float CBGjenLinjeEURec::IntegrateAbsDistX(float, float, float x0, float) {
  return static_cast<float>(PunIntegrateAbsDistX(OnePiece(ToPiece()), x0));
}

void CBGjenBueEURec::DescribeColumns(CTvxDataExchange& dx) {
  CBGjenLinjeEURec::DescribeColumns(dx);
  AddFloatCol(dx, &m_cx, colCentreX, {.format = "%.0f"});
  AddFloatCol(dx, &m_cz, colCentreZ, {.format = "%.0f"});
  AddFloatCol(dx, &m_r, colRadius, {.format = "%.0f"});
  AddFloatCol(dx, &m_start, colStart, {.format = "%.4f"});
  AddFloatCol(dx, &m_end, colEnd, {.format = "%.4f"});
}

void CBGjenBueEURec::InitArc(float cx, float cz, float r, float start, float end) {
  FromPiece(PunPiece::Arc(cx, cz, r, start, end));
}

// Built from the arc fields alone; the stored ends play no part, so writing to them does not alter
// the arc.
PunPiece CBGjenBueEURec::ToPiece() const { return PunPiece::Arc(m_cx, m_cz, m_r, m_start, m_end); }

void CBGjenBueEURec::FromPiece(const PunPiece& piece) {
  if (!piece.IsArc()) {
    CBGjenLinjeEURec::FromPiece(piece);
    return;
  }
  m_cx = static_cast<float>(piece.cx), m_cz = static_cast<float>(piece.cz), m_r = static_cast<float>(piece.r);
  m_start = static_cast<float>(piece.start);
  m_end = static_cast<float>(piece.start + piece.sweep);
  // The ends as the arc gives them; the side stays that of an arc.
  const PunPiece whole = ToPiece();
  Init(kPunArc, static_cast<float>(whole.x1), static_cast<float>(whole.z1), static_cast<float>(whole.x2),
       static_cast<float>(whole.z2));
}

float CBGjenBueEURec::GetLength() { return static_cast<float>(ToPiece().Length()); }

// Judges by the middle angle, with negative angles above the centre because z runs downwards.
// Example: start -1.5708 and end -3.1416 have the middle -2.3562, below -pi/2, so the answer is 2.
int CBGjenBueEURec::GetQuadrant() const {
  constexpr double kPi = 3.14159265358979323846;
  const double m = (static_cast<double>(m_start) + m_end) / 2;
  // A valid arc runs from the larger angle to the smaller one; an end equal to or above the start
  // counts as degenerate.
  if (m_start - m_end < kTiny || m < -kPi || m > kPi) return -1;
  if (m < -kPi / 2) return 2;
  if (m < 0) return 3;
  if (m < kPi / 2) return 0;
  return 1;
}

int CBGjenBueEURec::IntersectCircleLine(float a, float b, float c, float d, float& x1, float& z1, float& x2,
                                        float& z2) {
  // The line a + s (c - a), b + s (d - b) put into the circle's equation.
  const double ux = static_cast<double>(c) - a, uz = static_cast<double>(d) - b;
  const double fx = static_cast<double>(a) - m_cx, fz = static_cast<double>(b) - m_cz;
  double s1 = 0, s2 = 0;
  // Example: centre (0, 0), radius 5, line (-10, 3)-(10, 3) gives 400 s² - 400 s + 84 = 0, so s is
  // 0.3 and 0.7 and the crossings are (-4, 3) and (4, 3). Without a solution the outputs keep
  // their values.
  if (!SolveQuadratic(ux * ux + uz * uz, 2 * (ux * fx + uz * fz), fx * fx + fz * fz - double(m_r) * m_r, s1, s2))
    return 0;
  x1 = static_cast<float>(a + s1 * ux), z1 = static_cast<float>(b + s1 * uz);
  x2 = static_cast<float>(a + s2 * ux), z2 = static_cast<float>(b + s2 * uz);
  return 2;
}

// Finds the crossings with the full circle and takes the first whose angle falls on the arc;
// `onLine` tells where it lies on the given line. `kParallel` means the line misses the circle,
// `kBeyond` that it meets the circle but not the arc. In both cases x and z are not written.
int CBGjenBueEURec::IntersectLine(float a, float b, float c, float d, float& x, float& z, int& onLine) {
  float x1 = 0, z1 = 0, x2 = 0, z2 = 0;
  onLine = kParallel;
  if (!IntersectCircleLine(a, b, c, d, x1, z1, x2, z2)) return kParallel;
  // The crossing beyond (a, b) in the line's direction that lies on the arc.
  const PunPiece arc = ToPiece();
  for (auto [px, pz] : {std::pair{x1, z1}, std::pair{x2, z2}}) {
    const double theta = std::atan2(static_cast<double>(pz) - m_cz, static_cast<double>(px) - m_cx);
    // Arcs run towards smaller angles, so the difference is brought down to between -2 pi and
    // about 0. Example: start -1.5708, sweep -1.5708, crossing at 3.1416: 4.7124 becomes -1.5708
    // and t = 1, the end of the arc. The 1e-6 keeps a crossing at the start from being turned by a
    // full circle through rounding.
    double delta = theta - arc.start;
    constexpr double kTwoPi = 2 * 3.14159265358979323846;
    while (delta > 1e-6) delta -= kTwoPi;
    while (delta < -kTwoPi) delta += kTwoPi;
    // An arc without sweep gets -1, which the next test rejects.
    const double t = arc.sweep != 0 ? delta / arc.sweep : -1;
    if (t < -1e-6 || t > 1 + 1e-6) continue;
    x = px, z = pz;
    const double lx = static_cast<double>(c) - a, lz = static_cast<double>(d) - b;
    const double s = std::fabs(lx) >= std::fabs(lz) ? (px - a) / lx : (pz - b) / lz;
    onLine = WhereOnPiece(s);
    return kWithin;
  }
  return kBeyond;
}

void CBGjenBueEURec::Draw(IPunPerimeterDrawing* drawing, float x0, float z0) {
  if (!drawing) return;
  // Turning z upwards turns the arc's clockwise run into a counter-clockwise one.
  drawing->Arc(x0 + m_cx - m_r, -(m_cz - m_r) - z0, x0 + m_cx + m_r, -(m_cz + m_r) - z0, x0 + m_x1, -m_z1 - z0,
               x0 + m_x2, -m_z2 - z0);
}

int CBGjenBueEURec::SplitLengthByX(float x, float z, float line, float& before, float& after) {
  before = after = 0;
  // An arc without radius reports 0 with both lengths zero, and the list's own split then returns
  // 0 as well.
  if (m_r < kTiny) return 0;
  return CBGjenLinjeEURec::SplitLengthByX(x, z, line, before, after);
}

int CBGjenBueEURec::SplitLengthByZ(float x, float z, float line, float& before, float& after) {
  before = after = 0;
  if (m_r < kTiny) return 0;
  return CBGjenLinjeEURec::SplitLengthByZ(x, z, line, before, after);
}

// ---------------------------------------------------------------------------
// CBGjenLinjeList

void CBGjenLinjeList::Serialize(CArchive& ar) {
  CTvxRecordList::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<float>(m_keptPlane.p0) << static_cast<float>(m_keptPlane.px)
       << static_cast<float>(m_keptPlane.pz);
    return;
  }
  // Older files hold no plane at this point; reading on would consume data that belongs to
  // whatever follows.
  if (GetFileVersion() < PUN_VERSION_PERIMETERS) return;
  float p0 = 0, px = 0, pz = 0;
  ar >> p0 >> px >> pz;
  m_keptPlane = {p0, px, pz};
}

// Null when the list has no owner or the owner is not a perimeter host; callers must check.
IPunPerimeterHost* CBGjenLinjeList::GetHost() const { return dynamic_cast<IPunPerimeterHost*>(GetOwnerRecord()); }

CTvxFlateRec* CBGjenLinjeList::GetLoadedArea() const {
  IPunPerimeterHost* host = GetHost();
  return host ? host->GetPerimeterArea() : nullptr;
}

CBGjenLinjeRec* CBGjenLinjeList::NewOwnSegment(bool) { return new CBGjenLinjeRec; }

CBGjenLinjeRec* CBGjenLinjeEUList::NewOwnSegment(bool arc) {
  return arc ? static_cast<CBGjenLinjeRec*>(new CBGjenBueEURec) : new CBGjenLinjeEURec;
}

// The owner is asked first, so that a plate can supply its own record class. The new record is in
// no list yet, and the caller has to append it.
CBGjenLinjeRec* CBGjenLinjeList::NewSegment(bool arc) {
  if (CTvxRecord* owner = GetOwnerRecord()) {
    const bool en = dynamic_cast<CBGjenLinjeEUList*>(this) != nullptr;
    CTvxRecord* made = owner->CreateRecord(this, en ? (arc ? 1 : 0) : -1, -1);
    if (auto* segment = dynamic_cast<CBGjenLinjeRec*>(made)) return segment;
    // The owner answered with a record that is not a segment; it is dropped and the list's own
    // class is used.
    delete made;
  }
  return NewOwnSegment(arc);
}

// Builds a fresh copy on each call. The pieces are the current ones, but the box comes from the
// fields set by `SetPerimeter`, so trimming at openings does not shrink it.
PunPerimeter CBGjenLinjeList::ToPerimeter() const {
  PunPerimeter p;
  for (CTvxRecord* r : Records())
    if (auto* s = dynamic_cast<CBGjenLinjeRec*>(r)) p.pieces.push_back(s->ToPiece());
  p.left = m_left, p.right = m_right, p.top = m_top, p.bottom = m_bottom;
  return p;
}

void CBGjenLinjeList::SetPerimeter(const PunPerimeter& p) {
  RemoveAll(0, nullptr);
  for (const PunPiece& piece : p.pieces) {
    CBGjenLinjeRec* segment = NewSegment(piece.IsArc());
    // Append before filling: entering the list gives a record its initial values, which would
    // overwrite the piece.
    Append(segment, 0, nullptr);
    segment->FromPiece(piece);
  }
  m_left = static_cast<float>(p.left), m_right = static_cast<float>(p.right);
  m_top = static_cast<float>(p.top), m_bottom = static_cast<float>(p.bottom);
}

float CBGjenLinjeList::BuildPerimeter(float a, float reach, int oblique, int edge2, int edge0, int edge1, int edge3) {
  // Emptied first, so that every early return leaves no pieces of an earlier case behind.
  RemoveAll(0, nullptr);
  IPunPerimeterHost* host = GetHost();
  CTvxFlateRec* area = host ? host->GetPerimeterArea() : nullptr;
  if (!area) return 0.0f;
  PunPerimeter p;
  const double length = oblique
                            ? PunBuildObliquePerimeter(p, area->ToSurface(), host->GetPerimeterSlabEdges(), a, reach)
                            : PunBuildBasePerimeter(p, area->ToSurface(), host->GetPerimeterSlabEdges(), a, reach,
                                                    {edge2 != 0, edge0 != 0, edge1 != 0, edge3 != 0});
  if (length <= 0) return 0.0f;
  SetPerimeter(p);
  return GetTotalLength();
}

// The oblique flag is ignored here; there is one way of building for this list.
float CBGjenLinjeEUList::BuildPerimeter(float a, float reach, int, int edge2, int edge0, int edge1, int edge3) {
  RemoveAll(0, nullptr);
  IPunPerimeterHost* host = GetHost();
  CTvxFlateRec* area = host ? host->GetPerimeterArea() : nullptr;
  if (!area) return 0.0f;
  PunPerimeter p;
  if (PunBuildEnPerimeter(p, area->ToSurface(), host->GetPerimeterSlabEdges(), a, reach,
                          {edge2 != 0, edge0 != 0, edge1 != 0, edge3 != 0}) <= 0)
    return 0.0f;
  SetPerimeter(p);
  return GetTotalLength();
}

int CBGjenLinjeList::CutAtOpening(CBPlateUtsparing* opening) {
  IPunPerimeterHost* host = GetHost();
  CTvxFlateRec* area = host ? host->GetPerimeterArea() : nullptr;
  if (!opening || !area) return 1;
  // With an effective depth of 200 the base list ignores openings farther than 5 * 200 = 1000 from
  // the area, the EN list those beyond 6 * 200 = 1200.
  if (opening->GetDistance(area) > OpeningReachFactor() * host->GetPerimeterDepth()) return 1;
  float x = 0, z = 0;
  area->GetPosition(x, z);
  // Trimming may insert the far part of a piece after it; that part lies
  // beyond the shadow and needs no second look.
  for (CBGjenLinjeRec* segment : GetSegments()) {
    if (segment->GetParentList() != this) continue;
    if (!segment->TrimByLine(opening, x, z)) RemoveIndex(IndexOf(segment), 0, nullptr);
  }
  return 1;
}

void CBGjenLinjeList::Draw(IPunPerimeterDrawing* drawing, float x0, float z0) const {
  for (CBGjenLinjeRec* segment : GetSegments()) segment->Draw(drawing, x0, z0);
}

float CBGjenLinjeList::GetTotalLength() const { return static_cast<float>(ToPerimeter().TotalLength()); }

float CBGjenLinjeList::GetExtentX() const {
  // An empty list answers with a negative value far outside any real extent, not with 0.
  if (GetCount() == 0) return -2 * FLT_MAX;
  return static_cast<float>(ToPerimeter().ExtentX());
}

float CBGjenLinjeList::GetExtentZ() const {
  if (GetCount() == 0) return -2 * FLT_MAX;
  return static_cast<float>(ToPerimeter().ExtentZ());
}

float CBGjenLinjeList::GetSumDX() const { return static_cast<float>(ToPerimeter().SumDX()); }
float CBGjenLinjeList::GetSumDZ() const { return static_cast<float>(ToPerimeter().SumDZ()); }
float CBGjenLinjeList::GetSideLength(int side) const { return static_cast<float>(ToPerimeter().SideLength(side)); }
float CBGjenLinjeList::GetSidePosition(int side) const { return static_cast<float>(ToPerimeter().SidePosition(side)); }

// Takes the first piece on the side. A 0 may also mean that the side is missing.
float CBGjenLinjeList::GetSideAngle(int side) const {
  for (CBGjenLinjeRec* s : GetSegments())
    if (s->IsSide(side)) return s->GetAngle();
  return 0.0f;
}

// Spans gaps left by openings: pieces from 0 to 300 and from 500 to 800 give 0 to 800. Without the
// side, lo and hi stay at their inverted start values.
bool CBGjenLinjeList::GetSideExtent(int side, float& lo, float& hi) const {
  bool any = false;
  lo = FLT_MAX, hi = -FLT_MAX;
  for (CBGjenLinjeRec* s : GetSegments()) {
    if (!s->IsSide(side)) continue;
    const bool alongZ = side == kPunRight || side == kPunLeft;
    lo = std::min(lo, alongZ ? s->GetMinZ() : s->GetMinX());
    hi = std::max(hi, alongZ ? s->GetMaxZ() : s->GetMaxX());
    any = true;
  }
  return any;
}

void CBGjenLinjeList::ComputeSectionProperties() { m_props = PunComputeLineProperties(ToPerimeter()); }

// Uses `m_props`, so `ComputeSectionProperties` must have run on the same pieces, after the last
// cut. Without a load it returns 0 and leaves the earlier plane and load; without an area the
// position is taken as (0, 0).
int CBGjenLinjeList::ComputeStressPlane(CTGPLastRec* load, int n, int state) {
  if (!load) return 0;
  CTvxFlateRec* area = GetLoadedArea();
  float x = 0, z = 0;
  if (area) area->GetPosition(x, z);
  m_load = load->ToLoad();
  return PunComputeStressPlane(ToPerimeter(), m_props, m_load, n, state, x, z, m_plane);
}

// Reads the plane of the last `ComputeStressPlane`, not the kept one.
float CBGjenLinjeList::GetSideForce(int side) const {
  return static_cast<float>(PunSideForce(ToPerimeter(), m_plane, side));
}

float CBGjenLinjeList::GetSideForceAt(float shift, int side) const {
  return static_cast<float>(PunSideForce(ToPerimeter(), m_plane, side, shift));
}

void CBGjenLinjeList::GetLoadCentroid(float& x, float& z) const {
  const PunPerimeter p = ToPerimeter();
  bool oblique = false;
  for (const PunPiece& s : p.pieces) oblique |= s.side == kPunOblique;
  if (oblique && !p.pieces.empty()) {
    // The triangle between the oblique line and the slab corner.
    const PunPiece& s = p.pieces.front();
    // The right angle sits at (x2, z1). Example: a line from (0, 300) to (600, 0) has its corner
    // at (600, 300), and the centroid is (1200 / 3, 600 / 3) = (400, 200).
    const double cornerX = std::fabs(s.z1 - s.z2) < kTiny ? s.x2 : (std::fabs(s.x1 - s.x2) < kTiny ? s.x1 : s.x2);
    const double cornerZ = s.z1;
    x = static_cast<float>((s.x1 + s.x2 + cornerX) / 3);
    z = static_cast<float>((s.z1 + s.z2 + cornerZ) / 3);
    return;
  }
  x = (m_left + m_right) / 2;
  z = (m_top + m_bottom) / 2;
}

// Copies the plane together with its load, so that the next `ComputeStressPlane` can overwrite the
// working pair. The kept plane is the one `Serialize` writes.
void CBGjenLinjeList::KeepStressPlane() {
  m_keptPlane = m_plane;
  m_keptLoad = m_load;
}

// ---------------------------------------------------------------------------
// CBGjenLinjeEUList

int CBGjenLinjeEUList::SplitLengthByX(float x, float z, float line, float& before, float& after) {
  int all = 1;
  before = after = 0;
  for (CBGjenLinjeRec* s : GetSegments()) {
    float b = 0, a = 0;
    // The split is called for every piece even after one has failed, so the sums cover all that
    // could be split. An empty list gives 1 with both lengths zero.
    all &= s->SplitLengthByX(x, z, line, b, a) ? 1 : 0;
    before += b, after += a;
  }
  return all;
}

int CBGjenLinjeEUList::SplitLengthByZ(float x, float z, float line, float& before, float& after) {
  int all = 1;
  before = after = 0;
  for (CBGjenLinjeRec* s : GetSegments()) {
    float b = 0, a = 0;
    all &= s->SplitLengthByZ(x, z, line, b, a) ? 1 : 0;
    before += b, after += a;
  }
  return all;
}

// Works on the current pieces, so call it after the openings have been cut if the reduction should
// take them into account.
float CBGjenLinjeEUList::GetEdgeReducedLength(float x, float z, int sideX, int sideZ) const {
  return static_cast<float>(PunEdgeReducedLength(ToPerimeter(), x, z, sideX, sideZ));
}

float CBGjenLinjeEUList::GetCornerReducedLength(float x, float z, int sideX, int sideZ) const {
  return static_cast<float>(PunCornerReducedLength(ToPerimeter(), x, z, sideX, sideZ));
}

float CBGjenLinjeEUList::GetW1ForZ(float, float z) const { return static_cast<float>(PunW1ForZ(ToPerimeter(), z)); }
float CBGjenLinjeEUList::GetW1ForX(float x, float) const { return static_cast<float>(PunW1ForX(ToPerimeter(), x)); }

// ---------------------------------------------------------------------------
// CBPlateUtsparing

int CBPlateUtsparing::PrepareForCheck(float reach, float x, float z) {
  CTvxGeoFlate* g = GetGeometry();
  if (!g) return 0;
  const PunSurface entered = ToSurface();
  m_enteredX = static_cast<float>(PunEdgeCoordinate(entered, kPunRight) - PunEdgeCoordinate(entered, kPunLeft));
  // z grows downwards, so under minus over gives a positive size.
  m_enteredZ = static_cast<float>(PunEdgeCoordinate(entered, kPunUnder) - PunEdgeCoordinate(entered, kPunOver));
  PunSurface widened = entered;
  if (!PunWidenElongatedOpening(widened, reach, x, z)) return 0;
  // The check's own sizes: the document keeps the entered ones (RestoreSize).
  g->m_sizeX = static_cast<float>(widened.sizeX);
  g->m_sizeZ = static_cast<float>(widened.sizeZ);
  m_resized = true;
  return 1;
}

// Does nothing to the geometry unless a widening is in force, so it may be called after a
// `PrepareForCheck` that returned 0.
void CBPlateUtsparing::RestoreSize() {
  if (m_resized)
    if (CTvxGeoFlate* g = GetGeometry()) {
      g->m_sizeX = m_enteredX;
      g->m_sizeZ = m_enteredZ;
    }
  m_resized = false;
  m_enteredX = m_enteredZ = 0;
}

// The tangent points are computed once from the geometry as it is now; after the size changes they
// must be set again.
void CBPlateUtsparing::SetAreaPosition(float x, float z) {
  CTvxGeoFlate* g = GetGeometry();
  m_hasTangents = g && g->GetTangentPoints(x, z, m_t1x, m_t1z, m_t2x, m_t2z);
}

// Any value other than 1 gives the second point. Before `SetAreaPosition` both points are (0, 0).
void CBPlateUtsparing::GetTangentPoint(int which, float& x, float& z) const {
  if (which == 1) {
    x = m_t1x, z = m_t1z;
  } else {
    x = m_t2x, z = m_t2z;
  }
}
