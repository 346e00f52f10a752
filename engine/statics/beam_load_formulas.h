#pragma once
// Closed-form actions of the continuous beam's single loads on one span:
// fixed-end actions for a span supported at both ends and for cantilevers,
// moment and shear at a section from the load to its left, the shear
// reduction near a support face, and the division of a trapezoid that runs
// past the span end. Lengths in mm; values as entered (kN/m, kN, kNm) and
// converted here to N/mm, N and Nmm.

class CTvxMatrise;

// Load kinds of the single loads (column 0).
enum BeamLoadKind : int {
  BEAM_LOAD_UNIFORM = 0,
  BEAM_LOAD_POINT = 1,
  BEAM_LOAD_MOMENT = 2,
  BEAM_LOAD_TRAPEZOID = 3,
};

// A load as entered: x1 and extent in mm; value1 q1 (kN/m), P (kN) or M (kNm);
// value2 q2 (kN/m) at the right end of a trapezoid.
struct BeamLoadValues {
  float x1 = 0;
  float extent = 0;
  float value1 = 0;
  float value2 = 0;
};

// Extents below this are no load at all.
inline constexpr double kBeamMinExtent = 1e-19;

// Support types of a node (column 8); texts from string 1043 on.
enum BeamSupportType : int {
  BEAM_SUPPORT_CANTILEVER = 0,  // free end of a cantilever: no support
  BEAM_SUPPORT_FREE = 1,        // simple support
  BEAM_SUPPORT_SPRING = 2,
  BEAM_SUPPORT_COLUMN_BELOW = 3,
  BEAM_SUPPORT_COLUMN_ABOVE = 4,
  BEAM_SUPPORT_COLUMNS = 5,  // below and above
  BEAM_SUPPORT_CLAMPED = 6,
};

// Span support code: start-node support type + 256 x end-node support type.
inline int BeamSupportCode(int startType, int endType) { return startType + 256 * endType; }
inline int BeamStartType(int supportCode) { return supportCode % 256; }
inline int BeamEndType(int supportCode) { return supportCode / 256; }
// The free end of a cantilever is the one end that does not support.
inline bool BeamStartSupported(int supportCode) { return BeamStartType(supportCode) != BEAM_SUPPORT_CANTILEVER; }
inline bool BeamEndSupported(int supportCode) { return BeamEndType(supportCode) != BEAM_SUPPORT_CANTILEVER; }

// Point loads are entered in kN, moments in kNm.
inline double BeamPointForce(float value) { return 1000.0 * value; }
inline double BeamMoment(float value) { return 1000.0 * 1000.0 * value; }

// Moment and shear at the start (row 0) and end (row 1) of the span.
struct BeamEndActions {
  double startMoment = 0;
  double startShear = 0;
  double endMoment = 0;
  double endShear = 0;
};

// Fixed-end actions of one load on a span of length L with the support code.
BeamEndActions BeamFixedEndActions(int kind, int supportCode, double length, const BeamLoadValues& load);
// The same as the 2 x 3 matrix the end-force records add: rows start and end,
// columns moment, shear, 0.
void BeamFixedEndMatrix(int kind, int supportCode, double length, const BeamLoadValues& load, CTvxMatrise& out);

// Moment and shear at x of the part of the load to the left of x.
struct BeamSectionActions {
  double moment = 0;
  double shear = 0;
};
BeamSectionActions BeamActionsAt(int kind, double x, const BeamLoadValues& load);

// Where the support faces lie and how deep the section is.
struct BeamSupportFaces {
  double startFace = 0;  // span start + half the start support's width
  double endFace = 0;    // span end - half the end support's width
  double depth = 0;      // effective depth d; 0 or less gives no reduction
};
// Shear reduction at x for a load carried straight into a support within 2d
// of its face (negative near the start, positive near the end).
double BeamSupportFaceReduction(int kind, int supportCode, double x, const BeamLoadValues& load,
                                const BeamSupportFaces& faces);

// Answers of BeamSplitTrapezoid.
enum BeamSplitResult : int {
  BEAM_SPLIT_NONE = 0,     // the load ends on its span (or is no trapezoid)
  BEAM_SPLIT_MOVED = 1,    // it starts past the span end: `rest` is the load on the next span
  BEAM_SPLIT_DIVIDED = 2,  // `first` stays on the span, `rest` goes to the next one
};
// Divides a trapezoid at the end of a span of length L.
int BeamSplitTrapezoid(double length, const BeamLoadValues& load, BeamLoadValues& first, BeamLoadValues& rest);

// Self-weight of a span in kN/m from the density (kg/m3) and the area (mm2).
inline float BeamSelfWeight(float density, float area) { return static_cast<float>(density * area * 1e-8); }
