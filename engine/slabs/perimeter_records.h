#pragma once
// Control perimeters as records: the straight segment (`CBGjenLinjeRec`), the
// EN segment and quarter arc (`CBGjenLinjeEURec`, `CBGjenBueEURec`), the base
// perimeter list with its stress plane (`CBGjenLinjeList`), the EN list with
// the properties the EN check reads (`CBGjenLinjeEUList`), and the opening of
// a plate (`CBPlateUtsparing`) with its temporary widening. The arithmetic is
// perimeters.h and punching_base.h; the records keep what the plate checked
// so that it can be shown, printed and saved.
#include "engine/slabs/perimeters.h"
#include "engine/slabs/punching_base.h"
#include "engine/slabs/punching_records.h"

// Perimeter lists of a plate.
enum PunPerimeterListId : int {
  PUN_LIST_WORKING = 310,          // being built
  PUN_LIST_KEPT = 311,             // the governing one of the last check
  PUN_LIST_OBLIQUE_WORKING = 322,  // base road, corner perimeter being built
  PUN_LIST_OBLIQUE_KEPT = 323,
};

// Files from this version on hold the perimeters' columns and kept planes.
inline constexpr int PUN_VERSION_PERIMETERS = 604;

class CBPlateUtsparing;

// The drawing operations a perimeter uses, in world coordinates with y
// upwards; the program passes its drawing surface through this.
class IPunPerimeterDrawing {
 public:
  virtual ~IPunPerimeterDrawing() = default;
  virtual void MoveTo(float x, float y) = 0;
  virtual void LineTo(float x, float y) = 0;
  // The arc of the circle in the square (x1, y1)-(x2, y2) from the start
  // point (x3, y3) to the end point (x4, y4), counter-clockwise.
  virtual void Arc(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) = 0;
};

// What a perimeter list asks of the plate that owns it.
class IPunPerimeterHost {
 public:
  virtual ~IPunPerimeterHost() = default;
  // The loaded area being checked, else the first one.
  virtual CTvxFlateRec* GetPerimeterArea() = 0;
  virtual PunSlabEdges GetPerimeterSlabEdges() = 0;
  // The mean effective depth at the area (the reach of openings).
  virtual float GetPerimeterDepth() = 0;
};

// A straight piece of a perimeter.
class CBGjenLinjeRec : public CTvxElemData {
  TVX_DECLARE_SERIAL(CBGjenLinjeRec)
 public:
  enum Column { colSide = 0, colX1, colZ1, colX2, colZ2, colSlope, colIntercept, colVertical };
  // Where IntersectLine finds the crossing: on the segment (answer) and on
  // the given line (`onLine`).
  enum Where : int { kBefore = -1, kWithin = 0, kBeyond = 1, kParallel = 2 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsColumnStored(int column) override;

  virtual float GetLength();
  virtual float GetMinX();
  virtual float GetMaxX();
  virtual float GetMinZ();
  virtual float GetMaxZ();
  // Cuts away what lies between the lines from (x, z) to the opening's
  // tangent points: 0 when nothing of the piece is left; a far part beyond
  // the shadow becomes a new piece after this one.
  virtual int TrimByLine(CBPlateUtsparing* opening, float x, float z);
  // The crossing with the line through (a, b) and (c, d).
  virtual int IntersectLine(float a, float b, float c, float d, float& x, float& z, int& onLine);
  // Draws the piece moved by (x0, z0), z turned upwards.
  virtual void Draw(IPunPerimeterDrawing* drawing, float x0, float z0);
  // Length before and after the line x = `line` (z = `line`); the base
  // segment does not split (FALSE).
  virtual int SplitLengthByX(float x, float z, float line, float& before, float& after);
  virtual int SplitLengthByZ(float x, float z, float line, float& before, float& after);
  // Integral of |z - z0| (|x - x0|) along the piece; 0 for the base segment.
  virtual float IntegrateAbsDistZ(float x, float z, float x0, float z0);
  virtual float IntegrateAbsDistX(float x, float z, float x0, float z0);

  void Init(int side, float x1, float z1, float x2, float z2);
  float GetAngle() const;
  void GetEnds(float& x1, float& z1, float& x2, float& z2) const;
  bool IsSide(int side) const { return m_side == side; }
  // The piece as the arithmetic sees it, and back.
  virtual PunPiece ToPiece() const;
  virtual void FromPiece(const PunPiece& piece);

  int m_side = 0;
  float m_x1 = 0, m_z1 = 0, m_x2 = 0, m_z2 = 0, m_slope = 0, m_intercept = 0;
  int m_vertical = 0;
};

// The straight piece of an EN perimeter.
class CBGjenLinjeEURec : public CBGjenLinjeRec {
  TVX_DECLARE_SERIAL(CBGjenLinjeEURec)
 public:
  int SplitLengthByX(float x, float z, float line, float& before, float& after) override;
  int SplitLengthByZ(float x, float z, float line, float& before, float& after) override;
  float IntegrateAbsDistZ(float x, float z, float x0, float z0) override;
  float IntegrateAbsDistX(float x, float z, float x0, float z0) override;
};

// A quarter circle (or what an opening leaves of it) of an EN perimeter.
class CBGjenBueEURec : public CBGjenLinjeEURec {
  TVX_DECLARE_SERIAL(CBGjenBueEURec)
 public:
  enum ArcColumn { colCentreX = 9, colCentreZ, colRadius, colStart, colEnd };

  CBGjenBueEURec() { m_side = kPunArc; }
  void DescribeColumns(CTvxDataExchange& dx) override;

  float GetLength() override;
  int IntersectLine(float a, float b, float c, float d, float& x, float& z, int& onLine) override;
  void Draw(IPunPerimeterDrawing* drawing, float x0, float z0) override;
  int SplitLengthByX(float x, float z, float line, float& before, float& after) override;
  int SplitLengthByZ(float x, float z, float line, float& before, float& after) override;
  // Crossings of the circle with the line through (a, b) and (c, d); the
  // number of crossings (0 or 2, a tangent counting twice).
  virtual int IntersectCircleLine(float a, float b, float c, float d, float& x1, float& z1, float& x2, float& z2);

  void InitArc(float cx, float cz, float r, float start, float end);
  // -1 for a degenerate arc, else 2 upper left, 3 upper right, 0 lower right, 1 lower left.
  int GetQuadrant() const;
  PunPiece ToPiece() const override;
  void FromPiece(const PunPiece& piece) override;

  float m_cx = 0, m_cz = 0, m_r = 0, m_start = 0, m_end = 0;
};

// A control perimeter of the base road: straight sides, sharp corners, and the
// stress plane of the load it carries.
class CBGjenLinjeList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CBGjenLinjeList)
 public:
  void Serialize(CArchive& ar) override;

  // Empties the list and builds the case: the total length, 0 when impossible.
  virtual float BuildPerimeter(float a, float reach, int oblique, int edge2, int edge0, int edge1, int edge3);
  // Cuts what the opening shadows seen from the loaded area (reach 5 d); TRUE.
  virtual int CutAtOpening(CBPlateUtsparing* opening);

  void Draw(IPunPerimeterDrawing* drawing, float x0, float z0) const;
  float GetTotalLength() const;
  float GetExtentX() const;
  float GetExtentZ() const;
  float GetSumDX() const;
  float GetSumDZ() const;
  float GetSideLength(int side) const;
  float GetSidePosition(int side) const;
  float GetSideAngle(int side) const;
  // Smallest and largest coordinate across the side (z for sides 0/2, x for 1/3); false without the side.
  bool GetSideExtent(int side, float& lo, float& hi) const;
  CTvxFlateRec* GetLoadedArea() const;

  // The base road's line properties and stress plane.
  void ComputeSectionProperties();
  int ComputeStressPlane(CTGPLastRec* load, int n, int state);
  float GetSideForce(int side) const;
  float GetSideForceAt(float shift, int side) const;
  // Where the distributed load inside the perimeter acts: the centre of the
  // perimeter box, for the oblique triangle its third points.
  void GetLoadCentroid(float& x, float& z) const;
  void KeepStressPlane();
  const PunLineProperties& GetLineProperties() const { return m_props; }
  const PunStressPlane& GetStressPlane() const { return m_plane; }
  const PunStressPlane& GetKeptStressPlane() const { return m_keptPlane; }

  std::vector<CBGjenLinjeRec*> GetSegments() const { return TvxRecordsOf<CBGjenLinjeRec>(this); }
  PunPerimeter ToPerimeter() const;
  // Replaces the records by the pieces of a perimeter.
  void SetPerimeter(const PunPerimeter& p);

  float m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;

 protected:
  IPunPerimeterHost* GetHost() const;
  // The reach within which openings cut: 5 d here, 6 d in the EN list.
  virtual float OpeningReachFactor() const { return 5.0f; }
  // A new record for a piece: the owner's class for the key (-1 plain, 0 EN
  // segment, 1 arc), else this list's own.
  CBGjenLinjeRec* NewSegment(bool arc);
  virtual CBGjenLinjeRec* NewOwnSegment(bool arc);

  PunLineProperties m_props;
  PunStressPlane m_plane, m_keptPlane;
  PunLoad m_load, m_keptLoad;
};

// The EN control perimeter: straight sides joined by quarter arcs.
class CBGjenLinjeEUList : public CBGjenLinjeList {
  TVX_DECLARE_SERIAL(CBGjenLinjeEUList)
 public:
  float BuildPerimeter(float a, float reach, int oblique, int edge2, int edge0, int edge1, int edge3) override;

  int SplitLengthByX(float x, float z, float line, float& before, float& after);
  int SplitLengthByZ(float x, float z, float line, float& before, float& after);
  float GetEdgeReducedLength(float x, float z, int sideX, int sideZ) const;
  float GetCornerReducedLength(float x, float z, int sideX, int sideZ) const;
  float GetW1ForZ(float x, float z) const;
  float GetW1ForX(float x, float z) const;

 protected:
  float OpeningReachFactor() const override { return 6.0f; }
  CBGjenLinjeRec* NewOwnSegment(bool arc) override;
};

// An opening of the slab (list 312 of a plate).
class CBPlateUtsparing : public CTvxFlateRec {
  TVX_DECLARE_SERIAL(CBPlateUtsparing)
 public:
  // Widens an elongated opening beside the area at (x, z) for a check with
  // the given reach; FALSE when it stays as entered.
  int PrepareForCheck(float reach, float x, float z);
  void SetAreaPosition(float x, float z);
  void RestoreSize();
  // The first (which = 1) or second (which = 0) tangent point seen from the area.
  void GetTangentPoint(int which, float& x, float& z) const;
  bool IsResized() const { return m_resized; }

 private:
  bool m_resized = false;
  float m_enteredX = 0, m_enteredZ = 0;
  bool m_hasTangents = false;
  float m_t1x = 0, m_t1z = 0, m_t2x = 0, m_t2z = 0;
};
